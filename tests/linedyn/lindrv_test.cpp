// Mean line state and node sensitivities against the closed-form catenary.
#include <gtest/gtest.h>

#include <cmath>

#include "linedyn/lindrv.h"
#include "lindrv_fixture.h"

namespace {

using ldt::hanging;
using ldt::LindrvTest;

const std::vector<truth::Segment> kUniformLine = {{200.0, 0.1, 0.0}};

TEST_F(LindrvTest, SensitivitiesMatchTheClosedFormCatenary) {
  prepare(kUniformLine, 100.0, {5, 10, 15, 20, 25, 30, 35, 40}, 15);
  CatcomRecord& K = catcom();
  K.DTFDXF[1] = 123.0f;  // excluded line 2 keeps its values
  K.TANARR[1][0] = 4.0f;
  float ranchr[150] = {}, zanchr[150] = {};
  ranchr[0] = LINCOM.SEPVES[0][0][3];
  ranchr[1] = ranchr[0];
  LINDRV(ranchr, zanchr);
  const LincomRecord& L = LINCOM;
  const double H = L.HMEAN;
  EXPECT_NEAR(H, 20.0, 1e-3);
  EXPECT_EQ(L.DHFRAC, 0.0078125);
  EXPECT_EQ(L.DZFRAC, 0.001f);

  // The closed form at the same H, with the same one-sided steps.
  const double h = 100.0, dz = 0.2, dH = H / 128.0;
  const truth::Profile m = hanging(kUniformLine, H, h), rz = hanging(kUniformLine, H, h + dz), rh = hanging(kUniformLine, H + dH, h);
  EXPECT_NEAR(m.span, 168.204, 0.01);
  EXPECT_NEAR(m.tan[0], 1.12915, 1e-4);
  auto top = [](const truth::Profile& p, double h2) { return h2 * std::sqrt(1 + p.tan[0] * p.tan[0]); };
  const double dxsdzf = (rz.span - m.span) / dz;
  const double dxsdh = (rh.span - m.span) / dH;
  const double dtfdx = (top(rh, H + dH) - top(m, H)) / (dxsdh * dH);
  const double dtfdz = (top(rz, H) - top(m, H)) / dz - dxsdzf * dtfdx;
  const double dtzfdz = (-H * rz.tan[0] + H * m.tan[0]) / dz;
  const double dtzfdh = (-(H + dH) * rh.tan[0] + H * m.tan[0]) / dH;
  auto rel = [](double a, double b) { return std::fabs(a - b) / std::fabs(b); };
  // The node sensitivities and end-tension rates are central differences:
  // within 0.1 % of the derivatives of the closed form, where the one-sided
  // steps above are 0.1-2 % off.
  const double e = 1.0e-4;
  const truth::Profile zu = hanging(kUniformLine, H, h + e), zd = hanging(kUniformLine, H, h - e);
  const truth::Profile hu = hanging(kUniformLine, H + e, h), hd = hanging(kUniformLine, H - e, h);
  const double dxsdzf_c = (zu.span - zd.span) / (2 * e), dxsdh_c = (hu.span - hd.span) / (2 * e);
  const double dqdz_c = (zu.tan[0] - zd.tan[0]) / (2 * e), dqdh_c = (hu.tan[0] - hd.tan[0]) / (2 * e);
  EXPECT_GT(rel(dxsdzf, dxsdzf_c), 0.001);
  EXPECT_GT(rel(dxsdh, dxsdh_c), 0.005);
  EXPECT_GT(rel(dtfdx, 2.2886), 0.005);
  EXPECT_GT(rel(dtfdz, 1.3332), 0.005);
  EXPECT_LT(rel(K.DXSDZF[0][0], dxsdzf_c), 0.001) << K.DXSDZF[0][0] << " " << dxsdzf_c;
  EXPECT_LT(rel(K.DXSDH[0][0], dxsdh_c), 0.001) << K.DXSDH[0][0] << " " << dxsdh_c;
  EXPECT_LT(rel(K.DTZFDZ[0], -H * dqdz_c), 0.001);
  EXPECT_LT(rel(K.DTZFDH[0], -(m.tan[0] + H * dqdh_c)), 0.001);
  EXPECT_LT(rel(dtzfdz, -H * dqdz_c), 0.02);
  EXPECT_LT(rel(dtzfdh, -(m.tan[0] + H * dqdh_c)), 0.02);
  // The analytic derivatives.
  EXPECT_LT(rel(K.DXSDZF[0][0], -0.52981), 0.001);
  EXPECT_LT(rel(K.DTFDXF[0], 2.2886), 0.001) << K.DTFDXF[0];
  EXPECT_LT(rel(K.DTFDZF[0], 1.3332), 0.001) << K.DTFDZF[0];
  // Mean state.
  EXPECT_NEAR(K.TANARR[0][0], 1.12915, 1e-4);
  EXPECT_NEAR(K.TANARR[0][1], 0.12915, 1e-4);
  EXPECT_NEAR(L.TPTEN0, 30.166, 2e-3);
  EXPECT_NEAR(L.BTTEN0, 20.166, 2e-3);
  // Invariants.
  EXPECT_EQ(K.DZSDZF[0][0], 1.0f);
  EXPECT_EQ(K.DXSDZF[0][1], 0.0f);
  EXPECT_EQ(K.DXSDH[0][1], 0.0f);
  EXPECT_EQ(K.DZSDH[0][1], 0.0f);
  EXPECT_NEAR(K.DZSDZF[0][1], 0.0, 1e-3);
  EXPECT_NEAR(K.DTBDXB[0], -K.DTFDXF[0], 1e-3 * K.DTFDXF[0]);
  EXPECT_NEAR(K.DTFDZF[0] + K.DTBDZB[0], 0.1, 1e-3);
  EXPECT_LT(rel(K.DTZFDH[0], K.DXSDZF[0][0]), 0.001);
  const double cs = 1 / std::sqrt(1 + m.tan[0] * m.tan[0]), sn = m.tan[0] * cs;
  EXPECT_NEAR(K.DTFDAF[0], K.DTFDXF[0] * cs + K.DTFDZF[0] * sn, 1e-4);
  // Fairlead angle rate along the line (the height step taken at constant H).
  const double dqdx = dqdh_c / dxsdh_c;
  const double dphi = (dqdx * cs + dqdz_c * sn) / (1 + m.tan[0] * m.tan[0]);
  EXPECT_LT(rel(L.DPHIF_DAF[0], dphi), 0.001) << L.DPHIF_DAF[0] << " " << dphi;
  EXPECT_EQ(K.DTFDXF[1], 123.0f);
  EXPECT_EQ(K.TANARR[1][0], 4.0f);
  EXPECT_EQ(L.ITYP, 1);
}

TEST_F(LindrvTest, TypeWhoseFirstLineIsNotALineOfTheCaseUsesTheLinesOwnFairlead) {
  prepare(kUniformLine, 100.0, {5, 10, 15, 20, 25, 30, 35, 40}, 15);
  TPCM& c = tpcm();
  c.LINTYP[0][0] = 99;      // beyond NLIN
  c.RFLD[98][2] = 500.0f;   // would give another height
  c.RFLD[0][2] = 0.0f;
  float r[150] = {}, z[150] = {};
  r[0] = LINCOM.SEPVES[0][0][3];
  LINDRV(r, z);
  EXPECT_EQ(LINCOM.DELTAZ, 100.0f);
  EXPECT_NEAR(catcom().TANARR[0][0], 1.12915, 1e-4);
}

TEST_F(LindrvTest, EveryLineExcludedStillSetsTheSteps) {
  prepare(kUniformLine, 100.0, {5, 10, 15, 20, 25}, 15);
  LINCOM.LINEID[0] = 1 + 1024;
  float r[150] = {}, z[150] = {};
  LINDRV(r, z);
  EXPECT_EQ(LINCOM.DHFRAC, 0.0078125);
  EXPECT_EQ(catcom().DZSDZF[0][0], 0.0f);
}

}  // namespace

