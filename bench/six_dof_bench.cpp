// The six-degree-of-freedom equilibrium of a twelve-line platform: from rest
// in still water, and with the six pull tests of the mooring springs.
#include <benchmark/benchmark.h>

#include <array>
#include <cmath>

#include "bench_hooks.h"
#include "analysis/equilibrium.h"
#include "analysis/six_dof.h"
#include "envloads/load_hooks.h"
#include "linestatics/line_tables.h"
#include "linestatics/splines.h"
#include "session/case_record.h"
#include "vessel/motion_stats.h"

namespace {

// Twelve linear horizontal springs H = 50 + 10 (s - 500) around a platform of
// radius 40, three identical layers 50 apart, with hydrostatic restoring.
void twelve_lines() {
  reset_line_tables();
  reset_case_record();
  reset_equilibrium();
  reset_six_dof_state();
  reset_motion_stats();
  TPCM& t = tpcm();
  LincomRecord& L = LINCOM;
  t.EDUNIT = 6;
  t.SIMTYP = 14;
  t.VKG() = 30.0f;
  t.DEPTH = 1000.0f;
  t.DRAFT() = 20.0f;
  t.AWP() = 100.0f;
  t.DWATR = 64.0f;
  t.DISPL() = 1000.0f;
  t.VKMT() = 40.0f;
  t.VKML() = 50.0f;
  const int n = 20, nlayer = 3;
  t.NUMTAB() = n;
  t.NLAYER = nlayer;
  t.ZSPAN = 100.0f;
  L.MIDLYR = 2;
  L.DLAYER = 50.0f;
  for (int k = 1; k <= 29; ++k) L.ZDIST_ARR[k - 1] = static_cast<float>(k);
  for (int i = 1; i <= n; ++i) {
    const float H = 10.0f * static_cast<float>(i - 1);
    L.HLOD[i - 1] = H;
    for (int ly = 0; ly < nlayer; ++ly) {
      L.SEPVES[0][ly][i - 1] = 500.0f + (H - 50.0f) / 10.0f;
      L.TOPTEN[0][ly][i - 1] = H;
      L.TOPANG[0][ly][i - 1] = 0.0f;
    }
  }
  splie2(L.HLOD, L.ZDIST_ARR, &L.TOPTEN[0][0][0], n, nlayer, &L.TT_SPLINE_DERIV[0][0][0]);
  for (int l = 1; l <= 12; ++l) {
    const double th = (l - 1) * 30.0;
    t.RFLD[l - 1][0] = static_cast<float>(40.0 * std::cos(th * 3.14159265358979 / 180.0));
    t.RFLD[l - 1][1] = static_cast<float>(40.0 * std::sin(th * 3.14159265358979 / 180.0));
    t.RFLD[l - 1][2] = 30.0f;
    t.ANGDEP[l - 1] = static_cast<float>(th);
    L.RANC[l - 1] = 500.0f;
    L.LINEID[l - 1] = 1;
  }
  t.NLIN = 12;
  local2() = {1, 12};
}

// A constant environment: a global load of 30 force units at 30 degrees
// (auxiliary force 1 at the centre of gravity), with no motion refresh.
void constant_environment() {
  TPCM& t = tpcm();
  t.AUXFRC() = 1;
  t.CRDSYS() = 0;
  t.XVFRC() = 30.0f * std::cos(0.5235988f);
  t.YVFRC() = 30.0f * std::sin(0.5235988f);
  t.ZVLOC() = t.VKG();
  equilb().FEXTRN = 30.0f;
  equilb().PHIFEX = 0.5235988f;
}

void run(benchmark::State& state, bool springs, bool environment = false) {
  twelve_lines();
  if (environment) constant_environment();
  const envl::MotionRefresh old = envl::bind_motion_refresh(&bench_hooks::no_refresh);
  std::array<float, 6> x0{}, f0{}, xvec{};
  float pit = 0, rol = 0, yaw = 0;
  for (auto _ : state) {
    EQFND3(environment, x0, f0, false, xvec, pit, rol, yaw, springs, false);
    benchmark::DoNotOptimize(xvec);
  }
  envl::bind_motion_refresh(old);
}

void BM_Eqfnd3StillWaterFromRest(benchmark::State& state) { run(state, false); }
void BM_Eqfnd3WithPullTests(benchmark::State& state) { run(state, true); }
void BM_Eqfnd3WithPullTestsInAConstantEnvironment(benchmark::State& state) { run(state, true, true); }

BENCHMARK(BM_Eqfnd3StillWaterFromRest)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Eqfnd3WithPullTests)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Eqfnd3WithPullTestsInAConstantEnvironment)->Unit(benchmark::kMillisecond);

}  // namespace
