// Case file format helpers and the backup cascade, checked on the bytes on disk.
#include <gtest/gtest.h>

#include <cerrno>
#include <csignal>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <map>
#include <memory>
#include <set>
#include <vector>

#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include "session/case_file.h"
#include "support/acl_bytes.h"
#include "support/console_fixture.h"
#include "support/left_save.h"
#include "support/refused_locks.h"
#include "support/same_files.h"
#include "support/spawn.h"
#include "sysutl/bigendian.h"

namespace fs = std::filesystem;

namespace {

std::vector<std::int32_t> image_of(int words, std::int32_t tag) {
  std::vector<std::int32_t> img(static_cast<std::size_t>(words), 0);
  img[0] = words;
  if (words > 1) img[1] = 14;
  for (int i = 2; i < words; ++i) img[static_cast<std::size_t>(i)] = tag * 100000 + i;
  return img;
}

void write_bytes(const std::string& name, const std::string& bytes) {
  std::ofstream(name, std::ios::binary) << bytes;
}

// Names in the working directory.
std::set<std::string> files_here() {
  std::set<std::string> names;
  for (const auto& e : fs::directory_iterator(".")) names.insert(e.path().filename().string());
  return names;
}

class CaseFileTest : public qtest::ConsoleTest {};

TEST(CaseFileFormat, CaseTypeNamesAndSizes) {
  EXPECT_EQ(case_type_name(14), "QUELDA ");
  EXPECT_EQ(case_type_name(9), "UNKNOWN");
  EXPECT_EQ(case_type_name(5), "       ");
  EXPECT_EQ(case_type_name(0), "UNKNOWN");
  EXPECT_EQ(case_type_name(18), "UNKNOWN");
  EXPECT_EQ(case_type_name(-7), "UNKNOWN");
  EXPECT_EQ(expected_image_words(14), 78635);
  EXPECT_EQ(expected_image_words(1), 1987);
  EXPECT_EQ(expected_image_words(16), 4975);
  EXPECT_EQ(expected_image_words(7), 79524);
  EXPECT_EQ(expected_image_words(8), 79676);
  EXPECT_EQ(expected_image_words(9), 0);
}

TEST(CaseFileFormat, ChswapReversesEachGroupOfFour) {
  std::string name = "c1c2c3c4";
  std::string s = "ABCDEFGH";
  CHSWAP(s, 8, 6, 5);
  EXPECT_EQ(s, "DCBAHGFE");
  CHSWAP(s, 8, 6, 5);
  EXPECT_EQ(s, "ABCDEFGH");
  CHSWAP(s, 0, 6, 5);
  EXPECT_EQ(s, "ABCDEFGH");
  // Only the first LEN characters are repaired.
  CHSWAP(s, 4, 6, 5);
  EXPECT_EQ(s, "DCBAEFGH");
}

TEST_F(CaseFileTest, ChswapOverflowWarnsAndPauses) {
  answers("\n");
  std::string s(240, 'x');
  s.replace(0, 4, "ABCD");
  CHSWAP(s, 240, 6, 5);
  EXPECT_EQ(s.substr(0, 4), "DCBA");
  // A free-format line: the margin blank, then the text.
  EXPECT_EQ(screen(), "  ++> LEN overflow in chswap!\n\n Press <RETURN> to continue: ");
}

TEST_F(CaseFileTest, SavedImageIsBigEndianWithTextReversedPerFourCharacters) {
  std::vector<std::int32_t> img(78635, 0);
  img[0] = 78635;
  img[1] = 14;
  img[59] = static_cast<std::int32_t>(qio::text_word("ABCD"));  // first word of CID1
  ASSERT_EQ(write_image_safely("TLPDAT", img, 78635), 0);
  const std::string bytes = qtest::slurp("TLPDAT");
  ASSERT_EQ(bytes.size(), 314540u);
  const unsigned char head[8] = {0x00, 0x01, 0x33, 0x2B, 0x00, 0x00, 0x00, 0x0E};
  EXPECT_EQ(std::memcmp(bytes.data(), head, 8), 0);
  EXPECT_EQ(bytes.substr(236, 4), "DCBA");
  EXPECT_EQ(files_here(), std::set<std::string>{"TLPDAT"});
}

TEST_F(CaseFileTest, DamagedFileReports) {
  DATCRPT(6, 2);
  EXPECT_EQ(screen(),
            " \n"
            "  ++> Warning: Data file is seriously corrupt or from a very early version.\n"
            "               Inspect all editor pages with particular care...\n"
            " \n");
  clear_screen_text();
  DATCRPT(6, 3);
  EXPECT_NE(screen().find("  ++> Warning: Data file is seriously corrupt.\n"
                          "               Some versions of Internet Explorer can cause this problem.\n"),
            std::string::npos);
}

TEST_F(CaseFileTest, NewCaseWritesOnlyTheCaseFile) {
  auto img = image_of(680, 1);
  std::vector<std::int32_t> copy(680, 0);
  int ierr = 1;
  BACKIT(6, "QUELMAR", 5, 680, word_view_of(img), word_view_of(copy), "LOWDAT", ierr, "LOWBAK", "LASTLOW");
  EXPECT_EQ(ierr, 0);
  EXPECT_TRUE(fs::exists("LOWDAT"));
  EXPECT_FALSE(fs::exists("LOWBAK"));
  EXPECT_FALSE(fs::exists("LASTLOW"));
  EXPECT_EQ(qtest::slurp("LOWDAT").size(), 2720u);
}

TEST_F(CaseFileTest, CascadeAfterOneTwoAndThreeSaves) {
  // Generation 0 on disk, as some earlier session left it.
  auto g0 = image_of(680, 0);
  ASSERT_EQ(write_image_safely("LOWDAT", g0, 680), 0);
  const std::string d0 = qtest::slurp("LOWDAT");
  std::vector<std::int32_t> copy = g0;
  int ierr = 0;

  auto g1 = image_of(680, 1);
  BACKIT(6, "QUELMAR", 5, 680, word_view_of(g1), word_view_of(copy), "LOWDAT", ierr, "LOWBAK", "LASTLOW");
  const std::string d1 = qtest::slurp("LOWDAT");
  EXPECT_FALSE(qtest::same_bytes("LOWDAT", d1, d0));
  EXPECT_TRUE(qtest::same_bytes("LOWBAK", qtest::slurp("LOWBAK"), d0));
  EXPECT_FALSE(fs::exists("LASTLOW"));

  auto g2 = image_of(680, 2);
  copy = g1;
  BACKIT(6, "QUELMAR", 5, 680, word_view_of(g2), word_view_of(copy), "LOWDAT", ierr, "LOWBAK", "LASTLOW");
  const std::string d2 = qtest::slurp("LOWDAT");
  EXPECT_TRUE(qtest::same_bytes("LOWBAK", qtest::slurp("LOWBAK"), d1));
  EXPECT_TRUE(qtest::same_bytes("LASTLOW", qtest::slurp("LASTLOW"), d0));

  auto g3 = image_of(680, 3);
  copy = g2;
  BACKIT(6, "QUELMAR", 5, 680, word_view_of(g3), word_view_of(copy), "LOWDAT", ierr, "LOWBAK", "LASTLOW");
  EXPECT_TRUE(qtest::same_bytes("LOWBAK", qtest::slurp("LOWBAK"), d2));
  EXPECT_TRUE(qtest::same_bytes("LASTLOW", qtest::slurp("LASTLOW"), d1));
  std::vector<std::int32_t> back(680);
  const std::string d3 = qtest::slurp("LOWDAT");
  for (int i = 0; i < 680; ++i)
    back[i] = static_cast<std::int32_t>(qio::get_be32(reinterpret_cast<const unsigned char*>(d3.data()) + 4 * i));
  EXPECT_EQ(back, g3);
}

TEST_F(CaseFileTest, ShortFirstBackupIsCopiedAsItIs) {
  auto g0 = image_of(680, 0);
  ASSERT_EQ(write_image_safely("LOWDAT", g0, 680), 0);
  const std::string d0 = qtest::slurp("LOWDAT");
  write_bytes("LOWBAK", std::string("\x00\x00\x00\x07short", 9));
  std::vector<std::int32_t> copy = g0;
  int ierr = 0;
  auto g1 = image_of(680, 1);
  BACKIT(6, "QUELMAR", 5, 680, word_view_of(g1), word_view_of(copy), "LOWDAT", ierr, "LOWBAK", "LASTLOW");
  EXPECT_EQ(qtest::slurp("LASTLOW"), std::string("\x00\x00\x00\x07short", 9));
  EXPECT_TRUE(qtest::same_bytes("LOWBAK", qtest::slurp("LOWBAK"), d0));
}

TEST_F(CaseFileTest, ExistingFileWithoutBackupIsBackedUpFromDisk) {
  // A foreign (framed) file on disk: the backup keeps its bytes exactly.
  const std::string foreign(std::string("\x00\x00\x0A\xA0", 4) + "framed-bytes");
  write_bytes("LOWDAT", foreign);
  std::vector<std::int32_t> copy(680, 0);  // a new case keeps no copy
  int ierr = 0;
  auto g1 = image_of(680, 1);
  BACKIT(6, "QUELMAR", 5, 680, word_view_of(g1), word_view_of(copy), "LOWDAT", ierr, "LOWBAK", "LASTLOW");
  EXPECT_TRUE(qtest::same_bytes("LOWBAK", qtest::slurp("LOWBAK"), foreign));
  EXPECT_FALSE(fs::exists("LASTLOW"));
}

TEST_F(CaseFileTest, VanishedCaseFileIsBackedUpFromTheLoadersCopy) {
  auto g0 = image_of(680, 0);
  std::vector<std::int32_t> copy = g0;
  int ierr = 0;  // the file was there at the load
  auto g1 = image_of(680, 1);
  BACKIT(6, "QUELMAR", 5, 680, word_view_of(g1), word_view_of(copy), "LOWDAT", ierr, "LOWBAK", "LASTLOW");
  std::vector<std::int32_t> read_back(680);
  const std::string b = qtest::slurp("LOWBAK");
  ASSERT_EQ(b.size(), 2720u);
  for (int i = 0; i < 680; ++i)
    read_back[i] = static_cast<std::int32_t>(qio::get_be32(reinterpret_cast<const unsigned char*>(b.data()) + 4 * i));
  EXPECT_EQ(read_back, g0);
}

TEST_F(CaseFileTest, FailedWriteLeavesTheOldCaseIntactAndStops) {
  // The first backup comes from a short file on disk; the new image of 680
  // words meets a file size limit halfway.
  auto g0 = image_of(100, 0);
  ASSERT_EQ(write_image_safely("LOWDAT", g0, 100), 0);
  const std::string d0 = qtest::slurp("LOWDAT");
  std::vector<std::int32_t> copy = g0;
  copy.resize(680);
  int ierr = 0;
  auto g1 = image_of(680, 1);
  answers("\n");
  rlimit old{};
  ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &old), 0);
  const auto old_handler = std::signal(SIGXFSZ, SIG_IGN);
  rlimit small = old;
  small.rlim_cur = 1000;
  ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
  const int status = stop_status([&] { BACKIT(6, "QUELMAR", 5, 680, word_view_of(g1), word_view_of(copy), "LOWDAT", ierr, "LOWBAK", "LASTLOW"); });
  setrlimit(RLIMIT_FSIZE, &old);
  std::signal(SIGXFSZ, old_handler);
  EXPECT_EQ(status, 1);
  EXPECT_TRUE(qtest::same_bytes("LOWDAT", qtest::slurp("LOWDAT"), d0));
  EXPECT_TRUE(qtest::same_bytes("LOWBAK", qtest::slurp("LOWBAK"), d0));
  EXPECT_EQ(files_here(), (std::set<std::string>{"LOWBAK", "LOWDAT"}));  // no temporary file left
  EXPECT_NE(screen().find(" ++> File not found or file access error in QUELMAR"), std::string::npos);
  EXPECT_NE(screen().find("     File name: LOWDAT\n     Reason: File too large\n"), std::string::npos);
}

