/*
 * Prints the result tables of an offset sequence on the report unit, either as pages with one
 * column per mooring line or as a one-page summary. TBLOT1 is the entry: it builds the unit
 * labels, cuts the row count at the first overflow unless told not to, and then sends IDENT to the
 * summary or the per-line road. Both roads write a title, the box of input directions and the
 * initial state before the rows, and most tables end in closing, which adds the overflow and
 * convergence notes. The arguments of the sequence travel unchanged in OffsetTableArgs, while
 * units, line count and page number come from the shared case record.
 */
#include "analysis/offset_tables.h"

#include <array>
#include <cmath>
#include <string>

#include "analysis/offset_tables_detail.h"
#include "analysis/equilibrium.h"
#include "linestatics/line_tables.h"
#include "session/case_record.h"
#include "sysutl/fmt.h"
#include "sysutl/screen.h"
#include "sysutl/text_fields.h"
#include "sysutl/units.h"
#include "vexnal/constants.h"
#include "vexnal/dialog.h"
#include "vexnal/flags.h"
#include "vexnal/iobox.h"
#include "vexnal/units_labels.h"
#include "vexnal/bessel_gamma.h"

namespace offtab {

// NUNTS selects the unit system by its position in the UNITS table: force at NUNTS, length 7
// further on and energy 19 further on, while the angle entry is fixed. The offset labels then
// follow the sequence kind: degrees for types 2 and 3, a plain number for 7 and 8, a length
// otherwise.
Labels labels(int TABTYP) {
  const TPCM& c = tpcm();
  Labels l;
  l.force = qio::left_field(UNITS(c.NUNTS), 5);
  l.length = qio::left_field(UNITS(c.NUNTS + 7), 2);
  l.angle = qio::left_field(UNITS(2), 3);
  l.energy = qio::left_field(UNITS(c.NUNTS + 19), 9);
  if (TABTYP == 2 || TABTYP == 3) {
    l.offcol = " (deg)  ";
    l.offunit = " deg";
    l.perline = "deg";
  } else if (TABTYP == 7 || TABTYP == 8) {
    l.offcol = " Number ";
    l.offunit = "";
    l.perline = "";
  } else {
    l.offcol = "  (" + l.length + ")  ";
    l.offunit = " " + l.length + " ";
    l.perline = qio::left_field(UNITS(c.NUNTS + 7), 3);
  }
  return l;
}

// Non-finite values are caught before ITRUNC, and finite ones are held within plus or minus
// 999999999, so the result always fits an int.
int trunc_int(float v) {
  if (!std::isfinite(v)) return 999999999;
  return ITRUNC(v, OnBadReal::Saturate, "", -999999999, 999999999);
}

// Marks the first row that left the lateral or the vertical table range. With NOCUT 0, TBLOT1 ends
// the table before that row, so the mark shows only in uncut tables. The blank keeps unmarked rows
// aligned.
std::string flag(int r, const OffsetTableArgs& A) {
  const bool f = (A.OVRFLO == 1 && r == A.NOVFLO) || (A.SPNERR != 0 && r == A.NVTOFL);
  return f ? ">" : " ";
}

// Fills the title with stars to about 79 characters: a 28-character title gets (74 - 28) / 2 = 23
// on each side. The test for k above 0 keeps a long title from turning a negative count into a
// huge string length.
void title_line(int u, std::string_view title) {
  const int k = (74 - static_cast<int>(title.size())) / 2;
  const std::string stars(static_cast<std::size_t>(k > 0 ? k : 0), '*');
  qio::write_line(u, " " + stars + "  " + std::string(title) + "  " + stars);
}

std::string_view kind_title(int TABTYP) {
  static const char* const kTitles[] = {"III. Lateral Offset Restoring Characteristics",
                                        "IV. Yaw Offset Restoring Characteristics",
                                        "V. Oblique Axis Rotational Offset Characteristics",
                                        "VI. Vertical Offset Restoring Characteristics",
                                        "VII. Oblique Rectilinear Offset Characteristics",
                                        "VII. User-specified INPUTOFF.txt offset file",
                                        "VIII. Continuous Equilibrium Under Specified Forcing",
                                        "IX. Continuous Equilibrium Under Specified Torquing"};
  if (TABTYP < 1 || TABTYP > 8) return "";
  return kTitles[TABTYP - 1];
}

// Picks the angle and direction that belong to the sequence kind. IREP counts from 1 and must be
// at least 1 when the arrays are given; an array that is null leaves zeros in the box.
void box(int u, const OffsetTableArgs& A) {
  const int k = A.IREP - 1;
  const auto at = [](const float* a, int i) { return a ? a[i] : 0.0f; };
  const auto col = [k](const float (*a)[3], std::array<float, 33>& d, int off) {
    if (a)
      for (int j = 0; j < 3; ++j) d[off + j] = a[k][j];
  };
  std::array<float, 33> dir{};
  float ang = 0.0f;
  switch (A.TABTYP) {
    case 1: case 4: ang = at(A.PHIL, k); col(A.RCTDIR, dir, 0); break;
    case 2: case 5: case 6: ang = at(A.PHIY, k); col(A.RCTDIR, dir, 0); break;
    case 3: ang = at(A.OBLPTY, k); col(A.OBLVEC, dir, 0); break;
    // Type 7 is the one kind that hands over two vectors: the force in dir[0..2] and the torque in
    // dir[30..32], the last three places of the 33.
    case 7: ang = at(A.PHIY, k); col(A.FRCVEC, dir, 0); col(A.TRQVEC, dir, 30); break;
    case 8: ang = at(A.PHIY, k); col(A.TRQVEC, dir, 0); break;
    default: break;
  }
  std::array<float, 3> fa{};
  if (A.FAPPNT)
    for (int j = 0; j < 3; ++j) fa[j] = A.FAPPNT[j];
  IOBOX(A.TABTYP, ang, dir, fa, A.MTCHFT, u, A.FCVES, A.TQVES);
}

// Each part is printed only when it applies, so a case without initial offset, trim, heel or
// auxiliary force adds no lines. The equilibrium heading is kept in radians and converted here.
void initial_state(int u, const OffsetTableArgs& A) {
  TPCM& c = tpcm();
  if (A.AUXDSP == 1)
    qio::fwrite(u, "(' Initial offset (Gx,Gy,Gz,Yaw)  = (',F8.2,',',F8.2,',',F8.2,',',F8.2,')')",
                {A.XINIT, A.YINIT, A.ZINIT, A.YWINIT});
  if (c.TRIMDG() != 0.0f || c.HEELDG() != 0.0f)
    qio::fwrite(u, "(' Initial (trim,heel) in degrees = (',F8.2,',',F8.2,')')", {c.TRIMDG(), c.HEELDG()});
  if (c.AUXFRC() == 1) {
    const std::string s = c.CRDSYS() == 1 ? "V" : "G";
    LINES(u, 1);
    qio::fwrite(u, "(' Specified initial force/moment (',A,'x,',A,'y,Mz)   = (',F7.1,',',F9.1,',',ES10.2,')')",
                {s, s, c.XVFRC(), c.YVFRC(), c.VESMOM()});
    const EquilbRecord& q = equilb();
    qio::fwrite(u, "(' Produced initial Global Offset (Gx,Gy,Yaw)  = (',F7.1,',',F9.1,',',F10.2,')')",
                {q.XCGVAR, q.YCGVAR, q.VESANG * kDegPerRad});
  }
}

// The console pause comes between the overflow warnings and the convergence note, and only when
// the report goes to EDUNIT. The failed offsets are decoded from the bit mask NITRFL by LODROW.
void closing(int u, std::span<const float> OFF, const OffsetTableArgs& A, int NROW) {
  TPCM& c = tpcm();
  OVFWRN(A.OVRFLO, A.NOVFLO, A.BADLIN, A.SPNERR, A.NVTOFL, A.VRTBAD, NROW, A.NOCUT, OFF, u, A.TABTYP);
  if (u == c.EDUNIT) PRSRET(c.EDUNIT, 5, c.LBACK);
  if (A.ITFLWN != 0) {
    const std::string list = LODROW(A.NITRFL, A.FRSTFL);
    LINES(u, 1);
    qio::fwrite(u, "(' ++> Note: ',I2,' convergence failure(s) occurred d','uring processing; in particular,')",
                {A.ITFLWN});
    qio::write_line(u, std::string("     data associated with") + (A.ITFLWN >= 26 ? " at least " : " ") +
                           "these offset numbers may be in error:");
    qio::write_line(u, " " + list);
  }
}

}  // namespace offtab

