// The gathering of the tendons whose storm-extreme wave-frequency tension
// stands outside the kernel's one sag mode, and its warning: per tendon the
// pose where the kernel stands farthest from the stretch alone, either
// half-cycle's tension, named once in line order, wrapped at 80 columns.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "linedyn/run_context.h"
#include "linedyn/wave_tension_range.h"
#include "linestatics/line_tables.h"
#include "session/case_record.h"
#include "support/console_fixture.h"

namespace {

class WaveTensionRange : public qtest::ConsoleTest {
 protected:
  void SetUp() override {
    ConsoleTest::SetUp();
    reset_case_record();
    reset_line_tables();
    ldyn::reset_line_dynamics_run();
    TPCM& t = tpcm();
    t.NUNTS = 1;
    t.EDUNIT = qio::kScreenUnit;
    t.DEPTH = 450.0f;
    t.NLIN = 5;
    t.NTYP = 2;
    // Lines 1, 2 and 5 tendons of type a; line 3 a catenary of type b, 300 m
    // of it on the sea floor at rest; line 4 excluded.
    const int ids[] = {1, 1, 2, 1 + 1024, 1};
    for (int l = 0; l < 5; ++l) LINCOM.LINEID[l] = ids[l];
    LINCOM.MIDLYR = 1;
    LINCOM.BOTLEN[1][0][0] = 300.0f;
  }
  void TearDown() override {
    ldyn::reset_line_dynamics_run();
    reset_line_tables();
    reset_case_record();
    ConsoleTest::TearDown();
  }
  ldyn::WaveTensionRange& range = ldyn::wave_tension_range();
};

TEST_F(WaveTensionRange, TheBandIsATenthOfTheStretchEitherWay) {
  EXPECT_FALSE(ldyn::outside_sag_mode(109.9f, 100.0f));
  EXPECT_TRUE(ldyn::outside_sag_mode(110.1f, 100.0f));
  EXPECT_FALSE(ldyn::outside_sag_mode(90.1f, 100.0f));
  EXPECT_TRUE(ldyn::outside_sag_mode(89.9f, 100.0f));
}

TEST_F(WaveTensionRange, EachTendonIsNamedOnceWhereItStandsFarthest) {
  const std::string maxfx = "storm-extreme max Fx+ turnaround";
  std::string typical = "\"typical Two-Sigma+\" snapshot";
  typical.resize(51, ' ');
  range.note(1, 1, maxfx, 20.0f, 20.0f, 8.0f);  // nothing open yet
  EXPECT_TRUE(range.empty());
  range.open();
  range.note(1, 13, "mean position", 12.0f, 12.0f, 8.0f);                  // 1.5 times
  range.note(1, 1, maxfx, 20.26f, 20.26f, 8.21f);                          // 2.47 times: farther
  range.note(1, 5, "storm-extreme min Fx- turnaround", 4.2f, 4.2f, 2.0f);  // 2.1 times: nearer
  range.note(2, 3, typical, 95.0f, 95.0f, 100.0f);                         // within the band
  range.note(2, 7, "mean position", 80.0f, 85.0f, 100.0f);                 // the stretching half-cycle's
  range.note(3, 1, maxfx, 2.0f, 2.0f, 10.0f);                              // a catenary
  range.note(4, 1, maxfx, 2.0f, 2.0f, 10.0f);                              // excluded
  range.note(5, 3, typical, 1.0f, 1.0f, 0.0f);                             // no motion
  range.note(5, 3, typical, 30.0f, 30.0f, 10.0f);
  EXPECT_EQ(range.count(), 3);
  range.close("SNAPOUT.qrpt (section XIV)");
  EXPECT_EQ(screen(),
            "\n"
            " ++> Warning: 3 tendons carry storm-extreme wave-frequency tensions more than\n"
            "     10 percent from their stretch alone in SNAPOUT.qrpt (section XIV): their\n"
            "     weight is a large part of their tension, where the line dynamics' one sag\n"
            "     mode, which makes the difference, does not hold.  The reports give the line\n"
            "     dynamics' tensions; per tendon, where it stands farthest from its stretch:\n"
            "     line 1/a: 20.26 m.ton, 2.47 times its stretch alone (8.21 m.ton), at the\n"
            "     storm-extreme max Fx+ turnaround\n"
            "     line 2/a: 80.00 m.ton, 0.80 times its stretch alone (100.00 m.ton), at the\n"
            "     mean position\n"
            "     line 5/a: 30.00 m.ton, 3.00 times its stretch alone (10.00 m.ton), at the\n"
            "     \"typical Two-Sigma+\" snapshot\n"
            "     Subline lengths (the pretension): page 5A item 4.\n"
            "\n");
  EXPECT_FALSE(range.is_open());
  EXPECT_TRUE(range.empty());
}

TEST_F(WaveTensionRange, OneTendonIsToldInTheSingular) {
  range.open();
  range.note(2, 4, "storm-extreme min Fy- turnaround", 4.71f, 4.71f, 9.26f);
  const std::vector<std::string> w = range.warning("section XIV of the snapshot report");
  ASSERT_GE(w.size(), 3u);
  EXPECT_EQ(w[1], " ++> Warning: 1 tendon carries a storm-extreme wave-frequency tension more than");
  EXPECT_EQ(w[2], "     10 percent from its stretch alone in section XIV of the snapshot report:");
  for (const std::string& line : w) EXPECT_LE(line.size(), 80u) << line;
  // Nothing outside the band: no warning, nothing written.
  range.open();
  range.note(1, 1, "storm-extreme max Fx+ turnaround", 105.0f, 105.0f, 100.0f);
  range.close("SNAPOUT.qrpt (section XIV)");
  const std::string s = screen();
  EXPECT_EQ(s.find("Warning"), std::string::npos) << s;
}

}  // namespace
