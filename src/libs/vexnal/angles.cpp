// Angle reduction and phase: REDRAD, REDRAD_SYM, ANGSYM, REDDEG, REDDEG2,
// DEGSYM, one_direction, PHASE, COSPHT, SINPHT.
#include "vexnal/angles.h"
#include "vexnal/constants.h"

#include <cmath>

namespace {

constexpr float kTurn = 360.0f;
constexpr float kHalfTurn = 180.0f;

// ANG less a whole number of periods P: |r| < P, the sign of ANG (or a tiny
// remainder of the other sign, which the callers' adjustments absorb).
float remainder_step(float ang, float p) {
  const float q = ang / p;
  if (!(std::fabs(q) < 33554432.0f)) {  // 2**25 periods or more, or not a number
    return static_cast<float>(std::fmod(static_cast<double>(ang), static_cast<double>(p)));
  }
  const float t = std::trunc(q);
  return static_cast<float>(static_cast<double>(ang) - static_cast<double>(p) * static_cast<double>(t));
}

}  // namespace

float REDRAD(float ANG) {
  float r = remainder_step(ANG, kTwoPi);
  if (r < 0.0f) r = r + kTwoPi;
  return r;
}

float REDRAD_SYM(float ANG) {
  float r = remainder_step(ANG, kTwoPi);
  if (std::fabs(r) > kPi) r = r > 0.0f ? r - kTwoPi : r + kTwoPi;
  return r;
}

float ANGSYM(float ANGLE) {
  float r = remainder_step(ANGLE, kTwoPi);
  if (r <= -kPi) r = r + kTwoPi;
  if (r > kPi) r = r - kTwoPi;
  return r;
}

float REDDEG(float ANG) {
  float r = remainder_step(ANG, kTurn);
  if (r < 0.0f) r = r + kTurn;
  return r;
}

float REDDEG2(float ANG) {
  if (ANG == 0.0f) return ANG;
  const float s = ANG + 359.9999f;
  return REDDEG(s);
}

float DEGSYM(float ANG) {
  float r = remainder_step(ANG, kTurn);
  if (r > kHalfTurn) r = r - kTurn;
  if (r <= -kHalfTurn) r = r + kTurn;
  return r;
}

float heading_within_turn(float DEG) {
  if (!(std::fabs(DEG) > kHalfTurn) || !std::isfinite(DEG)) return DEG;
  return DEGSYM(DEG);
}

bool one_direction(double a, double b) {
  const double d = b - a;
  const double turns = std::round(d / 360.0);
  return turns != 0.0 && std::fabs(d - 360.0 * turns) <= kSameDirectionDeg;
}

float PHASE(std::complex<float> C) {
  const float x = C.real();
  float y = C.imag();
  if (x == 0.0f) return std::signbit(y) ? -90.0f : 90.0f;
  if (y == 0.0f) y = 0.0f;  // a negative zero counts as a positive one
  const float a = static_cast<float>(std::atan2(static_cast<double>(y), static_cast<double>(x)));
  return a * kDegPerRadTruncated;
}

namespace {
// 1 + QP**2 as a 4-byte real (infinite for slopes above about 1.8e19).
float one_plus_square(float QP) {
  const double q = QP;
  return static_cast<float>(1.0 + q * q);
}
}  // namespace

float COSPHT(float QP) {
  const double q = QP;
  const float s = one_plus_square(QP);
  if (std::isinf(s)) {
    // A slope whose square leaves the 4-byte range: the cosine is 1/|QP| to
    // the last bit (0 for an infinite slope).
    return static_cast<float>(1.0 / std::fabs(q));
  }
  const float w = std::sqrt(s);
  return 1.0f / w;
}

float SINPHT(float QP) {
  // Beyond the range of the square the line is vertical to the last bit.
  if (std::isinf(one_plus_square(QP))) return std::copysign(1.0f, QP);
  return QP * COSPHT(QP);
}
