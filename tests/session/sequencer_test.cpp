// The page sequencer's navigation: which pages a walk shows for the codes the
// pages leave, with the pages shown or passed over by the case flags.
#include <gtest/gtest.h>

#include <deque>
#include <string>
#include <vector>

#include "session/case_record.h"
#include "session/sequencer.h"
#include "support/console_fixture.h"

namespace {

// A code a page leaves; for a jump, the page number typed after "J".
struct Code {
  // Goes into LBACK as it stands. Negative values are commands; 0 and positive values, such as the
  // 7 left on page 16 in the table, go on to the next page shown.
  int lback;
  int jump = 0;
};
// -1984 is the one code for which walk() also copies the number into IPAG; with other codes `jump`
// is ignored.
Code J(int n) { return {-1984, n}; }
// As the table below uses them, B goes back a page, F to page 1, L to the final page, S passes
// over a page, E goes to the final page to execute, and H shows the same page again. Some pages
// differ: B on page 1 and F on page 21 both show the final page.
constexpr int B = -1, F = -1980, L = -1981, S = -1982, E = -1983, H = -1979;

// With these defaults only 9b is passed over among the pages the cases switch, so a case names
// just the flags it changes. lquas = 0 leads from page 6 to 20, semi_like = 0 passes over 12,
// lwind = 0 over 14 and lcurnt = 0 over 15; morfbk = 1 adds 9b.
struct SequencerFlags {
  int lquas = 1;
  int morfbk = 0;
  int semi_like = 1;
  int lwind = 1;
  int lcurnt = 1;
};

struct NavCase {
  const char* name;
  SequencerFlags flags;
  PageSlot start;
  // The final page draws from the same script, and its closing 101 is not written here, so `shown`
  // is one longer than `codes`.
  std::vector<Code> codes;  // one per page shown, in order
  std::vector<std::string> shown;
};

class SequencerTest : public qtest::ConsoleTest {
 protected:
  // The record behind tpcm() outlives a test, so it is reset before and after; values left by one
  // test would otherwise reach the next.
  void SetUp() override {
    ConsoleTest::SetUp();
    reset_case_record();
  }
  void TearDown() override {
    reset_case_record();
    ConsoleTest::TearDown();
  }

