// The six-degree-of-freedom equilibrium and its pull tests on a four-line
// spread of linear horizontal springs with hydrostatic restoring, against
// closed forms of the spread:
//   surge and sway stiffness 2k + 2 H0/s0, heave stiffness AWP DWATR / 1000,
//   roll (VKMT - VKG) DISPL + 2 a H0, pitch (VKML - VKG) DISPL + 2 a H0,
//   yaw 4 H0 a (a + s0) / s0 (first order; the tests solve the exact
//   moment of the spread where the rotation is large).
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <limits>
#include <string>

#include "analysis/six_dof.h"
#include "envloads/load_hooks.h"
#include "mooring_fixture.h"
#include "session/case_record.h"
#include "sysutl/units.h"
#include "vessel/motion_stats.h"

namespace {

class SixDofTest : public mt::MooringTest {
 protected:
  std::array<float, 6> xvec{};
  float pit = 0, rol = 0, yaw = 0;

  void SetUp() override {
    MooringTest::SetUp();
    reset_six_dof_state();
    reset_motion_stats();
    reset_local2();
    TPCM& t = tpcm();
    t.SIMTYP = 14;
    t.NUNTS = 1;       // metric: the search's steps, tolerances and pull loads as they are given
    t.AWP() = 100.0f;  // heave restoring 6.4 per unit
    t.DWATR = 64.0f;
    t.DISPL() = 1000.0f;
    t.VKMT() = 40.0f;  // roll restoring 10,000 per radian
    t.VKML() = 50.0f;  // pitch restoring 20,000 per radian
    spread();
    local2() = {1, 4};
  }
  void solve(bool initflag, std::array<float, 6> x0, std::array<float, 6> f0, bool springs) {
    EQFND3(false, x0, f0, initflag, xvec, pit, rol, yaw, springs, false);
  }
  double lateral() const { return 2 * k + 2 * H0 / s0; }
  // The platform headed psi (radians), the spread turned with it (the
  // departure angles are global).
  void head(double psi) {
    tpcm().VESAN0() = static_cast<float>(psi);
    equilb().VESANG = static_cast<float>(psi);
    for (int l = 1; l <= 4; ++l) {
      const double th = (l - 1) * 0.5 * mt::kPi;
      line(l, a * std::cos(th), a * std::sin(th), (th + psi) * 180.0 / mt::kPi, s0);
    }
  }
  // Yaw moment of the spread turned by th (exact for the linear springs).
  double yaw_moment(double th) const {
    const double dx = a + s0 - a * std::cos(th), dy = a * std::sin(th);
    const double s = std::sqrt(dx * dx + dy * dy);
    return 4 * H(s) / s * a * std::sin(th) * (a + s0);
  }
  // Nothing restores the vessel: no hydrostatics, its one line in range
  // excluded.
  void nothing_restores() {
    TPCM& t = tpcm();
    t.AWP() = 0.0f;
    t.DISPL() = 0.0f;
    local2().MAXLN = 1;
    t.ANGDEP[0] = 0.0f;
    LINCOM.LINEID[0] = 1025;  // excluded
  }
};

TEST_F(SixDofTest, StillWaterFromRestStaysAtRestAndStoresTheFinalBlock) {
  equilb().VESANG = 0.25f;
  solve(false, {}, {}, false);
  for (float v : xvec) EXPECT_NEAR(v, 0.0f, 1e-5f);
  const EquilbRecord& E = equilb();
  EXPECT_NEAR(E.FZMREQ, 0.0f, 1e-4f);  // horizontal lines: no vertical mooring force
  EXPECT_NEAR(E.VESANG, 0.0f, 1e-5f);  // VESAN0 + YAWOFF
  EXPECT_NEAR(E.GSTF66[0][0], -lateral(), 0.01 * lateral());
  EXPECT_NEAR(E.GSTF66[1][1], -lateral(), 0.01 * lateral());
  EXPECT_NEAR(E.GSTF66[2][2], 0.0f, 1e-3f);
  EXPECT_NEAR(E.GSTF66[5][5], -4 * H0 * a * (a + s0) / s0, 0.01 * 8640);
  EXPECT_FLOAT_EQ(pascom().DELTA_DRAFT, 0.0f);
}

TEST_F(SixDofTest, ImposedLoadFromAStartGivesTheClosedFormDisplacement) {
  // First a call that sets the reference mooring load, then the imposed one.
  solve(false, {}, {}, false);
  equilb().XVECTK[0] = 7.0f;
  equilb().VESANG = 0.5f;
  solve(true, {0.1f, 0, 0, 0, 0, 0}, {static_cast<float>(lateral()), 0, 64.0f, 0, 0, 0}, false);
  EXPECT_NEAR(xvec[0], 1.0f, 2e-3f);
  EXPECT_NEAR(xvec[1], 0.0f, 1e-4f);
  EXPECT_NEAR(xvec[2], 10.0f, 1e-3f);  // 64 / 6.4
  EXPECT_NEAR(xvec[5], 0.0f, 1e-5f);
  // An imposed-load call leaves the heading and the final block alone.
  EXPECT_FLOAT_EQ(equilb().VESANG, 0.5f);
  EXPECT_EQ(equilb().XVECTK[0], 7.0f);
}

TEST_F(SixDofTest, PullTestsMeasureTheSpreadsSpringsAndReturnTheMean) {
  // Line type 1 with one element: axial stiffness 1 / (100 x 1e-4) = 100.
  TPCM& t = tpcm();
  t.NELEM[0] = 1;
  t.SLEN[0][0] = 100.0f;
  t.ALPHA[0][0][0] = 1e-4f;
  solve(false, {}, {}, true);
  for (float v : xvec) EXPECT_NEAR(v, 0.0f, 1e-5f);
  const EquilbRecord& E = equilb();
  // The mean offset is round-off: the pull follows its direction.
  EXPECT_NEAR(E.GOFANG, std::atan2(E.XVECTK[1], E.XVECTK[0]), 1e-6f);
  EXPECT_NEAR(E.VOFANG, E.GOFANG, 1e-6f);
  const double c = std::cos(E.VOFANG), sn = std::sin(E.VOFANG);
  EXPECT_NEAR(E.GSPARSPRING[0], lateral(), 0.005 * lateral());
  EXPECT_NEAR(E.GSPARSPRING[1], lateral(), 0.005 * lateral());
  EXPECT_NEAR(E.GSPARSPRING[2], 6.4f, 0.01f);
  EXPECT_NEAR(E.GSPARSPRING[2], 6.4f - E.GSTF66[2][2], 0.01f);
  EXPECT_NEAR(E.GSPARSPRING[3], 10000 + 2 * a * H0, 0.01 * 14000);
  EXPECT_NEAR(E.GSPARSPRING[4], 20000 + 2 * a * H0, 0.01 * 24000);
  // Yaw: the pull of 1000 would turn the spread 0.11 rad, carrying its
  // fairleads 40 m off the centre 4.6 m across, past 1/250 of the water
  // depth: it is cut to the moment that turns them by that, 0.1 rad, and the
  // spring is that moment over the turn that the exact spread moment gives.
  const double P = six_dof_state().PULLS[5];
  EXPECT_LT(P, 1000.0);
  double lo = 0, hi = 1;
  for (int i = 0; i < 60; ++i) ((yaw_moment(0.5 * (lo + hi)) < P) ? lo : hi) = 0.5 * (lo + hi);
  EXPECT_NEAR(lo, 1000.0 / 250.0 / a, 0.05 * 1000.0 / 250.0 / a);
  EXPECT_NEAR(E.GSPARSPRING[5], P / lo, 0.01 * P / lo);
  EXPECT_NEAR(E.GSPARSPRING[5], 8640, 0.1 * 8640);
  // The vessel-axes springs of an isotropic spread equal the global ones.
  for (int i = 0; i < 6; ++i) EXPECT_NEAR(E.SPARSPRING[i], E.GSPARSPRING[i], 1e-4 * E.GSPARSPRING[i]);
  // Horizontal lines: no set-down; a mean offset below 5 % of the depth
  // leaves the quartic term 0.
  EXPECT_NEAR(E.DZDRPUL, 0.0f, 1e-4f);
  EXPECT_EQ(E.DZDRPUL4, 0.0f);
  EXPECT_TRUE(std::isfinite(E.DZDRPUL2));
  // Line 1 lies along x: its tension drops k cos per unit offset along the
  // pull, over the axial stiffness 100.
  EXPECT_NEAR(pascom().DSTRECH_DX, -k / 100.0 * c * c, 0.002);
  EXPECT_NEAR(pascom().DSTRECH_DY, -k / 100.0 * c * sn, 0.002);
  // The final block holds the mean, not the last pulled state.
  for (int i = 0; i < 6; ++i) {
    EXPECT_NEAR(E.XVECTK[i], 0.0f, 1e-5f);
    EXPECT_NEAR(E.FXVECTK[i], 0.0f, 1e-5f);
  }
}

// The pull tests of the platform headed 90 degrees: with no mean tilt the
// moments of 1000 act about the platform's own x and y axes (global y and
// -x), and the springs they measure, which the slow-drift analysis takes,
// are its own roll and pitch stiffnesses, Kr = 14,000 and Kp = 24,000, not
// the other way round.
TEST_F(SixDofTest, PullTestsAtAHeadingMeasureTheHullsOwnRollAndPitchSprings) {
  TPCM& t = tpcm();
  t.NELEM[0] = 1;
  t.SLEN[0][0] = 100.0f;
  t.ALPHA[0][0][0] = 1e-4f;
  head(0.5 * mt::kPi);
  solve(false, {}, {}, true);
  const EquilbRecord& E = equilb();
  const double Kr = (40.0 - vkg) * 1000.0 + 2 * a * H0, Kp = (50.0 - vkg) * 1000.0 + 2 * a * H0;
  EXPECT_NEAR(E.GSPARSPRING[3], Kr, 0.01 * Kr);
  EXPECT_NEAR(E.GSPARSPRING[4], Kp, 0.01 * Kp);
  EXPECT_NEAR(E.SPARSPRING[3], Kr, 0.01 * Kr);
  EXPECT_NEAR(E.SPARSPRING[4], Kp, 0.01 * Kp);
}

// Lines that also pull down: the vertical force at the fairlead is
// -(T0 + kv z) at a fairlead raised by z (a tendon's pretension and axial
// stiffness), on thin layers.
class SixDofTaut : public SixDofTest {
 protected:
  double T0 = 100, kv = 10;
  void SetUp() override {
    dlayer = 0.5f;
    SixDofTest::SetUp();
    table(
        20,
        [&](int i) {
          const double H = 10.0 * (i - 1);
          return mt::Row{H, s0 + (H - H0) / k, H, 0.0};
        },
        [&](int i, double z) {
          const double H = 10.0 * (i - 1);
          return H > 0 ? std::atan((T0 + kv * z) / H) : 0.0;
        });
  }
};

TEST_F(SixDofTaut, StillWaterKeepsTheOriginWithTheSummedDownPull) {
  solve(false, {}, {}, false);
  for (float v : xvec) EXPECT_NEAR(v, 0.0f, 1e-5f);
  EXPECT_NEAR(equilb().FZMREQ, -4 * T0, 1e-3 * 4 * T0);
  EXPECT_NEAR(six_dof_state().FMOR0[2], -4 * T0, 1e-3 * 4 * T0);
  // The heave stiffness of the lines: minus their summed axial stiffness.
  EXPECT_NEAR(equilb().GSTF66[2][2], -4 * kv, 0.02 * 4 * kv);
}

TEST_F(SixDofTaut, AnImposedLiftHeavesAgainstWaterPlaneAndLines) {
  solve(false, {}, {}, false);
  const double heave = 0.3, stiff = 6.4 + 4 * kv;
  solve(true, {}, {0, 0, static_cast<float>(stiff * heave), 0, 0, 0}, false);
  // The pull is the tension (a spline across the layers of a tension nearly
  // linear in the height) times the sine of the blended top angle: within
  // 0.5 %.  The tangent of the blended angle softened the lines by 1.4 %.
  EXPECT_NEAR(xvec[2], heave, 0.005 * heave);
  EXPECT_NEAR(xvec[0], 0.0f, 1e-4f);
  EXPECT_NEAR(xvec[1], 0.0f, 1e-4f);
}

// The same lines on tables 1 m either way (the pull tests' 1 degree tilts
// keep the fairleads 40 m out within them).
class SixDofTautWide : public SixDofTaut {
 protected:
  void SetUp() override {
    nlayer = 5;
    midlyr = 3;
    SixDofTaut::SetUp();
  }
};

// A mean held 0.2 m up by an imposed lift, 0.1 m off the centre: the
// pulled searches (the pulls alone, no lift) lie near the origin, inside the
// span of the line tables.  Their start must not try a heave beyond that
// span (a set-down curve through the mean alone gives some 4 m at the +P
// offset): no span warning, no question, and the mean found as before.
TEST_F(SixDofTautWide, PulledSearchesOfASpreadTryNoHeaveBeyondTheTables) {
  solve(false, {}, {}, false);
  const double stiff = 6.4 + 4 * kv, heave = 0.2, off = 0.1;
  int status = stop_status([&] {
    solve(true, {}, {static_cast<float>(lateral() * off), 0, static_cast<float>(stiff * heave), 0, 0, 0}, true);
  });
  EXPECT_EQ(status, -1);
  EXPECT_EQ(screen().find("interpolation span"), std::string::npos) << screen();
  EXPECT_NEAR(xvec[2], heave, 0.005 * heave);
  EXPECT_NEAR(xvec[0], off, 0.01 * off);
}

int g_refreshes = 0;
void count_refresh(float&, float, int, bool, bool) { ++g_refreshes; }

// A constant global load as the environment: auxiliary force 1 in global
// axes at the centre of gravity (no yaw or heeling moment).
class SixDofEnvironment : public SixDofTest {
 protected:
  envl::MotionRefresh old_refresh{};
  void SetUp() override {
    SixDofTest::SetUp();
    old_refresh = envl::bind_motion_refresh(&count_refresh);
    g_refreshes = 0;
  }
  void TearDown() override {
    envl::bind_motion_refresh(old_refresh);
    SixDofTest::TearDown();
  }
  void pull(float F, float dir) {
    TPCM& t = tpcm();
    t.AUXFRC() = 1;
    t.CRDSYS() = 0;
    t.XVFRC() = F * std::cos(dir);
    t.YVFRC() = F * std::sin(dir);
    t.ZVLOC() = vkg;
    equilb().FEXTRN = F;
    equilb().PHIFEX = dir;
  }
  void solve_env(bool springs) { EQFND3(true, {}, {}, false, xvec, pit, rol, yaw, springs, true); }
};

TEST_F(SixDofEnvironment, TheLoadIsRampedInThirdsAndTheLastStepStartsFromTheExtrapolation) {
  pull(20.0f, 0.0f);
  solve_env(false);
  EXPECT_NEAR(xvec[0], 20.0 / lateral(), 1e-3);
  for (int i = 1; i < 6; ++i) EXPECT_NEAR(xvec[i], 0.0f, 1e-5f);
  // Each Newton pass takes the environment once (force and yaw moment). The
  // nearly linear spread solves a step from a fresh start in two passes: the
  // thirds take two each, and the last, started from 2 x2 - x1 (which is
  // already its solution), one.  Full loads in every step would give 2+1+1,
  // no extrapolation 2+2+2.
  EXPECT_EQ(g_refreshes, 2 * (2 + 2 + 1));
  EXPECT_NEAR(equilb().FXVECTK[0], 20.0f, 1e-4f);  // the whole load at the end
  EXPECT_NEAR(pascom().DELTA_DRAFT, 0.0f, 1e-6f);
}

TEST_F(SixDofEnvironment, PullTestsUnderAConstantEnvironmentFollowTheMeanOffset) {
  TPCM& t = tpcm();
  t.NELEM[0] = 1;
  t.SLEN[0][0] = 100.0f;
  t.ALPHA[0][0][0] = 1e-4f;
  const float dir = 0.5235988f;  // 30 degrees
  pull(20.0f, dir);
  solve_env(true);
  const double r = 20.0 / lateral();
  EXPECT_NEAR(xvec[0], r * std::cos(dir), 2e-3);
  EXPECT_NEAR(xvec[1], r * std::sin(dir), 2e-3);
  const EquilbRecord& E = equilb();
  EXPECT_NEAR(E.GOFANG, dir, 1e-3f);
  EXPECT_NEAR(E.VOFANG, dir, 1e-3f);
  EXPECT_NEAR(E.GSPARSPRING[0], lateral(), 0.005 * lateral());
  EXPECT_NEAR(E.GSPARSPRING[1], lateral(), 0.005 * lateral());
  EXPECT_NEAR(E.GSPARSPRING[2], 6.4f, 0.01f);
  EXPECT_NEAR(E.GSPARSPRING[5], 8640, 0.1 * 8640);
  EXPECT_NEAR(E.SPARSPRING[0], lateral(), 0.005 * lateral());
  EXPECT_EQ(E.DZDRPUL4, 0.0f);  // offset below 5 % of the depth
  // The search hands back the mean, with the environment of the mean.
  for (int i = 0; i < 6; ++i) EXPECT_NEAR(E.XVECTK[i], xvec[i], 1e-6f);
  EXPECT_NEAR(E.FXVECTK[0], 20.0f * std::cos(dir), 1e-3f);
  EXPECT_NEAR(E.FXVECTK[1], 20.0f * std::sin(dir), 1e-3f);
}

// A horizontal force h = 10 above the centre of gravity, on a platform
// headed psi = 30 degrees, given once in global axes (direction 60 degrees)
// and once in vessel axes (direction 30 degrees): the same force.  In vessel
// axes it points at alpha = 30 degrees and heels the platform by the moment
// of F (cos alpha, sin alpha, 0) at (0, 0, h):
//   Mx = -h F sin alpha,  My = h F cos alpha.
// The spread's lines, horizontal at the centre of gravity's height, add
// 2 a H0 to the hydrostatic restoring of roll and pitch and carry the force
// itself; the platform resists the heel about its own x axis and the trim
// about its own y axis, so the heel and trim are
//   roll = Mx / Kr,  Kr = (KMT - VKG) DISPL + 2 a H0,
//   pitch = My / Kp,  Kp = (KML - VKG) DISPL + 2 a H0,
// once with KML = KMT (as stiff in roll as in pitch) and once with KML
// above KMT, and the offset is F / (2k + 2 H0 / s0) along the force.
TEST_F(SixDofEnvironment, AForceAboveTheCentreOfGravityHeelsAndTrimsInTheAxesItIsGivenIn) {
  const double deg = 0.017453292519943295, psi = 30 * deg, h = 10.0, F = 20.0, alpha = 30 * deg;
  const struct {
    int crdsys;
    double dir;  // the force's direction in its own axes
    float kml;
  } cases[] = {{0, 60 * deg, 40.0f}, {1, 30 * deg, 40.0f}, {0, 60 * deg, 50.0f}, {1, 30 * deg, 50.0f}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.crdsys);
    SCOPED_TRACE(c.kml);
    reset_six_dof_state();
    reset_equilibrium();
    TPCM& t = tpcm();
    t.VKML() = c.kml;
    t.VESAN0() = static_cast<float>(psi);
    equilb().VESANG = static_cast<float>(psi);
    // The spread turned with the platform (departure angles are global).
    for (int l = 1; l <= 4; ++l) {
      const double th = (l - 1) * 90.0;
      line(l, a * std::cos(th * deg), a * std::sin(th * deg), th + psi / deg, s0);
    }
    pull(static_cast<float>(F), static_cast<float>(c.dir));
    t.CRDSYS() = c.crdsys;
    t.ZVLOC() = vkg + static_cast<float>(h);
    ASSERT_EQ(stop_status([&] { solve_env(false); }), -1) << screen();
    const double mx = -h * F * std::sin(alpha), my = h * F * std::cos(alpha);
    const double Kr = (40.0 - vkg) * 1000.0 + 2 * a * H0, Kp = (c.kml - vkg) * 1000.0 + 2 * a * H0;
    // The applied heeling moments, vessel axes.
    const EquilbRecord& E = equilb();
    EXPECT_NEAR(E.FXVECTK[3], mx, 1e-3 * h * F);
    EXPECT_NEAR(E.FXVECTK[4], my, 1e-3 * h * F);
    // Heel and trim: the vessel's roll and pitch, and the rotation vector
    // (global axes) they make at the heading.
    const double roll = mx / Kr, pitch = my / Kp;
    EXPECT_NEAR(rol, roll, 0.01 * std::fabs(roll));
    EXPECT_NEAR(pit, pitch, 0.01 * std::fabs(pitch));
    EXPECT_NEAR(xvec[3], roll * std::cos(psi) - pitch * std::sin(psi), 0.01 * std::fabs(pitch));
    EXPECT_NEAR(xvec[4], roll * std::sin(psi) + pitch * std::cos(psi), 0.01 * std::fabs(pitch));
    // The offset along the force, 60 degrees in global axes.
    const double r = F / lateral();
    EXPECT_NEAR(xvec[0], r * std::cos(psi + alpha), 2e-3);
    EXPECT_NEAR(xvec[1], r * std::sin(psi + alpha), 2e-3);
    EXPECT_NEAR(xvec[5], 0.0f, 1e-4f);
  }
}

