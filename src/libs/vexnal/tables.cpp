// Table search and interpolation: BSRCH, BSRCH_MOOR, INTERP, INTERP2, CINTRP, BRACKT,
// RNGCHK, MAX_MIN.
#include "vexnal/tables.h"

#include <algorithm>
#include <string>

#include "sysutl/stop.h"

namespace {

[[noreturn, gnu::cold, gnu::noinline]] void bad_count(const char* routine, long count, std::size_t size) {
  qio::internal_error(std::string(routine) + ": " + std::to_string(count) + " entries asked of a table of " +
                      std::to_string(size));
}

void check_count(const char* routine, int n, std::size_t size, int least = 1) {
  if (n < least || static_cast<std::size_t>(n) > size) bad_count(routine, n, size);
}

[[noreturn, gnu::cold, gnu::noinline]] void bad_pair(const char* routine, int mn, std::size_t size) {
  qio::internal_error(std::string(routine) + ": pair " + std::to_string(mn) + " outside a table of " +
                      std::to_string(size));
}

// The check itself stays in line in the interpolations; only the report is
// out of line.
inline void check_pair(const char* routine, int mn, std::size_t size) {
  if (mn < 1 || static_cast<std::size_t>(mn) + 1 > size) bad_pair(routine, mn, size);
}

// Range code of WP against two end values: 0 between (both included), 2 above
// the larger, 1 below the smaller (and for a value that is not a number).
int range_code(float first, float last, float wp) {
  const float lo = first < last ? first : last;
  const float hi = first < last ? last : first;
  if (wp >= lo && wp <= hi) return 0;
  if (wp > hi) return 2;
  return 1;
}

// The bisection shared by BSRCH and BSRCH_MOOR (W counted from 1).
// lo and hi stay within 1..NWP (NWP <= W.size(), checked by the callers), so
// the midpoint is read unchecked; an entry below WP moves the lower end up in
// an ascending table and the upper end down in a descending one.
int bisect(std::span<const float> W, float WP, int NWP, bool descending) {
  const float* w = W.data();
  unsigned lo = 1;
  unsigned hi = static_cast<unsigned>(NWP);
  do {
    const unsigned t = (lo + hi) / 2;
    const bool below = w[t - 1] < WP;
    if (below != descending) {
      lo = t;
    } else {
      hi = t;
    }
  } while (hi - lo > 1);
  return static_cast<int>(lo);
}

}  // namespace

void BSRCH(std::span<const float> W, float WP, int& IER, int& MIN, int NWP) {
  check_count("BSRCH", NWP, W.size());
  const bool descending = W[0] > W[NWP - 1];
  IER = range_code(W[0], W[NWP - 1], WP);
  MIN = bisect(W, WP, NWP, descending);
}

void BSRCH_MOOR(std::span<const float> W, float WP, int& IER, int& MIN, int NWP) {
  check_count("BSRCH_MOOR", NWP, W.size(), 2);
  const float w1 = W[0], w2 = W[1], wm = W[NWP - 2], wn = W[NWP - 1];
  const bool descending = w2 > wm;
  const bool first_ok = descending ? w1 >= w2 : w1 <= w2;
  const bool last_ok = descending ? wm >= wn : wm <= wn;
  if (!first_ok) {
    IER = -1;
  } else if (!last_ok) {
    IER = -2;
  } else {
    IER = range_code(w1, wn, WP);
  }
  MIN = bisect(W, WP, NWP, descending);
}

namespace {

// The fraction of XVAL along the pair MN, MN+1 of X and the ordinate it gives
// on Y's pair: only the result is rounded to a 4-byte real.
double fraction_along(std::span<const float> X, float XVAL, int MN) {
  const double x0 = X[MN - 1], x1 = X[MN];
  return (static_cast<double>(XVAL) - x0) / (x1 - x0);
}
float along(std::span<const float> Y, double fraction, int MN) {
  const double y0 = Y[MN - 1], y1 = Y[MN];
  return static_cast<float>(y0 + fraction * (y1 - y0));
}

}  // namespace

void INTERP(std::span<const float> X, std::span<const float> Y, float XVAL, float& YVAL, int MN) {
  check_pair("INTERP", MN, X.size() < Y.size() ? X.size() : Y.size());
  YVAL = along(Y, fraction_along(X, XVAL, MN), MN);
}

