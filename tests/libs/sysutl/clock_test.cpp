#include <gtest/gtest.h>

#include "sysutl/clock.h"

namespace {

struct Elapsed {
  int start_mins, start_secs, end_mins, end_secs, want;
};

TEST(Clock, ElapsedSecondsBetweenReadingsAndAcrossMidnight) {
  const Elapsed cases[] = {
      {600, 10, 600, 10, 0},          // no time
      {600, 10, 602, 5, 115},         // minutes and seconds both move
      {10, 5, 12, 0, 115},            // early in the day
      {23 * 60 + 59, 50, 0, 20, 30},  // across midnight: a day added
      {23 * 60 + 59, 50, 0, 5, 15},
  };
  for (const Elapsed& c : cases)
    EXPECT_EQ(qio::elapsed_seconds(c.start_mins, c.start_secs, c.end_mins, c.end_secs), c.want)
        << c.start_mins << ":" << c.start_secs << " to " << c.end_mins << ":" << c.end_secs;
}

}  // namespace
