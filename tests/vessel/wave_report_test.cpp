// The wave report: the regular-wave pages against the dispersion relation,
// the spectral and group sections, the end of the report on a sea outside the
// periods (case kept), and item 6 of the end-of-session menu.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <limits>
#include <sstream>
#include <string>
#include <vector>

#include "session/case_record.h"
#include "session/end_of_session.h"
#include "support/console_fixture.h"
#include "vessel/vessel_run.h"
#include "vessel/wave_grid.h"
#include "vessel/wave_report.h"

namespace {

// Wave number of the linear dispersion relation by Newton's method in double.
double wave_number(double w, double h, double g) {
  // The deep-water value w^2/g is the k of an infinite depth, so it starts slightly low and the
  // steps raise it: for 10 s in 100 m, from 0.04028 to 0.04031. w and h must be positive: w = 0
  // gives k = 0 and a slope of 0, so the first step would be 0/0.
  double k = w * w / g;
  for (int i = 0; i < 100; ++i) {
    // There is no convergence test. Once f is down to rounding error the remaining steps change
    // nothing that the tests can see.
    const double f = g * k * std::tanh(k * h) - w * w;
    // Product rule on g k tanh(kh), with sech^2 written as 1/cosh^2.
    const double df = g * std::tanh(k * h) + g * k * h / (std::cosh(k * h) * std::cosh(k * h));
    k -= f / df;
  }
  return k;
}

// Splits at newlines and drops carriage returns, so the expected lines hold for either line
// ending. A form feed stays in its line, which is why a page break is compared as "\f". Text after
// the last newline is dropped, so the size counts finished lines.
std::vector<std::string> report_lines(const std::string& text) {
  std::vector<std::string> out;
  std::string cur;
  for (char c : text) {
    if (c == '\r') continue;
    if (c == '\n') {
      out.push_back(cur);
      cur.clear();
    } else {
      cur += c;
    }
  }
  return out;
}

// Splits at blanks. std::stod throws on a word, which fails the test, so pass table rows and not
// captions. It reads forms such as 0.403E-01.
std::vector<double> numbers(const std::string& line) {
  std::istringstream in(line);
  std::vector<double> v;
  std::string tok;
  while (in >> tok) v.push_back(std::stod(tok));
  return v;
}

// The data the report reads is global and outlives a test, so SetUp resets it before filling in a
// small metric case: a 2 m wave in 100 m of water at 8, 10 and 12 s, with no sea or swell. Tests
// change these values before calling WAVOUT and then read the file it wrote.
class WaveReportTest : public qtest::ConsoleTest {
 protected:
  void SetUp() override {
    qtest::ConsoleTest::SetUp();
    reset_case_record();
    reset_wave_grid();
    vessel_run::reset();
    TPCM& t = tpcm();
    t.NUNTS = 1;
    t.IUNIT = 1;
    t.EDUNIT = 6;
    t.DEPTH = 100.0f;
    // With LSLPHT at 0, SLPHT is a wave height; at 1 it is a slope in degrees. The height of 2 m
    // makes the amplitude 1, so the expected kinematics need no amplitude factor.
    t.LSLPHT = 0;
    t.SLPHT = 2.0f;
    t.NWP = 3;
    t.T[0] = 8.0f;
    t.T[1] = 10.0f;
    t.T[2] = 12.0f;
  }
  // Reads the file again on each call, so a result taken before a second WAVOUT is out of date.
  std::vector<std::string> report() { return report_lines(qtest::slurp("WAVEOUT.qrpt")); }
  // Index of the first line equal to or starting with text.
  static std::size_t find(const std::vector<std::string>& l, const std::string& text, std::size_t from = 0) {
    // The match must begin at the first column, leading blanks included. A miss gives l.size(), so
    // callers check the index before using it, and the same value serves to show that a section is
    // absent.
    for (std::size_t i = from; i < l.size(); ++i)
      if (l[i].rfind(text, 0) == 0) return i;
    return l.size();
  }
};

TEST_F(WaveReportTest, RegularWavePagesAgainstTheDispersionRelation) {
  WAVOUT();
  EXPECT_EQ(screen(), "\n >>> Outputting wave kinematics data...\n\n");
  const std::vector<std::string> l = report();
  const std::vector<std::string> head = {
      "",
      "   ***************       REGULAR WAVE KINEMATICS SUMMARY      ***************",
      "",
      "",
      " >>> Wave Properties",
      "",
      "",
      "                           Water Depth    =    100.00 m.",
      "                           Wave Height    =      2.00 m.              ",
      "",
      "",
      "",
      "    Wave       Wave       Wave       Wave       Wave        Wave     Circular",
      "   Period     Length      Slope      Phase      Group      Number    Frequency",
      "                                     Speed      Speed",
      "   (Sec)       (m.)       (Deg)    (m./Sec)   (m./Sec)     (1/m.)    (Rad/Sec)",
      "",
      ""};
  // The three extra lines are the period rows. A shorter report stops the test here instead of
  // being indexed past its end.
  ASSERT_GE(l.size(), head.size() + 3);
  for (std::size_t i = 0; i < head.size(); ++i) EXPECT_EQ(l[i], head[i]) << i;
  // The 10 s row: length 155.87, phase 15.59, group 7.83 = (c/2)(1 + 2kd/sinh 2kd), slope 2.31 deg.
  const std::string row = l[head.size() + 1];
  const std::vector<double> v = numbers(row);
  ASSERT_EQ(v.size(), 7u) << row;
  const double w = 2.0 * M_PI / 10.0, k = wave_number(w, 100.0, 9.8), c = w / k;
  // Here kd is 4.03 and 2kd/sinh 2kd about 0.005, so the group speed is just above half the phase
  // speed: 7.79 becomes 7.83.
  const double cg = c / 2.0 * (1.0 + 2.0 * k * 100.0 / std::sinh(2.0 * k * 100.0));
  EXPECT_EQ(v[0], 10.0);
  // The row is printed to two decimals, so rounding alone can be off by 0.005. The second check of
  // a pair pins the printed digits themselves.
  EXPECT_NEAR(v[1], 2.0 * M_PI / k, 0.006);
  EXPECT_NEAR(v[1], 155.87, 1e-9);
  EXPECT_NEAR(v[2], 57.29578 * k, 0.006);
  EXPECT_NEAR(v[2], 2.31, 1e-9);
  EXPECT_NEAR(v[3], c, 0.006);
  EXPECT_NEAR(v[3], 15.59, 1e-9);
  EXPECT_NEAR(v[4], cg, 0.006);
  EXPECT_NEAR(v[4], 7.83, 1e-9);
  // Three digits are printed, 0.0403 for 0.04031, a difference of about 1e-5 against the 2e-5
  // allowed. Rounding to three digits can be off by 5e-5 here, so another period or depth may need
  // a wider tolerance.
  EXPECT_NEAR(v[5], k, 0.0005 * k);
  EXPECT_NEAR(v[6], w, 0.0005);
  EXPECT_EQ(row.substr(0, 12), "    10.00   ");
  EXPECT_NE(row.find("0.403E-01"), std::string::npos);
  // Surface kinematics of the 10 s wave: a = 1, u = a w, v = u / tanh(kd).
  const std::size_t s = find(l, " >>> Water Particle Dynamics At Surface");
  ASSERT_LT(s, l.size());
  EXPECT_EQ(l[s - 5], "\f");
  EXPECT_EQ(l[s + 8], "   Wave    << Accelerations  >>   <<   Velocities   >>   << Displacements >>");
  EXPECT_EQ(l[s + 10], "  (Sec)           (G's)                 (m./Sec)                 (m.)");
  // The rows for 8, 10 and 12 s stand at s + 13 to s + 15, so this is the 10 s wave again.
  const std::vector<double> kin = numbers(l[s + 14]);
  ASSERT_EQ(kin.size(), 7u);
  const double th = std::tanh(k * 100.0);
  // The acceleration in g's is a w^2 / (g tanh kd). By the dispersion relation w^2 = g k tanh kd
  // this reduces to a k, which is k for a = 1.
  EXPECT_NEAR(kin[1], k, 0.0005);
  EXPECT_NEAR(kin[2], w * w / 9.8, 0.0005);
  EXPECT_NEAR(kin[3], w / th, 0.0005);
  EXPECT_NEAR(kin[4], w, 0.0005);
  EXPECT_NEAR(kin[5], 1.0 / th, 0.0005);
  EXPECT_EQ(kin[6], 1.0);
  // No seas: nothing after the second section, no page break, the file closed.
  EXPECT_EQ(l.size(), s + 16);
  EXPECT_FALSE(qio::is_open(1));
}

TEST_F(WaveReportTest, GivenSlopeChangesCaptionsAndColumns) {
  // The slope is now the input, so the third column turns from slope to height. Feet come with
  // NUNTS = 0, and g is then 32.152; the depth of 100 is read as feet too.
  TPCM& t = tpcm();
  t.LSLPHT = 1;
  t.SLPHT = 3.0f;
  t.NUNTS = 0;
  WAVOUT();
  const std::vector<std::string> l = report();
  EXPECT_EQ(l[8], "                           Wave Slope     =      3.00 Deg             ");
  EXPECT_EQ(l[13], "   Period     Length     Height      Phase      Group      Number    Frequency");
  EXPECT_EQ(l[15], "   (Sec)       (ft)       (ft )    (ft/Sec)   (ft/Sec)     (1/ft)    (Rad/Sec)");
  // Height 2a = 2 s / k for the 10 s wave in feet.
  const double w = 2.0 * M_PI / 10.0, k = wave_number(w, 100.0, 32.152);
  // k is about 0.0139 per foot here, so a slope of 3 degrees, 0.0524 rad, gives a height of about
  // 7.5 ft.
  EXPECT_NEAR(numbers(l[19])[2], 2.0 * (3.0 / 57.295776) / k, 0.006);
}

TEST_F(WaveReportTest, SpectralAndGroupSectionsOfARandomSea) {
  TPCM& t = tpcm();
  t.NWP = 41;
  // Periods from 4 to 24 s in steps of 0.5 s, wide enough to hold nearly the whole of a 10 s sea.
  for (int i = 0; i < 41; ++i) t.T[i] = 4.0f + 0.5f * static_cast<float>(i);
  t.LRANDM = 1;
  t.WAVTYP = 6;
  t.SWHT[0] = 4.0f;
  t.SIGPD[0] = 10.0f;
  t.SEAHDG[0] = 30.0f;
  WAVOUT();
  const std::vector<std::string> l = report();
  const std::size_t a = find(l, "   ********************   Irregular Wave Spectral Values  *******************");
  ASSERT_LT(a, l.size());
  EXPECT_EQ(l[a - 1], "\f");
  const std::vector<std::string> block = {
      "",
      "     ----  Wave Characteristics  ----",
      "",
      "     Wave Spectral Type -- Bretschneider; Long-crested seas",
      "",
      "          Requested Significant wave height ....      4.00 m.              ",
      "          Direction of maximum seas ............     30.00 degrees         ",
      "          Spectrum peak period .................     10.00 seconds         "};
  // The block is compared in two parts because the calculated height stands between its sixth and
  // seventh lines. Its number depends on the period range, so just the caption is checked, and the
  // second loop is shifted by one line.
  for (std::size_t i = 0; i < 6; ++i) EXPECT_EQ(l[a + 1 + i], block[i]) << i;
  // The periods from 4 s leave out a little of the short waves.
  EXPECT_EQ(l[a + 7].substr(0, 50), "          Calculated Significant wave height ...  ");
  for (std::size_t i = 6; i < block.size(); ++i) EXPECT_EQ(l[a + 2 + i], block[i]) << i;
  // Characteristic wind speed 0.1412 g Tp.
  EXPECT_NE(l[a + 10].find("     13.84 meters/sec"), std::string::npos) << l[a + 10];
  EXPECT_EQ(l[a + 13], "     >>> Wave height for slope calculation =   2.00 m.");
  EXPECT_EQ(l[a + 15], "      Wave         Wave         Wave         Wave         Wave   ");
  EXPECT_EQ(l[a + 17], "     (Sec)       (rad/sec)      (m.)         (Deg)  (m.^2/[rad/sec])");
  EXPECT_EQ(numbers(l[a + 19])[0], 4.0);
  // The grid values outlast the report: NW is one less than the 41 periods.
  EXPECT_EQ(wavcom().NW, 40);
  EXPECT_EQ(wavcom().TPK, 10.0f);
  // Group section: one sea, 75 rows from .0000 to .1850, the first with Infinity.
  const std::size_t g = find(l, "   ****************   Irregular Wave Group Spectral Values  *****************");
  ASSERT_LT(g, l.size());
  const std::size_t h = find(l, "   Group        Group         InterGroup       Wave Group", g);
  ASSERT_LT(h, l.size());
  EXPECT_EQ(l[h + 1], " Frequency      Period         Spacing          Spectrum");
  EXPECT_EQ(l[h + 2], " (rad/sec)      (Sec)           (m.)        (m.^4/[rad/sec])");
  const std::string first = l[h + 4];
  // A group frequency of zero has no finite period or spacing, so the word is printed in place of
  // a number. The next row is 2 pi / 0.0025 = 2513.27 s.
  EXPECT_EQ(first.substr(0, 39), "  .0000       Infinity         Infinity");
  EXPECT_EQ(l[h + 5].substr(0, 7), "  .0025");
  EXPECT_NE(l[h + 5].find("2513.27"), std::string::npos) << l[h + 5];
  // Row 74 counted from zero: 74 * 0.0025 = 0.185.
  EXPECT_EQ(l[h + 78].substr(0, 7), "  .1850");
  EXPECT_EQ(l[h + 79], "\f");
  EXPECT_EQ(l.size(), h + 80);
}

TEST_F(WaveReportTest, SwellOutsideThePeriodsEndsTheReportAndKeepsTheCase) {
  TPCM& t = tpcm();
  t.LSWELL = 1;
  t.SWLTYP = 0;
  t.SWELHT = 2.0f;
  // The periods are 2 s apart, so half a step past 12 s is 13 s. That upper limit is itself
  // refused, while the lower one, 8 - 1 = 7 s, is taken.
  t.SWELPD = 13.0f;  // T(NWP) + DT/2
  answers("\n");
  int status = stop_status([] { WAVOUT(); });
  // -1 is not an exit status: WAVOUT came back to its caller, and the session can go on.
  EXPECT_EQ(status, -1);
  EXPECT_NE(screen().find("\n ++> Swell outside wave period range\n\n"), std::string::npos);
  EXPECT_FALSE(qio::is_open(1));
  const std::vector<std::string> l = report();
  // The swell is refused after the regular-wave sections are written, so they stay in the file and
  // the spectral section is missing.
  EXPECT_LT(find(l, " >>> Water Particle Dynamics At Surface"), l.size());
  EXPECT_EQ(find(l, "   ********************   Irregular"), l.size());
  EXPECT_EQ(t.SWELPD, 13.0f);
  // T(1) - DT/2 is accepted.
  t.SWELPD = 7.0f;
  t.SWLWID = 0.1f;
  // With no answers to give, a pause would end in the end-of-input status, so -1 also shows that
  // nothing was asked.
  answers("");
  EXPECT_EQ(stop_status([] { WAVOUT(); }), -1);
  EXPECT_LT(find(report(), "     Swell Spectral Type -- "), report().size());
}

// A Pierson-Moskowitz swell is placed by the peak period of its height,
// 15.66 sqrt(Hs/g) (10.0 s for 4 m, on the 8-12 s table), not by the period
// the swell page hides (a stale 50 s), which the spectrum writes over; a
// height whose peak lies off the table (0.5 m: 3.5 s) ends the report.
TEST_F(WaveReportTest, PiersonMoskowitzSwellIsPlacedByThePeriodOfItsHeight) {
  TPCM& t = tpcm();
  t.LSWELL = 1;
  t.SWLTYP = 1;
  t.SWELHT = 4.0f;
  t.SWELPD = 50.0f;
  answers("");
  EXPECT_EQ(stop_status([] { WAVOUT(); }), -1) << screen();
  EXPECT_EQ(screen().find("outside wave period range"), std::string::npos) << screen();
  EXPECT_NEAR(t.SWELPD, 15.66 * std::sqrt(4.0 / 9.8), 1e-4);
  // The height gives 10.005 s, nearest to the 10 s entry, which is the second when counted from
  // one.
  EXPECT_EQ(wavcom().NSWEL, 2);
  EXPECT_LT(find(report(), "     Swell Spectral Type -- "), report().size());

  t.SWELHT = 0.5f;
  // 10 s lies on the table, so the refusal below can come only from the period of the height.
  t.SWELPD = 10.0f;
  answers("\n");
  EXPECT_EQ(stop_status([] { WAVOUT(); }), -1);
  EXPECT_NE(screen().find("\n ++> Swell outside wave period range\n\n"), std::string::npos);
  // The period is written over even when the swell is refused, unlike the Gaussian swell above,
  // which keeps the period it was given.
  EXPECT_NEAR(t.SWELPD, 15.66 * std::sqrt(0.5 / 9.8), 1e-4);
  EXPECT_EQ(find(report(), "   ********************   Irregular"), report().size());
}

// Without a positive water depth every wave number is undefined: the report
// is refused before its file is made, and the session goes on.
TEST_F(WaveReportTest, NoWaterDepthNoReport) {
  // NaN compares false with any number, so a check written as depth <= 0 would let it through; the
  // rule has to be that the depth is greater than zero.
  for (const float depth : {0.0f, -10.0f, std::numeric_limits<float>::quiet_NaN()}) {
    SCOPED_TRACE(depth);
    tpcm().DEPTH = depth;
    clear_screen_text();
    answers("\n");
    EXPECT_EQ(stop_status([] { WAVOUT(); }), -1);
    // The whole screen is compared, so the line announcing the output must not appear either.
    EXPECT_EQ(screen(), "\n ++> No wave report: the water depth must be a positive number\n\n\n"
                        " Press <RETURN> to continue: ");
    EXPECT_FALSE(std::filesystem::exists("WAVEOUT.qrpt"));
    EXPECT_FALSE(qio::is_open(1));
  }
}

TEST_F(WaveReportTest, FailureInsideASpectrumReturnsToTheMenu) {
  TPCM& t = tpcm();
  t.LRANDM = 1;
  t.WAVTYP = 7;  // no WAVSPEC.txt
  // This answers the pause of the spectrum reader, whose error then ends the report and not the
  // program.
  answers("\n");
  EXPECT_EQ(stop_status([] { WAVOUT(); }), -1);
  EXPECT_NE(screen().find("not found"), std::string::npos);
  EXPECT_FALSE(qio::is_open(1));
  // The user supplies the file and asks again in the same session: it is read.
  {
    std::ofstream f("WAVSPEC.txt");
    // A constant density from 0.1 to 5 rad/s covers the periods of 8 to 12 s, 0.52 to 0.79 rad/s,
    // so no range warning pauses the report.
    f << "2\n0.1 1.0\n5.0 1.0\n";
  }
  WAVOUT();
  const std::vector<std::string> l = report();
  EXPECT_LT(find(l, "     Wave Spectral Type -- WAVSPEC.txt input file"), l.size());
  // The table is kept under its file name, so removing the file alone would not bring the error
  // back; the reset that follows drops the kept table as well.
  std::filesystem::remove("WAVSPEC.txt");
  // The end of the answers still ends the program.
  vessel_run::reset();
  answers("");
  EXPECT_EQ(stop_status([] { WAVOUT(); }), qio::kExitEndOfInput);
}

TEST_F(WaveReportTest, MenuItemSixWritesTheReport) {
  // The menu reaches the report through this pointer. It is cleared after the call so that later
  // tests do not inherit it.
  set_wave_report(&WAVOUT);
  reset_end_of_session_menu();
  // The answers are taken in order: 6 asks for the report and 2 is the reply that comes after it.
  answers("6\n2\n");
  int lretrn = 0, ipag = 0, lcopy = 0, edunit = 6, untsav = 0, lback = 0, warnem = 0, fwarn = 0;
  FINTOP("23", 14, lretrn, "TLPIN.qrpt", "Quelmar", ipag, lcopy, edunit, untsav, lback, warnem, fwarn, 5, 0);
  set_wave_report(nullptr);
  EXPECT_TRUE(std::filesystem::exists("WAVEOUT.qrpt"));
  EXPECT_NE(screen().find(" >>> Outputting wave kinematics data..."), std::string::npos);
}

}  // namespace

