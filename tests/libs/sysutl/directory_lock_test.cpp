// The working directory's lock: one holder at a time, the lock file gone
// with its holder, a lock left by a dead process taken over, and a program
// that finds the lock held changing nothing.
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <cerrno>
#include <chrono>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <thread>

#include "support/console_fixture.h"
#include "support/other_user.h"
#include "support/refused_locks.h"
#include "sysutl/directory_lock.h"

namespace {

using DirectoryLockTest = qtest::ConsoleTest;
namespace fs = std::filesystem;
using State = qio::DirectoryLock::State;

TEST_F(DirectoryLockTest, OneHolderAtATime) {
  qio::DirectoryLock first, second;
  ASSERT_EQ(first.take(), State::Held);
  EXPECT_TRUE(first.held());
  EXPECT_TRUE(fs::is_regular_file(qio::kDirectoryLockFile));
  EXPECT_EQ(first.take(), State::Held);  // taken again by its holder: no change
  struct stat before {};
  ASSERT_EQ(::stat(qio::kDirectoryLockFile, &before), 0);
  EXPECT_EQ(second.take(), State::Busy);
  EXPECT_FALSE(second.held());
  struct stat after {};
  ASSERT_EQ(::stat(qio::kDirectoryLockFile, &after), 0);
  EXPECT_EQ(after.st_ino, before.st_ino);
  EXPECT_EQ(after.st_size, 0);
  EXPECT_EQ(after.st_mtim.tv_sec, before.st_mtim.tv_sec);
  EXPECT_EQ(after.st_mtim.tv_nsec, before.st_mtim.tv_nsec);
  // Released, the file goes, and the next taker holds the directory.
  first.release();
  EXPECT_FALSE(fs::exists(qio::kDirectoryLockFile));
  EXPECT_EQ(second.take(), State::Held);
  {
    qio::DirectoryLock third;
    EXPECT_EQ(third.take(), State::Busy);
  }
  EXPECT_TRUE(fs::exists(qio::kDirectoryLockFile));  // a taker that found it held leaves it
}

TEST_F(DirectoryLockTest, TheLockOfAProcessThatDiedIsTakenOver) {
  const pid_t child = ::fork();
  if (child == 0) {
    qio::DirectoryLock lock;
    ::_exit(lock.take() == State::Held ? 0 : 1);  // ends holding it, its file left
  }
  int status = -1;
  ASSERT_EQ(::waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFEXITED(status));
  ASSERT_EQ(WEXITSTATUS(status), 0);
  ASSERT_TRUE(fs::exists(qio::kDirectoryLockFile));
  qio::DirectoryLock lock;
  EXPECT_EQ(lock.take(), State::Held);
}

// The hook runs once, then is gone, whatever the test's end.
struct OnceBetweenOpenAndLock {
  explicit OnceBetweenOpenAndLock(std::function<void()> f) {
    qio::set_lock_file_opened_hook([this, f] {
      if (ran++ == 0) f();
    });
  }
  ~OnceBetweenOpenAndLock() { qio::set_lock_file_opened_hook({}); }
  int ran = 0;
};

// The holder ends between a taker's open of the lock file and its lock: the
// taker then locks a file the name no longer stands for, which no later
// taker would see.  It must try again with the name's own file, and hold
// the directory against every later taker.
TEST_F(DirectoryLockTest, ATakerThatLockedARemovedFileTriesAgain) {
  qio::DirectoryLock holder, taker;
  ASSERT_EQ(holder.take(), State::Held);
  OnceBetweenOpenAndLock ending([&holder] { holder.release(); });
  EXPECT_EQ(taker.take(), State::Held);
  EXPECT_EQ(ending.ran, 2);  // a second open, of the name's new file
  EXPECT_TRUE(fs::is_regular_file(qio::kDirectoryLockFile));
  qio::DirectoryLock later;
  EXPECT_EQ(later.take(), State::Busy);
}

// The same, but a third program took the directory in between (the name
// now stands for its file): the taker finds the directory held.
TEST_F(DirectoryLockTest, ATakerThatLockedARemovedFileFindsTheNextHolder) {
  qio::DirectoryLock holder, next, taker;
  ASSERT_EQ(holder.take(), State::Held);
  OnceBetweenOpenAndLock ending([&] {
    holder.release();
    ASSERT_EQ(next.take(), State::Held);
  });
  EXPECT_EQ(taker.take(), State::Busy);
  EXPECT_FALSE(taker.held());
  EXPECT_TRUE(next.held());
}

// A lock file that the user removed while its holder runs, and that another
// program has made again and holds: the first holder's release must leave
// that file, or a third program would find the directory free while the
// second still works in it.
TEST_F(DirectoryLockTest, AReleaseLeavesTheFileOfTheProgramThatReplacedItsOwn) {
  qio::DirectoryLock first, second;
  ASSERT_EQ(first.take(), State::Held);
  ASSERT_TRUE(fs::remove(qio::kDirectoryLockFile));
  ASSERT_EQ(second.take(), State::Held);
  struct stat made {};
  ASSERT_EQ(::lstat(qio::kDirectoryLockFile, &made), 0);
  first.release();
  struct stat after {};
  ASSERT_EQ(::lstat(qio::kDirectoryLockFile, &after), 0) << "the second program's lock file was removed";
  EXPECT_EQ(after.st_ino, made.st_ino);
  EXPECT_EQ(after.st_dev, made.st_dev);
  qio::DirectoryLock third;
  EXPECT_EQ(third.take(), State::Busy);
  second.release();
  EXPECT_FALSE(fs::exists(qio::kDirectoryLockFile));
}

// A name of the lock file that stands for something other than a plain file
// is no lock: take() says what it is, never waits (a FIFO opened to read
// would wait for a writer: the child ends on an alarm if it does), and
// leaves it as it is: a link is not followed, nor its target touched.
TEST_F(DirectoryLockTest, ANameThatIsNoPlainFileIsNoLock) {
  struct Case {
    const char* name;
    void (*make)();
    const char* refusal;
    fs::file_type left;
  };
  const Case cases[] = {
      {"directory", [] { fs::create_directory(qio::kDirectoryLockFile); },
       "\".quelda.lock\" is a directory", fs::file_type::directory},
      {"link to a file",
       [] {
         std::ofstream("elsewhere") << "a file of the user's";
         fs::create_symlink("elsewhere", qio::kDirectoryLockFile);
       },
       "\".quelda.lock\" is a symbolic link", fs::file_type::symlink},
      {"link to nothing", [] { fs::create_symlink("nowhere", qio::kDirectoryLockFile); },
       "\".quelda.lock\" is a symbolic link", fs::file_type::symlink},
      {"FIFO", [] { ASSERT_EQ(::mkfifo(qio::kDirectoryLockFile, 0644), 0); },
       "\".quelda.lock\" is a FIFO (named pipe)", fs::file_type::fifo},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    fs::remove_all(qio::kDirectoryLockFile);
    fs::remove("elsewhere");
    c.make();
    int pipe_fds[2];
    ASSERT_EQ(::pipe(pipe_fds), 0);
    const pid_t child = ::fork();
    if (child == 0) {
      ::alarm(5);
      qio::DirectoryLock lock;
      const bool unavailable = lock.take() == State::Unavailable && !lock.held();
      const std::string& why = lock.refusal();
      (void)!::write(pipe_fds[1], why.data(), why.size());
      lock.release();
      ::_exit(unavailable ? 0 : 1);
    }
    ::close(pipe_fds[1]);
    std::string why;
    char buf[256];
    for (ssize_t n; (n = ::read(pipe_fds[0], buf, sizeof buf)) > 0;) why.append(buf, static_cast<std::size_t>(n));
    ::close(pipe_fds[0]);
    int status = -1;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status)) << "take() waited";
    EXPECT_EQ(WEXITSTATUS(status), 0);
    EXPECT_EQ(why, c.refusal);
    EXPECT_EQ(fs::symlink_status(qio::kDirectoryLockFile).type(), c.left);
    if (fs::exists("elsewhere")) {
      EXPECT_EQ(qtest::slurp("elsewhere"), "a file of the user's");
    }
    EXPECT_FALSE(fs::exists("nowhere"));
  }
  // Taken again once the name is free, the reason is gone.
  fs::remove_all(qio::kDirectoryLockFile);
  fs::create_directory(qio::kDirectoryLockFile);
  qio::DirectoryLock lock;
  EXPECT_EQ(lock.take(), State::Unavailable);
  fs::remove(qio::kDirectoryLockFile);
  EXPECT_EQ(lock.take(), State::Held);
  EXPECT_EQ(lock.refusal(), "");
}

