// Table search and linear interpolation in one-dimensional tables of 4-byte
// reals.
//
// Tables are indexed from 1 as in the analyses (entry i is W[i-1]); a bracket
// is named by its lower index MIN (the pair MIN, MIN+1).  The searches report
// where the value lies by a code and never write; the interpolations never check
// the range and extrapolate along the line of the pair they are given.
//
// Tables are passed as spans; the count in use (NWP, N, the segment bounds) and
// the bracket index are checked against the span, and a count or an index
// outside it is a programming fault that stops through qio::internal_error.
//
// Range codes IER of BSRCH (and of BSRCH_MOOR when its end entries are
// consistent): 0 WP between the end values (both included), 1 below the smaller
// end value, 2 above the larger.  BSRCH_MOOR also gives -1 when the first entry
// runs against the table's direction, -2 when only the last one does.
#pragma once
#include <complex>
#include <span>

// Bracket of WP in W(1..NWP) by bisection, ascending or descending (equal end
// values count as ascending).  MIN is always set, whatever the code: inside a
// monotone table the smaller value of the pair is strictly below WP and the
// larger at or above it; outside, the end pair next to WP.
void BSRCH(std::span<const float> W, float WP, int& IER, int& MIN, int NWP);

// As BSRCH for the separation column of a line force table (NWP >= 2): the
// direction comes from W(2) and W(NWP-1), and end entries running against it
// give the codes -1 and -2.
void BSRCH_MOOR(std::span<const float> W, float WP, int& IER, int& MIN, int NWP);

// YVAL := value at XVAL on the line through the pair MN, MN+1 (no range check).
void INTERP(std::span<const float> X, std::span<const float> Y, float XVAL, float& YVAL, int MN);

// INTERP of two ordinate tables Y and Z on the same abscissae and pair: the
// same values as two INTERP calls, the fraction along the pair found once.
void INTERP2(std::span<const float> X, std::span<const float> Y, std::span<const float> Z, float XVAL, float& YVAL,
             float& ZVAL, int MN);

// The same for complex ordinates.
void CINTRP(std::span<const float> X, std::span<const std::complex<float>> CY, float XVAL,
            std::complex<float>& CYVAL, int MN);

// First bracket of WP in the segment W(NLOWER..NUPPER), which need not be
// monotone.  MIN is left unchanged when IER is 1 or 2.
void BRACKT(std::span<const float> W, float WP, int& IER, int& MIN, int NLOWER, int NUPPER);

// Range and monotonicity code of VAL in ARRAY(MINI..MAXI):
// 0 inside and monotone (always 0 when MINI = MAXI), 1 outside an ascending
// monotone segment, 2 outside a descending one, 3 inside but not monotone,
// 4 and 5 outside an ascending or descending segment that is not monotone.
void RNGCHK(std::span<const float> ARRAY, int MINI, int MAXI, float VAL, int& RNGFLG);

// Extremes of ARRAY(1..N) with their first positions, whether the table is
// monotone (MONOTN) and ascending (ASCEND); the flags are written as 1 and 0.
// MINI and MAXI keep the caller's values when no element is below 1.0E30 or
// above -1.0E30 respectively.
void MAX_MIN(std::span<const float> ARRAY, int N, int& MINI, int& MAXI, float& MINVAL, float& MAXVAL, int& MONOTN,
             int& ASCEND);
