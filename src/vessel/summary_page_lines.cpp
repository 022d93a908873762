/*
 * Builds each summary-page record as a string padded to fixed columns and hands it to the record
 * writer, keeping nothing between calls.
 */
#include "vessel/summary_page_lines.h"

#include "session/case_record.h"
#include "sysutl/fmt.h"
#include "sysutl/screen.h"
#include "sysutl/text_fields.h"
#include "sysutl/units.h"
#include "vexnal/dialog.h"
#include "vexnal/units_labels.h"

namespace summary_page {

std::string cap(int code) { return std::string(qio::without_trailing_blanks(CAPUN(code))); }

void line(int unit, std::string s) { qio::write_line(unit, qio::without_trailing_blanks(s)); }

void title_box(int unit, std::string_view title) {
  // The edge is 3 + 2 + 72 + 2 = 79 columns wide; the title gets only the indent, so its text must
  // bring any side borders.
  const std::string edge = "   **" + std::string(72, ' ') + "**";
  qio::write_line(unit, edge);
  qio::write_line(unit, "   " + std::string(title));
  qio::write_line(unit, edge);
}

void heading(int unit, std::string_view text, int around) {
  LINES(unit, around);
  line(unit, "     " + std::string(text));
  LINES(unit, around);
}

void value_i(int unit, std::string_view label, float v, const std::string& unit_word, bool blank) {
  std::string s(15, ' ');
  s += label;
  // Cuts a label longer than 39 characters as well as dotting a shorter one, so the number starts
  // in column 55.
  s.resize(15 + 39, '.');
  s += qio::fmt_f(v, 10, 2);
  if (blank) s += ' ';
  s += unit_word;
  qio::write_line(unit, s);
}

void value_ii(int unit, std::string_view label, float v, const std::string& unit_word) {
  std::string s(15, ' ');
  s += label;
  s.resize(15 + 40, '.');
  line(unit, s + qio::fmt_f(v, 6, 1) + " " + unit_word);
}

bool again(TPCM& t) {
  // On any other unit there is no pause, and LBACK is judged as it stands.
  if (t.IUNIT == t.EDUNIT) PRSRET(t.EDUNIT, qio::kKeyboardUnit, t.LBACK);
  return t.LBACK < 0;
}

}  // namespace summary_page
