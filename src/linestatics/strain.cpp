// Stress-strain curves: evaluation, refit and agreement with a line state,
// and the reading of the user's database.
#include "linestatics/strain.h"

#include <cmath>
#include <span>
#include <string>

#include "linestatics/catenary.h"
#include "linestatics/catsolve.h"
#include "linestatics/line_case.h"
#include "linestatics/line_tables.h"
#include "linestatics/splines.h"
#include "sysutl/fmt.h"
#include "sysutl/screen.h"
#include "sysutl/stop.h"
#include "sysutl/units.h"
#include "vexnal/dialog.h"
#include "vexnal/tables.h"

namespace {

// Interval (klo, khi), 1-based, by the bisection of splint.
void interval(const float* xa, int n, float x, int& klo, int& khi) {
  klo = 1;
  khi = n;
  while (khi - klo > 1) {
    const int k = (khi + klo) / 2;
    if (xa[k - 1] > x) {
      khi = k;
    } else {
      klo = k;
    }
  }
}

void check_curve_points(int n) {
  if (n < 2 || n > lc::kMaxPoints) {
    qio::internal_error("stress-strain curve of " + std::to_string(n) + " points outside 2..30");
  }
}

std::string i2(int v) { return qio::fmt_i(v, 2); }

}  // namespace

float STRAIN_VAL(const float* xa, const float* ya, const float* y2a, int n, float x) {
  check_curve_points(n);
  int klo = 0;
  int khi = 0;
  interval(xa, n, x, klo, khi);
  const float h = xa[khi - 1] - xa[klo - 1];
  if (!(h != 0.0f)) lc::zero_width_pause();
  const float a = (xa[khi - 1] - x) / h;
  const float b = (x - xa[klo - 1]) / h;
  return a * ya[klo - 1] + b * ya[khi - 1] +
         ((a * a * a - a) * y2a[klo - 1] + (b * b * b - b) * y2a[khi - 1]) * (h * h) / 6.0f;
}

float STRAIN_SLOPE(const float* xa, const float* ya, const float* y2a, int n, float x) {
  check_curve_points(n);
  int klo = 0;
  int khi = 0;
  interval(xa, n, x, klo, khi);
  const float h = xa[khi - 1] - xa[klo - 1];
  if (!(h != 0.0f)) lc::zero_width_pause();
  const float a = (xa[khi - 1] - x) / h;
  const float b = (x - xa[klo - 1]) / h;
  return (ya[khi - 1] - ya[klo - 1]) / h +
         ((3.0f * b * b - 1.0f) * y2a[khi - 1] - (3.0f * a * a - 1.0f) * y2a[klo - 1]) * h / 6.0f;
}

void GET_ALPHAS(float T, const float* TENS_ARR, const float* E_ARR, const float* SPLINE_2DERIV, int NVAL,
                float* ALPHAS) {
  const float e = STRAIN_VAL(TENS_ARR, E_ARR, SPLINE_2DERIV, NVAL, T);
  const float a1 = STRAIN_SLOPE(TENS_ARR, E_ARR, SPLINE_2DERIV, NVAL, 0.0f);
  ALPHAS[0] = a1;
  const float s = STRAIN_SLOPE(TENS_ARR, E_ARR, SPLINE_2DERIV, NVAL, T);
  if (T > 0.0f) {
    const float a2 = (3.0f * e - (2.0f * a1 + s) * T) / (T * T);
    const float a3 = (e - (a1 + a2 * T) * T) / (T * T * T);
    ALPHAS[1] = a2;
    ALPHAS[2] = a3;
  } else {
    ALPHAS[1] = 0.0f;
    ALPHAS[2] = 0.0f;
  }
}

bool strain_tabulated(int ITYP, int IELEM) {
  const int word = lcase::STRESS_STRAIN_FILE(ITYP);
  if (IELEM < 1 || IELEM > 31) return false;
  return ((static_cast<std::uint32_t>(word) >> (IELEM - 1)) & 1u) != 0;
}

namespace {

[[noreturn]] void out_of_curve(const char* name, int ityp, int ielem, int edunit) {
  qio::write_line(edunit, "");
  qio::write_line(edunit, std::string(" ++> ") + name + " evaluation produced a nonzero IER in LOAD_ALPHAS.");
  qio::write_line(edunit, "     (ITYP,IELEM) = (" + i2(ityp) + "," + i2(ielem) + ").");
  qio::write_line(edunit, "");
  lcase::pause_and_stop_keeping_answer(edunit);
}

// Curve interval of element ielem at tension t; outside the curve stops.
int strain_curve_interval(int ityp, int ielem, float t, const char* name, int edunit) {
  LincomRecord& L = LINCOM;
  const int n = L.NSTRS_STRN[ityp - 1][ielem - 1];
  check_curve_points(n);
  int ier = 0;
  int min = 0;
  BSRCH(std::span<const float>(L.TENS_ARR[ityp - 1][ielem - 1], lc::kMaxPoints), t, ier, min, n);
  if (ier != 0) out_of_curve(name, ityp, ielem, edunit);
  return min;
}

}  // namespace

