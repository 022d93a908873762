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
// (TS, DT, NWP points); off the grid: " RAZOZO Swell outside wave period
// range", a pause and a stop (status 1).
int swell_index(float SWELPD, float TS, float DT, int NWP, int EDUNIT);

// The run-level preparation, in order.  Changes VESAN0 and BVSAN0 of the case
// record to radians.
void prepare_equilibrium_environment(EquilibriumEnvironment& env);
