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
#include "vexnal/tables.h"

namespace ldyn {

namespace {
constexpr float kHalfPi = 1.5707964f;
}  // namespace

MeanLineState mean_line_state(int l, const float* RANCPT, const float* ZANCPT) {
  TPCM& c = tpcm();
  LincomRecord& L = LINCOM;
  MeanLineState s;
  const int ityp = L.ITYP;
  qio::check_index(ityp, 150, "line type of a line");
  const int t = ityp - 1;
  const int mid = L.MIDLYR;
  qio::check_index(mid, 29, "middle layer of the line tables");
  float hmean = 0.0f, tten = 0.0f, tang = 0.0f, bang = 0.0f;
  int min = 1;
  s.ILAYER = mid;
  const std::span<const float> hlod(L.HLOD, 90);
  if (c.SIMTYP == 17 || (c.SIMTYP == 14 && c.LEGTLP == 0)) {
    float delz = 0.0f, dellay = 0.0f, fgz = 0.0f, btlen = 0.0f;
    int ilayer = 0;
    LOADUP(RANCPT[l - 1], ZANCPT[l - 1], c.RFLD[l - 1][2], c.DRAFT(), ityp, c.NLAYER, L.DLAYER, mid, c.ZSPAN,
           c.NUMTAB(), hlod, std::span<const float>(c.ANCHGT, 150), std::span<const float>(L.TOTWT, 150), L.SEPVES,
           L.TOPTEN, L.BOTLEN, L.TOPANG, L.BOTANG, delz, min, dellay, L.TT_SPLINE_DERIV,
           std::span<const float>(L.ZDIST_ARR, 29), hmean, tten, fgz, tang, bang, btlen, ilayer, c.EDUNIT,
           qio::kKeyboardUnit);
    s.ILAYER = ilayer;
  } else {
    int ier = 0;
    const auto sep = lc::layer_column(L.SEPVES, ityp, mid);
    BSRCH(sep, RANCPT[l - 1], ier, min, c.NUMTAB());
    INTERP(sep, hlod, RANCPT[l - 1], hmean, min);
    INTERP(hlod, lc::layer_column(L.TOPTEN, ityp, mid), hmean, tten, min);
    INTERP(hlod, lc::layer_column(L.TOPANG, ityp, mid), hmean, tang, min);
    INTERP(hlod, lc::layer_column(L.BOTANG, ityp, mid), hmean, bang, min);
  }
  if (min < 1 || min > 89) min = min < 1 ? 1 : 89;
  // A line without horizontal tension is evaluated at the near-vertical limit.
  const float hfloor = static_cast<float>(near_vertical(hmean));
  float bten;
  if (L.VRTFLG[t][mid - 1] == 0 || hmean != 0.0f) {
    // The tabulated horizontal tension, not the floor: near the vertical the
    // bottom-angle tangent is huge and would blow the floor up into a load.
    bang = std::tan(bang);
    bten = hmean * std::sqrt(1.0f + bang * bang);
    s.LVERT = false;
  } else {
    bten = tten - L.TOTWT[t];
    s.LVERT = true;
  }
  L.HMEAN = hfloor;
  L.TPTEN0 = tten;
  L.BTTEN0 = bten;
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
  L.DPHLD2 = (1.0 + L.DHFRAC) * L.DPHLD;
  L.DELTAZ = outcom_at(outcom().DZTOTL, l, 4, 1);
  const int ne = c.NELEM[t];
  if (ne < 0 || ne > 25) qio::internal_error("element count of a line type outside 0..25");
  if (L.NEED_STRAIN_FILE && c.STRESS_STRAIN_FILE[t] != 0) LOAD_ALPHAS(L.DPHLD, mid);
  SCLWLD(L.SCLWT, c.WETWT[t], L.DPHLD, ne);
  BETALD(c.ALPHA[t], L.BETA, L.DPHLD, ne);
  if (c.WLFLAG == 1) ITER8P(topt1, topt2);
  SCLWLD(L.SCLWTP, c.WETWT[t], L.DPHLD2, ne);
  BETALD(c.ALPHA[t], L.BETAP, L.DPHLD2, ne);
  L.BOTELM = 0;
  if (c.ANCTYP[t] != 0) {
    float botlen = 0.0f;
    INTERP(hlod, lc::layer_column(L.BOTLEN, ityp, mid), L.HMEAN, botlen, min);
    if (botlen > 0.0f) {
      float botwgt = 0.0f, unstrl = 0.0f;
      int botelm = 0;
      TUCHDN(botlen, c.WETWT[t], c.SLEN[t], L.BETA, ne, L.DSLOPE, botwgt, botelm, unstrl);
      L.BOTELM = botelm;
    }
  }
  return s;
}

}  // namespace ldyn
