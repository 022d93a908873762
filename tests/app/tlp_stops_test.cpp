// Runs of the bundled example (tlp_example.h) that do not end normally: a
// run without its transcript, termination requests and signals, a killed run,
// a standard error no one reads, titles and values that do not fit; two runs
// in one directory, a directory another run holds, and a file-size limit met
// as a full disk.
#include "tlp_example.h"

#include <initializer_list>

#include "support/split_lines.h"
#include "sysutl/units.h"

namespace {

using tlp_example::TlpExample;
using tlp_example::has;
using tlp_example::kExample;
using tlp_example::run_program;
using tlp_example::runs;
using tlp_example::slurp;

// ---- Runs that do not end normally ----------------------------------------

// Where the run's standard error goes: a file "run.err" of its directory; a
// pipe the test has filled, so that the run's first write there waits until
// the test reads (read_err); a pipe no one reads.
enum class ErrorsTo { File, FullPipe, ClosedPipe };

// quelda-run started in `dir` with standard input a pipe the test keeps open
// (an answer read there would wait for ever), standard output into a file of
// `dir` and standard error as `errors` says; `pause_at`, when given, is the
// test hook QUELDA_TEST_PAUSE_AT of the child's environment (the run waits
// for a termination request once it opens that file).  The run starts with
// the termination requests at their defaults, whatever the test program's
// are (started under nohup, it has SIGHUP ignored), but for those named in
// `ignored`, which it starts with ignored.
struct OpenPipeRun {
  pid_t pid = -1;
  int keep = -1;    // the pipe's writing end
  int unread = -1;  // its reading end, kept to see what the run left unread
  int err_read = -1;          // standard error's pipe (FullPipe), its reading end
  std::size_t err_fill = 0;   // the bytes the test put in it first

