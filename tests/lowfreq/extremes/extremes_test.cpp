// The normal-mode frame rotation and the energy record.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

#include "analysis/equilibrium.h"
#include "lowfreq/energy.h"
#include "lowfreq/extremes/mode_frame.h"
#include "session/case_record.h"

namespace {

// ---- normal-mode frame ----

struct Geometry {
  float rfld[3][3] = {{10, 20, -5}, {-30, 4, -6}, {7, -8, -7}};
  float rcb[2][3] = {{-20, 0, 0}, {5, 5, -10}};
  float rct[2][3] = {{20, 0, 0}, {5, 5, 10}};  // member 1 along x, member 2 along z
  void load() {
    TPCM& t = tpcm();
    t.NLIN = 3;
    for (int i = 0; i < 3; ++i)
      for (int k = 0; k < 3; ++k) t.RFLD[i][k] = rfld[i][k];
    t.SEMI_LIKE() = 1;
    t.NCYL = 2;
    for (int i = 0; i < 2; ++i)
      for (int k = 0; k < 3; ++k) t.RCYLB[i][k] = rcb[i][k], t.RCYLT[i][k] = rct[i][k];
    // Direction codes: 1 along x, 2 along y, 3 vertical, 4 along no axis. They must agree with the
    // end points above.
    t.MEMDIR[0] = 1, t.MEMDIR[1] = 3;
    t.AUXFRC() = 1, t.CRDSYS() = 1;  // set 1 in global axes: turned
    t.XVFRC() = 100, t.YVFRC() = 0, t.XVLOC() = 3, t.YVLOC() = 4;
    t.AXFC2() = 1, t.CRDS2() = 0;  // set 2 in vessel axes: left alone
    t.XVFRC2() = 50, t.YVFRC2() = 60, t.XVLOC2() = 1, t.YVLOC2() = 2;
    t.AXFC3() = 0, t.CRDS3() = 1;  // set 3 off
    t.XVFRC3() = 9, t.YVFRC3() = 8;
    t.VESAN0() = 0.5f;
    EquilbRecord& e = equilb();
    // Just below 2 pi, so that a turn of 0.5 passes 6.283 and would show any wrapping of the
    // angle.
    e.VESANG = 6.0f;
    e.PHIFEX = 0.1f, e.PHIFX2 = 0.2f, e.PHIFX3 = 0.3f;
  }
};

class ModeFrame : public ::testing::Test {
 protected:
  void SetUp() override {
    // Both records are shared by the whole program, and load() sets only some of their fields, so
    // they are cleared first.
    reset_case_record();
    reset_equilibrium();
    g.load();
  }
  Geometry g;
};

TEST_F(ModeFrame, TurnsIntoTheModeFrame) {
  const float th = 0.5f;
  equilb().MODE_ROT_ANG = th;
  ROT_NM();
  const TPCM& t = tpcm();
  const EquilbRecord& e = equilb();
  const float c = std::cos(th), s = std::sin(th);
  // These entries belong to the matrix that leads from the mode frame back to the old axes, the
  // inverse of the turn applied to the coordinates below.
  EXPECT_FLOAT_EQ(e.ROTSPR[0][0], c);
  EXPECT_FLOAT_EQ(e.ROTSPR[0][1], -s);
  EXPECT_FLOAT_EQ(e.ROTSPR[1][0], s);
  for (int i = 0; i < 3; ++i) {
    const float x = g.rfld[i][0], y = g.rfld[i][1];
    // The axes turn by +th, so a fixed point turns by -th in them: (10, 20) becomes about (18.36,
    // 12.76) at 0.5 rad.
    EXPECT_NEAR(t.RFLD[i][0], x * c + y * s, 1e-5f);
    EXPECT_NEAR(t.RFLD[i][1], -x * s + y * c, 1e-5f);
    EXPECT_EQ(t.RFLD[i][2], g.rfld[i][2]);
  }
  EXPECT_EQ(t.MEMDIR[0], 4);  // no longer along an axis
  EXPECT_EQ(t.MEMDIR[1], 3);  // vertical stays vertical
  EXPECT_NEAR(t.XVFRC(), 100 * c, 1e-4f);
  EXPECT_NEAR(t.YVFRC(), -100 * s, 1e-4f);
  EXPECT_NEAR(t.XVLOC(), 3 * c + 4 * s, 1e-5f);
  // The force angle loses th while VESANG gains it, so their sum stays at 6.1.
  EXPECT_FLOAT_EQ(e.PHIFEX, 0.1f - th);
  EXPECT_EQ(t.XVFRC2(), 50.0f);
  EXPECT_EQ(t.XVLOC2(), 1.0f);
  EXPECT_EQ(e.PHIFX2, 0.2f);
  EXPECT_EQ(t.XVFRC3(), 9.0f);
  EXPECT_EQ(e.PHIFX3, 0.3f);
  EXPECT_FLOAT_EQ(e.VESANG, 6.5f);  // not reduced to a range
  EXPECT_FLOAT_EQ(t.VESAN0(), 1.0f);
}

TEST_F(ModeFrame, QuarterTurnKeepsMembersOnAxes) {
  // The cosine of this float is about -4e-8, not 0, so the turned member keeps a tiny x component
  // and must still be classed as lying along y.
  equilb().MODE_ROT_ANG = 1.5707964f;
  ROT_NM();
  EXPECT_EQ(tpcm().MEMDIR[0], 2);
  EXPECT_EQ(tpcm().MEMDIR[1], 3);
}

TEST_F(ModeFrame, TurningBackRestoresEverything) {
  for (float th : {0.0f, 0.7f, -2.9f}) {
    // Each angle starts from a fresh record; otherwise the rounding left by one round trip would
    // carry into the next.
    SetUp();
    const auto saved = std::make_unique<TPCM>(tpcm());  // the case record is too large for the stack
    const TPCM& before = *saved;
    const EquilbRecord ebefore = equilb();
    equilb().MODE_ROT_ANG = th;
    ROT_NM();
    // With cosine 1 and sine 0 the turn has nothing to round, so the coordinates are compared
    // exactly.
    if (th == 0.0f) {
      for (int i = 0; i < 3; ++i)
        for (int k = 0; k < 3; ++k) EXPECT_EQ(tpcm().RFLD[i][k], g.rfld[i][k]);
    }
    // No angle is passed, so the turn back depends on what the shared records still hold from
    // ROT_NM.
    RE_ROT_NM();
    const TPCM& t = tpcm();
    const EquilbRecord& e = equilb();
    for (int i = 0; i < 3; ++i)
      for (int k = 0; k < 3; ++k) EXPECT_NEAR(t.RFLD[i][k], before.RFLD[i][k], 1e-5f);
    for (int i = 0; i < 2; ++i)
      for (int k = 0; k < 3; ++k) {
        EXPECT_NEAR(t.RCYLB[i][k], before.RCYLB[i][k], 1e-5f);
        EXPECT_NEAR(t.RCYLT[i][k], before.RCYLT[i][k], 1e-5f);
      }
    // An oblique turn changes this code to 4, so the way back has to recover the 1 in spite of
    // rounding in the end points.
    EXPECT_EQ(t.MEMDIR[0], 1);
    EXPECT_EQ(t.MEMDIR[1], 3);
    EXPECT_NEAR(t.XVFRC(), 100.0f, 1e-4f);
    EXPECT_NEAR(t.YVFRC(), 0.0f, 1e-4f);
    EXPECT_NEAR(t.XVLOC(), 3.0f, 1e-5f);
    EXPECT_NEAR(t.YVLOC(), 4.0f, 1e-5f);
    EXPECT_NEAR(e.VESANG, ebefore.VESANG, 1e-6f);
    EXPECT_NEAR(t.VESAN0(), before.VESAN0(), 1e-6f);
    EXPECT_NEAR(e.PHIFEX, ebefore.PHIFEX, 1e-6f);
    EXPECT_EQ(e.PHIFX2, ebefore.PHIFX2);
  }
}

TEST_F(ModeFrame, MembersOnlyForAMemberHull) {
  // Without this flag the cylinders stay untouched although NCYL is still 2; a turn of 0.5 would
  // otherwise bring the 20 down to about 17.55.
  tpcm().SEMI_LIKE() = 0;
  equilb().MODE_ROT_ANG = 0.5f;
  ROT_NM();
  EXPECT_EQ(tpcm().RCYLT[0][0], 20.0f);
  EXPECT_EQ(tpcm().MEMDIR[0], 1);
}

// ---- energy record ----

TEST(EnergyRecord, NamesShareTheirStorageAndResetClears) {
  reset_energy();
  ErgcomRecord& r = ergcom();
  // ENGVAR counts rows and modes from 1, so ENGVAR(90, 2) is the last row of sway, SWYERG[89].
  // Values are written under one name and read under another to prove the overlap.
  r.ENGVAR(1, 1) = 1.0f;
  r.ENGVAR(90, 2) = 2.0f;
  r.ENGVAR(45, 3) = 3.0f;
  EXPECT_EQ(r.PENFUN[0], 1.0f);
  EXPECT_EQ(r.SRGERG()[0], 1.0f);
  EXPECT_EQ(r.SWYERG[89], 2.0f);
  EXPECT_EQ(r.YAWERG[44], 3.0f);
  r.BUYPEN()[2] = 4.0f;
  EXPECT_EQ(r.BSRGEG[2], 4.0f);
  r.REQLIB = 55.0f;
  reset_energy();
  EXPECT_EQ(ergcom().REQLIB, 0.0f);
  EXPECT_EQ(ergcom().PENFUN[0], 0.0f);
}

}  // namespace
