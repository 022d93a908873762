// The item notes of editor pages 2, 3, 4, 20 and 21.
#include <gtest/gtest.h>

#include <regex>
#include <set>
#include <sstream>
#include <string>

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
     "     The number of rows of the line tables, 2 to 90.", 14},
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
  for (const HelpCase& c : kHelpCases) {
    clear_screen_text();
    answers("?\n" + std::string(15, '\n'));
    c.page(c.label);
    EXPECT_EQ(rec().LBACK, 0) << c.label;
    EXPECT_EQ(count(c.heading), 1) << c.label;
    EXPECT_EQ(count(" ++> Item Number  "), c.notes) << c.label;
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

}  // namespace
