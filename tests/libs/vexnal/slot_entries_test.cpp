#include "vexnal/slot_entries.h"

#include <gtest/gtest.h>

namespace {

// Static storage, as the index is meant for.
vexnal::SlotEntries<64> g_index;

// Slots far apart, as a hash spreads them, get the entries 0, 1, 2... in the
// order they are first used, and keep them; a cleared index starts again
// from entry 0.
TEST(SlotEntries, EntriesGoInTheOrderTheSlotsAreFirstUsed) {
  g_index.clear();
  EXPECT_EQ(g_index.used(), 0);
  for (int slot : {0, 17, 63, 40}) EXPECT_EQ(g_index.find(slot), -1) << slot;
  const int order[] = {63, 0, 40, 17};
  for (int k = 0; k < 4; ++k) EXPECT_EQ(g_index.take(order[k]), k) << order[k];
  EXPECT_EQ(g_index.used(), 4);
  // Taken again, or found: the same entries, no new ones.
  for (int k = 0; k < 4; ++k) {
    EXPECT_EQ(g_index.find(order[k]), k);
    EXPECT_EQ(g_index.take(order[k]), k);
  }
  EXPECT_EQ(g_index.used(), 4);
  EXPECT_EQ(g_index.find(1), -1);

  g_index.clear();
  EXPECT_EQ(g_index.used(), 0);
  EXPECT_EQ(g_index.find(63), -1);
  EXPECT_EQ(g_index.take(40), 0);
}

// Every slot can hold an entry: the last one taken is the slot count less one.
TEST(SlotEntries, EverySlotTakesAnEntryOfItsOwn) {
  g_index.clear();
  for (int slot = 63; slot >= 0; --slot) EXPECT_EQ(g_index.take(slot), 63 - slot);
  EXPECT_EQ(g_index.used(), 64);
  EXPECT_EQ(g_index.find(0), 63);
  g_index.clear();
}

}  // namespace