  // Walks from `start` with pages that record themselves and leave the
  // scripted codes; the final page leaves 101 (leave without saving) once the
  // script has run out.
  std::vector<std::string> walk(const NavCase& c, int* final_code = nullptr) {
    TPCM& t = tpcm();
    t.SIMTYP = 14;
    t.LQUAS() = c.flags.lquas;
    t.MORFBK() = c.flags.morfbk;
    t.SEMI_LIKE() = c.flags.semi_like;
    t.LWIND = c.flags.lwind;
    t.LCURNT = c.flags.lcurnt;
    std::deque<Code> script(c.codes.begin(), c.codes.end());
    std::vector<std::string> shown;
    auto leave = [&](bool last) {
      if (script.empty()) {
        // L on an ordinary page leads to the final page and 101 there ends the session, so a walk
        // that shows more pages than scripted still comes to its end and fails on the labels.
        t.LBACK = last ? 101 : L;
        return;
      }
      const Code code = script.front();
      script.pop_front();
      t.LBACK = code.lback;
      if (code.lback == -1984) t.IPAG = code.jump;
    };
    EditorPages pages;
    for (int s = kPage1; s < kPage23; ++s) {
      const PageSlot slot = static_cast<PageSlot>(s);
      // `slot` is captured by value because `s` has moved on by the time the page is called; the
      // script, the record and `shown` are shared by reference.
      pages.pages[s] = [&, slot] {
        shown.emplace_back(page_label(slot));
        leave(false);
      };
    }
    pages.final_page = [&](std::string_view label, bool&) {
      shown.emplace_back(label);
      // Read before leave() overwrites LBACK, so this is the code the final page was entered with;
      // after several visits the last one stands.
      if (final_code) *final_code = t.LBACK;
      leave(true);
    };
    bool go = false;
    EXPECT_EQ(walk_pages(c.start, pages, go), WalkEnd::SessionEnd);
    return shown;
  }
};

// In J14WithoutWindAndCurrentShowsPage16, page 2 leaves -1984 with IPAG 14; 14 is passed over for
// lwind = 0 and 15 for lcurnt = 0, so 16 appears. Its L brings up 23, where the empty script gives
// 101. Pages are passed over in the direction of travel: with semi_like = 0, B on 13 gives 11b.
const NavCase kCases[] = {
    {"BackOnPage1ShowsTheFinalPage", {}, kPage1, {{B}}, {"1", "23"}},
    {"SkipOnTheFinalPageShowsPage2", {}, kPage23, {{S}, {L}}, {"23", "2", "23"}},
    {"FirstOnPage21ShowsTheFinalPage", {}, kPage21, {{F}}, {"21", "23"}},
    {"SkipOnPage21ShowsPage1", {}, kPage21, {{S}, {L}}, {"21", "1", "23"}},
    {"SkipOnPage22ShowsPage1", {}, kPage22, {{S}, {L}}, {"22", "1", "23"}},
    {"FirstElsewhereShowsPage1", {}, kPage5, {{F}, {L}}, {"5", "1", "23"}},
    {"BackOnPage10ShowsPage9", {}, kPage10, {{B}, {L}}, {"10", "9", "23"}},
    {"BackOnPage10ShowsPage9WithPage9bShown", {.morfbk = 1}, kPage10, {{B}, {L}}, {"10", "9", "23"}},
    {"Page9bFollowsPage9WhenShown", {.morfbk = 1}, kPage9, {{0}, {0}, {L}}, {"9", "9b", "10", "23"}},
    {"Page9bPassedOverWithoutFeedback", {}, kPage9, {{0}, {L}}, {"9", "10", "23"}},
    {"SkipOnPage8ShowsPage10", {.morfbk = 1}, kPage8, {{S}, {L}}, {"8", "10", "23"}},
    {"SkipOnPage9ShowsPage11", {.morfbk = 1}, kPage9, {{S}, {L}}, {"9", "11", "23"}},
    {"SkipOnPage9bShowsPage11", {.morfbk = 1}, kPage9b, {{S}, {L}}, {"9b", "11", "23"}},
    {"SkipOnPage10ShowsPage11b", {}, kPage10, {{S}, {L}}, {"10", "11b", "23"}},
    {"SkipOnPage11ShowsPage12", {}, kPage11, {{S}, {L}}, {"11", "12", "23"}},
    {"NoLowFrequencyGoesFrom6To20", {.lquas = 0}, kPage6, {{0}, {L}}, {"6", "20", "23"}},
    {"NoLowFrequencyBackOn20Shows6", {.lquas = 0}, kPage20, {{B}, {L}}, {"20", "6", "23"}},
    {"NoLowFrequencySkipOn6ShowsPage8ThenInOrder",
     {.lquas = 0},
     kPage6,
     {{S}, {0}, {0}, {0}, {L}},
     {"6", "8", "9", "10", "11", "23"}},
    {"NoLowFrequencyBackOn8LeadsTo20", {.lquas = 0}, kPage8, {{B}, {L}}, {"8", "20", "23"}},
    {"BackOn20Shows19", {}, kPage20, {{B}, {L}}, {"20", "19", "23"}},
    {"OtherBackCodeOn20Shows19", {.lquas = 0}, kPage20, {{-1986}, {L}}, {"20", "19", "23"}},
    {"J0ShowsPage1", {}, kPage4, {J(0), {L}}, {"4", "1", "23"}},
    {"J24ShowsPage1", {}, kPage4, {J(24), {L}}, {"4", "1", "23"}},
    {"J9ShowsPage9Never9b", {.morfbk = 1}, kPage4, {J(9), {L}}, {"4", "9", "23"}},
    {"J11ShowsPage11Never11b", {}, kPage4, {J(11), {L}}, {"4", "11", "23"}},
    {"J23ShowsTheFinalPage", {}, kPage4, {J(23)}, {"4", "23"}},
    {"J7WithoutLowFrequencyShowsPage20", {.lquas = 0}, kPage2, {J(7), {L}}, {"2", "20", "23"}},
    {"J12OfAHullThatIsNotSemiLikeShowsPage13", {.semi_like = 0}, kPage2, {J(12), {L}}, {"2", "13", "23"}},
    {"J14WithoutWindShowsPage15", {.lwind = 0}, kPage2, {J(14), {L}}, {"2", "15", "23"}},
    {"J14WithoutWindAndCurrentShowsPage16", {.lwind = 0, .lcurnt = 0}, kPage2, {J(14), {L}}, {"2", "16", "23"}},
    {"J15WithoutCurrentShowsPage16", {.lcurnt = 0}, kPage2, {J(15), {L}}, {"2", "16", "23"}},
    {"J8WithoutLowFrequencyShowsPage8", {.lquas = 0}, kPage2, {J(8), {L}}, {"2", "8", "23"}},
    {"SkipFrom12PassesOverPage14WithoutWind", {.lwind = 0}, kPage12, {{S}, {L}}, {"12", "15", "23"}},
    {"NextFrom11bPassesOverPage12", {.semi_like = 0}, kPage11b, {{0}, {L}}, {"11b", "13", "23"}},
    {"BackFrom13PassesOverPage12", {.semi_like = 0}, kPage13, {{B}, {L}}, {"13", "11b", "23"}},
    {"BackFrom15PassesOverPage14", {.lwind = 0}, kPage15, {{B}, {L}}, {"15", "13", "23"}},
    {"RedisplayShowsThePageAgain", {}, kPage4, {{H}, {L}}, {"4", "4", "23"}},
    {"ReturnAtTheMenuShowsPage1", {}, kPage23, {{0}, {L}}, {"23", "1", "23"}},
    {"BackAtTheMenuShowsPage22", {}, kPage23, {{B}, {L}}, {"23", "22", "23"}},
    {"LastAtTheMenuShowsItAgain", {}, kPage23, {{L}}, {"23", "23"}},
    {"JumpFromTheMenu", {}, kPage23, {J(3), {L}}, {"23", "3", "23"}},
    {"ExecuteGoesToTheFinalPage", {}, kPage5, {{E}}, {"5", "23"}},
    {"PositiveCodeGoesOn", {}, kPage16, {{7}, {L}}, {"16", "17", "23"}},
};

class SequencerTableTest : public SequencerTest, public ::testing::WithParamInterface<NavCase> {};

TEST_P(SequencerTableTest, ShowsThePagesInOrder) {
  const NavCase& c = GetParam();
  EXPECT_EQ(walk(c), c.shown);
}

// The case name becomes the end of the test name, so gtest needs it unique and made of letters,
// digits or underscores.
INSTANTIATE_TEST_SUITE_P(Navigation, SequencerTableTest, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<NavCase>& info) { return std::string(info.param.name); });

