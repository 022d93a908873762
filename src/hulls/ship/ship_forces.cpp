/*
 * Turns waves on a box-shaped hull into normalised complex forces and moments for six motions at
 * points of the wave grid. State is shared through the himem record: the characterization pass
 * must come first, because it stores the roll quantities that GETGAM takes on later force passes.
 * A force pass fixes the roll damping for its heading, then loops over the grid, setting IW and
 * calling INDXUP before it uses the current positions. The results stay in place for SHPRAO to
 * convert.
 */
#include "hulls/ship/ship_forces.h"

#include <cmath>
#include <complex>

#include "hulls/ship/ship_coefficients.h"
#include "session/case_record.h"
#include "sysutl/fmt.h"
#include "vessel/motion_stats.h"
#include "vessel/vessel_work.h"
#include "vessel/wave_grid.h"
#include "vexnal/constants.h"
#include "vexnal/waves.h"

void GETGAM(float& GAMRLI, float THETA, float CLIN, float RMASRT, float RSLOPE, float TQFAC, float BLGFAC, float CQUAD,
            float SHIPL, int LKEEL, float TKEEL, float DKEEL) {
  // Linear damping with the quadratic part folded in. Since 0.576 + 0.424 = 1, a zero slope
  // returns just CLIN * RMASRT; the root makes it grow with slope. CLIN and RMASRT are divisors,
  // so neither may be zero.
  auto q = [&](float c) {
    return CLIN * RMASRT *
           (0.576f + 0.424f * std::sqrt(1.0f + 4.0f * RSLOPE * TQFAC * CQUAD * c / (CLIN * CLIN * RMASRT)));
  };
  const float t1 = q(std::fabs(std::sin(THETA)) * BLGFAC);
  if (LKEEL != 0 && TKEEL != 0.0f && DKEEL != 0.0f) {
    // The share TKEEL / SHIPL takes full effect, without the heading and bilge reductions in t1:
    // TKEEL 30 on SHIPL 100 gives 0.7 t1 + 0.3 t2.
    const float t2 = q(1.0f);
    const float f = TKEEL / SHIPL;
    GAMRLI = (1.0f - f) * t1 + f * t2;
  } else {
    GAMRLI = t1;
  }
}

