// Catenary element: node motion sensitivities and drag dissipation.
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <complex>
#include <cstdint>
#include <vector>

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

// The geometry sensitivities kept between calls: a call on an unchanged
// element gives the bits of a fresh evaluation, and a change of any input the
// sensitivities depend on is evaluated afresh.
TEST_F(ElementTest, KeptSensitivitiesGiveTheBitsOfAFreshEvaluation) {
  struct Seen {
    Out o;
    double jacoby;
  };
  const auto same = [](const Seen& a, const Seen& b) {
    return a.o.dissip == b.o.dissip && a.o.keelmt == b.o.keelmt && a.o.keelml == b.o.keelml &&
           a.o.adamax == b.o.adamax && a.o.adatop == b.o.adatop && a.o.lontop == b.o.lontop &&
           a.jacoby == b.jacoby;
  };
  const C top(0.7f, -0.2f), bottom(0.1f, 0.05f);
  const auto call = [&](C dx, double dqf, int nqp) {
    return Seen{run(dx, top, bottom, bottom, nqp, 500.0, dqf), catcom().JACOBY};
  };
  forget_element_sensitivities();
  const Seen freshB = call({0.3f, 0.4f}, 1.0, 5);
  forget_element_sensitivities();
  call({1.0f, 0.0f}, 1.0, 5);
  const Seen keptB = call({0.3f, 0.4f}, 1.0, 5);
  EXPECT_TRUE(same(keptB, freshB));

  struct Change {
    const char* what;
    void (*apply)(double& dqf, int& nqp);
  };
  const Change changes[] = {
      {"upper tangent", [](double& dqf, int&) { dqf = 0.9; }},
      {"point count", [](double&, int& nqp) { nqp = 7; }},
      {"strain coefficient", [](double&, int&) { LINCOM.BETA[0][0] = 2.0e-3; }},
      {"stepped strain coefficient", [](double&, int&) { LINCOM.BETAP[0][1] = 1.0e-4; }},
      {"stepped tension", [](double&, int&) { LINCOM.DPHLD2 = 51.0; }},
      {"scaled weight", [](double&, int&) { LINCOM.SCLWT[0] = 0.1 / 49.0; }},
      {"tangent step", [](double&, int&) { LINCOM.DHFRAC = 0.02; }},
  };
  const LincomRecord& L = LINCOM;
  const double beta = L.BETA[0][0], betap = L.BETAP[0][1], dphld2 = L.DPHLD2, sclwt = L.SCLWT[0], dhfrac = L.DHFRAC;
  for (const Change& ch : changes) {
    LincomRecord& M = LINCOM;
    M.BETA[0][0] = beta;
    M.BETAP[0][1] = betap;
    M.DPHLD2 = dphld2;
    M.SCLWT[0] = sclwt;
    M.DHFRAC = dhfrac;
    forget_element_sensitivities();
    const Seen before = call({0.3f, 0.4f}, 1.0, 5);
    double dqf = 1.0;
    int nqp = 5;
    ch.apply(dqf, nqp);
    const Seen changed = call({0.3f, 0.4f}, dqf, nqp);
    forget_element_sensitivities();
    const Seen fresh = call({0.3f, 0.4f}, dqf, nqp);
    EXPECT_TRUE(same(changed, fresh)) << ch.what;
    EXPECT_FALSE(same(changed, before)) << ch.what;
  }
}

