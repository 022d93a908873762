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
// The bounds are generous: below what no real structure reaches, in either
// unit system; a coordinate lies within a few water depths (or vessel
// lengths) of the vessel.  Where VESWRN or LINWRN already judge a value with
// their own message (the depth, the gyradii, the vessel's dimensions and
// water-plane area, the wave periods and heights, the period count, the
// storm duration, the subline lengths and strengths, the layer span, line
// numbers above the line count), or the analysis gives it a meaning (a
// nonpositive smallest table load takes its default), the item here bounds
// only its magnitude and leaves the rest to that message.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <functional>
#include <string>

#include "session/case_record.h"
#include "session/prerun_checks.h"
#include "sysutl/fmt.h"
#include "sysutl/screen.h"
#include "sysutl/units.h"

namespace {

constexpr double kMaxLength = 1.0e5;   // length units: above any line, hull or depth
constexpr double kMaxDepth = 4.0e4;    // length units: deeper than any ocean
constexpr double kMaxForce = 1.0e10;   // force units: above any breaking load or displacement
constexpr double kMaxArea = 1.0e10;    // square length units
constexpr double kMaxPeriod = 1000.0;  // seconds
constexpr double kMaxHeight = 1000.0;  // wave heights and amplitudes (length units)
constexpr double kMaxAngle = 1.0e4;    // degrees (headings are reduced by the analysis)
constexpr double kMaxSpeed = 1000.0;   // knots
constexpr double kMaxFactor = 1.0e6;   // shape parameters and coefficients
constexpr double kFewDepths = 10.0;    // coordinates: this many depths or vessel lengths

enum class Kind {
  Flag,        // one of the values of a bit set
  Count,       // a whole number lo..hi
  Real,        // a finite number lo..hi (above lo when `open`)
  Coordinate,  // a finite number within kFewDepths of the site's scale
};

// The used elements of an item: each value with its (1-based) record indices;
// 0 for an index the item does not have.
using Sink = std::function<void(double value, int i, int j)>;
using Visit = void (*)(const TPCM&, const Sink&);
using When = bool (*)(const TPCM&);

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
};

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
int lines(const TPCM& t) { return std::clamp(t.NLIN, 0, 150); }
int types(const TPCM& t) { return std::clamp(t.NTYP, 0, 150); }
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
bool spread(const TPCM& t) { return t.LRANDM == 1 && t.LSPRED == 1; }
bool ochi(const TPCM& t) { return t.LRANDM == 1 && t.WAVTYP == 9; }
bool peak_periods(const TPCM& t) { return t.LRANDM == 1 && t.WAVTYP != 1 && t.WAVTYP != 7 && t.WAVTYP != 8; }
bool swell(const TPCM& t) { return t.LSWELL == 1; }
bool default_swell(const TPCM& t) { return t.LSWELL == 1 && t.SWLTYP == 0; }
bool swell2(const TPCM& t) { return t.LSWELL == 1 && t.LSWEL2 == 1; }
bool default_swell2(const TPCM& t) { return swell2(t) && t.SWLTYP2 == 0; }
bool wind(const TPCM& t) { return t.LWIND == 1; }
bool current(const TPCM& t) { return t.LCURNT == 1; }
bool current_profile(const TPCM& t) { return t.LCURNT == 1 && t.LCSTCR == 2; }
// The member hull is in use for the vessel types that VESWRN marks semi-like.
bool member_hull(const TPCM& t) { return t.VESTYP() == 3 || t.VESTYP() == 5 || t.VESTYP() == 6; }

constexpr unsigned kZeroOne = 0b11u;

