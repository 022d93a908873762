/*
 * Prints the help text for the low-frequency coefficients page, its model menus and its bow-shape
 * menus. Each public function fills a local list of screens, pairing item or choice numbers with
 * fixed text, and hands it with a title to one shared routine that does the printing and pausing.
 * LINE selects the screen on entry and is passed on to each pause, so the caller finds the
 * reader's last answer in it. The numbers in the lists have to follow the numbering of the page
 * and menus in lowfreq_page.cpp.
 */
#include "pages/vessel/lowfreq_help.h"

#include <initializer_list>
#include <string>
#include <vector>

#include "pages/vessel/help_text.h"
#include "sysutl/fmt.h"
#include "sysutl/screen.h"
#include "vexnal/dialog.h"

namespace {

using Lines = std::vector<const char*>;

// One screen: its header list (a single number is headed "Item Number"), the
// numbers that select it and its text.
struct Screen {
  // Printed only in the run through all screens; a single selected screen is headed with LINE
  // instead. The text is written by hand, so it has to be changed together with selected_by.
  const char* header;
  bool several;
  // A number should stand in one screen only. The search in show runs to the end of the list, so
  // with a duplicate the later screen would win.
  std::vector<int> selected_by;
  // Pointers to string literals, which last for the whole run, so nothing needs freeing when the
  // list goes away at the end of the call.
  Lines text;
};

void show(int u, int KBD, int& LINE, std::string_view title, const std::vector<Screen>& screens,
          bool below_one_selects_second = false) {
  const int L = static_cast<int>(title.size());
  CLEAR(u);
  // Centres the title in 73 columns. The 21 characters of "Wind Load Model Notes" give (73 - 21) /
  // 2 = 26; a 44-character title gives 14, as integer division drops the half.
  vhelp::star_title(u, title, (73 - L) / 2);
  LINES(u, 1);
  // LINE is tested once, before the walk. An answer given at one of the pauses therefore does not
  // cut the walk short: the remaining screens still follow.
  if (LINE == 0) {
    bool first = true;
    for (const Screen& s : screens) {
      // The first screen stays below the title. Later ones start on a cleared screen and so appear
      // without it.
      if (!first) CLEAR(u);
      first = false;
      // The singular label ends in two blanks, which makes both labels 18 characters wide and
      // starts the numbers in the same column.
      qio::write_line(u, std::string(s.several ? " ++> Item Numbers " : " ++> Item Number  ") + s.header);
      qio::write_line(u, "");
      for (const char* l : s.text) qio::write_line(u, l);
      PRSRET(u, KBD, LINE);
    }
    return;
  }
  // Written before the search, so the reader sees which number was taken even when it has no help
  // text.
  qio::write_line(u, " ++> Item Number  " + qio::fmt_i(LINE, 2));
  const Screen* found = nullptr;
  // Leaves found null when no list holds LINE. On the page list, 13 finds the second screen
  // through its entry {2, 3, 4, 12, 13, 14, 22, 23, 24}.
  for (const Screen& s : screens)
    for (int n : s.selected_by)
      if (n == LINE) found = &s;
  // LINE cannot be 0 here, so the test means a negative number: -2 on the page list gives the
  // screen about the model sub-pages. A match found above takes precedence.
  if (found == nullptr && below_one_selects_second && LINE < 1) found = &screens[1];
  if (found != nullptr) {
    qio::write_line(u, "");
    for (const char* l : found->text) qio::write_line(u, l);
  } else {
    // On the page list this answers 9, 10, 20, 25, 30 and numbers above 31, the same gaps that the
    // page itself refuses as items.
    vhelp::no_help_line(u);
  }
  PRSRET(u, KBD, LINE);
}

// Shared by choice 2 of the wind and of the current model help, so a change here shows in both.
// The record count in the example includes both endpoints: 0 to 360 degrees in steps of 10 gives
// 360 / 10 + 1 = 37 records.
const Lines kUserFileFormat = {
    "     User coefficient file format: the first line holds the number of",
    "     records; then one record per line of attack angle and Cx, Cy, Cz; at",
    "     most 145 records.  Angles are environmental heading angles in degrees",
    "     relative to the bow, counter-clockwise (a wind or current coming",
    "     straight at the bow has heading 180).  The coefficients are defined by",
    "        head-on force  = 0.5 x Ah x Df x V^2 x Cx",
    "        beam-on force  = 0.5 x Ab x Df x V^2 x Cy",
    "        moment at CG   = 0.5 x L x Ab x Df x V^2 x Cz",
    "     (Ah, Ab head-on and beam-on projected areas, L vessel length, Df air or",
    "     water density, V speed).  The records cover 0 to 360 degrees with both",
    "     endpoints (equal data at 0 and 360), in increasing angle, in any",
    "     floating-point style and any standard separator (comma, tab); the file",
    "     ends with at least one empty line.  Example (37 records every 10 deg):",
    "        37",
    "        0.0, -0.80, 0.00, 0.000",
    "        10.0, -0.78, 0.12, 0.020",
    "        ...",
    "        360.0, -0.80, 0.00, 0.000",
};

// Takes the opening lines by value and appends to that copy, so kUserFileFormat stays unchanged
// for the next caller. The empty string that callers put last becomes the blank row before the
// format text.
Lines with_format(Lines first) {
  first.insert(first.end(), kUserFileFormat.begin(), kUserFileFormat.end());
  return first;
}

}  // namespace

