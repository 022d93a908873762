// What the drivers of tools/fuzz share when they start a program and look at
// what it left: starting it in its own directory without a shell (its own
// process group, standard input from a file, output to run.out and run.err,
// a limit on its CPU time and on the size of what it writes), how a run that
// did not end by itself is told, the words of a message that says something
// went wrong inside the program, and the reports of a finished run that hold
// a NaN or an infinity.
#pragma once
#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <regex>
#include <string>
#include <vector>

#include "nonfinite.h"

extern char** environ;

namespace fuzz {

// The lines of a text, CR dropped (a last line without its end counts).
inline std::vector<std::string> lines_of(const std::string& text) {
  std::vector<std::string> out;
  std::string line;
  for (char ch : text) {
    if (ch == '\r') continue;
    if (ch == '\n') {
      out.push_back(line);
      line.clear();
    } else {
      line += ch;
    }
  }
  if (!line.empty()) out.push_back(line);
  return out;
}

// Whether a run with exit STATUS and standard error ERR met a sanitizer
// (its report, or the exit status the sanitizer builds are given).
inline bool sanitizer_report(int status, const std::string& err) {
  return status == 99 || err.find("Sanitizer") != std::string::npos || err.find("runtime error:") != std::string::npos;
}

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
// write that meets the limit ends it with SIGXFSZ).  WHO names the driver in its messages;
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

// What ended a run that did not end by itself (empty for one that did, by
// its status): past its wall-clock deadline (TIMED_OUT, WALL seconds), past
// its CPU time (CPU seconds, as spawn_in rounds them), at its output bound,
// or another signal.
inline std::string end_verdict(int wstatus, bool timed_out, double cpu, double wall) {
  char s[128];
  if (timed_out) {
    std::snprintf(s, sizeof s, "no end within %.0f s of wall clock, waiting (killed)", wall);
    return s;
  }
  if (!WIFSIGNALED(wstatus)) return {};
  if (WTERMSIG(wstatus) == SIGXCPU) {
    std::snprintf(s, sizeof s, "no end within %.0f s of CPU time (killed)", std::ceil(std::max(1.0, cpu)));
    return s;
  }
  if (WTERMSIG(wstatus) == SIGXFSZ) return "output without end (a prompt that re-asks without end?), killed at its bound";
  return "killed by signal " + std::to_string(WTERMSIG(wstatus));
}

// The first line of TEXT that says something went wrong inside the program
// (an internal or index error, a request to report it or to contact the
// maker, in any case of letters), trimmed; empty when none does.  The length
// solvers of the line help and the line statics say "Bounds error in TENDON"
// (or VRTLIN) when the residual does not change sign between their bounds:
// their own finding on the data, not a fault.
inline std::string inner_fault_line(const std::string& text) {
  static const std::regex kWords(
      R"(internal error|index error|index out|out of bounds|bounds error|please report|report this|contact marvane)",
      std::regex::icase);
  static const std::regex kSolverBounds(R"(\+\+> Bounds error in (TENDON|VRTLIN))");
  const std::string t = std::regex_replace(text, kSolverBounds, "++> (no root between the solver's limits)");
  std::smatch m;
  if (!std::regex_search(t, m, kWords)) return {};
  const std::size_t at = static_cast<std::size_t>(m.position(0));
  const std::size_t from = t.rfind('\n', at), to = t.find('\n', at);
  std::string line = t.substr(from == std::string::npos ? 0 : from + 1,
                              (to == std::string::npos ? t.size() : to) - (from == std::string::npos ? 0 : from + 1));
  while (!line.empty() && (line.back() == '\r' || line.back() == ' ')) line.pop_back();
  line.erase(0, std::min(line.size(), line.find_first_not_of(' ')));
  return line;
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
