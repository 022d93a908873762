// The range checks against their own table: the example (built by the editor
// from its answer stream), its variants, the large bench case and the example
// as its model at 1:50 pass with no finding (nor one of the pre-run road
// checks); every item of the table, set
// in turn below and above its range, to
// NaN, to an infinity and to a denormal (as its word can hold them), gives the
// finding that names it; platforms at the edges of practice (200 and 2,000 m
// of water, 4 and 149 tendons, 3,000 t of pretension) pass.
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <limits>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "app/case_words.h"
#include "linestatics/closed_form.h"
#include "session/case_record.h"
#include "session/prerun_checks.h"
#include "support/console_fixture.h"
#include "support/froude_answers.h"
#include "support/same_files.h"
#include "support/spawn.h"
#include "sysutl/fmt.h"
#include "sysutl/units.h"

extern char** environ;

namespace range_table_test {

namespace fs = std::filesystem;

const fs::path kExamples = QUELDA_EXAMPLES;

// Runs the editor in `dir` on the answer stream `input`; returns its status.
int edit(const fs::path& dir, const fs::path& input) { return qtest::run_program_in(QUELDA_EDITOR, dir, input); }

// The saved case file as its words (big-endian on disk).
std::vector<std::int32_t> case_words(const fs::path& file) {
  const std::string bytes = qtest::slurp(file);
  std::vector<std::int32_t> w;
  const auto* p = reinterpret_cast<const unsigned char*>(bytes.data());
  for (std::size_t k = 0; k + 4 <= bytes.size(); k += 4, p += 4)
    w.push_back(static_cast<std::int32_t>((std::uint32_t{p[0]} << 24) | (std::uint32_t{p[1]} << 16) |
                                          (std::uint32_t{p[2]} << 8) | std::uint32_t{p[3]}));
  return w;
}

// The cases built once for the suite: name -> saved words.
std::map<std::string, std::vector<std::int32_t>>& saved() {
  static std::map<std::string, std::vector<std::int32_t>> cases;
  return cases;
}

class RangeTable : public qtest::ConsoleTest {
 protected:
  static void SetUpTestSuite() {
    if (!saved().empty()) return;
    const fs::path base = fs::temp_directory_path() / ("quelda_range_table_" + std::to_string(::getpid()));
    const fs::path tlp = kExamples / "tlp";
    struct Build {
      std::string name;
      std::vector<fs::path> streams;
    };
    std::vector<Build> builds = {{"example", {tlp / "answers.txt"}},
                                 {"support-files", {tlp / "answers.txt", tlp / "support-files.txt"}},
                                 {"large-case", {fs::path(QUELDA_EXAMPLES) / ".." / "bench" / "data" / "large-case.txt"}}};
    for (const auto& v : fs::directory_iterator(tlp / "variants"))
      if (v.path().extension() == ".txt") builds.push_back({v.path().stem().string(), {tlp / "answers.txt", v.path()}});
    for (const Build& b : builds) {
      const fs::path dir = base / b.name;
      fs::create_directories(dir);
      bool ok = true;
      for (const fs::path& s : b.streams) ok = ok && edit(dir, s) == 0;
      if (ok) saved()[b.name] = case_words(dir / "TLPDAT");
    }
    // The example as its model at 1:50 (support/froude_answers.h).
    const fs::path model = base / "model-1-50";
    fs::create_directories(model);
    std::ofstream(model / "answers.txt", std::ios::binary)
        << qtest::froude_answers(qtest::slurp(tlp / "answers.txt"), 0.02);
    if (edit(model, model / "answers.txt") == 0) saved()["model-1-50"] = case_words(model / "TLPDAT");
    fs::remove_all(base);
  }

  void SetUp() override {
    ConsoleTest::SetUp();
    ASSERT_TRUE(saved().count("example")) << "the editor did not save the example";
  }
  void TearDown() override {
    reset_case_record();
    ConsoleTest::TearDown();
  }

  // Loads a saved case into the case record as the analysis program has it
  // before its checks: screen on the console, the final page's tidy-up done.
  static void load(const std::vector<std::int32_t>& words) { app_test::load_case_words(words); }

