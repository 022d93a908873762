/*
 * Edits a user table of attack angles against Cx, Cy and Cz, and shows its help. COFUPD notes the
 * components in use and copies the table, then loops: draw the page, read an answer, edit the
 * count or a column. Edits go straight to the caller's storage through the spans of CoefTable, so
 * the copy in EntryTable is what makes an abort possible. Leaving answers, from the page or from
 * the column chooser, pass through one check that uses fault_of and rule_warning. Abort and the
 * print pass do not go through it.
 */
#include "pages/vessel/coefficient_table.h"

#include <algorithm>
#include <cctype>
#include <string>
#include <vector>

#include "pages/vessel/help_text.h"
#include "session/coefficient_table_rule.h"
#include "sysutl/answers.h"
#include "sysutl/fmt.h"
#include "sysutl/screen.h"
#include "vexnal/autorp.h"
#include "vexnal/dialog.h"
#include "vexnal/flags.h"
#include "vexnal/items.h"

namespace {

// The components (1 Cx, 2 Cy, 3 Cz) that take their coefficients from the table.
std::vector<int> table_components(int NIBPAK, int USERID, int IOSCRN) {
  // The components are collected in ascending order. table_page depends on this: a first entry of
  // 3 means that neither Cx nor Cy is in use.
  std::vector<int> used;
  for (int c = 1; c <= 3; ++c)
    if (NIBVAL(NIBPAK, c, IOSCRN) == USERID) used.push_back(c);
  return used;
}

void title(int u, std::string_view CTYPE) {
  qio::write_line(u, " +++ " + std::string(CTYPE) + " +++");
  qio::write_line(u, "");
}

// Takes the component list by value because it may replace it for display. The caller's list,
// which governs what item 3 edits, is not affected.
void table_page(std::string_view CTYPE, std::vector<int> used, const CoefTable& T, int NROW, int u) {
  static const char* const kLabels[3] = {"Cx ", "Cy ", "Cz "};
  // Without Cx and Cy the Cz column is shown, used or not.
  if (used.empty() || used[0] == 3) used = {3};
  title(u, CTYPE);
  std::string heading = " Bow-Relative";
  int column = 18;
  for (int c : used) {
    // Labels start at columns 18, 27 and 36, nine apart like the number fields below. With Cx and
    // Cz in use, Cx stands at 18 and Cz at 27, over values that fill columns 14 to 22 and 23 to
    // 31.
    heading.resize(static_cast<std::size_t>(column - 1), ' ');
    heading += kLabels[c - 1];
    column += 9;
  }
  qio::write_line(u, heading);
  qio::write_line(u, " Attack Angle");
  qio::write_line(u, "");
  for (int j = 0; j < NROW; ++j) {
    std::string row = " " + qio::fmt_f(T.col[0][static_cast<std::size_t>(j)], 8, 2) + "    ";
    // Component numbers index the columns directly, since column 0 holds the angles. Only the
    // label array, which starts at Cx, needs c - 1.
    for (int c : used) row += qio::fmt_f(T.col[c][static_cast<std::size_t>(j)], 9, 3);
    qio::write_line(u, row);
  }
  qio::write_line(u, "");
  qio::write_line(u, "  " + qio::fmt_i(1, 2) + ")" + " Number of angles (" + qio::fmt_i(21, 2) + " Maximum): " +
                         qio::fmt_i(NROW, 2));
  qio::write_line(u, "  " + qio::fmt_i(2, 2) + ") Specify " + "Angle" + " array");
  qio::write_line(u, "  " + qio::fmt_i(3, 2) + ") Specify " + "Coefficient" + " array");
  qio::write_line(u, "  " + qio::fmt_i(4, 2) + ") Abort entry");
}

// Runs when the user tries to leave, not after each edit, so a table may break its rule while it
// is being built up. All three coefficient columns are passed, with the selector and code beside
// them.
CoefTableFault fault_of(const CoefTable& T, int NROW, int NIBPAK, int USERID, int IOSCRN) {
  const std::span<const float, 21> coefs[3] = {T.col[1], T.col[2], T.col[3]};
  return coefficient_table_fault(T.col[0], coefs, NROW, NIBPAK, USERID, IOSCRN);
}

// The table as the editor found it, for Abort entry.
struct EntryTable {
  // Holds real values. A copy of CoefTable would copy only its spans, which go on viewing the
  // storage being edited.
  float col[4][21];
  int rows;
  // Saves all 21 rows, not just those in use, because the count can be raised and further rows
  // edited before an abort.
  EntryTable(const CoefTable& T, int NROW) : rows(NROW) {
    for (int c = 0; c < 4; ++c)
      for (std::size_t j = 0; j < 21; ++j) col[c][j] = T.col[c][j];
  }
  // T can be const and still be written through: the constness belongs to the spans, not to the
  // floats they view.
  void restore(const CoefTable& T, int& NROW) const {
    for (int c = 0; c < 4; ++c)
      for (std::size_t j = 0; j < 21; ++j) T.col[c][j] = col[c][j];
    NROW = rows;
  }
};

// The warning on leaving a table that breaks its rule, then a pause: for a
// table the analysis cannot read, the rule and the way on (the table page
// shows again); for one that misses an end of the half circle, what the
// analysis makes of it (the editor leaves it).
void rule_warning(const CoefTableFault& fault, int u, int KBD) {
  std::string said = coefficient_fault_text(fault);
  // The fault text is turned into the start of a sentence. The cast to unsigned char is needed
  // because toupper is undefined for negative char values other than EOF.
  said[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(said[0])));
  qio::write_line(u, "");
  qio::write_wrapped(u, " ++> WARNING: " + said + ";");
  qio::write_wrapped(u, "              " + coefficient_rule_text(fault) + ".");
  // The hint is limited to unreadable tables, since with the other faults the editor is left after
  // the pause and there is no item 4 to go to.
  if (fault.unreadable()) qio::write_line(u, "              Correct the table, or abort the entry (item 4).");
  // Takes whatever PRSRET stores, so that the pause cannot disturb the answer or the page word.
  int ignored = 0;
  PRSRET(u, KBD, ignored);
}

