// Mooring loads at the four turnaround points of one envelope level: the
// section VIa heading, the reaction at each point (six degrees of freedom for
// the spar and the tension-leg platform, planar otherwise) with the line
// current load and the auxiliary forces, the snapshot load table, the points
// of largest and smallest mooring force with their line geometry, the copies
// of the typical level and the optional buoy responses.
#include <array>
#include <cmath>
#include <span>

#include "analysis/buoy_cycle.h"
#include "analysis/equilibrium.h"
#include "analysis/plane_helpers.h"
#include "lfreport/lowlod_state.h"
#include "lfreport/turnaround_loads.h"
#include "linedyn/line_dynamics.h"
#include "linestatics/line_tables.h"
#include "linestatics/mooring_reaction.h"
#include "linestatics/mooring_reaction6.h"
#include "session/case_record.h"
#include "sysutl/fmt.h"
#include "sysutl/screen.h"

namespace lfreport {

namespace {

// Per-line scratch of the six-degree-of-freedom reaction (loads only, no
// line energy).
struct ReactionScratch {
  float TOPTH[150], TOPTZ[150], TOPTT[150], TOPAN[150], BOTLIN[150], BOTAN[150], BOTTZ[150], BOTTH[150];
  std::array<float, 9> EPSROT{}, TRIMHL{}, ASMCOR{}, ROTVO{}, ZROTL{};
  float EPS[6] = {};
};

}  // namespace

void six_dof_reaction(float* RVES, float ZVES, const float* XVECQ, const float* ROTDRQ, float ROTVLQ, float ROTMDQ,
                      float PSI, int IEQSET, float* RANCP, float* ANGDPP, float* ZANCP, int& IOFLAG, float* F,
                      float* T) {
  TPCM& t = tpcm();
  LincomRecord& L = LINCOM;
  static ReactionScratch w;
  float pit = 0, rol = 0, yaw = 0, tg[3] = {}, fv[3] = {}, tv[3] = {}, erg = 0;
  int spnerr = 0;
  const float v0 = t.VESAN0();
  FMOOR2(pit, rol, yaw, F[0], F[1], F[2], tg[0], tg[1], tg[2], fv[0], fv[1], fv[2], tv[0], tv[1], tv[2], erg,
         std::span<const float>(RVES, 2), v0, v0, L.HLOD, t.ANGDEP, std::span<float>(ANGDPP, 150), ZVES,
         std::span<const float>(ROTDRQ, 3), ROTVLQ, ROTMDQ, L.MIDLYR, L.DLAYER, t.NLAYER, t.ZSPAN, 0, w.EPSROT,
         w.TRIMHL, false, w.EPS, w.ASMCOR, L.ANCDST, L.TOPTEN, L.BOTLEN, L.TOPANG, L.BOTANG, IOFLAG, spnerr,
         L.TT_SPLINE_DERIV, L.ZDIST_ARR, w.TOPTH, w.TOPTZ, w.TOPTT, w.TOPAN, w.BOTLIN, w.BOTAN, w.BOTTZ, w.BOTTH, {},
         L.RANC, std::span<float>(RANCP, 150), std::span<float>(ZANCP, 150), t.RFLD, L.LINEID, 1, t.NLIN, t.NUMTAB(),
         t.RMCTRG, t.YMCTR, t.ZMCTR, L.TOTWT, t.ANCHGT, w.ROTVO, w.ZROTL, 0.0f, 0.0f, t.VKG(), t.NBUG0, t.EDUNIT, 5,
         IEQSET, t.XSALM(), t.LSPM() != 0, t.DRAFT(), t.TENDON_FLG, LineEnergy::Skipped);
  // FMOOR2 sums the moment in the platform's own axes, which tilt with it.
  float m[3];
  moment_in_heading_axes(tv, XVECQ + 3, v0, PSI, m);
  for (int k = 0; k < 3; ++k) T[k] = m[k];
}

void vi_a_heading() {
  const TPCM& t = tpcm();
  PAGE(t.IUNIT, t.EDUNIT, 1, 99);
  qio::fwrite(t.IUNIT,
              "(2X,'**',72X,'**',/,2X,'*********  VIa.  Low-Frequency Maximum/Minumum Li',"
              "'ne Loads Summary   ********',/,2X,'**',72X,'**')",
              {});
}

namespace {
BuoyResponse g_buoy = &BUYDYN;
}  // namespace

BuoyResponse bind_buoy_response(BuoyResponse f) {
  const BuoyResponse old = g_buoy;
  g_buoy = f != nullptr ? f : &BUYDYN;
  return old;
}

namespace {

// The steady load handed to the buoy response at a point (heading psi).
void buoy_response(const PointLoads& P, float psi) {
  const TPCM& t = tpcm();
  const LincomRecord& L = LINCOM;
  float fx = P.F[0], fy = P.F[1], tx = P.T[0], ty = P.T[1];
  if (t.LCURML != 0 && t.LCURNT != 0) {
    const float a = L.CURF_ANG_LINS - psi;
    fx -= L.FCURNT_LNS * std::cos(a);
    fy -= L.FCURNT_LNS * std::sin(a);
    tx -= L.XYCRMG * std::sin(a);
    ty += L.XYCRMG * std::cos(a);
  }
  const float fz = 0.0f;
  g_buoy(-fx, -fy, -fz, -tx, -ty, -P.T[2]);
}

void buoy_responses(const LowlodState& s, int L) {
  TPCM& t = tpcm();
  EquilbRecord& e = equilb();
  LincomRecord& lc = LINCOM;
  const OutcomRecord& o = outcom();
  const int n = t.NLIN;
  const int iunit = t.IUNIT, lspm = t.LSPM();
  const float x = e.XCGVAR, y = e.YCGVAR, v = e.VESANG, z = e.ZCGVAR;
  static float rancp[150], angdpp[150], ranc[150], angdep[150];
  auto move_to = [&](const float* p) {
    e.XCGVAR = p[0];
    e.YCGVAR = p[1];
    e.VESANG = p[2];
  };
  move_to(o.GXMAXQ[L - 1]);
  for (int i = 0; i < n; ++i) {
    rancp[i] = lc.RANCP[i];
    angdpp[i] = lc.ANGDPP[i];
    ranc[i] = lc.RANC[i];
    angdep[i] = t.ANGDEP[i];
  }
  if (t.IUNIT == 1) t.IUNIT = 21;
  buoy_response(s.P[0], e.VESANG);
  for (int i = 0; i < n; ++i) {
    lc.RANC[i] = ranc[i];
    t.ANGDEP[i] = angdep[i];
  }
  move_to(o.GXMINQ[L - 1]);
  buoy_response(s.P[2], e.VESANG);
  t.IUNIT = iunit;
  t.LSPM() = lspm;
  e.ZCGVAR = z;
  e.XCGVAR = x;
  e.YCGVAR = y;
  e.VESANG = v;
  for (int i = 0; i < n; ++i) {
    lc.RANCP[i] = rancp[i];
    lc.ANGDPP[i] = angdpp[i];
    lc.RANC[i] = ranc[i];
    t.ANGDEP[i] = angdep[i];
  }
}

}  // namespace

void choose_load_points(const float* S2, int& IMAXID, int& IMINID) {
  // The extremes of x and of y are often one corner of the envelope (a sea
  // along an axis, or 45 degrees off the platform's axes), found by two
  // searches whose loads part by rounding alone: rounding must not choose
  // between them (a heading and that heading a turn later would name the
  // point differently).  Loads within a part in ten thousand of each other
  // count as a tie.
  constexpr float kTie = 1e-4f;
  const auto above = [](float a, float b) { return a > b + kTie * std::fmax(std::fabs(a), std::fabs(b)); };
  int b, c;
  if (above(S2[0], S2[1])) {
    IMAXID = 1, b = 2;
  } else {
    IMAXID = 2, b = 1;
  }
  if (above(S2[3], S2[2])) {
    IMINID = 3, c = 4;
  } else {
    IMINID = 4, c = 3;
  }
  // Across the pairs each pair offers its larger and its smaller load
  // whichever point a tie within it named: so the rounding that ordered a
  // tied pair cannot decide the crossing either.
  const float ftmax1 = std::fmax(S2[0], S2[1]), ftmin1 = std::fmin(S2[0], S2[1]);
  const float ftmax2 = std::fmax(S2[2], S2[3]), ftmin2 = std::fmin(S2[2], S2[3]);
  if (above(ftmax2, ftmax1)) IMAXID = c;
  if (above(ftmin2, ftmin1)) IMINID = b;
}

void turnaround_point_loads(LowlodState& s, int L) {
  TPCM& t = tpcm();
  EquilbRecord& e = equilb();
  OutcomRecord& o = outcom();
  LincomRecord& lc = LINCOM;
  const int l = L - 1;
  if (s.LPRINT) vi_a_heading();

  const bool six = spar_like(t);
  const float VSNGP0 = t.VESAN0();
  const bool SPMFLG = (t.SIMTYP == 15 && t.LOCK_TRT == 1) ? false : t.LSPM() != 0;
  float* const pts[4] = {o.GXMAXQ[l], o.GYMAXQ[l], o.GXMINQ[l], o.GYMINQ[l]};
  float* const R[4] = {lc.RXMAXQ[l], lc.RYMAXQ[l], lc.RXMINQ[l], lc.RYMINQ[l]};
  float* const A[4] = {lc.AXMAXQ[l], lc.AYMAXQ[l], lc.AXMINQ[l], lc.AYMINQ[l]};
  float* const Z[4] = {lc.ZXMAXQ[l], lc.ZYMAXQ[l], lc.ZXMINQ[l], lc.ZYMINQ[l]};
  const int axis[4] = {1, 2, 1, 2}, side[4] = {1, 1, 2, 2};
  float S2[4];

  for (int k = 0; k < 4; ++k) {
    PointLoads& P = s.P[k];
    float* p = pts[k];
    if (six) {
      float XVECQ[6] = {}, ZLEVL = 0, ROTDRQ[3] = {}, ROTVLQ = 0, ROTMDQ = 0;
      XVECUPD(p, XVECQ, ZLEVL, ROTDRQ, ROTVLQ, ROTMDQ);
      // The point's own pose and heading (its search's).
      six_dof_reaction(p, ZLEVL, XVECQ, ROTDRQ, ROTVLQ, ROTMDQ, p[2], 2, R[k], A[k], Z[k], s.IOFLAG, P.F, P.T);
    } else {
      FMOOR(P.F[0], P.F[1], P.F[2], P.T[0], P.T[1], P.T[2], std::span<const float>(p, 2), p[2], VSNGP0, e.TRTNGL,
            e.TRTNG0, lc.HLOD, t.ANGDEP, std::span<float>(A[k], 150), lc.SEPVES, lc.TOPTEN, lc.BOTLEN, lc.TOPANG,
            lc.BOTANG, lc.MIDLYR, lc.RANC, std::span<float>(R[k], 150), t.RFLD, lc.LINEID, 1, t.NLIN, t.NUMTAB(),
            t.RMCTRG, t.YMCTR, t.ZMCTR, t.NBUG0, t.EDUNIT, 5, 2, t.XSALM(), SPMFLG);
    }
    // Current on the lines (its global direction; moments at the mean heading).
    if (t.LCURNT != 0 && t.LCURML != 0) {
      const float th = lc.CURF_ANG_LINS, psi = e.VESANG;
      P.F[0] += lc.FCURNT_LNS * std::cos(th);
      P.F[1] += lc.FCURNT_LNS * std::sin(th);
      P.T[0] += lc.XYCRMB * std::sin(th - psi);
      P.T[1] -= lc.XYCRMB * std::cos(th - psi);
    }
    S2[k] = P.F[0] * P.F[0] + P.F[1] * P.F[1];
    if (t.SIMTYP != 14) S2[k] += P.F[2] * P.F[2];
    if (t.AUXFRC() == 1) TENADJ2(P.F[0], P.F[1], e.VFCANG, VSNGP0, 0);
    LOADVF(&o.LFVARR[0][0], s.r->ROTVES, p[2], L, axis[k], side[k], P.F[0], P.F[1], P.F[2], P.T[0], P.T[1],
           P.T[2]);
  }

  int imax = 2, imin = 4;
  choose_load_points(S2, imax, imin);
  s.IMAXID = imax;
  s.IMINID = imin;
  for (int j = 0; j < 4; ++j) {
    s.GXTRMP[j] = pts[imax - 1][j];
    s.GXTRMM[j] = pts[imin - 1][j];
  }
  for (int i = 0; i < t.NLIN; ++i) {
    lc.RSNPMX[i] = R[imax - 1][i];
    lc.ASNPMX[i] = A[imax - 1][i];
    lc.ZSNPMX[i] = Z[imax - 1][i];
    lc.RSNPMN[i] = R[imin - 1][i];
    lc.ASNPMN[i] = A[imin - 1][i];
    lc.ZSNPMN[i] = Z[imin - 1][i];
  }

  if (L == s.SIGSEL)
    for (int k = 0; k < 4; ++k) s.SIG[k] = s.P[k];

  if (!s.quiet && (t.CATFBK() == 1 || (t.BCTFBK() == 1 && t.SIMTYP == 13))) buoy_responses(s, L);
}

}  // namespace lfreport
