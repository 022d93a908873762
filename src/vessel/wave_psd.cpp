#include "vessel/wave_psd.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <string>

#include "session/case_record.h"
#include "sysutl/bigendian.h"
#include "sysutl/fmt.h"
#include "sysutl/fread.h"
#include "sysutl/screen.h"
#include "sysutl/stop.h"
#include "sysutl/text_fields.h"
#include "sysutl/units.h"
#include "vessel/simpson.h"
#include "vessel/vessel_run.h"
#include "vessel/vessel_work.h"
#include "vessel/wave_grid.h"
#include "vexnal/bessel_gamma.h"
#include "vexnal/constants.h"
#include "vexnal/dialog.h"
#include "vexnal/table_range.h"
#include "vexnal/rootfind.h"
#include "vexnal/variance_share.h"
#include "vexnal/tables.h"
#include "vexnal/waves.h"

namespace {

constexpr int kSpectrumUnit = 31;
constexpr int kMaxUserPairs = 1000;

// Shape parameters of one wave system: relative width, sigma below and above
// the peak, gamma.
struct Shape {
  float width, pl, pg, gamma;
};

Shape shape_of(const TPCM& t, int sys) {
  switch (sys) {
    case 1: return {t.SWLWID, t.JONPL_SWL, t.JONPG_SWL, t.JONGAM_SWL};
    case 2: return {t.SWLWID2, t.JONPL_SWL2, t.JONPG_SWL2, t.JONGAM_SWL2};
    default: return {t.WAVWID, t.JONPL, t.JONPG, t.JONGAM};
  }
}

// The answer of an abort question: "A" stops the run as the user's abort.
void stop_on_abort(int lback) {
  if (lback < 0) qio::stop_program(qio::kExitAbort);
}

// A root-search failure of the TMA spectrum between empty lines, then the
// abort question.
void tma_failure(int ioscrn, const char* message) {
  qio::write_line(ioscrn, "");
  qio::write_line(ioscrn, message);
  qio::write_line(ioscrn, "");
  int lback = 0;
  SERV_ABORT(ioscrn, qio::kKeyboardUnit, lback);
  stop_on_abort(lback);
}

// Depth factors of the TMA spectrum at the grid points, with the dialogue of
// the root search.
void tma_depth_factors(int nwp, const float* w, float depth, float g, float* phi) {
  const int ioscrn = tpcm().EDUNIT;
  float rupper = 100.0f;
  int itern = 100;
  int ntry = 1;
  const float sq = std::sqrt(depth / g);
restart:
  for (int i = 0; i < nwp; ++i) {
    LOCALWAVE.WH_TMA = w[i] * sq;
    float x = 0.0f, f = 0.0f;
    int ier = 0;
    RTMI1(x, f, &RWHFUN, 1.0f, rupper, 0.01f, 0.01f, itern, ier);
    if (ier == 0) {
      const float kh = x * LOCALWAVE.WH_TMA * LOCALWAVE.WH_TMA;
      phi[i] = 1.0f / (x * x * (1.0f + 2.0f * kh / std::sinh(2.0f * kh)));
      continue;
    }
    if (ier == 1) {
      tma_failure(ioscrn, " +=> TMA spectrum convergence failure In WVSPEC.");
      itern += 100;
      goto restart;
    }
    if (ntry <= 4) {
      ++ntry;
      rupper *= 10.0f;
      goto restart;
    }
    tma_failure(ioscrn, " +=> TMA spectrum bounds failure In WVSPEC.");
    ntry = 1;
    goto restart;
  }
}

// Pierson-Moskowitz form with optional peak enhancement (codes 1 to 6, 10).
void pm_family_fresh(int code, int nwp, const float* w, float g, float alph, float qwpk, const Shape& sh, float* psd) {
  float lng = 0.0f, s2l = 1.0f, s2g = 1.0f;
  bool enhance = true;
  switch (code) {
    case 2:
    case 3:
    case 4: {
      const PeakEnhancement& e = kFixedJonswap[code - 2];
      lng = e.ln_gamma;
      s2l = e.below;
      s2g = e.above;
      break;
    }
    case 5:
    case 10:
      lng = std::log(sh.gamma);
      s2l = 2.0f * sh.pl * sh.pl;
      s2g = 2.0f * sh.pg * sh.pg;
      break;
    default: enhance = false; break;
  }
  const float g2 = g * g;
  for (int i = 0; i < nwp; ++i) {
    const float om = w[i];
    const float ratio = qwpk / om;
    const float q = std::min(ratio * ratio * ratio * ratio, 80.0f);
    const float om5 = om * om * om * om * om;
    const float p = g2 * std::exp(-1.25f * q) / om5;
    float enh = 1.0f;
    if (enhance) {
      const float d = om / qwpk - 1.0f;
      float r = -(d * d) / (om <= qwpk ? s2l : s2g);
      if (r < -100.0f) r = -100.0f;
      enh = std::exp(lng * std::exp(r));
    }
    float v = alph * p * enh;
    if (v < 1.0e-20f) v = 0.0f;
    psd[i] = v;
  }
}

// Kept ordinates.  The ordinates of the Gaussian and Pierson-Moskowitz shapes
// depend only on the code, the grid W(1..NWP) and a few scalars passed in
// (nothing else is read).  The statistics pass asks for the same swell at
// every call, so the last few sets of ordinates are kept under the exact bits
// of every one of those inputs and copied when all of them match.
constexpr int kShapeWords = 6;
struct KeptOrdinates {
  bool used = false;
  int code = 0, nwp = 0;
  std::uint32_t par[kShapeWords] = {};
  std::uint32_t w[100] = {};
  float psd[100] = {};
};
constexpr int kKeptOrdinates = 3;
KeptOrdinates g_kept_ordinates[kKeptOrdinates];
int g_next_kept = 0;

bool same_inputs(const KeptOrdinates& k, int code, int nwp, const float* w, const float (&par)[kShapeWords]) {
  if (!k.used || k.code != code || k.nwp != nwp) return false;
  for (int i = 0; i < kShapeWords; ++i)
    if (k.par[i] != qio::float_bits(par[i])) return false;
  for (int i = 0; i < nwp; ++i)
    if (k.w[i] != qio::float_bits(w[i])) return false;
  return true;
}

// The ordinates FRESH(psd) would write for the inputs (CODE, NWP, W, PAR):
// copied from a kept set or evaluated and kept.
template <class Fresh>
void kept_ordinates(int code, int nwp, const float* w, const float (&par)[kShapeWords], float* psd, Fresh fresh) {
  for (const KeptOrdinates& k : g_kept_ordinates) {
    if (same_inputs(k, code, nwp, w, par)) {
      std::copy(k.psd, k.psd + nwp, psd);
      return;
    }
  }
  fresh(psd);
  KeptOrdinates& k = g_kept_ordinates[g_next_kept];
  g_next_kept = (g_next_kept + 1) % kKeptOrdinates;
  k.used = true;
  k.code = code;
  k.nwp = nwp;
  for (int i = 0; i < kShapeWords; ++i) k.par[i] = qio::float_bits(par[i]);
  for (int i = 0; i < nwp; ++i) k.w[i] = qio::float_bits(w[i]);
  std::copy(psd, psd + nwp, k.psd);
}

void pm_family(int code, int nwp, const float* w, float g, float alph, float qwpk, const Shape& sh, float* psd) {
  const float par[kShapeWords] = {g, alph, qwpk, sh.pl, sh.pg, sh.gamma};
  kept_ordinates(code, nwp, w, par, psd, [&](float* out) { pm_family_fresh(code, nwp, w, g, alph, qwpk, sh, out); });
}

// Gaussian swell about the grid frequency WG of relative width SIGMA and
// peak density C (code 0).
void gaussian_fresh(int nwp, const float* w, float wg, float sigma, float c, float* psd) {
  for (int i = 0; i < nwp; ++i) {
    const float d = w[i] / wg - 1.0f;
    const float a = 0.5f * (d * d) / (sigma * sigma);
    psd[i] = a > 50.0f ? 0.0f : c * std::exp(-a);
  }
}

void gaussian(int nwp, const float* w, float wg, float sigma, float c, float* psd) {
  const float par[kShapeWords] = {wg, sigma, c, 0.0f, 0.0f, 0.0f};
  kept_ordinates(0, nwp, w, par, psd, [&](float* out) { gaussian_fresh(nwp, w, wg, sigma, c, out); });
}

// The stop of a default-swell peak that is not on the grid.
[[noreturn]] void peak_outside_grid(int ioscrn) {
  qio::write_line(ioscrn, "");
  qio::write_line(ioscrn, " ++> Spectrum peak period outside wave period range");
  qio::stop_program(qio::kExitError);
}

}  // namespace