  // The fatal findings of one range check of the case record, with the screen.
  int fatals_now() {
    clear_screen_text();
    int warnings = 0, fatals = 0;
    RNGCHK(warnings, fatals);
    return fatals;
  }
};

// The example with the switches on that make the conditional items read:
// each switch set with admissible values for the items it brings in.
void every_option_on(TPCM& t) {
  t.LSPRED = 1;
  t.COSEXP = 2.0f;
  t.ANGSEC = 180.0f;
  t.LSLPHT = 1;
  t.SLPHT = 0.05f;
  t.LSGLFD() = t.LSWLFD() = t.LYWLFD() = 1;
  t.SGLFDP() = t.SWLFDP() = t.YWLFDP() = 5.0f;
  t.LHVDMP() = t.LPTDMP() = t.LRLDMP() = 1;
  t.HVDAMP() = t.PTDAMP() = t.RLDAMP() = 2.0f;
  t.LHVPRD() = t.LPTPRD() = t.LRLPRD() = 1;
  t.HEVPRD() = 3.0f;
  t.PITPRD() = t.ROLPRD() = 30.0f;
  t.AUXVSH() = 1;
  t.AUXFRC() = t.AXFC2() = t.AXFC3() = 1;
  t.DPAFLG() = 1;
  t.LWIND = 1;
  t.LCURNT = 1;
  t.CURTYP = 1;
  t.LCSTCR = 2;
  t.NCURNT = 2;
  t.DPTHI[0] = 0.0f;
  t.DPTHI[1] = 100.0f;
  t.VELI[0] = 1.0f;
  t.VELI[1] = 0.5f;
  t.LSWELL = 1;
  t.LSWEL2 = 1;
  t.SWLTYP = 5;
  t.SWLTYP2 = 10;
  t.SWELHT = t.SWELHT2 = 2.0f;
  t.SWELPD = t.SWELPD2 = 14.0f;
  t.JONGAM_SWL = t.JONGAM_SWL2 = 3.3f;
  t.JONPL_SWL = t.JONPL_SWL2 = 0.07f;
  t.JONPG_SWL = t.JONPG_SWL2 = 0.09f;
  t.LRANDM = 1;
  t.WAVTYP = 5;
  t.JONGAM = 3.3f;
  t.JONPL = 0.07f;
  t.JONPG = 0.09f;
  t.kvUserSWD = 1;
  t.kvUserCM = 1;
  t.WNDTYP = 2;
  t.WNDDEN = 1.0f;
}

// A wind of the NPD spectrum at its evaluation height, and a sea of the
// default spectrum shape with its bandwidth.
void npd_wind_on(TPCM& t) {
  t.LWIND = 1;
  t.WNDTYP = 5;
  t.WSPEC_HGT = 10.0f;
  t.LRANDM = 1;
  t.WAVTYP = 0;
  t.WAVWID = 0.1f;
}

// The rest: line extension, Ochi-Hubble seas, default swells, band-limited
// current.
void other_options_on(TPCM& t) {
  t.ISURGE() = 1;
  t.WNDTYP = 4;
  t.APIPRM = 0.025f;
  t.LRANDM = 1;
  t.WAVTYP = 9;
  t.N_OCHI_COMP = 2;
  for (int k = 0; k < 2; ++k) {
    t.SWHT[k] = 3.0f;
    t.SIGPD[k] = 10.0f;
    t.OCHI_LAMBDA()[k] = 2.0f;
  }
  t.LSWELL = 1;
  t.LSWEL2 = 1;
  t.SWLTYP = t.SWLTYP2 = 0;
  t.SWLWID = t.SWLWID2 = 0.1f;
  t.SWELHT = t.SWELHT2 = 2.0f;
  t.SWELPD = t.SWELPD2 = 14.0f;
  t.LCURNT = 1;
  t.CURTYP = 3;
  t.RMS_CRNT = 0.1f;
  t.LWIND = 1;
}

TEST_F(RangeTable, TheExampleItsVariantsAndTheLargeCasePassWithNoFinding) {
  EXPECT_GE(saved().size(), 6u);
  EXPECT_EQ(saved().count("model-1-50"), 1u) << "the editor did not save the example at 1:50";
  for (const auto& [name, words] : saved()) {
    SCOPED_TRACE(name);
    load(words);
    EXPECT_EQ(fatals_now(), 0) << screen();
    EXPECT_EQ(screen(), "");
    // Nor do the checks of the items against each other (the geometry of
    // the tendons and the hull).
    int warnings = 0, fatals = 0;
    ROADCHK(warnings, fatals);
    EXPECT_EQ(fatals, 0) << screen();
  }
}

// Every item, every bad value its word can hold: the finding names it.
TEST_F(RangeTable, EveryItemOutsideItsRangeIsAFindingThatNamesIt) {
  const std::function<void(TPCM&)> bases[] = {[](TPCM&) {}, every_option_on, other_options_on, npd_wind_on};
  std::set<std::string> probed;
  int tried = 0;
  for (const auto& option : bases) {
    load(saved().at("example"));
    option(tpcm());
    const TPCM base = tpcm();
    ASSERT_EQ(fatals_now(), 0) << screen();
    TPCM probe_record = base;
    for (const RangeProbe& p : range_probes(probe_record)) {
      probed.insert(p.item);
      EXPECT_FALSE(p.bad.empty()) << p.finding;
      for (double v : p.bad) {
        tpcm() = base;
        if (p.integer)
          tpcm().set_word(p.word, static_cast<std::int32_t>(v));
        else
          tpcm().set_real(p.word, static_cast<float>(v));
        SCOPED_TRACE(p.finding + std::to_string(v));
        EXPECT_GE(fatals_now(), 1);
        EXPECT_NE(screen().find(" ++> Fatal Warning: " + p.finding), std::string::npos) << screen();
        ++tried;
      }
    }
  }
  // Each item of the table was read by one of the cases above.
  for (const std::string& name : range_items()) EXPECT_TRUE(probed.count(name)) << name << " never probed";
  EXPECT_GT(tried, 500);
}

// Every admitted edge of every item of a case in feet and kips (its least
// and greatest values, and those just inside them, as range_probes gives
// them) is admitted by the range check itself: set alone, it gives no
// finding of its own item.  The edge sweep (tools/edges.sh) runs the edges
// of the metric example through the whole analysis and fails one that the
// range check refuses; no case of its is in feet and kips.
TEST_F(RangeTable, EveryAdmittedEdgeInFeetAndKipsIsAdmittedByTheRangeCheck) {
  const std::function<void(TPCM&)> bases[] = {[](TPCM&) {}, every_option_on, other_options_on, npd_wind_on};
  int tried = 0;
  for (const auto& option : bases) {
    load(saved().at("example"));
    option(tpcm());
    tpcm().NUNTS = 0;
    const TPCM base = tpcm();
    TPCM probe_record = base;
    for (const RangeProbe& p : range_probes(probe_record)) {
      for (double v : p.edges) {
        tpcm() = base;
        if (p.integer)
          tpcm().set_word(p.word, static_cast<std::int32_t>(v));
        else
          tpcm().set_real(p.word, static_cast<float>(v));
        fatals_now();
        EXPECT_EQ(screen().find(" ++> Fatal Warning: " + p.finding), std::string::npos)
            << p.finding << v << "\n" << screen();
        ++tried;
      }
    }
  }
  EXPECT_GT(tried, 2000);
}

// The edges the edge sweep (tools/edges.sh) runs hold both ends of every
// item's range as the range check draws it: the least edge and the greatest
// are each admitted, and the next value past each (the next whole number, or
// the next number a REAL word holds) is refused with the item's own finding;
// every value of its bits (0 to 31) that a switch admits is an edge, and so
// is each of its choices (the one past its bits, 99 of the report
// destination, too).  An edge list that leaves out an end (the greatest of a
// count, the least of a real, the bound a ceiling sets, a coordinate's
// reach) stops short of it and fails here.
TEST_F(RangeTable, TheEdgesHoldBothEndsOfEveryItemsRange) {
  const std::function<void(TPCM&)> bases[] = {[](TPCM&) {}, every_option_on, other_options_on, npd_wind_on};
  std::set<std::string> held;
  for (const auto& option : bases) {
    load(saved().at("example"));
    option(tpcm());
    const TPCM base = tpcm();
    TPCM probe_record = base;
    for (const RangeProbe& p : range_probes(probe_record)) {
      if (!held.insert(p.item).second) continue;  // on the first case that reads it, as the sweep
      ASSERT_FALSE(p.edges.empty()) << p.finding;
      const auto [least, greatest] = std::minmax_element(p.edges.begin(), p.edges.end());
      const auto refused = [&](double v) {
        tpcm() = base;
        if (p.integer)
          tpcm().set_word(p.word, static_cast<std::int32_t>(v));
        else
          tpcm().set_real(p.word, static_cast<float>(v));
        fatals_now();
        return screen().find(" ++> Fatal Warning: " + p.finding) != std::string::npos;
      };
      if (!p.choices.empty()) {
        // A switch: every value of its bits the check admits is an edge.
        for (int v = -1; v <= 32; ++v)
          EXPECT_TRUE(refused(v) || std::count(p.edges.begin(), p.edges.end(), static_cast<double>(v)) == 1)
              << p.finding << v << " is admitted but no edge";
        for (int v : p.choices)
          EXPECT_TRUE(!refused(v) && std::count(p.edges.begin(), p.edges.end(), static_cast<double>(v)) == 1)
              << p.finding << v << " is a choice but no admitted edge";
        continue;
      }
      const auto past = [&](double end, double direction) {
        if (p.integer) return end + direction;
        return static_cast<double>(std::nextafter(static_cast<float>(end), static_cast<float>(direction * INFINITY)));
      };
      EXPECT_FALSE(refused(*least)) << p.finding << *least << " (the least edge)\n" << screen();
      EXPECT_FALSE(refused(*greatest)) << p.finding << *greatest << " (the greatest edge)\n" << screen();
      EXPECT_TRUE(refused(past(*least, -1.0))) << p.finding << past(*least, -1.0) << " (past the least edge "
                                                << *least << ")";
      EXPECT_TRUE(refused(past(*greatest, 1.0))) << p.finding << past(*greatest, 1.0) << " (past the greatest edge "
                                                  << *greatest << ")";
    }
  }
  for (const std::string& name : range_items()) EXPECT_TRUE(held.count(name)) << name << " never probed";
}

// Every choice of every switch is admissible: set alone, it gives no finding
// of its item, and a value beside its choices does.
TEST_F(RangeTable, EveryChoiceOfASwitchPassesAndItsNeighboursDoNot) {
  load(saved().at("example"));
  every_option_on(tpcm());
  const TPCM base = tpcm();
  TPCM probe_record = base;
  int switches = 0;
  for (const RangeProbe& p : range_probes(probe_record)) {
    if (p.choices.empty()) continue;
    ++switches;
    EXPECT_TRUE(std::is_sorted(p.choices.begin(), p.choices.end())) << p.finding;
    EXPECT_FALSE(p.page.empty()) << p.finding;
    EXPECT_NE(p.finding.find(" on page " + p.page + " "), std::string::npos) << p.finding;
    for (int v : p.choices) {
      tpcm() = base;
      tpcm().set_word(p.word, v);
      fatals_now();
      EXPECT_EQ(screen().find(" ++> Fatal Warning: " + p.finding), std::string::npos) << v << "\n" << screen();
    }
    for (double v : p.bad) EXPECT_EQ(std::count(p.choices.begin(), p.choices.end(), static_cast<int>(v)), 0) << p.finding;
  }
  EXPECT_GT(switches, 60);
}

// The values the editor leaves in a new case that no analysis can use.
TEST_F(RangeTable, ZeroWaterlineLengthOrBeamIsAFatalFindingNamingItsPage) {
  load(saved().at("example"));
  tpcm().LWL() = 0.0f;
  tpcm().BWL() = 0.0f;
  EXPECT_EQ(fatals_now(), 2);
  EXPECT_NE(screen().find(" ++> Fatal Warning: Waterline length (LWL) on page 7 is 0;"), std::string::npos);
  EXPECT_NE(screen().find(" ++> Fatal Warning: Waterline beam (BWL) on page 7 is 0;"), std::string::npos);
}

// The values that stopped a run without a reason: each named by its item.
TEST_F(RangeTable, SeaStateShapesThatCannotBeAnalysedAreNamed) {
  struct Case {
    const char* name;
    void (*change)(TPCM&);
    const char* finding;
  };
  const Case cases[] = {
      {"JONSWAP sigma a 0", [](TPCM& t) { t.JONPL = 0.0f; },
       "JONSWAP \"Sigma a\" Shape Parameter (JONPL) on page 18 is 0;"},
      {"JONSWAP gamma 0", [](TPCM& t) { t.JONGAM = 0.0f; }, "JONSWAP \"Gamma\" Parameter (JONGAM) on page 18 is 0;"},
      {"regular wave height -1", [](TPCM& t) { t.SLPHT = -1.0f; }, "Wave height (SLPHT) on page 17 is -1;"},
      {"TMA swell left at 0",
       [](TPCM& t) {
         t.LSWELL = 1;
         t.SWLTYP = 10;
         t.JONGAM_SWL = t.JONPL_SWL = t.JONPG_SWL = 0.0f;
       },
       "Swell JONSWAP \"Gamma\" Parameter (JONGAM_SWL) on page 19 is 0;"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    load(saved().at("example"));
    tpcm().LRANDM = 1;
    tpcm().WAVTYP = 5;
    tpcm().JONGAM = 3.3f;
    tpcm().JONPL = 0.07f;
    tpcm().JONPG = 0.09f;
    tpcm().LSLPHT = 0;
    tpcm().ISURGE() = 0;
    ASSERT_EQ(fatals_now(), 0) << screen();
    c.change(tpcm());
    EXPECT_GE(fatals_now(), 1);
    EXPECT_NE(screen().find(std::string(" ++> Fatal Warning: ") + c.finding), std::string::npos) << screen();
  }
}

// An item the case does not read is not judged: the damping of a computed
// mode, a JONSWAP shape of another spectrum, an auxiliary force set that is
// not simulated, the peak period of a swell whose spectrum gives its own
// (Pierson-Moskowitz from the height, the user spectra from their densities;
// the swell page hides it, a stale one of an earlier spectrum stays), and
// the height of a sea or swell of the user spectra, which their densities
// give (the sea and swell pages hide it).
TEST_F(RangeTable, ItemsTheCaseDoesNotReadAreNotJudged) {
  load(saved().at("example"));
  TPCM& t = tpcm();
  t.LSGLFD() = 0;
  t.SGLFDP() = -1.0f;
  t.LSWELL = 1;
  t.SWLTYP = 1;
  t.JONGAM_SWL = 0.0f;
  t.SWELPD = 50.0f;
  t.LSWEL2 = 1;
  t.SWLTYP2 = 7;
  t.SWELHT2 = 1.0f;
  t.SWELPD2 = 50.0f;
  t.AUXFRC() = 0;
  t.XVFRC() = std::nanf("");
  EXPECT_EQ(fatals_now(), 0) << screen();
  // The swell page shows the period of every other spectrum: there it is judged.
  for (const int code : {0, 2, 6}) {
    SCOPED_TRACE(code);
    t.SWLTYP = t.SWLTYP2 = code;
    t.SWLWID = t.SWLWID2 = 0.1f;
    EXPECT_EQ(fatals_now(), 2) << screen();
    EXPECT_NE(screen().find(" ++> Fatal Warning: Swell peak period (SWELPD) on page 19 is 50;"), std::string::npos);
    EXPECT_NE(screen().find(" ++> Fatal Warning: Second swell peak period (SWELPD2) on page 19 is 50;"),
              std::string::npos);
  }
  // Heights the pages hide, of the user file and the legacy custom spectrum.
  load(saved().at("example"));
  ASSERT_EQ(t.LRANDM, 1);
  t.LSWELL = t.LSWEL2 = 1;
  t.SWLWID = t.SWLWID2 = 0.1f;
  t.SWELPD = t.SWELPD2 = 14.0f;
  for (int i = 0; i < t.NWP; ++i) t.USRPSD[i] = 0.1f;
  t.SWHT[0] = std::nanf("");
  t.SWELHT = 31.0f;
  t.SWELHT2 = 0.001f;
  for (const int code : {7, 8}) {
    SCOPED_TRACE(code);
    t.WAVTYP = t.SWLTYP = t.SWLTYP2 = code;
    EXPECT_EQ(fatals_now(), 0) << screen();
  }
  // Any other spectrum shows them: there they are judged.
  t.WAVTYP = t.SWLTYP = t.SWLTYP2 = 0;
  t.WAVWID = 0.1f;
  EXPECT_EQ(fatals_now(), 3) << screen();
  for (const char* finding : {" ++> Fatal Warning: Significant height (SWHT(1)) on page 18 is NaN;",
                              " ++> Fatal Warning: Swell significant height (SWELHT) on page 19 is 31;",
                              " ++> Fatal Warning: Second swell significant height (SWELHT2) on page 19 is "})
    EXPECT_NE(screen().find(finding), std::string::npos) << finding << "\n" << screen();
}

// The analysis forms the normalising integral of the spreading from the
// spreading index and sector before it knows whether the sea is spread: both
// are judged with spreading off and with no irregular sea as well.
TEST_F(RangeTable, SpreadingIndexAndSectorAreJudgedWithSpreadingOff) {
  struct Case {
    const char* name;
    void (*change)(TPCM&);
    const char* finding;
  };
  const Case cases[] = {
      {"index -1, long-crested", [](TPCM& t) { t.LSPRED = 0; t.COSEXP = -1.0f; },
       "Wave spreading index (COSEXP) on page 18 is -1;"},
      {"sector NaN, long-crested", [](TPCM& t) { t.LSPRED = 0; t.ANGSEC = std::nanf(""); },
       "Sector size containing wave energy (ANGSEC) on page 18 is NaN;"},
      {"index -1, no irregular sea",
       [](TPCM& t) {
         t.LRANDM = 0;
         t.LSPRED = 1;
         t.COSEXP = -1.0f;
       },
       "Wave spreading index (COSEXP) on page 18 is -1;"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    load(saved().at("example"));
    c.change(tpcm());
    EXPECT_GE(fatals_now(), 1);
    EXPECT_NE(screen().find(std::string(" ++> Fatal Warning: ") + c.finding), std::string::npos) << screen();
  }
}

// Platforms at the edges of practice pass the range checks.
TEST_F(RangeTable, PlatformsAtTheEdgesOfPracticePass) {
  struct Platform {
    const char* name;
    void (*change)(TPCM&);
  };
  const auto lines = [](TPCM& t, int n) {
    t.NLIN = n;
    t.NLINE[0] = n;
    for (int i = 1; i <= n; ++i) {
      t.LINTYP[0][i - 1] = i;
      for (int c = 0; c < 3; ++c) t.RFLD[i - 1][c] = t.RFLD[(i - 1) % 4][c];
      t.ANGDEP[i - 1] = t.ANGDEP[(i - 1) % 4];
      t.HTENS[i - 1] = t.HTENS[0];
    }
  };
  static const std::function<void(TPCM&, int)> set_lines = lines;
  const Platform platforms[] = {
      {"200 m of water", [](TPCM& t) { t.DEPTH = 200.0f; }},
      {"2,000 m of water", [](TPCM& t) { t.DEPTH = 2000.0f; }},
      {"4 tendons", [](TPCM& t) { set_lines(t, 4); }},
      {"149 tendons", [](TPCM& t) { set_lines(t, 149); }},
      {"3,000 t pretension",
       [](TPCM& t) {
         for (int i = 0; i < t.NLIN; ++i) t.HTENS[i] = 3000.0f;
         t.TLOAD() = std::max(t.TLOAD(), 6000.0f);
       }},
  };
  for (const Platform& p : platforms) {
    SCOPED_TRACE(p.name);
    load(saved().at("example"));
    ASSERT_EQ(tpcm().NUNTS, 1);  // metres and tonnes
    p.change(tpcm());
    EXPECT_EQ(fatals_now(), 0) << screen();
  }
}

}  // namespace range_table_test

namespace range_table_test {

// ---- Bounds typed as they are printed, and probes from physics -----------

// A least bound typed exactly as the finding prints it is admitted: the word
// holds it in single precision and is judged so; the float just below is
// refused, with its value and the bound printed as applied.
TEST_F(RangeTable, ALeastBoundTypedAsPrintedIsAdmitted) {
  struct Case {
    const char* name;
    const char* typed;  // the bound as the finding prints it
    float& (*word)(TPCM&);
    void (*on)(TPCM&);  // the switches under which the item is read
    const char* finding;
  };
  const auto none = [](TPCM&) {};
  const Case cases[] = {
      {"depth", "0.01", [](TPCM& t) -> float& { return t.DEPTH; }, none, "Site water depth (DEPTH)"},
      {"draft", "0.01", [](TPCM& t) -> float& { return t.DRAFT(); }, none, "Mean vessel draft (DRAFT)"},
      {"subline length", "0.01", [](TPCM& t) -> float& { return t.SLEN[0][0]; }, none,
       "Subline length (SLEN(1,1))"},
      {"layer span", "0.01", [](TPCM& t) -> float& { return t.ZSPAN; }, none, "Vertical span of the layers (ZSPAN)"},
      {"pitch radius of gyration", "0.01", [](TPCM& t) -> float& { return t.PGYR(); }, none,
       "Pitch radius of gyration (PGYR)"},
      {"roll radius of gyration", "0.01", [](TPCM& t) -> float& { return t.RGYR(); }, none,
       "Roll radius of gyration (RGYR)"},
      {"yaw radius of gyration", "0.01", [](TPCM& t) -> float& { return t.YGYR(); }, none,
       "Yaw radius of gyration (YGYR)"},
      {"storm duration", "0.01", [](TPCM& t) -> float& { return t.DURATN; }, none, "Storm duration (DURATN)"},
      {"significant height", "0.01", [](TPCM& t) -> float& { return t.SWHT[0]; },
       [](TPCM& t) { t.LRANDM = 1; }, "Significant height (SWHT(1))"},
      {"swell height", "0.01", [](TPCM& t) -> float& { return t.SWELHT; }, [](TPCM& t) { t.LSWELL = 1; },
       "Swell significant height (SWELHT)"},
      {"regular wave slope", "0.0001", [](TPCM& t) -> float& { return t.SLPHT; },
       [](TPCM& t) {
         t.ISURGE() = 0;
         t.LSLPHT = 1;
       },
       "Wave slope (SLPHT)"},
      {"low-frequency surge damping", "0.0001", [](TPCM& t) -> float& { return t.SGLFDP(); },
       [](TPCM& t) { t.LQUAS() = t.LSGLFD() = 1; }, "Low-frequency surge damping (percent of critical) (SGLFDP)"},
      {"heave damping", "0.0001", [](TPCM& t) -> float& { return t.HVDAMP(); }, [](TPCM& t) { t.LHVDMP() = 1; },
       "Heave damping (percent of critical) (HVDAMP)"},
      {"subline immersed weight", "0.0001", [](TPCM& t) -> float& { return t.WETWT[0][0]; }, [](TPCM&) {},
       "Subline immersed weight (WETWT(1,1))"},
      // A bound converted to feet is applied as printed, to six digits.
      {"water-plane area in square feet", "10.7639", [](TPCM& t) -> float& { return t.AWP(); },
       [](TPCM& t) { t.NUNTS = 0; }, "Water plane area (AWP)"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    load(saved().at("example"));
    c.on(tpcm());
    const TPCM base = tpcm();
    const float bound = std::strtof(c.typed, nullptr);
    c.word(tpcm()) = bound;
    fatals_now();
    EXPECT_EQ(screen().find(c.finding), std::string::npos) << screen();
    tpcm() = base;
    c.word(tpcm()) = std::nextafter(bound, 0.0f);
    fatals_now();
    EXPECT_NE(screen().find(std::string(" ++> Fatal Warning: ") + c.finding), std::string::npos) << screen();
    // The message prints the bound as applied, and a refused value never as
    // the bound itself.
    const std::string all = screen();
    const std::size_t at = all.find(std::string(" ++> Fatal Warning: ") + c.finding);
    ASSERT_NE(at, std::string::npos) << all;
    const std::string said = all.substr(at, all.find(".\n", at) - at + 1);  // the finding's two lines
    EXPECT_NE(said.find(std::string(" ") + c.typed + (said.find("at least") == std::string::npos ? " to" : ".")),
              std::string::npos)
        << said;
    EXPECT_EQ(said.find(std::string(" is ") + c.typed + ";"), std::string::npos) << said;
  }
}

// Values that no real structure in a real sea has, each refused with the
// finding that names it.  The numbers come from physics, not from the table.
TEST_F(RangeTable, ValuesNoRealStructureOrSeaHasAreRefused) {
  struct Case {
    const char* why;
    void (*set)(TPCM&);
    const char* finding;
  };
  const Case cases[] = {
      {"a 0.1 s peak period is a ripple 1.6 cm long, no sea",
       [](TPCM& t) {
         t.LRANDM = 1;
         t.SIGPD[0] = 0.1f;
       },
       "Spectrum peak period (SIGPD(1)) on page 18 is 0.1"},
      {"a 1 s peak period: a 1.6 m wave, below any design sea",
       [](TPCM& t) {
         t.LRANDM = 1;
         t.SIGPD[0] = 1.0f;
       },
       "Spectrum peak period (SIGPD(1)) on page 18 is 1;"},
      {"a zero compliance is an inextensible tendon, which no material is",
       [](TPCM& t) { t.ALPHA[0][0][0] = 0.0f; }, "Subline elastic coefficients (ALPHA(1,1)) on page 5 is 0;"},
      {"a negative compliance shortens a line under load",
       [](TPCM& t) { t.ALPHA[0][0][0] = -1.0e-6f; }, "Subline elastic coefficients (ALPHA(1,1)) on page 5 is "},
      {"a line of 1e-30 t/m is lighter than any rope and gives no line shape",
       [](TPCM& t) { t.WETWT[0][0] = 1.0e-30f; }, "Subline immersed weight (WETWT(1,1)) on page 5 is "},
      {"no line weighs 1e10 t/m, buoyant or not", [](TPCM& t) { t.WETWT[0][0] = -1.0e10f; },
       "Subline immersed weight (WETWT(1,1)) on page 5 is "},
      {"an anchor 1e-38 m off its fairlead's vertical is none: the line tables' catenary iteration overflows",
       [](TPCM& t) {
         t.LODTYP = 1;
         t.HTENS[0] = 1.0e-38f;
       },
       "Mean line profile values (HTENS(1)) on page 2 is 0.100000E-37;\n"
       "     it must be a finite number from 0 to 100000, and if positive at least 0.01.\n"},
      {"a fairlead horizontal force of 1e-30 t is none: the line tables' catenary iteration overflows",
       [](TPCM& t) {
         t.LODTYP = 3;
         t.HTENS[0] = 1.0e-30f;
       },
       "Mean line profile values (HTENS(1)) on page 2 is 0.100000E-29;\n"
       "     it must be a finite number from -100000 to 100000, and if positive at least 0.001.\n"},
      {"a water-plane area of 0.5 m2 is less than a small buoy's", [](TPCM& t) { t.AWP() = 0.5f; },
       "Water plane area (AWP) on page 7 is 0.5"},
      {"no area is negative (a negative water-plane area would cancel the heave spring)",
       [](TPCM& t) { t.AWP() = -1.0f; }, "Water plane area (AWP) on page 7 is -1;"},
      {"no ocean current runs at 100 knots (the fastest tidal races run 16)",
       [](TPCM& t) {
         t.LCURNT = 1;
         t.CURSPD = 100.0f;
       },
       "Current speed (CURSPD) on page 15 is 100;"},
      {"no wind blows at 1,000 knots (the strongest gust measured is 220)",
       [](TPCM& t) {
         t.LWIND = 1;
         t.WNDSPD = 1000.0f;
       },
       "Wind speed (WNDSPD) on page 14 is 1000;"},
      {"water has a density", [](TPCM& t) { t.DWATR = 0.0f; }, "Water density (DWATR) on page 1 is 0;"},
      {"200 kgw per cubic metre is lighter than any water", [](TPCM& t) { t.DWATR = 200.0f; },
       "Water density (DWATR) on page 1 is 200;"},
      {"a 100 m significant height: the largest measured is 19 m",
       [](TPCM& t) {
         t.LRANDM = 1;
         t.SWHT[0] = 100.0f;
       },
       "Significant height (SWHT(1)) on page 18 is 100;"},
      {"the spreading integral fails above an index of 67",
       [](TPCM& t) {
         t.LRANDM = 1;
         t.LSPRED = 1;
         t.COSEXP = 100.0f;
       },
       "Wave spreading index (COSEXP) on page 18 is 100;"},
      {"a swell bandwidth of 0 has no energy", [](TPCM& t) {
         t.LSWELL = 1;
         t.SWLTYP = 0;
         t.SWLWID = 0.0f;
       },
       "Swell spectral bandwidth parameter (SWLWID) on page 19 is 0;"},
      {"no floating structure is 10 km long", [](TPCM& t) { t.LWL() = 10000.0f; },
       "Waterline length (LWL) on page 7 is 10000;"},
      {"no moored structure floats trimmed 31 degrees: damaged semisubmersibles are kept within 17",
       [](TPCM& t) { t.TRIMDG() = 31.0f; }, "Trim angle (TRIMDG) on page 8 is 31;"},
      {"no moored structure floats heeled 35 degrees", [](TPCM& t) { t.HEELDG() = -35.0f; },
       "Heel angle (HEELDG) on page 8 is -35;"},
      {"a storm of 2,000 hours (twelve weeks): the longest storms last a few days",
       [](TPCM& t) { t.DURATN = 2000.0f; }, "Storm duration (DURATN) on page 21 is 2000;"},
      {"a constant wind gust density of 1e4 square metres per second: a gust of 35 m/s standard deviation "
       "below 0.13 rad/s",
       [](TPCM& t) {
         t.LWIND = 1;
         t.WNDTYP = 2;
         t.WNDDEN = 1.0e4f;
       },
       "Wind speed spectral density (WNDDEN) on page 14 is "},
      {"a current gust density of 1,000 square metres per second: a current swinging by 11 m/s",
       [](TPCM& t) {
         t.LCURNT = 1;
         t.CURTYP = 1;
         t.CURDEN = 1000.0f;
       },
       "Current speed spectral density (CURDEN) on page 15 is "},
      {"a yaw moment spectrum of 1e16 (t m)^2 s/rad: 1e7 t m of standard deviation within 0.01 rad/s",
       [](TPCM& t) {
         t.AUXFRC() = 1;
         t.XVFRC() = 1.0f;
         t.SPECM1() = 1.0e16f;
       },
       "Auxiliary force set 1 moment spectral value (SPECM1) on page 11 is "},
      {"a yaw damping of 1e12 t m s/rad, thousands of times any structure's critical damping",
       [](TPCM& t) {
         t.AUXFRC() = 1;
         t.XVFRC() = 1.0f;
         t.RTPCM8() = 1.0e12f;  // MEXDP1
       },
       "Auxiliary force set 1 moment damping (MEXDP1) on page 11 is "},
      {"a DP torsional spring of 1e13 t m/rad: the largest floating structure (1.4e9 t m s2 of yaw inertia) "
       "would yaw at 0.07 s",
       [](TPCM& t) {
         t.DPAFLG() = 1;
         t.DPASPR() = 1.0e13f;
       },
       "DP torsional spring constant (DPASPR) on page 11b is "},
      {"a buoyant line of -1e-30 t/m is as far below a thin rope's weight as one of 1e-30 t/m",
       [](TPCM& t) { t.WETWT[0][0] = -1.0e-30f; }, "Subline immersed weight (WETWT(1,1)) on page 5 is "},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.why);
    load(saved().at("example"));
    ASSERT_EQ(tpcm().NUNTS, 1);  // metres and tonnes
    c.set(tpcm());
    EXPECT_GE(fatals_now(), 1);
    EXPECT_NE(screen().find(std::string(" ++> Fatal Warning: ") + c.finding), std::string::npos) << screen();
  }
}

// A platform below full size (session/platform_scale.h) is held to the
// bounds of full size Froude-scaled with it: the example at 1:50 (0.28 t) has
// the least table load of 0.1 t times 0.02^3 (its scale against the full
// size of 10,000 t, 0.0304, cubed, of the example's own 35,233 t), the least
// layer span of 0.01 m times its scale, the greatest compliance of 0.001 per
// tonne over its scale cubed; just beyond each is refused, naming its
// displacement, and just within admitted.
TEST_F(RangeTable, TheBoundsOfAModelFollowItsSize) {
  const double scale = std::cbrt(35233.0 * 8e-6 / 1e4);
  struct Case {
    const char* name;
    void (*set)(TPCM&, float);
    double bound;   // the full-size bound times the scale to its power
    double beyond;  // the factor that puts a value beyond it
    const char* finding;
  };
  const Case cases[] = {
      {"largest table load", [](TPCM& t, float v) { t.TLOAD() = v; }, 0.1 * std::pow(scale, 3), 0.9,
       "Largest horizontal load of line tables (TLOAD) on page 2 is "},
      {"smallest table load", [](TPCM& t, float v) { t.HMIN() = v; }, 0.005 * std::pow(scale, 3), 0.9,
       "Smallest horizontal load of line tables (HMIN) on page 2 is "},
      {"layer span", [](TPCM& t, float v) { t.ZSPAN = v; }, 0.01 * scale, 0.9,
       "Vertical span of the layers (ZSPAN) on page 4 is "},
      {"immersed weight", [](TPCM& t, float v) { t.WETWT[0][0] = v; }, 1e-4 * scale * scale, 0.9,
       "Subline immersed weight (WETWT(1,1)) on page 5 is "},
      {"compliance", [](TPCM& t, float v) { t.ALPHA[0][0][0] = v; }, 1e-3 / std::pow(scale, 3), 1.1,
       "Subline elastic coefficients (ALPHA(1,1)) on page 5 is "},
      {"water plane area", [](TPCM& t, float v) { t.AWP() = v; }, 1.0 * scale * scale, 0.9,
       "Water plane area (AWP) on page 7 is "},
      {"peak period", [](TPCM& t, float v) { t.SIGPD[0] = v; }, 2.0 * std::sqrt(scale), 0.9,
       "Spectrum peak period (SIGPD(1)) on page 18 is "},
  };
  load(saved().at("model-1-50"));
  ASSERT_EQ(fatals_now(), 0) << screen();
  const TPCM model = tpcm();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    tpcm() = model;
    c.set(tpcm(), static_cast<float>(c.bound * (2.0 - c.beyond)));  // within
    EXPECT_EQ(fatals_now(), 0) << screen();
    tpcm() = model;
    c.set(tpcm(), static_cast<float>(c.bound * c.beyond));
    EXPECT_EQ(fatals_now(), 1);
    EXPECT_NE(screen().find(std::string(" ++> Fatal Warning: ") + c.finding), std::string::npos) << screen();
    EXPECT_NE(screen().find(" (the bounds of a platform of less than 10000 displacement follow its size; DISPL on "
                            "page 7 is 0.281864).\n"),
              std::string::npos)
        << screen();
  }
  // The full text of one.
  tpcm() = model;
  tpcm().TLOAD() = 2.5e-6f;
  EXPECT_EQ(fatals_now(), 1);
  EXPECT_EQ(screen(),
            "\n ++> Fatal Warning: Largest horizontal load of line tables (TLOAD) on page 2 is 0.250000E-05;\n"
            "     it must be a finite number from 2.81864e-06 to 100000 (the bounds of a platform of less than 10000 "
            "displacement follow its size; DISPL on page 7 is 0.281864).\n");
}

// A displacement the check refuses (0, negative, not a number, beyond any
// structure) is the first finding of the pre-run pass, on the platform at
// full size and on its model at 1:50 (0.28 t) alike, and the only one: the
// bounds that follow the platform's size are not scaled from it, so the
// model's items, right at its size, are named by no finding.
TEST_F(RangeTable, ARefusedDisplacementIsTheFirstFindingAndJudgesNoItemBySize) {
  const float nan = std::numeric_limits<float>::quiet_NaN();
  struct Case {
    const char* why;
    float displacement;
    const char* value;  // as the finding prints it
  };
  const Case cases[] = {
      {"none", 0.0f, "0"},
      {"negative", -35233.0f, "-35233"},
      {"not a number", nan, "NaN"},
      {"beyond any structure", 1.0e30f, "0.100000E+31"},
  };
  for (const char* platform : {"example", "model-1-50"}) {
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(platform) + ", a displacement of " + c.why);
      load(saved().at(platform));
      tpcm().DISPL() = c.displacement;
      clear_screen_text();
      int warnings = 0, fatals = 0;
      PRERUN(warnings, fatals, "Quelmar", PrerunHooks{});
      EXPECT_EQ(fatals, 1);
      EXPECT_EQ(warnings, 0);
      EXPECT_EQ(screen(), std::string("\n ++> Fatal Warning: Displacement (DISPL) on page 7 is ") + c.value +
                              ";\n     it must be a finite number from 0.001 to 1e+10.\n");
    }
  }
}

