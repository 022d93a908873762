// The bundled example examples/tlp: the editor quelda, fed the committed
// answer stream, builds the tension-leg platform case in a temporary working
// directory, and the analysis program quelda-run analyses it.  Both programs
// run as built executables; their reports are checked against closed forms of
// taut tendons computed here from the saved case.
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cctype>
#include <chrono>
#include <cmath>
#include <cstddef>
#include <csignal>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <iterator>
#include <map>
#include <memory>
#include <numbers>
#include <optional>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "analysis/phase_table.h"
#include "app/analysis_phases.h"
#include "lowfreq/driver/qdynam.h"
#include "linedyn/small_motion_damping.h"
#include "session/case_record.h"
#include "runs.h"
#include "support/same_files.h"
#include "support/slurp.h"
#include "support/spawn.h"
#include "support/split_lines.h"

extern char** environ;

namespace fs = std::filesystem;

namespace {

using qtest::slurp;

bool has(const std::string& text, const std::string& piece) { return text.find(piece) != std::string::npos; }

// Runs `program` with no arguments in `dir`, standard input from `input`,
// standard output and error into files of `dir`; returns the exit status.
int run_program(const std::string& program, const fs::path& dir, const fs::path& input, const std::string& tag) {
  return qtest::run_program_in(program, dir, input, (dir / (tag + ".out")).string(), (dir / (tag + ".err")).string());
}

// The saved case file read back into a case record, word by word (big-endian).
std::unique_ptr<TPCM> read_case(const fs::path& file) {
  const std::string bytes = slurp(file);
  if (bytes.size() != 4u * kCaseImageWords) return nullptr;
  auto t = std::make_unique<TPCM>();
  const auto* p = reinterpret_cast<const unsigned char*>(bytes.data());
  for (int k = 1; k <= kCaseImageWords; ++k, p += 4) {
    const std::uint32_t w = (std::uint32_t{p[0]} << 24) | (std::uint32_t{p[1]} << 16) | (std::uint32_t{p[2]} << 8) |
                            std::uint32_t{p[3]};
    t->set_word(k, static_cast<std::int32_t>(w));
  }
  return t;
}

// What the two runs left behind, produced once for the whole process (both
// suites read them).
struct ExampleRuns {
  bool made = false;
  fs::path base, main_dir, variant_dir;
  int editor_status = -1, run_status = -1;
  int variant_editor_status = -1, variant_base_status = -1, variant_run_status = -1;
  double run_seconds = 0.0;
};

ExampleRuns& runs() {
  static ExampleRuns r;
  return r;
}

// The working directories go when the test program ends.
class ExampleCleanup : public ::testing::Environment {
 public:
  void TearDown() override {
    if (runs().made) fs::remove_all(runs().base);
  }
};
const ::testing::Environment* const kCleanup = ::testing::AddGlobalTestEnvironment(new ExampleCleanup);

const fs::path kExample = fs::path(QUELDA_EXAMPLES) / "tlp";

// One level of the line tables of section I: the vertical span and the rows
// (top tension, anchor tension, horizontal tension, endpoint separation).
struct TableRow {
  double top = 0, anchor = 0, horizontal = 0, separation = 0;
};
struct TableLevel {
  std::string head;
  double span = 0;
  std::vector<TableRow> rows;
};

std::vector<TableLevel> section_one_levels(const std::string& report) {
  std::vector<TableLevel> levels;
  std::istringstream in(report);
  std::string line;
  const std::regex head(R"(>>> Interpolation level\s+\d+ for line type (.*))");
  const std::regex span(R"(Vertical separation between endpoints\s+([-0-9.]+) m\.)");
  const std::regex row(R"(^\s+\d+\s+([-0-9.]+)\s+([-0-9.]+)\s+([-0-9.]+)\s+[-0-9.]+\s+[-0-9.]+\s+([-0-9.]+)\s+[-0-9.]+\s*$)");
  std::smatch m;
  while (std::getline(in, line)) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (std::regex_search(line, m, head)) {
      levels.push_back({m[1].str(), 0.0, {}});
    } else if (!levels.empty() && std::regex_search(line, m, span)) {
      levels.back().span = std::stod(m[1].str());
    } else if (!levels.empty() && std::regex_match(line, m, row)) {
      levels.back().rows.push_back({std::stod(m[1].str()), std::stod(m[2].str()), std::stod(m[3].str()),
                                    std::stod(m[4].str())});
    }
  }
  return levels;
}

// The value fields that follow `label` on its line of `text` (the first
// occurrence after `from`).
std::vector<double> values_after(const std::string& text, const std::string& label, std::size_t from = 0) {
  const std::size_t at = text.find(label, from);
  if (at == std::string::npos) return {};
  const std::size_t close = text.find(')', at + label.size());
  std::size_t start = at + label.size();
  if (close != std::string::npos && close < text.find('\n', at)) start = close + 1;
  std::istringstream in(text.substr(start, text.find('\n', at) - start));
  std::vector<double> v;
  double x;
  while (in >> x) v.push_back(x);
  return v;
}

// Entries of the phase table that this case never reaches: the group speeds
// and pressure constants of the free-floating path and the time-domain data
// set (support files off).
bool on_this_road(const std::string& name) {
  return name != "GRPSPD" && name != "COFLD" && name.rfind("WRITE_KIVRA", 0) != 0;
}

// Report files that the phases write for this case (reports to disk, slow
// drift and line dynamics on, the spreadsheet summary on), in road order.
struct PhaseReport {
  const char* phase;
  const char* file;
};
constexpr PhaseReport kPhaseReports[] = {
    {"MRSTAT", "TLPOUT.qrpt"}, {"QSTAT", "MEANOUT.qrpt"}, {"QUASOT", "LOWOUT.qrpt"},
    {"DYNLIN", "DYNOUT.qrpt"}, {"SNPOUT", "SNAPOUT.qrpt"}, {"WRTXCL", "XCLDAT.qrpt"},
};

// Position of a phase on the road: its place in the table's road order
// (every entry of an empty table is missing, in that order); a phase inside
// the slow-drift analysis takes the place of QDYNAM.
std::size_t road_position(const std::string& name) {
  const std::vector<std::string> road = missing_phases(AnalysisPhases{});
  const std::string entry = name.rfind("QDYNAM ", 0) == 0 ? std::string("QDYNAM") : name;
  return static_cast<std::size_t>(std::find(road.begin(), road.end(), entry) - road.begin());
}

// The first phase the run cannot reach: an empty entry of the table on this
// road, or an unbound phase of the slow-drift analysis when that comes first.
std::optional<std::string> first_missing_phase() {
  bind_builtin_lowfreq_phases();
  const std::vector<std::string> inner = slowdrift::unbound_qdynam_phases();
  for (const std::string& name : missing_phases(builtin_analysis_phases())) {
    if (!on_this_road(name)) continue;
    if (!inner.empty() && road_position(name) > road_position("QDYNAM")) return inner.front();
    return name;
  }
  if (!inner.empty()) return inner.front();
  return std::nullopt;
}

class TlpExample : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    ExampleRuns& r = runs();
    if (r.made) return;
    r.made = true;
    r.base = fs::temp_directory_path() / ("quelda_tlp_example_" + std::to_string(::getpid()));
    fs::remove_all(r.base);
    r.main_dir = r.base / "case";
    r.variant_dir = r.base / "support";
    fs::create_directories(r.main_dir);
    fs::create_directories(r.variant_dir);
    const fs::path empty = r.base / "empty-input";
    std::ofstream(empty).close();

    r.editor_status = run_program(QUELDA_EDITOR, r.main_dir, kExample / "answers.txt", "editor");
    const auto start = std::chrono::steady_clock::now();
    r.run_status = run_program(QUELDA_RUN, r.main_dir, empty, "run");
    r.run_seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();

    r.variant_base_status = run_program(QUELDA_EDITOR, r.variant_dir, kExample / "answers.txt", "editor");
    fs::copy_file(r.variant_dir / "TLPDAT", r.base / "TLPDAT.before", fs::copy_options::overwrite_existing);
    r.variant_editor_status = run_program(QUELDA_EDITOR, r.variant_dir, kExample / "support-files.txt", "variant");
    r.variant_run_status = run_program(QUELDA_RUN, r.variant_dir, empty, "run");
  }

  static std::string main_file(const std::string& name) { return slurp(runs().main_dir / name); }
};

// ---- The case the answer stream builds -----------------------------------

TEST_F(TlpExample, TheAnswerStreamSavesTheCase) {
  const std::string screen = main_file("editor.out");
  EXPECT_EQ(runs().editor_status, 0) << screen.substr(screen.size() - std::min<std::size_t>(screen.size(), 2000))
                                     << main_file("editor.err");
  ASSERT_TRUE(fs::exists(runs().main_dir / "TLPDAT"));
  EXPECT_EQ(fs::file_size(runs().main_dir / "TLPDAT"), 4u * kCaseImageWords);
}

TEST_F(TlpExample, TheEchoFileHoldsEveryPage) {
  const std::string echo = main_file("TLPIN.qrpt");
  const char* const pages[] = {
      "Page 1: Site conditions",
      "Page 2: General Mooring Information",
      "Page 3: More General Mooring Information",
      "Page 4: Dynamics-Related Mooring Information",
      "Page 5A:  Subline Specifics",
      "Page 6: Low-frequency dynamics selection",
      "Page 7: Vessel Hydrostatic Characteristics",
      "Page 8: Vessel Gyradii and Bilge Specifications",
      "Page 9: Vessel Period and Damping Specifications",
      "Page 10: Vessel Low-Frequency Dynamics Characteristics",
      "Page 11: External Force/Moment Specifications",
      "Page 11b: Dynamic Positioning Controls",
      "Page 12: Member Particulars",
      "Page 13: Vessel Environmental Area, Moment and Enhancement Data",
      "Page 14: Wind Conditions",
      "Page 15: Current Conditions",
      "Page 16: Line Extension / Regular wave characteristics",
      "Page 17: Regular Wave Characteristics",
      "Page 18: Irregular wave specifications",
      "Page 19: Background swell characteristics",
      "Page 20: Output Options 1",
      "Page 21: Output Options 2",
      "Page 22:  Time-Domain Options",
  };
  for (const char* page : pages) EXPECT_TRUE(has(echo, page)) << page;
  // Every one of the eight hull members has its sub-page.
  for (int m = 1; m <= 8; ++m)
    EXPECT_TRUE(has(echo, "  1) Member number:  " + std::to_string(m) + " of  8")) << m;
  EXPECT_TRUE(has(echo, " 20) Type A line numbers:   1,  2,  3,  4,  5,  6,  7,  8,  9, 10, 11, 12,"));
}

TEST_F(TlpExample, TheSavedCaseIsTheDescribedPlatform) {
  const auto t = read_case(runs().main_dir / "TLPDAT");
  ASSERT_TRUE(t);
  EXPECT_EQ(t->SIMTYP, 14);
  EXPECT_EQ(t->NUNTS, 1);                // metric
  EXPECT_FLOAT_EQ(t->DEPTH, 450.0f);
  EXPECT_FLOAT_EQ(t->DRAFT(), 30.0f);
  EXPECT_EQ(t->NWP, 31);                 // the period grid
  EXPECT_EQ(t->NCYL, 8);
  EXPECT_EQ(t->LQUAS(), 1);
  EXPECT_EQ(t->LDYN(), 1);
  EXPECT_EQ(t->LWIND, 1);
  EXPECT_EQ(t->LCURNT, 1);
  EXPECT_EQ(t->LRANDM, 1);
  EXPECT_EQ(t->LSWELL, 1);
  EXPECT_EQ(t->IUNIT, 1);                // reports to files
  EXPECT_EQ(t->WriteAuxDatFiles(), 0);
  // Twelve tendons of one type, three at each column on a plan radius of 40 m,
  // laid out symmetrically about both axes.
  ASSERT_EQ(t->NLIN, 12);
  EXPECT_EQ(t->NTYP, 1);
  EXPECT_EQ(t->NLINE[0], 12);
  EXPECT_EQ(t->NELEM[0], 1);
  double sx = 0, sy = 0;
  int quadrant[4] = {0, 0, 0, 0};
  for (int i = 0; i < 12; ++i) {
    const double x = t->RFLD[i][0], y = t->RFLD[i][1];
    EXPECT_NEAR(std::hypot(x, y), 40.0, 0.01) << i + 1;
    EXPECT_FLOAT_EQ(t->RFLD[i][2], 0.0f) << i + 1;
    sx += x;
    sy += y;
    quadrant[(x > 0 ? 0 : 1) + (y > 0 ? 0 : 2)] += 1;
  }
  EXPECT_NEAR(sx, 0.0, 0.01);
  EXPECT_NEAR(sy, 0.0, 0.01);
  for (int q : quadrant) EXPECT_EQ(q, 3);
  // Vertical tendons: the mean line profile is a zero fairlead-anchor
  // distance for every line, the anchors 450 m down.
  EXPECT_EQ(t->LODTYP, 1);
  for (int i = 0; i < 12; ++i) EXPECT_EQ(t->HTENS[i], 0.0f) << i + 1;
  EXPECT_FLOAT_EQ(t->ANCHGT[0], 450.0f);
  // Four circular water-piercing columns, then four rectangular pontoons.
  for (int m = 0; m < 4; ++m) {
    EXPECT_EQ(t->NCYLTP[m], 1) << m + 1;
    EXPECT_EQ(t->TOPTYP[m], 1) << m + 1;
    EXPECT_EQ(t->NCYLTP[m + 4], 0) << m + 5;
  }
  // The environment: a general JONSWAP sea, a swell, wind and a uniform
  // current, all travelling along the platform's x axis.
  EXPECT_EQ(t->WAVTYP, 5);  // general JONSWAP
  EXPECT_EQ(t->NSEAHG, 1);
  EXPECT_FLOAT_EQ(t->SEAHDG[0], 0.0f);
  EXPECT_FLOAT_EQ(t->SWHT[0], 8.0f);
  EXPECT_FLOAT_EQ(t->SIGPD[0], 12.0f);
  EXPECT_FLOAT_EQ(t->SWLHDG, 0.0f);
  EXPECT_FLOAT_EQ(t->SWELHT, 2.0f);
  EXPECT_FLOAT_EQ(t->SWELPD, 16.0f);
  EXPECT_EQ(t->LSWEL2, 0);
  EXPECT_FLOAT_EQ(t->WNDHDG, 0.0f);
  EXPECT_FLOAT_EQ(t->WNDSPD, 40.0f);
  EXPECT_FLOAT_EQ(t->CURHDG, 0.0f);
  EXPECT_FLOAT_EQ(t->CURSPD, 2.0f);
  EXPECT_EQ(t->LCSTCR, 1);  // no variation with depth
  EXPECT_EQ(t->LCURML, 0);  // no current drag on the tendons
  // Force models that need no user file, in every component: the cylinder
  // wind (5) and current (7) models and drift model 7, "Semi/TLP (2001)".
  EXPECT_EQ(t->LWBARG(), 5 * 273);
  EXPECT_EQ(t->LCBARG(), 7 * 273);
  EXPECT_EQ(t->LWVCOF(), 7 * 273);
  EXPECT_EQ(t->EXLOUT, 1);  // the spreadsheet summary
  // Every optional report of the line dynamics: the line load RAOs at the
  // fairlead and at the anchor, their static/dynamic comparison, and the
  // wave-frequency statistics of the line for dynamic evaluation.
  EXPECT_EQ(t->LODINR, 1);
  EXPECT_EQ(t->LODWAV, 1);
  EXPECT_EQ(t->LANCLN, 1);
  EXPECT_EQ(t->RANPAG, 1);
  EXPECT_FLOAT_EQ(t->SLPHT, 5.66f);  // the regular wave height
  EXPECT_EQ(t->LSLPHT, 0);
}

// ---- The support-files variant -------------------------------------------

TEST_F(TlpExample, TheVariantSetsTheSupportFileSwitchAndNothingElse) {
  ASSERT_EQ(runs().variant_base_status, 0);
  EXPECT_EQ(runs().variant_editor_status, 0) << slurp(runs().variant_dir / "variant.err");
  const auto before = read_case(runs().base / "TLPDAT.before");
  const auto after = read_case(runs().variant_dir / "TLPDAT");
  ASSERT_TRUE(before && after);
  EXPECT_EQ(after->WriteAuxDatFiles(), 1);
  // The batch-session flag is the session's own word, stored with the case.
  const TPCM& t = *after;
  const auto word_of = [&](const void* member) {
    return 1 + static_cast<int>(reinterpret_cast<const char*>(member) - reinterpret_cast<const char*>(&t)) / 4;
  };
  const std::set<int> allowed = {word_of(&t.WriteAuxDatFiles()), word_of(&t.IBATCH)};
  std::set<int> changed;
  for (int k = 1; k <= kCaseImageWords; ++k)
    if (before->word(k) != after->word(k)) changed.insert(k);
  for (int k : changed) EXPECT_TRUE(allowed.count(k)) << "word " << k << " changed";
  EXPECT_TRUE(changed.count(word_of(&t.WriteAuxDatFiles())));
}

