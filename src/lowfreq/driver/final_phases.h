// The closing phases of the slow-drift analysis QDYNAM, in their order:
//   damped modes, modal damping split and the spectra run (current
//     formulation only);
//   per-mode variances and the last records of the time-domain vessel data
//     file (current formulation only);
//   natural periods, the normal-mode frame inputs and the time-domain
//     hand-off (which ends the analysis when noEquil is set);
//   peak factors;
//   energy functions and the single-point extreme excursions.
#pragma once

#include "lowfreq/driver/extremes_phase.h"
#include "lowfreq/driver/final_modes.h"
#include "lowfreq/driver/td_handoff.h"

// What the closing phases take from the earlier ones.
struct FinalPhaseInputs {
  bool NOT_LEGACY = true;
  bool SPREAD = true;
  FinalModeInputs modes;            // damped modes and spectra
  HandoffInputs handoff;            // time-domain deck values
  WaveDensities densities;          // the 36 densities of the wave variance routines
  float WVGLREL = 0, SWGLREL = 0, SWGLREL_2 = 0;
  float FT1[6] = {}, FT2[6] = {};   // mean drift and drag forces on axes 1 and 2
};

// Runs the closing phases; the results stay in EQUILB, ERGCOM, the case
// record and the files.  Returns false when the hand-off ended the analysis.
bool qdynam_final_phases(const FinalPhaseInputs& in, FinalModeResults& results);
