// Line dynamics speed: the mean line state of 12 lines (LINDRV) and the
// dynamic tension kernel (DYNCOD) of a 3-element chain-wire-chain line over
// 100 wave frequencies, on its linear and its nonlinear path.  Items are
// kernel calls (or LINDRV passes).
#include <benchmark/benchmark.h>

#include "twelve_lines.h"

#include <cmath>
#include <complex>

#include "linedyn/dyncod.h"
#include "linedyn/line_dynamics.h"
#include "linedyn/lindrv.h"
#include "linedyn/run_context.h"
#include "linestatics/catenary.h"
#include "linestatics/catsolve.h"
#include "linestatics/line_tables.h"
#include "session/case_record.h"

namespace {

using bench_lines::build_twelve_lines;
using bench_lines::kLines;
float g_ranchr[150];
float g_zanchr[150];

void setup_dynamic_lines() {
  reset_line_tables();
  reset_case_record();
  reset_catenary_dynamics();
  ldyn::reset_line_dynamics_run();
  ldyn::RunContext& r = ldyn::run();
  r.KFIRST = r.SGFRST = r.KFRSTP = r.FOBLQ_FRSTIM = 0;  // no questions
  build_twelve_lines(90.0f, g_ranchr);
  tpcm().EDUNIT = 6;
}

void BM_LineDerivatives12Lines(benchmark::State& state) {
  setup_dynamic_lines();
  for (auto _ : state) {
    LINDRV(g_ranchr, g_zanchr);
    benchmark::DoNotOptimize(catcom().DTFDXF[kLines - 1]);
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_LineDerivatives12Lines)->Unit(benchmark::kMicrosecond);

void BM_DynamicTension100Frequencies(benchmark::State& state) {
  setup_dynamic_lines();
  tpcm().NLWVFG = static_cast<int>(state.range(0));
  LINDRV(g_ranchr, g_zanchr);  // leaves line 12's state current
  CatcomRecord& K = catcom();
  K.CAFLD = {0.8f, 0.3f};
  K.CABOT = {0.0f, 0.0f};
  double tx = 0;
  bool skp = false;
  std::complex<float> a, b, cc, dd, e, f, g, h, np[26], nm[26], xt[26], ad[26];
  float sp = 0, sm = 0, xc = 0;
  for (auto _ : state) {
    for (int i = 1; i <= 100; ++i) {
      const float wf = 0.05f * static_cast<float>(i);
      DYNCOD(kLines, tx, skp, wf, 0.001f, 0.0f, a, b, cc, dd, e, f, g, h, sp, sm, g_ranchr, np, nm, xt, ad, 0, xc,
             false);
      benchmark::DoNotOptimize(e);
    }
  }
  state.SetItemsProcessed(state.iterations() * 100);
}
BENCHMARK(BM_DynamicTension100Frequencies)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

}  // namespace
