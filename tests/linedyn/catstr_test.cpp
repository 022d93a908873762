// Drag-linearised catenary stretching: the split of an extension into its
// catenary and elastic parts.
#include <gtest/gtest.h>

#include <cmath>
#include <complex>

#include "linedyn/catstr.h"
#include "linedyn_fixture.h"

namespace {

using C = std::complex<float>;
using ldt::LineDynTest;

// Checks how CATSTR divides a complex extension into a catenary and an elastic part, using small
// inputs whose answers can be worked out by hand. Tests go through run_split, which gives CATSTR a
// fresh Split to fill, and compare the parts, the catenary share xcat and the drag constant cqcnst
// with the closed form. Several also read coefficients that CATSTR leaves in the shared tmpcm2()
// record, which describe the latest call and so must be read before the next.
struct Split {
  C cycat, cyelas;
  // The negative start value cannot come out of a drag constant, so finding it afterwards shows
  // that CATSTR returned without setting cqcnst.
  float cqcnst = -7.0f, xcat = 0.0f;
};

Split run_split(float w, C ext, float sig, float parity, float mass, float cquad, float krat, float kelas,
                bool nlcat = false, int creatr = 14) {
  Split s;
  CATSTR(w, ext, sig, parity, mass, cquad, s.cycat, s.cyelas, krat, kelas, s.cqcnst, s.xcat, 6, 5, nlcat, creatr, 3);
  return s;
}

TEST_F(LineDynTest, ClosedFormSplitSolvesTheModulusCondition) {
  const C ext(1.0f, 0.5f);
  const Split s = run_split(0.6f, ext, 0.0f, 1.0f, 10.0f, 50.0f, 0.5f, 100.0f);
  // 1 + krat - w^2 mass / kelas, that is 1 + 0.5 - 0.036.
  const double beta = 1.5 - 0.36 * 10.0 / 100.0;
  EXPECT_NEAR(tmpcm2().BETACP, 1.464, 1e-6);
  EXPECT_NEAR(beta, 1.464, 1e-12);
  // 0.848826 is 8 / (3 pi), the equivalent linearisation of quadratic drag. GMCOEF holds the
  // square of this G.
  const double g = 0.848826 * std::abs(std::complex<double>(1.0, 0.5)) * 0.6 * 50.0 * 0.6 / 100.0;
  EXPECT_NEAR(g, 0.17082, 1e-5);
  EXPECT_NEAR(tmpcm2().GMCOEF, g * g, 1e-6);
  // X^2 (beta^2 + G^2 X^2) = 1: the quadratic in X^2.
  const double x2 = (std::sqrt(beta * beta * beta * beta + 4 * g * g) - beta * beta) / (2 * g * g);
  EXPECT_NEAR(s.xcat, std::sqrt(x2), 1e-5);  // single precision, with cancellation
  EXPECT_NEAR(s.xcat, 0.68091, 5e-5);
  EXPECT_NEAR(s.xcat * s.xcat * (beta * beta + g * g * s.xcat * s.xcat), 1.0, 2e-5);
  EXPECT_NEAR(std::abs(s.cycat + s.cyelas - ext), 0.0, 2e-5);
  EXPECT_NEAR(std::abs(s.cycat), s.xcat * std::abs(ext), 1e-6);
}

TEST_F(LineDynTest, WithoutDragTheSplitIsInPhase) {
  const C ext(1.0f, 0.5f);
  const Split s = run_split(0.6f, ext, 0.0f, 1.0f, 10.0f, 0.0f, 0.5f, 100.0f);
  // With G = 0 the modulus condition reduces to X = 1 / beta, and the elastic part is beta - 1 =
  // 0.464 of the catenary part.
  EXPECT_NEAR(s.xcat, 1.0 / 1.464, 1e-6);
  EXPECT_NEAR(s.xcat, 0.68306, 1e-5);
  EXPECT_NEAR(std::abs(s.cycat - ext / 1.464f), 0.0, 1e-6);
  EXPECT_NEAR(std::abs(s.cyelas - s.cycat * 0.464f), 0.0, 1e-6);
  EXPECT_EQ(s.cqcnst, 0.0f);
}

TEST_F(LineDynTest, SparCaseUsesItsOwnLinearisationConstant) {
  const C ext(1.0f, 0.5f);
  const Split a = run_split(0.6f, ext, 0.0f, 1.0f, 10.0f, 50.0f, 0.5f, 100.0f, false, 14);
  const Split b = run_split(0.6f, ext, 0.0f, 1.0f, 10.0f, 50.0f, 0.5f, 100.0f, false, 17);
  // All other inputs are equal, so the ratio isolates the constant: 0.848826 x 1.41372 = 1.2 for
  // creatr 17.
  EXPECT_NEAR(b.cqcnst / a.cqcnst, 1.41372, 1e-5);
}

TEST_F(LineDynTest, AboveTheCatenaryFrequencyThePartsSumToMinusTheExtension) {
  const C ext(0.3f, -0.2f);
  const Split s = run_split(2.0f, ext, 0.0f, 1.0f, 100.0f, 5.0f, 0.5f, 100.0f);
  // beta = 1.5 - 4 x 100 / 100 = -2.5. The modulus condition sees only beta squared, so xcat stays
  // positive and the sign shows up in the sum of the parts.
  EXPECT_LT(tmpcm2().BETACP, 0.0f);
  EXPECT_GT(s.xcat, 0.0f);
  EXPECT_NEAR(std::abs(s.cycat + s.cyelas + ext), 0.0, 5e-5);
}

TEST_F(LineDynTest, LimitingStiffnessRatiosAndZeroExtension) {
  const C ext(1.0f, 0.5f);
  Split s = run_split(0.6f, ext, 0.0f, 1.0f, 10.0f, 50.0f, 2.0e5f, 100.0f);
  EXPECT_EQ(s.cycat, C(0, 0));
  EXPECT_EQ(s.cyelas, ext);
  EXPECT_EQ(s.xcat, 0.0f);
  EXPECT_GT(s.cqcnst, 0.0f);
  s = run_split(0.6f, ext, 0.0f, 1.0f, 10.0f, 50.0f, 1.0e-21f, 100.0f);
  EXPECT_EQ(s.cycat, ext);
  EXPECT_EQ(s.cyelas, C(0, 0));
  EXPECT_EQ(s.xcat, 1.0f);
  s = run_split(0.6f, C(0, 0), 0.0f, 1.0f, 10.0f, 50.0f, 0.5f, 100.0f);
  EXPECT_EQ(s.cqcnst, -7.0f);  // left as it was
  EXPECT_EQ(s.xcat, 0.0f);
}

TEST_F(LineDynTest, ExactResonanceTakesTheLimitWithDragAndStopsWithout) {
  // BETACP = 1 + 0.5 - w^2 * 15 / 10 = 0 at w = 1.
  const C ext(1.0f, 0.0f);
  const Split s = run_split(1.0f, ext, 0.0f, 1.0f, 15.0f, 2.0f, 0.5f, 10.0f);
  // Must be exactly zero, since the limit X = 1 / sqrt(G) follows from G^2 X^4 = 1 only then.
  // Without drag no finite X satisfies the condition, hence the stop below.
  ASSERT_EQ(tmpcm2().BETACP, 0.0f);
  const float g = s.cqcnst * 1.0f / 10.0f;
  EXPECT_NEAR(s.xcat, 1.0 / std::sqrt(g), 1e-5);
  // Phase -pi/2: the catenary part lags the extension by a quarter cycle.
  EXPECT_NEAR(s.cycat.real(), 0.0, 1e-5);
  EXPECT_NEAR(s.cycat.imag(), -s.xcat, 1e-5);
  answers("\n");
  EXPECT_EQ(stop_status([&] { run_split(1.0f, ext, 0.0f, 1.0f, 15.0f, 0.0f, 0.5f, 10.0f); }), qio::kExitError);
  EXPECT_NE(screen().find(" ++> Error return (IER = 2; Line #  3; Period =   6.28) from RTMI in CATSTR... "),
            std::string::npos)
      << screen();
}

TEST_F(LineDynTest, QuadraticTermSolvedByTheRootSearch) {
  const C ext(1.0f, 0.5f);
  const float sig = 20.0f, kelas = 100.0f;
  const Split p = run_split(0.6f, ext, sig, 1.0f, 10.0f, 50.0f, 0.5f, kelas, true);
  // A copy, so the later checks keep this run's coefficients after the slackening run.
  const Tmpcm2Record t = tmpcm2();
  EXPECT_NEAR(t.DELCOF, sig * std::abs(ext) / kelas, 1e-6);
  float x = p.xcat;
  // NULTMP receives only x, so this residual has to be taken before another CATSTR call changes
  // the coefficients.
  EXPECT_NEAR(NULTMP(x), 0.0f, 1e-3);
  const double b = t.BETACP + t.DELCOF * p.xcat;
  EXPECT_NEAR(p.xcat * p.xcat * (b * b + t.GMCOEF * p.xcat * p.xcat), 1.0, 1e-3);
  // Slackening: the signed quadratic term changes the elastic part only.
  const Split m = run_split(0.6f, -ext, sig, -1.0f, 10.0f, 50.0f, 0.5f, kelas, true);
  EXPECT_NEAR(m.xcat, p.xcat, 1e-6);
  // The imaginary part keeps the closed-form damping term.
  const double beta = t.BETACP, g = p.cqcnst * 0.6 / kelas;
  const double x0 = std::sqrt((std::sqrt(beta * beta * beta * beta + 4 * g * g) - beta * beta) / (2 * g * g));
  // Uses x0, the root without the quadratic term, and not the searched root p.xcat.
  const float ccwke = static_cast<float>(x0 * g);
  const float q = sig * std::abs(ext) * p.xcat / kelas;
  EXPECT_NEAR(std::abs(p.cyelas - p.cycat * C(0.5f + q, ccwke)), 0.0, 1e-5);
  EXPECT_NEAR(std::abs(m.cyelas - m.cycat * C(0.5f - q, ccwke)), 0.0, 1e-5);
  // Phase of the catenary part: -asin(G X^2).
  EXPECT_NEAR(std::arg(p.cycat / ext), -std::asin(g * p.xcat * p.xcat), 1e-5);
}

}  // namespace
