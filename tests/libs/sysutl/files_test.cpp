#include <fcntl.h>
#include <grp.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "support/console_fixture.h"
#include "sysutl/bigendian.h"
#include "sysutl/files.h"
#include "sysutl/units.h"

namespace {

using FilesTest = qtest::ConsoleTest;
using Words = std::vector<std::int32_t>;

// Writes words as big-endian bytes, independent of DISKIO.
void put_file(const std::string& name, const Words& w, const std::string& tail = "") {
  std::string bytes;
  for (std::int32_t v : w) {
    unsigned char b[4];
    qio::put_be32(b, static_cast<std::uint32_t>(v));
    bytes.append(reinterpret_cast<char*>(b), 4);
  }
  bytes += tail;
  std::ofstream(name, std::ios::binary) << bytes;
}

Words iota_words(int n, int first) {
  Words w(n);
  for (int i = 0; i < n; ++i) w[i] = first + i;
  return w;
}

TEST_F(FilesTest, WordImageRoundTripByteForByte) {
  const std::int32_t tlpd = static_cast<std::int32_t>(qio::text_word("TLPD"));
  Words image = {1, -2, tlpd, static_cast<std::int32_t>(qio::float_bits(6.8f)), INT_MAX, INT_MIN};
  int ntogo = 6, ierr = -1;
  DISKIO(0, ntogo, "TLPDAT  ", 1, ierr, image, 5);
  EXPECT_EQ(ierr, 0);
  EXPECT_EQ(ntogo, 6);
  const std::string expected("\x00\x00\x00\x01" "\xff\xff\xff\xfe" "DPLT" "\x40\xd9\x99\x9a" "\x7f\xff\xff\xff"
                             "\x80\x00\x00\x00",
                             24);
  EXPECT_EQ(qtest::slurp("TLPDAT"), expected);

  Words back(6, 0);
  ierr = -1;
  DISKIO(1, ntogo, "TLPDAT", 1, ierr, back, 5);
  EXPECT_EQ(ierr, 0);
  EXPECT_EQ(ntogo, 6);
  EXPECT_EQ(back, image);
  EXPECT_FALSE(qio::is_open(1));
}

TEST_F(FilesTest, ByteImageOfARecordStoresTextWordsReversed) {
  struct Rec {
    std::int32_t count;
    float value;
    char name[4];
    std::int32_t flags;
  };
  Rec rec{258, 1.0f, {'T', 'L', 'P', 'D'}, -1};
  int ntogo = 4, ierr = -1;
  DISKIO(0, ntogo, "TLPDAT", 1, ierr, std::span<unsigned char>(reinterpret_cast<unsigned char*>(&rec), sizeof rec),
         5);
  EXPECT_EQ(ierr, 0);
  EXPECT_EQ(qtest::slurp("TLPDAT"), std::string("\x00\x00\x01\x02" "\x3f\x80\x00\x00" "DPLT" "\xff\xff\xff\xff", 16));

  Rec back{};
  ierr = -1;
  DISKIO(1, ntogo, "TLPDAT", 1, ierr, std::span<unsigned char>(reinterpret_cast<unsigned char*>(&back), sizeof back),
         5);
  EXPECT_EQ(ierr, 0);
  EXPECT_EQ(ntogo, 4);
  EXPECT_EQ(back.count, 258);
  EXPECT_EQ(back.value, 1.0f);
  EXPECT_EQ(std::string(back.name, 4), "TLPD");
  EXPECT_EQ(back.flags, -1);
}

TEST_F(FilesTest, ShorterImageReplacesALongerFile) {
  Words image = iota_words(10, 1);
  int ntogo = 10, ierr = -1;
  DISKIO(0, ntogo, "TLPDAT", 1, ierr, image, 5);
  ntogo = 3;
  DISKIO(0, ntogo, "TLPDAT", 1, ierr, image, 5);
  EXPECT_EQ(ierr, 0);
  EXPECT_EQ(std::filesystem::file_size("TLPDAT"), 12u);
}

TEST_F(FilesTest, CountMismatchReportsFourAndCopiesWhatFits) {
  put_file("TLPDAT", {10, 20, 30});
  Words image(5, 99);
  int ntogo = 5, ierr = -1;
  DISKIO(1, ntogo, "TLPDAT", 1, ierr, image, 5);
  EXPECT_EQ(ierr, 4);
  EXPECT_EQ(ntogo, 3);
  EXPECT_EQ(image, (Words{10, 20, 30, 99, 99}));

  put_file("TLPDAT", {1, 2, 3, 4, 5});
  image.assign(5, 99);
  ntogo = 3;
  DISKIO(1, ntogo, "TLPDAT", 1, ierr, image, 5);
  EXPECT_EQ(ierr, 4);
  EXPECT_EQ(ntogo, 5);
  EXPECT_EQ(image, (Words{1, 2, 3, 99, 99}));
}

TEST_F(FilesTest, FramedFilesDropTheirFirstAndLastWords) {
  const int n = 4;
  // Framed image whose first word is its own length: 4N, N, w2..wN, trailer.
  put_file("TLPDAT", {4 * n, n, 7, 8, 9, 4 * n});
  Words image(n, 0);
  int ntogo = n, ierr = -1;
  DISKIO(1, ntogo, "TLPDAT", 1, ierr, image, 5);
  EXPECT_EQ(ierr, 0);
  EXPECT_EQ(ntogo, n);
  EXPECT_EQ(image, (Words{n, 7, 8, 9}));

  // Two zero words also count as a frame.
  put_file("MOORBAK", {0, 0, 5, 6, 7});
  image.assign(4, -1);
  ntogo = 4;
  DISKIO(1, ntogo, "MOORBAK", 1, ierr, image, 5);
  EXPECT_EQ(ierr, 4);
  EXPECT_EQ(ntogo, 3);
  EXPECT_EQ(image, (Words{0, 5, 6, -1}));
}

TEST_F(FilesTest, OtherComputerCodesTakeTheFrameCountFromTheFirstWord) {
  put_file("TLPDAT", {16, 4, 7, 8, 9, 16});
  Words image(4, 0);
  int ntogo = 4, ierr = -1;
  DISKIO(1, ntogo, "TLPDAT", 1, ierr, image, 21);
  EXPECT_EQ(ierr, 0);
  EXPECT_EQ(ntogo, 4);
  EXPECT_EQ(image, (Words{16, 4, 7, 8}));  // nothing dropped

  put_file("TLPDAT", {400, 100, 7});  // the frame claims more words than the file holds
  ntogo = 4;
  DISKIO(1, ntogo, "TLPDAT", 1, ierr, image, 21);
  EXPECT_EQ(ierr, 4);
  EXPECT_EQ(ntogo, 3);

  put_file("TLPDAT", {1, 2, 3});
  ntogo = 3;
  DISKIO(1, ntogo, "TLPDAT", 1, ierr, image, 21);
  EXPECT_EQ(ierr, 0);
  EXPECT_EQ(image, (Words{1, 2, 3, 8}));
}

TEST_F(FilesTest, LowdatIsAlways680Words) {
  Words file = iota_words(680, 1);
  put_file("LOWDAT", file);
  Words image(680, -1);
  int ntogo = 680, ierr = -1;
  DISKIO(1, ntogo, "LOWDAT", 1, ierr, image, 5);
  EXPECT_EQ(ierr, 0);
  EXPECT_EQ(ntogo, 680);
  EXPECT_EQ(image, file);

  // Framed by its byte length.
  Words framed = {2720};
  framed.insert(framed.end(), file.begin(), file.end());
  framed.push_back(2720);
  put_file("LOWDAT", framed);
  image.assign(680, -1);
  ntogo = 680;
  DISKIO(1, ntogo, "LOWDAT", 1, ierr, image, 5);
  EXPECT_EQ(ierr, 0);
  EXPECT_EQ(ntogo, 680);
  EXPECT_EQ(image, file);

  // A first word four times the second is no frame for LOWDAT.
  Words quad = {8, 2};
  quad.resize(680, 3);
  put_file("LOWDAT", quad);
  image.assign(680, -1);
  ntogo = 680;
  DISKIO(1, ntogo, "LOWDAT", 1, ierr, image, 5);
  EXPECT_EQ(ierr, 0);
  EXPECT_EQ(image, quad);

  // Longer than 680 words: the first 680.
  Words longer = iota_words(700, 1);
  put_file("LOWDAT", longer);
  ntogo = 680;
  DISKIO(1, ntogo, "LOWDAT", 1, ierr, image, 5);
  EXPECT_EQ(ierr, 0);
  EXPECT_EQ(ntogo, 680);
  EXPECT_EQ(image, file);
}

TEST_F(FilesTest, ShortLowdatIsZeroFilled) {
  put_file("LOWDAT", iota_words(100, 1));
  Words image(680, -1);
  int ntogo = 680, ierr = -1;
  DISKIO(1, ntogo, "LOWDAT", 1, ierr, image, 5);
  EXPECT_EQ(ierr, 0);
  EXPECT_EQ(ntogo, 680);
  for (int i = 0; i < 680; ++i) ASSERT_EQ(image[i], i < 100 ? i + 1 : 0) << "word " << i + 1;
}

TEST_F(FilesTest, ReadingStopsAtTheWordCap) {
  const int n = kDiskioMaxWords + 5;
  Words file = iota_words(n, 1);
  put_file("BIGDAT", file);
  Words image(10, 0);
  int ntogo = 10, ierr = -1;
  DISKIO(1, ntogo, "BIGDAT", 1, ierr, image, 5);
  EXPECT_EQ(ierr, 4);
  EXPECT_EQ(ntogo, 126831);
  EXPECT_EQ(image, iota_words(10, 1));

  file[0] = 8;  // framed: 4 x the second word
  file[1] = 2;
  put_file("BIGDAT", file);
  ntogo = 10;
  DISKIO(1, ntogo, "BIGDAT", 1, ierr, image, 5);
  EXPECT_EQ(ierr, 4);
  EXPECT_EQ(ntogo, 126829);
  EXPECT_EQ(image[0], 2);
  EXPECT_EQ(image[1], 3);
}

// Images longer than the read's buffer (4,096 words), framed or not, whole
// or ragged: every word of the image arrives, and the word past it keeps its
// value (a framed file's trailer never lands there).
TEST_F(FilesTest, LongImagesArriveWholeAndStopAtTheirEnd) {
  constexpr std::int32_t kUntouched = -7;
  for (const int m : {4095, 4096, 4097, 8190, 12289}) {
    for (const bool framed : {false, true}) {
      SCOPED_TRACE(testing::Message() << m << (framed ? " framed" : " plain"));
      Words payload = iota_words(m, 100);
      Words file = payload;
      if (framed) {
        payload[0] = m;  // the frame's count is the image's first word
        file = payload;
        file.insert(file.begin(), 4 * m);
        file.push_back(4 * m);
      }
      put_file("TLPDAT", file, framed ? "" : std::string("\x05", 1));
      Words image(static_cast<std::size_t>(m) + 1, kUntouched);
      int ntogo = m + 1, ierr = -1;
      DISKIO(1, ntogo, "TLPDAT", 1, ierr, image, 5);
      EXPECT_EQ(ierr, 4);
      EXPECT_EQ(ntogo, m);
      EXPECT_TRUE(std::equal(payload.begin(), payload.end(), image.begin()));
      EXPECT_EQ(image[static_cast<std::size_t>(m)], kUntouched);
    }
  }
}

TEST_F(FilesTest, MissingShortAndRaggedFiles) {
  Words image(3, 5);
  int ntogo = 3, ierr = -1;
  DISKIO(1, ntogo, "NOFILE", 1, ierr, image, 5);
  EXPECT_EQ(ierr, 1);
  EXPECT_EQ(ntogo, 3);
  EXPECT_EQ(image, (Words{5, 5, 5}));

  put_file("SHORT", {1});
  DISKIO(1, ntogo, "SHORT", 1, ierr, image, 5);
  EXPECT_EQ(ierr, 4);
  put_file("EMPTY", {});
  DISKIO(1, ntogo, "EMPTY", 1, ierr, image, 5);
  EXPECT_EQ(ierr, 4);
  EXPECT_FALSE(qio::is_open(1));

  // A partial last word does not count.
  put_file("RAGGED", {1, 2, 3}, std::string("\x01\x02", 2));
  ntogo = 3;
  DISKIO(1, ntogo, "RAGGED", 1, ierr, image, 5);
  EXPECT_EQ(ierr, 0);
  EXPECT_EQ(ntogo, 3);
  EXPECT_EQ(image, (Words{1, 2, 3}));
}

TEST_F(FilesTest, WriteFailures) {
  Words image = {1, 2};
  int ntogo = 2, ierr = -1;
  DISKIO(0, ntogo, "nodir/TLPDAT", 1, ierr, image, 5);  // cannot be created
  EXPECT_EQ(ierr, 3);
  EXPECT_EQ(ntogo, 2);
  if (std::filesystem::exists("/dev/full")) {  // exists, but every write fails
    DISKIO(0, ntogo, "/dev/full", 1, ierr, image, 5);
    EXPECT_EQ(ierr, 2);
  }
  EXPECT_FALSE(qio::is_open(1));
}

TEST_F(FilesTest, ImageSmallerThanTheCountIsAnInternalError) {
  Words image(3, 0);
  int ntogo = 4, ierr = 0;
  EXPECT_EQ(stop_status([&] { DISKIO(0, ntogo, "TLPDAT", 1, ierr, image, 5); }), qio::kExitError);
  EXPECT_EQ(stop_status([&] { DISKIO(1, ntogo, "TLPDAT", 1, ierr, image, 5); }), qio::kExitError);
  unsigned char bytes[15] = {};
  ntogo = 4;
  EXPECT_EQ(stop_status([&] { DISKIO(0, ntogo, "TLPDAT", 1, ierr, std::span<unsigned char>(bytes), 5); }),
            qio::kExitError);
  ntogo = 1;
  EXPECT_EQ(stop_status([&] { DISKIO(2, ntogo, "TLPDAT", 1, ierr, image, 5); }), qio::kExitError);
  EXPECT_FALSE(std::filesystem::exists("TLPDAT"));
}

TEST_F(FilesTest, ZqopenForWritingReplacesTheFile) {
  std::ofstream("OLD.qrpt") << "old text\n";
  ZQOPEN("OLD.qrpt  ", 1, 0, 0, 10, "MRSTAT", 6, 5);
  HCLOSE(10, "OLD.qrpt", "MRSTAT", 6);
  EXPECT_EQ(qtest::slurp("OLD.qrpt"), "");

  ZQOPEN("OLD.qrpt", 1, 0, 0, 10, "MRSTAT", 6, 5);
  qio::write_line(10, " line");
  HCLOSE(10, "OLD.qrpt", "MRSTAT", 6);
  EXPECT_EQ(qtest::slurp("OLD.qrpt"), " line\r\n");

  ZQOPEN("OLD.qrpt", 1, 1, 0, 11, "READER", 6, 5);
  std::string line;
  ASSERT_TRUE(qio::read_line(11, line));
  EXPECT_EQ(line, " line");
  HCLOSE(11, "OLD.qrpt", "READER", 6);

  ZQOPEN("MOT.bin", 0, 0, 0, 12, "AUXPRP", 6, 5);  // binary
  EXPECT_TRUE(qio::write_bytes(12, "\x01\x02", 2));
  HCLOSE(12, "MOT.bin", "AUXPRP", 6);
  EXPECT_EQ(qtest::slurp("MOT.bin"), "\x01\x02");
  EXPECT_EQ(screen(), "");
}

TEST_F(FilesTest, ZqopenOnAMissingFileForReadingStops) {
  answers("\n");
  EXPECT_EQ(stop_status([] { ZQOPEN("WINDCOFS.txt", 1, 1, 0, 21, "WNDCOF", 6, 5); }), qio::kExitError);
  EXPECT_EQ(screen(),
            "\n ++> File not found or file access error in WNDCOF\n     File name: WINDCOFS.txt\n"
            "     Reason: No such file or directory\n\n"
            " Press <RETURN> to continue: ");
}

TEST_F(FilesTest, ZqopenThatCannotCreateStops) {
  answers("\n");
  EXPECT_EQ(stop_status([] { ZQOPEN("nodir/X.qrpt", 1, 0, 0, 21, "WRTXCL", 6, 5); }), qio::kExitError);
  EXPECT_NE(screen().find("error in WRTXCL\n     File name: nodir/X.qrpt\n     Reason: No such file or directory\n"),
            std::string::npos);
  // A directory in the file's place, to read or to write.
  std::filesystem::create_directory("X.qrpt");
  for (int rewr : {0, 1}) {
    clear_screen_text();
    answers("\n");
    EXPECT_EQ(stop_status([rewr] { ZQOPEN("X.qrpt", 1, rewr, 0, 21, "WRTXCL", 6, 5); }), qio::kExitError);
    EXPECT_NE(screen().find("     File name: X.qrpt\n     Reason: Is a directory\n"), std::string::npos) << rewr;
  }
}

// A file to read that the system refuses for a reason other than its
// absence: the stop gives the system's own reason, not "No such file".
TEST_F(FilesTest, ZqopenRefusedForReadingGivesTheSystemsReason) {
  std::ofstream("PLAIN") << "text\n";
  std::filesystem::create_symlink("LOOP", "LOOP");
  struct Case {
    std::string name;
    const char* reason;
  };
  const Case cases[] = {
      {std::string(300, 'W'), "File name too long"},
      {"LOOP", "Too many levels of symbolic links"},
      {"PLAIN/WINDCOFS.txt", "Not a directory"},
      {"WINDCOFS.txt", "No such file or directory"},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.reason);
    clear_screen_text();
    answers("\n");
    EXPECT_EQ(stop_status([&k] { ZQOPEN(k.name, 1, 1, 0, 21, "WNDCOF", 6, 5); }), qio::kExitError);
    EXPECT_NE(screen().find(qio::text_in_columns("     File name: " + k.name) + "\n     Reason: " + k.reason + "\n"),
              std::string::npos)
        << screen();
  }
}

