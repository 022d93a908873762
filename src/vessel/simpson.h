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
#include <cstring>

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
  // The four running sums are independent: they run in the four lanes of
  // one vector, lane by lane the same single-precision products and sums in
  // the same order as four scalar sums (sumo, sume, sumop, sumep).
  using lanes = float __attribute__((vector_size(16)));
  lanes acc = {0.0f, 0.0f, 0.0f, 0.0f};
  const int pairs = last / 2;
  int k = 0;
  for (; k + 2 <= pairs; k += 2) {
    const int j = 2 * k;  // 0-based index of odd point JW = 2k + 1
    lanes p, w;
    std::memcpy(&p, psd + j, sizeof p);
    std::memcpy(&w, w2 + j, sizeof w);
    const lanes sq = w * w;
    acc += __builtin_shufflevector(p, p, 0, 1, 0, 1) * __builtin_shufflevector(w, sq, 0, 1, 4, 5);
    acc += __builtin_shufflevector(p, p, 2, 3, 2, 3) * __builtin_shufflevector(w, sq, 2, 3, 6, 7);
  }
  for (; k < pairs; ++k) {
    const int j = 2 * k;
    const lanes p = {psd[j], psd[j + 1], psd[j], psd[j + 1]};
    const lanes q = {w2[j], w2[j + 1], w2[j] * w2[j], w2[j + 1] * w2[j + 1]};
    acc += p * q;
  }
  const float sumo = acc[0], sume = acc[1], sumop = acc[2], sumep = acc[3];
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