void SMPINT(std::span<const float> PSDEN, float& VAR, float& VARDOT) {
  const int nwp = tpcm().NWP;
  if (nwp > 100 || static_cast<long>(PSDEN.size()) < nwp)
    qio::internal_error("SMPINT: spectrum shorter than the period grid");
  const WavcomRecord& wc = wavcom();
  vessel_detail::simpson_moments(PSDEN.data(), wc.W2, nwp, wc.DT, VAR, VARDOT);
}

void forget_kept_spectra() {
  for (KeptOrdinates& k : g_kept_ordinates) k.used = false;
  g_next_kept = 0;
}

void WVSPEC(int WAVSEL, std::span<float> PSDQ, float& QSWH, float& QTPK, float& QWPK, float& QWKPK, int WAVE_SYS_ID) {
  TPCM& t = tpcm();
  WavcomRecord& wc = wavcom();
  HimemRecord& h = himem();
  const int nwp = t.NWP;
  if (nwp < 1 || nwp > 100 || static_cast<long>(PSDQ.size()) < nwp)
    qio::internal_error("WVSPEC: spectrum array shorter than the period grid");
  const int ioscrn = t.EDUNIT;
  const float g = wc.G;
  const float depth = t.DEPTH;
  const float* w = wc.W;
  float* psd = PSDQ.data();
  const Shape sh = shape_of(t, WAVE_SYS_ID);

  // A Pierson-Moskowitz sea of no height is calm: no spectrum and no peak.
  if (WAVSEL == 1 && QSWH == 0.0f) {
    std::fill(psd, psd + nwp, 0.0f);
    QTPK = 0.0f;
    QWPK = 0.0f;
    QWKPK = 0.0f;
    if (h.LCNWV != 0 && h.IHT >= 1) h.rl(h.LCNWV + 3 * (h.IHT - 1) + 2) = QTPK;
    h.IW = nwp + 1;
    return;
  }

  float alph = 0.0081f;
  if (WAVSEL == 1) QTPK = 15.66f * std::sqrt(QSWH / g);
  if (WAVSEL == 6) {
    const float hpm = g * QTPK * QTPK / 245.2356f;
    const float r = QSWH / hpm;
    alph = 0.0081f * (r * r);
  }
  QWPK = kTwoPi / QTPK;

  switch (WAVSEL) {
    case 0: {
      const int npkq = ITRUNC((QTPK - wc.TS) / wc.DT + 1.5f, OnBadReal::Saturate, "the spectral peak index");
      if (!(npkq >= 1 && npkq <= nwp)) peak_outside_grid(ioscrn);
      const float wg = w[npkq - 1];
      const float sigma = sh.width;
      const float c = QSWH * QSWH / (16.0f * kSqrt2Pi * sigma * wg);
      gaussian(nwp, w, wg, sigma, c, psd);
      break;
    }
    case 1:
    case 2:
    case 3:
    case 4:
    case 5:
    case 6:
    case 10: {
      float phi[100];
      if (WAVSEL == 10) tma_depth_factors(nwp, w, depth, g, phi);
      if (WAVSEL >= 2 && WAVSEL != 6) {
        float area = 0.2f;
        if (WAVSEL == 2) area = 0.3049f;
        if (WAVSEL == 3) area = 0.3076f;
        if (WAVSEL == 4) area = 0.7114f;
        if (reads_peak_shape(WAVSEL)) JONSVAL(sh.pl, sh.pg, sh.gamma, area, ioscrn);
        const float w2p = QWPK * QWPK;
        alph = QSWH * QSWH * (w2p * w2p) / (16.0f * (g * g) * area);
      }
      pm_family(WAVSEL, nwp, w, g, alph, QWPK, sh, psd);
      if (WAVSEL == 10) {
        float m0j = 0.0f, m2j = 0.0f, m0t = 0.0f, m2t = 0.0f;
        SMPINT(PSDQ, m0j, m2j);
        float tmp[100];
        for (int i = 0; i < nwp; ++i) tmp[i] = psd[i] * phi[i];
        SMPINT(std::span<const float>(tmp, 100), m0t, m2t);
        // A sea without energy on the grid (no height) stays zero.
        if (m0t != 0.0f)
          for (int i = 0; i < nwp; ++i) psd[i] = phi[i] * psd[i] * m0j / m0t;
      }
      break;
    }
    case 9: {
      std::fill(psd, psd + nwp, 0.0f);
      const int ncomp = std::clamp(t.N_OCHI_COMP, 1, 4);
      for (int k = 0; k < ncomp; ++k) {
        const float lam = t.OCHI_LAMBDA()[k];
        float gx = 1.0f;
        int ier = 0;
        GAMMA(lam, gx, ier);
        if (ier != 0) {
          qio::write_line(ioscrn, qio::free_format({" ++> Gamma function error in WVSPEC"}));
          int lback = 0;
          qio::stop_after_pause(qio::kExitError, [&] { PRSRET(ioscrn, qio::kKeyboardUnit, lback); });
        }
        const float hs = t.SWHT[k];
        const float fac = 0.25f * hs * hs / gx;
        const float c = lam + 0.25f;
        const float wm = kTwoPi / t.SIGPD[k];
        for (int i = 0; i < nwp; ++i) {
          const float r = wm / w[i];
          const float u = c * (r * r * r * r);
          // Far below the modal frequency u^lambda (or fac u^lambda, for a tall
          // component) overflows while u^lambda e^-u is 0: there the ordinate
          // is one exponential.
          const float term = fac * std::pow(u, lam) * std::exp(-u) / w[i];
          if (std::isfinite(term))
            psd[i] += term;
          else
            psd[i] += fac * std::exp(lam * std::log(u) - u) / w[i];
        }
      }
      break;
    }
    case 7:
    case 8: {
      float pmax = 0.0f;
      int first = 0, last = 0;
      for (int i = 0; i < nwp; ++i) {
        const float v = WAVSEL == 7 ? UWVSPC(w[i], ioscrn, qio::kKeyboardUnit, "WAVSPEC.txt  ") : t.USRPSD[i];
        psd[i] = v;
        if (v > pmax) {
          first = i + 1;
          last = i + 1;
          pmax = v;
        } else if (v == pmax && first > 0) {
          last = i + 1;
        }
      }
      if (first > 0) {
        QTPK = kTwoPi / (0.5f * (w[first - 1] + w[last - 1]));
      } else {
        qio::write_line(ioscrn, "");
        qio::write_line(ioscrn, " ++> Warning: The user wave spectrum has no positive ordinate on the period");
        qio::write_line(ioscrn, "              grid; its peak period is taken as given.");
      }
      float m0 = 0.0f, m2 = 0.0f;
      SMPINT(PSDQ, m0, m2);
      QSWH = 4.0f * std::sqrt(m0);
      break;
    }
    default:
      std::fill(psd, psd + nwp, 0.0f);
      break;
  }

  // Common tail: peak period word, peak frequency and wave number.
  if (h.LCNWV != 0 && h.IHT >= 1) h.rl(h.LCNWV + 3 * (h.IHT - 1) + 2) = QTPK;
  h.WCONST = std::sqrt(depth / g);
  QWPK = kTwoPi / QTPK;
  float kh = 0.0f;
  WAVVEC(QWPK * h.WCONST, kh, ioscrn);
  QWKPK = kh / depth;
  h.IW = nwp + 1;
}

