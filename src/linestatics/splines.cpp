// Cubic and bicubic splines.
#include "linestatics/splines.h"

#include <cstring>
#include <string>

#include "linestatics/line_case.h"
#include "sysutl/stop.h"
#include "sysutl/units.h"

namespace lc {

void zero_width_pause() {
  qio::write_line(qio::kScreenUnit, "bad xa input in splint");
  // Unattended runs have nobody to answer: no wait in server mode.
  if (!qio::server_mode(lcase::EDUNIT())) (void)qio::read_answer(qio::kKeyboardUnit);
}

}  // namespace lc

namespace {

void check_count(int n, int lo, int hi, const char* what) {
  if (n < lo || n > hi) {
    qio::internal_error(std::string(what) + ": " + std::to_string(n) + " points outside " + std::to_string(lo) +
                        ".." + std::to_string(hi));
  }
}

// The second derivatives with a work array of the caller.
void spline_work(const float* x, const float* y, int n, float yp1, float ypn, float* y2, float* u) {
  if (yp1 > 0.99e30f) {
    y2[0] = 0.0f;
    u[0] = 0.0f;
  } else {
    y2[0] = -0.5f;
    u[0] = (3.0f / (x[1] - x[0])) * ((y[1] - y[0]) / (x[1] - x[0]) - yp1);
  }
  for (int i = 1; i < n - 1; ++i) {
    const float sig = (x[i] - x[i - 1]) / (x[i + 1] - x[i - 1]);
    const float p = sig * y2[i - 1] + 2.0f;
    y2[i] = (sig - 1.0f) / p;
    u[i] = (6.0f * ((y[i + 1] - y[i]) / (x[i + 1] - x[i]) - (y[i] - y[i - 1]) / (x[i] - x[i - 1])) /
                (x[i + 1] - x[i - 1]) -
            sig * u[i - 1]) /
           p;
  }
  float qn;
  float un;
  if (ypn > 0.99e30f) {
    qn = 0.0f;
    un = 0.0f;
  } else {
    qn = 0.5f;
    un = (3.0f / (x[n - 1] - x[n - 2])) * (ypn - (y[n - 1] - y[n - 2]) / (x[n - 1] - x[n - 2]));
  }
  y2[n - 1] = (un - qn * u[n - 2]) / (qn * y2[n - 2] + 1.0f);
  for (int k = n - 2; k >= 0; --k) y2[k] = y2[k] * y2[k + 1] + u[k];
}

}  // namespace

void spline(const float* x, const float* y, int n, float yp1, float ypn, float* y2) {
  check_count(n, 2, 500, "spline");
  float u[500];
  spline_work(x, y, n, yp1, ypn, y2, u);
}

void SPLINE2(const float* x, const float* y, int n, float yp1, float ypn, float* y2) {
  check_count(n, 2, 30, "SPLINE2");
  float u[30];
  spline_work(x, y, n, yp1, ypn, y2, u);
}

namespace {

// The interval of x in xa(1..n): klo, khi = klo + 1 (bisection).
int bracket(const float* xa, int n, float x) {
  int klo = 1;
  int khi = n;
  while (khi - klo > 1) {
    const int k = (khi + klo) / 2;
    if (xa[k - 1] > x) {
      khi = k;
    } else {
      klo = k;
    }
  }
  return klo;
}

// The cubic of the interval klo, klo + 1 at x.
float evaluate(const float* xa, const float* ya, const float* y2a, int klo, float x) {
  const int khi = klo + 1;
  const float h = xa[khi - 1] - xa[klo - 1];
  if (!(h != 0.0f)) lc::zero_width_pause();
  const float a = (xa[khi - 1] - x) / h;
  const float b = (x - xa[klo - 1]) / h;
  return a * ya[klo - 1] + b * ya[khi - 1] +
         ((a * a * a - a) * y2a[klo - 1] + (b * b * b - b) * y2a[khi - 1]) * (h * h) / 6.0f;
}

// What the elimination of a natural spline (spline_work with both ends
// natural) computes from the abscissae alone, for the last abscissae seen:
// the bicubic lookups build a spline along the same load column at every
// call.  Each entry is the very expression spline_work evaluates, so that the
// spline built from these parts is the same to the bit.
struct NaturalParts {
  int n = 0;
  float x[90] = {};
  float width[90] = {};  // x(i+1) - x(i)
  float span[90] = {};   // x(i+1) - x(i-1)
  float sig[90] = {};
  float p[90] = {};
  float y2[90] = {};  // the forward pass's y2 (before the back-substitution)
};
NaturalParts g_parts;

const NaturalParts& natural_parts(const float* x, int n) {
  NaturalParts& q = g_parts;
  const std::size_t bytes = sizeof(float) * static_cast<std::size_t>(n);
  if (q.n == n && std::memcmp(q.x, x, bytes) == 0) return q;
  q.n = 0;
  std::memcpy(q.x, x, bytes);
  q.y2[0] = 0.0f;
  for (int i = 0; i < n - 1; ++i) q.width[i] = x[i + 1] - x[i];
  for (int i = 1; i < n - 1; ++i) {
    q.span[i] = x[i + 1] - x[i - 1];
    q.sig[i] = (x[i] - x[i - 1]) / (x[i + 1] - x[i - 1]);
    q.p[i] = q.sig[i] * q.y2[i - 1] + 2.0f;
    q.y2[i] = (q.sig[i] - 1.0f) / q.p[i];
  }
  q.n = n;
  return q;
}

}  // namespace

