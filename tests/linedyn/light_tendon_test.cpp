// The wave-frequency tension of a tendon whose weight is a large part of its
// tension: the large case's tendon (bench/data/large-case.txt: 419.85 m of
// 800 mm steel pipe, 145 kgw/m in water and 660 kgw/m dry, compliance
// 6.9931E-6 per t, added-mass and drag coefficients 1) with its fairlead
// 419.46 m above its anchor under 2 t of horizontal tension (80 t at the top,
// 19 t at the anchor), moved along its top tangent by 27.2 mm at 0.646 rad/s.
//
// The kernel's line mass is that of the tendon's quasi-static motion, the
// closed-form catenary solved afresh with its fairlead moved along its
// tangent, however the tendon is cut into equal sublines; and its tension
// stands from the tendon's stretch alone where it stands from the lumped line
// (tests/support/tendon_dynamics.h), which is what the warning on the
// kernel's range (linedyn/wave_tension_range.h) tells.
#include <gtest/gtest.h>

#include <cmath>
#include <complex>
#include <vector>

#include "linedyn/dyncod.h"
#include "linedyn/lindrv.h"
#include "linedyn/wave_tension_range.h"
#include "lindrv_fixture.h"
#include "moved_line.h"
#include "support/tendon_dynamics.h"

namespace {

using C = std::complex<float>;

constexpr double kLength = 419.85, kWet = 0.145, kDry = 0.660, kAlpha = 6.9931e-6, kHeight = 419.46;
// The example's tendon as the example stretches it (985 t at the top).
constexpr double kTautLength = 419.77, kTautAlpha = 5.632e-7, kTautHeight = 419.886;
constexpr double kG = 9.80665, kRho = 1.02518, kOmega = 0.646, kAmp = 0.0272;

class LightTendon : public ldt::LindrvTest {
 protected:
  struct Kernel {
    double tension = 0, stretch = 0, mu = 0, top = 0;
  };
  // A tendon of LENGTH and COMPLIANCE whose fairlead stands HEIGHT above its
  // anchor under the horizontal tension H.
  struct Tendon {
    double length, compliance, height, H;
  };
  static constexpr Tendon kLight{kLength, kAlpha, kHeight, 2.0};
  // The kernel for tendon T in N equal sublines: its top tension amplitude,
  // the stretch alone (KELAS times the motion) and the line's inertia over
  // KELAS, mu = KRAT - Re(elastic / catenary part).
  Kernel kernel(int n, const Tendon& T) {
    const double H = T.H;
    std::vector<truth::Segment> line(static_cast<std::size_t>(n), {T.length / n, kWet, 1.0 / T.compliance});
    prepare(line, T.height, {0.5 * H, 0.75 * H, H, 1.25 * H, 1.5 * H}, 14);
    TPCM& t = tpcm();
    t.NUNTS = 1;
    t.DWATR = 1025.18f;
    wavcom().G = static_cast<float>(kG);
    for (int e = 0; e < n; ++e) {
      t.DIAM[0][e] = 800.0f;
      t.DRYWT[0][e] = static_cast<float>(kDry);
      t.COFMST[0][e] = 1.0f;
      t.COFDMT[0][e] = 1.0f;
    }
    ranchr[0] = LINCOM.SEPVES[0][0][2];
    LINDRV(ranchr, zanchr);
    CatcomRecord& K = catcom();
    K.CAFLD = {static_cast<float>(kAmp), 0.0f};
    K.CABOT = {0.0f, 0.0f};
    double tx = 0;
    bool skip = false;
    C cycatp, cycatm, cyelap, cyelam, ctopfp, cbotfp, ctopfm, cbotfm, nodep[26], nodem[26], xt[26], ada[26];
    float stopfp = 0, stopfm = 0, xcatp = 0;
    DYNCOD(1, tx, skip, static_cast<float>(kOmega), 0.001f, 0.0f, cycatp, cycatm, cyelap, cyelam, ctopfp, cbotfp,
           ctopfm, cbotfm, stopfp, stopfm, ranchr, nodep, nodem, xt, ada, 0, xcatp, false);
    return {std::abs(ctopfp), K.KELAS * kAmp, K.KRAT - (cyelap / cycatp).real(), LINCOM.TPTEN0};
  }
  // The line's inertia over its elastic stiffness from the closed form:
  // omega^2 int (m_t phi_n^2 + m_l phi_t^2) ds / KELAS, phi_n and phi_t the
  // motion of each material point across and along the line per unit motion
  // of the fairlead along its tangent, m_l the tendon's own mass and m_t that
  // with its displaced water (added-mass coefficient 1) per unit length.
  static double closed_form_mu(double H) {
    const std::vector<truth::Segment> line = {{kLength, kWet, 1.0 / kAlpha}};
    namespace mv = ldt::moved;
    const truth::Profile mean = ldt::hanging(line, H, kHeight);
    const double q = mean.tan[0], cx = 1.0 / std::sqrt(1 + q * q), cz = q * cx, d = 1.0e-4;
    const mv::Shape up = mv::solve(line, mean.span + d * cx, kHeight + d * cz, H);
    const mv::Shape down = mv::solve(line, mean.span - d * cx, kHeight - d * cz, H);
    const int N = 4000;
    const double ml = kDry / kG, mt = ml + (kDry - kWet) / kG;
    double M = 0.0;
    for (int k = 0; k <= N; ++k) {
      const double s = kLength * k / N;
      const mv::Point m = mv::point(line, H, mean.tan.back(), s);
      const mv::Point a = mv::point(line, up.H, up.p0, s), b = mv::point(line, down.H, down.p0, s);
      const double dx = (a.x - b.x) / (2 * d), dz = (a.z - b.z) / (2 * d), r = std::sqrt(1 + m.q * m.q);
      const double pn = (dz - m.q * dx) / r, pt = (dx + m.q * dz) / r;
      M += (k == 0 || k == N ? 0.5 : 1.0) * (mt * pn * pn + ml * pt * pt) * kLength / N;
    }
    return kOmega * kOmega * M * kAlpha * kLength;
  }
  float ranchr[150] = {};
  float zanchr[150] = {};
};

// The kernel takes the motion of the line's nodes from their sensitivities
// and that of the points between them from each element's own: with the
// nodes' by one-sided steps (a tendon's tension moves by a good part of
// itself over them) the tendon in two sublines read its inertia 6 % high and
// in one, by the elements' one-sided steps, 10 % low; on five points an
// element, one subline read it 5 % high.  One subline takes nine points, two
// five each at the same places.
TEST_F(LightTendon, ItsLineMassIsThatOfItsClosedFormMotionHoweverItIsCut) {
  const double want = closed_form_mu(kLight.H);
  EXPECT_NEAR(want, 4.30, 0.01);  // the sag mode lies just below the wave frequency (1 + KRAT = 1.6)
  const Kernel one = kernel(1, kLight);
  EXPECT_NEAR(one.top, 80.3, 0.1);
  for (const int n : {1, 2, 3}) {
    SCOPED_TRACE(n);
    const Kernel k = kernel(n, kLight);
    EXPECT_NEAR(k.mu, want, 0.02 * want);
    EXPECT_NEAR(k.tension, one.tension, 0.01 * one.tension);
  }
}

// The example's tendon at 1,000 t and the light one at 80 t and at 110 t of
// top tension: the kernel, the lumped line and the stretch alone agree
// within a percent for the taut one (114.9, 114.5 and 115.1 t); the light
// one's kernel stands 35 % above its stretch at 80 t and half of it at 110 t
// (12.5 and 4.7 t against 9.3 t), where the lumped line gives 10.7 and 9.6 t.
// The kernel stands more than 10 % from its stretch, outside its range,
// exactly where it stands more than 10 % from the lumped line.
TEST_F(LightTendon, TheKernelLeavesTheStretchWhereItLeavesTheLumpedLine) {
  struct Case {
    const char* name;
    Tendon tendon;
    bool outside;
  };
  const Case cases[] = {
      {"taut", {kTautLength, kTautAlpha, kTautHeight, 22.5}, false},
      {"light", kLight, true},
      {"light, its sag stiffer", {kLength, kAlpha, kHeight, 4.0}, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const Tendon& T = c.tendon;
    const Kernel k = kernel(1, T);
    const double foot = ldt::hanging({{T.length, kWet, 1.0 / T.compliance}}, T.H, T.height).tan.back() * T.H;
    const qtest::DynamicLine l{
        T.length, kWet, T.compliance, kDry / kG, kRho * qtest::kPi * 0.4 * 0.4 / kG, 0.5 * kRho / kG * 0.8};
    const qtest::ChainShape shape = qtest::chain_shape(l, 200, ranchr[0], T.height, T.H,
                                                       foot + 0.5 * kWet * T.length / 200);
    const double lumped = qtest::top_tension_amplitude(l, shape, kOmega, kAmp);
    EXPECT_EQ(ldyn::outside_sag_mode(static_cast<float>(k.tension), static_cast<float>(k.stretch)), c.outside);
    if (c.outside) {
      EXPECT_GT(std::fabs(std::log(k.tension / lumped)), std::log(1.1));
    } else {
      EXPECT_NEAR(k.tension, lumped, 0.01 * lumped);
      EXPECT_NEAR(k.tension, k.stretch, 0.01 * k.stretch);
    }
  }
}

}  // namespace
