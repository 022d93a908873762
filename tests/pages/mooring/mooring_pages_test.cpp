// Editor pages 2, 3, 4, 20 and 21 and the excluded-line lists.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <limits>
#include <string>
#include <tuple>
#include <vector>

#include "page_fixture.h"
#include "pages/mooring/mooring_pages.h"
#include "session/prerun_checks.h"
#include "sysutl/answers.h"
#include "sysutl/units.h"

namespace {

using Page = void (*)(std::string_view);

class MooringPages : public qtest::PageTest {
 protected:
  // A new tension-leg case: the loader's new-case values that these pages
  // show (every motion computed, line dynamics on, a one-hour storm, reports
  // to disk), then the constructor's.
  void SetUp() override {
    PageTest::SetUp();
    reset_case_record();
    TPCM& t = rec();
    for (auto& m : t.MOTION) m = 1;
    t.LDYN() = 1;
    t.DURATN = 1.0f;
    t.IUNIT = 1;
    t.SIMTYP = 14;
    MRINIT("C", 14);
    t.EDUNIT = 6;
  }
  int count(const std::string& text) const {
    int n = 0;
    for (std::size_t p = screen().find(text); p != std::string::npos; p = screen().find(text, p + 1)) ++n;
    return n;
  }
  void expect_golden(const std::string& name, const std::string& got) {
    if (const char* dir = std::getenv("WRITE_GOLDEN")) std::ofstream(std::string(dir) + "/" + name, std::ios::binary) << got;
    EXPECT_EQ(got, golden(name)) << name;
  }
};

// ---- The excluded-line lists ---------------------------------------------

TEST_F(MooringPages, ExcludedLinesBecomeBitWordsAndBack) {
  std::array<std::int32_t, 120> list{1, 30, 31, 120};
  std::int32_t w[4] = {-1, -1, -1, -1};
  int n = 4;
  ASSERT_TRUE(LOADEXCLUDE(1, n, list, w[0], w[1], w[2], w[3]));
  EXPECT_EQ(w[0], 536870913);
  EXPECT_EQ(w[1], 1);
  EXPECT_EQ(w[2], 0);
  EXPECT_EQ(w[3], 536870912);
  std::array<std::int32_t, 120> back{};
  back.fill(77);
  int m = -5;
  ASSERT_TRUE(LOADEXCLUDE(0, m, back, w[0], w[1], w[2], w[3]));
  ASSERT_EQ(m, 4);
  EXPECT_EQ(back[0], 1);
  EXPECT_EQ(back[1], 30);
  EXPECT_EQ(back[2], 31);
  EXPECT_EQ(back[3], 120);
  EXPECT_EQ(back[4], 0);
  // The bits above 30 of a word name no line.
  std::int32_t high = static_cast<std::int32_t>(0xC0000000u), zero = 0;
  ASSERT_TRUE(LOADEXCLUDE(0, m, back, high, zero, zero, zero));
  EXPECT_EQ(m, 0);
}

TEST_F(MooringPages, ExcludedLineOutsideOneTo120IsRefused) {
  struct Case {
    std::array<std::int32_t, 120> list;
    int n;
  };
  const Case cases[] = {{{1, 121}, 2}, {{0}, 1}, {{-3}, 1}, {{5}, 121}, {{5}, -1}};
  for (const Case& c : cases) {
    std::array<std::int32_t, 120> list = c.list;
    std::int32_t w[4] = {7, 8, 9, 10};
    int n = c.n;
    EXPECT_FALSE(LOADEXCLUDE(1, n, list, w[0], w[1], w[2], w[3]));
    EXPECT_EQ(w[0], 7);
    EXPECT_EQ(w[1], 8);
    EXPECT_EQ(w[2], 9);
    EXPECT_EQ(w[3], 10);
  }
}

// ---- Golden screens and the print pass -----------------------------------

struct PageCase {
  Page page;
  const char* label;
  const char* file;
};
const PageCase kPages[] = {{MOORLN, "2", "page2"},   {MORLN2, "3", "page3"},  {MORLN3, "4", "page4"},
                           {MOROT1, "20", "page20"}, {MOROT2, "21", "page21"}};

TEST_F(MooringPages, NewCaseScreensInBothUnitSystems) {
  for (int nunts : {0, 1}) {
    for (const PageCase& p : kPages) {
      rec().NUNTS = nunts;
      clear_screen_text();
      answers("\n");
      p.page(p.label);
      EXPECT_EQ(rec().LBACK, 0);
      expect_golden(std::string(p.file) + (nunts == 0 ? "_english.txt" : "_metric.txt"), screen());
    }
  }
}

TEST_F(MooringPages, PrintPassWritesEachPageOnceIntoTheEchoFile) {
  rec().NUNTS = 1;
  rec().PULLDN = 1;
  ASSERT_EQ(qio::open_unit(1, "TLPIN.qrpt", qio::Form::Text, qio::Mode::Write), 0);
  rec().EDUNIT = 1;
  rec().LCOPY = 1;
  for (const PageCase& p : kPages) {
    rec().LBACK = -1980;
    p.page(p.label);
    EXPECT_EQ(rec().LBACK, 0) << p.label;
  }
  qio::close_unit(1);
  EXPECT_EQ(rec().LCOPY, 6);
  EXPECT_EQ(rec().PULLDN, 0);
  EXPECT_EQ(screen(), "");
  expect_golden("echo_mooring_pages.qrpt", qtest::slurp("TLPIN.qrpt"));
}

// ---- Navigation ----------------------------------------------------------

TEST_F(MooringPages, NavigationAnswersLeaveThePage) {
  struct Case {
    const char* answer;
    int lback;
  };
  const Case cases[] = {{"B\n", -1}, {"L\n", kNavLast}, {"F\n", kNavFirst}, {"S\n", kNavSkip},
                        {"E\n", kNavExecute}, {"0\n", 0}, {"-1\n", -1}};
  for (const PageCase& p : kPages) {
    for (const Case& c : cases) {
      answers(c.answer);
      p.page(p.label);
      EXPECT_EQ(rec().LBACK, c.lback) << p.label << " " << c.answer;
    }
    answers("J7\n");
    rec().IPAG = 0;
    p.page(p.label);
    EXPECT_EQ(rec().LBACK, kNavJump);
    EXPECT_EQ(rec().IPAG, 7);
  }
}

// A jump typed at a list or a table an item opens leaves the page for the
// page it names; another letter there goes back to the page.
TEST_F(MooringPages, AJumpTypedAtAListOrTableOfAnItemLeavesThePage) {
  struct Case {
    Page page;
    const char* label;
    const char* item;  // a list (7 of page 2, 1, 2 and 4 of page 3) or a table (3 and 5 of page 3)
  } const cases[] = {{MOORLN, "2", "7"}, {MORLN2, "3", "1"}, {MORLN2, "3", "2"},
                     {MORLN2, "3", "3"}, {MORLN2, "3", "4"}, {MORLN2, "3", "5"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.label) + " item " + c.item);
    rec().IPAG = 0;
    answers(std::string(c.item) + "\nJ23\n");
    c.page(c.label);
    EXPECT_EQ(rec().LBACK, kNavJump);
    EXPECT_EQ(rec().IPAG, 23);
    clear_screen_text();
    answers(std::string(c.item) + "\nB\n\n");
    c.page(c.label);
    EXPECT_EQ(rec().LBACK, 0);
    EXPECT_EQ(count(" ****  Page " + std::string(c.label) + ": "), 2);
  }
}

