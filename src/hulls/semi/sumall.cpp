// Member force summation: SUMALL and PARTWY.
#include <cmath>
#include <span>

#include "hulls/semi/semi_hull.h"
#include "hulls/semi/simcom.h"
#include "session/case_record.h"
#include "sysutl/units.h"
#include "vessel/vessel_work.h"
#include "vexnal/matrix.h"
#include "vexnal/vecpac.h"

namespace {
const cfloat kImagUnit(0.0f, 1.0f);
}  // namespace

void PARTWY(const float* RIN, float* ROUT, float ALEN) {
  for (int i = 0; i < 3; ++i) ROUT[i] = ALEN * RIN[i];
}

void SUMALL(cfloat* CFORCE, cfloat* CMOMT, float WAVK, float WKX, float WKY, float WENC, float EXTAMP, float WVAMP,
            int DRGFLG, float FORSCL, float VCUR2, int WETMEM, cfloat CSGRAO, cfloat CSWRAO, cfloat CHVRAO,
            cfloat CRLRAO, cfloat CPTRAO, cfloat CYWRAO) {
  const TPCM& t = tpcm();
  const HimemRecord& h = himem();
  const SimcomRecord& s = simcom();
  const bool drag = DRGFLG != 0;
  const int ncyl = t.NCYL;
  const int io = t.EDUNIT;
  const cfloat rpy[3] = {CRLRAO, CPTRAO, CYWRAO};
  for (int i = 0; i < ncyl; ++i) {
    // 1. The member.
    const float L = s.CYLLEN[i];
    // A member the characterization found dry has no wetted length and
    // carries nothing (one standing on the waterline would otherwise get an
    // end-face drag term at its base).
    if (L == 0.0f) continue;
    float b[3] = {t.RCYLB[i][0], t.RCYLB[i][1], t.RCYLB[i][2]};
    float d[3] = {s.DIRVEC[i][0], s.DIRVEC[i][1], s.DIRVEC[i][2]};
    const float rperp = std::sqrt(d[0] * d[0] + d[1] * d[1]);
    float kv[2] = {WKX, WKY};
    cfloat basvel[3] = {0.0f, 0.0f, 0.0f};
    cfloat cangle[3] = {0.0f, 0.0f, 0.0f};
    bool top_drag = false;

    // 2. Drag mode: base velocity and rotations in the member frame.
    if (drag) {
      const float b1 = b[0], b2 = b[1], b3 = b[2];
      const cfloat qx = CSGRAO + (b3 - h.VTCRP) * CPTRAO - b2 * CYWRAO;
      const cfloat qy = CSWRAO + (b1 - h.XCRYW) * CYWRAO - (b3 - h.VTCRR) * CRLRAO;
      const cfloat qz = CHVRAO + b2 * CRLRAO - (b1 - h.XCRPT) * CPTRAO;
      basvel[0] = kImagUnit * WENC * qx;
      basvel[1] = kImagUnit * WENC * qy;
      basvel[2] = kImagUnit * WENC * qz;
      const float theta = -std::acos(d[2]);
      const float phi = (d[0] == 0.0f && d[1] == 0.0f) ? 0.0f : -std::atan2(d[1], d[0]);
      const float ct = std::cos(theta), st = std::sin(theta), cp = std::cos(phi), sp = std::sin(phi);
      // By columns: element (row j, column k) at [j + 3k].
      const float frame[9] = {ct * cp, sp, -st * cp, -ct * sp, cp, st * sp, st, 0.0f, ct};
      CMATPD(std::span<const float>(frame, 9), std::span<const cfloat>(rpy, 3), std::span<cfloat>(cangle, 3), 3, io);
      top_drag = t.TOPTYP[i] == 0;
    }

    // 3. Heights from the still-water level.
    const float b1k = b[0], b2k = b[1], b3k = b[2];
    b[2] = b[2] - h.EDRAFT;

    // 4. Into the member-plane frame (a member along -x is turned by a half
    // turn, so that its axis has a non-negative x component like every other).
    const bool turn = d[1] != 0.0f || (d[0] < 0.0f && rperp > 0.0f);
    float cs = 1.0f, sn = 0.0f;
    if (turn) {
      cs = d[0] / rperp;
      sn = d[1] / rperp;
      const float rot[4] = {cs, -sn, sn, cs};  // rows (c, s'), (-s', c) by columns
      MATPRD(std::span<const float>(rot, 4), std::span<const float>(b, 2), std::span<float>(b, 2), 2, io);
      MATPRD(std::span<const float>(rot, 4), std::span<const float>(d, 2), std::span<float>(d, 2), 2, io);
      MATPRD(std::span<const float>(rot, 4), std::span<const float>(kv, 2), std::span<float>(kv, 2), 2, io);
      CMATPD(std::span<const float>(rot, 4), std::span<const cfloat>(basvel, 2), std::span<cfloat>(basvel, 2), 2, io);
      d[1] = 0.0f;
    }

    // 5. The member's line integrals.
    cfloat cfrc[3], cmom[3], cwpfrc, cqdbot, cqdtop;
    int pierce = 0;
    MEMFRC(L, b, d, kv[0], kv[1], WAVK, t.DEPTH, cfrc, cmom, io, t.NBUG, WETMEM, VCUR2, basvel, DRGFLG, cangle[1],
           cangle[0], WENC, qio::kKeyboardUnit, EXTAMP, WVAMP, pierce, cwpfrc, top_drag, cqdbot, cqdtop);

    // 6. Back to vessel axes.
    if (turn) {
      const float inv[4] = {cs, sn, -sn, cs};  // rows (c, -s'), (s', c) by columns
      MATPRD(std::span<const float>(inv, 4), std::span<const float>(b, 2), std::span<float>(b, 2), 2, io);
      MATPRD(std::span<const float>(inv, 4), std::span<const float>(d, 2), std::span<float>(d, 2), 2, io);
      CMATPD(std::span<const float>(inv, 4), std::span<const cfloat>(cfrc, 2), std::span<cfloat>(cfrc, 2), 2, io);
      CMATPD(std::span<const float>(inv, 4), std::span<const cfloat>(cmom, 2), std::span<cfloat>(cmom, 2), 2, io);
    }

    // 7. No drag along, nor drag moment about, the axis the member lies along.
    const int md = t.MEMDIR[i];
    if (drag && md >= 1 && md <= 3) {
      cfrc[md - 1] = 0.0f;
      cmom[md - 1] = 0.0f;
    }

    // 8. Moment about the midpoint of the wetted length.
    float rtemp[3];
    PARTWY(d, rtemp, 0.5f * L);
    cfloat tmp[3];
    CXPROD(rtemp, cfrc, tmp);
    for (int k = 0; k < 3; ++k) cmom[k] -= tmp[k];

    if (!drag) {
      // 9. Inertia coefficients, waterplane term, area.
      CMATPD(std::span<const float>(&s.FRCCOF[i][0][0], 9), std::span<const cfloat>(cfrc, 3), std::span<cfloat>(cfrc, 3),
             3, io);
      CMATPD(std::span<const float>(&s.MNTCOF[i][0][0], 9), std::span<const cfloat>(cmom, 3), std::span<cfloat>(cmom, 3),
             3, io);
      if (t.DRAG_ONLY == 1) cwpfrc = 0.0f;
      if (pierce != 0) {
        cfrc[2] += cwpfrc;
        cmom[0] += (rtemp[1] - kImagUnit * WKY * s.MRWPG2[i]) * cwpfrc;
        cmom[1] -= (rtemp[0] - kImagUnit * WKX * s.MPWPG2[i]) * cwpfrc;
      }
      const float sc = FORSCL * t.XAREA[i];
      for (int k = 0; k < 3; ++k) {
        cfrc[k] *= sc;
        cmom[k] *= sc;
      }
    } else {
      // 10. Drag coefficients and end faces.
      const float ea = t.XAREA[i] * t.CYLCD[i][2];
      cqdbot *= ea;
      cqdtop *= ea;
      cfloat fb[3], ft[3];
      for (int k = 0; k < 3; ++k) {
        const float cf = FORSCL * s.DRGFCF[i][k];
        cfrc[k] *= cf;
        cmom[k] *= cf;
        fb[k] = FORSCL * cqdbot * d[k];
        ft[k] = FORSCL * cqdtop * d[k];
        cfrc[k] += fb[k] + ft[k];
      }
      cfloat mb[3], mt[3];
      CXPROD(rtemp, fb, mb);
      CXPROD(rtemp, ft, mt);
      for (int k = 0; k < 3; ++k) cmom[k] = cmom[k] - mb[k] + mt[k];
    }

    // 11. Moment about the base again.
    CXPROD(rtemp, cfrc, tmp);
    for (int k = 0; k < 3; ++k) cmom[k] += tmp[k];

    // 12. Moments about the rotation centres.
    {
      const float q1 = b1k - h.XCRPT, q3 = b3k - h.VTCRP;
      cmom[1] += q3 * cfrc[0] - q1 * cfrc[2];
    }
    {
      const float q1 = b1k - h.XCRYW, q2 = b2k, q3 = b3k - h.VTCRR;
      cmom[0] += q2 * cfrc[2] - q3 * cfrc[1];
      cmom[2] += q1 * cfrc[1] - q2 * cfrc[0];
    }

    // 13.
    for (int k = 0; k < 3; ++k) {
      CFORCE[k] += cfrc[k];
      CMOMT[k] += cmom[k];
    }
  }
}
