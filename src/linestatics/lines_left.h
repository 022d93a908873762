// Whether the lines left in a tension-leg mooring, when some are excluded
// from the analysis as broken (page 3 item 10), can hold the platform: the
// statics stage judges them once the pretension state of every line type at
// the middle layer is known, before the tendon sums are scaled and before any
// equilibrium search.
#pragma once

namespace lstage {

// Case type 14 with lines excluded (nothing is judged otherwise), each line
// left at its start (the pretension state of the middle layer):
// - when every line left runs vertically down (a tendon, its anchor within a
//   hundredth of the water depth of its fairlead in plan), their pull must be
//   able to act under the centre of gravity, or the hull would have to tilt
//   by more than 5 degrees to carry its moment;
// - when every line left reaches out to a distant anchor, their pulls along
//   the departure angles must not all lie within one half-turn.
// A mooring of both kinds is not judged.  A set that fails stops the run
// (status 1) with a fatal finding on the screen unit that lists the lines
// left and gives the distance and tilt, or the arc of the pulls.
void lines_left_hold();

}  // namespace lstage
