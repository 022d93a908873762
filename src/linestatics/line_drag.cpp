// The current drag on the mooring lines.
#include "vexnal/items.h"
#include "linestatics/line_drag.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "envloads/current_profile_record.h"
#include "linestatics/catenary.h"
#include "linestatics/catsolve.h"
#include "linestatics/drag_integrals.h"
#include "linestatics/line_case.h"
#include "linestatics/line_lookup.h"
#include "linestatics/line_tables.h"
#include "linestatics/statics_stage.h"
#include "linestatics/strain.h"
#include "session/case_record.h"
#include "sysutl/fmt.h"
#include "sysutl/fread.h"
#include "sysutl/screen.h"
#include "sysutl/stop.h"
#include "sysutl/units.h"
#include "vexnal/bessel_gamma.h"
#include "vexnal/constants.h"
#include "vexnal/dialog.h"
#include "vexnal/linetab.h"
#include "vexnal/tables.h"

namespace lc {
// Number of Simpson points for the drag integrals, odd and within 51..1001. Depth 1000 with a
// smallest profile spacing of 10 gives 2 * 100 + 1 = 201 points, that is 200 intervals of 5 over
// the full depth.
int drag_points(float DEPTH) {
  float dzmin = 1.0e20f;
  for (int i = 0; i < CURPROF.NCURNTPF && i < envl::kMaxProfilePoints; ++i) {
    // The first step runs from the surface to the first profile point.
    const float step = i == 0 ? CURPROF.DPTHIPF[0] : CURPROF.DPTHIPF[i] - CURPROF.DPTHIPF[i - 1];
    dzmin = std::min(dzmin, step);
  }
  // A first point at the surface or two points at one depth make the smallest step zero; the floor
  // is returned before the division. An empty profile leaves 1e20, whose tiny ratio ends at 51
  // too.
  if (!(dzmin > 0.0f)) return 51;
  // Half the smallest profile spacing over the water depth; bounded so that
  // a finely spaced profile cannot make the drag integrals endless.
  const float ratio = DEPTH / dzmin;
  // Written as a negation so that a NaN ratio also takes the cap and never reaches the truncation.
  if (!(ratio < 500.0f)) return 1001;
  const int n = 2 * ITRUNC(ratio, OnBadReal::Stop, "LINDRG: depth over profile spacing") + 1;
  return std::max(n, 51);
}
}  // namespace lc

namespace {


// The debug level of the routine at work (the "Input NBUG: " question).
void ask_debug_level(int& NBUG, int IOSCRN, int KBD) { INBUG(NBUG, IOSCRN, KBD); }

// Fairlead-share quotient of one component: the weighted mean of the
// cumulative drag, or the whole drag when no point of the line is wetted.
float lower_end_part(float num, float den, float whole) {
  // Returning the whole drag makes the caller's difference, whole less lower part, zero: nothing
  // is then carried by the fairlead.
  if (den == 0.0f || !std::isfinite(num / den)) return whole;
  return num / den;
}

}  // namespace

