// The bundled platform held by two chain catenaries on a diagonal: lines 2
// and 8 of the example (fairleads 40 m off the centre at 45 and 225 deg),
// made 1,200 m of chain (0.145 t/m, compliance 1e-5 per t) to anchors
// 1,000 m out along their departure angles, the other ten excluded as broken
// (page 3 item 10), in the example's storm along x.  The chains straighten
// towards their anchors until they hold the storm some 436 m off across the
// diagonal.  On the way the search once converged on the platform upside
// down (a rotation of 181 deg about a horizontal axis) and the run stopped,
// saying the lines could not hold the loads.
//
// Truth: the plan balance of the rigid platform on the two elastic
// catenaries with their feet on a frictionless sea floor
// (tests/linestatics/closed_form.h), under the environment's force that the
// moorings' force of section IIb balances and no moment about the vertical
// through the centre of gravity (the example's drag areas are centred on it),
// at the run's heave and tilt (the tilt carries the fairleads 28 m below the
// centre of gravity some 1.5 m across, which turns the platform half a
// degree).
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

#include "app/example_runs.h"
#include "linestatics/closed_form.h"
#include "session/case_record.h"
#include "support/console_fixture.h"
#include "support/elastic_tendon.h"
#include "support/numbers.h"

namespace diagonal_catenaries_test {

constexpr int kLines[2] = {2, 8};

// The chain: its horizontal span at the horizontal tension H when its
// fairlead lies h above its anchor, partly on the sea floor (the grounded
// length by bisection) or hanging clear of it (the tangent at the anchor by
// bisection).
struct Chain {
  std::vector<truth::Segment> line;
  double span_at(double H, double h) const {
    const double L = line[0].L;
    if (truth::from_bottom(line, H, 0.0, 0.0).height >= h) {
      double lo = 0.0, hi = L;
      for (int i = 0; i < 64; ++i) {
        const double mid = 0.5 * (lo + hi);
        (truth::from_bottom(line, H, mid, 0.0).height > h ? lo : hi) = mid;
      }
      return truth::from_bottom(line, H, 0.5 * (lo + hi), 0.0).span;
    }
    double lo = 0.0, hi = 1.0;
    while (truth::from_bottom(line, H, 0.0, hi).height < h) hi *= 2.0;
    for (int i = 0; i < 64; ++i) {
      const double mid = 0.5 * (lo + hi);
      (truth::from_bottom(line, H, 0.0, mid).height < h ? lo : hi) = mid;
    }
    return truth::from_bottom(line, H, 0.0, 0.5 * (lo + hi)).span;
  }
  // The horizontal tension at the separation X.
  double tension(double X, double h) const {
    double lo = 1e-3, hi = 1e5;
    for (int i = 0; i < 64; ++i) {
      const double mid = std::sqrt(lo * hi);
      (span_at(mid, h) < X ? lo : hi) = mid;
    }
    return std::sqrt(lo * hi);
  }
};

class DiagonalCatenaries : public app_test::ExampleRunTest {
 protected:
  // The number after LABEL in section IIb of the mean report.
  double iib(const std::string& label) const { return app_test::iib_value(meanout, label); }
  // Line L's horizontal tension at the mean (the mean line conditions).
  double horizontal(int L) const {
    const std::string row = (L < 10 ? "   " : "  ") + std::to_string(L) + "/a";
    const std::size_t at = meanout.find(row, meanout.find("Estimated mean line conditions"));
    if (at == std::string::npos) return NAN;
    const char* p = meanout.c_str() + at + row.size();
    double v = NAN;
    for (int k = 0; k < 3; ++k) v = std::strtod(p, const_cast<char**>(&p));
    return v;
  }
  std::string meanout;
};

TEST_F(DiagonalCatenaries, TwoChainsOnADiagonalHoldThePlatformWhereTheirPlanBalanceDoes) {
  struct Fairlead {
    double x, y, z, anchor_x, anchor_y;
  };
  std::array<Fairlead, 2> fair{};
  Chain chain;
  double h = 0.0, kg = 0.0;
  const int status = run("diagonal", [&](TPCM& t) {
    ASSERT_EQ(t.NLIN, 12);
    ASSERT_EQ(t.NTYP, 1);
    app_test::catenaries_anchored_at(t, 1000.0f);
    t.IDEXCLUDE1 = 0;
    for (int l = 1; l <= 12; ++l)
      if (l != kLines[0] && l != kLines[1]) t.IDEXCLUDE1 |= 1 << (l - 1);
    t.NEXCLUDE = 10;
    for (int k = 0; k < 2; ++k) {
      const int i = kLines[k] - 1;
      const double a = t.ANGDEP[i] / qtest::kDeg;
      fair[k] = {t.RFLD[i][0], t.RFLD[i][1], t.RFLD[i][2], t.RFLD[i][0] + t.HTENS[i] * std::cos(a),
                 t.RFLD[i][1] + t.HTENS[i] * std::sin(a)};
    }
    chain.line = {{t.SLEN[0][0], t.WETWT[0][0], 1.0 / t.ALPHA[0][0][0]}};
    h = t.ANCHGT[0] - t.DRAFT() + t.RFLD[1][2];
    kg = t.VKG() - t.RFLD[1][2];
  });
  meanout = qtest::slurp(dir / "MEANOUT.qrpt");
  ASSERT_EQ(status, 0) << err;
  EXPECT_EQ(err.find("cannot hold"), std::string::npos) << err;
  ASSERT_NEAR(h, 420.0, 0.01);

  // The run's heave and tilt (a rotation vector of the heel and trim about
  // the global axes), and the environment's force.
  const double heave = iib("Z Displacement (m.)");
  const double tilt_x = iib("Heel Displacement  (deg)") / qtest::kDeg;
  const double tilt_y = iib("Trim Displacement  (deg)") / qtest::kDeg;
  const double fx = -iib("X Mooring Force (m.ton)"), fy = -iib("Y Mooring Force (m.ton)");
  ASSERT_TRUE(std::isfinite(heave + tilt_x + tilt_y + fx + fy)) << meanout;

  // The plan balance in x, y and the rotation about the vertical; the
  // lines' horizontal tensions there.
  auto balance = [&](const std::array<double, 3>& p, std::array<double, 2>* H) {
    const double r[3] = {tilt_x, tilt_y, p[2]};
    const std::array<double, 9> R = qtest::rotation_matrix(r);
    std::array<double, 3> n{fx, fy, 0.0};
    for (int k = 0; k < 2; ++k) {
      const double f[3] = {fair[k].x, fair[k].y, -kg};
      const double q[3] = {R[0] * f[0] + R[1] * f[1] + R[2] * f[2], R[3] * f[0] + R[4] * f[1] + R[5] * f[2],
                           R[6] * f[0] + R[7] * f[1] + R[8] * f[2]};
      const double dx = fair[k].anchor_x - (p[0] + q[0]), dy = fair[k].anchor_y - (p[1] + q[1]);
      const double d = std::hypot(dx, dy);
      const double t = chain.tension(d, h + heave + q[2] - f[2]);
      if (H) (*H)[k] = t;
      n[0] += t * dx / d;
      n[1] += t * dy / d;
      n[2] += q[0] * t * dy / d - q[1] * t * dx / d;
    }
    return n;
  };
  std::array<double, 3> p{iib("X Displacement (m.)"), iib("Y Displacement (m.)"), 0.0};
  for (int it = 0; it < 30; ++it) {
    const std::array<double, 3> n = balance(p, nullptr);
    double J[3][4];
    for (int j = 0; j < 3; ++j) {
      std::array<double, 3> q = p;
      q[j] += j < 2 ? 1e-3 : 1e-6;
      const std::array<double, 3> m = balance(q, nullptr);
      for (int i = 0; i < 3; ++i) J[i][j] = (m[i] - n[i]) / (q[j] - p[j]);
    }
    for (int i = 0; i < 3; ++i) J[i][3] = -n[i];
    for (int c = 0; c < 3; ++c)
      for (int i = 0; i < 3; ++i) {
        if (i == c) continue;
        const double g = J[i][c] / J[c][c];
        for (int k = c; k < 4; ++k) J[i][k] -= g * J[c][k];
      }
    double step = 0.0;
    for (int i = 0; i < 3; ++i) {
      p[i] += J[i][3] / J[i][i];
      step = std::fmax(step, std::fabs(J[i][3] / J[i][i]));
    }
    if (step < 1e-9) break;
  }
  std::array<double, 2> H{};
  const std::array<double, 3> n = balance(p, &H);
  ASSERT_LT(std::fabs(n[0]) + std::fabs(n[1]), 1e-6);
  const double offset = std::hypot(p[0], p[1]), yaw = p[2] * qtest::kDeg;
  ASSERT_GT(offset, 400.0);
  EXPECT_NEAR(iib("Total Plan View Offset (m.)"), offset, 0.005 * offset);
  EXPECT_NEAR(iib("Yaw  Displacement  (deg)"), yaw, 0.02 * std::fabs(yaw));
  for (int k = 0; k < 2; ++k) EXPECT_NEAR(horizontal(kLines[k]), H[k], 0.005 * H[k]) << "line " << kLines[k];
}

}  // namespace diagonal_catenaries_test
