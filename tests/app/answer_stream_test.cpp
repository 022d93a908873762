// The example's answer stream saved as other editors and scripts save it
// (each line ended by a CR alone or by CR LF, each answer after or before a
// blank or a tab), fed to the built editor: the same answers, the same case.
#include <unistd.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "app/case_words.h"
#include "session/case_record.h"
#include "support/console_fixture.h"
#include "support/elastic_tendon.h"
#include "support/slurp.h"
#include "support/spawn.h"
#include "support/split_lines.h"
#include "sysutl/report_check.h"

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
  // The answer stream of the bundled example, a line an answer.
  static std::vector<std::string> example_answers() {
    return qtest::split_lines(qtest::slurp(fs::path(QUELDA_EXAMPLES) / "tlp" / "answers.txt"));
  }
  // Builds the example in the directory NAME and feeds the editor STREAM
  // there.  A stream that SAVES ends normally and says nothing on standard
  // error; one short of the empty lines a question waits for runs out at a
  // prompt (status 2) and leaves the case as the example built it.
  void change_example(const std::string& name, const std::vector<std::string>& stream, bool saves) {
    ASSERT_EQ(edit(name, example_answers(), "", "\n"), 0);
    const std::string before = qtest::slurp(base / name / "TLPDAT");
    const int status = edit(name, stream, "", "\n");
    const std::string err = qtest::slurp(base / name / "run.err");
    if (!saves) {
      EXPECT_EQ(status, 2);
      EXPECT_TRUE(qtest::slurp(base / name / "TLPDAT") == before) << "TLPDAT changed";
      return;
    }
    EXPECT_EQ(status, 0) << err;
    EXPECT_EQ(err, "");
  }
  fs::path base;
};

