// Choices and items the editor admits that the analysis cannot take, on the
// bundled example (built by the editor from its answer stream, and with its
// support-files stream): each is a fatal finding of the pre-run checks that
// names the item, its record name and its page, in exact text; an item of a
// wave system that is off, which the support files still carry, stops the
// run before any support file is written.
#include <unistd.h>

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <limits>
#include <map>
#include <string>
#include <vector>

#include "app/case_words.h"
#include "pages/vessel/member_coefs.h"
#include "session/case_record.h"
#include "session/case_record_layout.h"
#include "session/prerun_checks.h"
#include "support/console_fixture.h"
#include "support/same_files.h"
#include "support/spawn.h"
#include "sysutl/units.h"

namespace road_findings_test {

namespace fs = std::filesystem;

const fs::path kTlp = fs::path(QUELDA_EXAMPLES) / "tlp";

// The example's saved cases, and the directories they were built in.
struct Built {
  fs::path base;
  std::map<std::string, std::string> bytes;  // name -> TLPDAT
};
Built& built() {
  static Built b;
  return b;
}

class RoadFindings : public qtest::ConsoleTest {
 protected:
  static void SetUpTestSuite() {
    Built& b = built();
    if (!b.bytes.empty()) return;
    b.base = fs::temp_directory_path() / ("quelda_road_findings_" + std::to_string(::getpid()));
    const std::vector<std::pair<std::string, std::vector<fs::path>>> cases = {
        {"example", {kTlp / "answers.txt"}},
        {"support-files", {kTlp / "answers.txt", kTlp / "support-files.txt"}}};
    for (const auto& [name, streams] : cases) {
      const fs::path dir = b.base / name;
      fs::create_directories(dir);
      bool ok = true;
      for (const fs::path& s : streams) ok = ok && qtest::run_program_in(QUELDA_EDITOR, dir, s) == 0;
      if (ok) b.bytes[name] = qtest::slurp(dir / "TLPDAT");
    }
  }
  static void TearDownTestSuite() { fs::remove_all(built().base); }

  void SetUp() override {
    ConsoleTest::SetUp();
    ASSERT_TRUE(built().bytes.count("example")) << "the editor did not save the example";
    ASSERT_TRUE(built().bytes.count("support-files")) << "the editor did not save the support-files case";
  }
  void TearDown() override {
    reset_case_record();
    ConsoleTest::TearDown();
  }

  // The saved case in the case record as the analysis program has it before
  // its checks: screen on the console, the final page's tidy-up done.
  static void load(const std::string& name) { app_test::load_case_words(app_test::case_bytes_words(built().bytes.at(name))); }

