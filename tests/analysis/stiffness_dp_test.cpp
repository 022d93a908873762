// The double-precision mooring derivative matrices and their mooring
// reaction: agreement with the single-precision matrices, the single-point
// rule, and the edge cases of the reaction.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <string>
#include <vector>

#include "analysis/stiffness.h"
#include "analysis/stiffness_dp.h"
#include "mooring_fixture.h"

namespace {

using mt::kI2;
using mt::kI3;

class StiffnessDpTest : public mt::MooringTest {
 protected:
  std::vector<float> stfg = std::vector<float>(150, -7.0f), stfv = std::vector<float>(150, -7.0f);
  struct Mats {
    std::array<float, 36> g{}, v{};
    float G(int j, int i) const { return g[(i - 1) * 6 + j - 1]; }
    float V(int j, int i) const { return v[(i - 1) * 6 + j - 1]; }
  };
  // Pose: plan position, a turn of deg degrees about z.
  Mats single(int sym, std::array<float, 2> pos, float deg) {
    Mats m;
    const float rotdir[3] = {0, 0, 1};
    STIFFY(stfg, stfv, m.g, m.v, rotdir, deg, 1.0f, pos, 0.0f, 0.0f, 0, kI3, kI2, 1, 1, 1, sym, sym, 0.001f, 0.01f,
           1, tpcm().NLIN, 0.0f, 0.0f, vkg);
    return m;
  }
  Mats dp(int sym, std::array<float, 2> pos, float deg) {
    Mats m;
    const float rotdir[3] = {0, 0, 1};
    STFDP2(stfg, stfv, m.g, m.v, rotdir, deg, 1.0f, pos, 0.0f, 0.0f, false, kI3, kI2, 1, 1, 1, sym, sym, 0.001f,
           0.01f, 1, tpcm().NLIN, 0.0f, 0.0f, vkg);
    return m;
  }

