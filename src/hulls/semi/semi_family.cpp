// The member hull in the hull protocol table.
#include "hulls/semi/semi_hull.h"
#include "hulls/semi/semi_run.h"
#include "hulls/semi/simcom.h"
#include "vessel/hull_protocol.h"

namespace {
// The member record and the family's once-per-run flags.
int semi_state(hulls::HullState* out) {
  out[0] = {&simcom(), sizeof(SimcomRecord)};
  out[1] = {&semi_run::context(), sizeof(semi_run::Context)};
  return 2;
}
}  // namespace

void bind_semi_hull_family() {
  hulls::HullCalls c;
  c.name = "semisubmersible";
  c.characterize = &SEMCHR;
  c.forces = &SEMFRC;
  c.raos = &SEMRAO;
  c.summary = &SEMSUM;
  c.motion_page = &SEMOUT;
  c.state = &semi_state;
  hulls::bind_hull_family(hulls::HullSlot::kSemiLike, c);
}
