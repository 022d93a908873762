/*
 * Fills the disc buoy's table of calls and binds it to the disc slot, handing back the earlier
 * binding so a caller can restore it.
 */
#include "hulls/disc/disc_family.h"

#include "hulls/disc/disc_characterization.h"
#include "hulls/disc/disc_forces.h"
#include "hulls/disc/disc_pages.h"
#include "hulls/disc/disc_raos.h"

namespace hulls {

HullCalls disc_calls() {
  HullCalls c;
  c.name = "disc buoy";
  c.characterize = &DSKCHR;
  c.forces = &DSKFRC;
  c.raos = &DSKRAO;
  c.summary = &DSKSUM;
  c.motion_page = &DSKOUT;
  return c;
}

HullCalls bind_disc_family() { return bind_hull_family(HullSlot::kDisc, disc_calls()); }

}  // namespace hulls