TEST_F(TlpExample, TheVariantRunPreparesTheSupportDirectoryWithoutTheSummary) {
  EXPECT_TRUE(fs::exists(runs().variant_dir / "td_aux" / "auxDirFlag"));
  EXPECT_FALSE(fs::exists(runs().variant_dir / "XCLDAT.qrpt"));
}

// Once every phase of the variant's road is built, its run leaves the whole
// time-domain data set in "td_aux", with no file left under a temporary name.
TEST_F(TlpExample, TheVariantRunLeavesTheWholeDataSet) {
  for (const std::string& name : missing_phases(builtin_analysis_phases()))
    if (name != "InitVesselAndWaves" && name != "GRPSPD" && name != "COFLD" && name != "WRITE_KIVRA_VESL_DATA")
      ADD_FAILURE() << "the variant's road stops at " << name;
  const std::string diagnostics = slurp(runs().variant_dir / "Diagnostics.qrpt");
  EXPECT_FALSE(has(diagnostics, "is not yet in this build")) << diagnostics;
  EXPECT_EQ(runs().variant_run_status, 0);
  const fs::path dir = runs().variant_dir / "td_aux";
  for (const char* f :
       {"KivraDyneInData.kvsm", "Mode_Vis_Dat.kvsm", "DampDat.kvsm", "Envelope_Vis_Dat.kvsm", "WndSpec.kvsm",
        "CurSpec.kvsm", "WavSpec.kvsm", "SwlSpec.kvsm", "Var_WvRfl_Fspec.kvsm", "Var_Wv_Fspec.kvsm",
        "Var_Sw_Rfl_Fspec.kvsm", "Var_Sw_Fspec.kvsm", "LF_Wind_Frc_Cofs.kvsm", "LF_Crnt_Frc_Cofs.kvsm",
        "LF_WvDrft_Frc_Cofs.kvsm", "LF_WvDrag_Frc_Cofs.kvsm", "LF_SwlDrft_Frc_Cofs.kvsm", "LF_SwlDrag_Frc_Cofs.kvsm",
        "TD_Environment.kvsm", "Moor_Force_Map.kvsm", "OneLine_Force_Map.kvsm", "WF_Line_Damping_Map.kvsm",
        "Line_Quad_Cof_Map.kvsm", "Line_Mass_Map.kvsm", "Fairlead_Load_Map.kvsm"})
    EXPECT_TRUE(fs::exists(dir / f)) << f;
  for (const auto& entry : fs::directory_iterator(dir)) {
    EXPECT_NE(entry.path().extension(), ".tmp") << entry.path();
    const std::string text = slurp(entry.path());
    EXPECT_FALSE(has(text, "NaN")) << entry.path();
    EXPECT_FALSE(has(text, "Inf")) << entry.path();
  }
}

// The wave-frequency line damping map of the variant at one point, against
// the small-motion closed form of its twelve tendons.  A point of the map is
// a plan offset (x, y) and a heading; its record holds the damping of the
// slow surge, sway and yaw that the tendons' drag gives while their
// fairleads move at wave frequency along them, in tonnes per metre per
// second (the coefficient in kilograms force, over 1000).  At every point a
// tendon's damping is taken with the tension of the mean position and the
// geometry of the point, so the closed form holds best where the point's
// geometry is the mean's: at heading 0 (the mean's heading and sea), the
// point whose offset is nearest the mean's (here (5.625, 5.625), 7.955 m
// from the anchors against the mean's 7.84 m; the point (8.438, 0) is
// 0.6 m away).  There each tendon stands over its anchor offset r along
// the diagonal, its fairlead at the mean's height; a unit surge (sway)
// moves its fairlead cos (sin) 45 degrees in the tendon's plane.
//
// The closed form of each tendon (the pipe of the case: its length,
// immersed weight, compliance, diameter and drag coefficient; the water
// density over standard gravity): the fairlead height from the mean's top
// and horizontal tensions as section IIb prints them (their catenary spans
// the printed separation), the horizontal tension at the point's offset
// solved afresh, and the fairlead's motion along the tendon (rms
// displacement and velocity) from the motion file that the run leaves,
// made at heading 0 from the mean's sea: the motion the map's points of
// heading 0 read, the tendons' directions there moving it by parts in a
// million.  The motion is small, so the closed form is its small-motion
// limit.
//
// The band, 3 %: the map takes the mean's horizontal tension, 2.3 % below
// the point's, as the catenary parameter of its element integral, and its
// node sensitivities from one-sided differences (0.5 % of the sum); the two
// together move the sum by about 1 %.  Leaving out any one tendon (7 to 10 %
// of the sum each), or the element of every tendon (the whole map), falls
// far outside.
TEST_F(TlpExample, TheWaveLineDampingMapNearTheMeanIsTheTendonsSmallMotionClosedForm) {
  const fs::path dir = runs().variant_dir;
  const auto t = read_case(dir / "TLPDAT");
  ASSERT_TRUE(t);
  ASSERT_EQ(t->NUNTS, 1);  // metric: tonnes, metres, millimetre diameters
  ASSERT_EQ(t->NTYP, 1);
  ASSERT_EQ(t->NELEM[0], 1);
  const int nlin = t->NLIN;
  ASSERT_EQ(nlin, 12);
  const std::string map = slurp(dir / "td_aux" / "WF_Line_Damping_Map.kvsm");
  ASSERT_FALSE(map.empty());

  // The mean state of each tendon: section IIb's line table.
  const std::string mean = slurp(dir / "MEANOUT.qrpt");
  const std::size_t iib = mean.find("IIb.  Full-Environment Equilibrium Summary");
  ASSERT_NE(iib, std::string::npos);
  struct MeanLine {
    double top, horizontal, separation;
  };
  std::vector<MeanLine> lines;
  {
    const std::regex row(
        R"(^\s+(\d+)/a\s+([-0-9.]+)\s+[-0-9.]+\s+([-0-9.]+)\s+([-0-9.]+)\s+[-0-9.]+\s+[-0-9.]+\s+[-0-9.]+\s*\r?$)");
    std::istringstream in(mean.substr(mean.find("Estimated mean line conditions", iib)));
    std::smatch m;
    for (std::string line; std::getline(in, line) && static_cast<int>(lines.size()) < nlin;) {
      if (!std::regex_match(line, m, row)) continue;
      ASSERT_EQ(std::stoi(m[1].str()), static_cast<int>(lines.size()) + 1);
      lines.push_back({std::stod(m[2].str()), std::stod(m[3].str()), std::stod(m[4].str())});
    }
  }
  ASSERT_EQ(static_cast<int>(lines.size()), nlin);

  // The fairleads' motion: the last five (rms, rms rate) pairs per line of
  // the motion file (big-endian words), the fifth along the line.
  struct Motion {
    double rms, rate;
  };
  std::vector<Motion> motion;
  {
    const std::string bytes = slurp(dir / "FAIRMOT");
    const std::size_t words = bytes.size() / 4;
    ASSERT_GT(words, 10u * nlin);
    const auto word = [&](std::size_t k) {
      const auto* p = reinterpret_cast<const unsigned char*>(bytes.data()) + 4 * k;
      return static_cast<double>(std::bit_cast<float>((std::uint32_t{p[0]} << 24) | (std::uint32_t{p[1]} << 16) |
                                                      (std::uint32_t{p[2]} << 8) | std::uint32_t{p[3]}));
    };
    for (int l = 0; l < nlin; ++l) {
      const std::size_t at = words - 10u * nlin + 10u * l + 8u;
      motion.push_back({word(at), word(at + 1)});
      const double w = motion.back().rate / motion.back().rms;
      ASSERT_TRUE(motion.back().rms > 0.0 && w > 0.2 && w < 2.0) << "line " << l + 1 << " frequency " << w;
    }
  }

  // The point of heading 0 (x, y >= 0) nearest the mean's offset distance.
  struct Point {
    double x = 0, y = 0, value[3] = {0, 0, 0};
  };
  const double offset = lines[0].separation;
  Point at;
  double nearest = 1.0e30;
  {
    std::istringstream in(map);
    std::string line;
    std::getline(in, line);  // the header
    int points = 0;
    while (std::getline(in, line)) {
      std::istringstream fields(line);
      Point p;
      double heading = 0;
      ASSERT_TRUE(fields >> p.x >> p.y >> heading >> p.value[0] >> p.value[1] >> p.value[2]) << line;
      points += 1;
      if (heading != 0.0 || p.x < 0.0 || p.y < 0.0) continue;
      const double miss = std::fabs(std::hypot(p.x, p.y) - offset);
      if (miss < nearest) nearest = miss, at = p;
    }
    ASSERT_EQ(points, 17 * 17 * 17);
  }
  const double r = std::hypot(at.x, at.y);
  ASSERT_LT(nearest, 0.15) << "the point (" << at.x << ", " << at.y << ")";

  const double Lu = t->SLEN[0][0], w = t->WETWT[0][0];
  const std::vector<truth::Segment> tendon = {{Lu, w, 1.0 / t->ALPHA[0][0][0]}};
  const float Cd[1] = {t->COFDMT[0][0]};
  const double D = 0.001 * t->DIAM[0][0];
  const double rho = t->DWATR / 9.80665;
  // Each tendon's damping per unit slow motion in its plane.
  double in_plane = 0.0;
  for (int l = 0; l < nlin; ++l) {
    SCOPED_TRACE("line " + std::to_string(l + 1));
    const MeanLine& m = lines[l];
    const double qf = std::sqrt(m.top * m.top / (m.horizontal * m.horizontal) - 1.0);
    const truth::Profile held = truth::from_bottom(tendon, m.horizontal, 0.0, qf - w * Lu / m.horizontal);
    EXPECT_NEAR(held.span, m.separation, 0.01);
    const double Z = held.height;
    const ldt::moved::Shape there = ldt::moved::solve(tendon, r, Z, m.horizontal);
    const ldt::SmallMotion f = ldt::small_motion_damping(tendon, Z, there.H, Cd, D, rho, motion[l].rms,
                                                         motion[l].rate / motion[l].rms, 0.0);
    ASSERT_LT(f.delta, 1.0e-6);
    in_plane += f.want;
  }
  const double plan = std::atan2(at.y, at.x);
  const double share[2] = {std::cos(plan), std::sin(plan)};
  for (int mode = 0; mode < 2; ++mode) {
    const double want = in_plane * share[mode] * share[mode];
    EXPECT_NEAR(1000.0 * at.value[mode], want, 0.03 * want)
        << (mode == 0 ? "surge" : "sway") << " at (" << at.x << ", " << at.y << "): map/closed form "
        << 1000.0 * at.value[mode] / want;
  }
}

// ---- The analysis ----------------------------------------------------------

TEST_F(TlpExample, TheRunEndsAsThePhaseTableAllows) {
  RecordProperty("analysis_seconds", std::to_string(runs().run_seconds));
  std::cout << "[ example  ] quelda-run took " << runs().run_seconds << " s\n";
  EXPECT_LT(runs().run_seconds, 10.0);
  const std::string diagnostics = main_file("Diagnostics.qrpt");
  // The saved case passes the pre-run checks cleanly, and the vertical span
  // of the line tables holds the fairleads through the storm extremes, so
  // the whole run gives no warning.
  EXPECT_FALSE(has(diagnostics, "Fatal")) << diagnostics;
  EXPECT_FALSE(has(diagnostics, " ++> Warning")) << diagnostics;
  EXPECT_FALSE(fs::exists(runs().main_dir / "TLPBAK"));  // the run leaves the case file alone

  ASSERT_EQ(first_missing_phase(), std::nullopt);
  EXPECT_EQ(runs().run_status, 0);
  std::string tail = diagnostics;
  while (!tail.empty() && (tail.back() == '\n' || tail.back() == '\r' || tail.back() == ' ')) tail.pop_back();
  EXPECT_TRUE(tail.ends_with(" >>> Normal program termination in Quelda")) << tail;
  for (const PhaseReport& r : kPhaseReports) EXPECT_TRUE(fs::exists(runs().main_dir / r.file)) << r.file;
}

// Expects no report (".qrpt") of `dir` to hold a value that is not a number
// or not finite, as the sweeps of CI judge them (tools/fuzz/nonfinite.h: NaN
// and the infinities as the formatter and printf write them, and a field of
// asterisks), and gives the number of reports read.  The spectra table opens
// with the infinite period of frequency zero, which is left out.
int expect_finite_reports(const fs::path& dir) {
  int reports = 0;
  for (const auto& entry : fs::directory_iterator(dir)) reports += entry.path().extension() == ".qrpt";
  EXPECT_EQ(fuzz::report_faults(dir), std::vector<std::string>{}) << dir;
  return reports;
}

// No report of either run holds a value that is not a number or not finite.
TEST_F(TlpExample, NoReportHoldsANonFiniteValue) {
  for (const fs::path& dir : {runs().main_dir, runs().variant_dir}) {
    if (fs::exists(dir / "LF_SpecDat.qrpt")) {
      EXPECT_TRUE(has(slurp(dir / "LF_SpecDat.qrpt"), "\n   Infinity\t"));
    }
    EXPECT_GE(expect_finite_reports(dir), 5) << dir;
  }
}

// Where README's "Reading the reports" and `quelda-run --help` send a new
// user for the first answers: each report holds the section named there, and
// the table or line after it.
TEST_F(TlpExample, TheReportsTheHelpNamesHoldTheSectionsItNames) {
  ASSERT_EQ(first_missing_phase(), std::nullopt);
  struct Place {
    const char* file;
    const char* section;
    const char* line;
  };
  const Place places[] = {
      {"MEANOUT.qrpt", "IIb.  Full-Environment Equilibrium Summary", "Total Plan View Offset (m.)"},
      {"MEANOUT.qrpt", "IIb.  Full-Environment Equilibrium Summary",
       "Estimated mean line conditions in specified environment"},
      {"SEMIRAN.qrpt", "III.  IRREGULAR WAVE STATISTICS SUMMARY", "SIGNIFICANT SINGLE AMPLITUDE MOTIONS"},
      {"LOWOUT.qrpt", "V.  LOW-FREQUENCY SINGLE-AMPLITUDE DYNAMICS SUMMARY", "Most probable extreme (MPE) in"},
      {"LOWOUT.qrpt", "VIa.  Low-Frequency Maximum/Minumum Line Loads Summary",
       "Storm extreme <<+ side>> LOW-FREQUENCY line loads"},
      {"LOWOUT.qrpt", "VIb.  Low-Frequency Net Vessel Motion and Load Summary", "(a) Most Probable Gx Boundaries"},
      {"SNAPOUT.qrpt", "XIV. Wave-Frequency Line Loads", "Estimated Storm-Extreme <<Maximum/Minimum>> Line Loads"},
  };
  for (const Place& p : places) {
    SCOPED_TRACE(std::string(p.file) + ": " + p.section);
    const std::string report = main_file(p.file);
    const std::size_t section = report.find(p.section);
    ASSERT_NE(section, std::string::npos);
    EXPECT_NE(report.find(p.line, section), std::string::npos) << p.line;
  }
}

// The snapshot report: section XV of the seven report snapshots, in the
// driver's order, each after its line load sections.
TEST_F(TlpExample, TheSnapshotReportHoldsTheSevenGroupsInTheDriversOrder) {
  ASSERT_EQ(first_missing_phase(), std::nullopt);
  const std::string r = main_file("SNAPOUT.qrpt");
  const std::string labels[] = {"storm-extreme max Fx+ turnaround", "storm-extreme max Fy+ turnaround",
                                "\"typical ", "\"typical ", "storm-extreme min Fx- turnaround",
                                "storm-extreme min Fy- turnaround", "mean position"};
  std::size_t at = 0;
  for (const std::string& label : labels) {
    const std::size_t xv = r.find("  **************   XV.  Net Vessel Moment and Load Summary", at);
    ASSERT_NE(xv, std::string::npos) << label;
    const std::size_t note = r.find("          centroid " + label, xv);
    ASSERT_NE(note, std::string::npos) << label;
    EXPECT_LT(note - xv, 400u) << label;
    at = note;
  }
  EXPECT_EQ(r.find("XV.  Net Vessel Moment", at), std::string::npos);
}

// The line load reports: sections VII (at the fairlead and at the anchor),
// VIII and IX in "DYNOUT.qrpt", and section X before each of the seven report
// snapshots in "SNAPOUT.qrpt".
TEST_F(TlpExample, TheLineLoadReportsHoldSectionsSevenToTen) {
  const std::string dyn = main_file("DYNOUT.qrpt");
  for (const char* banner : {"  **************       VII.  Line Endpoint Motion/Load Data      *************",
                             "  **************     VIII. Dynamic/Static Line Load Comparison   *************",
                             "  **************             IX.  Net Vessel Load RAOs           *************"})
    EXPECT_TRUE(has(dyn, banner)) << banner;
  EXPECT_TRUE(has(dyn, "       1) Nonlinear motion/load \"RAOs\" measured at Vessel  "));
  EXPECT_TRUE(has(dyn, "       1) Nonlinear motion/load \"RAOs\" measured at Anchor  "));
  const std::string snap = main_file("SNAPOUT.qrpt");
  const std::string x = "  ********     X. Wave-Frequency Motion/Load Statistical Summaries    ********";
  int sections = 0;
  for (std::size_t at = snap.find(x); at != std::string::npos; at = snap.find(x, at + 1)) sections += 1;
  EXPECT_EQ(sections, 7);
}

