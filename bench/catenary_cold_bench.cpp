// Cold catenary solves: one line at one horizontal tension, each search
// started from the same wide bracket (no previous root to start from), over a
// fixed set of lines: slack (long grounded chain at a small tension),
// grounded (chain-wire-chain touching down on the wire), lifted (anchor end
// off the seabed) and taut (an elastic line pulled nearly straight).  Items
// are solves; a solve is the set-up of the scaled weights and compliances
// and the search.
#include <benchmark/benchmark.h>

#include <vector>

#include "linestatics/catenary.h"
#include "linestatics/catsolve.h"
#include "linestatics/line_case.h"
#include "linestatics/line_tables.h"
#include "session/case_record.h"

namespace {

struct Element {
  float len, w, a1;
};
struct ColdCase {
  const char* name;
  std::vector<Element> line;
  float deltaz;
  double H;
  bool lifted;  // the anchor end leaves the seabed
};

const std::vector<ColdCase>& cases() {
  static const std::vector<ColdCase> k = {
      {"slack", {{3000, 0.1f, 1.0e-5f}}, 960, 5.0, false},
      {"grounded", {{60, 0.15f, 1.25e-5f}, {800, 0.04f, 2.0e-5f}, {700, 0.15f, 1.25e-5f}}, 150, 50.0, false},
      {"lifted", {{100, 0.15f, 1.25e-5f}, {700, 0.04f, 2.0e-5f}, {200, 0.15f, 1.25e-5f}}, 600, 400.0, true},
      {"taut", {{1000, 0.01f, 2.0e-4f}}, 600, 800.0, true},
  };
  return k;
}

void setup() {
  reset_line_tables();
  reset_case_record();
  int t = 0;
  for (const ColdCase& c : cases()) {
    ++t;
    lcase::NELEM(t) = static_cast<int>(c.line.size());
    lcase::ANCTYP(t) = 1;
    lcase::STRESS_STRAIN_FILE(t) = 0;
    for (std::size_t i = 0; i < c.line.size(); ++i) {
      lcase::SLEN(t)[i] = c.line[i].len;
      lcase::WETWT(t)[i] = c.line[i].w;
      lcase::ALPHA(t)[i][0] = c.line[i].a1;
    }
  }
  lcase::WLFLAG() = 0;
  lcase::PULLDN() = 0;
  lcase::NBUG() = 0;
  lcase::EDUNIT() = 6;
  LINCOM.DSLOPE = 0.0;
}

void solve(int t) {
  const ColdCase& c = cases()[static_cast<std::size_t>(t - 1)];
  LincomRecord& L = LINCOM;
  L.ITYP = t;
  L.DELTAZ = c.deltaz;
  L.DPHLD = c.H;
  const int ne = static_cast<int>(c.line.size());
  SCLWLD(L.SCLWT, lcase::WETWT(t), L.DPHLD, ne);
  BETALD(lcase::ALPHA(t), L.BETA, L.DPHLD, ne);
  float t1 = 0.05f;
  float t2 = 30.0f;
  ITER8P(t1, t2);
}

bool solves_as_described(int t) {
  solve(t);
  const bool lifted = LINCOM.BOTLN == 0.0 && LINCOM.TMPTAN[lcase::NELEM(t)] > 0.0;
  return lifted == cases()[static_cast<std::size_t>(t - 1)].lifted;
}

void BM_CatenaryColdSolve(benchmark::State& state) {
  setup();
  const int t = static_cast<int>(state.range(0));
  state.SetLabel(cases()[static_cast<std::size_t>(t - 1)].name);
  if (!solves_as_described(t)) state.SkipWithError("the line does not solve as described");
  for (auto _ : state) {
    solve(t);
    benchmark::DoNotOptimize(LINCOM.TMPTAN[0]);
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_CatenaryColdSolve)->DenseRange(1, 4);

void BM_CatenaryColdSolveAllFour(benchmark::State& state) {
  setup();
  for (int t = 1; t <= 4; ++t)
    if (!solves_as_described(t)) state.SkipWithError("a line does not solve as described");
  for (auto _ : state) {
    for (int t = 1; t <= 4; ++t) {
      solve(t);
      benchmark::DoNotOptimize(LINCOM.TMPTAN[0]);
    }
  }
  state.SetItemsProcessed(state.iterations() * 4);
}
BENCHMARK(BM_CatenaryColdSolveAllFour);

}  // namespace
