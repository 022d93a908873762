#include "vessel/platform_weight.h"

#include "vessel/motion_stats.h"

bool held_down(const TPCM& t) {
  return t.SIMTYP == 14 || t.SIMTYP == 17 || (t.SEMI_LIKE() != 0 && t.LPHANTOM_WGHT == 1);
}

float own_weight(const TPCM& t) {
  if (t.SIMTYP == 14 || t.SIMTYP == 17) return pascom().TLPWGHT;
  if (held_down(t)) return t.DISPL() - t.TLP_TENSION;
  return t.DISPL();
}
