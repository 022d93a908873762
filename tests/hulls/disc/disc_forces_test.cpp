// Disc-buoy wave forces on a fixture of the hull scalars the disc-buoy
// characterization leaves: a cylinder of radius 10 m and draft 5 m in 1000 m
// of water.
#include <gtest/gtest.h>

#include <cmath>
#include <complex>

#include "hulls/disc/disc_forces.h"
#include "session/case_record.h"
#include "support/console_fixture.h"
#include "vessel/grid_fixture.h"
#include "vessel/vessel_work.h"
#include "vessel/wave_grid.h"

namespace {

constexpr float kDiscRadius = 10.0f, kDiscDraft = 5.0f;

class DiscForces : public qtest::ConsoleTest {
 protected:
  void SetUp() override {
    qtest::ConsoleTest::SetUp();
    vtest::clear_records();
    TPCM& t = tpcm();
    t.NUNTS = 1;
    t.EDUNIT = 6;
    t.IUNIT = 6;
    t.VESTYP() = 4;
    t.DEPTH = 1000.0f;
    t.DWATR = 1025.0f;
    t.DRAFT() = kDiscDraft;
    t.AWP() = 3.1415927f * kDiscRadius * kDiscRadius;
    t.SLPHT = 3.0f;
    vtest::set_grid(21, 4.0f, 1.0f);
    WavcomRecord& wc = wavcom();
    wc.RHOWTR = 0.001f * t.DWATR / wc.G;
    wc.DURFAC = 1.2f;
    HimemRecord& h = himem();
    h.WCONST = std::sqrt(t.DEPTH / wc.G);
    h.EPS = 1e-5f;
    // The scalars of the characterization, no keel, no added-mass constants.
    h.RADIUS = kDiscRadius;
    h.EDRAFT = kDiscDraft;
    h.SDRAFT = kDiscDraft / kDiscRadius;
    h.GMT = h.GML = 2.0f;
    h.DELTA = t.AWP() * kDiscDraft;
    h.HVM1 = h.DELTA;
    h.HVMAS = 1.8f * h.DELTA;
    h.TQCNST = 0.3f;
    h.HCONST = h.PCONST = 0.0f;
    h.SWLCRP = 0.1f;
    h.PTCH1 = h.DELTA * 40.0f;
    h.PTCHI = h.ROLI = h.DELTA * 45.0f;
    h.PMAS1 = h.RMAS1 = h.DELTA * 5.0f;
    h.SGMAS = 1.3f * h.DELTA;
    h.HC = wc.G * t.AWP();
    h.PRMT = h.RRMT = h.GML * h.DELTA * wc.G;
    h.WH = h.WP = h.WR = 0.6f;
    h.WSG = h.WSW = h.WY = 0.05f;
    h.JH = h.JP = h.JR = 7;
    h.JSG = h.JSW = h.JY = 21;
    h.RAOANG[0] = 0.0f;
    wc.IRAO = 1;
  }
  // Puts the wave number K at grid point 1 (deep water).
  void wave_number_at_first_point(float k) {
    HimemRecord& h = himem();
    const float w = std::sqrt(wavcom().G * k);
    h.rl(h.LCNWK) = k;
    h.rl(h.LCNW) = w;
    wavcom().W[0] = w;
    wavcom().WVK[0] = k;
  }
};

TEST_F(DiscForces, DeepWaterHeaveIsTheFroudeKrylovForceOnTheBottom) {
  wave_number_at_first_point(0.1f);
  int pass = 5;
  DSKFRC(pass);
  EXPECT_EQ(pass, 5);
  const HimemRecord& h = himem();
  // 2 e^(-kT) J1(kR)/(kR): the bottom pressure integrated over the disc over rho g A.
  const double want = 2 * std::exp(-0.5) * 0.4400506 / 1.0;
  EXPECT_NEAR(want, 0.53381, 5e-6);
  EXPECT_NEAR(h.HVRAO()[0].real(), want, 2e-6);
  EXPECT_EQ(h.HVRAO()[0].imag(), 0.0f);
  for (int i = 0; i < 21; ++i) {
    EXPECT_EQ(h.YWRAO()[i], std::complex<float>(1e-10f, 1e-10f));
  }
  // Heading 0: sway and roll are the surge and pitch terms times sin(1E-10).
  EXPECT_NEAR(std::abs(h.SWRAO()[0]), 1e-10 * std::abs(h.SGRAO()[0]), 1e-16);
  EXPECT_EQ(h.SCALE[2], 0.001f * 1025.0f * tpcm().AWP());
}

TEST_F(DiscForces, QuarterWaveRadiusStaysFinite) {
  TPCM& t = tpcm();
  HimemRecord& h = himem();
  h.PCONST = 2000.0f;
  t.DRAFT() = 3.0f;
  h.SKAMRL = 100.0f;
  // kR = pi/2 exactly in single precision, and just beside it.
  h.RADIUS = 1.0f;
  h.SDRAFT = kDiscDraft;
  wave_number_at_first_point(1.5707964f);
  wavcom().W[1] = h.rl(h.LCNW + 1) = std::sqrt(9.8f * 1.5717964f);
  h.rl(h.LCNWK + 1) = 1.5717964f;
  h.RAOANG[0] = 30.0f;
  int pass = 5;
  DSKFRC(pass);
  for (int d = 1; d <= 6; ++d) {
    EXPECT_TRUE(std::isfinite(h.response(d)[0].real()) && std::isfinite(h.response(d)[0].imag())) << d;
  }
  // The limit matches its neighbour 1E-3 away.
  EXPECT_NEAR(std::abs(h.PTRAO()[0] - h.PTRAO()[1]), 0.0, 5e-3 * std::abs(h.PTRAO()[0]));
  EXPECT_NEAR(std::abs(h.RLRAO()[0] - h.RLRAO()[1]), 0.0, 5e-3 * std::abs(h.RLRAO()[0]));
}

TEST_F(DiscForces, HeightOrSlopeGiveTheSameDesignWave) {
  TPCM& t = tpcm();
  HimemRecord& h = himem();
  t.LSLPHT = 0;
  t.SLPHT = 3.0f;
  int pass = 0;
  DSKFRC(pass);
  const float rslope = h.RSLOPE, gamhev = h.GAMHEV;
  // The last entry is heave at WH: deep-water k = WH^2/g.
  const double k = 0.36 / 9.8;
  EXPECT_NEAR(rslope, k * 1.2 * 3.0, 1e-4 * rslope);
  t.LSLPHT = 1;
  t.SLPHT = static_cast<float>(k * 3.0 / 2 * 57.29578);
  DSKFRC(pass);
  EXPECT_NEAR(h.RSLOPE, rslope, 2e-6f * rslope);
  EXPECT_NEAR(h.GAMHEV, gamhev, 1e-5f * gamhev);
}

TEST_F(DiscForces, CharacterizationModeRestoresSpeedAndLeavesSurgeAlone) {
  TPCM& t = tpcm();
  HimemRecord& h = himem();
  t.VFWD() = 4.0f;
  h.GAMSRG = 7.0f;
  h.PCONST = 2000.0f;
  int pass = 0;
  DSKFRC(pass);
  EXPECT_EQ(t.VFWD(), 4.0f);
  EXPECT_EQ(h.GAMSRG, 7.0f);
  EXPECT_GT(h.GAMROL, 0.0f);
  EXPECT_GT(h.GAMPIT, 0.0f);
  // Pitch has no bilge keel: CLIN FAC1 (0.424 sqrt(...) + 0.576) >= CLIN FAC1.
  EXPECT_GE(h.GAMPIT, 0.1f * h.PMAS1 / h.PTCHI);
}

TEST_F(DiscForces, SurgePeriodOrStiffnessAndPercentageOrCoefficientAgree) {
  TPCM& t = tpcm();
  HimemRecord& h = himem();
  const WavcomRecord& wc = wavcom();
  t.MORFBK() = 1;
  t.XCURAR() = 80.0f;
  const float period = 6.2831855f / h.WSG;
  const float w0 = h.WSG;
  const float stiffness = wc.RHOWTR * h.SGMAS * w0 * w0;
  // Stiffness and damping coefficient given.
  t.LSGPRD() = 0;
  t.SGK() = stiffness;
  t.LSGDMP() = 0;
  t.SGMDMP() = 0.02f * 5.0f * w0 * wc.RHOWTR * h.SGMAS;
  int pass = 0;
  DSKFRC(pass);
  const float g_coef = h.GAMSRG;
  const std::complex<float> z_coef = h.CSGRAX;
  // The same spring as a period, the same damping as 5 percent.
  t.LSGPRD() = 1;
  t.SGK() = period;
  t.LSGDMP() = 1;
  t.SGMDMP() = 5.0f;
  DSKFRC(pass);
  EXPECT_NEAR(h.GAMSRG, g_coef, 1e-4f * g_coef);
  EXPECT_GT(g_coef, 0.0f);
  // The moored response with the percentage uses 0.02 pct w0 as the damping rate.
  EXPECT_TRUE(std::isfinite(std::abs(z_coef)));
  EXPECT_EQ(h.CYWRAX, std::complex<float>(0.0f, 0.0f));
}

}  // namespace