namespace {

class LindrvDebugTest : public ldt::LindrvTest {};
TEST_F(LindrvDebugTest, DebugListingWritesItsLabels) {
  prepare(kUniformLine, 100.0, {5, 10, 15, 20, 25, 30, 35, 40}, 15);
  TPCM& c = tpcm();
  c.NBUG0 = 1;
  std::string many;
  for (int i = 0; i < 200; ++i) many += "1\n";
  answers(many);
  float r[150] = {}, z[150] = {};
  r[0] = LINCOM.SEPVES[0][0][3];
  EXPECT_EQ(stop_status([&] { LINDRV(r, z); }), -1) << errors();
  const std::string s = screen();
  for (const char* label : {" ### In LINDRV:", "Input NBUG: ", "DPHLD,DPHLD2,DHFRAC", " SETTING MEAN TMPTANS & SECARRS",
                            "ITERATION LOOP FOLLOWS:", "HMEAN,RANCHR,TPTEN0,BTTEN0,BOTLNM", "Dynamic line request",
                            "BEFORE DXSDZF", "BEFORE DZSDH", " I,DXSDZF(I,ILINE),DZSDZF(I,ILINE),DXSDH(I,ILINE),DZSDH"}) {
    EXPECT_NE(s.find(label), std::string::npos) << label;
  }
  EXPECT_NEAR(catcom().TANARR[0][0], 1.12915, 1e-4);
}

}  // namespace

