// Whether a line is among the case's lines whose dynamics are evaluated.
#pragma once

#include "session/case_record.h"

// Line l (1-based) is in the case's list IDYNEV of NDYNEV evaluated lines
// (a count outside 0..150 taken at the nearer bound).
inline bool line_evaluated(int l) {
  const TPCM& c = tpcm();
  const int n = c.NDYNEV < 0 ? 0 : (c.NDYNEV > 150 ? 150 : c.NDYNEV);
  for (int i = 0; i < n; ++i)
    if (c.IDYNEV[i] == l) return true;
  return false;
}
