// The spacing of the line tables' vertical layers against the answer it
// moves, on a small tension-leg platform: four steel tendons of 1,000 t over
// 400 m (stretch T L / EA = 0.23 m), a radius of 40 m, held off by a steady
// horizontal load of 60 t (an offset of some 6 m, a set-down of some
// 0.04 m).  The tables blend the layers' separations at each load linearly
// across the fairlead height; the offset they give is checked against the
// converged one, on layers 5 mm apart, and the error the blend is estimated
// to carry (lc::layer_blend_error) against the offset's own.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <string>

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
#include "support/console_fixture.h"
#include "support/elastic_tendon.h"
#include "vessel/motion_stats.h"

namespace layer_spacing_test {

constexpr double kPi = 3.14159265358979323846;

class SpacedTendons : public qtest::ConsoleTest {
 protected:
  static constexpr double T = 1000.0, span = 400.0, w = 0.145, alpha = 5.632e-7, r = 40.0;
  static constexpr int kTendons = 4;
  static constexpr float kLoad = 60.0f;  // t, along x, at the centre of gravity

  void SetUp() override {
    ConsoleTest::SetUp();
    answers(std::string(400, '\n'));
  }

  // The platform on NLAYER layers DLAYER apart, held off by the load: the
  // mean offset (m), with the line states of the mean left for the checks.
  double offset(int nlayer, float dlayer) {
    reset_case_record();
    reset_line_tables();
    reset_motion_stats();
    reset_equilibrium();
    reset_imposed_load_state();
    reset_catenary_dynamics();
    reset_line_loads();
    reset_six_dof_state();
    reset_local2();
    reset_menset_flags();
    TPCM& c = tpcm();
    const double L0 = qtest::hanging_tendon_length(T, span, w, alpha);
    qtest::tendon_case(c, L0, w, alpha, span + 30.0);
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
    c.AWP() = 804.25f;
    c.DWATR = 1025.18f;
    c.NLIN = kTendons;
    c.NLINE[0] = kTendons;
    for (int l = 1; l <= kTendons; ++l) {
      const double th = 360.0 / kTendons * (l - 1) + 45.0;
      c.LINTYP[0][l - 1] = l;
      c.RFLD[l - 1][0] = static_cast<float>(r * std::cos(th * kPi / 180.0));
      c.RFLD[l - 1][1] = static_cast<float>(r * std::sin(th * kPi / 180.0));
      c.RFLD[l - 1][2] = 0.0f;
      c.ANGDEP[l - 1] = static_cast<float>(th);
      c.HTENS[l - 1] = 0.0f;
    }
    if (stop_status([] { MRSTAT(); }) != -1) return NAN;
    local2() = {1, kTendons};
    equilb().VESANG = 0.0f;
    std::array<float, 6> x{}, none{};
    float pit = 0, rol = 0, yaw = 0;
    EQFND3(false, none, none, false, x, pit, rol, yaw, false, false);
    const std::array<float, 6> load{kLoad, 0, 0, 0, 0, 0};
    EQFND3(true, x, load, true, x, pit, rol, yaw, false, false);
    mean_at(x);
    return x[0];
  }

  // The mean line states at the state X, as the driver stores and reports
  // them: separations and fairlead offsets (RANCP, ZANCP), then MENSET.
  void mean_at(const std::array<float, 6>& x) {
    LincomRecord& L = LINCOM;
    const TPCM& c = tpcm();
    float rves[2] = {}, zves = 0.0f, vesp = 0.0f, rotdir[3] = {}, rotval = 0.0f, rotmod = 0.0f;
    VARUPD(x, rves, zves, vesp, 0.0f, rotdir, rotval, rotmod);
    std::array<float, 150> s{};
    std::array<float, 9> rotvo{}, zrotl{}, epsrot{}, trimhl{}, asmcor{};
    const std::array<float, 6> eps{};
    float fg[3], tg[3], fv[3], tv[3], erg = 0.0f, pit = 0, rol = 0, yw = 0.0f;
    int ioflag = 0, spnerr = 0;
    FMOOR2(pit, rol, yw, fg[0], fg[1], fg[2], tg[0], tg[1], tg[2], fv[0], fv[1], fv[2], tv[0], tv[1], tv[2], erg,
           rves, vesp, 0.0f, L.HLOD, c.ANGDEP, L.ANGDPP, zves, rotdir, rotval, rotmod, L.MIDLYR, L.DLAYER,
           c.NLAYER, c.ZSPAN, 0, epsrot, trimhl, false, eps, asmcor, L.ANCDST, L.TOPTEN, L.BOTLEN, L.TOPANG,
           L.BOTANG, ioflag, spnerr, L.TT_SPLINE_DERIV, L.ZDIST_ARR, s, s, s, s, s, s, s, s, s, L.RANC, L.RANCP,
           L.ZANCP, c.RFLD, L.LINEID, 1, kTendons, c.NUMTAB(), 0.0f, 0.0f, c.VKG(), L.TOTWT, c.ANCHGT, rotvo,
           zrotl, 0.0f, 0.0f, c.VKG(), 0, 6, 5, 2, c.XSALM(), false, c.TDRAFT(), c.TENDON_FLG);
    MENSET(L.RANCP, L.ZANCP, 1, kTendons, 0);
  }