// While the displacement is refused, an item that follows the platform's size
// is judged by the bounds that hold at every size: a length, a load or a
// weight above 0, a compliance finite, with the reason after them.
TEST_F(RangeTable, WhileTheDisplacementIsRefusedItemsAreJudgedAtAnySize) {
  const std::string why =
      " at any size (the bounds of a platform of less than 10000 displacement follow its size, and DISPL on page 7 is "
      "NaN).\n";
  struct Case {
    const char* name;
    void (*set)(TPCM&);
    const char* finding;  // empty: admitted
  };
  const Case cases[] = {
      {"a table load of a milligram",
       [](TPCM& t) {
         t.TLOAD() = 1.0e-9f;
         t.HMIN() = 0.0f;
       },
       ""},
      {"a layer span of a micron", [](TPCM& t) { t.ZSPAN = 1.0e-6f; }, ""},
      {"a compliance of a rubber band", [](TPCM& t) { t.ALPHA[0][0][0] = 1.0e3f; }, ""},
      {"a table load of 0",
       [](TPCM& t) { t.TLOAD() = 0.0f; },
       " ++> Fatal Warning: Largest horizontal load of line tables (TLOAD) on page 2 is 0;\n"
       "     it must be a finite number above 0 and at most 100000"},
      {"a table load past any tendon's",
       [](TPCM& t) { t.TLOAD() = 2.0e5f; },
       " ++> Fatal Warning: Largest horizontal load of line tables (TLOAD) on page 2 is 200000;\n"
       "     it must be a finite number above 0 and at most 100000"},
      {"a compliance below a steel tendon's",
       [](TPCM& t) { t.ALPHA[0][0][0] = 1.0e-10f; },
       " ++> Fatal Warning: Subline elastic coefficients (ALPHA(1,1)) on page 5 is 0.100000E-09;\n"
       "     it must be a finite number of at least 1e-09"},
      {"a nonlinear compliance not a number",
       [](TPCM& t) { t.ALPHA[0][0][1] = std::numeric_limits<float>::quiet_NaN(); },
       " ++> Fatal Warning: Subline elastic coefficients (ALPHA(2,1)) on page 5 is NaN;\n"
       "     it must be a finite number"},
  };
  for (const char* platform : {"example", "model-1-50"}) {
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(platform) + ", " + c.name);
      load(saved().at(platform));
      tpcm().DISPL() = std::numeric_limits<float>::quiet_NaN();
      c.set(tpcm());
      const int fatals = fatals_now();
      const std::string displacement = "\n ++> Fatal Warning: Displacement (DISPL) on page 7 is NaN;\n"
                                       "     it must be a finite number from 0.001 to 1e+10.\n";
      if (*c.finding == '\0') {
        EXPECT_EQ(fatals, 1);
        EXPECT_EQ(screen(), displacement);
      } else {
        EXPECT_EQ(fatals, 2);
        EXPECT_EQ(screen(), displacement + "\n" + c.finding + why);
      }
    }
  }
}

