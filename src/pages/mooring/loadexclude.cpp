// The excluded-line lists and their four bit words.
#include <algorithm>

#include "pages/mooring/mooring_pages.h"
#include "sysutl/stop.h"

bool LOADEXCLUDE(int IDIR, int& NEXCL, std::span<std::int32_t> LIST, std::int32_t& IW1, std::int32_t& IW2,
                 std::int32_t& IW3, std::int32_t& IW4) {
  // The full length is demanded in both directions, though packing reads only the first NEXCL
  // entries.
  if (LIST.size() < static_cast<std::size_t>(kMaxExcluded)) qio::internal_error("LOADEXCLUDE: list too short");
  std::int32_t* words[4] = {&IW1, &IW2, &IW3, &IW4};
  if (IDIR == 1) {
    if (NEXCL < 0 || NEXCL > kMaxExcluded) return false;
    for (int k = 0; k < NEXCL; ++k)
      if (LIST[k] < 1 || LIST[k] > kMaxExcluded) return false;
    std::uint32_t bits[4] = {0, 0, 0, 0};
    for (int k = 0; k < NEXCL; ++k) {
      const int n = LIST[k] - 1;
      bits[n / 30] |= 1u << (n % 30);
    }
    for (int w = 0; w < 4; ++w) *words[w] = static_cast<std::int32_t>(bits[w]);
    return true;
  }
  NEXCL = 0;
  for (int w = 0; w < 4; ++w) {
    const auto bits = static_cast<std::uint32_t>(*words[w]);
    // The top two bits of a word are ignored, so the list cannot pass 4 times 30 entries.
    for (int b = 0; b < 30; ++b)
      if ((bits >> b) & 1u) LIST[NEXCL++] = 30 * w + b + 1;
  }
  std::fill(LIST.begin() + NEXCL, LIST.begin() + kMaxExcluded, 0);
  return true;
}