// For each line from MINLN to MAXLN, reads its mean state from the tables, solves its shape into
// LINCOM, integrates the drag over that shape and adds the fairlead's share to the totals. The
// integrators read the shape from LINCOM, so the solution must come before them for each line.
// Excluded lines leave their entries of the per-line arrays untouched.
void LINDRG(int MINLN, int MAXLN, std::span<const float> RANCQ, std::span<const float> ZANCQ,
            std::span<const float> ANGDPQ, float& FCURNTQ, float& CURFANG_LNS, float& TCURNTQ, float& XYCRMGQ,
            float& XYCRMBQ, std::span<float> FCLTOTQ, std::span<float> FCLPARQ, std::span<float> FCLPRPQ,
            bool GET_CRNT_FLEXQ, std::span<float> DZ_CRNT_FLEXQ, std::span<float> DTZ_CRNT_FLEXQ, bool& SPRDCRNT) {
  TPCM& t = tpcm();
  LincomRecord& L = LINCOM;
  // An empty range skips the size checks; the loop then does not run and the force and moments
  // stay zero.
  if (MAXLN >= MINLN) {
    if (MINLN < 1) qio::internal_error("LINDRG: first line below 1");
    for (std::size_t n : {RANCQ.size(), ZANCQ.size(), ANGDPQ.size(), FCLTOTQ.size(), FCLPARQ.size(),
                          FCLPRPQ.size()}) {
      if (static_cast<long>(n) < MAXLN) qio::internal_error("LINDRG: per-line array shorter than MAXLN");
    }
  }
  // The flex arrays are indexed by line type, so their length does not depend on MAXLN.
  if (GET_CRNT_FLEXQ && (DZ_CRNT_FLEXQ.size() < 150 || DTZ_CRNT_FLEXQ.size() < 150)) {
    qio::internal_error("LINDRG: flex arrays shorter than 150 line types");
  }

  // 1. Entry.
  t.LBACK = 0;
  if (t.NBUG0 == 1) {
    qio::lwrite(t.EDUNIT, {" ### In LINDRG:"});
    ask_debug_level(t.NBUG, t.EDUNIT, qio::kKeyboardUnit);
  } else {
    t.NBUG = 0;
  }
  const bool metric = t.NUNTS == 1;
  const float DIAMFC = metric ? 0.001f : 0.0833f;
  // The integrals square a speed in knots, so the factor carries the square of the knot: about
  // 0.514 m/s, squared 0.264.
  const float V2FAC = metric ? 0.2644f : 2.846f;
  const float TST_VRT = 0.01f * t.DEPTH;
  // Brings in the water density that the raw integrals leave out; the factor 1/2 is applied where
  // this is used.
  const float DWOVRG = 0.001f * t.DWATR / case_gravity(t);
  FCURNTQ = 0.0f;
  TCURNTQ = 0.0f;
  XYCRMGQ = 0.0f;
  XYCRMBQ = 0.0f;
  SPRDCRNT = false;

  // 2. Resolution and the per-type flex switches.
  const int ncur = std::min(CURPROF.NCURNTPF, envl::kMaxProfilePoints);
  for (int i = 0; i < ncur; ++i) {
    // An exact comparison: the slightest difference from the surface heading sets the flag. It
    // only informs the caller, as the form of the integrals follows LCSTCR.
    if (CURPROF.CURHDGPF[i] != t.CURHDG) SPRDCRNT = true;
  }
  bool flex[150];
  std::fill(flex, flex + 150, false);
  for (int k = 1; k <= std::min(t.NTYP, 150); ++k) flex[k - 1] = GET_CRNT_FLEXQ;
  const int NQP = lc::drag_points(t.DEPTH);

  const bool spread = t.LCSTCR == 3;
  // At least 1, because std::clamp below needs its upper bound no lower than its lower one.
  const int nlayer = std::max(t.NLAYER, 1);
  const int ntab = t.NUMTAB();
  float sumGX = 0.0f, sumGY = 0.0f;

  for (int ILIN = MINLN; ILIN <= MAXLN; ++ILIN) {
    const int i0 = ILIN - 1;
    qio::check_index(ILIN, 150, "line of the current drag");
    // 3.1 Excluded lines are skipped entirely.
    if (L.LINEID[i0] > 1024) continue;
    // The low ten bits hold the line type.
    const int ITYP = L.LINEID[i0] & 1023;
    qio::check_index(ITYP, 150, "line type of the current drag");
    L.ITYP = ITYP;
    const int ne = lcase::NELEM(ITYP);

    // 3.2 Mean end state from the line tables.
    float TTEN = 0.0f, TANG = 0.0f, BANG = 0.0f, BLEN = 0.0f, FTEN = 0.0f, TOPT1 = 0.0f, TOPT2 = 0.0f;
    float DZFLDG = 0.0f;
    int MIN = 1, IER = 0, LYRTMP = 1;
    // Here the tables are read by separation and fairlead height, blending two layers; the other
    // branch reads the middle layer by separation alone and takes no height offset.
    if (spar_like(t)) {
      float DELZ = 0.0f, DELLAY = 0.0f, FGZ = 0.0f;
      int ilayer = 1;
      LOADUP(RANCQ[i0], ZANCQ[i0], lcase::RFLD(3, ILIN), t.TDRAFT(), ITYP, t.NLAYER, L.DLAYER, L.MIDLYR, t.ZSPAN,
             ntab, L.HLOD, t.ANCHGT, L.TOTWT, L.ANCDST, L.TOPTEN, L.BOTLEN, L.TOPANG, L.BOTANG, DELZ, MIN, DELLAY,
             L.TT_SPLINE_DERIV, L.ZDIST_ARR, L.HMEAN, TTEN, FGZ, TANG, BANG, BLEN, ilayer, t.EDUNIT,
             qio::kKeyboardUnit);
      L.ILAYER = ilayer;
      // The friction is interpolated separately, at the row and layer fraction of the lookup
      // above, so it must follow LOADUP.
      INTRPS(L.HLOD, lc::layer_column(L.FFRICT, ITYP, ilayer), L.HMEAN, FTEN, MIN, DELLAY);
      // The diagonal corner of the table cell (next row, next layer).
      const int upper = std::min(ilayer + 1, nlayer);
      TOPT1 = std::tan(lc::at(L.TOPANG, MIN + 1, upper, ITYP));
      TOPT2 = std::tan(lc::at(L.TOPANG, MIN, ilayer, ITYP));
      DZFLDG = ZANCQ[i0];
      LYRTMP = ilayer;
    } else {
      const int mid = std::clamp(L.MIDLYR, 1, nlayer);
      const auto sep = std::span<const float>(&L.SEPVES[ITYP - 1][mid - 1][0], 90);
      // The row is found from the separation first; the load is interpolated in it, and the other
      // quantities are then read at that load in the same row.
      BSRCH(sep, RANCQ[i0], IER, MIN, ntab);
      INTERP(sep, L.HLOD, RANCQ[i0], L.HMEAN, MIN);
      const float h = L.HMEAN;
      auto col = [&](const LayerTable& tab) { return std::span<const float>(&tab[ITYP - 1][mid - 1][0], 90); };
      INTERP(L.HLOD, col(L.TOPTEN), h, TTEN, MIN);
      INTERP(L.HLOD, col(L.TOPANG), h, TANG, MIN);
      INTERP(L.HLOD, col(L.BOTANG), h, BANG, MIN);
      INTERP(L.HLOD, col(L.FFRICT), h, FTEN, MIN);
      INTERP(L.HLOD, col(L.BOTLEN), h, BLEN, MIN);
      TOPT1 = std::tan(lc::at(L.TOPANG, MIN + 1, mid, ITYP));
      TOPT2 = std::tan(lc::at(L.TOPANG, MIN, mid, ITYP));
      DZFLDG = 0.0f;
      LYRTMP = mid;
    }
    // 3.3 Separation outside the table.
    if (IER != 0) {
      qio::lwrite(t.EDUNIT, {" ++> BSCRCH: Nonzero IER =", IER, " in LINDRG"});
      ABORT0(t.EDUNIT, qio::kKeyboardUnit, t.LBACK);
      // Any other answer lets the run go on with the values already interpolated.
      if (t.LBACK < 0) qio::stop_program(qio::kExitAbort);
    }
    // 3.4
    L.DPHLD = L.HMEAN;
    L.TPTEN0 = TTEN;

    // 3.5 Vertical span of the line.
    const int first = lcase::LINTYP(1, ITYP);
    const bool twoBody = t.SIMTYP == 13 || t.SIMTYP == 8;
    if (t.SIMTYP == 10 || (twoBody && ITYP == t.HAWSTP && t.IARCO() == 1)) {
      L.DELTAZ = lcase::RFLD(3, lcase::LINTYP(1, t.HAWSTP)) - t.BDRAFT() - (t.TLNHT() - t.TDRAFT());
    } else if (twoBody && t.IARCO() == 1) {
      L.DELTAZ = lcase::RFLD(3, first) - t.BDRAFT() + lcase::ANCHGT(ITYP);
    } else {
      // A fairlead 20 above the keel at draft 60 lies at -40; with the anchor 1000 deep the span
      // is 960. The type's first line stands for all its lines here.
      L.DELTAZ = lcase::RFLD(3, first) - t.TDRAFT() + lcase::ANCHGT(ITYP);
    }
    L.DELTAZ = L.DELTAZ + DZFLDG;

    // 3.6 Vertical test; a line without horizontal tension cannot be solved
    // as a catenary and is vertical too.
    const bool LVRTLIN = RANCQ[i0] < TST_VRT || std::fabs(L.TOTWT[ITYP - 1]) < 0.001f ||
                         (t.NLIN == 1 && L.HMEAN <= 0.0001f) || !(L.HMEAN > 0.0001f);
    // The lean of the straight line from the vertical, in radians: separation 5 over span 1000
    // gives 0.005.
    const float VRTANG = t.NLIN == 1 ? 0.0f : std::atan(RANCQ[i0] / L.DELTAZ);

    if (!LVRTLIN) {
      // 3.7 Catenary solution.
      L.QF = TANG;
      L.QB = BANG;
      // Tension at the bottom is H / cos(BANG), written with the tangent, less the friction, and
      // not below zero: H 100 and slope 0.75 give 125, so friction 30 leaves 95 and friction 150
      // leaves 0.
      const float bt = L.HMEAN * std::sqrt(1.0f + std::tan(BANG) * std::tan(BANG)) - FTEN;
      L.BTTEN0 = bt < 0.0f ? 0.0f : bt;
      // Must precede BETALD, which takes the coefficients from ALPHA.
      if (L.NEED_STRAIN_FILE && lcase::STRESS_STRAIN_FILE(ITYP) != 0) LOAD_ALPHAS(L.DPHLD, LYRTMP);
      SCLWLD(L.SCLWT, lcase::WETWT(ITYP), L.DPHLD, ne);
      BETALD(lcase::ALPHA(ITYP), L.BETA, L.DPHLD, ne);
      // The scaled weights and BETA have to be set for this load before the solution, which starts
      // from the two top slopes of the neighbouring table rows.
      ITER8P(TOPT1, TOPT2);
      // 3.8 Touchdown.
      if (lcase::ANCTYP(ITYP) == 0 || BLEN <= 0.0f) {
        L.BOTELM = 0;
      } else {
        float botwgt = 0.0f, unstrl = 0.0f;
        // Called for DSLOPE and BOTELM; the grounded weight and unstretched length are not used
        // further.
        TUCHDN(BLEN, lcase::WETWT(ITYP), lcase::SLEN(ITYP), L.BETA, ne, L.DSLOPE, botwgt, L.BOTELM, unstrl);
      }
      L.FXCOMP = std::cos(L.QF);
      L.FZCOMP = std::sin(L.QF);
      L.BXCOMP = std::cos(L.QB);
      L.BZCOMP = std::sin(L.QB);
    }

    // 3.9 Direction factors.
    const float TMPANG = (t.CURHDG - ANGDPQ[i0]) / kDegPerRad;
    const float COSFAC = std::cos(TMPANG);
    const float SINFAC = std::sin(TMPANG);
    // A current at 90 degrees over a line at 60 meets it at 30, so this is 0.25.
    const float SINFC2 = SINFAC * SINFAC;
    const float COSLIN = std::cos(ANGDPQ[i0] / kDegPerRad);
    const float SINLIN = std::sin(ANGDPQ[i0] / kDegPerRad);

    // 3.10 Line top.
    const float ZLINTOP = lcase::RFLD(3, ILIN) - t.TDRAFT() + DZFLDG;
    float ZELMTOP = ZLINTOP;
    float TOPTENI = static_cast<float>(L.TPTEN0);
    // The level up to which the drag is taken: the fairlead, or the surface if the fairlead is
    // above it. A top at -40 gives -40, one at +15 gives 0.
    const float ZVAR = ZLINTOP <= 0.0f ? ZLINTOP : 0.0f;
    DragShareSums sums;

    // The element loop of the end-share sums.
    const float* slen = lcase::SLEN(ITYP);
    const float* wetwt = lcase::WETWT(ITYP);
    const bool getFlex = flex[ITYP - 1];
    // Walks the elements from the top down, moving ZELMTOP and TOPTENI as it goes; since both are
    // captured by reference, it can run only once per line.
    auto elements = [&](bool twoComponents) {
      for (int e = 1; e <= ne; ++e) {
        DragShareSums one;
        if (LVRTLIN) {
          const float ZELMBOT = ZELMTOP - slen[e - 1];
          // The tension falls by the element's wet weight: 900 at the top, length 500 and weight
          // 0.2 leave 800.
          const float BOTTENI = TOPTENI - slen[e - 1] * wetwt[e - 1];
          if (twoComponents) {
            TOPBOTFIXV2(one, NQP, ILIN, DIAMFC, V2FAC, SINFC2, e, LVRTLIN, VRTANG, ANGDPQ, ZELMTOP, ZELMBOT, ZLINTOP,
                        BOTTENI, wetwt[e - 1], getFlex);
          } else {
            TOPBOTFIXV(one, NQP, ILIN, DIAMFC, V2FAC, SINFC2, e, LVRTLIN, VRTANG, ZELMTOP, ZELMBOT, ZLINTOP, BOTTENI,
                       wetwt[e - 1], getFlex);
          }
          ZELMTOP = ZELMBOT;
          TOPTENI = BOTTENI;
        } else {
          if (twoComponents) {
            TOPBOTFIX2(one, NQP, ILIN, DIAMFC, V2FAC, SINFC2, e, LVRTLIN, VRTANG, ANGDPQ, L.TMPTAN[e - 1],
                       L.TMPTAN[e], ZELMTOP, ZLINTOP, getFlex);
          } else {
            TOPBOTFIX(one, NQP, ILIN, DIAMFC, V2FAC, SINFC2, e, LVRTLIN, VRTANG, L.TMPTAN[e - 1], L.TMPTAN[e],
                      ZELMTOP, ZLINTOP, getFlex);
          }
          // Measured from the line's top each time, not from the previous element, and only after
          // the element has used its own top.
          ZELMTOP = ZLINTOP - static_cast<float>(ZDIST(L.SCLWT, L.SECARR, L.BETA, e, slen, L.TMPTAN));
        }
        sums += one;
      }
    };

    float FCTOTAL = 0.0f, FCTMPX = 0.0f, FCTMPY = 0.0f, FCTMP = 0.0f;
    if (!spread) {
      // 3.11 Uniform current direction.
      const float FLNTMP = FXINTEG(ZVAR, ZLINTOP, SINFC2, ILIN, NQP, LVRTLIN, VRTANG, DIAMFC, V2FAC);
      if (t.NLIN == 1 && LVRTLIN) FCURNTQ = 0.5f * FLNTMP * DWOVRG;
      elements(false);
      FCTOTAL = 0.5f * FLNTMP * DWOVRG;
      // The fairlead carries what the lower end does not: raw drag 100 with a weighted mean of 40
      // leaves 60, then scaled and resolved along the line. The cross component uses its own
      // weights.
      FCTMPX = (FCTOTAL - 0.5f * DWOVRG * lower_end_part(sums.XNUMR8, sums.XDENOM, FLNTMP)) * COSFAC;
      FCTMPY = (FCTOTAL - 0.5f * DWOVRG * lower_end_part(sums.YNUMR8, sums.YDENOM, FLNTMP)) * SINFAC;
      FCTMP = std::sqrt(FCTMPX * FCTMPX + FCTMPY * FCTMPY);
    } else {
      // 3.12 Heading varying with depth: global components.
      float FGXVAR = 0.0f, FGYVAR = 0.0f;
      FXYINTEG2(FGXVAR, FGYVAR, ZVAR, ZLINTOP, ANGDPQ, SINFC2, ILIN, NQP, LVRTLIN, VRTANG, DIAMFC, V2FAC);
      const float FLNTMP = std::sqrt(FGXVAR * FGXVAR + FGYVAR * FGYVAR);
      elements(true);
      FCTOTAL = 0.5f * FLNTMP * DWOVRG;
      const float FCTMPGX = 0.5f * DWOVRG * (FGXVAR - lower_end_part(sums.XNUMR8, sums.XDENOM, FGXVAR));
      const float FCTMPGY = 0.5f * DWOVRG * (FGYVAR - lower_end_part(sums.YNUMR8, sums.YDENOM, FGYVAR));
      FCTMP = std::sqrt(FCTMPGX * FCTMPGX + FCTMPGY * FCTMPGY);
      // Turns the global components into the line's axes: for a line at 90 degrees the along part
      // is FCTMPGY and the cross part -FCTMPGX.
      FCTMPX = FCTMPGX * COSLIN + FCTMPGY * SINLIN;
      FCTMPY = FCTMPGY * COSLIN - FCTMPGX * SINLIN;
      // Kept signed and global, because the direction of the total comes from these sums.
      sumGX += FCTMPGX;
      sumGY += FCTMPGY;
    }

    // 3.13 Per-line outputs and sums.
    FCLTOTQ[i0] = FCTMP;
    FCLPARQ[i0] = std::fabs(FCTMPX);
    FCLPRPQ[i0] = std::fabs(FCTMPY);
    // Adds magnitudes, so drags of different direction do not cancel.
    FCURNTQ += FCTMP;
    // The arm is positive for a fairlead below VKG: VKG 25, fairlead 10 and drag 4 add 60.
    XYCRMGQ += (t.VKG() - lcase::RFLD(3, ILIN)) * FCTMP;
    XYCRMBQ += (t.RMCTR[2] - lcase::RFLD(3, ILIN)) * FCTMP;

    // 3.14 Current flex of the line type, from its first line.
    if (flex[ITYP - 1]) {
      // Cleared at once, so later lines of the type neither compute the flex sums nor overwrite
      // the result.
      flex[ITYP - 1] = false;
      // The total drag less the fairlead's share.
      const float TMPVAL = FCTOTAL - FCLTOTQ[i0];
      const float* dzs = sums.DZS_INT;
      const float* dtzs = sums.DTZS_INT;
      // The bracket has the form of the expanded square of TMPVAL - 0.5 DWOVRG F, with dzs[0],
      // dzs[1] and dzs[2] in the places of the powers 0, 1 and 2 of F.
      DZ_CRNT_FLEXQ[ITYP - 1] =
          TMPVAL * dzs[3] - 0.5f * DWOVRG * dzs[4] -
          1.5f * (TMPVAL * TMPVAL * dzs[0] - DWOVRG * dzs[1] * TMPVAL + 0.25f * DWOVRG * DWOVRG * dzs[2]);
      DTZ_CRNT_FLEXQ[ITYP - 1] = 3.0f * (TMPVAL * dtzs[0] - 0.5f * DWOVRG * dtzs[1]) + dtzs[2];
    }
  }

  // 4. Direction of the total.
  CURFANG_LNS = spread ? std::atan2(sumGY, sumGX) : t.CURHDG / kDegPerRad;
}
