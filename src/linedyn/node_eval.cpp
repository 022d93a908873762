/*
 * Solves a line's catenary through the shared LINCOM record, where the scaled weights and strain
 * coefficients must match the stored tension before ITER8P runs and the node results are read
 * back, and separately spreads anchor friction up the nodes.
 */
#include "linedyn/node_eval.h"

#include <cmath>

#include "linedyn/run_context.h"
#include "linestatics/catenary.h"
#include "linestatics/catsolve.h"
#include "linestatics/line_tables.h"
#include "linestatics/strain.h"
#include "session/case_record.h"
#include "sysutl/stop.h"

void NODE_EVAL(float /*RANCPT*/, float DELTAZP, float HMEANP, float& TOPT1, float* NODE_T, float* NODE_LOAD) {
  TPCM& c = tpcm();
  LincomRecord& L = LINCOM;
  qio::check_index(L.ITYP, 150, "line type of a node evaluation");
  const int t = L.ITYP - 1;
  const int ne = c.NELEM[t];
  if (ne < 0 || ne > 25) qio::internal_error("element count of a line type outside 0..25");
  // A vertical line carries no horizontal tension: its limit state.
  const float h = static_cast<float>(ldyn::near_vertical(HMEANP));
  L.DELTAZ = DELTAZP;
  L.DPHLD = h;
  if (L.NEED_STRAIN_FILE && c.STRESS_STRAIN_FILE[t] != 0) LOAD_ALPHAS(L.DPHLD, L.ILAYER);
  SCLWLD(L.SCLWT, c.WETWT[t], L.DPHLD, ne);
  BETALD(c.ALPHA[t], L.BETA, L.DPHLD, ne);
  // A zero guess would give a bracket the solver cannot open.
  if (!(std::fabs(TOPT1) >= 1.0E-3f)) TOPT1 = std::signbit(TOPT1) && TOPT1 != 0.0f ? -1.0E-3f : 1.0E-3f;
  // Taken before TOPT1 is overwritten, so both ends come from the same guess: 2.0 gives 1.8 and
  // 2.2, while -2.0 gives -1.8 and -2.2.
  float upper = 1.1f * TOPT1;
  TOPT1 = 0.9f * TOPT1;
  ITER8P(TOPT1, upper);
  for (int i = 0; i <= ne; ++i) {
    NODE_T[i] = static_cast<float>(L.TMPTAN[i]);
    NODE_LOAD[i] = static_cast<float>(L.SECARR[i] * static_cast<double>(h));
  }
}

void FRICT_UPD(float* FRICR_ARR, int NELEM, float FRICT_ANC, const float* SLEN, const float* WETWT,
               float FRICT_COF) {
  float remainder = FRICT_ANC;
  // With 100 at the anchor, a coefficient of 0.5 and element weights of 120, the nodes going up
  // get 100, 40, then 0; a negative total is copied unchanged to each.
  for (int j = NELEM + 1; j >= 2; --j) {
    FRICR_ARR[j - 1] = remainder;
    if (remainder > 0.0f) {
      const float weight = SLEN[j - 2] * WETWT[j - 2];
      remainder = remainder - FRICT_COF * weight;
      if (remainder < 0.0f) remainder = 0.0f;
    }
  }
}
