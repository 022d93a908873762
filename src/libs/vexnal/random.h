// The program's uniform pseudo-random stream: one linear congruential
// sequence per process, state 1 at start, s := 69069 s + 1 (mod 2^32), each
// value (s >> 8) / 2^24 in [0, 1).  Never reseeded during a run; the reset is
// for tests.
#pragma once
#include <cstdint>

namespace vexnal {
// Advances the stream and returns the next value.
float uniform_random() noexcept;
// The current state (the last value's seed).
std::uint32_t random_state() noexcept;
// Back to state 1 (tests).
void reset_random() noexcept;
}  // namespace vexnal
