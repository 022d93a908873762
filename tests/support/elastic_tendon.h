// A weighted elastic tendon: its unstretched length hanging straight, its
// exact end loads at a given span, a tension-leg case of one tendon type, and
// the exact mean pose of a rigid platform on such tendons.
#pragma once

#include <array>
#include <cmath>
#include <cstring>
#include <utility>
#include <vector>

#include "case_stamp.h"
#include "session/case_record.h"
#include "support/numbers.h"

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
// precision, started from the straight tendon at the top tension T, each
// step halved until H stays positive and the miss shrinks (a slack line far
// from that start: a long line leaning back from a drifted platform).
// Straight above its anchor (x = 0) a tendon too long to stand on its anchor
// (the top tension of the straight tendon less than its weight) hangs from
// its fairlead, its foot on the sea bed: the hanging length s, stretched
// under its own weight, spans h = s + alpha w s^2 / 2, and pulls w s.
struct TendonLoads {
  double H, V;
};
inline TendonLoads exact_tendon(double L0, double w, double alpha, double x, double h, double T) {
  // Straight above its anchor: span = L0 + alpha (T L0 - w L0^2 / 2).
  if (!(x > 0.0)) {
    const double straight = ((h - L0) / alpha + 0.5 * w * L0 * L0) / L0;
    if (straight >= w * L0 || !(alpha * w > 0.0)) return {0.0, straight};
    return {0.0, w * (std::sqrt(1.0 + 2.0 * alpha * w * h) - 1.0) / (alpha * w)};
  }
  auto miss = [&](double H, double p0, double& fx, double& fh) {
    const double p1 = p0 + w * L0 / H;
    fx = H / w * (std::asinh(p1) - std::asinh(p0)) + alpha * H * L0 - x;
    fh = H / w * (std::sqrt(1 + p1 * p1) - std::sqrt(1 + p0 * p0)) + alpha * H * H * (p1 * p1 - p0 * p0) / (2 * w) - h;
    return std::hypot(fx, fh);
  };
  double H = T * x / h, p0 = (T - w * L0) / H;
  for (int it = 0; it < 100; ++it) {
    double fx, fh, ax, ah, bx, bh;
    const double size = miss(H, p0, fx, fh);
    if (!(size > 1e-13 * (x + std::fabs(h)))) break;
    const double dH = 1e-7 * H, dp = 1e-7 * std::fmax(std::fabs(p0), 1e-3);
    miss(H + dH, p0, ax, ah);
    miss(H, p0 + dp, bx, bh);
    const double j11 = (ax - fx) / dH, j21 = (ah - fh) / dH, j12 = (bx - fx) / dp, j22 = (bh - fh) / dp;
    const double det = j11 * j22 - j12 * j21;
    const double sH = (j22 * fx - j12 * fh) / det, sp = (j11 * fh - j21 * fx) / det;
    double lam = 1.0, gx, gh;
    while (lam > 1e-12 && !(H - lam * sH > 0.0 && miss(H - lam * sH, p0 - lam * sp, gx, gh) < size)) lam *= 0.5;
    if (!(lam > 1e-12)) break;  // no step shrinks the miss: as close as double precision gets
    H -= lam * sH;
    p0 -= lam * sp;
  }
  return {H, H * (p0 + w * L0 / H)};
}

// The tension at the anchor of a tendon of weight w per unstretched length L0
// whose top carries TOP: the horizontal tension, and the top's upward pull
// less the tendon's weight.
inline double anchor_tension(const TendonLoads& top, double w, double L0) {
  return std::hypot(top.H, top.V - w * L0);
}

// The end loads (as exact_tendon gives them) of the tendon whose fairlead
// lies x across from its anchor under the top tension T: the height that
// gives T, by bisection between 0.9 and 1.1 L0 (a taut tendon stretches by
// well under a tenth).
inline TendonLoads exact_tendon_at_tension(double L0, double w, double alpha, double x, double T) {
  double lo = 0.9 * L0, hi = 1.1 * L0;
  for (int i = 0; i < 60; ++i) {
    const double h = 0.5 * (lo + hi);
    const TendonLoads e = exact_tendon(L0, w, alpha, x, h, T);
    (std::hypot(e.H, e.V) < T ? lo : hi) = h;
  }
  return exact_tendon(L0, w, alpha, x, 0.5 * (lo + hi), T);
}

