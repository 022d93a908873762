// The yaw moment of the mooring lines on a turret about its centre.
#pragma once

// TRTTRQ: moment (force x length, counter-clockwise positive) of the lines
// LOCAL2 MINLN..MAXLN (excluded lines skipped) on the turret standing at the
// global angle TRTTMP, the vessel at its plan offset XCGVAR, YCGVAR, the
// reference turret angle TRTNG0.  Reads the argument by value and changes
// nothing of the records but the line-type word ITYP of the line tables (the
// type of the last line summed).  Zero at TRTNG0 with zero offset for a
// symmetric turret; lines attached at the centre give nothing.
float TRTTRQ(float TRTTMP);
