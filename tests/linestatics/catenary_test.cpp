// The catenary solver against closed forms of the catenary on a flat seabed.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "closed_form.h"
#include "line_fixture.h"
#include "linestatics/catenary.h"
#include "linestatics/catsolve.h"
#include "linestatics/line_case.h"
#include "linestatics/line_tables.h"

namespace {

using lt::LineTest;
using truth::Segment;

class CatenarySolve : public LineTest {};

// Depth 100 m, one element of 500 m, 0.1 t/m, inextensible, H = 20 t.
TEST_F(CatenarySolve, SingleInextensibleElementMatchesTextbookValues) {
  const std::vector<Segment> line{{500, 0.1, 0}};
  define(1, line);
  const double H = 20;
  const double ls = truth::suspended_length(100, H, 0.1);
  auto family = [&](double g) { return truth::from_bottom(line, H, g, 0); };
  ASSERT_NEAR(family(500 - ls).height, 100.0, 1e-9);

  const lt::Solved s = solve(1, H, 100);
  const double tension = H * s.sec[0];
  const double tolT = lt::tolerance(family, 500 - ls, 1, [&](auto& p) { return H * std::hypot(1, p.tan[0]); });
  const double tolG = lt::tolerance(family, 500 - ls, 1, [](auto& p) { return p.groundedStr; });
  const double tolX = lt::tolerance(family, 500 - ls, 1, [](auto& p) { return p.span; });
  EXPECT_NEAR(tension, 30.000, tolT);
  EXPECT_NEAR(s.botln, 276.39, tolG + 0.005);
  EXPECT_NEAR(s.span, 468.88, tolX + 0.005);
  // The same against the unrounded closed form.
  EXPECT_NEAR(s.botln, 500 - ls, tolG);
  EXPECT_NEAR(s.span, family(500 - ls).span, tolX);
  // The bracket ends as (root/4, root).
  float t1 = 0.1f, t2 = 2.0f;
  ITER8P(t1, t2);
  EXPECT_FLOAT_EQ(t1, 0.25f * t2);
  EXPECT_NEAR(t2, s.ptop, 2 * lt::kTanTol * std::fmax(1.0, std::fabs(s.ptop)));
}

// The same line in five elements of 100 m: the same results, and every node
// carries H times its secant: sqrt(H^2 + (w s)^2) with s the suspended length
// below the node (H alone on the seabed).
TEST_F(CatenarySolve, FiveElementsGiveTheSameLineAndNodeTensions) {
  const std::vector<Segment> one{{500, 0.1, 0}};
  const std::vector<Segment> five(5, Segment{100, 0.1, 0});
  define(1, five);
  const double H = 20;
  const double ls = truth::suspended_length(100, H, 0.1);
  auto family = [&](double g) { return truth::from_bottom(one, H, g, 0); };
  const lt::Solved s = solve(1, H, 100);
  const double tolT = lt::tolerance(family, 500 - ls, 1, [&](auto& p) { return H * std::hypot(1, p.tan[0]); });
  EXPECT_NEAR(s.botln, 500 - ls, lt::tolerance(family, 500 - ls, 1, [](auto& p) { return p.groundedStr; }));
  EXPECT_NEAR(s.span, family(500 - ls).span, lt::tolerance(family, 500 - ls, 1, [](auto& p) { return p.span; }));
  for (int i = 0; i <= 5; ++i) {
    const double below = std::fmax(0.0, ls - 100.0 * i);
    EXPECT_NEAR(H * s.sec[i], std::hypot(H, 0.1 * below), tolT) << "node " << i + 1;
    EXPECT_DOUBLE_EQ(s.sec[i], std::sqrt(1 + s.tan[i] * s.tan[i]));
  }
}

struct Case {
  const char* name;
  std::vector<Segment> line;
  double H;
  double grounded;  // unstretched grounded length (0: lifted)
  double pBottom;   // anchor tangent of a lifted line
};

void PrintTo(const Case& c, std::ostream* os) { *os << c.name; }

class CatenaryCases : public LineTest, public ::testing::WithParamInterface<Case> {};

// Elastic multi-element lines, grounded, just grounded, just lifted and fully
// lifted: the solve at the closed form's height gives back its fairlead
// tangent, grounded length, span and every node tangent.
TEST_P(CatenaryCases, SolveAtClosedFormHeight) {
  const Case& c = GetParam();
  define(1, c.line);
  const bool lifted = c.grounded == 0;
  auto family = [&](double theta) {
    return lifted ? truth::from_bottom(c.line, c.H, 0, theta) : truth::from_bottom(c.line, c.H, theta, 0);
  };
  const double theta0 = lifted ? c.pBottom : c.grounded;
  const double dtheta = lifted ? 1e-3 : 0.5;
  const truth::Profile t = family(theta0);
  const lt::Solved s = solve(1, c.H, t.height);
  const double tolP = lt::tolerance(family, theta0, dtheta, [](auto& p) { return p.tan[0]; });
  EXPECT_NEAR(s.ptop, t.tan[0], tolP);
  EXPECT_NEAR(s.botln, t.groundedStr, lt::tolerance(family, theta0, dtheta, [](auto& p) { return p.groundedStr; }));
  EXPECT_NEAR(s.span, t.span, lt::tolerance(family, theta0, dtheta, [](auto& p) { return p.span; }));
  for (std::size_t i = 0; i < t.tan.size(); ++i) {
    const double tolI = lt::tolerance(family, theta0, dtheta, [i](auto& p) { return p.tan[i]; });
    EXPECT_NEAR(s.tan[i], t.tan[i], tolI) << "node " << i + 1;
  }
}

const std::vector<Segment> kChainWireChain{{60, 0.15, 8.0e4}, {800, 0.04, 5.0e4}, {700, 0.15, 8.0e4}};

INSTANTIATE_TEST_SUITE_P(
    Lines, CatenaryCases,
    ::testing::Values(Case{"ElasticSingleGrounded", {{900, 0.12, 2.0e4}}, 60, 350, 0},
                      Case{"ChainWireChainGrounded", kChainWireChain, 90, 420, 0},
                      Case{"ChainWireChainJustGrounded", kChainWireChain, 300, 1.0, 0},
                      Case{"ChainWireChainJustLifted", kChainWireChain, 400, 0, 0.01},
                      Case{"ChainWireChainFullyLifted", kChainWireChain, 600, 0, 0.3},
                      Case{"WeightlessMiddleElement", {{50, 0.1, 1.0e4}, {200, 0.0, 2.0e4}, {600, 0.1, 1.0e4}}, 40,
                           300, 0}),
    [](const auto& info) { return std::string(info.param.name); });

// A buoyant line below its anchor mirrors a heavy line above it: the same
// spans and tensions with every tangent negated.
TEST_F(CatenarySolve, BuoyantLineMirrorsHeavyLine) {
  const std::vector<Segment> heavy{{120, 0.02, 3.0e3}, {200, 0.05, 3.0e3}};
  const std::vector<Segment> buoyant{{120, -0.02, 3.0e3}, {200, -0.05, 3.0e3}};
  const double H = 5;
  auto family = [&](double pb) { return truth::from_bottom(heavy, H, 0, pb); };
  const truth::Profile t = family(0.4);
  define(1, buoyant, 0);
  const lt::Solved s = solve(1, H, -t.height, -3.0f, -0.01f);
  EXPECT_NEAR(s.ptop, -t.tan[0], lt::tolerance(family, 0.4, 1e-3, [](auto& p) { return p.tan[0]; }));
  EXPECT_NEAR(s.span, t.span, lt::tolerance(family, 0.4, 1e-3, [](auto& p) { return p.span; }));
  EXPECT_NEAR(s.tan[2], -0.4, lt::tolerance(family, 0.4, 1e-3, [](auto& p) { return p.tan[2]; }));
  EXPECT_EQ(s.botln, 0.0);
}

// Without a seabed (flag 0) the line hangs below its anchor level: no grounded
// length, node tangents fall below zero.
TEST_F(CatenarySolve, TransparentBottomHangsThroughTheSeabedLevel) {
  const std::vector<Segment> line{{400, 0.1, 0}};
  define(1, line, 0);
  const double H = 10;
  auto family = [&](double pb) { return truth::from_bottom(line, H, 0, pb); };
  const truth::Profile t = family(-1.0);
  const lt::Solved s = solve(1, H, t.height);
  EXPECT_NEAR(s.tan[1], -1.0, lt::tolerance(family, -1.0, 1e-3, [](auto& p) { return p.tan[1]; }));
  EXPECT_EQ(s.botln, 0.0);
}

// A bracket far from the root, and one of zero width at zero, still find it.
TEST_F(CatenarySolve, BracketIsWidenedUntilItEnclosesTheRoot) {
  define(1, {{500, 0.1, 0}});
  const double expected = 0.1 * truth::suspended_length(100, 20, 0.1) / 20;
  for (auto [t1, t2] : {std::pair{5.0f, 9.0f}, std::pair{0.0f, 0.0f}, std::pair{0.01f, 0.02f}}) {
    const lt::Solved s = solve(1, 20, 100, t1, t2);
    EXPECT_NEAR(s.ptop, expected, 2e-4) << t1 << " " << t2;
  }
}

// A line too short for the depth cannot be solved at any tangent: after the
// cap of widenings the search reports an iteration overflow and stops.
TEST_F(CatenarySolve, LineThatCannotSpanTheDepthStopsWithOverflowReport) {
  define(3, {{50, 0.1, 0}});
  answers("\n");
  const int status = stop_status([&] { solve(3, 20, 100); });
  EXPECT_EQ(status, qio::kExitError);
  EXPECT_EQ(screen(),
            "\n ++> Iteration overflow in ITER8P:ITER8; line type  3\n     Press <Return> to Continue...\n");
}

TEST_F(CatenarySolve, OverflowInServerModeDoesNotWaitForInput) {
  define(1, {{50, 0.1, 0}});
  ASSERT_EQ(qio::open_unit(41, "Diagnostics.qrpt", qio::Form::Text, qio::Mode::Write), 0);
  lcase::EDUNIT() = 41;
  answers("untouched\n");
  EXPECT_EQ(stop_status([&] { solve(1, 20, 100); }), qio::kExitError);
  EXPECT_EQ(qtest::slurp("Diagnostics.qrpt"),
            "\r\n ++> Iteration overflow in ITER8P:ITER8; line type  1\r\n     Press <Return> to Continue...\r\n"
            " >>> Unattended run: no one can answer; the run stops.\r\n");
  EXPECT_EQ(screen(), "");
  EXPECT_EQ(in_.tellg(), 0);
}

// Pull-down: the required height falls by 1000 N (H p - T1) / (AWP rho).
TEST_F(CatenarySolve, PullDownLowersTheRequiredHeight) {
  define(1, {{500, 0.1, 0}});
  pull_down();
  const double H = 20;
  const lt::Solved s = solve(1, H, 100);
  const double h = 100 - 1000.0 * 4 * (H * s.ptop - 5.0) / (2000.0 * 1025);
  // The solved line's height for its own tangent.
  const double z = H / 0.1 * (std::sqrt(1 + s.ptop * s.ptop) - 1);
  EXPECT_LT(std::fabs(z - h), lt::kHeightTol + 1e-5);
  EXPECT_LT(h, 100.0);
}

// ---------------------------------------------------------------------------
// Water-level rule.

class WaterLevel : public LineTest {
 protected:
  // A chain hanging from a fairlead 10 m above water, with a buoyant
  // element (a float) near the fairlead, on a grounded bottom chain.
  void SetUp() override {
    LineTest::SetUp();
    define(1, {{20, 0.1, 0}, {10, -0.8, 0}, {600, 0.1, 0}});
    lcase::DRYWT(1)[1] = 0.3f;
    lcase::WLFLAG() = 1;
  }
  // Depth of the mid-height of element 2 below the water from the state.
  static double mid_depth(double wtrlev) {
    LincomRecord& L = LINCOM;
    const double above = ZDIST(L.SCLWT, L.SECARR, L.BETA, 1, lcase::SLEN(1), L.TMPTAN);
    const double h2 = (ZFCN(L.SECARR[1], 2, L.BETA) - ZFCN(L.SECARR[2], 2, L.BETA)) / L.SCLWT[1];
    return above + 0.5 * h2 - wtrlev;
  }
};

TEST_F(WaterLevel, RuleOffSolvesOnceAndLeavesKelem) {
  lcase::WLFLAG() = 0;
  LINCOM.KELEM = 77;
  const lt::Solved s = solve(1, 15, 80);
  EXPECT_EQ(LINCOM.KELEM, 77);
  // Without the rule the float takes the plain catenary of the three
  // elements: the closed form through the same height, touching down on the
  // bottom chain.
  const std::vector<Segment> line{{20, 0.1, 0}, {10, -0.8, 0}, {600, 0.1, 0}};
  auto family = [&](double g) { return truth::from_bottom(line, 15, g, 0); };
  double lo = 0, hi = 600;  // the height falls as more chain lies on the seabed
  for (int i = 0; i < 200; ++i) {
    const double mid = 0.5 * (lo + hi);
    (family(mid).height > 80 ? lo : hi) = mid;
  }
  const double g0 = 0.5 * (lo + hi);
  const truth::Profile p = family(g0);
  ASSERT_NEAR(p.height, 80.0, 1e-9);
  ASSERT_GT(g0, 0.0);
  EXPECT_NEAR(s.botln, p.groundedStr, lt::tolerance(family, g0, 1, [](auto& q) { return q.groundedStr; }));
  EXPECT_NEAR(s.span, p.span, lt::tolerance(family, g0, 1, [](auto& q) { return q.span; }));
  for (int n = 0; n <= 3; ++n) {
    auto tn = [n](const truth::Profile& q) { return q.tan[n]; };
    EXPECT_NEAR(s.tan[n], p.tan[n], lt::tolerance(family, g0, 1, tn)) << "node " << n + 1;
  }
}

TEST_F(WaterLevel, NoBuoyantElementGivesKelemPastTheLastElement) {
  define(2, {{500, 0.1, 0}});
  const lt::Solved s = solve(2, 20, 100);
  EXPECT_EQ(LINCOM.KELEM, 2);
  EXPECT_NEAR(s.ptop, 0.1 * truth::suspended_length(100, 20, 0.1) / 20, 2e-4);
}

TEST_F(WaterLevel, SubmergedFloatKeepsItsSubmergedWeight) {
  LINCOM.WTRLEV = -50;  // fairlead deep below the water
  float t1 = 0.1f, t2 = 2.0f;
  LINCOM.ITYP = 1;
  LINCOM.DELTAZ = 80;
  LINCOM.DPHLD = 15;
  SCLWLD(LINCOM.SCLWT, lcase::WETWT(1), 15, 3);
  BETALD(lcase::ALPHA(1), LINCOM.BETA, 15, 3);
  ITER8P(t1, t2);
  EXPECT_EQ(LINCOM.KELEM, 2);
  EXPECT_EQ(LINCOM.SCLWT[1], static_cast<double>(static_cast<float>(static_cast<double>(-0.8f) / 15)));
  EXPECT_EQ(t1, 0.1f);  // the caller's bracket is left alone on this path
  EXPECT_EQ(t2, 2.0f);
  EXPECT_GE(mid_depth(-50), 0.0);
}

TEST_F(WaterLevel, FloatIsWeighedDownToTheSurface) {
  // Depth of the float's mid-height below the fairlead at its submerged and
  // at its dry weight (rule off); the water surface lies between them.
  lcase::WLFLAG() = 0;
  solve(1, 15, 80);
  const double submerged = mid_depth(0);
  lcase::WETWT(1)[1] = 0.3f;
  solve(1, 15, 80);
  const double dry = mid_depth(0);
  ASSERT_GT(dry, submerged + 1);
  lcase::WETWT(1)[1] = -0.8f;
  lcase::WLFLAG() = 1;
  const double wtrlev = 0.5 * (submerged + dry);
  LINCOM.WTRLEV = static_cast<float>(wtrlev);
  solve(1, 15, 80);
  EXPECT_EQ(LINCOM.KELEM, 2);
  const double w = LINCOM.SCLWT[1] * 15;
  EXPECT_GT(w, -0.8);
  EXPECT_LT(w, 0.3);
  EXPECT_LT(std::fabs(mid_depth(LINCOM.WTRLEV)), 1e-3 + 1e-4);
}

TEST_F(WaterLevel, FloatAboveWaterEvenWhenDryTakesItsDryWeight) {
  LINCOM.WTRLEV = 500;  // fairlead far above the water
  float t1 = 0.1f, t2 = 2.0f;
  LINCOM.ITYP = 1;
  LINCOM.DELTAZ = 80;
  LINCOM.DPHLD = 15;
  SCLWLD(LINCOM.SCLWT, lcase::WETWT(1), 15, 3);
  BETALD(lcase::ALPHA(1), LINCOM.BETA, 15, 3);
  ITER8P(t1, t2);
  EXPECT_EQ(LINCOM.SCLWT[1], static_cast<double>(static_cast<float>(static_cast<double>(0.3f) / 15)));
  EXPECT_FLOAT_EQ(t1, 0.25f * t2);
  // With the float at its dry weight the line is an all-heavy catenary.
  const std::vector<Segment> dry{{20, 0.1, 0}, {10, 0.3, 0}, {600, 0.1, 0}};
  const double ls3 = LINCOM.TMPTAN[2] * 15 / 0.1;
  const truth::Profile t = truth::from_bottom(dry, 15, 600 - ls3, 0);
  EXPECT_NEAR(t.height, 80, 2 * lt::kHeightTol);
}

// ---------------------------------------------------------------------------
// Element functions.

TEST(ElementFunctions, LimitsAndPrimitives) {
  const double beta[2][3] = {{0.01, 0.002, 0.0003}, {0, 0, 0}};
  EXPECT_EQ(SECFCN(0), 1.0);
  EXPECT_EQ(STRECH(0.7, beta, 2), 1.0);
  EXPECT_EQ(XFCN(1, 0, 1, beta), 0.0);
  EXPECT_DOUBLE_EQ(ZFCN(1, 1, beta), 1 + 0.01 / 2 + 0.002 / 3 + 0.0003 / 4);
  EXPECT_EQ(DZFCN(1, 1, beta), 0.0);
  // XFCN and ZFCN are primitives in the tangent of (1+e)/r and (1+e)p/r.
  for (double p : {-2.0, -0.3, 0.0, 0.5, 3.0}) {
    const double h = 1e-5;
    auto X = [&](double q) { return XFCN(SECFCN(q), q, 1, beta); };
    auto Z = [&](double q) { return ZFCN(SECFCN(q), 1, beta); };
    const double r = SECFCN(p);
    EXPECT_NEAR((X(p + h) - X(p - h)) / (2 * h), STRECH(p, beta, 1) / r, 1e-8);
    EXPECT_NEAR((Z(p + h) - Z(p - h)) / (2 * h), STRECH(p, beta, 1) * p / r, 1e-8);
    EXPECT_NEAR(DZFCN(r, 1, beta), STRECH(p, beta, 1) * std::fabs(p) / r, 1e-12);
    EXPECT_NEAR(DZFCNOQ(r, 1, beta), STRECH(p, beta, 1) / r, 1e-12);
  }
}

TEST(ElementFunctions, WeightlessElementIsStraight) {
  const double beta[1][3] = {{0.02, 0, 0}};
  const double s[1] = {0};
  const float len[1] = {10};
  const double p[2] = {0.75, 0.75};
  const double r[2] = {1.25, 1.25};
  const double f = 1 + 0.02 * 1.25;
  EXPECT_NEAR(ZDIST(s, r, beta, 1, len, p), 10 * f * 0.6, 1e-12);
  EXPECT_NEAR(XDIST(s, r, p, beta, 1, 1, 0, len, 0), 10 * f * 0.8, 1e-12);
  EXPECT_EQ(ZDIST(s, r, beta, 0, len, p), 0.0);
  EXPECT_EQ(XDIST(s, r, p, beta, 0, 1, 1, len, 0), 0.0);
}

TEST(ElementFunctions, TouchdownElementAndGroundedWeight) {
  const double beta[3][3] = {{0.001, 0, 0}, {0.002, 0, 0}, {0.004, 0, 0}};  // stretch 1.001, 1.002, 1.004
  const float w[3] = {0.1f, 0.2f, 0.3f};
  const float len[3] = {100, 50, 40};
  float wt = -1, un = -1;
  int el = -1;
  TUCHDN(0, w, len, beta, 3, 0, wt, el, un);
  EXPECT_EQ(el, 3);
  EXPECT_EQ(wt, 0.0f);
  EXPECT_EQ(un, 0.0f);
  // Grounded: all of element 3 and 10 m (unstretched) of element 2.
  TUCHDN(static_cast<float>(40 * 1.004 + 10 * 1.002), w, len, beta, 3, 0, wt, el, un);
  EXPECT_EQ(el, 2);
  EXPECT_NEAR(un, 50.0f, 1e-4);
  EXPECT_NEAR(wt, 0.3 * 40 + 0.2 * 10, 1e-5);
  // Beyond the whole line: everything grounded, no touchdown element.
  TUCHDN(1000, w, len, beta, 3, 0, wt, el, un);
  EXPECT_EQ(el, 0);
  EXPECT_NEAR(un, 190.0f, 1e-4);
  EXPECT_NEAR(wt, 10 + 10 + 12, 1e-5);
}

}  // namespace
