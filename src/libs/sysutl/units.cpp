// The unit registry (sysutl/units.h): units connected to files, the console
// and standard error; opening and closing them, text records written and
// read, binary records, the lost writes reported once, the files written, the
// console binding and the reset.  The working files held in memory, the
// messages for a stop's last words, the marks of the fields the closing check
// judges and the files read live beside it (units_detail.h names them).
#include "sysutl/units.h"

#include <fcntl.h>
#include <sys/stat.h>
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
#include <map>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "sysutl/field_notes.h"
#include "sysutl/nonfinite_fields.h"
#include "sysutl/stop.h"
#include "sysutl/text_fields.h"
#include "sysutl/units_detail.h"
#include "sysutl/warnings_once.h"

namespace qio {
namespace {

using units_detail::Connection;
using units_detail::Registry;
using units_detail::detach;
using units_detail::error_messages;
using units_detail::find;
using units_detail::message_err;
using units_detail::operations;
using units_detail::reg;
using units_detail::report_lost_write;
using units_detail::settle;

// Connections of held working files, closed and kept for the next opening:
// a file stream, which they never open, costs more to build than the rest of
// an opening of a held file.
constexpr std::size_t kSpareConnections = 16;

// Units below this number are also found through a table indexed by the
// number (every unit the program uses is one of them).
constexpr int kIndexedUnits = 128;

// The connections of the small unit numbers (Registry::units[n]): static
// storage, so that a lookup needs no first-use check.
constinit std::array<Connection*, kIndexedUnits> indexed{};

std::istream& console_in() { return reg().in ? *reg().in : std::cin; }
std::ostream& console_out() { return reg().out ? *reg().out : std::cout; }
std::ostream& console_err() { return reg().err ? *reg().err : std::cerr; }

// Connects `unit` (not connected now) to `c`.  The table follows the map
// only once the map holds the connection (an insertion can fail).
void attach(int unit, std::unique_ptr<Connection> c) {
  Connection* const p = c.get();
  reg().units[unit] = std::move(c);
  if (unit >= 0 && unit < kIndexedUnits) indexed[static_cast<std::size_t>(unit)] = p;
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
std::string reason(int err) {
  if (err == kNotAFile) return "a named pipe, a socket or a device stands in its place; remove it";
  return std::strerror(err != 0 ? err : EIO);
}

// The system's error of the last open_unit that failed.
int last_open_errno = 0;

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

}  // namespace

bool units_detail::file_stands(const std::string& name) {
  struct stat st {};
  return ::stat(name.c_str(), &st) == 0 || errno != ENOENT;
}

void units_detail::made_writable(const std::string& name, bool stood) {
  struct stat st {};
  if (!stood && ::stat(name.c_str(), &st) == 0 && S_ISREG(st.st_mode) && st.st_uid == ::geteuid() &&
      (st.st_mode & S_IWUSR) == 0)
    (void)::chmod(name.c_str(), (st.st_mode & 07777) | S_IWUSR);
}

Registry& units_detail::reg() {
  static Registry r;
  return r;
}

// Standard error for a message: the message is counted.
std::ostream& units_detail::message_err() {
  ++error_messages;
  return console_err();
}

Connection* units_detail::find(int unit) {
  if (unit >= 0 && unit < kIndexedUnits) return indexed[static_cast<std::size_t>(unit)];
  auto it = reg().units.find(unit);
  return it == reg().units.end() ? nullptr : it->second.get();
}

// Disconnects the unit of `it`; a connection of a held file is kept for reuse
// (the unit is gone from the map and the table before the keeping, which can
// fail).
void units_detail::detach(std::map<int, std::unique_ptr<Connection>>::iterator it) {
  Registry& r = reg();
  if (it->first >= 0 && it->first < kIndexedUnits) indexed[static_cast<std::size_t>(it->first)] = nullptr;
  std::unique_ptr<Connection> c = std::move(it->second);
  r.units.erase(it);
  if (c->memory && r.spare.size() < kSpareConnections) r.spare.push_back(std::move(c));
}

// A write that did not reach the file of `c`: reported once, on standard error
// and in the transcript (unless that is the file that failed).  A long name
// or reason puts the reason on a line of its own, within 80 columns.
void units_detail::report_lost_write(const std::string& name, int err, const Connection* failed) {
  reg().lost.insert(name);
  const std::string head = " ++> Write failure on file " + name + ":", why = reason(err);
  const bool one_line = head.size() + 1 + why.size() <= 80;
  const std::string text = one_line ? head + " " + why : head + "\n     Reason: " + why;
  message_err() << text << std::endl;
  Connection* transcript = find(kServerUnit);
  if (transcript && transcript != failed && !transcript->failure_reported) {
    transcript->stream << (one_line ? text : head + "\r\n     Reason: " + why) << "\r\n";
    transcript->stream.flush();
  }
}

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
    if (form == Form::Binary && units_detail::open_memory(*c, mode)) {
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
    units_detail::note_input(c->name);
    if (const int refusal = regular_file_refusal(c->name); refusal != 0) {
      last_open_errno = refusal;
      return 1;
    }
  }
  if (mode != Mode::Read) {
    if (const int refusal = output_file_refusal(c->name); refusal != 0) {
      last_open_errno = refusal;
      return 1;
    }
  }
  const bool stood = mode == Mode::Read || units_detail::file_stands(c->name);
  errno = 0;
  c->stream.open(c->name, om);
  if (!c->stream.is_open()) {
    last_open_errno = errno != 0 ? errno : EIO;
    return 1;
  }
  units_detail::made_writable(c->name, stood);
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

int output_file_refusal(const std::string& path) {
  // Opened without blocking and without creating anything: a pipe that no
  // program reads refuses at once (ENXIO, as a socket does), where a plain
  // opening would wait for a reader.  Any other failure is the ordinary
  // opening's to report.
  const int fd = ::open(path.c_str(), O_WRONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
  if (fd < 0) return errno == ENXIO ? kNotAFile : 0;
  struct stat st {};
  const bool file = ::fstat(fd, &st) != 0 || S_ISREG(st.st_mode) || S_ISCHR(st.st_mode);
  ::close(fd);
  return file ? 0 : kNotAFile;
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
    units_detail::note_nonfinite_fields(c, text);
  if (detail::line_note_count != 0 || detail::pending_count != 0) [[unlikely]]
    units_detail::note_fields(c, text);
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
  if (unit == kScreenUnit || unit == kServerUnit || unit == kStderrUnit) units_detail::note_message_line(unit, text);
}

}  // namespace

void detail::put_transcript_line(std::string_view text) { put_line(kServerUnit, text); }

long detail::next_transcript_line() {
  const Connection* c = find(kServerUnit);
  return c ? static_cast<long>(c->lines_out) + 1 : 0;
}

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
    units_detail::note_nonfinite_fields(c, text);
  if (detail::line_note_count != 0 || detail::pending_count != 0) [[unlikely]]
    units_detail::note_fields(c, text);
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
  units_detail::forget_messages();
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
