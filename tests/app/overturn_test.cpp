// The bundled example overturned by a page-11 force high above its keel
// (items 1, 4 and 14: 1,000 to 1,200 t, 400 m above the keel, on tables to
// 400 t, 29 layers over 12 m) in its storm: the leeward tendons go nearly
// slack, the windward ones carry most of their strength.  The run stopped
// from 1,100 t on, saying no member crossed the waterline: a start of a
// pull test about the mean lay 130 m up.  The platform rests with some 14 m
// of freeboard: the run ends normally, and its mean offset, set-down, trim
// and tendon tensions agree with the exact pose of a rigid platform on the
// case's elastic tendons under the same loads (qtest::exact_platform_pose:
// the page-11 force and the storm's mean forces, each at its height above
// the centre of gravity).
#include <gtest/gtest.h>

#include <algorithm>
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
#include "support/split_lines.h"

namespace overturn_test {

class Overturn : public app_test::ExampleRunTest {
 protected:
  struct Figures {
    double offset, setdown, trim;  // m, m, deg
    double top, leeward;           // the largest top tension, the least anchor tension (t)
  };

  // The example with the page-11 force F (t) along x at 400 m above the keel.
  int overturn(const std::string& name, double force) {
    return run(name, [&](TPCM& t) {
      t.TLOAD() = 400.0f;
      t.NLAYER = 29;
      t.ZSPAN = 12.0f;
      t.AUXFRC() = 1;
      t.XVFRC() = static_cast<float>(force);
      t.ZVLOC() = 400.0f;
      m = app_test::case_platform(t);
      heights = app_test::mean_load_heights(t);
    });
  }

  // The applied load (global force, moment about the centre of gravity) of
  // the run: the page-11 force and the storm's mean forces of the
  // low-frequency report, each at its height above the centre of gravity.
  std::array<double, 6> applied(double force) const {
    std::array<double, 6> f = app_test::mean_environment_load(qtest::slurp(dir / "LOWOUT.qrpt"), heights);
    f[0] += force;
    f[4] += force * (400.0 - heights.vkg);
    return f;
  }

  // What the mean report gives.
  Figures reported() const {
    const std::string mean = qtest::slurp(dir / "MEANOUT.qrpt");
    Figures f{};
    f.offset = app_test::iib_value(mean, "Total Plan View Offset (m.)");
    f.setdown = -app_test::iib_value(mean, "Z Displacement (m.)");
    f.trim = app_test::iib_value(mean, "Trim Displacement  (deg)");
    f.top = 0.0;
    f.leeward = INFINITY;
    const std::size_t table = mean.find("Estimated mean line conditions");
    for (int l = 1; l <= 12 && table != std::string::npos; ++l) {
      const std::string row = (l < 10 ? "   " : "  ") + std::to_string(l) + "/a";
      const std::size_t at = mean.find(row, table);
      if (at == std::string::npos) return Figures{NAN, NAN, NAN, NAN, NAN};
      char* p = nullptr;
      const double top = std::strtod(mean.c_str() + at + row.size(), &p);
      const double anchor = std::strtod(p, nullptr);
      f.top = std::fmax(f.top, top);
      f.leeward = std::fmin(f.leeward, anchor);
    }
    return f;
  }

  // The exact platform under the load F.
  Figures exact(const std::array<double, 6>& f) const {
    const std::array<double, 6> x = qtest::exact_platform_pose(m, f);
    std::vector<double> tops, anchors;
    qtest::platform_residual(m, x.data(), f.data(), &tops, &anchors);
    Figures e{};
    e.offset = std::hypot(x[0], x[1]);
    e.setdown = -x[2];
    e.trim = x[4] * 180.0 / qtest::kPi;
    e.top = *std::max_element(tops.begin(), tops.end());
    e.leeward = *std::min_element(anchors.begin(), anchors.end());  // the least anchor tension
    return e;
  }

