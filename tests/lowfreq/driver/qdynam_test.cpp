// The slow-drift analysis frame: the phases in their order and under their
// conditions, the support files of the time-domain data set, and the stop at
// a phase not yet in this build.
#include "lowfreq/driver/qdynam.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>

#include "analysis/mooring_fixture.h"
#include "linestatics/spring.h"
#include "lowfreq/energy.h"
#include "support/reals.h"
#include "support/slurp.h"
#include "support/split_lines.h"
#include "sysutl/stop.h"
#include "vessel/motion_stats.h"
#include "vessel/wave_grid.h"

namespace {

using namespace slowdrift;

// The lines of a file, line ends as written (CR kept).
std::vector<std::string> raw_file_lines(const std::string& path) { return qtest::split_lines(qtest::slurp(path)); }

class QdynamTest : public mt::MooringTest {
 protected:
  std::vector<std::string> calls;
  linestatics::YawMoment old_moment = nullptr;

  void SetUp() override {
    MooringTest::SetUp();
    spread();
    reset_energy();
    reset_motion_stats();
    reset_wave_grid();
    // The bind call returns the function it replaces, which is kept so that TearDown can put it
    // back. The yaw moment is zero for every argument.
    old_moment = linestatics::bind_yaw_moment(+[](float) { return 0.0f; });
    TPCM& t = tpcm();
    wavcom().G = 9.8f;
    t.SIMTYP = 14;
    t.LEGTLP = 1;  // legged platform: stiffness by steps
    // Divided by the 9.8 above, this makes a mass of 1000.
    t.DISPL() = 9800.0f;
    t.YGYR() = 20.0f;
    t.VESTYP() = 5;  // member hull: its own added-mass coefficients, distinct modes
    t.SEMI_LIKE() = 1;
    t.DWATR = 1.025f;
    pascom().CMSRG = 1.2f;
    pascom().CMSWY = 1.6f;
    pascom().CMYAW = 1.1f;
    equilb().XCGVAR = 2.0f;
    for (int l = 0; l < 4; ++l) {
      LINCOM.RANCP[l] = static_cast<float>(s0);
      LINCOM.ANGDPP[l] = t.ANGDEP[l];
    }
    bind_vessel_passes({[this] { calls.push_back("VESL1"); }, [this] { calls.push_back("VESL2"); },
                        [this](float) { calls.push_back("RELRAOUP"); }});
    // The first result is 2 for every mode and the second is 10 times the mode number, so the
    // line-drag records can be worked out by hand. The "oop" suffix keeps the calls for the
    // simulator's frame apart from the square-law calls.
    bind_line_drag([this](int mode, float, bool, bool oop, float& D, float& I) {
      calls.push_back(std::string("QDAMP") + std::to_string(mode) + (oop ? "oop" : ""));
      D = 2.0f;
      I = 10.0f * static_cast<float>(mode);
    });
    for (int i = 0; i < kBoundPhases; ++i) {
      const BoundPhase p = static_cast<BoundPhase>(i);
      bind_phase(p, [this, p] {
        calls.push_back(bound_phase_name(p));
        if (p == BoundPhase::SourceDamping) {
          for (int k = 1; k <= 3; ++k) mode_stuff(k)[mode_group::kGamTotal - 1] = 0.05f;
        }
        // False means carry on; a hand-off that returns true ends the analysis.
        return false;
      });
    }
  }
  void TearDown() override {
    for (int i = 0; i < kBoundPhases; ++i) bind_phase(static_cast<BoundPhase>(i), nullptr);
    bind_line_drag(nullptr);
    bind_vessel_passes(program_vessel_passes());
    linestatics::bind_yaw_moment(old_moment);
    MooringTest::TearDown();
  }
};

TEST_F(QdynamTest, CurrentModelRunsEveryPhaseInOrder) {
  // A status of -1 means that the call returned without any stop; otherwise the screen text is
  // shown to explain the failure.
  ASSERT_EQ(stop_status([] { QDYNAM(); }), -1) << screen();
  const std::vector<std::string> want = {"VESL1",
                                         "VESL2",
                                         "RELRAOUP",
                                         "QDYNAM damping and excitation by source",
                                         "QDAMP1",
                                         "QDAMP2",
                                         "QDAMP3",
                                         "QDYNAM damped modes and response spectra",
                                         "QDYNAM per-mode results",
                                         "QDYNAM periods and time-domain hand-off",
                                         "QDYNAM peak factors",
                                         "QDYNAM extreme excursions"};
  // Comparing the whole list catches a step that is missing, repeated or out of place. The line
  // drag has to run between the source damping and the damped modes, once for each mode.
  EXPECT_EQ(calls, want);
  EXPECT_NE(screen().find("\n >>> Beginning low-frequency dynamics analysis...\n\n"), std::string::npos);
  EXPECT_EQ(tpcm().ISPM, 6);
  EXPECT_FLOAT_EQ(wavcom().RANCOF, 0.001f * 1.025f);
  EXPECT_GT(mode_stuff(1)[slot::kFrequency - 1], 0.0f);
  // WriteAuxDatFiles is not set in this test, so not even the folder may appear.
  EXPECT_FALSE(std::filesystem::exists("td_aux"));
}

TEST_F(QdynamTest, TheLegacyModelSkipsTheDampedModesAndLeavesBothSupportFilesEmpty) {
  TPCM& t = tpcm();
  t.LEGACY_ID = 1;
  t.WriteAuxDatFiles() = 1;
  t.CMPUTR = 21;
  QDYNAM();
  EXPECT_EQ(std::count(calls.begin(), calls.end(), "QDYNAM damped modes and response spectra"), 0);
  EXPECT_EQ(std::count(calls.begin(), calls.end(), "QDYNAM peak factors"), 1);
  // The units are closed before the sizes are read, so that output still held in a buffer cannot
  // make a file look empty.
  qio::close_all();
  EXPECT_TRUE(std::filesystem::exists("td_aux/auxDirFlag"));
  EXPECT_EQ(std::filesystem::file_size("td_aux/Mode_Vis_Dat.kvsm"), 0u);
  EXPECT_EQ(std::filesystem::file_size("td_aux/DampDat.kvsm"), 0u);
}

TEST_F(QdynamTest, TheSupportFilesOfTheCurrentModel) {
  TPCM& t = tpcm();
  t.WriteAuxDatFiles() = 1;
  t.CMPUTR = 21;
  // A zero arm would mean a division by zero in the yaw entry of the line-drag record, and the
  // check on d3 below covers that case.
  equilb().YAWARM = 0.0f;
  QDYNAM();
  // The line drag in the simulator's frame follows the square-law calls.
  EXPECT_EQ(std::count(calls.begin(), calls.end(), "QDAMP3oop"), 1);
  // Fifteen records of exactly three numbers each, one number for each mode.
  const auto damp = raw_file_lines("td_aux/DampDat.kvsm");
  ASSERT_EQ(damp.size(), 15u);
  for (const std::string& s : damp) {
    std::istringstream in(s);
    int n = 0;
    float x;
    while (in >> x) ++n;
    EXPECT_EQ(n, 3) << s;
  }
  std::istringstream r14(damp[13]);
  float d1, d2, d3;
  r14 >> d1 >> d2 >> d3;
  EXPECT_FLOAT_EQ(d3, 0.375f * 2.0f);  // YAWARM 0: undivided
  qio::close_all();
  EXPECT_EQ(raw_file_lines("td_aux/Mode_Vis_Dat.kvsm").size(), 13u);  // the last two come with the per-mode results
}

TEST_F(QdynamTest, FixedDampingOnAllModesGivesZeroSquareLawRecords) {
  // All three modes have a fixed damping, which leaves the square-law step nothing to do: no QDAMP
  // call is made, and records 12 and 13, at indices 11 and 12, hold zeros.
  TPCM& t = tpcm();
  t.WriteAuxDatFiles() = 1;
  t.CMPUTR = 21;
  t.LSGLFD() = t.LSWLFD() = t.LYWLFD() = 1;
  t.SGLFDP() = t.SWLFDP() = t.YWLFDP() = 4.0f;
  QDYNAM();
  EXPECT_EQ(std::count(calls.begin(), calls.end(), "QDAMP1"), 0);
  const auto damp = raw_file_lines("td_aux/DampDat.kvsm");
  ASSERT_EQ(damp.size(), 15u);
  for (int r : {11, 12}) {
    std::istringstream in(damp[r]);
    float x;
    while (in >> x) EXPECT_EQ(x, 0.0f) << r;
  }
}

TEST_F(QdynamTest, AnUnboundPhaseStopsTheRunByItsName) {
  // Only one phase is taken out, so the list of unbound phases must hold exactly its name, and the
  // fatal message must show the same name.
  bind_phase(BoundPhase::DampedModes, nullptr);
  EXPECT_EQ(unbound_qdynam_phases(), (std::vector<std::string>{"QDYNAM damped modes and response spectra"}));
  tpcm().EDUNIT = 6;
  EXPECT_EQ(stop_status([] { QDYNAM(); }), qio::kExitError);
  EXPECT_NE(screen().find(" ++> FATAL error: QDYNAM damped modes and response spectra is not yet in this build"),
            std::string::npos);
}

TEST_F(QdynamTest, TheHandOffCanEndTheAnalysis) {
  bind_phase(BoundPhase::HandOff, [this] {
    calls.push_back("hand-off");
    return true;
  });
  QDYNAM();
  EXPECT_EQ(calls.back(), "hand-off");
}

}  // namespace

