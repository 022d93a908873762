// The six-degree-of-freedom mooring reaction and the state unpacking.
#include "linestatics/mooring_reaction6.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "linestatics/span_growth.h"
#include "sysutl/fmt.h"
#include "sysutl/stop.h"
#include "vexnal/dialog.h"
#include "vexnal/tables.h"
#include "vexnal/vecpac.h"

namespace {

using V3 = std::array<float, 3>;
using M3 = std::array<float, 9>;

// A v and A^T v of 3 x 3 matrices stored column by column (at least 9
// values, checked at the door), each sum formed from zero in the order of
// GMPRD and GTPRD, so the same bits as theirs.
V3 mul(std::span<const float> A, const V3& v) {
  const float* a = A.data();
  V3 r;
  for (int j = 0; j < 3; ++j) {
    float s = 0.0f;
    s = s + a[j] * v[0];
    s = s + a[j + 3] * v[1];
    s = s + a[j + 6] * v[2];
    r[j] = s;
  }
  return r;
}
V3 tmul(std::span<const float> A, const V3& v) {
  const float* a = A.data();
  V3 r;
  for (int j = 0; j < 3; ++j) {
    float s = 0.0f;
    s = s + a[3 * j] * v[0];
    s = s + a[3 * j + 1] * v[1];
    s = s + a[3 * j + 2] * v[2];
    r[j] = s;
  }
  return r;
}

// Matrix from its rows.
M3 rows(float a11, float a12, float a13, float a21, float a22, float a23, float a31, float a32, float a33) {
  return {a11, a21, a31, a12, a22, a32, a13, a23, a33};
}

float clip_unit(float x) { return std::clamp(x, -1.0f, 1.0f); }

void check_matrix(std::span<const float> m, const char* what) {
  if (m.size() < 9) qio::internal_error(what);
}

// Horizontal load and vertical force at the separation dst in layer k (row
// search and interpolation in that layer alone).
void layer_loads(const LayerTable& ANCDST, const LayerTable& TOPANG, std::span<const float> HLOAD, int ityp, int k,
                 int NTAB, float dst, float& h, float& v, int& minq) {
  const std::span<const float> a(&ANCDST[ityp - 1][k - 1][0], 90);
  const std::span<const float> ang(&TOPANG[ityp - 1][k - 1][0], 90);
  int ier = 0;
  BSRCH(a, dst, ier, minq, NTAB);
  float top = 0.0f;
  INTERP2(a, ang, HLOAD, dst, top, h, minq);
  v = -lc::kept_tan(top) * h;
}

}  // namespace

