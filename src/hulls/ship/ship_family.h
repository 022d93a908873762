// The ship family (vessel type 1: ship, barge, tanker) behind the hull-model
// protocol: characterize SHPCHR, forces SHPFRC, RAOs SHPRAO, summary pages
// SHPSUM, motion page SHPOUT.
#pragma once
#include "vessel/hull_protocol.h"

namespace hulls {
// The five calls of the ship family.
HullCalls ship_calls();
// Binds them into the ship slot; returns what was bound before.
HullCalls bind_ship_family();
}  // namespace hulls