  // One pass of the pre-run checks as the analysis program runs them (not in
  // server mode, so that it does not stop): its fatal count.
  int fatals_now() {
    clear_screen_text();
    int warnings = 0, fatals = 0;
    PRERUN(warnings, fatals, "Quelmar", PrerunHooks{&CHKPAK});
    return fatals;
  }
};

struct Case {
  const char* name;
  const char* base;  // the saved case it starts from
  void (*change)(TPCM&);
  const char* finding;  // the finding's two lines
};

// An Ochi-Hubble sea as its page leaves it: two components, the second of
// 0 m and 0 s, both shape parameters 0.
void ochi_as_chosen(TPCM& t) {
  t.LRANDM = 1;
  t.WAVTYP = 9;
  t.N_OCHI_COMP = 2;
  t.SWHT[1] = 0.0f;
  t.SIGPD[1] = 0.0f;
  t.OCHI_LAMBDA()[0] = t.OCHI_LAMBDA()[1] = 0.0f;
}

// An Ochi-Hubble sea the analysis takes: the example's sea and a second
// component, both with a shape parameter of 2.
void ochi_sound(TPCM& t) {
  ochi_as_chosen(t);
  t.SWHT[1] = 2.0f;
  t.SIGPD[1] = 14.0f;
  t.OCHI_LAMBDA()[0] = t.OCHI_LAMBDA()[1] = 2.0f;
}

void heading_control(TPCM& t) {
  t.DPAFLG() = 1;  // heading control with the user's spring
  t.DPANG() = 30.0f;
  t.DPADMP() = 0.0f;
  t.DPASPR() = 0.0f;
}

constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();

const Case kCases[] = {
    // The range checks judge the shape parameters first: with them given,
    // the second component as its page leaves it is named by its period.
    {"OchiHubbleAsChosenNamesTheSecondPeriod", "example",
     [](TPCM& t) {
       ochi_as_chosen(t);
       t.OCHI_LAMBDA()[0] = t.OCHI_LAMBDA()[1] = 2.0f;
     },
     " ++> Fatal Warning: Spectrum peak period (SIGPD(2)) on page 18 item 7 is 0 seconds;\n"
     "     it must be a finite number from 0.1 seconds to 1000 seconds for an Ochi-Hubble component, whatever its "
     "height.\n"},
    {"OchiHubbleAsChosenNamesTheFirstShape", "example", ochi_as_chosen,
     " ++> Fatal Warning: Component Lambda Values (OCHI_LAMBDA(1)) on page 18 item 8 is 0.00000;\n"
     "     it must be a finite number from 0.01 to 34.5.\n"},
    {"OchiHubbleShapeMinusOne", "example",
     [](TPCM& t) {
       ochi_sound(t);
       t.OCHI_LAMBDA()[1] = -1.0f;
     },
     " ++> Fatal Warning: Component Lambda Values (OCHI_LAMBDA(2)) on page 18 item 8 is -1.00000;\n"
     "     it must be a finite number from 0.01 to 34.5.\n"},
    {"OchiHubbleShape200", "example",
     [](TPCM& t) {
       ochi_sound(t);
       t.OCHI_LAMBDA()[0] = 200.0f;
     },
     " ++> Fatal Warning: Component Lambda Values (OCHI_LAMBDA(1)) on page 18 item 8 is 200.00000;\n"
     "     it must be a finite number from 0.01 to 34.5.\n"},
    {"OchiHubblePeriodZeroOfAComponentWithHeight", "example",
     [](TPCM& t) {
       ochi_sound(t);
       t.SIGPD[1] = 0.0f;
     },
     " ++> Fatal Warning: Spectrum peak period (SIGPD(2)) on page 18 item 7 is 0 seconds;\n"
     "     it must be a finite number from 0.1 seconds to 1000 seconds for an Ochi-Hubble component, whatever its "
     "height.\n"},
    {"OchiHubbleNegativeHeight", "example",
     [](TPCM& t) {
       ochi_sound(t);
       t.SWHT[1] = -2.0f;
     },
     " ++> Fatal Warning: Significant height (SWHT(2)) on page 18 item 6 is -2 m;\n"
     "     it must be a finite number from 0 m to 1000 m for an Ochi-Hubble component.\n"},
    {"LegacyCustomSpectrumLeftAtZero", "example",
     [](TPCM& t) {
       t.WAVTYP = 8;
       for (float& s : t.USRPSD) s = 0.0f;
     },
     " ++> Fatal Warning: Legacy custom spectrum table (USRPSD) on page 18 item 2 is 0 at every period;\n"
     "     it must be positive at one period at least.\n"},
    {"LegacyCustomSpectrumNegativeDensity", "example",
     [](TPCM& t) {
       t.WAVTYP = 8;
       for (float& s : t.USRPSD) s = 1.0f;
       t.USRPSD[2] = -1.0f;
     },
     " ++> Fatal Warning: Legacy custom spectral density (USRPSD(3)) on page 18 item 2 is -1;\n"
     "     it must be a finite number from 0 to 1e+06.\n"},
    {"DefaultAnchorDepthLeftAtZero", "example",
     [](TPCM& t) {
       t.ANCDEF = 0;
       t.ANCHT0 = 0.0f;
       for (float& a : t.ANCHGT) a = 0.0f;
     },
     " ++> Fatal Warning: Default anchor depth (ANCHT0) on page 2 item 16 is 0 m;\n"
     "     it must be a finite number above 30 m and at most 450 m (deeper than the\n"
     "     fairleads of line type 1 and no deeper than the sea floor: the tendons run\n"
     "     down to their anchors on it).\n"},
    {"AnchorDepthOfATypeAboveItsFairleads", "example",
     [](TPCM& t) {
       t.ANCDEF = 1;
       t.ANCHGT[0] = 20.0f;
     },
     " ++> Fatal Warning: Anchor depth (ANCHGT(1)) on page 5A item 17 is 20 m;\n"
     "     it must be a finite number above 30 m and at most 450 m (deeper than the\n"
     "     fairleads of line type 1 and no deeper than the sea floor: the tendons run\n"
     "     down to their anchors on it).\n"},
    {"DpHeadingSpringZero", "example", heading_control,
     " ++> Fatal Warning: DP torsional spring constant (DPASPR) on page 11b item 5 is 0 m.ton*m./radian;\n"
     "     it must be positive, or item 4 must use the simulation's spring estimate:\n"
     "     doubling a spring of 0 never reaches the target heading.\n"},
    {"DpPositionControl", "example", [](TPCM& t) { t.DPRFLG() = 1; },
     " ++> Fatal Warning: Dynamic position control switches (DPRFLG) on page 11b item 11 is 1;\n"
     "     it must be 0: the analysis simulates dynamic heading control (item 1), not\n"
     "     (x,y) position control (item 11).\n"},
    {"SublineDiameterHuge", "example", [](TPCM& t) { t.DIAM[0][0] = 1.0e30f; },
     " ++> Fatal Warning: Subline outside diameter (DIAM(1,1)) on page 5A (subline 1) item 5 is 0.100000E+31 "
     "millimeters;\n"
     "     it must be a finite number from 0 millimeters to 100000 millimeters.\n"},
    {"SublineDiameterNaN", "example", [](TPCM& t) { t.DIAM[0][0] = kNaN; },
     " ++> Fatal Warning: Subline outside diameter (DIAM(1,1)) on page 5A (subline 1) item 5 is NaN;\n"
     "     it must be a finite number from 0 millimeters to 100000 millimeters.\n"},
    {"SublineDragHuge", "example", [](TPCM& t) { t.COFDMT[0][0] = 1.0e30f; },
     " ++> Fatal Warning: Subline transverse drag coefficient (COFDMT(1,1)) on page 5A (subline 1) item 10 is "
     "0.100000E+31;\n"
     "     it must be a finite number from 0 to 1000.\n"},
    {"SublineDragNaN", "example", [](TPCM& t) { t.COFDMT[0][0] = kNaN; },
     " ++> Fatal Warning: Subline transverse drag coefficient (COFDMT(1,1)) on page 5A (subline 1) item 10 is "
     "NaN;\n"
     "     it must be a finite number from 0 to 1000.\n"},
    {"SublineAddedMassNaN", "example", [](TPCM& t) { t.COFMST[0][0] = kNaN; },
     " ++> Fatal Warning: Subline added mass coefficient (COFMST(1,1)) on page 5A (subline 1) item 9 is NaN;\n"
     "     it must be a finite number from 0 to 1000.\n"},
    {"BottomFrictionNaN", "example", [](TPCM& t) { t.BTFRC0 = kNaN; },
     " ++> Fatal Warning: Default bottom friction coefficient (BTFRC0) on page 2 item 8 is NaN;\n"
     "     it must be a finite number from 0 to 100.\n"},
    {"SecondSwellOffPeriodInfiniteWithSupportFiles", "support-files",
     [](TPCM& t) {
       t.LSWEL2 = 0;
       t.SWELPD2 = std::numeric_limits<float>::infinity();
     },
     " ++> Fatal Warning: Second swell peak period (SWELPD2) on page 19 item 27 is Infinity;\n"
     "     it must be a finite number from -1000 seconds to 1000 seconds.\n"},
    {"MemberHullWithoutMembers", "example", [](TPCM& t) { t.NCYL = 0; },
     " ++> Fatal Warning: Number of members (NCYL) on page 12 item 1 is 0;\n"
     "     it must be a whole number from 1 to 50.\n"},
    {"StormDurationZero", "example", [](TPCM& t) { t.DURATN = 0.0f; },
     " ++> Fatal Warning: Storm duration (DURATN) on page 21 item 13 is 0.00 hours;\n"
     "     it must be a finite number from 0.01 hours to 1000 hours.\n"},
    // The current acts below the waterline: its area centroids lie below
    // the draft (30 m) and within the larger of the waterline length and
    // beam (72 m) below the keel.  4,500 m below it pulled the hull under.
    {"CurrentAreaFarBelowTheKeel", "example", [](TPCM& t) { t.ZXCARM() = -4500.0f; },
     " ++> Fatal Warning: Head-on current drag area centroid (z) (ZXCARM) on\n"
     "     page 13 item 14 is -4500 m;\n"
     "     it must be a finite number from -72 m to 30 m (above the keel: below the\n"
     "     waterline, and within the larger of the waterline length and beam below the\n"
     "     keel).\n"},
    {"CurrentAreaAboveTheWaterline", "example", [](TPCM& t) { t.ZYCARM() = 31.0f; },
     " ++> Fatal Warning: Beam-on current drag area centroid (z) (ZYCARM) on\n"
     "     page 13 item 17 is 31 m;\n"
     "     it must be a finite number from -72 m to 30 m (above the keel: below the\n"
     "     waterline, and within the larger of the waterline length and beam below the\n"
     "     keel).\n"},
    // A hull narrower in length (50 m) than in beam (72 m) reaches its beam
    // below the keel.
    {"CurrentAreaBelowTheKeelOfAShortHull", "example",
     [](TPCM& t) {
       t.LWL() = 50.0f;
       t.ZYCARM() = -73.0f;
     },
     " ++> Fatal Warning: Beam-on current drag area centroid (z) (ZYCARM) on\n"
     "     page 13 item 17 is -73 m;\n"
     "     it must be a finite number from -72 m to 30 m (above the keel: below the\n"
     "     waterline, and within the larger of the waterline length and beam below the\n"
     "     keel).\n"},
    // The same hull in feet: the bound is in the case's own length unit.
    {"CurrentAreaBelowTheKeelInFeet", "example",
     [](TPCM& t) {
       t.NUNTS = 0;
       t.DWATR = 64.0f;  // lbs per cubic foot
       t.ZXCARM() = -73.0f;
     },
     " ++> Fatal Warning: Head-on current drag area centroid (z) (ZXCARM) on\n"
     "     page 13 item 14 is -73 ft;\n"
     "     it must be a finite number from -72 ft to 30 ft (above the keel: below the\n"
     "     waterline, and within the larger of the waterline length and beam below the\n"
     "     keel).\n"},
    {"StormDurationNegative", "example", [](TPCM& t) { t.DURATN = -5.0f; },
     " ++> Fatal Warning: Storm duration (DURATN) on page 21 item 13 is -5.00 hours;\n"
     "     it must be a finite number from 0.01 hours to 1000 hours.\n"},
    // A swell peak beyond half a step of the period table (the example's 31
    // periods, 5 to 20 s): the table grown at that end to the grid period
    // nearest the peak, and on until it holds 95 % of the swell's variance.
    // The example's swell is the Marvane Gaussian of relative width 0.1 about
    // that grid period Tg: its variance below the frequency of a period T is
    // Phi((Tg/T - 1) / 0.1), so the long end must reach Tg/T = 0.8355 (Phi =
    // 5 %): 26.33 s for 22 s, 47.9 s for 40 s, 19.15 s for 16 s, at the next
    // half second; a peak at the short end (4 s) needs Tg/T = 1.1645 above
    // it: 3.43 s, 3 s at the step.
    {"SwellPeakBeyondTheLongestPeriod", "example", [](TPCM& t) { t.SWELPD = 22.0f; },
     " ++> Fatal Warning: Swell peak period (SWELPD) on page 19 item 7 is 22;\n"
     "     it must lie within half a step of the wave periods (T) of page 17 item 2,\n"
     "     5 to 20 s by 0.5 s: periods from 5 to 26.5 s (44 periods) would hold it and\n"
     "     95 % of its variance.\n"},
    {"SwellPeakBelowTheShortestPeriod", "example", [](TPCM& t) { t.SWELPD = 4.0f; },
     " ++> Fatal Warning: Swell peak period (SWELPD) on page 19 item 7 is 4;\n"
     "     it must lie within half a step of the wave periods (T) of page 17 item 2,\n"
     "     5 to 20 s by 0.5 s: periods from 3 to 20 s (35 periods) would hold it and\n"
     "     95 % of its variance.\n"},
    {"SwellPeakAtTheLongestTheRangeChecksAdmit", "example", [](TPCM& t) { t.SWELPD = 40.0f; },
     " ++> Fatal Warning: Swell peak period (SWELPD) on page 19 item 7 is 40;\n"
     "     it must lie within half a step of the wave periods (T) of page 17 item 2,\n"
     "     5 to 20 s by 0.5 s: periods from 5 to 48 s (87 periods) would hold it and\n"
     "     95 % of its variance.\n"},
    // At a step of 0.25 s the table that holds the 40 s swell needs 173
    // periods, more than a table holds.
    {"SwellPeakBeyondWhatATableAtItsStepHolds", "example",
     [](TPCM& t) {
       t.NWP = 61;
       for (int i = 0; i < 61; ++i) t.T[i] = 5.0f + 0.25f * static_cast<float>(i);
       t.SWELPD = 40.0f;
     },
     " ++> Fatal Warning: Swell peak period (SWELPD) on page 19 item 7 is 40;\n"
     "     it must lie within half a step of the wave periods (T) of page 17 item 2,\n"
     "     5 to 20 s by 0.25 s: periods from 5 to 48 s (173 periods) would hold it and\n"
     "     95 % of its variance, more than the 100 the table holds: a longer step.\n"},
    {"PeriodTableCutToSevenPeriods", "example", [](TPCM& t) { t.NWP = 7; },
     " ++> Fatal Warning: Swell peak period (SWELPD) on page 19 item 7 is 16;\n"
     "     it must lie within half a step of the wave periods (T) of page 17 item 2,\n"
     "     5 to 8 s by 0.5 s: periods from 5 to 19.5 s (30 periods) would hold it and\n"
     "     95 % of its variance.\n"},
    {"SecondSwellPeakBeyondTheTable", "example",
     [](TPCM& t) {
       t.LSWEL2 = 1;
       t.SWLTYP2 = 0;
       t.SWELHT2 = 1.5f;
       t.SWELPD2 = 22.0f;
       t.SWLWID2 = 0.1f;
     },
     " ++> Fatal Warning: Second swell peak period (SWELPD2) on page 19 item 27 is 22;\n"
     "     it must lie within half a step of the wave periods (T) of page 17 item 2,\n"
     "     5 to 20 s by 0.5 s: periods from 5 to 26.5 s (44 periods) would hold it and\n"
     "     95 % of its variance.\n"},
    // A Pierson-Moskowitz swell's peak follows from its height: 15.66
    // sqrt(0.5/9.8) = 3.537 s.  Its variance above the frequency of a period
    // T is 1 - exp(-1.25 (T/Tp)^4): 5 % at T = 0.4501 Tp = 1.59 s.
    {"PiersonMoskowitzSwellTooLowForTheTable", "example",
     [](TPCM& t) {
       t.SWLTYP = 1;
       t.SWELHT = 0.5f;
       t.SWELPD = 0.0f;
     },
     " ++> Fatal Warning: Swell significant height (SWELHT) on page 19 item 6 is 0.5;\n"
     "     it must give a peak period within half a step of the wave periods (T) of\n"
     "     page 17 item 2\n"
     "     (a Pierson-Moskowitz swell's is 15.66 sqrt(Hs/g), here 3.537 s),\n"
     "     5 to 20 s by 0.5 s: periods from 1.5 to 20 s (38 periods) would hold it and\n"
     "     95 % of its variance.\n"},
    {"MarvaneSeaPeakBeyondTheTable", "example",
     [](TPCM& t) {
       t.WAVTYP = 0;
       t.WAVWID = 0.1f;
       t.SIGPD[0] = 22.0f;
     },
     " ++> Fatal Warning: Spectrum peak period (SIGPD(1)) on page 18 item 7 is 22;\n"
     "     it must lie within half a step of the wave periods (T) of page 17 item 2,\n"
     "     5 to 20 s by 0.5 s: periods from 5 to 26.5 s (44 periods) would hold it and\n"
     "     95 % of its variance.\n"},
};

class RoadFindingsTable : public RoadFindings, public ::testing::WithParamInterface<Case> {};

TEST_P(RoadFindingsTable, IsAFatalFindingNamingItemAndPage) {
  const Case& c = GetParam();
  load(c.base);
  ASSERT_EQ(fatals_now(), 0) << screen();
  c.change(tpcm());
  EXPECT_GE(fatals_now(), 1);
  EXPECT_NE(qio::unwrapped(screen()).find(qio::unwrapped("\n" + std::string(c.finding))), std::string::npos)
      << screen();
}

INSTANTIATE_TEST_SUITE_P(Example, RoadFindingsTable, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<Case>& info) { return std::string(info.param.name); });

