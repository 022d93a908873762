// One full low-frequency response-spectra run (GETSPEC, 91 frequencies) on a
// ship hull with wind, current, sea and two swells: the cross-spectra of the
// three wave systems are formed at every frequency.
#include <benchmark/benchmark.h>

#include <cmath>

#include "bench_hooks.h"
#include "envloads/load_hooks.h"
#include "envloads/sines.h"
#include "lowfreq/modes/det_poly.h"
#include "lowfreq/psd/response_psd.h"
#include "session/case_record.h"
#include "ship_hull_case.h"
#include "vessel/motion_stats.h"
#include "vessel/wave_grid.h"

namespace {

void set_ship_case(GetspecInputs& in) {
  // Must come first: it resets the case, wave grid and motion records that the rest of this
  // function fills, and it sets the hull size and the frequencies wc.W used below.
  bench_hull::set_hull_case(15);
  envl::bind_motion_refresh(&bench_hooks::no_refresh);
  TPCM& t = tpcm();
  t.ISPM = 5;
  t.DWATR = 1025.0f;
  t.VESTYP() = 1;
  t.SEMI_LIKE() = 0;
  // Three 4-bit fields packed in one integer, each holding 6: 6 + 96 + 1536 = 0x666. The two words
  // below pack 3 the same way, giving 0x333.
  t.LWVCOF() = 6 | (6 << 4) | (6 << 8);
  t.LWBARG() = 3 | (3 << 4) | (3 << 8);
  t.LCBARG() = 3 | (3 << 4) | (3 << 8);
  t.XWNDAR() = 1500.0f;
  t.YWNDAR() = 6000.0f;
  t.XCURAR() = 900.0f;
  t.YCURAR() = 5400.0f;
  t.CURFAC() = 1.0f;
  t.VWDFAC() = 1.0f;
  t.VWDRGFC() = 1.0f;
  t.LWIND = 1;
  t.WNDSPD = 40.0f;
  t.WNDHDG = 20.0f;
  t.WNDTYP = 1;
  t.LCURNT = 1;
  t.CURSPD = 2.0f;
  t.CURHDG = 30.0f;
  t.CURTYP = 1;
  t.CURDEN = 0.01f;
  t.LRANDM = 1;
  t.SWHT[0] = 6.0f;
  t.SEAHDG[0] = 10.0f;
  t.LSWELL = 1;
  t.SWELHT = 2.0f;
  t.SWLHDG = 60.0f;
  t.LSWEL2 = 1;
  t.SWELHT2 = 1.5f;
  t.SWLHDG2 = -40.0f;
  WavcomRecord& wc = wavcom();
  for (int i = 0; i < 99; ++i) {
    // The periods repeat the 4 s start and 0.25 s step from which set_hull_case computed wc.W, so
    // T and W describe the same grid only while both formulas agree.
    t.T[i] = 4.0f + 0.25f * static_cast<float>(i);
    const float w = wc.W[i];
    // A Bretschneider-type sea spectrum: 36 is the square of the 6.0 in SWHT[0], and 0.2 is the
    // peak frequency to the fourth power, which puts the peak near 0.67 rad/s or 9.4 s. A new wave
    // height needs the 36 changed too.
    wc.WPSD[i] = 0.3125f * 36.0f * 0.2f / std::pow(w, 5.0f) * std::exp(-1.25f * 0.2f / std::pow(w, 4.0f));
    wc.SWLPSD[i] = 4.0f * std::exp(-40.0f * (w - 0.45f) * (w - 0.45f));
    wc.SWLPSD2[i] = 2.0f * std::exp(-40.0f * (w - 0.55f) * (w - 0.55f));
  }
  PascomRecord& p = pascom();
  for (int k = 0; k < 3; ++k)
    for (int i = 0; i < 100; ++i) {
      p.RLRAO2[k][i] = 0.5f;
      p.FDRGLAT[k][i] = 0.7f;
      p.MDRGLAT[k][i] = 40.0f;
    }
  SINES.WNDCOF = 0.5f * 1.25f * (40.0f * 0.5142f) * (40.0f * 0.5142f) / 1000.0f / 9.8f;
  SINES.CURCOF = 0.5f * 1025.0f * 4.0f * 0.25f / 1000.0f / 9.8f;
  SINES.HOVERD = t.DEPTH / t.DRAFT();

  SlowDriftTerms T;
  T.cosQ_m = std::cos(0.3f);
  T.sinQ_m = std::sin(0.3f);
  T.My_m = 1.5e5f;
  T.Mr_m = 1.1e5f;
  T.Mp_m = 1.4e5f;
  T.wr2_m = 0.6f;
  T.wphi2_m = 2.0f;
  T.dmR_m = 0.05f;
  T.dmP_m = 0.04f;
  T.gamR_m = 0.15f;
  T.gamP_m = 0.2f;
  T.gamPHI_m = 0.25f;
  T.gamY_m = 0.02f;
  T.eps_fac_m = 0.8f;
  T.alpha_fac_m = 1.1f;
  LOAD_AA_3D(T, in.AA);
  // Reads the AA that the line above has just filled, so the order matters.
  DET_COF_3D(std::span<std::complex<float>, 7>(in.DETCOFS), in.AA);
  in.DELTA_W = 3.0f * std::sqrt(2.0f);
  in.wp0_m = 0.04f;
  in.VESANG = 0.1f;
  in.GOFANG = 0.4f;
  // Speeds are converted from knots to m/s before squaring: 40 knots is 20.57 m/s, giving about
  // 423. The value must follow WNDSPD in the case record.
  in.WNDSPD2 = (40.0f * 0.5142f) * (40.0f * 0.5142f);
  in.CURSPD2 = (2.0f * 0.5142f) * (2.0f * 0.5142f);
  in.WNDCOF = SINES.WNDCOF;
  in.CURCOF = SINES.CURCOF;
  in.HOVERD = SINES.HOVERD;
  // These spans only view the arrays in the wave grid record; resetting or refilling that record
  // later changes what GETSPEC reads.
  in.WPSD = std::span<const float>(wc.WPSD, 100);
  in.SWLPSD = std::span<const float>(wc.SWLPSD, 100);
  in.SWLPSD2 = std::span<const float>(wc.SWLPSD2, 100);
  in.cosQ_m = T.cosQ_m;
  in.sinQ_m = T.sinQ_m;
  in.Lct_m = 40.0f;
  in.Frs_m = 3.0e4f;
  in.Fps_m = 3.0e4f;
  in.Fzs_m = 1.0e6f;
  in.WSURG = 0.03f;
  in.WND_CONST = 4.0f * in.WNDSPD2;
  in.CUR_CONST = 4.0f * in.CURSPD2;
  // The square of a radius of 50, which with Lct_m = 40 matches eps_fac_m = 40 / 50 = 0.8 above.
  in.r0_m2 = 2500.0f;
}

void BM_GETSPEC_ShipAllSources(benchmark::State& state) {
  GetspecInputs in;
  set_ship_case(in);
  SourceVariances v{};
  CrossSpec3 wcum = {}, scum = {};
  for (auto _ : state) {
    GETSPEC(in, v, wcum, scum);
    benchmark::DoNotOptimize(v);
  }
  // The two variances from the last pass are printed beside the time, so a change in the computed
  // result shows up along with a change in speed.
  state.counters["F_WAV_VAR_R"] = v.F_WAV_VAR_R;
  state.counters["F_SWL_2_VAR_P"] = v.F_SWL_2_VAR_P;
}
BENCHMARK(BM_GETSPEC_ShipAllSources)->Unit(benchmark::kMillisecond);

}  // namespace
