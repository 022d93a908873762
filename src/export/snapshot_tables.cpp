/*
 * Zeroes both load tables in OUTCOM, taking each size from its array.
 */
#include "export/snapshot_tables.h"

#include <cstring>

void reset_snapshot_tables() noexcept {
  OutcomRecord& o = outcom();
  std::memset(static_cast<void*>(o.LFVARR), 0, sizeof o.LFVARR);
  std::memset(static_cast<void*>(o.WFVARR), 0, sizeof o.WFVARR);
}
