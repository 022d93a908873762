#include "sysutl/platform.h"

#include <dirent.h>
#include <fcntl.h>
#include <link.h>
#include <sys/file.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <signal.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <bit>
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

#include "sysutl/clock.h"
#include "sysutl/directory_lock.h"
#include "sysutl/stop.h"
#include "sysutl/units.h"

namespace {
constexpr int kMarkerUnit = 9191;
}

#if defined(__SANITIZE_ADDRESS__)
#define QUELDA_ADDRESS_SANITIZER 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define QUELDA_ADDRESS_SANITIZER 1
#endif
#endif

#ifdef QUELDA_ADDRESS_SANITIZER
// The linker's marks of the zero-initialised static data.
extern "C" char __bss_start[];
extern "C" char _end[];
#endif

void ZQDATE(int& MM, int& DD, int& YYYY) {
  const qio::LocalDateTime now = qio::local_now();
  MM = now.month;
  DD = now.day;
  YYYY = now.year;
}

void ZQTIME(int& NMINS, int& NSECS) {
  const qio::LocalDateTime now = qio::local_now();
  NMINS = now.hour * 60 + now.minute;
  NSECS = now.second;
}

void makedir(std::string_view dirname, int computertype, int& IERR1, int& IERR2) {
  std::size_t n = dirname.size();
  while (n > 0 && dirname[n - 1] == ' ') --n;
  const std::string dir(dirname.substr(0, n));
  const std::string marker = dir + "/auxDirFlag";

  IERR1 = qio::open_unit(kMarkerUnit, marker, qio::Form::Text, qio::Mode::Read);
  if (IERR1 == 0) {
    qio::close_unit(kMarkerUnit);
    return;
  }
  if (computertype != 5 && computertype != 21) {
    qio::write_line(qio::kScreenUnit, " ++> Undefined OS type! Aborting...");
    qio::stop_program(qio::kExitError);
  }
  // Whether the directory could be made shows in the marker's status.
  std::error_code ec;
  std::filesystem::create_directories(dir, ec);
  IERR2 = qio::open_unit(kMarkerUnit, marker, qio::Form::Text, qio::Mode::Write);
  qio::close_unit(kMarkerUnit);
}

void VRCVRT(std::int32_t IVERSN, float& VERNO) { VERNO = std::bit_cast<float>(IVERSN); }

