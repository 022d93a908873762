// A water-piercing column of the example whose section area or drag
// coefficients are positive but too small to matter: the analysis ends
// normally and every report is that of the same column with 0 typed, byte
// for byte but for the clock.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>

#include "support/console_fixture.h"
#include "support/same_files.h"
#include "support/spawn.h"

namespace tiny_member {

namespace fs = std::filesystem;

// The example's answers with the first member's area answer (the first
// "201.06") replaced by `area`, followed by the lines of `after`.
fs::path answers_with(const fs::path& dir, const std::string& area, const std::string& after) {
  std::istringstream in(qtest::slurp(fs::path(QUELDA_EXAMPLES) / "tlp" / "answers.txt"));
  std::string out, line;
  bool done = false;
  while (std::getline(in, line)) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (!done && line == "201.06") {
      out += area + "\n" + after;
      done = true;
    } else {
      out += line + "\n";
    }
  }
  EXPECT_TRUE(done);
  fs::create_directories(dir);
  const fs::path stream = dir / "answers.txt";
  std::ofstream(stream, std::ios::binary) << out;
  return stream;
}

int build_and_run(const fs::path& dir, const fs::path& stream) {
  if (qtest::run_program_in(QUELDA_EDITOR, dir, stream) != 0) return -2;
  std::ofstream(dir / "empty").close();
  return qtest::run_program_in(QUELDA_RUN, dir, dir / "empty", (dir / "run.out").string(), (dir / "run.err").string());
}

TEST(TlpTinyMember, RunsAsTheSameColumnWithZeroTyped) {
  const fs::path base = fs::temp_directory_path() / ("quelda_tiny_member_" + std::to_string(::getpid()));
  fs::remove_all(base);
  struct Case {
    const char* name;
    std::string tiny_area, tiny_after, zero_area, zero_after;
  };
  const Case cases[] = {
      {"section area", "1e-38", "", "0", ""},
      {"drag coefficients", "201.06", "19\n1e-20 1e-20 1\n", "201.06", "19\n0 0 1\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const fs::path tiny = base / c.name / "tiny", zero = base / c.name / "zero";
    ASSERT_EQ(build_and_run(tiny, answers_with(tiny, c.tiny_area, c.tiny_after)), 0) << qtest::slurp(tiny / "run.out");
    ASSERT_EQ(build_and_run(zero, answers_with(zero, c.zero_area, c.zero_after)), 0) << qtest::slurp(zero / "run.out");
    // The files of the run directory itself (its folders aside).
    const auto leave_out = [](const std::string& file) {
      return file.find('/') != std::string::npos || file == "TLPDAT" || file == "TLPBAK" || file == "answers.txt" ||
             file == "empty";
    };
    const qtest::FileSet from_zero = qtest::files_of(zero, leave_out);
    EXPECT_GE(from_zero.size(), 10u);
    EXPECT_TRUE(qtest::same_files(from_zero, qtest::files_of(tiny, leave_out)));
  }
  fs::remove_all(base);
}

}  // namespace tiny_member
