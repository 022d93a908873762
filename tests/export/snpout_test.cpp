// The snapshot loads routine on a tension-leg tendon: the motion-file stage,
// the quasi-static line state, the wave-frequency tensions and the tables.
#include "export/snpout.h"

#include <gtest/gtest.h>

#include <cmath>
#include <complex>
#include <string>
#include <vector>

#include "export/snapshot_motion.h"
#include "export/snapshot_tables.h"
#include "export/snapshot_work.h"
#include "linedyn/lindrv.h"
#include "linedyn/lindrv_fixture.h"
#include "linedyn/motcom.h"
#include "sysutl/stop.h"
#include "sysutl/units.h"
#include "vessel/motion_file.h"
#include "vessel/wave_grid.h"
#include "support/point_records.h"

namespace {

using C = std::complex<float>;

// One motion file: passes of nlines x nwp point records, the sea state and
// the five statistics pairs of every line.  Pass h, line l, frequency p:
// item 3 (along the line) = (h, l + p/10), roll (0.1 h, 0), yaw (0, 0.2 h),
// pitch (0.3 h, 0.3 h).  Statistics of line l: pair k = (k + 10 l,
// 2 (k + 10 l)), with TTAN (pair 5) = (ttan1, ttan2) when given.
struct MotionFileSpec {
  std::string name = "FAIRMOT";
  int npass = 1;
  int nlines = 2;
  int nwp = 4;
  std::vector<int> point_lines;  // lines whose point records the file holds (empty: all)
  std::vector<int> stat_lines;   // lines whose statistics it holds (empty: all)
  int stat_pairs = 5;
  float ttan1 = 0.5f, ttan2 = 0.4f;
  float scale = 1.0f;           // multiplies item 3
  bool truncate_last = false;   // drops the last statistics pair
};

void write_motion(const MotionFileSpec& s) {
  ASSERT_EQ(qio::open_unit(20, s.name, qio::Form::Binary, qio::Mode::Write), 0);
  motion_file::write_file_header(20, s.npass);
  auto holds = [](const std::vector<int>& v, int l) {
    if (v.empty()) return true;
    for (int x : v)
      if (x == l) return true;
    return false;
  };
  for (int h = 1; h <= s.npass; ++h) {
    motion_file::write_heading_record(20, {10.0f * static_cast<float>(h), true});
    motion_file::write_heading_header(20, {s.npass, 0, 0, 1, 0.1f});
    for (int l = 1; l <= s.nlines; ++l) {
      if (!holds(s.point_lines, l)) continue;
      for (int p = 1; p <= s.nwp; ++p) {
        motion_file::PointRecord r{};
        const float hf = static_cast<float>(h);
        r.CQRX = C(99.0f, 99.0f);
        r.CQRZ = s.scale * C(hf, static_cast<float>(l) + 0.1f * static_cast<float>(p));
        r.CRRAOP = C(0.1f * hf, 0.0f);
        r.CYRAOP = C(0.0f, 0.2f * hf);
        r.CPRAOP = C(0.3f * hf, 0.3f * hf);
        qtest::write_point_record(20, r);
      }
    }
  }
  motion_file::write_sea_state(20, {8.0f, 2.0f, 0.0f, 12.0f, 0.01f, 0.02f, 0.03f});
  for (int l = 1; l <= s.nlines; ++l) {
    if (!holds(s.stat_lines, l)) continue;
    for (int k = 1; k <= s.stat_pairs; ++k) {
      if (s.truncate_last && l == s.nlines && k == s.stat_pairs) break;
      float v = static_cast<float>(k + 10 * l), r = 2.0f * v;
      if (k == 5) {
        v = s.ttan1;
        r = s.ttan2;
      }
      motion_file::write_stat_pair(20, v, r);
    }
  }
  qio::close_unit(20);
}

class SnapshotTest : public ldt::LindrvTest {
 protected:
  void SetUp() override {
    LindrvTest::SetUp();
    reset_snapshot_tables();
    reset_attachment_motions();
    reset_line_ends();
    WavcomRecord& w = wavcom();
    TPCM& c = tpcm();
    c.NWP = 4;
    w.G = 32.152f;
    for (int i = 0; i < 4; ++i) {
      c.T[i] = 6.0f + 2.0f * static_cast<float>(i);
      w.W[i] = 6.2831855f / c.T[i];
    }
    w.BIGWVS = 1;
    w.WPK = 0.55f;
    w.WSWLPK = 0.39f;
    w.WKSWLPK = 0.0155f;  // a wave number, not a frequency
    c.LRANDM = 1;
    c.LSWELL = 0;
    c.DURATN = 3.0f;
  }
  // The tendon of the line-dynamics fixture: type 1, line 1 at zero offset
  // (line 2 of the same type excluded), 1000 ft, 0.05 kip/ft, EA 1e6 kips.
  void tendon() {
    prepare({{1000.0, 0.05, 1.0e6}}, 1005.0, {0, 1, 2, 5, 10, 20}, 14);
    TPCM& c = tpcm();
    c.LEGTLP = 1;
    c.DEPTH = 1100.0f;
    LINCOM.VRTFLG[0][0] = 1;
    LINCOM.TOTWT[0] = 50.0f;
    LINCOM.DHFRAC = 0.0078125;
    outcom_at(outcom().DZTOTL, 1, 4, 1) = 1005.0f;
    LINDRV(ranchr, zanchr);
    clear_screen_text();
  }
  // Line 1 the one dynamic line, its page on.
  void page_line_one() {
    TPCM& c = tpcm();
    c.NDYNEV = 1;
    c.IDYNEV[0] = 1;
    c.RANPAG = 1;
  }
  void snpout(int iounit, bool ioflag, int snploc = 13) {
    SNPOUT(ranchr, zanchr, angdpt, iounit, "mean position", snploc, vesloc, 2, 1.0f, ioflag);
  }
  float ranchr[150] = {};
  float zanchr[150] = {};
  float angdpt[150] = {};
  float vesloc[3] = {0.0f, 0.0f, 0.0f};
};

// ---- motion-file stage ----------------------------------------------------

TEST_F(SnapshotTest, OnlyTheDominantPassIsStored) {
  MotionFileSpec s;
  s.npass = 3;
  write_motion(s);
  tpcm().NLIN = 2;
  wavcom().BIGWVS = 2;
  const snapshot::MotionFiles f = snapshot::open_motion_files();
  snapshot::MotionTables& T = snapshot::motion_tables();
  snapshot::read_motion_files(f, T);
  snapshot::close_motion_files(f);
  EXPECT_EQ(wavcom().NRAO, 3);
  EXPECT_EQ(endcom().WVDIR, 30.0f);  // the last pass read
  EXPECT_EQ(T.CFLTAN[1][2], C(2.0f, 2.3f));
  EXPECT_EQ(T.CRLRAO[0][0], C(0.2f, 0.0f));
  EXPECT_EQ(T.CYWRAO[0][0], C(0.0f, 0.4f));
  EXPECT_EQ(T.CPTRAO[0][3], C(0.6f, 0.6f));
  EXPECT_EQ(T.CBTTAN[0][0], C());  // single body
  EXPECT_EQ(T.RMSROL, 0.01f);
  EXPECT_EQ(T.RMSYAW, 0.02f);
  EXPECT_EQ(T.RMSPIT, 0.03f);
  EXPECT_EQ(endcom().CWVHT, 8.0f);
  EXPECT_EQ(endcom().TPEAK, 12.0f);
  const MotcomRecord& M = motcom();
  EXPECT_EQ(M.TX_HING[1], 21.0f);
  EXPECT_EQ(M.TZ_HING_DOT[1], 46.0f);
  EXPECT_EQ(M.TNORM1[0], 14.0f);
  EXPECT_EQ(M.TTAN1[0], 0.5f);
  EXPECT_EQ(M.TTAN2[1], 0.4f);
  EXPECT_EQ(screen(), "");
}

// A read after one of more lines and frequencies leaves zero every entry it
// does not write, as the tables of a first read are.
TEST_F(SnapshotTest, ASmallerReadLeavesNothingOfTheLargerOneBefore) {
  TPCM& c = tpcm();
  WavcomRecord& w = wavcom();
  for (int i = 4; i < 6; ++i) w.W[i] = w.W[i - 1] * 0.9f;
  MotionFileSpec big;
  big.nlines = 3;
  big.nwp = 6;
  write_motion(big);
  c.NLIN = 3;
  c.NWP = 6;
  snapshot::MotionTables& T = snapshot::motion_tables();
  const snapshot::MotionFiles f = snapshot::open_motion_files();
  snapshot::read_motion_files(f, T);
  snapshot::close_motion_files(f);
  ASSERT_EQ(T.CFLTAN[2][5], C(1.0f, 3.0f + 0.1f * 6.0f));
  ASSERT_EQ(T.CPTRAO[0][5], C(0.3f, 0.3f));
  MotionFileSpec small;  // two lines of four frequencies
  write_motion(small);
  c.NLIN = 2;
  c.NWP = 4;
  const snapshot::MotionFiles g = snapshot::open_motion_files();
  snapshot::read_motion_files(g, T);
  snapshot::close_motion_files(g);
  EXPECT_EQ(T.CFLTAN[1][3], C(1.0f, 2.0f + 0.1f * 4.0f));
  int nonzero = 0;
  for (int l = 0; l < 150; ++l) {
    for (int p = 0; p < 100; ++p) {
      if (l < 2 && p < 4) continue;
      const C z{};
      nonzero += T.CFLTAN[l][p] != z || T.CRLRAO[l][p] != z || T.CYWRAO[l][p] != z || T.CPTRAO[l][p] != z ||
                 T.CBTTAN[l][p] != z;
    }
  }
  EXPECT_EQ(nonzero, 0);
  // The clear of the snapshot routine as well: nothing left at all.
  snapshot::clear_motion_tables(T);
  EXPECT_EQ(T.CFLTAN[1][3], C());
  EXPECT_EQ(T.CPTRAO[0][0], C());
  EXPECT_EQ(T.IWFREQ, 0);
}

TEST_F(SnapshotTest, CharacteristicFrequencyFromTheLineOfGreatestRatio) {
  MotionFileSpec s;
  s.ttan1 = 0.5f;
  s.ttan2 = 0.4f;
  write_motion(s);
  tpcm().NLIN = 2;
  LINCOM.MAXEXP = 2;
  const snapshot::MotionFiles f = snapshot::open_motion_files();
  snapshot::MotionTables& T = snapshot::motion_tables();
  snapshot::read_motion_files(f, T);
  snapshot::close_motion_files(f);
  EXPECT_FLOAT_EQ(T.WFREQ, 0.8f);
  // W = 2 pi / (6, 8, 10, 12): 1.047, 0.785, 0.628, 0.524; 0.8 lies in (1, 2).
  EXPECT_EQ(T.IWFREQ, 1);
  // No ratio without motion: the sea's spectral peak, or the swell's
  // peak frequency when the swell dominates.
  s.ttan1 = 0.0f;
  write_motion(s);
  TPCM& c = tpcm();
  c.LSWELL = 1;
  c.SWELHT = 9.0f;
  c.SWHT[0] = 8.0f;
  const snapshot::MotionFiles g = snapshot::open_motion_files();
  snapshot::read_motion_files(g, T);
  snapshot::close_motion_files(g);
  EXPECT_EQ(T.WFREQ, 0.39f);
  EXPECT_EQ(T.IWFREQ, 3);
  // A sea of the user spectra (codes 7 and 8) is as high as its densities
  // make it (WAVCOM's SWH), whatever the height item its page hides holds.
  struct Row {
    int code;
    float page, densities;
    bool swell;
  };
  for (const Row& r : {Row{8, 10.0f, 8.0f, true}, Row{7, 10.0f, 8.0f, true}, Row{8, 0.0f, 10.0f, false},
                       Row{2, 10.0f, 8.0f, false}}) {
    SCOPED_TRACE(testing::Message() << "code " << r.code << ", page " << r.page << ", densities " << r.densities);
    c.WAVTYP = r.code;
    c.SWHT[0] = r.page;
    wavcom().SWH = r.densities;
    const snapshot::MotionFiles h = snapshot::open_motion_files();
    snapshot::read_motion_files(h, T);
    snapshot::close_motion_files(h);
    EXPECT_EQ(T.WFREQ, r.swell ? 0.39f : wavcom().WPK);
  }
}

TEST_F(SnapshotTest, NoPassInTheFileLeavesTheTablesZeroAndWarns) {
  MotionFileSpec s;
  s.npass = 0;
  write_motion(s);
  tpcm().NLIN = 2;
  const snapshot::MotionFiles f = snapshot::open_motion_files();
  snapshot::MotionTables& T = snapshot::motion_tables();
  snapshot::read_motion_files(f, T);
  snapshot::close_motion_files(f);
  EXPECT_EQ(wavcom().NRAO, 0);
  EXPECT_EQ(T.CFLTAN[0][0], C());
  EXPECT_EQ(motcom().TX_HING[0], 11.0f);  // the statistics still follow
  EXPECT_EQ(screen(),
            " ++> Warning: the dominant wave pass   1 is not among the   0 heading passes of the motion file;\n"
            "     this snapshot has no wave-frequency excitation.\n");
}

TEST_F(SnapshotTest, TwoBodyCaseReadsTheSecondBodyAndRelativeFilesForTheHawserOnly) {
  TPCM& c = tpcm();
  c.SIMTYP = 13;
  c.IANC() = 0;
  c.HAWSLN = 2;
  c.NLIN = 3;
  MotionFileSpec first;
  first.name = "BUOYMOTN";
  first.nlines = 3;
  write_motion(first);
  MotionFileSpec second;  // one pass, the hawser's point records only
  second.name = "TANKBOW";
  second.nlines = 3;
  second.point_lines = {2};
  second.stat_lines = {2};
  write_motion(second);
  // RELMOT: three pairs then two pairs, the hawser only.
  ASSERT_EQ(qio::open_unit(20, "RELMOT", qio::Form::Binary, qio::Mode::Write), 0);
  for (int k = 1; k <= 5; ++k) motion_file::write_stat_pair(20, 100.0f + static_cast<float>(k), 0.5f);
  qio::close_unit(20);
  LINCOM.MAXEXP = 2;
  const snapshot::MotionFiles f = snapshot::open_motion_files();
  snapshot::MotionTables& T = snapshot::motion_tables();
  snapshot::read_motion_files(f, T);
  snapshot::close_motion_files(f);
  const MotcomRecord& M = motcom();
  // Unit 11: x, y, z, then (after unit 12's x, y, z) normal and along.
  EXPECT_EQ(M.BX_HING[1], 21.0f);
  EXPECT_EQ(M.BZ_HING[1], 23.0f);
  EXPECT_EQ(M.BNORM1[1], 24.0f);
  EXPECT_EQ(M.BTAN1[1], 0.5f);
  EXPECT_EQ(M.BTAN2[1], 0.4f);
  EXPECT_EQ(M.RX_HING[1], 101.0f);
  EXPECT_EQ(M.RZ_HING[1], 103.0f);
  EXPECT_EQ(M.RNORM1[1], 104.0f);
  EXPECT_EQ(M.RTAN1[1], 105.0f);
  EXPECT_EQ(M.BX_HING[0], 0.0f);
  EXPECT_EQ(M.RTAN1[2], 0.0f);
  // The hawser's lower end takes the phase of its own fairlead record.
  EXPECT_EQ(T.CBTTAN[1][0], T.CFLTAN[1][0]);
  EXPECT_EQ(T.CBTTAN[0][0], C());
  // Relative motion of the hawser gives the characteristic frequency.
  EXPECT_FLOAT_EQ(T.WFREQ, 0.5f / 105.0f);
  EXPECT_FALSE(qio::is_open(11));
}

TEST_F(SnapshotTest, TruncatedFileStopsNamingTheRoutineAndTheFile) {
  MotionFileSpec s;
  s.truncate_last = true;
  write_motion(s);
  tpcm().NLIN = 2;
  answers("\n");
  const int status = stop_status([] {
    const snapshot::MotionFiles f = snapshot::open_motion_files();
    snapshot::read_motion_files(f, snapshot::motion_tables());
  });
  EXPECT_EQ(status, qio::kExitError);
  EXPECT_NE(screen().find(" ++> End of file or related file error in routine SNAPOUT"), std::string::npos);
  EXPECT_NE(screen().find("     file name FAIRMOT"), std::string::npos);
}

TEST_F(SnapshotTest, MissingFileStopsThroughTheOpen) {
  tpcm().NLIN = 2;
  answers("\n");
  EXPECT_EQ(stop_status([] { snapshot::open_motion_files(); }), qio::kExitError);
  EXPECT_NE(screen().find("error in SNAPOUT"), std::string::npos);
}

// ---- quasi-static line state -----------------------------------------------

TEST_F(SnapshotTest, BottomTensionIsTheHorizontalTensionOverTheBottomAngleCosine) {
  TPCM& c = tpcm();
  c.SIMTYP = 12;
  c.NLIN = 1;
  c.NUMTAB() = 3;
  c.NELEM[0] = 1;
  c.WETWT[0][0] = 0.05f;
  c.ALPHA[0][0][0] = 1.0e-6f;
  LincomRecord& L = LINCOM;
  L.LINEID[0] = 1;
  L.ITYP = 1;
  L.MIDLYR = 1;
  L.DHFRAC = 0.0078125;
  const float h[3] = {10.0f, 20.0f, 40.0f};
  for (int r = 0; r < 3; ++r) {
    L.HLOD[r] = h[r];
    L.SEPVES[0][0][r] = 100.0f + 10.0f * static_cast<float>(r);
    L.TOPTEN[0][0][r] = 2.0f * h[r];
    L.TOPANG[0][0][r] = 0.5f;
    L.BOTANG[0][0][r] = 0.3f;
    L.FFRICT[0][0][r] = 1.0f;
  }
  outcom_at(outcom().DZTOTL, 1, 4, 1) = 900.0f;
  motcom().TTAN1[0] = 0.2f;
  motcom().TTAN2[0] = 0.1f;
  ranchr[0] = 105.0f;  // halfway between rows 1 and 2: H = 15
  angdpt[0] = 30.0f;
  snapshot::Call call;
  call.RANCPT = ranchr;
  call.ZANCPT = zanchr;
  call.ANGDPT = angdpt;
  call.VESANQ = 0.25f;
  float tl[150] = {}, bl[150] = {};
  const snapshot::LineState s = snapshot::line_state(1, call, tl, bl);
  EXPECT_FLOAT_EQ(L.HMEAN, 15.0f);
  EXPECT_NEAR(bl[0], 15.0 * std::sqrt(1.0 + std::tan(0.3) * std::tan(0.3)), 1e-4);
  EXPECT_FLOAT_EQ(tl[0], 30.0f);
  EXPECT_DOUBLE_EQ(L.TPTEN0, 30.0);
  EXPECT_EQ(L.DPHLD, 15.0);
  EXPECT_EQ(L.DPHLD2, 1.0078125 * 15.0);
  EXPECT_EQ(L.DELTAZ, 900.0f);
  EXPECT_NEAR(s.PANGLE, 30.0 / 57.295776 - 0.25, 1e-6);
  EXPECT_NEAR(s.VANGLE, 1.5707964 + 0.5, 1e-6);
  EXPECT_NEAR(s.TFAC, 15.0 / 32.152, 1e-6);
  EXPECT_NEAR(L.SCLWT[0], 0.05 / 15.0, 1e-9);
  // A single body: the whole motion along the line goes to the fairlead.
  EXPECT_EQ(s.FRACT, 1.0f);
  EXPECT_EQ(s.FRACB, 0.0f);
  EXPECT_EQ(endcom().RLTAN1, 0.2f);
  // Ends without motion: the same split.
  motcom().TTAN1[0] = 0.0f;
  const snapshot::LineState z = snapshot::line_state(1, call, tl, bl);
  EXPECT_EQ(z.FRACT, 1.0f);
  EXPECT_EQ(z.FRACB, 0.0f);
}

// ---- the whole snapshot on the tendon ---------------------------------------

TEST_F(SnapshotTest, VerticalTendonAtZeroOffsetGetsFiniteNonZeroWaveTensions) {
  tendon();
  write_motion(MotionFileSpec{});
  snpout(6, false);
  const OutcomRecord& O = outcom();
  for (int k = 1; k <= 3; ++k) {
    const float th = outcom_at(const_cast<OutcomRecord&>(O).THDELP, 1, k);
    EXPECT_TRUE(std::isfinite(th)) << k;
    EXPECT_GT(th, 0.0f) << k;
  }
  // The vertical table without horizontal tension: bottom = top - weight.
  const float tten = static_cast<float>(LINCOM.TPTEN0);
  EXPECT_NEAR(LINCOM.BTTEN0, tten - 50.0f, 1e-3);
  // The net load of the one computed line: straight down.
  EXPECT_NEAR(lfvarr(3, 13), -tten, 1e-3f * tten);
  EXPECT_NEAR(lfvarr(1, 13), 0.0f, 1e-3f * tten);
  EXPECT_GT(wfvarr(3, 3, 13), wfvarr(3, 1, 13));
  // Silent: nothing but the progress line.
  EXPECT_EQ(screen(), "\n >>> SNPOUT: Computing irregular wave snapshot statistics...\n\n");
}

// The tendon hangs straight down with tension T: the vessel's pitch and
// roll turn that force into the wave-frequency surge force pitch x T and sway
// force -roll x T (each at the phase of its response at the characteristic
// frequency, RMS amplitudes at level 1), and the quasi-static tension change
// of a half-cycle is the axial stiffness EA/L = 1000 kip/ft times the RMS
// motion along the line, 0.5 ft.
TEST_F(SnapshotTest, TendonWaveLoadsFollowTheVesselRotationAndTheAxialStiffness) {
  tendon();
  write_motion(MotionFileSpec{});
  snpout(6, false);
  const float T = static_cast<float>(LINCOM.TPTEN0);
  const float kPhase = 57.29577f;
  // Pitch (0.3, 0.3) RMS 0.03; roll (0.1, 0) RMS 0.01 (item values of the file).
  EXPECT_NEAR(wfvarr(1, 1, 13), 0.03f * T, 1e-3f * T);
  EXPECT_NEAR(wfvarr(2, 1, 13), 0.01f * T, 1e-3f * T);
  EXPECT_NEAR(wfvarr(1, 3, 13) / wfvarr(1, 1, 13), endcom().PKFAC, 1e-4f);
  const snapshot::MotionTables& M = snapshot::motion_tables();
  EXPECT_EQ(M.IWFREQ, 3);
  // The fairlead excitation: the RMS motion along the line at the phase of
  // item 3 of frequency 3, (1, 1.3), scaled to the storm extreme.
  const C cafld = catcom().CAFLD;
  EXPECT_NEAR(std::abs(cafld), 0.5f * endcom().PKFAC, 1e-5f);
  EXPECT_NEAR(std::arg(cafld) * kPhase, std::atan2(1.3f, 1.0f) * kPhase, 1e-3f);
  // Quasi-static tension changes at the combined offset, levels 1 and 3.
  const EndcomRecord& E = endcom();
  const double stretch1 = 1000.0 * 0.5, stretch3 = stretch1 * E.PKFAC;
  EXPECT_NEAR(E.TEXMXSTAT[0], LINCOM.TPTEN0 + stretch1, 0.01 * stretch1);
  EXPECT_NEAR(E.TEXMXSTAT[2], LINCOM.TPTEN0 + stretch3, 0.01 * stretch3);
  EXPECT_NEAR(E.BEXMXSTAT[0], LINCOM.BTTEN0 + stretch1 - LINCOM.FRICTN, 0.01 * stretch1);
}

// The hawser of a two-body case: its motion along the line is the relative
// one (RELMOT, 0.7), shared by the squares of the two ends' own motions (0.5
// at the fairlead, 1.0 at the second body: 0.2 and 0.8), the lower end moving
// the other way, both at the phase of the fairlead's response.
TEST_F(SnapshotTest, HawserEndsShareTheRelativeMotionAndMoveOppositely) {
  tendon();
  TPCM& c = tpcm();
  c.SIMTYP = 13;
  c.IANC() = 0;
  c.HAWSLN = 1;
  MotionFileSpec first;
  first.name = "BUOYMOTN";
  write_motion(first);
  MotionFileSpec second;
  second.name = "TANKBOW";
  second.point_lines = {1};
  second.stat_lines = {1};
  second.ttan1 = 1.0f;
  write_motion(second);
  ASSERT_EQ(qio::open_unit(20, "RELMOT", qio::Form::Binary, qio::Mode::Write), 0);
  for (int k = 1; k <= 5; ++k) motion_file::write_stat_pair(20, k == 5 ? 0.7f : 1.0f, 0.5f);
  qio::close_unit(20);
  snpout(6, false);
  const float pk = endcom().PKFAC;
  const C phase = C(1.0f, 1.3f) / std::abs(C(1.0f, 1.3f));  // item 3, frequency 3
  EXPECT_NEAR(std::abs(catcom().CAFLD - 0.2f * 0.7f * pk * phase), 0.0f, 1e-5f);
  EXPECT_NEAR(std::abs(catcom().CABOT + 0.8f * 0.7f * pk * phase), 0.0f, 1e-5f);
}

TEST_F(SnapshotTest, ShortStormGivesTheFloorFactorAndRulesZeroAndThreeCorrectIt) {
  tendon();
  write_motion(MotionFileSpec{});
  TPCM& c = tpcm();
  const float rl = 0.5f;  // RMS motion along the line (TTAN1)
  // 573 x 0.01 h x 0.55 rad/s = 3.15 cycles: floored at 7.4.
  c.DURATN = 0.01f;
  c.LBOUND = 1;
  snpout(6, false);
  const float floor_factor = std::sqrt(2.0f * std::log(7.4f));
  EXPECT_NEAR(floor_factor, 2.0007f, 1e-4f);
  EXPECT_NEAR(endcom().PKFAC, floor_factor, 1e-6f);
  EXPECT_NEAR(std::abs(catcom().CAFLD), floor_factor * rl, 1e-5f);
  // A long storm with rule 0: the level-3 factor times PKVAL, computed here
  // for a low-frequency variation four times the wave-frequency one.
  c.DURATN = 3.0f;
  c.LBOUND = 1;
  c.ONETWO = 1;
  OutcomRecord& O = outcom();
  snpout(6, false);
  const double hf = outcom_at(O.THDELP, 1, 1), lf = 4.0 * hf;
  O.TMEAN[0] = 100.0f;
  outcom_at(O.TQSSNP, 1, 1) = static_cast<float>(100.0 + lf);
  c.LBOUND = 0;
  snpout(6, false);
  EXPECT_NEAR(outcom_at(O.THDELP, 1, 1), hf, 1e-6 * hf);
  const double n = 573.0 * 3.0 * 0.55;
  const double r = 0.5 * hf / lf;
  double cc = 1.0 - r;
  if (cc <= 0.0) cc = 1.0e-10;
  double np = n * 0.63662 * std::atan(std::sqrt(1.0 - cc * cc) / cc);
  if (np < 7.4) np = 7.4;
  const double pk = std::sqrt(std::log(np) / std::log(n));
  const double storm = std::sqrt(2.0 * std::log(n));
  EXPECT_NEAR(endcom().PKFAC, storm, 1e-4 * storm);
  EXPECT_NEAR(std::abs(catcom().CAFLD), storm * pk * rl, 1e-4 * storm * rl);
  EXPECT_LT(pk, 0.95);
}

// The catenary floor of a line end under its acceleration a (in g),
// HMEAN FMIN_ZQ(a, QF), tends for a taut vertical tendon (HMEAN at the
// near-vertical floor, QF = V / HMEAN very large) to TPTEN0 (1 - a): close
// to the mean tension, so raising the minimum to it would hide a dynamic
// drop that slackens the tendon.  A tension-leg case (type 14) reports the
// dynamic minimum; any other case type keeps the floor.
TEST_F(SnapshotTest, TautTendonMinimumIsItsDynamicDropNotTheEndAccelerationFloor) {
  for (int simtyp : {14, 12}) {
    tendon();
    tpcm().SIMTYP = simtyp;
    MotionFileSpec m;
    m.ttan1 = 2.0f;
    write_motion(m);
    snpout(6, false);
    OutcomRecord& O = outcom();
    const double t0 = LINCOM.TPTEN0;
    const double a = std::abs(catcom().CAFLD) * 0.55 * 0.55 / 32.152;  // storm-extreme level
    const float drop = static_cast<float>(t0 - outcom_at(O.THDELM, 1, 3));
    const float dropb = static_cast<float>(LINCOM.BTTEN0 - outcom_at(O.BHDELM, 1, 3) - LINCOM.FRICTN);
    EXPECT_LT(drop, 0.0f);  // the dynamic drop slackens it
    const float least = outcom_at(O.TMIN0, 1, 3);
    if (simtyp == 14) {
      EXPECT_EQ(least, drop);
      EXPECT_EQ(endcom().TEXMN[2], drop);
      EXPECT_EQ(outcom_at(O.BMIN0, 1, 3), dropb);
      EXPECT_EQ(endcom().BEXMN[2], dropb);
    } else {
      EXPECT_NEAR(least, t0 * (1.0 - a), 1e-3 * t0);
      EXPECT_EQ(endcom().TEXMN[2], least);  // the reported minimum is the floor
      EXPECT_GT(endcom().TEXMN[2], 0.9 * t0);
    }
  }
}

// The wave-frequency tensions section XIV adds to the snapshot's
// quasi-static tension are kept under the snapshot's number, level by level,
// for the extremes of the summary (linedyn/extreme_pose.h); with node loads
// asked for every node's too, the fairlead node's those of the fairlead.
TEST_F(SnapshotTest, TheWaveTensionsOfSectionXivAreKeptUnderTheSnapshotsNumber) {
  for (const int getnode : {0, 1}) {
    SCOPED_TRACE("GETNODE " + std::to_string(getnode));
    reset_line_loads();
    tendon();
    tpcm().GETNODE = getnode;
    write_motion(MotionFileSpec{});
    snpout(6, false, 3);
    const OutcomRecord& O = outcom();
    for (int w = 1; w <= 3; ++w) {
      EXPECT_EQ(O.HFSNAP[0][2][w - 1][0], O.THDELP[w - 1][0]) << w;
      EXPECT_EQ(O.HFSNAP[1][2][w - 1][0], O.THDELM[w - 1][0]) << w;
      EXPECT_GT(O.HFSNAP[0][2][w - 1][0], 0.0f) << w;
      for (int k : {1, 2, 4, 13}) EXPECT_EQ(O.HFSNAP[0][k - 1][w - 1][0], 0.0f) << w << " at snapshot " << k;
      for (int s = 0; s < 2; ++s) {
        const float node = O.HFSNAPI[s][2][w - 1][0][0], fairlead = O.HFSNAP[s][2][w - 1][0];
        if (getnode == 0) {
          EXPECT_EQ(node, 0.0f) << w;
        } else {
          EXPECT_NEAR(node, fairlead, 1e-3f * fairlead) << w;
        }
      }
    }
    // Section XIV's storm-extreme maximum is the quasi-static tension plus
    // the kept rise.
    EXPECT_FLOAT_EQ(endcom().TEXMX[2], static_cast<float>(LINCOM.TPTEN0 + O.HFSNAP[0][2][2][0]));
  }
}

TEST_F(SnapshotTest, GoingBackOnTheLinePageRepeatsItWithoutAddingTheLoadsTwice) {
  tendon();
  write_motion(MotionFileSpec{});
  page_line_one();
  snpout(6, false);
  float lf[6], wf[6];
  for (int k = 1; k <= 6; ++k) {
    lf[k - 1] = lfvarr(k, 13);
    wf[k - 1] = wfvarr(k, 3, 13);
  }
  reset_snapshot_tables();
  clear_screen_text();
  answers("-1\n\n\n\n\n\n\n\n");
  snpout(6, true);
  for (int k = 1; k <= 6; ++k) {
    EXPECT_EQ(lfvarr(k, 13), lf[k - 1]) << k;
    EXPECT_EQ(wfvarr(k, 3, 13), wf[k - 1]) << k;
  }
  // The section X page of line 1 twice, then sections XIII, XIV and XV.
  const std::string s = screen();
  const std::string page = "X. Wave-Frequency Motion/Load Statistical Summaries";
  const std::size_t first = s.find(page);
  ASSERT_NE(first, std::string::npos);
  const std::size_t second = s.find(page, first + 1);
  EXPECT_NE(second, std::string::npos);
  EXPECT_EQ(s.find(page, second + 1), std::string::npos);
  EXPECT_NE(s.find("XIV. Wave-Frequency Line Loads", second), std::string::npos);
  EXPECT_NE(s.find("XV.  Net Vessel Moment", second), std::string::npos);
}

TEST_F(SnapshotTest, WithoutIrregularSeasTheCallReturnsAtOnce) {
  tendon();
  TPCM& c = tpcm();
  c.LRANDM = 0;
  c.LSWELL = 0;
  lfvarr(1, 13) = 7.0f;
  snpout(6, true);  // no motion file exists: none is opened
  EXPECT_EQ(lfvarr(1, 13), 7.0f);
  EXPECT_EQ(screen(), "");
}

TEST_F(SnapshotTest, ReportSnapshotOnDiskWritesSectionsXiiiXivAndXv) {
  tendon();
  write_motion(MotionFileSpec{});
  page_line_one();
  ASSERT_EQ(qio::open_unit(22, "SNAPOUT.qrpt", qio::Form::Text, qio::Mode::Write), 0);
  snpout(22, true);
  qio::close_unit(22);
  const std::string r = qtest::slurp("SNAPOUT.qrpt");
  const std::size_t x = r.find("XIII. Wave-Frequency Line Loads: Quasi-Static Offset Snapshot");
  const std::size_t xv = r.find("XV.  Net Vessel Moment and Load Summary");
  EXPECT_NE(x, std::string::npos);
  ASSERT_NE(xv, std::string::npos);
  EXPECT_LT(x, xv);
  EXPECT_NE(r.find("centroid mean position\r\n"), std::string::npos);
  // The suppression switch leaves section XV alone.
  tpcm().SNPOFF = 1;
  ASSERT_EQ(qio::open_unit(22, "SNAPOUT.qrpt", qio::Form::Text, qio::Mode::Write), 0);
  snpout(22, true);
  qio::close_unit(22);
  const std::string s = qtest::slurp("SNAPOUT.qrpt");
  EXPECT_EQ(s.find("Quasi-Static Offset Snapshot"), std::string::npos);
  EXPECT_EQ(s.find("\f"), 0u);
  EXPECT_NE(s.find("XV.  Net Vessel Moment and Load Summary"), std::string::npos);
}

// The driver's thirteen calls through the run's phase table, the motion
// preparation replaced by a writer of the motion file.
TEST_F(SnapshotTest, ThirteenSnapshotsFillEveryColumnAndTheReportHoldsSevenGroupsInOrder) {
  tendon();
  TPCM& c = tpcm();
  c.IUNIT = 1;
  c.ONETWO = 1;
  page_line_one();
  int preparations = 0, refreshes = 0;
  AnalysisPhases phases;
  phases.AUXPRP = [&](LineValues, LineValues, LineValues, int, VesselPosition) {
    ++preparations;
    write_motion(MotionFileSpec{});
  };
  phases.RELRAOUP = [&](float, float, int, int, int) { ++refreshes; };
  install_analysis_phases(phases);
  run_snapshots(true, true);
  install_analysis_phases(AnalysisPhases{});
  EXPECT_EQ(preparations, 14);
  EXPECT_EQ(refreshes, 1);
  const float tten = static_cast<float>(LINCOM.TPTEN0);
  for (int k = 1; k <= 13; ++k) {
    EXPECT_NEAR(lfvarr(3, k), -tten, 1e-3f * tten) << k;
    EXPECT_GT(wfvarr(3, 3, k), 0.0f) << k;
  }
  const std::string r = qtest::slurp("SNAPOUT.qrpt");
  const std::string labels[] = {"storm-extreme max Fx+ turnaround", "storm-extreme max Fy+ turnaround",
                                "\"typical One-Sigma+\" snapshot", "\"typical One-Sigma-\" snapshot",
                                "storm-extreme min Fx- turnaround", "storm-extreme min Fy- turnaround",
                                "mean position"};
  std::size_t at = 0;
  for (const std::string& label : labels) {
    const std::size_t x = r.find("X. Wave-Frequency Motion/Load Statistical Summaries", at);
    const std::size_t xiv = r.find("XIV. Wave-Frequency Line Loads", at);
    const std::size_t xv = r.find("XV.  Net Vessel Moment and Load Summary", at);
    ASSERT_NE(xv, std::string::npos) << label;
    EXPECT_LT(x, xiv) << label;
    EXPECT_LT(xiv, xv) << label;
    const std::size_t note = r.find("          centroid " + label, xv);
    ASSERT_NE(note, std::string::npos) << label;
    at = note;
  }
  EXPECT_EQ(r.find("XV.  Net Vessel Moment", at), std::string::npos);
  EXPECT_FALSE(qio::is_open(22));
}

}  // namespace
