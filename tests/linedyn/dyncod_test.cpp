// The dynamic tension kernel: linear-model symmetry, the quasi-static limit,
// the quasi-static override and the vertical tendon.
#include <gtest/gtest.h>

#include <cmath>
#include <complex>

#include "linedyn/dyncod.h"
#include "linedyn/lindrv.h"
#include "lindrv_fixture.h"
#include "support/tendon_dynamics.h"

namespace {

using C = std::complex<float>;
using ldt::LindrvTest;

struct Result {
  double tx = 0;
  bool catskp = false;
  C cycatp, cycatm, cyelap, cyelam, ctopfp, cbotfp, ctopfm, cbotfm;
  float stopfp = 0, stopfm = 0, xcatp = 0;
  C nodep[26], nodem[26], xtend[26], ada[26];
};

class DyncodTest : public LindrvTest {
 protected:
  // The catenary of the mean-state test, elastic (EA 2000), at its mean state.
  void catenary(double ea = 2000.0) {
    prepare({{200.0, 0.1, ea}}, 100.0, {5, 10, 15, 20, 25, 30, 35, 40}, 15);
    ranchr[0] = LINCOM.SEPVES[0][0][3];
    LINDRV(ranchr, zanchr);
  }
  Result run(float w, C top, C bot, int getnode = 1, float diamfc = 0.0833f) {
    CatcomRecord& K = catcom();
    K.CAFLD = top;
    K.CABOT = bot;
    Result r;
    DYNCOD(1, r.tx, r.catskp, w, diamfc, 0.0f, r.cycatp, r.cycatm, r.cyelap, r.cyelam, r.ctopfp, r.cbotfp, r.ctopfm,
           r.cbotfm, r.stopfp, r.stopfm, ranchr, r.nodep, r.nodem, r.xtend, r.ada, getnode, r.xcatp, true);
    return r;
  }
  float ranchr[150] = {};
  float zanchr[150] = {};
};

TEST_F(DyncodTest, LinearModelIsSymmetric) {
  catenary();
  for (int e = 0; e < 1; ++e) tpcm().COFDMT[0][e] = ldt::kDrag;
  const Result r = run(0.6f, {0.5f, 0.2f}, {0.0f, 0.0f});
  EXPECT_TRUE(r.catskp);
  EXPECT_GT(std::abs(r.ctopfp), 0.0f);
  EXPECT_EQ(r.ctopfm, -r.ctopfp);
  EXPECT_EQ(r.cbotfm, -r.cbotfp);
  EXPECT_EQ(r.cycatm, -r.cycatp);
  EXPECT_EQ(r.cyelam, -r.cyelap);
  EXPECT_EQ(r.stopfm, -r.stopfp);
  for (int n = 0; n < 2; ++n) EXPECT_EQ(r.nodem[n], -r.nodep[n]);
  EXPECT_EQ(r.xtend[1], C(0, 0));
  EXPECT_NEAR(std::abs(r.cycatp + r.cyelap - C(0.5f, 0.2f)), 0.0, 1e-4);
}

TEST_F(DyncodTest, SlowMotionWithoutDragGivesTheStaticTension) {
  for (double ea : {2000.0, 0.0}) {
    catenary(ea);
    const C top(0.3f, 0.1f), bot(0.05f, 0.0f);
    const Result r = run(1.0e-4f, top, bot);
    const float axtend = std::abs(top - bot);
    EXPECT_NEAR(r.stopfp, catcom().KSTAT * axtend, 1e-6 * r.stopfp);
    EXPECT_NEAR(std::abs(r.ctopfp), r.stopfp, 1e-4 * r.stopfp) << ea;
    EXPECT_NEAR(std::abs(r.cbotfp), r.stopfp, 1e-4 * r.stopfp) << ea;
    // Static stiffness along the line: the fairlead derivative along it.
    EXPECT_NEAR(catcom().KSTAT, std::abs(catcom().DTFDAF[0] * top + catcom().DTBDAB[0] * bot) / axtend, 1e-4);
  }
}

TEST_F(DyncodTest, TwoDimensionalQuasiStaticOverrideGivesEqualRealEnds) {
  catenary();
  tpcm().QSFLAG2 = 1;
  const Result r = run(0.6f, {0.5f, 0.2f}, {0.0f, 0.0f});
  EXPECT_EQ(r.ctopfp.imag(), 0.0f);
  EXPECT_EQ(r.ctopfp, r.cbotfp);
  EXPECT_EQ(r.ctopfm, -r.ctopfp);
  EXPECT_EQ(r.cbotfm, r.ctopfm);
  EXPECT_EQ(r.ctopfp.real(), r.stopfp);
  // The table tension at the separation moved out by the excursion's
  // horizontal reach |extension| / cos(top angle), less the mean tension.
  const LincomRecord& L = LINCOM;
  const float x = ranchr[0] + std::abs(C(0.5f, 0.2f)) / L.FXCOMP;
  int i = 0;
  while (L.SEPVES[0][0][i + 1] < x) ++i;
  const double f = (x - L.SEPVES[0][0][i]) / (L.SEPVES[0][0][i + 1] - L.SEPVES[0][0][i]);
  const double t = L.TOPTEN[0][0][i] + f * (L.TOPTEN[0][0][i + 1] - L.TOPTEN[0][0][i]);
  EXPECT_NEAR(r.stopfp, t - L.TPTEN0, 1e-3 * std::fabs(t - L.TPTEN0));
  EXPECT_GT(r.stopfp, 0.0f);
}

TEST_F(DyncodTest, ZeroExtensionHasNoNodeCorrection) {
  catenary();
  tpcm().COFDMT[0][0] = ldt::kDrag;
  tpcm().INRLFG = 1;
  const Result r = run(0.6f, {0.5f, 0.2f}, {0.5f, 0.2f});
  EXPECT_EQ(r.xtend[0], C(0, 0));
  EXPECT_EQ(r.ada[0], C(0, 0));
  EXPECT_TRUE(std::isfinite(r.nodep[0].real()));
  EXPECT_TRUE(std::isfinite(r.ctopfp.real()));
}

// A tension-leg tendon at zero offset: no horizontal tension in the tables.
class TendonTest : public DyncodTest {
 protected:
  Result heave(double floor) {
    ldyn::reset_line_dynamics_run();
    ldyn::run().floor = floor;
    prepare({{1000.0, 0.05, 1.0e6}}, 1005.0, {0, 1, 2, 5, 10, 20}, 14);
    LINDRV(ranchr, zanchr);
    const float sn = LINCOM.FZCOMP;
    return run(0.5f, {sn, 0.0f}, {0.0f, 0.0f});
  }
};

TEST_F(TendonTest, VerticalTendonCarriesItsAxialDynamicTension) {
  const Result a = heave(ldyn::kNearVerticalFloor);
  const CatcomRecord& K = catcom();
  EXPECT_EQ(LINCOM.HMEAN, static_cast<float>(ldyn::kNearVerticalFloor));
  EXPECT_TRUE(std::isfinite(K.DXSDH[0][0]));
  EXPECT_GT(K.DXSDH[0][0], 0.0f);
  EXPECT_TRUE(std::isfinite(K.DTFDXF[0]));
  EXPECT_TRUE(std::isfinite(static_cast<float>(LINCOM.DPHIF_DAF[0])));
  // Raising the fairlead stretches the tendon: EA / L = 1000 per unit rise.
  EXPECT_NEAR(K.DTFDZF[0], 1000.0, 10.0);
  EXPECT_NEAR(K.KELAS, 1000.0, 1.0);
  // Axial dynamic tension of a unit heave: EA/L, nearly static at 0.5 rad/s.
  EXPECT_TRUE(std::isfinite(std::abs(a.ctopfp)));
  EXPECT_NEAR(std::abs(a.ctopfp), 1000.0, 5.0);
  // Vertical limits of the tension-step derivatives: no change of the end
  // tensions or node heights with the horizontal tension.
  EXPECT_EQ(K.DTFDXF[0], 0.0f);
  EXPECT_EQ(K.DTBDXB[0], 0.0f);
  EXPECT_EQ(K.DZSDH[0][0], 0.0f);
  EXPECT_EQ(K.DTZFDH[0], K.DXSDZF[0][0]);
  EXPECT_NEAR(K.DXSDZF[0][0], 0.0, 1e-4);
  // The tendon swings like a pendulum of its length under its mean tension:
  // horizontal compliance about L / T.
  EXPECT_NEAR(K.DXSDH[0][0], 1000.0 / 5000.0, 0.01);
  const float dxsdh = K.DXSDH[0][0], dtfdzf = K.DTFDZF[0];
  const double dphi = LINCOM.DPHIF_DAF[0];
  // A floor two decades smaller gives the same tension.
  const Result b = heave(ldyn::kNearVerticalFloor / 100.0);
  EXPECT_NEAR(K.DXSDH[0][0], dxsdh, 1e-4 * dxsdh);
  EXPECT_NEAR(K.DTFDZF[0], dtfdzf, 1e-4 * dtfdzf);
  EXPECT_NEAR(LINCOM.DPHIF_DAF[0], dphi / 100.0, 1e-3 * dphi / 100.0);
  EXPECT_NEAR(std::abs(b.ctopfp), std::abs(a.ctopfp), 1e-4 * std::abs(a.ctopfp));
  EXPECT_NEAR(std::abs(b.cbotfp), std::abs(a.cbotfp), 1e-4 * std::abs(a.cbotfp));
}

}  // namespace

