// Mode shapes, mode identification, root ordering and the normal-mode driver.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <complex>
#include <string>
#include <vector>

#include "lowfreq/damping/modal_damping.h"
#include "lowfreq/modes/eigen_mode.h"
#include "lowfreq/modes/mode_shapes.h"
#include "lowfreq/slow_drift_model.h"
#include "support/console_fixture.h"
#include "support/prompts.h"

namespace {

using lftest::cd;
using lftest::cf;

using qtest::kAsk;

class NormalModes : public qtest::ConsoleTest {
 protected:
  // The three modes of a weakly coupled system of nearly one frequency
  // against its true roots and null vectors (defined below its test).
  void coupled_modes_of_nearly_one_frequency(double Lct, double Kr, double Kphi);
};

CMatrix3 diag3(cf a, cf b, cf c) {
  CMatrix3 M;
  M(1, 1) = a;
  M(2, 2) = b;
  M(3, 3) = c;
  return M;
}

// ---- cofactors and null vectors ----

TEST(ModeShapes, CofactorsOfTheIdentityAndOutOfRangeIndices) {
  const CMatrix3 I = diag3(1, 1, 1);
  EXPECT_EQ(COFAC_COMP(I, 2, 2), cf(1, 0));
  EXPECT_EQ(COFAC_COMP(I, 1, 2), cf(0, 0));
  CMatrix3 M;
  for (int i = 1; i <= 3; ++i)
    for (int j = 1; j <= 3; ++j) M(i, j) = cf(static_cast<float>(i * i + j * j * j), static_cast<float>(j - 2 * i + i * j));
  for (int j = 1; j <= 3; ++j) {
    EXPECT_EQ(COFAC_COMP(M, 0, j), COFAC_COMP(M, 3, j));
    EXPECT_EQ(COFAC_COMP(M, 4, j), COFAC_COMP(M, 3, j));
  }
  // Row expansion: sum_j M(1,j) C(1,j) = det M, and sum_j M(2,j) C(1,j) = 0.
  cd det = 0, alien = 0;
  for (int j = 1; j <= 3; ++j) {
    det += cd(M(1, j)) * cd(COFAC_COMP(M, 1, j));
    alien += cd(M(2, j)) * cd(COFAC_COMP(M, 1, j));
  }
  cd D[3][3];
  for (int i = 0; i < 3; ++i)
    for (int j = 0; j < 3; ++j) D[i][j] = cd(M.m[i][j]);
  EXPECT_LT(std::abs(det - lftest::det3(D)), 1e-4 * std::abs(det));
  EXPECT_LT(std::abs(alien), 1e-4);
}

TEST_F(NormalModes, NullVectorOfASingularMatrix) {
  std::complex<float> v[3];
  EIGENVEC(v, diag3(0, 1, 1), 6, 5);
  EXPECT_EQ(v[0], cf(1, 0));
  EXPECT_EQ(v[1], cf(0, 0));
  EXPECT_EQ(v[2], cf(0, 0));
  EXPECT_EQ(screen(), "");

  // A rank-2 complex matrix: the returned vector is a unit null vector.
  CMatrix3 M;
  const cf r1[3] = {cf(1, 1), cf(2, -1), cf(0.5f, 0)};
  const cf r2[3] = {cf(0, 1), cf(-1, 0), cf(3, 2)};
  for (int j = 0; j < 3; ++j) {
    M.m[0][j] = r1[j];
    M.m[1][j] = r2[j];
    M.m[2][j] = cf(2, 0) * r1[j] - cf(0, 1) * r2[j];
  }
  EIGENVEC(v, M, 6, 5);
  double len = 0;
  for (const cf& c : v) len += std::norm(cd(c));
  EXPECT_NEAR(len, 1.0, 1e-6);
  for (int i = 0; i < 3; ++i) {
    cd r = 0;
    for (int j = 0; j < 3; ++j) r += cd(M.m[i][j]) * cd(v[j]);
    EXPECT_LT(std::abs(r), 1e-5);
  }
  EXPECT_EQ(screen(), "");
}

TEST_F(NormalModes, QuestionableNullVectorAsksOnce) {
  const std::string msg =
      "\n +=> Questionable Eigenvector in GET_EINGENVEC!\n"
      "     If you have eliminated all other error messages, please report this to\n"
      "     Marvane...\n\n" +
      kAsk;
  answers("\n\n");
  std::complex<float> v[3];
  EIGENVEC(v, diag3(0, 0.03f, 0.03f), 6, 5);  // largest cofactor row sum 0.0009
  EXPECT_EQ(screen(), msg);
  EXPECT_EQ(std::abs(v[0]), 1.0f);
  clear_screen_text();
  EIGENVEC(v, CMatrix3{}, 6, 5);
  EXPECT_EQ(screen(), msg);
  for (const cf& c : v) EXPECT_EQ(c, cf(0, 0));
  clear_screen_text();
  answers("a\n");
  EXPECT_EQ(stop_status([&] { EIGENVEC(v, CMatrix3{}, 6, 5); }), qio::kExitAbort);
}

// Surge and sway roots that agree to the root finder's precision (a platform
// alike along x and y): A is diag(d1, d2, big) with d1, d2 at round-off, its
// cofactor rows are questionable, and the two modes get the two orthogonal
// shapes of the null plane, each a null vector of A; a sound row is left to
// EIGENVEC.
TEST_F(NormalModes, ARootSharedByTwoModesGivesOrthogonalShapesOfItsNullPlane) {
  const CMatrix3 A = diag3(2.2e-5f, -3.6e-5f, 0.2167f);
  cf first[3][3] = {};
  ASSERT_TRUE(DEGENERATE_EIGENVEC(first[0], A, 2, first, 0));
  EXPECT_EQ(first[0][0], cf(0, 0));
  EXPECT_EQ(first[0][1], cf(1, 0));
  EXPECT_EQ(first[0][2], cf(0, 0));
  // The next mode of the same root, preferring the yaw axis that A's large
  // row excludes: the remaining direction of the plane.
  ASSERT_TRUE(DEGENERATE_EIGENVEC(first[1], A, 3, first, 1));
  EXPECT_EQ(first[1][0], cf(1, 0));
  EXPECT_EQ(first[1][1], cf(0, 0));
  EXPECT_EQ(first[1][2], cf(0, 0));
  // A coupled rank-one matrix: a unit null vector orthogonal to the first.
  CMatrix3 R;
  const cf r[3] = {cf(0.1f, 0.05f), cf(-0.2f, 0), cf(0.3f, 0.1f)};
  for (int i = 0; i < 3; ++i)
    for (int j = 0; j < 3; ++j) R.m[i][j] = cf(static_cast<float>(i + 1), 0) * r[j];
  cf shapes[2][3] = {};
  ASSERT_TRUE(DEGENERATE_EIGENVEC(shapes[0], R, 1, shapes, 0));
  ASSERT_TRUE(DEGENERATE_EIGENVEC(shapes[1], R, 2, shapes, 1));
  cd dot = 0;
  for (int k = 0; k < 2; ++k) {
    double len = 0;
    cd s = 0;
    for (int j = 0; j < 3; ++j) {
      len += std::norm(cd(shapes[k][j]));
      s += cd(r[j]) * cd(shapes[k][j]);
    }
    EXPECT_NEAR(len, 1.0, 1e-6);
    EXPECT_LT(std::abs(s), 1e-6);
  }
  for (int j = 0; j < 3; ++j) dot += std::conj(cd(shapes[0][j])) * cd(shapes[1][j]);
  EXPECT_LT(std::abs(dot), 1e-6);
  // A sound cofactor row: EIGENVEC's case.
  cf v[3] = {};
  EXPECT_FALSE(DEGENERATE_EIGENVEC(v, diag3(0, 1, 1), 1, first, 0));
  // Rank two with a questionable row: its null vector, quietly.
  EXPECT_TRUE(DEGENERATE_EIGENVEC(v, diag3(0, 0.03f, 0.03f), 2, first, 0));
  EXPECT_EQ(v[0], cf(1, 0));
  EXPECT_EQ(screen(), "");
}

// A double root as the root finder returns it: split into two roots a few
// parts in a thousand apart (surge and sway of a platform alike along x and
// y, the yaw root apart).  At each, A is diag(d1, d2, c) with d1, d2 about 1%
// of c: its cofactor rows are questionable, yet the plane of e1 and e2 is
// the null plane to the root finder's precision.  The two modes get one
// unit axis each (the one the larger cofactor row names, then the other),
// quietly; a root whose cofactor row names its shape keeps that shape,
// whatever mode number it has.
TEST_F(NormalModes, ASplitDoubleRootGivesOneAxisOfItsPlaneToEachMode) {
  cf shapes[3][3] = {{cf(0, 0), cf(0, 0), cf(1, 0)}};  // mode 1: the yaw root
  const CMatrix3 A2 = diag3(-0.00211839145f, -0.00211326545f, 0.217875794f);
  const CMatrix3 A3 = diag3(0.00208959449f, 0.00209472049f, 0.222083777f);
  ASSERT_TRUE(DEGENERATE_EIGENVEC(shapes[1], A2, 2, shapes, 1));
  ASSERT_TRUE(DEGENERATE_EIGENVEC(shapes[2], A3, 3, shapes, 2));
  const cf e2[3] = {cf(0, 0), cf(-1, 0), cf(0, 0)};  // row 2's cofactor, a11 * a33 < 0
  const cf e1[3] = {cf(1, 0), cf(0, 0), cf(0, 0)};   // row 1's cofactor, a22 * a33 > 0
  for (int j = 0; j < 3; ++j) {
    EXPECT_EQ(shapes[1][j], e2[j]) << j;
    EXPECT_EQ(shapes[2][j], e1[j]) << j;
  }
  // Exactly alike along x and y: the first cofactor row names e1 at both
  // roots; the second mode takes the other axis of the plane.
  const CMatrix3 S = diag3(0.0021f, 0.0021f, 0.22f);
  cf alike[2][3] = {};
  ASSERT_TRUE(DEGENERATE_EIGENVEC(alike[0], S, 1, alike, 0));
  ASSERT_TRUE(DEGENERATE_EIGENVEC(alike[1], S, 2, alike, 1));
  EXPECT_EQ(std::abs(alike[0][0]), 1.0f);
  EXPECT_EQ(std::abs(alike[1][1]), 1.0f);
  // Two roots 0.1% apart (surge and sway of a platform nearly alike): the
  // x-shape of the first, numbered as the second mode, stays the x-shape.
  cf near[3] = {};
  ASSERT_TRUE(DEGENERATE_EIGENVEC(near, diag3(0.0f, 0.002f, 0.22f), 2, alike, 0));
  EXPECT_EQ(std::abs(near[0]), 1.0f);
  EXPECT_EQ(screen(), "");
}

// ---- identification ----

ModeShapes* shapes_with_moduli(ModeShapes& C, const float (&m)[3][3]) {
  for (int k = 0; k < 3; ++k)
    for (int i = 0; i < 3; ++i) C[k][i] = cf(m[k][i], 0);
  return &C;
}

TEST(ModeIdentification, SpreadAndSinglePointRules) {
  EXPECT_EQ(PERMUTE(3, 1), 1);
  EXPECT_EQ(PERMUTE(3, 2), 2);
  EXPECT_EQ(PERMUTE(1, 2), 3);
  ModeShapes C{};
  // Coordinate 1 moduli per mode (0.5, 0.5, 0.1).
  const float m[3][3] = {{0.5f, 0.1f, 0.2f}, {0.5f, 0.9f, 0.1f}, {0.1f, 0.3f, 0.95f}};
  shapes_with_moduli(C, m);
  EXPECT_EQ(SPRD_SURG(C, 1), 2);
  EXPECT_EQ(SPRD_SURG(C, 2), 2);
  EXPECT_EQ(SPRD_SURG(C, 3), 3);
  EXPECT_EQ(SPM_SURG(C), 3);
  const float m2[3][3] = {{0.2f, 0, 0}, {0.9f, 0, 0}, {0.5f, 0, 0}};
  shapes_with_moduli(C, m2);
  EXPECT_EQ(SPM_SURG(C), 2);
}

TEST(ModeIdentification, SinglePointSwayAndYawFromPhases) {
  ModeShapes C{};
  int iSwy = 0, iYaw = 0;
  C[0][1] = cf(0.3f, 0.3f);
  C[0][2] = cf(0.1f, 0.12f);  // in phase with p
  SPM_SW_YW(C, 3, iSwy, iYaw);
  EXPECT_EQ(iSwy, 1);
  EXPECT_EQ(iYaw, 2);
  C[0][2] = cf(-0.1f, -0.12f);  // in opposition
  SPM_SW_YW(C, 3, iSwy, iYaw);
  EXPECT_EQ(iSwy, 2);
  EXPECT_EQ(iYaw, 1);
}

TEST(ModeIdentification, ColumnsReorderedAndDuplicated) {
  ModeShapes C{};
  for (int k = 0; k < 3; ++k)
    for (int i = 0; i < 3; ++i) C[k][i] = cf(static_cast<float>(10 * (k + 1) + i), 0);
  SORT_CVEC(C, 3, 1, 2);
  EXPECT_EQ(C[0][0], cf(30, 0));
  EXPECT_EQ(C[1][2], cf(12, 0));
  EXPECT_EQ(C[2][1], cf(21, 0));
  SORT_CVEC(C, 2, 2, 2);
  for (int k = 0; k < 3; ++k) EXPECT_EQ(C[k][0], cf(10, 0));
}

TEST(ModeIdentification, VesselAxisMakeUp) {
  ModeShapes C{};
  C[0][0] = cf(0.6f, 0.0f), C[0][1] = cf(0.0f, 0.8f), C[0][2] = cf(0, 0);
  C[1][0] = cf(0, 0), C[1][1] = cf(1, 0), C[1][2] = cf(0, 0.5f);
  ModeAmplitudes amps;
  XYZ_EIGEN(C, cf(0, 0), cf(1, 0), cf(0, 0), amps);  // Q = 0, no yaw arm; mode 3 zero
  EXPECT_FLOAT_EQ(amps[0][0], 0.6f);
  EXPECT_FLOAT_EQ(amps[0][1], 0.8f);
  EXPECT_FLOAT_EQ(amps[0][2], 0.0f);
  EXPECT_FLOAT_EQ(amps[1][1], 1.0f / std::sqrt(1.25f));
  EXPECT_FLOAT_EQ(amps[1][2], 0.5f / std::sqrt(1.25f));
  for (int i = 0; i < 3; ++i) EXPECT_EQ(amps[2][i], 0.0f);
  // Q = 90 degrees: the radial translation is vessel sway; a yaw arm moves
  // the centre of gravity against the attachment point.
  XYZ_EIGEN(C, cf(2, 0), cf(0, 0), cf(1, 0), amps);
  // mode 2: x = |-z2| = 1, y = |z1 - 2 z3| = |-i| = 1, yaw 0.5
  EXPECT_FLOAT_EQ(amps[1][0], 1.0f / 1.5f);
  EXPECT_FLOAT_EQ(amps[1][1], 1.0f / 1.5f);
  EXPECT_FLOAT_EQ(amps[1][2], 0.5f / 1.5f);
  // An oblique frame: vessel x = c r - s p, vessel y of the centre of gravity
  // = s r + c p - (Lct/r0) yaw, with complex (phased) components.
  ModeShapes D{};
  D[0][0] = cf(0.5f, 0.2f), D[0][1] = cf(-0.1f, 0.7f), D[0][2] = cf(0.03f, -0.02f);
  const double c = 0.6, s = 0.8, e = 4.0;
  XYZ_EIGEN(D, cf(4, 0), cf(0.6f, 0), cf(0.8f, 0), amps);
  const cd z1(D[0][0]), z2(D[0][1]), z3(D[0][2]);
  const double X = std::abs(c * z1 - s * z2), Y = std::abs(s * z1 + c * z2 - e * z3), Z = std::abs(z3);
  const double n = std::sqrt(X * X + Y * Y + Z * Z);
  EXPECT_NEAR(amps[0][0], X / n, 1e-6);
  EXPECT_NEAR(amps[0][1], Y / n, 1e-6);
  EXPECT_NEAR(amps[0][2], Z / n, 1e-6);
}

// ---- root ordering ----

TEST_F(NormalModes, UndampedOrderingOfAllPermutations) {
  std::array<float, 6> v = {-3, -2, -1, 1, 2, 3};
  int orders = 0, three_one_two = 0, three_two_one = 0;
  do {
    cf c[6];
    for (int i = 0; i < 6; ++i) c[i] = cf(v[static_cast<std::size_t>(i)], 1e-7f * static_cast<float>(i + 1));
    SORT_FREQS(false, c, 6, 5);
    ++orders;
    EXPECT_EQ(c[0], cf(3, 0));
    for (const cf& x : c) EXPECT_EQ(x.imag(), 0.0f);
    if (c[1] == cf(1, 0) && c[2] == cf(2, 0)) ++three_one_two;
    if (c[1] == cf(2, 0) && c[2] == cf(1, 0)) ++three_two_one;
  } while (std::next_permutation(v.begin(), v.end()));
  EXPECT_EQ(orders, 720);
  EXPECT_EQ(three_one_two, 240);
  EXPECT_EQ(three_two_one, 480);
  EXPECT_EQ(screen(), "");

  cf c[6] = {cf(2, 0), cf(3, 0), cf(1, 0), cf(-1, 0), cf(-2, 0), cf(-3, 0)};
  SORT_FREQS(false, c, 6, 5);
  const cf want[6] = {cf(3, 0), cf(1, 0), cf(2, 0), cf(-1, 0), cf(-2, 0), cf(-3, 0)};
  for (int i = 0; i < 6; ++i) EXPECT_EQ(c[i], want[i]) << i;
}

TEST_F(NormalModes, DampedOrderingPutsTheThreeOscillatingModesFirst) {
  cf c[6] = {cf(0.3f, -0.01f), cf(-0.3f, -0.01f), cf(0.5f, -0.02f),
             cf(-0.5f, -0.02f), cf(1.2f, -0.05f), cf(-1.2f, -0.05f)};
  SORT_FREQS(true, c, 6, 5);
  EXPECT_EQ(c[0], cf(1.2f, -0.05f));
  EXPECT_EQ(c[1], cf(0.5f, -0.02f));
  EXPECT_EQ(c[2], cf(0.3f, -0.01f));
  EXPECT_EQ(screen(), "");
}

TEST_F(NormalModes, NonOscillatoryAndGrowingRootsWarnOnceEach) {
  answers("\n\n\n");
  cf c[6] = {cf(0.0001f, -0.01f), cf(-0.0001f, -0.01f), cf(0.5f, -0.02f),
             cf(-0.5f, -0.03f),   cf(1.2f, -0.05f),     cf(-1.2f, -0.05f)};
  SORT_FREQS(true, c, 6, 5);
  EXPECT_EQ(screen(), "\n ++> Non-oscillatory mode in SORT_FREQS\n\n" + kAsk);
  EXPECT_EQ(c[0], cf(1.2f, -0.05f));
  EXPECT_EQ(c[1], cf(0.5f, -0.02f));
  EXPECT_EQ(c[2], cf(0.0f, -0.01f));
  EXPECT_EQ(c[3], cf(0.0f, -0.01f));
  EXPECT_EQ(c[4], cf(-0.5f, -0.03f));

  clear_screen_text();
  cf g[6] = {cf(1, 0.0004f), cf(-1, 0.0006f), cf(2, 0.001f), cf(-2, -0.1f), cf(3, -0.1f), cf(-3, -0.1f)};
  SORT_FREQS(true, g, 6, 5);
  EXPECT_EQ(screen(),
            "\n +=> Exponential growth detected in SORT_FREQS;\n"
            "     If you have eliminated all other error messages, please report this to\n"
            "     Marvane...\n\n" +
                kAsk);
  EXPECT_TRUE(std::find(std::begin(g), std::end(g), cf(1, 0)) != std::end(g));  // 0.0004 cleaned

  clear_screen_text();
  answers("A\n");
  cf h[6] = {cf(1, 0.01f), cf(-1, 0), cf(2, 0), cf(-2, 0), cf(3, 0), cf(-3, 0)};
  EXPECT_EQ(stop_status([&] { SORT_FREQS(true, h, 6, 5); }), qio::kExitAbort);
}

TEST(RootOrdering, MovesToTopAndSwaps) {
  cf c[4] = {cf(1, 0), cf(2, 0), cf(3, 0), cf(4, 0)};
  GO_TO_TOP(c, 3);
  EXPECT_EQ(c[0], cf(3, 0));
  EXPECT_EQ(c[1], cf(1, 0));
  EXPECT_EQ(c[2], cf(2, 0));
  EXPECT_EQ(c[3], cf(4, 0));
  GO_TO_TOP(c, 1);
  EXPECT_EQ(c[0], cf(3, 0));
  SWAP_C(c[0], c[3]);
  EXPECT_EQ(c[0], cf(4, 0));
  EXPECT_EQ(c[3], cf(3, 0));
}

// ---- the driver ----

struct ModeRun {
  cf det[7];
  cf freqs[6];
  ModeAmplitudes amps;
  ModeShapes shapes;
  CoefSet3D AA;
};

ModeRun run_modes(const lftest::Physical& p, bool damped, bool spread, int edunit = 6) {
  ModeRun r;
  const SlowDriftTerms t = lftest::terms_of(p);
  EIGEN_MODE(damped, spread, static_cast<float>(p.r0), static_cast<float>(p.Lct), t, edunit, r.det, r.freqs, r.amps,
             r.shapes, r.AA);
  return r;
}

// |A(W) v| relative to the size of A(W), W = -conj(root).
double residual(const ModeRun& r, int k) {
  const cf root = r.freqs[k];
  cd M[3][3];
  lftest::matrix_at(r.AA, cd(-root.real(), root.imag()), M);
  double worst = 0, size = 0;
  for (int i = 0; i < 3; ++i) {
    cd s = 0;
    for (int j = 0; j < 3; ++j) {
      s += M[i][j] * cd(r.shapes[k][j]);
      size = std::max(size, std::abs(M[i][j]));
    }
    worst = std::max(worst, std::abs(s));
  }
  return worst / size;
}

TEST_F(NormalModes, DecoupledSystemGivesUnitShapesAndItsOwnFrequencies) {
  lftest::Physical p;
  p.Q = 0.0;
  p.Lct = 0.0;
  p.Kr = 0.5 * p.Kp * p.Mx / p.My;          // wr2 = 0.5
  p.Kphi = 2.25 * p.Kp * p.Itur / p.My;     // wphi2 = 2.25
  for (bool spread : {true}) {
    const ModeRun r = run_modes(p, false, spread);
    EXPECT_NEAR(r.freqs[0].real(), std::sqrt(0.5f), 2e-6f);
    EXPECT_NEAR(r.freqs[1].real(), 1.0f, 2e-6f);
    EXPECT_NEAR(r.freqs[2].real(), 1.5f, 2e-6f);
    for (int k = 0; k < 3; ++k) {
      EXPECT_EQ(r.freqs[k].imag(), 0.0f);
      for (int i = 0; i < 3; ++i) {
        EXPECT_NEAR(std::abs(r.shapes[k][i]), i == k ? 1.0f : 0.0f, 1e-6f) << spread << k << i;
        EXPECT_NEAR(r.amps[k][i], i == k ? 1.0f : 0.0f, 1e-6f);
      }
    }
  }
  EXPECT_EQ(screen(), "");
}

TEST_F(NormalModes, CoupledShapesAreNullVectorsAndSpanTheThreeModes) {
  lftest::Physical p;
  for (bool damped : {false, true}) {
    if (damped) p.Cx = 900, p.Cy = 1400, p.Cr = 1000, p.Cp = 1300, p.Cphi = 3.0e6;
    for (bool spread : {true, false}) {
      const ModeRun r = run_modes(p, damped, spread);
      for (int k = 0; k < 3; ++k) {
        EXPECT_LT(residual(r, k), 2e-5) << damped << spread << k;
        EXPECT_GT(r.freqs[k].real(), 0.0f);
        if (damped) {
          EXPECT_LT(r.freqs[k].imag(), 0.0f);
        } else {
          EXPECT_EQ(r.freqs[k].imag(), 0.0f);
        }
      }
      EXPECT_NE(r.freqs[0], r.freqs[1]);
      EXPECT_NE(r.freqs[1], r.freqs[2]);
      EXPECT_NE(r.freqs[0], r.freqs[2]);
      // The six roots are the roots of the determinant: pairs s, -conj(s).
      for (int k = 0; k < 3; ++k) {
        const cd s(r.freqs[k]);
        double scale = 0;
        for (int i = 0; i < 7; ++i) scale += std::abs(cd(r.det[i])) * std::pow(std::abs(s), 6 - i);
        EXPECT_LT(std::abs(lftest::poly_at(r.det, 6, s)), 1e-5 * scale);
      }
    }
  }
  EXPECT_EQ(screen(), "");
}

// The vessel's mass M and stiffness diag(K) in (r, p, yaw) of the mooring
// attachment, XSALM = Lct ahead of the centre of gravity: kinetic energy
// (Mx xa'^2 + My (ya' - Lct yaw')^2 + Icg yaw'^2)/2 with xa = c r - s p,
// ya = s r + c p, Itur = Icg + My Lct^2.
struct MassAndStiffness {
  double M[3][3];
  double K[3];
  explicit MassAndStiffness(const lftest::Physical& p) : K{p.Kr, p.Kp, p.Kphi} {
    const double c = std::cos(p.Q), s = std::sin(p.Q);
    const double m[3][3] = {{p.Mx * c * c + p.My * s * s, -c * s * (p.Mx - p.My), -p.My * p.Lct * s},
                            {-c * s * (p.Mx - p.My), p.Mx * s * s + p.My * c * c, -p.My * p.Lct * c},
                            {-p.My * p.Lct * s, -p.My * p.Lct * c, p.Itur}};
    for (int i = 0; i < 3; ++i)
      for (int j = 0; j < 3; ++j) M[i][j] = m[i][j];
  }
  // Element (i, j) of K - l M.
  double entry(int i, int j, double l) const { return (i == j ? K[i] : 0.0) - l * M[i][j]; }
  // The roots l of det(K - l M) = 0, a cubic in l / SCALE from its values at
  // four points.
  std::vector<double> roots(double scale) const {
    const auto det_at = [&](double l) {
      cd D[3][3];
      for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j) D[i][j] = entry(i, j, l);
      return lftest::det3(D).real();
    };
    const double f0 = det_at(0), f1 = det_at(scale), f2 = det_at(2 * scale), f3 = det_at(3 * scale);
    const double a3 = (f3 - 3 * f2 + 3 * f1 - f0) / 6, a2 = (f2 - 2 * f1 + f0) / 2 - 3 * a3, a1 = f1 - f0 - a2 - a3;
    std::vector<double> out;
    for (const cd& l : lftest::durand_kerner({cd(a3), cd(a2), cd(a1), cd(f0)})) out.push_back(l.real() * scale);
    return out;
  }
};