  // Closed form at a translated pose (dx, dy), no rotation: the global force
  // of each line and its fairlead lever from the centre.
  struct LineForce {
    double fx, fy, rx, ry;
  };
  std::vector<LineForce> forces(double dx, double dy) const {
    std::vector<LineForce> out;
    for (int l = 0; l < 4; ++l) {
      const double th = l * mt::kPi / 2;
      const double px = a * std::cos(th) + dx, py = a * std::sin(th) + dy;
      const double ax = (a + s0) * std::cos(th), ay = (a + s0) * std::sin(th);
      const double s = std::hypot(ax - px, ay - py);
      out.push_back({H(s) * (ax - px) / s, H(s) * (ay - py) / s, a * std::cos(th), a * std::sin(th)});
    }
    return out;
  }
};

TEST_F(StiffnessDpTest, AgreesWithTheSinglePrecisionMatricesWithinSinglePrecision) {
  spread();
  for (int sym : {0, 1}) {
    const Mats s = single(sym, {3.0f, 1.0f}, 2.0f);
    const Mats d = dp(sym, {3.0f, 1.0f}, 2.0f);
    // Single-precision sums of forces near 50 differenced over the step:
    // about 1e-4 / step absolute, 0.1 % relative.
    for (int e = 0; e < 36; ++e) {
      const double floor = e < 18 ? 0.05 : 0.5;
      EXPECT_NEAR(s.g[e], d.g[e], 2e-3 * std::fabs(d.g[e]) + floor) << "G " << e << " sym " << sym;
      EXPECT_NEAR(s.v[e], d.v[e], 2e-3 * std::fabs(d.v[e]) + floor) << "V " << e << " sym " << sym;
    }
  }
  // The closed form of the zero pose, to double precision.
  const Mats z = dp(0, {0.0f, 0.0f}, 0.0f);
  EXPECT_NEAR(-z.G(1, 1), 2 * k + 2 * H0 / s0, 1e-4);
  EXPECT_NEAR(-z.G(6, 6), 4 * H0 * a * (1 + a / s0), 0.05);
  for (int e = 0; e < 36; ++e) EXPECT_EQ(stfg[e], z.g[e]) << e;
}

TEST_F(StiffnessDpTest, SinglePointMooringZeroesTheYawRowLessTheCorrection) {
  spread();
  tpcm().LSPM() = 1;
  const double dx = 3, dy = 1;
  const Mats m = dp(0, {3.0f, 1.0f}, 0.0f);
  for (int i = 1; i <= 6; ++i) {
    EXPECT_EQ(m.G(6, i), 0.0f) << i;
    EXPECT_EQ(m.V(6, i), 0.0f) << i;
  }
  EXPECT_LT(m.G(1, 1), -20.0f);  // the other rows are formed
  // With the correction, row 6 holds minus the correction's row 6: the mean
  // force across the translations, and the geometric term -sum f.r of the
  // horizontal lines at the height of the centre.
  double Fx = 0, Fy = 0, fr = 0;
  for (const LineForce& f : forces(dx, dy)) {
    Fx += f.fx;
    Fy += f.fy;
    fr += f.fx * f.rx + f.fy * f.ry;
  }
  const Mats c = dp(1, {3.0f, 1.0f}, 0.0f);
  const double gexp[6] = {-Fy, Fx, 0, 0, 0, fr};
  const double vexp[6] = {0, 0, 0, 0, 0, fr};
  for (int i = 1; i <= 6; ++i) {
    EXPECT_NEAR(c.G(6, i), gexp[i - 1], 1e-3) << i;
    EXPECT_NEAR(c.V(6, i), vexp[i - 1], 1e-3) << i;
  }
  ASSERT_GT(std::fabs(Fx), 50.0);
  // Single-precision matrices keep the yaw row (their reaction ignores LSPM).
  EXPECT_LT(single(0, {3.0f, 1.0f}, 0.0f).G(6, 6), -8000.0f);
}

TEST_F(StiffnessDpTest, SymmetricCorrectionChangesOnlyTheMomentRowsOfTheGlobalMatrix) {
  // Fairleads 10 above the centre: the geometric matrix sum f r^T - (f.r) I
  // is then unsymmetric (f horizontal, r with a vertical part).
  spread();
  const double dz = 10;
  for (int l = 1; l <= 4; ++l) {
    const double th = (l - 1) * 90.0;
    line(l, a * std::cos(th * mt::kPi / 180.0), a * std::sin(th * mt::kPi / 180.0), th, s0, dz);
  }
  const double dx = 3, dy = 1;
  double Fx = 0, Fy = 0, fr = 0, A[3][3] = {};
  for (const LineForce& f : forces(dx, dy)) {
    Fx += f.fx;
    Fy += f.fy;
    const double fv[3] = {f.fx, f.fy, 0}, rv[3] = {f.rx, f.ry, dz};
    fr += f.fx * f.rx + f.fy * f.ry;
    for (int j = 0; j < 3; ++j) {
      for (int i = 0; i < 3; ++i) A[j][i] += fv[j] * rv[i];
    }
  }
  for (int j = 0; j < 3; ++j) A[j][j] -= fr;
  ASSERT_GT(std::fabs(A[0][2] - A[2][0]), 100.0);
  for (int which = 0; which < 2; ++which) {
    auto run = [&](int sym) { return which == 0 ? single(sym, {3.0f, 1.0f}, 0.0f) : dp(sym, {3.0f, 1.0f}, 0.0f); };
    const Mats p = run(0), c = run(1), two = run(2);
    for (int i = 1; i <= 6; ++i) {
      for (int j = 1; j <= 3; ++j) EXPECT_EQ(p.G(j, i), c.G(j, i)) << j << "," << i;
    }
    // Correction rows 4..6 at columns 1..3: -[F]x of the mean global force.
    const double corr[3][3] = {{0, 0, -Fy}, {0, 0, Fx}, {Fy, -Fx, 0}};
    for (int j = 4; j <= 6; ++j) {
      for (int i = 1; i <= 3; ++i) {
        EXPECT_NEAR(p.G(j, i) - c.G(j, i), corr[j - 4][i - 1], 0.02) << which << ": " << j << "," << i;
      }
    }
    // Vessel matrix: columns 1..3 untouched, [F]x of the mean vessel-axes
    // force (the global one at this unturned pose) in rows 1..3 of 4..6.
    for (int i = 1; i <= 3; ++i) {
      for (int j = 1; j <= 6; ++j) EXPECT_EQ(p.V(j, i), c.V(j, i)) << j << "," << i;
    }
    const double vcorr[3][3] = {{0, 0, Fy}, {0, 0, -Fx}, {-Fy, Fx, 0}};
    for (int j = 1; j <= 3; ++j) {
      for (int i = 4; i <= 6; ++i) {
        EXPECT_NEAR(p.V(j, i) - c.V(j, i), vcorr[j - 1][i - 4], 0.02) << which << ": " << j << "," << i;
      }
    }
    // The rotation blocks: the vessel matrix less the geometric matrix, the
    // global matrix less its transpose.
    for (int j = 4; j <= 6; ++j) {
      for (int i = 4; i <= 6; ++i) {
        EXPECT_NEAR(p.V(j, i) - c.V(j, i), A[j - 4][i - 4], 0.05) << which << ": V " << j << "," << i;
        EXPECT_NEAR(p.G(j, i) - c.G(j, i), A[i - 4][j - 4], 0.05) << which << ": G " << j << "," << i;
      }
    }
    // A switch of 2: the single-precision matrices are not corrected, the
    // double-precision ones are, as for 1.
    EXPECT_EQ(which == 0 ? p.g : c.g, two.g) << which;
    EXPECT_EQ(which == 0 ? p.v : c.v, two.v) << which;
  }
}

// A trim rotation of a quarter turn about z: the vessel matrix is taken in
// the trimmed axes, so the stiffness of a spread of two lines along x (2 k
// along them, 2 H0 / s0 across) swaps between surge and sway, and the
// geometric matrix of the correction is turned into the trimmed axes.
TEST_F(StiffnessDpTest, TrimRotationTurnsTheVesselMatrixIntoTheTrimmedAxes) {
  spring_table();
  const double dz = 10;
  line(1, a, 0.0, 0.0, s0, dz);
  line(2, -a, 0.0, 180.0, s0, dz);
  const std::array<float, 9> quarter = {0, 1, 0, -1, 0, 0, 0, 0, 1};  // x -> y, y -> -x
  const float rotdir[3] = {0, 0, 1};
  for (int which = 0; which < 2; ++which) {
    auto run = [&](int sym, float x, float y) {
      Mats m;
      const float pos[2] = {x, y};
      if (which == 0) {
        STIFFY(stfg, stfv, m.g, m.v, rotdir, 0.0f, 1.0f, pos, 0.0f, 0.0f, 1, quarter, kI2, 1, 0, 1, 0, sym, 0.001f,
               0.01f, 1, 2, 0.0f, 0.0f, vkg);
      } else {
        STFDP2(stfg, stfv, m.g, m.v, rotdir, 0.0f, 1.0f, pos, 0.0f, 0.0f, true, quarter, kI2, 1, 0, 1, 0, sym, 0.001f,
               0.01f, 1, 2, 0.0f, 0.0f, vkg);
      }
      return m;
    };
    const Mats z = run(0, 0.0f, 0.0f);
    EXPECT_NEAR(z.V(1, 1), -2 * H0 / s0, 0.01) << which;
    EXPECT_NEAR(z.V(2, 2), -2 * k, 0.02) << which;
    EXPECT_NEAR(z.V(1, 2), 0.0, 0.01) << which;
    // Geometric matrix at a translated pose, turned: T^T A T.
    const double dx = 3, dy = 1;
    double A[3][3] = {}, fr = 0;
    for (double sgn : {1.0, -1.0}) {
      const double px = sgn * a + dx, py = dy, ax = sgn * (a + s0);
      const double s = std::hypot(ax - px, py);
      const double f[3] = {H(s) * (ax - px) / s, H(s) * (-py) / s, 0}, r[3] = {sgn * a, 0, dz};
      fr += f[0] * r[0] + f[1] * r[1];
      for (int j = 0; j < 3; ++j) {
        for (int i = 0; i < 3; ++i) A[j][i] += f[j] * r[i];
      }
    }
    for (int j = 0; j < 3; ++j) A[j][j] -= fr;
    const double T[3][3] = {{0, -1, 0}, {1, 0, 0}, {0, 0, 1}};  // rows
    const Mats p = run(0, 3.0f, 1.0f), c = run(1, 3.0f, 1.0f);
    for (int j = 0; j < 3; ++j) {
      for (int i = 0; i < 3; ++i) {
        double tat = 0;
        for (int m = 0; m < 3; ++m) {
          for (int n = 0; n < 3; ++n) tat += T[m][j] * A[m][n] * T[n][i];
        }
        EXPECT_NEAR(p.V(j + 4, i + 4) - c.V(j + 4, i + 4), tat, 0.05) << which << ": " << j << "," << i;
      }
    }
  }
}

// Direct calls of the double-precision reaction.
class ReactionDpTest : public mt::MooringTest {
 protected:
  std::array<double, 150> angdep{}, angdpp{}, ranc{}, rancp{}, zancp{}, none{};
  std::array<double, 450> rfld{};
  std::array<double, 90> hlod{};
  std::array<int, 150> lineid{};
  std::array<double, 9> epsrot = {1, 0, 0, 0, 1, 0, 0, 0, 1}, trimhl = {1, 0, 0, 0, 1, 0, 0, 0, 1};
  std::array<double, 9> asmcor{}, rotvo{}, zrotl{};
  std::array<double, 6> eps{};
  double fg[3] = {}, tg[3] = {}, fv[3] = {}, tv[3] = {};
  int ioflag = 0, spnerr = 0;