float RWHFUN(float& X) {
  const float a = LOCALWAVE.WH_TMA;
  return 1.0f - X * std::tanh(X * (a * a));
}

void GRPSPC(std::span<const float> PSDQ, float& GRPPSD, float WFREQ) {
  const WavcomRecord& wc = wavcom();
  const int nwp = tpcm().NWP;
  if (nwp < 1 || nwp > 100 || static_cast<long>(PSDQ.size()) < nwp)
    qio::internal_error("GRPSPC: spectrum array shorter than the period grid");
  const std::span<const float> w(wc.W, 100);
  const float wmin = std::min(wc.W[0], wc.W[nwp - 1]);
  const float wmax = std::max(wc.W[0], wc.W[nwp - 1]);
  auto value_at = [&](float om) {
    if (om < wmin || om > wmax || nwp < 2) return 0.0f;
    int ier = 0, mn = 1;
    BSRCH(w, om, ier, mn, nwp);
    float v = 0.0f;
    INTERP(w, PSDQ, om, v, mn);
    return v;
  };
  float g[100];
  const float half = 0.5f * WFREQ;
  for (int i = 0; i < nwp; ++i) g[i] = value_at(std::fabs(wc.W[i] + half)) * value_at(std::fabs(wc.W[i] - half));
  float m0 = 0.0f, m2 = 0.0f;
  SMPINT(std::span<const float>(g, 100), m0, m2);
  GRPPSD = 8.0f * m0;
}