// Something other than a file where a backup or the case file should be:
// the save stops as a file access error naming it, and every file is kept.
TEST_F(CaseFileTest, DirectoryInPlaceOfAFileStopsTheSaveAndKeepsEveryFile) {
  struct Case {
    const char* directory;
    const char* named;
  };
  for (const Case& k : {Case{"TLPBAK", "TLPBAK"}, Case{"TLPDAT", "TLPDAT"}, Case{"LASTBAK", "LASTBAK"}}) {
    SCOPED_TRACE(k.directory);
    for (const char* f : {"TLPDAT", "TLPBAK", "LASTBAK"}) fs::remove_all(f);
    std::map<std::string, std::string> before;
    for (const char* f : {"TLPDAT", "TLPBAK", "LASTBAK"}) {
      if (std::string(f) == k.directory) {
        fs::create_directory(f);
        fs::path inside = fs::path(f) / "kept";
        write_bytes(inside.string(), "inside");
      } else {
        before[f] = std::string(f) + " as it was";
        write_bytes(f, before[f]);
      }
    }
    auto g1 = image_of(680, 1);
    std::vector<std::int32_t> copy = image_of(680, 0);
    int ierr = 0;
    clear_screen_text();
    answers("\n");
    const int status = stop_status([&] { BACKIT(6, "QUELMAR", 5, 680, word_view_of(g1), word_view_of(copy), "TLPDAT", ierr, "TLPBAK", "LASTBAK"); });
    EXPECT_EQ(status, 1);
    EXPECT_NE(screen().find("     File name: " + std::string(k.named) + "\n     Reason: Is a directory\n"),
              std::string::npos)
        << screen();
    for (const auto& [f, text] : before) EXPECT_EQ(qtest::slurp(f), text) << f;
    EXPECT_EQ(qtest::slurp(fs::path(k.directory) / "kept"), "inside");
    EXPECT_EQ(files_here(), (std::set<std::string>{"LASTBAK", "TLPBAK", "TLPDAT"}));
  }
}

