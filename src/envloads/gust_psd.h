// Wind and current gust spectra: one-sided densities of the wind speed and of
// the current speed per unit circular frequency ((ft/s)^2 or (m/s)^2 per
// rad/s), whose integral over [0, inf) is the variance of the speed.
#pragma once

// Wind speed density at W0 (rad/s) for the mean speed VEL (knots, in both unit
// systems) by spectrum type WNDTYP: 1 Davenport, 2 the constant WNDDEN,
// 3 steady wind (0), 4 API with parameter APIPRM, 5 NPD at the height
// WSPEC_HGT (feet or metres), 6 the user file "WINDSPEC.txt".  V_ADJ_RAT is
// the height factor the caller applies to the density (1 except for NPD).
// A calm (VEL 0) gives 0 for the Davenport, API and NPD types.  A unit system
// other than 0 or 1 and an API parameter <= 0 write their message, wait for
// Return (not in server mode) and stop; a type outside 1..6 stops with a fatal
// message (status 1 for all).
float WNDSPC(float W0, float VEL, float WNDDEN, int NUNTS, int WNDTYP, float APIPRM, float WSPEC_HGT,
             float& V_ADJ_RAT, int IOSCRN);

// Current speed density at W0 by type CURTYP: 0 steady (0), 1 the constant
// CURDEN, 3 CURDEN up to 0.1257 rad/s and 0 above, otherwise the user file
// "CRNTSPEC.txt".
float CURSPC(float W0, float CURDEN, int CURTYP, int IOSCRN);
