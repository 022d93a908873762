// Editor pages 20 and 21: the output and model switches of the analysis.
#include <algorithm>
#include <array>
#include <string>

#include "pages/mooring/mooring_pages.h"
#include "pages/mooring/page_items.h"
#include "pages/vessel/semot2.h"
#include "session/case_record.h"
#include "sysutl/fmt.h"
#include "sysutl/screen.h"
#include "sysutl/units.h"
#include "vexnal/dialog.h"
#include "vexnal/flags.h"
#include "vexnal/items.h"

namespace {

// ---- Page 20 ------------------------------------------------------------

struct Switch {
  // The number the user types for this row; draw20 prints it and act20 looks it up. A number must
  // stand in one place only, either in a table or in the explicit cases of act20, because the
  // tables are searched first and a row would hide a case of the same number.
  int item;
  std::string_view text;
  // A pointer to member, not an address, so the tables can be constexpr and one row serves
  // whatever TPCM it is applied to: t.*s.member is the value drawn by draw20 and the very field
  // changed by act20.
  std::int32_t TPCM::*member;
};

// The plain yes/no switches of page 20 after item 9, in item order.
constexpr Switch kSwitches1[] = {
    {16, "Fairlead motions and line load RAOs", &TPCM::LODINR},
    {17, "Static/dynamic line load RAO comparison", &TPCM::LODWAV},
    {18, "Line load RAOs at the anchor", &TPCM::LANCLN},
    {19, "Wave-frequency analysis at a set LF offset", &TPCM::RANPAG},
    {20, "Nonlinear large-amplitude WF line loads", &TPCM::NLWVFG},
    {21, "Inertial correction of WF catenary loads", &TPCM::INRLFG},
};
// Kept apart from the first table because draw20 prints item 22, a count and not a switch, and a
// blank line between the two.
constexpr Switch kSwitches2[] = {
    {25, "Constant tension surface for WF loads", &TPCM::TENSRF},
    {26, "Three-degree-of-freedom equilibrium search", &TPCM::MS3DOF},
    {27, "Only wave-frequency line load RAOs", &TPCM::ONLYLD},
    {28, "Search for an alternate equilibrium", &TPCM::NEWEQL},
    {29, "Lock the turret to the hull", &TPCM::LOCK_TRT},
    {30, "Current loads on lines and risers", &TPCM::LCURML},
    {31, "No individual line loads in snapshots", &TPCM::SNPOFF},
    {32, "Elliptical box for snapshot coordinates", &TPCM::ELIPSM},
    {33, "Legacy current-wave drift interaction", &TPCM::LEGDFC},
    {34, "Legacy peak LF motion and load model", &TPCM::LEGPKF},
    {35, "No wave absorption damping or excitation", &TPCM::LEGDRG},
    {36, "Legacy surge/sway normal modes", &TPCM::LEGACY_ID},
    {37, "Gaussian peak factors for LF motions", &TPCM::FORCE_GAUSS},
    {38, "Expanded grid for cross-correlation", &TPCM::NEW_STYLE_SEMI_INTEG},
};
// Indexed like TPCM::MOTION, with item number 10 + index: item 13 is index 3, the roll motion. The
// order of the texts must therefore follow the order of MOTION.
constexpr std::string_view kMotionText[6] = {"Compute surge motion", "Compute sway motion",  "Compute heave motion",
                                             "Compute roll motion",  "Compute pitch motion", "Compute yaw motion"};

// True for SIMTYP 11, 12, 14 and above, false for 10 and below and for 13. Drawing, help and
// action for item 40 all ask this one test, so they stay in step.
bool summary_file(const TPCM& t) { return t.SIMTYP > 10 && t.SIMTYP != 13; }
// Depends on EXLOUT, the field item 40 toggles: turning item 40 off makes item 41 disappear at the
// next draw, while LFBASIN keeps its value for when the summary is turned on again.
bool basin_units(const TPCM& t) { return t.NUNTS == 1 && t.EXLOUT == 1; }

constexpr std::string_view kPerp = "End point motions relative to";
// A value other than 1 reads as the waterplane. The two words are the same, and in the same order,
// as those act20 hands to TOGGLE3 for item 8.
std::string_view perp_name(int v) { return v == 1 ? "Line tangent" : "Waterplane"; }

// Prints the page from the current case values and changes none of them itself. The numbers
// written here are matched by hand with act20 and kNotes20, so a new item has to be added in all
// three places; the table rows need only the table and a note.
void draw20(TPCM& t) {
  const int u = t.EDUNIT;
  // Items 1 and 2 share the one word STAMOT, bit 1 and bit 2, so they are read through BITVAL
  // instead of as fields of their own.
  mpage::yesno_line(u, 1, "Output static offset data", BITVAL(t.STAMOT, 1));
  mpage::yesno_line(u, 2, "Output element end point and angle tables", BITVAL(t.STAMOT, 2));
  mpage::yesno_line(u, 3, "Compute the quiescent equilibrium", t.LRESET);
  mpage::yesno_line(u, 4, "Output mean orientation and line loads", t.LEQCND);
  mpage::yesno_line(u, 5, "Output low-frequency motions/loads data", t.LOWMOT);
  mpage::yesno_line(u, 6, "Simulate wave-frequency line dynamics", t.LDYN());
  mpage::yesno_line(u, 7, "Line loads and motions at element end points", t.GETNODE);
  mpage::word_line(u, 8, kPerp, perp_name(t.NODE_MOT_PERP));
  mpage::yesno_line(u, 9, "Output chain hinge motion at the fairlead", t.DOHINGE);
  qio::write_line(u, "");
  // Items 10 to 15 come from one loop: k = 0 prints item 10 with MOTION[0], k = 5 prints item 15
  // with MOTION[5]. act20 undoes the same offset of 10.
  for (int k = 0; k < 6; ++k) mpage::yesno_line(u, 10 + k, kMotionText[k], t.MOTION[k]);
  qio::write_line(u, "");
  for (const Switch& s : kSwitches1) mpage::yesno_line(u, s.item, s.text, t.*s.member);
  mpage::count_line(u, 22, "Lines excluded from inertial correction", t.NEXCLD_I);
  qio::write_line(u, "");
  for (const Switch& s : kSwitches2) mpage::yesno_line(u, s.item, s.text, t.*s.member);
  qio::write_line(u, "");
  // Items 40 and 41 are left out of the display when they do not apply; the numbers after them are
  // fixed and do not close up.
  if (summary_file(t)) mpage::yesno_line(u, 40, "Prepare the summary file XCLDAT.qrpt", t.EXLOUT);
  if (basin_units(t)) mpage::yesno_line(u, 41, "Basin load units (kN) in the summary", t.LFBASIN);
  mpage::yesno_line(u, 42, "Wind and current vertical suction", t.GETSUCK());
  mpage::yesno_line(u, 44, "Legacy wave-frequency line load method", t.LEG_WF_LOADS);
  mpage::yesno_line(u, 52, "Peak variability over a storm ensemble", t.XTRMFL);
}

constexpr mpage::ItemNote kNotes20[] = {
    {1, {"     \"Yes\" writes the static offset data: the line characteristics report,",
         "     section I of \"TLPOUT.qrpt\"."}},
    {2, {"     \"Yes\" writes the element end point and angle interpolation tables,",
         "     in section I of \"TLPOUT.qrpt\"."}},
    {3, {"     \"Yes\" computes the equilibrium of the vessel in quiescent conditions,",
         "     section IIa of \"MEANOUT.qrpt\"; \"No\" keeps the specified configuration."}},
    {4, {"     \"Yes\" writes the mean orientation and line loads data: \"MEANOUT.qrpt\",",
         "     sections IIa and IIb.  \"No\" writes no \"MEANOUT.qrpt\"."}},
    {5, {"     \"Yes\" writes the low-frequency motions and loads data: \"LOWOUT.qrpt\",",
         "     sections III to VI."}},
    {6, {"     \"Yes\" simulates the wave-frequency dynamics of the lines."}},
    {7, {"     \"Yes\" writes the line loads and motions at the element end points",
         "     (a tension-leg case never writes the node motion file",
         "     \"Node_Motn.qrpt\")."}},
    {8, {"     The reference of the end point motions: \"Line tangent\" (along and",
         "     across the line) or \"Waterplane\" (parallel and perpendicular to it)."}},
    {9, {"     \"Yes\" writes the \"chain hinge\" relative motion at the fairlead,",
         "     \"Hinge_Motn.qrpt\" (never for a tension-leg case)."}},
    {10, {"     \"Yes\" computes and reports the surge motion."}},
    {11, {"     \"Yes\" computes and reports the sway motion."}},
    {12, {"     \"Yes\" computes and reports the heave motion."}},
    {13, {"     \"Yes\" computes and reports the roll motion."}},
    {14, {"     \"Yes\" computes and reports the pitch motion."}},
    {15, {"     \"Yes\" computes and reports the yaw motion."}},
    {16, {"     \"Yes\" writes the wave-frequency fairlead motions and line load RAOs:",
          "     sections VII (at the fairlead) and IX of \"DYNOUT.qrpt\"."}},
    {17, {"     \"Yes\" compares static and dynamic line load RAOs at the fairlead:",
          "     section VIII of \"DYNOUT.qrpt\".  It needs item 16: without it no",
          "     comparison is written, and the final page's checks warn."}},
    {18, {"     \"Yes\" writes the wave-frequency line load RAOs at the anchor:",
          "     section VII of \"DYNOUT.qrpt\" (at the anchor)."}},
    {19, {"     \"Yes\" analyses the wave-frequency motions and loads at a set",
          "     low-frequency offset: section X of \"SNAPOUT.qrpt\"."}},
    {20, {"     \"Yes\" takes the wave-frequency line loads from the large-amplitude", "     nonlinear model."}},
    {21, {"     \"Yes\" applies the inertial correction to the wave-frequency catenary", "     loads."}},
    {22, {"     The number of lines left out of the inertial correction, 0 to 120,",
          "     then their line numbers (1 to the number of lines)."}},
    {25, {"     \"Yes\" uses a constant tension surface for the wave-frequency loads."}},
    {26, {"     \"Yes\" uses the three-degree-of-freedom equilibrium search."}},
    {27, {"     \"Yes\" produces only the wave-frequency line load RAOs."}},
    {28, {"     \"Yes\" searches for an alternate equilibrium position."}},
    {29, {"     \"Yes\" locks the turret to the hull."}},
    {30, {"     \"Yes\" estimates the current loads on the mooring lines and risers."}},
    {31, {"     \"Yes\" leaves the individual line loads out of the snapshot report."}},
    {32, {"     \"Yes\" uses an elliptical bounding box for the snapshot coordinates."}},
    {33, {"     \"Yes\" uses the legacy current-wave drift-force interaction model."}},
    {34, {"     \"Yes\" uses the legacy peak low-frequency motion and load model."}},
    {35, {"     \"Yes\" leaves out the wave absorption damping and excitation."}},
    {36, {"     \"Yes\" uses the legacy surge/sway normal-mode processing."}},
    {37, {"     \"Yes\" forces Gaussian peak factors for the low-frequency motions."}},
    {38, {"     \"Yes\" integrates the cross-correlation on an expanded frequency", "     grid."}},
    {40, {"     \"Yes\" prepares the tab-delimited summary file XCLDAT.qrpt."}},
    {41, {"     \"Yes\" gives the loads of the summary file in basin units (kN)."}},
    {42, {"     \"Yes\" estimates the wind and current vertical suction."}},
    {44, {"     \"Yes\" uses the legacy wave-frequency line load algorithms."}},
    {52, {"     \"Yes\" estimates the peak variability over an ensemble of storms."}},
};
// Item 40 only for the case types with a summary file, item 41 only for its
// metric summary.
bool shown20(const TPCM& t, int n) {
  // Uses the same two tests as draw20, so the help lists a note for item 40 or 41 just when its
  // line is on the page. Every other number passes.
  if (n == 40) return summary_file(t);
  if (n == 41) return basin_units(t);
  return true;
}
// The third member is the filter for the notes; kHelp21 gives none, as page 21 has no items that
// come and go.
constexpr mpage::PageHelp kHelp20{"Output Options 1 Notes", kNotes20, shown20};

// Changes one bit of STAMOT through the ordinary yes/no dialog. TOGGLE2 works on a whole integer,
// so the bit is copied into v, changed there and written back; without the write back the user's
// choice would be lost with v.
void toggle_bit(TPCM& t, int bit) {
  int v = BITVAL(t.STAMOT, bit);
  TOGGLE2(v, t.IBATCH, t.EDUNIT, mpage::KBD);
  // Reduces v to 0 or 1 before it goes into the bit: anything other than 1 clears it.
  BITSET(t.STAMOT, bit, v == 1 ? 1 : 0, t.EDUNIT);
}

// Carries out the choice of item n: first the two switch tables, then the motion range, then the
// items with their own code. The groups have no number in common, so the first match is the right
// one. Numbers with no item, such as 23 or 43, reach the default and change nothing. TOGGLE2
// returns void, which is why its call can stand in a return statement here.
void act20(TPCM& t, int n) {
  const int u = t.EDUNIT;
  for (const Switch& s : kSwitches1)
    if (s.item == n) return TOGGLE2(t.*s.member, t.IBATCH, u, mpage::KBD);
  for (const Switch& s : kSwitches2)
    if (s.item == n) return TOGGLE2(t.*s.member, t.IBATCH, u, mpage::KBD);
  // The range test keeps the index within 0 to 5: item 10 toggles MOTION[0], item 15 toggles
  // MOTION[5].
  if (n >= 10 && n <= 15) return TOGGLE2(t.MOTION[n - 10], t.IBATCH, u, mpage::KBD);
  switch (n) {
    case 1:
    case 2:
      // The item number doubles as the bit number in STAMOT, so items 1 and 2 can share this call.
      toggle_bit(t, n);
      break;
    case 3: TOGGLE2(t.LRESET, t.IBATCH, u, mpage::KBD); break;
    case 4: TOGGLE2(t.LEQCND, t.IBATCH, u, mpage::KBD); break;
    case 5: TOGGLE2(t.LOWMOT, t.IBATCH, u, mpage::KBD); break;
    case 6: TOGGLE2(t.LDYN(), t.IBATCH, u, mpage::KBD); break;
    case 7: TOGGLE2(t.GETNODE, t.IBATCH, u, mpage::KBD); break;
    case 8: TOGGLE3(t.NODE_MOT_PERP, t.IBATCH, u, mpage::KBD, "Line tangent", "Waterplane"); break;
    case 9: TOGGLE2(t.DOHINGE, t.IBATCH, u, mpage::KBD); break;
    // The braces are required: the case declares initialised locals, and C++ does not let the
    // later case labels jump past them in the same scope.
    case 22: {
      // A working copy of the excluded lines. All editing is done here, so the case record stays
      // as it was until the list is accepted.
      std::array<std::int32_t, kMaxExcluded> list{};
      int stored = 0;
      // Mode 0 unpacks the list from the four IDEXCLD fields, so the user edits the present line
      // numbers instead of starting from zeros; mode 1 below packs it back.
      LOADEXCLUDE(0, stored, list, t.IDEXCLD1_I, t.IDEXCLD2_I, t.IDEXCLD3_I, t.IDEXCLD4_I);
      // The count is edited in a copy too. NEXCLD_I must not change before the list does, or a
      // cancelled edit would leave a count that disagrees with the stored lines.
      int wanted = t.NEXCLD_I;
      mpage::count_line(u, 22, "Lines excluded from inertial correction", wanted);
      ENTERI(wanted, u, mpage::KBD);
      // The span below is built on list with wanted elements, so wanted has to be within
      // kMaxExcluded, the size of the array, before that point.
      MAXCHK(wanted, kMaxExcluded);
      // The bound given to the list editor follows the number of lines in the case, and is capped
      // at kMaxExcluded when there are more: with 12 lines and a larger cap it is 12.
      const int limit = std::min(line_count(t), kMaxExcluded);
      // A count of 0 skips the editor and goes straight on to the store, which is how the
      // exclusions are cleared. When the editor returns false, the break leaves the switch before
      // anything is stored, and both the old lines and the old count remain.
      if (wanted > 0 && !mpage::edit_line_list(t, "--- Lines excluded from the inertial correction ---",
                                               std::span<std::int32_t>(list.data(), wanted), wanted, limit))
        break;
      // Packs the accepted list, then unpacks it again from the record, and only after that sets
      // NEXCLD_I, so the count is recorded last, once the lines are in place.
      LOADEXCLUDE(1, wanted, list, t.IDEXCLD1_I, t.IDEXCLD2_I, t.IDEXCLD3_I, t.IDEXCLD4_I);
      LOADEXCLUDE(0, wanted, list, t.IDEXCLD1_I, t.IDEXCLD2_I, t.IDEXCLD3_I, t.IDEXCLD4_I);
      t.NEXCLD_I = wanted;
      break;
    }
    case 40:
      // The test is repeated because the number can be typed even when draw20 did not print the
      // line; in that case the choice does nothing.
      if (summary_file(t)) TOGGLE2(t.EXLOUT, t.IBATCH, u, mpage::KBD);
      break;
    case 41:
      if (basin_units(t)) TOGGLE2(t.LFBASIN, t.IBATCH, u, mpage::KBD);
      break;
    case 42: TOGGLE2(t.GETSUCK(), t.IBATCH, u, mpage::KBD); break;
    case 44: TOGGLE2(t.LEG_WF_LOADS, t.IBATCH, u, mpage::KBD); break;
    case 52: TOGGLE2(t.XTRMFL, t.IBATCH, u, mpage::KBD); break;
    default: break;
  }
}

// ---- Page 21 ------------------------------------------------------------

std::string sigma(const TPCM& t) { return t.ONETWO == 1 ? "one-sigma" : "two-sigma"; }

// The peak line-load treatments, the sixth not yet available.
std::array<std::string, 6> treatments(const TPCM& t) {
  // The sigma word goes into the third, fourth and fifth texts, so they change with item 1 of page
  // 21. With ONETWO = 2 the third reads: API "two-sigma LF, peak HF" algorithm.
  const std::string s = sigma(t);
  // The order is fixed by LBOUND, which is the zero-based index of the first five texts, and by
  // the choice numbers in choose_treatment and kTreatmentNotes, which are one higher.
  return {"Marvane \"lower bound\" algorithm",
          "Marvane \"upper bound\" algorithm",
          "API \"" + s + " LF, peak HF\" algorithm",
          "Marvane \"" + s + " LF, peak HF\" algorithm",
          "API \"peak LF, " + s + " HF\" algorithm",
          "Marvane \"full joint probability distribution\" algorithm"};
}

// Names the treatment now in force for draw21. LBOUND is checked before it is used as an index, so
// a bad value in the case record shows as "Index error" and does not read outside the array. The
// limit is 4, not 5, since choose_treatment does not store the sixth. Example: LBOUND 2 with
// ONETWO 1 gives the API "one-sigma LF, peak HF" text.
std::string treatment(const TPCM& t) {
  if (t.LBOUND < 0 || t.LBOUND > 4) return "Index error";
  return treatments(t)[t.LBOUND];
}

// Prints page 21 from the current values, with items 3 and 6 spread over several lines because
// their treatment names are long. Items 4 and 6 take their wording from the shared helpers
// device_line and SQLTYP, and act21 opens the matching screens.
void draw21(TPCM& t) {
  const int u = t.EDUNIT;
  mpage::word_line(u, 1, "Sigma level of statistical estimates", t.ONETWO == 1 ? "One" : "Two");
  mpage::yesno_line(u, 2, "Spectral WF line load deviations", t.RMSFLG);
  qio::write_line(u, "");
  qio::write_line(u, "  3) Peak line-load treatment:");
  qio::write_line(u, "");
  qio::write_line(u, "     <<" + treatment(t) + ">>");
  device_line(u, t, 4);
  qio::write_line(u, "");
  mpage::yesno_line(u, 5, "Output RAOs at all spread sea angles", t.ALLRAO);
  qio::write_line(u, "");
  qio::write_line(u, "  6) Square-law driving force treatment:");
  qio::write_line(u, "");
  qio::write_line(u, "     " + SQLTYP(t.SQLFRC));
  qio::write_line(u, "");
  mpage::yesno_line(u, 7, "Use only square-law driving forces", t.DRAG_ONLY);
  // NEGSUM has the opposite sense to the question: 0 is shown as Yes and 1 as No. Any other value
  // is passed on unchanged, so it is not disguised as a valid answer.
  mpage::yesno_line(u, 8, "Output the vessel motions summary", t.NEGSUM == 0 ? 1 : (t.NEGSUM == 1 ? 0 : t.NEGSUM));
  mpage::yesno_line(u, 9, "Report about the centre of gravity", t.LCGFLG);
  mpage::yesno_line(u, 10, "Angular RAOs per unit wave amplitude", t.LENDEG);
  mpage::yesno_line(u, 11, "Use \"2-d API quasi-static\" WF loads", t.QSFLAG2);
  // Any nonzero NBUG0 is shown as On, not just 1.
  mpage::word_line(u, 12, "Debug option", t.NBUG0 != 0 ? "On" : "Off");
  mpage::real_line(u, 13, "Storm duration", t.DURATN, " hours");
}

constexpr mpage::ItemNote kNotes21[] = {
    {1, {"     \"One\" or \"Two\": the sigma level of the statistical estimates; it",
         "     also sets the sigma level of peak line-load treatments 3 to 5."}},
    {2, {"     \"Yes\" takes the wave-frequency standard deviations of the line loads", "     from spectral estimates."}},
    {3, {"     How the peak line load joins its low- and wave-frequency parts: the",
         "     Marvane lower or upper bound, or an API or Marvane sigma/peak rule.",
         "     The full joint probability distribution is not yet available."}},
    {4, {"     Where the editor's wave report (final page, item 6) goes: the console",
         "     or the file \"WAVEOUT.qrpt\"; chosen on its own screen.  quelda-run",
         "     writes every report to disk, whatever this item holds."}},
    {5, {"     \"Yes\" writes the RAOs at every intermediate angle of a spread sea."}},
    {6, {"     The square-law driving-force treatment of the member hull, chosen on",
         "     its own screen (\"?\" there explains the three treatments)."}},
    {7, {"     \"Yes\" uses only square-law driving forces for the member hull."}},
    {8, {"     \"Yes\" writes the vessel motions summary."}},
    {9, {"     \"Yes\" reports motions and loads about the centre of gravity; \"No\"",
         "     about the natural rotation centres."}},
    {10, {"     \"Yes\": angular RAOs in degrees per foot (meter) of wave amplitude;",
          "     \"No\": in degrees per degree of wave slope."}},
    {11, {"     \"Yes\" uses the \"2-d API quasi-static\" wave-frequency fairlead loads."}},
    {12, {"     \"On\" is kept in the case but asks nothing: quelda-run reads no",
          "     answers and runs with the debug switch off."}},
    {13, {"     The storm duration in hours, for the peak motion and load statistics."}},
};
constexpr mpage::PageHelp kHelp21{"Output Options 2 Notes", kNotes21};

// The notes of the treatment screen (n-sigma: the sigma level of item 1).
constexpr mpage::ItemNote kTreatmentNotes[] = {
    {1, {"     Marvane lower bound: the wave-frequency line loads are computed at",
         "     the mean low-frequency offset, and their peak is joined to the",
         "     low-frequency loads statistically."}},
    {2, {"     Marvane upper bound: the wave-frequency line loads are computed at",
         "     the storm-extreme low-frequency offset."}},
    {3, {"     API n-sigma LF, peak HF: the peak wave-frequency line loads at the",
         "     one- or two-sigma low-frequency offset."}},
    {4, {"     Marvane n-sigma LF, peak HF: as 3, with the wave-frequency peak",
         "     joined to the low-frequency loads statistically."}},
    {5, {"     API peak LF, n-sigma HF: the one- or two-sigma wave-frequency line",
         "     loads at the storm-extreme low-frequency offset."}},
    {6, {"     Marvane full joint probability distribution: not yet available;",
         "     choosing it keeps the treatment as it was."}},
};
constexpr mpage::PageHelp kTreatmentHelp{"Peak Line-Load Treatment Notes", kTreatmentNotes};

// Lets the user pick a treatment from the same texts that draw21 shows. A result outside 1 to 6
// falls through both branches and leaves LBOUND alone.
void choose_treatment(TPCM& t) {
  const std::array<std::string, 6> all = treatments(t);
  const int k = mpage::choose(t, " +++ Peak Line-Load Treatment Options +++", all, &kTreatmentHelp);
  if (k >= 1 && k <= 5) {
    // Choices count from 1 and LBOUND from 0: choice 4, the Marvane sigma rule, is stored as 3.
    t.LBOUND = k - 1;
  } else if (k == 6) {
    // Choice 6 leaves LBOUND untouched, and the pause after the message holds it on the screen
    // before the page is drawn again.
    qio::write_line(t.EDUNIT, "");
    qio::write_line(t.EDUNIT, " This item not yet implemented; see help notes");
    int pause = 0;
    PRSRET(t.EDUNIT, mpage::KBD, pause);
  }
}

// Carries out the choice of item n on page 21. Items 3, 4 and 6 open screens of their own, item 13
// reads a number and the rest are toggles; a number without a case changes nothing.
void act21(TPCM& t, int n) {
  const int u = t.EDUNIT;
  switch (n) {
    case 1: TOGGLE3(t.ONETWO, t.IBATCH, u, mpage::KBD, "One", "Two"); break;
    case 2: TOGGLE2(t.RMSFLG, t.IBATCH, u, mpage::KBD); break;
    case 3: choose_treatment(t); break;
    case 4: device_screen(u, t); break;
    case 5: TOGGLE2(t.ALLRAO, t.IBATCH, u, mpage::KBD); break;
    case 6: square_law_screen(u, t); break;
    case 7: TOGGLE2(t.DRAG_ONLY, t.IBATCH, u, mpage::KBD); break;
    case 8:
      // The dialog needs the value in the sense of the question, so NEGSUM is inverted before it
      // and back after it. Example: stored 0 becomes 1 (Yes), the user turns it to 0 (No), and the
      // last step stores 1. The two inversions belong together; dropping one would reverse the
      // setting on each visit.
      TOGGLE(t.NEGSUM);
      TOGGLE2(t.NEGSUM, t.IBATCH, u, mpage::KBD);
      TOGGLE(t.NEGSUM);
      break;
    case 9: TOGGLE2(t.LCGFLG, t.IBATCH, u, mpage::KBD); break;
    case 10: TOGGLE2(t.LENDEG, t.IBATCH, u, mpage::KBD); break;
    case 11: TOGGLE2(t.QSFLAG2, t.IBATCH, u, mpage::KBD); break;
    case 12: TOGGLE3(t.NBUG0, t.IBATCH, u, mpage::KBD, "On", "Off"); break;
    case 13:
      // Repeats the line with the present duration just ahead of the prompt; ENTERF then works
      // directly on the field in the case record, with no working copy.
      mpage::real_line(u, 13, "Storm duration", t.DURATN, " hours");
      ENTERF(t.DURATN, u, mpage::KBD);
      break;
    default: break;
  }
}

}  // namespace

// Hands page 20 to the shared page loop, with one callback to draw and one to act. 52 is the
// highest item number on the page, so an item added above it needs this figure raised as well. The
// callbacks hold t by reference, so they see each change at once.
void MOROT1(std::string_view PAGE) {
  TPCM& t = tpcm();
  mpage::run_page(t, PAGE, "Output Options 1", 52, kHelp20, [&] { draw20(t); }, [&](int n) { act20(t, n); });
}

void MOROT2(std::string_view PAGE) {
  TPCM& t = tpcm();
  // Derives PRNRAO afresh on each entry to this page, from items 16, 17 and 18 of page 20, and
  // overwrites what it held. Any one of them nonzero is enough: LODINR 0, LODWAV 0 and LANCLN 1
  // give 1, all three zero give 0. It is set before the loop starts, since nothing on page 21
  // changes those three fields.
  t.PRNRAO = (t.LODINR != 0 || t.LODWAV != 0 || t.LANCLN != 0) ? 1 : 0;
  mpage::run_page(t, PAGE, "Output Options 2", 13, kHelp21, [&] { draw21(t); }, [&](int n) { act21(t, n); });
}
