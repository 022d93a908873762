// Wave forces of the ship's equivalent box with its RAOs, and of the disc
// buoy, over a 99-period grid: one heading pass each, as every force
// evaluation of an equilibrium search with these hulls runs them.
#include <benchmark/benchmark.h>

#include <cmath>
#include <utility>

#include "hulls/disc/disc_forces.h"
#include "hulls/ship/ship_box.h"
#include "hulls/ship/ship_forces.h"
#include "hulls/ship/ship_raos.h"
#include "session/case_record.h"
#include "vessel/vessel_work.h"
#include "vessel/wave_grid.h"

namespace {

// A 99-period grid from 3 s to 22.6 s in 200 m of water (finite-depth wave
// numbers by a few Newton steps).
void grid() {
  reset_case_record();
  reset_wave_grid();
  reset_vessel_work();
  TPCM& t = tpcm();
  WavcomRecord& wc = wavcom();
  HimemRecord& h = himem();
  set_work_layout(h);
  t.NWP = 99;
  t.DEPTH = 200.0f;
  t.EDUNIT = 6;
  t.IUNIT = 6;
  t.NUNTS = 1;
  t.DWATR = 1025.0f;
  wc.G = 9.8f;
  wc.RHOWTR = 0.001f * t.DWATR / wc.G;
  wc.DURFAC = 1.2f;
  h.WCONST = std::sqrt(t.DEPTH / wc.G);
  for (int i = 0; i < 99; ++i) {
    t.T[i] = 3.0f + 0.2f * static_cast<float>(i);
    const double w = 6.283185307179586 / t.T[i];
    double k = w * w / 9.8;
    for (int n = 0; n < 30; ++n) k = w * w / (9.8 * std::tanh(k * 200.0));
    wc.W[i] = static_cast<float>(w);
    wc.W2[i] = static_cast<float>(w * w);
    wc.WVK[i] = static_cast<float>(k);
    h.rl(h.LCNW + i) = wc.W[i];
    h.rl(h.LCNW2 + i) = wc.W2[i];
    h.rl(h.LCNWK + i) = wc.WVK[i];
  }
  wc.IRAO = 1;
  wc.BIGWVS = 1;
  h.RAOANG[0] = 30.0f;
}

void BM_ShipForcesAndRaos(benchmark::State& state) {
  grid();
  TPCM& t = tpcm();
  t.VESTYP() = 1;
  t.DISPL() = 200.0f * 32.0f * 12.0f * 1.025f;
  t.VKB() = 6.0f;
  t.VKMT() = 6.0f + 32.0f * 32.0f / 144.0f;
  t.VKML() = 6.0f + 200.0f * 200.0f / 144.0f;
  t.VKG() = 10.0f;
  t.AWP() = 6400.0f;
  t.PGYR() = 50.0f;
  t.RGYR() = 12.0f;
  t.YGYR() = 52.0f;
  t.SLPHT = 4.0f;
  t.VFWD() = 2.0f;
  SHPCHR();
  int pass = 0;
  SHPFRC(pass);
  pass = 5;
  for (auto _ : state) {
    SHPFRC(pass);
    SHPRAO();
    benchmark::DoNotOptimize(std::as_const(himem()).cx(1));
  }
}
BENCHMARK(BM_ShipForcesAndRaos)->Unit(benchmark::kMicrosecond);

void BM_DiscForces(benchmark::State& state) {
  grid();
  TPCM& t = tpcm();
  HimemRecord& h = himem();
  const float r = 10.0f, d = 5.0f;
  t.VESTYP() = 4;
  t.DRAFT() = d;
  t.AWP() = 3.1415927f * r * r;
  h.EPS = 1e-5f;
  h.RADIUS = r;
  h.EDRAFT = d;
  h.SDRAFT = d / r;
  h.GMT = h.GML = 2.0f;
  h.DELTA = t.AWP() * d;
  h.HVM1 = h.DELTA;
  h.HVMAS = 1.8f * h.DELTA;
  h.TQCNST = 0.3f;
  h.HCONST = r * r * r;
  h.PCONST = h.HCONST * r * r;
  h.PTCH1 = 40.0f * h.DELTA;
  h.PTCHI = h.ROLI = 45.0f * h.DELTA;
  h.PMAS1 = h.RMAS1 = 5.0f * h.DELTA;
  h.SGMAS = 1.3f * h.DELTA;
  h.WH = h.WP = h.WR = 0.6f;
  int pass = 5;
  for (auto _ : state) {
    DSKFRC(pass);
    benchmark::DoNotOptimize(std::as_const(himem()).cx(1));
  }
}
BENCHMARK(BM_DiscForces)->Unit(benchmark::kMicrosecond);

}  // namespace
