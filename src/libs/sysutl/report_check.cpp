#include "sysutl/report_check.h"

#include <cctype>
#include <filesystem>
#include <fstream>

namespace qio {
namespace {

bool letter(char c) { return std::isalpha(static_cast<unsigned char>(c)) != 0; }

// The position of the first non-finite number of a line (npos: none).
std::size_t nonfinite_at(std::string_view line) {
  for (std::size_t at = 0; at < line.size(); ++at) {
    if (line[at] != 'N' && line[at] != 'I') continue;  // no word below can start here
    if (at > 0 && letter(line[at - 1])) continue;
    std::size_t n = 0;
    if (line.compare(at, 3, "NaN") == 0) {
      n = 3;
    } else if (line.compare(at, 8, "Infinity") == 0) {
      n = 8;
    } else if (line.compare(at, 3, "Inf") == 0) {
      n = 3;
    } else {
      continue;
    }
    if (at + n < line.size() && letter(line[at + n])) continue;
    return at;
  }
  return std::string_view::npos;
}

}  // namespace

std::optional<ReportLine> first_nonfinite_line(const std::vector<std::string>& files,
                                               std::span<const InfinityRow> allowed) {
  for (const std::string& file : files) {
    std::ifstream in(file, std::ios::binary);
    if (!in) continue;
    const std::string base = std::filesystem::path(file).filename().string();
    std::string line;
    for (long number = 1; std::getline(in, line); ++number) {
      if (!line.empty() && line.back() == '\r') line.pop_back();
      std::string_view rest = line;
      for (const InfinityRow& row : allowed) {
        if (row.file != base || row.line != number) continue;
        const std::size_t first = rest.find_first_not_of(" \t");
        if (first != std::string_view::npos && rest.compare(first, 8, "Infinity") == 0) rest.remove_prefix(first + 8);
      }
      if (nonfinite_at(rest) != std::string_view::npos) return ReportLine{file, number, line};
    }
  }
  return std::nullopt;
}

}  // namespace qio
