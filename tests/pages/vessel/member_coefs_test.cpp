// Member checks and added-mass coefficients against textbook values: the
// sphere, the two-dimensional ellipse, Lamb's prolate spheroid, the mirror
// image of a member ending in a wall, and the image solution of a circle near
// the surface.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "pages/vessel/member_coefs.h"
#include "pages/vessel/surface_correction.h"
#include "session/case_record.h"
#include "support/console_fixture.h"

namespace {

constexpr double kPi = 3.14159265358979;

class MemberCoefs : public qtest::ConsoleTest {
 protected:
  void SetUp() override {
    ConsoleTest::SetUp();
    reset_case_record();
    t().EDUNIT = 6;
    t().NCYL = 1;
    t().DRAFT() = 100.0f;
    t().VESTYP() = 3;
  }
  void TearDown() override {
    reset_case_record();
    ConsoleTest::TearDown();
  }
  static TPCM& t() { return tpcm(); }
  // Member n from base to top with dimensions d, profile, end types and added-mass source.
  void member(int n, const float (&base)[3], const float (&top)[3], const float (&d)[3], int profile, int bot,
              int tp, int mascmp) {
    for (int i = 0; i < 3; ++i) {
      t().RCYLB[n - 1][i] = base[i];
      t().RCYLT[n - 1][i] = top[i];
      t().DIAMS[n - 1][i] = d[i];
      t().CYLCM[n - 1][i] = -9.0f;
      t().CYLCMI[n - 1][i] = -9.0f;
    }
    t().NCYLTP[n - 1] = profile;
    t().BOTTYP[n - 1] = bot;
    t().TOPTYP[n - 1] = tp;
    t().MASCMP[n - 1] = mascmp;
    t().XAREA[n - 1] = static_cast<float>(kPi * d[0] * d[1] / 4.0);
  }
  float cm(int n, int i) { return t().CYLCM[n - 1][i - 1]; }
  float cmi(int n, int i) { return t().CYLCMI[n - 1][i - 1]; }
};

// Lamb's coefficients of a prolate spheroid of axis ratio L/D.
struct Spheroid {
  double axial, transverse, rotation;
};
Spheroid lamb(double ratio) {
  const double e = std::sqrt(1.0 - 1.0 / (ratio * ratio));
  const double lg = std::log((1 + e) / (1 - e));
  const double a0 = 2 * (1 - e * e) / (e * e * e) * (0.5 * lg - e);
  const double b0 = 1 / (e * e) - (1 - e * e) / (2 * e * e * e) * lg;
  const double k1 = a0 / (2 - a0), k2 = b0 / (2 - b0);
  const double kr = std::pow(e, 4) * (b0 - a0) / ((2 - e * e) * (2 * e * e - (2 - e * e) * (b0 - a0)));
  return {k1, k2, kr};
}

TEST_F(MemberCoefs, SphereHasHalfItsVolumeOnEveryAxis) {
  member(1, {0, 0, 10}, {0, 0, 20}, {10, 10, 10}, 1, 0, 0, 1);
  bool wrn = false;
  MSCALC(1, wrn);
  for (int i = 1; i <= 3; ++i) {
    EXPECT_NEAR(cm(1, i), 0.5f, 2e-3f) << i;
    EXPECT_NEAR(cmi(1, i), 0.0f, 1e-4f) << i;
  }
  EXPECT_EQ(screen(), "");
}

TEST_F(MemberCoefs, ProlateSpheroidMatchesLamb) {
  member(1, {0, 0, 10}, {0, 0, 50}, {10, 10, 40}, 1, 0, 0, 1);
  bool wrn = false;
  MSCALC(1, wrn);
  const Spheroid s = lamb(4.0);
  EXPECT_NEAR(cm(1, 3), s.axial, 2e-3 * s.axial + 1e-4);
  EXPECT_NEAR(cm(1, 1), s.transverse, 2e-3);
  EXPECT_NEAR(cm(1, 2), s.transverse, 2e-3);
  EXPECT_NEAR(cmi(1, 1), s.rotation, 5e-3);
  EXPECT_NEAR(cmi(1, 3), 0.0, 1e-4);
}

TEST_F(MemberCoefs, WalledMembersFollowTwoDimensionalFlow) {
  // Circle: added mass equal to the displaced mass across, nothing along the axis.
  member(1, {0, 0, 10}, {0, 0, 50}, {10, 10, 40}, 1, 2, 2, 1);
  bool wrn = false;
  MSCALC(1, wrn);
  EXPECT_FLOAT_EQ(cm(1, 1), 1.0f);
  EXPECT_FLOAT_EQ(cm(1, 2), 1.0f);
  EXPECT_FLOAT_EQ(cm(1, 3), 0.0f);
  EXPECT_FLOAT_EQ(cmi(1, 1), 1.0f);
  EXPECT_FLOAT_EQ(cmi(1, 2), 1.0f);
  EXPECT_FLOAT_EQ(cmi(1, 3), 0.0f);
  // Ellipse of semi-axes a along Mx and b: pi rho b^2 against pi rho a b, so b/a.
  member(1, {0, 0, 10}, {0, 0, 50}, {20, 10, 40}, 1, 2, 1, 1);
  MSCALC(1, wrn);
  EXPECT_FLOAT_EQ(cm(1, 1), 0.5f);
  EXPECT_FLOAT_EQ(cm(1, 2), 2.0f);
  // Square section: the rectangular factor on both transverse axes.
  member(1, {0, 0, 10}, {0, 0, 50}, {10, 10, 40}, 0, 2, 2, 1);
  MSCALC(1, wrn);
  EXPECT_NEAR(cm(1, 1), 1.215488f, 1e-5f);
  EXPECT_NEAR(cmi(1, 2), 1.215488f, 1e-5f);
  EXPECT_FLOAT_EQ(cm(1, 3), 0.0f);
  EXPECT_FLOAT_EQ(cmi(1, 3), 0.0f);
  // Intermediate profile: the mean of the rectangular factor and 1.
  member(1, {0, 0, 10}, {0, 0, 50}, {10, 10, 40}, 2, 2, 2, 1);
  MSCALC(1, wrn);
  EXPECT_NEAR(cm(1, 1), (1.215488f + 1.0f) / 2.0f, 1e-5f);
  EXPECT_EQ(screen(), "");
}

TEST_F(MemberCoefs, MemberEndingInAWallActsAsItsMirrorImage) {
  // A submerged column standing on a wall equals a free member twice as long
  // (on the transverse axes; the axial term of a crossing column comes later).
  member(1, {0, 0, 10}, {0, 0, 30}, {10, 10, 20}, 1, 2, 0, 1);
  bool wrn = false;
  MSCALC(1, wrn);
  const float wall[3] = {cm(1, 1), cm(1, 2), cm(1, 3)};
  member(1, {0, 0, 10}, {0, 0, 50}, {10, 10, 40}, 1, 0, 0, 1);
  MSCALC(1, wrn);
  for (int i = 0; i < 3; ++i) EXPECT_NEAR(wall[i], cm(1, i + 1), 1e-5f) << i;
}

TEST_F(MemberCoefs, TensionLegColumnThroughTheWaterline) {
  // Free base 30 below the waterline, water-piercing top: submerged length 30,
  // equivalent diameter from the section area, end term 0.125 Deff / W.
  t().VESTYP() = 5;
  member(1, {0, 0, 70}, {0, 0, 120}, {10, 10, 50}, 1, 0, 1, 1);
  bool wrn = false;
  MSCALC(1, wrn);
  const float tlp = cm(1, 3);
  const float image_only = [&] {
    member(2, {0, 0, 10}, {0, 0, 70}, {10, 10, 60}, 1, 0, 0, 1);
    MSCALC(2, wrn);
    return cm(2, 3);
  }();
  EXPECT_NEAR(tlp, image_only + 0.125f * 10.0f / 30.0f, 1e-4f);
  // A semisubmersible's column gets at least 0.849 Deff / DRAFT.
  t().VESTYP() = 3;
  t().DRAFT() = 10.5f;
  member(1, {0, 0, 5}, {0, 0, 20}, {10, 10, 15}, 1, 0, 1, 1);
  MSCALC(1, wrn);
  EXPECT_NEAR(cm(1, 3), 0.849f * 10.0f / 10.5f, 1e-4f);
}

TEST_F(MemberCoefs, CaissonSparHullMirroredAtTheWaterplaneIsASpheroid) {
  // Free base 30 below the waterline, water-piercing top; waterplane area of a
  // diameter of 10 (the section area says 20, and must not be used): the hull
  // and its image form a prolate spheroid of length 60 and diameter 10.
  t().VESTYP() = 6;
  t().AWP() = static_cast<float>(kPi * 25.0);
  member(1, {0, 0, 70}, {0, 0, 120}, {10, 10, 50}, 1, 0, 1, 1);
  t().XAREA[0] = static_cast<float>(kPi * 100.0);
  bool wrn = false;
  MSCALC(1, wrn);
  const Spheroid s = lamb(6.0);
  EXPECT_NEAR(cm(1, 3), s.axial, 2e-3 * s.axial + 1e-4);
  EXPECT_NEAR(cm(1, 1), s.transverse, 2e-3);
  EXPECT_NEAR(cm(1, 2), s.transverse, 2e-3);
  EXPECT_FALSE(wrn);
  EXPECT_EQ(screen(), "");
}

TEST_F(MemberCoefs, MissingDimensionsFallBackToUserValues) {
  member(1, {0, 0, 10}, {0, 0, 50}, {10, 0, 40}, 1, 0, 0, 1);
  bool wrn = false;
  MSCALC(1, wrn);
  EXPECT_TRUE(wrn);
  EXPECT_EQ(t().MASCMP[0], 0);
  EXPECT_FLOAT_EQ(cm(1, 1), -9.0f);
  EXPECT_EQ(screen(),
            "\n"
            " ++> All member dimension data and member endpoint data must be\n"
            "     specified before mass/damping coefficients can be computed.\n"
            "     Check for missing or incorrect data...\n"
            "     Member data: page 12 (member 1) items 3-5 and 10-13.\n");
  // An end type outside 0..2 counts as missing data too.
  member(1, {0, 0, 10}, {0, 0, 50}, {10, 10, 40}, 1, 0, 7, 1);
  MSCALC(1, wrn);
  EXPECT_EQ(t().MASCMP[0], 0);
  EXPECT_FLOAT_EQ(cm(1, 3), -9.0f);
}

TEST_F(MemberCoefs, SurfaceCorrectionOfAHorizontalPontoon) {
  // Horizontal circular pontoon of diameter 10, centre 20 below the waterline.
  member(1, {-50, 0, 80}, {50, 0, 80}, {10, 10, 100}, 1, 0, 0, 1);
  bool wrn = false;
  MSCALC(1, wrn);
  const float deep_m = cm(1, 1), deep_r = cmi(1, 2), deep_y = cm(1, 2);
  t().MASCMP[0] = 2;
  MSCALC(1, wrn);
  EXPECT_EQ(t().MASCMP[0], 2);
  EXPECT_FLOAT_EQ(TEMPCM.BOVRA, 1.0f);
  EXPECT_NEAR(TEMPCM.DCNTR, 8.0f, 1e-5f);  // 4 * 20 / 10
  float f = 0;
  bool w2 = false;
  TEMPCM.DCNTR = 8.0f;
  SRFCOR(f, 1, 6, w2);
  EXPECT_NEAR(cm(1, 1), deep_m * f, 1e-6f);
  EXPECT_NEAR(cmi(1, 2), deep_r * f, 1e-6f);
  EXPECT_FLOAT_EQ(cm(1, 2), deep_y);
  EXPECT_EQ(screen(), "");
}

TEST_F(MemberCoefs, SurfaceCorrectionRefusedForVerticalAndSlopingMembers) {
  member(1, {0, 0, 10}, {0, 0, 50}, {10, 10, 40}, 1, 0, 0, 2);
  bool wrn = false;
  MSCALC(1, wrn);
  EXPECT_TRUE(wrn);
  EXPECT_EQ(t().MASCMP[0], 1);
  EXPECT_EQ(screen(),
            "\n"
            " ++> Member  1 is perfectly vertical; no surface\n"
            " proximity correction applies...\n"
            "     Added mass/moment coefficients: page 12 (member 1) item 15.\n");
  clear_screen_text();
  member(1, {0, 0, 50}, {40, 0, 80}, {10, 10, 50}, 1, 0, 0, 2);
  answers("a\n");
  MSCALC(1, wrn);
  EXPECT_FALSE(wrn);
  EXPECT_EQ(t().MASCMP[0], 1);
  EXPECT_NE(screen().find(" ++> Member  1 is not perfectly horizontal; the surface\n"
                          "     proximity correction applies rigorously only to horizontal\n"
                          "     members.  Proceed with caution or enter \"A\" at the \n"
                          "     \"Press Return\" prompt to abort surface correction\n"),
            std::string::npos);
}

TEST_F(MemberCoefs, CheckMessagesAndFlags) {
  t().NCYL = 2;
  struct Case {
    float base[3], top[3], d[3];
    int bot, tp;
    const char* text;  // expected message ("" none), then the line of its items
    int warn, fatal;
    bool prc;
  };
  // clang-format off
  const Case cases[] = {
      {{0, 0, 10}, {0, 0, 50}, {10, 10, 40.4f}, 0, 0, "", 0, 0, false},  // 1 % longer passes
      {{0, 0, 10}, {0, 0, 50}, {10, 10, 40.8f}, 0, 0,
       " ++> Warning: Mz-dimension inconsistent with top/base locations for member  2\n"
       "     Dimensions (Mz), base and top: page 12 (member 2) items 4, 10 and 12.",
       1, 0, false},
      {{0, 0, 50}, {0, 0, 10}, {10, 10, 40}, 0, 0,
       " ++> Fatal Warning: Top of member  2 is below the base!\n"
       "     Base and top: page 12 (member 2) items 10 and 12.",
       1, 1, true},
      {{0, 0, 110}, {0, 0, 150}, {10, 10, 40}, 0, 0,
       " ++> Warning: Member number  2 is completely dry!\n"
       "     Base and top: page 12 (member 2) items 10 and 12; mean vessel draft:\n"
       "     page 7 item 10.",
       1, 0, false},
      {{0, 0, 80}, {0, 0, 120}, {10, 10, 40}, 0, 2,
       " ++> Warning: Member number  2 top/bottom types should be checked!\n"
       "     Base and top end termination types: page 12 (member 2) items 11 and 13.",
       1, 0, true},
      {{0, 0, 80}, {0, 0, 120}, {10, 10, 40}, 0, 1, "", 0, 0, true},
  };
  // clang-format on
  for (const auto& c : cases) {
    member(2, c.base, c.top, c.d, 1, c.bot, c.tp, 0);
    t().MEMDIR[1] = 9;
    clear_screen_text();
    int warn = -1, fatal = -1;
    bool wrn = true, prc = false;
    CHKPAK(2, warn, fatal, wrn, prc);
    const std::string expect = *c.text ? std::string("\n") + c.text + "\n" : std::string();
    EXPECT_EQ(screen(), expect) << c.text;
    EXPECT_EQ(warn, c.warn) << c.text;
    EXPECT_EQ(fatal, c.fatal) << c.text;
    EXPECT_EQ(wrn, c.warn == 1) << c.text;
    EXPECT_EQ(prc, c.prc) << c.text;
    EXPECT_EQ(t().MEMDIR[1], 3) << c.text;   // vertical: parallel to z
    EXPECT_FLOAT_EQ(cm(2, 1), -9.0f);        // user-specified added mass kept
  }
}

// A member whose base and top are one point (one left blank on page 12, say)
// has no axis: the analysis would divide by its zero length.  Wet or dry,
// the check refuses it with its fatal finding.
TEST_F(MemberCoefs, CheckRefusesAMemberOfZeroLength) {
  t().NCYL = 1;
  t().DRAFT() = 60.0f;
  for (const float z : {0.0f, 30.0f, 90.0f}) {
    member(1, {5, 5, z}, {5, 5, z}, {0, 0, 0}, 0, 0, 0, 0);
    clear_screen_text();
    int warn = -1, fatal = -1;
    bool wrn = false, prc = false;
    CHKPAK(1, warn, fatal, wrn, prc);
    EXPECT_EQ(screen(),
              "\n ++> Warning: Mz-dimension inconsistent with top/base locations for member  1\n"
              "     Dimensions (Mz), base and top: page 12 (member 1) items 4, 10 and 12.\n"
              "\n ++> Fatal Warning: SOMETHING is seriously amiss with Member  1\n"
              "     Base and top: page 12 (member 1) items 10 and 12.\n")
        << z;
    EXPECT_EQ(warn, 1) << z;
    EXPECT_EQ(fatal, 1) << z;
    EXPECT_TRUE(wrn) << z;
    EXPECT_TRUE(prc) << z;
  }
}

TEST_F(MemberCoefs, CheckBeyondTheMemberCountDoesNothing) {
  member(2, {0, 0, 50}, {0, 0, 10}, {10, 10, 40}, 1, 0, 0, 1);
  int warn = -1, fatal = -1;
  bool wrn = true, prc = true;
  CHKPAK(2, warn, fatal, wrn, prc);
  EXPECT_EQ(warn, 0);
  EXPECT_EQ(fatal, 0);
  EXPECT_FALSE(wrn);
  EXPECT_TRUE(prc);
  EXPECT_FLOAT_EQ(cm(2, 1), -9.0f);
  EXPECT_EQ(screen(), "");
}

TEST_F(MemberCoefs, CheckRecomputesComputedCoefficientsEvenWhenDry) {
  member(1, {0, 0, 110}, {0, 0, 120}, {10, 10, 10}, 1, 0, 0, 1);
  int warn = 0, fatal = 0;
  bool wrn = false, prc = false;
  CHKPAK(1, warn, fatal, wrn, prc);
  EXPECT_EQ(warn, 1);
  EXPECT_NEAR(cm(1, 1), 0.5f, 2e-3f);
  // A horizontal member along y gets axis code 2; a sloping one 4.
  member(1, {0, -20, 50}, {0, 20, 50}, {10, 10, 40}, 1, 0, 0, 0);
  CHKPAK(1, warn, fatal, wrn, prc);
  EXPECT_EQ(t().MEMDIR[0], 2);
  member(1, {0, 0, 50}, {30, 0, 90}, {10, 10, 50}, 1, 0, 0, 0);
  CHKPAK(1, warn, fatal, wrn, prc);
  EXPECT_EQ(t().MEMDIR[0], 4);
}

TEST_F(MemberCoefs, DefaultDrag) {
  struct Case {
    int bot, tp;
    float axial;
  };
  for (const Case c : {Case{0, 2, 1.0f}, Case{1, 1, 0.0f}, Case{2, 1, 0.0f}, Case{0, 0, 1.0f}}) {
    t().BOTTYP[0] = c.bot;
    t().TOPTYP[0] = c.tp;
    DGCALC(1);
    EXPECT_FLOAT_EQ(t().CYLCD[0][0], 1.0f);
    EXPECT_FLOAT_EQ(t().CYLCD[0][1], 1.0f);
    EXPECT_FLOAT_EQ(t().CYLCD[0][2], c.axial);
    EXPECT_FLOAT_EQ(t().CYLCDI[0][0], 1.0f);
    EXPECT_FLOAT_EQ(t().CYLCDI[0][1], 1.0f);
    EXPECT_FLOAT_EQ(t().CYLCDI[0][2], 0.0f);
  }
}

class MemberCoefsFallback : public MemberCoefs {};

TEST_F(MemberCoefsFallback, FailedSurfaceCorrectionKeepsTheDeepWaterCoefficients) {
  // A flat section (B/A = 0.05) 10 % below its depth limit: the map is invalid
  // and "A" at the question gives up the correction instead of ending the editor.
  const float dclim = (2.0f / 0.05f + 12.0f) / 7.0f;
  const float zc = t().DRAFT() - 1.1f * dclim / 4.0f;
  member(1, {-50, 0, zc}, {50, 0, zc}, {1, 20, 100}, 1, 0, 0, 1);
  bool wrn = false;
  answers("\n\n");  // two pauses after the eccentric-ellipsoid warnings
  EXPECT_EQ(stop_status([&] { MSCALC(1, wrn); }), -1) << screen();
  const float deep_m = cm(1, 1), deep_r = cmi(1, 2);
  t().MASCMP[0] = 2;
  answers("A\nA\nA\n");  // the two warning pauses, then "A" at the map question
  EXPECT_EQ(stop_status([&] { MSCALC(1, wrn); }), -1) << screen();
  EXPECT_NEAR(TEMPCM.BOVRA, 0.05f, 1e-6f);
  EXPECT_EQ(t().MASCMP[0], 1) << screen();
  EXPECT_EQ(cm(1, 1), deep_m);
  EXPECT_EQ(cmi(1, 2), deep_r);
  EXPECT_NE(screen().find("conformal map failure"), std::string::npos);
}

}  // namespace
