// Wave spectra on the run's period grid and the spectral moment integrator.
//
// A spectrum is an array of NWP single-precision ordinates; ordinate i is the
// one-sided density of the surface elevation per unit circular frequency at
// W(i) = 2 pi / T(i) (ft2 s/rad or m2 s/rad), W of the wave grid record.
#pragma once
#include <span>
#include <string_view>

// Zeroth and second moments (VAR = m0, VARDOT = m2) of the spectrum
// PSDEN(1..NWP) on the period grid of the wave grid record (W2, DT) and the
// case (NWP), by Simpson's rule in the period variable.  An even count takes
// the trapezoid on the last interval; the magnitude of the step is used.
void SMPINT(std::span<const float> PSDEN, float& VAR, float& VARDOT);

// The spectrum of one wave system (WAVE_SYS_ID 0 sea, 1 swell, 2 second
// swell) for the spectrum code WAVSEL (0..10) into PSDQ(1..NWP), with the
// peak frequency QWPK and its wave number QWKPK.  Codes 1, 7 and 8 replace
// the period QTPK, codes 7 and 8 also the height QSWH.  The peak period goes
// to the sea-state words of the current height IHT when the work array is
// laid out.  Needs the grid (W, TS, DT of the wave grid, NWP), G and DEPTH.
// May stop: a default-swell peak outside the periods, an Ochi-Hubble shape
// the gamma function cannot take, the user spectrum file, the TMA depth
// factor search (the user may abort).
void WVSPEC(int WAVSEL, std::span<float> PSDQ, float& QSWH, float& QTPK, float& QWPK, float& QWKPK, int WAVE_SYS_ID);

// WVSPEC keeps the last few sets of Gaussian and Pierson-Moskowitz family
// ordinates under the exact bits of all their inputs; this forgets them (the
// next request of each is evaluated afresh).
void forget_kept_spectra();

// Density of the user spectrum file USERDAT at the circular frequency W,
// linearly interpolated (extrapolated outside the file's range after a
// once-per-run warning).  The file is read once per run and name.
float UWVSPC(float W, int IOOUT, int IOIN, std::string_view USERDAT);

// Reads the user spectrum file USERDAT now, as UWVSPC's first call would (the
// same findings and stops; rows by the rule of every user table,
// docs/user-tables.md), and checks that it spans the circular frequencies W
// (rad/s) of the period grid: a narrower table gives UWVSPC's range warning
// once per run with the span the grid needs and the table's, then the abort
// question (server mode stops: an unattended run does not extrapolate).  A
// table without a positive density at any of the frequencies W, as UWVSPC
// gives them, stops with the finding that names the file and the periods.
void check_wave_spectrum_file(std::span<const float> W, int IOOUT, int IOIN, std::string_view USERDAT);

// Residual of the TMA depth-factor search: 1 - X tanh(X WH_TMA^2).
float RWHFUN(float& X);

// Wave-group spectral density at the difference frequency WFREQ of the
// spectrum PSDQ(1..NWP): 8 times the integral of S(w + WFREQ/2) S(w - WFREQ/2)
// over the grid's frequency range.
void GRPSPC(std::span<const float> PSDQ, float& GRPPSD, float WFREQ);

// The parameter block of RWHFUN.
struct LocalWaveRecord {
  float WH_TMA;  // non-dimensional frequency w sqrt(h/g) of the point sought
};
inline LocalWaveRecord LOCALWAVE{};
