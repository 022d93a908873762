// Closed-form pieces of the elastic multi-element catenary.
//
// A line type has NELEM elements, element 1 at the fairlead; node i is the
// upper end of element i.  With the horizontal tension H, a point of tangent p
// (vertical tension over H, positive where the line rises towards the
// fairlead) has the secant r = sqrt(1 + p*p) and the tension H*r.  Element i
// has the scaled weight s = w/H (SCLWT) and the scaled compliances
// b_k = alpha_k * H^k (BETA[i-1][k-1]), so that its strain at secant r is
// b1 r + b2 r^2 + b3 r^3.  Along an element the tangent falls by s per unit
// unstretched length; its spans are differences of the primitives XFCN and
// ZFCN divided by s (a weightless element is straight).
//
// Element numbers (IELEM) count from 1; array arguments point at element or
// node 1.  The functions keep no state and allocate nothing.
#pragma once
#include <cmath>

using BetaCol = const double (*)[3];   // BETA[element-1][power-1]

// The pieces the height residual and the node motions evaluate at every
// point are defined here, so that their loops compile them in place.

// sqrt(Q*Q + 1)
inline double SECFCN(double Q) { return std::sqrt(Q * Q + 1.0); }

// Stretch factor 1 + strain of element IELEM at the secant R.
inline double stretch_at_secant(double r, BetaCol BETA, int IELEM) {
  const double* b = BETA[IELEM - 1];
  double d = 1.0;
  double eps = 0.0;
  for (int k = 0; k < 3; ++k) {
    d = d * r;
    eps = eps + b[k] * d;
  }
  return 1.0 + eps;
}

// Stretch factor 1 + strain of element IELEM at tangent P.
inline double STRECH(double P, BetaCol BETA, int IELEM) { return stretch_at_secant(SECFCN(P), BETA, IELEM); }

// Horizontal primitive X(R, P) of element IELEM.
inline double XFCN(double R, double P, int IELEM, BetaCol BETA) {
  const double* b = BETA[IELEM - 1];
  return (1.0 + b[1] / 2.0) * std::log(R + P) + P * (b[0] + b[1] * R / 2.0 + b[2] * (R * R + 2.0) / 3.0);
}

// Vertical primitive Z(R) of element IELEM.
inline double ZFCN(double R, int IELEM, BetaCol BETA) {
  const double* b = BETA[IELEM - 1];
  return R + b[0] * R * R / 2.0 + b[1] * R * R * R / 3.0 + b[2] * R * R * R * R / 4.0;
}
// dZ/dp at the tangent sqrt(R*R - 1) (never negative).
double DZFCN(double R, int IELEM, BetaCol BETA);
// DZFCN divided by the tangent: (1 + strain)/R.
double DZFCNOQ(double R, int IELEM, BetaCol BETA);

// Height of node 1 above node IELEM+1.
double ZDIST(const double* SCLWT, const double* R, BetaCol BETA, int IELEM, const float* SLEN,
             const double* TMPTAN);
// Horizontal distance from node IELEM+1 to node 1, grounded parts included
// (NELEM: elements of the line type; BOTFLG: seabed flag, 1 = solid seabed).
double XDIST(const double* SCLWT, const double* R, const double* P, BetaCol BETA, int IELEM, int NELEM, int BOTFLG,
             const float* SLEN, double DSLOPE);

// SCLWT(i) = WETWT(i)/DPHLD, i = 1..NELEM.
inline void SCLWLD(double* SCLWT, const float* WETWT, double DPHLD, int NELEM) {
  for (int i = 0; i < NELEM; ++i) SCLWT[i] = WETWT[i] / DPHLD;
}
// BETA(k, i) = ALPHA(k, i) * DPHLD^k, i = 1..NELEM.
inline void BETALD(const float (*ALPHA)[3], double (*BETA)[3], double DPHLD, int NELEM) {
  double d = 1.0;
  for (int k = 0; k < 3; ++k) {
    d = d * DPHLD;
    for (int i = 0; i < NELEM; ++i) BETA[i][k] = ALPHA[i][k] * d;
  }
}

// Touchdown element of a grounded length BOTLEN (stretched, measured from the
// anchor): the grounded weight BOTWGT, the touchdown element BOTELM (0 when
// none) and the unstretched grounded length UNSTRL.  Single-precision sums.
void TUCHDN(float BOTLEN, const float* WETWT, const float* SLEN, BetaCol BETA, int NELEM, double DSLOPE,
            float& BOTWGT, int& BOTELM, float& UNSTRL);
