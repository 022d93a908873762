// The net mean environmental force and the environmental yaw moment: the
// auxiliary and dynamic-positioning terms, the cylinder wind model, the
// tabulated moment, the split of the moment and the refused inputs.
#include <gtest/gtest.h>

#include <cmath>

#include "analysis/equilibrium.h"
#include "drift_fixture.h"
#include "envloads/current_coefficients.h"
#include "envloads/current_profile.h"
#include "envloads/drift_force.h"
#include "envloads/harmonics.h"
#include "envloads/load_hooks.h"
#include "envloads/net_force.h"
#include "envloads/sines.h"
#include "envloads/wave_drag.h"
#include "support/numbers.h"

namespace {

using qtest::kPiF;

int g_refreshes = 0;
void count_refresh(float&, float, int, bool, bool) { ++g_refreshes; }

struct Net {
  float p[16];
  float fx, fy, ang;
};

class NetForce : public drifttest::DriftCase {
 protected:
  envl::MotionRefresh old = nullptr;
  void SetUp() override {
    DriftCase::SetUp();
    old = envl::bind_motion_refresh(&count_refresh);
    g_refreshes = 0;
    reset_sines();
    tpcm().NUMTAB() = 90;
  }
  void TearDown() override {
    envl::bind_motion_refresh(old);
    DriftCase::TearDown();
  }
  static Net net(float psi) {
    Net n{};
    float* p = n.p;
    NETFOR(p[0], p[1], p[2], p[3], p[4], p[5], p[6], p[7], p[8], p[9], p[10], p[11], p[12], p[13], p[14], p[15], n.fx,
           n.fy, n.ang, psi, true);
    return n;
  }
  struct Split {
    float total, part[12];
    float sum() const {
      float s = 0;
      for (float v : part) s += v;
      return s;
    }
  };
  static Split split(float psi) {
    Split s{};
    float* q = s.part;
    TORQUE2(psi, s.total, q[0], q[1], q[2], q[3], q[4], q[5], q[6], q[7], q[8], q[9], q[10], q[11]);
    return s;
  }
  // Cylinder wind model in every field, pressure factor 2.
  static void cylinder_wind(float hdg) {
    TPCM& t = tpcm();
    t.LWIND = 1;
    t.WNDHDG = hdg;
    t.LWBARG() = 0x555;
    t.XWNDAR() = 300.0f;
    t.YWNDAR() = 900.0f;
    t.XWARM() = 0.0f;
    t.YWARM() = 12.0f;
    SINES.WNDCOF = 2.0f;
  }
};

TEST_F(NetForce, EverythingOffGivesNoForceAndNoMoment) {
  const Net n = net(0.7f);
  for (float v : n.p) EXPECT_EQ(v, 0.0f);
  EXPECT_EQ(n.fx, 0.0f);
  EXPECT_EQ(n.fy, 0.0f);
  EXPECT_EQ(n.ang, 0.0f);
  EXPECT_EQ(TORQUE(0.7f), 0.0f);
  const Split s = split(0.7f);
  EXPECT_EQ(s.total, 0.0f);
  for (float v : s.part) EXPECT_EQ(v, 0.0f);
  EXPECT_EQ(g_refreshes, 3);  // each call refreshes the motions once
}

TEST_F(NetForce, AuxiliaryForcesTurnIntoVesselAxes) {
  TPCM& t = tpcm();
  t.AUXFRC() = 1;
  t.CRDSYS() = 0;  // global axes
  t.XVFRC() = 100.0f;
  Net n = net(kPiF / 2);
  EXPECT_NEAR(n.fx, 0.0f, 1e-4f);
  EXPECT_FLOAT_EQ(n.fy, -100.0f);
  t.LVMR1() = 1;  // applied to the moorings: the same totals
  const Net m = net(kPiF / 2);
  EXPECT_EQ(m.fx, n.fx);
  EXPECT_EQ(m.fy, n.fy);
  t.CRDSYS() = 1;  // vessel axes, whatever the heading
  n = net(1.1f);
  EXPECT_EQ(n.fx, 100.0f);
  EXPECT_EQ(n.fy, 0.0f);
  EXPECT_EQ(n.ang, 0.0f);
}

TEST_F(NetForce, DynamicPositioningForceOnlyForTheWholeWordOne) {
  TPCM& t = tpcm();
  equilb().XCGVAR = -10.0f;
  t.DPXPNT() = 0.0f;
  t.DPXSPR() = 5.0f;
  t.DPRFLG() = 1;
  EXPECT_FLOAT_EQ(net(0.9f).fx, 50.0f);  // unrotated, whatever the heading
  t.DPRFLG() = 5;
  EXPECT_EQ(net(0.9f).fx, 0.0f);
}

TEST_F(NetForce, CylinderWindHeadOnAndAbeam) {
  cylinder_wind(180.0f);  // travelling towards 180: a head wind at heading 0
  Net n = net(0.0f);
  EXPECT_FLOAT_EQ(n.p[0], -2.0f * 300.0f);
  EXPECT_NEAR(n.p[1], 0.0f, 1e-3f);
  EXPECT_NEAR(std::fabs(n.ang), kPiF, 1e-5f);
  // From port (towards 270): the lateral force at its arm YWARM about the
  // yaw reference point a = YAWARM - CG_to_Midship.
  cylinder_wind(270.0f);
  equilb().YAWARM = 5.0f;
  tpcm().CG_to_Midship() = 2.0f;
  n = net(0.0f);
  const float fy = -2.0f * 900.0f;
  EXPECT_NEAR(n.p[1], fy, 1e-3f);
  EXPECT_NEAR(TORQUE(0.0f), (12.0f - 3.0f) * fy, 1e-2f);
  const Split s = split(0.0f);
  EXPECT_FLOAT_EQ(s.part[0], s.total);
}

TEST_F(NetForce, OpposingSourcesCancelToADirectionOfZero) {
  TPCM& t = tpcm();
  t.AUXFRC() = t.AXFC2() = 1;
  t.CRDSYS() = t.CRDS2() = 1;
  t.XVFRC() = 40.0f;
  t.XVFRC2() = -40.0f;
  const Net n = net(0.3f);
  EXPECT_EQ(n.fx, 0.0f);
  EXPECT_EQ(n.ang, 0.0f);
}

TEST_F(NetForce, AuxiliaryMomentsAndHeadingControl) {
  TPCM& t = tpcm();
  EquilbRecord& e = equilb();
  t.AUXFRC() = 1;
  t.CRDSYS() = 1;
  t.YVLOC() = 2.0f;
  e.FEXTRN = 10.0f;
  e.PHIFEX = 0.0f;
  e.YAWARM = 7.0f;  // no effect on a force along x
  EXPECT_FLOAT_EQ(TORQUE(0.4f), -20.0f);
  t.YVLOC() = 0.0f;
  t.XVLOC() = 5.0f;
  e.PHIFEX = kPiF / 2;
  e.YAWARM = 0.0f;
  EXPECT_NEAR(TORQUE(0.4f), 50.0f, 1e-4f);
  // Given in global axes the direction turns by -TNKANG first.
  t.CRDSYS() = 0;
  EXPECT_NEAR(TORQUE(kPiF / 2), 0.0f, 1e-4f);
  t.AUXFRC() = 0;
  // Heading control: spring 100, the vessel 0.1 rad clockwise of the target.
  t.DPAFLG() = 1;
  t.DPASPR() = 100.0f;
  t.DPANG() = 30.0f;
  EXPECT_NEAR(TORQUE(30.0f / 57.295776f - 0.1f), 10.0f, 1e-3f);
  EXPECT_NEAR(split(30.0f / 57.295776f - 0.1f).part[11], 10.0f, 1e-3f);
}

TEST_F(NetForce, TabulatedMomentAgainstTheHeading) {
  TPCM& t = tpcm();
  t.YAWTBL() = 1;
  t.IARCO() = 4;
  t.EQLYAW() = 0.0f;
  t.YAWINC() = 10.0f;
  for (int i = 0; i < 90; ++i) t.AUXTRQ()[i] = 100.0f * static_cast<float>(i * i);
  const float psi = 25.0f / 57.295776f;
  // r 2.5, n 3: between AUXTRQ(3) = 400 and AUXTRQ(4) = 900.
  EXPECT_NEAR(TORQUE(psi), -650.0f, 0.05f);
  EXPECT_NEAR(TORQUE(-psi), 650.0f, 0.05f);
  // The table term belongs to no part of the split.
  const Split s = split(psi);
  EXPECT_NEAR(s.total, -650.0f, 0.05f);
  EXPECT_EQ(s.sum(), 0.0f);
  // Beyond the table the last interval is extended by the fraction of r.
  t.NUMTAB() = 3;
  EXPECT_NEAR(TORQUE(psi), -(100.0f + 0.5f * 300.0f), 0.05f);
  // A step so small that the ratio passes every integer: the last interval,
  // at a whole ratio, its first entry AUXTRQ(89).
  t.NUMTAB() = 90;
  t.YAWINC() = 1.0e-9f;
  EXPECT_FLOAT_EQ(TORQUE(psi), -100.0f * 88.0f * 88.0f);
  EXPECT_FLOAT_EQ(TORQUE(-psi), 100.0f * 88.0f * 88.0f);
}

TEST_F(NetForce, SplitEqualsTheMomentWithWindWavesAndAuxiliaryForces) {
  cylinder_wind(230.0f);
  TPCM& t = tpcm();
  model(3);
  t.LCBARG() = 0x777;  // the cylinder as the ship's drag coefficient
  t.CURFAC() = 1.0f;
  for (float& v : pascom().FDRGLAT[0]) v = 0.5f;
  for (float& v : pascom().MDRGLAT[0]) v = 0.2f;
  t.LRANDM = 1;
  t.SEAHDG[0] = 200.0f;
  wavcom().BEAMCF = 0.001f * t.DWATR * t.LWL();
  for (int i = 0; i < 99; ++i) {
    const float w = wavcom().W[i];
    wavcom().WPSD[i] = 2.0f * std::exp(-std::pow((w - 0.6f) / 0.15f, 2.0f));
  }
  t.AUXFRC() = 1;
  t.CRDSYS() = 1;
  t.VESMOM() = 33.0f;
  equilb().YAWARM = 4.0f;
  const float psi = 0.35f;
  const Split s = split(psi);
  const float m = TORQUE(psi);
  EXPECT_NEAR(s.total, m, 1e-5f * std::fabs(m));
  EXPECT_NEAR(s.sum(), m, 1e-5f * std::fabs(m));
  EXPECT_NE(s.part[2], 0.0f);  // the sea's drift moment
  EXPECT_NE(s.part[3], 0.0f);  // and its drag moment
  EXPECT_EQ(s.part[8], 33.0f);
}

// Every wave system and the current enter the force and the moment through
// their own coefficient services, each at its own relative angle, with its
// own spectrum and wave system: the drift scaled by the beam factor along x
// and the length factor along y, the drag taken as it comes, the moments
// about the yaw reference point a = YAWARM - CG_to_Midship.
TEST_F(NetForce, EachSourceEntersThroughItsOwnServiceAtItsOwnAngle) {
  TPCM& t = tpcm();
  EquilbRecord& e = equilb();
  WavcomRecord& wc = wavcom();
  model(3);
  t.LCBARG() = 0x777;
  t.CURFAC() = 1.0f;
  wc.BEAMCF = 0.001f * t.DWATR * t.LWL();  // six times the beam factor BOWCF
  for (int k = 0; k < 3; ++k)
    for (int i = 0; i < 100; ++i) {
      pascom().RLRAO2[k][i] = 0.8f - 0.1f * static_cast<float>(k);
      pascom().FDRGLAT[k][i] = 0.5f + 0.2f * static_cast<float>(k);
      pascom().MDRGLAT[k][i] = 0.2f + 0.1f * static_cast<float>(k);
    }
  for (int i = 0; i < 99; ++i) {
    const float w = wc.W[i];
    wc.WPSD[i] = 2.0f * std::exp(-std::pow((w - 0.6f) / 0.15f, 2.0f));
    wc.SWLPSD[i] = 1.0f * std::exp(-std::pow((w - 0.45f) / 0.05f, 2.0f));
    wc.SWLPSD2[i] = 0.7f * std::exp(-std::pow((w - 0.75f) / 0.06f, 2.0f));
  }
  t.LRANDM = t.LSWELL = t.LSWEL2 = 1;
  t.SEAHDG[0] = 200.0f;
  t.SWLHDG = 250.0f;
  t.SWLHDG2 = 310.0f;
  current(1.5f, 120.0f);
  CURPROF = CurprofRecord{};
  CURPROF.NCURNTPF = 2;
  CURPROF.DPTHIPF[1] = 1000.0f;
  CURPROF.VELIPF[0] = CURPROF.VELIPF[1] = 1.5f;
  CURPROF.CURHDGPF[0] = CURPROF.CURHDGPF[1] = 120.0f;
  t.XCURAR() = 800.0f;
  t.YCURAR() = 2400.0f;
  e.YAWARM = 40.0f;
  t.CG_to_Midship() = 5.0f;
  const float a = 35.0f;
  const float psi = 0.35f;
  const Net n = net(psi);

  auto rel = [psi](float hdg) { return hdg / 57.295776f - psi + 3.1415927f; };
  struct Sys {
    const float* psd;
    float hdg;
  };
  const Sys sys[3] = {{wc.WPSD, t.SEAHDG[0]}, {wc.SWLPSD, t.SWLHDG}, {wc.SWLPSD2, t.SWLHDG2}};
  float drift[3][3], drag[3][3];
  float sumx = 0.0f, sumy = 0.0f;
  for (int s = 0; s < 3; ++s) {
    const float ang = rel(sys[s].hdg);
    const std::span<const float> psd(sys[s].psd, 100);
    for (int c = 1; c <= 3; ++c) {
      float w0 = 0.0f, r = 0.0f;
      drift[s][c - 1] = DRIFTF(0, c, ang, psd, w0, false, s + 1);
      DRAGF(0, c, ang, psd, w0, drag[s][c - 1], r, s + 1);
    }
    // FXWAVE, FYWAVE / FXSWEL, FYSWEL / FXSWEL2, FYSWEL2
    EXPECT_FLOAT_EQ(n.p[2 + 2 * s], wc.BOWCF * drift[s][0]) << s;
    EXPECT_FLOAT_EQ(n.p[3 + 2 * s], wc.BEAMCF * drift[s][1]) << s;
    // FXWVDG, FYWVDG / FXSWDG, FYSWDG / FXSWDG2, FYSWDG2
    EXPECT_FLOAT_EQ(n.p[8 + 2 * s], drag[s][0]) << s;
    EXPECT_FLOAT_EQ(n.p[9 + 2 * s], drag[s][1]) << s;
    EXPECT_NE(drift[s][0], 0.0f);
    EXPECT_NE(drag[s][1], 0.0f);
    sumx += wc.BOWCF * drift[s][0] + drag[s][0];
    sumy += wc.BEAMCF * drift[s][1] + drag[s][1];
  }
  EXPECT_FLOAT_EQ(e.SWLANG, rel(t.SWLHDG));
  EXPECT_FLOAT_EQ(e.SWLANG2, rel(t.SWLHDG2));
  // The current at its own angle with the factor the call left.
  const float curang = rel(t.CURHDG);
  auto cur = [&](int c) {
    TRIGLD(curang);
    return CRNTCF(c, t.LCBARG(), t.DFTPCT(), t.BOWCUR(), SINES.HOVERD, curang, t.XCURAR(), t.YCURAR(), t.XCARM(),
                  t.YCARM(), t.LWL(), t.BWL(), t.EDUNIT, t.ISPM, t.SIMTYP);
  };
  const float cx = cur(1), cy = cur(2), cz = cur(3);
  EXPECT_NE(SINES.CURCOF, 0.0f);
  EXPECT_FLOAT_EQ(n.p[14], SINES.CURCOF * t.XCURAR() * cx);
  EXPECT_FLOAT_EQ(n.p[15], SINES.CURCOF * t.YCURAR() * cy);
  sumx += n.p[14];
  sumy += n.p[15];
  const float scale = std::fabs(sumx) + std::fabs(sumy);
  EXPECT_NEAR(n.fx, sumx, 1e-5f * scale);
  EXPECT_NEAR(n.fy, sumy, 1e-5f * scale);
  EXPECT_FLOAT_EQ(n.ang, std::atan2(n.fy, n.fx));

  // The moment: drift and drag of each system, the current's yaw and lateral
  // coefficients at the length and at the arm a.
  const Split q = split(psi);
  for (int s = 0; s < 3; ++s) {
    const float rfl = -wc.BEAMCF * a * drift[s][1] + wc.BEAMCF * t.LWL() * drift[s][2];
    const float drg = -a * drag[s][1] + drag[s][2];
    EXPECT_NEAR(q.part[2 + 2 * s], rfl, 1e-6f * std::fabs(rfl) + 1e-6f) << s;
    EXPECT_NEAR(q.part[3 + 2 * s], drg, 1e-6f * std::fabs(drg) + 1e-6f) << s;
  }
  const float curm = (t.LWL() * cz - a * cy) * SINES.CURCOF * t.YCURAR();
  EXPECT_NEAR(q.part[1], curm, 1e-6f * std::fabs(curm) + 1e-6f);
  EXPECT_NEAR(TORQUE(psi), q.total, 1e-6f * std::fabs(q.total));
  EXPECT_NEAR(q.sum(), q.total, 1e-5f * std::fabs(q.total));
}

TEST_F(NetForce, RefusedYawInputsStop) {
  TPCM& t = tpcm();
  t.IARCO() = 3;
  EXPECT_EQ(stop_status([] { TORQUE(0.0f); }), 1);
  EXPECT_NE(screen().find(" ++> FATAL error: "), std::string::npos);
  t.IARCO() = 4;
  t.YAWTBL() = 1;
  t.YAWINC() = 0.0f;
  EXPECT_EQ(stop_status([] { TORQUE(0.0f); }), 1);
  t.YAWINC() = 10.0f;
  t.NUMTAB() = 1;
  EXPECT_EQ(stop_status([] { TORQUE(0.0f); }), 1);
}

TEST_F(NetForce, DebugLinesOfTheTabulatedMoment) {
  TPCM& t = tpcm();
  t.NBUG = 1;
  t.YAWTBL() = 1;
  t.IARCO() = 4;
  t.YAWINC() = 10.0f;
  for (int i = 0; i < 90; ++i) t.AUXTRQ()[i] = 100.0f * static_cast<float>(i * i);
  clear_screen_text();
  TORQUE(25.0f / 57.295776f);
  EXPECT_EQ(screen(),
            " DELANG =  0.250E+02\n"
            " DELANG =  0.250E+02\n"
            " NRATIO,RATIO     3   0.250E+01\n"
            "  NRATIO,AUXTRQ(NRATIO),TORQUE\n"
            "    3 0.400E+03-0.650E+03\n"
            " LWL=  300.00  YAWARM_TO_CG=    0.00  BWL=   50.00\n"
            " This is the torque:\n"
            "-0.650E+03\n");
  // The split prints the steps but not the closing lines; with the net
  // force the header and its thirteen values come first.
  t.IARCO() = 1;
  clear_screen_text();
  float q[13];
  TORQUE2(0.0f, q[0], q[1], q[2], q[3], q[4], q[5], q[6], q[7], q[8], q[9], q[10], q[11], q[12]);
  EXPECT_EQ(screen().rfind(" FXWIND,FYWIND,FXWAVE,FYWAVE,FXSWEL,FYSWEL,FXCURR,FYCURR,FXTOT,FYTOT,FRCANG,TNKANG,SLMANG\n"
                           " 0.000E+00 0.000E+00 0.000E+00 0.000E+00\n",
                           0),
            0u)
      << screen();
  EXPECT_EQ(screen().find("This is the torque"), std::string::npos);
}

}  // namespace
