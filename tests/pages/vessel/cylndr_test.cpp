// Page 12: the main screen, the member sheets and copy, delete and insert.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "pages/vessel/cylndr.h"
#include "pages/vessel/page_fixture.h"
#include "sysutl/answers.h"

namespace {

using qtest::lines;

// Fixture for the member page tests. A test either scripts its answers and runs CYLNDR, or calls
// member_delete, member_insert, member_copy or transform_point directly; results are read from the
// common record through t() and from the text in screen().
class MemberPage : public qtest::PageTest {
 protected:
  void SetUp() override {
    // The base set-up comes first so that nothing it does can overwrite the limit and the default
    // coefficients below.
    PageTest::SetUp();
    t().MAXCYL = 50;
    t().CCOFDX = t().CCOFDY = t().CCOFDZ = 1.0f;
  }
  // Slot s (1-based) marked by its area.
  void mark_slots(int n) {
    // The loop marks all 50 slots, not just the n in use, because delete and insert also move
    // slots past the count. With n = 3, slot 4 holds 4.0, and a delete must bring that value into
    // slot 3.
    for (int s = 1; s <= 50; ++s) t().XAREA[s - 1] = static_cast<float>(s);
    t().NCYL = n;
  }
  // Slots count from 1 and the array from 0, so s must lie in 1 to 50.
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

// A number past the main screen's items is none: the screen stays and says
// so; Return then leaves (no member sheets to show).
TEST_F(MemberPage, ANumberThatIsNoItemKeepsTheMainScreen) {
  answers("7\n\n");
  CYLNDR("12");
  EXPECT_EQ(t().LBACK, 0);
  // NCYL is not set in this test, so the note about member sub-pages, which appears with one
  // member, must be absent.
  EXPECT_EQ(screen().find(" Note:"), std::string::npos);
  EXPECT_NE(screen().find(" ++> \"7\" is no item of this page: the page is shown again.\n Enter number of selection"),
            std::string::npos);
}

TEST_F(MemberPage, CountIsClampedWithoutTouchingMembersAndSaysSo) {
  mark_slots(3);
  // Item 1 is answered twice: 60 is cut to 50, then -3 becomes 0, and B leaves with that last
  // count. Both notes stay in the screen text, so they can be checked after the run.
  answers("1\n60\n1\n-3\nB\n");
  CYLNDR("12");
  EXPECT_EQ(t().NCYL, 0);
  EXPECT_NE(screen().find("  1) Number of members (Max 50): 50"), std::string::npos);
  EXPECT_NE(screen().find(" ++> \"60\" was read as 50: the number of members runs from 0 to 50.\n"), std::string::npos);
  EXPECT_NE(screen().find(" ++> \"-3\" was read as 0: no answer lies below -1.\n"), std::string::npos);
  // Lowering the count to 0 must not clear the slots: slot 50 still holds its mark.
  EXPECT_EQ(area(50), 50.0f);
}

TEST_F(MemberPage, DefaultCoefficientGoesIntoMembersInUseOnly) {
  mark_slots(3);
  // Four slots are prepared but three are in use; the fourth shows whether the fill runs past
  // NCYL.
  for (int s = 0; s < 4; ++s) {
    t().DRGCMP[s] = 1;
    t().CYLCD[s][0] = t().CYLCDI[s][0] = 2.0f;
  }
  // Item 2 is chosen twice, first with empty answers and then with 0.7, which is the value the
  // members must end with.
  answers("2\n\n\n2\n0.7\nB\n");
  CYLNDR("12");
  EXPECT_EQ(t().CCOFDX, 0.7f);
  for (int s = 0; s < 3; ++s) {
    EXPECT_EQ(t().CYLCD[s][0], 0.7f);
    EXPECT_EQ(t().CYLCDI[s][0], 0.7f);
    // Filling a member with the default also takes its DRGCMP code from 1 back to 0, so value and
    // code change together.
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
  // The start point is (20, 30). Choice 1 turns the sign of y, 2 that of x, 3 both, and 4 swaps
  // the two. Choices 0 and 7 leave the point alone. Choice 5 rotates by the angle in degrees: 90
  // takes (20, 30) to (-30, 20).
  const Case cases[] = {{1, 0, 20, -30}, {2, 0, -20, 30}, {3, 0, -20, -30}, {4, 0, 30, 20},
                        {0, 0, 20, 30},  {7, 0, 20, 30},  {5, 90, -30, 20}};
  for (const Case& c : cases) {
    // transform_point changes x and y in place, so each case needs a fresh point.
    float x = 20.0f, y = 30.0f;
    transform_point(c.choice, c.angle, x, y);
    // The tolerance is 2e-5 of the larger coordinate, 30, which gives 0.0006; a rotation in float
    // arithmetic does not land exactly on whole numbers.
    EXPECT_NEAR(x, c.x, 2e-5f * 30) << c.choice;
    EXPECT_NEAR(y, c.y, 2e-5f * 30) << c.choice;
  }
  // A rotation by 30 degrees keeps the distance from the axis.
  float x = 20.0f, y = 30.0f;
  transform_point(5, 30.0f, x, y);
  EXPECT_NEAR(std::hypot(x, y), std::hypot(20.0f, 30.0f), 1e-4f);
  // Degrees are turned into radians by 57.295776, so 30 degrees is about 0.5236. The point starts
  // near 56.3 degrees and ends near 86.3, far from the jump of atan2 at 180, so the plain
  // difference is valid. Its sign fixes the direction: a positive angle turns from x towards y.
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
  // Choice 1 is the transformation that counts: y goes from 30 to -30 while x stays 20 and the
  // heights are carried over.
  EXPECT_EQ(t().RCYLB[1][1], -30.0f);
  EXPECT_EQ(t().RCYLT[1][2], 60.0f);
  EXPECT_EQ(t().DIAMS[1][2], 55.0f);
  EXPECT_EQ(t().BOTTYP[1], 2);
  EXPECT_EQ(t().MEMDIR[1], 3);
}

// A member that is not there is copied from no other, and the next prompt
// says so; 0 copies nothing either.
TEST_F(MemberPage, CopyOfAnUnknownSourceOrOfZeroCopiesNothing) {
  mark_slots(4);
  // The first Return goes from the main screen to member 1's sheet. C with 99 names a member past
  // the count of 4, C with 0 names none, and the two B's leave the sheet and then the main screen.
  answers("\nC\n99\nC\n0\nB\nB\n");
  CYLNDR("12");
  EXPECT_EQ(area(1), 1.0f);
  EXPECT_EQ(area(4), 4.0f);
  EXPECT_NE(screen().find(" ++> \"99\" was not taken: the members run from 1 to 4; nothing was copied.\n"),
            std::string::npos);
}

TEST_F(MemberPage, DeleteAndInsertShiftTheSlots) {
  mark_slots(3);
  // Two Returns lead past the main screen and sheet 1 to sheet 2, where D is given. Three B's then
  // step back through sheet 2, sheet 1 and the main screen.
  answers("\n\nD\nB\nB\nB\n");
  CYLNDR("12");
  // Delete closes the gap but leaves the count at 3, so slot 4, not in use before, becomes member
  // 3.
  EXPECT_EQ(t().NCYL, 3);
  EXPECT_EQ(area(2), 3.0f);
  EXPECT_EQ(area(3), 4.0f);
  EXPECT_EQ(area(49), 50.0f);
  // Nothing follows slot 50, so it keeps its own values after they have also been copied down to
  // slot 49.
  EXPECT_EQ(area(50), 50.0f);

  // The delete above has shifted the marks, so the slots are marked again before the insert.
  mark_slots(3);
  // Codes other than 0 in slot 2 make it visible whether the insert clears the new slot or leaves
  // the old codes there.
  t().MASCMP[1] = 2;
  t().BOTTYP[1] = 1;
  // The text of the first run is dropped so that the searches below can match the insert run
  // alone.
  clear_screen_text();
  answers("\n\nI\nB\nB\nB\n");
  CYLNDR("12");
  EXPECT_EQ(area(2), 0.0f);
  EXPECT_EQ(area(3), 2.0f);
  EXPECT_EQ(area(4), 3.0f);
  // Insert pushes the slots from 2 on up by one; slot 50 takes the 49 and its own former value is
  // lost.
  EXPECT_EQ(area(50), 49.0f);
  EXPECT_EQ(t().MASCMP[1], 0);
  EXPECT_EQ(t().MEMDIR[1], 1);  // set by the sheet
  EXPECT_NE(screen().find(" 11) Base end termination type: Free, submerged \n"), std::string::npos);
  EXPECT_NE(screen().find(" 15) Added mass/moment coefficients: User-specified"), std::string::npos);
}

// Every field of every slot marked by its slot number, so that a field left
// behind by a shift shows up.
void mark_every_field(TPCM& t) {
  for (int s = 1; s <= 50; ++s) {
    const int m = s - 1;
    const float f = static_cast<float>(s);
    t.XAREA[m] = f;
    // The bases lie 100 apart for the integer codes, so a value tells both field and slot: 203 can
    // only be NCYLTP of slot 3.
    t.MEMTYP[m] = 100 + s;
    t.NCYLTP[m] = 200 + s;
    t.MASCMP[m] = 300 + s;
    t.DRGCMP[m] = 400 + s;
    t.BOTTYP[m] = 500 + s;
    t.TOPTYP[m] = 600 + s;
    t.MEMDIR[m] = 700 + s;
    for (int k = 0; k < 3; ++k) {
      // The three components differ by 1/8, 2/8 and 3/8. These fractions are exact in float, as
      // are the sums, so the checks can compare with ==. The first RCYLB component of slot 3 is
      // 1000 + 3 + 0.125 = 1003.125.
      const float c = static_cast<float>(k + 1) / 8.0f;
      t.RCYLB[m][k] = 1000 + f + c;
      t.RCYLT[m][k] = 2000 + f + c;
      t.CYLCM[m][k] = 3000 + f + c;
      t.CYLCD[m][k] = 4000 + f + c;
      t.DIAMS[m][k] = 5000 + f + c;
      t.CYLCMI[m][k] = 6000 + f + c;
      t.CYLCDI[m][k] = 7000 + f + c;
    }
  }
}

// True when slot `slot` holds every field of the marked slot `from` (0: cleared).
::testing::AssertionResult holds(const TPCM& t, int slot, int from) {
  const int m = slot - 1;
  const float f = static_cast<float>(from);
  // These two lambdas rebuild the marks of mark_every_field, so bases and eighths must be kept the
  // same in both places. Slot 0 stands for a cleared slot and gives plain 0, not the bare base.
  auto i = [&](int base) { return from == 0 ? 0 : base + from; };
  auto r = [&](int base, int k) { return from == 0 ? 0.0f : base + f + static_cast<float>(k + 1) / 8.0f; };
  bool ok = t.XAREA[m] == (from == 0 ? 0.0f : f) && t.MEMTYP[m] == i(100) && t.NCYLTP[m] == i(200) &&
            t.MASCMP[m] == i(300) && t.DRGCMP[m] == i(400) && t.BOTTYP[m] == i(500) && t.TOPTYP[m] == i(600) &&
            t.MEMDIR[m] == i(700);
  for (int k = 0; k < 3; ++k) {
    ok = ok && t.RCYLB[m][k] == r(1000, k) && t.RCYLT[m][k] == r(2000, k) && t.CYLCM[m][k] == r(3000, k) &&
         t.CYLCD[m][k] == r(4000, k) && t.DIAMS[m][k] == r(5000, k) && t.CYLCMI[m][k] == r(6000, k) &&
         t.CYLCDI[m][k] == r(7000, k);
  }
  if (ok) return ::testing::AssertionSuccess();
  // The message names both slots, which tells the failing pass when the check runs inside a loop.
  return ::testing::AssertionFailure() << "slot " << slot << " does not hold slot " << from;
}

TEST_F(MemberPage, DeleteAndInsertMoveEveryFieldOfEverySlot) {
  mark_every_field(t());
  t().NCYL = 3;
  member_delete(2);
  EXPECT_TRUE(holds(t(), 1, 1));
  for (int s = 2; s <= 49; ++s) EXPECT_TRUE(holds(t(), s, s + 1));
  EXPECT_TRUE(holds(t(), 50, 50));
  EXPECT_EQ(t().NCYL, 3);

  // Each part marks the slots afresh, because the call before it has moved them.
  mark_every_field(t());
  member_delete(50);  // the last slot: nothing follows it
  for (int s = 1; s <= 50; ++s) EXPECT_TRUE(holds(t(), s, s));

  mark_every_field(t());
  t().NCYL = 3;
  member_insert(2);
  EXPECT_TRUE(holds(t(), 1, 1));
  EXPECT_TRUE(holds(t(), 2, 0));
  // From slot 3 on, a slot holds its lower neighbour; the former slot 50 drops off the end.
  for (int s = 3; s <= 50; ++s) EXPECT_TRUE(holds(t(), s, s - 1));
  EXPECT_EQ(t().NCYL, 3);

  mark_every_field(t());
  // With 49 in use one slot is still free, the highest count at which an insert can keep the
  // members it moves.
  t().NCYL = 49;
  member_insert(49);  // the last member in use moves into the last slot
  EXPECT_TRUE(holds(t(), 48, 48));
  EXPECT_TRUE(holds(t(), 49, 0));
  EXPECT_TRUE(holds(t(), 50, 49));
}

TEST_F(MemberPage, CopyWithAnUnknownTransformationCopiesAllButTheEndPoints) {
  mark_every_field(t());
  t().NCYL = 4;
  // The answers name source 3 and choice 7, which is no transformation; the target is member 1,
  // given in the call.
  answers("3\n7\n");
  member_copy(1);
  const TPCM& c = t();
  EXPECT_EQ(c.XAREA[0], 3.0f);
  EXPECT_EQ(c.MEMTYP[0], 103);
  EXPECT_EQ(c.NCYLTP[0], 203);
  EXPECT_EQ(c.MASCMP[0], 303);
  EXPECT_EQ(c.DRGCMP[0], 403);
  EXPECT_EQ(c.BOTTYP[0], 503);
  EXPECT_EQ(c.TOPTYP[0], 603);
  EXPECT_EQ(c.MEMDIR[0], 703);
  for (int k = 0; k < 3; ++k) {
    const float q = static_cast<float>(k + 1) / 8.0f;
    EXPECT_EQ(c.RCYLB[0][k], 1001 + q);  // the target's own end points
    EXPECT_EQ(c.RCYLT[0][k], 2001 + q);
    // The values ending in 3 come from source slot 3, while the end points above still carry the
    // mark of slot 1.
    EXPECT_EQ(c.CYLCM[0][k], 3003 + q);
    EXPECT_EQ(c.CYLCD[0][k], 4003 + q);
    EXPECT_EQ(c.DIAMS[0][k], 5003 + q);
    EXPECT_EQ(c.CYLCMI[0][k], 6003 + q);
    EXPECT_EQ(c.CYLCDI[0][k], 7003 + q);
  }
  EXPECT_TRUE(holds(t(), 3, 3));  // the source is untouched
}

TEST_F(MemberPage, InsertIsRefusedWhileEverySlotIsInUse) {
  // With 50 in use an insert would push member 50 out of the table, so the request must leave the
  // 50 marks as they were.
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
  // The base is typed as 0,0,0 each time, so the top alone sets the direction: along z gives 3 and
  // along x gives 1. A slanted member and one of no length both give 4.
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
  // The third value is the axial one. 10,12,11 draws the warning because 12 exceeds 11, but
  // 10,10,5 draws none although its third value is the smallest.
  const Case cases[] = {{"10,12,5", true}, {"10,12,11", true}, {"10,10,5", false}, {"12,10,20", false}};
  for (const Case& c : cases) {
    // Without this, a warning from the case before would still be found in the text.
    clear_screen_text();
    // The warning takes one more Return, so that empty answer is put into the script just for the
    // cases that warn; otherwise the answers after it would be read at the wrong prompts.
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
  // With code 2 at both ends the third coefficient is 0 while the other two are 1.
  EXPECT_EQ(t().CYLCD[0][2], 0.0f);
  EXPECT_EQ(t().CYLCDI[0][2], 0.0f);
  // The code goes back to 0 so that item 18 turns the default on again and works the values out
  // anew.
  t().DRGCMP[0] = 0;
  // One end with a code other than 2 is enough to bring the third coefficient to 1.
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
  // Returns past the main screen and both sheets end with 1, unlike the 0 that Return gives on a
  // page without members.
  EXPECT_EQ(t().LBACK, 1);
}

}  // namespace
