// Case file format helpers and the backup cascade, checked on the bytes on disk.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "session/case_file.h"
#include "support/console_fixture.h"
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

class CaseFileTest : public qtest::ConsoleTest {};

}  // namespace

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
  EXPECT_NE(screen().find(" ++> LEN overflow in chswap!"), std::string::npos);
  EXPECT_NE(screen().find("Press <RETURN> to continue: "), std::string::npos);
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
  EXPECT_FALSE(fs::exists("TLPDAT.qtmp"));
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
  EXPECT_NE(d1, d0);
  EXPECT_EQ(qtest::slurp("LOWBAK"), d0);
  EXPECT_FALSE(fs::exists("LASTLOW"));

  auto g2 = image_of(680, 2);
  copy = g1;
  BACKIT(6, "QUELMAR", 5, 680, word_view_of(g2), word_view_of(copy), "LOWDAT", ierr, "LOWBAK", "LASTLOW");
  const std::string d2 = qtest::slurp("LOWDAT");
  EXPECT_EQ(qtest::slurp("LOWBAK"), d1);
  EXPECT_EQ(qtest::slurp("LASTLOW"), d0);

  auto g3 = image_of(680, 3);
  copy = g2;
  BACKIT(6, "QUELMAR", 5, 680, word_view_of(g3), word_view_of(copy), "LOWDAT", ierr, "LOWBAK", "LASTLOW");
  EXPECT_EQ(qtest::slurp("LOWBAK"), d2);
  EXPECT_EQ(qtest::slurp("LASTLOW"), d1);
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
  EXPECT_EQ(qtest::slurp("LOWBAK"), d0);
}

TEST_F(CaseFileTest, ExistingFileWithoutBackupIsBackedUpFromDisk) {
  // A foreign (framed) file on disk: the backup keeps its bytes exactly.
  const std::string foreign(std::string("\x00\x00\x0A\xA0", 4) + "framed-bytes");
  write_bytes("LOWDAT", foreign);
  std::vector<std::int32_t> copy(680, 0);  // a new case keeps no copy
  int ierr = 0;
  auto g1 = image_of(680, 1);
  BACKIT(6, "QUELMAR", 5, 680, word_view_of(g1), word_view_of(copy), "LOWDAT", ierr, "LOWBAK", "LASTLOW");
  EXPECT_EQ(qtest::slurp("LOWBAK"), foreign);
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
  auto g0 = image_of(680, 0);
  ASSERT_EQ(write_image_safely("LOWDAT", g0, 680), 0);
  const std::string d0 = qtest::slurp("LOWDAT");
  fs::create_directory("LOWDAT.qtmp");  // the temporary file cannot be made
  std::vector<std::int32_t> copy = g0;
  int ierr = 0;
  auto g1 = image_of(680, 1);
  answers("\n");
  const int status = stop_status([&] { BACKIT(6, "QUELMAR", 5, 680, word_view_of(g1), word_view_of(copy), "LOWDAT", ierr, "LOWBAK", "LASTLOW"); });
  EXPECT_EQ(status, 1);
  EXPECT_EQ(qtest::slurp("LOWDAT"), d0);
  EXPECT_EQ(qtest::slurp("LOWBAK"), d0);
  EXPECT_NE(screen().find(" ++> File not found or file access error in QUELMAR"), std::string::npos);
  EXPECT_NE(screen().find("     File name: LOWDAT"), std::string::npos);
}
