// Depth integrators of the current drag on a mooring line.
#include "linestatics/drag_integrals.h"

#include <algorithm>
#include <cmath>

#include "envloads/current_profile_record.h"
#include "linestatics/catenary.h"
#include "linestatics/line_case.h"
#include "linestatics/line_tables.h"
#include "session/case_record.h"
#include "sysutl/stop.h"
#include "vexnal/constants.h"
#include "vexnal/tables.h"

namespace {

// Floor for the local tension in vertical_share, which weights each point by 1/T^2. At the floor
// that weight is 1e12, still well within single precision.
constexpr float kMinTension = 1.0e-6f;

// Simpson weight of point k (1-based) of n.
float weight(int k, int n) {
  // With n = 5 the weights are 1, 4, 2, 4, 1. They add up to 12, so step/3 times the sum of a
  // constant 1 gives 4 steps, the full length. The alternation is Simpson's rule for an odd n.
  if (k == 1 || k == n) return 1.0f;
  return (k % 2 == 0) ? 4.0f : 2.0f;
}

// Each integrator divides by NQP - 1, and one Simpson parabola needs three points.
void check_points(int NQP) {
  if (NQP < 3) qio::internal_error("drag integral with fewer than 3 points");
}

// Is element IELEM of the current line lying on the seabed?
bool grounded(int IELEM, double DQF) {
  // The touchdown element itself still hangs at its top, so the slope test lets it through. The
  // height residual sets the tangent to exactly DSLOPE at the seabed cut, so an element that
  // starts on the seabed meets the <= with equality.
  const LincomRecord& L = LINCOM;
  return L.BOTELM != 0 && IELEM >= L.BOTELM && DQF <= L.DSLOPE;
}

// The element integrators call this for its index check and drop the value. The check has to come
// before they read SCLWT[IELEM - 1] directly.
float scaled_weight(int IELEM) {
  qio::check_index(IELEM, 25, "element of the drag integral");
  return static_cast<float>(LINCOM.SCLWT[IELEM - 1]);
}

// The points of a catenary element from its top slope DQF down to its bottom
// slope DQB: calls f(k, q, R, drop) with drop the height fallen from the
// element's top.  Returns the step (0: nothing to integrate).
template <class F>
double element_points(double DQF, double DQB, int NQP, int IELEM, F&& f) {
  const double sclwt = LINCOM.SCLWT[IELEM - 1];
  // The points are evenly spaced in slope, not in length: from 0.5 to 0.1 with 5 points the step
  // is 0.1. A buoyant element has a negative step and a negative weight, so the signs cancel in
  // step * (.../sclwt).
  const double step = (DQF - DQB) / (NQP - 1);
  // A weightless element keeps one slope along its length, so there is no slope range to integrate
  // over and drop would divide by zero. f is not called, and the zero step makes the caller's
  // integral zero.
  if (step == 0.0 || sclwt == 0.0) return 0.0;
  BetaCol beta = LINCOM.BETA;
  const double ztopq = ZFCN(SECFCN(DQF), IELEM, beta);
  for (int k = 1; k <= NQP; ++k) {
    const double q = DQF - (k - 1) * step;
    const double R = SECFCN(q);
    f(k, q, R, (ztopq - ZFCN(R, IELEM, beta)) / sclwt);
  }
  return step;
}

// Element factor V2FAC Cd D of element IELEM of line type ITYP.
float element_factor(int ITYP, int IELEM, float DIAMFC, float V2FAC) {
  const TPCM& t = tpcm();
  const float cdd = DIAMFC * t.DIAM[ITYP - 1][IELEM - 1] * t.COFDMT[ITYP - 1][IELEM - 1];
  return V2FAC * cdd;
}

// The element walk of the line layer; add(ielem, top, factor) integrates a
// catenary element, vert(bottom, top, factor) a vertical one.
template <class Cat, class Vert>
void line_walk(float ZVAR, float ZLINTOP, bool LVRTLIN, float VRTANG, float DIAMFC, float V2FAC, Cat&& cat,
               Vert&& vert) {
  const LincomRecord& L = LINCOM;
  const int ityp = L.ITYP;
  const int ne = lcase::NELEM(ityp);
  const float* slen = lcase::SLEN(ityp);
  float top = ZLINTOP;
  // A vertical line is integrated over its wetted length below the level: a
  // level above the line's top (or above the water) counts from the top (or
  // from the water surface).
  const float level = LVRTLIN ? std::min(std::min(ZVAR, ZLINTOP), 0.0f) : ZVAR;
  // zvalq is the top of the wetted part still to be integrated. It stays at the level until the
  // element holding the level is reached, then follows the element bottoms.
  float zvalq = level;
  for (int i = 1; i <= ne; ++i) {
    const float factor = element_factor(ityp, i, DIAMFC, V2FAC);
    if (LVRTLIN) {
      const float bottom = top - slen[i - 1] * std::cos(VRTANG);
      // Elements wholly above the level add nothing but still move top down. With the line top at
      // -10, the level at -60, VRTANG 0 and lengths 30 and 40, the first element ends at -40 and
      // is skipped, and the second is integrated from -80 to -60.
      if (level <= bottom) {
        top = bottom;
        continue;
      }
      vert(bottom, zvalq, factor);
      top = bottom;
      zvalq = bottom;
    } else {
      cat(i, top, factor);
      // The next top is measured from the fairlead each time instead of from the previous top, so
      // single-precision rounding does not build up down the line. ZDIST reads the node tangents
      // and secants, so LINCOM must hold the solved shape of this line.
      top = ZLINTOP - static_cast<float>(ZDIST(L.SCLWT, L.SECARR, L.BETA, i, slen, L.TMPTAN));
    }
  }
}

}  // namespace

