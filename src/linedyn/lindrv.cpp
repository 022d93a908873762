// Mean line state and node sensitivities.
#include "linedyn/lindrv.h"

#include <cmath>
#include <string>
#include <utility>

#include "linedyn/line_dynamics.h"
#include "linedyn/run_context.h"
#include "linestatics/catenary.h"
#include "linestatics/catsolve.h"
#include "linestatics/line_lookup.h"
#include "linestatics/line_tables.h"
#include "linestatics/strain.h"
#include "session/case_record.h"
#include "sysutl/fmt.h"
#include "sysutl/stop.h"
#include "sysutl/units.h"
#include "vexnal/angles.h"
#include "vexnal/items.h"
#include "vexnal/linetab.h"
#include "vexnal/tables.h"

namespace {

constexpr const char* kRealsLayout = "(1X,A,/,30(6E12.4E2,/))";
constexpr const char* kIntsLayout = "(1X,A,/,30(10I6,/))";

// Height of the fairlead of line l (type ityp) above its anchor, before any
// step.
float fairlead_height(int l, int ityp, const float* ZANCHR) {
  const TPCM& c = tpcm();
  int first = c.LINTYP[ityp - 1][0];
  // A type whose first line is not a line of the case: the line's own fairlead.
  if (first < 1 || first > c.NLIN || first > 150) first = l;
  const float zf0 = c.RFLD[first - 1][2];
  const bool hawserCase = c.SIMTYP == 10 || ((c.SIMTYP == 13 || c.SIMTYP == 8) && c.IARCO() == 1);
  if (hawserCase) {
    if (ityp == c.HAWSTP) return (zf0 - c.BDRAFT()) - (c.ENDHT() - c.DRAFT());
    return zf0 - c.BDRAFT() + c.ANCHGT[ityp - 1];
  }
  if (tendon_case(c.SIMTYP)) return zf0 - c.DRAFT() + c.ANCHGT[ityp - 1] + ZANCHR[l - 1];
  return zf0 - c.DRAFT() + c.ANCHGT[ityp - 1];
}

void ask_level(int edunit) {
  TPCM& c = tpcm();
  if (c.NBUG == 1) INBUG(c.NBUG, edunit, qio::kKeyboardUnit);
}

// Horizontal span Xm(j) and drop Zm(j), j = 0..n, of a solved state.
void spans(const double* sclwt, const double* sec, const double* tan, BetaCol beta, int n, int anctyp,
           const float* slen, double dslope, double* x, double* z) {
  x[0] = 0.0;
  z[0] = 0.0;
  for (int j = 1; j <= n; ++j) {
    x[j] = XDIST(sclwt, sec, tan, beta, j, n, anctyp, slen, dslope);
    z[j] = ZDIST(sclwt, sec, beta, j, slen, tan);
  }
}

// Largest change of the top tension, as a fraction of the mean top tension,
// over each half of the central fairlead step of the end-tension derivatives.
constexpr double kTensionStepFraction = 0.01;

// Rates per unit fairlead rise at constant horizontal tension, by a central
// difference: top tension, bottom tension (taken with the sign of a rise of
// the bottom end) and the fairlead's horizontal span from the anchor.
struct FairleadRise {
  double dtop, dbottom, dspan;
};

// The current line's solution at the fairlead height `height` (DPHLD, BETA
// as for the mean state; the scaled weights start from those of the mean
// solution).  Returns the span from the fairlead to the anchor end.
template <class Bracket>
double solve_at_height(float height, const double* sclwt0, int n, int anctyp, const float* slen,
                       const Bracket& bracket) {
  LincomRecord& L = LINCOM;
  L.DELTAZ = height;
  for (int e = 0; e < 25; ++e) L.SCLWT[e] = sclwt0[e];
  float topt1, topt2;
  bracket(topt1, topt2);
  ITER8P(topt1, topt2);
  lc::polish_solution(static_cast<float>(L.TMPTAN[0]));
  return n == 0 ? 0.0 : XDIST(L.SCLWT, L.SECARR, L.TMPTAN, L.BETA, n, n, anctyp, slen, L.DSLOPE);
}

// The central step: the node step dz, shortened so that the top tension
// changes by at most kTensionStepFraction of the mean top tension `top0`
// (judged from the change `dtop_dz` over the node step), and never below a
// thousandth of dz, where the solution's resolution would show.
template <class Bracket>
FairleadRise fairlead_rise(float deltaz, double dz, double dtop_dz, double top0, const double* sclwt0, int n,
                           int anctyp, const float* slen, const Bracket& bracket) {
  LincomRecord& L = LINCOM;
  double step = dz;
  const double allowed = kTensionStepFraction * std::fabs(top0);
  if (std::fabs(dtop_dz) > allowed) step = std::fmax(dz * allowed / std::fabs(dtop_dz), 1.0e-3 * dz);
  // The heights as the solver sees them (single precision): the step taken
  // is their difference.
  const float up = static_cast<float>(deltaz + step);
  const float down = static_cast<float>(deltaz - step);
  const double span = static_cast<double>(up) - static_cast<double>(down);
  const int ne = n;
  const double xup = solve_at_height(up, sclwt0, ne, anctyp, slen, bracket);
  const double tup = L.DPHLD * L.SECARR[0], bup = L.DPHLD * L.SECARR[ne];
  const double xdown = solve_at_height(down, sclwt0, ne, anctyp, slen, bracket);
  const double tdown = L.DPHLD * L.SECARR[0], bdown = L.DPHLD * L.SECARR[ne];
  return {(tup - tdown) / span, (bdown - bup) / span, (xup - xdown) / span};
}

// The current line's state at the horizontal tension (1 - DHFRAC) DPHLD and
// the mean fairlead height, the lower half of the central tension step of
// the end-tension derivatives.  DPHLD, the scaled weights and BETA are left
// as for the mean state.
struct TensionFall {
  double top, bottom, span;
};

template <class Bracket>
TensionFall tension_fall(float deltaz, const double* sclwt0, int ityp, int n, int anctyp, const float* slen,
                         const Bracket& bracket) {
  LincomRecord& L = LINCOM;
  const TPCM& c = tpcm();
  const int t = ityp - 1;
  const double h0 = L.DPHLD;
  const double h1 = (1.0 - L.DHFRAC) * h0;
  L.DELTAZ = deltaz;
  SCLWLD(L.SCLWT, c.WETWT[t], h1, n);
  BETALD(c.ALPHA[t], L.BETA, h1, n);
  L.DPHLD = h1;
  float topt1, topt2;
  bracket(topt1, topt2);
  ITER8P(topt1, topt2);
  lc::polish_solution(static_cast<float>(L.TMPTAN[0]));
  const TensionFall fall{h1 * L.SECARR[0], h1 * L.SECARR[n],
                         n == 0 ? 0.0 : XDIST(L.SCLWT, L.SECARR, L.TMPTAN, L.BETA, n, n, anctyp, slen, L.DSLOPE)};
  L.DPHLD = h0;
  for (int e = 0; e < 25; ++e) L.SCLWT[e] = sclwt0[e];
  BETALD(c.ALPHA[t], L.BETA, h0, n);
  return fall;
}

// The end tensions of the current line as explicit functions of its
// horizontal tension and fairlead tangent, the element weights and the
// stress-strain law held as in the mean solution: the fairlead's span and
// height from the anchor and the two end tensions.
struct EndState {
  double span, height, top, bottom;
};

struct ExplicitLine {
  double h0;                 // the mean solution's horizontal tension
  const double* sclwt0;      // its scaled weights (the weights w = SCLWT * h0)
  const double (*beta0)[3];  // its compliance coefficients
  int n, anctyp;
  const float* slen;
  double dslope;

