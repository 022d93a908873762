// The closing phases of the slow-drift analysis.
#include "lowfreq/driver/final_phases.h"

bool qdynam_final_phases(const FinalPhaseInputs& in, FinalModeResults& results) {
  // A legacy case skips both calls and leaves results untouched; the steps below still run.
  if (in.NOT_LEGACY) {
    final_modes_and_spectra(in.modes, results);
    mode_results(in.modes, results);
  }
  natural_periods();
  PeakPhaseInputs peak;
  mode_frame_inputs(in.NOT_LEGACY, in.densities, peak.frame);
  // Ends before the peak factors and excursions are computed, but after the periods and the
  // rotation matrix have been stored in EQUILB.
  if (time_domain_handoff(in.handoff)) return false;
  peak.WVGLREL = in.WVGLREL;
  peak.SWGLREL = in.SWGLREL;
  peak.SWGLREL_2 = in.SWGLREL_2;
  for (int i = 0; i < 6; ++i) {
    peak.FT1[i] = in.FT1[i];
    peak.FT2[i] = in.FT2[i];
  }
  mode_peak_factors(peak);
  extreme_excursions(peak, in.SPREAD, in.NOT_LEGACY);
  return true;
}
