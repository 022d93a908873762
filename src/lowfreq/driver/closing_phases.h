// The closing phases of the slow-drift analysis on the analysis context
// (qdynam_context()): each reads what the earlier phases left there and in
// the records, and writes its results back.  The driver runs them in this
// order; each returns false, except the hand-off, which returns true when
// the analysis ends after the time-domain deck (noEquil).
#pragma once

namespace slowdrift_closing {
// Damped modes, net modal damping, the ship's damping split and the spectra
// run with the spectra table (current model).
bool damped_modes_and_spectra();
// Per-mode variances in EQUILB and the last records of the vessel data file
// of the time-domain data set (current model).
bool mode_results();
// Natural periods, normal-mode frame inputs and the time-domain hand-off.
bool periods_and_handoff();
// Peak factors of the modes.
bool peak_factors();
// Energy functions and the single-point extreme excursions.
bool extreme_excursions();
}  // namespace slowdrift_closing