  // The element weights, compliances, node tangents and secants of the line
  // at horizontal tension h and fairlead tangent q.
  struct Shape {
    double s[25], beta[25][3], p[26], r[26];
  };
  void shape(double h, double q, Shape& a) const {
    const double f = h0 / h, g = h / h0;
    for (int i = 0; i < n; ++i) {
      a.s[i] = sclwt0[i] * f;
      double d = 1.0;
      for (int k = 0; k < 3; ++k) {
        d *= g;
        a.beta[i][k] = beta0[i][k] * d;
      }
    }
    // Node tangents as the solver forms them: an element may rest on the
    // seabed only when no element below it is buoyant.
    int lastBuoyant = 0;
    for (int i = 1; i <= n; ++i) {
      if (a.s[i - 1] < 0.0) lastBuoyant = i;
    }
    const bool seabed = anctyp == 1;
    a.p[0] = q;
    for (int i = 1; i <= n; ++i) {
      const double below = a.p[i - 1] - a.s[i - 1] * slen[i - 1];
      const bool cut = seabed && a.p[i - 1] >= dslope && below <= dslope && i >= lastBuoyant;
      a.p[i] = cut ? dslope : below;
    }
    for (int i = 0; i <= n; ++i) a.r[i] = SECFCN(a.p[i]);
  }

