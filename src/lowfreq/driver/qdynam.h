// The slow-drift analysis QDYNAM: the frame that fixes the model variants,
// opens the support files of the time-domain data set and runs the phases in
// their fixed order, each under its condition:
//   1 mean loads, masses, stiffness, undamped modes and frequencies;
//   2 vessel-motion pass at the mean heading;
//   3 damping and excitation by source (with auxiliary forces and the line
//     damping induced by wave-frequency motion);
//   4 positioning damping, fixed damping, linear variances, square-law
//     iteration;
//   5 modal damping terms, the vessel-file header and the damping file
//     (current model);
//   6 damped modes and response spectra (current model);
//   7 per-mode results and the last vessel-file records (current model);
//   8 periods, mode-frame inputs and the time-domain hand-off;
//   9 peak factors;
//  10 energy functions and extreme excursions.
// The working values live in the slow-drift analysis context
// (lowfreq/qdynam_context.h).  Phase 3 is the program's own source phase;
// phases 6 to 10 are bound as their routines are built (bind_phase), and an
// unbound phase stops the run with " ++> FATAL error: <name> is not yet in
// this build" (status 1).
#pragma once
#include <functional>
#include <string>
#include <vector>

#include "lowfreq/driver/mean_heading_pass.h"
#include "lowfreq/driver/square_law.h"
#include "lowfreq/modes/matrix_poly.h"
#include "lowfreq/qdynam_context.h"

namespace slowdrift {

// The phases that other routines of the low-frequency dynamics supply.
enum class BoundPhase {
  SourceDamping = 0,   // phase 3
  DampedModes = 1,     // phase 6
  ModeResults = 2,     // phase 7
  HandOff = 3,         // phase 8
  PeakFactors = 4,     // phase 9
  Excursions = 5,      // phase 10
};
inline constexpr int kBoundPhases = 6;

// The name an unbound phase is reported by.
const char* bound_phase_name(BoundPhase p);

// Binds a phase; returns the one bound before.  An empty function restores
// the program's own phase (the source phase) or leaves the phase unbound.
// Phase 8 returns true when the analysis ends after the time-domain deck
// (no-equilibrium option), which skips phases 9 and 10.
std::function<bool()> bind_phase(BoundPhase p, std::function<bool()> fn);

// Binds the square-law line drag (QDAMP at the mean line positions unless
// replaced; an empty function restores it) and the vessel passes.
LineDragFn bind_line_drag(LineDragFn fn);
void bind_vessel_passes(const VesselPasses& passes);

// Names of the unbound phases, in their order (the run stops at the first
// one that its conditions reach).
std::vector<std::string> unbound_qdynam_phases();

// The normalised terms of the coupled equations from the context: the modal
// frame of phase 1 with the modal damping terms of phase 5 (0 before it).
SlowDriftTerms context_terms(const QdynamContext& q);

// The analysis: no arguments; everything through the shared records.
void QDYNAM();

}  // namespace slowdrift

using slowdrift::QDYNAM;
