// The last check of a run before it calls itself successful: no report may
// hold a number that is not finite.
#pragma once
#include <cstddef>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "sysutl/units.h"

namespace qio {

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

}  // namespace qio
