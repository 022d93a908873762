#include "vessel/spreading.h"

#include <algorithm>
#include <cmath>

#include "session/case_record.h"
#include "sysutl/stop.h"
#include "vessel/wave_grid.h"
#include "vexnal/bessel_gamma.h"
#include "vexnal/constants.h"
#include "vexnal/quadrature.h"

namespace {

// Weight of direction IANG times SCALE, in the order SCALE * Simpson factor *
// cos^n.
float scaled_shape(int IANG, float SCALE) {
  const TPCM& t = tpcm();
  const WavcomRecord& wc = wavcom();
  const int idel = IANG - 1 - wc.NA2;
  if (idel == wc.NA2) return 0.0f;
  float fac = 0.0f;
  SEIVE(IANG, 1, t.NA + 1, fac);
  const float c = std::fabs(std::cos(static_cast<float>(idel) * wc.DA * 180.0f / t.ANGSEC));
  return SCALE * fac * std::pow(c, t.COSEXP);
}
}  // namespace

float spreading_shape(int IANG) { return scaled_shape(IANG, 1.0f); }

float spreading_norm() {
  const TPCM& t = tpcm();
  if (t.NA < 1 || !(wavcom().DA > 0.0f)) qio::internal_error("spreading weights without spreading directions");
  // The centre direction has the shape 2 or 4 times cos^n(0) = 1, so the sum
  // is positive.
  double sum = 0.0;
  for (int iang = 1; iang <= t.NA + 1; ++iang) sum += spreading_shape(iang);
  return static_cast<float>(1.0 / sum);
}

float spreading_weight(int IANG) { return scaled_shape(IANG, wavcom().ANGNRM); }

float spreading_weight_of_heading(float DELTA) {
  const TPCM& t = tpcm();
  const WavcomRecord& wc = wavcom();
  if (t.NA < 1 || !(wc.DA > 0.0f)) qio::internal_error("spread sea without spreading directions");
  // Offset from the first direction, brought into [-DA/2, 2 pi - DA/2); a
  // sector wider than a turn starts half a turn before the mean heading.
  float x = DELTA + 0.5f * std::min(t.ANGSEC, 360.0f) / kDegPerRad;
  x -= kTwoPi * std::floor((x + 0.5f * wc.DA) / kTwoPi);
  const int iang = IROUND(x / wc.DA) + 1;
  if (iang < 1 || iang > t.NA + 1) return 0.0f;
  return spreading_weight(iang);
}