TEST_F(CaseFileTest, CopyOfAFileWhoseReadFailsIsRefused) {
  // This process's own memory file has a size but cannot be read from its start.
  EXPECT_NE(copy_file_safely("/proc/self/mem", "COPY"), 0);
  EXPECT_NE(copy_file_safely(".", "COPY"), 0);
  EXPECT_FALSE(fs::exists("COPY"));
  EXPECT_TRUE(files_here().empty());
}

// A backup is read only when it is a plain file of its own: a symbolic or
// a hard link is not read through (status 5), a case file is.
TEST_F(CaseFileTest, ABackupIsReadOnlyWhenItIsAFileOfItsOwn) {
  write_bytes("mine", "a user's file");
  fs::create_symlink("mine", "LINKED");
  fs::create_hard_link("mine", "HARD");
  for (const char* from : {"LINKED", "HARD"}) {
    errno = 0;
    EXPECT_EQ(copy_file_safely(from, "COPY", qio::Links::Replace), 5) << from;
    EXPECT_FALSE(fs::exists("COPY")) << from;
    EXPECT_EQ(copy_file_safely(from, "COPY", qio::Links::Follow), 0) << from;
    EXPECT_EQ(qtest::slurp("COPY"), "a user's file") << from;
    fs::remove("COPY");
  }
}

