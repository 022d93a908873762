// The planar and six-degree-of-freedom mooring reactions on synthetic
// linear-spring tables (horizontal load K (r - X0)).
#include <gtest/gtest.h>

#include <array>
#include <bit>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <string>
#include <vector>

#include "line_fixture.h"
#include "linestatics/mooring_reaction.h"
#include "linestatics/mooring_reaction6.h"
#include "linestatics/span_growth.h"
#include "table_builder.h"
#include "support/numbers.h"
#include "support/rigid_turn.h"

namespace {

using qtest::kDeg;

// Four lines at the corners of a 40 x 20 deck, anchors spread outwards.
class ReactionTest : public lt::LineTest {
 protected:
  tt::Spring s;
  float rfl[150][3] = {};
  float anc[150] = {};
  float angdep[150] = {};
  int lineid[150] = {};
  float anchgt[150] = {};
  float totwt[150] = {};
  int nlin = 4;
  // The line energy of six(), and whether it is handed an energy array.
  LineEnergy energy = LineEnergy::Computed;
  bool energy_array = true;

  void SetUp() override {
    lt::LineTest::SetUp();
    s.a0 = 0.6f;  // lines well off the vertical: H/T above 0.5 beyond row 2
    const float x[4] = {20.0f, -20.0f, -20.0f, 20.0f};
    const float y[4] = {10.0f, 10.0f, -10.0f, -10.0f};
    const float dep[4] = {30.0f, 150.0f, 210.0f, 330.0f};
    for (int l = 0; l < 4; ++l) {
      rfl[l][0] = x[l];
      rfl[l][1] = y[l];
      rfl[l][2] = 15.0f;
      anc[l] = 340.0f + 5.0f * l;  // loads 200 .. 275
      angdep[l] = dep[l];
      lineid[l] = 1;
    }
    anchgt[0] = 100.0f;
    totwt[0] = 50.0f;
  }
  float H(float r) const { return s.K * (r - s.X0); }

  struct Planar {
    float fx, fy, fz, tx, ty, tz, erg;
    std::vector<float> rancp, angdpp, linerg;
  };
  Planar planar(float dx, float dy, float vesang, float vesan0, int ieqset = 2, float xcentr = 0.0f,
                int midlyr = 1, PlanarKeep* keep = nullptr) {
    Planar p{};
    p.rancp.assign(150, -1.0f);
    p.angdpp.assign(150, -1.0f);
    p.linerg.assign(150, -1.0f);
    const float rves[3] = {dx, dy, 0.0f};
    const LincomRecord& L = LINCOM;
    if (keep) {
      FMOOR_PLUS(p.fx, p.fy, p.fz, p.tx, p.ty, p.tz, rves, vesang, vesan0, 0.0f, 0.0f, L.HLOD, angdep, p.angdpp,
                 L.ANCDST, L.TOPTEN, L.TOPANG, midlyr, anc, p.rancp, rfl, lineid, 1, nlin, s.ntab, 0.0f, 0.0f, 0.0f,
                 p.erg, p.linerg, ieqset, xcentr, false, *keep);
      return p;
    }
    FMOOR_PLUS(p.fx, p.fy, p.fz, p.tx, p.ty, p.tz, rves, vesang, vesan0, 0.0f, 0.0f, L.HLOD, angdep, p.angdpp,
               L.ANCDST, L.TOPTEN, L.BOTLEN, L.TOPANG, L.BOTANG, midlyr, 0.0f, 1, anc, p.rancp, rfl, lineid, 1,
               nlin, s.ntab, 0.0f, 0.0f, 0.0f, p.erg, p.linerg, 0, 6, 5, ieqset, xcentr, false);
    return p;
  }

  // As planar, with the per-heading terms kept in KEEP.
  Planar kept(PlanarKeep& keep, float dx, float dy, float vesang, float vesan0, float xcentr = 0.0f) {
    return planar(dx, dy, vesang, vesan0, 2, xcentr, 1, &keep);
  }
  static bool same_bits(const Planar& a, const Planar& b) {
    auto eq = [](float x, float y) { return std::memcmp(&x, &y, sizeof x) == 0; };
    bool ok = eq(a.fx, b.fx) && eq(a.fy, b.fy) && eq(a.fz, b.fz) && eq(a.tx, b.tx) && eq(a.ty, b.ty) &&
              eq(a.tz, b.tz) && eq(a.erg, b.erg);
    for (int l = 0; l < 150; ++l)
      ok = ok && eq(a.rancp[l], b.rancp[l]) && eq(a.angdpp[l], b.angdpp[l]) && eq(a.linerg[l], b.linerg[l]);
    return ok;
  }

