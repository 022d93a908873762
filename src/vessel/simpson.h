// The Simpson rule over the period grid shared by SMPINT and SMPIN2.
//
// With w(i) the squared circular frequency of grid point i and f(i) =
// PSDEN(i) w(i), m0 = |DT|/(6 pi) [f(1) + 4 f(2) + 2 f(3) + ... + 4 f(n-1) +
// f(n)], evaluated pairwise as |DT| (4 E + 2 O - f(1) + f(n)) / 18.849556
// (E the sum over even points, O over odd points), and m2 the same with
// f(i) w(i).  Both moments are summed in one pass in single precision.
//
// The rule needs an odd count n.  With an even count the first n-1 points take
// Simpson's rule and the last interval the trapezoid rule.  The step enters
// by its magnitude, so a descending period table gives the same positive
// moments as the ascending one.
#pragma once
#include <cmath>

namespace vessel_detail {

inline constexpr float kSixPi = 18.849556f;

inline void simpson_moments(const float* psd, const float* w2, int nwp, float dt, float& var, float& vardot) noexcept {
  if (nwp < 1) {
    var = 0.0f;
    vardot = 0.0f;
    return;
  }
  const float adt = std::fabs(dt);
  const int last = (nwp % 2 == 1) ? nwp : nwp - 1;  // last point of the Simpson part
  float sumo = 0.0f, sume = 0.0f, sumop = 0.0f, sumep = 0.0f;
  const int pairs = last / 2;
  for (int k = 0; k < pairs; ++k) {
    const int j = 2 * k;  // 0-based index of odd point JW = 2k + 1
    sumo += psd[j] * w2[j];
    sumop += psd[j] * (w2[j] * w2[j]);
    sume += psd[j + 1] * w2[j + 1];
    sumep += psd[j + 1] * (w2[j + 1] * w2[j + 1]);
  }
  const float f1 = psd[0] * w2[0];
  const float f1p = psd[0] * (w2[0] * w2[0]);
  const float fl = psd[last - 1] * w2[last - 1];
  const float flp = psd[last - 1] * (w2[last - 1] * w2[last - 1]);
  float s0 = 4.0f * sume + 2.0f * sumo - f1 + fl;
  float s2 = 4.0f * sumep + 2.0f * sumop - f1p + flp;
  if (last != nwp) {
    // Trapezoid on the last interval: |DT| (f(n-1) + f(n)) / (4 pi) = 1.5 |DT| (...) / (6 pi).
    const float fn = psd[nwp - 1] * w2[nwp - 1];
    const float fnp = psd[nwp - 1] * (w2[nwp - 1] * w2[nwp - 1]);
    s0 += 1.5f * (fl + fn);
    s2 += 1.5f * (flp + fnp);
  }
  var = s0 * adt / kSixPi;
  vardot = s2 * adt / kSixPi;
}

}  // namespace vessel_detail
