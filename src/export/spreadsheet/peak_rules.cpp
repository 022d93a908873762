/*
 * Combines LF and WF responses into sigmas and extremes for the summary. GETLOADS does this for
 * one vessel load component by scanning groups of snapshots, while MAX_MIN_FILTER feeds one line's
 * tables to the shared rule_extremes and then orders the results. Both work only on their
 * arguments, and their level, side and snapshot numbers count from 1.
 */
#include "export/spreadsheet/peak_rules.h"

#include <algorithm>
#include <cmath>

#include "vexnal/blocks.h"

int effective_peak_rule(int LBOUND) { return (LBOUND >= 0 && LBOUND <= 4) ? LBOUND : 1; }

void GETLOADS(int ALGSEL, const float (&LFVARR)[13][6], const float (&WFVARR)[13][3][6], float FMEAN,
              float FMEAN0, int II, int WFPKID, int MSNPXP_WF, int MSNPXM_WF, int MSNPYP_WF, int MSNPYM_WF,
              float& GSIGLF, float& GMAXLF, float& GMINLF, float& GSIGHF, float& GWFEXTRM, float& GMAX,
              float& GMIN) {
  const int c = II - 1;
  auto LF = [&](int s) { return LFVARR[s - 1][c]; };
  auto WF = [&](int w, int s) { return WFVARR[s - 1][w - 1][c]; };
  static constexpr int kStorm[4] = {1, 2, 3, 4};
  static constexpr int kOne[4] = {9, 10, 5, 6};
  static constexpr int kTwo[4] = {11, 12, 7, 8};
  const int given[4] = {MSNPXP_WF, MSNPXM_WF, MSNPYP_WF, MSNPYM_WF};

  // 1. Shift from the mean snapshot to the reported mean.
  const float SNAPOUT_MEAN = LF(13);
  const float DELTA_MEAN = FMEAN - SNAPOUT_MEAN;
  // With FMEAN 120, FMEAN0 20 and a mean snapshot of 90, the shift is 10, so a storm snapshot of
  // 150 is reported as 160. The sigmas need no shift because they use deviations from the snapshot
  // mean.
  const float DELTA_MEAN0 = DELTA_MEAN - FMEAN0;

  // 2. LF sigma: mean of the one-sigma deviation and half the two-sigma one.
  float one = 0.0f, two = 0.0f;
  for (int s : kOne) one = std::max(one, std::fabs(LF(s) - SNAPOUT_MEAN));
  for (int s : kTwo) two = std::max(two, std::fabs(LF(s) - SNAPOUT_MEAN));
  const float G2SGLF = 0.5f * two;
  // Largest deviations of 10 at one sigma and 24 at two sigma give (10 + 12) / 2 = 11.
  GSIGLF = (one + G2SGLF) * 0.5f;

  // 3. LF extremes over the storm snapshots.
  float lmax = LF(1), lmin = LF(1);
  for (int s : kStorm) {
    lmax = std::max(lmax, LF(s));
    lmin = std::min(lmin, LF(s));
  }
  GMAXLF = lmax + DELTA_MEAN0;
  GMINLF = lmin + DELTA_MEAN0;

  // 4. WF sigma.
  float p = WF(1, kOne[0]), q = WF(2, kOne[0]), r = WF(2, kTwo[0]);
  for (int s : kOne) {
    p = std::max(p, WF(1, s));
    q = std::max(q, WF(2, s));
  }
  for (int s : kTwo) r = std::max(r, WF(2, s));
  const float G2SGHF1 = 0.5f * q;
  const float G2SGHF2 = 0.5f * r;
  // Three one-sigma estimates are averaged: p directly, q and r after halving. With p = 6, q = 13
  // and r = 14 the result is (6 + 6.5 + 7) / 3 = 6.5.
  GSIGHF = (p + G2SGHF1 + G2SGHF2) / 3.0f;

  // 5. WF extreme.
  if (ALGSEL == 6) {
    // Rule 6 pairs peak WF with the two-sigma snapshots and two-sigma WF with the given ones, so
    // neither side joins two peaks.
    float e = WF(3, kTwo[0]);
    for (int s : kTwo) e = std::max(e, WF(3, s));
    for (int m : given) e = std::max(e, WF(2, m));
    GWFEXTRM = e;
  } else {
    float e = WF(WFPKID, given[0]);
    for (int m : given) e = std::max(e, WF(WFPKID, m));
    GWFEXTRM = e;
  }

  // 6. Net extremes over the candidates LF +- WF, the sum formed first.
  float nmax = 0.0f, nmin = 0.0f;
  // The first candidate seeds both extremes; starting from 0 would give a false maximum when all
  // the candidates are negative.
  bool first = true;
  auto candidates = [&](const int (&group)[4], int w) {
    for (int s : group) {
      const float up = (LF(s) + WF(w, s)) + DELTA_MEAN0;
      const float down = (LF(s) - WF(w, s)) + DELTA_MEAN0;
      if (first) {
        nmax = nmin = up;
        first = false;
      }
      nmax = std::max({nmax, up, down});
      nmin = std::min({nmin, up, down});
    }
  };
  if (ALGSEL == 1) {
    candidates(kStorm, 3);
  } else if (ALGSEL == 6) {
    candidates(kStorm, 2);
    candidates(kTwo, 3);
  } else {
    candidates(kStorm, WFPKID);
  }
  GMAX = nmax;
  GMIN = nmin;
}

void MAX_MIN_FILTER(int IALG, int LBOUND, int SIGSEL, int ILIN, float& HFMAX, float& HFMIN, float& NETMAX,
                    float& NETMIN, const float (&HF_ARRAY)[2][6][6][150], const float (&LF_ARRAY)[2][6][150]) {
  const int l = ILIN - 1;
  auto LF = [&](int j, int k) { return LF_ARRAY[k - 1][j - 1][l]; };
  auto HF = [&](int j, int w, int k) { return HF_ARRAY[k - 1][w - 1][j - 1][l]; };
  // The sign bit of LF(1, 1) is copied: a negative zero gives -1 too.
  const float s = std::copysign(1.0f, LF(1, 1));
  // For a negative quantity s = -1 makes the WF part add to its size. With LF(3, 1) = -80, LF(3,
  // 2) = -30 and amplitudes of 10, up gives -90 and down gives -20.
  auto up = [&](int jl, int jh, int w) { return LF(jl, 1) + s * HF(jh, w, 1); };
  auto down = [&](int jl, int jh, int w) { return LF(jl, 2) - s * HF(jh, w, 2); };
  rule_extremes(IALG, LBOUND, SIGSEL, up, down, HF, first_larger, first_smaller, HFMAX, HFMIN, NETMAX, NETMIN);
  // The sign handling can leave the pairs reversed: the -90 and -20 above become a maximum of -20
  // and a minimum of -90.
  if (HFMIN > HFMAX) SWPVAL(HFMIN, HFMAX);
  if (NETMIN > NETMAX) SWPVAL(NETMIN, NETMAX);
}
