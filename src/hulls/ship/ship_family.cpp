/*
 * Gathers the ship routines as plain function pointers in one call table, so code going through
 * the ship slot reaches them without naming them.
 */
#include "hulls/ship/ship_family.h"

#include "hulls/ship/ship_box.h"
#include "hulls/ship/ship_forces.h"
#include "hulls/ship/ship_pages.h"
#include "hulls/ship/ship_raos.h"

namespace hulls {

HullCalls ship_calls() {
  HullCalls c;
  c.name = "ship";
  c.characterize = &SHPCHR;
  c.forces = &SHPFRC;
  c.raos = &SHPRAO;
  c.summary = &SHPSUM;
  c.motion_page = &SHPOUT;
  return c;
}

HullCalls bind_ship_family() { return bind_hull_family(HullSlot::kShip, ship_calls()); }

}  // namespace hulls