DragShareSums& DragShareSums::operator+=(const DragShareSums& o) {
  XNUMR8 += o.XNUMR8;
  YNUMR8 += o.YNUMR8;
  XDENOM += o.XDENOM;
  YDENOM += o.YDENOM;
  for (int k = 0; k < 3; ++k) DTZS_INT[k] += o.DTZS_INT[k];
  for (int k = 0; k < 5; ++k) DZS_INT[k] += o.DZS_INT[k];
  return *this;
}

// Depth d is positive downwards, and CURSPD and CURHDG are the values at depth 0. Without profile
// points they hold at every depth.
void current_at_depth(float d, float& U, float& ALPHA) {
  const TPCM& t = tpcm();
  const int n = CURPROF.NCURNTPF;
  if (n < 1) {
    U = t.CURSPD;
    ALPHA = t.CURHDG;
    return;
  }
  qio::check_index(n, envl::kMaxProfilePoints, "points of the current profile");
  const float d1 = CURPROF.DPTHIPF[0];
  if (d < d1) {
    if (d1 != 0.0f) {
      // Linear between the surface value and the first profile point: a surface speed of 2 and a
      // speed of 1 at depth 10 give 1.5 at depth 5.
      U = t.CURSPD + (CURPROF.VELIPF[0] - t.CURSPD) * d / d1;
      ALPHA = t.CURHDG + (CURPROF.CURHDGPF[0] - t.CURHDG) * d / d1;
    } else {
      // Reached only for a negative d when the first point lies at depth 0, where the formula
      // above would divide by zero.
      U = t.CURSPD;
      ALPHA = t.CURHDG;
    }
    return;
  }
  if (n == 1) {
    // A single point: its values at and below it; below it, as beyond the
    // deepest point of any profile, the speed is never negative.
    U = CURPROF.VELIPF[0];
    ALPHA = CURPROF.CURHDGPF[0];
    if (d > d1 && U < 0.0f) U = 0.0f;
    return;
  }
  const std::span<const float> depth(CURPROF.DPTHIPF, static_cast<std::size_t>(n));
  int ier = 0, mn = 1;
  // One search finds the interval mn that both the speed and the heading interpolation use.
  BSRCH(depth, d, ier, mn, n);
  INTERP(depth, std::span<const float>(CURPROF.VELIPF, static_cast<std::size_t>(n)), d, U, mn);
  INTERP(depth, std::span<const float>(CURPROF.CURHDGPF, static_cast<std::size_t>(n)), d, ALPHA, mn);
  // The drag uses U * |U|, so a negative speed here would turn the force round instead of letting
  // it fade out.
  if (ier == 2 && U < 0.0f) U = 0.0f;
}