// The case of the words W (big-endian, as saved) analysed in DIR with no
// input: the analysis program's exit status.
int run_case_words(const fs::path& dir, const std::vector<std::int32_t>& w) {
  {
    std::ofstream out(dir / "TLPDAT", std::ios::binary);
    for (std::int32_t v : w) {
      const auto u = static_cast<std::uint32_t>(v);
      const char b[4] = {static_cast<char>(u >> 24), static_cast<char>(u >> 16), static_cast<char>(u >> 8),
                         static_cast<char>(u)};
      out.write(b, 4);
    }
  }
  const fs::path empty = dir / "empty-input";
  std::ofstream(empty).close();
  return qtest::run_program_in(QUELDA_RUN, dir, empty, (dir / "run.out").string(), (dir / "run.err").string());
}

// What the analysis takes passes: an Ochi-Hubble sea of sound components, one
// of them of height 0 (a one-component sea), a legacy custom spectrum with
// energy, DP heading control with a spring or with the simulation's estimate,
// and the second swell's items when it is off and no support file is written.
TEST_F(RoadFindings, WhatTheAnalysisTakesPasses) {
  struct Sound {
    const char* name;
    const char* base;
    void (*change)(TPCM&);
  };
  const Sound cases[] = {
      {"Ochi-Hubble", "example", ochi_sound},
      {"Ochi-Hubble, a component of 0 m", "example", [](TPCM& t) { ochi_sound(t); t.SWHT[1] = 0.0f; }},
      {"Ochi-Hubble, shape 0.01 and 34.5", "example",
       [](TPCM& t) {
         ochi_sound(t);
         t.OCHI_LAMBDA()[0] = 0.01f;
         t.OCHI_LAMBDA()[1] = 34.5f;
       }},
      {"legacy custom spectrum", "example",
       [](TPCM& t) {
         t.WAVTYP = 8;
         for (float& s : t.USRPSD) s = 0.0f;
         t.USRPSD[10] = 5.0f;
       }},
      {"DP spring", "example", [](TPCM& t) { heading_control(t); t.DPASPR() = 1.0e5f; }},
      {"DP spring estimated", "example", [](TPCM& t) { heading_control(t); t.DPAFLG() = 3; }},
      // A spring of 0 holds a target the moorings already hold: the vessel's
      // own heading, of any turn.
      {"DP spring 0, target the vessel's heading", "example", [](TPCM& t) { heading_control(t); t.DPANG() = 0.0f; }},
      {"DP spring 0, target the vessel's heading a turn later", "example",
       [](TPCM& t) {
         heading_control(t);
         t.body1.VESAN0 = -90.0f;
         t.DPANG() = 270.0f;
       }},
      // Without the low-frequency analysis a moored case analyses no sea.
      {"swell beyond the periods, no low-frequency analysis", "example",
       [](TPCM& t) {
         t.SWELPD = 22.0f;
         t.LQUAS() = 0;
       }},
      {"current area centroids at the keel's reach and at the waterline", "example",
       [](TPCM& t) {
         t.ZXCARM() = -72.0f;
         t.ZYCARM() = 30.0f;
       }},
      {"current area centroids of a short hull at its beam's reach", "example",
       [](TPCM& t) {
         t.LWL() = 50.0f;
         t.ZXCARM() = -71.0f;
         t.ZYCARM() = -71.0f;
       }},
      {"current area centroids of a case without current", "example",
       [](TPCM& t) {
         t.LCURNT = 0;
         t.ZXCARM() = -4500.0f;
       }},
      {"second swell off, no support files", "example",
       [](TPCM& t) {
         t.LSWEL2 = 0;
         t.SWELPD2 = std::numeric_limits<float>::infinity();
       }},
  };
  for (const Sound& c : cases) {
    SCOPED_TRACE(c.name);
    load(c.base);
    c.change(tpcm());
    EXPECT_EQ(fatals_now(), 0) << screen();
  }
}

