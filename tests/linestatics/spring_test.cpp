// The finite-difference mooring stiffness on four linear-spring lines
// (H = H0 + k (s - s0)) at right angles: closed-form surge and yaw
// stiffnesses, restored position, turret and environment terms.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>

#include "analysis/equilibrium.h"
#include "line_fixture.h"
#include "linestatics/spring.h"
#include "table_builder.h"

namespace {

int g_calls = 0;
float linear_moment(float psi) {
  ++g_calls;
  return 1000.0f * psi;
}

// The position the record holds at each call of the environmental moment.
float g_seen[2][4];
float recording_moment(float psi) {
  const EquilbRecord& e = equilb();
  float* r = g_seen[g_calls++ % 2];
  r[0] = e.XCGVAR;
  r[1] = e.YCGVAR;
  r[2] = e.VESANG;
  r[3] = psi;
  return 0.0f;
}

class SpringTest : public lt::LineTest {
 protected:
  static constexpr float kH0 = 50.0f, kK = 10.0f, kS0 = 400.0f, kA = 40.0f;
  linestatics::YawMoment old = nullptr;

  void SetUp() override {
    lt::LineTest::SetUp();
    reset_equilibrium();
    old = linestatics::bind_yaw_moment(nullptr);
    g_calls = 0;
    tt::Spring s;
    s.K = kK;
    s.X0 = kS0 - kH0 / kK;  // load H0 at the separation s0
    s.c = 0.0f;
    s.ntab = 20;
    tt::fill(1, s);
    TPCM& t = tpcm();
    t.NUMTAB() = s.ntab;
    t.VESAN0() = 0.0f;
    t.XSALM() = 0.0f;
    const float x[4] = {kA, 0, -kA, 0}, y[4] = {0, kA, 0, -kA};
    for (int l = 0; l < 4; ++l) {
      t.RFLD[l][0] = x[l];
      t.RFLD[l][1] = y[l];
      t.RFLD[l][2] = 0.0f;
      t.ANGDEP[l] = 90.0f * static_cast<float>(l);
      LINCOM.RANC[l] = kS0;
      LINCOM.LINEID[l] = 1;
    }
  }
  void TearDown() override {
    linestatics::bind_yaw_moment(old);
    lt::LineTest::TearDown();
  }
  struct Drop {
    float fx, fy, tz;
  };
  static Drop spring(float dx, float dy, float dang, bool env = false, bool spm = false, int minln = 1,
                     int maxln = 4) {
    Drop d{};
    SPRING(dx, dy, dang, d.fx, d.fy, d.tz, minln, maxln, env, spm);
    return d;
  }
};

TEST_F(SpringTest, SurgeAndSwayStiffnessOfFourLinesAtRightAngles) {
  // 2k from the lines along the step, 2 H0 / s0 from the two turning across.
  const double k = 2 * kK + 2 * kH0 / kS0;
  const Drop d = spring(0.1f, 0.0f, 0.0f);
  EXPECT_NEAR(d.fx / 0.1, k, 1e-4 * k);
  EXPECT_NEAR(d.fy, 0.0f, 1e-4f);
  // The same mooring laid out for a heading of 90 degrees: a sway step
  // moves the vessel along global -x and the drop comes back in vessel axes.
  equilb().VESANG = 1.5707964f;
  tpcm().VESAN0() = 1.5707964f;
  for (int l = 0; l < 4; ++l) tpcm().ANGDEP[l] += 90.0f;
  const Drop s = spring(0.0f, 0.1f, 0.0f);
  EXPECT_NEAR(s.fy / 0.1, k, 1e-4 * k);
  EXPECT_NEAR(s.fx, 0.0f, 1e-4f);
}

TEST_F(SpringTest, YawStiffnessOfTheFairleadCircle) {
  // Sum over the lines of H a (1 + a / s): 4 x 50 x 40 x 1.1 per radian.
  const Drop d = spring(0.0f, 0.0f, 0.01f);
  EXPECT_NEAR(d.tz / 0.01, 8800.0, 8.8);
  EXPECT_NEAR(d.fx, 0.0f, 1e-3f);
}

TEST_F(SpringTest, NoStepNoDropAndThePositionComesBackBitForBit) {
  EquilbRecord& e = equilb();
  e.XCGVAR = 1.2345f;
  e.YCGVAR = -0.7f;
  e.VESANG = 0.3f;
  const EquilbRecord before = e;
  const Drop z = spring(0.0f, 0.0f, 0.0f);
  EXPECT_EQ(z.fx, 0.0f);
  EXPECT_EQ(z.fy, 0.0f);
  EXPECT_EQ(z.tz, 0.0f);
  spring(0.3f, -0.2f, 0.05f);
  EXPECT_EQ(std::memcmp(&before, &e, sizeof(EquilbRecord)), 0);
  const Drop none = spring(0.3f, 0.2f, 0.05f, false, false, 3, 2);
  EXPECT_EQ(none.fx, 0.0f);
  EXPECT_EQ(none.tz, 0.0f);
}

TEST_F(SpringTest, TurretAndEnvironmentalMoment) {
  // On a turret a pure yaw step moves no fairlead: only the environment.
  Drop d = spring(0.0f, 0.0f, 0.02f, false, true);
  EXPECT_EQ(d.fx, 0.0f);
  EXPECT_EQ(d.fy, 0.0f);
  EXPECT_EQ(d.tz, 0.0f);
  linestatics::bind_yaw_moment(&linear_moment);
  d = spring(0.0f, 0.0f, 0.02f, true, true);
  EXPECT_NEAR(d.tz, -20.0f, 1e-4f);
  EXPECT_EQ(g_calls, 2);
  spring(0.1f, 0.0f, 0.0f, false);
  EXPECT_EQ(g_calls, 2);  // left out entirely without ENVRON
}

TEST_F(SpringTest, TheStepIsTakenAlongTheVesselAxesAtThePresentHeading) {
  // Heading 120 degrees: surge 0.3 along (cos, sin) 120, sway 0.2 along
  // (cos, sin) 210 in global axes; the moment is asked at both headings.
  EquilbRecord& e = equilb();
  const double psi = 120.0 / 57.29577951308232;
  e.XCGVAR = 3.0f;
  e.YCGVAR = -2.0f;
  e.VESANG = static_cast<float>(psi);
  linestatics::bind_yaw_moment(&recording_moment);
  spring(0.3f, 0.2f, 0.05f, true);
  ASSERT_EQ(g_calls, 2);
  EXPECT_EQ(g_seen[0][0], 3.0f);
  EXPECT_EQ(g_seen[0][1], -2.0f);
  EXPECT_EQ(g_seen[0][3], static_cast<float>(psi));
  const double c = std::cos(psi), s = std::sin(psi), c2 = std::cos(psi + 1.5707963267948966),
               s2 = std::sin(psi + 1.5707963267948966);
  EXPECT_NEAR(g_seen[1][0], 3.0 + 0.3 * c + 0.2 * c2, 1e-6);
  EXPECT_NEAR(g_seen[1][1], -2.0 + 0.3 * s + 0.2 * s2, 1e-6);
  EXPECT_NEAR(g_seen[1][2], psi + 0.05, 1e-6);
  EXPECT_NEAR(g_seen[1][3], psi + 0.05, 1e-6);
}

TEST_F(SpringTest, EnvironmentWithoutABoundMomentIsAnInternalError) {
  EXPECT_EQ(stop_status([] { spring(0.1f, 0.0f, 0.0f, true); }), 1);
}

}  // namespace
