// The command line of both programs, run as built executables in an empty
// working directory beside a case file: "--help" / "-h" and "--version"
// answer on standard output with status 0, anything else gives the usage on
// standard error and status 2; the directory is left as it was.
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <vector>

#include "app/program_usage.h"
#include "editor/editor_usage.h"
#include "support/slurp.h"

extern char** environ;

namespace command_line_test {

namespace fs = std::filesystem;

struct Outcome {
  int status = -1;
  std::string out, err;
};

// Runs PROGRAM with ARGS in DIR, standard input from /dev/null, its output
// and errors captured in files outside DIR.
// STDOUT_TO, when given, replaces the captured standard output ("" closes it).
Outcome run(const std::string& program, const std::vector<std::string>& args, const fs::path& dir,
            const fs::path& capture, const char* stdout_to = nullptr) {
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addchdir_np(&actions, dir.c_str());
  posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
  const std::string out = (capture / "out").string(), err = (capture / "err").string();
  if (stdout_to == nullptr)
    posix_spawn_file_actions_addopen(&actions, 1, out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  else if (*stdout_to != '\0')
    posix_spawn_file_actions_addopen(&actions, 1, stdout_to, O_WRONLY, 0);
  else
    posix_spawn_file_actions_addclose(&actions, 1);
  posix_spawn_file_actions_addopen(&actions, 2, err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  std::vector<std::string> words{program};
  words.insert(words.end(), args.begin(), args.end());
  std::vector<char*> argv;
  for (std::string& w : words) argv.push_back(w.data());
  argv.push_back(nullptr);
  pid_t pid = 0;
  Outcome o;
  const int rc = posix_spawn(&pid, program.c_str(), &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  if (rc != 0) return o;
  int status = 0;
  if (waitpid(pid, &status, 0) != pid) return o;
  o.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  o.out = qtest::slurp(out);
  o.err = qtest::slurp(err);
  return o;
}

std::set<std::string> listing(const fs::path& dir) {
  std::set<std::string> names;
  for (const auto& e : fs::directory_iterator(dir)) names.insert(e.path().filename().string());
  return names;
}

struct Call {
  const char* name;
  bool editor;                    // quelda, else quelda-run
  std::vector<std::string> args;
  int status;
  enum { kUsageOut, kVersionOut, kUsageErr } answer;
  const char* first_error_line;   // of a wrong call
};

const Call kCalls[] = {
    {"RunHelp", false, {"--help"}, 0, Call::kUsageOut, ""},
    {"RunShortHelp", false, {"-h"}, 0, Call::kUsageOut, ""},
    {"RunVersion", false, {"--version"}, 0, Call::kVersionOut, ""},
    {"RunMisspeltOption", false, {"--hepl"}, 2, Call::kUsageErr, "quelda-run: unknown argument \"--hepl\""},
    {"RunDirectoryArgument", false, {"."}, 2, Call::kUsageErr, "quelda-run: unknown argument \".\""},
    {"RunTwoArguments", false, {"--help", "--version"}, 2, Call::kUsageErr, "quelda-run: one argument at most"},
    {"EditorHelp", true, {"--help"}, 0, Call::kUsageOut, ""},
    {"EditorShortHelp", true, {"-h"}, 0, Call::kUsageOut, ""},
    {"EditorVersion", true, {"--version"}, 0, Call::kVersionOut, ""},
    {"EditorUnknownOption", true, {"-v"}, 2, Call::kUsageErr, "quelda: unknown argument \"-v\""},
    {"EditorCaseName", true, {"TLPDAT"}, 2, Call::kUsageErr, "quelda: unknown argument \"TLPDAT\""},
    // After "--" an option is an operand like any other.
    {"RunHelpAfterEndOfOptions", false, {"--", "--help"}, 2, Call::kUsageErr, "quelda-run: unknown argument \"--help\""},
    {"EditorVersionAfterEndOfOptions", true, {"--", "--version"}, 2, Call::kUsageErr,
     "quelda: unknown argument \"--version\""},
};

class CommandLineTest : public ::testing::TestWithParam<Call> {};

TEST_P(CommandLineTest, AnswersAndTouchesNothing) {
  const Call& c = GetParam();
  const fs::path root = fs::temp_directory_path() / ("quelda_cmdline_" + std::string(c.name) + "_" +
                                                     std::to_string(::getpid()));
  fs::remove_all(root);
  const fs::path dir = root / "work";
  fs::create_directories(dir);
  const std::string case_bytes = "not a case file, and not to be touched\n";
  std::ofstream(dir / "TLPDAT", std::ios::binary) << case_bytes;

  const std::string program = c.editor ? QUELDA_EDITOR : QUELDA_RUN;
  const std::string usage = c.editor ? kEditorUsage : kAnalysisUsage;
  const Outcome o = run(program, c.args, dir, root);
  EXPECT_EQ(o.status, c.status);
  switch (c.answer) {
    case Call::kUsageOut:
      EXPECT_EQ(o.out, usage);
      EXPECT_EQ(o.err, "");
      break;
    case Call::kVersionOut:
      EXPECT_EQ(o.out, std::string(c.editor ? "quelda" : "quelda-run") + " (Quelda) 6.80.00\n");
      EXPECT_EQ(o.err, "");
      break;
    case Call::kUsageErr:
      EXPECT_EQ(o.out, "");
      EXPECT_EQ(o.err, std::string(c.first_error_line) + "\n" + usage);
      break;
  }
  EXPECT_EQ(listing(dir), std::set<std::string>{"TLPDAT"});
  EXPECT_EQ(qtest::slurp(dir / "TLPDAT"), case_bytes);
  fs::remove_all(root);
}

INSTANTIATE_TEST_SUITE_P(Calls, CommandLineTest, ::testing::ValuesIn(kCalls),
                         [](const ::testing::TestParamInfo<Call>& i) { return std::string(i.param.name); });

// "--" alone ends the options and leaves no argument: the program runs.
TEST(CommandLine, EndOfOptionsAloneIsNoArgument) {
  const char* const none[] = {"quelda-run"};
  const char* const end[] = {"quelda-run", "--"};
  EXPECT_EQ(answer_analysis_arguments(1, none), -1);
  EXPECT_EQ(answer_analysis_arguments(2, end), -1);
  EXPECT_EQ(answer_editor_arguments(2, end), -1);
}

// An answer that cannot be written on standard output (a full device, a
// closed descriptor) is a failure: the reason on standard error, status 1.
TEST(CommandLineOutput, AnswerThatCannotBeWrittenFails) {
  const fs::path root = fs::temp_directory_path() / ("quelda_cmdline_full_" + std::to_string(::getpid()));
  fs::remove_all(root);
  const fs::path dir = root / "work";
  fs::create_directories(dir);
  struct Sink {
    const char* to;
    const char* reason;
  };
  for (bool editor : {false, true}) {
    const std::string program = editor ? QUELDA_EDITOR : QUELDA_RUN;
    const std::string name = editor ? "quelda" : "quelda-run";
    for (const char* arg : {"--help", "-h", "--version"}) {
      for (const Sink& sink : {Sink{"/dev/full", "No space left on device"}, Sink{"", "Bad file descriptor"}}) {
        SCOPED_TRACE(name + " " + arg + " > " + (*sink.to ? sink.to : "closed"));
        const Outcome o = run(program, {arg}, dir, root, sink.to);
        EXPECT_EQ(o.status, 1);
        EXPECT_EQ(o.err, name + ": write error on standard output: " + sink.reason + "\n");
      }
    }
  }
  EXPECT_TRUE(listing(dir).empty());
  fs::remove_all(root);
}

// The usage says what the program does, on which case, and its statuses.
TEST(Usage, NamesTheCaseTheFilesAndTheStatuses) {
  const std::string run = kAnalysisUsage;
  for (const char* piece : {"Usage: quelda-run [--help | --version]", "case \"TLPDAT\" of the working directory",
                            "\"Diagnostics.qrpt\"", "\"TLPOUT.qrpt\"", "\"td_aux\"",
                            "Exit status: 0 the analysis ended normally; 1 the run stopped", "2 a wrong argument"})
    EXPECT_NE(run.find(piece), std::string::npos) << piece;
  const std::string editor = kEditorUsage;
  for (const char* piece : {"Usage: quelda [--help | --version]", "\"TLPDAT\" of the working directory",
                            "\"KIVRADAT\"", "\"TLPIN.qrpt\"", "2 standard input ended at a", "prompt, or a wrong argument", "3 the user's abort"})
    EXPECT_NE(editor.find(piece), std::string::npos) << piece;
}

// The block of a usage that starts with `head` and ends at its blank line.
std::string block(const std::string& usage, const std::string& head) {
  const std::size_t at = usage.find(head);
  if (at == std::string::npos) return "";
  return usage.substr(at, usage.find("\n\n", at) + 1 - at);
}

// Both help texts give the steps of an analysis in short, as README does:
// the editor's the start letters, the pages, where the sea, the swell and
// the heading are, and saving; the analysis program's which reports answer
// the first questions.
TEST(Usage, TheEditorsHelpGivesTheStartLettersThePagesAndSaving) {
  EXPECT_EQ(block(kEditorUsage, "Analysing a case:"),
            "Analysing a case:\n"
            "  1. Run quelda in a directory for the case.  At the start menu answer \"C\"\n"
            "     to create a new case or \"M\" to modify the \"TLPDAT\" there.  \"B\"\n"
            "     modifies it with 1 or 0 for a yes/no item; \"E\" runs the final page's\n"
            "     checks on it.\n"
            "  2. Go through pages 1 to 22.  A number selects that item; Return goes to\n"
            "     the next page; \"J\" with a number jumps to that page; \"L\" goes to the\n"
            "     final page; \"H\" lists these letters.  The sea is on page 18, the\n"
            "     swell on page 19, the vessel heading is item 6 of page 3.\n"
            "  3. On the final page, page 23, answer 1 to save the case and end.\n"
            "  4. Put the tables the case names (such as \"WAVSPEC.txt\") in the\n"
            "     directory and run quelda-run there.  It writes the reports.\n");
  EXPECT_NE(std::string(kEditorUsage).find("\ndocs/editor.md lists the pages and where each input lives.\n"),
            std::string::npos);
}

TEST(Usage, TheAnalysisHelpGivesTheStepsAndTheReportsThatAnswerTheFirstQuestions) {
  EXPECT_EQ(block(kAnalysisUsage, "Analysing a case:"),
            "Analysing a case:\n"
            "  1. Run the editor quelda in a directory for the case: \"C\" creates a\n"
            "     case, \"M\" modifies the \"TLPDAT\" there; on page 23 answer 1 to save.\n"
            "  2. Put the tables the case names in the directory; run quelda-run there.\n"
            "  3. Read the reports: the mean offset and line tensions in section IIb of\n"
            "     \"MEANOUT.qrpt\"; the wave-frequency motions in section III of\n"
            "     \"SEMIRAN.qrpt\"; the slow-drift excursions and their line tensions in\n"
            "     sections V and VIa of \"LOWOUT.qrpt\"; the extreme tensions of the lines\n"
            "     for dynamic evaluation in section XIV of \"SNAPOUT.qrpt\".\n");
}

// Every line of both texts fits an 80-column terminal.
TEST(Usage, LinesFitEightyColumns) {
  for (const char* usage : {kEditorUsage, kAnalysisUsage}) {
    const std::string text = usage;
    std::size_t start = 0;
    while (start < text.size()) {
      const std::size_t end = text.find('\n', start);
      EXPECT_LE(end - start, 79u) << text.substr(start, end - start);
      start = end + 1;
    }
  }
}

}  // namespace command_line_test