namespace {

TEST_F(QdynamTest, ComputerCodeThreeMakesNoSupportFolder) {
  TPCM& t = tpcm();
  t.WriteAuxDatFiles() = 1;
  t.CMPUTR = 3;
  QDYNAM();
  EXPECT_FALSE(std::filesystem::exists("td_aux"));
}

TEST_F(QdynamTest, TheDebugLevelIsAskedBeforeTheStartMessage) {
  tpcm().NBUG0 = 1;
  answers("2\n");
  QDYNAM();
  EXPECT_NE(screen().find(" ### In QDYNAM:"), std::string::npos);
  // A prompt that never appeared would be found at npos, the largest position there is, and the
  // comparison would fail.
  EXPECT_LT(screen().find("Input NBUG: "), screen().find(" >>> Beginning low-frequency dynamics analysis..."));
  EXPECT_EQ(tpcm().NBUG, 2);
  // With NBUG0 back at 0 nothing is asked, and the run must clear the level of 2 left by the one
  // before.
  tpcm().NBUG0 = 0;
  QDYNAM();
  EXPECT_EQ(tpcm().NBUG, 0);
}

}  // namespace

namespace {

// A member hull: the modal damping terms are the summed coefficients with
// the square-law terms over mass and reference frequency, no cross terms.
TEST_F(QdynamTest, ModalDampingTermsOfAMemberHull) {
  equilb().YAWARM = 5.0f;
  bind_phase(BoundPhase::SourceDamping, [] {
    QdynamContext& c = qdynam_context();
    for (int k = 1; k <= 3; ++k) {
      mode_stuff(k)[mode_group::kGamTotal - 1] = 0.05f;
      mode_stuff(k)[slot::kSourceVariances[0] - 1] = 0.02f;  // wind
      c.CDAMP(k, dsrc::kStillWater) = 3.0f;
    }
    return false;
  });
  QDYNAM();
  const QdynamContext& q = qdynam_context();
  EXPECT_GT(q.Cx_m, 0.0f);
  // Indices 14 and 15 are sources 15 and 16, the square-law terms, which are added to the surge
  // coefficient. The ratio on the next line then divides the sum by mass times reference
  // frequency.
  EXPECT_FLOAT_EQ(q.Cr_m, q.Cx_m + q.ENV_CDAMP[14][0] + q.ENV_CDAMP[15][0]);
  EXPECT_FLOAT_EQ(q.gamR_m, q.Cr_m / (q.Mr_m * q.wp0_m));
  // The 25 is the yaw arm of 5 squared, which carries the sway damping over to rotation.
  EXPECT_FLOAT_EQ(q.Cphi_m, q.Cy_m * 25.0f + q.Cphic_m);
  EXPECT_EQ(q.dcR_m, 0.0f);
  // The copied terms must equal the context exactly, so they are compared without a tolerance.
  const SlowDriftTerms T = context_terms(q);
  EXPECT_EQ(T.gamPHI_m, q.gamPHI_m);
  EXPECT_EQ(T.alpha_fac_m, q.alpha_fac_m);
  // The square-law line drag of the test gives every free mode a line part.
  EXPECT_GT(q.ENV_CDAMP[14][0], 0.0f);
  EXPECT_GT(q.SIGSRG, 0.0f);
}

}  // namespace