namespace {

using C = std::complex<float>;

class DyncodMoreTest : public DyncodTest {};

TEST_F(DyncodMoreTest, NonlinearModelTakesTheTableTensionChangeOfEachHalfCycle) {
  catenary();
  TPCM& c = tpcm();
  c.NLWVFG = 1;
  server();  // the single layer makes any vertical excursion leave the span
  const C top(0.6f, 0.3f);
  Result r;
  {
    CatcomRecord& K = catcom();
    K.CAFLD = top;
    K.CABOT = {0, 0};
    DYNCOD(1, r.tx, r.catskp, 0.6f, 0.0833f, 0.0f, r.cycatp, r.cycatm, r.cyelap, r.cyelam, r.ctopfp, r.cbotfp,
           r.ctopfm, r.cbotfm, r.stopfp, r.stopfm, ranchr, r.nodep, r.nodem, r.xtend, r.ada, 0, r.xcatp, false);
  }
  const LincomRecord& L = LINCOM;
  auto table = [&](float x) {
    int i = 0;
    while (i < 6 && L.SEPVES[0][0][i + 1] < x) ++i;
    const double f = (x - L.SEPVES[0][0][i]) / (L.SEPVES[0][0][i + 1] - L.SEPVES[0][0][i]);
    return L.TOPTEN[0][0][i] + f * (L.TOPTEN[0][0][i + 1] - L.TOPTEN[0][0][i]);
  };
  const float ax = std::abs(top);
  const double t0 = table(ranchr[0]);
  EXPECT_NEAR(r.stopfp, table(ranchr[0] + ax * L.FXCOMP) - t0, 2e-3 * std::fabs(r.stopfp));
  EXPECT_NEAR(r.stopfm, table(ranchr[0] - ax * L.FXCOMP) - t0, 2e-3 * std::fabs(r.stopfm));
  EXPECT_GT(r.stopfp, -r.stopfm);  // the catenary stiffens as it is stretched
  EXPECT_NE(r.ctopfm, -r.ctopfp);
  EXPECT_NE(diagnostics().find(" ++> Warning: A vertical translation of amount"), std::string::npos);
  // A tow line always takes the linear model.
  c.SIMTYP = 10;
  const Result t = run(0.6f, top, {0, 0}, 0);
  EXPECT_EQ(t.ctopfm, -t.ctopfp);
}

TEST_F(DyncodMoreTest, InertialCorrectionOpposesTheFairleadMotionAndWarnsOnce) {
  catenary();
  TPCM& c = tpcm();
  c.SIMTYP = 14;  // line mass on
  c.COFDMT[0][0] = ldt::kDrag;
  const C top(0.5f, 0.2f);
  const Result plain = run(3.0f, top, {0, 0});
  c.INRLFG = 1;
  server();
  const Result cor = run(3.0f, top, {0, 0});
  const C d = cor.ctopfp - plain.ctopfp;
  ASSERT_GT(std::abs(d), 0.0f);
  const C ratio = d / top;
  EXPECT_NEAR(ratio.imag(), 0.0, 1e-4 * std::abs(ratio));
  EXPECT_LT(ratio.real(), 0.0f);
  EXPECT_EQ(cor.ctopfm, -cor.ctopfp);
  EXPECT_EQ(cor.cbotfp, plain.cbotfp);
  // A line excluded from the correction gets none.
  c.NEXCLD_I = 1;
  LINCOM.INRT_EXCL[0] = 1;
  const Result excl = run(3.0f, top, {0, 0});
  EXPECT_EQ(excl.ctopfp, plain.ctopfp);
  EXPECT_EQ(diagnostics(), "");
}

TEST_F(DyncodMoreTest, ExcessiveInertialCorrectionIsWarnedOncePerRun) {
  catenary();
  TPCM& c = tpcm();
  c.SIMTYP = 14;
  c.COFDMT[0][0] = ldt::kDrag;
  c.INRLFG = 1;
  server();
  // Both ends moving nearly together: a tiny extension, a large line inertia.
  run(1.0f, {0.5f, 0.0f}, {0.499f, 0.0f});
  run(1.0f, {0.5f, 0.0f}, {0.499f, 0.0f});
  EXPECT_EQ(diagnostics(),
            "\r\n ++> The inertial load correction for line  1, and probably others,\r\n"
            "     may be excessive; consider disabling the inertial\r\n"
            "     correction for these lines.\r\n\r\n"
            " >>> Unattended run: answered \"continue\"; the run goes on.\r\n");
  EXPECT_EQ(ldyn::run().FRSTIM, 0);
}

TEST_F(DyncodMoreTest, LineMassIsDroppedForGoodAfterAnotherCaseType) {
  catenary();
  TPCM& c = tpcm();
  c.COFDMT[0][0] = ldt::kDrag;
  c.SIMTYP = 14;
  const Result first = run(2.0f, {0.5f, 0.2f}, {0, 0});
  c.SIMTYP = 15;
  const Result other = run(2.0f, {0.5f, 0.2f}, {0, 0});
  c.SIMTYP = 14;
  const Result again = run(2.0f, {0.5f, 0.2f}, {0, 0});
  EXPECT_NE(first.ctopfp, other.ctopfp);
  EXPECT_EQ(again.ctopfp, other.ctopfp);
  EXPECT_EQ(ldyn::run().MAS_TYPE, 0);
}

TEST_F(DyncodMoreTest, CallerWithoutHorizontalTensionIsTakenAtTheFloor) {
  prepare({{1000.0, 0.05, 1.0e6}}, 1005.0, {0, 1, 2, 5, 10, 20}, 14);
  LINDRV(ranchr, zanchr);
  const Result a = run(0.5f, {LINCOM.FZCOMP, 0.0f}, {0, 0});
  LINCOM.DPHLD = 0.0;  // a caller that filed the table's zero
  LINCOM.DPHLD2 = 0.0;
  const Result b = run(0.5f, {LINCOM.FZCOMP, 0.0f}, {0, 0});
  EXPECT_EQ(LINCOM.DPHLD, ldyn::kNearVerticalFloor);
  EXPECT_TRUE(std::isfinite(std::abs(b.ctopfp)));
  EXPECT_NEAR(std::abs(b.ctopfp), std::abs(a.ctopfp), 1e-4 * std::abs(a.ctopfp));
}

}  // namespace