void INTERP2(std::span<const float> X, std::span<const float> Y, std::span<const float> Z, float XVAL, float& YVAL,
             float& ZVAL, int MN) {
  check_pair("INTERP2", MN, std::min({X.size(), Y.size(), Z.size()}));
  const double fraction = fraction_along(X, XVAL, MN);
  YVAL = along(Y, fraction, MN);
  ZVAL = along(Z, fraction, MN);
}

void CINTRP(std::span<const float> X, std::span<const std::complex<float>> CY, float XVAL,
            std::complex<float>& CYVAL, int MN) {
  check_pair("CINTRP", MN, X.size() < CY.size() ? X.size() : CY.size());
  const float f = (XVAL - X[MN - 1]) / (X[MN] - X[MN - 1]);
  const std::complex<float> c0 = CY[MN - 1], c1 = CY[MN];
  const float re = c0.real() + f * (c1.real() - c0.real());
  const float im = c0.imag() + f * (c1.imag() - c0.imag());
  CYVAL = {re, im};
}

void BRACKT(std::span<const float> W, float WP, int& IER, int& MIN, int NLOWER, int NUPPER) {
  if (NLOWER < 1 || NUPPER < NLOWER) {
    qio::internal_error("BRACKT: segment " + std::to_string(NLOWER) + ".." + std::to_string(NUPPER));
  }
  check_count("BRACKT", NUPPER, W.size());
  // The first pair whose half-open span holds WP.
  for (int i = NLOWER; i < NUPPER; ++i) {
    const float a = W[i - 1], b = W[i];
    if ((a <= WP && WP < b) || (b < WP && WP <= a)) {
      IER = 0;
      MIN = i;
      return;
    }
  }
  float lo = W[NLOWER - 1], hi = W[NLOWER - 1];
  for (int i = NLOWER + 1; i <= NUPPER; ++i) {
    if (W[i - 1] < lo) lo = W[i - 1];
    if (W[i - 1] > hi) hi = W[i - 1];
  }
  if (WP > hi) {
    IER = 2;
    return;
  }
  if (!(WP == W[NUPPER - 1])) {  // below the smallest (or not a number)
    IER = 1;
    return;
  }
  // WP is the last value, the segment's smallest or largest.
  IER = 0;
  MIN = (W[NUPPER - 1] == hi && hi > lo) ? NUPPER : NLOWER;
}

void RNGCHK(std::span<const float> ARRAY, int MINI, int MAXI, float VAL, int& RNGFLG) {
  check_count("RNGCHK", MINI, ARRAY.size());
  check_count("RNGCHK", MAXI, ARRAY.size());
  RNGFLG = 0;
  if (MINI == MAXI) return;
  const float first = ARRAY[MINI - 1], last = ARRAY[MAXI - 1];
  const bool ascending = last > first;
  bool monotone = true;
  for (int i = MINI; i < MAXI; ++i) {
    const float step = ARRAY[i] - ARRAY[i - 1];
    if (ascending ? step < 0.0f : step > 0.0f) monotone = false;
  }
  if (ascending) {
    if (VAL < first || VAL > last) RNGFLG = 1;
  } else {
    if (VAL > first || VAL < last) RNGFLG = 2;
  }
  if (!monotone) RNGFLG += 3;
}

void MAX_MIN(std::span<const float> ARRAY, int N, int& MINI, int& MAXI, float& MINVAL, float& MAXVAL, int& MONOTN,
             int& ASCEND) {
  check_count("MAX_MIN", N, ARRAY.size());
  const bool ascending = ARRAY[N - 1] > ARRAY[0];
  bool monotone = true;
  for (int i = 1; i < N; ++i) {
    const float step = ARRAY[i] - ARRAY[i - 1];
    if (ascending ? step < 0.0f : step > 0.0f) monotone = false;
  }
  ASCEND = ascending ? 1 : 0;
  MONOTN = monotone ? 1 : 0;
  MINVAL = 1.0e30f;
  MAXVAL = -1.0e30f;
  for (int i = 1; i <= N; ++i) {
    const float v = ARRAY[i - 1];
    if (v > MAXVAL) {
      MAXVAL = v;
      MAXI = i;
    }
    if (v < MINVAL) {
      MINVAL = v;
      MINI = i;
    }
  }
}
