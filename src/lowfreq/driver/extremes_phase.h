// The last phases of the slow-drift analysis: the peak factors of every mode
// with the side on which the larger set applies, and the energy description
// of the extreme excursions (the three mode functions of a spread mooring in
// the normal-mode frame, the single-point table along the stable heading).
#pragma once

#include "lowfreq/driver/final_modes.h"

// What the peak factors take besides EQUILB.
struct PeakPhaseInputs {
  ModeFrameInputs frame;                 // mean force, attack angles and densities in the mode frame
  float WVGLREL = 0, SWGLREL = 0, SWGLREL_2 = 0;  // mean drift force directions to the offset
  float FT1[6] = {}, FT2[6] = {};        // mean drift (WVR, SWR, SWR_2) and drag (WVD, SWD, SWD_2) forces, axes 1, 2
};

// Peak factors of surge, sway and yaw (and roll and pitch for a spar) into
// the per-mode groups, with their side members.
void mode_peak_factors(const PeakPhaseInputs& in);

// The energy functions: ROT_NM, ENFUNC for the three modes and RE_ROT_NM for
// a spread mooring (the functions of case type 14 are kept; a legacy case is
// not turned), then the single-point table when LSPM is set.
void extreme_excursions(const PeakPhaseInputs& in, bool SPREAD, bool NOT_LEGACY);
