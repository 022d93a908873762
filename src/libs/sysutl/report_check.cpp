#include "sysutl/report_check.h"

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <vector>

#include "sysutl/field_notes.h"

namespace qio {
namespace {

bool letter(char c) { return std::isalpha(static_cast<unsigned char>(c)) != 0; }

// Does a marked line hold a non-finite number?  An allowed row's opening
// "Infinity" is a value.
bool holds_nonfinite(std::string_view line, long number, std::string_view base, std::span<const InfinityRow> allowed) {
  for (const InfinityRow& row : allowed) {
    if (row.file != base || row.line != number) continue;
    const std::size_t first = line.find_first_not_of(" \t");
    if (first != std::string_view::npos && line.compare(first, 8, "Infinity") == 0) line.remove_prefix(first + 8);
  }
  return nonfinite_at(line) != std::string_view::npos;
}

// The complete lines of `region` (every one ends with a line end, but for a
// last one at the end of its file), which starts at offset `front` of the
// file with line `number`: the first line at a mark (at[next], ...; rising
// offsets) that holds a non-finite number, or none, with `number` moved past
// the region and `next` past its marks.
std::optional<ReportLine> marked_lines(std::string_view region, std::uint64_t front, long& number,
                                       const std::vector<std::uint64_t>& at, std::size_t& next,
                                       const std::string& file, std::string_view base,
                                       std::span<const InfinityRow> allowed) {
  const char* const data = region.data();
  std::size_t pos = 0;  // the start of line `number`
  while (next < at.size() && at[next] < front + region.size()) {
    const std::size_t rel = static_cast<std::size_t>(at[next] - front);
    number += static_cast<long>(std::count(data + pos, data + rel, '\n'));
    const void* before = memrchr(data + pos, '\n', rel - pos);
    const std::size_t start = before ? static_cast<std::size_t>(static_cast<const char*>(before) - data) + 1 : pos;
    const void* after = std::memchr(data + rel, '\n', region.size() - rel);
    const std::size_t end = after ? static_cast<std::size_t>(static_cast<const char*>(after) - data) : region.size();
    std::string_view line = region.substr(start, end - start);
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    if (holds_nonfinite(line, number, base, allowed)) return ReportLine{file, number, std::string(line)};
    pos = start;
    while (next < at.size() && at[next] <= front + end) ++next;  // the line's other marks
  }
  number += static_cast<long>(std::count(data + pos, data + region.size(), '\n'));
  return std::nullopt;
}

}  // namespace

namespace {

bool touches_stars(char c) { return letter(c) || c == '(' || c == ')'; }

// Neither a frame's side nor a banner (star_field_in_line).
bool field_line_shape(std::string_view line) {
  if (line.find_first_not_of(" \t|*\r") == std::string_view::npos) return false;  // a frame's side
  std::size_t runs = 0, first_end = 0, last_start = 0;
  for (std::size_t at = line.find("**"); at != std::string_view::npos;) {
    std::size_t end = at;
    while (end < line.size() && line[end] == '*') ++end;
    if (runs++ == 0) first_end = end;
    last_start = at;
    at = line.find("**", end);
  }
  bool outside = false, inside = false;
  for (std::size_t k = 0; k < line.size(); ++k)
    if (letter(line[k])) (k < first_end || k >= last_start ? outside : inside) = true;
  return !(runs >= 2 && inside && !outside);
}

}  // namespace

bool star_field_in_line(std::string_view line) {
  bool field = false;
  for (std::size_t at = line.find("**"); at != std::string_view::npos && !field;) {
    std::size_t end = at;
    while (end < line.size() && line[end] == '*') ++end;
    field = !(at > 0 && touches_stars(line[at - 1])) && !(end < line.size() && touches_stars(line[end]));
    at = line.find("**", end);
  }
  return field && field_line_shape(line);
}

bool star_field_at(std::string_view text, std::size_t at) {
  if (at >= text.size() || text[at] != '*') return false;
  std::size_t start = at, end = at;
  while (start > 0 && text[start - 1] == '*') --start;
  while (end < text.size() && text[end] == '*') ++end;
  if ((start > 0 && touches_stars(text[start - 1])) || (end < text.size() && touches_stars(text[end]))) return false;
  const std::size_t nl = text.rfind('\n', start);
  const std::size_t from = nl == std::string_view::npos ? 0 : nl + 1;
  const std::size_t to = std::min(text.find('\n', end), text.size());
  return field_line_shape(text.substr(from, to - from));
}

bool one_number(std::string_view text) {
  const std::size_t first = text.find_first_not_of(' ');
  if (first == std::string_view::npos) return false;
  text = text.substr(first, text.find_last_not_of(' ') - first + 1);
  std::size_t k = 0;
  const auto sign = [&] {
    if (k < text.size() && (text[k] == '+' || text[k] == '-')) ++k;
  };
  const auto digits = [&] {
    const std::size_t from = k;
    while (k < text.size() && is_digit(text[k])) ++k;
    return k - from;
  };
  sign();
  std::size_t mantissa = digits();
  if (k < text.size() && text[k] == '.') {
    ++k;
    mantissa += digits();
  }
  if (mantissa == 0) return false;
  if (k == text.size()) return true;
  // The exponent: its letter, or a sign and three digits after a point
  // (an exponent above 99 drops the letter).
  const bool point = text.find('.') < k;
  const bool lettered = text[k] == 'E' || text[k] == 'D' || text[k] == 'e' || text[k] == 'd';
  if (lettered) ++k;
  if (k == text.size() || (text[k] != '+' && text[k] != '-' && !(lettered && is_digit(text[k])))) return false;
  sign();
  const std::size_t n = digits();
  return k == text.size() && (lettered ? n > 0 : point && n == 3);
}

std::string field_mark_line(const FieldMark& mark) {
  std::string s = "     " + mark.file + ", line " + std::to_string(mark.line) + ", column " +
                  std::to_string(mark.column) + ": ";
  s += mark.fault == FieldMark::Fault::Overflow ? "a value too wide for its field" : "two numbers run together";
  s += " (\"" + mark.text + "\")";
  if (!mark.input.empty()) s += "; " + mark.input;
  return s + ".";
}

std::vector<const FieldMark*> fields_of(const std::vector<std::string>& files) {
  std::vector<const FieldMark*> fields;
  for (const FieldMark& m : field_marks())
    if (std::find(files.begin(), files.end(), m.file) != files.end()) fields.push_back(&m);
  return fields;
}

std::vector<std::string> field_fault_lines(std::string_view what, std::span<const FieldMark* const> fields) {
  std::vector<std::string> lines;
  lines.push_back(fields.size() == 1 ? " ++> A field of " + std::string(what) + " cannot show its value:"
                                     : " ++> " + std::to_string(fields.size()) + " fields of " + std::string(what) +
                                           " cannot show their values:");
  for (const FieldMark* m : fields) lines.push_back(field_mark_line(*m));
  return lines;
}

std::size_t nonfinite_at(std::string_view text, std::size_t from) {
  for (std::size_t at = from; at < text.size(); ++at) {
    if (text[at] != 'N' && text[at] != 'I') continue;  // no spelling below can start here
    if (at > 0 && letter(text[at - 1])) continue;
    std::size_t n = 0;
    if (text.compare(at, 3, "NaN") == 0) {
      n = 3;
    } else if (text.compare(at, 8, "Infinity") == 0) {
      n = 8;
    } else if (text.compare(at, 3, "Inf") == 0) {
      n = 3;
    } else {
      continue;
    }
    if (at + n < text.size() && letter(text[at + n])) continue;
    return at;
  }
  return std::string_view::npos;
}

std::optional<ReportLine> first_nonfinite_line(const std::vector<std::string>& files,
                                               std::span<const NonfiniteMark> marks,
                                               std::span<const InfinityRow> allowed) {
  // A file with marks is read a piece at a time into one buffer, which grows
  // only for a line longer than itself, up to its last mark; the part of a
  // line a piece ends in is moved to the front and completed by the next
  // piece.  A piece is a page, as a mark near the start of a file (the
  // infinite period of frequency zero) is the usual one.
  constexpr std::size_t kPiece = 4096;
  std::vector<char> buffer;
  for (const std::string& file : files) {
    std::vector<std::uint64_t> at;
    for (const NonfiniteMark& m : marks)
      if (m.file == file) at.push_back(m.offset);
    if (at.empty()) continue;
    std::sort(at.begin(), at.end());
    std::ifstream in(file, std::ios::binary);
    if (!in) continue;
    if (buffer.empty()) buffer.resize(kPiece);
    const std::string base = std::filesystem::path(file).filename().string();
    long number = 1;          // the line at the front of the buffer
    std::uint64_t front = 0;  // its offset in the file
    std::size_t held = 0;     // bytes in the buffer
    std::size_t next = 0;     // the first mark not yet passed
    for (bool end = false; !end && next < at.size();) {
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
      if (auto found = marked_lines(std::string_view(buffer.data(), complete), front, number, at, next, file, base,
                                    allowed))
        return found;
      std::memmove(buffer.data(), buffer.data() + complete, held - complete);
      held -= complete;
      front += complete;
    }
  }
  return std::nullopt;
}

}  // namespace qio
