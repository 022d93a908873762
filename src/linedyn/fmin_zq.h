// Minimum-tension factor of a line whose ends accelerate relative to each
// other along the line at a (in units of gravity), with q the tangent of the
// line's inclination at the fairlead; multiplied by the mean horizontal
// tension it gives the lowest tension the line can reach.
#pragma once

float FMIN_ZQ(float a, float q);

// Whether a line's minimum tension is raised to the catenary floor
// HMEAN FMIN_ZQ(a, q): a hanging line cannot lose tension faster than its
// weight falls.  The taut tendons of a tension-leg platform (case type 14)
// hang from nothing: their horizontal tension sits at the near-vertical
// floor, q is huge and the floor comes out within a few per cent of the mean
// tension, so it would hide every dynamic drop, one that slackens the tendon
// included.  Their minimum is the dynamic one.
inline bool catenary_floor_holds(int simtyp) { return simtyp != 14; }
