// The table of the range checks (RNGCHK, session/prerun_checks.h): what one
// item holds, the bounds that both parts of the table use, and the two parts,
// in the order the checks judge them (session/rngchk_platform.cpp: the site,
// the mooring, the vessel, its damping, the auxiliary forces and the hull
// members; session/rngchk_environment.cpp: the wind, current and waves, the
// output and time-domain options, the sublines' hydrodynamic data and the
// items of the support files).
//
// The bounds are those of real structures in real seas that the analysis can
// compute, each with its reason beside it; where they depend on the units
// they are given in metres and tonnes and converted for feet and kips, else
// they hold in either system.  A real word is judged in the single precision
// it holds, against the bound as the finding prints it.  A coordinate lies
// within a few water depths (or vessel lengths) of the vessel.  Where VESWRN or LINWRN already judge a value with
// their own message (the depth, the gyradii, the vessel's dimensions and
// water-plane area, the wave periods and heights, the period count, the
// subline lengths, the layer span, line
// numbers above the line count), or the analysis gives it a meaning (a
// nonpositive smallest table load takes its default), the item here bounds
// its magnitude and, for a positive value, the physical least of its kind
// (`least`), and leaves the rest to that message.  An item whose values of
// either sign are physical (a buoyant subline's negative weight) takes its
// least on both signs (`both_signs`).  An item that another item bounds (the
// smallest load of the line tables below their largest) names that item and
// its value in its finding (`below`); a count that other items bound from
// below (the rows of the line tables, which the loads they span need) says
// so in its finding (`above`).
//
// The least of a length, a force, an area, a period (and the greatest of a
// compliance) is that of a real structure at full size; a model of one
// (a platform at 1:50 in a basin, a demonstrator of a few tonnes) has them
// Froude-scaled with it.  So on a platform below full size these bounds
// follow its scale s (session/platform_scale.h) by the power of their kind
// (`follows`): lengths s, areas and weights per length s^2, forces s^3,
// periods the square root of s, a compliance (1/EA) 1/s^3.  The bundled
// platform at 1:50 (0.28 t) is admitted as it is at full size.  The
// displacement's own least, the floors without a size (counts, factors,
// dampings) and the upper bounds of sizes stay as they are.  The
// displacement is judged right after the units, so that its finding comes
// first, and while it lies outside its own range no bound is scaled from it:
// an item that follows the size is judged by the bounds that hold at every
// size (a length or a force above 0, a compliance finite).
//
// An item is judged only under the condition under which the analysis reads
// it (`when`): a damping only where it is specified, the JONSWAP shape only
// for the JONSWAP and TMA spectra, an auxiliary force set only when it is
// simulated.  The spreading index and sector are judged in every case, for
// a sea that is not spread by the bounds of the spreading's normalising
// integral alone: the characterization forms it from them before it looks at
// the spreading switch.  Items that a tension-leg case
// never reads are not in the table: the tanker and bilge-keel items of the ship hull, the vessel-dynamics page
// 9b (read only for a disc-shaped vessel, which the vessel type excludes).
#pragma once
#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>

#include "session/case_record.h"

namespace rngchk {

// Generous upper bounds, in the case's units.
inline constexpr double kMaxLength = 1.0e5;     // length units: above any line, hull or depth
inline constexpr double kMaxDepth = 4.0e4;      // length units: deeper than any ocean
inline constexpr double kMaxForce = 1.0e10;     // force units: above any breaking load or displacement
inline constexpr double kMaxPeriod = 1000.0;    // seconds
inline constexpr double kMaxAngle = 1.0e4;      // degrees (headings are reduced by the analysis)
inline constexpr double kMaxSpeed = 1000.0;     // knots
inline constexpr double kMaxFactor = 1.0e6;     // shape parameters and coefficients
inline constexpr double kMaxSpectral = 1.0e30;  // spectral values and dampings of the auxiliary forces

// Physical lower and upper bounds that items of both parts take.
inline constexpr double kLeastHull = 0.1;          // waterline length and beam
inline constexpr double kLeastPeriod = 0.1;        // seconds
inline constexpr double kMaxEnhance = 100.0;       // force and drift enhancement factors
inline constexpr double kMaxCoefficient = 1000.0;  // added-mass and drag coefficients of the lines
inline constexpr double kMaxPeakFactor = 100.0;

// The unit of an item whose bounds are given for metres and tonnes; in a
// case of feet and kips (NUNTS 0) they are converted.  Items without a unit
// have bounds that hold in either system (counts, angles, periods, knots,
// factors, or generous bounds of either scale).
enum class Unit {
  None,
  Length,           // metres, feet
  Area,             // square metres, square feet
  Force,            // tonnes, kips
  WeightPerLength,  // tonnes per metre, kips per foot
  Density,          // kgw per cubic metre, lbs per cubic foot
  Compliance,       // per tonne, per kip
  Compliance2,      // per square tonne, per square kip
  Compliance3,      // per cubic tonne, per cubic kip
  Moment,           // tonne-metres, kip-feet (also per rad, and times seconds per rad)
  Moment2,          // squared tonne-metres, squared kip-feet (times seconds per rad)
};

enum class Kind {
  Flag,        // one of the values of a bit set (and `also`)
  Count,       // a whole number lo..hi
  Real,        // a finite number lo..hi (above lo when `open`)
  Coordinate,  // a finite number within kFewDepths of the site's scale
};

// Where on its page an element of an item is shown, when the page has
// sheets: the line type's sheet of the subline page (1 for "5A") and the
// subline, or the member of the member page; 0 for none.
struct Place {
  int sheet = 0;
  int part = 0;
};

// The used elements of an item: each word with its (1-based) record indices,
// 0 for an index the item does not have, and its place on the page.
class Sink {
 public:
  using Fn = std::function<void(double value, void* word, bool integer, int i, int j, Place at)>;
  explicit Sink(Fn f) : f_(std::move(f)) {}
  void operator()(std::int32_t& w, int i, int j, Place at = {}) const { f_(w, &w, true, i, j, at); }
  void operator()(float& w, int i, int j, Place at = {}) const { f_(w, &w, false, i, j, at); }

