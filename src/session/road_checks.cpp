// Choices the editor admits that the analysis cannot take, judged before the
// run as the range checks judge a value: one fatal finding naming the item,
// its record name, its page and its number there, with the values in the
// unit the page shows them in,
//
//    ++> Fatal Warning: <item> (<NAME>) on page <p> item <n> is <value>;
//        it must be <what the analysis takes>.
//
// The range checks have already passed every word read here as finite and
// within its magnitude; what is left are values a page leaves or admits that
// stop the analysis later, or make it compute with numbers that are not
// numbers:
// - an Ochi-Hubble sea (page 18, spectrum 9): each component's shape
//   parameter lambda goes through the gamma function, which refuses values
//   within 1e-6 of zero or above 34.5 (and a negative lambda makes the
//   spectrum grow without bound at high frequencies; the range checks judge
//   the same bounds first); each component's modal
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
//   so its anchor lies deeper below the waterline than its fairleads (those
//   on the hull: a fairlead off the hull is the finding of its own item).
// - dynamic heading control with the user's spring (page 11b): the re-solves
//   double the spring until the target heading is reached, so a spring of 0
//   never reaches a target away from the vessel's heading (one within the
//   run's 0.01 rad of it is reached at the first solve, as the moorings hold
//   the vessel there).
// - (x,y) dynamic position control (page 11b item 11): the analysis applies no
//   position-keeping force, so its position check stops the run.
// - a subline's elastic coefficients (page 5A): the strain they give must
//   grow with the tension up to the larger of twice the breaking strength and
//   the line tables' largest load, or the line statics find no tension for a
//   span past the curve's turn.
// - the geometry of the tendons against the site and the hull: a fairlead
//   lies in plan within three times the larger of the waterline length and
//   beam of the centre of gravity (tendons on pontoons reaching far out of a
//   slender column), and in height within that larger size below the keel
//   or above the draft; the turret and the wind and current area
//   centroids as far out at most (a turret cantilevered a half-length
//   beyond the bow, topsides overhanging the hull), the current area
//   centroids' heights below the waterline and no further below the keel
//   than a fairlead, and the centre of gravity within the waterline length; an anchor no deeper than the sea
//   floor; a line type's sublines, stretched to their breaking strengths,
//   reaching from the shallowest of its fairleads to its anchor (judged only
//   when every subline has a breaking strength and its own elastic
//   coefficients, not a tabulated curve: the finding is the strength of a
//   subline that would carry more than it where that strength stretches the
//   subline less than any line material breaks at, else the length); the
//   span of
//   the vertical interpolation layers within the water depth (the fairleads
//   cannot heave through more water than there is); the mean line profile
//   values of page 2 that such a line can take (a horizontal distance it
//   spans, stretched to its breaking strength or, for linear elastic
//   sublines, under the largest load the line tables can grow to; a tension
//   or a horizontal force below its breaking strength; a value past the line
//   tables' largest load is the analysis's own warning, and its tables grow).
// - the lines excluded from the analysis as broken (page 3 item 10): at least
//   one line left in the mooring, and on a tension-leg platform without
//   dynamic heading control one whose fairlead lies off the vertical axis
//   through the centre of gravity (every line on that axis pulls through it:
//   no stiffness in yaw).
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <limits>
#include <string>
#include <vector>

#include "session/case_record.h"
#include "session/finding_items.h"
#include "session/prerun_checks.h"
#include "session/strain_limits.h"
#include "sysutl/units.h"
#include "vexnal/constants.h"
#include "vexnal/flags.h"
#include "vexnal/strain_turn.h"
#include "vexnal/units_labels.h"

