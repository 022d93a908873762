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
