// Regular-wave line dynamics driver speed: one DYNLIN pass of 12 lines, 100
// periods and 2 headings with the hinge analysis on (four kernel calls per
// line and period), beside the same 9,600 kernel calls alone; the driver's
// own work is the difference.
#include <benchmark/benchmark.h>

#include "twelve_lines.h"

#include <cmath>
#include <complex>
#include <filesystem>

#include "linedyn/dyncod.h"
#include "linedyn/dynlin.h"
#include "linedyn/line_dynamics.h"
#include "linedyn/lindrv.h"
#include "linedyn/run_context.h"
#include "linestatics/catenary.h"
#include "linestatics/catsolve.h"
#include "linestatics/line_tables.h"
#include "session/case_record.h"
#include "sysutl/units.h"
#include "vessel/motion_file.h"
#include "vessel/wave_grid.h"

namespace {

using bench_lines::build_twelve_lines;
using bench_lines::kLines;
constexpr int kPeriods = 100;
constexpr int kHeadings = 2;
// File-scope arrays shared by the set-up and both benchmarks; being static they start at zero, and
// setup_case passes the first to build_twelve_lines and the first two to LINDRV.
float d_ranchr[150];
float d_zanchr[150];
float d_angdpt[150];

// Builds one complete case in the global records. The resets come first so that nothing set below
// is cleared, and LINDRV comes last because it works on the finished lines, wave grid and depth.
void setup_case() {
  reset_line_tables();
  reset_case_record();
  reset_catenary_dynamics();
  reset_line_loads();
  ldyn::reset_line_dynamics_run();
  ldyn::RunContext& r = ldyn::run();
  r.KFIRST = r.SGFRST = r.KFRSTP = r.FOBLQ_FRSTIM = 0;
  static const auto dir = std::filesystem::temp_directory_path() / "quelda_dynlin_bench";
  // The working directory moves before any unit is opened, since Diagnostics.qrpt and FAIRMOT are
  // opened by bare name and so land in this scratch directory.
  std::filesystem::create_directories(dir);
  std::filesystem::current_path(dir);
  qio::open_unit(qio::kServerUnit, "Diagnostics.qrpt", qio::Form::Text, qio::Mode::Write);
  build_twelve_lines(76.0f, d_ranchr);
  TPCM& c = tpcm();
  c.EDUNIT = qio::kServerUnit;
  c.DEPTH = 150.0f;
  c.DOHINGE = 1;
  c.RMSFLG = 1;
  c.LRANDM = 1;
  for (int l = 1; l <= kLines; ++l) {
    d_angdpt[l - 1] = 30.0f * static_cast<float>(l);
    outcom_at(outcom().DZTOTL, l, 4, 1) = 150.0f;
  }
  WavcomRecord& wc = wavcom();
  wc.G = 9.8f;
  wc.SWH = 4.0f;
  wc.GAUSFK = 3.5f;
  c.NWP = kPeriods;
  wc.DT = 0.2f;
  // Periods run from 4.0 to 23.8 s in steps of 0.2, so the frequencies fall along the grid, from
  // about 1.57 to 0.26 rad/s.
  for (int i = 0; i < kPeriods; ++i) {
    c.T[i] = 4.0f + 0.2f * static_cast<float>(i);
    wc.W[i] = 6.2831855f / c.T[i];
    wc.W2[i] = wc.W[i] * wc.W[i];
    const double wp = 2 * M_PI / 10.0;
    // A Pierson-Moskowitz spectrum with its peak at 10 s: the factor 5 is 5/16 times the square of
    // the wave height 4 set in SWH, so the two must change together. At the peak frequency, 0.628,
    // the density is 5 / 0.628 * exp(-1.25), about 2.28.
    wc.WPSD[i] = static_cast<float>(5.0 * std::pow(wp, 4) / std::pow(wc.W[i], 5) *
                                    std::exp(-1.25 * std::pow(wp / wc.W[i], 4)));
  }
  qio::open_unit(20, "FAIRMOT", qio::Form::Binary, qio::Mode::Write);
  motion_file::write_file_header(20, kHeadings);
  for (int h = 0; h < kHeadings; ++h) {
    motion_file::write_heading_record(20, {0.0f, true});
    motion_file::write_heading_header(20, {kHeadings, 0, 0, 1, 0.0f});
    // Points go out line by line with the periods innermost, 12 * 100 under each heading and 2,400
    // in the file; the counts must agree with kHeadings and NWP.
    for (int l = 0; l < kLines; ++l)
      for (int p = 0; p < kPeriods; ++p) {
        // The same motion is written at every point, with the fields not named below left at their
        // initial values.
        motion_file::PointRecord rec{};
        rec.CQRX = {0.2f, 0.1f};
        rec.CQRY = {0.05f, 0.0f};
        rec.CQRZ = {0.8f, 0.3f};
        rec.CQFLD_Y = {0.01f, 0.0f};
        {
          motion_file::RecordBatch batch;
          batch.add_point_record(rec);
          batch.flush(20);
        }
      }
  }
  qio::close_unit(20);
  LINDRV(d_ranchr, d_zanchr);
}

void BM_DynlinPass12Lines100Periods2HeadingsHinge(benchmark::State& state) {
  setup_case();
  const float vesloc[3] = {0, 0, 0};
  for (auto _ : state) {
    DYNLIN(d_ranchr, d_zanchr, d_angdpt, 0, "bench", qio::kServerUnit, vesloc, 4);
    benchmark::DoNotOptimize(outcom().TPRMSP[0]);
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_DynlinPass12Lines100Periods2HeadingsHinge)->Unit(benchmark::kMillisecond);

// The same kernel calls without the driver (line 12's state current).
void BM_DynlinKernelCallsAlone(benchmark::State& state) {
  // The same set-up as the driver benchmark, so the two times can be subtracted.
  setup_case();
  CatcomRecord& K = catcom();
  double tx = 0;
  bool skp = false;
  std::complex<float> a, b, cc, dd, e, f, g, h, np[26], nm[26], xt[26], ad[26];
  float sp = 0, sm = 0, xc = 0;
  for (auto _ : state) {
    // 2 headings * 12 lines * 4 calls give 96 rounds of 100 periods, which is the 9,600 calls.
    for (int n = 0; n < kHeadings * kLines * 4; ++n) {
      for (int i = 0; i < kPeriods; ++i) {
        // The top motion is scaled by 1, 1.5, 2 and 2.5 over each group of four calls. Both end
        // motions are set again before each call, so nothing left in them by the previous one
        // carries over.
        K.CAFLD = std::complex<float>(0.8f, 0.3f) * (1.0f + 0.5f * static_cast<float>(n % 4));
        K.CABOT = {0.0f, 0.0f};
        DYNCOD(kLines, tx, skp, 6.2831855f / tpcm().T[i], 0.001f, 0.0f, a, b, cc, dd, e, f, g, h, sp, sm, d_ranchr,
               np, nm, xt, ad, tpcm().GETNODE, xc, false);
        benchmark::DoNotOptimize(e);
      }
    }
  }
  // One item is the full set of 9,600 calls, the counterpart of one driver pass.
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_DynlinKernelCallsAlone)->Unit(benchmark::kMillisecond);

}  // namespace
