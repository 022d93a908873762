// answer_mutants: runs the editor on damaged copies of an answer stream.
//
//   answer_mutants --answers FILE --work DIR --editor QUELDA --run QUELDA_RUN
//                  [--jobs N] [--timeout S] [--run-timeout S] [--stride N]
//                  [--offset K] [--only NAME] [--keep 1] [--list 1]
//
// The stream (examples/tlp/answers.txt builds the example) is first fed to
// the editor cut after each of its lines: where the cut stream ends, the
// editor names the prompt that the next line answers.  A prompt "Enter number
// of selection" is a menu: the page it belongs to is the last page heading
// ("****  Page N: ...  ****", with a sub-menu heading ">>> ... <<<" after it)
// before it, and its items are the numbers "N)" of the screen under that
// heading.  The mutants are then:
//   rL:WHAT  line L replaced by a damaged answer WHAT (kDamage: empty, 0, -1,
//            huge and tiny numbers, "nan", "inf", letters, "?", a line of 300
//            characters, a decimal comma, a value with trailing text);
//   delL     line L deleted;          dupL  line L doubled;
//   mL:I:WHAT at the menu prompt that line L answers, item I chosen and
//            answered with WHAT, the stream going on from line L; I is every
//            item of the screen and the two numbers past its last.  Only the
//            first menu prompt of each distinct screen (heading and items)
//            gets these.
// "--stride N" keeps every Nth mutant of that list only (a sample: those
// whose index is K modulo N, "--offset K", 0 by default), "--only NAME" one
// mutant.
//
// Each mutant runs the editor in a fresh directory DIR/<name>, started
// without a shell, standard input from the mutant stream "answers.txt",
// killed past --timeout seconds of CPU time (or ten times as many of wall
// clock, waiting), its output bounded (kOutputBytes: the write past it ends
// the run).  A run fails on: a signal, a sanitizer report, a time-out, output
// without end (a prompt that re-asks without end), a status other than 0, 1
// with its reason on standard error (tools/fuzz/runs.h), 2 with the
// end-of-input notice, or 3; a message of a failure inside the program (an
// "internal error", an index error, "out of bounds" or a "bounds error",
// "please report", "report this" or "contact Marvane", tools/fuzz/runs.h).
// A case the editor
// saved (TLPDAT) that differs from every case analysed before (cases are
// told apart by their bytes) is analysed by QUELDA_RUN in DIR/<name>/run,
// killed past --run-timeout seconds of CPU time, and judged as the option
// matrix judges a case: an end with status 0 and no NaN or infinity in a
// report, or a stop with status 1 on a fatal finding that names a page,
// before any report is written, never a question put to the user nor a
// message of a failure inside the program; and, as the damaged-case driver
// judges damaged cases, a stop with status 1 on another finding that prints
// no NaN or infinity (these stops are counted by their finding and listed
// at the end).  Every stop gives its reason on standard error and ends its
// transcript on no text that names no data condition (a solver's failure,
// such as the line solver's "Bounds error in VRTLIN", which is not a fault
// of the program's own bounds but no reason either).  A failed mutant keeps its
// directory, with "repeat.txt" holding the commands that repeat it; a clean
// one is removed (kept with --keep 1).  A failure of a fault listed in
// known_faults (not yet mended) is reported as known and fails nothing; an
// entry that no mutant shows, where a mutant it names ran, fails.
//
// Then, whatever the stride, the refusals of the directory's lock: the
// analysis of the example, and the editor's silent execution of it (page 23
// item 4), each in a directory whose lock this driver holds and in one where
// a FIFO stands in the lock file's place.  Each must refuse on the lock
// in lines of at most 80 columns (the analysis with status 1 and its reason
// on standard error, the editor on its screen, ending with status 0).
// "--only lock:NAME" runs one of them.  Exit status 1 when any mutant or
// refusal failed.
#include <fcntl.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <deque>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <memory>
#include <regex>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "reap.h"
#include "runs.h"
#include "sysutl/directory_lock.h"

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