namespace {

constexpr double kLeastLambda = 0.01;   // Ochi-Hubble shape parameter
constexpr double kMaxLambda = 34.5;     // the largest argument of the gamma function
constexpr double kRoadLeastPeriod = 0.1;    // seconds, as the range checks
constexpr double kRoadMaxPeriod = 1000.0;
constexpr double kRoadMaxHeight = 1000.0;   // length units, as the range checks
constexpr double kMaxDensity = 1.0e6;   // wave spectral density, length^2 s/rad

struct Finder {
  int& WARNEM;
  int& FWARN;
  int unit;
  // One finding: "<what> (<name>) on <page> is <value>;" (PAGE as
  // finding_page gives it, "page 5A (subline 1) item 4"; "" for none, which
  // the finding says) and "it must be <must>.", then the line ITEMS where
  // one is given (the items that mend it, "     Water depth: page 1 item 4;
  // ...").
  void fatal(const std::string& what, const std::string& name, const std::string& page, const std::string& value,
             const std::string& must, const std::string& items = "") {
    qio::write_line(unit, "");
    const std::string where = page.empty() ? ", which no page shows," : " on " + page;
    qio::write_wrapped(unit, " ++> Fatal Warning: " + what + " (" + name + ")" + where + " is " + value + ";");
    qio::write_wrapped(unit, "     it must be " + must + ".");
    if (!items.empty()) qio::write_wrapped(unit, items);
    WRNINC(FWARN, WARNEM, FWARN, unit, qio::kKeyboardUnit, 7);
  }
};

std::string indexed(const char* name, int i) { return std::string(name) + "(" + std::to_string(i) + ")"; }
std::string value(double v) { return finding_value_text(v); }
std::string bound(double v) { return finding_bound_text(v); }
// " UNIT", or nothing for none.
std::string after(const std::string& unit) { return unit.empty() ? "" : " " + unit; }
// V with its unit (a value that is not a number has none).
std::string value(double v, const std::string& unit) { return value(v) + (std::isfinite(v) ? after(unit) : ""); }
std::string from_to(double lo, double hi, const std::string& unit = "") {
  return "a finite number from " + bound(lo) + after(unit) + " to " + bound(hi) + after(unit);
}

// Page 18, spectrum 9: every component's height, modal period and lambda.
void ochi_hubble(Finder& f, const TPCM& t) {
  if (t.LRANDM != 1 || t.WAVTYP != 9) return;
  const int n = std::clamp(t.N_OCHI_COMP, 1, 4);
  for (int i = 1; i <= n; ++i) {
    const double hs = t.SWHT[i - 1];
    const std::string unit = finding_unit("SWHT", "18", t, i);
    if (!(hs >= 0.0))
      f.fatal("Significant height", indexed("SWHT", i), finding_page("SWHT", "18", t, i), value(hs, unit),
              from_to(0.0, kRoadMaxHeight, unit) + " for an Ochi-Hubble component");
  }
  for (int i = 1; i <= n; ++i) {
    const double tp = t.SIGPD[i - 1];
    const std::string unit = finding_unit("SIGPD", "18", t, i);
    if (!(tp > 0.0))
      f.fatal("Spectrum peak period", indexed("SIGPD", i), finding_page("SIGPD", "18", t, i), value(tp, unit),
              from_to(kRoadLeastPeriod, kRoadMaxPeriod, unit) +
                  " for an Ochi-Hubble component, whatever its height");
  }
  for (int i = 1; i <= n; ++i) {
    const double lambda = t.OCHI_LAMBDA()[i - 1];
    if (!(lambda >= static_cast<float>(kLeastLambda) && lambda <= static_cast<float>(kMaxLambda)))
      f.fatal("Component Lambda Values", indexed("OCHI_LAMBDA", i), finding_page("OCHI_LAMBDA", "18", t, i),
              value(lambda), from_to(kLeastLambda, kMaxLambda));
  }
}

// Page 19: the swell page refuses the Ochi-Hubble spectrum, but a case file
// may carry it; the spectrum would read the sea's components of page 18.
void ochi_hubble_swells(Finder& f, const TPCM& t) {
  const std::string must = "a swell spectrum other than Ochi-Hubble (9), which takes the sea's components of page 18";
  if (t.LSWELL == 1 && t.SWLTYP == 9)
    f.fatal("Swell type", "SWLTYP", finding_page("SWLTYP", "19", t), value(t.SWLTYP), must);
  if (t.LSWELL == 1 && t.LSWEL2 == 1 && t.SWLTYP2 == 9)
    f.fatal("Second swell type", "SWLTYP2", finding_page("SWLTYP2", "19", t), value(t.SWLTYP2), must);
}

// The legacy custom spectrum's table, for the first wave system that uses it.
void legacy_spectrum(Finder& f, const TPCM& t) {
  const char* page = nullptr;
  if (t.LRANDM == 1 && t.WAVTYP == 8)
    page = "18";
  else if ((t.LSWELL == 1 && t.SWLTYP == 8) || (t.LSWELL == 1 && t.LSWEL2 == 1 && t.SWLTYP2 == 8))
    page = "19";
  if (page == nullptr) return;
  // The table opens at the spectrum type's item (page 18 item 2, the swell's
  // of page 19).
  const std::string where = finding_page("USRPSD", page, t);
  const int n = std::clamp(t.NWP, 0, 100);
  bool energy = false;
  for (int i = 1; i <= n; ++i) {
    const double s = t.USRPSD[i - 1];
    if (!(std::isfinite(s) && s >= 0.0 && s <= kMaxDensity)) {
      f.fatal("Legacy custom spectral density", indexed("USRPSD", i), where, value(s), from_to(0.0, kMaxDensity));
      return;
    }
    energy = energy || s > 0.0;
  }
  if (!energy)
    f.fatal("Legacy custom spectrum table", "USRPSD", where, "0 at every period", "positive at one period at least");
}

// The anchor depth of each line type on or above the sea floor and, on a
// tension-leg platform, below the fairleads of its lines on the hull (a
// tendon runs down from its fairlead; a fairlead off the hull is that
// fairlead's own finding, not its anchor's): the range case_range draws.  The
// default anchor depth (page 2), where a type takes it, is named once.  An
// anchor below the sea floor, or a sea floor that leaves no depth below the
// fairleads, may as well be a water depth typed short (30 for 300): the
// finding names the water depth's item and value beside the anchor's.
void anchors(Finder& f, const TPCM& t) {
  const int ntyp = type_count(t);
  bool default_reported = false;
  for (int k = 1; k <= ntyp; ++k) {
    if (listed_line_count(t, k) == 0) continue;
    const float anchor = t.ANCHGT[k - 1];
    CaseRange r;
    if (!quoted_range("ANCHGT", t, k, 0, r) || within_case_range(r, anchor)) continue;
    const bool by_default = t.ANCDEF != 1 && anchor == t.ANCHT0;
    if (by_default && default_reported) continue;
    default_reported = default_reported || by_default;
    const std::string page = by_default ? finding_page("ANCHT0", "2", t) : finding_page("ANCHGT", "5", t, k, 0, k);
    const std::string own = (by_default ? "Default anchor depth: " : "Anchor depth: ") + page;
    std::string items;
    if (anchor > t.DEPTH || !(r.lo < r.hi))
      items = finding::page_line(
          5, {own, "site water depth (" + value(t.DEPTH) + " " + r.unit + "): " + finding_page("DEPTH", "1", t)});
    const std::string typed = value(anchor) + " " + r.unit;
    const std::string must = case_range_text(r) + (r.lo < r.hi ? ""
                                                               : ": no depth is both, the sea floor lying no deeper "
                                                                 "than the fairleads");
    if (by_default)
      f.fatal("Default anchor depth", "ANCHT0", page, typed, must, items);
    else
      f.fatal("Anchor depth", indexed("ANCHGT", k), page, typed, must, items);
  }
}

// The geometry of the tendons and the hull, each coordinate against the
// vessel's own size (the range case_range draws, which the range checks
// quote too).

std::string indexed2(const char* name, int i, int j) {
  return std::string(name) + "(" + std::to_string(i) + "," + std::to_string(j) + ")";
}

// One finding on the first coordinate outside the range of its item.
struct Point {
  const char* what;
  const char* name;
  std::string where;  // the record name of the element
  const char* page;
  float v;
  int i, j;  // the element's indices
};
bool outside(Finder& f, const TPCM& t, const Point& p) {
  CaseRange r;
  if (!quoted_range(p.name, t, p.i, p.j, r) || within_case_range(r, p.v)) return false;
  f.fatal(p.what, p.where, finding_page(p.name, p.page, t, p.i, p.j), value(p.v) + " " + r.unit, case_range_text(r));
  return true;
}

void fairleads_on_the_hull(Finder& f, const TPCM& t) {
  const int nlin = line_count(t);
  for (int i = 1; i <= nlin; ++i)
    for (int c = 1; c <= 3; ++c)
      if (outside(f, t,
                  {"Fairlead coordinates of the lines", "RFLD", indexed2("RFLD", c, i), "3", t.RFLD[i - 1][c - 1], c,
                   i}))
        return;
}

void hull_points(Finder& f, const TPCM& t) {
  outside(f, t, {"Turret centroid x-coordinate", "XSALM", "XSALM", "3", t.XSALM(), 0, 0});
  outside(f, t, {"LCG to midships distance", "CG_to_Midship", "CG_to_Midship", "7", t.CG_to_Midship(), 0, 0});
  if (t.LWIND == 1) {
    outside(f, t, {"Head-on wind drag area centroid (y)", "XWARM", "XWARM", "13", t.XWARM(), 0, 0});
    outside(f, t, {"Beam-on wind drag area centroid (x)", "YWARM", "YWARM", "13", t.YWARM(), 0, 0});
  }
  if (t.LCURNT == 1) {
    outside(f, t, {"Head-on current drag area centroid (y)", "XCARM", "XCARM", "13", t.XCARM(), 0, 0});
    outside(f, t, {"Beam-on current drag area centroid (x)", "YCARM", "YCARM", "13", t.YCARM(), 0, 0});
    outside(f, t, {"Head-on current drag area centroid (z)", "ZXCARM", "ZXCARM", "13", t.ZXCARM(), 0, 0});
    outside(f, t, {"Beam-on current drag area centroid (z)", "ZYCARM", "ZYCARM", "13", t.ZYCARM(), 0, 0});
  }
}

// The mean line profile values of line type k's lines (page 2), as LODTYP
// reads them: a fairlead-anchor horizontal distance that the line, stretched
// to its breaking strength (`reach`), cannot span with the depth it descends;
// a tension above its weakest subline's breaking strength; a fairlead
// horizontal force beyond the largest load of the line tables.  The first
// such line of the type is the finding.
//
// A horizontal distance is also judged against `table_reach`, the most a
// line of linear elastic sublines spans under the largest horizontal load H
// its tables can hold, whatever its weight, its breaking strength and the
// depth it descends: with the tension T >= H along its suspended part, each
// element ds0 there spans horizontally (H / T) (1 + a1 T) ds0 <= (1 + a1 H) ds0,
// and one on the sea floor (T <= H, less with friction) (1 + a1 T) ds0 at
// most as much, so the line spans at most
// sum SLEN (1 + a1 H).  H is the largest load page 2 admits, not the case's
// own: a run grows its tables past the case's load when the mean tensions
// pass it (a linear law never turns), so only a distance that no admitted
// load spans is one the statics can never set up (a negative `table_reach`:
// not judged; a nonlinear law's a2 T + a3 T^2 grows without bound along a
// steep line, so it has no such bound).
//
// A fairlead line angle (degrees above the horizontal) is judged against the
// same reach when the line hangs down all along (no subline of negative
// weight, no spring buoy): the line is then nowhere steeper than at its
// fairlead, so it descends at most reach sin(angle), and an angle whose sine
// is below gap / reach cannot bring it down to its anchor.  The bound is
// rounded up to a hundredth of a degree, as printed (a line that steep is at
// its breaking strength in any case).
void mean_profile_within_reach(Finder& f, const TPCM& t, int k, double reach, double table_reach, bool hangs_down) {
  if (t.LODTYP < 0 || t.LODTYP > 3) return;
  const int nlin = line_count(t);
  const int listed = listed_line_count(t, k);
  const int n = element_count(t, k);
  double weakest = 1.0e30;
  for (int e = 1; e <= n; ++e)
    if (t.TBRK[k - 1][e - 1] > 0.0f) weakest = std::min(weakest, static_cast<double>(t.TBRK[k - 1][e - 1]));
  // The fairlead tension loads the top subline in full (lower sublines carry
  // less by the weight above them, so only the top one is judged by it); the
  // horizontal force loads every subline at least as much.
  const double top = n >= 1 ? static_cast<double>(t.TBRK[k - 1][0]) : 0.0;
  const std::string what = "Mean line profile values", type = "line type " + std::to_string(k);
  // The page's item and the unit LODTYP gives its values; the line's lengths
  // and the loads in the case's units.
  const std::string page = finding_page("HTENS", "2", t), unit = finding_unit("HTENS", "2", t);
  const std::string len = length_unit(t.NUNTS), force = table_load_unit(t.NUNTS);
  for (int i = 1; i <= listed; ++i) {
    const int line = t.LINTYP[k - 1][i - 1];
    if (line < 1 || line > nlin) continue;
    const double v = t.HTENS[line - 1];
    if (t.LODTYP == 0) {
      if (reach < 0.0 || !hangs_down) continue;
      const double gap = static_cast<double>(std::min(t.ANCHGT[k - 1], t.DEPTH)) - (t.DRAFT() - t.RFLD[line - 1][2]);
      if (!(gap > 0.0) || gap > reach) continue;  // the anchors' and the line length's own findings
      const double least = std::ceil(std::asin(gap / reach) * kDegPerRadDouble * 100.0) / 100.0;
      if (!(t.HTENS[line - 1] >= static_cast<float>(least))) {  // as typed: 65.39 reads 65.389999
        f.fatal(what, indexed("HTENS", line), page, value(v, unit),
                "at least " + bound(least) + after(unit) +
                    " (with the mean line profile given by the fairlead line angle, LODTYP 0 on " +
                    finding_page("LODTYP", "2", t) + ", in degrees above the horizontal: the " + type + " line, " +
                    value(reach, len) + " long stretched to its breaking strength, descends " + value(gap, len) +
                    " to its anchor, which it cannot do leaving its fairlead at a lower angle)");
        return;
      }
    } else if (t.LODTYP == 1) {
      if (table_reach >= 0.0 && !(v <= table_reach)) {
        f.fatal(what, indexed("HTENS", line), page, value(v, unit),
                "at most " + value(table_reach, unit) + " (the fairlead-anchor horizontal distance that the " +
                    type + " line spans under the largest horizontal load its tables can grow to, " +
                    bound(most_table_load(t)) + after(force) + ", " + finding_page("TLOAD", "2", t) + ")");
        return;
      }
      if (reach < 0.0) continue;
      const double gap = static_cast<double>(std::min(t.ANCHGT[k - 1], t.DEPTH)) - (t.DRAFT() - t.RFLD[line - 1][2]);
      const double down = std::max(0.0, gap);
      const double most = std::sqrt(std::max(0.0, reach * reach - down * down));
      if (!(v <= most)) {
        f.fatal(what, indexed("HTENS", line), page, value(v, unit),
                "at most " + value(most, unit) + " (the fairlead-anchor horizontal distance that the " + type +
                    " line, " + value(reach, len) + " long stretched to its breaking strength, spans while it " +
                    "descends " + value(gap, len) + " to its anchor)");
        return;
      }
    } else if (t.LODTYP == 2 && top > 0.0 && !(v < top)) {
      f.fatal(what, indexed("HTENS", line), page, value(v, unit),
              "less than the breaking strength of the subline at the fairlead of " + type + ", " +
                  value(top, force) + " (the line tension at the fairlead)");
      return;
    } else if (t.LODTYP == 3 && weakest < 1.0e30 && !(v < weakest)) {
      f.fatal(what, indexed("HTENS", line), page, value(v, unit),
              "less than the breaking strength of the weakest subline of " + type + ", " + value(weakest, force) +
                  " (a fairlead horizontal force, never more than the line tension)");
      return;
    }
  }
}

// The strain of a subline with the elastic coefficients A (page 5A items
// 12-14) at the tension T (force units): a1 T + a2 T^2 + a3 T^3, taken at no
// tension below 0 and never below 0.
double strain_at(const float* a, double T) {
  const double x = std::max(0.0, T);
  return std::max(0.0, a[0] * x + a[1] * x * x + a[2] * x * x * x);
}

// Line type k hanging straight down from its fairlead with the tension T
// there (force units), each subline's tension falling down it by its
// submerged weight (WETWT, force per length): its stretched length (length
// units), the strain integrated along each subline by Simpson's rule (exact
// for the cubic strain of a tension that falls linearly); in MOST, where
// given, the greatest tension along each subline.
double hanging_length(const TPCM& t, int k, double T, double* most = nullptr) {
  constexpr int kPanels = 16;  // even
  double reach = 0.0, top = T;
  for (int e = 1; e <= element_count(t, k); ++e) {
    const float* a = t.ALPHA[k - 1][e - 1];
    const double l = t.SLEN[k - 1][e - 1], w = t.WETWT[k - 1][e - 1];
    const auto strain = [&](double s) { return strain_at(a, top - w * s); };
    double sum = strain(0.0) + strain(l);
    for (int i = 1; i < kPanels; ++i) sum += (i % 2 == 1 ? 4.0 : 2.0) * strain(l * i / kPanels);
    reach += l + sum * l / (3.0 * kPanels);
    if (most != nullptr) most[e - 1] = std::max(top, top - w * l);
    top -= w * l;
  }
  return reach;
}

// The least fairlead tension (force units) at which line type k, hanging
// straight down, stretches to GAP short of the first turn of its sublines'
// strain curves, found from FROM (a tension below it) by doubling and
// bisection; -1 when none does (an inextensible line, a curve that turns
// first).  Straight down is the shortest way to the anchor's depth: a line
// that runs out to a distant anchor needs more.
double tension_to_reach(const TPCM& t, int k, double gap, double from) {
  double turn = std::numeric_limits<double>::infinity();
  for (int e = 1; e <= element_count(t, k); ++e) {
    const float* a = t.ALPHA[k - 1][e - 1];
    turn = std::min(turn, vx::strain_turn(a[0], a[1], a[2]));
  }
  double lo = 0.0, hi = std::min(std::max(from, 1.0e-6), turn);
  while (hanging_length(t, k, hi) < gap) {
    if (hi >= turn || hi > 1.0e30) return -1.0;
    lo = hi;
    hi = std::min(2.0 * hi, turn);
  }
  for (int i = 0; i < 200 && hi - lo > 1.0e-9 * hi; ++i) {
    const double mid = 0.5 * (lo + hi);
    (hanging_length(t, k, mid) < gap ? lo : hi) = mid;
  }
  return hi;
}

// V rounded up to five significant digits: a bound that, typed, holds.
double rounded_up(double v) {
  if (!(v > 0.0) || !std::isfinite(v)) return v;
  const double step = std::pow(10.0, std::floor(std::log10(v)) - 4.0);
  return std::ceil(v / step) * step;
}

// No line material breaks stretched less than this, steel the least
// (docs/running.md).  The stretch of a line at rest is its length's doing,
// whatever its strength: a subline whose elastic coefficients stretch it
// this much or more at its breaking strength, and which must stretch
// further to reach its anchor, is too short, and its strength is no
// finding.  One that they stretch less at its strength breaks where no
// material does: its strength (or its elastic coefficients) is typed far
// short, and the line is not called short.
constexpr double kLeastBreakingStrain = 1.5e-3;

// STRAIN as a percentage, three digits ("0.216", "0.00216").
std::string percent(double strain) {
  char text[32];
  std::snprintf(text, sizeof text, "%.3g", 100.0 * strain);
  return text;
}

// Line type k hanging straight down, stretched to its anchor's depth: the
// fairlead tension TOP (force units; -1 where no tension its elastic laws
// give reaches), the greatest tension MOST along each subline, and the
// subline that DECIDES its finding, the first stretched past its breaking
// stretch there, or the first such whose strength stretches it as far as
// some line material breaks (MATERIAL); 0 where none is.
struct Hanging {
  double top = -1.0;
  double most[25] = {};
  int decides = 0;
  bool material = false;
};

Hanging hanging_to_reach(const TPCM& t, int k, double gap, double from) {
  Hanging h;
  h.top = tension_to_reach(t, k, gap, from);
  if (!(h.top > 0.0)) return h;
  hanging_length(t, k, h.top, h.most);
  for (int e = 1; e <= element_count(t, k); ++e) {
    const float* a = t.ALPHA[k - 1][e - 1];
    const double at_strength = strain_at(a, t.TBRK[k - 1][e - 1]);
    if (!(h.most[e - 1] > t.TBRK[k - 1][e - 1] && strain_at(a, h.most[e - 1]) > at_strength)) continue;
    const bool real = at_strength >= kLeastBreakingStrain;
    if (h.decides == 0 || (real && !h.material)) h.decides = e;
    h.material = h.material || real;
  }
  return h;
}

// The sublines of line type k that carry more than their strengths when it
// hangs straight down, stretched to its anchor's depth GAP below, as H
// holds it: the finding on the first, naming each with the tension it
// carries, and how little its elastic coefficients stretch the subline that
// decides at its strength.
void strength_to_reach(Finder& f, const TPCM& t, int k, double gap, double length, const Hanging& h) {
  const std::string force = table_load_unit(t.NUNTS), len = length_unit(t.NUNTS);
  const auto need = [&](int e) { return bound(rounded_up(h.most[e - 1])) + " " + force; };
  std::vector<int> short_of;
  for (int e = 1; e <= element_count(t, k); ++e)
    if (t.TBRK[k - 1][e - 1] < h.most[e - 1]) short_of.push_back(e);
  const int first = short_of.front();
  std::string items;
  for (int e : short_of)
    items += (items.empty() ? "" : "; ") + finding_page("TBRK", "5", t, e, k, k, e) +
             (short_of.size() > 1 ? " (at least " + need(e) + ")" : "");
  const float strength = t.TBRK[k - 1][h.decides - 1];
  f.fatal("Subline breaking strength", indexed2("TBRK", first, k), finding_page("TBRK", "5", t, first, k, k, first),
          value(t.TBRK[k - 1][first - 1]) + " " + force,
          "at least " + need(first) + ", the tension it carries when line type " + std::to_string(k) + ", " +
              value(length) + " " + len + " long, hangs straight down stretched to its anchor's depth, " +
              value(gap) + " " + len + " below the shallowest of its fairleads" +
              (first > 1 ? " (at a fairlead tension of " + bound(rounded_up(h.top)) + " " + force + ")" : "") +
              ": at rest a weaker subline breaks. At " + bound(strength) + " " + force +
              " the elastic coefficients of subline " + std::to_string(h.decides) + " stretch it " +
              percent(strain_at(t.ALPHA[k - 1][h.decides - 1], strength)) +
              " %, and no line material breaks stretched less than " + percent(kLeastBreakingStrain) + " %",
          (short_of.size() == 1 ? "     Breaking strength: " : "     Breaking strengths: ") + items + ".");
}

// Line type k, LENGTH long, REACH stretched with each subline at its
// breaking strength, short of its anchor GAP below: its length is the
// finding, with the fairlead tension at which, hanging straight down, it
// would reach, and the subline that H says it breaks.
void length_to_reach(Finder& f, const TPCM& t, int k, double gap, double length, double reach, const Hanging& h) {
  const std::string force = table_load_unit(t.NUNTS), len = length_unit(t.NUNTS);
  std::string breaks;
  if (h.decides > 0) {
    const float strength = t.TBRK[k - 1][h.decides - 1];
    breaks = " (hanging straight down it would reach it only at a fairlead tension of " + bound(rounded_up(h.top)) +
             " " + force + ", stretching subline " + std::to_string(h.decides) + " past the " +
             percent(strain_at(t.ALPHA[k - 1][h.decides - 1], strength)) + " % at which it breaks, at " +
             bound(strength) + " " + force + ")";
  }
  f.fatal("Subline length", indexed2("SLEN", 1, k), finding_page("SLEN", "5", t, 1, k, k, 1),
          value(t.SLEN[k - 1][0]) + " " + len + " (line type " + std::to_string(k) + ": " + value(length) + " " +
              len + " in all, " + value(reach) + " " + len + " stretched to its breaking strength)",
          "long enough for line type " + std::to_string(k) + " to reach from its fairleads to its anchor, " +
              value(gap) + " " + len + " below the shallowest of them" + breaks,
          "     Subline lengths: " + finding_page("SLEN", "5", t, 1, k, k) + ".");
}

// A line type's sublines, each stretched to its breaking strength (strain
// a1 T + a2 T^2 + a3 T^3), against the vertical distance from the shallowest
// of its fairleads to its anchor: a line that cannot reach it cannot be set
// up, and either its strength or its length is the finding.
void lines_reach_their_anchors(Finder& f, const TPCM& t) {
  const int ntyp = type_count(t);
  const int nlin = line_count(t);
  for (int k = 1; k <= ntyp; ++k) {
    float shallowest = 1.0e30f;
    bool any = false;
    const int listed = listed_line_count(t, k);
    for (int i = 1; i <= listed; ++i) {
      const int line = t.LINTYP[k - 1][i - 1];
      if (line < 1 || line > nlin) continue;
      shallowest = std::min(shallowest, t.DRAFT() - t.RFLD[line - 1][2]);
      any = true;
    }
    if (!any) continue;
    const double gap = static_cast<double>(std::min(t.ANCHGT[k - 1], t.DEPTH)) - shallowest;
    if (!(gap > 0.0)) continue;  // the anchors' own finding
    // A subline with no breaking strength, or whose elastic curve is
    // tabulated (its coefficients are not used), has no known stretch at
    // breaking: a pretensioned tendon is shorter than the depth it spans, so
    // its unstretched length says nothing, and the reach is not judged.
    double length = 0.0, reach = 0.0, table_reach = 0.0, weakest = 1.0e30;
    bool known = true, linear = true;
    bool hangs_down = k > 12 || !(t.SPRGBY[k - 1] > 0.0f);
    const int n = element_count(t, k);
    for (int e = 1; e <= n; ++e) {
      const double l = t.SLEN[k - 1][e - 1], tb = t.TBRK[k - 1][e - 1];
      const float* a = t.ALPHA[k - 1][e - 1];
      if (!(tb > 0.0) || BITVAL(t.STRESS_STRAIN_FILE[k - 1], e) == 1) known = false;
      weakest = std::min(weakest, tb);
      length += l;
      reach += l * (1.0 + strain_at(a, tb));
      if (!(t.WETWT[k - 1][e - 1] >= 0.0f)) hangs_down = false;
      if (BITVAL(t.STRESS_STRAIN_FILE[k - 1], e) == 1 || a[1] != 0.0f || a[2] != 0.0f || !(a[0] >= 0.0f) ||
          !(l >= 0.0))
        linear = false;
      table_reach += l * (1.0 + a[0] * most_table_load(t));
    }
    // Hanging straight down, the sublines stretched past their breaking
    // stretch decide: where every one breaks stretched less than any line
    // material does, its strength is the finding, also where the line,
    // every subline at its own strength, would reach (a weak subline beside
    // a strong one: the tension going down a line that hangs down never
    // grows); else, where it cannot reach, its length.
    if (known && (reach < gap || hangs_down)) {
      const Hanging h = hanging_to_reach(t, k, gap, weakest);
      if (h.decides > 0 && !h.material) {
        strength_to_reach(f, t, k, gap, length, h);
        continue;
      }
      if (reach < gap) {
        length_to_reach(f, t, k, gap, length, reach, h);
        continue;
      }
    }
    mean_profile_within_reach(f, t, k, known ? reach : -1.0, linear ? table_reach : -1.0, hangs_down);
  }
}

// The span of the vertical interpolation layers within the water depth (a
// span of 0 or less on a tendon mooring is LINWRN's finding).
void layer_span_in_the_water(Finder& f, const TPCM& t) {
  CaseRange r;
  if (quoted_range("ZSPAN", t, 0, 0, r) && t.ZSPAN > r.hi)
    f.fatal("Vertical span of the layers", "ZSPAN", finding_page("ZSPAN", "4", t), value(t.ZSPAN) + " " + r.unit,
            case_range_text(r));
}

// A subline's strain a1 T + a2 T^2 + a3 T^3 grows with the tension T up to
// the tensions the line statics solve for: past a turn of the curve a longer
// span would need a lower tension, and the statics find no tension for it.
// The line tables reach the horizontal load TLOAD (page 2 item 3), which
// every element carries at least at their last row, and the analysis may
// take a line up to twice its breaking strength: the strain must grow up to
// the larger of the two (without a breaking strength, up to 100 times TLOAD).
// A strain that never falls passes, the inextensible (all coefficients 0)
// too.  A curve taken from the strain database is not judged here.
void strain_grows_with_tension(Finder& f, const TPCM& t) {
  const int ntyp = type_count(t);
  const double tload = t.TLOAD();
  const std::string force = table_load_unit(t.NUNTS);
  for (int k = 1; k <= ntyp; ++k) {
    const int n = element_count(t, k);
    for (int e = 1; e <= n; ++e) {
      if (BITVAL(t.STRESS_STRAIN_FILE[k - 1], e) == 1) continue;
      const float* a = t.ALPHA[k - 1][e - 1];
      const double a1 = a[0], a2 = a[1], a3 = a[2], tb = t.TBRK[k - 1][e - 1];
      const double turn = vx::strain_turn(a1, a2, a3);
      const double top = strain_limits::solve_limit(tb, tload);
      std::string gauge;
      if (!(tb > 0.0)) {
        gauge = "100 times the line tables' largest load, " + value(top, force) +
                " (the line statics solve for tensions up to there)";
      } else if (2.0 * tb >= tload) {
        gauge = "twice the subline's breaking strength, " + value(top, force) +
                " (the line statics solve for tensions up to there)";
      } else {
        gauge = "the line tables' largest load (TLOAD, " + finding_page("TLOAD", "2", t) + "), " +
                value(top, force) + " (every element carries it at their last row)";
      }
      if (!(top > 0.0) || turn > top) continue;
      f.fatal("Subline elastic coefficients", indexed2("ALPHA", e, k), coefficients_page(t, e, k),
              coefficients_text(t, a1, a2, a3) + " (line type " + std::to_string(k) + ", subline " +
                  std::to_string(e) + ": the strain falls with the tension from " + value(turn, force) + " on)",
              "coefficients whose strain grows with the tension up to " + gauge);
    }
  }
}

// Page 11b: the user's DP spring, and (x,y) position control.
void dynamic_positioning(Finder& f, const TPCM& t) {
  // The target's turn from the vessel's heading, both in degrees of any turn.
  const double off = std::remainder(static_cast<double>(t.DPANG()) - static_cast<double>(t.VESAN0()), 360.0);
  const bool away = !(std::fabs(off) <= 0.01 * kDegPerRadFull);
  if (BITVAL(t.DPAFLG(), 1) == 1 && BITVAL(t.DPAFLG(), 2) == 0 && !(t.DPASPR() > 0.0f) && away)
    f.fatal("DP torsional spring constant", "DPASPR", finding_page("DPASPR", "11b", t),
            value(t.DPASPR(), finding_unit("DPASPR", "11b", t)),
            "positive, or item 4 must use the simulation's spring estimate: doubling a spring of 0 never "
            "reaches the target heading");
  if (BITVAL(t.DPRFLG(), 1) == 1)
    f.fatal("Dynamic position control switches", "DPRFLG", finding_page("DPRFLG", "11b", t), value(t.DPRFLG()),
            "0: the analysis simulates dynamic heading control (item 1), not (x,y) position control (item 11)");
}

// The lines excluded from the analysis as broken (page 3 item 10: the set
// bits of the four exclusion words, 30 lines to a word, read only when their
// count is not 0, lines above 120 having none), as the statics stage marks
// them.  A mooring with every line excluded holds nothing: the equilibrium
// search would find no stiffness in any direction.  A tension-leg platform's
// mooring with every line left fastened on the vertical axis through the
// centre of gravity pulls through that axis whatever the heading: it gives no
// stiffness in yaw, and the search stops on a singular system - unless the
// dynamic heading control (page 11b item 1) holds the heading, its spring the
// search's stiffness in yaw.
bool excluded_line(const TPCM& t, int line) {
  if (t.NEXCLUDE == 0 || line < 1 || line > 120) return false;
  const std::int32_t words[4] = {t.IDEXCLUDE1, t.IDEXCLUDE2, t.IDEXCLUDE3, t.IDEXCLUDE4};
  return ((static_cast<std::uint32_t>(words[(line - 1) / 30]) >> ((line - 1) % 30)) & 1u) != 0;
}

// A fairlead this close to the axis, against the hull's larger waterline
// size, gives the heading nothing to hold on to.
constexpr double kOnTheAxis = 1.0e-3;

void lines_left_in_the_mooring(Finder& f, const TPCM& t) {
  const int nlin = line_count(t);
  if (nlin == 0) return;
  int left = 0;
  double reach = 0.0;  // the farthest fairlead left from the axis, in plan
  for (int i = 1; i <= nlin; ++i) {
    if (excluded_line(t, i)) continue;
    ++left;
    reach = std::max(reach, std::hypot(static_cast<double>(t.RFLD[i - 1][0]), static_cast<double>(t.RFLD[i - 1][1])));
  }
  if (left == 0) {
    f.fatal("Excluded (broken) lines", "NEXCLUDE", finding_page("NEXCLUDE", "3", t), value(t.NEXCLUDE),
            "fewer than the " + std::to_string(nlin) + " lines of the mooring (with every line excluded " +
                "nothing holds the vessel)");
    return;
  }
  const double axis = kOnTheAxis * std::max<double>(t.LWL(), t.BWL());
  if (t.SIMTYP != 14 || reach > axis || BITVAL(t.DPAFLG(), 1) == 1) return;
  if (t.NEXCLUDE != 0)
    f.fatal("Excluded (broken) lines", "NEXCLUDE", finding_page("NEXCLUDE", "3", t), value(t.NEXCLUDE),
            "a set that leaves a line whose fairlead (" + finding_page("RFLD", "3", t) +
                ") lies off the vertical axis through the centre of gravity: with every line left on it the "
                "mooring gives no stiffness in yaw");
  else
    f.fatal("Plan distance of the farthest fairlead from the centre of gravity", "RFLD",
            finding_page("RFLD", "3", t), value(reach, length_unit(t.NUNTS)),
            "above " + bound(axis) + after(length_unit(t.NUNTS)) +
                ": with every fairlead on the vertical axis through the centre of gravity the mooring gives no "
                "stiffness in yaw");
}

}  // namespace

std::string coefficients_page(const TPCM& t, int e, int k) {
  std::vector<int> items;
  for (int c = 1; c <= 3; ++c) items.push_back(finding_item("ALPHA", "5", t, c));
  return finding::subline_page(k, e) + " " + finding::items(items);
}

std::string coefficients_text(const TPCM& t, double a1, double a2, double a3) {
  const auto coefficient = [&](double a, int c) { return value(a, finding_unit("ALPHA", "5", t, c)); };
  return coefficient(a1, 1) + ", " + coefficient(a2, 2) + ", " + coefficient(a3, 3);
}

void ROADCHK(int& WARNEM, int& FWARN) {
  const TPCM& t = tpcm();
  Finder f{WARNEM, FWARN, t.EDUNIT};
  ochi_hubble(f, t);
  ochi_hubble_swells(f, t);
  legacy_spectrum(f, t);
  fairleads_on_the_hull(f, t);
  anchors(f, t);
  hull_points(f, t);
  lines_reach_their_anchors(f, t);
  strain_grows_with_tension(f, t);
  layer_span_in_the_water(f, t);
  dynamic_positioning(f, t);
  lines_left_in_the_mooring(f, t);
}