  struct Six {
    float pit, rol, yaw, fg[3], tg[3], fv[3], tv[3], erg;
    std::vector<float> topth, topz, rancp, zancp, angdpp, linerg;
    std::array<float, 9> rotvo{}, zrotl{};
    int ioflag = 0, spnerr = 0;
  };
  Six six(float dx, float dy, float dz, std::array<float, 3> axis, float deg, float vesan0, int nlayer = 1,
          float zspan = 0.0f, int drvflg = 0, std::array<float, 9> epsrot = {1, 0, 0, 0, 1, 0, 0, 0, 1},
          std::array<float, 6> eps = {}, int tendon = 0, int ioflag = 0) {
    Six o{};
    o.ioflag = ioflag;
    o.topth.assign(150, -1.0f);
    o.topz.assign(150, -1.0f);
    o.rancp.assign(150, -1.0f);
    o.zancp.assign(150, -1.0f);
    o.angdpp.assign(150, -1.0f);
    o.linerg.assign(150, -1.0f);
    std::vector<float> scratch(150);
    const float rves[3] = {dx, dy, 0.0f};
    std::array<float, 9> trimhl = {1, 0, 0, 0, 1, 0, 0, 0, 1}, asmcor{};
    const LincomRecord& L = LINCOM;
    FMOOR2(o.pit, o.rol, o.yaw, o.fg[0], o.fg[1], o.fg[2], o.tg[0], o.tg[1], o.tg[2], o.fv[0], o.fv[1], o.fv[2],
           o.tv[0], o.tv[1], o.tv[2], o.erg, rves, vesan0, vesan0, L.HLOD, angdep, o.angdpp, dz, axis, deg, 1.0f,
           s.midlyr, s.dlayer, nlayer, zspan, drvflg, epsrot, trimhl, false, eps, asmcor, L.ANCDST, L.TOPTEN,
           L.BOTLEN, L.TOPANG, L.BOTANG, o.ioflag, o.spnerr, L.TT_SPLINE_DERIV, L.ZDIST_ARR, o.topth, o.topz,
           scratch, scratch, scratch, scratch, scratch, scratch,
           energy_array ? std::span<float>(o.linerg) : std::span<float>(), anc, o.rancp, o.zancp, rfl, lineid, 1,
           nlin, s.ntab, 0.0f, 0.0f, 0.0f, totwt, anchgt, o.rotvo, o.zrotl, 0.0f, 0.0f, 0.0f, 0, 6, 5, 2, 0.0f,
           false, 10.0f, tendon, energy);
    return o;
  }
};

TEST_F(ReactionTest, ReferencePoseReproducesTheAnchorGeometry) {
  tt::fill(1, s);
  const Planar p = planar(0.0f, 0.0f, 0.4f, 0.4f);
  double fx = 0, fy = 0;
  for (int l = 0; l < 4; ++l) {
    EXPECT_NEAR(p.rancp[l], anc[l], 1e-4) << l;
    const float a = std::remainder(p.angdpp[l] - angdep[l], 360.0f);
    EXPECT_NEAR(a, 0.0f, 1e-4) << l;
    fx += H(anc[l]) * std::cos(angdep[l] / kDeg);
    fy += H(anc[l]) * std::sin(angdep[l] / kDeg);
    // Energy of a linear spring: K (r - X0)^2 / 2.
    EXPECT_NEAR(p.linerg[l], 0.5f * s.K * (anc[l] - s.X0) * (anc[l] - s.X0), 0.05) << l;
  }
  EXPECT_NEAR(p.fx, fx, 1e-3);
  EXPECT_NEAR(p.fy, fy, 1e-3);
  // Every line hangs at the same angle: the vertical force is -H tan(angle).
  double fz = 0;
  for (int l = 0; l < 4; ++l) fz -= H(anc[l]) * std::tan(s.a0 - s.a1 * H(anc[l]));
  EXPECT_NEAR(p.fz, fz, 1e-2);
  EXPECT_NEAR(p.erg, p.linerg[0] + p.linerg[1] + p.linerg[2] + p.linerg[3], 1e-2);
}

TEST_F(ReactionTest, TranslationTowardsAnAnchorShortensItsSeparationByTheTranslation) {
  tt::fill(1, s);
  const float d = 6.5f;
  const float a = angdep[0] / kDeg;
  const Planar p = planar(d * std::cos(a), d * std::sin(a), 0.0f, 0.0f);
  EXPECT_NEAR(p.rancp[0], anc[0] - d, 1e-4);
  EXPECT_NEAR(std::remainder(p.angdpp[0] - angdep[0], 360.0f), 0.0f, 1e-3);
  EXPECT_NEAR(p.linerg[0], 0.5f * s.K * (anc[0] - d - s.X0) * (anc[0] - d - s.X0), 0.05);
}

TEST_F(ReactionTest, HeadingChangeTurnsTheFairleadsAboutTheRotationCentre) {
  tt::fill(1, s);
  const float th = 0.2f, ref = 0.7f, xc = 5.0f;
  const Planar p = planar(0.0f, 0.0f, ref + th, ref, 2, xc);
  for (int l = 0; l < 4; ++l) {
    const double xp = rfl[l][0] - xc, yp = rfl[l][1];
    const double dxv = xp * std::cos(th) - yp * std::sin(th) - xp;
    const double dyv = xp * std::sin(th) + yp * std::cos(th) - yp;
    const double dxg = dxv * std::cos(ref) - dyv * std::sin(ref);
    const double dyg = dxv * std::sin(ref) + dyv * std::cos(ref);
    const double ax = anc[l] * std::cos(angdep[l] / kDeg) - dxg;
    const double ay = anc[l] * std::sin(angdep[l] / kDeg) - dyg;
    EXPECT_NEAR(p.rancp[l], std::hypot(ax, ay), 2e-4) << l;
  }
}

TEST_F(ReactionTest, ExcludedLinesAndEmptyRanges) {
  tt::fill(1, s);
  lineid[1] = 1 + 1024;
  lineid[3] = 1 + 1024;
  const Planar p = planar(1.0f, 0.0f, 0.0f, 0.0f);
  EXPECT_EQ(p.rancp[1], anc[1]);
  EXPECT_EQ(p.angdpp[3], angdep[3]);
  EXPECT_EQ(p.linerg[1], -1.0f);
  // The sums hold the included lines alone.
  double fx = 0;
  for (int l : {0, 2}) fx += H(p.rancp[l]) * std::cos(p.angdpp[l] / kDeg);
  EXPECT_NEAR(p.fx, fx, 1e-3);
  nlin = 0;
  const Planar none = planar(3.0f, 1.0f, 0.2f, 0.0f);
  EXPECT_EQ(none.fx, 0.0f);
  EXPECT_EQ(none.tz, 0.0f);
  EXPECT_EQ(none.erg, 0.0f);
  EXPECT_EQ(none.rancp[0], -1.0f);
}

TEST_F(ReactionTest, SeparationBelowTheTableMovesJustBeyondRowOne) {
  tt::fill(1, s);
  anc[0] = s.X0 - 20.0f;
  nlin = 1;
  const Planar p = planar(0.0f, 0.0f, 0.0f, 0.0f);
  EXPECT_NEAR(p.rancp[0], s.X0 + 0.1f, 1e-4);
  EXPECT_NEAR(p.fx, s.K * 0.1f * std::cos(angdep[0] / kDeg), 1e-3);
  EXPECT_NEAR(p.linerg[0], 0.5f * s.K * 0.01f, 1e-4);
}

TEST_F(ReactionTest, MiddleLayerZeroReadsTheLowestLayer) {
  tt::fill(1, s);
  const Planar a = planar(2.0f, 1.0f, 0.0f, 0.0f, 2, 0.0f, 1);
  const Planar b = planar(2.0f, 1.0f, 0.0f, 0.0f, 2, 0.0f, 0);
  EXPECT_EQ(a.fx, b.fx);
  EXPECT_EQ(a.fy, b.fy);
}

TEST_F(ReactionTest, YawOnlySixDegreeReactionAgreesWithThePlanarOne) {
  tt::fill(1, s);
  const float ref = 0.3f, yaw = 0.15f;
  const Planar p = planar(1.5f, -2.0f, ref + yaw, ref);
  const Six q = six(1.5f, -2.0f, 0.0f, {0.0f, 0.0f, 1.0f}, yaw * kDeg, ref);
  for (int l = 0; l < 4; ++l) {
    EXPECT_NEAR(q.rancp[l], p.rancp[l], 2e-4) << l;
    EXPECT_NEAR(std::remainder(q.angdpp[l] - p.angdpp[l], 360.0f), 0.0f, 2e-3) << l;
    EXPECT_NEAR(q.zancp[l], 0.0f, 1e-5) << l;
    EXPECT_NEAR(q.topth[l], H(p.rancp[l]), 2e-3) << l;
  }
  EXPECT_NEAR(q.fg[0], p.fx, 5e-3);
  EXPECT_NEAR(q.fg[1], p.fy, 5e-3);
  EXPECT_NEAR(q.tv[2], p.tz, 0.1);
  EXPECT_NEAR(q.yaw, yaw, 1e-6);
  EXPECT_NEAR(q.pit, 0.0f, 1e-6);
  EXPECT_NEAR(q.rol, 0.0f, 1e-6);
  // One layer: the energy is the horizontal integral alone, as in the planar one.
  EXPECT_NEAR(q.erg, p.erg, 0.1);
}

TEST_F(ReactionTest, EquivalentAnglesOfSingleAxisRotations) {
  tt::fill(1, s);
  nlin = 0;
  EXPECT_NEAR(six(0, 0, 0, {0, 1, 0}, 30.0f, 0.0f).pit, 30.0f / kDeg, 1e-6);
  EXPECT_NEAR(six(0, 0, 0, {1, 0, 0}, 20.0f, 0.0f).rol, 20.0f / kDeg, 1e-6);
  const Six z = six(0, 0, 0, {0, 0, 1}, 120.0f, 0.0f);
  EXPECT_NEAR(z.yaw, 60.0f / kDeg, 1e-5);
  EXPECT_NEAR(z.pit, 0.0f, 1e-6);
  EXPECT_EQ(z.fg[0], 0.0f);
  // The axis is given in global axes: at a heading of 90 degrees the global
  // y axis is the vessel's x axis (a roll of 30 degrees).
  const Six r = six(0, 0, 0, {0, 1, 0}, 30.0f, 90.0f / kDeg);
  EXPECT_NEAR(r.rol, 30.0f / kDeg, 1e-5);
  EXPECT_NEAR(r.pit, 0.0f, 1e-5);
}

// A yaw of 0.0225 rad with a roll of 2e-6 rad: the rotation vector's axis
// lies 8.9e-5 rad off the vertical.  The rotated y axis rises by
// a sin(t)/t (rotation vector (a, 0, c), t its length), so the roll is that
// to a part in a thousand, not nought, and a roll twice as large reads twice
// as large (no stairs).
TEST_F(ReactionTest, ASmallTiltOfALargeYawIsSeen) {
  tt::fill(1, s);
  nlin = 0;
  for (const double a : {2e-6, 4e-6, -3e-6}) {
    const double c = 0.0225, t = std::hypot(a, c);
    const std::array<float, 3> axis = {static_cast<float>(a / t), 0.0f, static_cast<float>(c / t)};
    const Six r = six(0, 0, 0, axis, static_cast<float>(t * kDeg), 0.0f);
    EXPECT_NEAR(r.rol, a * std::sin(t) / t, 2e-9) << a;
    EXPECT_NEAR(r.yaw, c, 1e-6) << a;
  }
}

// The body rotation ROTVO^T ZROTL ROTVO against Rodrigues' formula in double
// for the same axis (the single-precision input turned into the vessel's
// reference axes and normalised), over axes from the vertical to the
// downward vertical, both sides of a vertical component of +-0.9 (where the
// tilt's formula changes), azimuths all round, reference headings and turns
// beyond a quarter and a half turn.  An axis tilt read from the arc cosine of
// the vertical component alone misses tilts below some 3.5e-4 rad (the
// rotation then errs by that times the sine of the turn).
TEST_F(ReactionTest, BodyRotationIsTheTurnAboutTheAxis) {
  tt::fill(1, s);
  nlin = 0;
  const double pi = qtest::kPi, edge = std::acos(0.9);
  const double thetas[] = {0.0,         1e-6,        3e-5,        2e-4,        0.01,        0.3,
                           edge - 1e-6, edge + 1e-6, 1.0,         pi / 2,      2.0,         pi - edge - 1e-6,
                           pi - edge + 1e-6, pi - 2e-4, pi - 3e-5, pi - 1e-6, pi};
  double worst = 0.0;
  for (const double vesan0 : {0.0, 0.7, -2.5}) {
    for (const double theta : thetas) {
      for (const double phi : {0.0, 0.3, 2.2, -1.1, -2.9, pi}) {
        for (const double deg : {-179.0, -95.0, -30.0, 0.5, 60.0, 135.0, 179.9, 250.0}) {
          // The axis in global axes, as the caller hands it.
          const double kv[3] = {std::sin(theta) * std::cos(phi), std::sin(theta) * std::sin(phi), std::cos(theta)};
          const float v0 = static_cast<float>(vesan0);
          const double c0 = std::cos(static_cast<double>(v0)), s0 = std::sin(static_cast<double>(v0));
          const std::array<float, 3> axis = {static_cast<float>(kv[0] * c0 - kv[1] * s0),
                                             static_cast<float>(kv[0] * s0 + kv[1] * c0), static_cast<float>(kv[2])};
          const Six r = six(0, 0, 0, axis, static_cast<float>(deg), v0);
          // The exact rotation about that axis, in the vessel's reference axes.
          double k[3] = {axis[0] * c0 + axis[1] * s0, axis[1] * c0 - axis[0] * s0, axis[2]};
          const double n = std::sqrt(k[0] * k[0] + k[1] * k[1] + k[2] * k[2]);
          for (double& x : k) x /= n;
          const double a = static_cast<double>(static_cast<float>(deg)) / kDeg;
          const double ca = std::cos(a), sa = std::sin(a);
          const double K[3][3] = {{0, -k[2], k[1]}, {k[2], 0, -k[0]}, {-k[1], k[0], 0}};
          for (int i = 0; i < 3; ++i) {
            for (int j = 0; j < 3; ++j) {
              const double exact = (i == j ? ca : 0.0) + sa * K[i][j] + (1.0 - ca) * k[i] * k[j];
              double got = 0.0;  // (ROTVO^T ZROTL ROTVO)(i, j), the factors stored column by column
              for (int p = 0; p < 3; ++p) {
                for (int q = 0; q < 3; ++q) got += double(r.rotvo[i * 3 + p]) * r.zrotl[q * 3 + p] * r.rotvo[j * 3 + q];
              }
              const double err = std::fabs(got - exact);
              worst = std::fmax(worst, err);
              ASSERT_LT(err, 1e-6) << "heading " << vesan0 << " tilt " << theta << " azimuth " << phi << " turn "
                                   << deg << " entry " << i << j;
            }
          }
          // The equivalent angles are those of the exact rotation.
          const double ex_u2 = (1.0 - ca) * k[2] * k[0] - sa * k[1];
          const double ex_v2 = (1.0 - ca) * k[2] * k[1] + sa * k[0];
          EXPECT_NEAR(std::sin(-double(r.pit)), ex_u2, 1e-6);
          EXPECT_NEAR(std::sin(double(r.rol)), ex_v2, 1e-6);
        }
      }
    }
  }
  RecordProperty("worst", std::to_string(worst));
}

TEST_F(ReactionTest, VesselAxesPerturbationEqualsATranslation) {
  tt::fill(1, s);
  // Heading 0: a vessel-axes step of 2 in x equals a global translation of 2.
  const Six a = six(2.0f, 0.0f, 0.0f, {1, 0, 0}, 0.0f, 0.0f);
  const Six b = six(0.0f, 0.0f, 0.0f, {1, 0, 0}, 0.0f, 0.0f, 1, 0.0f, 1, {1, 0, 0, 0, 1, 0, 0, 0, 1}, {2, 0, 0});
  const Six c = six(0.0f, 0.0f, 0.0f, {1, 0, 0}, 0.0f, 0.0f, 1, 0.0f, 2, {1, 0, 0, 0, 1, 0, 0, 0, 1}, {2, 0, 0});
  for (int k = 0; k < 3; ++k) {
    EXPECT_NEAR(b.fg[k], a.fg[k], 1e-3) << k;
    EXPECT_NEAR(c.fg[k], a.fg[k], 1e-3) << k;
    EXPECT_NEAR(b.fv[k], a.fv[k], 1e-3) << k;
  }
}

TEST_F(ReactionTest, LoadsWithoutTheEnergyHoldTheBitsOfTheLoadsWithIt) {
  s.nlayer = 5;
  s.midlyr = 3;
  s.dlayer = 2.0f;
  tt::fill(1, s);
  lineid[2] = 1 + 1024;  // an excluded line
  struct Pose {
    float dx, dy, dz;
    std::array<float, 3> axis;
    float deg, vesan0;
    int drvflg;
    std::array<float, 6> eps;
  };
  const std::array<float, 9> turn = {0.8f, 0.6f, 0.0f, -0.6f, 0.8f, 0.0f, 0.0f, 0.0f, 1.0f};
  const Pose poses[] = {
      {0.0f, 0.0f, 0.0f, {1, 0, 0}, 0.0f, 0.0f, 0, {}},
      {3.0f, -1.5f, 1.5f, {0.3f, 0.4f, 0.866f}, 4.0f, 0.7f, 0, {}},  // fairleads in the upper layers
      {-2.0f, 4.0f, -1.7f, {0, 0, 1}, -25.0f, 0.0f, 0, {}},          // and in the lower ones
      {1.0f, 0.5f, 0.8f, {0, 1, 0}, 2.0f, 0.2f, 1, {0.5f, -0.3f, 0.2f}},
      {1.0f, 0.5f, 0.8f, {0, 1, 0}, 2.0f, 0.2f, 2, {0.5f, -0.3f, 0.2f}},
  };
  auto bits = [](float x) { return std::bit_cast<std::uint32_t>(x); };
  for (const Pose& p : poses) {
    SCOPED_TRACE(testing::Message() << "pose " << (&p - poses));
    energy = LineEnergy::Computed;
    energy_array = true;
    const Six with = six(p.dx, p.dy, p.dz, p.axis, p.deg, p.vesan0, 5, 8.0f, p.drvflg, turn, p.eps);
    EXPECT_GT(with.erg, 0.0f);  // the energy the other evaluation leaves out
    energy = LineEnergy::Skipped;
    for (const bool array : {false, true}) {
      energy_array = array;
      const Six without = six(p.dx, p.dy, p.dz, p.axis, p.deg, p.vesan0, 5, 8.0f, p.drvflg, turn, p.eps);
      const float sums[] = {with.pit, with.rol, with.yaw};
      const float got[] = {without.pit, without.rol, without.yaw};
      for (int k = 0; k < 3; ++k) {
        EXPECT_EQ(bits(got[k]), bits(sums[k])) << k;
        EXPECT_EQ(bits(without.fg[k]), bits(with.fg[k])) << k;
        EXPECT_EQ(bits(without.tg[k]), bits(with.tg[k])) << k;
        EXPECT_EQ(bits(without.fv[k]), bits(with.fv[k])) << k;
        EXPECT_EQ(bits(without.tv[k]), bits(with.tv[k])) << k;
      }
      for (int l = 0; l < 150; ++l) {
        EXPECT_EQ(bits(without.topth[l]), bits(with.topth[l])) << l;
        EXPECT_EQ(bits(without.rancp[l]), bits(with.rancp[l])) << l;
        EXPECT_EQ(bits(without.zancp[l]), bits(with.zancp[l])) << l;
        EXPECT_EQ(bits(without.angdpp[l]), bits(with.angdpp[l])) << l;
        EXPECT_EQ(without.linerg[l], -1.0f) << l;  // never written
      }
      EXPECT_EQ(bits(without.erg), bits(0.0f));
    }
  }
  EXPECT_EQ(screen(), "");
}

TEST_F(ReactionTest, HeaveWithLayeredTablesRecordsTheOffset) {
  s.nlayer = 5;
  s.midlyr = 3;
  s.dlayer = 2.0f;
  tt::fill(1, s);
  const Six q = six(0.0f, 0.0f, 1.0f, {1, 0, 0}, 0.0f, 0.0f, 5, 8.0f);
  for (int l = 0; l < 4; ++l) {
    EXPECT_NEAR(q.zancp[l], 1.0f, 1e-6);
    EXPECT_NEAR(q.rancp[l], anc[l], 1e-4);
    // Raising the fairlead by 1 moves the zero-load separation in by c.
    EXPECT_NEAR(q.topth[l], s.K * (anc[l] - (s.X0 - s.c)), 2e-3);
  }
  EXPECT_EQ(q.spnerr, 0);
  EXPECT_EQ(screen(), "");
}

TEST_F(ReactionTest, SpanWarningOnceThenAbort) {
  s.nlayer = 3;
  s.midlyr = 2;
  s.dlayer = 2.0f;
  tt::fill(1, s);
  answers("\n");
  const Six q = six(0.0f, 0.0f, 3.0f, {1, 0, 0}, 0.0f, 0.0f, 3, 4.0f);
  EXPECT_EQ(q.ioflag, 99);
  EXPECT_EQ(q.spnerr, 4);
  EXPECT_EQ(screen(),
            "\n"
            " ++> Warning: A vertical translation of amount     3.00 has carried\n"
            "     fairlead number  1 outside the bounds of the specified vertical\n"
            "     interpolation span. This may lead to interpolation errors.\n"
            "     Consider increasing the vertical interpolation span.\n"
            "     The span is page 4, item 7 (Vertical span of the layers).\n"
            "\n"
            "\a\n Enter \"A\" to abort or Press <RETURN> to continue: ");
  clear_screen_text();
  // The latch holds: no second warning.
  const Six again = six(0.0f, 0.0f, 3.0f, {1, 0, 0}, 0.0f, 0.0f, 3, 4.0f, 0, {1, 0, 0, 0, 1, 0, 0, 0, 1}, {}, 0, 99);
  EXPECT_EQ(again.spnerr, 4);
  EXPECT_EQ(screen(), "");
  // Tendons above the span: no warning either, and the one warning is not
  // spent: the same tendons carried below the span (the set-down of a large
  // offset) are warned about.
  const Six tendon = six(0.0f, 0.0f, 3.0f, {1, 0, 0}, 0.0f, 0.0f, 3, 4.0f, 0, {1, 0, 0, 0, 1, 0, 0, 0, 1}, {}, 1);
  EXPECT_EQ(tendon.ioflag, 0);
  EXPECT_EQ(tendon.spnerr, 4);
  EXPECT_EQ(screen(), "");
  answers("\n");
  const Six set_down =
      six(0.0f, 0.0f, -3.0f, {1, 0, 0}, 0.0f, 0.0f, 3, 4.0f, 0, {1, 0, 0, 0, 1, 0, 0, 0, 1}, {}, 1, tendon.ioflag);
  EXPECT_EQ(set_down.ioflag, 99);
  EXPECT_EQ(set_down.spnerr, 4);
  EXPECT_NE(screen().find(" ++> Warning: A vertical translation of amount    -3.00 has carried\n"), std::string::npos);
  clear_screen_text();
  // A rotation carrying a fairlead below the span; the user aborts.
  answers("A\n");
  EXPECT_EQ(stop_status([&] { six(0.0f, 0.0f, 0.0f, {0, 1, 0}, 20.0f, 0.0f, 3, 4.0f); }), 3);
  EXPECT_NE(screen().find(" ++> Warning: A rotation of amount  20.0 degrees about direction\n"
                          "     ( 0.0, 1.0, 0.0) has carried fairlead number  1 outside \n"),
            std::string::npos);
}

TEST(Varupd, UnpacksTheStateVector) {
  const float x[6] = {1.0f, 2.0f, -0.5f, 0.0f, -0.1f, 0.0f};
  float rves[3] = {9, 9, 9}, dir[3] = {}, z = 0, ang = 0, val = 0, mod = 0;
  VARUPD(x, rves, z, ang, 0.25f, dir, val, mod);
  EXPECT_EQ(rves[0], 1.0f);
  EXPECT_EQ(rves[1], 2.0f);
  EXPECT_EQ(rves[2], 9.0f);
  EXPECT_EQ(z, -0.5f);
  EXPECT_EQ(ang, 0.25f);
  EXPECT_EQ(dir[0], 0.0f);
  EXPECT_EQ(dir[1], -1.0f);
  EXPECT_NEAR(val, 0.1f * kDeg, 1e-5);
  EXPECT_EQ(mod, 1.0f);
  const float zero[6] = {};
  VARUPD(zero, rves, z, ang, 0.25f, dir, val, mod);
  EXPECT_EQ(dir[0], 1.0f);
  EXPECT_EQ(dir[1], 0.0f);
  EXPECT_EQ(val, 0.0f);
}

// Kept per-heading terms give every output bit for bit as a fresh reaction,
// across offsets at one heading and after each input they depend on changes
// (each change first checked to move the result).
// A run whose tables may grow: the fairlead that would be warned about ends
// the evaluation with the stretch of the span that holds it (layers from -2
// to 2 about the nominal fairlead: an offset of 3 needs 1.5 times the span,
// one of -5 2.5 times), and nothing is written or asked.  A tendon above the
// span is never warned about, and stays so; with growth off, the warning.
TEST_F(ReactionTest, AFairleadOutsideAGrowingSpanEndsTheEvaluationWithTheStretch) {
  s.nlayer = 3;
  s.midlyr = 2;
  s.dlayer = 2.0f;
  tt::fill(1, s);
  struct Growth {
    Growth() { lspan::allow_growth(true); }
    ~Growth() { lspan::allow_growth(false); }
  } growth;
  const struct {
    float heave;
    float stretch;
  } cases[] = {{3.0f, 1.5f}, {-5.0f, 2.5f}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.heave);
    float got = 0.0f;
    try {
      six(0.0f, 0.0f, c.heave, {1, 0, 0}, 0.0f, 0.0f, 3, 4.0f);
    } catch (const lspan::SpanLeft& left) {
      got = left.growth;
    }
    EXPECT_FLOAT_EQ(got, c.stretch);
    EXPECT_EQ(screen(), "");
  }
  const Six tendon = six(0.0f, 0.0f, 3.0f, {1, 0, 0}, 0.0f, 0.0f, 3, 4.0f, 0, {1, 0, 0, 0, 1, 0, 0, 0, 1}, {}, 1);
  EXPECT_EQ(tendon.spnerr, 4);
  EXPECT_EQ(screen(), "");
  lspan::allow_growth(false);
  answers("\n");
  const Six warned = six(0.0f, 0.0f, 3.0f, {1, 0, 0}, 0.0f, 0.0f, 3, 4.0f);
  EXPECT_EQ(warned.spnerr, 4);
  EXPECT_NE(screen().find("     The span is page 4, item 7 (Vertical span of the layers).\n"), std::string::npos);
}

