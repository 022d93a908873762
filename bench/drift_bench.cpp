// One mean wave-drift sweep (DRIFTF, 99 grid points) of the 2001 tanker and
// the 2001 semisubmersible/TLP (cylinder series) models, with and without a
// current: the equilibrium calls such sweeps at every iteration.
#include <benchmark/benchmark.h>

#include <cmath>

#include "analysis/equilibrium.h"
#include "envloads/drift_force.h"
#include "envloads/run_context.h"
#include "session/case_record.h"
#include "vessel/motion_stats.h"
#include "vessel/wave_grid.h"
#include "vexnal/waves.h"

namespace {

void set_case(int model, bool with_current) {
  reset_case_record();
  reset_wave_grid();
  reset_equilibrium();
  reset_motion_stats();
  envl::reset_envloads_run();
  TPCM& t = tpcm();
  t.NWP = 99;
  t.DEPTH = 300.0f;
  t.NUNTS = 1;
  t.EDUNIT = 6;
  t.SIMTYP = 14;
  t.LWL() = 300.0f;
  t.BWL() = 50.0f;
  t.DRAFT() = 18.0f;
  t.WPITCH() = 0.5f;
  t.WVFCX() = t.WVFCY() = t.WVFCM() = 1.0f;
  t.XCURNTDN() = t.XCURNTUP() = t.YCURNTDN() = 1.0f;
  t.MUNKFAC1() = 1.0f;
  t.VESTYP() = model == 6 ? 1 : 5;
  t.SEMI_LIKE() = model == 6 ? 0 : 1;
  t.LWVCOF() = model | (model << 4) | (model << 8);
  if (with_current) {
    t.LCURNT = 1;
    t.CURSPD = 2.0f;
    t.CURHDG = 30.0f;
  }
  WavcomRecord& wc = wavcom();
  wc.G = 9.8f;
  wc.DT = 0.25f;
  const float s = std::sqrt(t.DEPTH / wc.G);
  for (int i = 0; i < 99; ++i) {
    wc.W[i] = 6.2831855f / (4.0f + 0.25f * static_cast<float>(i));
    wc.W2[i] = wc.W[i] * wc.W[i];
    float kh = 0.0f;
    WAVVEC(wc.W[i] * s, kh);
    wc.WVK[i] = kh / t.DEPTH;
  }
  EquilbRecord& e = equilb();
  e.BOWANG = e.STRNAN = std::asin(0.6f);
  e.COTBOW = e.COTSTN = 1.0f / std::tan(e.BOWANG);
  e.BLRAT0 = 50.0f / 300.0f;
  e.LEFRT2 = 1.0f - e.COTBOW * e.BLRAT0;
  e.BOWARM = e.STRNRM = (1.0f - e.BLRAT0 * e.COTBOW / 2.0f) / 2.0f;
  PascomRecord& p = pascom();
  p.MENWLX = p.MENWLY = 20.0f;
  for (auto& col : p.RLRAOH2)
    for (float& v : col) v = 0.8f;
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

}  // namespace
