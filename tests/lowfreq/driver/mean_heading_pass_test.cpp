// The vessel-motion pass at the mean heading and its line-angle file.
#include "lowfreq/driver/mean_heading_pass.h"

#include <gtest/gtest.h>

#include "analysis/mooring_fixture.h"
#include "sysutl/files.h"
#include "vessel/motion_file.h"

namespace {

using namespace slowdrift;

class MeanHeadingPassTest : public mt::MooringTest {
 protected:
  void SetUp() override {
    MooringTest::SetUp();
    spread();
    for (int l = 0; l < 4; ++l) {
      LINCOM.RANCP[l] = static_cast<float>(s0);
      LINCOM.ANGDPP[l] = tpcm().ANGDEP[l];
    }
  }
  // Reads "LINEANG" back: the number of passes, each checked against NLIN
  // and the expected pairs.
  int read_passes(float VESANG) {
    EXPECT_EQ(qio::open_unit(12, "LINEANG", qio::Form::Binary, qio::Mode::Read), 0);
    int passes = 0;
    std::int32_t n = 0;
    while (motion_file::read_lineang_header(12, n)) {
      EXPECT_EQ(n, 4);
      for (int l = 0; l < n; ++l) {
        float tmpang = 0, angle = 0;
        EXPECT_TRUE(motion_file::read_lineang_record(12, tmpang, angle));
        EXPECT_FLOAT_EQ(tmpang, tpcm().ANGDEP[l] / 57.295776f - VESANG);
        EXPECT_FLOAT_EQ(angle, 1.5707964f);  // horizontal lines
      }
      ++passes;
    }
    qio::close_unit(12);
    return passes;
  }
};

TEST_F(MeanHeadingPassTest, OnePassWithoutSpreadingOrSwell) {
  write_mean_heading_lineang(0.25f);
  EXPECT_EQ(read_passes(0.25f), 1);
}

// One pass for each entry the heading list can hold: the regular-wave
// heading, the swell and the five directions of four wedges.
TEST_F(MeanHeadingPassTest, FourWedgesAndOneSwellGiveSevenPasses) {
  TPCM& t = tpcm();
  t.LSPRED = 1;
  t.NA = 4;
  t.LSWELL = 1;
  write_mean_heading_lineang(-0.5f);
  EXPECT_EQ(read_passes(-0.5f), 7);
}

TEST_F(MeanHeadingPassTest, HeadingsTurnForThePassAndComeBack) {
  TPCM& t = tpcm();
  t.LRANDM = 1;
  t.SEAHDG[0] = 100.0f;
  t.WAVHDG[0] = 7.0f;
  t.CURHDG = 50.0f;
  t.WNDHDG = 60.0f;
  t.SWLHDG = 70.0f;
  t.VGLDIR() = 80.0f;
  t.IPLOTS = 1;
  t.NEGSUM = 0;
  t.NSEAHG = 3;
  t.LEGDRG = 1;
  const float VESANG = 30.0f / 57.295776f;
  std::vector<std::string> seen;
  VesselPasses p;
  p.characterize = [&] {
    seen.push_back("VESL1");
    EXPECT_NEAR(t.SEAHDG[0], 70.0f, 1e-4f);
    EXPECT_NEAR(t.WAVHDG[0], 70.0f, 1e-4f);
    EXPECT_NEAR(t.CURHDG, 20.0f, 1e-4f);
    EXPECT_NEAR(t.VGLDIR(), 50.0f, 1e-4f);
    EXPECT_EQ(t.IPLOTS, 0);
    EXPECT_EQ(t.NEGSUM, 1);
  };
  p.wave_pass = [&] { seen.push_back("VESL2"); };
  p.refresh_sea_raos = [&](float) { seen.push_back("RELRAOUP"); };
  mean_heading_pass(VESANG, p);
  EXPECT_EQ(seen, (std::vector<std::string>{"VESL1", "VESL2"}));  // drag model off, no summary
  EXPECT_EQ(t.SEAHDG[0], 100.0f);
  EXPECT_EQ(t.WAVHDG[0], 7.0f);
  EXPECT_EQ(t.CURHDG, 50.0f);
  EXPECT_EQ(t.WNDHDG, 60.0f);
  EXPECT_EQ(t.SWLHDG, 70.0f);
  EXPECT_EQ(t.VGLDIR(), 80.0f);
  EXPECT_EQ(t.IPLOTS, 1);
  EXPECT_EQ(t.NEGSUM, 0);
  EXPECT_EQ(t.NSEAHG, 1);
  EXPECT_EQ(t.LFORCE, 1);
  t.LEGDRG = 0;
  seen.clear();
  mean_heading_pass(VESANG, p);
  EXPECT_EQ(seen.back(), "RELRAOUP");
}

}  // namespace

namespace {

// The regular-wave heading of the pass: the turned sea heading, else the
// turned swell heading, else the case's own value unturned.
TEST_F(MeanHeadingPassTest, TheWaveHeadingOfThePassBySeaAndSwell) {
  struct Case { int sea, swell; float want; };
  const Case cases[] = {{1, 1, 70.0f}, {0, 1, 40.0f}, {0, 0, 7.0f}};
  TPCM& t = tpcm();
  for (const Case& c : cases) {
    t.LRANDM = c.sea;
    t.LSWELL = c.swell;
    t.SEAHDG[0] = 100.0f;
    t.SWLHDG = 70.0f;
    t.WAVHDG[0] = 7.0f;
    float seen = -1.0f;
    VesselPasses p;
    p.characterize = [&] { seen = t.WAVHDG[0]; };
    p.wave_pass = [] {};
    p.refresh_sea_raos = [](float) {};
    mean_heading_pass(30.0f / 57.295776f, p);
    EXPECT_NEAR(seen, c.want, 1e-4f) << c.sea << c.swell;
    EXPECT_EQ(t.WAVHDG[0], 7.0f);
  }
}

}  // namespace
