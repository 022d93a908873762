#include "sysutl/units.h"

#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstdlib>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <cstring>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "sysutl/digest.h"
#include "sysutl/field_notes.h"
#include "sysutl/held_files.h"
#include "sysutl/nonfinite_fields.h"
#include "sysutl/report_check.h"
#include "sysutl/stop.h"
#include "sysutl/text_fields.h"
#include "sysutl/warnings_once.h"

namespace qio {
namespace {

// A working file the run wrote, held in memory: a row of pieces, each either
// bytes as the file holds them or a block that makes its bytes when they are
// read as bytes or saved (records kept in their native layout).  The bytes
// of the first piece keep their room when the file is written afresh.
class MemoryFile {
 public:
  struct Piece {
    std::size_t start = 0, size = 0;         // its place in the file
    std::vector<unsigned char> raw;          // its bytes, without a block
    std::shared_ptr<const HeldBlock> block;  // or the block that makes them
  };

  const std::vector<Piece>& pieces() const { return pieces_; }
  std::size_t size() const { return size_; }
  void clear() {
    if (!pieces_.empty() && !pieces_.front().block) {
      pieces_.resize(1);
      pieces_.front().raw.clear();
      pieces_.front().size = 0;
    } else {
      pieces_.clear();
    }
    size_ = 0;
  }
  // Writes n bytes at pos; the file grows as needed (a gap past its end,
  // left by another unit's fresh writing, reads as zeros).
  void write(std::size_t pos, const unsigned char* src, std::size_t n) {
    if (pos < size_) {
      if (pos + n > size_ || !overwrite_raw(pos, src, n)) {
        flatten();
        Piece& p = pieces_.front();
        if (pos + n > p.raw.size()) p.raw.resize(pos + n);
        if (n != 0) std::memcpy(p.raw.data() + pos, src, n);
        p.size = size_ = p.raw.size();
      }
      return;
    }
    if (pos > size_) append_raw(nullptr, pos - size_);
    append_raw(src, n);
  }
  void write_block(std::size_t pos, std::shared_ptr<const HeldBlock> b) {
    const std::size_t n = b->size();
    if (pos != size_) {
      std::vector<unsigned char> bytes(n);
      if (n != 0) b->file_bytes(0, n, bytes.data());
      write(pos, bytes.data(), n);
      return;
    }
    if (n == 0) return;
    if (!pieces_.empty() && !pieces_.back().block && pieces_.back().size == 0) pieces_.pop_back();
    pieces_.push_back(Piece{size_, n, {}, std::move(b)});
    size_ += n;
  }
  // Reads up to n bytes at pos; returns how many.
  std::size_t read(std::size_t pos, unsigned char* out, std::size_t n, std::size_t& hint) const {
    const std::size_t got = pos < size_ ? std::min(n, size_ - pos) : 0;
    std::size_t done = 0;
    while (done < got) {
      const Piece& p = pieces_[find(pos + done, hint)];
      const std::size_t at = pos + done - p.start;
      const std::size_t k = std::min(got - done, p.size - at);
      if (p.block) {
        p.block->file_bytes(at, k, out + done);
      } else {
        std::memcpy(out + done, p.raw.data() + at, k);
      }
      done += k;
    }
    return got;
  }
  // The block that holds the n bytes at pos whole, and their offset in it.
  const HeldBlock* block_at(std::size_t pos, std::size_t n, std::size_t& offset, std::size_t& hint) const {
    if (pos >= size_ || n > size_ - pos) return nullptr;
    const Piece& p = pieces_[find(pos, hint)];
    if (!p.block || pos + n > p.start + p.size) return nullptr;
    offset = pos - p.start;
    return p.block.get();
  }

 private:
  // The piece that holds the byte at pos (< size_); hint is where the last
  // lookup ended (readers go forward).
  std::size_t find(std::size_t pos, std::size_t& hint) const {
    const auto holds = [&](std::size_t i) {
      return i < pieces_.size() && pieces_[i].start <= pos && pos - pieces_[i].start < pieces_[i].size;
    };
    if (holds(hint)) return hint;
    if (holds(hint + 1)) return ++hint;
    auto it = std::upper_bound(pieces_.begin(), pieces_.end(), pos,
                               [](std::size_t p, const Piece& x) { return p < x.start; });
    // Skip back over pieces of no bytes to the one that holds pos.
    do --it;
    while (it->size == 0);
    return hint = static_cast<std::size_t>(it - pieces_.begin());
  }
  // n bytes (zeros when src is null) at the end of the file.
  void append_raw(const unsigned char* src, std::size_t n) {
    if (pieces_.empty() || pieces_.back().block) pieces_.push_back(Piece{size_, 0, {}, {}});
    std::vector<unsigned char>& r = pieces_.back().raw;
    if (src) {
      r.insert(r.end(), src, src + n);
    } else {
      r.resize(r.size() + n, 0);
    }
    pieces_.back().size = r.size();
    size_ += n;
  }
  // Overwrites n bytes at pos inside one piece of bytes; false when they are
  // not all in one such piece.
  bool overwrite_raw(std::size_t pos, const unsigned char* src, std::size_t n) {
    std::size_t hint = 0;
    Piece& p = pieces_[find(pos, hint)];
    if (p.block || pos + n > p.start + p.size) return false;
    if (n != 0) std::memcpy(p.raw.data() + (pos - p.start), src, n);
    return true;
  }
  // The whole file as one piece of bytes.
  void flatten() {
    if (pieces_.size() == 1 && !pieces_.front().block) return;
    std::vector<unsigned char> all(size_);
    std::size_t hint = 0;
    read(0, all.data(), size_, hint);
    pieces_.clear();
    pieces_.push_back(Piece{0, size_, std::move(all), {}});
  }

