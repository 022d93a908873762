// Envelope levels of a legacy single-point mooring: surge plus the yaw swing
// of the vessel about the mooring point, corrected with the single-point
// energy table, and the turnaround points from GLOB_XY.
#pragma once

#include "lfreport/envelope_extremes.h"
#include "lfreport/envelope_points.h"

// FAIRLEAD_Y(line, 1..2) of the level is written into FAIRLEAD_Y[line][0..1]
// for lines 1..NLIN.
void legacy_single_point_level(int L, const EnvelopeSetup& s, LevelExtremes& x, float (*FAIRLEAD_Y)[2]);
