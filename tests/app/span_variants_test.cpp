// The platforms of examples/tlp/variants whose searches carry the fairleads
// below the example's 0.48 m span of the line tables, and the example in
// 2,000 m of water (bench/data): each run analyses the case again over a
// wider span and ends normally, and its reports are those of the same case
// with that span typed on page 4 (item 7): the second attempt in the process,
// after records the first one wrote and the run cleared, gives what a fresh
// process gives.  The mean set-down follows the arc of the tendons, but for
// the platform turned by a yaw moment of 25,000 t m, which owes it to the
// yaw (its span grows twice, for the mean's first load step and for the
// mean).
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

// The example pushed by 1,500 t 400 m above its keel (page 11 items 1, 4
// and 14): its mean carries the fairleads 7 m down and its windward
// tendons' horizontal tensions past the tables' 150 t.  The span grows
// first, then the table load; the attempt at the grown load keeps the span
// reached, so that the span grows once: each notice's span is the one the
// notice before it granted, wider every time.  The reports are those of the
// case with the last span and table load typed (page 4 item 7, page 2
// item 3), but for the mean report's note of the grown tables.
TEST(TlpSpanVariants, ATableLoadRestartKeepsTheSpanReachedAndRunsAsIfBothWereTyped) {
  const fs::path base = fs::temp_directory_path() / ("quelda_span_load_" + std::to_string(::getpid()));
  fs::remove_all(base);
  const fs::path example = fs::path(QUELDA_EXAMPLES) / "tlp" / "answers.txt";
  const fs::path lee = fs::path(QUELDA_EXAMPLES) / ".." / "bench" / "data" / "hunt" / "lee-force-1500.txt";
  const fs::path grown = base / "grown", typed = base / "typed";
  ASSERT_EQ(build_and_run(grown, example, {lee}), 0) << qtest::slurp(grown / "run.err");
  const std::string diagnostics = qtest::slurp(grown / "Diagnostics.qrpt");

  // The spans of the notices, in order: the span each attempt ran over, and
  // the one it asked.
  const std::regex span_notice(
      "Vertical span of the layers\\), of +([0-9.]+) m;\r?\n +the analysis starts again with a "
      "span of +([0-9.]+) m\\.");
  std::vector<std::pair<double, double>> spans;
  for (std::sregex_iterator m(diagnostics.begin(), diagnostics.end(), span_notice), end; m != end; ++m)
    spans.emplace_back(std::stod((*m)[1]), std::stod((*m)[2]));
  ASSERT_GE(spans.size(), 2u);
  for (std::size_t k = 0; k < spans.size(); ++k) {
    EXPECT_GT(spans[k].second, spans[k].first) << "notice " << k + 1;
    if (k > 0) {
      EXPECT_EQ(spans[k].first, spans[k - 1].second) << "notice " << k + 1 << ": the span went back";
    }
  }
  const std::regex load_notice("starts again with a largest table load of +([0-9.]+) m\\.ton\\.");
  std::smatch load;
  ASSERT_TRUE(std::regex_search(diagnostics, load, load_notice)) << "no table load grown";
  // The load grew after the span: the mean past the tables is found on
  // layers that hold it.
  EXPECT_GT(diagnostics.find("largest table load of"), diagnostics.rfind("starts again with a span of"));

  const fs::path both = base / "both.txt";
  std::ofstream(both) << "B\nJ4\n7\n" << spans.back().second << "\nJ2\n3\n" << load[1] << "\nJ23\n1\n";
  ASSERT_EQ(build_and_run(typed, example, {lee, both}), 0) << qtest::slurp(typed / "run.err");
  EXPECT_EQ(qtest::slurp(typed / "Diagnostics.qrpt").find("Notice:"), std::string::npos);
  const auto leave_out = [](const std::string& file) {
    return file.find('/') != std::string::npos || file == "Diagnostics.qrpt" || file == "TLPIN.qrpt" ||
           file == "TLPDAT" || file == "TLPBAK" || file == "LASTBAK" || file == "run.out" || file == "run.err" ||
           file == "empty" || file == "MEANOUT.qrpt";
  };
  const qtest::FileSet from_grown = qtest::files_of(grown, leave_out);
  EXPECT_GE(from_grown.size(), 10u);
  EXPECT_TRUE(qtest::same_files(from_grown, qtest::files_of(typed, leave_out)));
  // The mean report: the grown run's, less its note of the grown tables
  // (its lines and the blank lines about them; the reports end their lines
  // with CR LF).
  std::string mean = qtest::slurp(grown / "MEANOUT.qrpt");
  const std::size_t note = mean.find("\r\n ++> Note: The line tables of this analysis run to a largest");
  ASSERT_NE(note, std::string::npos);
  const std::size_t end = mean.find("\r\n\r\n", note + 2);
  ASSERT_NE(end, std::string::npos);
  mean.erase(note, end + 4 - note);
  EXPECT_TRUE(mean == qtest::slurp(typed / "MEANOUT.qrpt")) << "MEANOUT.qrpt differs";
  fs::remove_all(base);
}

}  // namespace span_variants
