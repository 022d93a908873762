// Products and helpers of the vector algebra: CXDOTP, XPROD, CXPROD, ABS2,
// CEXLIM, VECLEN, DETERM.
#include <cmath>
#include <string>

#include "sysutl/stop.h"
#include "vexnal/vecpac.h"

std::complex<float> CXDOTP(const std::complex<float>* CX, const float* RX) {
  float re = 0.0f, im = 0.0f;
  for (int i = 0; i < 3; ++i) {
    re = re + CX[i].real() * RX[i];
    im = im + CX[i].imag() * RX[i];
  }
  return {re, im};
}

// The components are held in locals until all three are known, so R3 may be the same array as R1
// or R2.
void XPROD(const float* R1, const float* R2, float* R3) {
  const float x = R1[1] * R2[2] - R1[2] * R2[1];
  const float y = R1[2] * R2[0] - R1[0] * R2[2];
  const float z = R1[0] * R2[1] - R1[1] * R2[0];
  R3[0] = x;
  R3[1] = y;
  R3[2] = z;
}

// Forms RX x CX with the real vector first; swapping the factors would flip the sign. COUT is
// written last and may overlap CX.
void CXPROD(const float* RX, const std::complex<float>* CX, std::complex<float>* COUT) {
  // Real and imaginary parts alike, from the real factor and the matching part.
  auto part = [&](int a, int b, bool imag) {
    const float ca = imag ? CX[a].imag() : CX[a].real();
    const float cb = imag ? CX[b].imag() : CX[b].real();
    return RX[b] * ca - RX[a] * cb;  // RX(b)*CX(a) - RX(a)*CX(b)
  };
  const std::complex<float> c1(part(2, 1, false), part(2, 1, true));
  const std::complex<float> c2(part(0, 2, false), part(0, 2, true));
  const std::complex<float> c3(part(1, 0, false), part(1, 0, true));
  COUT[0] = c1;
  COUT[1] = c2;
  COUT[2] = c3;
}

// Limits the real part alone and keeps its sign: -200 with OVFLO 80 becomes -80, the imaginary
// part unchanged.
void CEXLIM(std::complex<float>& C, float OVFLO) {
  if (std::fabs(C.real()) > OVFLO) C.real(std::copysign(std::fabs(OVFLO), C.real()));
}

void VECLEN(const float* VEC1, const float* VEC2, float& ALNGTH, int& IDIR) {
  float d[3];
  ALNGTH = 0.0f;
  IDIR = 0;
  for (int i = 0; i < 3; ++i) {
    d[i] = VEC1[i] - VEC2[i];
    ALNGTH = ALNGTH + d[i] * d[i];
  }
  ALNGTH = std::sqrt(ALNGTH);
  for (int i = 0; i < 3; ++i) {
    // Coincident points have length 0; the test avoids 0/0 and leaves IDIR to become 4.
    const float c = ALNGTH != 0.0f ? std::fabs(d[i]) / ALNGTH : 0.0f;
    // A difference of (0, 0, -5) gives 1 on the third axis, so IDIR is 3 whatever the sign. The
    // squared ratios sum to 1, so two axes cannot both pass 0.98.
    if (c > 0.98f) IDIR = i + 1;
  }
  if (IDIR == 0) IDIR = 4;
}

float DETERM(const float* X, const float* Y, const float* Z, int N) {
  if (N == 3) {
    return X[0] * (Y[1] * Z[2] - Y[2] * Z[1]) - X[1] * (Y[0] * Z[2] - Y[2] * Z[0]) +
           X[2] * (Y[0] * Z[1] - Y[1] * Z[0]);
  }
  // Order 2 reads the first two entries of X and Y and leaves Z untouched.
  if (N == 2) return X[0] * Y[1] - X[1] * Y[0];
  qio::internal_error("DETERM: order " + std::to_string(N));
}
