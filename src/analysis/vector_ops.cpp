// The vector helpers of the equilibrium searches.
#include "analysis/vector_ops.h"

#include <cstddef>

#include "sysutl/stop.h"

namespace {
// N must be at least 1 here: a negative N would turn into a huge unsigned length and fail every
// comparison.
void check(std::size_t out, std::size_t a, std::size_t b, int N, const char* what) {
  const auto n = static_cast<std::size_t>(N);
  if (out < n || a < n || b < n) qio::internal_error(what);
}
}  // namespace

void VECDIF(std::span<float> VECOUT, std::span<const float> VECIN1, std::span<const float> VECIN2, int N) {
  // Returning before the check lets empty spans pass when N is 0.
  if (N < 1) return;
  check(VECOUT.size(), VECIN1.size(), VECIN2.size(), N, "VECDIF: vector shorter than N");
  // Each element is read before its own index is written, which is why VECOUT may be one of the
  // inputs.
  for (int i = 0; i < N; ++i) VECOUT[i] = VECIN1[i] - VECIN2[i];
}

void VECAVG(std::span<float> VECOUT, std::span<const float> VECIN1, std::span<const float> VECIN2, int N) {
  if (N < 1) return;
  check(VECOUT.size(), VECIN1.size(), VECIN2.size(), N, "VECAVG: vector shorter than N");
  for (int i = 0; i < N; ++i) VECOUT[i] = (VECIN1[i] + VECIN2[i]) * 0.5f;
}
