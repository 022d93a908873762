// Bessel functions of integer order.
//
// BESJ and BESI run their own recurrence and series; BESY and BESK take their
// order-0 and order-1 values from the standard library and climb to order N
// by the upward recurrence, which is where their overflow bounds apply.
#include <cmath>
#include <cstdint>

#include "vexnal/bessel_gamma.h"
#include "vexnal/constants.h"
#include "vexnal/nearest.h"

namespace {

constexpr float kRecurrenceBound = 1.0e36f;  // BESY, BESK
constexpr float kSeriesFloor = 1.0e-36f;     // BESI
constexpr float kBesiTol = 1.0e-6f;
constexpr float kBesiAsymptoticLimit = 60.0f;
constexpr float kBeskArgumentLimit = 60.0f;

// Powers of two used to keep the backward recurrence of BESJ inside the double
// range for very small arguments; scaling by them is exact.
constexpr double kRescaleAbove = 0x1p600;
constexpr double kRescaleBy = 0x1p-600;

}  // namespace

void BESJ(float X, int N, float& BJ, float D, int& IER) {
  if (N < 0) {
    IER = 1;
    return;
  }
  if (X <= 0.0f) {
    IER = 2;
    return;
  }
  const double x = X;
  const double d = D;

  // Order limit.
  const double ntest = x <= 15.0 ? std::trunc(20.0 + 10.0 * x - x * x / 3.0) : std::trunc(90.0 + x / 2.0);
  if (static_cast<double>(N) >= ntest) {
    IER = 4;
    return;
  }

  // Starting trial order.
  const double ma = x < 5.0 ? std::trunc(x + 6.0) : std::trunc(static_cast<double>(1.4f) * x + 60.0 / x);
  const double mb = static_cast<double>(N) + std::floor(std::trunc(x) / 4.0) + 2.0;
  const double mzero = ma > mb ? ma : mb;

  if (mzero > ntest) {
    // No trial order can run.
    BJ = 0.0f;
    IER = 3;
    return;
  }

  // From here ntest <= 140 (x <= about 100), so the orders fit an int.
  const int m_first = ITRUNC(mzero, OnBadReal::Stop, "BESJ: first trial order");
  const int m_last = ITRUNC(ntest, OnBadReal::Stop, "BESJ: last trial order");
  const double seed = static_cast<double>(1.0e-28f);
  double bprev = 0.0;
  double last_diff = 0.0;
  for (int m = m_first; m <= m_last; m += 3) {
    double fm1 = seed;  // order m - 1
    double fm = 0.0;    // order m
    double alpha = 0.0;
    double bj = 0.0;
    int jt = (m % 2 == 0) ? -1 : 1;
    const int m2 = m - 2;
    for (int k = 1; k <= m2; ++k) {
      const int mk = m - k;
      const double bmk = 2.0 * static_cast<double>(mk) * fm1 / x - fm;
      fm = fm1;
      fm1 = bmk;
      if (mk - N - 1 == 0) bj = bmk;
      jt = -jt;
      const double s = static_cast<double>(1 + jt);
      alpha += bmk * s;
      if (std::fabs(fm1) > kRescaleAbove) {
        fm *= kRescaleBy;
        fm1 *= kRescaleBy;
        alpha *= kRescaleBy;
        bj *= kRescaleBy;
      }
    }
    const double b0 = 2.0 * fm1 / x - fm;
    if (N == 0) bj = b0;
    alpha += b0;
    bj = bj / alpha;

    last_diff = std::fabs(bj - bprev);
    if (last_diff <= std::fabs(d * bj)) {
      BJ = static_cast<float>(bj);
      IER = 0;
      return;
    }
    bprev = bj;
  }
  // Trial orders exhausted: the last value stands; it is accepted when it moved
  // by less than D itself.
  BJ = static_cast<float>(bprev);
  IER = last_diff < d ? 0 : 3;
}

