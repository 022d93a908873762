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
