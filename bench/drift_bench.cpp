// One mean wave-drift sweep (DRIFTF, 99 grid points) of the 2001 tanker and
// the 2001 semisubmersible/TLP (cylinder series) models, with and without a
// current: the equilibrium calls such sweeps at every iteration.  And the
// cylinder drift coefficient over a frequency grid, computed afresh and taken
// from the run's table of those already computed.
#include <benchmark/benchmark.h>

#include <cmath>

#include "envloads/drift_curves.h"
#include "envloads/drift_force.h"
#include "envloads/run_context.h"
#include "session/case_record.h"
#include "ship_hull_case.h"
#include "vessel/wave_grid.h"

namespace {

void set_case(int model, bool with_current) {
  bench_hull::set_hull_case(14);
  TPCM& t = tpcm();
  t.VESTYP() = model == 6 ? 1 : 5;
  t.SEMI_LIKE() = model == 6 ? 0 : 1;
  t.LWVCOF() = model | (model << 4) | (model << 8);
  if (with_current) {
    t.LCURNT = 1;
    t.CURSPD = 2.0f;
    t.CURHDG = 30.0f;
  }
}

void BM_DRIFTF_MeanSweep(benchmark::State& state) {
  const int model = static_cast<int>(state.range(0));
  set_case(model, state.range(1) != 0);
  float psd[100] = {};
  for (int i = 0; i < 99; ++i) {
    const float w = wavcom().W[i];
    psd[i] = 0.3125f * 16.0f * 0.1559f / std::pow(w, 5.0f) * std::exp(-1.25f * 0.1559f / std::pow(w, 4.0f));
  }
  float wc = 0.0f;
  float f = 0.0f;
  for (auto _ : state) {
    f += DRIFTF(0, 2, 0.6f, psd, wc, false, 1);
    f += DRIFTF(0, 1, 0.6f, psd, wc, false, 1);
    benchmark::DoNotOptimize(f);
  }
  state.SetItemsProcessed(state.iterations() * 2);
}
// Arguments: model, current (0 off, 1 on); each iteration is two sweeps
// (sway and surge), so the time per sweep is half the time shown.
BENCHMARK(BM_DRIFTF_MeanSweep)->Args({6, 0})->Args({6, 1})->Args({7, 0})->Args({7, 1})->Unit(benchmark::kMicrosecond);

// CYLDFT of a 16 m column at 30 m draft in 450 m of water over 100
// frequencies; argument 0 clears the run's table before every sweep (every
// coefficient computed), 1 keeps it (every coefficient found).
void BM_CYLDFT_FrequencySweep(benchmark::State& state) {
  const bool keep = state.range(0) != 0;
  envl::reset_envloads_run();
  const float wconst = std::sqrt(450.0f / 9.80665f);
  float f = 0.0f;
  float k = 0.0f;
  for (auto _ : state) {
    if (!keep) envl::reset_envloads_run();
    for (int i = 0; i < 100; ++i) {
      const float w = 0.2f + 0.012f * static_cast<float>(i);
      f += CYLDFT(w * wconst, 8.0f, 30.0f, 450.0f, k, 6, 5);
    }
    benchmark::DoNotOptimize(f);
  }
  state.SetItemsProcessed(state.iterations() * 100);
  envl::reset_envloads_run();
}
BENCHMARK(BM_CYLDFT_FrequencySweep)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

}  // namespace
