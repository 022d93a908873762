// The share of a wave spectrum's variance within a band of frequencies, and
// the period span that holds a share (see the header for the spectra).
#include "vexnal/variance_share.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <limits>

#include "vexnal/bessel_gamma.h"
#include "vexnal/constants.h"

namespace {

// The grid of ln(w/wp) of the Pierson-Moskowitz family: below its first point
// exp(-1.25 (wp/w)^4) is 0 in double precision, above its last the tail
// (wp/w)^4 / 4 is below 1e-16 of the variance.
constexpr double kShareFirstS = -3.0;
constexpr double kShareLastS = 9.0;
constexpr double kShareStep = 1.0e-3;
constexpr double kStepsPerWidth = 20.0;

// The integrand of the Pierson-Moskowitz family in s = ln(w/wp): S(w) w up
// to its scale, x = w/wp.
double pm_family_density(const SpectrumForm& f, double s) {
  const double x = std::exp(s);
  const double q = 1.0 / (x * x * x * x);
  double v = q * std::exp(-1.25 * q);
  if (f.ln_gamma != 0.0) {
    const double d = x - 1.0;
    const double r = std::max(-(d * d) / (x <= 1.0 ? f.below : f.above), -100.0);
    v *= std::exp(f.ln_gamma * std::exp(r));
  }
  return v;
}

double normal_below(double z) { return 0.5 * std::erfc(-z / std::sqrt(2.0)); }

}  // namespace

SpectralShare::SpectralShare(const SpectrumForm& form) : form_(form) {
  switch (form_.family) {
    case SpectrumForm::Family::Gaussian:
      variance_ = form_.w0 > 0.0 && form_.sigma > 0.0;
      break;
    case SpectrumForm::Family::OchiHubble: {
      double total = 0.0;
      for (int k = 0; k < std::clamp(form_.components, 0, 4); ++k) total += form_.height[k] * form_.height[k];
      variance_ = total > 0.0;
      break;
    }
    case SpectrumForm::Family::PiersonMoskowitz: {
      variance_ = form_.w0 > 0.0;
      if (!variance_) break;
      double step = kShareStep;
      if (form_.ln_gamma != 0.0) {
        const double narrower = std::sqrt(std::min(form_.below, form_.above) / 2.0);
        if (narrower > 0.0) step = std::min(step, narrower / kStepsPerWidth);
      }
      const auto n = static_cast<std::size_t>(std::ceil((kShareLastS - kShareFirstS) / step));
      s_first_ = kShareFirstS;
      s_step_ = (kShareLastS - kShareFirstS) / static_cast<double>(n);
      cumulative_.assign(n + 1, 0.0);
      double previous = pm_family_density(form_, s_first_), sum = 0.0;
      for (std::size_t i = 1; i <= n; ++i) {
        const double v = pm_family_density(form_, s_first_ + s_step_ * static_cast<double>(i));
        sum += 0.5 * (previous + v) * s_step_;
        cumulative_[i] = sum;
        previous = v;
      }
      if (sum > 0.0)
        for (double& c : cumulative_) c /= sum;
      else
        variance_ = false;
      break;
    }
  }
}

double SpectralShare::below(double w) const {
  if (!variance_) return 0.0;
  if (std::isinf(w) && w > 0.0) return 1.0;
  switch (form_.family) {
    case SpectrumForm::Family::Gaussian:
      return normal_below((w / form_.w0 - 1.0) / form_.sigma);
    case SpectrumForm::Family::OchiHubble: {
      if (!(w > 0.0)) return 0.0;
      double total = 0.0, part = 0.0;
      for (int k = 0; k < std::clamp(form_.components, 0, 4); ++k) {
        const double h2 = form_.height[k] * form_.height[k];
        const double r = form_.modal_w[k] / w;
        const double u = (form_.lambda[k] + 0.25) * (r * r * r * r);
        total += h2;
        part += h2 * (1.0 - regularized_gamma_p(form_.lambda[k], u));
      }
      return part / total;
    }
    case SpectrumForm::Family::PiersonMoskowitz: {
      if (!(w > 0.0)) return 0.0;
      const double at = (std::log(w / form_.w0) - s_first_) / s_step_;
      if (at <= 0.0) return 0.0;
      const auto last = static_cast<double>(cumulative_.size() - 1);
      if (at >= last) return 1.0;
      const auto i = static_cast<std::size_t>(at);
      const double f = at - static_cast<double>(i);
      return cumulative_[i] + f * (cumulative_[i + 1] - cumulative_[i]);
    }
  }
  return 0.0;
}

