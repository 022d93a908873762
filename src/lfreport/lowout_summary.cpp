// Section III of the low-frequency report: the vessel and environment
// summary.
#include <string>

#include "analysis/equilibrium.h"
#include "envloads/sines.h"
#include "lfreport/lowout_sections.h"
#include "session/case_record.h"
#include "session/finding_items.h"
#include "sysutl/fmt.h"
#include "sysutl/stop.h"
#include "sysutl/text_fields.h"
#include "sysutl/units.h"
#include "vessel/wave_grid.h"
#include "vexnal/dialog.h"
#include "vexnal/flags.h"
#include "vexnal/units_labels.h"

namespace {

// Prints the vessel and environment summary on the report unit: vessel particulars, the wind,
// current and wave drift models, damping, then a block for each environment that is switched on.
// The model choices are packed words with one code per component; TNKRID first classifies them and
// sets the flags that decide which tanker and drag-centroid lines follow. The current lines also
// check the water depth/draft parameter and raise one shared warning, shown on the screen with a
// pause before it goes into the report. Apart from that pause, the page only reads the case and
// prints it.
constexpr const char* kItem = "(5X,A,F10.2+,A)";     // label, value, unit label
constexpr const char* kArea = "(5X,A,F10.2+,' square',A10)";
constexpr const char* kModel = "(5X,A,1X,A)";       // label, model text
constexpr const char* kModelFirst = "(/,5X,A,1X,A)";

// Bow-shape word of a bow factor (24 characters).
std::string bow_word(float f, const char* at0, const char* at1) {
  // The ends are compared exactly, so 0 and 1 give the two named shapes, 0.4 gives "Interpolated"
  // and 1.2 gives "Whoops!". The padding to 24 characters matters to the caller, which looks for
  // "Interpolated " with its trailing blank.
  if (f == 0.0f) return qio::left_field(at0, 24);
  if (f == 1.0f) return qio::left_field(at1, 24);
  if (f < 1.0f) return qio::left_field("Interpolated", 24);
  return qio::left_field("Whoops!", 24);
}

// Lists the hull data with labels of the case's unit system. Most items go through the lambda
// below, which ties the printed value to the input it came from.
void vessel_particulars(int u, const TPCM& t) {
  const std::string len = UNITP(t.NUNTS + 7);
  const std::string dens = UNITP(t.NUNTS + 11);
  const WavcomRecord& w = wavcom();
  // An item of the case as the report echoes it, with the input it shows.
  const auto item = [&](const char* label, float value, const char* input, const std::string& unit) {
    // Item::shown carries the input's identifier along with the number; items printed without it,
    // such as length and beam, are plain values.
    qio::fwrite(u, kItem, {label, qio::Item::shown(value, input), unit});
  };
  item("Water depth ............................... ", t.DEPTH, finding::kSiteWaterDepth, len);
  item("Water density ............................. ", t.DWATR, finding::kWaterDensity, dens);
  // RHOAIR times G turns mass density into weight density, to match the water density above. Five
  // decimals are needed because the number is small: 0.00238 times 32.2 is 0.07664, which two
  // decimals would cut to 0.08.
  qio::fwrite(u, "(5X,A,F10.5,A)", {"Air density ............................... ", w.RHOAIR * w.G, dens});
  item("Vessel displacement ....................... ", t.DISPL(), finding::kDisplacement, UNITP(t.NUNTS));
  item("Transverse metacentric height ............. ", t.VKMT(), finding::kKMT, len);
  item("Longitudinal metacentric height ........... ", t.VKML(), finding::kKML, len);
  item("Vertical center of buoyancy ............... ", t.VKB(), finding::kVKB, len);
  item("Vertical center of gravity ................ ", t.VKG(), finding::kVKG, len);
  qio::fwrite(
      u, kArea,
      {"Vessel water plane area ................... ", qio::Item::shown(t.AWP(), finding::kWaterPlaneArea), len});
  // Only the turret type, SIMTYP 15, has this line.
  if (t.SIMTYP == 15) qio::fwrite(u, kItem, {"Turret center X-coordinate ................ ", t.XSALM(), len});
  qio::fwrite(u, kItem, {"Length of vessel at waterline ............. ", t.LWL(), len});
  qio::fwrite(u, kItem, {"Beam of vessel at waterline ............... ", t.BWL(), len});
  qio::fwrite(u, kItem, {"Vessel draft .............................. ", t.DRAFT(), len});
}

// Three model lines of a family (or one when its flag is set).
void family_lines(int u, std::int32_t word, std::int32_t uniform, const char* one, const char* const (&three)[3],
                  std::span<const std::string> table, int ioscrn) {
  // With one model for all three components, field 1 of the word stands for the family and fields
  // 2 and 3 are not read.
  if (uniform == 1) {
    qio::fwrite(u, kModelFirst, {one, model_label(table, NIBVAL(word, 1, ioscrn))});
    return;
  }
  // Fields 1, 2 and 3 are the x, y and moment coefficients, in the order of the labels. The first
  // line uses the format with a leading blank line, to set the family apart.
  for (int k = 1; k <= 3; ++k)
    qio::fwrite(u, k == 1 ? kModelFirst : kModel, {three[k - 1], model_label(table, NIBVAL(word, k, ioscrn))});
}

// One current model line with its water depth/draft parameter; DFTWRN is set
// when the parameter lies outside the model's valid range.
void current_line(int u, const LowReportContext& c, const TPCM& t, int field, int code, const char* label,
                  bool first, std::int32_t& DFTWRN) {
  // Code 4 counts in any field, but code 15 only in field 1, the head-on coefficient. Both print
  // the fourth entry of the name table and use the draft-scaled parameter below.
  const bool nsmb = code == 4 || (field == 1 && code == 15);
  float HOV100;
  if (nsmb) {
    qio::fwrite(u, first ? kModelFirst : kModel, {label, c.TNKCUR[3]});
    // The ratio is scaled by the draft percentage before the check. At 40 percent, a HOVERD of 3.0
    // gives 1.2 and passes, while 2.5 gives 1.0, below 1.1, and raises the warning.
    HOV100 = 0.01f * t.DFTPCT() * SINES.HOVERD;
    if (HOV100 < 1.1f) DFTWRN = 1;
  } else {
    qio::fwrite(u, first ? kModelFirst : kModel, {label, model_label(c.TNKCUR, code)});
    HOV100 = SINES.HOVERD;
    // Among the other models only code 6 has a limit here, and it is tested on the unscaled ratio.
    // DFTWRN is only ever raised, never cleared, so one component out of range is enough for the
    // warning after all three calls.
    if (code == 6 && HOV100 < 1.05f) DFTWRN = 1;
  }
  qio::fwrite(u, "(5X,'Water depth/draft parameter ............... ',F10.2)", {HOV100});
}

// Says for each degree of freedom whether damping is computed or given by the user, and prints the
// percentage only in the second case, since a computed one has no input to show.
void damping_lines(int u, const TPCM& t) {
  struct Dof {
    const char* name;
    std::int32_t user;
    float value;
  };
  // The names are padded to five characters to fill the A5 field and keep the dots aligned.
  const Dof dofs[5] = {{"Surge", t.LSGLFD(), t.SGLFDP()},
                       {"Sway ", t.LSWLFD(), t.SWLFDP()},
                       {"Yaw  ", t.LYWLFD(), t.YWLFDP()},
                       {"Roll ", t.LRLDMP(), t.RLDAMP()},
                       {"Pitch", t.LPTDMP(), t.PTDAMP()}};
  // Roll and pitch stand last in the table so that a count of 3 leaves them out; only the spar,
  // SIMTYP 17, lists all five.
  const int n = t.SIMTYP == 17 ? 5 : 3;
  for (int i = 0; i < n; ++i) {
    const Dof& d = dofs[i];
    if (d.user == 0) {
      qio::fwrite(u, "(5X,A5,' damping is .......................... ',1X,'Computed')", {d.name});
    } else {
      qio::fwrite(u, "(5X,A5,' damping is .......................... ',1X,'User-specified')", {d.name});
      qio::fwrite(u, "(5X,A5,' damping (percent of critical) ....... ',F11.2)", {d.name, d.value});
    }
  }
}

// Called only when wind is on. LWNBRG comes from TNKRID and adds the drag area centroids beside
// the two areas.
void wind_conditions(int u, const TPCM& t, std::int32_t LWNBRG) {
  const std::string len = UNITP(t.NUNTS + 7);
  qio::fwrite(u, "(/,5X,'------ WIND CONDITIONS ------',/)", {});
  qio::fwrite(u, "(5X,A,A)", {"Wind spectral type ........................ ", WNDPRT(t.WNDTYP)});
  qio::fwrite(u, kItem, {"Wind speed ................................ ", t.WNDSPD, UNITP(13)});
  qio::fwrite(u, kItem, {"Wind heading .............................. ", t.WNDHDG, UNITP(2)});
  qio::fwrite(u, kArea, {"Head-on effective drag area ............... ", t.XWNDAR(), len});
  if (LWNBRG == 1) qio::fwrite(u, kItem, {"Head-on drag area centroid ................ ", t.XWARM(), len});
  qio::fwrite(u, kArea, {"Beam-on effective drag area ............... ", t.YWNDAR(), len});
  if (LWNBRG == 1) qio::fwrite(u, kItem, {"Beam-on drag area centroid ................ ", t.YWARM(), len});
  qio::fwrite(u, "(5X,A,F10.2)", {"Wind force enhancement factor ............. ", t.WNDFAC()});
}

// Same layout as the wind block, with LCRBRG from TNKRID deciding on the centroid lines.
void current_conditions(int u, const TPCM& t, std::int32_t LCRBRG) {
  const std::string len = UNITP(t.NUNTS + 7);
  qio::fwrite(u, "(/,5X,'------ CURRENT CONDITIONS ------',/)", {});
  // The label index is CURTYP plus one, so type 0 reads entry 1; the wind and wave labels take
  // their type directly.
  qio::fwrite(u, "(5X,A,A)", {"Current spectral type ..................... ", CURPRT(t.CURTYP + 1)});
  qio::fwrite(u, kItem, {"Current speed ............................. ", t.CURSPD, UNITP(13)});
  qio::fwrite(u, kItem, {"Current heading ........................... ", t.CURHDG, UNITP(2)});
  qio::fwrite(u, kArea, {"Head-on effective drag area ............... ", t.XCURAR(), len});
  if (LCRBRG == 1) qio::fwrite(u, kItem, {"Head-on drag area centroid ................ ", t.XCARM(), len});
  qio::fwrite(u, kArea, {"Beam-on effective drag area ............... ", t.YCURAR(), len});
  if (LCRBRG == 1) qio::fwrite(u, kItem, {"Beam-on drag area centroid ................ ", t.YCARM(), len});
  qio::fwrite(u, "(5X,A,F10.2)", {"Current force enhancement factor .......... ", t.CURFAC()});
}

// Runs when either the random sea or the swell is on, so each part tests its own flag again. The
// two drift factors at the end apply to both and are printed in either case.
void wave_conditions(int u, const TPCM& t) {
  const std::string len = UNITP(t.NUNTS + 7);
  const std::string deg = UNITP(2);
  const WavcomRecord& w = wavcom();
  constexpr const char* kPeriod = "(5X,A,F10.2,' seconds')";
  constexpr const char* kWidth = "(5X,A,F10.2)";
  qio::fwrite(u, "(/,5X,'------ WAVE CONDITIONS ------',/)", {});
  if (t.LRANDM != 0) {
    qio::fwrite(u, "(5X,A,A)", {"Wave spectral type ........................ ", WAVPRT(t.WAVTYP)});
    // The height printed is the computed one from the equilibrium record; the swell heights below
    // come from the wave record instead.
    qio::fwrite(u, kItem, {"Computed significant wave height .......... ", equilb().SWHC, len});
    qio::fwrite(u, kItem, {"Direction of maximum seas ................. ", t.SEAHDG[0], deg});
    qio::fwrite(u, kPeriod, {"Spectrum peak period ...................... ", w.TPK});
    // Bandwidth is listed only for spectral type 0, here and for both swells.
    if (t.WAVTYP == 0) qio::fwrite(u, kWidth, {"Spectral bandwidth ........................ ", t.WAVWID});
  }
  if (t.LSWELL != 0) {
    qio::fwrite(u, "(/,5X,A,A)", {"Swell spectral type ....................... ", WAVPRT(t.SWLTYP)});
    qio::fwrite(u, kItem, {"Computed significant swell height ......... ", w.SWHSWL, len});
    qio::fwrite(u, kItem, {"Swell direction............................ ", t.SWLHDG, deg});
    qio::fwrite(u, kPeriod, {"Swell period .............................. ", t.SWELPD});
    if (t.SWLTYP == 0) qio::fwrite(u, kWidth, {"Spectral bandwidth ........................ ", t.SWLWID});
    // Nested in the first swell's block, so the second is listed only together with the first.
    if (t.LSWEL2 != 0) {
      qio::fwrite(u, "(/,5X,A,A)", {"*Second* swell spectral type .............. ", WAVPRT(t.SWLTYP2)});
      qio::fwrite(u, kItem, {"Computed significant swell height ......... ", w.SWHSWL2, len});
      qio::fwrite(u, kItem, {"Swell direction............................ ", t.SWLHDG2, deg});
      qio::fwrite(u, kPeriod, {"Swell period .............................. ", t.SWELPD2});
      if (t.SWLTYP2 == 0) qio::fwrite(u, kWidth, {"Spectral bandwidth ........................ ", t.SWLWID2});
    }
  }
  qio::fwrite(u, "(/,5X,A,F10.2)", {"Head-on wave drift force factor ........... ", t.BOWFAC()});
  qio::fwrite(u, kWidth, {"Variable wave drift enhancement factor .... ", t.VWDFAC()});
}

// Shared by the screen and the report, so both show the same text.
constexpr const char* kDraftWarning = "(/,' ++> Warning: A water depth/draft ','parameter lies outside valid range',/)";

}  // namespace