// Bit i of the mask stands for offset FRSTFL + i - 1: with FRSTFL 5, bits 1 and 3 give "  5,  7,".
std::string LODROW(std::int32_t NITRFL, int FRSTFL) {
  using namespace offtab;
  int nums[25];
  int n = 0;
  for (int i = 1; i <= 31 && n < 25; ++i)
    if (BITVAL(NITRFL, i) != 0) nums[n++] = FRSTFL + i - 1;
  // Up to 19 numbers of four characters fill 76 places. With more, 18 are shown and " ..." takes
  // the place of the nineteenth, so the text still fits the 78-character field.
  const int shown = n <= 19 ? n : 18;
  std::string s;
  for (int k = 0; k < shown; ++k) s += qio::format("(I3,',')", {nums[k]});
  if (n > 19) s += " ...";
  s.resize(78, ' ');
  return s;
}

void OVFWRN(int OVRFLO, int NOVFLO, int BADLIN, int SPNERR, int NVTOFL, int VRTBAD, int NROW, int /*NOCUT*/,
            std::span<const float> OFF, int IUNIT, int TABTYP) {
  const int u = IUNIT;
  if (OVRFLO == 0 && SPNERR == 0) return;
  const auto inside = [&](int r) { return r >= 1 && static_cast<std::size_t>(r) <= OFF.size(); };
  // The margin of one row keeps the warning for a table that was cut just before the overflow:
  // NOVFLO 8 leaves NROW 7, and 7 <= 7 holds. If a vertical overflow cut it earlier, to 4 rows,
  // the lateral warning is left out.
  if (OVRFLO == 1 && NOVFLO - 1 <= NROW) {
    LINES(u, 1);
    qio::write_line(u, " ++> Offset range exceeded lateral interpolation table bounds.");
    if (inside(NOVFLO))
      qio::fwrite(u, "('     First occurrence was in mooring line ',I3,', offset value ',F7.2)", {BADLIN, OFF[NOVFLO - 1]});
    else
      qio::fwrite(u, "('     First occurrence was in mooring line ',I3)", {BADLIN});
  }
  // VRTBAD is reported as a fairlead number for type 3 and as a mooring line for types 4, 5, 7 and
  // 8; the other kinds print no vertical warning.
  if (SPNERR != 0 && NVTOFL - 1 <= NROW) {
    if (TABTYP == 3) {
      LINES(u, 1);
      if (inside(NVTOFL))
        qio::fwrite(u, "(' ++> Rotation of more than ',F6.1,' degrees moves ','fairlead number ',I3,', and')",
                    {OFF[NVTOFL - 1], VRTBAD});
      else
        qio::fwrite(u, "(' ++> Rotation moves ','fairlead number ',I3,', and')", {VRTBAD});
      qio::write_line(u, "     possibly others, outside the specified vertical interpolation span.");
    } else if (TABTYP == 4 || TABTYP == 5 || TABTYP == 7 || TABTYP == 8) {
      LINES(u, 1);
      qio::write_line(u, " ++> Vertical offset range exceeded vertical interpolation span.");
      if (inside(NVTOFL))
        qio::fwrite(u, "('     First occurrence was in mooring line ',I3,', offset value ',F7.2)",
                    {VRTBAD, OFF[NVTOFL - 1]});
      else
        qio::fwrite(u, "('     First occurrence was in mooring line ',I3)", {VRTBAD});
    }
  }
}