void LOAD_ALPHAS(double DP_HMEAN, int LAYER) {
  LincomRecord& L = LINCOM;
  const int ityp = L.ITYP;
  qio::check_index(ityp, lc::kMaxTypes, "line type of LOAD_ALPHAS");
  qio::check_index(LAYER, lc::kMaxLayers, "layer of LOAD_ALPHAS");
  const int ne = lcase::NELEM(ityp);
  if (ne < 0 || ne > lc::kMaxElems) qio::internal_error("element count outside 0..25 in LOAD_ALPHAS");
  const int numtab = lcase::NUMTAB();
  if (numtab < 2 || numtab > lc::kMaxRows) qio::internal_error("table rows outside 2..90 in LOAD_ALPHAS");
  const int edunit = lcase::EDUNIT();
  const float* wetwt = lcase::WETWT(ityp);
  float(*alpha)[3] = lcase::ALPHA(ityp);

  int locErr = 0;
  int ier = 0;
  int min = 0;
  BSRCH(std::span<const float>(L.HLOD, lc::kMaxRows), static_cast<float>(DP_HMEAN), ier, min, numtab);

  float topt1 = 0.0f;
  float topt2 = 0.0f;
  auto scale_and_solve = [&] {
    SCLWLD(L.SCLWT, wetwt, DP_HMEAN, ne);
    BETALD(alpha, L.BETA, DP_HMEAN, ne);
    topt1 = L.TANPHI[0][LAYER - 1][min];
    topt2 = min > 1 ? L.TANPHI[0][LAYER - 1][min - 1] : 100.0f * topt1;
    ITER8P(topt1, topt2);
  };
  scale_and_solve();

  int min2[lc::kMaxElems] = {};
  for (;;) {
    // Refit at the element tensions of the last solve.
    for (int e = 1; e <= ne; ++e) {
      if (!strain_tabulated(ityp, e)) continue;
      const float t = static_cast<float>(DP_HMEAN * L.SECARR[e - 1]);
      min2[e - 1] = strain_curve_interval(ityp, e, t, "MIN2", edunit);
      GET_ALPHAS(t, L.TENS_ARR[ityp - 1][e - 1], L.E_ARR[ityp - 1][e - 1], L.SPLINE_2DERIV[ityp - 1][e - 1],
                 L.NSTRS_STRN[ityp - 1][e - 1], alpha[e - 1]);
    }
    scale_and_solve();
    bool doMore = false;
    for (int e = 1; e <= ne; ++e) {
      if (!strain_tabulated(ityp, e)) continue;
      const float t = static_cast<float>(DP_HMEAN * L.SECARR[e - 1]);
      if (strain_curve_interval(ityp, e, t, "MIN2Q", edunit) != min2[e - 1]) doMore = true;
    }
    if (!doMore) return;
    locErr = locErr + 1;
    if (locErr >= 10) {
      qio::write_line(edunit, "");
      qio::write_line(edunit, " ++> Alpha coefficient setting failed in LOAD_ALPHAS; contact Marvane");
      qio::write_line(edunit, "");
      lcase::pause_and_stop_keeping_answer(edunit);
    }
  }
}

// ---------------------------------------------------------------------------
// The database file.

namespace {

[[noreturn]] void not_found(int edunit) {
  qio::write_line(edunit, "");
  qio::write_wrapped(edunit, std::string(" ++>  User-supplied stress-strain characteristics file ") +
                                 lc::kStrainFile + " not found");
  if (const int e = qio::last_open_error(); e != 0) qio::write_line(edunit, "     Reason: " + qio::system_reason(e));
  qio::write_line(edunit, "");
  lcase::pause_and_stop_keeping_answer(edunit);
}

}  // namespace

void OPEN_STRAIN_DB() {
  LincomRecord& L = LINCOM;
  L.NEED_STRAIN_FILE = false;
  const int ntyp = lcase::NTYP();
  for (int t = 1; t <= ntyp && t <= lc::kMaxTypes; ++t) {
    if (lcase::STRESS_STRAIN_FILE(t) != 0) L.NEED_STRAIN_FILE = true;
  }
  if (!L.NEED_STRAIN_FILE) return;
  qio::close_unit(lc::kStrainUnit);
  if (qio::open_unit(lc::kStrainUnit, lc::kStrainFile, qio::Form::Text, qio::Mode::Read) != 0)
    not_found(lcase::EDUNIT());
}

