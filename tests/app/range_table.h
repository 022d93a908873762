// The range checks against their own table, shared by the test files that
// judge them (range_table_test.cpp, range_bounds_test.cpp,
// range_runs_test.cpp, range_tendons_test.cpp): the cases the editor builds
// once for the suite (the example, its variants, the large bench case and the
// example as its model at 1:50), the fixture that loads them and counts the
// range check's fatal findings, and the runs of a changed case with the
// checks of their files and of a platform on straight taut tendons.
#pragma once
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

inline const fs::path kExamples = QUELDA_EXAMPLES;

// Runs the editor in `dir` on the answer stream `input`; returns its status.
inline int edit(const fs::path& dir, const fs::path& input) { return qtest::run_program_in(QUELDA_EDITOR, dir, input); }

// The cases built once for the suite: name -> saved words.
inline std::map<std::string, std::vector<std::int32_t>>& saved() {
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
      if (ok) saved()[b.name] = app_test::case_file_words(dir / "TLPDAT");
    }
    // The example as its model at 1:50 (support/froude_answers.h).
    const fs::path model = base / "model-1-50";
    fs::create_directories(model);
    std::ofstream(model / "answers.txt", std::ios::binary)
        << qtest::froude_answers(qtest::slurp(tlp / "answers.txt"), 0.02);
    if (edit(model, model / "answers.txt") == 0) saved()["model-1-50"] = app_test::case_file_words(model / "TLPDAT");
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
  // Whether the screen holds the fatal finding FINDING, read across the
  // breaks of its wrapped lines.
  bool finds(const std::string& finding) const {
    return qio::unwrapped(screen()).find(qio::unwrapped(" ++> Fatal Warning: " + finding)) != std::string::npos;
  }
};

// The word of the probe P in the case record T set to V: a whole number or a
// real, as the word holds.
inline void set_probed(TPCM& t, const RangeProbe& p, double v) {
  if (p.integer)
    t.set_word(p.word, static_cast<std::int32_t>(v));
  else
    t.set_real(p.word, static_cast<float>(v));
}

// The case record as a case file (big-endian words).
inline void write_case(const fs::path& file, const TPCM& t) {
  std::string bytes;
  for (int k = 1; k <= kCaseImageWords; ++k) {
    const auto w = static_cast<std::uint32_t>(t.word(k));
    for (int b = 3; b >= 0; --b) bytes.push_back(static_cast<char>((w >> (8 * b)) & 0xffu));
  }
  std::ofstream(file, std::ios::binary) << bytes;
}

// Writes T as the case of DIR (made when missing) and analyses it there
// unattended; the program's exit status.
inline int run_case_in(const fs::path& dir, const TPCM& t) {
  fs::create_directories(dir);
  write_case(dir / "TLPDAT", t);
  return qtest::run_program_in(QUELDA_RUN, dir, "/dev/null", (dir / "out").string(), (dir / "err").string());
}

// The full-environment equilibrium of the run in DIR against twelve straight
// taut tendons of one length (TENDON_M metres, 0.145 t/m) at a still-water
// vertical separation of 420 m: the platform sinks by 420 - sqrt(420^2 - x^2)
// at the plan offset x (more than LEAST_X), and the horizontal mooring force
// over the vertical one, less half the tendons' weight, is the chord's slope.
inline void expect_straight_taut_tendons(const fs::path& dir, double tendon_m, double least_x) {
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

// The files a run left in `dir` and its folders, path -> bytes, without the
// case file and the program's own standard output and error.
inline qtest::FileSet run_files(const fs::path& dir) {
  return qtest::files_of(dir, [](const std::string& name) {
    return name == "TLPDAT" || name == "out" || name == "err" || name == "td_aux/Map_Inputs.key";
  });
}

}  // namespace range_table_test
