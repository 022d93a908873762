// The common frame of the mooring and output-option pages 2, 3, 4, 20 and
// 21: the page title, the item lines (a blank, a 51-character label of the
// item number, ") ", the text and a dot leader, then the value), the page
// loop with its navigation answers, the choice screens and the line-number
// list editor.
#pragma once
#include <array>
#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <string_view>

#include "session/case_record.h"

namespace mpage {

inline constexpr int KBD = 5;

// The 51-character label: I2, ") ", TEXT, a blank and dots to column 50, a blank.
std::string label(int n, std::string_view text);

void yesno_line(int u, int n, std::string_view text, int value);
// A real value (F10.2) followed by the unit label UNIT (none when empty).
void real_line(int u, int n, std::string_view text, float value, std::string_view unit);
void int_line(int u, int n, std::string_view text, int value);
// The count of a list, in parentheses.
void count_line(int u, int n, std::string_view text, int count);
void word_line(int u, int n, std::string_view text, std::string_view word);

// The help note of one item: up to three lines.
struct ItemNote {
  int item;
  std::array<std::string_view, 3> lines;
};

// The help of a page: its heading and the notes of its items, in item order;
// SHOWN (when set) tells whether the page shows item n for the case, and the
// help of an item the page hides is not shown either.
struct PageHelp {
  std::string_view heading;
  std::span<const ItemNote> notes;
  bool (*shown)(const TPCM& t, int n) = nullptr;
};

// The note of item N, or none.
const ItemNote* note_of(const PageHelp& help, int n);

// The help screens of a page: ITEM 0 the note of every item the page shows,
// four to a screen; ITEM n the note of item n (the no-help line when it has
// none or the page hides it); a pause after each screen.  The page's IPAG is
// left as it was.
void show_help(TPCM& t, const PageHelp& help, int item);

// The page: the screen (cleared unless printing), the title from column 18,
// the items drawn by DRAW; in print mode TWOPG and LBACK 0; otherwise the
// prompt, after which "?" shows the help (on item n for "?n") and the page
// again, 0 or a negative code returns, an item number goes to ACT before the
// page is shown again (or returns, when a screen of the item took a jump and
// left it in LBACK), and a number that is no item of the page (none with a
// help note, or one SHOWN hides) shows the page again with a note.
void run_page(TPCM& t, std::string_view PAGE, std::string_view title, int last, const PageHelp& help,
              const std::function<void()>& draw, const std::function<void(int)>& act);

// A choice screen: HEADING, then the ENTRIES numbered from 1, each followed
// by an empty line; "?" (or "?n") shows HELP (every note, or the note of entry
// n) when given, else the no-help note, and a redisplay shows the screen
// again.  The answer: 1..entries, or 0 for no choice (a blank, a letter);
// a number past the entries is no choice and shows the screen again with a
// note; a jump is no choice either and leaves it in t.LBACK for the page.
int choose(TPCM& t, std::string_view heading, std::span<const std::string> entries, const PageHelp* help = nullptr);

// The list editor on line numbers: LIST(1..COUNT) through the one-column
// editor under HEADER; a list holding a number outside 1..LIMIT is refused
// with a message and a pause, LIST staying as it was (false).
bool edit_line_list(TPCM& t, std::string_view header, std::span<std::int32_t> list, int count, int limit);

// The same on a list of counts: every entry clamped to 0..LIMIT.
void edit_count_list(TPCM& t, std::string_view header, std::span<std::int32_t> list, int count, int limit);

}  // namespace mpage
