// Where the pages show the items of the range checks' table
// (session/rngchk_items.h, Shown): each item's number on its page and the
// unit and decimals of the value the page shows.  The record holds a weight
// per unit length in tonnes (kips) per metre (foot), which the subline page
// shows in kgw per metre (lbs per foot); every other item the pages show in
// the record's own unit.  Lengths, areas and forces take the short units of
// the findings ("m", "m^2", "m.ton").
#include <string_view>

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
constexpr const char* kKnots = "knots";
constexpr const char* kSec = "seconds";

// clang-format off
const Shown kShown[] = {
  // Page 1.
  {"NUNTS", "1", 0, 3},
  {"DEPTH", "1", 0, 4, kM, kFt},
  {"DWATR", "1", 0, 5, "kgw/cubic meter", "lbs/cubic foot"},
  // Page 2.
  {"NLIN", "2", 0, 1}, {"NTYP", "2", 0, 2},
  {"TLOAD", "2", 0, 3, kTon, kKips}, {"HMIN", "2", 0, 4, kTon, kKips},
  {"NUMTAB", "2", 0, 5}, {"LODTYP", "2", 0, 6}, {"HTENS", "2", 0, 7},
  {"BTFRC0", "2", 0, 8}, {"DRAFT", "2", 0, 10, kM, kFt},
  // Page 3.
  {"NLINE", "3", 0, 1}, {"NELEM", "3", 0, 2}, {"RFLD", "3", 0, 3, kM, kFt}, {"ANGDEP", "3", 0, 4, kDeg, kDeg},
  {"RMCTR", "3", 0, 5, kM, kFt}, {"VESAN0", "3", 0, 6, kDeg, kDeg}, {"NEXCLUDE", "3", 0, 10},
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
  // Page 8.
  {"PGYR", "8", 0, 1, kM, kFt}, {"RGYR", "8", 0, 2, kM, kFt}, {"YGYR", "8", 0, 3, kM, kFt},
  {"VFWD", "8", 0, 9, kKnots, kKnots}, {"TRIMDG", "8", 0, 11, kDeg, kDeg}, {"HEELDG", "8", 0, 12, kDeg, kDeg},
  {"AUXVSH", "8", 0, 13},
  // Page 9.
  {"LHVDMP", "9", 0, 1}, {"HVDAMP", "9", 0, 2}, {"LPTDMP", "9", 0, 3}, {"PTDAMP", "9", 0, 4},
  {"LRLDMP", "9", 0, 5}, {"RLDAMP", "9", 0, 6}, {"LHVPRD", "9", 0, 7}, {"HEVPRD", "9", 0, 8, kSec, kSec},
  {"LPTPRD", "9", 0, 9}, {"PITPRD", "9", 0, 10, kSec, kSec}, {"LRLPRD", "9", 0, 11},
  {"ROLPRD", "9", 0, 12, kSec, kSec},
  // Page 10.
  {"LWBARG", "10", 0, 2}, {"BOWWND", "10", 0, 8}, {"LCBARG", "10", 0, 12}, {"BOWCUR", "10", 0, 18},
  {"LWVCOF", "10", 0, 22}, {"CURCOR", "10", 0, 26}, {"XSHDOW", "10", 0, 27}, {"YSHDOW", "10", 0, 28},
  {"LEG_CYL_DFC", "10", 0, 29},
  // Page 11: the three auxiliary force sets, twenty items apart.
  {"AUXFRC", "11", 0, 1}, {"CRDSYS", "11", 0, 2}, {"LVMR1", "11", 0, 3},
  {"XVFRC", "11", 0, 4, kTon, kKips}, {"YVFRC", "11", 0, 5, kTon, kKips}, {"VESMOM", "11", 0, 6},
  {"SPECF1", "11", 0, 7}, {"SPECM1", "11", 0, 8}, {"FEXDP1", "11", 0, 9}, {"MEXDP1", "11", 0, 10},
  {"PKFCM1", "11", 0, 11}, {"XVLOC", "11", 0, 12, kM, kFt}, {"YVLOC", "11", 0, 13, kM, kFt},
  {"ZVLOC", "11", 0, 14, kM, kFt},
  {"AXFC2", "11", 0, 21}, {"CRDS2", "11", 0, 22}, {"LVMR2", "11", 0, 23},
  {"XVFRC2", "11", 0, 24, kTon, kKips}, {"YVFRC2", "11", 0, 25, kTon, kKips}, {"VESMO2", "11", 0, 26},
  {"SPECF2", "11", 0, 27}, {"SPECM2", "11", 0, 28}, {"FEXDP2", "11", 0, 29}, {"MEXDP2", "11", 0, 30},
  {"PKFCM2", "11", 0, 31}, {"XVLOC2", "11", 0, 32, kM, kFt}, {"YVLOC2", "11", 0, 33, kM, kFt},
  {"ZVLOC2", "11", 0, 34, kM, kFt},
  {"AXFC3", "11", 0, 41}, {"CRDS3", "11", 0, 42}, {"LVMR3", "11", 0, 43},
  {"XVFRC3", "11", 0, 44, kTon, kKips}, {"YVFRC3", "11", 0, 45, kTon, kKips}, {"VESMO3", "11", 0, 46},
  {"SPECF3", "11", 0, 47}, {"SPECM3", "11", 0, 48}, {"FEXDP3", "11", 0, 49}, {"MEXDP3", "11", 0, 50},
  {"PKFCM3", "11", 0, 51}, {"XVLOC3", "11", 0, 52, kM, kFt}, {"YVLOC3", "11", 0, 53, kM, kFt},
  {"ZVLOC3", "11", 0, 54, kM, kFt},
  {"DPAFLG", "11b", 0, 1},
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
  // Pages 14 and 15.
  {"WNDSPD", "14", 0, 1, kKnots, kKnots}, {"WNDHDG", "14", 0, 2, kDeg, kDeg}, {"WNDTYP", "14", 0, 3},
  {"CURSPD", "15", 0, 1, kKnots, kKnots}, {"CURHDG", "15", 0, 2, kDeg, kDeg}, {"LCSTCR", "15", 0, 3},
  {"CURTYP", "15", 0, 6},
  // Page 17.
  {"NWP", "17", 0, 1}, {"T", "17", 0, 2, kSec, kSec}, {"LSLPHT", "17", 0, 3}, {"SLPHT", "17", 0, 4},
  // Page 18.
  {"LRANDM", "18", 0, 1}, {"WAVTYP", "18", 0, 2}, {"SEAHDG", "18", 0, 4, kDeg, kDeg},
  {"SWHT", "18", 0, 6, kM, kFt}, {"SIGPD", "18", 0, 7, kSec, kSec},
  {"JONGAM", "18", 0, 8, "", "", 1.0, 4}, {"JONPL", "18", 0, 9, "", "", 1.0, 4},
  {"JONPG", "18", 0, 10, "", "", 1.0, 4},
  // Page 19.
  {"LSWELL", "19", 0, 1}, {"SWLTYP", "19", 0, 2}, {"SWLHDG", "19", 0, 4, kDeg, kDeg},
  {"SWELHT", "19", 0, 6, kM, kFt}, {"SWELPD", "19", 0, 7, kSec, kSec}, {"SWLWID", "19", 0, 8},
  {"LSWEL2", "19", 0, 21},
  // Page 20.
  {"STAMOT", "20", 0, 1}, {"LRESET", "20", 0, 3}, {"LEQCND", "20", 0, 4}, {"LOWMOT", "20", 0, 5},
  {"LDYN", "20", 0, 6}, {"GETNODE", "20", 0, 7}, {"NODE_MOT_PERP", "20", 0, 8}, {"DOHINGE", "20", 0, 9},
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
  // Page 22.
  {"WriteAuxDatFiles", "22", 0, 1},
};
// clang-format on

}  // namespace

const Shown* shown_on_page(std::string_view name, std::string_view page, int i) {
  // The first letters first: most rows differ there, and no length is taken.
  const char first = name.empty() ? '\0' : name[0];
  for (const Shown& s : kShown)
    if (s.name[0] == first && name == s.name && page == s.page && (s.index == 0 || s.index == i)) return &s;
  return nullptr;
}

}  // namespace rngchk