// A number past the last item, or one between the items, names no item:
// the page stays, and the next prompt says so; the page is left only by the
// answer after it.
TEST_F(MooringPages, ANumberThatIsNoItemKeepsThePageAndSaysSo) {
  struct Case {
    Page page;
    int last;
    int unused;
  };
  const Case cases[] = {{MOORLN, 19, 12}, {MORLN2, 10, 7}, {MORLN3, 12, 3}, {MOROT1, 52, 23}, {MOROT2, 13, 77}};
  const std::string prompt = " Enter number of selection (\"H\" for help): ";
  for (const Case& c : cases) {
    clear_screen_text();
    answers(std::to_string(c.last + 1) + "\n" + std::to_string(c.unused) + "\n\n");
    c.page("x");
    EXPECT_EQ(rec().LBACK, 0);
    EXPECT_EQ(count(" ****  Page x: "), 3);
    for (int n : {c.last + 1, c.unused})
      EXPECT_EQ(count(" ++> \"" + std::to_string(n) + "\" is no item of this page: the page is shown again.\n" + prompt), 1)
          << n;
  }
  // An item the case hides is none either: item 9 shows for a two-body case only.
  clear_screen_text();
  answers("9\n\n");
  MOORLN("x");
  EXPECT_EQ(count(" ++> \"9\" is no item of this page: the page is shown again.\n"), 1);
}

// ---- Page 2 ----------------------------------------------------------------

