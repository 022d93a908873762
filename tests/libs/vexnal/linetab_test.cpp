// Layered line tables: blends, bracket search and the three interpolations, in
// both widths, against functions a layer-blend and linear interpolation must
// reproduce exactly (all values dyadic, so no rounding enters).
#include <gtest/gtest.h>

#include <span>
#include <vector>

#include "support/console_fixture.h"
#include "vexnal/linetab.h"
#include "vexnal/tables.h"

namespace {

constexpr int kRows = vexnal::kLayerRows;
constexpr int kLayers = 4;

// Bilinear in the row abscissa x and the layer coordinate s.
template <class T>
T bilinear(T x, T s) {
  return T(1) + T(2) * x + T(3) * s + T(0.5) * x * s;
}

// table(row, layer), rows and layers from 1, layer stride 90.
template <class T>
struct Layered {
  std::vector<T> v = std::vector<T>(kRows * kLayers, T(-999));
  T& at(int row, int layer) { return v[(layer - 1) * kRows + (row - 1)]; }
  // The lower-layer column handed to the routines.
  std::span<const T> column(int layer) const { return std::span<const T>(v).subspan((layer - 1) * kRows); }
};

template <class T>
struct Family;
template <>
struct Family<float> {
  static float midlay(std::span<const float> a, float d) { return MIDLAY(a, d); }
  static void search(std::span<const float> w, float d, float wp, int& ier, int& min, int n) {
    BSRCHQ(w, d, wp, ier, min, n);
  }
  static void q(std::span<const float> x, std::span<const float> y, float xv, float& yv, int m, float d) {
    INTRPQ(x, y, xv, yv, m, d);
  }
  static void r(std::span<const float> x, std::span<const float> y, float xv, float& yv, int m, float d) {
    INTRPR(x, y, xv, yv, m, d);
  }
  static void s(std::span<const float> x, std::span<const float> y, float xv, float& yv, int m, float d) {
    INTRPS(x, y, xv, yv, m, d);
  }
};
template <>
struct Family<double> {
  static double midlay(std::span<const double> a, double d) { return MDLYDP(a, d); }
  static void search(std::span<const double> w, double d, double wp, int& ier, int& min, int n) {
    BSRCDP(w, d, wp, ier, min, n);
  }
  static void q(std::span<const double> x, std::span<const double> y, double xv, double& yv, int m, double d) {
    INTDPQ(x, y, xv, yv, m, d);
  }
  static void r(std::span<const double> x, std::span<const double> y, double xv, double& yv, int m, double d) {
    INTDPR(x, y, xv, yv, m, d);
  }
  static void s(std::span<const double> x, std::span<const double> y, double xv, double& yv, int m, double d) {
    INTDPS(x, y, xv, yv, m, d);
  }
};

template <class T>
class LineTables : public ::testing::Test {};
using Widths = ::testing::Types<float, double>;
TYPED_TEST_SUITE(LineTables, Widths);

TYPED_TEST(LineTables, BlendGivesLayersAndExtrapolates) {
  using T = TypeParam;
  using F = Family<T>;
  Layered<T> t;
  t.at(5, 2) = T(2);
  t.at(5, 3) = T(6);
  const auto col = t.column(2).subspan(4);
  EXPECT_EQ(F::midlay(col, T(0)), T(2));
  EXPECT_EQ(F::midlay(col, T(1)), T(6));
  EXPECT_EQ(F::midlay(col, T(0.25)), T(3));
  EXPECT_EQ(F::midlay(col, T(1.5)), T(8));    // 1.5 * 6 - 0.5 * 2
  EXPECT_EQ(F::midlay(col, T(-0.5)), T(0));  // below the lower layer
}

TYPED_TEST(LineTables, BilinearFunctionIsReproducedExactly) {
  using T = TypeParam;
  using F = Family<T>;
  const int nrows = 12;
  Layered<T> x, y, xs, plain_x, plain_y;
  plain_x.v.assign(kRows, T(0));
  plain_y.v.assign(kRows, T(0));
  for (int layer = 1; layer <= kLayers; ++layer) {
    for (int row = 1; row <= nrows; ++row) {
      const T a = T(row);
      x.at(row, layer) = a;                                  // abscissae the same in every layer
      y.at(row, layer) = bilinear(a, T(layer));              // ordinates bilinear
      xs.at(row, layer) = a * T(layer);                      // abscissae scaled by the layer
      plain_x.v[row - 1] = a;
      plain_y.v[row - 1] = a;
    }
  }
  for (int lower : {1, 2, 3}) {
    for (T d : {T(0), T(0.25), T(0.5), T(1), T(1.5)}) {
      const T s = T(lower) + d;
      for (T xv : {T(1), T(2.75), T(5.5), T(11.25), T(12)}) {
        SCOPED_TRACE(testing::Message() << "layer " << lower << " dellay " << d << " x " << xv);
        int ier = -1, min = -1;
        F::search(x.column(lower), d, xv, ier, min, nrows);
        EXPECT_EQ(ier, 0);
        T yv = -1;
        F::q(x.column(lower), y.column(lower), xv, yv, min, d);  // both layered
        EXPECT_EQ(yv, bilinear(xv, s));
        F::s(plain_x.v, y.column(lower), xv, yv, min, d);  // plain abscissae, layered ordinates
        EXPECT_EQ(yv, bilinear(xv, s));

        // Layered abscissae a*s against the plain column a: the inverse reading.
        const T xq = xv * s;
        F::search(xs.column(lower), d, xq, ier, min, nrows);
        F::r(xs.column(lower), plain_y.v, xq, yv, min, d);
        EXPECT_EQ(yv, xv);
      }
      // Beyond the last row: extrapolated along the last pair.
      T yv = -1;
      F::q(x.column(lower), y.column(lower), T(14), yv, nrows - 1, d);
      EXPECT_EQ(yv, bilinear(T(14), s));
    }
  }
}

TYPED_TEST(LineTables, SearchCodesComeFromTheLowerLayerBracketFromTheBlend) {
  using T = TypeParam;
  using F = Family<T>;
  // Lower layer 0..10, upper layer 5..15, ascending.
  Layered<T> t;
  for (int row = 1; row <= 11; ++row) {
    t.at(row, 1) = T(row - 1);
    t.at(row, 2) = T(row + 4);
  }
  int ier = -1, min = -1;
  F::search(t.column(1), T(1), T(12), ier, min, 11);
  EXPECT_EQ(ier, 2);   // above the lower layer's end values
  EXPECT_EQ(min, 7);   // upper values 11, 12 at rows 7, 8
  F::search(t.column(1), T(1), T(2), ier, min, 11);
  EXPECT_EQ(ier, 0);   // inside the lower layer, below the blended column
  EXPECT_EQ(min, 1);
  F::search(t.column(1), T(0.5), T(-1), ier, min, 11);
  EXPECT_EQ(ier, 1);
  EXPECT_EQ(min, 1);
  // A single row: compared with W(1) alone.
  F::search(t.column(1), T(0.5), T(0), ier, min, 1);
  EXPECT_EQ(ier, 0);
  EXPECT_EQ(min, 1);
  F::search(t.column(1), T(0.5), T(3), ier, min, 1);
  EXPECT_EQ(ier, 2);
}

TYPED_TEST(LineTables, DescendingBlendedColumn) {
  using T = TypeParam;
  using F = Family<T>;
  Layered<T> t;
  for (int row = 1; row <= 20; ++row) {
    t.at(row, 1) = T(100 - 4 * row);
    t.at(row, 2) = T(120 - 4 * row);
  }
  for (T wp : {T(95), T(80), T(72), T(33)}) {
    int ier, min;
    F::search(t.column(1), T(0.5), wp, ier, min, 20);
    const T hi = F::midlay(t.column(1).subspan(min - 1), T(0.5));
    const T lo = F::midlay(t.column(1).subspan(min), T(0.5));
    EXPECT_GE(hi, wp);
    EXPECT_LT(lo, wp);
  }
}

TEST(LineTablesPlain, ZeroBlendSearchesLikeBsrch) {
  std::vector<float> t(2 * kRows, 50.0f);
  const float lower[] = {3, 4.5f, 4.5f, 7, 9.25f, 12, 20, 21};
  for (int i = 0; i < 8; ++i) t[i] = lower[i];
  for (float wp : {0.0f, 3.0f, 4.5f, 5.0f, 12.0f, 20.5f, 21.0f, 30.0f}) {
    int ier1, min1, ier2, min2;
    BSRCHQ(t, 0.0f, wp, ier1, min1, 8);
    BSRCH(lower, wp, ier2, min2, 8);
    EXPECT_EQ(ier1, ier2) << wp;
    EXPECT_EQ(min1, min2) << wp;
  }
}

using LineTableFaults = qtest::ConsoleTest;

TEST_F(LineTableFaults, ShortSpansAndBadCountsStop) {
  std::vector<float> t(kRows + 5, 1.0f);
  int ier, min;
  float y;
  EXPECT_EQ(stop_status([&] { BSRCHQ(t, 0.5f, 1.0f, ier, min, 6); }), 1);   // upper layer not reached
  EXPECT_EQ(stop_status([&] { BSRCHQ(t, 0.5f, 1.0f, ier, min, 0); }), 1);
  EXPECT_EQ(stop_status([&] { BSRCHQ(t, 0.5f, 1.0f, ier, min, 91); }), 1);
  EXPECT_EQ(stop_status([&] { MIDLAY(std::span<const float>(t).first(90), 0.5f); }), 1);
  EXPECT_EQ(stop_status([&] { INTRPQ(t, t, 1.0f, y, 5, 0.5f); }), 1);
  EXPECT_EQ(stop_status([&] { INTRPS(t, t, 1.0f, y, 0, 0.5f); }), 1);
  EXPECT_EQ(stop_status([&] { INTRPQ(t, t, 1.0f, y, 4, 0.5f); }), -1);  // rows 4, 5 of both layers are there
}

}  // namespace
