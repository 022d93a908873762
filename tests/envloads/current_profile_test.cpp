// The current profile: shapes by current option, the user profile file and
// its failures, the once-per-run rule.
#include "envloads/current_profile.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <string>

#include "session/case_record.h"
#include "support/console_fixture.h"

namespace {

// Checks how CURPROF_INIT turns the shared case record tpcm() into the profile in CURPROF: points
// of depth, speed and heading, plus a depth step handed back by reference. A test changes the
// record after SetUp, writes CRNTPROF.txt if its option reads one, then calls init() and inspects
// CURPROF or the screen. Because a built profile is kept for the rest of the run, a test that
// builds again has to call reset_current_profile() first. Failure tests run init() inside
// stop_status() and look for the message that names the file and, where it applies, the line.
class CurrentProfileTest : public qtest::ConsoleTest {
 protected:
  // The base set-up runs first, then both shared states are cleared before the defaults go in;
  // clearing the record afterwards would wipe them.
  void SetUp() override {
    ConsoleTest::SetUp();
    reset_case_record();
    reset_current_profile();
    TPCM& t = tpcm();
    t.LCURNT = 1;
    t.DEPTH = 100.0f;
    t.CURSPD = 2.0f;
    t.CURHDG = 30.0f;
    t.EDUNIT = 6;
  }
  // Binary mode keeps line ends and tabs exactly as given. The stream closes on return, so the
  // text is complete on disk before init() reads it.
  static void write_file(const std::string& text) {
    std::ofstream f("CRNTPROF.txt", std::ios::binary);
    f << text;
  }
  // Starts dz at -1, which is no possible spacing, so a call that leaves it unset shows in the
  // result.
  float init(float draft = 10.0f) {
    float dz = -1.0f;
    CURPROF_INIT(draft, dz, 6, 5);
    return dz;
  }
};

TEST_F(CurrentProfileTest, CurrentOffGivesTwoStillPointsAndClearsTheSpeed) {
  tpcm().LCURNT = 0;
  // The points lie at half depth and at the bottom, so in 100 of water the step is 50.
  EXPECT_FLOAT_EQ(init(), 50.0f);
  EXPECT_EQ(tpcm().CURSPD, 0.0f);
  ASSERT_EQ(CURPROF.NCURNTPF, 2);
  EXPECT_FLOAT_EQ(CURPROF.DPTHIPF[0], 50.0f);
  EXPECT_FLOAT_EQ(CURPROF.DPTHIPF[1], 100.0f);
  EXPECT_EQ(CURPROF.VELIPF[0], 0.0f);
  EXPECT_EQ(CURPROF.VELIPF[1], 0.0f);
  EXPECT_EQ(CURPROF.CURHDGPF[0], 0.0f);
}

TEST_F(CurrentProfileTest, OneSeventhPowerLawAtItsReferenceDepths) {
  tpcm().LCSTCR = 0;
  // The step is the smallest gap between points, here from 97.5 to 100.
  EXPECT_FLOAT_EQ(init(), 2.5f);
  ASSERT_EQ(CURPROF.NCURNTPF, 7);
  const double depth[7] = {30, 60, 70, 80, 90, 97.5, 100};
  for (int j = 0; j < 7; ++j) {
    EXPECT_NEAR(CURPROF.DPTHIPF[j], depth[j], 1e-4) << j;
    // At depth 60, for example, 2 * 0.4^(1/7) is about 1.755; the bottom point has no speed.
    const double expected = j < 6 ? 2.0 * std::pow(1.0 - depth[j] / 100.0, 1.0 / 7.0) : 0.0;
    EXPECT_NEAR(CURPROF.VELIPF[j], expected, 2e-6) << j;
    EXPECT_EQ(CURPROF.CURHDGPF[j], 30.0f);
  }
}

TEST_F(CurrentProfileTest, UniformProfileHasFiveEqualPoints) {
  tpcm().LCSTCR = 1;
  EXPECT_NEAR(init(), 20.0f, 1e-5);
  ASSERT_EQ(CURPROF.NCURNTPF, 5);
  for (int j = 0; j < 5; ++j) {
    EXPECT_NEAR(CURPROF.DPTHIPF[j], 20.0 * (j + 1), 1e-4);
    EXPECT_EQ(CURPROF.VELIPF[j], 2.0f);
    EXPECT_EQ(CURPROF.CURHDGPF[j], 30.0f);
  }
}

// The table in the case record holds only depths and speeds, so each point gets CURHDG, 30. The
// step of 10 is the gap from the surface to the first point, smaller than the later gaps of 30 and
// 60.
TEST_F(CurrentProfileTest, LegacyTableTakesTheCaseHeading) {
  TPCM& t = tpcm();
  t.LCSTCR = 2;
  t.NCURNT = 3;
  const float d[3] = {10, 40, 100}, v[3] = {2.0f, 1.5f, 0.5f};
  for (int j = 0; j < 3; ++j) {
    t.DPTHI[j] = d[j];
    t.VELI[j] = v[j];
  }
  EXPECT_FLOAT_EQ(init(), 10.0f);
  ASSERT_EQ(CURPROF.NCURNTPF, 3);
  EXPECT_EQ(CURPROF.VELIPF[1], 1.5f);
  EXPECT_EQ(CURPROF.DPTHIPF[2], 100.0f);
  EXPECT_EQ(CURPROF.CURHDGPF[2], 30.0f);
}

TEST_F(CurrentProfileTest, VoneSeventhEnds) {
  EXPECT_EQ(VONE7TH(100.0f, 0.0f), 1.0f);
  EXPECT_EQ(VONE7TH(100.0f, 100.0f), 0.0f);
  // Below the bottom the base 1 - 150/100 is negative, and a fractional power of it would be no
  // number; the result expected is 0.
  EXPECT_EQ(VONE7TH(100.0f, 150.0f), 0.0f);
  EXPECT_NEAR(VONE7TH(100.0f, 50.0f), std::pow(0.5, 1.0 / 7.0), 1e-6);
}

TEST_F(CurrentProfileTest, SecondCallChangesNothing) {
  tpcm().LCSTCR = 1;
  init();
  tpcm().LCSTCR = 0;
  tpcm().CURSPD = 5.0f;
  // A marker unlike any spacing: finding it unchanged proves the second call left the argument
  // alone, as it did the five points and their speed of 2.
  float dz = -7.0f;
  CURPROF_INIT(10.0f, dz, 6, 5);
  EXPECT_EQ(dz, -7.0f);
  EXPECT_EQ(CURPROF.NCURNTPF, 5);
  EXPECT_EQ(CURPROF.VELIPF[0], 2.0f);
}

TEST_F(CurrentProfileTest, AUserRowThatIsNoNumberIsNamed) {
  tpcm().LCSTCR = 3;
  // The bad value stands in turn in the speed, heading and depth columns.
  for (const char* row : {"20.0 nan 45.0", "20.0 1.5 -inf", "inf 1.5 45"}) {
    SCOPED_TRACE(row);
    reset_current_profile();
    write_file("3\n5.0, 2.0, 30.0\n" + std::string(row) + "\n80.0\t0.5\t60.0\n");
    clear_screen_text();
    answers("\n");
    EXPECT_EQ(stop_status([this] { init(10.0f); }), qio::kExitError);
    EXPECT_NE(screen().find(" ++> A value that is not a number in CRNTPROF.txt, line 3\n"), std::string::npos)
        << screen();
  }
}

// A value beyond the single-precision range is named with its line; a row
// that ends short of its values is named as such, never continued on the
// next line.
TEST_F(CurrentProfileTest, AUserValueBeyondSinglePrecisionIsNamedWithItsLine) {
  tpcm().LCSTCR = 3;
  struct Case {
    const char* rows;
    int line;
  };
  // The largest float is about 3.4e38, so both values are finite as doubles yet do not fit.
  for (const Case& c : {Case{"20.0 4e38 45.0\n", 3}, Case{"-1.0E+39 1.5 45.0\n", 3}}) {
    SCOPED_TRACE(c.rows);
    reset_current_profile();
    write_file("3\n5.0, 2.0, 30.0\n" + std::string(c.rows) + "80.0\t0.5\t60.0\n");
    clear_screen_text();
    answers("\n");
    EXPECT_EQ(stop_status([this] { init(10.0f); }), qio::kExitError);
    EXPECT_NE(screen().find(" ++> A value beyond the single-precision range in CRNTPROF.txt, line " +
                            std::to_string(c.line) + "\n"),
              std::string::npos)
        << screen();
  }
  reset_current_profile();
  write_file("3\n5.0, 2.0, 30.0\n20.0 1.5\n-1.0E+39\n80.0\t0.5\t60.0\n");
  clear_screen_text();
  answers("\n");
  EXPECT_EQ(stop_status([this] { init(10.0f); }), qio::kExitError);
  EXPECT_NE(screen().find(" ++> A row of 2 values in CRNTPROF.txt, line 3, where the table needs 3\n"),
            std::string::npos)
      << screen();
}

TEST_F(CurrentProfileTest, UserFileWithHeadingsBelowTheDraftGivesNoNote) {
  tpcm().LCSTCR = 3;
  write_file("3\n5.0, 2.0, 30.0\n20.0 1.5 45.0\n80.0\t0.5\t60.0\n");
  // The heading first turns at depth 20, below the draft of 10, so the screen stays empty.
  EXPECT_FLOAT_EQ(init(10.0f), 5.0f);
  ASSERT_EQ(CURPROF.NCURNTPF, 3);
  EXPECT_EQ(CURPROF.CURHDGPF[1], 45.0f);
  EXPECT_EQ(CURPROF.VELIPF[2], 0.5f);
  EXPECT_EQ(screen(), "");
}

TEST_F(CurrentProfileTest, UserFileTurningAboveTheDraftGivesTheNoteOnce) {
  tpcm().LCSTCR = 3;
  // The heading turns from 35 to 40 by depth 5, above the draft of 10. Comparing the whole screen
  // also proves the note appears a single time.
  write_file("3\n0.0 2.0 35.0\n5.0 1.5 40.0\n80.0 0.5 60.0\n");
  answers("\n");
  EXPECT_EQ(init(10.0f), 0.0f);  // a first point at the surface
  EXPECT_EQ(screen(),
            "\n"
            " ++>  Note: The current direction specified in CRNTPROF.txt changes at a depth\n"
            "      less than vessel draft; vessel forces are computed assuming constant\n"
            "      current direction down to the vessel draft. Mooring line and riser forces\n"
            "      will, however, reflect the current direction as specified in CRNTPROF.txt.\n"
            "\n"
            " Press <RETURN> to continue: ");
}

// A profile that is not there, a directory of its name or a link to nothing
// stops with the system's reason.
TEST_F(CurrentProfileTest, MissingUserFileStopsWithTheReason) {
  struct Case {
    const char* what;
    void (*make)();
    const char* reason;
  } const cases[] = {
      {"missing", [] {}, "No such file or directory"},
      {"directory", [] { std::filesystem::create_directory("CRNTPROF.txt"); }, "Is a directory"},
      {"dangling link", [] { std::filesystem::create_symlink("gone/CRNTPROF.txt", "CRNTPROF.txt"); },
       "No such file or directory"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Clears the directory or link left by the pass before; a link is removed itself, not
    // followed.
    std::filesystem::remove_all("CRNTPROF.txt");
    c.make();
    reset_current_profile();
    clear_screen_text();
    tpcm().LCSTCR = 3;
    answers("\n");
    EXPECT_EQ(stop_status([&] { init(); }), 1);
    EXPECT_NE(screen().find(" ++>  User-supplied current profile \"CRNTPROF.txt\" not found\n     Reason: " +
                            std::string(c.reason) + "\n"),
              std::string::npos)
        << screen();
  }
}

TEST_F(CurrentProfileTest, OversizedUserFileStops) {
  tpcm().LCSTCR = 3;
  // One more than the 101 points allowed. With no rows behind it, the count has to be refused
  // before any row is read, or the message would be about a missing row.
  write_file("102\n");
  answers("\n");
  EXPECT_EQ(stop_status([&] { init(); }), 1);
  EXPECT_NE(screen().find("\n ++>  User-supplied current profile array in CRNTPROF.txt\n"
                          "      dimension = [102] out of range; allowable\n"
                          "      dimension = [101]\n\n"),
            std::string::npos);
}

TEST_F(CurrentProfileTest, ShortUserFileNamesTheLineOfTheMissingRow) {
  tpcm().LCSTCR = 3;
  write_file("3\n5 2 30\n");
  answers("\n");
  EXPECT_EQ(stop_status([&] { init(); }), 1);
  EXPECT_NE(screen().find("\n ++> A row missing in CRNTPROF.txt, line 3: the file ends before the table does\n"),
            std::string::npos)
      << screen();
}

// Speeds in knots as the case's own profile speeds are bounded: 20 either way.
TEST_F(CurrentProfileTest, ASpeedBeyondTwentyKnotsIsNamed) {
  tpcm().LCSTCR = 3;
  write_file("3\n5 20 30\n50 -20 30\n100 20.01 30\n");
  answers("\n");
  EXPECT_EQ(stop_status([&] { init(); }), 1);
  EXPECT_NE(screen().find("\n ++> A current speed beyond 20 knots in CRNTPROF.txt, line 4: the fastest tidal\n"
                          "     races run about 16 knots\n"),
            std::string::npos)
      << screen();
}

}  // namespace