TEST_F(NormalModes, UndampedFrequenciesAreThoseOfTheVesselsMassAndStiffness) {
  // det(K - w^2 M) = 0 gives the frequencies.
  lftest::Physical p;
  p.Q = 0.7;
  p.Lct = 40.0;  // Itur 4e8 > My Lct^2 2.4e8: a positive inertia about the centre of gravity
  p.Kr = 300.0;
  for (bool spread : {true, false}) {
    double wp0 = 0;
    (void)lftest::terms_of(p, &wp0);
    std::vector<double> want;
    for (const double l : MassAndStiffness(p).roots(1e-4)) want.push_back(std::sqrt(l) / wp0);
    std::sort(want.begin(), want.end());
    const ModeRun r = run_modes(p, false, spread);
    std::vector<double> got = {r.freqs[0].real(), r.freqs[1].real(), r.freqs[2].real()};
    std::sort(got.begin(), got.end());
    for (int k = 0; k < 3; ++k) EXPECT_NEAR(got[static_cast<std::size_t>(k)], want[static_cast<std::size_t>(k)],
                                            2e-5 * want[static_cast<std::size_t>(k)]) << spread << k;
  }
}

// The three modes of a platform whose surge, sway and yaw periods lie within
// a few percent of each other (a member hull with one corner column of
// 10,000 m2: its added mass and inertia bring the yaw period to the sway
// period).  The single-precision root finder gives such close roots to about
// a part in a thousand, and A at a root as found holds elements of a few
// hundredths, one of them the root's own error: its cofactor rows sum to
// less than EIGENVEC's 0.001.  Each mode gets the shape of its true root,
// with no message: here the uncoupled axes, against the closed form (the
// frequencies sqrt(wr2), 1 and sqrt(wphi2)).
TEST_F(NormalModes, ModesOfNearlyOneFrequencyGetTheirShapesQuietly) {
  SlowDriftTerms t;
  t.cosQ_m = 1.0f;
  t.sinQ_m = 2.15649351e-07f;
  t.My_m = t.Mr_m = t.Mp_m = 31271.9688f;
  t.wr2_m = 1.01541758f;
  t.wphi2_m = 1.04951537f;
  t.alpha_fac_m = 19.3874416f;
  const double want[3] = {std::sqrt(1.01541758), 1.0, std::sqrt(1.04951537)};  // r, p, yaw
  for (const bool damped : {false, true}) {
    if (damped) {
      t.gamR_m = 0.24199225f;
      t.gamP_m = t.gamY_m = 0.0951094702f;
      t.gamPHI_m = 0.0644032359f;
    }
    ModeRun r;
    EIGEN_MODE(damped, true, 8.87f, 0.0f, t, 6, r.det, r.freqs, r.amps, r.shapes, r.AA);
    EXPECT_EQ(screen(), "") << damped;
    for (int k = 0; k < 3; ++k) {
      // Mode k (surge, sway, yaw) moves along its own axis alone.
      for (int i = 0; i < 3; ++i)
        EXPECT_NEAR(std::abs(r.shapes[k][i]), i == k ? 1.0f : 0.0f, 1e-6f) << damped << k << i;
      // The undamped root, refined with the shape (the root finder gives
      // roots this close to about a part in a thousand).
      if (!damped) {
        EXPECT_NEAR(r.freqs[k].real(), want[k], 1e-6 * want[k]) << k;
      }
    }
  }
}

