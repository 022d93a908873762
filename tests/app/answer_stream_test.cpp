// The example's answer stream saved as other editors and scripts save it
// (each line ended by a CR alone or by CR LF, each answer after or before a
// blank or a tab), fed to the built editor: the same answers, the same case.
#include <unistd.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "support/console_fixture.h"
#include "support/slurp.h"
#include "support/spawn.h"
#include "support/split_lines.h"

namespace {

namespace fs = std::filesystem;

class AnswerStreams : public ::testing::Test {
 protected:
  void SetUp() override {
    base = fs::temp_directory_path() / ("quelda_answer_streams_" + std::to_string(::getpid()));
    fs::create_directories(base);
  }
  void TearDown() override { fs::remove_all(base); }
  // Runs the editor on LINES, each written as LEAD + line + END, in the
  // directory NAME: its exit status; the files it saved are read from there.
  int edit(const std::string& name, const std::vector<std::string>& lines, const std::string& lead,
           const std::string& end) {
    const fs::path dir = base / name;
    fs::create_directories(dir);
    {
      std::ofstream out(base / (name + ".txt"), std::ios::binary);
      for (const std::string& l : lines) out << lead << l << end;
    }
    return qtest::run_program_in(QUELDA_EDITOR, dir, base / (name + ".txt"), (dir / "run.out").string(),
                                 (dir / "run.err").string());
  }
  fs::path base;
};

TEST_F(AnswerStreams, LineEndsAndBlanksBeforeTheAnswersBuildTheSameCase) {
  const std::vector<std::string> lines = qtest::split_lines(
      qtest::slurp(fs::path(QUELDA_EXAMPLES) / "tlp" / "answers.txt"));
  ASSERT_GT(lines.size(), 300u);
  ASSERT_EQ(edit("plain", lines, "", "\n"), 0);
  const std::string plain = qtest::slurp(base / "plain" / "TLPDAT");
  ASSERT_FALSE(plain.empty());
  struct Form {
    const char* name;
    const char* lead;
    const char* end;
  } const forms[] = {{"cr", "", "\r"},           {"crlf", "", "\r\n"},       {"blank", " ", "\n"},
                     {"tab", "\t", "\n"},         {"mixed", " \t ", "\r"},    {"tab-after", "", "\t\n"},
                     {"after", "", " \t \r\n"},   {"around", "\t", "\t\n"}};
  for (const Form& f : forms) {
    SCOPED_TRACE(f.name);
    EXPECT_EQ(edit(f.name, lines, f.lead, f.end), 0) << qtest::slurp(base / f.name / "run.err");
    EXPECT_EQ(qtest::slurp(base / f.name / "run.err"), "");
    // Every file the plain stream left, the screen among them, compared by
    // name and never printed (the case file is binary).
    EXPECT_TRUE(qtest::slurp(base / f.name / "TLPDAT") == plain) << "TLPDAT differs from the plain stream's";
    std::vector<std::string> left, plain_left;
    for (const auto& e : fs::directory_iterator(base / f.name)) left.push_back(e.path().filename().string());
    for (const auto& e : fs::directory_iterator(base / "plain")) plain_left.push_back(e.path().filename().string());
    std::sort(left.begin(), left.end());
    std::sort(plain_left.begin(), plain_left.end());
    EXPECT_EQ(left, plain_left);
    for (const std::string& file : plain_left)
      EXPECT_TRUE(qtest::slurp(base / f.name / file) == qtest::slurp(base / "plain" / file)) << file << " differs";
  }
  // A blank before the first answer alone (the start menu's letter).
  std::vector<std::string> first = lines;
  first.front() = " " + first.front();
  EXPECT_EQ(edit("first", first, "", "\n"), 0) << qtest::slurp(base / "first" / "run.err");
  EXPECT_TRUE(qtest::slurp(base / "first" / "TLPDAT") == plain) << "TLPDAT differs from the plain stream's";
}

}  // namespace
