// One net mean force plus yaw moment of a four-column tension-leg platform
// in wind, current, sea and swell (drift model 7, the motion refresh a
// no-op), as the equilibrium calls them at every iteration (at the same
// heading, and at a new heading every pass), and one slowly varying
// member-drag call.
#include <benchmark/benchmark.h>

#include <cmath>

#include "bench_hooks.h"
#include "analysis/equilibrium.h"
#include "envloads/current_profile.h"
#include "envloads/load_hooks.h"
#include "envloads/net_force.h"
#include "envloads/run_context.h"
#include "envloads/sines.h"
#include "envloads/wave_drag.h"
#include "hulls/semi/simcom.h"
#include "vessel/psdpek.h"
#include "session/case_record.h"
#include "vessel/motion_stats.h"
#include "vessel/wave_grid.h"
#include "vexnal/waves.h"

namespace {

void platform() {
  reset_case_record();
  reset_wave_grid();
  reset_equilibrium();
  reset_motion_stats();
  reset_semi_members();
  reset_sines();
  envl::reset_envloads_run();
  envl::bind_motion_refresh(&bench_hooks::no_refresh);
  envl::bind_spectrum_peak(&PSDPEK);
  TPCM& t = tpcm();
  t.NWP = 99;
  t.DEPTH = 300.0f;
  t.NUNTS = 1;
  t.EDUNIT = 6;
  t.SIMTYP = 14;
  t.DWATR = 1025.0f;
  t.LWL() = 90.0f;
  t.BWL() = 90.0f;
  t.DRAFT() = 30.0f;
  t.VESTYP() = 5;
  t.SEMI_LIKE() = 1;
  t.LWVCOF() = 0x777;
  t.LWBARG() = 0x555;
  t.LCBARG() = 0x777;
  t.WVDGCX() = t.WVDGCY() = t.WVDGCM() = 1.0f;
  t.VWDFAC() = t.VWDRGFC() = 1.0f;
  t.XWNDAR() = t.YWNDAR() = 2000.0f;
  t.XCURAR() = t.YCURAR() = 1500.0f;
  t.LWIND = t.LCURNT = t.LRANDM = t.LSWELL = 1;
  t.WNDHDG = 200.0f;
  t.CURHDG = 170.0f;
  t.CURSPD = 2.0f;
  t.SEAHDG[0] = 190.0f;
  t.SWLHDG = 150.0f;
  CURPROF.NCURNTPF = 2;
  CURPROF.DPTHIPF[0] = 150.0f;
  CURPROF.DPTHIPF[1] = 300.0f;
  CURPROF.VELIPF[0] = CURPROF.VELIPF[1] = 2.0f;
  CURPROF.CURHDGPF[0] = CURPROF.CURHDGPF[1] = 170.0f;
  t.NCYL = 4;
  const float x[4] = {35, -35, -35, 35}, y[4] = {35, 35, -35, -35};
  for (int m = 0; m < 4; ++m) {
    t.RCYLB[m][0] = x[m];
    t.RCYLB[m][1] = y[m];
    t.XAREA[m] = 200.0f;
    t.CYLCD[m][0] = t.CYLCD[m][1] = 1.0f;
    simcom().LPIERCE[m] = 1;
    simcom().CYLLEN[m] = 40.0f;
    simcom().DIRVEC[m][2] = 1.0f;
  }
  WavcomRecord& wc = wavcom();
  wc.G = 9.8f;
  wc.DT = 0.25f;
  const float s = std::sqrt(t.DEPTH / wc.G);
  for (int i = 0; i < 99; ++i) {
    const float w = 6.2831855f / (4.0f + 0.25f * static_cast<float>(i));
    wc.W[i] = w;
    wc.W2[i] = w * w;
    float kh = 0.0f;
    WAVVEC(w * s, kh);
    wc.WVK[i] = kh / t.DEPTH;
    wc.WPSD[i] = 0.3125f * 36.0f * 0.1559f / std::pow(w, 5.0f) * std::exp(-1.25f * 0.1559f / std::pow(w, 4.0f));
    wc.SWLPSD[i] = 0.5f * std::exp(-std::pow((w - 0.45f) / 0.04f, 2.0f));
  }
  wc.BOWCF = wc.BEAMCF = 0.001f * t.DWATR * 90.0f;
  SINES.WNDCOF = 0.001f;
  SINES.HOVERD = 10.0f;
  PascomRecord& p = pascom();
  p.MENWLX = p.MENWLY = 16.0f;
  p.VTCRPS = p.VTCRRS = 20.0f;
  for (int k = 0; k < 3; ++k)
    for (int i = 0; i < 100; ++i) {
      p.RLRAOH2[k][i] = 0.8f;
      p.HRAO[k][i] = 0.3f;
      p.HOR_WAV_RAO[k][i] = {0.2f, 0.1f};
      p.ANG_WAV_RAO[k][i] = {0.001f, 0.0005f};
    }
}

void BM_NETFOR_TORQUE_Platform(benchmark::State& state) {
  platform();
  float acc = 0.0f;
  for (auto _ : state) {
    float p[16], fx, fy, ang;
    NETFOR(p[0], p[1], p[2], p[3], p[4], p[5], p[6], p[7], p[8], p[9], p[10], p[11], p[12], p[13], p[14], p[15], fx,
           fy, ang, 0.1f, true);
    acc += fx + fy + TORQUE(0.1f);
    benchmark::DoNotOptimize(acc);
  }
}
BENCHMARK(BM_NETFOR_TORQUE_Platform)->Unit(benchmark::kMillisecond);

// The loads of one equilibrium pass, each at a heading of its own (so no
// member statistics of an earlier pass serve): the net force, then the yaw
// moment on the motions the net force refreshed.
void BM_NETFOR_TORQUE_NewHeadingEveryPass(benchmark::State& state) {
  platform();
  float acc = 0.0f;
  int pass = 0;
  for (auto _ : state) {
    const float heading = 0.1f + 1.0e-5f * static_cast<float>(pass++ % 4096);
    float p[16], fx, fy, ang;
    NETFOR(p[0], p[1], p[2], p[3], p[4], p[5], p[6], p[7], p[8], p[9], p[10], p[11], p[12], p[13], p[14], p[15], fx,
           fy, ang, heading, true);
    acc += fx + fy + TORQUE(heading);
    benchmark::DoNotOptimize(acc);
  }
}
BENCHMARK(BM_NETFOR_TORQUE_NewHeadingEveryPass)->Unit(benchmark::kMillisecond);

void BM_DRAGF_SEMI_Spectral(benchmark::State& state) {
  platform();
  envl::CrossSpectra a, b, c, d;
  float acc = 0.0f;
  for (auto _ : state) {
    float wc = 0.03f, fd = 0, fr = 0;
    DRAGF_SEMI(1, 1, 0.2f, std::span<const float>(wavcom().WPSD, 100), wc, fd, fr, 1, a, b, c, d, true);
    acc += fd + fr;
    benchmark::DoNotOptimize(acc);
  }
}
BENCHMARK(BM_DRAGF_SEMI_Spectral)->Unit(benchmark::kMillisecond);

}  // namespace
