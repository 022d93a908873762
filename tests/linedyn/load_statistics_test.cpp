// Peak factor, minimum-tension factor, load sigma estimates and node
// friction against closed forms.
#include <gtest/gtest.h>

#include <cmath>

#include "linedyn/fmin_zq.h"
#include "linedyn/load_sigma.h"
#include "linedyn/node_eval.h"
#include "linedyn/pkval.h"
#include "linedyn_fixture.h"

namespace {

TEST(PeakFactorAndMinimumTension, ClosedForms) {
  // PKVAL(SIGHF, SIGLF, DURATN, WFREQ): no low-frequency part, a pure
  // low-frequency response (sqrt(ln 7.4 / ln N0), N0 = 3 * 573 * 0.6) and a
  // storm too short for 7.4 cycles.
  struct P {
    float hf, lf, dur, w, want;
  };
  const double n0 = 3.0 * 573.0 * 0.6;
  EXPECT_NEAR(n0, 1031.4, 1e-9);
  for (const P& p : {P{5.0f, 0.0f, 3.0f, 0.6f, 1.0f}, P{5.0f, -2.0f, 3.0f, 0.6f, 1.0f},
                     P{0.0f, 1.0f, 3.0f, 0.6f, static_cast<float>(std::sqrt(std::log(7.4) / std::log(n0)))},
                     P{0.5f, 1.0f, 0.01f, 0.6f, 1.0f}, P{3.0f, 1.0f, 3.0f, 0.6f, 1.0f}}) {
    EXPECT_NEAR(PKVAL(p.hf, p.lf, p.dur, p.w, 1.0f), p.want, 2e-6) << p.hf << " " << p.lf << " " << p.dur;
    EXPECT_EQ(PKVAL(p.hf, p.lf, p.dur, p.w, 1.0f), PKVAL(p.hf, p.lf, p.dur, p.w, 2.0f));
  }
  EXPECT_NEAR(PKVAL(0.0f, 1.0f, 3.0f, 0.6f, 1.0f), 0.53708f, 1e-5f);
  // Half the low-frequency deviation: the cycles above cos a = 0.75.
  const double f = 0.63662 * std::acos(0.75);
  EXPECT_NEAR(PKVAL(0.5f, 1.0f, 3.0f, 0.6f, 1.0f), std::sqrt(std::log(n0 * f) / std::log(n0)), 1e-5);

  // FMIN_ZQ(a, q) = sqrt(q^2 + 1) - sqrt(qc^2 + 1) - a (q - qc), qc = tan(asin a) capped at |q|.
  struct F {
    float a, q;
    double want;
  };
  for (const F& t : {F{0.0f, 1.0f, std::sqrt(2.0) - 1.0},
                     F{0.5f, 1.0f, std::sqrt(2.0) - std::sqrt(4.0 / 3.0) - 0.5 * (1.0 - 1.0 / std::sqrt(3.0))},
                     F{2.0f, -0.5f, 2.0}, F{1.0f, 0.0f, 0.0}, F{1.0f, 2.0f, std::sqrt(5.0) - 3.0}}) {
    EXPECT_NEAR(FMIN_ZQ(t.a, t.q), t.want, 2e-6) << t.a << " " << t.q;
  }
  EXPECT_NEAR(FMIN_ZQ(0.0f, 1.0f), 0.41421f, 1e-5f);
  EXPECT_NEAR(FMIN_ZQ(0.5f, 1.0f), 0.048188f, 1e-6f);
}

TEST(LowFrequencySigma, LargerSideOfEachLevel) {
  static float T[2][6][150];
  static float TI[2][6][150][26];
  struct C {
    float p1, m1, p2, m2, sig, sig2;
  };
  const float M = 100.0f, a = 3.0f;
  for (const C& c : {C{M + a, M - a, M + 2 * a, M - 2 * a, a, 2 * a}, C{M + 3, M - 1, M + 4, M - 8, 3.5f, 8.0f},
                     C{M + 2, M - 2, M + 1, M - 1, 1.25f, 1.0f}, C{M, M, M, M, 0.0f, 0.0f}}) {
    T[0][0][6] = c.p1;
    T[1][0][6] = c.m1;
    T[0][1][6] = c.p2;
    T[1][1][6] = c.m2;
    TI[0][0][6][4] = c.p1;
    TI[1][0][6][4] = c.m1;
    TI[0][1][6][4] = c.p2;
    TI[1][1][6][4] = c.m2;
    float s = -1, s2 = -1;
    LINE_LOWVAR(T, 7, M, s, s2);
    EXPECT_FLOAT_EQ(s, c.sig);
    EXPECT_FLOAT_EQ(s2, c.sig2);
    s = s2 = -1;
    LINE_LOWVARI(TI, 5, 7, M, s, s2);
    EXPECT_FLOAT_EQ(s, c.sig);
    EXPECT_FLOAT_EQ(s2, c.sig2);
  }
}

class HfSigmaTest : public ldt::LineDynTest {};

TEST_F(HfSigmaTest, RootMeanSquareOfAPowerOfAGaussian) {
  // E|x|^(2b) = 2^b Gamma(b + 1/2) / sqrt(pi) for a unit Gaussian.
  const float y1 = 10.0f;
  for (double b : {0.0, 1.0, 2.0, 0.5, 3.0, 1.7}) {
    const double want = y1 * std::sqrt(std::pow(2.0, b) * std::tgamma(b + 0.5) / std::sqrt(M_PI));
    float s = -1.0f;
    GET_HFSIG(y1, static_cast<float>(y1 * std::pow(2.0, b)), s, 2.0f, 6, 5);
    EXPECT_NEAR(s, want, 2e-5 * want) << b;
  }
  float s = -1.0f;
  GET_HFSIG(y1, 4.0f * y1, s, 2.0f, 6, 5);
  EXPECT_NEAR(s / y1, 1.7320508f, 2e-6f);
  GET_HFSIG(y1, static_cast<float>(y1 * std::sqrt(2.0)), s, 2.0f, 6, 5);
  EXPECT_NEAR(s / y1, 0.8932438f, 2e-6f);
  GET_HFSIG(y1, 8.0f * y1, s, 2.0f, 6, 5);
  EXPECT_NEAR(s / y1, 3.8729833f, 4e-6f);
  EXPECT_EQ(screen(), "");
}

TEST_F(HfSigmaTest, GammaFailureAndNonFiniteExponentGiveZeroAfterTheMessage) {
  // Exponent -1/2 (Gamma at 0), the power law undefined (Y2 <= 0) and an
  // exponent with a negative Gamma (between -1.5 and -0.5).
  for (float y2 : {static_cast<float>(10.0 / std::sqrt(2.0)), 0.0f, -3.0f, 10.0f / 2.5f}) {
    server();
    float s = -1.0f;
    GET_HFSIG(10.0f, y2, s, 2.0f, tpcm().EDUNIT, 5);
    EXPECT_EQ(s, 0.0f) << y2;
    EXPECT_NE(diagnostics().find(" ++> Nonzero Gamma IER in XWRTXCL"), std::string::npos) << y2;
  }
}

TEST(NodeFriction, SpreadFromTheAnchorUp) {
  const float slen[3] = {100.0f, 100.0f, 100.0f}, wet[3] = {0.05f, 0.05f, 0.05f};
  struct C {
    float anc, n2, n3, n4;
  };
  for (const C& c : {C{12.0f, 2.0f, 7.0f, 12.0f}, C{3.0f, 0.0f, 0.0f, 3.0f}, C{-1.0f, -1.0f, -1.0f, -1.0f},
                     C{0.0f, 0.0f, 0.0f, 0.0f}}) {
    float fr[26];
    for (float& v : fr) v = 99.0f;
    FRICT_UPD(fr, 3, c.anc, slen, wet, 1.0f);
    EXPECT_EQ(fr[0], 99.0f);
    EXPECT_FLOAT_EQ(fr[1], c.n2);
    EXPECT_FLOAT_EQ(fr[2], c.n3);
    EXPECT_FLOAT_EQ(fr[3], c.n4);
    EXPECT_EQ(fr[4], 99.0f);
  }
  // A buoyant element met while friction remains gives friction back.
  const float wetb[3] = {0.05f, -0.02f, 0.05f};
  float fr[26] = {};
  FRICT_UPD(fr, 3, 12.0f, slen, wetb, 1.0f);
  EXPECT_FLOAT_EQ(fr[3], 12.0f);
  EXPECT_FLOAT_EQ(fr[2], 7.0f);
  EXPECT_FLOAT_EQ(fr[1], 9.0f);
}

}  // namespace
