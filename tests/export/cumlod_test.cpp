// Net vessel load accumulation against statics by hand.
#include "export/cumlod.h"

#include <gtest/gtest.h>

#include <cmath>

#include "session/case_record.h"

namespace {

using C = std::complex<float>;
// Checks the loads CUMLOD puts into NetVesselLoads for a line pulling at its fairlead, against
// statics worked by hand. SetUp places the fairlead and the moment centre in the shared case
// record, and each call gets a fresh accumulator, so a result belongs to one call. The R fields
// hold the steady force and moment, the C fields the complex wave-frequency amplitudes. The later
// tests add the two turns CUMLOD can apply: into trimmed axes, and about a single-point pivot.
constexpr float kPi = 3.14159265f;

class CumlodTest : public ::testing::Test {
 protected:
  void SetUp() override {
    reset_case_record();
    TPCM& c = tpcm();
    // Any type but 13 would do for the tests without a pivot; the last test switches to 13 to show
    // the difference.
    c.SIMTYP = 14;
    c.RFLD[0][0] = 30.0f;  // fairlead x, y, z
    c.RFLD[0][1] = -20.0f;
    c.RFLD[0][2] = 5.0f;
    // The arms from this centre to the fairlead are 28, -24 and -6.
    c.RMCTRG = 2.0f;  // moment centre
    c.YMCTR = 4.0f;
    c.ZMCTR = 11.0f;
  }
  // Passed as the rotation with its flag false. The matrix is all zeros, so the loads would vanish
  // if it were applied anyway.
  const float none[9] = {};
};

TEST_F(CumlodTest, LineHangingStraightDownPullsDownWithTheArmsMoment) {
  NetVesselLoads n;
  const float T = 1000.0f;
  CUMLOD(1, kPi, 0.3f, T, 1, 1.0f, 0.0f, C(), C(), C(), none, false, C(), n);
  // The force is (0, 0, -1000), so arm cross force gives 24 * 1000 = 24000 about x and 28 * 1000 =
  // 28000 about y.
  const float dx = 30.0f - 2.0f, dy = -20.0f - 4.0f;
  EXPECT_NEAR(n.RFXNET, 0.0f, 1e-3f);
  EXPECT_NEAR(n.RFYNET, 0.0f, 1e-3f);
  EXPECT_NEAR(n.RFZNET, -T, 1e-3f);
  EXPECT_NEAR(n.RTXNET, -dy * T, 0.1f);
  EXPECT_NEAR(n.RTYNET, dx * T, 0.1f);
  EXPECT_NEAR(n.RTZNET, 0.0f, 0.1f);
  EXPECT_EQ(n.CFZNTV, C());
}

TEST_F(CumlodTest, FairleadAtTheMomentCentreAddsForcesAndNoMoments) {
  TPCM& c = tpcm();
  // Placing the centre exactly on the fairlead makes the three arms exactly 0, which is why the
  // moments below are compared with EXPECT_EQ.
  c.RMCTRG = c.RFLD[0][0];
  c.YMCTR = c.RFLD[0][1];
  c.ZMCTR = c.RFLD[0][2];
  NetVesselLoads n;
  CUMLOD(3, 2.0f, 0.7f, 500.0f, 1, 1.0f, 0.0f, C(0.01f, 0.0f), C(0.0f, 0.02f), C(0.005f, 0.0f), none, false,
         C(40.0f, -10.0f), n);
  // The forces must be nonzero here, or the zero moments would prove nothing.
  EXPECT_GT(std::fabs(n.RFXNET), 1.0f);
  EXPECT_NE(n.CFXNTV, C());
  EXPECT_EQ(n.RTXNET, 0.0f);
  EXPECT_EQ(n.RTYNET, 0.0f);
  EXPECT_EQ(n.RTZNET, 0.0f);
  EXPECT_EQ(n.CTXNTV, C());
  EXPECT_EQ(n.CTYNTV, C());
  EXPECT_EQ(n.CTZNTV, C());
}

TEST_F(CumlodTest, WithoutAngularMotionTheWaveForceIsTheTensionAlongTheLine) {
  NetVesselLoads n;
  const float v = 2.2f, p = -0.4f;
  const C ct(30.0f, 12.0f);
  CUMLOD(2, v, p, 800.0f, 1, 1.0f, 0.0f, C(), C(), C(), none, false, ct, n);
  // The unit vector along the line is (0.745, -0.315, -0.588), so the real x amplitude is 30 *
  // 0.745 = 22.3. The steady 800 adds nothing, as the three rotation amplitudes are 0.
  const float dir[3] = {std::sin(v) * std::cos(p), std::sin(v) * std::sin(p), std::cos(v)};
  const C got[3] = {n.CFXNTV, n.CFYNTV, n.CFZNTV};
  for (int k = 0; k < 3; ++k) {
    EXPECT_NEAR(got[k].real(), ct.real() * dir[k], 1e-4f) << k;
    EXPECT_NEAR(got[k].imag(), ct.imag() * dir[k], 1e-4f) << k;
  }
}

TEST_F(CumlodTest, RollTurnsTheQuasiStaticForceIntoTheWaveFrequencyForce) {
  // A line straight down (force (0, 0, -T)): a roll amplitude r gives the
  // wave-frequency sway force -CYAW Fx + CROL Fz = -r T.
  NetVesselLoads n;
  const float T = 1000.0f;
  CUMLOD(1, kPi, 0.0f, T, 1, 1.0f, 0.0f, C(0.01f, 0.0f), C(), C(), none, false, C(), n);
  // The expected amplitude is -0.01 * 1000 = -10.
  EXPECT_NEAR(n.CFYNTV.real(), -0.01f * T, 1e-3f);
  EXPECT_NEAR(std::abs(n.CFXNTV), 0.0f, 1e-3f);
}

TEST_F(CumlodTest, PureTrimTurnsEveryVectorByTheTransposedRotation) {
  const float v = 2.0f, p = 0.9f, T = 700.0f;
  const C ct(25.0f, -5.0f), crol(0.01f, 0.002f), cpit(-0.004f, 0.003f), cyaw(0.002f, 0.0f);
  // The same call without the rotation serves as the reference, so this test checks the turn
  // alone.
  NetVesselLoads plain;
  CUMLOD(1, v, p, T, 1, 1.0f, 0.0f, crol, cpit, cyaw, none, false, ct, plain);
  // Trim of 5 degrees, no heel: rows (cos t, 0, sin t), (0, 1, 0),
  // (-sin t, 0, cos t); stored by columns.
  const float t = 5.0f / 57.295776f;
  const float ct5 = std::cos(t), st5 = std::sin(t);
  // Storage is by columns: reading the array by rows would swap the signs of the two sine terms
  // and turn the vectors the wrong way.
  const float rot[9] = {ct5, 0.0f, -st5, 0.0f, 1.0f, 0.0f, st5, 0.0f, ct5};
  NetVesselLoads trimmed;
  CUMLOD(1, v, p, T, 1, 1.0f, 0.0f, crol, cpit, cyaw, rot, true, ct, trimmed);
  // transpose(R) v = (cos t vx - sin t vz, vy, sin t vx + cos t vz).
  auto turn = [&](auto x, auto y, auto z, auto& ox, auto& oy, auto& oz) {
    // The outputs are separate variables, because x is needed again for oz. The generic parameters
    // let one lambda serve the float and the complex vectors.
    ox = ct5 * x - st5 * z;
    oy = y;
    oz = st5 * x + ct5 * z;
  };
  float x, y, z;
  turn(plain.RFXNET, plain.RFYNET, plain.RFZNET, x, y, z);
  EXPECT_NEAR(trimmed.RFXNET, x, 1e-3f);
  EXPECT_NEAR(trimmed.RFYNET, y, 1e-3f);
  EXPECT_NEAR(trimmed.RFZNET, z, 1e-3f);
  turn(plain.RTXNET, plain.RTYNET, plain.RTZNET, x, y, z);
  // The moment tolerance is wider because the moments are the forces times arms of up to 28.
  EXPECT_NEAR(trimmed.RTXNET, x, 0.05f);
  EXPECT_NEAR(trimmed.RTYNET, y, 0.05f);
  EXPECT_NEAR(trimmed.RTZNET, z, 0.05f);
  C cx, cy, cz;
  turn(plain.CFXNTV, plain.CFYNTV, plain.CFZNTV, cx, cy, cz);
  EXPECT_NEAR(std::abs(trimmed.CFXNTV - cx), 0.0f, 1e-3f);
  EXPECT_NEAR(std::abs(trimmed.CFYNTV - cy), 0.0f, 1e-3f);
  EXPECT_NEAR(std::abs(trimmed.CFZNTV - cz), 0.0f, 1e-3f);
  turn(plain.CTXNTV, plain.CTYNTV, plain.CTZNTV, cx, cy, cz);
  EXPECT_NEAR(std::abs(trimmed.CTXNTV - cx), 0.0f, 0.02f);
  EXPECT_NEAR(std::abs(trimmed.CTYNTV - cy), 0.0f, 0.02f);
  EXPECT_NEAR(std::abs(trimmed.CTZNTV - cz), 0.0f, 0.02f);
}

TEST_F(CumlodTest, SinglePointMooringTurnsTheFairleadAboutThePivotExceptOnACalmBuoy) {
  TPCM& c = tpcm();
  c.LSPM() = 1;
  c.XSALM() = 10.0f;
  // Heading change of 90 degrees: (x', y') = (20, -20) about (10, 0) turns
  // to (cos x' + sin y', -sin x' + cos y') = (-20, -20), fairlead (-10, -20).
  NetVesselLoads n;
  CUMLOD(1, kPi, 0.0f, 100.0f, 1, 0.0f, 1.0f, C(), C(), C(), none, false, C(), n);
  // The turn leaves y at -20, so this moment is 2400 with or without it; the y moment below is the
  // one that shows the turn.
  EXPECT_NEAR(n.RTXNET, -(-20.0f - 4.0f) * 100.0f, 0.01f);
  // Turned, the arm is -10 - 2 = -12 and the moment -1200.
  EXPECT_NEAR(n.RTYNET, (-10.0f - 2.0f) * 100.0f, 0.01f);
  // LSPM stays 1, yet type 13 leaves the fairlead at x = 30, giving 28 * 100 = 2800.
  c.SIMTYP = 13;
  NetVesselLoads b;
  CUMLOD(1, kPi, 0.0f, 100.0f, 1, 0.0f, 1.0f, C(), C(), C(), none, false, C(), b);
  EXPECT_NEAR(b.RTYNET, (30.0f - 2.0f) * 100.0f, 0.01f);
}

}  // namespace