// Corresponding items of the wind, current and wave groups lie 10 apart, which is why one screen
// can serve several numbers: 2, 12 and 22 each open the model menu of their family. An item added
// to the page needs its number in one of these lists, or its help request ends in the no-help
// line.
void LOWVHP(int IOSCRN, int KBD, int& LINE) {
  // Order matters for the second entry, which also serves negative numbers. The two percentages
  // run in opposite senses. For item 7, a full-load freeboard of 6 and a simulation freeboard of
  // 12 give 100 x 6 / 12 = 50. For item 17, a simulation draft of 14 and a full-load draft of 20
  // give 100 x 14 / 20 = 70, halfway between the 40% and 100% curves.
  const std::vector<Screen> screens = {
      {"1, 11, 21", true, {1, 11, 21},
       {"     For each force type three coefficient sets must be designated: Cx",
        "     (longitudinal force), Cy (lateral force) and Cz (vertical moment); they",
        "     determine all static and low-frequency environmental loads.  Normally",
        "     all three come from one database (for example the 1977 OCIMF VLCC",
        "     coefficients), but they may be chosen independently, for example Cx",
        "     user-specified and Cy, Cz built in."}},
      {"2->4, 12->14, 22->24", true, {2, 3, 4, 12, 13, 14, 22, 23, 24},
       {"     This item leads to the sub-page of model options, which has its own", "     help."}},
      {"5, 15", true, {5, 15},
       {"     This item leads to the sub-page for user specification of",
        "     coefficients, which has its own help."}},
      {"6, 16", true, {6, 16}, {"     This item leads to the bow type sub-page, which has its own help."}},
      {"7", false, {7},
       {"     Wind load condition of the OCIMF 1977 VLCC data, by freeboard:",
        "        load percent = 100 x (full-load freeboard)/(simulation freeboard)",
        "     100 selects the \"Loaded\" data, 32 the \"Ballasted\" data; other values",
        "     interpolate or extrapolate linearly between the two curves (use care",
        "     outside 32 to 100).  Used for wind loads only; seldom equal to the",
        "     draft-based percentage."}},
      {"8, 18", true, {8, 18},
       {"     The interpolation factor, between 0 and 1, is required when the bow",
        "     shape is \"interpolated\"."}},
      {"17", false, {17},
       {"     Current load condition of the NSMB 1991 data, by draft:",
        "        load percent = 100 x (simulation draft)/(full-load draft)",
        "     100 selects the loaded data, 40 the 40% draft condition; other values",
        "     interpolate or extrapolate linearly between the 40% and 100% curves",
        "     (use care outside 40 to 100).  Used for current loads only, and shown",
        "     only when the NSMB '91 database is in use.  The OCIMF 1977 report found",
        "     current loads nearly independent of load condition, depending only on",
        "     bow type and water depth to draft ratio."}},
      {"19", false, {19},
       {"     The NSMB '91 preliminary report gave ballasted (40% of loaded draft)",
        "     current data for both bow types at several depth-to-draft ratios; the",
        "     final report lumped them into one \"Mean\" curve for all bow types and",
        "     shallow depths.  This item switches between the mean curve and the",
        "     complete raw data."}},
      {"26", false, {26},
       {"     User drift coefficients (DRFTCOFS.txt) normally include the effect of",
        "     current, which needs a file per current speed and direction.  With this",
        "     switch on, zero-current coefficients may be supplied and the program",
        "     adjusts them approximately for current.  Offered for convenience only."}},
      {"27, 28", true, {27, 28},
       {"     Used only by the legacy semisubmersible drift model: the factors",
        "     multiply the vessel's beam and length to give an effective waterline",
        "     length for the short-wave limit of the head-on and beam-on drift force.",
        "     1.0 for no inter-column shadowing and flat-faced rectangular columns,",
        "     0.67 for circular columns without shadowing, lower with shadowing but",
        "     rarely below about 0.4.  Not used by the \"Semi/TLP (2001)\" and",
        "     \"Caisson Spar\" models."}},
      {"29", false, {29},
       {"     The legacy cylinder drift force coefficients (used before late 2001 for",
        "     semisubmersibles, TLPs and spars) remain available.  They give slightly",
        "     smaller drift forces and spectra and are not meant for production runs."}},
      {"31", false, {31},
       {"     The deadweight only separates VLCCs (above 155 thousand tons) from small",
        "     tankers (below 80 thousand tons) in the \"OCIMF '77 (extended)\" wind",
        "     database; between 80 and 155 the two data sets are interpolated by",
        "     deadweight.  The item is neither used nor shown for other wind models."}},
  };
  // The final argument turns on the fallback for negative numbers. The model and bow lists below
  // leave it off and answer a negative number with the no-help line.
  show(IOSCRN, KBD, LINE, "Vessel Environmental Load Notes", screens, true);
}

