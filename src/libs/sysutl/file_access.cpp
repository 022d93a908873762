// Who may use a file (sysutl/file_access.h): its access read from an open
// file or a name, given to a new file, and the mode of a file made afresh.
#include "sysutl/file_access.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/xattr.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <fstream>
#include <string>

namespace qio {

namespace {

// The binary form of an ACL: a version word, then entries of 8 bytes (a tag
// and a permission of 16 bits, an id of 32), little-endian.
constexpr std::uint32_t kAclVersion = 2;
constexpr std::size_t kAclHeader = 4, kAclEntry = 8;
constexpr unsigned kUserObj = 0x01, kGroupObj = 0x04, kMask = 0x10, kOther = 0x20;
constexpr unsigned kWrite = 2;

unsigned get16(const std::string& b, std::size_t at) {
  return static_cast<unsigned char>(b[at]) | static_cast<unsigned>(static_cast<unsigned char>(b[at + 1])) << 8;
}
void put16(std::string& b, std::size_t at, unsigned v) {
  b[at] = static_cast<char>(v & 0xFF);
  b[at + 1] = static_cast<char>((v >> 8) & 0xFF);
}

// Whether ACL is of the binary form this file reads.
bool well_formed(const std::string& acl) {
  return acl.size() >= kAclHeader && (acl.size() - kAclHeader) % kAclEntry == 0 && get16(acl, 0) == kAclVersion &&
         get16(acl, 2) == 0;
}

// The permission of the entry of tag TAG of ACL (well formed); -1 with none.
int perm_of(const std::string& acl, unsigned tag) {
  for (std::size_t at = kAclHeader; at < acl.size(); at += kAclEntry)
    if (get16(acl, at) == tag) return static_cast<int>(get16(acl, at + 2) & 7);
  return -1;
}

// Sets the permission of the entry of tag TAG of ACL (well formed) to what
// CHANGE makes of it.
template <class Change>
void change_perm(std::string& acl, unsigned tag, Change change) {
  for (std::size_t at = kAclHeader; at < acl.size(); at += kAclEntry)
    if (get16(acl, at) == tag) put16(acl, at + 2, change(get16(acl, at + 2)));
}

// The permission bits that give no one more than ACL (well formed) does:
// the owner's, the owning group's within the mask, and the others'.
mode_t bits_within(const std::string& acl) {
  const int user = perm_of(acl, kUserObj), group = perm_of(acl, kGroupObj), mask = perm_of(acl, kMask),
            other = perm_of(acl, kOther);
  const int group_bits = mask >= 0 ? group & mask : group;
  return static_cast<mode_t>(std::max(user, 0) << 6 | std::max(group_bits, 0) << 3 | std::max(other, 0));
}

// Whether a refusal of an extended attribute says that the file system
// keeps none of that kind (or the attribute is not there).
bool none_kept(int err) { return err == ENODATA || err == ENOTSUP || err == EOPNOTSUPP; }

// Reads the attribute NAME through GET (a call of the getxattr family, given
// a buffer and its size) into VALUE, empty where there is none.
template <class Get>
bool read_attribute(Get get, std::string& value) {
  value.clear();
  for (int attempt = 0; attempt < 8; ++attempt) {
    const ssize_t size = get(nullptr, 0);
    if (size < 0) return none_kept(errno);
    value.resize(static_cast<std::size_t>(size));
    const ssize_t got = get(value.data(), value.size());
    if (got >= 0) {
      value.resize(static_cast<std::size_t>(got));
      return true;
    }
    if (errno != ERANGE) {
      value.clear();
      return none_kept(errno);
    }
  }
  errno = ERANGE;
  return false;
}

// The process's umask, read without changing it where the system says it.
mode_t process_umask() {
  std::ifstream status("/proc/self/status");
  std::string key;
  while (status >> key) {
    if (key != "Umask:") continue;
    std::string octal;
    if (status >> octal) return static_cast<mode_t>(std::stoul(octal, nullptr, 8) & 0777);
    break;
  }
  const mode_t mask = ::umask(0);
  ::umask(mask);
  return mask;
}

}  // namespace

bool access_of(int fd, FileAccess& access) {
  struct stat st {};
  if (::fstat(fd, &st) != 0) return false;
  access.owner = st.st_uid;
  access.group = st.st_gid;
  access.mode = st.st_mode & 0777;
  return read_attribute([fd](char* b, std::size_t n) { return ::fgetxattr(fd, kAccessAcl, b, n); }, access.acl);
}

namespace {

// Whether ST is of the file SEEN, unchanged: the same device and inode
// (whose number a file made since the other went may reuse), owner, type,
// bits and time of the last change (which a chmod, a new ACL, a rename or
// the making of a file sets).
bool still_the_file(const struct stat& st, const struct stat& seen) {
  return st.st_dev == seen.st_dev && st.st_ino == seen.st_ino && st.st_uid == seen.st_uid &&
         st.st_gid == seen.st_gid && st.st_mode == seen.st_mode && st.st_ctim.tv_sec == seen.st_ctim.tv_sec &&
         st.st_ctim.tv_nsec == seen.st_ctim.tv_nsec;
}

// The access of the file that FD holds (opened with O_PATH, which the
// getxattr family reads only through its /proc name), ST as fstat gives
// it; without /proc, through the file PATH opened for reading, when that is
// still the same file.
bool access_of_held(int fd, const struct stat& st, const std::string& path, FileAccess& access) {
  access.owner = st.st_uid;
  access.group = st.st_gid;
  access.mode = st.st_mode & 0777;
  const std::string self = "/proc/self/fd/" + std::to_string(fd);
  if (read_attribute([&self](char* b, std::size_t n) { return ::getxattr(self.c_str(), kAccessAcl, b, n); },
                     access.acl))
    return true;
  if (errno != ENOENT) return false;
  const int opened = ::open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
  if (opened < 0) return false;
  struct stat again {};
  bool read = ::fstat(opened, &again) == 0;
  if (read && !still_the_file(again, st)) {
    errno = EAGAIN;
    read = false;
  }
  read = read && access_of(opened, access);
  const int err = errno;
  ::close(opened);
  errno = err;
  return read;
}

}  // namespace

bool access_at(const std::string& path, const struct stat& seen, FileAccess& access) {
  // Held by a descriptor that opens nothing: a device put in its place
  // meanwhile is not acted on.
  int fd = -1;
  do {
    fd = ::open(path.c_str(), O_PATH | O_NOFOLLOW | O_CLOEXEC);
  } while (fd < 0 && errno == EINTR);
  if (fd < 0) {
    if (errno == ENOENT) errno = EAGAIN;
    return false;
  }
  struct stat st {};
  bool read = ::fstat(fd, &st) == 0;
  if (read && !still_the_file(st, seen)) {
    errno = EAGAIN;
    read = false;
  }
  read = read && access_of_held(fd, st, path, access);
  const int err = errno;
  ::close(fd);
  errno = err;
  return read;
}

bool give_access(int fd, const FileAccess& access) {
  if (::fchown(fd, access.owner, access.group) != 0) (void)::fchown(fd, static_cast<uid_t>(-1), access.group);
  struct stat st {};
  if (::fstat(fd, &st) != 0) return false;
  const bool group_kept = st.st_gid == access.group;
  if (!access.acl.empty()) {
    // The ACL sets the permission bits with it.
    std::string acl = access.acl;
    if (!well_formed(acl)) {
      errno = EINVAL;
      return false;
    }
    change_perm(acl, kUserObj, [](unsigned p) { return p | kWrite; });
    if (!group_kept) change_perm(acl, kGroupObj, [](unsigned) { return 0u; });
    if (::fsetxattr(fd, kAccessAcl, acl.data(), acl.size(), 0) == 0) return true;
    if (!none_kept(errno)) return false;
    // A file system that keeps no ACLs (the file copied lies on another):
    // the bits that give no one more than the ACL did.
    return ::fchmod(fd, bits_within(acl)) == 0;
  }
  if (::fremovexattr(fd, kAccessAcl) != 0 && !none_kept(errno)) return false;
  mode_t mode = (access.mode & 0777) | S_IWUSR;
  if (!group_kept) mode &= ~static_cast<mode_t>(S_IRWXG);
  return ::fchmod(fd, mode) == 0;
}

mode_t fresh_mode_in(const std::string& dir, mode_t mode) {
  const std::string path = dir.empty() ? "." : dir;
  std::string acl;
  if (read_attribute([&path](char* b, std::size_t n) { return ::getxattr(path.c_str(), kDefaultAcl, b, n); }, acl) &&
      well_formed(acl)) {
    // A file made under a default ACL takes its entries, each within MODE.
    const int user = perm_of(acl, kUserObj), mask = perm_of(acl, kMask), group = perm_of(acl, kGroupObj),
              other = perm_of(acl, kOther);
    if (user >= 0 && group >= 0 && other >= 0)
      return mode & static_cast<mode_t>(user << 6 | (mask >= 0 ? mask : group) << 3 | other);
  }
  return mode & ~process_umask() & 0777;
}

}  // namespace qio
