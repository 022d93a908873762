#include "session/program.h"

#include "sysutl/units.h"

void run_quelda_program() {
  // The editor session is attached here once its pages exist.
  qio::write_line(qio::kScreenUnit, " Quelda (case type 14, tension-leg platform)");
}
