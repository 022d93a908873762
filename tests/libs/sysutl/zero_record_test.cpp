// Clearing (and copying into) a record of static storage: every byte of the record reads zero (or the source)
// afterwards, no byte beside it changes, and the whole pages inside a large
// record hold no memory until written again.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <vector>

#if defined(__linux__)
#include <sys/mman.h>
#include <unistd.h>
#endif

#include "sysutl/zero_record.h"

namespace {

constexpr std::size_t kPage = 4096;
constexpr std::size_t kAreaPages = 48;
// Zero at program start, as the program's records are.
alignas(kPage) unsigned char g_area[kAreaPages * kPage];

struct Case {
  const char* name;
  std::size_t from, bytes;
};

// A record inside the area, its neighbours filled: the record reads zero,
// the neighbours are as they were.
TEST(ZeroRecord, ClearsTheRecordAndNothingBesideIt) {
  const Case cases[] = {
      {"whole pages", 4 * kPage, 32 * kPage},
      {"both ends inside pages", 4 * kPage + 1, 32 * kPage - 3},
      {"ends one byte short of pages", 4 * kPage - 1, 32 * kPage + 2},
      {"ends mid-page", 3 * kPage + 1000, 30 * kPage + 2000},
      {"a few pages (no page handed back)", 10 * kPage + 8, 5 * kPage},
      {"within one page", 20 * kPage + 100, 300},
      {"across one page end", 20 * kPage - 100, 300},
      {"empty", 7 * kPage, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::fill(std::begin(g_area), std::end(g_area), static_cast<unsigned char>(0xA5));
    qio::zero_record(g_area + c.from, c.bytes);
    std::size_t bad_inside = 0, bad_outside = 0;
    for (std::size_t i = 0; i < sizeof g_area; ++i) {
      const bool inside = i >= c.from && i < c.from + c.bytes;
      if (inside && g_area[i] != 0) ++bad_inside;
      if (!inside && g_area[i] != 0xA5) ++bad_outside;
    }
    EXPECT_EQ(bad_inside, 0u);
    EXPECT_EQ(bad_outside, 0u);
  }
}

// A record written again after a clear keeps what is written, and a second
// clear clears it.
TEST(ZeroRecord, AClearedRecordTakesNewValues) {
  std::fill(std::begin(g_area), std::end(g_area), static_cast<unsigned char>(1));
  qio::zero_record(g_area, sizeof g_area);
  g_area[5 * kPage + 7] = 9;
  EXPECT_EQ(g_area[5 * kPage + 7], 9);
  EXPECT_EQ(std::count(std::begin(g_area), std::end(g_area), 0), static_cast<std::ptrdiff_t>(sizeof g_area - 1));
  qio::zero_record(g_area, sizeof g_area);
  EXPECT_EQ(std::count(std::begin(g_area), std::end(g_area), 0), static_cast<std::ptrdiff_t>(sizeof g_area));
}

// A copy into a record that held other bytes: the record ends holding the
// source, zero pages (whole, partial, in runs) and the bytes at its ends
// included, and no byte beside it changes.
TEST(CopyRecord, TheRecordEndsHoldingTheSourceAndNothingBesideChanges) {
  static unsigned char source[kAreaPages * kPage];
  const Case cases[] = {
      {"whole pages", 4 * kPage, 32 * kPage},
      {"both ends inside pages", 4 * kPage + 1, 32 * kPage - 3},
      {"ends mid-page", 3 * kPage + 1000, 30 * kPage + 2000},
      {"within one page", 20 * kPage + 100, 300},
      {"across one page end", 20 * kPage - 100, 300},
      {"empty", 7 * kPage, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The source: zero but for a byte in every third page (so runs of two
    // zero pages), its first and last bytes, and one byte in its last page.
    std::fill(std::begin(source), std::end(source), static_cast<unsigned char>(0));
    for (std::size_t i = 0; i < c.bytes; i += 3 * kPage) source[i + 17 < c.bytes ? i + 17 : i] = 0x3C;
    if (c.bytes > 0) source[0] = source[c.bytes - 1] = 0x5A;
    std::fill(std::begin(g_area), std::end(g_area), static_cast<unsigned char>(0xA5));
    qio::copy_record(g_area + c.from, source, c.bytes);
    std::size_t bad_inside = 0, bad_outside = 0;
    for (std::size_t i = 0; i < sizeof g_area; ++i) {
      const bool inside = i >= c.from && i < c.from + c.bytes;
      if (inside && g_area[i] != source[i - c.from]) ++bad_inside;
      if (!inside && g_area[i] != 0xA5) ++bad_outside;
    }
    EXPECT_EQ(bad_inside, 0u);
    EXPECT_EQ(bad_outside, 0u);
  }
}

#if defined(__linux__)
// The pages of the area that are in memory.
std::size_t resident_pages() {
  std::vector<unsigned char> in(kAreaPages);
  if (mincore(g_area, sizeof g_area, in.data()) != 0) return kAreaPages + 1;
  return static_cast<std::size_t>(std::count_if(in.begin(), in.end(), [](unsigned char v) { return (v & 1) != 0; }));
}

TEST(ZeroRecord, TheWholePagesOfALargeRecordAreHandedBack) {
  if (sysconf(_SC_PAGESIZE) != static_cast<long>(kPage)) GTEST_SKIP() << "pages of another size";
  std::fill(std::begin(g_area), std::end(g_area), static_cast<unsigned char>(2));
  ASSERT_EQ(resident_pages(), kAreaPages);
  // From mid-page 2 to mid-page 45: pages 3 to 44 go back, the two it shares stay.
  qio::zero_record(g_area + 2 * kPage + 10, 43 * kPage);
  EXPECT_EQ(resident_pages(), kAreaPages - 42);
  g_area[20 * kPage] = 1;
  EXPECT_EQ(resident_pages(), kAreaPages - 41);
}

// A copy of a source that is zero but in two pages writes those pages only.
TEST(CopyRecord, TheZeroPagesOfTheSourceTakeNoMemory) {
  if (sysconf(_SC_PAGESIZE) != static_cast<long>(kPage)) GTEST_SKIP() << "pages of another size";
  static unsigned char source[kAreaPages * kPage];
  std::fill(std::begin(source), std::end(source), static_cast<unsigned char>(0));
  source[5 * kPage + 1] = 7;
  source[30 * kPage] = 8;
  qio::zero_record(g_area, sizeof g_area);
  ASSERT_EQ(resident_pages(), 0u);
  qio::copy_record(g_area, source, sizeof g_area);
  EXPECT_EQ(resident_pages(), 2u);
  EXPECT_TRUE(std::equal(std::begin(g_area), std::end(g_area), std::begin(source)));
}
#endif

}  // namespace