// In a directory where the taker can make no file (one it may only read),
// with nothing in the lock file's place, no lock can be had, and the taker
// knows that nothing stands there; with something there, it knows that
// something does.
TEST_F(DirectoryLockTest, ADirectoryWhereNoFileCanBeMadeHasNothingInTheLocksPlace) {
  if (::geteuid() != 0) GTEST_SKIP() << "needs the superuser, to take as another user";
  fs::permissions(".", fs::perms(0755));
  const auto take = [] {
    qio::DirectoryLock lock;
    const State state = lock.take();
    const std::string expected = std::string("\".quelda.lock\" cannot be made: ") + std::strerror(EACCES);
    return state == State::Unavailable && lock.nothing_stands() && lock.refusal() == expected ? 0 : 1;
  };
  const int nothing = qtest::as_nobody(take);
  if (nothing < 0) GTEST_SKIP() << "cannot run as the user nobody";
  EXPECT_EQ(nothing, 0);
  fs::create_directory(qio::kDirectoryLockFile);
  EXPECT_EQ(qtest::as_nobody([] {
              qio::DirectoryLock lock;
              return lock.take() == State::Unavailable && !lock.nothing_stands() ? 0 : 1;
            }),
            0);
  EXPECT_FALSE(fs::exists(std::string(qio::kDirectoryLockFile) + "/x"));
}