  qtest::TendonPlatformModel m;
  app_test::MeanLoadHeights heights;
};

// Tolerances: the report's rounding (0.01 m, 0.01 deg, 0.01 t) and a few
// hundredths of a per cent of the tables' interpolation.  At 1,800 t the
// platform trims 14.4 deg, its windward tendons at 5,860 t (past their
// breaking strength of 3,840 t, which the elastic tendons do not know), on
// tables the run grows to hold them; the search stopped there on a state of
// its first load step, which carried the page-11 force's full heeling moment
// against a third of the force.
TEST_F(Overturn, TheRunRestsWhereTheExactTendonsDo) {
  for (const double force : {1000.0, 1100.0, 1200.0, 1800.0}) {
    SCOPED_TRACE(force);
    const int status = overturn("force-" + std::to_string(static_cast<int>(force)), force);
    ASSERT_EQ(status, 0) << err;
    const std::string said = qtest::slurp(dir / "Diagnostics.qrpt");
    EXPECT_EQ(said.find("crosses the waterline"), std::string::npos) << "Diagnostics.qrpt";
    const Figures r = reported();
    const Figures e = exact(applied(force));
    EXPECT_NEAR(r.offset, e.offset, 0.002 * e.offset);
    EXPECT_NEAR(r.setdown, e.setdown, 0.02);
    EXPECT_NEAR(r.trim, e.trim, 0.02);
    EXPECT_NEAR(r.top, e.top, 0.003 * e.top);
    // At 1,800 t some 8 to 9 m of each leeward tendon lie on the sea floor,
    // which the exact tendon (suspended from its anchor) does not model.
    if (force < 1500.0) {
      EXPECT_NEAR(r.leeward, e.leeward, 0.15);
    }
  }
}

// The check is not dropped, only made where it belongs: columns to 32 m
// cross the waterline at rest (draft 30 m) but not at the mean, some 3.4 m
// down, where the run stops on the warning (unattended), given on standard
// error.
TEST_F(Overturn, AMeanThatSubmergesTheColumnsIsStillWarnedOf) {
  const int status = run("short-columns", [&](TPCM& t) {
    t.TLOAD() = 400.0f;
    t.NLAYER = 29;
    t.ZSPAN = 12.0f;
    t.AUXFRC() = 1;
    t.XVFRC() = 1100.0f;
    t.ZVLOC() = 400.0f;
    t.NOWARN = 1;
    for (int i = 0; i < t.NCYL; ++i) {
      if (t.RCYLT[i][2] <= t.RCYLB[i][2]) continue;  // the pontoons
      t.RCYLT[i][2] = 32.0f;
      t.DIAMS[i][2] = 32.0f - t.RCYLB[i][2];
    }
  });
  EXPECT_NE(status, 0);
  EXPECT_NE(err.find(" ++> Warning: No member crosses the waterline. Quasi-static pulldown may"), std::string::npos)
      << err;
  const std::string said = qtest::slurp(dir / "Diagnostics.qrpt");
  EXPECT_NE(said.find("Computing mean vessel offset"), std::string::npos) << "Diagnostics.qrpt";
}

// At 2,200 t the mean rests as the exact platform does (53.3 m off, 19.7 deg
// of trim, its windward tendons at 7,200 t, nearly twice their strength),
// and a re-solve of the low-frequency report about it, at a turnaround of
// the slow drift, converges where the Jacobian read off the tables gives a
// negative spring about x.  The exact platform rests there and all about:
// under the mean load, and with the slow drift's pull of up to 100 t at the
// centre of gravity either way, every spring of it (the others free) is
// positive.  The tables read tendons 4 and 9, near where they go slack,
// between layers 0.857 m apart that misread their rates by several per cent
// (tendon 4's top tension 10 % high, its axial stiffness 20 %), and the
// sway-yaw terms are so nearly singular there that errors of half a per
// cent turn that spring.  The run stops, on a finding that says the tables
// are too coarse there to judge, and names the items of the layers; never
// that the platform cannot rest, and it names the state it judged: a
// turnaround point of the slow drift, not the mean.
TEST_F(Overturn, ASpringTheTablesAreTooCoarseToJudgeIsNotCalledUnrest) {
  const int status = overturn("force-2200", 2200.0);
  const std::array<double, 6> mean = applied(2200.0);
  const std::array<double, 6> x = qtest::exact_platform_pose(m, mean);
  for (const double pull : {-100.0, 0.0, 100.0}) {
    SCOPED_TRACE(pull);
    std::array<double, 6> f = mean;
    f[0] += pull;
    const std::array<double, 6> at = qtest::platform_pose_from(m, f, x);
    const std::array<double, 36> K = qtest::platform_stiffness(m, at, f);
    for (int i = 0; i < 6; ++i) {
      std::array<double, 6> e{};
      e[i] = 1.0;
      EXPECT_GT(qtest::solve6(K, e)[i], 0.0) << "degree of freedom " << i + 1;
    }
  }
  const Figures r = reported(), e = exact(mean);
  EXPECT_NEAR(r.offset, e.offset, 0.002 * e.offset);
  EXPECT_NEAR(r.trim, e.trim, 0.05);

  EXPECT_EQ(status, 1);
  for (const std::string& line : qtest::split_lines(err)) EXPECT_LE(line.size(), 80u) << line;
  std::string text = err;
  for (std::size_t at; (at = text.find("\n     ")) != std::string::npos;) text.replace(at, 6, " ");
  EXPECT_EQ(text.find("cannot rest in"), std::string::npos) << err;
  // The mean rests (MEANOUT holds it, as above): what failed is the search
  // of a turnaround point of the slow drift, and the finding says so.
  EXPECT_EQ(text.rfind(" ++> FATAL error: The equilibrium position search of a slow-drift turnaround point (LOWOUT, "
                       "section VIa) failed (",
                       0),
            0u)
      << err;
  EXPECT_NE(
      text.find("converged only on a state where a push about x turns it on, not back, as its line tables read "
                "it (its spring there, the other motions free, is -"),
      std::string::npos)
      << err;
  EXPECT_NE(
      text.find("but the tables are too coarse there to judge that: read between two of 29 layers over 24.00 m, "
                "0.857 m apart, the rate of tendon "),
      std::string::npos)
      << err;
  EXPECT_NE(text.find("Vertical interpolation layers and their span: page 4 items 6-7."), std::string::npos) << err;
}

}  // namespace overturn_test
