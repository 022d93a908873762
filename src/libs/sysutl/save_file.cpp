// The save of a file and the clean-up of killed saves (sysutl/save_file.h):
// where the new file goes, its lock, mode, mark and names, and how a
// clean-up tells a file a killed save left from every other.
#include "sysutl/save_file.h"

#include <dirent.h>
#include <fcntl.h>
#include <signal.h>
#include <stdio.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <limits>
#include <sstream>
#include <string>
#include <thread>

#include "sysutl/directory_lock.h"
#include "sysutl/file_access.h"
#include "sysutl/stop.h"

namespace qio {

namespace {

// ---- the test hooks ----

bool hook_set(const char* variable) {
  const char* v = std::getenv(variable);
  return v != nullptr && *v != '\0';
}

// Whether the hook VARIABLE names the file being replaced, as the caller
// names it.
bool hook_names(const char* variable, std::string_view target) {
  const char* v = std::getenv(variable);
  return v != nullptr && *v != '\0' && target == v;
}

// The wait of a hold: until a termination request is held back or a minute
// has passed.
void wait_for_held_request(const TerminationHeld& held) {
  const auto until = std::chrono::steady_clock::now() + std::chrono::minutes(1);
  while (!held.waiting() && std::chrono::steady_clock::now() < until)
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
}

// ---- names, links and writes ----

// The serials of the names of this process's new files.
std::atomic<unsigned> g_serial{0};

// The name a save gives its new file: kTemporaryPrefix, the process number,
// "-" and a serial, each in decimal without leading zeros; in directory DIR
// ("" for the working directory).
std::string hidden_name(const std::string& dir) {
  const std::string own = std::string(kTemporaryPrefix) + std::to_string(::getpid()) + "-" +
                          std::to_string(g_serial++);
  return dir.empty() ? own : (std::filesystem::path(dir) / own).string();
}

bool write_all(int fd, const unsigned char* p, std::size_t n) {
  while (n > 0) {
    const ssize_t done = ::write(fd, p, n);
    if (done < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    p += done;
    n -= static_cast<std::size_t>(done);
  }
  return true;
}

// Writes N bytes at P to FD at byte AT, leaving the file's position.
bool write_all_at(int fd, const char* p, std::size_t n, off_t at) {
  while (n > 0) {
    const ssize_t done = ::pwrite(fd, p, n, at);
    if (done < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    p += done;
    at += done;
    n -= static_cast<std::size_t>(done);
  }
  return true;
}

// The file a path names through its symbolic links: each link's target, read
// relative to the link's directory, until a name that is no link (which may
// not exist yet).  false (errno ELOOP) past 40 links, or the system's error
// of a link that cannot be read.
bool through_links(const std::string& path, std::string& file) {
  namespace fs = std::filesystem;
  fs::path p(path);
  for (int hops = 0; hops <= 40; ++hops) {
    struct stat st {};
    if (::lstat(p.c_str(), &st) != 0 || !S_ISLNK(st.st_mode)) {
      file = p.string();
      return true;
    }
    std::error_code ec;
    const fs::path to = fs::read_symlink(p, ec);
    if (ec) {
      errno = ec.value();
      return false;
    }
    p = to.is_absolute() ? to : p.parent_path() / to;
  }
  errno = ELOOP;
  return false;
}

// Writes the bytes over the file itself (the file of several names, all of
// which see the new case): the room is taken first, so that a full disk
// refuses the write before a byte of the file changes; the length is then
// cut to the bytes written.  false with errno on a failure.
bool write_in_place(const std::string& path, const void* data, std::size_t size) {
  const int fd = ::open(path.c_str(), O_WRONLY | O_CLOEXEC);
  if (fd < 0) return false;
  int err = 0;
  if (size > 0) {
    const int room = ::posix_fallocate(fd, 0, static_cast<off_t>(size));
    // A file system that cannot take the room ahead (EOPNOTSUPP, EINVAL)
    // meets the full disk in the write instead.
    if (room != 0 && room != EOPNOTSUPP && room != EINVAL) err = room;
  }
  if (err == 0 && !write_all(fd, static_cast<const unsigned char*>(data), size)) err = errno;
  if (err == 0 && ::ftruncate(fd, static_cast<off_t>(size)) != 0) err = errno;
  if (::close(fd) != 0 && err == 0) err = errno;
  errno = err;
  return err == 0;
}

// Renames FROM to TO unless TO stands; false with errno (EEXIST when it
// does).  A file system that cannot refuse to replace (some network ones)
// has the name looked at first.
bool rename_unless_taken(const std::string& from, const std::string& to) {
  if (::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0) return true;
  if (errno != EINVAL && errno != ENOSYS && errno != EOPNOTSUPP) return false;
  struct stat st {};
  if (::lstat(to.c_str(), &st) == 0) {
    errno = EEXIST;
    return false;
  }
  return errno == ENOENT && ::rename(from.c_str(), to.c_str()) == 0;
}

// Locks the new file FD (flock) for as long as it stands.  A brief hold of
// another program (the probe of a clean-up) is waited for, a second at
// most.  true when it is locked, or when the file system keeps no locks at
// all (no clean-up can then tell a live save's file from an abandoned one,
// and none removes it: unfinished_saves); false, with errno, on any other
// failure: the file is then not known to be safe from a clean-up.
bool lock_new_file(int fd) {
  for (int attempt = 0; attempt < 1000; ++attempt) {
    if (lock_file(fd, LOCK_EX | LOCK_NB) == 0) return true;
    if (no_locks_here(errno)) return true;
    if (errno != EWOULDBLOCK && errno != EINTR) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  return false;
}

// ---- the steps of a save ----

// The mode a save makes its new file with, before it is locked, marked and
// given its access: read by its owner alone.  A named file killed before its
// mark is known by it (unfinished_saves): no file of a user's, empty and
// named as a save names its file, has it.
constexpr mode_t kMadeMode = S_IRUSR;

// What a save of a target replaces, and how.
struct Destination {
  std::string path;       // the name the new file takes
  std::string dir;        // where the new file is made ("" for the working directory)
  bool in_place = false;  // a case file of several names: written over
  bool keeps = false;     // a plain file of its own stands there
  struct stat was {};     // that file's
};

// The destination of a save of TARGET; false, with the status of
// replace_file and errno, when it may not or cannot be written.
bool find_destination(std::string_view target, Links links, Destination& to, int& status) {
  status = 3;
  to.path = std::string(target);
  if (links == Links::Follow && !through_links(std::string(target), to.path)) return false;
  to.dir = std::filesystem::path(to.path).parent_path().string();
  struct stat st {};
  if ((links == Links::Follow ? ::stat(to.path.c_str(), &st) : ::lstat(to.path.c_str(), &st)) != 0)
    return errno == ENOENT;  // none stands there yet
  if (S_ISREG(st.st_mode) && (st.st_mode & S_IWUSR) == 0) {
    status = 4;
    errno = EACCES;
    return false;
  }
  // A case is a plain file: a directory or a device its links reach is not
  // replaced.
  if (links == Links::Follow && !S_ISREG(st.st_mode)) {
    errno = S_ISDIR(st.st_mode) ? EISDIR : EINVAL;
    return false;
  }
  to.in_place = links == Links::Follow && st.st_nlink > 1;
  to.keeps = S_ISREG(st.st_mode) && st.st_nlink == 1;
  to.was = st;
  return true;
}

// Who may use the new file of a save to TO: the file it replaces keeps its
// access, unless the bytes are a copy of a file (LIKE) of another owner (a
// file another user put in the backup's place must not make them the owner
// of the copy); a file made where none of its own stood takes LIKE's.
// FRESH where neither holds.  The access is read from the very file found
// (access_at): false, with errno, when it cannot be read, EAGAIN when
// another file has taken its name since.
bool access_for(const Destination& to, const FileAccess* like, FileAccess& access, bool& fresh) {
  fresh = false;
  if (to.keeps && (like == nullptr || like->owner == to.was.st_uid)) return access_at(to.path, to.was, access);
  if (like != nullptr)
    access = *like;
  else
    fresh = true;
  return true;
}

// The new file of a save, from its making to its rename or its removal.
class NewFile {
 public:
  explicit NewFile(std::string dir) : dir_(std::move(dir)) {}
  NewFile(const NewFile&) = delete;
  NewFile& operator=(const NewFile&) = delete;
  ~NewFile() {
    if (fd_ >= 0) drop(0);
  }

  // Makes the file, without a name where the file system can (so that no
  // other program sees it before it is whole), else under hidden_name;
  // with kMadeMode.  Never an existing file, never through a link.
  bool make();
  // A named file's mark, past the SIZE bytes to come: a save killed from
  // here on leaves a file that says it is a save's.  false with errno.
  bool mark(std::size_t size);
  // Writes the bytes; with HELD, in two halves with the hold between.  0 or
  // the status of replace_file.
  int write(const void* data, std::size_t size, const TerminationHeld* held);
  // The bytes all in: the file takes the name that says whose it is by its
  // inode, a named one loses its mark, and the bytes reach the disk.
  int become_whole(std::size_t size);
  // Gives the whole file the name PATH; false with errno.
  bool rename_to(const std::string& path);
  int fd() const { return fd_; }
  // Removes the file (closing it releases its lock) and returns STATUS,
  // errno kept as the failing call's.
  int drop(int status);

 private:
  bool take_whole_name(std::uint64_t inode);

  std::string dir_;
  std::string name_;  // once it has one
  int fd_ = -1;
  bool unseen_ = false;
};

bool NewFile::make() {
  // /proc names an unseen file when it is linked in.
  if (!hook_set("QUELDA_TEST_NAMED_SAVE") && ::access("/proc/self/fd", X_OK) == 0) {
    do {
      fd_ = ::open(dir_.empty() ? "." : dir_.c_str(), O_TMPFILE | O_WRONLY | O_CLOEXEC, kMadeMode);
    } while (fd_ < 0 && errno == EINTR);
    unseen_ = fd_ >= 0;
    if (unseen_) return true;
  }
  for (int attempt = 0; attempt < 64; ++attempt) {
    name_ = hidden_name(dir_);
    fd_ = ::open(name_.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, kMadeMode);
    if (fd_ >= 0) return true;
    if (errno != EEXIST && errno != EINTR) break;
  }
  name_.clear();
  return false;
}

bool NewFile::mark(std::size_t size) {
  if (unseen_) return true;
  struct stat made {};
  if (::fstat(fd_, &made) != 0) return false;
  const std::string mark = unfinished_mark(std::filesystem::path(name_).filename().string(), made.st_ino);
  return write_all_at(fd_, mark.data(), mark.size(), static_cast<off_t>(size));
}

int NewFile::write(const void* data, std::size_t size, const TerminationHeld* held) {
  const auto* bytes = static_cast<const unsigned char*>(data);
  const std::size_t first = held != nullptr ? size / 2 : size;
  if (!write_all(fd_, bytes, first)) return 2;
  if (first == size) return 0;
  wait_for_held_request(*held);
  return write_all(fd_, bytes + first, size - first) ? 0 : 2;
}

int NewFile::become_whole(std::size_t size) {
  struct stat made {};
  if (::fstat(fd_, &made) != 0) return 3;
  // A named file is renamed before its mark goes: a save killed then
  // leaves a file that the one name or the other says is a save's.
  if (!unseen_) {
    if (!take_whole_name(made.st_ino)) return 3;
    if (::ftruncate(fd_, static_cast<off_t>(size)) != 0) return 2;
  }
  // The bytes reach the disk before the file takes the target's name: a
  // power cut after the rename finds the new file whole (a failed write of
  // a network file system shows here too).  A file that cannot be
  // synchronised (a special file system) is taken as written.
  if (::fsync(fd_) != 0 && errno != EINVAL && errno != EROFS) return 2;
  if (unseen_ && !take_whole_name(made.st_ino)) return 3;
  return 0;
}

// The name of hidden_name and "-" INODE (never an existing file's): the
// unseen file is linked in under it, the named one renamed to it.
bool NewFile::take_whole_name(std::uint64_t inode) {
  const std::string self = "/proc/self/fd/" + std::to_string(fd_);
  for (int attempt = 0; attempt < 64; ++attempt) {
    const std::string name = hidden_name(dir_) + "-" + std::to_string(inode);
    const bool named = unseen_ ? ::linkat(AT_FDCWD, self.c_str(), AT_FDCWD, name.c_str(), AT_SYMLINK_FOLLOW) == 0
                               : rename_unless_taken(name_, name);
    if (named) {
      name_ = name;
      return true;
    }
    if (errno != EEXIST && errno != EINTR) return false;
  }
  return false;
}

bool NewFile::rename_to(const std::string& path) {
  if (::rename(name_.c_str(), path.c_str()) != 0) return false;
  name_.clear();
  ::close(fd_);
  fd_ = -1;
  return true;
}

int NewFile::drop(int status) {
  const int err = errno;
  if (!name_.empty()) ::unlink(name_.c_str());
  name_.clear();
  ::close(fd_);
  fd_ = -1;
  errno = err != 0 ? err : EIO;
  return status;
}

}  // namespace

std::string unfinished_mark(std::string_view name, std::uint64_t file) {
  return "\nQuelda: the unfinished file of a save, " + std::string(name) + ", file " + std::to_string(file) + "\n";
}

std::string save_directory(std::string_view target) {
  std::string path;
  if (target.empty() || !through_links(std::string(target), path)) return {};
  const std::string dir = std::filesystem::path(path).parent_path().string();
  return dir.empty() ? "." : dir;
}

bool read_only_file(std::string_view target, Links links) {
  Destination to;
  int status = 0;
  return !target.empty() && !find_destination(target, links, to, status) && status == 4;
}

std::string file_written_in_place(std::string_view target) {
  Destination to;
  int status = 0;
  return !target.empty() && find_destination(target, Links::Follow, to, status) && to.in_place ? to.path
                                                                                               : std::string();
}

int replace_file(std::string_view target, const void* data, std::size_t size, Links links, const FileAccess* like) {
  if (target.empty()) {
    errno = ENOENT;
    return 3;
  }
  Destination to;
  FileAccess access;
  bool fresh = false;
  // A file that another takes the place of between its look and the read
  // of its access is looked at again.
  for (int look = 1;; ++look) {
    to = Destination{};
    if (int status = 0; !find_destination(target, links, to, status)) return status;
    if (to.in_place || access_for(to, like, access, fresh)) break;
    if (errno != EAGAIN || look == 8) return 3;
  }
  // From here on a termination request waits until the file is whole again
  // and no new file stands beside it.
  const TerminationHeld held;
  if (to.in_place) return write_in_place(to.path, data, size) ? 0 : 2;
  NewFile file(to.dir);
  // The file is made with kMadeMode (a file killed at once is known by it),
  // locked before a byte is written, so
  // that no clean-up takes it for the unfinished file of a save that was
  // stopped (one of another machine or container sharing the directory,
  // whose process number says nothing here: unfinished_saves), marked, and
  // only then given its access: it is never open to more than the file it
  // replaces or copies.  A lock that fails, where locks are kept, fails the
  // save; so does an access that cannot be given.
  if (!file.make()) return 3;
  if (hook_names("QUELDA_TEST_HOLD_MADE_SAVE", target)) wait_for_held_request(held);
  if (!lock_new_file(file.fd())) return file.drop(3);
  if (!file.mark(size)) return file.drop(2);
  const bool given = fresh ? ::fchmod(file.fd(), fresh_mode_in(to.dir, 0666) | S_IWUSR) == 0
                           : give_access(file.fd(), access);
  if (!given) return file.drop(3);
  if (const int status = file.write(data, size, hook_names("QUELDA_TEST_HOLD_SAVE", target) ? &held : nullptr))
    return file.drop(status);
  if (const int status = file.become_whole(size)) return file.drop(status);
  if (hook_names("QUELDA_TEST_HOLD_WHOLE_SAVE", target)) wait_for_held_request(held);
  return file.rename_to(to.path) ? 0 : file.drop(3);
}

// ---- the clean-up ----

namespace {

// A number as a save writes it in a name: decimal digits without a leading
// zero, DIGITS at most; false for anything else.
bool name_number(std::string_view digits, std::size_t most, unsigned long long& value) {
  if (digits.empty() || digits.size() > most || (digits.size() > 1 && digits[0] == '0')) return false;
  value = 0;
  for (const char c : digits) {
    if (c < '0' || c > '9') return false;
    const auto digit = static_cast<unsigned long long>(c - '0');
    if (value > (std::numeric_limits<unsigned long long>::max() - digit) / 10) return false;
    value = value * 10 + digit;
  }
  return true;
}

// What a name of the very form a save gives its new file says: the process
// number (0 for any other name) and, for the name of a whole file, its inode
// number (0 for the name of one being written, which carries its mark).
struct SaveName {
  pid_t pid = 0;
  unsigned long long inode = 0;
};
SaveName save_name(std::string_view name) {
  if (name.substr(0, kTemporaryPrefix.size()) != kTemporaryPrefix) return {};
  name.remove_prefix(kTemporaryPrefix.size());
  const std::size_t dash = name.find('-');
  if (dash == std::string_view::npos) return {};
  const std::string_view serial_and_inode = name.substr(dash + 1);
  const std::size_t second = serial_and_inode.find('-');
  unsigned long long pid = 0, serial = 0, inode = 0;
  if (!name_number(name.substr(0, dash), 10, pid) || !name_number(serial_and_inode.substr(0, second), 10, serial))
    return {};
  if (second != std::string_view::npos &&
      (!name_number(serial_and_inode.substr(second + 1), 20, inode) || inode == 0))
    return {};
  if (pid < 1 || pid > static_cast<unsigned long long>(std::numeric_limits<pid_t>::max()) ||
      serial > std::numeric_limits<unsigned>::max())
    return {};
  return {static_cast<pid_t>(pid), inode};
}

double seconds_of(const struct timespec& t) {
  return static_cast<double>(t.tv_sec) + 1e-9 * static_cast<double>(t.tv_nsec);
}

// Seconds by which a process must have started after a file was last
// written not to be its writer: more than the start time's resolution (a
// clock tick) and the file system's time stamps' can blur.
constexpr double kStartedAfter = 1.0;

// Whether process PID has ended, for a file it would have written last at
// WRITTEN: no such process runs, or the one of that number has ended (a
// zombie) or started clearly after the file was written.  false when that
// cannot be told (no /proc).
bool process_ended(pid_t pid, const struct timespec& written) {
  // Another user's process answers EPERM: it runs.
  if (::kill(pid, 0) != 0 && errno != EPERM) return errno == ESRCH;
  std::ifstream in("/proc/" + std::to_string(pid) + "/stat");
  std::string stat;
  if (!std::getline(in, stat)) return false;
  // The fields after the command's closing bracket: the state (field 3),
  // ..., the start time in clock ticks after boot (field 22).
  const std::size_t close = stat.rfind(')');
  if (close == std::string::npos) return false;
  std::istringstream fields(stat.substr(close + 1));
  std::string state;
  fields >> state;
  if (state == "Z" || state == "X") return true;
  std::string skip;
  for (int field = 4; field < 22; ++field) fields >> skip;
  unsigned long long ticks = 0;
  if (!(fields >> ticks)) return false;
  const long hz = ::sysconf(_SC_CLK_TCK);
  struct timespec boot {};
  struct timespec real {};
  if (hz <= 0 || ::clock_gettime(CLOCK_BOOTTIME, &boot) != 0 || ::clock_gettime(CLOCK_REALTIME, &real) != 0)
    return false;
  const double started = seconds_of(real) -
                         (seconds_of(boot) - static_cast<double>(ticks) / static_cast<double>(hz));
  return started > seconds_of(written) + kStartedAfter;
}

// Whether the open file FD, ST as fstat gives it, ends in the mark of NAME
// and of itself.
bool carries_mark(int fd, std::string_view name, const struct stat& st) {
  const std::string mark = unfinished_mark(name, st.st_ino);
  if (st.st_size < static_cast<off_t>(mark.size())) return false;
  std::string end(mark.size(), '\0');
  const ssize_t got = ::pread(fd, end.data(), end.size(), st.st_size - static_cast<off_t>(mark.size()));
  return got == static_cast<ssize_t>(end.size()) && end == mark;
}

// Seconds after which a file that a save made and never marked cannot be a
// live save's: a save locks and marks its file at once, so that only a save
// of another machine, whose process number says nothing here, could be at
// that step now, and only within the skew of the two clocks.
constexpr double kUnmarkedAge = 60.0;

// Whether the open file, ST as fstat gives it, is one that a save made and
// was killed before it marked it: empty, of kMadeMode, and untouched for
// kUnmarkedAge.
bool made_unmarked(const struct stat& st) {
  struct timespec now {};
  return st.st_size == 0 && (st.st_mode & 07777) == kMadeMode && ::clock_gettime(CLOCK_REALTIME, &now) == 0 &&
         seconds_of(now) - seconds_of(st.st_mtim) > kUnmarkedAge;
}

enum class Verdict { Kept, Abandoned, Unjudged };

// What the file NAME of directory DIRFD is, its name of a save's form
// saying SAID: Abandoned when it is a plain file of this user and of one
// name (a save's new file has no other: a hard link to it is a user's)
// whose name holds its own inode number, or that carries the mark of its
// name and file, or that a save made and never marked (made_unmarked),
// whose process no longer runs here and that no program holds locked;
// Unjudged when all of that holds but the file system keeps no locks, so
// that a save of another machine may still be writing it; Kept otherwise,
// and when anything cannot be read.
Verdict judge(int dirfd, const char* name, const SaveName& said) {
  // Nothing but a plain file is opened (a device might act on it).
  struct stat seen {};
  if (::fstatat(dirfd, name, &seen, AT_SYMLINK_NOFOLLOW) != 0 || !S_ISREG(seen.st_mode) ||
      seen.st_uid != ::geteuid())
    return Verdict::Kept;
  const int fd = ::openat(dirfd, name, O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
  if (fd < 0) return Verdict::Kept;
  Verdict verdict = Verdict::Kept;
  struct stat st {};
  if (::fstat(fd, &st) == 0 && st.st_dev == seen.st_dev && st.st_ino == seen.st_ino && st.st_nlink == 1 &&
      (said.inode != 0 ? st.st_ino == said.inode : carries_mark(fd, name, st) || made_unmarked(st)) &&
      process_ended(said.pid, st.st_mtim)) {
    // A shared lock, which the writer's keeps out, can be taken on it opened
    // for reading (a network file system locks a file for writing only
    // where it is open for writing).
    if (lock_file(fd, LOCK_SH | LOCK_NB) == 0)
      verdict = Verdict::Abandoned;
    else if (no_locks_here(errno))
      verdict = Verdict::Unjudged;
  }
  ::close(fd);
  return verdict;
}

}  // namespace

UnfinishedSaves unfinished_saves(const std::string& dir) {
  UnfinishedSaves found;
  DIR* d = ::opendir(dir.empty() ? "." : dir.c_str());
  if (d == nullptr) return found;
  // The name first: a directory of many files holds few of a save's form.
  while (const struct dirent* e = ::readdir(d)) {
    if (std::strncmp(e->d_name, kTemporaryPrefix.data(), kTemporaryPrefix.size()) != 0) continue;
    const SaveName said = save_name(e->d_name);
    if (said.pid == 0 || (e->d_type != DT_REG && e->d_type != DT_UNKNOWN)) continue;
    switch (judge(::dirfd(d), e->d_name, said)) {
      case Verdict::Abandoned:
        found.abandoned.emplace_back(e->d_name);
        break;
      case Verdict::Unjudged:
        found.unjudged.emplace_back(e->d_name);
        break;
      case Verdict::Kept:
        break;
    }
  }
  ::closedir(d);
  std::sort(found.abandoned.begin(), found.abandoned.end());
  std::sort(found.unjudged.begin(), found.unjudged.end());
  return found;
}

}  // namespace qio
