/*
 * Checks the number, order and signs of the text records an envelope file holds for a tension-leg
 * case. The fixture builds the setup from stored RMS values; each level's extremes then go to
 * level_group, and storm_group closes the pass. The records come as six of header, four for each
 * of three levels and ten for the storm, 28 in all.
 */
#include "lfreport/envelope_file.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <sstream>

#include "analysis/equilibrium.h"
#include "linedyn/line_dynamics.h"
#include "linestatics/line_tables.h"
#include "lowfreq/energy.h"
#include "session/case_record.h"

namespace {

std::vector<float> values(const std::string& rec) {
  std::istringstream in(rec);
  std::vector<float> v;
  float f;
  while (in >> f) v.push_back(f);
  return v;
}

class EnvelopeFileTest : public ::testing::Test {
 protected:
  void SetUp() override {
    reset_equilibrium();
    reset_energy();
    reset_case_record();
    reset_line_tables();
    tpcm().SIMTYP = 14;
    EquilbRecord& e = equilb();
    e.SGSTUF[13] = 3.0f;
    e.SGSTUF[14] = 2.5f;
    e.SGSTUF[15] = 1.25f;
    e.SWSTUF[13] = 2.0f;
    e.SWSTUF[14] = 0.75f;
    ergcom().SRGOFF = 4.0f;
    envelope_setup(false, s);
    std::memset(cid1, ' ', sizeof cid1);
    std::memset(cid2, ' ', sizeof cid2);
    // Copies the 16 characters without the terminating null, so the rest of the title stays blank.
    std::memcpy(cid1, "Tension-leg test", 16);
  }
  // Every level of a pass, with the storm group.
  void pass() {
    for (int L = 1; L <= 3; ++L) {
      level_extremes(L, EnvelopePath::kTensionLeg, false, 1.0f, x);
      f.level_group(s, x);
    }
    f.storm_group(s, x, cid1, cid2);
  }
  EnvelopeSetup s;
  LevelExtremes x;
  EnvelopeFile f;
  char cid1[20][4], cid2[20][4];
};

TEST_F(EnvelopeFileTest, TwentyEightRecordsAndLevelOneRepeatsTheSurgeRms) {
  f.header(s, 0.0f, 0.0f, 10.0f);
  pass();
  const std::vector<std::string> r = f.records();
  ASSERT_EQ(r.size(), 28u);
  const std::vector<float> h3 = values(r[2]), l1 = values(r[6]), l3 = values(r[8]);
  ASSERT_EQ(h3.size(), 13u);
  ASSERT_EQ(l1.size(), 13u);
  EXPECT_EQ(h3[1], 2.5f);
  for (int i = 0; i < 13; ++i) {
    // Level 1 is one sigma, so its surge factors are plus and minus 1 and its records repeat
    // header record 3 with either sign.
    EXPECT_EQ(l1[i], h3[i]);
    EXPECT_EQ(l3[i], -h3[i]);
  }
  EXPECT_EQ(values(r[5]).size(), 4u);
  EXPECT_EQ(r[26].size(), 73u);
  EXPECT_EQ(r[26].substr(0, 17), " Tension-leg test");
}

TEST_F(EnvelopeFileTest, PassStartedAgainKeepsOneSetOfGroups) {
  f.header(s, 0.0f, 0.0f, 10.0f);
  level_extremes(1, EnvelopePath::kTensionLeg, false, 1.0f, x);
  f.level_group(s, x);
  // Drops the level group already written but keeps the header; otherwise its four records would
  // bring the count to 32.
  f.restart_levels();
  pass();
  EXPECT_EQ(f.records().size(), 28u);
}

TEST_F(EnvelopeFileTest, WithoutTheStormGroupEighteenRecords) {
  f.header(s, 0.0f, 0.0f, 10.0f);
  LevelExtremes unit;  // every factor 1.0
  for (int L = 1; L <= 3; ++L) f.level_group(s, unit);
  const std::vector<std::string> r = f.records();
  ASSERT_EQ(r.size(), 18u);
  for (int L = 0; L < 3; ++L) {
    // The minus-side factors are +1.0 here as well, so those records equal the header's without a
    // change of sign.
    EXPECT_EQ(r[6 + 4 * L], r[2]);
    EXPECT_EQ(r[7 + 4 * L], r[3]);
    EXPECT_EQ(r[8 + 4 * L], r[2]);
    EXPECT_EQ(r[9 + 4 * L], r[3]);
  }
}

}  // namespace
