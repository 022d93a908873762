// The dynamic-positioning heading loop against a yaw moment -K (theta - te)
// of the environment, with the DP terms that the yaw moment adds.
#include <gtest/gtest.h>

#include <cmath>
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
                          "     <Continue> to double value and try again..."),
            std::string::npos);
  EXPECT_EQ(tpcm().DPASPR(), 200.0f);
  EXPECT_EQ(tottry, 0);

  ASSERT_EQ(qio::open_unit(41, qio::kDiagnosticsFile, qio::Form::Text, qio::Mode::Write), 0);
  tpcm().EDUNIT = 41;
  resolves = 0;
  EXPECT_EQ(stop_status([&] { run([&] { equilb().VESANG = td + 0.5f; }); }), qio::kExitError);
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
