// The rows of the line tables: the horizontal loads they are laid out at,
// and how many rows those loads need.
//
// The line statics tabulate every line from row 1 (no horizontal load) up to
// row NUMTAB (page 2 item 5) over the loads from the smallest, HMIN (item 4,
// the load of row 2), to the largest, TLOAD (item 3).  With the fine spacing,
// which every tension-leg case takes (and a case whose first line hangs
// straight, or whose HMIN is its own), the loads double from row 2 on up to
// row NCROSSOVER, the last at or below a twentieth of TLOAD, and then grow by
// equal steps of 0.9 TLOAD / (NUMTAB - NCROSSOVER - 1).  Without it the loads
// grow geometrically from HMIN to TLOAD.
//
// A lookup reads a line straight between the two rows about its load, and
// errs by the bend of the line between them.  The rows the line statics need
// to lay the loads out (`needed`: NCROSSOVER rows and two more, 3 at least)
// may leave the equal steps far coarser than the doubling rows below them,
// and a tendon read between them far off (docs/editor.md; the test of this
// file holds a tendon of the bundled platform in closed form).  The rows
// the case must have (`fewest`, which page 2's label, its count entry and the
// pre-run range check give) keep every row's load within twice the load of
// the row before it, as the doubling rows do: the equal steps no larger than
// the last doubled load, N >= NCROSSOVER + 1 + 0.9 TLOAD / HLOD(NCROSSOVER),
// and geometric growth by no more than 2 a row, N >= 2 + log2(TLOAD / HMIN).
#pragma once
#include "session/case_record.h"

// The load of row 2 that the line tables take when the case's smallest
// horizontal load HMIN is 0 or less, in the case's force unit: 0.1 for
// tendons (TENDON_FLG 1), else 0.05, but no more than a hundredth of the
// tables' largest load TLOAD (where that is positive): the tables of a small
// platform (the bundled platform at 1:50 has a TLOAD of 0.0012 t) would
// otherwise start beyond their end.
inline float own_table_start(int TENDON_FLG, float TLOAD) {
  const float start = TENDON_FLG == 1 ? 0.1f : 0.05f;
  return TLOAD > 0.0f && 0.01f * TLOAD < start ? 0.01f * TLOAD : start;
}

// The tendon flag the line checks (LINWRN) give a case: 1 for a tension-leg
// platform, the flag as it stands for the two-body case 8, else 0.
inline int tendon_flag(const TPCM& t) { return t.SIMTYP == 14 ? 1 : t.SIMTYP == 8 ? t.TENDON_FLG : 0; }

// How the loads of the line tables are laid out (TLOAD in the case's force
// unit, positive).
struct TableSpacing {
  int LEGACY_INC = 1;   // 1: row 2 at the case's HMIN; 0: at own_table_start
  float HMIN = 0.0f;    // the load of row 2
  bool fine = false;    // doubling, then equal steps; else geometric growth
  int NCROSSOVER = 0;   // the last row of the doubling loads
  int needed = 3;       // the rows the line statics need to lay the loads out
  int fewest = 3;       // the rows that keep each load within twice the one before
};
// The layout of case T's tables with the tendon flag TENDON_FLG.
TableSpacing table_spacing(const TPCM& t, int TENDON_FLG);

// The rows case T's tables must have (TableSpacing::fewest, the tendon flag
// as the line checks give it); 3 while TLOAD is not a positive finite number
// or HMIN not a finite one.
int fewest_table_rows(const TPCM& t);
