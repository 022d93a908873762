#include <fcntl.h>
#include <signal.h>
#include <link.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "support/console_fixture.h"
#include "support/held_save.h"
#include "support/left_save.h"
#include "support/refused_locks.h"
#include "support/spawn.h"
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

using qtest::left_by_a_save;

// The unfinished files of replace_file whose process has ended, and only
// those: a process waited for, one that has ended but not yet been waited
// for, and one whose number came round again to a process that started
// after the file was last written.  A file of a process that runs, a name
// not of the very form a save gives, a link and a directory stay.
TEST_F(PlatformTest, UnfinishedSavesAreThoseWhoseProcessHasEnded) {
  const pid_t gone = qtest::ended_process();
  ASSERT_GT(gone, 0);
  int status = 0;
  const pid_t zombie = ::fork();
  ASSERT_GE(zombie, 0);
  if (zombie == 0) ::_exit(0);
  siginfo_t info {};
  ASSERT_EQ(::waitid(P_PID, static_cast<id_t>(zombie), &info, WEXITED | WNOWAIT), 0);  // ended, not reaped
  const std::string self = std::to_string(::getpid()), dead = std::to_string(gone);
  const std::string ended = ".qtmp-" + dead + "-0", unreaped = ".qtmp-" + std::to_string(zombie) + "-3",
                    running = ".qtmp-" + self + "-1", reused = ".qtmp-" + self + "-2";
  for (const std::string& name : {ended, unreaped, running, reused}) left_by_a_save(name);
  // Written an hour before this process started.
  const auto hour_ago = std::chrono::duration_cast<std::chrono::seconds>(
                            std::chrono::system_clock::now().time_since_epoch() - std::chrono::hours(1))
                            .count();
  const struct timespec times[2] = {{hour_ago, 0}, {hour_ago, 0}};
  ASSERT_EQ(::utimensat(AT_FDCWD, reused.c_str(), times, 0), 0);
  for (const std::string& name :
       std::vector<std::string>{".qtmp-" + dead + "-x", ".qtmp-" + dead + "-", ".qtmp--1", ".qtmp-0-1",
                                ".qtmp-99999999999-1", "qtmp-" + dead + "-1", ".qtmp-" + dead + "-1.bak",
                                ".QTMP-" + dead + "-1", ".qtmp-" + dead + "-99999999999"})
    left_by_a_save(name);
  fs::create_symlink("elsewhere", ".qtmp-" + dead + "-5");
  fs::create_directory(".qtmp-" + dead + "-6");
  std::vector<std::string> expected{ended, unreaped, reused};
  std::sort(expected.begin(), expected.end());
  const qio::UnfinishedSaves found = qio::unfinished_saves(".");
  EXPECT_EQ(found.abandoned, expected);
  EXPECT_EQ(found.unjudged, std::vector<std::string>{});
  EXPECT_EQ(qio::unfinished_saves("no such directory").abandoned, std::vector<std::string>{});
  ASSERT_EQ(::waitpid(zombie, &status, 0), zombie);
}

// A file of a save's name that a save did not leave stays, whoever made it
// and whatever its process: a user's notes under such a name, a name with a
// leading zero in either number (the form a save never gives), a file that
// carries the mark of another name, an empty one, one of another user, a
// copy of a file a save left (the mark of another file: a user's, made by
// cp or a restore) and a file a save left that has a second name (a hard
// link the user made to it).
TEST_F(PlatformTest, AFileOfASavesNameThatNoSaveLeftStays) {
  const pid_t gone = qtest::ended_process();
  ASSERT_GT(gone, 0);
  const std::string dead = std::to_string(gone);
  std::ofstream(".qtmp-" + dead + "-0", std::ios::binary) << "my notes\n";
  left_by_a_save(".qtmp-0" + dead + "-10");
  left_by_a_save(".qtmp-" + dead + "-010");
  left_by_a_save(".qtmp-" + dead + "-11");
  fs::rename(".qtmp-" + dead + "-11", ".qtmp-" + dead + "-12");
  std::ofstream(".qtmp-" + dead + "-13", std::ios::binary) << "";
  left_by_a_save(".qtmp-" + dead + "-14");
  std::ofstream(".qtmp-" + dead + "-14", std::ios::binary | std::ios::app) << "more";
  const bool other_user = ::geteuid() == 0;  // only the superuser gives a file away
  if (other_user) {
    left_by_a_save(".qtmp-" + dead + "-15");
    ASSERT_EQ(::chown((".qtmp-" + dead + "-15").c_str(), 4321, 4321), 0);
  }
  left_by_a_save(".qtmp-" + dead + "-17");
  fs::create_hard_link(".qtmp-" + dead + "-17", "recovered");
  // The one a save left, beside them, goes.
  left_by_a_save(".qtmp-" + dead + "-16");
  fs::create_directory("restored");
  fs::copy_file(".qtmp-" + dead + "-16", "restored/.qtmp-" + dead + "-16");
  const qio::UnfinishedSaves found = qio::unfinished_saves(".");
  EXPECT_EQ(found.abandoned, std::vector<std::string>{".qtmp-" + dead + "-16"});
  EXPECT_EQ(found.unjudged, std::vector<std::string>{});
  EXPECT_EQ(qio::unfinished_saves("restored").abandoned, std::vector<std::string>{});
  // Its second name gone, the file a save left is one again.
  fs::remove("recovered");
  EXPECT_EQ(qio::unfinished_saves(".").abandoned,
            (std::vector<std::string>{".qtmp-" + dead + "-16", ".qtmp-" + dead + "-17"}));
}