void FMOOR2(float& PITANG, float& ROLANG, float& YAWANG, float& FGXMOR, float& FGYMOR, float& FGZMOR,
            float& TGXMOR, float& TGYMOR, float& TGZMOR, float& FVXMOR, float& FVYMOR, float& FVZMOR,
            float& TVXMOR, float& TVYMOR, float& TVZMOR, float& ERGMOR, std::span<const float> RVES, float VESANG,
            float VESAN0, std::span<const float> HLOAD, std::span<const float> ANGDEP, std::span<float> ANGDPP,
            float ZVES, std::span<const float> ROTDIR_IN, float ROTVAL_DEG, float ROTMOD, int MIDLYR, float DLAYER,
            int NLAYER, float ZSPAN, int DRVFLG, std::span<const float> EPSROT, std::span<const float> TRIMHL,
            bool TRIMFL, std::span<const float> EPS, std::span<float> ASMCOR, const LayerTable& ANCDST,
            const LayerTable& TOPTEN, const LayerTable& BOTLEN, const LayerTable& TOPANG, const LayerTable& BOTANG,
            int& IOFLAG, int& SPNERR, const LayerTable& TT_SPLINE_DERIV, std::span<const float> ZDIST_ARR,
            std::span<float> TOPTH, std::span<float> TOPTZ, std::span<float> TOPTT, std::span<float> TOPAN,
            std::span<float> BOTLIN, std::span<float> BOTAN, std::span<float> BOTTZ, std::span<float> BOTTH,
            std::span<float> LINERG, std::span<const float> RANC, std::span<float> RANCP, std::span<float> ZANCP,
            FairleadTable RFLD, std::span<const int> LINEID, int MINLN, int MAXLN, int NTAB, float XMCTR,
            float YMCTR, float ZMCTR, std::span<const float> TOTWT, std::span<const float> ANCHGT,
            std::span<float> ROTVO, std::span<float> ZROTL, float ROTCTX, float ROTCTY, float ROTCTZ, int NBUG0,
            int IOSCRN, int KBD, int IEQSET, float XCENTR, bool LSPM, float DRAFT, int TENDON_FLG,
            LineEnergy ENERGY) {
  const bool energy = ENERGY == LineEnergy::Computed;
  if (RVES.size() < 2 || ROTDIR_IN.size() < 3) qio::internal_error("FMOOR2: RVES or ROTDIR_IN too short");
  check_matrix(ROTVO, "FMOOR2: ROTVO shorter than 9");
  check_matrix(ZROTL, "FMOOR2: ZROTL shorter than 9");
  if (DRVFLG == 1 || DRVFLG == 2) {
    check_matrix(EPSROT, "FMOOR2: EPSROT shorter than 9");
    if (EPS.size() < 3) qio::internal_error("FMOOR2: EPS shorter than 3");
    if (DRVFLG == 1 && TRIMFL) check_matrix(TRIMHL, "FMOOR2: TRIMHL shorter than 9");
  }
  if (DRVFLG == 3) check_matrix(ASMCOR, "FMOOR2: ASMCOR shorter than 9");
  lc::check_line_range(MINLN, MAXLN,
                       {ANGDEP.size(), RANC.size(), RFLD.size(), LINEID.size(), TOPTH.size(), TOPTZ.size(),
                        TOPTT.size(), TOPAN.size(), BOTLIN.size(), BOTAN.size()});
  if (energy) lc::check_line_range(MINLN, MAXLN, {LINERG.size()});
  if (IEQSET == 2) lc::check_line_range(MINLN, MAXLN, {ANGDPP.size(), RANCP.size(), ZANCP.size()});
  if (NTAB < 2 || NTAB > 90) qio::internal_error("FMOOR2: table rows outside 2..90");

  // 1-2. Rotation axis in reference vessel axes, its polar angles, the angle.
  const float c0 = std::cos(VESAN0), s0 = std::sin(VESAN0);
  const V3 ROTDIR = {ROTDIR_IN[0] * c0 + ROTDIR_IN[1] * s0, ROTDIR_IN[1] * c0 - ROTDIR_IN[0] * s0, ROTDIR_IN[2]};
  // The axis's tilt from the vertical.  Near the vertical (a yaw with a
  // small tilt) the arc cosine of the vertical component sees no tilt below
  // some 3e-4 rad of the axis, and reads larger ones in stairs: the vessel's
  // tilt then moves in stairs of that times the rotation, which on a yawed
  // tension-leg platform carry roll and pitch moments above any balance the
  // equilibrium search asks for.  There the tilt comes from the horizontal
  // components, exact to the last place; elsewhere the arc cosine is as good.
  const float h = std::sqrt(ROTDIR[0] * ROTDIR[0] + ROTDIR[1] * ROTDIR[1]);
  const float THETA = std::fabs(ROTDIR[2]) > 0.9f ? std::atan2(h, ROTDIR[2]) : std::acos(clip_unit(ROTDIR[2]));
  const float ALPHA = ROTVAL_DEG / kDegPerRad;
  const float PHI = (ROTDIR[0] == 0.0f && ROTDIR[1] == 0.0f) ? 0.0f : std::atan2(ROTDIR[1], ROTDIR[0]);
  // 3. The span of the layers.
  const float ZBOT = static_cast<float>(1 - MIDLYR) * DLAYER;
  const float ZTOP = ZSPAN + ZBOT;
  // 4. Correction matrix.
  if (DRVFLG == 3) std::fill(ASMCOR.begin(), ASMCOR.begin() + 9, 0.0f);

  // 5. Matrices and sums.
  const float ca = std::cos(ALPHA), sa = std::sin(ALPHA);
  const M3 zrotl = rows(ca, -sa, 0.0f, sa, ca, 0.0f, 0.0f, 0.0f, 1.0f);
  const float ct = std::cos(THETA), st = std::sin(THETA), cp = std::cos(PHI), sp = std::sin(PHI);
  const M3 rotvo = rows(ct * cp, ct * sp, -st, -sp, cp, 0.0f, st * cp, st * sp, ct);
  std::copy(zrotl.begin(), zrotl.end(), ZROTL.begin());
  std::copy(rotvo.begin(), rotvo.end(), ROTVO.begin());
  FGXMOR = FGYMOR = FGZMOR = TGXMOR = TGYMOR = TGZMOR = 0.0f;
  FVXMOR = FVYMOR = FVZMOR = TVXMOR = TVYMOR = TVZMOR = 0.0f;
  ERGMOR = 0.0f;
  const M3 rotgd = rows(c0, s0, 0.0f, -s0, c0, 0.0f, 0.0f, 0.0f, 1.0f);
  const float cm = std::cos(VESANG), sm = std::sin(VESANG);
  const M3 rotgm = rows(cm, sm, 0.0f, -sm, cm, 0.0f, 0.0f, 0.0f, 1.0f);

  // The body rotation R v = ROTVO^T ZROTL ROTVO v, and its transpose.
  auto rotate = [&](const V3& v) { return tmul(rotvo, mul(zrotl, mul(rotvo, v))); };
  auto unrotate = [&](const V3& v) { return tmul(rotvo, tmul(zrotl, mul(rotvo, v))); };

  // 6. Equivalent angles from the rotated vessel x and y unit vectors.
  const V3 u = rotate({1.0f, 0.0f, 0.0f});
  const V3 v = rotate({0.0f, 1.0f, 0.0f});
  PITANG = -std::asin(clip_unit(u[2]));
  ROLANG = std::asin(clip_unit(v[2]));
  YAWANG = std::asin(clip_unit(u[1]));

  const V3 e = (DRVFLG == 1 || DRVFLG == 2) ? V3{EPS[0], EPS[1], EPS[2]} : V3{0.0f, 0.0f, 0.0f};

  for (int ILINE = MINLN; ILINE <= MAXLN; ++ILINE) {
    const int i0 = ILINE - 1;
    const int id = LINEID[i0];
    const int ityp = id & 1023;
    if (id > 1024) {
      TOPTH[i0] = TOPTT[i0] = TOPTZ[i0] = TOPAN[i0] = BOTAN[i0] = BOTLIN[i0] = 0.0f;
      if (energy) LINERG[i0] = 0.0f;
      if (IEQSET == 2) {
        RANCP[i0] = RANC[i0];
        ZANCP[i0] = 0.0f;
        ANGDPP[i0] = ANGDEP[i0];
      }
      continue;
    }
    qio::check_index(ityp, 150, "line type of a mooring line");
    const float ranc = RANC[i0];
    const float DEPRAD = ANGDEP[i0] / kDegPerRad;

    // 4-5. Fairlead offset from the rotation centre, perturbed.
    const V3 RFLDQ = {RFLD[i0][0] - ROTCTX, RFLD[i0][1] - ROTCTY, RFLD[i0][2] - ROTCTZ};
    V3 p = RFLDQ;
    if (DRVFLG == 1) {
      if (TRIMFL) {
        V3 w = tmul(TRIMHL, RFLDQ);
        for (int k = 0; k < 3; ++k) w[k] = w[k] + e[k];
        p = mul(TRIMHL, mul(EPSROT, w));
      } else {
        p = mul(EPSROT, RFLDQ);
        for (int k = 0; k < 3; ++k) p[k] = p[k] + e[k];
      }
    }
    // 6. Turned offset in global axes.
    V3 q = tmul(rotgm, rotate(p));
    if (DRVFLG == 2) q = mul(EPSROT, q);
    // 7. Fairlead displacement from its reference position.
    const V3 ref = tmul(rotgd, RFLDQ);
    V3 DRFLG = {q[0] - ref[0] + RVES[0], q[1] - ref[1] + RVES[1], q[2] - ref[2] + ZVES};
    if (DRVFLG == 2) {
      for (int k = 0; k < 3; ++k) DRFLG[k] = DRFLG[k] + e[k];
    }

    // 8. Vertical span check.  A tendon raised above the span only slackens
    // towards its weight, which its tables' top layer holds: that raises no
    // warning, and it does not spend the one warning either.  A heave probe
    // of 0.1 m lifts every fairlead of a tension-leg platform above a span
    // of a few decimetres at the first pass of a search; had it latched the
    // warning, the set-down of a large offset (1.4 m under a 200-knot wind)
    // would carry the fairleads a metre below the span in silence, on loads
    // extrapolated from the bottom layer, and the span would never grow.
    if (DRFLG[2] > ZTOP || DRFLG[2] < ZBOT) {
      SPNERR = ILINE;
      if (IOFLAG != 99 && (TENDON_FLG == 0 || DRFLG[2] < ZBOT)) {
        IOFLAG = 99;
        // A run whose tables may grow starts again over a wider span.
        lspan::leave_span(DRFLG[2], ZBOT, ZTOP);
        lspan::span_warning(IOSCRN, ROTVAL_DEG, ZVES, ROTDIR[0] * ROTMOD, ROTDIR[1] * ROTMOD, ROTDIR[2] * ROTMOD,
                            ILINE, 8);
        abort_or_go_on(IOSCRN, KBD);
      }
    }

    // 9. Horizontal separation by the cosine law.
    const float rho2 = DRFLG[0] * DRFLG[0] + DRFLG[1] * DRFLG[1];
    const float beta = (DRFLG[0] == 0.0f && DRFLG[1] == 0.0f) ? -DEPRAD : std::atan2(DRFLG[1], DRFLG[0]) - DEPRAD;
    const float rho = std::sqrt(rho2);
    const float s2 = ranc * ranc + rho2 - 2.0f * rho * ranc * std::cos(beta);
    const float TMPDST = s2 > 0.0f ? std::sqrt(s2) : 0.0f;
    // 10. Azimuth from the displaced fairlead to the anchor.
    const float TMPANG = std::atan2(ranc * std::sin(DEPRAD) - DRFLG[1], ranc * std::cos(DEPRAD) - DRFLG[0]);

    // 11-12. Line loads.
    float DELZ = 0.0f, DELLAY = 0.0f, RFORCE = 0.0f, TTTMP = 0.0f, FGZTMP = 0.0f, TOPANQ = 0.0f, BTANGQ = 0.0f,
          BTLENQ = 0.0f;
    int MIN = 1, ILAYER = 1;
    LOADUP(TMPDST, DRFLG[2], RFLD[i0][2], DRAFT, ityp, NLAYER, DLAYER, MIDLYR, ZSPAN, NTAB, HLOAD, ANCHGT, TOTWT,
           ANCDST, TOPTEN, BOTLEN, TOPANG, BOTANG, DELZ, MIN, DELLAY, TT_SPLINE_DERIV, ZDIST_ARR, RFORCE, TTTMP,
           FGZTMP, TOPANQ, BTANGQ, BTLENQ, ILAYER, IOSCRN, KBD);
    TOPTH[i0] = RFORCE;
    TOPTT[i0] = TTTMP;
    TOPTZ[i0] = FGZTMP;
    TOPAN[i0] = TOPANQ;
    BOTAN[i0] = BTANGQ;
    BOTLIN[i0] = BTLENQ;

    // 13. Line energy: horizontally in layer 1 out to the separation, then
    // vertically up to the fairlead's offset.
    if (energy) {
      const std::span<const float> a(&ANCDST[ityp - 1][0][0], 90);
      int minq = 1;
      float h = 0.0f, vlo = 0.0f;
      layer_loads(ANCDST, TOPANG, HLOAD, ityp, 1, NTAB, TMPDST, h, vlo, minq);
      float POTEN = 0.0f;
      for (int i = 1; i <= minq - 1; ++i) POTEN = POTEN + 0.5f * (a[i] - a[i - 1]) * (HLOAD[i] + HLOAD[i - 1]);
      POTEN = POTEN + 0.5f * (TMPDST - a[minq - 1]) * (h + HLOAD[minq - 1]);
      if (NLAYER > 1) {
        for (int k = 2; k <= ILAYER; ++k) {
          float hk = 0.0f, vhi = 0.0f;
          layer_loads(ANCDST, TOPANG, HLOAD, ityp, k, NTAB, TMPDST, hk, vhi, minq);
          POTEN = POTEN - 0.5f * DLAYER * (vhi + vlo);
          vlo = vhi;
        }
        POTEN = POTEN - 0.5f * DELLAY * DLAYER * (FGZTMP + vlo);
      }
      LINERG[i0] = POTEN;
      ERGMOR = ERGMOR + POTEN;
    }

    // 14-15. Force on the vessel in global axes.
    V3 F = {RFORCE * std::cos(TMPANG), RFORCE * std::sin(TMPANG), FGZTMP};
    FGXMOR += F[0];
    FGYMOR += F[1];
    FGZMOR += F[2];
    if (DRVFLG == 2) F = tmul(EPSROT, F);
    // 16. Force in vessel axes.
    V3 f = unrotate(mul(rotgm, F));
    if (DRVFLG == 1) f = TRIMFL ? mul(TRIMHL, tmul(EPSROT, tmul(TRIMHL, f))) : tmul(EPSROT, f);
    FVXMOR += f[0];
    FVYMOR += f[1];
    FVZMOR += f[2];
    // 17. Moments about the moment centre, vessel then global axes.
    const V3 arm = {RFLD[i0][0] - XMCTR, RFLD[i0][1] - YMCTR, RFLD[i0][2] - ZMCTR};
    V3 m{};
    XPROD(arm.data(), f.data(), m.data());
    TVXMOR += m[0];
    TVYMOR += m[1];
    TVZMOR += m[2];
    V3 M = tmul(rotgm, rotate(m));
    if (DRVFLG == 2) {
      M = mul(EPSROT, M);
      V3 exF{};
      XPROD(e.data(), F.data(), exF.data());
      for (int k = 0; k < 3; ++k) M[k] = M[k] + exF[k];
    }
    TGXMOR += M[0];
    TGYMOR += M[1];
    TGZMOR += M[2];
    // 18. Load-dependent rotational correction.
    if (DRVFLG == 3) {
      const float RDOTF = DOTP(f.data(), RFLDQ.data());
      for (int i = 0; i < 3; ++i) {
        ASMCOR[i + 3 * i] -= RDOTF;
        for (int j = 0; j < 3; ++j) ASMCOR[i + 3 * j] += f[i] * RFLDQ[j];
      }
    }
    // 19. Anchor geometry at the displaced position.
    if (IEQSET == 2) {
      RANCP[i0] = TMPDST;
      ZANCP[i0] = DRFLG[2];
      ANGDPP[i0] = TMPANG * kDegPerRad;
    }
  }
}