// ---------------------------------------------------------------------------
// The user spectrum file.

namespace {

[[noreturn]] void dimension_stop(std::string_view name, int nfreq, int ioout, int ioin) {
  qio::write_line(ioout, "");
  qio::fwrite(ioout, "(' ++>  User-supplied wave spectral array in ',A,/,'      dimension = [',I4,'] out of range; allowable',"
                     "/,'      dimension = [',I4,']',/)",
              {name, nfreq, kMaxUserPairs});
  int lback = 0;
  qio::stop_after_pause(qio::kExitError, [&] { PRSRET(ioout, ioin, lback); });
}

// The table is kept only once it has been read whole: a read that stops (the
// editor's wave report returns to its menu after a stop) leaves no table, so
// the next request reads the file again.
void load_spectrum_file(vessel_run::UserSpectrum& us, std::string_view userdat, int ioout, int ioin) {
  us.loaded = false;
  us.lastfile.clear();
  us.nfreq = 0;
  const std::string name(qio::without_trailing_blanks(userdat));
  qio::close_unit(kSpectrumUnit);
  if (qio::open_unit(kSpectrumUnit, name, qio::Form::Text, qio::Mode::Read) != 0) {
    qio::write_line(ioout, "");
    qio::write_line(ioout, " ++>  User-supplied wave spectrum file \"" + name + "\" not found");
    if (const int e = qio::last_open_error(); e != 0) qio::write_line(ioout, "     Reason: " + qio::system_reason(e));
    qio::write_line(ioout, "");
    int lback = 0;
    ABORT0(ioout, ioin, lback);
    qio::stop_program(lback < 0 ? qio::kExitAbort : qio::kExitError);
  }
  int nfreq = 0;
  read_table_counts(name, kSpectrumUnit, std::span<int>(&nfreq, 1), "UWVSPC", ioout, ioin);
  if (nfreq > kMaxUserPairs || nfreq < 2) dimension_stop(name, nfreq, ioout, ioin);
  // Frequencies from zero up, strictly ascending or descending (a repeated
  // one would leave a bracket of no width), each row checked as it is read.
  for (int i = 0; i < nfreq; ++i) {
    float pair[2] = {0.0f, 0.0f};
    read_table_row(name, kSpectrumUnit, pair, "UWVSPC", ioout, ioin);
    check_table_column(name, kSpectrumUnit, TableColumn::Frequency, us.warray, i, pair[0], ioout, ioin);
    check_density(name, kSpectrumUnit, pair[1], TableSpectrum::Waves, ioout, ioin);
    us.warray[i] = pair[0];
    us.wspec[i] = pair[1];
  }
  us.nfreq = nfreq;
  qio::close_unit(kSpectrumUnit);
  us.loaded = true;
  us.lastfile = std::string(userdat);
}

}  // namespace