// The same closeness with the modes coupled (the mean offset 0.1 rad off the
// heading, the attachment 0.1 or 0.5 m off the centre of gravity: the modes
// coupled so weakly that their roots stay a fraction of a percent apart, and
// the root finder's roots leave questionable cofactor rows): each frequency
// is the true one, and each shape the null vector of K - w^2 M there, from
// the vessel's mass and stiffness (as in
// UndampedFrequenciesAreThoseOfTheVesselsMassAndStiffness), in the
// coordinates r/r0, p/r0 and yaw.
TEST_F(NormalModes, CoupledModesOfNearlyOneFrequencyAreTheNullVectorsOfTheirTrueRoots) {
  struct System {
    double Lct, Kr, Kphi;  // the attachment; the radial and yaw stiffness against the others'
  };
  for (const System& sys : {System{0.5, 1.015, 1.05}, System{0.5, 1.03, 1.02}, System{0.1, 1.005, 1.01}})
    coupled_modes_of_nearly_one_frequency(sys.Lct, sys.Kr, sys.Kphi);
}

void NormalModes::coupled_modes_of_nearly_one_frequency(double Lct, double Kr, double Kphi) {
  SCOPED_TRACE("Lct " + std::to_string(Lct) + ", Kr " + std::to_string(Kr) + ", Kphi " + std::to_string(Kphi));
  lftest::Physical p;
  p.Q = 0.1;
  p.Lct = Lct;
  p.Mx = p.My = 1.5e5;
  p.Itur = 4.0e8;
  p.Kp = 500.0;
  p.Kr = Kr * p.Kp;
  p.Kphi = Kphi * p.Kp * p.Itur / p.My;
  const MassAndStiffness mk(p);
  const std::vector<double> roots = mk.roots(1e-3);
  double wp0 = 0;
  (void)lftest::terms_of(p, &wp0);
  const ModeRun r = run_modes(p, false, true);
  EXPECT_EQ(screen(), "");
  for (int k = 0; k < 3; ++k) {
    // The true root nearest the one found.
    const double got = r.freqs[k].real();
    double l = 0, best = 1e30;
    for (const double root : roots) {
      const double w = std::sqrt(root) / wp0;
      if (std::fabs(w - got) < best) best = std::fabs(w - got), l = root;
    }
    EXPECT_LT(best, 1e-6 * got) << k;
    // Its null vector: the cross product of the two rows of K - l M that
    // are furthest from parallel (a row of an axis that the mode moves along
    // nearly alone is nearly zero there), scaled to the coordinates of the
    // shapes.
    double D[3][3];
    for (int i = 0; i < 3; ++i)
      for (int j = 0; j < 3; ++j) D[i][j] = mk.entry(i, j, l);
    double x[3] = {0, 0, 0}, most = -1;
    for (int a = 0; a < 3; ++a) {
      const double* u = D[(a + 1) % 3];
      const double* v = D[(a + 2) % 3];
      const double c[3] = {u[1] * v[2] - u[2] * v[1], u[2] * v[0] - u[0] * v[2], u[0] * v[1] - u[1] * v[0]};
      const double n = c[0] * c[0] + c[1] * c[1] + c[2] * c[2];
      if (n > most) most = n, x[0] = c[0], x[1] = c[1], x[2] = c[2];
    }
    x[0] /= p.r0;
    x[1] /= p.r0;
    cd dot = 0;
    double nx = 0, nv = 0;
    for (int i = 0; i < 3; ++i) {
      dot += std::conj(cd(r.shapes[k][i])) * x[i];
      nx += x[i] * x[i];
      nv += std::norm(cd(r.shapes[k][i]));
    }
    EXPECT_NEAR(std::abs(dot) / std::sqrt(nx * nv), 1.0, 1e-5) << k;
  }
}

