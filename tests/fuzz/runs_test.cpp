// How the fuzz drivers tell the end of a run they started, and the messages
// that say something went wrong inside the program.
#include "runs.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

namespace {

struct Said {
  const char* text;
  const char* line;  // the line found, "" for none
};

// Messages of the programs themselves, each with the line that names a
// failure inside the program; the line statics' bounds finding and ordinary
// findings name none.
const Said kSaid[] = {
    {"", ""},
    {" ++> Fatal Warning: Water depth must be positive on page 2\r\n", ""},
    {"  ++> Bounds error in TENDON \r\n", "++> Bounds error in TENDON"},
    {"  ++> Bounds error in VRTLIN \r\n", ""},
    {"page\r\n +=> Internal error: vector::_M_range_check\r\nmore\r\n", "+=> Internal error: vector::_M_range_check"},
    {"x\n +=> Index error in GET_LF_NET_FORCES; please contact Marvane\n", "+=> Index error in GET_LF_NET_FORCES; please contact Marvane"},
    {" ++> Alpha coefficient setting failed; contact Marvane\r\n", "++> Alpha coefficient setting failed; contact Marvane"},
    {" ++> Non-monotonic array detected in line type   2; contact Marvane", "++> Non-monotonic array detected in line type   2; contact Marvane"},
    {"     Contact Marvane; press \"C\" + <RETURN> to continue\r\n", "Contact Marvane; press \"C\" + <RETURN> to continue"},
    {"     Please report this ocurrence to Marvane\r\n", "Please report this ocurrence to Marvane"},
    {"  ++> Bounds error in HUNT\r\n", "++> Bounds error in HUNT"},
    {"hull member index out of range", "hull member index out of range"},
};

TEST(FuzzRuns, InnerFaultLine) {
  for (const Said& s : kSaid) EXPECT_EQ(fuzz::inner_fault_line(s.text), s.line) << s.text;
}

// A program started with a bound on its output that writes without end ends
// at the bound, and that end is named for what it is; so are the ends by the
// CPU limit, another signal and the wall clock, and a normal end is none.
TEST(FuzzRuns, EndVerdict) {
  const std::filesystem::path dir = std::filesystem::path(::testing::TempDir()) / ("fuzz_runs_end." + std::to_string(getpid()));
  std::filesystem::remove_all(dir);
  std::filesystem::create_directories(dir);
  const auto end_of = [&](const std::string& script, long long output) {
    const pid_t pid = fuzz::spawn_in("runs_test", "/bin/sh", dir, "/dev/null", 20, output, {"-c", script});
    int ws = 0;
    EXPECT_EQ(waitpid(pid, &ws, 0), pid);
    return ws;
  };
  const int flood = end_of("while :; do echo again; done", 1 << 16);
  EXPECT_EQ(fuzz::end_verdict(flood, false, 20, 260),
            "output without end (a prompt that re-asks without end?), killed at its bound");
  EXPECT_EQ(std::filesystem::file_size(dir / "run.out"), 1u << 16);
  EXPECT_EQ(fuzz::end_verdict(end_of("kill -XCPU $$", 0), false, 2.5, 85), "no end within 3 s of CPU time (killed)");
  EXPECT_EQ(fuzz::end_verdict(end_of("kill -SEGV $$", 0), false, 20, 260), "killed by signal 11");
  EXPECT_EQ(fuzz::end_verdict(end_of("exit 1", 0), false, 20, 260), "");
  EXPECT_EQ(fuzz::end_verdict(0, true, 20, 260), "no end within 260 s of wall clock, waiting (killed)");
  std::filesystem::remove_all(dir);
}

}  // namespace