// The analysis program on the support-files case with the second swell off
// and its period infinite: status 1, the finding on standard error, and no
// support file (the simulator's input deck least of all) written.
TEST_F(RoadFindings, AnUnusedItemNeverReachesTheSupportFiles) {
  const fs::path dir = built().base / "unused-item";
  fs::create_directories(dir);
  std::vector<std::int32_t> w = app_test::case_bytes_words(built().bytes.at("support-files"));
  load("support-files");
  ASSERT_EQ(tpcm().WriteAuxDatFiles(), 1);
  ASSERT_EQ(tpcm().LSWELL, 1);
  TPCM& t = tpcm();
  const int lswel2 = 1 + static_cast<int>((reinterpret_cast<const char*>(&t.LSWEL2) - reinterpret_cast<const char*>(&t)) / 4);
  const int swelpd2 =
      1 + static_cast<int>((reinterpret_cast<const char*>(&t.SWELPD2) - reinterpret_cast<const char*>(&t)) / 4);
  w[lswel2 - 1] = 0;
  w[swelpd2 - 1] = 0x7f800000;  // +Infinity
  const int status = run_case_words(dir, w);
  EXPECT_EQ(status, 1);
  EXPECT_NE(qio::unwrapped(qtest::slurp(dir / "run.err"))
                .find("Second swell peak period (SWELPD2) on page 19 item 27 is Infinity;"),
            std::string::npos)
      << qtest::slurp(dir / "run.err");
  EXPECT_FALSE(fs::exists(dir / "td_aux" / "KivraDyneInData.kvsm"));
  EXPECT_FALSE(fs::exists(dir / "td_aux" / "TD_Environment.kvsm"));
}

// A fairlead 500 m below the waterline lies below the example's anchors
// (450 m) as well as far below its hull: the fairlead is the finding, not
// the anchor that the fairlead's depth puts above it.
TEST_F(RoadFindings, AFairleadFarBelowTheHullIsItsOwnFindingNotItsAnchors) {
  for (const int ancdef : {0, 1}) {
    SCOPED_TRACE(ancdef);
    load("example");
    tpcm().ANCDEF = ancdef;
    ASSERT_EQ(tpcm().DRAFT(), 30.0f);
    tpcm().RFLD[0][2] = -470.0f;
    EXPECT_EQ(fatals_now(), 1);
    EXPECT_NE(screen().find("\n ++> Fatal Warning: Fairlead coordinates of the lines (RFLD(3,1)) on page 3\n"
                            "     item 3 is -470 m;\n"),
              std::string::npos)
        << screen();
    EXPECT_EQ(qio::unwrapped(screen()).find(qio::unwrapped("anchor depth")), std::string::npos) << screen();
    EXPECT_EQ(qio::unwrapped(screen()).find(qio::unwrapped("Anchor depth")), std::string::npos) << screen();
  }
  // An anchor above fairleads that lie on the hull is still the anchor's.
  load("example");
  tpcm().ANCDEF = 1;
  tpcm().ANCHGT[0] = 29.0f;
  tpcm().RFLD[0][2] = -60.0f;  // 90 m below the waterline, within the hull's reach
  EXPECT_EQ(fatals_now(), 1);
  EXPECT_NE(qio::unwrapped(screen()).find(
                qio::unwrapped(" ++> Fatal Warning: Anchor depth (ANCHGT(1)) on page 5A item 17 is 29 m;\n"
                               "     it must be a finite number above 90 m and at most 450 m (deeper than the\n"
                               "     fairleads of line type 1 and no deeper than the sea floor: the tendons run\n"
                               "     down to their anchors on it).\n")),
            std::string::npos)
      << screen();
}

