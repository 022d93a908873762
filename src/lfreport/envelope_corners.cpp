/*
 * Finds how far a vessel can reach and which position and heading give extreme components of the
 * vector back to the global origin. GLOB_XY combines slow and fast yaw into one sideways and one
 * heading excursion, has glob_xy_points place four candidates in a frame along the mean offset,
 * and rotates them to global axes. GET_CORNERS then scans those points at both ends of the heading
 * range.
 */
#include "lfreport/envelope_corners.h"

#include <cmath>

#include "vexnal/angles.h"
#include "vexnal/blocks.h"
#include "vexnal/constants.h"

void GET_CORNERS(const float& VESANG, const float& NETYAW, const float* XPOINT, const float* YPOINT,
                 const int& NPOINT, float& XRMAX, float& YRMAX, float& XRMIN, float& YRMIN, float* XMAXQ,
                 float* YMAXQ, float* XMINQ, float* YMINQ) {
  XRMAX = YRMAX = -1.0e30f;
  XRMIN = YRMIN = 1.0e30f;
  // The count is clamped to 0 to 4. With no points the bounds keep their huge starting values and
  // the combination arrays are left untouched.
  const int n = NPOINT < 0 ? 0 : (NPOINT > 4 ? 4 : NPOINT);
  for (int i = 0; i < n; ++i) {
    if (XPOINT[i] > XRMAX) XRMAX = XPOINT[i];
    if (XPOINT[i] < XRMIN) XRMIN = XPOINT[i];
    if (YPOINT[i] > YRMAX) YRMAX = YPOINT[i];
    if (YPOINT[i] < YRMIN) YRMIN = YPOINT[i];
  }
  float fxmax = -1.0e30f, fymax = -1.0e30f, fxmin = 1.0e30f, fymin = 1.0e30f;
  for (int i = 0; i < n; ++i) {
    const float x = XPOINT[i], y = YPOINT[i];
    const float rho = std::sqrt(x * x + y * y);
    // Adding pi reverses the vessel's position vector so it points to the origin; subtracting
    // VESANG expresses it in vessel axes.
    const float psi = std::atan2(y, x) - VESANG + kPi;
    const float s = std::copysign(std::fabs(NETYAW), psi);
    // Turning the relative angle by +s means turning the vessel by -s, so the headings carry the
    // opposite sign.
    float fxpls = rho * std::cos(psi + s), afxmax = ANGSYM(VESANG - s);
    float fxmns = rho * std::cos(psi - s), afxmin = ANGSYM(VESANG + s);
    float fypls = rho * std::sin(psi + s), afymax = ANGSYM(VESANG - s);
    float fymns = rho * std::sin(psi - s), afymin = ANGSYM(VESANG + s);
    if (fxpls < fxmns) {
      SWPVAL(fxpls, fxmns);
      SWPVAL(afxmax, afxmin);
    }
    // The swap keeps each heading with its component. Point (10, 0), VESANG 0 and NETYAW 0.1 give
    // -0.998 at heading -0.1 and 0.998 at 0.1, so after the swap the maximum goes with 0.1.
    if (fypls < fymns) {
      SWPVAL(fypls, fymns);
      SWPVAL(afymax, afymin);
    }
    auto set = [&](float* q, float a) {
      q[0] = x;
      q[1] = y;
      q[2] = a;
    };
    // Strict comparison lets the earliest point win a tie.
    if (fxpls > fxmax) {
      fxmax = fxpls;
      set(XMAXQ, afxmax);
    }
    if (fxmns < fxmin) {
      fxmin = fxmns;
      set(XMINQ, afxmin);
    }
    if (fypls > fymax) {
      fymax = fypls;
      set(YMAXQ, afymax);
    }
    if (fymns < fymin) {
      fymin = fymns;
      set(YMINQ, afymin);
    }
  }
}

