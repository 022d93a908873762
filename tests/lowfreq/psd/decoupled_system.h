// The slow-drift system of the response-spectra tests: r, p and yaw
// decoupled, r with unit natural frequency and damping ratio 0.2, p and yaw
// damped 0.3; its matrix and determinant coefficients go into the spectra
// inputs with a frequency span DELTA_W of 3 and wp0 0.05.
#pragma once

#include <complex>
#include <span>

#include "lowfreq/modes/det_poly.h"
#include "lowfreq/slow_drift_model.h"
#include "lowfreq/psd/response_psd.h"

namespace spectest {

inline void load_decoupled_system(GetspecInputs& in) {
  SlowDriftTerms T;
  T.cosQ_m = 1.0f;
  T.sinQ_m = 0.0f;
  T.My_m = T.Mr_m = T.Mp_m = 1.0f;
  T.wr2_m = 1.0f;
  T.wphi2_m = 4.0f;
  T.gamR_m = 0.2f;
  T.gamP_m = 0.3f;
  T.gamPHI_m = 0.3f;
  T.alpha_fac_m = 1.0f;
  LOAD_AA_3D(T, in.AA);
  DET_COF_3D(std::span<std::complex<float>, 7>(in.DETCOFS), in.AA);
  in.DELTA_W = 3.0f;
  in.wp0_m = 0.05f;
}

}  // namespace spectest
