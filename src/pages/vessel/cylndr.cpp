/*
 * Shows and edits the member data held in the shared case record: first a main screen with the
 * member count and default damping coefficients, then one sheet per member. CYLNDR runs the main
 * screen and hands over to sheets, which passes item numbers to edit_item and copy, delete and
 * insert codes to the three member_ functions. The functions reach the record through tpcm(),
 * either directly or as a passed reference, so an edit takes effect at once and the next redraw
 * shows it. Member numbers are 1-based on screen and in ICYL, while the arrays are indexed with
 * ICYL - 1. When LCOPY is nonzero the same screens are written out in one pass without asking
 * anything.
 */
#include "pages/vessel/cylndr.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "pages/vessel/help_text.h"
#include "pages/vessel/member_coefs.h"
#include "session/case_record.h"
#include "sysutl/answers.h"
#include "sysutl/fmt.h"
#include "sysutl/screen.h"
#include "sysutl/units.h"
#include "vexnal/constants.h"
#include "vexnal/dialog.h"
#include "vexnal/items.h"
#include "vexnal/units_labels.h"
#include "vexnal/vecpac.h"

namespace {

// copy3 takes its array as a reference to [kSlots][3], so this number must equal the size of the
// record's coordinate and coefficient arrays or the calls do not compile.
constexpr int kSlots = 50;  // member slots of the record

// In these three tables the index is the stored code 0 to 2. The menus number the same entries 1
// to 3 and edit_item stores the choice minus 1, so table order and menu order must stay the same.
const char* const kENDCHR[3] = {"Free, submerged", "Water-piercing", "Wall terminated"};
const char* const kMEMGEM[3] = {"Rectangular", "Circular/elliptic", "Rectangular/elliptic (intermediate)"};
const char* const kMASTYP[3] = {"User-specified", "Computed (deep water assumption)",
                                "Computed (with surface correction)"};

// The label of a stored code, left-justified in `width` characters.
std::string label(const char* const* table, int code, int width) {
  // A code outside 0 to 2 prints "Index error" instead of reading past the table. The text is
  // padded and then cut, so code 1 of kENDCHR at width 16 gives "Water-piercing" plus two blanks.
  const std::string s = (code >= 0 && code <= 2) ? table[code] : "Index error";
  return (s + std::string(static_cast<std::size_t>(width), ' ')).substr(0, static_cast<std::size_t>(width));
}

std::string three(const float* v) { return qio::fmt_f(v[0], 10, 2) + qio::fmt_f(v[1], 10, 2) + qio::fmt_f(v[2], 10, 2); }

// The number of slots that delete and insert may shift: MAXCYL when it lies in 1 to 50, otherwise
// 50. So 20 gives 20, while 0 or 80 gives 50, and the shifts stay inside the arrays.
int member_slots(const TPCM& t) { return (t.MAXCYL >= 1 && t.MAXCYL <= kSlots) ? t.MAXCYL : kSlots; }

// ---- main screen ----

void count_line(int u, const TPCM& t) {
  qio::write_line(u, "  1) Number of members (Max " + qio::fmt_i(t.MAXCYL, 2) + "): " + qio::fmt_i(t.NCYL, 2));
}

const char* const kDefaultLabels[3] = {"  2) Default member Mx-damping coefficient ...........",
                                       "  3) Default member My-damping coefficient ...........",
                                       "  4) Default member Mz-damping coefficient ..........."};

// Returns a reference, so edit_default both reads and stores the record's value through it. k is
// 0, 1 or 2 for Mx, My, Mz and is also the column used in CYLCD and CYLCDI.
float& default_coefficient(TPCM& t, int k) { return k == 0 ? t.CCOFDX : (k == 1 ? t.CCOFDY : t.CCOFDZ); }

void default_line(int u, TPCM& t, int k) { qio::write_line(u, kDefaultLabels[k] + qio::fmt_f(default_coefficient(t, k), 10, 2)); }

void main_screen(int u, TPCM& t, std::string_view PAGE) {
  // The screen is cleared only in interactive use; with LCOPY nonzero the text is output to be
  // kept.
  if (t.LCOPY == 0) CLEAR(u);
  vhelp::at_column(u, 18, " ****  Page " + std::string(PAGE) + ": Member Particulars  ****");
  qio::write_line(u, "");
  count_line(u, t);
  for (int k = 0; k < 3; ++k) default_line(u, t, k);
  qio::write_line(u, "");
  qio::write_line(u, "  5) Suppress hydrostatic warning messages ........... " + std::string(YESNO(t.NOWARN)));
  // Drawing the screen also brings NMEM into line with NCYL. A new count entered as item 1 reaches
  // NMEM on the redraw that follows, before the user can go on to the sheets.
  t.NMEM = t.NCYL;
  if (t.NCYL != 0) {
    qio::write_line(u, "");
    qio::write_line(u, " Note: the next " + qio::fmt_i(t.NCYL, 2) + " sub-pages consist of individual member information.");
  }
}

// Changes one default coefficient and writes it over that column of the drag and drag moment
// coefficients of the members in use. With k = 1, a change from 0.60 to 1.00 sets CYLCD[i][1] and
// CYLCDI[i][1] to 1.00 and leaves the Mx and Mz columns alone.
void edit_default(int u, TPCM& t, int k) {
  qio::write_line(u, "");
  qio::write_line(u, " ++> NOTE: This will change the coefficient for ALL members;");
  qio::write_line(u, "           press <RETURN> to abort change operation");
  qio::write_line(u, "");
  default_line(u, t, k);
  float work = default_coefficient(t, k);
  ENTERF(work, u, qio::kKeyboardUnit);
  // An unchanged value counts as an abort, so retyping the present default fills nothing. The
  // exact comparison works because work started as a copy of the stored value.
  if (work == default_coefficient(t, k)) {
    qio::write_line(u, "");
    qio::write_line(u, " ++> To fill all member values with an EXISTING default value,");
    qio::write_line(u, "     first change to an (intermediate) NEW value,");
    qio::write_line(u, "     then BACK to the desired original value.");
    int ignored = 0;
    PRSRET(u, qio::kKeyboardUnit, ignored);
    return;
  }
  default_coefficient(t, k) = work;
  // The limit keeps the fill inside the arrays even if NCYL is larger than the table.
  const int n = t.NCYL < kSlots ? t.NCYL : kSlots;
  for (int i = 0; i < n; ++i) {
    // The member is marked user-specified, which also opens items 19 and 20 of its sheet for
    // editing.
    t.DRGCMP[i] = 0;
    t.CYLCD[i][k] = work;
    t.CYLCDI[i][k] = work;
  }
}

// ---- member sheet ----

void dims_line(int u, const TPCM& t, int m) {
  qio::write_line(u, "  4) Member dimensions (Mx,My,Mz) .........." + three(t.DIAMS[m]));
}
void area_line(int u, const TPCM& t, int m) {
  qio::write_line(u, "  5) Cross-sectional area ............................" + qio::fmt_f(t.XAREA[m], 10, 2) +
                         " square" + UNITP(7 + t.NUNTS));
}
void base_line(int u, const TPCM& t, int m) {
  qio::write_line(u, " 10) (Vx,Vy,Vz) coordinate of member base:  " + three(t.RCYLB[m]));
}
void top_line(int u, const TPCM& t, int m) {
  qio::write_line(u, " 12) (Vx,Vy,Vz) coordinate of member top:   " + three(t.RCYLT[m]));
}
void mass_line(int u, const TPCM& t, int m) {
  qio::write_line(u, " 16) (Mx,My,Mz) Added mass coefficients:    " + three(t.CYLCM[m]));
}
void moment_line(int u, const TPCM& t, int m) {
  qio::write_line(u, " 17) (Mx,My,Mz) Added moment coefficients:  " + three(t.CYLCMI[m]));
}
void drag_line(int u, const TPCM& t, int m) {
  qio::write_line(u, " 19) (Mx,My,Mz) Drag coefficients           " + three(t.CYLCD[m]));
}
void drag_moment_line(int u, const TPCM& t, int m) {
  qio::write_line(u, " 20) (Mx,My,Mz) Drag moment coefficients:   " + three(t.CYLCDI[m]));
}

// Items 3 and 5 appear only when MEMTYP is 0, which is why the numbering on the sheet can have
// gaps. The numbers printed here must match the cases of edit_item.
void sheet(int u, TPCM& t, int ICYL) {
  const int m = ICYL - 1;
  vhelp::at_column(u, 22, " +++ Member Specification +++");
  qio::write_line(u, "");
  qio::write_line(u, "  1) Member number: " + qio::fmt_i(ICYL, 2) + " of " + qio::fmt_i(t.NCYL, 2));
  if (t.MEMTYP[m] == 0) qio::write_line(u, "  3) Axial cross-section profile: " + label(kMEMGEM, t.NCYLTP[m], 40));
  qio::write_line(u, "");
  dims_line(u, t, m);
  if (t.MEMTYP[m] == 0) area_line(u, t, m);
  qio::write_line(u, "");
  base_line(u, t, m);
  qio::write_line(u, " 11) Base end termination type: " + label(kENDCHR, t.BOTTYP[m], 16));
  qio::write_line(u, "");
  top_line(u, t, m);
  qio::write_line(u, " 13) Top end termination type:  " + label(kENDCHR, t.TOPTYP[m], 16));
  qio::write_line(u, "");
  qio::write_line(u, " 15) Added mass/moment coefficients: " + label(kMASTYP, t.MASCMP[m], 40));
  mass_line(u, t, m);
  moment_line(u, t, m);
  qio::write_line(u, "");
  qio::write_line(u, std::string(" 18) Drag/drag moment coefficients: ") +
                         (t.DRGCMP[m] == 1 ? "Default         " : "User-specified  "));
  drag_line(u, t, m);
  drag_moment_line(u, t, m);
  qio::write_line(u, "");
  qio::write_line(u, " (\"C\", \"D\", \"I\" to Copy, Delete, Insert)");
}

// Runs CHKPAK for a member whose added mass is computed; one with user-specified coefficients
// (MASCMP 0) needs no check. Callers store the new geometry, end type or option first, so that the
// check sees it.
void member_check(int u, TPCM& t, int ICYL) {
  if (t.MASCMP[ICYL - 1] == 0) return;
  int WARNEM = 0, FWARN = 0;
  bool WRNFLG = false, PRCFLG = false;
  CLEAR(u);
  CHKPAK(ICYL, WARNEM, FWARN, WRNFLG, PRCFLG);
  if (WARNEM != 0) {
    int ignored = 0;
    PRSRET(u, qio::kKeyboardUnit, ignored);
  }
  // A nonzero FWARN puts the member back to user-specified added mass, after which items 16 and 17
  // accept input again.
  if (FWARN != 0) t.MASCMP[ICYL - 1] = 0;
}

// A menu choice 1..3 (0 keeps the value); a number past the choices keeps
// it too, and says so.
int menu_choice(int u) {
  int choice = 0;
  ENTERI(choice, u, qio::kKeyboardUnit);
  if (choice > 3) {
    qio::note_answer(" ++> \"" + std::to_string(choice) + "\" is no choice of this menu: nothing was chosen.");
    return 0;
  }
  // Negative answers also become 0, so callers need only test for 0, and the code they store,
  // choice minus 1, stays within 0 to 2.
  return std::max(choice, 0);
}

void read_three(int u, float* v, bool& CR) { CRREAL(v[0], v[1], v[2], CR, qio::kKeyboardUnit), (void)u; }

// Item ITEM of the member sheet; false when the sheet shows no such item.
bool edit_item(int u, TPCM& t, int& ICYL, int item) {
  // m is taken before item 1 can change ICYL. The new number shows its effect when sheets draws
  // the next sheet.
  const int m = ICYL - 1;
  bool CR = false;
  switch (item) {
    case 1:
      qio::write_line(u, "  1) Member number: " + qio::fmt_i(ICYL, 2) + " of " + qio::fmt_i(t.NCYL, 2));
      ENTER_COUNT(ICYL, 1, std::max(t.NCYL, 1), "the member number", u, qio::kKeyboardUnit);
      break;
    case 3: {
      if (t.MEMTYP[m] != 0) return false;
      CLEAR(u);
      vhelp::text(u, {"", " +++ Axial Cross-Section Profile Selection +++", "", " 1) Rectangular", " 2) Circular/elliptic",
                      " 3) Rectangular/elliptic (intermediate)", ""});
      const int c = menu_choice(u);
      if (c != 0) t.NCYLTP[m] = c - 1;
      member_check(u, t, ICYL);
      break;
    }
    case 4: {
      qio::write_line(u, "");
      dims_line(u, t, m);
      WRTLIN("Enter new (Mx,My,Mz) dimensions: ", 0, u);
      read_three(u, t.DIAMS[m], CR);
      const float* D = t.DIAMS[m];
      // Warns when the two cross dimensions differ and Mz is smaller than either of them. (2, 3,
      // 2.5) warns because 2.5 is below 3; (4, 4, 1) does not, because the first two are equal.
      // The values are kept in both cases.
      if (D[0] != D[1] && (D[2] < D[0] || D[2] < D[1])) {
        qio::write_line(u, "");
        qio::write_line(u, "");
        qio::write_line(u, " ++> WARNING: The largest member dimension is NOT the axial dimension Mz.");
        qio::write_line(u, "              Be sure this is what you want...");
        int ignored = 0;
        PRSRET(u, qio::kKeyboardUnit, ignored);
      }
      if (!CR) member_check(u, t, ICYL);
      break;
    }
    case 5:
      area_line(u, t, m);
      ENTERF(t.XAREA[m], u, qio::kKeyboardUnit);
      break;
    case 10:
    case 12: {
      qio::write_line(u, "");
      if (item == 10) base_line(u, t, m);
      else top_line(u, t, m);
      WRTLIN("Enter new (Vx,Vy,Vz) coordinate: ", 0, u);
      read_three(u, item == 10 ? t.RCYLB[m] : t.RCYLT[m], CR);
      // MEMDIR is derived from the two end points, so it is worked out again after either end is
      // entered. The length that VECLEN also returns is not used here.
      if (t.MEMTYP[m] == 0) {
        float length = 0.0f;
        int dir = 0;
        VECLEN(t.RCYLT[m], t.RCYLB[m], length, dir);
        t.MEMDIR[m] = dir;
      }
      break;
    }
    case 11:
    case 13: {
      // SHOSEL only draws the menu; the answer is read by menu_choice on the next line.
      SHOSEL(u, item == 11 ? "Base" : " Top");
      const int c = menu_choice(u);
      if (c != 0) {
        (item == 11 ? t.BOTTYP[m] : t.TOPTYP[m]) = c - 1;
        member_check(u, t, ICYL);
      }
      break;
    }
    case 15: {
      CLEAR(u);
      vhelp::text(u, {"", " +++ Added Mass Specification Options +++", "", " 1) User-specified",
                      " 2) Computed (deep water assumption)", " 3) Computed (with surface correction)"});
      const int c = menu_choice(u);
      // Stored before the check, so choosing "User-specified" makes member_check return at once,
      // while the two computed options are checked straight away.
      if (c != 0) t.MASCMP[m] = c - 1;
      member_check(u, t, ICYL);
      break;
    }
    case 16:
    case 17:
      // Computed coefficients cannot be typed over. The item does exist, so the result is still
      // true and the sheet is simply shown again without a note.
      if (t.MASCMP[m] != 0) break;
      if (item == 16) mass_line(u, t, m);
      else moment_line(u, t, m);
      WRTLIN("Enter new (Mx,My,Mz) coefficients: ", 0, u);
      read_three(u, item == 16 ? t.CYLCM[m] : t.CYLCMI[m], CR);
      break;
    case 18:
      TOGGLE3(t.DRGCMP[m], t.IBATCH, u, qio::kKeyboardUnit, "Default", "User-Specified");
      // Switching to "Default" calls DGCALC for this member at once; while the flag stays 1, items
      // 19 and 20 take no input.
      if (t.DRGCMP[m] == 1) DGCALC(ICYL);
      break;
    case 19:
    case 20:
      if (t.DRGCMP[m] == 1) break;
      if (item == 19) drag_line(u, t, m);
      else drag_moment_line(u, t, m);
      WRTLIN("Enter new (Mx,My,Mz) coefficients: ", 0, u);
      read_three(u, item == 19 ? t.CYLCD[m] : t.CYLCDI[m], CR);
      break;
    default:
      return false;
  }
  return true;
}

// Tells CYLNDR what to do after the sheets: MainScreen sends it round its loop to draw the main
// screen again, Sequencer makes it return to its caller.
enum class SheetEnd { Sequencer, MainScreen };

SheetEnd sheets(TPCM& t, int& ICYL) {
  for (;;) {
    const int u = t.EDUNIT;
    // This test comes before any use of ICYL - 1 as an index. It also ends the walk after the last
    // member, and with NCYL = 0 it leaves without showing a sheet.
    if (ICYL > t.NCYL || ICYL < 1 || ICYL > kSlots) return SheetEnd::Sequencer;
    if (t.LCOPY == 0) CLEAR(u);
    // A slot cleared by member_insert has direction 0, which becomes 1 here before the sheet is
    // first shown.
    if (t.MEMDIR[ICYL - 1] == 0) t.MEMDIR[ICYL - 1] = 1;
    sheet(u, t, ICYL);
    // In the print pass each sheet is followed by TWOPG and the next member, with no question
    // asked, until the last member is done.
    if (t.LCOPY != 0) {
      t.LBACK = 0;
      TWOPG(t.LCOPY, u);
      if (ICYL < t.NCYL) {
        ICYL += 1;
        continue;
      }
      return SheetEnd::Sequencer;
    }
    ENTSEL(t.LBACK, u, qio::kKeyboardUnit, t.IPAG);
    const int a = t.LBACK;
    // The named navigation codes are tested before the general a < 0, which leaves the page; a
    // negative named code would otherwise never reach its own branch.
    if (a == kNavHelp) {
      CYHLP2(u, qio::kKeyboardUnit, t.IPAG);
    } else if (a == kNavM) {
    } else if (a == kNavCopy) {
      member_copy(ICYL);
    } else if (a == kNavDelete) {
      member_delete(ICYL);
    } else if (a == kNavInsert) {
      member_insert(ICYL);
    } else if (a == kNavBack) {
      // Going back from the first member leads to the main screen; from a later one it leads to
      // the member before.
      if (ICYL <= 1) return SheetEnd::MainScreen;
      ICYL -= 1;
    } else if (a < 0) {
      return SheetEnd::Sequencer;
    } else if (a == 0) {
      // An answer of 0 steps to the next member. With NCYL = 3 and ICYL = 3, ICYL becomes 4, the
      // test at the top of the loop ends the sheets, and LBACK is left at 1 rather than 0.
      ICYL += 1;
      t.LBACK = 1;
    } else if (!edit_item(u, t, ICYL, a)) {
      note_no_item(a);
    }
  }
}

}  // namespace

