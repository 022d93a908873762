#include "session/table_rows.h"

#include <algorithm>
#include <cmath>

#include "vexnal/bessel_gamma.h"

namespace {

constexpr int kFarTooManyRows = 1000000;  // a count of rows no table has

// The rows that keep each load of the fine spacing within twice the one
// before it: the equal steps 0.9 TLOAD / (N - NCROSSOVER - 1), as the line
// statics compute them, no larger than the last doubled load, HMIN times
// 2^(NCROSSOVER - 2); from NEEDED on.  Below row 3 no load is doubled.
int fewest_fine_rows(float TLOAD, float HMIN, int NCROSSOVER, int needed) {
  if (NCROSSOVER < 2) return needed;
  const float doubled = std::ldexp(HMIN, NCROSSOVER - 2);
  const double steps = std::ceil(0.9 * static_cast<double>(TLOAD) / static_cast<double>(doubled));
  if (!(steps < kFarTooManyRows)) return kFarTooManyRows;
  int n = std::max(needed, NCROSSOVER + 1 + static_cast<int>(steps) - 1);
  while (0.9f * TLOAD / static_cast<float>(n - NCROSSOVER - 1) > doubled) ++n;
  return n;
}

// The rows that keep the geometric growth from HMIN to TLOAD within a
// doubling a row: N - 2 >= log2(TLOAD / HMIN); from NEEDED on.
int fewest_geometric_rows(float TLOAD, float HMIN, int needed) {
  const double growth = std::log2(static_cast<double>(TLOAD) / static_cast<double>(HMIN));
  if (!(growth > 0.0)) return needed;
  if (!(growth < kFarTooManyRows)) return kFarTooManyRows;
  return std::max(needed, 2 + static_cast<int>(std::ceil(growth - 1.0e-9)));
}

}  // namespace

RowSpacing row_spacing(float TLOAD, float HMIN, int NUMTAB, bool fine) {
  RowSpacing s;
  s.fine = fine;
  s.HMIN = HMIN;
  s.TMPRAT = TLOAD / HMIN;
  // Far more halvings than a table has rows only lead to its refusal.
  s.NCROSSOVER = ITRUNC(std::log(0.1f * TLOAD / HMIN) / std::log(2.0f), OnBadReal::Saturate,
                        "line tables: halvings of the smallest load", -kFarTooManyRows, kFarTooManyRows) +
                 1;
  s.needed = fine ? std::max(s.NCROSSOVER + 2, 3) : 3;
  if (NUMTAB < s.needed) return s;
  s.HINC = 0.9f * TLOAD / static_cast<float>(NUMTAB - s.NCROSSOVER - 1);
  s.EXPC = std::log(s.TMPRAT) / static_cast<float>(NUMTAB - 2);
  return s;
}

double row_load(const RowSpacing& s, double BEFORE, int ROW) {
  if (!s.fine) return s.HMIN * std::exp(static_cast<float>(ROW - 2) * s.EXPC);
  const double twice = 2.0 * BEFORE;
  return ROW > s.NCROSSOVER ? twice / 2.0 + s.HINC : twice;
}

TableSpacing table_spacing(const TPCM& t, int TENDON_FLG) {
  TableSpacing s;
  float hmin = t.HMIN();
  if (hmin <= 0.0f) {
    s.LEGACY_INC = 0;
    hmin = own_table_start(TENDON_FLG, t.TLOAD());
  }
  const float h1 = t.HTENS[0];
  const bool fine = t.SIMTYP == 14 || (t.LODTYP == 0 && h1 == 90.0f) || (t.LODTYP == 1 && h1 == 0.0f) ||
                    (t.LODTYP == 3 && h1 == 0.0f) || s.LEGACY_INC == 0;
  s.rows = row_spacing(t.TLOAD(), hmin, t.NUMTAB(), fine);
  s.fewest = fine ? fewest_fine_rows(t.TLOAD(), hmin, s.rows.NCROSSOVER, s.rows.needed)
                  : fewest_geometric_rows(t.TLOAD(), hmin, s.rows.needed);
  return s;
}

int fewest_table_rows(const TPCM& t) {
  const float load = t.TLOAD(), smallest = t.HMIN();
  if (!(std::isfinite(load) && load > 0.0f && std::isfinite(smallest))) return 3;
  return table_spacing(t, tendon_flag(t)).fewest;
}