// The element's point sensitivities, fresh or kept, are CATMOT's bits at the
// upper end (its derivatives into CATCOM) and at every point of the element.
TEST_F(ElementTest, ElementSensitivitiesAreTheBitsOfCatmotAtEveryPoint) {
  for (int nqp : {3, 9, kMaxElementPoints}) {
    for (int pass = 0; pass < 2; ++pass) {  // fresh, then kept
      if (pass == 0) forget_element_sensitivities();
      PointSensitivities pts[kMaxElementPoints];
      CatcomRecord& K = catcom();
      K.DXFDP = K.DXFDT = K.DZFDP = K.DZFDT = -7.0;
      element_sensitivities(1.0, 0.2, nqp, 1, 0, pts);
      const double top[4] = {K.DXFDP, K.DXFDT, K.DZFDP, K.DZFDT};
      float a, b, c, d, e, f;
      double want[4];
      CATMOT(a, b, c, d, want[0], want[1], want[2], want[3], e, f, 1.0f, 0.2, 1.0, 1, 0);
      K.DXFDP = want[0];
      K.DXFDT = want[1];
      K.DZFDP = want[2];
      K.DZFDT = want[3];
      for (int j = 0; j < 4; ++j) EXPECT_EQ(top[j], want[j]) << nqp << " " << pass;
      const float dq = static_cast<float>((1.0 - 0.2) / (nqp - 1));
      float q = 0.2f - dq;
      for (int k = 0; k < nqp; ++k) {
        q = q + dq;
        PointSensitivities w;
        double p1, p2, p3, p4;
        CATMOT(w.dadxf, w.dadzf, w.dsdxf, w.dsdzf, p1, p2, p3, p4, w.dxdsi, w.dzdsi, q, 0.2, 1.0, 1, 0);
        const PointSensitivities& g = pts[k];
        EXPECT_TRUE(g.dadxf == w.dadxf && g.dadzf == w.dadzf && g.dsdxf == w.dsdxf && g.dsdzf == w.dsdzf &&
                    g.dxdsi == w.dxdsi && g.dzdsi == w.dzdsi)
            << nqp << " " << pass << " " << k;
      }
    }
  }
}

// An element's points at several point counts in turn, its inputs changed
// between some of them (the points of one count fall on points of another,
// which are kept), are CATMOT's bits at each point: plain, strained,
// touchdown, near-horizontal (the smallest tangent step) and steep elements.
TEST_F(ElementTest, PointsAtEveryPointCountAreTheBitsOfCatmot) {
  struct Case {
    const char* what;
    int botflg;
    double dqf, dqb;
    double beta[3];
  };
  const Case cases[] = {
      {"plain", 0, 1.0, 0.2, {0.0, 0.0, 0.0}},
      {"strained", 0, 1.0, 0.2, {2.0e-3, 1.0e-4, 3.0e-6}},
      {"touchdown", 1, 0.6, 0.0, {2.0e-3, 1.0e-4, 3.0e-6}},
      {"near horizontal", 0, 0.08, -0.05, {1.0e-3, 0.0, 0.0}},
      {"steep", 0, 40.0, 39.6, {1.0e-3, 2.0e-5, 0.0}},
  };
  const int counts[] = {5, 9, 19, 7, 5, 9, 3};
  LincomRecord& L = LINCOM;
  L.DSLOPE = 0.0;
  for (const Case& k : cases) {
    forget_element_sensitivities();
    for (int step = 0; step < 7; ++step) {
      const int nqp = counts[step];
      for (int j = 0; j < 3; ++j) {
        L.BETA[0][j] = k.beta[j];
        L.BETAP[0][j] = k.beta[j] * (step % 3 == 2 ? 1.5 : 1.0078125);
      }
      PointSensitivities pts[kMaxElementPoints];
      CatcomRecord& K = catcom();
      element_sensitivities(k.dqf, k.dqb, nqp, 1, k.botflg, pts);
      const double top[4] = {K.DXFDP, K.DXFDT, K.DZFDP, K.DZFDT};
      float a, b, c, d, e, f;
      CATMOT(a, b, c, d, K.DXFDP, K.DXFDT, K.DZFDP, K.DZFDT, e, f, static_cast<float>(k.dqf), k.dqb, k.dqf, 1,
             k.botflg);
      EXPECT_TRUE(top[0] == K.DXFDP && top[1] == K.DXFDT && top[2] == K.DZFDP && top[3] == K.DZFDT)
          << k.what << " " << step;
      const float dq = static_cast<float>((k.dqf - k.dqb) / (nqp - 1));
      float q = static_cast<float>(k.dqb) - dq;
      for (int i = 0; i < nqp; ++i) {
        q = q + dq;
        PointSensitivities w;
        double p1, p2, p3, p4;
        CATMOT(w.dadxf, w.dadzf, w.dsdxf, w.dsdzf, p1, p2, p3, p4, w.dxdsi, w.dzdsi, q, k.dqb, k.dqf, 1, k.botflg);
        const PointSensitivities& g = pts[i];
        EXPECT_TRUE(g.dadxf == w.dadxf && g.dadzf == w.dadzf && g.dsdxf == w.dsdxf && g.dsdzf == w.dsdzf &&
                    g.dxdsi == w.dxdsi && g.dzdsi == w.dzdsi)
            << k.what << " " << step << " " << i;
      }
    }
  }
}

