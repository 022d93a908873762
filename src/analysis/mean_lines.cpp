#include "analysis/mean_lines.h"

#include <cmath>

#include "linedyn/line_dynamics.h"
#include "linestatics/catenary.h"
#include "linestatics/catsolve.h"
#include "linestatics/line_lookup.h"
#include "linestatics/line_tables.h"
#include "linestatics/statics_stage.h"
#include "linestatics/strain.h"
#include "session/case_record.h"
#include "sysutl/fmt.h"
#include "sysutl/stop.h"
#include "vexnal/dialog.h"
#include "vexnal/tables.h"

namespace {
bool g_first = true;
bool g_nonmono[150] = {};
constexpr float kVerticalSep = 0.05f;
}  // namespace

void reset_menset_flags() noexcept {
  g_first = true;
  for (bool& f : g_nonmono) f = false;
}

void NODE_EVAL2(int ITYPQ, int /*ILINQ*/, float DELTAZP, float RFORCE, float& TOPANQ, int LAYER, float& TTTMP,
                float& BTTMP, float& FGZTMP, float& BTANGQ, float Y_FAIRLEAD, std::span<float> NODE_T,
                std::span<float> NODE_LOAD, std::span<float> NODE_X, std::span<float> NODE_Y,
                std::span<float> NODE_Z) {
  TPCM& c = tpcm();
  LincomRecord& L = LINCOM;
  qio::check_index(ITYPQ, 150, "line type of the node states");
  const int t = ITYPQ - 1;
  const int ne = c.NELEM[t];
  qio::check_index(ne, 25, "element count of the node states");
  if (NODE_T.size() < static_cast<std::size_t>(ne + 1) || NODE_LOAD.size() < static_cast<std::size_t>(ne + 1) ||
      NODE_X.size() < static_cast<std::size_t>(ne + 1) || NODE_Y.size() < static_cast<std::size_t>(ne + 1) ||
      NODE_Z.size() < static_cast<std::size_t>(ne + 1)) {
    qio::internal_error("NODE_EVAL2: node arrays shorter than the line");
  }
  L.DELTAZ = DELTAZP;
  L.ITYP = ITYPQ;
  L.DPHLD = RFORCE;
  if (L.NEED_STRAIN_FILE && c.STRESS_STRAIN_FILE[t] != 0) LOAD_ALPHAS(L.DPHLD, LAYER);
  SCLWLD(L.SCLWT, c.WETWT[t], L.DPHLD, ne);
  BETALD(c.ALPHA[t], L.BETA, L.DPHLD, ne);
  float t1 = 0.95f * std::tan(TOPANQ), t2 = 1.05f * std::tan(TOPANQ);
  ITER8P(t1, t2);

  const double H = L.DPHLD;
  for (int n = 1; n <= ne + 1; ++n) {
    NODE_T[n - 1] = static_cast<float>(L.TMPTAN[n - 1]);
    NODE_LOAD[n - 1] = static_cast<float>(H * L.SECARR[n - 1]);
  }
  const float* slen = c.SLEN[t];
  const int bot = c.ANCTYP[t];
  const double X0 = XDIST(L.SCLWT, L.SECARR, L.TMPTAN, L.BETA, ne, ne, bot, slen, L.DSLOPE);
  const double Z0 = ZDIST(L.SCLWT, L.SECARR, L.BETA, ne, slen, L.TMPTAN);
  const double q = X0 != 0.0 ? Y_FAIRLEAD / X0 : 0.0;
  for (int n = 1; n <= ne + 1; ++n) {
    const double xs = n == 1 ? 0.0 : XDIST(L.SCLWT, L.SECARR, L.TMPTAN, L.BETA, n - 1, ne, bot, slen, L.DSLOPE);
    const double zs = n == 1 ? 0.0 : ZDIST(L.SCLWT, L.SECARR, L.BETA, n - 1, slen, L.TMPTAN);
    NODE_X[n - 1] = static_cast<float>(X0 - xs);
    NODE_Z[n - 1] = static_cast<float>(Z0 - zs);
    NODE_Y[n - 1] = static_cast<float>(q * (X0 - xs));
  }
  TOPANQ = static_cast<float>(std::atan(L.TMPTAN[0]));
  TTTMP = static_cast<float>(H * L.SECARR[0]);
  BTTMP = static_cast<float>(H * L.SECARR[ne]);
  FGZTMP = static_cast<float>(-H * L.TMPTAN[0]);
  BTANGQ = static_cast<float>(std::atan(L.TMPTAN[ne]));
}

