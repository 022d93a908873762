// The double-precision mooring reaction of the stiffness differences.
#include <algorithm>
#include <array>
#include <cmath>
#include <string>

#include "analysis/stiffness_dp.h"
#include "linestatics/line_tables.h"
#include "linestatics/mooring_reaction.h"
#include "linestatics/span_growth.h"
#include "sysutl/fmt.h"
#include "sysutl/stop.h"
#include "vexnal/constants.h"
#include "vexnal/dialog.h"
#include "vexnal/linetab.h"
#include "vexnal/matrix.h"
#include "vexnal/vecpac.h"

namespace {

using V3d = std::array<double, 3>;
using M3d = std::array<double, 9>;

// Degrees per radian of this reaction: the single-precision constant widened.
const double kDegDp = static_cast<double>(kDegPerRadRounded);

// A times v, with A held column by column as everywhere in this file; tmul below applies the
// transpose, which undoes mul for a pure rotation.
V3d mul(std::span<const double> A, const V3d& v) {
  V3d r{};
  DGMPRD(A.first(9), v, r, 3, 3, 1);
  return r;
}
V3d tmul(std::span<const double> A, const V3d& v) {
  V3d r{};
  DGTPRD(A.first(9), v, r, 3, 3, 1);
  return r;
}
// Takes the elements row by row as they are read on paper and stores them column by column, the
// order DGMPRD and DGTPRD work in: a21 lands at index 1, a12 at index 3.
M3d rows(double a11, double a12, double a13, double a21, double a22, double a23, double a31, double a32,
         double a33) {
  return {a11, a21, a31, a12, a22, a32, a13, a23, a33};
}
// H(alpha): global vector into the axes of a vessel with heading alpha.
M3d heading(double alpha) {
  const double c = std::cos(alpha), s = std::sin(alpha);
  return rows(c, s, 0.0, -s, c, 0.0, 0.0, 0.0, 1.0);
}

// Layers k and k+1 of one line type's table, widened: row i of layer k at
// i-1, of layer k+1 at 90+i-1 (the stride the blended look-ups expect).
void widen_layers(const LayerTable& T, int ityp, int k, int ntab, std::array<double, 180>& out) {
  // The topmost layer has none above it and is paired with itself, so the blend never reads past
  // the table.
  const int k2 = std::min(k + 1, lc::kMaxLayers);
  for (int i = 0; i < ntab; ++i) {
    out[i] = static_cast<double>(T[ityp - 1][k - 1][i]);
    out[90 + i] = static_cast<double>(T[ityp - 1][k2 - 1][i]);
  }
}

}  // namespace

// Widens the first N values; N of zero or less leaves XDP untouched, and an array shorter than N
// is an internal error.
void DOBLEP(std::span<const float> X, std::span<double> XDP, int N) {
  if (N <= 0) return;
  if (X.size() < static_cast<std::size_t>(N) || XDP.size() < static_cast<std::size_t>(N)) {
    qio::internal_error("DOBLEP: array shorter than N");
  }
  for (int i = 0; i < N; ++i) XDP[i] = static_cast<double>(X[i]);
}

