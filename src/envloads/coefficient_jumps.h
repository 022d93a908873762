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
//
// The same rows of a file (and the heading blocks of a drift table, whose
// coefficients at one frequency differ) are warned of as the file is read,
// wherever the platform heads: the run goes on with the table as written.
// There a coefficient differs by more than 1 % of the largest of its kind in
// the table (at that frequency), force (Cx, Cy) or moment (Cz), and 0.0001:
// the noise of a head-on row's sway and yaw, of either sign, is no jump.
#pragma once
#include <cstdint>
#include <span>
#include <string_view>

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
// Warns on the screen unit IOOUT of every pair of rows of one direction in
// the file table TAB (as just read from the file USERDAT) whose coefficients
// differ: one warning a pair, naming the file, the two rows, their angles and
// each coefficient that differs with its two values.
void warn_of_direction_clashes(const UserCoefTable& tab, std::string_view USERDAT, int IOOUT);

// The same for the heading blocks of one direction of the drift table TAB
// (as just read from USERDAT): one warning a pair, at the first frequency
// where their coefficients differ, with the count of the other frequencies
// where they do.
void warn_of_direction_clashes(const DriftCoefTable& tab, std::string_view USERDAT, int IOOUT);

CoefficientJump case_table_jump(std::span<const float, 21> angles, std::span<const float, 21> cy,
                                std::span<const float, 21> cz, int rows, float a, const bool (&reads)[3]);

}  // namespace envl
