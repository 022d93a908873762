// The bodies of the one-page summary tables of an offset sequence:
// most exposed line (99) and its energy (96), hawser (97, 94), restoring and
// cross-coupling (98), continuous-equilibrium summary (95), forces and
// moments (21, 22) and the stiffness matrices (23..26).
#include <string>

#include "analysis/offset_tables_detail.h"
#include "linestatics/line_tables.h"
#include "session/case_record.h"
#include "sysutl/fmt.h"
#include "sysutl/units.h"
#include "vexnal/dialog.h"

namespace offtab {
namespace {

void put(int u, const std::string& s) { qio::write_line(u, s); }
// The width n must not be negative, because the cast to size_t would turn -1 into an enormous
// length; the calls in these bodies pass small fixed widths.
std::string sp(int n) { return std::string(static_cast<std::size_t>(n), ' '); }
std::string f(const char* layout, float v) { return qio::format(layout, {v}); }
// Line numbers are stored as floats in the result rows, so they are cut to whole numbers before
// the I2 edit. A NaN or an infinity becomes 999999999 in trunc_int instead of reaching an
// undefined float-to-int conversion.
std::string i2(float v) { return qio::format("(I2)", {trunc_int(v)}); }

// The three units stand under the Total, Horiz. and Vert. tension headings. Each group ends in a
// blank, so callers can append the next heading directly, and changing that blank shifts every
// heading to its right.
std::string three_forces(const Labels& l) {
  std::string s;
  for (int k = 0; k < 3; ++k) s += "(" + l.force + ") ";
  return s;
}

// The unstretched length is looked up by line type, not by line number. The type counts from 1, so
// type 12 reads TOTLN[11]; a type outside 1..150 prints a length of 0.00 instead of reading past
// the table.
void hawser_line(int u, const Labels& l) {
  const TPCM& c = tpcm();
  const int t = c.HAWSTP;
  const float len = (t >= 1 && t <= 150) ? LINCOM.TOTLN[t - 1] : 0.0f;
  qio::fwrite(u, "(6X,'>>> Line Number ',I3,', Line Type ',I3,', Unstretched Length:',F7.2,1X,A2,' <<<')",
              {c.HAWSLN, c.HAWSTP, len, l.length});
}

// Printed above the most exposed line table for TABTYP 7 only, where the direction of the
// restoring force can change from row to row.
void force_notes(int u) {
  LINES(u, 1);
  put(u, " >>> Table Notes:");
  LINES(u, 1);
  put(u, "     For \"continuous offset\" sequences, the \"Total Restoring Force\" is");
  put(u, "     defined as the component of *Net* mooring force along the instantaneous");
  put(u, "     offset vector (i.e., the displacement vector from the initial CG");
  put(u, "     location to the CG location at the translated/rotated location/orientation");
  put(u, "     in question). The instantaneous offset vector is *not* in general");
  put(u, "     parallel to the net force vector and may also differ in direction from");
  put(u, "     one offset row to the next in a sequence.");
  LINES(u, 1);
}

// The counterpart of force_notes for TABTYP 8: here the reference direction is the applied torque,
// so it stays the same through the sequence.
void moment_notes(int u) {
  LINES(u, 1);
  put(u, " >>> Table Notes:");
  LINES(u, 1);
  put(u, "     For \"continuous offset\" sequences, the \"Total Restoring Moment\" is");
  put(u, "     defined as the component of *Net* mooring moment along the applied ");
  put(u, "     torque vector and will therefore point in the same direction from");
  put(u, "     one offset row to the next in a sequence.");
  LINES(u, 1);
}

// Row r pairs OFF[r-1] with X[r-1], so both must be in the same order and hold at least NROW
// entries. In X, a[0] is the line number, a[1] to a[3] the fairlead tensions, a[4] the suspended
// length, a[5] the energy of that line and a[6] the total energy.
void body96(int u, std::span<const float> OFF, const float (*X)[150], const OffsetTableArgs& A, int NROW,
            const Labels& l) {
  const bool buoy = tpcm().IARCO() == 1;
  put(u, buoy ? sp(13) + "----  Most Exposed Line Potential Energy: Buoy Data  ----"
              : sp(18) + "----  Most Exposed Line Potential Energy  ----");
  LINES(u, 2);
  put(u, sp(39) + "Unstretched     Line       " + (buoy ? "Total Buoy" : "Total Moor"));
  put(u, (buoy ? "  Buoy" : sp(6)) + sp(9) + "-- Fairlead Tensions --" + sp(2) + "Suspended    Potential     Potential");
  put(u, " Offset  Line   Total   Horiz.  Vert.    Length       Energy        Energy");
  // Types 7 and 8 count their offsets, so the column is headed by a number instead of a length
  // unit. With a two-character length label both forms are ten characters wide, which keeps the
  // later headings in place.
  const std::string lead = (A.TABTYP == 7 || A.TABTYP == 8) ? " Number   " : "  (" + l.length + ")    ";
  put(u, lead + "#    " + three_forces(l) + "   (" + l.length + ")      (" + l.energy + ")   (" + l.energy + ")");
  LINES(u, 1);
  for (int r = 1; r <= NROW; ++r) {
    const float* a = X[r - 1];
    put(u, flag(r, A) + f("(F6.1)", OFF[r - 1]) + "  " + i2(a[0]) +
               qio::format("(3F9.2,2X,F8.1,2ES14.3)", {a[1], a[2], a[3], a[4], a[5], a[6]}));
  }
  // The notes come after the rows because they refer to them, and they get the same NROW as the
  // loop so that they can tell which overflow rows are near the printed range.
  closing(u, OFF, A, NROW);
}

// OFF holds the buoy offset here, while the net vessel offset comes ready-made in a[0]. The vessel
// is printed first, so the first two arguments of the row format stand in the opposite order to
// the other tables.
void body94(int u, std::span<const float> OFF, const float (*X)[150], const OffsetTableArgs& A, int NROW,
            const Labels& l) {
  put(u, sp(18) + "-------     Hawser Energy Characteristics     ------");
  LINES(u, 1);
  hawser_line(u, l);
  LINES(u, 2);
  qio::fwrite(u, "('    Net',T48,' Hawser       Buoy       System')", {});
  put(u, "   Vessel    Buoy    -- Buoy-End Tensions --   Potential   Potential   Potential");
  put(u, "   Offset   Offset    Total   Horiz.  Vert.     Energy      Energy      Energy");
  put(u, sp(4) + "(" + l.length + ")" + sp(5) + "(" + l.length + ")" + sp(4) + three_forces(l) + sp(2) + "-------    (" +
             l.energy + ")    -------");
  LINES(u, 1);
  for (int r = 1; r <= NROW; ++r) {
    const float* a = X[r - 1];
    put(u, flag(r, A) + qio::format("(F8.2,F8.2,3F9.2,3ES12.3)", {a[0], OFF[r - 1], a[1], a[2], a[3], a[4], a[5], a[6]}));
  }
  closing(u, OFF, A, NROW);
}

// Tables 99 and 97 share the tension, anchor or vessel force and restoring columns but differ in
// their leading columns. The heading branches and the row branches therefore both have to follow
// IDENT, and a change to one layout needs the matching change in the other.
void body99_97(int u, std::span<const float> OFF, const float (*X)[150], int IDENT, const OffsetTableArgs& A,
               int NROW, const Labels& l) {
  const int k = A.TABTYP;
  const bool buoy = tpcm().IARCO() == 1;
  if (IDENT == 99) {
    if (k == 7) force_notes(u);
    if (k == 8) moment_notes(u);
    put(u, buoy ? sp(13) + "----  Most Exposed Line Characteristics: Buoy Data  ----"
                : sp(18) + "----  Most Exposed Line Characteristics  ----");
  } else {
    put(u, sp(18) + "-------     Hawser Characteristics     ------");
    LINES(u, 1);
    hawser_line(u, l);
  }
  LINES(u, 2);
  const std::string F = "(" + l.force + ")";
  const std::string FL = "(" + l.force + "*" + l.length + ")";
  const std::string L = "(" + l.length + ")";
  // Rotational sequences restore through a moment, so their last column carries force times
  // length. Type 8 takes these headings only in table 99; its hawser table falls through to the
  // force headings of the next branch.
  if (k == 2 || k == 3 || (k == 8 && IDENT == 99)) {
    const std::string M = k == 2 ? "Total Yaw" : "  Total  ";
    put(u, sp(39) + "Unstretched" + sp(3) + "Anchor Forces" + sp(4) + (k == 8 ? sp(2) + "Total" : M));
    put(u, sp(15) + "-- Fairlead Tensions --" + sp(2) + "Suspended" + sp(4) + "Rel. to" + " Bottom" + sp(3) + "Restoring");
    put(u, " Offset  Line   Total   Horiz.  Vert." + sp(4) + "Length" + sp(3) + "<Parallel> <Perp.>" + sp(3) + "Moment");
    put(u, (k == 8 ? " Number   " : "  (deg)   ") + std::string("#    ") + three_forces(l) + sp(3) + L + sp(6) + F + sp(2) +
               F + sp(2) + FL);
  } else if (IDENT == 97) {
    qio::fwrite(u, "('    Net',T50,'Vessel Forces',7X,'Total')", {});
    put(u, "   Vessel    Buoy    -- Buoy-End Tensions --    Rel. to  Bottom    Restoring");
    put(u, "   Offset   Offset    Total   Horiz.  Vert.    <Parallel> <Perp.>    Force");
    put(u, sp(4) + L + sp(5) + L + sp(4) + three_forces(l) + sp(3) + F + sp(3) + F + sp(3) + F);
  } else {
    put(u, sp(39) + "Unstretched" + sp(3) + "Anchor Forces" + sp(7) + "Total");
    put(u, (k == 7 ? sp(15) : (buoy ? "  Buoy" : sp(6)) + sp(9)) + "-- Fairlead Tensions --" + sp(2) + "Suspended" +
               sp(4) + "Rel. to" + " Bottom" + sp(4) + "Restoring");
    put(u, " Offset  Line   Total   Horiz.  Vert." + sp(4) + "Length" + sp(4) + "<Parallel> <Perp.>" + sp(4) + "Force");
    put(u, (k == 7 ? " Number   " : "  " + L + "    ") + std::string("#    ") + three_forces(l) + sp(3) + L + sp(6) + F +
               sp(3) + F + sp(3) + F);
  }
  LINES(u, 1);
  for (int r = 1; r <= NROW; ++r) {
    // The meaning of a[0] depends on the table: in 99 it is the line number, in 97 the amount
    // added to the buoy offset to give the net vessel offset. With OFF 10.0 and a[0] 2.5, table 97
    // prints 12.50 and then 10.00. Table 97 also passes over a[4], which 99 prints as the
    // suspended length.
    const float* a = X[r - 1];
    if (IDENT == 99)
      put(u, flag(r, A) + f("(F6.1)", OFF[r - 1]) + "  " + i2(a[0]) +
                 qio::format("(3F9.2,2X,F8.1,2X,F8.2,1X,F8.2,2X,ES11.3)", {a[1], a[2], a[3], a[4], a[5], a[6], a[7]}));
    else
      put(u, flag(r, A) + qio::format("(F8.2,F8.2,3F9.2,2X,F8.2,1X,F8.2,2X,ES11.3)",
                                      {OFF[r - 1] + a[0], OFF[r - 1], a[1], a[2], a[3], a[5], a[6], a[7]}));
  }
  closing(u, OFF, A, NROW);
}

// Shows the restoring force or moment beside the moments and forces it induces in the other
// directions. The row layout depends on the kind of sequence, not only the headings.
void body98(int u, std::span<const float> OFF, const float (*X)[150], const OffsetTableArgs& A, int NROW,
            const Labels& l) {
  const int k = A.TABTYP;
  const std::string bar = sp(25) + "+++++++++++++++++++++++++++++++";
  put(u, bar);
  LINES(u, 1);
  put(u, sp(25) + "Total Restoring Characteristics");
  put(u, sp(27) + "and Cross-Coupling Summary");
  LINES(u, 1);
  if (tpcm().IARCO() == 1) {
    put(u, sp(32) + ">>> Buoy Data <<<");
    LINES(u, 1);
  }
  put(u, bar);
  LINES(u, 2);
  const std::string F = "(" + l.force + ")";
  const std::string FL = "(" + l.force + "*" + l.length + ")";
  // This one switch selects both the headings and the row format. Moment rows use seven values,
  // a[0] to a[6]; force rows use eight, because a[4] is then the force orthogonal to the offset
  // and surge, sway and heave move up to a[5] to a[7].
  const bool moment_rows = k == 2 || k == 3 || k == 8;
  if (moment_rows) {
    const std::string M = k == 2 ? "Total Yaw" : "  Total  ";
    put(u, sp(14) + M + sp(2) + "---- Induced Moments ----" + sp(3) + "  Vessel-Relative Forces ");
    put(u, sp(14) + "Restoring                       ");
    put(u, sp(4) + "Offset" + sp(5) + "Moment" + sp(4) + "Roll      Pitch       Yaw" + sp(4) + " Surge    Sway    Heave");
    put(u, sp(4) + (k == 8 ? "Number" + sp(3) : "(deg)" + sp(4)) + FL + sp(2) + "------  " + FL + "  -----" + sp(3) +
               " ------- " + F + " --------");
  } else {
    put(u, sp(10) + "Total" + sp(3) + "---- Induced Moments ----" + sp(4) + "---- Vessel-Relative Forces ----");
    put(u, sp(8) + "Restoring" + sp(30) + "Orthogonal");
    put(u, " Offset" + sp(3) + "Force" + sp(4) + "Roll      Pitch      Yaw" + sp(4) + "to Offset" + sp(2) +
               "Surge   Sway    Heave");
    put(u, (k == 7 ? " Number" + sp(2) : sp(2) + "(" + l.length + ")" + sp(3)) + F + sp(2) + "-------- " + FL +
               " -----" + sp(4) + "------------ " + F + "------------");
  }
  LINES(u, 2);
  for (int r = 1; r <= NROW; ++r) {
    const float* a = X[r - 1];
    // The one-character flag is widened to four characters here, so marked and unmarked moment
    // rows start their numbers in the same column under the indented headings.
    if (moment_rows)
      put(u, (flag(r, A) == ">" ? ">   " : sp(4)) + qio::format("(F6.1,2X,ES11.3,3ES10.2,2F8.1,F9.1)",
                                                              {OFF[r - 1], a[0], a[1], a[2], a[3], a[4], a[5], a[6]}));
    else
      put(u, flag(r, A) + qio::format("(F6.1,F8.1,3ES10.2,F8.1,3F9.1)",
                                      {OFF[r - 1], a[0], a[1], a[2], a[3], a[4], a[5], a[6], a[7]}));
  }
  closing(u, OFF, A, NROW);
}

// OFF carries offset numbers as floats, hence the conversion for the I3 edit. The row has no
// overflow mark, so an overflow shows only in the notes that closing writes below the table. The
// angles are stored as pitch, roll, yaw in a[5] to a[7].
void body95(int u, std::span<const float> OFF, const float (*X)[150], const OffsetTableArgs& A, int NROW,
            const Labels& l) {
  LINES(u, 1);
  qio::fwrite(u, "(T33,'----  C.G. Offset ----   ','--- Angular Offset ---')", {});
  put(u, "Offset  Force    Moment                (" + l.length + ")                     (deg)");
  put(u, "Number (" + l.force + ") (" + l.energy + ")    Gx        Gy        Gz     Pitch    Roll    Yaw");
  LINES(u, 1);
  for (int r = 1; r <= NROW; ++r) {
    const float* a = X[r - 1];
    put(u, qio::format("(I3,1X,2ES10.2,3F10.3,3F8.2)",
                       {trunc_int(OFF[r - 1]), a[0], a[1], a[2], a[3], a[4], a[5], a[6], a[7]}));
  }
  closing(u, OFF, A, NROW);
}

// Both tables use the same six columns, three forces and then three moments; IDENT changes only
// the headings that name the reference frame. A row is one flag, six characters of offset and six
// fields of twelve, 79 characters in all.
void body21_22(int u, std::span<const float> OFF, const float (*X)[150], int IDENT, const OffsetTableArgs& A,
               int NROW, const Labels& l) {
  if (IDENT == 21) {
    put(u, sp(10) + "<--- Vessel-Relative Forces  ---> <--- Vessel-Relative Moments  --->");
    put(u, sp(3) + "Offset    Fvx         Fvy         Fvz         Mvx         Mvy         Mvz");
  } else {
    put(u, sp(10) + "<-------- Global Forces -------->  <-------- Global Moments -------->");
    put(u, sp(3) + "Offset    Fgx         Fgy         Fgz         Mgx         Mgy         Mgz");
  }
  put(u, sp(2) + l.offcol + "   --------- (" + l.force + ") ---------         ------- (" + l.force + "*" + l.length +
             ") --------");
  LINES(u, 2);
  for (int r = 1; r <= NROW; ++r) {
    const float* a = X[r - 1];
    put(u, flag(r, A) + qio::format("(F6.1,6(2X,E10.4))", {OFF[r - 1], a[0], a[1], a[2], a[3], a[4], a[5]}));
  }
  closing(u, OFF, A, NROW);
}

// Prints one 6 by 6 matrix for each offset, taken from the first 36 floats of its X row. It does
// not call closing, so no overflow or convergence notes follow the matrices.
void body_stiffness(int u, std::span<const float> OFF, const float (*X)[150], int IDENT, const OffsetTableArgs& A,
                    int NROW, const Labels& l) {
  LINES(u, 1);
  // The default label stands for 26, the remaining matrix kind that TBLOT1 lets through to this
  // body.
  switch (IDENT) {
    case 24: put(u, "     >>> Raw Mooring Stiffness matrix in vessel-bound system (Vx, Vy, Vz)"); break;
    case 23: put(u, "     >>> Raw Mooring Stiffness matrix in earth-bound system (Gx, Gy, Gz)"); break;
    case 25: put(u, "     >>> Symmetrized Stiffness matrix in vessel-bound system (Vx, Vy, Vz)"); break;
    default: put(u, "     >>> Symmetrized Stiffness matrix in earth-bound system (Gx, Gy, Gz)"); break;
  }
  LINES(u, 1);
  static const char* const kLegend[6] = {"| dFx/dx  dFy/dx  dFz/dx  dMx/dx  dMy/dx  dMz/dx  |",
                                         "| dFx/dy  dFy/dy  dFz/dy  dMx/dy  dMy/dy  dMz/dy  |",
                                         "| dFx/dz  dFy/dz  dFz/dz  dMx/dz  dMy/dz  dMz/dz  |",
                                         "| dFx/dPx dFy/dPx dFz/dPx dMx/dPx dMy/dPx dMz/dPx |",
                                         "| dFx/dPy dFy/dPy dFz/dPy dMx/dPy dMy/dPy dMz/dPy |",
                                         "| dFx/dPz dFy/dPz dFz/dPz dMx/dPz dMy/dPz dMz/dPz |"};
  // The legend fixes the reading of the matrix: a row is the displacement or rotation that is
  // varied, a column the force or moment that responds.
  for (const char* s : kLegend) put(u, sp(14) + s);
  const std::string dash = " " + std::string(37, '-') + std::string(40, '-');
  for (int r = 1; r <= NROW; ++r) {
    LINES(u, 1);
    put(u, dash);
    put(u, std::string(" Column =>  1          2           3") + "            4           5           6");
    put(u, dash);
    put(u, "  Row");
    const float off = OFF[r - 1];
    // An offset number is rounded to the nearest whole number by adding half a unit away from zero
    // before truncation, so 2.9999 gives 3 and -2.0 stays -2. Measured offsets are printed with
    // their unit instead.
    if (A.TABTYP == 7 || A.TABTYP == 8)
      qio::fwrite(u, "('   |',T28,' Offset Number = ',I3)", {trunc_int(off + (off >= 0 ? 0.5f : -0.5f))});
    else
      qio::fwrite(u, "('   |',T28,' Offset Value  = ',F8.2,A)", {off, l.offunit});
    put(u, "   v");
    LINES(u, 1);
    const float* a = X[r - 1];
    for (int i = 1; i <= 6; ++i) {
      // The matrix is stored row after row, six floats each. Row 4, column 3 (dFz/dPx) is
      // therefore a[18 + 2], that is a[20].
      const float* m = a + 6 * (i - 1);
      qio::fwrite(u, "(I4,1X,6(2X,E10.4))", {i, m[0], m[1], m[2], m[3], m[4], m[5]});
    }
  }
}

}  // namespace

// The default branch takes whatever is not listed, which is right only because TBLOT1 first checks
// IDENT with summary_ident; that leaves 23 to 26. A new summary number needs both a case here and
// a place in that check.
void summary_body(std::span<const float> OFF, const float (*ARRAY)[150], int IDENT, const OffsetTableArgs& A, int NROW,
                  const Labels& lab) {
  const int u = tpcm().IUNIT;
  switch (IDENT) {
    case 96: body96(u, OFF, ARRAY, A, NROW, lab); break;
    case 94: body94(u, OFF, ARRAY, A, NROW, lab); break;
    case 99: case 97: body99_97(u, OFF, ARRAY, IDENT, A, NROW, lab); break;
    case 98: body98(u, OFF, ARRAY, A, NROW, lab); break;
    case 95: body95(u, OFF, ARRAY, A, NROW, lab); break;
    case 21: case 22: body21_22(u, OFF, ARRAY, IDENT, A, NROW, lab); break;
    default: body_stiffness(u, OFF, ARRAY, IDENT, A, NROW, lab); break;
  }
}

}  // namespace offtab
