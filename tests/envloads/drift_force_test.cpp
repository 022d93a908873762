// Mean and slowly varying drift forces, the drift coefficient model's current
// corrections and the group speed at the drift peak.
#include "envloads/drift_force.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <span>
#include <string>
#include <vector>

#include "drift_fixture.h"
#include "envloads/drift_model.h"
#include "envloads/wave_current.h"
#include "sysutl/fmt.h"
#include "vessel/wave_psd.h"
#include "vexnal/waves.h"

namespace {

using drifttest::kPi;

class DriftForceTest : public drifttest::DriftCase {
 protected:
  // Pierson-Moskowitz spectrum of height hs and peak period tp on the grid.
  void pm(float hs, float tp) {
    const double wp = 2.0 * kPi / tp;
    for (int i = 0; i < 99; ++i) {
      const double w = wavcom().W[i];
      psd[i] = static_cast<float>(5.0 / 16.0 * hs * hs * std::pow(wp, 4) / std::pow(w, 5) *
                                  std::exp(-1.25 * std::pow(wp / w, 4)));
    }
  }
  // A user file of coefficient c (all components) over headings 0..360.
  void unit_file(const char* c) {
    std::string s = "2 3\n";
    for (const char* h : {"0", "180", "360"}) {
      s += std::string(h) + "\n";
      s += std::string("0.01 ") + c + " " + c + " " + c + "\n";
      s += std::string("10.0 ") + c + " " + c + " " + c + "\n";
    }
    write("DRFTCOFS.txt", s);
  }
  float sweep_value(envl::DriftSweep& S, int lcomp, int iw, int douser, float relang, const char* by = "DRIFTF",
                    const char* file = "DRFTCOFS.txt ") {
    int frstim = 1;
    float v = 0.0f;
    for (int i = 1; i <= iw; ++i)
      v = DRFTC(S, lcomp, i, douser, douser == 1 ? 1 : NIBVAL_model, file, relang, frstim, by, 1);
    return v;
  }
  int NIBVAL_model = 0;
  float psd[100] = {};
};

TEST_F(DriftForceTest, FullReflectionOnAWallOfTheBeam) {
  // Coefficient 1: the mean force on a reflecting wall of width B is
  // rho g B a^2 / 2 per regular wave, rho g B m0 in a sea of variance m0.
  model(1);
  unit_file("1.0");
  pm(4.0f, 10.0f);
  float wc = 0.0f;
  const float f = DRIFTF(0, 1, 0.0f, psd, wc, false, 1);
  float m0 = 0.0f, m2 = 0.0f;
  SMPINT(psd, m0, m2);
  EXPECT_NEAR(f, m0, 1e-6 * m0);
  // m0 over the grid's band [w1, w2] in closed form:
  // (Hs^2/16) [exp(-B/w2^4) - exp(-B/w1^4)], B = 1.25 wp^4.
  const double B = 1.25 * std::pow(2.0 * kPi / 10.0, 4);
  const double band =
      1.0 * (std::exp(-B / std::pow(2.0 * kPi / 4.0, 4)) - std::exp(-B / std::pow(2.0 * kPi / 28.5, 4)));
  EXPECT_NEAR(f * wavcom().BOWCF, 1.025 * 50.0 * band, 0.002 * 51.25);
  EXPECT_NEAR(f * wavcom().BOWCF, 1.025 * 50.0 * m0, 1e-5 * 51.25);
  // Mean mode keeps the sign; the spectral mode is a magnitude.
  envl::reset_envloads_run();
  unit_file("-1.0");
  EXPECT_NEAR(DRIFTF(0, 2, 0.0f, psd, wc, false, 1), -m0, 1e-6 * m0);
  wc = 0.0f;
  float sq[100] = {};
  for (int i = 0; i < 99; ++i) sq[i] = psd[i] * psd[i];
  float sq0 = 0.0f;
  SMPINT(sq, sq0, m2);
  EXPECT_NEAR(DRIFTF(1, 2, 0.0f, psd, wc, false, 1), sq0, 1e-5 * sq0);
  EXPECT_EQ(screen(), "");
}

TEST_F(DriftForceTest, DifferenceFrequencyIntegral) {
  pm(4.0f, 10.0f);
  const WavcomRecord& wc = wavcom();
  float g = 0, gd = 0, v1 = 7, v2 = 7, mu = 0.0f;
  GET_GVAR(mu, wc.W, 99, psd, g, gd, v1, v2);
  float sq[100] = {};
  for (int i = 0; i < 99; ++i) sq[i] = psd[i] * psd[i];
  float m0 = 0, m2 = 0;
  SMPINT(sq, m0, m2);
  EXPECT_NEAR(g, m0, 1e-6 * m0);
  EXPECT_NEAR(gd, m2, 1e-6 * m2);
  EXPECT_EQ(v1, 0.0f);
  EXPECT_EQ(v2, 0.0f);
  // A box spectrum S on [0.5, 1.0]: the overlap S^2 (dw - mu).
  float box[100] = {};
  for (int i = 0; i < 99; ++i) box[i] = (wc.W[i] >= 0.5f && wc.W[i] <= 1.0f) ? 2.0f : 0.0f;
  for (float m : {0.05f, 0.1f, 0.2f, 0.3f}) {
    float mm = m;
    GET_GVAR(mm, wc.W, 99, box, g, gd, v1, v2);
    EXPECT_NEAR(g, 4.0 * (0.5 - m), 4.0 * 0.05) << m;  // the edges are smeared over a grid step (0.04 rad/s)
    float g2 = 0, gd2 = 0;
    mm = m;
    GET_GVAR2(mm, wc.W, 99, box, box, g2, gd2);
    EXPECT_FLOAT_EQ(g2, g);
  }
  // Beyond the band width nothing overlaps.
  float mm = 0.6f;
  GET_GVAR(mm, wc.W, 99, box, g, gd, v1, v2);
  EXPECT_EQ(g, 0.0f);
  // The cross product of two spectra is symmetric in them.
  float g12 = 0, g21 = 0;
  mm = 0.1f;
  GET_GVAR2(mm, wc.W, 99, psd, box, g12, gd);
  mm = 0.1f;
  GET_GVAR2(mm, wc.W, 99, box, psd, g21, gd);
  EXPECT_FLOAT_EQ(g12, g21);
}

TEST_F(DriftForceTest, NegativeDifferenceFrequencyAtTheConsole) {
  pm(4.0f, 10.0f);
  model(1);
  unit_file("1.0");
  answers("c\n");
  float wc = -0.05f;
  const float a = DRIFTF(1, 1, 0.0f, psd, wc, false, 1);
  EXPECT_EQ(wc, 0.05f);
  EXPECT_NE(screen().find(" Negative DELTAW in GET_GVAR, using ABS[DELTAW]; press c + <Return> to continue"),
            std::string::npos);
  clear_screen_text();
  // The caller's value now holds the magnitude: a second call is silent.
  EXPECT_EQ(DRIFTF(1, 1, 0.0f, psd, wc, false, 1), a);
  EXPECT_EQ(screen(), "");
}

TEST_F(DriftForceTest, NegativeDifferenceFrequencyInServerMode) {
  ASSERT_EQ(qio::open_unit(41, "Diagnostics.qrpt", qio::Form::Text, qio::Mode::Write), 0);
  tpcm().EDUNIT = 41;
  pm(4.0f, 10.0f);
  model(1);
  unit_file("1.0");
  answers("");  // nothing to read: a read would end the run
  float wc = -0.05f;
  float pos = 0.05f;
  const float want = DRIFTF(1, 1, 0.0f, psd, pos, false, 1);
  EXPECT_EQ(stop_status([&] { EXPECT_EQ(DRIFTF(1, 1, 0.0f, psd, wc, false, 1), want); }), -1);
  EXPECT_EQ(wc, 0.05f);
  qio::close_all();
  const std::string diag = qtest::slurp("Diagnostics.qrpt");
  EXPECT_NE(diag.find(" Negative DELTAW in GET_GVAR, using ABS[DELTAW]"), std::string::npos);
  EXPECT_NE(diag.find("continuing with ABS[DELTAW]"), std::string::npos);
  EXPECT_EQ(screen(), "");
}

TEST_F(DriftForceTest, DebugLineOfTheSlowDriftDensity) {
  pm(4.0f, 10.0f);
  model(1);
  unit_file("1.0");
  tpcm().NBUG = 1;
  float wc = 0.0f;
  const float v = DRIFTF(1, 1, 0.0f, psd, wc, false, 1);
  EXPECT_EQ(screen(), " GVAR =" + qio::fmt_f(v, 10, 4) + "\n");
}

TEST_F(DriftForceTest, CurrentOffAndAlongTheWaves) {
  model(7);
  NIBVAL_model = 7;
  envl::DriftSweep S;
  // Current off: no enhancement, flux along the waves, the grid wave number.
  sweep_value(S, 1, 10, 0, 0.4f);
  EXPECT_EQ(S.CRNHNC, 1.0f);
  EXPECT_EQ(S.FLXANG1, 0.4f);
  EXPECT_EQ(S.FLXANG2, 0.4f);
  EXPECT_EQ(S.KCOMOV, wavcom().WVK[9]);
  // Waves from astern (travelling forward) on a current towards the bow.
  current(3.0f, 0.0f);
  const float U = 3.0f * 0.5142f;
  envl::DriftSweep C;
  sweep_value(C, 1, 10, 0, 3.1415927f);
  const double w = wavcom().W[9];
  const double k = ((2.0 * U * w + 9.8) - std::sqrt(9.8 * 9.8 + 4.0 * U * w * 9.8)) / (2.0 * U * U);
  EXPECT_NEAR(C.KCOMOV, k, 2e-5 * k);
  EXPECT_NEAR(C.GRPSPQ, 0.5 * std::sqrt(9.8 / k), 1e-4);
  EXPECT_NEAR(C.CRNHNC, std::pow(1.0 + U / C.GRPSPQ, 2), 1e-5);
  EXPECT_NEAR(C.WCOMOV, w - U * k, 1e-5);
}

TEST_F(DriftForceTest, LegacyGroupSpeedSweepSeesNoCurrent) {
  model(2);
  NIBVAL_model = 2;
  tpcm().LEGDFC = 1;
  float calm[99];
  envl::DriftSweep S;
  for (int i = 1; i <= 99; ++i) calm[i - 1] = sweep_value(S, 1, i, 0, 0.3f, "GRPSPD");
  current(2.5f, 40.0f);
  for (int i = 1; i <= 99; i += 7) EXPECT_EQ(sweep_value(S, 1, i, 0, 0.3f, "GRPSPD"), calm[i - 1]) << i;
  // Another caller sees the Doppler shift.
  EXPECT_NE(sweep_value(S, 1, 40, 0, 0.3f, "DRIFTF"), calm[39]);
}

TEST_F(DriftForceTest, UserCoefficientsWithoutCurrentCorrectionUseTheGridFrequency) {
  // Coefficient = frequency: linear, so the interpolation is exact.
  write("DRFTCOFS.txt", "2 2\n0\n0.1 0.1 0.1 0.1\n2.0 2.0 2.0 2.0\n360\n0.1 0.1 0.1 0.1\n2.0 2.0 2.0 2.0\n");
  current(3.0f, 30.0f);
  tpcm().CURCOR() = 0;
  envl::DriftSweep S;
  for (int i : {1, 20, 60, 99}) EXPECT_NEAR(sweep_value(S, 1, i, 1, 0.7f), wavcom().W[i - 1], 1e-5) << i;
  EXPECT_EQ(S.CRNHNC, 1.0f);
  EXPECT_EQ(S.FLXANG1, 0.7f);
}

TEST_F(DriftForceTest, EnhancementFactorOfACylinderModelActsSquared) {
  model(7);
  NIBVAL_model = 7;
  envl::DriftSweep S;
  const float one = sweep_value(S, 1, 30, 0, 0.0f);
  tpcm().WVFCX() = 1.5f;
  const float more = sweep_value(S, 1, 30, 0, 0.0f);
  ASSERT_NE(one, 0.0f);
  EXPECT_NEAR(more / one, 2.25, 1e-5);
  // Head seas push the cylinder aft; yaw is zero for the cylinder and buoy models.
  EXPECT_LT(one, 0.0f);
  for (int m : {3, 4, 5, 7}) {
    model(m);
    NIBVAL_model = m;
    EXPECT_EQ(sweep_value(S, 3, 30, 0, 0.5f), 0.0f) << m;
  }
}

// The cylinder models scale by the relative motion of the wave system's
// column: the square root of the squared response at the wave number (the
// response itself with the legacy cylinder coefficients), the end value
// beyond the grid.
TEST_F(DriftForceTest, CylinderModelsScaleByTheRelativeMotionOfTheWaveSystem) {
  model(7);
  auto value = [](int iw, int system, float relang) {
    envl::DriftSweep S;
    int frstim = 1;
    float v = 0.0f;
    for (int i = 1; i <= iw; ++i) v = DRFTC(S, 1, i, 0, 7, "", relang, frstim, "DRIFTF", system);
    return v;
  };
  const float* wvk = wavcom().WVK;
  const float base = value(40, 2, 0.0f);
  for (int i = 0; i < 100; ++i) {
    pascom().RLRAOH2[0][i] = 9.0f;
    pascom().RLRAOH2[1][i] = 0.25f + (i < 99 ? wvk[i] : 0.0f);
    pascom().RLRAOH2[2][i] = 4.0f;
  }
  ASSERT_NE(base, 0.0f);
  EXPECT_NEAR(value(40, 2, 0.0f) / base, std::sqrt(0.25 + wvk[39]), 1e-5);
  EXPECT_NEAR(value(40, 1, 0.0f) / base, 3.0, 1e-5);
  EXPECT_NEAR(value(40, 3, 0.0f) / base, 2.0, 1e-5);
  tpcm().LEG_CYL_DFC = 1;
  EXPECT_NEAR(value(40, 2, 0.0f) / base, 0.25 + wvk[39], 1e-5);
  tpcm().LEG_CYL_DFC = 0;
  // A following current lengthens the longest grid wave beyond the grid: the
  // value at the last grid point, not the line through the end pair.
  current(3.0f, 0.0f);
  const float plain = value(99, 3, 3.1415927f);
  EXPECT_NEAR(value(99, 2, 3.1415927f) / plain, std::sqrt(0.25 + wvk[98]) / 2.0, 1e-5);
}

// The legacy semisubmersible reads its curve at w / (2 pi / sqrt(LWL/g)); the
// round hull rises with tanh(k LWL / 2 - 3.5) to 2/3.  Deep water (shallow
// factor 1), waves from ahead push aft.
TEST_F(DriftForceTest, LegacySemiAndRoundHullCurvesOnTheGrid) {
  tpcm().XSHDOW() = 1.3f;
  for (int iw : {20, 50, 80}) {
    const double w = wavcom().W[iw - 1];
    model(3);
    NIBVAL_model = 3;
    envl::DriftSweep S;
    const double X = w / (2.0 * kPi / std::sqrt(300.0 / 9.8));
    const double semi = 1.3 * std::max(0.0, (std::tanh(3.14159 * (3.0 * X - 1.0)) + 0.99627) * 0.5001);
    EXPECT_NEAR(sweep_value(S, 1, iw, 0, 0.0f), -semi, 2e-5) << iw;
    model(4);
    NIBVAL_model = 4;
    const double k = drifttest::wave_number(w, 1000.0, 9.8);
    const double round = (1.0 + std::tanh(0.5 * k * 300.0 - 3.5)) * 0.33333;
    EXPECT_NEAR(sweep_value(S, 1, iw, 0, 0.0f), -round, 2e-5) << iw;
  }
  // Shallow water: the factor 1 + 2kh / sinh 2kh of the finite-depth group speed.
  tpcm().DEPTH = 30.0f;
  for (int i = 0; i < 99; ++i) wavcom().WVK[i] = static_cast<float>(drifttest::wave_number(wavcom().W[i], 30.0, 9.8));
  for (int iw : {20, 50, 80}) {
    const double k = drifttest::wave_number(wavcom().W[iw - 1], 30.0, 9.8), kh = k * 30.0;
    const double round = (1.0 + std::tanh(0.5 * k * 300.0 - 3.5)) * 0.33333 * (1.0 + 2.0 * kh / std::sinh(2.0 * kh));
    envl::DriftSweep S;
    EXPECT_NEAR(sweep_value(S, 1, iw, 0, 0.0f), -round, 1e-4 * round) << iw;
  }
}

TEST_F(DriftForceTest, HeadSeasOnTheLegacyTanker) {
  model(2);
  NIBVAL_model = 2;
  envl::DriftSweep S;
  sweep_value(S, 1, 1, 0, 0.0f);
  EXPECT_NEAR(S.ANGFCQ, -0.36, 1e-6);
  // High frequencies: the capped curve in deep water (shallow-water factor 1).
  const float x = wavcom().W[0] / 0.5f;
  EXPECT_NEAR(sweep_value(S, 1, 1, 0, 0.0f), -0.36 * std::min(1.67, 1.0 + 1.03 / std::pow(x, 11.4)), 1e-5);
}

TEST_F(DriftForceTest, ShortWaveLimitOfTheBuoyModelIsTheCylinderReflection) {
  // Short waves on a round hull: the reflection limit 2/3 of a vertical cylinder.
  model(4);
  NIBVAL_model = 4;
  envl::DriftSweep S;
  EXPECT_NEAR(sweep_value(S, 1, 1, 0, 0.0f), -2.0 / 3.0, 1e-4);
  EXPECT_NEAR(sweep_value(S, 2, 1, 0, -1.5707964f), 2.0 / 3.0, 1e-4);  // from starboard: pushed to port
  model(5);
  NIBVAL_model = 5;
  // The caisson: the diffraction series of a cylinder of the beam, draft factor 1 - exp(-2kT).
  const double k = wavcom().WVK[0];
  EXPECT_NEAR(sweep_value(S, 1, 1, 0, 0.0f), -drifttest::cylinder_series(25.0 * k) * (1.0 - std::exp(-36.0 * k)), 2e-4);
}

// Inside a sweep scope DRIFTF gives the bits of a call made on its own, and
// leaves the context records as that call would, for every component,
// difference frequency and built-in model (with the turn of the energy flux
// on the exposed side); a changed angle, wave system or spectrum is swept
// afresh.
TEST_F(DriftForceTest, SweepScopeGivesTheBitsOfSeparateCalls) {
  pm(4.0f, 10.0f);
  float psd2[100] = {};
  for (int i = 0; i < 100; ++i) psd2[i] = 1.3f * psd[i];
  current(2.0f, 60.0f);
  tpcm().CURCOR() = 1;
  struct Call {
    float relang, wc;
    const float* spectrum;
    int system;
  };
  const Call calls[] = {{0.3f, 0.01f, psd, 1}, {0.3f, 0.03f, psd, 1}, {0.5f, 0.03f, psd, 1},
                        {0.5f, 0.03f, psd2, 1}, {0.5f, 0.01f, psd2, 2}, {0.5f, 0.02f, psd2, 2}};
  pascom().RLRAOH2[1][40] = 3.0f;  // the second wave system moves otherwise
  struct Out {
    std::uint32_t v;
    std::uint32_t records[4];  // LOCALCS, LOCALQ
  };
  auto run = [&](const Call& c, int comp) {
    float wc = c.wc;
    const float v = DRIFTF(1, comp, c.relang, std::span<const float>(c.spectrum, 100), wc, false, c.system);
    Out o{std::bit_cast<std::uint32_t>(v), {}};
    std::memcpy(o.records, &LOCALCS, sizeof LOCALCS);
    std::memcpy(o.records + 2, &LOCALQ, sizeof LOCALQ);
    return o;
  };
  for (int m : {2, 5, 6, 7}) {
    SCOPED_TRACE(m);
    model(m);
    Out alone[6][3], shared[6][3];
    // Each record word starts from the same state in both passes.
    LOCALCS = {};
    LOCALQ = {};
    for (int i = 0; i < 6; ++i)
      for (int comp = 1; comp <= 3; ++comp) alone[i][comp - 1] = run(calls[i], comp);
    LOCALCS = {};
    LOCALQ = {};
    {
      const envl::DriftSweepScope scope;
      for (int i = 0; i < 6; ++i)
        for (int comp = 1; comp <= 3; ++comp) shared[i][comp - 1] = run(calls[i], comp);
    }
    for (int i = 0; i < 6; ++i)
      for (int comp = 0; comp < 3; ++comp) {
        EXPECT_EQ(shared[i][comp].v, alone[i][comp].v) << i << " " << comp;
        for (int w = 0; w < 4; ++w) EXPECT_EQ(shared[i][comp].records[w], alone[i][comp].records[w]) << i << " " << w;
      }
    // The calls differ, so a sweep kept too long would show.
    for (int i = 1; i < 6; ++i) EXPECT_NE(alone[i][1].v, alone[i - 1][1].v) << i;
    // A sweep taken again after another one leaves the records as it did.
    const int order[] = {0, 2, 0, 4, 2};
    Out again_alone[5], again_shared[5];
    for (int k = 0; k < 5; ++k) again_alone[k] = run(calls[order[k]], 2);
    {
      const envl::DriftSweepScope scope;
      for (int k = 0; k < 5; ++k) again_shared[k] = run(calls[order[k]], 2);
    }
    EXPECT_EQ(std::memcmp(again_alone, again_shared, sizeof again_alone), 0);
  }
}

// The kept sweeps of a sweep scope follow every input of their key, one row
// each: component, wave system, wave angle, spectrum and grid size.  A row
// is a few calls whose last two differ in that input alone: the last call
// made on its own first differs from the one before it, and then every call
// of the row made inside one scope gives the bits and leaves the context
// records of the same call made on its own.  The grid-size row first leaves
// a sweep of the whole grid at another angle in the slot that the shorter
// sweep takes next, so that a longer sweep served from the shorter one
// would take that angle's tail.
TEST_F(DriftForceTest, KeptSweepsFollowEveryInputOfTheirKey) {
  pm(4.0f, 10.0f);
  float psd2[100] = {};
  std::copy(psd, psd + 100, psd2);
  psd2[30] *= 1.3f;
  float flat[100];  // energy at every grid frequency, the long periods too
  std::fill(flat, flat + 100, 0.5f);
  current(2.0f, 60.0f);
  pascom().RLRAOH2[1][40] = 3.0f;  // the second wave system moves otherwise
  struct Call {
    int comp;
    float relang;
    const float* spectrum;
    int system, nwp;
  };
  struct Row {
    const char* what;
    std::vector<Call> calls;
  };
  const Row rows[] = {
      {"component", {{1, 0.5f, psd, 1, 99}, {2, 0.5f, psd, 1, 99}}},
      {"wave system", {{2, 0.5f, psd, 1, 99}, {2, 0.5f, psd, 2, 99}}},
      {"wave angle", {{2, 0.5f, psd, 1, 99}, {2, 0.3f, psd, 1, 99}}},
      {"spectrum", {{2, 0.5f, psd, 1, 99}, {2, 0.5f, psd2, 1, 99}}},
      {"grid size",
       {{2, 0.3f, flat, 1, 99}, {1, 0.3f, flat, 1, 99}, {3, 0.3f, flat, 1, 99}, {2, 0.5f, flat, 1, 61},
        {2, 0.5f, flat, 1, 99}}},
  };
  struct Out {
    std::uint32_t v;
    std::uint32_t records[4];  // LOCALCS, LOCALQ
    bool operator==(const Out&) const = default;
  };
  auto run = [&](const Call& c) {
    tpcm().NWP = c.nwp;
    float wc = 0.03f;
    const float v = DRIFTF(1, c.comp, c.relang, std::span<const float>(c.spectrum, 100), wc, false, c.system);
    Out o{std::bit_cast<std::uint32_t>(v), {}};
    std::memcpy(o.records, &LOCALCS, sizeof LOCALCS);
    std::memcpy(o.records + 2, &LOCALQ, sizeof LOCALQ);
    return o;
  };
  for (int m : {5, 7}) {  // (the tankers do not read the wave system)
    model(m);
    for (const Row& row : rows) {
      SCOPED_TRACE(testing::Message() << "model " << m << ", " << row.what);
      const std::size_t n = row.calls.size();
      std::vector<Out> alone(n), shared(n);
      LOCALCS = {};
      LOCALQ = {};
      for (std::size_t i = 0; i < n; ++i) alone[i] = run(row.calls[i]);
      EXPECT_NE(alone[n - 1].v, alone[n - 2].v) << "the row moves nothing";
      LOCALCS = {};
      LOCALQ = {};
      {
        const envl::DriftSweepScope scope;
        for (std::size_t i = 0; i < n; ++i) shared[i] = run(row.calls[i]);
      }
      for (std::size_t i = 0; i < n; ++i) EXPECT_TRUE(shared[i] == alone[i]) << "call " << i;
    }
  }
}

TEST_F(DriftForceTest, CurrentAcrossTheWavesTurnsTheEnergyFlux) {
  model(7);
  NIBVAL_model = 7;
  current(3.0f, 90.0f);  // across waves from ahead
  const double U = 3.0 * 0.5142;
  envl::DriftSweep S;
  sweep_value(S, 2, 30, 0, 0.0f);
  EXPECT_EQ(S.KCOMOV, wavcom().WVK[29]);  // no in-line component: the grid wave number
  const double cg = S.GRPSPQ;
  // Energy travels at cg e + U with e = (-1, 0) and U = (0, U).
  EXPECT_NEAR(S.CRNHNC, 1.0 + U * U / (cg * cg), 1e-5);
  EXPECT_NEAR(S.FLXANG2, std::atan2(-U, cg), 1e-5);
  EXPECT_EQ(S.FLXANG1, S.FLXANG2);
  // Legacy interaction: the flux stays along the waves.
  tpcm().LEGDFC = 1;
  sweep_value(S, 2, 30, 0, 0.0f);
  EXPECT_EQ(S.FLXANG1, 0.0f);
  EXPECT_NEAR(S.CRNHNC, 1.0, 1e-6);
}

TEST_F(DriftForceTest, TankerOf2001InHeadSeas) {
  model(6);
  NIBVAL_model = 6;
  envl::DriftSweep S;
  const float x = wavcom().W[0] / 0.5f;
  EXPECT_NEAR(sweep_value(S, 1, 1, 0, 0.0f), -0.36 * std::min(1.67, 1.0 + 1.03 / std::pow(x, 11.4)), 1e-5);
  EXPECT_NEAR(S.ANGFCQ, -0.36, 1e-6);
  // Head seas on a symmetric waterline: no sway force.
  EXPECT_NEAR(sweep_value(S, 2, 1, 0, 0.0f), 0.0, 1e-6);
}

TEST_F(DriftForceTest, BlockedWavesGiveNothingAndKeepTheSweepOpen) {
  model(7);
  current(4.0f, 0.0f);  // towards the bow, against waves from ahead: blocks w > g / (4 U) = 1.19 rad/s
  envl::DriftSweep S;
  int frstim = 1;
  const float limit = 9.8f / (4.0f * 4.0f * 0.5142f);
  int first = 0;
  for (int i = 1; i <= 99; ++i) {
    const float v = DRFTC(S, 1, i, 0, 7, "", 0.0f, frstim, "DRIFTF", 1);
    const float w = wavcom().W[i - 1];
    if (w > limit + 0.01f) {
      EXPECT_EQ(v, 0.0f) << i;
    }
    if (w < limit - 0.01f) {
      EXPECT_NE(v, 0.0f) << i;
    }
    if (first == 0 && v != 0.0f) first = i;
    EXPECT_EQ(frstim, first == 0 ? 1 : 0) << i;  // the sweep opens at the first propagating wave
  }
  EXPECT_GT(first, 1);
}

TEST_F(DriftForceTest, ModelWithoutDriftForcesWarnsAtEveryCall) {
  envl::DriftSweep S;
  int frstim = 1;
  answers("\n\n");
  EXPECT_EQ(DRFTC(S, 1, 1, 0, 0, "", 0.0f, frstim, "DRIFTF", 1), 0.0f);
  EXPECT_EQ(DRFTC(S, 1, 2, 0, 0, "", 0.0f, frstim, "DRIFTF", 1), 0.0f);
  const std::string w = "\n ++> Warning: Drift forces for this vessel type are not implemented.\n\n";
  const std::string sc = screen();
  const auto p = sc.find(w);
  ASSERT_NE(p, std::string::npos);
  EXPECT_NE(sc.find(w, p + 1), std::string::npos);
  answers("A\n");
  EXPECT_EQ(stop_status([&] { DRFTC(S, 1, 3, 0, 8, "", 0.0f, frstim, "DRIFTF", 1); }), 3);
}

TEST_F(DriftForceTest, InvalidComponentStopsTheSweep) {
  envl::DriftSweep S;
  int frstim = 1;
  answers("\n");
  EXPECT_EQ(stop_status([&] { DRFTC(S, 4, 1, 0, 7, "", 0.0f, frstim, "DRIFTF", 1); }), 1);
  // A free-format record: the margin blank before the text.
  EXPECT_EQ(screen().substr(0, 46), "  >>> LCOMP error in DRIFTF; contact Marvane.\n");
}

TEST_F(DriftForceTest, GroupSpeedAtThePeak) {
  // Linear waves in finite depth: cg = (w/2k)(1 + 2kh/sinh 2kh).
  const double k = drifttest::wave_number(0.6, 50.0, 9.8);
  const double cg = 0.6 / (2.0 * k) * (1.0 + 2.0 * k * 50.0 / std::sinh(2.0 * k * 50.0));
  EXPECT_NEAR(cg, 9.1174, 1e-4);
  EXPECT_NEAR(GROUPSPD(0.6f, static_cast<float>(k), 50.0f, 9.8f), cg, 1e-4);
  EXPECT_FLOAT_EQ(GROUPSPD(1.0f, 0.102f, 300.0f, 9.8f), 1.0f / (2.0f * 0.102f));

  model(7);
  int ip = -1;
  float zero[100] = {};
  const WavcomRecord& wc = wavcom();
  EXPECT_FLOAT_EQ(GRPSPD(zero, 1, 0.0f, ip, 1), GROUPSPD(wc.W[0], wc.WVK[0], 1000.0f, 9.8f));
  EXPECT_EQ(ip, 1);
  // Not-a-number products: the first grid point as well.
  float nan[100];
  for (float& v : nan) v = std::nanf("");
  GRPSPD(nan, 1, 0.0f, ip, 1);
  EXPECT_EQ(ip, 1);
  // A single line at index 40, and two equal peaks: the higher frequency.
  float one[100] = {};
  one[39] = 1.0f;
  EXPECT_FLOAT_EQ(GRPSPD(one, 1, 0.0f, ip, 1), GROUPSPD(wc.W[39], wc.WVK[39], 1000.0f, 9.8f));
  EXPECT_EQ(ip, 40);
  pm(4.0f, 10.0f);
  GRPSPD(psd, 2, 1.5707964f, ip, 1);
  EXPECT_GT(ip, 1);
}

}  // namespace
