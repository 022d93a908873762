// The comparison of two runs' files: the clock lines aside, and a failure
// that names the files and where they differ, never their contents.
#include "support/same_files.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

struct Difference {
  const char* a;
  const char* b;
  qtest::Clock clock;
  const char* said;
};

using qtest::Clock;

// Lines alike, unlike, missing, or moved by a clock line that only one text
// has; the support files' timing table up to the total execution time; the
// notes of a long map build, which come as its time passes; the last line
// without its end; and the bytes exact when the clock takes part.
const Difference kDifferences[] = {
    {"a\r\nb\r\n", "a\r\nb\r\n", Clock::aside, ""},
    {"a\r\nb\r\n", "a\r\nb", Clock::aside, "from line 2"},
    {"a\r\n", "a\r\nb\r\n", Clock::aside, "the first ends where the second goes on at line 2 (3 bytes against 6)"},
    {"a\r\nb\r\n", "a\r\n", Clock::aside, "the second ends where the first goes on at line 2 (6 bytes against 3)"},
    {"", "", Clock::aside, ""},
    {"x\r\n     Executed at 02:17 on 12/17/26\r\ny\r\n", "x\r\n     Executed at 02:18 on 12/18/26\r\ny\r\n",
     Clock::aside, ""},
    {"x\r\ny\r\nz\r\n", "x\r\n     Executed at 02:17 on 12/17/26\r\ny\r\nw\r\n", Clock::aside,
     "from line 3 (line 4 of the second)"},
    {" <<< Time-Domain Support Resources (sec) >>>\r\n  Maps  1\r\n >>> Total execution time (sec):  3\r\nend\r\n",
     " <<< Time-Domain Support Resources (sec) >>>\r\n  Maps  2\r\n  Spectra  1\r\n >>> Total execution time (sec):  "
     "4\r\nend\r\n",
     Clock::aside, ""},
    {" <<< Time-Domain Support Resources (sec) >>>\r\n >>> Total execution time (sec):  3\r\nend 1\r\n",
     " <<< Time-Domain Support Resources (sec) >>>\r\n >>> Total execution time (sec):  3\r\nend 2\r\n", Clock::aside,
     "from line 3"},
    {"x\r\ny\r\n",
     "x\r\n >>> Kivradyne: still building the mooring force map: 4 of 33 headings done in 5 s...\r\n"
     " >>> Kivradyne: still building the mooring force map: 9 of 33 headings done in 35 s...\r\ny\r\n",
     Clock::aside, ""},
    {"x\r\ny\r\n", "x\r\n >>> Kivradyne: still building the line damping maps: 1 of 17 headings done in 6 s...\r\nz\r\n",
     Clock::aside, "from line 2 (line 3 of the second)"},
    {"abc\ndef", "abc\ndxf", Clock::compared, "from byte 5, line 2 (7 bytes against 7)"},
    {"abc\ndef", "abc\ndef", Clock::compared, ""},
    {"     Executed at 02:17\r\n", "     Executed at 02:18\r\n", Clock::compared,
     "from byte 21, line 1 (24 bytes against 24)"},
    {"abc", "abcd", Clock::compared, "from byte 3, line 1 (3 bytes against 4)"},
};

class FirstDifference : public ::testing::TestWithParam<Difference> {};

TEST_P(FirstDifference, SaysWhereTwoTextsFirstDiffer) {
  const Difference& d = GetParam();
  EXPECT_EQ(qtest::first_difference(d.a, d.b, d.clock), d.said) << '"' << d.a << "\" against \"" << d.b << '"';
}

INSTANTIATE_TEST_SUITE_P(Texts, FirstDifference, ::testing::ValuesIn(kDifferences));

