// The spectra step: wind and current spectra, wave spectra, fingerprints and
// the drift-force spectra pairs.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "td_fixture.h"
#include "timedomain/env_psd.h"

namespace {

using tdtest::DataSetTest;

int g_refreshes = 0;
void count_refresh(float&, float, int, bool, bool) { ++g_refreshes; }
// Slowly varying drift density: the component number.
float drift_by_component(int, int LCOMP, float, std::span<const float>, float&, bool, int) {
  return static_cast<float>(LCOMP);
}
void drag_quarter(int, int, float, std::span<const float>, float&, float& P, float& M, int) {
  P = 0.5f;
  M = 0.25f;
}

class Spectra : public DataSetTest {
 protected:
  void SetUp() override {
    DataSetTest::SetUp();
    g_refreshes = 0;
    td::Services& s = td::services();
    s.RELRAOUP = &count_refresh;
    s.DRIFTF = &drift_by_component;
    s.DRAGF = &drag_quarter;
    TPCM& t = tpcm();
    t.NUNTS = 1;
    // Sea: long-crested, code 2, heading 180, Hs 10, bandwidth 0, Tp 12.
    t.WAVTYP = 2;
    t.SEAHDG[0] = 180.0f;
    t.SWHT[0] = 10.0f;
    t.WAVWID = 0.0f;
    t.SIGPD[0] = 12.0f;
    t.LSPRED = 0;
    t.COSEXP = 2.0f;
    t.ANGSEC = 180.0f;
    t.VWDFAC() = 1.0f;
    t.LWL() = 3.0f;
    wavcom().BOWCF = 2.0f;
    wavcom().BEAMCF = 1.0f;
  }
};

TEST_F(Spectra, SeaFingerprintAndPairIds) {
  TPCM& t = tpcm();
  t.LRANDM = 1;
  const WaveFingerprints f = wave_fingerprints();
  EXPECT_EQ(f.sea, 4343689.0f);  // 7 x 541 x 31 x 1 x 37
  EXPECT_EQ(drift_pair_id(1, f.sea), 4343690);
  EXPECT_EQ(drift_pair_id(0, f.sea), 4343689);
  EXPECT_EQ(environment_id(f), 4343689);
  // Long-crested: the spreading index and sector take no part.
  t.COSEXP = 9.0f;
  t.ANGSEC = 33.0f;
  EXPECT_EQ(wave_fingerprints().sea, f.sea);
  t.LSPRED = 1;
  EXPECT_NE(wave_fingerprints().sea, f.sea);
}

// A sea of the user spectra enters by the height and peak period its
// densities give (WAVCOM's SWH and TPK): the items its page hides take no
// part, and a table of another height or peak is another sea.
TEST_F(Spectra, SeaOfTheUserSpectraByTheHeightAndPeakOfItsDensities) {
  TPCM& t = tpcm();
  t.LRANDM = 1;
  wavcom().SWH = 2.0f;
  wavcom().TPK = 12.0f;
  for (const int code : {7, 8}) {
    SCOPED_TRACE(code);
    t.WAVTYP = code;
    t.SWHT[0] = 10.0f;
    t.SIGPD[0] = 12.0f;
    const float f = wave_fingerprints().sea;
    EXPECT_EQ(f, (3.0f * code + 1.0f) * 541.0f * 7.0f * 37.0f);  // (3 code + 1) x 541 x (3 x 2 + 1) x 1 x 37
    t.SWHT[0] = 0.0f;
    t.SIGPD[0] = 0.0f;
    EXPECT_EQ(wave_fingerprints().sea, f);
    wavcom().SWH = 3.0f;
    EXPECT_NE(wave_fingerprints().sea, f);
    wavcom().SWH = 2.0f;
    wavcom().TPK = 13.0f;
    EXPECT_NE(wave_fingerprints().sea, f);
    wavcom().TPK = 12.0f;
  }
  // Any other sea by its page.
  t.WAVTYP = 2;
  t.SWHT[0] = 10.0f;
  t.SIGPD[0] = 12.0f;
  EXPECT_EQ(wave_fingerprints().sea, 4343689.0f);
}

TEST_F(Spectra, SecondSwellOnlyWithTheFirstAndSaturation) {
  TPCM& t = tpcm();
  t.LSWEL2 = 1;
  t.SWLTYP2 = 1;
  EXPECT_EQ(wave_fingerprints().swell2, 0.0f);
  t.LSWELL = 1;
  t.SWLTYP = 0, t.SWLHDG = 0, t.SWELHT = 1.0f, t.SWLWID = 0, t.SWELPD = 0;
  EXPECT_EQ(wave_fingerprints().swell, 4.0f);
  EXPECT_EQ(wave_fingerprints().swell2, 4.0f);
  t.SWELPD = 1.0e9f;
  EXPECT_EQ(td::to_int32(wave_fingerprints().swell), 2147483647);
  EXPECT_EQ(td::to_int32(-1.0e12), -2147483647 - 1);
}

TEST_F(Spectra, WindAndCurrentFilesOnTheLowFrequencyGrid) {
  TPCM& t = tpcm();
  t.LWIND = 1;
  t.WNDTYP = 2;  // constant level
  t.WNDDEN = 2.5f;
  t.LCURNT = 1;
  t.CURTYP = 1;
  t.CURDEN = 0.125f;
  int id = -5;
  AngSpecOut(0.0f, id);
  EXPECT_EQ(id, 0);
  EXPECT_EQ(t.SLOFRQ_DELTA, 0.005f);
  const auto w = lines("td_aux/WndSpec.kvsm");
  ASSERT_EQ(w.size(), 126u);
  EXPECT_EQ(w[0], "         125");
  EXPECT_EQ(w[1], " 0.00000000    2.50000000E+00");
  EXPECT_EQ(w[125], " 0.62000000    2.50000000E+00");
  const auto c = lines("td_aux/CurSpec.kvsm");
  ASSERT_EQ(c.size(), 126u);
  EXPECT_EQ(c[2], " 0.00500000    1.25000000E-01");
  EXPECT_FALSE(std::filesystem::exists("td_aux/WavSpec.kvsm"));
  EXPECT_FALSE(std::filesystem::exists("td_aux/Var_WvRfl_Fspec.kvsm"));
}

TEST_F(Spectra, SeaSpectrumAndDriftPairWrittenOnEveryCall) {
  TPCM& t = tpcm();
  t.LRANDM = 1;
  t.NWP = 3;
  t.SupressSemiDragSpec() = 1;
  WavcomRecord& g = wavcom();
  g.W[0] = 0.25f, g.W[1] = 0.5f, g.W[2] = 1.0f;
  g.WPSD[1] = 4.0f;
  int id = 0;
  AngSpecOut(0.0f, id);
  EXPECT_EQ(id, 4343689);
  EXPECT_EQ(t.LEGDRG, 0);  // put back after the step
  EXPECT_EQ(g_refreshes, 17);
  const auto s = lines("td_aux/WavSpec.kvsm");
  ASSERT_EQ(s.size(), 4u);
  EXPECT_EQ(s[2], " " + std::string("    5.00000000E-01") + "    4.00000000E+00");

  const auto d = lines("td_aux/Var_WvRfl_Fspec.kvsm");
  ASSERT_EQ(d.size(), 545u);
  EXPECT_EQ(d[0], "          17          32     4343690");
  // Drift: 2 VWDFAC x BOWCF^2 x 1, 2 x BEAMCF^2 x 2, 2 x (LWL BEAMCF)^2 x 3.
  EXPECT_EQ(d[1], "    0.0  0.000000    8.00000000E+00    4.00000000E+00    5.40000000E+01");
  EXPECT_EQ(d[33], "   22.5  0.000000    8.00000000E+00    4.00000000E+00    5.40000000E+01");
  EXPECT_EQ(d[544], "  360.0  0.620000    8.00000000E+00    4.00000000E+00    5.40000000E+01");
  // The suppressed wave drag leaves the total file equal to the drift file.
  EXPECT_EQ(lines("td_aux/Var_Wv_Fspec.kvsm"), d);
  EXPECT_FALSE(std::filesystem::exists("td_aux/Var_Wv_Fspec.kvsm.tmp"));

  // A second call with the same wave systems (the same id in the headers)
  // but another drift, as after a change of the hull or the tendons, whose
  // motions the id does not hold (here the drift-force factor): the stored
  // pair is no longer the case's, and both files are written afresh.
  { std::ofstream("td_aux/Var_Wv_Fspec.kvsm") << "kept\r\n"; }
  t.VWDFAC() = 2.0f;
  g_refreshes = 0;
  AngSpecOut(0.0f, id);
  EXPECT_EQ(g_refreshes, 17);
  const auto doubled = lines("td_aux/Var_WvRfl_Fspec.kvsm");
  ASSERT_EQ(doubled.size(), 545u);
  EXPECT_EQ(doubled[0], d[0]);
  EXPECT_EQ(doubled[1], "    0.0  0.000000    1.60000000E+01    8.00000000E+00    1.08000000E+02");
  EXPECT_EQ(lines("td_aux/Var_Wv_Fspec.kvsm"), doubled);

  // Now with the wave drag: the total adds the drag and cross densities.
  t.SupressSemiDragSpec() = 0;
  AngSpecOut(0.0f, id);
  EXPECT_EQ(g_refreshes, 34);
  const auto total = lines("td_aux/Var_Wv_Fspec.kvsm");
  ASSERT_EQ(total.size(), 545u);
  EXPECT_EQ(total[0], "          17          32     4343689");
  EXPECT_EQ(total[1], "    0.0  0.000000    1.67500000E+01    8.75000000E+00    1.08750000E+02");
}

TEST_F(Spectra, APairIsWrittenWhateverTheStoredHeader) {
  TPCM& t = tpcm();
  t.LRANDM = 1;
  t.NWP = 1;
  int id = 0;
  { std::ofstream("td_aux/Var_WvRfl_Fspec.kvsm") << "          17          32\r\n"; }
  AngSpecOut(0.0f, id);
  EXPECT_EQ(g_refreshes, 17);
  t.SWHT[0] = 11.0f;
  AngSpecOut(0.0f, id);
  EXPECT_EQ(g_refreshes, 34);
  EXPECT_EQ(lines("td_aux/Var_WvRfl_Fspec.kvsm")[0].substr(24), std::to_string(7 * 541 * 34 * 37).insert(0, 12 - 7, ' '));
}

TEST_F(Spectra, SwellWithoutTheSea) {
  TPCM& t = tpcm();
  t.LSWELL = 1;
  t.NWP = 2;
  t.SWLTYP = 1, t.SWLHDG = 90.0f, t.SWELHT = 2.0f, t.SWLWID = 0.0f, t.SWELPD = 16.0f;
  int id = -1;
  AngSpecOut(0.0f, id);
  EXPECT_EQ(id, 4 * 271 * 7 * 1 * 49);  // the sea counts as 0
  EXPECT_FALSE(std::filesystem::exists("td_aux/WavSpec.kvsm"));
  EXPECT_FALSE(std::filesystem::exists("td_aux/Var_WvRfl_Fspec.kvsm"));
  EXPECT_FALSE(std::filesystem::exists("td_aux/Swl2Spec.kvsm"));
  EXPECT_EQ(lines("td_aux/SwlSpec.kvsm").size(), 3u);
  EXPECT_EQ(lines("td_aux/Var_Sw_Rfl_Fspec.kvsm").size(), 545u);
  EXPECT_EQ(lines("td_aux/Var_Sw_Fspec.kvsm").size(), 545u);
}

}  // namespace
