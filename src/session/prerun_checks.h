// Pre-run checks of a case before it is executed: the vessel and environment
// checks VESWRN, the mooring line and system checks LINWRN, the fixed
// overrides HARDWIRE, and the warning counter WRNINC that pages their
// messages.
//
// Each finding is one message on the screen unit EDUNIT of the case record,
// preceded by an empty line and followed by one call of WRNINC, which counts
// it as a warning (WARNEM) or a fatal warning (FWARN).  The counters belong
// to the caller: the checks only add to them.  A nonzero fatal count refuses
// execution.  No check asks a question or stops the program.
#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "session/case_record.h"

// Raises the counter NWRN (the caller passes WARNEM or FWARN itself).  First,
// when both counts are above 0 and their sum is a multiple of WRNLIM, it
// pauses on EDUNIT and clears the screen, so the messages page by WRNLIM.
// The pause and the clearing do nothing in server mode.
void WRNINC(int& NWRN, int& WARNEM, int& FWARN, int EDUNIT, int KBD, int WRNLIM);

// Range checks of the words the analysis reads: every switch one of its
// values, every count within its array and record limits, every real finite
// and in its physical range.  A word outside is one fatal finding naming the
// item, its record name (with the indices of the first bad element) and its
// page.  Runs first: the other checks and the analysis index and loop by the
// same words.
void RNGCHK(int& WARNEM, int& FWARN);

// One item of the range checks as the case record `t` reads it now (the
// items whose condition holds): the word of its first element (1-based, in
// TPCM and in the case image alike), whether it holds an integer or a REAL,
// values outside the item's range (below, above; for a REAL also NaN, the
// infinities and a denormal when they are not admissible), and the text of
// the finding that names it, up to its value: "<item> (<NAME>) on page <p>
// item <n> is " (", which no page shows, is " for a word no page shows).
// For a switch (an item of a few set values) `choices` lists every admissible
// value, in increasing order; it is empty for counts and reals.
// `edges` are values at and just inside the item's range as its table row
// gives it: its least and greatest (just below the bound another item sets,
// where one does: the smallest load of the line tables below their largest),
// a tenth of the greatest, the least positive (and its negative, for an item
// whose least bounds either sign) and, where the row holds them, 0, -1 and
// 1e-30 (for a switch or a count every value of the row or its ends, a
// count's least as other items set it: the rows the line tables' loads
// need).  They
// are not put to the check: each must pass it, and run or stop on a finding
// that names what it is.
struct RangeProbe {
  std::string item;  // record name
  std::string page;  // label of the editor page that edits it
  int element = 0;   // the element's place among the item's (0: its first)
  std::string name;  // the element's record name: NAME, NAME(i) or NAME(i,j)
  int i = 0, j = 0;  // its record indices (0: none)
  std::string finding;
  int word = 0;
  bool integer = false;
  std::vector<double> bad;
  std::vector<int> choices;
  std::vector<double> edges;
};
// With EVERY_ELEMENT, one probe for each element of an array item (each
// word it reads, in the order the check judges them), its finding naming the
// element ("... (XAREA(2)) on page 12 (member 2) item 5 is "), its values
// its own (a bound another item of the element sets).
std::vector<RangeProbe> range_probes(TPCM& t, bool every_element = false);
// The largest horizontal load of the line tables that page 2 admits (item 3),
// in the case's force unit, unrounded: no less than a run can grow its
// tables to.
double most_table_load(const TPCM& t);
// The record names of every item of the range checks, in table order.
std::vector<std::string> range_items();

// Choices and items that the editor admits and the range checks pass but the
// analysis cannot take: an Ochi-Hubble sea's components (a shape parameter
// outside what the gamma function and the spectrum take, a period that is
// not positive, a negative height), a legacy custom spectrum without energy,
// tendon anchors that do not lie below their fairleads, a user DP spring of
// 0, (x,y) dynamic position control, every line excluded from the analysis,
// and a tension-leg mooring without dynamic heading control whose lines left
// are all fastened on the vertical axis through the centre of gravity (no
// stiffness in yaw).  Each is one
// fatal finding in the words of the range checks, naming the item, its record
// name and its page.
// Runs after RNGCHK has found nothing fatal (every word it reads is finite),
// and after VESWRN, which clears the screen.
void ROADCHK(int& WARNEM, int& FWARN);

// The sea systems against the wave period table (page 17 item 2): a swell
// peak period (or a Marvane sea's) beyond half a step of the table's ends,
// where the analysis could not place the spectrum, is one fatal finding
// naming its item and the table that would hold it; a table that holds less
// than 95 % of a sea system's variance is one warning naming the system, the
// share held and the span that would hold 95 %.  Runs after RNGCHK has found
// nothing fatal; a table that check 31 of VESWRN reports is not judged.
void SEACHK(int& WARNEM, int& FWARN);

