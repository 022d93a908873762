// Run-long state of the semisubmersible-like hull family: the once-per-run
// flags of the characterization, the force call and the member force
// routine.  reset() starts a run (or a test) clean, the kept member sums
// (SUMALL_KEPT) forgotten as well.
#pragma once

namespace semi_run {

struct Context {
  // SEMCHR: the hydrostatic discrepancy check, the no-crossing warning and
  // the waterline notice are each still to come.
  bool chr_discrepancy = true;  // FRSTIM
  bool chr_no_crossing = true;  // FRSTIM2
  bool chr_waterline = true;    // FRSTIM3
  // SEMCHR: the warning of a free mode without restoring (pitch, roll,
  // heave) is still to come.
  bool chr_no_restoring[3] = {true, true, true};
  // SEMFRC: the port-starboard asymmetry check is still to come.
  bool frc_asymmetry = true;    // FRSTIM
  // MEMFRC: the two precision warnings are still to come.
  bool mem_precision1 = true;   // FRSTM1
  bool mem_precision2 = true;   // FRSTM2
  // MEMFRC: the warning on the capped Simpson point count is still to come.
  bool mem_simpson_cap = true;
};

Context& context();
void reset();

}  // namespace semi_run