// One item, one range: an item whose range the case's other items narrow
// (the hull's size, the draft, the water depth, the fairleads of a line type)
// is refused by the range checks, typed far out, with the range that holds
// for this case, not the one its row gives for any case; typed within the
// row's but outside the case's, the check of the items against each other
// refuses it with the same range; at the ends of that range it is admitted.
TEST_F(RoadFindings, AnItemTypedFarOutOrJustOutsideIsGivenOneRange) {
  struct Item {
    const char* name;
    float& (*word)(TPCM&);
    const char* finding;  // up to the value
    float near;           // within the row's range, outside the case's
    float lo, hi;         // the ends of the case's range, admitted
    const char* must;     // the range quoted
  };
  const char* keel =
      "(above the keel: below the waterline, and within the larger of the waterline length and beam "
      "below the keel).";
  const std::string anchor =
      "a finite number above 30 m and at most 450 m (deeper than the fairleads of line type 1 and no deeper than "
      "the "
      "sea floor: the tendons run down to their anchors on it).";
  // An anchor below the sea floor names the water depth too.
  const std::string below_the_floor = anchor +
                                      " Anchor depth: page 5A item 17; site water depth (450 m): page 1 item 4.";
  const std::string z = std::string("a finite number from -72 m to 30 m ") + keel;
  const std::string span =
      "a finite number from 0.01 m to 450 m (the fairleads heave within the water depth; the line "
      "tables of tendons are interpolated between layers over a positive span).";
  const Item items[] = {
      {"ZXCARM", [](TPCM& t) -> float& { return t.ZXCARM(); }, "Head-on current drag area centroid (z) (ZXCARM)",
       4500.0f, -72.0f, 30.0f, z.c_str()},
      {"ZYCARM", [](TPCM& t) -> float& { return t.ZYCARM(); }, "Beam-on current drag area centroid (z) (ZYCARM)",
       -100.0f, -72.0f, 30.0f, z.c_str()},
      {"XCARM", [](TPCM& t) -> float& { return t.XCARM(); }, "Head-on current drag area centroid (y) (XCARM)",
       4500.0f, -72.0f, 72.0f, "a finite number from -72 m to 72 m (one waterline beam of the centre of gravity)."},
      {"YWARM", [](TPCM& t) -> float& { return t.YWARM(); }, "Beam-on wind drag area centroid (x) (YWARM)", -4500.0f,
       -72.0f, 72.0f, "a finite number from -72 m to 72 m (one waterline length of the centre of gravity)."},
      {"CG_to_Midship", [](TPCM& t) -> float& { return t.CG_to_Midship(); },
       "LCG to midships distance (CG_to_Midship)", 40.0f, -36.0f, 36.0f,
       "a finite number from -36 m to 36 m (half the waterline length: the centre of gravity lies within the "
       "hull)."},
      {"RFLD(3,1)", [](TPCM& t) -> float& { return t.RFLD[0][2]; }, "Fairlead coordinates of the lines (RFLD(3,1))",
       110.0f, -72.0f, 102.0f,
       "a finite number from -72 m to 102 m (above the keel: within the larger of the waterline length and beam "
       "below the keel or above the draft)."},
      {"ANCHGT(1)", [](TPCM& t) -> float& { return t.ANCHGT[0]; }, "Anchor depth (ANCHGT(1))", 4500.0f, 30.001f,
       450.0f, below_the_floor.c_str()},
      {"ZSPAN", [](TPCM& t) -> float& { return t.ZSPAN; }, "Vertical span of the layers (ZSPAN)", 1000.0f, 0.01f,
       450.0f, span.c_str()},
  };
  // What the finding says the item must be, its lines joined.
  const auto must = [&](const std::string& head) {
    const std::string said = qio::unwrapped(screen());
    const std::size_t at = said.find(" ++> Fatal Warning: " + head);
    if (at == std::string::npos) return std::string("(no finding)");
    const std::size_t from = said.find("; it must be ", at);
    return said.substr(from + 13, said.find('\n', from) - from - 13);
  };
  for (const Item& c : items) {
    SCOPED_TRACE(c.name);
    load("example");
    tpcm().ANCDEF = 1;  // the anchor depth of page 5
    const TPCM base = tpcm();
    ASSERT_EQ(fatals_now(), 0) << screen();
    c.word(tpcm()) = 99999999999.0f;
    EXPECT_EQ(fatals_now(), 1);
    // (The range checks refuse a value past the row's own bounds, with the
    // range but without the line of the items beside it.)
    const std::string far = std::string(c.must).substr(0, std::string(c.must).find(" Anchor depth: page"));
    EXPECT_EQ(must(c.finding), far) << screen();
    tpcm() = base;
    c.word(tpcm()) = c.near;
    EXPECT_GE(fatals_now(), 1);  // (a fairlead that high leaves its tendon short, too)
    EXPECT_EQ(must(c.finding), c.must) << screen();
    for (const float end : {c.lo, c.hi}) {
      tpcm() = base;
      c.word(tpcm()) = end;
      fatals_now();
      EXPECT_EQ(qio::unwrapped(screen()).find(qio::unwrapped(c.finding)), std::string::npos) << end << "\n"
                                                                                             << screen();
    }
  }
}

// Items whose value of 0 or less the vessel and line checks refuse in every
// case, each with its own message, and a draft at or below the sea floor:
// typed far out, the range checks give the range that holds, not the one
// that holds their negative values.
TEST_F(RoadFindings, ARangeLeavesOutWhatTheVesselAndLineChecksRefuse) {
  struct Item {
    float& (*word)(TPCM&);
    const char* finding;
    const char* must;
  };
  const Item items[] = {
      {[](TPCM& t) -> float& { return t.DEPTH; }, "Site water depth (DEPTH) on page 1 item 4 is 99999997952 m;\n",
       "     it must be a finite number from 0.01 m to 40000 m.\n"},
      {[](TPCM& t) -> float& { return t.YGYR(); },
       "Yaw radius of gyration (YGYR) on page 8 item 3 is 99999997952 m;\n",
       "     it must be a finite number from 0.01 m to 300 m.\n"},
      {[](TPCM& t) -> float& { return t.SLEN[0][0]; },
       "Subline length (SLEN(1,1)) on page 5A (subline 1) item 4 is 99999997952 m;\n",
       "     it must be a finite number from 0.01 m to 100000 m.\n"},
      {[](TPCM& t) -> float& { return t.DRAFT(); },
       "Mean vessel draft (DRAFT) on page 2 item 10 is 99999997952 m;\n",
       "     it must be a finite number of at least -100000 m and less than 450 m, and\n"
       "     if positive at least 0.01 m (less than the water depth: the hull floats\n"
       "     above the sea floor).\n"},
  };
  for (const Item& c : items) {
    SCOPED_TRACE(c.finding);
    load("example");
    c.word(tpcm()) = 99999999999.0f;
    EXPECT_GE(fatals_now(), 1);
    EXPECT_NE(
        qio::unwrapped(screen()).find(qio::unwrapped(std::string(" ++> Fatal Warning: ") + c.finding + c.must)),
        std::string::npos)
        << screen();
  }
}