// A source the system cannot resolve leaves the system's own reason.
TEST_F(CaseFileTest, CopyOfAnUnresolvableSourceLeavesTheSystemsReason) {
  fs::create_symlink("LOOP", "LOOP");
  const struct {
    std::string from;
    int err;
  } cases[] = {{"LOOP", ELOOP}, {std::string(300, 'T'), ENAMETOOLONG}, {"MISSING", ENOENT}, {".", EISDIR}};
  for (const auto& k : cases) {
    errno = 0;
    EXPECT_EQ(copy_file_safely(k.from, "COPY"), 1) << k.err;
    EXPECT_EQ(errno, k.err) << k.err;
  }
  EXPECT_FALSE(fs::exists("COPY"));
}

// The temporary file of a save is made anew beside the target, never through
// a link that happens to carry its name.
TEST_F(CaseFileTest, SaveNeverWritesThroughALink) {
  write_bytes("VICTIM", "not to be touched");
  fs::create_symlink("VICTIM", "TLPDAT.qtmp");
  std::vector<std::int32_t> img = image_of(680, 1);
  ASSERT_EQ(write_image_safely("TLPDAT", img, 680), 0);
  EXPECT_EQ(qtest::slurp("VICTIM"), "not to be touched");
  EXPECT_TRUE(fs::is_regular_file(fs::symlink_status("TLPDAT")));
  EXPECT_EQ(qtest::slurp("TLPDAT").size(), 2720u);
  // Every name a named new file of this process could take, planted as a
  // link: the save of that form fails and writes nothing anywhere.
  for (int n = 0; n < 5000; ++n)
    fs::create_symlink("VICTIM", ".qtmp-" + std::to_string(::getpid()) + "-" + std::to_string(n));
  const std::string saved = qtest::slurp("TLPDAT");
  std::vector<std::int32_t> img2 = image_of(680, 2);
  ::setenv("QUELDA_TEST_NAMED_SAVE", "1", 1);
  const int named = write_image_safely("TLPDAT", img2, 680);
  ::unsetenv("QUELDA_TEST_NAMED_SAVE");
  EXPECT_NE(named, 0);
  EXPECT_EQ(qtest::slurp("VICTIM"), "not to be touched");
  EXPECT_TRUE(qtest::same_bytes("TLPDAT", qtest::slurp("TLPDAT"), saved));
}

