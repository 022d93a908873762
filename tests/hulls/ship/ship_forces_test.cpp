// Wave forces and RAOs of the box: long-wave limits, the roll damping factor,
// the shared sway/yaw denominator and the dominant-heading roll values.
#include <gtest/gtest.h>

#include <cmath>
#include <complex>

#include "hulls/ship/ship_forces.h"
#include "hulls/ship/ship_raos.h"
#include "ship_fixture.h"

namespace {

class ShipForces : public shiptest::ShipCase {
 protected:
  void SetUp() override {
    ShipCase::SetUp();
    // The last grid period very long: 4, 4.5, ..., 23.5 and then 2000 s.
    tpcm().T[40] = 2000.0f;
    const float w = 6.2831855f / 2000.0f;
    HimemRecord& h = himem();
    h.rl(h.LCNW + 40) = w;
    h.rl(h.LCNWK + 40) = w * w / 9.8f;
    wavcom().W[40] = w;
    SHPCHR();
    int pass = 0;
    SHPFRC(pass);
  }
  void forces(float deg) {
    heading(deg);
    int pass = 5;
    SHPFRC(pass);
  }
};

TEST_F(ShipForces, LongWavesAtZeroSpeed) {
  forces(30.0f);
  const HimemRecord& h = himem();
  const std::complex<float> hv = h.HVRAO()[40];
  EXPECT_NEAR(hv.real(), 1.0f, 1e-4f);
  EXPECT_NEAR(hv.imag(), 0.0f, 1e-4f);
  SHPRAO();
  EXPECT_NEAR(std::abs(h.HVRAO()[40]), 1.0f, 1e-4f);
  EXPECT_EQ(h.IW, 42);
}

TEST_F(ShipForces, LongWavesCarryTheBoxWithTheWater) {
  // Head seas: the box follows the orbital motion (surge amplitude 1 in deep
  // water) and, in a 200 s wave (long, yet within what the single-precision
  // depth factors resolve), the wave slope k in pitch.
  HimemRecord& h = himem();
  const float w = 6.2831855f / 200.0f;
  h.rl(h.LCNW + 39) = w;
  h.rl(h.LCNWK + 39) = w * w / 9.8f;
  tpcm().DEPTH = 1.0e6f;
  const float k = h.rl(h.LCNWK + 39);
  forces(0.0f);
  SHPRAO();
  EXPECT_NEAR(std::abs(h.SGRAO()[39]), 1.0f, 2e-3f);
  EXPECT_NEAR(std::abs(h.PTRAO()[39]) / k, 1.0f, 2e-2f);
  // Beam seas: sway amplitude 1.
  forces(90.0f);
  SHPRAO();
  EXPECT_NEAR(std::abs(h.SWRAO()[39]), 1.0f, 2e-3f);
}

TEST_F(ShipForces, BoxFroudeKrylovForcesAtAnObliqueHeading) {
  // Without heave added mass and damping the heave force is the bottom
  // pressure cosh(k(h - T))/cosh(kh) integrated against exp(-i(kx x + ky y))
  // over the L x B bottom, over its area: sinc(kx L/2) sinc(ky B/2).  The
  // surge force (over 1 + CSG) is the pressure on the two end faces over
  // rho g V k: 2 B sinc(ky B/2) sin(kx L/2) (tanh kh - sinh(k(h - T))/cosh kh) / (k^2 V).
  HimemRecord& h = himem();
  h.HMAS0 = 0.0f;
  h.HCONST = 0.0f;
  forces(30.0f);
  const double L = h.SHIPL, B = h.BEAM, T = h.EDRAFT, d = tpcm().DEPTH;
  const double th = 30.0 / 57.2958;
  auto sinc = [](double x) { return std::sin(x) / x; };
  for (int i = 0; i < 40; ++i) {
    const double k = h.rl(h.LCNWK + i), kx = k * std::cos(th), ky = k * std::sin(th);
    const double ch = std::cosh(k * d);
    const double heave = std::cosh(k * (d - T)) / ch * sinc(kx * L / 2) * sinc(ky * B / 2);
    EXPECT_NEAR(h.HVRAO()[i].real(), heave, 2e-5 + 1e-4 * std::fabs(heave)) << i;
    EXPECT_EQ(h.HVRAO()[i].imag(), 0.0f) << i;
    const double ends = 2 * B * sinc(ky * B / 2) * std::sin(kx * L / 2) *
                        (std::tanh(k * d) - std::sinh(k * (d - T)) / ch) / (k * k * L * B * T);
    EXPECT_NEAR(h.SGRAO()[i].imag() / (1 + h.CSG), ends, 2e-5 + 1e-4 * std::fabs(ends)) << i;
  }
}

TEST_F(ShipForces, LongBeamWavesTiltTheBoxWithTheirSlope) {
  // A long beam wave heels the box like a static slope: the roll moment over
  // the restoring moment per radian tends to one in magnitude, whatever the
  // box's centres (hydrostatics, added mass at its centre, arm to the keel).
  // 70 s keeps the single-precision depth and shape factors within 1%.
  HimemRecord& h = himem();
  const float w = 6.2831855f / 70.0f;
  h.rl(h.LCNW + 38) = w;
  h.rl(h.LCNWK + 38) = w * w / 9.8f;
  tpcm().DEPTH = 1.0e6f;
  forces(90.0f);
  const std::complex<float> roll = h.RLRAO()[38];
  EXPECT_NEAR(std::fabs(roll.imag()), 1.0f, 2e-2f);
  EXPECT_LT(std::fabs(roll.real()), 1e-3f);
}

TEST_F(ShipForces, CharacterizationPassFixesRollDamping) {
  const HimemRecord& h = himem();
  EXPECT_FLOAT_EQ(h.TQFAC, std::fabs(h.RLRAO()[h.JR - 1].imag()));
  EXPECT_FLOAT_EQ(h.RMASRT, h.RMAS1 / h.ROLI);
  EXPECT_EQ(h.GAMROL, h.GAMRLI);
  // Beam seas, no keel: CLIN RMASRT (0.576 + 0.424 sqrt(1 + 4 s TQFAC 1.85 BLGFAC / (CLIN^2 RMASRT))).
  const double q = 0.1 * h.RMASRT *
                   (0.576 + 0.424 * std::sqrt(1 + 4 * h.RSLOPE * h.TQFAC * 1.85 * h.BLGFAC / (0.01 * h.RMASRT)));
  EXPECT_NEAR(h.GAMROL, q, 1e-6);
  // The slope of a 4 m wave at the natural roll frequency, deep water: k H / 2.
  EXPECT_NEAR(h.RSLOPE, h.WR * h.WR / 9.8 * 2.0, 1e-4 * h.RSLOPE);
  EXPECT_EQ(tpcm().VFWD(), 0.0f);
  EXPECT_EQ(pascom().ROLGAM, 0.0f);
}

TEST_F(ShipForces, HeadSeasWithoutKeelsGiveLinearRollDamping) {
  forces(0.0f);
  const HimemRecord& h = himem();
  EXPECT_FLOAT_EQ(h.GAMRLI, 0.1f * h.RMASRT);
}

TEST_F(ShipForces, BilgeKeelsBlendHullAndKeelParts) {
  float g0 = 0, g1 = 0;
  GETGAM(g0, 0.0f, 0.1f, 0.8f, 0.05f, 0.3f, 0.9f, 1.85f, 200.0f, 1, 50.0f, 8.0f);
  GETGAM(g1, 0.0f, 0.1f, 0.8f, 0.05f, 0.3f, 0.9f, 1.85f, 200.0f, 0, 50.0f, 8.0f);
  const double keel = 0.08 * (0.576 + 0.424 * std::sqrt(1 + 4 * 0.05 * 0.3 * 1.85 / (0.01 * 0.8)));
  EXPECT_NEAR(g0, 0.75 * 0.08 + 0.25 * keel, 1e-6);
  EXPECT_FLOAT_EQ(g1, 0.08f);
}

TEST_F(ShipForces, YawAndSwayShareTheirDenominator) {
  forces(40.0f);
  HimemRecord& h = himem();
  std::complex<float> sw[41], yw[41];
  for (int i = 0; i < 41; ++i) sw[i] = h.SWRAO()[i], yw[i] = h.YWRAO()[i];
  SHPRAO();
  for (int i = 0; i < 41; ++i) {
    const std::complex<double> want =
        std::complex<double>(yw[i]) / std::complex<double>(sw[i]) * double(h.PRMT) / (double(h.YAWI) * 9.8);
    const std::complex<double> got = std::complex<double>(h.YWRAO()[i]) / std::complex<double>(h.SWRAO()[i]);
    EXPECT_NEAR(std::abs(got - want), 0.0, 1e-4 * std::abs(want)) << i;
  }
}

TEST_F(ShipForces, RollValuesOnlyForTheDominantHeading) {
  wavcom().BIGWVS = 2;
  forces(90.0f);
  EXPECT_EQ(pascom().ROLGAM, 0.0f);
  wavcom().BIGWVS = 1;
  forces(90.0f);
  const HimemRecord& h = himem();
  EXPECT_EQ(pascom().ROLGAM, h.GAMRLI);
  EXPECT_EQ(pascom().WFROLF, h.WR);
  EXPECT_FLOAT_EQ(pascom().ROLSPR, h.GMT * tpcm().DISPL());
  EXPECT_EQ(pascom().ROLARM, h.VTCRR);
}

TEST_F(ShipForces, ForwardSpeedRestoredAfterCharacterization) {
  tpcm().VFWD() = 3.0f;
  int pass = 0;
  SHPFRC(pass);
  EXPECT_EQ(tpcm().VFWD(), 3.0f);
}

TEST_F(ShipForces, UserPeriodAndDampingFixTheRollOscillator) {
  TPCM& t = tpcm();
  t.LRLDMP() = 1;
  t.RLDAMP() = 5.0f;
  forces(90.0f);
  HimemRecord& h = himem();
  const std::complex<float> f = h.RLRAO()[20];
  const float k = h.rl(h.LCNWK + 20), w = h.rl(h.LCNW + 20);
  SHPRAO();
  // At the natural roll frequency of the box the response is force k / (i 0.1 ...).
  const float ir = h.ROL1 + h.RMAS0 * (1.0f + (0.624f + 1.26f * k * 16.0f) * std::exp(-0.9f * k * 16.0f)) / 1.624f;
  const float w02 = h.RRMT / ir;
  const std::complex<double> want =
      std::complex<double>(f) * double(k * w02) / std::complex<double>(w02 - w * w, 0.1 * h.WR * w);
  EXPECT_NEAR(std::abs(std::complex<double>(h.RLRAO()[20]) - want), 0.0, 2e-4 * std::abs(want));
}

TEST_F(ShipForces, UnderWayTheOscillatorsRunAtTheEncounterFrequency) {
  // 4 m/s along x, waves at 60 degrees to it: encounter at w - 4 cos 60 k.
  // With the user's heave period and damping the heave oscillator is fixed,
  // so the RAO is the stored force times w0^2 / (w0^2 - we^2 + i g we).
  TPCM& t = tpcm();
  t.VFWD() = 4.0f;
  t.LHVPRD() = t.LHVDMP() = 1;
  t.HVDAMP() = 6.0f;
  forces(60.0f);
  EXPECT_EQ(t.VFWD(), 4.0f);
  HimemRecord& h = himem();
  std::complex<float> f[40];
  for (int i = 0; i < 40; ++i) f[i] = h.HVRAO()[i];
  SHPRAO();
  const double w0 = h.WH, g = 0.02 * 6.0 * w0;
  for (int i = 0; i < 40; ++i) {
    const double k = h.rl(h.LCNWK + i), we = h.rl(h.LCNW + i) - 4.0 * std::cos(60.0 / 57.2958) * k;
    const std::complex<double> want = std::complex<double>(f[i]) * (w0 * w0) / std::complex<double>(w0 * w0 - we * we, g * we);
    EXPECT_NEAR(std::abs(std::complex<double>(h.HVRAO()[i]) - want), 0.0, 1e-5 * std::abs(want) + 1e-7) << i;
  }
}

}  // namespace

namespace {
TEST_F(ShipForces, DebugLevelWritesOnlyToTheScreen) {
  tpcm().NBUG = 1;
  forces(20.0f);
  int pass = 0;
  SHPFRC(pass);
  EXPECT_NE(screen().find(" ENHANCEMENT FACTORS AND ADDED MASS COEFFS"), std::string::npos);
}
}  // namespace
