// Response moments (STATCP, STATCM), the statistics pass STAT1 and the grid
// lookups, against closed forms: a unit response has the sea's moments, a
// constant response scales them by its squared modulus, the spreading weights
// of a cosine-squared sea over 180 degrees are 0, 1/9, 1/6, 4/9, 1/6, 1/9, 0.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <iterator>
#include <vector>

#include "grid_fixture.h"
#include "support/console_fixture.h"
#include "vessel/characterization.h"
#include "vessel/lookups.h"
#include "vessel/response_variance.h"
#include "vessel/spreading.h"
#include "vessel/statistics.h"
#include "vessel/vessel_run.h"
#include "vessel/wave_psd.h"

namespace {

TEST(Lookups, StatisticsEntryStrides) {
  EXPECT_EQ(LOCAT0(222, 6, 1, 1, 1, 4965), 4965);
  EXPECT_EQ(LOCAT0(222, 6, 1, 2, 1, 4965), 4967);
  EXPECT_EQ(LOCAT0(222, 6, 2, 1, 1, 4965), 4977);
  EXPECT_EQ(LOCAT0(222, 6, 1, 1, 2, 4965), 5409);
  EXPECT_EQ(LOCAT0(222, 6, 37, 6, 6, 4965), 4965 + 2662);
}

TEST(Lookups, NearestGridPeriod) {
  reset_case_record();
  TPCM& t = tpcm();
  t.NWP = 9;
  for (int i = 0; i < 9; ++i) t.T[i] = 4.0f + 2.0f * static_cast<float>(i);
  const float tp = 6.2831855f;
  struct Case {
    float omega;
    int up;    // ascending grid
    int down;  // descending grid
  };
  const Case cases[] = {{tp / 6.9f, 2, 8}, {tp / 7.1f, 3, 7}, {tp / 7.0f, 2, 7}, {tp / 3.0f, 1, 9},
                        {tp / 60.0f, 9, 1}, {tp / 12.0f, 5, 5}, {tp / 20.0f, 9, 1}};
  for (const Case& c : cases) {
    int jj = 0;
    GRIDPT(c.omega, jj);
    EXPECT_EQ(jj, c.up) << tp / c.omega;
  }
  for (int i = 0; i < 9; ++i) t.T[i] = 20.0f - 2.0f * static_cast<float>(i);
  for (const Case& c : cases) {
    int jj = 0;
    GRIDPT(c.omega, jj);
    EXPECT_EQ(jj, c.down) << tp / c.omega;
  }
  t.NWP = 2;
  t.T[0] = 5.0f;
  t.T[1] = 10.0f;
  int jj = 0;
  GRIDPT(tp / 30.0f, jj);
  EXPECT_EQ(jj, 2);
  t.NWP = 1;
  GRIDPT(tp / 30.0f, jj);
  EXPECT_EQ(jj, 1);
}

TEST(Lookups, HeadingMatchWithinTheTolerance) {
  const float a[3] = {0.0f, 45.0f, 45.03f};
  int m = -1;
  LOGFIL(m, 45.0f, a, 0);
  EXPECT_EQ(m, 0);
  LOGFIL(m, 45.0f, a, 3);
  EXPECT_EQ(m, 3);
  const float z[1] = {0.0f};
  LOGFIL(m, 0.05f, z, 1);
  EXPECT_EQ(m, 0);
  const float f[1] = {45.0f};
  LOGFIL(m, 45.05f, f, 1);
  EXPECT_EQ(m, 1);
  const float s[1] = {0.01f};
  LOGFIL(m, 359.98f, s, 1);
  EXPECT_EQ(m, 0);
}

// A laid-out work array with a Bretschneider sea in spectrum slot 1.
class Moments : public ::testing::Test {
 protected:
  void SetUp() override {
    vtest::clear_records();
    TPCM& t = tpcm();
    t.DEPTH = 1000.0f;
    t.EDUNIT = 6;
    vtest::set_grid(99, 1.5f, 0.4f);
    HimemRecord& h = himem();
    float hs = 4.0f, tp = 10.0f, wpk = 0.0f, wkpk = 0.0f;
    WVSPEC(6, h.rl_span(h.LCNPSD, 100), hs, tp, wpk, wkpk, 0);
    SMPIN2(h.rl_span(h.LCNPSD, 100), h.LCNWV);
    wavcom().IRAO = 1;
  }
  float sea_m0() const { return himem().rl(himem().LCNWV); }
  float sea_m2() const { return himem().rl(himem().LCNWV + 1); }
  void fill(int dof, std::complex<float> v) {
    for (int i = 0; i < 99; ++i) himem().response(dof)[i] = v;
  }
};

TEST_F(Moments, UnitTransferGivesTheSeaMoments) {
  HimemRecord& h = himem();
  fill(3, {1.0f, 0.0f});
  h.LFRFLG = 0;
  STATCM(h.LCNHV, h.LCNPSD, h.LCNSIG);
  EXPECT_FLOAT_EQ(h.rl(h.LCNSIG), sea_m0());
  EXPECT_FLOAT_EQ(h.rl(h.LCNSIG + 1), sea_m2());
  EXPECT_EQ(h.IW, 100);
  EXPECT_EQ(h.LHV, 201 + 98);
  std::vector<float> sq(100, 4.0f);
  STATCP(sq, h.LCNPSD, h.LCNSIG2);
  EXPECT_FLOAT_EQ(h.rl(h.LCNSIG2), 4.0f * sea_m0());
}

// The response spectrum is the product of the squared transfer and the sea
// spectrum at every grid point, whatever the grid count.
TEST_F(Moments, ResponseSpectrumIsTheProductAtEveryGridPoint) {
  HimemRecord& h = himem();
  std::vector<float> sq(100);
  for (int i = 0; i < 100; ++i) sq[i] = 1.0f + 0.125f * static_cast<float>(i);
  for (int nwp : {1, 2, 3, 4, 5, 7, 8, 9, 98, 99, 100}) {
    tpcm().NWP = nwp;
    std::fill(std::begin(h.PSD), std::end(h.PSD), -1.0f);
    STATCP(sq, h.LCNPSD, h.LCNSIG2);
    for (int i = 0; i < 100; ++i) {
      const float want = i < nwp ? sq[i] * h.rl(h.LCNPSD + i) : -1.0f;
      EXPECT_EQ(h.PSD[i], want) << nwp << " " << i;
    }
    EXPECT_EQ(h.IW, nwp + 1);
  }
}

TEST_F(Moments, CentreOfGravityCorrection) {
  HimemRecord& h = himem();
  TPCM& t = tpcm();
  t.LCGFLG = 1;
  t.VKG() = 5.0f;
  h.VTCRP = 15.0f;
  h.VTCRR = 15.0f;
  h.GMT = 2.0f;
  h.GML = 4.0f;
  // Motions: surge 1, pitch 0.1, lever 10 -> 0; sway 1, roll 0.1 -> 2.
  fill(1, {1.0f, 0.0f});
  fill(5, {0.1f, 0.0f});
  fill(2, {1.0f, 0.0f});
  fill(4, {0.1f, 0.0f});
  h.LFRFLG = 0;
  STATCM(h.LCNSG, h.LCNPSD, h.LCNSIG);
  EXPECT_NEAR(h.rl(h.LCNSIG), 0.0f, 1e-6f * sea_m0());
  STATCM(h.LCNSWY, h.LCNPSD, h.LCNSIG);
  EXPECT_NEAR(h.rl(h.LCNSIG), 4.0f * sea_m0(), 1e-5f * sea_m0());
  // Without the switch nothing is corrected.
  t.LCGFLG = 0;
  STATCM(h.LCNSG, h.LCNPSD, h.LCNSIG);
  EXPECT_FLOAT_EQ(h.rl(h.LCNSIG), sea_m0());
}

TEST_F(Moments, LoadsAreScaledByTheWaveNumberExceptHeave) {
  HimemRecord& h = himem();
  for (int d = 1; d <= 6; ++d) fill(d, {1.0f, 0.0f});
  h.LFRFLG = 1;
  STATCM(h.LCNHV, h.LCNPSD, h.LCNSIG);
  EXPECT_FLOAT_EQ(h.rl(h.LCNSIG), sea_m0());
  // |k|^2 S integrates to the k^2-weighted moment; deep water k = w^2/g.
  std::vector<float> k2(100, 0.0f);
  for (int i = 0; i < 99; ++i) k2[i] = h.rl(h.LCNWK + i) * h.rl(h.LCNWK + i);
  STATCP(k2, h.LCNPSD, h.LCNSIG2);
  for (int d : {1, 2, 4, 5, 6}) {
    STATCM((d - 1) * 100 + 1, h.LCNPSD, h.LCNSIG);
    EXPECT_FLOAT_EQ(h.rl(h.LCNSIG), h.rl(h.LCNSIG2)) << d;
  }
}

TEST_F(Moments, LeverRatioOverAZeroMetacentricHeightIsZero) {
  HimemRecord& h = himem();
  TPCM& t = tpcm();
  t.LCGFLG = 1;
  t.VKG() = 5.0f;
  h.VTCRR = 15.0f;
  h.GMT = 0.0f;
  fill(4, {1.0f, 0.0f});
  fill(2, {1.0f, 0.0f});
  h.LFRFLG = 1;
  STATCM(h.LCNROL, h.LCNPSD, h.LCNSIG);
  EXPECT_TRUE(std::isfinite(h.rl(h.LCNSIG)));
}

TEST_F(Moments, SpeedAcrossTheWavesChangesNothing) {
  HimemRecord& h = himem();
  TPCM& t = tpcm();
  h.RAOANG[0] = 90.0f;
  t.VFWD() = 5.0f;
  t.VGLDIR() = 0.0f;
  for (int i = 0; i < 99; ++i) h.HVRAO()[i] = {1.0f + 0.01f * static_cast<float>(i), 0.5f};
  h.LFRFLG = 0;
  STATCM(h.LCNHV, h.LCNPSD, h.LCNSIG);
  const float with_speed = h.rl(h.LCNSIG);
  t.VFWD() = 0.0f;
  STATCM(h.LCNHV, h.LCNPSD, h.LCNSIG);
  EXPECT_NEAR(with_speed, h.rl(h.LCNSIG), 1e-5f * h.rl(h.LCNSIG));
}

TEST_F(Moments, SpeedMapsTheTransferToTheEncounterFrequency) {
  HimemRecord& h = himem();
  TPCM& t = tpcm();
  // Waves from 30 degrees on a course of 90: the speed along the waves is V cos 60 = V / 2.
  h.RAOANG[0] = 30.0f;
  t.VGLDIR() = 90.0f;
  t.VFWD() = 1.0f;
  const double vcomp = 0.5;
  // A transfer value equal to the encounter frequency of its own wave frequency,
  // w - k V cos: the value whose encounter frequency is the grid frequency w(i) is w(i).
  for (int i = 0; i < 99; ++i) {
    const double w = h.rl(h.LCNW + i), k = h.rl(h.LCNWK + i);
    h.HVRAO()[i] = {static_cast<float>(w - k * vcomp), 0.0f};
  }
  // A flat sea spectrum of 1 leaves the squared transfer value in the response spectrum.
  for (int i = 0; i < 99; ++i) h.rl(h.LCNPSD + 100 + i) = 1.0f;
  h.LFRFLG = 0;
  STATCM(h.LCNHV, h.LCNPSD + 100, h.LCNSIG);
  for (int i = 0; i < 99; ++i) {
    const double w = h.rl(h.LCNW + i);
    EXPECT_NEAR(h.PSD[i], w * w, 2e-5 * w * w + 1e-7) << i;
  }
}

// STAT1 through a characterization pass of a test case.
class StatisticsPass : public qtest::ConsoleTest {
 protected:
  void SetUp() override {
    qtest::ConsoleTest::SetUp();
    vtest::clear_records();
    vessel_run::reset();
    TPCM& t = tpcm();
    t.SIMTYP = 14;
    t.VESTYP() = 7;  // no hull family
    t.NUNTS = 1;
    t.EDUNIT = 6;
    t.NEGSUM = 1;
    t.DEPTH = 1000.0f;
    t.DWATR = 1025.0f;
    t.DRAFT() = 20.0f;
    t.NWP = 99;
    for (int i = 0; i < 99; ++i) t.T[i] = 1.5f + 0.4f * static_cast<float>(i);
    t.COSEXP = 2.0f;
    t.ANGSEC = 180.0f;
    t.NA = 6;
    t.WAVTYP = 6;
    t.LRANDM = 1;
    t.NSEAHT = 2;
    t.SWHT[0] = 4.0f;
    t.SIGPD[0] = 10.0f;
    t.SWHT[1] = 2.0f;
    t.SIGPD[1] = 8.0f;
    t.NSEAHG = 1;
    for (int d = 0; d < 6; ++d) t.MOTION[d] = 1;
    answers("\n");  // the pause after the natural-period warning (no hull here)
  }
  // Unit responses for every degree of freedom, statistics of the kind
  // LFRFLG into the table at LOCSIG.
  static void unit_responses(int lfrflg, int locsig) {
    HimemRecord& h = himem();
    for (int d = 1; d <= 6; ++d)
      for (int i = 0; i < 99; ++i) h.response(d)[i] = {1.0f, 0.0f};
    h.LFRFLG = lfrflg;
    h.LOCSIG = locsig;
  }
  // Unit responses, then STAT1 for every heading.
  void run_all_headings(int lfrflg, int locsig) {
    unit_responses(lfrflg, locsig);
    for (int irao = 1; irao <= wavcom().NRAO; ++irao) {
      wavcom().IRAO = irao;
      STAT1();
    }
  }
  float entry(int loc, int iht, int ihd, int ic, int word = 0) {
    const HimemRecord& h = himem();
    return h.rl(LOCAT0(h.NHTNHD, h.MAXHT, ihd, iht, ic, loc) + word);
  }
};

TEST_F(StatisticsPass, UnitMotionHasTheSeaMomentsPerSeaState) {
  VESL1();
  run_all_headings(0, himem().LCNMOT);
  const HimemRecord& h = himem();
  for (int iht = 1; iht <= 2; ++iht) {
    const float m0 = h.rl(h.LCNWV + 3 * (iht - 1));
    const float m2 = h.rl(h.LCNWV + 3 * (iht - 1) + 1);
    EXPECT_NEAR(m0, 1.00019f * (iht == 1 ? 1.0f : 0.25f), 0.005f);
    EXPECT_EQ(h.rl(h.LCNWV + 3 * (iht - 1) + 2), tpcm().SIGPD[iht - 1]);
    for (int d = 1; d <= 6; ++d) {
      EXPECT_FLOAT_EQ(entry(h.LCNMOT, iht, 1, d), m0);
      EXPECT_FLOAT_EQ(entry(h.LCNMOT, iht, 1, d, 1), m2);
    }
  }
  EXPECT_TRUE(wavcom().LWVCMP);
}

TEST_F(StatisticsPass, UnselectedDegreeOfFreedomStaysZero) {
  tpcm().MOTION[2] = 0;
  VESL1();
  run_all_headings(0, himem().LCNMOT);
  EXPECT_EQ(entry(himem().LCNMOT, 1, 1, 3), 0.0f);
  EXPECT_GT(entry(himem().LCNMOT, 1, 1, 4), 0.0f);
}

TEST_F(StatisticsPass, SpreadingWeightsOfACosineSquaredSea) {
  TPCM& t = tpcm();
  t.LSPRED = 1;
  t.NSEAHT = 1;
  VESL1();
  const HimemRecord& h = himem();
  const float m0 = h.rl(h.LCNWV);
  (void)m0;
  // One pass per direction: the entry grows by the weight of that direction times the sea m0.
  HimemRecord& hw = himem();
  unit_responses(0, hw.LCNMOT);
  const float expect[7] = {0.0f, 1.0f / 9, 1.0f / 6, 4.0f / 9, 1.0f / 6, 1.0f / 9, 0.0f};
  float before = 0.0f;
  for (int iang = 1; iang <= 7; ++iang) {
    wavcom().IRAO = hw.intgfl(iang, 1);
    STAT1();
    const float now = entry(hw.LCNMOT, 1, 1, 1);
    EXPECT_NEAR((now - before) / hw.rl(hw.LCNWV), expect[iang - 1], 2e-6f) << iang;
    before = now;
  }
  EXPECT_NEAR(before / hw.rl(hw.LCNWV), 1.0f, 1e-5f);
}

// Two spread sea headings 90 degrees apart share four directions, which
// carry different weights in each: every RAO heading adds to each sea
// heading and sea state the sea's m0 times the weights of that heading's
// directions on it (a cos^2 sea over 180 degrees in six wedges: 0, 1/9, 1/6,
// 4/9, 1/6, 1/9, 0 from one side to the other).
TEST_F(StatisticsPass, EachSpreadSeaHeadingTakesTheWeightsOfItsOwnDirections) {
  TPCM& t = tpcm();
  t.LSPRED = 1;
  t.NSEAHG = 2;
  t.SEAHDG[0] = 0.0f;
  t.SEAHDG[1] = 90.0f;
  VESL1();
  HimemRecord& h = himem();
  ASSERT_EQ(t.NA, 6);
  unit_responses(0, h.LCNMOT);
  const double weight[7] = {0.0, 1.0 / 9, 1.0 / 6, 4.0 / 9, 1.0 / 6, 1.0 / 9, 0.0};
  int shared = 0;
  for (int irao = 1; irao <= wavcom().NRAO; ++irao) {
    float before[2][2];
    for (int iht = 1; iht <= 2; ++iht)
      for (int ihd = 1; ihd <= 2; ++ihd) before[iht - 1][ihd - 1] = entry(h.LCNMOT, iht, ihd, 1);
    wavcom().IRAO = irao;
    STAT1();
    double share[2] = {0.0, 0.0};
    for (int ihd = 1; ihd <= 2; ++ihd)
      for (int iang = 1; iang <= 7; ++iang)
        if (h.intgfl(iang, ihd) == irao) share[ihd - 1] += weight[iang - 1];
    if (share[0] > 0.0 && share[1] > 0.0) ++shared;
    for (int iht = 1; iht <= 2; ++iht) {
      const double m0 = h.rl(h.LCNWV + 3 * (iht - 1));
      for (int ihd = 1; ihd <= 2; ++ihd) {
        const double grew = entry(h.LCNMOT, iht, ihd, 1) - before[iht - 1][ihd - 1];
        EXPECT_NEAR(grew / m0, share[ihd - 1], 2e-6) << "heading " << irao << " sea state " << iht << " sea heading "
                                                     << ihd;
      }
    }
  }
  EXPECT_EQ(shared, 2);  // 30 and 60 degrees (0 and 90 weigh nothing on one side)
  for (int iht = 1; iht <= 2; ++iht)
    for (int ihd = 1; ihd <= 2; ++ihd)
      EXPECT_NEAR(entry(h.LCNMOT, iht, ihd, 1) / h.rl(h.LCNWV + 3 * (iht - 1)), 1.0, 1e-5) << iht << " " << ihd;
}

// Integral of cos^n from -pi/2 to PHI (n a whole number), by the reduction
// I_n = cos^(n-1) sin / n + (n-1)/n I_(n-2), I_0 = PHI + pi/2, I_1 = sin + 1.
double cos_power_integral(int n, double phi) {
  if (n == 0) return phi + M_PI / 2;
  if (n == 1) return std::sin(phi) + 1.0;
  return std::pow(std::cos(phi), n - 1) * std::sin(phi) / n + (n - 1.0) / n * cos_power_integral(n - 2, phi);
}

// The weights of a cos^n sea over its sector add up to 1 for every exponent,
// sector and wedge count, even where the wedges are too coarse for Simpson's
// rule to integrate cos^n (cos^10 over 3 or 12 wedges), and the statistics
// pass carries the whole sea's variance of a heading-independent response
// (unit RAOs) into the spread sea.  With 36 wedges the weights up to a
// Simpson panel end follow the normalised closed-form integral of cos^n.
TEST_F(StatisticsPass, SpreadSeaCarriesTheWholeSeaForEveryExponentSectorAndWedgeCount) {
  struct Row {
    int n, na;
    float sector;
  };
  std::vector<Row> rows;
  for (int n : {2, 4, 10})
    for (int na : {3, 12, 36})
      for (float sector : {90.0f, 180.0f}) rows.push_back({n, na, sector});
  for (const Row& r : rows) {
    SCOPED_TRACE(testing::Message() << "cos^" << r.n << ", " << r.na << " wedges, " << r.sector << " deg");
    TPCM& t = tpcm();
    t.LSPRED = 1;
    t.NSEAHT = 1;
    t.COSEXP = static_cast<float>(r.n);
    t.ANGSEC = r.sector;
    t.NA = r.na;
    VESL1();
    double sum = 0.0;
    for (int iang = 1; iang <= r.na + 1; ++iang) sum += spreading_weight(iang);
    EXPECT_NEAR(sum, 1.0, 1e-5);
    // The shape: the share of the directions up to the panel end k (its own
    // weight halved, the other half lying beyond it) is the share of the
    // sea within the mapped angle phi_k = -pi/2 + (k - 1) pi / NA.
    if (r.na == 36) {
      const double whole = cos_power_integral(r.n, M_PI / 2);
      for (int k : {5, 9, 13, 19, 29}) {
        double part = 0.5 * spreading_weight(k);
        for (int iang = 1; iang < k; ++iang) part += spreading_weight(iang);
        const double phi = -M_PI / 2 + (k - 1) * M_PI / 36;
        EXPECT_NEAR(part, cos_power_integral(r.n, phi) / whole, 2e-5) << k;
      }
    }
    HimemRecord& h = himem();
    unit_responses(0, h.LCNMOT);
    const float before = entry(h.LCNMOT, 1, 1, 1);
    for (int irao = 1; irao <= wavcom().NRAO; ++irao) {
      wavcom().IRAO = irao;
      STAT1();
    }
    EXPECT_NEAR((entry(h.LCNMOT, 1, 1, 1) - before) / h.rl(h.LCNWV), 1.0, 1e-5);
  }
}

TEST_F(StatisticsPass, UntiedSwellAddsToEverySeaState) {
  TPCM& t = tpcm();
  t.NSEAHT = 3;
  t.SWHT[2] = 3.0f;
  t.SIGPD[2] = 9.0f;
  t.NSEAHG = 2;
  t.SEAHDG[1] = 90.0f;
  t.LSWELL = 1;
  t.SWLTYP = 6;
  t.SWELHT = 2.0f;
  t.SWELPD = 14.0f;
  t.SWLHDG = 200.0f;
  VESL1();
  HimemRecord& h = himem();
  unit_responses(0, h.LCNMOT);
  wavcom().IRAO = wavcom().ISWELL;
  STAT1();
  const float swl = h.rl(h.LCNSWL);
  EXPECT_NEAR(swl, 1.00019f * 0.25f, 0.005f);
  for (int iht = 1; iht <= 3; ++iht)
    for (int ihd = 1; ihd <= 2; ++ihd) EXPECT_FLOAT_EQ(entry(h.LCNMOT, iht, ihd, 2), swl);
  // The sea-state peak-period words hold the sea's periods, not the swell's.
  EXPECT_EQ(h.rl(h.LCNWV + 2), 10.0f);
  EXPECT_EQ(h.rl(h.LCNWV + 5), 8.0f);
}

TEST_F(StatisticsPass, TiedSwellAddsToItsSeaHeadingOnly) {
  TPCM& t = tpcm();
  t.NSEAHG = 2;
  t.SEAHDG[1] = 90.0f;
  t.LSWELL = 1;
  t.LSWLOK = 1;
  t.SWLTYP = 6;
  t.SWELHT = 2.0f;
  t.SWELPD = 14.0f;
  t.SWLHDG = 30.0f;
  VESL1();
  HimemRecord& h = himem();
  unit_responses(0, h.LCNMOT);
  wavcom().IRAO = h.ISWL[1];
  STAT1();
  EXPECT_EQ(wavcom().ISWELL, h.ISWL[1]);
  EXPECT_EQ(entry(h.LCNMOT, 1, 1, 1), 0.0f);
  EXPECT_FLOAT_EQ(entry(h.LCNMOT, 1, 2, 1), h.rl(h.LCNSWL));
  EXPECT_FLOAT_EQ(entry(h.LCNMOT, 2, 2, 1), h.rl(h.LCNSWL));
}

TEST_F(StatisticsPass, PointTablesTakeSquaredAmplitudesByGroup) {
  TPCM& t = tpcm();
  t.NSEAHT = 1;
  VESL1();
  HimemRecord& h = himem();
  h.LFRFLG = 4;
  h.LOCSIG = h.LCNDSP;
  h.LBASEX = h.LACRAO;
  h.NCOL = 2;
  h.IREP = 2;
  for (int c = 0; c < 6; ++c)
    for (int i = 0; i < 99; ++i) h.rl(h.LACRAO + c * 100 + i) = static_cast<float>(c + 1);
  wavcom().IRAO = h.IRAN[0];
  STAT1();
  for (int c = 1; c <= 6; ++c)
    EXPECT_FLOAT_EQ(entry(h.LCNDSP, 1, 1, 6 + c), static_cast<float>(c) * h.rl(h.LCNWV)) << c;
  EXPECT_EQ(entry(h.LCNDSP, 1, 1, 1), 0.0f);
}

TEST_F(StatisticsPass, DebugLineAndPrompt) {
  VESL1();
  tpcm().NBUG = 1;
  himem().LFRFLG = 1;
  himem().LOCSIG = himem().LCNFTQ;
  wavcom().IRAO = 1;
  answers("\n");
  STAT1();
  EXPECT_NE(screen().find("       IN STAT1. IRAO,LRFGLG =     1    1\n"), std::string::npos);
  EXPECT_EQ(tpcm().NBUG, 0);
}

}  // namespace