// An unfinished file whose process number is of no process here, but that a
// program holds locked, is a save going on elsewhere (another machine, or a
// container, sharing the directory): it stays until its lock is free.
TEST_F(PlatformTest, AnUnfinishedFileHeldLockedIsNoAbandonedOne) {
  const pid_t gone = qtest::ended_process();
  ASSERT_GT(gone, 0);
  const std::string name = ".qtmp-" + std::to_string(gone) + "-7";
  left_by_a_save(name);
  const int held = ::open(name.c_str(), O_RDONLY | O_CLOEXEC);
  ASSERT_GE(held, 0);
  ASSERT_EQ(::flock(held, LOCK_EX | LOCK_NB), 0);
  EXPECT_EQ(qio::unfinished_saves(".").abandoned, std::vector<std::string>{});
  ::close(held);
  EXPECT_EQ(qio::unfinished_saves(".").abandoned, std::vector<std::string>{name});
}

// On a file system that keeps no locks, an unfinished file whose process
// runs nowhere here may be a save of another machine: it is no abandoned
// one, but one that cannot be judged; one whose process runs here is
// neither.
TEST_F(PlatformTest, OnAFileSystemWithoutLocksAnUnfinishedFileCannotBeJudged) {
  const pid_t gone = qtest::ended_process();
  ASSERT_GT(gone, 0);
  const std::string ended = ".qtmp-" + std::to_string(gone) + "-0",
                    running = ".qtmp-" + std::to_string(::getpid()) + "-0";
  left_by_a_save(ended);
  left_by_a_save(running);
  auto refused = std::make_unique<qtest::RefusedLocks>(ENOLCK);
  const qio::UnfinishedSaves found = qio::unfinished_saves(".");
  refused.reset();
  EXPECT_EQ(found.abandoned, std::vector<std::string>{});
  EXPECT_EQ(found.unjudged, std::vector<std::string>{ended});
}

// A save started in a child process and held half written (the hold hook);
// the child is killed outright, and its new file (as the system named it
// while it stood) returned through NAMES.
struct KilledSave {
  pid_t pid = -1;
  std::string names;                          // the new file as /proc named it while it stood
  bool locked = false;                        // whether it was locked while it stood
  bool visible = false;                       // whether the directory showed a file of a save's name meanwhile
  std::vector<std::string> judged_abandoned;  // unfinished_saves while it stood
};
KilledSave kill_a_held_save(const std::string& target, const std::string& bytes, bool named) {
  KilledSave k;
  k.pid = ::fork();
  if (k.pid == 0) {
    ::setenv("QUELDA_TEST_HOLD_SAVE", target.c_str(), 1);
    if (named) ::setenv("QUELDA_TEST_NAMED_SAVE", "1", 1);
    qio::replace_file(target, bytes.data(), bytes.size());
    ::_exit(0);
  }
  if (k.pid < 0) return k;
  const qtest::HeldFile held = qtest::held_save(k.pid, bytes.size() / 2);
  if (held.found()) {
    k.names = held.names;
    const int fd = ::open(held.through.c_str(), O_RDONLY | O_CLOEXEC);
    k.locked = fd >= 0 && ::flock(fd, LOCK_SH | LOCK_NB) != 0 && errno == EWOULDBLOCK;
    if (fd >= 0) ::close(fd);
    for (const auto& e : fs::directory_iterator(
             fs::path(target).parent_path().empty() ? fs::path(".") : fs::path(target).parent_path()))
      if (e.path().filename().string().rfind(".qtmp-", 0) == 0) k.visible = true;
    k.judged_abandoned = qio::unfinished_saves(".").abandoned;
  }
  ::kill(k.pid, SIGKILL);
  int status = 0;
  ::waitpid(k.pid, &status, 0);
  return k;
}