// A count typed outside its range is brought to the nearer end, and the next
// prompt says so; the labels show the ranges.
TEST_F(MooringPages, CountsAreClampedToTheirRangesAndSaySo) {
  struct Case {
    Page page;
    int simtyp;
    const char* answers;
    std::int32_t TPCM::*member;
    int expected;
    const char* note;
  };
  const Case cases[] = {
      {MOORLN, 14, "1\n200\n\n", &TPCM::NLIN, 149,
       " ++> \"200\" was read as 149: the number of mooring lines runs from 1 to 149."},
      {MOORLN, 14, "1\n0\n\n", &TPCM::NLIN, 1,
       " ++> \"0\" was read as 1: the number of mooring lines runs from 1 to 149."},
      {MOORLN, 14, "1\n24\n\n", &TPCM::NLIN, 24, nullptr},
      {MOORLN, 14, "2\n150\n\n", &TPCM::NTYP, 149,
       " ++> \"150\" was read as 149: the number of line types runs from 1 to 149."},
      {MOORLN, 14, "2\n-4\n\n", &TPCM::NTYP, 1,
       " ++> \"-4\" was read as 1: the number of line types runs from 1 to 149."},
      {MORLN3, 14, "6\n4\n\n", &TPCM::NLAYER, 5,
       " ++> \"4\" was read as 5: a tension-leg case takes an odd number of layers from\n"
       "     3 to 29."},
      {MORLN3, 14, "6\n0\n\n", &TPCM::NLAYER, 3,
       " ++> \"0\" was read as 3: a tension-leg case takes an odd number of layers from\n"
       "     3 to 29."},
      {MORLN3, 14, "6\n40\n\n", &TPCM::NLAYER, 29,
       " ++> \"40\" was read as 29: a tension-leg case takes an odd number of layers from\n"
       "     3 to 29."},
      {MORLN3, 14, "6\n7\n\n", &TPCM::NLAYER, 7, nullptr},
      {MORLN3, 12, "6\n4\n\n", &TPCM::NLAYER, 4, nullptr},
      {MORLN3, 12, "6\n0\n\n", &TPCM::NLAYER, 1,
       " ++> \"0\" was read as 1: the number of layers runs from 1 to 29."},
  };
  for (const Case& c : cases) {
    rec().SIMTYP = c.simtyp;
    clear_screen_text();
    answers(c.answers);
    c.page("x");
    EXPECT_EQ(rec().*c.member, c.expected) << c.answers;
    const std::string shown = screen();
    if (c.note != nullptr) {
      EXPECT_NE(shown.find(std::string(c.note) + "\n Enter number of selection"), std::string::npos) << c.answers;
    } else {
      EXPECT_EQ(shown.find(" ++> "), std::string::npos) << c.answers;
    }
  }
  // The rows of the line tables start at those that keep each load within
  // twice the one before it (session/table_rows.h): 150 t from 0.1 t, 31
  // rows; 1000 from 1, 37; no loads given yet: 3.  (A tension-leg case: its
  // tables always take the doubling loads.)
  rec().SIMTYP = 14;
  struct RowsCase {
    float tload, hmin;
    const char* typed;
    int rows;
    const char* note;
    const char* label;
  };
  for (const RowsCase& c :
       {RowsCase{0.0f, 0.0f, "5\n1\n\n", 3, " ++> \"1\" was read as 3: the number of rows runs from 3 to 90.",
                 "  5) Rows of the line tables (3 to 90) ............    "},
        RowsCase{0.0f, 0.0f, "5\n100\n\n", 90, " ++> \"100\" was read as 90: the number of rows runs from 3 to 90.",
                 nullptr},
        RowsCase{0.0f, 0.0f, "5\n45\n\n", 45, "", nullptr},
        RowsCase{150.0f, 0.1f, "5\n10\n\n", 31, " ++> \"10\" was read as 31: the number of rows runs from 31 to 90.",
                 "  5) Rows of the line tables (31 to 90) ...........    "},
        RowsCase{150.0f, 0.1f, "5\n31\n\n", 31, "", nullptr},
        RowsCase{1000.0f, 1.0f, "5\n4\n\n", 37, " ++> \"4\" was read as 37: the number of rows runs from 37 to 90.",
                 nullptr}}) {
    rec().TLOAD() = c.tload;
    rec().HMIN() = c.hmin;
    clear_screen_text();
    answers(c.typed);
    MOORLN("2");
    EXPECT_EQ(rec().NUMTAB(), c.rows) << c.typed;
    EXPECT_EQ(screen().find(" ++> ") == std::string::npos, std::string(c.note).empty()) << c.typed;
    if (!std::string(c.note).empty()) {
      EXPECT_NE(screen().find(c.note), std::string::npos) << c.typed;
    }
    if (c.label != nullptr) {
      EXPECT_NE(screen().find(c.label), std::string::npos) << c.typed;
    }
  }
  rec().TLOAD() = 0.0f;
  rec().HMIN() = 0.0f;
  // A count held outside the range is noted when typed again; a letter is
  // quoted as typed.
  for (auto [typed, note] : {std::pair{"1\n0\n\n", " ++> \"0\" was read as 1: the number of mooring lines runs from 1 to 149."},
                             std::pair{"1\nJ5\n\n", " ++> \"J5\" was read as 1: the number of mooring lines runs from 1 to 149."}}) {
    rec().NLIN = 0;
    clear_screen_text();
    answers(typed);
    MOORLN("2");
    EXPECT_EQ(rec().NLIN, 1) << typed;
    EXPECT_NE(screen().find(std::string(note) + "\n Enter number of selection"), std::string::npos) << typed;
  }
  // The labels give the ranges.
  rec().SIMTYP = 14;
  clear_screen_text();
  answers("\n");
  MOORLN("2");
  answers("\n");
  MORLN3("4");
  for (const char* label : {"  1) Number of mooring lines (1 to 149) ........... ",
                            "  2) Number of line types (1 to 149) .............. ",
                            "  5) Rows of the line tables (3 to 90) ............ ",
                            "  6) Vertical interpolation layers (odd, 3 to 29) . "})
    EXPECT_NE(screen().find(label), std::string::npos) << label;
}

