// Test support: a child process run as another user, the user and group
// nobody, for what only another user meets (a directory it may not write
// in, a group it is not in).
#pragma once
#include <grp.h>
#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>

namespace qtest {

inline constexpr uid_t kNobody = 65534;

// Runs BODY in a child process as the user and group nobody, without other
// groups; its exit status (BODY's result), or -1 when the child could not
// become nobody (not the superuser, or no such privilege).
template <class Body>
int as_nobody(Body body) {
  const pid_t child = ::fork();
  if (child < 0) return -1;
  if (child == 0) {
    const bool dropped = ::setgroups(0, nullptr) == 0 && ::setgid(kNobody) == 0 && ::setuid(kNobody) == 0;
    ::_exit(dropped ? body() : 255);
  }
  int status = 0;
  pid_t waited = 0;
  while ((waited = ::waitpid(child, &status, 0)) < 0 && errno == EINTR) {
  }
  if (waited != child || !WIFEXITED(status) || WEXITSTATUS(status) == 255) return -1;
  return WEXITSTATUS(status);
}

}  // namespace qtest
