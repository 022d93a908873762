// The messages since the last answer read, for the last words of a stop
// (stop_finding, sysutl/units.h), and the answers read from the keyboard with
// the note on an answer that was not taken as typed.
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "sysutl/stop.h"
#include "sysutl/units.h"
#include "sysutl/units_detail.h"

namespace qio {

namespace {

using units_detail::Registry;
using units_detail::error_messages;
using units_detail::forget_messages;
using units_detail::message_err;
using units_detail::operations;
using units_detail::reg;
using units_detail::settle;

}  // namespace

// A line written on the screen, the transcript or standard error: a message
// of stop_finding opens, grows or ends (see units.h).
void units_detail::note_message_line(int unit, std::string_view text) {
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
void units_detail::forget_messages() {
  Registry& r = reg();
  r.has_last = r.has_fatal = r.fatal_is_last = false;
  r.last_message.lines.clear();
  r.first_fatal.lines.clear();
  r.growing_unit = -1;
  r.answered_said = error_messages;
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

}  // namespace qio
