// The platforms of examples/tlp/variants whose searches carry the fairleads
// below the example's 0.48 m span of the line tables, and the example in
// 2,000 m of water (bench/data): each run analyses the case again over a
// wider span and ends normally, and its reports are those of the same case
// with that span typed on page 4 (item 7): the second attempt in the process,
// after records the first one wrote and the run cleared, gives what a fresh
// process gives.  The mean set-down follows the arc of the tendons, but for
// the platform turned by a yaw moment of 25,000 t m, which owes it to the
// yaw (its span grows three times: twice for the mean, once for the start of
// a re-solve at a turnaround point of the slow drift).
#include <gtest/gtest.h>

#include <unistd.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "support/console_fixture.h"
#include "support/same_files.h"
#include "support/spawn.h"

namespace span_variants {

namespace fs = std::filesystem;

// Builds the case of the answer stream `made` changed by the streams in dir
// and analyses it; the analysis program's status.
int build_and_run(const fs::path& dir, const fs::path& made, const std::vector<fs::path>& streams) {
  fs::create_directories(dir);
  if (qtest::run_program_in(QUELDA_EDITOR, dir, made) != 0) return -2;
  for (const fs::path& s : streams)
    if (qtest::run_program_in(QUELDA_EDITOR, dir, s) != 0) return -3;
  std::ofstream(dir / "empty").close();
  return qtest::run_program_in(QUELDA_RUN, dir, dir / "empty", (dir / "run.out").string(), (dir / "run.err").string());
}

// First number after `label` in text.
double value_after(const std::string& text, const std::string& label) {
  const std::size_t at = text.find(label);
  if (at == std::string::npos) return NAN;
  std::istringstream in(text.substr(at + label.size()));
  std::string word;
  while (in >> word) {
    try {
      std::size_t used = 0;
      const double v = std::stod(word, &used);
      if (used == word.size()) return v;
    } catch (...) {
    }
  }
  return NAN;
}

TEST(TlpSpanVariants, EachRunsOverTheSpanItNeedsAsIfTypedOnPageFour) {
  const fs::path base = fs::temp_directory_path() / ("quelda_span_variants_" + std::to_string(::getpid()));
  fs::remove_all(base);
  const fs::path example = fs::path(QUELDA_EXAMPLES) / "tlp";
  const fs::path variants = example / "variants";
  // The stream that makes the case, the streams that change it and the
  // tendon length from the keel (30 m down) to the anchor.
  const struct {
    const char* name;
    fs::path made;
    std::vector<fs::path> changes;
    double tendon;  // 0: the set-down is the yaw's
  } cases[] = {
      {"low-surge-damping", example / "answers.txt", {variants / "low-surge-damping.txt"}, 420.0},
      {"storm-sea", example / "answers.txt", {variants / "storm-sea.txt"}, 420.0},
      {"light-pretension", example / "answers.txt", {variants / "light-pretension.txt"}, 420.0},
      {"deep-water", fs::path(QUELDA_EXAMPLES) / ".." / "bench" / "data" / "deep-water-case.txt", {}, 1970.0},
      {"yaw-moment-25000", example / "answers.txt", {variants / "yaw-moment-25000.txt"}, 0.0},
  };
  for (const auto& c : cases) {
    const std::string name = c.name;
    SCOPED_TRACE(name);
    const fs::path grown = base / name / "grown", typed = base / name / "typed";
    ASSERT_EQ(build_and_run(grown, c.made, c.changes), 0) << qtest::slurp(grown / "run.err");
    const std::string diagnostics = qtest::slurp(grown / "Diagnostics.qrpt");
    EXPECT_EQ(diagnostics.find("Null Determinant"), std::string::npos);
    EXPECT_EQ(diagnostics.find("has carried fairlead"), std::string::npos);
    // The span of the last attempt, as the last notice prints it.
    const std::regex notice("the analysis starts again with a span of +([0-9.]+) m\\.");
    std::string span;
    for (std::sregex_iterator m(diagnostics.begin(), diagnostics.end(), notice), end; m != end; ++m) span = (*m)[1];
    ASSERT_FALSE(span.empty()) << "no wider span";
    EXPECT_GT(std::stod(span), 0.48);

    // The same case with that span typed on page 4: the same reports and
    // working files, byte for byte but for the clock, and no notice.
    const fs::path page4 = base / name / "page4.txt";
    std::ofstream(page4) << "B\nJ4\n7\n" << span << "\nJ23\n1\n";
    std::vector<fs::path> typed_changes = c.changes;
    typed_changes.push_back(page4);
    ASSERT_EQ(build_and_run(typed, c.made, typed_changes), 0) << qtest::slurp(typed / "run.err");
    EXPECT_EQ(qtest::slurp(typed / "Diagnostics.qrpt").find("Notice: A fairlead left"), std::string::npos);
    // The files of the run directory itself (its folders aside), but the
    // editor's (the typed case is saved once more) and the transcript.
    const auto leave_out = [](const std::string& file) {
      return file.find('/') != std::string::npos || file == "Diagnostics.qrpt" || file == "TLPIN.qrpt" ||
             file == "TLPDAT" || file == "TLPBAK" || file == "LASTBAK" || file == "run.out" || file == "run.err" ||
             file == "empty";
    };
    const qtest::FileSet from_grown = qtest::files_of(grown, leave_out);
    EXPECT_GE(from_grown.size(), 10u);
    EXPECT_TRUE(qtest::same_files(from_grown, qtest::files_of(typed, leave_out)));

    // The mean set-down on the arc of the tendons (fairleads at the keel 30 m
    // down): -x^2 / (2 L).
    if (c.tendon == 0.0) continue;
    const std::string mean = qtest::slurp(grown / "MEANOUT.qrpt");
    const std::size_t full = mean.find("IIb.");
    ASSERT_NE(full, std::string::npos);
    const double x = value_after(mean.substr(full), "X Displacement (");
    const double z = value_after(mean.substr(full), "Z Displacement (");
    const double setdown = -x * x / (2.0 * c.tendon);
    EXPECT_NEAR(z, setdown, 0.10 * std::fabs(setdown) + 0.01);
  }
  fs::remove_all(base);
}

}  // namespace span_variants
