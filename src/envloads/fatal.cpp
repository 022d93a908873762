// Fatal errors of the environmental loads.
#include "envloads/fatal.h"

#include <string>

#include "sysutl/stop.h"
#include "sysutl/units.h"

namespace envl {

// Writes the error text and then the further lines in their order before stopping, so callers need
// no return path after it.
void fatal(int IOSCRN, std::string_view text, std::initializer_list<std::string_view> more) {
  qio::write_wrapped(IOSCRN, std::string(" ++> FATAL error: ") + std::string(text));
  for (std::string_view line : more) qio::write_wrapped(IOSCRN, line);
  qio::stop_program(qio::kExitError);
}

}  // namespace envl
