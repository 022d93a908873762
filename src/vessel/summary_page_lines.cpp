#include "vessel/summary_page_lines.h"

#include "session/case_record.h"
#include "sysutl/fmt.h"
#include "sysutl/screen.h"
#include "sysutl/units.h"
#include "vexnal/units_labels.h"

namespace summary_page {

std::string rtrim(std::string s) {
  while (!s.empty() && s.back() == ' ') s.pop_back();
  return s;
}

std::string cap(int code) { return rtrim(CAPUN(code)); }

void line(int unit, std::string s) { qio::write_line(unit, rtrim(std::move(s))); }

void blanks(int unit, int n) {
  for (int i = 0; i < n; ++i) qio::write_line(unit, "");
}

void title_box(int unit, std::string_view title) {
  const std::string edge = "   **" + std::string(72, ' ') + "**";
  qio::write_line(unit, edge);
  qio::write_line(unit, "   " + std::string(title));
  qio::write_line(unit, edge);
}

void heading(int unit, std::string_view text, int around) {
  blanks(unit, around);
  line(unit, "     " + std::string(text));
  blanks(unit, around);
}

void value_i(int unit, std::string_view label, float v, const std::string& unit_word, bool blank) {
  std::string s(15, ' ');
  s += label;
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
  if (t.IUNIT == t.EDUNIT) PRSRET(t.EDUNIT, qio::kKeyboardUnit, t.LBACK);
  return t.LBACK < 0;
}

}  // namespace summary_page
