// A single-precision complex value as the two lanes (real, imaginary) of one
// vector.  A real times a complex value, the sum, the difference and the
// negation of complex values take the same single-precision operations lane
// by lane as std::complex<float> takes on the two parts, in the order they
// are written, so the results have the same bits; the two parts simply share
// one register.  lanes4 holds two complex values (of two consecutive
// frequencies) the same way.
#pragma once
#include <complex>
#include <cstring>

namespace complex_lanes {

using lanes2 = float __attribute__((vector_size(8)));
using lanes4 = float __attribute__((vector_size(16)));

[[gnu::always_inline]] inline lanes2 as_lanes(std::complex<float> c) { return lanes2{c.real(), c.imag()}; }
[[gnu::always_inline]] inline std::complex<float> as_complex(lanes2 v) { return {v[0], v[1]}; }

// The complex values p[0] and p[1].
[[gnu::always_inline]] inline lanes4 load_pair(const std::complex<float>* p) {
  static_assert(sizeof(std::complex<float>[2]) == sizeof(lanes4));
  lanes4 v;
  std::memcpy(&v, p, sizeof v);
  return v;
}
[[gnu::always_inline]] inline std::complex<float> first_of(lanes4 v) { return {v[0], v[1]}; }
[[gnu::always_inline]] inline std::complex<float> second_of(lanes4 v) { return {v[2], v[3]}; }

}  // namespace complex_lanes