// A new load of item 3 or 4 that needs more rows than item 5 keeps is said
// at the next prompt, with the least and items 3 (or 4) and 5, as the label
// shows it: the rows stay as they are, for the user to set.  150 t from
// 0.1 t take 31 rows, 15000 t 48 (the label's least); a load the rows
// hold, or an answer that keeps the load, says nothing.  Loads further
// apart than 90 rows reach are said without a count: from 1E-23 t the loads
// double log2(0.1 x 1E5 / 1E-23) = 89.7 times before they grow by equal
// steps, past 90 rows; from 1E-30 t the ratio is past any float.
TEST_F(MooringPages, ALoadThatNeedsMoreRowsThanItem5KeepsIsSaid) {
  const char* const beyond =
      " ++> With item 4 changed, the line tables need more rows than item 5 holds\n"
      "     (90 at most): lower item 3 or raise item 4, and set item 5.\n";
  struct Case {
    float tload, hmin;
    const char* typed;
    const char* note;
    const char* least;  // the least of item 5's label
  } const cases[] = {
      {150.0f, 0.1f, "3\n15000\n\n",
       " ++> With item 3 changed, the line tables need at least 48 rows;\n"
       "     item 5 keeps 31, which the checks refuse: set item 5 to 48 or more.\n",
       "48"},
      {15000.0f, 150.0f, "4\n0.1\n\n",
       " ++> With item 4 changed, the line tables need at least 48 rows;\n"
       "     item 5 keeps 31, which the checks refuse: set item 5 to 48 or more.\n",
       "48"},
      {1.0e5f, 0.1f, "4\n1e-23\n\n", beyond, "90"},
      {1.0e5f, 0.1f, "4\n1e-30\n\n", beyond, "90"},
      {150.0f, 0.1f, "3\n140\n\n", nullptr, nullptr},  // 29 rows
      {150.0f, 0.1f, "3\n\n\n", nullptr, nullptr},
      {15000.0f, 0.1f, "3\n\n\n", nullptr, nullptr},  // kept as it stands: said by the label and the checks
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed);
    rec().TLOAD() = c.tload;
    rec().HMIN() = c.hmin;
    rec().NUMTAB() = 31;
    clear_screen_text();
    answers(c.typed);
    MOORLN("2");
    EXPECT_EQ(rec().NUMTAB(), 31);
    if (c.note == nullptr) {
      EXPECT_EQ(screen().find(" ++> "), std::string::npos) << screen();
      continue;
    }
    EXPECT_EQ(count(qio::text_in_columns(c.note) + " Enter number of selection"), 1) << screen();
    EXPECT_NE(screen().find("  5) Rows of the line tables (" + std::string(c.least) + " to 90) ...........    31\n"),
              std::string::npos);
  }
}

TEST_F(MooringPages, ValuesAreAskedAfterTheirLineIsShownAgain) {
  answers("3\n2500.5\n4\n2.5\n8\n0.35\n10\n61.25\n16\n3000\n19\n\n");
  MOORLN("2");
  EXPECT_FLOAT_EQ(rec().TLOAD(), 2500.5f);
  EXPECT_FLOAT_EQ(rec().HMIN(), 2.5f);
  EXPECT_FLOAT_EQ(rec().BTFRC0, 0.35f);
  EXPECT_EQ(rec().WLFLAG, 1);
  EXPECT_FLOAT_EQ(rec().DRAFT(), 61.25f);
  EXPECT_FLOAT_EQ(rec().ANCHT0, 3000.0f);
  EXPECT_EQ(count("  3) Largest horizontal load of line tables .......       0.00 kips"), 2);
}

TEST_F(MooringPages, TheDefaultAnchorDepthReachesEveryTypeUnlessSetPerType) {
  // Not per type: every line type takes the default depth.
  ASSERT_EQ(rec().ANCDEF, 0);
  answers("16\n450\n\n");
  MOORLN("2");
  EXPECT_FLOAT_EQ(rec().ANCHGT[0], 450.0f);
  EXPECT_FLOAT_EQ(rec().ANCHGT[148], 450.0f);
  // Per type: the types keep their own depths.
  answers("17\n\n");
  MOORLN("2");
  ASSERT_EQ(rec().ANCDEF, 1);
  rec().ANCHGT[0] = 500.0f;
  answers("16\n300\n\n");
  MOORLN("2");
  EXPECT_FLOAT_EQ(rec().ANCHT0, 300.0f);
  EXPECT_FLOAT_EQ(rec().ANCHGT[0], 500.0f);
  EXPECT_FLOAT_EQ(rec().ANCHGT[1], 450.0f);
  // Back to the default: it reaches every type again.
  answers("17\n\n");
  MOORLN("2");
  EXPECT_FLOAT_EQ(rec().ANCHGT[0], 300.0f);
  EXPECT_FLOAT_EQ(rec().ANCHGT[1], 300.0f);
}

TEST_F(MooringPages, ProfileKindIsChosenOnItsScreenAndTitlesTheList) {
  answers("6\n?\n\n!\n3\n7\n1\n150\n\n\n\n");
  rec().NLIN = 2;
  MOORLN("2");
  EXPECT_EQ(rec().LODTYP, 2);
  EXPECT_EQ(count(" +++ Mean Line Profile Choices +++"), 3);
  EXPECT_EQ(count(" ++> Sorry, no help for this page..."), 1);
  EXPECT_NE(screen().find(" 3) Line tension\n"), std::string::npos);
  EXPECT_NE(screen().find(" --- Line tension of each line (kips) ---"), std::string::npos);
  EXPECT_FLOAT_EQ(rec().HTENS[0], 150.0f);
  EXPECT_FLOAT_EQ(rec().HTENS[1], 0.0f);
  // 0 keeps the kind; a number above the four kinds is no choice: the
  // screen stays and says so, and the kind is kept.
  answers("6\n0\n\n");
  MOORLN("2");
  EXPECT_EQ(rec().LODTYP, 2);
  clear_screen_text();
  answers("6\n9\n\n\n");
  MOORLN("2");
  EXPECT_EQ(rec().LODTYP, 2);
  EXPECT_EQ(count(" +++ Mean Line Profile Choices +++"), 2);
  EXPECT_EQ(count(" ++> \"9\" is no choice of this menu: the menu is shown again.\n Enter number of selection"), 1);
  // A jump typed there leaves the page for the page it names.
  answers("6\nJ23\n");
  MOORLN("2");
  EXPECT_EQ(rec().LBACK, kNavJump);
  EXPECT_EQ(rec().IPAG, 23);
  EXPECT_EQ(rec().LODTYP, 2);
}