namespace {

// A stiff tendon at small offsets, the separation on a table row included:
// the finite differences stay on the tendon's own stiffnesses.
TEST_F(TendonTest, SmallOffsetsKeepTheAxialAndPendulumStiffness) {
  for (double frac : {0.5, 1.0, 2.5}) {
    prepare({{1000.0, 0.05, 1.0e6}}, 1005.0, {0, 1, 2, 5, 10, 20, 50, 100}, 14);
    ranchr[0] = static_cast<float>(LINCOM.SEPVES[0][0][1] * frac);
    LINDRV(ranchr, zanchr);
    const CatcomRecord& K = catcom();
    EXPECT_NEAR(K.DTFDZF[0], 1000.0, 5.0) << frac;
    EXPECT_NEAR(K.DXSDH[0][0], 0.2, 0.002) << frac;
    EXPECT_LT(std::fabs(K.DTFDXF[0]), 2.0f) << frac;
  }
}

}  // namespace

namespace {

TEST_F(DyncodMoreTest, ConstantTensionSurfaceTakesTheGradientDirections) {
  catenary();
  tpcm().TENSRF = 1;
  const CatcomRecord& K = catcom();
  const Result r = run(0.6f, {0.5f, 0.2f}, {0, 0});
  const LincomRecord& L = LINCOM;
  EXPECT_FLOAT_EQ(L.QF, K.DTFDZF[0] / K.DTFDXF[0]);
  EXPECT_FLOAT_EQ(L.QB, K.DTBDZB[0] / K.DTBDXB[0]);
  const float along = L.FZCOMP * K.DTFDZF[0] + L.FXCOMP * K.DTFDXF[0];
  EXPECT_NEAR(K.KSTAT, std::fabs(along), 1e-5 * std::fabs(along));
  // Along the gradient the tension change is the gradient's modulus.
  EXPECT_NEAR(along, std::hypot(K.DTFDZF[0], K.DTFDXF[0]), 1e-4 * along);
  EXPECT_TRUE(std::isfinite(std::abs(r.ctopfp)));
}

}  // namespace

