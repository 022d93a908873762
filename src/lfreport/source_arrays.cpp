/*
 * Describes the environmental loads source by source, as magnitudes and directions, and projects
 * their low-frequency sigmas onto chosen axes. GET_ENV_F_ARRAYS fills 13 slots per array,
 * PR_SIG_ROT splits roll and pitch along a rotated axis pair, and VAR_ALIGNED gives the variance
 * along one line direction. The sigmas come from the per-mode groups and are squared here, so
 * those groups must already hold RMS values. Contributions are summed as variances, which treats
 * the sources as uncorrelated.
 */
#include "lfreport/source_arrays.h"

#include <cmath>

#include "analysis/equilibrium.h"
#include "linestatics/line_tables.h"
#include "session/case_record.h"
#include "vexnal/angles.h"

namespace {

// Element numbers (0-based) in a per-mode group of the per-source sigmas.
constexpr int kWind = 14, kCurrent = 15, kWave = 16, kSwell = 17, kWaveDrag = 18, kSwellDrag = 19;
constexpr int kAux1 = 30;  // 31..33
constexpr int kSwell2 = 43, kSwellDrag2 = 44;

// How many auxiliary forces the enabling chain lets through (0..3).
int aux_count() {
  // The switches form a chain: with AXFC2 zero the third force is ignored even if AXFC3 is set.
  const TPCM& t = tpcm();
  if (t.AUXFRC() == 0) return 0;
  if (t.AXFC2() == 0) return 1;
  if (t.AXFC3() == 0) return 2;
  return 3;
}

struct Aux {
  float x, y;
  int frame;
};
Aux aux_force(int k) {
  const TPCM& t = tpcm();
  if (k == 0) return {t.XVFRC(), t.YVFRC(), t.CRDSYS()};
  if (k == 1) return {t.XVFRC2(), t.YVFRC2(), t.CRDS2()};
  return {t.XVFRC3(), t.YVFRC3(), t.CRDS3()};
}

// The auxiliary force in vessel axes; global components are turned by H.
void to_vessel(const Aux& a, float H, float& fx, float& fy) {
  // Frame 1 means the components are already in vessel axes. Otherwise a global force (10, 0) at H
  // of 90 degrees becomes (0, -10).
  if (a.frame == 1) {
    fx = a.x;
    fy = a.y;
  } else {
    fx = a.x * std::cos(H) + a.y * std::sin(H);
    fy = -a.x * std::sin(H) + a.y * std::cos(H);
  }
}

// Vessel-axes components of the slots with a fixed force pair (0-based slot).
bool fixed_components(int slot, float& x, float& y) {
  const EquilbRecord& e = equilb();
  // Slots 7 to 9 (auxiliary forces) and 10 (current on the lines) have no fixed pair; for them x
  // and y stay as the caller set them.
  switch (slot) {
    case 0: x = e.FXENV; y = e.FYENV; return true;
    case 1: x = e.SXWND; y = e.SYWND; return true;
    case 2: x = e.SXCUR; y = e.SYCUR; return true;
    case 3: x = e.SXWAV; y = e.SYWAV; return true;
    case 4: x = e.SXSWL; y = e.SYSWL; return true;
    case 5: x = e.SXWVDG; y = e.SYWVDG; return true;
    case 6: x = e.SXSWDG; y = e.SYSWDG; return true;
    case 11: x = e.SXSWL2; y = e.SYSWL2; return true;
    case 12: x = e.SXSWDG2; y = e.SYSWDG2; return true;
    default: return false;
  }
}

}  // namespace

float GETANG(const float& X, const float& Y) { return (X != 0.0f || Y != 0.0f) ? std::atan2(Y, X) : 0.0f; }

