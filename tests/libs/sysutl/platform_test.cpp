#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>

#include "support/console_fixture.h"
#include "sysutl/bigendian.h"
#include "sysutl/clock.h"
#include "sysutl/platform.h"

namespace {

using PlatformTest = qtest::ConsoleTest;
namespace fs = std::filesystem;

TEST_F(PlatformTest, DateAndTimeOfTheLocalClock) {
  int mm = 0, dd = 0, yyyy = 0, nmins = 0, nsecs = 0;
  ZQDATE(mm, dd, yyyy);
  ZQTIME(nmins, nsecs);
  EXPECT_EQ(mm, 12);
  EXPECT_EQ(dd, 14);
  EXPECT_EQ(yyyy, 2026);
  EXPECT_EQ(nmins, 9 * 60 + 30);
  EXPECT_EQ(nsecs, 5);

  qio::set_clock([] { return qio::LocalDateTime{1999, 1, 31, 23, 59, 59}; });
  ZQDATE(mm, dd, yyyy);
  ZQTIME(nmins, nsecs);
  EXPECT_EQ(mm, 1);
  EXPECT_EQ(dd, 31);
  EXPECT_EQ(yyyy, 1999);
  EXPECT_EQ(nmins, 1439);
  EXPECT_EQ(nsecs, 59);
}

TEST_F(PlatformTest, MakedirMakesTheDirectoryAndItsMarker) {
  for (int code : {5, 21}) {
    fs::remove_all("td_aux");
    int ierr1 = 77, ierr2 = 77;
    makedir("td_aux   ", code, ierr1, ierr2);
    EXPECT_NE(ierr1, 0);
    EXPECT_EQ(ierr2, 0);
    EXPECT_TRUE(fs::is_directory("td_aux"));
    EXPECT_TRUE(fs::is_regular_file("td_aux/auxDirFlag"));
    EXPECT_EQ(fs::file_size("td_aux/auxDirFlag"), 0u);
    EXPECT_FALSE(qio::is_open(9191));
  }
  EXPECT_EQ(screen(), "");
}

TEST_F(PlatformTest, MakedirWithTheMarkerPresentDoesNothing) {
  fs::create_directories("td_aux");
  std::ofstream("td_aux/auxDirFlag") << "kept";
  std::ofstream("td_aux/input.kvsm") << "data";
  int ierr1 = 77, ierr2 = 77;
  makedir("td_aux", 5, ierr1, ierr2);
  EXPECT_EQ(ierr1, 0);
  EXPECT_EQ(ierr2, 77);
  EXPECT_EQ(qtest::slurp("td_aux/auxDirFlag"), "kept");
  EXPECT_EQ(qtest::slurp("td_aux/input.kvsm"), "data");
  // An unknown computer code is not looked at once the directory is made.
  makedir("td_aux", 7, ierr1, ierr2);
  EXPECT_EQ(ierr1, 0);
}

TEST_F(PlatformTest, MakedirOnAnExistingDirectoryWithoutMarkerKeepsItsFiles) {
  fs::create_directories("td_aux");
  std::ofstream("td_aux/input.kvsm") << "data";
  int ierr1 = 0, ierr2 = 77;
  makedir("td_aux", 5, ierr1, ierr2);
  EXPECT_NE(ierr1, 0);
  EXPECT_EQ(ierr2, 0);
  EXPECT_TRUE(fs::is_regular_file("td_aux/auxDirFlag"));
  EXPECT_EQ(qtest::slurp("td_aux/input.kvsm"), "data");
}

TEST_F(PlatformTest, MakedirThatCannotMakeTheDirectoryReportsThroughTheStatus) {
  std::ofstream("td_aux") << "a file in the way";
  int ierr1 = 0, ierr2 = 0;
  makedir("td_aux", 5, ierr1, ierr2);
  EXPECT_NE(ierr1, 0);
  EXPECT_NE(ierr2, 0);
  EXPECT_EQ(screen(), "");
}

TEST_F(PlatformTest, MakedirOnAnUnknownComputerStops) {
  int ierr1 = 0, ierr2 = 0;
  EXPECT_EQ(stop_status([&] { makedir("td_aux", 7, ierr1, ierr2); }), qio::kExitError);
  EXPECT_EQ(screen(), " ++> Undefined OS type! Aborting...\n");
  EXPECT_FALSE(fs::exists("td_aux"));
}

TEST_F(PlatformTest, VrcvrtReinterpretsTheBits) {
  struct Case {
    std::uint32_t bits;
    float value;
  } const cases[] = {{0x3F800000u, 1.0f}, {qio::float_bits(6.8f), 6.8f}, {0u, 0.0f}, {0xC0000000u, -2.0f}};
  for (const auto& c : cases) {
    float v = 99.0f;
    VRCVRT(static_cast<std::int32_t>(c.bits), v);
    EXPECT_EQ(v, c.value);
  }
}

TEST_F(PlatformTest, LzqlocGivesDistancesInsideARecord) {
  struct Rec {
    std::int32_t a;
    float b[3];
    std::int32_t c;
  } rec{};
  EXPECT_EQ((LZQLOC(rec.c) - LZQLOC(rec.a)) / 4, 4);
  EXPECT_EQ(LZQLOC(rec.b[2]) - LZQLOC(rec.b[0]), 8);
}

}  // namespace
