// The error of the linear blend between the layers of the line tables, on
// tables whose separation at each load is H g(z) with g a polynomial in the
// fairlead height z: the blend of a quadratic g misses it by exactly
// d (1 - d) / 2 times its second difference, inside the span and beyond it.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>

#include "linestatics/layer_error.h"
#include "linestatics/line_tables.h"
#include "session/case_record.h"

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
  }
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

// The error grows as the square of the spacing: a quarter of it at half the
// spacing.
TEST(LayerSpacingForError, TheSpacingFollowsTheRootOfTheError) {
  EXPECT_FLOAT_EQ(lc::spacing_for_error(0.2f, 0.04f, 0.01f), 0.1f);
  EXPECT_FLOAT_EQ(lc::spacing_for_error(0.6f, 0.09f, 0.01f), 0.2f);
  EXPECT_FLOAT_EQ(lc::spacing_for_error(0.2f, 0.005f, 0.01f), 0.2f);
}

}  // namespace layer_error_test