// A file system that keeps no locks at all (flock: ENOLCK, EOPNOTSUPP,
// EINVAL) leaves the taker unguarded, with the reason; any other failure to
// lock is a lock that cannot be taken.  Either way the lock file the taker
// made goes again (one that stood there before stays).
TEST_F(DirectoryLockTest, AFileSystemWithoutLocksLeavesTheTakerUnguarded) {
  struct Case {
    int err;
    State state;
  };
  const Case cases[] = {{ENOLCK, State::Unguarded},
                        {EOPNOTSUPP, State::Unguarded},
                        {EINVAL, State::Unguarded},
                        {EIO, State::Unavailable}};
  auto refused = std::make_unique<qtest::RefusedLocks>(0);
  for (const Case& c : cases)
    for (const bool stood : {false, true}) {
      SCOPED_TRACE(std::to_string(c.err) + (stood ? ", file there" : ", no file"));
      fs::remove(qio::kDirectoryLockFile);
      if (stood) std::ofstream(qio::kDirectoryLockFile).close();
      refused->refuse_with(c.err);
      qio::DirectoryLock lock;
      EXPECT_EQ(lock.take(), c.state);
      EXPECT_FALSE(lock.held());
      EXPECT_EQ(lock.refusal(), std::string("\".quelda.lock\" cannot be locked: ") + std::strerror(c.err));
      EXPECT_EQ(fs::exists(qio::kDirectoryLockFile), stood);
      lock.release();
      EXPECT_EQ(fs::exists(qio::kDirectoryLockFile), stood);
    }
  refused.reset();
  fs::remove(qio::kDirectoryLockFile);
  qio::DirectoryLock lock;
  EXPECT_EQ(lock.take(), State::Held);
  EXPECT_EQ(lock.refusal(), "");
}

using SaveState = qio::SaveLock::State;

// The saves of a directory one at a time: a second taker finds the lock
// held, until the first releases it; the lock makes no file.
TEST_F(DirectoryLockTest, OneSaveAtATime) {
  qio::SaveLock first, second;
  ASSERT_EQ(first.take(), SaveState::Held);
  EXPECT_EQ(first.take(), SaveState::Held);
  EXPECT_EQ(second.take(), SaveState::Busy);
  EXPECT_TRUE(fs::is_empty("."));
  first.release();
  EXPECT_EQ(second.take(), SaveState::Held);
  // Another directory's saves are another lock.
  fs::create_directory("other");
  fs::current_path("other");
  qio::SaveLock third;
  EXPECT_EQ(third.take(), SaveState::Held);
  fs::current_path("..");
}

// A taker waits until the holder releases the lock, and no longer than its
// bound when the holder keeps it.
TEST_F(DirectoryLockTest, ASaveWaitsForTheOneUnderWay) {
  qio::SaveLock holder, waiter;
  ASSERT_EQ(holder.take(), SaveState::Held);
  const auto start = std::chrono::steady_clock::now();
  EXPECT_EQ(waiter.wait(std::chrono::milliseconds(200)), SaveState::Busy);
  const auto waited = std::chrono::steady_clock::now() - start;
  EXPECT_GE(waited, std::chrono::milliseconds(200));
  EXPECT_LT(waited, std::chrono::seconds(5));
  std::thread release([&] {
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    holder.release();
  });
  EXPECT_EQ(waiter.wait(std::chrono::seconds(60)), SaveState::Held);
  release.join();
}

