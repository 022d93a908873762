// Range checks of the case record: every switch, count and real that the
// analysis of a tension-leg platform reads, against the values it can take.
//
// The analysis takes the words of a case file as they are: a count bounds its
// loops and indexes its arrays, a switch adds passes, a real becomes a wave
// number, a table step or a Simpson point count.  One bad word (a damaged or
// hand-made file) would make it run without end, index outside its arrays or
// compute with numbers that are not numbers.  Each item of the table
// (session/rngchk_items.h, its two parts beside it) is one record member (or
// the used elements of a record array) with the page that edits it and its
// admissible values; a value outside them is a fatal finding that names the
// item, its record name, its page and its number there, and gives the values
// in the unit the page shows them in (session/rngchk_shown.cpp), so that
// the analysis never starts on it.  Here each value is judged against its item's bounds, as the case's
// units and the platform's size turn them, and the findings are written; the
// probes of the sweeps give the values at and past those bounds.
#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "session/case_record.h"
#include "session/finding_items.h"
#include "session/platform_scale.h"
#include "session/prerun_checks.h"
#include "session/rngchk_items.h"
#include "sysutl/fmt.h"
#include "sysutl/screen.h"
#include "sysutl/stop.h"
#include "sysutl/text_fields.h"
#include "sysutl/units.h"
#include "vexnal/constants.h"

