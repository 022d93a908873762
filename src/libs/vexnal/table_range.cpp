/*
 * Prints a caller's warning lines and leaves stopping or going on to the shared stop routine; also
 * formats frequencies, adding decimals until two values read differently.
 */
#include "vexnal/table_range.h"

#include <cmath>
#include <cstdio>

#include "sysutl/screen.h"
#include "sysutl/units.h"
#include "vexnal/dialog.h"

void table_range_warning(const std::vector<std::string>& LINES, int IOSCRN, int KBD) {
  qio::write_line(IOSCRN, "");
  for (const std::string& line : LINES) qio::write_line(IOSCRN, line);
  if (qio::server_mode(IOSCRN))
    qio::write_line(IOSCRN, "     The run stops here: it asks nothing, so it does not extrapolate.");
  stop_unattended_or_ask_abort(IOSCRN, KBD);
}

int frequency_decimals(float A, float B) {
  // Equal values return 4 at once; 1.2566 and 1.25664 read alike at four decimals and part at
  // five, giving 5.
  for (int d = 4; d < 7; ++d)
    if (A == B || frequency_text(A, d) != frequency_text(B, d)) return d;
  return 7;
}

std::string frequency_text(float W, int DECIMALS) {
  char b[64];
  if (std::fabs(W) < 1.0e6f)
    std::snprintf(b, sizeof b, "%.*f", DECIMALS, static_cast<double>(W));
  else
    std::snprintf(b, sizeof b, "%.*E", DECIMALS, static_cast<double>(W));
  return b;
}
