// The share of a wave spectrum's variance that a band of circular
// frequencies holds, and the span of a uniform period table that holds a
// given share.
//
// A wave system's spectrum S(w) is the one-sided density of the surface
// elevation per unit circular frequency w (rad/s).  The analysis samples it
// on the period table T(1..NWP) and integrates it there: a table whose
// periods leave out part of the spectrum leaves out that part of the
// variance, and of every response to it.  Here S is the continuous curve of
// its family:
// - the Marvane default swell (code 0): a Gaussian about its centre wg of
//   relative width sigma, S = C exp(-(w/wg - 1)^2 / (2 sigma^2)), whose
//   variance Hs^2/16 is taken over the whole axis (a wide band has a part
//   below w = 0, which no period holds);
// - the Pierson-Moskowitz family (codes 1 to 6, 10): S = A w^-5
//   exp(-1.25 (wp/w)^4), times the peak enhancement gamma^exp(-(w/wp - 1)^2
//   / d), d = 2 sigma_a^2 at and below the peak and 2 sigma_b^2 above it
//   (none for Pierson-Moskowitz and Bretschneider);
// - Ochi-Hubble (code 9): components k of height Hs_k, modal frequency wm_k
//   and shape lambda_k, S_k = Hs_k^2 / (4 Gamma(lambda_k)) u^lambda_k e^-u / w,
//   u = (lambda_k + 1/4) (wm_k / w)^4, whose variance below w is
//   Hs_k^2/16 Q(lambda_k, u(w)) (Q the regularized upper incomplete gamma
//   function).
#pragma once
#include <string>
#include <vector>

// Peak enhancement of the fixed JONSWAP shapes of spectrum codes 2 ("Mean"),
// 3 ("Sharp") and 4 ("Squat"): ln gamma and the divisors d of the squared
// relative frequency distance at and below the peak and above it.
struct PeakEnhancement {
  float ln_gamma, below, above;
};
inline constexpr PeakEnhancement kFixedJonswap[3] = {
    {1.193922f, 0.0098f, 0.0162f},
    {1.435085f, 0.005f, 0.0098f},
    {1.945910f, 0.9248f, 0.030258f},
};

// One wave system's spectrum, up to its scale.
struct SpectrumForm {
  enum class Family { Gaussian, PiersonMoskowitz, OchiHubble };
  Family family = Family::PiersonMoskowitz;
  double w0 = 0.0;        // rad/s: the Gaussian's centre, the peak of the Pierson-Moskowitz family
  double sigma = 0.0;     // Gaussian: relative width
  double ln_gamma = 0.0;  // Pierson-Moskowitz family: ln of the peak enhancement (0: none)
  double below = 1.0;     // and its divisors d at and below the peak and above it
  double above = 1.0;
  int components = 0;  // Ochi-Hubble: count (1..4), heights (length), modal frequencies (rad/s), shapes
  double height[4] = {};
  double modal_w[4] = {};
  double lambda[4] = {};
};

// The share of a spectrum's variance below a frequency.  The Gaussian and
// Ochi-Hubble shares are closed forms; the Pierson-Moskowitz family's is
// integrated once, at construction, on a fine grid of ln(w/wp) (steps of at
// most a twentieth of the narrower peak width) and interpolated.
class SpectralShare {
 public:
  explicit SpectralShare(const SpectrumForm& form);
  // The share (0 to 1) of the variance at circular frequencies below w (rad/s).
  double below(double w) const;
  // The share between w_lo and w_hi (rad/s, w_lo <= w_hi).
  double within(double w_lo, double w_hi) const { return below(w_hi) - below(w_lo); }
  // Whether the spectrum has any variance (an Ochi-Hubble sea of heights 0 has none).
  bool has_variance() const { return variance_; }

 private:
  SpectrumForm form_;
  bool variance_ = true;
  double s_first_ = 0.0, s_step_ = 0.0;  // the grid of ln(w/wp)
  std::vector<double> cumulative_;       // the share below each grid point
};

// The regularized lower incomplete gamma function P(a, x) = gamma(a, x) /
// Gamma(a), a > 0, x >= 0 (series below x = a + 1, continued fraction above).
double regularized_gamma_p(double a, double x);

// The grid index nearest the period P (s) on the uniform period table of
// first period TS and step DT (s), numbered from 1: (P - TS)/DT + 1.5
// truncated towards zero, in single precision, as the analysis indexes a
// swell's peak.  The period lies on the table of NWP periods when the index
// is 1 to NWP: within half a step of its ends.
int period_grid_index(float P, float TS, float DT);

// Whether the peak period of a wave system of spectrum code CODE follows
// from its spectrum rather than from the period item of its page: the
// Pierson-Moskowitz spectrum (1) from its height, the user spectrum file (7)
// and the legacy custom spectrum (8) from their densities on the grid (the
// spectrum writes it over the stored period).  The swell page hides the
// period of these spectra.
constexpr bool peak_period_from_spectrum(int code) { return code == 1 || code == 7 || code == 8; }

// Whether a wave system of spectrum code CODE reads the peak shape: the
// JONSWAP (5) and TMA (10) spectra.
constexpr bool reads_peak_shape(int code) { return code == 5 || code == 10; }

// Whether the significant height of a wave system of spectrum code CODE
// follows from its spectrum rather than from the height item of its page:
// the user spectrum file (7) and the legacy custom spectrum (8), whose
// densities give the height (4 sqrt(m0)).  The sea and swell pages hide the
// height of these spectra.
constexpr bool height_from_spectrum(int code) { return code == 7 || code == 8; }

// The significant height of a wave system of spectrum code CODE as the
// analysis has it: the height of its page (PAGE_HEIGHT), or, where the page
// hides it, the height its densities give (SPECTRUM_HEIGHT, 4 sqrt(m0),
// known once the spectrum is made).  The dominant wave system is judged by it.
constexpr float analysed_height(int code, float page_height, float spectrum_height) {
  return height_from_spectrum(code) ? spectrum_height : page_height;
}

// A share (0 to 1) as a percentage with one decimal, truncated to the tenth
// below (a share that the rounding of its sums leaves within 1e-12 of a
// tenth counts as that tenth), and a share below BOUND (0 to 1, a whole
// tenth of a percent) always below it: a share found short of 95 % reads at
// most "94.9", never "95.0".
std::string share_percent(double share, double bound);

// A span of periods that the table's shortest..longest periods, at their
// step, grow to by whole steps at either end.
struct PeriodSpan {
  double shortest = 0.0, longest = 0.0;  // s
  long count = 0;                        // periods at the step
  double share = 0.0;                    // of the variance held
  bool reached = false;                  // the share reaches the target
};

// The table shortest..longest (s, a step of `step` s) grown a step at a time
// at the end that adds the more variance, until it holds `target` of the
// spectrum's variance.  The shortest period stays above 0 and the longest at
// most `most` s; a span that cannot reach the target within them comes back
// as far as it got, with `reached` false.
PeriodSpan span_holding(const SpectralShare& share, double shortest, double longest, double step, double target,
                        double most);
