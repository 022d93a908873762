// The lines of a stop or warning in 80 columns (sysutl/units.h).
#include <algorithm>
#include <cctype>
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "sysutl/units.h"

namespace qio {

namespace {

constexpr std::size_t kColumns = 80;      // the widest line of a stop or warning
constexpr std::size_t kContinuation = 5;  // the indent of the lines that continue one

// The width of LINE, its blanks at the end aside.
std::size_t width_of(std::string_view line) {
  const std::size_t last = line.find_last_not_of(' ');
  return last == std::string_view::npos ? 0 : last + 1;
}

// Whether the blank at AT of LINE lies within a quoted text ("..."): a
// quoted value or name is never broken.  A line whose quotes do not pair up
// quotes nothing.
bool quoted(const std::string& line, std::size_t at) {
  if (std::count(line.begin(), line.end(), '"') % 2 != 0) return false;
  return std::count(line.begin(), line.begin() + static_cast<std::ptrdiff_t>(at), '"') % 2 != 0;
}

// Whether the blank at P of LINE ends a word after its indent TEXT, outside
// a quoted text: a place where the line may break.
bool ends_word(const std::string& line, std::size_t p, std::size_t text) {
  return p > text && line[p] == ' ' && line[p - 1] != ' ' && !quoted(line, p);
}

// The last blank of LINE at or before column AT that ends a word after its
// indent: npos where none does.
std::size_t word_end_before(const std::string& line, std::size_t at, std::size_t text) {
  for (std::size_t p = std::min(at, line.size() - 1); p > text; --p)
    if (ends_word(line, p, text)) return p;
  return std::string::npos;
}

// The first blank of LINE that ends a word after its indent: npos where none
// does.
std::size_t word_end_after(const std::string& line, std::size_t text) {
  for (std::size_t p = text + 1; p < line.size(); ++p)
    if (ends_word(line, p, text)) return p;
  return std::string::npos;
}

bool digit(char c) { return std::isdigit(static_cast<unsigned char>(c)) != 0; }

// Whether the blank at P of LINE parts a page, item, line or mode word from
// the number after it ("page 21", "items 3-4", "(subline 2)", "line 12").
bool parts_label(const std::string& line, std::size_t p) {
  if (p + 1 >= line.size() || !digit(line[p + 1])) return false;
  const std::size_t from = line.find_last_of(' ', p - 1) + 1;  // npos + 1 is 0
  std::string_view word = std::string_view(line).substr(from, p - from);
  if (!word.empty() && word.front() == '(') word.remove_prefix(1);
  for (std::string_view label : {"page", "pages", "item", "items", "line", "subline", "mode", "row", "rows"})
    if (word == label) return true;
  return false;
}

// Where LINE (wider than a line) breaks: the last blank within the columns
// that ends a word; where that word is a number, the blank before the
// number, so that the number stays with the unit after it (unless that
// blank ends a number too: a list of numbers breaks anywhere); where that
// blank parts a page or item word from its number, the blank before that
// word.  With no such blank, the first blank after its first word; npos
// where it has none.  A blank within a quoted text is no break.
std::size_t break_at(const std::string& line) {
  const std::size_t text = line.find_first_not_of(' ');
  std::size_t at = word_end_before(line, kColumns, text);
  if (at == std::string::npos) return word_end_after(line, text);
  if (digit(line[at - 1])) {
    const std::size_t before = word_end_before(line, at - 1, text);
    if (before != std::string::npos && !digit(line[before - 1])) at = before;
  }
  if (parts_label(line, at)) {
    const std::size_t before = word_end_before(line, at - 1, text);
    if (before != std::string::npos) at = before;
  }
  return at;
}

}  // namespace

std::vector<std::string> lines_in_columns(std::string_view line) {
  std::vector<std::string> out;
  // A text of several lines: each breaks on its own.
  if (const std::size_t nl = line.find('\n'); nl != std::string_view::npos) {
    out = lines_in_columns(line.substr(0, nl));
    for (std::string& l : lines_in_columns(line.substr(nl + 1))) out.push_back(std::move(l));
    return out;
  }
  std::string rest(line);
  if (width_of(rest) <= kColumns) {
    out.push_back(std::move(rest));
    return out;
  }
  const std::size_t own = std::min(rest.find_first_not_of(' '), kColumns / 2);
  const std::string indent(std::max(kContinuation, own), ' ');
  while (width_of(rest) > kColumns) {
    const std::size_t p = break_at(rest);
    if (p == std::string::npos) break;
    const std::size_t next = rest.find_first_not_of(' ', p);
    if (next == std::string::npos) break;
    out.push_back(rest.substr(0, width_of(std::string_view(rest).substr(0, p))));
    rest = indent + rest.substr(next);
  }
  out.push_back(std::move(rest));
  return out;
}

void write_wrapped(int unit, std::string_view line) {
  for (const std::string& l : lines_in_columns(line)) write_line(unit, l);
}

std::string text_in_columns(std::string_view text) {
  const std::vector<std::string> lines = lines_in_columns(text);
  std::string out;
  for (std::size_t k = 0; k < lines.size(); ++k) out += (k == 0 ? "" : "\n") + lines[k];
  return out;
}

std::string unwrapped(std::string_view text) {
  std::string out;
  std::size_t k = 0;
  if (const std::size_t at = text.find_first_not_of(' '); at != std::string_view::npos && at >= kContinuation) {
    out = " ";
    k = at;
  }
  for (; k < text.size(); ++k) {
    // A line end (LF or CR LF, judged at its first character) before a line
    // indented five blanks or more.
    const bool crlf = text[k] == '\r' && k + 1 < text.size() && text[k + 1] == '\n';
    const bool lf = text[k] == '\n' && (k == 0 || text[k - 1] != '\r');
    const std::size_t nl = crlf ? k + 1 : lf ? k : text.npos;
    // (A line after an empty one opens a message of its own.)
    if (nl != text.npos && !out.empty() && out.back() != '\n') {
      const std::size_t next = text.find_first_not_of(' ', nl + 1);
      if (next != text.npos && next - nl - 1 >= kContinuation && text[next] != '\n' && text[next] != '\r') {
        out += ' ';
        k = next - 1;
        continue;
      }
    }
    out += text[k];
  }
  return out;
}

}  // namespace qio