PoseTurn::PoseTurn(const float* ROTVEC, double VESAN0) : cv(std::cos(VESAN0)), sv(std::sin(VESAN0)) {
  const double r[3] = {ROTVEC[0], ROTVEC[1], ROTVEC[2]};
  const double a = std::sqrt(r[0] * r[0] + r[1] * r[1] + r[2] * r[2]);
  turned = a > 0.0;
  if (!turned) return;
  for (int i = 0; i < 3; ++i) k[i] = r[i] / a;
  c = std::cos(a);
  sn = std::sin(a);
}

void PoseTurn::to_global(const double (&V)[3], double (&G)[3]) const {
  // Platform axes to the reference vessel axes' plan turn, then the pose's
  // turn about its axis (Rodrigues), global axes.
  const double m[3] = {cv * V[0] - sv * V[1], sv * V[0] + cv * V[1], V[2]};
  for (int i = 0; i < 3; ++i) G[i] = m[i];
  if (!turned) return;
  const double kxm[3] = {k[1] * m[2] - k[2] * m[1], k[2] * m[0] - k[0] * m[2], k[0] * m[1] - k[1] * m[0]};
  const double km = (k[0] * m[0] + k[1] * m[1] + k[2] * m[2]) * (1.0 - c);
  for (int i = 0; i < 3; ++i) G[i] = m[i] * c + kxm[i] * sn + k[i] * km;
}

