// The one step the damaged-case and option-matrix drivers share when they
// watch their running cases: reap a finished case, or kill one past its
// deadline (with its process group) and reap it.
#pragma once
#include <signal.h>
#include <sys/wait.h>

#include <chrono>

namespace fuzz {

// True when the case of process PID has ended (by itself or, past DEADLINE,
// killed with its group: TIMED_OUT is then set); WSTATUS holds its status.
inline bool reap(pid_t pid, std::chrono::steady_clock::time_point deadline, int& wstatus, bool& timed_out) {
  wstatus = 0;
  timed_out = false;
  pid_t got = waitpid(pid, &wstatus, WNOHANG);
  if (got == 0 && std::chrono::steady_clock::now() > deadline) {
    kill(-pid, SIGKILL);
    waitpid(pid, &wstatus, 0);
    timed_out = true;
    got = pid;
  }
  return got == pid;
}

}  // namespace fuzz
