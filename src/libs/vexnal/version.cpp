/*
 * Provides a bounded wait, a single-precision arc cosine and two builders of version text that end
 * in the same beta mark.
 */
#include "vexnal/version.h"

#include <cmath>

#include "sysutl/clock.h"
#include "sysutl/fmt.h"
#include "vexnal/constants.h"

namespace {
constexpr int kMaxDelay = 86400;  // one day
char beta_mark(float verno) { return verno > 0.0f ? ' ' : 'b'; }
}  // namespace

void ZQDELAY(int& SECDLY, int& NLOOP) {
  NLOOP = 0;
  if (SECDLY > kMaxDelay) SECDLY = kMaxDelay;
  if (SECDLY <= 0) return;
  // One wait on the monotonic clock: immune to clock changes and midnight.
  qio::wait_seconds(static_cast<double>(SECDLY));
  NLOOP = 1;
}

void CHEWIT(int N) {
  const float x = static_cast<float>(N);
  const float y = x - 1.0f;
  // The volatile store keeps the arithmetic from being dropped as unused.
  volatile float discard = ARCCOS(y / std::cos(x));
  (void)discard;
}

float ARCCOS(float Y) {
  if (Y == 0.0f) return kHalfPi;
  const float s = 1.0f - Y * Y;
  // The angle comes from its sine and cosine: Y = 0.5 gives atan2(0.866, 0.5) = 1.047.
  return std::atan2(std::sqrt(s), Y);
}

std::string VERSION_STRING(float VERNO) {
  std::string s = "Version: ";
  s += qio::fmt_f(std::fabs(VERNO), 4, 2);
  s += ".0";
  s += qio::fmt_i(0, 1);
  s += beta_mark(VERNO);
  return s;
}

std::string VERSION_STRING2(float VERNO, int IVERS_SUFX) {
  std::string s = qio::fmt_f(std::fabs(VERNO), 4, 2);
  // Both branches add three characters, ".05" for 5 and ".12" for 12, so the beta mark keeps its
  // column.
  if (IVERS_SUFX < 10) {
    s += ".0";
    s += qio::fmt_i(IVERS_SUFX, 1);
  } else {
    s += ".";
    s += qio::fmt_i(IVERS_SUFX, 2);
  }
  s += beta_mark(VERNO);
  s.resize(17, ' ');
  return s;
}
