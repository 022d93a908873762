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
#include <vector>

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

  // The mooring moments of the 175 kn beam storm of the tests below about
  // the vessel coordinate (the moment centre, page 3 item 5) as the
  // platform carries it, in the global system and in the vessel system with
  // the earth's vertical (the plan axes turned by the heading), as the
  // reports head them.  Each equals the sum over the tendons of r x F: F
  // each tendon's pull on its fairlead (the horizontal tension towards its
  // anchor at its plan angle, the rest of its top tension downwards), r from
  // the moment centre to the fairlead as the platform turns it.  The turn R
  // is the one whose columns u = R x and v = R y give the angles section IIb
  // prints (vessel system): the yaw asin u_y, the trim -asin u_z, the heel
  // asin v_z.  The tensions and angles are those of section IIb's mean line
  // table.
  struct Moments {
    std::array<double, 3> global{NAN, NAN, NAN}, vessel{NAN, NAN, NAN};
  };

  // The beam storm analysed in the directory NAME; MEANOUT read.
  int run_storm(const std::string& name) {
    const int status = run(name, [&](TPCM& t) {
      t.LWIND = 1;
      t.WNDSPD = 175.0f;
      t.WNDHDG = 90.0f;
      t.YWARM() = 30.0f;
      for (std::size_t l = 0; l < 12; ++l) fairleads[l] = {t.RFLD[l][0], t.RFLD[l][1], t.RFLD[l][2]};
      centre = {t.RMCTR[0], t.RMCTR[1], t.RMCTR[2]};
    });
    meanout = qtest::slurp(dir / "MEANOUT.qrpt");
    return status;
  }

  // The three columns after LABEL in section IIb.
  std::array<double, 3> columns(const std::string& label) const {
    const std::size_t at = meanout.find(label, meanout.find("IIb.  Full-Environment Equilibrium Summary"));
    std::array<double, 3> v{NAN, NAN, NAN};
    if (at == std::string::npos) return v;
    const char* p = meanout.c_str() + at + label.size();
    for (double& x : v) x = std::strtod(p, const_cast<char**>(&p));
    return v;
  }

  // r x F over the tendons at the mean; NaN (and a failure) where section
  // IIb lacks a number.
  Moments rxf() const {
    Moments out;
    const double d = qtest::kPi / 180.0;
    const double yaw = columns("Yaw  Displacement  (deg)")[1] * d;
    const double heel = columns("Heel Displacement  (deg)")[1] * d,
                 trim = columns("Trim Displacement  (deg)")[1] * d;
    const std::size_t table = meanout.find("Estimated mean line conditions");
    if (!(yaw > 25.0 * d) || !(std::fabs(trim) > 1.0 * d) || table == std::string::npos ||
        columns("Vessel Orientation (deg)")[0] != columns("Yaw  Displacement  (deg)")[0]) {  // heading 0 at rest
      ADD_FAILURE() << "section IIb: not the turned, trimmed storm platform, or no mean line table";
      return out;
    }
    // u from the yaw and the trim; v across u with its height from the
    // heel, nearest the plan's turned y axis; w = u x v.
    double u[3] = {0.0, std::sin(yaw), -std::sin(trim)};
    u[0] = std::sqrt(1.0 - u[1] * u[1] - u[2] * u[2]);
    double v[3] = {0.0, 0.0, std::sin(heel)};
    const double n2 = u[0] * u[0] + u[1] * u[1], c = -u[2] * v[2];
    const double along = std::sqrt((1.0 - v[2] * v[2]) - c * c / n2);
    v[0] = c * u[0] / n2 - along * u[1] / std::sqrt(n2);
    v[1] = c * u[1] / n2 + along * u[0] / std::sqrt(n2);
    const double w[3] = {u[1] * v[2] - u[2] * v[1], u[2] * v[0] - u[0] * v[2], u[0] * v[1] - u[1] * v[0]};
    std::array<double, 3> M{};
    for (int l = 1; l <= 12; ++l) {
      const std::string row = (l < 10 ? "   " : "  ") + std::to_string(l) + "/a";
      const std::size_t at = meanout.find(row, table);
      if (at == std::string::npos) {
        ADD_FAILURE() << "no mean line row " << row;
        return out;
      }
      const char* p = meanout.c_str() + at + row.size();
      double x[7];
      for (double& e : x) e = std::strtod(p, const_cast<char**>(&p));
      const double top = x[0], H = x[2], plan = x[5] * d;
      const double F[3] = {H * std::cos(plan), H * std::sin(plan), -std::sqrt(top * top - H * H)};
      const std::array<double, 3>& f = fairleads[static_cast<std::size_t>(l - 1)];
      const double a[3] = {f[0] - centre[0], f[1] - centre[1], f[2] - centre[2]};
      double r[3];
      for (int k = 0; k < 3; ++k) r[k] = u[k] * a[0] + v[k] * a[1] + w[k] * a[2];
      M[0] += r[1] * F[2] - r[2] * F[1];
      M[1] += r[2] * F[0] - r[0] * F[2];
      M[2] += r[0] * F[1] - r[1] * F[0];
    }
    const double cz = std::cos(yaw), sz = std::sin(yaw);
    out.global = M;
    out.vessel = {M[0] * cz + M[1] * sz, M[1] * cz - M[0] * sz, M[2]};
    return out;
  }

  // The N numbers after the COUNT-th LABEL (1 the first) of TEXT from FROM.
  static std::vector<double> after(const std::string& text, const std::string& label, int count, int n,
                                   std::size_t from = 0) {
    std::size_t at = from;
    for (int k = 0; k < count && at != std::string::npos; ++k) {
      at = text.find(label, k == 0 ? at : at + 1);
    }
    std::vector<double> v(static_cast<std::size_t>(n), NAN);
    if (at == std::string::npos) return v;
    const char* p = text.c_str() + at + label.size();
    for (double& x : v) x = std::strtod(p, const_cast<char**>(&p));
    return v;
  }

  std::array<std::array<double, 3>, 12> fairleads{};
  std::array<double, 3> centre{};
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
    const double exact = qtest::exact_tendon_at_tension(L0, w, alpha, x, top).H;
    EXPECT_NEAR(H, exact, 0.01 * exact) << "line " << l << ": top tension " << top << " t, separation " << x << " m";
  }
}


