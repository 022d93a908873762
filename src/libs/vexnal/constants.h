// The real constants the analysis uses in many files, one name a value.
//
// 4-byte reals, each written as the nearest 4-byte real to its value: pi =
// 3.1415927, 2*pi = 6.2831855, pi/2 = 1.5707964, pi/4 = 0.7853982, sqrt(2) =
// 1.4142135, sqrt(2*pi) = 2.5066283, and 57.295776 degrees a radian.  The
// older routines write the degrees a radian in fewer figures, and a routine
// keeps the factor it was written with: kDegPerRadRounded is 57.29578, one
// unit of the last place above kDegPerRad, and kDegPerRadCoarse is 57.2958,
// six units above it.
//
// Gravity of the two unit systems, 4-byte reals: 9.8 m/s2 metric, 32.152
// ft/s2 English.
//
// 8-byte reals: 2*pi to the full precision of the type, and the degrees a
// radian as 57.295776 in 8-byte arithmetic (not kDegPerRad widened, which
// is 57.295776367...).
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
inline constexpr float kGravityMetric = 9.8f;
inline constexpr float kGravityEnglish = 32.152f;

inline constexpr double kTwoPiDouble = 6.283185307179586;

// A case in feet and kips: feet a metre, kips a tonne (force).
inline constexpr double kFeetPerMetre = 1.0 / 0.3048;
inline constexpr double kKipsPerTonne = 2.2046226;
inline constexpr double kDegPerRadDouble = 57.295776;

// Angles (degrees) within this much of a whole number of turns apart are one
// direction (one_direction in vexnal/angles.h; a table's ends).
inline constexpr double kSameDirectionDeg = 0.001;
