// The mean wave-drift force, the density of the slowly varying drift force at
// a difference frequency, and the group speed at the peak of the drift-force
// spectrum.
//
// Spectra are arrays of (at least) NWP single-precision ordinates on the
// wave grid (WAVCOM W, decreasing with the index).  Integrals over frequency
// use the grid's Simpson rule (the rule of SMPINT).
#pragma once
#include <span>

// Mean mode (LVARST 0): the integral over frequency of the drift coefficient
// of component LCOMP (model of field LCOMP of LWVCOF) times PSD, with its
// sign.  Slowly varying mode (LVARST not 0): |GET_GVAR| of the drift-weighted
// spectrum at the difference frequency WC (a negative WC is replaced by its
// magnitude).  RELANG the relative wave angle (radians), IWAVID the wave
// system.  LSPREAD is not used.
float DRIFTF(int LVARST, int LCOMP, float RELANG, std::span<const float> PSD, float& WC, bool LSPREAD, int IWAVID);

// Difference-frequency product integral of the spectrum PSDIN at DELTAW:
// GVAR = integral of P(w + DELTAW/2) P(|w - DELTAW/2|) dw (ordinates
// interpolated on the grid, 0 outside it) and GVARDOT the same weighted by
// w^2.  VGPSD2, VDGPSD2 are set to 0.  A negative DELTAW is reported on the
// console, one character is awaited (server mode reads nothing and notes the
// message on unit 41) and its magnitude replaces it.
void GET_GVAR(float& DELTAW, std::span<const float> W, int NWP, std::span<const float> PSDIN, float& GVAR,
              float& GVARDOT, float& VGPSD2, float& VDGPSD2);

namespace envl {
// The brackets and interpolation fractions of the two shifted frequencies
// w +/- DELTAW/2 of every grid point: one plan serves every spectrum on the
// grid at that difference frequency, with the results of GET_GVAR.
struct GvarPlan {
  int nwp = 0;
  bool inp[100], inm[100];   // inside the grid
  int mp[100], mm[100];      // lower index of the bracketing pair
  double fp[100], fm[100];   // interpolation fraction in the pair
};
// Makes the plan; a negative DELTAW is reported and replaced as GET_GVAR does.
void plan_gvar(GvarPlan& plan, float& DELTAW, std::span<const float> W, int NWP);
// GVAR of GET_GVAR for PSD, of GET_GVAR2 for the pair P1, P2.
float gvar_planned(const GvarPlan& plan, const float* PSD);
float gvar2_planned(const GvarPlan& plan, const float* P1, const float* P2);
// gvar_planned of four spectra at once: P[i][l] the ordinate i of spectrum l;
// each lane gets the bits of gvar_planned.
void gvar_planned4(const GvarPlan& plan, const float (*P)[4], float (&GVAR)[4]);
// gvar2_planned of four pairs at once, lane by lane as gvar_planned4.
void gvar2_planned4(const GvarPlan& plan, const float (*P1)[4], const float (*P2)[4], float (&GVAR)[4]);
// Inside a sweep scope DRIFTF keeps the drift-weighted spectra of its sweeps
// over the grid (the part that does not read WC) and takes them again for
// the same component, wave angle, wave system and spectrum, bit for bit as
// if swept again, with the context records LOCALCS and LOCALQ as the sweep
// left them.  Only sweeps of the built-in models that reported nothing are
// kept (a user table is read afresh on every call).  The owner opens one
// around calls that differ in WC only and runs nothing inside but DRIFTF,
// DRAGF and record writers: these write their outputs, the context records
// (which a sweep writes before it reads them), exact caches, the member
// drag's once-per-run warning flag, the abort answer and the trigonometric
// record of the ship drag, none of which a sweep of the built-in models
// reads.  Scopes do not nest.
class DriftSweepScope {
 public:
  DriftSweepScope();
  ~DriftSweepScope();
  DriftSweepScope(const DriftSweepScope&) = delete;
  DriftSweepScope& operator=(const DriftSweepScope&) = delete;
};

// GET_GVAR on the wave grid (WAVCOM W), kept by the exact bits of DELTAW, the
// grid and the spectrum; a negative DELTAW is reported on every call.
void kept_gvar(float& DELTAW, int NWP, std::span<const float> PSDIN, float& GVAR, float& GVARDOT);
}  // namespace envl

// The same for the cross product of two spectra:
// 0.5 (P1(w+) P2(w-) + P2(w+) P1(w-)).
void GET_GVAR2(float& DELTAW, std::span<const float> W, int NWP, std::span<const float> PSD1,
               std::span<const float> PSD2, float& GVAR, float& GVARDOT);

// Group speed at the grid frequency where |PSD x drift coefficient| of
// component LCOMP is largest (the first such, the highest frequency); IPEAK
// its grid index (1 when no product exceeds zero or none is a number).
float GRPSPD(std::span<const float> PSD, int LCOMP, float RELANG, int& IPEAK, int IWAVID);

// Group speed of linear waves of frequency W and wave number K in depth DEPTH:
// W/(2K) above kh = 30, else (G/(2W)) (tanh kh + kh/cosh^2 kh).
float GROUPSPD(float W, float K, float DEPTH, float G);
