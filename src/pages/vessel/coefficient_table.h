// The editor of a user force-coefficient table of the low-frequency
// coefficient record: bow-relative attack angles and the Cx, Cy, Cz columns
// of the components whose model code in the selector NIBPAK is the table's
// own code USERID.
//
// Of the faults of session/coefficient_table_rule.h, one that only misses an
// end of the half circle (a table that stops at 150 degrees, which the
// analysis reads by extrapolating its end rows) draws its warning and the
// pause, and then leaves as a table that keeps the rule does; only a table
// the analysis cannot read shows the table page again.
#pragma once
#include <span>
#include <string_view>

// The four columns of a table (angles, Cx, Cy, Cz), 21 rows each.
struct CoefTable {
  std::span<float, 21> col[4];
};

// The table page.  NROW (rows in use) is kept within 2..21.  ITEMP: 0 after
// the print pass, a blank answer or item 4 (Abort entry, which puts back the
// table and count as the editor found them); otherwise the navigation code
// typed, the page of a jump ("J23") in IPAG.  A blank answer or a navigation
// letter leaves only a table that keeps the rule of
// session/coefficient_table_rule.h: one that breaks it draws a warning naming
// its first fault, a pause, and the table page again.  A number that is no
// item shows the page again with a note.
void COFUPD(std::string_view CTYPE, int NIBPAK, CoefTable ANGL, int& NROW, int USERID, int IOSCRN, int KBD,
            int& ITEMP, int& LCOPY, int& IPAG);
// Help of the table page: LINE 0 all three notes, else note LINE.
void COFHLP(int IOSCRN, int KBD, int& LINE);
