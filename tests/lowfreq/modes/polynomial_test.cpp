// The matrix polynomial, its determinant and the polynomial root finder.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <complex>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include "lowfreq/modes/cpolz.h"
#include "lowfreq/modes/det_poly.h"
#include "lowfreq/modes/matrix_poly.h"
#include "lowfreq/slow_drift_model.h"
#include "support/console_fixture.h"

namespace {

using lftest::cd;
using lftest::cf;

// Entries are addressed as power p, then 1-based row and column. The two draws inside cf(...) are
// evaluated in an unspecified order, so real and imaginary parts may trade places between
// compilers; tests built on this set must hold for either order.
CoefSet3D random_set(std::mt19937& rng) {
  std::uniform_real_distribution<float> u(-2.0f, 2.0f);
  CoefSet3D AA;
  for (int p = 0; p <= 2; ++p)
    for (int i = 1; i <= 3; ++i)
      for (int j = 1; j <= 3; ++j) AA.a(p, i, j) = cf(u(rng), u(rng));
  return AA;
}

// d[0] multiplies s^6 and d[6] is the constant term, the order DET_COF_3D writes.
cd horner(const cf (&d)[7], cd s) { return lftest::poly_at(d, 6, s); }

// Damped, coupled, oblique physical system.
lftest::Physical damped_system() {
  lftest::Physical p;
  // These damping values make the s^1 coefficients nonzero. UndampedUncoupledTermsDecouple relies
  // on the struct's defaults giving exactly zero there.
  p.Cx = 900, p.Cy = 1400, p.Cr = 1000, p.Cp = 1300, p.Cphi = 3.0e6;
  return p;
}

// With x' = -i s x and x'' = -s^2 x, stiffness lands in power 0 as a real number, damping in power
// 1 as an imaginary one and mass in power 2 as a real one. A unit mass therefore appears as -1 on
// the power 2 diagonal.
TEST(MatrixPolynomial, LoadedSetHasTheSignPatternOfStiffnessDampingAndMass) {
  const SlowDriftTerms t = lftest::terms_of(damped_system());
  CoefSet3D AA;
  LOAD_AA_3D(t, AA);
  for (int i = 1; i <= 3; ++i) {
    for (int j = 1; j <= 3; ++j) {
      EXPECT_EQ(AA.a(0, i, j).imag(), 0.0f);
      EXPECT_EQ(AA.a(1, i, j).real(), 0.0f);
      EXPECT_EQ(AA.a(2, i, j).imag(), 0.0f);
    }
    EXPECT_EQ(AA.a(2, i, i), cf(-1.0f, 0.0f));
  }
  // The digits after "a" are power, row and column, so this is the p stiffness, which the scaling
  // of the second equation fixes at 1.
  EXPECT_EQ(AA.a022(), cf(1.0f, 0.0f));
  EXPECT_EQ(AA.a011(), cf(t.wr2_m, 0.0f));
  EXPECT_EQ(AA.a133(), cf(0.0f, -t.gamPHI_m));
  // Yaw coupling carries F (s^2 + i gamY s).
  const float F13 = t.eps_fac_m * t.My_m * t.sinQ_m / t.Mr_m;
  // The coupling moves to the left-hand side with a minus sign, and -F13 * (-s^2) turns it
  // positive again; the same happens to the damping part below, -F13 * gamY * (-i s).
  EXPECT_NEAR(AA.a213().real(), F13, 1e-6f * std::fabs(F13));
  EXPECT_NEAR(AA.a113().imag(), F13 * t.gamY_m, 1e-6f * std::fabs(F13 * t.gamY_m));

  // A(-conj s) = conj A(s).
  const cf s(0.7f, -0.13f);
  CMatrix3 A, B;
  LOAD_aij(s, AA, A);
  // This argument is -conj(s), here -0.7 - 0.13i. Real even powers and imaginary odd powers make
  // each entry come back conjugated; a stray real damping term would break the symmetry.
  LOAD_aij(cf(-s.real(), s.imag()), AA, B);
  for (int i = 1; i <= 3; ++i)
    for (int j = 1; j <= 3; ++j) {
      EXPECT_FLOAT_EQ(B(i, j).real(), A(i, j).real());
      EXPECT_FLOAT_EQ(B(i, j).imag(), -A(i, j).imag());
    }
}

TEST(MatrixPolynomial, ValueMatchesTheDefiningSumAndSpecialFrequencies) {
  std::mt19937 rng(7);
  const CoefSet3D AA = random_set(rng);
  CMatrix3 A;
  // At s = 0 the higher powers drop out, so the constant coefficients must come back exactly,
  // without a tolerance.
  LOAD_aij(cf(0.0f, 0.0f), AA, A);
  for (int i = 1; i <= 3; ++i)
    for (int j = 1; j <= 3; ++j) EXPECT_EQ(A(i, j), AA.a(0, i, j));
  const cd s(0.37, -1.21);
  // LOAD_aij gets s rounded to float while the reference sum keeps it in double; the 1e-6
  // tolerance has to cover that rounding as well as the float arithmetic.
  LOAD_aij(cf(s), AA, A);
  cd M[3][3];
  lftest::matrix_at(AA, s, M);
  for (int i = 0; i < 3; ++i)
    for (int j = 0; j < 3; ++j) EXPECT_LT(std::abs(cd(A.m[i][j]) - M[i][j]), 1e-6 * (1 + std::abs(M[i][j])));
}

TEST(MatrixPolynomial, ValueIsTheTimeDomainEquationsForAnExponentialMotion) {
  // x(tau) = X exp(-i s tau) in the three scaled equations of motion:
  //   x1'' + gamR x1' + wr2 x1 = dmR x2'' + dcR x2' + F13 (x3'' + gamY x3')
  //   x2'' + gamP x2' + x2 = dmP x1'' + dcP x1' + F23 (x3'' + gamY x3')
  //   x3'' + gamPHI x3' + wphi2 x3 = F31 (x1'' + gamY x1') + F32 (x2'' + gamY x2')
  // with x' = -i s x and x'' = -s^2 x; row i of A(s) holds the equation of
  // coordinate i with everything on the left-hand side.
  std::mt19937 rng(31);
  // The lower bound of 0.2 keeps the divisors Mr_m, Mp_m and alpha_fac_m away from zero.
  std::uniform_real_distribution<float> u(0.2f, 3.0f);
  for (int trial = 0; trial < 10; ++trial) {
    SlowDriftTerms t;
    const float Q = u(rng);
    t.cosQ_m = std::cos(Q), t.sinQ_m = std::sin(Q);
    t.My_m = u(rng), t.Mr_m = u(rng), t.Mp_m = u(rng);
    // wp2_m gets a random value too, yet the expected p equation below has stiffness 1.0, so the
    // comparison fails if the loader reads it.
    t.wr2_m = u(rng), t.wp2_m = u(rng), t.wphi2_m = u(rng);
    // The shift by 1.5 lets the cross-coupling terms take both signs, from -1.3 up to 1.5.
    t.dmR_m = u(rng) - 1.5f, t.dmP_m = u(rng) - 1.5f, t.dcR_m = u(rng) - 1.5f, t.dcP_m = u(rng) - 1.5f;
    t.gamR_m = u(rng), t.gamP_m = u(rng), t.gamPHI_m = u(rng), t.gamY_m = u(rng);
    t.eps_fac_m = u(rng), t.alpha_fac_m = u(rng);
    // The cast on the first factor makes the whole product double, so the reference does not share
    // the loader's float rounding.
    const double F13 = double(t.eps_fac_m) * t.My_m * t.sinQ_m / t.Mr_m;
    const double F23 = double(t.eps_fac_m) * t.My_m * t.cosQ_m / t.Mp_m;
    const double F31 = double(t.eps_fac_m) * t.sinQ_m / t.alpha_fac_m;
    const double F32 = double(t.eps_fac_m) * t.cosQ_m / t.alpha_fac_m;
    CoefSet3D AA;
    LOAD_AA_3D(t, AA);
    const cd s(u(rng) - 1.5, u(rng) - 1.5);
    const cd d1 = -cd(0, 1) * s, d2 = -s * s;  // d/dtau and d2/dtau2
    const cd want[3][3] = {
        {d2 + double(t.gamR_m) * d1 + double(t.wr2_m), -(double(t.dmR_m) * d2 + double(t.dcR_m) * d1),
         -F13 * (d2 + double(t.gamY_m) * d1)},
        {-(double(t.dmP_m) * d2 + double(t.dcP_m) * d1), d2 + double(t.gamP_m) * d1 + 1.0,
         -F23 * (d2 + double(t.gamY_m) * d1)},
        {-F31 * (d2 + double(t.gamY_m) * d1), -F32 * (d2 + double(t.gamY_m) * d1),
         d2 + double(t.gamPHI_m) * d1 + double(t.wphi2_m)}};
    CMatrix3 A;
    LOAD_aij(cf(s), AA, A);
    for (int i = 0; i < 3; ++i)
      for (int j = 0; j < 3; ++j)
        EXPECT_LT(std::abs(cd(A.m[i][j]) - want[i][j]), 2e-6 * (1 + std::abs(want[i][j]))) << trial << i << j;
  }
}

TEST(MatrixPolynomial, UndampedUncoupledTermsDecouple) {
  lftest::Physical p;
  p.Q = 0.0;
  p.Lct = 0.0;
  const SlowDriftTerms t = lftest::terms_of(p);
  CoefSet3D AA;
  LOAD_AA_3D(t, AA);
  for (int i = 1; i <= 3; ++i)
    for (int j = 1; j <= 3; ++j) {
      // Exact comparison works here even if a term comes out as -0, because -0.0f equals 0.0f.
      EXPECT_EQ(AA.a(1, i, j), cf(0.0f, 0.0f));
      if (i != j) {
        EXPECT_EQ(AA.a(0, i, j), cf(0.0f, 0.0f));
        EXPECT_EQ(AA.a(2, i, j), cf(0.0f, 0.0f));
      }
    }
  // wp2_m is not read.
  SlowDriftTerms t2 = t;
  // If the p stiffness came from this field, a022 would read 7 instead of 1.
  t2.wp2_m = 7.0f;
  CoefSet3D BB;
  LOAD_AA_3D(t2, BB);
  EXPECT_EQ(BB.a022(), cf(1.0f, 0.0f));
}

TEST(DeterminantPolynomial, DiagonalSystemGivesTheProductOfItsQuadratics) {
  // Only the diagonal of powers 0 and 2 is set below, so the test depends on a new CoefSet3D
  // starting with zeros elsewhere.
  CoefSet3D AA;
  const float k[3] = {2.0f, 5.0f, 9.0f};
  for (int i = 1; i <= 3; ++i) {
    AA.a(0, i, i) = cf(k[i - 1], 0.0f);
    AA.a(2, i, i) = cf(-1.0f, 0.0f);
  }
  cf d[7];
  DET_COF_3D(d, AA);
  // With x = s^2 the determinant is (2 - x)(5 - x)(9 - x) = 90 - 73x + 16x^2 - x^3, listed from
  // s^6 down. The small integers are exact in float, hence the equality checks.
  const float expect[7] = {-1.0f, 0.0f, 16.0f, 0.0f, -73.0f, 0.0f, 90.0f};
  for (int k2 = 0; k2 < 7; ++k2) {
    EXPECT_EQ(d[k2].real(), expect[k2]) << k2;
    EXPECT_EQ(d[k2].imag(), 0.0f) << k2;
  }
}

TEST(DeterminantPolynomial, HornerValueEqualsCofactorDeterminantAtRandomFrequencies) {
  std::mt19937 rng(11);
  std::uniform_real_distribution<double> u(-1.5, 1.5);
  for (int trial = 0; trial < 20; ++trial) {
    const CoefSet3D AA = random_set(rng);
    cf d[7];
    DET_COF_3D(d, AA);
    for (int k = 0; k < 5; ++k) {
      const cd s(u(rng), u(rng));
      cd M[3][3];
      lftest::matrix_at(AA, s, M);
      const cd truth = lftest::det3(M);
      // The error is measured against the sum of the term sizes, not against the determinant
      // itself. Near a root the terms cancel and the true value can be tiny while the rounding
      // error stays as large as the terms allow.
      double scale = 0;
      for (int i = 0; i < 7; ++i) scale += std::abs(cd(d[i])) * std::pow(std::abs(s), 6 - i);
      EXPECT_LT(std::abs(horner(d, s) - truth), 1e-6 * scale) << trial;
    }
  }
}

TEST(DeterminantPolynomial, TransposeKeepsAndRowSwapNegates) {
  std::mt19937 rng(5);
  const CoefSet3D AA = random_set(rng);
  CoefSet3D T, S;
  for (int p = 0; p <= 2; ++p)
    for (int i = 1; i <= 3; ++i)
      for (int j = 1; j <= 3; ++j) {
        T.a(p, i, j) = AA.a(p, j, i);
        // Rows 1 and 2 trade places and row 3 stays, a single swap, which flips the sign of the
        // determinant and so of each of its coefficients.
        const int row = i == 1 ? 2 : (i == 2 ? 1 : 3);
        S.a(p, i, j) = AA.a(p, row, j);
      }
  cf d[7], dt[7], ds[7];
  DET_COF_3D(d, AA);
  DET_COF_3D(dt, T);
  DET_COF_3D(ds, S);
  for (int k = 0; k < 7; ++k) {
    // Reordering the factors changes the float rounding, so the coefficients agree closely but
    // need not be identical.
    const float tol = 1e-5f * (1.0f + std::abs(d[k]));
    EXPECT_NEAR(dt[k].real(), d[k].real(), tol);
    EXPECT_NEAR(dt[k].imag(), d[k].imag(), tol);
    EXPECT_NEAR(ds[k].real(), -d[k].real(), tol);
    EXPECT_NEAR(ds[k].imag(), -d[k].imag(), tol);
  }
}

// Index k belongs to s^(6-k). A product contributing to an odd power contains an odd number of
// imaginary damping factors and is imaginary; for an even power it is real. The unused part stays
// exactly zero, so no tolerance is needed.
TEST(DeterminantPolynomial, LoadedSetGivesRealEvenAndImaginaryOddCoefficients) {
  const SlowDriftTerms t = lftest::terms_of(damped_system());
  CoefSet3D AA;
  LOAD_AA_3D(t, AA);
  cf d[7];
  DET_COF_3D(d, AA);
  for (int k = 0; k < 7; ++k) {
    if (k % 2 == 0) {
      EXPECT_EQ(d[k].imag(), 0.0f) << k;
    } else {
      EXPECT_EQ(d[k].real(), 0.0f) << k;
    }
  }
}

// ---- CPOLZ ----

struct RootRun {
  std::vector<cf> z;
  // 99 and the '#' text are values CPOLZ is not expected to produce, so a test can tell an output
  // that was written from one left alone.
  int ierr = 99;
  std::string msg = std::string(20, '#');
};

RootRun roots(const std::vector<cf>& a) {
  const int n = static_cast<int>(a.size()) - 1;
  RootRun r;
  // Sizes use at least degree 1 so that the buffers are never empty. The work array holds 2 * n *
  // n floats, for example 18 for a cubic.
  r.z.assign(static_cast<std::size_t>(std::max(n, 1)), cf(99.0f, 99.0f));
  std::vector<float> h(static_cast<std::size_t>(2 * std::max(n, 1) * std::max(n, 1)));
  CPOLZ(a, n, r.z, h, r.ierr, 6, r.msg);
  return r;
}

// Every expected root is matched by a distinct found root within tol.
void expect_same_roots(std::vector<cd> want, const std::vector<cf>& got, double tol) {
  // A size mismatch leaves only this helper; the calling test goes on.
  ASSERT_EQ(want.size(), got.size());
  std::vector<bool> used(got.size(), false);
  for (const cd& w : want) {
    // A NaN root never compares smaller, so best stays at 1e300 and the check below fails rather
    // than passing unnoticed.
    double best = 1e300;
    std::size_t bi = 0;
    for (std::size_t i = 0; i < got.size(); ++i) {
      if (used[i]) continue;
      const double d = std::abs(cd(got[i]) - w);
      if (d < best) best = d, bi = i;
    }
    used[bi] = true;
    // The tolerance is absolute for roots of modulus below 1 and relative above, so a very small
    // root is checked only loosely.
    EXPECT_LT(best, tol * std::max(1.0, std::abs(w))) << "root " << w;
  }
}

TEST(PolynomialRoots, SmallPolynomials) {
  RootRun r = roots({cf(1, 0), cf(0, 0), cf(1, 0)});
  EXPECT_EQ(r.ierr, 0);
  EXPECT_EQ(r.msg, std::string(20, '#'));  // untouched on success
  expect_same_roots({cd(0, 1), cd(0, -1)}, r.z, 1e-6);

  r = roots({cf(1, 0), cf(-3, 0), cf(2, 0), cf(0, 0)});
  EXPECT_EQ(r.ierr, 0);
  // A zero constant term gives an exact zero root, and it sits in the last slot; the other two
  // roots come from z^2 - 3z + 2.
  EXPECT_EQ(r.z[2], cf(0.0f, 0.0f));
  expect_same_roots({cd(2, 0), cd(1, 0)}, {r.z[0], r.z[1]}, 1e-6);

  r = roots({cf(2, 1), cf(-3, 4)});
  EXPECT_EQ(r.ierr, 0);
  // Degree 1 must be the plain quotient -a1/a0, bit for bit.
  EXPECT_EQ(r.z[0], -cf(-3, 4) / cf(2, 1));

  r = roots({cf(0.5f, 0), cf(0, 0), cf(0, 0), cf(0, 0)});
  EXPECT_EQ(r.ierr, 0);
  for (const cf& z : r.z) EXPECT_EQ(z, cf(0.0f, 0.0f));
}

TEST(PolynomialRoots, BadDegreeAndZeroLeadingCoefficient) {
  std::vector<cf> a = {cf(0, 0), cf(1, 0)};
  cf z[1] = {cf(5, 5)};
  float h[2];
  int ierr = 0;
  std::string msg;
  CPOLZ(a, 0, z, h, ierr, 6, msg);
  // The leading coefficient is zero here too, so getting -2 rather than -1 shows that the degree
  // is checked first.
  EXPECT_EQ(ierr, -2);
  EXPECT_EQ(msg, "NDEG .LE. 0         ");
  CPOLZ(a, -3, z, h, ierr, 6, msg);
  EXPECT_EQ(ierr, -2);

  RootRun r = roots({cf(0, 0), cf(1, 0), cf(1, 0)});
  EXPECT_EQ(r.ierr, -1);
  EXPECT_EQ(r.msg, "A(1) .EQ. ZERO      ");
  EXPECT_EQ(r.z[0], cf(99, 99));  // roots untouched
  // A leading coefficient with one zero part is accepted.
  r = roots({cf(0, 2), cf(0, 0), cf(2, 0)});
  EXPECT_EQ(r.ierr, 0);
  // 2i z^2 + 2 = 0 gives z^2 = i, whose roots are plus and minus (1 + i)/sqrt(2).
  expect_same_roots({cd(1, 1) / std::sqrt(2.0), -cd(1, 1) / std::sqrt(2.0)}, r.z, 1e-6);
}

TEST(PolynomialRoots, NonFiniteCoefficientsAreAFailureNotAHang) {
  const float inf = std::numeric_limits<float>::infinity();
  const float nan = std::numeric_limits<float>::quiet_NaN();
  RootRun r = roots({cf(1, 0), cf(inf, 0), cf(1, 0)});
  EXPECT_EQ(r.ierr, -3);
  EXPECT_EQ(r.msg, "Non-finite coeffs   ");
  r = roots({cf(1, 0), cf(2, 0), cf(0, nan)});
  EXPECT_EQ(r.ierr, -3);
  // Finite coefficients whose ratio overflows.
  r = roots({cf(1e-30f, 0), cf(1e30f, 0), cf(1, 0)});
  // 1e30 / 1e-30 is 1e60, far above the float maximum of about 3.4e38.
  EXPECT_EQ(r.ierr, -3);
  // An infinite leading coefficient would make every ratio zero: not a
  // polynomial with zero roots.
  r = roots({cf(inf, 0), cf(1, 0), cf(1, 0)});
  EXPECT_EQ(r.ierr, -3);
  EXPECT_EQ(r.msg, "Non-finite coeffs   ");
  EXPECT_EQ(r.z[0], cf(99, 99));
}

TEST(PolynomialRoots, CoefficientsNearTheLargestRealEndTheBalancing) {
  // Finite coefficients whose row and column sums overflow during the
  // power-of-two scaling: the call returns (roots, or a reported failure).
  for (const std::vector<cf>& a : {std::vector<cf>{cf(1, 0), cf(0, 0), cf(2e38f, 0)},
                                   std::vector<cf>{cf(1, 0), cf(0, 0), cf(3e38f, 3e38f)},
                                   std::vector<cf>{cf(1, 0), cf(1, 0), cf(1e38f, 0), cf(1, 0)}}) {
    const RootRun r = roots(a);
    // Either outcome is accepted, but returned roots must have a small residual relative to the
    // size of the polynomial's terms.
    if (r.ierr == 0) {
      for (const cf& z : r.z) {
        const cd v = lftest::poly_at(a, static_cast<int>(a.size()) - 1, cd(z));
        double scale = 0;
        for (std::size_t k = 0; k < a.size(); ++k)
          scale += std::abs(cd(a[k])) * std::pow(std::abs(cd(z)), static_cast<double>(a.size() - 1 - k));
        EXPECT_LT(std::abs(v), 1e-4 * scale) << z;
      }
    } else {
      // Positive codes mean the iteration failed; negative ones are kept for rejected input, which
      // these finite coefficients are not.
      EXPECT_GT(r.ierr, 0);
      EXPECT_EQ(r.msg, "Convergence failure ");
    }
  }
}

TEST(PolynomialRoots, DiagonalDeterminantPolynomialGivesPlusMinusRootsOfTheStiffnesses) {
  // These are the coefficients from the diagonal determinant test, with s^2 = 2, 5 and 9 as
  // solutions.
  const std::vector<cf> a = {cf(-1, 0), cf(0, 0), cf(16, 0), cf(0, 0), cf(-73, 0), cf(0, 0), cf(90, 0)};
  const RootRun r = roots(a);
  EXPECT_EQ(r.ierr, 0);
  expect_same_roots({cd(1.41421356, 0), cd(-1.41421356, 0), cd(2.23606798, 0), cd(-2.23606798, 0), cd(3, 0),
                     cd(-3, 0)},
                    r.z, 2e-6);
}

TEST(PolynomialRoots, RandomSexticsAgreeWithVietaAndAReferenceSolver) {
  std::mt19937 rng(2026);
  std::uniform_real_distribution<float> u(-3.0f, 3.0f);
  for (int trial = 0; trial < 200; ++trial) {
    std::vector<cf> a(7);
    for (cf& c : a) c = cf(u(rng), u(rng));
    const RootRun r = roots(a);
    ASSERT_EQ(r.ierr, 0) << trial;
    // Vieta: sum of roots = -a1/a0, product = a6/a0 (degree 6).
    cd sum = 0, prod = 1;
    for (const cf& z : r.z) sum += cd(z), prod *= cd(z);
    const cd want_sum = -cd(a[1]) / cd(a[0]);
    const cd want_prod = cd(a[6]) / cd(a[0]);
    double scale = 0;
    for (const cf& z : r.z) scale = std::max(scale, std::abs(cd(z)));
    // The allowance grows with the largest root, since a small leading coefficient gives large
    // roots. With a largest root of 10 the sum may be off by 6e-4 and the product by 10.
    EXPECT_LT(std::abs(sum - want_sum), 1e-5 * std::max(1.0, 6 * scale)) << trial;
    EXPECT_LT(std::abs(prod - want_prod), 1e-5 * std::max(1.0, std::pow(scale, 6))) << trial;
    std::vector<cd> ad(a.begin(), a.end());
    expect_same_roots(lftest::durand_kerner(ad), r.z, 1e-5);
  }
}

TEST(PolynomialRoots, CommonFactorLeavesTheRoots) {
  const std::vector<cf> a = {cf(1, 0), cf(-2, 1), cf(0.5f, -3), cf(4, 0)};
  const cf k(0.3f, -2.0f);
  std::vector<cf> b;
  // Dividing by the leading coefficient cancels k except for rounding, hence a tolerance instead
  // of equality.
  for (const cf& c : a) b.push_back(c * k);
  const RootRun ra = roots(a), rb = roots(b);
  std::vector<cd> want(ra.z.begin(), ra.z.end());
  expect_same_roots(want, rb.z, 1e-5);
}

TEST(PolynomialRoots, BadlyScaledCoefficientsAreBalanced) {
  // Roots 1e-3, 1, 1e3 (real) and their product form: wide coefficient range.
  std::vector<cd> want = {cd(1e-3, 0), cd(1, 0), cd(1e3, 0)};
  // The root sum is 1001.001, the pairwise products 0.001 + 1 + 1000 give 1001.001 again, and the
  // product of all three is 1.
  const std::vector<cf> a = {cf(1, 0), cf(-1001.001f, 0), cf(1001.001f, 0), cf(-1, 0)};
  const RootRun r = roots(a);
  EXPECT_EQ(r.ierr, 0);
  expect_same_roots(want, r.z, 1e-4);
}

TEST(MachineConstants, TablesAndBadIndices) {
  EXPECT_EQ(I1MACH(10), 2);
  EXPECT_EQ(I1MACH(11), 24);
  // This agrees with the base 2 and 24 digits above: 2^(1 - 24) = 2^-23.
  EXPECT_EQ(R1MACH(4), std::ldexp(1.0f, -23));
  EXPECT_EQ(R1MACH(1), std::numeric_limits<float>::min());
  EXPECT_EQ(R1MACH(2), std::numeric_limits<float>::max());
}

class MachineConstantStops : public qtest::ConsoleTest {};

TEST_F(MachineConstantStops, BadIndexWritesAndStops) {
  EXPECT_EQ(stop_status([] { (void)I1MACH(17); }), qio::kExitError);
  EXPECT_EQ(screen(), " I1MACH.. Bad argument: I =          17\n");
  EXPECT_EQ(errors(), "I1MACH error\n");
  // Without this the second screen comparison would still see the I1MACH message.
  clear_screen_text();
  EXPECT_EQ(stop_status([] { (void)R1MACH(0); }), qio::kExitError);
  EXPECT_EQ(screen(), " R1MACH.. Bad argument: I =            0\n");
}

}  // namespace

