/*
 * Clears or overwrites a large record page by page, so that whole pages ending up zero can go back
 * to the system. Both functions treat the bytes before the first page boundary and after the last
 * one apart, since neighbouring data may share those pages. When the page path does not apply, the
 * plain memset or memcpy at the end does the work.
 */
#include "sysutl/zero_record.h"

#include <algorithm>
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
    // The start is rounded up and the end down. With pages of 4096 bytes, 100000 bytes at address
    // 4100 give first = 8192 and last = 102400: 23 pages are discarded, and memset clears 4092
    // bytes before them and 1700 after.
    const std::uintptr_t first = (from + page - 1) / page * page;  // the first whole page
    const std::uintptr_t last = to / page * page;                   // the end of the last one
    // The order of the tests matters: 10 bytes at 4100 give first = 8192 and last = 4096, and the
    // unsigned difference would wrap to a huge count.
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

void copy_record(void* record, const void* from, std::size_t bytes) noexcept {
  auto* const p = static_cast<unsigned char*>(record);
  const auto* const q = static_cast<const unsigned char*>(from);
#if defined(__linux__) && defined(MADV_DONTNEED)
  static const long page_size = sysconf(_SC_PAGESIZE);
  static constexpr std::size_t kZeroBytes = 4096;
  static const unsigned char zeros[kZeroBytes] = {};
  if (page_size > 0 && static_cast<std::size_t>(page_size) % kZeroBytes == 0) {
    const auto page = static_cast<std::size_t>(page_size);
    const auto at = reinterpret_cast<std::uintptr_t>(p);
    // The outer remainder makes the head 0, not a full page, for an aligned record.
    const std::size_t head = std::min(bytes, static_cast<std::size_t>((page - at % page) % page));
    const std::size_t whole = (bytes - head) / page * page;
    const auto all_zero = [&](std::size_t off) {
      for (std::size_t k = 0; k < page; k += kZeroBytes)
        if (std::memcmp(q + off + k, zeros, kZeroBytes) != 0) return false;
      return true;
    };
    // A run of pages to discard, [zero_from, zero_to): discarded in one
    // call, or written with zeros when the call fails.
    std::size_t zero_from = 0, zero_to = 0;
    const auto discard = [&] {
      if (zero_to > zero_from && madvise(p + zero_from, zero_to - zero_from, MADV_DONTNEED) != 0)
        std::memset(p + zero_from, 0, zero_to - zero_from);
      zero_from = zero_to = 0;
    };
    std::memcpy(p, q, head);
    for (std::size_t off = head; off < head + whole; off += page) {
      if (all_zero(off)) {
        // zero_to is where the pending run ends. A zero page starting elsewhere means a written
        // page lies between, so the old run is discarded before a new one opens.
        if (zero_to != off) {
          discard();
          zero_from = off;
        }
        zero_to = off + page;
      } else {
        std::memcpy(p + off, q + off, page);
      }
    }
    discard();
    std::memcpy(p + head + whole, q + head + whole, bytes - head - whole);
    return;
  }
#endif
  std::memcpy(p, q, bytes);
}

}  // namespace qio
