// Editor pages 2, 3 and 4: the mooring system.
#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <limits>
#include <string>

#include "pages/mooring/mooring_pages.h"
#include "pages/mooring/page_items.h"
#include "session/case_record.h"
#include "session/table_rows.h"
#include "sysutl/answers.h"
#include "sysutl/fmt.h"
#include "sysutl/screen.h"
#include "sysutl/units.h"
#include "vexnal/autorp.h"
#include "vexnal/cordin.h"
#include "vexnal/dialog.h"
#include "vexnal/items.h"
#include "vexnal/units_labels.h"

namespace {

// Capacities of the arrays behind the counts.
int lines_cap(const TPCM& t) { return std::clamp(t.MAXLIN, 1, 150); }
// Also bounds the fill of the default anchor depths, which therefore reaches types beyond NTYP.
int types_cap(const TPCM& t) { return std::clamp(t.MAXTYP, 1, 150); }

// NUNTS equal to 1 selects one unit system, and any other value the other; length() follows the
// same test, so the labels of a page agree.
std::string force(const TPCM& t) { return UNITP(t.NUNTS == 1 ? 1 : 0); }
std::string length(const TPCM& t) { return UNITP(t.NUNTS == 1 ? 8 : 7); }

// ---- Page 3 -------------------------------------------------------------

// Item 6: the heading of the vessel lies within one turn either way, as the
// range check of every run and every execute has it (VESAN0).  A heading
// beyond keeps the old one and says so, with the same heading within one
// turn: a 450 typed for 45.0 is not analysed as 90 unseen.  An answer that
// leaves the heading as it was (Return) is no heading typed: a heading beyond
// that a case file brought stays, for the range check to name.
constexpr float kOneTurn = 360.0f;
void vessel_heading(TPCM& t, int u) {
  const float old = t.VESAN0();
  float heading = old;
  // The answer goes into a local copy, so a refused heading never reaches the record.
  ENTERF(heading, u, mpage::KBD);
  if (std::isnan(heading) || heading == old) return;  // unchanged (the reader takes no NaN)
  // Both ends are accepted, so 360 and -360 are stored as typed.
  if (std::fabs(heading) <= kOneTurn) {
    t.VESAN0() = heading;
    return;
  }
  char typed[32], same[32];
  std::snprintf(typed, sizeof typed, "%g", static_cast<double>(heading));
  // The remainder lies from -180 to 180: 450 gives 90 and 630 gives -90. Adding 0.0 turns the
  // negative zero that -720 yields into a plain 0, so that no "-0" is shown.
  std::snprintf(same, sizeof same, "%g", std::remainder(static_cast<double>(heading), 360.0) + 0.0);
  qio::note_answer(std::string(" ++> A vessel heading of ") + typed +
                   " degrees was not taken: it lies from -360 to 360 degrees; the same heading is " + same + ".");
}

// ---- Page 2 -------------------------------------------------------------

const std::array<std::string, 4> kProfileKinds = {"Fairlead line angle", "Fairlead-anchor horizontal distance",
                                                  "Line tension", "Fairlead horizontal force"};
// Runs parallel to kProfileKinds, and LODTYP indexes both from 0; a new kind must take the same
// place in each.
constexpr std::string_view kProfileShort[4] = {"line angle", "horizontal distance", "line tension",
                                               "horizontal force"};
// A value outside 0 to 3 is reported on the page, whereas profile_header clamps it: a LODTYP of 7
// shows "Index error" here but heads the value list as kind 3.
std::string_view profile_short(int lodtyp) {
  return lodtyp >= 0 && lodtyp <= 3 ? kProfileShort[lodtyp] : std::string_view("Index error");
}
std::string profile_header(const TPCM& t) {
  const int k = std::clamp(t.LODTYP, 0, 3);
  // Kind 0 is in degrees, kind 1 in length units and kinds 2 and 3 in force units. The first
  // character of a unit label is cut off and trailing blanks are trimmed below, so the unit sits
  // tight between the brackets; the label must not be empty.
  std::string unit = k == 0 ? "degrees" : (k == 1 ? length(t) : force(t)).substr(1);
  while (!unit.empty() && unit.back() == ' ') unit.pop_back();
  return "--- " + kProfileKinds[k] + " of each line (" + unit + ") ---";
}

// Case type 13 counts both as a two-body case here and as a case with a hawser end on page 3; 8 is
// two-body only.
bool two_body(const TPCM& t) { return t.SIMTYP == 8 || t.SIMTYP == 13; }
// MOORTP holds the opposite of the question "transparent?", so 0 is shown as 1 and 1 as 0. Any
// other value passes unchanged.
int inverted(int v) { return v == 0 ? 1 : (v == 1 ? 0 : v); }

// The counts of page 2, with the range each takes on its label.  The rows
// of the line tables start at those their loads (items 3 and 4) need, as the
// pre-run range check counts them (session/table_rows.h).
constexpr int kMostRows = 90;
std::string range_of(int lo, int hi) { return " (" + std::to_string(lo) + " to " + std::to_string(hi) + ")"; }
std::string lines_label(const TPCM& t) { return "Number of mooring lines" + range_of(1, lines_cap(t)); }
std::string types_label(const TPCM& t) { return "Number of line types" + range_of(1, types_cap(t)); }
// The cap keeps the range on the label and in the prompt from turning upside down: loads that need
// 120 rows give "90 to 90".
int fewest_rows(const TPCM& t) { return std::min(fewest_table_rows(t), kMostRows); }
std::string rows_label(const TPCM& t) { return "Rows of the line tables" + range_of(fewest_rows(t), kMostRows); }

// After a change of the loads of items 3 or 4 (ITEM): when the rows of item 5
// are now fewer than the loads need, the next prompt says so, as the
// pre-run checks would refuse them.  Past the most item 5 holds the count is
// not named: loads that far apart may need more rows than can be counted.
void note_rows_short(const TPCM& t, int item) {
  // Uses the uncapped count, since fewest_rows would hide the case where the loads need more rows
  // than item 5 can hold.
  const int fewest = fewest_table_rows(t);
  if (t.NUMTAB() >= fewest) return;
  const std::string changed = " ++> With item " + std::to_string(item) + " changed, the line tables need ";
  // A note already waiting is taken out and put in front of the new one, so one text carries both
  // to the next prompt.
  std::string note = qio::take_answer_note();
  if (!note.empty()) note += '\n';
  // Two remedies are told apart: if the loads need 40 rows, item 5 can simply be raised to 40;
  // past 90 the loads themselves must be brought closer together first.
  if (fewest <= kMostRows)
    note += changed + "at least " + std::to_string(fewest) + " rows;\n     item 5 keeps " +
            std::to_string(t.NUMTAB()) + ", which the checks refuse: set item 5 to " + std::to_string(fewest) +
            " or more.";
  else
    note += changed + "more rows than item 5 holds\n     (" + std::to_string(kMostRows) +
            " at most): lower item 3 or raise item 4, and set item 5.";
  qio::note_answer(note);
}

// Draws the items under the numbers that act2 acts on; 11 to 15 are unused. A label changed here
// must be changed in act2 too, which writes the chosen line again before its prompt.
void draw2(TPCM& t) {
  const int u = t.EDUNIT;
  mpage::int_line(u, 1, lines_label(t), t.NLIN);
  mpage::int_line(u, 2, types_label(t), t.NTYP);
  mpage::real_line(u, 3, "Largest horizontal load of line tables", t.TLOAD(), force(t));
  mpage::real_line(u, 4, "Smallest horizontal load of line tables", t.HMIN(), force(t));
  mpage::int_line(u, 5, rows_label(t), t.NUMTAB());
  mpage::word_line(u, 6, "Mean line profile given by", profile_short(t.LODTYP));
  mpage::count_line(u, 7, "Mean line profile values", t.NLIN);
  mpage::real_line(u, 8, "Default bottom friction coefficient", t.BTFRC0, "");
  // Drawn under the same two-body condition that shown2 applies to the note and act2 to the
  // answer; the three must stay in step.
  if (two_body(t)) mpage::word_line(u, 9, "Vessel-buoy attachment", t.IARCO() == 1 ? "Hawser" : "Yoke");
  mpage::real_line(u, 10, "Mean vessel draft", t.DRAFT(), length(t));
  qio::write_line(u, "");
  mpage::real_line(u, 16, "Default anchor depth", t.ANCHT0, length(t));
  mpage::yesno_line(u, 17, "Anchor depths set per line type", t.ANCDEF);
  mpage::yesno_line(u, 18, "Default bottom transparent?", inverted(t.MOORTP));
  mpage::yesno_line(u, 19, "Buoyant element kept at or below waterline", t.WLFLAG);
}

// Without anchor depths set per line type, every type takes the default
// anchor depth (the line-type page then offers no depth of its own).
constexpr mpage::ItemNote kNotes2[] = {
    {1, {"     The number of mooring lines, 1 to 149; every line belongs to one", "     line type."}},
    {2, {"     The number of line types, 1 to 149: the lines of one type share", "     their sublines, anchor depth and bottom."}},
    {3, {"     The largest horizontal load of the line tables, in force units;", "     the tables of every line type run up to it."}},
    {4, {"     The smallest nonzero horizontal load of the line tables, in force", "     units; the tables start from it."}},
    {5, {"     The number of rows of the line tables, up to 90: at least as many as",
         "     keep each load of the tables within twice the load of the row",
         "     before it, from item 4 to item 3; the label shows that count."}},
    {6, {"     What the mean line profile values of item 7 hold: the fairlead line",
         "     angle, the fairlead-anchor horizontal distance, the line tension or",
         "     the fairlead horizontal force; chosen on its own screen."}},
    {7, {"     The mean line profile value of each line, of the kind chosen in", "     item 6 (degrees, length or force units)."}},
    {8, {"     The friction coefficient of the sea floor on the lines, for the", "     line types that give none of their own."}},
    {9, {"     How the vessel and the buoy are joined: \"Hawser\" (the last line", "     type and line form the hawser) or \"Yoke\"."}},
    {10, {"     The mean draft of the vessel, in length units."}},
    {16, {"     The depth of the anchors below the waterline, in length units, for", "     every line type unless item 17 is \"Yes\"."}},
    {17, {"     \"Yes\": each line type takes its own anchor depth on the line-type", "     page; \"No\": every type takes the default depth of item 16."}},
    {18, {"     \"Yes\": the lines may hang below the anchor depth as if there were",
          "     no sea floor; \"No\": a solid bottom.  A change reaches every line", "     type."}},
    {19, {"     \"Yes\" keeps the first buoyant element at or below the waterline."}},
};
// Item 9 only for a two-body case.
bool shown2(const TPCM& t, int n) { return n != 9 || two_body(t); }
constexpr mpage::PageHelp kHelp2{"General Mooring Notes", kNotes2, shown2};

// The fill covers the whole type capacity and not just NTYP, so types that come into use when item
// 2 is raised already hold the default depth. With ANCDEF at 1 the depths of the types are left
// alone.
void apply_default_anchor_depth(TPCM& t) {
  if (t.ANCDEF != 1) std::fill_n(t.ANCHGT, types_cap(t), t.ANCHT0);
}

void act2(TPCM& t, int n) {
  const int u = t.EDUNIT;
  switch (n) {
    case 1:
      mpage::int_line(u, 1, lines_label(t), t.NLIN);
      ENTER_COUNT(t.NLIN, 1, lines_cap(t), "the number of mooring lines", u, mpage::KBD);
      break;
    case 2:
      mpage::int_line(u, 2, types_label(t), t.NTYP);
      ENTER_COUNT(t.NTYP, 1, types_cap(t), "the number of line types", u, mpage::KBD);
      break;
    case 3: {
      mpage::real_line(u, 3, "Largest horizontal load of line tables", t.TLOAD(), force(t));
      const float old = t.TLOAD();
      ENTERF(t.TLOAD(), u, mpage::KBD);
      // The rows are checked only after a real change of the load, so keeping the old value brings
      // no note about item 5.
      if (t.TLOAD() != old) note_rows_short(t, 3);
      break;
    }
    case 4: {
      mpage::real_line(u, 4, "Smallest horizontal load of line tables", t.HMIN(), force(t));
      const float old = t.HMIN();
      ENTERF(t.HMIN(), u, mpage::KBD);
      if (t.HMIN() != old) note_rows_short(t, 4);
      break;
    }
    case 5:
      mpage::int_line(u, 5, rows_label(t), t.NUMTAB());
      // The lower limit follows the loads of items 3 and 4 at this moment; changing them later
      // does not alter the stored count, which is why those items run note_rows_short.
      ENTER_COUNT(t.NUMTAB(), fewest_rows(t), kMostRows, "the number of rows", u, mpage::KBD);
      break;
    case 6: {
      const int k = mpage::choose(t, " +++ Mean Line Profile Choices +++", kProfileKinds);
      // The menu counts from 1 and LODTYP from 0: choice 3, the line tension, is stored as 2. A
      // result of 0 keeps the present kind.
      if (k != 0) t.LODTYP = k - 1;
      break;
    }
    case 7:
      // With no lines there are no values to edit, so the value editor is not opened on an empty
      // list.
      if (line_count(t) > 0)
        AUTORP(profile_header(t), std::span<float>(t.HTENS, line_count(t)), line_count(t), line_count(t), u, mpage::KBD,
               t.LCOPY, t.LBACK, t.IPAG);
      break;
    case 8:
      mpage::real_line(u, 8, "Default bottom friction coefficient", t.BTFRC0, "");
      ENTERF(t.BTFRC0, u, mpage::KBD);
      break;
    case 9:
      if (two_body(t)) TOGGLE3(t.IARCO(), t.IBATCH, u, mpage::KBD, "Hawser", "Yoke");
      break;
    case 10:
      mpage::real_line(u, 10, "Mean vessel draft", t.DRAFT(), length(t));
      ENTERF(t.DRAFT(), u, mpage::KBD);
      break;
    case 16:
      mpage::real_line(u, 16, "Default anchor depth", t.ANCHT0, length(t));
      ENTERF(t.ANCHT0, u, mpage::KBD);
      // The types hold their own copies of the depth, so a new default must be spread to them at
      // once; the call does nothing when depths are set per type.
      apply_default_anchor_depth(t);
      break;
    case 17:
      TOGGLE2(t.ANCDEF, t.IBATCH, u, mpage::KBD);
      // Switching to "No" replaces the depths entered per type with the default, and switching
      // back to "Yes" does not bring them back.
      apply_default_anchor_depth(t);
      break;
    case 18: {
      const int old = t.MOORTP;
      // The value is flipped before the question and flipped back after it, so that TOGGLE2 works
      // in the sense shown on the page while the record keeps its own. Dropping either call would
      // store the opposite of the answer.
      TOGGLE(t.MOORTP);
      TOGGLE2(t.MOORTP, t.IBATCH, u, mpage::KBD);
      TOGGLE(t.MOORTP);
      // Runs only when the default really changed; giving the same answer again keeps the bottom
      // conditions the types already have.
      if (t.MOORTP != old) std::fill_n(t.ANCTYP, lines_cap(t), t.MOORTP);
      break;
    }
    case 19:
      TOGGLE2(t.WLFLAG, t.IBATCH, u, mpage::KBD);
      break;
    default:
      break;
  }
}

// ---- Page 3 -------------------------------------------------------------

bool turret(const TPCM& t) { return t.SIMTYP == 15; }
// Decides whether items 8 and 9 of page 3 are drawn, explained and acted on.
bool hawser_end(const TPCM& t) { return t.SIMTYP == 10 || t.SIMTYP == 13; }

// The lists and tables appear only as counts here; their values are edited on screens that act3
// opens. The items for a turret or a hawser end are left out where the case type has none.
void draw3(TPCM& t) {
  const int u = t.EDUNIT;
  mpage::count_line(u, 1, "Lines of each line type", t.NTYP);
  mpage::count_line(u, 2, "Sublines of each line type", t.NTYP);
  mpage::count_line(u, 3, "Fairlead coordinates of the lines", t.NLIN);
  mpage::count_line(u, 4, "Departure angles of the lines", t.NLIN);
  mpage::count_line(u, 5, "Mooring moment evaluation centre", 1);
  mpage::real_line(u, 6, "Vessel heading in quiescent conditions", t.VESAN0(), UNITP(2));
  if (turret(t)) mpage::real_line(u, 7, "Turret centroid x-coordinate", t.XSALM(), length(t));
  if (hawser_end(t)) {
    mpage::count_line(u, 8, "Hawser attachment point on the vessel", 1);
    mpage::real_line(u, 9, "Height of the hawser end", t.ENDHT(), length(t));
  }
  mpage::count_line(u, 10, "Excluded (broken) lines", t.NEXCLUDE);
}

constexpr mpage::ItemNote kNotes3[] = {
    {1, {"     The number of lines of each line type, one value per type, 0 to 149."}},
    {2, {"     The number of sublines of each line type, counted from the fairlead", "     down, one value per type, 0 to 25."}},
    {3, {"     The fairlead coordinates (x, y, z) of each line in the vessel system,", "     in length units."}},
    {4, {"     The plan-view departure angle of each line, in degrees: zero forward,", "     positive counter-clockwise."}},
    {5, {"     The point (x, y, z) of the vessel system about which the mooring", "     moments are evaluated, in length units."}},
    {6, {"     The heading of the vessel in quiescent conditions, in degrees."}},
    {7, {"     The x-coordinate of the turret centroid in the vessel system, in", "     length units."}},
    {8, {"     The point (x, y, z) of the vessel where the hawser is attached, in", "     length units."}},
    {9, {"     The height of the hawser end, in length units."}},
    {10, {"     The number of excluded (broken) lines, 0 to 120, then their line",
          "     numbers (1 to the number of lines); the analysis leaves them out."}},
};
// Item 7 only for a turret case, items 8 and 9 only with a hawser end.
bool shown3(const TPCM& t, int n) {
  // Must agree with the conditions in draw3 and act3, or a note would describe an item that the
  // page does not offer.
  if (n == 7) return turret(t);
  if (n == 8 || n == 9) return hawser_end(t);
  return true;
}
constexpr mpage::PageHelp kHelp3{"More General Mooring Notes", kNotes3, shown3};

// The rows must lie one after another in memory, three floats each: 8 lines take a span of 24
// floats. An empty table is not opened.
void table(TPCM& t, std::string_view what, float* rows, int n) {
  if (n < 1) return;
  int answer = 0;
  CORDIN(what, std::span<float>(rows, 3 * static_cast<std::size_t>(n)), n, t.EDUNIT, mpage::KBD, answer, t.LCOPY,
         t.IPAG);
  // A jump typed at the table leaves the page too.
  if (answer == kNavJump) t.LBACK = kNavJump;
}

// A count and its list of lines kept as four exclusion bit words.
void edit_exclusions(TPCM& t, int n, std::string_view text, std::string_view header, std::int32_t& count,
                     std::int32_t& w1, std::int32_t& w2, std::int32_t& w3, std::int32_t& w4) {
  // Works on local copies of the list and the count; the words and the count in the record change
  // only after the line list has been completed.
  const int u = t.EDUNIT;
  std::array<std::int32_t, kMaxExcluded> list{};
  int stored = 0;
  // The list is rebuilt from the bit words, so it starts in ascending order whatever order the
  // lines were once typed in.
  LOADEXCLUDE(0, stored, list, w1, w2, w3, w4);
  int wanted = count;
  mpage::count_line(u, n, text, wanted);
  ENTERI(wanted, u, mpage::KBD);
  MAXCHK(wanted, kMaxExcluded);
  const int limit = std::min(line_count(t), kMaxExcluded);
  // An unfinished list returns before anything is packed. A count of 0 skips the list, and packing
  // it then clears all four words.
  if (wanted > 0 && !mpage::edit_line_list(t, header, std::span<std::int32_t>(list.data(), wanted), wanted, limit)) return;
  LOADEXCLUDE(1, wanted, list, w1, w2, w3, w4);
  // Typing 9, 4, 4 comes back as 4, 9 with a count of 2. If the packing was refused, the words
  // still hold the earlier lines, and reading them back restores the matching count.
  LOADEXCLUDE(0, wanted, list, w1, w2, w3, w4);  // a line listed twice counts once
  count = wanted;
}

void act3(TPCM& t, int n) {
  const int u = t.EDUNIT;
  switch (n) {
    case 1:
      mpage::edit_count_list(t, "--- Number of lines of each line type ---", std::span<std::int32_t>(t.NLINE, 150),
                             type_count(t), types_cap(t));
      break;
    case 2:
      // The subline counts are held to the 25 elements per type that the record's tables have room
      // for, since later loops use them as bounds.
      mpage::edit_count_list(t, "--- Number of sublines of each line type ---", std::span<std::int32_t>(t.NELEM, 150),
                             type_count(t), std::clamp(t.MAXELM, 0, 25));
      break;
    case 3:
      table(t, "Fairlead Coordinates (x, y, z) of Each Line", &t.RFLD[0][0], line_count(t));
      break;
    case 4:
      if (line_count(t) > 0)
        AUTORP("--- Departure angle of each line (degrees) ---", std::span<float>(t.ANGDEP, line_count(t)),
               line_count(t), line_count(t), u, mpage::KBD, t.LCOPY, t.LBACK, t.IPAG);
      break;
    case 5:
      // A single point is edited through the same table routine as a table of one row.
      table(t, "Mooring Moment Evaluation Centre (x, y, z)", t.RMCTR, 1);
      break;
    case 6:
      mpage::real_line(u, 6, "Vessel heading in quiescent conditions", t.VESAN0(), UNITP(2));
      vessel_heading(t, u);
      break;
    case 7:
      // The condition is tested here too, so that the number of an item that is not drawn changes
      // nothing.
      if (!turret(t)) break;
      mpage::real_line(u, 7, "Turret centroid x-coordinate", t.XSALM(), length(t));
      ENTERF(t.XSALM(), u, mpage::KBD);
      break;
    case 8:
      // Only the first row of the array is offered, which is the hawser's point on the vessel.
      if (hawser_end(t)) table(t, "Hawser Attachment Point (x, y, z) on the Vessel", &t.RACC()[0][0], 1);
      break;
    case 9:
      if (!hawser_end(t)) break;
      mpage::real_line(u, 9, "Height of the hawser end", t.ENDHT(), length(t));
      ENTERF(t.ENDHT(), u, mpage::KBD);
      break;
    case 10:
      edit_exclusions(t, 10, "Excluded (broken) lines", "--- Excluded (broken) lines ---", t.NEXCLUDE, t.IDEXCLUDE1,
                      t.IDEXCLUDE2, t.IDEXCLUDE3, t.IDEXCLUDE4);
      break;
    default:
      break;
  }
}

// ---- Page 4 -------------------------------------------------------------

// Item 6: the layers of the line tables, 1 to kMostLayers; a tension-leg case
// takes an odd number from 3 (a layer at the mean draft and as many above as
// below).
bool odd_layers(const TPCM& t) { return t.SIMTYP == 14; }
// The 29 is written out here, in the answer note and in the help text, while the checks use
// kMostLayers; a change of the limit must reach all of them.
std::string layers_label(const TPCM& t) {
  return odd_layers(t) ? "Vertical interpolation layers (odd, 3 to 29)" : "Vertical interpolation layers (1 to 29)";
}

void layers(TPCM& t, int u) {
  mpage::int_line(u, 6, layers_label(t), t.NLAYER);
  if (!odd_layers(t)) {
    ENTER_COUNT(t.NLAYER, 1, kMostLayers, "the number of layers", u, mpage::KBD);
    return;
  }
  // A blank answer keeps the count (brought to an odd one within the range, unsaid).
  constexpr int kNone = std::numeric_limits<int>::min();
  // The starting value marks a blank answer, which leaves it untouched and can so be told from any
  // count a user would type.
  int typed = kNone;
  ENTERI(typed, u, mpage::KBD);
  // Clamping comes first and the step to an odd number second: 1 becomes 3, 8 becomes 9 and 40
  // becomes 29. Rounding up stays within the limit only because the limit is odd.
  const int within = std::clamp(typed == kNone ? t.NLAYER : typed, 3, kMostLayers);
  t.NLAYER = within % 2 == 0 ? within + 1 : within;
  if (typed != kNone && t.NLAYER != typed) {
    // Any waiting note is taken away first, so that the next prompt explains the answer once, with
    // the count that was really stored.
    qio::take_answer_note();
    qio::note_answer(" ++> " + quoted_answer(qio::last_answer()) + " was read as " + std::to_string(t.NLAYER) +
                     ": a tension-leg case takes an odd number of layers from 3 to 29.");
  }
}

// Item 12 is an action without a value, so it is written as plain text and not through one of the
// value helpers. The numbers between the groups are unused.
void draw4(TPCM& t) {
  const int u = t.EDUNIT;
  mpage::count_line(u, 1, "Lines selected for dynamic evaluation", t.NDYNEV);
  qio::write_line(u, "");
  mpage::int_line(u, 6, layers_label(t), t.NLAYER);
  mpage::real_line(u, 7, "Vertical span of the layers", t.ZSPAN, length(t));
  qio::write_line(u, "");
  mpage::real_line(u, 10, "Default added mass coefficient", t.COFMAS, "");
  mpage::real_line(u, 11, "Default drag coefficient", t.COFDMP, "");
  qio::fwrite(u, "(1X,A)", {"12) Reset every subline's coefficients to these defaults"});
}

constexpr mpage::ItemNote kNotes4[] = {
    {1, {"     The number of lines whose wave-frequency dynamics (RAOs) are",
         "     evaluated, then their line numbers (1 to the number of lines)."}},
    {6, {"     The number of vertical interpolation layers of the line tables, 1 to",
         "     29; a tension-leg case takes an odd number from 3."}},
    {7, {"     The total vertical span of the interpolation layers, in length units."}},
    {10, {"     The added-mass coefficient a new subline takes (1.0 is usual)."}},
    {11, {"     The square-law drag coefficient a new subline takes."}},
    {12, {"     Gives every subline of every line type the coefficients of items 10", "     and 11, after a confirmation."}},
};
constexpr mpage::PageHelp kHelp4{"Dynamics-Related Mooring Notes", kNotes4};

void act4(TPCM& t, int n) {
  const int u = t.EDUNIT;
  switch (n) {
    case 1: {
      // Edited as a copy, so NDYNEV changes only when the line list has been completed.
      int wanted = t.NDYNEV;
      mpage::count_line(u, 1, "Lines selected for dynamic evaluation", wanted);
      ENTERI(wanted, u, mpage::KBD);
      // The selection is limited by the MAXDYN of the case and by the 150 entries of IDYNEV.
      MAXCHK(wanted, std::clamp(t.MAXDYN, 0, 150));
      if (mpage::edit_line_list(t, "--- Lines selected for dynamic evaluation ---",
                                std::span<std::int32_t>(t.IDYNEV, wanted), wanted, line_count(t)))
        t.NDYNEV = wanted;
      break;
    }
    case 6:
      layers(t, u);
      break;
    case 7:
      mpage::real_line(u, 7, "Vertical span of the layers", t.ZSPAN, length(t));
      ENTERF(t.ZSPAN, u, mpage::KBD);
      break;
    case 10:
      mpage::real_line(u, 10, "Default added mass coefficient", t.COFMAS, "");
      // A new default does not touch sublines that already have coefficients; it reaches them
      // through item 12, or when CLRDAT clears an element.
      ENTERF(t.COFMAS, u, mpage::KBD);
      break;
    case 11:
      mpage::real_line(u, 11, "Default drag coefficient", t.COFDMP, "");
      ENTERF(t.COFDMP, u, mpage::KBD);
      break;
    case 12: {
      int abort = 0;
      ABORT0(u, mpage::KBD, abort);
      // The confirmation was declined, so the coefficients set for single sublines stay.
      if (abort == -1) break;
      // Covers only the types and sublines in use. element_count takes type numbers from 1, hence
      // k + 1 beside the zero-based table index.
      for (int k = 0; k < type_count(t); ++k) {
        for (int e = 0; e < element_count(t, k + 1); ++e) {
          t.COFMST[k][e] = t.COFMAS;
          t.COFDMT[k][e] = t.COFDMP;
        }
      }
      break;
    }
    default:
      break;
  }
}

}  // namespace

void MOORLN(std::string_view PAGE) {
  TPCM& t = tpcm();
  mpage::run_page(t, PAGE, "General Mooring Information", 19, kHelp2, [&] { draw2(t); }, [&](int n) { act2(t, n); });
  if (t.LCOPY == 0 && two_body(t) && t.IARCO() == 1) {
    t.HAWSTP = t.NTYP;
    t.HAWSLN = t.NLIN;
  }
}

// The 10 is the last item number of the page; an item added after it needs a higher number here as
// well as a line in draw3, a case in act3 and a note.
void MORLN2(std::string_view PAGE) {
  TPCM& t = tpcm();
  mpage::run_page(
      t, PAGE, "More General Mooring Information", 10, kHelp3, [&] { draw3(t); }, [&](int n) { act3(t, n); });
}

void MORLN3(std::string_view PAGE) {
  TPCM& t = tpcm();
  // Reset on every entry, in print mode as well, before the page is drawn.
  t.PULLDN = 0;
  mpage::run_page(
      t, PAGE, "Dynamics-Related Mooring Information", 12, kHelp4, [&] { draw4(t); }, [&](int n) { act4(t, n); });
}