namespace {

TEST_F(WaveReportTest, TwoColumnTablesWithSeaAndSwell) {
  TPCM& t = tpcm();
  t.NWP = 41;
  for (int i = 0; i < 41; ++i) t.T[i] = 4.0f + 0.5f * static_cast<float>(i);
  t.LRANDM = 1;
  t.WAVTYP = 1;
  t.SWHT[0] = 4.0f;
  t.SIGPD[0] = 99.0f;  // replaced by the Pierson-Moskowitz peak
  // Spreading makes the sea short-crested and adds the line with the power of the cosine. That
  // line stands where the long-crested report has the requested height, so the offsets used there
  // do not carry over.
  t.LSPRED = 1;
  t.COSEXP = 2.0f;
  t.LSWELL = 1;
  t.SWLTYP = 0;
  t.SWELHT = 1.0f;
  t.SWELPD = 14.0f;
  t.SWLHDG = 200.0f;
  t.SWLWID = 0.1f;
  WAVOUT();
  const std::vector<std::string> l = report();
  const std::size_t a = find(l, "   ********************   Irregular Wave Spectral Values  *******************");
  ASSERT_LT(a, l.size());
  EXPECT_EQ(l[a + 4], "     Wave Spectral Type -- Standard Pierson-Moskowitz; Short-crested seas");
  EXPECT_EQ(l[a + 6].substr(0, 58), "          Power of Cosine in spreading factor ..      2.00");
  EXPECT_NEAR(wavcom().TPK, 15.66 * std::sqrt(4.0 / 9.8), 1e-4);
  const std::size_t sw = find(l, "     Swell Spectral Type -- ", a);
  ASSERT_LT(sw, l.size());
  EXPECT_EQ(l[sw], "     Swell Spectral Type --  Marvane swell spectrum       ");
  EXPECT_EQ(l[sw - 1], "");
  // The search starts at the swell heading, and the sixth caption tells this table from the
  // five-column one of a sea alone.
  const std::size_t hd = find(l, "      Wave         Wave         Wave         Wave         Wave        Swell", sw);
  ASSERT_LT(hd, l.size());
  EXPECT_EQ(l[hd + 1], "     Period      Frequency     Length        Slope      Spectrum     Spectrum");
  EXPECT_EQ(l[hd + 2], "     (Sec)       (rad/sec)      (m.)         (Deg)    <-- (m.^2/[rad/sec]) -->");
  const std::size_t g = find(l, "                            Wave          Swell       Wave          Swell");
  ASSERT_LT(g, l.size());
  EXPECT_EQ(l[g + 3], " (rad/sec)    (Sec)          (m.)          (m.)     <-- (m.^4/[rad/sec]) -->");
  const std::string first = l[g + 5];
  // The three words are the period and the spacings of the sea and of the swell. Each search
  // starts one past the previous hit, or it would find the same word again.
  EXPECT_EQ(first.find("Infinity"), 12u);
  EXPECT_EQ(first.find("Infinity", 13), 27u);
  EXPECT_EQ(first.find("Infinity", 28), 41u);
  EXPECT_EQ(first.size(), 76u);  // Infinity at 42..49, 4 blanks, 1PE9.2, 5 blanks, 1PE9.2
  // A row of plain numbers has the same width, so the word fills its field without shifting the
  // columns after it.
  EXPECT_EQ(l[g + 6].size(), 76u);
  EXPECT_EQ(l[g + 6].substr(0, 7), "  .0025");
}

}  // namespace