float VRTDRG(float ZELMBOT, float ZELMTOP, int NQP, int IELEM) {
  check_points(NQP);
  // Elevations are negative below the water and the current is looked up by depth, hence the sign
  // change. For an element from -10 to -50 with 5 points the depths run from 10 to 50 in steps of
  // 10; a uniform speed of 2 gives 10/3 * 12 * 4 = 160, which is 4 over a length of 40.
  const float qt = -ZELMTOP, qb = -ZELMBOT;
  const float step = (qb - qt) / static_cast<float>(NQP - 1);
  float sum = 0.0f;
  for (int k = 1; k <= NQP; ++k) {
    float U = 0.0f, a = 0.0f;
    current_at_depth(qt + static_cast<float>(k - 1) * step, U, a);
    sum += weight(k, NQP) * U * std::fabs(U);
  }
  return step / 3.0f * sum;
}

void VRTDRG2(float& FXLNTMP, float& FYLNTMP, float ZELMBOT, float ZELMTOP, float PHITMP, int NQP, int IELEM) {
  check_points(NQP);
  const float qt = -ZELMTOP, qb = -ZELMBOT;
  const float step = (qb - qt) / static_cast<float>(NQP - 1);
  float sx = 0.0f, sy = 0.0f;
  for (int k = 1; k <= NQP; ++k) {
    float U = 0.0f, a = 0.0f;
    current_at_depth(qt + static_cast<float>(k - 1) * step, U, a);
    // The speed term is signed and is split along the current's own heading at each depth, so a
    // profile that turns with depth is summed as vectors. Headings are in degrees.
    const float v = weight(k, NQP) * U * std::fabs(U);
    sx += v * std::cos(a / kDegPerRad);
    sy += v * std::sin(a / kDegPerRad);
  }
  FXLNTMP = step / 3.0f * sx;
  FYLNTMP = step / 3.0f * sy;
}

namespace {

// The catenary element integral below the level ZVAR; g(U, alpha, q) gives
// the direction factor of a point and accumulates.
template <class G>
double catenary_element(double DQF, double DQB, float ZELMTOP, float ZVAR, int NQP, int IELEM, G&& g) {
  check_points(NQP);
  scaled_weight(IELEM);
  // An element on the seabed takes no current drag; the zero step makes the caller's result zero.
  if (grounded(IELEM, DQF)) return 0.0;
  const double sclwt = LINCOM.SCLWT[IELEM - 1];
  BetaCol beta = LINCOM.BETA;
  return element_points(DQF, DQB, NQP, IELEM, [&](int k, double q, double R, double drop) {
    // Depth of the point, lifted by 0.0001 so that one lying at the level ZVAR counts as above it.
    // Such points are left out while the others keep their Simpson weights; the grid is not
    // refitted to the level.
    const float zpoint = static_cast<float>(static_cast<double>(-ZELMTOP - 0.0001f) + drop);
    if (zpoint <= -ZVAR) return;
    float U = 0.0f, a = 0.0f;
    current_at_depth(zpoint, U, a);
    // Horizontal length per unit of slope: the stretch factor over R, divided by the scaled
    // weight. The callers' square-root factors are therefore per unit of horizontal length.
    const double dxdq = DZFCNOQ(R, IELEM, beta) / sclwt;
    g(weight(k, NQP), U * std::fabs(U), a, static_cast<float>(q), dxdq);
  });
}

}  // namespace

float V2INTEG(double DQF, double DQB, float ZELMTOP, float ZVAR, float SINFC2, int NQP, int IELEM) {
  float sum = 0.0f;
  const double step = catenary_element(DQF, DQB, ZELMTOP, ZVAR, NQP, IELEM,
                                       [&](float w, float uu, float, float q, double dxdq) {
                                         // A piece of horizontal length dx and slope q has the
                                         // length sqrt(1 + q*q) dx, of which sqrt(q*q + sin^2) dx
                                         // lies across the current. A level piece along the
                                         // current (q = 0, SINFC2 = 0) gets no drag, and a level
                                         // piece square to it counts in full.
                                         sum += static_cast<float>(w * uu * std::sqrt(q * q + SINFC2) * dxdq);
                                       });
  return static_cast<float>(step / 3.0 * sum);
}

