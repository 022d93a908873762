// The marks of the number fields written on text files that the closing check
// of a run's reports judges (sysutl/units.h: nonfinite_marks, field_marks):
// each line written is searched for the non-finite fields formatted and not
// yet written (nonfinite_fields.h) and for the fields noted as unable to show
// their values (field_notes.h), and their places in the file are kept.
#include <algorithm>
#include <cstddef>
#include <string>
#include <string_view>
#include <utility>

#include "sysutl/field_notes.h"
#include "sysutl/nonfinite_fields.h"
#include "sysutl/report_check.h"
#include "sysutl/text_fields.h"
#include "sysutl/units_detail.h"

namespace qio::units_detail {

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

namespace {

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

}  // namespace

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

}  // namespace qio::units_detail
