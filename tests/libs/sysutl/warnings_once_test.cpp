// A run that analyses its case again gives each warning of its earlier
// attempts once: the transcript of a later attempt leaves out a warning the
// same, line for line, as one given before (with the blank line and the
// unattended answer its writer adds), and keeps every other line.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/console_fixture.h"
#include "sysutl/stop.h"
#include "sysutl/units.h"
#include "sysutl/warnings_once.h"

namespace warnings_once_test {

class WarningsOnce : public qtest::ConsoleTest {
 protected:
  void SetUp() override {
    ConsoleTest::SetUp();
    ASSERT_EQ(qio::open_unit(qio::kServerUnit, qio::kDiagnosticsFile, qio::Form::Text, qio::Mode::Write), 0);
  }
  static void put(const std::vector<std::string>& lines) {
    for (const std::string& l : lines) qio::write_line(qio::kServerUnit, l);
  }
  // The transcript, closed, with LF line ends.
  static std::string transcript() {
    qio::close_all();
    std::string s = qtest::slurp(qio::kDiagnosticsFile);
    std::erase(s, '\r');
    return s;
  }
};

const std::vector<std::string> kRows = {"", " ++> Warning: The rows lie too far apart:", "     1.02 t high.", ""};
const std::vector<std::string> kAsked = {"", " ++> Warning: A distance lies outside the table;", "",
                                         " >>> Unattended run: answered \"continue\"; the run goes on."};

// Three attempts: the second gives the first's warnings again, one of them
// with other numbers, and a warning twice; the third gives them all again.
TEST_F(WarningsOnce, ALaterAttemptGivesOnlyTheWarningsNotGivenBefore) {
  qio::start_warning_attempt();
  put(kRows);
  put({" --> Computing", ""});
  put(kAsked);
  put({" ++> Notice: the analysis starts again."});
  qio::start_warning_attempt();
  put(kRows);
  put({" --> Computing", ""});
  put(kAsked);
  put({" ++> Warning: The rows lie too far apart:", "     0.98 t high.", ""});
  put({" ++> Warning: Twice.", " ++> Warning: Twice.", " --> Done"});
  qio::start_warning_attempt();
  put(kRows);
  put({" ++> Warning: Twice.", " --> Done"});
  qio::end_warning_attempts();
  put(kRows);
  EXPECT_EQ(transcript(),
            // The first attempt, whole.
            "\n ++> Warning: The rows lie too far apart:\n     1.02 t high.\n\n --> Computing\n\n"
            "\n ++> Warning: A distance lies outside the table;\n\n"
            " >>> Unattended run: answered \"continue\"; the run goes on.\n"
            " ++> Notice: the analysis starts again.\n"
            // The second: the repeats gone, the new numbers and the
            // warning given twice in it kept.
            "\n --> Computing\n\n"
            "\n ++> Warning: The rows lie too far apart:\n     0.98 t high.\n\n"
            " ++> Warning: Twice.\n ++> Warning: Twice.\n --> Done\n"
            // The third: nothing new.
            "\n --> Done\n"
            // After the attempts, a warning is written as it comes.
            "\n ++> Warning: The rows lie too far apart:\n     1.02 t high.\n\n");
}

// A warning held as a possible repeat goes out whole before a prompt, a
// flush or the close that ends it, and a stop's finding sees it.
TEST_F(WarningsOnce, AHeldWarningThatIsNoRepeatGoesOutBeforeTheNextUseOfTheUnit) {
  qio::start_warning_attempt();
  put({" ++> Warning: The rows lie too far apart:", "     1.02 t high."});
  qio::write_line(qio::kServerUnit, "");
  qio::start_warning_attempt();
  put({" ++> Warning: The rows lie too far apart:", "     0.98 t high."});
  qio::write_text(qio::kServerUnit, "Answer: ");
  put({" ++> Warning: The rows lie too far apart:", "     0.97 t high."});
  qio::flush_unit(qio::kServerUnit);
  put({" ++> Warning: The rows lie too far apart:", "     0.96 t high."});
  EXPECT_EQ(qio::stop_finding().finding,
            (std::vector<std::string>{" ++> Warning: The rows lie too far apart:", "     0.96 t high."}));
  put({" ++> Warning: The rows lie too far apart:", "     0.95 t high."});
  EXPECT_EQ(transcript(),
            " ++> Warning: The rows lie too far apart:\n     1.02 t high.\n\n"
            " ++> Warning: The rows lie too far apart:\n     0.98 t high.\nAnswer: "
            " ++> Warning: The rows lie too far apart:\n     0.97 t high.\n"
            " ++> Warning: The rows lie too far apart:\n     0.96 t high.\n"
            " ++> Warning: The rows lie too far apart:\n     0.95 t high.\n");
}

// The reset of the units ends the attempts: the next run gives every
// warning.
TEST_F(WarningsOnce, TheResetOfTheUnitsForgetsTheAttempts) {
  qio::start_warning_attempt();
  put(kRows);
  qio::start_warning_attempt();
  qio::close_all();
  qio::reset_units();
  ASSERT_EQ(qio::open_unit(qio::kServerUnit, qio::kDiagnosticsFile, qio::Form::Text, qio::Mode::Write), 0);
  put(kRows);
  EXPECT_EQ(transcript(), "\n ++> Warning: The rows lie too far apart:\n     1.02 t high.\n\n");
}

}  // namespace warnings_once_test