TEST_F(AnswerStreams, LineEndsAndBlanksBeforeTheAnswersBuildTheSameCase) {
  const std::vector<std::string> lines = example_answers();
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

// The word of the case record's member M in the words W of a saved case.
template <class T>
T saved(const std::vector<std::int32_t>& w, const T& m) {
  const TPCM& t = tpcm();
  const auto k = static_cast<std::size_t>(reinterpret_cast<const char*>(&m) - reinterpret_cast<const char*>(&t)) / 4;
  if (k >= w.size()) return T{};
  return std::bit_cast<T>(w[k]);
}

// The units conversion as docs/editor.md ("Units of measure") writes its
// stream: "3" at page 1, "2" (every value), an empty line for the question
// after the warning, then the final page's save.  The example goes to feet
// and kips: its depth of 450 m is 450 / 0.3048 = 1476.38 ft, the largest
// load of its tables, 150 t, 150 x 2.204622 = 330.69 kips; the editor ends
// normally and says nothing on standard error.  Without the empty line the
// question takes the "L" meant for the pages, and the stream runs out at a
// prompt (status 2), the case unsaved.
TEST_F(AnswerStreams, TheUnitsConversionStreamOfTheDocsConvertsAndSaves) {
  for (const bool with_return : {true, false}) {
    SCOPED_TRACE(with_return ? "with the empty line" : "without it");
    const std::string name = with_return ? "feet" : "feet-short";
    std::vector<std::string> stream = {"M", "3", "2", "", "L", "1"};
    if (!with_return) stream.erase(stream.begin() + 3);
    ASSERT_NO_FATAL_FAILURE(change_example(name, stream, with_return));
    if (!with_return) continue;
    const std::vector<std::int32_t> words = app_test::case_file_words(base / name / "TLPDAT");
    EXPECT_EQ(saved(words, tpcm().NUNTS), 0);
    EXPECT_NEAR(saved(words, tpcm().DEPTH), 450.0 / 0.3048, 1e-6 * 1476.38);
    EXPECT_NEAR(saved(words, tpcm().TLOAD()), 150.0 * 2.204622, 1e-6 * 330.69);
  }
}

// The water depth changed as docs/editor.md ("Changing the water depth")
// writes its stream: the depth and the anchor depth to 500 m, the line
// profile by tension with 1000 t on every tendon, then page 5A item 21
// option 5, whose data list waits for a Return and whose help menu comes
// again after it, another Return.  The saved tendon reaches from its anchor
// to its fairlead under 1000 t: its length is the closed form of a weighted
// elastic tendon hanging straight over that span (span = L0 + alpha (T L0 -
// w L0^2 / 2)), 469.74 m.  Without the two empty lines the data list takes
// the "L" meant for the pages, the help menu the "1", and the stream runs
// out at a prompt (status 2), the case unsaved.
TEST_F(AnswerStreams, TheWaterDepthStreamOfTheDocsSavesTheTendonLengthForTheNewDepth) {
  for (const bool with_returns : {true, false}) {
    SCOPED_TRACE(with_returns ? "with the empty lines" : "without them");
    const std::string name = with_returns ? "depth" : "depth-short";
    std::vector<std::string> stream = {"M",    "4", "500", "J2", "16", "500", "6", "3", "7", "13",
                                       "1000", "0", "",    "J5", "21", "5",   "",  "",  "L", "1"};
    if (!with_returns) stream.erase(stream.begin() + 16, stream.begin() + 18);
    ASSERT_NO_FATAL_FAILURE(change_example(name, stream, with_returns));
    if (!with_returns) continue;
    const std::vector<std::int32_t> w = app_test::case_file_words(base / name / "TLPDAT");
    const TPCM& t = tpcm();
    EXPECT_EQ(saved(w, t.DEPTH), 500.0f);
    EXPECT_EQ(saved(w, t.ANCHT0), 500.0f);
    EXPECT_EQ(saved(w, t.LODTYP), 2);
    for (int l = 0; l < 12; ++l) EXPECT_EQ(saved(w, t.HTENS[l]), 1000.0f) << "line " << l + 1;
    // The fairlead lies DRAFT - z below the water (z above the keel).
    const double fairlead_depth = saved(w, t.body1.DRAFT) - saved(w, t.RFLD[0][2]);
    const double span = 500.0 - fairlead_depth;
    const double wet = saved(w, t.WETWT[0][0]);  // t/m (page 5A shows kgw/m)
    const double length = qtest::hanging_tendon_length(1000.0, span, wet, saved(w, t.ALPHA[0][0][0]));
    EXPECT_NEAR(length, 469.74, 0.005);
    EXPECT_NEAR(saved(w, t.SLEN[0][0]), length, 1e-4);
  }
}

// The example with a displacement (line 96) or a breaking strength (line 78)
// of 1E10, the most the range checks admit: the editor's echo shows each
// whole, where its field held asterisks, and no line of the echo holds a
// field of asterisks.  A breaking strength of -1E10 is shown whole too, and
// the run refuses it before the analysis, naming the item.
TEST_F(AnswerStreams, TheEchoShowsAdmittedValuesWholeAndTheRunRefusesANegativeStrength) {
  const std::vector<std::string> example = example_answers();
  ASSERT_GT(example.size(), 96u);
  ASSERT_EQ(example[95], "35233");
  ASSERT_EQ(example[77], "3840");
  struct Case {
    const char* name;
    std::size_t line;
    const char* value;
    const char* shown;
  } const cases[] = {
      {"displacement", 96, "1e10",
       "  1) Vessel displacement ................................ 10000000000.00 m.ton "},
      {"strength", 78, "1e10", "  8) Breaking strength ............................ 10000000000.00 metric tons"},
      {"negative-strength", 78, "-1e10",
       "  8) Breaking strength ............................ -10000000000.00 metric tons"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<std::string> lines = example;
    lines[c.line - 1] = c.value;
    ASSERT_EQ(edit(c.name, lines, "", "\n"), 0) << qtest::slurp(base / c.name / "run.err");
    const std::vector<std::string> echo = qtest::split_lines(qtest::slurp(base / c.name / "TLPIN.qrpt"));
    EXPECT_EQ(std::count_if(echo.begin(), echo.end(), [&](const std::string& l) { return l.starts_with(c.shown); }),
              1);
    for (std::size_t k = 0; k < echo.size(); ++k)
      EXPECT_FALSE(qio::star_field_in_line(echo[k])) << "TLPIN.qrpt, line " << k + 1;
  }
  const fs::path dir = base / "negative-strength";
  EXPECT_EQ(
      qtest::run_program_in(QUELDA_RUN, dir, "/dev/null", (dir / "run.out").string(), (dir / "run.err").string()),
      1);
  EXPECT_EQ(qtest::slurp(dir / "run.err"),
            " ++> Fatal Warning: Subline breaking strength (TBRK(1,1)) on page 5A (subline 1)\n"
            "     item 8 is -10000000000 m.ton;\n"
            "     it must be a finite number from 0 m.ton to 1e+10 m.ton, and if positive at\n"
            "     least 0.001 m.ton.\n"
            " ++> The analysis stopped; see \"Diagnostics.qrpt\".\n");
}

}  // namespace
