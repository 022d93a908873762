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
#include "support/spawn.h"
#include "sysutl/units.h"

namespace road_findings_test {

namespace fs = std::filesystem;

const fs::path kTlp = fs::path(QUELDA_EXAMPLES) / "tlp";

std::string read_file(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

std::vector<std::int32_t> words_of(const std::string& bytes) {
  std::vector<std::int32_t> w;
  const auto* p = reinterpret_cast<const unsigned char*>(bytes.data());
  for (std::size_t k = 0; k + 4 <= bytes.size(); k += 4, p += 4)
    w.push_back(static_cast<std::int32_t>((std::uint32_t{p[0]} << 24) | (std::uint32_t{p[1]} << 16) |
                                          (std::uint32_t{p[2]} << 8) | std::uint32_t{p[3]}));
  return w;
}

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
      if (ok) b.bytes[name] = read_file(dir / "TLPDAT");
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
  static void load(const std::string& name) { app_test::load_case_words(words_of(built().bytes.at(name))); }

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
    {"OchiHubbleAsChosenNamesTheSecondPeriod", "example", ochi_as_chosen,
     " ++> Fatal Warning: Spectrum peak period (SIGPD(2)) on page 18 is 0;\n"
     "     it must be a finite number from 0.1 to 1000 for an Ochi-Hubble component, whatever its height.\n"},
    {"OchiHubbleAsChosenNamesTheFirstShape", "example", ochi_as_chosen,
     " ++> Fatal Warning: Component Lambda Values (OCHI_LAMBDA(1)) on page 18 is 0;\n"
     "     it must be a finite number from 0.01 to 34.5.\n"},
    {"OchiHubbleShapeMinusOne", "example", [](TPCM& t) { ochi_sound(t); t.OCHI_LAMBDA()[1] = -1.0f; },
     " ++> Fatal Warning: Component Lambda Values (OCHI_LAMBDA(2)) on page 18 is -1;\n"
     "     it must be a finite number from 0.01 to 34.5.\n"},
    {"OchiHubbleShape200", "example", [](TPCM& t) { ochi_sound(t); t.OCHI_LAMBDA()[0] = 200.0f; },
     " ++> Fatal Warning: Component Lambda Values (OCHI_LAMBDA(1)) on page 18 is 200;\n"
     "     it must be a finite number from 0.01 to 34.5.\n"},
    {"OchiHubblePeriodZeroOfAComponentWithHeight", "example",
     [](TPCM& t) { ochi_sound(t); t.SIGPD[1] = 0.0f; },
     " ++> Fatal Warning: Spectrum peak period (SIGPD(2)) on page 18 is 0;\n"
     "     it must be a finite number from 0.1 to 1000 for an Ochi-Hubble component, whatever its height.\n"},
    {"OchiHubbleNegativeHeight", "example", [](TPCM& t) { ochi_sound(t); t.SWHT[1] = -2.0f; },
     " ++> Fatal Warning: Significant height (SWHT(2)) on page 18 is -2;\n"
     "     it must be a finite number from 0 to 1000 for an Ochi-Hubble component.\n"},
    {"LegacyCustomSpectrumLeftAtZero", "example",
     [](TPCM& t) {
       t.WAVTYP = 8;
       for (float& s : t.USRPSD) s = 0.0f;
     },
     " ++> Fatal Warning: Legacy custom spectrum table (USRPSD) on page 18 is 0 at every period;\n"
     "     it must be positive at one period at least.\n"},
    {"LegacyCustomSpectrumNegativeDensity", "example",
     [](TPCM& t) {
       t.WAVTYP = 8;
       for (float& s : t.USRPSD) s = 1.0f;
       t.USRPSD[2] = -1.0f;
     },
     " ++> Fatal Warning: Legacy custom spectral density (USRPSD(3)) on page 18 is -1;\n"
     "     it must be a finite number from 0 to 1e+06.\n"},
    {"DefaultAnchorDepthLeftAtZero", "example",
     [](TPCM& t) {
       t.ANCDEF = 0;
       t.ANCHT0 = 0.0f;
       for (float& a : t.ANCHGT) a = 0.0f;
     },
     " ++> Fatal Warning: Default anchor depth (ANCHT0) on page 2 is 0;\n"
     "     it must be deeper than the fairleads of line type 1, below 30 (the tendons run down to their anchors).\n"},
    {"AnchorDepthOfATypeAboveItsFairleads", "example",
     [](TPCM& t) {
       t.ANCDEF = 1;
       t.ANCHGT[0] = 20.0f;
     },
     " ++> Fatal Warning: Anchor depth (ANCHGT(1)) on page 5 is 20;\n"
     "     it must be deeper than the fairleads of line type 1, below 30 (the tendons run down to their anchors).\n"},
    {"DpHeadingSpringZero", "example", heading_control,
     " ++> Fatal Warning: DP torsional spring constant (DPASPR) on page 11b is 0;\n"
     "     it must be positive, or item 4 must use the simulation's spring estimate: doubling a spring of 0 never "
     "reaches the target heading.\n"},
    {"DpPositionControl", "example", [](TPCM& t) { t.DPRFLG() = 1; },
     " ++> Fatal Warning: Dynamic position control switches (DPRFLG) on page 11b is 1;\n"
     "     it must be 0: the analysis simulates dynamic heading control (item 1), not (x,y) position control "
     "(item 11).\n"},
    {"SublineDiameterHuge", "example", [](TPCM& t) { t.DIAM[0][0] = 1.0e30f; },
     " ++> Fatal Warning: Subline outside diameter (DIAM(1,1)) on page 5 is 0.100000E+31;\n"
     "     it must be a finite number from 0 to 100000.\n"},
    {"SublineDiameterNaN", "example", [](TPCM& t) { t.DIAM[0][0] = kNaN; },
     " ++> Fatal Warning: Subline outside diameter (DIAM(1,1)) on page 5 is NaN;\n"
     "     it must be a finite number from 0 to 100000.\n"},
    {"SublineDragHuge", "example", [](TPCM& t) { t.COFDMT[0][0] = 1.0e30f; },
     " ++> Fatal Warning: Subline transverse drag coefficient (COFDMT(1,1)) on page 5 is 0.100000E+31;\n"
     "     it must be a finite number from 0 to 1000.\n"},
    {"SublineDragNaN", "example", [](TPCM& t) { t.COFDMT[0][0] = kNaN; },
     " ++> Fatal Warning: Subline transverse drag coefficient (COFDMT(1,1)) on page 5 is NaN;\n"
     "     it must be a finite number from 0 to 1000.\n"},
    {"SublineAddedMassNaN", "example", [](TPCM& t) { t.COFMST[0][0] = kNaN; },
     " ++> Fatal Warning: Subline added mass coefficient (COFMST(1,1)) on page 5 is NaN;\n"
     "     it must be a finite number from 0 to 1000.\n"},
    {"BottomFrictionNaN", "example", [](TPCM& t) { t.BTFRC0 = kNaN; },
     " ++> Fatal Warning: Default bottom friction coefficient (BTFRC0) on page 2 is NaN;\n"
     "     it must be a finite number from 0 to 100.\n"},
    {"SecondSwellOffPeriodInfiniteWithSupportFiles", "support-files",
     [](TPCM& t) {
       t.LSWEL2 = 0;
       t.SWELPD2 = std::numeric_limits<float>::infinity();
     },
     " ++> Fatal Warning: Second swell peak period (SWELPD2) on page 19 is Infinity;\n"
     "     it must be a finite number from -1000 to 1000.\n"},
    {"MemberHullWithoutMembers", "example", [](TPCM& t) { t.NCYL = 0; },
     " ++> Fatal Warning: Number of members (NCYL) on page 12 is 0;\n"
     "     it must be a whole number from 1 to 50.\n"},
    {"StormDurationZero", "example", [](TPCM& t) { t.DURATN = 0.0f; },
     " ++> Fatal Warning: Storm duration (DURATN) on page 21 is 0;\n"
     "     it must be a finite number from 0.01 to 1000.\n"},
    // The current acts below the waterline: its area centroids lie below
    // the draft (30 m) and within the larger of the waterline length and
    // beam (72 m) below the keel.  4,500 m below it pulled the hull under.
    {"CurrentAreaFarBelowTheKeel", "example", [](TPCM& t) { t.ZXCARM() = -4500.0f; },
     " ++> Fatal Warning: Head-on current drag area centroid (z) (ZXCARM) on page 13 is -4500;\n"
     "     it must be a finite number from -72 to 30 (above the keel: below the waterline, and within the larger of "
     "the waterline length and beam below the keel).\n"},
    {"CurrentAreaAboveTheWaterline", "example", [](TPCM& t) { t.ZYCARM() = 31.0f; },
     " ++> Fatal Warning: Beam-on current drag area centroid (z) (ZYCARM) on page 13 is 31;\n"
     "     it must be a finite number from -72 to 30 (above the keel: below the waterline, and within the larger of "
     "the waterline length and beam below the keel).\n"},
    // A hull narrower in length (50 m) than in beam (72 m) reaches its beam
    // below the keel.
    {"CurrentAreaBelowTheKeelOfAShortHull", "example",
     [](TPCM& t) {
       t.LWL() = 50.0f;
       t.ZYCARM() = -73.0f;
     },
     " ++> Fatal Warning: Beam-on current drag area centroid (z) (ZYCARM) on page 13 is -73;\n"
     "     it must be a finite number from -72 to 30 (above the keel: below the waterline, and within the larger of "
     "the waterline length and beam below the keel).\n"},
    // The same hull in feet: the bound is in the case's own length unit.
    {"CurrentAreaBelowTheKeelInFeet", "example",
     [](TPCM& t) {
       t.NUNTS = 0;
       t.DWATR = 64.0f;  // lbs per cubic foot
       t.ZXCARM() = -73.0f;
     },
     " ++> Fatal Warning: Head-on current drag area centroid (z) (ZXCARM) on page 13 is -73;\n"
     "     it must be a finite number from -72 to 30 (above the keel: below the waterline, and within the larger of "
     "the waterline length and beam below the keel).\n"},
    {"StormDurationNegative", "example", [](TPCM& t) { t.DURATN = -5.0f; },
     " ++> Fatal Warning: Storm duration (DURATN) on page 21 is -5;\n"
     "     it must be a finite number from 0.01 to 1000.\n"},
};

class RoadFindingsTable : public RoadFindings, public ::testing::WithParamInterface<Case> {};

TEST_P(RoadFindingsTable, IsAFatalFindingNamingItemAndPage) {
  const Case& c = GetParam();
  load(c.base);
  ASSERT_EQ(fatals_now(), 0) << screen();
  c.change(tpcm());
  EXPECT_GE(fatals_now(), 1);
  EXPECT_NE(screen().find("\n" + std::string(c.finding)), std::string::npos) << screen();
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
  std::vector<std::int32_t> w = words_of(built().bytes.at("support-files"));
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
  EXPECT_NE(read_file(dir / "run.err").find("Second swell peak period (SWELPD2) on page 19 is Infinity;"),
            std::string::npos)
      << read_file(dir / "run.err");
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
    EXPECT_NE(screen().find("\n ++> Fatal Warning: Fairlead coordinates of the lines (RFLD(3,1)) on page 3 is -470;\n"),
              std::string::npos)
        << screen();
    EXPECT_EQ(screen().find("anchor depth"), std::string::npos) << screen();
    EXPECT_EQ(screen().find("Anchor depth"), std::string::npos) << screen();
  }
  // An anchor above fairleads that lie on the hull is still the anchor's.
  load("example");
  tpcm().ANCDEF = 1;
  tpcm().ANCHGT[0] = 29.0f;
  tpcm().RFLD[0][2] = -60.0f;  // 90 m below the waterline, within the hull's reach
  EXPECT_EQ(fatals_now(), 1);
  EXPECT_NE(screen().find(" ++> Fatal Warning: Anchor depth (ANCHGT(1)) on page 5 is 29;\n"
                          "     it must be deeper than the fairleads of line type 1, below 90 (the tendons run down "
                          "to their anchors).\n"),
            std::string::npos)
      << screen();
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
       " ++> Fatal Warning: Head-on current drag area centroid (z) (ZXCARM) on page 13 is -4500;\n"},
      {"fairlead-far-below", [](TPCM& t) { t.RFLD[0][2] = -470.0f; }, 1,
       " ++> Fatal Warning: Fairlead coordinates of the lines (RFLD(3,1)) on page 3 is -470;\n"},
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
    const std::string err = read_file(dir / "run.err");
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
    EXPECT_EQ(status, 0) << read_file(dir / "run.err");
    const std::string meanout = read_file(dir / "MEANOUT.qrpt");
    EXPECT_NE(meanout.find("Vessel Orientation (deg)"), std::string::npos);
  }
}

}  // namespace road_findings_test