TEST_F(NormalModes, FrequenciesDoNotDependOnTheLengthScale) {
  // The same physics written with r0 = 50 and r0 = 0.001: the roots agree.
  // (Mode naming compares moduli of differently scaled components, so a tiny
  // r0 may ask about duplicate indices: the query is answered.)
  answers("\n\n\n");
  lftest::Physical p;
  p.Cx = 900, p.Cy = 1400, p.Cr = 1000, p.Cp = 1300, p.Cphi = 3.0e6;
  p.r0 = 50.0;
  const ModeRun a = run_modes(p, true, true);
  p.r0 = 0.001;
  const ModeRun b = run_modes(p, true, true);
  const auto sorted = [](const cf (&f)[6]) {
    std::array<cf, 6> v;
    std::copy(f, f + 6, v.begin());
    std::sort(v.begin(), v.end(), [](cf x, cf y) { return x.real() < y.real(); });
    return v;
  };
  const auto fa = sorted(a.freqs), fb = sorted(b.freqs);
  for (int k = 0; k < 6; ++k) {
    EXPECT_NEAR(fa[k].real(), fb[k].real(), 1e-5f * std::fabs(fa[k].real())) << k;
    EXPECT_NEAR(fa[k].imag(), fb[k].imag(), 1e-4f * std::fabs(fa[k].imag())) << k;
  }
  EXPECT_EQ(residual(a, 0) < 2e-5 && residual(b, 0) < 2e-5, true);
}