// A saved file that is a link is written through it: a symbolic link (to a
// file in another directory, through a second link, or to none yet) stays a
// link and its file takes the new case; every name of a hard-linked file sees
// it.  The backups hold the old bytes, as files of their own, and no
// temporary file is left beside the link or the file.
TEST_F(CaseFileTest, ASaveOverALinkWritesThroughIt) {
  const std::string old_bytes = "the case as it was";
  auto g1 = image_of(680, 1);
  std::vector<std::int32_t> copy = image_of(680, 0);
  ASSERT_EQ(write_image_safely("EXPECTED", g1, 680), 0);
  const std::string expected = qtest::slurp("EXPECTED");
  fs::remove("EXPECTED");
  struct Case {
    const char* name;
    const char* file;  // the file the saved name reaches
    void (*make)(const char* name, const std::string& bytes);
  } const cases[] = {
      {"symbolic link", "cases/kept",
       [](const char* name, const std::string& bytes) {
         write_bytes("cases/kept", bytes);
         fs::create_symlink("cases/kept", name);
       }},
      {"link to a link", "cases/kept",
       [](const char* name, const std::string& bytes) {
         write_bytes("cases/kept", bytes);
         fs::create_symlink("kept", "cases/second");
         fs::create_symlink("cases/second", name);
       }},
      {"hard link", "cases/kept",
       [](const char* name, const std::string& bytes) {
         write_bytes("cases/kept", bytes);
         fs::create_hard_link("cases/kept", name);
       }},
  };
  for (const char* name : {"TLPDAT", "LOWDAT"}) {
    for (const Case& k : cases) {
      SCOPED_TRACE(std::string(name) + ", " + k.name);
      for (const auto& e : fs::directory_iterator(".")) fs::remove_all(e.path());
      fs::create_directory("cases");
      k.make(name, old_bytes);
      const std::string bak = std::string(name) == "TLPDAT" ? "TLPBAK" : "LOWBAK";
      const std::string last = std::string(name) == "TLPDAT" ? "LASTBAK" : "LASTLOW";
      int ierr = 0;
      BACKIT(6, "QUELMAR", 5, 680, word_view_of(g1), word_view_of(copy), name, ierr, bak, last);
      EXPECT_EQ(qtest::slurp(k.file), expected);
      EXPECT_EQ(qtest::slurp(name), expected);
      EXPECT_EQ(fs::is_symlink(name), std::string(k.name) != "hard link");
      if (std::string(k.name) == "hard link") {
        EXPECT_EQ(fs::hard_link_count(name), 2u);
      }
      EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(bak)));
      EXPECT_EQ(qtest::slurp(bak), old_bytes);
      for (const char* dir : {".", "cases"})
        for (const auto& e : fs::directory_iterator(dir))
          EXPECT_EQ(e.path().filename().string().rfind(".qtmp", 0), std::string::npos) << e.path();
    }
  }
  // A link to no file yet: the file is made where it points.
  for (const auto& e : fs::directory_iterator(".")) fs::remove_all(e.path());
  fs::create_directory("cases");
  fs::create_symlink("cases/new", "TLPDAT");
  int ierr = 1;
  BACKIT(6, "QUELMAR", 5, 680, word_view_of(g1), word_view_of(copy), "TLPDAT", ierr, "TLPBAK", "LASTBAK");
  EXPECT_TRUE(fs::is_symlink("TLPDAT"));
  EXPECT_EQ(qtest::slurp("cases/new"), expected);
  // A loop of links is refused with the system's reason, nothing written.
  fs::remove("TLPDAT");
  fs::create_symlink("TLPDAT", "TLPDAT");
  errno = 0;
  EXPECT_NE(write_image_safely("TLPDAT", g1, 680), 0);
  EXPECT_EQ(errno, ELOOP);
}

// The backups of a cascade are files of their own: a second backup that is
// a hard link to a user's file is replaced by a plain file that takes the
// first backup's bytes, and the user's file is not written.  A backup keeps
// its own mode; one made afresh takes the mode of the file it copies: the
// backup of a private case is private.
TEST_F(CaseFileTest, TheBackupsOfACascadeAreFilesOfTheirOwn) {
  const mode_t umask_was = ::umask(022);
  const std::string first = "the first backup", second = "a user's file, hard-linked";
  fs::create_directory("mine");
  write_bytes("mine/second", second);
  write_bytes("TLPBAK", first);
  fs::permissions("TLPBAK", fs::perms(0640));
  fs::create_hard_link("mine/second", "LASTBAK");
  auto g0 = image_of(680, 0), g1 = image_of(680, 1);
  ASSERT_EQ(write_image_safely("TLPDAT", g0, 680), 0);
  fs::permissions("TLPDAT", fs::perms(0600));
  const std::string d0 = qtest::slurp("TLPDAT");
  int ierr = 0;
  BACKIT(6, "QUELMAR", 5, 680, word_view_of(g1), word_view_of(g0), "TLPDAT", ierr, "TLPBAK", "LASTBAK");
  EXPECT_EQ(qtest::slurp("mine/second"), second);
  for (const char* backup : {"TLPBAK", "LASTBAK"}) {
    struct stat st {};
    ASSERT_EQ(::lstat(backup, &st), 0);
    EXPECT_TRUE(S_ISREG(st.st_mode)) << backup;
    EXPECT_EQ(st.st_nlink, 1u) << backup;
  }
  EXPECT_TRUE(qtest::same_bytes("TLPBAK", qtest::slurp("TLPBAK"), d0));
  EXPECT_EQ(qtest::slurp("LASTBAK"), first);
  EXPECT_EQ(fs::status("TLPBAK").permissions(), fs::perms(0640));
  EXPECT_EQ(fs::status("TLPDAT").permissions(), fs::perms(0600));
  fs::remove("TLPBAK");
  BACKIT(6, "QUELMAR", 5, 680, word_view_of(g0), word_view_of(g1), "TLPDAT", ierr, "TLPBAK", "LASTBAK");
  ::umask(umask_was);
  EXPECT_EQ(fs::status("TLPBAK").permissions(), fs::perms(0600));
}

