// The regular-wave line dynamics: cumulative response spectra, the minimum
// tension factor, the driver's wave amplitude, motion-file stage and the
// vertical tendon, and the endpoint and net-load report pages.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <complex>
#include <string>
#include <utility>
#include <vector>

#include "linedyn/cumulative_psd.h"
#include "linedyn/dynlin.h"
#include "linedyn/dynlin_work.h"
#include "linedyn/fmin_zq.h"
#include "linedyn/lindrv.h"
#include "linedyn/netrao.h"
#include "linedyn/regout.h"
#include "lindrv_fixture.h"
#include "sysutl/stop.h"
#include "sysutl/units.h"
#include "vessel/motion_file.h"
#include "vessel/spreading.h"
#include "vessel/wave_grid.h"
#include "vessel/wave_psd.h"
#include "support/point_records.h"

namespace {

using C = std::complex<float>;
using ldt::LindrvTest;

// The period grid T(i) = t0 + (i-1) dt in the case and the wave grid record.
void grid(int nwp, float t0, float dt, float g) {
  TPCM& c = tpcm();
  WavcomRecord& w = wavcom();
  c.NWP = nwp;
  w.G = g;
  w.DT = dt;
  for (int i = 0; i < nwp; ++i) {
    c.T[i] = t0 + dt * static_cast<float>(i);
    w.W[i] = 6.2831855f / c.T[i];
    w.W2[i] = w.W[i] * w.W[i];
  }
}

// Independent Simpson sum over the period grid of S(w) dw = S w^2/(2 pi) dT.
double simpson_variance(const std::vector<double>& s) {
  const TPCM& c = tpcm();
  const int n = static_cast<int>(s.size());
  double sum = 0.0;
  for (int i = 0; i < n; ++i) {
    const double w = 2.0 * M_PI / c.T[i];
    const double wt = (i == 0 || i == n - 1) ? 1.0 : (i % 2 == 1 ? 4.0 : 2.0);
    sum += wt * s[i] * w * w / (2.0 * M_PI);
  }
  return sum * (c.T[1] - c.T[0]) / 3.0;
}

class SpectraTest : public ldt::LineDynTest {};

TEST_F(SpectraTest, PiersonMoskowitzSeaIntegratesToItsSignificantHeight) {
  grid(99, 2.0f, 0.3f, 9.8f);  // 2 .. 31.4 s
  const double hs = 4.0, tp = 10.0, wp = 2.0 * M_PI / tp;
  float s[100] = {}, cum[100] = {};
  C one[100];
  for (int i = 0; i < 99; ++i) {
    const double w = 2.0 * M_PI / tpcm().T[i];
    s[i] = static_cast<float>(5.0 / 16.0 * hs * hs * std::pow(wp, 4) / std::pow(w, 5) *
                              std::exp(-1.25 * std::pow(wp / w, 4)));
    one[i] = C(0.0f, 1.0f);
  }
  float var = 0, vardot = 0;
  VAR_FRM_RAO(one, s, cum, var, vardot, 99);
  EXPECT_NEAR(var, hs * hs / 16.0, 0.01 * hs * hs / 16.0);
  for (int i = 0; i < 99; ++i) EXPECT_EQ(cum[i], s[i]);
}

TEST_F(SpectraTest, VarianceOfAResponseIsTheSimpsonSumOfItsSpectrum) {
  grid(21, 4.0f, 0.5f, 9.8f);
  float s[100] = {}, cum[100] = {};
  C rao[100];
  std::vector<double> truth;
  for (int i = 0; i < 21; ++i) {
    s[i] = 0.1f + 0.05f * static_cast<float>(i % 5);
    rao[i] = C(0.3f * static_cast<float>(i), -1.0f + 0.1f * static_cast<float>(i));
    truth.push_back(static_cast<double>(s[i]) * std::norm(std::complex<double>(rao[i])));
    cum[i] = 1.0f;
  }
  float var = 0, vardot = 0;
  VAR_FRM_RAO(rao, s, cum, var, vardot, 21);
  EXPECT_NEAR(var, simpson_variance(truth), 1e-5 * simpson_variance(truth));
  for (int i = 0; i < 21; ++i) EXPECT_NEAR(cum[i], 1.0 + truth[i], 1e-5 * (1.0 + truth[i]));
  // Twice the same RAO doubles the running spectrum.
  float cum2[100] = {};
  CUM_LIN_PSDQ(rao, s, cum2, 21);
  CUM_LIN_PSDQ(rao, s, cum2, 21);
  for (int i = 0; i < 21; ++i) EXPECT_NEAR(cum2[i], 2.0 * truth[i], 1e-5 * (1.0 + truth[i]));
}

TEST_F(SpectraTest, CrossSpectraOfEqualAndQuadratureRaos) {
  grid(5, 5.0f, 1.0f, 9.8f);
  const float s[100] = {1.0f, 2.0f, 0.0f, 0.5f, 0.25f};
  C a[100], b[100];
  for (int i = 0; i < 5; ++i) {
    a[i] = C(0.5f + static_cast<float>(i), 0.25f * static_cast<float>(i) - 0.5f);
    b[i] = a[i] * C(0.0f, 1.0f);
  }
  float sum[100] = {}, co[100] = {};
  CROSS_COEF_CUM(a, a, s, 5, sum, co);
  for (int i = 0; i < 5; ++i) {
    const float each = std::norm(a[i]) * s[i];
    EXPECT_NEAR(co[i], each, 1e-6 * (1 + each));
    EXPECT_NEAR(sum[i], 4.0f * each, 1e-5 * (1 + each));
  }
  // Correlation of equal RAOs: covariance over the product of RMS values.
  float va = 0, vd = 0, dummy[100] = {};
  VAR_FRM_RAO(a, s, dummy, va, vd, 5);
  float vco = 0;
  SMPINT(std::span<const float>(co, 100), vco, vd);
  EXPECT_NEAR(vco / va, 1.0, 1e-6);
  float sum2[100] = {}, co2[100] = {};
  CROSS_COEF_CUM(a, b, s, 5, sum2, co2);
  for (int i = 0; i < 5; ++i) {
    EXPECT_NEAR(co2[i], 0.0f, 1e-6);
    EXPECT_NEAR(sum2[i], 2.0f * std::norm(a[i]) * s[i], 1e-5 * (1 + std::norm(a[i])));
  }
}

TEST(MinimumTensionFactor, ClosedForms) {
  struct Case {
    float a, q, want;
  };
  // a = 0: the line may lose its whole sag; a = 1: qc = 0 and the term a q;
  // a beyond the line's own slope: qc = q and the factor vanishes.
  const float q = 0.75f;
  const Case cases[] = {{0.0f, q, std::sqrt(1 + q * q) - 1.0f},
                        {1.0f, q, std::sqrt(1 + q * q) - 1.0f - q},
                        {0.6f, q, std::sqrt(1 + q * q) - std::sqrt(1 + 0.5625f) - 0.6f * (q - 0.75f)},
                        {0.9f, q, 0.0f}};
  for (const Case& k : cases) EXPECT_NEAR(FMIN_ZQ(k.a, k.q), k.want, 1e-6) << k.a;
}

// ---------------------------------------------------------------------------
// The driver on a tension-leg tendon (type 1, line 1; line 2 excluded).
class DynlinTest : public LindrvTest {
 protected:
  void tendon(double floor = ldyn::kNearVerticalFloor) {
    reset_line_ends();
    ldyn::reset_line_dynamics_run();
    ldyn::run().floor = floor;
    prepare({{1000.0, 0.05, 1.0e6}}, 1005.0, {0, 1, 2, 5, 10, 20}, 14);
    TPCM& c = tpcm();
    c.LEGTLP = 1;
    c.DEPTH = 1100.0f;
    c.PRNRAO = 0;
    LINCOM.VRTFLG[0][0] = 1;
    outcom_at(outcom().DZTOTL, 1, 4, 1) = 1005.0f;
    LINDRV(ranchr, zanchr);
  }
  void run(int netflg = 0, int iounit = 6, float vesanq = 0.0f) {
    const float vesloc[3] = {0, 0, vesanq};
    DYNLIN(ranchr, zanchr, angdpt, netflg, "vessel mean position", iounit, vesloc, 4);
  }
  // FAIRMOT with the given headings; every record of line l, period p and
  // heading h holds CQRX = (100 h + 10 l + p, 0) and CQRZ = (1, 0).
  // batched: a heading's point records written at once (a held file keeps
  // them in one block).
  static void fairmot(const char* name, int nheadings, int nlines, int nwp, const std::vector<int>& flags,
                      bool truncated = false, bool batched = false) {
    ASSERT_EQ(qio::open_unit(20, name, qio::Form::Binary, qio::Mode::Write), 0);
    motion_file::write_file_header(20, nheadings);
    motion_file::RecordBatch batch;
    for (int h = 1; h <= nheadings; ++h) {
      motion_file::write_heading_record(20, {15.0f * static_cast<float>(h), true});
      motion_file::write_heading_header(20, {nheadings, flags[0], flags[1], flags[2], 0.0f});
      for (int l = 1; l <= nlines; ++l)
        for (int p = 1; p <= nwp; ++p) {
          if (truncated && h == nheadings && l == nlines && p == nwp) break;
          motion_file::PointRecord r{};
          r.CQRX = C(static_cast<float>(100 * h + 10 * l + p), 0.0f);
          r.CQRZ = C(1.0f, 0.0f);
          if (batched) {
            batch.add_point_record(r);
          } else {
            qtest::write_point_record(20, r);
          }
        }
      batch.flush(20);
    }
    qio::close_unit(20);
  }
  float ranchr[150] = {};
  float zanchr[150] = {};
  float angdpt[150] = {};
};

TEST_F(DynlinTest, VerticalTendonWithHeavingFairleadHasFiniteTensionAtEitherFloor) {
  grid(3, 8.0f, 2.0f, 32.152f);
  tendon();
  TPCM& c = tpcm();
  c.ISURGE() = 1;
  c.SLPHT = 1.0f;
  run();
  const EndcomRecord& E = endcom();
  C first[3];
  for (int p = 0; p < 3; ++p) {
    first[p] = E.CFTOPP[p];
    EXPECT_TRUE(std::isfinite(std::abs(first[p])));
    EXPECT_GT(std::abs(first[p]), 100.0f);  // EA/L = 1000 per unit of stretch
    EXPECT_EQ(E.CRTOPZ[p], C(1.0f, 0.0f));
    EXPECT_EQ(E.CRTOPX[p], C());
  }
  EXPECT_EQ(E.WVAMP, 1.0f);
  tendon(ldyn::kNearVerticalFloor / 100.0);
  c.ISURGE() = 1;
  run();
  for (int p = 0; p < 3; ++p) EXPECT_NEAR(std::abs(E.CFTOPP[p]), std::abs(first[p]), 1e-4 * std::abs(first[p]));
}

TEST_F(DynlinTest, WaveAmplitudeBySlopeHeightAndSea) {
  struct Case {
    int rmsflg, lslpht;
    float slpht;
    std::vector<int> flags;  // ISWLFG, ISWLFG2, IRANFG
    float want;
  };
  const Case cases[] = {
      {1, 0, 3.0f, {1, 0, 1}, 0.5f * std::sqrt(20.0f)},  // Hs 4 and a swell of 2, all weight
      {0, 1, 5.0f, {0, 0, 1}, 2.166f},                   // 5 degrees at T 10 s, deep water
      {0, 0, 3.0f, {0, 0, 1}, 1.5f},                     // by height
  };
  for (const Case& k : cases) {
    grid(1, 10.0f, 1.0f, 9.8f);
    tendon();
    TPCM& c = tpcm();
    c.NUNTS = 1;
    c.DEPTH = 1000.0f;
    c.RMSFLG = k.rmsflg;
    c.LSLPHT = k.lslpht;
    c.SLPHT = k.slpht;
    c.LRANDM = 1;
    c.LSWELL = 1;
    c.SWELHT = 2.0f;
    wavcom().SWH = 4.0f;
    fairmot("FAIRMOT", 1, 2, 1, k.flags);
    server();
    run();
    EXPECT_NEAR(endcom().WVAMP, k.want, 1e-3 * k.want) << k.rmsflg << k.lslpht;
  }
}

TEST_F(DynlinTest, MotionFilesAreReadWordForWordInHeadingOrder) {
  grid(3, 8.0f, 2.0f, 32.152f);
  tendon();
  TPCM& c = tpcm();
  c.SLPHT = 2.0f;
  // Two headings, line 2 (excluded) read and passed over in each.
  fairmot("FAIRMOT", 2, 2, 3, {0, 0, 0});
  run(1);  // two passes over the same records
  const EndcomRecord& E = endcom();
  // The last evaluated line of the last heading: line 1 of heading 2.
  for (int p = 1; p <= 3; ++p) EXPECT_EQ(E.CRTOPX[p - 1], C(static_cast<float>(200 + 10 + p), 0.0f));
  EXPECT_EQ(E.WVDIR, 30.0f);
  EXPECT_EQ(wavcom().NRAO, 2);
  EXPECT_EQ(E.WVAMP, 1.0f);
}

TEST_F(DynlinTest, SecondBodyFileHoldsTheHawserRecordsOnly) {
  grid(2, 8.0f, 2.0f, 32.152f);
  tendon();
  TPCM& c = tpcm();
  c.SLPHT = 2.0f;
  c.SIMTYP = 13;
  c.IANC() = 0;
  c.HAWSLN = 2;
  LINCOM.LINEID[1] = 1;  // line 2, the hawser, is evaluated
  fairmot("BUOYMOTN", 2, 2, 2, {0, 0, 0});
  // The tanker's file: per heading, NWP records of the hawser alone.
  ASSERT_EQ(qio::open_unit(20, "TANKBOW", qio::Form::Binary, qio::Mode::Write), 0);
  motion_file::write_file_header(20, 2);
  for (int h = 1; h <= 2; ++h) {
    motion_file::write_heading_record(20, {100.0f + static_cast<float>(h), true});
    motion_file::write_heading_header(20, {2, 0, 0, 0, 0.0f});
    for (int p = 1; p <= 2; ++p) {
      motion_file::PointRecord r{};
      r.CQRZ = C(static_cast<float>(h), static_cast<float>(p));
      qtest::write_point_record(20, r);
    }
  }
  qio::close_unit(20);
  run();
  const EndcomRecord& E = endcom();
  // ENDCOM holds the hawser of heading 2: its top from the buoy's file, its
  // bottom from the tanker's, and the tanker's heading.
  for (int p = 1; p <= 2; ++p) {
    EXPECT_EQ(E.CRTOPX[p - 1], C(static_cast<float>(220 + p), 0.0f));
    EXPECT_EQ(E.CRBOTZ[p - 1], C(2.0f, static_cast<float>(p)));
  }
  EXPECT_EQ(E.WVDIR, 102.0f);
}

TEST_F(DynlinTest, NegativeAnswerRepeatsBothEndpointReportsFairleadFirst) {
  grid(1, 10.0f, 1.0f, 32.152f);
  tendon();
  TPCM& c = tpcm();
  c.SLPHT = 2.0f;
  c.PRNRAO = 1;
  c.ALLRAO = 1;
  c.LODINR = 1;
  c.LANCLN = 1;
  c.NDYNEV = 1;
  c.IDYNEV[0] = 1;
  fairmot("FAIRMOT", 1, 2, 1, {0, 0, 0});
  answers("-1\n\n\n\n");
  run(0, 6);
  const std::string s = screen();
  std::vector<std::string> ends;
  for (std::size_t at = s.find("measured at "); at != std::string::npos; at = s.find("measured at ", at + 1))
    ends.push_back(s.substr(at + 12, 6));
  EXPECT_EQ(ends, (std::vector<std::string>{"Vessel", "Vessel", "Anchor"}));
}

TEST_F(DynlinTest, ShortMotionFileStopsNamingTheFileAndTheRoutine) {
  grid(3, 8.0f, 2.0f, 32.152f);
  tendon();
  tpcm().SLPHT = 2.0f;
  fairmot("FAIRMOT", 2, 2, 3, {0, 0, 0}, true);
  server();
  try {
    run();
    FAIL() << "no stop";
  } catch (const qio::ProgramStop& s) {
    EXPECT_EQ(s.status, qio::kExitError);
  }
  const std::string d = diagnostics();
  EXPECT_NE(d.find(" ++> End of file or related file error in routine DYNLINE"), std::string::npos) << d;
  EXPECT_NE(d.find("     file name FAIRMOT"), std::string::npos) << d;
}

// A held motion file whose records of a heading lie in one block: a line's
// fairlead records are taken from it at once, and are the records written.
TEST_F(DynlinTest, HeldMotionRecordsInOneBlockAreTheRecordsWritten) {
  grid(3, 8.0f, 2.0f, 32.152f);
  tendon();
  tpcm().SLPHT = 2.0f;
  motion_file::hold_working_files();
  fairmot("FAIRMOT", 2, 2, 3, {0, 0, 0}, false, true);
  ASSERT_FALSE(std::filesystem::exists("FAIRMOT"));
  run(1);
  const EndcomRecord& E = endcom();
  // The last evaluated line of the last heading: line 1 of heading 2.
  for (int p = 1; p <= 3; ++p) EXPECT_EQ(E.CRTOPX[p - 1], C(static_cast<float>(200 + 10 + p), 0.0f)) << p;
  EXPECT_EQ(E.WVDIR, 30.0f);
}

// Parses the three values of the first row of section IX table `table`.
std::vector<double> net_row(const std::string& r, int table) {
  std::size_t at = 0;
  for (int t = 0; t < table; ++t) at = r.find("amp/phase\r\n\r\n", at) + 13;
  std::vector<double> v;
  for (int j = 0; j < 3; ++j) v.push_back(std::stod(r.substr(at + 24 + 18 * j, 13)));
  return v;
}

TEST_F(DynlinTest, MeanNetLoadOfATrimmedVesselTurnsAboutY) {
  for (float trim : {0.0f, 10.0f}) {
    grid(1, 10.0f, 1.0f, 32.152f);
    tendon();
    TPCM& c = tpcm();
    c.SLPHT = 2.0f;
    c.TRIMDG() = trim;
    c.PRNRAO = 1;
    c.ALLRAO = 1;
    c.LODINR = 1;
    c.LANCLN = 0;
    c.RFLD[0][0] = 10.0f;
    c.RFLD[0][1] = 4.0f;
    c.RFLD[0][2] = -3.0f;
    c.RMCTRG = 2.0f;
    c.ZMCTR = 1.0f;
    // A motionless fairlead: the rows show the mean net loads alone.
    ASSERT_EQ(qio::open_unit(20, "FAIRMOT", qio::Form::Binary, qio::Mode::Write), 0);
    motion_file::write_file_header(20, 1);
    motion_file::write_heading_record(20, {0.0f, true});
    motion_file::write_heading_header(20, {1, 0, 0, 0, 0.0f});
    for (int l = 0; l < 2; ++l) qtest::write_point_record(20, motion_file::PointRecord{});
    qio::close_unit(20);
    ASSERT_EQ(qio::open_unit(31, "DYNOUT.qrpt", qio::Form::Text, qio::Mode::Write), 0);
    run(1, 31);
    qio::close_unit(31);
    const std::string r = qtest::slurp("DYNOUT.qrpt");
    const double T = LINCOM.TPTEN0;
    // The vertical tendon pulls straight down at (10, 4, -3); moments about
    // (2, 0, 1): r x F with r = (8, 4, -4), F = (0, 0, -T).
    const double th = trim / 57.295776;
    const std::vector<double> f = net_row(r, 1), m = net_row(r, 2);
    const double fz0 = -T, mx0 = 4 * fz0, my0 = -8 * fz0;
    EXPECT_NEAR(f[0], -std::sin(th) * fz0, 2e-3 * T) << trim;
    EXPECT_NEAR(f[1], 0.0, 2e-3 * T);
    EXPECT_NEAR(f[2], std::cos(th) * fz0, 2e-3 * T);
    EXPECT_NEAR(m[0], std::cos(th) * mx0, 2e-3 * std::fabs(my0));
    EXPECT_NEAR(m[1], my0, 2e-3 * std::fabs(my0));
    EXPECT_NEAR(m[2], std::sin(th) * mx0, 2e-3 * std::fabs(my0));
  }
}

// Parses value and phase of the three components of the first row of
// section IX table `table`.
std::vector<std::pair<double, int>> net_row_phases(const std::string& r, int table) {
  std::size_t at = 0;
  for (int t = 0; t < table; ++t) at = r.find("amp/phase\r\n\r\n", at) + 13;
  std::vector<std::pair<double, int>> v;
  for (int j = 0; j < 3; ++j)
    v.emplace_back(std::stod(r.substr(at + 24 + 18 * j, 13)), std::stoi(r.substr(at + 24 + 18 * j + 14, 4)));
  return v;
}

// Phase in whole degrees as the reports print it.
int printed_phase(std::complex<double> z) {
  if (z.real() == 0.0) return z.imag() < 0.0 ? -90 : 90;
  return static_cast<int>(std::atan2(z.imag(), z.real()) * 57.295776);
}

TEST_F(DynlinTest, WaveLoadOfARollingPitchingVesselIsTheTurnedMeanForceAndItsMomentAboutTheCentre) {
  grid(1, 10.0f, 1.0f, 32.152f);
  tendon();
  TPCM& c = tpcm();
  c.SLPHT = 2.0f;
  c.INRLFG = 1;
  c.PRNRAO = 1;
  c.ALLRAO = 1;
  c.LODINR = 1;
  c.LANCLN = 0;
  c.RFLD[0][0] = 10.0f;
  c.RFLD[0][1] = 4.0f;
  c.RFLD[0][2] = -3.0f;
  c.RMCTRG = 2.0f;
  c.ZMCTR = 1.0f;
  // The fairlead moves 0.001 along the tendon; the vessel rolls and pitches.
  const std::complex<double> roll(0.01, 0.0037), pitch(0.0043, 0.02);
  ASSERT_EQ(qio::open_unit(20, "FAIRMOT", qio::Form::Binary, qio::Mode::Write), 0);
  motion_file::write_file_header(20, 1);
  motion_file::write_heading_record(20, {0.0f, true});
  motion_file::write_heading_header(20, {1, 0, 0, 0, 0.0f});
  motion_file::PointRecord rec{};
  rec.CQRZ = C(0.001f, 0.0f);
  rec.CRRAOP = C(roll);
  rec.CPRAOP = C(pitch);
  qtest::write_point_record(20, rec);
  qtest::write_point_record(20, motion_file::PointRecord{});
  qio::close_unit(20);
  ASSERT_EQ(qio::open_unit(31, "DYNOUT.qrpt", qio::Form::Text, qio::Mode::Write), 0);
  run(1, 31);
  qio::close_unit(31);
  const std::string r = qtest::slurp("DYNOUT.qrpt");
  const double T = LINCOM.TPTEN0;
  const std::complex<double> Cd(endcom().CFTOPP[0]);
  ASSERT_GT(std::abs(Cd), 0.0);
  // The tendon pulls straight down, F = (0, 0, -T), at r = (8, 4, -4) from
  // the centre.  Seen from the turning vessel the mean force changes by
  // -(rotation x F); the dynamic tension adds C along the line (downward).
  using Z = std::complex<double>;
  const Z rot[3] = {roll, pitch, Z(0.0)};
  const double F[3] = {0.0, 0.0, -T};
  const Z dF[3] = {-(rot[1] * F[2] - rot[2] * F[1]), -(rot[2] * F[0] - rot[0] * F[2]),
                   -Cd - (rot[0] * F[1] - rot[1] * F[0])};
  const double d[3] = {8.0, 4.0, -4.0};
  const Z dM[3] = {d[1] * dF[2] - d[2] * dF[1], d[2] * dF[0] - d[0] * dF[2], d[0] * dF[1] - d[1] * dF[0]};
  const double meanM[3] = {d[1] * F[2], -d[0] * F[2], 0.0};
  const auto f = net_row_phases(r, 1), m = net_row_phases(r, 2);
  for (int j = 0; j < 3; ++j) {
    const double want = F[j] + std::abs(dF[j]);
    EXPECT_NEAR(f[j].first, want, 1e-3 * std::fabs(want) + 1e-6 * T) << "force " << j;
    EXPECT_EQ(f[j].second, printed_phase(dF[j])) << "force " << j;
    const double wm = meanM[j] + std::abs(dM[j]);
    EXPECT_NEAR(m[j].first, wm, 1e-3 * std::fabs(wm) + 1e-5 * T) << "moment " << j;
    EXPECT_EQ(m[j].second, printed_phase(dM[j])) << "moment " << j;
  }
}

TEST_F(DynlinTest, NetMinimumOfASlackeningLineStopsAtTheCatenaryFloorOrAtZeroForATendon) {
  // The fairlead heaves 10 ft along a tendon of EA/L 1000: the negative
  // excursion would take the tension far below zero.  A hanging line's
  // excursion is cut at the end-acceleration floor HMEAN FMIN_ZQ(a, QF); a
  // tension-leg tendon has none and goes slack at zero instead of pushing.
  for (int simtyp : {12, 14}) {
    grid(1, 10.0f, 1.0f, 32.152f);
    tendon();
    TPCM& c = tpcm();
    c.SIMTYP = simtyp;
    c.SLPHT = 2.0f;
    c.PRNRAO = 1;
    c.ALLRAO = 1;
    c.LODINR = 1;
    c.LANCLN = 0;
    ASSERT_EQ(qio::open_unit(20, "FAIRMOT", qio::Form::Binary, qio::Mode::Write), 0);
    motion_file::write_file_header(20, 1);
    motion_file::write_heading_record(20, {0.0f, true});
    motion_file::write_heading_header(20, {1, 0, 0, 0, 0.0f});
    motion_file::PointRecord rec{};
    rec.CQRZ = C(10.0f, 0.0f);
    qtest::write_point_record(20, rec);
    qtest::write_point_record(20, motion_file::PointRecord{});
    qio::close_unit(20);
    ASSERT_EQ(qio::open_unit(31, "DYNOUT.qrpt", qio::Form::Text, qio::Mode::Write), 0);
    run(1, 31);
    qio::close_unit(31);
    const std::string r = qtest::slurp("DYNOUT.qrpt");
    const EndcomRecord& E = endcom();
    const LincomRecord& L = LINCOM;
    const double T = L.TPTEN0;
    ASSERT_GT(std::abs(E.CFTOPM[0]), 1.5 * T) << simtyp;
    // The vertical tendon pulls straight down: the minimum row is the mean
    // -T less the cut amplitude T - (least tension).
    double least = 0.0;
    if (simtyp != 14) {
      const double w = wavcom().W[0];
      const float a = static_cast<float>(E.WVAMP * std::abs(E.CRTOPZ[0] - E.CRBOTZ[0]) * w * w / 32.152);
      least = L.HMEAN * FMIN_ZQ(a, L.QF);
      EXPECT_GT(least, 0.5 * T);  // near T (1 - a) for a taut line
    }
    EXPECT_NEAR(net_row(r, 3)[2], -T - (T - least), 2e-3 * T) << simtyp;
    EXPECT_NEAR(net_row(r, 1)[2], -T + std::abs(E.CFTOPP[0]), 2e-3 * T) << simtyp;
  }
}

TEST_F(DynlinTest, HawserOfACalmBuoyAddsNothingToTheNetWaveLoads) {
  grid(1, 10.0f, 1.0f, 32.152f);
  tendon();
  LINCOM.LINEID[1] = 1;
  LINDRV(ranchr, zanchr);  // both lines alike
  TPCM& c = tpcm();
  c.SLPHT = 2.0f;
  c.SIMTYP = 13;
  c.IANC() = 0;
  c.HAWSLN = 2;
  c.PRNRAO = 1;
  c.ALLRAO = 1;
  c.LODINR = 1;
  c.LANCLN = 0;
  fairmot("BUOYMOTN", 1, 2, 1, {0, 0, 0});  // both tops move 1 along the line
  ASSERT_EQ(qio::open_unit(20, "TANKBOW", qio::Form::Binary, qio::Mode::Write), 0);
  motion_file::write_file_header(20, 1);
  motion_file::write_heading_record(20, {0.0f, true});
  motion_file::write_heading_header(20, {1, 0, 0, 0, 0.0f});
  qtest::write_point_record(20, motion_file::PointRecord{});
  qio::close_unit(20);
  ASSERT_EQ(qio::open_unit(31, "DYNOUT.qrpt", qio::Form::Text, qio::Mode::Write), 0);
  run(1, 31);
  qio::close_unit(31);
  const std::string r = qtest::slurp("DYNOUT.qrpt");
  const double T = LINCOM.TPTEN0;
  const double dyn = std::abs(endcom().CFTOPP[0]);  // the hawser's, the same as line 1's
  ASSERT_GT(dyn, 1.0);
  // Mean of both vertical lines; the dynamic part of line 1 alone.
  EXPECT_NEAR(net_row(r, 1)[2], -2 * T + dyn, 2e-3 * T);
}

TEST_F(DynlinTest, OnePassLeavesOutTheNetLoadSection) {
  grid(1, 10.0f, 1.0f, 32.152f);
  tendon();
  TPCM& c = tpcm();
  c.SLPHT = 2.0f;
  c.PRNRAO = 1;
  c.ALLRAO = 1;
  c.LODINR = 1;
  c.LANCLN = 0;
  c.NDYNEV = 1;
  c.IDYNEV[0] = 1;
  fairmot("FAIRMOT", 1, 2, 1, {0, 0, 0});
  ASSERT_EQ(qio::open_unit(31, "DYNOUT.qrpt", qio::Form::Text, qio::Mode::Write), 0);
  run(0, 31);
  qio::close_unit(31);
  const std::string r = qtest::slurp("DYNOUT.qrpt");
  EXPECT_NE(r.find("VII.  Line Endpoint Motion/Load Data"), std::string::npos);
  EXPECT_EQ(r.find("IX.  Net Vessel Load RAOs"), std::string::npos);
}

// A random sea on one heading, Pierson-Moskowitz of Hs 4 on the grid.
class SeaTest : public DynlinTest {
 protected:
  // HEADINGS: the RAO headings of the file (degrees in the vessel frame), each
  // with the same records.
  void sea(int iranfg, const std::vector<float>& headings = {0.0f}) {
    grid(21, 6.0f, 0.5f, 32.152f);
    tendon();
    TPCM& c = tpcm();
    WavcomRecord& w = wavcom();
    c.RMSFLG = 1;
    c.LRANDM = 1;
    w.SWH = 4.0f;
    w.GAUSFK = 3.5f;
    const double wp = 2 * M_PI / 9.0;
    for (int i = 0; i < 21; ++i)
      w.WPSD[i] = static_cast<float>(5.0 / 16.0 * 16.0 * std::pow(wp, 4) / std::pow(w.W[i], 5) *
                                     std::exp(-1.25 * std::pow(wp / w.W[i], 4)));
    ASSERT_EQ(qio::open_unit(20, "FAIRMOT", qio::Form::Binary, qio::Mode::Write), 0);
    const int n = static_cast<int>(headings.size());
    motion_file::write_file_header(20, n);
    for (float heading : headings) {
      motion_file::write_heading_record(20, {heading, true});
      motion_file::write_heading_header(20, {n, 0, 0, iranfg, heading / 57.295776f});
      for (int l = 1; l <= 2; ++l)
        for (int p = 0; p < 21; ++p) {
          motion_file::PointRecord r{};
          r.CQRZ = C(0.5f, 0.1f);
          r.CQFLD_X = C(0.01f, 0.0f);
          r.CQFLD_Y = C(0.0f, 0.02f);
          r.CQFLD_Z = C(0.005f, 0.005f);
          qtest::write_point_record(20, r);
        }
    }
    qio::close_unit(20);
  }
};

TEST_F(SeaTest, HingeLevelsFileOneTwoAndTheStormFactorTimesTheRms) {
  sea(1);
  tpcm().DOHINGE = 1;
  server();
  run();
  const OutcomRecord& O = outcom();
  const float y = O.HNGY_RMS[0];
  // The hinge rotation about y is 0.02 per unit amplitude: RMS 0.02 times
  // the RMS elevation of the sea on the grid.
  std::vector<double> s(wavcom().WPSD, wavcom().WPSD + 21);
  const double want = 0.02 * std::sqrt(simpson_variance(s));
  EXPECT_NEAR(y, want, 1e-3 * want);
  const float f[3] = {1.0f, 2.0f, 3.5f};
  for (int k = 1; k <= 3; ++k)
    for (int plane = 1; plane <= 2; ++plane)
      EXPECT_FLOAT_EQ(outcom_at(O.HF_HINGE_VAY, 1, 4, k, plane), f[k - 1] * y) << k;
  // RMS tensions of the line: square roots of the variance sums.
  EXPECT_GT(O.TPRMSP[0], 0.0f);
  EXPECT_TRUE(std::isfinite(O.TPRMSP[0]));
  EXPECT_EQ(O.TPRMSP[1], 0.0f);  // the excluded line
  // The line's plane does not turn (no motion across it): no energy, and
  // correlation 0 rather than 0/0, without an anomaly.
  EXPECT_EQ(O.CATX_RMS[0], 0.0f);
  EXPECT_EQ(O.CROS_COFX[0], 0.0f);
  // No energy anomaly for a sea carried by its heading.
  const std::string d = diagnostics();
  EXPECT_EQ(d.find("Cumulative wave energy error"), std::string::npos) << d;
  EXPECT_EQ(d.find("Cross Correlation Coefficient anomoly"), std::string::npos) << d;
}

// The hinge sums start from zero in every pass with the hinge, whatever the
// passes before it left: a pass without the hinge, which leaves them alone,
// between two with it.
TEST_F(SeaTest, AHingePassAfterOneWithoutTheHingeStartsFromNoSums) {
  sea(1);
  server();
  std::vector<double> s(wavcom().WPSD, wavcom().WPSD + 21);
  const double want = 0.02 * std::sqrt(simpson_variance(s));
  for (int dohinge : {1, 0, 1}) {
    SCOPED_TRACE(dohinge);
    tpcm().DOHINGE = dohinge;
    run();
    if (dohinge == 1) {
      EXPECT_NEAR(outcom().HNGY_RMS[0], want, 1e-3 * want);
    }
  }
}

TEST_F(SeaTest, ExcludedFirstLineHandsTheCumulativeSpectrumOn) {
  sea(1);
  LINCOM.LINEID[0] = 1 + 1024;
  LINCOM.LINEID[1] = 1;
  LINDRV(ranchr, zanchr);
  server();
  run();
  const std::string d = diagnostics();
  EXPECT_EQ(d.find("Cumulative wave energy error"), std::string::npos) << d;
  EXPECT_EQ(outcom().TPRMSP[0], 0.0f);
  EXPECT_GT(outcom().TPRMSP[1], 0.0f);
}

// A spread sea over the headings of its directions, as the vessel pass lists
// them (reduced to [0, 360) in the vessel frame, so the directions on the
// negative side of the mean heading lie near 360, and a full turn's two
// ends are one heading): every heading has the same motions, so the
// tension variance of the line and the cumulative sea spectrum are those of
// the long-crested sea at the mean heading, and there is no energy warning.
TEST_F(SeaTest, SpreadSeaOverItsDirectionsCarriesTheWholeSea) {
  struct Row {
    float cosexp;
    int na;
    float sector, seahdg, vesanq;
  };
  const Row rows[] = {{2.0f, 36, 180.0f, 0.0f, 0.0f},
                      {10.0f, 12, 90.0f, 10.0f, 0.3f},
                      {4.0f, 12, 180.0f, 200.0f, -0.1f},
                      {0.0f, 6, 360.0f, 45.0f, 0.0f},
                      {2.0f, 12, 720.0f, 30.0f, -0.2f}};
  const auto reduce = [](double a) { return static_cast<float>(a - 360.0 * std::floor(a / 360.0)); };
  for (const Row& r : rows) {
    SCOPED_TRACE(testing::Message() << "cos^" << r.cosexp << ", " << r.na << " wedges, " << r.sector << " deg");
    const double mean = r.seahdg - r.vesanq * 57.29577951308232;
    TPCM& c = tpcm();
    c.SEAHDG[0] = r.seahdg;
    // The long-crested sea at the mean heading.
    c.LSPRED = 0;
    sea(1, {reduce(mean)});
    server();
    run(0, 6, r.vesanq);
    diagnostics();
    const float long_crested = outcom().TPRMSP[0];
    ASSERT_GT(long_crested, 0.0f);
    // The spread sea, its directions' spacing and weights as the
    // characterization pass sets them.
    c.LSPRED = 1;
    c.NA = r.na;
    c.ANGSEC = r.sector;
    c.COSEXP = r.cosexp;
    WavcomRecord& w = wavcom();
    w.NA2 = r.na / 2;
    // A sector wider than a turn is carried round the full turn.
    const float q = std::min(r.sector, 360.0f);
    w.DA = q / (static_cast<float>(r.na) * 57.295776f);
    w.ANGNRM = spreading_norm();
    std::vector<float> headings;
    for (int i = 0; i < r.na + 1; ++i) {
      const float a = reduce(mean - 0.5 * q + i * static_cast<double>(q) / r.na);
      bool listed = false;
      for (float b : headings) listed = listed || std::fabs(std::remainder(a - b, 360.0f)) < 0.05f;
      if (!listed) headings.push_back(a);
    }
    sea(1, headings);
    server();
    run(0, 6, r.vesanq);
    const std::string d = diagnostics();
    EXPECT_EQ(d.find("Cumulative wave energy error"), std::string::npos) << d;
    for (int p = 0; p < 21; ++p)
      EXPECT_NEAR(dynlin::work().WPSD_CUM[p], w.WPSD[p], 1e-5f * w.WPSD[p] + 1e-12f) << p;
    EXPECT_NEAR(outcom().TPRMSP[0], long_crested, 1e-5f * long_crested);
  }
}

// Pierson-Moskowitz spectrum of significant height HS and peak period TP on
// the period grid of the case.
void pierson_moskowitz(float* s, int nwp, double hs, double tp) {
  const double wp = 2.0 * M_PI / tp;
  for (int i = 0; i < nwp; ++i) {
    const double w = 2.0 * M_PI / tpcm().T[i];
    s[i] = static_cast<float>(5.0 / 16.0 * hs * hs * std::pow(wp, 4) / std::pow(w, 5) *
                              std::exp(-1.25 * std::pow(wp / w, 4)));
  }
}

// A heading carries its seas whatever the regular waves: with no regular
// wave height (RMSFLG 0, SLPHT 0) no period is excited, yet the headings'
// summed spectrum holds the whole of each sea, its variance Hs^2/16 on a
// grid wide enough to hold it, and there is no energy warning.
TEST_F(SeaTest, SeasOfAHeadingAreSummedWithoutRegularWaveHeight) {
  struct Row {
    const char* what;
    int lrandm, lswell;
    std::vector<int> flags;  // ISWLFG, ISWLFG2, IRANFG
    double hs2;              // sum of the squared significant heights
  };
  const double hs = 4.0, s1 = 2.0;
  const Row rows[] = {{"swell alone", 0, 1, {1, 0, 0}, s1 * s1},
                      {"random sea alone", 1, 0, {0, 0, 1}, hs * hs},
                      {"sea and swell", 1, 1, {1, 0, 1}, hs * hs + s1 * s1}};
  for (const Row& r : rows) {
    SCOPED_TRACE(r.what);
    grid(99, 2.0f, 0.3f, 9.8f);  // 2 .. 31.4 s
    tendon();
    TPCM& c = tpcm();
    WavcomRecord& w = wavcom();
    c.RMSFLG = 0;
    c.LSLPHT = 0;
    c.SLPHT = 0.0f;
    c.LRANDM = r.lrandm;
    c.LSWELL = r.lswell;
    c.SWELHT = static_cast<float>(s1);
    w.SWH = static_cast<float>(hs);
    std::fill(std::begin(w.WPSD), std::end(w.WPSD), 0.0f);
    std::fill(std::begin(w.SWLPSD), std::end(w.SWLPSD), 0.0f);
    if (r.lrandm != 0) pierson_moskowitz(w.WPSD, 99, hs, 10.0);
    if (r.lswell != 0) pierson_moskowitz(w.SWLPSD, 99, s1, 14.0);
    fairmot("FAIRMOT", 1, 2, 99, r.flags);
    server();
    run();
    const std::string d = diagnostics();
    EXPECT_EQ(d.find("Cumulative wave energy error"), std::string::npos) << d;
    std::vector<double> cum(dynlin::work().WPSD_CUM, dynlin::work().WPSD_CUM + 99);
    EXPECT_NEAR(simpson_variance(cum), r.hs2 / 16.0, 0.01 * r.hs2 / 16.0);
    // No period is excited: no response, no tension spectrum.
    EXPECT_EQ(endcom().CFTOPP[40], C());
    EXPECT_EQ(outcom().TPRMSP[0], 0.0f);
  }
}

// Endpoint-excitation mode drives the lines by the imposed extension alone:
// its one heading carries no sea, so there are no irregular-sea statistics,
// and the energy check has no sea to find (no warning however many seas the
// case holds).
TEST_F(SeaTest, EndpointExcitationCarriesNoSeaAndGivesNoEnergyWarning) {
  for (const int rmsflg : {0, 1}) {
    SCOPED_TRACE(rmsflg);
    sea(1);
    TPCM& c = tpcm();
    c.ISURGE() = 1;
    c.SLPHT = 1.0f;
    c.RMSFLG = rmsflg;
    c.LSWELL = 1;
    c.SWELHT = 2.0f;
    WavcomRecord& w = wavcom();
    pierson_moskowitz(w.SWLPSD, 21, 2.0, 14.0);
    server();
    run();
    const std::string d = diagnostics();
    EXPECT_EQ(d.find("Cumulative wave energy error"), std::string::npos) << d;
    // The line is driven: a response at every period, but no tension RMS.
    EXPECT_GT(std::abs(endcom().CFTOPP[10]), 0.0f);
    EXPECT_EQ(outcom().TPRMSP[0], 0.0f);
    for (int p = 0; p < 21; ++p) EXPECT_EQ(dynlin::work().WPSD_CUM[p], 0.0f);
    c.ISURGE() = 0;
  }
}

// Where the heading's sea feeds the line's statistics (the sea's own
// amplitude with RMSFLG 1, or the hinge analysis), a sea whose periods are
// not excited never reaches the lines: its energy is missing from the
// headings' sum and the energy check says so.
TEST_F(SeaTest, SeaDroppedWithItsExcitationGivesTheEnergyWarning) {
  struct Row {
    const char* what;
    int rmsflg, dohinge;
    float swh;
  };
  const Row rows[] = {{"sea's own amplitude not positive (height -4)", 1, 0, -4.0f},
                      {"hinge analysis without regular wave height", 0, 1, 4.0f}};
  for (const Row& r : rows) {
    SCOPED_TRACE(r.what);
    sea(1);
    TPCM& c = tpcm();
    c.RMSFLG = r.rmsflg;
    c.LSLPHT = 0;
    c.SLPHT = 0.0f;
    c.DOHINGE = r.dohinge;
    wavcom().SWH = r.swh;
    server();
    run();
    const std::string d = diagnostics();
    EXPECT_NE(d.find(" +=> Cumulative wave energy error in DYNLIN."), std::string::npos) << d;
    EXPECT_EQ(outcom().TPRMSP[0], 0.0f);
    c.DOHINGE = 0;
  }
}

TEST_F(SeaTest, SeaCarriedByNoHeadingGivesTheEnergyWarningAndServerModeGoesOn) {
  sea(0);
  server();
  run();
  const std::string d = diagnostics();
  EXPECT_NE(d.find(" +=> Cumulative wave energy error in DYNLIN."), std::string::npos) << d;
  EXPECT_NE(d.find("     Please report this issue to Marvane."), std::string::npos) << d;
}

// ---------------------------------------------------------------------------
// Report pages on a disk unit.
class ReportTest : public ldt::LineDynTest {
 protected:
  void SetUp() override {
    LineDynTest::SetUp();
    reset_line_ends();
    ASSERT_EQ(qio::open_unit(31, "DYNOUT.qrpt", qio::Form::Text, qio::Mode::Write), 0);
    TPCM& c = tpcm();
    c.NUNTS = 0;
    c.DEPTH = 1000.0f;
    c.LODINR = 1;
    c.LANCLN = 1;
    c.LODWAV = 0;
    c.QSFLAG2 = 0;
    c.RMSFLG = 0;
    c.LSLPHT = 0;
    c.SIMTYP = 14;
    grid(1, 10.0f, 1.0f, 32.152f);
  }
  std::string report() {
    qio::close_unit(31);
    return qtest::slurp("DYNOUT.qrpt");
  }
  static std::string banner(const std::string& title) {
    const std::string edge = "  **" + std::string(72, ' ') + "**\r\n";
    return edge + "  **************   " + title + " *************\r\n" + edge;
  }
};

TEST_F(ReportTest, NetLoadPagesGiveMeanPlusAndMinusTheAmplitude) {
  TPCM& c = tpcm();
  endcom().WVDIR = 30.0f;
  endcom().WVAMP = 2.0f;
  c.RMCTR[0] = 1.0f;
  c.RMCTR[1] = -2.0f;
  c.RMCTR[2] = 12.5f;
  C z[100] = {}, fx[100] = {};
  fx[0] = C(0.0f, -3.0f);  // phase -90
  NETRAO(fx, z, z, z, z, z, fx, z, z, z, z, z, 10.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f, "vessel mean position", 31, 0.0f);
  const std::string r = report();
  // Wave number of 10 s in 1000 ft: deep water, k = w^2/g.
  const double k = std::pow(2 * M_PI / 10, 2) / 32.152;
  char row1[128], row3[128];
  std::snprintf(row1, sizeof row1, " 10.00%9.1f%9.1f    1.300E+01/ -90    0.000E+00/  90    0.000E+00/  90\r\n",
                2 * M_PI / k, 2.0 * k * 57.295776);
  std::snprintf(row3, sizeof row3, " 10.00%9.1f%9.1f    7.000E+00/ -90    0.000E+00/  90    0.000E+00/  90\r\n",
                2 * M_PI / k, 2.0 * k * 57.295776);
  const std::string head = std::string("\f\r\n") + banner("          IX.  Net Vessel Load RAOs          ") +
                           "                 Vessel-relative wave heading .......    30.0 deg\r\n"
                           "                 Wave height ........................     4.0 ft \r\n"
                           "                 Water depth ........................  1000.0 ft              \r\n"
                           "  >>> NOTES:\r\n\r\n"
                           "       1) Nonlinear motions/loads from regular wave excitation\r\n"
                           "       2) RAOs are \"single amplitude/single amplitude\"\r\n"
                           "       3) RAOs at vessel mean position\r\n"
                           "       4) Positive phase angles are phase leads\r\n"
                           "       5) Phase angles are relative to wave crest at vessel c.g.\r\n";
  const std::string moments = "       6) Mooring moments are reported about the vessel coordinate point\r\n\r\n"
                              "               (Vx,Vy,Vz) = ( 1.000E+00,-2.000E+00, 1.250E+01)\r\n";
  auto table = [](const char* title, const char* unit, const char* kind) {
    return std::string("\r\n\r\n >>> ") + title + "\r\n\r\n" + std::string(29, ' ') + "++++++  Nonlinear Net " +
           title + "  ++++++\r\n" + std::string(46, ' ') + unit + "\r\n" + "  Wave     Wave     Wave\r\n" +
           " Period   Length    slope       " + kind + "x" + std::string(16, ' ') + kind + "y" +
           std::string(16, ' ') + kind + "z\r\n" +
           "  (sec)    (ft)     (deg)    amp/phase         amp/phase         amp/phase\r\n\r\n";
  };
  const std::string zero_row = std::string(row1).substr(0, 24) +
                               "    0.000E+00/  90    0.000E+00/  90    0.000E+00/  90\r\n";
  const std::string want = head + table("Maximum Forces ", "  (k.lbs) ", "F") + row1 + head + moments +
                           table("Maximum Moments", "(k.lbs-ft)", "M") + zero_row + head +
                           table("Minimum Forces ", "  (k.lbs) ", "F") + row3 + head + moments +
                           table("Minimum Moments", "(k.lbs-ft)", "M") + zero_row;
  EXPECT_EQ(r, want);
  for (const std::string& line : {std::string(row1)}) EXPECT_EQ(line.size(), 80u);
}

TEST_F(ReportTest, FairleadPageOfLegTwelveWithTruncatedPhases) {
  TPCM& c = tpcm();
  c.INRLFG = 1;  // no minimum-tension floor
  c.NTYP = 1;
  c.NELEM[0] = 1;
  std::memcpy(c.SCOMP[0][0], "CHAIN   ", 8);
  LincomRecord& L = LINCOM;
  L.ITYP = 1;
  L.MIDLYR = 1;
  L.TPTEN0 = 100.0;
  EndcomRecord& E = endcom();
  E.WVAMP = 2.0f;
  E.CRTOPX[0] = C(0.5f, -0.0087f);    // -0.997 degrees: prints 0
  E.CRTOPZ[0] = C(-1.0f, 0.0073f);    // 179.58 degrees: prints 179
  E.CFTOPP[0] = C(0.0f, 20.0f);
  E.CFTOPM[0] = C(0.0f, -20.0f);
  float rancpt[150] = {};
  rancpt[11] = 500.0f;
  REGOUT(rancpt, 1, 12, "vessel mean position", 31, false, 0.0f, 30.0f);
  const double k = std::pow(2 * M_PI / 10, 2) / 32.152;
  char row[160];
  std::snprintf(row, sizeof row, "  10.00%8.1f%7.1f     0.50/   0     1.00/ 179   120.00/  90    80.00/ -90\r\n",
                2 * M_PI / k, 2.0 * k * 57.295776);
  const std::string want =
      std::string("\f\r\n") + banner("    VII.  Line Endpoint Motion/Load Data     ") +
      "                 Vessel-relative wave heading .......    30.0 deg\r\n"
      "                 Wave height ........................     4.0 ft \r\n"
      "                 Water depth ........................  1000.0 ft              \r\n"
      "                 Endpoint separation ................   500.0 ft              \r\n"
      "  >>> NOTES:\r\n\r\n"
      "       1) Nonlinear motion/load \"RAOs\" measured at Vessel  \r\n"
      "       2) Motions/loads arise from regular wave excitation                  \r\n"
      "       3) RAOs are \"single amplitude/single amplitude\"\r\n"
      "       4) RAOs at vessel mean position\r\n"
      "       5) Positive phase angles are phase leads\r\n"
      "       6) Phase angles are relative to wave crest at c.g. of Vessel  \r\n"
      "\r\n >>> Mooring leg # 12: Line Type A of 1 Type(s) comprising 1 subline(s);\r\n" +
      std::string(23, ' ') + "Composition of first subline: CHAIN   \r\n" + "\r\n" + std::string(27, ' ') +
      "++++ Quasi-Linear ++++     ++++  Nonlinear ++++\r\n" + std::string(33, ' ') +
      "Motion RAOs                Load Data \r\n" + std::string(35, ' ') + "(ft/ft)                   (k.lbs)\r\n" +
      std::string(9, ' ') + "\r\n" + "  Wave    Wave    Wave      Endpoint      Endpoint\r\n" +
      " Period  Length   slope      Normal        Tangent        Peak          Min\r\n" +
      "  (sec)   (ft)    (deg)       Comp.         Comp.\r\n" + std::string(28, ' ') +
      "amp/phase     amp/phase     amp/phase     amp/phase\r\n\r\n" + row;
  EXPECT_EQ(report(), want);
}

TEST_F(ReportTest, StaticComparisonAndAnchorEndFloors) {
  TPCM& c = tpcm();
  c.INRLFG = 1;
  c.LODWAV = 1;
  c.NELEM[0] = 1;
  LincomRecord& L = LINCOM;
  L.ITYP = 1;
  L.MIDLYR = 1;
  L.TPTEN0 = 100.0;
  L.BTTEN0 = 30.0;
  L.FRICTN = 5.0f;
  EndcomRecord& E = endcom();
  E.WVAMP = 1.0f;
  E.CRTOPZ[0] = C(0.0f, 1.0f);
  E.CFTOPP[0] = C(0.0f, 20.0f);
  E.CFTOPM[0] = C(0.0f, -20.0f);
  E.CFBOTP[0] = C(10.0f, 0.0f);
  E.CFBOTM[0] = C(-40.0f, 0.0f);
  E.STFARP[0] = 15.0f;
  E.STFARM[0] = -120.0f;
  float rancpt[150] = {};
  REGOUT(rancpt, 1, 1, "x", 31, false, 0.0f, 0.0f);
  REGOUT(rancpt, 0, 1, "x", 31, false, 0.0f, 0.0f);
  const std::string r = report();
  auto rows = [&r]() {
    std::vector<std::string> v;
    for (std::size_t at = r.find("amp/phase\r\n\r\n"); at != std::string::npos; at = r.find("amp/phase\r\n\r\n", at + 1))
      v.push_back(r.substr(at + 13 + 22, 56));
    return v;
  }();
  ASSERT_EQ(rows.size(), 3u);
  // VII fairlead: normal 0 (phase of zero 90), tangent 1/90, peak and min.
  EXPECT_EQ(rows[0], "     0.00/  90     1.00/  90   120.00/  90    80.00/ -90");
  // VIII: static peak and minimum (floored at 0, phase + 180), then dynamic.
  EXPECT_EQ(rows[1], "   115.00/  90     0.00/ 270   120.00/  90    80.00/ -90");
  // VII anchor end: less friction, the minimum floored at 0; the phase of a
  // negative real tension is pi in single precision times 57.29577.
  const int half_turn = static_cast<int>(std::atan2(0.0f, -40.0f) * 57.29577f);
  EXPECT_EQ(rows[2], "     0.00/  90     0.00/  90    35.00/   0     0.00/ " + std::to_string(half_turn));
  EXPECT_NE(r.find("  VIII. Dynamic/Static Line Load Comparison  "), std::string::npos);
  EXPECT_NE(r.find("++++ Quasi-Static ++++     ++++   Dynamic  ++++"), std::string::npos);
  EXPECT_NE(r.find("(k.lbs)                   (k.lbs)"), std::string::npos);
}

TEST_F(ReportTest, MinimumTensionsAreRaisedToTheFloorsOfHangingLinesOnly) {
  struct Row {
    int simtyp;
    std::vector<std::string> mins;
  };
  // Fairlead 100 - 150 = -50: raised to the end-acceleration floor 12.5 of
  // a hanging line, to 0 for a tendon of a tension-leg platform; anchor
  // 30 - 10 - 5 = 15: raised to 25 (hanging line), kept (tendon); on a
  // transparent seabed 15 stays for both.
  const Row rows[] = {{12, {"    12.50", "    25.00", "    15.00"}}, {14, {"     0.00", "    15.00", "    15.00"}}};
  for (const Row& row : rows) {
    if (&row != rows) {
      ASSERT_EQ(qio::open_unit(31, "DYNOUT.qrpt", qio::Form::Text, qio::Mode::Write), 0);
    }
    TPCM& c = tpcm();
    c.SIMTYP = row.simtyp;
    c.INRLFG = 0;
    c.NELEM[0] = 1;
    c.ANCTYP[0] = 0;
    LincomRecord& L = LINCOM;
    L.ITYP = 1;
    L.MIDLYR = 1;
    L.TPTEN0 = 100.0;
    L.BTTEN0 = 30.0;
    L.FRICTN = 5.0f;
    L.HMEAN = 50.0f;
    L.QF = 0.75f;                // sqrt(1 + q^2) = 1.25
    L.TOPTEN[0][0][0] = 40.0f;   // first-row top tension of the type
    L.TOTWT[0] = 15.0f;          // its weight: the anchor floor is 25
    EndcomRecord& E = endcom();
    E.WVAMP = 1.0f;
    E.CFTOPP[0] = C(10.0f, 0.0f);
    E.CFTOPM[0] = C(-150.0f, 0.0f);
    E.CFBOTP[0] = C(10.0f, 0.0f);
    E.CFBOTM[0] = C(-10.0f, 0.0f);
    float rancpt[150] = {};
    // Motionless ends: no end acceleration, so the fairlead floor is the
    // whole sag, HMEAN (sqrt(1 + q^2) - 1) = 12.5.
    REGOUT(rancpt, 1, 1, "x", 31, false, 0.0f, 0.0f);
    REGOUT(rancpt, 0, 1, "x", 31, false, 0.0f, 0.0f);
    c.ANCTYP[0] = 1;  // a transparent seabed has no anchor floor
    REGOUT(rancpt, 0, 1, "x", 31, false, 0.0f, 0.0f);
    const std::string r = report();
    std::vector<std::string> mins;
    for (std::size_t at = r.find("amp/phase\r\n\r\n"); at != std::string::npos;
         at = r.find("amp/phase\r\n\r\n", at + 1))
      mins.push_back(r.substr(at + 13 + 22 + 42, 9));
    EXPECT_EQ(mins, row.mins) << row.simtyp;
  }
}

TEST_F(ReportTest, LegIndentationFollowsTheDigitsOfTheLegNumber) {
  TPCM& c = tpcm();
  c.NWP = 0;
  c.NTYP = 2;
  c.NELEM[1] = 3;
  std::memcpy(c.SCOMP[1][0], "WIRE    ", 8);
  LINCOM.ITYP = 2;
  LINCOM.MIDLYR = 1;
  float rancpt[150] = {};
  for (int leg : {7, 12, 120}) REGOUT(rancpt, 0, leg, "x", 31, false, 0.0f, 0.0f);
  const std::string r = report();
  for (int blanks : {22, 23, 24})
    EXPECT_NE(r.find("\r\n" + std::string(blanks, ' ') + "Composition of first subline: WIRE    \r\n"),
              std::string::npos)
        << blanks;
  EXPECT_NE(r.find(" >>> Mooring leg # 120: Line Type B of 2 Type(s) comprising 3 subline(s);"), std::string::npos);
  EXPECT_NE(r.find("measured at Anchor  "), std::string::npos);
}

// The comparison alone (no fairlead, no anchor tables) gets no report file:
// the line dynamics then hold unit 1, which was never opened, and must write
// nothing on it, neither a page of the comparison nor the net load pages.
TEST_F(ReportTest, ComparisonAloneWritesNothingOnItsUnopenedUnit) {
  TPCM& c = tpcm();
  c.LODINR = 0;
  c.LANCLN = 0;
  c.LODWAV = 1;
  c.ALLRAO = 1;
  LINCOM.ITYP = 1;
  c.NELEM[0] = 1;
  float rancpt[150] = {};
  C z[100] = {};
  ASSERT_FALSE(qio::is_open(1));
  const int status = stop_status([&] {
    REGOUT(rancpt, 1, 1, "x", 1, false, 0.0f, 0.0f);
    REGOUT(rancpt, 0, 1, "x", 1, false, 0.0f, 0.0f);
    NETRAO(z, z, z, z, z, z, z, z, z, z, z, z, 0, 0, 0, 0, 0, 0, "x", 1, 0.0f);
  });
  EXPECT_EQ(status, -1) << errors();
  EXPECT_FALSE(qio::is_open(1));
  EXPECT_EQ(report(), "");
  EXPECT_EQ(errors(), "");
}

TEST_F(ReportTest, NetLoadPagesAreLeftOutWithoutFairleadTables) {
  tpcm().LODINR = 0;
  C z[100] = {};
  NETRAO(z, z, z, z, z, z, z, z, z, z, z, z, 0, 0, 0, 0, 0, 0, "x", 31, 0.0f);
  EXPECT_EQ(report(), "");
}

}  // namespace
