// The damping budget of the slow-drift modes: positioning damping, fixed
// damping, variances under linear damping and the square-law solution.
#include "lowfreq/driver/square_law.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "analysis/equilibrium.h"
#include "session/case_record.h"
#include "support/console_fixture.h"
#include "sysutl/stop.h"

namespace {

using namespace slowdrift;

class SquareLawTest : public qtest::ConsoleTest {
 protected:
  void SetUp() override {
    ConsoleTest::SetUp();
    reset_case_record();
    reset_equilibrium();
    tpcm().EDUNIT = 6;
    for (int k = 1; k <= 3; ++k) {
      mode_slot(k, slot::kMass) = 1000.0f * static_cast<float>(k);
      mode_slot(k, slot::kFrequency) = 0.05f * static_cast<float>(k);
      mode_slot(k, mode_group::kGamTotal) = 0.04f;
    }
  }
};

// A source's excitation measure V = pi S / (2 M^2 w^3) over gamma = c / (M w)
// is the white-noise variance pi S / (2 k c) of an oscillator of stiffness
// k = M w^2 and damping c.
TEST_F(SquareLawTest, LinearVarianceIsTheWhiteNoiseVariance) {
  const float S = 2.0e5f, M = 1000.0f, w = 0.05f, c = 8.0f;
  mode_slot(1, slot::kSourceVariances[0]) = 3.14159265f * S / (2.0f * M * M * w * w * w);
  mode_slot(1, mode_group::kGamTotal) = c / (M * w);
  SourceDamping cd{};
  cd[0] = {3.0f, 4.0f, 5.0f};
  cd[5] = {1.0f, 1.0f, 1.0f};
  const Triple C = linear_totals(FixedDamping{}, cd, false, 6);
  const double want = 3.14159265 * S / (2.0 * M * w * w * c);
  EXPECT_NEAR(mode_slot(1, mode_group::kVarTotal), want, 1e-6 * want);
  EXPECT_FLOAT_EQ(mode_slot(1, mode_group::kGamEffective), c / (M * w));
  EXPECT_EQ(C, (Triple{4.0f, 5.0f, 6.0f}));
}

TEST_F(SquareLawTest, FixedSurgeDampingOfFivePercentReplacesEveryOtherSource) {
  mode_slot(1, mode_group::kGamTotal) = 0.33f;
  mode_slot(1, slot::kSourceVariances[0]) = 0.5f;
  mode_slot(1, slot::kSourceVariances[10]) = 0.25f;
  const Triple dp = positioning_damping(1, 0, 10.0f, 0.0f, 0.0f);
  EXPECT_FLOAT_EQ(mode_slot(1, mode_group::kGamTotal), 0.33f + 0.2f);
  EXPECT_FLOAT_EQ(dp[0], 0.2f * 1000.0f * 0.05f);
  EXPECT_EQ(dp[2], 0.0f);
  FixedDamping fixed;
  fixed.on[0] = true;
  fixed.percent[0] = 5.0f;
  SourceDamping cd{};
  cd[0] = {100.0f, 0.0f, 0.0f};
  const Triple C = linear_totals(fixed, cd, false, 6);
  EXPECT_FLOAT_EQ(mode_slot(1, mode_group::kGamTotal), 0.1f);
  EXPECT_FLOAT_EQ(mode_slot(1, mode_group::kGamEffective), 0.1f);
  EXPECT_FLOAT_EQ(mode_slot(1, mode_group::kVarTotal), 0.75f / 0.1f);
  EXPECT_FLOAT_EQ(C[0], 0.1f * 1000.0f * 0.05f);
}

TEST_F(SquareLawTest, PositioningBitsActOnTheirOwnModes) {
  const Triple yaw_only = positioning_damping(2, 1, 10.0f, 10.0f, 5.0f);  // bit 1 of DPRFLG clear
  EXPECT_FLOAT_EQ(mode_slot(1, mode_group::kGamTotal), 0.04f);
  EXPECT_FLOAT_EQ(mode_slot(3, mode_group::kGamTotal), 0.04f + 0.1f);
  EXPECT_FLOAT_EQ(yaw_only[2], 5.0f * 0.15f * 3000.0f / 50.0f);
  positioning_damping(3, 0, 0.0f, 10.0f, 0.0f);
  EXPECT_FLOAT_EQ(mode_slot(2, mode_group::kGamTotal), 0.04f + 0.2f);
}

TEST_F(SquareLawTest, AZeroPercentOverrideIsAFatalError) {
  FixedDamping fixed;
  fixed.on[1] = true;
  fixed.percent[1] = 0.0f;
  EXPECT_EQ(stop_status([&] { linear_totals(fixed, SourceDamping{}, false, 6); }), qio::kExitError);
  EXPECT_NE(screen().find(" ++> FATAL error: Sway"), std::string::npos) << screen();
}

// sigma^2 (1 + sigma) = 1: sigma = 0.75488, and the damping grows by the
// factor 1 + sigma, so every variance of the mode shrinks by 1/(1 + sigma).
// The same cubic in other units: sigma0 = s and CYQTP = 1/s give the root
// 0.75488 s.  A yaw RMS of a few milliradians is found to the same relative
// accuracy as a surge RMS in metres, and a surge RMS of hundreds of feet (a
// residual whose terms, of size s^2, a 4-byte real holds to 0.0156 at s =
// 430, beyond an absolute tolerance of 0.01) as one of a few.
TEST_F(SquareLawTest, TheRootHasTheSameRelativeAccuracyInAnyUnit) {
  const float gam = 0.04f, M = 1000.0f;
  for (float s : {0.003f, 0.01f, 0.2f, 1.0f, 30.0f, 430.0f, 3000.0f}) {
    mode_slot(3, mode_group::kGamTotal) = gam;
    mode_slot(3, mode_group::kVarTotal) = s * s;
    const float H = 0.0f, L = M * gam / s;  // CYQTP = 1/s
    const SquareLawOutcome o = square_law_mode(3, H, L, M, 6);
    EXPECT_TRUE(o.solved);
    EXPECT_NEAR(o.sigma / s, 0.75488f, 0.005f) << "sigma0 " << s;
  }
}

TEST_F(SquareLawTest, UnitCubicCoefficientAndUnitVariance) {
  const float gam = 0.04f, M = 1000.0f;
  mode_slot(1, slot::kSourceVariances[0]) = 0.75f;
  mode_slot(1, slot::kSourceVariances[4]) = 0.25f;
  mode_slot(1, mode_group::kVarTotal) = 1.0f;
  const float H = 0.25f * M * gam, L = 0.75f * M * gam;  // CYQTP = 1
  const SquareLawOutcome o = square_law_mode(1, H, L, M, 6);
  EXPECT_TRUE(o.solved);
  EXPECT_NEAR(o.sigma, 0.75488f, 2e-4f);
  EXPECT_NEAR(o.ratio, 0.56984f, 2e-4f);
  EXPECT_NEAR(mode_slot(1, mode_group::kVarTotal), 0.56984f, 2e-4f);
  EXPECT_FLOAT_EQ(mode_slot(1, slot::kSourceVariances[0]), 0.75f * o.ratio);
  EXPECT_FLOAT_EQ(mode_slot(1, slot::kSourceVariances[4]), 0.25f * o.ratio);
  EXPECT_FLOAT_EQ(mode_slot(1, mode_group::kGamEffective), gam + mode_slot(1, mode_group::kGamSquareLaw));
  EXPECT_FLOAT_EQ(mode_slot(1, mode_group::kGamSqLine), o.sigma * L / M);
  EXPECT_FLOAT_EQ(o.c_hull, o.sigma * H * 0.05f);
}

TEST_F(SquareLawTest, ZeroCoefficientKeepsSigmaAndATinyVarianceIsNotSolved) {
  mode_slot(2, mode_group::kVarTotal) = 4.0f;
  mode_slot(2, slot::kSourceVariances[1]) = 4.0f;
  SquareLawOutcome o = square_law_mode(2, 0.0f, 0.0f, 1000.0f, 6);
  EXPECT_NEAR(o.sigma, 2.0f, 0.02f);
  EXPECT_FLOAT_EQ(o.ratio, 1.0f);
  EXPECT_FLOAT_EQ(mode_slot(2, slot::kSourceVariances[1]), 4.0f);

  mode_slot(3, mode_group::kVarTotal) = 1.0e-21f;
  o = square_law_mode(3, 5.0f, 5.0f, 1000.0f, 6);
  EXPECT_FALSE(o.solved);
  EXPECT_EQ(mode_slot(3, mode_group::kGamSquareLaw), 0.0f);
  EXPECT_FLOAT_EQ(mode_slot(3, mode_group::kGamEffective), 0.04f);
  EXPECT_EQ(mode_slot(3, mode_group::kVarTotal), 1.0e-21f);
}

TEST_F(SquareLawTest, FailureDialogueGoesOnOnlyWith99AtTheConsole) {
  struct Case { int screen; const char* answer; int status; };  // status -1: goes on
  const Case cases[] = {{6, "99\n", -1}, {6, "\n", qio::kExitError}, {6, "98\n", qio::kExitError},
                        {41, "99\n", qio::kExitError}};
  for (const Case& c : cases) {
    answers(c.answer);
    const int st = stop_status([&] { more_iterations_or_stop(2, c.screen); });
    EXPECT_EQ(st, c.status) << c.answer << c.screen;
  }
  EXPECT_NE(screen().find("\n ++> Sway convergence failure In DIREVU/QDYNAM square-law damping algorithm.\n"
                          "     Check data file and rerun simulation OR input 99 after\n"
                          "     \"<<RETURN>> to continue:\" Prompt for additional iterations\n\n"),
            std::string::npos)
      << screen();
}

// An unattended run cannot answer 99: its transcript says that it stops, not
// that it answered and goes on, and nothing is read.
TEST_F(SquareLawTest, AnUnattendedRunSaysItStopsAtTheFailure) {
  answers("99\n");
  std::string transcript;
  {
    ASSERT_EQ(qio::open_unit(qio::kServerUnit, "Diagnostics.qrpt", qio::Form::Text, qio::Mode::Write), 0);
    EXPECT_EQ(stop_status([] { more_iterations_or_stop(1, qio::kServerUnit); }), qio::kExitError);
    ASSERT_EQ(qio::close_unit(qio::kServerUnit), 0);
    transcript = qtest::slurp("Diagnostics.qrpt");
  }
  EXPECT_NE(transcript.find("Prompt for additional iterations\r\n\r\n >>> Unattended run: no one can answer; the "
                            "run stops.\r\n"),
            std::string::npos)
      << transcript;
  EXPECT_EQ(transcript.find("goes on"), std::string::npos) << transcript;
}

TEST_F(SquareLawTest, FixedModesAreSkippedButTheirMassesFormed) {
  SquareLawFrame f;
  f.EMSURG_R = 1234.0f;
  f.EMASSW_R = 2345.0f;
  f.G = 9.8f;
  FixedDamping fixed;
  for (bool& b : fixed.on) b = true;
  int calls = 0;
  SourceDamping cd{};
  const SquareLawResults r = square_law_iteration(
      f, fixed, [&](int, float, bool, bool, float&, float&) { ++calls; }, cd, 6);
  EXPECT_EQ(calls, 0);
  EXPECT_EQ(r.EQ_MASS_MODE1, 1234.0f);
  EXPECT_EQ(r.EQ_MASS_MODE2, 2345.0f);
  EXPECT_EQ(cd[kSourceLinesSquareLaw], (Triple{0, 0, 0}));
  EXPECT_EQ(cd[kSourceHullSquareLaw], (Triple{0, 0, 0}));
}

}  // namespace