TEST_F(MooringPages, DefaultBottomIsShownInvertedAndCopiedIntoEveryType) {
  ASSERT_EQ(rec().MOORTP, 1);
  rec().ANCTYP[149] = 7;
  answers("\n");
  MOORLN("2");
  EXPECT_NE(screen().find(" 18) Default bottom transparent? .................. No \n"), std::string::npos);
  answers("18\n\n");
  MOORLN("2");
  EXPECT_EQ(rec().MOORTP, 0);
  for (int t = 0; t < 149; ++t) ASSERT_EQ(rec().ANCTYP[t], 0) << t;
  EXPECT_EQ(rec().ANCTYP[149], 7);
  // Batch modify: answering 1 to "transparent" stores a transparent bottom.
  rec().IBATCH = 1;
  rec().ANCTYP[3] = 1;
  answers("18\n1\n\n");
  MOORLN("2");
  EXPECT_EQ(rec().MOORTP, 0);
  EXPECT_EQ(rec().ANCTYP[3], 1);  // no change, no copy
}

TEST_F(MooringPages, HawserAttachmentSetsTheHawserTypeAndLineOnLeaving) {
  rec().SIMTYP = 13;
  rec().IARCO() = 1;
  rec().NTYP = 3;
  rec().NLIN = 5;
  answers("\n");
  MOORLN("2");
  EXPECT_NE(screen().find("  9) Vessel-buoy attachment ....................... Hawser"), std::string::npos);
  EXPECT_EQ(rec().HAWSTP, 3);
  EXPECT_EQ(rec().HAWSLN, 5);
  // A yoke leaves them.
  rec().HAWSTP = 1;
  rec().HAWSLN = 1;
  answers("9\nB\n");
  MOORLN("2");
  EXPECT_EQ(rec().IARCO(), 0);
  EXPECT_EQ(rec().HAWSTP, 1);
  // Not a two-body case: no item 9, no side effect.
  rec().SIMTYP = 14;
  rec().IARCO() = 1;
  clear_screen_text();
  answers("9\n\n");
  MOORLN("2");
  EXPECT_EQ(rec().IARCO(), 1);
  EXPECT_EQ(rec().HAWSTP, 1);
  EXPECT_EQ(screen().find("Vessel-buoy"), std::string::npos);
}

// ---- Page 3 ----------------------------------------------------------------

TEST_F(MooringPages, ExcludedLinesAreEditedAsAListIntoTheBitWords) {
  rec().NLIN = 12;
  answers("10\n3\n1\n5\n9\n5\n\n\n");
  MORLN2("3");
  EXPECT_EQ(rec().NEXCLUDE, 2);  // a line listed twice counts once
  EXPECT_EQ(rec().IDEXCLUDE1, (1 << 4) | (1 << 8));
  // A list with a line that is not in the case is refused; the old one stays.
  clear_screen_text();
  answers("10\n2\n1\n4\n13\n\n\n\n");
  MORLN2("3");
  EXPECT_NE(screen().find(" >>> Line numbers must lie from 1 to  12; the list is unchanged."), std::string::npos);
  EXPECT_EQ(rec().NEXCLUDE, 2);
  EXPECT_EQ(rec().IDEXCLUDE1, (1 << 4) | (1 << 8));
  // The list shown starts from the stored lines; a count of 0 clears them.
  clear_screen_text();
  answers("10\n0\n\n");
  MORLN2("3");
  EXPECT_EQ(rec().NEXCLUDE, 0);
  EXPECT_EQ(rec().IDEXCLUDE1, 0);
  // Counts above 120 are clamped; lines above 120 cannot be listed.
  rec().NLIN = 149;
  answers("10\n200\n120\n121\n\n\n\n");
  MORLN2("3");
  EXPECT_EQ(rec().NEXCLUDE, 0);
  EXPECT_NE(screen().find(" 120)      0.00"), std::string::npos);
  EXPECT_NE(screen().find(" >>> Line numbers must lie from 1 to 120; the list is unchanged."), std::string::npos);
}

TEST_F(MooringPages, VesselHeadingBeyondOneTurnIsNotTaken) {
  rec().VESAN0() = 30.0f;
  answers("6\n450\n\n");
  MORLN2("3");
  EXPECT_EQ(rec().VESAN0(), 30.0f);
  // Said above the next prompt, under the page drawn again.
  const std::string note =
      " ++> A vessel heading of 450 degrees was not taken: it lies from -360 to\n"
      "     360 degrees; the same heading is 90.\n";
  const std::size_t at = screen().find(note);
  ASSERT_NE(at, std::string::npos);
  EXPECT_EQ(screen().substr(at + note.size()), " Enter number of selection (\"H\" for help): ");
  clear_screen_text();
  answers("6\n-360\n6\n-400.5\n\n");
  MORLN2("3");
  EXPECT_EQ(rec().VESAN0(), -360.0f);
  EXPECT_NE(screen().find(" ++> A vessel heading of -400.5 degrees was not taken: it lies from -360 to\n"
                          "     360 degrees; the same heading is -40.5.\n"),
            std::string::npos);
}

TEST_F(MooringPages, VesselHeadingBeyondOneTurnFromTheFileIsKeptOnReturnWithoutANote) {
  // A case file written before the page refused such headings: Return keeps
  // the value and says nothing was typed wrong; a heading typed then is
  // taken.
  rec().VESAN0() = 450.0f;
  answers("6\n\n\n");
  MORLN2("3");
  EXPECT_EQ(rec().VESAN0(), 450.0f);
  EXPECT_EQ(screen().find("++>"), std::string::npos);
  answers("6\n45\n\n");
  MORLN2("3");
  EXPECT_EQ(rec().VESAN0(), 45.0f);
}

