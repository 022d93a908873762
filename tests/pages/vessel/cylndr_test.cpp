// Page 12: the main screen, the member sheets and copy, delete and insert.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "pages/vessel/cylndr.h"
#include "pages/vessel/page_fixture.h"
#include "sysutl/answers.h"

namespace {

using qtest::lines;

class MemberPage : public qtest::PageTest {
 protected:
  void SetUp() override {
    PageTest::SetUp();
    t().MAXCYL = 50;
    t().CCOFDX = t().CCOFDY = t().CCOFDZ = 1.0f;
  }
  // Slot s (1-based) marked by its area.
  void mark_slots(int n) {
    for (int s = 1; s <= 50; ++s) t().XAREA[s - 1] = static_cast<float>(s);
    t().NCYL = n;
  }
  float area(int s) { return t().XAREA[s - 1]; }
};

TEST_F(MemberPage, MainScreenWithOneMember) {
  t().NCYL = 1;
  answers("B\n");
  CYLNDR("12");
  EXPECT_EQ(t().LBACK, kNavBack);
  EXPECT_EQ(t().NMEM, 1);
  EXPECT_EQ(screen(), lines({"                  ****  Page 12: Member Particulars  ****",
                             "",
                             "  1) Number of members (Max 50):  1",
                             "  2) Default member Mx-damping coefficient ...........      1.00",
                             "  3) Default member My-damping coefficient ...........      1.00",
                             "  4) Default member Mz-damping coefficient ...........      1.00",
                             "",
                             "  5) Suppress hydrostatic warning messages ........... No ",
                             "",
                             " Note: the next  1 sub-pages consist of individual member information.",
                             " "}) +
                          " Enter number of selection (\"H\" for help): ");
}

TEST_F(MemberPage, NoMembersLeavesWithTheNumberTyped) {
  answers("7\n");
  CYLNDR("12");
  EXPECT_EQ(t().LBACK, 7);
  EXPECT_EQ(screen().find(" Note:"), std::string::npos);
}

TEST_F(MemberPage, CountIsClampedWithoutTouchingMembers) {
  mark_slots(3);
  answers("1\n60\n1\n-3\nB\n");
  CYLNDR("12");
  EXPECT_EQ(t().NCYL, 0);
  EXPECT_NE(screen().find("  1) Number of members (Max 50): 50"), std::string::npos);
  EXPECT_EQ(area(50), 50.0f);
}

TEST_F(MemberPage, DefaultCoefficientGoesIntoMembersInUseOnly) {
  mark_slots(3);
  for (int s = 0; s < 4; ++s) {
    t().DRGCMP[s] = 1;
    t().CYLCD[s][0] = t().CYLCDI[s][0] = 2.0f;
  }
  answers("2\n\n\n2\n0.7\nB\n");
  CYLNDR("12");
  EXPECT_EQ(t().CCOFDX, 0.7f);
  for (int s = 0; s < 3; ++s) {
    EXPECT_EQ(t().CYLCD[s][0], 0.7f);
    EXPECT_EQ(t().CYLCDI[s][0], 0.7f);
    EXPECT_EQ(t().DRGCMP[s], 0);
  }
  EXPECT_EQ(t().CYLCD[3][0], 2.0f);
  EXPECT_EQ(t().DRGCMP[3], 1);
  EXPECT_NE(screen().find(" ++> To fill all member values with an EXISTING default value,"), std::string::npos);
}

TEST_F(MemberPage, TransformationsOfACopiedPoint) {
  struct Case {
    int choice;
    float angle, x, y;
  };
  const Case cases[] = {{1, 0, 20, -30}, {2, 0, -20, 30}, {3, 0, -20, -30}, {4, 0, 30, 20},
                        {0, 0, 20, 30},  {7, 0, 20, 30},  {5, 90, -30, 20}};
  for (const Case& c : cases) {
    float x = 20.0f, y = 30.0f;
    transform_point(c.choice, c.angle, x, y);
    EXPECT_NEAR(x, c.x, 2e-5f * 30) << c.choice;
    EXPECT_NEAR(y, c.y, 2e-5f * 30) << c.choice;
  }
  // A rotation by 30 degrees keeps the distance from the axis.
  float x = 20.0f, y = 30.0f;
  transform_point(5, 30.0f, x, y);
  EXPECT_NEAR(std::hypot(x, y), std::hypot(20.0f, 30.0f), 1e-4f);
  EXPECT_NEAR(std::atan2(y, x) - std::atan2(30.0f, 20.0f), 30.0f / 57.295776f, 1e-6f);
}

TEST_F(MemberPage, CopyThroughTheSheetMirrorsTheEndPointsAndCopiesTheRest) {
  t().NCYL = 2;
  t().RCYLB[0][0] = 20; t().RCYLB[0][1] = 30; t().RCYLB[0][2] = 5;
  t().RCYLT[0][0] = 20; t().RCYLT[0][1] = 30; t().RCYLT[0][2] = 60;
  t().DIAMS[0][0] = 10; t().DIAMS[0][2] = 55;
  t().BOTTYP[0] = 2;
  t().MEMDIR[0] = 3;
  // Member 2's sheet: C, source 1, choice 5 with an empty angle (asked again), then 1.
  answers("\n\nC\n1\n5\n\n1\nB\nB\nB\n");
  CYLNDR("12");
  EXPECT_EQ(t().RCYLB[1][0], 20.0f);
  EXPECT_EQ(t().RCYLB[1][1], -30.0f);
  EXPECT_EQ(t().RCYLT[1][2], 60.0f);
  EXPECT_EQ(t().DIAMS[1][2], 55.0f);
  EXPECT_EQ(t().BOTTYP[1], 2);
  EXPECT_EQ(t().MEMDIR[1], 3);
}

TEST_F(MemberPage, CopyOfAnUnknownSourceTakesTheLastAndZeroCopiesNothing) {
  mark_slots(4);
  answers("\nC\n99\n\nC\n0\nB\nB\n");
  CYLNDR("12");
  EXPECT_EQ(area(1), 4.0f);
  EXPECT_EQ(area(4), 4.0f);
}

TEST_F(MemberPage, DeleteAndInsertShiftTheSlots) {
  mark_slots(3);
  answers("\n\nD\nB\nB\nB\n");
  CYLNDR("12");
  EXPECT_EQ(t().NCYL, 3);
  EXPECT_EQ(area(2), 3.0f);
  EXPECT_EQ(area(3), 4.0f);
  EXPECT_EQ(area(49), 50.0f);
  EXPECT_EQ(area(50), 50.0f);

  mark_slots(3);
  t().MASCMP[1] = 2;
  t().BOTTYP[1] = 1;
  clear_screen_text();
  answers("\n\nI\nB\nB\nB\n");
  CYLNDR("12");
  EXPECT_EQ(area(2), 0.0f);
  EXPECT_EQ(area(3), 2.0f);
  EXPECT_EQ(area(4), 3.0f);
  EXPECT_EQ(area(50), 49.0f);
  EXPECT_EQ(t().MASCMP[1], 0);
  EXPECT_EQ(t().MEMDIR[1], 1);  // set by the sheet
  EXPECT_NE(screen().find(" 11) Base end termination type: Free, submerged \n"), std::string::npos);
  EXPECT_NE(screen().find(" 15) Added mass/moment coefficients: User-specified"), std::string::npos);
}

TEST_F(MemberPage, InsertIsRefusedWhileEverySlotIsInUse) {
  mark_slots(50);
  answers("\nI\n\nB\nB\n");
  CYLNDR("12");
  for (int s = 1; s <= 50; ++s) EXPECT_EQ(area(s), static_cast<float>(s));
  EXPECT_NE(screen().find(" ++> Insert refused: all 50 member slots are in use;"), std::string::npos);
}

TEST_F(MemberPage, EndPointsGiveTheAxisCode) {
  t().NCYL = 1;
  struct Case {
    const char* top;
    int dir;
  };
  const Case cases[] = {{"0,0,30", 3}, {"10,10,0", 4}, {"0,0,0", 4}, {"25,0,0", 1}};
  for (const Case& c : cases) {
    answers(std::string("\n10\n0,0,0\n12\n") + c.top + "\nB\nB\n");
    CYLNDR("12");
    EXPECT_EQ(t().MEMDIR[0], c.dir) << c.top;
  }
}

TEST_F(MemberPage, DimensionWarning) {
  t().NCYL = 1;
  struct Case {
    const char* dims;
    bool warned;
  };
  const Case cases[] = {{"10,12,5", true}, {"10,12,11", true}, {"10,10,5", false}, {"12,10,20", false}};
  for (const Case& c : cases) {
    clear_screen_text();
    answers(std::string("\n4\n") + c.dims + "\n" + (c.warned ? "\n" : "") + "B\nB\n");
    CYLNDR("12");
    EXPECT_EQ(screen().find(" ++> WARNING: The largest member dimension is NOT the axial dimension Mz.") !=
                  std::string::npos,
              c.warned)
        << c.dims;
  }
}

TEST_F(MemberPage, DefaultDragFollowsTheEndTypes) {
  t().NCYL = 1;
  t().BOTTYP[0] = 2;
  t().TOPTYP[0] = 2;
  answers("\n18\nB\nB\n");
  CYLNDR("12");
  EXPECT_EQ(t().DRGCMP[0], 1);
  EXPECT_EQ(t().CYLCD[0][0], 1.0f);
  EXPECT_EQ(t().CYLCD[0][1], 1.0f);
  EXPECT_EQ(t().CYLCD[0][2], 0.0f);
  EXPECT_EQ(t().CYLCDI[0][2], 0.0f);
  t().DRGCMP[0] = 0;
  t().BOTTYP[0] = 0;
  answers("\n18\nB\nB\n");
  CYLNDR("12");
  EXPECT_EQ(t().CYLCD[0][2], 1.0f);
  EXPECT_NE(screen().find(" 18) Drag/drag moment coefficients: Default         \n"), std::string::npos);
}

TEST_F(MemberPage, ReturnPastTheLastSheetGoesOnWithOne) {
  t().NCYL = 2;
  answers("\n\n\n");
  CYLNDR("12");
  EXPECT_EQ(t().LBACK, 1);
}

}  // namespace