namespace {

// The mode masses of the iteration by variant: surge along the offset unless
// a legacy spread mooring works in vessel axes; sway across the offset, in
// vessel axes (legacy spread) or the pendulum's inertia over its squared arm
// (single-point mooring); the offset frame goes to the line drag.
TEST_F(SquareLawTest, ModeMassesAndFrameByVariant) {
  struct Case { bool not_legacy, spread; float m1, m2; bool rot; };
  // EMSURG 1000, EMASSW 2000 (group masses); offset frame 1234, 2345;
  // pendulum 9000 over 4.
  const Case cases[] = {{true, true, 1234.0f, 2345.0f, true},
                        {false, true, 1000.0f, 2000.0f, false},
                        {true, false, 1234.0f, 2250.0f, true},
                        {false, false, 1234.0f, 2250.0f, true}};
  for (const Case& c : cases) {
    SquareLawFrame f;
    f.NOT_LEGACY = c.not_legacy;
    f.SPREAD = c.spread;
    f.LSPM = !c.spread;
    f.EMSURG_R = 1234.0f;
    f.EMASSW_R = 2345.0f;
    f.EMOI_COMP = 9000.0f;
    f.SPMARM2 = 4.0f;
    f.G = 9.8f;
    FixedDamping fixed;
    fixed.on[1] = fixed.on[2] = true;
    std::vector<bool> frames;
    SourceDamping cd{};
    const SquareLawResults r = square_law_iteration(
        f, fixed, [&](int, float, bool rot, bool oop, float&, float&) {
          frames.push_back(rot);
          EXPECT_FALSE(oop);
        },
        cd, 6);
    EXPECT_EQ(r.EQ_MASS_MODE1, c.m1) << c.not_legacy << c.spread;
    EXPECT_EQ(r.EQ_MASS_MODE2, c.m2) << c.not_legacy << c.spread;
    EXPECT_EQ(frames, std::vector<bool>{c.rot}) << c.not_legacy << c.spread;
  }
}

}  // namespace
