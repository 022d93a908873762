// Vertical lines and tendons against the hanging elastic bar, and the
// double-precision helpers they share with the tendon length solver.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "closed_form.h"
#include "line_fixture.h"
#include "linestatics/line_case.h"
#include "linestatics/vertical.h"
#include "linestatics/vertical_dp.h"
#include "session/prerun_checks.h"
#include "sysutl/stop.h"
#include "sysutl/units.h"

namespace {

using lt::LineTest;
using truth::Segment;

constexpr float kHalfPi = 1.5707964f;

struct VOut {
  int flag = 7;
  float ancdst = -1, topang = -1, topten = -1, botlen = -1, botang = -1;
};

VOut vrtlin(float deltaz, int ityp, float totwt) {
  VOut o;
  VRTLIN(deltaz, ityp, o.flag, totwt, o.ancdst, o.topang, o.topten, o.botlen, o.botang);
  return o;
}

float total_weight(const std::vector<Segment>& line) {
  double s = 0;
  for (auto& g : line) s += g.L * g.w;
  return static_cast<float>(s);
}

// Results are 4-byte reals of a double-precision solve: float rounding.
double ftol(double v) { return 4e-7 * std::fabs(v) + 1e-6; }

class VerticalLine : public LineTest {};

// A slack line hangs from the fairlead to the seabed and lies on it: the
// hanging part stretches under its own weight to exactly the depth.
TEST_F(VerticalLine, SlackLineHangsToTheSeabed) {
  const std::vector<Segment> line{{500, 0.1, 1.0e4}};
  define(1, line);
  const double lh = truth::slack_hanging_length(100, 0.1, 1.0e-4);
  const VOut o = vrtlin(100, 1, total_weight(line));
  EXPECT_NEAR(o.topten, 0.1 * lh, ftol(0.1 * lh));
  EXPECT_NEAR(o.botlen, 500 - lh, ftol(500 - lh));
  EXPECT_EQ(o.ancdst, o.botlen);
  EXPECT_EQ(o.topang, kHalfPi);
  EXPECT_EQ(o.botang, 0.0f);
  EXPECT_EQ(o.flag, 7);  // left as passed for a grounded line
}

// A taut tendon: the anchor tension stretches the line by the missing height;
// one more unit of height adds EA/L to the tension.
TEST_F(VerticalLine, TautTendonTensionsAndStiffness) {
  const std::vector<Segment> line{{90, 0.05, 1000}};
  define(1, line);
  const double tb = truth::bar_anchor_tension(90, 0.05, 1e-3, 100);
  const VOut o = vrtlin(100, 1, total_weight(line));
  EXPECT_NEAR(o.topten, tb + 0.05 * 90, ftol(tb));
  EXPECT_EQ(o.flag, 1);
  EXPECT_EQ(o.botlen, 0.0f);
  EXPECT_EQ(o.ancdst, 0.0f);
  EXPECT_EQ(o.topang, kHalfPi);
  EXPECT_EQ(o.botang, kHalfPi);
  const VOut o1 = vrtlin(101, 1, total_weight(line));
  EXPECT_NEAR(o1.topten - o.topten, 1000.0 / 90, 2 * ftol(o.topten));
  // Upside down: the same tension, negative flag and angles.
  const VOut m = vrtlin(-100, 1, total_weight(line));
  EXPECT_EQ(m.flag, -1);
  EXPECT_EQ(m.topten, o.topten);
  EXPECT_EQ(m.topang, -kHalfPi);
  EXPECT_EQ(m.botang, -kHalfPi);
}

// A two-element tendon: every element carries the tension below it plus its
// own weight, and the stretched lengths add up to the height.
TEST_F(VerticalLine, TwoElementTendon) {
  const std::vector<Segment> line{{40, 0.2, 4000}, {50, 0.05, 2000}};
  define(1, line);
  const double tb = 30;
  const double h = truth::bar_stretched(50, 0.05, 1.0 / 2000, tb) +
                   truth::bar_stretched(40, 0.2, 1.0 / 4000, tb + 0.05 * 50);
  const VOut o = vrtlin(static_cast<float>(h), 1, total_weight(line));
  // The height was rounded to a 4-byte real: one rounding of h times the stiffness.
  const double k = 1.0 / (50.0 / 2000 + 40.0 / 4000);
  EXPECT_NEAR(o.topten, tb + 2.5 + 8, ftol(40) + k * 4e-6 * h);
  EXPECT_EQ(o.flag, 1);
}

// A weightless touchdown element: zero tension at its top, the slack of the
// element lies on the seabed, and the fairlead carries the weight above it.
TEST_F(VerticalLine, WeightlessTouchdownElement) {
  const std::vector<Segment> line{{50, 0.1, 0}, {100, 0, 0}};
  define(1, line);
  const VOut o = vrtlin(60, 1, total_weight(line));
  EXPECT_FLOAT_EQ(o.topten, 5.0f);
  EXPECT_FLOAT_EQ(o.botlen, 90.0f);
}

// A buoyant last element on the seabed stands up in a loop that lifts
// L r/(2+r) of its heavy neighbour, r = b/w: the grounded length loses
// L (2+2r)/(2+r).
TEST_F(VerticalLine, BuoyantLoopOnTheSeabed) {
  const std::vector<Segment> line{{300, 0.1, 0}, {20, -0.2, 0}};
  define(1, line);
  const VOut o = vrtlin(100, 1, total_weight(line));
  const double r = 2;
  EXPECT_NEAR(o.topten, 10.0, ftol(10));
  EXPECT_NEAR(o.botlen, 200 + 20 - 20 * (2 + 2 * r) / (2 + r), ftol(200));
  EXPECT_EQ(screen(), "");
}

// A buoyant grounded element beside a weightless one has no fold: zero
// results, flag 0, the buoyant-line message and a pause.
TEST_F(VerticalLine, BuoyantElementBesideWeightlessOneIsReported) {
  define(1, {{300, 0.1, 0}, {20, 0, 0}, {20, -0.2, 0}});
  answers("\n");
  VOut o = vrtlin(100, 1, 28);
  EXPECT_EQ(o.flag, 0);
  EXPECT_EQ(o.topten, 0.0f);
  EXPECT_EQ(o.botlen, 0.0f);
  EXPECT_EQ(o.ancdst, 0.0f);
  EXPECT_EQ(o.topang, 0.0f);
  EXPECT_EQ(o.botang, 0.0f);
  EXPECT_EQ(screen(),
            "\n ++> Buoyant line handling error. First data row of the interpolation tables\n"
            "     will probably be in error; this is usually a non-issue.\n\n"
            "\n Press <RETURN> to continue: ");
}

// No elements: a zero span solves at once, any other span is a bounds error.
TEST_F(VerticalLine, EmptyLineType) {
  define(1, {});
  const VOut z = vrtlin(0, 1, 0);
  EXPECT_EQ(z.topten, 0.0f);
  EXPECT_EQ(z.topang, kHalfPi);
  EXPECT_EQ(z.botang, kHalfPi);
  answers("\n");
  EXPECT_EQ(stop_status([&] { vrtlin(10, 1, 0); }), qio::kExitError);
  EXPECT_EQ(screen(), "  ++> Bounds error in VRTLIN \n\n Press <Return> to Continue...\n\n");
}

// A strain law that turns: the tension is the root on the rising branch.
// A weightless tendon of length L hanging clear over the span Z carries one
// tension T, with L (1 + a1 T + a2 T^2 + a3 T^3) = Z.  For a3 = 0 the rising
// root of a2 T^2 + a1 T - s = 0 (s = Z/L - 1) is 2 s / (a1 + sqrt(a1^2 +
// 4 a2 s)); for a2 = 0 the least positive root of T^3 + p T + q = 0 (p =
// a1/a3, q = -s/a3, three real roots) is 2 sqrt(-p/3) cos(acos(3q/(2p)
// sqrt(-3/p))/3 - 2 pi k/3) for the k that makes it so.  The line tables'
// load of 100 puts the first bracket's top at 10,000, past the falling root.
double cubic_least_positive_root(double p, double q) {
  const double m = 2.0 * std::sqrt(-p / 3.0);
  const double th = std::acos(3.0 * q / (2.0 * p) * std::sqrt(-3.0 / p)) / 3.0;
  double least = 1e300;
  for (int k = 0; k < 3; ++k) {
    const double r = m * std::cos(th - 2.0 * M_PI * k / 3.0);
    if (r > 0 && r < least) least = r;
  }
  return least;
}

TEST_F(VerticalLine, TurningStrainIsSolvedOnItsRisingBranch) {
  define(1, {{100, 0, 1}});
  struct Case {
    double a1, a2, a3, span, tension;
  } cases[] = {
      {1e-3, -1e-6, 0, 110, 2 * 0.1 / (1e-3 + std::sqrt(1e-6 - 4e-6 * 0.1))},
      {1e-3, -1e-6, 0, 124, 2 * 0.24 / (1e-3 + std::sqrt(1e-6 - 4e-6 * 0.24))},
      {1e-3, 0, -1e-9, 130, cubic_least_positive_root(1e-3 / -1e-9, -0.3 / -1e-9)},
  };
  for (const Case& c : cases) {
    lcase::ALPHA(1)[0][0] = static_cast<float>(c.a1);
    lcase::ALPHA(1)[0][1] = static_cast<float>(c.a2);
    lcase::ALPHA(1)[0][2] = static_cast<float>(c.a3);
    // The law as the solver sees it (single-precision coefficients).
    const double a1 = lcase::ALPHA(1)[0][0], a2 = lcase::ALPHA(1)[0][1], a3 = lcase::ALPHA(1)[0][2];
    const VOut o = vrtlin(static_cast<float>(c.span), 1, 0);
    EXPECT_EQ(o.flag, 1);
    EXPECT_NEAR(o.topten, c.tension, 1e-4 * c.tension) << c.span;
    const double t = o.topten;
    EXPECT_NEAR(100 * (1 + t * (a1 + t * (a2 + t * a3))), c.span, 1e-5 * c.span) << c.span;
    EXPECT_GT(a1 + 2 * a2 * t + 3 * a3 * t * t, 0.0) << "past the turn at " << t;
    EXPECT_EQ(screen(), "");
  }
}

// A heavy tendon (length 100, weight 1 per length) of the quadratic law
// above: its hanging piece from tension T down to u carries the stretched
// length (1/w) [t + a1 t^2/2 + a2 t^3/3] from u to T.  A span of 102, less
// than its slack height 104.667, grounds it and the hanging part's top
// tension T solves T + a1 T^2/2 + a2 T^3/3 = 102 (at 97.3; a root past the
// turn, near 2,600, is no tendon's); spans of 110 and 124 hang it clear with
// the anchor tension T solving 100 + [a1 t^2/2 + a2 t^3/3] from T to T + 100
// = span.  Each solved tension must meet its equation with the whole tendon
// below the turn at 500.
TEST_F(VerticalLine, HeavyTurningTendonIsSolvedOnItsRisingBranch) {
  define(1, {{100, 1, 1}});
  lcase::ALPHA(1)[0][0] = 1e-3f;
  lcase::ALPHA(1)[0][1] = -1e-6f;
  const double a1 = lcase::ALPHA(1)[0][0], a2 = lcase::ALPHA(1)[0][1];
  const auto prim = [&](double t) { return t + a1 * t * t / 2 + a2 * t * t * t / 3; };
  for (double span : {102.0, 110.0, 124.0}) {
    clear_screen_text();
    const VOut o = vrtlin(static_cast<float>(span), 1, 100);
    EXPECT_EQ(screen(), "") << span;
    const double top = o.topten;
    if (span < 104) {
      EXPECT_EQ(o.flag, 7) << span;
      EXPECT_NEAR(prim(top), span, 1e-4 * span) << span << " tension " << top;
      EXPECT_NEAR(o.botlen, 100 - top, 1e-3) << span;
    } else {
      EXPECT_EQ(o.flag, 1) << span;
      EXPECT_NEAR(prim(top) - prim(top - 100), span, 1e-4 * span) << span << " tension " << top;
    }
    EXPECT_GT(a1 + 2 * a2 * top, 0.0) << span << ": the top at " << top << " is past the turn";
  }
}

// A span the rising branch cannot reach: the quadratic law above stretches
// the tendon at most by a1^2 / (4 |a2|) = 0.25 (at its turn, 500), to 125.
// The run stops on a finding that names the coefficients, their page and
// items, with the values in the case's units (here feet and kips), and no
// question.
TEST_F(VerticalLine, SpanPastTheRisingBranchIsAFindingOnTheCoefficients) {
  define(1, {{100, 0, 1}});
  lcase::ALPHA(1)[0][0] = 1e-3f;
  lcase::ALPHA(1)[0][1] = -1e-6f;
  EXPECT_EQ(stop_status([&] { vrtlin(130, 1, 0); }), qio::kExitError);
  EXPECT_EQ(screen(),
            "\n ++> Fatal Warning: Subline elastic coefficients (ALPHA(1,1)) on page 5A\n"
            "     (subline 1) items 12, 13 and 14 is 0.100000E-02 (k.lbs)**-1,\n"
            "     -0.100000E-05 (k.lbs)**-2, 0 (k.lbs)**-3 (line type 1, subline 1: the\n"
            "     strain falls with the tension from 500.000 k.lbs on);\n"
            "     it must be coefficients whose strain grows with the tension up to the\n"
            "     tension that holds the line over its vertical span, 130 ft: below that turn\n"
            "     the line reaches at most 125.000 ft.\n");
}

// The heaviest tension of a hanging element is at its top: the top element
// of a heavy tendon turns first.  Two elements of 50 (weights 2 and 0) with
// the quadratic law on the top one only; the top one carries T + 100.
TEST_F(VerticalLine, TheTurnIsJudgedAtEachElementsLargestTension) {
  define(1, {{50, 2, 1}, {50, 0, 1}});
  lcase::ALPHA(1)[0][0] = 1e-3f;
  lcase::ALPHA(1)[0][1] = -1e-6f;
  lcase::ALPHA(1)[1][0] = 1e-4f;
  // Stretch of the top element over tensions T .. T + 100 at the rate 2:
  // (1/2) [a1 u^2/2 + a2 u^3/3] from T to T + 100; the lower one 50 a1' T.
  // At the limit T = 400 (top at the turn 500) the tendon reaches
  // 100 + (1/2)(1e-3 (500^2 - 400^2)/2 - 1e-6 (500^3 - 400^3)/3) + 50e-4 400.
  const double reach = 100 + 0.5 * (1e-3 * (250000.0 - 160000.0) / 2 - 1e-6 * (125e6 - 64e6) / 3) + 50e-4 * 400;
  EXPECT_EQ(stop_status([&] { vrtlin(static_cast<float>(reach + 0.5), 1, 100); }), qio::kExitError);
  EXPECT_NE(qio::unwrapped(screen()).find("below that turn the line reaches at most " + finding_value_text(reach) +
                                          " ft.\n"),
            std::string::npos)
      << screen() << reach;
  clear_screen_text();
  const VOut o = vrtlin(static_cast<float>(reach - 0.5), 1, 100);
  EXPECT_GT(o.topten, 100.0f);
  EXPECT_LT(o.topten, 500.0f);
  EXPECT_EQ(screen(), "");
}


// ---------------------------------------------------------------------------

TEST(VerticalHelpers, ElementTopTension) {
  const double len[3] = {10, 20, 30};
  const double w[3] = {1, 0.5, 2};
  double tk = 0;
  DTKLTN(len, w, 1, 3, 3, tk, 5);
  EXPECT_DOUBLE_EQ(tk, 5 + 10 + 10 + 60);
  DTKLTN(len, w, 3, 3, 2, tk, 5);
  EXPECT_EQ(tk, 5.0);
}

TEST(VerticalHelpers, StretchedLengthIntegral) {
  const double a[3] = {1e-3, 2e-5, 3e-7};
  double s = 0;
  SFNCDP(a, -20, 0.5, s);  // magnitude of the tension
  const double t = 20;
  EXPECT_NEAR(s, (t + a[0] * t * t / 2 + a[1] * t * t * t / 3 + a[2] * t * t * t * t / 4) / 0.5, 1e-12);
  EXPECT_NEAR(SFCDP2(a, t), 1 + a[0] * t + a[1] * t * t + a[2] * t * t * t, 1e-14);
}

TEST(VerticalHelpers, RootFinderDoublePrecision) {
  double x = 0, f = 0;
  int ier = -1, it = -1;
  RTMIDP(x, f, [](double& v) { return v * v - 2; }, 0, 2, 1e-14, 100, ier, it);
  EXPECT_EQ(ier, 0);
  EXPECT_NEAR(x, std::sqrt(2.0), 1e-12);
  int calls = 0;
  auto same = [&](double& v) {
    ++calls;
    return v * v + 1;
  };
  RTMIDP(x, f, same, -1, 1, 1e-10, 100, ier, it);
  EXPECT_EQ(ier, 2);
  EXPECT_EQ(calls, 2);
  EXPECT_EQ(x, 1.0);
  // An exact zero at the lower bound returns at once.
  calls = 0;
  auto zero = [&](double& v) {
    ++calls;
    return v - 3;
  };
  RTMIDP(x, f, zero, 3, 10, 1e-10, 100, ier, it);
  EXPECT_EQ(calls, 1);
  EXPECT_EQ(x, 3.0);
  EXPECT_EQ(ier, 0);
}

}  // namespace
