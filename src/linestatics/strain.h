// Stress-strain curves: elements whose elasticity comes from a tabulated
// tension-strain curve of the user's database "LINE_STRAIN_DB.txt" instead of
// the cubic compliance law strain = a1 t + a2 t^2 + a3 t^3.  At each line
// state such an element is represented by a cubic refitted to its curve at the
// element's tension.  The curves live in LINCOM (NSTRS_STRN, TENS_ARR, E_ARR,
// SPLINE_2DERIV: [line type-1][element-1][point-1]).
#pragma once

// Strain of the natural-spline curve (xa = tensions, ya = strains, y2a =
// second derivatives, n points) at tension x, and its slope de/dt.  Beyond the
// ends the end interval's cubic is extrapolated.
float STRAIN_VAL(const float* xa, const float* ya, const float* y2a, int n, float x);
float STRAIN_SLOPE(const float* xa, const float* ya, const float* y2a, int n, float x);

// Cubic through the origin with the curve's slope at zero tension and the
// curve's value and slope at T (linear with the zero-tension slope when T <= 0).
void GET_ALPHAS(float T, const float* TENS_ARR, const float* E_ARR, const float* SPLINE_2DERIV, int NVAL,
                float* ALPHAS);

// Brings the coefficients of every tabulated element of line type LINCOM.ITYP
// into agreement with the line state of horizontal tension DP_HMEAN
// (alternating refits and catenary solves, seeded from the fairlead tangents
// of layer LAYER of TANPHI).  Leaves the refitted ALPHA in the case record and
// the solver state of the last solve.
void LOAD_ALPHAS(double DP_HMEAN, int LAYER);

// Is element IELEM of line type ITYP tabulated (its bit in STRESS_STRAIN_FILE)?
bool strain_tabulated(int ITYP, int IELEM);

// The database file: sets LINCOM.NEED_STRAIN_FILE from the line types 1..NTYP
// and, when it is true, opens "LINE_STRAIN_DB.txt" on unit 21 (a missing file
// is reported, paused on and stops the program).
void OPEN_STRAIN_DB();

// Reads, from unit 21, the blocks of the tabulated elements of line type ITYP
// (elements in order) with their checks; stores each curve, sets the
// element's ALPHA to the chord slope of its first interval and computes the
// curve's natural-spline second derivatives.
//
// A block is a row of three counts, the point count n (2..30), the line type
// and the element, then n rows of tension and elongation.  Rows are read by
// the rule of every user table (docs/user-tables.md, read_table_row): a row
// that does not read stops the program (status 1) with a finding that names
// the file and the line.
void READ_STRAIN_CURVES(int ITYP);

// Reads the database as the line statics will, when a line type 1..NTYP uses
// it: a missing file, a row that does not read, a block head out of range or
// out of order, or an end of the file before the last block stops the
// program with the findings of OPEN_STRAIN_DB and READ_STRAIN_CURVES.  It
// stores nothing and leaves the curves' own checks (their order and their
// range), which warn and ask, to the line statics.  The analysis program reads
// the database so before the analysis starts.
void check_strain_database();

namespace lc {
inline constexpr int kStrainUnit = 21;
inline constexpr const char* kStrainFile = "LINE_STRAIN_DB.txt";
}  // namespace lc