// The smallest load of the line tables (page 2 item 4) lies below their
// largest (item 3): the finding names both.  Nonpositive asks for the
// analysis's own start and is admitted; a largest load outside its own range
// is its own finding alone.
TEST_F(RangeTable, TheSmallestTableLoadLiesBelowTheLargest) {
  const std::string must =
      "     it must be a finite number from -100000 to 100000, and if positive at least 0.005 and less than the "
      "largest horizontal load of line tables (TLOAD, page 2 item 3), 150.\n";
  struct Case {
    const char* name;
    float hmin, tload;
    const char* finding;  // empty: admitted
  };
  const float below = std::nextafter(150.0f, 0.0f);
  const Case cases[] = {
      {"a thousand tonnes", 1000.0f, 150.0f,
       " ++> Fatal Warning: Smallest horizontal load of line tables (HMIN) on page 2 is 1000;\n"},
      {"the largest load itself", 150.0f, 150.0f,
       " ++> Fatal Warning: Smallest horizontal load of line tables (HMIN) on page 2 is 150;\n"},
      {"just below the largest", below, 150.0f, ""},
      {"0, the analysis's own start", 0.0f, 150.0f, ""},
      {"negative, the analysis's own start", -5.0f, 150.0f, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    load(saved().at("example"));
    tpcm().HMIN() = c.hmin;
    tpcm().TLOAD() = c.tload;
    const int fatals = fatals_now();
    if (*c.finding == '\0') {
      EXPECT_EQ(fatals, 0) << screen();
    } else {
      EXPECT_EQ(fatals, 1);
      EXPECT_EQ(screen(), "\n" + std::string(c.finding) + must);
    }
  }
  // Past its own range the largest load is the only finding.
  load(saved().at("example"));
  tpcm().HMIN() = 1000.0f;
  tpcm().TLOAD() = 1.0e6f;
  EXPECT_EQ(fatals_now(), 1);
  EXPECT_EQ(screen().find("(HMIN)"), std::string::npos) << screen();
  EXPECT_NE(screen().find("Largest horizontal load of line tables (TLOAD) on page 2 is 1000000;"), std::string::npos);
}

// The user's DP spring is judged where the analysis reads it: with heading
// control on (page 11b item 1) and the simulation's estimate off (item 4),
// which otherwise replaces it.
TEST_F(RangeTable, TheUsersDpSpringIsJudgedWhereItIsRead) {
  const std::string finding = " ++> Fatal Warning: DP torsional spring constant (DPASPR) on page 11b is 0.100000E+17;\n"
                              "     it must be a finite number from 0 to 1e+12, and if positive less than the spring "
                              "that swings the platform's own yaw inertia (displacement DISPL, page 7 item 1, and yaw "
                              "gyradius YGYR, page 8 item 3) at a period of 5 s, 0.777225E+07.\n";
  for (const int flags : {0, 1, 3}) {
    SCOPED_TRACE(flags);
    load(saved().at("example"));
    tpcm().DPAFLG() = flags;
    tpcm().DPASPR() = 1.0e16f;
    const int fatals = fatals_now();
    if (flags == 1) {
      EXPECT_EQ(fatals, 1);
      EXPECT_EQ(screen(), "\n" + finding);
    } else {
      EXPECT_EQ(fatals, 0) << screen();
    }
  }
}

// The user's DP spring (page 11b item 5) swings the platform's own yaw
// inertia, its displacement over g times its yaw gyradius squared, at a
// period of 5 s at most: K = (DISPL / g) YGYR^2 (2 pi / 5)^2.  The example's
// 35,233 t at 37 m: 3,595 t s2/m times 1,369 m2, 4.92e6 t m s2, so 7.77e6
// t m/rad; a gyradius of half quarters it.  In feet and kips the same
// platform has the same spring, converted (a tonne-metre is 7.2330
// kip-feet).  Just below is admitted, just above refused.
TEST_F(RangeTable, TheUsersDpSpringIsBoundByThePlatformsOwnYawInertia) {
  const double pi = 3.141592653589793, w2 = (2.0 * pi / 5.0) * (2.0 * pi / 5.0);
  const double kipft = 1.0 / (0.45359237 * 0.3048);
  struct Case {
    const char* name;
    bool feet;
    double ygyr_m;  // the yaw gyradius in metres
  };
  const Case cases[] = {{"metres", false, 37.0}, {"half the gyradius", false, 18.5}, {"feet and kips", true, 37.0}};
  for (const Case& c : cases) {
    const double metric = 35233.0 / 9.8 * c.ygyr_m * c.ygyr_m * w2;
    const double bound = c.feet ? metric * kipft : metric;
    for (const double f : {0.999, 1.001}) {
      SCOPED_TRACE(std::string(c.name) + (f < 1.0 ? " inside" : " past"));
      load(saved().at("example"));
      TPCM& t = tpcm();
      ASSERT_EQ(t.DISPL(), 35233.0f);
      if (c.feet) {
        t.NUNTS = 0;
        t.DWATR = 64.0f;  // lbs per cubic foot
        t.DISPL() = static_cast<float>(35233.0 / 0.45359237);
      }
      t.YGYR() = static_cast<float>(c.feet ? c.ygyr_m / 0.3048 : c.ygyr_m);
      t.DPAFLG() = 1;
      t.DPASPR() = static_cast<float>(bound * f);
      const int fatals = fatals_now();
      if (f < 1.0) {
        EXPECT_EQ(fatals, 0) << screen();
      } else {
        EXPECT_EQ(fatals, 1);
        EXPECT_NE(screen().find(" ++> Fatal Warning: DP torsional spring constant (DPASPR) on page 11b is "),
                  std::string::npos)
            << screen();
      }
    }
  }
}

// A buoyant subline (negative immersed weight) is bounded below in magnitude
// as a heavy one is: a weight of -1e-30 ... -1e-10 t/m gives the line
// statics no shape (a bounds error or an iteration overflow in the tables).
TEST_F(RangeTable, ABuoyantSublineHasTheLeastWeightOfAHeavyOne) {
  const std::string must = "     it must be a finite number from -10 to 10, and if not 0 of magnitude at least 0.0001.\n";
  struct Case {
    float w;
    const char* finding;  // empty: admitted
  };
  const Case cases[] = {
      {-1.0e-30f, " ++> Fatal Warning: Subline immersed weight (WETWT(1,1)) on page 5 is -0.100000E-29;\n"},
      {-1.0e-20f, " ++> Fatal Warning: Subline immersed weight (WETWT(1,1)) on page 5 is -0.100000E-19;\n"},
      {-1.0e-10f, " ++> Fatal Warning: Subline immersed weight (WETWT(1,1)) on page 5 is -0.100000E-09;\n"},
      {std::nextafter(-1.0e-4f, 0.0f),
       " ++> Fatal Warning: Subline immersed weight (WETWT(1,1)) on page 5 is -9.99999902e-05;\n"},
      {1.0e-30f, " ++> Fatal Warning: Subline immersed weight (WETWT(1,1)) on page 5 is 0.100000E-29;\n"},
      {-1.0e-4f, ""},
      {-10.0f, ""},
      {0.0f, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.w);
    load(saved().at("example"));
    tpcm().WETWT[0][0] = c.w;
    const int fatals = fatals_now();
    if (*c.finding == '\0') {
      EXPECT_EQ(fatals, 0) << screen();
    } else {
      EXPECT_EQ(fatals, 1);
      EXPECT_EQ(screen(), "\n" + std::string(c.finding) + must);
    }
  }
}

// The dry weight per unit length is the immersed weight and the weight of
// the water the line displaces: the example's hollow tendon of 800 mm
// displaces 1.025 t/m3 x pi 0.4^2 m2 = 0.515 t/m, its dry 0.660 less its
// immersed 0.145 t/m.  So a positive dry weight is never below the immersed
// weight of its subline, and both weights take the bounds of real lines:
// 10 t/m at most, 0.0001 t/m at least when positive (a dry weight of 0 or
// less asks for the default estimate).  A dry weight of 1e7 kgw/m (10,000
// t/m) is refused; in feet and kips the bound is 10 t/m converted.
TEST_F(RangeTable, TheDryWeightTakesTheImmersedWeightsBoundsAndLiesAtOrAboveIt) {
  const double pi = 3.141592653589793;
  EXPECT_NEAR(0.660 - 0.145, 1.025 * pi * 0.4 * 0.4, 0.001);
  struct Case {
    const char* name;
    float dry, wet;
    const char* value;  // the dry weight as the finding prints it; empty: admitted
    const char* wet_text;  // the immersed weight as the finding prints it; empty: a floor that binds nothing
  };
  const Case cases[] = {
      {"the example", 0.66f, 0.145f, "", ""},
      {"1e7 kgw/m", 1.0e4f, 0.145f, "10000", "0.145000"},
      {"below the immersed weight", 0.1f, 0.145f, "0.100000", "0.145000"},
      {"the immersed weight itself", 0.145f, 0.145f, "", ""},
      {"the greatest, as heavy in water", 10.0f, 10.0f, "", ""},
      {"past the greatest", 10.5f, 10.0f, "10.5000", "10"},
      {"below the least", 5.0e-5f, -1.0f, "0.500000E-04", ""},
      {"0: the default estimate", 0.0f, 0.145f, "", ""},
      {"negative: the default estimate", -5.0f, 0.145f, "", ""},
      {"a buoyant subline", 0.66f, -1.0f, "", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    load(saved().at("example"));
    tpcm().DRYWT[0][0] = c.dry;
    tpcm().WETWT[0][0] = c.wet;
    const int fatals = fatals_now();
    if (*c.value == '\0') {
      EXPECT_EQ(fatals, 0) << screen();
      continue;
    }
    EXPECT_EQ(fatals, 1);
    const std::string floor = *c.wet_text == '\0' ? std::string()
                                                  : " and not less than the subline's immersed weight (WETWT, page 5 "
                                                    "item 6), " + std::string(c.wet_text);
    EXPECT_EQ(screen(), "\n ++> Fatal Warning: Subline dry weight (DRYWT(1,1)) on page 5 is " + std::string(c.value) +
                            ";\n     it must be a finite number from -10 to 10, and if positive at least 0.0001" +
                            floor + ".\n");
  }
  // Feet and kips: 10 t/m is 6.71969 kips per foot.
  const double kips_per_foot = 10.0 / 0.45359237 * 0.3048;
  for (const double f : {0.999, 1.001}) {
    SCOPED_TRACE(f);
    load(saved().at("example"));
    tpcm().NUNTS = 0;
    tpcm().DWATR = 64.0f;
    tpcm().WETWT[0][0] = 0.1f;
    tpcm().DRYWT[0][0] = static_cast<float>(kips_per_foot * f);
    const int fatals = fatals_now();
    EXPECT_EQ(screen().find("(DRYWT(1,1))") == std::string::npos, f < 1.0) << screen();
    EXPECT_EQ(fatals >= 1, f > 1.0);
  }
}

// The new bounds of a case in feet and kips: a kip is 0.45359237 t and a
// foot 0.3048 m, so a tonne-metre is 7.2330 kip-feet and a square metre
// 10.7639 square feet.  Just inside the converted bound (above the metric
// one) is admitted, just past it refused.
TEST_F(RangeTable, NewBoundsConvertToFeetAndKips) {
  const double kipft = 1.0 / (0.45359237 * 0.3048), sqft = 1.0 / (0.3048 * 0.3048);
  struct Case {
    const char* name;
    double bound;  // in feet and kips
    void (*set)(TPCM&, float);
    const char* finding;
  };
  const Case cases[] = {
      {"yaw moment spectrum", 1.0e14 * kipft * kipft,
       [](TPCM& t, float v) {
         t.AUXFRC() = 1;
         t.XVFRC() = 1.0f;
         t.SPECM1() = v;
       },
       "Auxiliary force set 1 moment spectral value (SPECM1)"},
      {"yaw damping", 1.0e10 * kipft,
       [](TPCM& t, float v) {
         t.AUXFRC() = 1;
         t.XVFRC() = 1.0f;
         t.RTPCM8() = v;  // MEXDP1
       },
       "Auxiliary force set 1 moment damping (MEXDP1)"},
      {"wind gust density", 1.0e3 * sqft,
       [](TPCM& t, float v) {
         t.LWIND = 1;
         t.WNDTYP = 2;
         t.WNDDEN = v;
       },
       "Wind speed spectral density (WNDDEN)"},
      {"current gust density", 100.0 * sqft,
       [](TPCM& t, float v) {
         t.LCURNT = 1;
         t.CURTYP = 1;
         t.CURDEN = v;
       },
       "Current speed spectral density (CURDEN)"},
      // On a platform whose own bound lies above it (1e10 kips at 300 ft).
      {"DP torsional spring", 1.0e12 * kipft,
       [](TPCM& t, float v) {
         t.DISPL() = 1.0e10f;
         t.YGYR() = 300.0f;
         t.DPAFLG() = 1;
         t.DPASPR() = v;
       },
       "DP torsional spring constant (DPASPR)"},
  };
  for (const Case& c : cases) {
    for (const double f : {0.999, 1.001}) {
      SCOPED_TRACE(std::string(c.name) + (f < 1.0 ? " inside" : " past"));
      load(saved().at("example"));
      tpcm().NUNTS = 0;
      c.set(tpcm(), static_cast<float>(c.bound * f));
      fatals_now();
      EXPECT_EQ(screen().find(std::string(" ++> Fatal Warning: ") + c.finding) != std::string::npos, f > 1.0)
          << screen();
    }
  }
}

// The case record as a case file (big-endian words).
void write_case(const fs::path& file, const TPCM& t) {
  std::string bytes;
  for (int k = 1; k <= kCaseImageWords; ++k) {
    const auto w = static_cast<std::uint32_t>(t.word(k));
    for (int b = 3; b >= 0; --b) bytes.push_back(static_cast<char>((w >> (8 * b)) & 0xffu));
  }
  std::ofstream(file, std::ios::binary) << bytes;
}

// Writes T as the case of DIR (made when missing) and analyses it there
// unattended; the program's exit status.
int run_case_in(const fs::path& dir, const TPCM& t) {
  fs::create_directories(dir);
  write_case(dir / "TLPDAT", t);
  return qtest::run_program_in(QUELDA_RUN, dir, "/dev/null", (dir / "out").string(), (dir / "err").string());
}

// Values real structures and seas have: the analysis runs them to its end.
TEST_F(RangeTable, ValuesRealStructuresAndSeasHaveRunToTheEnd) {
  struct Case {
    const char* why;
    void (*set)(TPCM&);
  };
  const Case cases[] = {
      {"a spreading index of 60, a narrow swell's",
       [](TPCM& t) {
         t.LRANDM = 1;
         t.LSPRED = 1;
         t.COSEXP = 60.0f;
       }},
      // The bundled platform's tendons hold a Category-5 hurricane's
      // sustained wind, the strongest gust measured and the core of the Gulf
      // Stream; a 16-knot tidal race pulls it under.  Winds of 200 knots
      // and more pull it some 46 m off and 2.5 m down, well below the first
      // span of its line tables, which must grow to hold the set-down.
      {"a Category-5 hurricane's sustained wind, 150 knots",
       [](TPCM& t) {
         t.LWIND = 1;
         t.WNDSPD = 150.0f;
       }},
      {"a 200-knot wind, some 1,500 t",
       [](TPCM& t) {
         t.LWIND = 1;
         t.WNDSPD = 200.0f;
       }},
      {"the strongest wind the check admits, 230 knots, some 1,950 t",
       [](TPCM& t) {
         t.LWIND = 1;
         t.WNDSPD = 230.0f;
       }},
      {"the core of the Gulf Stream, 5 knots", [](TPCM& t) {
         t.LCURNT = 1;
         t.CURSPD = 5.0f;
       }},
      {"a significant height of 1 cm", [](TPCM& t) { t.SWHT[0] = 0.01f; }},
      {"a wind sea peaking at 3 s", [](TPCM& t) { t.SIGPD[0] = 3.0f; }},
      {"a tiny wind speed runs as no wind", [](TPCM& t) { t.WNDSPD = 1.0e-30f; }},
      {"a storm of 1,000 hours", [](TPCM& t) { t.DURATN = 1000.0f; }},
      {"a constant wind gust density of 1,000 square metres per second", [](TPCM& t) {
         t.LWIND = 1;
         t.WNDTYP = 2;
         t.WNDDEN = 1000.0f;
       }},
      {"a tiny current speed runs as no current", [](TPCM& t) { t.CURSPD = 1.0e-30f; }},
      // 149 tendons sharing the example's loads start their tables at 8 kg.
      {"line tables starting at 8 kg", [](TPCM& t) { t.HMIN() = 0.008f; }},
      // The edges of three bounds: past the first and the last the analysis
      // stops; past the DP spring's the yaw pull's turn nears what the mooring
      // evaluation resolves.
      {"line tables starting just below their largest load",
       [](TPCM& t) { t.HMIN() = std::nextafter(t.TLOAD(), 0.0f); }},
      {"the stiffest DP spring admitted, 7.76e6 t m/rad (a 5 s yaw period), towards the platform's own heading",
       [](TPCM& t) {
         t.DPAFLG() = 1;
         t.DPANG() = 0.0f;
         t.DPASPR() = 7.76e6f;
       }},
      {"tendons of -1e-4 t/m, the lightest buoyant line admitted", [](TPCM& t) { t.WETWT[0][0] = -1.0e-4f; }},
      {"every tendon's anchor 1 cm off its fairlead's vertical", [](TPCM& t) {
         t.LODTYP = 1;
         for (float& h : t.HTENS) h = 0.01f;
       }},
      {"every tendon at a fairlead horizontal force of 1 kg", [](TPCM& t) {
         t.LODTYP = 3;
         for (float& h : t.HTENS) h = 0.001f;
       }},
  };
  const fs::path base = fs::temp_directory_path() / ("quelda_range_run_" + std::to_string(::getpid()));
  int k = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.why);
    load(saved().at("example"));
    c.set(tpcm());
    ASSERT_EQ(fatals_now(), 0) << screen();
    const fs::path dir = base / std::to_string(k++);
    EXPECT_EQ(run_case_in(dir, tpcm()), 0)
        << qtest::slurp(dir / "Diagnostics.qrpt");
  }
  fs::remove_all(base);
}

