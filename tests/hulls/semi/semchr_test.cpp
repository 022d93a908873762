// Characterization of the member hull against the closed-form hydrostatics of
// a vertical circular column and the frame of a horizontal pontoon.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <limits>
#include <string>

#include "hulls/semi/semi_hull.h"
#include "hulls/semi/semi_run.h"
#include "semi_fixture.h"
#include "support/console_fixture.h"
#include "sysutl/units.h"
#include "vessel/vessel_run.h"

namespace {

class Semchr : public qtest::ConsoleTest {
 protected:
  void SetUp() override {
    qtest::ConsoleTest::SetUp();
    semitest::column_case();
    semitest::set_grid(21, 5.0f, 1.0f);
  }
};

TEST_F(Semchr, VerticalColumnHydrostatics) {
  SEMCHR();
  const TPCM& t = tpcm();
  const HimemRecord& h = himem();
  const SimcomRecord& s = simcom();
  const double D = 20.0, T = 30.0, A = semitest::kPi * D * D / 4.0;
  EXPECT_NEAR(t.VOLEST(), A * T, 1e-3);  // 9,424.78
  EXPECT_NEAR(t.VCBEST(), T / 2.0, 1e-5);
  EXPECT_NEAR(t.AWPEST(), A, 1e-3);      // 314.159
  const double km = T / 2.0 + D * D / (16.0 * T);  // 15.833
  EXPECT_NEAR(t.GMTEST() + h.EVKG, km, 1e-4);
  EXPECT_NEAR(t.GMLEST() + h.EVKG, km, 1e-4);
  EXPECT_FLOAT_EQ(t.XCBEST(), 0.0f);
  EXPECT_FLOAT_EQ(t.YWPCTR(), 0.0f);
  EXPECT_NEAR(s.CYLLEN[0], 30.03, 1e-4);
  EXPECT_EQ(s.NPIERCE, 1);
  EXPECT_EQ(s.LPIERCE[0], 1);
  // The frame of a column pointing up is the identity: FRCCOF = diag(1 + Ca).
  const float expect_f[3][3] = {{2.0f, 0.0f, 0.0f}, {0.0f, 2.0f, 0.0f}, {0.0f, 0.0f, 1.0f}};
  for (int k = 0; k < 3; ++k)
    for (int j = 0; j < 3; ++j) EXPECT_NEAR(s.FRCCOF[0][k][j], expect_f[k][j], 1e-6) << j << k;
  EXPECT_NEAR(s.MRWPG2[0], 400.0 / 16.0, 1e-5);
  EXPECT_NEAR(s.MPWPG2[0], 400.0 / 16.0, 1e-5);
  // Heave: g A over the displaced volume, 2 pi sqrt(T/g) = 10.993 s.
  EXPECT_NEAR(6.2831855 / h.WH, 2.0 * semitest::kPi * std::sqrt(T / 9.8), 1e-3);
  EXPECT_NEAR(6.2831855 / h.WH, 10.993, 5e-4);
  EXPECT_EQ(h.JH, 7);  // 11 s on the grid 5, 6, ...
  // Lateral added mass of one displaced volume: CSG = CSW = 1.
  EXPECT_NEAR(h.CSG, 1.0, 1e-5);
  EXPECT_NEAR(pascom().CMSWY, 2.0, 1e-5);
  EXPECT_NEAR(h.HVMAS, A * T, 1e-2);
  // Surge added mass centred at T/2: the pitch centre lies between KG and KB.
  EXPECT_NEAR(h.VTCRP, (10.0 * A * T + A * T * 15.0) / (2.0 * A * T), 1e-4);
  EXPECT_NEAR(h.GMT, km - 10.0, 1e-4);
  EXPECT_NEAR(h.RRMT, 9.8 * (km - 10.0) * A * T, 1.0);
  EXPECT_NEAR(pascom().MENWLX, 20.0, 1e-5);
  EXPECT_TRUE(screen().find("WARNING") == std::string::npos) << screen();
}

TEST_F(Semchr, TendonStiffnessAndPullDown) {
  TPCM& t = tpcm();
  t.SIMTYP = 14;
  t.VESTYP() = 5;
  PascomRecord& pc = pascom();
  pc.TLPWGHT = 0.8f * t.DISPL();
  pc.DELTA_DRAFT = 0.5f;
  pc.HTENDN = 3.0f * 9.8f * t.AWP();
  SEMCHR();
  const HimemRecord& h = himem();
  EXPECT_FLOAT_EQ(h.EDRAFT, 30.5f);
  const double A = t.AWP(), vol = A * 30.0;
  EXPECT_NEAR(h.DELTA, vol + 0.5 * A, 0.05);
  EXPECT_NEAR(h.EVKB, (vol * 15.0 + 30.25 * 0.5 * A) / (vol + 0.5 * A), 1e-4);
  EXPECT_NEAR(h.EVKG, 10.0 * 0.8 * vol / (vol + 0.5 * A), 1e-4);
  EXPECT_NEAR(h.HC, 4.0 * 9.8 * A, 0.05);
  EXPECT_NEAR(h.HVM1, 0.8 * vol, 0.05);
  EXPECT_NEAR(h.WH, std::sqrt(4.0 * 9.8 * A / (0.8 * vol)), 1e-5);
}

TEST_F(Semchr, UserPeriodRescalesRestoring) {
  tpcm().LHVPRD() = 1;
  tpcm().HEVPRD() = 20.0f;
  SEMCHR();
  const HimemRecord& h = himem();
  EXPECT_NEAR(h.WH, 6.2831855 / 20.0, 1e-7);
  EXPECT_NEAR(h.HC / h.HVMAS, h.WH * h.WH, 1e-7);
}

TEST_F(Semchr, HorizontalPontoonFrameAndDrag) {
  TPCM& t = tpcm();
  t.NCYL = 2;
  const float base[3] = {-20.0f, 0.0f, 3.0f}, top[3] = {20.0f, 0.0f, 3.0f}, dims[3] = {6.0f, 10.0f, 40.0f};
  semitest::set_member(2, base, top, dims, 60.0f, 0, 0.5f, 0.2f, 1.5f, 0.7f, 1, 2);
  t.CYLCM[1][0] = 0.3f;  // along Mx (vertical)
  t.NOWARN = 1;
  SEMCHR();
  const SimcomRecord& s = simcom();
  // Mz along vessel x, My along y, Mx along -z: vessel-axis FRCCOF =
  // diag(1 + Ca(Mz), 1 + Ca(My), 1 + Ca(Mx)).
  EXPECT_NEAR(s.FRCCOF[1][0][0], 1.2f, 1e-6);
  EXPECT_NEAR(s.FRCCOF[1][1][1], 1.5f, 1e-6);
  EXPECT_NEAR(s.FRCCOF[1][2][2], 1.3f, 1e-6);
  EXPECT_NEAR(s.FRCCOF[1][2][0], 0.0f, 1e-6);
  // The axial drag area Cd(3) a1 a2 is carried by x, whole (MEMDIR 1); y and
  // z are per unit wetted length.
  EXPECT_NEAR(s.DRGFCF[1][0], 0.7 * 6.0 * 10.0, 1e-4);
  EXPECT_NEAR(s.DRGFCF[1][1], 1.5 * 6.0 * 40.0 / 40.0, 1e-5);
  EXPECT_NEAR(s.DRGFCF[1][2], 1.5 * 10.0 * 40.0 / 40.0, 1e-5);
  EXPECT_EQ(s.LPIERCE[1], 0);
  EXPECT_EQ(s.NPIERCE, 1);
  EXPECT_NEAR(tpcm().AWPEST(), semitest::kPi * 100.0, 1e-3);  // nothing from the pontoon
  EXPECT_NEAR(s.CYLLEN[1], 40.0f, 1e-5);
}

TEST_F(Semchr, DryMemberIsClearedAndSectionFactor) {
  TPCM& t = tpcm();
  t.NCYL = 2;
  t.NOWARN = 1;
  const float base[3] = {0.0f, 0.0f, 25.0f}, top[3] = {0.0f, 0.0f, 35.0f}, dims[3] = {4.0f, 4.0f, 10.0f};
  semitest::set_member(2, base, top, dims, 16.0f, 2, 1.0f, 0.0f, 1.0f, 1.0f, 3, 1);
  SEMCHR();
  const SimcomRecord& s = simcom();
  EXPECT_EQ(s.NPIERCE, 2);
  EXPECT_NEAR(s.MRWPG2[1], 0.0714 * 16.0, 1e-6);  // profile 2: 0.0714
  // Raised clear of the water, the member's entries are cleared.
  t.RCYLB[1][2] = 31.0f;
  t.RCYLT[1][2] = 41.0f;
  SEMCHR();
  EXPECT_EQ(s.NPIERCE, 1);
  EXPECT_EQ(s.LPIERCE[1], 0);
  EXPECT_EQ(s.CYLLEN[1], 0.0f);
  EXPECT_EQ(s.MRWPG2[1], 0.0f);
  EXPECT_EQ(s.FRCCOF[1][0][0], 0.0f);
  EXPECT_EQ(s.DIRVEC[1][2], 1.0f);
  // A member touching the waterline from above is dry.
  t.RCYLB[1][2] = 30.0f;
  SEMCHR();
  EXPECT_EQ(s.NPIERCE, 1);
}

TEST_F(Semchr, BadMembersStopNamingThem) {
  struct Case {
    float zb, zt;
    int profile;
    const char* text;
  };
  const Case cases[] = {{10.0f, 5.0f, 1, "Member   1 has its base above its top"},
                        {0.0f, 40.0f, 3, "Member   1 has the cross-section profile code      3"}};
  for (const Case& c : cases) {
    semitest::column_case();
    semitest::set_grid(21, 5.0f, 1.0f);
    tpcm().RCYLB[0][2] = c.zb;
    tpcm().RCYLT[0][2] = c.zt;
    tpcm().NCYLTP[0] = c.profile;
    clear_screen_text();
    EXPECT_EQ(stop_status([] { SEMCHR(); }), qio::kExitError);
    EXPECT_NE(screen().find(c.text), std::string::npos) << screen();
    EXPECT_EQ(tpcm().VOLEST(), 0.0f);
  }
}

// A virtual mass or inertia that is not positive stops the characterization
// naming the mode, its value and the likely cause; no frequency is formed.
// The column (volume V = 100 pi x 30, lateral added mass V at KB 15, none
// axial, KG 10, gyradii 8) held down to an own mass w V: the pitch centre is
// at (10 w + 15)/(w + 1) and the pitch inertia (64 + dp^2) w V + 225 V +
// ((zp - 15)^2 - 225) V; w = -1/2 gives zp = 20 and -57 V.  An axial
// added-mass coefficient of -2 leaves the free column a heave mass of -V.
TEST_F(Semchr, NonPositiveInertiaStopsNamingModeValueAndCause) {
  const double V = semitest::kPi * 100.0 * 30.0;
  auto expect = [](const char* head, double value) {
    char buf[160];
    std::snprintf(buf, sizeof buf, " ++> FATAL error: The %s of the hull (=%11.4E) is not positive;", head, value);
    return qio::text_in_columns(buf) + "\n";
  };
  struct Case {
    const char* name;
    int held;            // 0 free, 14 tension-leg platform, 3 phantom weight on
    float weight_share;  // own weight over displacement when held down
    float axial_ca;
    std::string finding;
    std::string cause;
  };
  const float nan = std::numeric_limits<float>::quiet_NaN();
  const Case cases[] = {
      {"tendon pull of 1.5 displacements", 14, -0.5f, 0.0f, expect("pitch virtual inertia", -57.0 * V),
       "     likely cause: tendon loads read from beyond the line tables; check the\n"
       "     fairlead and anchor positions, the line lengths and the pretensions;\n"
       "     the platform's own weight (displacement less mooring pull) is -4.8302E+03.\n"},
      {"own weight not a number", 14, nan, 0.0f,
       " ++> FATAL error: The pitch virtual inertia of the hull (=        NaN) is not\n"
       "     positive;\n",
       "     likely cause: tendon loads read from beyond the line tables; check the\n"},
      {"phantom weight of 1.5 displacements", 3, -0.5f, 0.0f, expect("pitch virtual inertia", -57.0 * V),
       "     likely cause: a phantom weight above the displacement; correct it on the\n"
       "     vessel pages and rerun;\n"
       "     the platform's own weight (displacement less mooring pull) is -4.8302E+03.\n"},
      {"negative axial added mass", 0, 1.0f, -2.0f, expect("heave virtual mass", -V),
       "     check the vessel weight, the radii of gyration and the members' added-mass\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    semitest::column_case();
    semitest::set_grid(21, 5.0f, 1.0f);
    TPCM& t = tpcm();
    t.NOWARN = 1;
    t.CYLCM[0][2] = c.axial_ca;
    if (c.held == 14) {
      t.SIMTYP = 14;
      t.VESTYP() = 5;
      pascom().TLPWGHT = c.weight_share * t.DISPL();
    } else if (c.held == 3) {
      t.LPHANTOM_WGHT = 1;
      t.TLP_TENSION = (1.0f - c.weight_share) * t.DISPL();
    }
    himem().WP = himem().WH = himem().WR = -1.0f;
    clear_screen_text();
    EXPECT_EQ(stop_status([] { SEMCHR(); }), qio::kExitError);
    const std::string s = screen();
    // The cause follows the finding at once (standard error repeats the
    // finding with its next line).
    EXPECT_NE(s.find(c.finding + c.cause), std::string::npos) << s;
    EXPECT_EQ(himem().WP, -1.0f);
    EXPECT_EQ(himem().WH, -1.0f);
  }
}

// A free mode whose restoring is negative leaves the platform without an
// upright equilibrium: the characterization stops, naming each such mode
// with the hull's share and the items that set it.  The free column (volume
// V = 100 pi x 30 m3, 9,660.4 t of water of 1,025 kgw/m3, KM 15 + 20^2 /
// (16 x 30) = 15.8333 m in both planes) with its centre of gravity at 16 m:
// GM -0.1667 m, a restoring of -0.1667 x 9,660.4 = -1,610.1 m.ton*m./radian
// in pitch and in roll.  A user-given period leaves its mode alone.
TEST_F(Semchr, NegativeRestoringStopsNamingTheModesAndTheirItems) {
  TPCM& t = tpcm();
  t.NOWARN = 1;
  t.VKG() = 16.0f;
  EXPECT_EQ(stop_status([] { SEMCHR(); }), qio::kExitError);
  EXPECT_NE(screen().find("\n ++> FATAL error: The platform has no restoring in pitch\n"
                          "     (-0.161E+04 m.ton*m./radian)\n"
                          "     and no upright equilibrium: the hull gives -0.161E+04,\n"
                          "     with KML (page 7 item 3) 15.83 m and VKG (page 7 item 5) 16.00 m.\n"
                          "\n ++> FATAL error: The platform has no restoring in roll\n"
                          "     (-0.161E+04 m.ton*m./radian)\n"
                          "     and no upright equilibrium: the hull gives -0.161E+04,\n"
                          "     with KMT (page 7 item 2) 15.83 m and VKG (page 7 item 5) 16.00 m.\n"),
            std::string::npos)
      << screen();
  EXPECT_EQ(screen().find("heave"), std::string::npos) << screen();
  // Periods given for both: nothing to judge.
  semitest::column_case();
  semitest::set_grid(21, 5.0f, 1.0f);
  tpcm().NOWARN = 1;
  tpcm().VKG() = 16.0f;
  tpcm().LPTPRD() = tpcm().LRLPRD() = 1;
  tpcm().PITPRD() = tpcm().ROLPRD() = 30.0f;
  clear_screen_text();
  SEMCHR();
  EXPECT_NEAR(himem().WP, 6.2831855 / 30.0, 1e-7);
  EXPECT_EQ(screen().find("restoring"), std::string::npos) << screen();
}

// A tension-leg platform whose pitch and roll differ, in the hull and in the
// tendons: the column held down to an own weight of 0.8 of its displacement
// (KG 10 m, so the hull's centre of gravity counts as 8 m over the whole
// displacement, 9,424.78 m3 or 9,660.4 t), KML lowered to 6 m and KMT at
// 15.83 m, the tendons giving 5,000 t m per radian in pitch and 20,000 in
// roll.  The hull gives (6 - 8) x 9,660.4 = -19,320.8 t m per radian in
// pitch, with the tendons -14,320.8: the finding names pitch alone, with
// its own metacentre and tendons; roll, (15.83 - 8) x 9,660.4 + 20,000 > 0,
// is not named.
TEST_F(Semchr, NoRestoringInPitchGivesPitchsOwnSharesWhereRollDiffers) {
  TPCM& t = tpcm();
  t.NOWARN = 1;
  t.SIMTYP = 14;
  t.VESTYP() = 5;
  t.VKML() = 6.0f;
  PascomRecord& pc = pascom();
  pc.TLPWGHT = 0.8f * t.DISPL();
  const float dwfac = 1000.0f * wavcom().G / t.DWATR;  // t m to the work units
  pc.PTENDN = 5000.0f * dwfac;
  pc.RTENDN = 20000.0f * dwfac;
  EXPECT_EQ(stop_status([] { SEMCHR(); }), qio::kExitError);
  const std::string s = screen();
  EXPECT_NE(s.find("\n ++> FATAL error: The platform has no restoring in pitch\n"
                   "     (-0.143E+05 m.ton*m./radian)\n"
                   "     and no upright equilibrium: the hull gives -0.193E+05,\n"
                   "     with KML (page 7 item 3) 6.00 m and VKG (page 7 item 5) 10.00 m,\n"
                   "     and the tendons 0.500E+04.\n"),
            std::string::npos)
      << s;
  EXPECT_EQ(s.find("restoring in roll"), std::string::npos) << s;
}

// A restoring of exactly 0 (the centre of gravity at the metacentre) leaves
// the mode without a natural period but the platform upright: a warning,
// once a run, and the analysis goes on with the frequency 0.
TEST_F(Semchr, ZeroRestoringWarnsOnceAndLeavesTheFrequencyZero) {
  TPCM& t = tpcm();
  t.NOWARN = 1;
  t.VKG() = t.VKML();
  SEMCHR();
  EXPECT_EQ(himem().WP, 0.0f);
  EXPECT_EQ(himem().WR, 0.0f);
  EXPECT_GT(himem().WH, 0.0f);
  const std::string warned =
      "\n ++> Warning: The platform has no restoring in pitch (0.000E+00 m.ton*m./radian)\n"
      "     and no natural pitch period (\"*******\" in the summary): the hull gives\n"
      "     0.000E+00,\n"
      "     with KML (page 7 item 3) 15.83 m and VKG (page 7 item 5) 15.83 m.\n";
  EXPECT_NE(screen().find(warned), std::string::npos) << screen();
  EXPECT_NE(screen().find(" ++> Warning: The platform has no restoring in roll (0.000E+00 m.ton*m./radian)\n"),
            std::string::npos)
      << screen();
  clear_screen_text();
  SEMCHR();
  EXPECT_EQ(screen().find("restoring"), std::string::npos) << screen();
}

// The states the equilibrium search tries on its way (a draft, a heading)
// are not the platform found: their restoring is not judged, and a negative
// one leaves the frequency 0 as before; the state found is judged.
TEST_F(Semchr, ATrialOfTheEquilibriumSearchIsNotJudged) {
  tpcm().NOWARN = 1;
  tpcm().VKG() = 16.0f;
  {
    const vessel_run::SearchTrials trials;
    SEMCHR();
  }
  EXPECT_EQ(himem().WP, 0.0f);
  EXPECT_EQ(himem().WR, 0.0f);
  EXPECT_EQ(screen().find("restoring"), std::string::npos) << screen();
  EXPECT_FALSE(vessel_run::search_trial());
  EXPECT_EQ(stop_status([] { SEMCHR(); }), qio::kExitError);
  EXPECT_NE(screen().find("no restoring in pitch"), std::string::npos) << screen();
}

TEST_F(Semchr, NoWettedMemberKeepsEstimatesZero) {
  TPCM& t = tpcm();
  t.RCYLB[0][2] = 31.0f;
  t.RCYLT[0][2] = 50.0f;
  answers("\n\n\n");
  SEMCHR();
  EXPECT_EQ(t.VOLEST(), 0.0f);
  EXPECT_EQ(t.VCBEST(), 0.0f);
  EXPECT_EQ(t.GMTEST(), 0.0f);
  EXPECT_FALSE(std::isnan(t.XCBEST()));
  EXPECT_EQ(pascom().MENWLX, 20.0f);
  EXPECT_NE(screen().find(" ++> Warning: No member crosses the waterline."), std::string::npos);
  // Once per run.
  clear_screen_text();
  SEMCHR();
  EXPECT_EQ(screen().find("No member crosses"), std::string::npos);
}

// A draft the equilibrium search tries on its way is no state the platform
// rests in: a tendon platform's column (keel to 40 m) carried 15 m down, or
// 35 m up out of the water, by an estimate raises no warning and stops
// nothing, and leaves the warning to come; the same draft characterized
// after the search, as the state it found, is warned of (the run stops
// when the answer is to stop).
TEST_F(Semchr, ATrialDraftWithoutACrossingMemberIsNotJudged) {
  TPCM& t = tpcm();
  t.SIMTYP = 14;
  t.VESTYP() = 5;
  t.NOWARN = 1;
  PascomRecord& pc = pascom();
  pc.TLPWGHT = 0.8f * t.DISPL();
  pc.HTENDN = 3.0f * 9.8f * t.AWP();
  pc.PTENDN = pc.RTENDN = 1.0e6f;
  for (const float pulldown : {15.0f, -35.0f}) {
    SCOPED_TRACE(pulldown);
    pc.DELTA_DRAFT = pulldown;
    const vessel_run::SearchTrials trials;
    EXPECT_EQ(stop_status([] { SEMCHR(); }), -1) << screen();
    EXPECT_EQ(simcom().NPIERCE, 0);
  }
  EXPECT_EQ(screen().find("crosses the waterline"), std::string::npos) << screen();
  pc.DELTA_DRAFT = 15.0f;
  answers("A\n");
  EXPECT_EQ(stop_status([] { SEMCHR(); }), qio::kExitAbort);
  EXPECT_NE(screen().find(" ++> Warning: No member crosses the waterline. Quasi-static pulldown may\n"
                          "     have completely submerged all water-piercing members; you should\n"),
            std::string::npos)
      << screen();
}

TEST_F(Semchr, DiscrepancyWarnedOnceWithValues) {
  tpcm().VKB() = 14.0f;  // the column gives 15
  answers("\n");
  SEMCHR();
  const std::string s = screen();
  EXPECT_NE(s.find(" ++> WARNING <++"), std::string::npos);
  EXPECT_NE(s.find(" Possible discrepancy in vessel vertical center of buoyancy:\n"
                   " (Input value, simulation estimated value) = ( 1.4000E+01, 1.5000E+01)\n"),
            std::string::npos)
      << s;
  clear_screen_text();
  SEMCHR();
  EXPECT_EQ(screen().find("WARNING"), std::string::npos);
}

// The displacement's discrepancy says what it compares: the value of page 7
// item 1, with the slice a tendon platform's pull-down adds, against the
// water the members displace below the draft, pulled down with it (the
// column cut at 30.5 m for a pull-down of 0.5 m).
TEST_F(Semchr, TheDisplacementsDiscrepancySaysWhatItCompares) {
  for (const float pulldown : {0.0f, 0.5f}) {
    SCOPED_TRACE(pulldown);
    semitest::column_case();
    TPCM& t = tpcm();
    t.SIMTYP = 14;
    t.VESTYP() = 5;
    t.DISPL() *= 1.1f;
    PascomRecord& pc = pascom();
    pc.TLPWGHT = 0.8f * t.DISPL();
    pc.DELTA_DRAFT = pulldown;
    pc.HTENDN = 3.0f * 9.8f * t.AWP();
    semi_run::context().chr_discrepancy = true;
    clear_screen_text();
    answers("\n");
    SEMCHR();
    const double A = t.AWP(), dw = 0.001 * t.DWATR;
    const std::string said = qio::unwrapped(screen());
    const std::size_t at = said.find(" Possible discrepancy in vessel displacement:\n");
    ASSERT_NE(at, std::string::npos) << screen();
    double input = 0.0, estimate = 0.0;
    ASSERT_EQ(std::sscanf(said.c_str() + said.find("= (", at) + 3, "%lf,%lf", &input, &estimate), 2) << screen();
    EXPECT_NEAR(estimate, dw * A * (30.0 + pulldown), 1e-3 * estimate);
    EXPECT_NEAR(input, t.DISPL() + dw * A * pulldown, 1e-3 * input);
    const std::string compared =
        pulldown > 0.0f ? " In m.ton: the vessel displacement of page 7 item 1 with the slice the pull-down adds "
                          "against the weight of the water that the members of page 12 displace below the draft "
                          "pulled down (page 7 item 10).\n"
                        : " In m.ton: the vessel displacement of page 7 item 1 against the weight of the water that "
                          "the members of page 12 displace below the draft (page 7 item 10).\n";
    EXPECT_NE(said.find(compared, at), std::string::npos) << screen();
  }
}

// Each discrepancy says what it compares, naming the items of page 7 the
// input comes from: the column moved off the centre of gravity by (2, 3) m
// and every input of page 7 off the column's by 10 %.
TEST_F(Semchr, EveryDiscrepancyNamesTheItemsItCompares) {
  TPCM& t = tpcm();
  for (float* c : {&t.RCYLB[0][0], &t.RCYLT[0][0]}) c[0] = 2.0f, c[1] = 3.0f;
  t.VKB() *= 1.1f;
  t.VKMT() *= 1.1f;
  t.VKML() *= 1.1f;
  t.DISPL() *= 1.1f;
  t.AWP() *= 1.1f;
  semi_run::context().chr_discrepancy = true;
  answers("\n");
  SEMCHR();
  const std::string keel = "In m above the keel: ", plan = "In m from the centre of gravity along the vessel's ";
  struct Line {
    const char* what;
    std::string compared;
  };
  const Line lines[] = {
      {"vertical center of buoyancy:",
       keel + "the centre of buoyancy of page 7 item 4 against that of the volume the members of page 12 displace "
              "below the draft."},
      {"transverse metacentric height (KMT):",
       keel + "KMT of page 7 item 2 against that of the members of page 12."},
      {"longitudinal metacentric height (KML):",
       keel + "KML of page 7 item 3 against that of the members of page 12."},
      {"displacement:",
       "In m.ton: the vessel displacement of page 7 item 1 against the weight of the water that the members of "
       "page 12 displace below the draft (page 7 item 10)."},
      {"water plane area:",
       "In m^2: the water plane area of page 7 item 7 against that of the members of page 12 that cross the "
       "waterline."},
      {"longitudinal center of buoyancy",
       plan + "x axis: the centre of buoyancy of the members of page 12 lies off it."},
      {"transverse center of buoyancy",
       plan + "y axis: the centre of buoyancy of the members of page 12 lies off it."},
      {"longitudinal waterplane centroid",
       plan + "x axis: the centroid of the waterplane of the members of page 12 lies off it."},
      {"transverse waterplane centroid",
       plan + "y axis: the centroid of the waterplane of the members of page 12 lies off it."},
  };
  const std::string said = qio::unwrapped(screen());
  for (const Line& l : lines) {
    SCOPED_TRACE(l.what);
    const std::size_t at = said.find(std::string(" Possible discrepancy in vessel ") + l.what + "\n");
    ASSERT_NE(at, std::string::npos) << screen();
    // The values' line, the text joined to it.
    const std::size_t from = said.find('\n', at) + 1, to = said.find('\n', from);
    const std::string line = said.substr(from, to - from), ends = ") " + l.compared;
    ASSERT_GE(line.size(), ends.size()) << line;
    EXPECT_EQ(line.substr(line.size() - ends.size()), ends);
  }
}

// A displacement this far off the members' estimate says what that makes of
// the analysis: from a factor 5 typed (5 x 11,513 t against the members'
// 11,514 t), or a fifth, out to units typed wrong (a factor of 16, or a
// sixteenth); within the factor's own size and the two's 2 % agreement
// (4.5 times, 0.23) the note is not given.
TEST_F(Semchr, TheGrossNoteCatchesAFactorTypedAtItsOwnSize) {
  struct Case {
    double ratio;
    const char* note;  // "": none
  };
  const Case cases[] = {
      {5.0 * 11513.0 / 11514.0, " The displacement is 5 times the estimate:"},
      {0.2 * 11514.0 / 11513.0, " The displacement is 0.2 times the estimate:"},
      {16.0, " The displacement is 16 times the estimate:"},
      {0.0625, " The displacement is 0.0625 times the estimate:"},
      {4.5, ""},
      {0.23, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.ratio);
    semitest::column_case();
    TPCM& t = tpcm();
    t.DISPL() = static_cast<float>(c.ratio * t.DISPL());
    semi_run::context().chr_discrepancy = true;
    clear_screen_text();
    answers("\n");
    SEMCHR();
    const std::string said = qio::unwrapped(screen());
    ASSERT_NE(said.find(" Possible discrepancy in vessel displacement:\n"), std::string::npos) << screen();
    const std::size_t at = said.find(" The displacement is ");
    if (*c.note == '\0') {
      EXPECT_EQ(at, std::string::npos) << screen();
    } else {
      ASSERT_NE(at, std::string::npos) << screen();
      EXPECT_EQ(said.substr(at, std::string(c.note).size()), c.note) << screen();
    }
  }
}

TEST_F(Semchr, DimadjPicksWidthAndLongerSide) {
  const float dim[3] = {2.0f, 5.0f, 3.0f};
  float l = 0.0f, w = 0.0f;
  DIMADJ(dim, l, w, 1);
  EXPECT_EQ(w, 2.0f);
  EXPECT_EQ(l, 5.0f);
  DIMADJ(dim, l, w, 2);
  EXPECT_EQ(w, 5.0f);
  EXPECT_EQ(l, 3.0f);
  DIMADJ(dim, l, w, 3);
  EXPECT_EQ(w, 3.0f);
  EXPECT_EQ(l, 5.0f);
}

}  // namespace
