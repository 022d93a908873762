// The slow-drift system at the mean equilibrium: stiffness by finite
// differences, natural frequencies by model, the infinite-period question.
#include "lowfreq/driver/slow_drift_system.h"

#include <gtest/gtest.h>

#include <cmath>

#include "analysis/equilibrium.h"
#include "analysis/mooring_fixture.h"
#include "lowfreq/driver/square_law.h"
#include "linestatics/spring.h"
#include "lowfreq/energy.h"
#include "vessel/motion_stats.h"
#include "vessel/wave_grid.h"

namespace {

using namespace slowdrift;

class SlowDriftSystemTest : public mt::MooringTest {
 protected:
  void SetUp() override {
    MooringTest::SetUp();
    reset_energy();
    reset_motion_stats();
    reset_wave_grid();
    wavcom().G = 9.8f;
    TPCM& t = tpcm();
    t.DISPL() = 9800.0f;  // mass 1000
    t.YGYR() = 20.0f;
    t.VESTYP() = 2;
    pascom().CMYAW = 1.0f;
  }
  void springs(float kx, float ky, float kz) {
    ergcom().SPRNGX = kx;
    ergcom().SPRNGY = ky;
    ergcom().SPRNGZ = kz;
  }
  // The mean loads, the virtual masses and the natural frequencies of the
  // case at rest, in the driver's order; the modal frame they used.
  ModalFrame modes_at_rest() {
    const Variants v = variants_of_case();
    mean_loads_at_equilibrium(v);
    const ModalFrame m = virtual_masses(0.0f);
    natural_frequencies(v, m, 0.0f);
    return m;
  }
};

TEST_F(SlowDriftSystemTest, SurgeStiffnessOfTheFourLineSpreadByTenthSteps) {
  spread();
  const linestatics::YawMoment old = linestatics::bind_yaw_moment(+[](float) { return 0.0f; });
  const Variants v = variants_of_case();
  const ModalFrame m = virtual_masses(0.0f);
  mooring_stiffness(v, m);
  linestatics::bind_yaw_moment(old);
  const double kx = 2 * k + 2 * H0 / s0;  // 20.2
  EXPECT_NEAR(ergcom().SPRNGX, kx, 0.005 * kx);
  EXPECT_NEAR(ergcom().SPRNGY, kx, 0.005 * kx);
  EXPECT_EQ(ergcom().SPRNGX_L, ergcom().SPRNGX);
  EXPECT_GT(ergcom().SPRNGZ, 0.0f);
}

TEST_F(SlowDriftSystemTest, LegacySpreadFrequenciesAreTheUncoupledOnes) {
  tpcm().LEGACY_ID = 1;
  equilb().XCGVAR = 3.0f;
  equilb().YCGVAR = 4.0f;
  springs(40.0f, 90.0f, 6.4e5f);
  modes_at_rest();
  EXPECT_FLOAT_EQ(mode_slot(1, slot::kFrequency), std::sqrt(40.0f / 1000.0f));
  EXPECT_FLOAT_EQ(mode_slot(2, slot::kFrequency), std::sqrt(90.0f / 1000.0f));
  EXPECT_FLOAT_EQ(mode_slot(3, slot::kFrequency), std::sqrt(6.4e5f / 4.0e5f));
  EXPECT_FLOAT_EQ(mode_slot(1, mode_group::kPeriod), 6.2831855f / std::sqrt(0.04f));
  EXPECT_FLOAT_EQ(ergcom().REQLIB, 5.0f);
  EXPECT_EQ(screen(), "");
}

// The coupled equations are scaled by the offset distance; a vessel at the
// origin takes the floor 0.001 DEPTH, and the frequencies do not depend on it.
TEST_F(SlowDriftSystemTest, AtTheOriginTheFrequenciesAreFiniteAndFreeOfTheFloor) {
  springs(40.0f, 90.0f, 6.4e5f);
  float w[2][3];
  for (int run = 0; run < 2; ++run) {
    tpcm().DEPTH = run == 0 ? 1000.0f : 10000.0f;
    const Variants v = variants_of_case();
    mean_loads_at_equilibrium(v);
    const ModalFrame m = virtual_masses(10.0f);
    EXPECT_FLOAT_EQ(m.r0_m, 0.001f * tpcm().DEPTH);
    const NaturalModes n = natural_frequencies(v, m, 10.0f);
    EXPECT_TRUE(std::isfinite(n.Frs_m));
    for (int k2 = 1; k2 <= 3; ++k2) {
      w[run][k2 - 1] = mode_slot(k2, slot::kFrequency);
      EXPECT_TRUE(std::isfinite(w[run][k2 - 1]) && w[run][k2 - 1] > 0.0f) << k2;
    }
  }
  for (int k2 = 0; k2 < 3; ++k2) EXPECT_NEAR(w[0][k2], w[1][k2], 1e-4f * w[0][k2]) << k2;
  EXPECT_EQ(ergcom().REQLIB, 0.0f);
  EXPECT_EQ(ergcom().SRGOFF, 0.0f);
}

TEST_F(SlowDriftSystemTest, ANegativeYawStiffnessAsksOnceAndAbortStops) {
  tpcm().LEGACY_ID = 1;
  springs(40.0f, 90.0f, -1.0f);
  const Variants v = variants_of_case();
  const ModalFrame m = virtual_masses(0.0f);
  answers("\n");
  natural_frequencies(v, m, 0.0f);
  EXPECT_EQ(screen().find("Surge"), std::string::npos);
  EXPECT_NE(screen().find("\n ++> Infinite Yaw period in QDYNAM\n     Check data file before proceeding?\n\n"),
            std::string::npos)
      << screen();
  springs(0.0f, 90.0f, -1.0f);
  answers("A\n");
  EXPECT_EQ(stop_status([&] { natural_frequencies(v, m, 0.0f); }), qio::kExitAbort);
}

}  // namespace