FairleadReach fairlead_reach(const float* XVEC, FairleadTable RFLD, std::span<const int> LINEID, int MINLN,
                             int MAXLN, double VESAN0, const float (&ROTC)[3]) {
  lc::check_line_range(MINLN, MAXLN, {RFLD.size(), LINEID.size()});
  const PoseTurn turn(XVEC + 3, VESAN0);
  FairleadReach r{INFINITY, -INFINITY};
  for (int l = MINLN; l <= MAXLN; ++l) {
    if (LINEID[l - 1] > 1024) continue;
    const double p[3] = {static_cast<double>(RFLD[l - 1][0]) - ROTC[0],
                         static_cast<double>(RFLD[l - 1][1]) - ROTC[1],
                         static_cast<double>(RFLD[l - 1][2]) - ROTC[2]};
    double g[3];
    turn.to_global(p, g);
    const double z = static_cast<double>(XVEC[2]) + g[2] - p[2];
    r.low = std::fmin(r.low, z);
    r.high = std::fmax(r.high, z);
  }
  return r;
}

void moment_in_heading_axes(const float (&TV)[3], const float* ROTVEC, double VESAN0, double PSI, float (&OUT)[3]) {
  const double v[3] = {TV[0], TV[1], TV[2]};
  double g[3];
  PoseTurn(ROTVEC, VESAN0).to_global(v, g);
  // Global axes to the plan axes turned by PSI.
  const double h[3] = {std::cos(PSI) * g[0] + std::sin(PSI) * g[1], std::cos(PSI) * g[1] - std::sin(PSI) * g[0],
                       g[2]};
  // A component the turn moves by less than half a unit in the last place
  // of TV's largest component keeps its bits: single precision does not
  // resolve the moment that finely (a nearly upright platform's small roll
  // and yaw moments under its pitch moment).
  const float big = std::fmax(std::fabs(TV[0]), std::fmax(std::fabs(TV[1]), std::fabs(TV[2])));
  const double half_ulp = big > 0.0f ? std::ldexp(1.0, std::ilogb(big) - 24) : 0.0;
  for (int i = 0; i < 3; ++i)
    OUT[i] = std::fabs(h[i] - static_cast<double>(TV[i])) < half_ulp ? TV[i] : static_cast<float>(h[i]);
}

void VARUPD(std::span<const float> XVEC, std::span<float> RVES, float& ZCGVAR, float& VESANG, float VESAN0,
            std::span<float> ROTDIR, float& ROTVAL_DEG, float& ROTMOD) {
  if (XVEC.size() < 6 || RVES.size() < 2 || ROTDIR.size() < 3) qio::internal_error("VARUPD: array too short");
  RVES[0] = XVEC[0];
  RVES[1] = XVEC[1];
  VESANG = VESAN0;
  ZCGVAR = XVEC[2];
  const float a = VMOD(&XVEC[3]);
  if (a != 0.0f) {
    for (int k = 0; k < 3; ++k) ROTDIR[k] = clip_unit(XVEC[3 + k] / a);
  } else {
    ROTDIR[0] = 1.0f;
    ROTDIR[1] = 0.0f;
    ROTDIR[2] = 0.0f;
  }
  ROTVAL_DEG = a * kDegPerRad;
  ROTMOD = 1.0f;
}
