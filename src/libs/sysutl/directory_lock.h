// The working directory held by one program at a time where two would
// spoil each other's files: an advisory lock (flock) on the file
// ".quelda.lock" of the directory, held until the holder ends and released
// by the system when its process dies, however it dies.  The lock file is
// no report and holds nothing; the holder removes it as its very last act,
// while it still holds the lock and only while the name still stands for
// the file it locked, and a taker makes sure that the file it locked is the
// one the name stands for, so that removing it never lets two holders in at
// once.  A program that finds the lock held changes nothing; so does one
// that cannot take it (the name stands for a directory, a link, a FIFO, or
// the file cannot be made or locked): it could not keep another out.  On a
// file system that keeps no locks at all (some network file systems), where
// no program could ever be kept out, a program may go on unguarded once it
// has said so: refusing there would stop every run.  The saves of a case
// take a lock of their own (SaveLock), on the directories of its files.
#pragma once
#include <chrono>
#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace qio {

inline constexpr const char* kDirectoryLockFile = ".quelda.lock";

class DirectoryLock {
 public:
  enum class State {
    Held,         // this program holds the directory
    Busy,         // another program holds it: this one must change nothing
    Unavailable,  // no lock can be had here (see refusal()): the program
                  // must change nothing either
    Unguarded,    // the file system keeps no locks (see refusal()): the
                  // program goes on, unguarded, and says so; the lock file
                  // this take() made is removed again
  };

  DirectoryLock() = default;
  DirectoryLock(const DirectoryLock&) = delete;
  DirectoryLock& operator=(const DirectoryLock&) = delete;
  // Releases the lock when held (release()).
  ~DirectoryLock();

  // Takes the lock of the working directory without waiting.  A lock file
  // left by a process that died is taken over.
  State take();
  // Removes the lock file (while the name stands for the file locked) and
  // releases the lock, when held.
  void release();
  bool held() const { return fd_ >= 0; }
  // Why the last take() found no lock to be had (Unavailable, Unguarded), as
  // a sentence without its full stop: the file's name in quotes and what it
  // is or the system's reason (".quelda.lock" is a directory; ".quelda.lock"
  // cannot be opened: Permission denied; ".quelda.lock" cannot be made:
  // Read-only file system; ".quelda.lock" cannot be locked: No locks
  // available); empty otherwise.
  const std::string& refusal() const { return refusal_; }
  // Whether the last take() found nothing in the lock file's place and
  // could make no file there (a directory where this user cannot make
  // files, a read-only or full file system): ".quelda.lock" cannot be made:
  // <the system's reason>.
  bool nothing_stands() const { return nothing_stands_; }

 private:
  State unavailable(std::string why);
  State unguarded(std::string why);

  int fd_ = -1;
  std::string refusal_;
  bool nothing_stands_ = false;
};

// The saves of one case one at a time: an advisory lock (flock) on each
// directory that holds a file of the case (that of the file a case file's
// symbolic links name, so that two working directories whose case files
// link to one file share it), and on each case file of several names (hard
// links, in directories that cannot be known from here), which a save
// writes over in place; it makes no file, is held while a save writes its
// files and their backups, and is released by the system when its process
// dies, however it dies.  A second save that found it held would otherwise
// take the first one's case for the file it replaces, and the case of the
// first would be in no file.  A load of the case takes the lock of the
// files written in place too, so that it never reads one half written.
class SaveLock {
 public:
  enum class State {
    Held,       // this program holds the case's saves
    Busy,       // another program holds them
    Unguarded,  // no lock can be had here (see refusal()): a directory
                // cannot be opened, or its file system keeps no locks on it
  };

  // The lock of the directories `dirs` ("." the working directory) and of
  // the plain files `files` (a name that no longer stands for a plain file
  // has none), each taken once whatever names it.
  explicit SaveLock(std::vector<std::string> dirs = {"."}, std::vector<std::string> files = {})
      : dirs_(std::move(dirs)), files_(std::move(files)) {}
  SaveLock(const SaveLock&) = delete;
  SaveLock& operator=(const SaveLock&) = delete;
  ~SaveLock() { release(); }

  // Takes the lock of every directory and file without waiting, in the
  // order of their device and inode numbers (so that two saves never hold
  // one each): all of them, or none when one is held by another program.
  // One that cannot be locked is passed over (Unguarded).
  State take();
  // Tries again every few milliseconds until it is held, no lock can be had,
  // or `bound` has passed (Busy then).
  State wait(std::chrono::milliseconds bound);
  void release();
  // Why the last take() found no lock to be had (Unguarded), as the system
  // gives it (Permission denied, No locks available); empty otherwise.
  const std::string& refusal() const { return refusal_; }

 private:
  std::vector<std::string> dirs_;
  std::vector<std::string> files_;
  std::vector<int> fds_;
  std::string refusal_;
};

// The call that locks an opened file for the programs' locks (the directory
// lock, the save lock, the new file of a save): flock(2), or the test's.
int lock_file(int fd, int operation);
// Whether a refusal of lock_file says that the file system keeps no locks
// at all (NFS without its lock service, some FUSE and SMB mounts: ENOLCK,
// EOPNOTSUPP, EINVAL), not that this file cannot be locked.
bool no_locks_here(int err);

// Tests: `hook` runs inside take() between the open of the lock file and
// its lock, where another program may remove the file; an empty function
// ends that.
void set_lock_file_opened_hook(std::function<void()> hook);
// Tests: the call that lock_file makes, flock(2) (nullptr puts it back), so
// that a test can meet the refusals of a file system without locks.
void set_lock_call(int (*call)(int fd, int operation));

}  // namespace qio
