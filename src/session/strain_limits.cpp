/*
 * Scans the sublines with type and element numbers from 1 over arrays from 0, and stops at the
 * first law that turns within solve_limit.
 */
#include "session/strain_limits.h"

#include <algorithm>

#include "vexnal/flags.h"
#include "vexnal/strain_turn.h"

namespace strain_limits {

double solve_limit(double tbrk, double tload) {
  // Written as a negation so that a NaN strength also lands here.
  if (!(tbrk > 0.0)) return 100.0 * tload;
  return std::max(2.0 * tbrk, tload);
}

Turning first_turning(const TPCM& t, double tload) {
  const int ntyp = type_count(t);
  for (int k = 1; k <= ntyp; ++k) {
    const int n = element_count(t, k);
    for (int e = 1; e <= n; ++e) {
      if (BITVAL(t.STRESS_STRAIN_FILE[k - 1], e) == 1) continue;
      const float* a = t.ALPHA[k - 1][e - 1];
      const double limit = solve_limit(t.TBRK[k - 1][e - 1], tload);
      const double turn = vx::strain_turn(a[0], a[1], a[2]);
      if (limit > 0.0 && turn <= limit) return {k, e, turn, limit};
    }
  }
  return {};
}

}  // namespace strain_limits
