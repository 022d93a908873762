// The closing phases of the slow-drift analysis on the analysis context.
#include "lowfreq/driver/closing_phases.h"

#include <complex>

#include "lowfreq/driver/extremes_phase.h"
#include "lowfreq/driver/final_modes.h"
#include "lowfreq/driver/qdynam.h"
#include "lowfreq/driver/td_handoff.h"
#include "lowfreq/qdynam_context.h"

namespace {

// Rebuilt on each call, so damped_modes_and_spectra and mode_results each see the context as it
// stands at their own call. A field added to FinalModeInputs must be copied here too, else it
// silently keeps its default.
FinalModeInputs mode_inputs(const QdynamContext& c) {
  FinalModeInputs in;
  in.T = slowdrift::context_terms(c);
  in.SPREAD = c.SPREAD;
  in.Lct_m = c.Lct_m;
  in.wp0_m = c.wp0_m;
  in.r0_m2 = c.r0_m2;
  in.Frs_m = c.Frs_m;
  in.Fps_m = c.Fps_m;
  in.Fzs_m = c.Fzs_m;
  for (int i = 0; i < 3; ++i) in.RFREQS0[i] = c.RFREQS0[i];
  in.Cx_m = c.Cx_m;
  in.Cy_m = c.Cy_m;
  in.Cz_m = c.Cz_m;
  // The source comes first and the mode second; final_modes_and_spectra hands this array on as 48
  // flat values, so the order matters.
  for (int s = 0; s < 16; ++s)
    for (int m = 0; m < 3; ++m) in.ENV_CDAMP[s][m] = c.ENV_CDAMP[s][m];
  in.CRMrsq = c.CRMrsq();
  in.CPMrsq = c.CPMrsq();
  in.CZMrsq = c.CZMrsq();
  in.CRHlsq = c.CRHlsq();
  in.CPHlsq = c.CPHlsq();
  in.CZHlsq = c.CZHlsq();
  in.EQ_MASS_MODE1 = c.EQ_MASS_MODE1;
  in.EQ_MASS_MODE2 = c.EQ_MASS_MODE2;
  for (int i = 0; i < 3; ++i)
    for (int j = 0; j < 3; ++j) in.CU[i][j] = c.CU[i][j];
  in.WNDSPD2 = c.WNDSPD2;
  in.CURSPD2 = c.CURSPD2;
  in.KTSCNV = c.KTSCNV;
  return in;
}

// The densities of the wave variance routines (their mode order X, Y, Z, 4,
// 5 into the order X, Y, 4, 5, Z).
WaveDensities densities(const QdynamContext& c) {
  WaveDensities d;
  // from[a] is the position in the wave routines' order: output 2 (mode 4) reads v[3] and output 4
  // (Z) reads v[2]. The output order must match the Axis enumeration with which the peak factors
  // index these arrays.
  const int from[5] = {0, 1, 3, 4, 2};
  const ModeFive* spt[3] = {&c.SPTWV, &c.SPTSW, &c.SPTSW_2};
  const ModeFive* rf[3] = {&c.SWVRF, &c.SSWRF, &c.SSWRF_2};
  const ModeFive* dg[3] = {&c.SWVDG, &c.SSWDG, &c.SSWDG_2};
  for (int a = 0; a < 5; ++a)
    for (int s = 0; s < 3; ++s) {
      d.SPT[a][s] = spt[s]->v[from[a]];
      d.RF[a][s] = rf[s]->v[from[a]];
      d.DG[a][s] = dg[s]->v[from[a]];
    }
  return d;
}

// Needs c.FRAME, which periods_and_handoff fills, so both phases that call this must run after it.
PeakPhaseInputs peak_inputs(const QdynamContext& c) {
  PeakPhaseInputs p;
  p.frame = c.FRAME;
  p.WVGLREL = c.WVGLREL;
  p.SWGLREL = c.SWGLREL;
  p.SWGLREL_2 = c.SWGLREL_2;
  // Three reflection forces come first, then the three drag forces, since one_mode takes forces[s]
  // and forces[3 + s] for wave system s.
  const float ft1[6] = {c.FT1WVR, c.FT1SWR, c.FT1SWR_2, c.FT1WVD, c.FT1SWD, c.FT1SWD_2};
  const float ft2[6] = {c.FT2WVR, c.FT2SWR, c.FT2SWR_2, c.FT2WVD, c.FT2SWD, c.FT2SWD_2};
  for (int i = 0; i < 6; ++i) {
    p.FT1[i] = ft1[i];
    p.FT2[i] = ft2[i];
  }
  return p;
}

}  // namespace

namespace slowdrift_closing {

bool damped_modes_and_spectra() {
  QdynamContext& c = qdynam_context();
  final_modes_and_spectra(mode_inputs(c), c.FINAL);
  return false;
}

// Scales the variances inside c.FINAL in place, so it may run just once after each
// damped_modes_and_spectra; a second call would multiply them by the dimensional factors again.
bool mode_results() {
  QdynamContext& c = qdynam_context();
  ::mode_results(mode_inputs(c), c.FINAL);
  return false;
}

// The periods and the frame are set before the hand-off, so they stand in the records even when
// the hand-off returns true and ends the analysis. The peak factors read both.
bool periods_and_handoff() {
  QdynamContext& c = qdynam_context();
  natural_periods();
  mode_frame_inputs(c.NOT_LEGACY, densities(c), c.FRAME);
  HandoffInputs h;
  h.SPREAD = c.SPREAD;
  h.Lct_m = c.Lct_m;
  h.Kr_m = c.Kr_m;
  h.Kp_m = c.Kp_m;
  h.Kphi_m = c.Kphi_m;
  h.Cx_m = c.Cx_m;
  h.Cy_m = c.Cy_m;
  h.Cphic_m = c.Cphic_m;
  for (int s = 0; s < 16; ++s)
    for (int m = 0; m < 3; ++m) h.ENV_CDAMP[s][m] = c.ENV_CDAMP[s][m];
  h.CRMrsq = c.CRMrsq();
  h.CPMrsq = c.CPMrsq();
  h.CZMrsq = c.CZMrsq();
  h.CRHlsq = c.CRHlsq();
  h.CPHlsq = c.CPHlsq();
  h.CZHlsq = c.CZHlsq();
  h.SRGDMP_kvsim = c.SRGDMP_kvsim;
  h.SWYDMP_kvsim = c.SWYDMP_kvsim;
  h.YAWDMP_kvsim = c.YAWDMP_kvsim;
  h.FACQ2 = c.FACQ2;
  h.SYS_X_VIRTUAL_INERTIA = c.SYS_X_VIRTUAL_INERTIA;
  h.SYS_Y_VIRTUAL_INERTIA = c.SYS_Y_VIRTUAL_INERTIA;
  h.SYS_Z_VIRTUAL_INERTIA = c.SYS_Z_VIRTUAL_INERTIA;
  return time_domain_handoff(h);
}

bool peak_factors() {
  mode_peak_factors(peak_inputs(qdynam_context()));
  return false;
}

bool extreme_excursions() {
  const QdynamContext& c = qdynam_context();
  ::extreme_excursions(peak_inputs(c), c.SPREAD, c.NOT_LEGACY);
  return false;
}

}  // namespace slowdrift_closing