namespace {

// The range warning of the user spectrum, once per run (table_range_warning):
// the system's two lines, then the facts: what the look-up needs (NEEDED, a
// line that ends before ";", its frequencies in DECIMALS decimals) and the
// span of the table.  Any other answer than an abort goes on and
// extrapolates.
void range_warning(vessel_run::UserSpectrum& us, const std::string& needed, int decimals, int IOOUT, int IOIN) {
  const float* w = us.warray;
  const float lo = std::min(w[0], w[us.nfreq - 1]);
  const float hi = std::max(w[0], w[us.nfreq - 1]);
  table_range_warning({" ++> Warning: Frequency outside user-supplied wave spectrum",
                       "     range; \"continue\" to extrapolate outside available range.", "     " + needed + ";",
                       "     " + std::string(qio::without_trailing_blanks(us.lastfile)) + " spans " +
                           frequency_text(lo, decimals) + " to " + frequency_text(hi, decimals) + " rad/s."},
                      IOOUT, IOIN);
  us.warned = true;
}

}  // namespace

float UWVSPC(float W, int IOOUT, int IOIN, std::string_view USERDAT) {
  vessel_run::UserSpectrum& us = vessel_run::context().spectrum;
  if (!us.loaded || us.lastfile != USERDAT) load_spectrum_file(us, USERDAT, IOOUT, IOIN);
  const std::span<const float> wa(us.warray, static_cast<std::size_t>(us.nfreq));
  int ier = 0, mn = 1;
  BSRCH(wa, W, ier, mn, us.nfreq);
  if (ier != 0 && !us.warned) {
    const float lo = std::min(wa.front(), wa.back()), hi = std::max(wa.front(), wa.back());
    const int d = frequency_decimals(W, W < lo ? lo : hi);
    range_warning(us, "The frequency " + frequency_text(W, d) + " rad/s is asked for", d, IOOUT, IOIN);
  }
  float v = 0.0f;
  INTERP(wa, std::span<const float>(us.wspec, static_cast<std::size_t>(us.nfreq)), W, v, mn);
  return v;
}

