// Table search and interpolation on small tables.
#include <gtest/gtest.h>

#include <cmath>
#include <complex>
#include <vector>

#include "support/console_fixture.h"
#include "vexnal/tables.h"

namespace {

// The member order matters, since the case tables below fill this struct by position. ier tells
// where wp lies by value, not by table direction: 0 inside, 1 below the range, 2 above it. min
// counts from 1, so the chosen pair is w[min - 1] and w[min].
struct SearchCase {
  const char* what;
  std::vector<float> w;
  float wp;
  int ier;
  int min;
};

TEST(Bsrch, BracketAndRangeCode) {
  // At 3.0f neighbouring floats are about 2.4e-7 apart, so 3.0f + 4 * eps stays distinct from the
  // last entry and really tests "just above".
  const float eps = 1.0e-6f;
  const SearchCase cases[] = {
      {"ascending, interior entry selects the pair ending at it", {0, 1, 2, 3}, 2.0f, 0, 2},
      {"descending, interior entry selects the pair starting at it", {3, 2, 1, 0}, 2.0f, 0, 2},
      {"ascending, first entry", {0, 1, 2, 3}, 0.0f, 0, 1},
      {"ascending, last entry", {0, 1, 2, 3}, 3.0f, 0, 3},
      {"ascending, just below", {0, 1, 2, 3}, -eps, 1, 1},
      {"ascending, just above", {0, 1, 2, 3}, 3.0f + 4 * eps, 2, 3},
      {"ascending, between", {0, 1, 2, 3}, 2.5f, 0, 3},
      {"descending, between", {3, 2, 1, 0}, 0.5f, 0, 3},
      {"descending, above the first entry", {3, 2, 1, 0}, 7.0f, 2, 1},
      {"descending, below the last entry", {3, 2, 1, 0}, -7.0f, 1, 3},
      {"repeated entries, ascending: first of the equal entries", {0, 1, 1, 1, 2}, 1.0f, 0, 1},
      {"repeated entries, descending: last of the equal entries", {2, 1, 1, 1, 0}, 1.0f, 0, 4},
      {"equal ends count as ascending: inside only at the end value", {0, 5, 0}, 0.0f, 0, 1},
      {"equal ends, value above", {0, 5, 0}, 3.0f, 2, 1},
      {"single entry, equal", {4}, 4.0f, 0, 1},
      {"single entry, below", {4}, 3.0f, 1, 1},
      {"single entry, above", {4}, 5.0f, 2, 1},
      {"two entries, above", {1, 2}, 9.0f, 2, 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // No case expects -9, so a search that leaves either output unset fails.
    int ier = -9, min = -9;
    BSRCH(c.w, c.wp, ier, min, static_cast<int>(c.w.size()));
    EXPECT_EQ(ier, c.ier);
    EXPECT_EQ(min, c.min);
  }
}

// Reversing one table gives both directions the same values, so only the side on which an equal
// entry falls can differ.
TEST(Bsrch, MonotoneBracketPropertyOverAWholeTable) {
  // In both directions the smaller value of the pair is strictly below WP and
  // the larger at or above it.
  std::vector<float> up, down;
  // The entries run 0, 0.5, 2, 4.5 up to 648, all exact in a float and strictly rising with
  // widening gaps.
  for (int i = 0; i < 37; ++i) up.push_back(0.5f * i * i);
  down.assign(up.rbegin(), up.rend());
  // Starting at 0.1 keeps wp off the smallest entry, where no value is strictly below and the
  // checks could not hold. For 0.1 the pair is 0..0.5, which is min 1 in the rising table and min
  // 36 in the falling one.
  for (float wp = 0.1f; wp < up.back(); wp += 3.7f) {
    int ier, min;
    BSRCH(up, wp, ier, min, 37);
    EXPECT_EQ(ier, 0);
    EXPECT_LT(up[min - 1], wp);
    EXPECT_GE(up[min], wp);
    BSRCH(down, wp, ier, min, 37);
    EXPECT_EQ(ier, 0);
    EXPECT_GE(down[min - 1], wp);
    EXPECT_LT(down[min], wp);
  }
}

// A negative code still comes with a usable pair, numbered in the full table: in {5, 1, 2, 3, 4}
// the value 2.5 gives min 3, the pair 2..3, although the leading 5 is out of order.
TEST(Bsrch, MoorCodesForEndEntriesAgainstTheDirection) {
  const SearchCase cases[] = {
      {"first entry against the direction", {5, 1, 2, 3, 4}, 2.5f, -1, 3},
      {"last entry against the direction", {1, 2, 3, 0}, 2.5f, -2, 2},
      {"consistent: as BSRCH inside", {1, 2, 3, 4}, 2.5f, 0, 2},
      {"consistent: as BSRCH above", {1, 2, 3, 4}, 5.0f, 2, 3},
      {"descending, consistent", {4, 3, 2, 1}, 0.0f, 1, 3},
      {"three entries count as ascending", {3, 2, 1}, 2.0f, -1, 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    int ier = -9, min = -9;
    BSRCH_MOOR(c.w, c.wp, ier, min, static_cast<int>(c.w.size()));
    EXPECT_EQ(ier, c.ier);
    EXPECT_EQ(min, c.min);
  }
}

TEST(Interp, LinearInsideAndExtrapolatedOutside) {
  // y = 3x - 1 on unevenly spaced abscissae.
  const std::vector<float> x = {-2.0f, 0.5f, 4.0f, 10.0f};
  std::vector<float> y;
  for (float v : x) y.push_back(3.0f * v - 1.0f);
  // mn is the caller's choice of pair, counted from 1, and need not bracket xval. For 20 with mn 2
  // the pair (0.5, 0.5), (4, 11) has slope 3 and gives 0.5 + 3 * 19.5 = 59, which is 3 * 20 - 1.
  struct {
    float xval;
    int mn;
  } cases[] = {{0.5f, 2}, {1.0f, 2}, {3.75f, 2}, {-5.0f, 1}, {12.0f, 3}, {20.0f, 2}};
  for (auto c : cases) {
    float yval = 0;
    INTERP(x, y, c.xval, yval, c.mn);
    EXPECT_FLOAT_EQ(yval, 3.0f * c.xval - 1.0f) << c.xval;
  }
  float yval;
  INTERP(x, y, x[1], yval, 2);
  EXPECT_EQ(yval, y[1]);  // the pair's first abscissa gives its ordinate exactly
}

// Two ordinate tables along one pair: each the straight line of its own
// pair, inside and beyond it, and each the very value INTERP gives.
TEST(Interp, TwoOrdinateTablesAlongOnePair) {
  const std::vector<float> x = {-2.0f, 0.5f, 4.0f, 10.0f};
  std::vector<float> y, z;
  for (float v : x) {
    y.push_back(3.0f * v - 1.0f);
    z.push_back(0.25f - 0.7f * v);
  }
  struct {
    float xval;
    int mn;
  } cases[] = {{0.5f, 2}, {1.0f, 2}, {3.75f, 2}, {-5.0f, 1}, {12.0f, 3}, {20.0f, 2}, {0.1f, 1}};
  for (auto c : cases) {
    float yval = 0, zval = 0, y1 = 0, z1 = 0;
    INTERP2(x, y, z, c.xval, yval, zval, c.mn);
    EXPECT_FLOAT_EQ(yval, 3.0f * c.xval - 1.0f) << c.xval;
    // The tolerance grows with xval because rounding follows the size of the terms, not of their
    // difference: at 0.5, 0.25 - 0.35 leaves only -0.1, too small a result for a check in units of
    // its own last place.
    EXPECT_NEAR(zval, 0.25f - 0.7f * c.xval, 2e-6f * (1.0f + std::fabs(c.xval))) << c.xval;
    INTERP(x, y, c.xval, y1, c.mn);
    INTERP(x, z, c.xval, z1, c.mn);
    // Exact equality ties the two routines together: rearranging the arithmetic in just one of
    // them can change the last bit and fail here.
    EXPECT_EQ(yval, y1) << c.xval;
    EXPECT_EQ(zval, z1) << c.xval;
  }
}

TEST(Interp, ComplexOrdinates) {
  const std::vector<float> x = {0.0f, 2.0f, 4.0f};
  const std::vector<std::complex<float>> cy = {{1, -1}, {3, 1}, {0, 0}};
  std::complex<float> c;
  // Real and imaginary parts follow the same fraction: 1 is halfway along 0..2, giving (2, 0).
  // Below, 5 lies 1.5 intervals from 2, giving 3 - 4.5 = -1.5 and 1 - 1.5 = -0.5.
  CINTRP(x, cy, 1.0f, c, 1);
  EXPECT_EQ(c, std::complex<float>(2, 0));
  CINTRP(x, cy, 5.0f, c, 2);  // extrapolated
  EXPECT_EQ(c, std::complex<float>(-1.5f, -0.5f));
}

// nl and nu bound the searched segment, counted from 1, and min is an index into the whole table.
// A pair does not qualify at its far end: {0, 5, 5} with 5 passes over 0..5 and yields nu, while
// {5, 5, 0, 0} with 0 passes over 5..0 and yields nl. An index equal to the table length has no
// following entry, and INTERP stops on it.
TEST(Brackt, FirstQualifyingPairOrTheEndRules) {
  struct Case {
    const char* what;
    std::vector<float> w;
    float wp;
    int nl, nu;
    int ier, min;
  } cases[] = {
      {"falling pair scanned first", {10, 0, 10}, 5.0f, 1, 3, 0, 1},
      {"rising pair", {0, 10, 0}, 0.0f, 1, 3, 0, 1},
      {"last value is the largest", {0, 5, 5}, 5.0f, 1, 3, 0, 3},
      {"last value is the smallest", {5, 5, 0, 0}, 0.0f, 1, 4, 0, 1},
      {"segment inside a longer table", {9, 1, 2, 8, 3, 9}, 5.0f, 2, 5, 0, 3},
      {"above every value", {1, 4, 2}, 5.0f, 1, 3, 2, -7},
      {"below every value", {1, 4, 2}, 0.0f, 1, 3, 1, -7},
      {"one value, equal", {3, 7, 3}, 7.0f, 2, 2, 0, 2},
      {"one value, below", {3, 7, 3}, 6.0f, 2, 2, 1, -7},
      {"flat segment", {2, 2, 2}, 2.0f, 1, 3, 0, 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // The -7 is an expected result too: when wp is outside the segment, min must keep what the
    // caller had in it.
    int ier = -9, min = -7;
    BRACKT(c.w, c.wp, ier, min, c.nl, c.nu);
    EXPECT_EQ(ier, c.ier);
    EXPECT_EQ(min, c.min);
  }
}

// Codes 0 to 2 are for tables in order: inside, outside a rising one, outside a falling one. Codes
// 3 to 5 are for {1, 3, 2, 4} and {4, 2, 3, 1}, whose middle entries break the order. Only entries
// mini to maxi count, so 1.5 is outside 2..3 although the table starts at 1. A flat table reports
// 2 when missed, and a single entry accepts even 100.
TEST(Rngchk, Codes) {
  struct Case {
    std::vector<float> a;
    int mini, maxi;
    float val;
    int flag;
  } cases[] = {
      {{1, 2, 3, 4}, 1, 4, 2.5f, 0},  {{1, 2, 3, 4}, 1, 4, 5.0f, 1}, {{1, 2, 3, 4}, 2, 3, 1.5f, 1},
      {{4, 3, 2, 1}, 1, 4, 0.0f, 2},  {{1, 3, 2, 4}, 1, 4, 2.0f, 3}, {{1, 3, 2, 4}, 1, 4, 5.0f, 4},
      {{4, 2, 3, 1}, 1, 4, 9.0f, 5},  {{2, 2, 2}, 1, 3, 2.0f, 0},    {{2, 2, 2}, 1, 3, 3.0f, 2},
      {{7, 1, 9}, 2, 2, 100.0f, 0},
  };
  for (const auto& c : cases) {
    int flag = -9;
    RNGCHK(c.a, c.mini, c.maxi, c.val, flag);
    EXPECT_EQ(flag, c.flag) << c.val;
  }
}

TEST(MaxMin, ExtremesDirectionAndMonotonicity) {
  int mini = -1, maxi = -1, mono = -1, asc = -1;
  float vmin, vmax;
  const std::vector<float> a = {3, 1, 4, 1, 5, 9, 2, 9};
  MAX_MIN(a, 8, mini, maxi, vmin, vmax, mono, asc);
  EXPECT_EQ(mini, 2);  // first of the repeated minimum
  EXPECT_EQ(maxi, 6);  // first of the repeated maximum
  EXPECT_EQ(vmin, 1.0f);
  EXPECT_EQ(vmax, 9.0f);
  // asc is 1 though the values go up and down, as the last entry, 9, exceeds the first, 3; it must
  // be read apart from mono.
  EXPECT_EQ(mono, 0);
  EXPECT_EQ(asc, 1);

  // Equal neighbours do not break monotonicity.
  const std::vector<float> down = {5, 5, 3, 3, 1};
  MAX_MIN(down, 5, mini, maxi, vmin, vmax, mono, asc);
  EXPECT_EQ(mono, 1);
  EXPECT_EQ(asc, 0);
  EXPECT_EQ(mini, 5);
  EXPECT_EQ(maxi, 1);

  // With one entry the ends are equal, which does not count as ascending, yet the table is
  // monotone.
  const std::vector<float> one = {7};
  MAX_MIN(one, 1, mini, maxi, vmin, vmax, mono, asc);
  EXPECT_EQ(asc, 0);
  EXPECT_EQ(mono, 1);
  EXPECT_EQ(mini, 1);
  EXPECT_EQ(maxi, 1);

  // Values beyond the starting extremes never become extremes; the index is left.
  const std::vector<float> huge = {2.0e30f, 1.0e30f};
  // The marker shows that mini is not written: even the entry equal to 1.0e30 is not taken as a
  // minimum, so vmin alone does not prove that mini is valid.
  mini = -5;
  MAX_MIN(huge, 2, mini, maxi, vmin, vmax, mono, asc);
  EXPECT_EQ(mini, -5);
  EXPECT_EQ(vmin, 1.0e30f);
  EXPECT_EQ(maxi, 1);
}

using TableFaults = qtest::ConsoleTest;

// Each call breaks one precondition and must end with status 1 instead of reading past a table or
// returning a code.
TEST_F(TableFaults, CountsOutsideTheTableStop) {
  const std::vector<float> w = {1, 2, 3};
  int ier, min;
  float y;
  EXPECT_EQ(stop_status([&] { BSRCH(w, 1.0f, ier, min, 0); }), 1);
  EXPECT_EQ(stop_status([&] { BSRCH(w, 1.0f, ier, min, 4); }), 1);
  // One entry is too few here, although BSRCH accepts a single-entry table.
  EXPECT_EQ(stop_status([&] { BSRCH_MOOR(w, 1.0f, ier, min, 1); }), 1);
  // Pair 3 would need a fourth entry.
  EXPECT_EQ(stop_status([&] { INTERP(w, w, 1.0f, y, 3); }), 1);
  const std::vector<float> shorter = {1, 2};
  float z;
  // Pair 2 needs three entries in both ordinate tables, so the short one is tried in each
  // position.
  EXPECT_EQ(stop_status([&] { INTERP2(w, w, shorter, 1.0f, y, z, 2); }), 1);
  EXPECT_EQ(stop_status([&] { INTERP2(w, shorter, w, 1.0f, y, z, 2); }), 1);
  EXPECT_EQ(stop_status([&] { BRACKT(w, 1.0f, ier, min, 3, 2); }), 1);
  EXPECT_NE(errors().find(" +=> Internal error: BSRCH"), std::string::npos);
}

}  // namespace