// The stretch that holds an offset in layers [ZBOT, ZTOP] about the nominal
// fairlead; none from a side without layers, nor for an offset inside.
TEST(SpanGrowth, TheStretchHoldsTheOffsetOnItsSide) {
  const struct {
    float z, zbot, ztop, stretch;
  } cases[] = {{3.0f, -2.0f, 2.0f, 1.5f}, {-0.78f, -0.44f, 0.04f, 0.78f / 0.44f}, {0.1f, -0.44f, 0.04f, 2.5f},
               {1.0f, -2.0f, 2.0f, 0.0f},  {-1.0f, 0.0f, 4.0f, 0.0f},           {5.0f, -4.0f, 0.0f, 0.0f}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.z);
    EXPECT_FLOAT_EQ(lspan::growth_to_hold(c.z, c.zbot, c.ztop), c.stretch);
  }
}

TEST_F(ReactionTest, KeptHeadingTermsReproduceAFreshReactionBitForBit) {
  tt::fill(1, s);
  static PlanarKeep keep;
  keep.forget();
  struct Step {
    const char* what;
    int change;   // 0 none, 1..5 the input changed
    float vesang, vesan0, xcentr;
  };
  const Step steps[] = {
      {"first heading", 0, 0.3f, 0.1f, 0.0f},
      {"same heading", 0, 0.3f, 0.1f, 0.0f},
      {"heading", 0, -0.5f, 0.1f, 0.0f},
      {"reference heading", 0, -0.5f, 0.7f, 0.0f},
      {"rotation centre", 0, -0.5f, 0.7f, 4.0f},
      {"fairlead x", 1, -0.5f, 0.7f, 4.0f},
      {"fairlead y", 2, -0.5f, 0.7f, 4.0f},
      {"anchor direction", 3, -0.5f, 0.7f, 4.0f},
      {"line excluded", 4, -0.5f, 0.7f, 4.0f},
      {"line included", 5, -0.5f, 0.7f, 4.0f},
  };
  const float offsets[3][2] = {{0.0f, 0.0f}, {5.5f, -3.25f}, {-12.0f, 7.0f}};
  Planar before = planar(offsets[2][0], offsets[2][1], 0.3f, 0.1f);
  for (const Step& st : steps) {
    switch (st.change) {
      case 1: rfl[1][0] = -26.0f; break;
      case 2: rfl[2][1] = -3.0f; break;
      case 3: angdep[3] = 300.0f; break;
      case 4: lineid[0] = 1025; break;
      case 5: lineid[0] = 1; break;
      default: break;
    }
    const bool moved = std::string(st.what) != "same heading" && std::string(st.what) != "first heading";
    for (const auto& o : offsets) {
      const Planar fresh = planar(o[0], o[1], st.vesang, st.vesan0, 2, st.xcentr);
      const Planar k = kept(keep, o[0], o[1], st.vesang, st.vesan0, st.xcentr);
      EXPECT_TRUE(same_bits(k, fresh)) << st.what << " at " << o[0] << ", " << o[1];
    }
    const Planar now = planar(offsets[2][0], offsets[2][1], st.vesang, st.vesan0, 2, st.xcentr);
    if (moved) {
      EXPECT_FALSE(same_bits(now, before)) << st.what << " does not move the reaction";
    }
    before = now;
  }
}

