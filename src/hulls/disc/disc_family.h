// The disc-buoy family (vessel type 4) behind the hull-model protocol:
// characterize DSKCHR, forces DSKFRC, RAOs DSKRAO, summary page DSKSUM,
// motion page DSKOUT.
#pragma once
#include "vessel/hull_protocol.h"

namespace hulls {
// The five calls of the disc-buoy family.
HullCalls disc_calls();
// Binds them into the disc slot; returns what was bound before.
HullCalls bind_disc_family();
}  // namespace hulls
