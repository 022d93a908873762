// The disc-buoy characterization: the equivalent cylinder against the true
// cylinder and the sphere, the keel skirt, the design wave, the natural
// heave frequency against its own root found by bisection, and the pass
// loop of the mooring feedback driven by a recording force step and a line
// of known dynamic stiffness.
#include <gtest/gtest.h>

#include <cmath>
#include <complex>
#include <string>
#include <vector>

#include "disc_fixture.h"
#include "hulls/disc/disc_characterization.h"
#include "hulls/disc/disc_coefficients.h"
#include "hulls/disc/disc_springs.h"
#include "support/console_fixture.h"
#include "hulls/summary_case.h"

namespace {

using cf = std::complex<float>;
using disctest::kDraft;
using disctest::kPi;
using disctest::kR;

using hulltest::kTwoPi;

// The recording force step and the dynamic stiffness it selects: odd passes
// see the stiffness K1, even passes K2.
int g_force_calls = 0;
std::vector<float> g_wsg;  // surge frequency seen by each pass
float g_k1 = 0.0f, g_k2 = 0.0f;
float g_kval = 0.0f;

void recording_forces(int& pass) {
  EXPECT_EQ(pass, 0);
  ++g_force_calls;
  g_wsg.push_back(himem().WSG);
  g_kval = g_force_calls % 2 == 1 ? g_k1 : g_k2;
}
void no_lindrv(const float*, const float*) {}
// A line whose dynamic tension is the stiffness times the excursion.
cf stiff_line(int, float, float, float, const float*) { return g_kval * -catcom().CAFLD; }

class DiscCharacterization : public qtest::ConsoleTest {
 protected:
  void SetUp() override {
    qtest::ConsoleTest::SetUp();
    disctest::buoy_case();
    g_force_calls = 0;
    g_wsg.clear();
    old_calls_ = hulls::set_disc_chr_calls({&recording_forces, &no_lindrv});
    old_tension_ = hulls::set_disc_line_tension(&stiff_line);
  }
  void TearDown() override {
    hulls::set_disc_chr_calls(old_calls_);
    hulls::set_disc_line_tension(old_tension_);
    qtest::ConsoleTest::TearDown();
  }
  // Mooring feedback with every period and damping given.
  void feedback_all_given() {
    TPCM& t = tpcm();
    t.MORFBK() = 1;
    t.LHVPRD() = t.LPTPRD() = t.LRLPRD() = t.LSGPRD() = t.LSWPRD() = t.LYWPRD() = 1;
    t.LHVDMP() = t.LPTDMP() = t.LRLDMP() = t.LSGDMP() = t.LSWDMP() = t.LYWDMP() = 1;
    t.HEVPRD() = 4.0f;
    t.PITPRD() = 6.0f;
    t.ROLPRD() = 6.5f;
    t.SGK() = 60.0f;
    t.SWK() = 70.0f;
    t.YWK() = 50.0f;
    t.SGMDMP() = t.SWMDMP() = t.YWMDMP() = 5.0f;
    disctest::simple_line(1, 5.0f, 0.0f, kDraft, 0.0f, 300.0f, 0.0f, 100.0f);
  }
  hulls::DiscChrCalls old_calls_{};
  hulls::DiscLineTension old_tension_ = nullptr;
};

TEST_F(DiscCharacterization, TrueCylinderIsItsOwnEquivalent) {
  DSKCHR();
  const HimemRecord& h = himem();
  EXPECT_NEAR(h.EDRAFT, kDraft, 1e-5f);
  EXPECT_NEAR(h.RADIUS, kR, 1e-5f);
  EXPECT_EQ(h.XSCALE, h.RADIUS);
  EXPECT_NEAR(h.BEAM, 2.0f * kR, 1e-5f);
  EXPECT_NEAR(h.DLRAT, kDraft / kR, 1e-6f);
  EXPECT_NEAR(h.DELTA, kPi * kR * kR * kDraft, 1e-2f);
  EXPECT_NEAR(h.HC, wavcom().G * kPi * kR * kR, 1e-2f);
  // No keel skirt, no skirt masses.
  EXPECT_EQ(h.SKAMHV, 0.0f);
  EXPECT_EQ(h.SKAMRL, 0.0f);
}

TEST_F(DiscCharacterization, DraftEqualToTheRadiusGivesTheSphereCoefficient) {
  TPCM& t = tpcm();
  t.DRAFT() = kR;
  t.VKB() = kR / 2.0f;
  t.VKG() = 1.5f;
  t.DISPL() = t.AWP() * kR * disctest::kDwatr / 1000.0f;
  DSKCHR();
  const HimemRecord& h = himem();
  EXPECT_NEAR(h.CSG, 0.5f, 1e-3f);
  EXPECT_EQ(h.CSW, h.CSG);
  EXPECT_NEAR(h.VTCRP, (1.5f + 0.5f * 2.5f) / 1.5f, 2e-3f);
  EXPECT_EQ(h.VTCRR, h.VTCRP);
  EXPECT_NEAR(h.SGMAS, 1.5f * h.DELTA, 1e-3f * h.DELTA);
}

TEST_F(DiscCharacterization, KeelFlagWithoutAttachDistance) {
  TPCM& t = tpcm();
  t.LKEEL() = 1;
  t.RKEEL() = 1.0f;
  t.DKEEL() = 0.0f;
  DSKCHR();
  EXPECT_EQ(himem().SKAMRL, 0.0f);
  EXPECT_NEAR(himem().SKAMHV, -0.0003f * kR * kR * kR, 1e-4f);
}

// A skirt 1 m wide attached 4 m from the axis (eps = 0.25) on the 5 m buoy:
// heave 125 (pi^2/2 eps^2 + 1.333 (1 + eps)^3 - 1.3333) = 197.330 m^3, roll
// and pitch 4.935 * 3125 eps^2 (1 + eps/2) (1 + 3 eps/2)^2 = 2050.10 m^5,
// added to the virtual heave mass and pitch and roll inertias.
TEST_F(DiscCharacterization, KeelSkirtMasses) {
  TPCM& t = tpcm();
  t.LKEEL() = 1;
  t.RKEEL() = 1.0f;
  t.DKEEL() = 4.0f;
  t.LHVPRD() = t.LPTPRD() = t.LRLPRD() = 1;
  t.HEVPRD() = 4.0f;
  t.PITPRD() = 7.0f;
  t.ROLPRD() = 9.0f;
  DSKCHR();
  const HimemRecord& h = himem();
  EXPECT_NEAR(h.SKAMHV, 197.330f, 2e-3f);
  EXPECT_NEAR(h.SKAMRL, 2050.10f, 2e-2f);
  EXPECT_NEAR(h.HVMAS - h.HVM1 - h.SKAMHV, h.HCONST * HMASD(h.WH * h.WH * kR / 9.8f), 1e-2f);
  EXPECT_NEAR(h.PTCHI, h.PTCH1 + h.PMAS1 + 2050.10f, 1e-4f * h.PTCHI);
  EXPECT_NEAR(h.ROLI, h.ROL1 + h.PMAS1 + 2050.10f, 1e-4f * h.ROLI);
}

TEST_F(DiscCharacterization, InconsistentDraftAndCentresStop) {
  TPCM& t = tpcm();
  t.VKG() = 0.0f;
  t.VKB() = 3.0f;  // b^2 - 2c = 4 - 12
  EXPECT_EQ(stop_status([] { DSKCHR(); }), qio::kExitError);
  // The finding's head in lines of 80 columns.
  EXPECT_EQ(screen().rfind("\n ++> FATAL error: DRAFT, VKG and VKB admit no equivalent cylinder of the disc\n"
                           "     buoy;\n",
                           0),
            0u);
  EXPECT_EQ(g_force_calls, 0);
}

TEST(DiscDesignWave, DeepAndFiniteWater) {
  const float g = 9.8f, w = 1.2f, k = w * w / g;
  float H = 0.0f, S = 0.0f;
  HTSLOP(2000.0f, g, 1, 6.0f, w, H, S);  // a slope of 6 degrees
  EXPECT_NEAR(S, 6.0f / 57.29578f, 1e-7f);
  EXPECT_NEAR(H, 2.0f * S / k, 1e-4f);
  HTSLOP(2000.0f, g, 0, 3.0f, w, H, S);  // a height of 3 m
  EXPECT_EQ(H, 3.0f);
  EXPECT_NEAR(S, 0.5f * 3.0f * k, 1e-6f);
  // In 10 m of water the wave number meets w^2 = g k tanh(k h).
  HTSLOP(10.0f, g, 0, 3.0f, 0.5f, H, S);
  const double kf = 2.0 * S / H;
  EXPECT_NEAR(g * kf * std::tanh(kf * 10.0), 0.25, 1e-4);
}

// The heave frequency of the unmoored cylinder: the root of
// w^2 (V + R^3 HMASD(w^2 R / g)) = g AWP, found here by bisection.
TEST_F(DiscCharacterization, UnmooredHeaveFrequencyMeetsItsEquation) {
  const double g = 9.8, awp = kPi * kR * kR, vol = awp * kDraft;
  auto f = [&](double w) { return w * w * (vol + kR * kR * kR * HMASD(static_cast<float>(w * w * kR / g))) - g * awp; };
  double lo = 0.1, hi = 5.0;
  for (int i = 0; i < 60; ++i) (f(0.5 * (lo + hi)) > 0 ? hi : lo) = 0.5 * (lo + hi);
  const double root = 0.5 * (lo + hi);
  EXPECT_NEAR(root, 1.5225, 1e-4);
  DSKCHR();
  const HimemRecord& h = himem();
  EXPECT_LE(std::fabs(kTwoPi / h.WH - kTwoPi / root), 0.25);  // one grid step
  EXPECT_NEAR(tpcm().T[h.JH - 1], 4.127f, 0.125f + 1e-4f);
  EXPECT_EQ(g_force_calls, 0);  // no force step without feedback
}

TEST_F(DiscCharacterization, SpecifiedPeriodsGiveTheirFrequencies) {
  TPCM& t = tpcm();
  t.LHVPRD() = t.LPTPRD() = t.LRLPRD() = 1;
  t.HEVPRD() = 4.0f;
  t.PITPRD() = 7.0f;
  t.ROLPRD() = 9.0f;
  DSKCHR();
  const HimemRecord& h = himem();
  EXPECT_EQ(h.WH, kTwoPi / 4.0f);
  EXPECT_EQ(h.WP, kTwoPi / 7.0f);
  EXPECT_EQ(h.WR, kTwoPi / 9.0f);
  EXPECT_EQ(t.T[h.JH - 1], 4.0f);
  EXPECT_EQ(t.T[h.JP - 1], 7.0f);
  EXPECT_EQ(t.T[h.JR - 1], 9.0f);
  // The roll added moment is the pitch added moment.
  EXPECT_EQ(h.RMAS1, h.PMAS1);
}

TEST_F(DiscCharacterization, EveryFlagGivenSettlesOnTheSecondPass) {
  feedback_all_given();
  TPCM& t = tpcm();
  t.LSLPHT = 1;  // SLPHT a slope in degrees
  t.DEPTH = 2000.0f;
  g_k1 = g_k2 = 40.0f;
  DSKCHR();
  EXPECT_EQ(g_force_calls, 2);
  const HimemRecord& h = himem();
  EXPECT_EQ(h.WSG, kTwoPi / 60.0f);
  EXPECT_EQ(h.WY, kTwoPi / 50.0f);
  EXPECT_EQ(t.SGMDMP(), 5.0f);
  // The energy table's design wave is the one at the mean period: a slope of
  // 2 degrees at k = (2 pi / TAVG)^2 / g in deep water.
  const float wm = kTwoPi / 8.0f, k = wm * wm / 9.8f;
  const float H = 2.0f * (2.0f / 57.29578f) / k;
  const float d = 8.0f * 1.5f * H / 90.0f;
  EXPECT_NEAR(LINCOM.WVOFST[0], d, 1e-4f * d);
  // A line of dynamic stiffness K stores the triangle sums K d^2 i (i-1) / 2.
  EXPECT_EQ(LINCOM.WFERGF[0], 0.0f);
  for (int i : {2, 10, 90})
    EXPECT_NEAR(LINCOM.WFERGF[i - 1], 40.0f * d * d * i * (i - 1) / 2.0f, 1e-3f * 40.0f * d * d * i * i);
}

// Surge computed with a stiffness that alternates between passes: the passes
// never settle.
class DiscPassLoop : public DiscCharacterization {
 protected:
  void SetUp() override {
    DiscCharacterization::SetUp();
    feedback_all_given();
    tpcm().LSGPRD() = 0;
  }
  // Stiffnesses giving surge frequencies 1 and 2 rad/s for the surge mass
  // (1 + CS) V rho.
  void stiffness_for(float cs) {
    const float m = wavcom().RHOWTR * (1.0f + cs) * kPi * kR * kR * kDraft;
    g_k1 = m * 1.0f;
    g_k2 = m * 4.0f;
  }
};

TEST_F(DiscPassLoop, RelaxesFromPass21RestartsSilentlyAndAsksOnTheThirdRun) {
  // The surge added-mass coefficient of this cylinder, from a first run.
  g_k1 = g_k2 = 1.0f;
  answers("99\n");
  DSKCHR();
  const float cs = himem().CSG;
  g_force_calls = 0;
  g_wsg.clear();
  clear_screen_text();
  stiffness_for(cs);
  answers("99\n");
  DSKCHR();
  EXPECT_EQ(g_force_calls, 3 * 201);
  const std::string s = screen();
  EXPECT_EQ(s.find(" ++> Possible iteration failure in DSKCHR period/damping loop."),
            s.rfind(" ++> Possible iteration failure in DSKCHR period/damping loop."));
  EXPECT_NE(s.find("     Completing attempt #  3"), std::string::npos);
  EXPECT_NE(s.find("     Enter 99 to continue with current best estimate OR..."), std::string::npos);
  auto exact = [](float w) { return std::fabs(w - 1.0f) < 1e-5f || std::fabs(w - 2.0f) < 1e-5f; };
  // g_wsg[n - 1] is the frequency pass n starts from: the result of pass n - 1.
  for (int n = 3; n <= 21; ++n) EXPECT_TRUE(exact(g_wsg[n - 1])) << n;
  EXPECT_FALSE(exact(g_wsg[21])) << g_wsg[21];  // pass 21 relaxed
  EXPECT_NEAR(g_wsg[21], 1.5f, 1e-5f);
  // After the silent restart at pass 201 the run relaxes again from its 21st pass.
  for (int n = 203; n <= 222; ++n) EXPECT_TRUE(exact(g_wsg[n - 1])) << n;
  EXPECT_FALSE(exact(g_wsg[222]));
  for (int n = 404; n <= 423; ++n) EXPECT_TRUE(exact(g_wsg[n - 1])) << n;
  EXPECT_FALSE(exact(g_wsg[423]));
}

TEST_F(DiscPassLoop, ReturnRunsAnotherRunAndAbortStops) {
  g_k1 = g_k2 = 1.0f;
  answers("99\n");
  DSKCHR();
  stiffness_for(himem().CSG);
  g_force_calls = 0;
  clear_screen_text();
  answers("\n99\n");
  DSKCHR();
  EXPECT_EQ(g_force_calls, 4 * 201);
  EXPECT_NE(screen().find("     Completing attempt #  4"), std::string::npos);
  g_force_calls = 0;
  answers("A\n");
  EXPECT_EQ(stop_status([] { DSKCHR(); }), qio::kExitAbort);
  EXPECT_EQ(g_force_calls, 3 * 201);
}

TEST_F(DiscPassLoop, ServerModeStopsAtTheQuery) {
  g_k1 = g_k2 = 1.0f;
  answers("99\n");
  DSKCHR();
  stiffness_for(himem().CSG);
  tpcm().EDUNIT = qio::kServerUnit;
  ASSERT_EQ(qio::open_unit(qio::kServerUnit, qio::kDiagnosticsFile, qio::Form::Text, qio::Mode::Write), 0);
  EXPECT_EQ(stop_status([] { DSKCHR(); }), qio::kExitError);
}

TEST_F(DiscPassLoop, ComputedSurgeSpringFeedsThePeriodAndAZeroOneGivesTheLongestPeriod) {
  tpcm().NLIN = 0;  // no line, no spring
  DSKCHR();
  const HimemRecord& h = himem();
  EXPECT_EQ(h.WSG, 1e-15f);
  EXPECT_EQ(h.JSG, tpcm().NWP);
  EXPECT_EQ(tpcm().SGK(), 0.0f);
  tpcm().NLIN = 1;
  g_k1 = g_k2 = 200.0f;
  DSKCHR();
  EXPECT_NEAR(h.WSG, std::sqrt(200.0f / (wavcom().RHOWTR * h.SGMAS)), 1e-6f);
  EXPECT_NEAR(tpcm().SGK(), 200.0f, 1e-3f);
  // The energy table's step: twice the larger of the second surge amplitude
  // DURFAC H |response| and the design height H (2 m), over 90.
  EXPECT_NEAR(LINCOM.WVOFST[0], 2.0f * 2.0f / 90.0f, 1e-6f);
  himem().CSGRAX = cf(0.0f, 3.0f);  // A2 = 1.5 * 2 * 3
  DSKCHR();
  EXPECT_NEAR(LINCOM.WVOFST[0], 2.0f * 9.0f / 90.0f, 1e-6f);
}

}  // namespace

