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

const std::vector<std::string> kRows = {"", " ++> Warning: The rows lie too far apart:", "     1.02 t high.", ""};
const std::vector<std::string> kAsked = {"", " ++> Warning: A distance lies outside the table;", "",
                                         " >>> Unattended run: answered \"continue\"; the run goes on."};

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
  // Three attempts: the first gives kRows TIMES over, the second gives them
  // again (repeats: only their leading blanks are written), the last gives
  // " --> Done" alone.  The lines at which the abandoned warnings stand, each
  // checked to hold the warning's text.
  static std::vector<int> abandoned_after_repeats(int times) {
    for (int attempt = 1; attempt <= 2; ++attempt) {
      qio::start_warning_attempt();
      for (int k = 0; k < times; ++k) put(kRows);
    }
    qio::start_warning_attempt();
    put({" --> Done"});
    qio::end_warning_attempts();
    std::vector<int> lines;
    for (const qio::TranscriptWarning& w : qio::abandoned_warnings()) {
      EXPECT_EQ(w.lines, std::vector<std::string>(kRows.begin() + 1, kRows.end() - 1)) << "line " << w.line;
      lines.push_back(w.line);
    }
    return lines;
  }
};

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

// Only the last attempt is the one the reports hold: once the attempts end,
// the warnings of the attempts before it that it did not give are named with
// the transcript line each opens, and those it gave again (dropped as
// repeats) or wrote are not, nor a warning given before the attempts.
TEST_F(WarningsOnce, TheWarningsOfAbandonedAttemptsThatTheLastDoesNotGiveAreNamedWithTheirLines) {
  put({" ++> Warning: Before the attempts.", ""});  // lines 1-2
  qio::start_warning_attempt();
  put({" ++> Warning: The layers lie 0.068 m apart:", "     0.2 percent."});  // lines 3-4
  put({" --> Computing", ""});                                                // lines 5-6
  put(kRows);                                                                 // lines 7-10
  put({" ++> Warning: Before the attempts.", ""});                            // lines 11-12
  qio::start_warning_attempt();
  put(kRows);  // a repeat: only its leading blank, line 13, is written
  put({" ++> Warning: The layers lie 0.138 m apart:", "     1.6 percent."});  // lines 14-15
  qio::start_warning_attempt();
  put(kRows);
  put({" ++> Warning: The layers lie 0.138 m apart:", "     1.6 percent."});
  EXPECT_TRUE(qio::abandoned_warnings().empty());
  qio::end_warning_attempts();
  qio::end_warning_attempts();  // no second reckoning
  const std::vector<qio::TranscriptWarning>& gone = qio::abandoned_warnings();
  ASSERT_EQ(gone.size(), 2u);
  EXPECT_EQ(gone[0].line, 3);
  EXPECT_EQ(gone[0].lines,
            (std::vector<std::string>{" ++> Warning: The layers lie 0.068 m apart:", "     0.2 percent."}));
  EXPECT_EQ(gone[1].line, 11);
  EXPECT_EQ(gone[1].lines, (std::vector<std::string>{" ++> Warning: Before the attempts."}));
  const std::string text = transcript();
  std::vector<std::string> lines;
  for (std::size_t at = 0; at < text.size();) {
    const std::size_t end = text.find('\n', at);
    lines.push_back(text.substr(at, end - at));
    at = end + 1;
  }
  ASSERT_GE(lines.size(), 15u);
  EXPECT_EQ(lines[2], " ++> Warning: The layers lie 0.068 m apart:");
  EXPECT_EQ(lines[10], " ++> Warning: Before the attempts.");
  EXPECT_EQ(lines[13], " ++> Warning: The layers lie 0.138 m apart:");
  // The reset of the units forgets them.
  qio::reset_units();
  EXPECT_TRUE(qio::abandoned_warnings().empty());
}

// A warning that an abandoned attempt gave again, dropped there as a repeat,
// still holds for no report when the last attempt does not give it: the
// repeats an attempt dropped are that attempt's alone.
TEST_F(WarningsOnce, AWarningRepeatedOnlyByAnAbandonedAttemptIsNamed) {
  EXPECT_EQ(abandoned_after_repeats(1), std::vector<int>{2});  // lines 1-4, the repeat's blank, then Done
}

// A warning an abandoned attempt gave twice, at two lines, holds for no
// report at either when the last attempt does not give it: each line is
// named.
TEST_F(WarningsOnce, AWarningAnAbandonedAttemptGaveTwiceIsNamedAtBothItsLines) {
  EXPECT_EQ(abandoned_after_repeats(2), (std::vector<int>{2, 6}));  // lines 1-8, the repeats' blanks, then Done
  EXPECT_EQ(transcript(),
            "\n ++> Warning: The rows lie too far apart:\n     1.02 t high.\n\n"
            "\n ++> Warning: The rows lie too far apart:\n     1.02 t high.\n\n"
            "\n\n --> Done\n");
}

// After a repeat dropped, the one blank line its writer adds goes with it,
// and the unattended answer noted after it; a second blank line, and any
// line of text (with a note after it), are the transcript's own again.
TEST_F(WarningsOnce, ADroppedRepeatTakesOneBlankLineAndTheAnswerNoteAfterItAndNoMore) {
  const std::string warning = " ++> Warning: A distance lies outside the table;";
  const std::string note = " >>> Unattended run: answered \"continue\"; the run goes on.";
  qio::start_warning_attempt();
  put({warning, "", note, " --> Next"});
  qio::start_warning_attempt();
  put({warning, "", note, " --> Next"});  // all three gone
  put({warning, "", "", " --> Next"});    // the second blank stays
  put({warning, " --> Next", ""});        // no blank to take: the text and the blank after it stay
  put({warning, "", " --> Next", note});  // a note after text stays
  qio::end_warning_attempts();
  EXPECT_EQ(transcript(), warning + "\n\n" + note +
                              "\n --> Next\n"
                              " --> Next\n"
                              "\n --> Next\n"
                              " --> Next\n\n"
                              " --> Next\n" +
                              note + "\n");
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
