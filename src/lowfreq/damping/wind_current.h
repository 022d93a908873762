// Wind and current slow-drift excitation and the rotational current damping
// integral of a spar hull.
#pragma once

#include "lowfreq/damping/localc.h"

// Excitation variances of surge, sway and yaw (roll and pitch for a spar,
// SIMTYP 17, else 0) by the turbulence of a wind or current of mean squared
// speed TMPSPD2: a square-law drag force F under a speed spectral density S
// has the force density 4 F^2 S / V^2, so each variance is
// 2 pi S F^2 / (constant V^2); the sway one is multiplied by SPMARM2.  The
// roll and pitch moments are the sway and surge forces times their heights
// ZY_ARM, ZX_ARM over the rotation centres VTCRRS, VTCRPS of PASCOM.
void WD_CR_VAR(float FACX, float FACY, float FACZ, float PITCST, float ROLCST, float TMPSPD2, float SPMARM2,
               float SRGCST, float SWYCST, float YAWCST, float ZX_ARM, float ZY_ARM, float& VAR_SRG, float& VAR_SWY,
               float& VAR_YAW, float& VAR_ROL, float& VAR_PIT, float SPEC_DENX, float SPEC_DENY, float SPEC_DENZ);

// Current speed at depth Z below the surface from the profile CURPROF; the
// surface speed is the case's CURSPD.  Between the surface and the first
// profile point the speed is interpolated linearly; below the deepest point
// the last bracket is extrapolated, never below 0.
float VCRNT(float Z);

// The integrand of GAMROT at the draft fraction Z: (r - Z)^2 v(Z D) / v(0)
// with r = C.RNOVR2, D = C.DELTA, v(0) = C.VZED.
float GINTEG(const LOCALC& C, float Z);

// The dimensionless rotational current damping integral over the draft of a
// hull turning about the height VRTCTR (same coordinate as DRAFT, measured
// down from the water line): integral over 0..1 of GINTEG.  A uniform profile
// gives r^2 - r + 1/3.  Fills C before the quadrature.  A round-off failure
// loosens the bound tenfold while the estimate exceeds it, else asks the
// abort question on EDUNIT; too few halvings doubles NDIM up to 80, then
// stops the program after a pause.
float GAMROT(float VRTCTR, LOCALC& C);

// Linear damping coefficients of a square-law drag source at its mean speed
// TMPSPD (> 0): L_WIND true wind, false current (whose mean line load
// FX_LNS_VES, FY_LNS_VES adds its in-line part plus half its cross part).
// Surge, sway and yaw always; roll and pitch for a spar (SIMTYP 17, current
// with GAMROT of the profile), else 0; CHEnvr untouched; TMPSPD2 not read.
// With LROT_TO_OFFSET the loads are first turned to the offset frame and
// the attack angle measured from the offset.  BETA_TMP, XSI_TMP: the
// relative slope of the load magnitude and the slope of its direction with
// the attack angle.  FACX, FACY: the load used (hull plus lines, chosen
// frame); FACZ = FRNTCOF Y_AREA LWL Cz(ATTACK_ANG).  Leaves SINES at
// ATTACK_ANG.  All coefficients are non-negative.
void WD_CR_DP(bool L_WIND, float FRNTCOF, bool LROT_TO_OFFSET, float TMPSPD2, float TMPSPD, float SXHULL,
              float SYHULL, float GOFANG, float VESANG, float FX_LNS_VES, float FY_LNS_VES, float V_COS_OFSET,
              float V_SIN_OFSET, float ATTACK_ANG, float ZX_ARM, float ZY_ARM, float X_AREA, float Y_AREA,
              float X_ARM, float Y_ARM, float BETA_TMP, float XSI_TMP, float HOVERD, float& CXEnvr, float& CYEnvr,
              float& CZEnvr, float& CREnvr, float& CPEnvr, float& CHEnvr, float& FACX, float& FACY, float& FACZ);

// The two load-gradient parameters of the wind (L_WIND) or current load
// model at the attack angle, by central differences over +-0.025 rad:
// BETA_TMP = 2 (F2 - F1)/(F1 + F2), the relative change of the horizontal
// load magnitude (not divided by the step), and XSI_TMP the change of its
// direction (reduced to [-pi, pi]) per radian.  L_BARG: the model selectors
// (LWBARG, LCBARG).  The current models take their areas and arms from the
// case record, the wind models from the arguments.  Leaves SINES at
// ATTACK_ANG.
void WND_CR_PRM(bool L_WIND, float ATTACK_ANG, float HOVERD, int L_BARG, float X_AREA, float Y_AREA, float X_ARM,
                float Y_ARM, float& BETA_TMP, float& XSI_TMP);
