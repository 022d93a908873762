// Page 10 and the user coefficient table editor, driven by scripted answers.
#include <gtest/gtest.h>

#include <string>

#include "pages/vessel/coefficient_table.h"
#include "pages/vessel/lowfreq_help.h"
#include "pages/vessel/lowfreq_page.h"
#include "pages/vessel/page_fixture.h"
#include "sysutl/answers.h"
#include "vexnal/flags.h"

namespace {

int codes(int x, int y, int z) { return x + 16 * y + 256 * z; }

class LowFreqPage : public qtest::PageTest {
 protected:
  void SetUp() override {
    PageTest::SetUp();
    v().LWBARG = codes(4, 4, 4);
    v().LCBARG = codes(15, 4, 4);
    v().LWVCOF = codes(6, 6, 6);
    v().LOADED = 100.0f;
    v().DFTPCT = 40.0f;
    v().DWTONS = 1000.0f;
  }
  void TearDown() override {
    if (getenv("DUMP")) fprintf(stderr, "%s", screen().c_str());
    PageTest::TearDown();
  }
  BodyBlock& v() { return t().body1; }
  void page() { LOWVES("10", "Vessel", v(), lowcof(), t()); }
  bool shows(const std::string& s) { return screen().find(s) != std::string::npos; }
};

TEST_F(LowFreqPage, PrintPassOfATankerCase) {
  t().LCOPY = 1;
  page();
  EXPECT_EQ(t().LBACK, 0);
  const std::string want =
            qtest::lines({"   ****  Page 10: Vessel Low-Frequency Dynamics Characteristics  ****", "",
                          "  1) Toggle independent <<Wind>> Cx, Cy, Cz",
                          "  2) Wind force model ............................ OCIMF Tanker '77 (extended)  ", "",
                          "  6) Above-Water Bow Shape ....................... Conventional            ",
                          "  7) Freeboard-Based Load ........................     100.00 Percent", "",
                          " 11) Toggle independent <<Current>> Cx, Cy, Cz",
                          " 12) Current force model ......................... NSMB Tanker '91              ", "",
                          " 16) Below-Water Bow Shape ....................... Conventional (w/bulb)   ",
                          " 17) Draft-Based Load ............................      40.00 Percent"});
  EXPECT_EQ(screen().substr(0, want.size()), want);
  EXPECT_TRUE(shows(" 19) Use NSMB \"Mean\" curve for 40% load condition: Yes\n"));
  EXPECT_TRUE(shows(" 22) Wave force model ............................ Tanker (2001)                \n"));
  EXPECT_TRUE(shows(" 31) Vessel Deadweight ...........................    1000.00 kips           \n"));
}

TEST_F(LowFreqPage, RefusalsClampsAndToggles) {
  // 3 refused (uniform wind), 9 refused, 150 at item 7 stores 100, 1.2 at item 8
  // refused (not shown), 19 flips the NSMB curve, -3 at item 31 stores 0.
  answers("3\n9\n7\n150\n8\n19\n31\n-3\n17\n-5\nB\n");
  page();
  EXPECT_EQ(t().LBACK, -1);
  for (const char* n : {"3", "9"})
    EXPECT_TRUE(shows(std::string(" ++> \"") + n + "\" is no item of this page: the page is shown again.\n")) << n;
  EXPECT_EQ(v().LOADED, 100.0f);
  EXPECT_EQ(v().DWTONS, 0.0f);
  EXPECT_EQ(v().DFTPCT, 0.0f);
  EXPECT_EQ(NIBVAL(v().LCBARG, 1, 6), 4);
  EXPECT_TRUE(shows(" 19) Use NSMB \"Mean\" curve for 40% load condition: No\n"));
}

TEST_F(LowFreqPage, BowTypesAndFactors) {
  answers("6\n3\n8\n1.2\n8\n0.25\n16\nB\n16\n2\n\n");
  page();
  EXPECT_EQ(t().LBACK, 0);
  EXPECT_EQ(v().BOWWND, 0.25f);
  EXPECT_EQ(v().BOWCUR, 1.0f);
  EXPECT_TRUE(shows("+++  Wind-Related Bow Type Selection  +++"));
  EXPECT_TRUE(shows("  8) Bow Interpolation Factor ....................       0.50\n"));
  EXPECT_TRUE(shows("Cylindrical (no bulb)   \n"));
}

TEST_F(LowFreqPage, StoredBowFactorsAndCodesOutsideTheTables) {
  v().BOWWND = 1.5f;
  v().BOWCUR = -0.2f;
  v().LWVCOF = codes(9, 0, 6);
  answers("8\n18\n0.5\n\n");
  page();
  EXPECT_EQ(v().BOWWND, 1.5f);
  EXPECT_EQ(v().BOWCUR, 0.5f);
  EXPECT_TRUE(shows("Whoops!"));
  EXPECT_TRUE(shows(" 22) Head-on Coefficients (Cx) ...................  Index error                 \n"));
}

TEST_F(LowFreqPage, UniformSwitchAndUserTableEditor) {
  v().LWBARG = codes(4, 3, 3);
  lowcof().NUWNPT = 0;
  // Uniform wind (item 1) copies field 1 into fields 2 and 3; choosing the
  // LOWDAT model opens the wind table editor (two rows at 0 degrees); its
  // second angle typed as 180 (item 2, row 2), its "B" leaves page 10.
  answers("1\n2\n1\n2\n2\n180\n\nB\n");
  page();
  EXPECT_EQ(t().LBACK, -1);
  EXPECT_EQ(v().LWBARG, codes(1, 1, 1));
  EXPECT_EQ(lowcof().NUWNPT, 2);
  EXPECT_EQ(lowcof().UWNANG[1], 180.0f);
  EXPECT_TRUE(shows(" +++ <<Wind Force>> Coefficient Specification +++\n"));
  EXPECT_FALSE(shows("WARNING"));
}

// The editor opens a new table as two rows at 0 degrees, which breaks the
// table's rule: leaving it so warns, and Abort entry leaves it, the model
// choice that opened it undone (the current's model is again the cylinder's).
TEST_F(LowFreqPage, AbortingTheTableTheModelChoiceOpenedUndoesTheChoice) {
  v().LCBARG = codes(7, 7, 7);
  lowcof().NUCRPT = 0;
  answers("12\n1\n\n\n4\nB\n");
  page();
  EXPECT_EQ(t().LBACK, -1);
  EXPECT_EQ(v().LCBARG, codes(7, 7, 7));
  EXPECT_TRUE(shows(" +++ <<Current Force>> Coefficient Specification +++\n"));
  EXPECT_TRUE(shows("\n ++> WARNING: Row 2 is at 0 degrees, not above row 1;\n"));
  EXPECT_TRUE(shows(" 12) Current force model ......................... Cylindrical Vessel           \n"));
  EXPECT_FALSE(shows(" 15) Specify current force coefficients"));
}

// A model choice that opens a stored table which only misses an end of the
// half circle (one that stops at 150 degrees, which the analysis reads by
// extrapolation): Abort entry keeps the table and the model chosen.
TEST_F(LowFreqPage, AbortingATableThatMissesAnEndKeepsTheModelChosen) {
  v().LWBARG = codes(5, 5, 5);
  lowcof().NUWNPT = 3;
  lowcof().UWNANG[1] = 90.0f;
  lowcof().UWNANG[2] = 150.0f;
  answers("2\n1\n4\nB\n");
  page();
  EXPECT_EQ(t().LBACK, -1);
  EXPECT_EQ(v().LWBARG, codes(1, 1, 1));
  EXPECT_EQ(lowcof().NUWNPT, 3);
  EXPECT_EQ(lowcof().UWNANG[2], 150.0f);
  EXPECT_TRUE(shows(" +++ <<Wind Force>> Coefficient Specification +++\n"));
}

// Abort entry on a table that keeps its rule puts back the table as the
// editor found it and keeps the model.
TEST_F(LowFreqPage, AbortingATableThatKeepsItsRuleKeepsTheModel) {
  v().LWBARG = codes(1, 1, 1);
  lowcof().NUWNPT = 2;
  lowcof().UWNANG[1] = 180.0f;
  lowcof().UWNCX[1] = 0.5f;
  // Item 5 opens the editor; row 2's angle typed as 90, then Abort entry.
  answers("5\n2\n2\n90\n\n4\nB\n");
  page();
  EXPECT_EQ(t().LBACK, -1);
  EXPECT_EQ(v().LWBARG, codes(1, 1, 1));
  EXPECT_EQ(lowcof().UWNANG[1], 180.0f);
  EXPECT_EQ(lowcof().UWNCX[1], 0.5f);
  EXPECT_FALSE(shows("WARNING"));
}

// A jump typed in the table (one that keeps its rule) leaves page 10 for the
// page it names; a number that is no item of the table keeps it, with a note.
TEST_F(LowFreqPage, AJumpTypedInATableGoesWhereItSays) {
  v().LWBARG = codes(1, 1, 1);
  lowcof().NUWNPT = 2;
  lowcof().UWNANG[1] = 180.0f;
  t().IPAG = 11;
  answers("5\n77\nJ23\n");
  page();
  EXPECT_EQ(t().LBACK, kNavJump);
  EXPECT_EQ(t().IPAG, 23);
  EXPECT_TRUE(shows(" ++> \"77\" is no item of this page: the page is shown again.\n Enter number of selection"));
}

TEST_F(LowFreqPage, WaveDriftCylinderItems) {
  v().LWVCOF = codes(7, 7, 7);
  answers("27\n0.67\n29\n\n");
  page();
  EXPECT_EQ(v().XSHDOW, 0.67f);
  EXPECT_EQ(t().LEG_CYL_DFC, 1);
  EXPECT_TRUE(shows(" 28) Beam-on shadowing & geometry factor ........."));
  EXPECT_TRUE(shows(" 29) Use legacy cylinder DFCs ....................       Yes\n"));
}

class CoefTableEditor : public qtest::PageTest {
 protected:
  LOWCOF& c() { return lowcof(); }
  CoefTable table() { return CoefTable{{c().UWNANG, c().UWNCX, c().UWNCY, c().UWNCZ}}; }
  int ITEMP = 99;
  void run(int selector) {
    COFUPD("<<Wind Force>> Coefficient Specification", selector, table(), c().NUWNPT, 1, 6, 5, ITEMP, t().LCOPY,
           t().IPAG);
  }
};

TEST_F(CoefTableEditor, HeadingColumnsFollowTheComponentsInUse) {
  struct Case {
    int selector;
    std::string heading;
    std::string row;
  };
  const Case cases[] = {
      {codes(1, 1, 1), " Bow-Relative    Cx       Cy       Cz ", "    30.00        1.000    2.000    3.000"},
      {codes(1, 4, 1), " Bow-Relative    Cx       Cz ", "    30.00        1.000    3.000"},
      {codes(4, 1, 4), " Bow-Relative    Cy ", "    30.00        2.000"},
      {codes(4, 4, 4), " Bow-Relative    Cz ", "    30.00        3.000"},
  };
  c().UWNANG[1] = 30.0f;
  c().UWNCX[1] = 1.0f;
  c().UWNCY[1] = 2.0f;
  c().UWNCZ[1] = 3.0f;
  for (const Case& k : cases) {
    clear_screen_text();
    c().NUWNPT = 1;
    t().LCOPY = 1;
    run(k.selector);
    EXPECT_EQ(ITEMP, 0);
    EXPECT_EQ(c().NUWNPT, 2);
    const std::string s = screen();
    EXPECT_NE(s.find("\n" + k.heading + "\n Attack Angle\n\n     0.00    "), std::string::npos) << k.heading;
    EXPECT_NE(s.find("\n" + k.row + "\n\n   1) Number of angles (21 Maximum):  2\n   2) Specify Angle array\n"),
              std::string::npos)
        << k.row;
  }
}

TEST_F(CoefTableEditor, CountComponentsAndLeaving) {
  // Angles every 9 degrees: 21 rows reach 180, two rows of 0 and 180 too.
  for (int j = 0; j < 21; ++j) c().UWNANG[j] = 9.0f * static_cast<float>(j);
  c().NUWNPT = 5;
  answers("1\n30\n3\n2\nH\n\n\n\n");
  run(codes(1, 4, 1));
  EXPECT_EQ(c().NUWNPT, 21);
  EXPECT_EQ(ITEMP, 0);
  EXPECT_NE(screen().find("   1) Cx\n   3) Cz\n"), std::string::npos);
  // 30 angles are read as the table's 21; Cy is no column of this table.
  EXPECT_NE(screen().find(" ++> \"30\" was read as 21: the number of angles runs from 2 to 21.\n"), std::string::npos);
  EXPECT_NE(screen().find(" ++> \"2\" is no choice of this menu: the menu is shown again.\n"), std::string::npos);
  c().UWNANG[1] = 180.0f;
  answers("1\nB\n3\nB\n");
  run(codes(1, 4, 1));
  EXPECT_EQ(c().NUWNPT, 2);
  EXPECT_EQ(ITEMP, -1);
  EXPECT_EQ(screen().find("WARNING"), std::string::npos);
}

// A coefficient column's list names the column, and each row's prompt its
// attack angle; "0.8" typed where the list asks for a row number leaves the
// column for the component menu, whose prompt says so, and changes nothing.
TEST_F(CoefTableEditor, AColumnListNamesItsColumnAndSaysWhenAnAnswerLeavesIt) {
  c().NUWNPT = 3;
  c().UWNANG[1] = 90.0f;
  c().UWNANG[2] = 180.0f;
  // Item 3, Cy, row 2 typed 0.8 and Return; then "0.8" at the list; Return
  // at the menu and at the table page.
  answers("3\n2\n2\n0.8\n\n0.8\n\n\n");
  run(codes(1, 1, 1));
  EXPECT_EQ(ITEMP, 0);
  EXPECT_EQ(c().UWNCY[1], 0.8f);
  EXPECT_EQ(c().UWNCZ[1], 0.0f);
  const std::string s = screen();
  EXPECT_NE(s.find(" Cy list: 1 to 3 enter values from that row on, 4 to 8 work on the whole list,\n"
                   "     Return leaves it.\n"),
            std::string::npos)
      << s;
  EXPECT_NE(s.find(" Enter new value for #   2  (Cy at 90.00 degrees)  Enter new value for #   3  (Cy at 180.00 degrees) "),
            std::string::npos)
      << s;
  EXPECT_NE(s.find("   3) Cz\n \n ++> \"0.8\" left the Cy list: only 1 to 8 work on it.\n Enter number of selection"),
            std::string::npos)
      << s;
}

// Leaving a table that breaks its rule, by a blank answer on the table page
// or a navigation letter on it or on the component sub-page, warns, pauses
// and shows the table page again; item 4 (Abort entry) leaves, the table and
// its count put back as the editor opened them (a count below 2 raised to 2).
TEST_F(CoefTableEditor, LeavingATableThatBreaksItsRuleWarnsUntilItIsMendedOrAborted) {
  const std::string pause = "\n Press <RETURN> to continue: ";
  const std::string warning =
      "\n ++> WARNING: Row 2 is at 0 degrees, not above row 1;\n"
      "              the angles must rise from 0 in row 1 to 180 degrees in the last\n"
      "              row.\n"
      "              Correct the table, or abort the entry (item 4).\n" +
      pause;
  const std::string page_end =
      "   3) Specify Coefficient array\n   4) Abort entry\n \n Enter number of selection (\"H\" for help): ";
  c().NUWNPT = 0;
  c().UWNCX[0] = 0.25f;
  // Blank, B on the table page, B on the component sub-page; Cx of row 1
  // typed as 0.5 (then lost to the abort).
  answers("\n\nB\n\n3\n1\n1\n0.5\n\n\nB\n\n4\n");
  run(codes(1, 4, 1));
  EXPECT_EQ(ITEMP, 0);
  EXPECT_EQ(c().NUWNPT, 2);
  EXPECT_EQ(c().UWNCX[0], 0.25f);
  const std::string s = screen();
  std::size_t count = 0;
  for (std::size_t at = s.find(page_end + warning); at != std::string::npos; at = s.find(page_end + warning, at + 1))
    ++count;
  EXPECT_EQ(count, 2u) << s;  // the blank and the B of the table page
  EXPECT_NE(s.find("   1) Cx\n   3) Cz\n \n Enter number of selection (\"H\" for help): " + warning), std::string::npos)
      << s;
  // Every warning is followed by the table page again.
  EXPECT_EQ(s.find(warning + "\n ++> WARNING"), std::string::npos);
}

// The rows a table editor leaves: 0 to 180 degrees with coefficients of 0
// leave at once; a table that only misses an end of the half circle, which
// the analysis reads by extrapolating its end rows, leaves after the warning
// that tells the fault and what the analysis makes of it, and its pause.
TEST_F(CoefTableEditor, ATableThatMissesAnEndLeavesAfterTheWarning) {
  c().NUWNPT = 2;
  c().UWNANG[1] = 180.0f;
  answers("\n");
  run(codes(1, 1, 1));
  EXPECT_EQ(ITEMP, 0);
  EXPECT_EQ(screen().find("WARNING"), std::string::npos);
  clear_screen_text();
  c().NUWNPT = 3;
  c().UWNANG[1] = 90.0f;
  c().UWNANG[2] = 150.0f;
  // B on the table page: the warning, its pause, and B leaves.
  answers("B\n\n");
  run(codes(1, 1, 1));
  EXPECT_EQ(ITEMP, -1);
  EXPECT_EQ(c().NUWNPT, 3);
  EXPECT_EQ(c().UWNANG[2], 150.0f);
  const std::string s = screen();
  const std::string warning =
      "\n ++> WARNING: The last row, row 3, is at 150 degrees, not 180;\n"
      "              the analysis extrapolates rows 2 and 3 beyond it.\n"
      "\n Press <RETURN> to continue: ";
  ASSERT_NE(s.find(warning), std::string::npos) << s;
  // Nothing after the pause: the table page is not shown again.
  EXPECT_EQ(s.substr(s.find(warning) + warning.size()), "") << s;
}

// Every screen of page 10's help and of its sub-pages' helps keeps to the
// 80 columns of the screen, each shown in turn (item 0) with a pause after
// each screen.
TEST_F(LowFreqPage, EveryHelpScreenKeepsTo80Columns) {
  struct Help {
    const char* name;
    void (*show)(int, int, int&);
  };
  const Help helps[] = {{"page 10", LOWVHP},     {"wind models", WNDFHP}, {"current models", CURFHP},
                        {"wave models", WAVFHP}, {"wind bows", WBOWHP},   {"OCIMF bows", OCIMHP},
                        {"NSMB bows", NSMBHP}};
  for (const Help& h : helps) {
    SCOPED_TRACE(h.name);
    clear_screen_text();
    answers(std::string(40, '\n'));
    int line = 0;
    h.show(6, 5, line);
    const std::string s = screen();
    EXPECT_NE(s.find(" ++> Item Number"), std::string::npos) << s;
    for (std::size_t at = 0, end; (end = s.find('\n', at)) != std::string::npos; at = end + 1)
      EXPECT_LE(end - at, 80u) << s.substr(at, end - at);
  }
}

}  // namespace
