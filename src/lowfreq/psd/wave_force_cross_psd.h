// Cross-spectra of the slowly varying wave forces of one wave system on a
// hull that is not semisubmersible-like, at one difference frequency: the
// 3 x 3 x 3 array of auto- and cross-spectral densities of the surge force,
// sway force and yaw moment, by reflection (wave drift from the hull's drift
// coefficients) and by absorption (wave drag from the relative-motion tables
// and the hull's current coefficients).
//
// Planes of the arrays (CrossSpec3, element (i, j, k) at X[k-1][j-1][i-1]):
// 1 reflection x reflection, 2 absorption x absorption, 3 reflection x
// absorption.
#pragma once
#include <span>

#include "lowfreq/psd/response_arith.h"

// One difference frequency WC (rad/s) of a series of calls for the wave
// system IWAVID (1 sea, 2 swell, 3 second swell) coming from RELANG
// (radians, relative to the heading) with the spectrum PSD on the wave grid.
// WAV_X_SPEC gets all three planes, WDFT_X_SPEC plane 1 only (its other
// planes are cleared at the first call of the series); the _CUM arrays add
// up the series.  FRSTIM true starts a series (all four arrays cleared) and
// is cleared on return.
void WAVE_XSPEC(float RELANG, std::span<const float> PSD, float WC, int IWAVID, CrossSpec3& WAV_X_SPEC,
                CrossSpec3& WDFT_X_SPEC, CrossSpec3& WAV_X_SPEC_CUM, CrossSpec3& WDFT_X_SPEC_CUM, bool& FRSTIM);

// What a series of calls shares: the root series of the reflection and
// absorption excitations and their scale factors depend on the wave system,
// its direction and spectrum only, not on the difference frequency.
struct WaveXspecSeries {
  int NWP = 0;
  float TMP_DFC[100][3] = {};  // signed roots of the reflection excitation, per grid point and component
  float TMP_DRG[100][3] = {};  // roots of the absorption excitation
  float RF_CONST[3] = {}, AB_CONST[3] = {};
};
// The series part of WAVE_XSPEC (drift coefficients, integrals, scale factors).
void wave_xspec_series(float RELANG, std::span<const float> PSD, int IWAVID, WaveXspecSeries& S);
// The frequency part: the arrays at WC from a prepared series, with the
// FRSTIM protocol of WAVE_XSPEC.  WAVE_XSPEC is wave_xspec_series followed by
// this.
void wave_xspec_at(const WaveXspecSeries& S, float WC, CrossSpec3& WAV_X_SPEC, CrossSpec3& WDFT_X_SPEC,
                   CrossSpec3& WAV_X_SPEC_CUM, CrossSpec3& WDFT_X_SPEC_CUM, bool& FRSTIM);