void SHPFRC(int& NPASS2) {
  TPCM& t = tpcm();
  const WavcomRecord& wc = wavcom();
  HimemRecord& h = himem();
  const bool chr = NPASS2 <= 0;
  const int ed = t.EDUNIT;
  const bool bug = t.NBUG == 1;

  // 1-4. Constants of the call.
  const float clin = 0.1f;
  float cquad = 1.85f;
  if (t.LKEEL() != 0) {
    // The fifth power reacts strongly: a ratio of 0.1 gives 1.85 * 1.61 = 2.98. A zero DKEEL makes
    // the ratio zero and keeps 1.85.
    const float eps = t.DKEEL() > 0.0f ? t.RKEEL() / t.DKEEL() : 0.0f;
    const float e1 = 1.0f + eps;
    cquad = 1.85f * (e1 * e1 * e1 * e1 * e1);
  }
  h.SCALE[0] = h.EDRAFT * t.DWATR * t.AWP() / 1000.0f / kDegPerRadCoarse;
  h.SCALE[1] = h.SCALE[0];
  h.SCALE[2] = t.DWATR * t.AWP() / 1000.0f;
  h.SCALE[3] = h.SCALE[0] * h.GMT;
  h.SCALE[4] = h.SCALE[0] * h.GML;
  h.SCALE[5] = h.SCALE[0] * h.GML;
  const float T = h.EDRAFT, B = h.BEAM, L = h.SHIPL;
  // 1 / inv equals B * L / sqrt(B * B + L * L), governed by the shorter side: 30 by 40 gives 24,
  // so deff becomes T + 5.09.
  const float inv = std::sqrt(1.0f / (B * B) + 1.0f / (L * L));
  const float deff = T + 0.212f / inv;
  const float deff_rl = T + 0.3333f / inv;
  h.SDEPTH = t.DEPTH / T;
  const float r = h.BLRAT;
  h.BLRAT2 = r * r;
  const float H = t.AWP() * wc.G;
  const float a_p = (h.VTCRP - T) / h.GML, a_r = (h.VTCRR - T) / h.GMT;
  const float d_p = T / h.GML, d_r = T / h.GMT;
  const float p = h.PCONST / h.PMAS0;
  const float w = (h.WRL / h.WPL) * (h.WRL / h.WPL);
  const float wrl2 = h.WRL * h.WRL;
  if (bug) qio::fwrite(ed, "(1X,7E10.4)", {h.SCALE[0], h.SCALE[2], h.SCALE[3], h.SCALE[4], L, B, T});

  // 5. Pass set-up.
  float theta = 0.0f;
  int first = 1, last = t.NWP;
  const float vfwd_saved = t.VFWD();
  if (chr) {
    first = last = h.JR;
    theta = kHalfPi;
    // The speed is zeroed in the shared record, so it is saved above and put back at the end of
    // the pass. vfwd is read after this point and is therefore zero too.
    t.VFWD() = 0.0f;
  } else {
    theta = h.RAOANG[wc.IRAO - 1] / kDegPerRadCoarse;
    GETGAM(h.GAMRLI, theta, clin, h.RMASRT, h.RSLOPE, h.TQFAC, h.BLGFAC, cquad, L, t.LKEEL(), t.TKEEL(), t.DKEEL());
    if (wc.IRAO == wc.BIGWVS) {
      PascomRecord& pc = pascom();
      pc.ROLGAM = h.GAMRLI;
      pc.WFROLF = h.WR;
      pc.ROLSPR = h.GMT * t.DISPL();
      pc.ROLARM = h.VTCRR;
    }
  }
  // 6. Speed component and the guards.
  const float vfwd = t.VFWD();
  // The index falls back to the first heading when IRAO is not positive.
  const float vcomp = vfwd * std::cos((h.RAOANG[wc.IRAO > 0 ? wc.IRAO - 1 : 0] - t.VGLDIR()) / kDegPerRadCoarse);
  // beta and lam become divisors in the loop, so neither sine nor cosine may be exactly zero. With
  // 1e-10 the ratio sin(beta) / beta still comes out as 1.
  if (theta == 0.0f) theta = 1e-10f;
  const float s = std::sin(theta);
  float c = std::cos(theta);
  if (c == 0.0f) c = 1e-10f;
  const float one_csg = 1.0f + h.CSG, one_csw = 1.0f + h.CSW;

  for (h.IW = first; h.IW <= last; ++h.IW) {
    INDXUP();
    const float om = h.rl(h.LW), k = h.rl(h.LWK);
    // 1. Frequency parameters.
    const float xl = k * h.XSCALE, xb = k * h.YSCALE, x = k * T;
    const float wenc = om - vcomp * k;
    const float wenc2 = wenc * wenc;
    // 2. Heave and pitch coefficients, corrected for speed.
    float a33, a55, b33, b55;
    DPMAS0(a33, a55, b33, b55, wenc, xl, h.HCONST, h.HMAS0, h.HMSRAT, h.PCONST, h.PMAS0, h.PMSRAT);
    // The pitch force uses the normalised curves PMAS and PDMP instead of a55 and b55, so the
    // speed correction reaches it through these two ratios.
    float ea5 = 1.0f, eb5 = 1.0f;
    if (vfwd != 0.0f) {
      const float a55r = a55, b55r = b55;
      DAMMAS(a33, a55, b33, b55, wenc2, vcomp);
      ea5 = a55 / a55r;
      eb5 = b55 / b55r;
    }
    if (bug) {
      qio::write_line(ed, " ENHANCEMENT FACTORS AND ADDED MASS COEFFS");
      qio::fwrite(ed, "(1X,I5,7E10.4)", {h.IW, om, wenc, ea5, eb5, a33, a55, b33});
    }
    // 3. Wave-number components.
    const float kx = k * c, ky = k * s;
    const float beta = h.BEAM2 * ky, lam = h.SHIPL2 * kx;
    // 4. Depth factors.  In single precision DF3 (about -1/2 in long waves)
    // and the shape factor (X cos X - sin X)/X^2 of the waterplane terms lose
    // their digits to cancellation in very long waves: for a ship-sized box
    // the roll moment is off by about 1% at 100 s, 10% at 150 s and is
    // meaningless beyond some 300 s (pitch, with its small T/GML, some ten
    // times later).  That is the closed form itself in this precision, not
    // the order of its operations; it is kept, since the slope and the energy
    // of such waves are negligible to the motions.
    const float kh = x * h.SDEPTH;
    float df1, df2, df3, df1_hv, df1_rl;
    // Deep-water limits: at kh = 10 tanh differs from 1 by about 4e-9, below float resolution, and
    // cosh in the other branch would overflow near 89. df2 is the wave decay averaged over the
    // draft; df3 is the depth-weighted average with a minus sign.
    if (kh > 10.0f) {
      df1 = std::exp(-x);
      df2 = (1.0f - df1) / x;
      df3 = ((1.0f + x) * df1 - 1.0f) / (x * x);
      df1_hv = std::exp(-k * deff);
      df1_rl = std::exp(-k * deff_rl);
    } else {
      const float ch = std::cosh(kh);
      const float khT = k * (t.DEPTH - T);
      df1 = std::cosh(khT) / ch;
      const float f = std::sinh(khT) / ch;
      df2 = (std::tanh(kh) - f) / x;
      df3 = (x * f + df1 - 1.0f) / (x * x);
      df1_hv = std::cosh(kh - k * deff) / ch;
      df1_rl = std::cosh(kh - k * deff_rl) / ch;
    }
    // 5. Box factors.
    const float sb = std::sin(beta), sl = std::sin(lam);
    const float fac1 = sb * sl / (beta * lam);
    const float f2 = fac1 * df2;
    float f3 = df1_rl * wenc2 / wrl2;
    const float f5 = fac1 * df3;
    // 6. Heave.
    h.cx(h.LHV) = {(df1 - df1_hv * a33 * wenc2 / H) * fac1, fac1 * df1_hv * b33 * wenc / H};
    // 7-8. Surge and sway.
    h.cx(h.LSG) = {df2 * std::cos(lam) * (sb / beta) * c * SDMP(xl) * h.CSG, f2 * c * one_csg};
    const float sdmp_b = SDMP(xb);
    h.cx(h.LSW) = {df2 * std::cos(beta) * (sl / lam) * s * sdmp_b * h.CSW, f2 * s * one_csw};
    // 9. Yaw.
    const float cy = df2 / (r * h.GML * k);
    const float fkf_lb = YAWFKF(lam, beta), fkf_bl = YAWFKF(beta, lam);
    const float yr = -cy * (fkf_lb - h.BLRAT2 * fkf_bl);
    const float yi = -cy * (s * YAWDRG(lam, beta) - c * YAWDRG(beta, lam));
    h.cx(h.LYA) = {yr * one_csw, -yi * sdmp_b * h.CSW};
    // 10. Roll.
    const float bl = beta * lam;
    float twpc = 3.0f * wc.G * h.WPMT * s * fkf_bl / (h.RRMT * bl);
    const float m = twpc * df1_rl * (wenc2 / wrl2) * h.RMAS1 / h.ROLI;
    const float arm = (a_r * df2 - d_r * df3) * s * fac1;
    h.cx(h.LRL) = {-twpc * p * RDMP(xb) * f3, twpc * df1 - m + one_csw * arm};
    // 11. Pitch.
    twpc = 3.0f * wc.G * h.WPML * c * fkf_lb / (h.PRMT * bl);
    // f3 was referred to WRL for roll; w refers it to WPL instead, so this must stay after the
    // roll force.
    f3 *= w;
    h.cx(h.LPT) = {twpc * p * PDMP(xl) * f3 * eb5,
                   -(twpc * (df1 - f3 * ea5 * PMAS(xl, h.PMSRAT)) + (a_p * f2 - d_p * f5) * c)};
    if (bug) qio::fwrite(ed, "(1X,7E10.4)", {df1, df2, df3, df1_hv, df1_rl, fac1, twpc});
  }

  if (chr) {
    // The beam-sea roll damping at the natural roll period.
    h.TQFAC = std::fabs(h.cx(kLcnRol + h.JR - 1).imag());
    if (t.LSLPHT <= 0) {
      float khr = 0.0f;
      WAVVEC(h.WCONST * h.WR, khr, ed);
      // With khr as wave number times depth, this is wave number times half the height: khr 2,
      // height 4 and depth 100 give a slope of 0.04.
      h.RSLOPE = khr * t.SLPHT / (2.0f * t.DEPTH);
    } else {
      h.RSLOPE = t.SLPHT / kDegPerRadCoarse;
    }
    // A zero bilge radius gives a factor of 1; a radius one tenth of the diagonal gives 0.9 to the
    // fifth, about 0.59.
    const float bg = 1.0f - t.BILGR() / std::sqrt(h.BEAM2 * h.BEAM2 + h.VTCRR * h.VTCRR);
    h.BLGFAC = bg * bg * bg * bg * bg;
    h.RMASRT = h.RMAS1 / h.ROLI;
    GETGAM(h.GAMRLI, kHalfPi, clin, h.RMASRT, h.RSLOPE, h.TQFAC, h.BLGFAC, cquad, L, t.LKEEL(), t.TKEEL(),
           t.DKEEL());
    // Kept apart because later force passes overwrite GAMRLI for their own heading, while the
    // motion page prints the beam-sea value.
    h.GAMROL = h.GAMRLI;
    t.VFWD() = vfwd_saved;
  }
}