  std::vector<Piece> pieces_;
  std::size_t size_ = 0;
};

struct Connection {
  std::string name;
  Form form = Form::Text;
  Mode mode = Mode::Read;
  std::fstream stream;
  MemoryFile* memory = nullptr;  // a held working file (the stream is unused)
  std::size_t pos = 0;           // its read/write position
  std::size_t piece = 0;         // the piece of the last lookup in it
  std::uint64_t written = 0;     // text output: the offset in the file of the next byte written
  bool failure_reported = false;  // a lost write has been reported once
  int lines = 0;                  // records read since the opening or the last rewind
  std::uint64_t lines_out = 0;    // text output: the line ends written
  std::uint64_t line_start = 0;   // text output: the offset of the line being written
  bool flush_each = false;        // written through at every record (the transcript)
};

// Units below this number are also found through a table indexed by the
// number (every unit the program uses is one of them).
constexpr int kIndexedUnits = 128;

// Connections of held working files, closed and kept for the next opening:
// a file stream, which they never open, costs more to build than the rest of
// an opening of a held file.
constexpr std::size_t kSpareConnections = 16;

struct Registry {
  std::map<int, std::unique_ptr<Connection>> units;
  std::vector<std::unique_ptr<Connection>> spare;   // closed connections of held files
  std::set<std::string, std::less<>> held;      // names of the working files held in memory
  std::map<std::string, MemoryFile, std::less<>> memory;  // their contents
  std::istream* in = nullptr;
  std::ostream* out = nullptr;
  std::ostream* err = nullptr;
  std::vector<std::string> written;  // text files written, in the order first opened
  std::vector<NonfiniteMark> marks;  // non-finite number fields written on text files
  std::vector<FieldMark> field_marks;  // fields that cannot show their values, written on text files
  std::set<std::string, std::less<>> lost;  // files a write of which did not reach them
  std::set<std::string, std::less<>> opened_to_write;  // every file opened for writing, any form
  std::vector<InputFile> inputs;  // the files read from disk, with keep_inputs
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
  bool fatal_is_last = false;   // the first fatal warning is the message still growing
  int growing_unit = -1;        // the unit of the message whose lines may follow, or -1
  std::uint64_t answered_said = 0;  // messages on standard error at the last answer
  std::string answer_note;          // see note_answer
  std::string last_answer;          // see last_answer
};

Registry& reg() {
  static Registry r;
  return r;
}

// The connections of the small unit numbers (Registry::units[n]): static
// storage, so that a lookup needs no first-use check.
constinit std::array<Connection*, kIndexedUnits> indexed{};

// Units opened, closed, rewound, records written or read (static storage too).
constinit std::uint64_t operations = 0;
// Messages written on standard error.
constinit std::uint64_t error_messages = 0;

std::istream& console_in() { return reg().in ? *reg().in : std::cin; }
std::ostream& console_out() { return reg().out ? *reg().out : std::cout; }
std::ostream& console_err() { return reg().err ? *reg().err : std::cerr; }
// Standard error for a message: the message is counted.
std::ostream& message_err() {
  ++error_messages;
  return console_err();
}

Connection* find(int unit) {
  if (unit >= 0 && unit < kIndexedUnits) return indexed[static_cast<std::size_t>(unit)];
  auto it = reg().units.find(unit);
  return it == reg().units.end() ? nullptr : it->second.get();
}

// Connects `unit` (not connected now) to `c`.  The table follows the map
// only once the map holds the connection (an insertion can fail).
void attach(int unit, std::unique_ptr<Connection> c) {
  Connection* const p = c.get();
  reg().units[unit] = std::move(c);
  if (unit >= 0 && unit < kIndexedUnits) indexed[static_cast<std::size_t>(unit)] = p;
}

// Disconnects the unit of `it`; a connection of a held file is kept for reuse
// (the unit is gone from the map and the table before the keeping, which can
// fail).
void detach(std::map<int, std::unique_ptr<Connection>>::iterator it) {
  Registry& r = reg();
  if (it->first >= 0 && it->first < kIndexedUnits) indexed[static_cast<std::size_t>(it->first)] = nullptr;
  std::unique_ptr<Connection> c = std::move(it->second);
  r.units.erase(it);
  if (c->memory && r.spare.size() < kSpareConnections) r.spare.push_back(std::move(c));
}

// A connection as freshly made: a kept one, reset, or a new one.
std::unique_ptr<Connection> new_connection() {
  Registry& r = reg();
  if (r.spare.empty()) return std::make_unique<Connection>();
  std::unique_ptr<Connection> c = std::move(r.spare.back());
  r.spare.pop_back();
  c->name.clear();
  c->form = Form::Text;
  c->mode = Mode::Read;
  c->stream.clear();  // never opened: only its state flags can differ from a new stream's
  c->memory = nullptr;
  c->pos = 0;
  c->piece = 0;
  c->written = 0;
  c->failure_reported = false;
  c->lines = 0;
  c->lines_out = 0;
  c->line_start = 0;
  c->flush_each = false;
  return c;
}

// The printer writes its file, opened on first use.
Connection* printer() {
  Connection* c = find(kPrinterUnit);
  if (!c) {
    if (open_unit(kPrinterUnit, kPrinterFile, Form::Text, Mode::Write) != 0) {
      internal_error("cannot open the printer file PRINTER.qrpt");
    }
    c = find(kPrinterUnit);
  }
  return c;
}

// The system's reason for a failed write (errno as the failing call left it).
std::string reason(int err) { return std::strerror(err != 0 ? err : EIO); }

// The system's error of the last open_unit that failed.
int last_open_errno = 0;

// A write that did not reach the file of `c`: reported once, on standard error
// and in the transcript (unless that is the file that failed).
void report_lost_write(const std::string& name, int err, const Connection* failed) {
  reg().lost.insert(name);
  const std::string text = " ++> Write failure on file " + name + ": " + reason(err);
  message_err() << text << std::endl;
  Connection* transcript = find(kServerUnit);
  if (transcript && transcript != failed && !transcript->failure_reported) {
    transcript->stream << text << "\r\n";
    transcript->stream.flush();
  }
}

// A line written on the screen, the transcript or standard error: a message
// of stop_finding opens, grows or ends (see units.h).
void note_message_line(int unit, std::string_view text) {
  Registry& r = reg();
  const std::size_t lead = text.find_first_not_of(' ');
  if (lead == std::string_view::npos) {
    if (r.growing_unit == unit) r.growing_unit = -1;
    return;
  }
  std::string_view body = text.substr(lead);
  const std::string_view line = text.substr(0, text.find_last_not_of(' ') + 1);
  const bool opens = body.starts_with("++>") || body.starts_with("+=>") || body.starts_with(">>>");
  if (opens && !text.starts_with(kUnattendedNote)) {
    r.last_message.lines.assign(1, std::string(line));
    r.last_message.unit = unit;
    r.last_message.said = error_messages;
    r.has_last = true;
    r.fatal_is_last = false;
    if (!r.has_fatal && (body.starts_with("++> Fatal Warning") || body.starts_with("++> FATAL"))) {
      r.first_fatal = r.last_message;
      r.has_fatal = true;
      r.fatal_is_last = true;
    }
    r.growing_unit = unit;
    return;
  }
  if (r.growing_unit != unit) return;
  // A message is a few lines; a long indented table after one is none of it.
  constexpr std::size_t kMostMessageLines = 12;
  if (lead >= 5 && !body.starts_with("Press ") && r.last_message.lines.size() < kMostMessageLines) {
    if (r.fatal_is_last) r.first_fatal.lines.emplace_back(line);
    r.last_message.lines.emplace_back(line);
    return;
  }
  r.growing_unit = -1;
  r.fatal_is_last = false;
}

// An answer read outside the pause before an error stop: the messages before
// it explain no later stop.
void forget_messages() {
  Registry& r = reg();
  r.has_last = r.has_fatal = r.fatal_is_last = false;
  r.last_message.lines.clear();
  r.first_fatal.lines.clear();
  r.growing_unit = -1;
  r.answered_said = error_messages;
}

void report_lost_write(Connection& c, int err) {
  if (c.failure_reported) return;
  c.failure_reported = true;
  report_lost_write(c.name, err, &c);
}

// After a write on `c`: a write that failed stops the program.
void check_written(Connection& c) {
  if (!c.stream.bad()) return;
  report_lost_write(c, errno);
  stop_program(kExitError);
}

// Before `text` is written on `unit` (c: its connection, if any): while number
// fields that are not finite have been formatted and not yet written, each
// such spelling the text holds is one of them; on a text file its place is
// marked.  (A spelling in a line when no such field waits is the case's own
// text, a title or a name, never a number.)
void note_nonfinite_fields(const Connection* c, std::string_view text) {
  long& unshown = detail::unshown_nonfinite_fields;
  for (std::size_t at = nonfinite_at(text); at != std::string_view::npos && unshown > 0;
       at = nonfinite_at(text, at + 1)) {
    --unshown;
    if (c && c->form == Form::Text && c->mode != Mode::Read) reg().marks.push_back({c->name, c->written + at});
  }
}

// The line ends in `text`.  Most lines written hold none, and memchr passes
// over a line many bytes at a time (every line written is counted).
std::uint64_t line_ends(std::string_view text) {
  std::uint64_t n = 0;
  const char* p = text.data();
  const char* const end = p + text.size();
  while (p != end && (p = static_cast<const char*>(std::memchr(p, '\n', static_cast<std::size_t>(end - p))))) {
    ++n;
    ++p;
  }
  return n;
}

// Whether the character at `at` of `text` can be part of a number as the
// formatter writes numbers: a digit, a point, a sign, or an exponent's
// letter after a digit.
bool in_number(std::string_view text, std::size_t at) {
  const char c = text[at];
  if (is_digit(c) || c == '.' || c == '+' || c == '-') return true;
  return (c == 'E' || c == 'D') && at > 0 && is_digit(text[at - 1]);
}

// A field of `text` at `at` (width `width`) that cannot show its value,
// marked at its place in the file of `c` (a text file written).
void mark_field(const Connection& c, std::string_view text, std::size_t at, std::size_t width,
                detail::FieldFault fault, const char* input) {
  width = std::min(width, text.size() - std::min(at, text.size()));
  FieldMark m;
  m.file = c.name;
  const std::size_t nl = text.rfind('\n', at == 0 ? 0 : at - 1);
  const bool own_line = at > 0 && nl != std::string_view::npos;
  m.line = static_cast<long>(c.lines_out) + 1 + static_cast<long>(std::count(text.begin(), text.begin() + at, '\n'));
  m.column = static_cast<long>(own_line ? at - nl : c.written - c.line_start + at + 1);
  std::size_t from = at;
  m.fault = fault == detail::FieldFault::Overflow ? FieldMark::Fault::Overflow : FieldMark::Fault::RunTogether;
  if (m.fault == FieldMark::Fault::RunTogether)  // the number it runs into as well
    while (from > 0 && in_number(text, from - 1)) --from;
  m.text = std::string(text.substr(from, at + width - from));
  m.input = input;
  reg().field_marks.push_back(std::move(m));
}

// The place in `text` of a pending note's field at or after `from` (npos:
// none): an overflow as a run of as many asterisks or more that is a field
// (star_field_at), a field that runs into a number as its text after a digit
// or a point, a tight field as its text right after one number (what stands
// before it back to a blank is one number: "419.77" before "10000.00", not
// "6.80." before "00" in a version "6.80.00") where its text stands apart
// nowhere in `text`.  SEEN: the field is in `text`, whether or not it cannot
// show its value.
std::size_t pending_field_at(const detail::FieldNote& n, std::string_view text, std::size_t from, bool& seen) {
  const auto w = static_cast<std::size_t>(n.width);
  if (n.fault == detail::FieldFault::Overflow) {
    for (std::size_t at = text.find('*', from); at != std::string_view::npos && at < text.size();) {
      std::size_t end = at;
      while (end < text.size() && text[end] == '*') ++end;
      if (end - at >= w && star_field_at(text, at)) {
        seen = true;
        return at;
      }
      at = text.find('*', end);
    }
    return std::string_view::npos;
  }
  // The places of its text that stand as numbers (no digit or point follows
  // them), each standing apart or run into a number before it.  A field the
  // formatter saw run into its neighbour is the first place run into a
  // number; a field that fills its width is one only where no place of its
  // text stands apart, and a number (back to a blank) runs into it: "1035.32"
  // in " 11035.32 1035.32" is the second place, not the end of "11035.32".
  const bool run_together = n.fault == detail::FieldFault::RunTogether;
  const std::string_view field(n.text);
  std::size_t glued = std::string_view::npos;
  bool apart = false;
  for (std::size_t at = text.find(field, from); at != std::string_view::npos; at = text.find(field, at + 1)) {
    const std::size_t end = at + field.size();
    if (end < text.size() && (is_digit(text[end]) || text[end] == '.')) continue;
    if (!detail::ends_number(text, at)) {
      apart = true;
      continue;
    }
    std::size_t start = at;
    while (start > 0 && text[start - 1] != ' ') --start;
    if (!run_together && !one_number(text.substr(start, at - start))) continue;
    if (glued == std::string_view::npos) glued = at;
    if (run_together) break;
  }
  seen = apart || glued != std::string_view::npos;
  return run_together || !apart ? glued : std::string_view::npos;
}

// Before `text` is written on the unit of `c` (nullptr: the console or
// standard error): the fields it carries that cannot show their values
// (field_notes.h) are marked on a text file.  Pending notes found are done
// with; one not found ages by a line.
void note_fields(const Connection* c, std::string_view text) {
  const bool file = c && c->form == Form::Text && c->mode != Mode::Read;
  for (std::size_t k = 0; k < detail::line_note_count; ++k) {
    const detail::FieldNote& n = detail::line_notes[k];
    if (file)
      mark_field(*c, text, static_cast<std::size_t>(n.column), static_cast<std::size_t>(n.width), n.fault, n.input);
  }
  detail::line_notes = nullptr;
  detail::line_note_count = 0;
  std::size_t kept = 0, from = 0;
  const std::size_t count = detail::pending_count, first = detail::pending_first;
  for (std::size_t k = 0; k < count; ++k) {
    detail::FieldNote& n = detail::pending_fields[(first + k) % detail::kPendingCapacity];
    bool seen = false;
    std::size_t at = pending_field_at(n, text, from, seen);
    if (at == std::string_view::npos && !seen && from > 0) at = pending_field_at(n, text, 0, seen);
    if (at != std::string_view::npos) {
      if (file) mark_field(*c, text, at, static_cast<std::size_t>(n.width), n.fault, n.input);
      from = at + static_cast<std::size_t>(n.width);
      continue;
    }
    const int lines = n.fault == detail::FieldFault::Tight ? detail::kTightLines : detail::kPendingLines;
    if (seen || ++n.age > lines) continue;
    detail::FieldNote& to = detail::pending_fields[(first + kept++) % detail::kPendingCapacity];
    if (&to != &n) to = n;
  }
  detail::pending_count = kept;
}

// The output stream of a unit and the line end it uses.
std::ostream& out_stream(int unit, const char*& eol) {
  Connection* c = find(unit);
  if (c) {
    check_stop_request();
    eol = "\r\n";
    return c->stream;
  }
  if (unit == kScreenUnit) {
    eol = "\n";
    return console_out();
  }
  if (unit == kStderrUnit) {
    eol = "\n";
    return message_err();
  }
  if (unit == kPrinterUnit) {
    check_stop_request();
    eol = "\r\n";
    return printer()->stream;
  }
  internal_error("write on unit " + std::to_string(unit) + ", which is not connected");
}

// Connects a held binary working file: writing starts it afresh, reading
// takes what this run wrote.  False when a read finds nothing this run wrote
// (the file on disk, if any, is read as any other file).
bool open_memory(Connection& c, Mode mode) {
  auto it = reg().memory.find(c.name);
  if (mode == Mode::Read && it == reg().memory.end()) return false;
  if (it == reg().memory.end()) {
    it = reg().memory.emplace(c.name, MemoryFile{}).first;
    // Appending continues the file on disk.
    std::error_code ec;
    if (mode == Mode::Append && std::filesystem::is_regular_file(c.name, ec)) {
      std::ifstream in(c.name, std::ios::binary);
      const std::string old((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
      it->second.write(0, reinterpret_cast<const unsigned char*>(old.data()), old.size());
    }
  }
  MemoryFile& m = it->second;
  if (mode == Mode::Write) m.clear();  // the room stays for the next writing
  c.memory = &m;
  c.pos = mode == Mode::Append ? m.size() : 0;
  return true;
}

}  // namespace

void hold_in_memory(std::initializer_list<std::string_view> names) {
  for (std::string_view n : names) reg().held.insert(name_without_padding(n));
}

bool save_held_files() {
  // A held file still connected is closed first: its content is final, and
  // no unit may keep pointing into the store emptied below.
  for (auto it = reg().units.begin(); it != reg().units.end();) {
    auto next = std::next(it);
    if (it->second->memory) detach(it);
    it = next;
  }
  bool ok = true;
  for (const auto& [name, m] : reg().memory) {
    errno = 0;
    std::ofstream out(name, std::ios::binary | std::ios::trunc);
    // A block's bytes are made a buffer at a time.
    std::vector<unsigned char> buffer;
    for (const MemoryFile::Piece& p : m.pieces()) {
      if (!p.block) {
        out.write(reinterpret_cast<const char*>(p.raw.data()), static_cast<std::streamsize>(p.size));
        continue;
      }
      buffer.resize(std::min<std::size_t>(p.size, std::size_t{1} << 16));
      for (std::size_t at = 0; at < p.size; at += buffer.size()) {
        const std::size_t k = std::min(buffer.size(), p.size - at);
        p.block->file_bytes(at, k, buffer.data());
        out.write(reinterpret_cast<const char*>(buffer.data()), static_cast<std::streamsize>(k));
      }
    }
    out.close();
    if (!out) {
      ok = false;
      report_lost_write(name, errno, nullptr);
    }
  }
  reg().memory.clear();
  return ok;
}

bool file_exists(std::string_view path) {
  const std::string name = name_without_padding(path);
  if (reg().memory.count(name) != 0) return true;
  std::error_code ec;
  return std::filesystem::exists(name, ec);
}

namespace {

// A test hook: when the environment variable QUELDA_TEST_PAUSE_AT names a
// file, an unattended run (quelda-run) that opens that file on disk (to
// write, or to read) waits right there until a termination request arrives,
// which its next write on a file turns into the stop.  Tests stop or kill a
// run at a known point with it; unset, as always outside tests, it does
// nothing.
void pause_for_tests(const std::string& name) {
  static const std::string pause_at = [] {
    const char* v = std::getenv("QUELDA_TEST_PAUSE_AT");
    return std::string(v ? v : "");
  }();
  if (!pause_at.empty() && reg().unattended && name == pause_at) wait_for_stop_request();
}

// Notes a file opened for reading from disk as an input of the program,
// once, with the digest of its bytes as they stand now.
void note_input(const std::string& name) {
  Registry& r = reg();
  if (!r.keep_inputs || r.opened_to_write.count(name) != 0) return;
  if (!r.inputs_not_under.empty() && name.compare(0, r.inputs_not_under.size(), r.inputs_not_under) == 0) return;
  for (const InputFile& f : r.inputs)
    if (f.name == name) return;
  InputFile f;
  f.name = name;
  f.digest = kDigestStart;
  if (regular_file_refusal(name) != 0) {
    f.present = false;
    r.inputs.push_back(std::move(f));
    return;
  }
  std::ifstream in(name, std::ios::binary);
  char buf[65536];
  while (in) {
    in.read(buf, sizeof buf);
    const std::streamsize n = in.gcount();
    if (n <= 0) break;
    f.digest = digest_bytes(f.digest, buf, static_cast<std::size_t>(n));
    f.size += static_cast<std::uint64_t>(n);
  }
  f.read_whole = in.eof() && !in.bad();
  r.inputs.push_back(std::move(f));
}

}  // namespace

void keep_input_digests(bool on, std::string_view not_under) {
  reg().inputs.clear();
  reg().keep_inputs = on;
  reg().inputs_not_under = not_under;
}

const std::vector<InputFile>& input_files() { return reg().inputs; }

int open_unit(int unit, std::string_view path, Form form, Mode mode) {
  ++operations;
  last_open_errno = 0;  // a refusal below sets it; no reason of an earlier open may linger
  close_unit(unit);
  std::unique_ptr<Connection> c = new_connection();
  c->name = name_without_padding(path);
  c->form = form;
  c->mode = mode;
  if (c->name.empty()) return 2;
  if (reg().held.count(c->name) != 0) {
    if (form == Form::Binary && open_memory(*c, mode)) {
      if (mode != Mode::Read) reg().opened_to_write.insert(c->name);
      attach(unit, std::move(c));
      return 0;
    }
    // A text file of a held name is the file on disk.
    if (form == Form::Text) reg().memory.erase(c->name);
  }
  std::ios::openmode om = std::ios::binary;  // line ends are written explicitly
  switch (mode) {
    case Mode::Read:
      om |= std::ios::in;
      break;
    case Mode::Write:
      om |= std::ios::out | std::ios::trunc;
      break;
    case Mode::Append:
      om |= std::ios::out | std::ios::app;
      break;
  }
  std::error_code ec;
  if (mode == Mode::Read) {
    note_input(c->name);
    if (const int refusal = regular_file_refusal(c->name); refusal != 0) {
      last_open_errno = refusal;
      return 1;
    }
  }
  errno = 0;
  c->stream.open(c->name, om);
  if (!c->stream.is_open()) {
    last_open_errno = errno != 0 ? errno : EIO;
    return 1;
  }
  if (mode == Mode::Append) {
    const std::uintmax_t size = std::filesystem::file_size(c->name, ec);
    c->written = ec ? 0 : static_cast<std::uint64_t>(size);
    std::ifstream old(c->name, std::ios::binary);
    c->lines_out = static_cast<std::uint64_t>(
        std::count(std::istreambuf_iterator<char>(old), std::istreambuf_iterator<char>(), '\n'));
    c->line_start = c->written;  // a last line without its end is taken as ended
  }
  if (mode == Mode::Write) {
    const std::string& name = c->name;
    std::erase_if(reg().marks, [&name](const NonfiniteMark& m) { return m.file == name; });
    std::erase_if(reg().field_marks, [&name](const FieldMark& m) { return m.file == name; });
  }
  if (mode != Mode::Read && form == Form::Text &&
      std::find(reg().written.begin(), reg().written.end(), c->name) == reg().written.end())
    reg().written.push_back(c->name);
  if (mode != Mode::Read) reg().opened_to_write.insert(c->name);
  // The transcript goes to its file line by line: whatever ends the program,
  // even a kill no handler sees, it shows how far the program got.  (It is
  // a few hundred lines of text a run, a few thousand for a large case: the
  // cost is not measurable.)
  c->flush_each = unit == kServerUnit && mode != Mode::Read;
  const std::string& name = c->name;
  attach(unit, std::move(c));
  pause_for_tests(name);
  return 0;
}

namespace {

// Any use of the transcript but a line written settles the warning held.
void settle(int unit) {
  if (unit == kServerUnit && detail::warning_attempts_on) [[unlikely]]
    detail::settle_transcript();
}

}  // namespace

int close_unit(int unit) {
  settle(unit);
  ++operations;
  auto it = reg().units.find(unit);
  if (it == reg().units.end()) return 0;
  if (it->second->memory) {
    detach(it);
    return 0;
  }
  auto& st = it->second->stream;
  // A read that reached the end of the file leaves eof/fail set: that is no
  // failure of the close.  Only a lost write or a failed close counts.
  st.clear(st.rdstate() & std::ios::badbit);
  errno = 0;
  if (!st.bad()) st.flush();
  bool bad = st.bad();
  st.clear();
  st.close();
  bad = bad || st.fail();
  if (bad && it->second->mode != Mode::Read) report_lost_write(*it->second, errno);
  detach(it);
  return bad ? 5 : 0;
}

bool close_all() {
  // The held working files first and the transcript last, so that a failure
  // still reaches the transcript.
  bool clean = save_held_files();
  auto& units = reg().units;
  while (!units.empty()) {
    auto it = units.begin();
    if (it->first == kServerUnit && units.size() > 1) ++it;
    clean = close_unit(it->first) == 0 && clean;
  }
  console_out().flush();
  console_err().flush();
  return clean;
}

int close_all_for_exit(int status) {
  return !close_all() && status == kExitNormal ? kExitError : status;
}

void flush_all() {
  settle(kServerUnit);
  for (auto& [unit, c] : reg().units) {
    if (c->mode == Mode::Read) continue;
    errno = 0;
    c->stream.flush();
    check_written(*c);
  }
}

std::vector<std::string> written_text_files() { return reg().written; }

bool write_lost(std::string_view name) { return reg().lost.count(name) != 0; }

void rename_written(std::string_view from, std::string_view to) {
  std::vector<std::string>& w = reg().written;
  const std::string old_name = name_without_padding(from), new_name = name_without_padding(to);
  std::erase(w, new_name);
  std::replace(w.begin(), w.end(), old_name, new_name);
  std::vector<NonfiniteMark>& marks = reg().marks;
  std::erase_if(marks, [&new_name](const NonfiniteMark& m) { return m.file == new_name; });
  for (NonfiniteMark& m : marks)
    if (m.file == old_name) m.file = new_name;
  std::vector<FieldMark>& fields = reg().field_marks;
  std::erase_if(fields, [&new_name](const FieldMark& m) { return m.file == new_name; });
  for (FieldMark& m : fields)
    if (m.file == old_name) m.file = new_name;
}

const std::vector<NonfiniteMark>& nonfinite_marks() { return reg().marks; }
const std::vector<FieldMark>& field_marks() { return reg().field_marks; }

bool is_open(int unit) { return find(unit) != nullptr; }

int last_open_error() { return last_open_errno; }

int regular_file_refusal(const std::string& path) {
  std::error_code ec;
  const std::filesystem::file_status st = std::filesystem::status(path, ec);
  // A failed stat carries the system's own error number.
  if (ec) return ec.value() != 0 ? ec.value() : EIO;
  if (std::filesystem::is_regular_file(st)) return 0;
  return std::filesystem::is_directory(st) ? EISDIR : EINVAL;
}

std::string system_reason(int err) { return reason(err); }

std::uint64_t unit_operations() { return operations; }
std::uint64_t error_messages_written() { return error_messages; }

std::string unit_file(int unit) {
  Connection* c = find(unit);
  return c ? c->name : std::string();
}

namespace {

// Writes one record on UNIT, as write_line does past the transcript's filter
// of repeated warnings.
void put_line(int unit, std::string_view text) {
  ++operations;
  const char* eol = "\n";
  std::ostream& os = out_stream(unit, eol);
  Connection* c = find(unit);
  if (detail::unshown_nonfinite_fields != 0) [[unlikely]]
    note_nonfinite_fields(c, text);
  if (detail::line_note_count != 0 || detail::pending_count != 0) [[unlikely]]
    note_fields(c, text);
  errno = 0;
  os << text << eol;
  if (c) {
    c->written += text.size() + std::strlen(eol);
    c->lines_out += 1 + line_ends(text);
    c->line_start = c->written;
    // (Blank lines, two in three of a run's, wait for the next line of text.)
    if (c->flush_each && text.find_first_not_of(' ') != std::string_view::npos) os.flush();
    check_written(*c);
  }
  if (unit == kScreenUnit || unit == kServerUnit || unit == kStderrUnit) note_message_line(unit, text);
}

}  // namespace

void detail::put_transcript_line(std::string_view text) { put_line(kServerUnit, text); }

void write_line(int unit, std::string_view text) {
  if (unit == kServerUnit && detail::warning_attempts_on && !detail::pass_transcript_line(text)) [[unlikely]]
    return;
  put_line(unit, text);
}

void write_text(int unit, std::string_view text) {
  settle(unit);
  ++operations;
  const char* eol = "\n";
  std::ostream& os = out_stream(unit, eol);
  Connection* c = find(unit);
  if (detail::unshown_nonfinite_fields != 0) [[unlikely]]
    note_nonfinite_fields(c, text);
  if (detail::line_note_count != 0 || detail::pending_count != 0) [[unlikely]]
    note_fields(c, text);
  errno = 0;
  os << text;
  if (c) {
    if (const std::size_t nl = text.rfind('\n'); nl != std::string_view::npos) {
      c->lines_out += line_ends(text);
      c->line_start = c->written + nl + 1;
    }
    c->written += text.size();
    if (c->flush_each) os.flush();
    check_written(*c);
  }
}

void flush_unit(int unit) {
  settle(unit);
  const char* eol = "\n";
  if (Connection* c = find(unit)) {
    errno = 0;
    c->stream.flush();
    check_written(*c);
    return;
  }
  if (unit == kStderrUnit) {
    console_err().flush();
    return;
  }
  if (unit == kScreenUnit || unit == kPrinterUnit) out_stream(unit, eol).flush();
}

bool read_line(int unit, std::string& line) {
  ++operations;
  std::istream* is = nullptr;
  Connection* const file = find(unit);
  if (file) {
    check_stop_request();
    is = &file->stream;
  } else if (unit == kKeyboardUnit) {
    if (reg().unattended) {
      message_err() << " ++> An answer was asked for; this program reads none and stops." << std::endl;
      stop_program(kExitError);
    }
    console_out().flush();
    is = &console_in();
  } else {
    internal_error("read on unit " + std::to_string(unit) + ", which is not connected");
  }
  if (file) {
    // A file's line ends at LF, CR LF or a CR alone (a file written with the
    // old line end of the Macintosh).
    std::streambuf* sb = is->rdbuf();
    line.clear();
    int c = sb->sbumpc();
    if (c == std::char_traits<char>::eof()) {
      is->setstate(std::ios::eofbit | std::ios::failbit);
      return false;
    }
    while (c != std::char_traits<char>::eof() && c != '\n' && c != '\r') {
      line.push_back(static_cast<char>(c));
      c = sb->sbumpc();
    }
    if (c == '\r' && sb->sgetc() == '\n') sb->sbumpc();
    ++file->lines;
    return true;
  }
  // The console's line ends at LF, CR LF or a CR alone, as a file's does (an
  // answer stream saved with the old line end of the Macintosh).  The line
  // ends at its CR at once, so that an answer sent with a CR alone is taken
  // before the next one comes; the LF of a CR LF is passed over when the next
  // line is read.  Once the input has ended, it stays ended.
  line.clear();
  if (!*is) return false;
  std::streambuf* sb = is->rdbuf();
  int c = sb->sbumpc();
  if (std::exchange(reg().console_cr, false) && c == '\n') c = sb->sbumpc();
  if (c == std::char_traits<char>::eof()) {
    is->setstate(std::ios::eofbit | std::ios::failbit);
    return false;
  }
  while (c != std::char_traits<char>::eof() && c != '\n' && c != '\r') {
    line.push_back(static_cast<char>(c));
    c = sb->sbumpc();
  }
  reg().console_cr = c == '\r';
  // A byte-order mark that an editor of the answer stream put before its
  // first line is no part of the answer.
  if (!std::exchange(reg().console_started, true) && line.starts_with("\xEF\xBB\xBF")) line.erase(0, 3);
  return true;
}

int lines_read(int unit) {
  const Connection* c = find(unit);
  return c ? c->lines : 0;
}

std::string read_answer(int kbd) {
  ++operations;
  std::string line;
  if (!read_line(kbd, line)) {
    // In the pause before an error stop the end of input ends the pause
    // only: the stop that follows says why.
    if (!in_stop_pause()) message_err() << " ++> End of input on unit " << kbd << ": the session ends." << std::endl;
    stop_program(kExitEndOfInput);
  }
  if (!in_stop_pause()) forget_messages();
  reg().answer_note.clear();
  // Blanks and tabs before and after the answer are no part of it (an
  // answer stream whose editor or script indents each answer, or ends it
  // with a tab).
  line.erase(0, line.find_first_not_of(" \t"));
  line.erase(line.find_last_not_of(" \t") + 1);
  reg().last_answer = line;
  return line;
}

void note_answer(std::string text) { reg().answer_note = std::move(text); }

std::string take_answer_note() { return std::exchange(reg().answer_note, std::string()); }

std::string last_answer() { return reg().last_answer; }

StopFinding stop_finding() {
  settle(kServerUnit);
  const Registry& r = reg();
  const Registry::Message* m = r.has_fatal ? &r.first_fatal : r.has_last ? &r.last_message : nullptr;
  if (m == nullptr) return StopFinding{{}, error_messages > r.answered_said};
  return StopFinding{m->lines, m->unit == kStderrUnit || error_messages > m->said};
}

bool write_bytes(int unit, const void* data, std::size_t n) {
  ++operations;
  Connection* c = find(unit);
  if (!c) return false;
  check_stop_request();
  if (c->memory) {
    c->memory->write(c->pos, static_cast<const unsigned char*>(data), n);
    c->pos += n;
    return true;
  }
  errno = 0;
  c->stream.write(static_cast<const char*>(data), static_cast<std::streamsize>(n));
  if (!c->stream) {
    report_lost_write(*c, errno);
    return false;
  }
  return true;
}

std::size_t read_bytes(int unit, void* data, std::size_t n) {
  ++operations;
  Connection* c = find(unit);
  if (!c) return 0;
  if (c->memory) {
    const std::size_t got = c->memory->read(c->pos, static_cast<unsigned char*>(data), n, c->piece);
    c->pos += got;
    return got;
  }
  c->stream.read(static_cast<char*>(data), static_cast<std::streamsize>(n));
  return static_cast<std::size_t>(c->stream.gcount());
}

bool write_block(int unit, std::shared_ptr<const HeldBlock> block) {
  Connection* c = find(unit);
  if (!c || !c->memory) return false;
  ++operations;
  check_stop_request();
  const std::size_t n = block->size();
  c->memory->write_block(c->pos, std::move(block));
  c->pos += n;
  return true;
}

const HeldBlock* take_block_bytes(int unit, std::size_t n, const void* kind, std::size_t& offset) {
  Connection* c = find(unit);
  if (!c || !c->memory) return nullptr;
  const HeldBlock* b = c->memory->block_at(c->pos, n, offset, c->piece);
  if (b && b->kind() != kind) b = nullptr;
  if (b) {
    ++operations;
    c->pos += n;
  }
  return b;
}

std::size_t skip_bytes(int unit, std::size_t n) {
  ++operations;
  Connection* c = find(unit);
  if (!c) return 0;
  if (c->memory) {
    const std::size_t size = c->memory->size();
    const std::size_t got = c->pos < size ? std::min(n, size - c->pos) : 0;
    c->pos += got;
    return got;
  }
  char scratch[4096];
  std::size_t done = 0;
  while (done < n) {
    const std::size_t want = std::min(n - done, sizeof scratch);
    const std::size_t got = read_bytes(unit, scratch, want);
    done += got;
    if (got != want) break;
  }
  return done;
}

bool rewind_unit(int unit) {
  ++operations;
  Connection* c = find(unit);
  if (!c) return false;
  c->lines = 0;
  if (c->memory) {
    c->pos = 0;
    return true;
  }
  c->stream.clear();
  c->stream.seekg(0);
  c->stream.seekp(0);
  c->written = 0;
  c->lines_out = 0;
  c->line_start = 0;
  return static_cast<bool>(c->stream);
}

void bind_console(std::istream* in, std::ostream* out, std::ostream* err) {
  reg().in = in;
  reg().out = out;
  reg().err = err;
  reg().console_started = false;
  reg().console_cr = false;
}

bool console_is_terminal() { return reg().out == nullptr && ::isatty(STDOUT_FILENO) == 1; }

void set_unattended(bool on) { reg().unattended = on; }

void reset_units() {
  detail::forget_warning_attempts();
  for (auto& [u, c] : reg().units) c->stream.close();
  reg().units.clear();
  indexed.fill(nullptr);
  reg().spare.clear();
  reg().held.clear();
  reg().memory.clear();
  reg().written.clear();
  reg().marks.clear();
  reg().lost.clear();
  reg().opened_to_write.clear();
  reg().inputs.clear();
  reg().keep_inputs = false;
  reg().inputs_not_under.clear();
  reset_stop_notes();
  reset_stop_request();
  forget_messages();
  reg().answer_note.clear();
  reg().last_answer.clear();
  detail::unshown_nonfinite_fields = 0;
  reg().field_marks.clear();
  detail::pending_count = 0;
  detail::pending_first = 0;
  detail::line_notes = nullptr;
  detail::line_note_count = 0;
  reg().unattended = false;
  bind_console(nullptr, nullptr, nullptr);
}

}  // namespace qio
