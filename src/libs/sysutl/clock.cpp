/*
 * Gives the local time, waits and measures elapsed time; the first two go through a replaceable
 * function kept in a function-local static, and use the system's clock or sleep while that
 * function is empty.
 */
#include "sysutl/clock.h"

#include <chrono>
#include <ctime>
#include <thread>

namespace qio {
namespace {
std::function<LocalDateTime()>& clock_fn() {
  static std::function<LocalDateTime()> fn;
  return fn;
}
std::function<void(double)>& sleeper_fn() {
  static std::function<void(double)> fn;
  return fn;
}
}  // namespace

LocalDateTime local_now() {
  if (clock_fn()) return clock_fn()();
  std::time_t t = std::time(nullptr);
  std::tm tm{};
  localtime_r(&t, &tm);
  LocalDateTime d;
  d.year = tm.tm_year + 1900;
  d.month = tm.tm_mon + 1;
  d.day = tm.tm_mday;
  d.hour = tm.tm_hour;
  d.minute = tm.tm_min;
  d.second = tm.tm_sec;
  return d;
}

void set_clock(std::function<LocalDateTime()> clock) { clock_fn() = std::move(clock); }

void wait_seconds(double seconds) {
  if (sleeper_fn()) {
    sleeper_fn()(seconds);
    return;
  }
  // Written as a negation so that NaN returns here too; seconds <= 0.0 would let it through.
  if (!(seconds > 0.0)) return;
  const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
  while (std::chrono::steady_clock::now() < end) {
    std::this_thread::sleep_until(end);
  }
}

void set_sleeper(std::function<void(double)> sleeper) { sleeper_fn() = std::move(sleeper); }

int elapsed_seconds(int start_mins, int start_secs, int end_mins, int end_secs) {
  int secs = (end_mins - start_mins) * 60 + (end_secs - start_secs);
  // From 23:59:50 to 00:00:05 the sum is -86340 - 45 = -86385, and the added day makes it 15.
  if (secs < 0) secs += 86400;
  return secs;
}

}  // namespace qio
