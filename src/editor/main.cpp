// Program entry: runs the session and turns every stop into the exit status.
#include "editor/editor_pages.h"
#include "editor/editor_usage.h"
#include "session/end_of_session.h"
#include "session/program.h"
#include "sysutl/platform.h"
#include "sysutl/stop.h"
#include "sysutl/units.h"
#include "vessel/wave_report.h"

int main(int argc, char** argv) {
  qio::advise_huge_pages_under_asan();
  // A file-size limit fails the write that meets it, as a full disk does;
  // a screen read by a program that stops early (`quelda | head`) loses the
  // rest of its text, and the session goes on to its save.
  qio::ignore_file_size_signal();
  qio::ignore_broken_pipe_signal();
  // "--help", "--version" or a wrong argument: answered, nothing touched.
  if (const int status = answer_editor_arguments(argc, argv); status >= 0) return status;
  int status = qio::kExitNormal;
  set_wave_report(&WAVOUT);
  try {
    run_quelda_program(editor_pages());
  } catch (const qio::ProgramStop& stop) {
    status = stop.status;
  }
  return qio::close_all_for_exit(status);
}
