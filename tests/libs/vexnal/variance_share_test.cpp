// The share of a wave spectrum's variance within a band of frequencies,
// against closed forms and quadratures of the test's own, and the period
// span that holds a share.
#include <gtest/gtest.h>

#include <cmath>

#include "vexnal/variance_share.h"

namespace variance_share_test {

constexpr double kTwoPi = 6.283185307179586;

// The Pierson-Moskowitz spectrum's variance below w, as a share:
// integral of w^-5 exp(-1.25 (wp/w)^4) from 0 to w over its whole,
// exp(-1.25 (wp/w)^4).
double pm_below(double wp, double w) { return std::exp(-1.25 * std::pow(wp / w, 4.0)); }

// A density integrated by the midpoint rule on n points from a to b.
template <class F>
double midpoint(F f, double a, double b, int n) {
  const double h = (b - a) / n;
  double sum = 0.0;
  for (int i = 0; i < n; ++i) sum += f(a + (i + 0.5) * h);
  return sum * h;
}

SpectrumForm pierson_moskowitz(double wp) {
  SpectrumForm f;
  f.family = SpectrumForm::Family::PiersonMoskowitz;
  f.w0 = wp;
  return f;
}

TEST(SpectralShare, PiersonMoskowitzIsItsClosedForm) {
  const double wp = kTwoPi / 7.0745;
  const SpectralShare s(pierson_moskowitz(wp));
  for (double w : {0.2, 0.5, 0.8, wp, 1.0, 1.2566, 2.0, 5.0}) EXPECT_NEAR(s.below(w), pm_below(wp, w), 2e-6) << w;
  // The example's period table 5 to 20 s under a 2 m swell of its peak period.
  EXPECT_NEAR(s.within(kTwoPi / 20.0, kTwoPi / 5.0), pm_below(wp, kTwoPi / 5.0) - pm_below(wp, kTwoPi / 20.0), 2e-6);
  EXPECT_EQ(s.below(0.0), 0.0);
  EXPECT_EQ(s.below(INFINITY), 1.0);
}

// The Gaussian is normalised over the whole axis: a wide one keeps a part
// below w = 0 that no band of positive frequencies holds.
TEST(SpectralShare, GaussianAgainstItsQuadrature) {
  for (double sigma : {0.1, 0.5, 2.0}) {
    SpectrumForm f;
    f.family = SpectrumForm::Family::Gaussian;
    f.w0 = kTwoPi / 20.0;
    f.sigma = sigma;
    const SpectralShare s(f);
    auto g = [&](double w) { return std::exp(-0.5 * std::pow((w / f.w0 - 1.0) / sigma, 2.0)); };
    const double whole = f.w0 * sigma * std::sqrt(kTwoPi);  // the integral over the axis
    const double lo = kTwoPi / 20.0, hi = kTwoPi / 5.0;
    EXPECT_NEAR(s.within(lo, hi), midpoint(g, lo, hi, 20000) / whole, 1e-7) << sigma;
    EXPECT_NEAR(s.below(0.0), midpoint(g, -f.w0 * (1.0 + 40.0 * sigma), 0.0, 40000) / whole, 1e-7) << sigma;
  }
}

// A JONSWAP spectrum (gamma 3.3, sigma 0.07 and 0.09): the share of a band
// against the midpoint rule in w over the band and over (0, 40 wp).
TEST(SpectralShare, JonswapAgainstAQuadratureInFrequency) {
  const double wp = kTwoPi / 12.0;
  SpectrumForm f = pierson_moskowitz(wp);
  f.ln_gamma = std::log(3.3);
  f.below = 2.0 * 0.07 * 0.07;
  f.above = 2.0 * 0.09 * 0.09;
  const SpectralShare s(f);
  auto S = [&](double w) {
    const double x = w / wp, sig = x <= 1.0 ? 0.07 : 0.09;
    return std::pow(w, -5.0) * std::exp(-1.25 * std::pow(x, -4.0)) *
           std::pow(3.3, std::exp(-(x - 1.0) * (x - 1.0) / (2.0 * sig * sig)));
  };
  // The tail above 40 wp is w^-4 / 4 (the peak factor is 1 there).
  const double whole = midpoint(S, 0.05 * wp, 40.0 * wp, 200000) + 0.25 * std::pow(40.0 * wp, -4.0);
  for (auto [shortest, longest] : {std::pair{5.0, 20.0}, {5.0, 8.0}, {5.0, 15.5}, {10.0, 14.0}}) {
    const double lo = kTwoPi / longest, hi = kTwoPi / shortest;
    EXPECT_NEAR(s.within(lo, hi), midpoint(S, lo, hi, 40000) / whole, 2e-5) << shortest << " " << longest;
  }
}

// A narrow peak (sigma 0.001, the least the range checks admit): the share
// up to a frequency inside it.
TEST(SpectralShare, NarrowPeakIsResolved) {
  const double wp = 1.0, sigma = 0.001;
  SpectrumForm f = pierson_moskowitz(wp);
  f.ln_gamma = std::log(50.0);
  f.below = f.above = 2.0 * sigma * sigma;
  const SpectralShare s(f);
  auto S = [&](double w) {
    const double x = w / wp;
    return std::pow(w, -5.0) * std::exp(-1.25 * std::pow(x, -4.0)) *
           std::pow(50.0, std::exp(-(x - 1.0) * (x - 1.0) / f.below));
  };
  // The peak's own quadrature is fine, the rest coarse.
  const double peak = midpoint(S, 0.99, 1.0015, 20000);
  const double whole = midpoint(S, 0.05, 0.99, 100000) + peak + midpoint(S, 1.0015, 1.01, 20000) +
                       midpoint(S, 1.01, 40.0, 100000) + 0.25 * std::pow(40.0, -4.0);
  EXPECT_NEAR(s.within(0.5, 1.0015), (midpoint(S, 0.5, 0.99, 50000) + peak) / whole, 2e-5);
}

TEST(SpectralShare, IncompleteGammaAgainstClosedForms) {
  for (double x : {0.01, 0.5, 1.0, 3.0, 10.0, 40.0}) {
    EXPECT_NEAR(regularized_gamma_p(1.0, x), 1.0 - std::exp(-x), 1e-13) << x;
    EXPECT_NEAR(regularized_gamma_p(2.0, x), 1.0 - std::exp(-x) * (1.0 + x), 1e-13) << x;
    EXPECT_NEAR(regularized_gamma_p(0.5, x), std::erf(std::sqrt(x)), 1e-13) << x;
  }
  // An integer shape: 1 - e^-x sum_{k<a} x^k / k!, on both sides of x = a + 1.
  for (double x : {5.0, 20.0, 30.0, 45.0}) {
    double term = 1.0, sum = 1.0;
    for (int k = 1; k < 30; ++k) sum += (term *= x / k);
    EXPECT_NEAR(regularized_gamma_p(30.0, x), 1.0 - std::exp(-x) * sum, 1e-12) << x;
  }
  EXPECT_EQ(regularized_gamma_p(2.0, 0.0), 0.0);
}

// An Ochi-Hubble component of shape 1 is the Pierson-Moskowitz spectrum of
// its modal frequency (u = 1.25 (wm/w)^4); two components weigh by the
// squares of their heights.
TEST(SpectralShare, OchiHubbleOfShapeOneIsPiersonMoskowitz) {
  SpectrumForm f;
  f.family = SpectrumForm::Family::OchiHubble;
  f.components = 2;
  f.height[0] = 3.0;
  f.modal_w[0] = 0.5;
  f.lambda[0] = 1.0;
  f.height[1] = 4.0;
  f.modal_w[1] = 1.0;
  f.lambda[1] = 1.0;
  const SpectralShare s(f);
  for (double w : {0.3, 0.6, 1.0, 2.5})
    EXPECT_NEAR(s.below(w), (9.0 * pm_below(0.5, w) + 16.0 * pm_below(1.0, w)) / 25.0, 1e-12) << w;
  f.height[0] = f.height[1] = 0.0;
  EXPECT_FALSE(SpectralShare(f).has_variance());
}

// A share prints truncated to a tenth of a percent; one short of the bound
// never reads as the bound, however little it falls short (a share the sums'
// rounding leaves a hair below a tenth elsewhere counts as that tenth).
TEST(SpectralShare, SharePercentNeverReachesTheBoundFromBelow) {
  const struct {
    double share;
    const char* text;
  } cases[] = {
      {0.9496, "94.9"},            // rounding would give 95.0
      {0.94999, "94.9"},
      {0.95 - 1.0e-13, "94.9"},    // within the hair of 95.0
      {0.95, "95.0"},              // not short of the bound
      {0.732, "73.2"},             // 0.73199999999999998 in binary
      {0.7319, "73.1"},
      {0.5, "50.0"},
      {0.0, "0.0"},
  };
  for (const auto& c : cases) EXPECT_EQ(share_percent(c.share, 0.95), c.text) << c.share;
}

// The analysis's index of a period on the table 5.0, 5.5, ..., 19.5 (30
// periods): within half a step of the ends.
TEST(SpectralShare, PeriodGridIndex) {
  EXPECT_EQ(period_grid_index(19.5f + 0.2f, 5.0f, 0.5f), 30);
  EXPECT_EQ(period_grid_index(19.5f + 0.3f, 5.0f, 0.5f), 31);
  EXPECT_EQ(period_grid_index(5.0f - 0.2f, 5.0f, 0.5f), 1);
  EXPECT_EQ(period_grid_index(5.0f - 0.3f, 5.0f, 0.5f), 0);
  EXPECT_EQ(period_grid_index(12.1f, 5.0f, 0.5f), 15);
  // A table from its longest period down.
  EXPECT_EQ(period_grid_index(19.4f, 19.5f, -0.5f), 1);
  EXPECT_LT(period_grid_index(22.0f, 19.5f, -0.5f), 1);
}

// The span reaches the share, and a step less at either grown end does not
// (the closed form judges): the greedy growth stops at the first span that
// holds it.
TEST(SpectralShare, SpanHoldingGrowsToTheTarget) {
  const double wp = kTwoPi / 7.0745;
  const SpectralShare s(pierson_moskowitz(wp));
  auto held = [&](double a, double b) { return pm_below(wp, kTwoPi / a) - pm_below(wp, kTwoPi / b); };
  const PeriodSpan p = span_holding(s, 5.0, 20.0, 0.5, 0.95, 1000.0);
  ASSERT_TRUE(p.reached);
  EXPECT_DOUBLE_EQ(p.shortest, 3.0);
  EXPECT_DOUBLE_EQ(p.longest, 20.0);
  EXPECT_EQ(p.count, 35);
  EXPECT_GE(held(p.shortest, p.longest), 0.95);
  EXPECT_LT(held(p.shortest + 0.5, p.longest), 0.95);
  // A table that already holds it stays.
  const PeriodSpan q = span_holding(s, 2.0, 20.0, 0.5, 0.95, 1000.0);
  EXPECT_DOUBLE_EQ(q.shortest, 2.0);
  EXPECT_DOUBLE_EQ(q.longest, 20.0);
  // A long-period spectrum grows the long end.
  const double wl = kTwoPi / 20.0;
  const SpectralShare l(pierson_moskowitz(wl));
  const PeriodSpan r = span_holding(l, 5.0, 20.0, 0.5, 0.95, 1000.0);
  ASSERT_TRUE(r.reached);
  EXPECT_DOUBLE_EQ(r.shortest, 5.0);
  EXPECT_GE(pm_below(wl, kTwoPi / 5.0) - pm_below(wl, kTwoPi / r.longest), 0.95);
  EXPECT_LT(pm_below(wl, kTwoPi / 5.0) - pm_below(wl, kTwoPi / (r.longest - 0.5)), 0.95);
}

// A Gaussian of relative width 2 keeps 31 % of its variance below w = 0: no
// table holds 95 % of it, and the span comes back as wide as the step allows.
TEST(SpectralShare, SpanThatCannotBeReached) {
  SpectrumForm f;
  f.family = SpectrumForm::Family::Gaussian;
  f.w0 = kTwoPi / 10.0;
  f.sigma = 2.0;
  const SpectralShare s(f);
  const PeriodSpan p = span_holding(s, 5.0, 20.0, 0.5, 0.95, 1000.0);
  EXPECT_FALSE(p.reached);
  EXPECT_DOUBLE_EQ(p.shortest, 0.5);
  EXPECT_DOUBLE_EQ(p.longest, 1000.0);
  EXPECT_LT(p.share, 1.0 - 0.5 * std::erfc(0.5 / std::sqrt(2.0)));
}

}  // namespace variance_share_test