namespace {

struct LineTable {
  const char* title;
  int unit;  // 0 force, 1 length, 2 angle, 3 energy
};
// The position in this table is IDENT - 1, so entries must not be reordered.
constexpr LineTable kLineTables[13] = {
    {"Total Fairlead Line Tensions", 0},
    {"Fairlead Global Horizontal Tension Components", 0},
    {"Fairlead Global Vertical Tension Components", 0},
    {"Suspended Line Lengths (Unstretched)", 1},
    {"Anchor Pull Perpendicular to Bottom", 0},
    {"Global Declination Angles at Fairlead", 2},
    {"Anchor Pull Parallel to Bottom", 0},
    {"Line Departure Angle at Anchor (from Horizontal)", 2},
    {"Line Remaining on Bottom (Unstretched)", 1},
    {"Global Fairlead-to-Anchor Horizontal Distance", 1},
    {"Plan-View Global Departure Angles", 2},
    {"Mooring Line Potential Energy", 3},
    {"Total Line Tension at Anchor", 0},
};

bool summary_ident(int id) { return (id >= 21 && id <= 26) || (id >= 94 && id <= 99); }

void per_line_table(std::span<const float> OFF, const float (*ARRAY)[150], int IDENT, const OffsetTableArgs& A,
                    int NROW, const offtab::Labels& lab) {
  using namespace offtab;
  TPCM& c = tpcm();
  const int u = c.IUNIT;
  c.IPAG = 1;
  for (int p = 1; p <= A.NPAG; ++p) {
    PAGE(u, c.EDUNIT, 1, 99);
    if (IDENT < 1 || IDENT > 13) return;
    const LineTable& t = kLineTables[IDENT - 1];
    title_line(u, t.title);
    const std::string unit = t.unit == 0 ? lab.force : t.unit == 1 ? lab.length : t.unit == 2 ? lab.angle : lab.energy;
    const int n = (76 - static_cast<int>(unit.size())) / 2;
    qio::write_line(u, std::string(static_cast<std::size_t>(n), ' ') + "(" + unit + ")");
    LINES(u, 1);
    // Eight lines go on a page and the last page takes the rest: 19 lines on 3 pages give 1-8,
    // 9-16 and 17-19. NPAG must match NLIN, or the last page becomes too wide or empty.
    const int imin = 8 * (p - 1) + 1;
    const int imax = p == A.NPAG ? c.NLIN : imin + 7;
    box(u, A);
    initial_state(u, A);
    LINES(u, 2);
    std::string head = "  Line #:  ";
    for (int i = imin; i <= imax; ++i) head += qio::format("(I3)", {i}) + "      ";
    qio::write_line(u, head);
    LINES(u, 1);
    if (A.TABTYP == 7 || A.TABTYP == 8) {
      qio::write_line(u, "  Offset");
      qio::write_line(u, "  Number");
    } else {
      qio::write_line(u, " Offset");
      qio::write_line(u, " (" + lab.perline + ")");
    }
    LINES(u, 1);
    for (int r = 1; r <= NROW; ++r) {
      std::string row = flag(r, A) + qio::format("(F7.2)", {OFF[r - 1]});
      for (int i = imin; i <= imax; ++i)
        row += qio::format(IDENT == 12 ? "(ES9.2)" : "(F9.2)", {ARRAY[r - 1][i - 1]});
      qio::write_line(u, row);
    }
    closing(u, OFF, A, NROW);
    ++c.IPAG;
  }
}

void summary_header(const OffsetTableArgs& A, int IDENT) {
  using namespace offtab;
  TPCM& c = tpcm();
  const int u = c.IUNIT;
  PAGE(u, c.EDUNIT, 1, 99);
  title_line(u, kind_title(A.TABTYP));
  LINES(u, 1);
  box(u, A);
  // A null vector is printed as the origin (0, 0, 0).
  const auto ref = [&](const char* what, const float* v) {
    LINES(u, 1);
    qio::write_line(u, std::string("                  ") + what);
    const float x = v ? v[0] : 0.0f, y = v ? v[1] : 0.0f, z = v ? v[2] : 0.0f;
    qio::fwrite(u, "('               (Vx,Vy,Vz) = (',ES10.3,',',ES10.3,',',ES10.3,')')", {x, y, z});
  };
  if (A.TABTYP == 3 || A.TABTYP == 6 || (IDENT >= 23 && IDENT <= 26))
    ref("Rotation axes origin in Vessel coordinates", A.ROTCTR);
  ref("Moments reported about Vessel coordinate", c.RMCTR);
  if ((A.TABTYP == 7 || A.TABTYP == 8) && IDENT == 95) {
    LINES(u, 2);
    qio::fwrite(u, "(T8,'--------   Summary of Continuous Equilibrium',' Offsets   -------')", {});
    if (c.IARCO() == 1) qio::fwrite(u, "(T35,'(Buoy Data)')", {});
  }
  LINES(u, 1);
  initial_state(u, A);
  LINES(u, 2);
}

}  // namespace

void TBLOT1(std::span<const float> OFF, const float (*ARRAY)[150], int IDENT, const OffsetTableArgs& A, int& NROW) {
  using namespace offtab;
  const Labels lab = labels(A.TABTYP);
  // The cut changes the caller's NROW, since it is passed by reference. With NOVFLO 8 and NVTOFL 5
  // it goes to 7 and then to 4.
  if (A.NOCUT == 0) {
    if (A.OVRFLO == 1) NROW = A.NOVFLO - 1;
    if (A.SPNERR != 0 && A.NVTOFL - 1 < NROW) NROW = A.NVTOFL - 1;
    // Needed before the size check below, where -1 cast to size_t would look larger than OFF and
    // bring all the rows back.
    if (NROW < 0) NROW = 0;
  }
  if (static_cast<std::size_t>(NROW) > OFF.size()) NROW = static_cast<int>(OFF.size());
  if (summary_ident(IDENT)) {
    summary_header(A, IDENT);
    summary_body(OFF, ARRAY, IDENT, A, NROW, lab);
    return;
  }
  per_line_table(OFF, ARRAY, IDENT, A, NROW, lab);
}
