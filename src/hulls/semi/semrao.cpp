// Motion RAOs of the member hull from the stored forces: SEMRAO.
#include <cmath>
#include <utility>

#include "hulls/semi/semi_hull.h"
#include "hulls/semi/simcom.h"
#include "session/case_record.h"
#include "vessel/vessel_work.h"
#include "vessel/wave_grid.h"
#include "vexnal/constants.h"

void SEMRAO() {
  const TPCM& t = tpcm();
  HimemRecord& h = himem();
  const WavcomRecord& wc = wavcom();
  const SimcomRecord& s = simcom();
  const float G = wc.G;
  const bool needscale = tendon_case(t.SIMTYP);
  // The displaced volume of the input displacement, the one in the scales of
  // the stored roll, pitch and yaw moments: a pull-down adds displacement but
  // must not scale the RAOs.
  const float VOLIN = t.DISPL() * 1000.0f / t.DWATR;
  const float PFCTLP = (t.LPTPRD() == 1 || needscale) ? G * std::fabs(h.GML) * VOLIN / h.PRMT : 1.0f;
  const float RFCTLP = (t.LRLPRD() == 1 || needscale) ? G * std::fabs(h.GMT) * VOLIN / h.RRMT : 1.0f;
  const float HFCTLP = ((t.LHVPRD() == 1 || needscale) && t.AWP() > 0.0f) ? G * t.AWP() / h.HC : 1.0f;
  // Surge and sway of the virtual masses (structural plus added mass).
  const float GPSG = G * VOLIN / h.SGMAS;
  const float GPSW = G * VOLIN / h.SWMAS;
  const float YAWFAC = G * std::fabs(h.GML) * VOLIN / h.YAWI;  // |GML|, as in the moment scale
  const float WH2 = h.WH * h.WH, WP2 = h.WP * h.WP, WR2 = h.WR * h.WR;
  const float W2SCAL = G / std::pow(h.DELTA, 0.3333333f);
  const float raoang = h.RAOANG[wc.IRAO > 0 ? wc.IRAO - 1 : 0];
  const float VCOMP = t.VFWD() * std::cos((raoang - t.VGLDIR()) / kDegPerRadRounded);
  const bool full_drag = t.SQLFRC == 1;

  // A single-degree-of-freedom oscillator: WN^2 over its complex denominator
  // (an exactly zero real part becomes 1E-10, as in the RAO step of the
  // force iteration).
  auto denominator = [&](float wn2, float wn, float gam, std::int32_t user, float we, float we2) {
    float qr = wn2 - we2;
    if (qr == 0.0f) qr = 1e-10f;
    const float qi = (!full_drag || user == 1) ? gam * we * wn : 0.0f;
    return cfloat(qr, qi);
  };

  for (h.IW = 1; h.IW <= t.NWP; ++h.IW) {
    INDXUP();
    const float k = std::as_const(h).rl(h.LWK);
    const float we = std::as_const(h).rl(h.LW) - k * VCOMP;
    const float we2 = we * we;
    cfloat& sg = h.cx(h.LSG);
    cfloat& sw = h.cx(h.LSW);
    cfloat& hv = h.cx(h.LHV);
    cfloat& rl = h.cx(h.LRL);
    cfloat& pt = h.cx(h.LPT);
    cfloat& yw = h.cx(h.LYA);
    if (h.WH > 0.0f)
      hv = hv * WH2 / denominator(WH2, h.WH, s.GAMHV, t.LHVDMP(), we, we2);
    else
      hv = -hv * W2SCAL / we2;
    sg = -GPSG * k * sg / we2;
    sw = -GPSW * k * sw / we2;
    if (h.WP > 0.0f)
      pt = k * WP2 * pt / denominator(WP2, h.WP, s.GAMPT, t.LPTDMP(), we, we2);
    else
      pt = -pt * k * W2SCAL / we2;
    if (h.WR > 0.0f)
      rl = k * WR2 * rl / denominator(WR2, h.WR, s.GAMRL, t.LRLDMP(), we, we2);
    else
      rl = -rl * k * W2SCAL / we2;
    yw = -YAWFAC * k * yw / we2;
    hv *= HFCTLP;
    rl *= RFCTLP;
    pt *= PFCTLP;
  }
}
