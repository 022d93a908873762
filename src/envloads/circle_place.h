// Where a table over angles gives its value at a direction.
//
// The user coefficient files (wind, current, wave drift) tabulate against an
// angle column in radians, strictly increasing or decreasing, over any span:
// the whole circle with both ends (0 and 2 pi), the whole circle without its
// closing row (0 to 345 degrees every 15), another turn of it (-pi to pi) or
// part of it.  The look-ups reduce the direction into [0, 2 pi).  A direction
// the table's rows bracket reads between them.  Any other one is first taken
// a whole number of turns on, into the table's span; when it still falls
// outside, in the gap between the table's highest angle and its lowest a turn
// on:
// - the table closes the circle when that gap is no wider than its widest
//   step (give or take a hundredth of that step, for angles written to a few
//   decimals): the direction reads on the straight line from the highest
//   row to the lowest row a turn on, so the value runs on across 0 as the
//   table's own rows run elsewhere;
// - a table over part of the circle extends the rows of the end nearer the
//   direction (a direction just short of the lowest angle a turn on
//   extrapolates the lowest rows, not the highest ones half a circle away).
// A head-on wind or current reads the table at 0, where a platform yawing a
// hair either way crosses from the first rows to the last: read on the far
// side by extrapolating the last rows, the load jumped there, and the
// equilibrium search found no position.
#pragma once
#include <span>

namespace envl {

struct CirclePlace {
  bool wrapped = false;
  // Not wrapped: the angle (radians) at which the table's own search and
  // interpolation read, inside its span or beyond the nearer end.
  float angle = 0.0f;
  // Wrapped: the value is v[last] + fraction * (v[first] - v[last]), rows
  // counted from 0 (last the highest angle's, first the lowest's).
  int last = 0, first = 0;
  float fraction = 0.0f;
};

// The place of direction H (radians, any value) in the angle column ANGLES
// (radians, at least two, strictly monotonic).
CirclePlace place_on_circle(std::span<const float> angles, float h);

}  // namespace envl
