// The spacing of the line tables' vertical layers against the answers it
// moves, on a small tension-leg platform: four steel tendons of 1,000 t over
// 400 m (stretch T L / EA = 0.23 m), a radius of 40 m, held off by a steady
// horizontal load of 60 t on the hull (an offset of some 6 m, a set-down of
// some 0.045 m), its springs measured by the search's pulls.  The tables
// blend the layers' separations at each load linearly across the fairlead
// height; the offset and the spring along it that they give are checked
// against exact elastic tendons (the layers 5 mm apart) and against the
// converged tables, and the errors the blend is estimated to carry
// (lines_between_coarse_layers) against their own.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <string>
#include <vector>

#include "analysis/equilibrium.h"
#include "analysis/imposed_load.h"
#include "analysis/mean_lines.h"
#include "analysis/plane_helpers.h"
#include "analysis/six_dof.h"
#include "linedyn/line_dynamics.h"
#include "linestatics/line_tables.h"
#include "linestatics/mooring_reaction6.h"
#include "linestatics/statics_stage.h"
#include "session/case_record.h"
#include "search_support.h"
#include "support/console_fixture.h"
#include "support/elastic_tendon.h"
#include "vessel/motion_stats.h"

namespace layer_spacing_test {

class SpacedTendons : public qtest::ConsoleTest {
 protected:
  static constexpr double T = 1000.0, span = 400.0, w = 0.145, alpha = 5.632e-7, r = 40.0;
  static constexpr double awp = 804.25, rho = 1025.18;
  static constexpr int kTendons = 4;
  static constexpr float kLoad = 60.0f;  // t, along x, at the centre of gravity
  static constexpr float kPull = 10.0f;  // t, the search's pull along the offset

  void SetUp() override {
    ConsoleTest::SetUp();
    answers(std::string(400, '\n'));
  }

  // The platform on NLAYER layers DLAYER apart, held off by the load, its
  // springs measured: the mean offset (m), with the line states of the mean
  // left for the checks.
  double offset(int nlayer, float dlayer) {
    qtest::reset_search_records();
    reset_menset_flags();
    TPCM& c = tpcm();
    qtest::make_tendon_case(c, unstretched(), w, alpha, span + 30.0);
    c.LEGTLP = 0;
    c.IPLOTS = 0;
    c.NLAYER = nlayer;
    c.ZSPAN = dlayer * static_cast<float>(nlayer - 1);
    c.NUMTAB() = 90;
    c.TLOAD() = 150.0f;
    c.HMIN() = 0.1f;
    c.DRAFT() = 30.0f;
    c.DEPTH = static_cast<float>(span + 30.0);
    c.DISPL() = 20000.0f;
    c.VKG() = 20.0f;
    c.VKMT() = 30.0f;
    c.VKML() = 30.0f;
    c.AWP() = static_cast<float>(awp);
    c.DWATR = static_cast<float>(rho);
    qtest::set_tendon_ring(c, kTendons, r, 45.0);
    if (stop_status([] { MRSTAT(); }) != -1) return NAN;
    local2() = {1, kTendons};
    equilb().VESANG = 0.0f;
    std::array<float, 6> x{}, none{};
    float pit = 0, rol = 0, yaw = 0;
    EQFND3(false, none, none, false, x, pit, rol, yaw, false, false);
    // The load: an auxiliary force on the hull at its centre of gravity.
    c.AUXFRC() = 1;
    c.CRDSYS() = 1;
    c.LVMR1() = 0;
    c.XVFRC() = kLoad;
    EQFND3(true, none, none, false, x, pit, rol, yaw, true, false);
    mean_at(x);
    return x[0];
  }

  // The mean line states at the state X, as the driver stores and reports
  // them: separations and fairlead offsets (RANCP, ZANCP), then MENSET.
  void mean_at(const std::array<float, 6>& x) {
    qtest::loads_at(x, kTendons, 2);
    MENSET(LINCOM.RANCP, LINCOM.ZANCP, 1, kTendons, 0);
  }

  // The lines judged at the mean, with the set-down and the heave of the
  // search's pull along the offset, as the driver judges them.
  static CoarseLayers judged() {
    return lines_between_coarse_layers(LINCOM.RANCP, LINCOM.ZANCP, 1, kTendons, equilb().DZDRPUL,
                                       six_dof_state().PULL_HEAVE);
  }
  // The largest error lc::layer_blend_error gives the tendons' separations
  // at the mean.
  static float estimate() {
    const LincomRecord& L = LINCOM;
    float e = 0.0f;
    for (int i = 1; i <= kTendons; ++i)
      e = std::max(e, lc::layer_blend_error(1, outcom().H_MEAN[0][3][i - 1], L.ZANCP[i - 1]).error);
    return e;
  }
  static double spring() { return equilb().GSPARSPRING[0]; }