namespace {

TEST_F(DyncodMoreTest, NodeOutputsOfAThreeElementLine) {
  const std::vector<truth::Segment> line = {{60.0, 0.15, 1.0e5}, {800.0, 0.04, 5.0e4}, {700.0, 0.15, 1.0e5}};
  prepare(line, 150.0, {60, 80, 100, 120, 140, 160}, 15);
  ranchr[0] = LINCOM.SEPVES[0][0][2];
  LINDRV(ranchr, zanchr);
  for (int e = 0; e < 3; ++e) tpcm().COFDMT[0][e] = ldt::kDrag;
  const C top(0.5f, 0.2f);
  const Result r = run(0.4f, top, {0, 0});
  // Without the inertial correction the end nodes carry the end tensions.
  EXPECT_EQ(r.nodep[0], r.ctopfp);
  EXPECT_EQ(r.nodep[3], r.cbotfp);
  for (int n = 0; n < 4; ++n) EXPECT_EQ(r.nodem[n], -r.nodep[n]);
  // The fairlead moves along the line: its tangential amplitude is the
  // whole motion, with the phase of the extension, and no normal motion.
  EXPECT_NEAR(std::abs(r.xtend[0] - top), 0.0, 2e-3 * std::abs(top));
  EXPECT_NEAR(std::abs(r.ada[0]), 0.0, 2e-3 * std::abs(top));
  // The anchor end does not move: the lower nodes move less.
  EXPECT_LT(std::abs(r.xtend[2]), std::abs(r.xtend[0]));
  EXPECT_EQ(r.xtend[3], C(0, 0));
  EXPECT_EQ(r.ada[3], C(0, 0));
  // With the anchor end moving too, the fairlead still moves by its own
  // motion along the line, whatever the horizontal-tension change.
  const C bot(0.1f, -0.05f);
  const Result s = run(0.4f, top, bot);
  EXPECT_NEAR(std::abs(s.xtend[0]), std::abs(top), 2e-3 * std::abs(top));
  EXPECT_NEAR(std::abs(s.ada[0]), 0.0, 2e-3 * std::abs(top));
}

}  // namespace

