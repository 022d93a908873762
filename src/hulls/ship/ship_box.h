// The ship family's characterization: the hull replaced by a dynamically
// similar box (same displaced volume, same transverse and longitudinal
// metacentre heights above the keel), its hydrostatics, still-water added
// masses, added-mass and damping constants, and the natural heave, pitch and
// roll periods on the period grid.  Results are the hull scalars of HIMEM.
#pragma once

// The characterization (no arguments; reads the case record, WAVCOM G and the
// grid of the work array).  Failures of the box search or of the natural-
// period loop write their message, pause and stop the run (status 1); the
// beam and suspicious-box warnings ask whether to abort (status 3).
void SHPCHR();

// Residual of the box search at the trial draft X: (L·B·X)² − DELTA², with
// B² = 12·X·VKMT − 6·X² and L² = 12·X·VKML − 6·X² (reads TPCM VKML, VKMT and
// HIMEM DELTA).
float FCT(float& X);

namespace ship_run {
// Run-long state of the ship family.
struct Context {
  bool first_suspicious_box = true;  // the suspicious-box message is still to come
};
Context& context();
// Starts clean (tests only: the analysis never sets the flag again).
void reset();
}  // namespace ship_run
