// Slow-drift kernels: polynomial roots, the normal-mode analysis and one
// 91-frequency sweep of the response-spectrum arithmetic.
#include <benchmark/benchmark.h>

#include <cmath>
#include <array>
#include <complex>
#include <random>
#include <string>
#include <vector>

#include "lowfreq/modes/cpolz.h"
#include "lowfreq/modes/det_poly.h"
#include "lowfreq/modes/eigen_mode.h"
#include "lowfreq/modes/matrix_poly.h"
#include "lowfreq/psd/force_models.h"
#include "lowfreq/psd/response_arith.h"

namespace {

using cf = std::complex<float>;

// A damped, coupled, oblique spread-mooring system with well separated modes.
SlowDriftTerms coupled_terms() {
  const double Mx = 1.0e5, My = 1.5e5, Itur = 4.0e8, Kr = 120.0, Kp = 500.0, Kphi = 4.0e6;
  const double Cx = 900, Cy = 1400, Cr = 1000, Cp = 1300, Cphi = 3.0e6, Q = 0.3, Lct = 40.0, r0 = 50.0;
  const double c = std::cos(Q), s = std::sin(Q);
  // Mr and Mp are the masses along axes turned by Q, and w0 is the frequency that scales the
  // stiffness and damping terms below. With Q = 0.3, Mp is about 1.456e5 and w0 = sqrt(500 /
  // 1.456e5), about 0.0586.
  const double Mr = Mx * c * c + My * s * s, Mp = Mx * s * s + My * c * c, w0 = std::sqrt(Kp / Mp);
  SlowDriftTerms t;
  t.cosQ_m = static_cast<float>(c);
  t.sinQ_m = static_cast<float>(s);
  t.My_m = static_cast<float>(My);
  t.Mr_m = static_cast<float>(Mr);
  t.Mp_m = static_cast<float>(Mp);
  // Squared uncoupled frequencies as ratios to w0 squared: about 0.33 here and 2.91 on the next
  // line, against 1 for the Kp motion. Bringing a ratio close to 1 would lose the separation of
  // the modes.
  t.wr2_m = static_cast<float>((Kr / Mr) / (Kp / Mp));
  t.wphi2_m = static_cast<float>((Kphi / Itur) / (Kp / Mp));
  // The cross terms carry c * s times a difference, so they vanish at Q = 0 or for equal x and y
  // values. Here Mx < My makes dmR_m negative, about -0.135.
  t.dmR_m = static_cast<float>(c * s * (Mx - My) / Mr);
  t.dmP_m = static_cast<float>(c * s * (Mx - My) / Mp);
  t.dcR_m = static_cast<float>(c * s * (Cx - Cy) / (Mr * w0));
  t.dcP_m = static_cast<float>(c * s * (Cx - Cy) / (Mp * w0));
  t.gamR_m = static_cast<float>(Cr / (Mr * w0));
  t.gamP_m = static_cast<float>(Cp / (Mp * w0));
  t.gamPHI_m = static_cast<float>(Cphi / (Itur * w0));
  t.gamY_m = static_cast<float>(Cy / (My * w0));
  t.eps_fac_m = static_cast<float>(Lct / r0);
  t.alpha_fac_m = static_cast<float>(Itur / (My * r0 * r0));
  return t;
}

void BM_CPOLZ_Degree6(benchmark::State& state) {
  // The fixed seed gives the same 64 polynomials in every run, so timings can be compared between
  // runs.
  std::mt19937 rng(42);
  std::uniform_real_distribution<float> u(-3.0f, 3.0f);
  constexpr int kSets = 64;
  std::vector<std::array<cf, 7>> polys(kSets);
  for (auto& p : polys)
    for (cf& c : p) c = cf(u(rng), u(rng));
  cf z[6];
  float h[72];
  int ierr = 0;
  std::string msg(20, ' ');
  std::size_t k = 0;
  for (auto _ : state) {
    CPOLZ(polys[k], 6, z, h, ierr, 6, msg);
    benchmark::DoNotOptimize(z);
    // Stepping through the sets spreads the time over many root patterns instead of one.
    k = (k + 1) % kSets;
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_CPOLZ_Degree6);

void BM_EIGEN_MODE_Damped(benchmark::State& state) {
  const SlowDriftTerms t = coupled_terms();
  cf det[7], freqs[6];
  ModeAmplitudes amps;
  ModeShapes shapes;
  CoefSet3D AA;
  for (auto _ : state) {
    // The 50 and 40 equal r0 and Lct in coupled_terms, where they already form eps_fac_m = 0.8;
    // change both places together.
    EIGEN_MODE(true, true, 50.0f, 40.0f, t, 6, det, freqs, amps, shapes, AA);
    benchmark::DoNotOptimize(freqs);
    benchmark::ClobberMemory();
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_EIGEN_MODE_Damped);

// One response-spectrum sweep: at each of 91 frequencies the dynamic matrix,
// its adjugate, |det|^2, the wind model and the cross-spectral model.
void BM_ResponseSweep91(benchmark::State& state) {
  const SlowDriftTerms t = coupled_terms();
  CoefSet3D AA;
  LOAD_AA_3D(t, AA);
  cf det[7];
  // The determinant coefficients are formed from AA, so LOAD_AA_3D must run first. Neither depends
  // on frequency, which keeps both outside the timed loop.
  DET_COF_3D(det, AA);
  CrossSpec3 X;
  const float CH[3] = {1.2f, -0.8f, 30.0f}, CL[3] = {0.3f, 0.5f, 0.0f};
  CRNT_XSPEC(CH, CL, X);
  float out[91][7];
  for (auto _ : state) {
    for (int i = 0; i < 91; ++i) {
      const float W = 0.05f * static_cast<float>(i + 1);
      CMatrix3 A, L;
      LOAD_aij(cf(W, 0.0f), AA, A);
      // L is built from the A of this same frequency, and both force models below read it, so the
      // three steps cannot be reordered.
      LOAD_LIF(L, A);
      const float DETFAC = DETSQUARED(W, det);
      float* o = out[i];
      WIND_MODEL(o[0], o[1], o[2], t.cosQ_m, t.sinQ_m, 40.0f, 2.0e5f, 3.0e5f, 8.0e8f, 1.5f, 2.5f, 90.0f, L);
      WV_MODEL2(o[3], o[4], o[5], t.cosQ_m, t.sinQ_m, 40.0f, 2.0e5f, 3.0e5f, 8.0e8f, X, L);
      o[6] = DETFAC;
    }
    benchmark::DoNotOptimize(out);
    benchmark::ClobberMemory();
  }
  // Counts frequencies, not sweeps, so the reported rate is per frequency.
  state.SetItemsProcessed(state.iterations() * 91);
}
BENCHMARK(BM_ResponseSweep91);

}  // namespace
