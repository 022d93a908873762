// The working directory held by one program at a time where two would
// spoil each other's files: an advisory lock (flock) on the file
// ".quelda.lock" of the directory, held until the holder ends and released
// by the system when its process dies, however it dies.  The lock file is
// no report and holds nothing; the holder removes it as its very last act,
// while it still holds the lock, and a taker makes sure that the file it
// locked is the one the name stands for, so that removing it never lets two
// holders in at once.  A program that finds the lock held changes nothing.
#pragma once
#include <functional>
#include <string>

namespace qio {

inline constexpr const char* kDirectoryLockFile = ".quelda.lock";

class DirectoryLock {
 public:
  enum class State {
    Held,         // this program holds the directory
    Busy,         // another program holds it: this one must change nothing
    Unavailable,  // no lock can be had here (a directory that cannot be
                  // written, a file system without locks): the program goes
                  // on unguarded, and meets the directory as it is
  };

  DirectoryLock() = default;
  DirectoryLock(const DirectoryLock&) = delete;
  DirectoryLock& operator=(const DirectoryLock&) = delete;
  // Releases the lock when held (release()).
  ~DirectoryLock();

  // Takes the lock of the working directory without waiting.  A lock file
  // left by a process that died is taken over.
  State take();
  // Removes the lock file and releases the lock, when held.
  void release();
  bool held() const { return fd_ >= 0; }

 private:
  int fd_ = -1;
};

// Tests: `hook` runs inside take() between the open of the lock file and
// its lock, where another program may remove the file; an empty function
// ends that.
void set_lock_file_opened_hook(std::function<void()> hook);

}  // namespace qio
