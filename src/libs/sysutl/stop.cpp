#include "sysutl/stop.h"

#include <string>

#include "sysutl/units.h"

namespace qio {

void stop_program(int status) { throw ProgramStop{status}; }

void internal_error(std::string_view what) {
  write_line(kStderrUnit, std::string(" +=> Internal error: ") + std::string(what));
  stop_program(kExitError);
}

void check_index(long index, long n, std::string_view what) {
  if (index < 1 || index > n) {
    internal_error(std::string(what) + ": index " + std::to_string(index) + " outside 1.." + std::to_string(n));
  }
}

}  // namespace qio
