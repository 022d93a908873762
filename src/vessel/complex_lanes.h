// A single-precision complex value as the two lanes (real, imaginary) of one
// vector.  A real times a complex value, the sum, the difference and the
// negation of complex values take the same single-precision operations lane
// by lane as std::complex<float> takes on the two parts, in the order they
// are written, so the results have the same bits; the two parts simply share
// one register.
#pragma once
#include <complex>

namespace complex_lanes {

using lanes2 = float __attribute__((vector_size(8)));

[[gnu::always_inline]] inline lanes2 as_lanes(std::complex<float> c) { return lanes2{c.real(), c.imag()}; }
[[gnu::always_inline]] inline std::complex<float> as_complex(lanes2 v) { return {v[0], v[1]}; }

}  // namespace complex_lanes