// The case record is taken without const because the pause after the draft warning stores its
// answer in LBACK.
bool write_section_three(const LowReportContext& c) {
  TPCM& t = tpcm();
  const int u = t.IUNIT;
  const int scr = t.EDUNIT;
  report_page_start();
  qio::fwrite(u, "(1X,'***********        III.  VESSEL AND ENVIRONMENT',' SUMMARY         ***********',/,/)", {});
  vessel_particulars(u, t);

  // Model classes of the three selectors (on copies: the page writes no case word).
  std::int32_t LWBARG = t.LWBARG(), LCBARG = t.LCBARG(), LWVCOF = t.LWVCOF();
  std::int32_t WNDUSR = 0, CURUSR = 0, WAVUSR = 0, LCTNKR = 0, LWTNKR = 0, LWNBRG = 0, LCRBRG = 0;
  // This call must come before the model lines: the code below reads the three words as TNKRID
  // leaves them, and the tanker and centroid flags get their values here.
  TNKRID(LWBARG, c.SWNFM, WNDUSR, LCBARG, c.SCRFM, CURUSR, LWVCOF, c.SWVFM, WAVUSR, LCTNKR, LWTNKR, LWNBRG, LCRBRG,
         scr);

  static constexpr const char* kWind[3] = {"Head-on Wind Coefficients (Cx) ............ ",
                                           "Beam-on Wind Coefficients (Cy) ............ ",
                                           "Wind Moment Coefficients  (Cz) ............ "};
  family_lines(u, LWBARG, c.SWNFM, "Wind force model .......................... ", kWind, c.TNKWND, scr);

  const std::string BOWTPW = bow_word(t.BOWWND(), "Conventional", "Cylindrical");
  // The wind-side tanker items: the bow word is always worked out, but printed only when TNKRID
  // reports a tanker model. The raw factor follows only for an interpolated bow, as the two named
  // shapes already give it.
  if (LWTNKR == 1) {
    qio::fwrite(u, "(5X,A,'-Water Bow Shape ..................... ',1X,A)", {"Above", BOWTPW});
    qio::fwrite(u, kItem, {"Freeboard-Based Load ...................... ", t.LOADED(), " Percent"});
    if (BOWTPW.starts_with("Interpolated "))
      qio::fwrite(u, kItem, {"Bow Interpolation Factor .................. ", t.BOWWND()});
  }

  std::int32_t DFTWRN = 0;
  // A single current model is looked up as field 1, so code 15 is accepted there just as it is for
  // the head-on coefficient.
  if (c.SCRFM == 1) {
    current_line(u, c, t, 1, NIBVAL(LCBARG, 1, scr), "Current force model ....................... ", true, DFTWRN);
  } else {
    static constexpr const char* kCurrent[3] = {"Head-on Current Coefficients (Cx) ......... ",
                                                "Beam-on Current Coefficients (Cy) ......... ",
                                                "Current Moment Coefficients  (Cz) ......... "};
    // All three calls share DFTWRN, and only the first asks for the leading blank line.
    for (int k = 1; k <= 3; ++k) current_line(u, c, t, k, NIBVAL(LCBARG, k, scr), kCurrent[k - 1], k == 1, DFTWRN);
  }
  // Explains a head-on code of 15, which the model line prints under the same name as code 4. At
  // exactly 100 percent draft the note is left out.
  if (NIBVAL(LCBARG, 1, scr) == 15 && t.DFTPCT() != 100.0f)
    qio::fwrite(u, "(/,5X,'>>> NSMB \"Mean\" 40% load curves utilized for Cx <<<')", {});

  const std::string BOWTPC = bow_word(t.BOWCUR(), "Conventional (w/bulb)", "Cylindrical (no bulb)");
  if (LCTNKR != 0) {
    qio::fwrite(u, "(5X,A,'-Water Bow Shape ..................... ',1X,A)", {"Below", BOWTPC});
    qio::fwrite(u, kItem, {"Draft-Based Load .......................... ", t.DFTPCT(), " Percent"});
    if (BOWTPC.starts_with("Interpolated "))
      qio::fwrite(u, kItem, {"Bow Interpolation Factor ................... ", t.BOWCUR()});
  }

  // The screen comes first, so the user can still give up: an answer of -1 stops the whole program
  // with the abort code, rather than going back a page. The report receives the warning only if
  // the run goes on.
  if (DFTWRN == 1) {
    qio::fwrite(scr, kDraftWarning, {});
    ABORT0(scr, qio::kKeyboardUnit, t.LBACK);
    if (t.LBACK == -1) qio::stop_program(qio::kExitAbort);
    qio::fwrite(u, kDraftWarning, {});
  }

  static constexpr const char* kDrift[3] = {"Head-on Wave Coefficients (Cx) ............ ",
                                            "Beam-on Wave Coefficients (Cy) ............ ",
                                            "Wave Moment Coefficients  (Cz) ............ "};
  family_lines(u, LWVCOF, c.SWVFM, "Second Order Wave Drift Force Model ....... ", kDrift, c.TNKWAV, scr);

  // Deadweight depends on the wind-side tanker flag, the same one that admits the above-water bow
  // lines.
  if (LWTNKR == 1)
    qio::fwrite(u, "(/,5X,A,F10.2,A)", {"Tanker Deadweight ......................... ", t.DWTONS(), UNITP(t.NUNTS)});
  LINES(u, 1);
  damping_lines(u, t);
  if (t.LWIND != 0) wind_conditions(u, t, LWNBRG);
  if (t.LCURNT != 0) current_conditions(u, t, LCRBRG);
  // Swell alone is enough to print the wave block.
  if (t.LRANDM != 0 || t.LSWELL != 0) wave_conditions(u, t);
  return report_page_end();
}
