// Modal damping of the damped slow-drift modes and its split over the
// sixteen damping sources (still water, wind, current, sea drift and drag,
// swell drift and drag, second-swell drift and drag, mooring lines, three
// auxiliary forces, dynamic positioning, square-law damping of the lines and
// of the hull, in that order).
#pragma once
#include <complex>
#include <span>

// Total damping factor of each of the three modes from its complex natural
// frequency and its undamped frequency (both non-dimensional): 2X with
// X = -Im(CFREQS) / RFREQS0, or X + 1/X for a mode whose real part is 0.
// EDUNIT and KBD are not used.
void NET_DMP(std::span<const std::complex<float>> CFREQS, std::span<const float> RFREQS0,
             std::span<float> MODE_DAMP, int EDUNIT, int KBD);

// The share of each source in each mode's damping, weighted by the mode
// shape's kinetic energy and scaled so that the shares of a mode add up to
// MODE_DAMP.  Arrays keep the first index fastest:
//   XYZ_EIGEN_AMPS (N_DOF, N_MODE), ENV_CDAMP (N_DOF, N_ENV) (sources 1 ..
//   N_ENV-2), ENV_GAM (N_ENV, N_MODE) out, GAMRATQ (N_MODE) out.
// N_DOF must be 3 and N_MODE at most 3 (the square-law coefficients are
// given for three modes).  A ratio of the total to the energy-weighted sum
// outside 0.95 .. 1.05 in any mode writes the damping-error message (the
// largest percentage and the mode it occurs in) on EDUNIT and asks ABORT0;
// an abort answer stops the program.  VESTYP is not used.
void EIGEN_GAM(std::span<const float> XYZ_EIGEN_AMPS, std::span<const float> ENV_CDAMP, int VESTYP, float CXTOT,
               float CYTOT, float CZTOT, float wp0_m, std::span<const float> RFREQS0, int N_ENV, int N_MODE, int N_DOF,
               float MSurg, float Msway, float Iyaw, float R0, float EQ_MASS_MODE1, float EQ_MASS_MODE2,
               float EQ_MASS_MODE3, std::span<const float> MODE_DAMP, std::span<float> ENV_GAM,
               std::span<float> GAMRATQ, float CRMrsq, float CRHlsq, float CPMrsq, float CPHlsq, float CZMrsq,
               float CZHlsq, int EDUNIT, int KBD);

// One mode's shares (ENV_GAM, N_ENV = 16 values) into that mode's result
// members; D_PDMP receives the dynamic-positioning share in percent, EGMSG
// the total and GAMTOT the total less the square-law shares.
void COPY_GAMS(std::span<const float> ENV_GAM, int N_ENV, float MODE_DAMP, float& GAMSTW, float& GAMWND,
               float& GAMCUR, float& GAMWV, float& GAMSWL, float& GMWDG, float& GMSDG, float& GAMLIN,
               float& GAMSWL_2, float& GMSDG_2, float& GM1UF1, float& GM1UF2, float& GM1UF3, float& D_PDMP,
               float& GAMQSG, float& GMLNSG, float& GAMTOT, float& EGMSG);
