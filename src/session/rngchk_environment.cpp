// The second part of the range checks' table (session/rngchk_items.h): the
// wind and current, the regular and irregular waves and the swells, the
// output and time-domain options, the sublines' hydrodynamic data and the
// bottom friction, and the items of the systems that are off which the
// support files still take, with the bounds that only these items take and
// the conditions under which the analysis reads them.
#include <algorithm>
#include <span>

#include "session/case_record.h"
#include "session/rngchk_items.h"
#include "vexnal/variance_share.h"

namespace rngchk {
namespace {

// Generous upper bounds, in the case's units.
constexpr double kMaxMoment = 1.0e15;  // force x length units: above any moment
// Far wider than kMostSeaHeight, because this bound serves the regular-wave height, the line
// extension amplitude and the heights of seas and swells that are off. Raising it loosens all of
// these entries together, while the heights of an active irregular sea or swell keep their own
// limit of 30 m.
constexpr double kMaxHeight = 1000.0;  // wave heights and amplitudes (length units)

// The physical lower bounds of positive quantities, below what any real
// structure has in either unit system (feet or metres, kips or tonnes).
constexpr double kLeastHeight = 0.01;    // wave heights (length units)
// The low end of DURATN's range itself, so a duration of zero or below lies outside it. The wave
// heights work differently: their ranges start at zero or below, and the least value stands in a
// separate field after the condition.
constexpr double kLeastDuration = 0.01;  // hours (36 s)
// Goes with SLPHT when that field holds a slope. The slope's range starts at 0, and this value is
// passed separately after the condition, as kLeastHeight is for the same field read as a height.
constexpr double kLeastSlope = 1.0e-4;   // regular-wave slope
// SLPHT holds either a height or a slope, so its top depends on the choice made in LSLPHT: a value
// of 5 lies well within kMaxHeight but is outside the range as a slope.
constexpr double kMaxSlope = 1.0;
// Low end for the sea and for both swells. A gamma of 1 leaves the JONSWAP peak unenhanced, so the
// range reaches a factor of ten below that neutral value and, with kMaxGamma, a factor of one
// hundred above it. Zero and negative values fall outside.
constexpr double kLeastGamma = 0.1;  // JONSWAP peak enhancement
constexpr double kMaxGamma = 100.0;
// The Ochi-Hubble shape parameter lambda goes through the gamma function,
// which takes no value within 1e-6 of zero or above 34.5; a negative lambda
// makes the spectrum grow without bound at high frequencies.
constexpr double kLeastShape = 0.01;
// Set right at the largest argument the gamma function takes, so this end of the range has no
// margin to spare, whereas the low end of 0.01 stays well clear of the 1e-6 limit. The pair bounds
// the lambda of each component passed on, not their sum.
constexpr double kMostShape = 34.5;
// The JONSWAP peak term divides by the square of this width, so zero must stay outside the range.
// The constant is also the low end of APIPRM, the API wind parameter; changing it for the waves
// moves that wind bound too.
constexpr double kLeastSigma = 1.0e-3;  // JONSWAP peak widths
// Shared by both widths, sigma a and sigma b, of the sea and of the two swells, so those six
// entries keep one common range from 0.001 to 10.
constexpr double kMaxSigma = 10.0;

// What a real structure in a real sea has and what the analysis can compute,
// in metres, tonnes, seconds and knots (converted for feet and kips by the
// item's unit).  Each bound says why it lies where it does.
constexpr double kMostSpreading = 60.0;    // cos^n spreading: the normalising gamma integral fails above 67;
                                           // the narrowest measured swells stay below n = 60
constexpr double kLeastPeakPeriod = 2.0;   // s: a 2 s peak is a 6 m wave, the shortest sea a structure meets;
                                           // below it the spectrum falls off the wave-period grid
constexpr double kMostPeakPeriod = 40.0;   // s: the longest swells measured have peaks near 25-30 s
// Also the low end for the sea's own WAVWID, not just for the swells. It is the range's lower
// limit, so a bandwidth of zero is out of range whenever the default shape is chosen; with another
// spectrum type the bandwidth entries do not apply.
constexpr double kLeastBandwidth = 0.01;   // default swell shape: a narrower band has no area on the grid
// Together with kLeastBandwidth this spans a factor of 1000, and the sea and both swells share it.
constexpr double kMostBandwidth = 10.0;    // a band ten times its peak frequency is white noise
// Used with both signs, so the significant heights of an active sea or swell run from -30 to 30
// before the unit is applied. Those entries carry Unit::Length: in a case of feet, 30 m comes to
// about 98 ft. The entries for systems that are off use kMaxHeight instead.
constexpr double kMostSeaHeight = 30.0;    // m: the largest significant height measured is 19 m
// About 118 m/s. It caps WNDSPD while the wind is simulated, with zero as the low end, so a
// negative speed is out of range then. With the wind off, the support-file entry takes either sign
// up to kMaxSpeed.
constexpr double kMostWind = 230.0;        // knots: the strongest gust measured is 220 knots (113 m/s)
// About 10 m/s. CURSPD runs from zero up to it, but the speeds of the current profile take it with
// either sign, so a layer may flow against the heading: a profile speed of -3 knots is in range
// where a CURSPD of -3 is not.
constexpr double kMostCurrent = 20.0;      // knots: the fastest tidal races run about 16 knots
// For example a side 400 m long and 250 m high. The four drag area entries, two for wind and two
// for current, carry Unit::Area, so in a case of feet the same area is about 1.08 million square
// feet.
constexpr double kMostDragArea = 1.0e5;    // m2: the side of the largest hull and its topsides
// Also the top of VWDFAC, the variable reflection factor, although the other reflection factors
// run from -kMaxEnhance to kMaxEnhance. Reflection may therefore change sign through WVFCX, WVFCY
// and WVFCM, while every entry bounded by this constant starts at zero.
constexpr double kMostAbsorption = 100.0;  // wave absorption factors scale a damping: never negative
// Constant gust densities (m^2/s per rad/s, ft^2/s in a case of feet), taken
// at every frequency of the slow-drift band (below about 0.13 rad/s).
constexpr double kMostWindDensity = 1.0e3;     // a gust standard deviation of 11 m/s over that band, as in the
                                               // strongest winds measured
constexpr double kMostCurrentDensity = 100.0;  // a current fluctuation of 3.5 m/s (7 knots) over that band, more
                                               // than any current has
constexpr double kMostDuration = 1000.0;       // hours: six weeks; the longest storms last a few days

// The sea states of the irregular sea: an Ochi-Hubble sea reads its
// components' heights and periods as well.
int sea_states(const TPCM& t) {
  // The loops over SWHT and SIGPD index their arrays with this count, so it is limited here and
  // does not depend on NSEAHT having passed its own range check. A count of -3 becomes 0, which
  // passes no values, and a count of 9 becomes 6.
  const int n = std::clamp(t.NSEAHT, 0, 6);
  // Takes the larger count because an Ochi-Hubble sea uses the same arrays for its components.
  // With NSEAHT = 1 and N_OCHI_COMP = 3 the result is 3, so components 2 and 3 are checked too;
  // with NSEAHT = 5 it stays 5. A component count of 0 counts as 1, so at least one height and
  // period is read for this type. LRANDM is not looked at here: the conditions sea_heights and
  // peak_periods do that.
  return t.WAVTYP == 9 ? std::max(n, std::clamp(t.N_OCHI_COMP, 1, 4)) : n;
}

// Tests for exactly 1, as the other switches here do, so any other value counts as off. LRANDM's
// own entry has no condition, so a bad value of the switch is still judged even though it turns
// the dependent entries off.
bool irregular(const TPCM& t) { return t.LRANDM == 1; }
// The bandwidth of the sea is read only for the default spectrum shape (0).
bool default_sea(const TPCM& t) { return t.LRANDM == 1 && t.WAVTYP == 0; }
// Needs both switches: LSPRED may still be 1 in a case whose irregular waves are off, and that
// does not count as a spread sea.
bool spread(const TPCM& t) { return t.LRANDM == 1 && t.LSPRED == 1; }
// The exact opposite of spread, so one and only one of the two entries for COSEXP, and likewise
// for ANGSEC, applies in any case. A COSEXP of -0.5 is out of range for a spread sea (0 to 60) but
// in range otherwise (-0.99 to 60). Changing one condition without the other would leave a value
// judged twice or not at all.
bool not_spread(const TPCM& t) { return !spread(t); }
// Guards the component count and the lambdas. Type 9 is also tested in sea_states, so the number
// has to agree in both places for heights, periods and lambdas to cover the same components.
bool ochi(const TPCM& t) { return t.LRANDM == 1 && t.WAVTYP == 9; }
// Lists the excluded types by number, while the swell conditions ask peak_period_from_spectrum; a
// change in that function does not reach this line. Type 9 passes, so the periods of all
// Ochi-Hubble components counted by sea_states are judged.
bool peak_periods(const TPCM& t) { return t.LRANDM == 1 && t.WAVTYP != 1 && t.WAVTYP != 7 && t.WAVTYP != 8; }
// The base of the other swell conditions. It guards LSWEL2 as well, so the switch of the second
// swell is itself judged only while the first swell is on.
bool swell(const TPCM& t) { return t.LSWELL == 1; }
// The bandwidth belongs to shape 0, so SWLWID is left unjudged for the other types; jonswap_swell
// covers the shape parameters of the types that read them.
bool default_swell(const TPCM& t) { return t.LSWELL == 1 && t.SWLTYP == 0; }
// The second swell depends on the first: LSWEL2 = 1 with LSWELL = 0 gives false. Such a second
// swell is treated as off, and deck_swell2 then takes its heading, height and period if the
// support files are written.
bool swell2(const TPCM& t) { return t.LSWELL == 1 && t.LSWEL2 == 1; }
// Goes through swell2 rather than testing LSWEL2 alone, so a default type left behind in a case
// without swells does not bring the SWLWID2 entry into force.
bool default_swell2(const TPCM& t) { return swell2(t) && t.SWLTYP2 == 0; }
// A swell's peak period is an item of its page unless the spectrum gives it
// (Pierson-Moskowitz from the height, the user spectra from their densities):
// the page hides it then, and the spectrum writes over it before any use.
bool swell_period(const TPCM& t) { return swell(t) && !peak_period_from_spectrum(t.SWLTYP); }
// When the second swell is on but its spectrum supplies the period, neither SWELPD2 entry applies:
// this one is false, and deck_swell2 is false because the swell is on. The value left in the case
// is then not judged, which fits its being overwritten before use.
bool swell2_period(const TPCM& t) { return swell2(t) && !peak_period_from_spectrum(t.SWLTYP2); }
// Nor do the sea and swell pages show the height of the user spectra, which
// their densities give (a swell's spectrum writes over its item).
bool sea_heights(const TPCM& t) { return irregular(t) && !height_from_spectrum(t.WAVTYP); }
// Separate from swell_period because a type may supply one value and not the other: a
// Pierson-Moskowitz swell gives its period from its height, so the height must still be judged
// while the period is not.
bool swell_height(const TPCM& t) { return swell(t) && !height_from_spectrum(t.SWLTYP); }
// Reads SWLTYP2, not SWLTYP: the two swells may have different types, and each must be judged by
// its own.
bool swell2_height(const TPCM& t) { return swell2(t) && !height_from_spectrum(t.SWLTYP2); }
// Guards the wind drag areas, their centroids and the force factor as well as type, speed and
// heading. The bow and stern shape factors have no condition, so they are judged with the wind off
// too.
bool wind(const TPCM& t) { return t.LWIND == 1; }
// The current counterpart of wind. It also guards LCSTCR, the choice that current_profile depends
// on, so that choice is judged whenever the current is on.
bool current(const TPCM& t) { return t.LCURNT == 1; }
// Of the values 0 to 3 that LCSTCR may take, 2 alone brings in the point count, depths and speeds
// of the profile. CURSPD is judged under current as well, so its range still holds when a profile
// is given.
bool current_profile(const TPCM& t) { return t.LCURNT == 1 && t.LCSTCR == 2; }
// Asks reads_peak_shape rather than naming type numbers, and the two swell conditions below ask
// the same function. The sea and swell types thus share one answer to which spectra use gamma and
// the two sigmas.
bool jonswap_sea(const TPCM& t) { return t.LRANDM == 1 && reads_peak_shape(t.WAVTYP); }
// Builds on swell, so a JONSWAP type stored in a case without swells leaves the gamma and sigma
// entries out of force.
bool jonswap_swell(const TPCM& t) { return swell(t) && reads_peak_shape(t.SWLTYP); }
// Needs both swell switches through swell2. The first swell may be of another type; its own
// parameters are then skipped while these are judged.
bool jonswap_swell2(const TPCM& t) { return swell2(t) && reads_peak_shape(t.SWLTYP2); }
// Page 17's amplitude, or page 16's line extension amplitude instead.
bool extension(const TPCM& t) { return t.ISURGE() == 1; }
// With extension and regular_slope this splits the cases into three that cannot overlap, each
// giving the one field SLPHT its own range. ISURGE is decided first; after it, any LSLPHT other
// than 1 means a height. For SLPHT = -2 the line extension entry accepts the value, while as a
// height it lies below zero.
bool regular_height(const TPCM& t) { return t.ISURGE() != 1 && t.LSLPHT != 1; }
// ISURGE = 1 overrides LSLPHT = 1, so a line extension amplitude of 5 is not mistaken for a slope
// and held to the limit of 1.
bool regular_slope(const TPCM& t) { return t.ISURGE() != 1 && t.LSLPHT == 1; }
// WNDDEN is judged against its physical range for wind type 2 alone. For another type, or with the
// wind off, deck_wind_density takes over if the support files are written, with a range of both
// signs up to kMaxFactor.
bool wind_density(const TPCM& t) { return t.LWIND == 1 && t.WNDTYP == 2; }
// APIPRM must be at least kLeastSigma under this condition, so zero is refused for type 4. The
// same zero is within range under deck_api_wind, where the value is written out but belongs to no
// active spectrum.
bool api_wind(const TPCM& t) { return t.LWIND == 1 && t.WNDTYP == 4; }
// Type 5 needs a real evaluation height, so WSPEC_HGT starts at kLeastHull here; deck_npd_wind
// accepts zero and negative values.
bool npd_wind(const TPCM& t) { return t.LWIND == 1 && t.WNDTYP == 5; }
// CURTYP runs from 0 to 3, and the density belongs to type 1. As with the wind,
// deck_current_density covers the other cases when the support files are written.
bool current_density(const TPCM& t) { return t.LCURNT == 1 && t.CURTYP == 1; }
// Type 3 describes the variation as a fraction of the current, so RMS_CRNT is judged for it alone.
// It has no entry among the support-file items, so with any other type it goes unjudged in this
// table.
bool current_rms(const TPCM& t) { return t.LCURNT == 1 && t.CURTYP == 3; }
// Guards the three damping values CxUser, CyUser and CzUser together: one switch brings in all
// three, and each may be zero.
bool user_drag(const TPCM& t) { return t.kvUserSWD == 1; }
// Independent of user_drag, so a case may supply its own mass coefficients and leave the damping
// values unjudged, or the reverse.
bool user_mass(const TPCM& t) { return t.kvUserCM == 1; }

// The support files take the items of the systems that are off as they stand.
bool support_files(const TPCM& t) { return t.WriteAuxDatFiles() == 1; }
// Each deck condition holds the negation of the condition for the active system, so a value is not
// judged by both entries at once. With the support files also off, neither applies and the value
// may be anything. For a sea that is off, just the first heading and first height are passed,
// whatever NSEAHG and NSEAHT say.
bool deck_sea(const TPCM& t) { return support_files(t) && !irregular(t); }
// Brings in heading, height and period with the wide limits. A significant height of 50 m is thus
// in range for a swell that is off, though it exceeds the 30 m allowed once the swell is switched
// on.
bool deck_swell(const TPCM& t) { return support_files(t) && !swell(t); }
// Negates the whole of swell2, so it holds when either switch is off: with LSWELL = 1 and LSWEL2 =
// 0 the second swell's items are still judged here while the first swell's go through their own
// entries.
bool deck_swell2(const TPCM& t) { return support_files(t) && !swell2(t); }
// Covers speed and heading alone. Type, drag areas and force factor have no entry for a wind that
// is off.
bool deck_wind(const TPCM& t) { return support_files(t) && !wind(t); }
// Negates wind type and switch together, not the switch alone. With the wind on and WNDTYP = 4,
// WNDDEN is therefore judged here while APIPRM is judged by its active entry.
bool deck_wind_density(const TPCM& t) { return support_files(t) && !wind_density(t); }
// True for an active wind of any type but 4 as well as for no wind, since APIPRM is written out in
// both cases.
bool deck_api_wind(const TPCM& t) { return support_files(t) && !api_wind(t); }
// At most one of the three spectrum-specific wind items can belong to the active type, so when the
// support files are written at least two of the conditions deck_wind_density, deck_api_wind and
// this one hold.
bool deck_npd_wind(const TPCM& t) { return support_files(t) && !npd_wind(t); }
// The limits turn two-sided here: a CURSPD below zero, out of range for an active current, passes
// as long as it stays within kMaxSpeed.
bool deck_current(const TPCM& t) { return support_files(t) && !current(t); }
// Holds for an active current whose type is not 1, so CURDEN is covered either by this wide range
// or by the physical one whenever the support files are written.
bool deck_current_density(const TPCM& t) { return support_files(t) && !current_density(t); }
// Brings in the forces, moment, point of application, spectral values, damping and peak factor of
// set 1. The ranges are symmetric about zero, even for the damping and the spectral values,
// because the aim for an unused set is a finite number rather than a physical one.
bool deck_force1(const TPCM& t) { return support_files(t) && !force1(t); }
// Each force set has its own condition, so set 2 may be off and judged here while set 1 is active.
bool deck_force2(const TPCM& t) { return support_files(t) && !force2(t); }
// Same rule for set 3. An item added to one set's support-file entries needs its counterpart in
// the other two, since the three groups are written out separately in the table.
bool deck_force3(const TPCM& t) { return support_files(t) && !force3(t); }

// clang-format off
const Item kEnvironmentItems[] = {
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
     // The lower limit of 1 matches sea_states, so a count of 0, which N_OCHI_COMP's own entry
     // allows, still has its first lambda judged along with the first height and period. The count
     // is limited to 4 before indexing, so a wrong count cannot carry the loop further. The sink
     // gets the number counted from 1, the array is indexed from 0.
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
     // Walks each line type k and each of its elements e, both counted from 1, while the array is
     // indexed from 0. Type 2, element 3 is read from DIAM[1][2] and passed on with the numbers 3
     // and 2 and the pair {2, 3}: element first in the separate arguments, type first in the
     // braces. A type without elements passes nothing.
     for (int k = 1; k <= type_count(t); ++k)
       for (int e = 1; e <= element_count(t, k); ++e) s(t.DIAM[k - 1][e - 1], e, k, {k, e});
   }, nullptr},
  {"COFMST", "5", "Subline added mass coefficient", Kind::Real, 0, kMaxCoefficient, false, 0,
   [](TPCM& t, const Sink& s) {
     // Element counts differ between types, so the inner limit is asked again for each k. Every
     // element is passed whatever its diameter, and an added mass coefficient of zero is within
     // range.
     for (int k = 1; k <= type_count(t); ++k)
       for (int e = 1; e <= element_count(t, k); ++e) s(t.COFMST[k - 1][e - 1], e, k, {k, e});
   }, nullptr},
  {"COFDMT", "5", "Subline transverse drag coefficient", Kind::Real, 0, kMaxCoefficient, false, 0,
   [](TPCM& t, const Sink& s) {
     // The order of e and k in the sink's arguments must stay the same as for DIAM and COFMST;
     // swapping them would attach a bad drag coefficient to the wrong subline. As with those two
     // there is no condition, so the values are judged even when no waves or current are
     // simulated.
     for (int k = 1; k <= type_count(t); ++k)
       for (int e = 1; e <= element_count(t, k); ++e) s(t.COFDMT[k - 1][e - 1], e, k, {k, e});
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

}  // namespace

// The one name here that other files can reach. The span refers to the static table without
// copying it and takes its length from the array, so a new row needs no count changed. A caller
// must go through the rows and test each condition, not look an item up by name: SLPHT has three
// rows, and COSEXP, SWHT and WNDSPD among others have two, told apart by their conditions.
std::span<const Item> environment_items() { return kEnvironmentItems; }

}  // namespace rngchk