namespace {

TEST_F(SlowDriftSystemTest, AnInfinitePeriodStopsAServerRun) {
  tpcm().LEGACY_ID = 1;
  springs(0.0f, 90.0f, 6.4e5f);
  const Variants v = variants_of_case();
  const ModalFrame m = virtual_masses(0.0f);
  ASSERT_EQ(qio::open_unit(41, "Diagnostics.qrpt", qio::Form::Text, qio::Mode::Write), 0);
  tpcm().EDUNIT = 41;
  EXPECT_EQ(stop_status([&] { natural_frequencies(v, m, 0.0f); }), qio::kExitError);
  qio::close_unit(41);
  EXPECT_EQ(screen(), "");
  EXPECT_NE(qtest::slurp("Diagnostics.qrpt").find(" ++> Infinite Surge period in QDYNAM\r\n"), std::string::npos);
}

}  // namespace

namespace {

// With no yaw arm and the offset along an axis of the hull the three modes of
// the coupled model separate: each frequency is sqrt(K / M) with the mass
// along, across the offset and the yaw inertia, whichever way the offset
// points relative to the hull.
TEST_F(SlowDriftSystemTest, CurrentModelWithoutArmOrCouplingGivesTheUncoupledFrequencies) {
  TPCM& t = tpcm();
  t.VESTYP() = 5;
  t.SEMI_LIKE() = 1;
  pascom().CMSRG = 1.2f;  // Mx 1200
  pascom().CMSWY = 1.6f;  // My 1600
  pascom().CMYAW = 1.0f;  // yaw inertia 4E5
  springs(40.0f, 90.0f, 6.4e5f);
  struct Case { float X, Y, Mr, Mp; };
  const Case cases[] = {{5.0f, 0.0f, 1200.0f, 1600.0f}, {0.0f, 5.0f, 1600.0f, 1200.0f}};
  for (const Case& c : cases) {
    equilb().XCGVAR = c.X;
    equilb().YCGVAR = c.Y;
    modes_at_rest();
    EXPECT_NEAR(mode_slot(1, slot::kFrequency), std::sqrt(40.0 / c.Mr), 1e-4 * std::sqrt(40.0 / c.Mr)) << c.Y;
    EXPECT_NEAR(mode_slot(2, slot::kFrequency), std::sqrt(90.0 / c.Mp), 1e-4 * std::sqrt(90.0 / c.Mp)) << c.Y;
    EXPECT_NEAR(mode_slot(3, slot::kFrequency), std::sqrt(1.6), 1e-4 * std::sqrt(1.6)) << c.Y;
    EXPECT_FLOAT_EQ(equilb().WLF_EFF, mode_slot(1, slot::kFrequency));
    EXPECT_FLOAT_EQ(ergcom().SRGOFF, -5.0f);
  }
  EXPECT_EQ(screen(), "");
}

// The legacy single-point pair without a yaw arm: no coupling, so the pair is
// the larger and the smaller of the sway and yaw frequencies.
TEST_F(SlowDriftSystemTest, LegacySinglePointPairWithoutYawArm) {
  TPCM& t = tpcm();
  t.LEGACY_ID = 1;
  t.LSPM() = 1;
  t.SIMTYP = 15;
  equilb().XCGVAR = 6.0f;
  equilb().YAWARM = 0.0f;
  springs(40.0f, 90.0f, 6.4e5f);  // sway 0.3, yaw sqrt(1.6)
  modes_at_rest();
  EXPECT_NEAR(mode_slot(1, slot::kFrequency), 0.2f, 1e-6f);
  EXPECT_NEAR(mode_slot(2, slot::kFrequency), 0.3f, 1e-6f);
  EXPECT_NEAR(mode_slot(3, slot::kFrequency), std::sqrt(1.6f), 1e-6f);
  // The report's yaw spring is the yaw frequency squared times the inertia.
  EXPECT_NEAR(ergcom().SPRNGZ_L, 1.6f * 4.0e5f, 1.0f);
}

// Legacy spread mooring, offset across the hull: the effective slow-drift
// frequency is the sway frequency.
TEST_F(SlowDriftSystemTest, LegacySpreadOffsetAbeamTakesTheSwayFrequencyAsEffective) {
  tpcm().LEGACY_ID = 1;
  equilb().YCGVAR = 5.0f;
  springs(40.0f, 90.0f, 6.4e5f);
  modes_at_rest();
  EXPECT_NEAR(equilb().WLF_EFF, 0.3f, 1e-6f);
}

}  // namespace

