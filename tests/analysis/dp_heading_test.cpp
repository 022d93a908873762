// The dynamic-positioning heading loop against a yaw moment -K (theta - te)
// of the environment, with the DP terms that the yaw moment adds.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <string>

#include "analysis/dp_heading.h"
#include "analysis/equilibrium.h"
#include "session/case_record.h"
#include "support/console_fixture.h"
#include "sysutl/stop.h"
#include "sysutl/units.h"
#include "vexnal/angles.h"

namespace {

class DpHeadingTest : public qtest::ConsoleTest {
 protected:
  float K = 5000.0f, te = 0.2f, td = 0.5f;
  int resolves = 0, tottry = 0;

  void SetUp() override {
    ConsoleTest::SetUp();
    reset_case_record();
    reset_equilibrium();
    TPCM& t = tpcm();
    t.EDUNIT = 6;
    t.NUNTS = 1;
    t.DPAFLG() = 3;  // heading control, automatic spring
    t.DPANG() = td * 57.2957764f;
    equilb().VESANG = te;  // the full-environment solution without DP
  }
  float moment(float th) const {
    const TPCM& t = tpcm();
    return -K * (th - te) + t.DPMOM() + t.DPASPR() * ANGSYM(t.DPANG() / 57.2957764f - th);
  }
  // The exact equilibrium of the moment: (K + S) theta = K te + DPMOM + S td.
  void exact() {
    const TPCM& t = tpcm();
    const float S = t.DPASPR();
    equilb().VESANG = (K * te + t.DPMOM() + S * td) / (K + S);
    ++resolves;
  }
  void run(vexnal::FnRef<void()> resolve) {
    auto tq = [&](float& th) { return moment(th); };
    DP_HEADING(resolve, tq, tottry);
  }
};

TEST_F(DpHeadingTest, SpringAndMomentCancelTheEnvironmentAtTheTarget) {
  run([&] { exact(); });
  EXPECT_NEAR(tpcm().DPASPR(), K, 1e-3 * K);
  EXPECT_NEAR(tpcm().DPMOM(), K * (td - te), 1e-3 * K * (td - te));
  EXPECT_NEAR(equilb().VESANG, td, 0.01f);
  EXPECT_EQ(resolves, 1);
  EXPECT_EQ(screen(), "");
}

TEST_F(DpHeadingTest, AMissOf002DoublesTheSpringOnce) {
  run([&] {
    ++resolves;
    equilb().VESANG = td + 0.02f * K / tpcm().DPASPR();
  });
  EXPECT_EQ(resolves, 2);
  EXPECT_NEAR(tpcm().DPASPR(), 2 * K, 2e-3 * K);
  EXPECT_EQ(tottry, 1);
}

TEST_F(DpHeadingTest, FiftyDoublingsBeforeTheMessageAndTheCountOverflowsItsField) {
  answers("\nA\n");
  EXPECT_EQ(stop_status([&] {
              run([&] {
                ++resolves;
                equilb().VESANG = td + 1.0f;
              });
            }),
            qio::kExitAbort);
  EXPECT_EQ(resolves, 102);
  const std::string s = screen();
  const auto first = s.find(" ++> Unable to achieve DP target angle in 50 attempts.");
  ASSERT_NE(first, std::string::npos);
  EXPECT_NE(s.find(" ++> Unable to achieve DP target angle in ** attempts.", first), std::string::npos);
  // The message names the target and the spring of page 11b: the target of
  // 0.5 rad, a solved heading 1 rad from it, the estimate K doubled 50 times.
  EXPECT_NE(s.find(" ++> Unable to achieve DP target angle in 50 attempts.\n"
                   "     The global DP heading target (DPANG, page 11b item 2), 28.65 deg, is\n"
                   "     not reached: the solved heading lies 57.30 deg from it with the\n"
                   "     simulation's torsional spring estimate (page 11b item 4) doubled to\n"
                   "     0.563E+19 m.ton*m./radian (DPASPR).\n"),
            std::string::npos)
      << s;
}

// An environment without yaw stiffness at the target gives an estimate of 0,
// which doubling leaves 0: the message says so and what to give instead.
TEST_F(DpHeadingTest, AnEstimateOfZeroIsNamedWithTheSpringToGive) {
  K = 0.0f;
  answers("A\n");
  EXPECT_EQ(stop_status([&] {
              run([&] {
                ++resolves;
                equilb().VESANG = te;
              });
            }),
            qio::kExitAbort);
  EXPECT_EQ(resolves, 51);
  EXPECT_NE(screen().find(" ++> Unable to achieve DP target angle in 50 attempts.\n"
                          "     The global DP heading target (DPANG, page 11b item 2), 28.65 deg, is\n"
                          "     not reached: the solved heading lies 17.19 deg from it with the\n"
                          "     simulation's torsional spring estimate (page 11b item 4) doubled to\n"
                          "     0.000E+00 m.ton*m./radian (DPASPR).\n"
                          "     The environment has no yaw stiffness at the target to size it from:\n"
                          "     set item 4 to \"No\" and give the spring (item 5).\n"),
            std::string::npos)
      << screen();
}

TEST_F(DpHeadingTest, UserSpringAsksAtEveryMissAndServerModeStops) {
  tpcm().DPAFLG() = 1;
  tpcm().DPASPR() = 100.0f;
  answers("\n");
  run([&] {
    ++resolves;
    equilb().VESANG = resolves == 1 ? td + 0.5f : td;
  });
  EXPECT_NE(screen().find(" ++> Unable to achieve DP target angle with spring value   0.10E+03\n"
                          "     <Continue> to double value and try again...\n"
                          "     The global DP heading target (DPANG, page 11b item 2), 28.65 deg, is\n"
                          "     not reached: the solved heading lies 28.65 deg from it with the\n"
                          "     DP torsional spring constant (DPASPR, page 11b item 5) of\n"
                          "     0.100E+03 m.ton*m./radian.\n"),
            std::string::npos)
      << screen();
  EXPECT_EQ(tpcm().DPASPR(), 200.0f);
  EXPECT_EQ(tottry, 0);

  ASSERT_EQ(qio::open_unit(41, qio::kDiagnosticsFile, qio::Form::Text, qio::Mode::Write), 0);
  tpcm().EDUNIT = 41;
  resolves = 0;
  EXPECT_EQ(stop_status([&] { run([&] { equilb().VESANG = td + 0.5f; }); }), qio::kExitError);
}

// A heading miss is the shorter way round: a target of 359 degrees and a
// solved heading of 1 degree lie 2 degrees apart across north, not 358, and
// likewise across south and whichever turn the angles are given in.
TEST_F(DpHeadingTest, AMissAcrossNorthOrSouthIsTheShorterWayRound) {
  const struct {
    float target, solved;  // degrees
  } cases[] = {{359.0f, 1.0f}, {1.0f, 359.0f}, {1.0f, -1.0f}, {-1.0f, 361.0f}, {181.0f, 179.0f}, {179.0f, -179.0f}};
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.target << " " << c.solved);
    clear_screen_text();
    TPCM& t = tpcm();
    t.DPAFLG() = 1;
    t.DPASPR() = 100.0f;
    t.DPANG() = c.target;
    resolves = 0;
    answers("\n");
    run([&] {
      ++resolves;
      equilb().VESANG = (resolves == 1 ? c.solved : c.target) / 57.2957764f;
    });
    EXPECT_EQ(resolves, 2);
    char target[80];
    std::snprintf(target, sizeof target, "(DPANG, page 11b item 2), %.2f deg, is\n", c.target);
    EXPECT_NE(screen().find(target), std::string::npos) << screen();
    EXPECT_NE(screen().find("     not reached: the solved heading lies 2.00 deg from it with the\n"),
              std::string::npos)
        << screen();
  }
  // A heading 0.4 degrees off across north is within the loop's 0.01 rad
  // (0.57 degrees): reached at once, the spring as it was.
  clear_screen_text();
  tpcm().DPANG() = 0.3f;
  tpcm().DPASPR() = 100.0f;
  resolves = 0;
  run([&] {
    ++resolves;
    equilb().VESANG = 359.9f / 57.2957764f;
  });
  EXPECT_EQ(resolves, 1);
  EXPECT_EQ(tpcm().DPASPR(), 100.0f);
  EXPECT_EQ(screen(), "");
}

TEST_F(DpHeadingTest, PositionTargetMissedAsks) {
  TPCM& t = tpcm();
  t.DPAFLG() = 0;
  t.DPRFLG() = 1;
  t.DPXPNT() = 1.0f;
  equilb().XCGVAR = 1.05f;
  run([&] { ++resolves; });
  EXPECT_EQ(resolves, 0);
  EXPECT_EQ(screen(), "");
  equilb().YCGVAR = 0.2f;
  answers("A\n");
  EXPECT_EQ(stop_status([&] { run([&] {}); }), qio::kExitAbort);
  EXPECT_NE(screen().find(" ++> DPRPNT not equal to RVES in DP routine; contact Marvane"), std::string::npos);
}

}  // namespace