void V2INTEG2(float& FXLNTMP, float& FYLNTMP, double DQF, double DQB, float ZELMTOP, float ZVAR, float PHITMP,
              int NQP, int IELEM) {
  float sx = 0.0f, sy = 0.0f;
  const double step = catenary_element(DQF, DQB, ZELMTOP, ZVAR, NQP, IELEM,
                                       [&](float w, float uu, float a, float q, double dxdq) {
                                         // The angle between current and line is taken afresh at
                                         // each depth, where V2INTEG uses one SINFC2 for the whole
                                         // element.
                                         const float s = std::sin((a - PHITMP) / kDegPerRad);
                                         const float v = static_cast<float>(w * uu * std::sqrt(q * q + s * s) * dxdq);
                                         sx += v * std::cos(a / kDegPerRad);
                                         sy += v * std::sin(a / kDegPerRad);
                                       });
  FXLNTMP = static_cast<float>(step / 3.0 * sx);
  FYLNTMP = static_cast<float>(step / 3.0 * sy);
}

float FXINTEG(float ZVAR, float ZLINTOP, float SINFC2, int ILIN, int NQP, bool LVRTLIN, float VRTANG, float DIAMFC,
              float V2FAC) {
  float sum = 0.0f;
  // Sums the drag on the whole line below ZVAR, not just on one element. The end-share integrals
  // call it with ZVAR set to the elevation of each of their points.
  line_walk(
      ZVAR, ZLINTOP, LVRTLIN, VRTANG, DIAMFC, V2FAC,
      [&](int i, float top, float factor) {
        sum += V2INTEG(LINCOM.TMPTAN[i - 1], LINCOM.TMPTAN[i], top, ZVAR, SINFC2, NQP, i) * factor;
      },
      [&](float bottom, float top, float factor) { sum += VRTDRG(bottom, top, NQP, 0) * factor; });
  return sum;
}

void FXYINTEG2(float& FXSUM, float& FYSUM, float ZVAR, float ZLINTOP, std::span<const float> ANGDPQ, float SINFC2,
               int ILIN, int NQP, bool LVRTLIN, float VRTANG, float DIAMFC, float V2FAC) {
  qio::check_index(ILIN, static_cast<long>(ANGDPQ.size()), "line of the drag integral");
  const float phi = ANGDPQ[ILIN - 1];
  float sx = 0.0f, sy = 0.0f;
  line_walk(
      ZVAR, ZLINTOP, LVRTLIN, VRTANG, DIAMFC, V2FAC,
      [&](int i, float top, float factor) {
        float fx = 0.0f, fy = 0.0f;
        V2INTEG2(fx, fy, LINCOM.TMPTAN[i - 1], LINCOM.TMPTAN[i], top, ZVAR, phi, NQP, i);
        sx += fx * factor;
        sy += fy * factor;
      },
      [&](float bottom, float top, float factor) {
        float fx = 0.0f, fy = 0.0f;
        VRTDRG2(fx, fy, bottom, top, phi, NQP, 0);
        sx += fx * factor;
        sy += fy * factor;
      });
  FXSUM = sx;
  FYSUM = sy;
}

