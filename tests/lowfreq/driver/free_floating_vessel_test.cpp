// The free-floating preparation: its swell and current-layer checks, and the
// vessel data file written from it.
#include "lowfreq/driver/free_floating_vessel.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>

#include "analysis/equilibrium.h"
#include "envloads/current_profile.h"
#include "envloads/sines.h"
#include "linestatics/line_tables.h"
#include "session/case_record.h"
#include "support/console_fixture.h"
#include "support/reals.h"
#include "support/slurp.h"
#include "support/split_lines.h"
#include "sysutl/stop.h"
#include "vessel/hull_protocol.h"
#include "vessel/motion_stats.h"
#include "vessel/vessel_run.h"
#include "vessel/vessel_work.h"
#include "vessel/wave_grid.h"

namespace {

// The lines of a file, CR dropped from their ends.
std::vector<std::string> file_lines(const std::string& path) {
  std::vector<std::string> v = qtest::split_lines(qtest::slurp(path));
  // split_lines keeps the CR of a CRLF line. The tests compare the last four characters of a
  // record, so a CR left on would shift that window by one.
  for (std::string& s : v)
    if (!s.empty() && s.back() == '\r') s.pop_back();
  return v;
}

using qtest::reals_of;

class FreeFloatingTest : public qtest::ConsoleTest {
 protected:
  // The records reset here are shared by all the code under test, so whatever one test sets would
  // otherwise carry over into the next.
  void SetUp() override {
    ConsoleTest::SetUp();
    reset_case_record();
    reset_line_tables();
    reset_equilibrium();
    reset_wave_grid();
    reset_motion_stats();
    reset_current_profile();
    TPCM& t = tpcm();
    t.EDUNIT = 6;
    t.SIMTYP = 14;
    t.NUNTS = 1;
    // The depth fixes the limit of the layer check: a thousandth of 1000 is a thickness of 1.0.
    t.DEPTH = 1000.0f;
    t.VESTYP() = 2;
    wavcom().G = 9.8f;
  }
  // Thirty periods 5.0, 5.5, ..., 19.5 and one swell.
  void swell_case(float period) {
    TPCM& t = tpcm();
    t.LQUAS() = 1;
    t.NWP = 30;
    for (int i = 0; i < 30; ++i) t.T[i] = 5.0f + 0.5f * static_cast<float>(i);
    t.LSWELL = 1;
    t.SWELPD = period;
    t.SWELHT = 2.0f;
  }
};

TEST_F(FreeFloatingTest, ASwellLessThanHalfAStepOffTheGridIsTakenOneFurtherStops) {
  // The grid step is 0.5, so the tolerance beyond either end is 0.25. A swell at 19.7 is 0.2 past
  // the last period and takes entry 30; one at 4.8 takes entry 1; one at 19.8 is 0.3 past and
  // stops the run. NSWEL counts from 1.
  swell_case(19.5f + 0.2f);
  prepare_free_floating_vessel();
  EXPECT_EQ(wavcom().NSWEL, 30);
  EXPECT_FLOAT_EQ(wavcom().RANCOF, 0.001f * tpcm().DWATR);

  reset_current_profile();
  swell_case(5.0f - 0.2f);
  prepare_free_floating_vessel();
  EXPECT_EQ(wavcom().NSWEL, 1);

  swell_case(19.5f + 0.3f);
  // The reply is queued before the call because the preparation asks for it while running; here
  // the run still ends in an error stop after the empty line.
  answers("\n");
  EXPECT_EQ(stop_status([] { prepare_free_floating_vessel(); }), qio::kExitError);
  EXPECT_NE(screen().find("\n RAZOZO Swell outside wave period range\n\n"), std::string::npos);
}

TEST_F(FreeFloatingTest, CurrentLayersOfExactlyAThousandthOfTheDepthGiveNoNote) {
  TPCM& t = tpcm();
  t.LCURNT = 1;
  t.LCSTCR = 2;
  t.NCURNT = 2;
  // A layer of 1.0 lies exactly on the limit and must stay silent, so the comparison is strict.
  // The 0.5 set further down falls below it and brings the note.
  t.DPTHI[0] = 1.0f;
  t.DPTHI[1] = 500.0f;
  prepare_free_floating_vessel();
  EXPECT_EQ(screen().find("Note"), std::string::npos);

  reset_current_profile();
  t.DPTHI[0] = 0.5f;
  // An empty reply to the note lets the preparation go on and return, while the "A" used below
  // ends the run with the abort status.
  answers("\n");
  prepare_free_floating_vessel();
  EXPECT_NE(screen().find(" ++>  Note: A current layer thickness of  0.500 may result in excessive\n"),
            std::string::npos)
      << screen();

  reset_current_profile();
  answers("A\n");
  EXPECT_EQ(stop_status([] { prepare_free_floating_vessel(); }), qio::kExitAbort);
}

TEST_F(FreeFloatingTest, HeadingsInRadiansForcesZeroedAndTheTurretAngleOfOneLine) {
  TPCM& t = tpcm();
  t.NLIN = 1;
  t.VESAN0() = 90.0f;
  // The two forces start non-zero so that the zeros checked after the call can only come from the
  // preparation.
  t.DPXFRC() = 3.0f;
  equilb().FXENV = 7.0f;
  LINCOM.RANC[0] = 300.0f;
  t.ANGDEP[0] = 45.0f;
  prepare_free_floating_vessel();
  // 90 degrees become about 1.5708 radians. The two equilibrium headings are then compared
  // exactly, since they must hold this same converted float and not the degrees.
  EXPECT_FLOAT_EQ(t.VESAN0(), 90.0f / 57.2957764f);
  EXPECT_EQ(equilb().VESANG, t.VESAN0());
  EXPECT_EQ(equilb().TRTNG0, t.VESAN0());
  EXPECT_EQ(t.DPXFRC(), 0.0f);
  EXPECT_EQ(equilb().FXENV, 0.0f);
  EXPECT_EQ(LINCOM.RANCP[0], 300.0f);
  EXPECT_EQ(LINCOM.ANGDPP[0], 45.0f);
  EXPECT_FLOAT_EQ(wavcom().RHOAIR, 0.128f);
  EXPECT_EQ(pascom().CMSRG, 1.0f);  // neither ship nor member hull
}

// The whole preparation with a stand-in hull family: the headings, the wave
// grid that the characterization leaves and the shape scalars that the
// force-model preparation takes from it, in that order.
int characterized = 0;
// Counts its calls and fills the three hull scalars with 1, so the steps after the
// characterization find non-zero values there.
void stand_in_characterize() {
  ++characterized;
  HimemRecord& h = himem();
  h.WP = h.WH = h.WR = 1.0f;
}
void stand_in_forces(int&) {}

TEST_F(FreeFloatingTest, InitVesselAndWavesPreparesTheWavesTheHullAndItsShapeScalars) {
  reset_vessel_work();
  vessel_run::reset();
  TPCM& t = tpcm();
  t.ISPM = 6;
  t.VESTYP() = 5;
  t.SEMI_LIKE() = 1;
  t.IUNIT = 1;
  t.NEGSUM = 1;
  t.DEPTH = 100.0f;
  t.DWATR = 1025.0f;
  t.DRAFT() = 20.0f;
  t.LWL() = t.BWL() = 60.0f;  // a sphere's Munk factor
  t.NWP = 21;
  for (int i = 0; i < 21; ++i) t.T[i] = 5.0f + static_cast<float>(i);
  t.VESAN0() = 30.0f;
  // G starts at zero, so the 9.8 that the later checks rely on has to be set during the
  // preparation itself.
  wavcom().G = 0.0f;
  hulls::reset_hull_families();
  hulls::HullCalls stand_in;
  stand_in.name = "stand-in";
  stand_in.characterize = &stand_in_characterize;
  stand_in.forces = &stand_in_forces;
  hulls::bind_hull_family(hulls::HullSlot::kSemiLike, stand_in);
  // The counter lives outside the fixture and SetUp does not touch it, so it is cleared here.
  characterized = 0;

  InitVesselAndWaves();
  hulls::reset_hull_families();

  EXPECT_EQ(characterized, 1);
  EXPECT_FLOAT_EQ(t.VESAN0(), 30.0f / 57.2957764f);
  EXPECT_EQ(equilb().VESANG, t.VESAN0());
  // The grid's wave numbers solve the dispersion relation at 100 m.
  const HimemRecord& h = himem();
  for (int i = 0; i < 21; ++i) {
    // For the first period, 5 s, w is 1.2566 and w squared 1.579; the depth term is practically 1,
    // which makes k about 0.161. The tolerance is relative to w squared, because that falls to
    // about 0.063 at 25 s.
    const double w = 2.0 * M_PI / (5.0 + i), k = h.rl(h.LCNWK + i);
    EXPECT_NEAR(9.8 * k * std::tanh(k * 100.0), w * w, 2e-4 * w * w) << i;
  }
  // The shape scalars use the gravity of the characterization.
  EXPECT_FLOAT_EQ(equilb().WSCALE, std::sqrt(9.8f / 60.0f));
  // Depth over draft: 100 / 20.
  EXPECT_FLOAT_EQ(SINES.HOVERD, 5.0f);
  // A sphere's added mass is half the mass it displaces, hence 1 + 0.5.
  EXPECT_NEAR(t.MUNKFAC1(), 1.5, 1e-4);
}

TEST_F(FreeFloatingTest, TheVesselFileCarriesZerosForEverythingTheMooringAnalysisComputes) {
  TPCM& t = tpcm();
  t.WriteAuxDatFiles() = 1;
  t.CMPUTR = 21;
  t.LSPM() = 0;
  t.VESAN0() = 0.5f;
  t.DRAFT() = 20.0f;
  t.YGYR() = 30.0f;
  equilb().VESANG = 0.5f;
  pascom().CMSRG = 1.1f;
  pascom().CMSWY = 1.2f;
  pascom().CMYAW = 1.3f;
  std::filesystem::create_directory("td_aux");
  WRITE_KIVRA_VESL_DATA(12.0f);
  // Indices count from 0 here, so r[12] is the thirteenth record, the one that carries the draft
  // of 20.
  const auto r = file_lines("td_aux/Mode_Vis_Dat.kvsm");
  ASSERT_EQ(r.size(), 15u);
  EXPECT_EQ(reals_of(r[0]), (std::vector<float>{1.1f, 1.2f, 30.0f, 1.3f}));
  EXPECT_EQ(r[1].substr(r[1].size() - 4), " T F");
  EXPECT_EQ(reals_of(r[2]), (std::vector<float>{0.5f, 0.0f, 0.0f, 0.0f, 0.5f}));
  for (int i : {3, 4, 5, 6, 9, 10, 11, 13, 14})
    for (float x : reals_of(r[i])) EXPECT_EQ(x, 0.0f) << i;
  EXPECT_EQ(reals_of(r[12]), (std::vector<float>{20.0f}));

  // The folder is removed first, so its absence after the CMPUTR 3 call shows that the writer
  // neither made it nor wrote into it.
  std::filesystem::remove_all("td_aux");
  t.CMPUTR = 3;
  WRITE_KIVRA_VESL_DATA(12.0f);
  EXPECT_FALSE(std::filesystem::exists("td_aux"));
  t.CMPUTR = 21;
  // With kvUserCM set, the user's 2.0 replaces the hull's surge coefficient of 1.1 at the head of
  // the first record.
  t.kvUserCM = 1;
  t.CmxUser() = 2.0f;
  std::filesystem::create_directory("td_aux");
  // Together with SIMTYP 15 this turns the two flags that end the second record from T F into F T.
  t.LSPM() = 1;
  t.SIMTYP = 15;
  WRITE_KIVRA_VESL_DATA(12.0f);
  const auto s = file_lines("td_aux/Mode_Vis_Dat.kvsm");
  EXPECT_EQ(reals_of(s[0])[0], 2.0f);
  EXPECT_EQ(s[1].substr(s[1].size() - 4), " F T");
}

}  // namespace

namespace {

TEST_F(FreeFloatingTest, ADiscBuoyTakesEllipsoidAddedMassButUnitYawInertia) {
  TPCM& t = tpcm();
  t.VESTYP() = 4;
  t.DRAFT() = 10.0f;
  t.LWL() = 100.0f;
  t.BWL() = 100.0f;
  // The yaw coefficient starts at 3, so the 1 found afterwards shows that the preparation
  // overwrites it and does not merely keep a default.
  pascom().CMYAW = 3.0f;
  prepare_free_floating_vessel();
  EXPECT_EQ(pascom().CMYAW, 1.0f);
  EXPECT_GT(pascom().CMSRG, 1.0f);
  EXPECT_FLOAT_EQ(pascom().CMSRG, pascom().CMSWY);  // a round hull: surge and sway alike
}

}  // namespace