// An anchor next to none off its fairlead's vertical (a value that an answer
// of 1e-38 leaves) stopped the analysis in the catenary iteration of the
// line tables with nothing on standard error but the closing line: it stops
// before the analysis on the finding that names the item and its page.
TEST_F(RangeTable, AMeanProfileDistanceNextToNoneStopsOnItsFinding) {
  load(saved().at("example"));
  ASSERT_EQ(tpcm().LODTYP, 1);
  tpcm().HTENS[0] = 1.0e-38f;
  const fs::path dir = fs::temp_directory_path() / ("quelda_range_profile_" + std::to_string(::getpid()));
  EXPECT_EQ(run_case_in(dir, tpcm()), 1);
  EXPECT_EQ(qtest::slurp(dir / "err").rfind(" ++> Fatal Warning: Mean line profile values (HTENS(1)) on page 2 is "
                                            "0.100000E-37;\n",
                                            0),
            0u)
      << qtest::slurp(dir / "err");
  EXPECT_FALSE(fs::exists(dir / "TLPOUT.qrpt"));
  fs::remove_all(dir);
}

// The full-environment equilibrium of the run in DIR against twelve straight
// taut tendons of one length (TENDON_M metres, 0.145 t/m) at a still-water
// vertical separation of 420 m: the platform sinks by 420 - sqrt(420^2 - x^2)
// at the plan offset x (more than LEAST_X), and the horizontal mooring force
// over the vertical one, less half the tendons' weight, is the chord's slope.
void expect_straight_taut_tendons(const fs::path& dir, double tendon_m, double least_x) {
  const std::string mean = qtest::slurp(dir / "MEANOUT.qrpt");
  const std::size_t full = mean.find("Full-Environment Equilibrium Summary");
  ASSERT_NE(full, std::string::npos) << mean;
  auto value = [&](const std::string& label) {
    const std::size_t at = mean.find(label, full);
    EXPECT_NE(at, std::string::npos) << label;
    return at == std::string::npos ? 0.0 : std::strtod(mean.c_str() + at + label.size(), nullptr);
  };
  const double fx = std::fabs(value("X Mooring Force (m.ton)")), fz = std::fabs(value("Z Mooring Force (m.ton)"));
  const double x = value("X Displacement (m.)"), z = value("Z Displacement (m.)");
  const double chord = std::sqrt(420.0 * 420.0 - x * x);
  EXPECT_GT(x, least_x);
  EXPECT_NEAR(-z, 420.0 - chord, 0.05 * (420.0 - chord));
  const double weight = 12.0 * tendon_m * 0.145;
  EXPECT_NEAR(fx / (fz - 0.5 * weight), x / chord, 0.01 * x / chord);
}

// A 200-knot wind on the bundled platform, against twelve straight taut
// tendons of one length, the still-water vertical separation of 420 m
// between anchor and fairlead (their stretch under the added tension is a
// few centimetres): at the plan offset x the platform sinks by
// 420 - sqrt(420^2 - x^2), and the horizontal mooring force over the
// vertical one, less half the tendons' weight (12 x 419.77 m x 0.145 t/m),
// is the chord's slope x / sqrt(420^2 - x^2).  The search reaches this
// state only with the fairleads well below the first span of the tables,
// which grows to hold them.
TEST_F(RangeTable, AWindOf200KnotsSetsThePlatformDownAsTautTendonsDo) {
  load(saved().at("example"));
  tpcm().LWIND = 1;
  tpcm().WNDSPD = 200.0f;
  ASSERT_EQ(fatals_now(), 0) << screen();
  const fs::path dir = fs::temp_directory_path() / ("quelda_range_200kn_" + std::to_string(::getpid()));
  ASSERT_EQ(run_case_in(dir, tpcm()), 0)
      << qtest::slurp(dir / "Diagnostics.qrpt");
  expect_straight_taut_tendons(dir, 419.77, 30.0);
  fs::remove_all(dir);
}

// How often a run's transcript SAID grows the line tables' load.
int table_growths(const std::string& said) {
  const std::string grows = "the analysis starts again with a largest table load of";
  int n = 0;
  for (std::size_t at = said.find(grows); at != std::string::npos; at = said.find(grows, at + 1)) ++n;
  return n;
}

// Nearly taut chains (1,200 m of chain to anchors 1,150 m out) in a 100-knot
// wind: the mean tension read on the case's tables (to 150 t) passes them,
// and read again on tables grown a quarter above it passes those too, since
// a chain's tension grows ever faster as it straightens.  The tables grow
// again (up to three times) until the mean lies inside them: the run ends
// normally, with no tension read by extrapolation.
TEST_F(RangeTable, NearlyTautChainsGrowTheirTablesUntilTheMeanLiesInside) {
  load(saved().at("example"));
  TPCM& t = tpcm();
  ASSERT_EQ(t.NTYP, 1);
  t.LODTYP = 1;  // horizontal distance to the anchor
  t.SLEN[0][0] = 1200.0f;
  t.ALPHA[0][0][0] = 1.0e-5f;
  for (int i = 0; i < t.NLIN; ++i) t.HTENS[i] = 1150.0f;
  t.LWIND = 1;
  t.WNDSPD = 100.0f;
  ASSERT_EQ(fatals_now(), 0) << screen();
  const fs::path dir = fs::temp_directory_path() / ("quelda_range_taut_chains_" + std::to_string(::getpid()));
  ASSERT_EQ(run_case_in(dir, t), 0) << qtest::slurp(dir / "Diagnostics.qrpt");
  const std::string said = qtest::slurp(dir / "Diagnostics.qrpt");
  EXPECT_GE(table_growths(said), 2) << said;
  EXPECT_EQ(said.find("the tables grow no further"), std::string::npos) << said;
  EXPECT_EQ(qtest::slurp(dir / "MEANOUT.qrpt").find("are read by extrapolation"), std::string::npos);
  fs::remove_all(dir);
}

// The tendons' pretension given as a fairlead line angle of 0 (LODTYP 0),
// the tendons laid level at their fairleads, and made buoyant, so that the
// checks before the run leave the angle to the analysis: the still-water mean
// read off the tables' angles lies far past them, and read again on tables
// grown for it passes them many times over: the tensions run away with the
// tables, which grow no further after that one growth, and the transcript
// says so within 80 columns.
TEST_F(RangeTable, TensionsThatRunAwayWithTheGrownTablesStopTheirGrowth) {
  load(saved().at("example"));
  tpcm().LODTYP = 0;
  tpcm().WETWT[0][0] = -tpcm().WETWT[0][0];
  const fs::path dir = fs::temp_directory_path() / ("quelda_range_runaway_" + std::to_string(::getpid()));
  run_case_in(dir, tpcm());
  const std::string said = qtest::slurp(dir / "Diagnostics.qrpt");
  const std::size_t at = said.find(
      "     the tensions run away with the tables grown for them\r\n     (past 4 times their last row):\r\n"
      "     the tables grow no further; the analysis starts again to report them.\r\n");
  ASSERT_NE(at, std::string::npos) << said;
  EXPECT_EQ(table_growths(said), 1) << said;
  // The notice: from its head to the blank line after it.
  const std::size_t head = said.rfind(" ++> Notice: Mean horizontal line tensions", at);
  ASSERT_NE(head, std::string::npos) << said;
  std::istringstream lines(said.substr(head, said.find("\r\n\r\n", at) - head));
  for (std::string line; std::getline(lines, line);) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    EXPECT_LE(line.size(), 80u) << line;
  }
  fs::remove_all(dir);
}

// The rows of each interpolation level of TLPOUT.qrpt's line tables: the
// level's vertical separation between the endpoints and, per row, the top
// tension, the horizontal tension and the endpoint separation.
struct TableRow {
  double top, horizontal, separation;
};
struct TableLevel {
  double vertical = 0.0;
  std::vector<TableRow> rows;
};
std::vector<TableLevel> table_levels(const std::string& tlpout) {
  std::vector<TableLevel> levels;
  std::istringstream in(tlpout);
  std::string line;
  while (std::getline(in, line)) {
    if (line.find("Interpolation level") != std::string::npos) levels.emplace_back();
    const std::size_t v = line.find("Vertical separation between endpoints");
    if (v != std::string::npos && !levels.empty()) levels.back().vertical = std::strtod(line.c_str() + v + 37, nullptr);
    int row = 0;
    double t = 0, a = 0, h = 0, ta = 0, ba = 0, x = 0, b = 0;
    if (!levels.empty() &&
        std::sscanf(line.c_str(), " %d %lf %lf %lf %lf %lf %lf %lf", &row, &t, &a, &h, &ta, &ba, &x, &b) == 8)
      levels.back().rows.push_back({t, h, x});
  }
  return levels;
}

// A 230-knot wind, the strongest the checks admit, pulls the bundled
// platform's middle tendons (lines 4-9) to some 205-213 t of mean horizontal
// tension, past the last row of their tables (143 t, for 150 t on page 2).
// The run says so and analyses the case again with tables to a larger load
// (a quarter above the largest mean tension); the mean tensions then lie
// inside the tables, and the mean report notes the grown tables.  The rows
// past the old last row are checked against the tendon as an elastic
// catenary (419.77 m of 0.145 t/m, compliance 0.563e-6 per tonne) in closed
// form.
TEST_F(RangeTable, AWindOf230KnotsGrowsTheLineTablesToHoldTheMeanTensions) {
  load(saved().at("example"));
  tpcm().LWIND = 1;
  tpcm().WNDSPD = 230.0f;
  ASSERT_EQ(fatals_now(), 0) << screen();
  const fs::path dir = fs::temp_directory_path() / ("quelda_range_230kn_" + std::to_string(::getpid()));
  ASSERT_EQ(run_case_in(dir, tpcm()), 0)
      << qtest::slurp(dir / "Diagnostics.qrpt");
  const std::string said = qtest::slurp(dir / "Diagnostics.qrpt");
  // The last row of the case's tables by the fine spacing of a tendon
  // platform: loads doubling from half the smallest load up to the crossover
  // row, then 0.9 TLOAD / (rows - crossover - 1) a row.
  const double hmin = tpcm().HMIN() > 0.0f ? tpcm().HMIN() : 0.1;
  const int crossover = static_cast<int>(std::log(0.1 * 150.0 / hmin) / std::log(2.0)) + 1;
  double last_row = hmin / 2.0;
  for (int r = 2; r <= 90; ++r) {
    last_row *= 2.0;
    if (r > crossover) last_row = last_row / 2.0 + 0.9 * 150.0 / (90 - crossover - 1);
  }
  const std::string head =
      " ++> Notice: Mean horizontal line tensions lie beyond the last row of the line\r\n     tables,";
  const std::size_t notice = said.find(head);
  ASSERT_NE(notice, std::string::npos) << said;
  EXPECT_NEAR(std::strtod(said.c_str() + notice + head.size(), nullptr), last_row, 0.01) << said;
  EXPECT_EQ(said.compare(notice + head.size() + 10, 126,
                         " m.ton, at the largest load of\r\n"
                         "     page 2, item 3 (Largest horizontal load of line tables),    150.00 m.ton:\r\n"
                         "     line   4:"),
            0)
      << said.substr(notice, 400);
  const std::size_t end = said.find("     the analysis starts again with a largest table load of", notice);
  ASSERT_NE(end, std::string::npos) << said;
  const std::string named = said.substr(notice, end - notice);
  for (int l = 1; l <= 12; ++l)
    EXPECT_EQ(named.find("line" + qio::fmt_i(l, 4) + ":") != std::string::npos, l >= 4 && l <= 9) << named;
  EXPECT_EQ(said.find("Notice: Mean horizontal", end), std::string::npos) << said;  // once grown, they hold

  const std::string mean = qtest::slurp(dir / "MEANOUT.qrpt");
  EXPECT_NE(mean.find(" ++> Note: The line tables of this analysis run to a largest horizontal load of\r\n"),
            std::string::npos)
      << mean;
  EXPECT_NE(mean.find(" m.ton of page 2, item 3 (Largest horizontal load of line tables).\r\n"), std::string::npos);
  EXPECT_EQ(mean.find("Warning: Mean horizontal"), std::string::npos);
  expect_straight_taut_tendons(dir, 419.77, 30.0);

  // The mean horizontal tensions against the last row of the grown tables.
  const std::vector<TableLevel> levels = table_levels(qtest::slurp(dir / "TLPOUT.qrpt"));
  ASSERT_GE(levels.size(), 2u);
  ASSERT_EQ(levels[0].rows.size(), 90u);
  const double last = levels[0].rows.back().horizontal;
  EXPECT_GT(last, 1.25 * 205.0);
  const std::size_t full = mean.find(">>> Estimated mean line conditions in specified environment");
  ASSERT_NE(full, std::string::npos);
  std::istringstream rows(mean.substr(full));
  std::string row;
  int lines = 0;
  double most = 0.0;
  while (std::getline(rows, row)) {
    int number = 0;
    char type = 0;
    double top = 0, anchor = 0, horizontal = 0;
    if (std::sscanf(row.c_str(), " %d/%c %lf %lf %lf", &number, &type, &top, &anchor, &horizontal) != 5) continue;
    ++lines;
    most = std::max(most, horizontal);
    EXPECT_LT(horizontal, last) << "line " << number;
  }
  EXPECT_EQ(lines, 12);
  EXPECT_GT(most, 200.0);

  // The rows past the old last row against the closed-form tendon.  A row's
  // horizontal and top tensions fix the tendon's shape (the fairlead tangent
  // V / H, the anchor tangent a weight w L / H below it): its closed-form
  // span must be the row's separation, and its height the level's vertical
  // separation, each to 0.01 m (the printed 0.01 m and the tables' solver,
  // which meets the height to 0.01 m).  The span holds the top tension
  // tight: a tonne more of it shortens the span by some x / T, 0.03 m at
  // 55 m and 1,600 t.
  const std::vector<truth::Segment> tendon{{419.77, 0.145, 1.0 / 0.563e-6}};
  int checked = 0;
  for (const TableLevel& level : levels) {
    for (const TableRow& r : level.rows) {
      if (r.horizontal <= last_row + 0.01) continue;
      const double fairlead = std::sqrt(r.top * r.top - r.horizontal * r.horizontal) / r.horizontal;
      const truth::Profile p = truth::from_bottom(tendon, r.horizontal, 0.0, fairlead - 0.145 * 419.77 / r.horizontal);
      SCOPED_TRACE("level " + std::to_string(level.vertical) + " H " + std::to_string(r.horizontal));
      EXPECT_NEAR(p.span, r.separation, 0.01);
      EXPECT_NEAR(p.height, level.vertical, 0.01);
      ++checked;
    }
  }
  EXPECT_GT(checked, 100);
  fs::remove_all(dir);
}