namespace {

// The damaged answers, each with the short name that its mutants carry.
struct Damage {
  const char* name;
  std::string text;
};
const std::vector<Damage>& damage() {
  static const std::vector<Damage> d = [] {
    std::string long_line;
    while (long_line.size() < 300) long_line += "0123456789";
    return std::vector<Damage>{
        {"empty", ""},       {"zero", "0"},        {"minus1", "-1"},         {"1e38", "1e38"},
        {"11nines", "99999999999"}, {"1e-38", "1e-38"}, {"nan", "nan"},   {"inf", "inf"},
        {"letters", "abc"},  {"query", "?"},       {"long", long_line},      {"comma", "1,5"},
        {"trailing", "12 abc"},
    };
  }();
  return d;
}

// The faults found and not yet mended: a failing mutant whose verdict holds
// VERDICT and whose runs printed SAYS (on the editor's output or standard
// error, or the analysis's transcript or standard error) is reported as
// known, with the fault, and fails nothing.  An entry that none of the
// mutants run shows, where one of those it names (SHOWN_BY) ran, fails the
// run: take it out when its mend has landed.
struct Known {
  const char* verdict;
  const char* says;
  const char* fault;
  std::vector<std::string> shown_by;
};
const std::vector<Known>& known_faults() {
  static const std::vector<Known> k{};  // none at present
  return k;
}

// The largest output of one editor run: one that reaches it writes without end.
constexpr long long kOutputBytes = 32LL << 20;
constexpr double kWallPerCpu = 10.0;
constexpr double kWallSlack = 60.0;

struct Options {
  fs::path answers, work, editor, run;
  int jobs = 2;
  double timeout = 10, run_timeout = 30;
  int stride = 1, offset = 0;
  std::string only;
  bool keep = false, list = false;
};

struct Mutant {
  std::string name, what;
  std::vector<std::string> lines;
};

using fuzz::lines_of;

void write_lines(const fs::path& p, const std::vector<std::string>& lines) {
  std::ofstream out(p, std::ios::binary | std::ios::trunc);
  for (const std::string& l : lines) out << l << '\n';
}

void write_text(const fs::path& p, const std::string& s) {
  std::ofstream out(p, std::ios::binary | std::ios::trunc);
  out.write(s.data(), static_cast<std::streamsize>(s.size()));
}

// ---- Running a batch of programs, JOBS at a time ----------------------------------

// One run: its program and directory, its input, its limits; DONE is called
// with its wait status when it ends (TIMED_OUT when the wall clock killed it),
// and may queue further runs.
struct Job {
  fs::path program, dir;
  std::string input;
  double cpu = 10;
  long long output = 0;
  std::function<void(int wstatus, bool timed_out)> done;
};

class Pool {
 public:
  explicit Pool(int jobs) : jobs_(std::max(1, jobs)) {}
  void add(Job j) { queue_.push_back(std::move(j)); }
  void add_first(Job j) { queue_.push_front(std::move(j)); }
  void run() {
    while (!queue_.empty() || !running_.empty()) {
      while (!queue_.empty() && static_cast<int>(running_.size()) < jobs_) {
        Job j = std::move(queue_.front());
        queue_.pop_front();
        const double wall = kWallPerCpu * j.cpu + kWallSlack;
        const auto deadline =
            Clock::now() + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(wall));
        const pid_t pid = fuzz::spawn_in("answer_mutants", j.program, j.dir, j.input, j.cpu, j.output);
        running_.push_back({pid, deadline, std::move(j)});
      }
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
      for (std::size_t i = 0; i < running_.size();) {
        int wstatus = 0;
        bool timed_out = false;
        if (!fuzz::reap(running_[i].pid, running_[i].deadline, wstatus, timed_out)) {
          ++i;
          continue;
        }
        Job j = std::move(running_[i].job);
        running_.erase(running_.begin() + static_cast<std::ptrdiff_t>(i));
        j.done(wstatus, timed_out);
      }
    }
  }

 private:
  struct Live {
    pid_t pid;
    Clock::time_point deadline;
    Job job;
  };
  int jobs_;
  std::deque<Job> queue_;
  std::vector<Live> running_;
};

// ---- The prompts of the stream -------------------------------------------------

constexpr const char* kEndOfInput = "++> End of input on unit 5";
constexpr const char* kMenu = "Enter number of selection";

// What a stream cut after k lines shows: the prompt that line k+1 answers
// (the last line of standard output, the end-of-input notice on standard
// error).
struct Prompt {
  std::string text;    // the prompt line
  bool menu = false;
  std::string screen;  // page heading (and sub-menu heading) of a menu
  std::vector<int> items;
};

std::string trimmed(const std::string& s) {
  const auto a = s.find_first_not_of(' ');
  if (a == std::string::npos) return {};
  return s.substr(a, s.find_last_not_of(' ') - a + 1);
}

