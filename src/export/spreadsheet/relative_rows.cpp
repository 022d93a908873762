// The relative-motion rows "RelBow", "RelMoon", "RelMoorCentr" and the
// acceleration rows of the two reference points, the last block of a pass.
#include <cmath>

#include "export/spreadsheet/summary_rows.h"
#include "session/case_record.h"
#include "vessel/motion_stats.h"
#include "vessel/wave_grid.h"
#include "vexnal/blocks.h"
#include "vexnal/constants.h"
#include "vexnal/dialog.h"

namespace xcl {

namespace {

// One sea component: standard deviation of the surface, extreme steepness
// and the two second-order terms.
struct SeaTerm {
  // A component that is off keeps zeros throughout, so it adds nothing to the mean shift.
  bool on = false;
  float sig = 0, slope = 0, zshift0 = 0, zshift = 0;
};

// Derives the terms from the wave height and the wave number k. With height 8, k = 0.05 and GAUSFK
// = 3, sig is 2, slope 0.3, zshift0 0.2 and zshift 0.5 * 9 * 0.2 = 0.9.
SeaTerm sea_term(bool on, float height, float k, float GAUSFK) {
  SeaTerm s;
  s.on = on;
  if (!on) return s;
  s.sig = 0.25f * height;
  s.slope = k * s.sig * GAUSFK;
  s.zshift0 = k * s.sig * s.sig;
  s.zshift = 0.5f * GAUSFK * GAUSFK * s.zshift0;
  return s;
}

struct CrestTrough {
  float crest = 0, trough = 0;
};

// Second-order terms make the crest higher and the trough shallower than the linear peak GHF_PK.
// With slope 0.3, zshift 0.9 and a peak of 6, the crest is 2.225 * 0.9 + 6 = 8.00 and the trough
// 1.8 * 0.9025 - 6 = -4.38. The trough is signed, and a component that is off gives 0 for both.
CrestTrough crest_trough(const SeaTerm& s, float GHF_PK) {
  if (!s.on) return {};
  return {(0.75f * s.slope + 2.0f) * s.zshift + GHF_PK, 2.0f * s.zshift * (1.0f - 0.325f * s.slope) - GHF_PK};
}

// Correlation of the wave elevation and the vertical motion (0 when either
// variance is 0).
float correlation(float cov, float var_surf, float var_z) {
  const float d = std::sqrt(var_surf * var_z);
  return d == 0.0f ? 0.0f : cov / d;
}

}  // namespace

// Writes three relative-motion rows that share one LF part, then six acceleration rows. The sea
// terms are prepared once, because they do not depend on the row.
void relative_rows(const Pass& p, const MotionCarry& m) {
  const TPCM& t = tpcm();
  const WavcomRecord& w = wavcom();
  const PascomRecord& ps = pascom();
  const float G = w.GAUSFK;
  const int u = p.IOUNT2;
  const float n = static_cast<float>(p.SIGSEL);

  // 1. Sea-state terms.
  const SeaTerm wav = sea_term(t.LRANDM == 1, w.SWH, w.WKPK, G);
  const SeaTerm swl = sea_term(t.LSWELL == 1, t.SWELHT, w.WKSWLPK, G);
  const SeaTerm swl2 = sea_term(t.LSWEL2 == 1, t.SWELHT2, w.WKSWLPK2, G);
  const float ZSHIFT = wav.zshift0 + swl.zshift0 + swl2.zshift0;

  LINES(u, 2);
  // 3. Low-frequency part, the same for the three rows.
  const float GMEANZ = -m.MEANMOON;
  const float GSIGLZ = m.GSIGLFMOON;
  float GMAXLF = -m.MAXMOON;
  float GMINLF = -m.MINMOON;
  // Relative motion is the negative of the vertical motion, so negating turns the maximum into the
  // minimum. MAXMOON = 3 and MINMOON = -1 give -3 and 1, which are swapped here to a maximum of 1
  // and a minimum of -3.
  if (GMINLF > GMAXLF) SWPVAL(GMINLF, GMAXLF);

  struct Rel {
    const char* label;
    float rms, rate, bw, tp, var_z, cov;
    int kind;  // 0 bow, 1 moon pool, 2 mooring centre
  };
  // The moon pool row passes zeros for var_z and cov because its branch below does not read them.
  const Rel rows[3] = {
      {"RelBow", ps.GWSIG1, ps.GWSIG1DOT, ps.GW1BANDW, ps.GW1TPEAK, ps.BOW_Z_VAR, ps.GWSIG1_X, 0},
      {"RelMoon", ps.WMOONRMS, ps.WMOONRMSDOT, ps.VMOONBANDW, ps.VMOONTPEAK, 0.0f, 0.0f, 1},
      {"RelMoorCentr", ps.GWSIG2, ps.GWSIG2DOT, ps.GW2BANDW, ps.GW2TPEAK, ps.MOORCTR_Z_VAR, ps.GWSIG2_X, 2},
  };
  for (const Rel& r : rows) {
    const float GSIGHF = r.rms;
    const float GHF_PK = G * GSIGHF;
    float GMAXTZ = 0.0f, GMINTZ = 0.0f;
    // The second-order mean shift enters the printed mean and LF extremes only; the net extremes
    // are built from the unshifted values.
    const float shift = r.kind == 1 ? 0.0f : ZSHIFT;
    if (r.kind == 1) {
      // 7. The moon pool: no crest correction.
      const float P = G * GSIGHF;
      // Rules 0, 1 and 4 start from the storm LF extremes, the others from the mean plus a
      // multiple of the LF sigma. An LBNDQ without a case leaves both net values at 0.
      switch (p.LBNDQ) {
        case 0:
        case 1: GMAXTZ = GMAXLF + P, GMINTZ = GMINLF - P; break;
        case 4: GMAXTZ = GMAXLF + n * GSIGHF, GMINTZ = GMINLF - n * GSIGHF; break;
        case 2:
        case 3: GMAXTZ = GMEANZ + P + n * GSIGLZ, GMINTZ = GMEANZ - P - n * GSIGLZ; break;
        case 6: GMAXTZ = GMEANZ + P + 2.0f * GSIGLZ, GMINTZ = GMEANZ - P - 2.0f * GSIGLZ; break;
        default: break;
      }
    } else {
      // 5. Crest and trough of the component with the largest crest.
      const CrestTrough cw = crest_trough(wav, GHF_PK);
      const CrestTrough cs = crest_trough(swl, GHF_PK);
      const CrestTrough cs2 = crest_trough(swl2, GHF_PK);
      // chosen and ct must change together: the surface variance comes from one and the crest and
      // trough from the other, and both enter the same roots.
      const SeaTerm* chosen = &swl;
      CrestTrough ct = cs;
      if (r.kind == 0) {
        if (cw.crest > cs.crest) chosen = &wav, ct = cw;
      } else if (cw.crest > cs.crest && cw.crest > cs2.crest) {
        chosen = &wav, ct = cw;
      } else if (!(cs.crest > cs2.crest)) {
        // On equal swell crests the second swell is taken, since the first is kept only when
        // strictly larger.
        chosen = &swl2, ct = cs2;
      }
      const float VAR_SURF = chosen->sig * chosen->sig;
      const float V = r.var_z;
      const float RHO_W_Z = correlation(r.cov, VAR_SURF, V);
      const float sv = std::sqrt(V);
      // This is the size of the difference of two correlated quantities. With crest 8, V = 4 and
      // correlation 0.5 it is sqrt(64 + 4 - 16) = 7.21; full correlation would give 6.
      const float REL_CREST_VAL = std::sqrt(ct.crest * ct.crest + V - 2.0f * ct.crest * sv * RHO_W_Z);
      // The cross term has a plus sign because the trough is normally negative, so positive
      // correlation again reduces the result. The leading minus makes the value a downward
      // excursion.
      const float REL_TROF_VAL = -std::sqrt(ct.trough * ct.trough + V + 2.0f * ct.trough * sv * RHO_W_Z);
      // 6. Net extremes.
      if (r.kind == 2) {
        // These values last only when LBNDQ matches no case of the switch below.
        GMAXTZ = GMAXLF + G * GSIGHF;
        GMINTZ = GMINLF - G * GSIGHF;
      }
      switch (p.LBNDQ) {
        case 0:
        // REL_TROF_VAL is already negative, so it is added to the minimum and not subtracted.
        case 1: GMAXTZ = GMAXLF + REL_CREST_VAL, GMINTZ = GMINLF + REL_TROF_VAL; break;
        case 4: GMAXTZ = GMAXLF + n * GSIGHF, GMINTZ = GMINLF - n * GSIGHF; break;
        case 2:
        case 3:
          GMAXTZ = GMEANZ + REL_CREST_VAL + n * GSIGLZ;
          GMINTZ = GMEANZ + REL_TROF_VAL - n * GSIGLZ;
          break;
        case 6:
          GMAXTZ = GMEANZ + REL_CREST_VAL + 2.0f * GSIGLZ;
          GMINTZ = GMEANZ + REL_TROF_VAL - 2.0f * GSIGLZ;
          break;
        default: break;
      }
    }
    write_row(u, r.label,
              {GMEANZ + shift, GSIGLZ, GSIGHF, r.bw, r.tp, zero_up(kTwoPi * r.rms, r.rate), rss(GSIGLZ, GSIGHF),
               GMAXLF + shift, GMINLF + shift, GSIGHF * G, GMAXTZ, GMINTZ});
  }

  // 8. Accelerations at the two reference points.
  struct Acc {
    const char* label;
    float rms, rate, bw, tp;
  };
  // The labels, and the blank line before every third row, rely on this order: three axes of the
  // first point, then three of the second.
  const Acc acc[6] = {
      {"Vx-Acc Lo", ps.ACXRMS1, ps.ACXDOT1, ps.ACX1BDW, ps.ACX1TPK},
      {"Vy-Acc Lo", ps.ACYRMS1, ps.ACYDOT1, ps.ACY1BDW, ps.ACY1TPK},
      {"Vz-Acc Lo", ps.ACZRMS1, ps.ACZDOT1, ps.ACZ1BDW, ps.ACZ1TPK},
      {"Vx-Acc Hi", ps.ACXRMS2, ps.ACXDOT2, ps.ACX2BDW, ps.ACX2TPK},
      {"Vy-Acc Hi", ps.ACYRMS2, ps.ACYDOT2, ps.ACY2BDW, ps.ACY2TPK},
      {"Vz-Acc Hi", ps.ACZRMS2, ps.ACZDOT2, ps.ACZ2BDW, ps.ACZ2TPK},
  };
  for (int i = 0; i < 6; ++i) {
    if (i % 3 == 0) LINES(u, 1);
    const Acc& a = acc[i];
    // Accelerations have no mean or LF part, so the net RMS equals the WF RMS and the extremes are
    // plus and minus G times it.
    write_row(u, a.label,
              {0.0f, 0.0f, a.rms, a.bw, a.tp, zero_up(kTwoPi * a.rms, a.rate), std::sqrt(0.0f + a.rms * a.rms), 0.0f, 0.0f,
               G * a.rms, G * a.rms, 0.0f - G * a.rms});
  }
}

}  // namespace xcl
