#include "sysutl/stop.h"

#include <signal.h>

#include <csignal>
#include <string>

#include "sysutl/units.h"

namespace {

// The first request noted by the handler (0: none).  Later ones are
// absorbed: the run stops once, on the first.
volatile std::sig_atomic_t g_stop_signal = 0;
// Whether the request has been taken (the run is stopping): set and read
// outside the handler only.
bool g_stop_taken = false;

// The handlers of the three signals hold one another back, so that the test
// and the setting of the flag are never split.
extern "C" void note_stop_signal(int sig) {
  if (g_stop_signal == 0) g_stop_signal = sig;
}

constexpr int kTerminationSignals[] = {SIGTERM, SIGINT, SIGHUP};

std::vector<std::string>& notes() {
  static std::vector<std::string> kept;
  return kept;
}

}  // namespace

namespace qio {

void catch_termination_signals() {
  struct sigaction sa = {};
  sa.sa_handler = note_stop_signal;
  sigemptyset(&sa.sa_mask);
  for (const int sig : kTerminationSignals) sigaddset(&sa.sa_mask, sig);
  // Interrupted writes resume.  The handler stays for the whole run: a
  // second request (timeout's SIGTERM to the process and then to its group,
  // a double Ctrl-C) that came while the first is being served would
  // otherwise end the process at once, its transcript unwritten and its
  // temporary files left.
  sa.sa_flags = SA_RESTART;
  for (const int sig : kTerminationSignals) {
    struct sigaction was = {};
    if (sigaction(sig, nullptr, &was) == 0 && was.sa_handler == SIG_IGN) continue;
    sigaction(sig, &sa, nullptr);
  }
}

void ignore_file_size_signal() { std::signal(SIGXFSZ, SIG_IGN); }

void ignore_broken_pipe_signal() { std::signal(SIGPIPE, SIG_IGN); }

void check_stop_request() {
  if (g_stop_signal == 0 || g_stop_taken) [[likely]]
    return;
  g_stop_taken = true;
  const int sig = g_stop_signal;
  const char* name = sig == SIGINT ? "SIGINT" : sig == SIGHUP ? "SIGHUP" : "SIGTERM";
  const std::string text = std::string(" ++> The run was stopped by ") + name + ".";
  if (is_open(kServerUnit)) write_line(kServerUnit, text);
  write_line(kStderrUnit, text);
  stop_program(kExitError);
}

TerminationHeld::TerminationHeld() {
  sigset_t held;
  sigemptyset(&held);
  for (const int sig : kTerminationSignals) sigaddset(&held, sig);
  pthread_sigmask(SIG_BLOCK, &held, &was_);
}

TerminationHeld::~TerminationHeld() { pthread_sigmask(SIG_SETMASK, &was_, nullptr); }

bool TerminationHeld::waiting() const {
  sigset_t pending;
  sigemptyset(&pending);
  if (sigpending(&pending) != 0) return false;
  for (const int sig : kTerminationSignals)
    if (sigismember(&pending, sig) == 1) return true;
  return false;
}

void reset_stop_request() {
  g_stop_signal = 0;
  g_stop_taken = false;
}

void wait_for_stop_request() {
  // The signals are held back between the look at the flag and the wait, so
  // that one arriving in between is not missed.
  sigset_t held, was;
  sigemptyset(&held);
  for (const int sig : kTerminationSignals) sigaddset(&held, sig);
  sigprocmask(SIG_BLOCK, &held, &was);
  sigset_t waiting = was;
  for (const int sig : kTerminationSignals) sigdelset(&waiting, sig);
  while (g_stop_signal == 0) sigsuspend(&waiting);
  sigprocmask(SIG_SETMASK, &was, nullptr);
}

void stop_program(int status) { throw ProgramStop{status}; }

namespace {
int g_stop_pauses = 0;  // pauses before an error stop now running
}  // namespace

StopPause::StopPause() { ++g_stop_pauses; }
StopPause::~StopPause() { --g_stop_pauses; }

bool in_stop_pause() { return g_stop_pauses > 0; }

void note_unattended_answer(int ioscrn, std::string_view answer) {
  if (!server_mode(ioscrn)) return;
  if (g_stop_pauses > 0) {
    note_unattended_stop(ioscrn);
    return;
  }
  write_line(ioscrn, std::string(kUnattendedNote) + "answered " + std::string(answer) + "; the run goes on.");
}

void note_unattended_stop(int ioscrn) {
  if (server_mode(ioscrn)) write_line(ioscrn, std::string(kUnattendedNote) + "no one can answer; the run stops.");
}

void write_stop_note(int unit, std::string_view text) {
  for (std::string& line : lines_in_columns(text)) {
    write_line(unit, line);
    notes().push_back(std::move(line));
  }
}

const std::vector<std::string>& stop_notes() { return notes(); }

void reset_stop_notes() { notes().clear(); }

void internal_error(std::string_view what) {
  write_line(kStderrUnit, std::string(" +=> Internal error: ") + std::string(what));
  stop_program(kExitError);
}

void index_outside(long index, long n, std::string_view what) {
  internal_error(std::string(what) + ": index " + std::to_string(index) + " outside 1.." + std::to_string(n));
}

}  // namespace qio
