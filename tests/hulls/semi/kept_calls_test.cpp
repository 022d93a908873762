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

}  // namespace kept_calls_test