double regularized_gamma_p(double a, double x) {
  if (!(x > 0.0)) return 0.0;
  if (std::isinf(x)) return 1.0;
  constexpr double kEps = 1.0e-15;
  constexpr int kMostTerms = 100000;
  const double front = std::exp(-x + a * std::log(x) - std::lgamma(a));
  if (x < a + 1.0) {
    // Series: gamma(a, x) = e^-x x^a sum x^n / (a (a+1) ... (a+n)).
    double term = 1.0 / a, sum = term, ap = a;
    for (int n = 0; n < kMostTerms; ++n) {
      ap += 1.0;
      term *= x / ap;
      sum += term;
      if (std::fabs(term) < std::fabs(sum) * kEps) break;
    }
    return std::min(1.0, sum * front);
  }
  // Continued fraction of Q(a, x), by Lentz's method.
  constexpr double kTiny = 1.0e-300;
  double b = x + 1.0 - a, c = 1.0 / kTiny, d = 1.0 / b, h = d;
  for (int i = 1; i < kMostTerms; ++i) {
    const double an = -i * (i - a);
    b += 2.0;
    d = an * d + b;
    if (std::fabs(d) < kTiny) d = kTiny;
    c = b + an / c;
    if (std::fabs(c) < kTiny) c = kTiny;
    d = 1.0 / d;
    const double del = d * c;
    h *= del;
    if (std::fabs(del - 1.0) < kEps) break;
  }
  return std::max(0.0, 1.0 - front * h);
}

std::string share_percent(double share, double bound) {
  double tenths = std::floor(share * 1000.0 + 1.0e-9);
  const double below = std::round(bound * 1000.0) - 1.0;
  if (share < bound && tenths > below) tenths = below;
  char buf[32];
  std::snprintf(buf, sizeof buf, "%.1f", tenths / 10.0);
  return buf;
}

int period_grid_index(float P, float TS, float DT) {
  return ITRUNC((P - TS) / DT + 1.5f, OnBadReal::Saturate, "the period grid index");
}

PeriodSpan span_holding(const SpectralShare& share, double shortest, double longest, double step, double target,
                        double most) {
  auto held = [&](double lo, double hi) { return share.within(kTwoPiDouble / hi, kTwoPiDouble / lo); };
  // The steps each end can grow by: the shortest period stays above 0 (by a
  // hair of a step, against the rounding of the sums), the longest at most `most`.
  const double hair = 1.0e-6 * step;
  const long shorter = std::max(0L, static_cast<long>(std::ceil((shortest - hair) / step)) - 1);
  const long longer = std::max(0L, static_cast<long>(std::floor((most - longest + hair) / step)));
  auto span = [&](long k, long m) {
    PeriodSpan s;
    s.shortest = shortest - static_cast<double>(k) * step;
    s.longest = longest + static_cast<double>(m) * step;
    s.count = std::lround((s.longest - s.shortest) / step) + 1;
    s.share = held(s.shortest, s.longest);
    s.reached = s.share >= target;
    return s;
  };
  // The widest span first: when it falls short, no span of the step does.
  const PeriodSpan widest = span(shorter, longer);
  if (!widest.reached) return widest;
  long k = 0, m = 0;
  PeriodSpan now = span(k, m);
  while (!now.reached) {
    const PeriodSpan down = k < shorter ? span(k + 1, m) : now;
    const PeriodSpan up = m < longer ? span(k, m + 1) : now;
    // The end that adds the more; the longer end on a tie, unless it cannot grow.
    if (k < shorter && (m >= longer || down.share > up.share)) {
      ++k;
      now = down;
    } else {
      ++m;
      now = up;
    }
  }
  return now;
}
