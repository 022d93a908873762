// Kept catenary solutions: a search or polish repeated with the same inputs
// gives, to the bit, what a fresh one gives; any input changed gives a fresh
// solve again.
#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "line_fixture.h"
#include "linestatics/catenary.h"
#include "linestatics/catsolve.h"
#include "linestatics/line_case.h"
#include "linestatics/line_tables.h"

namespace {

using truth::Segment;

// Everything a solve leaves: the bracket, the node arrays and BOTLN, as bits.
struct Outcome {
  std::vector<std::uint64_t> words;
  bool operator==(const Outcome&) const = default;
};

struct Inputs {
  int ityp = 1;
  double H = 20;
  float deltaz = 100;
  float t1 = 0.1f, t2 = 2.0f;
  // Run after the scaled weights are made, before the search.
  std::function<void()> afterScaling;
};

class KeptSolve : public lt::LineTest {
 protected:
  void SetUp() override {
    LineTest::SetUp();
    base_case();
  }

  // Two elastic elements, partly on the seabed, under pull-down.
  static void base_case() {
    define(1, {{200, 0.1, 5000}, {400, 0.15, 8000}});
    pull_down();
    LINCOM.DSLOPE = 0.0;
    define(2, {{100, 0.1, 0}, {100, -0.3, 0}, {400, 0.1, 0}});
  }

  // A search and a polish by the calling protocol.
  static Outcome solve(const Inputs& in) {
    LincomRecord& L = LINCOM;
    L.ITYP = in.ityp;
    L.DELTAZ = in.deltaz;
    L.DPHLD = in.H;
    const int ne = lcase::NELEM(in.ityp);
    SCLWLD(L.SCLWT, lcase::WETWT(in.ityp), in.H, ne);
    BETALD(lcase::ALPHA(in.ityp), L.BETA, in.H, ne);
    if (in.afterScaling) in.afterScaling();
    float t1 = in.t1, t2 = in.t2;
    ITER8P(t1, t2);
    Outcome o;
    auto put = [&o](double v) { o.words.push_back(std::bit_cast<std::uint64_t>(v)); };
    put(t1);
    put(t2);
    for (int i = 0; i <= ne; ++i) put(L.TMPTAN[i]);
    put(L.BOTLN);
    lc::polish_solution(static_cast<float>(L.TMPTAN[0]) * 1.001f);
    for (int i = 0; i <= ne; ++i) {
      put(L.TMPTAN[i]);
      put(L.SECARR[i]);
    }
    put(L.BOTLN);
    return o;
  }

  // A solve with nothing kept.
  static Outcome fresh(const Inputs& in) {
    lc::forget_kept_solutions();
    return solve(in);
  }

  // Some other line state between two solves.
  static void disturb() {
    Inputs other;
    other.H = 35;
    other.deltaz = 60;
    solve(other);
  }
};

TEST_F(KeptSolve, RepeatedSolveEqualsFreshSolveBitForBit) {
  const Inputs in;
  const Outcome first = fresh(in);
  ASSERT_GT(LINCOM.BOTLN, 0.0);  // part of the line rests on the seabed
  disturb();
  EXPECT_EQ(solve(in), first);
  disturb();
  EXPECT_EQ(solve(in), first);
}

// Under the debug level 1 a solve whose inputs are kept is made afresh: it
// traces every residual, as a solve with nothing kept does.
TEST_F(KeptSolve, DebugLevelSolvesAfreshWithItsTrace) {
  const Inputs in;
  const Outcome first = fresh(in);
  lcase::NBUG() = 1;
  clear_screen_text();
  EXPECT_EQ(solve(in), first);
  const std::string traced = screen();
  clear_screen_text();
  fresh(in);
  EXPECT_EQ(traced, screen());
  EXPECT_NE(traced.find(" IN HTERR;"), std::string::npos);
}

// Each input of a solve changed after a first solve: the second solve is the
// fresh one of the changed inputs (and differs from the first, so a kept
// solution found without that input would show).  The bracket shows on a line
// with a buoyant middle element, where the search's last step depends on it.
TEST_F(KeptSolve, EveryInputOfTheSolveIsPartOfTheKey) {
  struct Case {
    std::string name;
    std::function<void(Inputs&)> change;
    Inputs first;
  };
  const Inputs plain;
  Inputs buoyant;
  buoyant.ityp = 2;
  buoyant.H = 10;
  Inputs buoyant80 = buoyant, buoyant100 = buoyant;
  buoyant80.deltaz = 80;
  buoyant100.deltaz = 100;
  const std::vector<Case> cases{
      {"fairlead height", [](Inputs& in) { in.deltaz = 100.5f; }, plain},
      {"horizontal tension", [](Inputs& in) { in.H = 20.5; }, plain},
      {"bracket low end", [](Inputs& in) { in.t1 = -1.0f; }, buoyant100},
      {"bracket high end", [](Inputs& in) { in.t2 = -2.0f; }, buoyant80},
      {"element length", [](Inputs&) { lcase::SLEN(1)[1] = 410.0f; }, plain},
      {"element weight", [](Inputs&) { lcase::WETWT(1)[1] = 0.16f; }, plain},
      {"element compliance", [](Inputs&) { lcase::ALPHA(1)[0][0] = 1.0f / 4000.0f; }, plain},
      {"quadratic compliance", [](Inputs&) { lcase::ALPHA(1)[1][1] = 1.0e-7f; }, plain},
      {"scaled weight apart from the type's",
       [](Inputs& in) { in.afterScaling = [] { LINCOM.SCLWT[0] = LINCOM.SCLWT[0] * 1.01; }; }, plain},
      {"compliance apart from the type's",
       [](Inputs& in) { in.afterScaling = [] { LINCOM.BETA[1][0] = LINCOM.BETA[1][0] * 1.5; }; }, plain},
      {"seabed slope", [](Inputs&) { LINCOM.DSLOPE = 0.01; }, plain},
      {"transparent seabed", [](Inputs&) { lcase::ANCTYP(1) = 0; }, plain},
      {"pull-down off", [](Inputs&) { lcase::PULLDN() = 0; }, plain},
      {"lines of the pull-down", [](Inputs&) { lcase::NLINE(1) = 6; }, plain},
      {"top tension of the pull-down", [](Inputs&) { LINCOM.TOPTEN[0][0][0] = 6.0f; }, plain},
      {"waterplane of the pull-down", [](Inputs&) { lcase::AWP() = 1500; }, plain},
  };
  for (const Case& c : cases) {
    base_case();
    Inputs in = c.first;
    const Outcome first = fresh(in);
    c.change(in);
    const Outcome again = solve(in);
    const Outcome expected = fresh(in);
    EXPECT_NE(expected, first) << c.name;
    EXPECT_EQ(again, expected) << c.name;
  }
}

}  // namespace
