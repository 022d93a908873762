// A weighted elastic tendon: its unstretched length hanging straight, its
// exact end loads at a given span, and a tension-leg case of one tendon type.
#pragma once

#include <cmath>
#include <cstring>

#include "case_stamp.h"
#include "session/case_record.h"

namespace qtest {

// A tendon of submerged weight w per unstretched length and compliance alpha
// (strain per unit tension) that spans `span` vertically with top tension T
// has the unstretched length L0 of span = L0 + alpha (T L0 - w L0^2 / 2).
inline double hanging_tendon_length(double T, double span, double w, double alpha) {
  const double b = 1.0 + alpha * T, a = 0.5 * alpha * w;
  return (b - std::sqrt(b * b - 4.0 * a * span)) / (2.0 * a);
}

// The end loads of a tendon (unstretched length L0, weight w and compliance
// alpha per unit length and tension) whose fairlead lies x across and h above
// its anchor, clear of the seabed: for the horizontal tension H and the anchor
// tangent p0 (p1 = p0 + w L0 / H)
//   x = H/w (asinh p1 - asinh p0) + alpha H L0,
//   h = H/w (sqrt(1+p1^2) - sqrt(1+p0^2)) + alpha H^2 (p1^2 - p0^2) / (2 w),
// and the upward pull on the top is V = H p1; Newton on (H, p0) in double
// precision, started from the straight tendon at the top tension T.
struct TendonLoads {
  double H, V;
};
inline TendonLoads exact_tendon(double L0, double w, double alpha, double x, double h, double T) {
  auto miss = [&](double H, double p0, double& fx, double& fh) {
    const double p1 = p0 + w * L0 / H;
    fx = H / w * (std::asinh(p1) - std::asinh(p0)) + alpha * H * L0 - x;
    fh = H / w * (std::sqrt(1 + p1 * p1) - std::sqrt(1 + p0 * p0)) + alpha * H * H * (p1 * p1 - p0 * p0) / (2 * w) - h;
  };
  double H = T * x / h, p0 = (T - w * L0) / H;
  for (int it = 0; it < 50; ++it) {
    double fx, fh, ax, ah, bx, bh;
    miss(H, p0, fx, fh);
    const double dH = 1e-7 * H, dp = 1e-7 * std::fabs(p0);
    miss(H + dH, p0, ax, ah);
    miss(H, p0 + dp, bx, bh);
    const double j11 = (ax - fx) / dH, j21 = (ah - fh) / dH, j12 = (bx - fx) / dp, j22 = (bh - fh) / dp;
    const double det = j11 * j22 - j12 * j21;
    H -= (j22 * fx - j12 * fh) / det;
    p0 -= (j11 * fh - j21 * fx) / det;
  }
  return {H, H * (p0 + w * L0 / H)};
}

// A metric tension-leg case whose one line type is a single steel tendon of
// unstretched length L0 (weight w, compliance alpha, 800 mm across), anchored
// `anchor` below the water, the line loads by fairlead-anchor distance.
inline void tendon_case(TPCM& c, double L0, double w, double alpha, double anchor) {
  c.SIMTYP = 14;
  c.TENDON_FLG = 1;
  c.NUNTS = 1;
  c.IUNIT = 1;
  c.EDUNIT = 6;
  c.STAMOT = 0;
  stamp_case(c);
  c.NTYP = 1;
  c.NELEM[0] = 1;
  c.ANCTYP[0] = 1;
  c.ANCHGT[0] = static_cast<float>(anchor);
  std::memcpy(c.SCOMP[0][0], "TENDON  ", 8);
  c.SLEN[0][0] = static_cast<float>(L0);
  c.WETWT[0][0] = static_cast<float>(w);
  c.DIAM[0][0] = 800.0f;
  c.COFMST[0][0] = 1.0f;
  c.ALPHA[0][0][0] = static_cast<float>(alpha);
  c.LODTYP = 1;
}

}  // namespace qtest
