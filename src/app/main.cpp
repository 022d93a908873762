// The analysis program quelda-run: analyses the case of the working directory.
#include "app/analysis_phases.h"
#include "app/analysis_program.h"
#include "app/program_usage.h"
#include "sysutl/stop.h"

int main(int argc, char** argv) {
  // "--help", "--version" or a wrong argument: answered, nothing touched.
  if (const int status = answer_analysis_arguments(argc, argv); status >= 0) return status;
  qio::catch_termination_signals();
  bind_builtin_hull_families();
  bind_builtin_vessel_hooks();
  bind_builtin_envload_hooks();
  bind_builtin_lowfreq_phases();
  return run_analysis_program(builtin_analysis_phases());
}
