// The spreadsheet summary "XCLDAT.qrpt": the state a pass shares with its row
// blocks, the row layouts, and the row blocks themselves (vessel motions,
// vessel forces, fairlead loads, fairlead hinge angles, relative motions and
// accelerations), run in that order by WRTXCL in every pass.
#pragma once
#include <array>
#include <string_view>

#include "linestatics/line_strength.h"

namespace xcl {

inline constexpr const char* kTab = "\t";

// The pass state (set by WRTXCL at the start of each pass; the peak settings
// that the rule-6 pass does not set keep the values of the pass before).
struct Pass {
  int IALG = 1;      // pass number
  int LBNDQ = 1;     // rule of the pass
  int LBOUND = 1;    // the case's rule as the summary applies it (0..4)
  int SIGSEL = 2;    // sigma level n: 2, or 1 with the one-sigma option
  int LFPKID = 3;    // LF envelope level of the net extremes
  int WFPKID = 3;    // WF level of the line and force extremes
  float WFPKFC = 0;  // multiplier of a WF standard deviation in a net extreme
  int MSNPXP_WF = 1, MSNPXM_WF = 3, MSNPYP_WF = 2, MSNPYM_WF = 4;
  float CFAC = 1;    // load factor (gravity for metric loads in kilonewtons)
  int IOUNT2 = 21, IOUNT3 = 123, IOUNT4 = 124;
  bool WRITE_NODE_MOTN = false, WRITE_HINGE_MOTN = false;
};

// Values the motion rows leave for the later blocks of the same pass.
struct MotionCarry {
  int BOUNDSORG = 0;
  float HACX_LO_SIG = 0, HACX_LO_MAX = 0, HACX_LO_MIN = 0;
  float HACY_LO_SIG = 0, HACY_LO_MAX = 0, HACY_LO_MIN = 0;
  float GSIG_YAW_LF = 0, GMAX_YAW_LF = 0, GMIN_YAW_LF = 0;
  float DZ_TENDN_FLEXQ = 0;
  float MEANMOON = 0, GSIGLFMOON = 0, MAXMOON = 0, MINMOON = 0;
};

// The twelve columns of a row: Mean, LF_RMS, WF_RMS, WF_Bandwdth,
// WF_SpecPeak, WF_Zero_Up, Net_RMS, LF_Max, LF_Min, WF_Max, Net_Max, Net_Min.
using Columns = std::array<float, 12>;

// A blank, the label, then a tab before each value (F12.2, the fourth F12.4).
void write_row(int unit, std::string_view label, const Columns& v);
// The same followed by one more tab (the fairlead and node load rows).
void write_row_tab_ended(int unit, std::string_view label, const Columns& v);
// A blank, the label, then each value followed by a tab (the zero rows of an
// excluded line in the node motion tables).
void write_row_values_tabbed(int unit, std::string_view label, const Columns& v);

// The factor 4 eps (1.5 eps + 1) of the current-flex tension sigma, eps the
// relative RMS current fluctuation.
float current_flex_factor(float eps);

// Judges the net extremes of line ILIN's row at END that the summary prints
// (NETMAX, NETMIN: the case's force unit) with the storm's extremes: the
// maximum against the breaking strength, the minimum for slack
// (lstrength::note_summary_extreme, note_summary_minimum).
void judge_row(int ILIN, lstrength::End end, float NETMAX, float NETMIN);

// sqrt(a^2 + b^2) in single precision.
float rss(float a, float b);

// The WF_Zero_Up column: 2 pi times the standard deviation (`two_pi_rms`)
// over the standard deviation of the rate, or 0 when the rate is 0: a
// response with no wave-frequency spectrum (no sea, no swell) has no period,
// and the summary prints 0 there as the vessel statistics do.
float zero_up(float two_pi_rms, float rate);

// The line numbers of the dynamic-evaluation list that name a line of the
// case (entries 0 or above NLIN are skipped), in list order.
int evaluated_lines(int (&lines)[150]);

// Row blocks of one pass.
void motion_rows(const Pass& p, MotionCarry& m);
void force_rows(const Pass& p, const MotionCarry& m);
void fairlead_rows(const Pass& p, const MotionCarry& m);
void hinge_rows(const Pass& p, const MotionCarry& m);
void relative_rows(const Pass& p, const MotionCarry& m);

}  // namespace xcl
