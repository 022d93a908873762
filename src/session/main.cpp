// Program entry: runs the session and turns every stop into the exit status.
#include "session/program.h"
#include "sysutl/stop.h"
#include "sysutl/units.h"

int main() {
  int status = qio::kExitNormal;
  try {
    run_quelda_program();
  } catch (const qio::ProgramStop& stop) {
    status = stop.status;
  }
  qio::close_all();
  return status;
}