namespace {

TEST_F(TendonTest, ConstantTensionSurfaceOfAVerticalTendonIsVertical) {
  const Result a = heave(ldyn::kNearVerticalFloor);
  tpcm().TENSRF = 1;
  const Result b = run(0.5f, {LINCOM.FZCOMP, 0.0f}, {0, 0});
  EXPECT_EQ(LINCOM.FXCOMP, 0.0f);
  EXPECT_EQ(LINCOM.FZCOMP, 1.0f);
  EXPECT_TRUE(std::isfinite(std::abs(b.ctopfp)));
  EXPECT_NEAR(std::abs(b.ctopfp), std::abs(a.ctopfp), 1e-3 * std::abs(a.ctopfp));
}

}  // namespace

namespace {

// The inertial correction of the node tensions opposes each node's motion
// along the line (the phase of the extension), is added to the stretching
// and taken from the slackening node tension, and leaves the anchor end.
TEST_F(DyncodMoreTest, NodeInertialCorrectionOpposesTheNodeMotion) {
  const std::vector<truth::Segment> line = {{60.0, 0.15, 1.0e5}, {800.0, 0.04, 5.0e4}, {700.0, 0.15, 1.0e5}};
  prepare(line, 150.0, {60, 80, 100, 120, 140, 160}, 14);  // line mass on
  ranchr[0] = LINCOM.SEPVES[0][0][2];
  LINDRV(ranchr, zanchr);
  TPCM& c = tpcm();
  for (int e = 0; e < 3; ++e) c.COFDMT[0][e] = ldt::kDrag;
  const C top(0.5f, 0.2f);
  const Result plain = run(1.5f, top, {0, 0});
  c.INRLFG = 1;
  server();
  const Result cor = run(1.5f, top, {0, 0});
  diagnostics();
  for (int n = 0; n < 3; ++n) {
    const C d = cor.nodep[n] - plain.nodep[n];
    ASSERT_GT(std::abs(d), 0.0f) << n;
    ASSERT_GT(std::abs(cor.xtend[n]), 0.0f) << n;
    const C ratio = d / cor.xtend[n];
    EXPECT_NEAR(ratio.imag(), 0.0, 1e-4 * std::abs(ratio)) << n;
    EXPECT_LT(ratio.real(), 0.0f) << n;
    EXPECT_NEAR(std::abs(cor.nodem[n] - plain.nodem[n] + d), 0.0, 1e-5 * std::abs(d)) << n;
  }
  EXPECT_EQ(cor.nodep[3], plain.nodep[3]);
  EXPECT_EQ(cor.nodem[3], plain.nodem[3]);
}

}  // namespace