// The whole run: standard error opens with the finding that names the item,
// and the current area centroids at their bounds run to the end.
TEST_F(RoadFindings, TheRunNamesTheItemAtFaultAndTakesTheBounds) {
  struct Run {
    const char* name;
    void (*change)(TPCM&);
    int status;
    const char* err;  // the opening of standard error
  };
  const Run runs[] = {
      {"current-far-below", [](TPCM& t) { t.ZXCARM() = -4500.0f; }, 1,
       " ++> Fatal Warning: Head-on current drag area centroid (z) (ZXCARM) on\n"
       "     page 13 item 14 is -4500 m;\n"},
      {"fairlead-far-below", [](TPCM& t) { t.RFLD[0][2] = -470.0f; }, 1,
       " ++> Fatal Warning: Fairlead coordinates of the lines (RFLD(3,1)) on page 3\n"
       "     item 3 is -470 m;\n"},
      {"current-at-the-keels-reach", [](TPCM& t) { t.ZXCARM() = -72.0f; }, 0, ""},
  };
  for (const Run& r : runs) {
    SCOPED_TRACE(r.name);
    const fs::path dir = built().base / r.name;
    fs::create_directories(dir);
    load("example");
    r.change(tpcm());
    std::vector<std::int32_t> w(kCaseImageWords);
    for (int k = 1; k <= kCaseImageWords; ++k) w[k - 1] = tpcm().word(k);
    EXPECT_EQ(run_case_words(dir, w), r.status);
    const std::string err = qtest::slurp(dir / "run.err");
    EXPECT_EQ(err.rfind(r.err, 0), 0u) << err;
  }
}

// Heading control with springs the moorings' yaw stiffness (about 4.5e4
// m.ton*m/rad: twelve tendons of some 980 t at 40 m over 420 m) is small
// against, or 0, the target the vessel's heading: the searches converge (the
// spring's stiffness is part of the search's yaw term) and the run ends
// normally with the vessel at its heading.
TEST_F(RoadFindings, HeadingControlAtTheVesselsHeadingRuns) {
  for (const float spring : {0.0f, 1.0e5f, 1.0e6f}) {
    SCOPED_TRACE(spring);
    const fs::path dir = built().base / ("dp-at-heading-" + std::to_string(static_cast<int>(spring)));
    fs::create_directories(dir);
    load("example");
    heading_control(tpcm());
    tpcm().DPANG() = 0.0f;
    tpcm().DPASPR() = spring;
    std::vector<std::int32_t> w(kCaseImageWords);
    for (int k = 1; k <= kCaseImageWords; ++k) w[k - 1] = tpcm().word(k);
    const int status = run_case_words(dir, w);
    EXPECT_EQ(status, 0) << qtest::slurp(dir / "run.err");
    const std::string meanout = qtest::slurp(dir / "MEANOUT.qrpt");
    EXPECT_NE(meanout.find("Vessel Orientation (deg)"), std::string::npos);
  }
}

// The share of a spectrum's variance between the example's shortest and
// longest periods (5 and 20 s), of the test's own: the midpoint rule over the
// band in w against the spectrum's whole variance.
constexpr double kTwoPi = 6.283185307179586;

template <class F>
double midpoint_sum(F f, double a, double b, int n) {
  const double h = (b - a) / n;
  double sum = 0.0;
  for (int i = 0; i < n; ++i) sum += f(a + (i + 0.5) * h);
  return sum * h;
}

// A Gaussian of relative width 0.1 about the 20 s grid period, whose whole
// variance (over the axis) is wg 0.1 sqrt(2 pi).
double gaussian_at_20s_share() {
  const double wg = kTwoPi / 20.0;
  auto g = [&](double w) { return std::exp(-0.5 * std::pow((w / wg - 1.0) / 0.1, 2.0)); };
  return midpoint_sum(g, kTwoPi / 20.0, kTwoPi / 5.0, 100000) / (wg * 0.1 * std::sqrt(kTwoPi));
}

// A Pierson-Moskowitz swell of 2 m (peak 15.66 sqrt(2/9.8) s): its variance
// below w is exp(-1.25 (wp/w)^4).
double pm_2m_share() {
  const double wp = kTwoPi / (15.66 * std::sqrt(2.0 / 9.8));
  auto below = [&](double w) { return std::exp(-1.25 * std::pow(wp / w, 4.0)); };
  return below(kTwoPi / 5.0) - below(kTwoPi / 20.0);
}

// The example's JONSWAP sea (12 s, gamma 3.3, and the peak widths of
// JONSWAP: sigma 0.07 at and below the peak frequency, 0.09 above it) between
// the periods SHORTEST and LONGEST (s); above 40 wp the tail is w^-4 / 4.
double jonswap_share(double shortest, double longest) {
  const double wp = kTwoPi / 12.0;
  auto S = [&](double w) {
    const double x = w / wp, sig = x <= 1.0 ? 0.07 : 0.09;
    return std::pow(w, -5.0) * std::exp(-1.25 * std::pow(x, -4.0)) *
           std::pow(3.3, std::exp(-(x - 1.0) * (x - 1.0) / (2.0 * sig * sig)));
  };
  const double whole = midpoint_sum(S, 0.05 * wp, 40.0 * wp, 400000) + 0.25 * std::pow(40.0 * wp, -4.0);
  return midpoint_sum(S, kTwoPi / longest, kTwoPi / shortest, 100000) / whole;
}
double jonswap_5_to_8s_share() { return jonswap_share(5.0, 8.0); }
// A table of the periods up to the peak holds the part of the sea above the
// peak frequency, where the wider sigma 0.09 rules (63.7 %; with the two
// widths the other way round, 59.9 %); one of the periods from the peak up
// holds the part below it, of sigma 0.07 (33.8 %; the other way, 37.7 %).
// The spans that hold 95 %, grown a step at a time at the end that adds the
// more, by the same quadrature: 5 to 15.5 s holds 95.55 % (5 to 15 s,
// 94.46 %), 6 to 30 s 95.07 % (6.5 to 30 s, 93.31 %).
double jonswap_5_to_12s_share() { return jonswap_share(5.0, 12.0); }
double jonswap_12_to_30s_share() { return jonswap_share(12.0, 30.0); }

