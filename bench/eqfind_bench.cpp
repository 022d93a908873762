// The planar mean equilibrium search of a twelve-line spread under a constant
// environment, converging in its first attempt.
#include <benchmark/benchmark.h>

#include <cmath>

#include "analysis/eqfind.h"
#include "analysis/equilibrium.h"
#include "linestatics/line_tables.h"
#include "linestatics/spring.h"
#include "session/case_record.h"
#include "vexnal/random.h"

namespace {

constexpr int kType = 2;  // line type 2: type 1 belongs to the reaction benchmarks
constexpr int kTableRows = 40;

// The load ignores the pose it is given, so the force and moment stay constant throughout the
// search.
void env_force(float& fx, float& fy, float) {
  fx = 100.0f;
  fy = 30.0f;
}
float env_moment(float) { return 50.0f; }

void set_up_spread() {
  LincomRecord& L = LINCOM;
  TPCM& t = tpcm();
  t.NUMTAB() = kTableRows;
  t.SHORTY = 500.0f;
  t.BTOUCH = 0;
  t.VESAN0() = 0.0f;
  t.SIMTYP = 1;
  t.EDUNIT = 6;
  t.NBUG0 = 0;
  t.LSPM() = 0;
  t.NEWEQL = 0;
  L.MIDLYR = 1;
  for (int i = 0; i < kTableRows; ++i) {
    // A linear table: each row adds 10 of tension and 1 of separation. Row 0 stands at 395, row 5
    // (H = 50) at exactly 400 and row 39 at 434.
    const float H = 10.0f * static_cast<float>(i);
    L.HLOD[i] = H;
    L.SEPVES[kType - 1][0][i] = 400.0f + (H - 50.0f) / 10.0f;
    L.TOPTEN[kType - 1][0][i] = H;
  }
  for (int l = 1; l <= 12; ++l) {
    // Angles run from 5 to 335 degrees in even steps. Each fairlead lies on a circle of radius 40
    // and its line departs at the same angle, so equal pulls cancel in force and yaw moment at the
    // centred pose.
    const float th = 30.0f * static_cast<float>(l - 1) + 5.0f;
    const float r = th / 57.2957764f;
    t.RFLD[l - 1][0] = 40.0f * std::cos(r);
    t.RFLD[l - 1][1] = 40.0f * std::sin(r);
    t.RFLD[l - 1][2] = 10.0f;
    t.ANGDEP[l - 1] = th;
    L.RANC[l - 1] = 400.0f;
    L.LINEID[l - 1] = kType;
  }
  t.NLIN = 12;
  local2() = {1, 12};
}

void BM_EQFIND_12Lines(benchmark::State& state) {
  // Saved before set_up_spread overwrites it, and put back at the end along with both bindings,
  // because other benchmarks may share the process.
  const int saved_midlyr = LINCOM.MIDLYR;
  set_up_spread();
  const eqenv::Environment old = eqenv::bind({&env_force, &env_moment, nullptr});
  const linestatics::YawMoment old_yaw = linestatics::bind_yaw_moment(&env_moment);
  // Taken once before the loop, so the check below covers all the iterations together.
  const std::uint32_t seed = vexnal::random_state();
  for (auto _ : state) {
    EQFIND(true, 20.0f, false);
    benchmark::DoNotOptimize(equilb().XCGVAR);
  }
  // An attempt that ended unconverged would have drawn from the stream.
  if (vexnal::random_state() != seed) state.SkipWithError("not converged in the first attempt");
  eqenv::bind(old);
  linestatics::bind_yaw_moment(old_yaw);
  LINCOM.MIDLYR = saved_midlyr;
}
BENCHMARK(BM_EQFIND_12Lines)->Unit(benchmark::kMillisecond);

}  // namespace