// The moment of a tilted vessel in the plan axes turned by its heading is
// the sum over the lines of r x F: F each line's pull on its fairlead (its
// horizontal tension towards the anchor at its plan angle, its vertical
// force), r the fairlead's arm from the moment centre turned by the pose
// (qtest::turn_by_series) after the reference heading.
// moment_in_heading_axes gives it from FMOOR2's vessel-axes sums, which tilt
// with the vessel and carry the roll and pitch moments into the yaw moment.
TEST_F(ReactionTest, TheMomentInHeadingAxesIsTheSumOfArmsCrossPulls) {
  tt::fill(1, s);
  struct Pose {
    float vesan0, deg, dx, dy, dz;
    std::array<double, 3> axis;  // global axes
  };
  const Pose poses[] = {{0.0f, 3.0f, 2.0f, -1.0f, 0.4f, {0.6, 0.8, 0.0}},
                        {0.7f, 4.5f, -3.0f, 2.5f, -0.3f, {0.5, -0.6, 0.6}},
                        {-2.5f, 2.0f, 1.0f, 4.0f, 0.2f, {-0.9, 0.1, 0.4}}};
  for (const Pose& q : poses) {
    const double n = std::sqrt(q.axis[0] * q.axis[0] + q.axis[1] * q.axis[1] + q.axis[2] * q.axis[2]);
    const std::array<float, 3> axis = {static_cast<float>(q.axis[0] / n), static_cast<float>(q.axis[1] / n),
                                       static_cast<float>(q.axis[2] / n)};
    // The evaluation's own latch keeps the span warning of the one-layer
    // tables quiet; the lines are read off the layer as they are.
    const Six o = six(q.dx, q.dy, q.dz, axis, q.deg, q.vesan0, 1, 0.0f, 0, {1, 0, 0, 0, 1, 0, 0, 0, 1}, {}, 0, 99);
    const double angle = static_cast<double>(q.deg) / kDeg;
    const std::array<double, 3> g = {axis[0] * angle, axis[1] * angle, axis[2] * angle};
    const qtest::Turn E = qtest::turn_by_series(g);
    const double c0 = std::cos(static_cast<double>(q.vesan0)), s0 = std::sin(static_cast<double>(q.vesan0));
    double M[3] = {};
    for (int l = 0; l < nlin; ++l) {
      const std::array<double, 3> r = qtest::turned(
          E, {c0 * rfl[l][0] - s0 * rfl[l][1], s0 * rfl[l][0] + c0 * rfl[l][1], rfl[l][2]});
      const double plan = o.angdpp[l] / kDeg;
      const double F[3] = {o.topth[l] * std::cos(plan), o.topth[l] * std::sin(plan), o.topz[l]};
      M[0] += r[1] * F[2] - r[2] * F[1];
      M[1] += r[2] * F[0] - r[0] * F[2];
      M[2] += r[0] * F[1] - r[1] * F[0];
    }
    // The heading: the reference heading and the pose's equivalent yaw.
    const double psi = static_cast<double>(o.yaw) + q.vesan0;
    const double truth[3] = {std::cos(psi) * M[0] + std::sin(psi) * M[1],
                             std::cos(psi) * M[1] - std::sin(psi) * M[0], M[2]};
    const float rotvec[3] = {static_cast<float>(g[0]), static_cast<float>(g[1]), static_cast<float>(g[2])};
    float out[3];
    moment_in_heading_axes(o.tv, rotvec, q.vesan0, psi, out);
    const double scale = std::fmax(std::fabs(M[0]), std::fmax(std::fabs(M[1]), std::fabs(M[2])));
    for (int k = 0; k < 3; ++k)
      EXPECT_NEAR(out[k], truth[k], 2e-6 * scale) << "component " << k << ", pose " << q.deg;
    // The tilted sum's yaw moment misses by far more.
    EXPECT_GT(std::fabs(o.tv[2] - truth[2]), 50.0 * 2e-6 * scale) << "pose " << q.deg;
  }
}

