// The analysis driver's roads, set-up and end of run, with recording fakes in
// the phase table.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

#include "analysis/equilibrium.h"
#include "analysis/mrcore.h"
#include "analysis/phase_table.h"
#include "linestatics/line_tables.h"
#include "phase_recorder.h"
#include "session/case_record.h"
#include "support/console_fixture.h"
#include "sysutl/files.h"
#include "vessel/motion_stats.h"
#include "vessel/vessel_work.h"
#include "vessel/wave_grid.h"

namespace fs = std::filesystem;
using Calls = std::vector<std::string>;

namespace {

// Runs the driver MRCORE against a phase table whose entries only record their calls, so a test
// can check which phases run, in what order and with which arguments. The switches and inputs live
// in global records shared by the driver, the fakes and the tests: a test sets them after SetUp,
// calls run(), then reads rec and the same records. A value that matters at one moment of the run
// is checked from inside a phase through a hook such as rec.on_qstat, because the driver may
// change it again later.
class MrcoreTest : public qtest::ConsoleTest {
 protected:
  // The records are global, so the reset has to come before the assignments; what a test leaves
  // unset keeps its reset value.
  void SetUp() override {
    ConsoleTest::SetUp();
    reset_all();
    TPCM& t = tpcm();
    t.SIMTYP = 14;
    t.EDUNIT = 6;
    t.IUNIT = 6;
    t.CMPUTR = 5;
    t.NLIN = 4;
    t.ONETWO = 0;
    for (int i = 0; i < 4; ++i) {
      t.RFLD[i][0] = 10.0f * static_cast<float>(i + 1);
      t.RFLD[i][1] = -5.0f * static_cast<float>(i + 1);
      t.RFLD[i][2] = 30.0f + static_cast<float>(i);
    }
    answers("\n");  // the final pause
  }
  // The phase table is emptied here as well, so that no fake that writes to this object's rec
  // stays installed after the object is gone.
  void TearDown() override {
    reset_all();
    ConsoleTest::TearDown();
  }
  // A record left out here would carry its values into the next test. The default table has every
  // entry empty, and a phase reached with it stops the run instead of calling an old fake.
  static void reset_all() {
    reset_case_record();
    reset_equilibrium();
    reset_kivra_sup();
    reset_line_tables();
    reset_motion_stats();
    reset_vessel_work();
    reset_wave_grid();
    install_analysis_phases(AnalysisPhases{});
  }
  // Runs MRCORE with the recording table; returns the stop status (-1 when
  // it returned).
  int run() {
    // Installed at each run, because reset_all leaves an empty table.
    install_analysis_phases(rec.table());
    return stop_status([] { MRCORE(); });
  }
  // The calls of one phase.
  Calls calls_of(const std::string& name) const {
    Calls out;
    // A recorded call is the phase name, followed by its arguments where they are recorded, so a
    // match at position 0 picks the phase: "DYNLIN" finds "DYNLIN(RANCP,...". A name that begins
    // another phase's name would select both.
    for (const auto& c : rec.calls)
      if (c.rfind(name, 0) == 0) out.push_back(c);
    return out;
  }
  // LQUAS opens the low-frequency part of the road and LDYN the line dynamics that follow it.
  void low_frequency_road() {
    tpcm().LQUAS() = 1;
    tpcm().LDYN() = 1;
  }

