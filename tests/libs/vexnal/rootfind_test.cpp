// Root finders: roots, the evaluation sequence of bisection and interpolation
// steps, and the status codes.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

#include "vexnal/rootfind.h"

namespace {




// Records every abscissa handed to the residual.
struct Recorder {
  std::vector<float> xs;
  float operator()(float& x) {
    xs.push_back(x);
    return x * x - 2.0f;
  }
};

float square_minus_two(float& x) { return x * x - 2.0f; }

struct SolveRun {
  float x = -99.0f;
  float f = -99.0f;
  int ier = -99;
  std::vector<float> xs;
};

// Runs one of the four entries on x^2 - 2 (the D entries through an 8-byte residual).
SolveRun solve(int entry, float xl, float xr, float epsx, float epsf, int iend) {
  SolveRun r;
  auto f4 = [&](float& x) {
    r.xs.push_back(x);
    return x * x - 2.0f;
  };
  auto f8 = [&](float& x) {
    r.xs.push_back(x);
    return static_cast<double>(x) * x - 2.0;
  };
  switch (entry) {
    case 0: RTMI1(r.x, r.f, f4, xl, xr, epsx, epsf, iend, r.ier); break;
    case 1: RTMI2(r.x, r.f, f4, xl, xr, epsx, epsf, iend, r.ier); break;
    case 2: RTMI1D(r.x, r.f, f8, xl, xr, epsx, epsf, iend, r.ier); break;
    default: RTMI2D(r.x, r.f, f8, xl, xr, epsx, epsf, iend, r.ier); break;
  }
  return r;
}

TEST(RootFinders, SquareRootOfTwoInEveryEntryAndBracketOrder) {
  const float sqrt2 = std::sqrt(2.0f);
  for (int entry = 0; entry < 4; ++entry) {
    for (auto [xl, xr] : {std::pair{0.0f, 2.0f}, std::pair{2.0f, 0.0f}, std::pair{1.0f, 100.0f}}) {
      SCOPED_TRACE(testing::Message() << "entry " << entry << " bracket " << xl << ".." << xr);
      const SolveRun r = solve(entry, xl, xr, 1.0e-6f, 0.0f, 50);
      EXPECT_EQ(r.ier, 0);
      EXPECT_NEAR(r.x, sqrt2, 2.0e-6f);
      // F is the residual at X, as the residual function gave it.
      const float fx = entry < 2 ? r.x * r.x - 2.0f : static_cast<float>(static_cast<double>(r.x) * r.x - 2.0);
      EXPECT_EQ(r.f, fx);
      EXPECT_LE(static_cast<int>(r.xs.size()), 50 * 50 + 2 * 50 + 2);
    }
  }
}

TEST(RootFinders, PlainFunctionPointerIsAccepted) {
  float x = 0, f = 0;
  int ier = -1;
  RTMI1(x, f, square_minus_two, 0.0f, 2.0f, 1.0e-6f, 0.0f, 50, ier);
  EXPECT_EQ(ier, 0);
  EXPECT_NEAR(x, std::sqrt(2.0f), 2.0e-6f);
  Recorder rec;
  RTMI2(x, f, rec, 0.0f, 2.0f, 1.0e-6f, 0.0f, 50, ier);
  EXPECT_EQ(ier, 0);
  EXPECT_GE(rec.xs.size(), 4u);
  // A const callable, and a plain function for the 8-byte entry.
  const auto c = [](float& t) { return t * t - 2.0f; };
  RTMI1(x, f, c, 0.0f, 2.0f, 1.0e-6f, 0.0f, 50, ier);
  EXPECT_EQ(ier, 0);
  RTMI2D(x, f, [](float& t) { return static_cast<double>(t) - 0.25; }, 0.0f, 1.0f, 1.0e-6f, 0.0f, 50, ier);
  EXPECT_EQ(ier, 0);
  EXPECT_EQ(x, 0.25f);
}

// On [0, 2]: ends 0 (f = -2) and 2 (f = 2), the midpoint 1 (f = -1), then the
// inverse-parabolic step through (-2, 0), (-1, 1), (2, 2) lands on 5/3.
TEST(RootFinders, FirstStepsAreEndsMidpointAndInverseParabola) {
  for (int entry = 0; entry < 4; ++entry) {
    // A loose abscissa tolerance and no residual test: the interpolation step
    // (|DX| = 1/3) is accepted at once.
    SolveRun r = solve(entry, 0.0f, 2.0f, 10.0f, 0.0f, 10);
    ASSERT_EQ(r.xs.size(), 4u) << entry;
    EXPECT_EQ(r.xs[0], 0.0f);
    EXPECT_EQ(r.xs[1], 2.0f);
    EXPECT_EQ(r.xs[2], 1.0f);
    EXPECT_FLOAT_EQ(r.xs[3], 5.0f / 3.0f);
    EXPECT_EQ(r.ier, 0);
    EXPECT_EQ(r.x, r.xs[3]);
    EXPECT_FLOAT_EQ(r.f, 25.0f / 9.0f - 2.0f);
  }
}

// IEND = 1: one interpolation step (to 5/3, bracket 1..5/3 kept with the
// midpoint), then the second cycle may only bisect once (to 4/3) and fails.
TEST(RootFinders, IterationLimitOneAllowsOneInterpolationThenOneBisection) {
  SolveRun r = solve(0, 0.0f, 2.0f, 1.0e-6f, 0.0f, 1);
  ASSERT_EQ(r.xs.size(), 5u);
  EXPECT_EQ(r.xs[2], 1.0f);
  EXPECT_FLOAT_EQ(r.xs[3], 5.0f / 3.0f);
  EXPECT_FLOAT_EQ(r.xs[4], 4.0f / 3.0f);
  EXPECT_EQ(r.ier, 1);
  // Ends 4/3 (f = -2/9) and 5/3 (f = 7/9): the smaller residual wins.
  EXPECT_FLOAT_EQ(r.x, 4.0f / 3.0f);
  EXPECT_EQ(r.f, r.x * r.x - 2.0f);
  EXPECT_NEAR(r.f, -2.0f / 9.0f, 1.0e-6f);
}

TEST(RootFinders, ResidualToleranceKeepsTheSearchGoing) {
  // The abscissa test alone passes at the first interpolation (see above); the
  // residual test makes the solver go on until |f| is small.
  SolveRun r = solve(0, 0.0f, 2.0f, 10.0f, 1.0e-5f, 50);
  EXPECT_EQ(r.ier, 0);
  EXPECT_GT(r.xs.size(), 4u);
  EXPECT_LE(std::fabs(r.f), 1.0e-5f);
  EXPECT_NEAR(r.x, std::sqrt(2.0f), 1.0e-5f);
}

struct EndCase {
  const char* what;
  float xl, xr;
  int iend;
  int ier;
  float x;
  std::size_t evaluations;
};

TEST(RootFinders, EndCasesAndStatusCodes) {
  const EndCase cases[] = {
      {"zero at XLI", 2.0f, 5.0f, 20, 0, 2.0f, 1},
      {"zero at XRI", 5.0f, 2.0f, 20, 0, 2.0f, 2},
      {"same sign", 3.0f, 5.0f, 20, 2, 5.0f, 2},
      {"same sign, equal ends", 1.0f, 1.0f, 20, 2, 1.0f, 2},
      {"IEND 0 keeps the smaller residual", 1.0f, 4.0f, 0, 1, 1.0f, 2},  // f = -1 and 2
      {"IEND 0 tie keeps XRI", 1.0f, 3.0f, 0, 1, 3.0f, 2},               // f = -1 and 1
      {"IEND -3 tie keeps XRI (reversed)", 3.0f, 1.0f, -3, 1, 1.0f, 2},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    int n = 0;
    auto f = [&](float& x) {
      ++n;
      return x - 2.0f;
    };
    float x = -1, fx = -1;
    int ier = -1;
    RTMI1(x, fx, f, c.xl, c.xr, 1.0e-6f, 0.0f, c.iend, ier);
    EXPECT_EQ(ier, c.ier);
    EXPECT_EQ(x, c.x);
    EXPECT_EQ(fx, c.x - 2.0f);
    EXPECT_EQ(static_cast<std::size_t>(n), c.evaluations);
  }
}

TEST(RootFinders, EvaluationCountNeverExceedsTheBound) {
  // Hard residuals with no tolerance to meet: only the limits end the search.
  auto steep = [](float& x) { return std::atan(50.0f * (x - 0.3f)) + 0.2f * std::sin(40.0f * x); };
  auto flat = [](float& x) { return (x - 0.7f) * (x - 0.7f) * (x - 0.7f); };
  for (int iend : {1, 2, 3, 5, 8}) {
    for (int which = 0; which < 2; ++which) {
      int n = 0;
      auto f = [&](float& x) {
        ++n;
        return which == 0 ? steep(x) : flat(x);
      };
      float x, fx;
      int ier;
      RTMI1(x, fx, f, -1.0f, 2.0f, 0.0f, 0.0f, iend, ier);
      EXPECT_LE(n, iend * iend + 2 * iend + 2) << iend << " " << which;
      EXPECT_TRUE(ier == 0 || ier == 1);
    }
  }
}

TEST(RootFinders, ChangingTheArgumentChangesNothing) {
  auto wild = [](float& x) {
    const float v = x * x - 2.0f;
    x = 1.0e6f;
    return v;
  };
  SolveRun plain = solve(0, 0.0f, 2.0f, 1.0e-6f, 0.0f, 30);
  float x, f;
  int ier;
  RTMI1(x, f, wild, 0.0f, 2.0f, 1.0e-6f, 0.0f, 30, ier);
  EXPECT_EQ(ier, plain.ier);
  EXPECT_EQ(x, plain.x);
  EXPECT_EQ(f, plain.f);
}

TEST(RootFinders, EightByteResidualIsRoundedOnReceipt) {
  // -5e-51 at XLI rounds to a 4-byte zero: an exact root, one evaluation.
  int n = 0;
  auto tiny = [&](float& x) {
    ++n;
    return (static_cast<double>(x) - 0.5) * 1.0e-50;
  };
  float x = -1, f = -1;
  int ier = -1;
  RTMI1D(x, f, tiny, 0.0f, 1.0f, 1.0e-6f, 0.0f, 20, ier);
  EXPECT_EQ(ier, 0);
  EXPECT_EQ(x, 0.0f);
  EXPECT_EQ(f, 0.0f);
  EXPECT_EQ(n, 1);
}

TEST(RootFinders, NestedSolutionsUseBothCopies) {
  // Outer: find y with sqrt(y) = 1.5, where sqrt(y) is itself the inner root of x^2 - y.
  auto outer = [](float& y) {
    const float target = y;
    float x, f;
    int ier;
    RTMI1(
        x, f, [&](float& t) { return t * t - target; }, 0.0f, 10.0f, 1.0e-7f, 0.0f, 50, ier);
    return x - 1.5f;
  };
  float y, f;
  int ier;
  RTMI2(y, f, outer, 0.5f, 9.0f, 1.0e-6f, 0.0f, 50, ier);
  EXPECT_EQ(ier, 0);
  EXPECT_NEAR(y, 2.25f, 1.0e-5f);
}

TEST(RootFinders, ResidualThatIsNotANumberEndsTheSearch) {
  const float nan = std::numeric_limits<float>::quiet_NaN();
  float x, f;
  int ier;
  // Not a number at the first end: no usable bracket.
  RTMI1(x, f, [&](float& t) { return t < 0.5f ? nan : t - 2.0f; }, 0.0f, 4.0f, 1.0e-6f, 0.0f, 20, ier);
  EXPECT_EQ(ier, 2);
  EXPECT_EQ(x, 0.0f);
  // Not a number at the first midpoint (2): no convergence, the better end.
  RTMI1(x, f, [&](float& t) { return t == 2.0f ? nan : t - 1.0f; }, 0.0f, 4.0f, 1.0e-6f, 0.0f, 20, ier);
  EXPECT_EQ(ier, 1);
  EXPECT_EQ(x, 0.0f);  // |f(0)| = 1 < |f(4)| = 3
  EXPECT_EQ(f, -1.0f);
}

}  // namespace
