// The closing check of the reports a program writes, made once they are all
// written and before the program calls its end normal.  It judges the
// number fields the record writer wrote, as the record writer marked them
// (units.h: nonfinite_marks, field_marks), never the case's own texts:
// - a value that is not finite ("NaN", "Infinity"): nonfinite_at spells
//   it, first_nonfinite_line finds the first line that holds one;
// - a field that cannot show its value, too narrow for it (asterisks) or
//   filled right after a number so that the two run together
//   ("419.7710000.00"): star_field_in_line, star_field_at and one_number
//   tell such fields from banners, frames and numbers, fields_of picks
//   the marks of some files and field_fault_lines names them.
// The analysis program judges its reports so (analysis/mrcore.cpp), the
// editor its input echo (session/fintop.cpp).
#pragma once
#include <cstddef>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "sysutl/units.h"

namespace qio {

// ---- Values that are not finite ----

// A line of a report file, numbered from 1 (line end stripped).
struct ReportLine {
  std::string file;
  long number = 0;
  std::string text;
};

// A report line whose first field is an infinity by definition (the period
// of frequency zero): `file` names the file without its directory.
struct InfinityRow {
  std::string_view file;
  long line;
};

// The position, at or after `from`, of the first spelling of a number as the
// record writer writes a value that is not finite: "NaN", "Inf" or
// "Infinity" (a sign before it aside), neither preceded nor followed by a
// letter (npos: none).
std::size_t nonfinite_at(std::string_view text, std::size_t from = 0);

// The first line, file after file, that holds a number field the record
// writer wrote with a value that is not finite: a line at one of the places
// `marks` names (nonfinite_marks of units.h) that shows such a spelling.  The
// case's own texts (a title "NaN Shan basin TLP") hold no mark.  An
// "Infinity" that opens a line listed in `allowed` counts as a value.  Only
// files with a mark are read; those that cannot be read are passed over.
std::optional<ReportLine> first_nonfinite_line(const std::vector<std::string>& files,
                                               std::span<const NonfiniteMark> marks,
                                               std::span<const InfinityRow> allowed);

// ---- Fields that cannot show their values ----

// Whether LINE (without its end) holds a field of asterisks: a run of two or
// more that neither a letter nor a bracket touches ("  1.5  *******   2.0",
// "Duration:  **** hr"), in a line that is neither a frame's side (blanks,
// bars and asterisks only: "  **      **") nor a banner (runs of asterisks
// on either side of every letter of the line: "*****  I.  Line Summary
// *****", "|   **   Welcome to Quelda   **   |").
bool star_field_in_line(std::string_view line);

// Whether the run of asterisks (one or more) that holds position AT of TEXT
// is a field: no letter or bracket touches it, and its line (of TEXT, which
// may hold several) is neither a frame's side nor a banner.
bool star_field_at(std::string_view text, std::size_t at);

// Whether TEXT (blanks aside) is one number as the record writer writes
// numbers: a sign, digits with or without a point, an exponent with or
// without its letter ("-12.5", ".25", "0.563E-06", "0.1234+100", "1.5D+03").
// Two numbers run together ("419.7710000.00", "3.00-5.00") are not one.
bool one_number(std::string_view text);

// The line of the closing check of a run's reports that names a field that
// cannot show its value, indented as a finding's continuation: "     LOWOUT.qrpt,
// line 145, column 38: a value too wide for its field ("****"); Storm
// duration: page 21 item 13." (the input, where known, after the field).
std::string field_mark_line(const FieldMark& mark);

// The marks of the fields that cannot show their values (field_marks) on
// the text files FILES, in the order written.
std::vector<const FieldMark*> fields_of(const std::vector<std::string>& files);

// The finding of the closing check on FIELDS (at least one), the fields of
// WHAT ("the reports", "the input echo") that cannot show their values: a
// head line (" ++> 2 fields of the reports cannot show their values:") and
// the line of each (field_mark_line).
std::vector<std::string> field_fault_lines(std::string_view what, std::span<const FieldMark* const> fields);

}  // namespace qio