// The reason of a refused open belongs to that open alone: a later open that
// fails before reaching the system (an empty name) or succeeds gives none.
TEST_F(FilesTest, AnOpenLeavesNoReasonOfAnEarlierRefusal) {
  ASSERT_NE(qio::open_unit(21, "NOFILE", qio::Form::Text, qio::Mode::Read), 0);
  ASSERT_EQ(qio::last_open_error(), ENOENT);
  EXPECT_EQ(qio::open_unit(21, "   ", qio::Form::Text, qio::Mode::Read), 2);
  EXPECT_EQ(qio::last_open_error(), 0);
  ASSERT_NE(qio::open_unit(21, "NOFILE", qio::Form::Text, qio::Mode::Read), 0);
  ASSERT_EQ(qio::open_unit(21, "MADE", qio::Form::Text, qio::Mode::Write), 0);
  EXPECT_EQ(qio::last_open_error(), 0);
  qio::close_unit(21);
}

// A file without read permission, and a file in a directory that may not be
// searched.  A privileged process (root) reads both anyway, so then the opens
// are tried in a child process that has given up its privilege for an
// ordinary user id; where none can be taken the test is skipped.
TEST_F(FilesTest, ReadWithoutPermissionGivesPermissionDenied) {
  std::ofstream("LOCKED") << "text\n";
  std::filesystem::create_directory("SHUT");
  std::ofstream("SHUT/INSIDE") << "text\n";
  ::chmod("LOCKED", 0);
  ::chmod("SHUT", 0);
  ::chmod(".", 0755);
  // The directory is opened again however the test ends, so that its removal
  // never fails.
  struct Reopen {
    ~Reopen() { ::chmod("SHUT", 0755); }
  } reopen;
  auto reads = [] {
    const int fd = ::open("LOCKED", O_RDONLY | O_CLOEXEC);
    if (fd >= 0) ::close(fd);
    return fd >= 0;
  };
  auto refusals = [] {
    int wrong = 0;
    for (const char* name : {"LOCKED", "SHUT/INSIDE"}) {
      if (qio::open_unit(21, name, qio::Form::Text, qio::Mode::Read) == 0 || qio::last_open_error() != EACCES)
        wrong |= name[0] == 'L' ? 1 : 2;
      qio::close_unit(21);
    }
    return wrong;
  };
  constexpr int kNoOrdinaryUser = 8;
  int wrong = 0;
  if (!reads()) {
    wrong = refusals();
  } else {
    if (::geteuid() != 0) GTEST_SKIP() << "a privileged process that is not root reads any file";
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      const bool dropped = ::setgroups(0, nullptr) == 0 && ::setgid(65534) == 0 && ::setuid(65534) == 0;
      ::_exit(!dropped || reads() ? kNoOrdinaryUser : refusals());
    }
    int status = 0;
    pid_t waited = 0;
    while ((waited = ::waitpid(child, &status, 0)) < 0 && errno == EINTR) {
    }
    ASSERT_EQ(waited, child);
    ASSERT_TRUE(WIFEXITED(status));
    if (WEXITSTATUS(status) == kNoOrdinaryUser) GTEST_SKIP() << "no ordinary user id to run as";
    wrong = WEXITSTATUS(status);
  }
  EXPECT_EQ(wrong & 1, 0) << "LOCKED not refused with EACCES";
  EXPECT_EQ(wrong & 2, 0) << "SHUT/INSIDE not refused with EACCES";
}

TEST_F(FilesTest, HcloseOnAnUnconnectedUnitIsQuiet) {
  HCLOSE(33, "NONE", "CALLER", 6);
  EXPECT_EQ(screen(), "");
  EXPECT_FALSE(qio::is_open(33));
}

}  // namespace

namespace {

// Closing a unit that was read to its end must keep quiet.  The unit layer
// still counts the end-of-file state as a failed close; enable this test when
// close_unit looks only at the close itself.
TEST_F(FilesTest, HcloseAfterReadingToTheEndIsQuiet) {
  std::ofstream("CRNTPROF.txt") << "1\n2\n";
  ZQOPEN("CRNTPROF.txt", 1, 1, 0, 21, "CURPRF", 6, 5);
  std::string line;
  while (qio::read_line(21, line)) {
  }
  HCLOSE(21, "CRNTPROF.txt", "CURPRF", 6);
  EXPECT_EQ(screen(), "");
}

}  // namespace