  // The line's state at (h, q): its end state and the horizontal span
  // x[j] and drop z[j] from the fairlead to node j + 1 (j = 0..n).
  struct State {
    EndState end;
    double x[26], z[26];
  };
  void state(double h, double q, State& out) const {
    Shape a;
    shape(h, q, a);
    spans(a.s, a.r, a.p, a.beta, n, anctyp, slen, dslope, out.x, out.z);
    out.end = {out.x[n], out.z[n], h * a.r[0], h * a.r[n]};
  }
};

// The explicit line a ten-thousandth of its horizontal tension and of its
// fairlead tangent (at least of one) either side of the mean state: the
// four states whose central differences give both its end-tension rates and
// its node sensitivities.
struct ExplicitSteps {
  double dh, dq;
  ExplicitLine::State hp, hm, qp, qm;
};
void explicit_steps(const ExplicitLine& line, double q, ExplicitSteps& s) {
  const double h = line.h0;
  s.dh = 1.0e-4 * h;
  s.dq = 1.0e-4 * std::fmax(std::fabs(q), 1.0);
  line.state(h + s.dh, q, s.hp);
  line.state(h - s.dh, q, s.hm);
  line.state(h, q + s.dq, s.qp);
  line.state(h, q - s.dq, s.qm);
}

// End-tension rates of the current line's solved state per unit fairlead
// motion: horizontal at constant height (top dT/dx, bottom -dT/dx) and
// vertical at constant span (top dT/dz, bottom -dT/dz), and vertical at
// constant horizontal tension (top, bottom).  The bottom rates are those of
// a motion of the bottom end, the opposite of the fairlead's.
struct EndRates {
  double dtfdx, dtbdx, dtfdz, dtbdz, dtop_h, dbottom_h;
  bool valid;
};

// The rates from the Jacobian of the explicit line (span and height by the
// horizontal tension and the fairlead tangent), each partial a central
// difference of the explicit functions over a ten-thousandth of its
// argument: no re-solution, so neither the solver's resolution nor the
// curvature over a finite tension step enters.  A taut tendon's stiffness
// along its axis differs from its elastic one by about 1e-4 of itself (its
// sag), which these rates resolve; rates from re-solved states over steps of
// 1 % of the tension do not.
EndRates explicit_end_rates(const ExplicitSteps& s) {
  const double dh = s.dh, dq = s.dq;
  const EndState &hp = s.hp.end, &hm = s.hm.end, &qp = s.qp.end, &qm = s.qm.end;
  const double xh = (hp.span - hm.span) / (2.0 * dh), zh = (hp.height - hm.height) / (2.0 * dh);
  const double th = (hp.top - hm.top) / (2.0 * dh), bh = (hp.bottom - hm.bottom) / (2.0 * dh);
  const double xq = (qp.span - qm.span) / (2.0 * dq), zq = (qp.height - qm.height) / (2.0 * dq);
  const double tq = (qp.top - qm.top) / (2.0 * dq), bq = (qp.bottom - qm.bottom) / (2.0 * dq);
  const double det = xh * zq - xq * zh;
  EndRates e{};
  // (dH, dq) per unit span at constant height, and per unit height at
  // constant span.
  const double hx = zq / det, qx = -zh / det, hz = -xq / det, qz = xh / det;
  e.dtfdx = th * hx + tq * qx;
  e.dtbdx = -(bh * hx + bq * qx);
  e.dtfdz = th * hz + tq * qz;
  e.dtbdz = -(bh * hz + bq * qz);
  e.dtop_h = tq / zq;
  e.dbottom_h = -bq / zq;
  e.valid = det != 0.0 && zq != 0.0 && std::isfinite(e.dtfdx) && std::isfinite(e.dtbdx) &&
            std::isfinite(e.dtfdz) && std::isfinite(e.dtbdz) && std::isfinite(e.dtop_h) &&
            std::isfinite(e.dbottom_h);
  return e;
}

// The node sensitivities of the current line's solved state from the
// explicit line, by the central differences of explicit_end_rates: per node
// k (1..n+1, entry k - 1) the rates of its horizontal distance and height
// from the anchor end with the horizontal tension at constant fairlead
// height (dxsdh, dzsdh) and with the fairlead's rise at constant horizontal
// tension (dxsdzf, dzsdzf).  Over the node steps of re-solved states (a
// part in 128 of the tension, a thousandth of the line's length in height)
// a tendon's tension moves by a good part of itself and the secants miss
// these rates by 10-25 % (docs/design/tendon-wave-loads.md); the kernel's
// element points take their own rates locally, so the line's motion changed
// where it was cut into sublines.  Also the rates of the fairlead tangent
// with the horizontal tension at constant height and with the rise at
// constant horizontal tension.  Not valid when the Jacobian is singular or a
// rate not a number.
struct NodeRates {
  float dxsdh[26], dzsdh[26], dxsdzf[26], dzsdzf[26];
  double dqf_dh, dqf_dzf;
  bool valid;
};
void explicit_node_rates(const ExplicitSteps& s, int n, NodeRates& out) {
  out.valid = false;
  const double dh = s.dh, dq = s.dq;
  const double *xhp = s.hp.x, *zhp = s.hp.z, *xhm = s.hm.x, *zhm = s.hm.z;
  const double *xqp = s.qp.x, *zqp = s.qp.z, *xqm = s.qm.x, *zqm = s.qm.z;
  // Node k's distance and height from the anchor end, by h and by q.
  const auto by_h = [&](const double* p, const double* m, int k) {
    return ((p[n] - p[k - 1]) - (m[n] - m[k - 1])) / (2.0 * dh);
  };
  const auto by_q = [&](const double* p, const double* m, int k) {
    return ((p[n] - p[k - 1]) - (m[n] - m[k - 1])) / (2.0 * dq);
  };
  const double zh = (zhp[n] - zhm[n]) / (2.0 * dh), zq = (zqp[n] - zqm[n]) / (2.0 * dq);
  if (!(zq != 0.0) || !std::isfinite(zh / zq)) return;
  // dq per unit dH at constant height, and per unit rise at constant dH.
  const double qh = -zh / zq, qz = 1.0 / zq;
  for (int k = 1; k <= n + 1; ++k) {
    const double xq = by_q(xqp, xqm, k), zq_k = by_q(zqp, zqm, k);
    const float r[4] = {static_cast<float>(by_h(xhp, xhm, k) + xq * qh),
                        static_cast<float>(by_h(zhp, zhm, k) + zq_k * qh), static_cast<float>(xq * qz),
                        static_cast<float>(zq_k * qz)};
    for (const float v : r)
      if (!std::isfinite(v)) return;
    out.dxsdh[k - 1] = r[0];
    out.dzsdh[k - 1] = r[1];
    out.dxsdzf[k - 1] = r[2];
    out.dzsdzf[k - 1] = r[3];
  }
  out.dqf_dh = qh;
  out.dqf_dzf = qz;
  out.valid = true;
}

}  // namespace

