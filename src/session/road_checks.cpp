// Choices the editor admits that the analysis cannot take, judged before the
// run as the range checks judge a value: one fatal finding naming the item,
// its record name and its page,
//
//    ++> Fatal Warning: <item> (<NAME>) on page <p> is <value>;
//        it must be <what the analysis takes>.
//
// The range checks have already passed every word read here as finite and
// within its magnitude; what is left are values a page leaves or admits that
// stop the analysis later, or make it compute with numbers that are not
// numbers:
// - an Ochi-Hubble sea (page 18, spectrum 9): each component's shape
//   parameter lambda goes through the gamma function, which refuses values
//   within 1e-6 of zero or above 34.5 (and a negative lambda makes the
//   spectrum grow without bound at high frequencies); each component's modal
//   period divides 2 pi, so 0 gives not-a-number ordinates; a negative height
//   is no sea.  A component of height 0 adds nothing and is admitted (a
//   one-component sea), as long as its period and lambda can be evaluated.
//   A swell of page 19 that a case file gives the Ochi-Hubble code (the page
//   refuses it) would read the sea's components: the swell would be the sea
//   again.
// - the legacy custom spectrum (code 8, table of page 18, shared with the
//   swells of page 19): a density that is not a number or negative, or a
//   table without energy, has no peak period and no height.
// - a tension-leg platform's anchors (page 2 item 16, or page 5 per line type
//   when the depths are set per type): a tendon runs down from its fairlead,
//   so its anchor lies deeper below the waterline than its fairleads.
// - dynamic heading control with the user's spring (page 11b): the re-solves
//   double the spring until the target heading is reached, so a spring of 0
//   never reaches a target away from the vessel's heading (one within the
//   run's 0.01 rad of it is reached at the first solve, as the moorings hold
//   the vessel there).
// - (x,y) dynamic position control (page 11b item 11): the analysis applies no
//   position-keeping force, so its position check stops the run.
#include <algorithm>
#include <cmath>
#include <string>

#include "session/case_record.h"
#include "session/prerun_checks.h"
#include "sysutl/units.h"
#include "vexnal/flags.h"

