// Test support: pi at the precisions the tests compute with, degrees per radian and infinity.
#pragma once
#include <limits>

namespace qtest {

inline constexpr double kPi = 3.14159265358979323846;
// Pi to 15 significant digits.
inline constexpr double kPi15 = 3.14159265358979;
// Pi rounded to single precision.
inline constexpr float kPiF = 3.1415927f;
// Degrees per radian in single precision.
inline constexpr float kDeg = 57.295776f;

inline constexpr double kInf = std::numeric_limits<double>::infinity();

}  // namespace qtest