  qtest::PhaseRecorder rec;
};

// ---- roads ----

TEST_F(MrcoreTest, WithoutLowFrequencyAnalysisOnlyLineStaticsAndEquilibriumRun) {
  tpcm().LQUAS() = 0;
  // On, to show that it counts for nothing while LQUAS is 0.
  tpcm().LDYN() = 1;
  EXPECT_EQ(run(), -1);
  EXPECT_EQ(rec.names(), (Calls{"MRSTAT", "QSTAT"}));
}

TEST_F(MrcoreTest, LowFrequencyRoadRunsTheVesselPassThenTheSlowDrift) {
  TPCM& t = tpcm();
  t.LQUAS() = 1;
  t.LDYN() = 0;
  // This and MORFBK are the opposite of what the vessel pass must see (NEGSUM 1, MORFBK 0), so the
  // recorded arguments prove the change and the checks after the run prove that it was undone.
  t.NEGSUM = 0;
  t.MORFBK() = 1;
  t.IVESL() = 1;
  // Velocity and acceleration start at 1 so that their clearing by the driver is visible at the
  // end.
  t.LVEL() = 1;
  t.LACC() = 1;
  himem().IW = 7;
  // The pass starts from a cleared work array.
  rec.on_vesl1 = [] { EXPECT_EQ(himem().IW, 0); };
  EXPECT_EQ(run(), -1);
  EXPECT_EQ(rec.calls, (Calls{"MRSTAT", "QSTAT", "VESL1(NEGSUM 1,MORFBK 0)", "LINDRV(RANCP,ZANCP)", "QDYNAM",
                              "QUASOT"}));
  // Both switches are the user's again after the pass.
  EXPECT_EQ(t.NEGSUM, 0);
  EXPECT_EQ(t.MORFBK(), 1);
  // The motion-report points are the fairleads, displacements only.
  EXPECT_EQ(t.IVESL(), 4);
  EXPECT_EQ(t.LVEL(), 0);
  EXPECT_EQ(t.LDSP(), 1);
  EXPECT_EQ(t.LACC(), 0);
  for (int i = 0; i < 4; ++i)
    for (int k = 0; k < 3; ++k) EXPECT_EQ(t.RACC()[i][k], t.RFLD[i][k]);
}

TEST_F(MrcoreTest, OtherCaseTypesHaveNoFreeVesselPass) {
  // Type 12 loses only VESL1; the other phases stay as they are for type 14.
  tpcm().SIMTYP = 12;
  tpcm().LQUAS() = 1;
  EXPECT_EQ(run(), -1);
  EXPECT_EQ(rec.names(), (Calls{"MRSTAT", "QSTAT", "LINDRV", "QDYNAM", "QUASOT"}));
}

TEST_F(MrcoreTest, LineDynamicsAddTheTail) {
  low_frequency_road();
  // LBOUND 0 selects offset 4, so the first AUXPRP and DYNLIN pair belongs to the specified offset
  // and the second to the vessel mean position.
  tpcm().LBOUND = 0;
  EXPECT_EQ(run(), -1);
  EXPECT_EQ(rec.names(), (Calls{"MRSTAT", "QSTAT", "VESL1", "LINDRV", "QDYNAM", "QUASOT", "AUXPRP", "DYNLIN",
                                "AUXPRP", "DYNLIN"}));
}

TEST_F(MrcoreTest, NoEquilibriumSkipsTheTail) {
  low_frequency_road();
  // noEquil holds only while support files are written; with 0 here the driver would clear it and
  // the tail would run.
  tpcm().WriteAuxDatFiles() = 1;
  tpcm().noEquil = 1;
  EXPECT_EQ(run(), -1);
  EXPECT_EQ(rec.names(), (Calls{"MRSTAT", "QSTAT", "VESL1", "LINDRV", "QDYNAM", "QUASOT"}));
  EXPECT_TRUE(fs::exists("td_aux/auxDirFlag"));
}

TEST_F(MrcoreTest, LineOnlyRunReportsAtTheQuiescentPositionAndNothingElse) {
  TPCM& t = tpcm();
  low_frequency_road();
  // The line-only road is entered with ISURGE and ONLYLD both at 1. It leaves out VESL1, QDYNAM
  // and QUASOT although the low-frequency switches are on.
  t.ISURGE() = 1;
  t.ONLYLD = 1;
  t.IUNIT = 1;
  t.PRNRAO = 1;
  t.LODINR = 1;
  t.IVESL() = 1;
  t.RACC()[0][0] = 999.0f;
  rec.on_auxprp = [] {
    // The line dynamics read point i of the motion files as line i.
    EXPECT_EQ(tpcm().IVESL(), 4);
    EXPECT_EQ(tpcm().RACC()[0][0], tpcm().RFLD[0][0]);
    // Unit 31 is still closed here: the report file is opened after AUXPRP, and DYNLIN then
    // receives that unit.
    EXPECT_TRUE(qio::is_open(31) == false);
  };
  EXPECT_EQ(run(), -1);
  EXPECT_EQ(rec.calls,
            (Calls{"MRSTAT", "QSTAT", "LINDRV(RANCP,ZANCP)", "AUXPRP(RANC,ANGDEP,ZANC,1)",
                   "DYNLIN(RANC,ZANC,ANGDEP,0,specified line's quiescent equilibrium point,31,4,PRNRAO 1)"}));
  EXPECT_TRUE(fs::exists("DYNOUT.qrpt"));
  EXPECT_FALSE(qio::is_open(31));
}

TEST_F(MrcoreTest, LineOnlyRunWithoutLineLoadRaoTablesCreatesNoFile) {
  TPCM& t = tpcm();
  t.ISURGE() = 1;
  t.ONLYLD = 1;
  t.IUNIT = 1;
  // PRNRAO asks for a report, but with LODINR and LANCLN at 0 there is no table to put in it.
  t.PRNRAO = 1;
  t.LODWAV = 1;  // the comparison alone writes nothing
  EXPECT_EQ(run(), -1);
  EXPECT_EQ(calls_of("DYNLIN").size(), 1u);
  EXPECT_FALSE(fs::exists("DYNOUT.qrpt"));
}

TEST_F(MrcoreTest, LineOnlyRunOnTheConsoleOpensNoFile) {
  TPCM& t = tpcm();
  t.ISURGE() = 1;
  t.ONLYLD = 1;
  // DYNLIN is handed the console unit 6 itself here, where IUNIT 1 gives it unit 31.
  t.IUNIT = 6;
  EXPECT_EQ(run(), -1);
  EXPECT_EQ(calls_of("DYNLIN").at(0),
            "DYNLIN(RANC,ZANC,ANGDEP,0,specified line's quiescent equilibrium point,6,4,PRNRAO 0)");
  EXPECT_FALSE(fs::exists("DYNOUT.qrpt"));
}

TEST_F(MrcoreTest, FreeFloatingCaseGetsOnlyTheTimeDomainPreparation) {
  TPCM& t = tpcm();
  low_frequency_road();
  t.WriteAuxDatFiles() = 1;
  // noMoor goes before noEquil: with both on, neither the line statics nor the equilibrium is
  // called.
  t.noMoor = 1;
  t.noEquil = 1;
  t.LRANDM = 2;  // any value but 1: no group speeds of the sea
  t.LSWELL = 1;
  bool prepared = false;
  install_analysis_phases(rec.table());
  // The driver leaves this road by throwing. The test catches the exception itself to check its
  // type as well as its status.
  try {
    MRCORE();
  } catch (const FreeFloatingPrepared& s) {
    prepared = s.status == 0;
  }
  EXPECT_TRUE(prepared);
  // Only the first swell is on, which accounts for the two GRPSPD calls. VESL1 gets NEGSUM 0 here,
  // where the vessel pass of the low-frequency road gets 1.
  EXPECT_EQ(rec.calls, (Calls{"InitVesselAndWaves", "GRPSPD(2,1)", "GRPSPD(2,2)", "WRITE_KIVRA_DATA", "VESL1(NEGSUM 0,MORFBK 0)",
                              "COFLD", "WRITE_KIVRA_ENV_DATA(0)", "WRITE_KIVRA_VESL_DATA"}));
  EXPECT_NE(screen().find("\n >>> Normal noMoor Kivradyne preparation completed by Quelda"), std::string::npos);
  EXPECT_EQ(screen().find("Normal program termination"), std::string::npos);
  EXPECT_TRUE(fs::exists("td_aux/auxDirFlag"));
}

TEST_F(MrcoreTest, WithoutSupportFilesTheSpecialRunsAreCleared) {
  TPCM& t = tpcm();
  // With no support files the driver sets both special switches back to 0 and follows the ordinary
  // road. Since noEquil is gone by then, no substitute force is put in either.
  t.WriteAuxDatFiles() = 0;
  t.noMoor = 1;
  t.noEquil = 1;
  t.AUXFRC() = 0;
  EXPECT_EQ(run(), -1);
  EXPECT_EQ(rec.names(), (Calls{"MRSTAT", "QSTAT"}));
  EXPECT_EQ(t.noMoor, 0);
  EXPECT_EQ(t.noEquil, 0);
  EXPECT_EQ(t.AUXFRC(), 0);  // no substitution
  EXPECT_FALSE(fs::exists("td_aux"));
}

// ---- free-floating deck ----

TEST_F(MrcoreTest, FreeFloatingDeckTakesItsValuesAndZerosForTheRest) {
  TPCM& t = tpcm();
  t.WriteAuxDatFiles() = 1;
  t.noMoor = 1;
  t.LRANDM = 1;
  t.LSWEL2 = 1;
  t.kvUserCM = 0;
  t.kvUserSWD = 0;
  // With kvUserSWD at 0 this value must not reach the deck, which is expected to hold three zeros
  // for the drag.
  t.CxUser() = 7.0f;
  pascom().CMSRG = 1.5f;
  pascom().CMSWY = 2.5f;
  pascom().CMYAW = 3.5f;
  equilb().SWSTUF[9] = 0.25f;
  // The sea spectrum starts at 1.0 and that of the second swell at 3.0. The expected speeds lie
  // 0.5 and 1.0 above the start of their own spectrum, 1.5 and 2.0 against 3.5 and 4.0, so a
  // mix-up of the two would show.
  wavcom().WPSD[0] = 1.0f;
  wavcom().SWLPSD2[0] = 3.0f;
  wavcom().TPK = 12.0f;
  install_analysis_phases(rec.table());
  // The free-floating stop has status 0, which tells it from the -1 of a plain return and the 1 of
  // an error.
  EXPECT_EQ(stop_status([] { MRCORE(); }), 0);
  ASSERT_EQ(rec.decks.size(), 1u);
  const KivraDeckArgs& d = rec.decks[0];
  EXPECT_EQ(d.CM_surge, 1.5f);
  EXPECT_EQ(d.CM_sway, 2.5f);
  EXPECT_EQ(d.CM_yaw, 3.5f);
  EXPECT_EQ(d.still_water_drag, (KivraDeckArgs::Triple{0.0f, 0.0f, 0.0f}));
  EXPECT_EQ(d.GMTOT2, 0.25f);
  EXPECT_EQ(d.G, 32.152f);
  EXPECT_EQ(d.TPK, 12.0f);
  EXPECT_EQ(d.FACQ2, 1.0f);  // no single point
  EXPECT_EQ(d.Lct_m, 0.0f);
  EXPECT_EQ(d.GPSD_WVX, 1.5f);
  EXPECT_EQ(d.GPSD_WVY, 2.0f);
  EXPECT_EQ(d.GPSD_SWX, 0.0f);  // no swell
  EXPECT_EQ(d.GPSD_SW2X, 3.5f);
  EXPECT_EQ(d.GPSD_SW2Y, 4.0f);
  EXPECT_EQ(equilb().IWDFPX, 3);  // the last group speed's peak index wins
  // These are 80 NUL characters, not blanks. The length is given explicitly because a plain
  // literal would end at its first NUL.
  EXPECT_EQ(d.CID1, std::string(80, '\0'));
  EXPECT_EQ(d.CMPUTR, 5);
}

TEST_F(MrcoreTest, FreeFloatingDeckUsesTheUserCoefficientsWhenAsked) {
  TPCM& t = tpcm();
  t.WriteAuxDatFiles() = 1;
  t.noMoor = 1;
  t.SIMTYP = 15;
  // The deck takes the size without the sign: Lct_m is 40 and FACQ2 its square, 1600. Without a
  // single point they are 0 and 1, as in the test before.
  t.XSALM() = -40.0f;
  // The two sets are switched separately, kvUserCM for the three CM values and kvUserSWD for the
  // still-water drag.
  t.kvUserCM = 1;
  t.kvUserSWD = 1;
  t.CmxUser() = 0.1f;
  t.CmyUser() = 0.2f;
  t.CmzUser() = 0.3f;
  t.CxUser() = 4.0f;
  t.CyUser() = 5.0f;
  t.CzUser() = 6.0f;
  install_analysis_phases(rec.table());
  EXPECT_EQ(stop_status([] { MRCORE(); }), 0);
  const KivraDeckArgs& d = rec.decks.at(0);
  EXPECT_EQ(d.CM_surge, 0.1f);
  EXPECT_EQ(d.CM_sway, 0.2f);
  EXPECT_EQ(d.CM_yaw, 0.3f);
  EXPECT_EQ(d.still_water_drag, (KivraDeckArgs::Triple{4.0f, 5.0f, 6.0f}));
  EXPECT_EQ(d.Lct_m, 40.0f);
  EXPECT_EQ(d.FACQ2, 1600.0f);
  EXPECT_EQ(d.LSPM, 1);
}

// ---- no-equilibrium substitution ----

struct Substitution {
  int auxfrc, crdsys;
  float x, y, moment;
  // Minus the resultant of x and y when force 1 is on, with a size of at least 1: 600 and -800
  // give -1000, while 0.3 and 0.4 give 0.5, which is raised to 1 and so becomes -1. A force
  // switched off gives -1 whatever x and y hold.
  float want_x;
};

class SubstitutionTest : public MrcoreTest, public ::testing::WithParamInterface<Substitution> {};

// Gives every input of the auxiliary loads a recognisable value, checks the substitute from inside
// QSTAT, and after the run checks that kivra_sup holds what the user had entered.
TEST_P(SubstitutionTest, PullTowardsGlobalMinusXAftOfTheCentre) {
  const Substitution c = GetParam();
  TPCM& t = tpcm();
  t.WriteAuxDatFiles() = 1;
  t.noEquil = 1;
  // Half of this length, taken aft, is where the substitute force acts: XVLOC has to become -150.
  t.LWL() = 300.0f;
  t.AUXFRC() = c.auxfrc;
  t.CRDSYS() = c.crdsys;
  t.LVMR1() = 1;
  t.XVFRC() = c.x;
  t.YVFRC() = c.y;
  t.VESMOM() = c.moment;
  t.XVLOC() = 12.0f;
  t.YVLOC() = 13.0f;
  t.ZVLOC() = 14.0f;
  t.AXFC2() = 1;
  t.AXFC3() = 1;
  t.LWIND = 1;
  t.LSWEL2 = 1;
  // The equilibrium sees the substitute.
  rec.on_qstat = [&] {
    EXPECT_EQ(t.XVFRC(), c.want_x);
    EXPECT_EQ(t.YVFRC(), 0.0f);
    EXPECT_EQ(t.XVLOC(), -150.0f);
    EXPECT_EQ(t.YVLOC(), 0.0f);
    // The height is the one coordinate of the load point that the substitution leaves alone.
    EXPECT_EQ(t.ZVLOC(), 14.0f);
    EXPECT_EQ(t.VESMOM(), 0.0f);
    EXPECT_EQ(t.AUXFRC(), 1);
    EXPECT_EQ(t.CRDSYS(), 0);
    EXPECT_EQ(t.LVMR1(), 0);
    EXPECT_EQ(t.AXFC2(), 0);
    EXPECT_EQ(t.AXFC3(), 0);
    // The equilibrium holds the force as a positive size and a direction, so -1000 along x becomes
    // 1000 at the angle pi.
    EXPECT_EQ(equilb().FEXTRN, -c.want_x);
    EXPECT_FLOAT_EQ(equilb().PHIFEX, 3.14159265f);
  };
  EXPECT_EQ(run(), -1);
  EXPECT_EQ(rec.names(), (Calls{"MRSTAT", "QSTAT"}));
  const KivraSupRecord& s = kivra_sup();
  EXPECT_EQ(s.AUXFRC_sav, c.auxfrc);
  EXPECT_EQ(s.CRDSYS_sav, c.crdsys);
  EXPECT_EQ(s.LVMR1_sav, 1);
  EXPECT_EQ(s.XVFRC_sav, c.x);
  EXPECT_EQ(s.YVFRC_sav, c.y);
  EXPECT_EQ(s.VESMOM_sav, c.moment);
  EXPECT_EQ(s.XVLOC_sav, 12.0f);
  EXPECT_EQ(s.YVLOC_sav, 13.0f);
  EXPECT_EQ(s.AXFC2_sav, 1);
  EXPECT_EQ(s.AXFC3_sav, 1);
  EXPECT_EQ(s.LWIND_sav, 1);
  EXPECT_EQ(s.LSWEL2_sav, 1);
  EXPECT_EQ(t.LWIND, 1);  // the environment switches are saved, not changed
}

// In the first case the components are 5 and 5 although the force is off; using them by mistake
// would give about -7.07 instead of -1.
INSTANTIATE_TEST_SUITE_P(Forces, SubstitutionTest,
                         ::testing::Values(Substitution{0, 0, 5.0f, 5.0f, 2.0f, -1.0f},         // force 1 off
                                           Substitution{1, 1, 600.0f, -800.0f, 9.0f, -1000.0f},  // vessel axes
                                           Substitution{1, 0, 0.3f, 0.4f, 0.0f, -1.0f}),         // raised to 1
                         [](const ::testing::TestParamInfo<Substitution>& i) {
                           // The first branch is a std::string so that the whole conditional has
                           // that type. The result becomes part of the test name, which gtest
                           // needs to be unique.
                           return i.param.auxfrc == 0 ? std::string("ForceOff")
                                                      : i.param.crdsys == 1 ? "VesselAxes" : "RaisedToOne";
                         });

// ---- line dynamics at the low-frequency offsets ----

// The offset index of every offset pass (the mean-position pass, with the
// net loads, left out).
Calls offset_passes(const Calls& dynlin) {
  Calls out;
  // The prefix "DYNLIN(REXTRM" is 13 characters long, so character 13, counted from 0, is the
  // digit of the offset: "DYNLIN(REXTRM4,..." gives "4".
  for (const auto& c : dynlin)
    if (c.rfind("DYNLIN(REXTRM", 0) == 0) out.push_back(c.substr(13, 1));
  return out;
}

struct Rule {
  // The two switches of the run, which together decide the digit expected in offset.
  int lbound, onetwo;
  const char* offset;  // "" for none
};

class PeakRuleTest : public MrcoreTest, public ::testing::WithParamInterface<Rule> {};

// LBOUND 0, 1 and 4 fix the offset at 4, 3 and 3. With LBOUND 2 and 3 it depends on ONETWO: 1
// picks offset 1, and the other values tried, 0 and 2, pick offset 2. LBOUND 5 has no offset pass.
TEST_P(PeakRuleTest, SpecifiedOffsetFollowsThePeakLineLoadRule) {
  const Rule r = GetParam();
  low_frequency_road();
  tpcm().LBOUND = r.lbound;
  tpcm().ONETWO = r.onetwo;
  tpcm().LRANDM = 1;
  EXPECT_EQ(run(), -1);
  // The empty string has to become an empty list, not a list with one empty entry.
  const Calls want = *r.offset ? Calls{r.offset} : Calls{};
  EXPECT_EQ(offset_passes(calls_of("DYNLIN")), want);
  // The mean-position pass always follows, with the net vessel loads.
  const Calls dyn = calls_of("DYNLIN");
  // back() needs at least one entry, so the test ends here if no pass ran.
  ASSERT_FALSE(dyn.empty());
  // 45 characters end inside the word "position", which keeps the unit and the flags behind the
  // label out of the comparison.
  EXPECT_EQ(dyn.back().substr(0, 45), "DYNLIN(RANCP,ZANCP,ANGDPP,1,vessel mean posit");
}

INSTANTIATE_TEST_SUITE_P(Rules, PeakRuleTest,
                         ::testing::Values(Rule{0, 0, "4"}, Rule{1, 0, "3"}, Rule{2, 1, "1"}, Rule{2, 0, "2"},
                                           Rule{3, 1, "1"}, Rule{3, 2, "2"}, Rule{4, 1, "3"}, Rule{5, 1, ""}),
                         [](const ::testing::TestParamInfo<Rule>& i) {
                           // Both switches go into the name because LBOUND 2 and 3 each occur
                           // twice: Rule2Onetwo1 and Rule2Onetwo0.
                           return "Rule" + std::to_string(i.param.lbound) + "Onetwo" + std::to_string(i.param.onetwo);
                         });

TEST_F(MrcoreTest, TwoSigmaLabelsAndReportFlags) {
  TPCM& t = tpcm();
  low_frequency_road();
  t.LBOUND = 2;
  t.ONETWO = 2;
  t.LRANDM = 1;
  // RANLIN gets this report unit as it is, while DYNLIN gets 31, the unit of its own file.
  t.IUNIT = 1;
  // The driver raises PRNRAO to 1 for the specified offset alone; the mean-position pass sees the
  // user's 0 again.
  t.PRNRAO = 0;
  t.LANCLN = 1;
  EXPECT_EQ(run(), -1);
  EXPECT_EQ(calls_of("AUXPRP"), (Calls{"AUXPRP(REXTRM2,AEXTRM2,ZEXTRM2,1)", "AUXPRP(RANCP,ANGDPP,ZANCP,0)"}));
  EXPECT_EQ(
      calls_of("DYNLIN"),
      (Calls{"DYNLIN(REXTRM2,ZEXTRM2,AEXTRM2,0,specified line's \"Two-Sigma\" low-frequency offset,31,2,PRNRAO 1)",
             "DYNLIN(RANCP,ZANCP,ANGDPP,1,vessel mean position,31,4,PRNRAO 0)"}));
  // A platform's statistics are not reported at the offsets.
  EXPECT_EQ(calls_of("RANLIN"),
            (Calls{"RANLIN(REXTRM2,ZEXTRM2,1,each line's \"Two-Sigma\" low-frequency offset,0,2)"}));
  EXPECT_EQ(t.PRNRAO, 0);
  // The report of the specified offset has its file although PRNRAO is off;
  // it is closed after the mean-position pass.
  EXPECT_TRUE(fs::exists("DYNOUT.qrpt"));
  EXPECT_FALSE(qio::is_open(31));
}

// The line dynamics report file exists only when something can be written
// to it: line load RAO tables at an end, and a pass that reports.
struct DynoutCase {
  // lodinr or lancln supplies a table to print, while lodwav alone does not.
  int lbound, prnrao, lodinr, lancln, lodwav;
  bool file;
};
class DynoutFileTest : public MrcoreTest, public ::testing::WithParamInterface<DynoutCase> {};

// With LBOUND 2 a specified offset runs, and it reports whatever PRNRAO says. With LBOUND 5 there
// is only the mean-position pass, which reports only when PRNRAO is on; hence the last case
// expects no file although it asks for both tables.
TEST_P(DynoutFileTest, FileOnlyWhenTheLineDynamicsCanWriteToIt) {
  const DynoutCase& c = GetParam();
  TPCM& t = tpcm();
  low_frequency_road();
  t.LRANDM = 1;
  t.IUNIT = 1;
  t.LBOUND = c.lbound;
  t.ONETWO = 2;
  t.PRNRAO = c.prnrao;
  t.LODINR = c.lodinr;
  t.LANCLN = c.lancln;
  t.LODWAV = c.lodwav;
  EXPECT_EQ(run(), -1);
  // Shows that the line dynamics did run, so that the absence of a file is due to the switches.
  EXPECT_EQ(calls_of("DYNLIN").empty(), false);
  EXPECT_EQ(fs::exists("DYNOUT.qrpt"), c.file);
  EXPECT_FALSE(qio::is_open(31));
}

INSTANTIATE_TEST_SUITE_P(Switches, DynoutFileTest,
                         ::testing::Values(DynoutCase{2, 1, 1, 0, 0, true}, DynoutCase{2, 1, 0, 1, 0, true},
                                           DynoutCase{2, 0, 0, 0, 0, false}, DynoutCase{2, 1, 0, 0, 1, false},
                                           DynoutCase{5, 1, 1, 0, 0, true}, DynoutCase{5, 0, 1, 1, 0, false}),
                         [](const ::testing::TestParamInfo<DynoutCase>& i) {
                           const DynoutCase& c = i.param;
                           // Each switch adds its own word, which keeps the six names distinct:
                           // {5, 0, 1, 1, 0} becomes Rule5FairleadAnchorWithoutPrnrao.
                           std::string name = "Rule" + std::to_string(c.lbound);
                           if (c.lodinr != 0) name += "Fairlead";
                           if (c.lancln != 0) name += "Anchor";
                           if (c.lodwav != 0) name += "Comparison";
                           if (c.lodinr == 0 && c.lancln == 0 && c.lodwav == 0) name += "NoItem";
                           if (c.prnrao == 0) name += "WithoutPrnrao";
                           return name;
                         });

TEST_F(MrcoreTest, SpreadsheetSummaryRunsAllFourOffsetsTheOthersSilently) {
  TPCM& t = tpcm();
  low_frequency_road();
  // With type 12 the RANLIN call of the specified offset carries a 1 before the offset number;
  // with type 14 it carries a 0.
  t.SIMTYP = 12;
  t.LBOUND = 0;
  // EXLOUT calls for all four offsets. LBOUND 0 makes number 4 the specified one, so 1 to 3 run
  // with an empty label and PRNRAO 0.
  t.EXLOUT = 1;
  t.LSWELL = 1;
  t.PRNRAO = 1;
  t.IUNIT = 6;
  EXPECT_EQ(run(), -1);
  EXPECT_EQ(
      calls_of("DYNLIN"),
      (Calls{"DYNLIN(REXTRM1,ZEXTRM1,AEXTRM1,0,,6,1,PRNRAO 0)", "DYNLIN(REXTRM2,ZEXTRM2,AEXTRM2,0,,6,2,PRNRAO 0)",
             "DYNLIN(REXTRM3,ZEXTRM3,AEXTRM3,0,,6,3,PRNRAO 0)",
             "DYNLIN(REXTRM4,ZEXTRM4,AEXTRM4,0,specified line's mean low-frequency offset,6,4,PRNRAO 1)",
             "DYNLIN(RANCP,ZANCP,ANGDPP,1,vessel mean position,6,4,PRNRAO 1)"}));
  // Other case types report the statistics of the specified offset.
  EXPECT_EQ(calls_of("RANLIN"), (Calls{"RANLIN(REXTRM1,ZEXTRM1,6,,0,1)", "RANLIN(REXTRM2,ZEXTRM2,6,,0,2)",
                                       "RANLIN(REXTRM3,ZEXTRM3,6,,0,3)",
                                       "RANLIN(REXTRM4,ZEXTRM4,6,each line's mean low-frequency offset,1,4)"}));
  EXPECT_EQ(calls_of("SNAPSHOTS"), (Calls{"SNAPSHOTS(report,table)"}));
  EXPECT_EQ(rec.names().back(), "WRTXCL");
  EXPECT_FALSE(fs::exists("DYNOUT.qrpt"));
  // The vessel stays at its mean position throughout.
  for (const auto& p : rec.positions) EXPECT_EQ(p, (std::array<float, 3>{0.0f, 0.0f, 0.0f}));
}

TEST_F(MrcoreTest, StormExtremeLabels) {
  low_frequency_road();
  tpcm().LBOUND = 1;
  tpcm().LRANDM = 1;
  // Three different nonzero values, so that a phase run at another position, or with two
  // components exchanged, shows up in rec.positions.
  equilb().XCGVAR = 3.0f;
  equilb().YCGVAR = -4.0f;
  equilb().VESANG = 0.5f;
  EXPECT_EQ(run(), -1);
  EXPECT_EQ(calls_of("DYNLIN").at(0),
            "DYNLIN(REXTRM3,ZEXTRM3,AEXTRM3,0,specified line's extreme low-frequency offset,6,3,PRNRAO 1)");
  EXPECT_EQ(calls_of("RANLIN").at(0), "RANLIN(REXTRM3,ZEXTRM3,6,each line's extreme low-frequency offset,0,3)");
  for (const auto& p : rec.positions) EXPECT_EQ(p, (std::array<float, 3>{3.0f, -4.0f, 0.5f}));
}

TEST_F(MrcoreTest, WithoutIrregularWavesNoStatisticsAndNoSnapshots) {
  low_frequency_road();
  // No sea or swell switch is set here. LBOUND 0 still gives a DYNLIN pass at offset 4, but no
  // RANLIN goes with it.
  tpcm().LBOUND = 0;
  EXPECT_EQ(run(), -1);
  EXPECT_TRUE(calls_of("RANLIN").empty());
  EXPECT_TRUE(calls_of("SNAPSHOTS").empty());
  EXPECT_TRUE(calls_of("WRTXCL").empty());
  EXPECT_FALSE(fs::exists("SNAPOUT.qrpt"));
}

TEST_F(MrcoreTest, WithoutIrregularWavesTheTableSnapshotsStillRunForTheSpreadsheet) {
  low_frequency_road();
  // The spreadsheet alone asks for the table snapshots, so the report argument of SNAPSHOTS stays
  // empty.
  tpcm().EXLOUT = 1;
  EXPECT_EQ(run(), -1);
  EXPECT_EQ(calls_of("SNAPSHOTS"), (Calls{"SNAPSHOTS(-,table)"}));
  EXPECT_EQ(rec.names().back(), "WRTXCL");
}

TEST_F(MrcoreTest, QuasiStaticFairleadLoadsExcludeSnapshotsAndSpreadsheet) {
  low_frequency_road();
  tpcm().EXLOUT = 1;
  // Overrides both EXLOUT and the waves switched on here. The driver hands the switch on as
  // QUASQUENCH.
  tpcm().QSFLAG2 = 1;
  tpcm().LRANDM = 1;
  EXPECT_EQ(run(), -1);
  EXPECT_TRUE(calls_of("SNAPSHOTS").empty());
  EXPECT_TRUE(calls_of("WRTXCL").empty());
  EXPECT_EQ(pascom().QUASQUENCH, 1);
}

TEST_F(MrcoreTest, ReportSnapshotsWithIrregularWavesOnly) {
  low_frequency_road();
  tpcm().LSWELL = 1;
  EXPECT_EQ(run(), -1);
  EXPECT_EQ(calls_of("SNAPSHOTS"), (Calls{"SNAPSHOTS(report,-)"}));
  EXPECT_TRUE(calls_of("WRTXCL").empty());
}

// ---- motion-report points ----

TEST_F(MrcoreTest, SinglePointMooringTurnsTheFairleadsAboutTheSinglePoint) {
  TPCM& t = tpcm();
  t.SIMTYP = 15;
  t.LQUAS() = 1;
  t.NLIN = 2;
  t.XSALM() = 10.0f;
  // The first fairlead lies 10 ahead of the single point and the second 5 to its side. A turn by
  // -90 degrees takes (10, 0) to (0, -10) and (0, 5) to (5, 0); adding the 10 back gives (10, -10)
  // and (15, 0). Heights are not touched.
  t.RFLD[0][0] = 20.0f;
  t.RFLD[0][1] = 0.0f;
  t.RFLD[0][2] = 7.0f;
  t.RFLD[1][0] = 10.0f;
  t.RFLD[1][1] = 5.0f;
  t.RFLD[1][2] = 8.0f;
  // The equilibrium leaves the vessel turned 90 degrees from its turret.
  rec.on_qstat = [] {
    equilb().VESANG = 2.0f;
    // Only the difference of the two angles may count; with VESANG at 2.0, a turn by that angle
    // alone would miss the expected points.
    equilb().TRTNGL = 2.0f - 1.5707964f;
  };
  EXPECT_EQ(run(), -1);
  // A turn by minus theta of the plan point about the single point.
  EXPECT_NEAR(t.RACC()[0][0], 10.0f, 1e-5f);
  EXPECT_NEAR(t.RACC()[0][1], -10.0f, 1e-5f);
  EXPECT_EQ(t.RACC()[0][2], 7.0f);
  EXPECT_NEAR(t.RACC()[1][0], 15.0f, 1e-5f);
  EXPECT_NEAR(t.RACC()[1][1], 0.0f, 1e-5f);
  EXPECT_EQ(t.RACC()[1][2], 8.0f);
  EXPECT_EQ(equilb().YAWARM, 10.0f);
  EXPECT_EQ(t.LSPM(), 1);
}

TEST_F(MrcoreTest, AllOf149LinesBecomeMotionPoints) {
  TPCM& t = tpcm();
  t.LQUAS() = 1;
  // The largest number of lines the motion points take; index 148 below is the last of them.
  t.NLIN = 149;
  for (int i = 0; i < 149; ++i) t.RFLD[i][0] = static_cast<float>(i + 1);
  EXPECT_EQ(run(), -1);
  EXPECT_EQ(t.IVESL(), 149);
  EXPECT_EQ(t.RACC()[148][0], 149.0f);
}

TEST_F(MrcoreTest, A150thLineIsAnInternalErrorNotAnOverwrite) {
  TPCM& t = tpcm();
  t.LQUAS() = 1;
  t.NLIN = 150;
  for (int i = 0; i < 150; ++i) t.RFLD[i][0] = static_cast<float>(i + 1);
  t.IVESL() = 1;
  EXPECT_EQ(run(), 1);
  // The limit is checked before anything is copied, so the old count and the first point are
  // unchanged. The run ends between VESL1 and LINDRV.
  EXPECT_EQ(t.IVESL(), 1);
  EXPECT_EQ(t.RACC()[0][0], 0.0f);
  EXPECT_EQ(rec.names(), (Calls{"MRSTAT", "QSTAT", "VESL1"}));
  EXPECT_NE(errors().find(" +=> Internal error: "), std::string::npos);
}

// ---- set-up and end of run ----

TEST_F(MrcoreTest, SetUpZeroesSwitchedOffEnvironmentsAndSetsTheConstants) {
  TPCM& t = tpcm();
  t.NUNTS = 1;
  // Every environment below gets a size, but only the second swell is switched on, so it alone may
  // keep its value.
  t.WNDSPD = 20.0f;
  t.CURSPD = 2.0f;
  t.LCURML = 1;
  LINCOM.FCURNT_LNS = 30.0f;
  for (float& h : t.SWHT) h = 5.0f;
  t.SWELHT = 3.0f;
  t.SWELHT2 = 2.0f;
  t.LSWEL2 = 1;
  t.QSFLAG2 = 1;
  t.DOHINGE = 1;
  t.LEGTLP = 1;
  equilb().MODE_ROT_ANG = 1.0f;
  equilb().YAWARM = 4.0f;
  rec.on_qstat = [&] {
    EXPECT_EQ(t.WNDSPD, 0.0f);
    EXPECT_EQ(t.CURSPD, 0.0f);
    EXPECT_EQ(t.LCURML, 0);
    EXPECT_EQ(LINCOM.FCURNT_LNS, 0.0f);
    for (float h : t.SWHT) EXPECT_EQ(h, 0.0f);
    EXPECT_EQ(t.SWELHT, 0.0f);
    EXPECT_EQ(t.SWELHT2, 2.0f);  // the second swell is on
    EXPECT_EQ(wavcom().G, 9.8f);
    EXPECT_EQ(wavcom().RHOAIR, 0.128f);
    EXPECT_EQ(pascom().QUASQUENCH, 1);
    EXPECT_EQ(pascom().DOHINGEP, 1);
    EXPECT_EQ(t.PULLDN, 1);
    EXPECT_EQ(equilb().MODE_ROT_ANG, 0.0f);
    EXPECT_EQ(equilb().YAWARM, 0.0f);
  };
  EXPECT_EQ(run(), -1);
  // The checks above sit in the QSTAT hook; this makes sure that there was a call to run them in.
  ASSERT_EQ(calls_of("QSTAT").size(), 1u);
}

TEST_F(MrcoreTest, EnglishUnitsConstants) {
  tpcm().NUNTS = 0;
  // The opposite of the test before, since PULLDN has to follow LEGTLP both ways.
  tpcm().LEGTLP = 0;
  EXPECT_EQ(run(), -1);
  EXPECT_EQ(wavcom().G, 32.152f);
  EXPECT_EQ(wavcom().RHOAIR, 0.0024356f);
  EXPECT_EQ(tpcm().PULLDN, 0);
}

TEST_F(MrcoreTest, ClosingLinesWithSupportFileTimings) {
  TPCM& t = tpcm();
  t.WriteAuxDatFiles() = 1;
  t.LQUAS() = 1;
  // Three different numbers, because the closing lines print them in another order: damping,
  // spectra, maps.
  rec.quasot_counters[0] = 12;   // angular spectra
  rec.quasot_counters[1] = 345;  // mooring maps
  rec.quasot_counters[2] = 6;    // line damping
  int reading = 0;
  qio::set_clock([&reading] {
    // The first reading is the start and the later ones the end. They lie on both sides of
    // midnight, 23:59:50 and 00:00:20, so the total has to come out as 30 and not as a negative
    // number.
    return reading++ == 0 ? qio::LocalDateTime{2026, 12, 14, 23, 59, 50} : qio::LocalDateTime{2026, 12, 15, 0, 0, 20};
  });
  EXPECT_EQ(run(), -1);
  const std::string want =
      "  <<< Time-Domain Support Resources (sec) >>>\n"
      " \n"
      " >>> Lines/Risers damping & loads:     6\n"
      " >>> Angular spectra prep: ........   12\n"
      " >>> Mooring map prep:  ...........  345\n"
      " \n"
      " >>> Total execution time (sec):      30\n"
      "\n"
      " >>> Normal program termination in Quelda" + std::string(34, ' ') + "\n"
      "\n"
      " Press <RETURN> to continue: ";
  // On a shorter screen text the unsigned difference below would wrap round to a huge start
  // position.
  ASSERT_GE(screen().size(), want.size());
  EXPECT_EQ(screen().substr(screen().size() - want.size()), want);
}

TEST_F(MrcoreTest, LineOnlyRunWithSupportFilesReportsZeroTimings) {
  TPCM& t = tpcm();
  t.ISURGE() = 1;
  t.ONLYLD = 1;
  t.WriteAuxDatFiles() = 1;
  rec.quasot_counters[0] = 9;  // never asked for on this road
  EXPECT_EQ(run(), -1);
  EXPECT_TRUE(calls_of("QUASOT").empty());
  const std::string want =
      "  <<< Time-Domain Support Resources (sec) >>>\n"
      " \n"
      " >>> Lines/Risers damping & loads:     0\n"
      " >>> Angular spectra prep: ........    0\n"
      " >>> Mooring map prep:  ...........    0\n"
      " \n";
  EXPECT_NE(screen().find(want), std::string::npos);
}

TEST_F(MrcoreTest, ServerModeClosesTheTranscriptWithoutAPause) {
  TPCM& t = tpcm();
  ZQOPEN(qio::kDiagnosticsFile, 1, 0, 0, qio::kServerUnit, "TEST", 6, 5);
  t.EDUNIT = 41;
  // No answer is supplied, so a pause would find nothing to read.
  answers("");
  EXPECT_EQ(run(), -1);
  EXPECT_FALSE(qio::is_open(41));
  // Lines in the transcript file end in CR LF, where the screen has a bare LF.
  const std::string want =
      " >>> Total execution time (sec):       0\r\n"
      "\r\n"
      " >>> Normal program termination in Quelda" + std::string(34, ' ') + "\r\n";
  EXPECT_EQ(qtest::slurp("Diagnostics.qrpt"), want);
  EXPECT_EQ(screen(), "");
}

// ---- the phase table ----

TEST_F(MrcoreTest, AnEmptyEntryStopsTheRunAndNamesThePhase) {
  TPCM& t = tpcm();
  t.LQUAS() = 1;
  AnalysisPhases table = rec.table();
  // The phases before QDYNAM still run, which shows that an entry is checked when its phase is
  // reached and not at the start.
  table.QDYNAM = nullptr;
  install_analysis_phases(table);
  EXPECT_EQ(stop_status([] { MRCORE(); }), 1);
  EXPECT_EQ(rec.names(), (Calls{"MRSTAT", "QSTAT", "VESL1", "LINDRV"}));
  EXPECT_NE(screen().find(" ++> FATAL error: QDYNAM is not yet in this build\n"), std::string::npos);
  EXPECT_EQ(missing_phases(table), (Calls{"QDYNAM"}));
}

TEST(PhaseTable, MissingEntriesAreListedInRoadOrder) {
  AnalysisPhases table;
  const Calls all = missing_phases(table);
  EXPECT_EQ(all.size(), 19u);
  EXPECT_EQ(all.front(), "MRSTAT");
  EXPECT_EQ(all[1], "QSTAT");
  // An entry counts as filled once it holds a callable, even one that does nothing; two of them
  // bring 19 down to 17.
  table.QSTAT = [] {};
  table.WRTXCL = [] {};
  const Calls left = missing_phases(table);
  EXPECT_EQ(left.size(), 17u);
  EXPECT_EQ(std::count(left.begin(), left.end(), "QSTAT"), 0);
  EXPECT_EQ(std::count(left.begin(), left.end(), "WRTXCL"), 0);
}

}  // namespace
