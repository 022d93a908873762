#include "envloads/coefficient_jumps.h"

#include <algorithm>
#include <cmath>

#include "vexnal/angles.h"
#include "vexnal/constants.h"

namespace envl {

namespace {

// Angles within this many degrees of a whole number of turns apart are one
// direction.
constexpr double kJumpSameDirectionDeg = 0.001;
constexpr double kJumpSameRel = 0.01, kJumpSameAbs = 1.0e-4;

bool coefficients_differ(double a, double b) {
  return !(std::fabs(a - b) <= kJumpSameRel * std::max(std::fabs(a), std::fabs(b)) + kJumpSameAbs);
}

// The angle between two directions (degrees, 0 to 180).
double apart(double a, double b) {
  const double d = std::fmod(std::fabs(a - b), 360.0);
  return std::min(d, 360.0 - d);
}

}  // namespace

CoefficientJump file_jump(const UserCoefTable& tab, float h, const bool (&reads)[3]) {
  CoefficientJump jump;
  const int n = tab.NAZ;
  if (tab.FRSTIM != 0 || n < 2 || n > kMaxCoefRecords || !std::isfinite(h)) return jump;
  auto deg = [&](int i) { return static_cast<double>(tab.HDGARR[i]) * kDegPerRadDouble; };
  // The wider of the steps from row I to the rows beside it.
  auto step_beside = [&](int i) {
    double s = 0.0;
    if (i > 0) s = std::max(s, std::fabs(deg(i) - deg(i - 1)));
    if (i + 1 < n) s = std::max(s, std::fabs(deg(i + 1) - deg(i)));
    return s;
  };
  const double at = static_cast<double>(h) * kDegPerRadDouble;
  for (int a = 0; a < n; ++a) {
    for (int b = a + 1; b < n; ++b) {
      const double d = deg(b) - deg(a);
      const double turns = std::round(d / 360.0);
      if (turns == 0.0 || !(std::fabs(d - 360.0 * turns) <= kJumpSameDirectionDeg)) continue;
      if (!(apart(at, deg(a)) < std::max(step_beside(a), step_beside(b)))) continue;
      for (int c = 0; c < 3; ++c) {
        if (!reads[c] || !coefficients_differ(tab.COF[c][a], tab.COF[c][b])) continue;
        jump.found = true;
        jump.first = a + 1;
        jump.second = b + 1;
        jump.first_angle = static_cast<float>(deg(a));
        jump.second_angle = static_cast<float>(deg(b));
        jump.component = c + 1;
        jump.first_value = tab.COF[c][a];
        jump.second_value = tab.COF[c][b];
        return jump;
      }
    }
  }
  return jump;
}

CoefficientJump case_table_jump(std::span<const float, 21> angles, std::span<const float, 21> cy,
                                std::span<const float, 21> cz, int rows, float a, const bool (&reads)[3]) {
  CoefficientJump jump;
  if (rows < 2 || rows > 21 || !std::isfinite(a)) return jump;
  // The attack angle as the look-up reads the table: 0 to 180 degrees.
  const double at = std::fabs(static_cast<double>(ANGSYM(a)) * kDegPerRadDouble);
  auto row_jump = [&](int r) {
    const std::span<const float, 21> columns[2] = {cy, cz};
    for (int c = 2; c <= 3; ++c) {
      const float v = columns[c - 2][static_cast<std::size_t>(r - 1)];
      if (!reads[c - 1] || v == 0.0f || !std::isfinite(v)) continue;
      jump.found = true;
      jump.first = jump.second = r;
      jump.first_angle = jump.second_angle = angles[static_cast<std::size_t>(r - 1)];
      jump.component = c;
      jump.first_value = v;
      jump.second_value = -v;
      return true;
    }
    return false;
  };
  // The row of 0 degrees, the attack angle short of the next row; the row
  // of 180, the attack angle past the row before it.
  if (angles[0] == 0.0f && at < angles[1] && row_jump(1)) return jump;
  if (angles[static_cast<std::size_t>(rows - 1)] == 180.0f && at > angles[static_cast<std::size_t>(rows - 2)] &&
      row_jump(rows))
    return jump;
  return CoefficientJump{};
}

}  // namespace envl
