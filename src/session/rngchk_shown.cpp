// Where the pages show the items of the range checks' table
// (session/rngchk_items.h, Shown), and the few others the checks beside it
// name: each item's number on its page and the unit and decimals of the
// value the page shows.  The record holds a weight per unit length in tonnes
// (kips) per metre (foot), which the subline page shows in kgw per metre
// (lbs per foot); every other item the pages show in the record's own unit.
// Lengths, areas, forces and moments take the short units of the findings
// ("m", "m^2", "m.ton", "m.ton-m"), angles "degrees"; the other units are
// the page's own.  An
// item that a page lists under another's number (a spectrum's parameter
// under the spectrum type, a profile under its sub-page, a subline's line
// numbers on its line type's sheet) takes that number.
#include <string_view>

#include "session/case_record.h"
#include "session/rngchk_items.h"

namespace rngchk {
namespace {

constexpr const char* kM = "m";
constexpr const char* kFt = "ft";
constexpr const char* kM2 = "m^2";
constexpr const char* kFt2 = "ft^2";
constexpr const char* kTon = "m.ton";
constexpr const char* kKips = "k.lbs";
constexpr const char* kDeg = "degrees";
constexpr const char* kDegShort = "deg";  // pages 11b and 18 write it so
constexpr const char* kKnots = "knots";
constexpr const char* kSec = "seconds";
// The auxiliary forces' moments, spectra and dampings (page 11), the
// spectral densities of gusts and current (pages 14 and 15).
constexpr const char* kMoment = "m.ton-m";
constexpr const char* kFtKips = "ft-kips";
constexpr const char* kForceSpectrum = "(m.ton)^2/(rad/s)";
constexpr const char* kKipsSpectrum = "(kips)^2/(rad/s)";
constexpr const char* kMomentSpectrum = "(m.ton*m)^2/(rad/s)";
constexpr const char* kFtKipSpectrum = "(ft*kip)^2/(rad/s)";
constexpr const char* kForceDamping = "m.ton/(m/s)";
constexpr const char* kKipsDamping = "kips/(ft/s)";
constexpr const char* kMomentDamping = "m.ton-meter/(rad/s)";
constexpr const char* kKipFtDamping = "kip-ft/(rad/s)";
constexpr const char* kDensity = "meters^2/sec";
constexpr const char* kDensityFt = "feet^2/sec";

// The mean line profile values of page 2 by LODTYP: angles, distances,
// tensions and horizontal forces.
template <int kind>
bool profile(const TPCM& t) {
  return t.LODTYP == kind;
}
// Page 17 item 4: a wave slope, or a wave height.
bool slope(const TPCM& t) { return t.LSLPHT == 1; }
// The legacy custom spectrum's table on page 19: the first swell's (item 2)
// or the second's (item 22).
bool first_swell_table(const TPCM& t) { return t.LSWELL == 1 && t.SWLTYP == 8; }

// The items a page shows only for some cases, as the page decides: the
// turret of a turret case, the hawser's point of a tow or a buoy, the vessel
// type where the case type leaves it a choice (page 7), the mooring
// feedback of a buoy-like vessel (page 9), the direction of a vessel under
// way and the user RAOs' system of a trimmed or heeled vessel (page 8), the
// regular waves' heading where no irregular sea, swell or line extension is
// simulated (page 17).  Elsewhere no page shows them, but for the regular
// waves' heading: the run takes the irregular sea's (page 18 item 4) or,
// without one, the swell's (page 19 item 4) for it.
bool turret(const TPCM& t) { return t.SIMTYP == 15; }
bool hawser(const TPCM& t) { return t.SIMTYP == 10 || t.SIMTYP == 13; }
bool vessel_type_shown(const TPCM& t) {
  return t.SIMTYP == 3 || (t.SIMTYP >= 10 && t.SIMTYP != 14 && t.SIMTYP != 17);
}
bool buoy_like(const TPCM& t) { return t.SIMTYP >= 10 && t.VESTYP() == 4; }
bool feedback_shown(const TPCM& t) { return buoy_like(t) && t.SIMTYP != 16; }
bool under_way(const TPCM& t) { return t.VFWD() != 0.0f; }
bool tilted_raos(const TPCM& t) { return t.AUXVSH() != 0 && (t.TRIMDG() != 0.0f || t.HEELDG() != 0.0f); }
bool regular_heading(const TPCM& t) { return t.ISURGE() == 0 && t.LRANDM == 0 && t.LSWELL == 0; }
bool sea_heading(const TPCM& t) { return t.LRANDM != 0; }
bool swell_heading(const TPCM& t) { return t.LRANDM == 0 && t.LSWELL != 0; }

// clang-format off
const Shown kShown[] = {
  // Page 1.
  {"NUNTS", "1", 0, 3},
  {"DEPTH", "1", 0, 4, kM, kFt},
  {"DWATR", "1", 0, 5, "kgw/cubic meter", "lbs/cubic foot"},
  // Page 2.
  {"NLIN", "2", 0, 1}, {"NTYP", "2", 0, 2},
  {"TLOAD", "2", 0, 3, kTon, kKips}, {"HMIN", "2", 0, 4, kTon, kKips},
  {"NUMTAB", "2", 0, 5}, {"LODTYP", "2", 0, 6},
  {"BTFRC0", "2", 0, 8}, {"DRAFT", "2", 0, 10, kM, kFt},
  {"HTENS", "2", 0, 7, kDeg, kDeg, 1.0, 2, profile<0>}, {"HTENS", "2", 0, 7, kM, kFt, 1.0, 2, profile<1>},
  {"HTENS", "2", 0, 7, kTon, kKips, 1.0, 2, profile<2>}, {"HTENS", "2", 0, 7, kTon, kKips, 1.0, 2, profile<3>},
  {"HTENS", "2", 0, 7}, {"ANCHT0", "2", 0, 16, kM, kFt},
  // Page 3; the line numbers of a line type on its sheet of page 5; the
  // motion-report points, of which page 3 shows the first as the hawser's
  // attachment point.
  {"NLINE", "3", 0, 1}, {"NELEM", "3", 0, 2}, {"RFLD", "3", 0, 3, kM, kFt}, {"ANGDEP", "3", 0, 4, kDeg, kDeg},
  {"RMCTR", "3", 0, 5, kM, kFt}, {"VESAN0", "3", 0, 6, kDeg, kDeg}, {"NEXCLUDE", "3", 0, 10},
  {"XSALM", "3", 0, 7, kM, kFt, 1.0, 2, turret}, {"XSALM", "3", 0, kNoPage, kM, kFt},
  {"LINTYP", "3", 0, 20, "", "", 1.0, 2, nullptr, "5"}, {"IVESL", "3", 0, kNoPage},
  {"RACC", "3", 0, 8, kM, kFt, 1.0, 2, hawser, nullptr, 1}, {"RACC", "3", 0, kNoPage, kM, kFt},
  // Page 4.
  {"NDYNEV", "4", 0, 1}, {"IDYNEV", "4", 0, 1}, {"NLAYER", "4", 0, 6}, {"ZSPAN", "4", 0, 7, kM, kFt},
  {"COFMAS", "4", 0, 10}, {"COFDMP", "4", 0, 11},
  // The subline page, on the sheet of each line type.
  {"SLEN", "5", 0, 4, kM, kFt},
  {"DIAM", "5", 0, 5, "millimeters", "inches"},
  {"WETWT", "5", 0, 6, "kgw/meter", "lbs/foot", 1000.0},
  {"DRYWT", "5", 0, 7, "kgw/meter", "lbs/foot", 1000.0},
  {"TBRK", "5", 0, 8, kTon, kKips},
  {"COFMST", "5", 0, 9}, {"COFDMT", "5", 0, 10},
  {"ALPHA", "5", 1, 12, "(m.ton)**-1", "(k.lbs)**-1", 1.0, -1},
  {"ALPHA", "5", 2, 13, "(m.ton)**-2", "(k.lbs)**-2", 1.0, -1},
  {"ALPHA", "5", 3, 14, "(m.ton)**-3", "(k.lbs)**-3", 1.0, -1},
  {"ANCHGT", "5", 0, 17, kM, kFt},
  // Page 6.
  {"LQUAS", "6", 0, 1}, {"LSGLFD", "6", 0, 2}, {"SGLFDP", "6", 0, 3}, {"LSWLFD", "6", 0, 4},
  {"SWLFDP", "6", 0, 5}, {"LYWLFD", "6", 0, 6}, {"YWLFDP", "6", 0, 7},
  // Page 7.
  {"DISPL", "7", 0, 1, kTon, kKips}, {"VKMT", "7", 0, 2, kM, kFt}, {"VKML", "7", 0, 3, kM, kFt},
  {"VKB", "7", 0, 4, kM, kFt}, {"VKG", "7", 0, 5, kM, kFt}, {"CG_to_Midship", "7", 0, 6, kM, kFt},
  {"AWP", "7", 0, 7, kM2, kFt2}, {"LWL", "7", 0, 8, kM, kFt}, {"BWL", "7", 0, 9, kM, kFt},
  {"VESTYP", "7", 0, 11, "", "", 1.0, 2, vessel_type_shown}, {"VESTYP", "7", 0, kNoPage},
  // Page 8.
  {"PGYR", "8", 0, 1, kM, kFt}, {"RGYR", "8", 0, 2, kM, kFt}, {"YGYR", "8", 0, 3, kM, kFt},
  {"VFWD", "8", 0, 9, kKnots, kKnots}, {"VGLDIR", "8", 0, 10, kDeg, kDeg, 1.0, 2, under_way},
  {"VGLDIR", "8", 0, kNoPage, kDeg, kDeg}, {"TRIMDG", "8", 0, 11, kDeg, kDeg}, {"HEELDG", "8", 0, 12, kDeg, kDeg},
  {"AUXVSH", "8", 0, 13}, {"DECKUP", "8", 0, 14, "", "", 1.0, 2, tilted_raos}, {"DECKUP", "8", 0, kNoPage},
  // Page 9.
  {"LHVDMP", "9", 0, 1}, {"HVDAMP", "9", 0, 2}, {"LPTDMP", "9", 0, 3}, {"PTDAMP", "9", 0, 4},
  {"LRLDMP", "9", 0, 5}, {"RLDAMP", "9", 0, 6}, {"LHVPRD", "9", 0, 7}, {"HEVPRD", "9", 0, 8, kSec, kSec},
  {"LPTPRD", "9", 0, 9}, {"PITPRD", "9", 0, 10, kSec, kSec}, {"LRLPRD", "9", 0, 11},
  {"ROLPRD", "9", 0, 12, kSec, kSec}, {"MORFBK", "9", 0, 13, "", "", 1.0, 2, feedback_shown},
  {"MORFBK", "9", 0, kNoPage}, {"CATFBK", "9", 0, 14, "", "", 1.0, 2, buoy_like}, {"CATFBK", "9", 0, kNoPage},
  // Page 10.
  {"LWBARG", "10", 0, 2}, {"BOWWND", "10", 0, 8}, {"LCBARG", "10", 0, 12}, {"BOWCUR", "10", 0, 18},
  {"LWVCOF", "10", 0, 22}, {"CURCOR", "10", 0, 26}, {"XSHDOW", "10", 0, 27}, {"YSHDOW", "10", 0, 28},
  {"LEG_CYL_DFC", "10", 0, 29},
  // Page 11: the three auxiliary force sets, twenty items apart.
  {"AUXFRC", "11", 0, 1}, {"CRDSYS", "11", 0, 2}, {"LVMR1", "11", 0, 3},
  {"XVFRC", "11", 0, 4, kTon, kKips}, {"YVFRC", "11", 0, 5, kTon, kKips},
  {"VESMOM", "11", 0, 6, kMoment, kFtKips, 1.0, -1},
  {"SPECF1", "11", 0, 7, kForceSpectrum, kKipsSpectrum, 1.0, -1},
  {"SPECM1", "11", 0, 8, kMomentSpectrum, kFtKipSpectrum, 1.0, -1},
  {"FEXDP1", "11", 0, 9, kForceDamping, kKipsDamping}, {"MEXDP1", "11", 0, 10, kMomentDamping, kKipFtDamping},
  {"PKFCM1", "11", 0, 11}, {"XVLOC", "11", 0, 12, kM, kFt}, {"YVLOC", "11", 0, 13, kM, kFt},
  {"ZVLOC", "11", 0, 14, kM, kFt},
  {"AXFC2", "11", 0, 21}, {"CRDS2", "11", 0, 22}, {"LVMR2", "11", 0, 23},
  {"XVFRC2", "11", 0, 24, kTon, kKips}, {"YVFRC2", "11", 0, 25, kTon, kKips},
  {"VESMO2", "11", 0, 26, kMoment, kFtKips, 1.0, -1},
  {"SPECF2", "11", 0, 27, kForceSpectrum, kKipsSpectrum, 1.0, -1},
  {"SPECM2", "11", 0, 28, kMomentSpectrum, kFtKipSpectrum, 1.0, -1},
  {"FEXDP2", "11", 0, 29, kForceDamping, kKipsDamping}, {"MEXDP2", "11", 0, 30, kMomentDamping, kKipFtDamping},
  {"PKFCM2", "11", 0, 31}, {"XVLOC2", "11", 0, 32, kM, kFt}, {"YVLOC2", "11", 0, 33, kM, kFt},
  {"ZVLOC2", "11", 0, 34, kM, kFt},
  {"AXFC3", "11", 0, 41}, {"CRDS3", "11", 0, 42}, {"LVMR3", "11", 0, 43},
  {"XVFRC3", "11", 0, 44, kTon, kKips}, {"YVFRC3", "11", 0, 45, kTon, kKips},
  {"VESMO3", "11", 0, 46, kMoment, kFtKips, 1.0, -1},
  {"SPECF3", "11", 0, 47, kForceSpectrum, kKipsSpectrum, 1.0, -1},
  {"SPECM3", "11", 0, 48, kMomentSpectrum, kFtKipSpectrum, 1.0, -1},
  {"FEXDP3", "11", 0, 49, kForceDamping, kKipsDamping}, {"MEXDP3", "11", 0, 50, kMomentDamping, kKipFtDamping},
  {"PKFCM3", "11", 0, 51}, {"XVLOC3", "11", 0, 52, kM, kFt}, {"YVLOC3", "11", 0, 53, kM, kFt},
  {"ZVLOC3", "11", 0, 54, kM, kFt},
  // Page 11b: the (x,y) position control's switch, shown by no item, answers
  // to item 11.
  {"DPAFLG", "11b", 0, 1}, {"DPANG", "11b", 0, 2, kDegShort, kDegShort}, {"DPADMP", "11b", 0, 3, "percent", "percent"},
  {"DPASPR", "11b", 0, 5, "m.ton*m./radian", "ft*kip/radian"}, {"DPRFLG", "11b", 0, 11},
  // Page 12 and its member sheets.
  {"NCYL", "12", 0, 1}, {"CCOFDX", "12", 0, 2}, {"CCOFDY", "12", 0, 3}, {"CCOFDZ", "12", 0, 4},
  {"NCYLTP", "12", 0, 3}, {"DIAMS", "12", 0, 4, kM, kFt}, {"XAREA", "12", 0, 5, kM2, kFt2},
  {"RCYLB", "12", 0, 10, kM, kFt}, {"BOTTYP", "12", 0, 11}, {"RCYLT", "12", 0, 12, kM, kFt},
  {"TOPTYP", "12", 0, 13}, {"MASCMP", "12", 0, 15}, {"CYLCM", "12", 0, 16}, {"CYLCMI", "12", 0, 17},
  {"CYLCD", "12", 0, 19}, {"CYLCDI", "12", 0, 20},
  // Page 13.
  {"LWIND", "13", 0, 1}, {"XWNDAR", "13", 0, 2, kM2, kFt2}, {"XWARM", "13", 0, 3, kM, kFt},
  {"ZXWARM", "13", 0, 4, kM, kFt}, {"YWNDAR", "13", 0, 5, kM2, kFt2}, {"YWARM", "13", 0, 6, kM, kFt},
  {"ZYWARM", "13", 0, 7, kM, kFt}, {"WNDFAC", "13", 0, 8},
  {"LCURNT", "13", 0, 11}, {"XCURAR", "13", 0, 12, kM2, kFt2}, {"XCARM", "13", 0, 13, kM, kFt},
  {"ZXCARM", "13", 0, 14, kM, kFt}, {"YCURAR", "13", 0, 15, kM2, kFt2}, {"YCARM", "13", 0, 16, kM, kFt},
  {"ZYCARM", "13", 0, 17, kM, kFt}, {"CURFAC", "13", 0, 18},
  {"BOWFAC", "13", 0, 21}, {"STRNFC", "13", 0, 22}, {"WVFCX", "13", 0, 23}, {"WVFCY", "13", 0, 24},
  {"WVFCM", "13", 0, 25}, {"VWDFAC", "13", 0, 26},
  {"WVDGCX", "13", 0, 31}, {"WVDGCY", "13", 0, 32}, {"WVDGCM", "13", 0, 33}, {"VWDRGFC", "13", 0, 34},
  // Pages 14 and 15: a spectrum's parameter under the spectrum type, the
  // current profile under its sub-page.
  {"WNDSPD", "14", 0, 1, kKnots, kKnots}, {"WNDHDG", "14", 0, 2, kDeg, kDeg}, {"WNDTYP", "14", 0, 3},
  {"WNDDEN", "14", 0, 3, kDensity, kDensityFt, 1.0, -1}, {"APIPRM", "14", 0, 3, "", "", 1.0, 5},
  {"WSPEC_HGT", "14", 0, 3, kM, kFt},
  {"CURSPD", "15", 0, 1, kKnots, kKnots}, {"CURHDG", "15", 0, 2, kDeg, kDeg}, {"LCSTCR", "15", 0, 3},
  {"NCURNT", "15", 0, 4}, {"DPTHI", "15", 0, 5, kM, kFt}, {"VELI", "15", 0, 5, kKnots, kKnots},
  {"CURTYP", "15", 0, 6}, {"CURDEN", "15", 0, 6, kDensity, kDensityFt, 1.0, -1},
  {"RMS_CRNT", "15", 0, 7, "", "", 1.0, 3},
  // Page 16 and the line extension's amplitude, which page 17 shows.
  {"ISURGE", "16", 0, 1}, {"SLPHT", "16", 0, 4, kM, kFt, 1.0, 2, nullptr, "17"},
  // Page 17: the regular wave's height or slope; its first heading.
  {"NWP", "17", 0, 1}, {"T", "17", 0, 2, kSec, kSec}, {"LSLPHT", "17", 0, 3},
  {"SLPHT", "17", 0, 4, kDeg, kDeg, 1.0, 2, slope}, {"SLPHT", "17", 0, 4, kM, kFt},
  {"NDIR", "17", 0, kNoPage}, {"WAVHDG", "17", 1, 6, kDeg, kDeg, 1.0, 2, regular_heading},
  {"WAVHDG", "17", 1, 4, kDeg, kDeg, 1.0, 2, sea_heading, "18"},
  {"WAVHDG", "17", 1, 4, kDeg, kDeg, 1.0, 2, swell_heading, "19"}, {"WAVHDG", "17", 0, kNoPage, kDeg, kDeg},
  // Page 18.
  {"LRANDM", "18", 0, 1}, {"WAVTYP", "18", 0, 2}, {"SEAHDG", "18", 0, 4, kDeg, kDeg},
  {"SWHT", "18", 0, 6, kM, kFt}, {"SIGPD", "18", 0, 7, kSec, kSec},
  {"JONGAM", "18", 0, 8, "", "", 1.0, 4}, {"JONPL", "18", 0, 9, "", "", 1.0, 4},
  {"JONPG", "18", 0, 10, "", "", 1.0, 4},
  {"NSEAHT", "18", 0, kNoPage}, {"WAVWID", "18", 0, 8, "", "", 1.0, 4}, {"N_OCHI_COMP", "18", 0, 5},
  {"OCHI_LAMBDA", "18", 0, 8, "", "", 1.0, 5}, {"NSEAHG", "18", 0, 4}, {"LSPRED", "18", 0, 20},
  {"COSEXP", "18", 0, 21}, {"ANGSEC", "18", 0, 22, kDegShort, kDegShort}, {"NA", "18", 0, 23}, {"USRPSD", "18", 0, 2},
  // Page 19.
  {"LSWELL", "19", 0, 1}, {"SWLTYP", "19", 0, 2}, {"SWLHDG", "19", 0, 4, kDeg, kDeg},
  {"SWELHT", "19", 0, 6, kM, kFt}, {"SWELPD", "19", 0, 7, kSec, kSec}, {"SWLWID", "19", 0, 8},
  {"JONGAM_SWL", "19", 0, 8, "", "", 1.0, 4}, {"JONPL_SWL", "19", 0, 9, "", "", 1.0, 4},
  {"JONPG_SWL", "19", 0, 10, "", "", 1.0, 4},
  {"LSWEL2", "19", 0, 21}, {"SWLTYP2", "19", 0, 22}, {"SWLHDG2", "19", 0, 24, kDeg, kDeg},
  {"SWELHT2", "19", 0, 26, kM, kFt}, {"SWELPD2", "19", 0, 27, kSec, kSec}, {"SWLWID2", "19", 0, 28},
  {"JONGAM_SWL2", "19", 0, 28, "", "", 1.0, 4}, {"JONPL_SWL2", "19", 0, 29, "", "", 1.0, 4},
  {"JONPG_SWL2", "19", 0, 30, "", "", 1.0, 4},
  {"USRPSD", "19", 0, 2, "", "", 1.0, 2, first_swell_table}, {"USRPSD", "19", 0, 22},
  // Page 20.
  {"STAMOT", "20", 0, 1}, {"LRESET", "20", 0, 3}, {"LEQCND", "20", 0, 4}, {"LOWMOT", "20", 0, 5},
  {"LDYN", "20", 0, 6}, {"GETNODE", "20", 0, 7}, {"NODE_MOT_PERP", "20", 0, 8}, {"DOHINGE", "20", 0, 9},
  {"MOTION", "20", 1, 10}, {"MOTION", "20", 2, 11}, {"MOTION", "20", 3, 12}, {"MOTION", "20", 4, 13},
  {"MOTION", "20", 5, 14}, {"MOTION", "20", 6, 15},
  {"LODINR", "20", 0, 16}, {"LODWAV", "20", 0, 17}, {"LANCLN", "20", 0, 18}, {"RANPAG", "20", 0, 19},
  {"NLWVFG", "20", 0, 20}, {"INRLFG", "20", 0, 21}, {"NEXCLD_I", "20", 0, 22}, {"TENSRF", "20", 0, 25},
  {"MS3DOF", "20", 0, 26}, {"ONLYLD", "20", 0, 27}, {"NEWEQL", "20", 0, 28}, {"LOCK_TRT", "20", 0, 29},
  {"LCURML", "20", 0, 30}, {"SNPOFF", "20", 0, 31}, {"ELIPSM", "20", 0, 32}, {"LEGDFC", "20", 0, 33},
  {"LEGPKF", "20", 0, 34}, {"LEGDRG", "20", 0, 35}, {"LEGACY_ID", "20", 0, 36}, {"FORCE_GAUSS", "20", 0, 37},
  {"NEW_STYLE_SEMI_INTEG", "20", 0, 38}, {"EXLOUT", "20", 0, 40}, {"LFBASIN", "20", 0, 41},
  {"GETSUCK", "20", 0, 42}, {"LEG_WF_LOADS", "20", 0, 44}, {"XTRMFL", "20", 0, 52},
  // Page 21.
  {"ONETWO", "21", 0, 1}, {"RMSFLG", "21", 0, 2}, {"LBOUND", "21", 0, 3}, {"IUNIT", "21", 0, 4},
  {"ALLRAO", "21", 0, 5}, {"SQLFRC", "21", 0, 6}, {"DRAG_ONLY", "21", 0, 7}, {"NEGSUM", "21", 0, 8},
  {"LCGFLG", "21", 0, 9}, {"LENDEG", "21", 0, 10}, {"QSFLAG2", "21", 0, 11}, {"NBUG0", "21", 0, 12},
  {"DURATN", "21", 0, 13, "hours", "hours"},
  // Page 22: the user's coefficients under the switches that bring them in.
  {"WriteAuxDatFiles", "22", 0, 1}, {"excursionLimitDiameter", "22", 0, 3, kM, kFt},
  {"ForceAllRebuilds", "22", 0, 6}, {"kvUserSWD", "22", 0, 12}, {"CxUser", "22", 0, 12, "", "", 1.0, -1},
  {"CyUser", "22", 0, 12, "", "", 1.0, -1}, {"CzUser", "22", 0, 12, "", "", 1.0, -1}, {"kvUserCM", "22", 0, 13},
  {"CmxUser", "22", 0, 13, "", "", 1.0, -1}, {"CmyUser", "22", 0, 13, "", "", 1.0, -1},
  {"CmzUser", "22", 0, 13, "", "", 1.0, -1}, {"SupressSemiDragSpec", "22", 0, 15}, {"noMoor", "22", 0, 42},
  {"noEquil", "22", 0, 43}, {"cylMap", "22", 0, 44},
};
// clang-format on

}  // namespace

const Shown* shown_on_page(std::string_view name, std::string_view page, int i, int j, const TPCM& t) {
  // The first letters first: most rows differ there, and no length is taken.
  const char first = name.empty() ? '\0' : name[0];
  for (const Shown& s : kShown)
    if (s.name[0] == first && name == s.name && page == s.page && (s.index == 0 || s.index == i) &&
        (s.second == 0 || s.second == j) && (s.when == nullptr || s.when(t)))
      return &s;
  return nullptr;
}

}  // namespace rngchk