// The example's swell, the Marvane Gaussian about its grid period of 16 s, of
// relative width 0.12188 on the table 5 to 20 s: Phi(2.2 / 0.12188) -
// Phi(-0.2 / 0.12188) = 94.96 %, just short of 95 %; a table to 20.5 s holds
// 96.41 %.
constexpr float kSwellWidthJustShort = 0.12188f;
double swell_just_short_share() {
  auto Phi = [](double z) { return 0.5 * std::erfc(-z / std::sqrt(2.0)); };
  const double sigma = kSwellWidthJustShort;
  return Phi((16.0 / 5.0 - 1.0) / sigma) - Phi((16.0 / 20.0 - 1.0) / sigma);
}

// A period table of SHORTEST to LONGEST by 0.5 s.
void period_table(TPCM& t, float shortest, float longest) {
  t.NWP = static_cast<int>(std::lround((longest - shortest) / 0.5f)) + 1;
  for (int i = 0; i < t.NWP; ++i) t.T[i] = shortest + 0.5f * static_cast<float>(i);
}

void second_swell_at_20s(TPCM& t) {
  t.LSWEL2 = 1;
  t.SWLTYP2 = 0;
  t.SWELHT2 = 1.5f;
  t.SWELPD2 = 20.0f;
  t.SWLWID2 = 0.1f;
}

// A Pierson-Moskowitz swell as the swell page leaves it: the period hidden
// (here at 0), the height the example's.
void pm_swell_period_hidden(TPCM& t) {
  t.SWLTYP = 1;
  t.SWELPD = 0.0f;
}

// The percentage a share warning prints: the number that opens its second line.
double printed_percent(const std::string& screen_text) {
  const std::size_t at = screen_text.find("hold\n     ");
  return at == std::string::npos ? -1.0 : std::stod(screen_text.substr(at + 10));
}

struct ShareCase {
  const char* name;
  void (*change)(TPCM&);
  const char* warning;  // its three lines
  double (*truth)();    // the share, independently
};

// A period table that holds less than 95 % of a system's variance is one
// warning (the run goes on) naming the system, the share held (to a tenth of
// a percent, never rounded up) and the span at the table's step that would
// hold 95 %; the example itself holds more of each (97.6 % of its sea, 97.7 %
// of its swell) and gets none.
TEST_F(RoadFindings, ATableThatHoldsLessThan95PercentOfASystemWarns) {
  const ShareCase cases[] = {
      // Half of the Gaussian lies beyond its grid period at the table's end;
      // Tg/T = 0.8355 holds 95 %: 23.9 s, 24 s at the step.
      {"second swell peaking at the longest period", second_swell_at_20s,
       " ++> Warning: The wave periods (T) of page 17 item 2, 5 to 20 s by 0.5 s, hold\n"
       "     50.0 % of the variance of the second swell (page 19, peak period 20 s);\n"
       "     periods from 5 to 24 s (39 periods) would hold 95 %.\n",
       gaussian_at_20s_share},
      // The swell is the Gaussian about the grid period nearest its peak:
      // at 19.8 s, the one of 20 s.
      {"swell peaking at 19.8 s", [](TPCM& t) { t.SWELPD = 19.8f; },
       " ++> Warning: The wave periods (T) of page 17 item 2, 5 to 20 s by 0.5 s, hold\n"
       "     50.0 % of the variance of the swell (page 19, peak period 19.8 s);\n"
       "     periods from 5 to 24 s (39 periods) would hold 95 %.\n",
       gaussian_at_20s_share},
      // 26.8 % lies above 2 pi / 5 s; 5 % above 0.4501 Tp = 3.18 s.
      {"Pierson-Moskowitz swell", pm_swell_period_hidden,
       " ++> Warning: The wave periods (T) of page 17 item 2, 5 to 20 s by 0.5 s, hold\n"
       "     73.2 % of the variance of the swell (page 19, peak period 7.074 s);\n"
       "     periods from 3 to 20 s (35 periods) would hold 95 %.\n",
       pm_2m_share},
      {"sea on a table cut to seven periods",
       [](TPCM& t) {
         t.NWP = 7;
         t.LSWELL = 0;
       },
       " ++> Warning: The wave periods (T) of page 17 item 2, 5 to 8 s by 0.5 s, hold\n"
       "     11.9 % of the variance of the irregular sea (page 18, peak period 12 s);\n"
       "     periods from 5 to 15.5 s (22 periods) would hold 95 %.\n",
       jonswap_5_to_8s_share},
      // The user's JONSWAP sea (code 5, its widths from the page) and the
      // "Mean" JONSWAP (code 2, the fixed widths 0.07 and 0.09), each on a
      // table that cuts it at its peak from either side.
      {"JONSWAP sea on the periods up to its peak",
       [](TPCM& t) {
         period_table(t, 5.0f, 12.0f);
         t.LSWELL = 0;
       },
       " ++> Warning: The wave periods (T) of page 17 item 2, 5 to 12 s by 0.5 s, hold\n"
       "     63.7 % of the variance of the irregular sea (page 18, peak period 12 s);\n"
       "     periods from 5 to 15.5 s (22 periods) would hold 95 %.\n",
       jonswap_5_to_12s_share},
      {"JONSWAP sea on the periods from its peak up",
       [](TPCM& t) {
         period_table(t, 12.0f, 30.0f);
         t.LSWELL = 0;
       },
       " ++> Warning: The wave periods (T) of page 17 item 2, 12 to 30 s by 0.5 s, hold\n"
       "     33.8 % of the variance of the irregular sea (page 18, peak period 12 s);\n"
       "     periods from 6 to 30 s (49 periods) would hold 95 %.\n",
       jonswap_12_to_30s_share},
      {"Mean JONSWAP sea on the periods up to its peak",
       [](TPCM& t) {
         period_table(t, 5.0f, 12.0f);
         t.LSWELL = 0;
         t.WAVTYP = 2;
       },
       " ++> Warning: The wave periods (T) of page 17 item 2, 5 to 12 s by 0.5 s, hold\n"
       "     63.7 % of the variance of the irregular sea (page 18, peak period 12 s);\n"
       "     periods from 5 to 15.5 s (22 periods) would hold 95 %.\n",
       jonswap_5_to_12s_share},
      {"Mean JONSWAP sea on the periods from its peak up",
       [](TPCM& t) {
         period_table(t, 12.0f, 30.0f);
         t.LSWELL = 0;
         t.WAVTYP = 2;
       },
       " ++> Warning: The wave periods (T) of page 17 item 2, 12 to 30 s by 0.5 s, hold\n"
       "     33.8 % of the variance of the irregular sea (page 18, peak period 12 s);\n"
       "     periods from 6 to 30 s (49 periods) would hold 95 %.\n",
       jonswap_12_to_30s_share},
      // A share just short of 95 % reads 94.9, never 95.0.
      {"swell just short of 95 %", [](TPCM& t) { t.SWLWID = kSwellWidthJustShort; },
       " ++> Warning: The wave periods (T) of page 17 item 2, 5 to 20 s by 0.5 s, hold\n"
       "     94.9 % of the variance of the swell (page 19, peak period 16 s);\n"
       "     periods from 5 to 20.5 s (32 periods) would hold 95 %.\n",
       swell_just_short_share},
  };
  load("example");
  int warnings = 0, fatals = 0;
  clear_screen_text();
  PRERUN(warnings, fatals, "Quelmar", PrerunHooks{&CHKPAK});
  EXPECT_EQ(warnings, 0) << screen();
  EXPECT_EQ(fatals, 0) << screen();
  for (const ShareCase& c : cases) {
    SCOPED_TRACE(c.name);
    load("example");
    c.change(tpcm());
    clear_screen_text();
    PRERUN(warnings, fatals, "Quelmar", PrerunHooks{&CHKPAK});
    EXPECT_EQ(warnings, 1) << screen();
    EXPECT_EQ(fatals, 0) << screen();
    EXPECT_NE(qio::unwrapped(screen()).find(qio::unwrapped("\n" + std::string(c.warning))), std::string::npos)
        << screen();
    const double share = 100.0 * c.truth();
    EXPECT_LE(printed_percent(screen()), share + 1e-6);
    EXPECT_GT(printed_percent(screen()) + 0.1, share);
  }
}

