// The sea systems against the wave period table (page 17 item 2), before
// the run.
//
// The analysis samples each wave system's spectrum at the periods of the
// table and integrates it there (the period grid).  Two things follow:
// - a spectrum placed by the grid period nearest its peak (a swell, and the
//   Marvane default spectrum of the sea) needs that period on the grid: the
//   analysis stops on a peak beyond half a step of the table's ends.  That
//   is a fatal finding here, naming the peak period's item (a
//   Pierson-Moskowitz swell's peak follows from its height: the height's
//   item), the table, and the table at its step that would hold the peak
//   and 95 % of the system's variance;
// - every other part of a spectrum beyond the table is left out of the
//   analysis, and with it that part of the variance and of every response
//   to it: a table that holds less than 95 % of a system's variance is a
//   warning, naming the system, the share held and the span, at the table's
//   step, that would hold 95 %.  The share is that of the continuous
//   spectrum (vexnal/variance_share.h) between the frequencies of the
//   table's longest and shortest periods.
// The user spectrum file (spectrum 7) and the legacy custom spectrum (8) are
// tabulated by the user on the grid's frequencies: their peak lies on the
// grid and their shares are not judged.  The checks need a usable table
// (check 31 of the vessel checks reports one that is not), and a case that
// analyses the seas: with the low-frequency analysis (page 6 item 1), or a
// free-floating vessel's support files (page 22).
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "session/case_record.h"
#include "session/prerun_checks.h"
#include "sysutl/units.h"
#include "vexnal/constants.h"
#include "vexnal/variance_share.h"

