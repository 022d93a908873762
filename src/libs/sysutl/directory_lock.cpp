#include "sysutl/directory_lock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <utility>

namespace qio {

namespace {

bool same_file(const struct stat& a, const struct stat& b) { return a.st_dev == b.st_dev && a.st_ino == b.st_ino; }

std::function<void()> g_opened_hook;

}  // namespace

void set_lock_file_opened_hook(std::function<void()> hook) { g_opened_hook = std::move(hook); }

DirectoryLock::~DirectoryLock() { release(); }

DirectoryLock::State DirectoryLock::take() {
  if (fd_ >= 0) return State::Held;
  // A holder removes the file while it holds the lock: a taker that opened
  // the file just before that locks a file the name no longer stands for,
  // and tries again with the name's own.
  for (int attempt = 0; attempt < 16; ++attempt) {
    // Without waiting: a FIFO of that name would block the open until a
    // writer came.
    const int fd = ::open(kDirectoryLockFile, O_RDONLY | O_CREAT | O_NOFOLLOW | O_CLOEXEC | O_NONBLOCK, 0644);
    if (fd < 0) {
      if (errno == EINTR) continue;
      return State::Unavailable;
    }
    struct stat locked {};
    if (::fstat(fd, &locked) != 0 || !S_ISREG(locked.st_mode)) {
      ::close(fd);
      return State::Unavailable;
    }
    if (g_opened_hook) g_opened_hook();
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
      const int err = errno;
      ::close(fd);
      if (err == EWOULDBLOCK) return State::Busy;
      if (err == EINTR) continue;
      return State::Unavailable;
    }
    struct stat named {};
    if (::lstat(kDirectoryLockFile, &named) == 0 && same_file(named, locked)) {
      fd_ = fd;
      return State::Held;
    }
    ::close(fd);
  }
  return State::Busy;
}

void DirectoryLock::release() {
  if (fd_ < 0) return;
  struct stat locked {}, named {};
  if (::fstat(fd_, &locked) == 0 && ::lstat(kDirectoryLockFile, &named) == 0 && same_file(named, locked))
    ::unlink(kDirectoryLockFile);
  ::close(fd_);
  fd_ = -1;
}

}  // namespace qio
