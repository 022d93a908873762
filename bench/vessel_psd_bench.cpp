// Wave spectra on a 99-period grid (mean JONSWAP, TMA) and the rigid-body
// response moments with and without forward speed.
#include <benchmark/benchmark.h>

#include <cmath>

#include "session/case_record.h"
#include "vessel/response_variance.h"
#include "vessel/vessel_work.h"
#include "vessel/wave_grid.h"
#include "vessel/wave_psd.h"

namespace {

// A 99-period grid from 2 s to 21.6 s in 100 m of water, laid out in the
// work array, with a Bretschneider sea in spectrum slot 1 and heave RAOs.
void set_up() {
  reset_case_record();
  reset_wave_grid();
  reset_vessel_work();
  TPCM& t = tpcm();
  WavcomRecord& wc = wavcom();
  HimemRecord& h = himem();
  set_work_layout(h);
  t.NWP = 99;
  t.DEPTH = 100.0f;
  t.EDUNIT = 6;
  t.JONPL = 0.07f;
  t.JONPG = 0.09f;
  t.JONGAM = 3.3f;
  wc.G = 9.8f;
  for (int i = 0; i < 99; ++i) {
    t.T[i] = 2.0f + 0.2f * static_cast<float>(i);
    const float w = 6.2831855f / t.T[i];
    wc.W[i] = w;
    wc.W2[i] = w * w;
    h.rl(h.LCNW + i) = w;
    h.rl(h.LCNW2 + i) = w * w;
    h.rl(h.LCNWK + i) = w * w / 9.8f;
    h.HVRAO()[i] = {1.0f / (1.0f + w), 0.1f * w};
  }
  wc.TS = 2.0f;
  wc.DT = 0.2f;
  wc.NW = 98;
  float hs = 4.0f, tp = 10.0f, wpk = 0.0f, wkpk = 0.0f;
  WVSPEC(6, h.rl_span(h.LCNPSD, 100), hs, tp, wpk, wkpk, 0);
  wc.IRAO = 1;
  h.RAOANG[0] = 30.0f;
  h.LFRFLG = 0;
}

void spectrum(benchmark::State& state, int code) {
  set_up();
  float psd[100];
  for (auto _ : state) {
    float hs = 4.0f, tp = 10.0f, wpk = 0.0f, wkpk = 0.0f;
    WVSPEC(code, psd, hs, tp, wpk, wkpk, 0);
    benchmark::DoNotOptimize(psd);
  }
}
void BM_WVSPEC_MeanJonswap99(benchmark::State& state) { spectrum(state, 2); }
void BM_WVSPEC_Tma99(benchmark::State& state) { spectrum(state, 10); }
BENCHMARK(BM_WVSPEC_MeanJonswap99);
BENCHMARK(BM_WVSPEC_Tma99);

void moments(benchmark::State& state, float speed) {
  set_up();
  tpcm().VFWD() = speed;
  HimemRecord& h = himem();
  for (auto _ : state) {
    STATCM(h.LCNHV, h.LCNPSD, h.LCNSIG);
    benchmark::DoNotOptimize(h.rl(h.LCNSIG));
  }
}
void BM_STATCM_NoSpeed(benchmark::State& state) { moments(state, 0.0f); }
void BM_STATCM_Speed(benchmark::State& state) { moments(state, 3.0f); }
BENCHMARK(BM_STATCM_NoSpeed);
BENCHMARK(BM_STATCM_Speed);

}  // namespace
