/*
 * Adds the pull of one mooring line on the vessel to running sums of force and moment. The line's
 * direction gives the quasi-static force, and the arm from the moment centre to the fairlead gives
 * its moment. The wave-frequency force builds on the quasi-static one and its moment on the
 * finished wave force, so the steps keep this order. Turning to vessel axes comes last, just
 * before the sums.
 */
#include "export/cumlod.h"

#include <cmath>
#include <span>

#include "session/case_record.h"
#include "sysutl/stop.h"
#include "vexnal/matrix.h"

using C = std::complex<float>;

void CUMLOD(int SIGPEK, float VANGLE, float PANGLE, float TPTENQ, int ILIN, float CF, float SF, C CROL, C CPIT, C CYAW,
            const float* ROTVES, bool ROTREQ, C CTOPFP, NetVesselLoads& net) {
  (void)SIGPEK;
  const TPCM& c = tpcm();
  qio::check_index(ILIN, 150, "line of the net vessel loads");
  const int i = ILIN - 1;
  // 1-2. Direction from the fairlead towards the anchor, quasi-static force.
  const float XFAC = std::sin(VANGLE) * std::cos(PANGLE);
  const float YFAC = std::sin(VANGLE) * std::sin(PANGLE);
  const float ZFAC = std::cos(VANGLE);
  float RF[3] = {TPTENQ * XFAC, TPTENQ * YFAC, TPTENQ * ZFAC};
  // 3. Fairlead position.
  const float ZFLD = c.RFLD[i][2];
  float XFLD = c.RFLD[i][0], YFLD = c.RFLD[i][1];
  // With CF 0 and SF 1, a fairlead 10 ahead of XSALM on the centreline moves to x = XSALM, y =
  // -10.
  if (c.SIMTYP != 13 && c.LSPM() != 0) {
    const float XTMP = c.RFLD[i][0] - c.XSALM(), YTMP = c.RFLD[i][1];
    XFLD = CF * XTMP + SF * YTMP + c.XSALM();
    YFLD = -SF * XTMP + CF * YTMP;
  }
  // 4-5. Arm from the moment centre, quasi-static moment.
  const float dx = XFLD - c.RMCTRG, dy = YFLD - c.YMCTR, dz = ZFLD - c.ZMCTR;
  float RT[3] = {TPTENQ * (dy * ZFAC - dz * YFAC), TPTENQ * (dz * XFAC - dx * ZFAC),
                 TPTENQ * (dx * YFAC - dy * XFAC)};
  // 6-7. Wave-frequency force: the tension along the line plus the turning
  // of the quasi-static force by the angular motion.
  const C CFXTMQ = CTOPFP * XFAC, CFYTMQ = CTOPFP * YFAC, CFZTMQ = CTOPFP * ZFAC;
  // Minus the cross product of the angular motion and RF; it needs RF before step 9 turns it.
  C CF3[3] = {CFXTMQ - CPIT * RF[2] + CYAW * RF[1], CFYTMQ - CYAW * RF[0] + CROL * RF[2],
              CFZTMQ - CROL * RF[1] + CPIT * RF[0]};
  // 8. Wave-frequency moment.
  C CT3[3] = {dy * CF3[2] - dz * CF3[1], dz * CF3[0] - dx * CF3[2], dx * CF3[1] - dy * CF3[0]};
  // 9. Back to vessel-bound axes.
  if (ROTREQ) {
    const std::span<const float> A(ROTVES, 9);
    float RQTMP[3];
    C CRTMP[3];
    // Each vector is copied first because the product is written over the vector it is formed
    // from.
    for (float* v : {RF, RT}) {
      for (int k = 0; k < 3; ++k) RQTMP[k] = v[k];
      GTPRD(A, std::span<const float>(RQTMP, 3), std::span<float>(v, 3), 3, 3, 1);
    }
    for (C* v : {CF3, CT3}) {
      for (int k = 0; k < 3; ++k) CRTMP[k] = v[k];
      GTPDCX(A, std::span<const C>(CRTMP, 3), std::span<C>(v, 3), 3, 3, 1);
    }
  }
  // 10. Sums.
  net.RFXNET += RF[0];
  net.RFYNET += RF[1];
  net.RFZNET += RF[2];
  net.RTXNET += RT[0];
  net.RTYNET += RT[1];
  net.RTZNET += RT[2];
  net.CFXNTV += CF3[0];
  net.CFYNTV += CF3[1];
  net.CFZNTV += CF3[2];
  net.CTXNTV += CT3[0];
  net.CTYNTV += CT3[1];
  net.CTZNTV += CT3[2];
}