  // Exact elastic tendons (qtest::exact_tendon), all four carried x across
  // with the hull's heave z, which the water plane balances against their
  // pull (their pretension at rest): the heave at x, and the load along x
  // that holds the hull there.
  static double unstretched() { return qtest::hanging_tendon_length(T, span, w, alpha); }
  static double heave(double x) {
    const double kw = awp * rho / 1000.0;
    const auto miss = [&](double z) {
      return kTendons * (qtest::exact_tendon(unstretched(), w, alpha, x, span + z, T).V - T) + kw * z;
    };
    double z = 0.0;
    for (int i = 0; i < 40; ++i) z -= miss(z) / ((miss(z + 1e-6) - miss(z - 1e-6)) / 2e-6);
    return z;
  }
  static double load(double x) {
    return kTendons * qtest::exact_tendon(unstretched(), w, alpha, x, span + heave(x), T).H;
  }
  // The offset at which the exact tendons hold the load F.
  static double exact_offset(double F) {
    double x = F / (kTendons * T / span);
    for (int i = 0; i < 30; ++i) x -= (load(x) - F) / ((load(x + 1e-4) - load(x - 1e-4)) / 2e-4);
    return x;
  }
};

// On layers 5 mm apart the tables give the exact tendons: the offset that
// holds 60 t and, over the search's pull of 10 t from it, the spring along
// the offset (a secant: the tendons stiffen as they set down) and the
// set-down slope.  Nothing is named.
TEST_F(SpacedTendons, ConvergedLayersGiveTheExactTendonsOffsetAndSpring) {
  const double x = offset(15, 0.005f);
  // The pull a platform this small takes (the search cuts the full pull to
  // the travel it allows: at most kPull).
  const double pull = six_dof_state().PULLS[0];
  ASSERT_GT(pull, 0.0);
  ASSERT_LE(pull, kPull);
  const double x0 = exact_offset(kLoad), x1 = exact_offset(kLoad + pull);
  EXPECT_NEAR(x, x0, 5e-4 * x0);
  const double k = pull / (x1 - x0);
  EXPECT_NEAR(spring(), k, 3e-3 * k);
  const double s = (heave(x1) - heave(x0)) / (x1 - x0);
  EXPECT_NEAR(equilb().DZDRPUL, s, 0.01 * std::fabs(s));
  EXPECT_NEAR(six_dof_state().PULL_HEAVE, heave(x1) - heave(x0), 0.01 * std::fabs(s) * (x1 - x0));
  EXPECT_TRUE(judged().lines.empty());
}

// The offset and the spring on layers 20 to 100 mm apart against the
// converged ones (layers 5 mm apart).  The estimate of the blend's error at
// the mean is the offset's own error to a tenth of itself (and 0.05 %).  The
// spring errs by the first-order error of the chord's slope between two
// layers (with the sign of the fairleads' side of the pair's middle, along
// the pull's travel) and by the second-order error of the tendons'
// compliance: the estimate is its own error to 30 % of itself (and 0.3 %),
// and the tendons are named where the spring's error passes 1 % (on layers
// 60 mm apart and more, while the offset's stays under 1 % up to 90 mm).
// The planar reading of the legacy tendon tables takes the middle layer
// alone: nothing is blended, nothing named.
TEST_F(SpacedTendons, TheEstimatesAreTheOffsetsAndTheSpringsOwnErrors) {
  const double x = offset(15, 0.005f), k = spring();
  const struct {
    float dlayer;
    bool named;
  } cases[] = {{0.02f, false}, {0.03f, false}, {0.04f, false}, {0.05f, false}, {0.06f, true},
               {0.07f, true},  {0.08f, true},  {0.09f, true},  {0.1f, true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.dlayer);
    const double error = (offset(11, c.dlayer) - x) / x, springs = spring() / k - 1.0;
    const CoarseLayers coarse = judged();
    EXPECT_NEAR(estimate(), error, 0.1 * std::fabs(error) + 5e-4);
    EXPECT_NEAR(coarse.spring, springs, 0.3 * std::fabs(springs) + 3e-3);
    EXPECT_EQ(std::fabs(error) > kLayerError || std::fabs(springs) > kLayerError, c.named);
    EXPECT_EQ(coarse.lines.size(), c.named ? 4u : 0u);
    EXPECT_FLOAT_EQ(coarse.spacing, c.dlayer);
    tpcm().LEGTLP = 1;
    EXPECT_TRUE(judged().lines.empty());
  }
}

// A spring read too soft warns as one read too stiff does.  On 11 layers
// 60 mm apart the spring is 2.4 % too stiff, on 5 layers 45 mm apart 1.35 %
// too soft (against the converged layers), while the offset errs by less than
// 1 % on both: the spring alone names the tendons, its estimate has the
// sign of its error, and the warning gives its size.
TEST_F(SpacedTendons, ASpringReadTooSoftWarnsAsOneReadTooStiff) {
  const double x = offset(15, 0.005f), k = spring();
  const struct {
    int nlayer;
    float dlayer;
    double sign;  // of the spring's error: +1 too stiff, -1 too soft
  } cases[] = {{11, 0.06f, 1.0}, {5, 0.045f, -1.0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.nlayer << " layers " << c.dlayer << " apart");
    const double error = (offset(c.nlayer, c.dlayer) - x) / x, springs = spring() / k - 1.0;
    ASSERT_LT(std::fabs(error), kLayerError);
    ASSERT_GT(c.sign * springs, kLayerError);
    const CoarseLayers coarse = judged();
    EXPECT_GT(c.sign * coarse.spring, kLayerError);
    EXPECT_NEAR(coarse.spring, springs, 0.3 * std::fabs(springs));
    EXPECT_EQ(coarse.lines.size(), 4u);
    clear_screen_text();
    report_coarse_layers(coarse, false);
    const double percent = std::ceil(1000.0 * std::fabs(coarse.spring)) / 10.0;
    char size[16];
    std::snprintf(size, sizeof size, "%.1f", percent);
    // The warning as one text (its lines joined).
    std::string text = screen();
    std::replace(text.begin(), text.end(), '\n', ' ');
    for (std::size_t at; (at = text.find("      ")) != std::string::npos;) text.erase(at, 5);
    EXPECT_NE(text.find(", and the stiffness along the offset, the spring of the slow-drift motions and periods, by "
                        "about " + std::string(size) + " percent."),
              std::string::npos)
        << screen();
  }
}

// The spacing the warning advises, from layers 90 mm apart (the spring 2 %
// off, the offset 1.1 %) and from 5 layers 0.6 m apart (the offset 7 %
// off), holds the offset and the spring within 1 % of the converged ones,
// and its run names nothing.
TEST_F(SpacedTendons, TheAdvisedSpacingHoldsBothErrorsWithinOnePercent) {
  const double x = offset(15, 0.005f), k = spring();
  const struct {
    int nlayer;
    float dlayer;
  } cases[] = {{11, 0.09f}, {5, 0.6f}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.dlayer);
    offset(c.nlayer, c.dlayer);
    const CoarseLayers coarse = judged();
    ASSERT_EQ(coarse.lines.size(), 4u);
    const float advised = advised_layer_spacing(coarse);
    EXPECT_LT(advised, 0.5f * c.dlayer);
    const double error = (offset(15, advised) - x) / x, springs = spring() / k - 1.0;
    EXPECT_LT(std::fabs(error), kLayerError) << advised;
    EXPECT_LT(std::fabs(springs), kLayerError) << advised;
    EXPECT_TRUE(judged().lines.empty()) << advised;
  }
}