Prompt prompt_of(const std::string& out, const std::string& err) {
  Prompt p;
  if (err.find(kEndOfInput) == std::string::npos) return p;
  const std::string before = out.substr(0, out.find_last_not_of(" \r\n") + 1);
  const std::size_t nl = before.rfind('\n');
  p.text = trimmed(nl == std::string::npos ? before : before.substr(nl + 1));
  p.menu = p.text.find(kMenu) != std::string::npos;
  if (!p.menu) return p;
  const std::size_t head = before.rfind("****  Page");
  if (head == std::string::npos) return p;
  const auto screen = lines_of(before.substr(head));
  p.screen = trimmed(screen.front());
  static const std::regex kItem(R"(^ {0,4}([0-9]+)\) )"), kSub(R"(>>>.*<<<)");
  for (std::size_t k = 1; k < screen.size(); ++k) {
    std::smatch m;
    if (std::regex_search(screen[k], m, kSub)) {
      p.screen += " / " + trimmed(screen[k]);
      p.items.clear();
    } else if (std::regex_search(screen[k], m, kItem)) {
      p.items.push_back(std::stoi(m[1]));
    }
  }
  std::sort(p.items.begin(), p.items.end());
  p.items.erase(std::unique(p.items.begin(), p.items.end()), p.items.end());
  return p;
}

// ---- Judging ---------------------------------------------------------------------

std::string judge_editor(const fs::path& dir, int wstatus, bool timed_out, double cpu) {
  if (auto v = fuzz::end_verdict(wstatus, timed_out, cpu, kWallPerCpu * cpu + kWallSlack); !v.empty())
    return "editor: " + v;
  const int status = WEXITSTATUS(wstatus);
  const std::string out = fuzz::file_text(dir / "run.out"), err = fuzz::file_text(dir / "run.err");
  if (fuzz::sanitizer_report(status, err))
    return "editor: a sanitizer report (status " + std::to_string(status) + ")";
  const std::string both = out + "\n" + err;
  // Every line of a finding, on standard error or on the screen, fits in 80
  // columns.
  if (std::string wide = fuzz::width_verdict(err, "", out); !wide.empty()) return "editor: " + wide;
  if (const std::string line = fuzz::inner_fault_line(both); !line.empty())
    return "editor (status " + std::to_string(status) + ") says \"" + line + "\"";
  switch (status) {
    case 0:
    case 3: return {};
    case 1:
      // The reason of the stop on standard error (tools/fuzz/runs.h).
      if (const std::string bare = fuzz::stop_verdict(err, ""); !bare.empty()) return "editor: " + bare;
      return {};
    case 2:
      if (both.find(kEndOfInput) == std::string::npos) return "editor: status 2 without the end-of-input notice";
      return {};
    default: return "editor: status " + std::to_string(status);
  }
}