// The page takes the headings the range check of every run admits, and no
// other: its admitted edges and its finite values beyond.
TEST_F(MooringPages, VesselHeadingsOfThePageAreThoseOfTheRangeCheck) {
  const std::vector<RangeProbe> probes = range_probes(rec());
  const auto probe = std::find_if(probes.begin(), probes.end(), [](const RangeProbe& p) { return p.item == "VESAN0"; });
  ASSERT_NE(probe, probes.end());
  EXPECT_EQ(probe->page, "3");
  int edges = 0, beyond = 0;
  // A value as typed: its shortest exact text, which fits the answer field
  // of 12 characters for every value tried here but the denormals.
  auto text_of = [](double v) {
    char buf[40];
    std::snprintf(buf, sizeof buf, "%.9g", v);
    return std::string(buf);
  };
  auto typed = [this, &text_of](double v) {
    rec().VESAN0() = 12.5f;
    answers("6\n" + text_of(v) + "\n\n");
    MORLN2("3");
    (void)qio::take_answer_note();
    return rec().VESAN0() != 12.5f;
  };
  for (double v : probe->edges) {
    if (text_of(v).size() > 12) continue;
    EXPECT_TRUE(typed(v)) << v;
    ++edges;
  }
  // The range check's own values beyond, and the next heading beyond each
  // admitted end.
  std::vector<double> outside = probe->bad;
  for (double v : probe->edges) {
    outside.push_back(std::nextafter(static_cast<float>(v), std::numeric_limits<float>::infinity()));
    outside.push_back(std::nextafter(static_cast<float>(v), -std::numeric_limits<float>::infinity()));
  }
  for (double v : outside) {
    if (!std::isfinite(v) || text_of(v).size() > 12) continue;  // not typed
    int fatal = 0, warnings = 0;
    rec().VESAN0() = static_cast<float>(v);
    clear_screen_text();
    RNGCHK(warnings, fatal);
    const bool refused = qio::unwrapped(screen()).find(probe->finding) != std::string::npos;
    EXPECT_EQ(typed(v), !refused) << v;
    beyond += refused ? 1 : 0;
  }
  EXPECT_GE(edges, 2);
  EXPECT_GE(beyond, 2);
}

TEST_F(MooringPages, LineAndSublineCountsPerType) {
  rec().NTYP = 3;
  answers("1\n1\n4\n200\n2\n\n2\n1\n3\n30\n\n\n\n");
  MORLN2("3");
  EXPECT_EQ(rec().NLINE[0], 4);
  EXPECT_EQ(rec().NLINE[1], 149);
  EXPECT_EQ(rec().NLINE[2], 2);
  EXPECT_EQ(rec().NELEM[0], 3);
  EXPECT_EQ(rec().NELEM[1], 25);
  EXPECT_EQ(rec().NELEM[2], 1);
}

TEST_F(MooringPages, CaseTypeItemsOfPage3) {
  struct Case {
    int simtyp;
    bool turret, hawser;
  };
  for (const Case& c : {Case{14, false, false}, Case{15, true, false}, Case{13, false, true}, Case{10, false, true}}) {
    rec().SIMTYP = c.simtyp;
    clear_screen_text();
    answers(std::string("7\n") + (c.turret ? "12.5\n" : "") + "9\n" + (c.hawser ? "-3.5\n" : "") + "\n");
    rec().XSALM() = 0.0f;
    rec().ENDHT() = 0.0f;
    MORLN2("3");
    EXPECT_EQ(rec().XSALM(), c.turret ? 12.5f : 0.0f) << c.simtyp;
    EXPECT_EQ(rec().ENDHT(), c.hawser ? -3.5f : 0.0f) << c.simtyp;
    EXPECT_EQ(screen().find("Turret centroid") != std::string::npos, c.turret);
    EXPECT_EQ(screen().find("Hawser attachment point") != std::string::npos, c.hawser);
  }
}

TEST_F(MooringPages, Page3TablesStoreIntoTheirWords) {
  rec().SIMTYP = 13;
  rec().NLIN = 2;
  rec().RACC()[1][0] = -7.0f;  // point 2 is not the page's
  answers("3\n1\n1 2 3\n4 5 6\n\n4\n1\n30\n210\n\n5\n1\n7 8 9\n\n6\n45\n8\n1\n11 12 13\n\n\n");
  MORLN2("3");
  const float rfld[2][3] = {{1, 2, 3}, {4, 5, 6}};
  for (int l = 0; l < 2; ++l)
    for (int c = 0; c < 3; ++c) EXPECT_EQ(rec().RFLD[l][c], rfld[l][c]) << l << c;
  EXPECT_EQ(rec().ANGDEP[0], 30.0f);
  EXPECT_EQ(rec().ANGDEP[1], 210.0f);
  EXPECT_EQ(rec().RMCTR[0], 7.0f);
  EXPECT_EQ(rec().RMCTR[1], 8.0f);
  EXPECT_EQ(rec().RMCTR[2], 9.0f);
  EXPECT_EQ(rec().VESAN0(), 45.0f);
  EXPECT_EQ(rec().RACC()[0][0], 11.0f);
  EXPECT_EQ(rec().RACC()[0][1], 12.0f);
  EXPECT_EQ(rec().RACC()[0][2], 13.0f);
  EXPECT_EQ(rec().RACC()[1][0], -7.0f);
}

// ---- Page 4 ----------------------------------------------------------------