// A save's new file is locked before any other program can see it: where
// the file system makes a file without a name, it has none while it is
// written, and a save killed then leaves nothing; where it has a name from
// the start, it is locked and marked while it stands, no clean-up takes it
// for an abandoned one, and a save killed then leaves it, marked, for the
// next clean-up.  The file replaced keeps its bytes either way.
TEST_F(PlatformTest, ASavesNewFileIsLockedBeforeAnyoneCanSeeIt) {
  const std::string old_bytes = "the case as it was", new_bytes(100000, 'n');
  std::ofstream("CASE", std::ios::binary) << old_bytes;
  {
    SCOPED_TRACE("without a name");
    const KilledSave k = kill_a_held_save("CASE", new_bytes, false);
    ASSERT_GT(k.pid, 0);
    ASSERT_NE(k.names, "");
    EXPECT_TRUE(k.names.ends_with(" (deleted)")) << k.names;
    EXPECT_TRUE(k.locked);
    EXPECT_FALSE(k.visible);
    EXPECT_EQ(qtest::slurp("CASE"), old_bytes);
    std::vector<std::string> here;
    for (const auto& e : fs::directory_iterator(".")) here.push_back(e.path().filename().string());
    EXPECT_EQ(here, std::vector<std::string>{"CASE"});
  }
  {
    SCOPED_TRACE("named");
    const KilledSave k = kill_a_held_save("CASE", new_bytes, true);
    ASSERT_GT(k.pid, 0);
    const std::string name = fs::path(k.names).filename().string();
    EXPECT_EQ(name.rfind(".qtmp-" + std::to_string(k.pid) + "-", 0), 0u) << name;
    EXPECT_TRUE(k.locked);
    EXPECT_TRUE(k.visible);
    EXPECT_EQ(k.judged_abandoned, std::vector<std::string>{});
    EXPECT_EQ(qtest::slurp("CASE"), old_bytes);
    const std::string left = qtest::slurp(name);
    EXPECT_EQ(left.size(), new_bytes.size() + qtest::save_mark_of(name).size());
    EXPECT_TRUE(left.ends_with(qtest::save_mark_of(name)));
    EXPECT_EQ(left.substr(0, new_bytes.size() / 2), new_bytes.substr(0, new_bytes.size() / 2));
    EXPECT_EQ(qio::unfinished_saves(".").abandoned, std::vector<std::string>{name});
  }
}

// A save whose new file cannot be locked, where the file system keeps locks,
// is not made: it says why, the file keeps its bytes and no new file is
// left.  Where the file system keeps no locks at all, the save is made.
TEST_F(PlatformTest, ASaveWhoseNewFileCannotBeLockedIsNotMade) {
  const std::string old_bytes = "the case as it was", new_bytes = "the new case";
  for (const bool named : {false, true}) {
    SCOPED_TRACE(named ? "named" : "without a name");
    if (named) ::setenv("QUELDA_TEST_NAMED_SAVE", "1", 1);
    std::ofstream("CASE", std::ios::binary) << old_bytes;
    auto refused = std::make_unique<qtest::RefusedLocks>(EIO);
    errno = 0;
    const int not_made = qio::replace_file("CASE", new_bytes.data(), new_bytes.size());
    const int err = errno;
    refused->refuse_with(ENOLCK);
    const std::string before = qtest::slurp("CASE");
    std::vector<std::string> here;
    for (const auto& e : fs::directory_iterator(".")) here.push_back(e.path().filename().string());
    const int made = qio::replace_file("CASE", new_bytes.data(), new_bytes.size());
    refused.reset();
    ::unsetenv("QUELDA_TEST_NAMED_SAVE");
    EXPECT_EQ(not_made, 3);
    EXPECT_EQ(err, EIO);
    EXPECT_EQ(before, old_bytes);
    EXPECT_EQ(here, std::vector<std::string>{"CASE"});
    EXPECT_EQ(made, 0);
    EXPECT_EQ(qtest::slurp("CASE"), new_bytes);
  }
}

// The new file of a save through a symbolic link is made beside the file the
// link names, and it is there that a clean-up looks.
TEST_F(PlatformTest, TheSaveDirectoryOfALinkIsThatOfItsFile) {
  fs::create_directories("cases/deep");
  std::ofstream("cases/deep/TLPDAT") << "case";
  fs::create_symlink("deep/TLPDAT", "cases/second");
  fs::create_symlink("cases/second", "TLPDAT");
  EXPECT_EQ(qio::save_directory("TLPDAT"), "cases/deep");
  EXPECT_EQ(qio::save_directory("PLAIN"), ".");
  EXPECT_EQ(qio::save_directory("cases/deep/TLPDAT"), "cases/deep");
  fs::create_symlink("LOOP", "LOOP");
  EXPECT_EQ(qio::save_directory("LOOP"), "");
  const std::string bytes(1000, 'b');
  const KilledSave k = kill_a_held_save("TLPDAT", bytes, true);
  ASSERT_GT(k.pid, 0);
  const std::string name = fs::path(k.names).filename().string();
  EXPECT_TRUE(fs::exists("cases/deep/" + name));
  EXPECT_EQ(qio::unfinished_saves("cases/deep").abandoned, std::vector<std::string>{name});
  EXPECT_EQ(qio::unfinished_saves(".").abandoned, std::vector<std::string>{});
}

}  // namespace