// The analysis of a saved case, judged as the option matrix judges a case;
// the reports may echo an answer of TYPED (a title "nan"), which is no
// printed NaN.
std::string judge_run(const fs::path& dir, int wstatus, bool timed_out, double cpu, std::string* stops,
                      const std::vector<std::string>& typed) {
  if (auto v = fuzz::end_verdict(wstatus, timed_out, cpu, kWallPerCpu * cpu + kWallSlack); !v.empty())
    return "analysis: " + v;
  const int status = WEXITSTATUS(wstatus);
  const std::string err = fuzz::file_text(dir / "run.err"), transcript = fuzz::file_text(dir / "Diagnostics.qrpt");
  if (fuzz::sanitizer_report(status, err))
    return "analysis: a sanitizer report (status " + std::to_string(status) + ")";
  if (status != 0 && status != 1) return "analysis: status " + std::to_string(status);
  // Every line of a finding fits in 80 columns.
  if (std::string wide = fuzz::width_verdict(err, transcript); !wide.empty()) return "analysis: " + wide;
  static const std::regex kPrompt(R"((to continue|to quit|any letter key|input 99|enter 99|<<?return>>?))",
                                  std::regex::icase);
  // The eigenvector check's warning, which a damaged case may earn, asks the
  // user to report it once all other findings are gone (an unattended run
  // goes on): listed with the stops.  The catenary solver's iteration
  // overflow pauses and then stops the program (an unattended run stops at
  // the pause): not a question put to the user, but a stop on a text that
  // names no condition of the data, judged with the stops below.
  static const std::string kEigen =
      " +=> Questionable Eigenvector in GET_EINGENVEC!\r\n     If you have eliminated all other error messages, please "
      "report this to Marvane...";
  std::string told = transcript;
  for (std::size_t at = told.find(kEigen); at != std::string::npos; at = told.find(kEigen, at)) {
    told.erase(at, kEigen.size());
    if (stops != nullptr) *stops = "+=> Questionable Eigenvector in GET_EINGENVEC! (a warning; the run goes on)";
  }
  static const std::string kOverflow = "++> Iteration overflow in ITER8P:ITER8; line type";
  static const std::string kNoOne = ">>> Unattended run: no one can answer; the run stops.";
  const bool overflow = status == 1 && err.find(kOverflow) != std::string::npos &&
                        transcript.find(kOverflow) != std::string::npos && transcript.find(kNoOne) != std::string::npos;
  static const std::regex kNonFinite(R"(non-finite)", std::regex::icase);
  std::smatch m;
  for (const std::string* text : {static_cast<const std::string*>(&told), &err}) {
    if (const std::string line = fuzz::inner_fault_line(*text); !line.empty())
      return "analysis (status " + std::to_string(status) + ") says \"" + line + "\"";
    if (std::regex_search(*text, m, kNonFinite))
      return "analysis (status " + std::to_string(status) + ") says \"" + m.str() + "\"";
  }
  if (!overflow &&
      (err.find("An answer was asked for") != std::string::npos || std::regex_search(told, m, kPrompt)))
    return "analysis: a question put to the user";
  const auto err_lines = lines_of(err);
  std::string first;
  std::size_t k = 0;
  while (k < err_lines.size() && trimmed(err_lines[k]).empty()) ++k;
  if (k < err_lines.size()) first = err_lines[k];
  if (status == 1) {
    // The finding: its first line and the lines that continue it.
    std::string finding = first;
    for (++k; k < err_lines.size() && err_lines[k].rfind("     ", 0) == 0 && !trimmed(err_lines[k]).empty(); ++k)
      finding += "\n" + err_lines[k];
    if (fuzz::has_printed_nonfinite(finding)) return "analysis: a finding that prints a non-finite value";
    // Every stop says why on standard error, and ends on no text that names
    // no condition of the data (tools/fuzz/runs.h).
    if (const std::string bare = fuzz::stop_verdict(err, told); !bare.empty()) return "analysis: " + bare;
    if (const auto names = fuzz::unreadable_reports(dir); !names.empty()) {
      std::string s = "analysis: a field that cannot show its value in";
      for (const std::string& n : names) s += " " + n;
      return s;
    }
    static const std::regex kFatal(R"(^ *\+\+> Fatal Warning: )");
    bool reports = false;
    for (const auto& e : fs::directory_iterator(dir))
      reports = reports || (e.path().extension() == ".qrpt" && e.path().filename() != "Diagnostics.qrpt");
    if (!reports && std::regex_search(first, kFatal) && fuzz::names_page(finding)) return {};
    // A damaged stream makes cases that no page refuses but the analysis
    // cannot take (a water depth of zero, line counts that disagree, a user
    // table it asks for that is not there, tendons loaded beyond their
    // tables): a stop on another finding that says why is the sound end of
    // such a case.  Each kind is listed at the end of the run, for a reader
    // to weigh.
    if (stops != nullptr)
      *stops = fuzz::stop_reason(err) + (reports ? " (in the analysis)" : " (before the analysis)");
    return {};
  }
  const auto bad = fuzz::report_faults(dir, typed);
  if (!bad.empty()) return "analysis: status 0 with " + fuzz::joined_findings(bad);
  return {};
}

// ---- The refusals of the directory's lock ---------------------------------------

// A run that meets the lock of its directory (sysutl/directory_lock.h) held
// by this driver, or a FIFO standing in the lock file's place (whose refusal
// is among the longest the programs give).
struct LockRun {
  const char* name;
  bool held;    // else a FIFO stands in its place
  bool editor;  // the editor's silent execution, else the analysis
};
const LockRun kLockRuns[] = {{"lock:run-held", true, false},
                             {"lock:run-fifo", false, false},
                             {"lock:editor-held", true, true},
                             {"lock:editor-fifo", false, true}};

// The editor's answers that reach its silent execution from the start page,
// and leave without saving once it is refused.
constexpr const char* kSilentExecution = "B\nJ23\n4\n\n2\n\n";

