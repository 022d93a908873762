// The working state of the unit registry (sysutl/units.h), shared by its
// files: the connections of the units and the registry that holds them
// (units.cpp), the working files held in memory (held_files.cpp), the
// messages since the last answer (unit_messages.cpp), the marks of the number
// fields that cannot show their values (field_marks.cpp) and the files the
// program reads (input_files.cpp).
#pragma once
#include <cstddef>
#include <cstdint>
#include <fstream>
#include <iosfwd>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "sysutl/memory_file.h"
#include "sysutl/units.h"
#include "sysutl/warnings_once.h"

namespace qio::units_detail {

// A unit's connection: its file, how it was opened, and where its writing and
// reading stand.
struct Connection {
  std::string name;
  Form form = Form::Text;
  Mode mode = Mode::Read;
  std::fstream stream;
  MemoryFile* memory = nullptr;   // a held working file (the stream is unused)
  std::size_t pos = 0;            // its read/write position
  std::size_t piece = 0;          // the piece of the last lookup in it
  std::uint64_t written = 0;      // text output: the offset in the file of the next byte written
  bool failure_reported = false;  // a lost write has been reported once
  int lines = 0;                  // records read since the opening or the last rewind
  std::uint64_t lines_out = 0;    // text output: the line ends written
  std::uint64_t line_start = 0;   // text output: the offset of the line being written
  bool flush_each = false;        // written through at every record (the transcript)
};

// What the unit writer keeps for the run (reset_units clears it): the
// connected units, the held files, the console binding, the files written and
// read with the marks of their fields, and the messages since the last answer.
struct Registry {
  std::map<int, std::unique_ptr<Connection>> units;
  std::vector<std::unique_ptr<Connection>> spare;         // closed connections of held files
  std::set<std::string, std::less<>> held;                // names of the working files held in memory
  std::map<std::string, MemoryFile, std::less<>> memory;  // their contents
  std::istream* in = nullptr;
  std::ostream* out = nullptr;
  std::ostream* err = nullptr;
  std::vector<std::string> written;                    // text files written, in the order first opened
  std::vector<NonfiniteMark> marks;                    // non-finite number fields written on text files
  std::vector<FieldMark> field_marks;                  // fields that cannot show their values, written on text files
  std::set<std::string, std::less<>> lost;             // files a write of which did not reach them
  std::set<std::string, std::less<>> opened_to_write;  // every file opened for writing, any form
  std::vector<InputFile> inputs;                       // the files read from disk, with keep_inputs
  bool keep_inputs = false;
  std::string inputs_not_under;  // a directory whose files are no inputs
  bool unattended = false;
  bool console_started = false;  // a line has been read from the console input
  bool console_cr = false;       // the last console line ended at a CR (an LF after it is passed over)
  // The messages since the last answer (see stop_finding).
  struct Message {
    std::vector<std::string> lines;
    int unit = -1;
    std::uint64_t said = 0;  // messages on standard error when it began
  };
  Message last_message, first_fatal;
  bool has_last = false, has_fatal = false;
  bool fatal_is_last = false;       // the first fatal warning is the message still growing
  int growing_unit = -1;            // the unit of the message whose lines may follow, or -1
  std::uint64_t answered_said = 0;  // messages on standard error at the last answer
  std::string answer_note;          // see note_answer
  std::string last_answer;          // see last_answer
};

// The registry (static storage, made at its first use).
Registry& reg();

// Units opened, closed, rewound, records written or read (static storage too).
inline constinit std::uint64_t operations = 0;
// Messages written on standard error.
inline constinit std::uint64_t error_messages = 0;

// The connection of `unit`; nullptr when it is not connected.
Connection* find(int unit);
// Standard error for a message: the message is counted.
std::ostream& message_err();
// Disconnects the unit of `it`; a connection of a held file is kept for reuse.
void detach(std::map<int, std::unique_ptr<Connection>>::iterator it);
// A write that did not reach the file `name`: reported once, on standard
// error and in the transcript (unless that is the file that failed).
void report_lost_write(const std::string& name, int err, const Connection* failed);

// Any use of the transcript but a line written settles the warning held.
inline void settle(int unit) {
  if (unit == kServerUnit && detail::warning_attempts_on) [[unlikely]]
    detail::settle_transcript();
}

// Connects a held binary working file (held_files.cpp): writing starts it
// afresh, reading takes what this run wrote.  False when a read finds nothing
// this run wrote.
bool open_memory(Connection& c, Mode mode);

// A line written on the screen, the transcript or standard error: a message
// of stop_finding opens, grows or ends (unit_messages.cpp).
void note_message_line(int unit, std::string_view text);
// An answer read outside the pause before an error stop: the messages before
// it explain no later stop.
void forget_messages();

// Before `text` is written on a unit (c: its connection, if any): the
// non-finite number fields and the fields that cannot show their values that
// it carries are marked on a text file (field_marks.cpp).
void note_nonfinite_fields(const Connection* c, std::string_view text);
void note_fields(const Connection* c, std::string_view text);

// Whether a file stands under `name` (through its links), asked before it
// is opened to write; after that opening, made_writable gives the file the
// opening made where none STOOD its owner's write permission, should the
// umask have taken it: no file the program makes stops its own next run or
// save as read-only (units.cpp).
bool file_stands(const std::string& name);
void made_writable(const std::string& name, bool stood);

// Notes a file opened for reading from disk as an input of the program, once,
// with the digest of its bytes as they stand now (input_files.cpp).
void note_input(const std::string& name);

}  // namespace qio::units_detail
