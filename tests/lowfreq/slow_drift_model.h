// Test helpers: normalised slow-drift terms from physical values, complex
// 3 x 3 algebra in double precision, and a reference polynomial solver.
#pragma once
#include <cmath>
#include <complex>
#include <random>
#include <vector>

#include "lowfreq/modes/matrix_poly.h"

namespace lftest {

using cd = std::complex<double>;
using cf = std::complex<float>;

// A moored vessel's slow-drift system in physical units.
struct Physical {
  double Mx = 1.0e5, My = 1.5e5, Itur = 4.0e8;  // masses and yaw inertia
  double Kr = 120.0, Kp = 500.0, Kphi = 4.0e6;   // stiffness along r, p and yaw
  double Cx = 0, Cy = 0, Cr = 0, Cp = 0, Cphi = 0;  // damping
  double Q = 0.3;                                  // offset direction less heading, rad
  double Lct = 40.0;                               // yaw arm
  double r0 = 50.0;                                // offset distance
};

// The normalised terms as the driver forms them; wp0 returns the time scale.
inline SlowDriftTerms terms_of(const Physical& p, double* wp0 = nullptr) {
  const double c = std::cos(p.Q), s = std::sin(p.Q);
  const double Mr = p.Mx * c * c + p.My * s * s;
  const double Mp = p.Mx * s * s + p.My * c * c;
  const double w0 = std::sqrt(p.Kp / Mp);
  if (wp0) *wp0 = w0;
  SlowDriftTerms t;
  t.cosQ_m = static_cast<float>(c);
  t.sinQ_m = static_cast<float>(s);
  t.My_m = static_cast<float>(p.My);
  t.Mr_m = static_cast<float>(Mr);
  t.Mp_m = static_cast<float>(Mp);
  t.wr2_m = static_cast<float>((p.Kr / Mr) / (p.Kp / Mp));
  t.wp2_m = 1.0f;
  t.wphi2_m = static_cast<float>((p.Kphi / p.Itur) / (p.Kp / Mp));
  t.dmR_m = static_cast<float>(c * s * (p.Mx - p.My) / Mr);
  t.dmP_m = static_cast<float>(c * s * (p.Mx - p.My) / Mp);
  t.dcR_m = static_cast<float>(c * s * (p.Cx - p.Cy) / (Mr * w0));
  t.dcP_m = static_cast<float>(c * s * (p.Cx - p.Cy) / (Mp * w0));
  t.gamR_m = static_cast<float>(p.Cr / (Mr * w0));
  t.gamP_m = static_cast<float>(p.Cp / (Mp * w0));
  t.gamPHI_m = static_cast<float>(p.Cphi / (p.Itur * w0));
  t.gamY_m = static_cast<float>(p.Cy / (p.My * w0));
  t.eps_fac_m = static_cast<float>(p.Lct / p.r0);
  t.alpha_fac_m = static_cast<float>(p.Itur / (p.My * p.r0 * p.r0));
  return t;
}

// A(s) in double precision straight from the coefficients.
inline void matrix_at(const CoefSet3D& AA, cd s, cd M[3][3]) {
  for (int i = 1; i <= 3; ++i) {
    for (int j = 1; j <= 3; ++j) {
      M[i - 1][j - 1] = cd(AA.a(0, i, j)) + cd(AA.a(1, i, j)) * s + cd(AA.a(2, i, j)) * s * s;
    }
  }
}

// det by cofactor expansion along the first row.
inline cd det3(const cd M[3][3]) {
  return M[0][0] * (M[1][1] * M[2][2] - M[1][2] * M[2][1]) - M[0][1] * (M[1][0] * M[2][2] - M[1][2] * M[2][0]) +
         M[0][2] * (M[1][0] * M[2][1] - M[1][1] * M[2][0]);
}

// Value of the polynomial with coefficients c (leading first) at z.
template <class C>
cd poly_at(const C& c, int n, cd z) {
  cd v = 0;
  for (int k = 0; k <= n; ++k) v = v * z + cd(c[k]);
  return v;
}

// Roots by the Durand-Kerner (Weierstrass) iteration in double precision.
inline std::vector<cd> durand_kerner(const std::vector<cd>& a) {
  const int n = static_cast<int>(a.size()) - 1;
  std::vector<cd> monic(a.size());
  for (std::size_t k = 0; k < a.size(); ++k) monic[k] = a[k] / a[0];
  double bound = 0;
  for (int k = 1; k <= n; ++k) bound = std::max(bound, std::abs(monic[static_cast<std::size_t>(k)]));
  std::vector<cd> z(static_cast<std::size_t>(n));
  const cd seed(0.4, 0.9);
  for (int k = 0; k < n; ++k) z[static_cast<std::size_t>(k)] = (1.0 + bound) * std::pow(seed, k);
  for (int it = 0; it < 5000; ++it) {
    double change = 0;
    for (int i = 0; i < n; ++i) {
      cd den = 1;
      for (int j = 0; j < n; ++j) {
        if (j != i) den *= z[static_cast<std::size_t>(i)] - z[static_cast<std::size_t>(j)];
      }
      const cd step = poly_at(monic, n, z[static_cast<std::size_t>(i)]) / den;
      z[static_cast<std::size_t>(i)] -= step;
      change = std::max(change, std::abs(step));
    }
    if (change < 1e-15) break;
  }
  return z;
}

}  // namespace lftest
