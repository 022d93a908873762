// Regular-wave line dynamics driver speed: one DYNLIN pass of 12 lines, 100
// periods and 2 headings with the hinge analysis on (four kernel calls per
// line and period), beside the same 9,600 kernel calls alone; the driver's
// own work is the difference.
#include <benchmark/benchmark.h>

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

constexpr int kRows = 40;
constexpr int kLines = 12;
constexpr int kPeriods = 100;
constexpr int kHeadings = 2;
float d_ranchr[150];
float d_zanchr[150];
float d_angdpt[150];

void setup_case() {
  reset_line_tables();
  reset_case_record();
  reset_catenary_dynamics();
  reset_line_loads();
  ldyn::reset_line_dynamics_run();
  ldyn::RunContext& r = ldyn::run();
  r.KFIRST = r.SGFRST = r.KFRSTP = r.FOBLQ_FRSTIM = 0;
  static const auto dir = std::filesystem::temp_directory_path() / "quelda_dynlin_bench";
  std::filesystem::create_directories(dir);
  std::filesystem::current_path(dir);
  qio::open_unit(qio::kServerUnit, "Diagnostics.qrpt", qio::Form::Text, qio::Mode::Write);
  TPCM& c = tpcm();
  c.NUNTS = 1;
  c.SIMTYP = 15;
  c.EDUNIT = qio::kServerUnit;
  c.DWATR = 1025.0f;
  c.DEPTH = 150.0f;
  c.NLIN = kLines;
  c.NTYP = 1;
  c.NLINE[0] = kLines;
  c.NELEM[0] = 3;
  c.ANCTYP[0] = 1;
  c.ANCHGT[0] = 150.0f;
  c.NLAYER = 1;
  c.NUMTAB() = kRows;
  c.DOHINGE = 1;
  c.RMSFLG = 1;
  c.LRANDM = 1;
  const float len[3] = {60, 800, 700};
  const float w[3] = {0.15f, 0.04f, 0.15f};
  const float a1[3] = {1.25e-5f, 2.0e-5f, 1.25e-5f};
  for (int i = 0; i < 3; ++i) {
    c.SLEN[0][i] = len[i];
    c.WETWT[0][i] = w[i];
    c.ALPHA[0][i][0] = a1[i];
    c.DIAM[0][i] = 76.0f;
    c.COFMST[0][i] = 1.0f;
    c.COFDMT[0][i] = 1.2f;
  }
  LincomRecord& L = LINCOM;
  L.MIDLYR = 1;
  L.ITYP = 1;
  L.DELTAZ = 150.0f;
  float topt1 = 0.5f, topt2 = 5.0f;
  for (int r2 = 0; r2 < kRows; ++r2) {
    L.HLOD[r2] = 5.0f + 10.0f * r2;
    L.DPHLD = L.HLOD[r2];
    SCLWLD(L.SCLWT, c.WETWT[0], L.DPHLD, 3);
    BETALD(c.ALPHA[0], L.BETA, L.DPHLD, 3);
    ITER8P(topt1, topt2);
    L.SEPVES[0][0][r2] = static_cast<float>(XDIST(L.SCLWT, L.SECARR, L.TMPTAN, L.BETA, 3, 3, 1, c.SLEN[0], 0.0));
    L.TOPANG[0][0][r2] = static_cast<float>(std::atan(L.TMPTAN[0]));
    L.TOPTEN[0][0][r2] = static_cast<float>(L.DPHLD * L.SECARR[0]);
  }
  for (int l = 1; l <= kLines; ++l) {
    c.LINTYP[0][l - 1] = l;
    L.LINEID[l - 1] = 1;
    d_ranchr[l - 1] = L.SEPVES[0][0][10 + l];
    d_angdpt[l - 1] = 30.0f * static_cast<float>(l);
    outcom_at(outcom().DZTOTL, l, 4, 1) = 150.0f;
  }
  WavcomRecord& wc = wavcom();
  wc.G = 9.8f;
  wc.SWH = 4.0f;
  wc.GAUSFK = 3.5f;
  c.NWP = kPeriods;
  wc.DT = 0.2f;
  for (int i = 0; i < kPeriods; ++i) {
    c.T[i] = 4.0f + 0.2f * static_cast<float>(i);
    wc.W[i] = 6.2831855f / c.T[i];
    wc.W2[i] = wc.W[i] * wc.W[i];
    const double wp = 2 * M_PI / 10.0;
    wc.WPSD[i] = static_cast<float>(5.0 * std::pow(wp, 4) / std::pow(wc.W[i], 5) *
                                    std::exp(-1.25 * std::pow(wp / wc.W[i], 4)));
  }
  qio::open_unit(20, "FAIRMOT", qio::Form::Binary, qio::Mode::Write);
  motion_file::write_file_header(20, kHeadings);
  for (int h = 0; h < kHeadings; ++h) {
    motion_file::write_heading_record(20, {0.0f, true});
    motion_file::write_heading_header(20, {kHeadings, 0, 0, 1, 0.0f});
    for (int l = 0; l < kLines; ++l)
      for (int p = 0; p < kPeriods; ++p) {
        motion_file::PointRecord rec{};
        rec.CQRX = {0.2f, 0.1f};
        rec.CQRY = {0.05f, 0.0f};
        rec.CQRZ = {0.8f, 0.3f};
        rec.CQFLD_Y = {0.01f, 0.0f};
        motion_file::write_point_record(20, rec);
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
  setup_case();
  CatcomRecord& K = catcom();
  double tx = 0;
  bool skp = false;
  std::complex<float> a, b, cc, dd, e, f, g, h, np[26], nm[26], xt[26], ad[26];
  float sp = 0, sm = 0, xc = 0;
  for (auto _ : state) {
    for (int n = 0; n < kHeadings * kLines * 4; ++n) {
      for (int i = 0; i < kPeriods; ++i) {
        K.CAFLD = std::complex<float>(0.8f, 0.3f) * (1.0f + 0.5f * static_cast<float>(n % 4));
        K.CABOT = {0.0f, 0.0f};
        DYNCOD(kLines, tx, skp, 6.2831855f / tpcm().T[i], 0.001f, 0.0f, a, b, cc, dd, e, f, g, h, sp, sm, d_ranchr,
               np, nm, xt, ad, tpcm().GETNODE, xc, false);
        benchmark::DoNotOptimize(e);
      }
    }
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_DynlinKernelCallsAlone)->Unit(benchmark::kMillisecond);

}  // namespace
