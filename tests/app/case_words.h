// Loads a saved case's words into the case record as the analysis program
// reads it before its checks: on the screen unit, out of print mode, tidied
// as the editor's final page leaves it; and the change of the example's
// tendons into chains that several suites make.
#pragma once
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "session/case_record.h"
#include "session/prerun_checks.h"
#include "support/slurp.h"
#include "sysutl/units.h"

namespace app_test {

inline void load_case_words(const std::vector<std::int32_t>& words) {
  reset_case_record();
  TPCM& t = tpcm();
  for (std::size_t k = 0; k < words.size(); ++k) t.set_word(static_cast<int>(k + 1), words[k]);
  t.EDUNIT = qio::kScreenUnit;
  t.LCOPY = 0;
  tidy_for_final_page();
}

// The words of a case file's bytes (big-endian on disk).
inline std::vector<std::int32_t> case_bytes_words(const std::string& bytes) {
  std::vector<std::int32_t> w;
  for (std::size_t k = 0; k + 4 <= bytes.size(); k += 4) {
    std::uint32_t u = 0;
    for (std::size_t b = 0; b < 4; ++b) u = (u << 8) | static_cast<unsigned char>(bytes[k + b]);
    w.push_back(static_cast<std::int32_t>(u));
  }
  return w;
}

// The words of a saved case file.
inline std::vector<std::int32_t> case_file_words(const std::filesystem::path& file) {
  return case_bytes_words(qtest::slurp(file));
}

// The case record as a case file: its words, big-endian.
inline void write_case_file(const std::filesystem::path& file) {
  const TPCM& t = tpcm();
  std::string bytes;
  for (int k = 1; k <= kCaseImageWords; ++k) {
    const auto u = static_cast<std::uint32_t>(t.word(k));
    for (int b = 3; b >= 0; --b) bytes.push_back(static_cast<char>((u >> (8 * b)) & 0xffu));
  }
  std::ofstream(file, std::ios::binary) << bytes;
}

// The example's one line type made a catenary of 1,200 m (compliance 1e-5
// per tonne), every line's anchor ANCHOR metres out along its departure
// angle (mean profile by the horizontal distance to the anchor).
inline void catenaries_anchored_at(TPCM& t, float anchor) {
  t.LODTYP = 1;
  t.SLEN[0][0] = 1200.0f;
  t.ALPHA[0][0][0] = 1.0e-5f;
  for (int i = 0; i < t.NLIN; ++i) t.HTENS[i] = anchor;
}

}  // namespace app_test