// The range that an item of the range checks must lie in for this case, where
// the case's other items narrow the range its row of the table gives for any
// case (session/case_ranges.cpp): the geometry of the tendons and the hull
// (ROADCHK judges it), values of 0 or less or a draft not above the sea floor
// (VESWRN and LINWRN refuse them with their own messages).  In the case's
// units: each bound (none: infinite) open where the bound itself is refused,
// the least of a positive value (0 for none), what draws the range, and the
// unit its bounds are in ("m", "ft^2").
struct CaseRange {
  double lo, hi;
  bool lo_open, hi_open;
  double least;
  std::string why;
  std::string unit = {};
};
// The case's own range of element (i, j) of the item of record name NAME;
// false where the case does not narrow the item, or while an item the range
// is drawn from lies outside its own range.
bool case_range(std::string_view name, const TPCM& t, int i, int j, CaseRange& r);
// The range that a finding on element (i, j) of the item NAME quotes in this
// case: its row's bounds narrowed by case_range (false where the case does not
// narrow them).  The range checks quote it when they refuse the element, and
// ROADCHK judges the geometry by it and quotes it too.
bool quoted_range(std::string_view name, const TPCM& t, int i, int j, CaseRange& r);
bool within_case_range(const CaseRange& r, double v);
// "a finite number from -72 m to 30 m (what draws it)", "above 30 m and at
// most 450 m", "of at least -100000 m and less than 450 m, and if positive at
// least 0.01 m", with AFTER_BOUNDS between the bounds and what draws them.
std::string case_range_text(const CaseRange& r, const std::string& after_bounds = "");

// The texts of a finding's value ("0.5", "NaN", "-Infinity") and of a bound
// ("0.01", "1e-04") as the range checks print them.
std::string finding_value_text(double v);
std::string finding_bound_text(double v);

// Where the editor shows item NAME of page PAGE (the page the range checks
// give it), its element (I, J) in the case T on the line type's sheet and
// subline, or the member, SHEET and PART (0: none), as a finding names it:
// "page 5A (subline 2) item 4", "page 2 item 16"; "" where no page shows it.
// Its number there (0: none given), and the unit the page shows it in
// ("m.ton", "degrees"; "" for none).
std::string finding_page(std::string_view name, std::string_view page, const TPCM& t, int i = 0, int j = 0,
                         int sheet = 0, int part = 0);
int finding_item(std::string_view name, std::string_view page, const TPCM& t, int i = 0, int j = 0);
std::string finding_unit(std::string_view name, std::string_view page, const TPCM& t, int i = 0, int j = 0);
// Subline E of line type K's elastic coefficients as a finding names them,
// "page 5A (subline 2) items 12, 13 and 14", and the values A1, A2, A3 in the
// units the page shows them in ("1.2E-06 (m.ton)**-1, 0 (m.ton)**-2, ...").
std::string coefficients_page(const TPCM& t, int e, int k);
std::string coefficients_text(const TPCM& t, double a1, double a2, double a3);

// Routines of other subsystems that the checks call: the member check of the
// vessel pages (CHKPAK).  Unset, a case with hull members stops as an internal
// error.
struct PrerunHooks {
  void (*member_check)(int ICYL, int& WARNEM, int& FWARN, bool& WRNFLG, bool& PRCFLG) = nullptr;
};

// Vessel, site, environment, hull-member and coefficient checks; tidies a few
// dependent members of the case record first.
void VESWRN(int& WARNEM, int& FWARN, const PrerunHooks& hooks);

// Mooring line and system checks; derives a few members (BTOUCH, TENDON_FLG,
// PRNRAO, SHORTY, LONGIE and the two-body attachment copies).
void LINWRN(int& WARNEM, int& FWARN);

// Fixed overrides: no moment on auxiliary mooring forces of a turret-moored
// vessel; MORFBK and CATFBK cleared unless the vessel is disc-shaped.
void HARDWIRE();

// The final page's tidy-up of the case record, done once before its menu
// and by the analysis program before its checks: by case type the names of
// the input-echo file and of the editor (caller name in file messages), LSPM
// and XSALM; then LGAP, ALLRAO, LSWLOK, the first wave heading, WNDDEN,
// CURDEN and LDYN by their switches.
struct FinalPageNames {
  std::string INDUMP;
  std::string EDPRG;
};
FinalPageNames tidy_for_final_page();

// One pass of the pre-run checks of an execute request, as the final page and
// the analysis program run them: both counts := 0, RNGCHK, then (when RNGCHK
// found nothing fatal) VESWRN, LINWRN, ROADCHK, SEACHK, HARDWIRE;
// EXLOUT := 0 when support files are requested; in server mode NBUG and
// NBUG0 := 0 and IUNIT := 1, and a fatal finding closes "Diagnostics.qrpt"
// (file messages under EDPRG) and stops with status 1.
void PRERUN(int& WARNEM, int& FWARN, std::string_view EDPRG, const PrerunHooks& hooks);
