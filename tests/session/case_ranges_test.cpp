// The range an item must lie in for this case where the case's other items
// narrow its row of the range table (session/prerun_checks.h, case_range and
// quoted_range), on the clean tension-leg platform case: its bounds, its
// text, and the row's range where the items it is drawn from are refused.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

#include "session/case_record.h"
#include "session/prerun_checks.h"
#include "support/console_fixture.h"
#include "clean_case_fixture.h"

namespace case_ranges_test {

constexpr double kInf = std::numeric_limits<double>::infinity();

class CaseRanges : public qtest::CleanCaseTest {
 protected:
  // The range a finding on the item quotes, as text ("" for none).
  static std::string quoted(const char* name, int i = 0, int j = 0) {
    CaseRange r;
    return quoted_range(name, tpcm(), i, j, r) ? case_range_text(r) : "";
  }
};

TEST_F(CaseRanges, TheTextOfEachKindOfBound) {
  EXPECT_EQ(case_range_text({-72, 30, false, false, 0, "why"}), "a finite number from -72 to 30 (why)");
  EXPECT_EQ(case_range_text({30, 450, true, false, 0, ""}), "a finite number above 30 and at most 450");
  EXPECT_EQ(case_range_text({-1e5, 450, false, true, 0.01, ""}),
            "a finite number of at least -100000 and less than 450, and if positive at least 0.01");
  EXPECT_EQ(case_range_text({0, 450, true, true, 0, ""}), "a finite number above 0 and less than 450");
  EXPECT_EQ(case_range_text({-kInf, 450, false, false, 0, ""}), "a finite number of at most 450");
  EXPECT_EQ(case_range_text({5, kInf, true, false, 0, ""}, " at any size"), "a finite number above 5 at any size");
  // A range of positive values at least the least prints no least of its own.
  EXPECT_EQ(case_range_text({0.01, 9, false, false, 0.01, ""}), "a finite number from 0.01 to 9");
}

TEST_F(CaseRanges, EachEndIsJudgedAsPrinted) {
  const CaseRange r{30, 450, true, false, 0.01, ""};
  EXPECT_FALSE(within_case_range(r, 30.0));
  EXPECT_TRUE(within_case_range(r, std::nextafter(30.0, 31.0)));
  EXPECT_TRUE(within_case_range(r, 450.0));
  EXPECT_FALSE(within_case_range(r, std::nextafter(450.0, 451.0)));
  EXPECT_FALSE(within_case_range(r, std::nan("")));
  const CaseRange s{-100, 450, false, true, 0.01, ""};
  EXPECT_FALSE(within_case_range(s, 450.0));
  EXPECT_TRUE(within_case_range(s, 0.0));
  EXPECT_FALSE(within_case_range(s, 0.005));  // a positive value below the least
  EXPECT_TRUE(within_case_range(s, -0.005));
}

// The case, in feet: 300 by 300, 100 of draft in 1,000 of water, the
// fairleads 50 above the keel.  Each bound carries the case's unit.
TEST_F(CaseRanges, TheGeometryFollowsTheHullAndTheSite) {
  EXPECT_EQ(quoted("ZXCARM"),
            "a finite number from -300 ft to 100 ft (above the keel: below the waterline, and within the "
            "larger of the waterline length and beam below the keel)");
  EXPECT_EQ(quoted("RFLD", 1, 1),
            "a finite number from -900 ft to 900 ft (three times the larger of the waterline length "
            "and beam from the centre of gravity)");
  EXPECT_EQ(quoted("RFLD", 3, 1),
            "a finite number from -300 ft to 400 ft (above the keel: within the larger of the "
            "waterline length and beam below the keel or above the draft)");
  EXPECT_EQ(quoted("ANCHGT", 1),
            "a finite number above 50 ft and at most 1000 ft (deeper than the fairleads of line type 1 "
            "and no deeper than the sea floor: the tendons run down to their anchors on it)");
  // A tendon mooring's layer span is positive; another mooring's may be 0
  // or less.
  EXPECT_EQ(quoted("ZSPAN"),
            "a finite number from 0.01 ft to 1000 ft (the fairleads heave within the water depth; the line "
            "tables of tendons are interpolated between layers over a positive span)");
  tpcm().SIMTYP = 12;
  tpcm().TENDON_FLG = 0;
  EXPECT_EQ(quoted("ZSPAN"),
            "a finite number from -100000 ft to 1000 ft, and if positive at least 0.01 ft (the fairleads "
            "heave within the water depth)");
  // Off a tension-leg platform an anchor may lie above its fairleads.
  EXPECT_EQ(quoted("ANCHGT", 1),
            "a finite number from -10000 ft to 1000 ft (no deeper than the sea floor: an anchor lies "
            "on it, not below it)");
  // Items the case does not narrow.
  EXPECT_EQ(quoted("VKG"), "");
  EXPECT_EQ(quoted("NLIN"), "");
}

// The unit of a range is the case's: metres in a metric case, and square
// metres for the water plane area of a hull without members.
TEST_F(CaseRanges, TheBoundsAreInTheCasesUnits) {
  tpcm().NUNTS = 1;
  EXPECT_EQ(quoted("RFLD", 1, 1),
            "a finite number from -900 m to 900 m (three times the larger of the waterline length "
            "and beam from the centre of gravity)");
  tpcm().VESTYP() = 1;  // a ship: no hull members
  const std::string area = quoted("AWP");
  EXPECT_EQ(area.substr(0, 29), "a finite number from 1 m^2 to") << area;
}

// While an item the range is drawn from lies outside its own range, the
// row's range holds (its own finding comes first).
TEST_F(CaseRanges, ARefusedItemDrawsNoRange) {
  tpcm().LWL() = std::nanf("");
  EXPECT_EQ(quoted("ZXCARM"), "");
  EXPECT_EQ(quoted("XSALM"), "");
  EXPECT_NE(quoted("XCARM"), "");  // drawn from the beam alone
  tpcm().DEPTH = 1.0e30f;
  EXPECT_EQ(quoted("ZSPAN"), "");
  EXPECT_EQ(quoted("ANCHGT", 1), "");
  // So is a line type the case does not have.
  qtest::make_clean_tlp_case(tpcm());
  EXPECT_EQ(quoted("ANCHGT", 2), "");
}

}  // namespace case_ranges_test
