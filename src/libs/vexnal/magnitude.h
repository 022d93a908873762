// Modulus of a single-precision complex number, formed in place.
#pragma once
#include <cmath>
#include <complex>

// |Z| as the double-precision root of the double-precision sum of squares,
// rounded once to single precision: the value the C library's cabsf gives on
// this system, without the call (the hot kernels take many of them).  A
// non-finite part goes to the library, which settles infinities and NaNs.
inline float magnitude(std::complex<float> Z) {
  const float x = Z.real(), y = Z.imag();
  if (!std::isfinite(x) || !std::isfinite(y)) return std::abs(Z);
  const double xd = x, yd = y;
  return static_cast<float>(std::sqrt(xd * xd + yd * yd));
}
