// Who may use a file, as a save keeps it: the owner and group, the
// permission bits and the POSIX access ACL (the extended attribute
// "system.posix_acl_access", read and written whole in the system's binary
// form: a version word, then entries of a tag, a permission and an id).  A
// file system that keeps no ACLs has none to keep, and nothing changes there.
#pragma once
#include <sys/stat.h>
#include <sys/types.h>

#include <string>

namespace qio {

inline constexpr const char* kAccessAcl = "system.posix_acl_access";
inline constexpr const char* kDefaultAcl = "system.posix_acl_default";

struct FileAccess {
  uid_t owner = 0;
  gid_t group = 0;
  mode_t mode = 0;  // the permission bits (0777)
  std::string acl;  // the access ACL; empty where the file has none
};

// The access of the open file FD; false, with errno, when it cannot be read.
bool access_of(int fd, FileAccess& access);
// The access of the file PATH (never through a link) when it is still the
// file SEEN, unchanged (as a stat gave it: the same inode, owner, bits and
// time of the last change), read from that file itself, so that its owner,
// bits and ACL are never another's that took its name meanwhile; false,
// with errno, when it cannot be read: EAGAIN when another file (or none)
// stands under PATH now, or it changed.
bool access_at(const std::string& path, const struct stat& seen, FileAccess& access);

// Gives the open file FD, made readable by its owner alone and owned by
// this user, the access ACCESS as far as the system lets this user give
// it: the owner and group (the group to a member of it, both for the superuser),
// then the ACL (which sets the permission bits) or, with none, the bits
// (any ACL the file took from its directory's default goes).  Where the
// group cannot be given, the group's permission goes (the bits, or the
// ACL's entry of the owning group), so that the file is never open to a
// group the file it copies was not.  The owner keeps write permission, so
// that no file a save makes is one the next save refuses as read-only.
// false, with errno, when the access cannot be given: the file is then not
// known to be no wider than ACCESS.
bool give_access(int fd, const FileAccess& access);

// The permission bits that a file made with MODE in directory DIR ("" for
// the working directory) takes: MODE less the umask, or, where the
// directory has a default ACL, as that ACL gives them (the umask aside).
mode_t fresh_mode_in(const std::string& dir, mode_t mode);

}  // namespace qio
