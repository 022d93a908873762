// The range an item of the range checks must lie in for this case, where the
// case's other items narrow the range its row of the table gives for any case
// (session/prerun_checks.h, case_range).
//
// The range checks judge each word against its row alone: a magnitude that
// the later checks and the analysis can compute with.  The later checks then
// judge it against the case: the geometry of the tendons and the hull against
// the vessel's size and the site (ROADCHK), a depth, a radius of gyration, a
// water-plane area, a subline's length that is not positive and a draft not
// less than the water depth (VESWRN and LINWRN, each with its own message),
// the layer span of a tendon mooring that is not positive (LINWRN).  A
// finding of the range checks on such an item quotes the range these leave,
// so that a value typed after it is judged by the range it was given, and the
// geometry findings of ROADCHK judge by and quote the same range: one item,
// one range.
#include <algorithm>
#include <cmath>
#include <limits>
#include <string>
#include <string_view>

#include "session/case_record.h"
#include "session/prerun_checks.h"
#include "session/rngchk_items.h"
#include "vexnal/units_labels.h"

namespace {

constexpr double kNone = std::numeric_limits<double>::infinity();
constexpr double kFairleadReach = 3.0;  // plan reach of a fairlead, in hull sizes

// Whether every item named lies within its own range (the range is drawn
// from them only then).
bool admitted(const TPCM& t, std::initializer_list<const char*> names) {
  return std::all_of(names.begin(), names.end(), [&](const char* n) { return rngchk::within_own_range(n, t); });
}

// The larger of the waterline length and beam: the hull's size.
double hull_size(const TPCM& t) { return std::max<double>(t.LWL(), t.BWL()); }

// The fairlead coordinate c (1..3) of a line: in plan within three hull sizes
// of the centre of gravity (a mono-column platform carries its tendons on
// pontoons reaching out to twice its column's diameter and more; three sizes
// is beyond every structure, and still catches a coordinate typed in the
// wrong place or scale); in height within a hull size below the keel or
// above the draft.
bool fairlead(const TPCM& t, int c, CaseRange& r) {
  if (!admitted(t, {"LWL", "BWL", "DRAFT"})) return false;
  const double size = hull_size(t);
  if (c == 1 || c == 2) {
    r = {-kFairleadReach * size,
         kFairleadReach * size,
         false,
         false,
         0.0,
         "three times the larger of the waterline length and beam from the centre of gravity"};
  } else {
    r = {-size,
         static_cast<double>(t.DRAFT()) + size,
         false,
         false,
         0.0,
         "above the keel: within the larger of the waterline length and beam below the keel or above the draft"};
  }
  return true;
}

// The deepest fairlead of line type k that lies on the hull, below the
// waterline; false when none does.
bool deepest_fairlead(const TPCM& t, int k, double& depth) {
  const int nlin = line_count(t);
  const int listed = listed_line_count(t, k);
  bool any = false;
  CaseRange height;
  if (!fairlead(t, 3, height)) return false;
  for (int i = 1; i <= listed; ++i) {
    const int line = t.LINTYP[k - 1][i - 1];
    if (line < 1 || line > nlin || !within_case_range(height, t.RFLD[line - 1][2])) continue;
    const double d = static_cast<double>(t.DRAFT()) - t.RFLD[line - 1][2];
    depth = any ? std::max(depth, d) : d;
    any = true;
  }
  return any;
}

// The anchor depth of line type k: on the sea floor or above it, and on a
// tension-leg platform below the fairleads of its lines (a tendon runs down
// from its fairlead to its anchor).
bool anchor(const TPCM& t, int k, CaseRange& r) {
  if (k < 1 || k > type_count(t) || !admitted(t, {"DEPTH"})) return false;
  r = {-kNone, t.DEPTH, false, false, 0.0, ""};
  double deepest = 0.0;
  if (t.SIMTYP == 14 && deepest_fairlead(t, k, deepest)) {
    r.lo = deepest;
    r.lo_open = true;
    r.why = "deeper than the fairleads of line type " + std::to_string(k) +
            " and no deeper than the sea floor: the tendons run down to their anchors on it";
  } else {
    r.why = "no deeper than the sea floor: an anchor lies on it, not below it";
  }
  return true;
}

// The range as the findings print it: its bounds, the least of a positive
// value where the range holds values of both signs, and what draws it.
std::string bounds_text(const CaseRange& r) {
  const bool low = std::isfinite(r.lo), high = std::isfinite(r.hi);
  const auto bound = [&](double v) { return finding_bound_text(v) + (r.unit.empty() ? "" : " " + r.unit); };
  const std::string lo = bound(r.lo), hi = bound(r.hi);
  std::string s = "a finite number";
  if (low && high) {
    if (r.hi_open)
      s += (r.lo_open ? " above " : " of at least ") + lo + " and less than " + hi;
    else
      s += (r.lo_open ? " above " + lo + " and at most " : " from " + lo + " to ") + hi;
  } else if (low) {
    s += (r.lo_open ? " above " : " of at least ") + lo;
  } else if (high) {
    s += (r.hi_open ? " less than " : " of at most ") + hi;
  }
  if (r.least > 0.0 && !(r.lo >= r.least)) s += ", and if positive at least " + bound(r.least);
  return s;
}

// The range of case_range, its unit aside.
bool range_of(std::string_view item, const TPCM& t, int i, int j, CaseRange& r) {
  const bool tendons = t.SIMTYP == 17 || t.TENDON_FLG == 1 || t.SIMTYP == 14;
  if (item == "RFLD") return fairlead(t, i, r);
  if (item == "ANCHGT") return anchor(t, i, r);
  if (item == "XSALM" || item == "YWARM" || item == "YCARM" || item == "XWARM" || item == "XCARM") {
    const bool across = item == "XWARM" || item == "XCARM";  // a y-coordinate
    if (!admitted(t, {across ? "BWL" : "LWL"})) return false;
    const double reach = across ? t.BWL() : t.LWL();
    r = {-reach,
         reach,
         false,
         false,
         0.0,
         across ? "one waterline beam of the centre of gravity" : "one waterline length of the centre of gravity"};
    return true;
  }
  if (item == "CG_to_Midship") {
    if (!admitted(t, {"LWL"})) return false;
    r = {-t.LWL() / 2.0, t.LWL() / 2.0, false,
         false,          0.0,           "half the waterline length: the centre of gravity lies within the hull"};
    return true;
  }
  // The current acts on the hull below the waterline: the centroid of its
  // drag area lies below the draft, and no further below the keel than the
  // fairleads may.  Far below the keel its arm turns the current's force
  // into a pitch or roll moment that pulls the hull under.
  if (item == "ZXCARM" || item == "ZYCARM") {
    if (!admitted(t, {"LWL", "BWL", "DRAFT"})) return false;
    r = {-hull_size(t),
         t.DRAFT(),
         false,
         false,
         0.0,
         "above the keel: below the waterline, and within the larger of the waterline length and beam below the "
         "keel"};
    return true;
  }
  // The fairleads heave within the water; a tendon mooring interpolates its
  // line tables between layers over a positive span.
  if (item == "ZSPAN") {
    if (!admitted(t, {"DEPTH"})) return false;
    r = {-kNone, t.DEPTH, false, false, 0.0, "the fairleads heave within the water depth"};
    if (tendons) {
      r.lo = 0.0;
      r.lo_open = true;
      r.why += "; the line tables of tendons are interpolated between layers over a positive span";
    }
    return true;
  }
  // A draft at or below the sea floor: VESWRN's finding.
  if (item == "DRAFT") {
    if (!admitted(t, {"DEPTH"})) return false;
    r = {-kNone, t.DEPTH, false, true, 0.0, "less than the water depth: the hull floats above the sea floor"};
    return true;
  }
  // Values of 0 or less that VESWRN or LINWRN refuse in every case (a water
  // plane area only for a vessel type without hull members).
  const bool members = t.VESTYP() == 3 || t.VESTYP() == 5 || t.VESTYP() == 6;
  if (item == "DEPTH" || item == "PGYR" || item == "RGYR" || item == "YGYR" || item == "SLEN" ||
      (item == "AWP" && !members)) {
    r = {0.0, kNone, true, false, 0.0, ""};
    return true;
  }
  (void)j;
  return false;
}

}  // namespace

// Every item the case narrows is a length or, the water plane area, an area.
bool case_range(std::string_view item, const TPCM& t, int i, int j, CaseRange& r) {
  if (!range_of(item, t, i, j, r)) return false;
  r.unit = item == "AWP" ? area_unit(t.NUNTS) : length_unit(t.NUNTS);
  return true;
}

bool within_case_range(const CaseRange& r, double v) {
  return std::isfinite(v) && (r.lo_open ? v > r.lo : v >= r.lo) && (r.hi_open ? v < r.hi : v <= r.hi) &&
         !(v > 0.0 && v < r.least);
}

std::string case_range_text(const CaseRange& r, const std::string& after_bounds) {
  std::string s = bounds_text(r) + after_bounds;
  if (!r.why.empty()) s += " (" + r.why + ")";
  return s;
}
