// The characterization pass: run constants, the RAO heading list, the grid
// with its wave numbers, the hand-over to the hull family and the reports.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

#include "grid_fixture.h"
#include "support/console_fixture.h"
#include "vessel/characterization.h"
#include "vessel/spreading.h"
#include "vessel/hull_protocol.h"
#include "vessel/vessel_run.h"
#include "vexnal/waves.h"

namespace {

std::vector<std::string> hull_calls;
float fake_wn = 1.0f;

void chr() {
  hull_calls.push_back("chr");
  HimemRecord& h = himem();
  h.WP = fake_wn;
  h.WH = fake_wn;
  h.WR = fake_wn;
}
void frc(int& pass) { hull_calls.push_back("frc" + std::to_string(pass)); }
void sum() {
  hull_calls.push_back("sum");
  qio::write_line(tpcm().IUNIT, "SUMMARY PAGE");
}
void out() { hull_calls.push_back("out"); }

hulls::HullCalls fake_family() {
  hulls::HullCalls c;
  c.name = "fake";
  c.characterize = &chr;
  c.forces = &frc;
  c.raos = nullptr;
  c.summary = &sum;
  c.motion_page = &out;
  return c;
}

class Characterization : public qtest::ConsoleTest {
 protected:
  void SetUp() override {
    qtest::ConsoleTest::SetUp();
    init_case();
  }
  // The test case: a tension-leg platform with a fake hull, no seas.
  void init_case() {
    clear_screen_text();
    vtest::clear_records();
    vessel_run::reset();
    hulls::reset_hull_families();
    hulls::bind_hull_family(hulls::HullSlot::kSemiLike, fake_family());
    hulls::bind_hull_family(hulls::HullSlot::kShip, fake_family());
    hull_calls.clear();
    fake_wn = 1.0f;
    TPCM& t = tpcm();
    t.SIMTYP = 14;
    t.ISPM = 6;
    t.VESTYP() = 5;
    t.SEMI_LIKE() = 1;
    t.IYEAR = 2026;
    t.NUNTS = 1;
    t.IUNIT = 1;
    t.EDUNIT = 6;
    t.NEGSUM = 1;
    t.DEPTH = 100.0f;
    t.DWATR = 1025.0f;
    t.DRAFT() = 20.0f;
    t.LWL() = 80.0f;
    t.BWL() = 60.0f;
    t.NWP = 21;
    for (int i = 0; i < 21; ++i) t.T[i] = 5.0f + static_cast<float>(i);
    t.COSEXP = 2.0f;
    t.ANGSEC = 180.0f;
    t.NA = 6;
    t.SLPHT = 2.0f;
  }
  void TearDown() override {
    hulls::reset_hull_families();
    qtest::ConsoleTest::TearDown();
  }
};

TEST_F(Characterization, LayoutGridAndWaveNumbers) {
  VESL1();
  const HimemRecord& h = himem();
  const WavcomRecord& wc = wavcom();
  EXPECT_EQ(h.LCNSG, 1);
  EXPECT_EQ(h.LCNYAW, 501);
  EXPECT_EQ(h.LCNW, 1201);
  EXPECT_EQ(h.NXTFRE, 802333);
  EXPECT_EQ(h.IW, 22);
  EXPECT_EQ(wc.NW, 20);
  EXPECT_EQ(wc.DT, 1.0f);
  EXPECT_EQ(wc.TS, 5.0f);
  EXPECT_EQ(wc.TL, 25.0f);
  EXPECT_EQ(wc.G, 9.8f);
  EXPECT_NEAR(wc.RHOWTR, 1.025 / 9.8, 1e-7);
  for (int i = 0; i < 21; ++i) {
    const double w = 2.0 * M_PI / (5.0 + i);
    EXPECT_NEAR(wc.W[i], w, 1e-6 * w);
    EXPECT_EQ(h.rl(h.LCNW + i), wc.W[i]);
    EXPECT_EQ(h.rl(h.LCNW2 + i), wc.W2[i]);
    // The dispersion relation at 100 m: w^2 = g k tanh(k h).
    const double k = h.rl(h.LCNWK + i);
    EXPECT_NEAR(9.8 * k * std::tanh(k * 100.0), w * w, 2e-4 * w * w);
  }
  EXPECT_EQ(hull_calls, (std::vector<std::string>{"chr", "frc0"}));
  EXPECT_EQ(tpcm().WPITCH(), 1.0f);
}

TEST_F(Characterization, StormFactorOfAThousandWaves) {
  VESL1();
  EXPECT_NEAR(wavcom().DURFAC, 1.3141f, 1e-4f);
  EXPECT_NEAR(wavcom().GAUSFK, 2.828f * 1.3141f, 1e-3f);
  // Neither sea nor swell: mean period sqrt(g / draft), extreme wave half the height.
  EXPECT_NEAR(wavcom().TAVG, std::sqrt(9.8f / 20.0f), 1e-6f);
  EXPECT_EQ(wavcom().XTRMWV, 1.0f);
  reset_wave_grid();
  tpcm().SIMTYP = 8;
  tpcm().ISPM = 0;
  VESL1();
  EXPECT_EQ(wavcom().DURFAC, 1.3141f);
}

TEST_F(Characterization, SeaStateConstantsOfARandomSea) {
  TPCM& t = tpcm();
  t.LRANDM = 1;
  t.NSEAHT = 1;
  t.NSEAHG = 1;
  t.LSWELL = 1;
  t.SWELHT = 2.0f;
  t.SWELPD = 14.0f;
  t.DURATN = 3.0f;
  wavcom().SWH = 4.0f;
  wavcom().TPK = 10.0f;
  VESL1();
  const float tavg = (14.0f * 4.0f + 10.0f * 16.0f) / 20.0f;
  EXPECT_NEAR(wavcom().TAVG, tavg, 1e-5f);
  const float durfac = 0.5f * std::sqrt(std::log(3.0f * 3600.0f / tavg));
  EXPECT_NEAR(wavcom().DURFAC, durfac, 1e-5f);
  EXPECT_NEAR(wavcom().XTRMWV, durfac * 2.0f, 1e-5f);
  EXPECT_EQ(t.NUM_SWEL, 1);
  EXPECT_EQ(wavcom().BIGWVS, 1);  // the swell is lower than the sea
}

// The dominant wave system is the higher of the sea and the swell, each as
// the analysis has it: a sea of the user spectra (codes 7 and 8) is as high
// as its densities make it (WAVCOM's SWH), whatever its page's hidden height
// item holds; any other sea is as high as its page says.
TEST_F(Characterization, TheDominantSystemIsTheHigherOfTheHeightsTheAnalysisHas) {
  struct Row {
    int code;
    float page, densities;
    bool swell_dominates;
  };
  for (const Row& r : {Row{8, 8.0f, 1.0f, true}, Row{7, 8.0f, 1.0f, true}, Row{8, 0.0f, 3.0f, false},
                       Row{7, 0.0f, 3.0f, false}, Row{5, 8.0f, 1.0f, false}, Row{5, 1.0f, 8.0f, true}}) {
    SCOPED_TRACE(testing::Message() << "code " << r.code << ", page " << r.page << ", densities " << r.densities);
    init_case();
    TPCM& t = tpcm();
    t.LRANDM = 1;
    t.NSEAHT = 1;
    t.NSEAHG = 1;
    t.NDIR = 1;
    t.WAVHDG[0] = 0.0f;
    t.LSWELL = 1;
    t.SWLHDG = 90.0f;
    t.SWELHT = 2.0f;
    t.SWELPD = 14.0f;
    t.WAVTYP = r.code;
    t.SWHT[0] = r.page;
    wavcom().SWH = r.densities;
    wavcom().TPK = 10.0f;
    VESL1();
    ASSERT_GT(wavcom().ISWELL, 1);
    EXPECT_EQ(wavcom().BIGWVS, r.swell_dominates ? wavcom().ISWELL : 1);
  }
}

TEST_F(Characterization, DesignWaveGivenAsASlope) {
  // Wave number of the linear dispersion relation at 100 m, by Newton in double.
  auto wave_number = [](double w) {
    double k = w * w / 9.8;
    for (int i = 0; i < 100; ++i) {
      const double f = 9.8 * k * std::tanh(k * 100.0) - w * w;
      const double df = 9.8 * std::tanh(k * 100.0) + 9.8 * k * 100.0 / std::pow(std::cosh(k * 100.0), 2.0);
      k -= f / df;
    }
    return k;
  };
  TPCM& t = tpcm();
  t.LSLPHT = 1;
  t.SLPHT = 3.0f;  // degrees
  t.LRANDM = 1;
  t.NSEAHT = 1;
  t.NSEAHG = 1;
  wavcom().TPK = 10.0f;
  VESL1();
  // Random waves: twice the storm factor times the slope, amplitude = slope / k.
  const double slope = 2.0 * 1.3141 * 3.0 * M_PI / 180.0;
  EXPECT_NEAR(himem().RSLOPE, slope, 1e-4 * slope);
  EXPECT_NEAR(wavcom().XTRMWV, slope / wave_number(2.0 * M_PI / 10.0), 2e-4 * slope / wave_number(2.0 * M_PI / 10.0));
  // A regular wave: the slope itself at the period sqrt(g / draft).
  init_case();
  tpcm().LSLPHT = 1;
  tpcm().SLPHT = 3.0f;
  VESL1();
  const double s1 = 3.0 * M_PI / 180.0, k1 = wave_number(2.0 * M_PI / std::sqrt(9.8 / 20.0));
  EXPECT_NEAR(himem().RSLOPE, s1, 1e-6);
  EXPECT_NEAR(wavcom().XTRMWV, s1 / k1, 2e-4 * s1 / k1);
}

TEST_F(Characterization, HeadingsSharedWithinTheTolerance) {
  TPCM& t = tpcm();
  t.NDIR = 2;
  t.WAVHDG[0] = 30.0f;
  t.WAVHDG[1] = 30.03f;
  t.LSWELL = 1;
  t.SWLHDG = 30.02f;
  t.SWELPD = 10.0f;
  VESL1();
  EXPECT_EQ(wavcom().NRAO, 2);
  EXPECT_EQ(wavcom().ISWELL, 2);
  // 0 and 359.98 are two headings: no wrap-around.
  init_case();
  tpcm().NDIR = 1;
  tpcm().WAVHDG[0] = 0.0f;
  tpcm().LSWELL = 1;
  tpcm().SWLHDG = -0.02f;
  VESL1();
  EXPECT_EQ(wavcom().NRAO, 2);
  EXPECT_NEAR(himem().RAOANG[1], 359.98f, 1e-3f);
  EXPECT_EQ(himem().LRAO[1], 1);
}

TEST_F(Characterization, HeadingListOrderWithTiedSwellsAndSpreading) {
  TPCM& t = tpcm();
  t.NDIR = 1;
  t.WAVHDG[0] = 90.0f;
  t.LRANDM = 1;
  t.NSEAHT = 1;
  t.NSEAHG = 2;
  t.SEAHDG[0] = 0.0f;
  t.SEAHDG[1] = 180.0f;
  t.LSWELL = 1;
  t.LSWLOK = 1;
  t.SWLHDG = 45.0f;
  t.LSPRED = 1;
  t.NA = 0;  // becomes 6
  VESL1();
  const HimemRecord& h = himem();
  EXPECT_EQ(t.NA, 6);
  EXPECT_EQ(wavcom().NA2, 3);
  EXPECT_TRUE(wavcom().LEXP);
  // 90, then tied swells 45 and 225, then 7 directions per heading 30 degrees apart
  // (-90..90 and 90..270: 90 and 270 are shared).
  EXPECT_EQ(h.ISWL[0], 2);
  EXPECT_EQ(h.ISWL[1], 3);
  EXPECT_EQ(h.intgfl(1, 1), 4);     // 270
  EXPECT_EQ(h.intgfl(4, 1), 7);     // 0
  EXPECT_EQ(h.intgfl(7, 1), 1);     // 90, the regular-wave heading
  EXPECT_EQ(h.intgfl(1, 2), 1);     // 90 again
  EXPECT_EQ(h.intgfl(7, 2), 4);     // 270 again
  EXPECT_EQ(wavcom().NRAO, 14);
  EXPECT_EQ(h.LRAO[3], 0);          // added only for spreading
  EXPECT_NEAR(wavcom().DADEG, 30.0f, 1e-5f);
}

TEST_F(Characterization, FourHundredNinetyEightHeadingsPassOneMoreStops) {
  TPCM& t = tpcm();
  t.LRANDM = 1;
  t.NSEAHT = 1;
  t.NSEAHG = 1;
  t.LSPRED = 1;
  t.ANGSEC = 300.0f;
  t.NA = 497;  // 498 distinct directions
  VESL1();
  EXPECT_EQ(wavcom().NRAO, 498);
  init_case();
  t.LRANDM = 1;
  t.NSEAHT = 1;
  t.NSEAHG = 1;
  t.LSPRED = 1;
  t.ANGSEC = 300.0f;
  t.NA = 498;
  answers("\n");
  EXPECT_EQ(stop_status([] { VESL1(); }), qio::kExitError);
  EXPECT_NE(screen().find("\n ++> Too many regular wave raos requested (= 499).\n"
                          "     Reduce total number to 498 or less\n"),
            std::string::npos);
  EXPECT_LE(wavcom().NRAO, 498);
}

TEST_F(Characterization, MoreSeaHeadingsThanSlotsStop) {
  TPCM& t = tpcm();
  t.LRANDM = 1;
  t.NSEAHT = 1;
  t.NSEAHG = 38;
  answers("\n");
  EXPECT_EQ(stop_status([] { VESL1(); }), qio::kExitError);
  EXPECT_NE(screen().find(" ++> Too many sea headings requested (=  38).\n     Reduce total number to  37 or less\n"),
            std::string::npos);
}

TEST_F(Characterization, BannerAndServiceLine) {
  VESL1();
  EXPECT_EQ(screen(),
            "\n --> Istrova  Version: 6.80.00  (c) 2026\n\n"
            "\n --> In Quelda  service for motions of moored vessel\n\n"
            "\n --> Computing shallow water wave lengths...\n\n"
            "\n --> Computing vessel resonance characteristics...\n\n");
  // No service name is chosen for body code 2 outside case types 10 and 13.
  init_case();
  tpcm().ISPM = 2;
  VESL1();
  EXPECT_EQ(screen().find("service for motions"), std::string::npos);
  // The time-domain export hides everything.
  init_case();
  tpcm().hideTorvandReports = 1;
  VESL1();
  EXPECT_EQ(screen(), "");
}

TEST_F(Characterization, SummaryReportWithTitlePage) {
  tpcm().NEGSUM = 0;
  VESL1();
  EXPECT_EQ(hull_calls, (std::vector<std::string>{"chr", "frc0", "sum", "out"}));
  const std::string rep = qtest::slurp("SEMISUM.qrpt");
  EXPECT_NE(rep.find("Semi-Submersible Offshore Vessels"), std::string::npos);
  EXPECT_LT(rep.find("Semi-Submersible Offshore Vessels"), rep.find("SUMMARY PAGE"));
  EXPECT_FALSE(qio::is_open(1));
}

TEST_F(Characterization, NaturalPeriodWarningOnceAndNeverForSemiLikeHulls) {
  fake_wn = 5.0f;  // a 1.26 s period: outside 5..25 s
  VESL1();
  EXPECT_EQ(screen().find("natural period"), std::string::npos);
  init_case();
  fake_wn = 5.0f;
  TPCM& t = tpcm();
  t.VESTYP() = 1;
  t.SEMI_LIKE() = 0;
  answers("\n\n");
  VESL1();
  EXPECT_NE(screen().find("\n ++> Warning: A natural period of heave, pitch or roll lies outside the\n"
                          "              assigned period array. Serious computational errors may result.\n"
                          "              Consider widening your array to include all periods if possible.\n"),
            std::string::npos);
  clear_screen_text();
  VESL1();  // second call of the run
  EXPECT_EQ(screen().find("natural period"), std::string::npos);
}

TEST_F(Characterization, JackupStopsInItsFirstCall) {
  TPCM& t = tpcm();
  t.VESTYP() = 2;
  t.SEMI_LIKE() = 0;
  answers("\n");
  EXPECT_EQ(stop_status([] { VESL1(); }), qio::kExitError);
  EXPECT_NE(screen().find(" ++> You are in an inoperative vessel utility file!\n"), std::string::npos);
  EXPECT_NE(screen().find("Ruvenal  Version: 1.00.00 "), std::string::npos);
}

TEST_F(Characterization, InvalidSpreadingExponentStillStops) {
  tpcm().COSEXP = -1.0f;
  answers("\n\n");
  EXPECT_EQ(stop_status([] { VESL1(); }), qio::kExitError);
  EXPECT_NE(screen().find(" ++> Invalid spreading index in FACTRI; "), std::string::npos) << screen();
}

// A sector wider than a full turn spreads the sea round the whole turn about
// its mean heading: cos^n(theta * 180 / ANGSEC) is largest at theta = 0, so
// the direction of full weight lies on the mean sea heading, the weights'
// resultant points along it, and a heading on the mean sea heading takes the
// weight of that direction.
TEST_F(Characterization, SectorWiderThanAFullTurnIsCentredOnTheMeanSeaHeading) {
  for (const float sector : {361.0f, 400.0f, 720.0f}) {
    SCOPED_TRACE(testing::Message() << sector << " deg");
    init_case();
    TPCM& t = tpcm();
    t.LRANDM = 1;
    t.NSEAHT = 1;
    t.NSEAHG = 1;
    t.SEAHDG[0] = 30.0f;
    t.LSPRED = 1;
    t.NA = 36;
    t.ANGSEC = sector;
    t.COSEXP = 2.0f;
    VESL1();
    const HimemRecord& h = himem();
    const int centre = wavcom().NA2 + 1;
    EXPECT_NEAR(h.RAOANG[h.intgfl(centre, 1) - 1], 30.0f, 1e-3f);
    double x = 0.0, y = 0.0;
    for (int iang = 1; iang <= t.NA + 1; ++iang) {
      const double w = spreading_weight(iang), a = h.RAOANG[h.intgfl(iang, 1) - 1] * M_PI / 180.0;
      x += w * std::cos(a);
      y += w * std::sin(a);
    }
    EXPECT_NEAR(std::atan2(y, x) * 180.0 / M_PI, 30.0, 1e-3);
    EXPECT_EQ(spreading_weight_of_heading(0.0f), spreading_weight(centre));
  }
}

// A full-turn sector whose first direction lies a hair below 0 degrees: the
// first direction reduces to 360 and the last, a full turn on, to 0; they are
// one direction and take one heading pass, so the weights of the passes, as
// the line dynamics finds them from their headings, add up to 1 (the whole
// sea), as the weights of the directions do.
TEST_F(Characterization, FullTurnSectorStartingJustBelowZeroListsItsEndsOnce) {
  for (const float sector : {360.0f, 400.0f}) {
    SCOPED_TRACE(testing::Message() << sector << " deg");
    init_case();
    TPCM& t = tpcm();
    t.LRANDM = 1;
    t.NSEAHT = 1;
    t.NSEAHG = 1;
    t.SEAHDG[0] = std::nextafter(180.0f, 0.0f);
    t.LSPRED = 1;
    t.NA = 36;
    t.ANGSEC = sector;
    t.COSEXP = 0.0f;
    VESL1();
    const HimemRecord& h = himem();
    EXPECT_EQ(h.intgfl(t.NA + 1, 1), h.intgfl(1, 1));
    double sum = 0.0;
    for (int k = 1; k <= wavcom().NRAO; ++k) {
      bool direction = false;
      for (int iang = 1; iang <= t.NA + 1; ++iang) direction = direction || h.intgfl(iang, 1) == k;
      if (direction) sum += spreading_weight_of_heading((h.RAOANG[k - 1] - t.SEAHDG[0]) / 57.295776f);
    }
    EXPECT_NEAR(sum, 1.0, 1e-5);
  }
}

TEST_F(Characterization, SectorWiderThanAFullTurnWeighsSixWedgesRoundTheTurn) {
  TPCM& t = tpcm();
  t.LSPRED = 1;
  t.ANGSEC = 361.0f;
  t.COSEXP = 2.0f;
  VESL1();
  // Six wedges of 60 degrees round the full turn; the weights are normalised
  // on their own sum: Simpson factors 1 4 2 4 2 4 (the seventh direction is
  // the first again) times cos^2 of IDEL * 60 * 180/361 degrees.
  const double fac[6] = {1, 4, 2, 4, 2, 4};
  double sum = 0.0;
  for (int i = 0; i < 6; ++i) sum += fac[i] * std::pow(std::cos((i - 3) * M_PI / 3.0 * 180.0 / 361.0), 2);
  EXPECT_NEAR(wavcom().ANGNRM, 1.0 / sum, 1e-6 / sum);
  EXPECT_NEAR(wavcom().DADEG, 60.0f, 1e-5f);
  EXPECT_EQ(himem().EPS, 0.00001f);
}

}  // namespace

