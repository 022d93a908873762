// The lines of a stop or warning in 80 columns (qio::lines_in_columns), a
// text of them (qio::text_in_columns) and its words read across the breaks
// (qio::unwrapped).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/console_fixture.h"
#include "sysutl/units.h"

namespace {

using Lines = std::vector<std::string>;

TEST(LinesInColumns, ALineThatFitsStandsAsItIs) {
  const std::string eighty = " ++> Warning: " + std::string(66, 'x');
  ASSERT_EQ(eighty.size(), 80u);
  EXPECT_EQ(qio::lines_in_columns(eighty), Lines{eighty});
  // Blanks past the 80th column are no text: a padded field stays whole.
  EXPECT_EQ(qio::lines_in_columns(eighty + "   "), Lines{eighty + "   "});
  EXPECT_EQ(qio::lines_in_columns(""), Lines{""});
  EXPECT_EQ(qio::lines_in_columns("     Reason: No such file or directory"),
            Lines{"     Reason: No such file or directory"});
}

// Each line as full as fits, broken at a blank, the lines after the first
// indented five blanks.
TEST(LinesInColumns, ALongLineBreaksAtBlanksIntoFullLines) {
  const std::string line =
      " ++> Fatal Warning: Fairlead coordinates of the lines (RFLD(1,3)) on page 3 is 201000; the fairlead lies "
      "beyond three times the larger of the waterline length and beam.";
  EXPECT_EQ(qio::lines_in_columns(line),
            (Lines{" ++> Fatal Warning: Fairlead coordinates of the lines (RFLD(1,3)) on page 3 is",
                   "     201000; the fairlead lies beyond three times the larger of the waterline",
                   "     length and beam."}));
  // A line that continues a message keeps its indent of five.
  EXPECT_EQ(
      qio::lines_in_columns("     it must be a finite number from -1000 to 1000, and if positive at least 0.1."),
      (Lines{"     it must be a finite number from -1000 to 1000, and if positive at least", "     0.1."}));
  // A deeper indent of its own is the indent of its continuations.
  EXPECT_EQ(
      qio::lines_in_columns("      in LINE_STRAIN_DB.txt at (ityp,ielem) = ( 1, 1). Correct data file and re-try."),
      (Lines{"      in LINE_STRAIN_DB.txt at (ityp,ielem) = ( 1, 1). Correct data file and", "      re-try."}));
}

// "19.5" ends in the 80th column and its unit "s," follows: the line breaks
// before the number, not between it and its unit.
TEST(LinesInColumns, ANumberStaysWithTheUnitAfterIt) {
  const std::string line =
      " ++> Warning: The wave periods of page 17 item 2 of this case run from 5 to 19.5 s, so the swell peak of 22 "
      "s "
      "lies beyond them.";
  ASSERT_EQ(line.find("19.5"), 76u);
  EXPECT_EQ(qio::lines_in_columns(line),
            (Lines{" ++> Warning: The wave periods of page 17 item 2 of this case run from 5 to",
                   "     19.5 s, so the swell peak of 22 s lies beyond them."}));
  // A list of numbers breaks at the last blank within the columns.
  std::string digits = " ++> Rows:";
  for (int k = 0; k < 40; ++k) digits += " 7";
  const Lines broken = qio::lines_in_columns(digits);
  ASSERT_EQ(broken.size(), 2u);
  EXPECT_EQ(broken[0].size(), 80u);
  EXPECT_EQ(broken[1], "     7 7 7 7 7");
}

// A word wider than a line stands on a line of its own; the words after it
// go on as before.
TEST(LinesInColumns, AWordWiderThanALineStandsAlone) {
  const std::string name(100, 'W');
  EXPECT_EQ(qio::lines_in_columns(" ++> File: " + name + " not found"),
            (Lines{" ++> File:", "     " + name, "     not found"}));
  EXPECT_EQ(qio::lines_in_columns(name), Lines{name});
  EXPECT_EQ(qio::lines_in_columns("     " + name), Lines{"     " + name});
}

// A quoted value or name is read whole: its blanks are no breaks (a value
// wider than a line stands on a line of its own); quotes that do not pair up
// quote nothing.
TEST(LinesInColumns, AQuotedTextIsNeverBroken) {
  const std::string quoted = "\"Utilize user-supplied vessel RAO data\"";
  const std::string line = " ++> The run stops: the item " + std::string(16, 'x') + " " + quoted +
                           " needs the file.";
  ASSERT_LT(line.find("RAO"), 80u);
  ASSERT_GT(line.find(quoted) + quoted.size(), 80u);
  EXPECT_EQ(qio::lines_in_columns(line),
            (Lines{" ++> The run stops: the item " + std::string(16, 'x'), "     " + quoted + " needs the file."}));
  std::string wide = "\"";
  for (int k = 0; k < 20; ++k) wide += "word ";
  wide += "end\"";
  EXPECT_EQ(qio::lines_in_columns(" ++> File " + wide + " not found"),
            (Lines{" ++> File", "     " + wide, "     not found"}));
  const std::string odd = " ++> A lone \" mark, then " + std::string(60, 'y') + " and more";
  EXPECT_EQ(qio::lines_in_columns(odd),
            (Lines{" ++> A lone \" mark, then", "     " + std::string(60, 'y') + " and more"}));
}

// A page, item or line word keeps the number after it: the line breaks
// before the word, not between the two.
TEST(LinesInColumns, APageOrItemStaysWithItsNumber) {
  const std::string head = " ++> Fatal Warning: Storm duration of the slow drift (DURATN) is stated on page";
  ASSERT_EQ(head.size(), 79u);
  EXPECT_EQ(
      qio::lines_in_columns(head + " 21 is 0;"),
      (Lines{" ++> Fatal Warning: Storm duration of the slow drift (DURATN) is stated on", "     page 21 is 0;"}));
  const std::string items = " ++> Warning: Rows of the line tables and the loads they span: page 2 items";
  ASSERT_EQ(items.size(), 75u);
  EXPECT_EQ(
      qio::lines_in_columns(items + " 3-4 hold them."),
      (Lines{" ++> Warning: Rows of the line tables and the loads they span: page 2", "     items 3-4 hold them."}));
  EXPECT_EQ(
      qio::lines_in_columns(" ++> Warning: A mean tension of line 7 lies past the final rows of its" +
                            std::string(" (subline 2) tables")),
      (Lines{" ++> Warning: A mean tension of line 7 lies past the final rows of its", "     (subline 2) tables"}));
}

TEST(LinesInColumns, EveryLineFitsAndNoWordIsLost) {
  std::string line = " ++> FATAL error:";
  for (int k = 0; k < 60; ++k) line += " word" + std::to_string(k) + (k % 7 == 0 ? " 3.5 m" : "");
  std::string words;
  for (const std::string& l : qio::lines_in_columns(line)) {
    EXPECT_LE(l.size(), 80u) << l;
    words += (words.empty() ? "" : " ") + l.substr(l.find_first_not_of(' '));
  }
  EXPECT_EQ(words, line.substr(1));
}

TEST(TextInColumns, EachLineOfATextBreaksOnItsOwn) {
  EXPECT_EQ(
      qio::text_in_columns("\n ++> Fatal Warning: Site water depth (DEPTH) on page 1 is 0;\n"
                           "     it must be a finite number from -1000 to 1000, and if positive at least 0.1.\n"),
      "\n ++> Fatal Warning: Site water depth (DEPTH) on page 1 is 0;\n"
      "     it must be a finite number from -1000 to 1000, and if positive at least\n"
      "     0.1.\n");
  EXPECT_EQ(qio::text_in_columns("one line"), "one line");
  EXPECT_EQ(qio::lines_in_columns(" ++> A note;\n     " + std::string(70, 'b') + " cc dd\n"),
            (Lines{" ++> A note;", "     " + std::string(70, 'b') + " cc", "     dd", ""}));
  EXPECT_EQ(qio::lines_in_columns(" ++> " + std::string(75, 'a') + " b\n     c"),
            (Lines{" ++> " + std::string(75, 'a'), "     b", "     c"}));
}

// The words of a finding as one text: continuation lines (five blanks or
// more) join the line before; a new message, a blank line or a line of a
// table (indented less) does not.
TEST(Unwrapped, JoinsTheLinesThatContinueAMessage) {
  EXPECT_EQ(qio::unwrapped(" ++> Fatal Warning: Head on page\n     13 is -4500;\n     it must be 1.\n ++> Next\n"),
            " ++> Fatal Warning: Head on page 13 is -4500; it must be 1.\n ++> Next\n");
  EXPECT_EQ(qio::unwrapped(" ++> A\r\n      b\r\n\r\n     c\r\n  d\r\n"), " ++> A b\r\n\r\n     c\r\n  d\r\n");
  // A piece of a finding that opens with a continuation.
  EXPECT_EQ(qio::unwrapped("     it must be\n     0.1."), " it must be 0.1.");
  const std::string line =
      " ++> Fatal Warning: Fairlead coordinates of the lines (RFLD(1,3)) on page 3 is 201000; the fairlead lies "
      "beyond three times the larger of the waterline length and beam.";
  EXPECT_EQ(qio::unwrapped(qio::text_in_columns(line)), line);
}

using WrappedOutput = qtest::ConsoleTest;

TEST_F(WrappedOutput, WriteWrappedWritesTheBrokenLines) {
  qio::write_wrapped(6,
                     " ++> Fatal Warning: Current force model (LCBARG) on page 10 is 6, \"OCIMF Tanker '77\", "
                     "for the x force;");
  EXPECT_EQ(screen(),
            " ++> Fatal Warning: Current force model (LCBARG) on page 10 is 6,\n"
            "     \"OCIMF Tanker '77\", for the x force;\n");
}

}  // namespace
