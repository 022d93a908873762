/*
 * Converts stored wave forces into motions by multiplying each response by the transfer function
 * of a damped oscillator. SHPFRC must have run for the same heading just before, since it supplies
 * both the forces and GAMRLI. Results overwrite the forces, so a second call would apply the
 * oscillators twice.
 */
#include "hulls/ship/ship_raos.h"

#include <cmath>
#include <complex>

#include "hulls/ship/ship_coefficients.h"
#include "session/case_record.h"
#include "vessel/vessel_work.h"
#include "vessel/wave_grid.h"
#include "vexnal/constants.h"

void SHPRAO() {
  const TPCM& t = tpcm();
  const WavcomRecord& wc = wavcom();
  HimemRecord& h = himem();
  using cf = std::complex<float>;

  const float vfwd = t.VFWD();
  const float v = vfwd * std::cos((h.RAOANG[wc.IRAO - 1] - t.VGLDIR()) / kDegPerRadCoarse);
  // Inputs taken once per call.
  const bool user_hv_t = t.LHVPRD() != 0, user_pt_t = t.LPTPRD() != 0, user_rl_t = t.LRLPRD() != 0;
  const bool user_hv_d = t.LHVDMP() != 0, user_pt_d = t.LPTDMP() != 0, user_rl_d = t.LRLDMP() != 0;
  // Percent of critical becomes the rate 2 * fraction * frequency: 5 percent at 0.5 rad/s gives
  // 0.05.
  const float gh = 0.02f * t.HVDAMP() * h.WH, gp = 0.02f * t.PTDAMP() * h.WP, gr = 0.02f * t.RLDAMP() * h.WR;
  const float wh2 = h.WH * h.WH, wp2 = h.WP * h.WP, wr2 = h.WR * h.WR;
  const float one_csg = 1.0f + h.CSG, one_csw = 1.0f + h.CSW;
  const float yaw_ratio = h.PRMT / h.YAWI;

  const int nwp = t.NWP;
  for (h.IW = 1; h.IW <= nwp; ++h.IW) {
    INDXUP();
    const float om = h.rl(h.LW), k = h.rl(h.LWK);
    // 1-2. Encounter frequency and the heave/pitch coefficients.
    const float wenc = om - v * k;
    const float wenc2 = wenc * wenc;
    const float xl = k * h.XSCALE, xb = k * h.YSCALE;
    float a33, a55, b33, b55;
    DPMAS0(a33, a55, b33, b55, wenc, xl, h.HCONST, h.HMAS0, h.HMSRAT, h.PCONST, h.PMAS0, h.PMSRAT);
    if (vfwd != 0.0f) DAMMAS(a33, a55, b33, b55, wenc2, v);
    // 3. Heave.
    const float m = h.HVM1 + a33;
    // A user period fixes the resonance; otherwise it shifts with the added mass at each encounter
    // frequency. Frequency and damping can be overridden independently.
    float w02 = user_hv_t ? wh2 : h.HC / m;
    float g = user_hv_d ? gh : b33 / m;
    h.cx(h.LHV) = h.cx(h.LHV) * w02 / cf(w02 - wenc2, g * wenc);
    // 4. Pitch.
    const float ip = h.PTCH1 + a55;
    g = user_pt_d ? gp : b55 / ip;
    w02 = user_pt_t ? wp2 : h.PRMT / ip;
    // Near zero encounter frequency the oscillator factor tends to 1, leaving k times the
    // normalised moment, the slow-wave limit.
    h.cx(h.LPT) = h.cx(h.LPT) * (k * w02) / cf(w02 - wenc2, g * wenc);
    // 5-7. Surge, sway and yaw (sharing the sway denominator).
    const float sd = SDMP(xl) * wenc2;
    // No restoring term appears in these motions, so the denominators hold just inertia and
    // damping.
    const cf dsg(-wenc2 * one_csg, sd * h.CSG);
    const cf dsw(-wenc2 * one_csw, sd * h.CSW);
    h.cx(h.LSG) = h.cx(h.LSG) * (wc.G * k) / dsg;
    h.cx(h.LSW) = h.cx(h.LSW) * (wc.G * k) / dsw;
    h.cx(h.LYA) = h.cx(h.LYA) * (k * yaw_ratio) / dsw;
    // 8. Roll, without the bilge-keel inertia.
    const float ir = h.ROL1 + h.RMAS0 * RMAS(xb);
    w02 = user_rl_t ? wr2 : h.RRMT / ir;
    g = user_rl_d ? gr : h.GAMRLI * h.WR;
    h.cx(h.LRL) = h.cx(h.LRL) * (k * w02) / cf(w02 - wenc2, g * wenc);
  }
}