namespace rngchk {
namespace {

constexpr double kFewDepths = 10.0;    // coordinates: this many depths or vessel lengths

// The bounds of a real as the case's units hold them; lo or hi infinite
// where no bound holds on that side.
struct Bounds {
  double lo, hi, least;
  bool open;  // lo itself is excluded
};
// The bounds of an item that follows the platform's size while its
// displacement is refused: those that hold at every size, as the bounds at
// scales from 1 down to none take them in.  A lower bound that shrinks with
// the scale leaves only its sign (a positive bound: above 0) and the least of
// a positive value none; an upper bound that grows as the scale shrinks (a
// compliance's) leaves none, nor does its negative lower bound.
Bounds any_size_bounds(const Item& item, double f) {
  constexpr double kNone = std::numeric_limits<double>::infinity();
  Bounds b{printed(item.lo * f), printed(item.hi * f), printed(item.least * f), item.open};
  if (item.follows > 0.0) {
    if (b.lo > 0.0) b.lo = 0.0, b.open = true;
    b.least = 0.0;
  } else {
    b.hi = kNone;
    if (b.lo < 0.0) b.lo = -kNone;
  }
  return b;
}
Bounds bounds_of(const Item& item, const TPCM& t) {
  const double f = unit_factor(item.unit, t);
  // The displacement's own item follows no size: its bounds never wait on it.
  if (item.follows != 0.0 && !displacement_admitted(t)) return any_size_bounds(item, f);
  const double s = item.follows != 0.0 ? std::pow(platform_scale(t), item.follows) : 1.0;
  if (f == 1.0 && s == 1.0) return {item.lo, item.hi, item.least, item.open};
  double lo = item.lo * f, hi = item.hi * f, least = item.least * f;
  if (item.follows > 0.0) {
    if (lo > 0.0) lo *= s;
    least *= s;
  } else if (item.follows < 0.0) {
    hi *= s;
    if (lo < 0.0) lo *= s;
  }
  return {printed(lo), printed(hi), printed(least), item.open};
}

// The scale of the site for coordinates: the largest of the water depth and
// the vessel's length and beam.  A depth outside its own range (reported by
// its item) gives the largest depth, so that the coordinates are not
// reported for it again.
double site_scale(const TPCM& t) {
  const double depth = t.DEPTH > 0.0f && t.DEPTH <= kMaxDepth ? t.DEPTH : kMaxDepth;
  auto size = [](float x) { return x > 0.0f && x <= kMaxLength ? static_cast<double>(x) : 0.0; };
  return std::max({depth, size(t.LWL()), size(t.BWL())});
}

// The table: its two parts, in the order the checks judge them.
std::array<std::span<const Item>, 2> table() { return {platform_items(), environment_items()}; }

// A real as the findings print it.
std::string real_text(double v) {
  if (std::isnan(v)) return "NaN";
  if (std::isinf(v)) return v > 0 ? "Infinity" : "-Infinity";
  if (v == std::trunc(v) && std::fabs(v) < 1.0e15) return std::to_string(static_cast<long long>(v));
  std::string s = qio::fmt_g(v, 14, 6);
  s.erase(0, s.find_first_not_of(' '));
  while (!s.empty() && s.back() == ' ') s.pop_back();
  return s;
}

// A bound as the findings print it: shortest form ("0.01", "1e-04").
std::string bound_text(double v) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%g", v);
  return buf;
}

// How the page shows an element of an item: its unit (none: ""), the factor
// from the record's value and the decimals (-1: as the findings print
// reals).
struct Display {
  std::string unit;
  double factor = 1.0;
  int decimals = -1;
};
Display display_of(const Shown* s, const TPCM& t) {
  if (s == nullptr) return {};
  return {t.NUNTS == 1 ? s->metric : s->english, s->factor, s->decimals};
}
Display display_of(const Item& item, const TPCM& t, int i, int j) {
  return display_of(shown_on_page(item.name, item.page, i, j, t), t);
}

// " unit", or nothing for none.
std::string unit_after(const Display& d) { return d.unit.empty() ? "" : " " + d.unit; }

// A bound in the unit the page shows: "10000 kgw/meter".
std::string shown_bound(double v, const Display& d) { return bound_text(v * d.factor) + unit_after(d); }

// The range of a real in the unit the page shows (D): "a finite number
// from 0.1 to 100000" ("above 0 and at most", "of at least", "of at most",
// or nothing but finite, as its bounds hold on either side).
std::string range_text(const Bounds& b, const Display& d) {
  const bool low = std::isfinite(b.lo), high = std::isfinite(b.hi);
  std::string s = "a finite number";
  if (low && high)
    s += (b.open ? " above " : " from ") + shown_bound(b.lo, d) + (b.open ? " and at most " : " to ") +
         shown_bound(b.hi, d);
  else if (low)
    s += (b.open ? " above " : " of at least ") + shown_bound(b.lo, d);
  else if (high)
    s += " of at most " + shown_bound(b.hi, d);
  return s;
}

// V as the page shows it, its unit aside: with the page's decimals where it
// is 0 or of a magnitude from 1 to what the page's ten columns hold
// ("354.50"), else as the findings print reals ("0.100000E-26", "10000000").
std::string shown_value(double v, const Display& d) {
  constexpr double kPageWidth = 1.0e7;  // 9999999.99 fills the page's ten columns
  const double x = v * d.factor;
  if (d.decimals < 0 || !std::isfinite(x) || !(x == 0.0 || std::fabs(x) >= 1.0) || std::fabs(x) >= kPageWidth)
    return real_text(x);
  return qio::without_leading_blanks(qio::fmt_f(x, 32, d.decimals));
}

// The text SHOWN of a refused value V (as shown_value gives it), or V in
// nine digits where the page's decimals round it to a value that ADMITS
// takes (its bound): a refused value is never printed as an admitted one.
template <class Admits>
std::string refused_text(double v, const Display& d, const std::string& shown, Admits admits) {
  const float back = static_cast<float>(std::strtod(shown.c_str(), nullptr) / d.factor);
  if (!std::isfinite(back) || !admits(back)) return shown;
  char buf[32];
  std::snprintf(buf, sizeof buf, "%.9g", v * d.factor);
  return buf;
}

std::string flag_text(const Item& item) {
  std::string s;
  for (int v = 0; v < 32; ++v)
    if ((item.values >> v) & 1u) s += (s.empty() ? "" : ", ") + std::to_string(v);
  if (item.also >= 0) s += (s.empty() ? "" : ", ") + std::to_string(item.also);
  return "one of " + s;
}

bool flag_admits(const Item& item, double v) {
  if (item.also >= 0 && v == item.also) return true;
  return v >= 0.0 && v < 32.0 && ((item.values >> static_cast<unsigned>(v)) & 1u) != 0;
}

// A real word holds a single-precision value: it is judged against the bounds
// as that precision holds them, so that a value typed as the printed bound
// ("0.01") is the bound itself and not a hair below it.
double as_stored(double bound) { return static_cast<double>(static_cast<float>(bound)); }

// The bound another item sets on `item` in the case `t`, as its word holds
// it; NaN when there is none.
double ceiling_of(const Item& item, const TPCM& t) {
  return item.below ? item.below->of(t) : std::numeric_limits<double>::quiet_NaN();
}

// The bound another item of the element (i, j) sets from below on `item`;
// NaN when there is none.
double floor_of(const Item& item, const TPCM& t, int i, int j) {
  return item.above ? item.above->of(t, i, j) : std::numeric_limits<double>::quiet_NaN();
}

bool real_admits(const Item& item, const Bounds& b, double ceiling, double floor, double v) {
  const double lo = as_stored(b.lo), hi = as_stored(b.hi), least = as_stored(b.least);
  const double size = item.both_signs ? std::fabs(v) : v;
  return std::isfinite(v) && (b.open ? v > lo : v >= lo) && v <= hi && !(size > 0.0 && size < least) &&
         !(v > 0.0 && v >= ceiling) && !(v > 0.0 && v < floor);
}

const Item& item_named(const char* name);

// Where the page of record page PAGE shows the element of row S (nullptr:
// none kept) at place AT, as a finding names it: "page 5A (subline 2) item
// 7", "page 12 (member 3) item 16", "page 14 item 1"; the page alone where
// it numbers the item not, and "" where no page shows it.
std::string page_of(const Shown* s, std::string_view page, Place at) {
  if (s != nullptr && s->item == kNoPage) return "";
  std::string label(s != nullptr && s->on != nullptr ? s->on : page);
  if (label == "5" && at.sheet >= 1)
    label = at.part >= 1 ? finding::subline_page(at.sheet, at.part).substr(5) : finding::subline_sheet(at.sheet);
  else if (label == "12" && at.part >= 1)
    label += " (member " + std::to_string(at.part) + ")";
  if (s != nullptr && s->item > 0) label += " item " + std::to_string(s->item);
  return "page " + label;
}
std::string page_of_item(const Item& item, const TPCM& t, Place at, int i, int j) {
  return page_of(shown_on_page(item.name, item.page, i, j, t), item.page, at);
}

// The record name of an element: NAME, NAME(i) or NAME(i,j).
std::string element_name(const Item& item, int i, int j) {
  std::string s = item.name;
  if (i > 0) s += "(" + std::to_string(i) + (j > 0 ? "," + std::to_string(j) : "") + ")";
  return s;
}

// The least value of the count `item` in the case `t`: its row's, or the
// one other items set, when higher.
double least_count(const Item& item, const TPCM& t) {
  return item.least_set ? std::max(item.lo, static_cast<double>(item.least_set->of(t))) : item.lo;
}

// The range of `item` in the case `t`, element (i, j): its row's bounds `b`
// (the platform's size and the case's units applied) narrowed by the range
// the case's other items leave it; false where they leave its row's.
bool narrowed(const Item& item, const Bounds& b, const TPCM& t, int i, int j, CaseRange& q) {
  if (!case_range(item.name, t, i, j, q)) return false;
  if (b.lo > q.lo || (b.lo == q.lo && b.open)) q.lo = b.lo, q.lo_open = b.open;
  if (b.hi < q.hi || (b.hi == q.hi && q.hi_open)) q.hi = b.hi, q.hi_open = false;
  q.least = b.least;
  // A range of positive values starts at the least of them.
  if (q.least > 0.0 && q.lo >= 0.0 && !(q.lo >= q.least)) q.lo = q.least, q.lo_open = false;
  return true;
}

// The bounds of a coordinate: within a few depths or vessel lengths.
Bounds reach_bounds(const TPCM& t) {
  const double reach = kFewDepths * site_scale(t);
  return {-reach, reach, 0.0, false};
}

// Checks one value of `item`; on a bad one fills `value` and `allowed` with
// the texts of the finding.
bool admissible(const Item& item, const TPCM& t, double v, int i, int j, Place at, std::string& value,
                std::string& allowed) {
  const Display d = display_of(item, t, i, j);
  switch (item.kind) {
    case Kind::Flag: {
      value = std::to_string(static_cast<long long>(v));
      allowed = flag_text(item);
      return flag_admits(item, v);
    }
    case Kind::Count: {
      const double lo = least_count(item, t), hi = item.hi;
      value = std::to_string(static_cast<long long>(v));
      allowed = "a whole number from " + std::to_string(static_cast<long long>(lo)) + " to " +
                std::to_string(static_cast<long long>(hi));
      if (lo > item.lo) allowed += ", " + item.least_set->why(t);
      return v >= lo && v <= hi;
    }
    case Kind::Real: {
      const Bounds b = bounds_of(item, t);
      const double ceiling = ceiling_of(item, t), floor = floor_of(item, t, i, j);
      value = shown_value(v, d);
      allowed = range_text(b, d);
      if (b.least > 0.0)
        allowed += item.both_signs ? ", and if not 0 of magnitude at least " + shown_bound(b.least, d)
                                   : ", and if positive at least " + shown_bound(b.least, d);
      if (!std::isnan(ceiling))
        allowed += std::string(b.least > 0.0 && !item.both_signs ? " and" : ", and if positive") + " less than " +
                   item.below->what + ", " + shown_value(ceiling, d) + unit_after(d);
      if (floor > 0.0)  // a floor of 0 or less binds no positive value
        allowed += std::string(b.least > 0.0 && !item.both_signs ? " and" : ", and if positive") +
                   " not less than " + item.above->what + " (" + item.above->name + ", " +
                   page_of_item(item_named(item.above->name), t, at, i, j) + "), " + shown_value(floor, d) +
                   unit_after(d);
      // The bounds of a platform below full size follow its size.
      std::string size_note, at_any_size;
      if (item.follows != 0.0) {
        const Item& displ = item_named("DISPL");
        const Display as_displ = display_of(displ, t, 0, 0);
        const std::string full = "the bounds of a platform of less than " +
                                 shown_bound(full_size_displacement(t), as_displ) + " displacement follow its size",
                          displacement = "DISPL on " + page_of_item(displ, t, {}, 0, 0) + " is " +
                                         shown_value(t.DISPL(), as_displ) +
                                         (std::isfinite(t.DISPL()) ? unit_after(as_displ) : "");
        if (!displacement_admitted(t)) {
          at_any_size = " at any size";
          size_note = full + ", and " + displacement;
        } else if (platform_scale(t) < 1.0) {
          size_note = full + "; " + displacement;
        }
      }
      if (!size_note.empty()) allowed += at_any_size + " (" + size_note + ")";
      if (real_admits(item, b, ceiling, floor, v)) return true;
      // A refused value is never printed as an admitted one (as its bound).
      value = refused_text(v, d, value, [&](double w) { return real_admits(item, b, ceiling, floor, w); });
      // The range that holds for this case, where its other items narrow
      // it, in its unit.
      if (CaseRange q; narrowed(item, b, t, i, j, q)) {
        if (!size_note.empty()) q.why += (q.why.empty() ? "" : "; ") + size_note;
        allowed = case_range_text(q, at_any_size);
        if (std::isfinite(v)) value += " " + q.unit;
      } else if (std::isfinite(v)) {
        value += unit_after(d);
      }
      return false;
    }
    case Kind::Coordinate: {
      const double reach = kFewDepths * site_scale(t);
      const auto within = [&](double w) { return std::isfinite(w) && std::fabs(w) <= reach; };
      value = shown_value(v, d);
      allowed = "a finite number from " + real_text(-reach) + unit_after(d) + " to " + real_text(reach) +
                unit_after(d);
      if (within(v)) return true;
      value = refused_text(v, d, value, within);
      if (CaseRange q; narrowed(item, reach_bounds(t), t, i, j, q)) {
        allowed = case_range_text(q);
        if (std::isfinite(v)) value += " " + q.unit;
      } else if (std::isfinite(v)) {
        value += unit_after(d);
      }
      return false;
    }
  }
  return false;
}

// Values outside the range of `item` for one of its words, from its bounds
// alone, as the word can hold them: below and above its bounds (below a
// physical lower bound, of either sign where it bounds both, and at the bound
// another item sets), and for a real word a NaN, both infinities and, where
// positive values have a lower bound, a denormal.
std::vector<double> bad_values(const Item& item, const TPCM& t, bool integer, int i, int j) {
  std::vector<double> out;
  auto add = [&](double v) {
    if (integer && (v < -2147483648.0 || v > 2147483647.0)) return;
    out.push_back(integer ? v : static_cast<double>(static_cast<float>(v)));
  };
  switch (item.kind) {
    case Kind::Flag: {
      int lo = 32, hi = item.also;
      for (int v = 0; v < 32; ++v)
        if ((item.values >> v) & 1u) lo = std::min(lo, v), hi = std::max(hi, v);
      add(lo - 1);
      add(hi + 1);
      break;
    }
    case Kind::Count:
      add(least_count(item, t) - 1);
      add(item.hi + 1);
      break;
    case Kind::Real: {
      const Bounds b = bounds_of(item, t);
      add(b.open ? b.lo : b.lo - std::max(1.0, std::fabs(b.lo)));
      if (b.lo > 0.0) add(b.lo / 10.0);
      if (b.least > 0.0) add(b.least / 10.0);
      if (b.least > 0.0 && item.both_signs) add(-b.least / 10.0);
      add(b.hi + std::max(1.0, std::fabs(b.hi)));
      const double ceiling = ceiling_of(item, t);
      if (!std::isnan(ceiling)) add(ceiling);
      const double floor = floor_of(item, t, i, j);
      if (floor > 0.0) add(std::nextafter(static_cast<float>(floor), 0.0f));
      break;
    }
    case Kind::Coordinate:
      add(-2.0 * kFewDepths * site_scale(t));
      add(2.0 * kFewDepths * site_scale(t));
      break;
  }
  if (!integer) {
    add(std::numeric_limits<double>::quiet_NaN());
    add(std::numeric_limits<double>::infinity());
    add(-std::numeric_limits<double>::infinity());
    if (item.kind == Kind::Real && (bounds_of(item, t).lo > 0.0 || bounds_of(item, t).least > 0.0))
      add(static_cast<double>(std::numeric_limits<float>::denorm_min()) * 1000.0);
  }
  return out;
}

// Whether the table's bounds of the real `item` (`b`, and the ceiling
// another item sets, NaN for none) hold `v`, as its word holds it.  The edges
// are chosen by this reading of the table, apart from the check
// (real_admits): the edge sweep runs every edge and fails one that the check
// refuses, so that a bound the check draws inside the table's shows.
bool within_table(const Item& item, const Bounds& b, double ceiling, double floor, double v) {
  const double lo = as_stored(b.lo), hi = as_stored(b.hi), least = as_stored(b.least);
  const bool above_lo = b.open ? v > lo : v >= lo;
  const double size = item.both_signs ? std::fabs(v) : v;
  const bool positive_small = size > 0.0 && size < least;
  const bool at_ceiling = v > 0.0 && !std::isnan(ceiling) && v >= ceiling;
  const bool below_floor = v > 0.0 && v < floor;
  return above_lo && v <= hi && !positive_small && !at_ceiling && !below_floor;
}

// Values of `item` at and just inside its range as the table gives it, as
// its word holds them: the least and greatest (just below the bound another
// item sets), a tenth of the greatest, the least positive value (and its
// negative where the least bounds both signs) and, where the table holds
// them, 0, -1 and 1e-30; every value of a switch and the ends of a count.
// None is put to the check (admissible): the edge sweep does that.
std::vector<double> edge_values(const Item& item, const TPCM& t, bool integer, int i, int j) {
  std::vector<double> out;
  auto add = [&](double v) {
    const double stored = integer ? v : static_cast<double>(static_cast<float>(v));
    if (std::find(out.begin(), out.end(), stored) == out.end()) out.push_back(stored);
  };
  switch (item.kind) {
    case Kind::Flag:
      for (int v = 0; v < 32; ++v)
        if ((item.values >> v) & 1u) add(v);
      if (item.also >= 0) add(item.also);
      break;
    case Kind::Count:
      add(least_count(item, t));
      add(item.hi);
      break;
    case Kind::Real: {
      const Bounds b = bounds_of(item, t);
      const double ceiling = ceiling_of(item, t), floor = floor_of(item, t, i, j);
      const auto add_within = [&](double v) {
        const double stored = static_cast<double>(static_cast<float>(v));
        if (std::isfinite(stored) && within_table(item, b, ceiling, floor, stored)) add(stored);
      };
      const float lo = static_cast<float>(b.lo);
      add_within(b.open ? std::nextafter(lo, std::numeric_limits<float>::infinity()) : lo);
      // The greatest: the bound, or just below the ceiling another item sets.
      const double hi = !std::isnan(ceiling) && ceiling <= b.hi
                            ? static_cast<double>(std::nextafter(static_cast<float>(ceiling), 0.0f))
                            : b.hi;
      add_within(hi);
      add_within(hi / 10.0);
      if (b.least > 0.0) add_within(b.least);
      if (b.least > 0.0 && item.both_signs) add_within(-b.least);
      if (floor > 0.0) add_within(floor);
      if (b.lo > 0.0) add_within(b.lo);
      add_within(0.0);
      add_within(-1.0);
      add_within(1.0e-30);
      break;
    }
    case Kind::Coordinate: {
      // As the word holds each value: the nearest REAL, or the next one
      // towards 0 where that lies past the reach (the ends themselves where
      // a REAL holds them).
      const double reach = kFewDepths * site_scale(t);
      for (double v : {-reach, reach, reach / 10.0, 0.0, -1.0, 1.0e-30}) {
        float stored = static_cast<float>(v);
        if (std::fabs(static_cast<double>(stored)) > reach) stored = std::nextafter(stored, 0.0f);
        if (std::fabs(static_cast<double>(stored)) <= reach) add(static_cast<double>(stored));
      }
      break;
    }
  }
  return out;
}

// The item of record name NAME: the first row of that name.
const Item& item_named(const char* name) {
  for (const std::span<const Item> part : table())
    for (const Item& item : part)
      if (std::string_view(item.name) == name) return item;
  qio::internal_error(std::string("range check: no item ") + name);
}

// The text of a finding up to its value: the item, its record name WHERE,
// its page (the sheet and subline or member of place AT) and its number
// there for its element (I, J), or that no page shows it.
std::string finding_head(const Item& item, const TPCM& t, const std::string& where, Place at, int i, int j) {
  const std::string page = page_of_item(item, t, at, i, j);
  return std::string(item.what) + " (" + where + ")" + (page.empty() ? ", which no page shows," : " on " + page) +
         " is ";
}

}  // namespace

