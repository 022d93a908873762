// The real constants the analysis uses in many files, one name a value.
//
// 4-byte reals, each written as the nearest 4-byte real to its value: pi =
// 3.1415927, 2*pi = 6.2831855, pi/2 = 1.5707964, pi/4 = 0.7853982, sqrt(2) =
// 1.4142135, sqrt(2*pi) = 2.5066283; and 57.295776 degrees a radian, as the
// routines write it (the nearest is kDegPerRadRounded).  The older routines
// write some of these in fewer figures, and a routine keeps the factor it
// was written with, under a name of its own: Rounded for the last figure
// rounded up, Truncated for the figures cut, Coarse for fewer figures.
// kDegPerRadRounded is 57.29578, one unit of the last place above
// kDegPerRad, kDegPerRadTruncated 57.29577, two units below it, and
// kDegPerRadCoarse 57.2958, six units above it; kTwoPiTruncated is 6.283185,
// one unit below kTwoPi.
//
// Gravity of the two unit systems, 4-byte reals: 9.8 m/s2 metric, 32.152
// ft/s2 English.
//
// 8-byte reals: 2*pi and the degrees a radian to the full precision of the
// type, the degrees a radian as 57.295776 in 8-byte arithmetic (not
// kDegPerRad widened, which is 57.295776367...), and gravity as the range
// checks take it (9.8 and 32.152, not the 4-byte reals widened).
#pragma once

inline constexpr float kPi = 3.1415927f;
inline constexpr float kTwoPi = 6.2831855f;
inline constexpr float kHalfPi = 1.5707964f;
inline constexpr float kQuarterPi = 0.7853982f;
inline constexpr float kSqrt2 = 1.4142135f;
inline constexpr float kSqrt2Pi = 2.5066283f;
inline constexpr float kDegPerRad = 57.295776f;
inline constexpr float kDegPerRadRounded = 57.29578f;
inline constexpr float kDegPerRadCoarse = 57.2958f;
inline constexpr float kDegPerRadTruncated = 57.29577f;
inline constexpr float kPiCoarse = 3.14159f;
inline constexpr float kTwoPiCoarse = 6.283f;
inline constexpr float kTwoPiTruncated = 6.283185f;
inline constexpr float kHalfPiCoarse = 1.5708f;
inline constexpr float kGravityMetric = 9.8f;
inline constexpr float kGravityEnglish = 32.152f;

inline constexpr double kTwoPiDouble = 6.283185307179586;
inline constexpr double kDegPerRadFull = 360.0 / kTwoPiDouble;
inline constexpr double kQuarterPiCoarseDouble = 0.7854;
inline constexpr double kGravityMetricDouble = 9.8;
inline constexpr double kGravityEnglishDouble = 32.152;

// A case in feet and kips: feet a metre, kips a tonne (force).
inline constexpr double kFeetPerMetre = 1.0 / 0.3048;
inline constexpr double kKipsPerTonne = 2.2046226;
inline constexpr double kDegPerRadDouble = 57.295776;
// The same as 4-byte reals for the editor's conversions: metres a foot, and
// kips a tonne in seven figures cut (2.204622) and in four (2.204).
inline constexpr float kMetresPerFoot = 0.3048f;
inline constexpr float kKipsPerTonneTruncated = 2.204622f;
inline constexpr float kKipsPerTonneCoarse = 2.204f;
// A speed in knots in metres and in feet a second (1852 m an hour).
inline constexpr float kMetresPerSecondPerKnot = 0.51444447f;
inline constexpr float kFeetPerSecondPerKnot = 1.6878098f;

// Angles (degrees) within this much of a whole number of turns apart are one
// direction (one_direction in vexnal/angles.h; a table's ends).
inline constexpr double kSameDirectionDeg = 0.001;
