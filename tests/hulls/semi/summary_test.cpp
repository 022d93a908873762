// Summary pages of the member hull: the golden pages of the vertical column,
// the tension-leg lines, the redisplay on the screen, the user-RAO note.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "hulls/semi/semi_hull.h"
#include "semi_fixture.h"
#include "support/console_fixture.h"
#include "sysutl/units.h"

namespace {

// Checks the printed summary of the member hull by running the calculation and comparing the
// resulting text. Setup builds a metric vertical column on a grid of 20 periods, characterize()
// fills the shared case and work records from it, and SEMSUM and SEMOUT then print from those
// records. Tests change record words before or after characterization, depending on whether the
// change should affect the calculation or only the pages. Output is read back from a file on unit
// 1 or from the captured console.
class Summary : public qtest::ConsoleTest {
 protected:
  void SetUp() override {
    qtest::ConsoleTest::SetUp();
    semitest::column_case(1000.0f);
    // Must follow column_case, which clears all records: the wave numbers need its depth and unit
    // system. The periods run from 4 s to 4 + 19 * 1.5 = 32.5 s.
    semitest::set_grid(20, 4.0f, 1.5f);
  }
  void characterize() {
    SEMCHR();
    int pass = 0;
    SEMFRC(pass);
  }
  // Relies on IUNIT being 1, as base_case leaves it, so that the pages land on the unit opened
  // here. The unit is closed before reading so that the text is complete.
  std::string pages_to_file() {
    qio::open_unit(1, "SEMISUM.qrpt", qio::Form::Text, qio::Mode::Write);
    SEMSUM();
    SEMOUT();
    qio::close_unit(1);
    return qtest::slurp("SEMISUM.qrpt");
  }
};

TEST_F(Summary, ColumnGoldenPages) {
  characterize();
  const std::string got = pages_to_file();
  const std::string want = qtest::slurp(std::filesystem::path(QUELDA_TEST_DATA) / "column_summary.golden");
  EXPECT_EQ(got, want);
  EXPECT_EQ(screen().find("Press <RETURN>"), std::string::npos);  // no pause on a file
}

TEST_F(Summary, TensionLegLinesAndEnglishDensity) {
  TPCM& t = tpcm();
  t.SIMTYP = 14;
  t.VESTYP() = 5;
  t.NOWARN = 1;
  pascom().TLPWGHT = t.DISPL();
  pascom().DELTA_DRAFT = 0.25f;
  characterize();
  // Switched after characterization, so the metric numbers stay and only their labels change: the
  // density of 1025 prints unconverted as LBS/CUBIC FOOT.
  t.NUNTS = 0;  // the page words follow the unit system
  t.LSLPHT = 1;
  const std::string got = pages_to_file();
  EXPECT_NE(got.find("(AS ESTIMATED)  *********\r\n   **" + std::string(72, ' ') + "**\r\n \r\n\r\n"
                     "     ----  VESSEL CHARACTERISTICS  ----\r\n\r\n\r\n"
                     "               VERTICAL PULL-DOWN ....................      0.25 FEET    \r\n"),
            std::string::npos)
      << got;
  EXPECT_NE(got.find("               LONGITUDINAL RIGHTING ARM .............      6.03 FEET    \r\n"),
            std::string::npos);
  EXPECT_NE(got.find("               TRANSVERSE RIGHTING ARM ...............      6.03 FEET    \r\n"),
            std::string::npos);
  EXPECT_NE(got.find("               WATER DENSITY .........................   1025.00 LBS/CUBIC FOOT \r\n"),
            std::string::npos);
  EXPECT_NE(got.find("               REGULAR WAVE SLOPE .....................    4.0 DEGREES \r\n"), std::string::npos);
  EXPECT_NE(got.find("Damping conversion: 1% =  0.113E+02 k.lb/(ft/sec)"), std::string::npos) << got;
  EXPECT_EQ(got.find("MOOR-MODIFIED"), std::string::npos);
  std::size_t n = 0;
  for (std::size_t p = got.find("RIGHTING ARM"); p != std::string::npos; p = got.find("RIGHTING ARM", p + 1)) ++n;
  // One longitudinal and one transverse line make a pair, so four matches mean the pair is printed
  // twice.
  EXPECT_EQ(n, 4u);
}

TEST_F(Summary, ScreenRedisplayAndUserRaoNote) {
  characterize();
  TPCM& t = tpcm();
  // Sends the pages to the console, where the pauses consume the queued answers.
  t.IUNIT = 6;
  t.AUXVSH() = 1;
  answers("\n-1\n\n\n\n");
  SEMSUM();
  SEMOUT();
  const std::string s = screen();
  auto count = [&](const std::string& what) {
    std::size_t n = 0;
    for (std::size_t p = s.find(what); p != std::string::npos; p = s.find(what, p + 1)) ++n;
    return n;
  };
  EXPECT_EQ(count("(AS INPUT)"), 2u);
  EXPECT_EQ(count("(AS ESTIMATED)"), 2u);
  EXPECT_EQ(count("II.  UNMOORED"), 1u);
  EXPECT_NE(s.find(" ++> NOTE:  The data on this page represent ISTROVA estimates;\n"
                   "            Motion data on subsequent pages derive from USER-SUPPLIED RAOs\n"),
            std::string::npos);
}

}  // namespace

namespace {

// A mode without restoring (natural frequency 0, which the characterization
// warns of) has no period the 7-column field can hold: it shows asterisks,
// never a spelling of infinity; the other periods stand as they are.
TEST_F(Summary, NoRollRestoringPrintsAsterisksForItsPeriod) {
  characterize();
  // Set after characterization, which would otherwise overwrite it.
  himem().WR = 0.0f;
  const std::string got = pages_to_file();
  EXPECT_NE(got.find("               NATURAL ROLL PERIOD ....................******* SECONDS \r\n"), std::string::npos)
      << got;
  EXPECT_EQ(got.find("Inf"), std::string::npos) << got;
  // Proves the pitch line exists; without this, the next check would also pass on a missing line.
  EXPECT_NE(got.find("               NATURAL PITCH PERIOD ..................."), std::string::npos);
  EXPECT_EQ(got.find("               NATURAL PITCH PERIOD ...................*******"), std::string::npos);
}

}  // namespace