// One row of a regular-wave table: period, wave length, wave slope, then the
// amplitude/phase pairs.
struct WaveRow {
  double period = 0, length = 0, slope = 0;
  std::vector<std::pair<double, double>> values;
};

// The rows of the table that follows the line at `from` in `text`, up to the
// next section banner.
std::vector<WaveRow> wave_rows(const std::string& text, std::size_t from) {
  std::vector<WaveRow> rows;
  const std::size_t start = std::min(text.find('\n', from), text.size());
  std::istringstream in(text.substr(start, text.find("*************", start) - start));
  std::string line;
  const std::regex row(R"(^\s+(\d+\.\d\d)\s+(\d+\.\d)\s+(\d+\.\d)\s+(.*\S)\s*$)");
  const std::regex pair(R"(([-0-9.]+)/\s*([-0-9]+))");
  std::smatch m;
  while (std::getline(in, line)) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (!std::regex_match(line, m, row)) continue;
    WaveRow r{std::stod(m[1].str()), std::stod(m[2].str()), std::stod(m[3].str()), {}};
    const std::string rest = m[4].str();
    for (auto it = std::sregex_iterator(rest.begin(), rest.end(), pair); it != std::sregex_iterator(); ++it)
      r.values.emplace_back(std::stod((*it)[1].str()), std::stod((*it)[2].str()));
    rows.push_back(r);
  }
  return rows;
}

// Section VIII against linear wave theory: the wave length of every period
// solves the dispersion relation in the case's depth, L = g T^2 / (2 pi)
// tanh(2 pi d / L), the slope is pi H / L, and a linear response swings the
// tension equally above and below its mean, peak and minimum half a cycle
// apart, in the quasi-static and the dynamic columns alike.
TEST_F(TlpExample, SectionEightFollowsLinearWaveTheory) {
  const auto t = read_case(runs().main_dir / "TLPDAT");
  ASSERT_TRUE(t);
  const std::string dyn = main_file("DYNOUT.qrpt");
  const std::size_t viii = dyn.find("VIII. Dynamic/Static Line Load Comparison");
  ASSERT_NE(viii, std::string::npos);
  const std::vector<WaveRow> rows = wave_rows(dyn, viii);
  ASSERT_EQ(static_cast<int>(rows.size()), t->NWP);
  const double g = 9.8, d = t->DEPTH, H = t->SLPHT, pi = std::acos(-1.0);
  const double mean = 0.5 * (rows.front().values.at(0).first + rows.front().values.at(1).first);
  for (int i = 0; i < t->NWP; ++i) {
    const WaveRow& r = rows[i];
    SCOPED_TRACE(r.period);
    EXPECT_NEAR(r.period, t->T[i], 0.005);
    double L = g * r.period * r.period / (2.0 * pi);
    for (int k = 0; k < 100; ++k) L = g * r.period * r.period / (2.0 * pi) * std::tanh(2.0 * pi * d / L);
    EXPECT_NEAR(r.length, L, 0.06);
    EXPECT_NEAR(r.slope, 180.0 * H / L, 0.06);
    ASSERT_EQ(r.values.size(), 4u);
    for (int c = 0; c < 4; c += 2) {
      const auto& peak = r.values[c];
      const auto& low = r.values[c + 1];
      EXPECT_NEAR(0.5 * (peak.first + low.first), mean, 0.02);
      EXPECT_GT(peak.first, low.first);
      const double apart = std::fmod(std::fabs(peak.second - low.second), 360.0);
      EXPECT_NEAR(apart, 180.0, 1.5);
    }
  }
}

// The quasi-static tension of section VIII against the dynamic tension of
// section VII at the same offset: at 20 s the tendon's own dynamics are
// negligible (its first axial period is far below 1 s), so the two agree
// within 1 %, at the mean offset and at the storm-extreme one.  (The
// quasi-static stiffness is the rate of the top tension along the line, a
// tangent: a secant over a long fairlead step made it 7-15 % high.)
TEST_F(TlpExample, SectionEightsQuasiStaticTensionIsSectionSevensAtLongPeriods) {
  const std::string dyn = main_file("DYNOUT.qrpt");
  int compared = 0;
  for (std::size_t viii = dyn.find("VIII. Dynamic/Static Line Load Comparison"); viii != std::string::npos;
       viii = dyn.find("VIII. Dynamic/Static Line Load Comparison", viii + 1)) {
    const std::size_t vii = dyn.rfind("VII.  Line Endpoint Motion/Load Data", viii);
    ASSERT_NE(vii, std::string::npos);
    const std::vector<WaveRow> statics = wave_rows(dyn, viii), dynamics = wave_rows(dyn, vii);
    ASSERT_FALSE(statics.empty());
    ASSERT_EQ(statics.size(), dynamics.size());
    const WaveRow& s = statics.back();
    const WaveRow& d = dynamics.back();
    ASSERT_NEAR(s.period, 20.0, 1e-9);
    ASSERT_EQ(s.values.size(), 4u);
    ASSERT_EQ(d.values.size(), 4u);
    const double quasi = 0.5 * (s.values[0].first - s.values[1].first);
    const double dynamic = 0.5 * (d.values[2].first - d.values[3].first);
    ASSERT_GT(dynamic, 0.0);
    EXPECT_NEAR(quasi / dynamic, 1.0, 0.01) << quasi << " " << dynamic;
    ++compared;
  }
  EXPECT_EQ(compared, 2);
}

// Section VII at the anchor against section VII at the fairlead at the same
// offset: a taut tendon carries its immersed weight w Lu between its ends, so
// both the peak and the minimum tension at the anchor lie w Lu below those at
// the fairlead in every wave.
TEST_F(TlpExample, TheAnchorLoadsAreTheFairleadLoadsLessTheTendonWeight) {
  const auto t = read_case(runs().main_dir / "TLPDAT");
  ASSERT_TRUE(t);
  const std::string dyn = main_file("DYNOUT.qrpt");
  const std::size_t vessel = dyn.find("measured at Vessel");
  const std::size_t anchor = dyn.find("measured at Anchor");
  ASSERT_NE(vessel, std::string::npos);
  ASSERT_NE(anchor, std::string::npos);
  const std::string separation = "Endpoint separation ................";
  ASSERT_EQ(values_after(dyn, separation, dyn.rfind("VII.", vessel)),
            values_after(dyn, separation, dyn.rfind("VII.", anchor)));
  const std::vector<WaveRow> top = wave_rows(dyn, vessel), bottom = wave_rows(dyn, anchor);
  ASSERT_EQ(static_cast<int>(top.size()), t->NWP);
  ASSERT_EQ(bottom.size(), top.size());
  const double weight = t->WETWT[0][0] * t->SLEN[0][0];
  for (std::size_t i = 0; i < top.size(); ++i) {
    SCOPED_TRACE(top[i].period);
    ASSERT_EQ(top[i].values.size(), 4u);
    ASSERT_EQ(bottom[i].values.size(), 4u);
    for (int c = 2; c < 4; ++c) EXPECT_NEAR(top[i].values[c].first - bottom[i].values[c].first, weight, 0.5);
  }
}

// The mean state balances vertically to the search's stated balance, a tenth
// of a tonne, from the printed loads.  The buoyancy changes with the draft
// alone, so with the platform's weight W = DISPL + (still-water pull):
//   (pull in the environment) + (buoyancy at the mean draft) - W = 0,
// the pulls being the Z mooring forces of sections IIa and IIb and the
// buoyancy the displacement of the vessel summary at the mean position
// (DISPL is the case's own figure).  Printed with two decimals, each of the
// three printed figures is off by at most 0.005 t: the printed balance may
// read 0.015 t more than the true one.
TEST_F(TlpExample, TheMeanStateBalancesVerticallyToATenthOfATonne) {
  const auto t = read_case(runs().main_dir / "TLPDAT");
  ASSERT_TRUE(t);
  ASSERT_EQ(t->SIMTYP, 14);  // no vertical suction (a spar's) in the balance
  const std::string mean = main_file("MEANOUT.qrpt"), summary = main_file("SEMISUM.qrpt");
  const std::string fz = "Z Mooring Force (m.ton)";
  const std::vector<double> still = values_after(mean, fz, mean.find("IIa."));
  const std::vector<double> full = values_after(mean, fz, mean.find("IIb."));
  ASSERT_FALSE(still.empty());
  ASSERT_FALSE(full.empty());
  // The displacement after the pull-down of the estimated characteristics.
  std::size_t at = summary.find("DISPLACEMENT ", summary.find("PULL-DOWN"));
  ASSERT_NE(at, std::string::npos);
  at = summary.find_first_not_of(". ", at + 13);
  const std::vector<double> buoyancy = values_after(summary, "", at);
  ASSERT_FALSE(buoyancy.empty());
  ASSERT_GT(buoyancy[0], t->DISPL());  // the platform is pulled down
  const double weight = t->DISPL() + still[0];
  const double residual = full[0] + buoyancy[0] - weight;
  EXPECT_NEAR(residual, 0.0, 0.1 + 3 * 0.005) << "pull " << full[0] << " buoyancy " << buoyancy[0];
}

// The x component of a mean environmental force of the LOWOUT equilibrium
// summary ("Mean (x,y) forces; <label>  (x, y) metric tons").
double mean_force_x(const std::string& low, const std::string& label) {
  const std::size_t at = low.find("Mean (x,y) forces; " + label);
  if (at == std::string::npos) return std::nan("");
  const std::size_t open = low.find('(', at + 19 + label.size());
  if (open == std::string::npos || open > low.find('\n', at)) return std::nan("");
  const char* first = low.c_str() + open + 1;
  char* end = nullptr;
  const double x = std::strtod(first, &end);
  return end != first && *end == ',' ? x : std::nan("");  // a filled field is no number
}

// The mean state balances in pitch to the search's stated balance, ten
// tonne-metres, from the printed forces, about the centre of gravity G:
//   the mooring moment about G
//   + the environmental forces times their heights above G
//   - the water plane's restoring moment DISPL (KML - KG) theta = 0.
// The water plane's moment is nil on an even keel, so the vessel floats level
// at rest only when the lines exert no moment about G there: the still-water
// state is checked for that.
// The mooring moment is printed about the moment centre O of the case (a
// point of the vessel, tilted with it): about G it is M_O - (r x F)_y, with r
// the vector from O to G turned by the trim theta and F the mooring force.
// Heights: the wind and current drag centroids of the case, the water line
// (the draft) for the wave and swell drift and drag forces.
//
// The trim itself is printed to 0.01 degree only, and it enters twice:
// through the lever of the 12,000 t of vertical tendon pull, 28 m below G,
// swung by theta (340,000 t m per radian), and through the restoring moment
// (86,000 t m per radian): half a unit of its last place, 8.7e-5 rad, would
// be 37 t m.  So theta is measured from the printed tendon tensions instead:
// a tilt lowers each fairlead by x theta (x its plan position, bow down
// positive), and a taut elastic tendon loses EA / L0 of tension per metre it
// is shortened (span = L0 + alpha (T L0 - w L0^2 / 2), so dT/dspan =
// 1 / (alpha L0)): the tensions fall along x with the slope -theta EA / L0,
// a line fitted through the twelve.
//
// Budget of the printed figures: each tension is off by 0.005 t of
// rounding, and carries the tables' resolution of the span (EA / L0 times a
// unit in the last place of the depth, 0.13 t); a 1 % allowance for the
// tendon's inclination and set-down on the fitted slope; a twentieth of a
// tonne times its height above G for each environmental force (printed to
// 0.1 t), and 0.005 t (t m) times the lever for each mooring force and
// moment: about 5 t m in all.  The surge balance ties the printed
// environmental forces to the mooring force first, and the fitted trim
// agrees with the printed one.
TEST_F(TlpExample, TheMeanStateBalancesInPitchFromThePrintedForces) {
  const auto t = read_case(runs().main_dir / "TLPDAT");
  ASSERT_TRUE(t);
  // No auxiliary force, no current on the lines: the loads printed are all.
  ASSERT_EQ(t->AUXFRC(), 0);
  ASSERT_EQ(t->AXFC2(), 0);
  ASSERT_EQ(t->AXFC3(), 0);
  ASSERT_EQ(t->LCURML, 0);
  ASSERT_EQ(t->LSWEL2, 0);
  // The hull floats on an even keel at rest (no deck trim or heel).
  ASSERT_EQ(t->TRIMDG(), 0.0f);
  ASSERT_EQ(t->HEELDG(), 0.0f);
  // One type of tendon of one element.
  ASSERT_EQ(t->NTYP, 1);
  ASSERT_EQ(t->NELEM[0], 1);
  const std::string mean = main_file("MEANOUT.qrpt"), low = main_file("LOWOUT.qrpt");
  const std::size_t iia = mean.find("IIa."), iib = mean.find("IIb.");
  ASSERT_NE(iia, std::string::npos);
  ASSERT_NE(iib, std::string::npos);
  // Vessel-system columns (the second): forces and moments, the trim.
  const auto vessel = [&](const std::string& label, std::size_t from) {
    const std::vector<double> v = values_after(mean, label, from);
    return v.size() >= 2 ? v[1] : std::nan("");
  };
  const double fx = vessel("X Mooring Force (m.ton)", iib), fz = vessel("Z Mooring Force (m.ton)", iib);
  const double my = vessel("Y Mooring Moment (ton-m)", iib);
  const double fx0 = vessel("X Mooring Force (m.ton)", iia), fz0 = vessel("Z Mooring Force (m.ton)", iia);
  const double my0 = vessel("Y Mooring Moment (ton-m)", iia);
  const double trim = vessel("Trim Displacement  (deg)", iib) * std::numbers::pi / 180.0;
  for (double v : {fx, fz, my, fx0, fz0, my0, trim}) ASSERT_TRUE(std::isfinite(v));

  // The trim from the top tensions of the full-environment line table.
  const std::regex row(R"(^\s+(\d+)/a\s+([-0-9.]+)\s+[-0-9.]+\s+[-0-9.]+\s+[-0-9.]+\s+[-0-9.]+\s+[-0-9.]+\s+[-0-9.]+\s*\r?$)");
  const std::size_t table = mean.find(">>> Estimated mean line conditions", iib);
  ASSERT_NE(table, std::string::npos);
  std::istringstream in(mean.substr(table));
  std::vector<double> xs, ys, tops;
  for (std::string line; std::getline(in, line) && static_cast<int>(tops.size()) < t->NLIN;) {
    std::smatch m;
    if (!std::regex_match(line, m, row)) continue;
    const int l = std::stoi(m[1].str());
    ASSERT_EQ(l, static_cast<int>(tops.size()) + 1);
    xs.push_back(t->RFLD[l - 1][0]);
    ys.push_back(t->RFLD[l - 1][1]);
    tops.push_back(std::stod(m[2].str()));
  }
  ASSERT_EQ(static_cast<int>(tops.size()), t->NLIN);
  const double n = static_cast<double>(tops.size());
  double xm = 0, ym = 0, tm = 0;
  for (std::size_t i = 0; i < tops.size(); ++i) {
    xm += xs[i] / n;
    ym += ys[i] / n;
    tm += tops[i] / n;
  }
  double sxx = 0, sxy = 0, sxt = 0, sabs = 0;
  for (std::size_t i = 0; i < tops.size(); ++i) {
    sxx += (xs[i] - xm) * (xs[i] - xm);
    sxy += (xs[i] - xm) * (ys[i] - ym);
    sxt += (xs[i] - xm) * (tops[i] - tm);
    sabs += std::fabs(xs[i] - xm);
  }
  ASSERT_GT(sxx, 0.0);
  ASSERT_LT(std::fabs(sxy), 1e-3 * sxx);  // the roll leaves the x slope alone
  const double axial = 1.0 / (t->ALPHA[0][0][0] * t->SLEN[0][0]);  // EA / L0
  const double theta = -sxt / sxx / axial;
  const float depth = t->DEPTH;
  const double noise = 0.005 + axial * (std::nextafter(depth, 2.0f * depth) - depth);
  const double dtheta = noise * sabs / sxx / axial + 0.01 * std::fabs(theta);
  EXPECT_NEAR(theta, trim, 0.005 * std::numbers::pi / 180.0 + dtheta);

  const double kg = t->VKG();
  const struct {
    const char* label;
    double height;  // above the keel
  } loads[] = {{"wind:", t->ZXWARM()},
               {"wave reflection:", t->DRAFT()},
               {"wave drag:", t->DRAFT()},
               {"swell reflection:", t->DRAFT()},
               {"swell drag:", t->DRAFT()},
               {"current (vessel):", t->ZXCARM()}};
  double env_x = 0.0, env_my = 0.0, env_budget = 0.0;
  for (const auto& load : loads) {
    const double f = mean_force_x(low, load.label);
    ASSERT_TRUE(std::isfinite(f)) << load.label;
    env_x += f;
    env_my += (load.height - kg) * f;
    env_budget += 0.05 * std::fabs(load.height - kg);
  }
  // Surge: the environment and the mooring balance to their rounding.
  EXPECT_NEAR(env_x + fx, 0.0, 6 * 0.05 + 0.005);

  // From O to G in the vessel system, then turned by the trim (a positive
  // turn about y); at rest the vessel is level.
  const double bx = -t->RMCTR[0], bz = kg - t->RMCTR[2];
  const double rx = bx * std::cos(theta) + bz * std::sin(theta), rz = -bx * std::sin(theta) + bz * std::cos(theta);
  const double mooring = my - (rz * fx - rx * fz);
  const double rounding = 0.005 * (1.0 + std::fabs(bz) + std::fabs(bx));  // of a moment about G
  EXPECT_NEAR(my0 - (bz * fx0 - bx * fz0), 0.0, rounding) << "the still-water lines hold a moment about G";
  const double restoring = t->DISPL() * (t->VKML() - kg);
  const double residual = mooring + env_my - restoring * theta;

  const double budget =
      dtheta * (std::fabs(bz * fz) + std::fabs(bx * fx) + restoring) + env_budget + rounding;
  EXPECT_LT(budget, 10.0);  // the printed figures can vouch for the pin
  EXPECT_NEAR(residual, 0.0, 10.0 + budget) << "mooring about G " << mooring << ", environment " << env_my
                                            << ", water plane " << -restoring * theta << ", budget " << budget;
}