// The list editor on coefficient column C (1 Cx, 2 Cy, 3 Cz): its prompts
// name the column and the attack angle of each row.
void edit_column(const CoefTable& T, int c, int NROW, int IOSCRN, int KBD, int& LCOPY) {
  static const char* const kNames[3] = {"Cx", "Cy", "Cz"};
  const ListName name{kNames[c - 1], T.col[0], "degrees"};
  AUTORP("  -- Table of Coefficients --", name, T.col[c], NROW, 21, IOSCRN, KBD, LCOPY);
}

}  // namespace

void COFUPD(std::string_view CTYPE, int NIBPAK, CoefTable ANGL, int& NROW, int USERID, int IOSCRN, int KBD,
            int& ITEMP, int& LCOPY, int& IPAG) {
  // The count is corrected in the caller's variable before the copy is taken. A count of 0 becomes
  // 2 and a count of 30 becomes 21, and an abort returns the corrected count.
  if (NROW < 2) NROW = 2;
  if (NROW > 21) NROW = 21;  // the rows shown never pass the table
  // The prompt's page word: the page of a jump, the item of "?n".
  int& page_word = IPAG;
  const std::vector<int> used = table_components(NIBPAK, USERID, IOSCRN);
  const EntryTable entry(ANGL, NROW);
  // A leaving answer (a blank, a navigation letter) leaves a table that keeps
  // its rule; one that breaks it draws the warning, and one the analysis
  // cannot read the table page again.
  auto leave = [&](int answer) {
    // A fault that is only reported falls through to the lines below, which store the answer and
    // let the caller return. False means stay, and the table page is drawn again.
    if (const CoefTableFault fault = fault_of(ANGL, NROW, NIBPAK, USERID, IOSCRN)) {
      rule_warning(fault, IOSCRN, KBD);
      if (fault.unreadable()) return false;
    }
    ITEMP = answer;
    return true;
  };
  for (;;) {
    if (LCOPY == 0) CLEAR(IOSCRN);
    table_page(CTYPE, used, ANGL, NROW, IOSCRN);
    if (LCOPY != 0) {
      TWOPG(LCOPY, IOSCRN);
      ITEMP = 0;
      return;
    }
    ENTSEL(ITEMP, IOSCRN, KBD, page_word);
    if (ITEMP == kNavHelp) {
      COFHLP(IOSCRN, KBD, page_word);
      continue;
    }
    // Tested before the ITEMP <= 0 branch, so that a request to redraw is not taken for an attempt
    // to leave.
    if (ITEMP == kNavRedisplay) continue;
    if (ITEMP <= 0) {
      if (leave(ITEMP)) return;
      continue;
    }
    if (ITEMP == 4) {
      // Abort puts the old table back without checking it, so a table that was already faulty on
      // entry does not trap the user here. ITEMP 0 then reads like a blank answer.
      entry.restore(ANGL, NROW);
      ITEMP = 0;
      return;
    }
    if (ITEMP > 4) {
      note_no_item(ITEMP);
    } else if (ITEMP == 1) {
      // Only the count changes. Raising it from 10 to 13 brings rows 11 to 13 into use with
      // whatever the arrays already hold.
      ENTER_COUNT(NROW, 2, 21, "the number of angles", IOSCRN, KBD);
    } else if (ITEMP == 2) {
      AUTORP("  -- Table of Bow-On Attack Angles (degrees) --", ListName{"Attack angle"}, ANGL.col[0], NROW, 21,
             IOSCRN, KBD, LCOPY);
    } else if (ITEMP == 3) {
      // With a single component there is nothing to choose, so its column opens at once. With
      // none, neither branch runs and the page is drawn again.
      if (used.size() == 1) {
        edit_column(ANGL, used[0], NROW, IOSCRN, KBD, LCOPY);
      } else if (used.size() > 1) {
        // Stays in the chooser after each column, so several can be edited in turn; a blank answer
        // returns to the table page.
        for (;;) {
          CLEAR(IOSCRN);
          title(IOSCRN, CTYPE);
          qio::write_line(IOSCRN, " ++> Select coefficient array to modify");
          qio::write_line(IOSCRN, "");
          static const char* const kNames[3] = {"Cx", "Cy", "Cz"};
          for (int c : used) qio::write_line(IOSCRN, "  " + qio::fmt_i(c, 2) + ") " + kNames[c - 1]);
          int answer = 0;
          ENTSEL(answer, IOSCRN, KBD, page_word);
          if (answer == kNavHelp) {
            NOHELP(IOSCRN, KBD, page_word);
            continue;
          }
          if (answer == kNavRedisplay) continue;
          if (answer == 0) break;
          if (answer < 0) {
            // A navigation answer typed here leaves the whole editor if the table passes. If it is
            // refused, the break goes back to the table page, where the fault can be corrected.
            if (leave(answer)) return;
            break;
          }
          // Answers are component numbers, not positions in the list: with Cx and Cz in use, 3
          // opens Cz and 2 is refused.
          if (std::find(used.begin(), used.end(), answer) == used.end()) {
            note_no_choice(answer);
            continue;
          }
          edit_column(ANGL, answer, NROW, IOSCRN, KBD, LCOPY);
        }
      }
    }
  }
}

