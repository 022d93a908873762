// The closing phases of the slow-drift analysis on a legacy spread mooring.
#include <gtest/gtest.h>

#include <filesystem>

#include "analysis/equilibrium.h"
#include "analysis/phase_table.h"
#include "lowfreq/driver/final_phases.h"
#include "lowfreq/energy.h"
#include "session/case_record.h"
#include "support/console_fixture.h"
#include "sysutl/units.h"
#include "vessel/motion_stats.h"
#include "vessel/wave_grid.h"

namespace {

class FinalPhasesTest : public qtest::ConsoleTest {
 protected:
  void SetUp() override {
    ConsoleTest::SetUp();
    reset_case_record();
    reset_equilibrium();
    reset_energy();
    reset_motion_stats();
    reset_wave_grid();
    TPCM& t = tpcm();
    t.EDUNIT = 6;
    t.DURATN = 3.0f;
    EquilbRecord& e = equilb();
    const float w = 6.2831855f / 100.0f;
    e.SGSTUF[1] = e.SWSTUF[1] = e.YWSTUF[1] = w;
    e.SGSTUF[13] = e.SWSTUF[13] = e.YWSTUF[13] = 1.0f;
    e.FXENV = 2.0f;
    e.FYENV = 1.0f;
    e.MODE_ROT_ANG = 0.5f;
  }
  void TearDown() override {
    install_analysis_phases(AnalysisPhases{});
    ConsoleTest::TearDown();
  }
};

TEST_F(FinalPhasesTest, LegacyCaseHasNoModeRecordsFreshPeriodsAndIdentityFrame) {
  TPCM& t = tpcm();
  t.LEGACY_ID = 1;
  t.SIMTYP = 14;
  t.WriteAuxDatFiles() = 1;
  t.CMPUTR = 5;
  std::filesystem::create_directory("td_aux");
  ASSERT_EQ(qio::open_unit(123, "td_aux/Mode_Vis_Dat.kvsm", qio::Form::Text, qio::Mode::Write), 0);
  int decks = 0;
  AnalysisPhases ph;
  ph.WRITE_KIVRA_DATA = [&](const KivraDeckArgs&) { ++decks; };
  install_analysis_phases(ph);
  answers("\n");
  ergcom().PENFUN[10] = 5.0f;

  FinalPhaseInputs in;
  in.NOT_LEGACY = false;
  in.SPREAD = true;
  FinalModeResults r;
  EXPECT_TRUE(qdynam_final_phases(in, r));
  qio::close_unit(123);

  EXPECT_EQ(qtest::slurp("td_aux/Mode_Vis_Dat.kvsm"), "");
  EXPECT_FALSE(std::filesystem::exists("LF_SpecDat.qrpt"));
  const EquilbRecord& e = equilb();
  EXPECT_NEAR(e.SGSTUF[0], 100.0f, 1e-3);
  EXPECT_NEAR(e.YWSTUF[0], 100.0f, 1e-3);
  EXPECT_EQ(e.ROTSPR[0][0], 1.0f);
  EXPECT_EQ(e.ROTSPR[1][0], 0.0f);
  EXPECT_EQ(e.ROTSPR[0][1], 0.0f);
  EXPECT_EQ(e.ROTSPR[1][1], 1.0f);
  EXPECT_EQ(decks, 1);
  EXPECT_NE(screen().find(" ++> Warning: FENRath and Quelda mooring & line tension maps only approximately"),
            std::string::npos);
  // Peak factors of the three modes with their sides.
  for (const float* g : {e.SGSTUF, e.SWSTUF, e.YWSTUF}) {
    EXPECT_NEAR(g[20], 3.0601f, 5e-5);
    EXPECT_NEAR(g[26], 3.6425f, 5e-5);
    EXPECT_NEAR(g[36], 3.6425f, 5e-5);
    EXPECT_EQ(g[37], 1.0f);
  }
  // A spread tension-leg platform keeps its energy functions.
  EXPECT_EQ(ergcom().PENFUN[10], 5.0f);
}

TEST_F(FinalPhasesTest, NoEquilibriumEndsAfterTheDeck) {
  TPCM& t = tpcm();
  t.LEGACY_ID = 1;
  t.SIMTYP = 12;
  t.WriteAuxDatFiles() = 1;
  t.CMPUTR = 5;
  t.noEquil = 1;
  AnalysisPhases ph;
  ph.WRITE_KIVRA_DATA = [](const KivraDeckArgs&) {};
  install_analysis_phases(ph);
  FinalPhaseInputs in;
  in.NOT_LEGACY = false;
  FinalModeResults r;
  EXPECT_FALSE(qdynam_final_phases(in, r));
  EXPECT_EQ(equilb().SGSTUF[20], 0.0f);  // no peak factors
}

}  // namespace