  // The largest error lc::layer_blend_error gives the tendons at the mean.
  static float estimate() {
    const LincomRecord& L = LINCOM;
    float e = 0.0f;
    for (int i = 1; i <= kTendons; ++i)
      e = std::max(e, lc::layer_blend_error(1, outcom().H_MEAN[0][3][i - 1], L.ZANCP[i - 1]).error);
    return e;
  }
};

// The offset on layers 4 to 200 mm apart against the converged one, on
// layers 5 mm apart: the estimate of the blend's error at the mean is the
// offset's own error to a tenth of itself (and 0.05 %), and the tendons are
// named exactly where that error passes 1 %: 0.88 % on layers 80 mm apart,
// 1.12 % on layers 90 mm apart.  Layers a stretch apart (0.2 m, 3.6 %)
// could not resolve it.
TEST_F(SpacedTendons, TheEstimateIsTheOffsetsOwnErrorAndNamesTheLinesPastOnePercent) {
  const double fine = offset(15, 0.005f);
  ASSERT_NEAR(fine, kLoad / (4.0 * 1000.0 / span), 0.03 * fine);  // the tendons' pendulum, sum T / L
  const struct {
    int nlayer;
    float dlayer;
    bool named;
  } cases[] = {{11, 0.04f, false}, {11, 0.06f, false}, {11, 0.08f, false}, {11, 0.09f, true},
               {11, 0.12f, true},  {11, 0.15f, true},  {9, 0.2f, true}};
  for (const auto& k : cases) {
    SCOPED_TRACE(k.dlayer);
    const double error = (offset(k.nlayer, k.dlayer) - fine) / fine;
    const CoarseLayers coarse = lines_between_coarse_layers(LINCOM.RANCP, LINCOM.ZANCP, 1, kTendons);
    EXPECT_NEAR(estimate(), error, 0.1 * error + 0.0005);
    EXPECT_EQ(error > kLayerError, k.named);
    EXPECT_EQ(coarse.lines.size(), k.named ? 4u : 0u);
    EXPECT_FLOAT_EQ(coarse.spacing, k.dlayer);
    // The planar reading of the legacy tendon tables takes the middle layer
    // alone: nothing is blended, nothing named.
    tpcm().LEGTLP = 1;
    EXPECT_TRUE(lines_between_coarse_layers(LINCOM.RANCP, LINCOM.ZANCP, 1, kTendons).lines.empty());
  }
}

// The spacing the warning advises, from layers a little too far apart
// (0.12 m), holds the offset within 1 % of the converged one (to the 2 % of
// itself by which the estimate misses the offset's error near 1 %), and its
// run names nothing.  From layers seven times too far apart (0.6 m) the
// curvature they show understates the one near the mean: the advice is a
// step, whose run names the tendons again with a finer spacing, which holds.
TEST_F(SpacedTendons, TheAdvisedSpacingHoldsTheOffsetWithinOnePercent) {
  const double fine = offset(15, 0.005f);
  offset(11, 0.12f);
  const float near = advised_layer_spacing(lines_between_coarse_layers(LINCOM.RANCP, LINCOM.ZANCP, 1, kTendons));
  EXPECT_LT(near, 0.12f);
  EXPECT_LT(std::fabs(offset(11, near) - fine) / fine, 1.02 * kLayerError) << near;
  EXPECT_TRUE(lines_between_coarse_layers(LINCOM.RANCP, LINCOM.ZANCP, 1, kTendons).lines.empty()) << near;

  offset(5, 0.6f);
  const float step = advised_layer_spacing(lines_between_coarse_layers(LINCOM.RANCP, LINCOM.ZANCP, 1, kTendons));
  EXPECT_GT(std::fabs(offset(11, step) - fine) / fine, kLayerError) << step;
  const CoarseLayers again = lines_between_coarse_layers(LINCOM.RANCP, LINCOM.ZANCP, 1, kTendons);
  EXPECT_EQ(again.lines.size(), 4u) << step;
  const float second = advised_layer_spacing(again);
  EXPECT_LT(second, step);
  EXPECT_LT(std::fabs(offset(11, second) - fine) / fine, 1.02 * kLayerError) << second;
  EXPECT_TRUE(lines_between_coarse_layers(LINCOM.RANCP, LINCOM.ZANCP, 1, kTendons).lines.empty()) << second;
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
    const CoarseLayers coarse = lines_between_coarse_layers(LINCOM.RANCP, LINCOM.ZANCP, 1, kTendons);
    ASSERT_EQ(coarse.lines.size(), 4u);
    for (const LayerReading& r : coarse.lines) {
      EXPECT_TRUE(r.blend.outside);
      EXPECT_EQ(r.blend.layer, 1);
      EXPECT_LT(r.blend.fraction, 0.0f);
    }
  }
}

}  // namespace layer_spacing_test
