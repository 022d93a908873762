// MINV: Gauss-Jordan inversion with full pivoting and the determinant.
#include <cmath>
#include <string>

#include "sysutl/stop.h"
#include "vexnal/matrix.h"

void MINV(std::span<float> A, int N, float& D, std::span<int> L, std::span<int> M) {
  D = 1.0f;
  if (N <= 0) return;
  const std::size_t n = static_cast<std::size_t>(N);
  if (A.size() < n * n || L.size() < n || M.size() < n) {
    qio::internal_error("MINV: arrays of " + std::to_string(A.size()) + ", " + std::to_string(L.size()) + " and " +
                        std::to_string(M.size()) + " elements for order " + std::to_string(N));
  }
  float* const a = A.data();
  int* const lp = L.data();
  int* const mp = M.data();
  // Element (i, j) counted from 1.
  auto at = [a, N](int i, int j) -> float& { return a[(i - 1) + (j - 1) * N]; };

  for (int k = 1; k <= N; ++k) {
    // Pivot: the first element of largest magnitude, column by column.
    lp[k - 1] = k;
    mp[k - 1] = k;
    float biga = at(k, k);
    for (int j = k; j <= N; ++j) {
      for (int i = k; i <= N; ++i) {
        if (std::fabs(at(i, j)) > std::fabs(biga)) {
          biga = at(i, j);
          lp[k - 1] = i;
          mp[k - 1] = j;
        }
      }
    }
    // Exchange rows, then columns, negating the moved row or column.
    const int pr = lp[k - 1];
    if (pr > k) {
      for (int c = 1; c <= N; ++c) {
        const float h = -at(k, c);
        at(k, c) = at(pr, c);
        at(pr, c) = h;
      }
    }
    const int pc = mp[k - 1];
    if (pc > k) {
      for (int r = 1; r <= N; ++r) {
        const float h = -at(r, k);
        at(r, k) = at(r, pc);
        at(r, pc) = h;
      }
    }
    if (biga == 0.0f || std::isnan(biga)) {
      D = 0.0f;
      return;
    }
    // Pivot column divided by minus the pivot.
    for (int i = 1; i <= N; ++i) {
      if (i != k) at(i, k) = at(i, k) / (-biga);
    }
    // Reduce the rest with the pivot row not yet divided.
    for (int j = 1; j <= N; ++j) {
      if (j == k) continue;
      const float akj = at(k, j);
      for (int i = 1; i <= N; ++i) {
        if (i != k) at(i, j) = at(i, k) * akj + at(i, j);
      }
    }
    // Pivot row divided by the pivot.
    for (int j = 1; j <= N; ++j) {
      if (j != k) at(k, j) = at(k, j) / biga;
    }
    D = D * biga;
    at(k, k) = 1.0f / biga;
  }

  // Undo the exchanges in reverse order, rows of the pivot search becoming
  // columns of the inverse and columns becoming rows.
  for (int k = N - 1; k >= 1; --k) {
    const int i = lp[k - 1];
    if (i > k) {
      for (int r = 1; r <= N; ++r) {
        const float h = at(r, k);
        at(r, k) = -at(r, i);
        at(r, i) = h;
      }
    }
    const int j = mp[k - 1];
    if (j > k) {
      for (int c = 1; c <= N; ++c) {
        const float h = at(k, c);
        at(k, c) = -at(j, c);
        at(j, c) = h;
      }
    }
  }
}
