/*
 * Checks the text records of the damping and vessel-mode support files: a test fills a value
 * struct, has the record functions turn it into strings and examines those strings. Number records
 * are read back through reals_of, so the checks hold values and counts, not column positions.
 * Logical and text records are compared by character. The last test covers the condition for
 * opening the files.
 */
#include "lowfreq/driver/vessel_mode_file.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/reals.h"
#include "sysutl/td_record.h"

namespace {

using qtest::reals_of;

TEST(DampFile, FifteenRecordsOfThreeNumbersThatAReaderGetsBack) {
  tdfiles::DampFileValues v;
  v.still_water = {1.5f, 2.5f, 3.5f};
  v.hull_square_law = {-7.25e-4f, 8.0e6f, 0.0f};
  v.line_dissipation = {4.0f, 8.0f, 16.0f};
  // Divides the yaw entry only: 3/8 of 16 is 6, and 6 / 4 gives the 1.5 expected in r[13].
  v.FACQ2 = 4.0f;
  v.virtual_inertia = {10.0f, 20.0f, 30.0f};
  const auto r = tdfiles::damp_file_records(v);
  ASSERT_EQ(r.size(), 15u);
  for (const std::string& s : r) EXPECT_EQ(reals_of(s).size(), 3u) << s;
  EXPECT_EQ(reals_of(r[0]), (std::vector<float>{1.5f, 2.5f, 3.5f}));
  EXPECT_EQ(reals_of(r[12]), (std::vector<float>{-7.25e-4f, 8.0e6f, 0.0f}));
  // The simulator's line drag: 3/8 of the dissipation, yaw over the squared arm.
  EXPECT_EQ(reals_of(r[13]), (std::vector<float>{1.5f, 3.0f, 1.5f}));
  EXPECT_EQ(reals_of(r[14]), (std::vector<float>{10.0f, 20.0f, 30.0f}));
}

TEST(DampFile, AZeroYawArmLeavesTheYawDissipationUndivided) {
  tdfiles::DampFileValues v;
  v.line_dissipation = {0.0f, 0.0f, 16.0f};
  v.FACQ2 = 1.0f;
  EXPECT_FLOAT_EQ(reals_of(tdfiles::damp_file_records(v)[13])[2], 6.0f);
}

TEST(VesselModeFile, TheTwoMooringLogicalsAreAlwaysOpposite) {
  tdfiles::VesselModeHeader v;
  v.SPREAD = true;
  v.LSPM = false;
  std::string r2 = tdfiles::vessel_mode_header_records(v)[1];
  EXPECT_EQ(r2.substr(r2.size() - 4), " T F");
  v.SPREAD = false;
  v.LSPM = true;
  r2 = tdfiles::vessel_mode_header_records(v)[1];
  EXPECT_EQ(r2.substr(r2.size() - 4), " F T");
}

TEST(VesselModeFile, ThirteenHeaderRecordsAndTwoTailRecordsInTheirCounts) {
  tdfiles::VesselModeHeader v;
  v.CID1 = std::string(80, 'x');
  v.CID2 = "short";
  v.DRAFT = 12.5f;
  const auto h = tdfiles::vessel_mode_header_records(v);
  ASSERT_EQ(h.size(), 13u);
  const std::size_t counts[13] = {4, 6, 5, 6, 4, 3, 3, 0, 0, 3, 3, 3, 1};
  for (int i = 0; i < 13; ++i) {
    // Record 1 ends in logicals and records 7 and 8 are text, so none of them is counted as
    // numbers.
    if (i != 7 && i != 8 && i != 1) {
      EXPECT_EQ(reals_of(h[i]).size(), counts[i]) << i;
    }
  }
  // A blank leads the record and the 80 characters are cut to 72; the short title below is padded
  // to the same 73 in all.
  EXPECT_EQ(h[7], " " + std::string(72, 'x'));
  EXPECT_EQ(h[8], " short" + std::string(67, ' '));
  EXPECT_EQ(reals_of(h[12]), (std::vector<float>{12.5f}));
  tdfiles::VesselModeTail t{{100.0f, 120.0f, 60.0f}, {0.1f, 0.2f, 0.3f}};
  const auto tail = tdfiles::vessel_mode_tail_records(t);
  ASSERT_EQ(tail.size(), 2u);
  EXPECT_EQ(reals_of(tail[0]), (std::vector<float>{100.0f, 120.0f, 60.0f}));
  EXPECT_EQ(reals_of(tail[1]), (std::vector<float>{0.1f, 0.2f, 0.3f}));
}

TEST(SupportFiles, GateTable) {
  struct Case { int aux, simtyp; bool spread; int cmputr; bool open; };
  // Opening takes aux 1, cmputr 5 and a simtyp that matches the mooring: 14 with spread, 15
  // without.
  const Case cases[] = {{1, 14, true, 5, true}, {1, 15, false, 5, true}, {1, 14, false, 5, false},
                        {0, 14, true, 5, false}, {1, 14, true, 3, false}, {2, 15, true, 21, false}};
  for (const Case& c : cases)
    EXPECT_EQ(tdfiles::support_files_gate(c.aux, c.simtyp, c.spread, c.cmputr), c.open)
        << c.aux << " " << c.simtyp << " " << c.spread << " " << c.cmputr;
  EXPECT_EQ(tdrec::aux_path(tdfiles::kDampFile), "td_aux/DampDat.kvsm");
}

}  // namespace
