// The working directory's lock: one holder at a time, the lock file gone
// with its holder, a lock left by a dead process taken over, and a program
// that finds the lock held changing nothing.
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>

#include "support/console_fixture.h"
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

// A FIFO of the lock file's name is no lock, and opening it must not wait
// for a writer (the program would hang there, deaf to SIGTERM).
TEST_F(DirectoryLockTest, AFifoInItsPlaceIsNoLockAndNoWait) {
  ASSERT_EQ(::mkfifo(qio::kDirectoryLockFile, 0644), 0);
  const pid_t child = ::fork();
  if (child == 0) {
    ::alarm(5);  // a take() that waits ends here with SIGALRM
    qio::DirectoryLock lock;
    ::_exit(lock.take() == State::Unavailable ? 0 : 1);
  }
  int status = -1;
  ASSERT_EQ(::waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFEXITED(status)) << "take() waited on the FIFO";
  EXPECT_EQ(WEXITSTATUS(status), 0);
  EXPECT_EQ(fs::status(qio::kDirectoryLockFile).type(), fs::file_type::fifo);
}

TEST_F(DirectoryLockTest, ALinkInItsPlaceIsNoLock) {
  std::ofstream("elsewhere") << "a file of the user's";
  fs::create_symlink("elsewhere", qio::kDirectoryLockFile);
  qio::DirectoryLock lock;
  EXPECT_EQ(lock.take(), State::Unavailable);
  lock.release();
  EXPECT_TRUE(fs::is_symlink(qio::kDirectoryLockFile));
  EXPECT_EQ(qtest::slurp("elsewhere"), "a file of the user's");
}

}  // namespace
