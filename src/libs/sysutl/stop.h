// Program stops: every end of the program unwinds as a typed stop to main,
// which flushes and closes every unit and returns the stop's exit status.
#pragma once
#include <signal.h>

#include <string>
#include <string_view>
#include <vector>

namespace qio {

enum ExitStatus : int {
  kExitNormal = 0,      // normal end or a chosen exit
  kExitError = 1,       // file errors, fatal and internal errors, server-mode stops
  kExitEndOfInput = 2,  // standard input ended at a prompt
  kExitAbort = 3,       // the user's abort
};

// Thrown by stop_program; caught only in main (and in tests).
struct ProgramStop {
  int status;
};

// Ends the program with the given exit status (throws ProgramStop).
[[noreturn]] void stop_program(int status);

// Marks the pause before an error stop while it lasts (see
// note_unattended_answer).
struct StopPause {
  StopPause();
  ~StopPause();
  StopPause(const StopPause&) = delete;
  StopPause& operator=(const StopPause&) = delete;
};

// Whether a pause before an error stop is running now.
bool in_stop_pause();

// The pause before an error stop, then the stop: an end of input met in the
// pause ends the pause only, and the program stops with the error's status.
template <class Pause>
[[noreturn]] void stop_after_pause(int status, Pause&& pause) {
  try {
    const StopPause marked;
    pause();
  } catch (const ProgramStop& s) {
    if (s.status != kExitEndOfInput) throw;
  }
  stop_program(status);
}

// What an unattended run (server mode: IOSCRN is the transcript's unit 41)
// did with a question or pause it put to no one, said in the transcript
// after the question: " >>> Unattended run: answered <ANSWER>; the run goes
// on.", or, in the pause before an error stop, " >>> Unattended run: no one
// can answer; the run stops."  The wording holds no prompt text ("<Return>",
// "to continue"): the transcript of an unattended run asks nothing.  Nothing
// outside server mode, so never on the editor's screen.
void note_unattended_answer(int ioscrn, std::string_view answer);
// The opening of those notes (no finding of the run).
inline constexpr std::string_view kUnattendedNote = " >>> Unattended run: ";
// The same for a question an unattended run cannot answer: it stops.
void note_unattended_stop(int ioscrn);

// A fault a correct caller never causes (an index outside its array, a shift
// outside the word, ...): writes " +=> Internal error: <what>" on standard
// error and stops with kExitError.
[[noreturn]] void internal_error(std::string_view what);

// Stops through internal_error on an index outside 1..n.
[[noreturn]] void index_outside(long index, long n, std::string_view what);
// Checks an index against 1..n; an index outside stops through internal_error.
// The test is inline: the inner loops of the line analysis check every index.
inline void check_index(long index, long n, std::string_view what) {
  if (index < 1 || index > n) [[unlikely]]
    index_outside(index, n, what);
}

// A line that explains a stop about to come, written on UNIT after the
// finding it belongs to (blank lines may lie between): kept, so that the
// program's last words on standard error can give it with the finding.
void write_stop_note(int unit, std::string_view text);
const std::vector<std::string>& stop_notes();
void reset_stop_notes();

// Termination requests of an unattended run.  catch_termination_signals
// makes SIGTERM, SIGINT and SIGHUP (the end of the terminal's session, taken
// as a request like SIGTERM) only note the request, for the whole run: the
// first is the one taken, and every later one is absorbed, so that two
// close together (timeout's SIGTERM to the process and then to its group, a
// double Ctrl-C) stop the run once, as one does.  SIGQUIT and SIGKILL still
// end the process at once.  A signal the process was started with ignored
// (nohup, a background job) stays ignored.  It may run before any static
// initialiser.  check_stop_request, called before every write on a file
// unit and every record read from one, turns the noted request, once, into
// " ++> The run was stopped by SIGTERM." (or SIGINT, SIGHUP) in the
// transcript (when open) and on standard error, and a stop with status 1;
// after that it does nothing, so that the stop's own writes go through.
void catch_termination_signals();
// A file-size limit (ulimit -f) reached by a write is met as a full disk
// is: SIGXFSZ is ignored, so that the write fails with EFBIG ("File too
// large"), which names the file, and the program stops as on any lost write.
void ignore_file_size_signal();
// Standard output or error a pipe whose reader has gone (`head`, a pager
// that was quit, the `tee` of a pipeline ended by the same Ctrl-C): SIGPIPE
// is ignored, so that the write fails (EPIPE) and its text is lost, as on a
// terminal that went away, and the program goes on to its stop or its end,
// saving and closing its files; SIGPIPE would end it at the first such write.
void ignore_broken_pipe_signal();
void check_stop_request();
// Holds back SIGTERM, SIGINT and SIGHUP in the calling thread while it lives
// (what the program does with them stays as it was set): one that comes
// meanwhile waits, and is delivered when the holder ends.  A step that must
// not be cut in two by a termination request (a file written and renamed
// into place) runs under it; SIGKILL still ends the process at once.
class TerminationHeld {
 public:
  TerminationHeld();
  ~TerminationHeld();
  TerminationHeld(const TerminationHeld&) = delete;
  TerminationHeld& operator=(const TerminationHeld&) = delete;
  // Whether a termination request is waiting to be delivered.
  bool waiting() const;

 private:
  sigset_t was_;
};
// Forgets a noted or taken request (tests, which take several in one process).
void reset_stop_request();
// Waits until a termination request is noted (returns at once when one is).
void wait_for_stop_request();

}  // namespace qio
