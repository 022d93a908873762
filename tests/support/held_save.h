// Test support: the new file of a save that a process holds half written
// (QUELDA_TEST_HOLD_SAVE), found through the process's open files in /proc,
// whether it has a name yet or not.
#pragma once
#include <sys/types.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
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

}  // namespace qtest