// The files a run left in `dir` and its folders, path -> bytes, without the
// case file and the program's own standard output and error.
qtest::FileSet run_files(const fs::path& dir) {
  return qtest::files_of(dir, [](const std::string& name) {
    return name == "TLPDAT" || name == "out" || name == "err" || name == "td_aux/Map_Inputs.key";
  });
}

// A run that grows its line tables leaves every file as a run of the case
// saved with the grown load from the start would leave it: the reports, the
// plot, motion and support files, the transcript from the grown run's start
// on (the attempts before it and the notice aside), the mean report but for
// its note of the grown tables; the case file stays as it was.  (The key of
// the mooring maps' inputs holds the case files, which differ in the load.)  The 230-knot
// wind carries the fairleads below the case's span before the mean tensions
// leave the tables, so the span grows both before and after the load does.
TEST_F(RangeTable, ARunWhoseTablesGrowLeavesTheFilesOfTheCaseSavedWithTheGrownLoad) {
  for (const char* name : {"example", "support-files"}) {
    SCOPED_TRACE(name);
    const fs::path base = fs::temp_directory_path() / ("quelda_grown_" + std::string(name) + std::to_string(::getpid()));
    const fs::path grown_dir = base / "grown", saved_dir = base / "saved";
    fs::create_directories(grown_dir);
    load(saved().at(name));
    tpcm().LWIND = 1;
    tpcm().WNDSPD = 230.0f;
    write_case(grown_dir / "TLPDAT", tpcm());
    const std::string case_bytes = qtest::slurp(grown_dir / "TLPDAT");
    ASSERT_EQ(qtest::run_program_in(QUELDA_RUN, grown_dir, "/dev/null", (grown_dir / "out").string(),
                                    (grown_dir / "err").string()),
              0)
        << qtest::slurp(grown_dir / "Diagnostics.qrpt");
    EXPECT_TRUE(qtest::same_bytes("TLPDAT", qtest::slurp(grown_dir / "TLPDAT"), case_bytes));
    const std::string said = qtest::slurp(grown_dir / "Diagnostics.qrpt");
    const std::string again = "     the analysis starts again with a largest table load of";
    const std::size_t at = said.rfind(again);
    ASSERT_NE(at, std::string::npos) << said;
    const float grown = std::strtof(said.c_str() + at + again.size(), nullptr);
    ASSERT_GT(grown, 150.0f);

    tpcm().TLOAD() = grown;
    ASSERT_EQ(run_case_in(saved_dir, tpcm()), 0);
    EXPECT_EQ(said.find(again, said.find(again) + 1), std::string::npos) << "grown once";

    qtest::FileSet from_grown = run_files(grown_dir), from_saved = run_files(saved_dir);
    ASSERT_GE(from_saved.size(), 10u);
    // The transcripts from the start of the grown tables' run.
    const std::string first_table = " >>> Preparing level  1 interpolation table";
    const std::size_t grown_start = said.find(first_table, at);
    const std::size_t saved_start = from_saved["Diagnostics.qrpt"].find(first_table);
    ASSERT_NE(grown_start, std::string::npos);
    ASSERT_NE(saved_start, std::string::npos);
    from_grown["Diagnostics.qrpt"].erase(0, grown_start);
    from_saved["Diagnostics.qrpt"].erase(0, saved_start);
    // The mean report's note of the grown tables.
    const std::string note =
        "\r\n ++> Note: The line tables of this analysis run to a largest horizontal load of\r\n" +
        qio::fmt_f(grown, 14, 2) + " m.ton to hold the mean horizontal line tensions, beyond the\r\n" +
        "        150.00 m.ton of page 2, item 3 (Largest horizontal load of line tables).\r\n\r\n";
    std::string& mean = from_grown["MEANOUT.qrpt"];
    const std::size_t n = mean.find(note);
    ASSERT_NE(n, std::string::npos);
    mean.erase(n, note.size());
    EXPECT_TRUE(qtest::same_files(from_grown, from_saved));
    fs::remove_all(base);
  }
}

// Tables grown past a tension from which a subline's strain falls with the
// tension would have the line statics solve where the law no longer holds a
// line: the 230-knot wind would grow the tables to some 266 t, and tendons
// with no breaking strength whose law a1 T + a2 T^2 turns at a1 / (2 |a2|) =
// 20,000 t pass the check before the run (100 x 150 t = 15,000 t) but not at
// the grown load (100 x 266 t).  The tables stay as they are, the transcript
// says why within 80 columns, and the mean report warns of the lines.
TEST_F(RangeTable, ALawThatTurnsShortOfTheGrownTablesStopsTheirGrowth) {
  load(saved().at("example"));
  tpcm().LWIND = 1;
  tpcm().WNDSPD = 230.0f;
  tpcm().TBRK[0][0] = 0.0f;
  const double a1 = tpcm().ALPHA[0][0][0];
  tpcm().ALPHA[0][0][1] = static_cast<float>(-a1 / (2.0 * 20000.0));
  const double turn = a1 / (2.0 * std::fabs(static_cast<double>(tpcm().ALPHA[0][0][1])));
  ASSERT_EQ(fatals_now(), 0) << screen();
  const fs::path dir = fs::temp_directory_path() / ("quelda_range_turn_" + std::to_string(::getpid()));
  ASSERT_EQ(run_case_in(dir, tpcm()), 0)
      << qtest::slurp(dir / "Diagnostics.qrpt");
  const std::string said = qtest::slurp(dir / "Diagnostics.qrpt");
  const std::size_t notice = said.find(" ++> Notice: Mean horizontal line tensions lie beyond the last row");
  ASSERT_NE(notice, std::string::npos) << said;
  EXPECT_EQ(said.find("the analysis starts again with a largest table load of"), std::string::npos) << said;
  const std::string why = "     the strain of line type 1, subline 1, falls with the tension from\r\n";
  const std::size_t at = said.find(why, notice);
  ASSERT_NE(at, std::string::npos) << said.substr(notice, 1000);
  const char* p = said.c_str() + at + why.size();
  char* end = nullptr;
  const double from = std::strtod(p, &end);
  EXPECT_NEAR(from, turn, 1.0e-4 * turn);
  const std::string mid = " m.ton on, a tension tables to";
  ASSERT_EQ(std::string(end, mid.size()), mid);
  const double wanted = std::strtod(end + mid.size(), &end);
  // A quarter above the largest mean tension at the last row, 143 t for
  // 150 t: the load somewhat above that.
  EXPECT_GT(wanted, 1.25 * 211.0);
  EXPECT_LT(wanted, 1.25 * 213.0 * 150.0 / 140.0);
  const std::string reach = " m.ton\r\n     would reach (the line statics solve for tensions up to";
  ASSERT_EQ(std::string(end, reach.size()), reach);
  const double limit = std::strtod(end + reach.size(), &end);
  EXPECT_NEAR(limit, 100.0 * wanted, 0.01);
  const std::string tail =
      " m.ton):\r\n     the tables grow no further; the analysis starts again to report them.\r\n\r\n";
  EXPECT_EQ(std::string(end, tail.size()), tail);
  // Its lines within 80 columns.
  std::istringstream lines(said.substr(at, static_cast<std::size_t>(end - said.c_str()) - at));
  std::string line;
  while (std::getline(lines, line)) EXPECT_LE(line.size(), 81u) << line;  // the CR aside
  const std::string mean = qtest::slurp(dir / "MEANOUT.qrpt");
  EXPECT_NE(mean.find(" ++> Warning: Mean horizontal line tensions lie beyond the last row of the line\r\n"),
            std::string::npos)
      << mean;
  EXPECT_EQ(mean.find("Note: The line tables of this analysis run"), std::string::npos);
  fs::remove_all(dir);
}

// Light tendons under a 150-knot wind and a 4-knot current, on a span of
// 15.36 m that the user set wide enough for their set-down: the Newton
// estimates on the way overshoot it by metres, but the equilibrium lies
// inside it, so the span stays as set (grown to 30.72 m, its layers lie so
// far apart that a tendon goes slack between two of them and the search
// fails).  The state is that of twelve straight taut tendons of one length,
// 420 m of vertical separation in still water: at the plan offset x the
// platform sinks by 420 - sqrt(420^2 - x^2), and the horizontal mooring
// force over the vertical one, less half the tendons' weight
// (12 x 419.921 m x 0.145 t/m), is the chord's slope.
TEST_F(RangeTable, AStormOnLightTendonsStaysOnASpanThatHoldsItsEquilibrium) {
  load(saved().at("light-pretension"));
  tpcm().LWIND = 1;
  tpcm().WNDSPD = 150.0f;
  tpcm().LCURNT = 1;
  tpcm().CURSPD = 4.0f;
  tpcm().ZSPAN = 15.36f;
  ASSERT_EQ(fatals_now(), 0) << screen();
  const fs::path dir = fs::temp_directory_path() / ("quelda_range_light_" + std::to_string(::getpid()));
  ASSERT_EQ(run_case_in(dir, tpcm()), 0)
      << qtest::slurp(dir / "Diagnostics.qrpt");
  EXPECT_EQ(qtest::slurp(dir / "Diagnostics.qrpt").find("Notice: A fairlead left"), std::string::npos);
  expect_straight_taut_tendons(dir, 419.921, 40.0);
  fs::remove_all(dir);
}

// Loads the bundled platform's tendons cannot hold: the run stops with the
// finding that names the load items and their mean forces, against what its
// twelve tendons give at the largest load of their tables (150 t on page 2).
// The current's force is checked against the drag of its effective area at
// the current's dynamic pressure (sea water of 1,025 kg per cubic metre).
TEST_F(RangeTable, LoadsTheTendonsCannotHoldStopWithAFindingThatNamesThem) {
  struct Case {
    const char* why;
    void (*set)(TPCM&);
    const char* names;
    const char* held_by = " from 12 lines each at its largest table load, ";
    // User tables beside the case (name, text), and a further line the
    // finding holds.
    std::vector<std::pair<std::string, std::string>> tables = {};
    const char* also = nullptr;
  };
  const Case cases[] = {
      // The sea of a user table is named by its file, not by the height it
      // does not use: a peak of 1E5 m2 s/rad, a significant height of some
      // 190 m, within the table's bound.
      {"a sea of WAVSPEC.txt peaking at 1E5 m2 s/rad",
       [](TPCM& t) {
         t.LRANDM = 1;
         t.WAVTYP = 7;
       },
       "     waves: the sea of WAVSPEC.txt (page 18), SWELHT, SWELHT2 on page 19; WVFCX, WVFCY, WVDGCX, WVDGCY on "
       "page 13: ",
       " from 12 lines each at its largest table load, ", {{"WAVSPEC.txt", "3\n0.1 0\n0.6 1E5\n3.0 0\n"}}},
      // Each load names the user tables it takes its coefficients or its
      // profile from.
      {"a sea of WAVSPEC.txt with the drift coefficients of DRFTCOFS.txt",
       [](TPCM& t) {
         t.LRANDM = 1;
         t.WAVTYP = 7;
         t.LWVCOF() = 0x111;
       },
       "     waves: the sea of WAVSPEC.txt (page 18), SWELHT, SWELHT2 on page 19; WVFCX, WVFCY, WVDGCX, WVDGCY on "
       "page 13; DRFTCOFS.txt: ",
       " from 12 lines each at its largest table load, ",
       {{"WAVSPEC.txt", "3\n0.1 0\n0.6 1E5\n3.0 0\n"},
        {"DRFTCOFS.txt", "2 2\n0\n0.0 1 0 0\n3.0 1 0 0\n360\n0.0 1 0 0\n3.0 1 0 0\n"}}},
      // Some 55,000 t: a coefficient of 10 on the head-on area of the case
      // above.
      {"a 2-knot current of CRNTPROF.txt and CRNTCOFS.txt, Cx 10 on 1e5 square metres, a wind of WINDCOFS.txt",
       [](TPCM& t) {
         t.LCURNT = 1;
         t.CURSPD = 2.0f;
         t.XCURAR() = 1.0e5f;
         t.LCSTCR = 3;
         t.LCBARG() = 0x222;
         t.LWBARG() = 0x222;
       },
       "     current: Current speed (CURSPD), profile (CRNTPROF.txt) on page 15; XCURAR, YCURAR, CURFAC on page 13; "
       "CRNTCOFS.txt: ",
       " from 12 lines each at its largest table load, ",
       {{"CRNTPROF.txt", "2\n10 2 180\n400 2 180\n"},
        {"CRNTCOFS.txt", "2\n0 10 1 0\n360 10 1 0\n"},
        {"WINDCOFS.txt", "2\n0 1 1 0\n360 1 1 0\n"}},
       "     wind: Wind speed (WNDSPD) on page 14; XWNDAR, YWNDAR, WNDFAC on page 13; WINDCOFS.txt: "},
      // Some 5,500 t on twelve tendons of 1,000 t: 25 degrees off the
      // vertical, 180 m off station.
      {"a 2-knot current on a head-on area of 1e5 square metres, some 5,500 t",
       [](TPCM& t) {
         t.LCURNT = 1;
         t.CURSPD = 2.0f;
         t.XCURAR() = 1.0e5f;
       },
       "     current: Current speed (CURSPD), profile (VELI) on page 15; XCURAR, YCURAR, CURFAC on page 13: "},
      {"an auxiliary force of 10,000 t",
       [](TPCM& t) {
         t.AUXFRC() = 1;
         t.XVFRC() = 1.0e4f;
         t.YVFRC() = 0.0f;
       },
       "     auxiliary forces: XVFRC, YVFRC, VESMOM (and of sets 2, 3) on page 11: 1e+04 t"},
      // The excluded lines hold nothing: the nine left are counted.
      {"an auxiliary force of 10,000 t on the tendons left by a column's three excluded",
       [](TPCM& t) {
         t.AUXFRC() = 1;
         t.XVFRC() = 1.0e4f;
         t.YVFRC() = 0.0f;
         t.IDEXCLUDE1 = 0x7;
         t.NEXCLUDE = 3;
       },
       "     auxiliary forces: XVFRC, YVFRC, VESMOM (and of sets 2, 3) on page 11: 1e+04 t",
       " from 9 lines each at its largest table load, "},
      {"an auxiliary yaw moment of 1e7 t m, a hundred times what the tendons give on their 40 m radius",
       [](TPCM& t) {
         t.AUXFRC() = 1;
         t.XVFRC() = 1.0f;
         t.VESMOM() = 1.0e7f;
       },
       "     auxiliary forces: XVFRC, YVFRC, VESMOM (and of sets 2, 3) on page 11: "},
  };
  const fs::path base = fs::temp_directory_path() / ("quelda_range_loads_" + std::to_string(::getpid()));
  int k = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.why);
    load(saved().at("example"));
    c.set(tpcm());
    ASSERT_EQ(fatals_now(), 0) << screen();
    const fs::path dir = base / std::to_string(k++);
    fs::create_directories(dir);
    for (const auto& [name, text] : c.tables) std::ofstream(dir / name, std::ios::binary) << text;
    EXPECT_EQ(run_case_in(dir, tpcm()), 1);
    const std::string said = qtest::slurp(dir / "Diagnostics.qrpt");
    EXPECT_NE(said.find(" ++> Fatal Warning: The tendons cannot hold the mean environmental loads: "), std::string::npos)
        << said;
    EXPECT_NE(said.find(c.held_by), std::string::npos) << said;
    EXPECT_NE(said.find("(Largest horizontal load of line tables (TLOAD) on page 2)"), std::string::npos) << said;
    const std::size_t at = said.find(c.names);
    ASSERT_NE(at, std::string::npos) << said;
    if (c.also) {
      EXPECT_NE(said.find(c.also), std::string::npos) << said;
    }
    EXPECT_EQ(said.find("to Continue"), std::string::npos) << said;  // no question
    if (std::string(c.why).starts_with("a 2-knot current")) {
      const double v = 2.0 * 1852.0 / 3600.0;  // m/s
      const double cx = std::string(c.why).find("Cx 10") != std::string::npos ? 10.0 : 1.0;
      const double drag = 0.5 * 1025.0 * v * v * cx * 1.0e5 / 9806.65;  // tonnes
      const double printed = std::strtod(said.c_str() + at + std::string(c.names).size(), nullptr);
      EXPECT_NEAR(printed, drag, 0.05 * drag) << said;
    }
  }
  fs::remove_all(base);
}

