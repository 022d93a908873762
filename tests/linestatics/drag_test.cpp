// Current drag on mooring lines: the depth integrators against closed forms
// and the fairlead shares of vertical lines.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "envloads/current_profile_record.h"
#include "line_fixture.h"
#include "linestatics/drag_integrals.h"
#include "linestatics/line_drag.h"
#include "stage_fixture.h"
#include "support/numbers.h"

namespace {

using qtest::kDeg;

// Uniform profile of speed u (knots), heading hdg, down to the depth.
void uniform_profile(float depth, float u, float hdg) {
  CURPROF = CurprofRecord{};
  CURPROF.NCURNTPF = 5;
  for (int j = 0; j < 5; ++j) {
    CURPROF.DPTHIPF[j] = 0.2f * static_cast<float>(j + 1) * depth;
    CURPROF.VELIPF[j] = u;
    CURPROF.CURHDGPF[j] = hdg;
  }
  tpcm().CURSPD = u;
  tpcm().CURHDG = hdg;
}

TEST(CurrentAtDepth, InterpolatesFromTheSurfaceAndClampsBelow) {
  reset_case_record();
  tpcm().CURSPD = 3.0f;
  tpcm().CURHDG = 10.0f;
  CURPROF = CurprofRecord{};
  CURPROF.NCURNTPF = 2;
  CURPROF.DPTHIPF[0] = 10.0f;
  CURPROF.DPTHIPF[1] = 20.0f;
  CURPROF.VELIPF[0] = 1.0f;
  CURPROF.VELIPF[1] = -1.0f;
  CURPROF.CURHDGPF[0] = 30.0f;
  CURPROF.CURHDGPF[1] = 50.0f;
  float u = 0, a = 0;
  current_at_depth(5.0f, u, a);
  EXPECT_FLOAT_EQ(u, 2.0f);
  EXPECT_FLOAT_EQ(a, 20.0f);
  current_at_depth(15.0f, u, a);
  EXPECT_FLOAT_EQ(u, 0.0f);
  EXPECT_FLOAT_EQ(a, 40.0f);
  current_at_depth(18.0f, u, a);
  EXPECT_FLOAT_EQ(u, -0.6f);  // a reversed layer inside the profile
  current_at_depth(30.0f, u, a);
  EXPECT_EQ(u, 0.0f);  // extrapolated below the deepest point, held at 0
  CURPROF.DPTHIPF[0] = 0.0f;
  current_at_depth(0.0f, u, a);
  EXPECT_FLOAT_EQ(u, 1.0f);  // the surface value is then not used
}

TEST(CurrentAtDepth, SinglePointProfileNeverGivesANegativeSpeedBelowIt) {
  reset_case_record();
  tpcm().CURSPD = 1.0f;
  tpcm().CURHDG = 0.0f;
  CURPROF = CurprofRecord{};
  CURPROF.NCURNTPF = 1;
  CURPROF.DPTHIPF[0] = 10.0f;
  CURPROF.VELIPF[0] = -0.5f;
  float u = 0, a = 0;
  current_at_depth(5.0f, u, a);
  EXPECT_FLOAT_EQ(u, 0.25f);  // between the surface and the point
  current_at_depth(10.0f, u, a);
  EXPECT_FLOAT_EQ(u, -0.5f);  // at the point: its own speed
  current_at_depth(40.0f, u, a);
  EXPECT_EQ(u, 0.0f);  // beyond the deepest point: held at 0
}

class DragIntegralTest : public lt::LineTest {
 protected:
  void SetUp() override {
    lt::LineTest::SetUp();
    tpcm().NUNTS = 1;
    tpcm().DEPTH = 1000.0f;
    uniform_profile(1000.0f, 2.0f, 0.0f);
    // A chain of 300 m hanging clear of the seabed, 0.1 t/m, inextensible.
    define(1, {{300.0, 0.1, 0.0}}, 0);
    tpcm().DIAM[0][0] = 100.0f;
    tpcm().COFDMT[0][0] = 1.2f;
  }
};

TEST_F(DragIntegralTest, CatenaryElementAcrossTheCurrentIntegratesItsArcLength) {
  // Bottom tangent 0.2, H = 10: the top tangent is 0.2 + 0.1*300/10 = 3.2.
  const auto prof = truth::from_bottom({{300.0, 0.1, 0.0}}, 10.0, 0.0, 0.2);
  solve(1, 10.0, prof.height);
  LINCOM.BOTELM = 0;
  LINCOM.HMEAN = 10.0f;
  const float uu = 4.0f;
  // Across the line's plane: U^2 times the arc length.
  EXPECT_NEAR(V2INTEG(LINCOM.TMPTAN[0], LINCOM.TMPTAN[1], -1.0f, 0.0f, 1.0f, 51, 1), uu * 300.0f, 0.05);
  // In the plane: U^2 times the height spanned.
  EXPECT_NEAR(V2INTEG(LINCOM.TMPTAN[0], LINCOM.TMPTAN[1], -1.0f, 0.0f, 0.0f, 51, 1), uu * prof.height, 0.05);
  // A level at the element's top leaves out the first Simpson point (of
  // weight 1 in 150 of a constant integrand).
  EXPECT_NEAR(V2INTEG(LINCOM.TMPTAN[0], LINCOM.TMPTAN[1], -1.0f, -1.0f, 1.0f, 51, 1),
              uu * 300.0f * (1.0f - 1.0f / 150.0f), 0.05);
  // The line layer applies the element factor V2FAC Cd D.
  const float factor = 0.2644f * 1.2f * 0.1f;
  EXPECT_NEAR(FXINTEG(0.0f, -1.0f, 1.0f, 1, 51, false, 0.0f, 0.001f, 0.2644f), factor * uu * 300.0f, 1e-3);
  // Below the bottom of the line: nothing.
  EXPECT_EQ(FXINTEG(-prof.height - 5.0f, -1.0f, 1.0f, 1, 51, false, 0.0f, 0.001f, 0.2644f), 0.0f);
}

TEST_F(DragIntegralTest, GroundedAndWeightlessElementsGiveNoDrag) {
  const auto prof = truth::from_bottom({{300.0, 0.1, 0.0}}, 10.0, 0.0, 0.2);
  solve(1, 10.0, prof.height);
  LINCOM.BOTELM = 1;
  LINCOM.DSLOPE = 0.0;
  EXPECT_EQ(V2INTEG(0.0, 0.0, -1.0f, -1.0f, 1.0f, 51, 1), 0.0f);
  LINCOM.BOTELM = 0;
  LINCOM.SCLWT[0] = 0.0;
  EXPECT_EQ(V2INTEG(0.5, 0.5, -1.0f, -1.0f, 1.0f, 51, 1), 0.0f);
}

TEST_F(DragIntegralTest, DepthVaryingFormSplitsTheElementDragAlongTheCurrentHeading) {
  const auto prof = truth::from_bottom({{300.0, 0.1, 0.0}}, 10.0, 0.0, 0.2);
  solve(1, 10.0, prof.height);
  LINCOM.BOTELM = 0;
  LINCOM.HMEAN = 10.0f;
  // Across the line's plane the integral is U^2 times the arc length, in the
  // plane (either way) U^2 times the height spanned; the global components
  // follow the current's heading.
  struct Case {
    float heading, plane;
    double length;
  };
  for (const Case c : {Case{90.0f, 0.0f, 300.0}, Case{60.0f, -30.0f, 300.0}, Case{-120.0f, -30.0f, 300.0},
                       Case{30.0f, 30.0f, prof.height}, Case{-150.0f, 30.0f, prof.height}}) {
    uniform_profile(1000.0f, 2.0f, c.heading);
    float fx = 7.0f, fy = 7.0f;
    V2INTEG2(fx, fy, LINCOM.TMPTAN[0], LINCOM.TMPTAN[1], -1.0f, 0.0f, c.plane, 51, 1);
    const double a = c.heading / kDeg;
    EXPECT_NEAR(fx, 4.0 * c.length * std::cos(a), 0.05) << c.heading;
    EXPECT_NEAR(fy, 4.0 * c.length * std::sin(a), 0.05) << c.heading;
  }
}

TEST_F(DragIntegralTest, DepthVaryingEndShareSumsOfACatenaryElementAcrossTheCurrent) {
  // The inextensible chain with a = H/w = 100: z = a R, dz/dq = a q/R, and
  // across the current the drag below the point of slope q is
  // F(q) = k U^2 a (q - qb) with k = V2FAC Cd D.
  const auto prof = truth::from_bottom({{300.0, 0.1, 0.0}}, 10.0, 0.0, 0.2);
  solve(1, 10.0, prof.height);
  LINCOM.BOTELM = 0;
  LINCOM.HMEAN = 10.0f;
  const float heading = 60.0f;
  uniform_profile(1000.0f, 2.0f, heading);
  float plane[150] = {};
  plane[0] = -30.0f;
  DragShareSums s;
  TOPBOTFIX2(s, 401, 1, 0.001f, 0.2644f, 0.0f, 1, false, 0.0f, plane, LINCOM.TMPTAN[0], LINCOM.TMPTAN[1], -1.0f,
             -1.0f, true);
  const double a = 100.0, qb = 0.2, qt = 3.2, k = 0.2644 * 1.2 * 0.1, uu = 4.0;
  const auto R = [](double q) { return std::sqrt(1.0 + q * q); };
  // Integrals over the element of cos^2(theta) dz, F cos^2(theta) dz,
  // cos(theta) dq and F cos(theta) dq.
  const double xden = a * (1.0 / R(qb) - 1.0 / R(qt));
  const auto gx = [&](double q) { return std::asinh(q) - q / R(q) + qb / R(q); };
  const double xnum = k * uu * a * a * (gx(qt) - gx(qb));
  const double yden = std::asinh(qt) - std::asinh(qb);
  const auto gy = [&](double q) { return R(q) - qb * std::asinh(q); };
  const double ynum = k * uu * a * (gy(qt) - gy(qb));
  const double ca = std::cos(heading / kDeg), sa = std::sin(heading / kDeg);
  // The in-plane weight takes the global x drag, the cross weight the y drag.
  EXPECT_NEAR(s.XDENOM, xden, 1e-4 * xden);
  EXPECT_NEAR(s.YDENOM, yden, 1e-4 * yden);
  EXPECT_NEAR(s.XNUMR8, ca * xnum, 5e-3 * xnum);
  EXPECT_NEAR(s.YNUMR8, sa * ynum, 5e-3 * ynum);
  // The flex integrals take the drag's magnitude: (1/H) of the same integrals.
  EXPECT_NEAR(s.DZS_INT[3], xden / 10.0, 1e-4 * xden / 10.0);
  EXPECT_NEAR(s.DZS_INT[4], xnum / 10.0, 5e-3 * xnum / 10.0);
}

TEST_F(DragIntegralTest, VerticalLineLevelAboveItsTopTakesTheWholeWettedLength) {
  // The 300 m line hanging vertically in a uniform 2-knot current.
  LINCOM.ITYP = 1;
  const float factor = 0.2644f * 1.2f * 0.1f;
  const auto fx = [&](float level, float top) {
    return FXINTEG(level, top, 1.0f, 1, 51, true, 0.0f, 0.001f, 0.2644f);
  };
  // Top 10 m below the water: a level at the top or above it gives the whole line.
  EXPECT_NEAR(fx(-10.0f, -10.0f), factor * 4.0f * 300.0f, 1e-3);
  EXPECT_NEAR(fx(-5.0f, -10.0f), factor * 4.0f * 300.0f, 1e-3);
  EXPECT_NEAR(fx(0.0f, -10.0f), factor * 4.0f * 300.0f, 1e-3);
  // Top 20 m above the water: the wetted 280 m only.
  EXPECT_NEAR(fx(20.0f, 20.0f), factor * 4.0f * 280.0f, 1e-3);
  EXPECT_NEAR(fx(0.0f, 20.0f), factor * 4.0f * 280.0f, 1e-3);
  // A level part-way down: the length below it.
  EXPECT_NEAR(fx(-110.0f, -10.0f), factor * 4.0f * 200.0f, 1e-3);
}

TEST_F(DragIntegralTest, VerticalElementIntegratesTheSquareLawOverDepth) {
  EXPECT_NEAR(VRTDRG(-50.0f, -10.0f, 51, 1), 4.0f * 40.0f, 1e-3);
  // A reversed current layer gives negative drag.
  CURPROF.VELIPF[0] = -2.0f;
  CURPROF.VELIPF[1] = -2.0f;
  tpcm().CURSPD = -2.0f;
  EXPECT_NEAR(VRTDRG(-300.0f, 0.0f, 51, 1), -4.0f * 300.0f, 1e-2);
  // Depth-varying form: components along the heading.
  uniform_profile(1000.0f, 2.0f, 60.0f);
  float fx = 0, fy = 0;
  VRTDRG2(fx, fy, -50.0f, -10.0f, 0.0f, 51, 1);
  EXPECT_NEAR(fx, 160.0f * std::cos(60.0f / kDeg), 1e-3);
  EXPECT_NEAR(fy, 160.0f * std::sin(60.0f / kDeg), 1e-3);
}

// Vertical weightless lines (tendons) in a metric case at 100 m depth.
class VerticalDragTest : public lt::LineTest {
 protected:
  float ranc[150] = {}, zanc[150] = {}, ang[150] = {};
  float fcltot[150] = {}, fclpar[150] = {}, fclprp[150] = {}, dz[150] = {}, dtz[150] = {};
  float total = 0, dir = 0, yaw = 0, mg = 0, mb = 0;
  bool spread = false;
  const float L = 80.0f, T = 100.0f, U = 2.0f, cd = 1.2f, D = 0.1f;

