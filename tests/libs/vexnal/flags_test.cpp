/*
 * Checks reading and changing single bits and four-bit fields of signed 32-bit words, both counted
 * from 1 at the low end. Valid calls are judged by the resulting word alone. Refused values and
 * fields write a message to the unit given last, wait for Return and stop with status 1, so those
 * tests need the console fixture and a queued empty line. On unit 41 the message goes to
 * Diagnostics.qrpt and there is no wait.
 */
#include <gtest/gtest.h>

#include <climits>
#include <cstdint>

#include "support/console_fixture.h"
#include "vexnal/flags.h"

namespace {

using FlagsTest = qtest::ConsoleTest;

TEST(Flags, BitValueReadsEachPosition) {
  struct Case {
    std::int32_t word;
    int pos;
    int bit;
  };
  // Position 32 is the sign bit: INT_MIN has that bit alone, so position 31 reads 0 there.
  const Case cases[] = {
      {1, 1, 1}, {2, 2, 1}, {2, 1, 0}, {-1, 1, 1}, {-1, 2, 1}, {-1, 31, 1}, {-1, 32, 1},
      {0, 32, 0}, {INT_MIN, 32, 1}, {INT_MIN, 31, 0}, {0x40000000, 31, 1}, {1 << 29, 30, 1},
  };
  for (const Case& c : cases) EXPECT_EQ(BITVAL(c.word, c.pos), c.bit) << c.word << " at " << c.pos;
}

TEST(Flags, BitSwapInvertsOneBitAndTwiceRestores) {
  std::int32_t w = 0x1234;
  BITSWP(w, 1);
  EXPECT_EQ(w, 0x1235);
  BITSWP(w, 1);
  EXPECT_EQ(w, 0x1234);
  // Position 3 has the value 4, so 0x1234 drops to 0x1230.
  BITSWP(w, 3);
  EXPECT_EQ(w, 0x1230);
  std::int32_t z = 0;
  BITSWP(z, 32);
  EXPECT_EQ(z, INT_MIN);
  BITSWP(z, 32);
  EXPECT_EQ(z, 0);
}

TEST(Flags, BitSetSetsAndClearsAndLeavesEqualBitAlone) {
  std::int32_t w = 0;
  BITSET(w, 30, 1, 6);
  EXPECT_EQ(w, 1 << 29);
  // Setting a bit that is already set must not flip it back, as a bare BITSWP would.
  BITSET(w, 30, 1, 6);
  EXPECT_EQ(w, 1 << 29);
  BITSET(w, 5, 0, 6);
  EXPECT_EQ(w, 1 << 29);
  BITSET(w, 30, 0, 6);
  EXPECT_EQ(w, 0);
  std::int32_t neg = -1;
  BITSET(neg, 32, 0, 6);
  EXPECT_EQ(neg, INT_MAX);
}

// The suite name differs from Flags because GoogleTest does not let TEST and TEST_F share one.
TEST_F(FlagsTest, BitSetWithBadBitValueStopsAfterMessageAndWait) {
  answers("\n");
  std::int32_t w = 5;
  EXPECT_EQ(stop_status([&] { BITSET(w, 1, 2, 6); }), 1);
  EXPECT_EQ(screen(), "  Incorrect bit value in BITSET; contact Marvane.\n  Press <Return> to continue\n");
  EXPECT_EQ(w, 5);
}

// A bad position is reported through errors() rather than on the message unit, and no answer is
// queued for it.
TEST_F(FlagsTest, BitPositionOutsideTheWordIsAnInternalError) {
  std::int32_t w = 0;
  EXPECT_EQ(stop_status([&] { BITVAL(w, 0); }), 1);
  EXPECT_EQ(stop_status([&] { BITVAL(w, 33); }), 1);
  EXPECT_EQ(stop_status([&] { BITSWP(w, 40); }), 1);
  EXPECT_EQ(stop_status([&] { BITSET(w, -1, 1, 6); }), 1);
  EXPECT_EQ(w, 0);
  EXPECT_NE(errors().find("+=> Internal error"), std::string::npos);
}

TEST(Flags, NibbleValuesOfTheDefaultSelectorWords) {
  for (int f = 1; f <= 3; ++f) {
    // In hexadecimal these words are 0x111, 0x222, 0x333 and 0x444, so fields 1 to 3 hold the same
    // digit.
    EXPECT_EQ(NIBVAL(273, f, 6), 1);
    EXPECT_EQ(NIBVAL(546, f, 6), 2);
    EXPECT_EQ(NIBVAL(819, f, 6), 3);
    EXPECT_EQ(NIBVAL(1092, f, 6), 4);
  }
  EXPECT_EQ(NIBVAL(273, 4, 6), 0);
  // The top field of a negative word reads as 15, not as a sign-extended -1.
  EXPECT_EQ(NIBVAL(-1, 8, 6), 15);
  EXPECT_EQ(NIBVAL(0x7A000000, 8, 6), 7);
  EXPECT_EQ(NIBVAL(0x7A000000, 7, 6), 10);
}

TEST(Flags, NibbleSetReplacesOneFieldOnly) {
  std::int32_t w = 273;
  // 273 is 0x111; putting 15 in field 2 gives 0x1F1, which is 497.
  NIBSET(w, 2, 15, 6);
  EXPECT_EQ(w, 497);
  std::int32_t z = 0;
  NIBSET(z, 8, 7, 6);
  EXPECT_EQ(z, 1879048192);
  std::int32_t m = -1;
  NIBSET(m, 1, 0, 6);
  EXPECT_EQ(m, -16);
  NIBSET(m, 8, 7, 6);
  EXPECT_EQ(m, 0x7FFFFFF0);
  std::int32_t same = 546;
  NIBSET(same, 3, 2, 6);
  EXPECT_EQ(same, 546);
}

TEST_F(FlagsTest, NibbleSetRefusesTheSignBit) {
  answers("\n");
  std::int32_t w = 0;
  // In field 8 the largest value is 7, as 8 would set bit 32. The lower fields take up to 15.
  EXPECT_EQ(stop_status([&] { NIBSET(w, 8, 8, 6); }), 1);
  EXPECT_EQ(screen(), "  Attempt to set most significant bit in NIBSET; contact Marvane\n  Press <Return> to continue\n");
  EXPECT_EQ(w, 0);
}

TEST_F(FlagsTest, NibbleSetRefusesBadFieldOrValue) {
  // Each pair is a field and a value: fields run from 1 to 8, values from 0 to 15.
  const int bad[][2] = {{9, 1}, {0, 1}, {1, 16}, {2, -1}};
  for (const auto& b : bad) {
    clear_screen_text();
    answers("\n");
    std::int32_t w = 273;
    EXPECT_EQ(stop_status([&] { NIBSET(w, b[0], b[1], 6); }), 1);
    EXPECT_EQ(screen(),
              "  Incorrect NIBBLE/position value in NIBSET; contact Marvane.\n  Press <Return> to continue\n");
    EXPECT_EQ(w, 273);
  }
}

TEST_F(FlagsTest, NibbleValueRefusesBadField) {
  answers("\n");
  EXPECT_EQ(stop_status([&] { NIBVAL(273, 9, 6); }), 1);
  EXPECT_EQ(screen(), "  Incorrect NIBBLE value in NIBVAL; contact Marvane\n  Press <Return> to continue\n");
}

TEST_F(FlagsTest, ServerModeMessageGoesToDiagnosticsAndStopsWithoutWaiting) {
  ASSERT_EQ(qio::open_unit(41, "Diagnostics.qrpt", qio::Form::Text, qio::Mode::Write), 0);
  answers("");  // nothing to read: a wait would end the input
  std::int32_t w = 0;
  EXPECT_EQ(stop_status([&] { NIBSET(w, 8, 9, 41); }), 1);
  EXPECT_EQ(screen(), "");
  EXPECT_EQ(qtest::slurp("Diagnostics.qrpt"),
            "  Attempt to set most significant bit in NIBSET; contact Marvane\r\n  Press <Return> to continue\r\n"
            " >>> Unattended run: no one can answer; the run stops.\r\n");
}

TEST(Flags, OneOnLooksAtTheThreeLowFields) {
  EXPECT_TRUE(ONEON(273, 1, 6));
  EXPECT_FALSE(ONEON(273, 2, 6));
  EXPECT_TRUE(ONEON(546, 2, 6));
  EXPECT_TRUE(ONEON(0x300, 3, 6));
  // The 1 sits in field 4, which is not looked at; the three low fields are 0, so asking for 0
  // succeeds.
  EXPECT_FALSE(ONEON(0x1000, 1, 6));
  EXPECT_TRUE(ONEON(0x1000, 0, 6));
}

}  // namespace
