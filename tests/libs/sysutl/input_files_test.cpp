// The files a program reads, each with the digest of its bytes as it stood
// when first opened for reading, and the digest itself.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "support/console_fixture.h"
#include "sysutl/digest.h"
#include "sysutl/held_files.h"
#include "sysutl/units.h"

namespace {

using InputFilesTest = qtest::ConsoleTest;
namespace fs = std::filesystem;

void write(const std::string& name, const std::string& bytes) { std::ofstream(name, std::ios::binary) << bytes; }

void open_and_close(const std::string& name, qio::Mode mode = qio::Mode::Read) {
  qio::open_unit(20, name, qio::Form::Binary, mode);
  qio::close_unit(20);
}

// The published FNV-1a 64-bit values: the offset basis for no bytes, "a" and
// "foobar".
TEST(Digest, IsTheFnv1a64OfTheBytes) {
  EXPECT_EQ(qio::digest_bytes(qio::kDigestStart, "", 0), 0xcbf29ce484222325ull);
  EXPECT_EQ(qio::digest_bytes(qio::kDigestStart, "a", 1), 0xaf63dc4c8601ec8cull);
  EXPECT_EQ(qio::digest_bytes(qio::kDigestStart, "foobar", 6), 0x85944171f73967e8ull);
  // Texts carry their lengths: "ab" + "c" is not "a" + "bc".
  EXPECT_NE(qio::digest_text(qio::digest_text(qio::kDigestStart, "ab"), "c"),
            qio::digest_text(qio::digest_text(qio::kDigestStart, "a"), "bc"));
}

TEST_F(InputFilesTest, EachFileReadIsListedOnceAsItStoodWhenFirstRead) {
  write("TLPDAT", "foobar");
  write("WAVSPEC.txt", "a");
  open_and_close("TLPDAT");
  EXPECT_TRUE(qio::input_files().empty());  // not kept unless asked
  qio::keep_input_digests(true, "td_aux/");
  open_and_close("TLPDAT");
  write("TLPDAT", "changed since");
  open_and_close("TLPDAT");
  qio::open_unit(21, "WAVSPEC.txt", qio::Form::Text, qio::Mode::Read);
  qio::close_unit(21);
  open_and_close("LOWDAT");  // not there
  fs::create_directories("td_aux");
  write("td_aux/Moor_Force_Map.kvsm", "a map");
  open_and_close("td_aux/Moor_Force_Map.kvsm");  // the program's own
  // A file the program wrote before it read it is no input.
  open_and_close("FAIRMOT.txt", qio::Mode::Write);
  open_and_close("FAIRMOT.txt");
  const auto& f = qio::input_files();
  ASSERT_EQ(f.size(), 3u);
  EXPECT_EQ(f[0].name, "TLPDAT");
  EXPECT_TRUE(f[0].present);
  EXPECT_TRUE(f[0].read_whole);
  EXPECT_EQ(f[0].size, 6u);
  EXPECT_EQ(f[0].digest, 0x85944171f73967e8ull);
  EXPECT_EQ(f[1].name, "WAVSPEC.txt");
  EXPECT_EQ(f[1].digest, 0xaf63dc4c8601ec8cull);
  EXPECT_EQ(f[2].name, "LOWDAT");
  EXPECT_FALSE(f[2].present);
  // Asked again, the list starts afresh.
  qio::keep_input_digests(true);
  EXPECT_TRUE(qio::input_files().empty());
  open_and_close("TLPDAT");
  ASSERT_EQ(qio::input_files().size(), 1u);
  EXPECT_EQ(qio::input_files()[0].size, 13u);
}

TEST_F(InputFilesTest, AHeldWorkingFileIsAnInputOnlyWhenReadFromDisk) {
  qio::hold_in_memory({"LINEANG"});
  qio::keep_input_digests(true);
  write("LINEANG", "of an earlier run");
  open_and_close("LINEANG");
  ASSERT_EQ(qio::input_files().size(), 1u);
  EXPECT_EQ(qio::input_files()[0].size, 17u);
  qio::keep_input_digests(true);
  open_and_close("LINEANG", qio::Mode::Write);
  open_and_close("LINEANG");
  EXPECT_TRUE(qio::input_files().empty());
}

}  // namespace
