// The error of the layer blend of the line tables at a line's state.
#include "linestatics/layer_error.h"

#include <algorithm>
#include <cmath>

#include "linestatics/line_lookup.h"
#include "linestatics/line_tables.h"
#include "session/case_record.h"

namespace {

// The separation of layer `layer` (1-based) of line type `ityp` at the
// horizontal load h, along the rows as the lookup reads them (straight
// between the bracketing pair, along the end pair beyond the rows).
double separation_at(int ityp, int layer, int ntab, double h) {
  const LincomRecord& L = LINCOM;
  const float* hlod = L.HLOD;
  const float* sep = L.SEPVES[ityp - 1][layer - 1];
  int r = 1;  // the pair (r - 1, r), counted from 0
  while (r + 1 < ntab && h > hlod[r]) ++r;
  const double h0 = hlod[r - 1], h1 = hlod[r];
  if (!(h1 > h0)) return sep[r];
  return sep[r - 1] + (h - h0) * (static_cast<double>(sep[r]) - sep[r - 1]) / (h1 - h0);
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
  double x[kMaxLayers + 1] = {};  // x[j]: the separation of layer j at H
  const int lo = std::max(k - 2, 1), hi = std::min(k + 3, nlayer);
  for (int j = lo; j <= hi; ++j) x[j] = separation_at(ITYP, j, ntab, H);
  // Second differences at layer j over one spacing and over two.
  const auto once = [&](int j) { return x[j - 1] - 2.0 * x[j] + x[j + 1]; };
  const auto twice = [&](int j) { return x[j - 2] - 2.0 * x[j] + x[j + 2]; };
  double d2 = 0.0;  // the larger at the two layers of the pair
  if (k - 1 >= 1) d2 = once(k);
  if (k + 2 <= nlayer && std::fabs(once(k + 1)) > std::fabs(d2)) d2 = once(k + 1);
  double fine = std::fabs(d2);  // and as fine layers would show it
  for (int j = k; j <= k + 1; ++j)
    if (j - 2 >= lo && j + 2 <= hi) fine = std::max(fine, std::fabs((16.0 * once(j) - twice(j)) / 12.0));
  const double d = b.fraction;
  const double blend = (1.0 - d) * x[k] + d * x[k + 1];
  // The blend less its leading error: the line's own separation (a convex
  // one lies below the chord between the layers and above it beyond them).
  const double bent = d * (1.0 - d) / 2.0 * d2;
  const double own = blend - bent;
  if (!(own > 0.0) || !std::isfinite(d2) || !std::isfinite(fine)) return b;
  b.judged = true;
  b.error = static_cast<float>(std::fabs(bent) / own);
  b.worst = static_cast<float>(fine / 8.0 / own);
  return b;
}

float spacing_for_error(float DLAYER, float worst, float limit) {
  if (!(worst > limit)) return DLAYER;
  return static_cast<float>(DLAYER * std::sqrt(static_cast<double>(limit) / worst));
}

}  // namespace lc
