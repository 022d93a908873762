// The member hull of a four-column platform (four columns, four pontoons) over
// a grid of 99 periods: the forced refresh that the equilibrium search runs
// at every force evaluation (characterize, damping passes, forces at one
// heading, RAOs) with the inertia-only treatment, and the force call of the
// full square-law treatment with its Newton iteration at every period.
#include <benchmark/benchmark.h>

#include "../tests/hulls/semi/semi_fixture.h"
#include "hulls/semi/semi_hull.h"

namespace {

void platform_99(int sqlfrc) {
  semitest::platform_case();
  tpcm().SQLFRC = sqlfrc;
  semitest::set_grid(99, 3.0f, 0.25f);
  himem().RAOANG[0] = 30.0f;
}

void BM_SemiRefresh_Platform99(benchmark::State& state) {
  platform_99(0);
  for (auto _ : state) {
    SEMCHR();
    int pass = 0;
    SEMFRC(pass);
    pass = 5;
    SEMFRC(pass);
    SEMRAO();
    benchmark::DoNotOptimize(himem().CXDUM);
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_SemiRefresh_Platform99)->Unit(benchmark::kMicrosecond);

void BM_SemiForcesFullSquareLaw_Platform99(benchmark::State& state) {
  platform_99(1);
  SEMCHR();
  int pass = 0;
  SEMFRC(pass);
  for (auto _ : state) {
    pass = 5;
    SEMFRC(pass);
    benchmark::DoNotOptimize(himem().CXDUM);
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_SemiForcesFullSquareLaw_Platform99)->Unit(benchmark::kMillisecond);

}  // namespace
