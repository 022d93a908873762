// The peak-load rules of the spreadsheet summary: how a low-frequency (LF)
// and a wave-frequency (WF) response combine into an extreme.
//
// Rule numbers (case word LBOUND for the case's own rule): 0 lower bound,
// 1 upper bound, 2 API n-sigma LF with peak WF, 3 Marvane n-sigma LF with
// peak WF, 4 API peak LF with n-sigma WF, 5 full joint probability (never
// computed), 6 API net loads best estimate (the summary's second pass).
//
// Levels (1-based): LF offset level 1 one sigma, 2 two sigma, 3 storm
// extreme, 4 mean position; WF level 1 one sigma, 2 two sigma, 3 peak; side 1
// plus (maximum), 2 minus (minimum).  Snapshot numbers of the snapshot load
// tables: storm {1, 2, 3, 4}, one sigma {9, 10, 5, 6}, two sigma
// {11, 12, 7, 8}, 13 the mean position.
#pragma once
#include <algorithm>

// The case's own rule as the summary applies it: 0 to 4 stand, any other
// value (only a damaged case file holds one) is taken as 1, the upper bound.
int effective_peak_rule(int LBOUND);

// Low-frequency, wave-frequency and net statistics of vessel load component
// II (1 Fx .. 6 Mz) from the snapshot load tables LFVARR (component,
// snapshot), declared [13][6], and WFVARR (component, WF level, snapshot),
// declared [13][3][6].  FMEAN is the component's reported mean plus FMEAN0;
// every extreme is re-referred from the mean snapshot to FMEAN - FMEAN0.
// WFPKID (1..3) and the four snapshot numbers MSNPXP_WF, MSNPXM_WF,
// MSNPYP_WF, MSNPYM_WF (1..13) are the peak settings of the pass.
void GETLOADS(int ALGSEL, const float (&LFVARR)[13][6], const float (&WFVARR)[13][3][6], float FMEAN,
              float FMEAN0, int II, int WFPKID, int MSNPXP_WF, int MSNPXM_WF, int MSNPYP_WF, int MSNPYM_WF,
              float& GSIGLF, float& GMAXLF, float& GMINLF, float& GSIGHF, float& GWFEXTRM, float& GMAX,
              float& GMIN);

// The rule table of the line extremes (MAX_MIN_FILTER, the node rows) over
// the terms its caller gives: UP(jl, jh, w), the net maximum candidate
// LF(jl, 1) + S HF(jh, w, 1) of the LF level jl and the WF level w at the
// LF level jh; DOWN(jl, jh, w), the net minimum candidate LF(jl, 2) -
// S HF(jh, w, 2); HF(jh, w, side), the WF amplitude that goes with them;
// LARGER and SMALLER, the comparisons.  By pass IALG (1 the rule LBOUND, 2
// rule 6, any other rule 1) sets HFMAX, HFMIN, NETMAX and NETMIN; for pass
// 1 with a rule outside 0..4 the four keep their values.  The outputs are
// not ordered.  The summary's rows give LF(j, 1) and LF(j, 2) as the
// quasi-static maximum and minimum of level j that they print at level 3
// (LF_Max, LF_Min), so that a rule that takes the storm's LF extreme never
// prints a net maximum below LF_Max nor a net minimum above LF_Min.
template <class Up, class Down, class Hf, class Larger, class Smaller>
void rule_extremes(int IALG, int LBOUND, int SIGSEL, const Up& UP, const Down& DOWN, const Hf& HF,
                   const Larger& LARGER, const Smaller& SMALLER, float& HFMAX, float& HFMIN, float& NETMAX,
                   float& NETMIN) {
  const int n = SIGSEL;
  if (IALG == 1) {
    switch (LBOUND) {
      case 0:
        NETMAX = LARGER(UP(3, 4, 2), UP(2, 4, 3));
        NETMIN = SMALLER(DOWN(3, 4, 2), DOWN(2, 4, 3));
        HFMAX = HF(4, 3, 1);
        HFMIN = HF(4, 3, 2);
        break;
      case 1:
      case 4: {
        const int IHFPIK = LBOUND == 1 ? 3 : n;
        HFMAX = HF(3, IHFPIK, 1);
        HFMIN = HF(3, IHFPIK, 2);
        NETMAX = UP(3, 3, IHFPIK);
        NETMIN = DOWN(3, 3, IHFPIK);
        break;
      }
      case 2:
      case 3:
        HFMAX = HF(n, 3, 1);
        HFMIN = HF(n, 3, 2);
        NETMAX = UP(n, n, 3);
        NETMIN = DOWN(n, n, 3);
        break;
      default:
        break;
    }
  } else if (IALG == 2) {
    NETMAX = LARGER(UP(3, 3, 2), UP(2, 2, 3));
    NETMIN = SMALLER(DOWN(3, 3, 2), DOWN(2, 2, 3));
    HFMAX = LARGER(HF(2, 3, 1), HF(3, 2, 1));
    HFMIN = SMALLER(HF(2, 3, 2), HF(3, 2, 2));
  } else {
    NETMAX = UP(3, 3, 3);
    NETMIN = DOWN(3, 3, 3);
    HFMAX = HF(3, 3, 1);
    HFMIN = LARGER(HF(3, 3, 2), 0.0f);
  }
}

// The comparisons of MAX_MIN_FILTER: of two equal values the first.
inline float first_larger(float a, float b) { return std::max(a, b); }
inline float first_smaller(float a, float b) { return std::min(a, b); }

// Extremes of one line quantity of line ILIN by the rule of pass IALG (1 the
// case's rule LBOUND, 2 rule 6, any other pass rule 1): WF maximum and
// minimum and net maximum and minimum from the WF table HF_ARRAY (line, LF
// level, WF level, side), declared [2][6][6][150], and the LF table LF_ARRAY
// (line, LF level, side), declared [2][6][150].  The WF amplitudes are added
// in the direction of the sign of LF(1, 1).  For pass 1 with a rule outside
// 0..4 the four outputs keep their values; the outputs are always ordered
// (minimum not above maximum) at the end.
void MAX_MIN_FILTER(int IALG, int LBOUND, int SIGSEL, int ILIN, float& HFMAX, float& HFMIN, float& NETMAX,
                    float& NETMIN, const float (&HF_ARRAY)[2][6][6][150], const float (&LF_ARRAY)[2][6][150]);
