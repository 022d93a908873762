// The slow-drift system at the mean equilibrium: stiffness by finite
// differences, natural frequencies by model, the infinite-period question.
#include "lowfreq/driver/slow_drift_system.h"

#include <gtest/gtest.h>

#include <cmath>

#include "analysis/mooring_fixture.h"
#include "lowfreq/driver/square_law.h"
#include "linestatics/spring.h"
#include "lowfreq/energy.h"
#include "vessel/motion_stats.h"
#include "vessel/wave_grid.h"

namespace {

using namespace slowdrift;

float& at(int mode, int s) { return mode_stuff(mode)[s - 1]; }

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
  const Variants v = variants_of_case();
  mean_loads_at_equilibrium(v);
  const ModalFrame m = virtual_masses(0.0f);
  natural_frequencies(v, m, 0.0f);
  EXPECT_FLOAT_EQ(at(1, slot::kFrequency), std::sqrt(40.0f / 1000.0f));
  EXPECT_FLOAT_EQ(at(2, slot::kFrequency), std::sqrt(90.0f / 1000.0f));
  EXPECT_FLOAT_EQ(at(3, slot::kFrequency), std::sqrt(6.4e5f / 4.0e5f));
  EXPECT_FLOAT_EQ(at(1, mode_group::kPeriod), 6.2831855f / std::sqrt(0.04f));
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
      w[run][k2 - 1] = at(k2, slot::kFrequency);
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