// The platform of the fixture is longer than it is wide: its waterplane and
// lines resist a heel about its own x axis with
//   Kr = (KMT - VKG) DISPL + 2 a H0 = 10,000 + 4,000
// and a trim about its own y axis with
//   Kp = (KML - VKG) DISPL + 2 a H0 = 20,000 + 4,000,
// whichever way it points.  A heeling moment fixed to the platform, Mb =
// (-100, 173.2) in its own axes (a force of 20 at 30 degrees off the bow, 10
// above the centre of gravity), given to the search in global axes as
// Mg = R(psi) Mb, heels and trims it by
//   roll = Mb,x / Kr,  pitch = Mb,y / Kp
// at every heading psi, and the rotation vector (global axes) is
// R(psi) (roll, pitch).  A restoring taken about the global axes would give
// at 90 and 270 degrees roll = Mb,x / Kp and pitch = Mb,y / Kr, and at
// 30 degrees a heel 21 % and a trim 36 % too large.
TEST_F(SixDofTest, AHeelingMomentMeetsTheHullsOwnRollAndPitchStiffnessAtEveryHeading) {
  const double Kr = (40.0 - vkg) * 1000.0 + 2 * a * H0, Kp = (50.0 - vkg) * 1000.0 + 2 * a * H0;
  const double mbx = -100.0, mby = 200.0 * std::cos(mt::kPi / 6);
  const double roll = mbx / Kr, pitch = mby / Kp;
  for (double deg : {0.0, 30.0, 90.0, 270.0}) {
    SCOPED_TRACE(deg);
    reset_six_dof_state();
    reset_equilibrium();
    const double psi = deg * mt::kPi / 180.0, c = std::cos(psi), s = std::sin(psi);
    head(psi);
    solve(false, {}, {}, false);
    const auto mgx = static_cast<float>(mbx * c - mby * s), mgy = static_cast<float>(mbx * s + mby * c);
    ASSERT_EQ(stop_status([&] { solve(true, {}, {0, 0, 0, mgx, mgy, 0}, false); }), -1) << screen();
    EXPECT_NEAR(rol, roll, 0.001 * std::fabs(roll));
    EXPECT_NEAR(pit, pitch, 0.001 * std::fabs(pitch));
    EXPECT_NEAR(xvec[3], roll * c - pitch * s, 0.001 * std::fabs(roll));
    EXPECT_NEAR(xvec[4], roll * s + pitch * c, 0.001 * std::fabs(roll));
    for (int i : {0, 1, 2}) EXPECT_NEAR(xvec[i], 0.0f, 1e-4f) << i;
    EXPECT_NEAR(xvec[5], 0.0f, 1e-5f);
  }
}