// A first backup that is a link (symbolic or hard, to a user's file, a
// directory, a FIFO, a device) or a special file is no backup: nothing is
// read through it, so that a link another user made to a file of theirs or
// of anyone's never has its bytes copied into the second backup, and the
// save neither stops on it nor moves it down; the first backup becomes a
// plain file of the old case, the second keeps its bytes, and what the link
// named stays as it was.  So for the case file and the coefficient file.
// A backup made under a umask that takes the owner's write bit is moved
// down by the next save.
TEST_F(CaseFileTest, AFirstBackupThatIsALinkOrASpecialFileIsNoBackup) {
  // A device of the test's own (the null device's numbers) where one can be
  // made, else a FIFO.
  const bool device = ::mknod("device", S_IFCHR | 0666, ::makedev(1, 3)) == 0;
  if (!device) {
    ASSERT_EQ(::mkfifo("device", 0666), 0);
  }
  ASSERT_EQ(::mkfifo("fifo", 0666), 0);
  fs::create_directories("private/directory");
  write_bytes("private/secret", "another user's secret");
  fs::permissions("private/secret", fs::perms(0644));
  fs::permissions("private", fs::perms(0700));
  // clang-format off
  const struct {
    const char* what;
    void (*make)(const std::string& backup);
  } cases[] = {
      {"a FIFO",                        [](const std::string& b) { ASSERT_EQ(::mkfifo(b.c_str(), 0666), 0); }},
      {"a link to a FIFO",              [](const std::string& b) { fs::create_symlink("fifo", b); }},
      {"a link to a device",            [](const std::string& b) { fs::create_symlink("device", b); }},
      {"a link to another's file",      [](const std::string& b) { fs::create_symlink("private/secret", b); }},
      {"a link to a link to that file", [](const std::string& b) { fs::create_symlink("private/secret", "second");
                                                                   fs::create_symlink("second", b); }},
      {"a link to a directory",         [](const std::string& b) { fs::create_symlink("private/directory", b); }},
      {"a hard link to that file",      [](const std::string& b) { fs::create_hard_link("private/secret", b); }},
  };
  // clang-format on
  auto g0 = image_of(680, 0), g1 = image_of(680, 1);
  for (const std::string name : {"TLPDAT", "LOWDAT"}) {
    const std::string backup = name == "TLPDAT" ? "TLPBAK" : "LOWBAK",
                      last = name == "TLPDAT" ? "LASTBAK" : "LASTLOW";
    for (const auto& c : cases) {
      SCOPED_TRACE(name + ", " + c.what);
      for (const std::string& f : {name, backup, last, std::string("second")}) fs::remove(f);
      ASSERT_EQ(write_image_safely(name, g0, 680), 0);
      write_bytes(last, "older");
      fs::permissions(last, fs::perms(0444));  // a second backup the cascade does not reach stops nothing
      c.make(backup);
      const std::string d0 = qtest::slurp(name);
      int ierr = 0;
      EXPECT_EQ(stop_status([&] {
                  refuse_read_only(6, "QUELMAR", name, ierr, backup, last);
                  BACKIT(6, "QUELMAR", 5, 680, word_view_of(g1), word_view_of(g0), name, ierr, backup, last);
                }),
                -1);
      ASSERT_TRUE(fs::is_regular_file(fs::symlink_status(backup)));  // (a FIFO would hold a read)
      EXPECT_EQ(fs::hard_link_count(backup), 1u);
      EXPECT_TRUE(qtest::same_bytes(backup, qtest::slurp(backup), d0));
      EXPECT_EQ(qtest::slurp(last), "older");
      EXPECT_TRUE(fs::is_fifo(fs::symlink_status("fifo")));
      EXPECT_TRUE(device ? fs::is_character_file(fs::symlink_status("device"))
                         : fs::is_fifo(fs::symlink_status("device")));
      EXPECT_EQ(qtest::slurp("private/secret"), "another user's secret");
      EXPECT_TRUE(fs::is_directory("private/directory"));
    }
  }
  // Under a umask that takes the owner's write bit, two saves in a row: the
  // first makes the first backup, the second moves it down.
  for (const char* f : {"TLPBAK", "LASTBAK"}) fs::remove(f);
  const mode_t umask_was = ::umask(0222);
  int ierr = 0;
  const int first = stop_status([&] {
    BACKIT(6, "QUELMAR", 5, 680, word_view_of(g0), word_view_of(g1), "TLPDAT", ierr, "TLPBAK", "LASTBAK");
  });
  const int second = stop_status([&] {
    BACKIT(6, "QUELMAR", 5, 680, word_view_of(g1), word_view_of(g0), "TLPDAT", ierr, "TLPBAK", "LASTBAK");
  });
  ::umask(umask_was);
  EXPECT_EQ(first, -1);
  EXPECT_EQ(second, -1);
  EXPECT_EQ(fs::status("LASTBAK").permissions() & fs::perms::owner_write, fs::perms::owner_write);
  fs::permissions("private", fs::perms(0755));
}

