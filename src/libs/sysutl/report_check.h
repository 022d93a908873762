// The last check of a run before it calls itself successful: no report may
// hold a number that is not finite.
#pragma once
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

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

// The first line, file after file, that holds a number as the record writer
// writes a value that is not finite: "NaN", "Inf" or "Infinity", signed or
// not, neither preceded nor followed by a letter.  An "Infinity" that opens a
// line listed in `allowed` counts as a value.  Files that cannot be read are
// passed over.
std::optional<ReportLine> first_nonfinite_line(const std::vector<std::string>& files,
                                               std::span<const InfinityRow> allowed);

}  // namespace qio