// The factor that turns an item's bounds into the units of the case.
double unit_factor(Unit u, const TPCM& t) {
  if (t.NUNTS == 1) return 1.0;
  switch (u) {
    case Unit::None: return 1.0;
    case Unit::Length: return kFeetPerMetre;
    case Unit::Area: return kFeetPerMetre * kFeetPerMetre;
    case Unit::Force: return kKipsPerTonne;
    case Unit::WeightPerLength: return kKipsPerTonne / kFeetPerMetre;
    case Unit::Density: return 0.06242796;  // lbs per cubic foot in a kgw per cubic metre
    case Unit::Compliance: return 1.0 / kKipsPerTonne;
    case Unit::Compliance2: return 1.0 / (kKipsPerTonne * kKipsPerTonne);
    case Unit::Compliance3: return 1.0 / (kKipsPerTonne * kKipsPerTonne * kKipsPerTonne);
    case Unit::Moment: return kKipsPerTonne * kFeetPerMetre;
    case Unit::Moment2: return kKipsPerTonne * kFeetPerMetre * kKipsPerTonne * kFeetPerMetre;
  }
  return 1.0;
}

// A converted bound is rounded to the six digits that the findings print, so
// that a value typed as the printed bound is the bound.
double printed(double v) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%g", v);
  return std::strtod(buf, nullptr);
}