void splint(const float* xa, const float* ya, const float* y2a, int n, float x, float& y) {
  check_count(n, 2, 1 << 30, "splint");
  y = evaluate(xa, ya, y2a, bracket(xa, n, x), x);
}

void splie2(const float* /*x1a*/, const float* x2a, const float* ya, int m, int n, float* y2a) {
  check_count(m, 1, 90, "splie2 rows");
  check_count(n, 2, 100, "splie2 columns");
  float ytmp[100] = {};
  float y2tmp[100] = {};
  for (int j = 0; j < m; ++j) {
    for (int k = 0; k < n; ++k) ytmp[k] = ya[j + lc::kSplineRowStride * k];
    spline(x2a, ytmp, n, 1.0e30f, 1.0e30f, y2tmp);
    for (int k = 0; k < n; ++k) y2a[j + lc::kSplineRowStride * k] = y2tmp[k];
  }
}

void splin2(const float* x1a, const float* x2a, const float* ya, const float* y2a, int m, int n, float x1, float x2,
            float& y) {
  check_count(m, 2, 90, "splin2 rows");
  check_count(n, 2, 100, "splin2 columns");
  // Every row spline has the abscissae x2a: the interval of x2 and its weights
  // are found once and serve all m rows (each row as splint would evaluate it).
  int klo = 1;
  int khi = n;
  while (khi - klo > 1) {
    const int k = (khi + klo) / 2;
    if (x2a[k - 1] > x2) {
      khi = k;
    } else {
      klo = k;
    }
  }
  const float h = x2a[khi - 1] - x2a[klo - 1];
  if (!(h != 0.0f)) {
    for (int j = 0; j < m; ++j) lc::zero_width_pause();
  }
  const float a = (x2a[khi - 1] - x2) / h;
  const float b = (x2 - x2a[klo - 1]) / h;
  const float ca = a * a * a - a;
  const float cb = b * b * b - b;
  const float hh = h * h;
  const float* ylo = ya + lc::kSplineRowStride * (klo - 1);
  const float* yhi = ya + lc::kSplineRowStride * (khi - 1);
  const float* y2lo = y2a + lc::kSplineRowStride * (klo - 1);
  const float* y2hi = y2a + lc::kSplineRowStride * (khi - 1);
  float yytmp[90];
  for (int j = 0; j < m; ++j) yytmp[j] = a * ylo[j] + b * yhi[j] + (ca * y2lo[j] + cb * y2hi[j]) * hh / 6.0f;

  // The natural spline of yytmp along x1a (spline_work's operations in its
  // order, the parts of the abscissae alone taken from the kept ones), its
  // back-substitution carried down to the interval of x1 only: the lower
  // entries are not read.
  const NaturalParts& q = natural_parts(x1a, m);
  const int jlo = bracket(x1a, m, x1);
  float slope[90];
  for (int i = 0; i < m - 1; ++i) slope[i] = (yytmp[i + 1] - yytmp[i]) / q.width[i];
  float u[90];
  u[0] = 0.0f;
  for (int i = 1; i < m - 1; ++i) u[i] = (6.0f * (slope[i] - slope[i - 1]) / q.span[i] - q.sig[i] * u[i - 1]) / q.p[i];
  float y2tmp[90];
  y2tmp[m - 1] = (0.0f - 0.0f * u[m - 2]) / (0.0f * q.y2[m - 2] + 1.0f);
  for (int k = m - 2; k >= jlo - 1; --k) y2tmp[k] = q.y2[k] * y2tmp[k + 1] + u[k];
  y = evaluate(x1a, yytmp, y2tmp, jlo, x1);
}