// The top tensions of the still-water line conditions of MEANOUT.qrpt, by
// line, and the first (global) value of the mean-offset row that starts with
// `row` ("Trim Displacement", "Heel Displacement").
std::map<int, double> still_water_tensions(const std::string& meanout) {
  std::map<int, double> top;
  const std::size_t from = meanout.find(">>> User-specified still-water line conditions");
  const std::size_t to = meanout.find("IIb.", from);
  if (from == std::string::npos) return top;
  std::istringstream in(meanout.substr(from, to == std::string::npos ? std::string::npos : to - from));
  std::string line;
  while (std::getline(in, line)) {
    int number = 0;
    char type = 0;
    double tension = 0.0;
    if (std::sscanf(line.c_str(), " %d/%c %lf", &number, &type, &tension) == 3) top[number] = tension;
  }
  return top;
}
double mean_offset(const std::string& meanout, const std::string& row) {
  const std::size_t at = meanout.find(row + "  (deg)");
  if (at == std::string::npos) return NAN;
  return std::strtod(meanout.c_str() + at + row.size() + 8, nullptr);
}

// A static trim or heel of the bundled platform (twelve tendons of 1,000 t
// pretension, 420 m long, fairleads 25.7-30.6 m out along x and y).  Its
// tendons hold it level: a tilt t (bow down) lowers a fairlead at x by
// x sin t, a heel h (starboard down) raises one at y by y sin h, and the
// tendon, a straight elastic bar of compliance alpha per tonne over its
// length L, loses x sin t / (alpha L) of its tension.  At 0.25 degrees the
// still-water tensions are the level platform's so changed, 430-1,570 t; the mean equilibrium turns
// the platform back to level (the tendons' tilt stiffness, some 4e7 t m/rad,
// is a hundred times the hull's), so the mean trim or heel of the full
// environment differs from the level platform's by minus the tilt.  At one
// degree the lowered fairleads drop 0.45-0.53 m, more than twice their
// tendons' 0.24 m stretch at pretension: those tendons are slack, and the run
// stops on the finding that names the trim and heel, without a question.
TEST_F(RangeTable, ATiltTheTendonsHoldRunsAndOneThatSlackensThemIsNamed) {
  struct Case {
    const char* why;
    float trim, heel;
    int status;
  };
  const Case cases[] = {
      {"level", 0.0f, 0.0f, 0},
      {"bow up a quarter of a degree", -0.25f, 0.0f, 0},
      {"heeled to starboard a quarter of a degree", 0.0f, 0.25f, 0},
      {"bow up a degree: six tendons slack", -1.0f, 0.0f, 1},
      {"heeled to port a degree: six tendons slack", 0.0f, -1.0f, 1},
  };
  const fs::path base = fs::temp_directory_path() / ("quelda_range_tilt_" + std::to_string(::getpid()));
  std::map<int, double> level;  // the level platform's still-water tensions
  double level_trim = NAN, level_heel = NAN;
  int k = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.why);
    load(saved().at("example"));
    TPCM& t = tpcm();
    t.TRIMDG() = c.trim;
    t.HEELDG() = c.heel;
    ASSERT_EQ(fatals_now(), 0) << screen();
    ASSERT_EQ(t.NUNTS, 1);
    ASSERT_EQ(t.NTYP, 1);
    ASSERT_EQ(t.NELEM[0], 1);  // one subline of linear compliance
    ASSERT_EQ(t.ALPHA[0][0][1], 0.0f);
    const fs::path dir = base / std::to_string(k++);
    ASSERT_EQ(run_case_in(dir, t),
              c.status)
        << qtest::slurp(dir / "Diagnostics.qrpt");
    const std::string said = qtest::slurp(dir / "Diagnostics.qrpt");
    EXPECT_EQ(said.find("to Continue"), std::string::npos) << said;  // no question
    if (c.status != 0) {
      EXPECT_NE(said.find(" ++> FATAL error: Trim angle (TRIMDG) and heel angle (HEELDG) on page 8 are"),
                std::string::npos)
          << said;
      // The first line whose fairlead the tilt lowers (bow down lowers x > 0,
      // starboard down lowers y < 0).
      int first_lowered = 0;
      for (int l = t.NLIN; l >= 1; --l)
        if (t.RFLD[l - 1][0] * c.trim - t.RFLD[l - 1][1] * c.heel > 0.0f) first_lowered = l;
      EXPECT_NE(said.find(" deg; at them 6 tendons, line " + std::to_string(first_lowered) +
                          " the first, are slack:\r\n     they reach their anchors without tension.\r\n"),
                std::string::npos)
          << said;
      EXPECT_NE(qtest::slurp(dir / "err").find("(TRIMDG)"), std::string::npos);
      continue;
    }
    const std::string meanout = qtest::slurp(dir / "MEANOUT.qrpt");
    const std::map<int, double> top = still_water_tensions(meanout);
    ASSERT_EQ(top.size(), 12u) << meanout;
    const double st = std::sin(c.trim * M_PI / 180.0), sh = std::sin(c.heel * M_PI / 180.0);
    for (const auto& [line, tension] : top) {
      SCOPED_TRACE(line);
      const float* r = t.RFLD[line - 1];
      // A taut tendon of one linear subline stretches by alpha L times its
      // mean tension, its top tension less half its weight: raising its
      // fairlead by `lift` adds lift / (alpha L) to the tension all along it.
      const double lift = -r[0] * st + r[1] * sh;
      const double gain = lift / (t.ALPHA[0][0][0] * t.SLEN[0][0]);
      if (level.empty()) {
        EXPECT_NEAR(tension, 1000.0, 0.5);  // the level platform's pretension
        continue;
      }
      // A tendon's tension reads its fairlead's height above the anchor, 420 m
      // held in single precision (3e-5 m, 0.13 t): the tilted platform's
      // tensions sit within a few such steps of the closed form.
      EXPECT_NEAR(tension - level.at(line), gain, 0.005 * std::fabs(gain) + 0.5);
    }
    const double trim = mean_offset(meanout, "Trim Displacement"), heel = mean_offset(meanout, "Heel Displacement");
    if (c.trim == 0.0f && c.heel == 0.0f) {
      level = top;
      level_trim = trim;
      level_heel = heel;
    } else {
      EXPECT_NEAR(trim - level_trim, -c.trim, 0.011) << meanout;
      EXPECT_NEAR(heel - level_heel, -c.heel, 0.011) << meanout;
    }
  }
  fs::remove_all(base);
}

}  // namespace range_table_test

namespace range_table_test {

// Lines the tilt cannot leave slack: a catenary of chain to an anchor 1,000 m
// out starts under horizontal load (45 t: a 1,200 m line of 0.145 t/m over
// 420 m of height hangs 650 m of it with 550 m on the sea floor at that
// load) whatever the trim and heel, and runs to the end; an excluded (broken)
// tendon carries nothing, and the finding names only the slack tendons left.
TEST_F(RangeTable, ATiltJudgesTheLinesAtTheirStartAndLeavesOutExcludedOnes) {
  struct Case {
    const char* why;
    float trim, heel;
    bool catenary, exclude_first_lowered;
    int status;
  };
  const Case cases[] = {
      {"catenaries, level", 0.0f, 0.0f, true, false, 0},
      {"catenaries, heeled half a degree", 0.0f, 0.5f, true, false, 0},
      {"catenaries, trimmed bow up 10 degrees", -10.0f, 0.0f, true, false, 0},
      {"tendons, bow up a degree, the first lowered one excluded", -1.0f, 0.0f, false, true, 1},
  };
  const fs::path base = fs::temp_directory_path() / ("quelda_range_start_" + std::to_string(::getpid()));
  int k = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.why);
    load(saved().at("example"));
    TPCM& t = tpcm();
    ASSERT_EQ(t.NUNTS, 1);
    ASSERT_EQ(t.NTYP, 1);
    t.TRIMDG() = c.trim;
    t.HEELDG() = c.heel;
    if (c.catenary) {
      t.LODTYP = 1;  // horizontal distance to the anchor
      t.SLEN[0][0] = 1200.0f;
      t.ALPHA[0][0][0] = 1.0e-5f;
      for (int i = 0; i < t.NLIN; ++i) t.HTENS[i] = 1000.0f;
    }
    // The lines the tilt lowers (bow down lowers x > 0, starboard down y < 0).
    std::vector<int> lowered;
    for (int l = 1; l <= t.NLIN; ++l)
      if (t.RFLD[l - 1][0] * c.trim - t.RFLD[l - 1][1] * c.heel > 0.0f) lowered.push_back(l);
    if (c.exclude_first_lowered) {
      ASSERT_EQ(lowered.size(), 6u);
      t.IDEXCLUDE1 |= 1 << (lowered[0] - 1);
      t.NEXCLUDE = 1;
    }
    ASSERT_EQ(fatals_now(), 0) << screen();
    const fs::path dir = base / std::to_string(k++);
    EXPECT_EQ(run_case_in(dir, t),
              c.status)
        << qtest::slurp(dir / "Diagnostics.qrpt");
    const std::string said = qtest::slurp(dir / "Diagnostics.qrpt");
    if (c.status == 0) {
      EXPECT_EQ(said.find("(HEELDG)"), std::string::npos) << said;
    } else {
      EXPECT_NE(said.find(" deg; at them 5 tendons, line " + std::to_string(lowered[1]) + " the first, are slack:"),
                std::string::npos)
          << said;
    }
  }
  fs::remove_all(base);
}

}  // namespace range_table_test

