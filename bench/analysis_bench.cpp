// The whole analysis of a saved case, as quelda-run runs it, with the time of
// every entry of the phase table.
//
// The cases are the directories of QUELDA_BENCH_CASES (made at build time by
// the editor from the answer streams: the bundled example, the example with
// its time-domain support files and the streams of bench/data) and, when set, the case directory named by the environment
// variable QUELDA_BENCH_CASE.  Every iteration copies the case into a fresh
// working directory and runs the analysis in a child forked from this process,
// which has never run one: each run starts from the program's initial state,
// as quelda-run does, with no exec and no loader in the timing.  The child
// times the run and its phases and sends the times back through a pipe.
//
// Counters: the seconds of each phase-table entry per run, inclusive of the
// entries it calls (a vessel RAO refresh inside the mean equilibrium counts
// in both).  This executable runs nothing else, so that no other benchmark
// leaves state behind in the process that the children copy.
#include <sys/wait.h>
#include <unistd.h>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "analysis/phase_table.h"
#include "app/analysis_phases.h"
#include "app/analysis_program.h"

namespace fs = std::filesystem;

namespace {

// Seconds per entry, in road order, and of the whole run; what the child
// sends back.
constexpr int kMaxEntries = 32;
struct RunTimes {
  int status = -1;
  int entries = 0;
  double total = 0.0;
  std::array<double, kMaxEntries> seconds{};
};

double seconds_since(std::chrono::steady_clock::time_point start) {
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// Replaces `entry` with itself timed into `seconds`.
template <class R, class... A>
void time_entry(PhaseEntry<R(A...)>& entry, double& seconds) {
  const PhaseEntry<R(A...)> inner = entry;
  entry = [inner, &seconds](A... args) -> R {
    struct Clock {
      double& seconds;
      std::chrono::steady_clock::time_point start = std::chrono::steady_clock::now();
      ~Clock() { seconds += seconds_since(start); }
    } clock{seconds};
    return inner(std::forward<A>(args)...);
  };
}

// The names of the entries, in road order.
std::vector<std::string> entry_names() {
  std::vector<std::string> names;
  AnalysisPhases{}.for_each_entry([&](const auto& e) { names.emplace_back(e.name()); });
  return names;
}

// In the child: the program's own set-up and phase table, every entry timed.
[[noreturn]] void run_child(const fs::path& work, int out) {
  static RunTimes times;
  int status = 1;
  if (::chdir(work.c_str()) == 0) {
    bind_builtin_hull_families();
    bind_builtin_vessel_hooks();
    bind_builtin_envload_hooks();
    bind_builtin_lowfreq_phases();
    AnalysisPhases phases = builtin_analysis_phases();
    int k = 0;
    // The visitor hands out const entries; the table itself is ours to change.
    phases.for_each_entry([&](const auto& e) {
      if (k < kMaxEntries) time_entry(const_cast<std::remove_cvref_t<decltype(e)>&>(e), times.seconds[k++]);
    });
    times.entries = k;
    const auto start = std::chrono::steady_clock::now();
    status = run_analysis_program(phases);
    times.total = seconds_since(start);
  }
  times.status = status;
  const char* p = reinterpret_cast<const char*>(&times);
  std::size_t left = sizeof times;
  while (left > 0) {
    const ssize_t n = ::write(out, p, left);
    if (n <= 0) break;
    p += n;
    left -= static_cast<std::size_t>(n);
  }
  ::_exit(status == 0 ? 0 : 1);
}

// One run of the case of `source` in `work`; false with `error` set when it
// did not end normally.
bool run_case(const fs::path& source, const fs::path& work, RunTimes& times, std::string& error) {
  fs::remove_all(work);
  fs::copy(source, work, fs::copy_options::recursive);
  int pipe_ends[2];
  if (::pipe(pipe_ends) != 0) {
    error = "no pipe";
    return false;
  }
  const pid_t pid = ::fork();
  if (pid == 0) {
    ::close(pipe_ends[0]);
    run_child(work, pipe_ends[1]);
  }
  ::close(pipe_ends[1]);
  times = RunTimes{};
  char* p = reinterpret_cast<char*>(&times);
  std::size_t got = 0;
  while (pid > 0 && got < sizeof times) {
    const ssize_t n = ::read(pipe_ends[0], p + got, sizeof times - got);
    if (n <= 0) break;
    got += static_cast<std::size_t>(n);
  }
  ::close(pipe_ends[0]);
  int wait_status = 0;
  if (pid < 0 || ::waitpid(pid, &wait_status, 0) != pid) {
    error = "no child";
    return false;
  }
  if (got != sizeof times || times.status != 0) {
    error = "the analysis of " + source.string() + " stopped; see " + (work / "Diagnostics.qrpt").string();
    return false;
  }
  return true;
}

void BM_WholeAnalysis(benchmark::State& state, const fs::path& source) {
  const fs::path work = fs::temp_directory_path() / ("quelda_analysis_bench_" + std::to_string(::getpid()));
  const std::vector<std::string> names = entry_names();
  std::vector<double> totals(names.size(), 0.0);
  RunTimes times;
  std::string error;
  for (auto _ : state) {
    if (!run_case(source, work, times, error)) {
      state.SkipWithError(error.c_str());
      return;
    }
    state.SetIterationTime(times.total);
    for (int k = 0; k < times.entries && k < static_cast<int>(names.size()); ++k) totals[k] += times.seconds[k];
  }
  for (std::size_t k = 0; k < names.size(); ++k)
    if (totals[k] > 0.0) state.counters[names[k] + "_s"] = benchmark::Counter(totals[k], benchmark::Counter::kAvgIterations);
  fs::remove_all(work);
}

// The case directories: every one of QUELDA_BENCH_CASES that holds a case
// file, by name, then the one of QUELDA_BENCH_CASE.
std::vector<fs::path> case_dirs() {
  std::vector<fs::path> dirs;
  std::error_code ec;
  for (const auto& entry : fs::directory_iterator(QUELDA_BENCH_CASES, ec))
    if (fs::exists(entry.path() / "TLPDAT")) dirs.push_back(entry.path());
  std::sort(dirs.begin(), dirs.end());
  if (const char* extra = std::getenv("QUELDA_BENCH_CASE"); extra != nullptr && *extra != '\0') {
    fs::path dir(extra);
    if (dir.filename().empty()) dir = dir.parent_path();
    dirs.push_back(dir);
  }
  return dirs;
}

const int kRegistered = [] {
  for (const fs::path& dir : case_dirs())
    benchmark::RegisterBenchmark(("BM_WholeAnalysis/" + dir.filename().string()).c_str(), BM_WholeAnalysis, dir)
        ->UseManualTime()
        ->Unit(benchmark::kMillisecond)
        ->MinTime(2.0);
  return 0;
}();

}  // namespace
