// Spectral peak search: the peak, its period and the half-power points.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "session/case_record.h"
#include "vessel/psdpek.h"

namespace {

constexpr float kTwoPi = 6.2831855f;

struct Peak {
  float pk = -1, tp = -1;
  int first = -1, last = -1, hp = -1, hm = -1;
};

Peak peak(const std::vector<float>& psd, const std::vector<float>& w, bool half = true) {
  reset_case_record();
  tpcm().NWP = static_cast<int>(psd.size());
  std::vector<float> p(100, 0.0f), ww(100, 0.0f);
  std::copy(psd.begin(), psd.end(), p.begin());
  std::copy(w.begin(), w.end(), ww.begin());
  Peak r;
  PSDPEK(p, ww, r.pk, r.tp, r.first, r.last, half, r.hp, r.hm);
  return r;
}

// A grid uniform in period from 4 s (the first point) to 4 + 0.5 (n - 1) s.
std::vector<float> grid(int n) {
  std::vector<float> w(static_cast<std::size_t>(n));
  for (int i = 0; i < n; ++i) w[static_cast<std::size_t>(i)] = kTwoPi / (4.0f + 0.5f * static_cast<float>(i));
  return w;
}

TEST(SpectralPeak, SingleAndRepeatedMaxima) {
  const auto w = grid(9);
  Peak r = peak({0.1f, 0.3f, 0.2f, 0.9f, 0.4f, 0.1f, 0.0f, 0.0f, 0.0f}, w, false);
  EXPECT_EQ(r.pk, 0.9f);
  EXPECT_EQ(r.first, 4);
  EXPECT_EQ(r.last, 4);
  EXPECT_FLOAT_EQ(r.tp, 5.5f);
  EXPECT_EQ(r.hp, 0);
  EXPECT_EQ(r.hm, 0);

  r = peak({0.1f, 0.3f, 0.8f, 0.2f, 0.1f, 0.5f, 0.8f, 0.1f, 0.0f}, w, false);
  EXPECT_EQ(r.first, 3);
  EXPECT_EQ(r.last, 7);
  EXPECT_FLOAT_EQ(r.tp, kTwoPi / ((w[2] + w[6]) / 2));

  // Negative densities count by magnitude.
  r = peak({0.1f, -0.95f, 0.3f, 0.9f}, grid(4), false);
  EXPECT_EQ(r.pk, 0.95f);
  EXPECT_EQ(r.first, 2);
}

TEST(SpectralPeak, HalfPowerPoints) {
  const auto w = grid(11);
  Peak r = peak({0.0f, 0.2f, 0.6f, 0.9f, 1.0f, 0.7f, 0.5f, 0.3f, 0.1f, 0.0f, 0.0f}, w);
  EXPECT_EQ(r.first, 5);
  EXPECT_EQ(r.hp, 8);  // 0.5 is exactly half: not below
  EXPECT_EQ(r.hm, 2);
  // Peak at index 1: the downward search keeps testing index 1.
  r = peak({1.0f, 0.8f, 0.4f, 0.1f}, grid(4));
  EXPECT_EQ(r.hp, 3);
  EXPECT_EQ(r.hm, 0);
  // Peak high on the grid: the downward search stops short of index 1.
  r = peak({0.1f, 0.9f, 0.9f, 0.9f, 0.9f, 0.9f, 1.0f, 0.2f}, grid(8));
  EXPECT_EQ(r.first, 7);
  EXPECT_EQ(r.hp, 8);
  EXPECT_EQ(r.hm, 0);
}

TEST(SpectralPeak, NoPeakGivesZeroPeriodAndNoHalfPowerPoints) {
  Peak r = peak({0.0f, 0.0f, 0.0f}, grid(3));
  EXPECT_EQ(r.pk, 0.0f);
  EXPECT_EQ(r.tp, 0.0f);
  EXPECT_EQ(r.first, 0);
  EXPECT_EQ(r.last, 0);
  EXPECT_EQ(r.hp, 0);
  EXPECT_EQ(r.hm, 0);
  r = peak({}, {});
  EXPECT_EQ(r.tp, 0.0f);
  EXPECT_EQ(r.first, 0);
  EXPECT_EQ(r.hp, 0);
}

}  // namespace