  void SetUp() override {
    lt::LineTest::SetUp();
    TPCM& t = tpcm();
    t.NUNTS = 1;
    t.SIMTYP = 12;
    t.DEPTH = 100.0f;
    t.DWATR = 1025.0f;
    t.TDRAFT() = 10.0f;
    t.VKG() = 15.0f;
    t.RMCTR[2] = 12.0f;
    t.NLAYER = 1;
    t.NUMTAB() = 10;
    t.NTYP = 1;
    t.NLIN = 2;
    t.NLINE[0] = 2;
    t.LINTYP[0][0] = 1;
    t.LINTYP[0][1] = 2;
    define(1, {{L, 0.0, 0.0}});
    t.DIAM[0][0] = 100.0f;
    t.COFDMT[0][0] = cd;
    t.ANCHGT[0] = L;
    for (int l = 0; l < 2; ++l) {
      t.RFLD[l][2] = 10.0f;  // at the waterline
      LINCOM.LINEID[l] = 1;
    }
    LINCOM.MIDLYR = 1;
    for (int i = 0; i < 10; ++i) {
      LINCOM.HLOD[i] = 10.0f * static_cast<float>(i);
      LINCOM.SEPVES[0][0][i] = static_cast<float>(i);
      LINCOM.TOPTEN[0][0][i] = T;
      LINCOM.TOPANG[0][0][i] = 1.5f;
    }
    uniform_profile(100.0f, U, 0.0f);
  }
  void run(bool flex = false) {
    LINDRG(1, tpcm().NLIN, ranc, zanc, ang, total, dir, yaw, mg, mb, fcltot, fclpar, fclprp, flex, dz, dtz, spread);
  }
  // 1/2 rho Cd D U^2 L in metric tons (rho in t/m^3 over g, U in m/s).
  float closed_form() const { return 0.5f * 1.025f / 9.8f * cd * D * (U * 0.5142f) * (U * 0.5142f) * L; }
};

TEST_F(VerticalDragTest, UniformCurrentSharesHalfTheDragWithTheFairlead) {
  ang[1] = 90.0f;
  run(true);
  const float F = closed_form();
  EXPECT_NEAR(fcltot[0], 0.5f * F, 1e-4 * F);
  EXPECT_NEAR(fclpar[0], 0.5f * F, 1e-4 * F);
  EXPECT_NEAR(fclprp[0], 0.0f, 1e-6);
  // Line 2 lies across the current.
  EXPECT_NEAR(fcltot[1], 0.5f * F, 1e-4 * F);
  EXPECT_NEAR(fclpar[1], 0.0f, 1e-6);
  EXPECT_NEAR(fclprp[1], 0.5f * F, 1e-4 * F);
  EXPECT_NEAR(total, F, 2e-4 * F);
  EXPECT_EQ(dir, 0.0f);
  EXPECT_EQ(yaw, 0.0f);
  EXPECT_NEAR(mg, F * (15.0f - 10.0f), 1e-3 * F);
  EXPECT_NEAR(mb, F * (12.0f - 10.0f), 1e-3 * F);
  EXPECT_FALSE(spread);
  // Flex of a tendon of uniform tension: -1.5 int (F/2 - G)^2 / T^2 dz with G
  // growing linearly to F over the length, that is -F^2 L / (8 T^2).
  EXPECT_NEAR(dz[0], -F * F * L / (8.0f * T * T), 1e-3 * F * F * L / (8.0f * T * T));
  EXPECT_EQ(dtz[0], 0.0f);  // no inclination
  EXPECT_EQ(LINCOM.ITYP, 1);
  EXPECT_FLOAT_EQ(LINCOM.DELTAZ, 80.0f);
}

TEST_F(VerticalDragTest, SingleVerticalLineAddsItsTotalDrag) {
  tpcm().NLIN = 1;
  run();
  const float F = closed_form();
  EXPECT_NEAR(total, 1.5f * F, 2e-4 * F);
}

TEST_F(VerticalDragTest, ExcludedLinesAndFlexOfTheFirstLineOnly) {
  LINCOM.LINEID[0] = 1 + 1024;
  fcltot[0] = -7.0f;
  dz[0] = -9.0f;
  ranc[1] = 0.5f;
  run(true);
  EXPECT_EQ(fcltot[0], -7.0f);
  EXPECT_NE(dz[0], -9.0f);  // from line 2, the first line of the type processed
  const float F = closed_form();
  EXPECT_NEAR(total, 0.5f * F, 1e-4 * F);
}

TEST_F(VerticalDragTest, LineWithoutWettedPointPassesNoDrag) {
  TPCM& t = tpcm();
  t.RFLD[0][2] = 100.0f;  // 90 above the water, 80 long: hangs clear of it
  t.RFLD[1][2] = 100.0f;
  run(true);
  EXPECT_EQ(fcltot[0], 0.0f);
  EXPECT_EQ(total, 0.0f);
  EXPECT_TRUE(std::isfinite(dz[0]));
}

TEST_F(VerticalDragTest, DepthVaryingDirectionGivesGlobalComponents) {
  tpcm().LCSTCR = 3;
  uniform_profile(100.0f, U, 30.0f);
  run();
  const float F = closed_form();
  EXPECT_NEAR(fcltot[0], 0.5f * F, 1e-4 * F);
  EXPECT_NEAR(dir, 30.0f / kDeg, 1e-5);
  EXPECT_NEAR(fclpar[0], 0.5f * F * std::cos(30.0f / kDeg), 1e-4 * F);
  EXPECT_FALSE(spread);
  CURPROF.CURHDGPF[4] = 40.0f;
  run();
  EXPECT_TRUE(spread);
}

TEST_F(VerticalDragTest, SeparationBeyondTheTableAsksWhetherToAbort) {
  ranc[0] = 50.0f;
  answers("\n");
  run();
  EXPECT_NE(screen().find(" ++> BSCRCH: Nonzero IER =           2  in LINDRG"), std::string::npos);
  answers("a\n");
  EXPECT_EQ(stop_status([&] { run(); }), 3);
}

TEST_F(VerticalDragTest, DebugHeaderIsAFreeFormatLine) {
  TPCM& t = tpcm();
  t.NBUG0 = 1;
  t.EDUNIT = 6;
  answers("0\n");
  run();
  EXPECT_EQ(screen().rfind("  ### In LINDRG:\n Input NBUG: ", 0), 0u);
  EXPECT_EQ(t.NBUG, 0);
}

TEST(DragPoints, ResolutionFollowsTheProfileSpacing) {
  CURPROF = CurprofRecord{};
  CURPROF.NCURNTPF = 5;
  for (int j = 0; j < 5; ++j) CURPROF.DPTHIPF[j] = 20.0f * static_cast<float>(j + 1);
  EXPECT_EQ(lc::drag_points(100.0f), 51);
  CURPROF.NCURNTPF = 101;
  for (int j = 0; j < 101; ++j) CURPROF.DPTHIPF[j] = static_cast<float>(j + 1);
  EXPECT_EQ(lc::drag_points(100.0f), 201);
  CURPROF.DPTHIPF[0] = 0.0f;
  EXPECT_EQ(lc::drag_points(100.0f), 51);
  CURPROF.NCURNTPF = 0;
  EXPECT_EQ(lc::drag_points(100.0f), 51);
  CURPROF.NCURNTPF = 2;
  CURPROF.DPTHIPF[0] = 0.001f;
  CURPROF.DPTHIPF[1] = 100.0f;
  EXPECT_EQ(lc::drag_points(100.0f), 1001);
}

// A chain mooring solved by the statics stage, in a current across line 1.
class CatenaryDragTest : public st::StageTest {};

TEST_F(CatenaryDragTest, SuspendedChainTakesTheDragOfItsSuspendedLength) {
  TPCM& c = tpcm();
  c.SIMTYP = 12;
  c.DEPTH = 1000.0f;
  for (int t = 0; t < 2; ++t) {
    for (int e = 0; e < 2; ++e) c.COFDMT[t][e] = 1.2f;
  }
  ASSERT_EQ(run(), -1);
  uniform_profile(1000.0f, 1.5f, 90.0f);
  float ranc[150] = {}, zanc[150] = {}, ang[150] = {};
  float tot[150] = {}, par[150] = {}, prp[150] = {}, dz[150] = {}, dtz[150] = {};
  for (int l = 0; l < 3; ++l) ranc[l] = LINCOM.RANC[l];
  float total = 0, dir = 0, yaw = 0, mg = 0, mb = 0;
  bool spread = false;
  LINDRG(1, 1, ranc, zanc, ang, total, dir, yaw, mg, mb, tot, par, prp, true, dz, dtz, spread);
  const LincomRecord& L = LINCOM;
  // Suspended length of the chain from its top tangent (touchdown at 0).
  const double susp = L.HMEAN * L.TMPTAN[0] / 0.1;
  const double raw = 2.846 * 1.2 * (3.0 * 0.0833) * 2.25 * susp;
  const double F = 0.5 * 0.001 * 64.0 / 32.152 * raw;
  const float drag = 0.5f * 0.001f * 64.0f / 32.152f *
                     FXINTEG(0.0f, -40.0f, 1.0f, 1, lc::drag_points(1000.0f), false, 0.0f, 0.0833f, 2.846f);
  EXPECT_NEAR(drag, F, 3e-3 * F);
  // Across the line: all the fairlead share is across its plane, and it is a
  // part of the line's drag.
  EXPECT_NEAR(prp[0], tot[0], 1e-6);
  EXPECT_NEAR(par[0], 0.0f, 1e-3 * tot[0]);
  EXPECT_GT(tot[0], 0.0f);
  EXPECT_LT(tot[0], drag);
  EXPECT_EQ(total, tot[0]);
  EXPECT_TRUE(std::isfinite(dz[0]));
  EXPECT_TRUE(std::isfinite(dtz[0]));
  EXPECT_GT(L.BOTELM, 0);
}

}  // namespace
