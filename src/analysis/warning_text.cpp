/*
 * Builds warning text whose bonded words stay together through wrapping, then writes the finished
 * lines to one or two units.
 */
#include "analysis/warning_text.h"

#include <algorithm>
#include <cmath>

#include "session/case_record.h"
#include "sysutl/fmt.h"
#include "sysutl/text_fields.h"
#include "sysutl/units.h"

std::string percent_text(double e) {
  // An error of 0.0123 gives 12.3, raised to 13, hence 1.3.
  const auto tenths = static_cast<float>(std::ceil(1000.0 * e) / 10.0);
  return qio::without_leading_blanks(qio::fmt_f(tenths, 12, 1)) + kBond + "percent";
}

void write_warning_lines(const std::vector<std::string>& lines, bool LPRINT) {
  const TPCM& c = tpcm();
  for (const std::string& s : lines) qio::write_line(c.EDUNIT, s);
  if (LPRINT && c.IUNIT != c.EDUNIT)
    for (const std::string& s : lines) qio::write_line(c.IUNIT, s);
}

void write_bonded_warning(const std::string& text, std::string_view items, bool LPRINT) {
  std::vector<std::string> lines = qio::lines_in_columns(" ++> Warning: " + text);
  // Bonds become blanks only after wrapping; earlier, a line could break there.
  for (std::string& line : lines) std::replace(line.begin(), line.end(), kBond, ' ');
  lines.insert(lines.begin(), "");
  lines.emplace_back(items);
  lines.emplace_back();
  write_warning_lines(lines, LPRINT);
}
