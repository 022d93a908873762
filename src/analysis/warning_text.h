// The mean equilibrium's long warnings: their words, the lines they wrap
// into, and the units that show them.  Words a line of a warning must not
// part (a number and its unit) are joined by kBond, which prints as a blank.
#pragma once
#include <string>
#include <string_view>
#include <vector>

inline constexpr char kBond = '\x1f';

// An error E (a fraction) as a percentage rounded up to a tenth, no
// understatement, bonded to its unit: "1.3" kBond "percent".
std::string percent_text(double e);

// LINES on the screen (EDUNIT) and, with LPRINT, in the report (IUNIT) too
// when that is another unit.
void write_warning_lines(const std::vector<std::string>& lines, bool LPRINT);

// TEXT after " ++> Warning: ", wrapped (qio::lines_in_columns) between an empty line
// and ITEMS, the line that names the items to change, then an empty line;
// its bonds print as blanks.  Written as write_warning_lines writes.
void write_bonded_warning(const std::string& text, std::string_view items, bool LPRINT);