namespace qio {

namespace {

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

// Creates a new file in directory DIR for writing, under a name of
// hidden_name; never opens an existing file or follows a link.  Returns the
// descriptor (-1 on failure) and the name.
int create_named(const std::string& dir, std::string& name) {
  for (int attempt = 0; attempt < 64; ++attempt) {
    name = hidden_name(dir);
    const int fd = ::open(name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
    if (fd >= 0) return fd;
    if (errno != EEXIST && errno != EINTR) return -1;
  }
  return -1;
}

// A test hook: the environment variable QUELDA_TEST_NAMED_SAVE set (to
// anything) makes every new file a named one, as on a file system that
// makes no file without a name, so that a test can meet that form.  Unset,
// as always outside tests, it does nothing.
bool named_for_tests() {
  const char* v = std::getenv("QUELDA_TEST_NAMED_SAVE");
  return v != nullptr && *v != '\0';
}

// Creates a new file in directory DIR for writing that has no name
// (O_TMPFILE), so that no other program sees it until it is given one
// (link_in); -1 where the file system makes no such file, or where /proc,
// through which it is named, is missing.
int create_unseen(const std::string& dir) {
  if (named_for_tests() || ::access("/proc/self/fd", X_OK) != 0) return -1;
  for (;;) {
    const int fd = ::open(dir.empty() ? "." : dir.c_str(), O_TMPFILE | O_WRONLY | O_CLOEXEC, 0666);
    if (fd >= 0 || errno != EINTR) return fd;
  }
}

// Gives the unseen file FD a name of hidden_name in DIR (never an existing
// file's); false with errno when it cannot have one.
bool link_in(int fd, const std::string& dir, std::string& name) {
  const std::string self = "/proc/self/fd/" + std::to_string(fd);
  for (int attempt = 0; attempt < 64; ++attempt) {
    name = hidden_name(dir);
    if (::linkat(AT_FDCWD, self.c_str(), AT_FDCWD, name.c_str(), AT_SYMLINK_FOLLOW) == 0) return true;
    if (errno != EEXIST && errno != EINTR) break;
  }
  name.clear();
  return false;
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

// A test hook: when the environment variable QUELDA_TEST_HOLD_SAVE names the
// file being replaced (as the caller names it), the new file is written in
// two halves, and between them the program waits until a termination
// request is held back (see replace_file) or a minute has passed, so that a
// test can stop or kill a save at a known point.  Unset, as always outside
// tests, it does nothing.
bool hold_for_tests(std::string_view target) {
  const char* hold = std::getenv("QUELDA_TEST_HOLD_SAVE");
  return hold != nullptr && *hold != '\0' && target == hold;
}
void wait_for_held_request(const TerminationHeld& held) {
  const auto until = std::chrono::steady_clock::now() + std::chrono::minutes(1);
  while (!held.waiting() && std::chrono::steady_clock::now() < until)
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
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

}  // namespace

std::string file_identity(std::string_view path) {
  struct stat st {};
  if (::stat(std::string(path).c_str(), &st) != 0) return {};
  const auto time = [](const struct timespec& t) { return std::to_string(t.tv_sec) + "." + std::to_string(t.tv_nsec); };
  return std::to_string(st.st_dev) + ":" + std::to_string(st.st_ino) + ":" + std::to_string(st.st_size) + ":" +
         time(st.st_mtim) + ":" + time(st.st_ctim);
}

std::string program_identity() {
  std::string id = file_identity("/proc/self/exe");
  if (id.empty()) return {};
  // The shared objects it runs with, in load order: an update of the C++ or
  // the maths library may change the numbers as a rebuild does.
  ::dl_iterate_phdr(
      [](struct dl_phdr_info* info, std::size_t, void* out) {
        const char* name = info->dlpi_name;
        if (name != nullptr && name[0] != '\0') {
          std::string& s = *static_cast<std::string*>(out);
          s += std::string(" ") + name + "=" + file_identity(name);
        }
        return 0;
      },
      &id);
  return id;
}

namespace {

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

int replace_file(std::string_view target, const void* data, std::size_t size) {
  if (target.empty()) return 3;
  // A symbolic link stays: the file it names is replaced.
  std::string path;
  if (!through_links(std::string(target), path)) return 3;
  // From here on a termination request waits until the file is whole again
  // and no new file stands beside it.
  const TerminationHeld held;
  // A file of more than one name (a hard link) is written over, so that every
  // name sees the new bytes.
  struct stat st {};
  if (::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode) && st.st_nlink > 1)
    return write_in_place(path, data, size) ? 0 : 2;
  // The new file is made without a name where the file system can, so that
  // no other program sees it before it is whole; elsewhere under a name of
  // its own (hidden_name), which a clean-up may see at once.
  const std::string dir = std::filesystem::path(path).parent_path().string();
  std::string name;  // the new file's, once it has one
  int fd = create_unseen(dir);
  const bool unseen = fd >= 0;
  if (!unseen && (fd = create_named(dir, name)) < 0) return 3;
  int err = 0;
  // The descriptor, and with it the lock, is kept until the file has its
  // final name or is removed (its bytes are then on the disk: closing it
  // can lose nothing).  The new file goes on a failure; errno stays the
  // failing call's.
  auto drop = [&](int status) {
    if (!name.empty()) ::unlink(name.c_str());
    ::close(fd);
    errno = err != 0 ? err : EIO;
    return status;
  };
  // Locked before a byte is written, so that no clean-up takes it for the
  // unfinished file of a save that was stopped (one of another machine or
  // container sharing the directory, whose process number says nothing
  // here: unfinished_saves).  A lock that fails, where locks are kept,
  // fails the save.
  if (!lock_new_file(fd)) {
    err = errno;
    return drop(3);
  }
  // A named file carries its mark past the bytes while they are written,
  // so that a save killed meanwhile leaves a file that a clean-up can tell
  // for one of a save; it goes before the file takes its final name.
  std::string mark;
  if (!unseen) {
    struct stat made {};
    if (::fstat(fd, &made) != 0) {
      err = errno;
      return drop(3);
    }
    mark = unfinished_mark(std::filesystem::path(name).filename().string(), made.st_ino);
  }
  const auto* bytes = static_cast<const unsigned char*>(data);
  std::size_t first = size;
  if (hold_for_tests(target)) first = size / 2;
  bool written = write_all_at(fd, mark.data(), mark.size(), static_cast<off_t>(size)) && write_all(fd, bytes, first);
  if (written && first < size) {
    wait_for_held_request(held);
    written = write_all(fd, bytes + first, size - first);
  }
  if (written && !mark.empty() && ::ftruncate(fd, static_cast<off_t>(size)) != 0) written = false;
  // The bytes reach the disk before the file takes the name: a power cut
  // after the rename finds the new file whole (a failed write of a network
  // file system shows here too).  A file that cannot be synchronised (a
  // special file system) is taken as written.
  if (written && ::fsync(fd) != 0 && errno != EINVAL && errno != EROFS) written = false;
  if (!written) {
    err = errno;
    return drop(2);
  }
  if (unseen && !link_in(fd, dir, name)) {
    err = errno;
    return drop(3);
  }
  if (::rename(name.c_str(), path.c_str()) != 0) {
    err = errno;
    return drop(3);
  }
  ::close(fd);
  return 0;
}

namespace {

// A number as a save writes it in a name: decimal digits without a leading
// zero, ten at most; false for anything else.
bool name_number(std::string_view digits, unsigned long long& value) {
  if (digits.empty() || digits.size() > 10 || (digits.size() > 1 && digits[0] == '0')) return false;
  value = 0;
  for (const char c : digits) {
    if (c < '0' || c > '9') return false;
    value = value * 10 + static_cast<unsigned long long>(c - '0');
  }
  return true;
}

// The process number in a name of the very form a save gives its new file
// (hidden_name); 0 for any other name.
pid_t save_owner(std::string_view name) {
  if (name.substr(0, kTemporaryPrefix.size()) != kTemporaryPrefix) return 0;
  name.remove_prefix(kTemporaryPrefix.size());
  const std::size_t dash = name.find('-');
  unsigned long long pid = 0, serial = 0;
  if (dash == std::string_view::npos || !name_number(name.substr(0, dash), pid) ||
      !name_number(name.substr(dash + 1), serial))
    return 0;
  if (pid < 1 || pid > static_cast<unsigned long long>(std::numeric_limits<pid_t>::max()) ||
      serial > std::numeric_limits<unsigned>::max())
    return 0;
  return static_cast<pid_t>(pid);
}

double seconds_of(const struct timespec& t) { return static_cast<double>(t.tv_sec) + 1e-9 * static_cast<double>(t.tv_nsec); }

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
  struct timespec boot {}, real {};
  if (hz <= 0 || ::clock_gettime(CLOCK_BOOTTIME, &boot) != 0 || ::clock_gettime(CLOCK_REALTIME, &real) != 0)
    return false;
  const double started = seconds_of(real) - (seconds_of(boot) - static_cast<double>(ticks) / static_cast<double>(hz));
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

enum class Verdict { Kept, Abandoned, Unjudged };

// What the file NAME of directory DIRFD is, its name of a save's form with
// process number PID: Abandoned when it is a plain file of this user and of
// one name (a save's new file has no other: a hard link to it is a user's)
// that carries the mark of its name and file, whose process no longer runs
// here and that no program holds locked; Unjudged when all of that holds
// but the file system keeps no locks, so that a save of another machine may
// still be writing it; Kept otherwise, and when anything cannot be read.
Verdict judge(int dirfd, const char* name, pid_t pid) {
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
      carries_mark(fd, name, st) && process_ended(pid, st.st_mtim)) {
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
    const pid_t pid = save_owner(e->d_name);
    if (pid == 0 || (e->d_type != DT_REG && e->d_type != DT_UNKNOWN)) continue;
    switch (judge(::dirfd(d), e->d_name, pid)) {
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

void qio::advise_huge_pages_under_asan() {
#ifdef QUELDA_ADDRESS_SANITIZER
  // Only whole huge pages inside the data: the advice is a hint, and a system
  // without transparent huge pages refuses it, which changes nothing.
  constexpr std::uintptr_t kHuge = std::uintptr_t{2} << 20;
  const std::uintptr_t begin = (reinterpret_cast<std::uintptr_t>(__bss_start) + kHuge - 1) & ~(kHuge - 1);
  const std::uintptr_t end = reinterpret_cast<std::uintptr_t>(_end) & ~(kHuge - 1);
  if (end > begin) madvise(reinterpret_cast<void*>(begin), end - begin, MADV_HUGEPAGE);
#endif
}