// Numbers 1 to 5 are the choices of the wind model menu, in the order of its label table TNKWND. A
// new wind model needs a label, a higher count in kChoices and a screen here.
void WNDFHP(int IOSCRN, int KBD, int& LINE) {
  // The cylinder formulas of choice 5 give a constant magnitude when both areas are equal, because
  // cos^2 + sin^2 = 1: only the direction of the force changes with the attack angle. Choice 4 at
  // 117.5 thousand tons lies halfway between its two data sets, (117.5 - 80) / (155 - 80) = 0.5.
  const std::vector<Screen> screens = {
      {"1", false, {1},
       {"     In-editor coefficient tables kept in the coefficient file \"LOWDAT\";",
        "     for a text file use the WINDCOFS.txt choice."}},
      {"2", false, {2}, with_format({"     The text file \"WINDCOFS.txt\".", ""})},
      {"3", false, {3},
       {"     Barge: square-law load:",
        "        force = 0.5 x density x Cd x projected area x speed squared",
        "        moment = force x arm to the area centroid",
        "     The projected area for any direction follows from the bow-on and",
        "     beam-on areas; the force is aligned with the wind."}},
      {"4", false, {4},
       {"     \"OCIMF '77 (extended)\": the OCIMF 1977 VLCC wind data (155 thousand",
        "     tons and above) joined with data for small deckhouse-aft tankers (below",
        "     80); between 80 and 155 interpolated by the deadweight, which need not",
        "     be the vessel's own.  Two above-water bow profiles (conventional:",
        "     knife-edged V waterline; cylindrical: blunt) with interpolation between",
        "     them."}},
      {"5", false, {5},
       {"     Cylindrical vessel:",
        "        Fx = 0.5 x density x Cd x head-on area x V^2 x cos(attack angle)",
        "        Fy = 0.5 x density x Cd x beam-on area x V^2 x sin(attack angle)",
        "        Mz = 0",
        "     With equal areas the load magnitude is the same for every heading",
        "     (spars, round buoys)."}},
  };
  show(IOSCRN, KBD, LINE, "Wind Load Model Notes", screens);
}

