// Cubic and bicubic splines of single-precision tables.
//
// One-dimensional: abscissae x(1..n) strictly increasing, ordinates y(1..n),
// second derivatives y2(1..n).  An end derivative above 0.99e30 selects the
// natural end (pass 1.0e30); any other value is the given first derivative.
// Two-dimensional tables ya(j, k), rows j = 1..m, columns k = 1..n, are stored
// column by column with the fixed leading dimension 90 (element (j, k) at
// j - 1 + 90 (k - 1)): one line type's slice of a layered table of LINCOM.
//
// Capacities: spline n <= 500, SPLINE2 n <= 30, splie2 / splin2 m <= 90 and
// n <= 100; beyond them the program stops with an internal error.
//
// An evaluation inside an interval of zero width writes "bad xa input in
// splint" on the console and waits for one line of input (not in server
// mode), then goes on with non-finite results.
#pragma once

namespace lc {
inline constexpr int kSplineRowStride = 90;
// The zero-width pause of the spline evaluations.
void zero_width_pause();
}  // namespace lc

void spline(const float* x, const float* y, int n, float yp1, float ypn, float* y2);
void splint(const float* xa, const float* ya, const float* y2a, int n, float x, float& y);
void splie2(const float* x1a, const float* x2a, const float* ya, int m, int n, float* y2a);
void splin2(const float* x1a, const float* x2a, const float* ya, const float* y2a, int m, int n, float x1, float x2,
            float& y);

// The spline of a stress-strain curve (at most 30 points); as spline.
void SPLINE2(const float* x, const float* y, int n, float yp1, float ypn, float* y2);
