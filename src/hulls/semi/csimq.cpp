// Complex linear equations by Gaussian elimination with partial pivoting: CSIMQ.
#include <cmath>
#include <utility>

#include "hulls/semi/semi_hull.h"

void CSIMQ(cfloat* A, cfloat* B, int N, int& KS) {
  KS = 0;
  auto at = [&](int i, int j) -> cfloat& { return A[(i - 1) + N * (j - 1)]; };
  for (int J = 1; J <= N; ++J) {
    // Pivot search: the first of the largest moduli wins.
    cfloat piv(0.0f, 0.0f);
    int IMAX = J;
    for (int I = J; I <= N; ++I) {
      if (std::abs(piv) < std::abs(at(I, J))) {
        piv = at(I, J);
        IMAX = I;
      }
    }
    if (!(std::abs(piv) > 0.0f)) {
      KS = 1;
      return;
    }
    // Interchange and normalise columns J..N of the pivot row.
    for (int K = J; K <= N; ++K) {
      std::swap(at(J, K), at(IMAX, K));
      at(J, K) = at(J, K) / piv;
    }
    std::swap(B[IMAX - 1], B[J - 1]);
    B[J - 1] = B[J - 1] / piv;
    if (J < N) {
      for (int IX = J + 1; IX <= N; ++IX) {
        const cfloat f = at(IX, J);
        for (int JX = J + 1; JX <= N; ++JX) at(IX, JX) = at(IX, JX) - f * at(J, JX);
        B[IX - 1] = B[IX - 1] - B[J - 1] * f;
      }
    }
  }
  // Back substitution on the unit upper triangle.
  for (int J = 1; J <= N - 1; ++J) {
    const int IB = N - J;
    for (int C = N; C >= N - J + 1; --C) B[IB - 1] = B[IB - 1] - at(IB, C) * B[C - 1];
  }
}