bool within_own_range(const char* name, const TPCM& t) {
  const Item& item = item_named(name);
  double v = std::numeric_limits<double>::quiet_NaN();
  // The visit only reads the word here.
  item.visit(const_cast<TPCM&>(t), Sink([&](double w, void*, bool, int, int, Place) { v = w; }));
  return real_admits(item, bounds_of(item, t), std::numeric_limits<double>::quiet_NaN(),
                     std::numeric_limits<double>::quiet_NaN(), v);
}

bool displacement_admitted(const TPCM& t) { return within_own_range("DISPL", t); }

}  // namespace rngchk

bool quoted_range(std::string_view name, const TPCM& t, int i, int j, CaseRange& r) {
  using namespace rngchk;
  const Item& item = item_named(std::string(name).c_str());
  if (item.kind == Kind::Coordinate) return narrowed(item, reach_bounds(t), t, i, j, r);
  if (item.kind != Kind::Real) return false;
  return narrowed(item, bounds_of(item, t), t, i, j, r);
}

std::vector<std::string> range_items() {
  using namespace rngchk;
  std::vector<std::string> out;
  for (const std::span<const Item> part : table())
    for (const Item& item : part)
      if (std::find(out.begin(), out.end(), item.name) == out.end()) out.emplace_back(item.name);
  return out;
}

