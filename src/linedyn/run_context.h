// Run-long state of the line dynamics: the once-per-run warning flags and
// switches of the stiffness, kernel and oblique-force routines, the
// near-vertical floor in use, the printed load RAO peaks gathered for the
// report's strength warning, and the storm-extreme wave-frequency tensions
// of the tendons gathered for the warning on the kernel's range.  One instance; reset_line_dynamics_run()
// brings it back to its program-start values (the analysis never resets it).
#pragma once

#include "linedyn/wave_tension_range.h"
#include "linestatics/line_strength.h"

namespace ldyn {

// The smallest horizontal tension (force units of the case), or horizontal
// fairlead-anchor distance (length units), with which the line dynamics
// evaluate a line: a vertical line or a tension-leg tendon at zero offset has
// none, and every quantity that divides by either is taken at this
// near-vertical limit.
inline constexpr double kNearVerticalFloor = 1.0e-3;

struct RunContext {
  // KELAST: warned line types (negative slope, negative weight), first call.
  int EAWARN[150];
  int WTWARN[150];
  int FIRSTM;
  // DYNCOD: mass mode (2 at start; 0 for good once a call meets its rule) and
  // the inertial-correction warning (1 until written).
  int MAS_TYPE;
  int FRSTIM;
  // FOBLQ switches.
  int FOBLQ_FRSTIM;
  int KFIRST;
  int LSTLN;
  int KFRSTP;
  int SGFRST;
  // Near-vertical floor in use (kNearVerticalFloor; tests may lower it).
  double floor;
  // REGOUT: the peaks of the line load RAO tables written since the line
  // dynamics report was begun, judged against the breaking strengths.
  lstrength::PastStrength RAO_PEAKS{};
  // The snapshot report's tendons whose wave-frequency tension stands
  // outside the kernel's one sag mode (wave_tension_range.h).
  WaveTensionRange WAVE_TENSION{};
};

inline RunContext& run() noexcept {
  static RunContext r{{}, {}, 0, 2, 1, 1, 1, 0, 1, 1, kNearVerticalFloor};
  return r;
}

inline void reset_line_dynamics_run() noexcept { run() = RunContext{{}, {}, 0, 2, 1, 1, 1, 0, 1, 1, kNearVerticalFloor}; }

// A horizontal tension or horizontal distance, floored at the near-vertical
// limit: values above the floor pass unchanged, zero, negative and
// not-a-number values become the floor.  Every routine that divides by a
// line's horizontal tension or by its horizontal anchor distance goes
// through here.
inline double near_vertical(double value) noexcept {
  const double f = run().floor;
  return value > f ? value : f;
}

}  // namespace ldyn