void MENSET(std::span<const float> RANC, std::span<const float> ZANC, int MINLN, int MAXLN, int GETNODE) {
  TPCM& c = tpcm();
  LincomRecord& L = LINCOM;
  OutcomRecord& o = outcom();
  if (g_first) {
    for (bool& f : g_nonmono) f = false;
    g_first = false;
  }
  const int mid = L.MIDLYR < 1 ? 1 : L.MIDLYR;
  qio::check_index(mid, 29, "MIDLYR of the mean line states");
  const int ntab = c.NUMTAB();
  const bool solve_span = c.SIMTYP == 17 || (c.SIMTYP == 14 && c.LEGTLP == 0);
  const std::span<const float> hlod(L.HLOD, 90);
  for (int i = MINLN; i <= MAXLN; ++i) {
    qio::check_index(i, 150, "line of the mean line states");
    if (RANC.size() < static_cast<std::size_t>(i) || ZANC.size() < static_cast<std::size_t>(i)) {
      qio::internal_error("MENSET: line arrays shorter than the line range");
    }
    const int k = L.LINEID[i - 1] & 1023;
    qio::check_index(k, 150, "line type of the mean line states");
    const float ranc = RANC[i - 1];
    const std::span<const float> sep(&L.SEPVES[k - 1][mid - 1][0], 90);

    // Range of the separation in the table.
    int flag = 0;
    RNGCHK(sep, 2, ntab, ranc, flag);
    if (ranc > kVerticalSep && c.TENDON_FLG == 0) {
      if (flag == 1 || flag == 2) {
        TNSWRN(c.EDUNIT, 5, 'a', i, k, "A fairlead-anchor distance", 2, c.MRWRNS);
      } else if (flag >= 3 && !g_nonmono[k - 1]) {
        g_nonmono[k - 1] = true;
        qio::fwrite(c.EDUNIT, "(/,' ++> Non-monotonic interpolation array detected: line type ',I3,'; contact Marvane')",
                    {k});
        ABORT0(c.EDUNIT, 5, c.LBACK);
        if (c.LBACK < 0) qio::stop_program(qio::kExitAbort);
        if (c.EDUNIT == 41) qio::stop_program(qio::kExitError);
      }
    }

    float DZ = o.DZTOTL[0][3][i - 1];
    float H = 0, T = 0, topang = 0, botang = 0, Tb = 0, fz = 0;
    int layer = mid;
    if (ranc > kVerticalSep && solve_span) {
      float delz = 0, dellay = 0, btlen = 0;
      int mn = 1, ilayer = mid;
      LOADUP(ranc, ZANC[i - 1], c.RFLD[i - 1][2], c.DRAFT(), k, c.NLAYER, L.DLAYER, L.MIDLYR, c.ZSPAN, ntab, L.HLOD,
             c.ANCHGT, L.TOTWT, L.SEPVES, L.TOPTEN, L.BOTLEN, L.TOPANG, L.BOTANG, delz, mn, dellay,
             L.TT_SPLINE_DERIV, L.ZDIST_ARR, H, T, fz, topang, botang, btlen, ilayer, c.EDUNIT, 5);
      layer = ilayer;
      DZ = delz;
      Tb = H / std::cos(botang);
    } else if (ranc > kVerticalSep) {
      int ier = 0, mn = 1;
      BSRCH(sep, ranc, ier, mn, ntab);
      INTERP(sep, hlod, ranc, H, mn);
      INTERP(hlod, std::span<const float>(&L.TOPTEN[k - 1][mid - 1][0], 90), H, T, mn);
      INTERP(hlod, std::span<const float>(&L.TOPANG[k - 1][mid - 1][0], 90), H, topang, mn);
      INTERP(hlod, std::span<const float>(&L.BOTANG[k - 1][mid - 1][0], 90), H, botang, mn);
      Tb = H / std::cos(botang);
    } else {
      H = 0.0f;
      T = L.TOPTEN[k - 1][mid - 1][0];
      botang = L.BOTANG[k - 1][mid - 1][0];
      topang = L.TOPANG[k - 1][mid - 1][0];
      Tb = std::fabs(T - L.TOTWT[k - 1]);
    }
    if (GETNODE != 0 && H > 0.0f) {
      NODE_EVAL2(k, i, DZ, H, topang, layer, T, Tb, fz, botang, 0.0f, o.NODE_T[0][3][i - 1],
                 o.TMEANI[0][3][i - 1], o.NODE_X[0][3][i - 1], o.NODE_Y[0][3][i - 1], o.NODE_Z[0][3][i - 1]);
    }
    o.TOP_HINGAY_MEAN[i - 1] = topang;
    o.TMEAN[i - 1] = T;
    o.BMEAN[i - 1] = Tb;
    for (int side = 0; side < 2; ++side) {
      o.H_MEAN[side][3][i - 1] = H;
      o.TOPANG_MEAN[side][3][i - 1] = topang;
      o.DZTOTL[side][3][i - 1] = DZ;
    }
  }
}
