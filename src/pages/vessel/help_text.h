// Small writers shared by the help screens of the vessel and environment pages.
#pragma once
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

#include "sysutl/fmt.h"
#include "sysutl/screen.h"
#include "sysutl/units.h"

namespace vhelp {

inline void put(int unit, std::string_view s) { qio::write_line(unit, s); }

inline void text(int unit, std::initializer_list<std::string_view> ls) {
  for (std::string_view l : ls) qio::write_line(unit, l);
}

// An empty line, then the lines.
inline void text_after_blank(int unit, std::initializer_list<std::string_view> ls) {
  qio::write_line(unit, "");
  text(unit, ls);
}

// " " + n stars + "  " + title + "  " + n stars.
inline void star_title(int unit, std::string_view title, int n) {
  const std::string stars(static_cast<std::size_t>(n), '*');
  qio::write_line(unit, " " + stars + "  " + std::string(title) + "  " + stars);
}

// A text starting in column `col`.
inline void at_column(int unit, int col, std::string_view s) {
  qio::write_line(unit, std::string(static_cast<std::size_t>(col - 1), ' ') + std::string(s));
}

// A number as one digit below 10, else in two columns.
inline std::string short_number(int n) { return n < 10 && n >= 0 ? qio::fmt_i(n, 1) : qio::fmt_i(n, 2); }

// An empty line, " ++> Sorry, no help for this line..." and an empty line.
inline void no_help_line(int unit) {
  qio::write_line(unit, "");
  qio::write_line(unit, " ++> Sorry, no help for this line...");
  qio::write_line(unit, "");
}

// The help of one item LINE: an empty line, " ++> Item Number  LINE", then the
// chosen note after an empty line (the no-help line when there is none), and
// one pause.
inline void one_item_note(int unit, int KBD, int& LINE, void (*note)(int)) {
  qio::write_line(unit, "");
  qio::write_line(unit, " ++> Item Number  " + qio::fmt_i(LINE, 2));
  if (note != nullptr) {
    qio::write_line(unit, "");
    note(unit);
  } else {
    no_help_line(unit);
  }
  PRSRET(unit, KBD, LINE);
}

// The numbered notes of a help page.  LINE 0: the screens in turn, each note
// under an empty line and " ++> Item Number  n", a pause after each screen
// and a clear between screens; LINE n: the note of item n (or the no-help
// line when n is outside 1..max_item), then one pause.  note(n) writes the
// text of item n.
template <class Note>
void numbered_notes(int unit, int KBD, int& LINE, const std::vector<std::vector<int>>& screens, int max_item,
                    Note note) {
  if (LINE == 0) {
    bool first = true;
    for (const auto& s : screens) {
      if (!first) CLEAR(unit);
      first = false;
      for (int n : s) {
        qio::write_line(unit, "");
        qio::write_line(unit, " ++> Item Number  " + short_number(n));
        note(n);
      }
      PRSRET(unit, KBD, LINE);
    }
    return;
  }
  qio::write_line(unit, " ++> Item Number  " + qio::fmt_i(LINE, 2));
  if (LINE >= 1 && LINE <= max_item)
    note(LINE);
  else
    no_help_line(unit);
  PRSRET(unit, KBD, LINE);
}

}  // namespace vhelp
