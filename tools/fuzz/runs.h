// What the drivers of tools/fuzz share when they start a program and look at
// what it left: starting it in its own directory without a shell (its own
// process group, standard input from a file, output to run.out and run.err,
// a limit on its CPU time), and the reports of a finished run that hold a
// NaN or an infinity.
#pragma once
#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/resource.h>
#include <unistd.h>

#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "nonfinite.h"

extern char** environ;

namespace fuzz {

// The whole of a file as text (empty when it cannot be read).
inline std::string file_text(const std::filesystem::path& p) {
  std::ifstream in(p, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Starts PROGRAM (with ARGS) in DIR, in a process group of its own, standard
// input from INPUT (a path; relative ones are taken in DIR), standard output
// to DIR/run.out, standard error to DIR/run.err.  CPU_SECONDS > 0 bounds its
// CPU time (SIGXCPU at the limit, rounded up to whole seconds, SIGKILL five
// seconds later); OUTPUT_BYTES > 0 bounds the size of a file it writes (the
// write that meets the limit fails).  WHO names the driver in its messages;
// a program that cannot be started or limited ends the driver (status 2).
inline pid_t spawn_in(const char* who, const std::filesystem::path& program, const std::filesystem::path& dir,
                      const std::string& input, double cpu_seconds, long long output_bytes = 0,
                      const std::vector<std::string>& args = {}) {
  posix_spawn_file_actions_t fa;
  posix_spawn_file_actions_init(&fa);
  posix_spawn_file_actions_addchdir_np(&fa, dir.c_str());
  posix_spawn_file_actions_addopen(&fa, 0, input.c_str(), O_RDONLY, 0);
  posix_spawn_file_actions_addopen(&fa, 1, "run.out", O_WRONLY | O_CREAT | O_TRUNC, 0644);
  posix_spawn_file_actions_addopen(&fa, 2, "run.err", O_WRONLY | O_CREAT | O_TRUNC, 0644);
  posix_spawnattr_t at;
  posix_spawnattr_init(&at);
  posix_spawnattr_setflags(&at, POSIX_SPAWN_SETPGROUP);
  posix_spawnattr_setpgroup(&at, 0);
  const std::string p = std::filesystem::absolute(program).string();
  std::vector<char*> argv{const_cast<char*>(p.c_str())};
  for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
  argv.push_back(nullptr);
  pid_t pid = -1;
  const int err = posix_spawn(&pid, p.c_str(), &fa, &at, argv.data(), environ);
  posix_spawn_file_actions_destroy(&fa);
  posix_spawnattr_destroy(&at);
  if (err != 0) {
    std::fprintf(stderr, "%s: cannot start %s: %s\n", who, p.c_str(), std::strerror(err));
    std::exit(2);
  }
  // The limits are set on the started process: it has at most begun to run.
  bool limited = true;
  if (cpu_seconds > 0) {
    const auto soft = static_cast<rlim_t>(std::ceil(std::max(1.0, cpu_seconds)));
    const struct rlimit cpu = {soft, soft + 5};
    limited = prlimit(pid, RLIMIT_CPU, &cpu, nullptr) == 0;
  }
  if (limited && output_bytes > 0) {
    const struct rlimit size = {static_cast<rlim_t>(output_bytes), static_cast<rlim_t>(output_bytes)};
    limited = prlimit(pid, RLIMIT_FSIZE, &size, nullptr) == 0;
  }
  if (!limited) {
    std::fprintf(stderr, "%s: cannot limit %s: %s\n", who, p.c_str(), std::strerror(errno));
    kill(-pid, SIGKILL);
    std::exit(2);
  }
  return pid;
}

// The reports (*.qrpt, in DIR and below) that hold a NaN or an infinity, by
// their path relative to DIR; the infinite period of the zero-frequency row
// that opens the low-frequency spectra table does not count.
inline std::vector<std::string> nonfinite_reports(const std::filesystem::path& dir) {
  std::vector<std::string> found;
  for (const auto& e : std::filesystem::recursive_directory_iterator(dir)) {
    if (!e.is_regular_file() || e.path().extension() != ".qrpt") continue;
    std::string text = file_text(e.path());
    if (e.path().filename() == "LF_SpecDat.qrpt") {
      const std::size_t first = text.find("\n   Infinity\t");
      if (first != std::string::npos) text.erase(first, 12);
    }
    if (has_nonfinite(text)) found.push_back(std::filesystem::relative(e.path(), dir).string());
  }
  return found;
}

}  // namespace fuzz
