// The vector package: VMOD, CVMOD, UNITIZ, CUNITIZ, RCTNGL, POLAR.
#include "vexnal/vecpac.h"

#include <cmath>

// Computes lengths of real and complex 3-vectors and uses them to normalise vectors and to turn a
// vector into polar angles. VMOD feeds UNITIZ and POLAR, and CVMOD feeds CUNITIZ. RCTNGL works the
// other way, from two angles to a unit vector. No state is kept between calls.
float VMOD(const float* RIN) {
  const float sum = RIN[0] * RIN[0] + RIN[1] * RIN[1] + RIN[2] * RIN[2];
  return std::sqrt(sum);
}

float CVMOD(const std::complex<float>* RIN) {
  float sum = 0.0f;
  for (int i = 0; i < 3; ++i) {
    const float m = static_cast<float>(std::hypot(static_cast<double>(RIN[i].real()), RIN[i].imag()));
    const float sq = m * m;
    sum = sum + sq;
  }
  return std::sqrt(sum);
}

void UNITIZ(const float* RIN, float* RUNIT) {
  // The length is taken before the first write, which is what lets RUNIT be RIN.
  const float m = VMOD(RIN);
  if (m > 0.0f) {
    for (int i = 0; i < 3; ++i) {
      float u = RIN[i] / m;
      // Squares of tiny components lose digits, so m can fall below |RIN[i]|: (1e-22, 0, 0) gives
      // a ratio near 1.01 before the clip.
      if (std::fabs(u) > 1.0f) u = std::copysign(1.0f, u);
      RUNIT[i] = u;
    }
  } else {
    RUNIT[0] = 1.0f;
    RUNIT[1] = 0.0f;
    RUNIT[2] = 0.0f;
  }
}

void CUNITIZ(const std::complex<float>* RIN, std::complex<float>* RUNIT) {
  const float m = CVMOD(RIN);
  for (int i = 0; i < 3; ++i) {
    RUNIT[i] = m > 0.0f ? std::complex<float>(RIN[i].real() / m, RIN[i].imag() / m) : std::complex<float>(0, 0);
  }
}

void RCTNGL(float THETA, float PHI, float* RUNIT) {
  const float s = static_cast<float>(std::sin(static_cast<double>(THETA)));
  const float cp = static_cast<float>(std::cos(static_cast<double>(PHI)));
  const float sp = static_cast<float>(std::sin(static_cast<double>(PHI)));
  const float ct = static_cast<float>(std::cos(static_cast<double>(THETA)));
  RUNIT[0] = s * cp;
  RUNIT[1] = s * sp;
  RUNIT[2] = ct;
}

void POLAR(const float* RVECT, float& RMOD, float& THETA, float& PHI) {
  const float x = RVECT[0];
  float y = RVECT[1];
  const float z = RVECT[2];
  const float v[3] = {x, y, z};
  PHI = 0.0f;
  THETA = 0.0f;
  if (x != 0.0f || y != 0.0f) {
    // atan2 tells the zeros apart: for x = -1, y = -0 would give -pi, while +0 gives +pi.
    if (y == 0.0f) y = 0.0f;  // a negative zero counts as a positive one
    PHI = static_cast<float>(std::atan2(static_cast<double>(y), static_cast<double>(x)));
  }
  RMOD = VMOD(v);
  if (RMOD != 0.0f) {
    float c = z / RMOD;
    if (c > 1.0f) c = 1.0f;  // a length that overflowed or rounded below |z|
    if (c < -1.0f) c = -1.0f;
    THETA = static_cast<float>(std::acos(static_cast<double>(c)));
  }
}
