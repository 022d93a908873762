// Small writers shared by the help screens of the vessel and environment pages.
#pragma once
#include <initializer_list>
#include <string>
#include <string_view>

#include "sysutl/fmt.h"
#include "sysutl/units.h"

namespace vhelp {

inline void put(int unit, std::string_view s) { qio::write_line(unit, s); }

inline void text(int unit, std::initializer_list<const char*> ls) {
  for (const char* l : ls) qio::write_line(unit, l);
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

}  // namespace vhelp
