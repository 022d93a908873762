// Matrix products, inversion (known inverses, A*inv(A) = I, determinants) and
// rotation.  Matrices are written here row by row for reading and stored
// column by column as the routines expect.
#include <gtest/gtest.h>

#include <cmath>
#include <complex>
#include <vector>

#include "support/console_fixture.h"
#include "vexnal/matrix.h"

namespace {

using C = std::complex<float>;

// Column-major storage of a matrix given row by row.
std::vector<float> by_columns(int n, int m, std::initializer_list<float> rows) {
  // The list must hold at least n * m values, since the loops below index it unchecked.
  std::vector<float> r(rows);
  std::vector<float> c(static_cast<std::size_t>(n) * m);
  // Entry (i, j) moves from i * m + j to i + j * n: in a 2x3 matrix, row 1, column 0 goes from
  // index 3 to index 1.
  for (int i = 0; i < n; ++i)
    for (int j = 0; j < m; ++j) c[i + j * n] = r[i * m + j];
  return c;
}

// One case for MINV: a and inv are both stored by columns, and det carries its sign, so row
// exchanges count.
struct Inverse {
  const char* what;
  int n;
  std::vector<float> a, inv;
  float det;
};

TEST(Minv, KnownInversesAndDeterminants) {
  const Inverse cases[] = {
      {"2x2", 2, by_columns(2, 2, {4, 7, 2, 6}), by_columns(2, 2, {0.6f, -0.7f, -0.2f, 0.4f}), 10.0f},
      {"exchange 2x2", 2, by_columns(2, 2, {0, 1, 1, 0}), by_columns(2, 2, {0, 1, 1, 0}), -1.0f},
      {"anti-diagonal 3x3", 3, by_columns(3, 3, {0, 0, 1, 0, 1, 0, 1, 0, 0}), by_columns(3, 3, {0, 0, 1, 0, 1, 0, 1, 0, 0}),
       -1.0f},
      {"3x3 with an integer inverse", 3, by_columns(3, 3, {1, 2, 3, 0, 1, 4, 5, 6, 0}),
       by_columns(3, 3, {-24, 18, 5, 20, -15, -4, -5, 4, 1}), 1.0f},
      {"1x1", 1, {3.0f}, {1.0f / 3.0f}, 3.0f},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // MINV overwrites its matrix with the inverse, so it gets a copy and the table stays const.
    std::vector<float> a = c.a;
    std::vector<int> l(c.n), m(c.n);
    // No case expects -99, so a determinant that was never written fails the check.
    float d = -99;
    MINV(a, c.n, d, l, m);
    // The tolerance scales with the determinant; a case with det 0 would get no tolerance at all.
    EXPECT_NEAR(d, c.det, 1.0e-5f * std::fabs(c.det));
    // The bound is absolute near zero and relative for large entries: -24 may be off by 2e-5 * 25
    // = 5e-4.
    for (std::size_t i = 0; i < a.size(); ++i) EXPECT_NEAR(a[i], c.inv[i], 2.0e-5f * (1 + std::fabs(c.inv[i])));
  }
}

// The records in l and m count rows and columns from 1. Both nonzero entries here have size 1, and
// the pivot is the one stored first, at index 1.
TEST(Minv, PivotRecordsAndExactResults) {
  std::vector<float> a = by_columns(2, 2, {0, 1, 1, 0});
  int l[2], m[2];
  float d;
  MINV(a, 2, d, l, m);
  EXPECT_EQ(d, -1.0f);
  EXPECT_EQ(l[0], 2);  // pivot at row 2, column 1
  EXPECT_EQ(m[0], 1);
  std::vector<float> one = {3.0f};
  // Order 1 needs one record each, so spans of length 1 must be enough.
  MINV(one, 1, d, std::span<int>(l, 1), std::span<int>(m, 1));
  EXPECT_EQ(one[0], 1.0f / 3.0f);
  EXPECT_EQ(d, 3.0f);
}

TEST(Minv, SingularMatricesGiveZeroDeterminant) {
  int l[3], m[3];
  float d = -1;
  // The largest entry, 4, is the first pivot. Eliminating with it leaves 1 - 2 * 2 / 4 = 0, so no
  // second pivot remains.
  std::vector<float> a = by_columns(2, 2, {1, 2, 2, 4});
  const std::vector<float> before = a;
  MINV(a, 2, d, l, m);
  EXPECT_EQ(d, 0.0f);
  EXPECT_NE(a, before);  // the first step (pivot 4) has run
  EXPECT_EQ(l[0], 2);
  EXPECT_EQ(m[0], 2);

  std::vector<float> zero = {0.0f};
  MINV(zero, 1, d, l, m);
  EXPECT_EQ(d, 0.0f);
  EXPECT_EQ(zero[0], 0.0f);

  // Rank 2 in 3x3.
  std::vector<float> r2 = by_columns(3, 3, {1, 2, 3, 4, 5, 6, 7, 8, 9});
  MINV(r2, 3, d, l, m);
  // The comparison is exact: a last pivot left as a small rounding residue would make d nonzero
  // and fail.
  EXPECT_EQ(d, 0.0f);

  std::vector<float> nan = by_columns(2, 2, {NAN, 0, 0, 0});
  MINV(nan, 2, d, l, m);
  // This also rules out a NaN determinant, since NaN compares equal to nothing.
  EXPECT_EQ(d, 0.0f);

  // Order 0 gives the empty product, 1, and must leave the storage alone.
  std::vector<float> untouched = {5.0f};
  MINV(untouched, 0, d, l, m);
  EXPECT_EQ(d, 1.0f);
  EXPECT_EQ(untouched[0], 5.0f);
}

TEST(Minv, SixBySixTimesItsInverseIsIdentity) {
  // A = diag(p) + u v': det A = prod(p) * (1 + sum v_i u_i / p_i).
  const double p[6] = {2, 3, 1, 4, 5, 2};
  const double u[6] = {1, 2, -1, 0.5, 1, -2};
  const double v[6] = {0.5, -1, 1, 2, 0.25, 1};
  std::vector<float> a(36);
  double det = 1, sum = 1;
  for (int i = 0; i < 6; ++i) {
    det *= p[i];
    sum += v[i] * u[i] / p[i];
    for (int j = 0; j < 6; ++j) a[i + j * 6] = static_cast<float>((i == j ? p[i] : 0.0) + u[i] * v[j]);
  }
  // With these numbers the diagonal product is 240 and the factor is -67/60, so the determinant is
  // -268.
  det *= sum;
  // MINV works in place, and a is still needed for the products below.
  std::vector<float> inv = a;
  int l[6], m[6];
  float d;
  MINV(inv, 6, d, l, m);
  EXPECT_NEAR(d, det, 1.0e-5 * std::fabs(det));
  std::vector<float> prod(36);
  GMPRD(a, inv, prod, 6, 6, 6);
  for (int i = 0; i < 6; ++i)
    for (int j = 0; j < 6; ++j) EXPECT_NEAR(prod[i + j * 6], i == j ? 1.0f : 0.0f, 1.0e-5f) << i << "," << j;
  // The inverse is checked from both sides, since rounding may spoil one product more than the
  // other.
  GMPRD(inv, a, prod, 6, 6, 6);
  for (int i = 0; i < 6; ++i)
    for (int j = 0; j < 6; ++j) EXPECT_NEAR(prod[i + j * 6], i == j ? 1.0f : 0.0f, 1.0e-5f) << i << "," << j;
}

TEST(Products, GeneralAndTransposeProducts) {
  // (1 2 3; 4 5 6) * (1 0; 0 1; 2 -1) = (7 -1; 16 -1).
  const auto a = by_columns(2, 3, {1, 2, 3, 4, 5, 6});
  const auto b = by_columns(3, 2, {1, 0, 0, 1, 2, -1});
  // The old contents of -9 would show up if the product were added to r instead of replacing it.
  std::vector<float> r(4, -9);
  GMPRD(a, b, r, 2, 3, 2);
  EXPECT_EQ(r, by_columns(2, 2, {7, -1, 16, -1}));

  // transpose(A) * B with A = (1 2; 3 4) held 1, 3, 2, 4 and B = (1; 1).
  const std::vector<float> a2 = {1, 3, 2, 4}, ones = {1, 1};
  std::vector<float> r2(2);
  GTPRD(a2, ones, r2, 2, 2, 1);
  EXPECT_EQ(r2, (std::vector<float>{4, 6}));

  // transpose(A) * B equals the general product of the transposed matrix.
  const auto at = by_columns(3, 2, {1, 4, 2, 5, 3, 6});  // transpose of a
  const auto b2 = by_columns(2, 2, {1, -2, 0.5f, 3});
  std::vector<float> t1(6), t2(6);
  // GTPRD takes the dimensions of a as stored, 2 rows by 3 columns, while GMPRD takes those of the
  // transpose; both results are 3 by 2.
  GTPRD(a, b2, t1, 2, 3, 2);
  GMPRD(at, b2, t2, 3, 2, 2);
  // Exact equality holds because every product and sum here is a small multiple of one half.
  EXPECT_EQ(t1, t2);

  // Eight-byte twins.
  const std::vector<double> da = {1, 3, 2, 4}, db = {1, 1};
  std::vector<double> dr(2);
  // The storage 1, 3, 2, 4 is the matrix (1 2; 3 4), so the plain product gives the row sums 3 and
  // 7 and the transposed one the column sums 4 and 6.
  DGMPRD(da, db, dr, 2, 2, 1);
  EXPECT_EQ(dr, (std::vector<double>{3, 7}));
  DGTPRD(da, db, dr, 2, 2, 1);
  EXPECT_EQ(dr, (std::vector<double>{4, 6}));
}

TEST(Products, EmptyDimensions) {
  const std::vector<float> a = {1, 2}, b = {3, 4};
  std::vector<float> r(4, 7.0f);
  GMPRD(a, b, r, 2, 0, 2);  // inner dimension 0: the product is zero
  EXPECT_EQ(r, (std::vector<float>(4, 0.0f)));
  r.assign(4, 7.0f);
  GMPRD(a, b, r, 2, 1, 0);  // no columns: nothing written
  EXPECT_EQ(r, (std::vector<float>(4, 7.0f)));
  // With no rows in the factors each sum is empty, but the 2 by 2 result still exists and is set
  // to zero.
  GTPRD(a, b, r, 0, 2, 2);
  EXPECT_EQ(r, (std::vector<float>(4, 0.0f)));
}

TEST(Products, ComplexAndMixed) {
  // (1+i  2) * (1-i; i) = (1+i)(1-i) + 2i = 2 + 2i.
  const std::vector<C> a = {{1, 1}, {2, 0}};
  const std::vector<C> b = {{1, -1}, {0, 1}};
  std::vector<C> r(1);
  CGMPRD(a, b, r, 1, 2, 1);
  EXPECT_EQ(r[0], C(2, 2));
  // Real (2x2) times complex (2x1).
  const auto ra = by_columns(2, 2, {1, 2, 3, 4});
  const std::vector<C> cb = {{1, 1}, {0, -1}};
  std::vector<C> cr(2);
  // The first row gives 1 * (1+i) + 2 * (-i) = 1 - i.
  GMPDCX(ra, cb, cr, 2, 2, 1);
  EXPECT_EQ(cr[0], C(1, -1));
  EXPECT_EQ(cr[1], C(3, -1));
  // The transpose pairs the columns of ra with cb: 1 * (1+i) + 3 * (-i) = 1 - 2i.
  GTPDCX(ra, cb, cr, 2, 2, 1);
  EXPECT_EQ(cr[0], C(1, -2));
  EXPECT_EQ(cr[1], C(2, -2));
}

TEST(Products, SmallProductsMayWorkInPlace) {
  const auto am = by_columns(3, 3, {1, 2, 0, 0, 1, 0, 3, 0, 1});
  std::vector<float> v = {1, 2, 3};
  // The vector is both factor and result. The last row, (3 0 1), needs the old v[0]: 3 * 1 + 3 =
  // 6, whereas the new value 5 would give 18.
  MATPRD(am, v, v, 3, 6);
  EXPECT_EQ(v, (std::vector<float>{5, 2, 6}));
  std::vector<C> cv = {{1, 1}, {0, 2}, {1, 0}};
  CMATPD(am, cv, cv, 3, 6);
  EXPECT_EQ(cv[0], C(1, 5));
  EXPECT_EQ(cv[1], C(0, 2));
  EXPECT_EQ(cv[2], C(4, 3));
}

TEST(Rotation, TurnsAndTurnsBack) {
  // A quarter turn: flag 0 applies the matrix, and a nonzero flag applies its transpose, which
  // turns back.
  const auto rot = by_columns(2, 2, {0, -1, 1, 0});
  std::vector<float> v = {1, 0};
  ROTGLB(rot, v, 2, 0);
  EXPECT_EQ(v, (std::vector<float>{0, 1}));
  v = {1, 0};
  ROTGLB(rot, v, 2, 1);
  EXPECT_EQ(v, (std::vector<float>{0, -1}));
  v = {0.3f, -0.8f};
  ROTGLB(rot, v, 2, 0);
  ROTGLB(rot, v, 2, -5);  // any nonzero flag is true
  // Entries of 0, 1 and -1 cause no rounding, so the round trip is exact.
  EXPECT_EQ(v, (std::vector<float>{0.3f, -0.8f}));
}

using MatrixStops = qtest::ConsoleTest;

TEST_F(MatrixStops, SmallProductAboveOrderSixWaitsAndStops) {
  std::vector<float> am(49, 1.0f), v(7, 1.0f);
  // The empty line answers the pause; the second must still be waiting afterwards.
  answers("\nnext\n");
  EXPECT_EQ(stop_status([&] { MATPRD(am, v, v, 7, 6); }), 1);
  EXPECT_EQ(screen(),
            "  Too many dimensions specified in MATPRD; contact Marvane\n"
            "  Press <RETURN> to continue...\n");
  std::string line;
  ASSERT_TRUE(qio::read_line(5, line));
  EXPECT_EQ(line, "next");  // exactly one line read as the pause
  // The stop comes before any result is written; a finished product would have put 7 in each
  // element.
  EXPECT_EQ(v, std::vector<float>(7, 1.0f));
}

TEST_F(MatrixStops, ServerModeStopsWithoutReading) {
  ASSERT_EQ(qio::open_unit(41, "Diagnostics.qrpt", qio::Form::Text, qio::Mode::Write), 0);
  std::vector<float> am(49, 1.0f);
  std::vector<C> v(7);
  answers("first\n");
  EXPECT_EQ(stop_status([&] { CMATPD(am, v, v, 7, 41); }), 1);
  // The file is read without closing the unit here, so the text must already be written out once
  // the run has stopped.
  EXPECT_EQ(qtest::slurp("Diagnostics.qrpt"),
            "  Too many dimensions specified in CMATPD; contact Marvane\r\n"
            "  Press <RETURN> to continue...\r\n"
            " >>> Unattended run: no one can answer; the run stops.\r\n");
  std::string line;
  // The prepared answer is still unread, which shows that the pause was skipped.
  ASSERT_TRUE(qio::read_line(5, line));
  EXPECT_EQ(line, "first");
}

TEST_F(MatrixStops, ProgrammingFaultsStop) {
  std::vector<float> a(36, 1.0f), small(35, 1.0f), v(7, 1.0f);
  int l[6], m[6];
  float d;
  // Order 6 needs 36 elements, one more than this vector has.
  EXPECT_EQ(stop_status([&] { MINV(small, 6, d, l, m); }), 1);
  // Both arrays are long enough for order 7, so it is the order itself that is refused.
  EXPECT_EQ(stop_status([&] { ROTGLB(std::vector<float>(49, 0.0f), v, 7, 0); }), 1);
  EXPECT_EQ(stop_status([&] { GMPRD(a, a, a, 6, 6, 6); }), 1);  // result over a factor
  EXPECT_EQ(stop_status([&] { GMPRD(a, a, small, 6, 6, 6); }), 1);
  EXPECT_NE(errors().find("MINV"), std::string::npos);
}

}  // namespace
