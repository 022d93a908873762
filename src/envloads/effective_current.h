// The effective current over the draft.
#pragma once
#include <span>

// The root mean square of the current speed over the depths 0..DRAFT, in the
// unit of CURSPD, for the profile type LCSTCR: 0 the one-seventh power law
// over the water depth DEPTH (closed form), 1 uniform, 2 and 3 the
// piecewise-linear profile from the surface speed CURSPD through the NCURNT
// points (DPTHI, VELI), the last speed carried down to the draft.
// A draft of 0 or less gives CURSPD; for type 0 a draft beyond the depth is
// taken as the depth; types 2 and 3 without a segment of positive thickness
// give CURSPD.  A type outside 0..3 stops with a fatal message on the case's
// screen unit (status 1).
float AVGCUR(float DEPTH, float DRAFT, int LCSTCR, std::span<const float> VELI, std::span<const float> DPTHI,
             float CURSPD, int NCURNT);
