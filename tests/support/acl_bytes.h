// Test support: POSIX ACLs written and read as the extended attributes
// "system.posix_acl_access" and "system.posix_acl_default" hold them (a
// version word 2, then entries of a 16-bit tag, a 16-bit permission and a
// 32-bit id, little-endian).
#pragma once
#include <sys/types.h>
#include <sys/xattr.h>

#include <cerrno>
#include <cstdint>
#include <initializer_list>
#include <string>

#include "support/other_user.h"

namespace qtest {

inline constexpr unsigned kAclUserObj = 0x01, kAclUser = 0x02, kAclGroupObj = 0x04, kAclGroup = 0x08,
                          kAclMask = 0x10, kAclOther = 0x20;
inline constexpr std::uint32_t kAclNoId = 0xFFFFFFFFu;

struct AclEntry {
  unsigned tag;
  unsigned perm;  // 4 read, 2 write, 1 execute
  std::uint32_t id = kAclNoId;
};

// The binary form of the ACL of ENTRIES (in the order the system keeps:
// by tag, then id).
inline std::string acl_bytes(std::initializer_list<AclEntry> entries) {
  std::string b;
  auto put = [&b](std::uint32_t v, int bytes) {
    for (int k = 0; k < bytes; ++k) b.push_back(static_cast<char>((v >> (8 * k)) & 0xFF));
  };
  put(2, 4);
  for (const AclEntry& e : entries) {
    put(e.tag, 2);
    put(e.perm, 2);
    put(e.id, 4);
  }
  return b;
}

// The ACL the shared case has: the owner and the user nobody read
// and write, the owning group and others nothing.
inline std::string shared_case_acl() {
  return acl_bytes({{kAclUserObj, 6}, {kAclUser, 6, kNobody}, {kAclGroupObj, 0}, {kAclMask, 6}, {kAclOther, 0}});
}

// Sets the attribute NAME (an ACL) of PATH; errno when it fails (ENOTSUP,
// EOPNOTSUPP: the file system keeps no ACLs).
inline bool set_acl(const std::string& path, const std::string& acl, const char* name = "system.posix_acl_access") {
  return ::setxattr(path.c_str(), name, acl.data(), acl.size(), 0) == 0;
}

// The attribute NAME of PATH; "none" where it has none, "error <errno>"
// where it cannot be read.
inline std::string acl_of(const std::string& path, const char* name = "system.posix_acl_access") {
  char buf[1024];
  const ssize_t got = ::lgetxattr(path.c_str(), name, buf, sizeof buf);
  if (got < 0) return errno == ENODATA ? "none" : "error " + std::to_string(errno);
  return std::string(buf, static_cast<std::size_t>(got));
}

}  // namespace qtest