void BESY(float X, int N, float& BY, int& IER) {
  if (N < 0) {
    IER = 1;
    return;
  }
  IER = 0;
  if (X <= 0.0f) {
    IER = 2;
    return;
  }
  const float y0 = static_cast<float>(std::cyl_neumann(0.0, static_cast<double>(X)));
  if (N == 0) {
    BY = y0;
    return;
  }
  const float y1 = static_cast<float>(std::cyl_neumann(1.0, static_cast<double>(X)));
  if (N == 1) {
    BY = y1;
    return;
  }
  // Upward recurrence Y(k+1) = (2k/X) Y(k) - Y(k-1).
  float ykm1 = y0;
  float yk = y1;
  for (int k = 1; k < N; ++k) {
    const float factor = static_cast<float>(2.0 * k) / X;
    const float prod = factor * yk;
    const float ykp1 = prod - ykm1;
    if (!(std::fabs(ykp1) <= kRecurrenceBound)) {
      IER = 3;
      return;
    }
    ykm1 = yk;
    yk = ykp1;
  }
  BY = yk;
}

void BESI(float X, int N, float& BI, int& IER) {
  IER = 0;
  BI = 1.0f;
  if (N < 0) {
    IER = 1;
    return;
  }
  if (X < 0.0f) {
    IER = 2;
    return;
  }
  if (N == 0 && X == 0.0f) return;

  if (X > 12.0f && X > static_cast<float>(N)) {
    // Asymptotic expansion for large arguments.
    if (X >= kBesiAsymptoticLimit) {
      IER = 4;
      return;
    }
    const float xx = 1.0f / (8.0f * X);
    const float fn = 4.0f * static_cast<float>(N) * static_cast<float>(N);
    float term = 1.0f;
    float sum = 1.0f;
    for (int k = 1; k <= 30; ++k) {
      if (std::fabs(term) <= std::fabs(kBesiTol * sum)) {
        const float scaled = sum * vexnal::nearest::exp(X);
        BI = scaled / std::sqrt(2.0f * kPi * X);
        return;
      }
      const float fk = static_cast<float>((2 * k - 1) * (2 * k - 1));
      const float t1 = term * xx;
      const float t2 = t1 * (fk - fn);
      term = t2 / static_cast<float>(k);
      sum = sum + term;
    }
    // Not converged in 30 terms: the power series takes over.
  }

  // Power series: (X/2)^N / N! built factor by factor, then the terms.
  float xx = X / 2.0f;
  float term = 1.0f;
  for (int i = 1; i <= N; ++i) {
    if (std::fabs(term) < kSeriesFloor) {
      IER = 3;
      BI = 0.0f;
      return;
    }
    const float t1 = term * xx;
    term = t1 / static_cast<float>(i);
  }
  float sum = term;
  xx = xx * xx;
  for (int k = 1; k <= 1000; ++k) {
    if (std::fabs(term) <= std::fabs(sum * kBesiTol)) break;
    const float fk = static_cast<float>(static_cast<double>(k) * (static_cast<double>(N) + k));
    const float ratio = xx / fk;
    term = term * ratio;
    sum = sum + term;
  }
  BI = sum;
}

void BESK(float X, int N, float& BK, int& IER) {
  IER = 0;
  BK = 0.0f;
  if (N < 0) {
    IER = 1;
    return;
  }
  if (X <= 0.0f) {
    IER = 2;
    return;
  }
  if (X > kBeskArgumentLimit) {
    IER = 3;
    return;
  }
  const float k0 = static_cast<float>(std::cyl_bessel_k(0.0, static_cast<double>(X)));
  if (N == 0) {
    BK = k0;
    return;
  }
  const float k1 = static_cast<float>(std::cyl_bessel_k(1.0, static_cast<double>(X)));
  if (N == 1) {
    BK = k1;
    return;
  }
  // Upward recurrence K(j) = 2(j-1)/X K(j-1) + K(j-2).
  float g0 = k0;
  float g1 = k1;
  float gj = g1;
  for (int j = 2; j <= N; ++j) {
    const float a = 2.0f * static_cast<float>(j - 1);
    const float b = a * g1;
    const float c = b / X;
    gj = c + g0;
    if (!(gj <= kRecurrenceBound)) {
      IER = 4;
      BK = gj;
      return;
    }
    g0 = g1;
    g1 = gj;
  }
  BK = gj;
}
