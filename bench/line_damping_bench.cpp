// Slow-drift line damping speed: the square-law line drag QDAMP of one mode
// and the wave-frequency line damping LDAMP of one mode (motion files of 100
// frequencies) on 12 three-element chain-wire-chain lines.  Items are calls;
// the wave-frequency damping also reports the evaluations of the statistical
// damping integral's integrand a call.
#include <benchmark/benchmark.h>

#include "twelve_lines.h"

#include <cmath>
#include <cstdint>
#include <filesystem>

#include "analysis/equilibrium.h"
#include "linedyn/line_dynamics.h"
#include "linedyn/lindrv.h"
#include "linedyn/run_context.h"
#include "linestatics/catenary.h"
#include "linestatics/catsolve.h"
#include "linestatics/line_tables.h"
#include "lowfreq/damping/dmpint.h"
#include "lowfreq/damping/line_damping.h"
#include "session/case_record.h"
#include "sysutl/units.h"
#include "vessel/motion_file.h"
#include "vessel/wave_grid.h"

namespace {

using bench_lines::build_twelve_lines;
using bench_lines::kLines;
float g_ranc[150];
float g_zanc[150];
float g_ang[150];

// The twelve benchmark lines, line derivatives at the mean position.
void setup_damped_lines() {
  // The records are global and may hold another benchmark's case, so they are cleared before the
  // lines are built.
  reset_line_tables();
  reset_case_record();
  reset_catenary_dynamics();
  reset_line_loads();
  reset_equilibrium();
  reset_wave_grid();
  ldyn::reset_line_dynamics_run();
  build_twelve_lines(90.0f, g_ranc);
  TPCM& c = tpcm();
  c.EDUNIT = 6;
  c.DURATN = 3.0f;
  wavcom().G = 9.8f;
  for (int l = 1; l <= kLines; ++l) {
    g_ang[l - 1] = 30.0f * (l - 1);
    c.RFLD[l - 1][0] = 30.0f * std::cos(g_ang[l - 1] / 57.3f);
    c.RFLD[l - 1][1] = 30.0f * std::sin(g_ang[l - 1] / 57.3f);
    outcom_at(outcom().DZTOTL, l, 4, 1) = 150.0f;
  }
  // Runs after the angles, fairleads and depths are in place, and before either damping routine is
  // timed.
  LINDRV(g_ranc, g_zanc);
}

void BM_LineDrag12Lines(benchmark::State& state) {
  setup_damped_lines();
  float D = 0, ml = 0, mt = 0, mo = 0, sys = 0;
  for (auto _ : state) {
    QDAMP(g_ranc, g_ang, 1, D, 0.0f, false, ml, mt, mo, sys, false);
    benchmark::DoNotOptimize(D);
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_LineDrag12Lines)->Unit(benchmark::kMicrosecond);

// Writes a small motion file once, outside the timing, then times LDAMP alone while the scratch
// directory is still current, so that a file opened by bare name is looked for there.
void BM_WaveLineDamping12Lines100Frequencies(benchmark::State& state) {
  setup_damped_lines();
  TPCM& c = tpcm();
  c.LRANDM = 1;
  // Must match the 100 points per line written below.
  c.NWP = 100;
  const auto here = std::filesystem::current_path();
  const auto dir = std::filesystem::temp_directory_path() / "quelda_bench_ldamp";
  std::filesystem::create_directories(dir);
  std::filesystem::current_path(dir);
  qio::open_unit(20, "FAIRMOT", qio::Form::Binary, qio::Mode::Write);
  motion_file::write_file_header(20, 1);
  motion_file::write_heading_record(20, {0.0f, false});
  motion_file::write_heading_header(20, {1, 0, 0, 1, 0.0f});
  {
    motion_file::RecordBatch batch;
    // 12 * 100 default points, gathered in one batch and flushed before the sea state, which has
    // to follow them in the file.
    for (int p = 0; p < kLines * 100; ++p) batch.add_point_record({});
    batch.flush(20);
  }
  motion_file::write_sea_state(20, {4, 0, 0, 10, 0, 0, 0});
  // Five pairs for each line, 60 in all: four of zeros, then one of 0.3 and 0.2, the only nonzero
  // pair of the line.
  for (int l = 0; l < kLines; ++l) {
    for (int p = 0; p < 4; ++p) motion_file::write_stat_pair(20, 0.0f, 0.0f);
    motion_file::write_stat_pair(20, 0.3f, 0.2f);
  }
  qio::close_unit(20);
  float g = 0, h = 0;
  // The count runs on across calls, so its value before the loop is subtracted afterwards.
  // kAvgIterations then divides by the iterations: a rise of 5,000 over 10 iterations would report
  // 500 a call.
  const std::uint64_t evaluations = damping_integral_evaluations();
  for (auto _ : state) {
    LDAMP(g_ranc, g_ang, 1, g, h, false, 0, 0);
    benchmark::DoNotOptimize(g);
  }
  state.SetItemsProcessed(state.iterations());
  state.counters["integrand_evaluations"] = benchmark::Counter(
      static_cast<double>(damping_integral_evaluations() - evaluations), benchmark::Counter::kAvgIterations);
  // The old directory is restored before the scratch one is deleted; otherwise the process would
  // be left standing in a directory that no longer exists, and later relative paths would fail.
  std::filesystem::current_path(here);
  std::filesystem::remove_all(dir);
}
BENCHMARK(BM_WaveLineDamping12Lines100Frequencies)->Unit(benchmark::kMicrosecond);

}  // namespace