// The platform of the fixture (KML above KMT) headed 30 degrees under a
// force of 20 in global axes at 60 degrees, 10 above the centre of gravity,
// and the same platform and force both turned by 90 degrees: the platform
// sees the same force in its own axes, so its heel and trim are the same,
// and its offset and rotation vector turn by 90 degrees with it.
TEST_F(SixDofEnvironment, APlatformAndItsLoadTurnedTogetherHeelAndTrimAlike) {
  const double deg = mt::kPi / 180.0;
  struct Pose {
    std::array<float, 6> x;
    float rol, pit;
  };
  Pose p[2]{};
  for (int turn = 0; turn < 2; ++turn) {
    SCOPED_TRACE(turn);
    reset_six_dof_state();
    reset_equilibrium();
    head((30.0 + 90.0 * turn) * deg);
    pull(20.0f, static_cast<float>((60.0 + 90.0 * turn) * deg));
    tpcm().ZVLOC() = vkg + 10.0f;
    ASSERT_EQ(stop_status([&] { solve_env(false); }), -1) << screen();
    p[turn] = {xvec, rol, pit};
  }
  // About 7e-3 rad each.
  EXPECT_NEAR(p[1].rol, p[0].rol, 1e-4 * std::fabs(p[0].rol));
  EXPECT_NEAR(p[1].pit, p[0].pit, 1e-4 * std::fabs(p[0].pit));
  // (x, y) turned by 90 degrees is (-y, x).
  EXPECT_NEAR(p[1].x[0], -p[0].x[1], 1e-4 * std::fabs(p[0].x[1]));
  EXPECT_NEAR(p[1].x[1], p[0].x[0], 1e-4 * std::fabs(p[0].x[1]));
  EXPECT_NEAR(p[1].x[3], -p[0].x[4], 1e-4 * std::fabs(p[0].rol));
  EXPECT_NEAR(p[1].x[4], p[0].x[3], 1e-4 * std::fabs(p[0].rol));
  EXPECT_NEAR(p[1].x[2], p[0].x[2], 1e-5f);
  EXPECT_NEAR(p[1].x[5], p[0].x[5], 1e-5f);
}

