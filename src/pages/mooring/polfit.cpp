#include "pages/mooring/polfit.h"

#include <utility>

namespace {

// Work arrays of the fit, sized for up to 20 terms.
struct FitWork {
  double SUMX[39];
  double SUMY[20];
  double ARRAY[20][20];
};
FitWork g_work;

void fill_normal_matrix(int nterms) {
  for (int j = 0; j < nterms; ++j)
    for (int k = 0; k < nterms; ++k) g_work.ARRAY[k][j] = g_work.SUMX[j + k];
}

// The determinant by elimination without row pivoting, its product kept in
// double precision: with the weights 1/|y| of a stiff line (strain/tension
// near 1e-6) and tensions in the thousands the normal determinant passes
// 1e38, which a 4-byte product cannot hold.
double determinant(double ARRAY[20][20], int NORDER) {
  // ARRAY[c][r] is the element (row r, column c).
  double det = 1.0;
  for (int k = 0; k < NORDER; ++k) {
    if (ARRAY[k][k] == 0.0) {
      int j = k;
      while (j < NORDER && ARRAY[j][k] == 0.0) ++j;
      if (j == NORDER) return 0.0;
      for (int i = k; i < NORDER; ++i) std::swap(ARRAY[j][i], ARRAY[k][i]);
      det = -det;
    }
    det = det * ARRAY[k][k];
    for (int i = k + 1; i < NORDER; ++i)
      for (int j = k + 1; j < NORDER; ++j) ARRAY[j][i] = ARRAY[j][i] - ARRAY[k][i] * ARRAY[j][k] / ARRAY[k][k];
  }
  return det;
}

}  // namespace

void POLFIT(const float* X, const float* Y, int NPTS, int NTERMS, int MODE, float* A) {
  const int nmax = 2 * NTERMS - 1;
  for (int n = 0; n < nmax; ++n) g_work.SUMX[n] = 0.0;
  for (int j = 0; j < NTERMS; ++j) g_work.SUMY[j] = 0.0;
  for (int i = 0; i < NPTS; ++i) {
    const double xi = X[i];
    const double yi = Y[i];
    double weight = 1.0;
    if (MODE < 0) {
      if (yi > 0.0) {
        weight = 1.0 / yi;
      } else if (yi < 0.0) {
        weight = 1.0 / (-yi);
      }
    }
    double xterm = weight;
    for (int n = 0; n < nmax; ++n) {
      g_work.SUMX[n] += xterm;
      xterm *= xi;
    }
    double yterm = weight * yi;
    for (int j = 0; j < NTERMS; ++j) {
      g_work.SUMY[j] += yterm;
      yterm *= xi;
    }
  }
  fill_normal_matrix(NTERMS);
  const double delta = determinant(g_work.ARRAY, NTERMS);
  if (delta == 0.0) {
    for (int l = 0; l < NTERMS; ++l) A[l] = 0.0f;
    return;
  }
  for (int l = 0; l < NTERMS; ++l) {
    fill_normal_matrix(NTERMS);
    for (int j = 0; j < NTERMS; ++j) g_work.ARRAY[l][j] = g_work.SUMY[j];
    A[l] = static_cast<float>(determinant(g_work.ARRAY, NTERMS) / delta);
  }
}

float DETRM(double ARRAY[20][20], int NORDER) { return static_cast<float>(determinant(ARRAY, NORDER)); }