namespace {

using qtest::reals_of;

// Every record of the two files carries the value of its own source: source
// s gives component k the value 10 s + k, so a record drawn from the wrong
// source or component shows at once.
TEST_F(QdynamTest, EachSupportRecordHoldsItsOwnSource) {
  TPCM& t = tpcm();
  t.WriteAuxDatFiles() = 1;
  t.CMPUTR = 21;
  t.LSGLFD() = t.LSWLFD() = t.LYWLFD() = 1;  // no square-law step: sources 15, 16 keep their values
  t.SGLFDP() = t.SWLFDP() = t.YWLFDP() = 4.0f;
  equilb().YAWARM = 2.0f;
  bind_phase(BoundPhase::SourceDamping, [] {
    QdynamContext& c = qdynam_context();
    for (int s = 1; s <= dsrc::kCount; ++s)
      for (int k = 1; k <= 3; ++k) c.CDAMP(k, s) = static_cast<float>(10 * s + k);
    c.C_W1 = 0.5f;
    c.C_W2 = 0.25f;
    c.C_W3 = 0.125f;
    c.C_L3 = 9.0f;
    return false;
  });
  QDYNAM();
  qio::close_all();
  const auto damp = raw_file_lines("td_aux/DampDat.kvsm");
  ASSERT_EQ(damp.size(), 15u);
  // The source behind each of the first 13 records. Sources 8, 9 and 14 have no record of their
  // own, so from the eighth record on the two numberings differ: record 8 belongs to source 10 and
  // must read 101, 102, 103.
  const int sources[13] = {1, 2, 3, 4, 5, 6, 7, 10, 11, 12, 13, 15, 16};
  for (int r = 0; r < 13; ++r) {
    const float s = static_cast<float>(10 * sources[r]);
    EXPECT_EQ(reals_of(damp[static_cast<std::size_t>(r)]), (std::vector<float>{s + 1, s + 2, s + 3})) << r + 1;
  }
  // Line drag of the test: D 2 for every mode; yaw over the squared arm 4.
  EXPECT_EQ(reals_of(damp[13]), (std::vector<float>{0.75f, 0.75f, 0.1875f}));
  EXPECT_EQ(reals_of(damp[14]), (std::vector<float>{10.0f, 20.0f, 30.0f}));

  const QdynamContext& q = qdynam_context();
  const auto vessel = raw_file_lines("td_aux/Mode_Vis_Dat.kvsm");
  ASSERT_EQ(vessel.size(), 13u);
  const auto r6 = reals_of(vessel[5]);
  ASSERT_EQ(r6.size(), 3u);
  // The file holds rounded decimal text, so the values are compared within a relative 1e-5. The
  // yaw tolerance uses the magnitude because a negative stiffness would make it negative.
  EXPECT_NEAR(r6[0], ergcom().SPRNGX, 1e-5f * ergcom().SPRNGX);
  EXPECT_NEAR(r6[1], ergcom().SPRNGY, 1e-5f * ergcom().SPRNGY);
  EXPECT_NEAR(r6[2], ergcom().SPRNGZ, 1e-5f * std::fabs(ergcom().SPRNGZ));
  const auto r7 = reals_of(vessel[6]);
  ASSERT_EQ(r7.size(), 3u);
  // Surge and sway are written without the square-law sources; only yaw has them added.
  EXPECT_NEAR(r7[0], q.Cx_m, 1e-5f * q.Cx_m);
  EXPECT_NEAR(r7[1], q.Cy_m, 1e-5f * q.Cy_m);
  // Yaw with its square-law terms.
  EXPECT_NEAR(r7[2], q.Cz_m + 153.0f + 163.0f, 1e-5f * r7[2]);
  EXPECT_EQ(reals_of(vessel[9]), (std::vector<float>{0.5f, 0.25f, 0.125f}));
  EXPECT_EQ(reals_of(vessel[11])[2], 0.0f);
}

}  // namespace
