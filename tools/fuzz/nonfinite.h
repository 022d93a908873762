// The test the damaged-case and option-matrix drivers put to every report of
// a finished run: does the text hold a NaN or an infinity, as a number
// formatter writes them ("NaN", "Infinity", "Inf", "+Inf", "-Inf")?  "Inf"
// counts only as a word of its own (no ASCII letter on either side), so that
// words such as "Information" pass.  A plain scan: a regular expression took
// longer over a run's reports than the run itself.
#pragma once
#include <cstddef>
#include <string_view>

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

// The same, and NaN or an infinity as printf writes them ("nan", "-nan",
// "inf", "-inf", "infinity"), each a word of its own: the test put to a
// finding, whose numbers printf may write.
inline bool has_printed_nonfinite(std::string_view text) {
  if (has_nonfinite(text)) return true;
  for (std::string_view word : {"nan", "inf"}) {
    for (std::size_t at = text.find(word); at != std::string_view::npos; at = text.find(word, at + 1)) {
      std::size_t end = at + word.size();
      if (word == "inf" && text.substr(at, 8) == "infinity") end = at + 8;
      const bool word_start = at == 0 || !ascii_letter(text[at - 1]);
      const bool word_end = end == text.size() || !ascii_letter(text[end]);
      if (word_start && word_end) return true;
    }
  }
  return false;
}

}  // namespace fuzz
