// How the findings tell tendons from lines: a line runs vertically when its
// anchor lies under its fairlead (within a hundredth of the water depth in
// plan); it is named a tendon when it runs vertically or its anchor lies at
// the separation where it carries no horizontal load (an over-long tendon
// hanging straight down at rest), and a line otherwise.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "linestatics/line_tables.h"
#include "linestatics/lines_left.h"
#include "session/case_record.h"

namespace lines_left_test {

class NamedLines : public ::testing::Test {
 protected:
  // 450 m of water; line type 1 at rest 709 m from its anchor, type 2 (a
  // chain) 300 m; each line of TYPES at the anchor separation of RANC.
  void SetUp() override {
    reset_case_record();
    reset_line_tables();
    tpcm().DEPTH = 450.0f;
    LINCOM.MIDLYR = 2;
    LINCOM.SEPVES[0][1][0] = 709.01f;
    LINCOM.SEPVES[1][1][0] = 300.0f;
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

// The 4.5 m that a hundredth of the depth allows, on either side.
TEST_F(NamedLines, AnchorsUnderTheFairleadOrAtRestAreTendonsAndOthersLines) {
  struct Case {
    int type;
    float ranc;
    bool vertical, tendon;
  };
  const Case cases[] = {
      {1, 0.0f, true, true},      {1, 4.5f, true, true},      {1, 4.6f, false, false},
      {1, 709.01f, false, true},  {1, 704.6f, false, true},   {1, 713.6f, false, false},
      {2, 330.0f, false, false},  {2, 300.0f, false, true},   {2, 1.0f, true, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.type) + " at " + std::to_string(c.ranc));
    line(1, c.type, c.ranc);
    EXPECT_EQ(lstage::runs_vertically(1), c.vertical);
    EXPECT_EQ(lstage::called_tendon(1), c.tendon);
  }
}

// Tendons first, then lines, in the words of a finding.
TEST_F(NamedLines, AFindingNamesTheTendonsThenTheLines) {
  line(1, 1, 0.0f);
  line(2, 1, 709.01f);
  line(3, 2, 330.0f);
  line(4, 2, 320.0f);
  line(5, 2, 340.0f);
  line(6, 1, 2.0f);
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
