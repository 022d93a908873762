// The size of a platform against the smallest one at full size.
//
// Some bounds and thresholds of the program are absolute numbers that suit
// platforms of full size: the least table load a line may have, the least
// drift force a wave system must exert to count, the force a still-water
// state may leave unbalanced.  A model of a platform (at 1:50 in a basin, a
// demonstrator of a few tonnes) has every such quantity Froude-scaled with
// it: at scale s its lengths are s times the platform's, its areas s^2, its
// forces and masses s^3, its moments s^4, its weights per length s^2, its
// periods and speeds the square root of s, its compliances (1/EA) 1/s^3.
// Those numbers follow it at the scale returned here: the cube root of its
// displacement over that of a small platform at full size, 10,000 t
// (22,046 kips), at most 1, so that a platform of that displacement or more
// keeps them as they are.
#pragma once
#include "session/case_record.h"

// The displacement at and above which a platform is of full size, in the
// case's force unit (tonnes or kips).
double full_size_displacement(const TPCM& t);

// The platform's scale: cbrt(DISPL / full_size_displacement), at most 1.  A
// displacement that is not a finite positive number is taken at full size
// (the range checks refuse it, and scale no bound from a displacement they
// refuse).
double platform_scale(const TPCM& t);