// The example's saved words with CHANGE made, as the analysis program reads them.
std::vector<std::int32_t> changed_words(void (*change)(TPCM&)) {
  app_test::load_case_words(app_test::case_bytes_words(built().bytes.at("example")));
  change(tpcm());
  std::vector<std::int32_t> w(kCaseImageWords);
  for (int k = 1; k <= kCaseImageWords; ++k) w[k - 1] = tpcm().word(k);
  return w;
}

// The significant heights the low-frequency report gives as computed on the
// grid ("Computed significant swell height"), in order.
std::vector<double> computed_swell_heights(const std::string& lowout) {
  std::vector<double> h;
  const std::string label = "Computed significant swell height .........";
  for (std::size_t at = lowout.find(label); at != std::string::npos; at = lowout.find(label, at + 1))
    h.push_back(std::stod(lowout.substr(at + label.size())));
  return h;
}

// The analysis program on a swell peak beyond the table: the finding on
// standard error (no bare stop of the analysis), before any report.
TEST_F(RoadFindings, TheAnalysisProgramStopsOnTheFindingOfASwellBeyondTheTable) {
  const fs::path dir = built().base / "swell-22s";
  fs::create_directories(dir);
  const int status = run_case_words(dir, changed_words([](TPCM& t) { t.SWELPD = 22.0f; }));
  EXPECT_EQ(status, 1);
  EXPECT_EQ(qtest::slurp(dir / "run.err"),
            " ++> Fatal Warning: Swell peak period (SWELPD) on page 19 item 7 is 22;\n"
            "     it must lie within half a step of the wave periods (T) of page 17 item 2,\n"
            "     5 to 20 s by 0.5 s: periods from 5 to 26.5 s (44 periods) would hold it and\n"
            "     95 % of its variance.\n"
            " ++> The analysis stopped; see \"Diagnostics.qrpt\".\n");
  EXPECT_EQ(qtest::slurp(dir / "Diagnostics.qrpt").find("RAZOZO"), std::string::npos);
  EXPECT_FALSE(fs::exists(dir / "MEANOUT.qrpt"));
  EXPECT_FALSE(fs::exists(dir / "LOWOUT.qrpt"));
}

// A second swell peaking at the table's longest period runs, with the
// warning on standard error; the analysis keeps the share the warning gives
// (its height on the grid, 1.06 m of 1.5 m: (1.06/1.5)^2 = 50 %).  A
// Pierson-Moskowitz swell whose period the page hides runs on the period of
// its height (7.07 s) and keeps 73 % (1.71 m of 2 m).
TEST_F(RoadFindings, TheAnalysisProgramWarnsOfTheShareItKeeps) {
  struct Run {
    const char* name;
    void (*change)(TPCM&);
    std::size_t swell;  // which computed swell height
    double height;      // the swell's own
    double (*truth)();
  };
  const Run runs[] = {{"second swell at 20 s", second_swell_at_20s, 1, 1.5, gaussian_at_20s_share},
                      {"Pierson-Moskowitz swell, period hidden", pm_swell_period_hidden, 0, 2.0, pm_2m_share}};
  for (const Run& r : runs) {
    SCOPED_TRACE(r.name);
    const fs::path dir = built().base / ("share-" + std::to_string(&r - runs));
    fs::create_directories(dir);
    EXPECT_EQ(run_case_words(dir, changed_words(r.change)), 0) << qtest::slurp(dir / "run.err");
    const std::string err = qtest::slurp(dir / "run.err");
    EXPECT_EQ(err.rfind(" >>> The analysis ended normally; \"Diagnostics.qrpt\" holds 1 warning:\n"
                        " ++> Warning: The wave periods (T) of page 17 item 2, 5 to 20 s by 0.5 s, hold\n",
                        0),
              0u)
        << err;
    const std::vector<double> h = computed_swell_heights(qtest::slurp(dir / "LOWOUT.qrpt"));
    ASSERT_GT(h.size(), r.swell);
    // The grid's Simpson sum against the continuous share, to the report's
    // two decimals of the height.
    const double kept = std::pow(h[r.swell] / r.height, 2.0);
    EXPECT_NEAR(kept, r.truth(), 0.01);
    EXPECT_NEAR(printed_percent(err), 100.0 * r.truth(), 0.1);
  }
}

// The editor's final page runs the same checks at an execute request: the
// finding, and the case not saved (exit without updating leaves the file).
TEST_F(RoadFindings, TheEditorRefusesToExecuteASwellBeyondTheTable) {
  const fs::path dir = built().base / "editor-swell-22s";
  fs::create_directories(dir);
  {
    std::ofstream(dir / "TLPDAT", std::ios::binary) << built().bytes.at("example");
    std::ofstream(dir / "answers.txt") << "B\nJ19\n7\n22\n\nJ23\n3\n\n2\n\n";
  }
  const int status = qtest::run_program_in(QUELDA_EDITOR, dir, dir / "answers.txt", (dir / "editor.out").string(),
                                           (dir / "editor.err").string());
  EXPECT_EQ(status, 0) << qtest::slurp(dir / "editor.err");
  EXPECT_NE(qtest::slurp(dir / "editor.out")
                .find("\n ++> Fatal Warning: Swell peak period (SWELPD) on page 19 item 7 is 22;\n"
                      "     it must lie within half a step of the wave periods (T) of page 17 item 2,\n"
                      "     5 to 20 s by 0.5 s: periods from 5 to 26.5 s (44 periods) would hold it and\n"
                      "     95 % of its variance.\n"),
            std::string::npos)
      << qtest::slurp(dir / "editor.out");
  EXPECT_TRUE(qtest::same_bytes("TLPDAT", qtest::slurp(dir / "TLPDAT"), built().bytes.at("example")));
  EXPECT_FALSE(fs::exists(dir / "TLPBAK"));
}

}  // namespace road_findings_test
