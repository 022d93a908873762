// Hull-member geometry against hand geometry, the ellipsoid added-mass
// integral against the closed forms for a sphere and a prolate spheroid, the
// eccentric-body warning, and the empirical formulas.
#include <gtest/gtest.h>

#include <array>
#include <bit>
#include <cmath>
#include <cstdint>
#include <string>

#include "support/console_fixture.h"
#include "vexnal/members.h"

namespace {

struct Member {
  std::array<float, 3> vec{};
  std::array<float, 3> dir{};
  float len = -1, wet = -1, tilt = -1;
  int code = -99;
};

Member check(std::array<float, 3> base, std::array<float, 3> top, float draft) {
  Member m;
  WPCHEK(base, top, draft, m.vec, m.dir, m.len, m.wet, m.tilt, m.code);
  return m;
}

TEST(Wpchek, VerticalAndInclinedPiercingMembers) {
  Member m = check({0, 0, 0}, {0, 0, 20}, 10);
  EXPECT_EQ(m.code, kMemberPiercingUp);
  EXPECT_FLOAT_EQ(m.len, 20);
  EXPECT_EQ(m.dir, (std::array<float, 3>{0, 0, 1}));
  EXPECT_FLOAT_EQ(m.tilt, 1);
  EXPECT_FLOAT_EQ(m.wet, 10);

  // 45 degrees: base 5 below the water, so 5 sqrt(2) of the member is wet.
  m = check({0, 0, 0}, {10, 0, 10}, 5);
  EXPECT_EQ(m.code, kMemberPiercingUp);
  EXPECT_NEAR(m.len, 10 * std::sqrt(2.0), 1e-5);
  EXPECT_NEAR(m.tilt, std::sqrt(2.0), 1e-6);
  EXPECT_NEAR(m.wet, 5 * std::sqrt(2.0), 1e-5);
  EXPECT_EQ(m.vec, (std::array<float, 3>{10, 0, 10}));
}

TEST(Wpchek, DownwardPiercingMemberMeasuresItsDryPart) {
  // Base 6 above the water, pointing down at 30 degrees below horizontal.
  const float s = 0.5f;
  const float c = std::sqrt(3.0f) / 2;
  Member m = check({0, 0, 16}, {20 * c, 0, 16 - 20 * s}, 10);
  EXPECT_EQ(m.code, kMemberPiercingDown);
  EXPECT_LT(m.dir[2], 0);
  EXPECT_NEAR(m.tilt, -2.0, 1e-5);
  EXPECT_NEAR(m.wet, 12.0, 1e-4);  // 6 / sin 30
}

TEST(Wpchek, SubmergedDryAndWaterplaneCases) {
  struct Case {
    std::array<float, 3> base, top;
    int code;
  };
  const Case cases[] = {
      {{0, 0, -10}, {3, 4, -2}, kMemberSubmerged},
      {{0, 0, 2}, {0, 3, 6}, kMemberDry},
      {{-5, 0, 0}, {5, 0, 0}, kMemberSubmerged},  // horizontal, in the waterplane
      {{0, 0, 0}, {0, 0, 8}, kMemberDry},         // base in the waterplane, top above
      {{0, 0, 8}, {0, 0, 0}, kMemberDry},         // top in the waterplane, base above
      {{0, 0, -4}, {0, 0, 0}, kMemberSubmerged},  // top in the waterplane, base below
  };
  for (const Case& c : cases) {
    Member m = check(c.base, c.top, 0);
    EXPECT_EQ(m.code, c.code) << c.base[2] << " " << c.top[2];
    EXPECT_FLOAT_EQ(m.tilt, 1);
    if (c.code == kMemberSubmerged) {
      EXPECT_FLOAT_EQ(m.wet, m.len);
    } else {
      EXPECT_EQ(m.wet, 0.0f);
    }
  }
  EXPECT_FLOAT_EQ(check({0, 0, -10}, {3, 4, -10}, 0).len, 5);
}

TEST(Wpchek, ZeroLengthMemberGetsACode) {
  EXPECT_EQ(check({1, 1, 3}, {1, 1, 3}, 0).code, kMemberDry);
  Member m = check({1, 1, -3}, {1, 1, -3}, 0);
  EXPECT_EQ(m.code, kMemberSubmerged);
  EXPECT_EQ(m.wet, 0.0f);
}

TEST(Rectcm, PowerLaw) {
  EXPECT_FLOAT_EQ(RECTCM(1.0f), 1.215488f);
  EXPECT_NEAR(RECTCM(2.0f), 1.215488 * std::pow(2.0, -0.14883), 1e-6);
  EXPECT_NEAR(RECTCM(2.0f), 1.09635, 1e-5);
}

class Elpcof : public qtest::ConsoleTest {};

// The 4-byte real nearest to an exact value.
float nearest4(long double v) { return static_cast<float>(v); }

// The power, the tangent and the cosine are stored as the 4-byte reals nearest
// to their exact values; at these arguments the single-precision library
// functions give a neighbour instead.
TEST(Rectcm, PowerIsTheNearestFourByteReal) {
  for (float a : {0.114760019f, 5.19075394f, 6.46376133f}) {
    const float power = nearest4(std::pow(static_cast<long double>(a), static_cast<long double>(-0.14883f)));
    EXPECT_EQ(RECTCM(a), 1.215488f * power) << a;
  }
}

TEST(EllipsoidIntegrands, StoreTheNearestTangentAndCosine) {
  const float A = 2.0f, C = 0.5f;
  for (float q : {0.113222837f, 0.228597105f, 0.35627079f}) {
    const float t = nearest4(std::tan(static_cast<long double>(q)));
    const float c = nearest4(std::cos(static_cast<long double>(q)));
    const float onet = 1.0f + t;
    const float f1 = 1.0f + A * t;
    const float f3 = 1.0f + C * t;
    const float c2 = c * c;
    const float under = (f1 * onet) * f3;
    const float mas = 1.0f / (c2 * (onet * std::sqrt(under)));
    const float r = f1 * f3;
    const float mom = 1.0f / (c2 * (r * std::sqrt(onet * r)));
    EXPECT_EQ(ARGMAS(q, A, C), mas) << q;
    EXPECT_EQ(ARGMOM(q, A, C), mom) << q;
  }
}


TEST_F(Elpcof, SphereGivesTwoThirdsAndAHalf) {
  int onewrn = 0;
  float e = -1;
  ELPCOF(1, 1, 0, 1, e, 6, 5, onewrn, 0);
  EXPECT_NEAR(e, 2.0 / 3.0, 5e-5);
  EXPECT_NEAR(COFCLC(1, e, 1, 1), 0.5, 1e-4);
  ELPCOF(1, 1, 0, 2, e, 6, 5, onewrn, 0);
  EXPECT_EQ(COFCLC(2, e, 1, 1), 0.0f);  // equal axes: no added inertia in rotation
  EXPECT_EQ(onewrn, 0);
  EXPECT_EQ(screen(), "");
}

TEST_F(Elpcof, ProlateSpheroidAgainstClosedForm) {
  // Spheroid moving along its long axis a = 2b = 2c.  Classic closed form:
  // alpha0 = 2 (1 - e^2) / e^3 (artanh e - e), k = alpha0 / (2 - alpha0).
  const double ecc = std::sqrt(1.0 - 0.25);
  const double alpha0 = 2.0 * (1.0 - ecc * ecc) / (ecc * ecc * ecc) * (std::atanh(ecc) - ecc);
  int onewrn = 0;
  float e = -1;
  ELPCOF(4, 4, 0, 1, e, 6, 5, onewrn, 0);
  EXPECT_NEAR(e, alpha0, 1e-4);
  EXPECT_NEAR(COFCLC(1, e, 4, 4), alpha0 / (2.0 - alpha0), 1e-4);
  EXPECT_NEAR(COFCLC(1, e, 4, 4), 0.210, 1e-3);  // the tabulated value for a/b = 2
}

TEST_F(Elpcof, RotationOfASpheroidAboutACrossAxis) {
  // Rotation about an axis across the spheroid of semi-axes (long 2, 1, 1):
  // the rotation axis "a" is a short axis, b the long one, c the other short.
  // Classic: k' = e^4 (beta0 - alpha0) / ((2 - e^2) (2 e^2 - (2 - e^2)(beta0 - alpha0)))
  // with alpha0 along the long axis and beta0 across it.
  const double ecc = std::sqrt(0.75);
  const double e2 = ecc * ecc;
  const double alpha0 = 2.0 * (1.0 - e2) / (e2 * ecc) * (std::atanh(ecc) - ecc);
  const double beta0 = 1.0 / e2 - (1.0 - e2) / (2.0 * e2 * ecc) * std::log((1.0 + ecc) / (1.0 - ecc));
  const double want = e2 * e2 * (beta0 - alpha0) / ((2.0 - e2) * (2.0 * e2 - (2.0 - e2) * (beta0 - alpha0)));
  int onewrn = 0;
  float e = -1;
  ELPCOF(0.25f, 1.0f, 0, 2, e, 6, 5, onewrn, 0);
  EXPECT_NEAR(COFCLC(2, e, 0.25f, 1.0f), want, 2e-3 * want);
}

TEST_F(Elpcof, EccentricBodyWarnsOnceAndPauses) {
  answers("\n\n");
  int onewrn = 0;
  float e = -1;
  ELPCOF(0.0002f, 1, 0, 1, e, 6, 5, onewrn, 3);
  EXPECT_EQ(onewrn, 1);
  EXPECT_TRUE(std::isfinite(e));
  EXPECT_EQ(screen(),
            "\n"
            " ++> Warning: Member  3 requires  10000 integration points\n"
            "              in ELPCOF; this may result in pathological mass coefficients.\n"
            "              Consider using a less eccentric member model; this will not\n"
            "              appreciably affect your added mass estimates.\n"
            "\n Press <RETURN> to continue: ");
  clear_screen_text();
  float e2 = -1;
  ELPCOF(0.0002f, 1, 0, 1, e2, 6, 5, onewrn, 3);
  EXPECT_EQ(screen(), "");
  EXPECT_EQ(e2, e);
}

TEST_F(Elpcof, EccentricBodyWarningInServerMode) {
  ASSERT_EQ(qio::open_unit(qio::kServerUnit, qio::kDiagnosticsFile, qio::Form::Text, qio::Mode::Write), 0);
  int onewrn = 0;
  float e = -1;
  ELPCOF(1, 0.0002f, 0, 1, e, qio::kServerUnit, 5, onewrn, 0);
  qio::close_unit(qio::kServerUnit);
  EXPECT_EQ(qtest::slurp(qio::kDiagnosticsFile),
            "\r\n"
            " ++> Warning: A highly eccentric body requires  10000 integration points\r\n"
            "              in ELPCOF; this may result in pathological mass coefficients.\r\n"
            "              Contact Marvane to report this message.\r\n"
            " >>> Unattended run: answered \"continue\"; the run goes on.\r\n");
  EXPECT_EQ(screen(), "");
}

TEST_F(Elpcof, CountsNearAndBeyondTheLimitStayFinite) {
  // Counts between about 9000 and the limit let the summed angle creep to the
  // end of the range; ratios near zero ask for more intervals than any field
  // shows and are held to the limit.
  int onewrn = 1;  // warning already given
  float ref = -1;
  ELPCOF(1.0f, 1.0f, 10000, 1, ref, 6, 5, onewrn, 0);
  for (int n : {9022, 9500, 9998}) {
    float e = -1;
    ELPCOF(1.0f, 1.0f, n, 1, e, 6, 5, onewrn, 0);
    EXPECT_NEAR(e, 2.0 / 3.0, 1e-3) << n;
  }
  for (float r : {1.0e-9f, 0.0f}) {
    float e = -1;
    ELPCOF(r, 1.0f, 0, 1, e, 6, 5, onewrn, 0);
    EXPECT_TRUE(std::isfinite(e)) << r;
  }
  // A fresh warning shows such a count as asterisks.
  onewrn = 0;
  answers("\n");
  float e = -1;
  ELPCOF(1.0e-9f, 1.0f, 0, 1, e, 6, 5, onewrn, 0);
  EXPECT_NE(screen().find("requires******* integration points"), std::string::npos) << screen();
}

// A kept integral answers only the very inputs it was computed from: each
// row changes one input of the kept one, and gets the integral a fresh call
// gives for it, which differs from the kept one.
TEST_F(Elpcof, KeptIntegralsAnswerOnlyTheirOwnInputs) {
  struct Args {
    float ab, ac;
    int npoint, masmom;
  };
  auto integral = [](const Args& a) {
    int onewrn = 1;
    float e = -1;
    ELPCOF(a.ab, a.ac, a.npoint, a.masmom, e, 6, 5, onewrn, 0);
    return e;
  };
  auto bits = [](float x) { return std::bit_cast<std::uint32_t>(x); };
  const Args kept = {2.0f, 0.5f, 0, 1};
  forget_elpcof_integrals();
  const float base = integral(kept);
  EXPECT_EQ(bits(integral(kept)), bits(base));  // the kept one
  const struct {
    const char* input;
    Args args;
  } rows[] = {
      {"ABRAT2", {2.5f, 0.5f, 0, 1}},
      {"ACRAT2", {2.0f, 0.625f, 0, 1}},
      {"NPOINT", {2.0f, 0.5f, 402, 1}},
      {"MASMOM", {2.0f, 0.5f, 0, 2}},
  };
  for (const auto& r : rows) {
    forget_elpcof_integrals();
    const float fresh = integral(r.args);
    EXPECT_NE(bits(fresh), bits(base)) << r.input;
    forget_elpcof_integrals();
    integral(kept);
    EXPECT_EQ(bits(integral(r.args)), bits(fresh)) << r.input;
  }
  EXPECT_EQ(screen(), "");
}

// A kept integral of an eccentric body warns as a fresh one does.
TEST_F(Elpcof, AKeptIntegralStillWarns) {
  answers("\n\n");
  forget_elpcof_integrals();
  std::string shown[2];
  float e[2] = {-1, -1};
  for (int i = 0; i < 2; ++i) {
    int onewrn = 0;
    ELPCOF(0.0002f, 1, 0, 1, e[i], 6, 5, onewrn, 3);
    EXPECT_EQ(onewrn, 1);
    shown[i] = screen();
    clear_screen_text();
  }
  EXPECT_NE(shown[0].find("requires  10000 integration points"), std::string::npos) << shown[0];
  EXPECT_EQ(shown[1], shown[0]);
  EXPECT_EQ(e[1], e[0]);
}

TEST(Gamstl, DampingRatio) {
  EXPECT_NEAR(GAMSTL(1, 1, 1), 0.0198 * 1.2026, 1e-7);
  EXPECT_NEAR(GAMSTL(0.5f, 0.25f, 2), (4 + 0.2026) * 0.0198 / (2 * 2), 1e-7);
}

}  // namespace