namespace range_table_test {

// Lines excluded from the analysis as broken (page 3 item 10) on the bundled
// platform: twelve vertical tendons of 1,000 t, three at each column, on a
// plan radius of 40 m at 40, 45, 50 degrees and the same about the other
// columns (lines 4-6 at x < 0, y > 0; 7-9 at x < 0, y < 0; 10-12 at x > 0,
// y < 0).  A set that leaves tendons around the centre of gravity runs to the
// end, and the quiescent surge stiffness is that of the tendons left: a
// vertical tendon of immersed weight w hanging its height h from a top
// tension T (anchor T - w h) is a taut string whose lateral stiffness is
// w / ln(T / (T - w h)) (about T / h).  A set that leaves no line, a single
// tendon, one half of the platform or two tendons far off to one side cannot
// hold it: the tendons' pull acts away from the centre of gravity, and the
// hull must carry the moment by tilting; the search finds no position, and
// the run stops on a finding that names the tendons left and the least
// distance of their pull from the centre of gravity, without a question.
// Tendons a little to one side stand tilted: two tendons 8 m off, where the
// small-angle estimate atan(P d / (D (KM - KG) + P KG)) says 6 degrees, are
// solved.  Catenaries to distant anchors (the tilt's above) left pulling
// within one half-turn of directions let the platform drift until they go
// slack: the same kind of finding.  Tendons whose anchors lie a few metres
// off their fairleads, all the same way (departure angles all 0), stand over
// them: with one excluded the run ends.  With nothing left or every fairlead
// on the vertical axis through the centre of gravity (no stiffness in yaw)
// the run stops before the search, unless the dynamic heading control holds
// the heading.
TEST_F(RangeTable, ExcludedLinesMustLeaveTendonsThatHoldThePlatform) {
  struct Case {
    const char* why;
    float trim;
    std::vector<int> excluded;
    bool on_the_axis;  // every fairlead moved onto the vertical axis through G
    int status;
    const char* finding;  // the start of the finding (lines joined), or none
    double distance;      // the least distance of the tendons' pull from G, m (0: not checked)
    bool catenary = false;  // chain catenaries to anchors 1,000 m out along the departure angles
    float turn7 = 0.0f;     // tendon 7's fairlead turned this far (deg) counter-clockwise on its radius
    bool offset = false;    // every anchor 6 m off its fairlead, departure angles all 0
    bool heading = false;   // dynamic heading control on, a torsional spring of 5,000 t m/rad
  };
  const Case cases[] = {
      {"one tendon excluded", 0.0f, {1}, false, 0, nullptr, 0},
      {"two of a column's three", 0.0f, {4, 5}, false, 0, nullptr, 0},
      {"a column's three", 0.0f, {1, 2, 3}, false, 0, nullptr, 0},
      {"two opposite columns", 0.0f, {4, 5, 6, 10, 11, 12}, false, 0, nullptr, 0},
      {"two tendons left on a diagonal", 0.0f, {1, 3, 4, 5, 6, 7, 9, 10, 11, 12}, false, 0, nullptr, 0},
      {"tendons 1 and 9 left, 3.5 m off G", 0.0f, {2, 3, 4, 5, 6, 7, 8, 10, 11, 12}, false, 0, nullptr, 0},
      {"every line", 0.0f, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12}, false, 1,
       " ++> Fatal Warning: Excluded (broken) lines (NEXCLUDE) on page 3 is 12; it must be fewer than the "
       "12 lines of the mooring (with every line excluded nothing holds the vessel).",
       0},
      {"every line, bow up a degree", -1.0f, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12}, false, 1,
       " ++> Fatal Warning: Excluded (broken) lines (NEXCLUDE) on page 3 is 12;", 0},
      {"all but tendon 1", 0.0f, {2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12}, false, 1,
       " ++> FATAL error: The tendon left in the mooring, line 1 (the others excluded on page 3 item 10), stands "
       "to one side of the centre of gravity: its pull acts at least 40.00 m from it in plan, and the equilibrium "
       "search finds no position at which they hold the platform.",
       40.0},
      {"all but tendon 5", 0.0f, {1, 2, 3, 4, 6, 7, 8, 9, 10, 11, 12}, false, 1,
       " ++> FATAL error: The tendon left in the mooring, line 5 (the others",
       40.0},
      {"the x > 0 half", 0.0f, {1, 2, 3, 10, 11, 12}, false, 1,
       " ++> FATAL error: The 6 tendons left in the mooring, lines 4, 5, 6, 7, 8 and 9 (the others excluded on "
       "page 3 item 10), stand to one side of the centre of gravity: their pull acts at least",
       25.712},
      {"the y < 0 half", 0.0f, {7, 8, 9, 10, 11, 12}, false, 1,
       " ++> FATAL error: The 6 tendons left in the mooring, lines 1, 2, 3, 4, 5 and 6 (the others", 25.712},
      {"tendons 3 and 4 left", 0.0f, {1, 2, 5, 6, 7, 8, 9, 10, 11, 12}, false, 1,
       " ++> FATAL error: The 2 tendons left in the mooring, lines 3 and 4 (the others", 30.642},
      {"bow up a degree, the six lowered tendons excluded", -1.0f, {4, 5, 6, 7, 8, 9}, false, 1,
       " ++> FATAL error: The 6 tendons left in the mooring, lines 1, 2, 3, 10, 11 and 12 (the others", 0},
      {"bow up a degree, all but tendon 1", -1.0f, {2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12}, false, 1,
       " ++> FATAL error: The tendon left in the mooring, line 1 (the others", 0},
      {"catenaries, a column's three", 0.0f, {1, 2, 3}, false, 0, nullptr, 0, true},
      {"catenaries, the x > 0 half", 0.0f, {1, 2, 3, 10, 11, 12}, false, 1,
       " ++> FATAL error: The 6 lines left in the mooring, lines 4, 5, 6, 7, 8 and 9 (the others excluded on page 3 "
       "item 10), pull towards one side only: their departure angles run from 130.0 to 230.0 deg, nothing "
       "pulls back the other way, and the equilibrium search finds no position at which they hold the platform.",
       0, true},
      {"catenaries, the y < 0 half", 0.0f, {7, 8, 9, 10, 11, 12}, false, 1,
       " ++> FATAL error: The 6 lines left in the mooring, lines 1, 2, 3, 4, 5 and 6 (the others excluded on page 3 "
       "item 10), pull towards one side only: their departure angles run from 40.0 to 140.0 deg",
       0, true},
      {"catenaries, all but line 1", 0.0f, {2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12}, false, 1,
       " ++> FATAL error: The line left in the mooring, line 1 (the others excluded on page 3 item 10), pulls "
       "towards one side only: its departure angle is 40.0 deg",
       0, true},
      {"tendons 1 and 7 left, 7 turned 22 deg: 8 m off G", 0.0f, {2, 3, 4, 5, 6, 8, 9, 10, 11, 12}, false, 0,
       nullptr, 0, false, 22.0f},
      {"tendons 1 and 7 left, 7 turned 30 deg: 10 m off G", 0.0f, {2, 3, 4, 5, 6, 8, 9, 10, 11, 12}, false, 1,
       " ++> FATAL error: The 2 tendons left in the mooring, lines 1 and 7 (the others excluded on page 3 item 10), "
       "stand to one side of the centre of gravity: their pull acts at least",
       10.353, false, 30.0f},
      {"offset tendons, one excluded", 0.0f, {1}, false, 0, nullptr, 0, false, 0.0f, true},
      {"every fairlead on the axis", 0.0f, {}, true, 1,
       " ++> Fatal Warning: Plan distance of the farthest fairlead from the centre of gravity (RFLD) on page 3 is "
       "0; it must be above 0.072: with every fairlead on the vertical axis through the centre of gravity the "
       "mooring gives no stiffness in yaw.",
       0},
      {"every fairlead on the axis, heading control on", 0.0f, {}, true, 0, nullptr, 0, false, 0.0f, false, true},
      {"every fairlead on the axis, two lines excluded, heading control on", 0.0f, {1, 2}, true, 0, nullptr, 0,
       false, 0.0f, false, true},
      {"every fairlead on the axis, two lines excluded", 0.0f, {1, 2}, true, 1,
       " ++> Fatal Warning: Excluded (broken) lines (NEXCLUDE) on page 3 is 2; it must be a set that leaves "
       "a line whose fairlead (page 3 item 3) lies off the vertical axis through the centre of gravity: with every "
       "line left on it the mooring gives no stiffness in yaw.",
       0},
  };
  const fs::path base = fs::temp_directory_path() / ("quelda_range_excluded_" + std::to_string(::getpid()));
  int k = 0;
  // One case; an assertion ends only its own case.
  auto check = [&](const Case& c) {
    load(saved().at("example"));
    TPCM& t = tpcm();
    ASSERT_EQ(t.NUNTS, 1);
    ASSERT_EQ(t.NLIN, 12);
    ASSERT_EQ(t.NTYP, 1);
    t.TRIMDG() = c.trim;
    if (c.catenary) {  // as the tilt's catenaries above
      t.LODTYP = 1;
      t.SLEN[0][0] = 1200.0f;
      t.ALPHA[0][0][0] = 1.0e-5f;
      for (int i = 0; i < t.NLIN; ++i) t.HTENS[i] = 1000.0f;
    }
    if (c.turn7 != 0.0f) {
      const double a = (220.0 + c.turn7) * M_PI / 180.0;
      t.RFLD[6][0] = static_cast<float>(40.0 * std::cos(a));
      t.RFLD[6][1] = static_cast<float>(40.0 * std::sin(a));
    }
    if (c.offset) {
      t.LODTYP = 1;  // the separation from the anchor
      for (int i = 0; i < t.NLIN; ++i) {
        t.HTENS[i] = 6.0f;
        t.ANGDEP[i] = 0.0f;
      }
    }
    if (c.heading) {
      t.DPAFLG() = 1;
      t.DPASPR() = 5000.0f;
    }
    for (int l : c.excluded) t.IDEXCLUDE1 |= 1 << (l - 1);
    t.NEXCLUDE = static_cast<int>(c.excluded.size());
    if (c.on_the_axis) {
      for (int l = 1; l <= t.NLIN; ++l) {
        t.RFLD[l - 1][0] = t.RFLD[l - 1][1] = 0.0f;
        t.RFLD[l - 1][2] = 0.001f;  // a fairlead at the origin is one not given
      }
    }
    const fs::path dir = base / std::to_string(k++);
    EXPECT_EQ(run_case_in(dir, t),
              c.status)
        << qtest::slurp(dir / "Diagnostics.qrpt");
    const std::string said = qtest::slurp(dir / "Diagnostics.qrpt");
    EXPECT_EQ(said.find("to Continue"), std::string::npos) << said;  // no question
    EXPECT_EQ(said.find("Null Determinant"), std::string::npos) << said;
    if (c.status != 0) {
      // The finding as one text: its lines joined.
      std::string text = said;
      for (std::size_t at; (at = text.find("\r\n     ")) != std::string::npos;) text.replace(at, 7, " ");
      const std::size_t at = text.find(c.finding);
      ASSERT_NE(at, std::string::npos) << said;
      // No equilibrium reported.
      EXPECT_EQ(qtest::slurp(dir / "MEANOUT.qrpt").find("Full-Environment"), std::string::npos);
      if (c.distance > 0.0) {
        const std::size_t least = text.find("acts at least", at);
        ASSERT_NE(least, std::string::npos) << said;
        const double d = std::strtod(text.c_str() + least + 13, nullptr);
        EXPECT_NEAR(d, c.distance, 0.01) << said;
      }
      return;
    }
    EXPECT_TRUE(fs::exists(dir / "MEANOUT.qrpt"));
    if (c.heading) {
      // Lines through the centre of gravity give nothing in yaw; the heading
      // control's spring gives it all, 5,000 t m/rad = 87.27 t m/deg.
      const std::string meanout = qtest::slurp(dir / "MEANOUT.qrpt");
      const std::size_t full = meanout.find("Full-Environment");
      ASSERT_NE(full, std::string::npos) << meanout;
      const std::size_t mooring = meanout.find("Mz (ton-m/deg; Mooring)", full);
      const std::size_t control = meanout.find("Mz (ton-m/deg; Environment)", full);
      ASSERT_NE(mooring, std::string::npos) << meanout;
      ASSERT_NE(control, std::string::npos) << meanout;
      EXPECT_NEAR(std::strtod(meanout.c_str() + mooring + 23, nullptr), 0.0, 0.005) << meanout;
      EXPECT_NEAR(std::strtod(meanout.c_str() + control + 27, nullptr), 5000.0 * M_PI / 180.0, 0.01) << meanout;
      return;
    }
    if (c.catenary || c.turn7 != 0.0f || c.offset) return;
    // The quiescent surge stiffness against the taut strings of the tendons
    // left, each at its still-water tension.
    const std::string meanout = qtest::slurp(dir / "MEANOUT.qrpt");
    const std::size_t slope_at = meanout.find("X  (m.ton/m.; Mooring)");
    ASSERT_NE(slope_at, std::string::npos) << meanout;
    const double slope = std::strtod(meanout.c_str() + slope_at + 22, nullptr);
    const double w = t.WETWT[0][0], h = t.ANCHT0 - t.DRAFT() + t.RFLD[0][2];
    ASSERT_NEAR(h, 420.0, 0.01);
    double strings = 0.0;
    int taut = 0;
    for (const auto& [line, top] : still_water_tensions(meanout)) {
      const bool out = std::find(c.excluded.begin(), c.excluded.end(), line) != c.excluded.end();
      EXPECT_EQ(top == 0.0, out) << line;
      if (out) continue;
      strings += w / std::log(top / (top - w * h));
      ++taut;
    }
    EXPECT_EQ(taut, 12 - static_cast<int>(c.excluded.size()));
    EXPECT_NEAR(slope, strings, 0.004 * strings + 0.01) << meanout;
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.why);
    check(c);
  }
  fs::remove_all(base);
}

// A compliant line (1,000 m, strain 1e-4 a tonne, 0.145 t/m) to anchors
// 1,020 m out spans at most 1,000 (1 + 1e-4 x 150) = 1,015 m under the
// case's table load of 150 t, but it is no case that cannot be set up: the
// run grows its tables (to some 1,200 t) and ends normally, its still-water
// line the elastic catenary that spans the anchor distance.  Only a distance
// no load page 2 admits could span is refused before the run.
TEST_F(RangeTable, AnAnchorPastTheReachOfTheCasesTableLoadRunsOnGrownTables) {
  load(saved().at("example"));
  TPCM& t = tpcm();
  ASSERT_EQ(t.NTYP, 1);
  ASSERT_EQ(t.NELEM[0], 1);
  ASSERT_FLOAT_EQ(t.TLOAD(), 150.0f);
  t.LODTYP = 1;
  t.SLEN[0][0] = 1000.0f;
  t.ALPHA[0][0][0] = 1.0e-4f;
  t.TBRK[0][0] = 1.0e4f;
  for (int i = 0; i < t.NLIN; ++i) t.HTENS[i] = 1020.0f;
  ASSERT_EQ(fatals_now(), 0) << screen();
  const fs::path dir = fs::temp_directory_path() / ("quelda_range_compliant_" + std::to_string(::getpid()));
  ASSERT_EQ(run_case_in(dir, t), 0) << qtest::slurp(dir / "Diagnostics.qrpt");
  const std::string mean = qtest::slurp(dir / "MEANOUT.qrpt");
  EXPECT_NE(mean.find("The line tables of this analysis run to a largest horizontal load of"), std::string::npos)
      << mean;
  // Line 1 of the still-water profile against the closed-form catenary of
  // its horizontal tension and anchor tangent: it spans the anchor distance
  // and the depth it descends (a tonne of tension moves the span by some
  // 0.1 m).
  const std::size_t at = mean.find("\n   1/a ");
  ASSERT_NE(at, std::string::npos) << mean;
  double top = 0, anchor = 0, h = 0, x = 0;
  ASSERT_EQ(std::sscanf(mean.c_str() + at + 9, "%lf %lf %lf %lf", &top, &anchor, &h, &x), 4) << mean;
  EXPECT_NEAR(x, 1020.0, 0.01);
  EXPECT_GT(h, 200.0);  // 1,000 (1 + 1e-4 H) >= 1,020
  const std::vector<truth::Segment> line{{1000.0, 0.145, 1.0e4}};
  const truth::Profile p = truth::from_bottom(line, h, 0.0, std::sqrt(anchor * anchor - h * h) / h);
  EXPECT_NEAR(p.span, 1020.0, 0.5);
  EXPECT_NEAR(p.height, 420.0, 0.5);  // the example's fairleads 420 m above the anchors
  fs::remove_all(dir);
}

// A sea of the legacy custom spectrum hides its height on page 18: the
// densities give it (4 sqrt(m0), here some 0.83 m, below the example's 2 m
// swell, which dominates).  Whatever the hidden item holds, 0 as the checks
// now admit or the example's 8, the analysis is the same: the sea's
// slow-drift forces are taken, the dominant system is the swell, the support
// files give the sea the height of its densities (and so does the wave
// environment's id in their heads), and every file the run leaves agrees,
// clock lines aside.
TEST_F(RangeTable, TheHeightAPageHidesChangesNoReport) {
  const fs::path base = fs::temp_directory_path() / ("quelda_range_hidden_height_" + std::to_string(::getpid()));
  qtest::FileSet first;
  for (const float hidden : {0.0f, 8.0f}) {
    SCOPED_TRACE(hidden);
    load(saved().at("support-files"));
    TPCM& t = tpcm();
    ASSERT_EQ(t.LRANDM, 1);
    ASSERT_EQ(t.LSWELL, 1);
    t.WAVTYP = 8;
    for (int i = 0; i < t.NWP; ++i) {
      const double x = (static_cast<double>(t.T[i]) - 14.0) / 1.5;
      t.USRPSD[i] = static_cast<float>(0.5 * std::exp(-x * x));
    }
    t.SWHT[0] = hidden;
    ASSERT_EQ(fatals_now(), 0) << screen();
    const fs::path dir = base / std::to_string(static_cast<int>(hidden));
    ASSERT_EQ(run_case_in(dir, t), 0) << qtest::slurp(dir / "Diagnostics.qrpt");
    const qtest::FileSet files = run_files(dir);
    ASSERT_GE(files.size(), 35u);
    ASSERT_TRUE(files.count("td_aux/TD_Environment.kvsm"));
    const std::string& environment = files.at("td_aux/TD_Environment.kvsm");
    EXPECT_NE(environment.find("      Waves  8        0.0000000000"), std::string::npos) << environment;
    EXPECT_NE(environment.find("        0.83"), std::string::npos) << environment;
    if (first.empty()) {
      first = files;
      continue;
    }
    EXPECT_TRUE(qtest::same_files(files, first));
  }
  fs::remove_all(base);
}

}  // namespace range_table_test