void check_wave_spectrum_file(std::span<const float> W, int IOOUT, int IOIN, std::string_view USERDAT) {
  vessel_run::UserSpectrum& us = vessel_run::context().spectrum;
  if (!us.loaded || us.lastfile != USERDAT) load_spectrum_file(us, USERDAT, IOOUT, IOIN);
  if (W.empty()) return;
  const float need_lo = *std::min_element(W.begin(), W.end());
  const float need_hi = *std::max_element(W.begin(), W.end());
  const float lo = std::min(us.warray[0], us.warray[us.nfreq - 1]);
  const float hi = std::max(us.warray[0], us.warray[us.nfreq - 1]);
  if (!us.warned && (need_lo < lo || need_hi > hi)) {
    const int d = std::max(frequency_decimals(need_lo, lo), frequency_decimals(need_hi, hi));
    range_warning(
        us, "The period grid needs " + frequency_text(need_lo, d) + " to " + frequency_text(need_hi, d) + " rad/s",
        d, IOOUT, IOIN);
  }
  // The densities the spectrum takes at the periods, as the analysis looks
  // them up: a table with none positive there gives its seas no energy and
  // no peak (a swell of it could not be placed on the periods).
  for (const float w : W)
    if (UWVSPC(w, IOOUT, IOIN, USERDAT) > 0.0f) return;
  auto period = [](float w) {
    char b[32];
    std::snprintf(b, sizeof b, "%.4g", kTwoPiDouble / static_cast<double>(w));
    return std::string(b);
  };
  qio::write_line(IOOUT, "");
  qio::write_wrapped(IOOUT, " ++> No positive spectral density in " +
                                std::string(qio::without_trailing_blanks(us.lastfile)) +
                                " at the wave periods (T) of page 17 item 2,");
  qio::write_wrapped(IOOUT, "     " + period(need_hi) + " to " + period(need_lo) + " s (" + frequency_text(need_lo) +
                                " to " + frequency_text(need_hi) +
                                " rad/s): a sea or swell of it would hold no energy.");
  int lback = 0;
  qio::stop_after_pause(qio::kExitError, [&] { PRSRET(IOOUT, IOIN, lback); });
}
