// MINV on the 6x6 of an equilibrium Newton step.
#include <benchmark/benchmark.h>

#include <array>

#include "vexnal/matrix.h"

namespace {

// A well-conditioned, non-symmetric 6x6 stored column by column.
std::array<float, 36> stiffness() {
  std::array<float, 36> a{};
  for (int i = 0; i < 6; ++i) {
    for (int j = 0; j < 6; ++j) {
      a[i + j * 6] = (i == j ? 10.0f + i : 0.0f) + 1.0f / static_cast<float>(1 + i + 2 * j);
    }
  }
  return a;
}

void BM_MINV6(benchmark::State& state) {
  const std::array<float, 36> source = stiffness();
  std::array<float, 36> a;
  std::array<int, 6> l, m;
  float d = 0.0f;
  for (auto _ : state) {
    a = source;
    MINV(a, 6, d, l, m);
    benchmark::DoNotOptimize(a.data());
    benchmark::DoNotOptimize(d);
  }
}
BENCHMARK(BM_MINV6);

}  // namespace
