// Set-up of the envelope (per-source RMS and force arrays, the normal-mode
// to global angle) and the turnaround points of one level for the paths
// other than legacy single point: the envelope corners on the plus and minus
// side, the mode extremes as global offsets, the extreme headings, the
// bounding box and the four turnaround points in OUTCOM.
#pragma once

#include "lfreport/envelope_extremes.h"

struct EnvelopeSetup {
  float XNM_TO_XGLOB_ANG = 0;
  float SIGMTN[13] = {}, SIGYLO[13] = {}, SIGYHI[13] = {};
  float F_MAG[13] = {}, PHIF_V[13] = {}, PHIF_NM[13] = {};
};

// The angle and the arrays from EQUILB (groups holding RMS values).
void envelope_setup(bool LEGACY, EnvelopeSetup& s);

// Steps of one level after its extremes: writes GXMAXQ .. GYMINQ (elements
// 1..3, and the set-down for case types 14 and 17), BXMAX .. BYMIN, YAWMAX,
// YAWMIN, GRMAX .. GPMIN of OUTCOM for level L; x.YAW and x.YAWMNQ take the
// yaw pull of a tension-leg platform.
void level_turnaround_points(int L, bool LEGACY, const EnvelopeSetup& s, LevelExtremes& x);

// Set-down of a legacy tension-leg platform at turnaround point P (x, y,
// heading): the change of the vertical mooring force over the waterplane
// stiffness (0, with a warning, when AWP * DWATRP is 0).
float legacy_tlp_set_down(const float* P);