std::vector<RangeProbe> range_probes(TPCM& t, bool every_element) {
  using namespace rngchk;
  std::vector<RangeProbe> out;
  const auto* first = reinterpret_cast<const unsigned char*>(&t);
  for (const std::span<const Item> part : table()) {
    for (const Item& item : part) {
      if (item.when && !item.when(t)) continue;
      int seen = 0;
      item.visit(t, Sink([&](double, void* word, bool integer, int i, int j, Place place) {
                   if (seen > 0 && !every_element) return;
                   const int element = seen++;
                   const std::ptrdiff_t at = static_cast<const unsigned char*>(word) - first;
                   if (at < 0 || static_cast<std::size_t>(at) >= sizeof(TPCM)) return;
                   RangeProbe p;
                   p.item = item.name;
                   p.page = item.page;
                   p.element = element;
                   p.name = element_name(item, i, j);
                   p.i = i;
                   p.j = j;
                   if (item.kind == Kind::Flag) {
                     for (int v = 0; v < 32; ++v)
                       if ((item.values >> v) & 1u) p.choices.push_back(v);
                     if (item.also >= 0) p.choices.push_back(item.also);
                   }
                   p.finding = finding_head(item, t, element_name(item, i, j), place, i, j);
                   p.word = 1 + static_cast<int>(at / 4);
                   p.integer = integer;
                   p.bad = bad_values(item, t, integer, i, j);
                   p.edges = edge_values(item, t, integer, i, j);
                   out.push_back(std::move(p));
                 }));
    }
  }
  return out;
}