  void copy_case() {
    const TPCM& t = tpcm();
    const LincomRecord& L = LINCOM;
    for (int l = 0; l < 150; ++l) {
      angdep[l] = t.ANGDEP[l];
      ranc[l] = L.RANC[l];
      lineid[l] = L.LINEID[l];
      for (int c = 0; c < 3; ++c) rfld[3 * l + c] = t.RFLD[l][c];
    }
    for (int i = 0; i < 90; ++i) hlod[i] = L.HLOD[i];
    rancp.fill(-1.0);
    zancp.fill(-1.0);
    angdpp.fill(-1.0);
  }
  void call(int minln, int maxln, double dx, double dy, double dz, std::array<double, 3> axis, double deg,
            int drvflg = 0, int ieqset = 2, bool lspm = false) {
    const TPCM& t = tpcm();
    const LincomRecord& L = LINCOM;
    const double rves[2] = {dx, dy};
    FMRDP2(fg[0], fg[1], fg[2], tg[0], tg[1], tg[2], fv[0], fv[1], fv[2], tv[0], tv[1], tv[2], rves, 0.0, 0.0, hlod,
           angdep, angdpp, dz, axis, deg, 1.0, L.MIDLYR, L.DLAYER, t.NLAYER, t.ZSPAN, drvflg, epsrot, trimhl, false,
           eps, asmcor, L.SEPVES, L.TOPTEN, L.TOPANG, ioflag, spnerr, ranc, rancp, zancp, rfld, lineid, minln, maxln,
           t.NUMTAB(), 0.0, 0.0, vkg, none, none, rotvo, zrotl, 0.0, 0.0, vkg, 0, t.EDUNIT, 5, ieqset, lspm);
  }
};

TEST_F(ReactionDpTest, EmptyRangeGivesZeroTotalsAndAZeroGeometricMatrix) {
  spread();
  copy_case();
  asmcor.fill(5.0);
  fg[0] = tv[2] = 9.0;
  call(3, 2, 1.0, 2.0, 0.0, {1, 0, 0}, 0.0, 3, 2, true);
  for (double x : {fg[0], fg[1], fg[2], tg[0], tg[1], tg[2], fv[0], fv[1], fv[2], tv[0], tv[1], tv[2]}) {
    EXPECT_EQ(x, 0.0);
  }
  for (double x : asmcor) EXPECT_EQ(x, 0.0);
  EXPECT_EQ(rancp[2], -1.0);
}

TEST_F(ReactionDpTest, ExcludedLineKeepsItsGeometryAndAddsNothing) {
  spread();
  LINCOM.LINEID[2] = 1 + 1024;
  copy_case();
  const double dx = 2.0;
  call(1, 4, dx, 0.0, 0.0, {0, 0, 0}, 0.0);
  EXPECT_EQ(rancp[2], ranc[2]);
  EXPECT_EQ(zancp[2], 0.0);
  EXPECT_EQ(angdpp[2], angdep[2]);
  // Lines 1, 2, 4 alone: line 1 shortens by dx, lines 2 and 4 lean back
  // (the fairleads and azimuths are single-precision values).
  const double n = std::hypot(s0, dx);
  EXPECT_NEAR(fg[0], H(s0 - dx) - 2 * H(n) * dx / n, 1e-5);
  EXPECT_NEAR(fg[1], 0.0, 1e-5);
  EXPECT_NEAR(rancp[0], s0 - dx, 1e-9);
  EXPECT_NEAR(zancp[0], 0.0, 1e-12);
}

TEST_F(ReactionDpTest, ZeroAngleIsTheIdentityWhateverTheAxis) {
  spread();
  copy_case();
  for (std::array<double, 3> axis : {std::array<double, 3>{0, 0, 0}, {0.6, 0, 0.8}, {0, 1, 0}}) {
    call(1, 4, 1.5, -0.5, 0.0, axis, 0.0);
    // R = ROTVO^T ZROTL ROTVO.
    for (int i = 0; i < 3; ++i) {
      for (int j = 0; j < 3; ++j) {
        double r = 0;
        for (int p = 0; p < 3; ++p) {
          for (int q = 0; q < 3; ++q) r += rotvo[p + 3 * i] * zrotl[p + 3 * q] * rotvo[q + 3 * j];
        }
        EXPECT_NEAR(r, i == j ? 1.0 : 0.0, 1e-15);
      }
    }
    // Vessel and global axes agree; no vertical displacement.
    for (int c = 0; c < 3; ++c) EXPECT_NEAR(fv[c], fg[c], 1e-12);
    for (int l = 0; l < 4; ++l) EXPECT_NEAR(zancp[l], 0.0, 1e-12);
  }
}

TEST_F(ReactionDpTest, VerticalForceByTensionBelowTheRatioFifthByAngleFromIt) {
  // One line at a table row: h = 50, top angle 0.5, tension 250 (ratio 0.2)
  // or 250.01 (just below).
  for (double T50 : {250.0, 250.01}) {
    table(20, [&](int i) {
      const double Hi = 10.0 * (i - 1);
      return mt::Row{Hi, s0 + (Hi - H0) / k, Hi == 50.0 ? T50 : 5.0 * Hi, 0.5};
    });
    line(1, 0.0, 0.0, 0.0, s0);
    copy_case();
    call(1, 1, 0.0, 0.0, 0.0, {1, 0, 0}, 0.0);
    const double h = 50.0, T = static_cast<float>(T50);
    const double expect = T50 == 250.0 ? -std::tan(static_cast<double>(0.5f)) * h : -std::sqrt(T * T - h * h);
    EXPECT_NEAR(fg[2], expect, 1e-9) << T50;
    EXPECT_EQ(fg[0], h);
  }
}

TEST_F(ReactionDpTest, FairleadExactlyAtTheTopOfTheSpanIsInside) {
  spread();
  copy_case();
  // Layers 1..3, middle 2, spacing 50: span [-50, 50].
  call(1, 4, 0.0, 0.0, 50.0, {1, 0, 0}, 0.0);
  EXPECT_EQ(ioflag, 0);
  EXPECT_EQ(spnerr, 0);
  EXPECT_EQ(screen(), "");
  answers("\n");
  call(1, 4, 0.0, 0.0, 50.5, {1, 0, 0}, 0.0);
  EXPECT_EQ(ioflag, 99);
  EXPECT_EQ(spnerr, 4);
  const std::string head =
      "\n ++> Warning: A vertical translation of amount  50.50 has carried\n"
      "     fairlead number  1 outside the bounds of the specified vertical\n"
      "     interpolation span. This may lead to interpolation errors.\n"
      "     Consider increasing the vertical interpolation span.\n"
      "     The span is page 4, item 7 (Vertical span of the layers).\n\n";
  EXPECT_EQ(screen().substr(0, head.size()), head);
  // One warning while IOFLAG stays 99.
  EXPECT_EQ(screen().find("Warning", head.size()), std::string::npos);
}

}  // namespace
