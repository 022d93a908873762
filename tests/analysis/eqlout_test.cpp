#include "analysis/eqlout.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <sstream>
#include <string>

#include "analysis/eqfind.h"
#include "analysis/mean_lines.h"
#include "linedyn/line_dynamics.h"
#include "linestatics/line_tables.h"
#include "linestatics/spring.h"
#include "mooring_fixture.h"
#include "session/case_record.h"
#include "vessel/motion_stats.h"

namespace {

float no_moment(float) { return 0.0f; }
void no_force(float& fx, float& fy, float) { fx = fy = 0.0f; }

class EqloutTest : public mt::MooringTest {
 protected:
  void SetUp() override {
    s0 = 400;
    MooringTest::SetUp();
    reset_line_loads();
    reset_eqlout_flags();
    reset_menset_flags();
    spread();
    TPCM& t = tpcm();
    t.SIMTYP = 1;
    t.IUNIT = 6;
    t.NUNTS = 0;
    LINCOM.TOTWT[0] = 30.0f;
    old_env_ = eqenv::bind({&no_force, &no_moment, nullptr});
    old_yaw_ = linestatics::bind_yaw_moment(&no_moment);
    for (int l = 0; l < 4; ++l) {
      ranc[l] = static_cast<float>(s0);
      ang[l] = static_cast<float>(90 * l);
    }
  }
  void TearDown() override {
    eqenv::bind(old_env_);
    linestatics::bind_yaw_moment(old_yaw_);
    MooringTest::TearDown();
  }
  void page(int ieqtyp, int eqfail, int lprint, int getnode = 0) {
    EQLOUT(ranc, zanc, ang, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 4, ieqtyp, eqfail, getnode, lprint);
  }
  // The numbers of the page line that starts with LABEL (after column 4).
  std::vector<double> numbers(const std::string& label) {
    std::istringstream in(screen());
    std::string line;
    while (std::getline(in, line)) {
      if (line.size() > 4 && line.compare(4, label.size(), label) == 0) {
        std::istringstream v(line.substr(33));
        std::vector<double> out;
        double x;
        while (v >> x) out.push_back(x);
        return out;
      }
    }
    ADD_FAILURE() << "no line " << label << "\n" << screen();
    return {};
  }
  float ranc[4], zanc[4] = {}, ang[4];
  eqenv::Environment old_env_{};
  linestatics::YawMoment old_yaw_ = nullptr;
};

TEST_F(EqloutTest, SlopesOfTheFourLineSpread) {
  page(2, 0, 1);
  // X: 2k along the pull plus 2 H0/s0 from the lines across it.
  const auto x = numbers("X  (");
  ASSERT_EQ(x.size(), 3u);
  for (double v : x) EXPECT_NEAR(v, 2 * k + 2 * H0 / s0, 0.01);
  // Mz per degree: the moment of the fairleads turned by 0.05 rad.
  auto moment = [&](double psi) {
    double m = 0;
    for (int l = 0; l < 4; ++l) {
      const double th = l * mt::kPi / 2;
      const double fx = a * std::cos(th + psi), fy = a * std::sin(th + psi);
      const double ax = (a + s0) * std::cos(th), ay = (a + s0) * std::sin(th);
      const double s = std::hypot(ax - fx, ay - fy);
      m += (fx * (ay - fy) - fy * (ax - fx)) * H(s) / s;
    }
    return m;
  };
  const double expect = 20 * (moment(0) - moment(0.05)) / 57.2957764;
  EXPECT_NEAR(expect, 155.19, 0.01);
  const auto mz = numbers("Mz (ft-kp/deg; Mooring)");
  ASSERT_EQ(mz.size(), 1u);
  EXPECT_NEAR(mz[0], expect, 0.02);
  EXPECT_NEAR(numbers("Mz (ft-kp/deg; Environment)")[0], 0.0, 1e-9);
  // Zero displacement: G = pi, the offset angles read 0.
  const auto ang = numbers("Plan View Offset Angle (deg)");
  ASSERT_EQ(ang.size(), 3u);
  for (double v : ang) EXPECT_EQ(v, 0.0);
  EXPECT_NEAR(numbers("Vessel Orientation (deg)")[2], 180.0, 1e-9);
}

TEST_F(EqloutTest, NoPrintFillsTheLineStatesAndSums) {
  // A vertical line, and a line whose seabed friction exceeds its anchor
  // tension.
  ranc[3] = 0.05f;
  for (int r = 0; r < 90; ++r) LINCOM.FFRICT[0][1][r] = 1000.0f;
  tpcm().RFLD[0][2] = 30.0f;
  for (int r = 0; r < 20; ++r) LINCOM.TOPANG[0][1][r] = 0.1f;  // top angle 0.1 rad
  page(1, 0, 0);
  EXPECT_EQ(screen(), "");
  const PascomRecord& p = pascom();
  // Three lines at H0 with the top tension H0, one vertical with T 0.
  EXPECT_NEAR(p.NET_TNDN_FRC, 3 * H0 * std::sin(0.1), 1e-4);
  EXPECT_NEAR(p.TEND_F_RZ, 3 * 30.0 * H0 * std::sin(0.1), 1e-2);
}

TEST_F(EqloutTest, PageBeforeAStillWaterSearchKeepsTheSums) {
  pascom().NET_TNDN_FRC = 7.0f;
  pascom().TEND_F_RZ = 8.0f;
  page(0, 1, 0);
  EXPECT_EQ(pascom().NET_TNDN_FRC, 7.0f);
  EXPECT_EQ(pascom().TEND_F_RZ, 8.0f);
}

}  // namespace