// The lowest and highest fairleads at a pose: each fairlead's arm from the
// rotation centre, turned by the reference heading and then by the pose
// (qtest::turn_by_series), rises by the turned arm's height less the arm's
// own, plus the heave.  The evaluation's own heights (FMOOR2's vertical
// displacement, left in ZANCP for the mean geometry) agree, and an excluded
// line takes no part.
TEST_F(ReactionTest, TheReachOfTheFairleadsIsTheTurnOfTheirArms) {
  tt::fill(1, s);
  rfl[2][2] = -60.0f;  // the excluded line's fairlead, far below the others
  lineid[2] = 1 + 1024;
  struct Pose {
    float vesan0, deg, dz;
    std::array<double, 3> axis;  // global axes
  };
  const Pose poses[] = {{0.0f, 0.0f, 0.3f, {1.0, 0.0, 0.0}},
                        {0.0f, 3.0f, 0.4f, {0.6, 0.8, 0.0}},
                        {0.7f, 4.5f, -0.3f, {0.5, -0.6, 0.6}},
                        {-2.5f, 35.0f, -1.2f, {0.02, -0.01, 1.0}}};
  for (const Pose& q : poses) {
    const double n = std::sqrt(q.axis[0] * q.axis[0] + q.axis[1] * q.axis[1] + q.axis[2] * q.axis[2]);
    const std::array<float, 3> axis = {static_cast<float>(q.axis[0] / n), static_cast<float>(q.axis[1] / n),
                                       static_cast<float>(q.axis[2] / n)};
    // The pose's rotation vector as the search holds it, in single precision.
    const double angle = static_cast<double>(q.deg) / kDeg;
    const float rx = static_cast<float>(axis[0] * angle), ry = static_cast<float>(axis[1] * angle),
                rz = static_cast<float>(axis[2] * angle);
    const float x[6] = {1.0f, -2.0f, q.dz, rx, ry, rz};
    const qtest::Turn E = qtest::turn_by_series({x[3], x[4], x[5]});
    const double c0 = std::cos(static_cast<double>(q.vesan0)), s0 = std::sin(static_cast<double>(q.vesan0));
    double low = INFINITY, high = -INFINITY;
    float zlow = INFINITY, zhigh = -INFINITY;
    const Six o = six(1.0f, -2.0f, q.dz, axis, q.deg, q.vesan0, 1, 0.0f, 0, {1, 0, 0, 0, 1, 0, 0, 0, 1}, {}, 0, 99);
    for (int l = 0; l < nlin; ++l) {
      if (lineid[l] > 1024) continue;
      const std::array<double, 3> r = qtest::turned(
          E, {c0 * rfl[l][0] - s0 * rfl[l][1], s0 * rfl[l][0] + c0 * rfl[l][1], rfl[l][2]});
      low = std::fmin(low, q.dz + r[2] - rfl[l][2]);
      high = std::fmax(high, q.dz + r[2] - rfl[l][2]);
      zlow = std::fmin(zlow, o.zancp[l]);
      zhigh = std::fmax(zhigh, o.zancp[l]);
    }
    const float centre[3] = {0.0f, 0.0f, 0.0f};
    const FairleadReach reach = fairlead_reach(x, rfl, lineid, 1, nlin, q.vesan0, centre);
    EXPECT_NEAR(reach.low, low, 1e-12) << "pose " << q.deg;
    EXPECT_NEAR(reach.high, high, 1e-12) << "pose " << q.deg;
    EXPECT_NEAR(reach.low, zlow, 2e-5) << "pose " << q.deg;
    EXPECT_NEAR(reach.high, zhigh, 2e-5) << "pose " << q.deg;
  }
  // The centre the arms turn about: a pure roll of the deck about a centre
  // 15 m up leaves fairleads at that height where they were.
  const float roll[6] = {0.0f, 0.0f, 0.0f, 0.1f, 0.0f, 0.0f};
  const float up[3] = {0.0f, 0.0f, 15.0f};
  const FairleadReach r = fairlead_reach(roll, rfl, lineid, 1, nlin, 0.0, up);
  EXPECT_NEAR(r.high, 10.0 * std::sin(0.1), 1e-6);
  EXPECT_NEAR(r.low, -10.0 * std::sin(0.1), 1e-6);
}

