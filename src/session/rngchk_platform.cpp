// The first part of the range checks' table (session/rngchk_items.h): the
// site and units, the mooring lines and their types, the low-frequency
// dynamics, the vessel, its periods and damping, its low-frequency
// coefficients, the auxiliary forces with dynamic positioning and the hull
// members, with the bounds that only these items take and the conditions
// under which the analysis reads them.
#include <algorithm>
#include <cmath>
#include <limits>
#include <span>
#include <string>

#include "session/case_record.h"
#include "session/prerun_checks.h"
#include "session/rngchk_items.h"
#include "session/table_rows.h"
#include "vexnal/constants.h"
#include "vexnal/units_labels.h"

namespace rngchk {
namespace {

// The physical lower bounds of positive quantities, below what any real
// structure has in either unit system (feet or metres, kips or tonnes).
constexpr double kLeastLength = 0.01;     // lengths, depths, drafts, gyradii
constexpr double kLeastForce = 1.0e-3;    // loads, displacement, strengths
constexpr double kLeastDamping = 1.0e-4;  // percent of critical
constexpr double kMaxDamping = 1000.0;
constexpr double kBelowKeel = 1000.0;  // heights above the keel: this far below it at most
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

// What a real structure in a real sea has and what the analysis can compute,
// in metres, tonnes, seconds and knots (converted for feet and kips by the
// item's unit).  Each bound says why it lies where it does.
constexpr double kLeastWater = 950.0;       // kgw/m3: warm fresh water is 996; a margin for the editor's rounding
constexpr double kMostWater = 1250.0;       // kgw/m3: the saltiest brine lakes (1,240)
constexpr double kMostHull = 600.0;         // m: the largest floating structures are 490 m long, 125 m beam
constexpr double kMostKeelHeight = 300.0;   // m: a spar's centre of gravity lies within its 200 m hull
constexpr double kMostGyradius = 300.0;     // m: half the largest hull
constexpr double kLeastWaterplane = 1.0;    // m2: a small buoy's; the heave spring of a hull needs an area
                                            // (no area is negative: a negative one would cancel the heave
                                            // spring; 0 is a hull with no member through the waterline)
constexpr double kMostWaterplane = 1.0e5;   // m2: the largest floating structure's is 36,000
constexpr double kMostLineLoad = 1.0e5;     // t: ten times the strongest tendon or chain breaking load
constexpr double kLeastLineLoad = 0.1;      // t: a table starting below 100 kg of load has no line shape
constexpr double kLeastTableStart = 0.005;  // t: a table of 149 light tendons starts at 8 kg
// Immersed weight per unit length, tonnes per metre or kips per foot (the
// conversion below): a weightless line (0) is admitted and a buoyant one
// negative; a positive weight below a thin rope's, or a weight of either sign
// ten times the heaviest chain's, gives no line shape (the catenary iteration
// of the line tables overflows at 1e-30 and at -1e10).
constexpr double kLeastLineWeight = 1.0e-4;  // t/m: 100 g per metre, a thin synthetic rope
constexpr double kMostLineWeight = 10.0;     // t/m: ten times the heaviest chain (0.8 t/m)
// The dry weight per unit length is the same kind of quantity, with the same
// bounds: a positive one below a thin rope's or above ten times the heaviest
// chain's is no line's (a nonpositive one asks for the default estimate).
// It is the immersed weight and the weight of the water the line displaces,
// never less than the immersed weight (`above`).
constexpr double kLeastCompliance = 1.0e-9;   // per t: EA of 1e9 t, stiffer than any steel tendon (2e6 t)
constexpr double kMostCompliance = 1.0e-3;    // per t: EA of 1,000 t, a small nylon rope
constexpr double kMostCompliance2 = 1.0e-9;   // per t2: 0.1 % of strain at 1,000 t
constexpr double kMostCompliance3 = 1.0e-12;  // per t3: 0.1 % of strain at 1,000 t
constexpr double kMostAuxForce = 1.0e5;       // t: a sixth of the largest displacement afloat (600,000 t)
constexpr double kMostAuxMoment = 1.0e8;      // t m: that force on a 1,000 m arm
constexpr double kOneTurn = 360.0;            // degrees: a vessel heading lies within one turn either way
constexpr double kMostMemberDrag = 10.0;      // member drag coefficients: a bluff body's is at most about 2;
                                              // a negative one feeds energy to the motion
constexpr double kMostMemberArea = 1.0e4;     // m2: the largest column or pontoon section (100 m by 100 m)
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

// Counts of the arrays, limited to their bounds (a count outside them is
// reported by its own item, which comes first).
int members(const TPCM& t) { return std::clamp(t.NCYL, 0, 50); }
// The mean line profile values: fairlead angles (degrees), fairlead-anchor
// distances, tensions or horizontal forces, by LODTYP.
template <int kind>
bool profile_by(const TPCM& t) {
  return t.LODTYP == kind;
}
void mean_profile(TPCM& t, const Sink& s) {
  for (int i = 1; i <= line_count(t); ++i) s(t.HTENS[i - 1], i, 0);
}
// The member hull is in use for the vessel types that VESWRN marks semi-like.
bool member_hull(const TPCM& t) { return t.VESTYP() == 3 || t.VESTYP() == 5 || t.VESTYP() == 6; }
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
bool heading_control(const TPCM& t) { return (t.DPAFLG() & 1) != 0; }
// The user's DP spring: the simulation's estimate (bit 2) replaces it.
bool heading_spring(const TPCM& t) { return heading_control(t) && (t.DPAFLG() & 2) == 0; }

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
  const std::string unit = " " + table_load_unit(t.NUNTS);
  return "the rows that keep each load of the line tables within twice the load of the row before it, from " +
         finding_bound_text(spacing.rows.HMIN) + unit + " to " + finding_bound_text(t.TLOAD()) + unit +
         " (HMIN and TLOAD, page 2 items 4 and 3)";
}
const CountFloor kTableRows{table_rows_needed, table_rows_reason};

// The user's DP spring (page 11b item 5) that swings the platform's own yaw
// inertia at kLeastYawPeriod, in the case's units (g as the analysis takes
// it: 9.8 m/s2 or 32.152 ft/s2); NaN while the displacement (page 7) lies
// outside its own range or the yaw gyradius (page 8) gives no inertia.
double yaw_spring(const TPCM& t) {
  const double g = t.NUNTS == 0 ? kGravityEnglishDouble : kGravityMetricDouble;
  const double displ = t.DISPL(), r = t.YGYR();
  if (!(displacement_admitted(t) && std::isfinite(r) && r != 0.0)) return std::numeric_limits<double>::quiet_NaN();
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
const Floor kAboveImmersedWeight{"the subline's immersed weight", "WETWT", immersed_weight};

// clang-format off
const Item kPlatformItems[] = {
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
       for (int i = 1; i <= listed_line_count(t, k); ++i) s(t.LINTYP[k - 1][i - 1], i, k, {k, 0});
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
       for (int e = 1; e <= element_count(t, k); ++e) s(t.SLEN[k - 1][e - 1], e, k, {k, e});
   }, nullptr, kLeastLength, -1, Unit::None, false, nullptr, 1},
  {"WETWT", "5", "Subline immersed weight", Kind::Real, -kMostLineWeight, kMostLineWeight, false, 0,
   [](TPCM& t, const Sink& s) {
     for (int k = 1; k <= type_count(t); ++k)
       for (int e = 1; e <= element_count(t, k); ++e) s(t.WETWT[k - 1][e - 1], e, k, {k, e});
   }, nullptr, kLeastLineWeight, -1, Unit::WeightPerLength, true, nullptr, 2},
  {"DRYWT", "5", "Subline dry weight", Kind::Real, -kMostLineWeight, kMostLineWeight, false, 0,
   [](TPCM& t, const Sink& s) {
     for (int k = 1; k <= type_count(t); ++k)
       for (int e = 1; e <= element_count(t, k); ++e) s(t.DRYWT[k - 1][e - 1], e, k, {k, e});
   }, nullptr, kLeastLineWeight, -1, Unit::WeightPerLength, false, nullptr, 2, &kAboveImmersedWeight},
  // A breaking strength of 0 is none given (the line statics then judge the
  // subline by the table loads alone); a negative one is no strength at all.
  {"TBRK", "5", "Subline breaking strength", Kind::Real, 0, kMaxForce, false, 0,
   [](TPCM& t, const Sink& s) {
     for (int k = 1; k <= type_count(t); ++k)
       for (int e = 1; e <= element_count(t, k); ++e) s(t.TBRK[k - 1][e - 1], e, k, {k, e});
   }, nullptr, kLeastForce, -1, Unit::None, false, nullptr, 3},
  // Strain = a1 T + a2 T^2 + a3 T^3: a1 is the compliance 1/EA of a real
  // material, positive (no line is inextensible, and the line solution needs
  // its stretch); a2 and a3 bend the curve by a small part of it.
  {"ALPHA", "5", "Subline elastic coefficients", Kind::Real, kLeastCompliance, kMostCompliance, false, 0,
   [](TPCM& t, const Sink& s) {
     for (int k = 1; k <= type_count(t); ++k)
       for (int e = 1; e <= element_count(t, k); ++e) s(t.ALPHA[k - 1][e - 1][0], 1, e, {k, e});
   }, nullptr, 0, -1, Unit::Compliance, false, nullptr, -3},
  {"ALPHA", "5", "Subline elastic coefficients", Kind::Real, -kMostCompliance2, kMostCompliance2, false, 0,
   [](TPCM& t, const Sink& s) {
     for (int k = 1; k <= type_count(t); ++k)
       for (int e = 1; e <= element_count(t, k); ++e) s(t.ALPHA[k - 1][e - 1][1], 2, e, {k, e});
   }, nullptr, 0, -1, Unit::Compliance2, false, nullptr, -6},
  {"ALPHA", "5", "Subline elastic coefficients", Kind::Real, -kMostCompliance3, kMostCompliance3, false, 0,
   [](TPCM& t, const Sink& s) {
     for (int k = 1; k <= type_count(t); ++k)
       for (int e = 1; e <= element_count(t, k); ++e) s(t.ALPHA[k - 1][e - 1][2], 3, e, {k, e});
   }, nullptr, 0, -1, Unit::Compliance3, false, nullptr, -9},
  {"ANCHGT", "5", "Anchor depth", Kind::Coordinate, 0, 0, false, 0,
   [](TPCM& t, const Sink& s) { for (int k = 1; k <= type_count(t); ++k) s(t.ANCHGT[k - 1], k, 0, {k, 0}); }, nullptr},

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
       for (int c = 1; c <= 3; ++c) s(t.RCYLB[m - 1][c - 1], c, m, {0, m});
   }, member_hull},
  {"RCYLT", "12", "Member top coordinates", Kind::Coordinate, 0, 0, false, 0,
   [](TPCM& t, const Sink& s) {
     for (int m = 1; m <= members(t); ++m)
       for (int c = 1; c <= 3; ++c) s(t.RCYLT[m - 1][c - 1], c, m, {0, m});
   }, member_hull},
  {"DIAMS", "12", "Member dimensions", Kind::Real, 0, kMaxLength, false, 0,
   [](TPCM& t, const Sink& s) {
     for (int m = 1; m <= members(t); ++m)
       for (int c = 1; c <= 3; ++c) s(t.DIAMS[m - 1][c - 1], c, m, {0, m});
   }, member_hull},
  {"CYLCM", "12", "Member added-mass coefficients", Kind::Real, -kMaxFactor, kMaxFactor, false, 0,
   [](TPCM& t, const Sink& s) {
     for (int m = 1; m <= members(t); ++m)
       for (int c = 1; c <= 3; ++c) s(t.CYLCM[m - 1][c - 1], c, m, {0, m});
   }, member_hull},
  {"CYLCD", "12", "Member drag coefficients", Kind::Real, 0, kMostMemberDrag, false, 0,
   [](TPCM& t, const Sink& s) {
     for (int m = 1; m <= members(t); ++m)
       for (int c = 1; c <= 3; ++c) s(t.CYLCD[m - 1][c - 1], c, m, {0, m});
   }, member_hull},
  {"BOTTYP", "12", "Member base termination", Kind::Flag, 0, 0, false, 0b111u,
   [](TPCM& t, const Sink& s) { for (int m = 1; m <= members(t); ++m) s(t.BOTTYP[m - 1], m, 0, {0, m}); },
   member_hull},
  {"TOPTYP", "12", "Member top termination", Kind::Flag, 0, 0, false, 0b111u,
   [](TPCM& t, const Sink& s) { for (int m = 1; m <= members(t); ++m) s(t.TOPTYP[m - 1], m, 0, {0, m}); },
   member_hull},
  {"XAREA", "12", "Member cross-sectional area", Kind::Real, 0, kMostMemberArea, false, 0,
   [](TPCM& t, const Sink& s) { for (int m = 1; m <= members(t); ++m) s(t.XAREA[m - 1], m, 0, {0, m}); }, member_hull,
   0, -1, Unit::Area},
  {"CYLCMI", "12", "Member added-moment coefficients", Kind::Real, -kMaxFactor, kMaxFactor, false, 0,
   [](TPCM& t, const Sink& s) {
     for (int m = 1; m <= members(t); ++m)
       for (int c = 1; c <= 3; ++c) s(t.CYLCMI[m - 1][c - 1], c, m, {0, m});
   }, member_hull},
  {"CYLCDI", "12", "Member drag-moment coefficients", Kind::Real, 0, kMostMemberDrag, false, 0,
   [](TPCM& t, const Sink& s) {
     for (int m = 1; m <= members(t); ++m)
       for (int c = 1; c <= 3; ++c) s(t.CYLCDI[m - 1][c - 1], c, m, {0, m});
   }, member_hull},
  {"NCYLTP", "12", "Member cross-section profile", Kind::Flag, 0, 0, false, 0b111u,
   [](TPCM& t, const Sink& s) { for (int m = 1; m <= members(t); ++m) s(t.NCYLTP[m - 1], m, 0, {0, m}); }, member_hull},
  {"MASCMP", "12", "Member added-mass coefficients computed", Kind::Flag, 0, 0, false, 0b111u,
   [](TPCM& t, const Sink& s) { for (int m = 1; m <= members(t); ++m) s(t.MASCMP[m - 1], m, 0, {0, m}); }, member_hull},
  {"CCOFDX", "12", "Default member Mx-damping coefficient", Kind::Real, -kMaxFactor, kMaxFactor, false, 0, one<&TPCM::CCOFDX>, member_hull},
  {"CCOFDY", "12", "Default member My-damping coefficient", Kind::Real, -kMaxFactor, kMaxFactor, false, 0, one<&TPCM::CCOFDY>, member_hull},
  {"CCOFDZ", "12", "Default member Mz-damping coefficient", Kind::Real, -kMaxFactor, kMaxFactor, false, 0, one<&TPCM::CCOFDZ>, member_hull},
};
// clang-format on

}  // namespace

std::span<const Item> platform_items() { return kPlatformItems; }

}  // namespace rngchk

double most_table_load(const TPCM& t) { return rngchk::kMostLineLoad * rngchk::unit_factor(rngchk::Unit::Force, t); }