namespace {

class DiscBessel : public DiscForces {};

TEST_F(DiscBessel, FailureAtKrStopsWithItsMessage) {
  wave_number_at_first_point(2.0e5f);
  answers("\n");
  int pass = 5;
  EXPECT_EQ(stop_status([&] { DSKFRC(pass); }), qio::kExitError);
  EXPECT_NE(screen().find("\n ++> BESSEL function error. Increase smallest period and retry\n\n"), std::string::npos)
      << screen();
}

}  // namespace

namespace {

TEST_F(DiscForces, CharacterizationWithoutFeedbackTouchesOnlyThreePoints) {
  HimemRecord& h = himem();
  h.PCONST = 2000.0f;
  h.JR = 3;
  h.JP = 5;
  h.JH = 7;
  const std::complex<float> mark(42.0f, -42.0f);
  for (int d = 1; d <= 6; ++d)
    for (int i = 0; i < 21; ++i) h.response(d)[i] = mark;
  h.CSGRAX = mark;
  int pass = 0;
  DSKFRC(pass);
  for (int i = 0; i < 21; ++i) {
    const bool evaluated = i == 2 || i == 4 || i == 6;
    EXPECT_EQ(h.HVRAO()[i] != mark, evaluated) << i;
  }
  // Roll at its point in beam seas (pitch there only through cos 90 degrees),
  // pitch at its point in head seas (roll there only through sin 1E-10).
  EXPECT_LT(std::abs(h.PTRAO()[2]), 1e-6 * std::abs(h.RLRAO()[2]));
  EXPECT_LT(std::abs(h.RLRAO()[4]), 1e-9 * std::abs(h.PTRAO()[4]));
  EXPECT_EQ(h.CSGRAX, mark);
}

TEST_F(DiscForces, DeepWaterFormsBeyondSixtyAgreeWithTheHyperbolicOnes) {
  // kh = X·DEPTH/R: 60 exactly keeps the hyperbolic forms, just above takes
  // the exponentials; the forces agree across the switch.
  HimemRecord& h = himem();
  h.PCONST = 2000.0f;
  h.HCONST = 1000.0f;
  tpcm().DEPTH = 600.0f;
  h.rl(h.LCNWK) = 0.1f;
  h.rl(h.LCNW) = std::sqrt(0.98f);
  h.rl(h.LCNWK + 1) = 0.1000001f;
  h.rl(h.LCNW + 1) = std::sqrt(0.980001f);
  h.RAOANG[0] = 30.0f;
  int pass = 5;
  DSKFRC(pass);
  for (int d = 1; d <= 5; ++d)
    EXPECT_NEAR(std::abs(h.response(d)[0] - h.response(d)[1]), 0.0, 1e-5 * std::abs(h.response(d)[0])) << d;
}

}  // namespace

namespace {
TEST_F(DiscForces, DebugLevelWritesOnlyToTheScreen) {
  tpcm().NBUG = 1;
  himem().PCONST = 2000.0f;
  int pass = 0;
  DSKFRC(pass);
  EXPECT_NE(screen().find(" RLDUM(LW),RLDUM(LWK),WENC,VCOMP,XSCALE,EDRAFT"), std::string::npos) << screen();
}
}  // namespace
