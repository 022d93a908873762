// Working state of one LOWLOD call, shared by its stages: the envelope
// levels, the mooring loads at the turnaround points (section VIa heading,
// snapshot table, load choice), the line loads at the excursion extremes
// (section VIa tables) and the net vessel load summary (section VIb).
#pragma once

#include <string>

#include "lfreport/lowlod.h"

namespace lfreport {

// Force (global axes) and moment of the mooring at one turnaround point, the
// moment about the moment centre in the vessel system with the earth's
// vertical at the point's heading.
struct PointLoads {
  float F[3] = {};
  float T[3] = {};
};

struct LowlodState {
  LowlodResult* r = nullptr;
  bool quiet = false;  // no page, pause, envelope record or buoy response

  // Set-up values.
  bool LEGACY = false, SPREAD = true;
  int SIGSEL = 2;
  std::string NUMSIG = "Two";
  std::string CENTROID = "vessel  centroid";
  float YAW_COR_FAC = 2.0f;
  int ITYP1 = 97;
  int IOFLAG = 0;  // fairlead-span warning latch of the six-degree-of-freedom reaction

  // Level values.
  bool LPRINT = false;
  float XNM_PARITY = 0.0f;

  // Loads at the four turnaround points of the last level pass (1 maximum
  // VFx+, 2 maximum VFy+, 3 minimum VFx-, 4 minimum VFy-), their copies at
  // the typical level, and the choice of the largest and smallest load.
  PointLoads P[4];
  PointLoads SIG[4];
  int IMAXID = 2, IMINID = 4;
  float GXTRMP[4] = {}, GXTRMM[4] = {};

  // Per-line extreme separations of the side pass.
  float ANCDUM[150] = {}, ENSDMM[150] = {}, ENSDMS[150] = {};
};

inline const char* const kPLUMIN[2] = {"+ side", "- side"};
inline const char* const kCMAXMN[4] = {"\"maximum VFx+\"", "\"maximum VFy+\"", "\"minimum VFx-\"",
                                       "\"minimum VFy-\""};
inline const char* const kCPEAK[3] = {" \"One sigma\" ", " \"Two sigma\" ", "Storm extreme"};

// a / b, or 0 with one warning line on the screen naming the divisor when b is 0.
float quotient(float a, float b, const char* name);
// Anchor-end tension from the horizontal tension and the bottom angle; for a
// vertical line without horizontal tension the top tension less the line's
// weight in water.
float anchor_tension(float TTEN, float HMEAN, float BANG, int T, int layer);
// The six-degree-of-freedom mooring reaction at a turnaround or the mean
// position, the pose XVECQ (XVECUPD's state; ROTDRQ, ROTVLQ, ROTMDQ its
// rotation as FMOOR2 takes it): global force F; moment T about the moment
// centre as the platform carries it, in the vessel system with the earth's
// vertical at the row's heading PSI (radians; moment_in_heading_axes), so
// that turning T's x and y by PSI gives the global moment; with IEQSET = 2
// the per-line separation, plan angle and height offset.
void six_dof_reaction(float* RVES, float ZVES, const float* XVECQ, const float* ROTDRQ, float ROTVLQ, float ROTMDQ,
                      float PSI, int IEQSET, float* RANCP, float* ANGDPP, float* ZANCP, int& IOFLAG, float* F,
                      float* T);

// The buoy wave-cycle response run at two turnaround points per level when
// asked for (BUYDYN); tests bind one of their own (nullptr puts BUYDYN back).
using BuoyResponse = void (*)(float FX, float FY, float FZ, float TX, float TY, float TZ);
BuoyResponse bind_buoy_response(BuoyResponse f);

// Section VIa heading (three lines after a page break).
void vi_a_heading();
// The points of the largest (IMAXID) and smallest (IMINID) squared force
// S2 of the four turnaround points: first within the maximum pair (1, 2) and
// the minimum pair (3, 4), a tie going to the second point of the pair, then
// across the pairs (each pair's larger and smaller force), a tie keeping the
// pair's own choice.  Squared forces within a relative 1e-4 of each other tie.
void choose_load_points(const float* S2, int& IMAXID, int& IMINID);
// Loads at the turnaround points of level L (report steps A1 to A10).
void turnaround_point_loads(LowlodState& s, int L);
// Line loads at the excursion extremes of level L, both sides, with the
// section VIa tables.  Returns false when a back answer at a pause asks for
// the level loop to start again.
bool line_extreme_loads(LowlodState& s, int L);
// After the three levels: larger tension on side 1 (for the tension-leg
// platform with the pose and the node tensions of its evaluation), the mean
// slot.
void close_line_loads();
// After the three levels, before close_line_loads: the warnings of the line
// tables at the extremes, on the screen and, with LPRINT, in the report.
// Lines whose extreme horizontal tension (any level, either side) lies
// beyond the tables' last row are named with their tensions and the largest
// table load (page 2 item 3) that holds them; where a mean of the run was
// warned of its rows, the advice on the largest load is judged at the
// largest fairlead tension of the extremes (report_rows_at_extremes).
void report_extreme_tables(bool LPRINT);
// The mean net load at the mean position: OUTCOM FVMEAN, TVMEAN and column
// 13 of LFVARR (global force; vessel axes only by the heading).
void mean_net_load(LowlodState& s);
// The mean net force turned into vessel axes (heading, trim and heel), as the
// vessel-axis table of section VIb leaves it.
void mean_load_to_vessel_axes(const float* ROTVES);
// Section VIb.  Returns true when a back answer at its pause asks for the
// closing steps and the section again.
bool vi_b_section(LowlodState& s);

}  // namespace lfreport