// A case shared by a POSIX ACL keeps it through a save, and a first backup
// made afresh from it takes it too, not the ACL's mask as its group's bits:
// the user the ACL names may read both, the owning group neither.
TEST_F(CaseFileTest, AFreshBackupTakesTheAccessOfTheCaseItCopies) {
  const std::string acl = qtest::shared_case_acl();
  auto g0 = image_of(680, 0), g1 = image_of(680, 1);
  ASSERT_EQ(write_image_safely("TLPDAT", g0, 680), 0);
  if (!qtest::set_acl("TLPDAT", acl)) GTEST_SKIP() << "this file system keeps no ACLs: " << std::strerror(errno);
  int ierr = 0;
  BACKIT(6, "QUELMAR", 5, 680, word_view_of(g1), word_view_of(g0), "TLPDAT", ierr, "TLPBAK", "LASTBAK");
  for (const char* f : {"TLPDAT", "TLPBAK"}) {
    EXPECT_EQ(qtest::acl_of(f), acl) << f;
    EXPECT_EQ(fs::status(f).permissions(), fs::perms(0660)) << f;
  }
}

// A hard-linked file that meets a full disk keeps its bytes: the room is
// taken before a byte of it changes.
TEST_F(CaseFileTest, AHardLinkedFileThatCannotTakeTheNewCaseKeepsItsBytes) {
  const std::string old_bytes(100, 'o');
  write_bytes("OTHER", old_bytes);
  fs::create_hard_link("OTHER", "TLPDAT");
  auto g1 = image_of(680, 1);
  rlimit old{};
  ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &old), 0);
  const auto old_handler = std::signal(SIGXFSZ, SIG_IGN);
  rlimit small = old;
  small.rlim_cur = 1000;
  ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
  errno = 0;
  const int status = write_image_safely("TLPDAT", g1, 680);
  const int err = errno;
  setrlimit(RLIMIT_FSIZE, &old);
  std::signal(SIGXFSZ, old_handler);
  EXPECT_NE(status, 0);
  EXPECT_EQ(err, EFBIG);
  EXPECT_EQ(qtest::slurp("TLPDAT"), old_bytes);
  EXPECT_EQ(qtest::slurp("OTHER"), old_bytes);
}

// A save whose new file cannot be locked, on a file system that keeps locks,
// stops as any file that cannot be written does: a file access error that
// names the file and the system's reason, status 1 (an error, not the
// user's abort), every file as it was and no new file left, whether the new
// file was made with a name or without one.
TEST_F(CaseFileTest, ANewFileThatCannotBeLockedStopsTheSaveAsAFileError) {
  for (const bool named : {false, true}) {
    SCOPED_TRACE(named ? "named" : "without a name");
    for (const char* f : {"TLPDAT", "TLPBAK", "LASTBAK"}) fs::remove(f);
    auto g0 = image_of(680, 0);
    ASSERT_EQ(write_image_safely("TLPDAT", g0, 680), 0);
    const std::string d0 = qtest::slurp("TLPDAT");
    auto g1 = image_of(680, 1);
    std::vector<std::int32_t> copy = g0;
    int ierr = 0;
    clear_screen_text();
    answers("\n");
    if (named) ::setenv("QUELDA_TEST_NAMED_SAVE", "1", 1);
    auto refused = std::make_unique<qtest::RefusedLocks>(EIO);
    const int status = stop_status([&] {
      BACKIT(6, "QUELMAR", 5, 680, word_view_of(g1), word_view_of(copy), "TLPDAT", ierr, "TLPBAK", "LASTBAK");
    });
    refused.reset();
    ::unsetenv("QUELDA_TEST_NAMED_SAVE");
    EXPECT_EQ(status, 1);
    EXPECT_NE(screen().find(" ++> File not found or file access error in QUELMAR\n     File name: TLPBAK\n"
                            "     Reason: Input/output error\n"),
              std::string::npos);
    EXPECT_TRUE(qtest::same_bytes("TLPDAT", qtest::slurp("TLPDAT"), d0));
    EXPECT_EQ(files_here(), std::set<std::string>{"TLPDAT"});
  }
}

using qtest::left_by_a_save;

