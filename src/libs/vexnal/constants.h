// The 4-byte real constants the analysis uses in many files, each written as
// the nearest 4-byte real to its value: pi = 3.1415927, 2*pi = 6.2831855,
// pi/2 = 1.5707964, sqrt(2) = 1.4142135, sqrt(2*pi) = 2.5066283, and
// 57.295776 degrees a radian.  kDegPerRadRounded is 57.29578, the factor as
// the older routines write it, one unit of the last place above kDegPerRad:
// a routine keeps the factor it was written with.
#pragma once

inline constexpr float kPi = 3.1415927f;
inline constexpr float kTwoPi = 6.2831855f;
inline constexpr float kHalfPi = 1.5707964f;
inline constexpr float kSqrt2 = 1.4142135f;
inline constexpr float kSqrt2Pi = 2.5066283f;
inline constexpr float kDegPerRad = 57.295776f;
inline constexpr float kDegPerRadRounded = 57.29578f;

// Angles (degrees) within this much of a whole number of turns apart are one
// direction (one_direction in vexnal/angles.h; a table's ends).
inline constexpr double kSameDirectionDeg = 0.001;
