// The hydrostatics given on page 7 against the estimates the member hull's
// characterization (SEMCHR) makes from the members of page 12: the volume
// the members displace below the draft, its centre, their waterplane area,
// its centroid and the metacentres it gives.  The masses and inertias of the
// analysis rest on the displacement given, the wave forces on the members:
// the two describe one hull.
#pragma once
#include "hulls/semi/semi_run.h"
#include "session/case_record.h"
#include "vessel/vessel_work.h"

// Step 13 of SEMCHR, on its first call of the run: each estimate more than a
// few percent off the value given is a warning on the screen unit EDUNIT
// (unless NOWARN), in the given words, with its unit and the items it
// compares, and the continue-or-abort question.  A displacement five times
// the members' or more, or a fifth of it or less, says so and what it makes
// of the analysis (a displacement typed in other units).  Lengths in the
// case's length units, the displacement in its force units (the estimate is
// the weight of the water displaced, DWATR per 1000 length units cubed, as
// DELTA is).
void hydrostatic_discrepancy_check(TPCM& t, const HimemRecord& h, semi_run::Context& run);
