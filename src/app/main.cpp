// The analysis program quelda-run: analyses the case of the working directory.
#include "app/analysis_phases.h"
#include "app/analysis_program.h"
#include "app/program_usage.h"
#include "sysutl/platform.h"
#include "sysutl/stop.h"

namespace {

// The termination handlers are set before anything else of the program runs:
// the pre-initialisation functions of a program come before every static
// initialiser, its own and its libraries', so that a request in the first
// milliseconds of a run is taken as any other.
void catch_termination_signals_first(int, char**, char**) {
  qio::catch_termination_signals();
  qio::ignore_file_size_signal();
  qio::ignore_broken_pipe_signal();
}
[[gnu::used, gnu::section(".preinit_array")]] void (*catch_first)(int, char**, char**) =
    catch_termination_signals_first;

}  // namespace

int main(int argc, char** argv) {
  qio::advise_huge_pages_under_asan();
  // "--help", "--version" or a wrong argument: answered, nothing touched.
  if (const int status = answer_analysis_arguments(argc, argv); status >= 0) return status;
  bind_builtin_hull_families();
  bind_builtin_vessel_hooks();
  bind_builtin_envload_hooks();
  bind_builtin_lowfreq_phases();
  return run_analysis_program(builtin_analysis_phases());
}