// Redraws the main screen after each edit until the user navigates away or the sheets end in
// Sequencer. On return LBACK holds the code for the caller, and it is 0 after a print pass.
void CYLNDR(std::string_view PAGE) {
  TPCM& t = tpcm();
  int ICYL = 1;
  for (;;) {
    const int u = t.EDUNIT;
    main_screen(u, t, PAGE);
    if (t.LCOPY != 0) {
      t.LBACK = 0;
      TWOPG(t.LCOPY, u);
      sheets(t, ICYL);
      t.LBACK = 0;
      return;
    }
    ENTSEL(t.LBACK, u, qio::kKeyboardUnit, t.IPAG);
    const int a = t.LBACK;
    if (a == kNavHelp) {
      CYHLP1(u, qio::kKeyboardUnit, t.IPAG);
    } else if (a == 0) {
      if (sheets(t, ICYL) == SheetEnd::Sequencer) return;
    } else if (a < 0) {
      return;
    } else if (a > 5) {
      note_no_item(a);
    } else if (a == 5) {
      TOGGLE2(t.NOWARN, t.IBATCH, u, qio::kKeyboardUnit);
    } else if (a >= 2) {
      // Items 2, 3 and 4 map to k = 0, 1 and 2, so item 3 edits the My default.
      edit_default(u, t, a - 2);
    } else {
      count_line(u, t);
      // The upper limit is never below the lower one, even if MAXCYL is negative. Lowering the
      // count leaves the data in the slots above it untouched.
      ENTER_COUNT(t.NCYL, 0, std::max(t.MAXCYL, 0), "the number of members", u, qio::kKeyboardUnit);
    }
  }
}