namespace sea_checks {
namespace {

constexpr double kHeldShare = 0.95;        // of a system's variance, held by the table
constexpr double kLongestPeriod = 1000.0;  // s, the longest period the range checks admit
constexpr long kMostPeriods = 100;         // the periods the table holds

struct Reporter {
  int& WARNEM;
  int& FWARN;
  int unit;
  void report(const std::vector<std::string>& lines, bool fatal) {
    qio::write_line(unit, "");
    for (const std::string& s : lines) qio::write_wrapped(unit, s);
    WRNINC(fatal ? FWARN : WARNEM, WARNEM, FWARN, unit, qio::kKeyboardUnit, 7);
  }
};

// A period or a height as the findings print it: up to three decimals, no
// trailing zeros.
std::string number(double v) {
  char buf[48];
  std::snprintf(buf, sizeof buf, "%.3f", v);
  std::string s = buf;
  while (!s.empty() && s.back() == '0') s.pop_back();
  if (!s.empty() && s.back() == '.') s.pop_back();
  return s == "-0" ? "0" : s;
}

// A share as a percentage with one decimal, never rounded up to the bound.
std::string percent(double share) { return share_percent(share, kHeldShare); }

// The period table as the analysis reads it: its first period and step (of
// either sign) and its count, and as a span: shortest, longest, step > 0.
struct Table {
  float TS = 0.0f, DT = 0.0f;
  int NWP = 0;
  double shortest = 0.0, longest = 0.0, step = 0.0;
  std::string text;  // "5 to 20 s by 0.5 s"
};

// The table, when check 31 passes it: at least two periods, all positive,
// with equal steps (to 0.001 s).
bool usable_table(const TPCM& t, Table& tab) {
  const int nwp = t.NWP;
  if (nwp < 2 || nwp > 100) return false;
  for (int i = 0; i < nwp; ++i)
    if (!(t.T[i] > 0.0f) || !std::isfinite(t.T[i])) return false;
  const float first = std::fabs(t.T[1] - t.T[0]);
  for (int i = 2; i < nwp; ++i)
    if (std::fabs(std::fabs(t.T[i] - t.T[i - 1]) - first) > 0.001f) return false;
  if (!(first > 0.0f)) return false;
  tab.TS = t.T[0];
  tab.DT = t.T[1] - t.T[0];
  tab.NWP = nwp;
  tab.shortest = std::min(t.T[0], t.T[nwp - 1]);
  tab.longest = std::max(t.T[0], t.T[nwp - 1]);
  tab.step = first;
  tab.text = number(tab.shortest) + " to " + number(tab.longest) + " s by " + number(tab.step) + " s";
  return true;
}

float gravity(const TPCM& t) { return t.NUNTS == 0 ? kGravityEnglish : kGravityMetric; }

// The peak period of a Pierson-Moskowitz spectrum of height HS, as the
// spectrum computes it.
float pm_peak_period(float HS, float g) { return 15.66f * std::sqrt(HS / g); }

// One system's spectrum as the checks judge it: its code (not 7, 8 or 9),
// height HS and peak period P (a Pierson-Moskowitz spectrum's from its
// height), with the shape values of its page.
struct System {
  int code;
  float HS, P, width, gamma, sigma_a, sigma_b;
};

// The system's spectrum, the Marvane default one centred on the period
// CENTRE (s), the grid period nearest its peak.
SpectrumForm form_of(const System& s, double centre) {
  SpectrumForm f;
  if (s.code == 0) {
    f.family = SpectrumForm::Family::Gaussian;
    f.w0 = kTwoPiDouble / centre;
    f.sigma = s.width;
    return f;
  }
  f.family = SpectrumForm::Family::PiersonMoskowitz;
  f.w0 = kTwoPiDouble / static_cast<double>(s.P);
  if (s.code >= 2 && s.code <= 4) {
    const PeakEnhancement& e = kFixedJonswap[s.code - 2];
    f.ln_gamma = e.ln_gamma;
    f.below = e.below;
    f.above = e.above;
  } else if (reads_peak_shape(s.code)) {
    // The TMA spectrum keeps on the grid the variance its JONSWAP spectrum
    // has there: the JONSWAP's share is its share.
    f.ln_gamma = std::log(static_cast<double>(s.gamma));
    f.below = 2.0 * static_cast<double>(s.sigma_a) * s.sigma_a;
    f.above = 2.0 * static_cast<double>(s.sigma_b) * s.sigma_b;
  }
  return f;
}

bool on_the_table(const Table& tab, float P) {
  const int n = period_grid_index(P, tab.TS, tab.DT);
  return n >= 1 && n <= tab.NWP;
}

// The text of a span and its count of periods at the table's step.
std::string span_text(const PeriodSpan& s) {
  return "from " + number(s.shortest) + " to " + number(s.longest) + " s (" + std::to_string(s.count) +
         " periods)";
}

// The fatal finding of a system whose peak period lies off the table, naming
// the item that sets it ("<what> (<name>) on page <page> item <n>", its
// value, what it must do: "lie", "give a peak period", and how the peak
// follows from it when it is not the period), then the table grown, at its
// step, at the end the peak lies beyond until the analysis's index of the
// peak falls on it, and on until it holds 95 % of the system's variance
// where a table of that step can (saying so when that takes more periods
// than a table holds).
void peak_off_the_table(Reporter& r, const Table& tab, const std::string& item, const std::string& value,
                        const std::string& must, const std::string& how, const System& sys) {
  const auto lo = static_cast<float>(tab.shortest), step = static_cast<float>(tab.step);
  const float P = sys.P;
  PeriodSpan peak;
  peak.shortest = tab.shortest;
  peak.longest = tab.longest;
  bool reachable = true;
  if (P > static_cast<float>(tab.longest)) {
    const int n = std::max(period_grid_index(P, lo, step), tab.NWP + 1);
    peak.longest = tab.shortest + static_cast<double>(n - 1) * tab.step;
  } else {
    int k = 1;
    while (period_grid_index(P, lo - static_cast<float>(k) * step, step) < 1) ++k;
    peak.shortest = tab.shortest - static_cast<double>(k) * tab.step;
    reachable = peak.shortest > 1.0e-6 * tab.step;
  }
  peak.count = std::lround((peak.longest - peak.shortest) / tab.step) + 1;
  std::string last;
  if (!reachable) {
    last = "no table at that step reaches it with periods above 0 s.";
  } else {
    const int n = period_grid_index(P, static_cast<float>(peak.shortest), step);
    const SpectralShare share(form_of(sys, peak.shortest + static_cast<double>(n - 1) * tab.step));
    const PeriodSpan held = span_holding(share, peak.shortest, peak.longest, tab.step, kHeldShare, kLongestPeriod);
    const PeriodSpan& grown = held.reached ? held : peak;
    last = "periods " + span_text(grown) + (held.reached ? " would hold it and 95 % of its variance" : " would hold it") +
           (grown.count > kMostPeriods ? ", more than the 100 the table holds: a longer step." : ".");
  }
  std::vector<std::string> lines{" ++> Fatal Warning: " + item + " is " + value + ";",
                                 "     it must " + must + " within half a step of the wave periods (T) of page 17 item 2"};
  if (how.empty()) {
    lines.back() += ",";
  } else {
    lines.push_back("     (" + how + "),");
  }
  lines.push_back("     " + tab.text + ": " + last);
  r.report(lines, true);
}

// The warning of a system whose variance the table holds less than 95 % of.
void share_held(Reporter& r, const Table& tab, const SpectrumForm& form, const std::string& system) {
  const SpectralShare share(form);
  if (!share.has_variance()) return;
  const double held = share.within(kTwoPiDouble / tab.longest, kTwoPiDouble / tab.shortest);
  if (held >= kHeldShare) return;
  const PeriodSpan need = span_holding(share, tab.shortest, tab.longest, tab.step, kHeldShare, kLongestPeriod);
  const std::string last =
      need.reached ? "     periods " + span_text(need) + " would hold 95 %" +
                         (need.count > kMostPeriods ? ", more than the 100 the table holds: a longer step." : ".")
                   : "     no table at that step holds 95 %: the most, " + span_text(need) + ", holds " +
                         percent(need.share) + " %.";
  r.report({" ++> Warning: The wave periods (T) of page 17 item 2, " + tab.text + ", hold",
            "     " + percent(held) + " % of the variance of " + system + ";", last},
           false);
}

// The share the table holds of a system whose peak lies on it.
void system_share(Reporter& r, const TPCM& t, const Table& tab, const System& sys, const std::string& system) {
  const int n = std::clamp(period_grid_index(sys.P, tab.TS, tab.DT), 1, tab.NWP);
  share_held(r, tab, form_of(sys, static_cast<double>(t.T[n - 1])), system);
}

// One swell of page 19 (the first, offset 0, or the second, offset 20).
struct Swell {
  const char* system;  // "the swell", "the second swell"
  const char* label;   // item label prefix: "Swell", "Second swell"
  const char* suffix;  // record name suffix: "", "2"
  int offset;
  int code;
  float HS, TP, width, gamma, sigma_a, sigma_b;
};

void swell_checks(Reporter& r, const TPCM& t, const Table& tab, const Swell& s) {
  if (s.code == 7 || s.code == 8 || s.code == 9) return;
  if (s.code == 1 && !(s.HS > 0.0f)) return;  // no height: check 11's finding
  const float P = s.code == 1 ? pm_peak_period(s.HS, gravity(t)) : s.TP;
  if (!(P > 0.0f)) return;  // check 11's finding
  const System sys{s.code, s.HS, P, s.width, s.gamma, s.sigma_a, s.sigma_b};
  const std::string item = " on page 19 item ";
  // The analysis places the swell by its grid period when it prepares the
  // low-frequency analysis, and the Marvane spectrum always: off the table
  // either stops.  Otherwise the share held tells what is lost.
  if (!on_the_table(tab, P) && (s.code == 0 || t.LQUAS() != 0)) {
    if (s.code == 1)
      peak_off_the_table(r, tab,
                         std::string(s.label) + " significant height (SWELHT" + s.suffix + ")" + item +
                             std::to_string(s.offset + 6),
                         number(s.HS), "give a peak period",
                         "a Pierson-Moskowitz swell's is 15.66 sqrt(Hs/g), here " + number(P) + " s", sys);
    else
      peak_off_the_table(r, tab,
                         std::string(s.label) + " peak period (SWELPD" + s.suffix + ")" + item +
                             std::to_string(s.offset + 7),
                         number(s.TP), "lie", "", sys);
    return;
  }
  system_share(r, t, tab, sys, std::string(s.system) + " (page 19, peak period " + number(P) + " s)");
}

void sea_checks(Reporter& r, const TPCM& t, const Table& tab) {
  const int code = t.WAVTYP;
  if (code == 7 || code == 8) return;
  if (code == 9) {
    SpectrumForm f;
    f.family = SpectrumForm::Family::OchiHubble;
    f.components = std::clamp(t.N_OCHI_COMP, 1, 4);
    for (int k = 0; k < f.components; ++k) {
      // A component the road checks refuse has no spectrum to judge.
      const float lambda = t.OCHI_LAMBDA()[k];
      if (!(t.SIGPD[k] > 0.0f) || !(t.SWHT[k] >= 0.0f) || !(lambda >= 0.01f && lambda <= 34.5f)) return;
      f.height[k] = t.SWHT[k];
      f.modal_w[k] = kTwoPiDouble / static_cast<double>(t.SIGPD[k]);
      f.lambda[k] = lambda;
    }
    share_held(r, tab, f, "the irregular sea (page 18, Ochi-Hubble)");
    return;
  }
  const int states = std::max(1, std::clamp(t.NSEAHT, 0, 6));
  for (int i = 1; i <= states; ++i) {
    const float HS = t.SWHT[i - 1], TP = t.SIGPD[i - 1];
    if (!(HS > 0.0f) || (code != 1 && !(TP > 0.0f))) continue;  // check 11's finding
    const float P = code == 1 ? pm_peak_period(HS, gravity(t)) : TP;
    const System sys{code, HS, P, t.WAVWID, t.JONGAM, t.JONPL, t.JONPG};
    if (code == 0 && !on_the_table(tab, P)) {
      peak_off_the_table(r, tab, "Spectrum peak period (SIGPD(" + std::to_string(i) + ")) on page 18 item 7",
                         number(TP), "lie", "", sys);
      continue;
    }
    const std::string which =
        states > 1 ? "sea state " + std::to_string(i) + " of the irregular sea" : std::string("the irregular sea");
    system_share(r, t, tab, sys, which + " (page 18, peak period " + number(P) + " s)");
  }
}

}  // namespace
}  // namespace sea_checks