namespace {

TEST(ComplexQR, HessenbergMatrixWithComplexSubdiagonal) {
  // 4 x 4 upper Hessenberg, leading dimension 5, complex subdiagonal.
  const int NM = 5, N = 4;
  std::mt19937 rng(99);
  std::uniform_real_distribution<float> u(-2.0f, 2.0f);
  float HR[NM * N] = {}, HI[NM * N] = {};
  cd H[4][4] = {};
  for (int i = 1; i <= N; ++i)
    for (int j = std::max(1, i - 1); j <= N; ++j) {
      const float re = u(rng), im = u(rng);
      // Storage is column by column with stride NM = 5, not N = 4, so entry (2, 3) is at 1 + 2 * 5
      // = 11. A routine that confuses the two sizes reads the wrong elements.
      HR[(i - 1) + (j - 1) * NM] = re;
      HI[(i - 1) + (j - 1) * NM] = im;
      // A separate double copy keeps the checks independent of whatever SCOMQR leaves in HR and
      // HI.
      H[i - 1][j - 1] = cd(re, im);
    }
  cf Z[4];
  int ierr = -1;
  SCOMQR(NM, N, 1, N, HR, HI, Z, ierr);
  EXPECT_EQ(ierr, 0);
  // Trace and determinant of H from its eigenvalues; det(H - z I) = 0 at each.
  cd trace = 0, sum = 0;
  for (int i = 0; i < 4; ++i) trace += H[i][i], sum += cd(Z[i]);
  EXPECT_LT(std::abs(trace - sum), 1e-5);
  for (const cf& z : Z) {
    // Smallest singular direction check: det by Gaussian elimination with pivoting.
    cd M[4][4];
    for (int i = 0; i < 4; ++i)
      for (int j = 0; j < 4; ++j) M[i][j] = H[i][j] - (i == j ? cd(z) : cd(0));
    cd det = 1;
    for (int c = 0; c < 4; ++c) {
      int p = c;
      for (int r = c + 1; r < 4; ++r)
        if (std::abs(M[r][c]) > std::abs(M[p][c])) p = r;
      if (p != c) {
        for (int k = 0; k < 4; ++k) std::swap(M[p][k], M[c][k]);
        // Each row exchange flips the sign of the determinant.
        det = -det;
      }
      det *= M[c][c];
      // In the last column this loop does not run, so the final pivot, where the near-zero of a
      // singular matrix normally shows up, is multiplied into det but never divided by.
      for (int r = c + 1; r < 4; ++r) {
        const cd f = M[r][c] / M[c][c];
        for (int k = c; k < 4; ++k) M[r][k] -= f * M[c][k];
      }
    }
    EXPECT_LT(std::abs(det), 1e-4) << z;
  }
}

}  // namespace