TEST_F(NormalModes, DampedUncoupledModesGiveTheirDampingFactors) {
  // One oscillator per coordinate: the net damping of each mode is c/(M w).
  lftest::Physical p;
  p.Q = 0.0;
  p.Lct = 0.0;
  p.Cr = 2000.0, p.Cp = 1500.0, p.Cphi = 4.0e6;
  const double want[3] = {p.Cr / std::sqrt(p.Kr * p.Mx), p.Cp / std::sqrt(p.Kp * p.My),
                          p.Cphi / std::sqrt(p.Kphi * p.Itur)};
  const ModeRun r = run_modes(p, true, true);
  p.Cr = p.Cp = p.Cphi = 0.0;
  const ModeRun u = run_modes(p, false, true);
  const float rf0[3] = {u.freqs[0].real(), u.freqs[1].real(), u.freqs[2].real()};
  float damp[3];
  NET_DMP(std::span<const cf>(r.freqs, 3), rf0, damp, 6, 5);
  for (int k = 0; k < 3; ++k) EXPECT_NEAR(damp[k], want[k], 1e-4 * want[k]) << k;
}

TEST_F(NormalModes, DuplicateModeIndicesAreRepairedAfterAQuery) {
  // r and p frequencies close together: two coordinates pick the same mode.
  lftest::Physical p;
  p.Kr = 300.0;
  p.Kphi = 2.0e6;
  answers("\n");
  const ModeRun r = run_modes(p, false, true);
  EXPECT_EQ(screen(),
            "\n +=> Two identical mode indices reported in QDYNAM:EIGEN_MODE;\n"
            "     likely produced by degenerate eigenmodes and probably benign.\n"
            "     If you have eliminated all other error messages, please submit this\n"
            "     datafile to Marvane...\n\n" +
                kAsk);
  for (int k = 0; k < 3; ++k) EXPECT_LT(residual(r, k), 2e-5) << k;
  EXPECT_NE(r.freqs[0], r.freqs[1]);
  EXPECT_NE(r.freqs[1], r.freqs[2]);
  EXPECT_NE(r.freqs[0], r.freqs[2]);
  // In server mode the query continues at once.
  ASSERT_EQ(qio::open_unit(41, "Diagnostics.qrpt", qio::Form::Text, qio::Mode::Write), 0);
  clear_screen_text();
  answers("");
  const ModeRun s = run_modes(p, false, true, 41);
  EXPECT_EQ(screen(), "");
  for (int k = 0; k < 3; ++k) EXPECT_EQ(s.freqs[k], r.freqs[k]);
}

