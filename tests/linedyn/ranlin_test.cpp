// Irregular-wave line statistics on a tension-leg tendon: peak factors,
// joint-occurrence reduction, minimum tensions and the low-frequency rows.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <string_view>
#include <string>
#include <vector>

#include "linedyn/fmin_zq.h"
#include "linedyn/lindrv.h"
#include "linedyn/load_sigma.h"
#include "linedyn/motcom.h"
#include "linedyn/pkval.h"
#include "linedyn/ranlin.h"
#include "linedyn/run_context.h"
#include "lindrv_fixture.h"
#include "sysutl/fmt.h"
#include "sysutl/units.h"
#include "vessel/motion_file.h"
#include "vessel/wave_grid.h"

namespace {

class RanlinTest : public ldt::LindrvTest {
 protected:
  void SetUp() override {
    LindrvTest::SetUp();
    reset_line_ends();
    reset_attachment_motions();
    wavcom().G = 32.152f;
    wavcom().WPK = 0.5f;
    // Line 1: a 1000 ft tendon (EA 1e6) standing 1005 ft above its anchor at
    // zero offset; line 2 of the same type excluded.
    prepare({{1000.0, 0.05, 1.0e6}}, 1005.0, {0, 1, 2, 5, 10, 20}, 14);
    TPCM& c = tpcm();
    c.LEGTLP = 1;
    c.DEPTH = 1100.0f;
    c.NWP = 2;
    c.DURATN = 3.0f;
    c.ONETWO = 0;
    c.LBOUND = 1;
    LINCOM.VRTFLG[0][0] = 1;
    outcom_at(outcom().DZTOTL, 1, 4, 1) = 1005.0f;
    LINDRV(ranchr, zanchr);
  }
  // FAIRMOT without heading blocks: line l moves rms[l-1] along itself at
  // `w` rad/s; every other pair 0.
  static void fairmot(const std::vector<float>& rms, float w) {
    ASSERT_EQ(qio::open_unit(20, "FAIRMOT", qio::Form::Binary, qio::Mode::Write), 0);
    motion_file::write_file_header(20, 0);
    motion_file::write_sea_state(20, {1, 2, 3, 4, 0, 0, 0});
    for (float a : rms) {
      for (int p = 0; p < 4; ++p) motion_file::write_stat_pair(20, 0.0f, 0.0f);
      motion_file::write_stat_pair(20, a, a * w);
    }
    qio::close_unit(20);
  }
  void run(int lfindex = 2, bool report = false) {
    const float vesloc[3] = {0, 0, 0};
    RANLIN(ranchr, zanchr, 6, "two-sigma offset", vesloc, report, lfindex);
  }
  static float amp(int k) { return outcom_at(outcom().THDELP, 1, k); }
  float ranchr[150] = {};
  float zanchr[150] = {};
};

TEST_F(RanlinTest, LevelsScaleTheOneSigmaAmplitudeByTheirPeakFactors) {
  fairmot({0.5f, 0.5f}, 0.6f);
  outcom_at(outcom().THDELP, 2, 1) = 42.0f;  // the excluded line keeps its entries
  outcom_at(outcom().THDELP, 1, 4) = 17.0f;  // level 4 is never computed
  run();
  const float a1 = amp(1);
  EXPECT_TRUE(std::isfinite(a1));
  EXPECT_GT(a1, 1.0f);  // a stiff tendon stretched 0.5 ft
  const double n = 573.0 * 3.0 * 0.6;
  EXPECT_NEAR(amp(2), 2.0f * a1, 2e-6f * a1);
  EXPECT_NEAR(amp(3), std::sqrt(2.0 * std::log(n)) * a1, 4e-6 * a1);
  EXPECT_NEAR(amp(5), std::sqrt(2.0 * std::log(n) + 1.1544) * a1, 4e-6 * a1);
  EXPECT_NEAR(amp(6), std::sqrt(2.0 * std::log(n) + 3.9032) * a1, 4e-6 * a1);
  EXPECT_NEAR(endcom().PKFAC, std::sqrt(2.0 * std::log(n)), 1e-6);
  EXPECT_EQ(outcom_at(outcom().THDELP, 2, 1), 42.0f);
  EXPECT_EQ(outcom_at(outcom().THDELP, 1, 4), 17.0f);
  // The tables by offset level hold the same amplitudes.
  EXPECT_EQ(outcom_at(outcom().HFLNLD, 1, 2, 3, 1), amp(3));
  EXPECT_EQ(outcom_at(outcom().HFLNLD, 1, 2, 3, 2), outcom_at(outcom().THDELM, 1, 3));
  // The maximum top tension of a level is the mean plus its amplitude.
  EXPECT_NEAR(endcom().TEXMX[2], LINCOM.TPTEN0 + amp(3), 1e-3);
  // End acceleration a = A w^2 / g at the fairlead, none at the anchor.
  const float acc = 0.5f * 0.6f * 0.6f / 32.152f;
  EXPECT_NEAR(ldyn::ranlin_tables().TUGACC[0][1][0], acc, 1e-7);
  EXPECT_EQ(ldyn::ranlin_tables().BRGACC[0][1][0], 0.0f);
}

TEST_F(RanlinTest, ShortStormClampsTheCycleCount) {
  fairmot({0.5f, 0.5f}, 0.6f);
  tpcm().DURATN = 0.001f;
  run();
  EXPECT_NEAR(amp(3) / amp(1), 2.0007f, 1e-4f);
  EXPECT_NEAR(amp(3) / amp(1), std::sqrt(2.0 * std::log(7.4)), 4e-6);
}

TEST_F(RanlinTest, JointOccurrenceReductionOnlyForLowerBoundAndMarvane) {
  const double n = 573.0 * 3.0 * 0.6;
  for (int code : {0, 1, 2, 3, 4}) {
    fairmot({0.5f, 0.5f}, 0.6f);
    tpcm().LBOUND = code;
    outcom().TMEAN[0] = 100.0f;
    outcom_at(outcom().TQSRAN, 1, 2, 1) = 100.0f + 1.0e4f;
    run();
    const float a1 = amp(1);
    double want = std::sqrt(2.0 * std::log(n));
    if (code == 0 || code == 3) want *= PKVAL(amp(2), 1.0e4f, 3.0f, 0.6f, 2.0f);
    EXPECT_NEAR(amp(3) / a1, want, 5e-6 * want) << code;
    if (code == 0 || code == 3) {
      EXPECT_LT(amp(3) / a1, std::sqrt(2.0 * std::log(n)) - 0.01) << code;
    }
  }
}

TEST_F(RanlinTest, AnchoredEndMinimumAndLineWithoutMotion) {
  fairmot({0.5f, 0.5f}, 0.6f);
  run();
  const LincomRecord& L = LINCOM;
  // The anchor has no acceleration: a hanging line's floor is its whole
  // sag, HMEAN (sqrt(1 + QB^2) - 1); a tendon's least tension its minimum.
  for (int k : {1, 2, 3, 5, 6}) {
    const float want = static_cast<float>(L.BTTEN0 - outcom_at(outcom().BHDELM, 1, k) - L.FRICTN);
    EXPECT_EQ(outcom_at(outcom().BMIN0, 1, k), want) << k;
    EXPECT_EQ(outcom_at(outcom().BOTMIN, 1, 2, k), want) << k;
  }
  fairmot({0.5f, 0.5f}, 0.6f);
  tpcm().SIMTYP = 12;
  run();
  for (int k : {1, 2, 3, 5, 6}) {
    const float want = L.HMEAN * (std::sqrt(L.QB * L.QB + 1.0f) - 1.0f);
    EXPECT_FLOAT_EQ(outcom_at(outcom().BMIN0, 1, k), want) << k;
    EXPECT_FLOAT_EQ(outcom_at(outcom().BOTMIN, 1, 2, k), want) << k;
  }
  tpcm().SIMTYP = 14;
  // A vertical tendon at zero offset: finite, non-zero dynamic tensions.
  EXPECT_TRUE(std::isfinite(amp(1)));
  EXPECT_GT(amp(1), 0.0f);
  EXPECT_TRUE(std::isfinite(outcom_at(outcom().TMIN0, 1, 3)));
  // Both ends still: zero dynamic tension, not a not-a-number.
  fairmot({0.0f, 0.0f}, 0.6f);
  run();
  for (int k : {1, 2, 3, 5, 6}) {
    EXPECT_EQ(amp(k), 0.0f) << k;
    EXPECT_EQ(outcom_at(outcom().BHDELM, 1, k), 0.0f) << k;
  }
}

// A table that does not start from a vertically hanging line (its first row
// is H = 0 with the bottom angle a hair short of the vertical, tangent about
// -1e6): without horizontal tension the bottom tension H sqrt(1 + tan^2) is
// 0, while the line is still taken at the near-vertical limit.
TEST_F(RanlinTest, NoHorizontalTensionOffAVerticalTableGivesNoBottomTension) {
  fairmot({0.5f, 0.5f}, 0.6f);
  LINCOM.VRTFLG[0][0] = 0;
  LINCOM.BOTANG[0][0][0] = -std::acos(1.0e-6f);
  run();
  EXPECT_EQ(LINCOM.BTTEN0, 0.0);
  EXPECT_FLOAT_EQ(LINCOM.HMEAN, static_cast<float>(ldyn::kNearVerticalFloor));
  EXPECT_TRUE(std::isfinite(amp(1)));
}

TEST_F(RanlinTest, TensionLegRowsFromTheLowFrequencySigmas) {
  fairmot({0.5f, 0.5f}, 0.6f);
  OutcomRecord& O = outcom();
  O.TMEAN[0] = 100.0f;
  O.BMEAN[0] = 50.0f;
  const float top[2][6] = {{103, 104, 110, 0, 111, 112}, {99, 92, 90, 0, 89, 88}};
  for (int s = 0; s < 2; ++s)
    for (int k = 0; k < 6; ++k) {
      O.TQSRAN[s][k][0] = top[s][k];
      O.BQSRAN[s][k][0] = top[s][k] - 50.0f;
    }
  run();
  const ldyn::RanlinTables& W = ldyn::ranlin_tables();
  // (103, 99; 104, 92) about 100: LFSIG 3.5, LF2SIG 8.
  for (int s = 0; s < 2; ++s) {
    EXPECT_FLOAT_EQ(W.TQSVAR[s][0][0], 103.5f);
    EXPECT_FLOAT_EQ(W.TQSVAR[s][1][0], 108.0f);
    EXPECT_FLOAT_EQ(W.BQSVAR[s][0][0], 53.5f);
    EXPECT_FLOAT_EQ(W.BQSVAR[s][1][0], 58.0f);
    for (int k : {3, 5, 6}) {
      EXPECT_EQ(W.TQSVAR[s][k - 1][0], top[0][k - 1]) << s << k;
      EXPECT_EQ(W.BQSVAR[s][k - 1][0], top[0][k - 1] - 50.0f) << s << k;
    }
  }
}

TEST_F(RanlinTest, ReportingCallPagesEvaluatedLinesAndRepeatsTheStormLevelOnABackAnswer) {
  fairmot({0.5f, 0.5f}, 0.6f);
  TPCM& c = tpcm();
  c.RANPAG = 1;
  c.NDYNEV = 2;
  c.IDYNEV[0] = 1;
  c.IDYNEV[1] = 2;  // excluded: no page
  auto count = [](const std::string& text, const std::string& what) {
    int n = 0;
    for (std::size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++n;
    return n;
  };
  const std::string sectionX = "X. Wave-Frequency Motion/Load Statistical Summaries";
  run(2, false);  // not the reporting call: no page, no spreadsheet minima
  EXPECT_EQ(count(screen(), sectionX), 0);
  EXPECT_EQ(count(screen(), "XI. Estimated"), 0);
  EXPECT_EQ(outcom_at(outcom().TMIN0_XCLDAT, 1, 3), 0.0f);
  fairmot({0.5f, 0.5f}, 0.6f);
  answers("-1\n\n\n\n\n\n\n\n");
  run(2, true);
  // A back answer at the page shows the storm level of the line again.
  EXPECT_EQ(count(screen(), sectionX), 2);
  EXPECT_GE(count(screen(), "XI. Estimated Characteristic Line Loads"), 1);
  EXPECT_EQ(outcom_at(outcom().TMIN0_XCLDAT, 1, 3), outcom_at(outcom().TMIN0, 1, 3));
  EXPECT_EQ(outcom_at(outcom().BMIN0_XCLDAT, 1, 6), outcom_at(outcom().BMIN0, 1, 6));
}

TEST_F(RanlinTest, SpectralOneAndTwoSigmaWithTheKernelAboveThem) {
  fairmot({0.5f, 0.5f}, 0.6f);
  run();
  const float kernel3 = amp(3);
  fairmot({0.5f, 0.5f}, 0.6f);
  tpcm().RMSFLG = 1;
  outcom().TPRMSP[0] = 7.0f;
  outcom().BTRMSM[0] = 3.0f;
  run();
  EXPECT_EQ(amp(1), 7.0f);
  EXPECT_EQ(amp(2), 14.0f);
  EXPECT_EQ(outcom_at(outcom().BHDELM, 1, 2), 6.0f);
  EXPECT_EQ(amp(3), kernel3);
}

TEST_F(RanlinTest, StillLinesTakeTheSpectralPeakFrequencyOfTheDominantSystem) {
  // No line moves, so no line sets a frequency: the storm peak factor comes
  // from the default, the swell's peak circular frequency when the swell is
  // the higher system, else the sea's.
  TPCM& c = tpcm();
  WavcomRecord& wc = wavcom();
  wc.WSWLPK = 0.4f;
  wc.WKSWLPK = 0.4f * 0.4f / 32.152f;  // its wave number: never a frequency
  wc.TAVG = 9.5f;
  c.GETNODE = 1;
  for (int n = 1; n <= 2; ++n) outcom_at(outcom().TMEANI, n, 1, 4, 1) = 1000.0f;
  // A sea of the user spectra (codes 7 and 8) is as high as its densities
  // make it (WAVCOM's SWH), whatever the height item its page hides holds.
  struct Row {
    int lswell, lrandm, code;
    float swell, sea, densities, w;
  };
  for (const Row& r : {Row{1, 1, 5, 8.0f, 5.0f, 9.0f, 0.4f}, Row{1, 1, 5, 5.0f, 8.0f, 1.0f, 0.5f},
                       Row{0, 1, 5, 8.0f, 5.0f, 1.0f, 0.5f}, Row{1, 1, 8, 5.0f, 8.0f, 1.0f, 0.4f},
                       Row{1, 1, 7, 5.0f, 8.0f, 1.0f, 0.4f}, Row{1, 1, 8, 5.0f, 0.0f, 8.0f, 0.5f}}) {
    SCOPED_TRACE(testing::Message() << "code " << r.code << ", sea " << r.sea << ", densities " << r.densities);
    fairmot({0.0f, 0.0f}, 0.6f);
    c.LSWELL = r.lswell;
    c.LRANDM = r.lrandm;
    c.WAVTYP = r.code;
    c.SWELHT = r.swell;
    c.SWHT[0] = r.sea;
    wc.SWH = r.densities;
    run();
    EXPECT_NEAR(endcom().PKFAC, std::sqrt(2.0 * std::log(573.0 * 3.0 * r.w)), 1e-5) << r.w;
  }
  // The run's mean wave period is not used as scratch.
  EXPECT_EQ(wc.TAVG, 9.5f);
}

TEST_F(RanlinTest, CatenaryFloorsHoldForHangingLinesAndNotForTheTendonsOfATensionLeg) {
  // A fairlead swinging 40 ft at 0.6 rad/s: the slackening excursion takes
  // the top below zero.  Any case type but 14 raises the minima to the
  // end-acceleration floors; a tension-leg tendon keeps its dynamic minima,
  // negative as they are, and the least tensions it stores are those.
  const float vesloc[3] = {0, 0, 0};
  for (int simtyp : {12, 14}) {
    fairmot({40.0f, 40.0f}, 0.6f);
    tpcm().SIMTYP = simtyp;
    RANLIN(ranchr, zanchr, 1, "", vesloc, true, 2);
    const EndcomRecord& E = endcom();
    const LincomRecord& L = LINCOM;
    OutcomRecord& O = outcom();
    for (int k : {1, 2, 3, 5, 6}) {
      const int x = k - 1;
      const float raw = static_cast<float>(L.TPTEN0 - outcom_at(O.THDELM, 1, k));
      const float rawb = static_cast<float>(L.BTTEN0 - outcom_at(O.BHDELM, 1, k) - L.FRICTN);
      const float rawbx = static_cast<float>(L.BTTEN0 + outcom_at(O.BHDELP, 1, k) - L.FRICTN);
      const float tmpt = outcom_at(O.TMIN0, 1, k), tmpb = outcom_at(O.BMIN0, 1, k);
      EXPECT_LT(raw, 0.0f) << k;
      EXPECT_EQ(outcom_at(O.TOPMIN, 1, 2, k), tmpt) << k;
      EXPECT_EQ(outcom_at(O.BOTMIN, 1, 2, k), tmpb) << k;
      EXPECT_EQ(outcom_at(O.TMIN0_XCLDAT, 1, k), tmpt) << k;
      EXPECT_EQ(outcom_at(O.BMIN0_XCLDAT, 1, k), tmpb) << k;
      if (simtyp == 14) {
        EXPECT_EQ(tmpt, raw) << k;
        EXPECT_EQ(tmpb, rawb) << k;
        EXPECT_EQ(E.TEXMN[x], raw) << k;
        EXPECT_EQ(E.BEXMN[x], rawb) << k;
        EXPECT_EQ(E.BEXMX[x], rawbx) << k;
        EXPECT_LT(E.TEXMNSTAT[x], 0.0f) << k;  // the quasi-static drop slackens it too
      } else {
        EXPECT_FLOAT_EQ(tmpt, L.HMEAN * FMIN_ZQ(ldyn::ranlin_tables().TUGACC[x][1][0], L.QF)) << k;
        EXPECT_FLOAT_EQ(tmpb, L.HMEAN * FMIN_ZQ(ldyn::ranlin_tables().BRGACC[x][1][0], L.QB)) << k;
        EXPECT_GE(tmpt, 0.0f) << k;  // 0 once the end accelerates beyond 1 g
        EXPECT_EQ(E.TEXMN[x], tmpt) << k;
        EXPECT_EQ(E.TEXMNSTAT[x], tmpt) << k;
        EXPECT_EQ(E.BEXMN[x], rawb < tmpb ? tmpb : rawb) << k;
        for (float v : {E.BEXMX[x], E.BEXMXSTAT[x], E.BEXMNSTAT[x]}) EXPECT_GE(v, tmpb) << k;
      }
    }
  }
}

TEST_F(RanlinTest, NodeAmplitudesOfATendonAreItsEndAmplitudes) {
  fairmot({0.5f, 0.5f}, 0.6f);
  tpcm().GETNODE = 1;
  for (int n = 1; n <= 2; ++n) outcom_at(outcom().TMEANI, n, 1, 4, 1) = 1000.0f;
  run(3);
  const OutcomRecord& O = outcom();
  for (int k : {1, 2, 3, 5, 6}) {
    EXPECT_NEAR(outcom_at(O.THDELPI, 1, 1, k), outcom_at(O.THDELP, 1, k), 1e-4 * amp(k)) << k;
    EXPECT_EQ(outcom_at(O.HFLNLDI, 1, 1, 3, k, 1), outcom_at(O.THDELPI, 1, 1, k));
    EXPECT_EQ(outcom_at(O.HFLNLDI, 2, 1, 3, k, 2), outcom_at(O.THDELMI, 2, 1, k));
    EXPECT_TRUE(std::isfinite(outcom_at(O.NODE_HF_TG_MOT, 1, 1, 3, k)));
  }
  EXPECT_EQ(outcom_at(O.HFLNLDI, 1, 1, 2, 1, 1), 0.0f);  // other offset levels untouched
}

TEST_F(RanlinTest, HawserSharesTheRelativeMotionByTheEndVariances) {
  TPCM& c = tpcm();
  c.SIMTYP = 10;
  c.IANC() = 0;
  c.HAWSLN = 1;
  auto file = [](const char* name, int points, bool heads, float tan, float rate) {
    ASSERT_EQ(qio::open_unit(20, name, qio::Form::Binary, qio::Mode::Write), 0);
    if (heads) {
      motion_file::write_file_header(20, 0);
      motion_file::write_sea_state(20, {1, 2, 3, 4, 0, 0, 0});
    }
    for (int p = 0; p < points; ++p) {
      for (int q = 0; q < 4; ++q) motion_file::write_stat_pair(20, 0.0f, 0.0f);
      motion_file::write_stat_pair(20, tan, rate);
    }
    qio::close_unit(20);
  };
  file("TUGSTERN", 2, true, 0.3f, 0.3f);   // the tug end alone would give 1 rad/s
  file("BARGEBOW", 1, true, 0.4f, 0.4f);
  file("RELMOT", 1, false, 0.4f, 0.32f);  // 0.8 rad/s
  run();
  // FRACT = 0.09 / 0.25, FRACB = 0.16 / 0.25 of the relative RMS 0.4.
  const float w2g = 0.8f * 0.8f / 32.152f;
  const ldyn::RanlinTables& W = ldyn::ranlin_tables();
  EXPECT_NEAR(W.TUGACC[0][1][0], 0.36f * 0.4f * w2g, 1e-7f);
  EXPECT_NEAR(W.BRGACC[0][1][0], 0.64f * 0.4f * w2g, 1e-7f);
  EXPECT_NEAR(W.TUGACC[1][1][0], 2.0f * 0.36f * 0.4f * w2g, 2e-7f);
  const double n = 573.0 * 3.0 * 0.8;
  EXPECT_NEAR(endcom().PKFAC, std::sqrt(2.0 * std::log(n)), 1e-6);
  EXPECT_EQ(endcom().RLTAN1, 0.4f);
  EXPECT_EQ(endcom().TGTAN1, 0.3f);
}

TEST_F(RanlinTest, OnlyTheReportingCallOnDiskWritesTheReportFile) {
  const float vesloc[3] = {0, 0, 0};
  fairmot({0.5f, 0.5f}, 0.6f);
  RANLIN(ranchr, zanchr, 1, "", vesloc, false, 2);
  EXPECT_FALSE(std::filesystem::exists("RANOUT.qrpt"));
  EXPECT_NE(screen().find("\n >>> RANLIN: Computing irregular wave line load statistics...\n\n"), std::string::npos)
      << screen();
  fairmot({0.5f, 0.5f}, 0.6f);
  RANLIN(ranchr, zanchr, 1, "", vesloc, true, 2);
  const std::string text = qtest::slurp("RANOUT.qrpt");
  EXPECT_NE(text.find("XI. Estimated Characteristic Line Loads"), std::string::npos) << text;
  EXPECT_NE(text.find("XII. Estimated Storm Extreme Line Loads"), std::string::npos) << text;
}

}  // namespace
