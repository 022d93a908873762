// Damping bookkeeping of the slow-drift modes: the response constants and
// damping-factor multipliers of the modes, the still-water damping, and the
// conversion and accumulation of one source's damping factors.
//
// A damping factor is gamma = C / (M w) (twice the fraction of critical
// damping); a multiplier is 2 / (M w), so gamma = 0.5 multiplier C.  A
// response constant is w^3 M^2; a source's excitation variance is
// pi S / (2 constant).  Modes: 1 surge, 2 sway, 3 yaw, 4 roll, 5 pitch.
#pragma once

// Response constants SRGCST, SWYCST, YAWCST and the multipliers GAMFAC,
// GMODE2, GMODE3 with GMFAC2 = GMODE2 SPMARM2 and GMFAC4 = LWL^2 GMODE3 / 24
// (LWL of the case record).  Spread mooring: turned masses (EMSURG_R,
// EMASSW_R) unless LEGACY (the constants keep them also in the legacy
// formulation when USE_NEW_MASS_AND_FREQ); single-point mooring: EMSURG_R and
// the composite sway-yaw mode (EMOI_COMP, WCOMP).
void LD_DYN_CST(bool SPREAD, bool LEGACY, bool USE_NEW_MASS_AND_FREQ, float EMSURG, float EMSURG_R, float WSURG,
                float EMASSW, float EMASSW_R, float WSWAY, float SPMARM2, float EMOI_COMP, float EMI, float WCOMP,
                float WYAW, float& SRGCST, float& SWYCST, float& YAWCST, float& GAMFAC, float& GMFAC2, float& GMFAC4,
                float& GMODE2, float& GMODE3);

// Still-water damping factors of surge, sway and yaw (GAMSTL of each mode's
// frequency, scaling frequency and added-mass coefficient; yaw uses the sway
// scale and coefficient).  LROT_TO_OFFSET: scales and coefficients turned to
// the offset direction by CREL, SREL.
void STL_WTR_DP(bool LROT_TO_OFFSET, float CREL, float SREL, float BWL, float LWL, float WSCALE, float CMSRG,
                float CMSWY, float& GAMSTW, float& GMSTW2, float& GMSTW3, float WSURG, float WSWAY, float WYAW);

// One source's damping factors from its linear damping coefficients, with
// the multipliers GAMFAC, GMODE2 .. GMODE5 of the per-mode groups of EQUILB.
void UP_LEG_GAM(float SPMARM2, float CXCenv, float CYCenv, float CZCenv, float CRCenv, float CPCenv, float& GAMX,
                float& GAMY, float& GAMZ, float& GAMR, float& GAMP);

// Adds one source's five damping factors to the running totals.
void UP_GAMTOT(float& GAMTOT, float& GMTOT2, float& GMTOT3, float& GMTOT4, float& GMTOT5, float GAM1, float GAM2,
               float GAM3, float GAM4, float GAM5);