namespace {

TEST(Cospwr, PowerOfTheCosine) {
  LOCALCS.COSEXP = 3.0f;
  float x = 0.5f;
  EXPECT_NEAR(COSPWR(x), std::pow(std::cos(0.5), 3.0), 1e-6);
  x = -2.0f;
  EXPECT_NEAR(COSPWR(x), std::pow(std::fabs(std::cos(2.0)), 3.0), 1e-6);
  LOCALCS.COSEXP = 0.0f;
  EXPECT_EQ(COSPWR(x), 1.0f);
}

TEST_F(Characterization, TitlePageOnTheScreenIsShownAgainOnRequest) {
  TPCM& t = tpcm();
  t.NEGSUM = 0;
  t.IUNIT = 6;
  answers("-1\n\n");
  VESL1();
  const std::string s = screen();
  const std::string mark = "Semi-Submersible Offshore Vessels";
  const std::size_t first = s.find(mark);
  ASSERT_NE(first, std::string::npos);
  EXPECT_NE(s.find(mark, first + 1), std::string::npos);
  EXPECT_FALSE(std::filesystem::exists("SEMISUM.qrpt"));
  EXPECT_EQ(hull_calls, (std::vector<std::string>{"chr", "frc0", "sum", "out"}));
}

}  // namespace

namespace {

TEST_F(Characterization, DebugLevelAndHeadingListTrace) {
  TPCM& t = tpcm();
  t.NBUG0 = 1;
  t.LRANDM = 1;
  t.NSEAHT = 1;
  t.NSEAHG = 1;
  t.SEAHDG[0] = 10.0f;
  t.LSPRED = 1;
  t.NA = 2;
  answers("1\n");
  VESL1();
  EXPECT_EQ(t.NBUG, 1);
  const std::string s = screen();
  EXPECT_NE(s.find(" ### In VESL1:\n"), std::string::npos);
  EXPECT_NE(s.find(" In LOADN; IHDG,IANG,MATCH,NRAO,ANG,SEAHDG,DADEG\n"
                   "    1    2    0    1\n"
                   "  0.1000E+02  0.1000E+02  0.9000E+02\n"),
            std::string::npos);
  EXPECT_EQ(wavcom().NRAO, 3);
}

}  // namespace
