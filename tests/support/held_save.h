// Test support: the new file of a save that a process holds half written
// (QUELDA_TEST_HOLD_SAVE), found through the process's open files in /proc,
// whether it has a name yet or not; and the one it holds whole under the
// name that holds its inode number (QUELDA_TEST_HOLD_WHOLE_SAVE); whether
// such a file is locked.
#pragma once
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/types.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <thread>

namespace qtest {

// An open file of a process: the path through which the test reaches it
// ("/proc/<pid>/fd/<n>") and the file the system names for it (a file with
// no name ends in " (deleted)").
struct HeldFile {
  std::string through;
  std::string names;
  bool found() const { return !through.empty(); }
};

// Waits (a minute at most) until TAKES, shown the open files of process PID
// one at a time (by the path "/proc/<pid>/fd/<n>"), takes one: whether it
// did.
template <class Takes>
bool wait_for_open_file(pid_t pid, Takes takes) {
  namespace fs = std::filesystem;
  const fs::path fds = "/proc/" + std::to_string(pid) + "/fd";
  const auto until = std::chrono::steady_clock::now() + std::chrono::minutes(1);
  while (std::chrono::steady_clock::now() < until) {
    std::error_code ec;
    for (fs::directory_iterator it(fds, ec); !ec && it != fs::directory_iterator(); it.increment(ec))
      if (takes(it->path())) return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  return false;
}

// Waits (a minute at most) until process PID holds open, for writing, the
// new file of a save (named ".qtmp-..." or with no name) with BYTES bytes
// written through its position; nothing found when it never does.
inline HeldFile held_save(pid_t pid, std::uintmax_t bytes) {
  namespace fs = std::filesystem;
  HeldFile held;
  wait_for_open_file(pid, [&](const fs::path& fd) {
    std::error_code lec;
    const std::string names = fs::read_symlink(fd, lec).string();
    if (lec) return false;
    const std::string leaf = fs::path(names).filename().string();
    const bool unnamed = names.size() > 10 && names.ends_with(" (deleted)");
    if (leaf.rfind(".qtmp-", 0) != 0 && !unnamed) return false;
    std::ifstream info("/proc/" + std::to_string(pid) + "/fdinfo/" + fd.filename().string());
    std::string key;
    std::uintmax_t pos = 0;
    while (info >> key) {
      if (key == "pos:" && info >> pos) break;
    }
    if (key != "pos:" || pos != bytes) return false;
    held = {fd.string(), names};
    return true;
  });
  return held;
}

// Waits (a minute at most) until process PID holds open the new file of a
// save whose bytes IS_IT takes, whole, under the name that adds "-" and its
// inode number to a save's name, in directory DIR; that name (without the
// directory), "" when it never does.  (The new files of the other files of
// a save pass under such names on their way.)
template <class IsIt>
std::string held_whole_save(pid_t pid, const std::filesystem::path& dir, IsIt is_it) {
  namespace fs = std::filesystem;
  std::string held;
  wait_for_open_file(pid, [&](const fs::path& fd) {
    struct stat open {};
    if (::stat(fd.c_str(), &open) != 0 || !S_ISREG(open.st_mode)) return false;
    const std::string tail = "-" + std::to_string(open.st_ino);
    std::error_code dec;
    for (fs::directory_iterator e(dir, dec); !dec && e != fs::directory_iterator(); e.increment(dec)) {
      const std::string name = e->path().filename().string();
      struct stat named {};
      if (name.rfind(".qtmp-", 0) != 0 || !name.ends_with(tail) || ::lstat(e->path().c_str(), &named) != 0 ||
          named.st_ino != open.st_ino)
        continue;
      std::ifstream in(e->path(), std::ios::binary);
      const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
      if (!is_it(bytes)) continue;
      held = name;
      return true;
    }
    return false;
  });
  return held;
}

// Whether another process holds a lock on the file PATH (opened afresh).
inline bool locked_elsewhere(const std::filesystem::path& path) {
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return false;
  const bool busy = ::flock(fd, LOCK_EX | LOCK_NB) != 0 && errno == EWOULDBLOCK;
  ::close(fd);
  return busy;
}

}  // namespace qtest