// An upright vessel's moment keeps its bits: no turn and the heading the
// reference heading.
TEST(MomentInHeadingAxes, AnUprightMomentKeepsItsBits) {
  const float zero[3] = {0.0f, 0.0f, 0.0f};
  const float moments[][3] = {
      {64716.78f, 15561.75f, -27751.49f}, {-3.326e-3f, -4007.0f, 2.344e-1f}, {12.5f, -7.5e6f, 3.0f}};
  for (const float v0 : {0.0f, 0.7f, -2.5f, 3.1415927f}) {
    for (const auto& m : moments) {
      const float tv[3] = {m[0], m[1], m[2]};
      float out[3];
      moment_in_heading_axes(tv, zero, v0, v0, out);
      for (int k = 0; k < 3; ++k)
        EXPECT_EQ(std::bit_cast<std::uint32_t>(out[k]), std::bit_cast<std::uint32_t>(tv[k])) << v0 << " " << k;
    }
  }
}

// A nearly upright vessel: a trim of some 0.01 degrees about the y axis
// turns the pitch moment's companion x moment into the yaw moment by the
// trim's sine (z' = z cos a - x sin a, x' = x cos a + z sin a).  A change
// below half a unit in the last place of the pitch moment (2^-13 for
// 4,007) is not resolved in single precision and keeps the bits; one above
// it is the turn's.
TEST(MomentInHeadingAxes, ANearlyUprightMomentKeepsTheBitsItsTurnDoesNotResolve) {
  const float tv[3] = {1.0f, -4007.0f, 0.0f};
  for (const double a : {6.0e-5, 1.745e-4, 3.0e-4, 0.04}) {
    const float rotvec[3] = {0.0f, static_cast<float>(a), 0.0f};
    float out[3];
    moment_in_heading_axes(tv, rotvec, 0.0, 0.0, out);
    const double aa = static_cast<float>(a);
    const double turned[3] = {std::cos(aa), -4007.0, -std::sin(aa)};
    const double half_ulp = std::ldexp(1.0, -13);
    for (int k = 0; k < 3; ++k) {
      if (std::fabs(turned[k] - tv[k]) < half_ulp)
        EXPECT_EQ(std::bit_cast<std::uint32_t>(out[k]), std::bit_cast<std::uint32_t>(tv[k])) << a << " " << k;
      else
        EXPECT_FLOAT_EQ(out[k], static_cast<float>(turned[k])) << a << " " << k;
    }
  }
}