namespace {

// Every node of a three-element elastic line against the closed form: node k
// lies where the elements k..N hang from the anchor, at the same horizontal
// tension and anchor tangent.
TEST_F(LindrvTest, EveryNodeOfAMultiElementLineMatchesTheClosedForm) {
  const std::vector<truth::Segment> line = {{60.0, 0.15, 1.0e5}, {800.0, 0.04, 5.0e4}, {700.0, 0.15, 1.0e5}};
  const double h = 150.0;
  prepare(line, h, {60, 80, 100, 120, 140, 160}, 15);
  float ranchr[150] = {}, zanchr[150] = {};
  ranchr[0] = 0.5f * (LINCOM.SEPVES[0][0][2] + LINCOM.SEPVES[0][0][3]);
  LINDRV(ranchr, zanchr);
  const CatcomRecord& K = catcom();
  const double H = LINCOM.HMEAN;
  // Central differences of the closed form over small steps: the
  // derivatives the sensitivities are (a step of the line-dynamics size,
  // 1/128 of the tension, moves them by up to 1 %).
  const double dz = 1.0e-4, dH = 1.0e-4;
  const truth::Profile m = hanging(line, H, h - dz), rz = hanging(line, H, h + dz);
  const truth::Profile mh = hanging(line, H - dH, h), rh = hanging(line, H + dH, h);
  // Position (x, z) of node k (1-based) relative to the anchor.
  auto node = [&](const truth::Profile& p, double hh, int k) {
    const std::vector<truth::Segment> below(line.begin() + (k - 1), line.end());
    const truth::Profile q = truth::from_bottom(below, hh, 0.0, p.tan[3]);
    return std::pair<double, double>(q.span, q.height);
  };
  const truth::Profile mean = hanging(line, H, h);
  for (int k = 1; k <= 4; ++k) {
    const auto [xm, zm] = node(m, H, k);
    const auto [xz, zz] = node(rz, H, k);
    const auto [xl, zl] = node(mh, H - dH, k);
    const auto [xh, zh] = node(rh, H + dH, k);
    const double scale = std::fabs((node(m, H, 1).first - node(rz, H, 1).first) / (2 * dz)) + 0.01;
    EXPECT_NEAR(K.TANARR[0][k - 1], mean.tan[k - 1], 1e-4 * (1 + std::fabs(mean.tan[k - 1]))) << k;
    EXPECT_NEAR(K.DXSDZF[0][k - 1], (xz - xm) / (2 * dz), 1e-3 * scale) << k;
    EXPECT_NEAR(K.DZSDZF[0][k - 1], (zz - zm) / (2 * dz), 1e-3) << k;
    const double hs = std::fabs((node(rh, H + dH, 1).first - node(mh, H - dH, 1).first) / (2 * dH)) + 1e-6;
    EXPECT_NEAR(K.DXSDH[0][k - 1], (xh - xl) / (2 * dH), 1e-3 * hs) << k;
    EXPECT_NEAR(K.DZSDH[0][k - 1], (zh - zl) / (2 * dH), 1e-3 * hs) << k;
  }
  // Reciprocity of the fairlead: d(vertical force)/dH = d(x)/d(zF).
  EXPECT_NEAR(K.DTZFDH[0], K.DXSDZF[0][0], 0.01 * std::fabs(K.DXSDZF[0][0]));
}

}  // namespace