namespace lfreport {
RadialPoints glob_xy_points(int ELIPSM, float SURGP, float SURGM, float NETOUT, float TANOFF) {
  RadialPoints p{};
  if (ELIPSM == 0) {
    const float u[4] = {SURGP, SURGP, SURGM, SURGM};
    const float v[4] = {NETOUT, -NETOUT, NETOUT, -NETOUT};
    for (int k = 0; k < 4; ++k) {
      p.u[k] = u[k];
      p.v[k] = v[k];
    }
    return p;
  }
  // A and B are full axis lengths and xcp is the centre, since the two surge limits need not be
  // symmetric.
  const float A = SURGP - SURGM, B = 2.0f * NETOUT, t = TANOFF;
  const float xcp = (SURGP + SURGM) / 2.0f;
  // B is a divisor further down, so the flat case is handled first; v stays zero from the
  // initialisation of p.
  if (B == 0.0f) {
    // A flat ellipse: its extremes in both global directions are the segment ends.
    const float u[4] = {xcp + A / 2.0f, xcp - A / 2.0f, xcp + A / 2.0f, xcp - A / 2.0f};
    for (int k = 0; k < 4; ++k) p.u[k] = u[k];
    return p;
  }
  if (t == 0.0f) {
    // Radial frame along global x: the tangents are at the axis ends.
    const float u[4] = {xcp, xcp, xcp + A / 2.0f, xcp - A / 2.0f};
    const float v[4] = {-B / 2.0f, B / 2.0f, 0.0f, 0.0f};
    for (int k = 0; k < 4; ++k) {
      p.u[k] = u[k];
      p.v[k] = v[k];
    }
    return p;
  }
  // These are the points where the tangent runs along a global axis: the first pair gives the
  // global y extremes, the second the x extremes. For A 4, B 2 and t 1, the first offset is
  // (-1.789, -0.447). A zero t would divide by zero here and has returned above.
  const float rootf1 = std::sqrt(1.0f + (t * A / B) * (t * A / B));
  const float rootf2 = std::sqrt(1.0f + (A / (B * t)) * (A / (B * t)));
  const float xpmax1 = -0.5f * t * A * A / (B * rootf1);
  const float ypmax1 = -0.5f * B / rootf1;
  const float xpmax2 = 0.5f * A * A / (t * B * rootf2);
  const float ypmax2 = -0.5f * B / rootf2;
  const float u[4] = {xcp + xpmax1, xcp - xpmax1, xcp + xpmax2, xcp - xpmax2};
  const float v[4] = {ypmax1, -ypmax1, ypmax2, -ypmax2};
  for (int k = 0; k < 4; ++k) {
    p.u[k] = u[k];
    p.v[k] = v[k];
  }
  return p;
}
}  // namespace lfreport

void GLOB_XY(const float& YAWARM, const float& VESANG, const float& XC, const float& YC, const int& LFINDEX,
             const int& IPEAK, const int& ELIPSM, const float& SURGP, const float& SURGM, const float& /*SRGSIG*/,
             const float& LOSWYW, const float& /*LSYSIG*/, const float& HISWYW, const float& HSYSIG,
             const float& YAW_COR_FAC, float& XMAX, float& YMAX, float& XMIN, float& YMIN, float* XMAXQ,
             float* YMAXQ, float* XMINQ, float* YMINQ, float& YAWMAXQ, float& YAWMINQ, bool /*LEGACY*/) {
  const float offrad = (XC == 0.0f && YC == 0.0f) ? 0.0f : std::atan2(YC, XC);
  const float reqlbm = std::sqrt(XC * XC + YC * YC);
  const float tanoff = std::tan(offrad);
  const float hsyout = YAWARM * HISWYW * std::cos(offrad - VESANG);
  float netout, netyaw;
  // When the indices match, the fast part is rescaled to HSYSIG and added linearly, with the sign
  // of LOSWYW so that a positive factor enlarges the excursion. Otherwise the parts combine as a
  // root sum of squares: yaws 0.03 and 0.04 give 0.05.
  if (LFINDEX == IPEAK) {
    const float h = HISWYW != 0.0f ? hsyout * HSYSIG / HISWYW : hsyout;
    netout = LOSWYW * reqlbm + YAW_COR_FAC * std::copysign(std::fabs(h), LOSWYW);
    netyaw = std::fabs(LOSWYW) + YAW_COR_FAC * std::fabs(HSYSIG);
  } else {
    const float a = LOSWYW * reqlbm;
    netout = std::sqrt(a * a + hsyout * hsyout);
    netyaw = std::sqrt(LOSWYW * LOSWYW + HISWYW * HISWYW);
  }
  // These limits are not wrapped, unlike the headings in the combination arrays, which pass
  // through ANGSYM.
  YAWMAXQ = VESANG + netyaw;
  YAWMINQ = VESANG - netyaw;
  const lfreport::RadialPoints p = lfreport::glob_xy_points(ELIPSM, SURGP, SURGM, netout, tanoff);
  const float co = std::cos(offrad), so = std::sin(offrad);
  float xp[4], yp[4];
  // Rotates by the direction of the mean offset, then shifts to the mean position; at the origin
  // that direction was set to zero.
  for (int k = 0; k < 4; ++k) {
    xp[k] = XC + p.u[k] * co - p.v[k] * so;
    yp[k] = YC + p.u[k] * so + p.v[k] * co;
  }
  const int four = 4;
  GET_CORNERS(VESANG, netyaw, xp, yp, four, XMAX, YMAX, XMIN, YMIN, XMAXQ, YMAXQ, XMINQ, YMINQ);
}