namespace {

// End-share sums of a catenary element; cum(z, fx, fy, mag) gives the
// cumulative drag below z as the x part, the y part and the magnitude used
// by the flex integrals.
template <class Cum>
void catenary_share(DragShareSums& out, int NQP, int IELEM, double DQF, double DQB, float ZELMTOP,
                    bool GET_CRNT_FLEX, Cum&& cum) {
  // Cleared first, so a grounded, weightless or zero-step element returns all zeros.
  out = DragShareSums{};
  check_points(NQP);
  scaled_weight(IELEM);
  if (grounded(IELEM, DQF)) return;
  const double sclwt = LINCOM.SCLWT[IELEM - 1];
  BetaCol beta = LINCOM.BETA;
  double s[12] = {};  // XNUMR8, YNUMR8, XDENOM, YDENOM, DZS1..5, DTZS1..3
  const double step = element_points(DQF, DQB, NQP, IELEM, [&](int k, double q, double R, double drop) {
    const float z = static_cast<float>(ZELMTOP - drop);
    if (z > 0.0f) return;
    float fx = 0.0f, fy = 0.0f, mag = 0.0f;
    // Each call walks all elements of the line again with NQP points apiece, so the cost of the
    // end shares grows with the square of NQP.
    cum(z, fx, fy, mag);
    const double w = weight(k, NQP);
    const double dzdq = DZFCN(R, IELEM, beta) / sclwt;
    const double r2 = R * R;
    const double xden = dzdq / r2;
    const double yden = 1.0 / R;
    s[0] += w * fx * xden;
    s[1] += w * fy * yden;
    s[2] += w * xden;
    s[3] += w * yden;
    if (GET_CRNT_FLEX) {
      const double dp = q / r2;
      // Slots 4 to 6 share the kernel (q/R^2)^2 dz with mag to the power 0, 1 and 2. Slots 7 and 8
      // use dz/R^2, and slots 9 and 10 use q/R^4 dz, each with powers 0 and 1.
      s[4] += w * dp * dp * dzdq;
      s[5] += w * mag * dp * dp * dzdq;
      s[6] += w * mag * mag * dp * dp * dzdq;
      s[7] += w * dzdq / r2;
      s[8] += w * mag * dzdq / r2;
      s[9] += w * dzdq * dp / r2;
      s[10] += w * mag * dzdq * dp / r2;
      // dz/dq over q; its limit at a horizontal point.
      const double dzdq_q = q != 0.0 ? dzdq / q : DZFCNOQ(R, IELEM, beta) / sclwt;
      s[11] += w * dzdq_q / r2;
    }
  });
  if (step == 0.0) return;
  const double h = LINCOM.HMEAN;
  // The kernels are written with R, while the tension is H * R, so the flex sums still need one or
  // two divisions by HMEAN, which must not be zero. With a step of 0.3 and h = 100 the factors are
  // 0.1, 0.001 and 0.00001.
  const double f0 = step / 3.0, f1 = step / (3.0 * h), f2 = step / (3.0 * h * h);
  out.XNUMR8 = static_cast<float>(s[0] * f0);
  out.YNUMR8 = static_cast<float>(s[1] * f0);
  out.XDENOM = static_cast<float>(s[2] * f0);
  out.YDENOM = static_cast<float>(s[3] * f0);
  if (GET_CRNT_FLEX) {
    out.DZS_INT[0] = static_cast<float>(s[4] * f2);
    out.DZS_INT[1] = static_cast<float>(s[5] * f2);
    out.DZS_INT[2] = static_cast<float>(s[6] * f2);
    out.DZS_INT[3] = static_cast<float>(s[7] * f1);
    out.DZS_INT[4] = static_cast<float>(s[8] * f1);
    out.DTZS_INT[0] = static_cast<float>(s[9] * f2);
    out.DTZS_INT[1] = static_cast<float>(s[10] * f2);
    out.DTZS_INT[2] = static_cast<float>(s[11] * f1);
  }
}

// End-share sums of a vertical element (weights 1/T^2 along the height).
template <class Cum>
void vertical_share(DragShareSums& out, int NQP, float VRTANG, float ZELMTOP, float ZELMBOT, float BOTTENI,
                    float WETWT, bool GET_CRNT_FLEX, bool split, Cum&& cum) {
  out = DragShareSums{};
  check_points(NQP);
  const float dz = (ZELMTOP - ZELMBOT) / static_cast<float>(NQP - 1);
  float sx = 0.0f, sy = 0.0f, sden = 0.0f, d1 = 0.0f, d2 = 0.0f, d3 = 0.0f, st = 0.0f;
  for (int k = 1; k <= NQP; ++k) {
    const float z = ZELMBOT + static_cast<float>(k - 1) * dz;
    if (z > 0.0f) continue;
    // The tension grows from the bottom value by the weight hanging below the point: 10 at the
    // bottom and 0.5 per unit length give 20 at 20 above it, so a weight of 1/400.
    float tloc = BOTTENI + (z - ZELMBOT) * WETWT;
    if (std::fabs(tloc) < kMinTension) tloc = kMinTension;
    float fx = 0.0f, fy = 0.0f, mag = 0.0f;
    cum(z, fx, fy, mag);
    const float w = weight(k, NQP);
    const float xden = 1.0f / (tloc * tloc);
    sx += w * fx * xden;
    sy += w * fy * xden;
    sden += w * xden;
    if (GET_CRNT_FLEX) {
      d1 += w * xden;
      d2 += w * fx * xden;
      // Without the split, cum returns the same number for fx, fy and mag, so both forms agree
      // there. With it, mag is the resultant of fx and fy.
      d3 += w * (split ? mag * fx : fx * fx) * xden;
      st += w / tloc;
    }
  }
  const float f0 = dz / 3.0f;
  out.XNUMR8 = sx * f0;
  out.XDENOM = sden * f0;
  out.YNUMR8 = split ? sy * f0 : out.XNUMR8;
  out.YDENOM = out.XDENOM;
  if (GET_CRNT_FLEX) {
    // Entries 3 and 4 of DZS_INT keep the zeros of the reset for a vertical element.
    out.DZS_INT[0] = d1 * f0;
    out.DZS_INT[1] = d2 * f0;
    out.DZS_INT[2] = d3 * f0;
    // The small constant angle VRTANG, in radians, stands in for the slope that varies along a
    // catenary element: once in the first two sums, squared in the third.
    out.DTZS_INT[0] = out.DZS_INT[0] * VRTANG;
    out.DTZS_INT[1] = out.DZS_INT[1] * VRTANG;
    out.DTZS_INT[2] = st * dz * VRTANG * VRTANG / 3.0f;
  }
}

}  // namespace