void SEACHK(int& WARNEM, int& FWARN) {
  namespace sc = sea_checks;
  const TPCM& t = tpcm();
  sc::Reporter r{WARNEM, FWARN, t.EDUNIT};
  sc::Table tab;
  // Without the low-frequency analysis a moored case's run analyses no sea
  // (the line statics and the mean equilibrium alone); a free-floating
  // vessel's support files take the wave-frequency motions in any case.
  if (t.LQUAS() == 0 && !(t.noMoor != 0 && t.WriteAuxDatFiles() != 0)) return;
  if (t.LRANDM != 1 && t.LSWELL != 1) return;
  if (!sc::usable_table(t, tab)) return;
  if (t.LRANDM == 1) sc::sea_checks(r, t, tab);
  if (t.LSWELL == 1) {
    sc::swell_checks(r, t, tab,
                     {"the swell", "Swell", "", 0, t.SWLTYP, t.SWELHT, t.SWELPD, t.SWLWID, t.JONGAM_SWL, t.JONPL_SWL,
                      t.JONPG_SWL});
    if (t.LSWEL2 == 1)
      sc::swell_checks(r, t, tab,
                       {"the second swell", "Second swell", "2", 20, t.SWLTYP2, t.SWELHT2, t.SWELPD2, t.SWLWID2,
                        t.JONGAM_SWL2, t.JONPL_SWL2, t.JONPG_SWL2});
  }
}
