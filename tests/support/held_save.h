// Test support: the new file of a save that a process holds half written
// (QUELDA_TEST_HOLD_SAVE), found through the process's open files in /proc,
// whether it has a name yet or not; and the one it holds whole under the
// name that holds its inode number (QUELDA_TEST_HOLD_WHOLE_SAVE).
#pragma once
#include <sys/stat.h>
#include <sys/types.h>
#include <unistd.h>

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

// Waits (a minute at most) until process PID holds open, for writing, the
// new file of a save (named ".qtmp-..." or with no name) with BYTES bytes
// written through its position; nothing found when it never does.
inline HeldFile held_save(pid_t pid, std::uintmax_t bytes) {
  namespace fs = std::filesystem;
  const fs::path fds = "/proc/" + std::to_string(pid) + "/fd";
  const auto until = std::chrono::steady_clock::now() + std::chrono::minutes(1);
  while (std::chrono::steady_clock::now() < until) {
    std::error_code ec;
    for (fs::directory_iterator it(fds, ec); !ec && it != fs::directory_iterator(); it.increment(ec)) {
      std::error_code lec;
      const std::string names = fs::read_symlink(it->path(), lec).string();
      if (lec) continue;
      const std::string leaf = fs::path(names).filename().string();
      const bool unnamed = names.size() > 10 && names.ends_with(" (deleted)");
      if (leaf.rfind(".qtmp-", 0) != 0 && !unnamed) continue;
      std::ifstream info("/proc/" + std::to_string(pid) + "/fdinfo/" + it->path().filename().string());
      std::string key;
      std::uintmax_t pos = 0;
      while (info >> key) {
        if (key == "pos:" && info >> pos) break;
      }
      if (key == "pos:" && pos == bytes) return {it->path().string(), names};
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  return {};
}

// Waits (a minute at most) until process PID holds open the new file of a
// save whose bytes IS_IT takes, whole, under the name that adds "-" and its
// inode number to a save's name, in directory DIR; that name (without the
// directory), "" when it never does.  (The new files of the other files of
// a save pass under such names on their way.)
template <class IsIt>
std::string held_whole_save(pid_t pid, const std::filesystem::path& dir, IsIt is_it) {
  namespace fs = std::filesystem;
  const fs::path fds = "/proc/" + std::to_string(pid) + "/fd";
  const auto until = std::chrono::steady_clock::now() + std::chrono::minutes(1);
  while (std::chrono::steady_clock::now() < until) {
    std::error_code ec;
    for (fs::directory_iterator it(fds, ec); !ec && it != fs::directory_iterator(); it.increment(ec)) {
      struct stat open {};
      if (::stat(it->path().c_str(), &open) != 0 || !S_ISREG(open.st_mode)) continue;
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
        if (is_it(bytes)) return name;
      }
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  return {};
}

}  // namespace qtest
