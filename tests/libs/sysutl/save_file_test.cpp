// The save of a file and the clean-up of killed saves: the new file's
// lock, names and mark, what a clean-up removes and what it keeps.
#include <fcntl.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "support/acl_bytes.h"
#include "support/console_fixture.h"
#include "support/held_save.h"
#include "support/left_save.h"
#include "support/refused_locks.h"
#include "support/spawn.h"
#include "sysutl/save_file.h"

namespace {

using SaveFileTest = qtest::ConsoleTest;
namespace fs = std::filesystem;

using qtest::left_by_a_save;

// The unfinished files of replace_file whose process has ended, and only
// those: a process waited for, one that has ended but not yet been waited
// for, and one whose number came round again to a process that started
// after the file was last written.  A file of a process that runs, a name
// not of the very form a save gives, a link and a directory stay.
TEST_F(SaveFileTest, UnfinishedSavesAreThoseWhoseProcessHasEnded) {
  const pid_t gone = qtest::ended_process();
  ASSERT_GT(gone, 0);
  int status = 0;
  const pid_t zombie = ::fork();
  ASSERT_GE(zombie, 0);
  if (zombie == 0) ::_exit(0);
  siginfo_t info{};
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
TEST_F(SaveFileTest, AFileOfASavesNameThatNoSaveLeftStays) {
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
  // Only the superuser gives a file away (not in a container without the
  // privilege): a file left as this user's is removed again.
  left_by_a_save(".qtmp-" + dead + "-15");
  if (::chown((".qtmp-" + dead + "-15").c_str(), 4321, 4321) != 0) fs::remove(".qtmp-" + dead + "-15");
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
TEST_F(SaveFileTest, AnUnfinishedFileHeldLockedIsNoAbandonedOne) {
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
TEST_F(SaveFileTest, OnAFileSystemWithoutLocksAnUnfinishedFileCannotBeJudged) {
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
// A child process that saves BYTES to TARGET, held by the hook HOLD (the
// name of its variable), its new file named from the start when NAMED: the
// child's process id, negative when it could not be made.
pid_t start_held_save(const char* hold, const std::string& target, const std::string& bytes, bool named) {
  const pid_t pid = ::fork();
  if (pid == 0) {
    ::setenv(hold, target.c_str(), 1);
    if (named) ::setenv("QUELDA_TEST_NAMED_SAVE", "1", 1);
    qio::replace_file(target, bytes.data(), bytes.size());
    ::_exit(0);
  }
  return pid;
}

// Kills process PID outright and waits for its end.
void kill_now(pid_t pid) {
  ::kill(pid, SIGKILL);
  int status = 0;
  ::waitpid(pid, &status, 0);
}

KilledSave kill_a_held_save(const std::string& target, const std::string& bytes, bool named) {
  KilledSave k;
  k.pid = start_held_save("QUELDA_TEST_HOLD_SAVE", target, bytes, named);
  if (k.pid < 0) return k;
  const qtest::HeldFile held = qtest::held_save(k.pid, bytes.size() / 2);
  if (held.found()) {
    k.names = held.names;
    k.locked = qtest::locked_elsewhere(held.through);
    for (const auto& e : fs::directory_iterator(
             fs::path(target).parent_path().empty() ? fs::path(".") : fs::path(target).parent_path()))
      if (e.path().filename().string().rfind(".qtmp-", 0) == 0) k.visible = true;
    k.judged_abandoned = qio::unfinished_saves(".").abandoned;
  }
  kill_now(k.pid);
  return k;
}

// A save's new file is locked before any other program can see it: where
// the file system makes a file without a name, it has none while it is
// written, and a save killed then leaves nothing; where it has a name from
// the start, it is locked and marked while it stands, no clean-up takes it
// for an abandoned one, and a save killed then leaves it, marked, for the
// next clean-up.  The file replaced keeps its bytes either way.
TEST_F(SaveFileTest, ASavesNewFileIsLockedBeforeAnyoneCanSeeIt) {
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
TEST_F(SaveFileTest, ASaveWhoseNewFileCannotBeLockedIsNotMade) {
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
TEST_F(SaveFileTest, TheSaveDirectoryOfALinkIsThatOfItsFile) {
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

// A save started in a child process and held with its new file whole under
// the name that holds its inode number, just before the rename (the whole
// hold hook); the child is killed outright.
struct KilledWholeSave {
  pid_t pid = -1;
  std::string name;                           // the file it left
  bool locked = false;                        // whether it was locked while it stood
  std::vector<std::string> judged_abandoned;  // unfinished_saves while it stood
};
KilledWholeSave kill_a_whole_save(const std::string& target, const std::string& bytes, bool named) {
  KilledWholeSave k;
  k.pid = start_held_save("QUELDA_TEST_HOLD_WHOLE_SAVE", target, bytes, named);
  if (k.pid < 0) return k;
  k.name = qtest::held_whole_save(k.pid, ".", [&](const std::string& held) { return held == bytes; });
  if (!k.name.empty()) {
    k.locked = qtest::locked_elsewhere(k.name);
    k.judged_abandoned = qio::unfinished_saves(".").abandoned;
  }
  kill_now(k.pid);
  return k;
}

// Makes a file of BYTES under a save's name for process PID and serial
// SERIAL that adds "-" and the inode number INODE_OF(its own); returns the
// name.
template <class Inode>
std::string file_named_with_an_inode(pid_t pid, int serial, const std::string& bytes, Inode inode_of) {
  std::ofstream("made", std::ios::binary) << bytes;
  struct stat st {};
  ::stat("made", &st);
  const std::string name = ".qtmp-" + std::to_string(pid) + "-" + std::to_string(serial) + "-" + inode_of(st.st_ino);
  fs::rename("made", name);
  return name;
}

// A save killed once its new file is whole (the bytes all in, a named
// file's mark cut), just before the rename, leaves the whole new case under
// the name that adds its own inode number: a clean-up knows it for a save's
// by that name alone, once the save's process has ended and its lock is
// free, and removes it.  Files of like names that a save did not leave stay:
// a user's file named with an inode number not its own, or with a leading
// zero, a copy of the leftover (another file), and one of its own number
// with a second name.
TEST_F(SaveFileTest, ASaveKilledWithItsFileWholeLeavesAFileTheCleanUpKnowsByItsName) {
  const std::string old_bytes = "the case as it was", new_bytes(100000, 'n');
  const pid_t gone = qtest::ended_process();
  ASSERT_GT(gone, 0);
  const auto own = [](ino_t ino) { return std::to_string(ino); };
  const std::string notes = file_named_with_an_inode(gone, 0, "my notes\n",
                                                     [](ino_t ino) { return std::to_string(ino + 1); });
  const std::string zero = file_named_with_an_inode(gone, 1, "my notes\n",
                                                    [](ino_t ino) { return "0" + std::to_string(ino); });
  const std::string linked = file_named_with_an_inode(gone, 2, "my notes\n", own);
  fs::create_hard_link(linked, "my second name");
  fs::create_directory("restored");
  for (const bool named : {false, true}) {
    SCOPED_TRACE(named ? "named" : "without a name");
    std::ofstream("CASE", std::ios::binary) << old_bytes;
    const KilledWholeSave k = kill_a_whole_save("CASE", new_bytes, named);
    ASSERT_GT(k.pid, 0);
    ASSERT_NE(k.name, "");
    struct stat st {};
    ASSERT_EQ(::lstat(k.name.c_str(), &st), 0);
    EXPECT_EQ(k.name.rfind(".qtmp-" + std::to_string(k.pid) + "-", 0), 0u) << k.name;
    EXPECT_TRUE(k.name.ends_with("-" + std::to_string(st.st_ino))) << k.name;
    EXPECT_TRUE(k.locked);
    EXPECT_EQ(k.judged_abandoned, std::vector<std::string>{});
    EXPECT_EQ(qtest::slurp(k.name), new_bytes);
    EXPECT_EQ(qtest::slurp("CASE"), old_bytes);
    fs::copy_file(k.name, "restored/" + k.name);
    EXPECT_EQ(qio::unfinished_saves(".").abandoned, std::vector<std::string>{k.name});
    EXPECT_EQ(qio::unfinished_saves("restored").abandoned, std::vector<std::string>{});
    fs::remove(k.name);
  }
  for (const std::string& kept : {notes, zero, linked}) EXPECT_EQ(qtest::slurp(kept), "my notes\n") << kept;
}

// A backup is a file of its own: whatever stands under its name (a link to
// a user's file, symbolic or hard, a link to a device or to no file, a
// FIFO) gives way to a plain file of one name that holds the new bytes, and
// the file a link named keeps its bytes (the device stays a device: as the
// superuser, a save that wrote through the link would replace it).
TEST_F(SaveFileTest, ABackupStandingAsALinkBecomesAFileOfItsOwn) {
  const std::string mine = "a user's file, not to be touched", bytes = "the old case";
  // clang-format off
  const struct {
    const char* what;
    void (*make)();
  } cases[] = {
      {"symbolic link to a user's file", [] { fs::create_symlink("elsewhere/mine", "BAK"); }},
      {"link to a link",                 [] { fs::create_symlink("mine", "elsewhere/second");
                                              fs::create_symlink("elsewhere/second", "BAK"); }},
      {"hard link to a user's file",     [] { fs::create_hard_link("elsewhere/mine", "BAK"); }},
      {"symbolic link to no file",       [] { fs::create_symlink("elsewhere/none", "BAK"); }},
      {"symbolic link to a device",      [] { fs::create_symlink("elsewhere/device", "BAK"); }},
      {"FIFO",                           [] { ASSERT_EQ(::mkfifo("BAK", 0644), 0); }},
  };
  // clang-format on
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    for (const auto& e : fs::directory_iterator(".")) fs::remove_all(e.path());
    fs::create_directory("elsewhere");
    std::ofstream("elsewhere/mine", std::ios::binary) << mine;
    // A device of the test's own (the null device's numbers), never one of
    // the system's, which a faulty save run by the superuser would replace;
    // where no device can be made (an ordinary user, a container without
    // the privilege), a FIFO.
    const bool device = ::mknod("elsewhere/device", S_IFCHR | 0666, ::makedev(1, 3)) == 0;
    if (!device) {
      ASSERT_EQ(::mkfifo("elsewhere/device", 0666), 0);
    }
    c.make();
    EXPECT_EQ(qio::replace_file("BAK", bytes.data(), bytes.size(), qio::Links::Replace), 0);
    struct stat st {};
    ASSERT_EQ(::lstat("BAK", &st), 0);
    EXPECT_TRUE(S_ISREG(st.st_mode));
    EXPECT_EQ(st.st_nlink, 1u);
    EXPECT_EQ(qtest::slurp("BAK"), bytes);
    EXPECT_EQ(qtest::slurp("elsewhere/mine"), mine);
    EXPECT_FALSE(fs::exists("elsewhere/none"));
    ASSERT_EQ(::stat("elsewhere/device", &st), 0);
    EXPECT_TRUE(device ? S_ISCHR(st.st_mode) : S_ISFIFO(st.st_mode));
    for (const char* dir : {".", "elsewhere"})
      for (const auto& e : fs::directory_iterator(dir))
        EXPECT_NE(e.path().filename().string().rfind(".qtmp-", 0), 0u) << e.path();
  }
}

// The permission bits of a file and of the file its new bytes replace.
mode_t mode_of(const char* path) {
  struct stat st {};
  return ::stat(path, &st) == 0 ? st.st_mode & 07777 : 07777;
}

// Who may use a file like this one: this user's and group's, of MODE, with
// no ACL.
qio::FileAccess own_access(mode_t mode) {
  qio::FileAccess a;
  a.owner = ::geteuid();
  a.group = ::getegid();
  a.mode = mode;
  return a;
}

// A new file takes the permission bits of the plain file it replaces (a
// case file's through its links), whatever the umask: a private case stays
// private, a backup kept from other users stays so.  One made where no
// plain file of its own stood (none, or a link to another's) takes the bits
// of the file it copies, when it copies one, else 0666 less the umask.
TEST_F(SaveFileTest, ANewFileTakesTheModeOfTheFileItReplaces) {
  const mode_t umask_was = ::umask(022);
  const std::string bytes = "the new case";
  // clang-format off
  const struct {
    const char* what;
    qio::Links links;
    void (*make)();
    mode_t like;  // the mode of the file copied; 0: none
    const char* file;  // where the mode is read
    mode_t mode;
  } cases[] = {
      {"case file 600",              qio::Links::Follow,  [] { std::ofstream("F") << "old"; fs::permissions("F", fs::perms(0600)); }, 0, "F", 0600},
      {"case file 640 through a link", qio::Links::Follow, [] { std::ofstream("T") << "old"; fs::permissions("T", fs::perms(0640));
                                                                fs::create_symlink("T", "F"); }, 0, "T", 0640},
      {"backup 640",                 qio::Links::Replace, [] { std::ofstream("F") << "old"; fs::permissions("F", fs::perms(0640)); }, 0644, "F", 0640},
      {"backup 606, wider than the umask", qio::Links::Replace, [] { std::ofstream("F") << "old"; fs::permissions("F", fs::perms(0606)); }, 0600, "F", 0606},
      {"new case file",              qio::Links::Follow,  [] {}, 0, "F", 0644},
      {"new backup of a private case", qio::Links::Replace, [] {}, 0600, "F", 0600},
      {"backup standing as a link",  qio::Links::Replace, [] { std::ofstream("T") << "old"; fs::permissions("T", fs::perms(0666));
                                                               fs::create_symlink("T", "F"); }, 0600, "F", 0600},
  };
  // clang-format on
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    for (const auto& e : fs::directory_iterator(".")) fs::remove_all(e.path());
    c.make();
    const qio::FileAccess like = own_access(c.like);
    EXPECT_EQ(qio::replace_file("F", bytes.data(), bytes.size(), c.links, c.like != 0 ? &like : nullptr), 0);
    EXPECT_EQ(qtest::slurp("F"), bytes);
    EXPECT_EQ(mode_of(c.file), c.mode) << std::oct << mode_of(c.file);
  }
  ::umask(umask_was);
}

// A file a save makes where no plain file of its own stood keeps its
// owner's write permission under a umask that takes it (0222): the next
// save over it, which never replaces a file its user made read-only, is
// made.  A file it replaces keeps its own bits.
TEST_F(SaveFileTest, AFileASaveMakesIsNeverReadOnly) {
  const mode_t umask_was = ::umask(0222);
  const std::string bytes = "the new case";
  std::ofstream("KEPT") << "old";
  fs::permissions("KEPT", fs::perms(0604));
  const qio::FileAccess copied = own_access(0440);
  const int kept = qio::replace_file("KEPT", bytes.data(), bytes.size());
  const int made = qio::replace_file("CASE", bytes.data(), bytes.size());
  const int backup = qio::replace_file("BAK", bytes.data(), bytes.size(), qio::Links::Replace, &copied);
  const int again = qio::replace_file("CASE", bytes.data(), bytes.size());
  ::umask(umask_was);
  EXPECT_EQ(kept, 0);
  EXPECT_EQ(made, 0);
  EXPECT_EQ(backup, 0);
  EXPECT_EQ(again, 0);
  EXPECT_EQ(mode_of("KEPT"), 0604u) << std::oct << mode_of("KEPT");
  EXPECT_EQ(mode_of("CASE"), 0644u) << std::oct << mode_of("CASE");
  EXPECT_EQ(mode_of("BAK"), 0640u) << std::oct << mode_of("BAK");
  EXPECT_FALSE(qio::read_only_file("CASE", qio::Links::Follow));
  EXPECT_FALSE(qio::read_only_file("BAK", qio::Links::Replace));
}

// A file shared by a POSIX access ACL keeps it through a save, a case file
// (through its link too) and a backup alike: the user the ACL names may
// still use it and the owning group, which the ACL shuts out, still may
// not (the permission bits alone would show the ACL's mask as the group's).
// A new file that copies such a file takes its ACL; one that replaces a
// file without an ACL has none, even in a directory whose default ACL would
// give it one; a file made afresh there takes the default ACL as any file
// made there does.  Where the file system keeps no ACLs there is nothing to
// keep.
TEST_F(SaveFileTest, ASaveKeepsTheAccessAclOfTheFileItReplacesOrCopies) {
  const std::string acl = qtest::shared_case_acl(), bytes = "the new case";
  std::ofstream("PROBE") << "";
  if (!qtest::set_acl("PROBE", acl)) GTEST_SKIP() << "this file system keeps no ACLs: " << std::strerror(errno);
  for (const bool named : {false, true}) {
    SCOPED_TRACE(named ? "named" : "without a name");
    if (named) ::setenv("QUELDA_TEST_NAMED_SAVE", "1", 1);
    for (const auto& e : fs::directory_iterator(".")) fs::remove_all(e.path());
    for (const char* f : {"CASE", "BAK", "TARGET"}) {
      std::ofstream(f) << "old";
      ASSERT_TRUE(qtest::set_acl(f, acl)) << f;
    }
    fs::create_symlink("TARGET", "LINK");
    qio::FileAccess like = own_access(0660);
    like.acl = acl;
    EXPECT_EQ(qio::replace_file("CASE", bytes.data(), bytes.size()), 0);
    EXPECT_EQ(qio::replace_file("LINK", bytes.data(), bytes.size()), 0);
    EXPECT_EQ(qio::replace_file("BAK", bytes.data(), bytes.size(), qio::Links::Replace), 0);
    EXPECT_EQ(qio::replace_file("FRESH", bytes.data(), bytes.size(), qio::Links::Replace, &like), 0);
    // A directory with a default ACL that names the user nobody.
    fs::create_directory("shared");
    std::ofstream("shared/PLAIN") << "old";
    fs::permissions("shared/PLAIN", fs::perms(0640));
    ASSERT_TRUE(qtest::set_acl("shared", acl, "system.posix_acl_default"));
    const int reference = ::open("shared/REFERENCE", O_WRONLY | O_CREAT | O_EXCL, 0666);
    ASSERT_GE(reference, 0);
    ::close(reference);
    EXPECT_EQ(qio::replace_file("shared/PLAIN", bytes.data(), bytes.size()), 0);
    EXPECT_EQ(qio::replace_file("shared/NEW", bytes.data(), bytes.size()), 0);
    ::unsetenv("QUELDA_TEST_NAMED_SAVE");
    for (const char* f : {"CASE", "TARGET", "BAK", "FRESH"}) {
      EXPECT_EQ(qtest::slurp(f), bytes) << f;
      EXPECT_EQ(qtest::acl_of(f), acl) << f;
      EXPECT_EQ(mode_of(f), 0660u) << f << " " << std::oct << mode_of(f);
    }
    EXPECT_TRUE(fs::is_symlink("LINK"));
    EXPECT_EQ(qtest::acl_of("shared/PLAIN"), "none");
    EXPECT_EQ(mode_of("shared/PLAIN"), 0640u) << std::oct << mode_of("shared/PLAIN");
    EXPECT_EQ(qtest::acl_of("shared/NEW"), qtest::acl_of("shared/REFERENCE"));
    EXPECT_EQ(mode_of("shared/NEW"), mode_of("shared/REFERENCE") | S_IWUSR);
  }
}

// The file a save writes over in place is a case file of several names, as
// its symbolic links name it; a file of one name, a backup's name (which
// is never written through) and no file have none.
TEST_F(SaveFileTest, TheFileWrittenInPlaceIsACaseFileOfSeveralNames) {
  fs::create_directory("cases");
  std::ofstream("cases/TLPDAT") << "case";
  fs::create_hard_link("cases/TLPDAT", "cases/second name");
  fs::create_symlink("cases/TLPDAT", "TLPDAT");
  std::ofstream("ONE") << "case";
  EXPECT_EQ(qio::file_written_in_place("TLPDAT"), "cases/TLPDAT");
  EXPECT_EQ(qio::file_written_in_place("cases/second name"), "cases/second name");
  EXPECT_EQ(qio::file_written_in_place("ONE"), "");
  EXPECT_EQ(qio::file_written_in_place("NONE"), "");
  EXPECT_EQ(qio::file_written_in_place(""), "");
}

// A new file takes the group of the file it replaces where this user may
// give it (a group of theirs; any, for the superuser), and, for the
// superuser, its owner too: a case saved by the superuser stays its
// owner's.
TEST_F(SaveFileTest, ANewFileKeepsTheGroupAndOwnerOfTheFileItReplaces) {
  std::vector<gid_t> groups(static_cast<std::size_t>(std::max(::getgroups(0, nullptr), 0)));
  groups.resize(static_cast<std::size_t>(std::max(::getgroups(static_cast<int>(groups.size()), groups.data()), 0)));
  const bool root = ::geteuid() == 0;
  const auto other = std::find_if(groups.begin(), groups.end(), [](gid_t g) { return g != ::getegid(); });
  if (!root && other == groups.end()) GTEST_SKIP() << "this user has no second group to give a file";
  const uid_t owner = root ? 4321 : ::geteuid();
  const gid_t group = root ? 4322 : *other;
  std::ofstream("CASE") << "old";
  if (::chown("CASE", owner, group) != 0)
    GTEST_SKIP() << "no privilege to give a file away: " << std::strerror(errno);
  const std::string bytes = "the new case";
  EXPECT_EQ(qio::replace_file("CASE", bytes.data(), bytes.size()), 0);
  struct stat st {};
  ASSERT_EQ(::stat("CASE", &st), 0);
  EXPECT_EQ(qtest::slurp("CASE"), bytes);
  EXPECT_EQ(st.st_uid, owner);
  EXPECT_EQ(st.st_gid, group);
}

// A file whose owner has no write permission is never replaced, whoever
// saves (the superuser, whom the system would let write it, too): the save
// says so (status 4, EACCES), the file keeps its bytes and no new file is
// left.  So is a hard-linked case file, which a save writes in place.  A
// backup standing as a link to a read-only file is no read-only file: the
// link gives way, the file it names is kept.
TEST_F(SaveFileTest, AReadOnlyFileIsNeverReplaced) {
  const std::string old_bytes = "the case as it was", bytes = "the new case";
  // clang-format off
  const struct {
    const char* what;
    qio::Links links;
    void (*make)();
    bool read_only;
  } cases[] = {
      {"case file 444",                    qio::Links::Follow,  [] { fs::permissions("T", fs::perms(0444)); fs::rename("T", "F"); }, true},
      {"case file 400 through a link",     qio::Links::Follow,  [] { fs::permissions("T", fs::perms(0400)); fs::create_symlink("T", "F"); }, true},
      {"hard-linked case file 444",        qio::Links::Follow,  [] { fs::permissions("T", fs::perms(0444)); fs::create_hard_link("T", "F"); }, true},
      {"case file 477, the group's bits",  qio::Links::Follow,  [] { fs::permissions("T", fs::perms(0477)); fs::rename("T", "F"); }, true},
      {"backup 444",                       qio::Links::Replace, [] { fs::permissions("T", fs::perms(0444)); fs::rename("T", "F"); }, true},
      {"backup standing as a link to a read-only file", qio::Links::Replace,
                                                             [] { fs::permissions("T", fs::perms(0444)); fs::create_symlink("T", "F"); }, false},
      {"case file 200, written but not read", qio::Links::Follow, [] { fs::permissions("T", fs::perms(0200)); fs::rename("T", "F"); }, false},
  };
  // clang-format on
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    for (const auto& e : fs::directory_iterator(".")) fs::remove_all(e.path());
    std::ofstream("T", std::ios::binary) << old_bytes;
    c.make();
    EXPECT_EQ(qio::read_only_file("F", c.links), c.read_only);
    errno = 0;
    const int status = qio::replace_file("F", bytes.data(), bytes.size(), c.links);
    const int err = errno;
    fs::permissions("F", fs::perms(0644));  // to read it (for an ordinary user)
    if (c.read_only) {
      EXPECT_EQ(status, 4);
      EXPECT_EQ(err, EACCES);
      EXPECT_EQ(qtest::slurp("F"), old_bytes);
    } else {
      EXPECT_EQ(status, 0);
      EXPECT_EQ(qtest::slurp("F"), bytes);
    }
    if (fs::exists("T")) {
      EXPECT_EQ(qtest::slurp("T"), c.links == qio::Links::Replace || c.read_only ? old_bytes : bytes);
    }
    for (const auto& e : fs::directory_iterator("."))
      EXPECT_NE(e.path().filename().string().rfind(".qtmp-", 0), 0u) << e.path();
  }
}

// A file whose group its user is not in keeps its group only where the
// system lets the saver give it (the superuser: the test above); where it
// cannot, the group's permission goes, so that the case is never open to
// the saver's own group: the bits, or the ACL's entry of the owning group,
// the user it names keeping its own.
TEST_F(SaveFileTest, AGroupThatCannotBeKeptLosesItsPermission) {
  if (::geteuid() != 0) GTEST_SKIP() << "needs the superuser, to save as another user";
  constexpr gid_t kOtherGroup = 4322;  // no group of nobody's
  fs::permissions(".", fs::perms(0777));
  const std::string acl = qtest::acl_bytes({{qtest::kAclUserObj, 6},
                                            {qtest::kAclUser, 6, 0},
                                            {qtest::kAclGroupObj, 4},
                                            {qtest::kAclMask, 6},
                                            {qtest::kAclOther, 0}});
  std::ofstream("PLAIN") << "old";
  std::ofstream("SHARED") << "old";
  fs::permissions("PLAIN", fs::perms(0640));
  const bool acls = qtest::set_acl("SHARED", acl);
  for (const char* f : {"PLAIN", "SHARED"}) ASSERT_EQ(::chown(f, qtest::kNobody, kOtherGroup), 0) << f;
  const std::string bytes = "the new case";
  const int saved = qtest::as_nobody([&] {
    return qio::replace_file("PLAIN", bytes.data(), bytes.size()) * 10 +
           qio::replace_file("SHARED", bytes.data(), bytes.size());
  });
  if (saved < 0) GTEST_SKIP() << "cannot run as the user nobody";
  EXPECT_EQ(saved, 0);
  struct stat st {};
  ASSERT_EQ(::stat("PLAIN", &st), 0);
  EXPECT_EQ(st.st_uid, qtest::kNobody);
  EXPECT_NE(st.st_gid, kOtherGroup);
  EXPECT_EQ(st.st_mode & 0777, 0600u) << std::oct << (st.st_mode & 0777);
  EXPECT_EQ(qtest::slurp("PLAIN"), bytes);
  if (!acls) return;
  ASSERT_EQ(::stat("SHARED", &st), 0);
  EXPECT_NE(st.st_gid, kOtherGroup);
  EXPECT_EQ(qtest::acl_of("SHARED"), qtest::acl_bytes({{qtest::kAclUserObj, 6},
                                                       {qtest::kAclUser, 6, 0},
                                                       {qtest::kAclGroupObj, 0},
                                                       {qtest::kAclMask, 6},
                                                       {qtest::kAclOther, 0}}));
}

// A backup copies a case: a plain file of another owner standing in its
// place (another user's, in a directory open to all) does not give that
// owner the copy, nor its own mode: the backup takes the access of the
// case it copies.  One of the case's owner keeps its own.
TEST_F(SaveFileTest, ABackupOverAFileOfAnotherOwnerTakesTheAccessOfWhatItCopies) {
  if (::geteuid() != 0) GTEST_SKIP() << "needs the superuser, to give a file to another user";
  const std::string bytes = "a private case";
  const qio::FileAccess like = own_access(0600);
  std::ofstream("PLANTED") << "another user's";
  fs::permissions("PLANTED", fs::perms(0666));
  ASSERT_EQ(::chown("PLANTED", qtest::kNobody, qtest::kNobody), 0);
  std::ofstream("OWN") << "the old backup";
  fs::permissions("OWN", fs::perms(0640));
  EXPECT_EQ(qio::replace_file("PLANTED", bytes.data(), bytes.size(), qio::Links::Replace, &like), 0);
  EXPECT_EQ(qio::replace_file("OWN", bytes.data(), bytes.size(), qio::Links::Replace, &like), 0);
  struct stat st {};
  ASSERT_EQ(::stat("PLANTED", &st), 0);
  EXPECT_EQ(st.st_uid, ::geteuid());
  EXPECT_EQ(st.st_mode & 0777, 0600u) << std::oct << (st.st_mode & 0777);
  EXPECT_EQ(mode_of("OWN"), 0640u) << std::oct << mode_of("OWN");
}

// The new file of a save is made readable by its owner alone, and takes
// the mode of the file it replaces only once it is locked and marked: never
// for a moment is a private case's new file open to others.  A named file
// killed at once, before its mark, is left empty with that mode, which no
// file of a user's, empty and named as a save names its files, has: the
// clean-up removes it once it has stood a minute (a save of another
// machine could be about to lock one made just now), and leaves an empty
// file of a user's mode.
TEST_F(SaveFileTest, ANewFileIsItsOwnersAloneUntilLockedAndMarked) {
  const mode_t umask_was = ::umask(0);
  std::ofstream("CASE") << "the case as it was";
  fs::permissions("CASE", fs::perms(0600));
  const std::string bytes(100000, 'n');
  const pid_t pid = start_held_save("QUELDA_TEST_HOLD_MADE_SAVE", "CASE", bytes, true);
  ::umask(umask_was);
  ASSERT_GT(pid, 0);
  const qtest::HeldFile held = qtest::held_save(pid, 0);
  struct stat made {};
  const bool seen = held.found() && ::stat(held.through.c_str(), &made) == 0;
  kill_now(pid);
  ASSERT_TRUE(seen);
  EXPECT_EQ(made.st_mode & 07777, S_IRUSR) << std::oct << (made.st_mode & 07777);
  const std::string name = fs::path(held.names).filename().string();
  ASSERT_EQ(name.rfind(".qtmp-" + std::to_string(pid) + "-", 0), 0u) << name;
  EXPECT_EQ(fs::file_size(name), 0u);
  EXPECT_EQ(qtest::slurp("CASE"), "the case as it was");
  // A user's empty file of such a name stays, whatever its age.
  const pid_t gone = qtest::ended_process();
  ASSERT_GT(gone, 0);
  const std::string users = ".qtmp-" + std::to_string(gone) + "-0";
  std::ofstream(users) << "";
  EXPECT_EQ(qio::unfinished_saves(".").abandoned, std::vector<std::string>{});
  const auto hour_ago = std::chrono::duration_cast<std::chrono::seconds>(
                            std::chrono::system_clock::now().time_since_epoch() - std::chrono::hours(1))
                            .count();
  const struct timespec times[2] = {{hour_ago, 0}, {hour_ago, 0}};
  for (const std::string& f : {name, users}) ASSERT_EQ(::utimensat(AT_FDCWD, f.c_str(), times, 0), 0);
  EXPECT_EQ(qio::unfinished_saves(".").abandoned, std::vector<std::string>{name});
  // Held while its bytes go in, the new file already has the case's mode.
  const pid_t writing = start_held_save("QUELDA_TEST_HOLD_SAVE", "CASE", bytes, true);
  ASSERT_GT(writing, 0);
  const qtest::HeldFile half = qtest::held_save(writing, bytes.size() / 2);
  const bool half_seen = half.found() && ::stat(half.through.c_str(), &made) == 0;
  kill_now(writing);
  ASSERT_TRUE(half_seen);
  EXPECT_EQ(made.st_mode & 07777, 0600u) << std::oct << (made.st_mode & 07777);
}

// A named file killed as it writes its mark (here by the file size limit,
// whose signal ends the save in that very write) is left empty and its
// owner's alone to read: it takes the access of the file it replaces only
// once marked, so that the clean-up knows it by that mode.
TEST_F(SaveFileTest, ASaveKilledAtItsMarkLeavesAFileTheCleanUpKnows) {
  std::ofstream("CASE") << "the case as it was";
  fs::permissions("CASE", fs::perms(0644));
  const std::string bytes(100000, 'n');
  const pid_t pid = ::fork();
  ASSERT_GE(pid, 0);
  if (pid == 0) {
    ::setenv("QUELDA_TEST_NAMED_SAVE", "1", 1);
    struct sigaction end {};
    end.sa_handler = [](int) { ::_exit(3); };
    ::sigaction(SIGXFSZ, &end, nullptr);
    const rlimit small{4096, 4096};
    ::setrlimit(RLIMIT_FSIZE, &small);
    qio::replace_file("CASE", bytes.data(), bytes.size());
    ::_exit(0);
  }
  int status = 0;
  ASSERT_EQ(::waitpid(pid, &status, 0), pid);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 3) << status;
  std::string name;
  for (const auto& e : fs::directory_iterator("."))
    if (e.path().filename().string().rfind(".qtmp-" + std::to_string(pid) + "-", 0) == 0)
      name = e.path().filename().string();
  ASSERT_FALSE(name.empty());
  struct stat st {};
  ASSERT_EQ(::lstat(name.c_str(), &st), 0);
  EXPECT_EQ(st.st_size, 0);
  EXPECT_EQ(st.st_mode & 07777, S_IRUSR) << std::oct << (st.st_mode & 07777);
  EXPECT_EQ(qtest::slurp("CASE"), "the case as it was");
  const auto hour_ago = std::chrono::duration_cast<std::chrono::seconds>(
                            std::chrono::system_clock::now().time_since_epoch() - std::chrono::hours(1))
                            .count();
  const struct timespec times[2] = {{hour_ago, 0}, {hour_ago, 0}};
  ASSERT_EQ(::utimensat(AT_FDCWD, name.c_str(), times, 0), 0);
  EXPECT_EQ(qio::unfinished_saves(".").abandoned, std::vector<std::string>{name});
}

}  // namespace