// The lock goes with its process, however it ends.
TEST_F(DirectoryLockTest, TheSaveLockGoesWithItsProcess) {
  int ready[2];
  ASSERT_EQ(::pipe(ready), 0);
  const pid_t child = ::fork();
  if (child == 0) {
    qio::SaveLock lock;
    const char said = lock.take() == SaveState::Held ? 'y' : 'n';
    if (::write(ready[1], &said, 1) != 1) ::_exit(1);
    ::pause();
    ::_exit(0);
  }
  ASSERT_GT(child, 0);
  ::close(ready[1]);
  char said = 0;
  ASSERT_EQ(::read(ready[0], &said, 1), 1);
  ::close(ready[0]);
  EXPECT_EQ(said, 'y');
  qio::SaveLock lock;
  EXPECT_EQ(lock.take(), SaveState::Busy);
  ::kill(child, SIGKILL);
  int status = 0;
  ASSERT_EQ(::waitpid(child, &status, 0), child);
  EXPECT_EQ(lock.take(), SaveState::Held);
}

// Where the directory cannot be locked (a file system without locks, or one
// that locks only files open for writing), the taker is unguarded, with the
// system's reason, at once: no wait.
TEST_F(DirectoryLockTest, ADirectoryThatCannotBeLockedLeavesTheSaveUnguarded) {
  for (const int err : {ENOLCK, EBADF}) {
    SCOPED_TRACE(err);
    const qtest::RefusedLocks refused(err);
    qio::SaveLock lock;
    EXPECT_EQ(lock.wait(std::chrono::seconds(60)), SaveState::Unguarded);
    EXPECT_EQ(lock.refusal(), std::strerror(err));
  }
  qio::SaveLock lock;
  EXPECT_EQ(lock.take(), SaveState::Held);
  EXPECT_EQ(lock.refusal(), "");
}

// The saves of a case hold the directories of its files, each once
// whatever names it: two saves that share one directory go one at a time,
// two that share none at once.  A save that finds one of its directories
// held holds none of them meanwhile, so that it keeps no third save out.
TEST_F(DirectoryLockTest, TheSavesOfCasesThatShareADirectoryGoOneAtATime) {
  fs::create_directories("a");
  fs::create_directories("b");
  fs::create_directories("case");
  qio::SaveLock first({".", "case", "./case/"}), second({"b", "case"}), apart({"a"});
  ASSERT_EQ(first.take(), SaveState::Held);
  EXPECT_EQ(second.take(), SaveState::Busy);
  EXPECT_EQ(apart.take(), SaveState::Held);
  qio::SaveLock third({"b"});
  EXPECT_EQ(third.take(), SaveState::Held);
  third.release();
  first.release();
  EXPECT_EQ(second.take(), SaveState::Held);
  qio::SaveLock fourth({"case/"});
  EXPECT_EQ(fourth.take(), SaveState::Busy);
  // A directory that cannot be opened is passed over, said.
  second.release();
  qio::SaveLock missing({"case", "no such directory"});
  EXPECT_EQ(missing.take(), SaveState::Unguarded);
  EXPECT_EQ(missing.refusal(), std::strerror(ENOENT));
  EXPECT_EQ(fourth.take(), SaveState::Busy);
}

// The saves of a case hold a case file of several names too, whatever names
// it: a save under one name of the file keeps out a save under another (a
// hard link in another directory), never one of another file.  A name that
// stands for no plain file (none, a FIFO, which is never opened) has
// nothing to lock.
TEST_F(DirectoryLockTest, TheSavesOfACaseFileOfSeveralNamesGoOneAtATime) {
  fs::create_directories("a");
  fs::create_directories("b");
  std::ofstream("a/TLPDAT") << "case";
  fs::create_hard_link("a/TLPDAT", "b/TLPDAT");
  std::ofstream("a/OTHER") << "another case";
  ASSERT_EQ(::mkfifo("FIFO", 0644), 0);
  qio::SaveLock first({"a"}, {"a/TLPDAT"}), second({"b"}, {"b/TLPDAT"}), apart({"b"}, {"a/OTHER"});
  ASSERT_EQ(first.take(), SaveState::Held);
  EXPECT_EQ(second.take(), SaveState::Busy);
  EXPECT_EQ(apart.take(), SaveState::Held);
  apart.release();
  first.release();
  EXPECT_EQ(second.take(), SaveState::Held);
  qio::SaveLock nothing({}, {"none", "FIFO"});
  EXPECT_EQ(nothing.take(), SaveState::Held);
  EXPECT_EQ(nothing.refusal(), "");
}

}  // namespace
