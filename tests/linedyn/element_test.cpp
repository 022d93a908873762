// Catenary element: node motion sensitivities and drag dissipation.
#include <gtest/gtest.h>

#include <cmath>
#include <complex>

#include "linedyn/node_motion.h"
#include "linedyn_fixture.h"

namespace {

using C = std::complex<float>;
using ldt::LineDynTest;

// One inextensible element of weight 0.1 at H = 50 (catenary parameter 500)
// whose tangent runs from 0.2 at its lower end to 1.0 at its upper end.
class ElementTest : public LineDynTest {
 protected:
  void SetUp() override {
    LineDynTest::SetUp();
    define(1, {{400.0, 0.1, 0.0}});
    LincomRecord& L = LINCOM;
    L.ITYP = 1;
    L.DHFRAC = 0.0078125;
    L.DPHLD = 50.0;
    L.DPHLD2 = 50.0 * (1.0 + 0.0078125);
    L.SCLWT[0] = 0.1 / L.DPHLD;
    L.SCLWTP[0] = 0.1 / L.DPHLD2;
  }
  struct Out {
    float dissip = 0, disoop = 0, keelmt = 0, keelml = 0, keoop = 0, adamax = 0, adatop = 0, lontop = 0;
  };
  Out run(C dxfld, C dzfld, C dxbot, C dzbot, int nqp = 5, double tx = 500.0, double dqf = 1.0, double dqb = 0.2) {
    Out o;
    C a, b;
    CATDMP(tx, dqf, dqb, o.dissip, o.disoop, o.keelmt, o.keelml, o.keoop, 0.0f, 0.0f, nqp, dxfld, dzfld, dxbot, dzbot,
           o.adamax, o.adatop, o.lontop, 0, 1, a, b, 0, false);
    return o;
  }
};

TEST_F(ElementTest, RigidVerticalTranslationIntegratesExactly) {
  const Out o = run({0, 0}, {0, 0}, {0, 0}, {1, 0});
  // Normal amplitude cos(phi), tangential sin(phi); ds = 500 dq.
  EXPECT_NEAR(o.keelmt + o.keelml, 400.0, 1e-3);
  const double kt = 500.0 * (std::atan(1.0) - std::atan(0.2));
  EXPECT_NEAR(kt, 294.00, 0.005);
  EXPECT_NEAR(o.keelmt, kt, 1e-3 * kt);
  const double dis = 4.0 / 3.0 * 500.0 * (1.0 / std::sqrt(2.0) - 0.2 / std::sqrt(1.04));
  EXPECT_NEAR(dis, 340.66, 0.005);
  EXPECT_NEAR(o.dissip, dis, 1e-3 * dis);
  EXPECT_NEAR(o.adatop, 1.0 / std::sqrt(2.0), 1e-5);
  EXPECT_NEAR(o.adamax, 1.0 / std::sqrt(1.04), 1e-5);
  EXPECT_EQ(o.disoop, 0.0f);
  EXPECT_EQ(o.keoop, 0.0f);
}

TEST_F(ElementTest, UpperEndFollowsItsOwnMotion) {
  const double r = std::sqrt(2.0);
  Out o = run({1, 0}, {0, 0}, {0, 0}, {0, 0});
  EXPECT_NEAR(o.adatop, 1.0 / r, 1e-4);
  EXPECT_NEAR(o.lontop, 1.0 / r, 1e-4);
  o = run({0, 0}, {0, 0.5}, {0, 0}, {0, 0});
  EXPECT_NEAR(o.adatop, 0.5 / r, 1e-4);
  EXPECT_NEAR(o.lontop, 0.5 / r, 1e-4);
  // CATMOT at the upper end: cofactors (J, 0, 0, J).
  const CatcomRecord& K = catcom();
  float dadxf, dadzf, dsdxf, dsdzf, cs, sn;
  double dxdp, dxdt, dzdp, dzdt;
  CATMOT(dadxf, dadzf, dsdxf, dsdzf, dxdp, dxdt, dzdp, dzdt, cs, sn, 1.0f, 0.2, 1.0, 1, 0);
  const double j = K.JACOBY;
  EXPECT_NEAR(dadxf / j, -sn, 1e-4);
  EXPECT_NEAR(dadzf / j, cs, 1e-4);
  EXPECT_NEAR(dsdxf / j, cs, 1e-4);
  EXPECT_NEAR(dsdzf / j, sn, 1e-4);
  // The upper end's shift sensitivities against the closed form
  // x = T (asinh q - asinh qb), z = T (sqrt(1+q^2) - sqrt(1+qb^2)).
  EXPECT_NEAR(K.DXFDP, 500.0 * (1.0 / r - 1.0 / std::sqrt(1.04)), 0.01 * 500.0 * 0.27);
  EXPECT_NEAR(K.DZFDP, 500.0 * (1.0 / r - 0.2 / std::sqrt(1.04)), 0.01 * 500.0 * 0.51);
}

TEST_F(ElementTest, SeabedAndWeightlessElementsGiveZeros) {
  LINCOM.BOTELM = 1;
  catcom().JACOBY = 7.0;
  Out o = run({1, 0}, {0, 1}, {0, 0}, {1, 0}, 5, 500.0, 0.0, 0.0);
  EXPECT_EQ(o.dissip + o.keelmt + o.keelml + o.adamax + o.adatop + o.lontop, 0.0f);
  EXPECT_EQ(catcom().JACOBY, 7.0);
  LINCOM.BOTELM = 0;
  o = run({1, 0}, {0, 1}, {0, 0}, {1, 0}, 5, 50.0 / 0.0, 1.0, 0.2);
  EXPECT_EQ(o.dissip + o.keelmt + o.keelml + o.adamax, 0.0f);
  EXPECT_EQ(catcom().JACOBY, 7.0);
}

TEST_F(ElementTest, EvenOrTooFewPointsAreAnInternalError) {
  for (int n : {1, 4}) {
    EXPECT_EQ(stop_status([&] { run({0, 0}, {0, 0}, {0, 0}, {1, 0}, n); }), qio::kExitError);
  }
  EXPECT_NE(errors().find(" +=> Internal error"), std::string::npos);
}

TEST_F(ElementTest, OutOfPlaneWeight) {
  double beta[1][3] = {{1e-3, 0.0, 0.0}};
  EXPECT_NEAR(DXFCN(std::sqrt(2.0), 1.0, 1, beta) * std::sqrt(2.0), 1.0 + 1e-3 * std::sqrt(2.0), 1e-12);
  EXPECT_NEAR(DCSPHI(0.75), 0.8, 1e-15);
  EXPECT_NEAR(DSNPHI(0.75), 0.6, 1e-15);
}

}  // namespace