TEST_F(SequencerTest, ExecuteReachesTheFinalPageWithTheExecuteCode) {
  int final_code = 0;
  walk({"", {}, kPage5, {{E}}, {}}, &final_code);
  EXPECT_EQ(final_code, E);
}

TEST_F(SequencerTest, FinalPageCodesThatEndTheSession) {
  for (int code : {-1983, -2, 101, -1986, -1985}) {
    // Each round starts from a fresh record, so the code left in LBACK by the round before cannot
    // satisfy the check below.
    reset_case_record();
    int seen = 0;
    std::vector<std::string> shown = walk({"", {}, kPage23, {{code}}, {}}, &seen);
    // A code taken as navigation would show at least one more page, and the list would no longer
    // be "23" alone.
    EXPECT_EQ(shown, (std::vector<std::string>{"23"})) << code;
    EXPECT_EQ(tpcm().LBACK, code);
  }
}

TEST_F(SequencerTest, SkipIsClearedBeforeThePageIsShown) {
  // A page reached by "S" sees 0, not -1982; other codes reach the page.
  TPCM& t = tpcm();
  std::vector<int> entered;
  EditorPages pages;
  for (int s = kPage1; s < kPage23; ++s)
    pages.pages[s] = [&] {
      entered.push_back(t.LBACK);
      // The first page leaves S and the second L, so just two entries are recorded before the
      // final page ends the walk.
      t.LBACK = entered.size() == 1 ? S : L;
    };
  pages.final_page = [&](std::string_view, bool&) { t.LBACK = 101; };
  t.LQUAS() = 1;
  t.LBACK = 0;
  bool go = false;
  walk_pages(kPage2, pages, go);
  EXPECT_EQ(entered, (std::vector<int>{0, 0}));
}

TEST_F(SequencerTest, EveryBlockRaisesThePageCounter) {
  TPCM& t = tpcm();
  // walk() writes IPAG only for jumps, and this script has none, so the count from 0 is the
  // sequencer's own.
  t.IPAG = 0;
  walk({"", {}, kPage1, {{0}, {0}, {L}}, {}});
  EXPECT_EQ(t.IPAG, 4);  // pages 1, 2, 3 and the final page
}

TEST_F(SequencerTest, FinalPageAskingForTheEchoReplayEndsTheWalk) {
  TPCM& t = tpcm();
  EditorPages pages;
  // FAIL() returns from the lambda only; it marks the test as failed without stopping the walk.
  for (int s = kPage1; s < kPage23; ++s) pages.pages[s] = [] { FAIL() << "no page expected"; };
  pages.final_page = [&](std::string_view, bool&) {
    // With LCOPY set, F on the final page must end the walk as an echo replay instead of leading
    // to another page.
    t.LCOPY = 1;
    t.LBACK = F;
  };
  bool go = false;
  EXPECT_EQ(walk_pages(kPage23, pages, go), WalkEnd::EchoReplay);
}

TEST(PageLabels, SubPagesAndFinalPage) {
  EXPECT_EQ(page_label(kPage9b), "9b");
  EXPECT_EQ(page_label(kPage11b), "11b");
  EXPECT_EQ(page_label(kPage12), "12");
  EXPECT_EQ(page_label(kPage23), "23");
}

}  // namespace
