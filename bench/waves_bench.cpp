// WAVVEC over the 100-frequency wave grid of a vessel-motion pass.
#include <benchmark/benchmark.h>

#include <array>

#include "vexnal/waves.h"

namespace {

void BM_WAVVEC_Grid100(benchmark::State& state) {
  // Non-dimensional frequencies from shallow to deep water (0.05 .. 5).
  std::array<float, 100> omega;
  for (int i = 0; i < 100; ++i) omega[i] = 0.05f * static_cast<float>(i + 1);
  std::array<float, 100> k{};
  for (auto _ : state) {
    for (int i = 0; i < 100; ++i) WAVVEC(omega[i], k[i]);
    benchmark::DoNotOptimize(k.data());
    benchmark::ClobberMemory();
  }
  state.SetItemsProcessed(state.iterations() * 100);
}
BENCHMARK(BM_WAVVEC_Grid100);

}  // namespace