void SHOSEL(int EDUNIT, std::string_view TOPBOT) {
  CLEAR(EDUNIT);
  qio::write_line(EDUNIT, "");
  qio::write_line(EDUNIT, " +++ " + std::string(TOPBOT) + "-End Termination Type Selection +++");
  vhelp::text(EDUNIT, {"", " 1) Free, Submerged", " 2) Water-piercing", " 3) Wall-terminated", ""});
}

// ---- copy, delete, insert ----

void transform_point(int CHOICE, float ANGLE, float& X, float& Y) {
  // Both old values are saved first because the second assignment needs the x from before the
  // change. Choice 4 turns (2, 5) into (5, 2); choice 5 with 90 degrees turns (1, 0) into (0, 1).
  // Other choices, including 0, leave the point as it is, and z is not involved at all.
  const float x = X, y = Y;
  switch (CHOICE) {
    case 1: Y = -y; break;
    case 2: X = -x; break;
    case 3: X = -x; Y = -y; break;
    case 4: X = y; Y = x; break;
    case 5: {
      const float a = ANGLE / kDegPerRad;
      X = x * std::cos(a) - y * std::sin(a);
      Y = x * std::sin(a) + y * std::cos(a);
      break;
    }
    default: break;
  }
}

namespace {

void copy3(float (&dst)[kSlots][3], int to, int from) {
  for (int k = 0; k < 3; ++k) dst[to][k] = dst[from][k];
}

// Every field of slot `from` into slot `to` (0-based).
void move_member(TPCM& t, int to, int from) {
  // The per-member fields are listed by hand here, in member_copy and in the reset at the end of
  // member_insert. A field added to the record must be added in all three, or it stays behind when
  // members move.
  t.XAREA[to] = t.XAREA[from];
  t.MEMTYP[to] = t.MEMTYP[from];
  t.NCYLTP[to] = t.NCYLTP[from];
  t.MASCMP[to] = t.MASCMP[from];
  t.DRGCMP[to] = t.DRGCMP[from];
  t.BOTTYP[to] = t.BOTTYP[from];
  t.TOPTYP[to] = t.TOPTYP[from];
  t.MEMDIR[to] = t.MEMDIR[from];
  copy3(t.RCYLB, to, from);
  copy3(t.RCYLT, to, from);
  copy3(t.CYLCM, to, from);
  copy3(t.CYLCD, to, from);
  copy3(t.DIAMS, to, from);
  copy3(t.CYLCMI, to, from);
  copy3(t.CYLCDI, to, from);
}

void transformation_screen(int u) {
  CLEAR(u);
  vhelp::text(u, {"", "", " +++   Coordinate Transformation Properties  +++", "         (<Return> for no transformation)",
                  "", " 1) Reflect about Vx-Vz plane  (x,y) -> (x, -y)",
                  " 2) Reflect about Vy-Vz plane  (x,y) -> (-x, y)", " 3) Reflect through origin     (x,y) -> (-x,-y)",
                  " 4) Reflect about x-y diagonal (x,y) -> (y,  x)", " 5) Counter-Clockwise rotation about z-axis", "",
                  "", "                    Vx", "                     ^ ", "                   __|__",
                  "                  |  |  |", "                  |  |  |", "                  |  |  |",
                  "           Vy <---|--+  |", "                  |     |", "                  |     |",
                  "                  |_____|", "", "          (Vz is out of screen)", "", ""});
}

}  // namespace

