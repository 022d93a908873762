// Force response models of the low-frequency response spectra: from a
// source's force cross-spectra at one frequency and the adjugate L of the
// dynamic matrix there, the numerators of the response spectral densities of
// the coordinates r, p and yaw (the caller divides by |det A|^2).
//
// Force projection shared by the models: a vessel-frame force (F1, F2, F3)
// enters the scaled equations as (F1 cosQ + F2 sinQ)/Frs, (-F1 sinQ +
// F2 cosQ)/Fps and (F3 - Lct F2)/Fzs, so that coordinate m responds to a unit
// force component with
//   G_m1 = cosQ Lm1/Frs - sinQ Lm2/Fps,
//   G_m2 = sinQ Lm1/Frs + cosQ Lm2/Fps - Lct Lm3/Fzs,
//   G_m3 = Lm3/Fzs.
// The scales must be non-zero; nothing is checked.  Pure, single precision.
#pragma once

#include "lowfreq/modes/matrix_poly.h"
#include "lowfreq/psd/response_arith.h"

// Six-plane force array of the semisubmersible model, X(i, j, k) with i, j
// force components 1..2 and k the plane, element (i, j, k) at X[k-1][j-1][i-1].
using CrossSpec2x6 = float[6][2][2];

// Cross-spectral model: planes 1 and 2 the products of the first and of the
// second force contribution (upper triangles read), plane 3 their mixed
// products (all nine read).  SCm = |sum over i <= j of w_ij Re(G_mi conj G_mj)
// S_ij| with S_ij = X(i,j,1) + X(i,j,2) + X(i,j,3) + X(j,i,3), w 1 on the
// diagonal and 2 off it.
void WV_MODEL2(float& SC1, float& SC2, float& SC3, float cosQ, float sinQ, float Lct, float Frs, float Fps, float Fzs,
               const CrossSpec3& XSPEC, const CMatrix3& L);

// Two-coordinate model of semisubmersible-like hulls: only the r-p block of L
// is read, G without the yaw-arm term, three contributions in six planes;
// SC3 is always 0.
void WV_SEM_2D(float& SC1, float& SC2, float& SC3, float cosQ, float sinQ, float Frs, float Fps,
               const CrossSpec2x6& XSPEC, const CMatrix3& L);

// Single-coefficient model: the force is (cW1, cW2, cW3) times one scalar
// process; SWm = |cW1 G_m1 + cW2 G_m2 + cW3 G_m3|^2 (the caller applies the
// process's spectral density).
void WIND_MODEL(float& SW1, float& SW2, float& SW3, float cosQ, float sinQ, float Lct, float Frs, float Fps, float Fzs,
                float cW1, float cW2, float cW3, const CMatrix3& L);
