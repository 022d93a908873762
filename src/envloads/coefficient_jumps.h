// Where a user force-coefficient table makes its load jump with the
// platform's heading, so that no position balances it there.
//
// - A user coefficient file (WINDCOFS.txt, CRNTCOFS.txt) that holds two rows
//   of one direction, a whole number of turns apart (0 and 360 degrees),
//   with coefficients that differ: a heading read on either side of that
//   direction reads the one row or the other.  Rows of one direction agree
//   when each coefficient lies within 1 % of the larger of the two, and
//   0.0001 (a table's rounding).
// - The case's own table of page 10 (LOWDAT, 0 to 180 degrees), which the
//   analysis mirrors to the other side with the signs of Cy and Cz turned: a
//   Cy or Cz other than 0 in a row at 0 or at 180 degrees turns its sign
//   across that direction.
//
// A jump is next to a direction when the direction lies within the table's
// step either side of it (between the jump and the rows beside it), where
// the look-up reads the rows of the jump.
#pragma once
#include <cstdint>
#include <span>

#include "envloads/run_context.h"

namespace envl {

struct CoefficientJump {
  bool found = false;
  int first = 0, second = 0;  // the rows (from 1) on either side; one row of a case table
  float first_angle = 0.0f, second_angle = 0.0f;  // their angles, degrees
  int component = 0;                              // 1 Cx, 2 Cy, 3 Cz
  float first_value = 0.0f, second_value = 0.0f;  // the coefficient on either side
};

// A jump of the file table TAB (as held) next to the direction H (radians,
// the file's heading as the look-up forms it), in a component whose flag of
// READS (Cx, Cy, Cz) is set.
CoefficientJump file_jump(const UserCoefTable& tab, float h, const bool (&reads)[3]);

// A jump of a case table of ROWS rows (ANGLES in degrees, its Cy and Cz
// columns) next to the attack angle A (radians, any value), in a component
// whose flag of READS (Cx, Cy, Cz) is set.  The two values are the
// coefficient and its mirror image.
CoefficientJump case_table_jump(std::span<const float, 21> angles, std::span<const float, 21> cy,
                                std::span<const float, 21> cz, int rows, float a, const bool (&reads)[3]);

}  // namespace envl