// A spread that stiffens with the offset, held far off by the environment.
// The in-line lines pull H0 -+ k x, the cross lines H(s) along their
// stretched separation s = sqrt(s0^2 + x^2), so the restoring force along x
// is F(x) = 4 k x - 2 (k s0 - H0) x / s: with k s0 > H0 it stiffens, and at
// a mean beyond 5 % of the depth the pulled searches of the rates per offset
// start on the cubic fitted to the mean's load and spring.  Their states are
// the spread's: line 1's tension H0 - k x is linear in the offset, so the
// first line's stretch per offset is -k over its axial stiffness; the lines
// act at the centre of gravity's height, so nothing tilts or turns.
class SixDofStiffening : public SixDofEnvironment {
 protected:
  void SetUp() override {
    H0 = 2000;  // k s0 = 5000: the spread stiffens
    SixDofEnvironment::SetUp();
    table(81, [&](int i) {
      const double H = 50.0 * (i - 1);
      return mt::Row{H, s0 + (H - H0) / k, H, 0.0};
    });
    TPCM& t = tpcm();
    t.NELEM[0] = 1;  // axial stiffness 1 / (100 x 1e-4) = 100
    t.SLEN[0][0] = 100.0f;
    t.ALPHA[0][0][0] = 1e-4f;
  }
  double restoring(double x) const { return 4 * k * x - 2 * (k * s0 - H0) * x / std::sqrt(s0 * s0 + x * x); }
  // The offset at which the spread carries the load f (restoring rises with x).
  double offset(double f) const {
    double lo = 0, hi = s0;
    for (int i = 0; i < 80; ++i) ((restoring(0.5 * (lo + hi)) < f) ? lo : hi) = 0.5 * (lo + hi);
    return 0.5 * (lo + hi);
  }
};

