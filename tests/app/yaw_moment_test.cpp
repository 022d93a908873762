// The bundled example turned 26 degrees by an auxiliary yaw moment of
// 20,000 t m (page 11 items 1 and 6) in its storm.  The low-frequency
// report re-solves the platform at the turnaround points of its slow drift,
// each search starting on the set-down curve of the mean offset, which a
// yawed platform does not follow: far below its balance, its tendons slack.
// The run ends normally, and its mean yaw and offset agree with the exact
// pose of a rigid platform on the case's elastic tendons under the same
// loads (qtest::exact_platform_pose: the yaw moment, and the environment's
// force along x, which the moorings' force of section IIb balances).  A beam
// storm that turns it as far reads each of its tendons as the exact one.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstdlib>
#include <string>

#include "app/example_runs.h"
#include "session/case_record.h"
#include "support/console_fixture.h"
#include "support/elastic_tendon.h"
#include "support/numbers.h"

namespace yaw_moment_test {

class YawMoment : public app_test::ExampleRunTest {
 protected:
  // The number after LABEL in section IIb of the mean report.
  double iib(const std::string& label) const { return app_test::iib_value(meanout, label); }
  std::string meanout;
};

TEST_F(YawMoment, TheExampleTurnedFarRunsAndAgreesWithTheExactTendons) {
  constexpr float kMoment = 20000.0f;
  qtest::TendonPlatformModel m;
  const int status = run("yaw-moment", [&](TPCM& t) {
    t.AUXFRC() = 1;
    t.VESMOM() = kMoment;
    m = app_test::case_platform(t);
  });
  meanout = qtest::slurp(dir / "MEANOUT.qrpt");
  ASSERT_EQ(status, 0) << err;
  EXPECT_EQ(err.find("no cause"), std::string::npos) << err;
  // The model's tendons are the case's: at rest they pull what the line
  // statics give in still water (line 1's top tension, section IIa).
  const std::size_t still = meanout.find("   1/a", meanout.find("User-specified still-water line conditions"));
  ASSERT_NE(still, std::string::npos);
  EXPECT_NEAR(qtest::exact_tendon(m.L0, m.w, m.alpha, 0.0, m.span, m.T).V,
              std::strtod(meanout.c_str() + still + 6, nullptr), 0.05);
  const double fx = -iib("X Mooring Force (m.ton)");
  const std::array<double, 6> exact = qtest::exact_platform_pose(m, {fx, 0.0, 0.0, 0.0, 0.0, kMoment});
  const double yaw = exact[5] * 180.0 / qtest::kPi, offset = std::hypot(exact[0], exact[1]);
  EXPECT_NEAR(iib("Yaw  Displacement  (deg)"), yaw, 0.01 * yaw);
  EXPECT_NEAR(iib("Total Plan View Offset (m.)"), offset, 0.01 * offset);
}

// A beam storm of 175 knots (page 14 heading 90 deg, the beam-on wind area's
// centroid 30 m from the centre of gravity, page 13 item 6) turns the example
// 31 deg and carries it 33 m off.  A re-solve of the low-frequency report
// once converged on the platform turned half round on its tendons, 7.5 m
// down, a balance it cannot rest in, and the run grew the tables' span for
// it to layers so far apart that three lines read their horizontal tension
// 1.4 to 3.1 % high.  Each line's horizontal tension is the exact tendon's
// at the top tension and plan separation the run gives it (the tendon's
// height found by bisection) within 1 %.
TEST_F(YawMoment, ABeamStormReadsEachTendonAsTheExactOne) {
  double L0 = 0.0, w = 0.0, alpha = 0.0;
  const int status = run("beam-storm", [&](TPCM& t) {
    t.LWIND = 1;
    t.WNDSPD = 175.0f;
    t.WNDHDG = 90.0f;
    t.YWARM() = 30.0f;
    L0 = t.SLEN[0][0];
    w = t.WETWT[0][0];
    alpha = t.ALPHA[0][0][0];
  });
  meanout = qtest::slurp(dir / "MEANOUT.qrpt");
  ASSERT_EQ(status, 0) << err;
  ASSERT_GT(iib("Yaw  Displacement  (deg)"), 25.0);
  const std::size_t table = meanout.find("Estimated mean line conditions");
  ASSERT_NE(table, std::string::npos);
  for (int l = 1; l <= 12; ++l) {
    const std::string row = (l < 10 ? "   " : "  ") + std::to_string(l) + "/a";
    const std::size_t at = meanout.find(row, table);
    ASSERT_NE(at, std::string::npos) << l;
    const char* p = meanout.c_str() + at + row.size();
    double v[4];
    for (double& x : v) x = std::strtod(p, const_cast<char**>(&p));
    const double top = v[0], H = v[2], x = v[3];
    double lo = 0.9 * L0, hi = 1.1 * L0;
    for (int i = 0; i < 60; ++i) {
      const double h = 0.5 * (lo + hi);
      const qtest::TendonLoads e = qtest::exact_tendon(L0, w, alpha, x, h, top);
      (std::hypot(e.H, e.V) < top ? lo : hi) = h;
    }
    const double exact = qtest::exact_tendon(L0, w, alpha, x, 0.5 * (lo + hi), top).H;
    EXPECT_NEAR(H, exact, 0.01 * exact) << "line " << l << ": top tension " << top << " t, separation " << x << " m";
  }
}

}  // namespace yaw_moment_test
