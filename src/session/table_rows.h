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

// The spacing of the rows for a largest load TLOAD, a smallest load HMIN
// (> 0: the first row after no load) and NUMTAB rows.  Fine spacing: from
// HMIN / 2 each row up to row NCROSSOVER doubles the load before it, each
// later row adds HINC; otherwise the rows grow geometrically by EXPC in the
// logarithm of the load, from HMIN at row 2 to TLOAD at row NUMTAB.
struct RowSpacing {
  bool fine = false;
  float HMIN = 0.0f;
  float TMPRAT = 0.0f;  // TLOAD / HMIN
  int NCROSSOVER = 0;
  float HINC = 0.0f;
  float EXPC = 0.0f;
  int needed = 3;  // the rows the line statics need to lay the loads out; HINC and EXPC
                   // are 0 when NUMTAB is fewer
};
RowSpacing row_spacing(float TLOAD, float HMIN, int NUMTAB, bool fine);

// The load of row ROW (2..NUMTAB) after the load BEFORE of the row before it
// (HMIN / 2 before row 2), in double precision as the table pass carries it.
double row_load(const RowSpacing& s, double BEFORE, int ROW);

// How the loads of case T's tables are laid out (TLOAD in the case's force
// unit, positive), with the tendon flag TENDON_FLG.
struct TableSpacing {
  int LEGACY_INC = 1;  // 1: row 2 at the case's HMIN; 0: at own_table_start
  RowSpacing rows;     // rows.HMIN is the load of row 2, for the case's NUMTAB rows
  int fewest = 3;      // the rows that keep each load within twice the one before
};
TableSpacing table_spacing(const TPCM& t, int TENDON_FLG);

// The rows case T's tables must have (TableSpacing::fewest, the tendon flag
// as the line checks give it); 3 while TLOAD is not a positive finite number
// or HMIN not a finite one.
int fewest_table_rows(const TPCM& t);