TEST_F(SixDofStiffening, PulledSearchesFromAFarMeanStartOnTheCubicAndFindTheSpreadsRates) {
  const double x0 = 100.0, f = restoring(x0);  // 5 % of the depth is 50
  pull(static_cast<float>(f), 0.0f);
  solve_env(true);
  EXPECT_NEAR(xvec[0], x0, 0.01);
  // The 10 t pull's spring: 10 over the travel it gives.
  const double k10 = 10.0 / (offset(f + 10.0) - x0);
  const EquilbRecord& E = equilb();
  EXPECT_NEAR(E.GSPARSPRING[0], k10, 0.005 * k10);
  EXPECT_GT(k10, f / x0);  // stiffer than the secant
  // Both pulled searches started on the cubic and found their states.
  EXPECT_EQ(six_dof_state().PULL_CUBIC, 2);
  EXPECT_LE(six_dof_state().PULL_PASSES, 6);
  EXPECT_NEAR(pascom().DSTRECH_DX, -k / 100.0, 1e-4 * k / 100.0);
  EXPECT_NEAR(pascom().DSTRECH_DY, 0.0f, 1e-6f);
  EXPECT_NEAR(E.DX4DXPUL, 0.0f, 1e-7f);
  EXPECT_NEAR(E.DX5DXPUL, 0.0f, 1e-7f);
  EXPECT_NEAR(E.DX6DXPUL, 0.0f, 1e-7f);
  // Horizontal lines: a flat set-down curve, here with its quartic term.
  EXPECT_NEAR(E.DZDRPUL, 0.0f, 1e-5f);
  EXPECT_NEAR(E.DZDRPUL2, 0.0f, 1e-8f);
  EXPECT_NEAR(E.DZDRPUL4, 0.0f, 1e-12f);
  // The search hands back the mean.
  EXPECT_NEAR(E.XVECTK[0], xvec[0], 1e-6f);
}