// Overwrites member ICYL with the data of another member, optionally with its end points reflected
// or rotated. ICYL must be a valid slot, which sheets has checked before the call. A source number
// of 0 or less changes nothing.
void member_copy(int ICYL) {
  TPCM& t = tpcm();
  const int u = t.EDUNIT;
  CLEAR(u);
  WRTLIN("Copy data from which member? : ", 0, u);
  int NEWCYL = 0;
  READI(NEWCYL, qio::kKeyboardUnit, t.IPAG);
  if (NEWCYL <= 0) return;
  // A member that is not there is copied from no other.
  const int members = t.NCYL < kSlots ? t.NCYL : kSlots;
  if (NEWCYL > members) {
    qio::note_answer(" ++> \"" + std::to_string(NEWCYL) + "\" was not taken: the members run from 1 to " +
                     std::to_string(members) + "; nothing was copied.");
    return;
  }
  const int to = ICYL - 1, from = NEWCYL - 1;
  t.XAREA[to] = t.XAREA[from];
  t.MEMTYP[to] = t.MEMTYP[from];
  t.NCYLTP[to] = t.NCYLTP[from];
  t.MASCMP[to] = t.MASCMP[from];
  t.DRGCMP[to] = t.DRGCMP[from];
  t.BOTTYP[to] = t.BOTTYP[from];
  t.TOPTYP[to] = t.TOPTYP[from];
  t.MEMDIR[to] = t.MEMDIR[from];
  // The end points are worked on in local copies, so the source member keeps its own coordinates,
  // and naming the member itself as source transforms it in place.
  float top[3] = {t.RCYLT[from][0], t.RCYLT[from][1], t.RCYLT[from][2]};
  float base[3] = {t.RCYLB[from][0], t.RCYLB[from][1], t.RCYLB[from][2]};
  for (;;) {
    transformation_screen(u);
    t.LBACK = 0;
    ENTSEL(t.LBACK, u, qio::kKeyboardUnit, t.IPAG);
    if (t.LBACK == kNavHelp) {
      CYHLP3(u, qio::kKeyboardUnit, t.IPAG);
      continue;
    }
    const int choice = t.LBACK;
    float angle = 0.0f;
    if (choice == 5) {
      WRTLIN("Enter C-Clockwise rotation about vertical (degrees): ", 0, u);
      bool CR = false;
      CRREAD(angle, CR, qio::kKeyboardUnit);
      // With no angle given, the transformation menu comes up again. Nothing has been applied to
      // the points yet, so no transformation can be applied twice.
      if (CR) continue;
    }
    if (choice <= 5) {
      // Base and top get the same transformation, which keeps the member's length. A base at (3,
      // 4, -10) with choice 1 is stored as (3, -4, -10); an answer of 0 stores it unchanged.
      transform_point(choice, angle, top[0], top[1]);
      transform_point(choice, angle, base[0], base[1]);
      for (int k = 0; k < 3; ++k) {
        t.RCYLB[to][k] = base[k];
        t.RCYLT[to][k] = top[k];
      }
    }
    break;
  }
  copy3(t.DIAMS, to, from);
  copy3(t.CYLCM, to, from);
  copy3(t.CYLCMI, to, from);
  copy3(t.CYLCD, to, from);
  copy3(t.CYLCDI, to, from);
}