  explicit OpenPipeRun(const fs::path& dir, const std::string& pause_at = "", ErrorsTo errors = ErrorsTo::File,
                       std::initializer_list<int> ignored = {}) {
    int fds[2];
    if (::pipe(fds) != 0) return;
    keep = fds[1];
    unread = ::dup(fds[0]);
    int err_fds[2] = {-1, -1};
    if (errors != ErrorsTo::File) {
      if (::pipe(err_fds) != 0) return;
      if (errors == ErrorsTo::FullPipe) {
        // Filled without waiting, then made to wait again, as the run's end
        // of it shares the flag.
        ::fcntl(err_fds[1], F_SETFL, O_NONBLOCK);
        const std::string block(4096, '#');
        for (ssize_t n; (n = ::write(err_fds[1], block.data(), block.size())) > 0;) err_fill += static_cast<std::size_t>(n);
        ::fcntl(err_fds[1], F_SETFL, 0);
        err_read = err_fds[0];
      }
    }
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addchdir_np(&actions, dir.c_str());
    posix_spawn_file_actions_adddup2(&actions, fds[0], 0);
    posix_spawn_file_actions_addclose(&actions, fds[0]);
    posix_spawn_file_actions_addclose(&actions, fds[1]);
    posix_spawn_file_actions_addclose(&actions, unread);
    const std::string out = (dir / "run.out").string();
    const std::string err = (dir / "run.err").string();
    posix_spawn_file_actions_addopen(&actions, 1, out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (errors == ErrorsTo::File) {
      posix_spawn_file_actions_addopen(&actions, 2, err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    } else {
      posix_spawn_file_actions_adddup2(&actions, err_fds[1], 2);
      posix_spawn_file_actions_addclose(&actions, err_fds[0]);
      posix_spawn_file_actions_addclose(&actions, err_fds[1]);
    }
    std::vector<std::string> env;
    for (char** e = environ; *e; ++e)
      if (std::string_view(*e).rfind("QUELDA_TEST_PAUSE_AT=", 0) != 0) env.emplace_back(*e);
    if (!pause_at.empty()) env.push_back("QUELDA_TEST_PAUSE_AT=" + pause_at);
    std::vector<char*> envp;
    for (std::string& e : env) envp.push_back(e.data());
    envp.push_back(nullptr);
    std::string path = QUELDA_RUN;
    char* argv[] = {path.data(), nullptr};
    posix_spawnattr_t attr;
    posix_spawnattr_init(&attr);
    sigset_t defaults;
    sigemptyset(&defaults);
    for (const int sig : {SIGTERM, SIGINT, SIGHUP})
      if (std::find(ignored.begin(), ignored.end(), sig) == ignored.end()) sigaddset(&defaults, sig);
    posix_spawnattr_setsigdefault(&attr, &defaults);
    posix_spawnattr_setflags(&attr, POSIX_SPAWN_SETSIGDEF);
    std::vector<std::pair<int, void (*)(int)>> had;
    for (const int sig : ignored) had.emplace_back(sig, std::signal(sig, SIG_IGN));
    if (posix_spawn(&pid, path.c_str(), &actions, &attr, argv, envp.data()) != 0) pid = -1;
    for (const auto& [sig, handler] : had) std::signal(sig, handler);
    posix_spawnattr_destroy(&attr);
    posix_spawn_file_actions_destroy(&actions);
    ::close(fds[0]);
    // The run's are the only writing ends left; with ClosedPipe, no reading
    // end is left at all.
    if (err_fds[1] >= 0) ::close(err_fds[1]);
    if (errors == ErrorsTo::ClosedPipe) ::close(err_fds[0]);
  }
  // What the run wrote on standard error (FullPipe), read until the run has
  // closed it, the test's own bytes left out; within `seconds`, or the run
  // is killed.
  std::string read_err(double seconds) {
    std::string text;
    if (err_read < 0) return text;
    const auto until = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    char buf[4096];
    while (true) {
      const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(until - std::chrono::steady_clock::now());
      pollfd p{err_read, POLLIN, 0};
      if (left.count() <= 0 || ::poll(&p, 1, static_cast<int>(left.count())) == 0) {
        if (pid > 0) ::kill(pid, SIGKILL);
        break;
      }
      const ssize_t n = ::read(err_read, buf, sizeof buf);
      if (n <= 0) break;
      text.append(buf, static_cast<std::size_t>(n));
    }
    return text.substr(std::min(err_fill, text.size()));
  }
  // The exit status within `seconds` (-1: still running, killed; -2: ended by a signal).
  int status_within(double seconds) {
    if (pid < 0) return -1;
    const auto until = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    int status = 0;
    while (std::chrono::steady_clock::now() < until) {
      if (waitpid(pid, &status, WNOHANG) == pid) {
        pid = -1;
        return WIFEXITED(status) ? WEXITSTATUS(status) : -2;
      }
      ::usleep(2000);
    }
    ::kill(pid, SIGKILL);
    waitpid(pid, &status, 0);
    pid = -1;
    return -1;
  }
  // What is left in the pipe (the run has ended).
  std::string left_unread() {
    std::string text;
    if (unread < 0) return text;
    ::fcntl(unread, F_SETFL, O_NONBLOCK);
    char buf[256];
    ssize_t n = 0;
    while ((n = ::read(unread, buf, sizeof buf)) > 0) text.append(buf, static_cast<std::size_t>(n));
    return text;
  }
  ~OpenPipeRun() {
    if (pid > 0) status_within(0.0);
    if (keep >= 0) ::close(keep);
    if (unread >= 0) ::close(unread);
    if (err_read >= 0) ::close(err_read);
  }
};

// Waits (up to a minute) until `file` exists.
bool appears(const fs::path& file) {
  const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(60);
  while (!fs::exists(file) && std::chrono::steady_clock::now() < until) ::usleep(1000);
  return fs::exists(file);
}

// Whether `pid` has `sig` waiting, not yet delivered.
bool pending(pid_t pid, int sig) {
  std::ifstream status("/proc/" + std::to_string(pid) + "/status");
  for (std::string line; std::getline(status, line);)
    if (line.rfind("SigPnd:", 0) == 0 || line.rfind("ShdPnd:", 0) == 0)
      if ((std::stoull(line.substr(7), nullptr, 16) >> (sig - 1)) & 1u) return true;
  return false;
}

// How many times `piece` stands in `text`.
std::size_t count_of(const std::string& text, const std::string& piece) {
  std::size_t n = 0;
  for (std::size_t at = text.find(piece); at != std::string::npos; at = text.find(piece, at + 1)) ++n;
  return n;
}

// Does the process catch `sig` (its handler set)?
bool catches(pid_t pid, int sig) {
  std::ifstream status("/proc/" + std::to_string(pid) + "/status");
  std::string line;
  while (std::getline(status, line))
    if (line.rfind("SigCgt:", 0) == 0) return (std::stoull(line.substr(7), nullptr, 16) >> (sig - 1)) & 1u;
  return false;
}

// A working directory under the runs' base holding a copy of a case file.
fs::path case_dir(const std::string& name, const fs::path& case_file) {
  const fs::path dir = runs().base / name;
  fs::remove_all(dir);
  fs::create_directories(dir);
  fs::copy_file(case_file, dir / "TLPDAT");
  return dir;
}

// When the transcript cannot be made the run says so on standard error and
// ends, asking nothing: an answer waiting on its standard input, an open
// pipe that never ends, stays unread.
TEST_F(TlpExample, WithoutItsTranscriptTheRunEndsAtOnceAskingNothing) {
  const fs::path dir = case_dir("no-transcript", runs().main_dir / "TLPDAT");
  fs::create_directories(dir / "Diagnostics.qrpt");  // a directory of that name
  OpenPipeRun run(dir);
  ASSERT_GT(run.pid, 0);
  ASSERT_EQ(::write(run.keep, "A\n", 2), 2);
  EXPECT_EQ(run.status_within(120.0), 1);  // a limit for a hang, not for speed
  const std::string err = slurp(dir / "run.err");
  EXPECT_TRUE(has(err, " ++> File not found or file access error in IoInit\n     File name: Diagnostics.qrpt\n"))
      << err;
  EXPECT_FALSE(has(err, "RETURN"));
  EXPECT_EQ(slurp(dir / "run.out"), "");
  EXPECT_EQ(run.left_unread(), "A\n");
}

// A termination request during the analysis (the run waits for it once it
// opens "MEANOUT.qrpt", after the line statics wrote "TLPOUT.qrpt"): the run
// ends with a line in its transcript and status 1, the reports so far
// closed, the case untouched.
TEST_F(TlpExample, ATerminationRequestEndsTheRunWithStatusOne) {
  const fs::path dir = case_dir("terminated", runs().main_dir / "TLPDAT");
  const std::string saved = slurp(dir / "TLPDAT");
  OpenPipeRun run(dir, "MEANOUT.qrpt");
  ASSERT_GT(run.pid, 0);
  ASSERT_TRUE(appears(dir / "MEANOUT.qrpt"));
  ::kill(run.pid, SIGTERM);
  EXPECT_EQ(run.status_within(120.0), 1);
  std::string transcript = slurp(dir / "Diagnostics.qrpt");
  EXPECT_TRUE(transcript.ends_with(" ++> The run was stopped by SIGTERM.\r\n")) << transcript;
  EXPECT_TRUE(has(slurp(dir / "run.err"), " ++> The run was stopped by SIGTERM.\n"));
  EXPECT_TRUE(has(slurp(dir / "TLPOUT.qrpt"), "Vertical separation between endpoints"));
  EXPECT_TRUE(qtest::same_bytes("TLPDAT", slurp(dir / "TLPDAT"), saved));
  EXPECT_FALSE(fs::exists(dir / "TLPBAK"));
  EXPECT_FALSE(fs::exists(dir / "SEMISUM.qrpt"));
}

// A report that is a named pipe no program reads (`mkfifo MEANOUT.qrpt`, the
// report after the line statics') once held the run for ever in its
// opening, deaf to SIGTERM, SIGINT and SIGHUP.  The run refuses it as it
// comes to it and ends by itself with status 1, naming the file and what
// stands there; the pipe stays.  Held where it opens the report before
// (TLPOUT.qrpt), a termination request stops it as ever, the pipe again
// untouched.
TEST_F(TlpExample, AReportThatIsAPipeNoOneReadsNeitherHoldsTheRunNorStaysItsStop) {
  const fs::path dir = case_dir("fifo-report", runs().main_dir / "TLPDAT");
  ASSERT_EQ(::mkfifo((dir / "MEANOUT.qrpt").c_str(), 0644), 0);
  {
    OpenPipeRun run(dir);
    ASSERT_GT(run.pid, 0);
    const int status = run.status_within(120.0);  // a limit for a hang, not for speed
    EXPECT_EQ(status, 1);
    const std::string err = slurp(dir / "run.err");
    EXPECT_TRUE(has(err,
                    " ++> File not found or file access error in QSTATIC\n"
                    "     File name: MEANOUT.qrpt\n"
                    "     Reason: a named pipe, a socket or a device stands in its place; remove it\n"))
        << err;
    EXPECT_TRUE(fs::is_fifo(dir / "MEANOUT.qrpt"));
    EXPECT_TRUE(has(slurp(dir / "TLPOUT.qrpt"), "Vertical separation between endpoints"));
  }
  for (const int sig : {SIGTERM, SIGINT, SIGHUP}) {
    SCOPED_TRACE(sig);
    OpenPipeRun run(dir, "TLPOUT.qrpt");
    ASSERT_GT(run.pid, 0);
    ASSERT_TRUE(appears(dir / "Diagnostics.qrpt"));
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    while (!catches(run.pid, sig) && std::chrono::steady_clock::now() < until) ::usleep(100);
    ::kill(run.pid, sig);
    EXPECT_EQ(run.status_within(120.0), 1);
    EXPECT_TRUE(has(slurp(dir / "run.err"), " ++> The run was stopped by SIG")) << slurp(dir / "run.err");
    EXPECT_TRUE(fs::is_fifo(dir / "MEANOUT.qrpt"));
  }
}

// A termination request from the first moment the program can take one (its
// handlers set before anything else of it runs): SIGTERM, SIGINT and SIGHUP
// (the closed terminal, taken as a termination request) each end the run
// with status 1 and a line that names the signal, never silently.  A signal
// the run was started with ignored (nohup) stays ignored.  The run is held
// where it opens its transcript, so that a busy machine cannot let it reach
// its first report between the handler's setting and the request.
TEST_F(TlpExample, EveryTerminationSignalIsTakenFromTheStart) {
  for (const auto& [sig, name] : {std::pair{SIGTERM, "SIGTERM"}, std::pair{SIGINT, "SIGINT"},
                                  std::pair{SIGHUP, "SIGHUP"}}) {
    SCOPED_TRACE(name);
    const fs::path dir = case_dir(std::string("early-") + name, runs().main_dir / "TLPDAT");
    OpenPipeRun run(dir, "Diagnostics.qrpt");
    ASSERT_GT(run.pid, 0);
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    while (!catches(run.pid, sig) && std::chrono::steady_clock::now() < until) ::usleep(100);
    ::kill(run.pid, sig);
    EXPECT_EQ(run.status_within(120.0), 1);
    const std::string line = std::string(" ++> The run was stopped by ") + name + ".";
    EXPECT_TRUE(has(slurp(dir / "run.err"), line + "\n")) << slurp(dir / "run.err");
    EXPECT_TRUE(slurp(dir / "Diagnostics.qrpt").ends_with(line + "\r\n"));
    EXPECT_FALSE(fs::exists(dir / "TLPOUT.qrpt"));
  }
  // Started with SIGHUP ignored: the hang-up passes by, the run ends normally.
  const fs::path dir = case_dir("nohup", runs().main_dir / "TLPDAT");
  OpenPipeRun run(dir, "MEANOUT.qrpt", ErrorsTo::File, {SIGHUP});
  ASSERT_GT(run.pid, 0);
  ASSERT_TRUE(appears(dir / "MEANOUT.qrpt"));
  EXPECT_FALSE(catches(run.pid, SIGHUP));
  EXPECT_TRUE(catches(run.pid, SIGTERM));
  ::kill(run.pid, SIGHUP);
  // An ignored signal is dropped as it is sent; one the run caught would be
  // pending or delivered, and taken before the SIGTERM (the lower number).
  const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(60);
  while (pending(run.pid, SIGHUP) && std::chrono::steady_clock::now() < until) ::usleep(100);
  ::kill(run.pid, SIGTERM);  // the pause ends only on a request it takes
  EXPECT_EQ(run.status_within(120.0), 1);
  EXPECT_TRUE(has(slurp(dir / "run.err"), " ++> The run was stopped by SIGTERM.\n"));
}

// A support-files run stopped while it writes a file set under temporary
// names removes what it did not finish: no "td_aux/*.tmp" is left.
TEST_F(TlpExample, AStoppedSupportFilesRunLeavesNoTemporaryFile) {
  for (const char* at : {"td_aux/Var_Wv_Fspec.kvsm.tmp", "td_aux/OneLine_Force_Map.kvsm.tmp",
                         "td_aux/Fairlead_Load_Map.kvsm.tmp"}) {
    SCOPED_TRACE(at);
    const fs::path dir = case_dir("stopped-support", runs().variant_dir / "TLPDAT");
    OpenPipeRun run(dir, at);
    ASSERT_GT(run.pid, 0);
    ASSERT_TRUE(appears(dir / at));
    ::kill(run.pid, SIGTERM);
    EXPECT_EQ(run.status_within(120.0), 1);
    EXPECT_TRUE(slurp(dir / "Diagnostics.qrpt").ends_with(" ++> The run was stopped by SIGTERM.\r\n"));
    int files = 0;
    for (const auto& entry : fs::directory_iterator(dir / "td_aux")) {
      EXPECT_NE(entry.path().extension(), ".tmp") << entry.path();
      files += 1;
    }
    EXPECT_GT(files, 1);  // the files it finished stay
  }
}

// Two termination requests close together, as `timeout` sends them (to the
// process, then to its group) or a quick double Ctrl-C: the second comes
// once the first is delivered, while the run serves it.  The run is held
// there for sure: its standard error is a pipe the test has filled, so that
// its first line there (the stop's) waits until the test reads.  It stops
// once, on the first, as on one alone: status 1, the reason once on standard
// error and at the transcript's end, the unfinished support file removed.
TEST_F(TlpExample, TwoTerminationRequestsCloseTogetherStopTheRunOnce) {
  struct Case {
    int first, second;
    const char* name;  // the first's
  };
  for (const Case& c : {Case{SIGTERM, SIGTERM, "SIGTERM"}, Case{SIGINT, SIGINT, "SIGINT"},
                        Case{SIGTERM, SIGINT, "SIGTERM"}, Case{SIGHUP, SIGTERM, "SIGHUP"}}) {
    SCOPED_TRACE(std::string(c.name) + " then " + std::to_string(c.second));
    const fs::path dir = case_dir("two-requests", runs().variant_dir / "TLPDAT");
    const std::string at = "td_aux/OneLine_Force_Map.kvsm.tmp";
    OpenPipeRun run(dir, at, ErrorsTo::FullPipe);
    ASSERT_GT(run.pid, 0);
    ASSERT_GT(run.err_fill, 0u);
    ASSERT_TRUE(appears(dir / at));
    ::kill(run.pid, c.first);
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    while (pending(run.pid, c.first) && std::chrono::steady_clock::now() < until) ::usleep(50);
    ASSERT_FALSE(pending(run.pid, c.first));
    ::kill(run.pid, c.second);
    const std::string err = run.read_err(120.0);
    EXPECT_EQ(run.status_within(120.0), 1);  // -2: ended by the second signal
    const std::string line = std::string(" ++> The run was stopped by ") + c.name + ".";
    EXPECT_TRUE(err.starts_with(line + "\n")) << err;
    EXPECT_EQ(count_of(err, "stopped by"), 1u) << err;
    const std::string transcript = slurp(dir / "Diagnostics.qrpt");
    EXPECT_TRUE(transcript.ends_with(line + "\r\n")) << transcript.substr(transcript.size() - std::min<std::size_t>(400, transcript.size()));
    EXPECT_EQ(count_of(transcript, " ++> The run was stopped by "), 1u);
    for (const auto& entry : fs::directory_iterator(dir / "td_aux")) EXPECT_NE(entry.path().extension(), ".tmp") << entry.path();
    EXPECT_FALSE(fs::exists(dir / ".quelda.lock"));
  }
}

// Standard error a pipe no one reads any more (the pager or `tee` of a
// pipeline, ended by the same Ctrl-C): the run's lines there are lost, but
// the run is not ended by SIGPIPE on the first of them; it stops as asked,
// its transcript closed with the reason, no temporary file left.
TEST_F(TlpExample, AStopWhoseStandardErrorNoOneReadsStillEndsInOrder) {
  const fs::path dir = case_dir("broken-pipe", runs().variant_dir / "TLPDAT");
  const std::string at = "td_aux/OneLine_Force_Map.kvsm.tmp";
  OpenPipeRun run(dir, at, ErrorsTo::ClosedPipe);
  ASSERT_GT(run.pid, 0);
  ASSERT_TRUE(appears(dir / at));
  ::kill(run.pid, SIGINT);
  EXPECT_EQ(run.status_within(120.0), 1);  // -2: ended by SIGPIPE
  EXPECT_TRUE(slurp(dir / "Diagnostics.qrpt").ends_with(" ++> The run was stopped by SIGINT.\r\n"));
  for (const auto& entry : fs::directory_iterator(dir / "td_aux")) EXPECT_NE(entry.path().extension(), ".tmp") << entry.path();
  EXPECT_FALSE(fs::exists(dir / ".quelda.lock"));
}

// A run killed outright (SIGKILL, which no handler sees) leaves its
// transcript as far as it got, each line whole: in the example killed as it
// opens its mean report, after the line statics; in the support-files run
// as it builds its last mooring map.  No closing line, so no one takes it for a
// finished run.
TEST_F(TlpExample, AKilledRunLeavesItsTranscriptAsFarAsItGot) {
  struct Case {
    const char* name;
    fs::path case_file;
    const char* at;
    const char* reached;  // the last step the transcript shows
  };
  const Case cases[] = {
      {"example", runs().main_dir / "TLPDAT", "MEANOUT.qrpt", " >>> Preparing level 25 interpolation table\r\n"},
      {"support files", runs().variant_dir / "TLPDAT", "td_aux/Fairlead_Load_Map.kvsm.tmp",
       " >>> Kivradyne: building wave-frequency line damping map...\r\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const fs::path dir = case_dir("killed", c.case_file);
    OpenPipeRun run(dir, c.at);
    ASSERT_GT(run.pid, 0);
    ASSERT_TRUE(appears(dir / c.at));
    ::kill(run.pid, SIGKILL);
    EXPECT_EQ(run.status_within(120.0), -2);
    const std::string transcript = slurp(dir / "Diagnostics.qrpt");
    EXPECT_TRUE(has(transcript, "Mooring Capacity: 149 lines")) << transcript.size() << " bytes";
    EXPECT_TRUE(has(transcript, c.reached)) << transcript.substr(transcript.size() - std::min<std::size_t>(400, transcript.size()));
    EXPECT_TRUE(transcript.ends_with("\r\n"));
    EXPECT_FALSE(has(transcript, "Normal program termination"));
    EXPECT_EQ(slurp(dir / "run.err"), "");
  }
}

// A run killed or stopped before its case is read: the reports beside its
// transcript are an earlier run's, and the transcript already says so and
// names them, killed (SIGKILL) as stopped (SIGTERM); none is removed.
TEST_F(TlpExample, BeforeTheCaseIsReadTheTranscriptNamesAnEarlierRunsReports) {
  const std::string note =
      " >>> The reports in this directory are an earlier run's (this run wrote none):\r\n"
      "     \"TLPOUT.qrpt\", \"SNAPOUT.qrpt\"\r\n";
  for (const int sig : {SIGKILL, SIGTERM}) {
    SCOPED_TRACE(sig);
    const fs::path dir = case_dir("killed-early", runs().main_dir / "TLPDAT");
    std::ofstream(dir / "TLPOUT.qrpt", std::ios::binary) << "earlier\r\n";
    std::ofstream(dir / "SNAPOUT.qrpt", std::ios::binary) << "earlier\r\n";
    OpenPipeRun run(dir, "TLPDAT");
    ASSERT_GT(run.pid, 0);
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    while (!has(slurp(dir / "Diagnostics.qrpt"), note) && std::chrono::steady_clock::now() < until) ::usleep(1000);
    ::kill(run.pid, sig);
    EXPECT_EQ(run.status_within(120.0), sig == SIGKILL ? -2 : 1);
    const std::string transcript = slurp(dir / "Diagnostics.qrpt");
    EXPECT_TRUE(has(transcript, note)) << transcript;
    if (sig == SIGTERM) {
      EXPECT_TRUE(transcript.ends_with(" ++> The run was stopped by SIGTERM.\r\n")) << transcript;
      std::string named = note;
      std::erase(named, '\r');
      EXPECT_TRUE(has(slurp(dir / "run.err"), " ++> The run was stopped by SIGTERM.\n" + named)) << slurp(dir / "run.err");
    }
    EXPECT_EQ(slurp(dir / "TLPOUT.qrpt"), "earlier\r\n");
    EXPECT_EQ(slurp(dir / "SNAPOUT.qrpt"), "earlier\r\n");
  }
}

// A case whose own texts hold the spellings of values that are not finite
// runs to its end: the check of the reports judges numbers, not titles.
TEST_F(TlpExample, ACaseTitledWithNonFiniteSpellingsRunsToItsEnd) {
  std::vector<std::string> answers = qtest::split_lines(slurp(kExample / "answers.txt"));
  ASSERT_GT(answers.size(), 5u);
  ASSERT_EQ(answers[1], "1");  // item 1: the title, item 2: the second line
  ASSERT_EQ(answers[3], "2");
  for (const char* title : {"Infinity field TLP", "NaN Shan basin TLP", "Inf. study: four-column TLP"}) {
    SCOPED_TRACE(title);
    const fs::path dir = runs().base / ("titled-" + std::string(title).substr(0, 3));
    fs::remove_all(dir);
    fs::create_directories(dir);
    std::ofstream stream(dir / "answers.txt");
    for (std::size_t i = 0; i < answers.size(); ++i)
      stream << (i == 2 ? title : i == 4 ? std::string("NaN ") + title : answers[i]) << "\n";
    stream.close();
    ASSERT_EQ(run_program(QUELDA_EDITOR, dir, dir / "answers.txt", "editor"), 0);
    EXPECT_EQ(run_program(QUELDA_RUN, dir, runs().base / "empty-input", "run"), 0) << slurp(dir / "run.err");
    EXPECT_TRUE(has(slurp(dir / "TLPOUT.qrpt"), title));
    EXPECT_TRUE(has(slurp(dir / "Diagnostics.qrpt"), " >>> Normal program termination in Quelda"));
  }
}

// Values the range check admits that their report fields were too narrow
// for, all in one case: a storm of 1,000 hours, a displacement typed in
// kilograms, a regular wave of 250 m and a tendon of 10,000 mm.  Each field
// grows to hold its value (the plain field's text, before, no report holds),
// and the run ends normally.
TEST_F(TlpExample, ValuesThatOverflowedTheirFieldsPrint) {
  std::vector<std::string> answers = qtest::split_lines(slurp(kExample / "answers.txt"));
  struct Answer {
    std::size_t line;  // of answers.txt, from 1
    const char* was;
    const char* typed;
  } const typed[] = {{72, "800", "10000"}, {96, "35233", "35233000"}, {299, "5.66", "250"}, {328, "3", "1000"}};
  for (const Answer& a : typed) {
    ASSERT_GE(answers.size(), a.line);
    ASSERT_EQ(answers[a.line - 1], a.was);
    answers[a.line - 1] = a.typed;
  }
  const fs::path dir = runs().base / "wide-values";
  fs::remove_all(dir);
  fs::create_directories(dir);
  {
    std::ofstream stream(dir / "answers.txt");
    for (const std::string& l : answers) stream << l << "\n";
  }
  ASSERT_EQ(run_program(QUELDA_EDITOR, dir, dir / "answers.txt", "editor"), 0);
  EXPECT_EQ(run_program(QUELDA_RUN, dir, runs().base / "empty-input", "run"), 0) << slurp(dir / "run.err");
  struct Field {
    const char* file;
    const char* before;
    const char* after;
  } const fields[] = {
      {"LOWOUT.qrpt", "(MPE) in **** hr. storm", "(MPE) in 1000.0 hr. storm"},
      {"XCLDAT.qrpt", " Storm Duration:  **** hr", " Storm Duration:  1000.0 hr"},
      {"SNAPOUT.qrpt", ">>> Storm duration: ****** hrs. <<<", ">>> Storm duration: 1000.00 hrs. <<<"},
      {"SEMISUM.qrpt", "DISPLACEMENT ..........................**********",
       "DISPLACEMENT .......................... 35233000.00 M.TONS"},
      {"LOWOUT.qrpt", "Vessel displacement ....................... **********",
       "Vessel displacement ....................... 35233000.00 metric tons"},
      {"SEMIRAO.qrpt", "    5.00     39.0  ******", "    5.00     39.0  1154.05     "},
      {"TLPOUT.qrpt", "Tendon    419.7710000.00", "Tendon    419.77 10000.00    145.00"},
  };
  for (const Field& f : fields) {
    SCOPED_TRACE(f.file);
    const std::string report = slurp(dir / f.file);
    EXPECT_FALSE(has(report, f.before)) << f.before;
    EXPECT_TRUE(has(report, f.after)) << f.after;
  }
  EXPECT_FALSE(has(slurp(dir / "Diagnostics.qrpt"), "cannot show"));
}

// ---- Two runs in one directory, and a file-size limit ----------------------

// The example, then its support-files variant, in one directory (as
// examples/tlp/README.md has it): the second run removes the reports of the
// first that it does not write (the spreadsheet summary), naming each, and
// keeps the editor's files and the user's tables.
TEST_F(TlpExample, ASecondRunInTheDirectoryLeavesNoReportOfTheFirst) {
  const fs::path dir = case_dir("two-runs", runs().main_dir / "TLPDAT");
  const fs::path empty = runs().base / "empty-input";
  ASSERT_EQ(run_program(QUELDA_RUN, dir, empty, "run1"), 0);
  ASSERT_TRUE(fs::exists(dir / "XCLDAT.qrpt"));
  ASSERT_EQ(run_program(QUELDA_EDITOR, dir, kExample / "support-files.txt", "variant"), 0);
  // The editor's files, and a user's tables and files beside them.
  for (const char* name : {"WAVEOUT.qrpt", "DATUPWRN.qrpt", "WAVSPEC.txt", "CRNTPROF.txt", "notes.qrpt"})
    std::ofstream(dir / name, std::ios::binary) << "kept " << name << "\n";
  std::map<std::string, std::string> before;
  for (const char* name : {"TLPDAT", "TLPIN.qrpt", "TLPBAK", "LASTBAK", "LOWDAT", "LOWBAK", "KIVRADAT", "WAVEOUT.qrpt",
                           "DATUPWRN.qrpt", "WAVSPEC.txt", "CRNTPROF.txt", "notes.qrpt"})
    if (fs::exists(dir / name)) before[name] = slurp(dir / name);
  ASSERT_GE(before.size(), 8u);
  ASSERT_EQ(run_program(QUELDA_RUN, dir, empty, "run2"), 0);
  EXPECT_FALSE(fs::exists(dir / "XCLDAT.qrpt"));
  EXPECT_TRUE(fs::exists(dir / "td_aux/auxDirFlag"));
  const std::string transcript = slurp(dir / "Diagnostics.qrpt");
  EXPECT_TRUE(has(transcript, " >>> Removed \"XCLDAT.qrpt\", left by an earlier run.\r\n")) << transcript;
  EXPECT_TRUE(has(transcript, " >>> Removed \"TLPOUT.qrpt\", left by an earlier run.\r\n"));
  for (const auto& [name, bytes] : before) {
    EXPECT_TRUE(qtest::same_bytes(name, slurp(dir / name), bytes));
    EXPECT_FALSE(has(transcript, "\"" + name + "\"")) << name;
  }
  // Back to the example's case, which asks for no data set: the variant's
  // stays as it stands (its maps are reused by a later run whose case they
  // fit), and the transcript names none of its files (its opening note names
  // "td_aux/" whole among the earlier run's reports).
  std::map<std::string, std::string> data_set;
  for (const auto& entry : fs::directory_iterator(dir / "td_aux"))
    if (entry.path().extension() == ".kvsm") data_set[entry.path().filename().string()] = slurp(entry.path());
  ASSERT_GE(data_set.size(), 3u);
  fs::copy_file(runs().main_dir / "TLPDAT", dir / "TLPDAT", fs::copy_options::overwrite_existing);
  ASSERT_EQ(run_program(QUELDA_RUN, dir, empty, "run3"), 0);
  EXPECT_TRUE(fs::exists(dir / "XCLDAT.qrpt"));
  for (const auto& [name, bytes] : data_set) EXPECT_TRUE(qtest::same_bytes(name, slurp(dir / "td_aux" / name), bytes));
  const std::string last = slurp(dir / "Diagnostics.qrpt");
  EXPECT_FALSE(std::regex_search(last, std::regex("td_aux/[^\"]"))) << last;
  EXPECT_TRUE(has(last, " \"td_aux/\"\r\n"));
}

// The files a run leaves in `dir`, by path (td_aux's included): every file
// but the editor's, the transcript (which names what the run removed, and
// the clock) and the programs' console output.
qtest::FileSet run_outputs(const fs::path& dir) {
  static const std::set<std::string> not_the_runs = {"TLPDAT", "TLPBAK",  "LASTBAK", "TLPIN.qrpt",      "KIVRADAT",
                                                     "LOWDAT", "LOWBAK",  "LASTLOW", "Diagnostics.qrpt"};
  return qtest::files_of(dir, [](const std::string& name) {
    const std::string ext = fs::path(name).extension().string();
    return not_the_runs.count(name) || ext == ".out" || ext == ".err";
  });
}

// The directory of the support files' variant, as its run left it (the
// maps' headers hold its excursion diameter, 45 m); then a tendon's
// compliance changed on page 5A (alpha1 from 0.563E-06 to 1.0E-06 per
// tonne: softer tendons, other motions) with the diameter set to those 45 m
// on page 22, so that the stored headers match the changed case, and a run
// in the same directory.  The change moves the drift-force spectra and the
// maps of a fresh directory, and the run leaves every file that a run of the
// changed case in a fresh directory leaves, byte for byte, and no other: no
// spectrum and no map of the earlier run is kept.  A run after it with
// nothing changed leaves every file as it was, keeping the maps.
TEST_F(TlpExample, ARunAfterATendonChangeLeavesTheFilesOfAFreshDirectory) {
  ASSERT_EQ(runs().variant_run_status, 0);
  const fs::path dir = runs().base / "tendon-change";
  fs::remove_all(dir);
  fs::copy(runs().variant_dir, dir, fs::copy_options::recursive);
  const qtest::FileSet first = run_outputs(dir);
  ASSERT_TRUE(first.count("td_aux/Moor_Force_Map.kvsm"));
  ASSERT_EQ(first.at("td_aux/Moor_Force_Map.kvsm").substr(36, 12), "          45");
  const fs::path change = runs().base / "softer-tendon.txt";
  std::ofstream(change) << "B\nJ5\n12\n1.0E-06\nJ22\n3\n45\n\n1\n";
  const fs::path empty = runs().base / "empty-input";
  ASSERT_EQ(run_program(QUELDA_EDITOR, dir, change, "tendon"), 0);
  ASSERT_EQ(run_program(QUELDA_RUN, dir, empty, "run2"), 0) << slurp(dir / "run2.err");
  const fs::path fresh = case_dir("tendon-change-fresh", dir / "TLPDAT");
  ASSERT_EQ(run_program(QUELDA_RUN, fresh, empty, "run"), 0);
  const qtest::FileSet second = run_outputs(dir), fresh_files = run_outputs(fresh);
  for (const char* f : {"td_aux/Var_Wv_Fspec.kvsm", "td_aux/Var_WvRfl_Fspec.kvsm", "td_aux/Var_Sw_Fspec.kvsm",
                        "td_aux/Var_Sw_Rfl_Fspec.kvsm", "td_aux/Moor_Force_Map.kvsm", "td_aux/Fairlead_Load_Map.kvsm",
                        "td_aux/WF_Line_Damping_Map.kvsm"}) {
    ASSERT_TRUE(first.count(f) && fresh_files.count(f)) << f;
    EXPECT_FALSE(qtest::same_bytes(f, first.at(f), fresh_files.at(f))) << f << " is not moved by the change";
  }
  // Every file, the reports' clock lines aside (the runs may be a minute
  // apart).
  EXPECT_TRUE(qtest::same_files(second, fresh_files));

  ASSERT_EQ(run_program(QUELDA_RUN, dir, empty, "run3"), 0);
  EXPECT_TRUE(qtest::same_files(run_outputs(dir), second));
  const std::string transcript = slurp(dir / "Diagnostics.qrpt");
  EXPECT_FALSE(has(transcript, "building mooring force map")) << transcript;
  EXPECT_FALSE(has(transcript, "building wave-frequency line damping map")) << transcript;

  // Another build of the program (here a copy of it, as an installation
  // would leave) keeps no map of the one before: its numbers may differ.
  const fs::path other_build = runs().base / "quelda-run-installed";
  fs::copy_file(QUELDA_RUN, other_build, fs::copy_options::overwrite_existing);
  ASSERT_EQ(run_program(other_build.string(), dir, empty, "run4"), 0) << slurp(dir / "run4.err");
  qtest::FileSet fourth = run_outputs(dir), before = second;
  ASSERT_TRUE(fourth.count("td_aux/Map_Inputs.key") && before.count("td_aux/Map_Inputs.key"));
  EXPECT_FALSE(qtest::same_bytes("td_aux/Map_Inputs.key", fourth.at("td_aux/Map_Inputs.key"),
                                 before.at("td_aux/Map_Inputs.key")));
  fourth.erase("td_aux/Map_Inputs.key");
  before.erase("td_aux/Map_Inputs.key");
  EXPECT_TRUE(qtest::same_files(fourth, before));
  const std::string rebuilt = slurp(dir / "Diagnostics.qrpt");
  EXPECT_TRUE(has(rebuilt, "building mooring force map")) << rebuilt;
  EXPECT_TRUE(has(rebuilt, "building wave-frequency line damping map")) << rebuilt;
}

// Two runs at once in one directory: while the first holds the directory
// (held where it opens "MEANOUT.qrpt"), a second stops at once with status 1
// and the finding on standard error, and changes no file of the directory.
// The first then ends as it would alone, and its lock file goes with it.
TEST_F(TlpExample, ASecondRunWhileAFirstHoldsTheDirectoryChangesNothing) {
  const fs::path dir = case_dir("two-at-once", runs().main_dir / "TLPDAT");
  const fs::path empty = runs().base / "empty-input";
  OpenPipeRun first(dir, "MEANOUT.qrpt");
  ASSERT_GT(first.pid, 0);
  ASSERT_TRUE(appears(dir / "MEANOUT.qrpt"));
  // Every entry with its time of change, and each file's bytes.
  const auto times = [&dir] {
    std::map<std::string, long long> t;
    for (const auto& e : fs::recursive_directory_iterator(dir))
      t[e.path().lexically_relative(dir).generic_string()] = e.last_write_time().time_since_epoch().count();
    return t;
  };
  const std::map<std::string, long long> times_before = times();
  const qtest::FileSet before = qtest::files_of(dir);
  ASSERT_TRUE(before.count(".quelda.lock"));
  const fs::path out = runs().base / "second.out", err = runs().base / "second.err";
  EXPECT_EQ(qtest::run_program_in(QUELDA_RUN, dir, empty, out.string(), err.string()), 1);
  EXPECT_EQ(slurp(err),
            " ++> Another Quelda program is working in this directory (it holds\n"
            "     \".quelda.lock\"): this run stops and changes nothing.  Run quelda-run again\n"
            "     once that program has ended, or run this case in a directory of its own.\n");
  EXPECT_EQ(slurp(out), "");
  EXPECT_EQ(times(), times_before);
  EXPECT_TRUE(qtest::same_files(qtest::files_of(dir), before, qtest::Clock::compared));
  ::kill(first.pid, SIGTERM);
  EXPECT_EQ(first.status_within(120.0), 1);
  EXPECT_FALSE(fs::exists(dir / ".quelda.lock"));
  EXPECT_EQ(qtest::run_program_in(QUELDA_RUN, dir, empty, out.string(), err.string()), 0) << slurp(err);
}

// A lock file that is no plain file keeps no second run out: each run that
// meets one stops at once (a FIFO is neither opened nor waited on) with the
// finding on standard error, writes no transcript and leaves the name as it
// is, so that two runs started together never share the directory.
TEST_F(TlpExample, ARunThatCannotTakeTheLockStopsAtOnce) {
  struct Case {
    const char* what;
    void (*make)(const fs::path& lock);
  };
  const Case cases[] = {
      {"a directory", [](const fs::path& lock) { fs::create_directory(lock); }},
      {"a symbolic link", [](const fs::path& lock) { fs::create_symlink("TLPDAT", lock); }},
      {"a FIFO (named pipe)", [](const fs::path& lock) { ASSERT_EQ(::mkfifo(lock.c_str(), 0644), 0); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const fs::path dir = case_dir("odd-lock", runs().main_dir / "TLPDAT");
    c.make(dir / ".quelda.lock");
    const fs::file_type type = fs::symlink_status(dir / ".quelda.lock").type();
    OpenPipeRun first(dir);
    ASSERT_GT(first.pid, 0);
    EXPECT_EQ(first.status_within(120.0), 1);  // a limit for a hang, not for speed
    EXPECT_TRUE(
        qio::unwrapped(slurp(dir / "run.err"))
            .starts_with(std::string(" ++> The lock of this directory cannot be taken: \".quelda.lock\" is ") +
                         c.what + ". This run stops and changes nothing"))
        << slurp(dir / "run.err");
    EXPECT_FALSE(fs::exists(dir / "Diagnostics.qrpt"));
    EXPECT_FALSE(fs::exists(dir / "TLPOUT.qrpt"));
    EXPECT_EQ(fs::symlink_status(dir / ".quelda.lock").type(), type);
  }
}

// Runs `program` in `dir` with a file-size limit of `bytes` (ulimit -f);
// returns its exit status, or 128 + the signal that ended it.
int run_with_file_limit(const std::string& program, const fs::path& dir, const fs::path& input, rlim_t bytes,
                        const std::string& tag) {
  const pid_t pid = ::fork();
  if (pid == 0) {
    const rlimit limit{bytes, bytes};
    const std::string out = (dir / (tag + ".out")).string(), err = (dir / (tag + ".err")).string();
    const int in_fd = ::open(input.c_str(), O_RDONLY);
    const int out_fd = ::open(out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    const int err_fd = ::open(err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (in_fd < 0 || out_fd < 0 || err_fd < 0 || ::chdir(dir.c_str()) != 0) ::_exit(120);
    ::dup2(in_fd, 0);
    ::dup2(out_fd, 1);
    ::dup2(err_fd, 2);
    ::signal(SIGXFSZ, SIG_DFL);
    if (::setrlimit(RLIMIT_FSIZE, &limit) != 0) ::_exit(121);
    char* argv[] = {const_cast<char*>(program.c_str()), nullptr};
    ::execv(program.c_str(), argv);
    ::_exit(122);
  }
  int status = 0;
  if (pid < 0 || ::waitpid(pid, &status, 0) != pid) return -1;
  return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

// A file-size limit is met as a full disk: the write that reaches it fails,
// the file is named with the system's reason, the run ends with status 1,
// and no temporary file stays.  The analysis meets it in its main report
// (about 200 kB) and in the time-domain data set; the editor in the case file
// it saves (about 300 kB).
TEST_F(TlpExample, AFileSizeLimitIsMetAsAFullDisk) {
  const fs::path empty = runs().base / "empty-input";
  {
    const fs::path dir = case_dir("fsize-run", runs().main_dir / "TLPDAT");
    EXPECT_EQ(run_with_file_limit(QUELDA_RUN, dir, empty, 100000, "run"), 1);
    const std::string err = slurp(dir / "run.err");
    EXPECT_TRUE(has(err, " ++> Write failure on file TLPOUT.qrpt: File too large\n")) << err;
    EXPECT_TRUE(has(slurp(dir / "Diagnostics.qrpt"), " ++> Write failure on file TLPOUT.qrpt: File too large\r\n"));
  }
  {
    const fs::path dir = case_dir("fsize-support", runs().variant_dir / "TLPDAT");
    // Large enough for every report, too small for the largest support file.
    EXPECT_EQ(run_with_file_limit(QUELDA_RUN, dir, empty, 250000, "run"), 1);
    const std::string err = slurp(dir / "run.err");
    EXPECT_TRUE(has(err, ": File too large\n")) << err;
    for (const auto& entry : fs::directory_iterator(dir / "td_aux"))
      EXPECT_NE(entry.path().extension(), ".tmp") << entry.path();
  }
  {
    const fs::path dir = runs().base / "fsize-editor";
    fs::remove_all(dir);
    fs::create_directories(dir);
    // Room for the console text (about 190 kB), none for the case file.
    EXPECT_EQ(run_with_file_limit(QUELDA_EDITOR, dir, kExample / "answers.txt", 250000, "editor"), 1);
    const std::string out = slurp(dir / "editor.out");
    EXPECT_TRUE(has(out, "     File name: TLPDAT      \n     Reason: File too large\n")) << out;
    EXPECT_FALSE(fs::exists(dir / "TLPDAT"));
    for (const auto& entry : fs::directory_iterator(dir))
      EXPECT_NE(entry.path().filename().string().rfind(".qtmp-", 0), 0u) << entry.path();
  }
}

}  // namespace
