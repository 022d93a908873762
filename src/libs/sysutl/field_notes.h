// The record writer's own account of the number fields that cannot show
// their values: a value too wide for its field (written as asterisks) and a
// field that its value fills to the last column right after a number (two
// numbers run together, "419.7710000.00").  The formatter (fmt.cpp) notes
// them when it writes them; the unit writer (field_marks.cpp) finds each in
// the line that carries it and marks its place in the file (units.h,
// field_marks), so that the closing check of a run names every one.
//
// A field of a layout written by fwrite is placed exactly: the notes of the
// record about to be written are handed over with it (`line_notes`).  A
// field that a program builds into a text first (the single-field
// formatters, format and format_records) is noted as pending, with its text,
// and found in the next lines written: an overflow as its run of asterisks,
// a run-together field as its text after a number.  A field that fills its
// width at the start of such a text (`Tight`) runs into its neighbour only
// where the text is appended to a number: it counts where its text follows
// one number directly.  A short text is found in too many numbers to be
// placed surely: a tight field is noted only from kTightNoted characters on,
// and only for the next kTightLines lines.
#pragma once
#include <cstddef>
#include <string_view>

#include "sysutl/text_fields.h"

namespace qio::detail {

enum class FieldFault : unsigned char { Overflow, RunTogether, Tight };

inline constexpr std::size_t kNoteText = 40;   // a field's text, at most (a longer one is noted by its width)
inline constexpr std::size_t kNoteInput = 96;  // the input it shows, at most

struct FieldNote {
  FieldFault fault = FieldFault::Overflow;
  int column = -1;  // from 0 in its record; -1: found by its text
  int width = 0;    // the field's columns (its text's length)
  int age = 0;      // pending: lines written since it was noted
  char text[kNoteText] = {};
  char input[kNoteInput] = {};
};

// The notes of the record that the next write_line writes (fwrite).
inline constinit const FieldNote* line_notes = nullptr;
inline constinit std::size_t line_note_count = 0;

// Pending notes of fields built into texts, in a ring, oldest first from
// `pending_first`.  Past the capacity the oldest goes; a note not found
// within kPendingLines lines written is dropped.
inline constexpr std::size_t kPendingCapacity = 32;
inline constexpr int kPendingLines = 8;
inline constexpr std::size_t kTightNoted = 6;
inline constexpr int kTightLines = 1;
inline constinit FieldNote pending_fields[kPendingCapacity] = {};
inline constinit std::size_t pending_first = 0;
inline constinit std::size_t pending_count = 0;

// Notes a field built into a text (the single-field formatters, format and
// format_records): FAULT, its text (asterisks for an overflow) and the
// input it shows.  A run-together or tight field whose text is too long to
// keep is not noted.
void note_pending(FieldFault fault, const char* text, std::size_t length, const char* input);

// Whether what stands before position AT of TEXT ends a number as the
// formatter writes numbers: a digit, or a point after a digit ("12." of
// F4.0; a leader's dots end none).
constexpr bool ends_number(std::string_view text, std::size_t at) {
  if (at == 0 || at > text.size()) return false;
  const char c = text[at - 1];
  return is_digit(c) || (c == '.' && at >= 2 && is_digit(text[at - 2]));
}

}  // namespace qio::detail