// Numbers 1 to 7 follow the label table TNKCUR. The selector can also hold code 15, the mean-curve
// form of choice 4 set by page item 19; it is not a menu choice and has no screen of its own.
void CURFHP(int IOSCRN, int KBD, int& LINE) {
  // For choice 4 at 100% load, a depth to draft ratio of 1.35 falls halfway between the data at
  // 1.2 and 1.5, while a ratio of 5 takes the endpoint data at 4.4.
  const std::vector<Screen> screens = {
      {"1", false, {1},
       {"     In-editor coefficient tables kept in the coefficient file \"LOWDAT\";",
        "     for a text file use the CRNTCOFS.txt choice."}},
      {"2", false, {2}, with_format({"     The text file \"CRNTCOFS.txt\".", ""})},
      {"3", false, {3},
       {"     Barge: square-law load:",
        "        force = 0.5 x water density x Cd x projected area x speed squared",
        "        moment = force x arm to the area centroid",
        "     The projected area for any direction follows from the bow-on and",
        "     beam-on areas; the force is aligned with the current."}},
      {"4", false, {4},
       {"     \"NSMB '91\": later measurements that correct OCIMF '77.  Load conditions",
        "     40% and 100% of full-load draft; bows with and without a submerged bulb;",
        "     water depth to draft ratios 1.1, 1.2, 1.5, 3.0 and 4.4 at 100% load and",
        "     1.1, 1.5 and 4.4 at 40% load; linear interpolation inside each range and",
        "     endpoint data outside it; other load conditions interpolated or",
        "     extrapolated linearly from the 40% and 100% data; linear interpolation",
        "     between the two bow types."}},
      {"5", false, {5},
       {"     \"Extreme Cylindrical Bow '91\": one 200-thousand-ton model at depth to",
        "     draft 1.1 and 100% load only; no interpolation on depth ratio, load or",
        "     bow."}},
      {"6", false, {6},
       {"     \"OCIMF '77\": the OCIMF 1977 VLCC current data (190 thousand tons and",
        "     above); conventional (bulb, V waterline) and cylindrical (no bulb, blunt",
        "     waterline) bows with linear interpolation; depth to draft ratios 1.05,",
        "     1.1, 1.2, 1.5, 3.0 and 6.0, interpolated inside 1.05 to 6.0 and endpoint",
        "     data outside.  Known weaknesses: the longitudinal load and the missing",
        "     load dependence."}},
      {"7", false, {7},
       {"     Cylindrical vessel:",
        "        Fx = 0.5 x density x Cd x head-on area x V^2 x cos(attack angle)",
        "        Fy = 0.5 x density x Cd x beam-on area x V^2 x sin(attack angle)",
        "        Mz = 0",
        "     With equal areas the load magnitude is the same for every heading",
        "     (spars, round buoys)."}},
  };
  show(IOSCRN, KBD, LINE, "Current Load Model Notes", screens);
}

