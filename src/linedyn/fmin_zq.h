// Minimum-tension factor of a line whose ends accelerate relative to each
// other along the line at a (in units of gravity), with q the tangent of the
// line's inclination at the fairlead; multiplied by the mean horizontal
// tension it gives the lowest tension the line can reach.
#pragma once

float FMIN_ZQ(float a, float q);
