/*
 * Checks a force-coefficient table row by row and puts the result into words. The check returns at
 * the first fault it meets, so one CoefTableFault carries a single kind with the row, component
 * and value belonging to it. The two text functions work from that record alone, without the
 * table, and switch on its kind.
 */
#include "session/coefficient_table_rule.h"

#include <cmath>

#include "session/prerun_checks.h"
#include "vexnal/flags.h"

namespace {

constexpr int kCoefTableRows = 21;
constexpr double kCoefTableFirstAngle = 0.0, kCoefTableLastAngle = 180.0;  // degrees
constexpr double kCoefTableBound = 1.0e6;

std::string coefficient_value_text(double v) { return std::isfinite(v) ? finding_value_text(v) : "not a finite number"; }

}  // namespace

CoefTableFault coefficient_table_fault(std::span<const float, 21> angles, const std::span<const float, 21> (&coefs)[3],
                                       int rows, std::int32_t NIBPAK, int USERID, int IOSCRN) {
  CoefTableFault f;
  // Must come first: the loops and angle(rows) below index spans of 21 entries, and two rows
  // ensure that the last row has one before it.
  if (rows < 2 || rows > kCoefTableRows) {
    f.kind = CoefTableFault::kRows;
    f.value = rows;
    return f;
  }
  auto angle = [&](int j) { return static_cast<double>(angles[static_cast<std::size_t>(j - 1)]); };
  // The faults the analysis cannot read past: the angles' order, then the
  // coefficients of the components that read the table.
  for (int j = 1; j <= rows; ++j) {
    // The negated comparison also catches equal angles: 0, 90, 90 stops at row 3 with value 90.
    // Row 1 is tested only for being finite, so a start at 10 passes here and is caught as kFirst.
    if (!std::isfinite(angle(j)) || (j > 1 && !(angle(j) > angle(j - 1)))) {
      f.kind = CoefTableFault::kOrder;
      f.row = j;
      f.value = angle(j);
      return f;
    }
  }
  for (int j = 1; j <= rows; ++j) {
    for (int c = 1; c <= 3; ++c) {
      // A component set to another code is skipped, so its column may hold anything, even NaN.
      if (NIBVAL(NIBPAK, c, IOSCRN) != USERID) continue;
      const double v = coefs[c - 1][static_cast<std::size_t>(j - 1)];
      // Written as a negated <= because NaN fails every comparison; exactly 1.0e6 passes.
      if (!(std::fabs(v) <= kCoefTableBound)) {
        f.kind = CoefTableFault::kCoefficient;
        f.row = j;
        f.component = c;
        f.value = v;
        return f;
      }
    }
  }
  // Then the ends of the half circle.
  if (!(angle(1) == kCoefTableFirstAngle)) {
    f.kind = CoefTableFault::kFirst;
    f.row = 1;
    f.value = angle(1);
    return f;
  }
  // Reached only when row 1 is at 0, so a table from 10 to 150 reports kFirst alone.
  if (!(angle(rows) == kCoefTableLastAngle)) {
    f.kind = CoefTableFault::kLast;
    f.row = rows;
    f.value = angle(rows);
    return f;
  }
  return CoefTableFault{};
}

std::string coefficient_fault_text(const CoefTableFault& f) {
  const std::string row = "row " + std::to_string(f.row);
  // Built for every kind, but only the angle kinds use it.
  const std::string at = std::isfinite(f.value) ? " is at " + finding_value_text(f.value) + " degrees"
                                                : "'s angle is not a finite number";
  switch (f.kind) {
    case CoefTableFault::kNone:
      return "";
    case CoefTableFault::kRows:
      return "the table holds " + finding_value_text(f.value) + (f.value == 1.0 ? " row" : " rows");
    case CoefTableFault::kFirst:
      return row + at + ", not 0";
    case CoefTableFault::kOrder:
      // Row 1 can fail only as not finite, so "not above row 0" is never written.
      return std::isfinite(f.value) ? row + at + ", not above row " + std::to_string(f.row - 1) : row + at;
    case CoefTableFault::kLast:
      return "the last row, " + row + "," + at + ", not 180";
    case CoefTableFault::kCoefficient: {
      static const char* const kNames[3] = {"Cx", "Cy", "Cz"};
      return std::string("the ") + kNames[f.component - 1] + " of " + row + " is " + coefficient_value_text(f.value) +
             (std::isfinite(f.value) ? ", beyond 1E6" : "");
    }
  }
  return "";
}

std::string coefficient_rule_text(const CoefTableFault& f) {
  switch (f.kind) {
    case CoefTableFault::kNone:
      return "";
    case CoefTableFault::kRows:
      return "it must hold 2 to 21 rows";
    case CoefTableFault::kCoefficient:
      return "a coefficient must be a finite number within 1E6 either way";
    case CoefTableFault::kOrder:
      return "the angles must rise from 0 in row 1 to 180 degrees in the last row";
    case CoefTableFault::kFirst:
      return f.value > kCoefTableFirstAngle ? "the analysis extrapolates rows 1 and 2 below it"
                                            : "the analysis reads the table from 0 degrees only, mirrored";
    case CoefTableFault::kLast:
      // With five rows ending at 150 this names rows 4 and 5; an end at 190 takes the other text.
      return f.value < kCoefTableLastAngle
                 ? "the analysis extrapolates rows " + std::to_string(f.row - 1) + " and " + std::to_string(f.row) +
                       " beyond it"
                 : std::string("the analysis reads the table up to 180 degrees only, mirrored");
  }
  return "";
}
