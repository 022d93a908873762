// The built editor as a process: its screen read by a program that stops
// early, and its save stopped or killed half way through.
#include <sys/stat.h>
#include <poll.h>
#include <signal.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "session/case_record.h"
#include "support/console_fixture.h"
#include "support/held_save.h"
#include "support/left_save.h"
#include "support/same_files.h"
#include "support/spawn.h"

namespace editor_process_test {

namespace fs = std::filesystem;

// The bundled example's answer stream, and a batch change of it: page 2
// item 3 (the largest load of the line tables) set to 160, then saved.
const fs::path kExample = fs::path(QUELDA_EXAMPLES) / "tlp" / "answers.txt";
constexpr const char* kBatchChange = "B\nJ2\n3\n160\nJ23\n1\n";
// The same change to 170.
constexpr const char* kOtherBatchChange = "B\nJ2\n3\n170\nJ23\n1\n";

class EditorProcess : public ::testing::Test {
 protected:
  void SetUp() override {
    base = fs::temp_directory_path() /
           ("quelda_editor_process_" + std::to_string(::getpid()) + "_" +
            ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(base);
    fs::create_directories(base / "case");
    write(base / "batch.txt", kBatchChange);
    write(base / "other-batch.txt", kOtherBatchChange);
    ASSERT_EQ(qtest::run_program_in(QUELDA_EDITOR, base / "case", kExample), 0);
    example = qtest::slurp(base / "case" / "TLPDAT");
    ASSERT_EQ(example.size(), 4u * kCaseImageWords);
  }
  void TearDown() override { fs::remove_all(base); }
  static void write(const fs::path& file, const std::string& text) {
    std::ofstream(file, std::ios::binary) << text;
  }
  // A directory NAME holding a copy of the example's case file.
  fs::path case_copy(const std::string& name) {
    const fs::path dir = base / name;
    fs::create_directories(dir);
    fs::copy_file(base / "case" / "TLPDAT", dir / "TLPDAT");
    return dir;
  }
  // The largest load of the line tables that a case file holds.
  static float saved_tload(const std::string& image) {
    const TPCM& t = tpcm();
    const std::size_t at = static_cast<std::size_t>(reinterpret_cast<const char*>(&t.TLOAD()) -
                                                    reinterpret_cast<const char*>(&t));
    const auto* p = reinterpret_cast<const unsigned char*>(image.data()) + at;
    const std::uint32_t w = (std::uint32_t{p[0]} << 24) | (std::uint32_t{p[1]} << 16) | (std::uint32_t{p[2]} << 8) | p[3];
    float f = 0.0f;
    std::memcpy(&f, &w, 4);
    return f;
  }
  // The unfinished files of saves in DIR, sorted.
  static std::vector<std::string> unfinished(const fs::path& dir) {
    std::vector<std::string> names;
    for (const auto& e : fs::directory_iterator(dir))
      if (e.path().filename().string().rfind(".qtmp-", 0) == 0) names.push_back(e.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
  }
  static ino_t inode_of(const fs::path& file) {
    struct stat st {};
    return ::stat(file.c_str(), &st) == 0 ? st.st_ino : 0;
  }
  // Reads what the started program RUN writes on its screen until TEXT has
  // come (true), it ends, or a minute has passed.
  static bool screen_shows(qtest::StartedProgram& run, const std::string& text) {
    std::string seen;
    const auto until = std::chrono::steady_clock::now() + std::chrono::minutes(1);
    char buf[4096];
    while (seen.find(text) == std::string::npos && std::chrono::steady_clock::now() < until) {
      struct pollfd p {
        run.out, POLLIN, 0
      };
      if (::poll(&p, 1, 100) <= 0) continue;
      const ssize_t k = ::read(run.out, buf, sizeof buf);
      if (k < 0 && errno == EINTR) continue;
      if (k <= 0) return false;
      seen.append(buf, static_cast<std::size_t>(k));
    }
    return seen.find(text) != std::string::npos;
  }
  fs::path base;
  std::string example;
};

// The screen read by a program that stops early (`quelda | head -c N`): what
// it did not read is lost, and the session goes on to its save, as with the
// whole screen read.  The example's screen (some 190 kB) outgrows the pipe,
// so that the editor writes on after the reader has gone; a reader gone
// before the first line (N = 0) meets the batch change.
TEST_F(EditorProcess, AScreenReadByAProgramThatStopsEarlyLosesItsRestAndTheSessionGoesOn) {
  const std::string echo = qtest::slurp(base / "case" / "TLPIN.qrpt");
  for (const std::size_t n : {std::size_t{1}, std::size_t{100}, std::size_t{4096}, std::size_t{65536}}) {
    SCOPED_TRACE(n);
    const fs::path dir = base / ("head-" + std::to_string(n));
    fs::create_directories(dir);
    qtest::StartedProgram run;
    qtest::start_program_in(run, QUELDA_EDITOR, dir, kExample, (dir / "err.txt").string());
    ASSERT_GT(run.pid, 0);
    EXPECT_EQ(run.read_out(n).size(), n);
    run.close_out();
    EXPECT_EQ(qtest::wait_program(run), 0);
    EXPECT_EQ(qtest::slurp(dir / "err.txt"), "");
    EXPECT_TRUE(qtest::same_bytes("TLPDAT", qtest::slurp(dir / "TLPDAT"), example));
    EXPECT_TRUE(qtest::same_file("TLPIN.qrpt", qtest::slurp(dir / "TLPIN.qrpt"), echo));
  }
  const fs::path dir = case_copy("head-0");
  qtest::StartedProgram run;
  qtest::start_program_in(run, QUELDA_EDITOR, dir, base / "batch.txt", (dir / "err.txt").string());
  ASSERT_GT(run.pid, 0);
  run.close_out();
  EXPECT_EQ(qtest::wait_program(run), 0);
  EXPECT_EQ(qtest::slurp(dir / "err.txt"), "");
  EXPECT_EQ(saved_tload(qtest::slurp(dir / "TLPDAT")), 160.0f);
  EXPECT_TRUE(qtest::same_bytes("TLPBAK", qtest::slurp(dir / "TLPBAK"), example));
}

// A termination request (SIGTERM, SIGINT) that comes half way through the
// save, in the writing of the case's backup or of the case file, waits until
// every file of the save is in place: the editor then ends on it, the change
// saved, no unfinished file left.
TEST_F(EditorProcess, ATerminationRequestDuringASaveWaitsForTheSave) {
  for (const auto& [sig, file] : {std::pair{SIGTERM, "TLPDAT"}, std::pair{SIGINT, "TLPDAT"},
                                  std::pair{SIGTERM, "TLPBAK"}}) {
    SCOPED_TRACE(std::to_string(sig) + " in " + file);
    const fs::path dir = case_copy("stopped-" + std::to_string(sig) + "-" + file);
    qtest::StartedProgram run;
    qtest::start_program_in(run, QUELDA_EDITOR, dir, base / "batch.txt", (dir / "err.txt").string(),
                            {std::string("QUELDA_TEST_HOLD_SAVE=") + file});
    ASSERT_GT(run.pid, 0);
    ASSERT_TRUE(qtest::held_save(run.pid, example.size() / 2).found());
    ::kill(run.pid, sig);
    EXPECT_EQ(qtest::wait_program(run), 128 + sig);
    EXPECT_EQ(unfinished(dir), std::vector<std::string>{});
    EXPECT_EQ(saved_tload(qtest::slurp(dir / "TLPDAT")), 160.0f);
    EXPECT_TRUE(qtest::same_bytes("TLPBAK", qtest::slurp(dir / "TLPBAK"), example));
  }
}

// A save killed half way through (SIGKILL) leaves the case file as it was.
// Its new file, locked while the save ran, has no name where the file
// system makes such files: nothing is left.  Where it has a name from the
// start, it is left, marked as a save's: the next save removes it, and
// says so.
TEST_F(EditorProcess, AKilledSaveLeavesNothingOrAFileTheNextSaveRemoves) {
  write(base / "save.txt", "M\nL\n1\n");  // ends through its save (nothing changed, nothing written)
  for (const bool named : {false, true}) {
    SCOPED_TRACE(named ? "named" : "without a name");
    const fs::path dir = case_copy(named ? "killed-named" : "killed");
    std::vector<std::string> env{"QUELDA_TEST_HOLD_SAVE=TLPDAT"};
    if (named) env.emplace_back("QUELDA_TEST_NAMED_SAVE=1");
    qtest::StartedProgram run;
    qtest::start_program_in(run, QUELDA_EDITOR, dir, base / "batch.txt", (dir / "err.txt").string(), env);
    ASSERT_GT(run.pid, 0);
    const qtest::HeldFile held = qtest::held_save(run.pid, example.size() / 2);
    ASSERT_TRUE(held.found());
    EXPECT_TRUE(qtest::locked_elsewhere(held.through));
    const std::string left = named ? fs::path(held.names).filename().string() : "";
    EXPECT_EQ(unfinished(dir), named ? std::vector<std::string>{left} : std::vector<std::string>{});
    ::kill(run.pid, SIGKILL);
    EXPECT_EQ(qtest::wait_program(run), 128 + SIGKILL);
    EXPECT_EQ(unfinished(dir), named ? std::vector<std::string>{left} : std::vector<std::string>{});
    EXPECT_TRUE(qtest::same_bytes("TLPDAT", qtest::slurp(dir / "TLPDAT"), example));
    EXPECT_EQ(qtest::run_program_in(QUELDA_EDITOR, dir, base / "save.txt", (dir / "out.txt").string(),
                                    (dir / "err.txt").string()),
              0);
    EXPECT_EQ(unfinished(dir), std::vector<std::string>{});
    const std::string out = qtest::slurp(dir / "out.txt");
    if (named)
      EXPECT_NE(out.find("\n >>> Removed \"" + left + "\", the unfinished file of a save that was stopped.\n"),
                std::string::npos);
    else
      EXPECT_EQ(out.find(">>> Removed"), std::string::npos);
    EXPECT_EQ(qtest::slurp(dir / "err.txt"), "");
    EXPECT_TRUE(qtest::same_bytes("TLPDAT", qtest::slurp(dir / "TLPDAT"), example));
  }
}

// A save killed with its new file whole, just before the rename (the bytes
// all in, a named file's mark cut: the window in which it carries no mark),
// leaves the whole new case under the name that adds its inode number: the
// next save, or the next run of quelda-run, removes it and says so, and a
// user's file of a like name (an inode number not its own) stays.
TEST_F(EditorProcess, ASaveKilledWithItsNewFileWholeLeavesAFileTheNextSaveOrRunRemoves) {
  write(base / "save.txt", "M\nL\n1\n");
  const pid_t gone = qtest::ended_process();
  ASSERT_GT(gone, 0);
  for (const bool named : {false, true}) {
    for (const bool by_a_run : {false, true}) {
      SCOPED_TRACE(std::string(named ? "named" : "without a name") + (by_a_run ? ", then a run" : ", then a save"));
      const fs::path dir = case_copy(std::string("whole-") + (named ? "named" : "unseen") +
                                     (by_a_run ? "-run" : "-save"));
      write(dir / "notes", "my notes\n");
      const std::string notes = ".qtmp-" + std::to_string(gone) + "-0-" +
                                std::to_string(inode_of(dir / "notes") + 1);
      fs::rename(dir / "notes", dir / notes);
      std::vector<std::string> env{"QUELDA_TEST_HOLD_WHOLE_SAVE=TLPDAT"};
      if (named) env.emplace_back("QUELDA_TEST_NAMED_SAVE=1");
      qtest::StartedProgram run;
      qtest::start_program_in(run, QUELDA_EDITOR, dir, base / "batch.txt", (dir / "err.txt").string(), env);
      ASSERT_GT(run.pid, 0);
      const std::string left = qtest::held_whole_save(run.pid, dir, [](const std::string& bytes) {
        return bytes.size() == 4u * kCaseImageWords && saved_tload(bytes) == 160.0f;
      });
      ASSERT_NE(left, "");
      ::kill(run.pid, SIGKILL);
      EXPECT_EQ(qtest::wait_program(run), 128 + SIGKILL);
      EXPECT_TRUE(qtest::same_bytes("TLPDAT", qtest::slurp(dir / "TLPDAT"), example));
      std::vector<std::string> both{left, notes};
      std::sort(both.begin(), both.end());
      EXPECT_EQ(unfinished(dir), both);
      EXPECT_EQ(qtest::run_program_in(by_a_run ? QUELDA_RUN : QUELDA_EDITOR, dir, base / "save.txt",
                                      (dir / "out.txt").string(), (dir / "err.txt").string()),
                0);
      EXPECT_EQ(unfinished(dir), std::vector<std::string>{notes});
      EXPECT_EQ(qtest::slurp(dir / notes), "my notes\n");
      // The run says so in its transcript.
      EXPECT_NE(
          qtest::slurp(dir / (by_a_run ? "Diagnostics.qrpt" : "out.txt")).find(" >>> Removed \"" + left + "\","),
          std::string::npos);
      EXPECT_EQ(qtest::slurp(dir / "err.txt"), "");
      EXPECT_TRUE(qtest::same_bytes("TLPDAT", qtest::slurp(dir / "TLPDAT"), example));
    }
  }
}

// A user's files named as a save's new file is, that no save left (notes
// under such a name, a name with a leading zero), stay through a save, and
// nothing is said of them.
TEST_F(EditorProcess, AUsersFilesOfASavesNameStay) {
  const fs::path dir = case_copy("users");
  const pid_t gone = qtest::ended_process();
  ASSERT_GT(gone, 0);
  const std::string notes = ".qtmp-" + std::to_string(gone) + "-0", zero = ".qtmp-0" + std::to_string(gone) + "-10";
  write(dir / notes, "my notes\n");
  qtest::left_by_a_save(dir / zero);
  const std::string zero_bytes = qtest::slurp(dir / zero);
  EXPECT_EQ(qtest::run_program_in(QUELDA_EDITOR, dir, base / "batch.txt", (dir / "out.txt").string(),
                                  (dir / "err.txt").string()),
            0);
  EXPECT_EQ(saved_tload(qtest::slurp(dir / "TLPDAT")), 160.0f);
  EXPECT_EQ(qtest::slurp(dir / notes), "my notes\n");
  EXPECT_EQ(qtest::slurp(dir / zero), zero_bytes);
  EXPECT_EQ(qtest::slurp(dir / "out.txt").find(">>> Removed"), std::string::npos);
  EXPECT_EQ(qtest::slurp(dir / "err.txt"), "");
}

// Two editors saving in one directory at once: the second waits for the
// first, and says so; then the case file holds the second's case, the first
// backup the first's, and the second backup the case they both replaced.
TEST_F(EditorProcess, ASecondSaveWaitsForTheFirst) {
  const fs::path dir = case_copy("overlap");
  qtest::StartedProgram first, second;
  qtest::start_program_in(first, QUELDA_EDITOR, dir, base / "batch.txt", (dir / "err1.txt").string(),
                          {"QUELDA_TEST_HOLD_SAVE=TLPDAT"});
  ASSERT_GT(first.pid, 0);
  ASSERT_TRUE(qtest::held_save(first.pid, example.size() / 2).found());
  qtest::start_program_in(second, QUELDA_EDITOR, dir, base / "other-batch.txt", (dir / "err2.txt").string(),
                          {"QUELDA_TEST_HOLD_SAVE=TLPDAT"});
  ASSERT_GT(second.pid, 0);
  EXPECT_TRUE(screen_shows(second, " >>> Another save is under way in this directory: this one waits for it.\n"));
  ::kill(first.pid, SIGTERM);
  EXPECT_EQ(qtest::wait_program(first), 128 + SIGTERM);
  EXPECT_EQ(saved_tload(qtest::slurp(dir / "TLPDAT")), 160.0f);
  ASSERT_TRUE(qtest::held_save(second.pid, example.size() / 2).found());
  ::kill(second.pid, SIGTERM);
  EXPECT_EQ(qtest::wait_program(second), 128 + SIGTERM);
  EXPECT_EQ(saved_tload(qtest::slurp(dir / "TLPDAT")), 170.0f);
  EXPECT_EQ(saved_tload(qtest::slurp(dir / "TLPBAK")), 160.0f);
  EXPECT_TRUE(qtest::same_bytes("LASTBAK", qtest::slurp(dir / "LASTBAK"), example));
  EXPECT_EQ(unfinished(dir), std::vector<std::string>{});
  EXPECT_EQ(qtest::slurp(dir / "err1.txt"), "");
  EXPECT_EQ(qtest::slurp(dir / "err2.txt"), "");
}

// A save killed through a symbolic link leaves its new file beside the file
// the link names; the next save through the link removes it there, and says
// where.
TEST_F(EditorProcess, TheNextSaveThroughALinkRemovesWhatAKilledSaveLeftBesideItsFile) {
  const fs::path target = case_copy("target"), dir = base / "linked";
  fs::create_directories(dir);
  fs::create_symlink("../target/TLPDAT", dir / "TLPDAT");
  qtest::StartedProgram run;
  qtest::start_program_in(run, QUELDA_EDITOR, dir, base / "batch.txt", (dir / "err.txt").string(),
                          {"QUELDA_TEST_HOLD_SAVE=TLPDAT", "QUELDA_TEST_NAMED_SAVE=1"});
  ASSERT_GT(run.pid, 0);
  const qtest::HeldFile held = qtest::held_save(run.pid, example.size() / 2);
  ASSERT_TRUE(held.found());
  const std::string left = fs::path(held.names).filename().string();
  ::kill(run.pid, SIGKILL);
  EXPECT_EQ(qtest::wait_program(run), 128 + SIGKILL);
  EXPECT_EQ(unfinished(target), std::vector<std::string>{left});
  EXPECT_EQ(unfinished(dir), std::vector<std::string>{});
  write(base / "save.txt", "M\nL\n1\n");
  EXPECT_EQ(qtest::run_program_in(QUELDA_EDITOR, dir, base / "save.txt", (dir / "out.txt").string(),
                                  (dir / "err.txt").string()),
            0);
  EXPECT_EQ(unfinished(target), std::vector<std::string>{});
  EXPECT_NE(qtest::slurp(dir / "out.txt")
                .find("\n >>> Removed \"../target/" + left +
                      "\",\n     the unfinished file of a save that was stopped.\n"),
            std::string::npos);
  EXPECT_EQ(qtest::slurp(dir / "err.txt"), "");
  EXPECT_TRUE(fs::is_symlink(dir / "TLPDAT"));
  EXPECT_TRUE(qtest::same_bytes("TLPDAT", qtest::slurp(target / "TLPDAT"), example));
}

}  // namespace editor_process_test