// The RAO pages head each column with its own motion.
TEST_F(TlpExample, TheRaoPagesHeadEachColumnWithItsMotion) {
  const std::string r = main_file("SEMIRAO.qrpt");
  const std::string lead(34, ' '), gap(9, ' ');
  EXPECT_TRUE(has(r, "\r\n" + lead + "SURGE   " + gap + "SWAY    " + gap + "HEAVE   \r\n")) << r.substr(0, 2000);
  EXPECT_TRUE(has(r, "\r\n" + lead + "ROLL    " + gap + "PITCH   " + gap + "YAW     \r\n"));
  EXPECT_FALSE(has(r, "HEAVE            HEAVE"));
}

// Section I: the tendon tables against the closed form of a taut elastic
// vertical line with a linear tension law, T(s) = T_top - w s along the
// unstretched length Lu, strain alpha T:
//   span D = Lu + alpha (T_top Lu - w Lu^2 / 2),  T_anchor = T_top - w Lu,
// and, for a small horizontal load H, the plan separation
//   x = H Lu (ln(T_top / T_anchor) / (T_top - T_anchor) + alpha).
TEST_F(TlpExample, SectionOneHoldsTheTendonTablesOfTheCase) {
  const auto t = read_case(runs().main_dir / "TLPDAT");
  ASSERT_TRUE(t);
  const std::string report = main_file("TLPOUT.qrpt");
  ASSERT_FALSE(report.empty());
  EXPECT_TRUE(has(report, "  *********************  I.  Line Characteristics Summary  *******************"));
  const std::vector<TableLevel> levels = section_one_levels(report);
  ASSERT_EQ(static_cast<int>(levels.size()), t->NLAYER);

  const double Lu = t->SLEN[0][0];
  const double w = t->WETWT[0][0];  // force per length: metric tons per metre
  const double alpha = t->ALPHA[0][0][0];
  const double nominal_span = t->ANCHGT[0] - t->DRAFT() + t->RFLD[0][2];
  ASSERT_GT(alpha, 0.0);
  int nominal_levels = 0, pendulum_rows = 0;
  for (const TableLevel& level : levels) {
    SCOPED_TRACE(level.head);
    EXPECT_TRUE(has(level.head, "A of  1 type(s)"));
    ASSERT_EQ(static_cast<int>(level.rows.size()), t->NUMTAB());
    const double top = ((level.span - Lu) / alpha + 0.5 * w * Lu * Lu) / Lu;
    if (top - w * Lu <= 0.0) continue;  // slack at zero horizontal load
    // Single precision of the span (a tenth of a millimetre) moves the
    // tension of so stiff a tendon by 1e-4 / (alpha Lu).
    const double tolerance = 1.0e-4 * top + 1.0e-4 / (alpha * Lu);
    const TableRow& vertical = level.rows.front();
    EXPECT_NEAR(vertical.top, top, tolerance);
    EXPECT_NEAR(vertical.anchor, top - w * Lu, tolerance);
    EXPECT_EQ(vertical.horizontal, 0.0);
    if (std::fabs(level.span - nominal_span) < 1.0e-3) {
      nominal_levels += 1;
      // The tendons were sized by the answer stream for 1,000 t pretension.
      EXPECT_NEAR(vertical.top, 1000.0, 0.05);
      for (const TableRow& row : level.rows) {
        if (row.separation < 1.0 || row.horizontal > 0.1 * row.anchor) continue;
        const double x = row.horizontal * Lu * (std::log(row.top / row.anchor) / (row.top - row.anchor) + alpha);
        EXPECT_NEAR(row.separation, x, 0.015 * x) << "H = " << row.horizontal;
        pendulum_rows += 1;
      }
    }
  }
  EXPECT_EQ(nominal_levels, 1);
  EXPECT_GE(pendulum_rows, 5);
}

// The tendons of the full-environment line table of section IIb ("i/a top
// anchor horizontal separation bottom plan angle"): the pendulum stiffness of
// vertical tendons, sum(T) / L with the mean tension over the stretched
// length, the mean stretched length, and the pendulum's yaw stiffness,
// sum(T r^2) / L with r the plan distance of the tendon's fairlead from the
// centre of gravity (a yaw turns each fairlead r times the turn across).
struct Pendulum {
  double stiffness = 0, length = 0, yaw = 0;
  int lines = 0;
};
Pendulum tendon_pendulum(const std::string& iib, const TPCM& t) {
  const std::regex row(R"(^\s+(\d+)/a\s+([-0-9.]+)\s+([-0-9.]+)\s+([-0-9.]+)\s+([-0-9.]+)\s+[-0-9.]+\s+[-0-9.]+\s+[-0-9.]+\s*\r?$)");
  std::istringstream in(iib);
  std::string line;
  std::smatch m;
  Pendulum p;
  const double Lu = t.SLEN[0][0];
  const double alpha = t.ALPHA[0][0][0];
  while (std::getline(in, line) && p.lines < t.NLIN) {
    if (!std::regex_match(line, m, row)) continue;
    const double top = std::stod(m[2].str()), anchor = std::stod(m[3].str());
    const double length = Lu * (1.0 + alpha * 0.5 * (top + anchor));  // stretched length
    p.stiffness += 0.5 * (top + anchor) / length;
    const int l = std::stoi(m[1].str()) - 1;
    if (l >= 0 && l < t.NLIN) {
      const double r = std::hypot(t.RFLD[l][0], t.RFLD[l][1]);
      p.yaw += 0.5 * (top + anchor) / length * r * r;
    }
    p.length += length;
    p.lines += 1;
  }
  if (p.lines > 0) p.length /= p.lines;
  return p;
}

// ---- Runs that do not end normally ----------------------------------------

// Where the run's standard error goes: a file "run.err" of its directory; a
// pipe the test has filled, so that the run's first write there waits until
// the test reads (read_err); a pipe no one reads.
enum class ErrorsTo { File, FullPipe, ClosedPipe };

// quelda-run started in `dir` with standard input a pipe the test keeps open
// (an answer read there would wait for ever), standard output into a file of
// `dir` and standard error as `errors` says; `pause_at`, when given, is the
// test hook QUELDA_TEST_PAUSE_AT of the child's environment (the run waits
// for a termination request once it opens that file).  The run starts with
// the termination requests at their defaults, whatever the test program's
// are (started under nohup, it has SIGHUP ignored), but for those named in
// `ignored`, which it starts with ignored.
struct OpenPipeRun {
  pid_t pid = -1;
  int keep = -1;    // the pipe's writing end
  int unread = -1;  // its reading end, kept to see what the run left unread
  int err_read = -1;          // standard error's pipe (FullPipe), its reading end
  std::size_t err_fill = 0;   // the bytes the test put in it first

