// The rule of a user coefficient table of page 10: the first fault of each
// table and the words that tell it, as the editor's warning and the pre-run
// finding print them.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "session/coefficient_table_rule.h"

namespace {

constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
constexpr float kInf = std::numeric_limits<float>::infinity();

int rule_codes(int x, int y, int z) { return x + 16 * y + 256 * z; }

struct RuleCase {
  const char* why;
  std::vector<float> angles;
  int rows;                    // the count (when unlike the angles given)
  int selector;                // the components that read the table (code 1)
  int component;               // 1..3: the coefficient column set
  int row;                     // and its row (1-based)
  float coefficient;           // to this
  CoefTableFault::Kind kind;
  const char* fault;           // the fault's words ("" when none)
  const char* rule;
};

// The rule's first fault: a table the analysis cannot read (a count outside
// 2..21, an angle that is not a number or does not rise, a coefficient beyond
// 1E6) before one that only misses an end of the half circle.
const RuleCase kRuleCases[] = {
    {"the editor's two rows at 0", {0, 0}, 2, rule_codes(1, 1, 1), 0, 0, 0, CoefTableFault::kOrder,
     "row 2 is at 0 degrees, not above row 1", "the angles must rise from 0 in row 1 to 180 degrees in the last row"},
    {"0 and 180, zero coefficients", {0, 180}, 2, rule_codes(1, 1, 1), 0, 0, 0, CoefTableFault::kNone, "", ""},
    {"every 30 degrees", {0, 30, 60, 90, 120, 150, 180}, 7, rule_codes(1, 1, 1), 0, 0, 0, CoefTableFault::kNone, "", ""},
    {"uneven steps rising", {0, 0.1f, 10, 180}, 4, rule_codes(1, 1, 1), 0, 0, 0, CoefTableFault::kNone, "", ""},
    {"a first row off 0", {10, 90, 180}, 3, rule_codes(1, 1, 1), 0, 0, 0, CoefTableFault::kFirst,
     "row 1 is at 10 degrees, not 0", "the analysis extrapolates rows 1 and 2 below it"},
    {"a first row below 0", {-90, 0, 90, 180}, 4, rule_codes(1, 1, 1), 0, 0, 0, CoefTableFault::kFirst,
     "row 1 is at -90 degrees, not 0", "the analysis reads the table from 0 degrees only, mirrored"},
    {"a row repeated", {0, 90, 90, 180}, 4, rule_codes(1, 1, 1), 0, 0, 0, CoefTableFault::kOrder,
     "row 3 is at 90 degrees, not above row 2", "the angles must rise from 0 in row 1 to 180 degrees in the last row"},
    {"falling from 180", {180, 90, 0}, 3, rule_codes(1, 1, 1), 0, 0, 0, CoefTableFault::kOrder,
     "row 2 is at 90 degrees, not above row 1", "the angles must rise from 0 in row 1 to 180 degrees in the last row"},
    {"stopping at 150", {0, 30, 60, 90, 120, 150}, 6, rule_codes(1, 1, 1), 0, 0, 0, CoefTableFault::kLast,
     "the last row, row 6, is at 150 degrees, not 180", "the analysis extrapolates rows 5 and 6 beyond it"},
    {"running on to 360", {0, 180, 360}, 3, rule_codes(1, 1, 1), 0, 0, 0, CoefTableFault::kLast,
     "the last row, row 3, is at 360 degrees, not 180", "the analysis reads the table up to 180 degrees only, mirrored"},
    {"off both ends: the first told", {10, 90, 150}, 3, rule_codes(1, 1, 1), 0, 0, 0, CoefTableFault::kFirst,
     "row 1 is at 10 degrees, not 0", "the analysis extrapolates rows 1 and 2 below it"},
    {"rows beyond the count unjudged", {0, 180, 0}, 2, rule_codes(1, 1, 1), 0, 0, 0, CoefTableFault::kNone, "", ""},
    {"an angle not a number", {0, kNaN, 180}, 3, rule_codes(1, 1, 1), 0, 0, 0, CoefTableFault::kOrder,
     "row 2's angle is not a finite number", "the angles must rise from 0 in row 1 to 180 degrees in the last row"},
    {"a last angle that is infinite", {0, 90, kInf}, 3, rule_codes(1, 1, 1), 0, 0, 0, CoefTableFault::kOrder,
     "row 3's angle is not a finite number", "the angles must rise from 0 in row 1 to 180 degrees in the last row"},
    {"no rows", {}, 0, rule_codes(1, 1, 1), 0, 0, 0, CoefTableFault::kRows, "the table holds 0 rows",
     "it must hold 2 to 21 rows"},
    {"one row", {0}, 1, rule_codes(1, 1, 1), 0, 0, 0, CoefTableFault::kRows, "the table holds 1 row",
     "it must hold 2 to 21 rows"},
    {"22 rows", {0, 180}, 22, rule_codes(1, 1, 1), 0, 0, 0, CoefTableFault::kRows, "the table holds 22 rows",
     "it must hold 2 to 21 rows"},
    {"a Cy beyond 1E6", {0, 180}, 2, rule_codes(1, 1, 1), 2, 2, 2.0e6f, CoefTableFault::kCoefficient,
     "the Cy of row 2 is 2000000, beyond 1E6", "a coefficient must be a finite number within 1E6 either way"},
    {"a Cy beyond 1E6 told before a short end", {0, 150}, 2, rule_codes(1, 1, 1), 2, 2, 2.0e6f,
     CoefTableFault::kCoefficient, "the Cy of row 2 is 2000000, beyond 1E6",
     "a coefficient must be a finite number within 1E6 either way"},
    {"a Cz of -1E6, the bound", {0, 180}, 2, rule_codes(1, 1, 1), 3, 1, -1.0e6f, CoefTableFault::kNone, "", ""},
    {"a Cx that is infinite", {0, 180}, 2, rule_codes(1, 4, 4), 1, 1, -kInf, CoefTableFault::kCoefficient,
     "the Cx of row 1 is not a finite number", "a coefficient must be a finite number within 1E6 either way"},
    {"a Cx not a number in a column no component reads", {0, 180}, 2, rule_codes(4, 1, 1), 1, 2, kNaN,
     CoefTableFault::kNone, "", ""},
};

TEST(CoefficientTableRule, FirstFaultInWords) {
  for (const RuleCase& c : kRuleCases) {
    SCOPED_TRACE(c.why);
    float angles[21] = {}, cx[21] = {}, cy[21] = {}, cz[21] = {};
    for (std::size_t j = 0; j < c.angles.size(); ++j) angles[j] = c.angles[j];
    float* columns[3] = {cx, cy, cz};
    if (c.component > 0) columns[c.component - 1][c.row - 1] = c.coefficient;
    const std::span<const float, 21> coefs[3] = {cx, cy, cz};
    const CoefTableFault f = coefficient_table_fault(angles, coefs, c.rows, c.selector, 1, 6);
    EXPECT_EQ(f.kind, c.kind);
    // Only a table that misses an end of the half circle is read.
    EXPECT_EQ(f.unreadable(), c.kind != CoefTableFault::kNone && c.kind != CoefTableFault::kFirst &&
                                  c.kind != CoefTableFault::kLast);
    EXPECT_EQ(coefficient_fault_text(f), c.fault);
    EXPECT_EQ(coefficient_rule_text(f), c.rule);
  }
}

}  // namespace
