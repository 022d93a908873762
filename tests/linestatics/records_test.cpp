// The shared records written by the line statics: a reset leaves nothing of
// what a stage wrote; second names reach the one storage.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <memory>

#include "analysis/equilibrium.h"
#include "linedyn/line_dynamics.h"
#include "linestatics/line_tables.h"
#include "stage_fixture.h"
#include "vessel/motion_stats.h"

namespace {

template <class T>
bool all_zero(const T& record) {
  const auto* b = reinterpret_cast<const unsigned char*>(&record);
  return std::all_of(b, b + sizeof record, [](unsigned char c) { return c == 0; });
}

// A run of the statics stage of a tension-leg case fills the line tables and
// the tendon sums; the resets of the records clear every byte of them, so
// the next run (or test) starts from nothing the last one left.
class Records : public st::StageTest {};

// Every byte of the line tables written, the reset (which hands their pages
// back rather than writing them) clears them all, twice over.
TEST(SharedRecords, TheLineTablesResetClearsEveryByte) {
  for (int round = 0; round < 2; ++round) {
    std::memset(static_cast<void*>(&LINCOM), 0x5A, sizeof LINCOM);
    LOCITR.TOPT1C = 1.0f;
    reset_line_tables();
    EXPECT_TRUE(all_zero(LINCOM));
    EXPECT_TRUE(all_zero(LOCITR));
  }
}

// The reset hands LINCOM's whole pages back, after which they read as the
// record's image at program start: that image must be all zero (a member
// given a starting value other than zero would come back with it).
TEST(SharedRecords, TheLineTablesStartAllZero) {
  EXPECT_TRUE(all_zero(*std::make_unique<LincomRecord>()));
}

TEST_F(Records, ResetsClearEverythingTheStageWrote) {
  tpcm().TENDON_FLG = 1;
  ASSERT_EQ(run(), -1) << screen();
  EXPECT_NE(pascom().NET_TNDN_FRC, 0.0f);
  EXPECT_NE(LINCOM.TOPTEN[0][0][89], 0.0f);
  EXPECT_FALSE(all_zero(pascom()));
  EXPECT_FALSE(all_zero(LINCOM));
  equilb().FRCFUN[89] = 2.0f;
  catcom().CATEND = 7;
  reset_motion_stats();
  reset_line_tables();
  reset_equilibrium();
  reset_catenary_dynamics();
  EXPECT_TRUE(all_zero(pascom()));
  EXPECT_TRUE(all_zero(LINCOM));
  EXPECT_TRUE(all_zero(LOCITR));
  EXPECT_TRUE(all_zero(equilb()));
  EXPECT_TRUE(all_zero(catcom()));
}

}  // namespace

TEST(SharedRecords, EquilibriumSecondNamesReachTheMembers) {
  reset_equilibrium();
  EquilbRecord& e = equilb();
  e.RVES().set_real(2, 5.0f);
  e.RVES().set_real(3, 0.25f);
  EXPECT_EQ(e.YCGVAR, 5.0f);
  EXPECT_EQ(e.VESANG, 0.25f);
  e.RTNK = 1.0f;
  e.RYTNK = 2.0f;
  e.TNKNGL = 3.0f;
  e.RZTNK = 4.0f;
  e.vessel_block().copy_from(e.tanker_block());
  EXPECT_EQ(e.XCGVAR, 1.0f);
  EXPECT_EQ(e.YCGVAR, 2.0f);
  EXPECT_EQ(e.VESANG, 3.0f);
  EXPECT_EQ(e.ZCGVAR, 4.0f);
  e.COMPs_VEC2()[1] = {0.5f, -0.5f};
  EXPECT_EQ(e.COMPs_VEC[1][1], std::complex<float>(0.5f, -0.5f));
  EXPECT_EQ(&e.RXBUY(), &e.IBUYP);
  reset_equilibrium();
}

TEST(SharedRecords, CatcomNodeAccessIsCheckedAndFirstIndexFastest) {
  reset_catenary_dynamics();
  catcom_at(catcom().TANARR, 2, 3) = 1.5f;
  EXPECT_EQ(catcom().TANARR[2][1], 1.5f);
  reset_catenary_dynamics();
}