// A metric tension-leg case whose one line type is a single steel tendon of
// unstretched length L0 (weight w, compliance alpha, 800 mm across), anchored
// `anchor` below the water, the line loads by fairlead-anchor distance.
inline void make_tendon_case(TPCM& c, double L0, double w, double alpha, double anchor) {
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

// Lines 1 to N of case C on a ring of radius R about the platform's vertical
// axis, at the fairleads' level: line L at FIRST + 360 (L - 1) / N degrees,
// of line type L, with no horizontal pretension.
inline void set_tendon_ring(TPCM& c, int n, double r, double first) {
  c.NLIN = n;
  c.NLINE[0] = n;
  for (int l = 1; l <= n; ++l) {
    const double th = 360.0 / n * (l - 1) + first;
    c.LINTYP[0][l - 1] = l;
    c.RFLD[l - 1][0] = static_cast<float>(r * std::cos(th * kPi / 180.0));
    c.RFLD[l - 1][1] = static_cast<float>(r * std::sin(th * kPi / 180.0));
    c.RFLD[l - 1][2] = 0.0f;
    c.ANGDEP[l - 1] = static_cast<float>(th);
    c.HTENS[l - 1] = 0.0f;
  }
}

// A rigid platform on tendons of one kind, each anchored straight below its
// fairlead at rest, under a steady load; double precision throughout.  The
// pose is x, y, heave (up) of the rotation centre, then the rotation vector
// (axis times angle, radians, global axes); the platform turns about its
// centre of gravity, `kg` above the fairleads' plane.  The balance, with the
// pose-free parts of the platform's own statics taken out as at rest:
//   tendon pulls (exact_tendon at each fairlead's span and plan distance from
//   its anchor) minus their pulls at rest, minus heave x heave_spring
//   (the water plane), minus the hull's restoring of roll and pitch
//   ((KM - KG) DISPL per radian of the rise of its y and x axes), plus the
//   applied load (global force, moment about the centre of gravity) = 0.
struct TendonPlatformModel {
  std::vector<std::array<double, 2>> fairleads;  // plan position, vessel axes
  double kg = 0.0;                               // centre of gravity above the fairleads
  double span = 0.0;                             // anchor to fairlead at rest
  double L0 = 0.0, w = 0.0, alpha = 0.0, T = 0.0;  // tendon (T: pretension, a start)
  double heave_spring = 0.0, roll_spring = 0.0, pitch_spring = 0.0;
};

// Rotation matrix (row-major) of the rotation vector r (Rodrigues).
inline std::array<double, 9> rotation_matrix(const double* r) {
  const double a = std::sqrt(r[0] * r[0] + r[1] * r[1] + r[2] * r[2]);
  std::array<double, 9> R{1, 0, 0, 0, 1, 0, 0, 0, 1};
  if (a == 0.0) return R;
  const double k[3] = {r[0] / a, r[1] / a, r[2] / a}, c = std::cos(a), s = std::sin(a), v = 1.0 - c;
  R = {c + k[0] * k[0] * v,        k[0] * k[1] * v - k[2] * s, k[0] * k[2] * v + k[1] * s,
       k[1] * k[0] * v + k[2] * s, c + k[1] * k[1] * v,        k[1] * k[2] * v - k[0] * s,
       k[2] * k[0] * v - k[1] * s, k[2] * k[1] * v + k[0] * s, c + k[2] * k[2] * v};
  return R;
}

// The net load (global force, moment about the displaced centre of gravity)
// on the platform at pose x under the applied load f, and each tendon's top
// and anchor tension.
inline std::array<double, 6> platform_residual(const TendonPlatformModel& m, const double* x, const double* f,
                                               std::vector<double>* tops = nullptr,
                                               std::vector<double>* anchors = nullptr) {
  const std::array<double, 9> R = rotation_matrix(x + 3);
  std::array<double, 6> n{};
  double rest = 0.0;
  if (tops) tops->clear();
  if (anchors) anchors->clear();
  for (const auto& fl : m.fairleads) {
    const double p[3] = {fl[0], fl[1], -m.kg};
    const double q[3] = {R[0] * p[0] + R[1] * p[1] + R[2] * p[2], R[3] * p[0] + R[4] * p[1] + R[5] * p[2],
                         R[6] * p[0] + R[7] * p[1] + R[8] * p[2]};
    const double d[3] = {q[0] - p[0] + x[0], q[1] - p[1] + x[1], q[2] - p[2] + x[2]};
    const double dist = std::hypot(d[0], d[1]);
    const TendonLoads t = exact_tendon(m.L0, m.w, m.alpha, dist, m.span + d[2], m.T);
    const double F[3] = {dist > 0.0 ? -t.H * d[0] / dist : 0.0, dist > 0.0 ? -t.H * d[1] / dist : 0.0, -t.V};
    if (tops) tops->push_back(std::hypot(t.H, t.V));
    if (anchors) anchors->push_back(anchor_tension(t, m.w, m.L0));
    rest += exact_tendon(m.L0, m.w, m.alpha, 0.0, m.span, m.T).V;
    for (int i = 0; i < 3; ++i) n[i] += F[i];
    n[3] += q[1] * F[2] - q[2] * F[1];
    n[4] += q[2] * F[0] - q[0] * F[2];
    n[5] += q[0] * F[1] - q[1] * F[0];
  }
  n[2] += rest - x[2] * m.heave_spring;
  // The rise of the hull's y axis (roll) and x axis (pitch, bow down).
  const double roll = std::asin(R[7]), pitch = -std::asin(R[6]);
  n[3] -= m.roll_spring * roll;
  n[4] -= m.pitch_spring * pitch;
  for (int i = 0; i < 6; ++i) n[i] += f[i];
  return n;
}

// The stiffness of the platform at pose x under the applied load f: K(i, j)
// = -d(net load i)/d(pose j), by central differences (row-major).
inline std::array<double, 36> platform_stiffness(const TendonPlatformModel& m, const std::array<double, 6>& x,
                                                 const std::array<double, 6>& f) {
  std::array<double, 36> K{};
  for (int j = 0; j < 6; ++j) {
    const double h = j < 3 ? 1e-5 : 1e-7;
    std::array<double, 6> up = x, down = x;
    up[j] += h;
    down[j] -= h;
    const std::array<double, 6> ru = platform_residual(m, up.data(), f.data());
    const std::array<double, 6> rd = platform_residual(m, down.data(), f.data());
    for (int i = 0; i < 6; ++i) K[i * 6 + j] = -(ru[i] - rd[i]) / (2.0 * h);
  }
  return K;
}

// The solution of the 6 x 6 system A y = b (A row-major) by Gauss-Jordan
// elimination with partial pivoting.
inline std::array<double, 6> solve6(std::array<double, 36> A, std::array<double, 6> b) {
  for (int c = 0; c < 6; ++c) {
    int piv = c;
    for (int i = c + 1; i < 6; ++i)
      if (std::fabs(A[i * 6 + c]) > std::fabs(A[piv * 6 + c])) piv = i;
    for (int k = 0; k < 6; ++k) std::swap(A[c * 6 + k], A[piv * 6 + k]);
    std::swap(b[c], b[piv]);
    for (int i = 0; i < 6; ++i) {
      if (i == c) continue;
      const double g = A[i * 6 + c] / A[c * 6 + c];
      for (int k = c; k < 6; ++k) A[i * 6 + k] -= g * A[c * 6 + k];
      b[i] -= g * b[c];
    }
  }
  for (int i = 0; i < 6; ++i) b[i] /= A[i * 6 + i];
  return b;
}

// The balance under the applied load f (global force, moment about the
// centre of gravity) that Newton reaches from the pose x, with the
// stiffness of platform_stiffness.
inline std::array<double, 6> platform_pose_from(const TendonPlatformModel& m, const std::array<double, 6>& f,
                                                std::array<double, 6> x) {
  for (int it = 0; it < 100; ++it) {
    const std::array<double, 6> r = platform_residual(m, x.data(), f.data());
    const std::array<double, 6> dx = solve6(platform_stiffness(m, x, f), r);
    double step = 0.0;
    for (int i = 0; i < 6; ++i) {
      x[i] += dx[i];
      step = std::fmax(step, std::fabs(dx[i]));
    }
    if (step < 1e-12) break;
  }
  return x;
}

// The exact pose under the applied load f (global force, moment about the
// centre of gravity), by Newton from rest, the load applied in ten equal
// steps.
inline std::array<double, 6> exact_platform_pose(const TendonPlatformModel& m, const std::array<double, 6>& load) {
  std::array<double, 6> x{};
  for (int k = 1; k <= 10; ++k) {
    std::array<double, 6> f;
    for (int i = 0; i < 6; ++i) f[i] = load[i] * k / 10.0;
    x = platform_pose_from(m, f, x);
  }
  return x;
}

}  // namespace qtest
