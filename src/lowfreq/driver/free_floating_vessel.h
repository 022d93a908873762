// The free-floating path of the analysis: the vessel and wave preparation
// without any mooring analysis, and the vessel data file of the time-domain
// data set written from it.
#pragma once

#include "lowfreq/driver/vessel_mode_file.h"

// Prepares the vessel, the current profile and the waves of a free-floating
// case: headings to radians, external and positioning forces zeroed, the
// current profile with its layer checks, the wave period grid with wave
// numbers, the sea and swell spectra, the inertia coefficients, the vessel
// characterization and the force-model preparation.  A swell period off the
// grid, or a current layer of zero thickness, stops the run (status 1) after
// its message; very thin layers ask whether to abort.
void InitVesselAndWaves();

// The same without the characterization and the force-model preparation.
void prepare_free_floating_vessel();

// The records of the vessel data file as the case and the equilibrium
// record hold them, with yaw arm Lct_m; the model records (stiffness,
// damping and the force coefficients) are zeros.
tdfiles::VesselModeHeader vessel_mode_header(float Lct_m);

// "Mode_Vis_Dat.kvsm" in "td_aux" on unit 123 when the case asks for support
// files and is a single-point mooring of case type 15 or a spread mooring,
// off computer code 3; otherwise nothing.  Periods and damping are those of
// the equilibrium record (zero on the free-floating path).
void WRITE_KIVRA_VESL_DATA(float Lct_m);
