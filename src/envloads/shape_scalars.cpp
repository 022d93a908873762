// The vessel-shape scalars and the pressure constants.
#include "envloads/shape_scalars.h"

#include <algorithm>
#include <cmath>

#include "analysis/equilibrium.h"
#include "envloads/current_profile.h"
#include "envloads/effective_current.h"
#include "envloads/sines.h"
#include "session/case_record.h"
#include "vessel/wave_grid.h"
#include "vexnal/constants.h"
#include "vexnal/flags.h"
#include "vexnal/members.h"

namespace {

// Half-angle of a waterline end from its shape factor.
void end_angle(float factor, float& sine, float& angle, float& cotangent) {
  // The limit is about 1 / 0.36, where the sine reaches 1 and asin would leave its domain; blunter
  // ends count as square. A factor of 1 gives sine 0.6, angle 0.6435 and cotangent 1.333.
  if (factor < 2.77777f) {
    sine = std::sqrt(0.36f * factor);
    angle = std::asin(sine);
    cotangent = 1.0f / std::tan(angle);
  } else {
    sine = 1.0f;
    angle = kHalfPi;
    cotangent = 0.0f;
  }
}

void force_polar(int on, float x, float y, float& magnitude, float& direction) {
  if (on == 1) {
    magnitude = std::sqrt(x * x + y * y);
    // A zero force keeps the direction it had, which does no harm to sums weighted by the
    // magnitude; a switched-off force clears both.
    if (magnitude != 0.0f) direction = std::atan2(y, x);
  } else {
    magnitude = 0.0f;
    direction = 0.0f;
  }
}

}  // namespace

void CFPREP() {
  TPCM& t = tpcm();
  EquilbRecord& q = equilb();
  WavcomRecord& wv = wavcom();
  q.YAWARM = t.XSALM();
  const float kilotons = t.NUNTS == 1 ? t.DWTONS() * 0.000984207f : t.DWTONS() * 0.00044642901f;
  if (kilotons >= 140.0f) {
    t.SIZE() = 1.0f;
  } else if (kilotons <= 80.0f) {
    t.SIZE() = 0.0f;
  } else {
    // Linear between the two limits: with NUNTS 1, a DWTONS of 120000 gives 118.1 and a SIZE of
    // 0.635.
    t.SIZE() = (kilotons - 80.0f) / 60.0f;
  }
  const float ratio = t.LWL() / t.BWL();
  const float ratio2 = ratio * ratio;
  float a = 0.0f;
  int onewrn = 0;
  ELPCOF(ratio2, ratio2, 0, 1, a, t.EDUNIT, 5, onewrn, 0);
  t.MUNKFAC1() = 1.0f + a / (2.0f - a);
  q.WSCALE = std::sqrt(wv.G / t.LWL());
  // The current coefficients read this ratio later, and COFLD does not renew it when the draft
  // changes.
  SINES.HOVERD = t.DEPTH / t.DRAFT();
  wv.BEAMCF = wv.RANCOF * t.LWL();
  wv.BOWCF = wv.RANCOF * t.BWL();
  end_angle(t.BOWFAC(), q.SINBOW, q.BOWANG, q.COTBOW);
  end_angle(t.STRNFC(), q.SINSTN, q.STRNAN, q.COTSTN);
  q.BLRAT0 = t.BWL() / t.LWL();
  const float A = 0.5f * q.BLRAT0;
  // The two length ratios are held at 0 when long, fine ends would take up more than the whole
  // length. For a beam-to-length ratio of 0.2 and a cotangent of 1.333 LEFRAT is 0.733.
  q.LEFRAT = std::max(0.0f, 1.0f - q.BLRAT0 * q.COTBOW);
  q.LEFRT2 = std::max(0.0f, 1.0f - A * (q.COTBOW + q.COTSTN));
  q.BOWARM = 0.5f * (1.0f - A * q.COTBOW);
  q.STRNRM = 0.5f * (1.0f - A * q.COTSTN);
  q.MOMCOF = A * ((1.0f - A * q.COTBOW) * q.COTBOW - A);
  force_polar(t.AUXFRC(), t.XVFRC(), t.YVFRC(), q.FEXTRN, q.PHIFEX);
  force_polar(t.AXFC2(), t.XVFRC2(), t.YVFRC2(), q.FXTRN2, q.PHIFX2);
  force_polar(t.AXFC3(), t.XVFRC3(), t.YVFRC3(), q.FXTRN3, q.PHIFX3);
  // Cleared first, so a switched-off or zero positioning force leaves no old value behind.
  q.FDPTOT = 0.0f;
  q.PHIFDP = 0.0f;
  if (BITVAL(t.DPRFLG(), 1) == 1) {
    q.FDPTOT = std::sqrt(t.DPXFRC() * t.DPXFRC() + t.DPYFRC() * t.DPYFRC());
    if (q.FDPTOT != 0.0f) q.PHIFDP = std::atan2(t.DPYFRC(), t.DPXFRC());
  }
  COFLD();
}

void COFLD() {
  const TPCM& t = tpcm();
  const WavcomRecord& wv = wavcom();
  const float c = t.NUNTS == 1 ? 0.00013213f : 0.0014224f;
  // Both factors are cleared before the switches are tested, and a source counts only when its
  // switch is exactly 1.
  SINES.CURCOF = 0.0f;
  SINES.WNDCOF = 0.0f;
  if (t.LWIND == 1) SINES.WNDCOF = t.WNDFAC() * wv.RHOAIR * c * t.WNDSPD * t.WNDSPD;
  if (t.LCURNT == 1) {
    // The speed is averaged over the draft first and squared afterwards. DRAFT is read afresh at
    // each call because NETFOR changes it temporarily.
    const float V = AVGCUR(t.DEPTH, t.DRAFT(), t.LCSTCR, CURPROF.VELIPF, CURPROF.DPTHIPF, t.CURSPD,
                           CURPROF.NCURNTPF);
    SINES.CURCOF = (t.DWATR / wv.G) * t.CURFAC() * c * V * V;
  }
}
