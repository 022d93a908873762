// The time-domain data set: the mooring force map (35,937 reactions), the
// line damping map without waves (4,913 points) and the environment export,
// on a twelve-line mooring of the size of the bundled platform (90-row
// tables), written into a scratch "td_aux".
#include <benchmark/benchmark.h>

#include <cmath>
#include <filesystem>
#include <string>
#include <unistd.h>

#include "bench_hooks.h"
#include "analysis/equilibrium.h"
#include "linestatics/line_tables.h"
#include "session/case_record.h"
#include "sysutl/units.h"
#include "timedomain/env_export.h"
#include "timedomain/moor_maps.h"
#include "timedomain/td_common.h"
#include "vessel/wave_grid.h"

namespace {

void no_lines(const float*, const float*) {}
// Stands in for the line damping calculation, so its cost stays out of the map timings. The
// results depend on MODE alone: MODE 3 gives DISSIP 3 and INERTIA 6. The other reference arguments
// are left untouched.
void stub_qdamp(const float*, const float*, int MODE, float& DISSIP, float, bool, float&, float&, float&,
                float& INERTIA, bool) {
  DISSIP = static_cast<float>(MODE);
  INERTIA = 2.0f * static_cast<float>(MODE);
}
void setup_map_case() {
  // The three benchmarks share this global state, and any of them may run first, so the setup runs
  // once per process and its working directory stays in force for them all.
  static bool done = false;
  if (done) return;
  done = true;
  // The process id keeps two runs at the same time from writing into each other's files.
  const auto dir = std::filesystem::temp_directory_path() / ("quelda_td_bench_" + std::to_string(::getpid()));
  std::filesystem::create_directories(dir / "td_aux");
  // The file names used from here on are relative, so the directory change must come before the
  // first open_unit.
  std::filesystem::current_path(dir);
  TPCM& t = tpcm();
  LincomRecord& L = LINCOM;
  t.NLIN = 12;
  t.NTYP = 1;
  t.NUMTAB() = 90;
  t.NLAYER = 1;
  // Screen messages go to a scratch file.
  qio::open_unit(77, "screen.txt", qio::Form::Text, qio::Mode::Write);
  t.EDUNIT = 77;
  t.CMPUTR = 5;
  L.MIDLYR = 1;
  for (int i = 0; i < 90; ++i) {
    L.HLOD[i] = 50.0f * static_cast<float>(i);
    // Each row adds 50 of load and 0.5 of separation, a spring of 100 per unit length. The
    // separation 420 used for RANC below falls on row i = 40, with load 2000 and tension 10200.
    L.SEPVES[0][0][i] = 400.0f + 0.5f * static_cast<float>(i);
    L.TOPTEN[0][0][i] = 8000.0f + 55.0f * static_cast<float>(i);
  }
  for (int l = 0; l < 12; ++l) {
    // Headings 15, 45, ... 345 degrees, so no line lies along a coordinate axis. ANGDEP keeps
    // degrees; the position formulas convert to radians.
    const float a = 30.0f * static_cast<float>(l) + 15.0f;
    L.LINEID[l] = 1;
    L.RANC[l] = 420.0f;
    t.ANGDEP[l] = a;
    t.RFLD[l][0] = 40.0f * std::cos(a / 57.295776f);
    t.RFLD[l][1] = 40.0f * std::sin(a / 57.295776f);
  }
  // The stubs are installed through function pointers, so this must be done before a map is
  // computed.
  td::services().LINDRV = &no_lines;
  td::services().QDAMP = &stub_qdamp;
  td::services().RELRAOUP = &bench_hooks::no_refresh;
  // Wind and current on a cylinder, no waves.
  t.NUNTS = 1;
  t.LWIND = 1;
  t.LCURNT = 1;
  t.WNDTYP = 2;
  t.CURTYP = 1;
  t.WNDSPD = 40.0f;
  t.CURSPD = 2.0f;
  t.LWBARG() = 0x555;
  t.LCBARG() = 0x777;
  t.XWNDAR() = 3000.0f, t.YWNDAR() = 3000.0f, t.XCURAR() = 2000.0f, t.YCURAR() = 2000.0f, t.LWL() = 80.0f;
  t.WNDFAC() = 1.0f, t.CURFAC() = 1.0f, t.DWATR = 1.025f;
  wavcom().G = 9.8f;
  wavcom().RHOAIR = 1.25f;
}

void BM_MooringForceMap(benchmark::State& state) {
  setup_map_case();
  for (auto _ : state) {
    // Opening for writing inside the loop starts the files afresh at each pass, so the time
    // includes opening, writing and closing them. The unit numbers must match those handed to the
    // map routine.
    qio::open_unit(1234, "td_aux/Moor_Force_Map.kvsm", qio::Form::Text, qio::Mode::Write);
    qio::open_unit(1259, "td_aux/OneLine_Force_Map.kvsm", qio::Form::Text, qio::Mode::Write);
    int secs = 0;
    GET_MOOR_FORCES_MAP(6, 1234, 1230, 1259, false, 60.0f, 60.0f, false, secs);
    qio::close_unit(1234);
    qio::close_unit(1259);
  }
}
BENCHMARK(BM_MooringForceMap)->Unit(benchmark::kMillisecond);

// The whole no-wave damping map; the time per point is this over 4,913.
void BM_LineDampingMapNoWaves(benchmark::State& state) {
  setup_map_case();
  for (auto _ : state) {
    qio::open_unit(1233, "td_aux/WF_Line_Damping_Map.kvsm", qio::Form::Text, qio::Mode::Write);
    qio::open_unit(1256, "td_aux/Line_Quad_Cof_Map.kvsm", qio::Form::Text, qio::Mode::Write);
    qio::open_unit(1258, "td_aux/Line_Mass_Map.kvsm", qio::Form::Text, qio::Mode::Write);
    qio::open_unit(1255, "td_aux/Fairlead_Load_Map.kvsm", qio::Form::Text, qio::Mode::Write);
    int secs = 0;
    GET_LINE_DAMP_MAP(6, 1233, 1255, 1256, 1257, 1258, 60.0f, 60.0f, 0, 0, secs, 0);
    for (int u : {1233, 1256, 1258, 1255}) qio::close_unit(u);
  }
  // A fixed number, 17 cubed, not a count taken from the run; it must be edited if the map grid
  // changes.
  state.counters["points"] = 4913;
}
BENCHMARK(BM_LineDampingMapNoWaves)->Unit(benchmark::kMillisecond);

void BM_EnvironmentExport(benchmark::State& state) {
  setup_map_case();
  for (auto _ : state) {
    // Passed by name and zeroed at every pass, so no value left by one export reaches the next.
    int id = 0, secs = 0, maps = 0, damp = 0;
    WRITE_KIVRA_ENV_DATA(id, secs, maps, damp);
  }
}
BENCHMARK(BM_EnvironmentExport)->Unit(benchmark::kMillisecond);

}  // namespace