// A kept geometry is found again only when every input CATMOT reads is the
// same: a change of any one of them between two point counts of a touchdown
// element on a sloping seabed is evaluated afresh (CATMOT's bits at the upper
// end and at every point).
TEST_F(ElementTest, KeptGeometryIsFoundAgainOnlyByEveryInput) {
  struct Inputs {
    double dqf = 0.6, dqb = 0.0;
    int botflg = 1;
  };
  struct Change {
    const char* what;
    void (*apply)(Inputs&);
  };
  const Change changes[] = {
      {"upper tangent", [](Inputs& in) { in.dqf = 0.625; }},
      {"lower tangent", [](Inputs& in) { in.dqb = 0.03125; }},
      {"grounded part", [](Inputs& in) { in.botflg = 0; }},
      {"tangent step", [](Inputs&) { LINCOM.DHFRAC = 0.015625; }},
      {"tension", [](Inputs&) { LINCOM.DPHLD = 49.0; }},
      {"stepped tension", [](Inputs&) { LINCOM.DPHLD2 = 51.0; }},
      {"seabed slope", [](Inputs&) { LINCOM.DSLOPE = 0.0625; }},
      {"scaled weight", [](Inputs&) { LINCOM.SCLWT[0] = 0.1 / 49.0; }},
      {"stepped scaled weight", [](Inputs&) { LINCOM.SCLWTP[0] = 0.1 / 51.0; }},
      {"linear strain", [](Inputs&) { LINCOM.BETA[0][0] = 4.0e-3; }},
      {"quadratic strain", [](Inputs&) { LINCOM.BETA[0][1] = 2.0e-4; }},
      {"cubic strain", [](Inputs&) { LINCOM.BETA[0][2] = 6.0e-6; }},
      {"stepped linear strain", [](Inputs&) { LINCOM.BETAP[0][0] = 4.0e-3; }},
      {"stepped quadratic strain", [](Inputs&) { LINCOM.BETAP[0][1] = 2.0e-4; }},
      {"stepped cubic strain", [](Inputs&) { LINCOM.BETAP[0][2] = 6.0e-6; }},
      {"weight", [](Inputs&) { tpcm().WETWT[0][0] = 0.125f; }},
      {"length", [](Inputs&) { tpcm().SLEN[0][0] = 300.0f; }},
  };
  struct Bits {
    std::uint64_t top[4];
    std::uint32_t pt[kMaxElementPoints][6];
    bool operator==(const Bits&) const = default;
  };
  const auto bits = [](const PointSensitivities* pts, int nqp) {
    Bits b{};
    const CatcomRecord& K = catcom();
    const double top[4] = {K.DXFDP, K.DXFDT, K.DZFDP, K.DZFDT};
    for (int j = 0; j < 4; ++j) b.top[j] = std::bit_cast<std::uint64_t>(top[j]);
    for (int i = 0; i < nqp; ++i) {
      const PointSensitivities& p = pts[i];
      const float v[6] = {p.dadxf, p.dadzf, p.dsdxf, p.dsdzf, p.dxdsi, p.dzdsi};
      for (int j = 0; j < 6; ++j) b.pt[i][j] = std::bit_cast<std::uint32_t>(v[j]);
    }
    return b;
  };
  const auto catmot = [&](const Inputs& in, int nqp) {
    CatcomRecord& K = catcom();
    PointSensitivities pts[kMaxElementPoints];
    float a, b, c, d, e, f;
    CATMOT(a, b, c, d, K.DXFDP, K.DXFDT, K.DZFDP, K.DZFDT, e, f, static_cast<float>(in.dqf), in.dqb, in.dqf, 1,
           in.botflg);
    const float dq = static_cast<float>((in.dqf - in.dqb) / (nqp - 1));
    float q = static_cast<float>(in.dqb) - dq;
    for (int i = 0; i < nqp; ++i) {
      q = q + dq;
      PointSensitivities& w = pts[i];
      double p1, p2, p3, p4;
      CATMOT(w.dadxf, w.dadzf, w.dsdxf, w.dsdzf, p1, p2, p3, p4, w.dxdsi, w.dzdsi, q, in.dqb, in.dqf, 1, in.botflg);
    }
    return bits(pts, nqp);
  };
  for (const Change& ch : changes) {
    LincomRecord& L = LINCOM;
    L.DHFRAC = 0.0078125;
    L.DPHLD = 50.0;
    L.DPHLD2 = 50.0 * (1.0 + 0.0078125);
    L.DSLOPE = 0.03125;
    L.SCLWT[0] = 0.1 / L.DPHLD;
    L.SCLWTP[0] = 0.1 / L.DPHLD2;
    const double beta[3] = {2.0e-3, 1.0e-4, 3.0e-6};
    for (int j = 0; j < 3; ++j) {
      L.BETA[0][j] = beta[j];
      L.BETAP[0][j] = beta[j] * 1.0078125;
    }
    tpcm().WETWT[0][0] = 0.1f;
    tpcm().SLEN[0][0] = 400.0f;
    forget_element_sensitivities();
    Inputs in;
    PointSensitivities pts[kMaxElementPoints];
    element_sensitivities(in.dqf, in.dqb, 5, 1, in.botflg, pts);
    const Bits before = catmot(in, 9);
    ch.apply(in);
    element_sensitivities(in.dqf, in.dqb, 9, 1, in.botflg, pts);
    const Bits got = bits(pts, 9);
    const Bits want = catmot(in, 9);
    EXPECT_TRUE(got == want) << ch.what;
    EXPECT_FALSE(want == before) << ch.what;
  }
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

// The out-of-plane terms of the points kept between calls (one call per mode
// of motion): an unchanged element gives the bits of a fresh evaluation, and
// a change of any input of the terms is evaluated afresh.
TEST_F(ElementInertiaTest, KeptOutOfPlaneTermsGiveTheBitsOfAFreshEvaluation) {
  struct Inputs {
    double dqf = 1.0, dqb = 0.2;
    int nqp = 9;
  };
  const auto keoop_of = [](const Inputs& in, C dzbot) {
    C a, b;
    float dissip, disoop, keelmt, keelml, keoop, adamax, adatop, lontop;
    CATDMP(500.0, in.dqf, in.dqb, dissip, disoop, keelmt, keelml, keoop, 100.0f, 0.0f, in.nqp, {0, 0}, {0, 0},
           {0, 0}, dzbot, adamax, adatop, lontop, 0, 1, a, b, 0, true);
    return keoop;
  };
  const auto fresh = [&](const Inputs& in) {
    forget_element_sensitivities();
    return keoop_of(in, {1, 0});
  };
  const Inputs plain;
  const float first = fresh(plain);
  keoop_of(plain, {0, 1});  // another mode of the same element
  EXPECT_EQ(std::bit_cast<std::uint32_t>(keoop_of(plain, {1, 0})), std::bit_cast<std::uint32_t>(first));

  struct Change {
    const char* what;
    void (*apply)(Inputs&);
  };
  const Change changes[] = {
      {"upper tangent", [](Inputs& in) { in.dqf = 0.9; }},
      {"lower tangent", [](Inputs& in) { in.dqb = 0.25; }},
      {"point count", [](Inputs& in) { in.nqp = 7; }},
      {"linear strain", [](Inputs&) { LINCOM.BETA[0][0] = 2.0e-3; }},
      {"quadratic strain", [](Inputs&) { LINCOM.BETA[0][1] = 1.0e-3; }},
      {"cubic strain", [](Inputs&) { LINCOM.BETA[0][2] = 1.0e-3; }},
  };
  for (const Change& ch : changes) {
    for (double& b : LINCOM.BETA[0]) b = 0.0;
    const float before = fresh(plain);
    Inputs in;
    ch.apply(in);
    const float changed = keoop_of(in, {1, 0});
    const float expected = fresh(in);
    EXPECT_EQ(std::bit_cast<std::uint32_t>(changed), std::bit_cast<std::uint32_t>(expected)) << ch.what;
    EXPECT_NE(std::bit_cast<std::uint32_t>(expected), std::bit_cast<std::uint32_t>(before)) << ch.what;
  }
}

}  // namespace

