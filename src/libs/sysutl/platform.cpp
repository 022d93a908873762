#include "sysutl/platform.h"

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
#include <filesystem>
#include <fstream>
#include <limits>
#include <sstream>
#include <string>
#include <thread>

#include "sysutl/clock.h"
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

// Creates a new file in the directory of `target` for writing, named
// ".qtmp-<process>-<serial>"; never opens an existing file or follows a link.
// Returns the descriptor (-1 on failure) and the name.
int create_beside(const std::string& target, std::string& name) {
  static std::atomic<unsigned> serial{0};
  for (int attempt = 0; attempt < 64; ++attempt) {
    const std::string own =
        std::string(kTemporaryPrefix) + std::to_string(::getpid()) + "-" + std::to_string(serial++);
    name = (std::filesystem::path(target).parent_path() / own).string();
    const int fd = ::open(name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
    if (fd >= 0) return fd;
    if (errno != EEXIST && errno != EINTR) return -1;
  }
  return -1;
}

// A test hook: when the environment variable QUELDA_TEST_HOLD_SAVE names the
// file being replaced (as the caller names it), the new file is written in
// two halves, and between them the program waits until a termination
// request is held back (see replace_file) or a minute has passed, so that a
// test can stop or kill a save at a known point.  Unset, as always outside
// tests, it does nothing.
bool hold_for_tests(std::string_view target) {
  static const std::string hold = [] {
    const char* v = std::getenv("QUELDA_TEST_HOLD_SAVE");
    return std::string(v ? v : "");
  }();
  return !hold.empty() && target == hold;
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
  std::string name;
  const int fd = create_beside(path, name);
  if (fd < 0) return 3;
  // The new file is locked while it stands, so that no other program takes
  // it for the unfinished file of a save that was stopped (one of another
  // machine sharing the directory, whose process number says nothing here:
  // abandoned_temporaries).  A file system without locks leaves it
  // unlocked.
  ::flock(fd, LOCK_EX | LOCK_NB);
  const auto* bytes = static_cast<const unsigned char*>(data);
  std::size_t first = size;
  if (hold_for_tests(target)) first = size / 2;
  bool written = write_all(fd, bytes, first);
  if (written && first < size) {
    wait_for_held_request(held);
    written = write_all(fd, bytes + first, size - first);
  }
  // The bytes reach the disk before the file takes the name: a power cut
  // after the rename finds the new file whole (a failed write of a network
  // file system shows here too).  A file that cannot be synchronised (a
  // special file system) is taken as written.
  if (written && ::fsync(fd) != 0 && errno != EINVAL && errno != EROFS) written = false;
  int err = written ? 0 : errno;
  // The descriptor, and with it the lock, is kept until the file has its
  // name or is removed (its bytes are on the disk: closing it then can lose
  // nothing).  The temporary file goes on a failure; errno stays the failing
  // call's.
  auto drop = [&](int status) {
    ::unlink(name.c_str());
    ::close(fd);
    errno = err != 0 ? err : EIO;
    return status;
  };
  if (!written) return drop(2);
  if (::rename(name.c_str(), path.c_str()) != 0) {
    err = errno;
    return drop(3);
  }
  ::close(fd);
  return 0;
}

namespace {

// The process number of an unfinished file's name (0: not such a name).
pid_t temporary_owner(std::string_view name) {
  if (name.substr(0, kTemporaryPrefix.size()) != kTemporaryPrefix) return 0;
  name.remove_prefix(kTemporaryPrefix.size());
  const std::size_t dash = name.find('-');
  const auto digits = [](std::string_view d) {
    return !d.empty() && d.size() <= 10 && d.find_first_not_of("0123456789") == std::string_view::npos;
  };
  if (dash == std::string_view::npos || !digits(name.substr(0, dash)) || !digits(name.substr(dash + 1))) return 0;
  const long long pid = std::stoll(std::string(name.substr(0, dash)));
  return pid >= 1 && pid <= std::numeric_limits<pid_t>::max() ? static_cast<pid_t>(pid) : 0;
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

// Whether the unfinished file PATH (as lstat saw it: ST) is held by no
// program: a shared lock, which the writer's (replace_file) keeps out, can
// be taken on it opened for reading (a network file system locks a file
// for writing only where it is open for writing).  A file system without
// locks cannot tell, and the process number alone decides; a file that
// cannot be opened, or that is no longer the one seen, is not judged free.
bool unlocked(const std::string& path, const struct stat& st) {
  const int fd = ::open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) return false;
  struct stat now {};
  bool free = ::fstat(fd, &now) == 0 && now.st_dev == st.st_dev && now.st_ino == st.st_ino;
  if (free && ::flock(fd, LOCK_SH | LOCK_NB) != 0) free = errno == ENOLCK || errno == EOPNOTSUPP || errno == EINVAL;
  ::close(fd);
  return free;
}

}  // namespace

std::vector<std::string> abandoned_temporaries(const std::string& dir) {
  std::vector<std::string> found;
  std::error_code ec;
  for (std::filesystem::directory_iterator it(dir, ec); !ec && it != std::filesystem::directory_iterator();
       it.increment(ec)) {
    const std::filesystem::directory_entry& e = *it;
    const std::string name = e.path().filename().string();
    const pid_t pid = temporary_owner(name);
    if (pid == 0) continue;
    struct stat st {};
    if (::lstat(e.path().c_str(), &st) != 0 || !S_ISREG(st.st_mode)) continue;
    if (process_ended(pid, st.st_mtim) && unlocked(e.path().string(), st)) found.push_back(name);
  }
  std::sort(found.begin(), found.end());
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
