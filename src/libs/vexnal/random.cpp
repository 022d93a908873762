#include "vexnal/random.h"

namespace vexnal {
namespace {
std::uint32_t g_state = 1u;
}  // namespace

float uniform_random() noexcept {
  g_state = 69069u * g_state + 1u;  // unsigned wrap-around is the modulus 2^32
  return static_cast<float>(g_state >> 8) * (1.0f / 16777216.0f);
}

std::uint32_t random_state() noexcept { return g_state; }

void reset_random() noexcept { g_state = 1u; }
}  // namespace vexnal