namespace {

// The catenary-parameter sensitivities of the upper end against the closed
// form x = T (asinh qf - asinh qb), z = T (sqrt(1+qf^2) - sqrt(1+qb^2)): the
// steps raise and lower T by 1/128 holding the upper tangent and the arc
// length (s = T (qf - qb)), and the central difference over them is the
// derivative along that path to a part in 10^4 (a one-sided step is 1 %
// off).
TEST_F(ElementTest, CatenaryParameterStepHoldsTheUpperTangentAndTheLength) {
  C a, b;
  float dissip, disoop, keelmt, keelml, keoop, adamax, adatop, lontop;
  CATDMP(500.0, 1.0, 0.2, dissip, disoop, keelmt, keelml, keoop, 0.0f, 0.0f, 5, {0, 0}, {0, 0}, {0, 0}, {1, 0},
         adamax, adatop, lontop, 0, 1, a, b, 0, false);
  const double t = 500.0, qf = 1.0, qb = 0.2, s = t * (qf - qb);
  // The derivative along the path of the arc length held: qb = qf - s / T.
  const double dqb = s / (t * t);
  const double dxdt = std::asinh(qf) - std::asinh(qb) - t * dqb / std::sqrt(1 + qb * qb);
  const double dzdt = std::sqrt(1 + qf * qf) - std::sqrt(1 + qb * qb) - t * dqb * qb / std::sqrt(1 + qb * qb);
  const CatcomRecord& K = catcom();
  EXPECT_NEAR(K.DXFDT, dxdt, 1e-4 * std::fabs(dxdt));
  EXPECT_NEAR(K.DZFDT, dzdt, 1e-4 * std::fabs(dzdt));
  EXPECT_NEAR(K.JACOBY, K.DXFDP * K.DZFDT - K.DXFDT * K.DZFDP, 0.0);
}

}  // namespace

