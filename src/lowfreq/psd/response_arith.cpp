// Adjugate, squared determinant, Simpson's rule and current cross products.
#include "lowfreq/psd/response_arith.h"

#include <cstddef>

#include "sysutl/stop.h"

namespace {

using cf = std::complex<float>;

// a b - c d in single-precision complex arithmetic.
cf cross(cf a, cf b, cf c, cf d) {
  const float re = (a.real() * b.real() - a.imag() * b.imag()) - (c.real() * d.real() - c.imag() * d.imag());
  const float im = (a.real() * b.imag() + a.imag() * b.real()) - (c.real() * d.imag() + c.imag() * d.real());
  return cf(re, im);
}

}  // namespace

// Cofactors with a minus sign are formed by swapping the two products, as in L(1,2) = A13 A32 -
// A12 A33. Nothing is divided, so a singular A still has its adjugate. L and A must be different
// objects, because elements of A are read after L has been partly written.
void LOAD_LIF(CMatrix3& L, const CMatrix3& A) {
  L(1, 1) = cross(A(2, 2), A(3, 3), A(2, 3), A(3, 2));
  L(1, 2) = cross(A(1, 3), A(3, 2), A(1, 2), A(3, 3));
  L(1, 3) = cross(A(1, 2), A(2, 3), A(1, 3), A(2, 2));
  L(2, 1) = cross(A(2, 3), A(3, 1), A(2, 1), A(3, 3));
  L(2, 2) = cross(A(1, 1), A(3, 3), A(1, 3), A(3, 1));
  L(2, 3) = cross(A(1, 3), A(2, 1), A(1, 1), A(2, 3));
  L(3, 1) = cross(A(2, 1), A(3, 2), A(2, 2), A(3, 1));
  L(3, 2) = cross(A(1, 2), A(3, 1), A(1, 1), A(3, 2));
  L(3, 3) = cross(A(1, 1), A(2, 2), A(1, 2), A(2, 1));
}

float DETSQUARED(float W, std::span<const cf, 7> DETCOFS) {
  float dr = DETCOFS[6].real(), di = DETCOFS[6].imag();
  double wn = 1.0;
  for (int N = 1; N <= 6; ++N) {
    wn *= W;
    const cf c = DETCOFS[static_cast<std::size_t>(6 - N)];
    // The power of W is kept in double, while the sum is rounded to float after each term. For W =
    // 2, wn runs 2, 4 up to 64.
    dr = static_cast<float>(dr + c.real() * wn);
    di = static_cast<float>(di + c.imag() * wn);
  }
  return static_cast<float>(static_cast<double>(dr) * dr + static_cast<double>(di) * di);
}

float SMPINT_W(std::span<const float> ARRAY, int NWP, float DW) {
  if (NWP < 3) return 0.0f;
  if (ARRAY.size() < static_cast<std::size_t>(NWP)) qio::internal_error("SMPINT_W: fewer samples than NWP");
  const int NWPP = NWP + (NWP & 1) - 1;
  const int NW = NWPP - 1;
  float SUMO = 0.0f, SUME = 0.0f;
  for (int i = 1; i <= NW - 1; i += 2) {
    SUMO += ARRAY[static_cast<std::size_t>(i - 1)];
    SUME += ARRAY[static_cast<std::size_t>(i)];
  }
  // SUMO has taken the first sample at weight 2, hence the subtraction. Five samples of 1 with DW
  // = 1 give (8 + 4 - 1 + 1) / 3 = 4.
  return static_cast<float>((4.0 * SUME + 2.0 * SUMO - ARRAY[0] + ARRAY[static_cast<std::size_t>(NWPP - 1)]) * DW /
                            3.0);
}

void CRNT_XSPEC(const float (&CH)[3], const float (&CL)[3], CrossSpec3& CUR_XSPEC) {
  for (int i = 0; i < 3; ++i) {
    for (int j = 0; j < 3; ++j) {
      CUR_XSPEC[0][j][i] = CH[i] * CH[j];
      CUR_XSPEC[1][j][i] = CL[i] * CL[j];
      // Plane 3 is not symmetric; X(i,j,3) and X(j,i,3) together complete the product (CH(i) +
      // CL(i)) (CH(j) + CL(j)).
      CUR_XSPEC[2][j][i] = CH[i] * CL[j];
    }
  }
}