TEST_F(MooringPages, DynamicLinesListIsCheckedAgainstTheLines) {
  rec().NLIN = 6;
  answers("1\n2\n1\n3\n6\n\n\n");
  MORLN3("4");
  EXPECT_EQ(rec().NDYNEV, 2);
  EXPECT_EQ(rec().IDYNEV[0], 3);
  EXPECT_EQ(rec().IDYNEV[1], 6);
  answers("1\n3\n3\n7\n\n\n\n");
  MORLN3("4");
  EXPECT_EQ(rec().NDYNEV, 2);
  EXPECT_EQ(rec().IDYNEV[2], 0);
  EXPECT_NE(screen().find(" >>> Line numbers must lie from 1 to   6; the list is unchanged."), std::string::npos);
  answers("1\n500\n\n\n\n");  // clamped to the capacity, then refused (zero entries)
  MORLN3("4");
  EXPECT_EQ(rec().NDYNEV, 2);
}

TEST_F(MooringPages, CoefficientResetAndPullDown) {
  rec().NTYP = 2;
  rec().NELEM[0] = 2;
  rec().NELEM[1] = 1;
  rec().COFMST[2][0] = 9.0f;  // a type beyond NTYP
  rec().COFMST[0][0] = 0.5f;
  rec().COFMST[1][1] = 0.5f;  // a subline beyond NELEM
  rec().PULLDN = 1;
  answers("10\n1.5\n11\n2.25\n12\nA\n\n");
  MORLN3("4");
  EXPECT_EQ(rec().PULLDN, 0);
  EXPECT_FLOAT_EQ(rec().COFMAS, 1.5f);
  EXPECT_FLOAT_EQ(rec().COFDMP, 2.25f);
  EXPECT_EQ(rec().COFMST[0][0], 0.5f);  // aborted
  answers("12\n\n\n");
  MORLN3("4");
  for (auto [t, e] : {std::pair{0, 0}, {0, 1}, {1, 0}}) {
    EXPECT_FLOAT_EQ(rec().COFMST[t][e], 1.5f);
    EXPECT_FLOAT_EQ(rec().COFDMT[t][e], 2.25f);
  }
  EXPECT_EQ(rec().COFMST[1][1], 0.5f);
  EXPECT_EQ(rec().COFMST[2][0], 9.0f);
}

// ---- Page 20 ---------------------------------------------------------------

TEST_F(MooringPages, OutputOptions1SwitchesEditTheirMembers) {
  struct Case {
    int item;
    std::int32_t* member;
    int bit;  // bit of the member, 0 for the whole word
  };
  TPCM& t = rec();
  t.SIMTYP = 14;
  t.NUNTS = 1;
  t.EXLOUT = 1;
  const Case cases[] = {
      {1, &t.STAMOT, 1},          {2, &t.STAMOT, 2},           {3, &t.LRESET, 0},     {4, &t.LEQCND, 0},
      {5, &t.LOWMOT, 0},          {6, &t.LDYN(), 0},           {7, &t.GETNODE, 0},    {8, &t.NODE_MOT_PERP, 0},
      {9, &t.DOHINGE, 0},         {10, &t.MOTION[0], 0},       {15, &t.MOTION[5], 0}, {16, &t.LODINR, 0},
      {17, &t.LODWAV, 0},         {18, &t.LANCLN, 0},          {19, &t.RANPAG, 0},    {20, &t.NLWVFG, 0},
      {21, &t.INRLFG, 0},         {25, &t.TENSRF, 0},          {26, &t.MS3DOF, 0},    {27, &t.ONLYLD, 0},
      {28, &t.NEWEQL, 0},         {29, &t.LOCK_TRT, 0},        {30, &t.LCURML, 0},    {31, &t.SNPOFF, 0},
      {32, &t.ELIPSM, 0},         {33, &t.LEGDFC, 0},          {34, &t.LEGPKF, 0},    {35, &t.LEGDRG, 0},
      {36, &t.LEGACY_ID, 0},      {37, &t.FORCE_GAUSS, 0},     {38, &t.NEW_STYLE_SEMI_INTEG, 0},
      {41, &t.LFBASIN, 0},        {42, &t.GETSUCK(), 0},       {44, &t.LEG_WF_LOADS, 0}, {52, &t.XTRMFL, 0},
      {40, &t.EXLOUT, 0},
  };
  for (const Case& c : cases) {
    const std::int32_t before = *c.member;
    const int old = c.bit == 0 ? before : (before >> (c.bit - 1)) & 1;
    answers(std::to_string(c.item) + "\n\n");
    MOROT1("20");
    const int now = c.bit == 0 ? *c.member : (*c.member >> (c.bit - 1)) & 1;
    EXPECT_EQ(now, old == 0 ? 1 : 0) << c.item;
    if (c.bit != 0) {
      EXPECT_EQ(*c.member & ~(1 << (c.bit - 1)), before & ~(1 << (c.bit - 1))) << c.item;
    }
  }
}

TEST_F(MooringPages, SummaryFileItemsDependOnCaseTypeUnitsAndTheFile) {
  struct Case {
    int simtyp, nunts, exlout;
    bool file, basin;
  };
  for (const Case& c : {Case{14, 1, 1, true, true}, Case{14, 0, 1, true, false}, Case{14, 1, 0, true, false},
                        Case{13, 1, 1, false, true}, Case{10, 0, 1, false, false}}) {
    rec().SIMTYP = c.simtyp;
    rec().NUNTS = c.nunts;
    rec().EXLOUT = c.exlout;
    rec().LFBASIN = 0;
    clear_screen_text();
    answers("41\n40\n\n");
    MOROT1("20");
    EXPECT_EQ(screen().find("XCLDAT.qrpt") != std::string::npos, c.file) << c.simtyp;
    EXPECT_EQ(rec().LFBASIN, c.basin ? 1 : 0) << c.simtyp;
    EXPECT_EQ(rec().EXLOUT, c.file ? 1 - c.exlout : c.exlout) << c.simtyp;
  }
}