// Tendon tables of three layers have their middle (nominal) layer lowest: the
// set-down carries the fairleads below the span, read by extrapolation, and
// the offset falls short by 3.5 % on layers 6 cm apart and 6.9 % on layers
// 0.24 m apart.  The tendons are named as outside the span.
TEST_F(SpacedTendons, ThreeTendonLayersAreReadBelowTheirSpan) {
  const double fine = offset(15, 0.005f);
  for (const float h : {0.06f, 0.24f}) {
    SCOPED_TRACE(h);
    EXPECT_LT((offset(3, h) - fine) / fine, -0.03);
    const CoarseLayers coarse = judged();
    ASSERT_EQ(coarse.lines.size(), 4u);
    for (const LayerReading& r : coarse.lines) {
      EXPECT_TRUE(r.blend.outside);
      EXPECT_EQ(r.blend.layer, 1);
      EXPECT_LT(r.blend.fraction, 0.0f);
    }
  }
}

// A line excluded from the analysis (broken) and a line that hangs straight
// (a separation of 0.05 or less, read as a vertical line off the tables) are
// not judged: of the four tendons on layers 0.2 m apart, two are named.
TEST_F(SpacedTendons, LinesExcludedOrHangingStraightAreNotJudged) {
  offset(9, 0.2f);
  ASSERT_EQ(judged().lines.size(), 4u);
  LINCOM.LINEID[1] |= 1024;
  std::array<float, 150> ranc{};
  for (int i = 0; i < kTendons; ++i) ranc[i] = LINCOM.RANCP[i];
  ranc[2] = 0.05f;
  const CoarseLayers coarse = lines_between_coarse_layers(ranc, LINCOM.ZANCP, 1, kTendons, equilb().DZDRPUL,
                                                          six_dof_state().PULL_HEAVE);
  ASSERT_EQ(coarse.lines.size(), 2u);
  EXPECT_EQ(coarse.lines[0].line, 1);
  EXPECT_EQ(coarse.lines[1].line, 4);
}

}  // namespace layer_spacing_test

