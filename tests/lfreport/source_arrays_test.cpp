/*
 * Checks how the environmental forces, their directions and the motion sigmas are gathered and
 * combined for the low-frequency report. The cases write their inputs into shared global records,
 * then call the routines, which read those records and fill the caller's arrays or variable. The
 * fixture resets the records first, so a case sets just the fields it needs.
 */
#include "lfreport/source_arrays.h"

#include <gtest/gtest.h>

#include <cmath>

#include "analysis/equilibrium.h"
#include "linestatics/line_tables.h"
#include "session/case_record.h"
#include "support/numbers.h"

namespace {

using qtest::kPiF;

class SourceArrays : public ::testing::Test {
 protected:
  void SetUp() override {
    reset_equilibrium();
    reset_case_record();
    reset_line_tables();
  }
};

TEST_F(SourceArrays, GetangOfTheZeroVectorIsZero) {
  EXPECT_EQ(GETANG(0.0f, 0.0f), 0.0f);
  EXPECT_FLOAT_EQ(GETANG(0.0f, 2.0f), kPiF / 2.0f);
  EXPECT_FLOAT_EQ(GETANG(-1.0f, 0.0f), kPiF);
}

TEST_F(SourceArrays, PlainRollAndPitchSigmasAtAngleZero) {
  EquilbRecord& e = equilb();
  e.RLSTUF[14] = 0.3f;  // wind
  e.PTSTUF[14] = -0.4f;
  e.RLSTUF[16] = 0.0f;  // wave drift: pitch only
  e.PTSTUF[16] = 0.2f;
  float r[10], p[10];
  PR_SIG_ROT(r, p, 0.0f, 2.0f, 1.0f, 0.0f, 0.0f);
  EXPECT_NEAR(r[1], 0.6f, 1e-6f);
  EXPECT_NEAR(p[1], 0.4f, 1e-6f);
  EXPECT_NEAR(r[3], 0.0f, 1e-6f);
  EXPECT_NEAR(p[3], 0.2f, 1e-6f);
  // Slot 0 is the root sum square of the sources; pitch gives sqrt(0.4^2 + 0.2^2), about 0.447.
  EXPECT_NEAR(r[0], 0.6f, 1e-6f);
  EXPECT_NEAR(p[0], std::sqrt(0.16f + 0.04f), 1e-6f);
  // A quarter turn exchanges the roll and pitch parts of the total.
  float r2[10], p2[10];
  PR_SIG_ROT(r2, p2, kPiF / 2.0f, 2.0f, 1.0f, 0.0f, 0.0f);
  EXPECT_NEAR(r2[0], p[0], 1e-5f);
  EXPECT_NEAR(p2[0], r[0], 1e-5f);
}

TEST_F(SourceArrays, AlignedVarianceIsZeroAcrossEveryForce) {
  EquilbRecord& e = equilb();
  e.SXWND = 3.0f; e.SYWND = 3.0f;
  e.SXCUR = -2.0f; e.SYCUR = -2.0f;
  e.SGSTUF[14] = 1.0f; e.SWSTUF[14] = 2.0f;
  e.SGSTUF[15] = 0.5f;
  float v = 0.0f;
  // Wind points to 45 degrees and current to 225, so 135 is square to both and their projections
  // vanish.
  VAR_ALIGNED(v, 3.0f * kPiF / 4.0f, 1.0f, 1.0f);
  EXPECT_NEAR(v, 0.0f, 1e-5f);
  VAR_ALIGNED(v, kPiF / 4.0f, 2.0f, 1.0f);
  // Factors multiply sigmas before squaring: (2*1)^2 + (1*2)^2 for wind, (2*0.5)^2 for the
  // directly opposed current.
  EXPECT_NEAR(v, 4.0f + 4.0f + 1.0f, 1e-4f);
}

TEST_F(SourceArrays, ForceArraysDirectionsRangesAndAuxiliaryChain) {
  EquilbRecord& e = equilb();
  TPCM& t = tpcm();
  e.SXWND = 0.0f; e.SYWND = -5.0f;
  e.MODE_ROT_ANG = 0.3f;
  e.VESANG = kPiF / 2.0f;
  LINCOM.FCURNT_LNS = 7.0f;
  LINCOM.CURF_ANG_LINS = 0.0f;
  t.AUXFRC() = 1;
  t.CRDSYS() = 0;
  t.XVFRC() = 10.0f;  // global +x
  t.AXFC3() = 1;      // force 3 without force 2: cut by the chain
  t.XVFRC3() = 4.0f;
  e.SGSTUF[30] = 1.5f;
  float f[13], pv[13], pn[13], s1[13], s2[13], s3[13];
  // The filler 9 tells slots the routine writes from those it leaves alone.
  for (int i = 0; i < 13; ++i) s1[i] = s2[i] = s3[i] = 9.0f;
  GET_ENV_F_ARRAYS(f, pv, pn, s1, s2, s3);
  EXPECT_FLOAT_EQ(f[1], 5.0f);
  EXPECT_FLOAT_EQ(pv[1], -kPiF / 2.0f);
  EXPECT_EQ(pv[2], 0.0f);
  EXPECT_FLOAT_EQ(f[10], 7.0f);
  // Direction 0 less heading 90 degrees is stored here as 270, whereas slot 7 keeps -90; only pn
  // is held to [0, 2 pi).
  EXPECT_NEAR(pv[10], 3.0f * kPiF / 2.0f, 1e-5f);
  EXPECT_FLOAT_EQ(f[7], 10.0f);
  EXPECT_NEAR(pv[7], -kPiF / 2.0f, 1e-5f);  // global 0 seen from heading 90
  EXPECT_EQ(s1[7], 1.5f);
  EXPECT_EQ(f[9], 0.0f);
  EXPECT_EQ(s1[9], 0.0f);
  EXPECT_EQ(s1[3], 9.0f);
  for (int i = 0; i < 13; ++i) {
    EXPECT_GE(pn[i], 0.0f);
    EXPECT_LT(pn[i], 2.0f * kPiF);
  }
  EXPECT_NEAR(pn[2], 2.0f * kPiF - 0.3f, 1e-5f);
}

}  // namespace
