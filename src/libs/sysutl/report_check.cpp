#include "sysutl/report_check.h"

#include <algorithm>
#include <cctype>
#include <cstring>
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

// The positions of the letters 'N' and 'I' in a text, in order: next(from) is
// the first at or after `from` (npos: none).  Calls come with rising `from`.
class Candidates {
 public:
  explicit Candidates(std::string_view text) : text_(text), n_(find(0, 'N')), i_(find(0, 'I')) {}
  std::size_t next(std::size_t from) {
    if (n_ < from) n_ = find(from, 'N');
    if (i_ < from) i_ = find(from, 'I');
    return std::min(n_, i_);
  }

 private:
  std::size_t find(std::size_t from, char c) const {
    if (from >= text_.size()) return std::string_view::npos;
    const void* at = std::memchr(text_.data() + from, c, text_.size() - from);
    return at ? static_cast<std::size_t>(static_cast<const char*>(at) - text_.data()) : std::string_view::npos;
  }
  std::string_view text_;
  std::size_t n_, i_;
};

// Reads `in` to its end into `text`: a file of the `expected` size in one
// read.  What the stream gives counts, be it more or less (a pipe, a file
// still growing) or nothing (a directory).
void read_to_end(std::istream& in, std::size_t expected, std::string& text) {
  text.resize(expected + 1);  // one more, so that the first read meets the end
  std::size_t got = 0;
  for (;;) {
    in.read(text.data() + got, static_cast<std::streamsize>(text.size() - got));
    got += static_cast<std::size_t>(in.gcount());
    if (got < text.size()) break;
    text.resize(2 * text.size());
  }
  text.resize(got);
}

}  // namespace

std::optional<ReportLine> first_nonfinite_line(const std::vector<std::string>& files,
                                               std::span<const InfinityRow> allowed) {
  std::string text;
  for (const std::string& file : files) {
    std::ifstream in(file, std::ios::binary);
    if (!in) continue;
    std::error_code ec;
    const std::uintmax_t size = std::filesystem::file_size(file, ec);
    read_to_end(in, ec ? 0 : static_cast<std::size_t>(size), text);
    const std::string_view all = text;
    const std::string base = std::filesystem::path(file).filename().string();
    // Only a line holding an 'N' or an 'I' can hold a non-finite number: the
    // lines are looked at from one such letter to the next.
    Candidates candidates(all);
    long number = 1;            // the line that starts at `start`
    std::size_t start = 0;
    for (std::size_t at = candidates.next(0); at != std::string_view::npos; at = candidates.next(start)) {
      for (const char* nl = static_cast<const char*>(std::memchr(all.data() + start, '\n', at - start)); nl;
           nl = static_cast<const char*>(std::memchr(nl + 1, '\n', static_cast<std::size_t>(all.data() + at - nl - 1)))) {
        ++number;
        start = static_cast<std::size_t>(nl - all.data()) + 1;
      }
      const std::size_t end = std::min(all.find('\n', at), all.size());
      std::string_view line = all.substr(start, end - start);
      if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
      std::string_view rest = line;
      for (const InfinityRow& row : allowed) {
        if (row.file != base || row.line != number) continue;
        const std::size_t first = rest.find_first_not_of(" \t");
        if (first != std::string_view::npos && rest.compare(first, 8, "Infinity") == 0) rest.remove_prefix(first + 8);
      }
      if (nonfinite_at(rest) != std::string_view::npos) return ReportLine{file, number, std::string(line)};
      if (end == all.size()) break;
      start = end + 1;
      ++number;
    }
  }
  return std::nullopt;
}

}  // namespace qio
