// Test support: runs one of the built programs, with no arguments, in a
// directory, standard input from a file and standard output and error into
// files (or /dev/null); returns its exit status, -1 when it could not be run
// or did not exit.  start_program_in starts one and leaves it running, its
// standard output a pipe the test reads (or closes), with variables added to
// its environment; wait_program gives its end.  ended_process gives the
// number of a process that has ended.
#pragma once
#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <string>
#include <vector>

extern char** environ;

namespace qtest {

inline int run_program_in(const std::string& program, const std::filesystem::path& dir,
                          const std::filesystem::path& input, const std::string& out = "/dev/null",
                          const std::string& err = "/dev/null") {
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addchdir_np(&actions, dir.c_str());
  posix_spawn_file_actions_addopen(&actions, 0, input.c_str(), O_RDONLY, 0);
  posix_spawn_file_actions_addopen(&actions, 1, out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  posix_spawn_file_actions_addopen(&actions, 2, err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  std::string path = program;
  char* argv[] = {path.data(), nullptr};
  pid_t pid = 0;
  const int rc = posix_spawn(&pid, path.c_str(), &actions, nullptr, argv, environ);
  posix_spawn_file_actions_destroy(&actions);
  if (rc != 0) return -1;
  int status = 0;
  if (waitpid(pid, &status, 0) != pid) return -1;
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// A program started and still running: its process and the reading end of
// its standard output (-1 once closed).
struct StartedProgram {
  pid_t pid = -1;
  int out = -1;
  StartedProgram() = default;
  StartedProgram(const StartedProgram&) = delete;
  StartedProgram& operator=(const StartedProgram&) = delete;
  void close_out() {
    if (out >= 0) ::close(out);
    out = -1;
  }
  // Reads up to N bytes of its standard output (fewer when it ends first).
  std::string read_out(std::size_t n) {
    std::string got;
    char buf[4096];
    while (out >= 0 && got.size() < n) {
      const ssize_t k = ::read(out, buf, std::min(sizeof buf, n - got.size()));
      if (k < 0 && errno == EINTR) continue;
      if (k <= 0) break;
      got.append(buf, static_cast<std::size_t>(k));
    }
    return got;
  }
  ~StartedProgram() {
    close_out();
    if (pid > 0) {
      ::kill(pid, SIGKILL);
      int status = 0;
      ::waitpid(pid, &status, 0);
    }
  }
};

// Starts PROGRAM in DIR, standard input from INPUT, standard output into a
// pipe (StartedProgram::out), standard error into ERR, with ENV ("NAME=value")
// added to the test's environment.  pid -1 when it could not be started.
inline void start_program_in(StartedProgram& run, const std::string& program, const std::filesystem::path& dir,
                             const std::filesystem::path& input, const std::string& err,
                             const std::vector<std::string>& env = {}) {
  int fds[2];
  if (::pipe2(fds, O_CLOEXEC) != 0) return;
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addchdir_np(&actions, dir.c_str());
  posix_spawn_file_actions_addopen(&actions, 0, input.c_str(), O_RDONLY, 0);
  posix_spawn_file_actions_adddup2(&actions, fds[1], 1);
  posix_spawn_file_actions_addopen(&actions, 2, err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  std::vector<std::string> vars(env);
  for (char** e = environ; *e != nullptr; ++e) vars.emplace_back(*e);
  std::vector<char*> envp;
  for (std::string& v : vars) envp.push_back(v.data());
  envp.push_back(nullptr);
  std::string path = program;
  char* argv[] = {path.data(), nullptr};
  pid_t pid = 0;
  // The program starts with no signal held back, and a broken pipe and the
  // termination requests as they are by default, whatever the test's are.
  posix_spawnattr_t attr;
  posix_spawnattr_init(&attr);
  sigset_t none, defaults;
  sigemptyset(&none);
  sigemptyset(&defaults);
  for (const int sig : {SIGPIPE, SIGTERM, SIGINT, SIGHUP}) sigaddset(&defaults, sig);
  posix_spawnattr_setsigmask(&attr, &none);
  posix_spawnattr_setsigdefault(&attr, &defaults);
  posix_spawnattr_setflags(&attr, POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF);
  const int rc = posix_spawn(&pid, path.c_str(), &actions, &attr, argv, envp.data());
  posix_spawnattr_destroy(&attr);
  posix_spawn_file_actions_destroy(&actions);
  ::close(fds[1]);
  if (rc != 0) {
    ::close(fds[0]);
    return;
  }
  run.pid = pid;
  run.out = fds[0];
}

// The end of a started program: its exit status, or 128 and the number of
// the signal that ended it, as a shell gives it; -1 when it cannot be waited
// for.
inline int wait_program(StartedProgram& run) {
  if (run.pid <= 0) return -1;
  int status = 0;
  pid_t got = 0;
  while ((got = ::waitpid(run.pid, &status, 0)) < 0 && errno == EINTR) {
  }
  run.pid = -1;
  if (got < 0) return -1;
  return WIFEXITED(status) ? WEXITSTATUS(status) : WIFSIGNALED(status) ? 128 + WTERMSIG(status) : -1;
}

// The number of a process that has ended and been waited for (a child that
// exits at once); -1 when none could be made.
inline pid_t ended_process() {
  const pid_t pid = ::fork();
  if (pid < 0) return -1;
  if (pid == 0) ::_exit(0);
  int status = 0;
  return ::waitpid(pid, &status, 0) == pid ? pid : -1;
}

}  // namespace qtest
