// quelda-prerun: the analysis program with an empty phase table.  It loads
// the case of the working directory and runs the pre-run checks exactly as
// quelda-run does; where the analysis would begin, the first phase stops the
// run with " ++> FATAL error: MRSTAT is not yet in this build" (status 1).
// It lets case_mutants try the loader and the checks on many damaged cases
// in the time one whole analysis takes.
#include "app/analysis_phases.h"
#include "app/analysis_program.h"
#include "sysutl/platform.h"

int main() {
  qio::advise_huge_pages_under_asan();
  bind_builtin_hull_families();
  bind_builtin_vessel_hooks();
  bind_builtin_envload_hooks();
  bind_builtin_lowfreq_phases();
  return run_analysis_program(AnalysisPhases{});
}
