// The wave-drift damping of one wave system against the direction of the
// frame it is resolved in: a frame axis across the mean drift force, to
// within the resolution of the mean offset's direction, gets no damping
// whichever side of the force the offset falls.
#include <gtest/gtest.h>

#include <cmath>

#include "../../envloads/drift_fixture.h"
#include "hulls/semi/simcom.h"
#include "lowfreq/damping/wave_damping.h"
#include "session/case_record.h"
#include "vessel/wave_grid.h"

namespace wave_drift_damping_test {

// The four-column platform of the drift cases in deep water (1000 m) under
// a sea of one line at T = 10 s coming 150 degrees off the bow: the x and
// the y drift force peak at that one frequency, so both group speeds are
// the deep-water cg = g / (2 w), and the drift velocity runs along the
// drift force.
class WaveDriftDamping : public drifttest::DriftCase {
 protected:
  float psd[100] = {};
  static constexpr int kLine = 24;  // T = 4 + 0.25 * 24 = 10 s
  void SetUp() override {
    DriftCase::SetUp();
    four_column_hull();
    psd[kLine] = 1.0f;
  }
  void TearDown() override {
    reset_semi_members();
    DriftCase::TearDown();
  }
  double cg() const { return 9.8 / (2.0 * wavcom().W[kLine]); }
  struct Coefficients {
    float CX, CY, CZ;
  };
  // The coefficients of the mean drift force (sx, sy) (vessel axes), in the
  // frame of an offset at angle a to the heading (turned) or in vessel axes.
  Coefficients damping(bool turned, float sx, float sy, float a) {
    float cm = 0, sm = 0, CR = 0, CP = 0, CH = 0, F1 = 0, F2 = 0;
    Coefficients c{};
    WV_RF_DP(turned, psd, 150.0f / 57.295776f, false, false, 1, sx, sy, cm, sm, std::cos(a), std::sin(a), 0, 0, 0, 0,
             c.CX, c.CY, c.CZ, CR, CP, CH, F1, F2);
    return c;
  }
};

// A mean drift force of 30 t at -30 degrees (vessel axes) and an offset
// along it but for d (radians): a speed of 7.8 m/s resolved across the
// offset is cg sin d, 7.8e-5 m/s at d = 1e-5, above the 1e-5 m/s that
// counts as none, and the force across it is 30 sin d, so that their ratio
// gave the full in-line damping across the offset at |d| = 1e-5 and none at
// |d| = 1e-6.  The offset of a mean equilibrium lies that far off the drift
// force on the search's round-off (or a yaw of 3e-5 rad): across the drift
// the damping is none for every such d, and in line it is 2 F / cg; the yaw
// coefficient, LWL^2/12 times the magnitude of the two, follows the in-line
// one.  The same holds for a force of 30 t 1e-5 rad off the bow in vessel
// axes.
TEST_F(WaveDriftDamping, AnAxisAcrossTheDriftGetsNoneOnEitherSideOfTheForce) {
  const double F = 30.0, phi = -30.0 / 57.29577951308232;
  const auto sx = static_cast<float>(F * std::cos(phi)), sy = static_cast<float>(F * std::sin(phi));
  const double inline_damping = 2.0 * F / cg(), yaw = 300.0 * 300.0 / 12.0 * inline_damping;
  for (double d : {0.0, 1e-6, -1e-6, 1e-5, -1e-5, 1e-4, -1e-4}) {
    SCOPED_TRACE(d);
    const Coefficients c = damping(true, sx, sy, static_cast<float>(phi + d));
    EXPECT_NEAR(c.CX, inline_damping, 1e-5 * inline_damping);
    EXPECT_EQ(c.CY, 0.0f);
    EXPECT_NEAR(c.CZ, yaw, 1e-5 * yaw);
  }
  for (double d : {0.0, 1e-5, -1e-5}) {
    SCOPED_TRACE(d);
    const Coefficients c = damping(false, static_cast<float>(F * std::cos(d)), static_cast<float>(F * std::sin(d)), 0);
    EXPECT_NEAR(c.CX, inline_damping, 1e-5 * inline_damping);
    EXPECT_EQ(c.CY, 0.0f);
  }
}

// An offset well off the drift force (0.3 rad, 1.5 degrees and 90 degrees
// less 0.3 rad): with the drift velocity along the force each axis gets
// twice the force along it over the speed along it, 2 F / cg on both.
TEST_F(WaveDriftDamping, AnAxisOffTheAcrossGetsTwiceTheForceOverTheSpeed) {
  const double F = 30.0, phi = -30.0 / 57.29577951308232;
  const auto sx = static_cast<float>(F * std::cos(phi)), sy = static_cast<float>(F * std::sin(phi));
  const double inline_damping = 2.0 * F / cg();
  for (double d : {0.3, -0.3, 0.0262, 1.5707963 - 0.3}) {
    SCOPED_TRACE(d);
    const Coefficients c = damping(true, sx, sy, static_cast<float>(phi + d));
    EXPECT_NEAR(c.CX, inline_damping, 1e-4 * inline_damping);
    EXPECT_NEAR(c.CY, inline_damping, 1e-4 * inline_damping);
  }
}

}  // namespace wave_drift_damping_test
