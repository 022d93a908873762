// Response-spectrum arithmetic and the three force response models.
#include <gtest/gtest.h>

#include <cmath>
#include <complex>
#include <random>

#include "lowfreq/modes/det_poly.h"
#include "lowfreq/modes/matrix_poly.h"
#include "lowfreq/slow_drift_model.h"
#include "lowfreq/psd/force_models.h"
#include "lowfreq/psd/response_arith.h"

namespace {

using lftest::cd;
using lftest::cf;

// Real and imaginary parts are drawn from -2 to 2. The caller's fixed seed makes the trials
// repeatable on a given build, and the identity under test holds for whatever matrix comes out.
CMatrix3 random_matrix(std::mt19937& rng) {
  std::uniform_real_distribution<float> u(-2.0f, 2.0f);
  CMatrix3 A;
  for (auto& row : A.m)
    for (cf& c : row) c = cf(u(rng), u(rng));
  return A;
}

TEST(ResponseArithmetic, AdjugateTimesMatrixIsDeterminantTimesIdentity) {
  std::mt19937 rng(17);
  for (int trial = 0; trial < 20; ++trial) {
    const CMatrix3 A = random_matrix(rng);
    // L is the adjugate, the transposed cofactor matrix. Both products A L and L A are formed in
    // double precision from the single-precision entries, so the tolerance mainly covers rounding
    // inside LOAD_LIF. Leaving out the transpose would break the off-diagonal zeros.
    CMatrix3 L;
    LOAD_LIF(L, A);
    cd D[3][3];
    for (int i = 0; i < 3; ++i)
      for (int j = 0; j < 3; ++j) D[i][j] = cd(A.m[i][j]);
    const cd det = lftest::det3(D);
    for (int i = 0; i < 3; ++i) {
      for (int j = 0; j < 3; ++j) {
        cd al = 0, la = 0;
        for (int k = 0; k < 3; ++k) {
          al += cd(A.m[i][k]) * cd(L.m[k][j]);
          la += cd(L.m[i][k]) * cd(A.m[k][j]);
        }
        const cd want = i == j ? det : cd(0);
        EXPECT_LT(std::abs(al - want), 1e-5 * (1 + std::abs(det)));
        EXPECT_LT(std::abs(la - want), 1e-5 * (1 + std::abs(det)));
      }
    }
  }
  // A diagonal matrix makes the cofactors plain products: L(1,1) = 3i * -1 = -3i and L(3,3) = (2 +
  // i) * 3i = -3 + 6i. The off-diagonal entries of A are not assigned here, so the test counts on
  // CMatrix3 starting at zero.
  CMatrix3 A, L;
  A(1, 1) = cf(2, 1), A(2, 2) = cf(0, 3), A(3, 3) = cf(-1, 0);
  LOAD_LIF(L, A);
  EXPECT_EQ(L(1, 1), A(2, 2) * A(3, 3));
  EXPECT_EQ(L(2, 2), A(1, 1) * A(3, 3));
  EXPECT_EQ(L(3, 3), A(1, 1) * A(2, 2));
  for (int i = 1; i <= 3; ++i)
    for (int j = 1; j <= 3; ++j)
      if (i != j) {
        EXPECT_EQ(L(i, j), cf(0, 0));
      }
}

TEST(ResponseArithmetic, SquaredDeterminantAtRealFrequencies) {
  // Coefficients run from the sixth power down to the constant. At W = 0 just d[6] = 2 - 3i is
  // left, and its squared magnitude is 4 + 9 = 13.
  cf d[7] = {cf(0.5f, 0.1f), cf(0, -1), cf(3, 0), cf(0.2f, 0.4f), cf(-7, 0), cf(0, 0.6f), cf(2, -3)};
  EXPECT_FLOAT_EQ(DETSQUARED(0.0f, d), 13.0f);
  // The negative frequency checks the signs of the odd powers, which positive values alone would
  // not separate from the even ones.
  for (float W : {-1.7f, 0.3f, 0.9f, 2.4f}) {
    const double want = std::norm(lftest::poly_at(d, 6, cd(W, 0)));
    EXPECT_NEAR(DETSQUARED(W, d), want, 1e-5 * want) << W;
  }
  // With d[0] = 1 + i alone the result is |1 + i|^2 W^12 = 2 W^12, about 259.5 at W = 1.5, which
  // fixes the leading end of the array.
  cf lead[7] = {cf(1, 1)};
  EXPECT_NEAR(DETSQUARED(1.5f, lead), 2.0 * std::pow(1.5, 12), 1e-5 * 2.0 * std::pow(1.5, 12));
  // The dynamic matrix of a loaded set: |det A(W)|^2 from the polynomial.
  lftest::Physical p;
  p.Cr = 1000, p.Cp = 1300, p.Cphi = 3e6, p.Cx = 900, p.Cy = 1400;
  CoefSet3D AA;
  LOAD_AA_3D(lftest::terms_of(p), AA);
  cf det[7];
  DET_COF_3D(det, AA);
  cd M[3][3];
  // The second route skips the polynomial: the matrix is evaluated at W = 0.8 and its determinant
  // taken directly, so an error in the expansion by DET_COF_3D would show up as a difference.
  lftest::matrix_at(AA, cd(0.8, 0), M);
  const double want = std::norm(lftest::det3(M));
  EXPECT_NEAR(DETSQUARED(0.8f, det), want, 1e-4 * want);
}

TEST(ResponseArithmetic, SimpsonRule) {
  // Three points with step 0.5 give (1 + 4 * 2 + 5) * 0.5 / 3 = 2.333. The count is of points, not
  // intervals: fewer than three give 0, and an even count drops the last point, so 4 gives the
  // same as 3. The 100 lies beyond the largest count used and would show an overrun.
  const float a[5] = {1.0f, 2.0f, 5.0f, 3.0f, 100.0f};
  EXPECT_FLOAT_EQ(SMPINT_W(a, 3, 0.5f), (1 + 8 + 5) * 0.5f / 3);
  EXPECT_EQ(SMPINT_W(a, 1, 0.5f), 0.0f);
  EXPECT_EQ(SMPINT_W(a, 2, 0.5f), 0.0f);
  EXPECT_EQ(SMPINT_W(a, 0, 0.5f), 0.0f);
  EXPECT_EQ(SMPINT_W(a, 4, 0.5f), SMPINT_W(a, 3, 0.5f));
  float c[91];
  for (float& x : c) x = 2.5f;
  EXPECT_NEAR(SMPINT_W(c, 91, 0.01f), 90 * 2.5f * 0.01f, 1e-5f);
  const float sq[3] = {0.0f, 1.0f, 4.0f};
  EXPECT_FLOAT_EQ(SMPINT_W(sq, 3, 1.0f), 8.0f / 3.0f);
  // A cubic over many intervals is integrated exactly: x^3 on 0..2.
  float cube[21];
  for (int i = 0; i < 21; ++i) cube[i] = std::pow(0.1f * static_cast<float>(i), 3.0f);
  EXPECT_NEAR(SMPINT_W(cube, 21, 0.1f), 4.0f, 2e-5f);
}

// Planes 1 and 2 hold the hull and line products with themselves and plane 3 the hull-line
// products. Storage is [plane][j][i], the reverse of the (i,j,plane) order in the comments, so
// plane 3 is not symmetric: (1,2,3) = 2 * 7 = 14 but (2,1,3) = -3 * 1 = -3.
TEST(ResponseArithmetic, CurrentCrossProducts) {
  const float CH[3] = {2, -3, 5};
  const float CL[3] = {0, 0, 0};
  CrossSpec3 X;
  CRNT_XSPEC(CH, CL, X);
  for (int i = 0; i < 3; ++i)
    for (int j = 0; j < 3; ++j) {
      EXPECT_EQ(X[0][j][i], CH[i] * CH[j]);
      EXPECT_EQ(X[1][j][i], 0.0f);
      EXPECT_EQ(X[2][j][i], 0.0f);
    }
  const float CL2[3] = {1, 7, -1};
  CRNT_XSPEC(CH, CL2, X);
  EXPECT_EQ(X[2][1][0], CH[0] * CL2[1]);  // (1,2,3): hull x with line y
  EXPECT_EQ(X[2][0][1], CH[1] * CL2[0]);  // (2,1,3)
  EXPECT_EQ(X[1][2][1], 7.0f * -1.0f);
}

// ---- force models ----

// The worked frame: cosQ 0.6, sinQ 0.8, Frs 2, Fps 4, Fzs 5, Lct 10 and the
// adjugate's first row (1 + 2i, 3 - i, 0.5i).
struct Frame {
  float c = 0.6f, s = 0.8f, Lct = 10.0f, Frs = 2.0f, Fps = 4.0f, Fzs = 5.0f;
  CMatrix3 L;
  Frame() {
    L(1, 1) = cf(1, 2), L(1, 2) = cf(3, -1), L(1, 3) = cf(0, 0.5f);
    L(2, 1) = cf(-0.5f, 1), L(2, 2) = cf(2, 2), L(2, 3) = cf(1, -1);
    L(3, 1) = cf(0.25f, 0), L(3, 2) = cf(-1, 0.5f), L(3, 3) = cf(4, 1);
  }
  // The projected transfer coefficients, from their definition.
  cd G(int m, int i) const {
    const cd l1(L(m, 1)), l2(L(m, 2)), l3(L(m, 3));
    if (i == 1) return double(c) * l1 / double(Frs) - double(s) * l2 / double(Fps);
    if (i == 2) return double(s) * l1 / double(Frs) + double(c) * l2 / double(Fps) - double(Lct) * l3 / double(Fzs);
    return l3 / double(Fzs);
  }
};

TEST(ForceModels, CrossSpectralWorkedExample) {
  const Frame f;
  EXPECT_NEAR(std::abs(f.G(1, 1) - cd(-0.3, 0.8)), 0, 1e-7);
  EXPECT_NEAR(std::abs(f.G(1, 2) - cd(0.85, -0.35)), 0, 1e-7);
  CrossSpec3 X{};
  // |G1|^2 = 0.73 and Re(G1 conj G2) = -0.535. The three entries add 0.73, 2 * 0.5 * -0.535 and 2
  // * 0.25 * -0.535, in total -0.0725, which is returned as 0.0725.
  X[0][0][0] = 1.0f;   // (1,1,1)
  X[0][1][0] = 0.5f;   // (1,2,1)
  X[2][0][1] = 0.25f;  // (2,1,3)
  float s1, s2, s3;
  WV_MODEL2(s1, s2, s3, f.c, f.s, f.Lct, f.Frs, f.Fps, f.Fzs, X, f.L);
  EXPECT_NEAR(s1, 0.0725f, 1e-6f);
}

TEST(ForceModels, CrossSpectralFullyCorrelatedForce) {
  const Frame f;
  const float a[3] = {1.5f, -0.7f, 2.0f}, b[3] = {0.3f, 0.9f, -1.1f};
  CrossSpec3 X{};
  for (int i = 0; i < 3; ++i)
    for (int j = 0; j < 3; ++j) {
      // Planes 1 and 2 are filled on and above the diagonal, where the model reads them, and plane
      // 3 in full. Two fully correlated forces a and b act like their sum, so the result must be
      // |G1 (a1 + b1) + G2 (a2 + b2) + G3 (a3 + b3)|^2.
      if (i <= j) X[0][j][i] = a[i] * a[j], X[1][j][i] = b[i] * b[j];
      X[2][j][i] = a[i] * b[j];
    }
  float sc[3];
  WV_MODEL2(sc[0], sc[1], sc[2], f.c, f.s, f.Lct, f.Frs, f.Fps, f.Fzs, X, f.L);
  for (int m = 1; m <= 3; ++m) {
    cd t = 0;
    for (int i = 1; i <= 3; ++i) t += f.G(m, i) * double(a[i - 1] + b[i - 1]);
    EXPECT_NEAR(sc[m - 1], std::norm(t), 1e-4 * std::norm(t)) << m;  // single-precision sum with cancellation
  }
  // Entries below the diagonal of planes 1 and 2 are not read; of plane 3 they are.
  CrossSpec3 Y;
  std::copy(&X[0][0][0], &X[0][0][0] + 27, &Y[0][0][0]);
  Y[0][0][1] = 99.0f, Y[1][0][2] = -42.0f;  // (2,1,1), (3,1,2)
  float sy[3];
  WV_MODEL2(sy[0], sy[1], sy[2], f.c, f.s, f.Lct, f.Frs, f.Fps, f.Fzs, Y, f.L);
  for (int m = 0; m < 3; ++m) EXPECT_EQ(sy[m], sc[m]);
  // Raising one lower entry of plane 3 must change the result, because the hull-line type of
  // product differs between (1,2) and (2,1).
  Y[2][0][1] += 1.0f;  // (2,1,3)
  WV_MODEL2(sy[0], sy[1], sy[2], f.c, f.s, f.Lct, f.Frs, f.Fps, f.Fzs, Y, f.L);
  EXPECT_NE(sy[0], sc[0]);
}

TEST(ForceModels, CrossSpectralSpecialCases) {
  const Frame f;
  float sc[3];
  CrossSpec3 X{};
  WV_MODEL2(sc[0], sc[1], sc[2], f.c, f.s, f.Lct, f.Frs, f.Fps, f.Fzs, X, f.L);
  for (float v : sc) EXPECT_EQ(v, 0.0f);
  X[2][0][0] = 1.0f;  // a diagonal entry of plane 3 counts twice
  WV_MODEL2(sc[0], sc[1], sc[2], f.c, f.s, f.Lct, f.Frs, f.Fps, f.Fzs, X, f.L);
  for (int m = 1; m <= 3; ++m) EXPECT_NEAR(sc[m - 1], 2 * std::norm(f.G(m, 1)), 1e-5);
  // Q = 0, no yaw arm: each component drives only its own equation.
  CrossSpec3 Y{};
  // With G2 reduced to l2 / Fps, row 1 gives |3 - i|^2 / 16 = 0.625.
  Y[0][1][1] = 1.0f;  // S22 only
  WV_MODEL2(sc[0], sc[1], sc[2], 1.0f, 0.0f, 0.0f, f.Frs, f.Fps, f.Fzs, Y, f.L);
  for (int m = 1; m <= 3; ++m) EXPECT_NEAR(sc[m - 1], std::norm(cd(f.L(m, 2)) / double(f.Fps)), 1e-6);
  // A negative weighted sum comes back as its magnitude.
  CrossSpec3 Z{};
  // Row 2 is the one that tests the magnitude: Re(G1 conj G2) is 0.775 there, so the weighted sum
  // is -1.55 and 1.55 is returned. In rows 1 and 3 the sum is already positive.
  Z[0][1][0] = -1.0f;  // S12 only
  WV_MODEL2(sc[0], sc[1], sc[2], f.c, f.s, f.Lct, f.Frs, f.Fps, f.Fzs, Z, f.L);
  for (int m = 1; m <= 3; ++m) {
    const double v = 2 * std::real(f.G(m, 1) * std::conj(f.G(m, 2)));
    EXPECT_NEAR(sc[m - 1], std::fabs(v), 1e-5);
  }
}

TEST(ForceModels, SingleCoefficientWorkedExampleAndEquivalence) {
  const Frame f;
  float sw[3];
  // The amplitudes are summed before squaring: (-0.3 + 0.8i) + 2(0.85 - 0.35i) + 3(0.1i) = 1.4 +
  // 0.4i, whose squared magnitude is 2.12.
  WIND_MODEL(sw[0], sw[1], sw[2], f.c, f.s, f.Lct, f.Frs, f.Fps, f.Fzs, 1.0f, 2.0f, 3.0f, f.L);
  EXPECT_NEAR(sw[0], 2.12f, 1e-5f);
  // Equal to the cross-spectral model with plane 1 = cWi cWj.
  const float cw[3] = {1.0f, 2.0f, 3.0f};
  CrossSpec3 X{};
  for (int i = 0; i < 3; ++i)
    for (int j = i; j < 3; ++j) X[0][j][i] = cw[i] * cw[j];
  float sc[3];
  WV_MODEL2(sc[0], sc[1], sc[2], f.c, f.s, f.Lct, f.Frs, f.Fps, f.Fzs, X, f.L);
  for (int m = 0; m < 3; ++m) EXPECT_NEAR(sw[m], sc[m], 1e-5f * sc[m]);
  // Signs: all reversed leaves the result, one reversed changes it.
  float sr[3];
  WIND_MODEL(sr[0], sr[1], sr[2], f.c, f.s, f.Lct, f.Frs, f.Fps, f.Fzs, -1.0f, -2.0f, -3.0f, f.L);
  for (int m = 0; m < 3; ++m) EXPECT_EQ(sr[m], sw[m]);
  // Reversing the x force alone turns the sum into 2 - 1.2i, so the first result becomes 5.44
  // instead of 2.12.
  WIND_MODEL(sr[0], sr[1], sr[2], f.c, f.s, f.Lct, f.Frs, f.Fps, f.Fzs, -1.0f, 2.0f, 3.0f, f.L);
  EXPECT_NE(sr[0], sw[0]);
  // Only a moment: independent of Q and the yaw arm.
  WIND_MODEL(sr[0], sr[1], sr[2], 0.1f, 0.99f, 77.0f, f.Frs, f.Fps, f.Fzs, 0.0f, 0.0f, 3.0f, f.L);
  for (int m = 1; m <= 3; ++m) EXPECT_NEAR(sr[m - 1], 9.0 * std::norm(cd(f.L(m, 3))) / 25.0, 1e-5);
  // Only a y force with Q = 0: the yaw arm couples it into yaw.
  WIND_MODEL(sr[0], sr[1], sr[2], 1.0f, 0.0f, f.Lct, f.Frs, f.Fps, f.Fzs, 0.0f, 2.0f, 0.0f, f.L);
  for (int m = 1; m <= 3; ++m) {
    const cd g = cd(f.L(m, 2)) / 4.0 - 10.0 * cd(f.L(m, 3)) / 5.0;
    EXPECT_NEAR(sr[m - 1], 4.0 * std::norm(g), 1e-5 * 4.0 * std::norm(g));
  }
  WIND_MODEL(sr[0], sr[1], sr[2], f.c, f.s, f.Lct, f.Frs, f.Fps, f.Fzs, 0.0f, 0.0f, 0.0f, f.L);
  for (float v : sr) EXPECT_EQ(v, 0.0f);
}

TEST(ForceModels, SemisubmersibleTwoCoordinateModel) {
  const Frame f;
  // Three fully correlated contributions Ab, Ar, Rw.
  const float Ab[2] = {1.2f, -0.4f}, Ar[2] = {0.3f, 0.8f}, Rw[2] = {-0.5f, 0.6f};
  const float* const pairs[6][2] = {{Ab, Ab}, {Ar, Ar}, {Rw, Rw}, {Ab, Ar}, {Ab, Rw}, {Ar, Rw}};
  CrossSpec2x6 X{};
  for (int k = 0; k < 6; ++k)
    for (int i = 0; i < 2; ++i)
      for (int j = 0; j < 2; ++j) X[k][j][i] = pairs[k][0][i] * pairs[k][1][j];
  // The ones make sure that the 0 expected in the third result was written by the call.
  float sc[3] = {1, 1, 1};
  WV_SEM_2D(sc[0], sc[1], sc[2], f.c, f.s, f.Frs, f.Fps, X, f.L);
  EXPECT_EQ(sc[2], 0.0f);
  for (int m = 1; m <= 2; ++m) {
    const cd l1(f.L(m, 1)), l2(f.L(m, 2));
    const cd g1 = 0.6 * l1 / 2.0 - 0.8 * l2 / 4.0;
    const cd g2 = 0.8 * l1 / 2.0 + 0.6 * l2 / 4.0;  // no yaw-arm term
    // Both components of the three contributions add to 1.0, so row 1 is |(-0.3 + 0.8i) + (0.85 +
    // 0.65i)|^2 = 2.405.
    const cd t = g1 * double(Ab[0] + Ar[0] + Rw[0]) + g2 * double(Ab[1] + Ar[1] + Rw[1]);
    EXPECT_NEAR(sc[m - 1], std::norm(t), 1e-5 * std::norm(t)) << m;
  }
  // (2,1) of planes 1-3 not read; of planes 4-6 read.
  CrossSpec2x6 Y;
  std::copy(&X[0][0][0], &X[0][0][0] + 24, &Y[0][0][0]);
  Y[0][0][1] = 50, Y[1][0][1] = -50, Y[2][0][1] = 7;
  float sy[3];
  WV_SEM_2D(sy[0], sy[1], sy[2], f.c, f.s, f.Frs, f.Fps, Y, f.L);
  EXPECT_EQ(sy[0], sc[0]);
  EXPECT_EQ(sy[1], sc[1]);
  // Index 4 is the Ab-Rw plane, a product of two different contributions, so its (2,1) entry is
  // independent of (1,2).
  Y[4][0][1] += 1.0f;
  WV_SEM_2D(sy[0], sy[1], sy[2], f.c, f.s, f.Frs, f.Fps, Y, f.L);
  EXPECT_NE(sy[0], sc[0]);
  // A diagonal entry of a mixed plane counts twice.
  CrossSpec2x6 Z{};
  Z[4][0][0] = 1.0f;
  WV_SEM_2D(sy[0], sy[1], sy[2], f.c, f.s, f.Frs, f.Fps, Z, f.L);
  for (int m = 1; m <= 2; ++m) {
    const cd g1 = 0.6 * cd(f.L(m, 1)) / 2.0 - 0.8 * cd(f.L(m, 2)) / 4.0;
    EXPECT_NEAR(sy[m - 1], 2 * std::norm(g1), 1e-6);
  }
}

}  // namespace
