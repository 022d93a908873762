// The end of a fatal failure of the line solvers.
#include "linestatics/solver_stop.h"

#include "sysutl/stop.h"
#include "sysutl/units.h"
#include "vexnal/dialog.h"

namespace lc {

void fatal_wait_and_stop(int edunit) {
  qio::stop_after_pause(qio::kExitError, [&] {
    if (!qio::server_mode(edunit)) {
      char answer = ' ';
      READCP(answer);
    }
    qio::note_unattended_stop(edunit);
  });
}

}  // namespace lc
