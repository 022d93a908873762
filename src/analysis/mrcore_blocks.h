// The blocks of the analysis driver (internal to the analysis library).
#pragma once
#include <string>

#include "analysis/phase_table.h"

// The unit of the line dynamics report "DYNOUT.qrpt" and the caller named
// when the driver opens and closes it.
inline constexpr int kDynUnit = 31;
inline constexpr const char* kDynCaller = "MAIN";

// The line dynamics report as its findings name it: the file on kDynUnit
// (FILE true), or the report on the unit of the other reports.
inline std::string dynout_sections(bool file) {
  return file ? "DYNOUT.qrpt (sections VII and VIII)" : "sections VII and VIII of the line dynamics report";
}

// Values the driver keeps for the length of one run.
struct RunValues {
  std::string program_name;  // 40 characters, blank-padded
  std::string sigma_label;   // "One" or "Two"
  int sigma_level = 2;       // 1 or 2
  // Time-domain timing counters (whole seconds).
  int linDampSecs = 0;   // line damping and loads
  int nAgnSpecSecs = 0;  // angular spectra preparation
  int mapMakeSecs = 0;   // mooring map preparation
  int waveEnvironID = 0;
};

// Free-floating preparation: the time-domain data set of a vessel without
// moorings; ends the run by throwing FreeFloatingPrepared.
[[noreturn]] void free_floating_preparation(const AnalysisPhases& ph, RunValues& run);

// No-equilibrium substitution: saves the switches in KIVRA_SUP and replaces
// auxiliary force 1 by a pull towards global -x; forces 2 and 3 off.
void no_equilibrium_substitution();

// Line dynamics at the low-frequency offsets and the mean position, then the
// snapshots and the spreadsheet summary.
void offset_line_dynamics(const AnalysisPhases& ph, const RunValues& run);

// The motion-report points become the fairleads (displacements only; a
// single-point mooring turns them about the single point).
void fairleads_as_motion_points();

// The mean vessel position (x, y, heading) of the equilibrium record.
std::array<float, 3> mean_vessel_position();
