// The member hull in the hull protocol table.
#include "hulls/semi/semi_hull.h"
#include "vessel/hull_protocol.h"

void bind_semi_hull_family() {
  hulls::HullCalls c;
  c.name = "semisubmersible";
  c.characterize = &SEMCHR;
  c.forces = &SEMFRC;
  c.raos = &SEMRAO;
  c.summary = &SEMSUM;
  c.motion_page = &SEMOUT;
  hulls::bind_hull_family(hulls::HullSlot::kSemiLike, c);
}