namespace {

class ElementDebugTest : public ElementTest {};

TEST_F(ElementDebugTest, DebugListingAndTheTryAgainLines) {
  tpcm().NBUG = 1;
  answers("1\n0\n");
  float dadxf, dadzf, dsdxf, dsdzf, cs, sn;
  double dxdp, dxdt, dzdp, dzdt;
  EXPECT_EQ(stop_status([&] {
              CATMOT(dadxf, dadzf, dsdxf, dsdzf, dxdp, dxdt, dzdp, dzdt, cs, sn, 0.5f, 0.2, 1.0, 1, 0);
            }),
            -1)
      << errors();
  const std::string s = screen();
  for (const char* label : {" IN CATMOT\n", " IN CATMOT; BEFORE PNTSEP\n", " IN CATCOF; RTMP,RTMPB,DQP,DQPF,DQPB,TX",
                            " BEFORE BOTTOM CORRECTION: BOTFLG,DXSEP,DZSEP", " >>IN CATMOT:", " DXDSI,DZDSI,QP,TX ",
                            " CATMOT END; DADXF,DADZF,DXDP,DZDP,DZDT,DXDSI,DZDSI,QP,DQB,DQF"}) {
    EXPECT_NE(s.find(label), std::string::npos) << label;
  }
  // Answer 1: three "TRY AGAIN, AND..." lines.
  std::size_t n = 0;
  for (std::size_t p = s.find("TRY AGAIN, AND..."); p != std::string::npos; p = s.find("TRY AGAIN, AND...", p + 1)) ++n;
  EXPECT_EQ(n, 3u);
}

}  // namespace

namespace {

class ElementInertiaTest : public ElementTest {};

TEST_F(ElementInertiaTest, OutOfPlaneIntegralIsTheSecondMomentOfTheElement) {
  C a, b;
  float dissip, disoop, keelmt, keelml, keoop, adamax, adatop, lontop;
  CATDMP(500.0, 1.0, 0.2, dissip, disoop, keelmt, keelml, keoop, 100.0f, 0.0f, 9, {0, 0}, {0, 0}, {0, 0}, {1, 0},
         adamax, adatop, lontop, 0, 1, a, b, 0, true);
  // XLOC(q) = 100 + 500 (asinh q - asinh 0.2); integrand 500 XLOC^2 dq.
  const int n = 2000;
  double sum = 0;
  for (int i = 0; i <= n; ++i) {
    const double q = 0.2 + 0.8 * i / n;
    const double x = 100.0 + 500.0 * (std::asinh(q) - std::asinh(0.2));
    const double w = (i == 0 || i == n) ? 1 : (i % 2 ? 4 : 2);
    sum += w * 500.0 * x * x;
  }
  const double exact = sum * 0.8 / n / 3.0;
  EXPECT_NEAR(keoop, exact, 1e-3 * exact);
  EXPECT_EQ(disoop, 0.0f);
}

}  // namespace
