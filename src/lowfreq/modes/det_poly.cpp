// Expansion of det A(s) into its seven coefficients.
#include "lowfreq/modes/det_poly.h"

namespace {

struct Perm {
  int s1, s2, s3;
  double sign;
};
// The permutations of (1, 2, 3) with their signs.
constexpr Perm kPerms[6] = {{1, 2, 3, 1.0}, {2, 3, 1, 1.0}, {3, 1, 2, 1.0},
                            {1, 3, 2, -1.0}, {2, 1, 3, -1.0}, {3, 2, 1, -1.0}};

}  // namespace

void DET_COF_3D(std::span<std::complex<float>, 7> DETCOFS, const CoefSet3D& AA) {
  for (int m = 0; m <= 6; ++m) {
    double sr = 0.0, si = 0.0;
    for (const Perm& p : kPerms) {
      for (int p1 = 0; p1 <= 2; ++p1) {
        for (int p2 = 0; p2 <= 2; ++p2) {
          const int p3 = m - p1 - p2;
          if (p3 < 0 || p3 > 2) continue;
          const std::complex<float> x = AA.a(p1, 1, p.s1);
          const std::complex<float> y = AA.a(p2, 2, p.s2);
          const std::complex<float> z = AA.a(p3, 3, p.s3);
          // (x y) z, each product (a + bi)(c + di) = (ac - bd) + (ad + bc)i.
          const double xr = x.real(), xi = x.imag();
          const double yr = y.real(), yi = y.imag();
          const double tr = xr * yr - xi * yi;
          const double ti = xr * yi + xi * yr;
          const double zr = z.real(), zi = z.imag();
          sr += p.sign * (tr * zr - ti * zi);
          si += p.sign * (tr * zi + ti * zr);
        }
      }
    }
    DETCOFS[static_cast<std::size_t>(6 - m)] = std::complex<float>(static_cast<float>(sr), static_cast<float>(si));
  }
}
