// The disc-buoy motion RAOs: the zero yaw, the encounter frequency, the
// oscillator at resonance and at long periods, and the equal-energy surge
// correction against energy tables of known springs.
#include <gtest/gtest.h>

#include <cmath>
#include <complex>

#include "disc_fixture.h"
#include "hulls/disc/disc_raos.h"
#include "support/console_fixture.h"

namespace {

using cf = std::complex<float>;
using disctest::kPi;
using disctest::kR;

const cf kExcite[6] = {{0.8f, 0.3f}, {0.4f, -0.2f}, {1.0f, 0.5f}, {0.3f, 0.1f}, {0.6f, -0.4f}, {1e-10f, 1e-10f}};

class DiscRaos : public qtest::ConsoleTest {
 protected:
  void SetUp() override {
    qtest::ConsoleTest::SetUp();
    disctest::buoy_case();
    HimemRecord& h = himem();
    const float g = wavcom().G;
    h.XSCALE = kR;
    h.HCONST = kR * kR * kR;
    h.PCONST = h.HCONST * kR * kR;
    h.CSG = h.CSW = 0.5f;
    h.HVM1 = kPi * kR * kR * disctest::kDraft;
    h.PTCH1 = h.ROL1 = 3.0f * h.HVM1;
    h.HC = g * kPi * kR * kR;
    h.PRMT = h.RRMT = 2.0f * h.HVM1 * g;
    h.SGMAS = 1.5f * h.HVM1;
    h.HVMAS = 2.0f * h.HVM1;
    h.PTCHI = h.ROLI = 3.5f * h.HVM1;
    h.WH = 1.5f;
    h.WP = h.WR = 1.1f;
    h.WSG = h.WSW = 0.2f;
    h.GAMHEV = 0.1f;
    h.GAMPIT = h.GAMROL = 0.05f;
    h.GAMSRG = h.GAMSWY = 0.3f;
    h.RAOANG[0] = 30.0f;
    wavcom().IRAO = 1;
  }
  void excite() {
    HimemRecord& h = himem();
    for (int i = 0; i < tpcm().NWP; ++i)
      for (int d = 1; d <= 6; ++d) h.response(d)[i] = kExcite[d - 1];
  }
  cf heave(int i) { return himem().HVRAO()[i - 1]; }
};

TEST_F(DiscRaos, YawIsZeroAndIwEndsPastTheGrid) {
  for (int fb : {0, 1}) {
    tpcm().MORFBK() = fb;
    excite();
    DSKRAO();
    const HimemRecord& h = himem();
    for (int i = 0; i < tpcm().NWP; ++i) EXPECT_EQ(h.YWRAO()[i], cf(0.0f, 0.0f));
    EXPECT_EQ(h.IW, tpcm().NWP + 1);
  }
}

TEST_F(DiscRaos, NoPeriodsChangeNothing) {
  excite();
  tpcm().NWP = 0;
  DSKRAO();
  EXPECT_EQ(himem().IW, 1);
  EXPECT_EQ(himem().HVRAO()[0], kExcite[2]);
}

// A heave period and damping given, with no added mass: at the grid
// frequency equal to the heave frequency the modulus is |A| s / (gamma w0).
TEST_F(DiscRaos, ResonanceAndTheEncounterFrequency) {
  TPCM& t = tpcm();
  HimemRecord& h = himem();
  const int j = 17;
  h.HCONST = 0.0f;
  h.WH = wavcom().W[j - 1];
  t.LHVPRD() = 1;
  t.LHVDMP() = 1;
  t.HVDAMP() = 4.0f;
  const float s = h.HC / h.HVM1, gamma = 0.08f * h.WH;
  excite();
  DSKRAO();
  EXPECT_NEAR(std::abs(heave(j)), std::abs(kExcite[2]) * s / (gamma * h.WH), 1e-4f * std::abs(heave(j)));
  // Resonance: the response lags the force by 90 degrees.
  const cf ratio = heave(j) / kExcite[2];
  EXPECT_NEAR(ratio.real(), 0.0f, 1e-4f * std::abs(ratio));
  // Under way along the waves the encounter frequency leaves the resonance.
  t.VFWD() = 3.0f;
  t.VGLDIR() = 30.0f;
  excite();
  DSKRAO();
  EXPECT_LT(std::abs(heave(j)), 0.5f * std::abs(kExcite[2]) * s / (gamma * h.WH));
  // Moving square to the waves (headings in degrees) leaves the resonance.
  t.VGLDIR() = 30.0f - 90.0f;
  excite();
  DSKRAO();
  EXPECT_NEAR(std::abs(heave(j)), std::abs(kExcite[2]) * s / (gamma * h.WH), 1e-3f * std::abs(heave(j)));
}

TEST_F(DiscRaos, ComputedHeaveFollowsTheWaveAtLongPeriods) {
  vtest::set_grid(5, 200.0f, 100.0f);
  excite();
  DSKRAO();
  for (int i = 1; i <= 5; ++i) EXPECT_NEAR(std::abs(heave(i) - kExcite[2]), 0.0f, 5e-3f) << i;
  EXPECT_LT(std::abs(heave(5) - kExcite[2]), std::abs(heave(1) - kExcite[2]));
}

class DiscSurgeCorrection : public DiscRaos {
 protected:
  void SetUp() override {
    DiscRaos::SetUp();
    vtest::set_grid(1, 10.0f, 1.0f);
    TPCM& t = tpcm();
    t.MORFBK() = 1;
    t.SGK() = 50.0f;
    excite();
    DSKRAO();  // XTRMWV 0: no correction, and no table needed
    linear_ = himem().SGRAO()[0];
    wavcom().XTRMWV = 1.0f / std::abs(linear_);  // a linear excursion of 1
  }
  // Energy table of a linear spring K, steps of 0.05.
  void table(float k) {
    LINCOM.WVOFST[0] = 0.05f;
    for (int i = 1; i <= 90; ++i) {
      const float x = 0.05f * static_cast<float>(i - 1);
      LINCOM.WFERGF[i - 1] = 0.5f * k * x * x;
    }
  }
  cf linear_;
};

TEST_F(DiscSurgeCorrection, StifferMooringShrinksBothPartsAlike) {
  table(4.0f * 50.0f);  // equal energy at half the offset
  excite();
  DSKRAO();
  const cf c = himem().SGRAO()[0];
  EXPECT_NEAR(std::abs(c) / std::abs(linear_), 0.5f, 0.01f);
  EXPECT_NEAR(std::arg(c), std::arg(linear_), 1e-6f);
}

TEST_F(DiscSurgeCorrection, SofterMooringNeverEnlarges) {
  table(50.0f / 4.0f);  // equal energy at twice the offset
  excite();
  DSKRAO();
  EXPECT_EQ(himem().SGRAO()[0], linear_);
}

// A specified surge period: SGK holds the period, and the linear spring the
// offsets are compared with is the one of that period, RHOWTR SGMAS WSG^2.
TEST_F(DiscSurgeCorrection, SpecifiedPeriodComparesWithItsOwnSpring) {
  TPCM& t = tpcm();
  HimemRecord& h = himem();
  t.LSGPRD() = 1;
  t.SGK() = 60.0f;
  h.WSG = 6.2831855f / 60.0f;
  wavcom().XTRMWV = 0.0f;
  excite();
  DSKRAO();
  const cf lin = h.SGRAO()[0];
  wavcom().XTRMWV = 1.0f / std::abs(lin);
  table(4.0f * wavcom().RHOWTR * h.SGMAS * h.WSG * h.WSG);  // equal energy at half the offset
  excite();
  DSKRAO();
  EXPECT_NEAR(std::abs(h.SGRAO()[0]) / std::abs(lin), 0.5f, 0.01f);
}

// The energy table of the buoy has a uniform offset step whatever the
// mooring: a single-point-mooring case reads it the same way.
TEST_F(DiscSurgeCorrection, SinglePointMooringReadsTheUniformTable) {
  tpcm().LSPM() = 1;
  table(4.0f * 50.0f);
  excite();
  DSKRAO();
  EXPECT_NEAR(std::abs(himem().SGRAO()[0]) / std::abs(linear_), 0.5f, 0.01f);
}

}  // namespace