 private:
  Fn f_;
};
using Visit = void (*)(TPCM&, const Sink&);
using When = bool (*)(const TPCM&);

// An upper bound that another item of the case sets: a positive value must
// lie below it.  `of` gives the other item's value in the case's units, or
// NaN while that item is outside its own range (its own finding comes first).
struct Ceiling {
  const char* what;  // the other item as the finding names it
  double (*of)(const TPCM&);
};

// A lower bound that other items of the case set on a count: the count must
// reach it.  `of` gives it, or 0 while those items are outside their own
// ranges (their own findings come first); `why` says what sets it, as the
// finding continues its range.
struct CountFloor {
  int (*of)(const TPCM&);
  std::string (*why)(const TPCM&);
};

// A lower bound that another item of the same element sets: a positive value
// must not lie below it.  `of` gives the other item's value for the element
// (the indices of the visit), or NaN while that item is outside its own
// range (its own finding comes first).
struct Floor {
  const char* what;  // the other item as the finding names it
  const char* name;  // its record name (its page and item follow it)
  double (*of)(const TPCM&, int i, int j);
};

struct Item {
  const char* name;  // record name
  const char* page;  // label of the page that edits it
  const char* what;  // the item as its page names it
  Kind kind;
  double lo, hi;    // counts and reals
  bool open;        // reals: lo itself is excluded
  unsigned values;  // flags: bit v set for each admissible value v (0..31)
  Visit visit;
  When when;  // nullptr: always checked
  // Reals whose nonpositive values another check judges (or the analysis
  // gives a meaning): a positive value below `least` is no real structure's.
  double least = 0;
  int also = -1;  // flags: one more admissible value (above 31)
  Unit unit = Unit::None;
  bool both_signs = false;         // reals: `least` bounds the magnitude of a negative value too
  const Ceiling* below = nullptr;  // reals: a positive value lies below this other item
  // Reals: the power of the platform's scale that the bounds binding a small
  // platform follow (a positive power: `lo` when positive and `least`; a
  // negative one: `hi`, and `lo` when negative); 0: they stay as they are.
  double follows = 0;
  const Floor* above = nullptr;           // reals: a positive value lies at or above this item of its element
  const CountFloor* least_set = nullptr;  // counts: the least that other items set
};

inline constexpr unsigned kZeroOne = 0b11u;

// One word of the record as an item's visit: a member of the case record or
// of its first body.
template <auto M>
void one(TPCM& t, const Sink& s) {
  if constexpr (std::is_invocable_v<decltype(M), BodyBlock&>)
    s(t.body1.*M, 0, 0);
  else
    s(t.*M, 0, 0);
}

// The auxiliary force sets simulated (page 11).
inline bool force1(const TPCM& t) { return t.AUXFRC() == 1; }
inline bool force2(const TPCM& t) { return t.AXFC2() == 1; }
inline bool force3(const TPCM& t) { return t.AXFC3() == 1; }

// How the page that edits an item shows it (session/rngchk_shown.cpp): the
// row of its elements of first record index INDEX (0: of every element; the
// three elastic coefficients of a subline are three items) and second record
// index SECOND (0: any), its number on the page (kNoPage: no page shows it),
// the unit of the value it shows in a metric case and in one of feet and
// kips (none: ""), the factor that turns the record's value into the shown
// one and the decimals the page shows (-1: as the findings print reals).  A
// row that holds for some cases only (an item the page shows in the unit of
// a choice, a height or a slope, or for some case types) says which
// (`when`); an item shown on another page than the one the table gives it
// (the line extension's amplitude, a line type's line numbers) names that
// page (`on`).  A finding gives the item's values as the page shows them,
// and its page and item, or says that no page shows it.
inline constexpr int kNoPage = -1;
struct Shown {
  const char* name;
  const char* page;
  int index;
  int item;
  const char* metric = "";
  const char* english = "";
  double factor = 1.0;
  int decimals = 2;
  When when = nullptr;
  const char* on = nullptr;
  int second = 0;
};
// The row of item NAME on page PAGE for its element (I, J) in the case T;
// nullptr where none is kept.
const Shown* shown_on_page(std::string_view name, std::string_view page, int i, int j, const TPCM& t);

// The two parts of the table, in the order the checks judge them.
std::span<const Item> platform_items();
std::span<const Item> environment_items();

// The factor that turns an item's bounds into the units of the case.
double unit_factor(Unit u, const TPCM& t);
// A converted bound rounded to the six digits that the findings print.
double printed(double v);
// Whether the word of the item of record name NAME (the first row of that
// name, a single word) lies within that item's own range, as the check
// judges it.
bool within_own_range(const char* name, const TPCM& t);
// Whether the displacement (DISPL, page 7) lies within its own range: the
// bounds that follow the platform's size are scaled from it only then.
bool displacement_admitted(const TPCM& t);

}  // namespace rngchk
