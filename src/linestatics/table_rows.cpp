// The row loads of the line tables and the error of a reading between rows.
#include "linestatics/table_rows.h"

#include <algorithm>
#include <cmath>

#include "linestatics/line_tables.h"
#include "session/case_record.h"
#include "vexnal/bessel_gamma.h"

namespace {

constexpr int kStencil = 4;  // rows of the cubic that shows the bend

// The separation of row j (0-based) of the column of line type ityp at layer
// `layer` blended with the next by d.
double blended(int ityp, int layer, double d, int j) {
  const LincomRecord& L = LINCOM;
  const double x = L.SEPVES[ityp - 1][layer - 1][j];
  return d == 0.0 ? x : (1.0 - d) * x + d * L.SEPVES[ityp - 1][layer][j];
}

// The cubic through (u[i], x[i]), i < kStencil, at v: its value and its
// first two derivatives (Newton's divided differences).
struct Cubic {
  double value = 0.0, slope = 0.0, curve = 0.0;
};
Cubic cubic_at(const double* u, const double* x, double v) {
  double c[kStencil];
  std::copy(x, x + kStencil, c);
  for (int k = 1; k < kStencil; ++k)
    for (int i = kStencil - 1; i >= k; --i) c[i] = (c[i] - c[i - 1]) / (u[i] - u[i - k]);
  // Horner's scheme with its first two derivatives.
  Cubic p;
  p.value = c[kStencil - 1];
  for (int i = kStencil - 2; i >= 0; --i) {
    p.curve = p.curve * (v - u[i]) + 2.0 * p.slope;
    p.slope = p.slope * (v - u[i]) + p.value;
    p.value = p.value * (v - u[i]) + c[i];
  }
  return p;
}

}  // namespace

namespace lc {

RowReading row_reading_error(int ITYP, float H, int LAYER, float FRACTION) {
  const TPCM& c = tpcm();
  const LincomRecord& L = LINCOM;
  RowReading reading;
  const int ntab = c.NUMTAB();
  const double d = FRACTION;
  if (ITYP < 1 || ITYP > kMaxTypes || ntab < 2 || ntab > kMaxRows || LAYER < 1 || LAYER > std::max(c.NLAYER, 1) ||
      (d != 0.0 && LAYER + 1 > std::min(c.NLAYER, kMaxLayers)) || !std::isfinite(d) || !(H >= 0.0f) ||
      !(H <= L.HLOD[ntab - 1]))
    return reading;
  int r = 0;  // the pair (r, r + 1), counted from 0
  while (r + 2 < ntab && H > L.HLOD[r + 1]) ++r;
  const double h = H, h0 = L.HLOD[r], h1 = L.HLOD[r + 1];
  const double x0 = blended(ITYP, LAYER, d, r), x1 = blended(ITYP, LAYER, d, r + 1);
  if (!(h1 > h0) || !(x1 > x0)) return reading;
  reading.row = r + 1;
  reading.rate = static_cast<float>((x1 - x0) / (h1 - h0));
  // The bend shows in four rows after no load that hold the pair.
  if (r < 1 || ntab < kStencil + 1 || !(L.HLOD[1] > 0.0f)) return reading;
  const int lo = std::clamp(r - 1, 1, ntab - kStencil);
  double u[kStencil], x[kStencil];
  for (int i = 0; i < kStencil; ++i) {
    u[i] = std::sqrt(static_cast<double>(L.HLOD[lo + i]));
    x[i] = blended(ITYP, LAYER, d, lo + i);
    if (i > 0 && !(x[i] > x[i - 1] && u[i] > u[i - 1])) return reading;
  }
  const double straight = x0 + (h - h0) * (x1 - x0) / (h1 - h0);
  const double v = std::sqrt(h);
  const Cubic own = cubic_at(u, x, v);
  // In the load itself, with u = sqrt(H): X_H = P' / (2 u), X_HH = (P'' u - P') / (4 u^3).
  const double rate = own.slope / (2.0 * v);
  const double curve = (own.curve * v - own.slope) / (4.0 * v * v * v);
  if (!(rate > 0.0) || !std::isfinite(own.value) || !std::isfinite(curve)) return reading;
  reading.judged = true;
  reading.rate = static_cast<float>(rate);
  // The line reaches the separation read at the load less this.
  reading.error = static_cast<float>((own.value - straight) / rate);
  reading.bend = static_cast<float>(std::fabs(curve) / (rate * h));
  reading.high = curve < 0.0;
  return reading;
}

}  // namespace lc
