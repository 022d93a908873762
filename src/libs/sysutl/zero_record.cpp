#include "sysutl/zero_record.h"

#include <cstdint>
#include <cstring>

#if defined(__linux__)
#include <sys/mman.h>
#include <unistd.h>
#endif

namespace qio {

namespace {
// Below this many whole pages a memset costs less than the system call and
// the page faults of the next writes.
constexpr std::size_t kLeastPages = 16;
}  // namespace

void zero_record(void* record, std::size_t bytes) noexcept {
  auto* const p = static_cast<unsigned char*>(record);
#if defined(__linux__) && defined(MADV_DONTNEED)
  static const long page_size = sysconf(_SC_PAGESIZE);
  if (page_size > 0) {
    const auto page = static_cast<std::uintptr_t>(page_size);
    const auto from = reinterpret_cast<std::uintptr_t>(p);
    const std::uintptr_t to = from + bytes;
    const std::uintptr_t first = (from + page - 1) / page * page;  // the first whole page
    const std::uintptr_t last = to / page * page;                   // the end of the last one
    if (last > first && (last - first) / page >= kLeastPages &&
        madvise(reinterpret_cast<void*>(first), last - first, MADV_DONTNEED) == 0) {
      std::memset(p, 0, first - from);
      std::memset(reinterpret_cast<void*>(last), 0, to - last);
      return;
    }
  }
#endif
  std::memset(p, 0, bytes);
}

}  // namespace qio