// Uses LINE both to choose the notes and as the word handed to PRSRET, so the test for 0 is made
// once, before the first pause.
void COFHLP(int IOSCRN, int KBD, int& LINE) {
  const int u = IOSCRN;
  auto note = [&](int n) {
    qio::write_line(u, "");
    switch (n) {
      case 1:
        vhelp::text(u, {"     Angles and coefficients span the half circle 0 to 180 degrees, with at",
                        "     most the indicated number of values.  The analysis extends them to the",
                        "     full circle 0 to 360 degrees assuming port-starboard symmetry of the",
                        "     vessel."});
        break;
      case 2:
        vhelp::text(u, {"     The angle list must be monotonic, start at 0 and end at 180 degrees,",
                        "     and hold at least two values.  19 values at 10 degrees, 13 at 15",
                        "     degrees or 10 at 20 degrees are usual, but the increments need not be",
                        "     uniform; coefficients at angles in between are interpolated."});
        break;
      default:
        vhelp::text(u, {"     Wind and current coefficients give forces and moment by the OCIMF",
                        "     prescription:",
                        "          Fx = .5*Dm*Cx*Ah*V^2",
                        "          Fy = .5*Dm*Cy*Ab*V^2",
                        "          Mz = .5*Dm*Cz*Ab*LBP*V^2",
                        "     Dm: mass density of water or air;  V: speed;  Ah, Ab: head-on and",
                        "     beam-on projected areas;  LBP: length between perpendiculars or the",
                        "     waterline length.  Regular-wave drift coefficients give:",
                        "          Fx = .5*Dw*Cx*B*a^2",
                        "          Fy = .5*Dw*Cy*LBP*a^2",
                        "          Mz = .5*Dw*Cz*LBP*LBP*a^2",
                        "     Dw: weight density of water;  a: regular wave amplitude;  B: beam."});
        break;
    }
  };
  CLEAR(u);
  vhelp::star_title(u, "User Coefficient Specification Notes", 18);
  qio::write_line(u, "");
  if (LINE == 0) {
    for (int n = 1; n <= 3; ++n) {
      // The first note shares its screen with the title, so clearing starts at the second.
      if (n > 1) CLEAR(u);
      qio::write_line(u, " ++> Item Number  " + qio::fmt_i(n, 1));
      note(n);
      PRSRET(u, KBD, LINE);
    }
    return;
  }
  qio::write_line(u, " ++> Item Number  " + qio::fmt_i(LINE, 2));
  // The range is checked here because the note lambda gives the item 3 text for any number other
  // than 1 and 2.
  if (LINE >= 1 && LINE <= 3)
    note(LINE);
  else
    vhelp::no_help_line(u);
  PRSRET(u, KBD, LINE);
}