// clang-format off
const Item kItems[] = {
  // Site and units.
  {"NUNTS", "1", "Units of measure", Kind::Flag, 0, 0, false, kZeroOne,
   [](const TPCM& t, const Sink& s) { s(t.NUNTS, 0, 0); }, nullptr},
  {"DEPTH", "1", "Site water depth", Kind::Real, -kMaxDepth, kMaxDepth, false, 0,
   [](const TPCM& t, const Sink& s) { s(t.DEPTH, 0, 0); }, nullptr},
  {"DWATR", "1", "Water density", Kind::Real, 0, 2000, false, 0,
   [](const TPCM& t, const Sink& s) { s(t.DWATR, 0, 0); }, nullptr},

  // Mooring counts first: the arrays below are read by them.
  {"NLIN", "2", "Number of mooring lines", Kind::Count, 1, 150, false, 0,
   [](const TPCM& t, const Sink& s) { s(t.NLIN, 0, 0); }, nullptr},
  {"NTYP", "2", "Number of line types", Kind::Count, 1, 150, false, 0,
   [](const TPCM& t, const Sink& s) { s(t.NTYP, 0, 0); }, nullptr},
  {"TLOAD", "2", "Largest horizontal load of line tables", Kind::Real, 0, kMaxForce, true, 0,
   [](const TPCM& t, const Sink& s) { s(t.TLOAD(), 0, 0); }, nullptr},
  {"HMIN", "2", "Smallest horizontal load of line tables", Kind::Real, -kMaxForce, kMaxForce, false, 0,
   [](const TPCM& t, const Sink& s) { s(t.HMIN(), 0, 0); }, nullptr},
  {"NUMTAB", "2", "Rows of the line tables", Kind::Count, 2, 90, false, 0,
   [](const TPCM& t, const Sink& s) { s(t.NUMTAB(), 0, 0); }, nullptr},
  {"LODTYP", "2", "Mean line profile given by", Kind::Flag, 0, 0, false, 0b1111u,
   [](const TPCM& t, const Sink& s) { s(t.LODTYP, 0, 0); }, nullptr},
  {"HTENS", "2", "Mean line profile values", Kind::Real, -kMaxForce, kMaxForce, false, 0,
   [](const TPCM& t, const Sink& s) { for (int i = 1; i <= lines(t); ++i) s(t.HTENS[i - 1], i, 0); }, nullptr},
  {"DRAFT", "2", "Mean vessel draft", Kind::Real, -kMaxLength, kMaxLength, false, 0,
   [](const TPCM& t, const Sink& s) { s(t.DRAFT(), 0, 0); }, nullptr},
  {"NLINE", "3", "Lines of each line type", Kind::Count, 0, 150, false, 0,
   [](const TPCM& t, const Sink& s) { for (int k = 1; k <= types(t); ++k) s(t.NLINE[k - 1], k, 0); }, nullptr},
  {"NELEM", "3", "Sublines of each line type", Kind::Count, 1, 25, false, 0,
   [](const TPCM& t, const Sink& s) { for (int k = 1; k <= types(t); ++k) s(t.NELEM[k - 1], k, 0); }, nullptr},
  {"LINTYP", "3", "Line numbers of each line type", Kind::Count, 1, 150, false, 0,
   [](const TPCM& t, const Sink& s) {
     for (int k = 1; k <= types(t); ++k)
       for (int i = 1; i <= listed(t, k); ++i) s(t.LINTYP[k - 1][i - 1], i, k);
   }, nullptr},
  {"RFLD", "3", "Fairlead coordinates of the lines", Kind::Coordinate, 0, 0, false, 0,
   [](const TPCM& t, const Sink& s) {
     for (int i = 1; i <= lines(t); ++i)
       for (int c = 1; c <= 3; ++c) s(t.RFLD[i - 1][c - 1], c, i);
   }, nullptr},
  {"ANGDEP", "3", "Departure angles of the lines", Kind::Real, -kMaxAngle, kMaxAngle, false, 0,
   [](const TPCM& t, const Sink& s) { for (int i = 1; i <= lines(t); ++i) s(t.ANGDEP[i - 1], i, 0); }, nullptr},
  {"RMCTR", "3", "Mooring moment evaluation centre", Kind::Coordinate, 0, 0, false, 0,
   [](const TPCM& t, const Sink& s) { for (int c = 1; c <= 3; ++c) s(t.RMCTR[c - 1], c, 0); }, nullptr},
  {"XSALM", "3", "Turret centroid x-coordinate", Kind::Coordinate, 0, 0, false, 0,
   [](const TPCM& t, const Sink& s) { s(t.XSALM(), 0, 0); }, nullptr},
  {"IVESL", "3", "Motion-report points", Kind::Count, 0, 149, false, 0,
   [](const TPCM& t, const Sink& s) { s(t.IVESL(), 0, 0); }, nullptr},
  {"RACC", "3", "Motion-report point coordinates", Kind::Coordinate, 0, 0, false, 0,
   [](const TPCM& t, const Sink& s) {
     for (int i = 1; i <= std::clamp(t.IVESL(), 0, 149); ++i)
       for (int c = 1; c <= 3; ++c) s(t.RACC()[i - 1][c - 1], c, i);
   }, nullptr},
  {"NDYNEV", "4", "Lines selected for dynamic evaluation", Kind::Count, 0, 150, false, 0,
   [](const TPCM& t, const Sink& s) { s(t.NDYNEV, 0, 0); }, nullptr},
  {"IDYNEV", "4", "Lines selected for dynamic evaluation", Kind::Count, 1, 150, false, 0,
   [](const TPCM& t, const Sink& s) {
     for (int j = 1; j <= std::clamp(t.NDYNEV, 0, 150); ++j) s(t.IDYNEV[j - 1], j, 0);
   }, nullptr},
  {"NLAYER", "4", "Vertical interpolation layers", Kind::Count, 1, 29, false, 0,
   [](const TPCM& t, const Sink& s) { s(t.NLAYER, 0, 0); }, nullptr},
  {"ZSPAN", "4", "Vertical span of the layers", Kind::Real, -kMaxLength, kMaxLength, false, 0,
   [](const TPCM& t, const Sink& s) { s(t.ZSPAN, 0, 0); }, nullptr},

  // Line types, per (subline, line type).
  {"SLEN", "5", "Subline length", Kind::Real, -kMaxLength, kMaxLength, false, 0,
   [](const TPCM& t, const Sink& s) {
     for (int k = 1; k <= types(t); ++k)
       for (int e = 1; e <= elements(t, k); ++e) s(t.SLEN[k - 1][e - 1], e, k);
   }, nullptr},
  {"WETWT", "5", "Subline immersed weight", Kind::Real, -kMaxForce, kMaxForce, false, 0,
   [](const TPCM& t, const Sink& s) {
     for (int k = 1; k <= types(t); ++k)
       for (int e = 1; e <= elements(t, k); ++e) s(t.WETWT[k - 1][e - 1], e, k);
   }, nullptr},
  {"DRYWT", "5", "Subline dry weight", Kind::Real, -kMaxForce, kMaxForce, false, 0,
   [](const TPCM& t, const Sink& s) {
     for (int k = 1; k <= types(t); ++k)
       for (int e = 1; e <= elements(t, k); ++e) s(t.DRYWT[k - 1][e - 1], e, k);
   }, nullptr},
  {"TBRK", "5", "Subline breaking strength", Kind::Real, -kMaxForce, kMaxForce, false, 0,
   [](const TPCM& t, const Sink& s) {
     for (int k = 1; k <= types(t); ++k)
       for (int e = 1; e <= elements(t, k); ++e) s(t.TBRK[k - 1][e - 1], e, k);
   }, nullptr},
  {"ALPHA", "5", "Subline elastic coefficients", Kind::Real, -1.0e30, 1.0e30, false, 0,
   [](const TPCM& t, const Sink& s) {
     for (int k = 1; k <= types(t); ++k)
       for (int e = 1; e <= elements(t, k); ++e)
         for (int a = 1; a <= 3; ++a) s(t.ALPHA[k - 1][e - 1][a - 1], a, e);
   }, nullptr},
  {"ANCHGT", "5", "Anchor depth", Kind::Coordinate, 0, 0, false, 0,
   [](const TPCM& t, const Sink& s) { for (int k = 1; k <= types(t); ++k) s(t.ANCHGT[k - 1], k, 0); }, nullptr},

  // Vessel.
  {"DISPL", "7", "Displacement", Kind::Real, -kMaxForce, kMaxForce, false, 0,
   [](const TPCM& t, const Sink& s) { s(t.DISPL(), 0, 0); }, nullptr},
  {"LWL", "7", "Waterline length", Kind::Real, -kMaxLength, kMaxLength, false, 0,
   [](const TPCM& t, const Sink& s) { s(t.LWL(), 0, 0); }, nullptr},
  {"BWL", "7", "Waterline beam", Kind::Real, -kMaxLength, kMaxLength, false, 0,
   [](const TPCM& t, const Sink& s) { s(t.BWL(), 0, 0); }, nullptr},
  {"AWP", "7", "Water plane area", Kind::Real, -kMaxArea, kMaxArea, false, 0,
   [](const TPCM& t, const Sink& s) { s(t.AWP(), 0, 0); }, nullptr},
  {"VKG", "7", "Centre of gravity above keel", Kind::Real, -kMaxLength, kMaxLength, false, 0,
   [](const TPCM& t, const Sink& s) { s(t.VKG(), 0, 0); }, nullptr},
  {"VKMT", "7", "Transverse metacentre above keel", Kind::Real, -kMaxLength, kMaxLength, false, 0,
   [](const TPCM& t, const Sink& s) { s(t.VKMT(), 0, 0); }, nullptr},
  {"VKML", "7", "Longitudinal metacentre above keel", Kind::Real, -kMaxLength, kMaxLength, false, 0,
   [](const TPCM& t, const Sink& s) { s(t.VKML(), 0, 0); }, nullptr},
  {"PGYR", "8", "Pitch radius of gyration", Kind::Real, -kMaxLength, kMaxLength, false, 0,
   [](const TPCM& t, const Sink& s) { s(t.PGYR(), 0, 0); }, nullptr},
  {"RGYR", "8", "Roll radius of gyration", Kind::Real, -kMaxLength, kMaxLength, false, 0,
   [](const TPCM& t, const Sink& s) { s(t.RGYR(), 0, 0); }, nullptr},
  {"YGYR", "8", "Yaw radius of gyration", Kind::Real, -kMaxLength, kMaxLength, false, 0,
   [](const TPCM& t, const Sink& s) { s(t.YGYR(), 0, 0); }, nullptr},

  // Hull members.
  {"NCYL", "12", "Number of members", Kind::Count, 0, 50, false, 0,
   [](const TPCM& t, const Sink& s) { s(t.NCYL, 0, 0); }, member_hull},
  {"RCYLB", "12", "Member base coordinates", Kind::Coordinate, 0, 0, false, 0,
   [](const TPCM& t, const Sink& s) {
     for (int m = 1; m <= members(t); ++m)
       for (int c = 1; c <= 3; ++c) s(t.RCYLB[m - 1][c - 1], c, m);
   }, member_hull},
  {"RCYLT", "12", "Member top coordinates", Kind::Coordinate, 0, 0, false, 0,
   [](const TPCM& t, const Sink& s) {
     for (int m = 1; m <= members(t); ++m)
       for (int c = 1; c <= 3; ++c) s(t.RCYLT[m - 1][c - 1], c, m);
   }, member_hull},
  {"DIAMS", "12", "Member dimensions", Kind::Real, 0, kMaxLength, false, 0,
   [](const TPCM& t, const Sink& s) {
     for (int m = 1; m <= members(t); ++m)
       for (int c = 1; c <= 3; ++c) s(t.DIAMS[m - 1][c - 1], c, m);
   }, member_hull},
  {"CYLCM", "12", "Member added-mass coefficients", Kind::Real, -kMaxFactor, kMaxFactor, false, 0,
   [](const TPCM& t, const Sink& s) {
     for (int m = 1; m <= members(t); ++m)
       for (int c = 1; c <= 3; ++c) s(t.CYLCM[m - 1][c - 1], c, m);
   }, member_hull},
  {"CYLCD", "12", "Member drag coefficients", Kind::Real, -kMaxFactor, kMaxFactor, false, 0,
   [](const TPCM& t, const Sink& s) {
     for (int m = 1; m <= members(t); ++m)
       for (int c = 1; c <= 3; ++c) s(t.CYLCD[m - 1][c - 1], c, m);
   }, member_hull},
  {"BOTTYP", "12", "Member base termination", Kind::Flag, 0, 0, false, 0b111u,
   [](const TPCM& t, const Sink& s) { for (int m = 1; m <= members(t); ++m) s(t.BOTTYP[m - 1], m, 0); },
   member_hull},
  {"TOPTYP", "12", "Member top termination", Kind::Flag, 0, 0, false, 0b111u,
   [](const TPCM& t, const Sink& s) { for (int m = 1; m <= members(t); ++m) s(t.TOPTYP[m - 1], m, 0); },
   member_hull},

  // Wind and current.
  {"LWIND", "13", "Simulate wind", Kind::Flag, 0, 0, false, kZeroOne,
   [](const TPCM& t, const Sink& s) { s(t.LWIND, 0, 0); }, nullptr},
  {"LCURNT", "13", "Simulate current", Kind::Flag, 0, 0, false, kZeroOne,
   [](const TPCM& t, const Sink& s) { s(t.LCURNT, 0, 0); }, nullptr},
  {"WNDTYP", "14", "Wind spectrum type", Kind::Count, 1, 6, false, 0,
   [](const TPCM& t, const Sink& s) { s(t.WNDTYP, 0, 0); }, wind},
  {"WNDSPD", "14", "Wind speed", Kind::Real, 0, kMaxSpeed, false, 0,
   [](const TPCM& t, const Sink& s) { s(t.WNDSPD, 0, 0); }, wind},
  {"WNDHDG", "14", "Wind heading", Kind::Real, -kMaxAngle, kMaxAngle, false, 0,
   [](const TPCM& t, const Sink& s) { s(t.WNDHDG, 0, 0); }, wind},
  {"CURTYP", "15", "Current spectrum type", Kind::Count, 0, 3, false, 0,
   [](const TPCM& t, const Sink& s) { s(t.CURTYP, 0, 0); }, current},
  {"CURSPD", "15", "Current speed", Kind::Real, 0, kMaxSpeed, false, 0,
   [](const TPCM& t, const Sink& s) { s(t.CURSPD, 0, 0); }, current},
  {"CURHDG", "15", "Current heading", Kind::Real, -kMaxAngle, kMaxAngle, false, 0,
   [](const TPCM& t, const Sink& s) { s(t.CURHDG, 0, 0); }, current},
  {"NCURNT", "15", "Points of the current profile", Kind::Count, 0, 5, false, 0,
   [](const TPCM& t, const Sink& s) { s(t.NCURNT, 0, 0); }, current_profile},
  {"DPTHI", "15", "Current profile depths", Kind::Real, -kMaxDepth, kMaxDepth, false, 0,
   [](const TPCM& t, const Sink& s) { for (int i = 1; i <= std::clamp(t.NCURNT, 0, 5); ++i) s(t.DPTHI[i - 1], i, 0); },
   current_profile},
  {"VELI", "15", "Current profile speeds", Kind::Real, -kMaxSpeed, kMaxSpeed, false, 0,
   [](const TPCM& t, const Sink& s) { for (int i = 1; i <= std::clamp(t.NCURNT, 0, 5); ++i) s(t.VELI[i - 1], i, 0); },
   current_profile},

  // Regular waves and the wave periods.
  {"NWP", "17", "Number of different periods", Kind::Count, 0, 100, false, 0,
   [](const TPCM& t, const Sink& s) { s(t.NWP, 0, 0); }, nullptr},
  {"T", "17", "Wave periods", Kind::Real, -kMaxPeriod, kMaxPeriod, false, 0,
   [](const TPCM& t, const Sink& s) { for (int i = 1; i <= std::clamp(t.NWP, 0, 100); ++i) s(t.T[i - 1], i, 0); },
   nullptr},
  {"NDIR", "17", "Number of regular-wave headings", Kind::Count, 0, 12, false, 0,
   [](const TPCM& t, const Sink& s) { s(t.NDIR, 0, 0); }, nullptr},
  {"WAVHDG", "17", "Wave heading", Kind::Real, -kMaxAngle, kMaxAngle, false, 0,
   [](const TPCM& t, const Sink& s) { for (int i = 1; i <= std::clamp(t.NDIR, 1, 12); ++i) s(t.WAVHDG[i - 1], i, 0); },
   nullptr},
  {"LSLPHT", "17", "Constant wave height or wave slope", Kind::Flag, 0, 0, false, kZeroOne,
   [](const TPCM& t, const Sink& s) { s(t.LSLPHT, 0, 0); }, nullptr},
  {"SLPHT", "17", "Wave height or slope", Kind::Real, -kMaxHeight, kMaxHeight, false, 0,
   [](const TPCM& t, const Sink& s) { s(t.SLPHT, 0, 0); }, nullptr},

  // Irregular waves.
  {"LRANDM", "18", "Simulate irregular waves", Kind::Flag, 0, 0, false, kZeroOne,
   [](const TPCM& t, const Sink& s) { s(t.LRANDM, 0, 0); }, nullptr},
  {"WAVTYP", "18", "Wave type", Kind::Count, 0, 10, false, 0,
   [](const TPCM& t, const Sink& s) { s(t.WAVTYP, 0, 0); }, irregular},
  {"NSEAHT", "18", "Number of significant heights", Kind::Count, 0, 6, false, 0,
   [](const TPCM& t, const Sink& s) { s(t.NSEAHT, 0, 0); }, irregular},
  {"SWHT", "18", "Significant height", Kind::Real, -kMaxHeight, kMaxHeight, false, 0,
   [](const TPCM& t, const Sink& s) { for (int i = 1; i <= sea_states(t); ++i) s(t.SWHT[i - 1], i, 0); },
   irregular},
  {"SIGPD", "18", "Spectrum peak period", Kind::Real, -kMaxPeriod, kMaxPeriod, false, 0,
   [](const TPCM& t, const Sink& s) { for (int i = 1; i <= sea_states(t); ++i) s(t.SIGPD[i - 1], i, 0); },
   peak_periods},
  {"WAVWID", "18", "Spectral bandwidth parameter", Kind::Real, -kMaxFactor, kMaxFactor, false, 0,
   [](const TPCM& t, const Sink& s) { s(t.WAVWID, 0, 0); }, irregular},
  {"JONGAM", "18", "JONSWAP \"Gamma\" Parameter", Kind::Real, -kMaxFactor, kMaxFactor, false, 0,
   [](const TPCM& t, const Sink& s) { s(t.JONGAM, 0, 0); }, irregular},
  {"JONPL", "18", "JONSWAP \"Sigma a\" Shape Parameter", Kind::Real, -kMaxFactor, kMaxFactor, false, 0,
   [](const TPCM& t, const Sink& s) { s(t.JONPL, 0, 0); }, irregular},
  {"JONPG", "18", "JONSWAP \"Sigma b\" Shape Parameter", Kind::Real, -kMaxFactor, kMaxFactor, false, 0,
   [](const TPCM& t, const Sink& s) { s(t.JONPG, 0, 0); }, irregular},
  {"N_OCHI_COMP", "18", "Number of Ochi-Hubble wave components", Kind::Count, 0, 4, false, 0,
   [](const TPCM& t, const Sink& s) { s(t.N_OCHI_COMP, 0, 0); }, ochi},
  {"OCHI_LAMBDA", "18", "Component Lambda Values", Kind::Real, -kMaxFactor, kMaxFactor, false, 0,
   [](const TPCM& t, const Sink& s) {
     for (int i = 1; i <= std::clamp(t.N_OCHI_COMP, 1, 4); ++i) s(t.OCHI_LAMBDA()[i - 1], i, 0);
   }, ochi},
  {"NSEAHG", "18", "Number of wave headings", Kind::Count, 0, 37, false, 0,
   [](const TPCM& t, const Sink& s) { s(t.NSEAHG, 0, 0); }, irregular},
  {"SEAHDG", "18", "Wave heading", Kind::Real, -kMaxAngle, kMaxAngle, false, 0,
   [](const TPCM& t, const Sink& s) { for (int i = 1; i <= std::clamp(t.NSEAHG, 1, 37); ++i) s(t.SEAHDG[i - 1], i, 0); },
   irregular},
  {"LSPRED", "18", "Azimuthal spreading of irregular wave energy", Kind::Flag, 0, 0, false, kZeroOne,
   [](const TPCM& t, const Sink& s) { s(t.LSPRED, 0, 0); }, nullptr},
  {"COSEXP", "18", "Wave spreading index", Kind::Real, 0, 1000, false, 0,
   [](const TPCM& t, const Sink& s) { s(t.COSEXP, 0, 0); }, spread},
  {"ANGSEC", "18", "Sector size containing wave energy", Kind::Real, 0, 720, true, 0,
   [](const TPCM& t, const Sink& s) { s(t.ANGSEC, 0, 0); }, spread},
  {"NA", "18", "Number of angular wedges", Kind::Count, 0, 36, false, 0,
   [](const TPCM& t, const Sink& s) { s(t.NA, 0, 0); }, nullptr},

  // Swells.
  {"LSWELL", "19", "Simulate swell", Kind::Flag, 0, 0, false, kZeroOne,
   [](const TPCM& t, const Sink& s) { s(t.LSWELL, 0, 0); }, nullptr},
  {"SWLTYP", "19", "Swell type", Kind::Count, 0, 10, false, 0,
   [](const TPCM& t, const Sink& s) { s(t.SWLTYP, 0, 0); }, swell},
  {"SWLHDG", "19", "Swell heading", Kind::Real, -kMaxAngle, kMaxAngle, false, 0,
   [](const TPCM& t, const Sink& s) { s(t.SWLHDG, 0, 0); }, swell},
  {"SWELHT", "19", "Swell significant height", Kind::Real, -kMaxHeight, kMaxHeight, false, 0,
   [](const TPCM& t, const Sink& s) { s(t.SWELHT, 0, 0); }, swell},
  {"SWELPD", "19", "Swell peak period", Kind::Real, -kMaxPeriod, kMaxPeriod, false, 0,
   [](const TPCM& t, const Sink& s) { s(t.SWELPD, 0, 0); }, swell},
  {"SWLWID", "19", "Swell spectral bandwidth parameter", Kind::Real, -kMaxFactor, kMaxFactor, false, 0,
   [](const TPCM& t, const Sink& s) { s(t.SWLWID, 0, 0); }, default_swell},
  {"LSWEL2", "19", "Simulate a second swell", Kind::Flag, 0, 0, false, kZeroOne,
   [](const TPCM& t, const Sink& s) { s(t.LSWEL2, 0, 0); }, swell},
  {"SWLTYP2", "19", "Second swell type", Kind::Count, 0, 10, false, 0,
   [](const TPCM& t, const Sink& s) { s(t.SWLTYP2, 0, 0); }, swell2},
  {"SWLHDG2", "19", "Second swell heading", Kind::Real, -kMaxAngle, kMaxAngle, false, 0,
   [](const TPCM& t, const Sink& s) { s(t.SWLHDG2, 0, 0); }, swell2},
  {"SWELHT2", "19", "Second swell significant height", Kind::Real, -kMaxHeight, kMaxHeight, false, 0,
   [](const TPCM& t, const Sink& s) { s(t.SWELHT2, 0, 0); }, swell2},
  {"SWELPD2", "19", "Second swell peak period", Kind::Real, -kMaxPeriod, kMaxPeriod, false, 0,
   [](const TPCM& t, const Sink& s) { s(t.SWELPD2, 0, 0); }, swell2},
  {"SWLWID2", "19", "Second swell spectral bandwidth parameter", Kind::Real, -kMaxFactor, kMaxFactor, false, 0,
   [](const TPCM& t, const Sink& s) { s(t.SWLWID2, 0, 0); }, default_swell2},

  // Statistics.
  {"DURATN", "21", "Storm duration", Kind::Real, -1.0e4, 1.0e4, false, 0,
   [](const TPCM& t, const Sink& s) { s(t.DURATN, 0, 0); }, nullptr},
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

std::string flag_text(unsigned values) {
  std::string s;
  for (int v = 0; v < 32; ++v)
    if ((values >> v) & 1u) s += (s.empty() ? "" : ", ") + std::to_string(v);
  return "one of " + s;
}

// The record name of an element: NAME, NAME(i) or NAME(i,j).
std::string element_name(const Item& item, int i, int j) {
  std::string s = item.name;
  if (i > 0) s += "(" + std::to_string(i) + (j > 0 ? "," + std::to_string(j) : "") + ")";
  return s;
}

// Checks one value of `item`; on a bad one fills `value` and `allowed` with
// the texts of the finding.
bool admissible(const Item& item, const TPCM& t, double v, std::string& value, std::string& allowed) {
  switch (item.kind) {
    case Kind::Flag: {
      const bool ok = v >= 0.0 && v < 32.0 && ((item.values >> static_cast<unsigned>(v)) & 1u) != 0;
      value = std::to_string(static_cast<long long>(v));
      allowed = flag_text(item.values);
      return ok;
    }
    case Kind::Count: {
      const double hi = item.hi;
      value = std::to_string(static_cast<long long>(v));
      allowed = "a whole number from " + std::to_string(static_cast<long long>(item.lo)) + " to " +
                std::to_string(static_cast<long long>(hi));
      return v >= item.lo && v <= hi;
    }
    case Kind::Real: {
      value = real_text(v);
      allowed = std::string("a finite number ") + (item.open ? "above " : "from ") + real_text(item.lo) +
                (item.open ? " and at most " : " to ") + real_text(item.hi);
      return std::isfinite(v) && (item.open ? v > item.lo : v >= item.lo) && v <= item.hi;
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

}  // namespace

void RNGCHK(int& WARNEM, int& FWARN) {
  const TPCM& t = tpcm();
  const int unit = t.EDUNIT;
  bool cleared = false;
  for (const Item& item : kItems) {
    if (item.when && !item.when(t)) continue;
    bool found = false;
    std::string where, value, allowed;
    item.visit(t, [&](double v, int i, int j) {
      if (found) return;
      if (!admissible(item, t, v, value, allowed)) {
        found = true;
        where = element_name(item, i, j);
      }
    });
    if (!found) continue;
    // The screen as the other checks start it, cleared once before the first finding.
    if (!cleared && t.LCOPY == 0) CLEAR(unit);
    cleared = true;
    qio::write_line(unit, "");
    qio::write_line(unit, " ++> Fatal Warning: " + std::string(item.what) + " (" + where + ") on page " + item.page +
                              " is " + value + ";");
    qio::write_line(unit, "     it must be " + allowed + ".");
    WRNINC(FWARN, WARNEM, FWARN, unit, qio::kKeyboardUnit, 7);
  }
}
