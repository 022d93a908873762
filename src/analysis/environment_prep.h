// What the mean equilibrium prepares before any search: the trim/heel
// rotation of the hull, the unit constants, the working copies of the line
// geometry, the headings in radians (from here to the end of the run), the
// initial turret angle, the current profile with its checks, and the wave
// grid with the sea and swell spectra.
#pragma once

// The driver's own values of the preparation.
struct EquilibriumEnvironment {
  float TRIMHL[9];  // trim/heel rotation, column by column
  bool TRIMFL;      // TRIMHL applies
  float WCONST;     // sqrt(DEPTH / G), s
  float KNOTS;      // length per second in one knot
  float FXENVG, FYENVG;  // environmental totals in global axes
  int TOTTRY;       // dynamic-positioning spring doublings of the run
};

// Trim t and heel h (degrees): TRIMHL = heel about x after trim about y;
// TRIMFL false (TRIMHL untouched) when both are 0.
void trim_heel_matrix(float TRIMDG, float HEELDG, float TRIMHL[9], bool& TRIMFL);

// The grid index nearest the swell period on the uniform period grid
// (TS, DT, NWP points; period_grid_index); off the grid: " RAZOZO Swell
// outside wave period range", a pause and a stop (status 1).  The pre-run
// checks (SEACHK) find such a swell before the run.
int swell_index(float SWELPD, float TS, float DT, int NWP, int EDUNIT);

struct TPCM;

// The current profile's set-up (to the deeper of the vessel's and, for
// SIMTYP 10 and 13, the buoy's draft) and its checks: a non-monotonic profile
// or a zero layer thickness gives a message, a pause and a stop (status 1); a
// layer thinner than DEPTH/1000 gives a note and the offer to abort, its
// answer in LBACK (-1 abort, status 3).
void current_profile_checks(TPCM& t, int& LBACK);

// The wave grid on the case's periods (wave numbers through WCONST =
// sqrt(DEPTH / G)), the sea and swell spectra with their significant
// heights, and RANCOF.  A grid outside 2..100 points is an internal error.
// A swell's grid index is that of its peak period: the period of the page,
// or, for the spectra that give it (Pierson-Moskowitz from the height, the
// user file and the legacy custom spectrum from the densities), the one the
// spectrum gives (WVSPEC writes it into SWELPD).
void wave_grid_and_spectra(TPCM& t, float WCONST);

// A spar's current speed (knots) at the depth DRAFT from the profile and the
// surface speed CURSPD: linear from the surface to the first profile point,
// then along the profile; beyond the deepest point extrapolated and never
// negative.  A one-point profile below its point gives that point's speed.
float spar_draft_current(float DRAFT, float CURSPD, int NCURNTPF, const float* DPTHIPF, const float* VELIPF);

// A spar's vertical suction: WINDSUCK with the wind on, CRNTSUCK with the
// current on (speed V knots at the draft, KNOTS length/s per knot); a switch
// that is off leaves its value.
void spar_suction(float V, float KNOTS, float& WINDSUCK, float& CRNTSUCK);

// The run-level preparation, in order.  Changes VESAN0 and BVSAN0 of the case
// record to radians.
void prepare_equilibrium_environment(EquilibriumEnvironment& env);
