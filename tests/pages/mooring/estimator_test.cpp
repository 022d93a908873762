// The line-property estimator: catalogue estimates against hand-worked
// values, and the dialogue that leads to them.
#include <gtest/gtest.h>

#include <cmath>

#include "page_fixture.h"
#include "pages/mooring/line_catalogue.h"
#include "pages/mooring/line_help.h"

namespace {

// Relative closeness.
::testing::AssertionResult near_rel(double got, double want, double rel) {
  // The tolerance scales with the wanted value, so a wanted zero passes only on an exact zero; the
  // tests below compare zeros with EXPECT_EQ instead.
  if (std::abs(got - want) <= rel * std::abs(want)) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << got << " is not within " << rel << " of " << want;
}

TEST(LineCatalogue, ChainWeightsInSeawaterAndAir) {
  // 3 in generic stud-link chain: 10 lbs/ft/in^2 * 9 in^2 = 90 lbs/ft in air,
  // less the seawater buoyancy 1.025/7.82 of it.
  EXPECT_TRUE(near_rel(estimate_submerged_weight(1, 3, 3.0f, 0), 0.0782033, 1e-6));
  // 90 lbs/ft is 0.09 here because weights are in kips per foot.
  EXPECT_TRUE(near_rel(estimate_dry_weight(1, 3.0f, 0), 0.09, 1e-6));
  // Medium 1 is air, with no buoyancy to take off, so both estimates agree.
  EXPECT_FLOAT_EQ(estimate_submerged_weight(1, 1, 3.0f, 0), estimate_dry_weight(1, 3.0f, 0));
  // Medium 2 is fresh water of density 1 against 7.82 for steel: 0.09 * 6.82 / 7.82 = 0.0785, a
  // little more than in seawater.
  EXPECT_TRUE(near_rel(estimate_submerged_weight(1, 2, 3.0f, 0), 0.09 * (6.82 / 7.82), 2e-6));
}

TEST(LineCatalogue, BreakingStrengthEnglishAndMetric) {
  float kips = 0.0f;
  EXPECT_TRUE(near_rel(estimate_breaking_strength(1, 3.0f, 0, kips), 970.2, 1e-6));
  // 76.2 mm is 3 in; 970.2 kips / 2.204 kips per metric ton
  EXPECT_TRUE(near_rel(estimate_breaking_strength(1, 76.2f, 1, kips), 440.2, 2e-4));
  // The metric call returns metric tons but still hands back kips through its last argument.
  EXPECT_TRUE(near_rel(kips, 970.2, 1e-6));
}

TEST(LineCatalogue, ComplianceOfChainAndNylon) {
  // Starts at ones so that the zeros expected below show that all three coefficients are written.
  float a[3] = {1, 1, 1};
  estimate_compliance(1, 3.0f, 0, a);
  EXPECT_TRUE(near_rel(a[0], 9.7712e-6, 2e-5));
  EXPECT_EQ(a[1], 0.0f);
  EXPECT_EQ(a[2], 0.0f);

  // The array still holds the chain result, so this kind's zero must replace 9.7712e-6.
  estimate_compliance(4, 3.0f, 0, a);
  EXPECT_EQ(a[0], 0.0f);
  EXPECT_EQ(a[1], 0.0f);
  EXPECT_EQ(a[2], 0.0f);

  // Braided nylon at 2 in: Tb = 38.38 * 2**1.791 = 132.82 kips.
  float tb = 0.0f;
  EXPECT_TRUE(near_rel(estimate_breaking_strength(12, 2.0f, 0, tb), 132.82, 5e-5));
  // The compliance estimate also returns the breaking strength it worked with, in agreement with
  // the separate estimate above.
  const float tbn = estimate_compliance(12, 2.0f, 0, a);
  EXPECT_TRUE(near_rel(tbn, 132.82, 5e-5));
  EXPECT_TRUE(near_rel(a[0], 6.1062e-3, 5e-5));
  EXPECT_TRUE(near_rel(a[1], -3.3107e-5, 1e-4));
  EXPECT_TRUE(near_rel(a[2], 6.5731e-8, 1e-4));
}

TEST(LineCatalogue, MetricEstimatesAreTheEnglishOnesConverted) {
  // 1 kip/ft = 1.488164 t/m; 1 t = 2.2046 kips (the catalogue rounds to 2.204
  // and its powers); the same line given in millimetres.
  constexpr double kTonPerMetrePerKipPerFoot = 0.45359237 / 0.3048;
  for (int k : {1, 7, 12, 16}) {
    // The same size twice: 2.5 * 25.4 = 63.5.
    const float inches = 2.5f, mm = 63.5f;
    // The tolerance is loose because the factor here is exact while the catalogue rounds: 2.2046 /
    // 2.204 is about 1.0003.
    EXPECT_TRUE(near_rel(estimate_dry_weight(k, mm, 1), estimate_dry_weight(k, inches, 0) * kTonPerMetrePerKipPerFoot,
                         2e-3))
        << k;
    EXPECT_TRUE(near_rel(estimate_submerged_weight(k, 3, mm, 1),
                         estimate_submerged_weight(k, 3, inches, 0) * kTonPerMetrePerKipPerFoot, 2e-3))
        << k;
    float english[3], metric[3], kips = 0.0f;
    const float tb_english = estimate_compliance(k, inches, 0, english);
    const float tb_metric = estimate_compliance(k, mm, 1, metric);
    // Dividing by the catalogue's own 2.204 removes that rounding difference, so a tighter
    // tolerance holds.
    EXPECT_TRUE(near_rel(tb_metric, tb_english / 2.204, 1e-5)) << k;
    EXPECT_TRUE(near_rel(estimate_breaking_strength(k, mm, 1, kips), tb_english / 2.204, 1e-5)) << k;
    for (int p = 0; p < 3; ++p) {
      if (english[p] == 0.0f) {
        EXPECT_EQ(metric[p], 0.0f) << k << " " << p;
      } else {
        // Coefficient p belongs to tension to the power p + 1, so going from kips to tons
        // multiplies the three by 2.204, 4.858 and 10.706.
        EXPECT_TRUE(near_rel(metric[p], english[p] * std::pow(2.204, p + 1), 1e-4)) << k << " " << p;
      }
    }
  }
}

TEST(LineCatalogue, OfferedKinds) {
  for (int k : {1, 2, 3, 4, 6, 7, 8, 11, 12, 13, 14, 15, 16}) EXPECT_TRUE(line_kind_offered(k)) << k;
  // 5, 9 and 10 are gaps inside the list; 0, 17 and 20 lie outside its ends.
  for (int k : {0, 5, 9, 10, 17, 20}) EXPECT_FALSE(line_kind_offered(k)) << k;
}

class EstimatorTest : public qtest::PageTest {};

TEST_F(EstimatorTest, SubmergedWeightInSeawaterAfterTheMediumMenu) {
  float w = -1.0f, alpha[3] = {0, 0, 0};
  // After the refused 4, the 3 picks seawater and the 1 picks stud-link chain.
  answers("4\n3\n1\n");  // 4 asks the medium again
  HELP(w, alpha, 0, 3.0f, 0, 6, 5);
  EXPECT_TRUE(near_rel(w, 0.0782033, 1e-6));
  EXPECT_NE(screen().find("  >>> Select submergence medium:"), std::string::npos);
  EXPECT_NE(screen().find("  1) Stud-link chain (generic O.R.Q.; 1975)"), std::string::npos);
}

TEST_F(EstimatorTest, UnofferedKindsShowTheListAgainAndZeroLeaves) {
  float w = 5.0f, alpha[3] = {0, 0, 0};
  answers("5\n9\n10\n17\n0\n");
  HELP(w, alpha, 0, 3.0f, 2, 6, 5);
  EXPECT_EQ(w, 5.0f);
  std::size_t lists = 0;
  for (std::size_t at = screen().find(">>> Chain Types <<<"); at != std::string::npos;
       at = screen().find(">>> Chain Types <<<", at + 1))
    ++lists;
  // One list at the start and one more after each of the four refused kinds; the 0 leaves without
  // another and keeps the weight at 5.
  EXPECT_EQ(lists, 5u);
}

TEST_F(EstimatorTest, DryWeightAsksNoMediumAndComplianceTakesTheCatalogue) {
  float w = 0.0f, alpha[3] = {0, 0, 0};
  answers("1\n");
  HELP(w, alpha, 0, 3.0f, 3, 6, 5);
  EXPECT_TRUE(near_rel(w, 0.09, 1e-6));
  EXPECT_EQ(screen().find("submergence medium"), std::string::npos);

  // The 2 takes the catalogue and the 1 its first chain, giving the same coefficient as the direct
  // call for kind 1 at 3 in.
  answers("2\n1\n");
  HELP(w, alpha, 0, 3.0f, 1, 6, 5);
  EXPECT_TRUE(near_rel(alpha[0], 9.7712e-6, 2e-5));
}

}  // namespace
