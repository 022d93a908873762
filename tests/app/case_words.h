// Loads a saved case's words into the case record as the analysis program
// reads it before its checks: on the screen unit, out of print mode, tidied
// as the editor's final page leaves it.
#pragma once
#include <cstdint>
#include <vector>

#include "session/case_record.h"
#include "session/prerun_checks.h"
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

}  // namespace app_test