// Sums the line forces and moments at one vessel pose, in global (FG, TG) and vessel (FV, TV)
// axes. Each line's fairlead is displaced, its separation from the anchor read against the tables,
// and the force carried back through the inverse rotations. DRVFLG 1 perturbs the lever in vessel
// axes by EPSROT and EPS, 2 perturbs it in global axes, and 3 leaves the pose alone but fills
// ASMCOR. SPNERR is written only when a fairlead leaves the span, so the caller must set it
// beforehand.
void FMRDP2(double& FGXMOR, double& FGYMOR, double& FGZMOR, double& TGXMOR, double& TGYMOR, double& TGZMOR,
            double& FVXMOR, double& FVYMOR, double& FVZMOR, double& TVXMOR, double& TVYMOR, double& TVZMOR,
            std::span<const double> RVES, double VESANG, double VESAN0, std::span<const double> HLOAD,
            std::span<const double> ANGDEP, std::span<double> ANGDPP, double ZVES, std::span<const double> ROTDIR,
            double ROTVAL, double ROTMOD, int MIDLYR, double DLAYER, int NLAYER, float ZSPAN, int DRVFLG,
            std::span<const double> EPSROT, std::span<const double> TRIMHL, bool TRIMFL, std::span<const double> EPS,
            std::span<double> ASMCOR, const LayerTable& ANCDST, const LayerTable& TOPTEN, const LayerTable& TOPANG,
            int& IOFLAG, int& SPNERR, std::span<const double> RANC, std::span<double> RANCP, std::span<double> ZANCP,
            std::span<const double> RFLD, std::span<const int> LINEID, int MINLN, int MAXLN, int NTAB, double XMCTR,
            double YMCTR, double ZMCTR, std::span<const double> TOTWT, std::span<const double> ANCHGT,
            std::span<double> ROTVO, std::span<double> ZROTL, double ROTCTX, double ROTCTY, double ROTCTZ, int NBUG0,
            int IOSCRN, int KBD, int IEQSET, bool LSPM) {
  (void)TOTWT;
  (void)ANCHGT;
  (void)NBUG0;
  if (RVES.size() < 2 || ROTDIR.size() < 3 || ROTVO.size() < 9 || ZROTL.size() < 9) {
    qio::internal_error("FMRDP2: pose array too short");
  }
  // The perturbation arrays are read only in these modes; in the others the caller may pass them
  // empty.
  if ((DRVFLG == 1 || DRVFLG == 2) && (EPSROT.size() < 9 || EPS.size() < 3)) {
    qio::internal_error("FMRDP2: perturbation array too short");
  }
  if (DRVFLG == 1 && TRIMFL && TRIMHL.size() < 9) qio::internal_error("FMRDP2: TRIMHL too short");
  if (DRVFLG == 3 && ASMCOR.size() < 9) qio::internal_error("FMRDP2: ASMCOR too short");
  lc::check_line_range(MINLN, MAXLN, {ANGDEP.size(), RANC.size(), RFLD.size() / 3, LINEID.size()});
  if (IEQSET == 2) lc::check_line_range(MINLN, MAXLN, {ANGDPP.size(), RANCP.size(), ZANCP.size()});
  // The upper limit is the stride of the widened tables: a 91st row of the lower layer would
  // overwrite row 1 of the upper one. An empty line range needs no table and passes.
  if (MAXLN >= MINLN && (NTAB < 2 || NTAB > 90 || HLOAD.size() < static_cast<std::size_t>(NTAB))) {
    qio::internal_error("FMRDP2: table rows outside 2..90");
  }

  // 1. Pose rotation.
  const double THETA = std::acos(std::clamp(ROTDIR[2], -1.0, 1.0));
  // A vertical axis has no azimuth; with 0, ROTDIR (0, 0, 1) makes rotvo the identity.
  const double PHI = (ROTDIR[0] == 0.0 && ROTDIR[1] == 0.0) ? 0.0 : std::atan2(ROTDIR[1], ROTDIR[0]);
  const double RHO = ROTVAL / kDegDp;
  // 2. Vertical span, single precision.
  const float ZBOT = static_cast<float>(1 - MIDLYR) * static_cast<float>(DLAYER);
  // Heights are relative to the middle layer: MIDLYR 3, DLAYER 10 and ZSPAN 40 give ZBOT -20 and
  // ZTOP 20.
  const float ZTOP = ZSPAN + ZBOT;
  // 3.
  if (DRVFLG == 3) std::fill(ASMCOR.begin(), ASMCOR.begin() + 9, 0.0);
  // 4. R = ROTVO^T ZROTL ROTVO.
  const double cr = std::cos(RHO), sr = std::sin(RHO);
  const M3d zrotl = rows(cr, -sr, 0.0, sr, cr, 0.0, 0.0, 0.0, 1.0);
  const double ct = std::cos(THETA), st = std::sin(THETA), cp = std::cos(PHI), sp = std::sin(PHI);
  // The last row is the rotation axis itself, so this matrix turns a vector into axes whose third
  // is ROTDIR, where the pose rotation is a plain turn by RHO.
  const M3d rotvo = rows(ct * cp, ct * sp, -st, -sp, cp, 0.0, st * cp, st * sp, ct);
  std::copy(zrotl.begin(), zrotl.end(), ZROTL.begin());
  std::copy(rotvo.begin(), rotvo.end(), ROTVO.begin());
  auto rotate = [&](const V3d& v) { return tmul(rotvo, mul(zrotl, mul(rotvo, v))); };
  auto unrotate = [&](const V3d& v) { return tmul(rotvo, tmul(zrotl, mul(rotvo, v))); };
  const M3d Hves = heading(VESANG), H0 = heading(VESAN0);
  // 5.
  FGXMOR = FGYMOR = FGZMOR = TGXMOR = TGYMOR = TGZMOR = 0.0;
  FVXMOR = FVYMOR = FVZMOR = TVXMOR = TVYMOR = TVZMOR = 0.0;
  const V3d e = (DRVFLG == 1 || DRVFLG == 2) ? V3d{EPS[0], EPS[1], EPS[2]} : V3d{0.0, 0.0, 0.0};

  std::array<double, 180> sep{}, ten{}, ang{};
  // 6. Line by line.
  for (int i = MINLN; i <= MAXLN; ++i) {
    const int i0 = i - 1;
    const int id = LINEID[i0];
    // Such a line adds no load. When displaced geometry is wanted it still gets its undisplaced
    // values, so that the output arrays hold no stale entries.
    if (id > 1024) {
      if (IEQSET == 2) {
        RANCP[i0] = RANC[i0];
        ZANCP[i0] = 0.0;
        ANGDPP[i0] = ANGDEP[i0];
      }
      continue;
    }
    const int t = id % 1024;
    qio::check_index(t, 150, "line type of a mooring line");
    // 6.1-6.2
    const double dep = ANGDEP[i0] / kDegDp;
    const V3d rf = {RFLD[3 * i0], RFLD[3 * i0 + 1], RFLD[3 * i0 + 2]};
    // The lever for the displacement starts at the rotation centre ROTCT; the moments further down
    // use a different point, XMCTR to ZMCTR.
    const V3d r = {rf[0] - ROTCTX, rf[1] - ROTCTY, rf[2] - ROTCTZ};
    // 6.3 Perturbed lever.
    V3d p = r;
    if (DRVFLG == 1) {
      if (TRIMFL) {
        // With trim, the perturbation acts in the axes TRIMHL's transpose leads to, and the result
        // is turned back. The shift goes in before EPSROT here, after it in the untrimmed branch.
        V3d w = tmul(TRIMHL, r);
        for (int k = 0; k < 3; ++k) w[k] += e[k];
        p = mul(TRIMHL, mul(EPSROT, w));
      } else {
        p = mul(EPSROT, r);
        for (int k = 0; k < 3; ++k) p[k] += e[k];
      }
    }
    // 6.4-6.6 Global lever, reference lever, fairlead displacement.
    V3d g = tmul(Hves, rotate(p));
    if (DRVFLG == 2) g = mul(EPSROT, g);
    const V3d g0 = tmul(H0, r);
    // Displaced minus reference position of the fairlead. A heading turn leaves heights alone, so
    // r[2] serves as the reference height. With no offset, turn or heading change, d is (0, 0,
    // ZVES).
    V3d d = {RVES[0] + g[0] - g0[0], RVES[1] + g[1] - g0[1], ZVES + g[2] - r[2]};
    if (DRVFLG == 2) {
      for (int k = 0; k < 3; ++k) d[k] += e[k];
    }
    // 6.7 Span check.
    if (d[2] > static_cast<double>(ZTOP) || d[2] < static_cast<double>(ZBOT)) {
      SPNERR = i;
      // IOFLAG 99 keeps the warning and the question to the first offending line, while SPNERR
      // goes on to hold the last one. If the run goes on, the line is still read from the tables.
      if (IOFLAG != 99) {
        IOFLAG = 99;
        // A run whose tables may grow starts again over a wider span.
        lspan::leave_span(static_cast<float>(d[2]), ZBOT, ZTOP);
        lspan::span_warning(IOSCRN, ROTVAL, ZVES, ROTDIR[0] * ROTMOD, ROTDIR[1] * ROTMOD, ROTDIR[2] * ROTMOD, i, 6);
        abort_or_go_on(IOSCRN, KBD);
      }
    }
    // 6.8-6.9 Separation from the anchor.
    double alpha = (d[0] == 0.0 && d[1] == 0.0) ? 0.0 : std::atan2(d[1], d[0]);
    alpha -= dep;
    const double a = RANC[i0];
    const double q = d[0] * d[0] + d[1] * d[1];
    // Law of cosines between the anchor distance and the horizontal displacement: a = 100 with 10
    // straight towards the anchor (alpha 0) gives 10000 + 100 - 2000 = 8100, a separation of 90.
    const double s2 = a * a + q - 2.0 * std::sqrt(q) * a * std::cos(alpha);
    // Rounding can push the square slightly below zero when the fairlead stands over the anchor;
    // the square root would then be NaN.
    const double s = s2 > 0.0 ? std::sqrt(s2) : 0.0;
    // 6.10-6.11 Layer and look-ups.
    int k = 1, outwrn = 0;
    double f = 0.0;
    SETLDP(NLAYER, MIDLYR, DLAYER, static_cast<double>(ZSPAN), d[2], k, f, outwrn);
    widen_layers(ANCDST, t, k, NTAB, sep);
    widen_layers(TOPANG, t, k, NTAB, ang);
    widen_layers(TOPTEN, t, k, NTAB, ten);
    int ier = 0, MIN = 1;
    // The row interval MIN found here serves all three look-ups below, so this search must come
    // first and use the same layer fraction f.
    BSRCDP(sep, f, s, ier, MIN, NTAB);
    double h = 0.0, at = 0.0, T = 0.0;
    INTDPR(sep, HLOAD, s, h, MIN, f);
    INTDPQ(sep, ang, s, at, MIN, f);
    INTDPQ(sep, ten, s, T, MIN, f);
    // 6.12 Global force.
    const double beta = std::atan2(a * std::sin(dep) - d[1], a * std::cos(dep) - d[0]);
    double F3 = 0.0;
    // Near the vertical the tangent grows without bound and magnifies small errors in the angle,
    // so the vertical part comes from tension and horizontal load: T = 100 and h = 10 give 99.5.
    // The angle supplies only the sign, matching the tangent branch.
    if (std::fabs(h / T) < 0.2) {
      const double mag = std::sqrt(T * T - h * h);
      F3 = at >= 0.0 ? -mag : mag;
    } else {
      F3 = -std::tan(at) * h;
    }
    V3d F = {h * std::cos(beta), h * std::sin(beta), F3};
    // The global sums must be taken before F is turned back by EPSROT just below.
    FGXMOR += F[0];
    FGYMOR += F[1];
    FGZMOR += F[2];
    // 6.13 Vessel-axes force.
    if (DRVFLG == 2) F = tmul(EPSROT, F);
    V3d fv = unrotate(mul(Hves, F));
    // Undoes the lever's perturbation in reverse order, so the force ends in the same unperturbed
    // vessel axes as rf and the moment arm.
    if (DRVFLG == 1) fv = TRIMFL ? mul(TRIMHL, tmul(EPSROT, tmul(TRIMHL, fv))) : tmul(EPSROT, fv);
    FVXMOR += fv[0];
    FVYMOR += fv[1];
    FVZMOR += fv[2];
    // 6.14 Moments.
    const V3d arm = {rf[0] - XMCTR, rf[1] - YMCTR, rf[2] - ZMCTR};
    const V3d m = {arm[1] * fv[2] - arm[2] * fv[1], arm[2] * fv[0] - arm[0] * fv[2], arm[0] * fv[1] - arm[1] * fv[0]};
    TVXMOR += m[0];
    TVYMOR += m[1];
    TVZMOR += m[2];
    // The moment returns to global axes by the same rotations that carried the lever there.
    V3d M = tmul(Hves, rotate(m));
    if (DRVFLG == 2) {
      M = mul(EPSROT, M);
      M[0] += e[1] * F[2] - e[2] * F[1];
      M[1] += e[2] * F[0] - e[0] * F[2];
      M[2] += e[0] * F[1] - e[1] * F[0];
    }
    TGXMOR += M[0];
    TGYMOR += M[1];
    TGZMOR += M[2];
    // 6.15 Geometric matrix.
    if (DRVFLG == 3) {
      const double fr = DDOTP(fv.data(), r.data());
      for (int jj = 0; jj < 3; ++jj) {
        ASMCOR[jj + 3 * jj] -= fr;
        for (int kk = 0; kk < 3; ++kk) ASMCOR[jj + 3 * kk] += fv[jj] * r[kk];
      }
    }
    // 6.16 Displaced geometry.
    if (IEQSET == 2) {
      RANCP[i0] = s;
      ZANCP[i0] = d[2];
      // The bearing goes out in degrees, the unit ANGDEP came in, but within -180 to 180 whatever
      // range the input used.
      ANGDPP[i0] = beta * kDegDp;
    }
  }
  // 7. A single-point mooring carries no yaw moment.
  if (LSPM) {
    // Cleared after the loop, since every line adds its own yaw part; the forces and ASMCOR keep
    // their full sums.
    TVZMOR = 0.0;
    TGZMOR = 0.0;
  }
}
