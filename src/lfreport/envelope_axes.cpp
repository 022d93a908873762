/*
 * Combines the slow motions of separate load sources into one excursion envelope and finds its
 * principal direction. XY_SIG_ROT2 fills the shared TEMP_GET_ANG record with a direction and
 * variance per source, and the envelope functions read it from there, so it must be filled before
 * envelope_major_axis runs. The sigma box about the mean position is ranked separately by
 * ENVELOPE_SORT1. Because the record is global, two evaluations cannot overlap.
 */
#include "lfreport/envelope_axes.h"

#include <cmath>

#include "analysis/equilibrium.h"
#include "session/case_record.h"
#include "sysutl/fmt.h"
#include "sysutl/screen.h"
#include "sysutl/stop.h"
#include "sysutl/units.h"
#include "vexnal/blocks.h"
#include "vexnal/constants.h"
#include "vexnal/rootfind.h"

float R_ENVELOPE(float& THETA) {
  const TempGetAngRecord& c = TEMP_GET_ANG();
  float s = 0.0f;
  // Starting at 1 leaves the first slot out of the sum; the derivatives and the sigma sums use the
  // same range and must stay in step with it.
  for (int i = 1; i < 13; ++i) {
    const float cs = std::cos(THETA - c.PHI[i]);
    s += c.VARTOT_I[i] * cs * cs;
  }
  return s;
}

float FIRST_DERIV(float& THETA) {
  const TempGetAngRecord& c = TEMP_GET_ANG();
  float s = 0.0f;
  for (int i = 1; i < 13; ++i) {
    const float d = THETA - c.PHI[i];
    // Each term equals half the variance times sin(2d), so the sum changes sign after a quarter
    // turn. The reversed sign does not move the zeros, which are what the root search needs.
    s += c.VARTOT_I[i] * std::cos(d) * std::sin(d);
  }
  return 2.0f * s;
}

float SECOND_DERIV(float& THETA) {
  const TempGetAngRecord& c = TEMP_GET_ANG();
  float s = 0.0f;
  for (int i = 1; i < 13; ++i) s += c.VARTOT_I[i] * std::cos(2.0f * (THETA - c.PHI[i]));
  return -2.0f * s;
}

void ENVELOPE_SORT1(float& R1, float& R2, float& R3, float& R4, float& GX1, float& GY1, float& GX2, float& GY2,
                    float& GX3, float& GY3, float& GX4, float& GY4, float& DGX1, float& DGY1, float& DGX2,
                    float& DGY2, float& DGX3, float& DGY3, float& DGX4, float& DGY4, float& GX_MAX_R,
                    float& GY_MAX_R, float& DGX_MAX_R, float& DGY_MAX_R, float& RMAX_R2, float& GX_MIN_R,
                    float& GY_MIN_R, float& DGX_MIN_R, float& DGY_MIN_R, float& RMIN_R2) {
  float* R[4] = {&R1, &R2, &R3, &R4};
  float* GX[4] = {&GX1, &GX2, &GX3, &GX4};
  float* GY[4] = {&GY1, &GY2, &GY3, &GY4};
  float* DX[4] = {&DGX1, &DGX2, &DGX3, &DGX4};
  float* DY[4] = {&DGY1, &DGY2, &DGY3, &DGY4};
  // Key, position and offset move together, so a corner keeps its own data through the ranking.
  auto swap = [&](int j, int k) {
    SWPVAL(*R[j], *R[k]);
    SWPVAL(*GX[j], *GX[k]);
    SWPVAL(*GY[j], *GY[k]);
    SWPVAL(*DX[j], *DX[k]);
    SWPVAL(*DY[j], *DY[k]);
  };
  // Passes repeat until one finds the keys in descending order. Swaps need a strict inequality, so
  // equal keys cannot loop forever. Keys 1, 2, 3, 4 become 4, 1, 2, 3, then 4, 3, 1, 2, then 4, 3,
  // 2, 1.
  for (;;) {
    bool any = false;
    if (R1 < R2) {
      swap(0, 1);
      any = true;
      if (R1 < R3) {
        swap(0, 2);
        if (R1 < R4) swap(0, 3);
      }
    } else if (R2 < R3) {
      swap(1, 2);
      any = true;
      if (R2 < R4) swap(1, 3);
    } else if (R3 < R4) {
      swap(2, 3);
      any = true;
    }
    if (!any) break;
  }
  GX_MAX_R = GX1;
  GY_MAX_R = GY1;
  DGX_MAX_R = DGX1;
  DGY_MAX_R = DGY1;
  RMAX_R2 = R1;
  GX_MIN_R = GX4;
  GY_MIN_R = GY4;
  DGX_MIN_R = DGX4;
  DGY_MIN_R = DGY4;
  RMIN_R2 = R4;
}

