// Binary items are stored most significant byte first, whatever the host.
#include "sysutl/bigendian.h"

#include <gtest/gtest.h>

#include <string>

#include "support/console_fixture.h"
#include "sysutl/units.h"

namespace {

using BigEndianTest = qtest::ConsoleTest;

// Takes ints because values above 0x7F would be narrowing in a braced list of signed char.
// Appending one at a time keeps the zero bytes, at which a string built from a plain literal would
// end.
std::string bytes(std::initializer_list<int> b) {
  std::string s;
  for (int c : b) s.push_back(static_cast<char>(c));
  return s;
}

TEST_F(BigEndianTest, ItemsAreWrittenMostSignificantByteFirst) {
  ASSERT_EQ(qio::open_unit(20, "B.bin", qio::Form::Binary, qio::Mode::Write), 0);
  EXPECT_TRUE(qio::write_i32(20, 1));
  EXPECT_TRUE(qio::write_i32(20, -2));
  EXPECT_TRUE(qio::write_i32(20, 0x12345678));
  EXPECT_TRUE(qio::write_f32(20, 1.0f));   // sign 0, exponent 127, fraction 0
  EXPECT_TRUE(qio::write_f32(20, -2.5f));  // sign 1, exponent 128, fraction .25
  EXPECT_TRUE(qio::write_f64(20, 1.0));    // exponent 1023
  EXPECT_TRUE(qio::write_f64(20, -0.75));  // sign 1, exponent 1022, fraction .5
  EXPECT_TRUE(qio::write_chars(20, "AB"));
  // A four-character text word keeps c1 in its low byte.
  EXPECT_TRUE(qio::write_i32(20, static_cast<std::int32_t>(qio::text_word("WXYZ"))));
  // The unit is closed before the file is compared, so that all items have reached it.
  ASSERT_EQ(qio::close_unit(20), 0);
  // The items lie end to end with no padding or record marks, 42 bytes in all. -2 is FF FF FF FE
  // in two's complement. -2.5 is -1.25 times 2, giving C0 20 00 00. The text word ends the file as
  // "ZYXW" because W, in the low byte, is written last.
  const std::string expected = bytes({0x00, 0x00, 0x00, 0x01}) + bytes({0xFF, 0xFF, 0xFF, 0xFE}) +
                               bytes({0x12, 0x34, 0x56, 0x78}) + bytes({0x3F, 0x80, 0x00, 0x00}) +
                               bytes({0xC0, 0x20, 0x00, 0x00}) +
                               bytes({0x3F, 0xF0, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00}) +
                               bytes({0xBF, 0xE8, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00}) + "AB" + "ZYXW";
  EXPECT_EQ(qtest::slurp("B.bin"), expected);
}

TEST_F(BigEndianTest, ItemsReadBackAndAShortFileFails) {
  ASSERT_EQ(qio::open_unit(20, "B.bin", qio::Form::Binary, qio::Mode::Write), 0);
  qio::write_i32(20, -123456);
  qio::write_f32(20, 0.1f);
  qio::write_f64(20, 0.1);
  qio::write_chars(20, "text");
  qio::write_chars(20, "xy");
  ASSERT_EQ(qio::close_unit(20), 0);

  ASSERT_EQ(qio::open_unit(20, "B.bin", qio::Form::Binary, qio::Mode::Read), 0);
  std::int32_t i = 0;
  float f = 0;
  double d = 0;
  // The fifth element stays zero and ends the string that std::string(t) builds from the four
  // characters read.
  char t[5] = {};
  ASSERT_TRUE(qio::read_i32(20, i));
  ASSERT_TRUE(qio::read_f32(20, f));
  ASSERT_TRUE(qio::read_f64(20, d));
  ASSERT_TRUE(qio::read_chars(20, t, 4));
  EXPECT_EQ(i, -123456);
  // Exact comparison is right here: the same bits must come back, with no conversion through
  // decimal text.
  EXPECT_EQ(f, 0.1f);
  EXPECT_EQ(d, 0.1);
  EXPECT_EQ(std::string(t), "text");
  // "xy" was written to leave half an integer at the end. The failed read must also leave i as it
  // was.
  EXPECT_FALSE(qio::read_i32(20, i));  // only two bytes left
  EXPECT_EQ(i, -123456);
  qio::close_unit(20);
}

}  // namespace
