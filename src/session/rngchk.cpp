// Range checks of the case record: every switch, count and real that the
// analysis of a tension-leg platform reads, against the values it can take.
//
// The analysis takes the words of a case file as they are: a count bounds its
// loops and indexes its arrays, a switch adds passes, a real becomes a wave
// number, a table step or a Simpson point count.  One bad word (a damaged or
// hand-made file) would make it run without end, index outside its arrays or
// compute with numbers that are not numbers.  Each item of the table below is
// one record member (or the used elements of a record array) with the page
// that edits it and its admissible values; a value outside them is a fatal
// finding that names the item, its record name and its page, so that the
// analysis never starts on it.
//
// The bounds are those of real structures in real seas that the analysis can
// compute, each with its reason beside it; where they depend on the units
// they are given in metres and tonnes and converted for feet and kips, else
// they hold in either system.  A real word is judged in the single precision
// it holds, against the bound as the finding prints it.  A coordinate lies
// within a few water depths (or vessel lengths) of the vessel.  Where VESWRN or LINWRN already judge a value with
// their own message (the depth, the gyradii, the vessel's dimensions and
// water-plane area, the wave periods and heights, the period count, the
// subline lengths and strengths, the layer span, line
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
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <limits>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "session/case_record.h"
#include "session/platform_scale.h"
#include "session/prerun_checks.h"
#include "session/table_rows.h"
#include "sysutl/fmt.h"
#include "sysutl/screen.h"
#include "sysutl/stop.h"
#include "sysutl/units.h"
#include "vexnal/constants.h"
#include "vexnal/variance_share.h"

namespace {

constexpr double kMaxLength = 1.0e5;   // length units: above any line, hull or depth
constexpr double kMaxDepth = 4.0e4;    // length units: deeper than any ocean
constexpr double kMaxForce = 1.0e10;   // force units: above any breaking load or displacement
constexpr double kMaxMoment = 1.0e15;  // force x length units: above any moment
constexpr double kMaxPeriod = 1000.0;  // seconds
constexpr double kMaxHeight = 1000.0;  // wave heights and amplitudes (length units)
constexpr double kMaxAngle = 1.0e4;    // degrees (headings are reduced by the analysis)
constexpr double kMaxSpeed = 1000.0;   // knots
constexpr double kMaxFactor = 1.0e6;   // shape parameters and coefficients
constexpr double kFewDepths = 10.0;    // coordinates: this many depths or vessel lengths
constexpr double kMaxSpectral = 1.0e30;  // spectral values and dampings of the auxiliary forces

// The physical lower bounds of positive quantities, below what any real
// structure has in either unit system (feet or metres, kips or tonnes).
constexpr double kLeastLength = 0.01;     // lengths, depths, drafts, gyradii
constexpr double kLeastHull = 0.1;        // waterline length and beam
constexpr double kLeastForce = 1.0e-3;    // loads, displacement, strengths
constexpr double kLeastHeight = 0.01;     // wave heights (length units)
constexpr double kLeastPeriod = 0.1;      // seconds
constexpr double kLeastDuration = 0.01;   // hours (36 s)
constexpr double kLeastSlope = 1.0e-4;    // regular-wave slope
constexpr double kMaxSlope = 1.0;
constexpr double kLeastGamma = 0.1;       // JONSWAP peak enhancement
constexpr double kMaxGamma = 100.0;
// The Ochi-Hubble shape parameter lambda goes through the gamma function,
// which takes no value within 1e-6 of zero or above 34.5; a negative lambda
// makes the spectrum grow without bound at high frequencies.
constexpr double kLeastShape = 0.01;
constexpr double kMostShape = 34.5;
constexpr double kLeastSigma = 1.0e-3;    // JONSWAP peak widths
constexpr double kMaxSigma = 10.0;
constexpr double kLeastDamping = 1.0e-4;  // percent of critical
constexpr double kMaxDamping = 1000.0;
constexpr double kBelowKeel = 1000.0;     // heights above the keel: this far below it at most
// Trim and heel (degrees): the static attitude of a moored floating
// structure.  The damaged-stability rules keep a column-stabilised unit within
// 17 degrees of static heel and a ship's deck edge is under water well before
// 30: past 30 degrees no moored structure is in service.  A tension-leg platform's
// tendons hold it level, and how far it may tilt depends on its own tendons
// (their stretch at pretension against the fairleads' plan distance: steel
// tendons of a large platform go slack at a degree, compliant ones of a small
// platform hold several): the line statics judge the case's tendons at the
// tilt, and one left slack is a finding that names trim and heel.
constexpr double kMaxTilt = 30.0;
constexpr double kMaxEnhance = 100.0;     // force and drift enhancement factors
constexpr double kMaxCoefficient = 1000.0;  // added-mass and drag coefficients of the lines
constexpr double kMaxPeakFactor = 100.0;

// The unit of an item whose bounds are given for metres and tonnes; in a
// case of feet and kips (NUNTS 0) they are converted.  Items without a unit
// have bounds that hold in either system (counts, angles, periods, knots,
// factors, or generous bounds of either scale).
// What a real structure in a real sea has and what the analysis can compute,
// in metres, tonnes, seconds and knots (converted for feet and kips by the
// item's unit).  Each bound says why it lies where it does.
constexpr double kLeastWater = 950.0;      // kgw/m3: warm fresh water is 996; a margin for the editor's rounding
constexpr double kMostWater = 1250.0;      // kgw/m3: the saltiest brine lakes (1,240)
constexpr double kMostSpreading = 60.0;    // cos^n spreading: the normalising gamma integral fails above 67;
                                           // the narrowest measured swells stay below n = 60
constexpr double kLeastPeakPeriod = 2.0;   // s: a 2 s peak is a 6 m wave, the shortest sea a structure meets;
                                           // below it the spectrum falls off the wave-period grid
constexpr double kMostPeakPeriod = 40.0;   // s: the longest swells measured have peaks near 25-30 s
constexpr double kLeastBandwidth = 0.01;   // default swell shape: a narrower band has no area on the grid
constexpr double kMostBandwidth = 10.0;    // a band ten times its peak frequency is white noise
constexpr double kMostSeaHeight = 30.0;    // m: the largest significant height measured is 19 m
constexpr double kMostWind = 230.0;        // knots: the strongest gust measured is 220 knots (113 m/s)
constexpr double kMostCurrent = 20.0;      // knots: the fastest tidal races run about 16 knots
constexpr double kMostHull = 600.0;        // m: the largest floating structures are 490 m long, 125 m beam
constexpr double kMostKeelHeight = 300.0;  // m: a spar's centre of gravity lies within its 200 m hull
constexpr double kMostGyradius = 300.0;    // m: half the largest hull
constexpr double kLeastWaterplane = 1.0;   // m2: a small buoy's; the heave spring of a hull needs an area
                                           // (no area is negative: a negative one would cancel the heave
                                           // spring; 0 is a hull with no member through the waterline)
constexpr double kMostWaterplane = 1.0e5;  // m2: the largest floating structure's is 36,000
constexpr double kMostLineLoad = 1.0e5;    // t: ten times the strongest tendon or chain breaking load
constexpr double kLeastLineLoad = 0.1;     // t: a table starting below 100 kg of load has no line shape
constexpr double kLeastTableStart = 0.005;  // t: a table of 149 light tendons starts at 8 kg
// Immersed weight per unit length, tonnes per metre or kips per foot (the
// conversion below): a weightless line (0) is admitted and a buoyant one
// negative; a positive weight below a thin rope's, or a weight of either sign
// ten times the heaviest chain's, gives no line shape (the catenary iteration
// of the line tables overflows at 1e-30 and at -1e10).
constexpr double kLeastLineWeight = 1.0e-4; // t/m: 100 g per metre, a thin synthetic rope
constexpr double kMostLineWeight = 10.0;   // t/m: ten times the heaviest chain (0.8 t/m)
// The dry weight per unit length is the same kind of quantity, with the same
// bounds: a positive one below a thin rope's or above ten times the heaviest
// chain's is no line's (a nonpositive one asks for the default estimate).
// It is the immersed weight and the weight of the water the line displaces,
// never less than the immersed weight (`above`).
constexpr double kLeastCompliance = 1.0e-9; // per t: EA of 1e9 t, stiffer than any steel tendon (2e6 t)
constexpr double kMostCompliance = 1.0e-3; // per t: EA of 1,000 t, a small nylon rope
constexpr double kMostCompliance2 = 1.0e-9;  // per t2: 0.1 % of strain at 1,000 t
constexpr double kMostCompliance3 = 1.0e-12; // per t3: 0.1 % of strain at 1,000 t
constexpr double kMostAuxForce = 1.0e5;    // t: a sixth of the largest displacement afloat (600,000 t)
constexpr double kMostAuxMoment = 1.0e8;   // t m: that force on a 1,000 m arm
constexpr double kMostDragArea = 1.0e5;    // m2: the side of the largest hull and its topsides
constexpr double kOneTurn = 360.0;         // degrees: a vessel heading lies within one turn either way
constexpr double kMostMemberDrag = 10.0;   // member drag coefficients: a bluff body's is at most about 2;
                                           // a negative one feeds energy to the motion
constexpr double kMostMemberArea = 1.0e4;  // m2: the largest column or pontoon section (100 m by 100 m)
constexpr double kMostAbsorption = 100.0;  // wave absorption factors scale a damping: never negative
// The auxiliary sets' yaw terms, in tonne-metres (kip-feet in a case of feet and kips).
constexpr double kMostMomentSpectrum = 1.0e14;  // (t m)^2 s/rad: a yaw moment whose standard deviation is
                                                // 1e6 t m (10,000 t on a 100 m arm, ten times the largest wind or
                                                // current yaw moment on a floating structure), all within 0.01 rad/s
constexpr double kMostMomentDamping = 1.0e10;   // t m s/rad: about seventy times the critical yaw damping of the
                                                // largest floating structure (600,000 t, 150 m gyradius, 0.05 rad/s)
// The torsional spring of dynamic heading control, t m/rad: the largest
// floating structure (600,000 t, 150 m gyradius: 1.4e9 t m s2 of yaw inertia)
// held by it would yaw at a period of a quarter of a second.  A platform's
// own bound (kLeastYawPeriod) lies far below.
constexpr double kMostYawSpring = 1.0e12;
// The shortest period, s, at which the user's DP spring may swing the
// platform's own yaw inertia (its displacement over g times its yaw gyradius
// squared, without added inertia): thrusters take seconds to turn a heading.
// The spring holds the mean heading; the slow-drift yaw takes the moorings'
// own yaw stiffness k from the yaw pull of 1000 at the mean, which the
// spring K turns by only 1000 / (k + K).  Within the bound (K some hundreds
// of k) that pull reads k to 1 or 2 %; at a thousand times k and more its
// turn of 1e-5 rad nears what the mooring evaluation resolves: the bundled
// platform's k of 4.5e4 t m/rad came out up to 9 % off under springs of 8e7
// to 1.5e8 t m/rad (with yaw gyradii that admit them).
constexpr double kLeastYawPeriod = 5.0;
// Constant gust densities (m^2/s per rad/s, ft^2/s in a case of feet), taken
// at every frequency of the slow-drift band (below about 0.13 rad/s).
constexpr double kMostWindDensity = 1.0e3;   // a gust standard deviation of 11 m/s over that band, as in the
                                             // strongest winds measured
constexpr double kMostCurrentDensity = 100.0;  // a current fluctuation of 3.5 m/s (7 knots) over that band, more
                                               // than any current has
constexpr double kMostDuration = 1000.0;  // hours: six weeks; the longest storms last a few days

enum class Unit {
  None,
  Length,          // metres, feet
  Area,            // square metres, square feet
  Force,           // tonnes, kips
  WeightPerLength, // tonnes per metre, kips per foot
  Density,         // kgw per cubic metre, lbs per cubic foot
  Compliance,      // per tonne, per kip
  Compliance2,     // per square tonne, per square kip
  Compliance3,     // per cubic tonne, per cubic kip
  Moment,          // tonne-metres, kip-feet (also per rad, and times seconds per rad)
  Moment2,         // squared tonne-metres, squared kip-feet (times seconds per rad)
};

enum class Kind {
  Flag,        // one of the values of a bit set (and `also`)
  Count,       // a whole number lo..hi
  Real,        // a finite number lo..hi (above lo when `open`)
  Coordinate,  // a finite number within kFewDepths of the site's scale
};

// The used elements of an item: each word with its (1-based) record indices;
// 0 for an index the item does not have.
class Sink {
 public:
  using Fn = std::function<void(double value, void* word, bool integer, int i, int j)>;
  explicit Sink(Fn f) : f_(std::move(f)) {}
  void operator()(std::int32_t& w, int i, int j) const { f_(w, &w, true, i, j); }
  void operator()(float& w, int i, int j) const { f_(w, &w, false, i, j); }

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
  double (*of)(const TPCM&, int i, int j);
};

struct Item {
  const char* name;  // record name
  const char* page;  // label of the page that edits it
  const char* what;  // the item as its page names it
  Kind kind;
  double lo, hi;     // counts and reals
  bool open;         // reals: lo itself is excluded
  unsigned values;   // flags: bit v set for each admissible value v (0..31)
  Visit visit;
  When when;         // nullptr: always checked
  // Reals whose nonpositive values another check judges (or the analysis
  // gives a meaning): a positive value below `least` is no real structure's.
  double least = 0;
  int also = -1;     // flags: one more admissible value (above 31)
  Unit unit = Unit::None;
  bool both_signs = false;  // reals: `least` bounds the magnitude of a negative value too
  const Ceiling* below = nullptr;  // reals: a positive value lies below this other item
  // Reals: the power of the platform's scale that the bounds binding a small
  // platform follow (a positive power: `lo` when positive and `least`; a
  // negative one: `hi`, and `lo` when negative); 0: they stay as they are.
  double follows = 0;
  const Floor* above = nullptr;  // reals: a positive value lies at or above this item of its element
  const CountFloor* least_set = nullptr;  // counts: the least that other items set
};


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

// The bounds of a real as the case's units hold them; lo or hi infinite
// where no bound holds on that side.
struct Bounds {
  double lo, hi, least;
  bool open;  // lo itself is excluded
};
// A converted bound is rounded to the six digits that the findings print, so
// that a value typed as the printed bound is the bound.
double printed(double v) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%g", v);
  return std::strtod(buf, nullptr);
}
bool displacement_admitted(const TPCM& t);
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

