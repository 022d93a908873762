// The gamma function and its users: the asymptotic incomplete gamma function,
// the cosine-power spreading integral, rounding to the nearest integer and
// checked truncation.
#include <algorithm>
#include <cmath>
#include <limits>
#include <string>

#include "sysutl/screen.h"
#include "sysutl/stop.h"
#include "sysutl/units.h"
#include "vexnal/bessel_gamma.h"
#include "vexnal/nearest.h"

void GAMMA(float XX, float& GX, int& IER) {
  // The cut keeps the result within single precision, whose largest value is about 3.4E38; the
  // caller gets 1E38 and code 2 instead of an infinity.
  if (XX > 34.5f) {
    IER = 2;
    GX = 1.0e38f;
    return;
  }
  IER = 0;
  const float err = 1.0e-6f;
  if (XX <= err) {
    // Reject arguments at or next to zero and the negative integers.
    const float y = std::trunc(XX) - XX;
    // For a negative XX, y is its distance below the next integer up: -2.0 gives 0 and is refused,
    // -2.5 gives 0.5 and passes. The second test catches values just above an integer.
    if (std::fabs(y) <= err || 1.0f - y <= err) {
      IER = 1;
      GX = 1.0f;
      return;
    }
  }
  GX = static_cast<float>(std::tgamma(static_cast<double>(XX)));
}

float GMAPRX(float ALPHA, float XU) {
  float sum = 1.0f;
  float t = 1.0f;
  for (int c = 1; c <= 10; ++c) {
    const float a = ALPHA - static_cast<float>(c);
    const float ta = t * a;
    // Each term is the one before times (ALPHA - c) / XU, so XU must not be zero. ALPHA 2 and XU
    // 10 give 1 + 0.1 + 0, and the zero term ends the loop.
    t = ta / XU;
    sum = sum + t;
    if (std::fabs(t) < 1.0e-3f) break;
  }
  const float e = vexnal::nearest::exp(-XU);
  const float p = vexnal::nearest::pow(XU, ALPHA - 1.0f);
  const float se = sum * e;
  return se * p;
}

float FACTRI(float COSEXP, int IOSCRN, int KBD) {
  const float a = (COSEXP + 1.0f) / 2.0f;
  float g1 = 0.0f;
  float g2 = 0.0f;
  int e1 = 0;
  int e2 = 0;
  GAMMA(a, g1, e1);
  bool ok = g1 != 0.0f;
  if (ok) {
    GAMMA(a + 0.5f, g2, e2);
    // The second argument is COSEXP / 2 + 1, so an index above 67 passes GAMMA's limit of 34.5 and
    // is refused here.
    ok = g2 != 0.0f && e1 == 0 && e2 == 0;
  }
  if (!ok) {
    qio::write_line(IOSCRN, "");
    qio::write_line(IOSCRN, " ++> Invalid spreading index in FACTRI; reduce spreading index & retry");
    qio::write_line(IOSCRN, "");
    int lback = 0;
    qio::stop_after_pause(qio::kExitError, [&] { PRSRET(IOSCRN, KBD, lback); });
  }
  // An index of 2 gives 1.77245 * 0.88623 / 1 = 1.5708.
  const float num = 1.7724539f * g1;
  return num / g2;
}

int IROUND(float X) {
  if (std::isnan(X)) return 0;
  // Halves go away from zero: 2.5 becomes 3 and -2.5 becomes -3.
  const float sum = std::signbit(X) ? X - 0.5f : X + 0.5f;
  const float t = std::trunc(sum);
  // Beyond the integer range the nearest end of it.
  if (t >= 2147483648.0f) return std::numeric_limits<int>::max();
  if (t < -2147483648.0f) return std::numeric_limits<int>::min();
  return static_cast<int>(t);
}

int ITRUNC(double X, OnBadReal ON_BAD, std::string_view WHAT, int LO, int HI) {
  const double t = std::trunc(X);
  // Truncation comes first, so 5.9 passes with HI 5. A NaN fails both comparisons and falls
  // through to the handling below.
  if (t >= static_cast<double>(LO) && t <= static_cast<double>(HI)) return static_cast<int>(t);
  if (ON_BAD == OnBadReal::Stop) {
    const char* why = std::isnan(X) ? " is not a number" : " is outside its range";
    qio::internal_error(std::string(WHAT) + why);
  }
  // A NaN counts as 0 brought into the range, so LO 1 gives 1.
  if (std::isnan(X)) return std::clamp(0, LO, HI);
  return t < static_cast<double>(LO) ? LO : HI;
}
