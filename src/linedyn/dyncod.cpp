// The dynamic tension transfer kernel of a mooring line.
#include "linedyn/dyncod.h"

#include <cmath>
#include <limits>

#include "linedyn/catstr.h"
#include "linedyn/foblq.h"
#include "linedyn/line_dynamics.h"
#include "linedyn/lngwav.h"
#include "linedyn/node_motion.h"
#include "linedyn/run_context.h"
#include "linedyn/stiffness.h"
#include "linestatics/catenary.h"
#include "linestatics/line_tables.h"
#include "session/case_record.h"
#include "sysutl/fmt.h"
#include "sysutl/stop.h"
#include "sysutl/units.h"
#include "vexnal/angles.h"
#include "vexnal/constants.h"
#include "vexnal/dialog.h"
#include "vexnal/magnitude.h"
#include "vexnal/tables.h"

namespace {

using C = std::complex<float>;

// The continue/abort question after an inertial-correction warning.
void inertia_query(int edunit) {
  TPCM& c = tpcm();
  ABORT0(edunit, qio::kKeyboardUnit, c.LBACK);
  if (c.LBACK < 0) qio::stop_program(qio::kExitAbort);
}

// A line without horizontal tension is evaluated at the near-vertical floor:
// the caller's tension state is brought to it.
void floor_line_state(int ne) {
  LincomRecord& L = LINCOM;
  if (L.DPHLD > 0.0 && L.DPHLD >= static_cast<float>(ldyn::run().floor)) return;
  TPCM& c = tpcm();
  const int t = L.ITYP - 1;
  L.DPHLD = ldyn::near_vertical(L.DPHLD);
  L.DPHLD2 = (1.0 + L.DHFRAC) * L.DPHLD;
  SCLWLD(L.SCLWT, c.WETWT[t], L.DPHLD, ne);
  SCLWLD(L.SCLWTP, c.WETWT[t], L.DPHLD2, ne);
  BETALD(c.ALPHA[t], L.BETA, L.DPHLD, ne);
  BETALD(c.ALPHA[t], L.BETAP, L.DPHLD2, ne);
}

// Direction of an end-tension gradient (vertical part dz, horizontal part
// dx) as its tangent q = dz/dx with cosine and sine; a gradient without
// horizontal part (a vertical line) is vertical.
void gradient_direction(float dz, float dx, float& q, float& cx, float& cz) {
  if (dx != 0.0f) {
    q = dz / dx;
    cx = COSPHT(q);
    cz = SINPHT(q);
    if (std::isfinite(cz) && cx != 0.0f) return;
  }
  q = std::copysign(std::numeric_limits<float>::max(), dz);
  cx = 0.0f;
  cz = std::copysign(1.0f, dz);
}

// Simpson points of an element of the kernel's integrals (the line's mass
// and drag) of LENGTH out of the line's TOTAL: eight intervals shared out
// over the line by length, at least two pairs of them on an element.  One
// subline takes nine points, two equal sublines five each at the same
// places: a uniform line is integrated alike however it is cut into equal
// sublines (docs/design/tendon-wave-loads.md).
int kernel_points(float LENGTH, float TOTAL) {
  if (!(TOTAL > 0.0f && LENGTH > 0.0f)) return 5;
  if (LENGTH == TOTAL) return 9;  // the whole line
  // The pairs of intervals its share of the eight rounds up to, two to four.
  const double share = 4.0 * static_cast<double>(LENGTH) / static_cast<double>(TOTAL) * (1.0 - 1.0e-6);
  return share > 3.0 ? 9 : share > 2.0 ? 7 : 5;
}

// kernel_points of each of the NE elements of lengths SLEN into POINTS.
void line_kernel_points(const float* SLEN, int NE, int* POINTS) {
  if (NE == 1) {
    POINTS[0] = kernel_points(SLEN[0], SLEN[0]);
    return;
  }
  float total = 0.0f;
  for (int e = 0; e < NE; ++e) total += SLEN[e];
  for (int e = 0; e < NE; ++e) POINTS[e] = kernel_points(SLEN[e], total);
}

}  // namespace

