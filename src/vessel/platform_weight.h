// The weight of the platform itself.  A tension-leg platform or spar (case
// types 14 and 17), or a semisubmersible whose tension-leg mooring is imitated
// by a phantom weight, floats deeper than its own weight would take it: its
// displacement carries the downward pull of the mooring as well.  Its mass is
// the weight less that pull; every analysis that accelerates the platform
// takes it from here.
#pragma once
#include "session/case_record.h"

// True for a platform whose displacement carries a downward mooring pull:
// case types 14 and 17, and a semisubmersible-like hull with the phantom
// weight on (the switch belongs to that hull's page: a ship, jack-up or disc
// keeps a switch left on from an earlier hull type without effect).
bool held_down(const TPCM& t);

// The platform's own weight (force units): for case types 14 and 17 the
// displacement less the tendons' pretension (TLPWGHT of the motion
// statistics record, set by the line statics and the mean equilibrium); for
// a semisubmersible-like hull with the phantom weight on, the displacement
// less that weight; otherwise the displacement.
float own_weight(const TPCM& t);
