// Line type 1 of a case record cut into sublines of equal length, each a
// copy of its first (composition, diameter, weights, compliance, strength,
// added-mass and drag coefficients): the same line in more pieces.  With
// `mixed` the last is twice as heavy, thicker and stiffer (a heavier end
// piece).  The option matrix analyses such cases, and the tests of the
// strength warnings give the pieces strengths of their own.
#pragma once
#include <cstring>

#include "session/case_record.h"

namespace fuzz {

inline void split_sublines(TPCM& t, int n, bool mixed = false) {
  const float length = t.SLEN[0][0];
  t.NELEM[0] = n;
  for (int e = 0; e < n; ++e) {
    t.SLEN[0][e] = length / static_cast<float>(n);
    t.DIAM[0][e] = t.DIAM[0][0];
    t.WETWT[0][e] = t.WETWT[0][0];
    t.DRYWT[0][e] = t.DRYWT[0][0];
    t.TBRK[0][e] = t.TBRK[0][0];
    t.COFMST[0][e] = t.COFMST[0][0];
    t.COFDMT[0][e] = t.COFDMT[0][0];
    std::memcpy(t.SCOMP[0][e], t.SCOMP[0][0], sizeof t.SCOMP[0][0]);
    for (int a = 0; a < 3; ++a) t.ALPHA[0][e][a] = t.ALPHA[0][0][a];
  }
  if (mixed) {
    const int e = n - 1;
    t.WETWT[0][e] *= 2.0f;
    t.DRYWT[0][e] *= 2.0f;
    t.DIAM[0][e] *= 1.2f;
    t.ALPHA[0][e][0] *= 0.5f;
  }
}

}  // namespace fuzz
