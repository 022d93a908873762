// Per-source slow-drift excitation: wind and current variances, the
// rotational current integral of a spar, auxiliary forces and the square-law
// residual.
#include <gtest/gtest.h>

#include <cmath>
#include <random>

#include "analysis/equilibrium.h"
#include "envloads/current_profile.h"
#include "envloads/sines.h"
#include "lowfreq/damping/auxiliary_force.h"
#include "lowfreq/damping/cubic.h"
#include "lowfreq/damping/wave_damping.h"
#include "lowfreq/damping/wind_current.h"
#include "session/case_record.h"
#include "vexnal/members.h"
#include "vessel/motion_stats.h"
#include "vessel/wave_grid.h"
#include "vexnal/flags.h"
#include "support/numbers.h"

namespace {

using qtest::kPi15;

class Sources : public ::testing::Test {
 protected:
  void SetUp() override {
    reset_case_record();
    reset_equilibrium();
    reset_motion_stats();
    reset_wave_grid();
    CURPROF = CurprofRecord{};
  }
  void TearDown() override { CURPROF = CurprofRecord{}; }
};

// ---- wind and current excitation ----

// 2 pi S F^2 / (U^2 M^2 w^3) for each mode: the response constant is w^3 M^2.
TEST_F(Sources, WindCurrentVarianceIsTheQuadraticDragClosedForm) {
  struct Case {
    float F, S, U, M, w;
  };
  for (const Case& c : {Case{1.0e4f, 3.0f, 12.0f, 5.0e5f, 0.05f}, Case{250.0f, 0.02f, 1.5f, 2.0e6f, 0.011f}}) {
    const float cst = c.w * c.w * c.w * c.M * c.M;
    float vs, vw, vy, vr, vp;
    tpcm().SIMTYP = 14;
    WD_CR_VAR(c.F, 2 * c.F, 3 * c.F, 1, 1, c.U * c.U, /*SPMARM2*/ 2.0f, cst, cst, cst, 5, 5, vs, vw, vy, vr, vp, c.S,
              c.S, c.S);
    const double want = 2 * kPi15 * c.S * c.F * c.F / (double(c.U) * c.U * double(c.M) * c.M * c.w * c.w * c.w);
    EXPECT_NEAR(vs, want, 1e-5 * want);
    EXPECT_NEAR(vw, 4 * 2 * want, 1e-5 * 8 * want);  // (2F)^2 times SPMARM2
    EXPECT_NEAR(vy, 9 * want, 1e-5 * 9 * want);
    EXPECT_EQ(vr, 0.0f);  // not a spar: no roll or pitch whatever the arms
    EXPECT_EQ(vp, 0.0f);
  }
}

TEST_F(Sources, SparWindCurrentVarianceUsesMomentArmsAboutTheRotationCentres) {
  tpcm().SIMTYP = 17;
  pascom().VTCRPS = 2.0f;
  pascom().VTCRRS = -1.0f;
  float vs, vw, vy, vr, vp;
  // Unit constants and speed: variance = 2 pi S M^2.
  WD_CR_VAR(10, 20, 0, /*PITCST*/ 1, /*ROLCST*/ 1, 1, 1, 1, 1, 1, /*ZX_ARM*/ 5, /*ZY_ARM*/ 3, vs, vw, vy, vr, vp, 1, 1,
            1);
  EXPECT_NEAR(vp, 2 * kPi15 * (3 * 10) * (3 * 10), 1e-3);
  EXPECT_NEAR(vr, 2 * kPi15 * (4 * 20) * (4 * 20), 1e-2);
  EXPECT_EQ(vy, 0.0f);
}

// ---- current profile and the rotational integral ----

void profile(std::initializer_list<std::pair<float, float>> pts) {
  CURPROF.NCURNTPF = static_cast<int>(pts.size());
  int i = 0;
  for (auto [d, v] : pts) {
    CURPROF.DPTHIPF[i] = d;
    CURPROF.VELIPF[i] = v;
    ++i;
  }
}

TEST_F(Sources, CurrentProfileLookUp) {
  tpcm().CURSPD = 2.0f;
  profile({{10, 1.0f}, {20, 0.5f}});
  EXPECT_FLOAT_EQ(VCRNT(0.0f), 2.0f);    // surface
  EXPECT_FLOAT_EQ(VCRNT(5.0f), 1.5f);    // between the surface and the first point
  EXPECT_FLOAT_EQ(VCRNT(10.0f), 1.0f);   // at a point
  EXPECT_FLOAT_EQ(VCRNT(15.0f), 0.75f);  // inside the table
  EXPECT_FLOAT_EQ(VCRNT(30.0f), 0.0f);   // extrapolated to 0 at 40 ...
  EXPECT_FLOAT_EQ(VCRNT(60.0f), 0.0f);   // ... and never below it
  profile({{0, 2.0f}, {20, 1.0f}});
  EXPECT_FLOAT_EQ(VCRNT(-3.0f), 2.0f);  // above a surface point
}

TEST_F(Sources, GamrotOfAUniformProfileIsTheSecondMomentAboutTheCentre) {
  tpcm().CURSPD = 1.5f;
  tpcm().DRAFT() = 40.0f;
  profile({{10, 1.5f}, {100, 1.5f}});
  LOCALC C;
  for (float r : {0.0f, 0.25f, 0.5f, 1.0f, 1.7f, -0.4f}) {
    const double want = double(r) * r - r + 1.0 / 3.0;
    EXPECT_NEAR(GAMROT(r * 40.0f, C), want, 0.005 * std::max(want, 0.01)) << r;
  }
  EXPECT_NEAR(GAMROT(20.0f, C), 1.0 / 12.0, 1e-4);
  EXPECT_FLOAT_EQ(C.RNOVR2, 0.5f);  // the block is left as the integrand read it
  EXPECT_FLOAT_EQ(C.DELTA, 40.0f);
  EXPECT_FLOAT_EQ(C.VZED, 1.5f);
}

TEST_F(Sources, GamrotOfALinearlyFallingProfile) {
  // v(z)/v0 = 1 - z over the draft: integral of (r - z)^2 (1 - z) dz.
  tpcm().CURSPD = 2.0f;
  tpcm().DRAFT() = 10.0f;
  profile({{10, 0.0f}, {30, -4.0f}});
  LOCALC C;
  for (double r : {0.0, 0.5, 1.0}) {
    const double want = r * r / 2 - r / 3 + 1.0 / 12;
    EXPECT_NEAR(GAMROT(float(r * 10), C), want, 0.005 * want) << r;
  }
}

// ---- auxiliary forces ----

AuxForceIn aux() {
  AuxForceIn in;
  in.EMSURG = 100;
  in.EMASSW = 200;
  in.EMI = 1000;
  in.WSURG = 0.1f;
  in.WSWAY = 0.2f;
  in.WYAW = 0.5f;
  in.SPECF = 4;
  in.SPECM = 9;
  in.FEXDP = 3;
  in.MEXDP = 7;
  return in;
}

TEST_F(Sources, AuxiliaryForceOfZeroDirectionKeepsOnlyYaw) {
  AuxForceIn in = aux();
  for (bool turned : {false, true}) {
    AuxForceOut o;
    o.CXUs = o.GM1UF = o.VR1UF = o.CU_1 = 99;
    AUXF_UPD(turned, in, o);
    EXPECT_EQ(o.CZUs, 7.0f);
    EXPECT_FLOAT_EQ(o.GM3UF, 7.0f / (0.5f * 1000));
    EXPECT_EQ(o.VR3UF, 9.0f);
    for (float v : {o.CXUs, o.CYUs, o.CRUs, o.CPUs, o.CHUs, o.GM1UF, o.GM2UF, o.GM4UF, o.GM5UF, o.VR1UF, o.VR2UF,
                    o.VR4UF, o.VR5UF, o.CU_1, o.CU_2})
      EXPECT_EQ(v, 0.0f);
  }
}

TEST_F(Sources, AuxiliaryGlobalForceTurnsIntoVesselAxes) {
  AuxForceIn in = aux();
  in.XVFRC = 5;  // global x, any length
  in.VESANG = float(kPi15 / 2);
  in.XVLOC = 10;
  AuxForceOut o;
  AUXF_UPD(false, in, o);
  // Heading 90 deg: global x is the vessel's -y.  Amplitudes are the unit
  // direction times sqrt(SPECF).
  EXPECT_NEAR(o.CU_1, 0.0f, 1e-6);
  EXPECT_NEAR(o.CU_2, -2.0f, 1e-6);
  EXPECT_NEAR(o.VR1UF, 0.0f, 1e-6);
  EXPECT_NEAR(o.VR2UF, 4.0f, 1e-5);
  EXPECT_NEAR(o.VR3UF, 9.0f + 100 * 4, 1e-3);  // SPECM plus arm^2 SPECF
  EXPECT_NEAR(o.CU_3, std::sqrt(409.0f), 1e-4);
  EXPECT_EQ(o.CXUs, 3.0f);
  EXPECT_EQ(o.CYUs, 3.0f);
  EXPECT_FLOAT_EQ(o.GM1UF, 3.0f / (0.1f * 100));
  EXPECT_FLOAT_EQ(o.GM2UF, 3.0f / (0.2f * 200));
  // A vessel-axes direction is taken as given.
  in.CRDSYS = 1;
  in.XVFRC = 3;
  in.YVFRC = 4;
  AUXF_UPD(false, in, o);
  EXPECT_NEAR(o.CU_1, 0.6f * 2, 1e-6);
  EXPECT_NEAR(o.CU_2, 0.8f * 2, 1e-6);
  EXPECT_NEAR(o.VR1UF + o.VR2UF, 4.0f, 1e-5);  // the density splits over the axes
}

TEST_F(Sources, AuxiliaryForceInTheOffsetFrame) {
  AuxForceIn in = aux();
  in.CRDSYS = 1;
  in.XVFRC = 1;
  in.V_COS_OFSET = 0;  // offset direction at 90 deg to the heading
  in.V_SIN_OFSET = 1;
  in.LSPM = true;
  in.XVLOC = 4;
  in.SPMARM = 1;
  AuxForceOut o;
  AUXF_UPD(true, in, o);
  // x' = -(c x + s y) = 0, y' = s x - c y = 1: all in sway, times (XVLOC - SPMARM)^2.
  EXPECT_NEAR(o.VR1UF, 0.0f, 1e-6);
  EXPECT_NEAR(o.VR2UF, 4.0f * 9, 1e-4);
  EXPECT_NEAR(o.CU_1, 2.0f, 1e-6);  // amplitudes stay in vessel axes
  EXPECT_NEAR(o.CU_2, 0.0f, 1e-6);
}

TEST_F(Sources, AuxiliaryForceOnASparDampsRollAndPitch) {
  AuxForceIn in = aux();
  in.CREATR = 17;
  in.CRDSYS = 1;
  in.XVFRC = 1;
  in.ZVLOC = 5;
  in.VTCRPS = 2;
  in.VTCRRS = 1;
  in.EMI4 = 10;
  in.EMI5 = 20;
  in.WROLL = 1;
  in.WPTCH = 2;
  AuxForceOut o;
  AUXF_UPD(false, in, o);
  EXPECT_FLOAT_EQ(o.CRUs, 3.0f * 16);
  EXPECT_FLOAT_EQ(o.CPUs, 3.0f * 9);
  EXPECT_FLOAT_EQ(o.GM4UF, 48.0f / 10);
  EXPECT_FLOAT_EQ(o.GM5UF, 27.0f / 40);
  EXPECT_NEAR(o.VR5UF, 4.0f * 9, 1e-4);  // surge force, pitch arm 3
  EXPECT_NEAR(o.VR4UF, 0.0f, 1e-4);
  EXPECT_EQ(o.CHUs, 0.0f);
}

// ---- square-law residual ----

TEST_F(Sources, CubicResidualAndItsRoot) {
  EquilbRecord& e = equilb();
  e.VARYTP = 2.5f;
  e.CYQTP = 0.7f;
  float s = 0.0f;
  EXPECT_EQ(CUBIC(s), -2.5f);
  // sigma0 1, CYQTP 1: sigma^3 + sigma^2 = 1 has the root 0.754878.
  e.VARYTP = 1.0f;
  e.CYQTP = 1.0f;
  float lo = 0.0f, hi = 1.0f;
  for (int i = 0; i < 60; ++i) {
    float mid = 0.5f * (lo + hi);
    (CUBIC(mid) < 0 ? lo : hi) = mid;
  }
  EXPECT_NEAR(lo, 0.75488, 1e-5);
  // No square-law damping: the root is sigma0.
  e.CYQTP = 0.0f;
  e.VARYTP = 4.0f;
  s = 2.0f;
  EXPECT_EQ(CUBIC(s), 0.0f);
}

// ---- wave-drag damping ----

namespace wave {

struct Drag {
  float CX = -1, CY = -1, CZ = -1, CR = -1, CP = -1, CH = -7, FT1 = 0, FT2 = 0, cm = -3, sm = -3;
};

Drag drag(bool turned, float attack, float w, float k, float fx, float fy, float c = 1, float s = 0) {
  Drag d;
  const float psd[100] = {};
  WV_DRG_DP(turned, psd, attack, false, 0, 0, w, k, 1, fx, fy, d.cm, d.sm, c, s, 0, 0, 0, d.CX, d.CY, d.CZ, d.CR, d.CP,
            d.CH, d.FT1, d.FT2);
  return d;
}

}  // namespace wave

TEST_F(Sources, WaveDragDampingIsTwiceTheForceOverTheDeepWaterGroupSpeed) {
  tpcm().DEPTH = 1000.0f;
  tpcm().LWL() = 100.0f;
  tpcm().VESTYP() = 5;
  tpcm().SIMTYP = 14;
  wavcom().G = 9.8f;
  const double w = 2 * kPi15 / 10.0;
  const double k = w * w / 9.8;  // deep water
  const double cg = w / (2 * k);
  EXPECT_NEAR(cg, 7.7986, 1e-4);
  const wave::Drag d = wave::drag(false, 0.0f, float(w), float(k), 100.0f, 0.0f);
  EXPECT_NEAR(d.CX, 25.646, 2e-3);
  EXPECT_EQ(d.CY, 0.0f);
  EXPECT_EQ(d.CZ, 0.0f);  // not a ship, not semisubmersible-like
  EXPECT_EQ(d.CR, 0.0f);
  EXPECT_EQ(d.CP, 0.0f);
  EXPECT_EQ(d.CH, -7.0f);  // heave untouched
  EXPECT_EQ(d.cm, -3.0f);  // momentum-flux direction untouched
  EXPECT_EQ(d.FT1, 100.0f);

  // Turned frame with c = 1, s = 0 reverses both components, same coefficients.
  const wave::Drag t = wave::drag(true, 0.0f, float(w), float(k), 100.0f, -40.0f);
  EXPECT_EQ(t.FT1, -100.0f);
  EXPECT_EQ(t.FT2, 40.0f);
  EXPECT_NEAR(t.CX, 25.646, 2e-3);
  EXPECT_NEAR(t.CY, 80 / cg, 1e-3);
}

TEST_F(Sources, WaveDragYawDampingByHullType) {
  tpcm().DEPTH = 1000.0f;
  tpcm().LWL() = 60.0f;
  tpcm().SIMTYP = 14;
  wavcom().G = 9.8f;
  const float w = 0.5f, k = 0.5f * 0.5f / 9.8f;
  const double cg = w / (2.0 * k);
  const double L2 = 60.0 * 60.0 / 12.0;
  // A ship at beam attack: F = 2 SY (1 + 1) / 1 / cg.
  tpcm().VESTYP() = 1;
  wave::Drag d = wave::drag(false, float(kPi15 / 2), w, k, 0.0f, 30.0f);
  EXPECT_NEAR(d.CZ, L2 * 4 * 30 / cg, 1e-4 * L2 * 4 * 30 / cg);
  // ... and head on: no yaw damping.
  d = wave::drag(false, 0.0f, w, k, 0.0f, 30.0f);
  EXPECT_EQ(d.CZ, 0.0f);
  // A semisubmersible-like hull: LWL^2/12 times the magnitude of surge and sway.
  tpcm().VESTYP() = 3;
  tpcm().SEMI_LIKE() = 1;
  d = wave::drag(false, 0.3f, w, k, 30.0f, 40.0f);
  EXPECT_NEAR(d.CZ, L2 * std::hypot(d.CX, d.CY), 1e-4 * d.CZ);
  EXPECT_NEAR(std::hypot(d.CX, d.CY), 2 * 50 / cg, 1e-4);
  for (float v : {d.CX, d.CY, d.CZ}) EXPECT_GE(v, 0.0f);
}

TEST_F(Sources, WaveDragOnASparDampsRollAndPitch) {
  tpcm().DEPTH = 1000.0f;
  tpcm().SIMTYP = 17;
  tpcm().DRAFT() = 100.0f;
  pascom().VTCRPS = 60.0f;
  pascom().VTCRRS = 80.0f;
  wavcom().G = 9.8f;
  const float w = 0.5f, k = 0.5f * 0.5f / 9.8f;
  const double cg = w / (2.0 * k);
  const wave::Drag d = wave::drag(false, 0.0f, w, k, 10.0f, 20.0f);
  EXPECT_NEAR(d.CP, 2 * 40.0 * 40.0 * 10 / cg, 1e-4 * d.CP);
  EXPECT_NEAR(d.CR, 2 * 20.0 * 20.0 * 20 / cg, 1e-4 * d.CR);
}

// ---- wind and current damping ----

namespace drag_source {

struct Out {
  float CX = -1, CY = -1, CZ = -1, CR = -1, CP = -1, CH = -9, FX = 0, FY = 0, FZ = 0;
};

struct In {
  bool wind = true;
  float frntcof = 0.5f;
  bool turned = false;
  float U = 10.0f;
  float SX = 0, SY = 0, gofang = 0, vesang = 0, lx = 0, ly = 0, c = 1, s = 0, attack = 0;
  float zx = 0, zy = 0, xa = 100, ya = 200, xarm = 0, yarm = 0, beta = 0, xsi = 0;
};

Out run(const In& i) {
  Out o;
  WD_CR_DP(i.wind, i.frntcof, i.turned, i.U * i.U, i.U, i.SX, i.SY, i.gofang, i.vesang, i.lx, i.ly, i.c, i.s, i.attack,
           i.zx, i.zy, i.xa, i.ya, i.xarm, i.yarm, i.beta, i.xsi, 2.0f, o.CX, o.CY, o.CZ, o.CR, o.CP, o.CH, o.FX, o.FY,
           o.FZ);
  return o;
}

}  // namespace drag_source

class DragSource : public Sources {
 protected:
  void SetUp() override {
    Sources::SetUp();
    // Cylinder models for both sources: Cz = (XARM cos a - YARM sin a) / LWL.
    for (int f = 1; f <= 3; ++f) {
      NIBSET(tpcm().LWBARG(), f, 5, 6);
      NIBSET(tpcm().LCBARG(), f, 7, 6);
    }
    tpcm().LWL() = 60.0f;
    tpcm().VESTYP() = 5;
    tpcm().SIMTYP = 14;
  }
};

TEST_F(DragSource, HeadOnInVesselAxesIsTwiceTheForceOverTheSpeed) {
  for (bool wind : {true, false}) {
    drag_source::In in;
    in.wind = wind;
    in.SX = -300.0f;
    const drag_source::Out o = drag_source::run(in);
    EXPECT_FLOAT_EQ(o.CX, 2 * 300.0f / 10.0f);
    EXPECT_EQ(o.CY, 0.0f);
    EXPECT_EQ(o.CZ, 0.0f);
    EXPECT_EQ(o.CR, 0.0f);
    EXPECT_EQ(o.CP, 0.0f);
    EXPECT_EQ(o.CH, -9.0f);
    EXPECT_EQ(o.FX, -300.0f);
  }
}

TEST_F(DragSource, YawMomentFromTheCoefficientModel) {
  drag_source::In in;
  in.xarm = 3.0f;  // Cz = 3 / LWL at attack 0: FACZ = FRNTCOF Y_AREA 3
  const drag_source::Out o = drag_source::run(in);
  EXPECT_FLOAT_EQ(o.FZ, 0.5f * 200 * 3);
  EXPECT_FLOAT_EQ(o.CZ, 2 * 300.0f / 10.0f);
}

TEST_F(DragSource, CurrentLineLoadsInTheOffsetFrame) {
  drag_source::In in;
  in.wind = false;
  in.turned = true;  // c = 1, s = 0: x' = -x, y' = -y
  in.lx = 40.0f;
  in.ly = -20.0f;
  drag_source::Out o = drag_source::run(in);
  EXPECT_FLOAT_EQ(o.CX, 2 * (40 + 0.5f * 20) / 10.0f);
  EXPECT_FLOAT_EQ(o.CY, 2 * (20 + 0.5f * 40) / 10.0f);
  EXPECT_EQ(o.FX, -40.0f);
  EXPECT_EQ(o.FY, 20.0f);
  // Wind ignores line loads.
  in.wind = true;
  o = drag_source::run(in);
  EXPECT_EQ(o.CX, 0.0f);
  EXPECT_EQ(o.CY, 0.0f);
}

TEST_F(DragSource, ShipYawDampingByAttackAngle) {
  tpcm().VESTYP() = 1;
  drag_source::In in;
  in.SY = 50.0f;
  in.attack = float(kPi15 / 2);  // beam: FTMP = 2 SYHULL
  drag_source::Out o = drag_source::run(in);
  EXPECT_NEAR(o.CZ, 60.0f * 60 / 12 * 2 * 50 / 10.0f, 1e-2);
  in.attack = 0.049f;  // from ahead: no FTMP part
  o = drag_source::run(in);
  EXPECT_EQ(o.CZ, 0.0f);
  in.attack = 0.0505f;  // just above the threshold: used
  o = drag_source::run(in);
  EXPECT_GT(o.CZ, 0.0f);
}

TEST_F(DragSource, CoefficientsAreNeverNegative) {
  std::mt19937 rng(7);
  std::uniform_real_distribution<float> u(-1.0f, 1.0f);
  tpcm().SEMI_LIKE() = 1;
  for (int n = 0; n < 200; ++n) {
    tpcm().VESTYP() = (n % 2) ? 1 : 3;
    drag_source::In in;
    in.wind = n % 3 != 0;
    in.turned = n % 4 < 2;
    in.SX = 500 * u(rng);
    in.SY = 500 * u(rng);
    in.lx = 100 * u(rng);
    in.ly = 100 * u(rng);
    const float a = float(kPi15) * u(rng);
    in.c = std::cos(a);
    in.s = std::sin(a);
    in.attack = float(kPi15) * u(rng);
    in.beta = u(rng);
    in.xsi = u(rng);
    in.xarm = 5 * u(rng);
    in.U = 0.5f + std::fabs(u(rng)) * 20;
    const drag_source::Out o = drag_source::run(in);
    for (float v : {o.CX, o.CY, o.CZ, o.CR, o.CP}) EXPECT_GE(v, 0.0f);
  }
}

TEST_F(DragSource, SparWindRollAndPitch) {
  tpcm().SIMTYP = 17;
  tpcm().DRAFT() = 50.0f;
  tpcm().BWL() = 10.0f;
  tpcm().WNDFAC() = 1.0f;
  wavcom().RHOAIR = 0.128f;
  pascom().VTCRPS = 20.0f;
  pascom().VTCRRS = 20.0f;
  drag_source::In in;
  in.zx = 70.0f;  // exposed height 2 (70 - 50) = 40
  in.zy = 70.0f;
  in.SX = 100.0f;  // head on, vessel axes: p = 50 * 100, r = 0
  const drag_source::Out o = drag_source::run(in);
  const double F = 0.00025 * 0.128 * 10 * 40.0 * 40 * 40 * 10;
  EXPECT_NEAR(o.CP, 2 * (2 * F / 12 + 50.0 * 5000 / 10), 1e-6 * o.CP);
  EXPECT_NEAR(o.CR, 2 * (1 * F / 12 + 50.0 * 0.5 * 5000 / 10), 1e-6 * o.CR);
}

TEST_F(DragSource, LoadGradientParametersOfAnIsotropicModel) {
  // Cylinder: Cx = -cos a, Cy = -sin a.  Equal areas: the magnitude does not
  // depend on the angle and the direction turns with it.
  for (bool wind : {true, false}) {
    tpcm().XCURAR() = 80.0f;
    tpcm().YCURAR() = 80.0f;
    float beta = -1, xsi = -1;
    WND_CR_PRM(wind, 0.7f, 2.0f, wind ? tpcm().LWBARG() : tpcm().LCBARG(), 80.0f, 80.0f, 0, 0, beta, xsi);
    EXPECT_NEAR(beta, 0.0f, 1e-5);
    EXPECT_NEAR(xsi, 1.0f, 1e-3);
    EXPECT_NEAR(SINES.S1, std::sin(0.7f), 1e-6);  // table left at the attack angle
  }
  // Unequal areas: the magnitude sqrt(X^2 cos^2 + Y^2 sin^2) changes.
  float beta, xsi;
  const double a = 0.4, X = 100, Y = 300;
  WND_CR_PRM(true, float(a), 0.0f, tpcm().LWBARG(), float(X), float(Y), 0, 0, beta, xsi);
  auto F = [&](double t) { return std::hypot(X * std::cos(t), Y * std::sin(t)); };
  const double f1 = F(a - 0.025), f2 = F(a + 0.025);
  EXPECT_NEAR(beta, 2 * (f2 - f1) / (f1 + f2), 2e-4);
  auto dir = [&](double t) { return std::atan2(-Y * std::sin(t), -X * std::cos(t)); };
  EXPECT_NEAR(xsi, (dir(a + 0.025) - dir(a - 0.025)) / 0.05, 2e-3);
}

// Areas of 0 with the wind or current on: no force either side of the
// attack angle, so no relative change of it (not 0/0), and the damping built
// on it stays finite.
TEST_F(DragSource, LoadGradientParametersOfNoForceAreZero) {
  for (bool wind : {true, false}) {
    tpcm().XCURAR() = 0.0f;
    tpcm().YCURAR() = 0.0f;
    float beta = -1, xsi = -1;
    WND_CR_PRM(wind, 0.7f, 2.0f, wind ? tpcm().LWBARG() : tpcm().LCBARG(), 0.0f, 0.0f, 0, 0, beta, xsi);
    EXPECT_EQ(beta, 0.0f);
    EXPECT_EQ(xsi, 0.0f);
  }
}

TEST_F(Sources, AuxiliaryForceProcessingOfAPureYawMoment) {
  EquilbRecord& e = equilb();
  const float GMODE3 = 0.04f;
  e.YWSTUF[mode_group::kGamFactor - 1] = GMODE3;
  e.SGSTUF[mode_group::kGamFactor - 1] = 0.01f;
  e.SWSTUF[mode_group::kGamFactor - 1] = 0.02f;
  AuxForceIn in = aux();  // zero direction, SPECM 9, MEXDP 7
  in.SPMARM2 = 1.0f;
  ResponseConstants K;
  K.YAWCST = 3.0f;
  for (bool current : {true, false}) {
    AuxForceOut o;
    float t1 = 1, t2 = 2, t3 = 3, t4 = 4, t5 = 5;
    AUXF_PROC(current, 5, in, K, o, t1, t2, t3, t4, t5);
    EXPECT_EQ(o.CZUs, 7.0f);
    EXPECT_FLOAT_EQ(o.GM3UF, 0.5f * GMODE3 * 7);
    EXPECT_FLOAT_EQ(o.VR3UF, float(kPi15 * 9 / (2 * 3)));
    EXPECT_EQ(o.CU_3, 0.0f);
    for (float v : {o.CXUs, o.CYUs, o.GM1UF, o.GM2UF, o.GM4UF, o.GM5UF, o.VR1UF, o.VR2UF, o.VR4UF, o.VR5UF, o.CU_1,
                    o.CU_2})
      EXPECT_EQ(v, 0.0f);
    EXPECT_EQ(t1, 1.0f);
    EXPECT_FLOAT_EQ(t3, 3.0f + 0.5f * GMODE3 * 7);
  }
}

TEST_F(Sources, AuxiliaryForceAlongTheOffsetGoesToSurge) {
  equilb().SGSTUF[mode_group::kGamFactor - 1] = 0.01f;
  equilb().SWSTUF[mode_group::kGamFactor - 1] = 0.02f;
  AuxForceIn in = aux();
  in.CRDSYS = 1;
  const float a = 0.6f;  // offset direction relative to the heading
  in.V_COS_OFSET = std::cos(a);
  in.V_SIN_OFSET = std::sin(a);
  in.XVFRC = std::cos(a);
  in.YVFRC = std::sin(a);
  in.SPMARM2 = 2.0f;
  ResponseConstants K;
  K.SRGCST = 5.0f;
  AuxForceOut o;
  float t1 = 0, t2 = 0, t3 = 0, t4 = 0, t5 = 0;
  AUXF_PROC(true, 1, in, K, o, t1, t2, t3, t4, t5);
  EXPECT_NEAR(o.VR2UF, 0.0f, 1e-6);
  EXPECT_NEAR(o.VR1UF, kPi15 * 4 / (2 * 5), 1e-5);
  // Damping does not depend on the direction: surge and sway both get FEXDP.
  EXPECT_EQ(o.CXUs, 3.0f);
  EXPECT_EQ(o.CYUs, 3.0f);
  EXPECT_FLOAT_EQ(o.GM1UF, 0.5f * 0.01f * 3);
  EXPECT_FLOAT_EQ(o.GM2UF, 0.5f * 0.02f * 2 * 3);
  EXPECT_FLOAT_EQ(t2, o.GM2UF);
}

TEST_F(Sources, WaveDriftDampingWithoutAGroupSpeedIsZero) {
  // No wave grid: the group speeds are 0, below the 1e-5 guard.
  tpcm().NWP = 0;
  tpcm().SIMTYP = 17;
  tpcm().VESTYP() = 5;
  const float psd[100] = {};
  float cm = 0, sm = 0, CX = -1, CY = -1, CZ = -1, CR = -1, CP = -1, CH = -7, F1 = 0, F2 = 0;
  WV_RF_DP(true, psd, 0.3f, false, true, 1, 30.0f, 40.0f, cm, sm, 1, 0, 0, 0, 0, 0, CX, CY, CZ, CR, CP, CH, F1, F2);
  // The momentum flux runs against the mean drift force.
  EXPECT_NEAR(cm, -0.6f, 1e-6);
  EXPECT_NEAR(sm, -0.8f, 1e-6);
  EXPECT_EQ(F1, -30.0f);  // turned frame with c = 1, s = 0
  EXPECT_EQ(F2, -40.0f);
  for (float v : {CX, CY, CZ, CR, CP}) EXPECT_EQ(v, 0.0f);
  EXPECT_EQ(CH, -7.0f);
}

TEST_F(DragSource, SparCurrentRollAndPitchUseTheProfileIntegral) {
  // Uniform profile and the centres at mid-draft: the integral is 1/12, the
  // wind form's constant.
  tpcm().SIMTYP = 17;
  tpcm().DRAFT() = 40.0f;
  tpcm().BWL() = 10.0f;
  tpcm().CURFAC() = 1.0f;
  tpcm().CURSPD = 2.0f;
  wavcom().RHOWTR = 0.001f;
  pascom().VTCRPS = 20.0f;
  pascom().VTCRRS = 20.0f;
  profile({{10, 2.0f}, {100, 2.0f}});
  drag_source::In in;
  in.wind = false;
  in.U = 3.0f;
  in.zx = in.zy = 20.0f;  // no moment arms: the profile term alone
  const drag_source::Out o = drag_source::run(in);
  const double F = 0.25 * 0.001 * 10 * 40.0 * 40 * 40 * 3;
  EXPECT_NEAR(o.CP, 2 * (2 * F / 12), 1e-3 * o.CP);
  EXPECT_NEAR(o.CR, 2 * (1 * F / 12), 1e-3 * o.CR);
}

}  // namespace