void member_delete(int ICYL) {
  TPCM& t = tpcm();
  const int last = member_slots(t);
  // Closes the gap by moving the later slots down one. For ICYL = 3 and 50 slots, slot 4 goes to
  // 3, then 5 to 4, up to 50 to 49; the rising order reads each slot before it is overwritten. The
  // last slot keeps its data, and NCYL is not changed here.
  for (int j = ICYL; j <= last - 1; ++j) move_member(t, j - 1, j);
}

void member_insert(int ICYL) {
  TPCM& t = tpcm();
  const int u = t.EDUNIT;
  const int last = member_slots(t);
  if (t.NCYL >= last) {
    // Shifting would push the last member out of the table.
    qio::write_line(u, "");
    qio::write_line(u, " ++> Insert refused: all " + qio::fmt_i(last, 2) + " member slots are in use;");
    qio::write_line(u, "     delete a member or lower the number of members first.");
    int ignored = 0;
    PRSRET(u, qio::kKeyboardUnit, ignored);
    return;
  }
  // Runs from the top down so that no slot is overwritten before it has been moved. For ICYL = 3
  // and 50 slots, 49 goes to 50 first and 3 goes to 4 last, which frees slot 3. NCYL is not
  // changed here.
  for (int j = last; j >= ICYL + 1; --j) move_member(t, j - 1, j - 2);
  const int m = ICYL - 1;
  // The freed slot still holds the old member's data, so each field is reset. Zero codes mean a
  // rectangular member with free, submerged ends and user-specified added mass and drag
  // coefficients, which are themselves zero until entered.
  t.XAREA[m] = 0.0f;
  t.MEMTYP[m] = 0;
  t.NCYLTP[m] = 0;
  t.MASCMP[m] = 0;
  t.DRGCMP[m] = 0;
  t.BOTTYP[m] = 0;
  t.TOPTYP[m] = 0;
  t.MEMDIR[m] = 0;
  for (int k = 0; k < 3; ++k) {
    t.RCYLB[m][k] = t.RCYLT[m][k] = t.CYLCM[m][k] = t.CYLCD[m][k] = 0.0f;
    t.DIAMS[m][k] = t.CYLCMI[m][k] = t.CYLCDI[m][k] = 0.0f;
  }
}
