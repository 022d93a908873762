// Node states of a re-solved catenary against the closed form.
#include <gtest/gtest.h>

#include <cmath>

#include "linedyn/node_eval.h"
#include "lindrv_fixture.h"

namespace {

using ldt::hanging;
using ldt::LindrvTest;

// Solves a two-segment line hanging 100 below its fairlead at two horizontal tensions and compares
// tangent and tension at its three nodes with the closed-form profile. Each solve is run from a
// guess 30% too steep and from zero, and both must agree.
const std::vector<truth::Segment> kTwoSegmentLine = {{120.0, 0.1, 0.0}, {80.0, 0.2, 0.0}};

TEST_F(LindrvTest, NodeTensionsAreTheHorizontalTensionTimesTheNodeSecants) {
  prepare(kTwoSegmentLine, 100.0, {5, 10, 15, 20, 25, 30, 35, 40}, 15);
  LINCOM.ITYP = 1;
  LINCOM.ILAYER = 1;
  for (double H : {20.0, 33.0}) {
    const truth::Profile m = hanging(kTwoSegmentLine, H, 100.0);
    float tan[26], load[26];
    // Two segments give three nodes, so the fourth entry must still hold this mark after the call.
    for (float& v : tan) v = -7.0f;
    for (float& v : load) v = -7.0f;
    // A stored top inclination tangent as the guess, and a zero guess.
    for (float guess : {static_cast<float>(m.tan[0]) * 1.3f, 0.0f}) {
      float topt = guess;
      NODE_EVAL(0.0f, 100.0f, static_cast<float>(H), topt, tan, load);
      for (int i = 0; i < 3; ++i) {
        EXPECT_NEAR(tan[i], m.tan[i], 2e-4 * (1 + std::fabs(m.tan[i]))) << H << " node " << i + 1;
        EXPECT_NEAR(load[i], H * std::sqrt(1 + m.tan[i] * m.tan[i]), 2e-4 * H * (1 + std::fabs(m.tan[i])));
      }
      EXPECT_EQ(tan[3], -7.0f);
      EXPECT_EQ(load[3], -7.0f);
      // The guess is also an output: a quarter of the solved top tangent comes back, whichever
      // guess went in.
      EXPECT_NEAR(topt, 0.25 * m.tan[0], 1e-3 * m.tan[0]);
    }
  }
}

}  // namespace