namespace {

// The slow-drift masses take the platform's own mass: a platform held down by
// tendons (case types 14 and 17) or by a phantom weight accelerates its
// displacement less that pull, plus the hull's added mass; every other vessel
// its displacement.  Mass 1000 (DISPL 9800, g 9.8), yaw gyradius 20; the
// legacy spread model separates the modes, so each period is
// 2 pi sqrt((own + added) / K).
TEST_F(SlowDriftSystemTest, HeldDownPlatformsMoveTheirOwnMassPlusTheAddedMass) {
  struct Case {
    const char* name;
    int simtyp, vestyp, phantom;
    float tlpwght, tension;  // pascom TLPWGHT, phantom weight (force units)
    double own;              // own mass
  };
  const Case cases[] = {
      {"tension-leg platform", 14, 5, 0, 6860.0f, 0.0f, 700.0},
      {"tendon spar", 17, 6, 0, 8820.0f, 0.0f, 900.0},
      {"semisubmersible with a phantom weight", 12, 3, 1, 0.0f, 2450.0f, 750.0},
      {"semisubmersible", 12, 3, 0, 0.0f, 0.0f, 1000.0},
  };
  const double added[3] = {800.0, 600.0, 0.5 * 1000.0 * 400.0};  // surge, sway, yaw (about the centre)
  const double K[3] = {40.0, 90.0, 6.4e5};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TPCM& t = tpcm();
    t.SIMTYP = c.simtyp;
    t.LEGTLP = 1;
    t.VESTYP() = c.vestyp;
    t.SEMI_LIKE() = 1;
    t.LEGACY_ID = 1;
    t.LPHANTOM_WGHT = c.phantom;
    t.TLP_TENSION = c.tension;
    pascom().TLPWGHT = c.tlpwght;
    pascom().CMSRG = 1.8f;  // added mass over displacement mass
    pascom().CMSWY = 1.6f;
    pascom().CMYAW = 1.5f;
    equilb().XCGVAR = 5.0f;
    springs(40.0f, 90.0f, 6.4e5f);
    const ModalFrame m = modes_at_rest();
    const double mass[3] = {c.own + added[0], c.own + added[1], c.own * 400.0 + added[2]};
    for (int k2 = 1; k2 <= 3; ++k2) {
      EXPECT_NEAR(mode_slot(k2, slot::kMass), mass[k2 - 1], 1e-5 * mass[k2 - 1]) << k2;
      const double period = 2.0 * mt::kPi * std::sqrt(mass[k2 - 1] / K[k2 - 1]);
      EXPECT_NEAR(mode_slot(k2, mode_group::kPeriod), period, 1e-5 * period) << k2;
    }
    EXPECT_NEAR(m.Mx_m, mass[0], 1e-5 * mass[0]);
    EXPECT_NEAR(m.My_m, mass[1], 1e-5 * mass[1]);
    EXPECT_NEAR(m.Ic_m, mass[2], 1e-5 * mass[2]);
    // The hull's coefficients stay as the hull gave them.
    EXPECT_EQ(pascom().CMSRG, 1.8f);
  }
}

// A ship takes its still-water added mass on its displacement, whatever a
// tendon weight or a phantom-weight switch (a semisubmersible's, left on in
// the case from an earlier hull type) says: the masses are displacement over
// g times the coefficients, as they always were.
TEST_F(SlowDriftSystemTest, AShipMovesItsDisplacementMass) {
  TPCM& t = tpcm();
  t.SIMTYP = 12;
  t.VESTYP() = 1;
  t.SEMI_LIKE() = 0;
  t.DRAFT() = 15.0f;
  t.LWL() = 250.0f;
  t.BWL() = 40.0f;
  t.LPHANTOM_WGHT = 1;
  t.TLP_TENSION = 2450.0f;
  pascom().TLPWGHT = 4900.0f;
  const ModalFrame m = virtual_masses(0.0f);
  const float M = 9800.0f / 9.8f;
  EXPECT_GT(pascom().CMSRG, 1.0f);
  EXPECT_EQ(mode_slot(1, slot::kMass), M * pascom().CMSRG);
  EXPECT_EQ(mode_slot(2, slot::kMass), M * pascom().CMSWY);
  EXPECT_EQ(mode_slot(3, slot::kMass), M * 20.0f * 20.0f * pascom().CMYAW);
  EXPECT_EQ(m.Mx_m, M * pascom().CMSRG);
  EXPECT_EQ(m.CMSRG_m, pascom().CMSRG);
}

}  // namespace
