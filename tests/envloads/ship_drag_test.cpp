// Wave drag of ship-like hulls, the drag dispatcher, the member-drag
// warnings and the side effects of the net force.
#include <gtest/gtest.h>

#include <cmath>

#include "drift_fixture.h"
#include "envloads/current_profile.h"
#include "envloads/drift_force.h"
#include "envloads/load_hooks.h"
#include "envloads/net_force.h"
#include "envloads/shape_scalars.h"
#include "envloads/sines.h"
#include "envloads/wave_drag.h"
#include "hulls/semi/simcom.h"
#include "vessel/psdpek.h"
#include "support/motion_refresh.h"

namespace {

using drifttest::kPi;

using qtest::no_refresh;

// Checks wave drag against closed-form values worked out in the tests themselves. The fixture sets
// unit factors and a single-peaked spectrum, so each expected force reduces to a formula in m0,
// which moment0 integrates independently of the drag code. Tests reach the drag through ship,
// which takes mode, component and heading. MemberWarnings builds on the same state for the
// dispatcher and the net force. The hooks, sines and member data are shared globals, so SetUp
// saves or resets them and TearDown puts them back before the base class cleans up.
class ShipDrag : public drifttest::DriftCase {
 protected:
  float psd[100] = {};
  envl::MotionRefresh old_refresh = nullptr;
  envl::SpectrumPeak old_peak = nullptr;
  void SetUp() override {
    DriftCase::SetUp();
    // Each bind returns the hook it replaces; keeping that value is what lets TearDown restore it
    // for later tests.
    old_refresh = envl::bind_motion_refresh(&no_refresh);
    old_peak = envl::bind_spectrum_peak(&PSDPEK);
    reset_sines();
    reset_semi_members();
    TPCM& t = tpcm();
    model(3);
    t.LCBARG() = 0x777;
    t.CURFAC() = 1.0f;
    t.VWDFAC() = t.VWDRGFC() = 1.0f;
    // With unit factors the weighted variances collapse to m0. Any other fill would need a
    // weighted integral in place of moment0.
    for (int k = 0; k < 3; ++k)
      for (int i = 0; i < 100; ++i) pascom().RLRAO2[k][i] = pascom().FDRGLAT[k][i] = pascom().MDRGLAT[k][i] = 1.0f;
    for (int i = 0; i < 99; ++i) {
      const double w = wavcom().W[i];
      // A bell curve with peak 2.0 at w = 0.6; at w = 0.72 it has fallen to 2/e, about 0.74. The
      // last element, psd[99], stays zero.
      psd[i] = static_cast<float>(2.0 * std::exp(-std::pow((w - 0.6) / 0.12, 2)));
    }
  }
  void TearDown() override {
    envl::bind_motion_refresh(old_refresh);
    envl::bind_spectrum_peak(old_peak);
    reset_semi_members();
    DriftCase::TearDown();
  }
  // Simpson's rule over 99 points (weights 1, 4, 2, ..., 4, 1), which needs the odd count. The
  // factor w * w / (2 * kPi) is the size of dw/dT for T = 2 * kPi / w, so the sum takes the W grid
  // as evenly spaced by 0.25 in T.
  double moment0() const {
    double s = 0.0;
    for (int i = 0; i < 99; ++i) {
      const double w = wavcom().W[i];
      const double wt = (i == 0 || i == 98) ? 1.0 : (i % 2 == 1 ? 4.0 : 2.0);
      s += wt * psd[i] * w * w / (2 * kPi);
    }
    return s * 0.25 / 3.0;
  }
  // A null wave_psd selects the fixture's spectrum; any other array must hold 100 floats, the
  // length of the span. The frequency wc is a local, so a test that checks it afterwards has to
  // call DRAGF_SHIP directly.
  void ship(int lvarst, int lcomp, float ang, float& d, float& r, const float* wave_psd = nullptr, int id = 1) {
    float wc = 0.02f;
    DRAGF_SHIP(lvarst, lcomp, ang, std::span<const float>(wave_psd ? wave_psd : psd, 100), wc, d, r, id);
  }
};

TEST_F(ShipDrag, MeanDragOfAFixedHullInHeadSeas) {
  // Relative-motion factors 1: the drag-weighted variance is the elevation
  // variance m0, the cylinder coefficient head-on is -1.
  float d = 0, r = 0;
  ship(0, 1, 0.0f, d, r);
  const double m0 = moment0();
  // The constants multiply out to about -4.173, so the force is -4.173 times m0 to the power 1.5.
  const double expect = -1.5958 * 0.0005 * 1025.0 * 50.0 / 9.8 * m0 * std::sqrt(m0);
  EXPECT_NEAR(d, expect, 1e-4 * std::fabs(expect));
  // The yaw moment takes the length squared as scale: no moment head-on.
  ship(0, 3, 0.0f, d, r);
  // A target of zero has no relative tolerance, so the surge force supplies the scale.
  EXPECT_NEAR(d, 0.0f, 1e-6f * std::fabs(expect));
  // Beam seas: the length as scale, the lateral coefficient -1.
  float dy = 0;
  ship(0, 2, static_cast<float>(kPi / 2), dy, r);
  EXPECT_NEAR(dy, expect * 300.0 / 50.0, 1e-3 * std::fabs(expect * 6.0));
}

TEST_F(ShipDrag, EmptySeaGivesNothingInEitherMode) {
  const float none[100] = {};
  // Starting from 1 shows that the call writes the zeros.
  float d = 1, r = 1;
  ship(0, 1, 0.3f, d, r, none);
  EXPECT_EQ(d, 0.0f);
  EXPECT_EQ(r, 0.0f);
  float wc = -0.1f;  // not reported, not changed: no integral is formed
  DRAGF_SHIP(1, 1, 0.3f, none, wc, d, r, 1);
  EXPECT_EQ(d, 0.0f);
  EXPECT_EQ(r, 0.0f);
  EXPECT_EQ(wc, -0.1f);
}

TEST_F(ShipDrag, VesselTypeChoosesTheDragCoefficient) {
  TPCM& t = tpcm();
  float base = 0, d = 0, r = 0;
  ship(0, 1, 0.4f, base, r);
  // Another vessel type ignores the case's selector: the cylinder always.
  t.VESTYP() = 5;
  t.LCBARG() = 0x333;
  ship(0, 1, 0.4f, d, r);
  EXPECT_EQ(d, base);
  // A disc-shaped vessel keeps the sign of the coefficient only.
  t.VESTYP() = 4;
  ship(0, 1, 0.4f, d, r);
  // The base value carries the cylinder's factor cos(0.4) = 0.921; with only the sign kept, the
  // result is 1/0.921, about 1.086 times as large.
  EXPECT_NEAR(d, base / std::cos(0.4f), 1e-4f * std::fabs(d));
}

TEST_F(ShipDrag, SlowlyVaryingDensitiesKeepTheirSigns) {
  float d = 0, r = 0;
  ship(1, 1, 0.3f, d, r);
  EXPECT_GT(d, 0.0f);
  EXPECT_GE(r, 0.0f);
  // Head-on with drag factors 1: the drag-weighted variance is m0 and the
  // drag coefficient -1; Q is the difference-frequency integral over m0^2
  // and the mean reflection force gives the drift-weighted variance.
  float dm = 0, rm = 0;
  // The mean call comes first because its reflection force rm enters the expected r of the slowly
  // varying call at the same heading.
  ship(0, 1, 0.0f, dm, rm);
  ship(1, 1, 0.0f, d, r);
  // This must equal the wc inside ship, or g would belong to another difference frequency.
  float w = 0.02f, g = 0, gd = 0, v1 = 0, v2 = 0;
  GET_GVAR(w, wavcom().W, 99, psd, g, gd, v1, v2);
  const double m0 = moment0(), A = 0.0005 * 1025.0 * 50.0 / 9.8, Q = g / (m0 * m0);
  // Since Q is g / m0^2, this equals 11.46 * A^2 * g * m0.
  EXPECT_NEAR(d, 11.46 * A * A * Q * m0 * m0 * m0, 1e-4 * d);
  const double mixed = std::fabs(9.575 * A * Q * rm * std::pow(m0, 1.5));
  EXPECT_NEAR(r, mixed, 1e-4 * mixed);
  EXPECT_GT(r, 0.0f);
  // The density goes with the square of the drag, which alone would lose the sign; a factor of -1
  // must still give a negative d.
  tpcm().VWDRGFC() = -1.0f;
  ship(1, 1, 0.3f, d, r);
  EXPECT_LT(d, 0.0f);
}

TEST_F(ShipDrag, InvalidWaveSystemStops) {
  float d = 0, r = 0;
  EXPECT_EQ(stop_status([&] { ship(0, 1, 0.3f, d, r, nullptr, 4); }), 1);
  EXPECT_NE(screen().find(" =+> Invalid IWAVID in dragf"), std::string::npos);
}

// A one-column member hull for the dispatcher and the warnings.
class MemberWarnings : public ShipDrag {
 protected:
  // The base setup runs first, since the vessel type and model set here replace its choices.
  void SetUp() override {
    ShipDrag::SetUp();
    TPCM& t = tpcm();
    t.SEMI_LIKE() = 1;
    t.VESTYP() = 5;
    model(7);
    t.WVDGCX() = t.WVDGCY() = t.WVDGCM() = 1.0f;
    t.NCYL = 1;
    t.XAREA[0] = 100.0f;
    t.CYLCD[0][0] = t.CYLCD[0][1] = 1.0f;
    simcom().LPIERCE[0] = 1;
    simcom().CYLLEN[0] = 20.0f;
    simcom().DIRVEC[0][2] = 1.0f;
    pascom().MENWLX = pascom().MENWLY = 11.0f;
    CURPROF = CurprofRecord{};
    CURPROF.NCURNTPF = 2;
    CURPROF.DPTHIPF[0] = 500.0f;
    CURPROF.DPTHIPF[1] = 1000.0f;
  }
};

TEST_F(MemberWarnings, DispatcherHandsMemberHullsToTheMemberModel) {
  float d = 0, r = 0, ds = 0, rs = 0, wc = 0.0f;
  DRAGF(0, 1, 0.3f, psd, wc, d, r, 1);
  envl::CrossSpectra a, b, c, e;
  DRAGF_SEMI(0, 1, 0.3f, psd, wc, ds, rs, 1, a, b, c, e, true);
  EXPECT_EQ(d, ds);
  // Without this, two zero results would pass as agreement.
  EXPECT_NE(d, 0.0f);
}

TEST_F(MemberWarnings, SeparatedRotationCentresAskWhetherToAbort) {
  pascom().VTCRPS = 10.0f;
  pascom().VTCRRS = 30.0f;
  float d = 0, r = 0, wc = 0.0f;
  // The reply is queued before the call that asks for it: an empty line carries on, "A" stops with
  // status 3.
  answers("\n");
  DRAGF(0, 1, 0.3f, psd, wc, d, r, 1);
  EXPECT_NE(screen().find("\n +=> Suspiciously large separation between pitch and roll rotation centers;\n"
                          "     please forward this datafile to Marvane for analysis.\n"),
            std::string::npos)
      << screen();
  answers("A\n");
  EXPECT_EQ(stop_status([&] { DRAGF(0, 1, 0.3f, psd, wc, d, r, 1); }), 3);
}

TEST_F(MemberWarnings, SecondSwellWritesOnlyItsOwnAngle) {
  TPCM& t = tpcm();
  // A marker value: computing the second swell must leave it alone.
  equilb().SWLANG = 7.0f;
  t.LSWEL2 = 1;
  t.SWLHDG2 = 90.0f;
  for (int i = 0; i < 99; ++i) wavcom().SWLPSD2[i] = psd[i];
  float p[16], fx, fy, ang;
  NETFOR(p[0], p[1], p[2], p[3], p[4], p[5], p[6], p[7], p[8], p[9], p[10], p[11], p[12], p[13], p[14], p[15], fx, fy,
         ang, 0.5f, true);
  EXPECT_EQ(equilb().SWLANG, 7.0f);
  // Here 1.5708 - 0.5 + 3.1416 gives 4.2124 rad; the 0.5 is the heading passed to NETFOR.
  EXPECT_NEAR(equilb().SWLANG2, 90.0f / 57.295776f - 0.5f + 3.1415927f, 1e-6f);
  EXPECT_NE(p[12], 0.0f);  // the second swell's drag
  // Without wave absorption the drag parts stay zero, the drift does not.
  t.LEGDRG = 1;
  NETFOR(p[0], p[1], p[2], p[3], p[4], p[5], p[6], p[7], p[8], p[9], p[10], p[11], p[12], p[13], p[14], p[15], fx, fy,
         ang, 0.5f, true);
  EXPECT_EQ(p[12], 0.0f);
  EXPECT_EQ(p[13], 0.0f);
  EXPECT_NE(p[6], 0.0f);
}

TEST_F(MemberWarnings, PlatformCurrentFactorOverTheOffsetDraft) {
  TPCM& t = tpcm();
  t.LCURNT = 1;
  t.CURSPD = 2.0f;
  t.CURHDG = 0.0f;
  t.CURFAC() = 1.0f;
  t.XCURAR() = t.YCURAR() = 100.0f;
  CURPROF.NCURNTPF = 2;
  CURPROF.DPTHIPF[0] = 10.0f;
  CURPROF.DPTHIPF[1] = 1000.0f;
  CURPROF.VELIPF[0] = 1.0f;
  CURPROF.VELIPF[1] = 0.0f;
  equilb().ZCGVAR = -4.0f;
  const float draft = t.DRAFT();
  // COFLD derives CURCOF from the current draft, so the reference is taken at the offset draft,
  // then the draft is restored and the factor recomputed. The speed falling from 1 to 0 with depth
  // makes the two factors differ.
  t.DRAFT() = draft - 4.0f;
  COFLD();
  const float expect = SINES.CURCOF;
  t.DRAFT() = draft;
  COFLD();
  // If both drafts gave one factor, the final comparison would prove nothing.
  ASSERT_NE(SINES.CURCOF, expect);
  float p[16], fx, fy, ang;
  NETFOR(p[0], p[1], p[2], p[3], p[4], p[5], p[6], p[7], p[8], p[9], p[10], p[11], p[12], p[13], p[14], p[15], fx, fy,
         ang, 0.0f, true);
  // NETFOR must leave the draft as it found it, while the factor keeps its offset-draft value.
  EXPECT_EQ(t.DRAFT(), draft);
  EXPECT_EQ(SINES.CURCOF, expect);
}

}  // namespace