#include "moved_line.h"

namespace {

// The added-mass and drag coefficients each by its own effect.  A catenary
// whose fairlead moves along its tangent by the complex amplitude A splits
// the extension into a catenary part y_c and an elastic part y_e in series;
// with the drag linearised at the catenary motion, the elastic tension
// balances the catenary's stiffness, inertia and damping:
//   y_e / y_c = Kcat/Kel - w^2 M / Kel + i w B / Kel,
//   M = sum over the line of (m_s + Ca m_d) |phi_n|^2 + m_s |phi_t|^2,
//   B = 8/(3 pi) 1/2 rho Cd D w |A| X sum |phi_n|^3,
// where phi_n, phi_t are the normal and tangential displacements of the
// line's points per unit fairlead motion, m_s = wet weight / g + m_d the line's
// own mass, m_d = rho pi D^2 / 4 its displaced mass and X = |y_c| / |A|: the
// real part moves with the added-mass coefficient alone, the imaginary part
// with the drag coefficient alone.  The displacements and the stiffnesses
// come from the closed-form elastic catenary solved afresh for the fairlead
// moved +-1e-3 along its tangent, not from the line-dynamics sensitivities.
class DyncodCoefficientTest : public DyncodTest {
 protected:
  static constexpr double kH = 20.0, kZ = 100.0, kEA = 2000.0;
  const std::vector<truth::Segment> line = {{200.0, 0.1, kEA}};
  static constexpr float kDiam = 20.0f;  // inches: a displaced mass near the line's own
  static constexpr float kW = 0.6f;
  const C top{0.5f, 0.2f};
  double i2n = 0, i2t = 0, i3 = 0;  // integrals of phi_n^2, phi_t^2, |phi_n|^3 over the line
  double kel = 0, krat = 0;          // Kel and Kcat / Kel

  void SetUp() override {
    DyncodTest::SetUp();
    prepare(line, kZ, {5, 10, 15, 20, 25, 30, 35, 40}, 14);  // line mass on
    ranchr[0] = LINCOM.SEPVES[0][0][3];                        // the row of 20
    LINDRV(ranchr, zanchr);
    tpcm().DIAM[0][0] = kDiam;
    namespace mv = ldt::moved;
    const truth::Profile mean = ldt::hanging(line, kH, kZ);
    const double X = mean.span, p0 = mean.tan.back(), qf = mean.tan[0];
    const double tx = 1.0 / std::sqrt(1 + qf * qf), tz = qf * tx;
    const double dlt = 1.0e-3;
    const mv::Shape up = mv::solve(line, X + dlt * tx, kZ + dlt * tz, kH);
    const mv::Shape down = mv::solve(line, X - dlt * tx, kZ - dlt * tz, kH);
    // The kernel integrates a line of one subline by Simpson's rule on nine
    // points, evenly spaced in the tangent (so in length, the line being
    // uniform): the same rule here.
    const double L = line[0].L;
    for (int k = 0; k <= 8; ++k) {
      const double s = L * k / 8;
      const mv::Point m = mv::point(line, kH, p0, s);
      const mv::Point a = mv::point(line, up.H, up.p0, s), b = mv::point(line, down.H, down.p0, s);
      const double dx = (a.x - b.x) / (2 * dlt), dz = (a.z - b.z) / (2 * dlt);
      const double r = std::sqrt(1 + m.q * m.q);
      const double pn = (dz - m.q * dx) / r, pt = (dx + m.q * dz) / r;
      const double wt = (k == 0 || k == 8) ? 1.0 : (k % 2 ? 4.0 : 2.0);
      i2n += wt * pn * pn * L / 24;
      i2t += wt * pt * pt * L / 24;
      i3 += wt * std::pow(std::fabs(pn), 3) * L / 24;
      if (k == 8) {  // the fairlead moves along its tangent, as asked
        EXPECT_NEAR(pt, 1.0, 1e-6);
        EXPECT_NEAR(pn, 0.0, 1e-6);
      }
    }
    // The stiffnesses: the elastic one of the line's stretch, and the
    // catenary one in series with it that leaves the static tension gradient
    // along the tangent of the closed form.
    const auto tension = [&](const mv::Shape& a) {
      const double q = mv::point(line, a.H, a.p0, L).q;
      return a.H * std::sqrt(1 + q * q);
    };
    const double kstat = (tension(up) - tension(down)) / (2 * dlt);
    kel = 1.0 / (L * truth::compliance(line[0]));
    krat = 1.0 / (1.0 / kstat - 1.0 / kel) / kel;
  }

