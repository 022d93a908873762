// The unit registry: integer unit numbers bound to streams.
//
// Unit 5 is the keyboard (standard input), 6 the screen (standard output), 0
// standard error.  Unit 41 is the server-mode screen (the file
// "Diagnostics.qrpt", opened by the session like any file unit, and written
// through to the file at every record that holds text, so that a program
// killed at any point leaves every line written before); unit 99 is the
// printer and writes the file "PRINTER.qrpt" (opened on first use).  Every
// other unit is connected to a named file by open_unit.
//
// Text files end their lines with CR LF; the console ends lines with LF.
// Readers accept either.  Opening for writing replaces the file; closing an
// unconnected unit does nothing; close_all flushes and closes everything.
//
// A write that does not reach its file (a full disk, a device error) is
// reported once as " ++> Write failure on file <name>: <system's reason>" on
// standard error and in the transcript (unit 41, when open and not the file
// that failed); a line that would pass 80 columns gives the reason on the
// next ("     Reason: <system's reason>").  A text write or flush that fails then stops the program
// (status 1); write_bytes and close_unit return their failure to the caller.
//
// Every write on a file (and every record read from one) first checks for a
// pending termination request (check_stop_request in sysutl/stop.h); the
// console and standard error do not, so the last words of a stop are safe.
#pragma once
#include <cstddef>
#include <cstdint>
#include <iosfwd>
#include <string>
#include <string_view>
#include <vector>

