// Modulus of a single-precision complex number, formed in place.
#pragma once
#include <cmath>
#include <complex>
#include <limits>

// |Z| as the double-precision root of the double-precision sum of squares,
// rounded once to single precision: the value the C library's cabsf gives on
// this system, without the call (the hot kernels take many of them).  A
// non-finite part goes to the library, which settles infinities and NaNs:
// the squares of two finite single-precision parts sum to at most 1.2e77,
// so the sum is finite exactly when both parts are, and one test of it
// tells.
inline float magnitude(std::complex<float> Z) {
  const double xd = Z.real(), yd = Z.imag();
  const double sum = xd * xd + yd * yd;
  if (!(sum <= std::numeric_limits<double>::max())) return std::abs(Z);
  return static_cast<float>(std::sqrt(sum));
}
