// The convergence check of the drag-linearised RAO iteration of SEMFRC, with
// its non-convergence question (kept apart so that it can be exercised on
// its own).
#pragma once
#include "hulls/semi/semi_hull.h"

enum class NewtonStep { kIterate, kConverged, kEnd };

// Tests the six DOFs of the estimate CRAO against the Newton step DELTA in
// order (relative 0.01, absolute 0.001; rotations over WAVK).  At the first
// failing DOF: NCOUNT += 1 and, up to 100, kIterate; beyond, NTOTL += 100 and
// the question for this DOF (THETA in radians, period T(IW)): Return iterates
// on with NCOUNT 1, 1 lets the DOF pass, A stops the run, 99 ends the RAO
// determinations with NWP cut to the IW - 1 periods done (kEnd) or, with
// fewer than two done, stops the run with a message.
NewtonStep check_newton_step(const cfloat* CRAO, const cfloat* DELTA, float WAVK, int& NCOUNT, int& NTOTL,
                             float THETA, int IW);