namespace {

// A tension-leg case reads the fairlead offset: the line is solved at the
// offset height, its tension taken from the separations blended between the
// two layers around that height.
TEST_F(LindrvTest, TendonCaseSolvesAtTheOffsetHeightFromBlendedLayers) {
  const std::vector<double> hs = {5, 10, 15, 20, 25, 30, 35, 40};
  prepare(kUniformLine, 100.0, hs, 14);
  TPCM& c = tpcm();
  LincomRecord& L = LINCOM;
  c.NLAYER = 3;
  c.ZSPAN = 20.0f;
  L.DLAYER = 10.0f;
  L.MIDLYR = 2;  // layers at heights 90, 100, 110
  for (int layer = 1; layer <= 3; ++layer) {
    for (std::size_t i = 0; i < hs.size(); ++i) {
      const truth::Profile p = hanging(kUniformLine, hs[i], 80.0 + 10.0 * layer);
      L.SEPVES[0][layer - 1][i] = static_cast<float>(p.span);
      L.TOPANG[0][layer - 1][i] = static_cast<float>(std::atan(p.tan[0]));
    }
  }
  float ranchr[150] = {}, zanchr[150] = {};
  zanchr[0] = 2.5f;  // a quarter of the way from layer 2 to layer 3
  ranchr[0] = 160.0f;
  LINDRV(ranchr, zanchr);
  EXPECT_EQ(L.ILAYER, 2);
  EXPECT_FLOAT_EQ(L.DELTAZ, 102.5f);
  // Tension interpolated over the blended separations.
  auto blended = [&](int i) { return 0.75 * L.SEPVES[0][1][i] + 0.25 * L.SEPVES[0][2][i]; };
  int i = 0;
  while (blended(i + 1) < ranchr[0]) ++i;
  const double h = hs[i] + (ranchr[0] - blended(i)) / (blended(i + 1) - blended(i)) * (hs[i + 1] - hs[i]);
  EXPECT_NEAR(L.HMEAN, h, 1e-4 * h);
  // The mean state is the closed-form line of that tension at the offset height.
  const truth::Profile m = hanging(kUniformLine, L.HMEAN, 102.5);
  EXPECT_NEAR(catcom().TANARR[0][0], m.tan[0], 1e-4);
  EXPECT_NEAR(L.TPTEN0, L.HMEAN * std::sqrt(1 + m.tan[0] * m.tan[0]), 1e-3);
  EXPECT_EQ(catcom().DZSDZF[0][0], 1.0f);
}

}  // namespace

