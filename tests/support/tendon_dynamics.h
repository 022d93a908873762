// The wave-frequency tension of a weighted elastic line driven at its top, by
// a model of its own: a chain of elastic links, the line's mass lumped at the
// joints (its own mass along the line, its own and the added mass across
// it), linearised about the chain's exact static shape, the drag across the
// line linearised for equal dissipation over a cycle (8/(3 pi) of the
// velocity amplitude), solved in the frequency domain with the anchor held
// and the top moved along its tangent.  Double precision throughout; any
// consistent units (force, length, seconds).
#pragma once

#include <array>
#include <cmath>
#include <complex>
#include <vector>

#include "support/numbers.h"

namespace qtest {

struct DynamicLine {
  double L0 = 0.0;     // unstretched length
  double w = 0.0;      // weight in water per unstretched length
  double alpha = 0.0;  // compliance: strain per unit tension
  double mass = 0.0;   // own mass per unstretched length (force s^2 / length^2)
  double added = 0.0;  // added mass across the line per unstretched length
  double drag = 0.0;   // 1/2 rho Cd D across the line (force s^2 / length^3)
};

// The chain of N links in balance with its top X across and H above its
// anchor: each link's top joint position and tension (index 0, the anchor:
// position 0 and no tension).  Newton on the horizontal tension and the
// first link's vertical pull, from (H0, V0).
struct ChainShape {
  std::vector<double> x, z, T;
};
inline ChainShape chain_shape(const DynamicLine& l, int N, double X, double Z, double H0, double V0) {
  const double ds = l.L0 / N;
  const auto reach = [&](double H, double V1, double& ex, double& ez, ChainShape* s) {
    ex = ez = 0.0;
    for (int j = 1; j <= N; ++j) {
      const double V = V1 + l.w * ds * (j - 1), T = std::hypot(H, V), len = ds * (1.0 + l.alpha * T);
      ex += len * H / T;
      ez += len * V / T;
      if (s) s->x[j] = ex, s->z[j] = ez, s->T[j] = T;
    }
  };
  double H = H0, V1 = V0;
  for (int it = 0; it < 100; ++it) {
    double ex, ez, ax, az, bx, bz;
    reach(H, V1, ex, ez, nullptr);
    const double fx = ex - X, fz = ez - Z;
    if (std::hypot(fx, fz) < 1e-12 * (X + std::fabs(Z))) break;
    const double dH = 1e-7 * H, dV = 1e-7 * std::fmax(std::fabs(V1), H);
    reach(H + dH, V1, ax, az, nullptr);
    reach(H, V1 + dV, bx, bz, nullptr);
    const double a = (ax - ex) / dH, b = (bx - ex) / dV, c = (az - ez) / dH, d = (bz - ez) / dV;
    H -= (d * fx - b * fz) / (a * d - b * c);
    V1 -= (a * fz - c * fx) / (a * d - b * c);
  }
  ChainShape s{std::vector<double>(N + 1, 0.0), std::vector<double>(N + 1, 0.0), std::vector<double>(N + 1, 0.0)};
  double ex, ez;
  reach(H, V1, ex, ez, &s);
  return s;
}

// The amplitude of the top tension of the line of shape S when its top moves
// AMP along its last link at OMEGA (rad/s; 0: the static rate times AMP).
inline double top_tension_amplitude(const DynamicLine& l, const ChainShape& s, double omega, double amp) {
  using C = std::complex<double>;
  using M2 = std::array<C, 4>;
  using V2 = std::array<C, 2>;
  const auto mul = [](const M2& a, const M2& b) -> M2 {
    return {a[0] * b[0] + a[1] * b[2], a[0] * b[1] + a[1] * b[3], a[2] * b[0] + a[3] * b[2],
            a[2] * b[1] + a[3] * b[3]};
  };
  const auto apply = [](const M2& a, const V2& v) -> V2 {
    return {a[0] * v[0] + a[1] * v[1], a[2] * v[0] + a[3] * v[1]};
  };
  const auto inverse = [](const M2& a) -> M2 {
    const C d = a[0] * a[3] - a[1] * a[2];
    return {a[3] / d, -a[1] / d, -a[2] / d, a[0] / d};
  };
  const int N = static_cast<int>(s.x.size()) - 1;
  const double ds = l.L0 / N, axial = 1.0 / (l.alpha * ds);
  // Per link: its direction and stiffness (axial along it, the tension over
  // the length across it); per joint: the direction across the line.
  std::vector<std::array<double, 2>> e(N + 1), n(N + 1);
  std::vector<M2> K(N + 1);
  for (int j = 1; j <= N; ++j) {
    const double dx = s.x[j] - s.x[j - 1], dz = s.z[j] - s.z[j - 1], len = std::hypot(dx, dz);
    const double ex = dx / len, ez = dz / len, g = s.T[j] / len;
    e[j] = {ex, ez};
    K[j] = {axial * ex * ex + g * ez * ez, (axial - g) * ex * ez, (axial - g) * ex * ez,
            axial * ez * ez + g * ex * ex};
  }
  for (int i = 1; i < N; ++i) {
    const double tx = e[i][0] + e[i + 1][0], tz = e[i][1] + e[i + 1][1], tn = std::hypot(tx, tz);
    n[i] = {-tz / tn, tx / tn};
  }
  const V2 top = {amp * e[N][0], amp * e[N][1]};
  std::vector<double> c(N + 1, 0.0);  // linearised drag across the line at each joint
  std::vector<V2> u(N + 1, V2{});
  std::vector<M2> D(N);
  std::vector<V2> r(N);
  double tension = 0.0;
  for (int it = 0; it < 200; ++it) {
    // Joint i: (K_i + K_i+1 - omega^2 M_i + i omega C_i) u_i - K_i u_i-1 - K_i+1 u_i+1 = 0,
    // by block elimination from the anchor up.
    for (int i = 1; i < N; ++i) {
      const double nx = n[i][0], nz = n[i][1];
      const double along = l.mass * ds, across = (l.mass + l.added) * ds, w2 = omega * omega;
      const auto entry = [&](double pp, double pq) {  // along * t t' + across * n n', drag across
        return C(-w2 * (along * pp + (across - along) * pq), omega * c[i] * pq);
      };
      M2 d = {K[i][0] + K[i + 1][0] + entry(1.0, nx * nx), K[i][1] + K[i + 1][1] + entry(0.0, nx * nz),
              K[i][2] + K[i + 1][2] + entry(0.0, nx * nz), K[i][3] + K[i + 1][3] + entry(1.0, nz * nz)};
      V2 rhs = i == N - 1 ? apply(K[N], top) : V2{};
      if (i > 1) {
        const M2 KD = mul(K[i], inverse(D[i - 1]));
        const M2 S = mul(KD, K[i]);
        for (int q = 0; q < 4; ++q) d[q] -= S[q];
        const V2 add = apply(KD, r[i - 1]);
        rhs = {rhs[0] + add[0], rhs[1] + add[1]};
      }
      D[i] = d;
      r[i] = rhs;
    }
    u[N] = top;
    for (int i = N - 1; i >= 1; --i) {
      V2 rhs = r[i];
      if (i < N - 1) {
        const V2 up = apply(K[i + 1], u[i + 1]);
        rhs = {rhs[0] + up[0], rhs[1] + up[1]};
      }
      u[i] = apply(inverse(D[i]), rhs);
    }
    tension = std::abs(axial * (e[N][0] * (u[N][0] - u[N - 1][0]) + e[N][1] * (u[N][1] - u[N - 1][1])));
    if (omega == 0.0 || l.drag == 0.0) break;
    double change = 0.0;
    for (int i = 1; i < N; ++i) {
      const double speed = omega * std::abs(n[i][0] * u[i][0] + n[i][1] * u[i][1]);
      const double want = 8.0 / (3.0 * kPi) * l.drag * ds * speed;
      const double next = it == 0 ? want : std::sqrt(std::fmax(want, 1e-300) * std::fmax(c[i], 1e-300));
      change = std::fmax(change, std::fabs(next - c[i]) / (next + 1e-300));
      c[i] = next;
    }
    if (it > 2 && change < 1e-10) break;
  }
  return tension;
}

}  // namespace qtest
