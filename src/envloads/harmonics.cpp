// Harmonics of one angle and the Fourier coefficient series.
#include "envloads/harmonics.h"

#include <cmath>
#include <string>

#include "envloads/sines.h"
#include "sysutl/stop.h"

// Evaluates Fourier series up to the tenth harmonic at one angle. TRIGLD leaves the sines and
// cosines in the shared record SINES, which CCOF and SCOF read, and through them series and
// INTRPA. TRIGLD must therefore run before them, and again whenever the angle changes. INTRPB
// takes plain values and does not touch the record.
void TRIGLD(float THETA) {
  SinesRecord& s = SINES;
  s.S1 = std::sin(THETA);
  s.C1 = std::cos(THETA);
  // The order of these steps matters, as each harmonic is built from lower ones already stored.
  s.S2 = (s.S1 + s.S1) * s.C1;
  s.C2 = s.C1 * s.C1 - s.S1 * s.S1;
  s.S3 = s.C2 * s.S1 + s.S2 * s.C1;
  s.C3 = s.C1 * s.C2 - s.S1 * s.S2;
  s.S4 = (s.S2 + s.S2) * s.C2;
  s.C4 = s.C2 * s.C2 - s.S2 * s.S2;
  s.S5 = s.S1 * s.C4 + s.S4 * s.C1;
  s.C5 = s.C1 * s.C4 - s.S1 * s.S4;
  s.S6 = (s.S3 + s.S3) * s.C3;
  s.C6 = s.C3 * s.C3 - s.S3 * s.S3;
  s.S7 = s.C4 * s.S3 + s.S4 * s.C3;
  s.C7 = s.C3 * s.C4 - s.S3 * s.S4;
  s.S8 = (s.S4 + s.S4) * s.C4;
  s.C8 = s.C4 * s.C4 - s.S4 * s.S4;
  s.S9 = s.C5 * s.S4 + s.S5 * s.C4;
  s.C9 = s.C4 * s.C5 - s.S4 * s.S5;
  s.S10 = (s.S5 + s.S5) * s.C5;
  s.C10 = s.C5 * s.C5 - s.S5 * s.S5;
}

float CCOF(const float* A) {
  const SinesRecord& s = SINES;
  float r = A[0];
  r += A[1] * s.C1;
  r += A[2] * s.C2;
  r += A[3] * s.C3;
  r += A[4] * s.C4;
  r += A[5] * s.C5;
  r += A[6] * s.C6;
  r += A[7] * s.C7;
  r += A[8] * s.C8;
  r += A[9] * s.C9;
  r += A[10] * s.C10;
  return r;
}

float SCOF(const float* A) {
  const SinesRecord& s = SINES;
  float r = 0.0f;
  // The sine set has no constant term, so b1 sits at index 0, one place lower than the matching
  // harmonic in CCOF.
  r += A[0] * s.S1;
  r += A[1] * s.S2;
  r += A[2] * s.S3;
  r += A[3] * s.S4;
  r += A[4] * s.S5;
  r += A[5] * s.S6;
  r += A[6] * s.S7;
  r += A[7] * s.S8;
  r += A[8] * s.S9;
  r += A[9] * s.S10;
  return r;
}

float series(const CoefTable& T, int IXYZ) {
  if (IXYZ < 1 || IXYZ > 3) qio::internal_error("coefficient series: component " + std::to_string(IXYZ));
  return IXYZ == 1 ? CCOF(T[0]) : SCOF(T[IXYZ - 1]);
}

float INTRPA(float MIDVAL, float LOSIDE, float HISIDE, const CoefTable& LOARR, const CoefTable& HIARR, int IXYZ) {
  const float lo = series(LOARR, IXYZ);
  float r = lo;
  const float span = HISIDE - LOSIDE;
  // With sides 10 and 20 and MIDVAL 15 the weight is 0.5; equal sides skip the division and leave
  // the low series.
  if (span != 0.0f) r = r + (series(HIARR, IXYZ) - lo) * ((MIDVAL - LOSIDE) / span);
  return r;
}

float INTRPB(float MIDVAL, float LOSIDE, float HISIDE, float LOARR, float HIARR) {
  float r = LOARR;
  const float span = HISIDE - LOSIDE;
  if (span != 0.0f) r = r + (HIARR - LOARR) * ((MIDVAL - LOSIDE) / span);
  return r;
}
