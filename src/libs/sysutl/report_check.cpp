#include "sysutl/report_check.h"

#include <algorithm>
#include <cctype>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <vector>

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

// The complete lines of `region` (every one ends with a line end, but for a
// last one at the end of its file), the first numbered `number`: the first
// line that holds a non-finite number, or none and `number` moved past them.
std::optional<ReportLine> scan_lines(std::string_view region, long& number, const std::string& file,
                                     std::string_view base, std::span<const InfinityRow> allowed) {
  // Only a line holding an 'N' or an 'I' can hold a non-finite number: the
  // lines are looked at from one such letter to the next.
  Candidates candidates(region);
  std::size_t start = 0;  // the start of line `number`
  const auto count_ends = [&](std::size_t to) {
    for (const char* nl = static_cast<const char*>(std::memchr(region.data() + start, '\n', to - start)); nl;
         nl = static_cast<const char*>(std::memchr(nl + 1, '\n', static_cast<std::size_t>(region.data() + to - nl - 1)))) {
      ++number;
      start = static_cast<std::size_t>(nl - region.data()) + 1;
    }
  };
  for (std::size_t at = candidates.next(0); at != std::string_view::npos; at = candidates.next(start)) {
    count_ends(at);
    const std::size_t end = std::min(region.find('\n', at), region.size());
    std::string_view line = region.substr(start, end - start);
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    std::string_view rest = line;
    for (const InfinityRow& row : allowed) {
      if (row.file != base || row.line != number) continue;
      const std::size_t first = rest.find_first_not_of(" \t");
      if (first != std::string_view::npos && rest.compare(first, 8, "Infinity") == 0) rest.remove_prefix(first + 8);
    }
    if (nonfinite_at(rest) != std::string_view::npos) return ReportLine{file, number, std::string(line)};
    if (end == region.size()) return std::nullopt;  // the file's last line, which has no end
    start = end + 1;
    ++number;
  }
  count_ends(region.size());
  return std::nullopt;
}

}  // namespace

std::optional<ReportLine> first_nonfinite_line(const std::vector<std::string>& files,
                                               std::span<const InfinityRow> allowed) {
  // Each file is read a piece at a time into one buffer, which grows only for
  // a line longer than itself; the part of a line a piece ends in is moved to
  // the front and completed by the next piece.
  std::vector<char> buffer(std::size_t{1} << 16);
  for (const std::string& file : files) {
    std::ifstream in(file, std::ios::binary);
    if (!in) continue;
    const std::string base = std::filesystem::path(file).filename().string();
    long number = 1;        // the line at the front of the buffer
    std::size_t held = 0;   // bytes in the buffer
    for (bool end = false; !end;) {
      in.read(buffer.data() + held, static_cast<std::streamsize>(buffer.size() - held));
      const std::size_t got = static_cast<std::size_t>(in.gcount());
      held += got;
      end = held < buffer.size();  // a short read: what the stream gives is all (a directory gives nothing)
      std::size_t complete = held;
      if (!end) {
        const void* last = memrchr(buffer.data(), '\n', held);
        if (!last) {
          buffer.resize(2 * buffer.size());
          continue;
        }
        complete = static_cast<std::size_t>(static_cast<const char*>(last) - buffer.data()) + 1;
      }
      if (auto found = scan_lines(std::string_view(buffer.data(), complete), number, file, base, allowed)) return found;
      std::memmove(buffer.data(), buffer.data() + complete, held - complete);
      held -= complete;
    }
  }
  return std::nullopt;
}

}  // namespace qio