namespace {

// The exact elastic catenary as a function of the fairlead position: the
// horizontal tension whose line, fairlead `z` above the anchor, spans `x`
// (the span grows with H at a fixed height), and the top tension there.
double exact_top_tension(const std::vector<truth::Segment>& line, double x, double z) {
  double lo = 1.0e-9, hi = 1.0e6;
  for (int i = 0; i < 200; ++i) {
    const double mid = 0.5 * (lo + hi);
    (hanging(line, mid, z).span < x ? lo : hi) = mid;
  }
  const double H = 0.5 * (lo + hi);
  const truth::Profile p = hanging(line, H, z);
  return H * std::sqrt(1.0 + p.tan[0] * p.tan[0]);
}

// d(top tension)/d(fairlead motion along the line) of the exact line in the
// program's mean state (H, height): a central difference of 1 mm.
double exact_dtfdaf(const std::vector<truth::Segment>& line, double H, double z) {
  const truth::Profile m = hanging(line, H, z);
  const double cs = 1.0 / std::sqrt(1.0 + m.tan[0] * m.tan[0]), sn = m.tan[0] * cs, d = 1.0e-3;
  return (exact_top_tension(line, m.span + d * cs, z + d * sn) - exact_top_tension(line, m.span - d * cs, z - d * sn)) /
         (2.0 * d);
}

// The example's tendon (419.77 m of steel pipe, 145 kgw/m immersed, EA =
// 1/5.632E-7 t) with its fairlead 420 m above the anchor.  Vertical, the top
// tension of a rod of weight w per unstretched length is Tb + w L0 and its
// height L0 + (L0/EA)(Tb + w L0/2): dT/dh = EA/L0 exactly, the weight moving
// the tension but not its rate (4,229.85 t/m).  Offset, the rate along the
// line is that of the exact elastic catenary.  The fairlead step of the node
// sensitivities (0.42 m) raises the tension by about 1,800 t at constant H,
// far outside the tangent: the end-tension rates must not be its secant.
// Offset, the rate falls short of the elastic one by the tendon's sag share,
// about 1e-4 of it, which the line damping's catenary stiffness comes from:
// the rate holds to 1e-6 of itself.
TEST_F(LindrvTest, TautTendonTensionRateAlongTheLineIsTheTangent) {
  const std::vector<truth::Segment> tendon = {{419.77, 0.145, 1.0 / 5.632e-7}};
  const double height = 420.0, eaOverL = 1.0 / (5.632e-7 * 419.77);
  for (double offset : {0.0, 7.85, 15.0}) {
    SCOPED_TRACE(offset);
    const double h0 = offset == 0.0 ? 0.0 : exact_top_tension(tendon, offset, height) * offset / height;
    std::vector<double> hs = {0.0};
    for (int i = 1; i <= 12; ++i) hs.push_back(0.25 * i * std::max(h0, 10.0));
    prepare(tendon, height, hs, 14);
    float ranchr[150] = {}, zanchr[150] = {};
    ranchr[0] = ranchr[1] = static_cast<float>(offset);
    LINDRV(ranchr, zanchr);
    const LincomRecord& L = LINCOM;
    const CatcomRecord& K = catcom();
    const double want = offset == 0.0 ? eaOverL : exact_dtfdaf(tendon, L.HMEAN, L.DELTAZ);
    EXPECT_NEAR(K.DTFDAF[0], want, 1e-6 * want);
    // The combination along the line holds.
    const double q = K.TANARR[0][0], cs = 1.0 / std::sqrt(1.0 + q * q), sn = q * cs;
    EXPECT_NEAR(K.DTFDAF[0], K.DTFDXF[0] * cs + K.DTFDZF[0] * sn, 1e-4 * want);
  }
}

// A chain lying partly on a flat seabed (inextensible, 400 m of 0.1 per
// metre, its fairlead 100 m up): hanging length Ls = sqrt(Z^2 + 2 Z H / w),
// span X = L - Ls + (H / w) asinh(w Ls / H), top tension H + w Z.  The rate
// along the line moves the touchdown point with it.
TEST_F(LindrvTest, GroundedChainTensionRateAlongTheLineIsTheTangent) {
  const double L = 400.0, w = 0.1, Z = 100.0;
  const auto span = [&](double H) {
    const double ls = std::sqrt(Z * Z + 2.0 * Z * H / w);
    return L - ls + H / w * std::asinh(w * ls / H);
  };
  const auto top = [&](double x, double z) {
    double lo = 1.0e-6, hi = 1.0e4;
    for (int i = 0; i < 200; ++i) {
      const double mid = 0.5 * (lo + hi);
      const double ls = std::sqrt(z * z + 2.0 * z * mid / w);
      (L - ls + mid / w * std::asinh(w * ls / mid) < x ? lo : hi) = mid;
    }
    return 0.5 * (lo + hi) + w * z;
  };
  const std::vector<truth::Segment> line = {{L, w, 0.0}};
  const std::vector<double> hs = {5, 10, 15, 20, 25, 30, 35, 40};
  prepare(line, Z, hs, 15);
  tpcm().ANCTYP[0] = 1;
  LINCOM.DSLOPE = 0.0;
  for (std::size_t i = 0; i < hs.size(); ++i) {
    LINCOM.SEPVES[0][0][i] = static_cast<float>(span(hs[i]));
    LINCOM.TOPANG[0][0][i] = static_cast<float>(std::atan(std::sqrt(Z * Z + 2.0 * Z * hs[i] / w) * w / hs[i]));
    LINCOM.TOPTEN[0][0][i] = static_cast<float>(hs[i] + w * Z);
  }
  float ranchr[150] = {}, zanchr[150] = {};
  ranchr[0] = ranchr[1] = 0.5f * (LINCOM.SEPVES[0][0][3] + LINCOM.SEPVES[0][0][4]);
  LINDRV(ranchr, zanchr);
  const double H = LINCOM.HMEAN, X = span(H);
  ASSERT_GT(LINCOM.BOTLNM, 100.0);  // well on the seabed
  const double q = w * std::sqrt(Z * Z + 2.0 * Z * H / w) / H;
  EXPECT_NEAR(catcom().TANARR[0][0], q, 1e-4 * q);
  const double cs = 1.0 / std::sqrt(1.0 + q * q), sn = q * cs, d = 1.0e-3;
  const double want = (top(X + d * cs, Z + d * sn) - top(X - d * cs, Z - d * sn)) / (2.0 * d);
  EXPECT_NEAR(catcom().DTFDAF[0], want, 1e-6 * want);
}

// A slack line (a catenary hanging 100 m, inextensible and elastic): the
// rate of the exact catenary, to 1e-6 of itself.
TEST_F(LindrvTest, SlackCatenaryTensionRateAlongTheLineIsTheTangent) {
  const std::vector<std::vector<truth::Segment>> lines = {{{200.0, 0.1, 0.0}}, {{200.0, 0.1, 500.0}},
                                                          {{120.0, 0.1, 800.0}, {100.0, 0.4, 800.0}}};
  for (const auto& line : lines) {
    prepare(line, 100.0, {5, 10, 15, 20, 25, 30, 35, 40}, 15);
    float ranchr[150] = {}, zanchr[150] = {};
    ranchr[0] = ranchr[1] = LINCOM.SEPVES[0][0][3];
    LINDRV(ranchr, zanchr);
    const double want = exact_dtfdaf(line, LINCOM.HMEAN, LINCOM.DELTAZ);
    EXPECT_NEAR(catcom().DTFDAF[0], want, 1e-6 * want) << line.size() << " " << line[0].EA;
    // Under the pull-down rule (here with a vanishing sinkage) the shape is
    // no explicit function of the line's own state: the rates come from
    // re-solved states, central over steps of about 1 % of the tension.
    tpcm().PULLDN = 1;
    tpcm().AWP() = 1.0e20f;
    LINDRV(ranchr, zanchr);
    EXPECT_NEAR(catcom().DTFDAF[0], want, 0.01 * want) << line.size() << " " << line[0].EA;
    EXPECT_GT(std::fabs(catcom().DTFDAF[0] - want), 1e-6 * want) << line.size() << " " << line[0].EA;
    tpcm().PULLDN = 0;
  }
}

// A float near the fairlead of a hanging line ({20 m of 0.1, 10 m of -0.8,
// 200 m of 0.1}, inextensible, fairlead 100 m up) under the water-level rule:
// the float would rise above the still water, so it keeps its mid-height at
// the water by giving up buoyancy (its weight between -0.8 and its dry 0.3).
// Under that rule the water stays WTRLEV below the fairlead as the fairlead
// moves (as the program holds it), and a fairlead position (x, z) then fixes
// both H and the float's weight exactly; the line is half as stiff again as
// one whose weights were held at the mean state's (2.47 against 1.65 here).
// The truth here is the exact line under the program's rule, not a sea fixed
// in space (there the rate would be 4.24).  The rates come from
// re-solved states, central over steps of about 1 % of the tension: within
// 3 % of the exact rate.
TEST_F(LindrvTest, FloatHeldAtTheWaterTensionRateAlongTheLineIsTheTangent) {
  const double Z = 100.0;
  const auto line = [](double wf) {
    return std::vector<truth::Segment>{{20.0, 0.1, 0.0}, {10.0, wf, 0.0}, {200.0, 0.1, 0.0}};
  };
  // Drop from the fairlead to the float's mid-height.
  const auto mid_drop = [&](double H, double wf, double z) {
    const std::vector<truth::Segment> l = line(wf);
    const truth::Profile p = hanging(l, H, z);
    const double upper = truth::from_bottom({l[1], l[2]}, H, 0.0, p.tan[3]).height;
    const double lower = truth::from_bottom({l[2]}, H, 0.0, p.tan[3]).height;
    return z - 0.5 * (upper + lower);
  };
  // The float's weight that holds its mid-height `level` below the fairlead.
  const auto float_weight = [&](double H, double z, double level) {
    double lo = -0.8, hi = 0.3;  // the float sinks as it gets heavier
    for (int i = 0; i < 60; ++i) {
      const double mid = 0.5 * (lo + hi);
      (mid_drop(H, mid, z) < level ? lo : hi) = mid;
    }
    return 0.5 * (lo + hi);
  };
  const auto top = [&](double x, double z, double level) {
    double lo = 1.0, hi = 200.0;
    for (int i = 0; i < 60; ++i) {
      const double mid = 0.5 * (lo + hi);
      (hanging(line(float_weight(mid, z, level)), mid, z).span < x ? lo : hi) = mid;
    }
    const double H = 0.5 * (lo + hi);
    const truth::Profile p = hanging(line(float_weight(H, z, level)), H, z);
    return H * std::sqrt(1.0 + p.tan[0] * p.tan[0]);
  };
  prepare(line(-0.8), Z, {5, 10, 15, 20, 25, 30, 35, 40}, 15);
  tpcm().DRYWT[0][1] = 0.3f;
  float ranchr[150] = {}, zanchr[150] = {};
  ranchr[0] = ranchr[1] = LINCOM.SEPVES[0][0][3];
  LINDRV(ranchr, zanchr);
  const double H = LINCOM.HMEAN;
  // The water halfway between the float's mid-heights submerged and dry.
  const double level = 0.5 * (mid_drop(H, -0.8, Z) + mid_drop(H, 0.3, Z));
  LINCOM.WTRLEV = static_cast<float>(level);
  tpcm().WLFLAG = 1;
  LINDRV(ranchr, zanchr);
  ASSERT_EQ(LINCOM.HMEAN, H);
  const double wf = float_weight(H, Z, LINCOM.WTRLEV);
  ASSERT_GT(wf, -0.7);
  ASSERT_LT(wf, 0.2);
  const truth::Profile m = hanging(line(wf), H, Z);
  const double q = m.tan[0];
  EXPECT_NEAR(catcom().TANARR[0][0], q, 1e-4 * q);
  const double cs = 1.0 / std::sqrt(1.0 + q * q), sn = q * cs, d = 1.0e-3;
  const double level0 = LINCOM.WTRLEV;
  const double want = (top(m.span + d * cs, Z + d * sn, level0) - top(m.span - d * cs, Z - d * sn, level0)) / (2.0 * d);
  EXPECT_NEAR(catcom().DTFDAF[0], want, 0.03 * want) << catcom().DTFDAF[0] << " " << want;
}

}  // namespace
