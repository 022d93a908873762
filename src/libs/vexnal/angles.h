// Angle reduction, phase of a complex amplitude, and the direction cosines of a
// line slope.  Pure functions of 4-byte reals: nothing is kept, written or
// reported.
//
// The stored constants are used, not the exact values: 2*pi = 6.2831855 and
// pi = 3.1415927 (the nearest 4-byte reals), 359.9999 in REDDEG2, 57.29577 in
// PHASE.  Reduction is one remainder step (q = ANG/P as a 4-byte real, its whole
// part t, r = ANG - P*t formed exactly and rounded once), then at most one
// period added or taken away; a tiny negative remainder can therefore round to
// the full period (REDDEG(-0.00001) = 360).  Angles of 2**25 periods or more
// are reduced by the exact remainder instead.
#pragma once
#include <complex>

// Radians into [0, 2*pi).
float REDRAD(float ANG);
// Radians into [-pi, pi]; a remainder of exactly +-pi stays as it is.
float REDRAD_SYM(float ANG);
// Radians into (-pi, pi].
float ANGSYM(float ANGLE);
// Degrees into [0, 360).
float REDDEG(float ANG);
// Degrees: 0 for a zero angle, otherwise REDDEG(ANG + 359.9999), so that a
// whole number of turns prints as 360.0 with one decimal.
float REDDEG2(float ANG);
// Degrees into (-180, 180].
float DEGSYM(float ANG);
// A heading of the case (degrees) as the analysis reads it: a value within
// [-180, 180] as it stands, any other one less whole turns, into (-180, 180]
// by DEGSYM.  The step is exact for a 4-byte real, so a heading and the same
// heading written a turn higher or lower give the same bits.
float heading_within_turn(float DEG);
// Whether two angles (degrees, any values) are one direction: a whole number
// of turns apart, not none, within 0.001 degree (a table's rows at 0 and 360,
// -180 and 180).
bool one_direction(double a, double b);
// Phase of C in degrees, (-180, 180]; +-90 (sign of the imaginary part's sign
// bit) when the real part is zero; a negative real number gives +179.99997.
float PHASE(std::complex<float> C);
// Cosine of the angle whose tangent is the slope QP: 1/sqrt(1 + QP**2).
float COSPHT(float QP);
// Sine of that angle: QP * COSPHT(QP).
float SINPHT(float QP);
