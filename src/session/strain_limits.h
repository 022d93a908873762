// How far up the tension a subline's compliance law must keep its strain
// growing: the line statics solve for tensions up to there, and past a turn
// of the law a longer span would need a lower tension, so no tension is found
// for it (or a wrong one on the falling branch).
#pragma once

#include "session/case_record.h"

namespace strain_limits {

// The tension up to which the statics solve a subline of breaking strength
// TBRK when the line tables reach the horizontal load TLOAD: twice the
// breaking strength, or TLOAD when that is larger (every element carries it
// at the tables' last row); without a breaking strength, 100 times TLOAD.
double solve_limit(double tbrk, double tload);

// A subline whose law turns at or below its solve limit.
struct Turning {
  int type = 0;  // line type (0: none)
  int element = 0;
  double turn = 0.0;   // the least tension from which its strain falls
  double limit = 0.0;  // solve_limit of the subline
};

// The first subline of the case (by type, then element) whose law turns at
// or below its solve limit with tables to the horizontal load TLOAD; type 0
// when none.  Curves from the strain database are not judged here, nor is an
// element with a limit that is not positive.
Turning first_turning(const TPCM& t, double tload);

}  // namespace strain_limits
