/*
 * Does the plane geometry of forces and line tensions, with results written back through reference
 * arguments. Only TENADJ2 reads the case record, for its three auxiliary force sets; the other
 * helpers work from their arguments alone. Because inputs are overwritten in place, the order of
 * the assignments matters.
 */
#include "analysis/plane_helpers.h"

#include <cmath>

#include "session/case_record.h"
#include "sysutl/stop.h"
#include "vexnal/constants.h"

void TENADJ2(float& FXENV, float& FYENV, float& VFCANG, float VESANG, int CRDSTM) {
  const TPCM& t = tpcm();
  struct Set {
    int on, moorings, axes;
    float x, y;
  };
  const Set sets[3] = {
      {t.AUXFRC(), t.LVMR1(), t.CRDSYS(), t.XVFRC(), t.YVFRC()},
      {t.AXFC2(), t.LVMR2(), t.CRDS2(), t.XVFRC2(), t.YVFRC2()},
      {t.AXFC3(), t.LVMR3(), t.CRDS3(), t.XVFRC3(), t.YVFRC3()},
  };
  const float c = std::cos(VESANG), s = std::sin(VESANG);
  for (const Set& set : sets) {
    if (set.on != 1 || set.moorings != 1) continue;
    float x = set.x, y = set.y;
    // Turned only when the set's axes differ from the target. With a heading of 90 degrees, a
    // vessel-axes force (10, 0) becomes (0, 10) in global axes.
    if (set.axes != CRDSTM) {
      if (CRDSTM == 0) {
        // Vessel axes into global axes.
        const float gx = x * c - y * s;
        // Needs the old x, so the new one waits in gx until y is done.
        y = x * s + y * c;
        x = gx;
      } else {
        // Global axes into vessel axes.
        const float vx = x * c + y * s;
        y = -x * s + y * c;
        x = vx;
      }
    }
    FXENV += x;
    FYENV += y;
  }
  VFCANG = (FXENV == 0.0f && FYENV == 0.0f) ? 0.0f : std::atan2(FYENV, FXENV);
}

void ROT2D(float& FX, float& FY, float ANGLE) {
  const float c = std::cos(ANGLE), s = std::sin(ANGLE);
  const float x = FX * c - FY * s;
  FY = FX * s + FY * c;
  FX = x;
}

float ZPULLDOWN(std::span<const float> RVEC, float A, float B) {
  if (RVEC.size() < 2) qio::internal_error("ZPULLDOWN: offset shorter than 2");
  const float r2 = RVEC[0] * RVEC[0] + RVEC[1] * RVEC[1];
  return A * r2 + B * r2 * r2;
}

float ANGLEPULL(std::span<const float> RVEC, std::span<const float> RVEC0, float AX, float AY) {
  if (RVEC.size() < 2 || RVEC0.size() < 2) qio::internal_error("ANGLEPULL: position shorter than 2");
  return (RVEC[0] - RVEC0[0]) * AX + (RVEC[1] - RVEC0[1]) * AY;
}

void TENADJ(float& TTEN, float& XTEN, float& ZTEN, float FCLPAR, float FCLPRP, float /*FCTOT*/, float& VANG,
            float& PANG) {
  if (XTEN == 0.0f) {
    PANG = FCLPRP > 0.0f ? kHalfPi : (FCLPRP < 0.0f ? -kHalfPi : 0.0f);
  } else {
    // Uses XTEN before FCLPAR is added below. A ratio beyond 1 in size has no arcsine, so the
    // angle is held at a quarter turn.
    const float p = FCLPRP / XTEN;
    PANG = std::fabs(p) <= 1.0f ? std::asin(p) : std::copysign(kHalfPi, p);
  }
  const float z2 = TTEN * TTEN - XTEN * XTEN;
  ZTEN = z2 > 0.0f ? std::sqrt(z2) : 0.0f;
  XTEN = XTEN + FCLPAR;
  const float zz = z2 > 0.0f ? z2 : 0.0f;
  // TTEN 5, XTEN 3, FCLPAR 1, FCLPRP 0 give ZTEN 4, XTEN 4, TTEN about 5.66 and VANG 45 degrees.
  TTEN = std::sqrt(XTEN * XTEN + zz + FCLPRP * FCLPRP);
  VANG = (ZTEN == 0.0f && XTEN == 0.0f) ? 0.0f : std::atan2(ZTEN, XTEN);
}
