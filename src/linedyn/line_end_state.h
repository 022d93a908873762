// The per-line end quantities the irregular-wave drivers (RANLIN and the
// snapshot loads) share: the end motions of a line taken into ENDCOM, the
// split of its relative motion between the two ends, and a level's extreme
// end tensions.
#pragma once

#include "linedyn/line_dynamics.h"
#include "linestatics/line_tables.h"
#include "linedyn/motcom.h"

namespace ldyn {

// The RMS end motions of line i (0-based) into ENDCOM; the relative motion is
// the hawser's own when `hawser` is set, else the fairlead's.
inline void take_end_motions(int i, bool hawser) {
  EndcomRecord& E = endcom();
  const MotcomRecord& M = motcom();
  E.TGNRM1 = M.TNORM1[i];
  E.TGNRM2 = M.TNORM2[i];
  E.TGTAN1 = M.TTAN1[i];
  E.TGTAN2 = M.TTAN2[i];
  E.BGNRM1 = M.BNORM1[i];
  E.BGNRM2 = M.BNORM2[i];
  E.BGTAN1 = M.BTAN1[i];
  E.BGTAN2 = M.BTAN2[i];
  if (hawser) {
    E.RLNRM1 = M.RNORM1[i];
    E.RLNRM2 = M.RNORM2[i];
    E.RLTAN1 = M.RTAN1[i];
    E.RLTAN2 = M.RTAN2[i];
  } else {
    E.RLNRM1 = E.TGNRM1;
    E.RLNRM2 = E.TGNRM2;
    E.RLTAN1 = E.TGTAN1;
    E.RLTAN2 = E.TGTAN2;
  }
}

struct EndSplit {
  float FRACT = 1.0f;  // share of the relative motion at the fairlead
  float FRACB = 0.0f;  // share at the anchor end
};

// Split of the relative motion in proportion to the ends' own variances (from
// ENDCOM); two motionless ends give the whole (zero) motion to the fairlead.
inline EndSplit end_split() {
  const EndcomRecord& E = endcom();
  const float AMP = E.TGTAN1 * E.TGTAN1 + E.BGTAN1 * E.BGTAN1;
  EndSplit s;
  if (AMP > 0.0f) {
    s.FRACT = E.TGTAN1 * E.TGTAN1 / AMP;
    s.FRACB = E.BGTAN1 * E.BGTAN1 / AMP;
  }
  return s;
}

// Extreme end tensions of level x (0-based) into ENDCOM from the mean end
// tensions and friction (LINCOM TPTEN0, BTTEN0, FRICTN), the dynamic
// excursions (top/bottom, plus/minus) and the quasi-static changes STOPFP and
// STOPFM; where the catenary floor holds, no least tension falls below the
// floors TMPT (top) and TMPB (bottom).
inline void set_level_extremes(int x, float thp, float thm, float bhp, float bhm, float STOPFP, float STOPFM,
                               bool floored, float TMPT, float TMPB) {
  EndcomRecord& E = endcom();
  const LincomRecord& L = LINCOM;
  const double tp0 = L.TPTEN0, bt0 = L.BTTEN0, fr = L.FRICTN;
  E.TEXMX[x] = static_cast<float>(tp0 + thp);
  E.TEXMN[x] = static_cast<float>(tp0 - thm);
  E.TEXMXSTAT[x] = static_cast<float>(tp0 + STOPFP);
  E.TEXMNSTAT[x] = static_cast<float>(tp0 + STOPFM);
  E.BEXMX[x] = static_cast<float>(bt0 + bhp - fr);
  E.BEXMN[x] = static_cast<float>(bt0 - bhm - fr);
  E.BEXMXSTAT[x] = static_cast<float>(bt0 + STOPFP - fr);
  E.BEXMNSTAT[x] = static_cast<float>(bt0 + STOPFM - fr);
  if (floored) {
    if (E.TEXMN[x] < TMPT) E.TEXMN[x] = TMPT;
    if (E.TEXMNSTAT[x] < TMPT) E.TEXMNSTAT[x] = TMPT;
    for (float* v : {&E.BEXMX[x], &E.BEXMN[x], &E.BEXMXSTAT[x], &E.BEXMNSTAT[x]})
      if (*v < TMPB) *v = TMPB;
  }
}

}  // namespace ldyn
