/*
 * Settles the mean state of one line from its type's tables and leaves it both in the returned
 * struct and in the shared LINCOM record. The path runs from fairlead distance to horizontal
 * tension, then to end tensions and angles, and last to the scaled weights and elastic terms at
 * two tension levels. LINCOM ITYP and MIDLYR must be set beforehand, and each call overwrites the
 * values of the line before. TPTEN0, BTTEN0 and FRICTN stored here are what set_level_extremes
 * later builds its end tensions from.
 */
#include "linedyn/mean_line_state.h"

#include <cmath>
#include <span>

#include "linedyn/line_dynamics.h"
#include "linedyn/run_context.h"
#include "linestatics/catenary.h"
#include "linestatics/catsolve.h"
#include "linestatics/line_lookup.h"
#include "linestatics/line_tables.h"
#include "linestatics/strain.h"
#include "session/case_record.h"
#include "sysutl/stop.h"
#include "sysutl/units.h"
#include "vessel/wave_grid.h"
#include "vexnal/constants.h"
#include "vexnal/tables.h"

namespace ldyn {

TabulatedLine tabulated_line(int l, const float* RANCPT, const float* ZANCPT) {
  const TPCM& c = tpcm();
  LincomRecord& L = LINCOM;
  TabulatedLine s;
  const int ityp = L.ITYP;
  const int mid = L.MIDLYR;
  qio::check_index(mid, 29, "middle layer of the line tables");
  int min = 1;
  s.ILAYER = mid;
  const std::span<const float> hlod(L.HLOD, 90);
  s.LAYERED = spar_like(c);
  if (s.LAYERED) {
    float dellay = 0.0f, fgz = 0.0f, btlen = 0.0f;
    int ilayer = 0;
    LOADUP(RANCPT[l - 1], ZANCPT[l - 1], c.RFLD[l - 1][2], c.DRAFT(), ityp, c.NLAYER, L.DLAYER, mid, c.ZSPAN,
           c.NUMTAB(), hlod, std::span<const float>(c.ANCHGT, 150), std::span<const float>(L.TOTWT, 150), L.SEPVES,
           L.TOPTEN, L.BOTLEN, L.TOPANG, L.BOTANG, s.DELZ, min, dellay, L.TT_SPLINE_DERIV,
           std::span<const float>(L.ZDIST_ARR, 29), s.HMEAN, s.TTEN, fgz, s.TANG, s.BANG, btlen, ilayer, c.EDUNIT,
           qio::kKeyboardUnit);
    s.ILAYER = ilayer;
  } else {
    int ier = 0;
    const auto sep = lc::layer_column(L.SEPVES, ityp, mid);
    BSRCH(sep, RANCPT[l - 1], ier, min, c.NUMTAB());
    // The interval found on the separation column also serves the HLOD look-ups below, since all
    // these columns share one row numbering. The horizontal tension must come first, as the other
    // three values are read against it.
    INTERP(sep, hlod, RANCPT[l - 1], s.HMEAN, min);
    INTERP(hlod, lc::layer_column(L.TOPTEN, ityp, mid), s.HMEAN, s.TTEN, min);
    INTERP(hlod, lc::layer_column(L.TOPANG, ityp, mid), s.HMEAN, s.TANG, min);
    INTERP(hlod, lc::layer_column(L.BOTANG, ityp, mid), s.HMEAN, s.BANG, min);
  }
  // Interval MIN uses rows MIN and MIN+1 of a 90-row table, so 89 is the last one that keeps the
  // upper row inside.
  if (min < 1 || min > 89) min = min < 1 ? 1 : 89;
  s.MIN = min;
  return s;
}

float bottom_tension(const TabulatedLine& s, bool& LVERT) {
  const LincomRecord& L = LINCOM;
  const int t = L.ITYP - 1;
  // The exact test against zero works because s.HMEAN is the tabulated value, before the
  // near-vertical floor. A tension of 100 with a bottom-angle tangent of 0.75 gives 100
  // sqrt(1.5625) = 125.
  if (L.VRTFLG[t][L.MIDLYR - 1] == 0 || s.HMEAN != 0.0f) {
    // The tabulated horizontal tension, not the floor: near the vertical the
    // bottom-angle tangent is huge and would blow the floor up into a load.
    const float tb = std::tan(s.BANG);
    LVERT = false;
    return s.HMEAN * std::sqrt(1.0f + tb * tb);
  }
  LVERT = true;
  // With no horizontal part the tension falls down the line by its total weight: 500 at the top
  // and a weight of 120 leave 380.
  return s.TTEN - L.TOTWT[t];
}

void set_touchdown_element(float H, int MIN) {
  const TPCM& c = tpcm();
  LincomRecord& L = LINCOM;
  const int t = L.ITYP - 1;
  // Cleared first, so that both a type without anchor and a line with no length on the bottom
  // leave zero rather than the previous line's element.
  L.BOTELM = 0;
  if (c.ANCTYP[t] == 0) return;
  float botlen = 0.0f;
  INTERP(std::span<const float>(L.HLOD, 90), lc::layer_column(L.BOTLEN, L.ITYP, L.MIDLYR), H, botlen, MIN);
  if (botlen > 0.0f) {
    float botwgt = 0.0f, unstrl = 0.0f;
    int botelm = 0;
    TUCHDN(botlen, c.WETWT[t], c.SLEN[t], L.BETA, c.NELEM[t], L.DSLOPE, botwgt, botelm, unstrl);
    L.BOTELM = botelm;
  }
}

MeanLineState mean_line_state(int l, const float* RANCPT, const float* ZANCPT) {
  TPCM& c = tpcm();
  LincomRecord& L = LINCOM;
  MeanLineState s;
  const int ityp = L.ITYP;
  // Must precede tabulated_line, which uses ITYP as a table index and checks only the layer.
  qio::check_index(ityp, 150, "line type of a line");
  const int t = ityp - 1;
  const int mid = L.MIDLYR;
  const TabulatedLine tl = tabulated_line(l, RANCPT, ZANCPT);
  s.ILAYER = tl.ILAYER;
  const float hmean = tl.HMEAN, tten = tl.TTEN, tang = tl.TANG;
  const int min = tl.MIN;
  const std::span<const float> hlod(L.HLOD, 90);
  // A line without horizontal tension is evaluated at the near-vertical limit.
  const float hfloor = static_cast<float>(near_vertical(hmean));
  const float bten = bottom_tension(tl, s.LVERT);
  L.HMEAN = hfloor;
  L.TPTEN0 = tten;
  L.BTTEN0 = bten;
  // MIN is one-based, so index min is the upper row of the interval and min - 1 the lower one;
  // topt1 and topt2 are the top-angle tangents at its two ends.
  float topt1 = std::tan(L.TOPANG[t][mid - 1][min]);
  float topt2 = std::tan(L.TOPANG[t][mid - 1][min - 1]);
  float fr = 0.0f;
  INTERP(hlod, lc::layer_column(L.FFRICT, ityp, mid), L.HMEAN, fr, min);
  L.FRICTN = fr;
  s.TTEN = tten;
  s.BTEN = bten;
  s.TANG = tang;
  s.TPTENQ = static_cast<float>(L.TPTEN0);
  s.TFAC = L.HMEAN / wavcom().G;
  s.VANGLE = kHalfPi + tang;
  L.DPHLD = L.HMEAN;
  // The second tension level lies a fraction DHFRAC above the first: 200 with DHFRAC 0.01 gives
  // 202. SCLWTP and BETAP are the counterparts of SCLWT and BETA at this level.
  L.DPHLD2 = (1.0 + L.DHFRAC) * L.DPHLD;
  L.DELTAZ = outcom_at(outcom().DZTOTL, l, 4, 1);
  const int ne = c.NELEM[t];
  if (ne < 0 || ne > 25) qio::internal_error("element count of a line type outside 0..25");
  // The refit has to come before both BETALD calls, which read the type's ALPHA coefficients.
  if (L.NEED_STRAIN_FILE && c.STRESS_STRAIN_FILE[t] != 0) LOAD_ALPHAS(L.DPHLD, mid);
  SCLWLD(L.SCLWT, c.WETWT[t], L.DPHLD, ne);
  BETALD(c.ALPHA[t], L.BETA, L.DPHLD, ne);
  if (c.WLFLAG == 1) ITER8P(topt1, topt2);
  SCLWLD(L.SCLWTP, c.WETWT[t], L.DPHLD2, ne);
  BETALD(c.ALPHA[t], L.BETAP, L.DPHLD2, ne);
  // Relies on BETA having been filled at DPHLD, which equals the floored HMEAN passed here.
  set_touchdown_element(L.HMEAN, min);
  return s;
}

}  // namespace ldyn
