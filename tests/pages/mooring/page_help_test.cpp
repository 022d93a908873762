// The item notes of editor pages 2, 3, 4, 20 and 21.
#include <gtest/gtest.h>

#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <utility>

#include "page_fixture.h"
#include "pages/mooring/mooring_pages.h"
#include "sysutl/answers.h"

namespace {

using Page = void (*)(std::string_view);

class PageHelp : public qtest::PageTest {
 protected:
  void SetUp() override {
    PageTest::SetUp();
    reset_case_record();
    MRINIT("C", 14);
    rec().EDUNIT = 6;
    rec().IUNIT = 1;  // reports to disk: page 21 shows its destination
  }
  int count(const std::string& text) const {
    int n = 0;
    for (std::size_t p = screen().find(text); p != std::string::npos; p = screen().find(text, p + 1)) ++n;
    return n;
  }
  // The page as drawn: from its title up to the selection prompt (the k-th time).
  std::string drawn(const std::string& title, int k) const {
    const std::string s = screen();
    std::size_t from = std::string::npos;
    for (std::size_t p = s.find(title); p != std::string::npos; p = s.find(title, p + 1))
      if (k-- == 0) {
        from = p;
        break;
      }
    if (from == std::string::npos) return {};
    return s.substr(from, s.find("Enter number of selection", from) - from);
  }
  // The item numbers a page shows.
  std::set<int> items_of(Page page, const char* label) {
    clear_screen_text();
    answers("0\n");
    page(label);
    std::set<int> items;
    std::istringstream in(screen());
    const std::regex item(R"(^ {1,2}(\d{1,2})\) )");
    for (std::string line; std::getline(in, line);) {
      std::smatch m;
      if (std::regex_search(line, m, item)) items.insert(std::stoi(m[1]));
    }
    return items;
  }
};

struct HelpCase {
  Page page;
  const char* label;
  const char* title;     // the page's title line
  const char* heading;   // the help heading
  int item;              // an item and the first line of its note
  const char* note;
  int notes;             // items with a note
};

const HelpCase kHelpCases[] = {
    {MOORLN, "2", " ****  Page 2: General Mooring Information  ****", " ****  General Mooring Notes  ****", 5,
     "     The number of rows of the line tables, up to 90: at least as many as", 14},
    {MORLN2, "3", " ****  Page 3: More General Mooring Information  ****", " ****  More General Mooring Notes  ****", 4,
     "     The plan-view departure angle of each line, in degrees: zero forward,", 10},
    {MORLN3, "4", " ****  Page 4: Dynamics-Related Mooring Information  ****",
     " ****  Dynamics-Related Mooring Notes  ****", 6,
     "     The number of vertical interpolation layers of the line tables, 1 to", 6},
    {MOROT1, "20", " ****  Page 20: Output Options 1  ****", " ****  Output Options 1 Notes  ****", 8,
     "     The reference of the end point motions: \"Line tangent\" (along and", 41},
    {MOROT2, "21", " ****  Page 21: Output Options 2  ****", " ****  Output Options 2 Notes  ****", 3,
     "     How the peak line load joins its low- and wave-frequency parts: the", 13},
};

TEST_F(PageHelp, QuestionMarkShowsEveryNoteThenThePageUnchanged) {
  rec().SIMTYP = 14;
  for (const HelpCase& c : kHelpCases) {
    // A note for every item the page shows, and no other.
    const int shown = static_cast<int>(items_of(c.page, c.label).size());
    clear_screen_text();
    answers("?\n" + std::string(15, '\n'));
    c.page(c.label);
    EXPECT_EQ(rec().LBACK, 0) << c.label;
    EXPECT_EQ(count(c.heading), 1) << c.label;
    EXPECT_EQ(count(" ++> Item Number  "), shown) << c.label;
    EXPECT_EQ(count("\n ++> Item Number  " + std::to_string(c.item) + "\n\n" + c.note + "\n"), 1) << c.label;
    EXPECT_EQ(count(" ++> Sorry, no help"), 0) << c.label;
    EXPECT_EQ(count(c.title), 2) << c.label;
    EXPECT_FALSE(drawn(c.title, 0).empty());
    EXPECT_EQ(drawn(c.title, 0), drawn(c.title, 1)) << c.label;
    EXPECT_LT(screen().find(c.heading), screen().rfind(c.title)) << c.label;
  }
}

TEST_F(PageHelp, QuestionMarkWithAnItemShowsItsNoteOnly) {
  for (const HelpCase& c : kHelpCases) {
    clear_screen_text();
    answers("?" + std::to_string(c.item) + "\n\n\n");
    c.page(c.label);
    EXPECT_EQ(rec().LBACK, 0) << c.label;
    EXPECT_EQ(count(c.heading), 1) << c.label;
    EXPECT_EQ(count(" ++> Item Number  "), 1) << c.label;
    EXPECT_NE(screen().find(c.note), std::string::npos) << c.label;
    EXPECT_EQ(count(c.title), 2) << c.label;
    EXPECT_EQ(drawn(c.title, 0), drawn(c.title, 1)) << c.label;
  }
  // The peak-load choice that is refused points to the note of its item.
  clear_screen_text();
  answers("3\n6\n\n?3\n\n\n");
  MOROT2("21");
  EXPECT_EQ(count(" This item not yet implemented; see help notes"), 1);
  EXPECT_EQ(count("     The full joint probability distribution is not yet available.\n"), 1);
  // An item without a line on the page has no note.
  clear_screen_text();
  answers("?11\n\n\n");
  MOORLN("2");
  EXPECT_EQ(count(" ++> Item Number  11\n\n ++> Sorry, no help for this line...\n"), 1);
  EXPECT_EQ(count(" ****  Page 2: General Mooring Information  ****"), 2);
}

// Every item line of every page, in the case types that show the
// conditional items, has a note of its own.
TEST_F(PageHelp, EveryItemOfEveryPageHasANote) {
  struct Setting {
    int simtyp;
    int nunts;
    int exlout;
  };
  const Setting settings[] = {{14, 0, 0}, {13, 0, 0}, {15, 1, 1}, {10, 0, 0}};
  for (const HelpCase& c : kHelpCases) {
    std::set<int> seen;
    for (const Setting& s : settings) {
      rec().SIMTYP = s.simtyp;
      rec().NUNTS = s.nunts;
      rec().EXLOUT = s.exlout;
      for (int n : items_of(c.page, c.label)) {
        seen.insert(n);
        clear_screen_text();
        answers("?" + std::to_string(n) + "\n\n\n");
        c.page(c.label);
        const std::string head = " ++> Item Number  " + std::string(n < 10 ? " " : "") + std::to_string(n) + "\n\n     ";
        EXPECT_EQ(count(head), 1) << "page " << c.label << " item " << n;
        EXPECT_EQ(count(" ++> Sorry, no help"), 0) << "page " << c.label << " item " << n;
      }
    }
    EXPECT_EQ(static_cast<int>(seen.size()), c.notes) << "page " << c.label;
  }
}

// A tension-leg page hides the items of other case types, and their help:
// page 2 item 9 (two-body cases), page 3 items 7 (turret) and 8, 9 (hawser
// end), page 20 item 41 (metric summary in basin units).
TEST_F(PageHelp, TheHelpOfAHiddenItemIsNotShown) {
  rec().SIMTYP = 14;
  rec().NUNTS = 0;
  struct Hidden {
    Page page;
    const char* label;
    int item;
  };
  const Hidden hidden[] = {{MOORLN, "2", 9}, {MORLN2, "3", 7}, {MORLN2, "3", 8}, {MORLN2, "3", 9}, {MOROT1, "20", 41}};
  for (const Hidden& h : hidden) {
    const std::string tag = "page " + std::string(h.label) + " item " + std::to_string(h.item);
    EXPECT_EQ(items_of(h.page, h.label).count(h.item), 0u) << tag;
    const std::string head = " ++> Item Number  " + std::string(h.item < 10 ? " " : "") + std::to_string(h.item);
    clear_screen_text();
    answers("?" + std::to_string(h.item) + "\n\n\n");
    h.page(h.label);
    EXPECT_EQ(count(head + "\n\n ++> Sorry, no help for this line...\n"), 1) << tag << screen();
    clear_screen_text();
    answers("?\n" + std::string(15, '\n'));
    h.page(h.label);
    EXPECT_EQ(count(" ++> Item Number  " + std::to_string(h.item) + "\n"), 0) << tag;
  }
  // A two-body case shows page 2 item 9 and its help.
  rec().SIMTYP = 13;
  clear_screen_text();
  answers("?9\n\n\n");
  MOORLN("2");
  EXPECT_EQ(count("     How the vessel and the buoy are joined"), 1);
}

// The notes of page 20 that name the report and section an item adds, and
// that item 17 needs item 16.
TEST_F(PageHelp, OutputNotesNameTheirReportAndSection) {
  rec().SIMTYP = 14;
  const std::pair<int, const char*> notes[] = {
      {16, "     \"Yes\" writes the wave-frequency fairlead motions and line load RAOs:\n"
           "     sections VII (at the fairlead) and IX of \"DYNOUT.qrpt\".\n"},
      {17, "     \"Yes\" compares static and dynamic line load RAOs at the fairlead:\n"
           "     section VIII of \"DYNOUT.qrpt\".  It needs item 16: without it no\n"
           "     comparison is written, and the final page's checks warn.\n"},
      {18, "     \"Yes\" writes the wave-frequency line load RAOs at the anchor:\n"
           "     section VII of \"DYNOUT.qrpt\" (at the anchor).\n"},
      {19, "     \"Yes\" analyses the wave-frequency motions and loads at a set\n"
           "     low-frequency offset: section X of \"SNAPOUT.qrpt\".\n"},
      {5, "     \"Yes\" writes the low-frequency motions and loads data: \"LOWOUT.qrpt\",\n"
          "     sections III to VI.\n"},
  };
  for (const auto& [item, text] : notes) {
    clear_screen_text();
    answers("?" + std::to_string(item) + "\n\n\n");
    MOROT1("20");
    EXPECT_EQ(count(" ++> Item Number  " + std::string(item < 10 ? " " : "") + std::to_string(item) + "\n\n" + text), 1)
        << screen();
  }
}

// Page 21: what a run by quelda-run does with the report destination and the
// debug switch, and the help of the treatment screen, which points to it.
TEST_F(PageHelp, OutputOptions2NotesSayWhatTheAnalysisProgramDoes) {
  const std::pair<int, const char*> notes[] = {
      {4, "     Where the editor's wave report (final page, item 6) goes: the console\n"
          "     or the file \"WAVEOUT.qrpt\"; chosen on its own screen.  quelda-run\n"
          "     writes every report to disk, whatever this item holds.\n"},
      {12, "     \"On\" is kept in the case but asks nothing: quelda-run reads no\n"
           "     answers and runs with the debug switch off.\n"},
  };
  for (const auto& [item, text] : notes) {
    clear_screen_text();
    answers("?" + std::to_string(item) + "\n\n\n");
    MOROT2("21");
    EXPECT_EQ(count(" ++> Item Number  " + std::string(item < 10 ? " " : "") + std::to_string(item) + "\n\n" + text), 1)
        << screen();
  }
}

TEST_F(PageHelp, TheTreatmentScreenHasHelp) {
  rec().LBOUND = 1;
  // "?" on the screen: every note, on two screens, then the screen again.
  clear_screen_text();
  answers("3\n?\n\n\n0\n0\n");
  MOROT2("21");
  EXPECT_EQ(count(" ****  Peak Line-Load Treatment Notes  ****"), 1);
  EXPECT_EQ(count(" ++> Item Number  "), 6);
  EXPECT_EQ(count(" ++> Sorry, no help"), 0);
  EXPECT_EQ(count(" +++ Peak Line-Load Treatment Options +++"), 2);
  EXPECT_EQ(count("\n ++> Item Number  1\n\n"
                  "     Marvane lower bound: the wave-frequency line loads are computed at\n"
                  "     the mean low-frequency offset, and their peak is joined to the\n"
                  "     low-frequency loads statistically.\n"),
            1)
      << screen();
  EXPECT_EQ(rec().LBOUND, 1);
  // "?6": the note of the treatment not yet available.
  clear_screen_text();
  answers("3\n?6\n\n0\n0\n");
  MOROT2("21");
  EXPECT_EQ(count(" ++> Item Number   6\n\n"
                  "     Marvane full joint probability distribution: not yet available;\n"
                  "     choosing it keeps the treatment as it was.\n"),
            1)
      << screen();
  EXPECT_EQ(rec().LBOUND, 1);
}

}  // namespace
