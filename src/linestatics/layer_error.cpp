// The error of the layer blend of the line tables at a line's state.
#include "linestatics/layer_error.h"

#include <algorithm>
#include <cmath>

#include "linestatics/line_lookup.h"
#include "linestatics/line_tables.h"
#include "session/case_record.h"

namespace {

// Layer `layer` (1-based) of line type `ityp` at the horizontal load h,
// along the rows as the lookup reads them (straight between the bracketing
// pair, along the end pair beyond the rows): its separation and its rate
// along the rows, dX/dH (the pair's slope).
struct LayerAt {
  double x = 0.0;
  double rate = 0.0;
};
LayerAt layer_at(int ityp, int layer, int ntab, double h) {
  const LincomRecord& L = LINCOM;
  const float* hlod = L.HLOD;
  const float* sep = L.SEPVES[ityp - 1][layer - 1];
  int r = 1;  // the pair (r - 1, r), counted from 0
  while (r + 1 < ntab && h > hlod[r]) ++r;
  const double h0 = hlod[r - 1], h1 = hlod[r];
  if (!(h1 > h0)) return {sep[r], 0.0};
  const double rate = (static_cast<double>(sep[r]) - sep[r - 1]) / (h1 - h0);
  return {sep[r - 1] + (h - h0) * rate, rate};
}

// The bend across the layers of a quantity v (v[j] at layer j, lo..hi)
// blended between layers k and k + 1: the larger of its second differences
// at the two layers (d2, signed), and its size as fine layers would show it
// (fine: the second difference over one spacing extrapolated, with the one
// over two, to no spacing, where both can be taken and that is larger).
struct Bend {
  double d2 = 0.0;
  double fine = 0.0;
};
Bend bend_of(const double* v, int k, int lo, int hi, int nlayer) {
  const auto once = [&](int j) { return v[j - 1] - 2.0 * v[j] + v[j + 1]; };
  const auto twice = [&](int j) { return v[j - 2] - 2.0 * v[j] + v[j + 2]; };
  Bend b;
  if (k - 1 >= 1) b.d2 = once(k);
  if (k + 2 <= nlayer && std::fabs(once(k + 1)) > std::fabs(b.d2)) b.d2 = once(k + 1);
  b.fine = std::fabs(b.d2);
  for (int j = k; j <= k + 1; ++j)
    if (j - 2 >= lo && j + 2 <= hi) b.fine = std::max(b.fine, std::fabs((16.0 * once(j) - twice(j)) / 12.0));
  return b;
}

}  // namespace

namespace lc {

LayerBlend layer_blend_error(int ITYP, float H, float DZ) {
  const TPCM& c = tpcm();
  const LincomRecord& L = LINCOM;
  LayerBlend b;
  const int nlayer = c.NLAYER, ntab = c.NUMTAB();
  if (ITYP < 1 || ITYP > kMaxTypes || nlayer < 3 || nlayer > kMaxLayers || ntab < 2 || ntab > kMaxRows ||
      !(L.DLAYER > 0.0f) || !std::isfinite(H) || !std::isfinite(DZ))
    return b;
  int outside = 0;
  SETLYR(nlayer, L.MIDLYR, L.DLAYER, c.ZSPAN, DZ, b.layer, b.fraction, outside);
  b.outside = outside != 0;
  const int k = b.layer;  // the pair read: layers k and k + 1
  double x[kMaxLayers + 1] = {}, r[kMaxLayers + 1] = {};  // at layer j: the separation at H, its rate dX/dH
  const int lo = std::max(k - 2, 1), hi = std::min(k + 3, nlayer);
  for (int j = lo; j <= hi; ++j) {
    const LayerAt a = layer_at(ITYP, j, ntab, H);
    x[j] = a.x;
    r[j] = a.rate;
  }
  const Bend bx = bend_of(x, k, lo, hi, nlayer), br = bend_of(r, k, lo, hi, nlayer);
  const double d = b.fraction, h = L.DLAYER;
  // The blends less their leading errors: the line's own separation and
  // rate (a convex one lies below the chord between the layers and above it
  // beyond them).
  const double bent = d * (1.0 - d) / 2.0 * bx.d2;
  const double own = (1.0 - d) * x[k] + d * x[k + 1] - bent;
  const double bent_rate = d * (1.0 - d) / 2.0 * br.d2;
  const double own_rate = (1.0 - d) * r[k] + d * r[k + 1] - bent_rate;
  // The chord's slope is the line's own at the middle of the pair: at d it
  // errs by (1/2 - d) times the curvature times the spacing.
  const double tilt = (0.5 - d) * bx.d2 / h;
  if (!(own > 0.0) || !(own_rate > 0.0) || !std::isfinite(bx.fine) || !std::isfinite(br.fine) ||
      !std::isfinite(tilt))
    return b;
  b.judged = true;
  b.error = static_cast<float>(std::fabs(bent) / own);
  b.worst = static_cast<float>(bx.fine / 8.0 / own);
  b.row_rate = static_cast<float>(bent_rate / own_rate);
  b.worst_row_rate = static_cast<float>(br.fine / 8.0 / own_rate);
  b.height_rate = static_cast<float>(tilt);
  b.worst_height_rate = static_cast<float>(bx.fine / 2.0 / h);
  b.slope = static_cast<float>((x[k + 1] - x[k]) / h - tilt);
  b.rate = static_cast<float>(own_rate);
  return b;
}

float height_rate_along(int ITYP, float H, float DZ, float TRAVEL) {
  if (!(std::fabs(TRAVEL) > 0.0f)) return layer_blend_error(ITYP, H, DZ).height_rate;
  // The mean of the piecewise rate over the travel, by the midpoint rule on
  // pieces of an eighth of it (the travel may cross a layer, where the rate
  // jumps).
  constexpr int kPieces = 8;
  double sum = 0.0;
  int n = 0;
  for (int i = 0; i < kPieces; ++i) {
    const float z = DZ + TRAVEL * (static_cast<float>(i) + 0.5f) / kPieces;
    const LayerBlend b = layer_blend_error(ITYP, H, z);
    if (!b.judged) continue;
    sum += b.height_rate;
    ++n;
  }
  return n > 0 ? static_cast<float>(sum / n) : 0.0f;
}

float spring_error(const LayerBlend& b, float DZDX, float TILT) {
  return -(b.row_rate * (1.0f - DZDX * b.slope) + DZDX * TILT);
}

float spacing_for_error(float DLAYER, float worst, float worst_first, float limit) {
  const double a = worst, f = std::max(worst_first, 0.0f), e = limit;
  if (!(a + f > e)) return DLAYER;
  // a q^2 + f q = e, q the spacing over DLAYER.
  const double q = a > 0.0 ? 2.0 * e / (f + std::sqrt(f * f + 4.0 * a * e)) : e / f;
  return static_cast<float>(DLAYER * q);
}

}  // namespace lc
