// The rule of a user force-coefficient table of the low-frequency coefficient
// record (the wind and current tables of page 10, saved in "LOWDAT"): 2 to 21
// rows; bow-relative attack angles (degrees) that rise strictly from 0 in
// row 1 to 180 in the last row, the half circle the wind and current
// coefficient models mirror to the full one; and coefficients of the
// components that read the table (model code 1 in their selector field)
// that are finite and within 1E6 either way, as those of the user
// coefficient files.
//
// Two kinds of fault.  A table the analysis cannot read: a count outside
// 2..21; a repeated angle, a bracket of no width whose interpolation gives
// no number; angles out of order, which bracket the wrong rows; a
// coefficient that is not a number or beyond the bound.  A table that only
// misses an end of the half circle is read: the look-up reduces the attack
// angle to 0..180 degrees, and a table short of an end extrapolates its
// two end rows there (one that stops at 150 degrees reads the rows of 120
// and 150 beyond 150), while rows past an end describe angles it never asks.
//
// The table editor of page 10 says so when the user leaves a table that
// breaks the rule, and keeps one the analysis cannot read; the pre-run
// checks refuse a table the run reads and cannot, and warn of one that
// misses an end.  Both judge it here and tell the fault in the same words.
#pragma once
#include <cstdint>
#include <span>
#include <string>

struct CoefTableFault {
  enum Kind {
    kNone,
    kRows,         // the count is outside 2..21 (value: the count)
    kOrder,        // the angle of `row` is not a finite number, or not above that of the row before it
    kCoefficient,  // the coefficient of `component` in `row` is not finite or beyond 1E6
    kFirst,        // row 1's angle is not 0 (the angles rising)
    kLast,         // the last row's angle is not 180 (the angles rising)
  };
  Kind kind = kNone;
  int row = 0;        // 1-based
  int component = 0;  // 1 Cx, 2 Cy, 3 Cz (kCoefficient)
  double value = 0.0;
  explicit operator bool() const { return kind != kNone; }
  // Whether the analysis cannot read the table (kRows, kOrder, kCoefficient);
  // kFirst and kLast leave a table it reads.
  bool unreadable() const { return kind == kRows || kind == kOrder || kind == kCoefficient; }
};

// The first fault of a table of ROWS rows: its angle column and its Cx, Cy
// and Cz columns (21 entries each), the coefficient columns judged only for
// the components whose field of the selector NIBPAK holds the table's code
// USERID (IOSCRN: the screen unit NIBVAL reports on).  A fault that leaves
// the table unreadable comes before one that only misses an end.
CoefTableFault coefficient_table_fault(std::span<const float, 21> angles, const std::span<const float, 21> (&coefs)[3],
                                       int rows, std::int32_t NIBPAK, int USERID, int IOSCRN);

// The fault in words, lower case, no full stop: "row 2 is at 0 degrees, not
// above row 1".  A value that is not a finite number is said so, not printed.
std::string coefficient_fault_text(const CoefTableFault& f);

// Lower case, no full stop: for a table the analysis cannot read, the part
// of the rule the fault breaks ("the angles must rise from 0 in row 1 to 180
// degrees in the last row"); for one that misses an end, what the analysis
// makes of it ("the analysis extrapolates rows 2 and 3 beyond it").
std::string coefficient_rule_text(const CoefTableFault& f);
