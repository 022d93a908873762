// The error of the linear blend between the layers of the line tables, on
// tables whose separation at each load is H g(z) with g a polynomial in the
// fairlead height z: the blend of a quadratic g misses it by exactly
// d (1 - d) / 2 times its second difference, inside the span and beyond it,
// and so does the blend of its rate along the rows, g; the chord between two
// layers misses its rate with the height, H g', by (1/2 - d) times the
// second difference over the spacing.  And on the tables of two catenaries
// in feet, against their closed form.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>

#include "linestatics/layer_error.h"
#include "linestatics/line_tables.h"
#include "session/case_record.h"
#include "stage_fixture.h"

namespace layer_error_test {

class LayerBlendTables : public ::testing::Test {
 protected:
  static constexpr float kSpacing = 0.1f;
  static constexpr int kLayers = 7, kMiddle = 5;  // a tendon layout: nominal layer 5 of 7

  void SetUp() override {
    reset_case_record();
    reset_line_tables();
  }
  void TearDown() override {
    reset_case_record();
    reset_line_tables();
  }
  // Line type 2 tabulated as X = H g(z) on rows of 0, 1, 2, ... 10 t, layer
  // k at z = (k - kMiddle) kSpacing.
  void tabulate(const std::function<double(double)>& g, int nlayer = kLayers, int middle = kMiddle,
                float spacing = kSpacing) {
    TPCM& c = tpcm();
    LincomRecord& L = LINCOM;
    c.NLAYER = nlayer;
    c.NUMTAB() = 11;
    c.ZSPAN = spacing * static_cast<float>(nlayer - 1);
    L.DLAYER = spacing;
    L.MIDLYR = middle;
    for (int r = 0; r < 11; ++r) L.HLOD[r] = static_cast<float>(r);
    for (int k = 1; k <= nlayer; ++k)
      for (int r = 0; r < 11; ++r)
        L.SEPVES[1][k - 1][r] = static_cast<float>(r * g((k - middle) * static_cast<double>(spacing)));
  }
};

// g(z) = 2 + 3 z + 40 z^2: second difference 80 h^2 = 0.8 per unit load.
// The state at 4.5 t: between two layers, on a layer, below the span (layer
// 1 at -0.4) and above it (layer 7 at 0.2), where the end pair is
// extrapolated.
TEST_F(LayerBlendTables, TheBlendOfAQuadraticMissesItByItsSecondDifference) {
  const auto g = [](double z) { return 2.0 + 3.0 * z + 40.0 * z * z; };
  tabulate(g);
  const struct {
    float dz;
    int layer;
    double d;
    bool outside;
  } cases[] = {{-0.07f, 4, 0.3, false}, {-0.2f, 3, 0.0, false}, {-0.45f, 1, -0.5, true}, {0.26f, 6, 1.6, true}};
  for (const auto& k : cases) {
    SCOPED_TRACE(k.dz);
    const lc::LayerBlend b = lc::layer_blend_error(2, 4.5f, k.dz);
    ASSERT_TRUE(b.judged);
    EXPECT_EQ(b.layer, k.layer);
    EXPECT_NEAR(b.fraction, k.d, 1e-5);
    EXPECT_EQ(b.outside, k.outside);
    const double own = 4.5 * g(k.dz);  // the table's line there
    const double miss = 4.5 * 40.0 * kSpacing * kSpacing * k.d * (1.0 - k.d);
    EXPECT_NEAR(b.error, std::fabs(miss) / own, 1e-4 * std::fabs(miss) / own + 1e-7);
    // The largest miss between two layers, at d = 1/2: a quadratic's
    // curvature is the same over one spacing and two.
    EXPECT_NEAR(b.worst, 4.5 * 40.0 * kSpacing * kSpacing / 4.0 / own, 1e-4 * b.worst);
    // The rate along the rows, dX/dH = g: its blend misses it alike, in
    // proportion to g.
    EXPECT_NEAR(b.rate, g(k.dz), 1e-4 * g(k.dz));
    EXPECT_NEAR(b.row_rate, miss / own, 1e-4 * std::fabs(miss) / own + 1e-7);
    EXPECT_NEAR(b.worst_row_rate, b.worst, 1e-4 * b.worst);
    // The rate with the height, 4.5 g': the chord's slope less the line's.
    const double tilt = 4.5 * 80.0 * kSpacing * (0.5 - k.d);
    EXPECT_NEAR(b.height_rate, tilt, 1e-3 * 4.5 * 80.0 * kSpacing);
    EXPECT_NEAR(b.slope, 4.5 * (3.0 + 80.0 * k.dz), 1e-3 * 4.5 * 80.0 * kSpacing);
    EXPECT_NEAR(b.worst_height_rate, 4.5 * 80.0 * kSpacing / 2.0, 1e-3 * b.worst_height_rate);
  }
}

// A pull carries the fairlead down from 0.3 of a spacing above layer 4 by
// 0.4 of a spacing, across layer 4 into the pair below: three quarters of
// the way the chord of layers 4 and 5 errs by (1/2 - d) g'' DLAYER with d
// from 0.3 to 0, the last quarter the chord of layers 3 and 4 with d from 1
// to 0.9.  Its spring is the secant over the travel: the mean, 0.15 g''
// DLAYER, not the rate at the start (0.2) nor at the middle (0.4).
TEST_F(LayerBlendTables, ThePullsRateWithTheHeightIsItsMeanAlongTheTravel) {
  tabulate([](double z) { return 2.0 + 3.0 * z + 40.0 * z * z; });
  const float start = -0.1f + 0.3f * kSpacing;  // layer 4 lies at -0.1
  const double unit = 4.5 * 80.0 * kSpacing;
  EXPECT_NEAR(lc::height_rate_along(2, 4.5f, start, -0.4f * kSpacing), 0.15 * unit, 1e-3 * unit);
  EXPECT_NEAR(lc::height_rate_along(2, 4.5f, start, 0.0f), 0.2 * unit, 1e-3 * unit);
  // Within one pair the mean is the rate at the middle of the travel.
  EXPECT_NEAR(lc::height_rate_along(2, 4.5f, start, 0.2f * kSpacing), 0.1 * unit, 1e-3 * unit);
}

// The separation of a tendon (length 400 m, EA 1.776e6 t, stretch 0.225 m)
// at 15 t, which solves X^3 / (2 L) + (0.225 + z) X = H L^2 / EA: its
// curvature changes across the layers, and the tendon leans below
// z = -0.225.  Between layers 4 and 5 (z = -0.1 and 0) the state's error
// takes the larger of the two layers' second differences; the largest error
// between layers takes the curvature fine layers would show, which the second
// differences over one spacing and two give (extrapolated to no spacing):
// the pointwise curvature at the more bent layer to 1 %, above what one
// spacing shows.
double tendon_separation(double z) {
  const double L = 400.0, ea = 1.0 / 5.632e-7, c = 15.0 * L * L / ea, s = 0.225 + z;
  double lo = 0.0, hi = 300.0;
  for (int i = 0; i < 200; ++i) {
    const double m = 0.5 * (lo + hi);
    (m * m * m / (2.0 * L) + s * m > c ? hi : lo) = m;
  }
  return 0.5 * (lo + hi) / 15.0;  // per unit load: the tables hold H times it
}

TEST_F(LayerBlendTables, TheCurvatureIsThatOfTheMoreBentLayerAndOfFineLayers) {
  tabulate(tendon_separation);
  const lc::LayerBlend b = lc::layer_blend_error(2, 15.0f, -0.05f);
  ASSERT_TRUE(b.judged);
  EXPECT_EQ(b.layer, 4);
  EXPECT_NEAR(b.fraction, 0.5, 1e-5);
  const auto x = [](double z) { return 15.0 * tendon_separation(z); };
  const double h = kSpacing;
  const double at4 = x(-0.2) - 2.0 * x(-0.1) + x(0.0), at5 = x(-0.1) - 2.0 * x(0.0) + x(0.1);
  const double bent = std::max(std::fabs(at4), std::fabs(at5));
  ASSERT_GT(std::fabs(at5), 1.1 * std::fabs(at4));
  const double own = 0.5 * (x(-0.1) + x(0.0)) - bent / 8.0;
  EXPECT_NEAR(b.error, bent / 8.0 / own, 1e-3 * b.error);
  // Pointwise curvatures (times h^2) at the two layers.
  const double e = 1e-3;
  const auto pointwise = [&](double z) { return (x(z - e) - 2.0 * x(z) + x(z + e)) / (e * e) * h * h; };
  const double fine = std::max(pointwise(-0.1), pointwise(0.0));
  EXPECT_GT(b.worst, 1.02 * bent / 8.0 / own);
  EXPECT_NEAR(b.worst, fine / 8.0 / own, 0.01 * b.worst);
}

TEST_F(LayerBlendTables, FewerThanThreeLayersOrNoSpacingAreNotJudged) {
  const auto g = [](double z) { return 2.0 + 40.0 * z * z; };
  tabulate(g, 2, 1);
  EXPECT_FALSE(lc::layer_blend_error(2, 4.5f, 0.05f).judged);
  tabulate(g, 1, 1, 0.0f);
  EXPECT_FALSE(lc::layer_blend_error(2, 4.5f, 0.0f).judged);
  tabulate(g);
  EXPECT_FALSE(lc::layer_blend_error(2, 4.5f, NAN).judged);
  EXPECT_TRUE(lc::layer_blend_error(2, 4.5f, 0.05f).judged);
}

// The error of the separation and of the rate along the rows grows as the
// square of the spacing, that of the rate with the height as the spacing:
// the spacing q DLAYER that holds their sum at the limit solves
// a q^2 + f q = limit.
TEST(LayerSpacingForError, TheSpacingFollowsTheSquareAndTheFirstPowerOfTheError) {
  const struct {
    float worst, first, spacing;
  } cases[] = {{0.04f, 0.0f, 0.1f},    // a quarter at half the spacing
               {0.09f, 0.0f, 0.2f / 3.0f},
               {0.0f, 0.04f, 0.05f},   // a quarter at a quarter
               {0.02f, 0.01f, 0.1f},   // 0.02 q^2 + 0.01 q = 0.01 at q = 1/2
               {0.005f, 0.0f, 0.2f},   // already under the limit
               {0.004f, 0.005f, 0.2f}};
  for (const auto& k : cases) {
    SCOPED_TRACE(k.worst);
    SCOPED_TRACE(k.first);
    EXPECT_FLOAT_EQ(lc::spacing_for_error(0.2f, k.worst, k.first, 0.01f), k.spacing);
  }
}

// The statics stage's catenaries (feet, kips): a chain of 3,000 ft and a
// wire over chain, their fairleads 960 ft above the anchors, tabulated on 5
// layers 20 ft apart.  A catenary's separation at a load is nearly straight
// in the fairlead's height (its curvature is of the order of one over the
// line's length): between two layers the blend of each misses the closed
// form's separation by what the estimate says, some thousandths of a
// percent, and the chord's slope misses its rate with the height alike.
class LayerBlendCatenaries : public st::StageTest {};

TEST_F(LayerBlendCatenaries, TheEstimateIsTheClosedFormsOwnBlendError) {
  TPCM& c = tpcm();
  c.NLAYER = 5;
  c.ZSPAN = 80.0f;
  c.SIMTYP = 17;
  ASSERT_EQ(run(), -1) << screen();
  ASSERT_FLOAT_EQ(LINCOM.DLAYER, 20.0f);
  const struct {
    int type;
    const std::vector<truth::Segment>* line;
    double H;
  } cases[] = {{1, &st::kChain, 100.0}, {2, &st::kWireChain, 60.0}};
  for (const auto& k : cases) {
    SCOPED_TRACE(k.type);
    // The closed form's separation at the load with the fairlead raised z.
    const auto X = [&](double z) {
      const double h = st::case_height() + z;
      return st::profile_at(*k.line, k.H, st::theta_for_height(*k.line, k.H, h)).span;
    };
    const double z = 7.0, d = 0.35;  // between the nominal layer and the one above
    const lc::LayerBlend b = lc::layer_blend_error(k.type, static_cast<float>(k.H), static_cast<float>(z));
    ASSERT_TRUE(b.judged);
    EXPECT_NEAR(b.fraction, d, 1e-5);
    const double blend = (1.0 - d) * X(0.0) + d * X(20.0), own = X(z);
    const double miss = (blend - own) / own;
    ASSERT_LT(std::fabs(miss), 1e-4);
    EXPECT_NEAR(b.error, std::fabs(miss), 0.1 * std::fabs(miss));
    const double rate = (X(z + 0.01) - X(z - 0.01)) / 0.02;
    const double chord = (X(20.0) - X(0.0)) / 20.0;
    EXPECT_NEAR(b.height_rate, chord - rate, 0.1 * std::fabs(chord - rate));
    EXPECT_NEAR(b.slope, rate, 1e-3 * std::fabs(rate));
  }
}

}  // namespace layer_error_test