  explicit OpenPipeRun(const fs::path& dir, const std::string& pause_at = "", ErrorsTo errors = ErrorsTo::File,
                       std::initializer_list<int> ignored = {}) {
    int fds[2];
    if (::pipe(fds) != 0) return;
    keep = fds[1];
    unread = ::dup(fds[0]);
    int err_fds[2] = {-1, -1};
    if (errors != ErrorsTo::File) {
      if (::pipe(err_fds) != 0) return;
      if (errors == ErrorsTo::FullPipe) {
        // Filled without waiting, then made to wait again, as the run's end
        // of it shares the flag.
        ::fcntl(err_fds[1], F_SETFL, O_NONBLOCK);
        const std::string block(4096, '#');
        for (ssize_t n; (n = ::write(err_fds[1], block.data(), block.size())) > 0;) err_fill += static_cast<std::size_t>(n);
        ::fcntl(err_fds[1], F_SETFL, 0);
        err_read = err_fds[0];
      }
    }
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addchdir_np(&actions, dir.c_str());
    posix_spawn_file_actions_adddup2(&actions, fds[0], 0);
    posix_spawn_file_actions_addclose(&actions, fds[0]);
    posix_spawn_file_actions_addclose(&actions, fds[1]);
    posix_spawn_file_actions_addclose(&actions, unread);
    const std::string out = (dir / "run.out").string();
    const std::string err = (dir / "run.err").string();
    posix_spawn_file_actions_addopen(&actions, 1, out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (errors == ErrorsTo::File) {
      posix_spawn_file_actions_addopen(&actions, 2, err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    } else {
      posix_spawn_file_actions_adddup2(&actions, err_fds[1], 2);
      posix_spawn_file_actions_addclose(&actions, err_fds[0]);
      posix_spawn_file_actions_addclose(&actions, err_fds[1]);
    }
    std::vector<std::string> env;
    for (char** e = environ; *e; ++e)
      if (std::string_view(*e).rfind("QUELDA_TEST_PAUSE_AT=", 0) != 0) env.emplace_back(*e);
    if (!pause_at.empty()) env.push_back("QUELDA_TEST_PAUSE_AT=" + pause_at);
    std::vector<char*> envp;
    for (std::string& e : env) envp.push_back(e.data());
    envp.push_back(nullptr);
    std::string path = QUELDA_RUN;
    char* argv[] = {path.data(), nullptr};
    posix_spawnattr_t attr;
    posix_spawnattr_init(&attr);
    sigset_t defaults;
    sigemptyset(&defaults);
    for (const int sig : {SIGTERM, SIGINT, SIGHUP})
      if (std::find(ignored.begin(), ignored.end(), sig) == ignored.end()) sigaddset(&defaults, sig);
    posix_spawnattr_setsigdefault(&attr, &defaults);
    posix_spawnattr_setflags(&attr, POSIX_SPAWN_SETSIGDEF);
    std::vector<std::pair<int, void (*)(int)>> had;
    for (const int sig : ignored) had.emplace_back(sig, std::signal(sig, SIG_IGN));
    if (posix_spawn(&pid, path.c_str(), &actions, &attr, argv, envp.data()) != 0) pid = -1;
    for (const auto& [sig, handler] : had) std::signal(sig, handler);
    posix_spawnattr_destroy(&attr);
    posix_spawn_file_actions_destroy(&actions);
    ::close(fds[0]);
    // The run's are the only writing ends left; with ClosedPipe, no reading
    // end is left at all.
    if (err_fds[1] >= 0) ::close(err_fds[1]);
    if (errors == ErrorsTo::ClosedPipe) ::close(err_fds[0]);
  }
  // What the run wrote on standard error (FullPipe), read until the run has
  // closed it, the test's own bytes left out; within `seconds`, or the run
  // is killed.
  std::string read_err(double seconds) {
    std::string text;
    if (err_read < 0) return text;
    const auto until = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    char buf[4096];
    while (true) {
      const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(until - std::chrono::steady_clock::now());
      pollfd p{err_read, POLLIN, 0};
      if (left.count() <= 0 || ::poll(&p, 1, static_cast<int>(left.count())) == 0) {
        if (pid > 0) ::kill(pid, SIGKILL);
        break;
      }
      const ssize_t n = ::read(err_read, buf, sizeof buf);
      if (n <= 0) break;
      text.append(buf, static_cast<std::size_t>(n));
    }
    return text.substr(std::min(err_fill, text.size()));
  }
  // The exit status within `seconds` (-1: still running, killed; -2: ended by a signal).
  int status_within(double seconds) {
    if (pid < 0) return -1;
    const auto until = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    int status = 0;
    while (std::chrono::steady_clock::now() < until) {
      if (waitpid(pid, &status, WNOHANG) == pid) {
        pid = -1;
        return WIFEXITED(status) ? WEXITSTATUS(status) : -2;
      }
      ::usleep(2000);
    }
    ::kill(pid, SIGKILL);
    waitpid(pid, &status, 0);
    pid = -1;
    return -1;
  }
  // What is left in the pipe (the run has ended).
  std::string left_unread() {
    std::string text;
    if (unread < 0) return text;
    ::fcntl(unread, F_SETFL, O_NONBLOCK);
    char buf[256];
    ssize_t n = 0;
    while ((n = ::read(unread, buf, sizeof buf)) > 0) text.append(buf, static_cast<std::size_t>(n));
    return text;
  }
  ~OpenPipeRun() {
    if (pid > 0) status_within(0.0);
    if (keep >= 0) ::close(keep);
    if (unread >= 0) ::close(unread);
    if (err_read >= 0) ::close(err_read);
  }
};

// Waits (up to a minute) until `file` exists.
bool appears(const fs::path& file) {
  const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(60);
  while (!fs::exists(file) && std::chrono::steady_clock::now() < until) ::usleep(1000);
  return fs::exists(file);
}

// Whether `pid` has `sig` waiting, not yet delivered.
bool pending(pid_t pid, int sig) {
  std::ifstream status("/proc/" + std::to_string(pid) + "/status");
  for (std::string line; std::getline(status, line);)
    if (line.rfind("SigPnd:", 0) == 0 || line.rfind("ShdPnd:", 0) == 0)
      if ((std::stoull(line.substr(7), nullptr, 16) >> (sig - 1)) & 1u) return true;
  return false;
}

// How many times `piece` stands in `text`.
std::size_t count_of(const std::string& text, const std::string& piece) {
  std::size_t n = 0;
  for (std::size_t at = text.find(piece); at != std::string::npos; at = text.find(piece, at + 1)) ++n;
  return n;
}

// Does the process catch `sig` (its handler set)?
bool catches(pid_t pid, int sig) {
  std::ifstream status("/proc/" + std::to_string(pid) + "/status");
  std::string line;
  while (std::getline(status, line))
    if (line.rfind("SigCgt:", 0) == 0) return (std::stoull(line.substr(7), nullptr, 16) >> (sig - 1)) & 1u;
  return false;
}

// A working directory under the runs' base holding a copy of a case file.
fs::path case_dir(const std::string& name, const fs::path& case_file) {
  const fs::path dir = runs().base / name;
  fs::remove_all(dir);
  fs::create_directories(dir);
  fs::copy_file(case_file, dir / "TLPDAT");
  return dir;
}

// When the transcript cannot be made the run says so on standard error and
// ends, asking nothing: an answer waiting on its standard input, an open
// pipe that never ends, stays unread.
TEST_F(TlpExample, WithoutItsTranscriptTheRunEndsAtOnceAskingNothing) {
  const fs::path dir = case_dir("no-transcript", runs().main_dir / "TLPDAT");
  fs::create_directories(dir / "Diagnostics.qrpt");  // a directory of that name
  OpenPipeRun run(dir);
  ASSERT_GT(run.pid, 0);
  ASSERT_EQ(::write(run.keep, "A\n", 2), 2);
  EXPECT_EQ(run.status_within(120.0), 1);  // a limit for a hang, not for speed
  const std::string err = slurp(dir / "run.err");
  EXPECT_TRUE(has(err, " ++> File not found or file access error in IoInit\n     File name: Diagnostics.qrpt\n"))
      << err;
  EXPECT_FALSE(has(err, "RETURN"));
  EXPECT_EQ(slurp(dir / "run.out"), "");
  EXPECT_EQ(run.left_unread(), "A\n");
}

// A termination request during the analysis (the run waits for it once it
// opens "MEANOUT.qrpt", after the line statics wrote "TLPOUT.qrpt"): the run
// ends with a line in its transcript and status 1, the reports so far
// closed, the case untouched.
TEST_F(TlpExample, ATerminationRequestEndsTheRunWithStatusOne) {
  const fs::path dir = case_dir("terminated", runs().main_dir / "TLPDAT");
  const std::string saved = slurp(dir / "TLPDAT");
  OpenPipeRun run(dir, "MEANOUT.qrpt");
  ASSERT_GT(run.pid, 0);
  ASSERT_TRUE(appears(dir / "MEANOUT.qrpt"));
  ::kill(run.pid, SIGTERM);
  EXPECT_EQ(run.status_within(120.0), 1);
  std::string transcript = slurp(dir / "Diagnostics.qrpt");
  EXPECT_TRUE(transcript.ends_with(" ++> The run was stopped by SIGTERM.\r\n")) << transcript;
  EXPECT_TRUE(has(slurp(dir / "run.err"), " ++> The run was stopped by SIGTERM.\n"));
  EXPECT_TRUE(has(slurp(dir / "TLPOUT.qrpt"), "Vertical separation between endpoints"));
  EXPECT_TRUE(qtest::same_bytes("TLPDAT", slurp(dir / "TLPDAT"), saved));
  EXPECT_FALSE(fs::exists(dir / "TLPBAK"));
  EXPECT_FALSE(fs::exists(dir / "SEMISUM.qrpt"));
}

// A termination request from the first moment the program can take one (its
// handlers set before anything else of it runs): SIGTERM, SIGINT and SIGHUP
// (the closed terminal, taken as a termination request) each end the run
// with status 1 and a line that names the signal, never silently.  A signal
// the run was started with ignored (nohup) stays ignored.  The run is held
// where it opens its transcript, so that a busy machine cannot let it reach
// its first report between the handler's setting and the request.
TEST_F(TlpExample, EveryTerminationSignalIsTakenFromTheStart) {
  for (const auto& [sig, name] : {std::pair{SIGTERM, "SIGTERM"}, std::pair{SIGINT, "SIGINT"},
                                  std::pair{SIGHUP, "SIGHUP"}}) {
    SCOPED_TRACE(name);
    const fs::path dir = case_dir(std::string("early-") + name, runs().main_dir / "TLPDAT");
    OpenPipeRun run(dir, "Diagnostics.qrpt");
    ASSERT_GT(run.pid, 0);
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    while (!catches(run.pid, sig) && std::chrono::steady_clock::now() < until) ::usleep(100);
    ::kill(run.pid, sig);
    EXPECT_EQ(run.status_within(120.0), 1);
    const std::string line = std::string(" ++> The run was stopped by ") + name + ".";
    EXPECT_TRUE(has(slurp(dir / "run.err"), line + "\n")) << slurp(dir / "run.err");
    EXPECT_TRUE(slurp(dir / "Diagnostics.qrpt").ends_with(line + "\r\n"));
    EXPECT_FALSE(fs::exists(dir / "TLPOUT.qrpt"));
  }
  // Started with SIGHUP ignored: the hang-up passes by, the run ends normally.
  const fs::path dir = case_dir("nohup", runs().main_dir / "TLPDAT");
  OpenPipeRun run(dir, "MEANOUT.qrpt", ErrorsTo::File, {SIGHUP});
  ASSERT_GT(run.pid, 0);
  ASSERT_TRUE(appears(dir / "MEANOUT.qrpt"));
  EXPECT_FALSE(catches(run.pid, SIGHUP));
  EXPECT_TRUE(catches(run.pid, SIGTERM));
  ::kill(run.pid, SIGHUP);
  // An ignored signal is dropped as it is sent; one the run caught would be
  // pending or delivered, and taken before the SIGTERM (the lower number).
  const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(60);
  while (pending(run.pid, SIGHUP) && std::chrono::steady_clock::now() < until) ::usleep(100);
  ::kill(run.pid, SIGTERM);  // the pause ends only on a request it takes
  EXPECT_EQ(run.status_within(120.0), 1);
  EXPECT_TRUE(has(slurp(dir / "run.err"), " ++> The run was stopped by SIGTERM.\n"));
}

// A support-files run stopped while it writes a file set under temporary
// names removes what it did not finish: no "td_aux/*.tmp" is left.
TEST_F(TlpExample, AStoppedSupportFilesRunLeavesNoTemporaryFile) {
  for (const char* at : {"td_aux/Var_Wv_Fspec.kvsm.tmp", "td_aux/OneLine_Force_Map.kvsm.tmp",
                         "td_aux/Fairlead_Load_Map.kvsm.tmp"}) {
    SCOPED_TRACE(at);
    const fs::path dir = case_dir("stopped-support", runs().variant_dir / "TLPDAT");
    OpenPipeRun run(dir, at);
    ASSERT_GT(run.pid, 0);
    ASSERT_TRUE(appears(dir / at));
    ::kill(run.pid, SIGTERM);
    EXPECT_EQ(run.status_within(120.0), 1);
    EXPECT_TRUE(slurp(dir / "Diagnostics.qrpt").ends_with(" ++> The run was stopped by SIGTERM.\r\n"));
    int files = 0;
    for (const auto& entry : fs::directory_iterator(dir / "td_aux")) {
      EXPECT_NE(entry.path().extension(), ".tmp") << entry.path();
      files += 1;
    }
    EXPECT_GT(files, 1);  // the files it finished stay
  }
}

// Two termination requests close together, as `timeout` sends them (to the
// process, then to its group) or a quick double Ctrl-C: the second comes
// once the first is delivered, while the run serves it.  The run is held
// there for sure: its standard error is a pipe the test has filled, so that
// its first line there (the stop's) waits until the test reads.  It stops
// once, on the first, as on one alone: status 1, the reason once on standard
// error and at the transcript's end, the unfinished support file removed.
TEST_F(TlpExample, TwoTerminationRequestsCloseTogetherStopTheRunOnce) {
  struct Case {
    int first, second;
    const char* name;  // the first's
  };
  for (const Case& c : {Case{SIGTERM, SIGTERM, "SIGTERM"}, Case{SIGINT, SIGINT, "SIGINT"},
                        Case{SIGTERM, SIGINT, "SIGTERM"}, Case{SIGHUP, SIGTERM, "SIGHUP"}}) {
    SCOPED_TRACE(std::string(c.name) + " then " + std::to_string(c.second));
    const fs::path dir = case_dir("two-requests", runs().variant_dir / "TLPDAT");
    const std::string at = "td_aux/OneLine_Force_Map.kvsm.tmp";
    OpenPipeRun run(dir, at, ErrorsTo::FullPipe);
    ASSERT_GT(run.pid, 0);
    ASSERT_GT(run.err_fill, 0u);
    ASSERT_TRUE(appears(dir / at));
    ::kill(run.pid, c.first);
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    while (pending(run.pid, c.first) && std::chrono::steady_clock::now() < until) ::usleep(50);
    ASSERT_FALSE(pending(run.pid, c.first));
    ::kill(run.pid, c.second);
    const std::string err = run.read_err(120.0);
    EXPECT_EQ(run.status_within(120.0), 1);  // -2: ended by the second signal
    const std::string line = std::string(" ++> The run was stopped by ") + c.name + ".";
    EXPECT_TRUE(err.starts_with(line + "\n")) << err;
    EXPECT_EQ(count_of(err, "stopped by"), 1u) << err;
    const std::string transcript = slurp(dir / "Diagnostics.qrpt");
    EXPECT_TRUE(transcript.ends_with(line + "\r\n")) << transcript.substr(transcript.size() - std::min<std::size_t>(400, transcript.size()));
    EXPECT_EQ(count_of(transcript, " ++> The run was stopped by "), 1u);
    for (const auto& entry : fs::directory_iterator(dir / "td_aux")) EXPECT_NE(entry.path().extension(), ".tmp") << entry.path();
    EXPECT_FALSE(fs::exists(dir / ".quelda.lock"));
  }
}

// Standard error a pipe no one reads any more (the pager or `tee` of a
// pipeline, ended by the same Ctrl-C): the run's lines there are lost, but
// the run is not ended by SIGPIPE on the first of them; it stops as asked,
// its transcript closed with the reason, no temporary file left.
TEST_F(TlpExample, AStopWhoseStandardErrorNoOneReadsStillEndsInOrder) {
  const fs::path dir = case_dir("broken-pipe", runs().variant_dir / "TLPDAT");
  const std::string at = "td_aux/OneLine_Force_Map.kvsm.tmp";
  OpenPipeRun run(dir, at, ErrorsTo::ClosedPipe);
  ASSERT_GT(run.pid, 0);
  ASSERT_TRUE(appears(dir / at));
  ::kill(run.pid, SIGINT);
  EXPECT_EQ(run.status_within(120.0), 1);  // -2: ended by SIGPIPE
  EXPECT_TRUE(slurp(dir / "Diagnostics.qrpt").ends_with(" ++> The run was stopped by SIGINT.\r\n"));
  for (const auto& entry : fs::directory_iterator(dir / "td_aux")) EXPECT_NE(entry.path().extension(), ".tmp") << entry.path();
  EXPECT_FALSE(fs::exists(dir / ".quelda.lock"));
}

// A run killed outright (SIGKILL, which no handler sees) leaves its
// transcript as far as it got, each line whole: in the example killed as it
// opens its mean report, after the line statics; in the support-files run
// as it builds its last mooring map.  No closing line, so no one takes it for a
// finished run.
TEST_F(TlpExample, AKilledRunLeavesItsTranscriptAsFarAsItGot) {
  struct Case {
    const char* name;
    fs::path case_file;
    const char* at;
    const char* reached;  // the last step the transcript shows
  };
  const Case cases[] = {
      {"example", runs().main_dir / "TLPDAT", "MEANOUT.qrpt", " >>> Preparing level 25 interpolation table\r\n"},
      {"support files", runs().variant_dir / "TLPDAT", "td_aux/Fairlead_Load_Map.kvsm.tmp",
       " >>> Kivradyne: building wave-frequency line damping map...\r\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const fs::path dir = case_dir("killed", c.case_file);
    OpenPipeRun run(dir, c.at);
    ASSERT_GT(run.pid, 0);
    ASSERT_TRUE(appears(dir / c.at));
    ::kill(run.pid, SIGKILL);
    EXPECT_EQ(run.status_within(120.0), -2);
    const std::string transcript = slurp(dir / "Diagnostics.qrpt");
    EXPECT_TRUE(has(transcript, "Mooring Capacity: 149 lines")) << transcript.size() << " bytes";
    EXPECT_TRUE(has(transcript, c.reached)) << transcript.substr(transcript.size() - std::min<std::size_t>(400, transcript.size()));
    EXPECT_TRUE(transcript.ends_with("\r\n"));
    EXPECT_FALSE(has(transcript, "Normal program termination"));
    EXPECT_EQ(slurp(dir / "run.err"), "");
  }
}

// A run killed or stopped before its case is read: the reports beside its
// transcript are an earlier run's, and the transcript already says so and
// names them, killed (SIGKILL) as stopped (SIGTERM); none is removed.
TEST_F(TlpExample, BeforeTheCaseIsReadTheTranscriptNamesAnEarlierRunsReports) {
  const std::string note =
      " >>> The reports in this directory are an earlier run's (this run wrote none):\r\n"
      "     \"TLPOUT.qrpt\", \"SNAPOUT.qrpt\"\r\n";
  for (const int sig : {SIGKILL, SIGTERM}) {
    SCOPED_TRACE(sig);
    const fs::path dir = case_dir("killed-early", runs().main_dir / "TLPDAT");
    std::ofstream(dir / "TLPOUT.qrpt", std::ios::binary) << "earlier\r\n";
    std::ofstream(dir / "SNAPOUT.qrpt", std::ios::binary) << "earlier\r\n";
    OpenPipeRun run(dir, "TLPDAT");
    ASSERT_GT(run.pid, 0);
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    while (!has(slurp(dir / "Diagnostics.qrpt"), note) && std::chrono::steady_clock::now() < until) ::usleep(1000);
    ::kill(run.pid, sig);
    EXPECT_EQ(run.status_within(120.0), sig == SIGKILL ? -2 : 1);
    const std::string transcript = slurp(dir / "Diagnostics.qrpt");
    EXPECT_TRUE(has(transcript, note)) << transcript;
    if (sig == SIGTERM) {
      EXPECT_TRUE(transcript.ends_with(" ++> The run was stopped by SIGTERM.\r\n")) << transcript;
      std::string named = note;
      std::erase(named, '\r');
      EXPECT_TRUE(has(slurp(dir / "run.err"), " ++> The run was stopped by SIGTERM.\n" + named)) << slurp(dir / "run.err");
    }
    EXPECT_EQ(slurp(dir / "TLPOUT.qrpt"), "earlier\r\n");
    EXPECT_EQ(slurp(dir / "SNAPOUT.qrpt"), "earlier\r\n");
  }
}

// A case whose own texts hold the spellings of values that are not finite
// runs to its end: the check of the reports judges numbers, not titles.
TEST_F(TlpExample, ACaseTitledWithNonFiniteSpellingsRunsToItsEnd) {
  std::vector<std::string> answers = qtest::split_lines(qtest::slurp(kExample / "answers.txt"));
  ASSERT_GT(answers.size(), 5u);
  ASSERT_EQ(answers[1], "1");  // item 1: the title, item 2: the second line
  ASSERT_EQ(answers[3], "2");
  for (const char* title : {"Infinity field TLP", "NaN Shan basin TLP", "Inf. study: four-column TLP"}) {
    SCOPED_TRACE(title);
    const fs::path dir = runs().base / ("titled-" + std::string(title).substr(0, 3));
    fs::remove_all(dir);
    fs::create_directories(dir);
    std::ofstream stream(dir / "answers.txt");
    for (std::size_t i = 0; i < answers.size(); ++i)
      stream << (i == 2 ? title : i == 4 ? std::string("NaN ") + title : answers[i]) << "\n";
    stream.close();
    ASSERT_EQ(run_program(QUELDA_EDITOR, dir, dir / "answers.txt", "editor"), 0);
    EXPECT_EQ(run_program(QUELDA_RUN, dir, runs().base / "empty-input", "run"), 0) << slurp(dir / "run.err");
    EXPECT_TRUE(has(slurp(dir / "TLPOUT.qrpt"), title));
    EXPECT_TRUE(has(slurp(dir / "Diagnostics.qrpt"), " >>> Normal program termination in Quelda"));
  }
}

// Values the range check admits that their report fields were too narrow
// for, all in one case: a storm of 1,000 hours, a displacement typed in
// kilograms, a regular wave of 250 m and a tendon of 10,000 mm.  Each field
// grows to hold its value (the plain field's text, before, no report holds),
// and the run ends normally.
TEST_F(TlpExample, ValuesThatOverflowedTheirFieldsPrint) {
  std::vector<std::string> answers = qtest::split_lines(qtest::slurp(kExample / "answers.txt"));
  struct Answer {
    std::size_t line;  // of answers.txt, from 1
    const char* was;
    const char* typed;
  } const typed[] = {{72, "800", "10000"}, {96, "35233", "35233000"}, {299, "5.66", "250"}, {328, "3", "1000"}};
  for (const Answer& a : typed) {
    ASSERT_GE(answers.size(), a.line);
    ASSERT_EQ(answers[a.line - 1], a.was);
    answers[a.line - 1] = a.typed;
  }
  const fs::path dir = runs().base / "wide-values";
  fs::remove_all(dir);
  fs::create_directories(dir);
  {
    std::ofstream stream(dir / "answers.txt");
    for (const std::string& l : answers) stream << l << "\n";
  }
  ASSERT_EQ(run_program(QUELDA_EDITOR, dir, dir / "answers.txt", "editor"), 0);
  EXPECT_EQ(run_program(QUELDA_RUN, dir, runs().base / "empty-input", "run"), 0) << slurp(dir / "run.err");
  struct Field {
    const char* file;
    const char* before;
    const char* after;
  } const fields[] = {
      {"LOWOUT.qrpt", "(MPE) in **** hr. storm", "(MPE) in 1000.0 hr. storm"},
      {"XCLDAT.qrpt", " Storm Duration:  **** hr", " Storm Duration:  1000.0 hr"},
      {"SNAPOUT.qrpt", ">>> Storm duration: ****** hrs. <<<", ">>> Storm duration: 1000.00 hrs. <<<"},
      {"SEMISUM.qrpt", "DISPLACEMENT ..........................**********",
       "DISPLACEMENT .......................... 35233000.00 M.TONS"},
      {"LOWOUT.qrpt", "Vessel displacement ....................... **********",
       "Vessel displacement ....................... 35233000.00 metric tons"},
      {"SEMIRAO.qrpt", "    5.00     39.0  ******", "    5.00     39.0  1154.05     "},
      {"TLPOUT.qrpt", "Tendon    419.7710000.00", "Tendon    419.77 10000.00    145.00"},
  };
  for (const Field& f : fields) {
    SCOPED_TRACE(f.file);
    const std::string report = slurp(dir / f.file);
    EXPECT_FALSE(has(report, f.before)) << f.before;
    EXPECT_TRUE(has(report, f.after)) << f.after;
  }
  EXPECT_FALSE(has(slurp(dir / "Diagnostics.qrpt"), "cannot show"));
}

// Sections IIa and IIb need the mean equilibrium.
class TlpEquilibrium : public TlpExample {
 protected:
  void SetUp() override {
    ASSERT_TRUE(builtin_analysis_phases().QSTAT.built());
    report_ = main_file("MEANOUT.qrpt");
    ASSERT_FALSE(report_.empty());
    iia_ = report_.find("IIa.  Quiescent Equilibrium Summary");
    iib_ = report_.find("IIb.  Full-Environment Equilibrium Summary");
    ASSERT_NE(iia_, std::string::npos);
    ASSERT_NE(iib_, std::string::npos);
  }
  std::string report_;
  std::size_t iia_ = 0, iib_ = 0;
};

// Still water: the symmetric layout leaves the platform at the origin.
TEST_F(TlpEquilibrium, StillWaterEquilibriumIsAtTheOrigin) {
  const std::string iia = report_.substr(iia_, iib_ - iia_);
  const std::vector<double> force = values_after(iia, "Total Plan View Force (");
  ASSERT_FALSE(force.empty());
  EXPECT_LT(std::fabs(force[0]), 1.0);  // metric tons, against 12,000 t of pretension
  const std::vector<double> offset = values_after(iia, "Total Plan View Offset (");
  if (!offset.empty()) {
    EXPECT_LT(std::fabs(offset[0]), 0.01);
  }
  const std::vector<double> yaw = values_after(iia, "Yaw  Displacement  (deg)");
  if (!yaw.empty()) {
    EXPECT_LT(std::fabs(yaw[0]), 0.01);
  }
}

// Slow drift.  The platform swings on its tendons as a pendulum and moves its
// own mass, the displacement less the tendons' pretension, together with the
// added mass of its members; with the offset along x the surge and sway
// modes are uncoupled and their periods are 2 pi sqrt((m + a) / k).  The
// pretension is the taut-line closed form at the nominal span (section I),
// the added mass the members' coefficients times their wetted volumes, and k
// the stiffness the report prints, itself sum(T) / L of the tendons.
TEST_F(TlpEquilibrium, TheSlowDriftPeriodsAreThoseOfThePendulumOnTheHullsOwnMass) {
  ASSERT_EQ(first_missing_phase(), std::nullopt);
  const auto t = read_case(runs().main_dir / "TLPDAT");
  ASSERT_TRUE(t);
  const std::string low = main_file("LOWOUT.qrpt");
  ASSERT_FALSE(low.empty());

  const double Lu = t->SLEN[0][0], w = t->WETWT[0][0], alpha = t->ALPHA[0][0][0];
  const double span = t->ANCHGT[0] - t->DRAFT() + t->RFLD[0][2];
  const double pretension = ((span - Lu) / alpha + 0.5 * w * Lu * Lu) / Lu;
  const double own = t->DISPL() - t->NLIN * pretension;  // metric tons
  EXPECT_NEAR(own, 23233.0, 1.0);

  // Added mass along x and y: a member's coefficient across its axis times
  // its wetted volume, the axial coefficient for the part along its axis.
  double added[2] = {0.0, 0.0};
  for (int i = 0; i < t->NCYL; ++i) {
    ASSERT_EQ(t->CYLCM[i][0], t->CYLCM[i][1]) << i + 1;
    double d[3], length = 0.0;
    for (int k = 0; k < 3; ++k) {
      d[k] = t->RCYLT[i][k] - t->RCYLB[i][k];
      length += d[k] * d[k];
    }
    length = std::sqrt(length);
    const double zb = t->RCYLB[i][2], zt = t->RCYLT[i][2];
    const double wet = zt <= t->DRAFT() ? length : (t->DRAFT() - zb) * length / (zt - zb);
    const double volume = wet * t->XAREA[i];
    for (int k = 0; k < 2; ++k) {
      const double e2 = d[k] * d[k] / (length * length);
      added[k] += volume * (t->CYLCM[i][0] * (1.0 - e2) + t->CYLCM[i][2] * e2);
    }
  }
  const double g = 9.80665;
  const char* const modes[2] = {"surge", "sway"};
  std::size_t at = 0;
  const std::string iib = report_.substr(iib_);
  const Pendulum pendulum = tendon_pendulum(iib, *t);
  ASSERT_EQ(pendulum.lines, t->NLIN);
  const double tendons = pendulum.stiffness;
  for (int k = 0; k < 2; ++k) {
    SCOPED_TRACE(modes[k]);
    at = low.find("Undamped period", at + 1);
    ASSERT_NE(at, std::string::npos);
    const std::vector<double> period = values_after(low, "Undamped period ............................", at);
    const std::vector<double> stiffness = values_after(low, "Average Modal Stiffness:", at);
    ASSERT_FALSE(period.empty());
    ASSERT_FALSE(stiffness.empty());
    EXPECT_NEAR(stiffness[0], tendons, 0.02 * tendons);
    const double mass = (own + added[k] * t->DWATR / 1000.0) / g;
    const double expected = 2.0 * 3.14159265358979 * std::sqrt(mass / stiffness[0]);
    EXPECT_NEAR(period[0], expected, 0.01 * expected);
  }
}

// Full environment: taut tendons act as a pendulum of stiffness sum(T) / L,
// and the platform sets down on the arc of the tendons, -x^2 / (2 L).
TEST_F(TlpEquilibrium, TheOffsetFollowsThePendulumOfTheTendons) {
  const auto t = read_case(runs().main_dir / "TLPDAT");
  ASSERT_TRUE(t);
  const std::string iib = report_.substr(iib_);
  const std::vector<double> dx = values_after(iib, "X Displacement (");
  const std::vector<double> dz = values_after(iib, "Z Displacement (");
  const std::vector<double> fx = values_after(iib, "X Mooring Force (");
  ASSERT_FALSE(dx.empty());
  ASSERT_FALSE(dz.empty());
  ASSERT_FALSE(fx.empty());
  const double x = dx[0];
  ASSERT_GT(std::fabs(x), 0.5) << "the environment along x moves the platform";

  const Pendulum p = tendon_pendulum(iib, *t);
  ASSERT_EQ(p.lines, 12);
  EXPECT_NEAR(std::fabs(fx[0]), std::fabs(x) * p.stiffness, 0.05 * std::fabs(x) * p.stiffness);
  const double L = p.length;
  const double setdown = -x * x / (2.0 * L);
  EXPECT_NEAR(dz[0], setdown, 0.10 * std::fabs(setdown));
}

}  // namespace

namespace {

// The example in 200, 210 and 220 m of water (the answer stream with its two
// depth answers changed; the line-type page solves the tendons for the same
// pretension): a heave period of about 1.1 s, where the wave dies out over a
// 30 m column by exp(-100).  The runs end normally, with finite reports and a
// natural heave damping well below critical.
TEST(TlpShallowWater, TheExampleInShallowWaterEndsNormallyWithABoundedHeaveDamping) {
  const fs::path base = fs::temp_directory_path() / ("quelda_tlp_shallow_" + std::to_string(::getpid()));
  fs::remove_all(base);
  const std::string answers = slurp(kExample / "answers.txt");
  for (const char* depth : {"200", "210", "220"}) {
    SCOPED_TRACE(depth);
    const fs::path dir = base / depth;
    fs::create_directories(dir);
    // The answers "450" are the water depth and the default anchor depth.
    std::istringstream in(answers);
    std::string changed, line;
    int replaced = 0;
    while (std::getline(in, line)) {
      if (line == "450") {
        line = depth;
        ++replaced;
      }
      changed += line + "\n";
    }
    ASSERT_EQ(replaced, 2);
    std::ofstream(dir / "answers.txt") << changed;
    std::ofstream(dir / "empty").close();
    ASSERT_EQ(run_program(QUELDA_EDITOR, dir, dir / "answers.txt", "editor"), 0);
    EXPECT_EQ(run_program(QUELDA_RUN, dir, dir / "empty", "run"), 0);
    const std::vector<double> site = values_after(slurp(dir / "TLPIN.qrpt"), "Site water depth:");
    ASSERT_EQ(site.size(), 1u);
    EXPECT_EQ(site[0], std::stod(depth));
    const std::string summary = slurp(dir / "SEMISUM.qrpt");
    const std::vector<double> heave = values_after(summary, "NATURAL HEAVE DAMPING ..................");
    ASSERT_EQ(heave.size(), 1u);
    EXPECT_GE(heave[0], 0.0);
    EXPECT_LT(heave[0], 100.0);
    const std::vector<double> period = values_after(summary, "NATURAL HEAVE PERIOD ...................");
    ASSERT_EQ(period.size(), 1u);
    EXPECT_LT(period[0], 1.3);
    EXPECT_GE(expect_finite_reports(dir), 8);
  }
  fs::remove_all(base);
}

// ---- Two runs in one directory, and a file-size limit ----------------------

// The example, then its support-files variant, in one directory (as
// examples/tlp/README.md has it): the second run removes the reports of the
// first that it does not write (the spreadsheet summary), naming each, and
// keeps the editor's files and the user's tables.
TEST_F(TlpExample, ASecondRunInTheDirectoryLeavesNoReportOfTheFirst) {
  const fs::path dir = case_dir("two-runs", runs().main_dir / "TLPDAT");
  const fs::path empty = runs().base / "empty-input";
  ASSERT_EQ(run_program(QUELDA_RUN, dir, empty, "run1"), 0);
  ASSERT_TRUE(fs::exists(dir / "XCLDAT.qrpt"));
  ASSERT_EQ(run_program(QUELDA_EDITOR, dir, kExample / "support-files.txt", "variant"), 0);
  // The editor's files, and a user's tables and files beside them.
  for (const char* name : {"WAVEOUT.qrpt", "DATUPWRN.qrpt", "WAVSPEC.txt", "CRNTPROF.txt", "notes.qrpt"})
    std::ofstream(dir / name, std::ios::binary) << "kept " << name << "\n";
  std::map<std::string, std::string> before;
  for (const char* name : {"TLPDAT", "TLPIN.qrpt", "TLPBAK", "LASTBAK", "LOWDAT", "LOWBAK", "KIVRADAT", "WAVEOUT.qrpt",
                           "DATUPWRN.qrpt", "WAVSPEC.txt", "CRNTPROF.txt", "notes.qrpt"})
    if (fs::exists(dir / name)) before[name] = slurp(dir / name);
  ASSERT_GE(before.size(), 8u);
  ASSERT_EQ(run_program(QUELDA_RUN, dir, empty, "run2"), 0);
  EXPECT_FALSE(fs::exists(dir / "XCLDAT.qrpt"));
  EXPECT_TRUE(fs::exists(dir / "td_aux/auxDirFlag"));
  const std::string transcript = slurp(dir / "Diagnostics.qrpt");
  EXPECT_TRUE(has(transcript, " >>> Removed \"XCLDAT.qrpt\", left by an earlier run.\r\n")) << transcript;
  EXPECT_TRUE(has(transcript, " >>> Removed \"TLPOUT.qrpt\", left by an earlier run.\r\n"));
  for (const auto& [name, bytes] : before) {
    EXPECT_TRUE(qtest::same_bytes(name, slurp(dir / name), bytes));
    EXPECT_FALSE(has(transcript, "\"" + name + "\"")) << name;
  }
  // Back to the example's case, which asks for no data set: the variant's
  // stays as it stands (its maps are reused by a later run whose case they
  // fit), and the transcript names none of its files (its opening note names
  // "td_aux/" whole among the earlier run's reports).
  std::map<std::string, std::string> data_set;
  for (const auto& entry : fs::directory_iterator(dir / "td_aux"))
    if (entry.path().extension() == ".kvsm") data_set[entry.path().filename().string()] = slurp(entry.path());
  ASSERT_GE(data_set.size(), 3u);
  fs::copy_file(runs().main_dir / "TLPDAT", dir / "TLPDAT", fs::copy_options::overwrite_existing);
  ASSERT_EQ(run_program(QUELDA_RUN, dir, empty, "run3"), 0);
  EXPECT_TRUE(fs::exists(dir / "XCLDAT.qrpt"));
  for (const auto& [name, bytes] : data_set) EXPECT_TRUE(qtest::same_bytes(name, slurp(dir / "td_aux" / name), bytes));
  const std::string last = slurp(dir / "Diagnostics.qrpt");
  EXPECT_FALSE(std::regex_search(last, std::regex("td_aux/[^\"]"))) << last;
  EXPECT_TRUE(has(last, " \"td_aux/\"\r\n"));
}

// The files a run leaves in `dir`, by path (td_aux's included): every file
// but the editor's, the transcript (which names what the run removed, and
// the clock) and the programs' console output.
qtest::FileSet run_outputs(const fs::path& dir) {
  static const std::set<std::string> not_the_runs = {"TLPDAT", "TLPBAK",  "LASTBAK", "TLPIN.qrpt",      "KIVRADAT",
                                                     "LOWDAT", "LOWBAK",  "LASTLOW", "Diagnostics.qrpt"};
  return qtest::files_of(dir, [](const std::string& name) {
    const std::string ext = fs::path(name).extension().string();
    return not_the_runs.count(name) || ext == ".out" || ext == ".err";
  });
}

// The directory of the support files' variant, as its run left it (the
// maps' headers hold its excursion diameter, 45 m); then a tendon's
// compliance changed on page 5A (alpha1 from 0.563E-06 to 1.0E-06 per
// tonne: softer tendons, other motions) with the diameter set to those 45 m
// on page 22, so that the stored headers match the changed case, and a run
// in the same directory.  The change moves the drift-force spectra and the
// maps of a fresh directory, and the run leaves every file that a run of the
// changed case in a fresh directory leaves, byte for byte, and no other: no
// spectrum and no map of the earlier run is kept.  A run after it with
// nothing changed leaves every file as it was, keeping the maps.
TEST_F(TlpExample, ARunAfterATendonChangeLeavesTheFilesOfAFreshDirectory) {
  ASSERT_EQ(runs().variant_run_status, 0);
  const fs::path dir = runs().base / "tendon-change";
  fs::remove_all(dir);
  fs::copy(runs().variant_dir, dir, fs::copy_options::recursive);
  const qtest::FileSet first = run_outputs(dir);
  ASSERT_TRUE(first.count("td_aux/Moor_Force_Map.kvsm"));
  ASSERT_EQ(first.at("td_aux/Moor_Force_Map.kvsm").substr(36, 12), "          45");
  const fs::path change = runs().base / "softer-tendon.txt";
  std::ofstream(change) << "B\nJ5\n12\n1.0E-06\nJ22\n3\n45\n\n1\n";
  const fs::path empty = runs().base / "empty-input";
  ASSERT_EQ(run_program(QUELDA_EDITOR, dir, change, "tendon"), 0);
  ASSERT_EQ(run_program(QUELDA_RUN, dir, empty, "run2"), 0) << slurp(dir / "run2.err");
  const fs::path fresh = case_dir("tendon-change-fresh", dir / "TLPDAT");
  ASSERT_EQ(run_program(QUELDA_RUN, fresh, empty, "run"), 0);
  const qtest::FileSet second = run_outputs(dir), fresh_files = run_outputs(fresh);
  for (const char* f : {"td_aux/Var_Wv_Fspec.kvsm", "td_aux/Var_WvRfl_Fspec.kvsm", "td_aux/Var_Sw_Fspec.kvsm",
                        "td_aux/Var_Sw_Rfl_Fspec.kvsm", "td_aux/Moor_Force_Map.kvsm", "td_aux/Fairlead_Load_Map.kvsm",
                        "td_aux/WF_Line_Damping_Map.kvsm"}) {
    ASSERT_TRUE(first.count(f) && fresh_files.count(f)) << f;
    EXPECT_FALSE(qtest::same_bytes(f, first.at(f), fresh_files.at(f))) << f << " is not moved by the change";
  }
  // Every file, the reports' clock lines aside (the runs may be a minute
  // apart).
  EXPECT_TRUE(qtest::same_files(second, fresh_files));

  ASSERT_EQ(run_program(QUELDA_RUN, dir, empty, "run3"), 0);
  EXPECT_TRUE(qtest::same_files(run_outputs(dir), second));
  const std::string transcript = slurp(dir / "Diagnostics.qrpt");
  EXPECT_FALSE(has(transcript, "building mooring force map")) << transcript;
  EXPECT_FALSE(has(transcript, "building wave-frequency line damping map")) << transcript;

  // Another build of the program (here a copy of it, as an installation
  // would leave) keeps no map of the one before: its numbers may differ.
  const fs::path other_build = runs().base / "quelda-run-installed";
  fs::copy_file(QUELDA_RUN, other_build, fs::copy_options::overwrite_existing);
  ASSERT_EQ(run_program(other_build.string(), dir, empty, "run4"), 0) << slurp(dir / "run4.err");
  qtest::FileSet fourth = run_outputs(dir), before = second;
  ASSERT_TRUE(fourth.count("td_aux/Map_Inputs.key") && before.count("td_aux/Map_Inputs.key"));
  EXPECT_FALSE(qtest::same_bytes("td_aux/Map_Inputs.key", fourth.at("td_aux/Map_Inputs.key"),
                                 before.at("td_aux/Map_Inputs.key")));
  fourth.erase("td_aux/Map_Inputs.key");
  before.erase("td_aux/Map_Inputs.key");
  EXPECT_TRUE(qtest::same_files(fourth, before));
  const std::string rebuilt = slurp(dir / "Diagnostics.qrpt");
  EXPECT_TRUE(has(rebuilt, "building mooring force map")) << rebuilt;
  EXPECT_TRUE(has(rebuilt, "building wave-frequency line damping map")) << rebuilt;
}

// Two runs at once in one directory: while the first holds the directory
// (held where it opens "MEANOUT.qrpt"), a second stops at once with status 1
// and the finding on standard error, and changes no file of the directory.
// The first then ends as it would alone, and its lock file goes with it.
TEST_F(TlpExample, ASecondRunWhileAFirstHoldsTheDirectoryChangesNothing) {
  const fs::path dir = case_dir("two-at-once", runs().main_dir / "TLPDAT");
  const fs::path empty = runs().base / "empty-input";
  OpenPipeRun first(dir, "MEANOUT.qrpt");
  ASSERT_GT(first.pid, 0);
  ASSERT_TRUE(appears(dir / "MEANOUT.qrpt"));
  // Every entry with its time of change, and each file's bytes.
  const auto times = [&dir] {
    std::map<std::string, long long> t;
    for (const auto& e : fs::recursive_directory_iterator(dir))
      t[e.path().lexically_relative(dir).generic_string()] = e.last_write_time().time_since_epoch().count();
    return t;
  };
  const std::map<std::string, long long> times_before = times();
  const qtest::FileSet before = qtest::files_of(dir);
  ASSERT_TRUE(before.count(".quelda.lock"));
  const fs::path out = runs().base / "second.out", err = runs().base / "second.err";
  EXPECT_EQ(qtest::run_program_in(QUELDA_RUN, dir, empty, out.string(), err.string()), 1);
  EXPECT_EQ(slurp(err),
            " ++> Another Quelda program is working in this directory (it holds \".quelda.lock\"):\n"
            "     this run stops and changes nothing.  Run quelda-run again once that\n"
            "     program has ended, or run this case in a directory of its own.\n");
  EXPECT_EQ(slurp(out), "");
  EXPECT_EQ(times(), times_before);
  EXPECT_TRUE(qtest::same_files(qtest::files_of(dir), before, qtest::Clock::compared));
  ::kill(first.pid, SIGTERM);
  EXPECT_EQ(first.status_within(120.0), 1);
  EXPECT_FALSE(fs::exists(dir / ".quelda.lock"));
  EXPECT_EQ(qtest::run_program_in(QUELDA_RUN, dir, empty, out.string(), err.string()), 0) << slurp(err);
}

// A lock file that is no plain file keeps no second run out: each run that
// meets one stops at once (a FIFO is neither opened nor waited on) with the
// finding on standard error, writes no transcript and leaves the name as it
// is, so that two runs started together never share the directory.
TEST_F(TlpExample, ARunThatCannotTakeTheLockStopsAtOnce) {
  struct Case {
    const char* what;
    void (*make)(const fs::path& lock);
  };
  const Case cases[] = {
      {"a directory", [](const fs::path& lock) { fs::create_directory(lock); }},
      {"a symbolic link", [](const fs::path& lock) { fs::create_symlink("TLPDAT", lock); }},
      {"a FIFO (named pipe)", [](const fs::path& lock) { ASSERT_EQ(::mkfifo(lock.c_str(), 0644), 0); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const fs::path dir = case_dir("odd-lock", runs().main_dir / "TLPDAT");
    c.make(dir / ".quelda.lock");
    const fs::file_type type = fs::symlink_status(dir / ".quelda.lock").type();
    OpenPipeRun first(dir);
    ASSERT_GT(first.pid, 0);
    EXPECT_EQ(first.status_within(120.0), 1);  // a limit for a hang, not for speed
    EXPECT_TRUE(slurp(dir / "run.err").starts_with(
        std::string(" ++> The lock of this directory cannot be taken: \".quelda.lock\" is ") + c.what + ".\n"))
        << slurp(dir / "run.err");
    EXPECT_FALSE(fs::exists(dir / "Diagnostics.qrpt"));
    EXPECT_FALSE(fs::exists(dir / "TLPOUT.qrpt"));
    EXPECT_EQ(fs::symlink_status(dir / ".quelda.lock").type(), type);
  }
}

// Runs `program` in `dir` with a file-size limit of `bytes` (ulimit -f);
// returns its exit status, or 128 + the signal that ended it.
int run_with_file_limit(const std::string& program, const fs::path& dir, const fs::path& input, rlim_t bytes,
                        const std::string& tag) {
  const pid_t pid = ::fork();
  if (pid == 0) {
    const rlimit limit{bytes, bytes};
    const std::string out = (dir / (tag + ".out")).string(), err = (dir / (tag + ".err")).string();
    const int in_fd = ::open(input.c_str(), O_RDONLY);
    const int out_fd = ::open(out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    const int err_fd = ::open(err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (in_fd < 0 || out_fd < 0 || err_fd < 0 || ::chdir(dir.c_str()) != 0) ::_exit(120);
    ::dup2(in_fd, 0);
    ::dup2(out_fd, 1);
    ::dup2(err_fd, 2);
    ::signal(SIGXFSZ, SIG_DFL);
    if (::setrlimit(RLIMIT_FSIZE, &limit) != 0) ::_exit(121);
    char* argv[] = {const_cast<char*>(program.c_str()), nullptr};
    ::execv(program.c_str(), argv);
    ::_exit(122);
  }
  int status = 0;
  if (pid < 0 || ::waitpid(pid, &status, 0) != pid) return -1;
  return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

// A file-size limit is met as a full disk: the write that reaches it fails,
// the file is named with the system's reason, the run ends with status 1,
// and no temporary file stays.  The analysis meets it in its main report
// (about 200 kB) and in the time-domain data set; the editor in the case file
// it saves (about 300 kB).
TEST_F(TlpExample, AFileSizeLimitIsMetAsAFullDisk) {
  const fs::path empty = runs().base / "empty-input";
  {
    const fs::path dir = case_dir("fsize-run", runs().main_dir / "TLPDAT");
    EXPECT_EQ(run_with_file_limit(QUELDA_RUN, dir, empty, 100000, "run"), 1);
    const std::string err = slurp(dir / "run.err");
    EXPECT_TRUE(has(err, " ++> Write failure on file TLPOUT.qrpt: File too large\n")) << err;
    EXPECT_TRUE(has(slurp(dir / "Diagnostics.qrpt"), " ++> Write failure on file TLPOUT.qrpt: File too large\r\n"));
  }
  {
    const fs::path dir = case_dir("fsize-support", runs().variant_dir / "TLPDAT");
    // Large enough for every report, too small for the largest support file.
    EXPECT_EQ(run_with_file_limit(QUELDA_RUN, dir, empty, 250000, "run"), 1);
    const std::string err = slurp(dir / "run.err");
    EXPECT_TRUE(has(err, ": File too large\n")) << err;
    for (const auto& entry : fs::directory_iterator(dir / "td_aux"))
      EXPECT_NE(entry.path().extension(), ".tmp") << entry.path();
  }
  {
    const fs::path dir = runs().base / "fsize-editor";
    fs::remove_all(dir);
    fs::create_directories(dir);
    // Room for the console text (about 190 kB), none for the case file.
    EXPECT_EQ(run_with_file_limit(QUELDA_EDITOR, dir, kExample / "answers.txt", 250000, "editor"), 1);
    const std::string out = slurp(dir / "editor.out");
    EXPECT_TRUE(has(out, "     File name: TLPDAT      \n     Reason: File too large\n")) << out;
    EXPECT_FALSE(fs::exists(dir / "TLPDAT"));
    for (const auto& entry : fs::directory_iterator(dir))
      EXPECT_NE(entry.path().filename().string().rfind(".qtmp-", 0), 0u) << entry.path();
  }
}

}  // namespace

namespace {

// ---- Variants of the example that the editor offers ----------------------

// The example changed by a batch-modify stream, built by the editor and
// analysed in `dir` (the stream and an empty standard input beside it).
struct VariantRun {
  fs::path dir;
  int editor = -1, variant = -1, run = -1;
};

VariantRun run_variant(const fs::path& dir, const std::string& stream) {
  VariantRun v;
  v.dir = dir;
  fs::remove_all(dir);
  fs::create_directories(dir);
  std::ofstream(dir / "stream.in") << stream;
  std::ofstream(dir / "empty.in").close();
  v.editor = run_program(QUELDA_EDITOR, dir, kExample / "answers.txt", "editor");
  v.variant = run_program(QUELDA_EDITOR, dir, dir / "stream.in", "variant");
  v.run = run_program(QUELDA_RUN, dir, dir / "empty.in", "run");
  return v;
}

// A run that ended normally: status 0, the closing line, no internal warning
// and no plea to report or to contact the maker; every report finite.
void expect_normal_end(const VariantRun& v) {
  ASSERT_EQ(v.editor, 0);
  ASSERT_EQ(v.variant, 0);
  const std::string diagnostics = slurp(v.dir / "Diagnostics.qrpt");
  EXPECT_EQ(v.run, 0) << diagnostics.substr(diagnostics.size() > 1500 ? diagnostics.size() - 1500 : 0);
  EXPECT_TRUE(has(diagnostics, " >>> Normal program termination in Quelda"));
  for (const std::string& text : {diagnostics, slurp(v.dir / "run.err"), slurp(v.dir / "run.out")}) {
    EXPECT_FALSE(has(text, "please report"));
    EXPECT_FALSE(has(text, "contact"));
    EXPECT_FALSE(has(text, "nternal error"));
  }
  EXPECT_GE(expect_finite_reports(v.dir), 5);
}

// The pair "(x, y)" that follows `label` on its line of `text`.
std::vector<double> pair_after(const std::string& text, const std::string& label) {
  const std::size_t at = text.find(label);
  if (at == std::string::npos) return {};
  const std::size_t open = text.find('(', at + label.size()), end = text.find('\n', at);
  if (open == std::string::npos || open > end) return {};
  std::string inside = text.substr(open + 1, text.find(')', open) - open - 1);
  std::replace(inside.begin(), inside.end(), ',', ' ');
  std::istringstream in(inside);
  std::vector<double> v;
  double x;
  while (in >> x) v.push_back(x);
  return v;
}

class TlpVariant : public ::testing::Test {
 protected:
  static fs::path base() { return fs::temp_directory_path() / ("quelda_tlp_variants_" + std::to_string(::getpid())); }
  void TearDown() override { fs::remove_all(base()); }
};

// The rows of the spreadsheet summary: label and the twelve values.
std::vector<std::pair<std::string, std::vector<double>>> summary_rows(const std::string& text) {
  std::vector<std::pair<std::string, std::vector<double>>> rows;
  std::istringstream in(text);
  std::string line;
  while (std::getline(in, line)) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    const std::size_t tab = line.find('\t');
    if (tab == std::string::npos || line.find("<<") != std::string::npos) continue;
    std::istringstream values(line.substr(tab + 1));
    std::vector<double> v;
    double x;
    while (values >> x) v.push_back(x);
    if (v.size() == 12) rows.emplace_back(line.substr(0, tab), v);
  }
  return rows;
}

// No sea and no swell (pages 18 and 19 off): wind only, current only, or
// both.  The platform stands at the offset where its tendons' pull balances
// the mean load: the mooring force of section IIb equals the mean
// environmental force of the slow-drift report, and the offset is that force
// over the surge stiffness (the average modal stiffness of the slow-drift
// report, the tendons' stiffness averaged over the slow-drift excursion; it
// rises with the offset, hence a hundredth).  Every wave-frequency response of
// the summary is zero, and so is the zero-up-crossing period of its empty
// spectrum.
TEST_F(TlpVariant, WithoutSeaTheMeanOffsetIsTheMeanForceOverTheStiffnessAndTheWaveResponsesAreZero) {
  struct Row {
    const char* name;
    std::string stream;
    const char* source;  // the force line of the slow-drift report (none: both loads)
  };
  const std::string no_sea = slurp(kExample / "variants" / "no-sea.txt");
  ASSERT_EQ(no_sea.rfind("B\n", 0), 0u);
  const Row rows[] = {
      {"wind", "B\nJ13\n11\n0\n" + no_sea.substr(2), "Mean (x,y) forces; wind:"},
      {"current", "B\nJ13\n1\n0\n" + no_sea.substr(2), "Mean (x,y) forces; current (vessel):"},
      {"wind-current", no_sea, nullptr},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    const VariantRun v = run_variant(base() / r.name, r.stream);
    expect_normal_end(v);
    const std::string echo = slurp(v.dir / "TLPIN.qrpt");
    EXPECT_TRUE(has(echo, "  1) Simulate irregular waves?   No \r\n"));
    EXPECT_TRUE(has(echo, "  1) Simulate swell? ...........................         No \r\n"));

    const std::string mean = slurp(v.dir / "MEANOUT.qrpt");
    const std::string low = slurp(v.dir / "LOWOUT.qrpt");
    const std::size_t iib = mean.find("IIb.  Full-Environment Equilibrium Summary");
    ASSERT_NE(iib, std::string::npos);
    const std::vector<double> fx = values_after(mean, "X Mooring Force (", iib);
    const std::vector<double> dx = values_after(mean, "X Displacement (", iib);
    const std::vector<double> net = pair_after(low, "Net mean (x,y) environmental forces:");
    const std::vector<double> k = values_after(low, "Average Modal Stiffness:");
    ASSERT_FALSE(fx.empty());
    ASSERT_FALSE(dx.empty());
    ASSERT_FALSE(k.empty());
    ASSERT_GE(net.size(), 2u);
    EXPECT_GT(dx[0], 0.1) << "the load along x moves the platform along x";
    EXPECT_NEAR(net[0], -fx[0], 0.06);  // 54.1 against -54.12: one decimal
    EXPECT_NEAR(net[1], 0.0, 0.06);
    if (r.source != nullptr) {
      const std::vector<double> source = pair_after(low, r.source);
      ASSERT_FALSE(source.empty());
      EXPECT_NEAR(source[0], net[0], 0.06);
      EXPECT_NEAR(dx[0], net[0] / k[0], 0.01 * dx[0] + 0.005);
    }

    // Columns 3, 4, 5, 6 and 10: WF_RMS, WF_Bandwdth, WF_SpecPeak, WF_Zero_Up
    // and WF_Max.
    const auto rows_of = summary_rows(slurp(v.dir / "XCLDAT.qrpt"));
    ASSERT_GT(rows_of.size(), 10u);
    for (const auto& [label, values] : rows_of) {
      for (int c : {2, 3, 4, 5, 9}) EXPECT_EQ(values[c], 0.0) << label << " column " << c + 1;
    }
    // The wave-frequency statistics of the snapshot report are zero.
    const std::string snap = slurp(v.dir / "SNAPOUT.qrpt");
    EXPECT_FALSE(has(snap, "NaN"));
  }
}

// The quiescent equilibrium not computed (page 20 item 3 No), and a
// platform in no environment at all (nothing on pages 13, 18 and 19): no
// full-environment stage, section IIa only, and the slow-drift analysis
// takes the springs measured at rest, the pendulum stiffness of the tendons
// (sum(T) / L, about 28 t/m), instead of finding no stiffness at all.  Both
// end normally with finite reports; without the quiescent equilibrium the
// mean is the still-water state, which carries no environmental load, and
// the low-frequency turnaround points lie on either side of it.
TEST_F(TlpVariant, WithoutTheFullEnvironmentTheSlowDriftTakesTheSpringsAtRest) {
  struct Row {
    const char* name;
    std::string stream;
    bool ends;
  };
  const Row rows[] = {
      {"no-quiescent", slurp(kExample / "variants" / "no-quiescent-equilibrium.txt"), true},
      {"calm", "B\nJ13\n1\n0\n11\n0\n" + slurp(kExample / "variants" / "no-sea.txt").substr(2), true},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    const VariantRun v = run_variant(base() / r.name, r.stream);
    ASSERT_EQ(v.editor, 0);
    ASSERT_EQ(v.variant, 0);
    const std::string diagnostics = slurp(v.dir / "Diagnostics.qrpt");
    EXPECT_FALSE(has(diagnostics, "Non-finite coeffs"));
    EXPECT_FALSE(has(diagnostics, "from CPOLZ_ZQ"));
    // The platform is alike along x and y: surge and sway share a root, and
    // each gets a shape of its null plane without a questionable eigenvector.
    EXPECT_FALSE(has(diagnostics, "Questionable Eigenvector"));
    const std::string mean = slurp(v.dir / "MEANOUT.qrpt");
    const std::size_t iia = mean.find("IIa.  Quiescent Equilibrium Summary");
    ASSERT_NE(iia, std::string::npos);
    EXPECT_EQ(mean.find("IIb."), std::string::npos);
    const std::vector<double> offset = values_after(mean, "Total Plan View Offset (", iia);
    if (!offset.empty()) {
      EXPECT_LT(std::fabs(offset[0]), 0.01);
    }
    const std::string low = slurp(v.dir / "LOWOUT.qrpt");
    const std::vector<double> k = values_after(low, "Average Modal Stiffness:");
    ASSERT_FALSE(k.empty());
    EXPECT_NEAR(k[0], 27.6, 1.0);
    if (r.ends) {
      EXPECT_EQ(v.run, 0);
      EXPECT_TRUE(has(diagnostics, " >>> Normal program termination in Quelda"));
      EXPECT_FALSE(has(diagnostics, "please report"));
      EXPECT_GE(expect_finite_reports(v.dir), 5);
    }
    const std::vector<double> most = pair_after(low, "(a) The \"Maximum VFx+\" turnaround:");
    const std::vector<double> at = pair_after(low, "(e) The mean vessel offset:");
    const std::vector<double> least = pair_after(low, "(h) The \"Minimum VFx-\" turnaround:");
    ASSERT_GE(most.size(), 1u);
    ASSERT_GE(at.size(), 1u);
    ASSERT_GE(least.size(), 1u);
    EXPECT_LE(std::min(most[0], least[0]), at[0]);
    EXPECT_GE(std::max(most[0], least[0]), at[0]);
  }
}

// Every file of a run but the case, its echo, the streams and the editor's
// console output; the analysis program's console output is kept.  (Compared
// with qtest::same_files, the clock lines aside: two runs a minute apart
// differ there only.)
qtest::FileSet run_files(const fs::path& dir) {
  return qtest::files_of(dir, [](const std::string& name) {
    const std::string ext = fs::path(name).extension().string();
    return name == "TLPDAT" || name == "TLPBAK" || name == "TLPIN.qrpt" || ext == ".in" || name == "editor.out" ||
           name == "variant.out" || ext == ".err";
  });
}

// A vessel heading outside -180..180 (page 3 item 6) is the heading a whole
// number of turns away: the same run, every report identical but the echo of
// the input, which keeps what was typed.
TEST_F(TlpVariant, AHeadingAndTheSameHeadingATurnAwayGiveTheSameRun) {
  const std::string stream = slurp(kExample / "variants" / "heading-270.txt");
  ASSERT_TRUE(has(stream, "\n270\n"));
  const std::pair<const char*, const char*> pairs[] = {{"270", "-90"},  {"200", "-160"}, {"355", "-5"},
                                                       {"360", "0"},    {"-181", "179"}, {"-270", "90"}};
  for (const auto& [typed, within] : pairs) {
    SCOPED_TRACE(typed);
    std::string out = stream, in = stream;
    out.replace(out.find("\n270\n") + 1, 3, typed);
    in.replace(in.find("\n270\n") + 1, 3, within);
    const VariantRun a = run_variant(base() / (std::string("h") + typed), out);
    const VariantRun b = run_variant(base() / (std::string("h") + within), in);
    expect_normal_end(a);
    expect_normal_end(b);
    const std::string heading = "  6) Vessel heading in quiescent conditions .......";
    const std::vector<double> echoed = values_after(slurp(a.dir / "TLPIN.qrpt"), heading);
    ASSERT_EQ(echoed.size(), 1u);
    EXPECT_EQ(echoed[0], std::stod(typed));
    const qtest::FileSet fa = run_files(a.dir), fb = run_files(b.dir);
    ASSERT_GE(fa.size(), 8u);
    EXPECT_TRUE(qtest::same_files(fa, fb)) << typed << " against " << within;
  }
}

// "Use only square-law driving forces" with the treatment that computes
// none: the pre-run checks refuse the case with a finding that names both
// items and their page, and the analysis never starts.
TEST_F(TlpVariant, SquareLawForcesAloneWithResonantDampingOnlyAreRefusedBeforeTheRun) {
  const VariantRun v = run_variant(base() / "drag-only", "B\nJ21\n7\n1\nJ23\n1\n");
  ASSERT_EQ(v.editor, 0);
  EXPECT_TRUE(has(slurp(v.dir / "TLPIN.qrpt"), "  7) Use only square-law driving forces ........... Yes"));
  EXPECT_EQ(v.run, 1);
  const std::string diagnostics = slurp(v.dir / "Diagnostics.qrpt");
  EXPECT_TRUE(has(diagnostics,
                  " ++> Fatal Warning: Use only square-law driving forces (DRAG_ONLY) on page 21,\r\n"
                  "     item 7, is Yes with the square-law driving force treatment (SQLFRC) of\r\n"
                  "     item 6 \"Resonant damping ONLY, no square-law driving forces\": no wave\r\n"
                  "     force is left. Choose another treatment in item 6 or set item 7 to No.\r\n"))
      << diagnostics;
  EXPECT_FALSE(fs::exists(v.dir / "MEANOUT.qrpt"));
  EXPECT_FALSE(fs::exists(v.dir / "SNAPOUT.qrpt"));
}

// The lines of LOWOUT's sections IV and V, line ends aside.
std::vector<std::string> sections_four_and_five(const std::string& low) {
  const std::size_t from = low.find("IV.  STATIC EQUILIBRIUM SUMMARY");
  const std::size_t to = low.find("VIa.", from);
  std::vector<std::string> lines;
  if (from == std::string::npos) return lines;
  std::istringstream in(low.substr(from, to == std::string::npos ? std::string::npos : to - from));
  std::string line;
  while (std::getline(in, line)) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    lines.push_back(line);
  }
  return lines;
}

const std::regex kPrinted(R"([-+]?[0-9]*\.[0-9]+(E[-+][0-9]+)?)");

// Two lines alike: the same words, and each printed number within one unit
// of its last digit and a thousandth of its size of the other's.
bool alike(const std::string& a, const std::string& b) {
  auto words = [](const std::string& s) { return std::regex_replace(s, kPrinted, "#"); };
  if (words(a) != words(b)) return false;
  auto ia = std::sregex_iterator(a.begin(), a.end(), kPrinted), ib = std::sregex_iterator(b.begin(), b.end(), kPrinted);
  for (; ia != std::sregex_iterator(); ++ia, ++ib) {
    const std::string ta = ia->str();
    const double x = std::stod(ta), y = std::stod(ib->str());
    const std::size_t dot = ta.find('.'), e = ta.find('E');
    const std::size_t decimals = (e == std::string::npos ? ta.size() : e) - dot - 1;
    const double unit = std::pow(10.0, -double(decimals) + (e == std::string::npos ? 0.0 : std::stod(ta.substr(e + 1))));
    if (std::fabs(x - y) > unit * 1.01 + 1e-3 * std::max(std::fabs(x), std::fabs(y))) return false;
  }
  return true;
}

// The first printed number on the line of `label` at or after `from`.
double printed_after(const std::string& text, const std::string& label, std::size_t from = 0) {
  const std::size_t at = text.find(label, from);
  if (at == std::string::npos) return std::nan("");
  const std::string line = text.substr(at + label.size(), text.find('\n', at) - at - label.size());
  std::smatch m;
  return std::regex_search(line, m, kPrinted) ? std::stod(m.str()) : std::nan("");
}

// What the slow-drift report says of the first low-frequency mode: the
// wave-drag two-sigma variation, the net damping, the modal stiffness and
// the undamped period.
struct FirstMode {
  double drag2s, zeta, k, period;
};
FirstMode first_mode(const std::string& low) {
  const std::size_t v = low.find("V.  LOW-FREQUENCY SINGLE-AMPLITUDE DYNAMICS SUMMARY");
  return {printed_after(low, "Two sigma variation; wave drag", v),
          printed_after(low, "Net equivalent linear damping", v), printed_after(low, "Average Modal Stiffness:", v),
          printed_after(low, "Undamped period", v)};
}

// One water-piercing column changed on page 12 (its member sub-page: item 19
// the drag coefficients, item 5 the section), and the same change on its
// mirror image about the x axis: column 1 at (28, 28), column 4 at
// (28, -28), in the example's head sea.  Sections IV and V of LOWOUT agree.
// (Their numbers agree to the last printed digit and a thousandth, not to
// the bit: the surge and sway of a square platform are a near-double root of
// the single-precision determinant, and mirror images move their undamped
// periods by a few parts in ten thousand.)
//
// Against the hand model of columns that add as fully correlated, the drags
// of the four columns and their drifts alike: the wave-drag variance is the
// drag density's and the drag-drift density's, of shares 1 - f and f in the
// example.  Without one column's transverse drag the drag density is that of
// three columns, 9/16 of four, and the drag-drift density 3 x 4 / 16 (the
// column's drift still meets the other three's drag); with its drag doubled,
// 25/16 and 5 x 4 / 16.  Each change, corrected for the damping, stiffness
// and period it moves (for a force density flat over the response, sigma^2
// is S / (zeta k^2 T) up to a constant), gives f: the two must agree.
TEST_F(TlpVariant, AChangeOnAColumnAndOnItsMirrorImageGiveTheSameSlowDrift) {
  const VariantRun example = run_variant(base() / "example", "B\nJ23\n1\n");
  expect_normal_end(example);
  const FirstMode ex = first_mode(slurp(example.dir / "LOWOUT.qrpt"));
  ASSERT_GT(std::fabs(ex.drag2s), 1.0);
  struct Change {
    const char* name;
    const char* item;
    const char* value;
    double drag, mixed;  // ratios of the drag and the drag-drift densities to the example's
  };
  const Change changes[] = {
      {"no-transverse-drag", "19", "0 0 1", 9.0 / 16, 12.0 / 16},
      {"doubled-drag", "19", "2 2 1", 25.0 / 16, 20.0 / 16},
      {"no-section", "5", "0", 0.0, 0.0},
  };
  std::vector<double> shares;  // f from each change and column
  for (const Change& c : changes) {
    SCOPED_TRACE(c.name);
    std::string low[2];
    for (int side = 0; side < 2; ++side) {
      const int column = side == 0 ? 1 : 4;
      // J12, then one empty answer a sub-page: member `column`'s.
      const std::string stream = "B\nJ12\n" + std::string(static_cast<std::size_t>(column), '\n') + c.item + "\n" +
                                 c.value + "\nJ23\n1\n";
      const VariantRun v = run_variant(base() / (std::string(c.name) + "-" + std::to_string(column)), stream);
      expect_normal_end(v);
      low[side] = slurp(v.dir / "LOWOUT.qrpt");
    }
    const std::vector<std::string> one = sections_four_and_five(low[0]), four = sections_four_and_five(low[1]);
    ASSERT_GT(one.size(), 40u);
    ASSERT_EQ(one.size(), four.size());
    for (std::size_t i = 0; i < one.size(); ++i)
      EXPECT_TRUE(alike(one[i], four[i])) << "column 1: " << one[i] << "\ncolumn 4: " << four[i];
    if (c.drag == 0.0) continue;
    for (const std::string& text : low) {
      const FirstMode m = first_mode(text);
      const double correction = (ex.zeta / m.zeta) * std::pow(ex.k / m.k, 2) * (ex.period / m.period);
      const double variance = std::pow(m.drag2s / ex.drag2s, 2) / correction;
      shares.push_back((variance - c.drag) / (c.mixed - c.drag));
    }
  }
  ASSERT_EQ(shares.size(), 4u);
  // The drag-drift density is a good part of the example's wave drag, and
  // both changes say how much alike (the printed two-sigma values carry half
  // a unit of 0.01 each, some 0.02 in f).
  for (double f : shares) {
    EXPECT_GT(f, 0.2);
    EXPECT_LT(f, 0.6);
  }
  EXPECT_NEAR(shares[0], shares[2], 0.05) << shares[0] << " " << shares[2];
  EXPECT_NEAR(shares[1], shares[3], 0.05) << shares[1] << " " << shares[3];
}

// Dynamic heading control (page 11b) with its target at the platform's own
// heading and the user's torsional spring K from none to the most the range
// admits for the example (7.77e6 t m/rad, a yaw period of 5 s on the
// platform's own inertia).  The control holds the mean heading; the slow
// drift takes its yaw stiffness from the yaw pull on the tendons, the change
// of the whole applied yaw moment (the pull's and the control's) over the
// turn, which is the tendons' own: the pendulum's sum(T r^2) / L of section
// IIb, whatever K (the control adds its damping, none here).  The yaw mode
// is uncoupled (no turret) and its period 2 pi sqrt(I / k), I the yaw inertia
// of the platform's own mass (the displacement less the pretension, as for
// surge and sway) on its yaw gyradius with the members' added inertia: a
// column's transverse added mass on the square of its plan distance, a
// pontoon's on the squares of the distances along it (strip theory,
// l^2 / 12 about its middle), in water of the case's density under the
// analysis's g of 9.8 m/s2.  (The pull read the stiffness 2 % low at 5e6 and
// 5 % low at 7.7e6 while it took the applied moment, which the spring
// multiplies, for the moorings'.)  With an auxiliary force of 500 t along
// global x at 40 m ahead of the centre of gravity (page 11), whose yaw
// moment about the platform turns with the heading (a stiffness of
// 500 x 40 = 2e4 t m/rad at the mean, of the order of the tendons' 4.7e4),
// the pull's spring is still the tendons' alone, with the control and
// without: in balance the turn of that moment is part of the applied moment
// the tendons answer, as the control's is; a spring that took it in (the
// pull over the turn) would read 43 % high without the control.  (Under the
// control the old reading came out 43 % low at 7.7e6.)
TEST_F(TlpVariant, UnderHeadingControlTheSlowDriftYawKeepsTheTendonsSpringAndPeriod) {
  const std::string aux = "J11\n1\n1\n4\n500\n12\n40\n";
  const struct {
    const char* name;
    const char* K;  // nullptr: no heading control
    bool aux;
  } runs[] = {{"off", nullptr, false}, {"1e5", "1.0E5", false},   {"1e6", "1.0E6", false},
              {"5e6", "5.0E6", false}, {"7.7e6", "7.7E6", false}, {"aux-off", nullptr, true},
              {"aux-1e6", "1.0E6", true}, {"aux-7.7e6", "7.7E6", true}};
  for (const auto& run : runs) {
    const char* const K = run.K;
    SCOPED_TRACE(run.name);
    std::string stream = "B\n";
    if (run.aux) stream += aux;
    if (K != nullptr) stream += std::string(run.aux ? "" : "J11\n") + "\n1\n1\n5\n" + K + "\n";
    stream += "J23\n1\n";
    const VariantRun v = run_variant(base() / run.name, stream);
    expect_normal_end(v);
    const auto t = read_case(v.dir / "TLPDAT");
    ASSERT_TRUE(t);
    ASSERT_EQ(t->DPAFLG() & 1, K == nullptr ? 0 : 1);
    if (K != nullptr) {
      ASSERT_EQ(t->DPASPR(), std::stof(K));
    }
    ASSERT_EQ(t->AUXFRC(), run.aux ? 1 : 0);
    if (run.aux) {
      ASSERT_EQ(t->CRDSYS(), 0);  // global axes
      ASSERT_EQ(t->XVFRC(), 500.0f);
      ASSERT_EQ(t->XVLOC(), 40.0f);
    }

    const std::string mean = slurp(v.dir / "MEANOUT.qrpt");
    const std::size_t iib = mean.find("IIb.  Full-Environment Equilibrium Summary");
    ASSERT_NE(iib, std::string::npos);
    const Pendulum p = tendon_pendulum(mean.substr(iib), *t);
    ASSERT_EQ(p.lines, 12);
    const double k = p.yaw;  // about 4.5e4 t m/rad

    const double Lu = t->SLEN[0][0], w = t->WETWT[0][0], alpha = t->ALPHA[0][0][0];
    const double span = t->ANCHGT[0] - t->DRAFT() + t->RFLD[0][2];
    const double pretension = ((span - Lu) / alpha + 0.5 * w * Lu * Lu) / Lu;
    const double own = t->DISPL() - t->NLIN * pretension;  // metric tons
    double added = 0.0;  // cubic metres times square metres
    for (int i = 0; i < t->NCYL; ++i) {
      SCOPED_TRACE(i + 1);
      const float* b = t->RCYLB[i];
      const float* e = t->RCYLT[i];
      ASSERT_EQ(t->CYLCM[i][0], t->CYLCM[i][1]);
      const double cm = t->CYLCM[i][0];
      if (b[0] == e[0] && b[1] == e[1]) {  // a column: its wetted part moves r across
        const double wet = std::min<double>(e[2], t->DRAFT()) - b[2];
        added += cm * wet * t->XAREA[i] * (b[0] * b[0] + b[1] * b[1]);
      } else {  // a level pontoon under water
        ASSERT_EQ(b[2], e[2]);
        ASSERT_LT(e[2], t->DRAFT());
        // A point s along it from its middle c (unit axis u) moves c.u + s
        // across it and c x u along it.
        const double l = std::hypot(e[0] - b[0], e[1] - b[1]), ux = (e[0] - b[0]) / l, uy = (e[1] - b[1]) / l;
        const double cx = 0.5 * (b[0] + e[0]), cy = 0.5 * (b[1] + e[1]);
        const double across = cx * ux + cy * uy, along = cx * uy - cy * ux;
        added += l * t->XAREA[i] * (cm * (across * across + l * l / 12.0) + t->CYLCM[i][2] * along * along);
      }
    }
    const double inertia = (own * t->YGYR() * t->YGYR() + added * t->DWATR / 1000.0) / 9.8;
    const double period = 2.0 * 3.14159265358979 * std::sqrt(inertia / k);  // about 77.5 s

    const std::string low = slurp(v.dir / "LOWOUT.qrpt");
    const std::size_t yaw = low.find(" Yaw normal mode:");
    ASSERT_NE(yaw, std::string::npos);
    EXPECT_NEAR(printed_after(low, "Average Modal Stiffness:", yaw), k, 0.015 * k);
    EXPECT_NEAR(printed_after(low, "Undamped period", yaw), period, 0.01 * period);
  }
}

}  // namespace
