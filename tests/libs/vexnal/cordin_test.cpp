/*
 * Drives the coordinate table editor with scripted answers and compares the table, the returned
 * codes and the text shown. Answers are used up in order, one line for each prompt or pause, and a
 * blank line at the page leaves the editor. The page helper rebuilds the expected text from a
 * table, and the row helper compares the values, held as x, y, z for one row after another.
 * Operation numbers follow the row count, so one operation has a different number in tables of
 * different length. Screen text gathers within a test until it is cleared.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "support/console_fixture.h"
#include "sysutl/answers.h"
#include "vexnal/cordin.h"
#include "support/prompts.h"

namespace {

using V = std::vector<float>;

using qtest::kSel;
using qtest::kPause;
const std::string kTitle = " ****************  Coordinate Input Definition Notes  ****************\n\n";

// Right-aligns the number in three columns, as the item numbers stand on the page.
std::string num3(int k) {
  char b[8];
  std::snprintf(b, sizeof b, "%3d", k);
  return b;
}

// The page as the editor shows it.
std::string page(const std::string& ctype, const V& r, int n, bool revert = false) {
  std::string s = " ++> Enter " + ctype + "\n" + "     " + "       x          y          z\n";
  char b[64];
  for (int j = 1; j <= n; ++j) {
    // Row j starts at element 3(j - 1). A value wider than eleven characters would widen this
    // line, whereas the editor prints asterisks, so tables given to this helper must hold values
    // that fit.
    std::snprintf(b, sizeof b, " %3d) %11.2f%11.2f%11.2f\n", j, static_cast<double>(r[3 * (j - 1)]),
                  static_cast<double>(r[3 * (j - 1) + 1]), static_cast<double>(r[3 * (j - 1) + 2]));
    s += b;
  }
  // Operations are numbered on from the rows: with five rows, copy is 6, translate is 10 and
  // revert is 14. The caller asks for the revert line when the table has been changed.
  if (n != 1) {
    s += "\n";
    s += " " + num3(n + 1) + ") Copy a single row to a range of rows\n";
    s += " " + num3(n + 2) + ") Copy-Paste a range of rows\n";
    s += " " + num3(n + 3) + ") Delete a range of rows & collapse array\n";
    s += " " + num3(n + 4) + ") Insert null rows & expand array\n";
    s += "\n";
    s += " " + num3(n + 5) + ") Translate a range of rows by a constant vector (dx,dy,dz)\n";
    s += "\n";
    s += " " + num3(n + 6) + ") Rotate a range of rows counter-clockwise about z axis\n";
    s += " " + num3(n + 7) + ") Fill a range of rows with incremental rotations of a selected row\n";
    s += " " + num3(n + 8) + ") Fill array with incremental rotations of a contiguous group of rows\n";
    if (revert) s += " " + num3(n + 9) + ") Revert to initial, unmodified coordinates\n";
  }
  return s;
}

// Puts a carriage return before each line feed, because the report files are compared as raw bytes
// while screen text has plain line feeds.
std::string to_crlf(const std::string& s) {
  std::string out;
  for (char ch : s) out += ch == '\n' ? std::string("\r\n") : std::string(1, ch);
  return out;
}

// Holds the page number as a member so that a test can read what the editor stored there after the
// call returns.
class CordinTest : public qtest::ConsoleTest {
 protected:
  // Runs the editor on a table with the scripted answers; returns ITEMP.
  int run(V& r, int n, const std::string& script, int itemp = 77) {
    // The answers must be in place before the call, since the editor reads them as it runs. The
    // starting code 77 shows whether the editor stored a result of its own.
    answers(script);
    int lcopy = 0;
    // Cleared on each run, so that a number left by an earlier case cannot pass for a new one.
    ipag = 0;
    CORDIN("fairlead coordinates", r, n, 6, 5, itemp, lcopy, ipag);
    return itemp;
  }
  int ipag = 0;
};

// Compares exactly when the tolerance is zero and within the tolerance otherwise. A size mismatch
// leaves the helper before the loop, which would otherwise index past the shorter table.
void expect_rows(const V& got, const V& want, float tol = 0.0f) {
  ASSERT_EQ(got.size(), want.size());
  for (std::size_t i = 0; i < got.size(); ++i) {
    if (tol == 0.0f) {
      EXPECT_EQ(got[i], want[i]) << "element " << i;
    } else {
      EXPECT_NEAR(got[i], want[i], tol) << "element " << i;
    }
  }
}

// Row k holds k three times, so the result shows at once where each row went.
V five_rows() { return V{1, 1, 1, 2, 2, 2, 3, 3, 3, 4, 4, 4, 5, 5, 5}; }

TEST_F(CordinTest, PageOfATableAndBlankAnswer) {
  // 0.126 rounds to 0.13 in two decimals. The large value needs twelve characters in a field of
  // eleven, so the field is filled with asterisks.
  V r{1, 2, 3, -150.25f, 0.126f, 123456789.0f, 0, 0, -0.5f};
  EXPECT_EQ(run(r, 3, "\n"), 0);
  EXPECT_EQ(screen(),
            " ++> Enter fairlead coordinates\n"
            "            x          y          z\n"
            "   1)        1.00       2.00       3.00\n"
            "   2)     -150.25       0.13***********\n"
            "   3)        0.00       0.00      -0.50\n"
            "\n"
            "   4) Copy a single row to a range of rows\n"
            "   5) Copy-Paste a range of rows\n"
            "   6) Delete a range of rows & collapse array\n"
            "   7) Insert null rows & expand array\n"
            "\n"
            "   8) Translate a range of rows by a constant vector (dx,dy,dz)\n"
            "\n"
            "   9) Rotate a range of rows counter-clockwise about z axis\n"
            "  10) Fill a range of rows with incremental rotations of a selected row\n"
            "  11) Fill array with incremental rotations of a contiguous group of rows\n" +
                kSel);
}

TEST_F(CordinTest, WaysOfLeaving) {
  struct Case {
    const char* answer;
    int itemp;
    int ipag;
  };
  // A negative number stores its size as the page: -5 gives code 0 and page 5, while -1 gives code
  // -1 and page 1. J12 returns the jump code with 12 as the page.
  const Case cases[] = {
      {"", 0, 0}, {"0", 0, 0}, {"-5", 0, 5}, {"B", kNavBack, 0}, {"-1", -1, 1}, {"F", kNavFirst, 0},
      {"L", kNavLast, 0}, {"S", kNavSkip, 0}, {"E", kNavExecute, 0}, {"J12", kNavJump, 12}, {"M", kNavM, 0},
      {"C", kNavCopy, 0}, {"D", kNavDelete, 0}, {"I", kNavInsert, 0}, {"X", kNavExchange, 0},
  };
  for (const Case& c : cases) {
    V r = five_rows();
    EXPECT_EQ(run(r, 5, std::string(c.answer) + "\n"), c.itemp) << c.answer;
    EXPECT_EQ(ipag, c.ipag) << c.answer;
    expect_rows(r, five_rows());
  }
}

TEST_F(CordinTest, OneRowTableListsNoOperations) {
  V r{1, 2, 3};
  // The first blank line ends the help pause, the four numbers are refused, \"!\" shows the page
  // again without a note, and the last blank line leaves.
  EXPECT_EQ(run(r, 1, "?\n\n7\n8\n9\n2\n!\n\n"), 0);
  const std::string p = page("fairlead coordinates", r, 1) + kSel;
  const std::string help = kTitle + "\n ++> Item Number  1\n\n ++> Sorry, no help for this item ...\n\n" + kPause;
  // The numbers past the one row are no items: the table again, each with its note.
  const auto noted = [&](int n) {
    return page("fairlead coordinates", r, 1) + " \n ++> \"" + std::to_string(n) +
           "\" is no item of this page: the page is shown again.\n" + kSel.substr(2);
  };
  EXPECT_EQ(screen(), p + help + p + noted(7) + noted(8) + noted(9) + noted(2) + p);
  EXPECT_EQ(p.find("Copy"), std::string::npos);
}

TEST_F(CordinTest, RowEditingRunsOnUntilABlankLine) {
  V r = five_rows();
  // Row 2 takes three values. Row 3 takes 10 for x and keeps its y and z, the blank line at row 4
  // ends the editing, and the last one leaves the page.
  run(r, 5, "2\n7,8,9\n10\n\n\n");
  expect_rows(r, V{1, 1, 1, 7, 8, 9, 10, 3, 3, 4, 4, 4, 5, 5, 5});
  EXPECT_NE(screen().find(kSel + " Enter new data for #  2 (x,y,z):  Enter new data for #  3 (x,y,z):  Enter new data for #  4 (x,y,z): "),
            std::string::npos);
  // The page after the edit lists the revert item.
  EXPECT_NE(screen().find(page("fairlead coordinates", r, 5, true)), std::string::npos);
}

TEST_F(CordinTest, CopyOneRowToARange) {
  V r = five_rows();
  // Item 6 is n + 1 for five rows. The destination range is asked for before the source row.
  run(r, 5, "6\n2,3\n1\n\n");
  expect_rows(r, V{1, 1, 1, 1, 1, 1, 1, 1, 1, 4, 4, 4, 5, 5, 5});
  EXPECT_NE(screen().find(" Enter (first,last) destination rows (e.g.: 1,3):  Enter source row for Copy: "),
            std::string::npos);
}

TEST_F(CordinTest, BadRowNumbersShowTheMessageAndLeaveTheTable) {
  const std::string bad = "\n >>> Row identification error...\n" + kPause;
  // The bad answers are a reversed range, a row below 1, a row above 5, a source row above 5, a
  // range with one number, a reversed delete and an unreadable row. Of the two closing blank
  // lines, one answers the pause and one leaves the page.
  for (const char* script : {"6\n3,2\n\n\n", "6\n0,2\n\n\n", "6\n2,6\n\n\n", "6\n2,3\n9\n\n\n", "6\n2\n\n\n",
                             "8\n4,2\n\n\n", "9\n1,x\n\n\n"}) {
    // Without this, text from an earlier script could satisfy the search for the message.
    clear_screen_text();
    V r = five_rows();
    EXPECT_EQ(run(r, 5, script), 0);
    expect_rows(r, five_rows());
    const std::string s = screen();
    // A row list that does not read says why above the pause.
    const std::string shown = std::string(script).find('x') == std::string::npos
                                  ? bad
                                  : "\n >>> Row identification error...\n\n"
                                    " ++> \"1,x\" was not taken from \"x\" on: not a whole number.\n"
                                    " Press <RETURN> to continue: ";
    EXPECT_NE(s.find(shown), std::string::npos) << script;
    // Nothing changed: no revert item.
    EXPECT_EQ(s.find("Revert"), std::string::npos) << script;
  }
  // A blank line at a row prompt goes back to the page without a message.
  clear_screen_text();
  V r = five_rows();
  run(r, 5, "6\n\n\n");
  EXPECT_EQ(screen().find("Row identification"), std::string::npos);
}

TEST_F(CordinTest, CopyPasteReadsTheRowsAsShown) {
  V r = five_rows();
  // Source rows 1 to 3 overlap destination rows 2 to 4, yet the result is 1, 1, 2, 3, 5. Copying
  // row by row from the top in place would spread row 1 over all of them.
  run(r, 5, "7\n1,3\n2\n\n");
  expect_rows(r, V{1, 1, 1, 1, 1, 1, 2, 2, 2, 3, 3, 3, 5, 5, 5});
  V s = five_rows();
  // Starting at row 4 there is room for two of the three rows; the third is dropped.
  run(s, 5, "7\n1,3\n4\n\n");
  expect_rows(s, V{1, 1, 1, 2, 2, 2, 3, 3, 3, 1, 1, 1, 2, 2, 2});
  V t = five_rows();
  clear_screen_text();
  // A reversed source range is accepted and copies nothing, but the revert item is listed all the
  // same.
  run(t, 5, "7\n3,1\n2\n\n");
  expect_rows(t, five_rows());
  EXPECT_NE(screen().find("Revert"), std::string::npos);  // passed its checks
}

TEST_F(CordinTest, DeleteCollapsesAndRepeatsTheLastRow) {
  V r = five_rows();
  // Rows 4 and 5 move up to 2 and 3. The table keeps its length, and the freed rows at the end
  // hold the last row again.
  run(r, 5, "8\n2,3\n\n");
  expect_rows(r, V{1, 1, 1, 4, 4, 4, 5, 5, 5, 5, 5, 5, 5, 5, 5});
  V s = five_rows();
  clear_screen_text();
  // Deleting the last row gives back the same values, yet it counts as a change: item 14 is 5 + 9,
  // the revert item.
  run(s, 5, "8\n5,5\n\n");
  expect_rows(s, five_rows());
  EXPECT_NE(screen().find("  14) Revert to initial, unmodified coordinates\n"), std::string::npos);
}

TEST_F(CordinTest, InsertZeroesRowsAndPushesTheLastOnesOff) {
  V r = five_rows();
  // Old rows 2 and 3 move down to 4 and 5 to make room for two zero rows, and old rows 4 and 5 are
  // lost.
  run(r, 5, "9\n2,3\n\n");
  expect_rows(r, V{1, 1, 1, 0, 0, 0, 0, 0, 0, 2, 2, 2, 3, 3, 3});
  EXPECT_NE(screen().find(" Enter (first,last) contiguous rows to zero out (e.g.: 1,3): "), std::string::npos);
}

TEST_F(CordinTest, TranslateChecksRowsSilently) {
  V r = five_rows();
  // A row number is cut to a whole number, so 2.9 means row 2, and a blank separates values as a
  // comma does. Row 2 becomes 2 + 1, 2 + 2, 2 + 3.
  run(r, 5, "10\n2.9 4\n1,2,3\n\n");
  expect_rows(r, V{1, 1, 1, 3, 4, 5, 4, 5, 6, 5, 6, 7, 5, 5, 5});
  EXPECT_NE(screen().find(" Enter (first,last) contiguous rows to translate (e.g.: 1,4)  Enter offset vector (dx,dy,dz): "),
            std::string::npos);
  // These scripts have one blank line fewer than the bad row cases above, because no pause follows
  // a refused range. The last one gives a good range but a blank offset.
  for (const char* script : {"10\n0 3\n\n", "10\n3\n\n", "10\n2 9\n\n", "10\n\n\n", "10\n2 3\n\n\n"}) {
    clear_screen_text();
    V s = five_rows();
    run(s, 5, script);
    expect_rows(s, five_rows());
    EXPECT_EQ(screen().find("Row identification"), std::string::npos) << script;
    EXPECT_EQ(screen().find("Revert"), std::string::npos) << script;
  }
  // Values not typed stay 0; a reversed range moves nothing.
  V t = five_rows();
  run(t, 5, "10\n1 1\n0.5\n10\n4 2\n1\n\n");
  expect_rows(t, V{1.5f, 1, 1, 2, 2, 2, 3, 3, 3, 4, 4, 4, 5, 5, 5});
}

TEST_F(CordinTest, RotateCounterClockwiseAboutZ) {
  V r{1, 0, 5, 0, 2, 7};
  // Item 8 is n + 6 for two rows. Turning (1, 0) by 90 degrees gives (0, 1), and turning (0, 2) by
  // -90 gives (2, 0); z stays as it was. The tolerance covers the rounding of the sine and cosine.
  run(r, 2, "8\n90\n1,1\n8\n-90\n2,2\n\n");
  expect_rows(r, V{0, 1, 5, 2, 0, 7}, 1e-6f);
  EXPECT_NE(screen().find(" Enter rotation angle (degrees):  Enter (first,last) contiguous rows to rotate (e.g.: 1,4) "),
            std::string::npos);
  // A general angle against the closed form.
  V s{3, 4, 1, 1, 1, 1};
  run(s, 2, "8\n30\n1,2\n\n");
  const double t = 30.0 * std::acos(-1.0) / 180.0;
  expect_rows(s,
              V{static_cast<float>(3 * std::cos(t) - 4 * std::sin(t)), static_cast<float>(3 * std::sin(t) + 4 * std::cos(t)), 1,
                static_cast<float>(std::cos(t) - std::sin(t)), static_cast<float>(std::sin(t) + std::cos(t)), 1},
              2e-6f);
  // A blank or unreadable angle goes back to the page.
  V u{1, 0, 5, 0, 2, 7};
  clear_screen_text();
  // The blank angle is given to the rotate item and the unreadable one to item 9, the fill from a
  // single row.
  run(u, 2, "8\n\n9\nx\n\n");
  expect_rows(u, V{1, 0, 5, 0, 2, 7});
  EXPECT_EQ(screen().find("rows to rotate"), std::string::npos);
}

TEST_F(CordinTest, FillFromOneRowByIncrementalRotations) {
  V r{10, 0, 3, 9, 9, 9, 9, 9, 9, 9, 9, 9};
  // The angle grows by 90 degrees with each filled row, so rows 2 to 4 hold row 1 turned by 90,
  // 180 and 270 degrees.
  run(r, 4, "11\n90\n2,4\n1\n\n");
  expect_rows(r, V{10, 0, 3, 0, 10, 3, -10, 0, 3, 0, -10, 3}, 1e-5f);
  EXPECT_NE(screen().find(" Enter rotation angle (degrees):  Enter (first,last) contiguous rows to fill (e.g.: 1,3):  Enter source row to rotate: "),
            std::string::npos);
}

TEST_F(CordinTest, FillFromAGroup) {
  const float c = -0.5f;
  const float s = static_cast<float>(std::sqrt(3.0) / 2);
  // The group of two rows as it is, then turned by 120 degrees and by 240 degrees, with z repeated
  // in each copy.
  const V want{1, 0, 1, 2, 0, 2, c, s, 1, 2 * c, 2 * s, 2, c, -s, 1, 2 * c, -2 * s, 2};
  V r{1, 0, 1, 2, 0, 2, 9, 9, 9, 9, 9, 9, 9, 9, 9, 9, 9, 9};
  // The number of copies includes the unturned group: three copies of two rows fill the six rows.
  run(r, 6, "14\n120\n1,2\n3\n\n");
  expect_rows(r, want, 1e-5f);
  EXPECT_NE(screen().find(" Enter (first,last) contiguous source rows in group (e.g.: 1,3):  Enter number of copies of rotated group: "),
            std::string::npos);
  // The destination starts at row 1 whatever the group rows are.
  V g{9, 9, 9, 9, 9, 9, 1, 0, 1, 2, 0, 2, 9, 9, 9, 9, 9, 9};
  // Rows 3 and 4 are both the source and part of the destination, so their old values are still
  // needed while the table is being filled.
  run(g, 6, "14\n120\n3,4\n3\n\n");
  expect_rows(g, want, 1e-5f);
  // Rows beyond the table are not written.
  V f{1, 0, 1, 2, 0, 2, 9, 9, 9, 9, 9, 9, 9, 9, 9};
  // With five rows the item is 13, and the sixth row of the result has no place in the table.
  run(f, 5, "13\n120\n1,2\n3\n\n");
  expect_rows(f, V(want.begin(), want.begin() + 15), 1e-5f);
}

TEST_F(CordinTest, RevertRestoresTheEntryTableAndDisappears) {
  V r{1, 2, 3, 4, 5, 6, 7, 8, 9};
  const V orig = r;
  // Translates the three rows by 1, then retypes row 1 and ends that editing with a blank line.
  // Item 12 undoes both changes at once, since it goes back to the table as it was on entry.
  run(r, 3, "8\n1,3\n1,1,1\n1\n9,9,9\n\n12\n\n");
  expect_rows(r, orig);
  const std::string s = screen();
  // Built without the revert line, so the match also shows that the item is gone once the table is
  // restored.
  const std::string last_page = page("fairlead coordinates", orig, 3) + kSel;
  EXPECT_EQ(s.substr(s.size() - last_page.size()), last_page);
  EXPECT_NE(s.find("  12) Revert to initial, unmodified coordinates\n"), std::string::npos);
  // Not listed: nothing happens.
  clear_screen_text();
  V t{1, 2, 3, 4, 5, 6, 7, 8, 9};
  run(t, 3, "12\n\n");
  expect_rows(t, orig);
  EXPECT_EQ(screen(), page("fairlead coordinates", orig, 3) + kSel + page("fairlead coordinates", orig, 3) + kSel);
}

TEST_F(CordinTest, HelpScreens) {
  V r = five_rows();
  // The first two blank lines answer the pauses of the full help text, and the third leaves the
  // page.
  run(r, 5, "?\n\n\n\n");
  const std::string s = screen();
  const std::string p = page("fairlead coordinates", r, 5) + kSel;
  const std::string first =
      kTitle +
      "\n"
      "     This item permits the coordinates associated with a chosen \"source\n"
      "     row\" to be copied into a specified set of rows. Row values and\n"
      "     other numerical inputs should be entered with separating commas as\n"
      "     indicated.\n";
  ASSERT_EQ(s.substr(0, p.size() + first.size()), p + first);
  EXPECT_NE(s.find("\n"
                   "     This item permits a counter-clockwise rotation, about the \"z\"\n"
                   "     axis, of the (x,y) coordinate values for a selected range of rows.\n"
                   "     The rotation angle is the same for all rows. Numerical inputs\n"
                   "     should be entered with separating commas as indicated.\n" +
                   kPause + "\n"
                   "     This item permits re-definition of a range of rows by filling them\n"),
            std::string::npos);
  EXPECT_NE(s.find("     global change option was executed by mistake.\n" + kPause + p),
            std::string::npos);

  clear_screen_text();
  run(r, 5, "?8\n\n\n");
  EXPECT_EQ(screen(), p + kTitle + "\n ++> Item Number  8\n\n"
                      "     This item permits elimination of specified rows by collapsing the\n"
                      "     array upwards. Numerical inputs should be entered with separating\n"
                      "     commas as indicated.\n" +
                      kPause + p);
  clear_screen_text();
  // Item 14 has help even though the unchanged table does not list it.
  run(r, 5, "?14\n\n\n");
  EXPECT_NE(screen().find(" ++> Item Number  14\n\n     This item will revert"), std::string::npos);
  clear_screen_text();
  // Number 2 is a row and not an operation, so the answer is the notice that there is no help.
  run(r, 5, "?2\n\n\n");
  EXPECT_EQ(screen(), p + kTitle + "\n ++> Item Number  2\n\n ++> Sorry, no help for this item ...\n\n" + kPause + p);
}

TEST_F(CordinTest, PrintModePrintsOnceAndReturnsZero) {
  // The unit has to be open before the editor prints to it.
  ASSERT_EQ(qio::open_unit(1, "TLPIN.qrpt", qio::Form::Text, qio::Mode::Write), 0);
  answers("");
  V r{1, 2, 3, 4, 5, 6};
  int itemp = 77;
  // The value 1 selects printing and comes back as 2. No answers are scripted, since this mode
  // asks for none.
  int lcopy = 1;
  int ipag = 4;
  CORDIN("hawser point", r, 2, 1, 5, itemp, lcopy, ipag);
  EXPECT_EQ(itemp, 0);
  EXPECT_EQ(lcopy, 2);
  EXPECT_EQ(ipag, 4);
  // Closed before the file is read back, so that the whole page has been written out.
  qio::close_unit(1);
  EXPECT_EQ(qtest::slurp("TLPIN.qrpt"), to_crlf(page("hawser point", r, 2) + "\n\n\n"));
  EXPECT_EQ(screen(), "");
}

TEST_F(CordinTest, MoreThan150RowsWarnAtEntry) {
  const std::string warn = " ++> Array limit exceeded in CORDIN; coordinate rotations disabled\n\n";
  // One row more than the 150 that the editor keeps for rotation and revert.
  V r(3 * 151, 1.0f);
  // Abort: nothing changes, ITEMP keeps its value.
  EXPECT_EQ(run(r, 151, "a\n", 77), 77);
  EXPECT_EQ(screen().substr(0, warn.size()), warn);
  EXPECT_EQ(screen().find("Enter number of selection"), std::string::npos);

  // Continue; the rotations are refused with the warning and a pause.
  clear_screen_text();
  // The first blank line accepts the warning. Item 157 is 151 + 6, the rotation, and the last two
  // blank lines answer its pause and leave.
  EXPECT_EQ(run(r, 151, "\n157\n\n\n"), 0);
  EXPECT_NE(screen().find(kSel + warn + kPause), std::string::npos);
  EXPECT_EQ(screen().find("rotation angle"), std::string::npos);

  // Revert restores rows 1..150 only.
  V s(3 * 151, 1.0f);
  // Row 151 is the last row, so its editing ends without a blank line. Item 160 is 151 + 9, the
  // revert: row 1 goes back to 1 while row 151, from element 450 on, keeps its 6.
  run(s, 151, "\n1\n5,5,5\n\n151\n6,6,6\n160\n\n");
  EXPECT_EQ(s[0], 1.0f);
  EXPECT_EQ(s[450], 6.0f);
  EXPECT_EQ(s[452], 6.0f);
}

TEST_F(CordinTest, ExactlyOneHundredFiftyRowsAllowRotations) {
  V r(3 * 150, 1.0f);
  // Item 156 is 150 + 6. The angle prompt shows that the rotation was not refused; the blank
  // answer then goes back to the page.
  run(r, 150, "156\n\n\n");
  EXPECT_EQ(screen().find("Array limit"), std::string::npos);
  EXPECT_NE(screen().find(kSel + " Enter rotation angle (degrees): "), std::string::npos);
}

TEST_F(CordinTest, ServerModeWritesThePageToDiagnostics) {
  ASSERT_EQ(qio::open_unit(41, "Diagnostics.qrpt", qio::Form::Text, qio::Mode::Write), 0);
  answers("1\n3,4,5\n\n\n");
  V r{1, 2, 3, 4, 5, 6};
  // Kept because the first page in the report shows the values from before the edit.
  const V orig = r;
  int itemp = 77;
  int lcopy = 0;
  int ipag = 0;
  CORDIN("initial position", r, 2, 41, 5, itemp, lcopy, ipag);
  EXPECT_EQ(itemp, 0);
  expect_rows(r, V{3, 4, 5, 4, 5, 6});
  // The row prompt is the one prompt shown on the console in server mode.
  EXPECT_EQ(screen(), " Enter new data for #  1 (x,y,z):  Enter new data for #  2 (x,y,z): ");
  qio::close_unit(41);
  EXPECT_EQ(qtest::slurp("Diagnostics.qrpt"),
            to_crlf(page("initial position", orig, 2) + " \n" + page("initial position", r, 2, true) + " \n"));
}

TEST_F(CordinTest, ServerModeContinuesPastTheRowLimitWithoutAsking) {
  ASSERT_EQ(qio::open_unit(41, "Diagnostics.qrpt", qio::Form::Text, qio::Mode::Write), 0);
  // The single blank line is for the page prompt. On the console the same table would first take a
  // line for the warning.
  answers("\n");
  V r(3 * 151, 2.0f);
  int itemp = 77;
  int lcopy = 0;
  int ipag = 0;
  CORDIN("fairleads", r, 151, 41, 5, itemp, lcopy, ipag);
  EXPECT_EQ(itemp, 0);
  qio::close_unit(41);
  const std::string d = qtest::slurp("Diagnostics.qrpt");
  // The first 70 bytes are the 66 characters of the warning and two line ends of two bytes each.
  EXPECT_EQ(d.substr(0, 70), to_crlf(" ++> Array limit exceeded in CORDIN; coordinate rotations disabled\n\n ++> E").substr(0, 70));
}

TEST_F(CordinTest, TablesThatDoNotFitAreInternalErrors) {
  V r(5);
  int itemp = 0, lcopy = 0, ipag = 0;
  // Two rows need six values and the table has five. A row count of zero is refused as well, and
  // in both cases the stop comes before anything is shown.
  EXPECT_EQ(stop_status([&] { CORDIN("x", r, 2, 6, 5, itemp, lcopy, ipag); }), 1);
  EXPECT_EQ(stop_status([&] { CORDIN("x", r, 0, 6, 5, itemp, lcopy, ipag); }), 1);
  EXPECT_EQ(screen(), "");
}

TEST(Cordin, RotationMatrix) {
  double rot[4];
  LODROT(90.0, rot);
  EXPECT_NEAR(rot[0], 0.0, 1e-7);
  // The elements are cosine, minus sine, sine, cosine. Near 90 degrees a small error e in the
  // angle moves the cosine by about e but the sine by about e squared over 2, so the cosine needs
  // the wider tolerance.
  EXPECT_NEAR(rot[2], 1.0, 1e-12);
  EXPECT_NEAR(rot[1], -1.0, 1e-12);
  EXPECT_EQ(rot[3], rot[0]);
  LODROT(0.0, rot);
  EXPECT_EQ(rot[0], 1.0);
  EXPECT_EQ(rot[2], 0.0);
}

TEST_F(CordinTest, RowCheckAcceptsOneToN) {
  // The one blank line answers the pause after the refused row 4; the two accepted rows read
  // nothing.
  answers("\n");
  int ierr = -1;
  INDXCHK(3, 3, ierr, 6, 5);
  EXPECT_EQ(ierr, 0);
  INDXCHK(1, 3, ierr, 6, 5);
  EXPECT_EQ(ierr, 0);
  EXPECT_EQ(screen(), "");
  INDXCHK(4, 3, ierr, 6, 5);
  EXPECT_EQ(ierr, 1);
  EXPECT_EQ(screen(), "\n >>> Row identification error...\n" + kPause);
}

}  // namespace
