// The bundled example examples/tlp, shared by the test files that judge it
// (tlp_example_test.cpp, tlp_analysis_test.cpp, tlp_stops_test.cpp,
// tlp_variant_test.cpp): the two runs made once for the whole test program
// (the example and its support-files variant, in working directories that go
// when the program ends), the fixture that reads them, and the readers of the
// saved case and of the reports' tables, phases and tendon pendulum.  Both
// programs run as built executables.
#pragma once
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

extern char** environ;

namespace fs = std::filesystem;

namespace tlp_example {

using qtest::slurp;

inline bool has(const std::string& text, const std::string& piece) { return text.find(piece) != std::string::npos; }

// Runs `program` with no arguments in `dir`, standard input from `input`,
// standard output and error into files of `dir`; returns the exit status.
inline int run_program(const std::string& program, const fs::path& dir, const fs::path& input, const std::string& tag) {
  return qtest::run_program_in(program, dir, input, (dir / (tag + ".out")).string(), (dir / (tag + ".err")).string());
}

// The saved case file read back into a case record, word by word (big-endian).
inline std::unique_ptr<TPCM> read_case(const fs::path& file) {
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

inline ExampleRuns& runs() {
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
inline const ::testing::Environment* const kCleanup = ::testing::AddGlobalTestEnvironment(new ExampleCleanup);

inline const fs::path kExample = fs::path(QUELDA_EXAMPLES) / "tlp";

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

inline std::vector<TableLevel> section_one_levels(const std::string& report) {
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
inline std::vector<double> values_after(const std::string& text, const std::string& label, std::size_t from = 0) {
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
inline bool on_this_road(const std::string& name) {
  return name != "GRPSPD" && name != "COFLD" && name.rfind("WRITE_KIVRA", 0) != 0;
}

// Report files that the phases write for this case (reports to disk, slow
// drift and line dynamics on, the spreadsheet summary on), in road order.
struct PhaseReport {
  const char* phase;
  const char* file;
};
inline constexpr PhaseReport kPhaseReports[] = {
    {"MRSTAT", "TLPOUT.qrpt"}, {"QSTAT", "MEANOUT.qrpt"}, {"QUASOT", "LOWOUT.qrpt"},
    {"DYNLIN", "DYNOUT.qrpt"}, {"SNPOUT", "SNAPOUT.qrpt"}, {"WRTXCL", "XCLDAT.qrpt"},
};

// Position of a phase on the road: its place in the table's road order
// (every entry of an empty table is missing, in that order); a phase inside
// the slow-drift analysis takes the place of QDYNAM.
inline std::size_t road_position(const std::string& name) {
  const std::vector<std::string> road = missing_phases(AnalysisPhases{});
  const std::string entry = name.rfind("QDYNAM ", 0) == 0 ? std::string("QDYNAM") : name;
  return static_cast<std::size_t>(std::find(road.begin(), road.end(), entry) - road.begin());
}

// The first phase the run cannot reach: an empty entry of the table on this
// road, or an unbound phase of the slow-drift analysis when that comes first.
inline std::optional<std::string> first_missing_phase() {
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

// Expects no report (".qrpt") of `dir` to hold a value that is not a number
// or not finite, as the sweeps of CI judge them (tools/fuzz/nonfinite.h: NaN
// and the infinities as the formatter and printf write them, and a field of
// asterisks), and gives the number of reports read.  The spectra table opens
// with the infinite period of frequency zero, which is left out.
inline int expect_finite_reports(const fs::path& dir) {
  int reports = 0;
  for (const auto& entry : fs::directory_iterator(dir)) reports += entry.path().extension() == ".qrpt";
  EXPECT_EQ(fuzz::report_faults(dir), std::vector<std::string>{}) << dir;
  return reports;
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
inline Pendulum tendon_pendulum(const std::string& iib, const TPCM& t) {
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

}  // namespace tlp_example