  // The line's inertia and damping over its elastic stiffness at (Ca, Cd),
  // beside the kernel's split ratio y_e / y_c.
  struct Split {
    C ratio;
    double krat, inertia, damping, added;
  };
  Split split(float Ca, float Cd) {
    TPCM& c = tpcm();
    c.COFMST[0][0] = Ca;
    c.COFDMT[0][0] = Cd;
    const Result r = run(kW, top, {0, 0});
    const double g = 32.152, rho = 0.001 * c.DWATR / g, D = kDiam * 0.0833;
    const double md = rho * M_PI / 4 * D * D;
    const double ms = line[0].w / g + md;
    const double A = std::abs(top), X = std::abs(r.cycatp) / A, w2 = double{kW} * kW;
    Split s;
    s.ratio = r.cyelap / r.cycatp;
    s.krat = krat;
    s.added = w2 * Ca * md * i2n / kel;
    s.inertia = w2 * (ms * (i2n + i2t)) / kel + s.added;
    s.damping = X * 8.0 / (3.0 * M_PI) * 0.5 * rho * Cd * D * w2 * A * i3 / kel;
    EXPECT_GT(s.damping, 1e-3);

    return s;
  }
  // The line dynamics take the node and point sensitivities by central
  // differences: the inertia and the damping within 0.1 % (by one-sided
  // differences of 1/128 of the tension they came out 2 % and 3 % low).
  // Taking one coefficient for the other moves a term by 1.3 / 0.85 or more.
  static constexpr double kTolInertia = 1e-3;
  static constexpr double kTolDamping = 1e-3;
};

TEST_F(DyncodCoefficientTest, TheLinesInertiaMovesWithTheAddedMassCoefficientAlone) {
  const Split none = split(0.0f, ldt::kDrag);
  EXPECT_NEAR(none.ratio.real(), none.krat - none.inertia, kTolInertia * none.inertia);
  for (float Ca : {ldt::kAddedMass, 2.0f}) {
    const Split s = split(Ca, ldt::kDrag);
    ASSERT_GT(s.added, 0.2 * s.inertia) << Ca;  // the added mass is a good share of the inertia
    EXPECT_NEAR(s.ratio.real(), s.krat - s.inertia, kTolInertia * s.inertia) << Ca;
    // The added mass's own share, against the same line without it.
    EXPECT_NEAR(none.ratio.real() - s.ratio.real(), s.added, kTolInertia * s.added) << Ca;
    // The damping does not move with it.
    EXPECT_NEAR(s.ratio.imag(), s.damping, kTolDamping * s.damping) << Ca;
  }
}

TEST_F(DyncodCoefficientTest, TheLinesDampingMovesWithTheDragCoefficientAlone) {
  for (float Cd : {0.4f, ldt::kDrag, 2.5f}) {
    const Split s = split(ldt::kAddedMass, Cd);
    EXPECT_NEAR(s.ratio.imag(), s.damping, kTolDamping * s.damping) << Cd;
    // The inertia does not move with it.
    EXPECT_NEAR(s.ratio.real(), s.krat - s.inertia, kTolInertia * s.inertia) << Cd;
  }
}

}  // namespace