void DYNCOD(int ILIN, double& TX, bool& CATSKP, float WFREQ, float DIAMFC, float /*TFAC*/, C& CYCATP, C& CYCATM,
            C& CYELAP, C& CYELAM, C& CTOPFP, C& CBOTFP, C& CTOPFM, C& CBOTFM, float& STOPFP, float& STOPFM,
            const float* RANCPT, C* CTOPFIP, C* CTOPFIM, C* CXTEND_N, C* C_ADA_END_N, int GETNODEQ, float& XCATP,
            bool WRNFLG) {
  TPCM& c = tpcm();
  LincomRecord& L = LINCOM;
  CatcomRecord& K = catcom();
  ldyn::RunContext& run = ldyn::run();
  qio::check_index(ILIN, 150, "line of the dynamic tension");
  qio::check_index(L.ITYP, 150, "line type of the dynamic tension");
  const int ityp = L.ITYP;
  const int t = ityp - 1;
  const int ne = c.NELEM[t];
  if (ne < 0 || ne > 25) qio::internal_error("element count of a line type outside 0..25");
  const int l = ILIN - 1;
  floor_line_state(ne);
  const float g = case_gravity(tpcm());

  // 1. Mass mode.
  if ((c.SIMTYP != 17 && c.SIMTYP != 14) || c.LEG_WF_LOADS == 1) run.MAS_TYPE = 0;

  // 2-3. Extension and end directions.
  C cxtend = K.CAFLD - K.CABOT;
  float axtend = magnitude(cxtend);
  if (c.TENSRF == 0) {
    L.QF = K.TANARR[l][0];
    L.QB = K.TANARR[l][ne];
    L.FXCOMP = COSPHT(L.QF);
    L.FZCOMP = SINPHT(L.QF);
    L.BXCOMP = COSPHT(L.QB);
    L.BZCOMP = SINPHT(L.QB);
  } else {
    gradient_direction(K.DTFDZF[l], K.DTFDXF[l], L.QF, L.FXCOMP, L.FZCOMP);
    gradient_direction(K.DTBDZB[l], K.DTBDXB[l], L.QB, L.BXCOMP, L.BZCOMP);
  }

  // 4. End motions and horizontal-tension changes.
  const C dxfld = K.CAFLD * L.FXCOMP;
  const C dzfld = K.CAFLD * L.FZCOMP;
  const C dxbot = K.CABOT * L.BXCOMP;
  const C dzbot = K.CABOT * L.BZCOMP;
  const float a = K.DXSDH[l][0];
  const float b = K.DXSDZF[l][0];
  const C delh = (dxfld - b * dzfld) / a + (b * dzbot - dxbot) / a;

  // 5. Initial values.
  float tmpdis = 0.0f, kelint = 0.0f, kelinl = 0.0f;
  const float dwovrg = 0.001f * c.DWATR / g;
  // Per node: the kinetic-energy sums up to it (entry e after element e) and
  // the element's extension at its upper end (entry e-1).  Entries 1..ne and
  // 0..ne-1 are written by the element loop before anything reads them, and
  // the sums start from 0 at entry 0; the rest is never read, so the arrays
  // are not cleared at every call.
  float kelinlN[26], kelintN[26], axtendN[26];
  kelinlN[0] = kelintN[0] = 0.0f;
  CXTEND_N[ne] = K.ZERO;
  C_ADA_END_N[ne] = K.ZERO;

  // 6. Element loop.
  int points[25];
  line_kernel_points(c.SLEN[t], ne, points);
  for (int e = 1; e <= ne; ++e) {
    const int botflg = (L.BOTELM != 0 && e == L.BOTELM) ? 1 : 0;
    c.COFDMP = c.COFDMT[t][e - 1];
    c.COFMAS = c.COFMST[t][e - 1];
    TX = L.DPHLD / static_cast<double>(c.WETWT[t][e - 1]);
    auto node_x = [&](int n) { return dxbot + K.DXSDH[l][n - 1] * delh + K.DXSDZF[l][n - 1] * (dzfld - dzbot); };
    auto node_z = [&](int n) { return dzbot + K.DZSDH[l][n - 1] * delh + K.DZSDZF[l][n - 1] * (dzfld - dzbot); };
    const C dxtop1 = node_x(e), dztop1 = node_z(e);
    const C dxbot1 = node_x(e + 1), dzbot1 = node_z(e + 1);
    const double dqtop = K.TANARR[l][e - 1];
    const double dqbot = K.TANARR[l][e];
    float dissip = 0.0f, disoop = 0.0f, keelmt = 0.0f, keelml = 0.0f, keoop = 0.0f;
    float adamax = 0.0f, adatop = 0.0f, lontop = 0.0f;
    C ctxacc, ctzacc;
    CATDMP(TX, dqtop, dqbot, dissip, disoop, keelmt, keelml, keoop, 0.0f, 0.0f, points[e - 1], dxtop1 - dxbot1,
           dztop1 - dzbot1, dxbot1, dzbot1, adamax, adatop, lontop, c.NBUG, e, ctxacc, ctzacc, botflg, false);
    const float diam = c.DIAM[t][e - 1];
    float masdsp = diam * dwovrg * DIAMFC;
    dissip = dissip * masdsp * c.COFDMP;
    tmpdis = tmpdis + dissip;
    if (c.DRYWT[t][e - 1] > 0.0f) {
      masdsp = (c.DRYWT[t][e - 1] - c.WETWT[t][e - 1]) / g;
    } else {
      masdsp = kQuarterPi * masdsp * diam * DIAMFC;
    }
    float tmpmas = c.WETWT[t][e - 1] / g + masdsp;
    if (tmpmas < 0.0f) tmpmas = 0.0f;
    kelinl = kelinl + 0.5f * keelml * tmpmas;
    kelinlN[e] = kelinl;
    tmpmas = tmpmas + masdsp * c.COFMAS;
    if (tmpmas < 0.0f) tmpmas = 0.0f;
    kelint = kelint + 0.5f * keelmt * tmpmas;
    kelintN[e] = kelint;
    axtendN[e - 1] = lontop;
    if (axtend > 0.0f) {
      CXTEND_N[e - 1] = cxtend * axtendN[e - 1] / axtend;
      C_ADA_END_N[e - 1] = cxtend * adatop / axtend;
    } else {
      // No extension, no phase: no node correction follows.
      CXTEND_N[e - 1] = K.ZERO;
      C_ADA_END_N[e - 1] = K.ZERO;
    }
  }

  // 7. Reduction.
  float cquad = 0.0f;
  bool reduced = false;
  if (axtend < 1.0e-9f || tmpdis == 0.0f) {
    kelinl = 0.0f;
    kelint = 0.0f;
  } else {
    reduced = true;
    if (GETNODEQ != 0) {
      for (int e = 1; e <= ne; ++e) {
        kelinlN[e - 1] = kelinl - kelinlN[e - 1];
        kelintN[e - 1] = kelint - kelintN[e - 1];
        if (axtendN[e - 1] != 0.0f) {
          const float a2 = axtendN[e - 1] * axtendN[e - 1];
          kelinlN[e - 1] = kelinlN[e - 1] / a2;
          kelintN[e - 1] = kelintN[e - 1] / a2;
        }
      }
    }
    cquad = 3.0f * tmpdis / (8.0f * axtend * axtend * axtend);
    kelinl = kelinl / (axtend * axtend);
    kelint = kelint / (axtend * axtend);
  }

  // 8. Stiffness and line mass.
  CATSKP = true;
  KELAST(K.KELAS, ityp, L.WAVEK, WFREQ, static_cast<float>(L.TPTEN0));
  if (c.TENSRF == 0) {
    KCATN(K.KCTAN, K.KELAS, K.KSTAT, K.CAFLD, K.CABOT, K.DTFDAF[l], K.DTBDAB[l]);
  } else {
    const float dtfdaq = L.FZCOMP * K.DTFDZF[l] + L.FXCOMP * K.DTFDXF[l];
    const float dtbdaq = L.BZCOMP * K.DTBDZB[l] + L.BXCOMP * K.DTBDXB[l];
    KCATN(K.KCTAN, K.KELAS, K.KSTAT, K.CAFLD, K.CABOT, dtfdaq, dtbdaq);
  }
  const float catmasq = run.MAS_TYPE != 0 ? 2.0f * (kelinl + kelint) : 0.0f;
  cxtend = K.CAFLD - K.CABOT;
  axtend = magnitude(cxtend);
  K.KRAT = K.KCTAN / K.KELAS;

  // Second half: the two half-cycles.
  const float* slen = c.SLEN[t];
  const float(*alpha)[3] = c.ALPHA[t];
  const int edunit = c.EDUNIT;
  const float tstat = static_cast<float>(L.TPTEN0);
  const bool nonlinear = c.NLWVFG == 1 && c.SIMTYP != 10 && !(c.SIMTYP == 13 && ityp == c.HAWSTP);
  float cqcnst = 0.0f;
  C ctacct;
  if (nonlinear) {
    float rforce = 0.0f, fgztmp = 0.0f, kstatn = 0.0f;
    float kcato = 0.0f, sigcp = 0.0f, sigcm = 0.0f, ycatp = 0.0f, ycatm = 0.0f;
    FOBLQ(ILIN, ityp, RANCPT[l], axtend, K.KCTAN, K.KELAS, L.SEPVES, L.TOPANG, L.TOPTEN, L.TOTWT, c.ANCHGT, L.HLOD,
          c.RFLD, L.MIDLYR, L.DLAYER, c.NLAYER, c.NUMTAB(), c.ZSPAN, c.RMCTRG, c.YMCTR, c.ZMCTR, edunit,
          qio::kKeyboardUnit, rforce, fgztmp, kstatn, L.FXCOMP, L.FZCOMP, kcato, sigcp, sigcm, ycatp, ycatm);
    if (axtend < 1.0e-10f) sigcp = sigcm = 0.0f;
    STOPFP = ycatp != 0.0f ? (sigcp * ycatp + kcato) * ycatp : K.KSTAT * axtend;
    STOPFM = ycatm != 0.0f ? (sigcm * ycatm + kcato) * ycatm : -K.KSTAT * axtend;
    K.KRAT = kcato / K.KELAS;
    float xcatm = 0.0f;
    CATSTR(WFREQ, cxtend, sigcp, 1.0f, catmasq, cquad, CYCATP, CYELAP, K.KRAT, K.KELAS, cqcnst, XCATP, edunit,
           qio::kKeyboardUnit, true, c.SIMTYP, ILIN);
    CATSTR(WFREQ, -cxtend, sigcm, -1.0f, catmasq, cquad, CYCATM, CYELAM, K.KRAT, K.KELAS, cqcnst, xcatm, edunit,
           qio::kKeyboardUnit, true, c.SIMTYP, ILIN);
    LNGWAV(WFREQ, CYCATP, CYELAP, catmasq, cqcnst, XCATP, sigcp, tstat, CTOPFP, CBOTFP, c.NBUG, edunit, 1, slen,
           alpha, ne, CTOPFIP, GETNODEQ);
    LNGWAV(WFREQ, CYCATM, CYELAM, catmasq, cqcnst, xcatm, sigcm, tstat, CTOPFM, CBOTFM, c.NBUG, edunit, 1, slen,
           alpha, ne, CTOPFIM, GETNODEQ);
    if (axtend != 0.0f) {
      const float tt = 2.0f * (XCATP * XCATP * kelint + kelinl) * WFREQ * WFREQ;
      ctacct = K.CAFLD * tt;
    }
  } else {
    C cycat, cyelas, ctopf, cbotf;
    CATSTR(WFREQ, cxtend, 0.0f, 1.0f, catmasq, cquad, cycat, cyelas, K.KRAT, K.KELAS, cqcnst, XCATP, edunit,
           qio::kKeyboardUnit, false, c.SIMTYP, ILIN);
    LNGWAV(WFREQ, cycat, cyelas, catmasq, cqcnst, XCATP, 0.0f, tstat, ctopf, cbotf, c.NBUG, edunit, 1, slen, alpha,
           ne, CTOPFIP, GETNODEQ);
    if (GETNODEQ != 0) {
      for (int n = 0; n <= ne; ++n) CTOPFIM[n] = -CTOPFIP[n];
    }
    if (axtend != 0.0f) {
      XCATP = magnitude(cycat) / axtend;
      const float tt = 2.0f * (XCATP * XCATP * kelint + kelinl) * WFREQ * WFREQ;
      ctacct = cxtend * tt;
    }
    CTOPFP = ctopf;
    CTOPFM = -ctopf;
    CBOTFP = cbotf;
    CBOTFM = -cbotf;
    CYCATP = cycat;
    CYCATM = -cycat;
    CYELAP = cyelas;
    CYELAM = -cyelas;
    STOPFP = K.KSTAT * axtend;
    STOPFM = -STOPFP;
  }

  // 4. Inertial correction of the top tension.
  const bool takesPart = c.INRLFG == 1 && (c.NEXCLD_I == 0 || (c.NEXCLD_I > 0 && L.INRT_EXCL[l] == 0));
  if (takesPart && K.CAFLD != C(0.0f, 0.0f)) {
    if (magnitude(CTOPFP) < 0.1f * magnitude(ctacct) && run.FRSTIM == 1 && WRNFLG) {
      qio::write_line(edunit, "");
      qio::write_line(edunit, " ++> The inertial load correction for line " + qio::fmt_i(ILIN, 2) +
                                  ", and probably others,");
      qio::write_line(edunit, "     may be excessive; consider disabling the inertial");
      qio::write_line(edunit, "     correction for these lines.");
      qio::write_line(edunit, "");
      run.FRSTIM = 0;
      inertia_query(edunit);
    }
    ctacct = -K.CAFLD * magnitude(ctacct) / magnitude(K.CAFLD);
  } else {
    ctacct = C(0.0f, 0.0f);
  }
  CTOPFP = CTOPFP + ctacct;
  CTOPFM = CTOPFM - ctacct;

  // 5. Inertial correction of the node tensions (none when the sums were not
  // reduced: no extension or no drag).
  if (GETNODEQ != 0) {
    for (int n = 1; n <= ne; ++n) {
      C cor(0.0f, 0.0f);
      if (reduced && axtendN[n - 1] != 0.0f) {
        const float tt = 2.0f * (kelintN[n - 1] * XCATP * XCATP + kelinlN[n - 1]) * WFREQ * WFREQ;
        cor = CXTEND_N[n - 1] * tt;
      }
      if (takesPart && CXTEND_N[n - 1] != C(0.0f, 0.0f)) {
        cor = -CXTEND_N[n - 1] * magnitude(cor) / magnitude(CXTEND_N[n - 1]);
        if (magnitude(CTOPFIP[n - 1]) < 0.1f * magnitude(cor) && run.FRSTIM == 1 && WRNFLG) {
          qio::write_line(edunit, "");
          qio::write_line(edunit, " ++> The inertial load correction for node " + qio::fmt_i(n, 2) + " of line " +
                                      qio::fmt_i(ILIN, 2) + ", and probably others, may be excessive;");
          qio::write_line(edunit, "     consider disabling the inertial corrections for these lines.");
          qio::write_line(edunit, "");
          run.FRSTIM = 0;
          inertia_query(edunit);
        }
      } else {
        cor = C(0.0f, 0.0f);
      }
      CTOPFIP[n - 1] = CTOPFIP[n - 1] + cor;
      CTOPFIM[n - 1] = CTOPFIM[n - 1] - cor;
    }
  }

  // 6. Quasi-static override.
  if (c.QSFLAG2 != 0) {
    if (c.TENSRF == 0) {
      const float ancdstq = RANCPT[l] + axtend / L.FXCOMP;
      const auto sep = lc::layer_column(L.SEPVES, ityp, L.MIDLYR);
      const auto ten = lc::layer_column(L.TOPTEN, ityp, L.MIDLYR);
      int ier = 0, min = 0;
      BSRCH(sep, ancdstq, ier, min, c.NUMTAB());
      float ftmpq0 = 0.0f;
      INTERP(sep, ten, ancdstq, ftmpq0, min);
      STOPFP = static_cast<float>(static_cast<double>(ftmpq0) - L.TPTEN0);
    }
    CTOPFP = C(STOPFP, 0.0f);
    CTOPFM = -CTOPFP;
    CBOTFP = CTOPFP;
    CBOTFM = CTOPFM;
  }
}
