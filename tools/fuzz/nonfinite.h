// The test the damaged-case and option-matrix drivers put to every report of
// a finished run: does the text hold a NaN or an infinity, as the number
// formatter writes them ("NaN", "Infinity", "Inf", "+Inf", "-Inf"), as printf
// writes them ("nan", "-nan", "inf", "-inf", "infinity", and "NAN", "INF",
// "INFINITY" of its upper-case conversions), or a field of asterisks (a
// number that did not fit its field, as a Fortran-style formatter shows it,
// NaN in a narrow field too)?  "Inf" and the printf words count only as words
// of their own (no ASCII letter on either side), so that words such as
// "Information", "infinite", "maintenance" or "resonance" pass; the asterisks
// of a section's banner, a frame's side or a unit ("(m.ton)**-1") are no
// field.  A plain scan: a regular expression took longer over a run's reports
// than the run itself.
#pragma once
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "sysutl/report_check.h"

namespace fuzz {

inline bool ascii_letter(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }

inline bool has_nonfinite(std::string_view text) {
  if (text.find("NaN") != std::string_view::npos || text.find("Infinity") != std::string_view::npos) return true;
  for (std::size_t at = text.find("Inf"); at != std::string_view::npos; at = text.find("Inf", at + 1)) {
    const bool word_start = at == 0 || !ascii_letter(text[at - 1]);
    const bool word_end = at + 3 == text.size() || !ascii_letter(text[at + 3]);
    if (word_start && word_end) return true;
  }
  return false;
}

// Whether TEXT holds WORD as a word of its own (no ASCII letter on either side).
inline bool has_word(std::string_view text, std::string_view word) {
  for (std::size_t at = text.find(word); at != std::string_view::npos; at = text.find(word, at + 1)) {
    const std::size_t end = at + word.size();
    if ((at == 0 || !ascii_letter(text[at - 1])) && (end == text.size() || !ascii_letter(text[end]))) return true;
  }
  return false;
}

// The same as has_nonfinite, and NaN or an infinity as printf writes them,
// each a word of its own: the test put to a finding, whose numbers printf
// may write.  A word that TYPED holds (an answer the user typed, which the
// reports echo as a title or a name) does not count.
inline bool has_printed_nonfinite(std::string_view text, const std::vector<std::string>& typed = {}) {
  if (has_nonfinite(text)) return true;
  for (std::string_view word : {"nan", "inf", "infinity", "NAN", "INF", "INFINITY"}) {
    bool echoed = false;
    for (const std::string& t : typed) echoed = echoed || t == word;
    if (!echoed && has_word(text, word)) return true;
  }
  return false;
}

// Whether TEXT holds a field of asterisks in one of its lines, by the
// program's own rule (qio::star_field_in_line, sysutl/report_check.h).
inline bool has_star_field(std::string_view text) {
  for (std::size_t at = text.find("**"); at != std::string_view::npos;) {
    const std::size_t from = text.rfind('\n', at);
    const std::size_t start = from == std::string_view::npos ? 0 : from + 1;
    std::size_t end = text.find('\n', at);
    if (end == std::string_view::npos) end = text.size();
    if (qio::star_field_in_line(text.substr(start, end - start))) return true;
    at = end == text.size() ? std::string_view::npos : text.find("**", end);
  }
  return false;
}

// The test put to a report: NaN or an infinity as the formatter or printf
// writes them (a word of TYPED aside, as has_printed_nonfinite has it), or a
// field of asterisks.
inline bool has_report_nonfinite(std::string_view text, const std::vector<std::string>& typed = {}) {
  return has_printed_nonfinite(text, typed) || has_star_field(text);
}

}  // namespace fuzz
