/*
 * Finds positions, counted from 1, of a frequency among the case's periods and of a heading among
 * the RAO headings.
 */
#include "vessel/lookups.h"

#include <cmath>

#include "session/case_record.h"
#include "sysutl/stop.h"
#include "vexnal/constants.h"
#include "vexnal/tables.h"

void GRIDPT(float OMEGA, int& JJ) {
  const TPCM& t = tpcm();
  const int nwp = t.NWP;
  if (nwp <= 1) {
    JJ = 1;
    return;
  }
  if (nwp > 100) qio::internal_error("GRIDPT: more than 100 periods");
  const float period = kTwoPi / OMEGA;
  const std::span<const float> T(t.T, 100);
  int ier = 0, mn = 1;
  BSRCH(T, period, ier, mn, nwp);
  const bool lup = !(T[0] - T[nwp - 1] > 0.0f);
  const float delta = T[mn] - T[mn - 1];
  JJ = mn;
  // The pair is T[mn - 1] and T[mn]: with 8 and 10, period 9.5 gives 1 > 0.5 and takes mn + 1,
  // while 9 gives 1 > 1, false, and stays at mn.
  if (std::fabs(0.5f * delta) > std::fabs(T[mn] - period)) JJ = mn + 1;
  // Beyond the ends of the grid.
  const float first = T[0], last = T[nwp - 1];
  if (lup) {
    if (period < first) JJ = 1;
    if (period > last) JJ = nwp;
  } else {
    // On a falling grid the longest period comes first, so the end tests swap.
    if (period > first) JJ = 1;
    if (period < last) JJ = nwp;
  }
}

void LOGFIL(int& MATCH, float HEADG, std::span<const float> RAOANG, int NRAO) {
  MATCH = 0;
  if (NRAO > static_cast<int>(RAOANG.size())) qio::internal_error("LOGFIL: heading count beyond the list");
  for (int k = 1; k <= NRAO; ++k)
    if (std::fabs(HEADG - RAOANG[k - 1]) < 0.05f) MATCH = k;
}