// One word of the record as an item's visit: a member of the case record or
// of its first body.
template <auto M>
void one(TPCM& t, const Sink& s) {
  if constexpr (std::is_invocable_v<decltype(M), BodyBlock&>)
    s(t.body1.*M, 0, 0);
  else
    s(t.*M, 0, 0);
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

// Counts of the arrays, limited to their bounds (a count outside them is
// reported by its own item, which comes first).
int elements(const TPCM& t, int type) { return std::clamp(t.NELEM[type - 1], 0, 25); }
int listed(const TPCM& t, int type) { return std::clamp(t.NLINE[type - 1], 0, 151); }
int members(const TPCM& t) { return std::clamp(t.NCYL, 0, 50); }
// The sea states of the irregular sea: an Ochi-Hubble sea reads its
// components' heights and periods as well.
int sea_states(const TPCM& t) {
  const int n = std::clamp(t.NSEAHT, 0, 6);
  return t.WAVTYP == 9 ? std::max(n, std::clamp(t.N_OCHI_COMP, 1, 4)) : n;
}

bool irregular(const TPCM& t) { return t.LRANDM == 1; }
// The bandwidth of the sea is read only for the default spectrum shape (0).
bool default_sea(const TPCM& t) { return t.LRANDM == 1 && t.WAVTYP == 0; }
// The mean line profile values: fairlead angles (degrees), fairlead-anchor
// distances, tensions or horizontal forces, by LODTYP.
template <int kind>
bool profile_by(const TPCM& t) { return t.LODTYP == kind; }
void mean_profile(TPCM& t, const Sink& s) { for (int i = 1; i <= line_count(t); ++i) s(t.HTENS[i - 1], i, 0); }
bool spread(const TPCM& t) { return t.LRANDM == 1 && t.LSPRED == 1; }
bool not_spread(const TPCM& t) { return !spread(t); }
bool ochi(const TPCM& t) { return t.LRANDM == 1 && t.WAVTYP == 9; }
bool peak_periods(const TPCM& t) { return t.LRANDM == 1 && t.WAVTYP != 1 && t.WAVTYP != 7 && t.WAVTYP != 8; }
bool swell(const TPCM& t) { return t.LSWELL == 1; }
bool default_swell(const TPCM& t) { return t.LSWELL == 1 && t.SWLTYP == 0; }
bool swell2(const TPCM& t) { return t.LSWELL == 1 && t.LSWEL2 == 1; }
bool default_swell2(const TPCM& t) { return swell2(t) && t.SWLTYP2 == 0; }
// A swell's peak period is an item of its page unless the spectrum gives it
// (Pierson-Moskowitz from the height, the user spectra from their densities):
// the page hides it then, and the spectrum writes over it before any use.
bool swell_period(const TPCM& t) { return swell(t) && !peak_period_from_spectrum(t.SWLTYP); }
bool swell2_period(const TPCM& t) { return swell2(t) && !peak_period_from_spectrum(t.SWLTYP2); }
// Nor do the sea and swell pages show the height of the user spectra, which
// their densities give (a swell's spectrum writes over its item).
bool sea_heights(const TPCM& t) { return irregular(t) && !height_from_spectrum(t.WAVTYP); }
bool swell_height(const TPCM& t) { return swell(t) && !height_from_spectrum(t.SWLTYP); }
bool swell2_height(const TPCM& t) { return swell2(t) && !height_from_spectrum(t.SWLTYP2); }
bool wind(const TPCM& t) { return t.LWIND == 1; }
bool current(const TPCM& t) { return t.LCURNT == 1; }
bool current_profile(const TPCM& t) { return t.LCURNT == 1 && t.LCSTCR == 2; }
// The member hull is in use for the vessel types that VESWRN marks semi-like.
bool member_hull(const TPCM& t) { return t.VESTYP() == 3 || t.VESTYP() == 5 || t.VESTYP() == 6; }
bool jonswap_sea(const TPCM& t) { return t.LRANDM == 1 && reads_peak_shape(t.WAVTYP); }
bool jonswap_swell(const TPCM& t) { return swell(t) && reads_peak_shape(t.SWLTYP); }
bool jonswap_swell2(const TPCM& t) { return swell2(t) && reads_peak_shape(t.SWLTYP2); }
// Page 17's amplitude, or page 16's line extension amplitude instead.
bool extension(const TPCM& t) { return t.ISURGE() == 1; }
bool regular_height(const TPCM& t) { return t.ISURGE() != 1 && t.LSLPHT != 1; }
bool regular_slope(const TPCM& t) { return t.ISURGE() != 1 && t.LSLPHT == 1; }
bool low_frequency(const TPCM& t) { return t.LQUAS() == 1; }
bool surge_damping(const TPCM& t) { return t.LQUAS() == 1 && t.LSGLFD() != 0; }
bool sway_damping(const TPCM& t) { return t.LQUAS() == 1 && t.LSWLFD() != 0; }
bool yaw_damping(const TPCM& t) { return t.LQUAS() == 1 && t.LYWLFD() != 0; }
bool heave_damping(const TPCM& t) { return t.LHVDMP() != 0; }
bool pitch_damping(const TPCM& t) { return t.LPTDMP() != 0; }
bool roll_damping(const TPCM& t) { return t.LRLDMP() != 0; }
bool heave_period(const TPCM& t) { return t.LHVPRD() != 0; }
bool pitch_period(const TPCM& t) { return t.LPTPRD() != 0; }
bool roll_period(const TPCM& t) { return t.LRLPRD() != 0; }
bool user_raos(const TPCM& t) { return t.AUXVSH() == 1; }
bool force1(const TPCM& t) { return t.AUXFRC() == 1; }
bool force2(const TPCM& t) { return t.AXFC2() == 1; }
bool force3(const TPCM& t) { return t.AXFC3() == 1; }
bool heading_control(const TPCM& t) { return (t.DPAFLG() & 1) != 0; }
// The user's DP spring: the simulation's estimate (bit 2) replaces it.
bool heading_spring(const TPCM& t) { return heading_control(t) && (t.DPAFLG() & 2) == 0; }
bool wind_density(const TPCM& t) { return t.LWIND == 1 && t.WNDTYP == 2; }
bool api_wind(const TPCM& t) { return t.LWIND == 1 && t.WNDTYP == 4; }
bool npd_wind(const TPCM& t) { return t.LWIND == 1 && t.WNDTYP == 5; }
bool current_density(const TPCM& t) { return t.LCURNT == 1 && t.CURTYP == 1; }
bool current_rms(const TPCM& t) { return t.LCURNT == 1 && t.CURTYP == 3; }
bool user_drag(const TPCM& t) { return t.kvUserSWD == 1; }
bool user_mass(const TPCM& t) { return t.kvUserCM == 1; }

// The support files take the items of the systems that are off as they stand.
bool support_files(const TPCM& t) { return t.WriteAuxDatFiles() == 1; }
bool deck_sea(const TPCM& t) { return support_files(t) && !irregular(t); }
bool deck_swell(const TPCM& t) { return support_files(t) && !swell(t); }
bool deck_swell2(const TPCM& t) { return support_files(t) && !swell2(t); }
bool deck_wind(const TPCM& t) { return support_files(t) && !wind(t); }
bool deck_wind_density(const TPCM& t) { return support_files(t) && !wind_density(t); }
bool deck_api_wind(const TPCM& t) { return support_files(t) && !api_wind(t); }
bool deck_npd_wind(const TPCM& t) { return support_files(t) && !npd_wind(t); }
bool deck_current(const TPCM& t) { return support_files(t) && !current(t); }
bool deck_current_density(const TPCM& t) { return support_files(t) && !current_density(t); }
bool deck_force1(const TPCM& t) { return support_files(t) && !force1(t); }
bool deck_force2(const TPCM& t) { return support_files(t) && !force2(t); }
bool deck_force3(const TPCM& t) { return support_files(t) && !force3(t); }

constexpr unsigned kZeroOne = 0b11u;

// Whether the word of the item of record name NAME (the first row of that
// name, a single word) lies within that item's own range, as the check
// judges it.
bool within_own_range(const char* name, const TPCM& t);

// The largest load of the line tables (page 2 item 3) while it lies in its
// own range; the smallest load (item 4), when given, lies below it.
double table_load(const TPCM& t) {
  return within_own_range("TLOAD", t) ? t.TLOAD() : std::numeric_limits<double>::quiet_NaN();
}
const Ceiling kBelowTableLoad{"the largest horizontal load of line tables (TLOAD, page 2 item 3)", table_load};

// The rows the line tables must have (session/table_rows.h: each load within
// twice the one before it), while their largest and smallest loads lie in
// their own ranges.
int table_rows_needed(const TPCM& t) {
  if (std::isnan(table_load(t)) || !std::isfinite(t.HMIN())) return 0;
  return fewest_table_rows(t);
}
std::string table_rows_reason(const TPCM& t) {
  const TableSpacing spacing = table_spacing(t, tendon_flag(t));
  return "the rows that keep each load of the line tables within twice the load of the row before it, from " +
         finding_bound_text(spacing.rows.HMIN) + " to " + finding_bound_text(t.TLOAD()) +
         " (HMIN and TLOAD, page 2 items 4 and 3)";
}
const CountFloor kTableRows{table_rows_needed, table_rows_reason};

// The user's DP spring (page 11b item 5) that swings the platform's own yaw
// inertia at kLeastYawPeriod, in the case's units (g as the analysis takes
// it: 9.8 m/s2 or 32.152 ft/s2); NaN while the displacement (page 7) lies
// outside its own range or the yaw gyradius (page 8) gives no inertia.
double yaw_spring(const TPCM& t) {
  const double g = t.NUNTS == 0 ? 32.152 : 9.8;
  const double displ = t.DISPL(), r = t.YGYR();
  if (!(displacement_admitted(t) && std::isfinite(r) && r != 0.0))
    return std::numeric_limits<double>::quiet_NaN();
  const double w = kTwoPiDouble / kLeastYawPeriod;
  return displ / g * r * r * w * w;
}
const Ceiling kBelowYawSpring{
    "the spring that swings the platform's own yaw inertia (displacement DISPL, page 7 item 1, and yaw gyradius "
    "YGYR, page 8 item 3) at a period of 5 s",
    yaw_spring};

// The immersed weight of subline i of line type j (DRYWT's element), while
// it lies in its own range.
double immersed_weight(const TPCM& t, int i, int j) {
  const double f = unit_factor(Unit::WeightPerLength, t);
  const double v = t.WETWT[j - 1][i - 1];
  return std::fabs(v) <= static_cast<float>(printed(kMostLineWeight * f)) ? v
                                                                           : std::numeric_limits<double>::quiet_NaN();
}
const Floor kAboveImmersedWeight{"the subline's immersed weight (WETWT, page 5 item 6)", immersed_weight};

// clang-format off
const Item kItems[] = {
  // Site and units.
  {"NUNTS", "1", "Units of measure", Kind::Flag, 0, 0, false, kZeroOne,
   [](TPCM& t, const Sink& s) { s(t.NUNTS, 0, 0); }, nullptr},
  // The platform's size, which the bounds of the items that follow it are
  // scaled from: a platform weighs something (the analysis divides by its
  // mass, and no tendon holds a hull that floats nothing), so a displacement
  // of 0 or less is refused here with the others, and comes first.
  {"DISPL", "7", "Displacement", Kind::Real, kLeastForce, kMaxForce, false, 0,
   [](TPCM& t, const Sink& s) { s(t.DISPL(), 0, 0); }, nullptr},
  {"DEPTH", "1", "Site water depth", Kind::Real, -kMaxDepth, kMaxDepth, false, 0, one<&TPCM::DEPTH>, nullptr,
   kLeastLength, -1, Unit::None, false, nullptr, 1},
  {"DWATR", "1", "Water density", Kind::Real, kLeastWater, kMostWater, false, 0,
   [](TPCM& t, const Sink& s) { s(t.DWATR, 0, 0); }, nullptr, 0, -1, Unit::Density},

  // Mooring counts first: the arrays below are read by them.
  {"NLIN", "2", "Number of mooring lines", Kind::Count, 1, 150, false, 0,
   [](TPCM& t, const Sink& s) { s(t.NLIN, 0, 0); }, nullptr},
  {"NTYP", "2", "Number of line types", Kind::Count, 1, 150, false, 0,
   [](TPCM& t, const Sink& s) { s(t.NTYP, 0, 0); }, nullptr},
  {"TLOAD", "2", "Largest horizontal load of line tables", Kind::Real, kLeastLineLoad, kMostLineLoad, false, 0,
   [](TPCM& t, const Sink& s) { s(t.TLOAD(), 0, 0); }, nullptr, 0, -1, Unit::Force, false, nullptr, 3},
  {"HMIN", "2", "Smallest horizontal load of line tables", Kind::Real, -kMostLineLoad, kMostLineLoad, false, 0,
   [](TPCM& t, const Sink& s) { s(t.HMIN(), 0, 0); }, nullptr, kLeastTableStart, -1, Unit::Force, false,
   &kBelowTableLoad, 3},
  // The line statics lay the loads of the tables out over 3 rows at the
  // least, and the case takes as many more as keep each load within twice
  // the one before it.
  {"NUMTAB", "2", "Rows of the line tables", Kind::Count, 3, 90, false, 0,
   [](TPCM& t, const Sink& s) { s(t.NUMTAB(), 0, 0); }, nullptr, 0, -1, Unit::None, false, nullptr, 0,
   nullptr, &kTableRows},
  {"LODTYP", "2", "Mean line profile given by", Kind::Flag, 0, 0, false, 0b1111u,
   [](TPCM& t, const Sink& s) { s(t.LODTYP, 0, 0); }, nullptr},
  // The mean line profile values are what LODTYP says they are.  A
  // horizontal distance or force next to none (below a centimetre or a
  // kilogram) is none: the catenary iteration of the line tables overflows at
  // the horizontal load it gives (a distance of 1e-36 m, a force of 1e-30 t);
  // a line hanging straight down from its fairlead is given as 0.
  {"HTENS", "2", "Mean line profile values", Kind::Real, 0, 90, false, 0, mean_profile, profile_by<0>},
  {"HTENS", "2", "Mean line profile values", Kind::Real, 0, kMaxLength, false, 0, mean_profile, profile_by<1>,
   kLeastLength, -1, Unit::None, false, nullptr, 1},
  {"HTENS", "2", "Mean line profile values", Kind::Real, 0, kMostLineLoad, false, 0, mean_profile, profile_by<2>,
   0, -1, Unit::Force},
  {"HTENS", "2", "Mean line profile values", Kind::Real, -kMostLineLoad, kMostLineLoad, false, 0, mean_profile,
   profile_by<3>, kLeastForce, -1, Unit::Force, false, nullptr, 3},
  {"DRAFT", "2", "Mean vessel draft", Kind::Real, -kMaxLength, kMaxLength, false, 0,
   [](TPCM& t, const Sink& s) { s(t.DRAFT(), 0, 0); }, nullptr, kLeastLength, -1, Unit::None, false, nullptr, 1},
  {"NLINE", "3", "Lines of each line type", Kind::Count, 0, 150, false, 0,
   [](TPCM& t, const Sink& s) { for (int k = 1; k <= type_count(t); ++k) s(t.NLINE[k - 1], k, 0); }, nullptr},
  {"NELEM", "3", "Sublines of each line type", Kind::Count, 1, 25, false, 0,
   [](TPCM& t, const Sink& s) { for (int k = 1; k <= type_count(t); ++k) s(t.NELEM[k - 1], k, 0); }, nullptr},
  {"LINTYP", "3", "Line numbers of each line type", Kind::Count, 1, 150, false, 0,
   [](TPCM& t, const Sink& s) {
     for (int k = 1; k <= type_count(t); ++k)
       for (int i = 1; i <= listed(t, k); ++i) s(t.LINTYP[k - 1][i - 1], i, k);
   }, nullptr},
  {"RFLD", "3", "Fairlead coordinates of the lines", Kind::Coordinate, 0, 0, false, 0,
   [](TPCM& t, const Sink& s) {
     for (int i = 1; i <= line_count(t); ++i)
       for (int c = 1; c <= 3; ++c) s(t.RFLD[i - 1][c - 1], c, i);
   }, nullptr},
  {"ANGDEP", "3", "Departure angles of the lines", Kind::Real, -kMaxAngle, kMaxAngle, false, 0,
   [](TPCM& t, const Sink& s) { for (int i = 1; i <= line_count(t); ++i) s(t.ANGDEP[i - 1], i, 0); }, nullptr},
  {"RMCTR", "3", "Mooring moment evaluation centre", Kind::Coordinate, 0, 0, false, 0,
   [](TPCM& t, const Sink& s) { for (int c = 1; c <= 3; ++c) s(t.RMCTR[c - 1], c, 0); }, nullptr},
  {"XSALM", "3", "Turret centroid x-coordinate", Kind::Coordinate, 0, 0, false, 0,
   [](TPCM& t, const Sink& s) { s(t.XSALM(), 0, 0); }, nullptr},
  {"IVESL", "3", "Motion-report points", Kind::Count, 0, 149, false, 0,
   [](TPCM& t, const Sink& s) { s(t.IVESL(), 0, 0); }, nullptr},
  {"RACC", "3", "Motion-report point coordinates", Kind::Coordinate, 0, 0, false, 0,
   [](TPCM& t, const Sink& s) {
     for (int i = 1; i <= std::clamp(t.IVESL(), 0, 149); ++i)
       for (int c = 1; c <= 3; ++c) s(t.RACC()[i - 1][c - 1], c, i);
   }, nullptr},
  {"VESAN0", "3", "Vessel heading in quiescent conditions", Kind::Real, -kOneTurn, kOneTurn, false, 0, one<&BodyBlock::VESAN0>, nullptr},
  {"NEXCLUDE", "3", "Excluded or broken lines", Kind::Count, 0, 120, false, 0, one<&TPCM::NEXCLUDE>, nullptr},
  {"COFMAS", "4", "Default added-mass coefficient of the lines", Kind::Real, 0, kMaxCoefficient, false, 0, one<&TPCM::COFMAS>, nullptr},
  {"COFDMP", "4", "Default drag coefficient of the lines", Kind::Real, 0, kMaxCoefficient, false, 0, one<&TPCM::COFDMP>, nullptr},
  {"NDYNEV", "4", "Lines selected for dynamic evaluation", Kind::Count, 0, 150, false, 0,
   [](TPCM& t, const Sink& s) { s(t.NDYNEV, 0, 0); }, nullptr},
  {"IDYNEV", "4", "Lines selected for dynamic evaluation", Kind::Count, 1, 150, false, 0,
   [](TPCM& t, const Sink& s) {
     for (int j = 1; j <= std::clamp(t.NDYNEV, 0, 150); ++j) s(t.IDYNEV[j - 1], j, 0);
   }, nullptr},
  {"NLAYER", "4", "Vertical interpolation layers", Kind::Count, 1, 29, false, 0,
   [](TPCM& t, const Sink& s) { s(t.NLAYER, 0, 0); }, nullptr},
  {"ZSPAN", "4", "Vertical span of the layers", Kind::Real, -kMaxLength, kMaxLength, false, 0,
   [](TPCM& t, const Sink& s) { s(t.ZSPAN, 0, 0); }, nullptr, kLeastLength, -1, Unit::None, false, nullptr, 1},

  // Line types, per (subline, line type).
  {"SLEN", "5", "Subline length", Kind::Real, -kMaxLength, kMaxLength, false, 0,
   [](TPCM& t, const Sink& s) {
     for (int k = 1; k <= type_count(t); ++k)
       for (int e = 1; e <= elements(t, k); ++e) s(t.SLEN[k - 1][e - 1], e, k);
   }, nullptr, kLeastLength, -1, Unit::None, false, nullptr, 1},
  {"WETWT", "5", "Subline immersed weight", Kind::Real, -kMostLineWeight, kMostLineWeight, false, 0,
   [](TPCM& t, const Sink& s) {
     for (int k = 1; k <= type_count(t); ++k)
       for (int e = 1; e <= elements(t, k); ++e) s(t.WETWT[k - 1][e - 1], e, k);
   }, nullptr, kLeastLineWeight, -1, Unit::WeightPerLength, true, nullptr, 2},
  {"DRYWT", "5", "Subline dry weight", Kind::Real, -kMostLineWeight, kMostLineWeight, false, 0,
   [](TPCM& t, const Sink& s) {
     for (int k = 1; k <= type_count(t); ++k)
       for (int e = 1; e <= elements(t, k); ++e) s(t.DRYWT[k - 1][e - 1], e, k);
   }, nullptr, kLeastLineWeight, -1, Unit::WeightPerLength, false, nullptr, 2, &kAboveImmersedWeight},
  {"TBRK", "5", "Subline breaking strength", Kind::Real, -kMaxForce, kMaxForce, false, 0,
   [](TPCM& t, const Sink& s) {
     for (int k = 1; k <= type_count(t); ++k)
       for (int e = 1; e <= elements(t, k); ++e) s(t.TBRK[k - 1][e - 1], e, k);
   }, nullptr, kLeastForce, -1, Unit::None, false, nullptr, 3},
  // Strain = a1 T + a2 T^2 + a3 T^3: a1 is the compliance 1/EA of a real
  // material, positive (no line is inextensible, and the line solution needs
  // its stretch); a2 and a3 bend the curve by a small part of it.
  {"ALPHA", "5", "Subline elastic coefficients", Kind::Real, kLeastCompliance, kMostCompliance, false, 0,
   [](TPCM& t, const Sink& s) {
     for (int k = 1; k <= type_count(t); ++k)
       for (int e = 1; e <= elements(t, k); ++e) s(t.ALPHA[k - 1][e - 1][0], 1, e);
   }, nullptr, 0, -1, Unit::Compliance, false, nullptr, -3},
  {"ALPHA", "5", "Subline elastic coefficients", Kind::Real, -kMostCompliance2, kMostCompliance2, false, 0,
   [](TPCM& t, const Sink& s) {
     for (int k = 1; k <= type_count(t); ++k)
       for (int e = 1; e <= elements(t, k); ++e) s(t.ALPHA[k - 1][e - 1][1], 2, e);
   }, nullptr, 0, -1, Unit::Compliance2, false, nullptr, -6},
  {"ALPHA", "5", "Subline elastic coefficients", Kind::Real, -kMostCompliance3, kMostCompliance3, false, 0,
   [](TPCM& t, const Sink& s) {
     for (int k = 1; k <= type_count(t); ++k)
       for (int e = 1; e <= elements(t, k); ++e) s(t.ALPHA[k - 1][e - 1][2], 3, e);
   }, nullptr, 0, -1, Unit::Compliance3, false, nullptr, -9},
  {"ANCHGT", "5", "Anchor depth", Kind::Coordinate, 0, 0, false, 0,
   [](TPCM& t, const Sink& s) { for (int k = 1; k <= type_count(t); ++k) s(t.ANCHGT[k - 1], k, 0); }, nullptr},

  // Low-frequency dynamics.
  {"LQUAS", "6", "Calculate low-frequency dynamics", Kind::Flag, 0, 0, false, kZeroOne, one<&BodyBlock::LQUAS>, nullptr},
  {"LSGLFD", "6", "Low-frequency surge damping is", Kind::Flag, 0, 0, false, kZeroOne, one<&BodyBlock::LSGLFD>, low_frequency},
  {"SGLFDP", "6", "Low-frequency surge damping (percent of critical)", Kind::Real, kLeastDamping, kMaxDamping, false, 0, one<&BodyBlock::SGLFDP>, surge_damping},
  {"LSWLFD", "6", "Low-frequency sway damping is", Kind::Flag, 0, 0, false, kZeroOne, one<&BodyBlock::LSWLFD>, low_frequency},
  {"SWLFDP", "6", "Low-frequency sway damping (percent of critical)", Kind::Real, kLeastDamping, kMaxDamping, false, 0, one<&BodyBlock::SWLFDP>, sway_damping},
  {"LYWLFD", "6", "Low-frequency yaw damping is", Kind::Flag, 0, 0, false, kZeroOne, one<&BodyBlock::LYWLFD>, low_frequency},
  {"YWLFDP", "6", "Low-frequency yaw damping (percent of critical)", Kind::Real, kLeastDamping, kMaxDamping, false, 0, one<&BodyBlock::YWLFDP>, yaw_damping},

  // Vessel.
  {"LWL", "7", "Waterline length", Kind::Real, kLeastHull, kMostHull, false, 0,
   [](TPCM& t, const Sink& s) { s(t.LWL(), 0, 0); }, nullptr, 0, -1, Unit::Length, false, nullptr, 1},
  {"BWL", "7", "Waterline beam", Kind::Real, kLeastHull, kMostHull, false, 0,
   [](TPCM& t, const Sink& s) { s(t.BWL(), 0, 0); }, nullptr, 0, -1, Unit::Length, false, nullptr, 1},
  {"AWP", "7", "Water plane area", Kind::Real, 0, kMostWaterplane, false, 0,
   [](TPCM& t, const Sink& s) { s(t.AWP(), 0, 0); }, nullptr, kLeastWaterplane, -1, Unit::Area, false, nullptr, 2},
  {"VKG", "7", "Centre of gravity above keel", Kind::Real, -kMostKeelHeight, kMostKeelHeight, false, 0,
   [](TPCM& t, const Sink& s) { s(t.VKG(), 0, 0); }, nullptr, 0, -1, Unit::Length},
  {"VKMT", "7", "Transverse metacentre above keel", Kind::Real, -kMostKeelHeight, kMaxLength, false, 0,
   [](TPCM& t, const Sink& s) { s(t.VKMT(), 0, 0); }, nullptr, 0, -1, Unit::Length},
  {"VKML", "7", "Longitudinal metacentre above keel", Kind::Real, -kBelowKeel, kMaxLength, false, 0,
   [](TPCM& t, const Sink& s) { s(t.VKML(), 0, 0); }, nullptr},
  {"VESTYP", "7", "Vessel type for simulation", Kind::Flag, 0, 0, false, 0b1101000u, one<&BodyBlock::VESTYP>, nullptr},
  {"VKB", "7", "Centre of buoyancy above keel", Kind::Real, -kBelowKeel, kMaxLength, false, 0, one<&BodyBlock::VKB>, nullptr},
  {"CG_to_Midship", "7", "LCG to midships distance", Kind::Coordinate, 0, 0, false, 0, one<&BodyBlock::CG_to_Midship>, nullptr},
  {"PGYR", "8", "Pitch radius of gyration", Kind::Real, -kMostGyradius, kMostGyradius, false, 0,
   [](TPCM& t, const Sink& s) { s(t.PGYR(), 0, 0); }, nullptr, kLeastLength, -1, Unit::Length, false, nullptr, 1},
  {"RGYR", "8", "Roll radius of gyration", Kind::Real, -kMostGyradius, kMostGyradius, false, 0,
   [](TPCM& t, const Sink& s) { s(t.RGYR(), 0, 0); }, nullptr, kLeastLength, -1, Unit::Length, false, nullptr, 1},
  {"YGYR", "8", "Yaw radius of gyration", Kind::Real, -kMostGyradius, kMostGyradius, false, 0,
   [](TPCM& t, const Sink& s) { s(t.YGYR(), 0, 0); }, nullptr, kLeastLength, -1, Unit::Length, false, nullptr, 1},
  {"VFWD", "8", "Vessel speed", Kind::Real, -kMaxSpeed, kMaxSpeed, false, 0, one<&BodyBlock::VFWD>, nullptr},
  {"VGLDIR", "8", "Global direction of vessel motion", Kind::Real, -kMaxAngle, kMaxAngle, false, 0, one<&BodyBlock::VGLDIR>, nullptr},
  {"TRIMDG", "8", "Trim angle", Kind::Real, -kMaxTilt, kMaxTilt, false, 0, one<&BodyBlock::TRIMDG>, nullptr},
  {"HEELDG", "8", "Heel angle", Kind::Real, -kMaxTilt, kMaxTilt, false, 0, one<&BodyBlock::HEELDG>, nullptr},
  {"AUXVSH", "8", "Utilize user-supplied vessel RAO data", Kind::Flag, 0, 0, false, kZeroOne, one<&BodyBlock::AUXVSH>, nullptr},
  {"DECKUP", "8", "User RAOs in Deck-Vertical Coordinate System", Kind::Flag, 0, 0, false, kZeroOne, one<&BodyBlock::DECKUP>, user_raos},

  // Periods and damping.
  {"LHVDMP", "9", "Heave damping is", Kind::Flag, 0, 0, false, kZeroOne, one<&BodyBlock::LHVDMP>, nullptr},
  {"HVDAMP", "9", "Heave damping (percent of critical)", Kind::Real, kLeastDamping, kMaxDamping, false, 0, one<&BodyBlock::HVDAMP>, heave_damping},
  {"LPTDMP", "9", "Pitch damping is", Kind::Flag, 0, 0, false, kZeroOne, one<&BodyBlock::LPTDMP>, nullptr},
  {"PTDAMP", "9", "Pitch damping (percent of critical)", Kind::Real, kLeastDamping, kMaxDamping, false, 0, one<&BodyBlock::PTDAMP>, pitch_damping},
  {"LRLDMP", "9", "Roll damping is", Kind::Flag, 0, 0, false, kZeroOne, one<&BodyBlock::LRLDMP>, nullptr},
  {"RLDAMP", "9", "Roll damping (percent of critical)", Kind::Real, kLeastDamping, kMaxDamping, false, 0, one<&BodyBlock::RLDAMP>, roll_damping},
  {"LHVPRD", "9", "Heave period is", Kind::Flag, 0, 0, false, kZeroOne, one<&BodyBlock::LHVPRD>, nullptr},
  {"HEVPRD", "9", "Heave period (sec)", Kind::Real, kLeastPeriod, kMaxPeriod, false, 0, one<&BodyBlock::HEVPRD>, heave_period, 0, -1, Unit::None, false, nullptr, 0.5},
  {"LPTPRD", "9", "Pitch period is", Kind::Flag, 0, 0, false, kZeroOne, one<&BodyBlock::LPTPRD>, nullptr},
  {"PITPRD", "9", "Pitch period (sec)", Kind::Real, kLeastPeriod, kMaxPeriod, false, 0, one<&BodyBlock::PITPRD>, pitch_period, 0, -1, Unit::None, false, nullptr, 0.5},
  {"LRLPRD", "9", "Roll period is", Kind::Flag, 0, 0, false, kZeroOne, one<&BodyBlock::LRLPRD>, nullptr},
  {"ROLPRD", "9", "Roll period (sec)", Kind::Real, kLeastPeriod, kMaxPeriod, false, 0, one<&BodyBlock::ROLPRD>, roll_period, 0, -1, Unit::None, false, nullptr, 0.5},
  {"MORFBK", "9", "Feedback mooring forces to wave-frequency motions", Kind::Flag, 0, 0, false, kZeroOne, one<&BodyBlock::MORFBK>, nullptr},
  {"CATFBK", "9", "Output static wave force vs mooring force analysis", Kind::Flag, 0, 0, false, kZeroOne, one<&BodyBlock::CATFBK>, nullptr},

  // Low-frequency vessel coefficients.
  {"LWBARG", "10", "Wind force model", Kind::Count, 0, 4095, false, 0, one<&BodyBlock::LWBARG>, nullptr},
  {"LCBARG", "10", "Current force model", Kind::Count, 0, 4095, false, 0, one<&BodyBlock::LCBARG>, nullptr},
  {"LWVCOF", "10", "Wave force model", Kind::Count, 0, 4095, false, 0, one<&BodyBlock::LWVCOF>, nullptr},
  {"BOWWND", "10", "Above-water bow interpolation factor", Kind::Real, 0, 1, false, 0, one<&BodyBlock::BOWWND>, nullptr},
  {"BOWCUR", "10", "Below-water bow interpolation factor", Kind::Real, 0, 1, false, 0, one<&BodyBlock::BOWCUR>, nullptr},
  {"CURCOR", "10", "Apply current correction to drift forces", Kind::Flag, 0, 0, false, kZeroOne, one<&BodyBlock::CURCOR>, nullptr},
  {"XSHDOW", "10", "Head-on shadowing & geometry factor", Kind::Real, -kMaxEnhance, kMaxEnhance, false, 0, one<&BodyBlock::XSHDOW>, nullptr},
  {"YSHDOW", "10", "Beam-on shadowing & geometry factor", Kind::Real, -kMaxEnhance, kMaxEnhance, false, 0, one<&BodyBlock::YSHDOW>, nullptr},
  {"LEG_CYL_DFC", "10", "Use legacy cylinder DFCs", Kind::Flag, 0, 0, false, kZeroOne, one<&TPCM::LEG_CYL_DFC>, nullptr},

  // Auxiliary forces and dynamic positioning.
  {"AUXFRC", "11", "Simulate Auxiliary force set 1", Kind::Flag, 0, 0, false, kZeroOne, one<&BodyBlock::AUXFRC>, nullptr},
  {"CRDSYS", "11", "Auxiliary force set 1 coordinate system", Kind::Flag, 0, 0, false, kZeroOne, one<&BodyBlock::CRDSYS>, force1},
  {"LVMR1", "11", "Auxiliary force set 1 applied to the moorings", Kind::Flag, 0, 0, false, kZeroOne, one<&BodyBlock::LVMR1>, force1},
  {"XVFRC", "11", "Auxiliary force set 1 X force", Kind::Real, -kMostAuxForce, kMostAuxForce, false, 0, one<&BodyBlock::XVFRC>, force1, 0, -1, Unit::Force},
  {"YVFRC", "11", "Auxiliary force set 1 Y force", Kind::Real, -kMostAuxForce, kMostAuxForce, false, 0, one<&BodyBlock::YVFRC>, force1, 0, -1, Unit::Force},
  {"VESMOM", "11", "Auxiliary force set 1 Z moment", Kind::Real, -kMostAuxMoment, kMostAuxMoment, false, 0, one<&BodyBlock::VESMOM>, force1},
  {"XVLOC", "11", "Auxiliary force set 1 x-coordinate", Kind::Coordinate, 0, 0, false, 0, one<&BodyBlock::XVLOC>, force1},
  {"YVLOC", "11", "Auxiliary force set 1 y-coordinate", Kind::Coordinate, 0, 0, false, 0, one<&BodyBlock::YVLOC>, force1},
  {"ZVLOC", "11", "Auxiliary force set 1 z-coordinate", Kind::Coordinate, 0, 0, false, 0, one<&BodyBlock::ZVLOC>, force1},
  {"SPECF1", "11", "Auxiliary force set 1 force spectral value", Kind::Real, 0, kMaxSpectral, false, 0, one<&BodyBlock::SPECF1>, force1},
  {"SPECM1", "11", "Auxiliary force set 1 moment spectral value", Kind::Real, 0, kMostMomentSpectrum, false, 0, one<&BodyBlock::SPECM1>, force1, 0, -1, Unit::Moment2},
  {"FEXDP1", "11", "Auxiliary force set 1 force damping", Kind::Real, 0, kMaxSpectral, false, 0, one<&BodyBlock::FEXDP1>, force1},
  {"MEXDP1", "11", "Auxiliary force set 1 moment damping", Kind::Real, 0, kMostMomentDamping, false, 0, one<&BodyBlock::RTPCM8>, force1, 0, -1, Unit::Moment},
  {"PKFCM1", "11", "Auxiliary force set 1 peak factor multiplier", Kind::Real, 0, kMaxPeakFactor, false, 0, one<&BodyBlock::PKFCM1>, force1},
  {"AXFC2", "11", "Simulate Auxiliary force set 2", Kind::Flag, 0, 0, false, kZeroOne, one<&BodyBlock::AXFC2>, nullptr},
  {"CRDS2", "11", "Auxiliary force set 2 coordinate system", Kind::Flag, 0, 0, false, kZeroOne, one<&BodyBlock::CRDS2>, force2},
  {"LVMR2", "11", "Auxiliary force set 2 applied to the moorings", Kind::Flag, 0, 0, false, kZeroOne, one<&BodyBlock::LVMR2>, force2},
  {"XVFRC2", "11", "Auxiliary force set 2 X force", Kind::Real, -kMostAuxForce, kMostAuxForce, false, 0, one<&BodyBlock::XVFRC2>, force2, 0, -1, Unit::Force},
  {"YVFRC2", "11", "Auxiliary force set 2 Y force", Kind::Real, -kMostAuxForce, kMostAuxForce, false, 0, one<&BodyBlock::YVFRC2>, force2, 0, -1, Unit::Force},
  {"VESMO2", "11", "Auxiliary force set 2 Z moment", Kind::Real, -kMostAuxMoment, kMostAuxMoment, false, 0, one<&BodyBlock::VESMO2>, force2},
  {"XVLOC2", "11", "Auxiliary force set 2 x-coordinate", Kind::Coordinate, 0, 0, false, 0, one<&BodyBlock::XVLOC2>, force2},
  {"YVLOC2", "11", "Auxiliary force set 2 y-coordinate", Kind::Coordinate, 0, 0, false, 0, one<&BodyBlock::YVLOC2>, force2},
  {"ZVLOC2", "11", "Auxiliary force set 2 z-coordinate", Kind::Coordinate, 0, 0, false, 0, one<&BodyBlock::ZVLOC2>, force2},
  {"SPECF2", "11", "Auxiliary force set 2 force spectral value", Kind::Real, 0, kMaxSpectral, false, 0, one<&BodyBlock::SPECF2>, force2},
  {"SPECM2", "11", "Auxiliary force set 2 moment spectral value", Kind::Real, 0, kMostMomentSpectrum, false, 0, one<&BodyBlock::SPECM2>, force2, 0, -1, Unit::Moment2},
  {"FEXDP2", "11", "Auxiliary force set 2 force damping", Kind::Real, 0, kMaxSpectral, false, 0, one<&BodyBlock::FEXDP2>, force2},
  {"MEXDP2", "11", "Auxiliary force set 2 moment damping", Kind::Real, 0, kMostMomentDamping, false, 0, one<&BodyBlock::MEXDP2>, force2, 0, -1, Unit::Moment},
  {"PKFCM2", "11", "Auxiliary force set 2 peak factor multiplier", Kind::Real, 0, kMaxPeakFactor, false, 0, one<&BodyBlock::PKFCM2>, force2},
  {"AXFC3", "11", "Simulate Auxiliary force set 3", Kind::Flag, 0, 0, false, kZeroOne, one<&BodyBlock::AXFC3>, nullptr},
  {"CRDS3", "11", "Auxiliary force set 3 coordinate system", Kind::Flag, 0, 0, false, kZeroOne, one<&BodyBlock::CRDS3>, force3},
  {"LVMR3", "11", "Auxiliary force set 3 applied to the moorings", Kind::Flag, 0, 0, false, kZeroOne, one<&BodyBlock::LVMR3>, force3},
  {"XVFRC3", "11", "Auxiliary force set 3 X force", Kind::Real, -kMostAuxForce, kMostAuxForce, false, 0, one<&BodyBlock::XVFRC3>, force3, 0, -1, Unit::Force},
  {"YVFRC3", "11", "Auxiliary force set 3 Y force", Kind::Real, -kMostAuxForce, kMostAuxForce, false, 0, one<&BodyBlock::YVFRC3>, force3, 0, -1, Unit::Force},
  {"VESMO3", "11", "Auxiliary force set 3 Z moment", Kind::Real, -kMostAuxMoment, kMostAuxMoment, false, 0, one<&BodyBlock::VESMO3>, force3},
  {"XVLOC3", "11", "Auxiliary force set 3 x-coordinate", Kind::Coordinate, 0, 0, false, 0, one<&BodyBlock::XVLOC3>, force3},
  {"YVLOC3", "11", "Auxiliary force set 3 y-coordinate", Kind::Coordinate, 0, 0, false, 0, one<&BodyBlock::YVLOC3>, force3},
  {"ZVLOC3", "11", "Auxiliary force set 3 z-coordinate", Kind::Coordinate, 0, 0, false, 0, one<&BodyBlock::ZVLOC3>, force3},
  {"SPECF3", "11", "Auxiliary force set 3 force spectral value", Kind::Real, 0, kMaxSpectral, false, 0, one<&BodyBlock::SPECF3>, force3},
  {"SPECM3", "11", "Auxiliary force set 3 moment spectral value", Kind::Real, 0, kMostMomentSpectrum, false, 0, one<&BodyBlock::SPECM3>, force3, 0, -1, Unit::Moment2},
  {"FEXDP3", "11", "Auxiliary force set 3 force damping", Kind::Real, 0, kMaxSpectral, false, 0, one<&BodyBlock::FEXDP3>, force3},
  {"MEXDP3", "11", "Auxiliary force set 3 moment damping", Kind::Real, 0, kMostMomentDamping, false, 0, one<&BodyBlock::MEXDP3>, force3, 0, -1, Unit::Moment},
  {"PKFCM3", "11", "Auxiliary force set 3 peak factor multiplier", Kind::Real, 0, kMaxPeakFactor, false, 0, one<&BodyBlock::PKFCM3>, force3},
  {"DPAFLG", "11b", "Dynamic heading control switches", Kind::Flag, 0, 0, false, 0b1111u, one<&BodyBlock::DPAFLG>, nullptr},
  {"DPRFLG", "11b", "Dynamic position control switches", Kind::Flag, 0, 0, false, 0b11u, one<&BodyBlock::DPRFLG>, nullptr},
  {"DPANG", "11b", "Global DP heading target", Kind::Real, -kMaxAngle, kMaxAngle, false, 0, one<&BodyBlock::DPANG>, heading_control},
  {"DPADMP", "11b", "DP-imposed yaw damping", Kind::Real, 0, kMaxDamping, false, 0, one<&BodyBlock::DPADMP>, heading_control},
  {"DPASPR", "11b", "DP torsional spring constant", Kind::Real, 0, kMostYawSpring, false, 0, one<&BodyBlock::DPASPR>,
   heading_spring, 0, -1, Unit::Moment, false, &kBelowYawSpring},

  // Hull members.
  {"NCYL", "12", "Number of members", Kind::Count, 1, 50, false, 0,
   [](TPCM& t, const Sink& s) { s(t.NCYL, 0, 0); }, member_hull},
  {"RCYLB", "12", "Member base coordinates", Kind::Coordinate, 0, 0, false, 0,
   [](TPCM& t, const Sink& s) {
     for (int m = 1; m <= members(t); ++m)
       for (int c = 1; c <= 3; ++c) s(t.RCYLB[m - 1][c - 1], c, m);
   }, member_hull},
  {"RCYLT", "12", "Member top coordinates", Kind::Coordinate, 0, 0, false, 0,
   [](TPCM& t, const Sink& s) {
     for (int m = 1; m <= members(t); ++m)
       for (int c = 1; c <= 3; ++c) s(t.RCYLT[m - 1][c - 1], c, m);
   }, member_hull},
  {"DIAMS", "12", "Member dimensions", Kind::Real, 0, kMaxLength, false, 0,
   [](TPCM& t, const Sink& s) {
     for (int m = 1; m <= members(t); ++m)
       for (int c = 1; c <= 3; ++c) s(t.DIAMS[m - 1][c - 1], c, m);
   }, member_hull},
  {"CYLCM", "12", "Member added-mass coefficients", Kind::Real, -kMaxFactor, kMaxFactor, false, 0,
   [](TPCM& t, const Sink& s) {
     for (int m = 1; m <= members(t); ++m)
       for (int c = 1; c <= 3; ++c) s(t.CYLCM[m - 1][c - 1], c, m);
   }, member_hull},
  {"CYLCD", "12", "Member drag coefficients", Kind::Real, 0, kMostMemberDrag, false, 0,
   [](TPCM& t, const Sink& s) {
     for (int m = 1; m <= members(t); ++m)
       for (int c = 1; c <= 3; ++c) s(t.CYLCD[m - 1][c - 1], c, m);
   }, member_hull},
  {"BOTTYP", "12", "Member base termination", Kind::Flag, 0, 0, false, 0b111u,
   [](TPCM& t, const Sink& s) { for (int m = 1; m <= members(t); ++m) s(t.BOTTYP[m - 1], m, 0); },
   member_hull},
  {"TOPTYP", "12", "Member top termination", Kind::Flag, 0, 0, false, 0b111u,
   [](TPCM& t, const Sink& s) { for (int m = 1; m <= members(t); ++m) s(t.TOPTYP[m - 1], m, 0); },
   member_hull},
  {"XAREA", "12", "Member cross-sectional area", Kind::Real, 0, kMostMemberArea, false, 0,
   [](TPCM& t, const Sink& s) { for (int m = 1; m <= members(t); ++m) s(t.XAREA[m - 1], m, 0); }, member_hull,
   0, -1, Unit::Area},
  {"CYLCMI", "12", "Member added-moment coefficients", Kind::Real, -kMaxFactor, kMaxFactor, false, 0,
   [](TPCM& t, const Sink& s) {
     for (int m = 1; m <= members(t); ++m)
       for (int c = 1; c <= 3; ++c) s(t.CYLCMI[m - 1][c - 1], c, m);
   }, member_hull},
  {"CYLCDI", "12", "Member drag-moment coefficients", Kind::Real, 0, kMostMemberDrag, false, 0,
   [](TPCM& t, const Sink& s) {
     for (int m = 1; m <= members(t); ++m)
       for (int c = 1; c <= 3; ++c) s(t.CYLCDI[m - 1][c - 1], c, m);
   }, member_hull},
  {"NCYLTP", "12", "Member cross-section profile", Kind::Flag, 0, 0, false, 0b111u,
   [](TPCM& t, const Sink& s) { for (int m = 1; m <= members(t); ++m) s(t.NCYLTP[m - 1], m, 0); }, member_hull},
  {"MASCMP", "12", "Member added-mass coefficients computed", Kind::Flag, 0, 0, false, 0b111u,
   [](TPCM& t, const Sink& s) { for (int m = 1; m <= members(t); ++m) s(t.MASCMP[m - 1], m, 0); }, member_hull},
  {"CCOFDX", "12", "Default member Mx-damping coefficient", Kind::Real, -kMaxFactor, kMaxFactor, false, 0, one<&TPCM::CCOFDX>, member_hull},
  {"CCOFDY", "12", "Default member My-damping coefficient", Kind::Real, -kMaxFactor, kMaxFactor, false, 0, one<&TPCM::CCOFDY>, member_hull},
  {"CCOFDZ", "12", "Default member Mz-damping coefficient", Kind::Real, -kMaxFactor, kMaxFactor, false, 0, one<&TPCM::CCOFDZ>, member_hull},

  // Wind and current.
  {"LWIND", "13", "Simulate wind", Kind::Flag, 0, 0, false, kZeroOne,
   [](TPCM& t, const Sink& s) { s(t.LWIND, 0, 0); }, nullptr},
  {"LCURNT", "13", "Simulate current", Kind::Flag, 0, 0, false, kZeroOne,
   [](TPCM& t, const Sink& s) { s(t.LCURNT, 0, 0); }, nullptr},
  {"XWNDAR", "13", "Head-on effective wind drag area", Kind::Real, 0, kMostDragArea, false, 0, one<&BodyBlock::XWNDAR>, wind, 0, -1, Unit::Area},
  {"XWARM", "13", "Head-on wind drag area centroid (y)", Kind::Coordinate, 0, 0, false, 0, one<&BodyBlock::XWARM>, wind},
  {"ZXWARM", "13", "Head-on wind drag area centroid (z)", Kind::Coordinate, 0, 0, false, 0, one<&BodyBlock::ZXWARM>, wind},
  {"YWNDAR", "13", "Beam-on effective wind drag area", Kind::Real, 0, kMostDragArea, false, 0, one<&BodyBlock::YWNDAR>, wind, 0, -1, Unit::Area},
  {"YWARM", "13", "Beam-on wind drag area centroid (x)", Kind::Coordinate, 0, 0, false, 0, one<&BodyBlock::YWARM>, wind},
  {"ZYWARM", "13", "Beam-on wind drag area centroid (z)", Kind::Coordinate, 0, 0, false, 0, one<&BodyBlock::ZYWARM>, wind},
  {"WNDFAC", "13", "Wind force enhancement factor", Kind::Real, 0, kMaxEnhance, false, 0, one<&BodyBlock::WNDFAC>, wind},
  {"XCURAR", "13", "Head-on effective current drag area", Kind::Real, 0, kMostDragArea, false, 0, one<&BodyBlock::XCURAR>, current, 0, -1, Unit::Area},
  {"XCARM", "13", "Head-on current drag area centroid (y)", Kind::Coordinate, 0, 0, false, 0, one<&BodyBlock::XCARM>, current},
  {"ZXCARM", "13", "Head-on current drag area centroid (z)", Kind::Coordinate, 0, 0, false, 0, one<&BodyBlock::ZXCARM>, current},
  {"YCURAR", "13", "Beam-on effective current drag area", Kind::Real, 0, kMostDragArea, false, 0, one<&BodyBlock::YCURAR>, current, 0, -1, Unit::Area},
  {"YCARM", "13", "Beam-on current drag area centroid (x)", Kind::Coordinate, 0, 0, false, 0, one<&BodyBlock::YCARM>, current},
  {"ZYCARM", "13", "Beam-on current drag area centroid (z)", Kind::Coordinate, 0, 0, false, 0, one<&BodyBlock::ZYCARM>, current},
  {"CURFAC", "13", "Current force enhancement factor", Kind::Real, 0, kMaxEnhance, false, 0, one<&BodyBlock::CURFAC>, current},
  {"BOWFAC", "13", "Bow shape factor", Kind::Real, -kMaxEnhance, kMaxEnhance, false, 0, one<&BodyBlock::BOWFAC>, nullptr},
  {"STRNFC", "13", "Stern shape factor", Kind::Real, -kMaxEnhance, kMaxEnhance, false, 0, one<&BodyBlock::STRNFC>, nullptr},
  {"WVFCX", "13", "Wave reflection HEAD-ON enhancement factor", Kind::Real, -kMaxEnhance, kMaxEnhance, false, 0, one<&BodyBlock::WVFCX>, nullptr},
  {"WVFCY", "13", "Wave reflection BEAM-ON enhancement factor", Kind::Real, -kMaxEnhance, kMaxEnhance, false, 0, one<&BodyBlock::WVFCY>, nullptr},
  {"WVFCM", "13", "Wave reflection MOMENT enhancement factor", Kind::Real, -kMaxEnhance, kMaxEnhance, false, 0, one<&BodyBlock::WVFCM>, nullptr},
  {"VWDFAC", "13", "Variable wave reflection enhancement factor", Kind::Real, 0, kMostAbsorption, false, 0, one<&BodyBlock::VWDFAC>, nullptr},
  {"WVDGCX", "13", "Wave absorption HEAD-ON enhancement factor", Kind::Real, 0, kMostAbsorption, false, 0, one<&BodyBlock::WVDGCX>, nullptr},
  {"WVDGCY", "13", "Wave absorption BEAM-ON enhancement factor", Kind::Real, 0, kMostAbsorption, false, 0, one<&BodyBlock::WVDGCY>, nullptr},
  {"WVDGCM", "13", "Wave absorption MOMENT enhancement factor", Kind::Real, 0, kMostAbsorption, false, 0, one<&BodyBlock::WVDGCM>, nullptr},
  {"VWDRGFC", "13", "Variable wave absorption enhancement factor", Kind::Real, 0, kMostAbsorption, false, 0, one<&BodyBlock::VWDRGFC>, nullptr},
  {"WNDTYP", "14", "Wind spectrum type", Kind::Count, 1, 6, false, 0,
   [](TPCM& t, const Sink& s) { s(t.WNDTYP, 0, 0); }, wind},
  {"WNDSPD", "14", "Wind speed", Kind::Real, 0, kMostWind, false, 0,
   [](TPCM& t, const Sink& s) { s(t.WNDSPD, 0, 0); }, wind},
  {"WNDHDG", "14", "Wind heading", Kind::Real, -kMaxAngle, kMaxAngle, false, 0,
   [](TPCM& t, const Sink& s) { s(t.WNDHDG, 0, 0); }, wind},
  {"WNDDEN", "14", "Wind speed spectral density", Kind::Real, 0, kMostWindDensity, false, 0, one<&TPCM::WNDDEN>,
   wind_density, 0, -1, Unit::Area},
  {"APIPRM", "14", "API wind spectrum parameter", Kind::Real, kLeastSigma, kMaxFactor, false, 0, one<&TPCM::APIPRM>,
   api_wind},
  {"WSPEC_HGT", "14", "NPD wind spectrum evaluation height", Kind::Real, kLeastHull, kMaxLength, false, 0,
   one<&TPCM::WSPEC_HGT>, npd_wind, 0, -1, Unit::None, false, nullptr, 1},
  {"CURTYP", "15", "Current spectrum type", Kind::Count, 0, 3, false, 0,
   [](TPCM& t, const Sink& s) { s(t.CURTYP, 0, 0); }, current},
  {"CURSPD", "15", "Current speed", Kind::Real, 0, kMostCurrent, false, 0,
   [](TPCM& t, const Sink& s) { s(t.CURSPD, 0, 0); }, current},
  {"CURHDG", "15", "Current heading", Kind::Real, -kMaxAngle, kMaxAngle, false, 0,
   [](TPCM& t, const Sink& s) { s(t.CURHDG, 0, 0); }, current},
  {"NCURNT", "15", "Points of the current profile", Kind::Count, 0, 5, false, 0,
   [](TPCM& t, const Sink& s) { s(t.NCURNT, 0, 0); }, current_profile},
  {"DPTHI", "15", "Current profile depths", Kind::Real, -kMaxDepth, kMaxDepth, false, 0,
   [](TPCM& t, const Sink& s) { for (int i = 1; i <= std::clamp(t.NCURNT, 0, 5); ++i) s(t.DPTHI[i - 1], i, 0); },
   current_profile},
  {"VELI", "15", "Current profile speeds", Kind::Real, -kMostCurrent, kMostCurrent, false, 0,
   [](TPCM& t, const Sink& s) { for (int i = 1; i <= std::clamp(t.NCURNT, 0, 5); ++i) s(t.VELI[i - 1], i, 0); },
   current_profile},
  {"LCSTCR", "15", "Current variation with depth", Kind::Count, 0, 3, false, 0, one<&TPCM::LCSTCR>, current},
  {"CURDEN", "15", "Current speed spectral density", Kind::Real, 0, kMostCurrentDensity, false, 0, one<&TPCM::CURDEN>, current_density, 0, -1, Unit::Area},
  {"RMS_CRNT", "15", "Fractional RMS current variation", Kind::Real, 0, kMaxFactor, false, 0, one<&TPCM::RMS_CRNT>, current_rms},
  {"ISURGE", "16", "Line extension excitation", Kind::Flag, 0, 0, false, kZeroOne, one<&BodyBlock::ISURGE>, nullptr},

  // Regular waves and the wave periods.
  {"NWP", "17", "Number of different periods", Kind::Count, 0, 100, false, 0,
   [](TPCM& t, const Sink& s) { s(t.NWP, 0, 0); }, nullptr},
  {"T", "17", "Wave periods", Kind::Real, -kMaxPeriod, kMaxPeriod, false, 0,
   [](TPCM& t, const Sink& s) { for (int i = 1; i <= std::clamp(t.NWP, 0, 100); ++i) s(t.T[i - 1], i, 0); },
   nullptr, kLeastPeriod, -1, Unit::None, false, nullptr, 0.5},
  {"NDIR", "17", "Number of regular-wave headings", Kind::Count, 0, 12, false, 0,
   [](TPCM& t, const Sink& s) { s(t.NDIR, 0, 0); }, nullptr},
  {"WAVHDG", "17", "Wave heading", Kind::Real, -kMaxAngle, kMaxAngle, false, 0,
   [](TPCM& t, const Sink& s) { for (int i = 1; i <= std::clamp(t.NDIR, 1, 12); ++i) s(t.WAVHDG[i - 1], i, 0); },
   nullptr},
  {"LSLPHT", "17", "Constant wave height or wave slope", Kind::Flag, 0, 0, false, kZeroOne,
   [](TPCM& t, const Sink& s) { s(t.LSLPHT, 0, 0); }, nullptr},
  {"SLPHT", "17", "Wave height", Kind::Real, 0, kMaxHeight, false, 0, one<&TPCM::SLPHT>, regular_height,
   kLeastHeight, -1, Unit::None, false, nullptr, 1},
  {"SLPHT", "17", "Wave slope", Kind::Real, 0, kMaxSlope, false, 0, one<&TPCM::SLPHT>, regular_slope, kLeastSlope},
  {"SLPHT", "16", "Line extension amplitude", Kind::Real, -kMaxHeight, kMaxHeight, false, 0, one<&TPCM::SLPHT>,
   extension},

  // Irregular waves.
  {"LRANDM", "18", "Simulate irregular waves", Kind::Flag, 0, 0, false, kZeroOne,
   [](TPCM& t, const Sink& s) { s(t.LRANDM, 0, 0); }, nullptr},
  {"WAVTYP", "18", "Wave type", Kind::Count, 0, 10, false, 0,
   [](TPCM& t, const Sink& s) { s(t.WAVTYP, 0, 0); }, irregular},
  {"NSEAHT", "18", "Number of significant heights", Kind::Count, 0, 6, false, 0,
   [](TPCM& t, const Sink& s) { s(t.NSEAHT, 0, 0); }, irregular},
  {"SWHT", "18", "Significant height", Kind::Real, -kMostSeaHeight, kMostSeaHeight, false, 0,
   [](TPCM& t, const Sink& s) { for (int i = 1; i <= sea_states(t); ++i) s(t.SWHT[i - 1], i, 0); },
   sea_heights, kLeastHeight, -1, Unit::Length, false, nullptr, 1},
  {"SIGPD", "18", "Spectrum peak period", Kind::Real, -kMostPeakPeriod, kMostPeakPeriod, false, 0,
   [](TPCM& t, const Sink& s) { for (int i = 1; i <= sea_states(t); ++i) s(t.SIGPD[i - 1], i, 0); },
   peak_periods, kLeastPeakPeriod, -1, Unit::None, false, nullptr, 0.5},
  {"WAVWID", "18", "Spectral bandwidth parameter", Kind::Real, kLeastBandwidth, kMostBandwidth, false, 0,
   [](TPCM& t, const Sink& s) { s(t.WAVWID, 0, 0); }, default_sea},
  {"JONGAM", "18", "JONSWAP \"Gamma\" Parameter", Kind::Real, kLeastGamma, kMaxGamma, false, 0,
   one<&TPCM::JONGAM>, jonswap_sea},
  {"JONPL", "18", "JONSWAP \"Sigma a\" Shape Parameter", Kind::Real, kLeastSigma, kMaxSigma, false, 0,
   one<&TPCM::JONPL>, jonswap_sea},
  {"JONPG", "18", "JONSWAP \"Sigma b\" Shape Parameter", Kind::Real, kLeastSigma, kMaxSigma, false, 0,
   one<&TPCM::JONPG>, jonswap_sea},
  {"N_OCHI_COMP", "18", "Number of Ochi-Hubble wave components", Kind::Count, 0, 4, false, 0,
   [](TPCM& t, const Sink& s) { s(t.N_OCHI_COMP, 0, 0); }, ochi},
  {"OCHI_LAMBDA", "18", "Component Lambda Values", Kind::Real, kLeastShape, kMostShape, false, 0,
   [](TPCM& t, const Sink& s) {
     for (int i = 1; i <= std::clamp(t.N_OCHI_COMP, 1, 4); ++i) s(t.OCHI_LAMBDA()[i - 1], i, 0);
   }, ochi},
  {"NSEAHG", "18", "Number of wave headings", Kind::Count, 0, 37, false, 0,
   [](TPCM& t, const Sink& s) { s(t.NSEAHG, 0, 0); }, irregular},
  {"SEAHDG", "18", "Wave heading", Kind::Real, -kMaxAngle, kMaxAngle, false, 0,
   [](TPCM& t, const Sink& s) { for (int i = 1; i <= std::clamp(t.NSEAHG, 1, 37); ++i) s(t.SEAHDG[i - 1], i, 0); },
   irregular},
  {"LSPRED", "18", "Azimuthal spreading of irregular wave energy", Kind::Flag, 0, 0, false, kZeroOne,
   [](TPCM& t, const Sink& s) { s(t.LSPRED, 0, 0); }, nullptr},
  {"COSEXP", "18", "Wave spreading index", Kind::Real, 0, kMostSpreading, false, 0,
   [](TPCM& t, const Sink& s) { s(t.COSEXP, 0, 0); }, spread},
  {"ANGSEC", "18", "Sector size containing wave energy", Kind::Real, 1, 720, false, 0,
   [](TPCM& t, const Sink& s) { s(t.ANGSEC, 0, 0); }, spread},
  // Unused, but still integrated: an index the gamma function takes (away
  // from its pole at -1) and a finite sector.
  {"COSEXP", "18", "Wave spreading index", Kind::Real, -0.99, kMostSpreading, false, 0,
   [](TPCM& t, const Sink& s) { s(t.COSEXP, 0, 0); }, not_spread},
  {"ANGSEC", "18", "Sector size containing wave energy", Kind::Real, -kMaxAngle, kMaxAngle, false, 0,
   [](TPCM& t, const Sink& s) { s(t.ANGSEC, 0, 0); }, not_spread},
  {"NA", "18", "Number of angular wedges", Kind::Count, 0, 36, false, 0,
   [](TPCM& t, const Sink& s) { s(t.NA, 0, 0); }, nullptr},

  // Swells.
  {"LSWELL", "19", "Simulate swell", Kind::Flag, 0, 0, false, kZeroOne,
   [](TPCM& t, const Sink& s) { s(t.LSWELL, 0, 0); }, nullptr},
  {"SWLTYP", "19", "Swell type", Kind::Count, 0, 10, false, 0,
   [](TPCM& t, const Sink& s) { s(t.SWLTYP, 0, 0); }, swell},
  {"SWLHDG", "19", "Swell heading", Kind::Real, -kMaxAngle, kMaxAngle, false, 0,
   [](TPCM& t, const Sink& s) { s(t.SWLHDG, 0, 0); }, swell},
  {"SWELHT", "19", "Swell significant height", Kind::Real, -kMostSeaHeight, kMostSeaHeight, false, 0,
   [](TPCM& t, const Sink& s) { s(t.SWELHT, 0, 0); }, swell_height, kLeastHeight, -1, Unit::Length, false, nullptr, 1},
  {"SWELPD", "19", "Swell peak period", Kind::Real, -kMostPeakPeriod, kMostPeakPeriod, false, 0,
   [](TPCM& t, const Sink& s) { s(t.SWELPD, 0, 0); }, swell_period, kLeastPeakPeriod, -1, Unit::None, false, nullptr,
   0.5},
  {"SWLWID", "19", "Swell spectral bandwidth parameter", Kind::Real, kLeastBandwidth, kMostBandwidth, false, 0,
   [](TPCM& t, const Sink& s) { s(t.SWLWID, 0, 0); }, default_swell},
  {"JONGAM_SWL", "19", "Swell JONSWAP \"Gamma\" Parameter", Kind::Real, kLeastGamma, kMaxGamma, false, 0,
   one<&TPCM::JONGAM_SWL>, jonswap_swell},
  {"JONPL_SWL", "19", "Swell JONSWAP \"Sigma a\" Shape Parameter", Kind::Real, kLeastSigma, kMaxSigma, false, 0,
   one<&TPCM::JONPL_SWL>, jonswap_swell},
  {"JONPG_SWL", "19", "Swell JONSWAP \"Sigma b\" Shape Parameter", Kind::Real, kLeastSigma, kMaxSigma, false, 0,
   one<&TPCM::JONPG_SWL>, jonswap_swell},
  {"LSWEL2", "19", "Simulate a second swell", Kind::Flag, 0, 0, false, kZeroOne,
   [](TPCM& t, const Sink& s) { s(t.LSWEL2, 0, 0); }, swell},
  {"SWLTYP2", "19", "Second swell type", Kind::Count, 0, 10, false, 0,
   [](TPCM& t, const Sink& s) { s(t.SWLTYP2, 0, 0); }, swell2},
  {"SWLHDG2", "19", "Second swell heading", Kind::Real, -kMaxAngle, kMaxAngle, false, 0,
   [](TPCM& t, const Sink& s) { s(t.SWLHDG2, 0, 0); }, swell2},
  {"SWELHT2", "19", "Second swell significant height", Kind::Real, -kMostSeaHeight, kMostSeaHeight, false, 0,
   [](TPCM& t, const Sink& s) { s(t.SWELHT2, 0, 0); }, swell2_height, kLeastHeight, -1, Unit::Length, false, nullptr,
   1},
  {"SWELPD2", "19", "Second swell peak period", Kind::Real, -kMostPeakPeriod, kMostPeakPeriod, false, 0,
   [](TPCM& t, const Sink& s) { s(t.SWELPD2, 0, 0); }, swell2_period, kLeastPeakPeriod, -1, Unit::None, false,
   nullptr, 0.5},
  {"SWLWID2", "19", "Second swell spectral bandwidth parameter", Kind::Real, kLeastBandwidth, kMostBandwidth, false, 0,
   [](TPCM& t, const Sink& s) { s(t.SWLWID2, 0, 0); }, default_swell2},
  {"JONGAM_SWL2", "19", "Second swell JONSWAP \"Gamma\" Parameter", Kind::Real, kLeastGamma, kMaxGamma, false, 0,
   one<&TPCM::JONGAM_SWL2>, jonswap_swell2},
  {"JONPL_SWL2", "19", "Second swell JONSWAP \"Sigma a\" Shape Parameter", Kind::Real, kLeastSigma, kMaxSigma,
   false, 0, one<&TPCM::JONPL_SWL2>, jonswap_swell2},
  {"JONPG_SWL2", "19", "Second swell JONSWAP \"Sigma b\" Shape Parameter", Kind::Real, kLeastSigma, kMaxSigma,
   false, 0, one<&TPCM::JONPG_SWL2>, jonswap_swell2},

  // Output options.
  {"STAMOT", "20", "Output static offset data and tables", Kind::Flag, 0, 0, false, 0b1111u, one<&TPCM::STAMOT>, nullptr},
  {"LRESET", "20", "Compute the quiescent equilibrium", Kind::Flag, 0, 0, false, kZeroOne, one<&TPCM::LRESET>, nullptr},
  {"LEQCND", "20", "Output mean orientation and line loads", Kind::Flag, 0, 0, false, kZeroOne, one<&TPCM::LEQCND>, nullptr},
  {"LOWMOT", "20", "Output low-frequency motions/loads data", Kind::Flag, 0, 0, false, kZeroOne, one<&TPCM::LOWMOT>, nullptr},
  {"LDYN", "20", "Simulate wave-frequency line dynamics", Kind::Flag, 0, 0, false, kZeroOne, one<&BodyBlock::LDYN>, nullptr},
  {"GETNODE", "20", "Line loads and motions at element end points", Kind::Flag, 0, 0, false, kZeroOne, one<&TPCM::GETNODE>, nullptr},
  {"NODE_MOT_PERP", "20", "End point motions relative to", Kind::Flag, 0, 0, false, kZeroOne, one<&TPCM::NODE_MOT_PERP>, nullptr},
  {"DOHINGE", "20", "Output chain hinge motion at the fairlead", Kind::Flag, 0, 0, false, kZeroOne, one<&TPCM::DOHINGE>, nullptr},
  {"MOTION", "20", "Compute the motion", Kind::Flag, 0, 0, false, kZeroOne,
   [](TPCM& t, const Sink& s) { for (int k = 1; k <= 6; ++k) s(t.MOTION[k - 1], k, 0); }, nullptr},
  {"LODINR", "20", "Fairlead motions and line load RAOs", Kind::Flag, 0, 0, false, kZeroOne, one<&TPCM::LODINR>, nullptr},
  {"LODWAV", "20", "Static/dynamic line load RAO comparison", Kind::Flag, 0, 0, false, kZeroOne, one<&TPCM::LODWAV>, nullptr},
  {"LANCLN", "20", "Line load RAOs at the anchor", Kind::Flag, 0, 0, false, kZeroOne, one<&TPCM::LANCLN>, nullptr},
  {"RANPAG", "20", "Wave-frequency analysis at a set LF offset", Kind::Flag, 0, 0, false, kZeroOne, one<&TPCM::RANPAG>, nullptr},
  {"NLWVFG", "20", "Nonlinear large-amplitude WF line loads", Kind::Flag, 0, 0, false, kZeroOne, one<&TPCM::NLWVFG>, nullptr},
  {"INRLFG", "20", "Inertial correction of WF catenary loads", Kind::Flag, 0, 0, false, kZeroOne, one<&TPCM::INRLFG>, nullptr},
  {"NEXCLD_I", "20", "Lines excluded from inertial correction", Kind::Count, 0, 120, false, 0, one<&TPCM::NEXCLD_I>, nullptr},
  {"TENSRF", "20", "Constant tension surface for WF loads", Kind::Flag, 0, 0, false, kZeroOne, one<&TPCM::TENSRF>, nullptr},
  {"MS3DOF", "20", "Three-degree-of-freedom equilibrium search", Kind::Flag, 0, 0, false, kZeroOne, one<&TPCM::MS3DOF>, nullptr},
  {"ONLYLD", "20", "Only wave-frequency line load RAOs", Kind::Flag, 0, 0, false, kZeroOne, one<&TPCM::ONLYLD>, nullptr},
  {"NEWEQL", "20", "Search for an alternate equilibrium", Kind::Flag, 0, 0, false, kZeroOne, one<&TPCM::NEWEQL>, nullptr},
  {"LOCK_TRT", "20", "Lock the turret to the hull", Kind::Flag, 0, 0, false, kZeroOne, one<&TPCM::LOCK_TRT>, nullptr},
  {"LCURML", "20", "Current loads on lines and risers", Kind::Flag, 0, 0, false, kZeroOne, one<&TPCM::LCURML>, nullptr},
  {"SNPOFF", "20", "No individual line loads in snapshots", Kind::Flag, 0, 0, false, kZeroOne, one<&TPCM::SNPOFF>, nullptr},
  {"ELIPSM", "20", "Elliptical box for snapshot coordinates", Kind::Flag, 0, 0, false, kZeroOne, one<&TPCM::ELIPSM>, nullptr},
  {"LEGDFC", "20", "Legacy current-wave drift interaction", Kind::Flag, 0, 0, false, kZeroOne, one<&TPCM::LEGDFC>, nullptr},
  {"LEGPKF", "20", "Legacy peak LF motion and load model", Kind::Flag, 0, 0, false, kZeroOne, one<&TPCM::LEGPKF>, nullptr},
  {"LEGDRG", "20", "No wave absorption damping or excitation", Kind::Flag, 0, 0, false, kZeroOne, one<&TPCM::LEGDRG>, nullptr},
  {"LEGACY_ID", "20", "Legacy surge/sway normal modes", Kind::Flag, 0, 0, false, kZeroOne, one<&TPCM::LEGACY_ID>, nullptr},
  {"FORCE_GAUSS", "20", "Gaussian peak factors for LF motions", Kind::Flag, 0, 0, false, kZeroOne, one<&TPCM::FORCE_GAUSS>, nullptr},
  {"NEW_STYLE_SEMI_INTEG", "20", "Expanded grid for cross-correlation", Kind::Flag, 0, 0, false, kZeroOne, one<&TPCM::NEW_STYLE_SEMI_INTEG>, nullptr},
  {"EXLOUT", "20", "Prepare the summary file XCLDAT.qrpt", Kind::Flag, 0, 0, false, kZeroOne, one<&TPCM::EXLOUT>, nullptr},
  {"LFBASIN", "20", "Basin load units (kN) in the summary", Kind::Flag, 0, 0, false, kZeroOne, one<&TPCM::LFBASIN>, nullptr},
  {"GETSUCK", "20", "Wind and current vertical suction", Kind::Flag, 0, 0, false, kZeroOne, one<&BodyBlock::GETSUCK>, nullptr},
  {"LEG_WF_LOADS", "20", "Legacy wave-frequency line load method", Kind::Flag, 0, 0, false, kZeroOne, one<&TPCM::LEG_WF_LOADS>, nullptr},
  {"XTRMFL", "20", "Peak variability over a storm ensemble", Kind::Flag, 0, 0, false, kZeroOne, one<&TPCM::XTRMFL>, nullptr},

  // Output options 2 and statistics.
  {"ONETWO", "21", "Sigma level of statistical estimates", Kind::Flag, 0, 0, false, kZeroOne, one<&TPCM::ONETWO>, nullptr},
  {"RMSFLG", "21", "Spectral WF line load deviations", Kind::Flag, 0, 0, false, kZeroOne, one<&TPCM::RMSFLG>, nullptr},
  {"LBOUND", "21", "Peak line-load treatment", Kind::Flag, 0, 0, false, 0b11111u, one<&TPCM::LBOUND>, nullptr},
  {"IUNIT", "21", "Report destination", Kind::Flag, 0, 0, false, 0b1000010u, one<&TPCM::IUNIT>, nullptr, 0, 99},
  {"ALLRAO", "21", "Output RAOs at all spread sea angles", Kind::Flag, 0, 0, false, kZeroOne, one<&TPCM::ALLRAO>, nullptr},
  {"SQLFRC", "21", "Square-law driving force treatment", Kind::Flag, 0, 0, false, 0b111u, one<&TPCM::SQLFRC>, nullptr},
  {"DRAG_ONLY", "21", "Use only square-law driving forces", Kind::Flag, 0, 0, false, kZeroOne, one<&TPCM::DRAG_ONLY>, nullptr},
  {"NEGSUM", "21", "Output the vessel motions summary", Kind::Flag, 0, 0, false, kZeroOne, one<&TPCM::NEGSUM>, nullptr},
  {"LCGFLG", "21", "Report about the centre of gravity", Kind::Flag, 0, 0, false, kZeroOne, one<&TPCM::LCGFLG>, nullptr},
  {"LENDEG", "21", "Angular RAOs per unit wave amplitude", Kind::Flag, 0, 0, false, kZeroOne, one<&TPCM::LENDEG>, nullptr},
  {"QSFLAG2", "21", "Use \"2-d API quasi-static\" WF loads", Kind::Flag, 0, 0, false, kZeroOne, one<&TPCM::QSFLAG2>, nullptr},
  {"NBUG0", "21", "Debug option", Kind::Flag, 0, 0, false, kZeroOne, one<&TPCM::NBUG0>, nullptr},
  {"DURATN", "21", "Storm duration", Kind::Real, kLeastDuration, kMostDuration, false, 0, one<&TPCM::DURATN>, nullptr,
   0, -1, Unit::None, false, nullptr, 0.5},

  // Time-domain options.
  {"WriteAuxDatFiles", "22", "Prepare the time-domain support files", Kind::Flag, 0, 0, false, kZeroOne, one<&BodyBlock::WriteAuxDatFiles>, nullptr},
  {"SupressSemiDragSpec", "22", "Suppress the member-hull drag spectra", Kind::Flag, 0, 0, false, kZeroOne, one<&BodyBlock::SupressSemiDragSpec>, nullptr},
  {"ForceAllRebuilds", "22", "Force a rebuild of all support data", Kind::Flag, 0, 0, false, kZeroOne, one<&BodyBlock::ForceAllRebuilds>, nullptr},
  {"noMoor", "22", "Free-floating vessel without moorings", Kind::Flag, 0, 0, false, kZeroOne, one<&TPCM::noMoor>, nullptr},
  {"noEquil", "22", "Skip the background equilibrium search", Kind::Flag, 0, 0, false, kZeroOne, one<&TPCM::noEquil>, nullptr},
  {"cylMap", "22", "Cylindrical mooring force map", Kind::Flag, 0, 0, false, kZeroOne, one<&TPCM::cylMap>, nullptr},
  {"kvUserSWD", "22", "User still-water drag coefficients", Kind::Flag, 0, 0, false, kZeroOne, one<&TPCM::kvUserSWD>, nullptr},
  {"kvUserCM", "22", "User added-mass coefficients", Kind::Flag, 0, 0, false, kZeroOne, one<&TPCM::kvUserCM>, nullptr},
  {"CxUser", "22", "User still-water linear damping Cx", Kind::Real, 0, kMaxSpectral, false, 0, one<&BodyBlock::CxUser>, user_drag},
  {"CyUser", "22", "User still-water linear damping Cy", Kind::Real, 0, kMaxSpectral, false, 0, one<&BodyBlock::CyUser>, user_drag},
  {"CzUser", "22", "User still-water linear damping Cz", Kind::Real, 0, kMaxSpectral, false, 0, one<&BodyBlock::CzUser>, user_drag},
  {"CmxUser", "22", "User zero-frequency virtual-mass coefficient x", Kind::Real, 0, kMaxCoefficient, false, 0, one<&BodyBlock::CmxUser>, user_mass},
  {"CmyUser", "22", "User zero-frequency virtual-mass coefficient y", Kind::Real, 0, kMaxCoefficient, false, 0, one<&BodyBlock::CmyUser>, user_mass},
  {"CmzUser", "22", "User zero-frequency virtual-mass coefficient z", Kind::Real, 0, kMaxCoefficient, false, 0, one<&BodyBlock::CmzUser>, user_mass},
  {"excursionLimitDiameter", "22", "Diameter of the low-frequency excursion disc", Kind::Real, 0, kMaxLength, false, 0, one<&BodyBlock::excursionLimitDiameter>, nullptr},

  // The sublines' hydrodynamic data and the bottom friction: the line
  // dynamics and the friction table of the statics read them for every line.
  {"DIAM", "5", "Subline outside diameter", Kind::Real, 0, kMaxLength, false, 0,
   [](TPCM& t, const Sink& s) {
     for (int k = 1; k <= type_count(t); ++k)
       for (int e = 1; e <= elements(t, k); ++e) s(t.DIAM[k - 1][e - 1], e, k);
   }, nullptr},
  {"COFMST", "5", "Subline added mass coefficient", Kind::Real, 0, kMaxCoefficient, false, 0,
   [](TPCM& t, const Sink& s) {
     for (int k = 1; k <= type_count(t); ++k)
       for (int e = 1; e <= elements(t, k); ++e) s(t.COFMST[k - 1][e - 1], e, k);
   }, nullptr},
  {"COFDMT", "5", "Subline transverse drag coefficient", Kind::Real, 0, kMaxCoefficient, false, 0,
   [](TPCM& t, const Sink& s) {
     for (int k = 1; k <= type_count(t); ++k)
       for (int e = 1; e <= elements(t, k); ++e) s(t.COFDMT[k - 1][e - 1], e, k);
   }, nullptr},
  {"BTFRC0", "2", "Default bottom friction coefficient", Kind::Real, 0, kMaxEnhance, false, 0, one<&TPCM::BTFRC0>,
   nullptr},

  // Items of a wave system, wind, current or auxiliary force set that is off
  // are still written into the time-domain support files (the simulator's
  // input deck and the environment file take them as they stand): there they
  // are judged finite.
  {"SEAHDG", "18", "Wave heading", Kind::Real, -kMaxAngle, kMaxAngle, false, 0,
   [](TPCM& t, const Sink& s) { s(t.SEAHDG[0], 1, 0); }, deck_sea},
  {"SWHT", "18", "Significant height", Kind::Real, -kMaxHeight, kMaxHeight, false, 0,
   [](TPCM& t, const Sink& s) { s(t.SWHT[0], 1, 0); }, deck_sea},
  {"SWLHDG", "19", "Swell heading", Kind::Real, -kMaxAngle, kMaxAngle, false, 0, one<&TPCM::SWLHDG>, deck_swell},
  {"SWELHT", "19", "Swell significant height", Kind::Real, -kMaxHeight, kMaxHeight, false, 0, one<&TPCM::SWELHT>,
   deck_swell},
  {"SWELPD", "19", "Swell peak period", Kind::Real, -kMaxPeriod, kMaxPeriod, false, 0, one<&TPCM::SWELPD>, deck_swell},
  {"SWLHDG2", "19", "Second swell heading", Kind::Real, -kMaxAngle, kMaxAngle, false, 0, one<&TPCM::SWLHDG2>,
   deck_swell2},
  {"SWELHT2", "19", "Second swell significant height", Kind::Real, -kMaxHeight, kMaxHeight, false, 0,
   one<&TPCM::SWELHT2>, deck_swell2},
  {"SWELPD2", "19", "Second swell peak period", Kind::Real, -kMaxPeriod, kMaxPeriod, false, 0, one<&TPCM::SWELPD2>,
   deck_swell2},
  {"WNDSPD", "14", "Wind speed", Kind::Real, -kMaxSpeed, kMaxSpeed, false, 0, one<&TPCM::WNDSPD>, deck_wind},
  {"WNDHDG", "14", "Wind heading", Kind::Real, -kMaxAngle, kMaxAngle, false, 0, one<&TPCM::WNDHDG>, deck_wind},
  {"WNDDEN", "14", "Wind speed spectral density", Kind::Real, -kMaxFactor, kMaxFactor, false, 0, one<&TPCM::WNDDEN>,
   deck_wind_density},
  {"APIPRM", "14", "API wind spectrum parameter", Kind::Real, -kMaxFactor, kMaxFactor, false, 0, one<&TPCM::APIPRM>,
   deck_api_wind},
  {"WSPEC_HGT", "14", "NPD wind spectrum evaluation height", Kind::Real, -kMaxLength, kMaxLength, false, 0,
   one<&TPCM::WSPEC_HGT>, deck_npd_wind},
  {"CURSPD", "15", "Current speed", Kind::Real, -kMaxSpeed, kMaxSpeed, false, 0, one<&TPCM::CURSPD>, deck_current},
  {"CURHDG", "15", "Current heading", Kind::Real, -kMaxAngle, kMaxAngle, false, 0, one<&TPCM::CURHDG>, deck_current},
  {"CURDEN", "15", "Current speed spectral density", Kind::Real, -kMaxFactor, kMaxFactor, false, 0,
   one<&TPCM::CURDEN>, deck_current_density},
  {"XVFRC", "11", "Auxiliary force set 1 X force", Kind::Real, -kMaxForce, kMaxForce, false, 0, one<&BodyBlock::XVFRC>, deck_force1},
  {"YVFRC", "11", "Auxiliary force set 1 Y force", Kind::Real, -kMaxForce, kMaxForce, false, 0, one<&BodyBlock::YVFRC>, deck_force1},
  {"VESMOM", "11", "Auxiliary force set 1 Z moment", Kind::Real, -kMaxMoment, kMaxMoment, false, 0, one<&BodyBlock::VESMOM>, deck_force1},
  {"XVLOC", "11", "Auxiliary force set 1 x-coordinate", Kind::Coordinate, 0, 0, false, 0, one<&BodyBlock::XVLOC>, deck_force1},
  {"YVLOC", "11", "Auxiliary force set 1 y-coordinate", Kind::Coordinate, 0, 0, false, 0, one<&BodyBlock::YVLOC>, deck_force1},
  {"ZVLOC", "11", "Auxiliary force set 1 z-coordinate", Kind::Coordinate, 0, 0, false, 0, one<&BodyBlock::ZVLOC>, deck_force1},
  {"SPECF1", "11", "Auxiliary force set 1 force spectral value", Kind::Real, -kMaxSpectral, kMaxSpectral, false, 0, one<&BodyBlock::SPECF1>, deck_force1},
  {"SPECM1", "11", "Auxiliary force set 1 moment spectral value", Kind::Real, -kMaxSpectral, kMaxSpectral, false, 0, one<&BodyBlock::SPECM1>, deck_force1},
  {"FEXDP1", "11", "Auxiliary force set 1 force damping", Kind::Real, -kMaxSpectral, kMaxSpectral, false, 0, one<&BodyBlock::FEXDP1>, deck_force1},
  {"MEXDP1", "11", "Auxiliary force set 1 moment damping", Kind::Real, -kMaxSpectral, kMaxSpectral, false, 0, one<&BodyBlock::RTPCM8>, deck_force1},
  {"PKFCM1", "11", "Auxiliary force set 1 peak factor multiplier", Kind::Real, -kMaxPeakFactor, kMaxPeakFactor, false, 0, one<&BodyBlock::PKFCM1>, deck_force1},
  {"XVFRC2", "11", "Auxiliary force set 2 X force", Kind::Real, -kMaxForce, kMaxForce, false, 0, one<&BodyBlock::XVFRC2>, deck_force2},
  {"YVFRC2", "11", "Auxiliary force set 2 Y force", Kind::Real, -kMaxForce, kMaxForce, false, 0, one<&BodyBlock::YVFRC2>, deck_force2},
  {"VESMO2", "11", "Auxiliary force set 2 Z moment", Kind::Real, -kMaxMoment, kMaxMoment, false, 0, one<&BodyBlock::VESMO2>, deck_force2},
  {"XVLOC2", "11", "Auxiliary force set 2 x-coordinate", Kind::Coordinate, 0, 0, false, 0, one<&BodyBlock::XVLOC2>, deck_force2},
  {"YVLOC2", "11", "Auxiliary force set 2 y-coordinate", Kind::Coordinate, 0, 0, false, 0, one<&BodyBlock::YVLOC2>, deck_force2},
  {"ZVLOC2", "11", "Auxiliary force set 2 z-coordinate", Kind::Coordinate, 0, 0, false, 0, one<&BodyBlock::ZVLOC2>, deck_force2},
  {"SPECF2", "11", "Auxiliary force set 2 force spectral value", Kind::Real, -kMaxSpectral, kMaxSpectral, false, 0, one<&BodyBlock::SPECF2>, deck_force2},
  {"SPECM2", "11", "Auxiliary force set 2 moment spectral value", Kind::Real, -kMaxSpectral, kMaxSpectral, false, 0, one<&BodyBlock::SPECM2>, deck_force2},
  {"FEXDP2", "11", "Auxiliary force set 2 force damping", Kind::Real, -kMaxSpectral, kMaxSpectral, false, 0, one<&BodyBlock::FEXDP2>, deck_force2},
  {"MEXDP2", "11", "Auxiliary force set 2 moment damping", Kind::Real, -kMaxSpectral, kMaxSpectral, false, 0, one<&BodyBlock::MEXDP2>, deck_force2},
  {"PKFCM2", "11", "Auxiliary force set 2 peak factor multiplier", Kind::Real, -kMaxPeakFactor, kMaxPeakFactor, false, 0, one<&BodyBlock::PKFCM2>, deck_force2},
  {"XVFRC3", "11", "Auxiliary force set 3 X force", Kind::Real, -kMaxForce, kMaxForce, false, 0, one<&BodyBlock::XVFRC3>, deck_force3},
  {"YVFRC3", "11", "Auxiliary force set 3 Y force", Kind::Real, -kMaxForce, kMaxForce, false, 0, one<&BodyBlock::YVFRC3>, deck_force3},
  {"VESMO3", "11", "Auxiliary force set 3 Z moment", Kind::Real, -kMaxMoment, kMaxMoment, false, 0, one<&BodyBlock::VESMO3>, deck_force3},
  {"XVLOC3", "11", "Auxiliary force set 3 x-coordinate", Kind::Coordinate, 0, 0, false, 0, one<&BodyBlock::XVLOC3>, deck_force3},
  {"YVLOC3", "11", "Auxiliary force set 3 y-coordinate", Kind::Coordinate, 0, 0, false, 0, one<&BodyBlock::YVLOC3>, deck_force3},
  {"ZVLOC3", "11", "Auxiliary force set 3 z-coordinate", Kind::Coordinate, 0, 0, false, 0, one<&BodyBlock::ZVLOC3>, deck_force3},
  {"SPECF3", "11", "Auxiliary force set 3 force spectral value", Kind::Real, -kMaxSpectral, kMaxSpectral, false, 0, one<&BodyBlock::SPECF3>, deck_force3},
  {"SPECM3", "11", "Auxiliary force set 3 moment spectral value", Kind::Real, -kMaxSpectral, kMaxSpectral, false, 0, one<&BodyBlock::SPECM3>, deck_force3},
  {"FEXDP3", "11", "Auxiliary force set 3 force damping", Kind::Real, -kMaxSpectral, kMaxSpectral, false, 0, one<&BodyBlock::FEXDP3>, deck_force3},
  {"MEXDP3", "11", "Auxiliary force set 3 moment damping", Kind::Real, -kMaxSpectral, kMaxSpectral, false, 0, one<&BodyBlock::MEXDP3>, deck_force3},
  {"PKFCM3", "11", "Auxiliary force set 3 peak factor multiplier", Kind::Real, -kMaxPeakFactor, kMaxPeakFactor, false, 0, one<&BodyBlock::PKFCM3>, deck_force3},
};
// clang-format on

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

// The range of a real: "a finite number from 0.1 to 100000" ("above 0 and
// at most", "of at least", "of at most", or nothing but finite, as its
// bounds hold on either side).
std::string range_text(const Bounds& b) {
  const bool low = std::isfinite(b.lo), high = std::isfinite(b.hi);
  std::string s = "a finite number";
  if (low && high)
    s += (b.open ? " above " : " from ") + bound_text(b.lo) + (b.open ? " and at most " : " to ") + bound_text(b.hi);
  else if (low)
    s += (b.open ? " above " : " of at least ") + bound_text(b.lo);
  else if (high)
    s += " of at most " + bound_text(b.hi);
  return s;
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

// Checks one value of `item`; on a bad one fills `value` and `allowed` with
// the texts of the finding.
bool admissible(const Item& item, const TPCM& t, double v, int i, int j, std::string& value, std::string& allowed) {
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
      value = real_text(v);
      allowed = range_text(b);
      if (b.least > 0.0)
        allowed += item.both_signs ? ", and if not 0 of magnitude at least " + bound_text(b.least)
                                   : ", and if positive at least " + bound_text(b.least);
      if (!std::isnan(ceiling))
        allowed += std::string(b.least > 0.0 && !item.both_signs ? " and" : ", and if positive") + " less than " +
                   item.below->what + ", " + real_text(ceiling);
      if (floor > 0.0)  // a floor of 0 or less binds no positive value
        allowed += std::string(b.least > 0.0 && !item.both_signs ? " and" : ", and if positive") +
                   " not less than " + item.above->what + ", " + real_text(floor);
      if (item.follows != 0.0 && !displacement_admitted(t))
        allowed += " at any size (the bounds of a platform of less than " + bound_text(full_size_displacement(t)) +
                   " displacement follow its size, and DISPL on page 7 is " + real_text(t.DISPL()) + ")";
      else if (item.follows != 0.0 && platform_scale(t) < 1.0)
        allowed += " (the bounds of a platform of less than " +
                   bound_text(full_size_displacement(t)) +
                   " displacement follow its size; DISPL on page 7 is " + real_text(t.DISPL()) + ")";
      if (real_admits(item, b, ceiling, floor, v)) return true;
      // A refused value is never printed as an admitted one (as its bound).
      const float shown = std::strtof(value.c_str(), nullptr);
      if (std::isfinite(shown) && real_admits(item, b, ceiling, floor, shown)) {
        char buf[32];
        std::snprintf(buf, sizeof buf, "%.9g", v);
        value = buf;
      }
      return false;
    }
    case Kind::Coordinate: {
      const double reach = kFewDepths * site_scale(t);
      value = real_text(v);
      allowed = "a finite number from " + real_text(-reach) + " to " + real_text(reach);
      return std::isfinite(v) && std::fabs(v) <= reach;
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
  for (const Item& item : kItems)
    if (std::string_view(item.name) == name) return item;
  qio::internal_error(std::string("range check: no item ") + name);
}

bool within_own_range(const char* name, const TPCM& t) {
  const Item& item = item_named(name);
  double v = std::numeric_limits<double>::quiet_NaN();
  // The visit only reads the word here.
  item.visit(const_cast<TPCM&>(t), Sink([&](double w, void*, bool, int, int) { v = w; }));
  return real_admits(item, bounds_of(item, t), std::numeric_limits<double>::quiet_NaN(),
                     std::numeric_limits<double>::quiet_NaN(), v);
}

bool displacement_admitted(const TPCM& t) { return within_own_range("DISPL", t); }

// The text of a finding up to its value.
std::string finding_head(const Item& item, const std::string& where) {
  return std::string(item.what) + " (" + where + ") on page " + item.page + " is ";
}

}  // namespace

double most_table_load(const TPCM& t) { return kMostLineLoad * unit_factor(Unit::Force, t); }

std::vector<std::string> range_items() {
  std::vector<std::string> out;
  for (const Item& item : kItems)
    if (std::find(out.begin(), out.end(), item.name) == out.end()) out.emplace_back(item.name);
  return out;
}

std::vector<RangeProbe> range_probes(TPCM& t) {
  std::vector<RangeProbe> out;
  const auto* first = reinterpret_cast<const unsigned char*>(&t);
  for (const Item& item : kItems) {
    if (item.when && !item.when(t)) continue;
    bool seen = false;
    item.visit(t, Sink([&](double, void* word, bool integer, int i, int j) {
      if (seen) return;
      seen = true;
      const std::ptrdiff_t at = static_cast<const unsigned char*>(word) - first;
      if (at < 0 || static_cast<std::size_t>(at) >= sizeof(TPCM)) return;
      RangeProbe p;
      p.item = item.name;
      p.page = item.page;
      if (item.kind == Kind::Flag) {
        for (int v = 0; v < 32; ++v)
          if ((item.values >> v) & 1u) p.choices.push_back(v);
        if (item.also >= 0) p.choices.push_back(item.also);
      }
      p.finding = finding_head(item, element_name(item, i, j));
      p.word = 1 + static_cast<int>(at / 4);
      p.integer = integer;
      p.bad = bad_values(item, t, integer, i, j);
      p.edges = edge_values(item, t, integer, i, j);
      out.push_back(std::move(p));
    }));
  }
  return out;
}

void RNGCHK(int& WARNEM, int& FWARN) {
  TPCM& t = tpcm();
  const int unit = t.EDUNIT;
  bool cleared = false;
  for (const Item& item : kItems) {
    if (item.when && !item.when(t)) continue;
    bool found = false;
    std::string where, value, allowed;
    item.visit(t, Sink([&](double v, void*, bool, int i, int j) {
      if (found) return;
      if (!admissible(item, t, v, i, j, value, allowed)) {
        found = true;
        where = element_name(item, i, j);
      }
    }));
    if (!found) continue;
    // The screen as the other checks start it, cleared once before the first finding.
    if (!cleared && t.LCOPY == 0) CLEAR(unit);
    cleared = true;
    qio::write_line(unit, "");
    qio::write_line(unit, " ++> Fatal Warning: " + finding_head(item, where) + value + ";");
    qio::write_line(unit, "     it must be " + allowed + ".");
    WRNINC(FWARN, WARNEM, FWARN, unit, qio::kKeyboardUnit, 7);
  }
}

// The texts of a finding's value and bounds, for the checks that judge items
// beside the table in the same words.
std::string finding_value_text(double v) { return real_text(v); }
std::string finding_bound_text(double v) { return bound_text(v); }