// The start radius of a pulled search against the cubic it is fitted to: a
// restoring force F(s) = a s + b s^3 gives at the mean radius R0 the load
// H0 = F(R0) and the spring K0 = F'(R0), and the start must be the root of
// F(s) = H0 +- P (found here by bisection), with the slope F'(s) there.
// Outside the cubic's conditions the start is the spring's: R0 +- P / K0.
TEST(PulledRadius, TheRootOfTheFittedCubicOrTheSpringsStep) {
  const float depth = 1000.0f;
  const struct {
    double a, b, R0;
    float P;
  } cubics[] = {{28.0, 2.26e-5, 100.0, 164.0f}, {10.0, 1e-3, 60.0, 500.0f}, {1.0, 1e-6, 51.0, 20.0f}};
  for (const auto& c : cubics) {
    auto F = [&](double s) { return c.a * s + c.b * s * s * s; };
    const double H0 = F(c.R0), K0 = c.a + 3 * c.b * c.R0 * c.R0;
    for (float sign : {1.0f, -1.0f}) {
      SCOPED_TRACE(c.a);
      SCOPED_TRACE(sign);
      const double target = H0 + sign * c.P;
      double lo = 0, hi = 10 * c.R0;
      for (int i = 0; i < 200; ++i) ((F(0.5 * (lo + hi)) < target) ? lo : hi) = 0.5 * (lo + hi);
      const double root = 0.5 * (lo + hi);
      const PulledRadius p = pulled_radius(c.R0, H0, K0, sign, c.P, depth);
      EXPECT_TRUE(p.cubic);
      EXPECT_NEAR(p.s, root, 1e-8 * root);
      EXPECT_NEAR(p.slope, c.a + 3 * c.b * root * root, 1e-8 * p.slope);
    }
  }
  // The spring alone: a mean within 5 % of the depth, a softening spring, a
  // spring so stiff that the fit's a is not positive, no load to hold.
  const struct {
    double R0, H0, K0;
  } springs[] = {{50.0, 3000.0, 70.0}, {100.0, 3000.0, 29.0}, {100.0, 3000.0, 90.0}, {100.0, 0.0, 30.0}};
  for (const auto& c : springs) {
    SCOPED_TRACE(c.R0);
    SCOPED_TRACE(c.K0);
    const PulledRadius p = pulled_radius(c.R0, c.H0, c.K0, -1.0f, 100.0f, depth);
    EXPECT_FALSE(p.cubic);
    EXPECT_DOUBLE_EQ(p.s, c.R0 - 100.0 / c.K0);
    EXPECT_DOUBLE_EQ(p.slope, c.K0);
  }
}