// The lock of DIR held, as the programs take it (flock on its lock file),
// while it lives; false held() when it could not be taken.
class HeldLock {
 public:
  explicit HeldLock(const fs::path& dir)
      : fd_(::open((dir / qio::kDirectoryLockFile).c_str(), O_RDONLY | O_CREAT | O_CLOEXEC, 0644)) {
    if (fd_ >= 0 && ::flock(fd_, LOCK_EX | LOCK_NB) != 0) {
      ::close(fd_);
      fd_ = -1;
    }
  }
  ~HeldLock() {
    if (fd_ >= 0) ::close(fd_);
  }
  HeldLock(const HeldLock&) = delete;
  HeldLock& operator=(const HeldLock&) = delete;
  bool held() const { return fd_ >= 0; }

 private:
  int fd_;
};

std::string judge_lock(const LockRun& l, const fs::path& dir, int wstatus, bool timed_out, double cpu) {
  const std::string who = l.editor ? "editor: " : "analysis: ";
  if (auto v = fuzz::end_verdict(wstatus, timed_out, cpu, kWallPerCpu * cpu + kWallSlack); !v.empty())
    return who + v;
  const int status = WEXITSTATUS(wstatus);
  const std::string out = fuzz::file_text(dir / "run.out"), err = fuzz::file_text(dir / "run.err");
  if (fuzz::sanitizer_report(status, err)) return who + "a sanitizer report (status " + std::to_string(status) + ")";
  if (std::string wide = fuzz::width_verdict(err, "", l.editor ? out : ""); !wide.empty()) return who + wide;
  static const std::regex kRefusal(
      R"(\+\+> (Another Quelda program is working|The lock of this directory cannot be taken))");
  if (!std::regex_search(l.editor ? out : err, kRefusal))
    return who + "no refusal of the lock " + (l.editor ? "on the screen" : "on standard error");
  if (l.editor) return status == 0 ? "" : who + "status " + std::to_string(status) + ", not 0";
  if (status != 1) return who + "status " + std::to_string(status) + ", not 1";
  if (const std::string bare = fuzz::stop_verdict(err, ""); !bare.empty()) return who + bare;
  return {};
}

// The case the whole answer stream builds (its bytes; empty when the editor
// saves none).
std::string stream_case(const Options& o) {
  const fs::path dir = o.work / "lock-case";
  fs::create_directories(dir);
  fs::copy_file(o.answers, dir / "answers.txt", fs::copy_options::overwrite_existing);
  Pool pool(1);
  pool.add({o.editor, dir, "answers.txt", o.timeout, kOutputBytes, [](int, bool) {}});
  pool.run();
  const std::string bytes = fuzz::file_text(dir / "TLPDAT");
  fs::remove_all(dir);
  return bytes;
}

// Runs the lock refusals (the one named ONLY, or all), each in a directory of
// the work directory with the case the whole stream builds.  The number that
// failed.
int run_lock_refusals(const Options& o, const std::string& only) {
  const std::string case_bytes = stream_case(o);
  if (case_bytes.empty()) {
    std::printf("++> lock refusals: the editor saved no case from the whole stream\n");
    return 1;
  }
  int failed = 0;
  for (const LockRun& l : kLockRuns) {
    if (!only.empty() && only != l.name) continue;
    std::string d = l.name;
    std::replace(d.begin(), d.end(), ':', '_');
    const fs::path dir = o.work / d;
    fs::create_directories(dir);
    write_text(dir / "TLPDAT", case_bytes);
    write_text(dir / "answers.txt", l.editor ? kSilentExecution : "");
    std::string verdict;
    {
      std::unique_ptr<HeldLock> lock;
      if (l.held) {
        lock = std::make_unique<HeldLock>(dir);
        if (!lock->held()) verdict = "the driver could not take the lock";
      } else if (::mkfifo((dir / qio::kDirectoryLockFile).c_str(), 0644) != 0) {
        verdict = "the driver could not make a FIFO in the lock file's place";
      }
      if (verdict.empty()) {
        Pool pool(1);
        pool.add(
            {l.editor ? o.editor : o.run, dir, "answers.txt", l.editor ? o.timeout : o.run_timeout, kOutputBytes,
             [&](int ws, bool to) { verdict = judge_lock(l, dir, ws, to, l.editor ? o.timeout : o.run_timeout); }});
        pool.run();
      }
    }
    if (verdict.empty()) {
      if (!o.keep) fs::remove_all(dir);
      continue;
    }
    ++failed;
    std::printf("++> %s: %s; kept in %s\n", l.name, verdict.c_str(), dir.c_str());
    std::fflush(stdout);
  }
  return failed;
}

