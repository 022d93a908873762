// The analysis program quelda-run: analyses the case of the working directory.
#include "app/analysis_phases.h"
#include "app/analysis_program.h"
#include "sysutl/stop.h"

int main() {
  qio::catch_termination_signals();
  bind_builtin_hull_families();
  bind_builtin_vessel_hooks();
  bind_builtin_envload_hooks();
  bind_builtin_lowfreq_phases();
  return run_analysis_program(builtin_analysis_phases());
}
