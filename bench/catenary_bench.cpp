// Catenary solver speed: one layer of a line table, a 3-element chain-wire-chain
// line solved at 90 horizontal tensions, each search started from the
// previous row's root as the table construction does.  Items are solves.
#include <benchmark/benchmark.h>

#include "linestatics/catenary.h"
#include "linestatics/catsolve.h"
#include "linestatics/line_case.h"
#include "linestatics/line_tables.h"
#include "session/case_record.h"

namespace {

constexpr int kRows = 90;

void setup_chain_wire_chain() {
  reset_line_tables();
  reset_case_record();
  const float len[3] = {60, 800, 700};
  const float w[3] = {0.15f, 0.04f, 0.15f};
  const float a1[3] = {1.25e-5f, 2.0e-5f, 1.25e-5f};
  lcase::NELEM(1) = 3;
  lcase::ANCTYP(1) = 1;
  lcase::STRESS_STRAIN_FILE(1) = 0;
  for (int i = 0; i < 3; ++i) {
    lcase::SLEN(1)[i] = len[i];
    lcase::WETWT(1)[i] = w[i];
    lcase::ALPHA(1)[i][0] = a1[i];
    lcase::ALPHA(1)[i][1] = 0;
    lcase::ALPHA(1)[i][2] = 0;
  }
  lcase::WLFLAG() = 0;
  lcase::PULLDN() = 0;
  lcase::NBUG() = 0;
  lcase::EDUNIT() = 6;
  LINCOM.ITYP = 1;
  LINCOM.DELTAZ = 150.0f;
  LINCOM.DSLOPE = 0.0;
  for (int r = 0; r < kRows; ++r) LINCOM.HLOD[r] = 5.0f + 5.0f * r;  // 5 .. 450 t
}

void BM_CatenaryTableLayer(benchmark::State& state) {
  setup_chain_wire_chain();
  LincomRecord& L = LINCOM;
  for (auto _ : state) {
    float topt1 = 0.5f;
    float topt2 = 5.0f;
    for (int r = 0; r < kRows; ++r) {
      L.DPHLD = L.HLOD[r];
      SCLWLD(L.SCLWT, lcase::WETWT(1), L.DPHLD, 3);
      BETALD(lcase::ALPHA(1), L.BETA, L.DPHLD, 3);
      ITER8P(topt1, topt2);
      benchmark::DoNotOptimize(L.TMPTAN[0]);
    }
  }
  state.SetItemsProcessed(state.iterations() * kRows);
}
BENCHMARK(BM_CatenaryTableLayer);

}  // namespace
