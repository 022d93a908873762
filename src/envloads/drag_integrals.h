// The drag integrals of a surface-piercing column under Gaussian or narrow-
// band (Rayleigh-amplitude) relative motion, and the error-function pair.
//
// Surface zone: a wave of amplitude x s (s the elevation standard deviation,
// x Rayleigh distributed) passes a column in an in-line current U; the
// horizontal relative velocity over U is 1 + A cos t with A = |B| F, B = B0 x,
// B0 = s wp / U (negative against the waves; |B0| = 1.0E30 marks no current)
// and F = F_SURF(R, PHI) the relative-velocity amplitude per unit wave
// velocity for a hull motion RAO R and wave phase PHI at the column.
//
// Submerged zone (GISUB_Z, SUB_SURF_DRAG_Z): the same narrow-band wave over
// the draft, resolved in depth with the hull's translation plus rotation and
// the current profile at each depth.
//
// All functions are pure and single precision.  NXP is the Simpson node
// count (callers pass 27).
#pragma once
#include <complex>

float F_SURF(float R, float PHI);
// Cycle mean of (1 + A cos t)|1 + A cos t| cos t, A = |B| F_SURF(R, PHI).
float SURF_DRAG(float B, float R, float PHI);
// Cycle mean of |1 + A cos t| cos t, with the sign of B.
float SURF_DRAG_PRP(float B, float R, float PHI);
// Laguerre coefficient (weight (x^2/2 - 1) x^2 exp(-x^2/2)) of the amplitude-
// weighted kernel, times COS_C, over B0^2; closed-form limits without current.
float GISURF(float B0, float R, float PHI, float COS_C, int NXP);
float GISURF_PRP(float B0, float R, float PHI, float COS_C, int NXP);
// Closed-form Rayleigh mean of x SURF_DRAG_PRP(B0 x, R, PHI), times COS_C,
// signed by B0, over B0^2 (0 without current).
float FCF_SURF_PRP(float B0, float R, float PHI, float COS_C, int NXP);
// erfc and erf by Simpson's rule on NXP nodes over [0, YY] (erfc 0 from 5.5).
float ZQ_ERFC(float YY, int NXP);
float ZQ_ERF(float YY, int NXP);

// Modulus of the relative-velocity transfer function at one depth:
// sqrt|e^2Q + 2 e^Q R sin PHI1 + R^2|.
float F_SUB_Z(float R, float PHI1, float Q);
// Cycle mean of (1 + A cos t)|1 + A cos t| minus 1, for |AA| (even in AA:
// the caller's U|U| carries the sign of the current).
float FCF_SUB_EXACT(float AA);
// Depth integral over the draft of the square-law drag excess for one
// amplitude X (in elevation standard deviations) at the peak frequency.
// NDEPTHQ above 31 is set to 31.
float SUB_SURF_DRAG_Z(float X, std::complex<float> HOR_WAV_RAO, std::complex<float> ANG_WAV_RAO, float PHSHFT_W,
                      float EFF_ROT_CTR, float WAVHDG_LOC, float SIG0WV, float WPK_NB, float WAVK, int& NDEPTHQ);
// Rayleigh average of x SUB_SURF_DRAG_Z(x) with weight (x^2/2 - 1) exp(-x^2/2).
float GISUB_Z(std::complex<float> HOR_WAV_RAO, std::complex<float> ANG_WAV_RAO, float PHSHFT_W, float EFF_ROT_CTR,
              int NXP, float WAVHDG_LOC, float SIG0WV, float WPK_NB, float WAVK, int& NDEPTHQ);

namespace envl {
// Composite Simpson weight of node i (1-based) of n: 4 at even i, 1 at the
// ends, 2 elsewhere.
inline float simpson_weight(int i, int n) { return (i % 2 == 0) ? 4.0f : ((i == 1 || i == n) ? 1.0f : 2.0f); }
inline constexpr float kNoCurrentB0 = 1.0E30f;
}  // namespace envl