// Numbers 1 to 7 follow the label table TNKWAV. Here choice 1 is the text file, whereas wind and
// current have the in-editor table as 1 and the text file as 2; waves have no in-editor table, so
// no wave choice opens the table editor.
void WAVFHP(int IOSCRN, int KBD, int& LINE) {
  const std::vector<Screen> screens = {
      {"1", false, {1},
       {"     A user file of drift coefficients Cx, Cy, Cz over a two-dimensional",
        "     array of circular wave frequencies and headings, interpolated for other",
        "     values.  The coefficients may include current, or be given for zero",
        "     current and corrected by the program when the \"Apply current",
        "     corrections to drift forces?\" switch of the \"Low-Frequency Dynamics",
        "     Characteristics\" page is on.  At most 121 frequencies and 145 attack",
        "     angles in the 0 to 360 degree circle."}},
      {"2", false, {2},
       {"     \"Tanker (Legacy)\": the former default tanker model, kept for backward",
        "     compatibility: empirical drift data, head-on coefficients from VLCC",
        "     measurements with conventional bows, made dimensionless and tied to the",
        "     heave and pitch natural periods, a simplified bow-stern symmetric",
        "     waterline and analytical short-wavelength results."}},
      {"3", false, {3},
       {"     \"Semi (Legacy)\": empirical data with analytical short-wavelength",
        "     results tied to user-specifiable waterplane shapes; azimuthally",
        "     symmetric, so zero drift moment for every wave direction.",
        "     \"Semi/TLP (2001)\" is usually better."}},
      {"4", false, {4},
       {"     Buoy: empirical data for azimuthally symmetric puck-shaped bodies with",
        "     small draft-to-beam ratios, with analytical short-wavelength results."}},
      {"5", false, {5},
       {"     Spar: a wave-diffraction analysis of long vertical circular cylinders",
        "     through the waterplane."}},
      {"6", false, {6},
       {"     \"Tanker (2001)\": the current default tanker model, a superset of the",
        "     legacy model that adds fore-aft asymmetry and limited control of the",
        "     long-period fall-off of the head-on and beam-on coefficients."}},
      {"7", false, {7},
       {"     \"Semi/TLP (2001)\": a wave-diffraction analysis of a distributed array",
        "     of vertical circular cylinders through the waterplane; generally better",
        "     than \"Semi (Legacy)\"."}},
  };
  show(IOSCRN, KBD, LINE, "Wave Load Model Notes", screens);
}

// Serves the bow menu of page item 6. Choices 1 and 2 share a screen because they are the two ends
// of one factor; a factor of 0.25 would mean three quarters conventional and one quarter
// cylindrical data.
void WBOWHP(int IOSCRN, int KBD, int& LINE) {
  const std::vector<Screen> screens = {
      {"1, 2", true, {1, 2},
       {"     The OCIMF '77 and small-tanker wind data hold two bow shapes:",
        "     conventional (knife-edged V waterline and above-water profile) and",
        "     cylindrical (blunt, nearly cylindrical).  Only the above-water part",
        "     matters for wind, so the conventional data serve bows with or without a",
        "     submerged bulb."}},
      {"3", false, {3},
       {"     Either bow type or a linear interpolation between them: the factor runs",
        "     from 0 (conventional) to 1 (cylindrical); 0.5 gives the average of the",
        "     two."}},
  };
  show(IOSCRN, KBD, LINE, "Wind-Associated Bow Shape Notes", screens);
}

// Serves the bow menu of page item 16 when Cx uses current model 6, and is also that menu's
// fallback when the tests for the NSMB model fail.
void OCIMHP(int IOSCRN, int KBD, int& LINE) {
  const std::vector<Screen> screens = {
      {"1,2", true, {1, 2},
       {"     The OCIMF '77 current data hold conventional bows (bulbous below-water",
        "     profile, V waterline) and cylindrical bows (blunt).  Only the",
        "     below-water part matters for current, so the conventional data do not",
        "     fit conventional bows without a bulb; the NSMB '91 data address this."}},
      {"3", false, {3},
       {"     The factor runs from 0 (conventional) to 1 (cylindrical); 0.5 gives the",
        "     average."}},
  };
  show(IOSCRN, KBD, LINE, "OCIMF '77 Current-Associated Bow Shape Notes", screens);
}

// The factor has a different meaning here: its upper end is a conventional bow without a bulb, not
// a cylindrical one. The bow menu stores the same 0, 1 or 0.5 for either database, so the current
// model decides how the number is to be read.
void NSMBHP(int IOSCRN, int KBD, int& LINE) {
  const std::vector<Screen> screens = {
      {"1,2", true, {1, 2},
       {"     The NSMB '91 current data hold conventional bows with and without a",
        "     bulb (both with V waterlines).  They contain a single cylindrical",
        "     configuration without enough breadth for interpolation, so the NSMB '91",
        "     cylindrical type offers none."}},
      {"3", false, {3},
       {"     The factor runs from 0 (conventional bow with bulb) to 1 (conventional",
        "     bow without bulb); 0.5 gives the average."}},
  };
  show(IOSCRN, KBD, LINE, "NSMB '91 Current-Associated Bow Shape Notes", screens);
}
