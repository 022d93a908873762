/*
 * Checks that the one-based load accessors write into the shared record and throw on an index past
 * its range.
 */
#include "export/snapshot_tables.h"

#include <gtest/gtest.h>

#include "sysutl/stop.h"

TEST(SnapshotTables, IndicesRunComponentLevelSnapshotAndShareTheLineLoadRecord) {
  reset_snapshot_tables();
  lfvarr(2, 13) = 5.0f;
  wfvarr(6, 3, 1) = 7.0f;
  // Storage reverses the arguments and counts from zero: component 2, snapshot 13 is [12][1].
  EXPECT_EQ(outcom().LFVARR[12][1], 5.0f);
  EXPECT_EQ(outcom().WFVARR[0][2][5], 7.0f);
  EXPECT_EQ(snapshot_tables().LFVARR[12][1], 5.0f);
  EXPECT_EQ(snapshot_tables().WFVARR[0][2][5], 7.0f);
  reset_snapshot_tables();
  EXPECT_EQ(lfvarr(2, 13), 0.0f);
  EXPECT_EQ(wfvarr(6, 3, 1), 0.0f);
}

TEST(SnapshotTables, OutOfRangeIndexIsAnInternalError) {
  // One past the last component (6), then level (3), then snapshot (13).
  EXPECT_THROW(lfvarr(7, 1), qio::ProgramStop);
  EXPECT_THROW(wfvarr(1, 4, 1), qio::ProgramStop);
  EXPECT_THROW(wfvarr(1, 1, 14), qio::ProgramStop);
}
