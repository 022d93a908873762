// The stamp a saved case carries: program version, year and blank titles.
#pragma once

#include <cstring>

#include "session/case_record.h"

namespace qtest {

inline void stamp_case(TPCM& c) {
  c.VERNO = 6.8f;
  c.IYEAR = 2026;
  std::memset(c.CID1, ' ', sizeof c.CID1);
  std::memset(c.CID2, ' ', sizeof c.CID2);
}

}  // namespace qtest