namespace {

float g_first_body_displ = 0.0f;
void recording_lindrv(const float*, const float*) { g_first_body_displ = tpcm().DISPL(); }

TEST_F(DiscCharacterization, TwoBodyCaseSolvesTheLinesWithTheBuoyFirst) {
  feedback_all_given();
  TPCM& t = tpcm();
  t.SIMTYP = 13;
  t.BDISPL() = 999.0f;
  const float displ = t.DISPL();
  hulls::set_disc_chr_calls({&recording_forces, &recording_lindrv});
  DSKCHR();
  EXPECT_EQ(g_first_body_displ, 999.0f);
  EXPECT_EQ(t.DISPL(), displ);
  EXPECT_EQ(t.BDISPL(), 999.0f);
}

}  // namespace

namespace {

// Mooring feedback on heave through the buoy's own force step: a line
// leaving the fairlead at 0.3 rad from the vertical with a dynamic tension
// K times its excursion stiffens heave by K cos^2(0.3), so that at the end
// WH^2 HVMAS = HC + K cos^2(0.3) / RHOWTR.
TEST_F(DiscCharacterization, MooredHeaveAddsTheLineStiffness) {
  feedback_all_given();
  TPCM& t = tpcm();
  t.LHVPRD() = 0;
  disctest::simple_line(1, 5.0f, 0.0f, kDraft, 0.0f, 300.0f, 1.5707964f - 0.3f, 100.0f);
  hulls::set_disc_chr_calls({nullptr, &no_lindrv});  // the buoy's own force step
  g_k1 = g_k2 = 2000.0f;
  g_kval = 2000.0f;
  DSKCHR();
  const HimemRecord& h = himem();
  const float kc2 = 2000.0f * std::cos(0.3f) * std::cos(0.3f);
  EXPECT_NEAR(t.HVK(), kc2, 1e-3f * kc2);
  EXPECT_NEAR(h.WH * h.WH * h.HVMAS, h.HC + kc2 / wavcom().RHOWTR, 1e-4f * h.HC);
  EXPECT_GT(h.WH, std::sqrt(h.HC / h.HVMAS));
  EXPECT_NE(h.CHVRAX, cf(0.0f, 0.0f));  // the force step's moored heave response
}

}  // namespace