// Two run directories: a report whose header gives the time of day, a
// transcript with the support files' timing table, and a binary map of 1 MB
// of 10,000 lines; the second run's clock lines differ.
class SameFiles : public ::testing::Test {
 protected:
  void SetUp() override {
    base_ = fs::path(::testing::TempDir()) / ("quelda_same_files." + std::to_string(::getpid()));
    fs::remove_all(base_);
    write("a/TLPOUT.qrpt", "\f\r\n     QUELDA\r\n     Executed at 02:17 on 12/17/26\r\n I. LINE TABLES\r\n");
    write("b/TLPOUT.qrpt", "\f\r\n     QUELDA\r\n     Executed at 02:18 on 12/18/26\r\n I. LINE TABLES\r\n");
    write("a/Diagnostics.qrpt",
          " >>> Writing the support files\r\n <<< Time-Domain Support Resources (sec) >>>\r\n"
          "     Mooring force map .......     12\r\n >>> Total execution time (sec):       41\r\n");
    write("b/Diagnostics.qrpt",
          " >>> Writing the support files\r\n <<< Time-Domain Support Resources (sec) >>>\r\n"
          "     Mooring force map .......     13\r\n     Line damping map ........      1\r\n"
          " >>> Total execution time (sec):       42\r\n");
    map_.reserve(1000000);
    for (int line = 0; line < 10000; ++line) {
      for (int k = 0; k < 99; ++k) map_ += static_cast<char>(11 + (line * 31 + k * 7) % 245);
      map_ += '\n';
    }
    write("a/td_aux/Moor_Force_Map.kvsm", map_);
    write("b/td_aux/Moor_Force_Map.kvsm", map_);
  }
  void TearDown() override { fs::remove_all(base_); }

  void write(const std::string& name, const std::string& bytes) {
    fs::create_directories((base_ / name).parent_path());
    std::ofstream(base_ / name, std::ios::binary) << bytes;
  }

  fs::path base_;
  std::string map_;
};

// Runs a minute apart differ in their clock lines only: alike.  With the
// clock compared, the two files that carry it are named, each with where it
// first differs.
TEST_F(SameFiles, RunsThatDifferInTheirClockLinesOnlyAreAlike) {
  EXPECT_TRUE(qtest::same_directories(base_ / "a", base_ / "b"));
  const ::testing::AssertionResult clocked =
      qtest::same_directories(base_ / "a", base_ / "b", {}, qtest::Clock::compared);
  ASSERT_FALSE(clocked);
  EXPECT_STREQ(clocked.message(),
               "2 of 3 files differ: Diagnostics.qrpt from byte 114, line 3 (160 bytes against 199), "
               "TLPOUT.qrpt from byte 37, line 3 (69 bytes against 69)");
}

// One byte changed deep in the binary map, a file that only the second run
// left, and the clock lines apart as before: the failure names the two
// files, and the line of the change, in a line of its own; nothing of the
// map is printed.
TEST_F(SameFiles, AChangedFileIsNamedWithTheLineItChangesAtAndNotPrinted) {
  std::string changed = map_;
  changed[6789 * 100 + 5] ^= 0x40;
  write("b/td_aux/Moor_Force_Map.kvsm", changed);
  write("b/td_aux/Var_Wv_Fspec.kvsm", map_);
  const ::testing::AssertionResult r = qtest::same_directories(base_ / "a", base_ / "b");
  ASSERT_FALSE(r);
  EXPECT_STREQ(r.message(),
               "1 of 3 files differ, clock lines aside: td_aux/Moor_Force_Map.kvsm from line 6790; "
               "only in the second: td_aux/Var_Wv_Fspec.kvsm");
  // The files left out are not compared.
  EXPECT_TRUE(qtest::same_directories(base_ / "a", base_ / "b",
                                      [](const std::string& name) { return name.starts_with("td_aux/"); }));
  // A case file compared byte for byte says where it first differs.
  const ::testing::AssertionResult bytes = qtest::same_bytes("TLPDAT", map_, changed);
  ASSERT_FALSE(bytes);
  EXPECT_STREQ(bytes.message(), "TLPDAT differs from byte 678905, line 6790 (1000000 bytes against 1000000)");
  EXPECT_TRUE(qtest::same_bytes("TLPDAT", map_, map_));
  EXPECT_TRUE(qtest::same_file("TLPOUT.qrpt", qtest::files_of(base_ / "a").at("TLPOUT.qrpt"),
                               qtest::files_of(base_ / "b").at("TLPOUT.qrpt")));
}

}  // namespace
