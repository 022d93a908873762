// Test support: every lock the programs take (qio::lock_file) refused with
// an error of the test's choice, as a file system answers flock(2), while a
// RefusedLocks lives.
#pragma once
#include <cerrno>

#include "sysutl/directory_lock.h"

namespace qtest {

inline int g_refused_lock_errno = 0;
inline int refuse_lock(int, int) {
  errno = g_refused_lock_errno;
  return -1;
}

class RefusedLocks {
 public:
  explicit RefusedLocks(int err) {
    g_refused_lock_errno = err;
    qio::set_lock_call(refuse_lock);
  }
  ~RefusedLocks() { qio::set_lock_call(nullptr); }
  RefusedLocks(const RefusedLocks&) = delete;
  RefusedLocks& operator=(const RefusedLocks&) = delete;
  // Refuses the next ones with ERR.
  void refuse_with(int err) { g_refused_lock_errno = err; }
};

}  // namespace qtest