void RNGCHK(int& WARNEM, int& FWARN) {
  using namespace rngchk;
  TPCM& t = tpcm();
  const int unit = t.EDUNIT;
  bool cleared = false;
  for (const std::span<const Item> part : table()) {
    for (const Item& item : part) {
      if (item.when && !item.when(t)) continue;
      bool found = false;
      std::string head, value, allowed;
      item.visit(t, Sink([&](double v, void*, bool, int i, int j, Place at) {
                   if (found) return;
                   if (!admissible(item, t, v, i, j, at, value, allowed)) {
                     found = true;
                     head = finding_head(item, t, element_name(item, i, j), at, i, j);
                   }
                 }));
      if (!found) continue;
      // The screen as the other checks start it, cleared once before the first finding.
      if (!cleared && t.LCOPY == 0) CLEAR(unit);
      cleared = true;
      qio::write_line(unit, "");
      qio::write_wrapped(unit, " ++> Fatal Warning: " + head + value + ";");
      qio::write_wrapped(unit, "     it must be " + allowed + ".");
      WRNINC(FWARN, WARNEM, FWARN, unit, qio::kKeyboardUnit, 7);
    }
  }
}

// The texts of a finding's value and bounds, for the checks that judge items
// beside the table in the same words.
std::string finding_value_text(double v) { return rngchk::real_text(v); }
std::string finding_bound_text(double v) { return rngchk::bound_text(v); }

std::string finding_page(std::string_view name, std::string_view page, const TPCM& t, int i, int j, int sheet,
                         int part) {
  return rngchk::page_of(rngchk::shown_on_page(name, page, i, j, t), page, {sheet, part});
}

int finding_item(std::string_view name, std::string_view page, const TPCM& t, int i, int j) {
  const rngchk::Shown* s = rngchk::shown_on_page(name, page, i, j, t);
  return s != nullptr && s->item > 0 ? s->item : 0;
}

std::string finding_unit(std::string_view name, std::string_view page, const TPCM& t, int i, int j) {
  return rngchk::display_of(rngchk::shown_on_page(name, page, i, j, t), t).unit;
}