// Anchors at no distance from their fairleads (tendons): the reaction of the
// full cosine law, bit for bit, taken with anchors a negligible distance
// away; the separation is the length of the fairlead's offset.
TEST_F(ReactionTest, TendonAnchorsGiveTheBitsOfTheFullCosineLaw) {
  tt::fill(1, s);
  static PlanarKeep keep;
  const float offsets[3][2] = {{330.0f, 60.0f}, {-345.0f, -20.0f}, {10.0f, 350.0f}};
  for (const auto& o : offsets) {
    for (float& a : anc) a = 0.0f;
    keep.forget();
    const Planar zero = planar(o[0], o[1], 0.3f, 0.1f);
    const Planar zero_kept = kept(keep, o[0], o[1], 0.3f, 0.1f);
    for (float& a : anc) a = 1.0e-30f;
    keep.forget();
    const Planar full = planar(o[0], o[1], 0.3f, 0.1f);
    EXPECT_TRUE(same_bits(zero, full)) << o[0] << ", " << o[1];
    EXPECT_TRUE(same_bits(zero_kept, full)) << o[0] << ", " << o[1];
    for (int l = 0; l < nlin; ++l) {
      const float th = 0.3f - 0.1f, c = std::cos(th), sn = std::sin(th);
      const float xt = rfl[l][0] * c - rfl[l][1] * sn - rfl[l][0], yt = rfl[l][0] * sn + rfl[l][1] * c - rfl[l][1];
      const double gx = xt * std::cos(0.1) - yt * std::sin(0.1) + o[0];
      const double gy = yt * std::cos(0.1) + xt * std::sin(0.1) + o[1];
      EXPECT_NEAR(zero.rancp[l], std::hypot(gx, gy), 1.0e-3) << l;
    }
  }
}

