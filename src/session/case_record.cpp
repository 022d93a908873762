// The one case record and the one coefficient table of the program.
#include "session/case_record.h"

#include <cstring>

namespace case_record_detail {
TPCM g_tpcm;  // static storage: every word 0 at program start
LOWCOF g_lowcof;
}  // namespace case_record_detail

using case_record_detail::g_lowcof;
using case_record_detail::g_tpcm;

void reset_case_record() {
  g_tpcm.words().clear();
  g_lowcof.words().clear();
}

namespace {
constexpr int kSegmentFirst[3] = {1, kTopcomLast + 1, kSemcomLast + 1};
constexpr int kSegmentLast[3] = {kTopcomLast, kSemcomLast, kMorcomLast};
}  // namespace

qrec::WordView segment(TPCM& t, int s) {
  qio::check_index(s, 3, "case record segment");
  return t.words(kSegmentFirst[s - 1], kSegmentLast[s - 1] - kSegmentFirst[s - 1] + 1);
}

qrec::ConstWordView segment(const TPCM& t, int s) {
  qio::check_index(s, 3, "case record segment");
  return t.words(kSegmentFirst[s - 1], kSegmentLast[s - 1] - kSegmentFirst[s - 1] + 1);
}
