// Editor page 5: the element screens, navigation, type choice, item edits
// and the printed pages.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "page_fixture.h"
#include "pages/mooring/line_page.h"
#include "sysutl/answers.h"
#include "sysutl/units.h"

namespace {

// Exercises the line-type editor page by queueing keyboard answers, calling ONELEG("5"), and then
// comparing the captured screen text and the shared record with what is expected. The helpers
// set_element, three_types and simple_types fill the TPCM record that rec() hands out, and the
// page reads and edits that same record. Answers must be queued before each call, and the screen
// text accumulates until clear_screen_text, so a test with several calls either clears it or
// allows for the earlier screens. LBACK reports how the page was left: 0 forward, -1 back, or a
// navigation code. A few tests call the help routines LINHLP and MTLHLP directly.
struct Element {
  const char* name;
  float len, diam, wet, dry, tbrk, cm, cd;
  float alpha[3];
  int file;
};

// Takes t and e counted from 1, as the screens number them, and shifts both to zero-based indices
// for the record's arrays.
void set_element(TPCM& r, int t, int e, const Element& x) {
  char* s = r.SCOMP[t - 1][e - 1];
  // The name field is eight characters, blank-filled and without a terminating null. A name longer
  // than eight would run past the field in the memcpy below.
  std::memset(s, ' ', 8);
  std::memcpy(s, x.name, std::strlen(x.name));
  r.SLEN[t - 1][e - 1] = x.len;
  r.DIAM[t - 1][e - 1] = x.diam;
  r.WETWT[t - 1][e - 1] = x.wet;
  r.DRYWT[t - 1][e - 1] = x.dry;
  r.TBRK[t - 1][e - 1] = x.tbrk;
  r.COFMST[t - 1][e - 1] = x.cm;
  r.COFDMT[t - 1][e - 1] = x.cd;
  for (int k = 0; k < 3; ++k) r.ALPHA[t - 1][e - 1][k] = x.alpha[k];
  // One bit per element: element 2 sets 1 << 1 = 2. Bits are only added here, so refilling a
  // record with file = 0 does not clear an earlier flag.
  if (x.file) r.STRESS_STRAIN_FILE[t - 1] |= 1 << (e - 1);
}

// Three types of 3, 1 and 2 elements (the golden screens hold the same case).
void three_types(TPCM& r) {
  r.NTYP = 3;
  r.ANCDEF = 1;
  r.NELEM[0] = 3;
  r.NELEM[1] = 1;
  r.NELEM[2] = 2;
  set_element(r, 1, 1, {"chain", 100.0f, 3.0f, 0.0782f, 0.09f, 970.2f, 1.0f, 2.4f, {9.7712e-6f, 0, 0}, 0});
  set_element(r, 1, 2, {"wire", 2500.5f, 3.5f, 0.0185f, 0.0227f, 1125.75f, 1.0f, 1.2f, {1.1548e-5f, 0, 0}, 1});
  set_element(r, 1, 3,
              {"chain", 300.0f, 3.0f, 0.0782f, 0.09f, 970.2f, 1.0f, 2.4f, {6.1062e-3f, -3.3107e-5f, 6.5731e-8f}, 0});
  set_element(r, 2, 1, {"poly", 1500.25f, 6.0f, 0.0035f, 0.0125f, 900.0f, 0.8f, 1.1f, {1.0e-4f, -2.5e-7f, 1.25e-10f}, 0});
  set_element(r, 3, 1, {"rod", 50.0f, 10.0f, 0.25f, 0.3f, 5000.0f, 1.0f, 1.0f, {0, 0, 0}, 0});
  set_element(r, 3, 2, {"", 60.0f, 10.0f, 0.25f, 0.3f, 5000.0f, 1.0f, 1.0f, {0, 0, 0}, 0});
  r.ANCTYP[0] = 1;
  r.ANCHGT[0] = 3000.0f;
  r.ANCTYP[1] = 0;
  r.ANCHGT[1] = -12.5f;
  r.ANCTYP[2] = 1;
  r.ANCHGT[2] = 1000.0f;
  r.NLINE[0] = 4;
  for (int k = 0; k < 4; ++k) r.LINTYP[0][k] = k + 1;
  r.NLINE[2] = 18;
  for (int k = 0; k < 18; ++k) r.LINTYP[2][k] = k + 1;
  r.NLIN = 18;
}

// n types of one element each.
void simple_types(TPCM& r, int n) {
  r.NTYP = n;
  for (int t = 1; t <= n; ++t) {
    r.NELEM[t - 1] = 1;
    // The length grows with the type number (10, 20, 30, ...), while weights and breaking strength
    // stay zero, so a value entered by a test stands out.
    set_element(r, t, 1, {"x", 10.0f * t, 1, 0, 0, 0, 1, 1, {0, 0, 0}, 0});
  }
}

class LineTypePageTest : public qtest::PageTest {
 protected:
  // Titles of the element screens shown, as "5A:2" (type letter, element).
  std::vector<std::string> screens_shown() const {
    // Each title yields its type letter, the character right after the mark, and the element
    // number, the two columns after the 16-character label "Subline number: ". stoi skips a
    // leading blank, so " 3" reads as 3. Every title must be followed by that label.
    std::vector<std::string> found;
    const std::string s = screen();
    const std::string mark = " ****** Page 5";
    for (std::size_t at = s.find(mark); at != std::string::npos; at = s.find(mark, at + 1)) {
      const std::size_t n = s.find("Subline number: ", at);
      found.push_back(s.substr(at + mark.size(), 1) + ":" + std::to_string(std::stoi(s.substr(n + 16, 2))));
    }
    return found;
  }
};

TEST_F(LineTypePageTest, GoldenScreensEnglishAndMetric) {
  three_types(rec());
  // One Return for each element screen: 3 + 1 + 2 = 6.
  answers("\n\n\n\n\n\n");
  ONELEG("5");
  EXPECT_EQ(screen(), golden("page5_english.txt"));
  EXPECT_EQ(rec().LBACK, 0);

  clear_screen_text();
  rec().NUNTS = 1;
  answers("\n\n\n\n\n\n");
  ONELEG("5");
  EXPECT_EQ(screen(), golden("page5_metric.txt"));
}

TEST_F(LineTypePageTest, NoTypesReturnsAtOnceShowingNothing) {
  rec().NTYP = 0;
  // A value the page would not leave by chance, so the 0 checked below shows that LBACK is set
  // even when there is nothing to show.
  rec().LBACK = 55;
  ONELEG("5");
  EXPECT_EQ(rec().LBACK, 0);
  EXPECT_EQ(screen(), "");
}

TEST_F(LineTypePageTest, BackAndReturnAtTheEnds) {
  three_types(rec());
  // B on the very first element has nowhere to go within the page, so it leaves with -1.
  answers("B\n");
  ONELEG("5");
  EXPECT_EQ(rec().LBACK, -1);

  clear_screen_text();
  // Return to type C, B twice back into type B and A, Return on to the end.
  answers("\n\n\n\n\nB\nB\nB\n\n\n\n\n\n");
  ONELEG("5");
  EXPECT_EQ(rec().LBACK, 0);
  // Five Returns walk from A:1 to C:2. The three B answers then give C:1, B:1 and A:3: stepping
  // back into a type lands on its last element, not its first. The Returns that follow go forward
  // again from A:3 to the end.
  const std::vector<std::string> want = {"A:1", "A:2", "A:3", "B:1", "C:1", "C:2", "C:1", "B:1", "A:3",
                                         "B:1", "C:1", "C:2"};
  EXPECT_EQ(screens_shown(), std::vector<std::string>(want.begin(), want.begin() + 12));
}

TEST_F(LineTypePageTest, TypesWithoutElementsArePassedOverBothWays) {
  simple_types(rec(), 3);
  rec().NELEM[1] = 0;
  // With type B empty, Return goes from A:1 straight to C:1, B comes back to A:1, and the second B
  // leaves the page.
  answers("\nB\nB\n");
  ONELEG("5");
  EXPECT_EQ(screens_shown(), (std::vector<std::string>{"A:1", "C:1", "A:1"}));
  EXPECT_EQ(rec().LBACK, -1);

  clear_screen_text();
  // Types A and B are now both empty, so the page must open on type C.
  rec().NELEM[0] = 0;
  answers("B\n");  // nothing before type C has elements: the previous page
  ONELEG("5");
  EXPECT_EQ(screens_shown(), (std::vector<std::string>{"C:1"}));
  EXPECT_EQ(rec().LBACK, -1);
}

TEST_F(LineTypePageTest, OtherNavigationCodesLeaveUnchanged) {
  simple_types(rec(), 2);
  // Return moves to type B first, so the jump is made from a later screen; the 7 after J ends up
  // in IPAG.
  answers("\nJ7\n");
  ONELEG("5");
  EXPECT_EQ(rec().LBACK, kNavJump);
  EXPECT_EQ(rec().IPAG, 7);
  answers("M\nH\n\n18\n19\n22\nF\n");
  ONELEG("5");
  EXPECT_EQ(rec().LBACK, kNavFirst);
  // The first call showed A:1 and B:1. The second shows its opening screen and five repeats, hence
  // 6. The blank answer after H belongs to the help pause; taken as a Return it would have moved
  // on to type B and added a screen.
  EXPECT_EQ(screens_shown().size(), 2u + 6u);  // M, H, 18, 19 and 22 show it again
}

struct TypeChoice {
  const char* name;
  int ntyp;
  // Starts at the first element screen and normally enters item 1, the type choice, followed by
  // the answers to it. The test appends the F that leaves the page.
  const char* script;
  int shown_type;  // type of the element screen after the choice
  std::vector<std::string> notes = {};  // each shown above a prompt after the answer it is on
};

// A letter stands for its character code less 64: A is 65 - 64 = 1 and a is 97 - 64 = 33. So a is
// a real type among 40 but falls back to the last type among 20. Digits are read as a number
// instead, which is why 7 means type 7. With 20 types, 0, 999 and ! ask again, whereas 21 keeps
// the current type and ends the question.
const TypeChoice kChoices[] = {
    {"LowerAWith40TypesIs33", 40, "1\na\n", 33},
    {"UpperAIs1", 40, "\n1\nA\n", 1},
    {"LowerAWith20TypesIsTheLast", 20, "1\na\n", 20,
     {" ++> There is no line type a (the types run from 1 to 20): type 20 is shown."}},
    {"DigitSevenIsSeven", 20, "1\n7\n", 7},
    {"ZeroAndTooLargeAskAgain", 20, "1\n0\n999\n!\nC\n", 3,
     {" ++> \"0\" was not taken: not a line type number.", " ++> \"999\" was not taken: not a line type number.",
      " ++> There is no line type ! (the types run from 1 to 20)."}},
    {"AControlCharacterIsShown", 20, "1\n\x1b\nC\n", 3,
     {" ++> There is no line type <0x1B> (the types run from 1 to 20)."}},
    {"NumberAboveTheCountKeepsTheType", 20, "1\n21\n", 1,
     {" ++> There is no line type 21 (the types run from 1 to 20): the type is unchanged."}},
    {"BlankKeepsTheType", 20, "1\n\n", 1},
    {"OneTypeAsksNothing", 1, "1\n", 1},
};

// The parameter interface adds GetParam while the page fixture and screens_shown are inherited
// unchanged.
class TypeChoiceTest : public LineTypePageTest, public ::testing::WithParamInterface<TypeChoice> {};

TEST_P(TypeChoiceTest, SelectsTheType) {
  const TypeChoice& c = GetParam();
  simple_types(rec(), c.ntyp);
  answers(std::string(c.script) + "F\n");
  ONELEG("5");
  const std::vector<std::string> shown = screens_shown();
  ASSERT_FALSE(shown.empty());
  // Only the last screen counts, since the screens before the choice are recorded too. Adding 64
  // turns the type number back into its letter, so type 33 is expected as "a:1".
  EXPECT_EQ(shown.back(), std::string(1, static_cast<char>(64 + c.shown_type)) + ":1") << screen();
  // The expected note goes through text_in_columns before the search, and the added newline
  // requires the note to end its line.
  for (const std::string& note : c.notes)
    EXPECT_NE(screen().find(qio::text_in_columns(note) + "\n"), std::string::npos) << note;
}

INSTANTIATE_TEST_SUITE_P(Cases, TypeChoiceTest, ::testing::ValuesIn(kChoices),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(LineTypePageTest, TypeChoicePromptAndLine) {
  simple_types(rec(), 12);
  // Return reaches type B, item 1 opens the choice, and the blank answer keeps type B.
  answers("\n1\n\nF\n");
  ONELEG("5");
  EXPECT_NE(screen().find("\n  1) Line type B (type   2 of  12)\n\n"
                          "     Enter new type (case sensitive letter *or* number): "),
            std::string::npos);
}

TEST_F(LineTypePageTest, WeightsAreEnteredPerThousand) {
  simple_types(rec(), 1);
  // Item 6 takes 25 per thousand units and stores 25 / 1000 = 0.025. The blank answer to item 7
  // leaves the dry weight at zero.
  answers("6\n25\n7\n\nF\n");
  ONELEG("5");
  EXPECT_FLOAT_EQ(rec().WETWT[0][0], 0.025f);
  EXPECT_EQ(rec().DRYWT[0][0], 0.0f);
  EXPECT_NE(screen().find("  6) Immersed weight/unit length ..................      25.00 lbs/foot"), std::string::npos);
  // The item is shown above the prompt before the entry.
  EXPECT_NE(screen().find("  6) Immersed weight/unit length ..................       0.00 lbs/foot       \n"
                          " Enter new value: "),
            std::string::npos);
}

TEST_F(LineTypePageTest, ValueItemsAndTheFileSwitch) {
  simple_types(rec(), 2);
  rec().NELEM[0] = 2;
  rec().ANCDEF = 1;
  // Item 2 with answer 2 moves to element 2, so the later 12 and 11 act on that element while the
  // name, length and diameter went to element 1. The 12 that follows 11 must not swallow the 16
  // after it: 16 has to be read as an item for ANCTYP to change.
  answers("3\nstud-link chain\n4\n123.5\n5\nabc\n2\n2\n12\n1e-5\n11\n12\n16\n17\n-40\n3\n\nF\n");
  ONELEG("5");
  const TPCM& r = rec();
  // The name is cut to the eight characters the field holds.
  EXPECT_EQ(std::string(r.SCOMP[0][0], 8), "stud-lin");
  EXPECT_EQ(r.SLEN[0][0], 123.5f);
  EXPECT_EQ(r.DIAM[0][0], 1.0f);  // unreadable keeps
  EXPECT_FLOAT_EQ(r.ALPHA[0][1][0], 1e-5f);
  // Bit 1 stands for element 2, so the switch on that element alone gives 2.
  EXPECT_EQ(r.STRESS_STRAIN_FILE[0], 2);
  EXPECT_EQ(r.ANCTYP[0], 1);  // 0 flipped: transparent "No" -> stored 1
  EXPECT_EQ(r.ANCHGT[0], -40.0f);
  EXPECT_NE(screen().find("     (type, subline) = (  1, 2) in the LINE_STRAIN_DB.txt database file.]"),
            std::string::npos);
}

TEST_F(LineTypePageTest, BatchModifyAsksForTheTransparentBottom) {
  simple_types(rec(), 1);
  // With IBATCH set, item 16 reads an answer instead of flipping the value. The stored flag is the
  // inverse of the answer: 1 stores 0, and 0 stores 1, as the two calls check in turn.
  rec().IBATCH = 1;
  rec().ANCTYP[0] = 1;
  answers("16\n1\nF\n");
  ONELEG("5");
  EXPECT_EQ(rec().ANCTYP[0], 0);
  answers("16\n0\nF\n");
  ONELEG("5");
  EXPECT_EQ(rec().ANCTYP[0], 1);
}

TEST_F(LineTypePageTest, LineNumbersOutsideTheCaseAreRefused) {
  simple_types(rec(), 1);
  // Sets the upper limit for line numbers: with four lines, 9 is refused and 3 is accepted.
  rec().NLIN = 4;
  rec().NLINE[0] = 2;
  rec().LINTYP[0][0] = 1;
  rec().LINTYP[0][1] = 2;
  // Retype row 1 as 9: refused; then as 3: taken.
  answers("20\n1\n9\n\n0\n\n20\n1\n3\n\n0\nF\n");
  ONELEG("5");
  EXPECT_NE(screen().find(" >>> Line numbers must lie from 1 to   4; the list is unchanged."), std::string::npos);
  EXPECT_EQ(rec().LINTYP[0][0], 3);
  // The other row and the count must survive both the refused and the accepted edit.
  EXPECT_EQ(rec().LINTYP[0][1], 2);
  EXPECT_EQ(rec().NLINE[0], 2);
}

TEST_F(LineTypePageTest, HelpNotesOfOneItemAndOfAll) {
  simple_types(rec(), 1);
  // A number right after the question mark asks for the notes of that item alone; the blank answer
  // ends the pause that follows.
  answers("?6\n\n?2\n\nF\n");
  ONELEG("5");
  const std::string s = screen();
  EXPECT_NE(s.find(std::string(23, ' ') + "****  Line Definition Notes  ****\n\n ++> Item Number   6\n"),
            std::string::npos);
  EXPECT_NE(s.find(" ++> Item Number   2\n\n ++> Sorry, no help for this line...\n"), std::string::npos);

  clear_screen_text();
  // A bare question mark runs through all the notes. The four blank answers match the four pauses
  // counted below, which leaves F for the page itself.
  answers("?\n\n\n\n\nF\n");
  ONELEG("5");
  std::size_t pauses = 0;
  for (std::size_t at = screen().find("Press <RETURN>"); at != std::string::npos;
       at = screen().find("Press <RETURN>", at + 1))
    ++pauses;
  EXPECT_EQ(pauses, 4u);
  EXPECT_NE(screen().find(" ++> Item Number  12 -> 14"), std::string::npos);
}

TEST_F(LineTypePageTest, StaticCaseNotesLeaveOutTheDynamicItems) {
  simple_types(rec(), 1);
  rec().SIMTYP = 7;
  rec().IPAG = 0;
  // Zero asks for the notes of all items, while a nonzero value asks for one item.
  int line = 0;
  answers("\n\n\n\n");
  LINHLP(6, 5, line, 7);
  for (const char* item : {"Number  7\n", "Number  9\n", "Number  10\n", "Number  11\n", "Number  16\n"})
    EXPECT_EQ(screen().find(item), std::string::npos) << item;
  EXPECT_NE(screen().find("Number  17\n"), std::string::npos);
  clear_screen_text();
  // Item 9 is among those left out for the static case, so asking for it alone gives the apology.
  // The 4 typed at the pause comes back through line, which lets a caller go on to another item.
  line = 9;
  answers("4\n");
  LINHLP(6, 5, line, 7);
  EXPECT_NE(screen().find(" ++> Sorry, no help for this line..."), std::string::npos);
  EXPECT_EQ(line, 4);
}

TEST_F(LineTypePageTest, PrintModePairsTheElementPages) {
  simple_types(rec(), 3);
  rec().NELEM[0] = 2;
  rec().NELEM[2] = 3;
  // The printed text goes to unit 1, which EDUNIT names below. ASSERT stops the test here if the
  // unit cannot be opened, since nothing after it would mean anything.
  ASSERT_EQ(qio::open_unit(1, "TLPIN.qrpt", qio::Form::Text, qio::Mode::Write), 0);
  rec().EDUNIT = 1;
  rec().LCOPY = 1;
  rec().LBACK = -5;
  ONELEG("5");
  // Closed before the file is read back, so that all written text is in it.
  qio::close_unit(1);
  EXPECT_EQ(rec().LBACK, 0);
  // Up from 1 by the six elements, 2 + 1 + 3, of the three types.
  EXPECT_EQ(rec().LCOPY, 7);
  const std::string echo = qtest::slurp("TLPIN.qrpt");
  std::size_t pages = 0, breaks = 0;
  for (std::size_t at = echo.find("****** Page 5"); at != std::string::npos; at = echo.find("****** Page 5", at + 1))
    ++pages;
  for (std::size_t at = echo.find('\f'); at != std::string::npos; at = echo.find('\f', at + 1)) ++breaks;
  // Six element screens with three form feeds, so the screens share sheets instead of taking one
  // each.
  EXPECT_EQ(pages, 6u);
  EXPECT_EQ(breaks, 3u);
  EXPECT_EQ(echo.find("Enter number of selection"), std::string::npos);
  // No answers are queued in this test: print mode must neither prompt nor write to the screen.
  EXPECT_EQ(screen(), "");
}

TEST_F(LineTypePageTest, HelpMenuWithoutDiameterAndWithTheEstimator) {
  simple_types(rec(), 1);
  rec().DIAM[0][0] = 0.0f;
  // Item 21 opens the help menu, which needs a diameter. Without one it gives a notice, and the
  // blank answer returns to the page.
  answers("21\n\nF\n");
  ONELEG("5");
  EXPECT_NE(screen().find("\n ++> Subline diameter must be input to obtain help.\n"), std::string::npos);

  clear_screen_text();
  rec().DIAM[0][0] = 3.0f;
  // An arbitrary strength, so that any overwriting by the estimator would show in the check below.
  rec().TBRK[0][0] = 12.0f;
  answers("21\n3\n2\n1\n\n0\nF\n");
  ONELEG("5");
  // The same first coefficient that three_types gives its 3.0 diameter chain, allowing for
  // rounding in the estimate.
  EXPECT_NEAR(rec().ALPHA[0][0][0], 9.7712e-6f, 2e-10f);
  EXPECT_EQ(rec().TBRK[0][0], 12.0f);
  EXPECT_NE(screen().find("  5) Fairlead subline length for specified tautwire tension..."), std::string::npos);
}

TEST_F(LineTypePageTest, HelpMenuNotes) {
  int line = 4;
  answers("\n");
  MTLHLP(6, 5, line, 14);
  EXPECT_NE(screen().find(std::string(18, ' ') + "****  Material Properties Help Notes  ****\n\n ++> Item Number   4\n"),
            std::string::npos);
  clear_screen_text();
  line = 6;
  answers("\n");
  MTLHLP(6, 5, line, 14);
  EXPECT_NE(screen().find(" ++> Sorry, no help for this line..."), std::string::npos);
  clear_screen_text();
  // Zero lists all notes. With 7 as the last argument the list leaves out item 5 but keeps item 4.
  line = 0;
  answers("\n\n");
  MTLHLP(6, 5, line, 7);
  EXPECT_EQ(screen().find("Item Number  5"), std::string::npos);
  EXPECT_NE(screen().find("Item Number  4"), std::string::npos);
}

}  // namespace

namespace {

TEST_F(LineTypePageTest, EstimatedWeightShowsOnThePage) {
  simple_types(rec(), 1);
  rec().DIAM[0][0] = 3.0f;
  // Help, entry 1, seawater, generic chain; leave the menu; the page shows the weight.
  answers("21\n1\n3\n1\n0\nF\n");
  ONELEG("5");
  EXPECT_NEAR(rec().WETWT[0][0], 0.0782033f, 1e-7f);
  const std::string s = screen();
  // The search starts at the last page title, because the screen shown before the help menu still
  // had a weight of zero. The stored 0.0782033 appears as 78.20 per thousand.
  EXPECT_NE(s.find("  6) Immersed weight/unit length ..................      78.20 lbs/foot", s.rfind("****** Page")),
            std::string::npos);
}

TEST_F(LineTypePageTest, TendonLengthFromTheHelpMenu) {
  // A one-element rigid tendon: its length becomes the vertical span.
  simple_types(rec(), 1);
  TPCM& r = rec();
  r.DIAM[0][0] = 3.0f;
  r.NLINE[0] = 1;
  r.LINTYP[0][0] = 1;
  r.LODTYP = 2;
  r.HTENS[0] = 500.0f;
  r.ANCHGT[0] = 1000.0f;
  r.TDRAFT() = 80.0f;
  r.RFLD[0][2] = 30.0f;
  answers("21\n5\n\n\n0\nF\n");  // entry 5, continue, continue at the inelastic warning
  ONELEG("5");
  // The span follows from the data set above: 1000 - 80 + 30 = 950.
  EXPECT_EQ(r.SLEN[0][0], 950.0f);
  EXPECT_NE(screen().find(" ++> The requested computation REQUIRES the following data:"), std::string::npos);

  // Differs from both the computed 950 and the 10 of simple_types, so an aborted computation that
  // still wrote a length would be noticed.
  r.SLEN[0][0] = 1.0f;
  answers("21\n5\nA\n0\nF\n");  // abort leaves the length
  ONELEG("5");
  EXPECT_EQ(r.SLEN[0][0], 1.0f);
}

TEST_F(LineTypePageTest, HawserTypeOfABuoyCase) {
  simple_types(rec(), 2);
  TPCM& r = rec();
  r.SIMTYP = 13;
  // Makes type 2 the hawser, so type A remains an ordinary line on the same run and serves as the
  // comparison.
  r.HAWSTP = 2;
  r.IARCO() = 1;
  r.ANCDEF = 1;
  answers("\nF\n");
  ONELEG("5");
  const std::string s = screen();
  // Later searches start from this position, since type A's screen comes first and does show item
  // 16.
  const std::size_t b = s.find(" ****** Page 5B");
  ASSERT_NE(b, std::string::npos);
  EXPECT_NE(s.find(" ---> Subline attached to buoy    \n ---> Subline attached to tanker  \n\n"
                   "  1) Hawser comprising line type B (type 2)\n",
                   b),
            std::string::npos);
  EXPECT_EQ(s.find("16) Bottom", b), std::string::npos);
  EXPECT_EQ(s.find("17) Anchor", b), std::string::npos);
  EXPECT_NE(s.find("16) Bottom"), std::string::npos);  // type A is no hawser
  EXPECT_EQ(s.find("TENDON"), std::string::npos);
}

}  // namespace

namespace {

TEST_F(LineTypePageTest, StaticMooringSpringBuoyAndClumpOfTwelveTypesOnly) {
  TPCM& r = rec();
  simple_types(r, 13);
  r.SIMTYP = 7;
  // Types A and M both get a second element, because item 15 means the spring buoy on element 1
  // and the clump weight on element 2.
  r.NELEM[0] = 2;
  r.NELEM[12] = 2;
  r.SPRGBY[0] = 5.0f;
  r.CLUMP[0] = 7.0f;
  // A marker value: if the entry for type 13 were stored past the twelve clump weights, this word
  // would change.
  r.DUMCOM[0] = 77.0f;  // the word after the clump weights
  // Type A: buoy of element 1 and clump of element 2; then type M (13), whose
  // item 15 shows zero and takes no value.
  answers("15\n3\n\n15\n4\n1\nM\n15\n9\n\n15\n9\nF\n");
  ONELEG("5");
  // Still the values entered for type A, so the 9 typed on type M did not reach them.
  EXPECT_EQ(r.SPRGBY[0], 3.0f);
  EXPECT_EQ(r.CLUMP[0], 4.0f);
  EXPECT_EQ(r.DUMCOM[0], 77.0f);
  const std::string s = screen();
  // The old values 5.00 and 7.00 are expected here because the item is shown above its prompt
  // before the new value is read.
  EXPECT_NE(s.find("\n\n 15) Buoyancy of spring buoy ......................       5.00 kips           \n"),
            std::string::npos);
  EXPECT_NE(s.find("\n\n 15) Clump weight .................................       7.00 kips           \n"),
            std::string::npos);
  // Type A's screens come first and show nonzero values for item 15, so the zero must be looked
  // for from type M's title onward.
  const std::size_t m = s.find(" ****** Page 5M");
  ASSERT_NE(m, std::string::npos);
  EXPECT_NE(s.find(" 15) Buoyancy of spring buoy ......................       0.00 kips", m), std::string::npos);
  for (const char* absent : {" 7) Dry", " 9) Added", "10) Transverse", "11) Take", "16) Bottom"})
    EXPECT_EQ(s.find(absent), std::string::npos) << absent;
}

}  // namespace