// Kept energies follow the line's table: another line type is seen at once,
// a rebuilt table after forget().
TEST_F(ReactionTest, KeptEnergiesFollowTheLineTable) {
  tt::fill(1, s);
  tt::Spring other = s;
  other.K = 2.0f * s.K;
  tt::fill(2, other);
  static PlanarKeep keep;
  keep.forget();
  const Planar a = kept(keep, 3.0f, 2.0f, 0.2f, 0.0f);
  EXPECT_TRUE(same_bits(a, planar(3.0f, 2.0f, 0.2f, 0.0f)));
  lineid[1] = 2;
  const Planar fresh = planar(3.0f, 2.0f, 0.2f, 0.0f);
  EXPECT_FALSE(same_bits(a, fresh));
  EXPECT_TRUE(same_bits(kept(keep, 3.0f, 2.0f, 0.2f, 0.0f), fresh));
  lineid[1] = 1;
  s.K = 3.0f * s.K;
  tt::fill(1, s);
  keep.forget();
  const Planar rebuilt = planar(3.0f, 2.0f, 0.2f, 0.0f);
  EXPECT_FALSE(same_bits(a, rebuilt));
  EXPECT_TRUE(same_bits(kept(keep, 3.0f, 2.0f, 0.2f, 0.0f), rebuilt));
}

}  // namespace

namespace kept_tan_test {

// The kept tangents are std::tan to the bit: for angles met again, for
// angles that share a slot and take it from each other, for both zeros, and
// for angles that are not finite.
TEST(KeptTan, EveryAngleGivesItsOwnTangent) {
  std::vector<float> angles;
  for (int i = -60; i <= 60; ++i) angles.push_back(0.025f * static_cast<float>(i) + 1.0e-4f);
  // Pairs sharing a slot: same hash of the bits, other angles.
  const auto slot = [](float x) { return (std::bit_cast<std::uint32_t>(x) * 2654435761u) >> 20; };
  int pairs = 0;
  for (float a : {0.3f, -1.1f, 1.5f}) {
    std::uint32_t b = std::bit_cast<std::uint32_t>(a);
    for (std::uint32_t d = 1; d < (1u << 22); ++d) {
      const float c = std::bit_cast<float>(b + d);
      if (slot(c) == slot(a)) {
        angles.push_back(a);
        angles.push_back(c);
        angles.push_back(a);
        ++pairs;
        break;
      }
    }
  }
  ASSERT_EQ(pairs, 3);
  angles.insert(angles.end(), {0.0f, -0.0f, std::numeric_limits<float>::infinity(), std::nanf(""), 0.0f, -0.0f});
  for (int pass = 0; pass < 3; ++pass) {
    for (float a : angles) {
      const float got = lc::kept_tan(a), want = std::tan(a);
      if (std::isnan(want)) {
        EXPECT_TRUE(std::isnan(got)) << a;
      } else {
        EXPECT_EQ(std::bit_cast<std::uint32_t>(got), std::bit_cast<std::uint32_t>(want)) << a << " pass " << pass;
      }
    }
  }
  EXPECT_EQ(std::bit_cast<std::uint32_t>(lc::kept_tan(-0.0f)), 0x80000000u);
}

}  // namespace kept_tan_test
