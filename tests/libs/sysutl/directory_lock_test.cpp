// The working directory's lock: one holder at a time, the lock file gone
// with its holder, a lock left by a dead process taken over, and a program
// that finds the lock held changing nothing.
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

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
