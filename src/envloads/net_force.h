// The net mean environmental force on the vessel and the environmental yaw
// moment at a trial heading, with their parts by source: wind, current, the
// mean wave drift and wave drag of the random sea, the swell and the second
// swell, three auxiliary forces and the dynamic positioning.
//
// TNKANG is the vessel heading (radians, counter-clockwise from global +x).
// A source's relative angle is heading / 57.295776 - TNKANG + 3.1415927 (the
// direction from which it comes, counter-clockwise from the bow).  Forces are
// in vessel axes in the case's force unit; moments are about the yaw
// reference point at YAWARM - CG_to_Midship from the centre of gravity,
// counter-clockwise positive.  Every call first refreshes the vessel's
// wave-frequency motions for TNKANG (the bound motion refresh).
#pragma once

// Net force (FXENVT, FYENVT) and its direction FRCANG in vessel axes (0 when
// both totals are 0); every part is written (0 for a source that is off).
// The DP force enters unrotated and only for DPRFLG = 1.  For the tension-leg
// platform and the spar the current factor is recomputed over DRAFT + ZCGVAR.
void NETFOR(float& FXWIND, float& FYWIND, float& FXWAVE, float& FYWAVE, float& FXSWEL, float& FYSWEL,
            float& FXSWEL2, float& FYSWEL2, float& FXWVDG, float& FYWVDG, float& FXSWDG, float& FYSWDG,
            float& FXSWDG2, float& FYSWDG2, float& FXCURR, float& FYCURR, float& FXENVT, float& FYENVT,
            float& FRCANG, float TNKANG, bool FORCE_NEW_RAO);

// The yaw moment at heading TNKANG.  YAWTBL with a step YAWINC of 0 or a
// table of fewer than 2 rows, and the pendular attachment (IARCO 3), stop
// with a fatal message (status 1).
float TORQUE(float TNKANG);

// The same moment split by source; TORQUE_VAL also holds the tabulated and
// pendular terms, which no part carries.
void TORQUE2(float TNKANG, float& TORQUE_VAL, float& WIND_TQ, float& CUR_TQ, float& WAV_RFL_TQ, float& WAV_DRG_TQ,
             float& SWEL_RFL_TQ, float& SWEL_DRG_TQ, float& SWEL_RFL_TQ2, float& SWEL_DRG_TQ2, float& AUX1_TQ,
             float& AUX2_TQ, float& AUX3_TQ, float& DP_TQ);
