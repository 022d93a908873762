// The built editor as a process: its screen read by a program that stops
// early, and its save stopped or killed half way through.
#include <fcntl.h>
#include <signal.h>
#include <sys/file.h>
#include <unistd.h>

#include <gtest/gtest.h>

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
#include "support/same_files.h"
#include "support/spawn.h"

namespace editor_process_test {

namespace fs = std::filesystem;

// The bundled example's answer stream, and a batch change of it: page 2
// item 3 (the largest load of the line tables) set to 160, then saved.
const fs::path kExample = fs::path(QUELDA_EXAMPLES) / "tlp" / "answers.txt";
constexpr const char* kBatchChange = "B\nJ2\n3\n160\nJ23\n1\n";

class EditorProcess : public ::testing::Test {
 protected:
  void SetUp() override {
    base = fs::temp_directory_path() /
           ("quelda_editor_process_" + std::to_string(::getpid()) + "_" +
            ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(base);
    fs::create_directories(base / "case");
    write(base / "batch.txt", kBatchChange);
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
  // The unfinished files of saves in DIR.
  static std::vector<std::string> unfinished(const fs::path& dir) {
    std::vector<std::string> names;
    for (const auto& e : fs::directory_iterator(dir))
      if (e.path().filename().string().rfind(".qtmp-", 0) == 0) names.push_back(e.path().filename().string());
    return names;
  }
  // Waits (a minute at most) until the unfinished file of process PID in DIR
  // holds BYTES bytes; its name, "" when it never does.
  static std::string unfinished_of(const fs::path& dir, pid_t pid, std::uintmax_t bytes) {
    const std::string head = ".qtmp-" + std::to_string(pid) + "-";
    const auto until = std::chrono::steady_clock::now() + std::chrono::minutes(1);
    while (std::chrono::steady_clock::now() < until) {
      for (const std::string& name : unfinished(dir)) {
        std::error_code ec;
        if (name.rfind(head, 0) == 0 && fs::file_size(dir / name, ec) == bytes && !ec) return name;
      }
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return "";
  }
  // Whether the file PATH is held locked by another program.
  static bool locked(const fs::path& path) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return false;
    const bool busy = ::flock(fd, LOCK_EX | LOCK_NB) != 0 && errno == EWOULDBLOCK;
    ::close(fd);
    return busy;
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
    ASSERT_NE(unfinished_of(dir, run.pid, example.size() / 2), "");
    ::kill(run.pid, sig);
    EXPECT_EQ(qtest::wait_program(run), 128 + sig);
    EXPECT_EQ(unfinished(dir), std::vector<std::string>{});
    EXPECT_EQ(saved_tload(qtest::slurp(dir / "TLPDAT")), 160.0f);
    EXPECT_TRUE(qtest::same_bytes("TLPBAK", qtest::slurp(dir / "TLPBAK"), example));
  }
}

// A save killed half way through (SIGKILL) leaves the case file as it was and
// its unfinished file beside it, which the save held locked while it ran;
// the next save removes that file, and says so.
TEST_F(EditorProcess, AKilledSaveLeavesItsUnfinishedFileForTheNextSaveToRemove) {
  const fs::path dir = case_copy("killed");
  qtest::StartedProgram run;
  qtest::start_program_in(run, QUELDA_EDITOR, dir, base / "batch.txt", (dir / "err.txt").string(),
                          {"QUELDA_TEST_HOLD_SAVE=TLPDAT"});
  ASSERT_GT(run.pid, 0);
  const std::string left = unfinished_of(dir, run.pid, example.size() / 2);
  ASSERT_NE(left, "");
  EXPECT_TRUE(locked(dir / left));
  ::kill(run.pid, SIGKILL);
  EXPECT_EQ(qtest::wait_program(run), 128 + SIGKILL);
  EXPECT_FALSE(locked(dir / left));
  EXPECT_EQ(unfinished(dir), std::vector<std::string>{left});
  EXPECT_TRUE(qtest::same_bytes("TLPDAT", qtest::slurp(dir / "TLPDAT"), example));
  // The next session ends through its save (nothing changed, nothing written).
  write(base / "save.txt", "M\nL\n1\n");
  EXPECT_EQ(qtest::run_program_in(QUELDA_EDITOR, dir, base / "save.txt", (dir / "out.txt").string(),
                                  (dir / "err.txt").string()),
            0);
  EXPECT_EQ(unfinished(dir), std::vector<std::string>{});
  EXPECT_NE(qtest::slurp(dir / "out.txt")
                .find("\n >>> Removed \"" + left + "\", the unfinished file of a save that was stopped.\n"),
            std::string::npos);
  EXPECT_EQ(qtest::slurp(dir / "err.txt"), "");
  EXPECT_TRUE(qtest::same_bytes("TLPDAT", qtest::slurp(dir / "TLPDAT"), example));
}

}  // namespace editor_process_test
