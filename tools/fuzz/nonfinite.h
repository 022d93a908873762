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

}  // namespace fuzz
