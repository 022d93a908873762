/*
 * Adds the response spectra of one heading to running spectra owned by the caller, for one
 * response or for two combined.
 */
#include "linedyn/cumulative_psd.h"

#include <span>

#include "vessel/wave_psd.h"
#include "vexnal/vecpac.h"

void CUM_LIN_PSDQ(const std::complex<float>* CRAO_LIN, const float* WPSD, float* CUM_PSD, int NWP) {
  for (int i = 0; i < NWP; ++i) {
    const float x = WPSD[i] * ABS2(CRAO_LIN[i]);
    CUM_PSD[i] = CUM_PSD[i] + x;
  }
}

void VAR_FRM_RAO(const std::complex<float>* CRAO_NL, const float* WPSD, float* CUM_PSD, float& VAR, float& VARDOT,
                 int NWP) {
  // SMPINT is given all 100 entries, so those past NWP must be zero; NWP may not exceed 100.
  float psd[100] = {};
  for (int i = 0; i < NWP; ++i) {
    const float x = WPSD[i] * ABS2(CRAO_NL[i]);
    psd[i] = x;
    CUM_PSD[i] = CUM_PSD[i] + x;
  }
  SMPINT(std::span<const float>(psd, 100), VAR, VARDOT);
}

void CROSS_COEF_CUM(const std::complex<float>* CRAO1, const std::complex<float>* CRAO2, const float* WAVPSD, int NWP,
                    float* CUM_PSD, float* CUM_XPSD) {
  for (int i = 0; i < NWP; ++i) {
    const float r1 = CRAO1[i].real(), a1 = CRAO1[i].imag();
    const float r2 = CRAO2[i].real(), a2 = CRAO2[i].imag();
    const float x = (r1 * r2 + a1 * a2) * WAVPSD[i];
    CUM_XPSD[i] = CUM_XPSD[i] + x;
    // x already carries the wave spectrum, so it is added outside the product. RAOs 1 and 2 with
    // WAVPSD 3 give x = 6 and xx = 15 + 12 = 27, which is 3^2 times 3.
    const float xx = (ABS2(CRAO1[i]) + ABS2(CRAO2[i])) * WAVPSD[i] + 2.0f * x;
    CUM_PSD[i] = CUM_PSD[i] + xx;
  }
}