TEST(PullAxes, OffsetDirectionAndTheVesselXAxisForNoOffset) {
  const PullAxes p = pull_axes(3.0f, 4.0f, 0.1f);
  EXPECT_FLOAT_EQ(p.R, 5.0f);
  EXPECT_FLOAT_EQ(p.COSGLB, 0.6f);
  EXPECT_FLOAT_EQ(p.SINGLB, 0.8f);
  EXPECT_NEAR(p.GOFANG, std::atan2(4.0, 3.0), 1e-6);
  EXPECT_NEAR(p.VOFANG, std::atan2(4.0, 3.0) - 0.1, 1e-6);
  EXPECT_NEAR(p.COSVOF, std::cos(std::atan2(4.0, 3.0) - 0.1), 1e-6);
  // Behind the vessel: the relative direction stays within (-pi, pi].
  const PullAxes b = pull_axes(-1.0f, -0.001f, 3.0f);
  EXPECT_GT(b.VOFANG, -3.1416f);
  EXPECT_LE(b.VOFANG, 3.1416f);
  EXPECT_NEAR(b.VOFANG, std::atan2(-0.001, -1.0) - 3.0 + 2 * mt::kPi, 1e-5);
  // No offset: along the vessel x axis, every quotient finite.
  const PullAxes z = pull_axes(0.0f, 0.0f, 0.3f);
  EXPECT_EQ(z.R, 0.0f);
  EXPECT_FLOAT_EQ(z.GOFANG, 0.3f);
  EXPECT_FLOAT_EQ(z.VOFANG, 0.0f);
  EXPECT_FLOAT_EQ(z.COSGLB, std::cos(0.3f));
  EXPECT_FLOAT_EQ(z.SINGLB, std::sin(0.3f));
  EXPECT_FLOAT_EQ(z.COSVOF, 1.0f);
  EXPECT_FLOAT_EQ(z.SINVOF, 0.0f);
}

TEST_F(SixDofTest, DepthNotBeyondTheDraftIsRefused) {
  tpcm().DEPTH = 20.0f;
  answers("\n");
  EXPECT_EQ(stop_status([&] { solve(false, {}, {}, false); }), qio::kExitError);
  // The stop in lines of 80 columns.
  EXPECT_NE(screen().find("\n ++> Water depth does not exceed the draft: no equilibrium position search\n"
                          "     possible\n"),
            std::string::npos);
}

TEST_F(SixDofTest, NonFiniteEstimateIsAConvergenceFailureNotASolution) {
  // A finite Jacobian and a residual that is not a number.
  six_dof_state().FMOR0[2] = std::numeric_limits<float>::quiet_NaN();
  ASSERT_EQ(qio::open_unit(41, qio::kDiagnosticsFile, qio::Form::Text, qio::Mode::Write), 0);
  tpcm().EDUNIT = 41;
  EXPECT_EQ(stop_status([&] { solve(true, {}, {}, false); }), qio::kExitError);
  EXPECT_EQ(qtest::slurp(qio::kDiagnosticsFile).substr(0, 80),
            "\r\n ++> FATAL error: The equilibrium position search failed (Convergence failure)");
}