namespace {

constexpr double kLeastLambda = 0.01;   // Ochi-Hubble shape parameter
constexpr double kMaxLambda = 34.5;     // the largest argument of the gamma function
constexpr double kLeastPeriod = 0.1;    // seconds, as the range checks
constexpr double kMaxPeriod = 1000.0;
constexpr double kMaxHeight = 1000.0;   // length units, as the range checks
constexpr double kMaxDensity = 1.0e6;   // wave spectral density, length^2 s/rad

struct Finder {
  int& WARNEM;
  int& FWARN;
  int unit;
  // One finding: "<what> (<name>) on page <page> is <value>;" and "it must be <must>."
  void fatal(const std::string& what, const std::string& name, const std::string& page, const std::string& value,
             const std::string& must) {
    qio::write_line(unit, "");
    qio::write_line(unit, " ++> Fatal Warning: " + what + " (" + name + ") on page " + page + " is " + value + ";");
    qio::write_line(unit, "     it must be " + must + ".");
    WRNINC(FWARN, WARNEM, FWARN, unit, qio::kKeyboardUnit, 7);
  }
};

std::string indexed(const char* name, int i) { return std::string(name) + "(" + std::to_string(i) + ")"; }
std::string value(double v) { return finding_value_text(v); }
std::string bound(double v) { return finding_bound_text(v); }
std::string from_to(double lo, double hi) { return "a finite number from " + bound(lo) + " to " + bound(hi); }

// Page 18, spectrum 9: every component's height, modal period and lambda.
void ochi_hubble(Finder& f, const TPCM& t) {
  if (t.LRANDM != 1 || t.WAVTYP != 9) return;
  const int n = std::clamp(t.N_OCHI_COMP, 1, 4);
  for (int i = 1; i <= n; ++i) {
    const double hs = t.SWHT[i - 1];
    if (!(hs >= 0.0))
      f.fatal("Significant height", indexed("SWHT", i), "18", value(hs),
              from_to(0.0, kMaxHeight) + " for an Ochi-Hubble component");
  }
  for (int i = 1; i <= n; ++i) {
    const double tp = t.SIGPD[i - 1];
    if (!(tp > 0.0))
      f.fatal("Spectrum peak period", indexed("SIGPD", i), "18", value(tp),
              from_to(kLeastPeriod, kMaxPeriod) + " for an Ochi-Hubble component, whatever its height");
  }
  for (int i = 1; i <= n; ++i) {
    const double lambda = t.OCHI_LAMBDA()[i - 1];
    if (!(lambda >= static_cast<float>(kLeastLambda) && lambda <= static_cast<float>(kMaxLambda)))
      f.fatal("Component Lambda Values", indexed("OCHI_LAMBDA", i), "18", value(lambda),
              from_to(kLeastLambda, kMaxLambda));
  }
}

// Page 19: the swell page refuses the Ochi-Hubble spectrum, but a case file
// may carry it; the spectrum would read the sea's components of page 18.
void ochi_hubble_swells(Finder& f, const TPCM& t) {
  const std::string must = "a swell spectrum other than Ochi-Hubble (9), which takes the sea's components of page 18";
  if (t.LSWELL == 1 && t.SWLTYP == 9) f.fatal("Swell type", "SWLTYP", "19", value(t.SWLTYP), must);
  if (t.LSWELL == 1 && t.LSWEL2 == 1 && t.SWLTYP2 == 9)
    f.fatal("Second swell type", "SWLTYP2", "19", value(t.SWLTYP2), must);
}

// The legacy custom spectrum's table, for the first wave system that uses it.
void legacy_spectrum(Finder& f, const TPCM& t) {
  const char* page = nullptr;
  if (t.LRANDM == 1 && t.WAVTYP == 8)
    page = "18";
  else if ((t.LSWELL == 1 && t.SWLTYP == 8) || (t.LSWELL == 1 && t.LSWEL2 == 1 && t.SWLTYP2 == 8))
    page = "19";
  if (page == nullptr) return;
  const int n = std::clamp(t.NWP, 0, 100);
  bool energy = false;
  for (int i = 1; i <= n; ++i) {
    const double s = t.USRPSD[i - 1];
    if (!(std::isfinite(s) && s >= 0.0 && s <= kMaxDensity)) {
      f.fatal("Legacy custom spectral density", indexed("USRPSD", i), page, value(s), from_to(0.0, kMaxDensity));
      return;
    }
    energy = energy || s > 0.0;
  }
  if (!energy)
    f.fatal("Legacy custom spectrum table", "USRPSD", page, "0 at every period",
            "positive at one period at least");
}

// A tension-leg platform's anchors below the fairleads of their lines: the
// fairlead's depth below the waterline is the draft less its height above
// the keel.
void tendon_anchors(Finder& f, const TPCM& t) {
  if (t.SIMTYP != 14) return;
  const int ntyp = std::clamp(t.NTYP, 0, 150);
  const int nlin = std::clamp(t.NLIN, 0, 150);
  bool default_reported = false;
  for (int k = 1; k <= ntyp; ++k) {
    float deepest = -1.0e30f;
    bool any = false;
    const int listed = std::clamp(t.NLINE[k - 1], 0, 151);
    for (int i = 1; i <= listed; ++i) {
      const int line = t.LINTYP[k - 1][i - 1];
      if (line < 1 || line > nlin) continue;
      deepest = std::max(deepest, t.DRAFT() - t.RFLD[line - 1][2]);
      any = true;
    }
    const float anchor = t.ANCHGT[k - 1];
    if (!any || anchor > deepest) continue;
    const std::string must = "deeper than the fairleads of line type " + std::to_string(k) + ", below " +
                             value(deepest) + " (the tendons run down to their anchors)";
    if (t.ANCDEF != 1 && anchor == t.ANCHT0) {
      if (!default_reported)
        f.fatal("Default anchor depth", "ANCHT0", "2", value(anchor), must);
      default_reported = true;
    } else {
      f.fatal("Anchor depth", indexed("ANCHGT", k), "5", value(anchor), must);
    }
  }
}

// Page 11b: the user's DP spring, and (x,y) position control.
void dynamic_positioning(Finder& f, const TPCM& t) {
  // The target's turn from the vessel's heading, both in degrees of any turn.
  const double off = std::remainder(static_cast<double>(t.DPANG()) - static_cast<double>(t.VESAN0()), 360.0);
  const bool away = !(std::fabs(off) <= 0.01 * 180.0 / M_PI);
  if (BITVAL(t.DPAFLG(), 1) == 1 && BITVAL(t.DPAFLG(), 2) == 0 && !(t.DPASPR() > 0.0f) && away)
    f.fatal("DP torsional spring constant", "DPASPR", "11b", value(t.DPASPR()),
            "positive, or item 4 must use the simulation's spring estimate: doubling a spring of 0 never "
            "reaches the target heading");
  if (BITVAL(t.DPRFLG(), 1) == 1)
    f.fatal("Dynamic position control switches", "DPRFLG", "11b", value(t.DPRFLG()),
            "0: the analysis simulates dynamic heading control (item 1), not (x,y) position control (item 11)");
}

}  // namespace

void ROADCHK(int& WARNEM, int& FWARN) {
  const TPCM& t = tpcm();
  Finder f{WARNEM, FWARN, t.EDUNIT};
  ochi_hubble(f, t);
  ochi_hubble_swells(f, t);
  legacy_spectrum(f, t);
  tendon_anchors(f, t);
  dynamic_positioning(f, t);
}