namespace {

using C = std::complex<float>;

// The lumped line of qtest::top_tension_amplitude holds the sag mode of a
// shallow elastic cable (Irvine, Cable Structures, 1981): its first
// symmetric in-plane frequency omega = x sqrt(H / m) / l with tan(x/2) =
// x/2 - (4 / lambda^2) (x/2)^3, lambda^2 = (m g l / H)^2 l / (H Le / EA),
// Le = l (1 + 8 (d/l)^2), d = m g l^2 / (8 H).  The top tension's largest
// response to a motion along the line, without drag, lies there, across
// the crossover (lambda^2 from 30 to 190): within half a percent.
TEST(LumpedLine, HasTheSagModeOfAShallowCable) {
  const double g = 9.80665, span = 400.0, w = 0.1;
  for (const double EA : {2.0e3, 1.0e4, 1.0e5}) {
    SCOPED_TRACE(EA);
    const qtest::DynamicLine l{span * (1.0 + 8.0 / 3.0 * 0.05 * 0.05), w, 1.0 / EA, w / g, 0.0, 0.0};
    const double sag0 = std::sqrt(3.0 * span * (l.L0 - span) / 8.0);
    const qtest::ChainShape shape = qtest::chain_shape(l, 100, span, 0.0, w * span * span / (8.0 * sag0),
                                                       -0.5 * w * l.L0);
    // Its horizontal tension: the pull across the first link.
    const double H = shape.T[1] * (shape.x[1] - shape.x[0]) / std::hypot(shape.x[1], shape.z[1]);
    const double d = w * span * span / (8.0 * H), Le = span * (1.0 + 8.0 * (d / span) * (d / span));
    const double lambda2 = std::pow(w * span / H, 2) * span / (H * Le / EA);
    const auto f = [&](double x) { return std::tan(x / 2) - x / 2 + 4.0 / lambda2 * std::pow(x / 2, 3); };
    double lo = 1.0001 * qtest::kPi, hi = 2.9999 * qtest::kPi;  // f rises from -inf, through 0, to +inf
    for (int i = 0; i < 200; ++i) (f(0.5 * (lo + hi)) < 0.0 ? lo : hi) = 0.5 * (lo + hi);
    const double irvine = 0.5 * (lo + hi) * std::sqrt(H / l.mass) / span;
    // The peak by a scan, refined about its best frequency.
    double at = irvine;
    for (double step : {2e-3, 4e-5}) {
      double best = 0.0, from = at;
      for (int k = -100; k <= 100; ++k) {
        const double omega = from * (1.0 + k * step);
        const double t = qtest::top_tension_amplitude(l, shape, omega, 1e-4);
        if (t > best) best = t, at = omega;
      }
    }
    EXPECT_NEAR(at, irvine, 0.005 * irvine) << "lambda^2 " << lambda2;
  }
}

// The example's tendon (419.77 m of 800 mm steel pipe, 145 kgw/m in water
// and 660 kgw/m dry, EA = 1/5.632E-7 t, added-mass and drag coefficients 1)
// with its fairlead 9.6 m across and 419.9 m above its anchor (some 985 t at
// the top), moved along its top tangent at 0.65 rad/s, the example's sea,
// by 6.6 mm and by 3.75 times that (the storm's peak factor): its
// wave-frequency top tension is that of the lumped line at the same state,
// the tendon's stretch, to a percent.  (A tendon whose weight is most of its
// tension, some 80 t over 61 t of weight, is where the kernel's one sag mode
// parts from the lumped line: docs/design/tendon-wave-loads.md.)
TEST_F(DyncodTest, ATautTendonsWaveFrequencyTensionIsThatOfTheLumpedLine) {
  const double L0 = 419.77, w = 0.145, dry = 0.660, alpha = 5.632e-7, height = 419.886, rho = 1.02518;
  const double g = 9.80665, omega = 0.65;
  prepare({{L0, w, 1.0 / alpha}}, height, {0, 5, 10, 15, 20, 25, 30, 35, 40}, 14);
  TPCM& t = tpcm();
  t.NUNTS = 1;
  t.DWATR = 1025.18f;
  wavcom().G = static_cast<float>(g);
  t.DIAM[0][0] = 800.0f;
  t.DRYWT[0][0] = static_cast<float>(dry);
  t.COFMST[0][0] = 1.0f;
  t.COFDMT[0][0] = 1.0f;
  ranchr[0] = 9.592f;
  LINDRV(ranchr, zanchr);
  const LincomRecord& L = LINCOM;
  ASSERT_GT(L.TPTEN0, 950.0);

  // The lumped line in the kernel's state: the exact tendon of that
  // horizontal tension at that height.
  const truth::Profile p = ldt::hanging({{L0, w, 1.0 / alpha}}, L.HMEAN, height);
  const qtest::DynamicLine l{L0, w, alpha, dry / g, rho * qtest::kPi * 0.4 * 0.4 / g, 0.5 * rho / g * 0.8};
  const double foot = L.HMEAN * p.tan.back();
  const qtest::ChainShape shape = qtest::chain_shape(l, 200, p.span, height, L.HMEAN, foot + 0.5 * w * L0 / 200);
  for (const double amp : {0.0066, 3.75 * 0.0066}) {
    SCOPED_TRACE(amp);
    const Result r = run(static_cast<float>(omega), {static_cast<float>(amp), 0.0f}, {0.0f, 0.0f}, 0, 0.001f);
    const double want = qtest::top_tension_amplitude(l, shape, omega, amp);
    EXPECT_NEAR(std::abs(r.ctopfp), want, 0.01 * want);
    // Both near the tendon's stretch alone.
    EXPECT_NEAR(want, catcom().KELAS * amp, 0.02 * want);
  }
}

}  // namespace
