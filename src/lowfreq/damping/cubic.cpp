// The square-law damping residual.
#include "lowfreq/damping/cubic.h"

#include "analysis/equilibrium.h"

// Evaluates one mode's damping residual from the current EQUILB values, leaving SIGX unchanged.
float CUBIC(float& SIGX) {
  const EquilbRecord& e = equilb();
  return e.CYQTP * SIGX * SIGX * SIGX + SIGX * SIGX - e.VARYTP;
}
