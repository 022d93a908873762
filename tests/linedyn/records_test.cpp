// The line load record: index order, aliases and reset.
#include <gtest/gtest.h>

#include <cstddef>
#include <cstring>
#include <memory>

#include "linedyn/line_dynamics.h"
#include "linedyn/run_context.h"
#include "support/console_fixture.h"

namespace {

class OutcomTest : public qtest::ConsoleTest {};

TEST_F(OutcomTest, IndicesRunFirstFastestAndResetClears) {
  OutcomRecord& O = outcom();
  outcom_at(O.DZTOTL, 3, 4, 2) = 7.0f;
  EXPECT_EQ(O.DZTOTL[1][3][2], 7.0f);
  outcom_at(O.HFLNLDI, 2, 5, 6, 3, 1) = 1.5f;
  EXPECT_EQ(O.HFLNLDI[0][2][5][4][1], 1.5f);
  outcom_at(O.GXMAXQ, 4, 3) = 2.0f;
  EXPECT_EQ(O.GXMAXQ[2][3], 2.0f);
  O.FVMEAN[2] = 5.0f;
  EXPECT_EQ(O.FZMEAN(), 5.0f);
  O.TXMEAN() = 3.0f;
  EXPECT_EQ(O.TVMEAN[0], 3.0f);
  EXPECT_EQ(stop_status([&] { outcom_at(O.TMEAN, 151); }), qio::kExitError);
  EXPECT_EQ(stop_status([&] { outcom_at(O.DZTOTL, 1, 7, 1); }), qio::kExitError);
  reset_line_loads();
  EXPECT_EQ(O.DZTOTL[1][3][2], 0.0f);
  EXPECT_EQ(O.HFLNLDI[0][2][5][4][1], 0.0f);
  EXPECT_EQ(O.FVMEAN[2], 0.0f);
}

template <class T>
std::size_t nonzero_bytes(const T& record) {
  const auto* b = reinterpret_cast<const unsigned char*>(&record);
  std::size_t n = 0;
  for (std::size_t i = 0; i < sizeof record; ++i) n += b[i] != 0 ? 1 : 0;
  return n;
}

// Every byte of the records written, each reset clears them all (the line
// load record's pages are handed back rather than written), twice over.
TEST_F(OutcomTest, ResetsClearEveryByteOfTheRecords) {
  for (int round = 0; round < 2; ++round) {
    std::memset(static_cast<void*>(&outcom()), 0x5A, sizeof(OutcomRecord));
    std::memset(static_cast<void*>(&catcom()), 0x5A, sizeof(CatcomRecord));
    std::memset(static_cast<void*>(&endcom()), 0x5A, sizeof(EndcomRecord));
    reset_line_loads();
    reset_catenary_dynamics();
    reset_line_ends();
    EXPECT_EQ(nonzero_bytes(outcom()), 0u);
    EXPECT_EQ(nonzero_bytes(catcom()), 0u);
    EXPECT_EQ(nonzero_bytes(endcom()), 0u);
  }
}

// The resets hand the whole pages of these records back, after which they
// read as each record's image at program start: that image must be all zero
// (a member given a starting value other than zero would come back with it).
TEST_F(OutcomTest, TheRecordsClearedByTheirPagesStartAllZero) {
  EXPECT_EQ(nonzero_bytes(*std::make_unique<OutcomRecord>()), 0u);
  EXPECT_EQ(nonzero_bytes(*std::make_unique<CatcomRecord>()), 0u);
}

TEST_F(OutcomTest, NearVerticalFloor) {
  ldyn::reset_line_dynamics_run();
  EXPECT_EQ(ldyn::near_vertical(20.0), 20.0);
  EXPECT_EQ(ldyn::near_vertical(0.0), ldyn::kNearVerticalFloor);
  EXPECT_EQ(ldyn::near_vertical(-3.0), ldyn::kNearVerticalFloor);
  EXPECT_EQ(ldyn::near_vertical(std::nan("")), ldyn::kNearVerticalFloor);
  ldyn::run().floor = 1e-6;
  EXPECT_EQ(ldyn::near_vertical(0.0), 1e-6);
  ldyn::reset_line_dynamics_run();
  EXPECT_EQ(ldyn::run().floor, ldyn::kNearVerticalFloor);
  EXPECT_EQ(ldyn::run().MAS_TYPE, 2);
  EXPECT_EQ(ldyn::run().FRSTIM, 1);
}

}  // namespace