namespace {

// The rows of the database, by the rule of every user table
// (docs/user-tables.md): a row that does not read, or the end of the file
// before the row, stops the program after a finding that names the line.
void read_points(float* v, int edunit) {
  read_table_row(lc::kStrainFile, lc::kStrainUnit, std::span<float>(v, 2), "MRSTAT", edunit, qio::kKeyboardUnit);
}

// Point (T, E) of a curve just read; FIRST: the curve's first, else after
// (PREV_T, PREV_E).  A curve runs from zero tension up and its elongation
// grows with its tension, by no more than 1 per unit force (a line that
// doubles its length under one tonne or kip is no mooring line: ropes stretch
// some 1E-4 to 1E-3 per unit force): a negative tension, or an elongation
// that stays, falls or leaps while the tension grows (a segment of no,
// negative or absurd compliance, whose spline the line statics cannot solve
// with: the curve leaves the elongations of its points), stops the program
// after a finding that names the line.  Tensions that fall or repeat are left
// to the reader's own messages.
void check_point(bool first, float T, float E, float prev_T, float prev_E, int edunit) {
  if (T < 0.0f)
    table_row_refused(lc::kStrainFile, lc::kStrainUnit, "A negative tension", "a curve runs from zero tension up",
                      edunit, qio::kKeyboardUnit);
  if (first || !(T > prev_T)) return;
  if (!(E > prev_E))
    table_row_refused(lc::kStrainFile, lc::kStrainUnit, "An elongation that does not grow",
                      "elongation must grow with tension", edunit, qio::kKeyboardUnit);
  // In double: the quotient of two floats may leave single precision.
  if (static_cast<double>(E) - prev_E > static_cast<double>(T) - prev_T)
    table_row_refused(lc::kStrainFile, lc::kStrainUnit, "An elongation growing more than 1 per unit force",
                      "no line doubles its length under one tonne or kip", edunit, qio::kKeyboardUnit);
}

// The head row of the block of element e of line type ITYP: its point count
// n (2..30), checked with the type and element it names.  Returns n.
int read_block_head(int ITYP, int e, int edunit) {
  const std::string file = lc::kStrainFile;
  int head[3] = {0, 0, 0};
  read_table_counts(file, lc::kStrainUnit, head, "MRSTAT", edunit, qio::kKeyboardUnit);
  const int n = head[0];
  if (n > lc::kMaxPoints) {
    qio::write_line(edunit, "");
    qio::write_line(edunit, " ++>  A stress-strain array size (" + i2(n) + ") exceeds the maximum allowable (" +
                                i2(lc::kMaxPoints) + ")");
    qio::write_line(edunit, "      in " + file + ". Correct data file and re-try.");
    qio::write_line(edunit, "");
    lcase::pause_and_stop_keeping_answer(edunit);
  }
  if (head[1] != ITYP || head[2] != e) {
    qio::write_line(edunit, "");
    qio::write_line(edunit, " ++>  Line type-subline number synchronization failed in " + file);
    qio::write_line(edunit, "      at (ityp,ielem) = (" + i2(ITYP) + "," + i2(e) + "). Correct data file and re-try.");
    qio::write_line(edunit, "");
    lcase::pause_and_stop_keeping_answer(edunit);
  }
  if (n < 2) {
    // A curve needs two points for its first slope and its spline.
    qio::write_line(edunit, "");
    qio::write_line(edunit, " ++>  A stress-strain array size (" + i2(n) + ") is below the minimum (" + i2(2) + ")");
    qio::write_wrapped(edunit, "      in " + file + " at (ityp,ielem) = (" + i2(ITYP) + "," + i2(e) +
                                   "). Correct data file and re-try.");
    qio::write_line(edunit, "");
    lcase::pause_and_stop_keeping_answer(edunit);
  }
  return n;
}

}  // namespace

