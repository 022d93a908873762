// Unit labels and names.
#include "vexnal/units_labels.h"

#include <array>
#include <string_view>

#include "sysutl/text_fields.h"

namespace {

// The entry is found at code - first, so a table may number its codes from 0 or 1. DOF(3) reads
// index 2, "HEAVE"; DOF(0) gives -1 and takes the fallback, which goes through the same left_field
// width as an entry.
template <std::size_t N>
std::string pick(const std::array<std::string_view, N>& table, int first, int code, std::string_view fallback,
                 std::size_t width) {
  const long i = static_cast<long>(code) - first;
  // The sign is tested before the cast, since a negative index would turn into a huge unsigned
  // one.
  if (i >= 0 && i < static_cast<long>(N)) return qio::left_field(table[static_cast<std::size_t>(i)], width);
  return qio::left_field(fallback, width);
}

// Position is the code, so an entry inserted in the middle renumbers all those after it. Feet and
// meters sit at 7 and 8, so 7 + NUNTS picks between them.
constexpr std::array<std::string_view, 23> kShortUnits = {
    "k.lbs",     "m.ton",         "degrees",        "in",              "mm",     "lbs/ft",
    "kgw/m.",    "ft",            "m.",             "feet/feet",       "meters/meters",
    "lbs/cubic foot", "kgw/cubic meter", "knots",   "feet/sec",        "meters/sec",
    "seconds",   "height",        "slope",          "foot-kips",       "ton-meters",
    "ft-kp",     "ton-m"};

// Codes 0 to 18 name the same quantities as in kShortUnits, but 19 and 20 are forces here and
// moments there.
constexpr std::array<std::string_view, 21> kLongUnits = {
    " kips",          " metric tons",     " degrees",   " inches",     " millimeters",
    " lbs/foot",      " kgw/meter",       " feet",      " meters",     " feet/feet",
    " meters/meters", " lbs/cubic foot",  " kgw/cubic meter", " knots", " feet/sec",
    " meters/sec",    " seconds",         " height: ",  " slope: ",    "k.lbs",
    "m.ton"};

// Numbered on its own: code 7 is "KGW" here and "ft" in kShortUnits.
constexpr std::array<std::string_view, 12> kCapUnits = {
    "FEET", "METERS", "FT", "M.", "K.LBS", "M.TONS", "LBS", "KGW", "FT", "DEG", "SLOPE", "HEIGHT"};

constexpr std::array<std::string_view, 6> kDof = {"SURGE", "SWAY", "HEAVE", "ROLL", "PITCH", "YAW"};

// The order must agree with the spectrum codes tested in variance_share.h, where 7 is the user
// file and 8 the legacy custom spectrum.
constexpr std::array<std::string_view, 11> kWaveSpectra = {
    " Marvane swell spectrum", " Pierson-Moskowitz", " Mean JONSWAP",          " Sharp JONSWAP",
    " Squat JONSWAP",          " General JONSWAP",   " Bretschneider",         " WAVSPEC.txt input file",
    " Legacy custom spectrum", " Ochi-Hubble",       " TMA Shallow Water"};

constexpr std::array<std::string_view, 6> kWindSpectra = {
    " Davenport", " Legacy point spectrum", " Steady wind", " A.P.I.", " N.P.D.", " WINDSPEC.txt input file"};

constexpr std::array<std::string_view, 4> kCurrentSpectra = {
    " Steady current", " Legacy point spectrum", " CRNTSPEC.txt input file", " Band-limited white spectrum"};

constexpr std::string_view kIndexError = " Index error";
constexpr std::string_view kError = "ERROR !";

}  // namespace

std::string UNITS(int NUNTS) { return pick(kShortUnits, 0, NUNTS, "", 16); }
// NUNTS serves directly as the label code because the force pair stands at 0 and 1 of kShortUnits.
std::string table_load_unit(int NUNTS) { return std::string(qio::without_trailing_blanks(UNITS(NUNTS))); }
// Only 1 selects metric; any other value gives feet, and area_unit follows suit.
std::string length_unit(int NUNTS) { return NUNTS == 1 ? "m" : "ft"; }
std::string area_unit(int NUNTS) { return length_unit(NUNTS) + "^2"; }

std::string UNITP(int NUNTS) { return pick(kLongUnits, 0, NUNTS, kIndexError, 16); }
std::string CAPUN(int IUNTS) { return pick(kCapUnits, 0, IUNTS, kError, 8); }
std::string DOF(int IDOF) { return pick(kDof, 1, IDOF, kError, 8); }
std::string WAVPRT(int WAVTYP) { return pick(kWaveSpectra, 0, WAVTYP, kIndexError, 30); }
std::string WNDPRT(int WNDTYP) { return pick(kWindSpectra, 1, WNDTYP, kIndexError, 30); }
std::string CURPRT(int CURTYP) { return pick(kCurrentSpectra, 1, CURTYP, kIndexError, 30); }
