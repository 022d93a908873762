/*
 * Writes the twelve-column rows of the summary and supplies small helpers for its statistics. The
 * writers differ in where the tabs stand, and the format string of each must match the order in
 * which its items are queued.
 */
#include "export/spreadsheet/summary_rows.h"

#include <cmath>

#include "session/case_record.h"
#include "sysutl/fmt.h"

namespace xcl {

namespace {

// Queues the label, then a tab before each value; tail adds a last tab and needs a layout ending
// in a further A.
void row(int unit, std::string_view layout, std::string_view label, const Columns& v, bool tail) {
  qio::Items items;
  items.reserve(27);
  items.emplace_back(label);
  for (float x : v) {
    items.emplace_back(kTab);
    items.emplace_back(x);
  }
  if (tail) items.emplace_back(kTab);
  qio::fwrite(unit, layout, items);
}

}  // namespace

void write_row(int unit, std::string_view label, const Columns& v) {
  // The fourth column, the bandwidth, has four decimals and the others two.
  row(unit, "(1X,A,3(A,F12.2+),A,F12.4+,8(A,F12.2+))", label, v, false);
}

void write_row_tab_ended(int unit, std::string_view label, const Columns& v) {
  row(unit, "(1X,A,3(A,F12.2+),A,F12.4+,8(A,F12.2+),A)", label, v, true);
}

void write_row_values_tabbed(int unit, std::string_view label, const Columns& v) {
  qio::Items items;
  items.reserve(25);
  items.emplace_back(label);
  for (float x : v) {
    items.emplace_back(x);
    items.emplace_back(kTab);
  }
  qio::fwrite(unit, "(1X,A,3(F12.2+,A),F12.4+,A,8(F12.2+,A))", items);
}

float rss(float a, float b) { return std::sqrt(a * a + b * b); }

float zero_up(float two_pi_rms, float rate) { return rate == 0.0f ? 0.0f : two_pi_rms / rate; }

int evaluated_lines(int (&lines)[150]) {
  const TPCM& t = tpcm();
  const int n = t.NDYNEV < 0 ? 0 : (t.NDYNEV > 150 ? 150 : t.NDYNEV);
  const int nlin = t.NLIN < 0 ? 0 : (t.NLIN > 150 ? 150 : t.NLIN);
  int count = 0;
  for (int k = 0; k < n; ++k) {
    const int l = t.IDYNEV[k];
    // List order and repeats are kept. With NLIN = 8, the entries 3, 0, 9, 5 leave 3, 5 and a
    // count of 2.
    if (l >= 1 && l <= nlin) lines[count++] = l;
  }
  return count;
}

}  // namespace xcl