namespace layer_spacing_test {

// The warning's text for the layers the run built, as the readings give it:
// the unit of the case (feet here), one line or several, lines beyond the
// span (all of them, or some), the stiffness past 1 % or not, and the count
// and span of layers that hold both errors: no farther apart than the
// spacing from the parts that grow with its square and with itself
// (0.5 sqrt(0.01 / 0.03) = 0.2887 ft; 0.1 q with 0.002 q^2 + 0.02 q = 0.01,
// q = 0.477), the fewest that reach as far from the nominal fairleads as
// the built layers do (7 layers 0.5 ft apart about the middle one reach
// 1.5 ft either way: 13 over 3.45 ft, 0.2875 ft apart, reach 1.725 ft; 11
// tendon layers 0.1 m apart reach 0.8 m below: 21 over 0.94 m reach
// 18 x 0.047 = 0.846 m).  Tendon tables of three layers read below their
// span say that five layers hold one there.
class CoarseLayerText : public qtest::ConsoleTest {
 protected:
  void SetUp() override {
    ConsoleTest::SetUp();
    reset_case_record();
    reset_line_tables();
    tpcm().EDUNIT = 6;
    tpcm().IUNIT = 6;
  }
  void TearDown() override {
    reset_case_record();
    reset_line_tables();
    ConsoleTest::TearDown();
  }
  static LayerReading reading(int line, float error, bool outside = false, float fraction = 0.5f) {
    LayerReading r;
    r.line = line;
    r.blend.judged = true;
    r.blend.error = error;
    r.blend.outside = outside;
    r.blend.fraction = fraction;
    return r;
  }
};

TEST_F(CoarseLayerText, TheWarningGivesTheLayersTheErrorsAndTheSpacingThatHoldsThem) {
  const struct {
    int nunts, nlayer, tendon;
    float zspan, spacing;
    std::vector<LayerReading> lines;
    float spring, worst, worst_rate, worst_tilt, below;
    const char* text;
    // clang-format off
  } cases[] = {
      {0, 7, 0, 3.0f, 0.5f, {reading(3, 0.0234f, true, 1.4f)}, 0.0f, 0.03f, 0.0f, 0.0f, 0.0f,
       "\n"
       " ++> Warning: The vertical interpolation layers of the line tables lie too far\n"
       "     apart for the lines they tabulate: read between two of 7 layers over\n"
       "     3.00 ft, 0.500 ft apart, the separation at which 1 line carries its load at\n"
       "     this mean equilibrium, and the offset with it, err by about 2.4 percent\n"
       "     (line 3). It lies beyond the layers' span, where the tables are\n"
       "     extrapolated and may err more. 13 layers over 3.45 ft (0.287 ft apart) hold\n"
       "     the errors of the offset and of its stiffness under 1 percent.\n"
       "     Vertical interpolation layers and their span: page 4 items 6-7.\n"
       "\n"},
      {1, 11, 1, 1.0f, 0.1f, {reading(1, 0.004f), reading(2, 0.0058f, true, -0.2f), reading(5, 0.002f)}, -0.0151f,
       0.005f, 0.002f, 0.02f, 0.0f,
       "\n"
       " ++> Warning: The vertical interpolation layers of the line tables lie too far\n"
       "     apart for the lines they tabulate: read between two of 11 layers over\n"
       "     1.00 m, 0.100 m apart, the separations at which 3 lines carry their loads\n"
       "     at this mean equilibrium, and the offset with them, err by about\n"
       "     0.6 percent (line 2), and the stiffness along the offset, the spring of the\n"
       "     slow-drift motions and periods, by about 1.6 percent. 1 of them lies beyond\n"
       "     the layers' span, where the tables are extrapolated and may err more.\n"
       "     21 layers over 0.94 m (0.047 m apart) hold the errors of the offset and of\n"
       "     its stiffness under 1 percent.\n"
       "     Vertical interpolation layers and their span: page 4 items 6-7.\n"
       "\n"},
      {1, 3, 1, 0.2f, 0.1f, {reading(1, 0.012f, true, -0.4f), reading(2, 0.0128f, true, -0.4f)}, 0.0f, 0.008f,
       0.001f, 0.0f, 0.0f,
       "\n"
       " ++> Warning: The vertical interpolation layers of the line tables do not reach\n"
       "     below the tendons' nominal fairleads: read by extrapolation below 3 layers\n"
       "     over 0.20 m, 0.100 m apart, the separations at which 2 lines carry their\n"
       "     loads at this mean equilibrium, and the offset with them, err by about\n"
       "     1.3 percent (line 2) or more. Tendon tables of 3 layers hold no layer below\n"
       "     the nominal fairleads; 5 layers or more do.\n"
       "     Vertical interpolation layers and their span: page 4 items 6-7.\n"
       "\n"},
      // Fairleads 1.165 m below their nominal height: 29 layers 0.050 m apart
      // (0.16 sqrt(0.01 / 0.1) = 0.0506, down) reach 26 x 0.05 = 1.3 m below
      // it, short of the 3.52 m the built layers reach but past the heights
      // this mean needs.
      {1, 25, 1, 3.84f, 0.16f, {reading(6, 0.0235f)}, 0.0f, 0.1f, 0.0f, 0.0f, 1.165f,
       "\n"
       " ++> Warning: The vertical interpolation layers of the line tables lie too far\n"
       "     apart for the lines they tabulate: read between two of 25 layers over\n"
       "     3.84 m, 0.160 m apart, the separation at which 1 line carries its load at\n"
       "     this mean equilibrium, and the offset with it, err by about 2.4 percent\n"
       "     (line 6). 29 layers over 1.40 m (0.050 m apart) hold the errors of the\n"
       "     offset and of its stiffness under 1 percent.\n"
       "     Vertical interpolation layers and their span: page 4 items 6-7.\n"
       "\n"},
      // 1.4 m below: not even 29 layers 0.050 m apart reach so far, and the
      // closest page 4 admits there lie 1.4 / 26 = 0.0538 m apart (28 of
      // them span 1.51 m, up).
      {1, 25, 1, 3.84f, 0.16f, {reading(6, 0.0235f)}, 0.0f, 0.1f, 0.0f, 0.0f, 1.4f,
       "\n"
       " ++> Warning: The vertical interpolation layers of the line tables lie too far\n"
       "     apart for the lines they tabulate: read between two of 25 layers over\n"
       "     3.84 m, 0.160 m apart, the separation at which 1 line carries its load at\n"
       "     this mean equilibrium, and the offset with it, err by about 2.4 percent\n"
       "     (line 6). Page 4 admits no layers close enough to hold the errors under\n"
       "     1 percent over the heights this run's fairleads need; the closest it admits\n"
       "     there are 29 layers over 1.51 m (0.054 m apart).\n"
       "     Vertical interpolation layers and their span: page 4 items 6-7.\n"
       "\n"},
  };
  // clang-format on
  for (const auto& k : cases) {
    SCOPED_TRACE(k.nlayer);
    TPCM& c = tpcm();
    c.NUNTS = k.nunts;
    c.NLAYER = k.nlayer;
    c.ZSPAN = k.zspan;
    c.TENDON_FLG = k.tendon;
    LINCOM.MIDLYR = k.tendon == 1 ? std::max(k.nlayer - 2, 1) : (k.nlayer + 1) / 2;
    LINCOM.DLAYER = k.spacing;
    CoarseLayers coarse;
    coarse.lines = k.lines;
    coarse.spring = k.spring;
    coarse.worst = k.worst;
    coarse.worst_rate = k.worst_rate;
    coarse.worst_tilt = k.worst_tilt;
    coarse.spacing = k.spacing;
    coarse.below = k.below;
    clear_screen_text();
    report_coarse_layers(coarse, true);
    EXPECT_EQ(screen(), k.text);
  }
}

}  // namespace layer_spacing_test
