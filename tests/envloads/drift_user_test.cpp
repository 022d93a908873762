// The user drift coefficient file: exact table points, bilinear look-ups, the
// extrapolation past the last heading, the size limits and their messages.
#include "envloads/drift_user.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <string>

#include "envloads/run_context.h"
#include "session/case_record.h"
#include "support/console_fixture.h"
#include "support/numbers.h"

namespace {

using qtest::kPiF;

class DriftUserTest : public qtest::ConsoleTest {
 protected:
  void SetUp() override {
    ConsoleTest::SetUp();
    envl::reset_envloads_run();
    reset_case_record();  // the warning reads the case's models and current
  }
  // A table with coefficient c(f, h) = comp * 100 + f + h / 1000 (linear in
  // both, so bilinear interpolation is exact), headings hdg0 + j dh.
  static void table(const std::string& counts, int nf, int na, float hdg0, float dh,
                    const char* name = "DRFTCOFS.txt") {
    std::ofstream o(name, std::ios::binary);
    o << counts << "\n";
    for (int j = 0; j < na; ++j) {
      const float h = hdg0 + j * dh;
      o << h << "\n";
      for (int i = 0; i < nf; ++i) {
        const float f = 0.2f + 0.1f * i;
        o << f << ", " << 100 + f + h / 1000 << " " << 200 + f + h / 1000 << " " << 300 + f + h / 1000 << "\n";
      }
    }
  }
  // Angle handed to the look-up for the file heading h (degrees).
  static float angle(float h) { return h / 57.295776f - kPiF; }
  static float want(int comp, float f, float h) { return comp * 100 + f + h / 1000; }
};

TEST_F(DriftUserTest, TablePointsAndBilinearLookUps) {
  table("5 4", 5, 4, 0.0f, 120.0f);  // headings 0, 120, 240, 360
  EXPECT_NEAR(DRFTCB(0.4f, 1, angle(120.0f), 6, 5, "DRFTCOFS.txt "), want(1, 0.4f, 120.0f), 1e-4);
  EXPECT_NEAR(DRFTCB(0.2f, 3, angle(240.0f), 6, 5, "DRFTCOFS.txt "), want(3, 0.2f, 240.0f), 1e-4);
  EXPECT_NEAR(DRFTCB(0.45f, 2, angle(200.0f), 6, 5, "DRFTCOFS.txt "), want(2, 0.45f, 200.0f), 1e-4);
  EXPECT_EQ(screen(), "");
}

// Headings every 5 degrees from 0 to 355 close the circle: a heading past the
// last reads, silently, on the straight line from the last heading's
// coefficients to the first's a turn on (0 at 360).  Headings 0 to 180 do not:
// 358 extends the first two headings' rows back to -2.
TEST_F(DriftUserTest, HeadingPastTheLastReadsAcrossTheTablesEnds) {
  table("3 72", 3, 72, 0.0f, 5.0f);  // 0 .. 355 degrees
  const float last = want(1, 0.3f, 355.0f), first = want(1, 0.3f, 0.0f);
  EXPECT_NEAR(DRFTCB(0.3f, 1, angle(358.0f), 6, 5, "DRFTCOFS.txt "), last + 0.6f * (first - last), 1e-4);
  EXPECT_NEAR(DRFTCB(0.25f, 2, angle(-2.0f), 6, 5, "DRFTCOFS.txt "),
              want(2, 0.25f, 355.0f) + 0.6f * (want(2, 0.25f, 0.0f) - want(2, 0.25f, 355.0f)), 1e-4);
  EXPECT_EQ(screen(), "");
  envl::reset_envloads_run();
  table("3 37", 3, 37, 0.0f, 5.0f);  // 0 .. 180 degrees
  EXPECT_NEAR(DRFTCB(0.3f, 1, angle(358.0f), 6, 5, "DRFTCOFS.txt "), want(1, 0.3f, -2.0f), 1e-4);
  EXPECT_NEAR(DRFTCB(0.3f, 1, angle(185.0f), 6, 5, "DRFTCOFS.txt "), want(1, 0.3f, 185.0f), 1e-4);
  EXPECT_EQ(screen(), "");
}

TEST_F(DriftUserTest, LargestTableAcceptedOneMoreRefused) {
  table("121 145", 121, 145, 0.0f, 2.5f);
  EXPECT_NEAR(DRFTCB(12.0f, 2, angle(357.5f), 6, 5, "DRFTCOFS.txt "), want(2, 12.0f, 357.5f), 2e-3);
  table("122 145", 2, 2, 0.0f, 360.0f, "BIG.txt");
  answers("\n");
  EXPECT_EQ(stop_status([&] { DRFTCB(0.3f, 1, 0.0f, 6, 5, "BIG.txt      "); }), 1);
  EXPECT_NE(screen().find(" ++>  User-supplied drift force coefficient array \n"
                          "      dimensions = [122,145] out of range; allowable\n"
                          "      dimensions = [121,145]\n"),
            std::string::npos);
}

// Counts are whole numbers, as in every user table: "3.0" reads as 3, and a
// count with a fraction is refused instead of truncated.
TEST_F(DriftUserTest, CountsWrittenAsWholeRealsReadOthersAreRefused) {
  table("3.0 2.0", 3, 2, 0.0f, 360.0f);
  EXPECT_NEAR(DRFTCB(0.3f, 1, angle(90.0f), 6, 5, "DRFTCOFS.txt "), want(1, 0.3f, 90.0f), 1e-4);
  for (const char* counts : {"3.9 2", "3 2.5"}) {
    envl::reset_envloads_run();
    table(counts, 3, 2, 0.0f, 360.0f);
    clear_screen_text();
    answers("\n");
    EXPECT_EQ(stop_status([&] { DRFTCB(0.3f, 1, 0.0f, 6, 5, "DRFTCOFS.txt "); }), 1) << counts;
    EXPECT_NE(screen().find("\n ++> A count that is not a whole number in DRFTCOFS.txt, line 1\n"), std::string::npos)
        << counts << screen();
  }
}

TEST_F(DriftUserTest, CountsThatLeaveNoBracketAreRefused) {
  struct Case {
    const char* counts;
    const char* shown;
  };
  for (const Case c : {Case{"1 4", "[  1,  4]"},
                       {"1e12 4", "[***,  4]"},
                       {"3 146", "[  3,146]"},
                       {"-5 4", "[ -5,  4]"}}) {
    envl::reset_envloads_run();
    table(c.counts, 3, 4, 0.0f, 120.0f);
    clear_screen_text();
    answers("\n");
    EXPECT_EQ(stop_status([&] { DRFTCB(0.3f, 1, 0.0f, 6, 5, "DRFTCOFS.txt "); }), 1) << c.counts;
    EXPECT_NE(screen().find(std::string("      dimensions = ") + c.shown + " out of range; allowable"),
              std::string::npos)
        << c.counts << screen();
  }
  // A repeated frequency leaves a bracket of no width.
  envl::reset_envloads_run();
  {
    std::ofstream o("DRFTCOFS.txt", std::ios::binary);
    o << "3 2\n0\n0.2 1 1 1\n0.2 1 1 1\n0.4 1 1 1\n360\n0.2 1 1 1\n0.3 1 1 1\n0.4 1 1 1\n";
  }
  clear_screen_text();
  answers("\n");
  EXPECT_EQ(stop_status([&] { DRFTCB(0.3f, 1, 0.0f, 6, 5, "DRFTCOFS.txt "); }), 1);
  EXPECT_NE(screen().find("\n ++> A frequency out of order in DRFTCOFS.txt, line 4: frequencies must strictly\n"
                          "     increase or decrease\n"),
            std::string::npos)
      << screen();
  // A later heading lists the first heading's frequencies, which the
  // look-up takes for every heading.
  envl::reset_envloads_run();
  {
    std::ofstream o("DRFTCOFS.txt", std::ios::binary);
    o << "3 2\n0\n0.2 1 1 1\n0.3 1 1 1\n0.4 1 1 1\n360\n0.2 1 1 1\n0.35 1 1 1\n0.4 1 1 1\n";
  }
  clear_screen_text();
  answers("\n");
  EXPECT_EQ(stop_status([&] { DRFTCB(0.3f, 1, 0.0f, 6, 5, "DRFTCOFS.txt "); }), 1);
  EXPECT_NE(screen().find("\n ++> A frequency unlike the first heading's in DRFTCOFS.txt, line 8: every\n"
                          "     heading lists the same frequencies\n"),
            std::string::npos)
      << screen();
}

TEST_F(DriftUserTest, MissingAndShortFiles) {
  answers("\n");
  EXPECT_EQ(stop_status([&] { DRFTCB(0.3f, 1, 0.0f, 6, 5, "NONE.txt     "); }), 1);
  EXPECT_NE(screen().find(" ++>  User-supplied drift force coefficients \"NONE.txt\" not found.\n"),
            std::string::npos);
  table("4 3", 3, 3, 0.0f, 180.0f);  // announces four frequencies, holds three
  clear_screen_text();
  answers("\n");
  EXPECT_EQ(stop_status([&] { DRFTCB(0.3f, 1, 0.0f, 6, 5, "DRFTCOFS.txt "); }), 1);
  // The second heading's row (line 6) stands where the fourth frequency's is
  // due.
  EXPECT_NE(screen().find(" ++> A row of 1 value in DRFTCOFS.txt, line 6, where the table needs 4\n"),
            std::string::npos)
      << screen();
  envl::reset_envloads_run();
  table("2 3", 2, 2, 0.0f, 180.0f);  // announces three headings, holds two
  clear_screen_text();
  answers("\n");
  EXPECT_EQ(stop_status([&] { DRFTCB(0.3f, 1, 0.0f, 6, 5, "DRFTCOFS.txt "); }), 1);
  // Lines 2 to 7 hold two headings of two frequencies.
  EXPECT_NE(screen().find("\n ++> A row missing in DRFTCOFS.txt, line 8: the file ends before the table does\n"),
            std::string::npos)
      << screen();
}

// The warning names the frequency asked for, the table's span and the item
// that selects the table; "continue" extrapolates, and the warning is not
// given again.
TEST_F(DriftUserTest, FrequencyRangeWarningOnceThenExtrapolated) {
  table("3 2", 3, 2, 0.0f, 360.0f);  // 0.2 to 0.4 rad/s
  answers("\n");
  EXPECT_NEAR(DRFTCB(0.1f, 1, angle(90.0f), 6, 5, "DRFTCOFS.txt "), want(1, 0.1f, 90.0f), 1e-4);
  EXPECT_NE(screen().find("\n ++> Warning: Frequency outside user-supplied drift coefficient\n"
                          "     range; \"continue\" to extrapolate outside available range.\n"
                          "     The frequency 0.1000 rad/s is asked for;\n"
                          "     DRFTCOFS.txt (page 10 item 22) spans 0.2000 to 0.4000 rad/s.\n"),
            std::string::npos)
      << screen();
  clear_screen_text();
  EXPECT_NEAR(DRFTCB(0.9f, 1, angle(90.0f), 6, 5, "DRFTCOFS.txt "), want(1, 0.9f, 90.0f), 1e-4);
  EXPECT_EQ(screen(), "");
}

// Page 10 gives the three components' models items 22 to 24 when they
// differ; with the current correction on, the frequency asked for is that of
// a wave in the current, and the warning says so.
TEST_F(DriftUserTest, TheWarningNamesTheComponentItemsAndTheCurrentsShift) {
  table("3 2", 3, 2, 0.0f, 360.0f);
  tpcm().LWVCOF() = 0x211;  // Cx and Cy from the file, Cz from another model
  tpcm().LCURNT = 1;
  tpcm().CURCOR() = 1;
  answers("\n");
  DRFTCB(0.45f, 1, angle(90.0f), 6, 5, "DRFTCOFS.txt ");
  EXPECT_NE(screen().find("\n ++> Warning: Frequency outside user-supplied drift coefficient\n"
                          "     range; \"continue\" to extrapolate outside available range.\n"
                          "     The frequency 0.4500 rad/s is asked for (the current shifts the waves'\n"
                          "     frequencies: current correction of drift forces, page 10 item 26);\n"
                          "     DRFTCOFS.txt (page 10 items 22-24) spans 0.2000 to 0.4000 rad/s.\n"),
            std::string::npos)
      << screen();
}

TEST_F(DriftUserTest, FrequencyOutsideTheTableStopsAServerRun) {
  ASSERT_EQ(qio::open_unit(41, "Diagnostics.qrpt", qio::Form::Text, qio::Mode::Write), 0);
  table("3 2", 3, 2, 0.0f, 360.0f);
  EXPECT_EQ(stop_status([&] { DRFTCB(0.1f, 1, 0.0f, 41, 5, "DRFTCOFS.txt "); }), 1);
  EXPECT_NE(qtest::slurp("Diagnostics.qrpt")
                .find(" ++> Warning: Frequency outside user-supplied drift coefficient\r\n"
                      "     range; \"continue\" to extrapolate outside available range.\r\n"
                      "     The frequency 0.1000 rad/s is asked for;\r\n"
                      "     DRFTCOFS.txt (page 10 item 22) spans 0.2000 to 0.4000 rad/s.\r\n"
                      "     The run stops here: it asks nothing, so it does not extrapolate.\r\n"),
            std::string::npos)
      << qtest::slurp("Diagnostics.qrpt");
}

// Judged before the analysis against the frequencies of the wave periods
// (2 pi / T): a table that spans them passes without a word, and a later
// look-up outside it still warns; one that does not stops a server run with
// the span the periods need and its own.  Where four decimals would show the
// table's end and the frequency it misses alike, more tell them apart: a
// table to 1.2566 rad/s misses the 2 pi / 5 = 1.256637 of a 5 s period.
TEST_F(DriftUserTest, TheTableIsJudgedAgainstTheWavePeriodsBeforeTheAnalysis) {
  table("3 2", 3, 2, 0.0f, 360.0f);  // 0.2 to 0.4 rad/s
  const float inside[] = {0.2f, 0.3f, 0.4f};
  envl::check_drift_frequencies(inside, "DRFTCOFS.txt ", 6);
  EXPECT_EQ(screen(), "");
  answers("\n");
  DRFTCB(0.5f, 1, angle(90.0f), 6, 5, "DRFTCOFS.txt ");
  EXPECT_NE(screen().find("     The frequency 0.5000 rad/s is asked for;\n"), std::string::npos) << screen();

  struct Case {
    const char* rows;
    float w[2];
    const char* need;
    const char* span;
  } const cases[] = {
      {"2 2\n0\n0.2 1 1 1\n1.0 1 1 1\n360\n0.2 1 1 1\n1.0 1 1 1\n",
       {static_cast<float>(2 * M_PI / 20), static_cast<float>(2 * M_PI / 5)},
       "     The wave periods (T) of page 17 item 2 need 0.3142 to 1.2566 rad/s;",
       "     DRFTCOFS.txt (page 10 item 22) spans 0.2000 to 1.0000 rad/s."},
      {"2 2\n0\n0.3 1 1 1\n1.2566 1 1 1\n360\n0.3 1 1 1\n1.2566 1 1 1\n",
       {static_cast<float>(2 * M_PI / 20), static_cast<float>(2 * M_PI / 5)},
       "     The wave periods (T) of page 17 item 2 need 0.31416 to 1.25664 rad/s;",
       "     DRFTCOFS.txt (page 10 item 22) spans 0.30000 to 1.25660 rad/s."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.need);
    envl::reset_envloads_run();
    std::ofstream("DRFTCOFS.txt", std::ios::binary) << c.rows;
    std::filesystem::remove("Diagnostics.qrpt");
    ASSERT_EQ(qio::open_unit(41, "Diagnostics.qrpt", qio::Form::Text, qio::Mode::Write), 0);
    EXPECT_EQ(stop_status([&] { envl::check_drift_frequencies(c.w, "DRFTCOFS.txt ", 41); }), 1);
    qio::close_unit(41);
    EXPECT_NE(qtest::slurp("Diagnostics.qrpt")
                  .find("\r\n ++> Warning: Frequency outside user-supplied drift coefficient\r\n"
                        "     range; \"continue\" to extrapolate outside available range.\r\n" +
                        std::string(c.need) + "\r\n" + c.span +
                        "\r\n     The run stops here: it asks nothing, so it does not extrapolate.\r\n"),
              std::string::npos)
        << qtest::slurp("Diagnostics.qrpt");
  }
}

TEST_F(DriftUserTest, AlternatingFilesAreReadAgainAtEveryChange) {
  table("3 2", 3, 2, 0.0f, 360.0f, "BUOYDRFT.txt");
  {
    std::ofstream o("TANKDRFT.txt", std::ios::binary);
    o << "2 2\n0\n0.1 7 7 7\n2.0 7 7 7\n360\n0.1 7 7 7\n2.0 7 7 7\n";
  }
  for (int pass = 0; pass < 3; ++pass) {
    EXPECT_NEAR(DRFTCB(0.3f, 1, angle(90.0f), 6, 5, "BUOYDRFT.txt "), want(1, 0.3f, 90.0f), 1e-4);
    EXPECT_EQ(DRFTCB(0.3f, 1, angle(90.0f), 6, 5, "TANKDRFT.txt "), 7.0f);
  }
}

TEST_F(DriftUserTest, NoFileNameForOtherBodiesOfBuoyAndTowCases) {
  EXPECT_EQ(stop_status([] { (void)DRIFT_FILE_NAME(13, 1); }), 1);
  EXPECT_EQ(stop_status([] { (void)DRIFT_FILE_NAME(10, 4); }), 1);
}

TEST(DriftFileName, ByCaseTypeAndBody) {
  EXPECT_EQ(DRIFT_FILE_NAME(14, 1), "DRFTCOFS.txt ");
  EXPECT_EQ(DRIFT_FILE_NAME(13, 2), "BUOYDRFT.txt ");
  EXPECT_EQ(DRIFT_FILE_NAME(13, 3), "TANKDRFT.txt ");
  EXPECT_EQ(DRIFT_FILE_NAME(10, 2), "TUGDRFT.txt  ");
  EXPECT_EQ(DRIFT_FILE_NAME(10, 3), "BARGDRFT.txt ");
}

}  // namespace