// The clean-up of killed saves looks where saves make their new files: in
// the working directory and beside the file that each saved name reaches
// through its links.  It removes what a killed save left there, naming each
// file with its directory, and keeps a user's file of the same name.
TEST_F(CaseFileTest, TheCleanUpLooksBesideTheFilesTheLinksName) {
  const pid_t gone = qtest::ended_process();
  ASSERT_GT(gone, 0);
  const std::string dead = std::to_string(gone);
  fs::create_directories("cases/low");
  write_bytes("cases/TLPDAT", "case");
  fs::create_symlink("cases/TLPDAT", "TLPDAT");
  fs::create_symlink("cases/low/LOWDAT", "LOWDAT");  // a link to no file yet
  const std::string here = ".qtmp-" + dead + "-0", there = ".qtmp-" + dead + "-1", low = ".qtmp-" + dead + "-2";
  left_by_a_save(here);
  left_by_a_save("cases/" + there);
  left_by_a_save("cases/low/" + low);
  write_bytes("cases/.qtmp-" + dead + "-3", "my notes");
  left_by_a_save("cases/.qtmp-0" + dead + "-4");
  const std::vector<std::string> said = remove_unfinished_saves(
      {"TLPDAT", "TLPBAK", "LASTBAK", "LOWDAT", "LOWBAK", "LASTLOW"});
  const std::vector<std::string> expected = {
      " >>> Removed \"" + here + "\", the unfinished file of a save that was stopped.",
      " >>> Removed \"cases/" + there + "\",", "     the unfinished file of a save that was stopped.",
      " >>> Removed \"cases/low/" + low + "\",", "     the unfinished file of a save that was stopped."};
  EXPECT_EQ(said, expected);
  EXPECT_FALSE(fs::exists(here));
  EXPECT_FALSE(fs::exists("cases/" + there));
  EXPECT_FALSE(fs::exists("cases/low/" + low));
  EXPECT_EQ(qtest::slurp("cases/.qtmp-" + dead + "-3"), "my notes");
  EXPECT_TRUE(fs::exists("cases/.qtmp-0" + dead + "-4"));
  EXPECT_EQ(qtest::slurp("cases/TLPDAT"), "case");
  EXPECT_EQ(remove_unfinished_saves({"TLPDAT"}), std::vector<std::string>{});
}

// On a file system that keeps no locks, what a killed save seems to have
// left may be the file of a save of another machine, under way: it is
// kept, and the lines say so.
TEST_F(CaseFileTest, TheCleanUpKeepsWhatItCannotJudgeAndSaysSo) {
  const pid_t gone = qtest::ended_process();
  ASSERT_GT(gone, 0);
  const std::string name = ".qtmp-" + std::to_string(gone) + "-0";
  left_by_a_save(name);
  auto refused = std::make_unique<qtest::RefusedLocks>(ENOLCK);
  const std::vector<std::string> said = remove_unfinished_saves({"TLPDAT"});
  refused.reset();
  const std::vector<std::string> expected = {
      " ++> Warning: \"" + name + "\", the unfinished file of a save that was",
      "     stopped, is kept: this file system keeps no locks, so a save of another",
      "     machine may still be writing it.  Remove it once no Quelda editor saves", "     in this directory."};
  EXPECT_EQ(said, expected);
  EXPECT_TRUE(fs::exists(name));
}

// A leftover beside a file that a link names in a long directory is named
// with that directory within 80 columns: the name goes on over the lines
// after the first, broken after a "/", and joined again they give it whole.
TEST_F(CaseFileTest, ALeftoverInALongDirectoryIsNamedWithin80Columns) {
  const pid_t gone = qtest::ended_process();
  ASSERT_GT(gone, 0);
  const std::string dir =
      "cases/a-directory-of-the-projects-cases-with-a-long-name/platform-tension-legs/"
      "design-storm-of-a-hundred-years";
  fs::create_directories(dir);
  write_bytes(dir + "/TLPDAT", "case");
  fs::create_symlink(dir + "/TLPDAT", "TLPDAT");
  const std::string left = ".qtmp-" + std::to_string(gone) + "-0";
  left_by_a_save(dir + "/" + left);
  const std::vector<std::string> said = remove_unfinished_saves({"TLPDAT"});
  ASSERT_GE(said.size(), 3u);
  std::string joined;
  for (std::size_t k = 0; k < said.size(); ++k) {
    EXPECT_LE(said[k].size(), 80u) << said[k];
    if (k > 0) EXPECT_EQ(said[k].rfind("     ", 0), 0u) << said[k];
    if (k + 1 < said.size()) joined += k == 0 ? said[k] : said[k].substr(5);
  }
  EXPECT_EQ(joined, " >>> Removed \"" + dir + "/" + left + "\",");
  EXPECT_EQ(said.back(), "     the unfinished file of a save that was stopped.");
  EXPECT_FALSE(fs::exists(dir + "/" + left));
}

}  // namespace
