// What the drivers of tools/fuzz share when they start a program and look at
// what it left: starting it in its own directory without a shell (its own
// process group, standard input from a file, output to run.out and run.err,
// a limit on its CPU time and on the size of what it writes), how a run that
// did not end by itself is told, the words of a message that says something
// went wrong inside the program, whether a stop gives its reason, and the
// reports of a finished run that hold a NaN, an infinity or a field of
// asterisks.
#pragma once
#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <regex>
#include <string>
#include <vector>

#include "nonfinite.h"
#include "sysutl/units.h"

extern char** environ;

namespace fuzz {

// The lines of a text, CR dropped (a last line without its end counts).
inline std::vector<std::string> lines_of(const std::string& text) {
  std::vector<std::string> out;
  std::string line;
  for (char ch : text) {
    if (ch == '\r') continue;
    if (ch == '\n') {
      out.push_back(line);
      line.clear();
    } else {
      line += ch;
    }
  }
  if (!line.empty()) out.push_back(line);
  return out;
}

// Whether a run with exit STATUS and standard error ERR met a sanitizer
// (its report, or the exit status the sanitizer builds are given).
inline bool sanitizer_report(int status, const std::string& err) {
  return status == 99 || err.find("Sanitizer") != std::string::npos || err.find("runtime error:") != std::string::npos;
}

// The whole of a file as text (empty when it cannot be read).
inline std::string file_text(const std::filesystem::path& p) {
  std::ifstream in(p, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Starts PROGRAM (with ARGS) in DIR, in a process group of its own, standard
// input from INPUT (a path; relative ones are taken in DIR), standard output
// to DIR/run.out, standard error to DIR/run.err.  CPU_SECONDS > 0 bounds its
// CPU time (SIGXCPU at the limit, rounded up to whole seconds, SIGKILL five
// seconds later); OUTPUT_BYTES > 0 bounds the size of a file it writes (the
// write that meets the limit ends it with SIGXFSZ).  WHO names the driver in its messages;
// a program that cannot be started or limited ends the driver (status 2).
// The output bound is the driver's own while it starts the program, which
// inherits it: set only on the started program, a program that writes at
// once could pass it before it was set (the CPU time it counts from the
// start whenever it is set).
inline pid_t spawn_in(const char* who, const std::filesystem::path& program, const std::filesystem::path& dir,
                      const std::string& input, double cpu_seconds, long long output_bytes = 0,
                      const std::vector<std::string>& args = {}) {
  posix_spawn_file_actions_t fa;
  posix_spawn_file_actions_init(&fa);
  posix_spawn_file_actions_addchdir_np(&fa, dir.c_str());
  posix_spawn_file_actions_addopen(&fa, 0, input.c_str(), O_RDONLY, 0);
  posix_spawn_file_actions_addopen(&fa, 1, "run.out", O_WRONLY | O_CREAT | O_TRUNC, 0644);
  posix_spawn_file_actions_addopen(&fa, 2, "run.err", O_WRONLY | O_CREAT | O_TRUNC, 0644);
  posix_spawnattr_t at;
  posix_spawnattr_init(&at);
  posix_spawnattr_setflags(&at, POSIX_SPAWN_SETPGROUP);
  posix_spawnattr_setpgroup(&at, 0);
  const std::string p = std::filesystem::absolute(program).string();
  std::vector<char*> argv{const_cast<char*>(p.c_str())};
  for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
  argv.push_back(nullptr);
  struct rlimit own_size {};
  const bool bounded = output_bytes > 0 && getrlimit(RLIMIT_FSIZE, &own_size) == 0;
  if (bounded) {
    const struct rlimit size = {std::min(static_cast<rlim_t>(output_bytes), own_size.rlim_max), own_size.rlim_max};
    if (setrlimit(RLIMIT_FSIZE, &size) != 0) {
      std::fprintf(stderr, "%s: cannot limit %s: %s\n", who, p.c_str(), std::strerror(errno));
      std::exit(2);
    }
  }
  pid_t pid = -1;
  const int err = posix_spawn(&pid, p.c_str(), &fa, &at, argv.data(), environ);
  if (bounded) setrlimit(RLIMIT_FSIZE, &own_size);
  posix_spawn_file_actions_destroy(&fa);
  posix_spawnattr_destroy(&at);
  if (err != 0) {
    std::fprintf(stderr, "%s: cannot start %s: %s\n", who, p.c_str(), std::strerror(err));
    std::exit(2);
  }
  // The limits of the started process itself, the output bound's hard one too.
  bool limited = true;
  if (cpu_seconds > 0) {
    const auto soft = static_cast<rlim_t>(std::ceil(std::max(1.0, cpu_seconds)));
    const struct rlimit cpu = {soft, soft + 5};
    limited = prlimit(pid, RLIMIT_CPU, &cpu, nullptr) == 0;
  }
  if (limited && output_bytes > 0) {
    const struct rlimit size = {static_cast<rlim_t>(output_bytes), static_cast<rlim_t>(output_bytes)};
    limited = prlimit(pid, RLIMIT_FSIZE, &size, nullptr) == 0;
  }
  if (!limited) {
    std::fprintf(stderr, "%s: cannot limit %s: %s\n", who, p.c_str(), std::strerror(errno));
    kill(-pid, SIGKILL);
    std::exit(2);
  }
  return pid;
}

// What ended a run that did not end by itself (empty for one that did, by
// its status): past its wall-clock deadline (TIMED_OUT, WALL seconds), past
// its CPU time (CPU seconds, as spawn_in rounds them), at its output bound,
// or another signal.
inline std::string end_verdict(int wstatus, bool timed_out, double cpu, double wall) {
  char s[128];
  if (timed_out) {
    std::snprintf(s, sizeof s, "no end within %.0f s of wall clock, waiting (killed)", wall);
    return s;
  }
  if (!WIFSIGNALED(wstatus)) return {};
  if (WTERMSIG(wstatus) == SIGXCPU) {
    std::snprintf(s, sizeof s, "no end within %.0f s of CPU time (killed)", std::ceil(std::max(1.0, cpu)));
    return s;
  }
  if (WTERMSIG(wstatus) == SIGXFSZ) return "output without end (a prompt that re-asks without end?), killed at its bound";
  return "killed by signal " + std::to_string(WTERMSIG(wstatus));
}

// The first line of TEXT that says something went wrong inside the program
// (an internal or index error, a request to report it or to contact the
// maker, in any case of letters), trimmed; empty when none does.  The line
// statics' length solver says "Bounds error in VRTLIN" when the residual does
// not change sign between its bounds: its own finding on the data, not a
// fault.  (The tendon length help of the line-type page says why in the terms
// of its pages: a bounds error there is a fault.)
inline std::string inner_fault_line(const std::string& text) {
  static const std::regex kWords(
      R"(internal error|index error|index out|out of bounds|bounds error|please report|report this|contact marvane)",
      std::regex::icase);
  static const std::regex kSolverBounds(R"(\+\+> Bounds error in VRTLIN)");
  const std::string t = std::regex_replace(text, kSolverBounds, "++> (no root between the solver's limits)");
  std::smatch m;
  if (!std::regex_search(t, m, kWords)) return {};
  const std::size_t at = static_cast<std::size_t>(m.position(0));
  const std::size_t from = t.rfind('\n', at), to = t.find('\n', at);
  std::string line = t.substr(from == std::string::npos ? 0 : from + 1,
                              (to == std::string::npos ? t.size() : to) - (from == std::string::npos ? 0 : from + 1));
  while (!line.empty() && (line.back() == '\r' || line.back() == ' ')) line.pop_back();
  line.erase(0, std::min(line.size(), line.find_first_not_of(' ')));
  return line;
}

// ---- A stop and its reason -------------------------------------------------
//
// A run that stops (status 1) says why on standard error, in a line of its
// own.  The analysis program closes standard error of every stop with
// " ++> The analysis stopped; see ...", which points to the transcript and
// says nothing of why; and many of the program's fixed texts name a routine
// that failed or ask to be reported, not a condition of the data the user
// can change (no_reason_texts, found in the sources by their words).  A
// message is a line that is not indented five blanks or more, with the
// indented lines that continue it; the texts are looked for in every line
// of it, so that a plea to report on a continuation line makes the whole
// message none.  A reason opens with a finding's marker (a banner, a page
// header or a progress line is none), and it is the message the run stopped
// on: the program gives the transcript's last finding when the stop wrote
// none of its own, which a warning written before may be.

struct NoReason {
  const char* said;   // a regular expression, looked for in each line of a message
  const char* why;    // why a stop on it has no reason
  bool note = false;  // a note on how a run stops, written after the message it stops on
  bool plea = false;  // a fault of the program or a plea to report one: no run may show it, even one that ends
};

// The program's own texts that name no data condition, with why.
inline const std::vector<NoReason>& no_reason_texts() {
  static const std::vector<NoReason> texts{
      // The closing line itself, and the notes that explain how a run stops
      // (an unattended run that meets a pause, a case file made bigger), not why.
      {R"(\+\+> The analysis stopped; see)", "the closing line, which points to the transcript", true},
      {R"(>>> Unattended run:|Press <Return> to Continue|press any letter key)",
       "a note on a pause that no one answers, not its cause", true},
      {R"(Data file resized for [0-9]+ fairleads)", "a note of the loader on an older case file, not a finding",
       true},
      {R"(End of input on unit)", "the end of standard input, a reason for status 2 only"},
      {R"(An answer was asked for)", "a question put to no one, not its cause"},
      // Faults of the program and pleas to report them, to send the case or
      // to ask for help (the maker's name alone is no plea: a case file too
      // old to update names the versions that can).
      {R"(Internal error|Index error|index out|out of bounds|contact Marvane|Contact Marvane|to Marvane|)"
       R"(please report|Please report|report this)",
       "a fault of the program or a plea to report one", false, true},
      // A solver that did not converge or whose bracket held no root: a
      // symptom, whatever the data that caused it.
      {R"(Iteration overflow in |Bounds error in |Root not found within initial bounds|Iteration failure in |)"
       R"(iteration failure in |No RAO convergence after )",
       "a root or equilibrium solver that failed, named by its routine"},
      // (The search's own finding that names the lines slack at its last
      // estimate, and the loads they no longer hold, is a reason.)
      {R"(Null Determinant in equilibrium position search|Convergence failure in equilibrium position search|)"
       R"(no cause is identified|for unknown reasons|convergence failure In )",
       "a search that failed, with no condition of the data"},
      // The natural modes and their damping.
      {R"(Invalid IPROD in |SORT_FREQS|EIGEN_MODE|GET_EINGENVEC|EIGEN_GAM|from CPOLZ_ZQ)",
       "a failure inside the natural-mode solution"},
      // The spectra: a swell off the period table, a spreading function, the
      // TMA depth function, the gamma function.
      {R"(RAZOZO|Invalid spreading index in |TMA spectrum (bounds|convergence) failure|Gamma function error in )",
       "a failure inside a spectrum routine that names neither item nor bound"},
      // Error codes and array limits of numerical routines.
      {R"(\bIER\b|NDIM > NDMSUP|XU\.GT\.100|unfixable roundoff error in |Variance overflow in |Energy range error in )",
       "an error code or a limit of a numerical routine"},
      {R"(Cumulative wave energy error in |Invalid IWAVID in |Array overflow in |Too many dimensions specified in )",
       "an error code or a limit of a numerical routine"},
      {R"(Alpha coefficient setting failed|Non-monotonic (interpolation )?array detected|LCOMP error in )",
       "a table the program built itself found unusable"},
      {R"(DPERG > 0|DPRPNT not equal to RVES|Incorrect (bit|NIBBLE)|Attempt to set most significant bit|Error in READNI)",
       "a consistency check of the program's own bookkeeping"},
      {R"(Too many equilibrium angles found in |correlation underflow in |singular solution matrix in |Bottom length mismatch in )",
       "a numerical routine's failure, named by its routine"},
      // The spreading integral, a draft search, error numbers, the line
      // dynamics' own iterations, the added-mass map, the turret search.
      {R"(COSEXP integration failure in |RTMI failure in |ERROR # |Error # |Singular denominator in |)"
       R"(DO-loop overflow in |differ in FOBLQ|; routine FOBLQ|conformal map failure in |determination failure;|)"
       R"(turret orientation could not be found)",
       "a numerical routine's failure, named by its routine"},
      // The search for the extremes of the slow drift and the check of its
      // energy against its offset: the searches' own limits.  (A DP heading
      // target the spring does not reach is named with its items, a reason.)
      {R"(excursion range error: |energy-offset synchronization error)",
       "a search of the analysis that failed, with no condition of the data"},
      {R"(Buoyant line handling error|LEN overflow in |Undefined OS type|Invalid argument in |)"
       R"(Row identification error|1MACH error|Coefficient anomoly in )",
       "a consistency check of the program's own bookkeeping"},
      // A report line that holds a value that is not a number: the analysis
      // computed one; a user table (*.txt) named with its line is a finding.
      {R"(A value that is not a number in (?!\S+\.txt,))", "a non-finite result of the analysis, not its cause"},
  };
  return texts;
}

// The messages of TEXT: each line not indented five blanks or more, with the
// indented lines that follow it; blank lines end a message.
inline std::vector<std::vector<std::string>> messages_of(const std::string& text) {
  std::vector<std::vector<std::string>> out;
  bool open = false;
  for (const std::string& line : lines_of(text)) {
    const std::size_t at = line.find_first_not_of(' ');
    if (at == std::string::npos) {
      open = false;
      continue;
    }
    if (open && at >= 5) {
      out.back().push_back(line);
    } else {
      out.push_back({line});
      open = true;
    }
  }
  return out;
}

// The literal text each match of the top-level alternative ALT of a regular
// expression starts with (its escapes read, a leading word boundary
// skipped, up to its first operator; a character that a quantifier makes
// optional left out): empty when it starts with none.
inline std::string literal_head(const std::string& alt) {
  std::string head;
  for (std::size_t k = 0; k < alt.size(); ++k) {
    char c = alt[k];
    if (c == '\\' && k + 1 < alt.size()) {
      c = alt[++k];
      if (c == 'b' && head.empty()) continue;
      if (std::isalnum(static_cast<unsigned char>(c))) break;  // a class or an assertion
    } else if (std::strchr(".[](){}?*+|^$", c) != nullptr) {
      if (!head.empty() && std::strchr("?*{", c) != nullptr) head.pop_back();
      break;
    }
    if (k + 1 < alt.size() && std::strchr("?*{", alt[k + 1]) != nullptr) break;
    head += c;
  }
  return head;
}

// The top-level alternatives of the regular expression RE.
inline std::vector<std::string> alternatives(const std::string& re) {
  std::vector<std::string> out{""};
  int depth = 0;
  bool in_class = false;
  for (std::size_t k = 0; k < re.size(); ++k) {
    const char c = re[k];
    if (c == '\\' && k + 1 < re.size()) {
      out.back() += re.substr(k++, 2);
      continue;
    }
    if (in_class) in_class = c != ']';
    else if (c == '[') in_class = true;
    else if (c == '(') ++depth;
    else if (c == ')') --depth;
    else if (c == '|' && depth == 0) {
      out.emplace_back();
      continue;
    }
    out.back() += c;
  }
  return out;
}

// The entry of no_reason_texts that MESSAGE shows (it gives no reason for a
// stop), or nullptr when it may give one.  The regular expressions are
// searched only in lines that hold the literal head of one of their
// alternatives (a plain search, some hundred times cheaper): the drivers
// judge every message of thousands of transcripts.
inline const NoReason* no_reason(const std::vector<std::string>& message) {
  struct Text {
    std::regex said;
    std::vector<std::string> heads;  // empty when an alternative has none: always searched
  };
  static const std::vector<Text> texts = [] {
    std::vector<Text> t;
    for (const NoReason& n : no_reason_texts()) {
      Text x{std::regex(n.said), {}};
      for (const std::string& alt : alternatives(n.said)) {
        const std::string head = literal_head(alt);
        if (head.empty()) {
          x.heads.clear();
          break;
        }
        x.heads.push_back(head);
      }
      t.push_back(std::move(x));
    }
    return t;
  }();
  const auto shows = [&](const Text& t, const std::string& line) {
    if (!t.heads.empty() && std::none_of(t.heads.begin(), t.heads.end(), [&](const std::string& h) {
          return line.find(h) != std::string::npos;
        }))
      return false;
    return std::regex_search(line, t.said);
  };
  // A message that holds a note and a text of its own (a pause after a
  // solver's failure) is the text's.
  for (const bool notes : {false, true})
    for (std::size_t k = 0; k < texts.size(); ++k)
      if (no_reason_texts()[k].note == notes)
        for (const std::string& line : message)
          if (shows(texts[k], line)) return &no_reason_texts()[k];
  return nullptr;
}

// MESSAGE on one line: its lines trimmed, joined by " / ".
inline std::string one_line(const std::vector<std::string>& message) {
  std::string s;
  for (std::string line : message) {
    line.erase(0, std::min(line.size(), line.find_first_not_of(' ')));
    while (!line.empty() && line.back() == ' ') line.pop_back();
    s += (s.empty() ? "" : " / ") + line;
  }
  return s;
}

// Whether MESSAGE is a note on how a run stops (its first line one: a pause
// that a message continues is that message's).
inline bool is_note(const std::vector<std::string>& message) {
  const NoReason* none = message.empty() ? nullptr : no_reason({message.front()});
  return none != nullptr && none->note;
}

// Whether LINE opens a finding: past its blanks, one of the markers the
// programs give a finding or a failure (" ++> ", " +=> ", " =+> ", the
// tendon displacement check's " ###>>> ", the gust spectra's " >>! ").  A
// page header, a banner, a progress line (" >>> ", " --> ") or a line of a
// table is none.
inline bool opens_finding(const std::string& line) {
  const std::size_t at = line.find_first_not_of(' ');
  if (at == std::string::npos) return false;
  for (const char* marker : {"++>", "+=>", "=+>", "###>>>", ">>!"})
    if (line.compare(at, std::strlen(marker), marker) == 0) return true;
  return false;
}

// The entry of no_reason_texts that MESSAGE is (it gives no reason for a
// stop): a text of its own anywhere in it, or a note that it opens with; a
// note that continues a message is that message's pause.
inline const NoReason* gives_none(const std::vector<std::string>& message) {
  const NoReason* none = no_reason(message);
  return none != nullptr && (!none->note || is_note(message)) ? none : nullptr;
}

// The first message of ERR that gives a reason for a stop (on one line): one
// that opens with a finding's marker and is no text of no_reason_texts; empty
// when none does.
inline std::string stop_reason(const std::string& err) {
  for (const auto& m : messages_of(err))
    if (opens_finding(m.front()) && !gives_none(m)) return one_line(m);
  return {};
}

// The columns a line of a finding may take: a stop or warning wraps at 80.
constexpr std::size_t kFindingColumns = 80;

// The first line of a finding of TEXT (a message that opens with a finding's
// marker, with the lines that continue it and the paragraphs indented as they
// are after its empty lines) that runs past 80 columns, its blanks at the end
// aside, quoted with its width: "" when none does.  The
// time-domain support files' two notices that their mooring maps are
// approximate for tendons are given as one line each, and the transcript of
// the example's support-files variant holds them as they stand.
inline std::string wide_finding_line(const std::string& text) {
  static const char* const kGivenWide[] = {
      " ++> Warning: FENRath and Quelda mooring & line tension maps only approximately supported ...",
      " ++> KivraDyne Alert: FENRath and Quelda mooring & line tension maps not rigorously supported ...",
  };
  bool finding = false;
  for (const auto& m : messages_of(text)) {
    // A paragraph after a finding's empty line, indented as its continuation
    // lines are (the causes of a stop, say), is the finding's too.
    const bool paragraph = finding && m.front().find_first_not_of(' ') >= 5;
    finding = opens_finding(m.front()) || paragraph;
    if (!finding) continue;
    if (!paragraph && m.size() == 1 &&
        std::any_of(std::begin(kGivenWide), std::end(kGivenWide), [&](const char* given) {
          return m.front().substr(0, m.front().find_last_not_of(' ') + 1) == given;
        }))
      continue;
    for (const std::string& line : m) {
      const std::size_t width = line.find_last_not_of(' ') + 1;
      if (width > kFindingColumns)
        return "a finding line of " + std::to_string(width) + " columns (\"" + line.substr(0, width) + "\")";
    }
  }
  return {};
}

// The verdict on the widths of the findings of a run's standard error ERR,
// its transcript TRANSCRIPT and, for the editor, its screen SCREEN (its
// standard output, where its findings and refusals stand among its pages):
// the first line past 80 columns, "" when none is.
inline std::string width_verdict(const std::string& err, const std::string& transcript,
                                 const std::string& screen = {}) {
  if (std::string w = wide_finding_line(err); !w.empty()) return w + " on standard error";
  if (std::string w = wide_finding_line(transcript); !w.empty()) return w + " in the transcript";
  if (std::string w = wide_finding_line(screen); !w.empty()) return w + " on the screen";
  return {};
}

// LINE without its blanks at either end.
inline std::string trimmed_line(std::string line) {
  line.erase(0, std::min(line.size(), line.find_first_not_of(' ')));
  while (!line.empty() && line.back() == ' ') line.pop_back();
  return line;
}

// Whether the finding FINDING (its lines joined by new lines) names a page:
// the range checks name it beside the item ("Storm duration (DURATN) on page
// 21 is 0;"), the other findings in the line that ends them ("     Storm
// duration: page 21 item 13."), wherever its lines break at 80 columns.
inline bool names_page(const std::string& finding) {
  static const std::regex kPage(R"((?: on|:) page [0-9]+)");
  return std::regex_search(qio::unwrapped(finding), kPage);
}

// The verdict on a run that stopped (status 1) with standard error ERR and,
// for the analysis program, its transcript TRANSCRIPT (empty for a program
// that writes none): empty when standard error gives a reason, the
// transcript does not end on a text that names no data condition (its
// notes aside), and, where standard error points to the transcript (the
// closing line), it gives the message the transcript ends on or the
// transcript's first fatal finding (the checks stop after all their
// findings, and the first is the one given); else what is wrong, with the
// transcript's last message.  An earlier message of the transcript (a
// warning, say) given on standard error is no reason for a stop that left
// its own only elsewhere, or none.
inline std::string stop_verdict(const std::string& err, const std::string& transcript) {
  // The notes on how the run stopped follow the message it stopped on.
  const auto messages = messages_of(transcript);
  std::vector<std::string> last;
  for (auto m = messages.rbegin(); m != messages.rend() && last.empty(); ++m)
    if (!is_note(*m)) last = *m;
  const NoReason* last_none = last.empty() ? nullptr : gives_none(last);
  const std::string ends = last.empty() ? std::string() : "; the transcript ends \"" + one_line(last) + "\"";
  if (last_none) return "a stop on \"" + one_line(last) + "\" (" + last_none->why + ")";
  const std::string reason = stop_reason(err);
  if (reason.empty()) {
    std::string said;
    for (const auto& m : messages_of(err)) said += (said.empty() ? "" : " | ") + one_line(m);
    return "a stop without a reason on standard error (" + (said.empty() ? "empty" : "only \"" + said + "\"") + ")" +
           ends;
  }
  if (last.empty() || err.find("++> The analysis stopped; see") == std::string::npos) return {};
  std::vector<std::string> said;
  for (const std::string& line : lines_of(err)) said.push_back(trimmed_line(line));
  const auto given = [&](const std::string& line) {
    return std::find(said.begin(), said.end(), trimmed_line(line)) != said.end();
  };
  if (given(last.front())) return {};
  static const std::regex kFatal(R"(^ *\+\+> (Fatal Warning|FATAL))");
  for (const auto& m : messages)
    if (std::regex_search(m.front(), kFatal)) {
      if (given(m.front())) return {};
      break;
    }
  return "a stop whose standard error gives \"" + reason + "\", not the message the transcript ends on" + ends;
}

// Whether MESSAGE is the range check's finding on an item whose heads OWN
// holds (each "<what> (<NAME>) on page <p> is ", as range_probes gives it):
// " ++> Fatal Warning: <head><value>;" continued by "it must be " and the
// range check's own bounds (a finite number from or above one bound to or
// at most another, each in the unit the page shows it in or that of a range
// the case narrows, and the least of a positive value or of a magnitude; a
// whole number from one to another, one of a list of switch values), its
// lines broken anywhere at 80 columns.  The checks beside the range check
// that name an item in the same words judge it against others (a length
// against the water depth, say) and give other bounds.
inline bool own_bound(const std::vector<std::string>& message, const std::vector<std::string>& own) {
  static const std::regex kBounds(
      R"(; it must be (a finite number (from|above) \S+( [^\s,;]+)? (to|and at most) \S+( [^\s,;]+)?)"
      R"((, and if (positive|not 0 of magnitude) at least \S+( [^\s,;]+)?)?|)"
      R"(a whole number from -?[0-9]+ to -?[0-9]+|one of -?[0-9]+(, -?[0-9]+)*)\.$)");
  std::string text;
  for (const std::string& line : message) text += (text.empty() ? "" : " ") + trimmed_line(line);
  std::smatch bounds;
  if (!std::regex_search(text, bounds, kBounds)) return false;
  const std::string head = text.substr(0, static_cast<std::size_t>(bounds.position(0)));
  return std::any_of(own.begin(), own.end(), [&](const std::string& h) {
    return head.rfind("++> Fatal Warning: " + h, 0) == 0 && head.find("; it must be ") == std::string::npos;
  });
}

// What the reports (*.qrpt, in DIR and below) hold that no report may, one
// finding a kind, each naming the reports by their path relative to DIR: "a
// non-finite value in A B" (NaN or an infinity as the formatter or printf
// writes them; a printf word that TYPED holds, an answer the reports echo,
// aside) and "a field of asterisks in C" (a number wider than its field);
// empty when the reports are sound.  The infinite period of the
// zero-frequency row that opens the low-frequency spectra table does not
// count.
inline std::vector<std::string> report_faults(const std::filesystem::path& dir,
                                              const std::vector<std::string>& typed = {}) {
  std::vector<std::string> nonfinite, stars;
  std::vector<std::filesystem::path> reports;
  for (const auto& e : std::filesystem::recursive_directory_iterator(dir))
    if (e.is_regular_file() && e.path().extension() == ".qrpt") reports.push_back(e.path());
  std::sort(reports.begin(), reports.end());
  for (const auto& p : reports) {
    std::string text = file_text(p);
    if (p.filename() == "LF_SpecDat.qrpt") {
      const std::size_t first = text.find("\n   Infinity\t");
      if (first != std::string::npos) text.erase(first, 12);
    }
    const std::string name = std::filesystem::relative(p, dir).string();
    if (has_printed_nonfinite(text, typed)) nonfinite.push_back(name);
    if (has_star_field(text)) stars.push_back(name);
  }
  std::vector<std::string> found;
  for (const auto& [what, names] : {std::pair{"a non-finite value in", &nonfinite},
                                    std::pair{"a field of asterisks in", &stars}}) {
    if (names->empty()) continue;
    std::string s = what;
    for (const std::string& n : *names) s += " " + n;
    found.push_back(s);
  }
  return found;
}

// The reports, each once in the order named, that the analysis's closing
// check names in the transcript of DIR: fields too narrow for their values
// or run into the number before them (" ++> 3 fields of the reports cannot
// show their values:", then one line a field, "     LOWOUT.qrpt, line 145,
// ...").  Empty when the run stopped on none.
inline std::vector<std::string> unreadable_reports(const std::filesystem::path& dir) {
  std::vector<std::string> names;
  bool in = false;
  for (const std::string& line : lines_of(file_text(dir / "Diagnostics.qrpt"))) {
    if (line.find(" of the reports cannot show ") != std::string::npos && line.rfind(" ++> ", 0) == 0) {
      in = true;
      continue;
    }
    if (!in) continue;
    const std::size_t comma = line.find(", line ");
    if (line.rfind("     ", 0) != 0 || comma == std::string::npos) {
      in = false;
      continue;
    }
    const std::string name = line.substr(5, comma - 5);
    if (std::find(names.begin(), names.end(), name) == names.end()) names.push_back(name);
  }
  return names;
}

// The first message of TRANSCRIPT that is a fault of the program or a plea
// to report one, on one line with why it is none ("" when there is none):
// no run may show one, even one that ends normally (an unattended run
// answers "continue" to it).  A warning of the other kinds that a run went
// on after (a mode that does not oscillate) is no fault.
inline std::string plea_in(const std::string& transcript) {
  for (const auto& m : messages_of(transcript))
    if (const NoReason* none = no_reason(m); none && none->plea)
      return "\"" + one_line(m) + "\" (" + none->why + ")";
  return {};
}

// The runs that try a class of M elements that the analysis reads alike at
// the E edges of their lists (the edge sweep, case_mutants --edges): run r
// sets the elements it lists, each at the r-th edge of its own list.  With E
// elements or more, the k-th element runs in run k mod E, the elements of one
// run set together; with fewer, run r sets the (r mod M)-th element alone.
// So every element is tried and every edge, in the E runs that one element
// alone would take.
inline std::vector<std::vector<std::size_t>> element_runs(std::size_t m, std::size_t edges) {
  std::vector<std::vector<std::size_t>> runs(m == 0 ? 0 : edges);
  for (std::size_t r = 0; r < runs.size(); ++r) {
    if (m < edges) {
      runs[r].push_back(r % m);
    } else {
      for (std::size_t k = r; k < m; k += edges) runs[r].push_back(k);
    }
  }
  return runs;
}

// FINDINGS joined by "; ".
inline std::string joined_findings(const std::vector<std::string>& findings) {
  std::string s;
  for (const std::string& f : findings) s += (s.empty() ? "" : "; ") + f;
  return s;
}

}  // namespace fuzz