void READ_STRAIN_CURVES(int ITYP) {
  qio::check_index(ITYP, lc::kMaxTypes, "line type of the stress-strain database");
  if (lcase::STRESS_STRAIN_FILE(ITYP) == 0) return;
  LincomRecord& L = LINCOM;
  const int ne = lcase::NELEM(ITYP);
  if (ne < 0 || ne > lc::kMaxElems) qio::internal_error("element count outside 0..25 in READ_STRAIN_CURVES");
  const int edunit = lcase::EDUNIT();
  const std::string file = lc::kStrainFile;
  float(*alpha)[3] = lcase::ALPHA(ITYP);

  for (int e = 1; e <= ne; ++e) {
    if (!strain_tabulated(ITYP, e)) continue;
    const int n = read_block_head(ITYP, e, edunit);
    float* tens = L.TENS_ARR[ITYP - 1][e - 1];
    float* elong = L.E_ARR[ITYP - 1][e - 1];
    L.NSTRS_STRN[ITYP - 1][e - 1] = n;
    float prevT = 0.0f;
    float prevE = 0.0f;
    for (int k = 1; k <= n; ++k) {
      float pt[2] = {0.0f, 0.0f};
      read_points(pt, edunit);
      check_point(k == 1, pt[0], pt[1], prevT, prevE, edunit);
      tens[k - 1] = pt[0];
      elong[k - 1] = pt[1];
      if (pt[0] < prevT || pt[1] < prevE) {
        qio::write_line(edunit, "");
        qio::write_line(edunit, " ++>  Non-monotone tension or elongation array detected in " + file + " at");
        qio::write_wrapped(edunit, "     (ityp,ielem) = (" + i2(ITYP) + "," + i2(e) +
                                       "). This will likely result in a compromised simulation.");
        int lback = 0;
        ABORT0(edunit, qio::kKeyboardUnit, lback);
        lcase::LBACK() = lback;
        if (lback == -1) qio::stop_program(qio::kExitAbort);
      } else if (k > 1 && pt[0] == prevT) {
        // Two points at one tension leave an interval of zero width, on which
        // the curve cannot be evaluated.
        qio::write_line(edunit, "");
        qio::write_line(edunit, " ++>  Equal neighbouring tensions in " + file + " at");
        qio::write_line(edunit, "     (ityp,ielem) = (" + i2(ITYP) + "," + i2(e) + "), points " + i2(k - 1) + " and " +
                                    i2(k) + ". Correct data file and re-try.");
        qio::write_line(edunit, "");
        lcase::pause_and_stop_keeping_answer(edunit);
      }
      prevT = pt[0];
      prevE = pt[1];
    }
    alpha[e - 1][0] = (elong[1] - elong[0]) / (tens[1] - tens[0]);
    alpha[e - 1][1] = 0.0f;
    alpha[e - 1][2] = 0.0f;
    if (tens[n - 1] < 1.49f * lcase::TLOAD()) {
      qio::write_line(edunit, "");
      qio::write_line(edunit, " ++> Maximum tension value less than 1.5 times the maximum table range;");
      qio::write_line(edunit, "     This may create problems; you should increase your tension range");
      qio::write_line(edunit, "     for (ityp,ielem) = (" + i2(ITYP) + "," + i2(e) + "); in file " + file);
      qio::write_line(edunit, "");
      int lback = 0;
      PRSRET(edunit, qio::kKeyboardUnit, lback);
      lcase::LBACK() = lback;
    }
    SPLINE2(tens, elong, n, 1.0e30f, 1.0e30f, L.SPLINE_2DERIV[ITYP - 1][e - 1]);
  }
}

void check_strain_database() {
  const int ntyp = lcase::NTYP();
  bool needed = false;
  for (int t = 1; t <= ntyp && t <= lc::kMaxTypes; ++t) {
    if (lcase::STRESS_STRAIN_FILE(t) != 0) needed = true;
  }
  if (!needed) return;
  const int edunit = lcase::EDUNIT();
  qio::close_unit(lc::kStrainUnit);
  if (qio::open_unit(lc::kStrainUnit, lc::kStrainFile, qio::Form::Text, qio::Mode::Read) != 0) not_found(edunit);
  for (int t = 1; t <= ntyp && t <= lc::kMaxTypes; ++t) {
    if (lcase::STRESS_STRAIN_FILE(t) == 0) continue;
    const int ne = lcase::NELEM(t);
    if (ne < 0 || ne > lc::kMaxElems) qio::internal_error("element count outside 0..25 in check_strain_database");
    for (int e = 1; e <= ne; ++e) {
      if (!strain_tabulated(t, e)) continue;
      const int n = read_block_head(t, e, edunit);
      float prev[2] = {0.0f, 0.0f};
      for (int k = 1; k <= n; ++k) {
        float pt[2] = {0.0f, 0.0f};
        read_points(pt, edunit);
        check_point(k == 1, pt[0], pt[1], prev[0], prev[1], edunit);
        prev[0] = pt[0];
        prev[1] = pt[1];
      }
    }
  }
  qio::close_unit(lc::kStrainUnit);
}
