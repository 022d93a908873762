#include "sysutl/directory_lock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <thread>
#include <utility>

namespace qio {

namespace {

bool same_file(const struct stat& a, const struct stat& b) { return a.st_dev == b.st_dev && a.st_ino == b.st_ino; }

std::string quoted_name() { return std::string("\"") + kDirectoryLockFile + "\""; }

// What a name that is no plain file stands for.
std::string kind_of(mode_t mode) {
  if (S_ISDIR(mode)) return "a directory";
  if (S_ISLNK(mode)) return "a symbolic link";
  if (S_ISFIFO(mode)) return "a FIFO (named pipe)";
  if (S_ISSOCK(mode)) return "a socket";
  if (S_ISCHR(mode) || S_ISBLK(mode)) return "a device";
  return "no plain file";
}

std::function<void()> g_opened_hook;
int (*g_lock_call)(int, int) = ::flock;

}  // namespace

int lock_file(int fd, int operation) { return g_lock_call(fd, operation); }

bool no_locks_here(int err) { return err == ENOLCK || err == EOPNOTSUPP || err == EINVAL; }

void set_lock_file_opened_hook(std::function<void()> hook) { g_opened_hook = std::move(hook); }

void set_lock_call(int (*call)(int fd, int operation)) { g_lock_call = call ? call : ::flock; }

DirectoryLock::~DirectoryLock() { release(); }

DirectoryLock::State DirectoryLock::unavailable(std::string why) {
  refusal_ = quoted_name() + " " + std::move(why);
  return State::Unavailable;
}

DirectoryLock::State DirectoryLock::unguarded(std::string why) {
  refusal_ = quoted_name() + " " + std::move(why);
  return State::Unguarded;
}

DirectoryLock::State DirectoryLock::take() {
  if (fd_ >= 0) return State::Held;
  refusal_.clear();
  nothing_stands_ = false;
  // A holder removes the file while it holds the lock: a taker that opened
  // the file just before that locks a file the name no longer stands for,
  // and tries again with the name's own.
  for (int attempt = 0; attempt < 16; ++attempt) {
    // A name that is no plain file is never opened: a FIFO would hold the
    // open until a writer came, a device could act on it.
    struct stat named {};
    bool absent = false;  // before the open: the file is this take()'s
    if (::lstat(kDirectoryLockFile, &named) == 0) {
      if (!S_ISREG(named.st_mode)) return unavailable("is " + kind_of(named.st_mode));
    } else if (errno != ENOENT) {
      return unavailable(std::string("cannot be looked at: ") + std::strerror(errno));
    } else {
      absent = true;
    }
    // Without waiting and without following a link, should the name have
    // changed since.
    const int fd =
        ::open(kDirectoryLockFile, O_RDONLY | O_CREAT | O_NOFOLLOW | O_CLOEXEC | O_NONBLOCK | O_NOCTTY, 0644);
    if (fd < 0) {
      const int err = errno;
      if (err == EINTR) continue;
      if (err == ELOOP) return unavailable("is a symbolic link");
      if (absent && err != ENOENT) {
        nothing_stands_ = true;
        return unavailable(std::string("cannot be made: ") + std::strerror(err));
      }
      return unavailable(std::string("cannot be opened: ") + std::strerror(err));
    }
    struct stat locked {};
    if (::fstat(fd, &locked) != 0 || !S_ISREG(locked.st_mode)) {
      const mode_t mode = locked.st_mode;
      ::close(fd);
      return unavailable("is " + kind_of(mode));
    }
    if (g_opened_hook) g_opened_hook();
    if (lock_file(fd, LOCK_EX | LOCK_NB) != 0) {
      const int err = errno;
      // A file this take() made and could not lock is of no use to anyone:
      // it goes again (one that stood there before stays).
      if (err != EWOULDBLOCK && err != EINTR && absent && ::lstat(kDirectoryLockFile, &named) == 0 &&
          same_file(named, locked))
        ::unlink(kDirectoryLockFile);
      ::close(fd);
      if (err == EWOULDBLOCK) return State::Busy;
      if (err == EINTR) continue;
      if (no_locks_here(err)) return unguarded(std::string("cannot be locked: ") + std::strerror(err));
      return unavailable(std::string("cannot be locked: ") + std::strerror(err));
    }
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
  // The name is removed only while it stands for the file this holder
  // locked: one the user removed and another program made again is that
  // program's lock.
  struct stat locked {}, named {};
  if (::fstat(fd_, &locked) == 0 && ::lstat(kDirectoryLockFile, &named) == 0 && same_file(named, locked))
    ::unlink(kDirectoryLockFile);
  ::close(fd_);
  fd_ = -1;
}

namespace {

// A directory or file of a SaveLock, opened, with its device and inode.
struct Opened {
  dev_t dev;
  ino_t ino;
  int fd;
};

// Opens PATH to lock it, a directory (DIRECTORY) or a plain file, and adds
// it to OPENED unless it is there already under another name.  A file is
// never opened through a link or as a special file (a device might act on
// it); one that no longer stands, or is no plain file, has nothing to lock.
// REFUSAL (the first one) says why one cannot be opened.
void open_to_lock(const std::string& path, bool directory, std::vector<Opened>& opened, std::string& refusal) {
  const int flags = O_RDONLY | O_CLOEXEC | (directory ? O_DIRECTORY : O_NOFOLLOW | O_NONBLOCK | O_NOCTTY);
  int fd = -1;
  do {
    fd = ::open(path.empty() ? "." : path.c_str(), flags);
  } while (fd < 0 && errno == EINTR);
  if (fd < 0 && !directory && (errno == ENOENT || errno == ELOOP)) return;
  struct stat st {};
  if (fd < 0 || ::fstat(fd, &st) != 0) {
    if (refusal.empty()) refusal = std::strerror(errno);
    if (fd >= 0) ::close(fd);
    return;
  }
  const bool seen = std::any_of(opened.begin(), opened.end(),
                                [&](const Opened& o) { return o.dev == st.st_dev && o.ino == st.st_ino; });
  if (seen || (!directory && !S_ISREG(st.st_mode)))
    ::close(fd);
  else
    opened.push_back({st.st_dev, st.st_ino, fd});
}

}  // namespace

SaveLock::State SaveLock::take() {
  if (!fds_.empty()) return State::Held;
  refusal_.clear();
  // Each directory and file once, opened, in the order of its device and
  // inode.
  std::vector<Opened> opened;
  for (const std::string& dir : dirs_) open_to_lock(dir, true, opened, refusal_);
  for (const std::string& file : files_) open_to_lock(file, false, opened, refusal_);
  std::sort(opened.begin(), opened.end(),
            [](const Opened& a, const Opened& b) { return std::pair(a.dev, a.ino) < std::pair(b.dev, b.ino); });
  for (std::size_t k = 0; k < opened.size(); ++k) {
    int status = 0;
    do {
      status = lock_file(opened[k].fd, LOCK_EX | LOCK_NB);
    } while (status != 0 && errno == EINTR);
    if (status == 0) {
      fds_.push_back(opened[k].fd);
      continue;
    }
    const int err = errno;
    ::close(opened[k].fd);
    if (err == EWOULDBLOCK) {
      for (std::size_t rest = k + 1; rest < opened.size(); ++rest) ::close(opened[rest].fd);
      release();
      refusal_.clear();
      return State::Busy;
    }
    // A network file system that locks only files open for writing refuses
    // a directory (EBADF), as one without locks refuses every file.
    if (refusal_.empty()) refusal_ = std::strerror(err);
  }
  return refusal_.empty() ? State::Held : State::Unguarded;
}

SaveLock::State SaveLock::wait(std::chrono::milliseconds bound) {
  const auto until = std::chrono::steady_clock::now() + bound;
  for (;;) {
    const State state = take();
    if (state != State::Busy || std::chrono::steady_clock::now() >= until) return state;
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
}

void SaveLock::release() {
  for (const int fd : fds_) ::close(fd);
  fds_.clear();
}

}  // namespace qio
