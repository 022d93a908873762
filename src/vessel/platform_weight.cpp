/*
 * Picks which mooring pull, if any, comes off the displacement.
 */
#include "vessel/platform_weight.h"

#include "vessel/motion_stats.h"

bool held_down(const TPCM& t) { return tendon_case(t.SIMTYP) || (t.SEMI_LIKE() != 0 && t.LPHANTOM_WGHT == 1); }

// Tendon cases must return first, because held_down is true for them too.
float own_weight(const TPCM& t) {
  if (tendon_case(t.SIMTYP)) return pascom().TLPWGHT;
  if (held_down(t)) return t.DISPL() - t.TLP_TENSION;
  return t.DISPL();
}