void GET_ENV_F_ARRAYS(float* F_MAG, float* PHIF_V, float* PHIF_NM, float* SIGMTN, float* SIGYLO, float* SIGYHI) {
  const EquilbRecord& e = equilb();
  for (int s = 0; s < 13; ++s) {
    float x = 0.0f, y = 0.0f;
    if (fixed_components(s, x, y)) {
      PHIF_V[s] = GETANG(x, y);
      F_MAG[s] = std::sqrt(x * x + y * y);
    }
  }
  // Clearing first leaves zeros for auxiliary forces that are switched off. The three sigma arrays
  // are written only in these slots; their other entries keep the caller's values.
  for (int s = 7; s < 10; ++s) PHIF_V[s] = F_MAG[s] = SIGMTN[s] = SIGYLO[s] = SIGYHI[s] = 0.0f;
  F_MAG[10] = LINCOM.FCURNT_LNS;
  // The line-current angle is global, so the heading is subtracted to match the other directions.
  PHIF_V[10] = REDRAD(LINCOM.CURF_ANG_LINS - e.VESANG);
  const int n = aux_count();
  for (int k = 0; k < n; ++k) {
    const Aux a = aux_force(k);
    float fx, fy;
    to_vessel(a, e.VESANG, fx, fy);
    // Rotation does not change length, so the magnitude can use the components as entered.
    F_MAG[7 + k] = std::sqrt(a.x * a.x + a.y * a.y);
    PHIF_V[7 + k] = GETANG(fx, fy);
    SIGMTN[7 + k] = mode_stuff(1)[kAux1 + k];
    SIGYLO[7 + k] = mode_stuff(2)[kAux1 + k];
    SIGYHI[7 + k] = mode_stuff(3)[kAux1 + k];
  }
  // Has to come last, once all 13 vessel-axes directions are set.
  for (int s = 0; s < 13; ++s) PHIF_NM[s] = REDRAD(PHIF_V[s] - e.MODE_ROT_ANG);
}

void PR_SIG_ROT(float* SIGR_OUT, float* SIGP_OUT, const float& THETA_ROT, const float& ROL_FAC,
                const float& PIT_FAC, const float& /*VTCRRS*/, const float& /*VTCRPS*/) {
  const int el[9] = {kWind, kCurrent, kWave, kSwell, kWaveDrag, kSwellDrag, kAux1, kAux1 + 1, kAux1 + 2};
  const int n = aux_count();
  const float* g4 = mode_stuff(4);
  const float* g5 = mode_stuff(5);
  float sa = 0.0f, sb = 0.0f;
  for (int k = 0; k < 9; ++k) {
    float v = 0.0f, beta = 0.0f;
    // Auxiliary forces beyond the active count keep zero variance, so their output entries are
    // still written, as 0.
    if (k < 6 || k - 6 < n) {
      const float r = ROL_FAC * g4[el[k]], p = PIT_FAC * g5[el[k]];
      v = r * r + p * p;
      beta = GETANG(r, p);
    }
    // Each source is treated as a resultant at angle beta. With r = 3 and p = 4, v is 25:
    // THETA_ROT 0 returns 3 and 4, and THETA_ROT equal to beta returns 5 and 0.
    const float c = std::cos(THETA_ROT - beta), s = std::sin(THETA_ROT - beta);
    const float a = v * c * c, b = v * s * s;
    SIGR_OUT[k + 1] = std::sqrt(a);
    SIGP_OUT[k + 1] = std::sqrt(b);
    sa += a;
    sb += b;
  }
  // Entry 0 is the root of the summed variances, not a sum of sigmas. Both outputs need room for
  // ten values.
  SIGR_OUT[0] = std::sqrt(sa);
  SIGP_OUT[0] = std::sqrt(sb);
}

void VAR_ALIGNED(float& VAR_TOTL, const float& THETA_LINE, const float& SRG_FAC, const float& SWY_FAC) {
  const EquilbRecord& e = equilb();
  const int el[11] = {kWind, kCurrent, kWave, kSwell, kWaveDrag, kSwellDrag, kAux1, kAux1 + 1, kAux1 + 2,
                      kSwell2, kSwellDrag2};
  // A slot of -1 marks an auxiliary force, whose direction comes from aux_force instead of
  // fixed_components.
  const int slot[11] = {1, 2, 3, 4, 5, 6, -1, -1, -1, 11, 12};
  const int n = aux_count();
  const float* g1 = mode_stuff(1);
  const float* g2 = mode_stuff(2);
  float sum = 0.0f;
  for (int k = 0; k < 11; ++k) {
    float v = 0.0f, alpha = 0.0f;
    if (slot[k] >= 0) {
      const float s1 = SRG_FAC * g1[el[k]], s2 = SWY_FAC * g2[el[k]];
      v = s1 * s1 + s2 * s2;
      float x = 0.0f, y = 0.0f;
      fixed_components(slot[k], x, y);
      alpha = GETANG(x, y);
    } else if (k - 6 < n) {
      const float s1 = SRG_FAC * g1[el[k]], s2 = SWY_FAC * g2[el[k]];
      v = s1 * s1 + s2 * s2;
      float fx, fy;
      to_vessel(aux_force(k - 6), e.VESANG + e.MODE_ROT_ANG, fx, fy);
      alpha = GETANG(fx, fy);
    }
    // The squared cosine keeps only the part along the line: a variance of 4 at 60 degrees adds 1,
    // and at right angles adds nothing. The result stays a variance; no root is taken.
    const float c = std::cos(THETA_LINE - alpha);
    sum += v * c * c;
  }
  VAR_TOTL = sum;
}