// Section IIb.  The platform's own axes, trimmed 2.3 degrees, once carried
// the yaw moment, which read 10 % low.
TEST_F(YawMoment, ABeamStormsMooringMomentsAreAboutTheMomentCentreAsTheHeadingNames) {
  ASSERT_EQ(run_storm("beam-storm-moments"), 0) << err;
  const Moments m = rxf();
  const char* axes[3] = {"X", "Y", "Z"};
  for (std::size_t k = 0; k < 3; ++k) {
    const std::array<double, 3> shown = columns(std::string(axes[k]) + " Mooring Moment (ton-m)");
    // The tensions' hundredths of a tonne and the angles' hundredths of a
    // degree carry a few t m.
    EXPECT_NEAR(shown[0], m.global[k], 15.0) << axes[k] << ", global system";
    EXPECT_NEAR(shown[1], m.vessel[k], 15.0) << axes[k] << ", vessel system";
  }
  EXPECT_LT(m.global[2], -27000.0);
}

// Section VIb of the low-frequency report: the "Mean load" row of the table
// resolved in global coordinates and of the one resolved in vessel
// coordinates (no trim or heel is given, so the vessel system with the
// earth's vertical).  They once printed the platform's own axes' moments:
// 6.581E+04, 1.580E+04, -2.491E+04 in global axes.
TEST_F(YawMoment, TheLowFrequencySummarysMeanMomentsAreAboutTheMomentCentreAsTheHeadingNames) {
  ASSERT_EQ(run_storm("beam-storm-vib"), 0) << err;
  const Moments m = rxf();
  const std::string lowout = qtest::slurp(dir / "LOWOUT.qrpt");
  const std::size_t vib = lowout.find("VIb.  Low-Frequency Net Vessel Motion");
  ASSERT_NE(vib, std::string::npos);
  ASSERT_LT(lowout.find("Resolved in GLOBAL Coordinates", vib), lowout.find("Resolved in VESSEL Coordinates", vib));
  const std::vector<double> global = after(lowout, "Mean load:", 1, 6, vib);
  const std::vector<double> vessel = after(lowout, "Mean load:", 2, 6, vib);
  for (std::size_t k = 0; k < 3; ++k) {
    // Four digits printed (a unit of the last is 10 t m), the tensions of
    // section IIb's table a few t m more.
    EXPECT_NEAR(global[3 + k], m.global[k], 25.0) << "component " << k << ", global coordinates";
    EXPECT_NEAR(vessel[3 + k], m.vessel[k], 25.0) << "component " << k << ", vessel coordinates";
  }
}

// The spreadsheet summary XCLDAT: the mean of the rows "VMx" and "VMy" (the
// vessel system with the earth's vertical) in both of its tables.  They once
// read 64,504 and -20,484 t m.
TEST_F(YawMoment, TheSpreadsheetsMeanMomentsAreAboutTheMomentCentreAsTheHeadingNames) {
  ASSERT_EQ(run_storm("beam-storm-xcldat"), 0) << err;
  const Moments m = rxf();
  const std::string xcl = qtest::slurp(dir / "XCLDAT.qrpt");
  for (int table = 1; table <= 2; ++table) {
    EXPECT_NEAR(after(xcl, " VMx\t", table, 1)[0], m.vessel[0], 15.0) << "table " << table;
    EXPECT_NEAR(after(xcl, " VMy\t", table, 1)[0], m.vessel[1], 15.0) << "table " << table;
  }
}

}  // namespace yaw_moment_test