namespace {

// A touchdown element (flat seabed): its lower end stays at tangent 0 in
// both steps and the grounded part, laid flat, takes up the length that the
// suspended part gains or loses.  Closed form with s = T q of suspended length:
// x = T asinh qf + (L - T qf), z = T (sqrt(1+qf^2) - 1).
TEST_F(ElementTest, TouchdownElementTradesSuspendedForGroundedLength) {
  LINCOM.BOTELM = 1;
  C a, b;
  float dissip, disoop, keelmt, keelml, keoop, adamax, adatop, lontop;
  CATDMP(500.0, 0.6, 0.0, dissip, disoop, keelmt, keelml, keoop, 0.0f, 0.0f, 5, {0, 0}, {0, 0}, {0, 0}, {1, 0},
         adamax, adatop, lontop, 0, 1, a, b, 1, false);
  const double t = 500.0, qf = 0.6;
  const CatcomRecord& K = catcom();
  // The derivatives by qf of the closed form.
  EXPECT_NEAR(K.DXFDP, t / std::sqrt(1 + qf * qf) - t, 1e-4 * t);
  EXPECT_NEAR(K.DZFDP, t * qf / std::sqrt(1 + qf * qf), 1e-4 * t);
  EXPECT_NEAR(K.DXFDT, std::asinh(qf) - qf, 1e-5);
  EXPECT_NEAR(K.DZFDT, std::sqrt(1 + qf * qf) - 1.0, 1e-5);
}

}  // namespace
