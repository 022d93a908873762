// Per-mode results, the mode frame and the time-domain hand-off of the
// slow-drift analysis.
#include <gtest/gtest.h>

#include <cmath>

#include "analysis/equilibrium.h"
#include "analysis/phase_table.h"
#include "linestatics/line_tables.h"
#include "lowfreq/driver/final_modes.h"
#include "lowfreq/driver/td_handoff.h"
#include "session/case_record.h"
#include "support/console_fixture.h"
#include "vessel/motion_stats.h"
#include "vessel/wave_grid.h"

namespace {

class HandoffTest : public qtest::ConsoleTest {
 protected:
  void SetUp() override {
    ConsoleTest::SetUp();
    reset_case_record();
    reset_equilibrium();
    reset_kivra_sup();
    reset_motion_stats();
    reset_wave_grid();
    reset_line_tables();
    tpcm().EDUNIT = 6;
  }
  // The phases installed by a test may hold references to its local variables, which are gone once
  // the test body returns. An empty set replaces them before another test can call through them.
  void TearDown() override {
    install_analysis_phases(AnalysisPhases{});
    ConsoleTest::TearDown();
  }
};

TEST_F(HandoffTest, MapSpanFromTheLineTables) {
  TPCM& t = tpcm();
  LincomRecord& L = LINCOM;
  t.NUMTAB() = 90;
  t.NTYP = 1;
  L.MIDLYR = 2;
  // MIDLYR counts from 1, so layer 2 is index 1. The span is the last of the 90 entries less the
  // first: 500 - 100 = 400.
  L.SEPVES[0][1][0] = 100.0f;
  L.SEPVES[0][1][89] = 500.0f;
  t.NLIN = 4;
  EXPECT_EQ(mooring_map_span(), 400.0f);
  EXPECT_EQ(L.ITYP, 2);  // the shared index is left past the last type
  t.NLIN = 1;
  // A single line gives twice the table's span, 2 x 400.
  EXPECT_EQ(mooring_map_span(), 800.0f);
  // The given diameter of 250 takes the place of the 800 found just before; setting it back to
  // zero switches it off again.
  t.excursionLimitDiameter() = 250.0f;
  EXPECT_EQ(mooring_map_span(), 250.0f);
  t.excursionLimitDiameter() = 0.0f;
  // Without line types there is no table to measure, and the result is the huge 1.0e20. A caller
  // has to expect that value.
  t.NTYP = 0;
  t.NLIN = 4;
  EXPECT_EQ(mooring_map_span(), 1.0e20f);
}

TEST_F(HandoffTest, NoEquilibriumRestoresTheSwitchesAndEndsTheAnalysis) {
  TPCM& t = tpcm();
  t.WriteAuxDatFiles() = 1;
  t.CMPUTR = 5;
  t.SIMTYP = 12;
  t.noEquil = 1;
  // The current switches are set against the saved ones, so each value checked after the call
  // shows a real restore.
  t.LWIND = 0;
  t.AUXFRC() = 1;
  t.XVFRC() = -9.0f;
  equilb().PHIFEX = 0.7f;
  KivraSupRecord& k = kivra_sup();
  k.LWIND_sav = 1;
  k.LCURNT_sav = 1;
  k.LSWEL2_sav = 1;
  k.AUXFRC_sav = 0;
  k.CRDSYS_sav = 1;
  k.XVFRC_sav = 3.0f;
  k.YVFRC_sav = 4.0f;
  k.VESMOM_sav = 5.0f;
  k.XVLOC_sav = 6.0f;
  k.YVLOC_sav = 7.0f;
  k.AXFC3_sav = 1;
  KivraDeckArgs deck;
  int decks = 0;
  AnalysisPhases ph;
  // The arguments are copied, so the deck can still be examined after the hand-off has returned.
  ph.WRITE_KIVRA_DATA = [&](const KivraDeckArgs& d) {
    deck = d;
    ++decks;
  };
  ph.GRPSPD = [](std::span<const float>, int, float, int& IPEAK, int) {
    IPEAK = 3;
    return 2.5f;
  };
  install_analysis_phases(ph);
  HandoffInputs in;
  in.Kr_m = 11.0f;
  // Both indices count from 0: source first, then mode. Different numbers in the two places would
  // show a source or mode sent to the wrong deck entry.
  in.ENV_CDAMP[0][1] = 21.0f;   // still water, mode 2
  in.ENV_CDAMP[12][2] = 33.0f;  // auxiliary force 3, mode 3
  // True tells the caller that the analysis ends here.
  EXPECT_TRUE(time_domain_handoff(in));
  EXPECT_EQ(decks, 1);
  EXPECT_EQ(t.LWIND, 1);
  EXPECT_EQ(t.LCURNT, 1);
  EXPECT_EQ(t.LSWEL2, 1);
  EXPECT_EQ(t.AUXFRC(), 0);
  EXPECT_EQ(t.CRDSYS(), 1);
  EXPECT_EQ(t.XVFRC(), 3.0f);
  EXPECT_EQ(t.YVLOC(), 7.0f);
  EXPECT_EQ(t.AXFC3(), 1);
  // The saved components 3 and 4 combine to a force of 5, and the direction moves from 0.7 to
  // about 0.927.
  EXPECT_FLOAT_EQ(equilb().FEXTRN, 5.0f);
  EXPECT_FLOAT_EQ(equilb().PHIFEX, std::atan2(4.0f, 3.0f));
  // The deck sees the restored settings; the group speeds used the switches
  // as they were (second swell off then).
  EXPECT_EQ(deck.LWIND, 1);
  EXPECT_EQ(deck.force1.x_force, 3.0f);
  EXPECT_EQ(deck.GPSD_SW2X, 0.0f);
  EXPECT_EQ(deck.Kr_m, 11.0f);
  EXPECT_EQ(deck.still_water_drag[1], 21.0f);
  EXPECT_EQ(deck.Us_3[2], 33.0f);
  EXPECT_EQ(deck.SPREAD, 1.0f);

  // A zero restored force leaves the direction alone; without the support
  // files nothing happens.
  k.XVFRC_sav = k.YVFRC_sav = 0.0f;
  // The direction is set again because the hand-off changed it. Computing atan2 of two zeros would
  // give 0, so a surviving 0.7 proves that the step is skipped.
  equilb().PHIFEX = 0.7f;
  restore_saved_switches();
  EXPECT_EQ(equilb().FEXTRN, 0.0f);
  EXPECT_EQ(equilb().PHIFEX, 0.7f);
  t.WriteAuxDatFiles() = 0;
  // False lets the analysis go on, and the count still at 1 shows that no second deck was written.
  EXPECT_FALSE(time_domain_handoff(in));
  EXPECT_EQ(decks, 1);
}

TEST_F(HandoffTest, LegacyFrameIsTheIdentityAndPeriodsAreFresh) {
  EquilbRecord& e = equilb();
  e.SGSTUF[1] = 0.05f;
  e.SWSTUF[1] = 0.1f;
  e.YWSTUF[1] = 0.2f;
  e.FXENV = 3.0f;
  e.FYENV = -4.0f;
  e.MODE_ROT_ANG = 0.4f;
  e.SWAVE_ATTACK = 1.0f;
  natural_periods();
  // Each mode's frequency sits at index 1 and its period goes to index 0; for surge that is 2 pi /
  // 0.05, about 125.7.
  EXPECT_FLOAT_EQ(e.SGSTUF[0], 6.2831855f / 0.05f);
  EXPECT_FLOAT_EQ(e.YWSTUF[0], 6.2831855f / 0.2f);
  WaveDensities d;
  d.SPT[0][1] = 8.0f;
  ModeFrameInputs f;
  mode_frame_inputs(false, d, f);
  // The identity must come out although the frame angle is 0.4, so the legacy branch has to ignore
  // that angle.
  EXPECT_EQ(e.ROTSPR[0][0], 1.0f);
  EXPECT_EQ(e.ROTSPR[1][0], 0.0f);
  EXPECT_EQ(e.ROTSPR[0][1], 0.0f);
  EXPECT_EQ(e.ROTSPR[1][1], 1.0f);
  EXPECT_EQ(f.FXEXT_ENV, 3.0f);
  EXPECT_EQ(f.SWAVE_ATTACK_ROT, 1.0f);
  EXPECT_EQ(f.ROT.SPT[0][1], 8.0f);
  // Current formulation: the force turned by the frame angle keeps its length.
  mode_frame_inputs(true, d, f);
  EXPECT_NEAR(std::hypot(f.FXEXT_ENV, f.FYEXT_ENV), 5.0, 1e-5);
  // In numbers 2.763 - 1.558 = 1.205. The wave direction loses the same angle, 1.0 - 0.4 = 0.6.
  EXPECT_NEAR(f.FXEXT_ENV, 3.0 * std::cos(0.4) - 4.0 * std::sin(0.4), 1e-5);
  EXPECT_NEAR(f.SWAVE_ATTACK_ROT, 0.6f, 1e-6);
}

TEST_F(HandoffTest, ModeResultsAreDimensionalAndDragIsNeverNegative) {
  FinalModeInputs in;
  in.wp0_m = 0.5f;
  in.r0_m2 = 100.0f;
  in.SPREAD = true;
  FinalModeResults r;
  r.WND_CONST = 4.0f;
  r.CUR_CONST = 9.0f;
  // Row s holds 1 + s for all three modes, so each expected number names the row it came from: a 7
  // can only be row 6.
  for (int s = 0; s < 11; ++s)
    for (int c = 0; c < 3; ++c) r.F.at(s, c) = 1.0f + s;
  r.F.at(3, 0) = 5.0f;  // wave drift above its total (3)
  mode_results(in, r);
  const EquilbRecord& e = equilb();
  // Surge and sway results are scaled by wp0_m times the squared length, 50 here, while yaw takes
  // wp0_m alone, 0.5.
  const float fR = 0.5f * 100.0f, fZ = 0.5f;
  EXPECT_FLOAT_EQ(e.SGSTUF[14], 1.0f * 4.0f * fR);  // VARWND
  EXPECT_FLOAT_EQ(e.SGSTUF[15], 2.0f * 9.0f * fR);  // VARCUR
  EXPECT_FLOAT_EQ(e.SGSTUF[16], 5.0f * fR);         // VARWAV: the drift part
  // The difference is taken as a magnitude: a drift part of 5 above its total of 3 gives 2, not
  // -2.
  EXPECT_FLOAT_EQ(e.SGSTUF[18], 2.0f * fR);         // VWVDG = |3 - 5|
  EXPECT_FLOAT_EQ(e.YWSTUF[16], 4.0f * fZ);
  // The sum takes the totals 3, 5 and 7 and leaves out the drift rows 4, 6 and 8, which are
  // already inside them. Wind enters as 1 x 4 and current as 2 x 9, so the whole is 67 x 0.5 =
  // 33.5.
  EXPECT_FLOAT_EQ(e.YWSTUF[13], (4.0f + 3 + 5 + 7 + 18 + 9 + 10 + 11) * fZ);  // EVRHI
  EXPECT_FLOAT_EQ(e.SWSTUF[43], 8.0f * fR);         // VRSWL2_2: second-swell drift
  EXPECT_FLOAT_EQ(e.SWSTUF[44], 1.0f * fR);         // VSWDG2_2
}

}  // namespace
