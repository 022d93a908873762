#include <link.h>
#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>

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

// Under a umask that takes the owner's write bit (0222), each directory
// makedir makes keeps its owner's permission to write in it: its marker,
// and the run's files, go in.
TEST_F(PlatformTest, MakedirUnderAUmaskWithoutTheOwnersWriteBitMakesAWritableDirectory) {
  const mode_t umask_was = ::umask(0222);
  int ierr1 = 0, ierr2 = 77;
  makedir("data/td_aux", 5, ierr1, ierr2);
  ::umask(umask_was);
  EXPECT_EQ(ierr2, 0);
  EXPECT_TRUE(fs::is_regular_file("data/td_aux/auxDirFlag"));
  for (const char* d : {"data", "data/td_aux"}) {
    struct stat st {};
    ASSERT_EQ(::stat(d, &st), 0) << d;
    EXPECT_EQ(st.st_mode & 0777, 0755u) << d << " " << std::oct << (st.st_mode & 0777);
  }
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

// A file rewritten in place, to the same size, with its modification time
// set back (as "cp -p" over an installed program does) is another file: the
// identity keeps its status change time, which the writer cannot set.
TEST_F(PlatformTest, AFileRewrittenInPlaceHasAnotherIdentity) {
  { std::ofstream("prog", std::ios::binary) << "build 1"; }
  struct stat was {};
  ASSERT_EQ(::stat("prog", &was), 0);
  const std::string before = qio::file_identity("prog");
  ASSERT_FALSE(before.empty());
  EXPECT_EQ(qio::file_identity("prog"), before);
  // The file system's clock moves in steps of a few milliseconds.
  std::this_thread::sleep_for(std::chrono::milliseconds(50));
  { std::ofstream("prog", std::ios::binary | std::ios::in | std::ios::out) << "build 2"; }
  const struct timespec times[2] = {was.st_atim, was.st_mtim};
  ASSERT_EQ(::utimensat(AT_FDCWD, "prog", times, 0), 0);
  struct stat now {};
  ASSERT_EQ(::stat("prog", &now), 0);
  ASSERT_EQ(now.st_ino, was.st_ino);
  ASSERT_EQ(now.st_size, was.st_size);
  ASSERT_EQ(now.st_mtim.tv_nsec, was.st_mtim.tv_nsec);
  EXPECT_NE(qio::file_identity("prog"), before);
  EXPECT_EQ(qio::file_identity("no such file"), "");
}

// The program's identity holds its executable's and that of every shared
// object it runs with, the maths library among them.
TEST_F(PlatformTest, TheProgramsIdentityHoldsItsSharedObjects) {
  const std::string id = qio::program_identity();
  ASSERT_FALSE(id.empty());
  EXPECT_EQ(qio::program_identity(), id);
  EXPECT_EQ(id.rfind(qio::file_identity("/proc/self/exe"), 0), 0u) << id;
  std::string libm;
  ::dl_iterate_phdr(
      [](struct dl_phdr_info* info, std::size_t, void* out) {
        const std::string name = info->dlpi_name ? info->dlpi_name : "";
        if (name.find("/libm.so") != std::string::npos) *static_cast<std::string*>(out) = name;
        return 0;
      },
      &libm);
  if (libm.empty()) GTEST_SKIP() << "no shared maths library here";
  EXPECT_NE(id.find(" " + libm + "=" + qio::file_identity(libm)), std::string::npos) << id;
}

}  // namespace