void TOPBOTFIX(DragShareSums& out, int NQP, int ILIN, float DIAMFC, float V2FAC, float SINFC2, int IELEM,
               bool LVRTLIN, float VRTANG, double DQF, double DQB, float ZELMTOP, float ZLINTOP, bool GET_CRNT_FLEX) {
  catenary_share(out, NQP, IELEM, DQF, DQB, ZELMTOP, GET_CRNT_FLEX, [&](float z, float& fx, float& fy, float& m) {
    // The drag is a single magnitude here, so the x and y sums differ only through their direction
    // weights.
    fx = fy = m = FXINTEG(z, ZLINTOP, SINFC2, ILIN, NQP, LVRTLIN, VRTANG, DIAMFC, V2FAC);
  });
}

void TOPBOTFIX2(DragShareSums& out, int NQP, int ILIN, float DIAMFC, float V2FAC, float SINFC2, int IELEM,
                bool LVRTLIN, float VRTANG, std::span<const float> ANGDPQ, double DQF, double DQB, float ZELMTOP,
                float ZLINTOP, bool GET_CRNT_FLEX) {
  catenary_share(out, NQP, IELEM, DQF, DQB, ZELMTOP, GET_CRNT_FLEX, [&](float z, float& fx, float& fy, float& m) {
    FXYINTEG2(fx, fy, z, ZLINTOP, ANGDPQ, SINFC2, ILIN, NQP, LVRTLIN, VRTANG, DIAMFC, V2FAC);
    m = std::sqrt(fx * fx + fy * fy);
  });
}

void TOPBOTFIXV(DragShareSums& out, int NQP, int ILIN, float DIAMFC, float V2FAC, float SINFC2, int IELEM,
                bool LVRTLIN, float VRTANG, float ZELMTOP, float ZELMBOT, float ZLINTOP, float BOTTENI, float WETWT,
                bool GET_CRNT_FLEX) {
  vertical_share(out, NQP, VRTANG, ZELMTOP, ZELMBOT, BOTTENI, WETWT, GET_CRNT_FLEX, false,
                 [&](float z, float& fx, float& fy, float& m) {
                   fx = fy = m = FXINTEG(z, ZLINTOP, SINFC2, ILIN, NQP, LVRTLIN, VRTANG, DIAMFC, V2FAC);
                 });
}

void TOPBOTFIXV2(DragShareSums& out, int NQP, int ILIN, float DIAMFC, float V2FAC, float SINFC2, int IELEM,
                 bool LVRTLIN, float VRTANG, std::span<const float> ANGDPQ, float ZELMTOP, float ZELMBOT,
                 float ZLINTOP, float BOTTENI, float WETWT, bool GET_CRNT_FLEX) {
  vertical_share(out, NQP, VRTANG, ZELMTOP, ZELMBOT, BOTTENI, WETWT, GET_CRNT_FLEX, true,
                 [&](float z, float& fx, float& fy, float& m) {
                   FXYINTEG2(fx, fy, z, ZLINTOP, ANGDPQ, SINFC2, ILIN, NQP, LVRTLIN, VRTANG, DIAMFC, V2FAC);
                   m = std::sqrt(fx * fx + fy * fy);
                 });
}