TEST_F(NormalModes, AllIndicesEqualAreReportedOnTheScreenUnit) {
  // Three equal uncoupled frequencies: every cofactor vanishes at the roots,
  // all shapes come out alike and all three coordinates name the same mode.
  SlowDriftTerms t;
  t.cosQ_m = 1, t.My_m = 1, t.Mr_m = 1, t.Mp_m = 1, t.wr2_m = 1, t.wphi2_m = 1, t.alpha_fac_m = 1;
  ModeRun r;
  const std::string questionable =
      "\n +=> Questionable Eigenvector in GET_EINGENVEC!\n"
      "     If you have eliminated all other error messages, please report this to\n"
      "     Marvane...\n\n" +
      kAsk;
  answers("\n\n\n\n\n");
  EIGEN_MODE(false, true, 50.0f, 0.0f, t, 6, r.det, r.freqs, r.amps, r.shapes, r.AA);
  EXPECT_EQ(screen(), questionable + questionable + questionable + " Invalid IPROD in Eigen_Modes\n" + kAsk +
                          "\n +=> Two identical mode indices reported in QDYNAM:EIGEN_MODE;\n"
                          "     likely produced by degenerate eigenmodes and probably benign.\n"
                          "     If you have eliminated all other error messages, please submit this\n"
                          "     datafile to Marvane...\n\n" +
                          kAsk);
  EXPECT_EQ(r.freqs[0], r.freqs[1]);
  EXPECT_EQ(r.freqs[1], r.freqs[2]);
  // Server mode: the line reaches the diagnostics file and the run stops there.
  clear_screen_text();
  ASSERT_EQ(qio::open_unit(41, "Diagnostics.qrpt", qio::Form::Text, qio::Mode::Write), 0);
  EXPECT_EQ(stop_status([&] { EIGEN_MODE(false, true, 50.0f, 0.0f, t, 41, r.det, r.freqs, r.amps, r.shapes, r.AA); }),
            qio::kExitError);
  EXPECT_EQ(screen(), "");
  const std::string diag = qtest::slurp("Diagnostics.qrpt");
  EXPECT_NE(diag.find("\r\n Invalid IPROD in Eigen_Modes\r\n"), std::string::npos) << diag;
}

TEST_F(NormalModes, RootFinderFailureIsReportedAndAsked) {
  lftest::Physical p;
  SlowDriftTerms t = lftest::terms_of(p);
  t.alpha_fac_m = 0.0f;  // infinite yaw coupling
  ModeRun r;
  answers("A\n");
  EXPECT_EQ(stop_status([&] { EIGEN_MODE(false, true, 50.0f, 40.0f, t, 6, r.det, r.freqs, r.amps, r.shapes, r.AA); }),
            qio::kExitAbort);
  EXPECT_EQ(screen(),
            "\n +=> Error # -3 from CPOLZ_ZQ, in QDYNAM:EIGEN_MODE;\n"
            "     Error message: Non-finite coeffs   \n"
            "     If you have eliminated all other error messages, please report this to\n"
            "     Marvane...\n\n" +
                kAsk);
}

}  // namespace