namespace qio {

inline constexpr int kStderrUnit = 0;
inline constexpr int kKeyboardUnit = 5;
inline constexpr int kScreenUnit = 6;
inline constexpr int kServerUnit = 41;
inline constexpr int kPrinterUnit = 99;
inline constexpr const char* kDiagnosticsFile = "Diagnostics.qrpt";
inline constexpr const char* kPrinterFile = "PRINTER.qrpt";

// Server mode is decided per call by the screen unit being 41.
inline bool server_mode(int ioscrn) { return ioscrn == kServerUnit; }

enum class Form { Text, Binary };
enum class Mode { Read, Write, Append };

// Connects `unit` to the file `path` (trailing blanks are not part of the
// name).  Write creates the file afresh (an existing one is replaced).  Returns
// 0 on success, a nonzero status otherwise (the unit stays unconnected).
int open_unit(int unit, std::string_view path, Form form, Mode mode);

// Closes the unit keeping its file.  Closing an unconnected unit does nothing
// and returns 0; a failed close returns a nonzero status.
int close_unit(int unit);

// Flushes and closes every connected unit (called by main at every stop);
// false when a unit failed to close (a write lost).
bool close_all();
// close_all at the end of a program: returns the exit status, `status`, or
// 1 when a normal end lost a write at the close.
int close_all_for_exit(int status);

// Flushes every unit connected for writing; a failed flush stops the program.
void flush_all();

// The text files this program has opened for writing, in the order first
// opened (each once).
std::vector<std::string> written_text_files();
// Whether a write on the file `name` (as opened) failed in this program.
bool write_lost(std::string_view name);
// A written text file renamed on disk: the list names it by its new name.
void rename_written(std::string_view from, std::string_view to);

// The files a program reads from disk, each as it stood when first opened
// for reading: its name, size and digest (sysutl/digest.h), in the order
// first opened; a file that was not there (or no regular file) is listed
// as such, since its absence steers the program too.  A file the program
// had written before it read it is no input and is not listed, nor is a
// file under `not_under` (a directory of the program's own files, given
// with its "/").  Kept from keep_input_digests(true) on, afresh at each call
// (the analysis program: what it makes is a function of the files it reads).
struct InputFile {
  std::string name;
  bool present = true;
  std::uint64_t size = 0;
  std::uint64_t digest = 0;
  bool read_whole = true;  // false: the file could not be read through
};
void keep_input_digests(bool on, std::string_view not_under = {});
const std::vector<InputFile>& input_files();

// The place in a written text file of a number field that is not finite:
// the byte offset, from the start of the file, of its "NaN", "Inf" or
// "Infinity" (see nonfinite_fields.h).
struct NonfiniteMark {
  std::string file;
  std::uint64_t offset = 0;
};
// The places of the non-finite number fields the program has written on text
// files, in the order written (a file opened afresh for writing drops its own).
const std::vector<NonfiniteMark>& nonfinite_marks();

// A number field written on a text file that cannot show its value: a value
// too wide for its field (asterisks), or a field its value fills right after
// a number, so that the two run together.  The record writer notes them as
// it formats them (field_notes.h); each is marked in the line that carries
// it.
struct FieldMark {
  enum class Fault { Overflow, RunTogether };
  std::string file;
  long line = 0;    // from 1
  long column = 0;  // of the field's first character, from 1
  Fault fault = Fault::Overflow;
  std::string text;   // the field (asterisks), or the two numbers run together
  std::string input;  // the input the field shows ("Storm duration: page 21 item 13"), "" when not known
};
// The fields that cannot show their values the program has written on text
// files, in the order written (a file opened afresh for writing drops its own).
const std::vector<FieldMark>& field_marks();

bool is_open(int unit);
// The system's error number (errno) of the last open_unit that failed: for
// a file to read that is not there ENOENT, a directory EISDIR, a file or a
// path the system refuses its own reason (EACCES, ENAMETOOLONG, ELOOP, ...).
int last_open_error();
// 0 when `path` names a regular file (through any links); else why it cannot
// be read as one: the system's reason when the path cannot be resolved
// (ENOENT, EACCES, ENAMETOOLONG, ELOOP, ENOTDIR, ...), EISDIR for a directory,
// EINVAL for anything else (a device, a pipe).
int regular_file_refusal(const std::string& path);
// The error number of a file to write that is no file (output_file_refusal);
// its reason (system_reason) says so.  No error number of the system.
inline constexpr int kNotAFile = -1;
// 0 when `path` may be written as a file: nothing stands there yet (or the
// opening will say why it cannot be written), or a regular file or a
// character device (/dev/null) does; kNotAFile when a named pipe, a socket
// or a block device does.  A program writes its reports and working files
// only to files: a pipe that no program reads would hold it for ever (no
// termination request reaches a writer blocked there), and the closing
// check reads its reports back.  Looked at without blocking.
int output_file_refusal(const std::string& path);
// The system's reason for error number `err` ("No space left on device"),
// as a lost write reports it; 0 reads as an input/output error.
std::string system_reason(int err);
// How many unit operations (opens, closes, rewinds, records or bytes written
// or read) the program has made so far: a computation that leaves it
// unchanged has written and read nothing.
std::uint64_t unit_operations();
// How many messages the program has written on standard error so far.
std::uint64_t error_messages_written();
// The file name a unit is connected to ("" when not connected).
std::string unit_file(int unit);

// ---- text output ----
// Writes one record (text followed by the unit's line end).
void write_line(int unit, std::string_view text);
// TEXT as one line on the screen unit.
inline void screen_line(std::string_view text) { write_line(kScreenUnit, text); }
// LINE in lines of at most 80 columns, as a stop or warning is written:
// LINE itself when it fits (its blanks at the end aside); else broken at
// blanks, each line as full as fits, the lines after the first indented by
// five blanks (by LINE's own indent where that is deeper).  Where the last
// word that fits is a number, the line breaks before it, so that the number
// stays with the unit after it (a list of numbers breaks anywhere); a page,
// item or line word keeps the number after it ("page 13"); a quoted text
// ("...") is never broken; a word wider than a line stands on a line of its
// own.  A LINE that holds new lines gives the lines of each in turn.
std::vector<std::string> lines_in_columns(std::string_view line);
// Writes LINE as lines_in_columns breaks it.
void write_wrapped(int unit, std::string_view line);
// TEXT (lines ended by new lines) with each of its lines broken as
// lines_in_columns breaks it: a finding as it is written.
std::string text_in_columns(std::string_view text);
// TEXT with every line that continues a message (one indented five blanks or
// more) joined to the line before it by one blank (a CR before the line end
// goes with it; a line after an empty one opens a message of its own): the
// words of a finding, wherever its lines break, as one text.  A text that
// opens with such a line opens with one blank.
std::string unwrapped(std::string_view text);
// Writes text without a line end (a prompt; the cursor stays on the line).
void write_text(int unit, std::string_view text);
// Flushes a unit's pending output (the console before reading an answer).
void flush_unit(int unit);

// ---- text input ----
// Reads one record (line end stripped: LF, CR LF or a CR alone).  Returns
// false at end of file.  Reading from the keyboard unit
// first flushes the console; in an unattended program (set_unattended) it
// reads nothing: a note on standard error and a stop with status 1.
bool read_line(int unit, std::string& line);
// The number of records read_line has read from a file unit since it was
// connected or rewound (the line number of the last record read); 0 for a
// unit not connected to a file.
int lines_read(int unit);

// Reads one answer line from a keyboard unit.  At end of input the program
// ends: a message on standard error and stop_program(kExitEndOfInput); in the
// pause before an error stop without the message (that stop says why).  A
// UTF-8 byte-order mark opening the console's first line is skipped, and so
// are the blanks and tabs before and after an answer.
std::string read_answer(int kbd);

// The note on an answer that was not taken as typed: one line, set by the
// answer readers (sysutl/answers.h) after the answer is read and shown by
// the next prompt (WRTLIN), above it, so that a page drawn again in between
// does not clear it away.  Each answer read drops the note of the one before.
void note_answer(std::string text);
// The note waiting for the next prompt ("" when none); it is then gone.
std::string take_answer_note();
// The last answer read, as read_answer gave it (a note quotes it through
// quoted_answer of sysutl/answers.h).
std::string last_answer();

// The finding that explains a stop, for its last words on standard error.
// A message is a line written on the screen (unit 6), the transcript (41)
// or standard error that opens, after its blanks, with "++>", "+=>" or
// ">>>" (the notes of an unattended run aside), with the lines indented by
// five blanks that follow it on that unit (a "Press ..." request aside; a
// dozen lines in all at most);
// trailing blanks are dropped.  The messages count from the last answer read
// outside the pause before an error stop: what the user has answered is no
// reason for a later stop.  FINDING is the first fatal warning among them
// ("++> Fatal Warning", "++> FATAL") or else the last; TOLD is true when
// standard error has had a message since that finding began (or since the
// last answer, when there is none): the stop has then said why.
struct StopFinding {
  std::vector<std::string> finding;
  bool told = false;
};
StopFinding stop_finding();

// ---- binary output/input (raw bytes; callers encode big-endian words) ----
bool write_bytes(int unit, const void* data, std::size_t n);
// Reads exactly n bytes; returns the number of bytes read (n unless the file ended).
std::size_t read_bytes(int unit, void* data, std::size_t n);
// Passes over n bytes as read_bytes would read them; returns the number passed.
std::size_t skip_bytes(int unit, std::size_t n);
// Rewinds a connected unit to its start; false on failure.
bool rewind_unit(int unit);

// ---- console binding (tests inject string streams) ----
// Binds the console input (units 5 and the console), the console output (unit
// 6 and the console) and standard error (unit 0).  nullptr restores the
// process's own stream.
void bind_console(std::istream* in, std::ostream* out, std::ostream* err);
// Is the console output an interactive terminal (false when bound by tests).
bool console_is_terminal();

// The analysis program asks nothing: with `on`, no answer is ever read from
// the keyboard unit (see read_line).
void set_unattended(bool on);

// Closes every unit, forgets the files written and any termination request,
// leaves unattended mode and restores the process streams (tests).
void reset_units();

}  // namespace qio
