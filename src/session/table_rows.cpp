#include "session/table_rows.h"

#include <cmath>

#include "vexnal/bessel_gamma.h"

namespace {

constexpr int kFarTooManyRows = 1000000;  // a count of rows no table has

}  // namespace

TableSpacing table_spacing(const TPCM& t, int TENDON_FLG) {
  TableSpacing s;
  s.HMIN = t.HMIN();
  if (s.HMIN <= 0.0f) {
    s.LEGACY_INC = 0;
    s.HMIN = own_table_start(TENDON_FLG, t.TLOAD());
  }
  const float h1 = t.HTENS[0];
  s.fine = t.SIMTYP == 14 || (t.LODTYP == 0 && h1 == 90.0f) || (t.LODTYP == 1 && h1 == 0.0f) ||
           (t.LODTYP == 3 && h1 == 0.0f) || s.LEGACY_INC == 0;
  // Far more halvings than a table has rows only lead to its refusal.
  s.NCROSSOVER = ITRUNC(std::log(0.1f * t.TLOAD() / s.HMIN) / std::log(2.0f), OnBadReal::Saturate,
                        "line tables: halvings of the smallest load", -kFarTooManyRows, kFarTooManyRows) +
                 1;
  if (s.fine && s.NCROSSOVER + 2 > 3) s.fewest = s.NCROSSOVER + 2;
  return s;
}

int fewest_table_rows(const TPCM& t) {
  const float load = t.TLOAD(), smallest = t.HMIN();
  if (!(std::isfinite(load) && load > 0.0f && std::isfinite(smallest))) return 3;
  return table_spacing(t, tendon_flag(t)).fewest;
}