void LINDRV(const float* RANCHR, const float* ZANCHR) {
  TPCM& c = tpcm();
  LincomRecord& L = LINCOM;
  CatcomRecord& K = catcom();
  const int edunit = c.EDUNIT;
  if (c.NBUG0 == 1) {
    qio::fwrite(edunit, kRealsLayout, {" ### In LINDRV:"});
    INBUG(c.NBUG, edunit, qio::kKeyboardUnit);
  } else {
    c.NBUG = 0;
  }
  L.DHFRAC = 0.0078125;
  L.DZFRAC = 0.001f;

  const int nlin = c.NLIN;
  if (nlin < 0 || nlin > 150) qio::internal_error("line count outside 0..150");
  const bool tendonCase = tendon_case(c.SIMTYP);
  for (int l = 1; l <= nlin; ++l) {
    const int ityp = L.LINEID[l - 1] & 1023;
    L.ITYP = ityp;
    if (L.LINEID[l - 1] > 1024) continue;
    qio::check_index(ityp, 150, "line type of a line");
    const int t = ityp - 1;
    const int n = c.NELEM[t];
    if (n < 0 || n > 25) qio::internal_error("element count of a line type outside 0..25");
    const float* slen = c.SLEN[t];
    float totlen = 0.0f;
    for (int e = 0; e < n; ++e) totlen = totlen + slen[e];
    L.TOTLEN = totlen;
    const float deltaz = fairlead_height(l, ityp, ZANCHR);
    L.DELTAZ = deltaz;

    // Mean horizontal tension from the tables.
    int ier = 0, min = 0, lyrtmp = 0;
    float hmean = 0.0f;
    if (tendonCase) {
      if (c.NBUG == 1) qio::lwrite(edunit, {"Before SETLYR call; ILINE = ", l});
      int outwrn = 0;
      float dellay = 0.0f;
      SETLYR(c.NLAYER, L.MIDLYR, L.DLAYER, c.ZSPAN, ZANCHR[l - 1], L.ILAYER, dellay, outwrn);
      const auto sep = lc::layer_column(L.SEPVES, ityp, L.ILAYER);
      BSRCHQ(sep, dellay, RANCHR[l - 1], ier, min, c.NUMTAB());
      INTRPR(sep, L.HLOD, RANCHR[l - 1], hmean, min, dellay);
      lyrtmp = L.ILAYER;
    } else {
      const auto sep = lc::layer_column(L.SEPVES, ityp, L.MIDLYR);
      BSRCH(sep, RANCHR[l - 1], ier, min, c.NUMTAB());
      INTERP(sep, L.HLOD, RANCHR[l - 1], hmean, min);
      lyrtmp = L.MIDLYR;
    }
    // No horizontal tension (a vertical line): the near-vertical limit.
    const bool vertical = !(hmean > static_cast<float>(ldyn::run().floor));
    hmean = static_cast<float>(ldyn::near_vertical(hmean));
    L.HMEAN = hmean;
    if (c.NBUG == 1) {
      qio::fwrite(edunit, kRealsLayout, {"DPHLD,DPHLD2,DHFRAC", L.DPHLD, L.DPHLD2, L.DHFRAC});
      qio::fwrite(edunit, "(' SETTING MEAN TMPTANS & SECARRS: MIN = ',I5,4E12.4E2)", {min});
    }
    L.DPHLD = hmean;
    if (L.NEED_STRAIN_FILE && c.STRESS_STRAIN_FILE[t] != 0) LOAD_ALPHAS(L.DPHLD, lyrtmp);
    SCLWLD(L.SCLWT, c.WETWT[t], L.DPHLD, n);
    BETALD(c.ALPHA[t], L.BETA, L.DPHLD, n);

    int index1 = L.MIDLYR, index2 = L.MIDLYR;
    if (tendonCase) {
      index1 = L.ILAYER;
      index2 = L.ILAYER < c.NLAYER ? L.ILAYER + 1 : L.ILAYER;
    }
    qio::check_index(index1, 29, "bracket layer");
    qio::check_index(index2, 29, "bracket layer");
    qio::check_index(min, 89, "bracket row");
    const float q1 = std::tan(L.TOPANG[t][index1 - 1][min]);
    const float q2 = std::tan(L.TOPANG[t][index2 - 1][min - 1]);
    auto bracket = [q1, q2](float& topt1, float& topt2) {
      topt1 = q1;
      topt2 = q2;
      if (topt1 == topt2) {
        topt2 = topt1 + 0.1f;
        topt1 = topt2 - 0.2f;
      }
    };

    // Mean solution.
    float topt1, topt2;
    bracket(topt1, topt2);
    if (c.NBUG == 1) {
      qio::fwrite(edunit, kRealsLayout, {"ITERATION LOOP FOLLOWS:"});
      ask_level(edunit);
    }
    ITER8P(topt1, topt2);
    lc::polish_solution(static_cast<float>(L.TMPTAN[0]));
    double sclwt0[25], sclwth[25];
    for (int e = 0; e < 25; ++e) sclwt0[e] = L.SCLWT[e];
    ask_level(edunit);
    for (int k = 0; k <= n; ++k) K.TANARR[l - 1][k] = static_cast<float>(L.TMPTAN[k]);
    const double dqf0 = L.TMPTAN[0];
    L.QF = static_cast<float>(L.TMPTAN[0]);
    L.QB = static_cast<float>(L.TMPTAN[n]);
    L.FXCOMP = COSPHT(L.QF);
    L.FZCOMP = SINPHT(L.QF);
    L.BXCOMP = COSPHT(L.QB);
    L.BZCOMP = SINPHT(L.QB);
    L.TPTEN0 = L.DPHLD * L.SECARR[0];
    L.BTTEN0 = L.DPHLD * L.SECARR[n];
    const double tzten0 = -L.DPHLD * dqf0;
    L.BOTLNM = L.BOTLN;
    if (c.NBUG == 1) {
      qio::fwrite(edunit, kRealsLayout,
                  {"HMEAN,RANCHR,TPTEN0,BTTEN0,BOTLNM,BXCOMP,BZCOMP,FXCOMP,FZCOMP", L.HMEAN, RANCHR[l - 1], L.TPTEN0,
                   L.BTTEN0, L.BOTLNM, L.BXCOMP, L.BZCOMP, L.FXCOMP, L.FZCOMP});
      qio::fwrite(edunit, kIntsLayout, {"Dynamic line request: ILINE,ILINE,ITYP", l, l, ityp});
    }
    for (int k = 0; k <= n; ++k) {
      L.AVSEC[k] = L.SECARR[k];
      L.AVTAN[k] = L.TMPTAN[k];
    }
    const int anctyp = c.ANCTYP[t];
    double xm[26], zm[26], xr[26], zr[26];

    // End-tension rates and node sensitivities.  Where the line's shape is a
    // function of its horizontal tension and fairlead tangent alone (no
    // pull-down sinkage, no water-level rule that could move a buoyant
    // element's weight), they come from that function at the mean state
    // (explicit_end_rates, explicit_node_rates).  Otherwise from re-solved
    // states: the node sensitivities by secants over the fairlead step dz at
    // constant horizontal tension and the tension step DHFRAC at constant
    // height; the end-tension rates per unit fairlead rise at constant
    // horizontal tension by a central difference over a step that changes
    // the top tension by at most kTensionStepFraction of itself (a taut
    // tendon's tension moves by thousands of tonnes over the node step dz,
    // and at constant H its horizontal position then follows the inverse of
    // that tension: the one-sided secant over dz overstates the tangent by
    // 5-16 %, a central difference over dz misses it by as much the other
    // way), and per unit horizontal motion at constant height central over
    // the tension steps up and down.
    bool buoyant = false;
    for (int e = 0; e < n; ++e) buoyant = buoyant || c.WETWT[t][e] < 0.0f;
    EndRates rates{};
    NodeRates nodes{};
    if (n > 0 && c.PULLDN == 0 && (c.WLFLAG == 0 || !buoyant)) {
      ExplicitSteps steps;
      explicit_steps(ExplicitLine{L.DPHLD, sclwt0, L.BETA, n, anctyp, slen, L.DSLOPE}, dqf0, steps);
      rates = explicit_end_rates(steps);
      explicit_node_rates(steps, n, nodes);
    }

    // The re-solved states, where a rate needs them (and under the debug
    // trace, which lists every step).  Fairlead step at constant horizontal
    // tension.
    const bool resolved = !(rates.valid && nodes.valid) || c.NBUG == 1;
    if (resolved) spans(sclwt0, L.AVSEC, L.AVTAN, L.BETA, n, anctyp, slen, L.DSLOPE, xm, zm);
    const double dz = static_cast<double>(L.DZFRAC) * static_cast<double>(L.TOTLEN);
    float dqf_dzf = 0.0f;
    if (resolved) {
      L.DELTAZ = static_cast<float>(deltaz + dz);
      bracket(topt1, topt2);
      if (c.NBUG == 1) {
        qio::fwrite(edunit, kRealsLayout, {"ITERATION LOOP FOLLOWS:"});
        ask_level(edunit);
      }
      ITER8P(topt1, topt2);
      lc::polish_solution(static_cast<float>(L.TMPTAN[0]));
      for (int e = 0; e < 25; ++e) sclwth[e] = L.SCLWT[e];
      ask_level(edunit);
      L.TPTEN_CSTH = L.DPHLD * L.SECARR[0];
      L.BTTEN_CSTH = L.DPHLD * L.SECARR[n];
      const double tzten_csth = -L.DPHLD * L.TMPTAN[0];
      K.DTZFDZ[l - 1] = static_cast<float>((tzten_csth - tzten0) / dz);
      dqf_dzf = static_cast<float>((L.TMPTAN[0] - dqf0) / dz);
      spans(sclwth, L.SECARR, L.TMPTAN, L.BETA, n, anctyp, slen, L.DSLOPE, xr, zr);
      for (int k = 1; k <= n + 1; ++k) {
        if (c.NBUG == 1) qio::fwrite(edunit, kIntsLayout, {"BEFORE DXSDZF"});
        K.DXSDZF[l - 1][k - 1] = static_cast<float>(((xr[n] - xm[n]) - (xr[k - 1] - xm[k - 1])) / dz);
        if (c.NBUG == 1) qio::fwrite(edunit, kIntsLayout, {"BEFORE DZSDZF"});
        K.DZSDZF[l - 1][k - 1] = static_cast<float>(1.0 - (zr[k - 1] - zm[k - 1]) / dz);
      }
    }
    FairleadRise rise{};
    TensionFall fall{};
    if (!rates.valid) {
      rise = fairlead_rise(deltaz, dz, L.TPTEN_CSTH - L.TPTEN0, L.TPTEN0, sclwt0, n, anctyp, slen, bracket);
      fall = tension_fall(deltaz, sclwt0, ityp, n, anctyp, slen, bracket);
    }
    // Tension step at constant height.
    L.DELTAZ = deltaz;
    L.DPHLD2 = (1.0 + L.DHFRAC) * L.DPHLD;
    SCLWLD(L.SCLWT, c.WETWT[t], L.DPHLD2, n);
    BETALD(c.ALPHA[t], L.BETA, L.DPHLD2, n);
    if (resolved) {
      bracket(topt1, topt2);
      std::swap(L.DPHLD, L.DPHLD2);
      ITER8P(topt1, topt2);
      lc::polish_solution(static_cast<float>(L.TMPTAN[0]));
      std::swap(L.DPHLD, L.DPHLD2);
    }
    for (int e = 0; e < 25; ++e) L.SCLWTP[e] = L.SCLWT[e];
    const double dh = L.DHFRAC * L.DPHLD;
    if (resolved) {
      ask_level(edunit);
      L.TPTEN_CSTZ = L.DPHLD2 * L.SECARR[0];
      L.BTTEN_CSTZ = L.DPHLD2 * L.SECARR[n];
      const double tzten_cstz = -L.DPHLD2 * L.TMPTAN[0];
      K.DTZFDH[l - 1] = static_cast<float>((tzten_cstz - tzten0) / dh);
    }
    BETALD(c.ALPHA[t], L.BETAP, L.DPHLD2, n);
    for (int e = 0; e < 25; ++e) L.SCLWT[e] = sclwt0[e];
    BETALD(c.ALPHA[t], L.BETA, L.DPHLD, n);
    double dqf_dh = 0.0;
    if (resolved) {
      for (int j = 0; j <= n; ++j) {
        xr[j] = j == 0 ? 0.0 : XDIST(L.SCLWTP, L.SECARR, L.TMPTAN, L.BETAP, j, n, anctyp, slen, L.DSLOPE);
        zr[j] = j == 0 ? 0.0 : ZDIST(L.SCLWTP, L.SECARR, L.BETAP, j, slen, L.TMPTAN);
      }
      for (int k = 1; k <= n + 1; ++k) {
        if (c.NBUG == 1) qio::fwrite(edunit, kIntsLayout, {"BEFORE DXSDH"});
        K.DXSDH[l - 1][k - 1] = static_cast<float>(((xr[n] - xm[n]) - (xr[k - 1] - xm[k - 1])) / dh);
        if (c.NBUG == 1) qio::fwrite(edunit, kRealsLayout, {"BEFORE DZSDH"});
        K.DZSDH[l - 1][k - 1] = static_cast<float>(((zr[n] - zm[n]) - (zr[k - 1] - zm[k - 1])) / dh);
      }
      dqf_dh = (L.TMPTAN[0] - dqf0) / dh;
    }
    if (nodes.valid) {
      for (int k = 0; k <= n; ++k) {
        K.DXSDH[l - 1][k] = nodes.dxsdh[k];
        K.DZSDH[l - 1][k] = nodes.dzsdh[k];
        K.DXSDZF[l - 1][k] = nodes.dxsdzf[k];
        K.DZSDZF[l - 1][k] = nodes.dzsdzf[k];
      }
      // The fairlead's vertical pull -H q by the same rates.
      dqf_dh = nodes.dqf_dh;
      dqf_dzf = static_cast<float>(nodes.dqf_dzf);
      K.DTZFDH[l - 1] = static_cast<float>(-(dqf0 + L.DPHLD * nodes.dqf_dh));
      K.DTZFDZ[l - 1] = static_cast<float>(-L.DPHLD * nodes.dqf_dzf);
    }
    if (c.NBUG == 1) {
      for (int i = 1; i <= n + 1; ++i) {
        qio::fwrite(edunit, "(' I,DXSDZF(I,ILINE),DZSDZF(I,ILINE),DXSDH(I,ILINE)',',DZSDH(IELEM,ILINE)',/,I5,6E12.4E2)",
                    {i, K.DXSDZF[l - 1][i - 1], K.DZSDZF[l - 1][i - 1], K.DXSDH[l - 1][i - 1], K.DZSDH[l - 1][i - 1]});
      }
    }

    // End-tension derivatives.  From re-solved states, per unit horizontal
    // fairlead motion at constant height: the span from the anchor is xr[n]
    // after the tension step up, fall.span after the step down.
    const float dqf_dxf = static_cast<float>(dqf_dh / K.DXSDH[l - 1][0]);
    float dtftmp, dtbtmp;
    if (rates.valid) {
      K.DTFDXF[l - 1] = static_cast<float>(rates.dtfdx);
      K.DTBDXB[l - 1] = static_cast<float>(rates.dtbdx);
      K.DTFDZF[l - 1] = static_cast<float>(rates.dtfdz);
      K.DTBDZB[l - 1] = static_cast<float>(rates.dtbdz);
      dtftmp = static_cast<float>(rates.dtop_h);
      dtbtmp = static_cast<float>(rates.dbottom_h);
    } else {
      const float denom = static_cast<float>(xr[n] - fall.span);
      const float dtfdxq = static_cast<float>((L.TPTEN_CSTZ - fall.top) / denom);
      const float dtbdxq = static_cast<float>((fall.bottom - L.BTTEN_CSTZ) / denom);
      K.DTFDXF[l - 1] = dtfdxq;
      K.DTBDXB[l - 1] = dtbdxq;
      dtftmp = static_cast<float>(rise.dtop);
      dtbtmp = static_cast<float>(rise.dbottom);
      const float dxsdzf = static_cast<float>(rise.dspan);
      K.DTFDZF[l - 1] = dtftmp - dxsdzf * dtfdxq;
      K.DTBDZB[l - 1] = dtbtmp - dxsdzf * dtbdxq;
    }
    if (vertical) {
      // At the floor the tension step changes the end tensions and the node
      // heights only to second order, below the catenary solution's
      // resolution: take their vertical-line limits (no change) and the
      // reciprocity value for the vertical fairlead force.
      K.DTFDXF[l - 1] = 0.0f;
      K.DTBDXB[l - 1] = 0.0f;
      K.DTFDZF[l - 1] = dtftmp;
      K.DTBDZB[l - 1] = dtbtmp;
      K.DTZFDH[l - 1] = K.DXSDZF[l - 1][0];
      for (int k = 1; k <= n + 1; ++k) K.DZSDH[l - 1][k - 1] = 0.0f;
    }
    K.DTFDAF[l - 1] = K.DTFDXF[l - 1] * L.FXCOMP + K.DTFDZF[l - 1] * L.FZCOMP;
    K.DTBDAB[l - 1] = K.DTBDXB[l - 1] * L.BXCOMP + K.DTBDZB[l - 1] * L.BZCOMP;
    L.DPHIF_DAF[l - 1] = (static_cast<double>(dqf_dxf) * L.FXCOMP + static_cast<double>(dqf_dzf) * L.FZCOMP) /
                         (dqf0 * dqf0 + 1.0);
  }
}
