// Relative motion of a hull member in waves, the Gaussian drag functions of
// a current over the relative-velocity standard deviation, the drift
// coefficient of a member with the direction of the wave-energy flux, and the
// in-line current of the current profile at a depth.
//
// Relative velocity (per unit frequency) at depth z <= 0 of a member whose
// plan position gives the phase k XCOL, for a hull motion of amplitude R and
// phase phi: V = E + R sin P - i R cos P, E = exp(k z), P = phi + k XCOL.
#pragma once
#include <span>
#include <string_view>

// RAOIN sin(K XCOL + PHASEIN) + exp(K Z): the in-phase part of V.
float REL_RAO(float K, float Z, float XCOL, float RAOIN, float PHASEIN);
// |V1 conj(V2)|^2 for two depths with their own motions.
float RAOFUN_Z(float K, float XCOL, float Z1, float Z2, float R1, float PQ1, float R2, float PQ2);
// The same for two depths sharing one motion.
float RAOFUN(float K, float XCOL, float Z1, float Z2, float RAOIN, float PHASEIN);
// Gaussian drag functions of the ratio M (u standard normal, g(x) = x|x|,
// s = sqrt(2 pi)): I0 = s (E g(M+u) - g(M)), I1 = s E 2|M+u|,
// I2 = s (E g(M+u) u^2 - g(M)), IP0 = I0 - s erf(M/sqrt 2); limits for |M| > 8.
void ISUB_N_GET(float& I0, float& I1, float& I2, float& IP0, float M, int NXP);
// Drift coefficient DRFTC_TOT (enhanced for the current and the water depth)
// at grid frequency IW of wave system IWAVID and the angle FLUXANG_TO_WVK of
// the wave-energy flux to the wave direction.  DOUSER 1 reads USERDAT, else
// the vertical-cylinder model of the mean waterline widths.  COSTHETACW,
// SINTHETACW: the current's direction relative to the waves.  CLDBY is not
// read.  A wave that cannot exist on the current gives 0 and 0.
void DFC_ALIGN(float& DRFTC_TOT, float& FLUXANG_TO_WVK, int IW, int DOUSER, std::string_view USERDAT,
               float COSTHETACW, float SINTHETACW, float RELANG, std::string_view CLDBY, int IWAVID);
// Current component (knots) along WAVHDG (degrees) at depth Z below the
// waterline from the profile (surface values CURSPD, CURHDG above the first
// point; the last interval extended below the deepest, never negative there).
float GET_VCX_LOC(float Z, float CURSPD, float CURHDG, float WAVHDG, std::span<const float> DPTHIPF,
                  std::span<const float> VELIPF, std::span<const float> CURHDGPF, int NCURNTPF);
