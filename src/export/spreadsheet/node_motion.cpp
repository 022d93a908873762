/*
 * Turns node displacements between line and earth axes and combines their LF and WF parts into
 * extremes. GET_NODE_MOTS picks an LF level and a WF level by the pass rule, sends both parts
 * through NODE_MOT_ROT so that they share the same axes, and adds the WF amplitude outward on each
 * side of the LF excursion.
 */
#include "export/spreadsheet/node_motion.h"

#include <algorithm>
#include <cmath>

float NODE_MOT_ROT(float SINPQ, float COSPQ, float X_MOT, float Y_MOT, float Z_MOT, int IMODE, int NODE_MOT_PERP,
                   bool LF_INPUT) {
  const bool EARTH_REL_INPUT = LF_INPUT;
  const bool WF_INPUT = !LF_INPUT;
  if (IMODE != 1 && IMODE != 3) return Y_MOT;
  if (WF_INPUT) {
    if (NODE_MOT_PERP == 0) {
      // Rotates line axes into earth axes. With SINPQ 0.6 and COSPQ 0.8, a tangential amplitude of
      // 5 gives 4 horizontally and 3 vertically.
      return IMODE == 1 ? std::fabs(COSPQ * X_MOT - SINPQ * Z_MOT) : std::fabs(SINPQ * X_MOT + COSPQ * Z_MOT);
    }
    return IMODE == 1 ? std::fabs(X_MOT) : std::fabs(Z_MOT);
  }
  if (EARTH_REL_INPUT && NODE_MOT_PERP == 0) return IMODE == 1 ? X_MOT : Z_MOT;
  // The reverse rotation, earth to line, with signs kept: 4 and 3 at the same angle give 5 along
  // the tangent and 0 normal to it.
  return IMODE == 1 ? COSPQ * X_MOT + SINPQ * Z_MOT : -SINPQ * X_MOT + COSPQ * Z_MOT;
}

void GET_NODE_MOTS(int IMODE, const float (&NODE_X)[2][6][150][26], const float (&NODE_Y)[2][6][150][26],
                   const float (&NODE_Z)[2][6][150][26], int IALG, int LBOUND, float COSPQ, float SINPQ,
                   const float (&NODE_HF_TG_MOT)[6][6][150][26], const float (&NODE_HF_ADA_MOT)[6][6][150][26],
                   int IELEM, int ILIN, int SIGSEL, int IMEAN, float& LFMAX_Q, float& LFMIN_Q, float& HFMAX_Q,
                   float& NETMAX_Q, float& NETMIN_Q, int NODE_MOT_PERP) {
  const int n = IELEM - 1, l = ILIN - 1;
  // WF amplitude at LF level k, WF level w, in the axes asked for.
  auto A = [&](int k, int w) {
    return NODE_MOT_ROT(SINPQ, COSPQ, NODE_HF_TG_MOT[w - 1][k - 1][l][n], 0.0f, NODE_HF_ADA_MOT[w - 1][k - 1][l][n],
                        IMODE, NODE_MOT_PERP, false);
  };
  // LF excursion from the mean at LF level k, side j.
  auto D = [&](int k, int j) {
    // Both sides are measured from the same mean, side 1 at level IMEAN.
    auto dev = [&](const float (&t)[2][6][150][26]) { return t[j - 1][k - 1][l][n] - t[0][IMEAN - 1][l][n]; };
    return NODE_MOT_ROT(SINPQ, COSPQ, dev(NODE_X), dev(NODE_Y), dev(NODE_Z), IMODE, NODE_MOT_PERP, true);
  };
  auto single = [&](float hf, int k) {
    HFMAX_Q = hf;
    LFMAX_Q = D(k, 1);
    LFMIN_Q = D(k, 2);
    NETMAX_Q = LFMAX_Q + HFMAX_Q;
    NETMIN_Q = LFMIN_Q - HFMAX_Q;
  };
  if (IALG == 1) {
    switch (LBOUND) {
      case 0: single(A(IMEAN, 2), 3); break;
      case 1: single(A(3, 3), 3); break;
      case 4: single(A(3, SIGSEL), 3); break;
      case 2:
      case 3: single(A(SIGSEL, 3), SIGSEL); break;
      default: break;
    }
  } else if (IALG == 2) {
    // Rule 6 pairs the level 3 LF excursion with WF level 2, then LF level 2 with WF level 3, and
    // keeps the wider net value on each side. Excursions of 10 and 8 with amplitudes 3 and 6 give
    // 13 and 14, so 14 stands. The LF and WF outputs remain those of the first pair.
    single(A(3, 2), 3);
    const float HFMAX_Q2 = A(2, 3);
    const float NETMAX_Q2 = D(2, 1) + HFMAX_Q2;
    const float NETMIN_Q2 = D(2, 2) - HFMAX_Q2;
    NETMAX_Q = std::max(NETMAX_Q, NETMAX_Q2);
    NETMIN_Q = std::min(NETMIN_Q, NETMIN_Q2);
  } else {
    single(A(3, 3), 3);
  }
}
