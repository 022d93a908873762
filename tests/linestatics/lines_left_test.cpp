// How the findings tell tendons from lines: a line runs vertically when its
// anchor lies under its fairlead (within a hundredth of the water depth in
// plan); it is named a tendon when none of it lies on the sea floor as it
// hangs at no horizontal load (row 1 of its tables at the middle layer,
// within a hundredth of the water depth), and a line otherwise, wherever its
// anchor lies: one rule, which the warning shows by giving the length on
// the sea floor.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "linestatics/line_tables.h"
#include "linestatics/lines_left.h"
#include "session/case_record.h"

namespace lines_left_test {

class NamedLines : public ::testing::Test {
 protected:
  // 450 m of water; line type 1 (an over-long tendon) has 709.01 m on the
  // sea floor at rest, type 2 (a chain) 300 m, type 3 (a tendon no longer
  // than the way down) none, type 4 4.5 m; each line of TYPES at the anchor
  // separation of RANC.
  void SetUp() override {
    reset_case_record();
    reset_line_tables();
    tpcm().DEPTH = 450.0f;
    LINCOM.MIDLYR = 2;
    LINCOM.BOTLEN[0][1][0] = 709.01f;
    LINCOM.BOTLEN[1][1][0] = 300.0f;
    LINCOM.BOTLEN[2][1][0] = 0.0f;
    LINCOM.BOTLEN[3][1][0] = 4.5f;
    LINCOM.BOTLEN[4][1][0] = 4.6f;
    // The length on the sea floor of another layer is not the one at rest.
    LINCOM.BOTLEN[2][0][0] = 50.0f;
  }
  void TearDown() override {
    reset_line_tables();
    reset_case_record();
  }
  static void line(int number, int type, float ranc) {
    LINCOM.LINEID[number - 1] = type;
    LINCOM.RANC[number - 1] = ranc;
  }
};

// Where the anchor lies decides whether a line runs vertically, not its
// name: a chain anchored 300 m out (its separation at rest) and one at 310 m
// are both lines, a tendon is one wherever its anchor lies.
TEST_F(NamedLines, LinesWithPartOnTheSeaFloorAtRestAreLinesAndOthersTendons) {
  struct Case {
    int type;
    float ranc;
    bool vertical, tendon;
  };
  const Case cases[] = {
      {3, 0.0f, true, true},     {3, 4.5f, true, true},      {3, 4.6f, false, true},    {3, 30.0f, false, true},
      {1, 0.0f, true, false},    {1, 709.01f, false, false}, {1, 713.6f, false, false}, {2, 300.0f, false, false},
      {2, 310.0f, false, false}, {2, 1.0f, true, false},     {4, 300.0f, false, true},  {5, 300.0f, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.type) + " at " + std::to_string(c.ranc));
    line(1, c.type, c.ranc);
    EXPECT_EQ(lstage::runs_vertically(1), c.vertical);
    EXPECT_EQ(lstage::called_tendon(1), c.tendon);
  }
  EXPECT_FLOAT_EQ(lstage::grounded_at_rest(1), 709.01f);
  EXPECT_FLOAT_EQ(lstage::grounded_at_rest(3), 0.0f);
}

// Tendons first, then lines, in the words of a finding.
TEST_F(NamedLines, AFindingNamesTheTendonsThenTheLines) {
  line(1, 3, 0.0f);
  line(2, 3, 20.0f);
  line(3, 2, 330.0f);
  line(4, 2, 300.0f);
  line(5, 1, 709.01f);
  line(6, 3, 2.0f);
  struct Case {
    std::vector<int> lines;
    const char* words;
  };
  const Case cases[] = {
      {{1, 2, 3, 4, 5}, "Tendons 1 and 2 and lines 3, 4 and 5"},
      {{3, 1, 6}, "Tendons 1 and 6 and line 3"},
      {{2}, "Tendon 2"},
      {{4, 5}, "Lines 4 and 5"},
      {{}, ""},
  };
  for (const Case& c : cases) EXPECT_EQ(lstage::tendons_and_lines(c.lines), c.words);
}

}  // namespace lines_left_test