// A search that fails in an unattended run (the screen is the diagnostics
// file) puts no question: the finding names the lines slack at its last
// estimate, or says that no cause is identified, and the run stops.
TEST_F(SixDofTest, AFailedSearchOfAnUnattendedRunStopsOnAFindingWithNoQuestion) {
  struct Case {
    const char* why;
    double T;    // line 1's fairlead tension in every row of its tables
    int lineid;  // 1025: line 1 excluded
    const char* finding;
  };
  // Nothing restores the vessel in heave, roll and pitch (no hydrostatics,
  // only the horizontal line 1 in range); line 1's tables give it a fairlead
  // tension of 0 (slack) or the spring's H.
  const Case cases[] = {
      {"line 1 slack", 0.0, 1,
       "\r\n ++> FATAL error: The equilibrium position search failed (Null Determinant): at\r\n"
       "     its last estimate line 1 is slack (tension at or below zero at the\r\n"
       "     fairlead) and holds the platform no more. The loads must be less, or the\r\n"
       "     pretension greater. No one can answer in an unattended run; the run stops.\r\n\r\n"},
      {"line 1 excluded", -1.0, 1025,
       "\r\n ++> FATAL error: The equilibrium position search failed (Null Determinant) and\r\n"
       "     no cause is identified: no line is slack at its last estimate. No one can\r\n"
       "     answer in an unattended run; the run stops.\r\n\r\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.why);
    reset_six_dof_state();
    TPCM& t = tpcm();
    t.AWP() = 0.0f;
    t.DISPL() = 0.0f;
    local2().MAXLN = 1;
    table(20, [&](int i) {
      const double H = 10.0 * (i - 1);
      return mt::Row{H, s0 + (H - H0) / k, c.T < 0.0 ? H : c.T, 0.0};
    });
    LINCOM.LINEID[0] = c.lineid;
    ASSERT_EQ(qio::open_unit(41, qio::kDiagnosticsFile, qio::Form::Text, qio::Mode::Write), 0);
    t.EDUNIT = 41;
    EXPECT_EQ(stop_status([&] { solve(false, {}, {}, false); }), qio::kExitError);
    qio::close_unit(41);
    const std::string said = qtest::slurp(qio::kDiagnosticsFile);
    EXPECT_EQ(said, c.finding);
    EXPECT_EQ(said.find("enter"), std::string::npos);
  }
}

TEST_F(SixDofTest, SingularPlatformRestartsThenShowsTheMenuAndEditsTheSteps) {
  nothing_restores();
  answers("x\nI\n0.5\n\n\n\n\n2e-3\nA\n");
  EXPECT_EQ(stop_status([&] { solve(false, {}, {}, false); }), qio::kExitAbort);
  const std::string menu =
      "\n ++> Null Determinant in equilibrium position search at offset number   1;\n\n"
      " EPSLN(I):   1.000E-01  1.000E-01  1.000E-01  1.000E-03  1.000E-03  1.000E-03\n\n"
      "     enter \"C\" to Continue with current estimate\n"
      "     enter \"R\" to Resume search from current estimate\n"
      "     enter \"I\" to Intercept & modify EPSLN on the fly\n"
      "     enter \"Z\" to Zero out estimate & retry from scratch, or\n"
      "     enter \"A\" to Abort the simulation: ";
  std::string edit = "\n";
  for (int i = 1; i <= 6; ++i) edit += " New EPSLN(" + std::to_string(i) + ") (c/r for no change):";
  const std::string menu2 =
      "\n ++> Null Determinant in equilibrium position search at offset number   1;\n\n"
      " EPSLN(I):   5.000E-01  1.000E-01  1.000E-01  1.000E-03  1.000E-03  2.000E-03\n\n"
      "     enter \"C\" to Continue with current estimate\n"
      "     enter \"R\" to Resume search from current estimate\n"
      "     enter \"I\" to Intercept & modify EPSLN on the fly\n"
      "     enter \"Z\" to Zero out estimate & retry from scratch, or\n"
      "     enter \"A\" to Abort the simulation: ";
  EXPECT_EQ(screen(), menu + menu + edit + menu2);
  // The edited steps hold for the rest of the run.
  EXPECT_EQ(six_dof_state().EPS[0], 0.5f);
  EXPECT_EQ(six_dof_state().EPS[5], 2e-3f);
  reset_six_dof_state();
  EXPECT_EQ(six_dof_state().EPS[0], 0.1f);
}

// In feet and kips the menu shows the steps of a search in feet: 0.1 m
// each.
TEST_F(SixDofTest, InFeetTheMenuShowsTheStepsInFeet) {
  tpcm().NUNTS = 0;
  nothing_restores();
  answers("A\n");
  EXPECT_EQ(stop_status([&] { solve(false, {}, {}, false); }), qio::kExitAbort);
  EXPECT_NE(screen().find(" EPSLN(I):   3.281E-01  3.281E-01  3.281E-01  1.000E-03  1.000E-03  1.000E-03\n"),
            std::string::npos)
      << screen();
  EXPECT_FLOAT_EQ(six_dof_state().EPS[0], static_cast<float>(0.1 / 0.3048));
}

// A search continued at the recovery menu from a singular Jacobian, whose
// inversion stopped part-way (here after the heave column, the water plane
// the only restoring, its 1 / 6.4 left where the surge term of an inverse
// would stand, which would read the 10 t surge pull as 1.6 m, past 1/600 of
// the 300 m depth): the pull tests have no Jacobian to cut their loads by
// and keep their loads of 10 t and 1,000 t m, in feet and kips 22.05 kips
// and 7,233 kip ft.
TEST_F(SixDofTest, PullsAfterASingularJacobianKeepTheirLoads) {
  const struct {
    const char* units;
    int nunts;
    double force, moment;
  } cases[] = {{"metric", 1, 10.0, 1000.0}, {"feet", 0, 22.046226, 7233.0139}};
  for (const auto& c : cases) {
    reset_six_dof_state();
    reset_equilibrium();
    TPCM& t = tpcm();
    t.NUNTS = c.nunts;
    t.DISPL() = 0.0f;
    t.DEPTH = 300.0f;
    local2() = {1, 1};
    t.ANGDEP[0] = 0.0f;
    LINCOM.LINEID[0] = 1025;  // excluded
    std::string go;
    for (int i = 0; i < 60; ++i) go += "C\n";
    answers(go);
    solve(false, {}, {}, true);
    EXPECT_NE(screen().find("Null Determinant"), std::string::npos);
    const SixDofState& S = six_dof_state();
    for (int k = 0; k < 6; ++k) EXPECT_NEAR(S.PULLS[k], k < 3 ? c.force : c.moment, 1e-6 * c.moment) << c.units << k;
  }
}

}  // namespace