TEST_F(MooringPages, InertialExclusionListIntoItsOwnWords) {
  rec().NLIN = 40;
  answers("22\n2\n1\n40\n2\n\n\n");
  MOROT1("20");
  EXPECT_EQ(rec().NEXCLD_I, 2);
  EXPECT_EQ(rec().IDEXCLD1_I, 2);
  EXPECT_EQ(rec().IDEXCLD2_I, 1 << 9);
  EXPECT_EQ(rec().NEXCLUDE, 0);
  EXPECT_EQ(rec().IDEXCLUDE1, 0);
}

// ---- Page 21 ---------------------------------------------------------------

TEST_F(MooringPages, RaoOutputFlagIsDerivedOnEntry) {
  struct Case {
    int lodinr, lodwav, lancln, prnrao;
  };
  for (const Case& c : {Case{0, 0, 0, 0}, Case{1, 0, 0, 1}, Case{0, 1, 0, 1}, Case{0, 0, 1, 1}}) {
    rec().LODINR = c.lodinr;
    rec().LODWAV = c.lodwav;
    rec().LANCLN = c.lancln;
    rec().PRNRAO = 1 - c.prnrao;
    answers("\n");
    MOROT2("21");
    EXPECT_EQ(rec().PRNRAO, c.prnrao);
  }
}

TEST_F(MooringPages, OutputOptions2SwitchesEditTheirMembers) {
  TPCM& t = rec();
  const std::pair<int, std::int32_t*> cases[] = {{2, &t.RMSFLG},  {5, &t.ALLRAO},  {7, &t.DRAG_ONLY},
                                                 {9, &t.LCGFLG},  {10, &t.LENDEG}, {11, &t.QSFLAG2},
                                                 {12, &t.NBUG0},  {1, &t.ONETWO}};
  for (auto [item, member] : cases) {
    std::int32_t* all[] = {&t.RMSFLG, &t.ALLRAO, &t.DRAG_ONLY, &t.LCGFLG, &t.LENDEG, &t.QSFLAG2, &t.NBUG0, &t.ONETWO};
    for (std::int32_t* m : all) *m = 0;
    answers(std::to_string(item) + "\n\n");
    MOROT2("21");
    for (std::int32_t* m : all) EXPECT_EQ(*m, m == member ? 1 : 0) << item;
  }
}

TEST_F(MooringPages, PeakLoadTreatmentScreenFollowsTheSigmaLevel) {
  ASSERT_EQ(rec().LBOUND, 1);
  answers("1\n3\n4\n\n");
  MOROT2("21");
  EXPECT_EQ(rec().ONETWO, 1);
  EXPECT_EQ(rec().LBOUND, 3);
  EXPECT_NE(screen().find(" 3) API \"one-sigma LF, peak HF\" algorithm\n"), std::string::npos);
  EXPECT_NE(screen().find("     <<Marvane \"one-sigma LF, peak HF\" algorithm>>"), std::string::npos);
  // The sixth treatment is refused.
  clear_screen_text();
  answers("3\n6\n\n\n");
  MOROT2("21");
  EXPECT_EQ(rec().LBOUND, 3);
  EXPECT_NE(screen().find(" This item not yet implemented; see help notes"), std::string::npos);
  // 0 keeps the treatment; a number above the six is no choice.
  answers("3\n0\n\n");
  MOROT2("21");
  EXPECT_EQ(rec().LBOUND, 3);
  clear_screen_text();
  answers("3\n9\n\n\n");
  MOROT2("21");
  EXPECT_EQ(rec().LBOUND, 3);
  EXPECT_EQ(screen().find(" This item not yet implemented; see help notes"), std::string::npos);
  EXPECT_NE(screen().find(" ++> \"9\" is no choice of this menu: the menu is shown again.\n"), std::string::npos);
  // Back to two-sigma: the first treatment is stored as 0.
  answers("1\n3\n1\n\n");
  MOROT2("21");
  EXPECT_EQ(rec().ONETWO, 0);
  EXPECT_EQ(rec().LBOUND, 0);
}

TEST_F(MooringPages, SquareLawDeviceAndInvertedSummary) {
  rec().IUNIT = 1;
  rec().NEGSUM = 0;
  answers("6\n?1\n\n3\n4\n1\n8\n12\n13\n6.5\n\n");
  MOROT2("21");
  EXPECT_EQ(rec().SQLFRC, 2);
  EXPECT_NE(screen().find(" +++ Square-Law Driving Force Treatment Options +++"), std::string::npos);
  EXPECT_EQ(rec().IUNIT, 6);
  EXPECT_EQ(rec().NEGSUM, 1);
  EXPECT_EQ(rec().NBUG0, 1);
  EXPECT_FLOAT_EQ(rec().DURATN, 6.5f);
  EXPECT_NE(screen().find("  4) Output goes to Console"), std::string::npos);
  EXPECT_NE(screen().find("  8) Output the vessel motions summary ............ No \n"), std::string::npos);
  EXPECT_NE(screen().find(" 12) Debug option ................................. On\n"), std::string::npos);
}

}  // namespace
