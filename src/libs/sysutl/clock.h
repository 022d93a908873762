// The platform clock, injectable so report stamps and timings can be fixed in
// tests.  Date and time are read once, together.
#pragma once
#include <functional>

namespace qio {

struct LocalDateTime {
  int year = 2000, month = 1, day = 1;
  int hour = 0, minute = 0, second = 0;
};

// The local date and time (the injected clock when one is set).
LocalDateTime local_now();
// Injects a clock; an empty function restores the system clock.
void set_clock(std::function<LocalDateTime()> clock);

// Waits the given seconds on a monotonic clock (sleeping, not spinning).  Tests
// may inject a sleeper that records the request instead.
void wait_seconds(double seconds);
void set_sleeper(std::function<void(double)> sleeper);

// Whole seconds between two clock readings (minutes since midnight,
// seconds); an end before the start passed midnight and gains a day.
int elapsed_seconds(int start_mins, int start_secs, int end_mins, int end_secs);

}  // namespace qio
