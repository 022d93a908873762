// Test support of the line-load report pages: a report file on unit 1, read
// back as its lines, and the column helpers the expected pages are built with.
#pragma once
#include <string>
#include <vector>

#include "linedyn/line_dynamics.h"
#include "linestatics/line_tables.h"
#include "session/case_record.h"
#include "support/console_fixture.h"
#include "sysutl/units.h"
#include "vessel/wave_grid.h"

namespace rpt {

inline std::string pad(std::string s, std::size_t w) {
  s.resize(w, ' ');
  return s;
}
inline std::string rj(const std::string& s, std::size_t w) {
  return s.size() >= w ? s : std::string(w - s.size(), ' ') + s;
}
inline std::string sp(int n) { return std::string(static_cast<std::size_t>(n), ' '); }
// A dotted report line: 10 blanks, label, blank, 37 - length dots, the value
// text in 10 columns, a blank and the 16-column unit.
inline std::string dotted(const std::string& label, const std::string& value, const std::string& unit) {
  return sp(10) + label + " " + std::string(37 - label.size(), '.') + rj(value, 10) + " " + pad(unit, 16);
}

class ReportPagesTest : public qtest::ConsoleTest {
 protected:
  void SetUp() override {
    ConsoleTest::SetUp();
    reset_case_record();
    reset_line_tables();
    reset_line_loads();
    reset_line_ends();
    TPCM& c = tpcm();
    c.NUNTS = 0;
    c.EDUNIT = 6;
    c.NUMTAB() = 90;
    wavcom().G = 32.152f;
  }
  void open_report() { ASSERT_EQ(qio::open_unit(1, "REPORT.qrpt", qio::Form::Text, qio::Mode::Write), 0); }
  // The lines written on unit 1 (CR LF ends), the unit closed first.
  std::vector<std::string> report_lines() {
    qio::close_unit(1);
    const std::string text = qtest::slurp("REPORT.qrpt");
    std::vector<std::string> lines;
    std::size_t p = 0;
    while (p < text.size()) {
      std::size_t e = text.find("\r\n", p);
      if (e == std::string::npos) e = text.size();
      lines.push_back(text.substr(p, e - p));
      p = e + 2;
    }
    return lines;
  }
};

}  // namespace rpt