float envelope_major_axis(float SX2, float SY2) {
  const TempGetAngRecord& c = TEMP_GET_ANG();
  float zero = 0.0f;
  const float d0 = FIRST_DERIV(zero) / SX2;
  // Either bracket spans a quarter turn, so the function has opposite signs at its ends unless it
  // is zero there. A small d0 suggests a root near zero, which the first bracket holds well inside
  // instead of at its edge.
  float lo = -kPi / 4.0f, hi = kPi / 4.0f;
  if (std::fabs(d0) > 0.1f) {
    lo = 0.0f;
    hi = kPi / 2.0f;
  }
  float theta = 0.0f, f = 0.0f;
  int ier = 0;
  RTMI1(theta, f, vexnal::RealFn(&FIRST_DERIV), lo, hi, 1.0e-5f, 0.0f, 100, ier);
  if (ier != 0) {
    const float gx = std::sqrt(SX2), gy = std::sqrt(SY2);
    // Code 2 with a noticeable sigma falls back on the diagonal of the sigma box. Other failures
    // stop the run if the first variance exceeds 0.001; below that the search's angle is kept.
    if (ier == 2 && c.VARTOT_I[0] > 0.0f && (gx > 0.01f || gy > 0.01f)) {
      theta = std::atan2(gy, gx);
    } else if (c.VARTOT_I[0] > 0.001f) {
      TPCM& t = tpcm();
      const int ed = t.EDUNIT;
      qio::fwrite(ed, "(A,I3.1,A,A)", {" ++> IER =", ier, " in XY_SIG_ROT2.", " Please report this to Marvane."});
      qio::stop_after_pause(qio::kExitError, [&] { PRSRET(ed, qio::kKeyboardUnit, t.LBACK); });
    }
  }
  // The search finds a maximum or a minimum, which lie a quarter turn apart; positive curvature
  // marks the minimum. Variance 1 at angle 0 and 4 at pi/2 give root 0 and curvature 6, so the
  // axis turns to pi/2.
  if (SECOND_DERIV(theta) > 0.0f) theta += kPi / 2.0f;
  return theta;
}

void XY_SIG_ROT2(float& GX_MOT_X, float& GY_MOT_X, float& GX_MOT_Y, float& GY_MOT_Y, float& GX_MOT_R,
                 float& GY_MOT_R, float& XNM_PARITY, const float& XNM_TO_XGLOB_ANG, const float* RMS_X,
                 const float* RMS_Y, const float* PHIF_NM, bool /*GET_PARITY_ONLY*/, const float& X_FAC,
                 const float& Y_FAC, bool LPLUS) {
  TempGetAngRecord& c = TEMP_GET_ANG();
  const EquilbRecord& e = equilb();
  // A non-finite sigma or mean position would rank and search on garbage.
  if (!std::isfinite(e.XCGVAR) || !std::isfinite(e.YCGVAR))
    qio::internal_error("XY_SIG_ROT2: the mean position is not a finite number");
  for (int i = 0; i < 13; ++i) {
    // The magnitude comes from the sigma and the sign from the phase, which puts the source's line
    // in the right quadrant.
    const float x = std::copysign(std::fabs(X_FAC * RMS_X[i]), std::cos(PHIF_NM[i]));
    const float y = std::copysign(std::fabs(Y_FAC * RMS_Y[i]), std::sin(PHIF_NM[i]));
    if (!std::isfinite(x) || !std::isfinite(y))
      qio::internal_error("XY_SIG_ROT2: a source sigma is not a finite number");
    c.PHI[i] = (x != 0.0f || y != 0.0f) ? std::atan2(y, x) - XNM_TO_XGLOB_ANG : -XNM_TO_XGLOB_ANG;
    c.VARTOT_I[i] = x * x + y * y;
  }
  float sx2 = 0.0f, sy2 = 0.0f;
  for (int i = 1; i < 13; ++i) {
    // Variances are added, not sigmas, which treats the sources as uncorrelated.
    const float cs = std::cos(c.PHI[i]), sn = std::sin(c.PHI[i]);
    sx2 += c.VARTOT_I[i] * cs * cs;
    sy2 += c.VARTOT_I[i] * sn * sn;
  }
  const float gx = std::sqrt(sx2), gy = std::sqrt(sy2);

  float dgx[4] = {gx, gx, -gx, -gx};
  float dgy[4] = {gy, -gy, gy, -gy};
  float px[4], py[4], r[4];
  // The squared distance ranks like the distance itself. Mean (3, 1) with sigmas 1 and 2 gives
  // keys 25, 17, 13 and 5, so the largest has offset (1, 2) and the smallest (-1, -2).
  for (int k = 0; k < 4; ++k) {
    px[k] = e.XCGVAR + dgx[k];
    py[k] = e.YCGVAR + dgy[k];
    r[k] = px[k] * px[k] + py[k] * py[k];
  }
  float out[3][2][5];  // X, Y, R pairs; max/min; (GX, GY, DGX, DGY, R2)
  // The first round sorts the arrays in place, so the next two find them in order and the X, Y and
  // R pairs receive the same corners.
  for (auto& o : out)
    ENVELOPE_SORT1(r[0], r[1], r[2], r[3], px[0], py[0], px[1], py[1], px[2], py[2], px[3], py[3], dgx[0], dgy[0],
                   dgx[1], dgy[1], dgx[2], dgy[2], dgx[3], dgy[3], o[0][0], o[0][1], o[0][2], o[0][3], o[0][4],
                   o[1][0], o[1][1], o[1][2], o[1][3], o[1][4]);

  const float theta = envelope_major_axis(sx2, sy2);
  // The angle subtracted from PHI is added back to return to the normal-mode frame. Parity is +1
  // when the axis slopes upward there and -1 when it slopes downward.
  XNM_PARITY = std::copysign(1.0f, std::tan(theta + XNM_TO_XGLOB_ANG));
  const int pick = LPLUS ? 0 : 1;
  GX_MOT_X = out[0][pick][2];
  GY_MOT_X = out[0][pick][3];
  GX_MOT_Y = out[1][pick][2];
  GY_MOT_Y = out[1][pick][3];
  GX_MOT_R = out[2][pick][2];
  GY_MOT_R = out[2][pick][3];
}
