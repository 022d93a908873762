// Response spectra of one line at one heading added to running spectra that
// collect every heading of a sea state.  A response RAO is per unit wave
// amplitude; WPSD is the heading's total wave spectrum on the period grid;
// entries 1..NWP (1 <= NWP <= 100) are used.  The running spectra belong to
// the caller, which clears them; these routines only add to them.
#pragma once
#include <complex>

// CUM_PSD(i) += WPSD(i) |CRAO_LIN(i)|^2.
void CUM_LIN_PSDQ(const std::complex<float>* CRAO_LIN, const float* WPSD, float* CUM_PSD, int NWP);

// As CUM_LIN_PSDQ, and VAR, VARDOT the variance and rate variance (SMPINT)
// of this heading's response spectrum alone.
void VAR_FRM_RAO(const std::complex<float>* CRAO_NL, const float* WPSD, float* CUM_PSD, float& VAR, float& VARDOT,
                 int NWP);

// CUM_XPSD(i) += Re(CRAO1 conj(CRAO2)) WAVPSD(i) (the co-spectrum) and
// CUM_PSD(i) += |CRAO1 + CRAO2|^2 WAVPSD(i) (the spectrum of the sum).
void CROSS_COEF_CUM(const std::complex<float>* CRAO1, const std::complex<float>* CRAO2, const float* WAVPSD, int NWP,
                    float* CUM_PSD, float* CUM_XPSD);
