// Line dynamics speed: the mean line state of 12 lines (LINDRV) and the
// dynamic tension kernel (DYNCOD) of a 3-element chain-wire-chain line over
// 100 wave frequencies, on its linear and its nonlinear path.  Items are
// kernel calls (or LINDRV passes).
#include <benchmark/benchmark.h>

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

constexpr int kRows = 40;
constexpr int kLines = 12;
float g_ranchr[150];
float g_zanchr[150];

// Twelve lines of one chain-wire-chain type in 150 m of water, tables of one
// layer built with the catenary solver.
void setup() {
  reset_line_tables();
  reset_case_record();
  reset_catenary_dynamics();
  ldyn::reset_line_dynamics_run();
  ldyn::RunContext& r = ldyn::run();
  r.KFIRST = r.SGFRST = r.KFRSTP = r.FOBLQ_FRSTIM = 0;  // no questions
  TPCM& c = tpcm();
  c.NUNTS = 1;
  c.SIMTYP = 15;
  c.EDUNIT = 6;
  c.DWATR = 1025.0f;
  c.NLIN = kLines;
  c.NTYP = 1;
  c.NLINE[0] = kLines;
  c.NELEM[0] = 3;
  c.ANCTYP[0] = 1;
  c.ANCHGT[0] = 150.0f;
  c.NLAYER = 1;
  c.NUMTAB() = kRows;
  const float len[3] = {60, 800, 700};
  const float w[3] = {0.15f, 0.04f, 0.15f};
  const float a1[3] = {1.25e-5f, 2.0e-5f, 1.25e-5f};
  const float d[3] = {76.0f, 90.0f, 76.0f};
  for (int i = 0; i < 3; ++i) {
    c.SLEN[0][i] = len[i];
    c.WETWT[0][i] = w[i];
    c.ALPHA[0][i][0] = a1[i];
    c.DIAM[0][i] = d[i];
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
    g_ranchr[l - 1] = L.SEPVES[0][0][10 + l];
  }
}

void BM_LineDerivatives12Lines(benchmark::State& state) {
  setup();
  for (auto _ : state) {
    LINDRV(g_ranchr, g_zanchr);
    benchmark::DoNotOptimize(catcom().DTFDXF[kLines - 1]);
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_LineDerivatives12Lines)->Unit(benchmark::kMicrosecond);

void BM_DynamicTension100Frequencies(benchmark::State& state) {
  setup();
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