bool parse(int argc, char** argv, Options& o) {
  for (int i = 1; i + 1 < argc; i += 2) {
    const std::string k = argv[i], v = argv[i + 1];
    if (k == "--answers") o.answers = v;
    else if (k == "--work") o.work = v;
    else if (k == "--editor") o.editor = v;
    else if (k == "--run") o.run = v;
    else if (k == "--jobs") o.jobs = std::stoi(v);
    else if (k == "--timeout") o.timeout = std::stod(v);
    else if (k == "--run-timeout") o.run_timeout = std::stod(v);
    else if (k == "--stride") o.stride = std::max(1, std::stoi(v));
    else if (k == "--offset") o.offset = std::max(0, std::stoi(v));
    else if (k == "--only") o.only = v;
    else if (k == "--keep") o.keep = v == "1";
    else if (k == "--list") o.list = v == "1";
    else return false;
  }
  if (argc % 2 == 0) return false;
  return !o.answers.empty() && !o.editor.empty() && (o.list || (!o.work.empty() && !o.run.empty()));
}

std::string shown(const std::string& s) { return s.size() > 24 ? s.substr(0, 20) + "...(" + std::to_string(s.size()) + ")" : s; }

}  // namespace

int main(int argc, char** argv) {
  Options o;
  if (!parse(argc, argv, o)) {
    std::fprintf(stderr,
                 "usage: answer_mutants --answers FILE --work DIR --editor QUELDA --run QUELDA_RUN [--jobs N]\n"
                 "                      [--timeout S] [--run-timeout S] [--stride N] [--offset K] [--only NAME] [--keep 1]\n"
                 "       answer_mutants --answers FILE --editor QUELDA --work DIR --list 1\n");
    return 2;
  }
  const fs::path self = fs::canonical("/proc/self/exe");
  o.answers = fs::absolute(o.answers);
  o.work = fs::absolute(o.work);
  o.editor = fs::absolute(o.editor);
  if (!o.run.empty()) o.run = fs::absolute(o.run);
  const std::vector<std::string> stream = lines_of(fuzz::file_text(o.answers));
  if (stream.empty()) {
    std::fprintf(stderr, "answer_mutants: %s holds no answers\n", o.answers.c_str());
    return 2;
  }
  const auto began = Clock::now();
  fs::remove_all(o.work);
  fs::create_directories(o.work);
  if (o.only.rfind("lock:", 0) == 0 && !o.list) {
    if (std::none_of(std::begin(kLockRuns), std::end(kLockRuns),
                     [&](const LockRun& l) { return o.only == l.name; })) {
      std::fprintf(stderr, "answer_mutants: no lock refusal named %s\n", o.only.c_str());
      return 2;
    }
    const int failed = run_lock_refusals(o, o.only);
    std::printf("%s answer_mutants: %s %s\n", failed ? "++>" : ">>>", o.only.c_str(), failed ? "failed" : "clean");
    return failed ? 1 : 0;
  }

  // The prompts: the stream cut after each line.
  std::vector<Prompt> prompts(stream.size());
  {
    Pool pool(o.jobs);
    for (std::size_t k = 0; k < stream.size(); ++k) {
      const fs::path dir = o.work / "prompts" / std::to_string(k);
      fs::create_directories(dir);
      write_lines(dir / "answers.txt",
                  std::vector<std::string>(stream.begin(), stream.begin() + static_cast<std::ptrdiff_t>(k)));
      pool.add({o.editor, dir, "answers.txt", o.timeout, kOutputBytes, [&prompts, k, dir](int ws, bool to) {
                  if (!to && WIFEXITED(ws) && WEXITSTATUS(ws) == 2) prompts[k] = prompt_of(fuzz::file_text(dir / "run.out"), fuzz::file_text(dir / "run.err"));
                }});
    }
    pool.run();
  }
  int unknown = 0;
  for (const Prompt& p : prompts) unknown += p.text.empty();
  if (unknown > 0) {
    std::fprintf(stderr, "answer_mutants: %d lines of the stream answer no prompt that the cut stream shows (see %s)\n",
                 unknown, (o.work / "prompts").c_str());
    return 2;
  }
  fs::remove_all(o.work / "prompts");

  // The mutants.
  std::vector<Mutant> all;
  const auto with = [&](std::size_t at, const std::vector<std::string>& put, std::size_t drop) {
    std::vector<std::string> l(stream.begin(), stream.begin() + static_cast<std::ptrdiff_t>(at));
    l.insert(l.end(), put.begin(), put.end());
    l.insert(l.end(), stream.begin() + static_cast<std::ptrdiff_t>(std::min(stream.size(), at + drop)), stream.end());
    return l;
  };
  for (std::size_t k = 0; k < stream.size(); ++k) {
    const std::string L = std::to_string(k + 1);
    const std::string at = " (line " + L + " \"" + shown(stream[k]) + "\" at \"" + prompts[k].text + "\")";
    for (const Damage& d : damage()) all.push_back({"r" + L + ":" + d.name, "answered \"" + shown(d.text) + "\"" + at, with(k, {d.text}, 1)});
    all.push_back({"del" + L, "deleted" + at, with(k, {}, 1)});
    all.push_back({"dup" + L, "doubled" + at, with(k, {stream[k], stream[k]}, 1)});
  }
  std::set<std::string> screens;
  int menus = 0;
  for (std::size_t k = 0; k < stream.size(); ++k) {
    const Prompt& p = prompts[k];
    if (!p.menu || p.items.empty()) continue;
    std::string key = p.screen;
    for (int i : p.items) key += " " + std::to_string(i);
    if (!screens.insert(key).second) continue;
    ++menus;
    std::vector<int> items = p.items;
    items.push_back(p.items.back() + 1);
    items.push_back(p.items.back() + 2);
    const std::string L = std::to_string(k + 1);
    for (int item : items)
      for (const Damage& d : damage())
        all.push_back({"m" + L + ":" + std::to_string(item) + ":" + d.name,
                       "item " + std::to_string(item) + " of \"" + p.screen + "\" answered \"" + shown(d.text) +
                           "\" (before line " + L + ")",
                       with(k, {std::to_string(item), d.text}, 0)});
  }
  std::vector<Mutant> mutants;
  for (std::size_t i = 0; i < all.size(); ++i)
    if (o.only.empty() ? i % static_cast<std::size_t>(o.stride) == static_cast<std::size_t>(o.offset % o.stride) : all[i].name == o.only) mutants.push_back(all[i]);
  if (o.list) {
    for (const Mutant& m : all) std::printf("%s\t%s\n", m.name.c_str(), m.what.c_str());
    return 0;
  }
  if (mutants.empty()) {
    std::fprintf(stderr, "answer_mutants: no mutant named %s (--list 1 lists them)\n", o.only.c_str());
    return 2;
  }
  std::printf(">>> answer_mutants: %zu answer lines, %d menu screens; %zu of %zu mutants (every %d), %d at a time, "
              "%.0f s of CPU time each for the editor, %.0f s for an analysis\n",
              stream.size(), menus, mutants.size(), all.size(), o.stride, o.jobs, o.timeout, o.run_timeout);
  std::fflush(stdout);

  // The cases already analysed, by their bytes: the verdict of the first
  // mutant that saved each ("" while its analysis runs, then "clean" or its
  // failure).
  std::map<std::string, std::pair<std::string, std::string>> analysed;
  int failed = 0, clean = 0, saved = 0, runs = 0;
  std::map<int, int> statuses;
  // Accepted stops that name no page, by their finding: how many distinct
  // cases, and the first mutant that made one.
  std::map<std::string, std::pair<int, std::string>> other_stops;
  Pool pool(o.jobs);
  int known = 0;
  std::set<const Known*> seen;
  const auto finish = [&](const Mutant& m, const fs::path& dir, const std::string& verdict) {
    const Known* k = nullptr;
    if (!verdict.empty()) {
      std::string told = fuzz::file_text(dir / "run.out") + fuzz::file_text(dir / "run.err");
      if (fs::exists(dir / "run"))
        told += fuzz::file_text(dir / "run" / "Diagnostics.qrpt") + fuzz::file_text(dir / "run" / "run.err");
      for (const Known& c : known_faults())
        if (verdict.find(c.verdict) != std::string::npos && told.find(c.says) != std::string::npos) k = &c;
    }
    if (k != nullptr) {
      seen.insert(k);
      ++known;
      std::printf("known: %s: %s: %s [%s]; kept in %s\n", m.name.c_str(), m.what.c_str(), verdict.c_str(), k->fault,
                  dir.c_str());
      std::fflush(stdout);
    } else if (!verdict.empty()) {
      ++failed;
      std::printf("++> %s: %s: %s; kept in %s\n", m.name.c_str(), m.what.c_str(), verdict.c_str(), dir.c_str());
      std::fflush(stdout);
    } else {
      ++clean;
    }
    if (!verdict.empty() || o.keep) {
      write_text(dir / "repeat.txt", m.name + ": " + m.what + "\n" + (verdict.empty() ? "clean" : verdict) +
                                         "\nrepeat: " + self.string() + " --answers " + o.answers.string() +
                                         " --work " + o.work.string() + " --editor " + o.editor.string() +
                                         " --run " + o.run.string() + " --only " + m.name + "\n   or: cd " +
                                         dir.string() + " && " + o.editor.string() + " < answers.txt" +
                                         (fs::exists(dir / "run") ? "; cd run && " + o.run.string() : "") + "\n");
    } else {
      fs::remove_all(dir);
    }
  };
  for (std::size_t i = 0; i < mutants.size(); ++i) {
    std::string d = mutants[i].name;
    std::replace(d.begin(), d.end(), ':', '_');
    const fs::path dir = o.work / d;
    fs::create_directories(dir);
    write_lines(dir / "answers.txt", mutants[i].lines);
    pool.add({o.editor, dir, "answers.txt", o.timeout, kOutputBytes, [&, i, dir](int ws, bool to) {
                const Mutant& m = mutants[i];
                const std::string verdict = judge_editor(dir, ws, to, o.timeout);
                if (WIFEXITED(ws)) ++statuses[WEXITSTATUS(ws)];
                const std::string tlpdat = fuzz::file_text(dir / "TLPDAT");
                if (!verdict.empty() || tlpdat.empty()) return finish(m, dir, verdict);
                ++saved;
                // An iterator, not a structured binding: the lambda below
                // captures it, which clang before 16 refuses for a binding.
                const auto emplaced = analysed.try_emplace(tlpdat, m.name, std::string());
                const auto it = emplaced.first;
                if (!emplaced.second) return finish(m, dir, {});  // judged with the mutant that first saved it
                ++runs;
                fs::create_directories(dir / "run");
                fs::copy_file(dir / "TLPDAT", dir / "run" / "TLPDAT");
                pool.add_first({o.run, dir / "run", "/dev/null", o.run_timeout, 0, [&, i, dir, it](int ws2, bool to2) {
                                  std::string stop;
                                  const std::string v = judge_run(dir / "run", ws2, to2, o.run_timeout, &stop, mutants[i].lines);
                                  if (!stop.empty()) {
                                    auto& [count, first] = other_stops[stop];
                                    if (count++ == 0) first = mutants[i].name;
                                  }
                                  it->second.second = v.empty() ? "clean" : v;
                                  finish(mutants[i], dir, v);
                                }});
              }});
  }
  pool.run();
  int locks_failed = 0;
  if (o.only.empty()) locks_failed = run_lock_refusals(o, "");
  failed += locks_failed;
  // A known fault that none of the mutants shows, where a mutant that showed
  // it ran, has been mended (or its entry no longer matches what is said).
  for (const Known& k : known_faults()) {
    if (seen.count(&k)) continue;
    const bool ran = std::any_of(mutants.begin(), mutants.end(), [&](const Mutant& m) {
      return std::find(k.shown_by.begin(), k.shown_by.end(), m.name) != k.shown_by.end();
    });
    if (!ran) continue;
    ++failed;
    std::printf("++> known fault \"%s\" shown by no mutant now: take it off the list\n", k.fault);
  }
  for (const auto& [f, n] : other_stops)
    std::printf(">>> %d distinct saved cases stopped on \"%s\" (the first by %s)\n", n.first, f.c_str(),
                n.second.c_str());
  std::string by_status;
  for (const auto& [s, n] : statuses) by_status += " " + std::to_string(n) + " with status " + std::to_string(s) + ",";
  const double secs = std::chrono::duration<double>(Clock::now() - began).count();
  std::printf(
      "%s answer_mutants: %zu mutants, %d clean, %d known, %d failed; editor runs ended%s %d saved a case, %d "
      "distinct "
      "cases analysed; %s; %.1f s\n",
      failed ? "++>" : ">>>", mutants.size(), clean, known, failed - locks_failed, by_status.c_str(), saved, runs,
      o.only.empty()
          ? (std::to_string(std::size(kLockRuns)) + " lock refusals, " + std::to_string(locks_failed) + " failed")
                .c_str()
          : "no lock refusals",
      secs);
  return failed ? 1 : 0;
}
