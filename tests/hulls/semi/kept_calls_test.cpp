// The table of calls already made: found by their key, emptied by a clear.
#include <gtest/gtest.h>

#include "hulls/semi/kept_calls.h"

namespace kept_calls_test {

using Small = semi_kept::KeptCalls<2, int, 4, 3>;  // four calls, eight slots

Small::Key key(std::uint32_t a, std::uint32_t b) { return Small::Key{a, b}; }

// A clear forgets every kept call, found in order or by its slot; calls kept
// after it are found with their new results, and a clear after many rounds
// still forgets them all.
TEST(KeptCalls, ClearForgetsEveryKeptCall) {
  static Small t;
  for (int round = 0; round < 50; ++round) {
    for (std::uint32_t k = 0; k < 3; ++k) t.keep(key(k, 7), round * 10 + static_cast<int>(k));
    EXPECT_EQ(t.size(), 3);
    for (std::uint32_t k = 0; k < 3; ++k) {
      const int* r = t.find(key(k, 7));  // out of order: by the slot
      ASSERT_NE(r, nullptr) << round << " " << k;
      EXPECT_EQ(*r, round * 10 + static_cast<int>(k));
    }
    t.clear();
    EXPECT_EQ(t.size(), 0);
    for (std::uint32_t k = 0; k < 3; ++k) EXPECT_EQ(t.find(key(k, 7)), nullptr) << round << " " << k;
  }
}

// A full table starts again: the calls before are no longer found.
TEST(KeptCalls, FullTableStartsAgain) {
  static Small t;
  for (std::uint32_t k = 0; k < 4; ++k) t.keep(key(k, 1), static_cast<int>(k));
  t.keep(key(9, 1), 9);
  EXPECT_EQ(t.size(), 1);
  for (std::uint32_t k = 0; k < 4; ++k) EXPECT_EQ(t.find(key(k, 1)), nullptr) << k;
  ASSERT_NE(t.find(key(9, 1)), nullptr);
  EXPECT_EQ(*t.find(key(9, 1)), 9);
}

// A generation count that wraps back to the one a call was kept in does not
// bring that call back: the wrap empties every slot.  (An 8-bit count wraps
// after 256 clears; the table's own wraps after 2^32.)
TEST(KeptCalls, WrappedGenerationForgetsTheCallsOfItsFirstRound) {
  using Tiny = semi_kept::KeptCalls<2, int, 4, 3, std::uint8_t>;
  static Tiny t;
  t.keep(key(1, 1), 11);
  t.keep(key(5, 5), 55);  // the second log entry: the later rounds keep one call only
  ASSERT_NE(t.find(key(5, 5)), nullptr);
  for (int round = 1; round <= 3 * 256; ++round) {
    t.clear();
    EXPECT_EQ(t.find(key(5, 5)), nullptr) << round;
    if (round % 256 == 100) {
      t.keep(key(6, 6), round);  // a call of another round, found in that round only
      ASSERT_NE(t.find(key(6, 6)), nullptr) << round;
      EXPECT_EQ(*t.find(key(6, 6)), round);
    } else {
      EXPECT_EQ(t.find(key(6, 6)), nullptr) << round;
    }
  }
}

}  // namespace kept_calls_test
