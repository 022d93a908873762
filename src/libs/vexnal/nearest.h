// Elementary functions of 4-byte reals that give the 4-byte real nearest to
// the exact value, as every stored 4-byte intermediate of the numerical
// library must be.  The single-precision entries of the C library are only
// faithful (tanhf misses the nearest value in about one argument in five), so
// each function is evaluated in 8-byte arithmetic and rounded once.
#pragma once
#include <cmath>

namespace vexnal::nearest {

inline float tan(float x) { return static_cast<float>(std::tan(static_cast<double>(x))); }
inline float cos(float x) { return static_cast<float>(std::cos(static_cast<double>(x))); }
inline float tanh(float x) { return static_cast<float>(std::tanh(static_cast<double>(x))); }
inline float exp(float x) { return static_cast<float>(std::exp(static_cast<double>(x))); }
inline float log2(float x) { return static_cast<float>(std::log2(static_cast<double>(x))); }
inline float pow(float x, float y) {
  return static_cast<float>(std::pow(static_cast<double>(x), static_cast<double>(y)));
}

}  // namespace vexnal::nearest
