/*
 * Exercises the block copy, exchange, convert, clear and compare routines on small arrays whose
 * expected contents are written out in full. Most cases pass whole vectors or overlapping tails of
 * one vector, so the results reveal the order in which words move. A mixed record viewed as bytes
 * checks the same routines on raw storage. The last case runs under the console fixture, because
 * its calls must end in a stop, and then checks that the arrays kept their contents.
 */
#include <gtest/gtest.h>

#include <array>
#include <bit>
#include <climits>
#include <cmath>
#include <complex>
#include <cstdint>
#include <limits>
#include <vector>

#include "support/console_fixture.h"
#include "vexnal/blocks.h"

namespace {

using BlocksTest = qtest::ConsoleTest;
using W = std::vector<std::int32_t>;

// Gives the tail of the vector from a zero-based element, so that two overlapping views of one
// vector can serve as source and destination. The view is valid only while the vector keeps its
// storage.
std::span<std::int32_t> from(W& a, std::size_t first) { return std::span<std::int32_t>(a).subspan(first); }

TEST(Blocks, CopiesAndCountsOfZeroOrLess) {
  W a{1, 2, 3}, b{0, 0, 0};
  MOVCOM(3, a, b);
  EXPECT_EQ(b, (W{1, 2, 3}));
  W c{9, 9, 9};
  MOVCOM(0, a, c);
  MOVCOM(-2, a, c);
  MOVDWN(0, a, c);
  MOVDWN2(-1, a, c);
  SWPCOM(0, a, c);
  EXPECT_EQ(c, (W{9, 9, 9}));
  std::vector<float> r{1.5f, -2.5f}, rt(2);
  MOVREL(2, r, rt);
  EXPECT_EQ(rt, r);
  std::vector<double> d{1e300, -0.25}, dt(2);
  MOVDP(2, d, dt);
  EXPECT_EQ(dt, d);
  W u(3);
  // Two of the three words are copied; the third keeps the zero it was created with.
  MOVUP(2, a, u);
  EXPECT_EQ(u, (W{1, 2, 0}));
}

TEST(Blocks, OverlapFollowsTheDirectionOfEachCopy) {
  // Towards higher positions with the descending copy: the block shifts intact.
  W a{1, 2, 3, 4, 0};
  MOVDWN(4, from(a, 0), from(a, 1));
  EXPECT_EQ(a, (W{1, 1, 2, 3, 4}));
  // Towards lower positions with the ascending copy.
  W b{1, 2, 3, 4, 5};
  MOVCOM(4, from(b, 1), from(b, 0));
  EXPECT_EQ(b, (W{2, 3, 4, 5, 5}));
  // The ascending copy one word up repeats the first word.
  W c{7, 2, 3, 4, 5};
  // Each write feeds the next read: the 7 lands in the second word, which is then the source for
  // the third, and so on to the end.
  MOVCOM(4, from(c, 0), from(c, 1));
  EXPECT_EQ(c, (W{7, 7, 7, 7, 7}));
}

TEST(Blocks, ColumnShiftsKeepColumnsIntact) {
  W a{1, 2, 3, 4, 5, 6, 0, 0};
  // The count is in columns of two words, so 3 moves six words. Moving the first column before the
  // others would overwrite the source of the second.
  MOVDWN2(3, from(a, 0), from(a, 2));
  EXPECT_EQ(a, (W{1, 2, 1, 2, 3, 4, 5, 6}));
  W b{1, 2, 3, 4, 5, 6, 0, 0, 0};
  MOVDWN3(2, from(b, 0), from(b, 3));
  EXPECT_EQ(b, (W{1, 2, 3, 1, 2, 3, 4, 5, 6}));
  std::vector<float> f{1, 2, 3, 4, 0, 0};
  MOVDWN2(2, std::span<const float>(f).first(4), std::span<float>(f).subspan(2));
  EXPECT_EQ(f, (std::vector<float>{1, 2, 1, 2, 3, 4}));
}

TEST(Blocks, ExchangesAndTwiceRestores) {
  W a{1, 2, 3}, b{4, 5, 6};
  SWPCOM(3, a, b);
  EXPECT_EQ(a, (W{4, 5, 6}));
  EXPECT_EQ(b, (W{1, 2, 3}));
  SWPCOM(3, a, b);
  EXPECT_EQ(a, (W{1, 2, 3}));
  EXPECT_EQ(b, (W{4, 5, 6}));
  float x = 1, y = 2;
  SWPVAL(x, y);
  EXPECT_EQ(x, 2);
  EXPECT_EQ(y, 1);
  double p = 1, q = -3;
  DSWPVAL(p, q);
  EXPECT_EQ(p, -3);
  EXPECT_EQ(q, 1);
  std::complex<float> c1(1, 2), c2(3, 4);
  CSWPVAL(c1, c2);
  EXPECT_EQ(c1, std::complex<float>(3, 4));
  EXPECT_EQ(c2, std::complex<float>(1, 2));
}

TEST(Blocks, FillUpConvertsBothWays) {
  W n{0, 1, -1, 16777216, -16777216, 123456};
  const W orig = n;
  std::vector<float> r(n.size());
  // A flag of 1 converts integers to reals and 0 converts them back. The round trip is exact
  // because a 4-byte real holds every integer up to 16777216 in size.
  FILLUP(n, r, 1, static_cast<int>(n.size()));
  std::fill(n.begin(), n.end(), 42);
  FILLUP(n, r, 0, static_cast<int>(n.size()));
  EXPECT_EQ(n, orig);

  std::vector<float> t{2.9f, -2.9f, -0.5f, 3.0e9f, std::numeric_limits<float>::quiet_NaN(), -2147483648.0f,
                       2147483648.0f, -1.0e20f};
  W m(t.size(), 7);
  // The flag -4 also converts to integers. Fractions are cut towards zero, and NaN or a value
  // outside the integer range gives INT_MIN; 2147483648 is just one too large.
  FILLUP(m, t, -4, static_cast<int>(t.size()));
  EXPECT_EQ(m, (W{2, -2, 0, INT_MIN, INT_MIN, INT_MIN, INT_MIN, INT_MIN}));
  W k{5};
  std::vector<float> s{9.0f};
  FILLUP(k, s, 1, 0);
  EXPECT_EQ(k[0], 5);
  EXPECT_EQ(s[0], 9.0f);
}

TEST(Blocks, ClearsSelectFirstIndexFastest) {
  // A 3 x 4 array: element (i, j) at i + 3(j - 1).
  W a(12, 1);
  // Rows 2 to 3 of columns 2 to 3 are positions 5, 6, 8 and 9; for example (3, 2) is 3 + 3 = 6.
  CLEAR_2D(a, 3, 4, 2, 3, 2, 3);
  EXPECT_EQ(a, (W{1, 1, 1, 1, 0, 0, 1, 0, 0, 1, 1, 1}));
  W b(12, 1);
  // A first index above the last makes an empty range, in rows here and in columns in the next
  // call.
  CLEAR_2D(b, 3, 4, 3, 2, 1, 4);
  CLEAR_2D(b, 3, 4, 1, 3, 4, 3);
  EXPECT_EQ(b, W(12, 1));
  // A 2 x 2 x 3 array: element (i, j, k) at i + 2(j - 1) + 4(k - 1).
  W c(12, 1);
  // With i = 2, j = 1 to 2 and k = 3 the positions are 2 + 0 + 8 = 10 and 2 + 2 + 8 = 12.
  CLEAR_3D(c, 2, 2, 3, 2, 2, 1, 2, 3, 3);
  EXPECT_EQ(c, (W{1, 1, 1, 1, 1, 1, 1, 1, 1, 0, 1, 0}));
  std::vector<float> f(5, -1.0f);
  CLEAR_1D(f, 5, 2, 4);
  EXPECT_EQ(f, (std::vector<float>{-1, 0, 0, 0, -1}));
  // Negative zero compares equal to zero, so the sign needs its own check.
  EXPECT_FALSE(std::signbit(f[1]));
}

TEST(Blocks, NoChangeComparesBitPatterns) {
  W a{1, 2, 3, 4}, b{1, 2, 3, 5};
  // Starts at a value that is neither answer, so the call must store its result.
  int nochg = -7;
  NOCHNG(nochg, a, b, 4);
  EXPECT_EQ(nochg, 0);
  NOCHNG(nochg, a, b, 3);
  EXPECT_EQ(nochg, 1);
  NOCHNG(nochg, a, b, 0);
  EXPECT_EQ(nochg, 1);
  NOCHNG(nochg, a, b, -1);
  EXPECT_EQ(nochg, 1);
  std::vector<float> z1{0.0f}, z2{-0.0f};
  // The two zeros are equal as numbers but differ in the sign bit; the copied NaN below is the
  // reverse case.
  NOCHNG(nochg, z1, z2, 1);
  EXPECT_EQ(nochg, 0);
  std::vector<float> n1{std::numeric_limits<float>::quiet_NaN()};
  std::vector<float> n2 = n1;
  NOCHNG(nochg, n1, n2, 1);
  EXPECT_EQ(nochg, 1);
}

// A record of mixed words, handled as raw word storage.
struct Mixed {
  std::int32_t n;
  float x;
  std::int32_t m;
  float y;
};
// Views the record as its 16 bytes. Offsets into the view are in bytes while the routines count
// four-byte words, so subspan(4) skips one word.
std::span<unsigned char> raw(Mixed& r) { return {reinterpret_cast<unsigned char*>(&r), sizeof r}; }

TEST(Blocks, RawWordStorageOfAMixedRecord) {
  Mixed a{7, 2.5f, -3, -0.0f};
  Mixed b{0, 0.0f, 0, 0.0f};
  int nochg = 0;
  NOCHNG(nochg, raw(a), raw(b), 4);
  EXPECT_EQ(nochg, 0);
  MOVCOM(4, raw(a), raw(b));
  NOCHNG(nochg, raw(a), raw(b), 4);
  EXPECT_EQ(nochg, 1);
  EXPECT_EQ(b.x, 2.5f);
  EXPECT_TRUE(std::signbit(b.y));
  // Words 1..3 one word towards higher positions.
  MOVDWN(3, raw(b), raw(b).subspan(4));
  EXPECT_EQ(b.n, 7);
  // The move carries bits without conversion, so x holds the pattern of the integer 7 and not 7.0.
  EXPECT_EQ(b.x, std::bit_cast<float>(7));
  EXPECT_EQ(b.m, std::bit_cast<std::int32_t>(2.5f));
  EXPECT_EQ(std::bit_cast<std::int32_t>(b.y), -3);
  // Byte offset 8 is the third word: the first pair of words changes places with the second.
  SWPCOM(2, raw(a), raw(a).subspan(8));
  EXPECT_EQ(a.n, -3);
  EXPECT_EQ(a.m, 7);
  EXPECT_EQ(a.x, -0.0f);
  EXPECT_EQ(a.y, 2.5f);
  CLEAR_1D(raw(a), 4, 2, 3);
  EXPECT_EQ(a.n, -3);
  EXPECT_EQ(a.x, 0.0f);
  EXPECT_EQ(a.m, 0);
  EXPECT_EQ(a.y, 2.5f);
}

TEST_F(BlocksTest, BlocksPastTheEndStopBeforeWriting) {
  W a{1, 2, 3}, b{0, 0};
  EXPECT_EQ(stop_status([&] { MOVCOM(3, a, b); }), 1);
  EXPECT_EQ(b, (W{0, 0}));
  EXPECT_EQ(stop_status([&] { MOVDWN(4, a, a); }), 1);
  // One column is three words, but the source has two.
  EXPECT_EQ(stop_status([&] { MOVDWN3(1, b, a); }), 1);
  EXPECT_EQ(stop_status([&] { SWPCOM(3, a, b); }), 1);
  EXPECT_EQ(a, (W{1, 2, 3}));
  int nochg = 0;
  EXPECT_EQ(stop_status([&] { NOCHNG(nochg, a, b, 3); }), 1);
  W c(12, 1);
  // Column 5 lies past the fourth; the call below starts at position 0, before the first.
  EXPECT_EQ(stop_status([&] { CLEAR_2D(c, 3, 4, 1, 3, 3, 5); }), 1);
  EXPECT_EQ(stop_status([&] { CLEAR_1D(c, 12, 0, 2); }), 1);
  EXPECT_EQ(c, W(12, 1));
  std::vector<float> r(2);
  EXPECT_EQ(stop_status([&] { FILLUP(a, r, 1, 3); }), 1);
  Mixed m{1, 2, 3, 4};
  // From byte 12 there is room for one word, not two.
  EXPECT_EQ(stop_status([&] { MOVDWN(2, raw(m), raw(m).subspan(12)); }), 1);
  EXPECT_EQ(m.y, 4.0f);
  EXPECT_NE(errors().find("+=> Internal error"), std::string::npos);
}

}  // namespace
