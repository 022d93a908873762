// Who may use a file: its access read by name from the very file seen.
#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>

#include "support/acl_bytes.h"
#include "support/console_fixture.h"
#include "sysutl/file_access.h"

namespace {

using FileAccessTest = qtest::ConsoleTest;
namespace fs = std::filesystem;

// An ACL that opens a file to all.
std::string wide_acl() {
  return qtest::acl_bytes({{qtest::kAclUserObj, 6},
                           {qtest::kAclUser, 6, qtest::kNobody},
                           {qtest::kAclGroupObj, 6},
                           {qtest::kAclMask, 6},
                           {qtest::kAclOther, 6}});
}

// The access of a name is that of the file a save looked at: its owner,
// bits and ACL.  Should another file take the name between the look and
// the read (a wider one another user put there, a link, a new file, which
// may take the inode number of the one that went, none), nothing of that
// file is taken for the one seen: EAGAIN, so that the save looks again.
TEST_F(FileAccessTest, TheAccessOfANameIsThatOfTheFileSeen) {
  const std::string wide = wide_acl();
  std::ofstream("OTHER") << "";
  const bool acls = qtest::set_acl("OTHER", wide);
  std::ofstream("SEEN") << "a private case";
  fs::permissions("SEEN", fs::perms(0600));
  if (acls) ASSERT_TRUE(qtest::set_acl("SEEN", qtest::shared_case_acl()));
  struct stat seen {};
  ASSERT_EQ(::lstat("SEEN", &seen), 0);
  qio::FileAccess access;
  ASSERT_TRUE(qio::access_at("SEEN", seen, access)) << std::strerror(errno);
  EXPECT_EQ(access.owner, seen.st_uid);
  EXPECT_EQ(access.group, seen.st_gid);
  EXPECT_EQ(access.mode, seen.st_mode & 0777);
  EXPECT_EQ(access.acl, acls ? qtest::shared_case_acl() : "");
  // clang-format off
  const struct {
    const char* what;
    void (*put)();
  } cases[] = {
      {"a wider file",        [] { fs::permissions("OTHER", fs::perms(0666)); fs::rename("OTHER", "SEEN"); }},
      {"a link to the other", [] { fs::remove("SEEN"); fs::create_symlink("OTHER", "SEEN"); }},
      {"a new file",          [] { fs::remove("SEEN"); std::ofstream("SEEN") << "planted";
                                   fs::permissions("SEEN", fs::perms(0666)); (void)qtest::set_acl("SEEN", wide_acl()); }},
      {"none",                [] { fs::remove("SEEN"); }},
  };
  // clang-format on
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    fs::remove("SEEN");
    fs::remove("OTHER");
    std::ofstream("SEEN") << "a private case";
    std::ofstream("OTHER") << "";
    if (acls) ASSERT_TRUE(qtest::set_acl("OTHER", wide));
    ASSERT_EQ(::lstat("SEEN", &seen), 0);
    c.put();
    qio::FileAccess taken;
    errno = 0;
    EXPECT_FALSE(qio::access_at("SEEN", seen, taken));
    EXPECT_EQ(errno, EAGAIN) << std::strerror(errno);
    EXPECT_EQ(taken.acl, "");
  }
}

}  // namespace
