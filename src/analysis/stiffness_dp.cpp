// The double-precision mooring derivative matrices.
#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>

#include "analysis/stiffness_dp.h"
#include "linestatics/line_tables.h"
#include "session/case_record.h"
#include "sysutl/stop.h"
#include "vexnal/matrix.h"

namespace {

using V3d = std::array<double, 3>;
using M3d = std::array<double, 9>;
constexpr M3d kIdentityD = {1, 0, 0, 0, 1, 0, 0, 0, 1};

// Double precision matters for small angles: cos(0.0001) is about 1 - 5e-9, which single precision
// would round to exactly 1.
M3d axis_rotation_dp(int a, double e) {
  const double c = std::cos(e), s = std::sin(e);
  switch (a) {
    case 1: return {1, 0, 0, 0, c, s, 0, -s, c};
    case 2: return {c, 0, -s, 0, 1, 0, s, 0, c};
    default: return {c, s, 0, -s, c, 0, 0, 0, 1};
  }
}

double fairlead_span_dp(std::span<const double> rfld, int coord, int nlin) {
  if (nlin < 1) return 0.0;
  // rfld is flat with three values per line, so coordinate 1 of the third line is at index 7.
  // Reading the first line here relies on the nlin test above.
  double lo = rfld[coord], hi = lo;
  for (int i = 1; i < nlin; ++i) {
    lo = std::min(lo, rfld[3 * i + coord]);
    hi = std::max(hi, rfld[3 * i + coord]);
  }
  return hi - lo;
}

}  // namespace

void STFDP2(std::span<float> STFMXG, std::span<float> STFMXV, std::span<float> GSTF66, std::span<float> VSTF66,
            std::span<const float> ROTDIR, float ROTVAL, float ROTMOD, std::span<const float> RVESP, float VESANP,
            float ZVESP, bool TRIMFL, std::span<const float> TRIMHL, std::span<const float> ZROTV, int INCVAL,
            int NSTIFG, int NSTIFV, int GSTSYM, int VSTSYM, float EPSRAD, float EPSDST, int MINLN, int MAXLN,
            float XCNTR, float YCNTR, float ZCNTR) {
  // 1.
  if (NSTIFG == 0 && NSTIFV == 0) return;
  // TRIMHL needs nine values even without trim, because it is widened below in either case.
  if (ROTDIR.size() < 3 || RVESP.size() < 2 || ZROTV.size() < 4 || TRIMHL.size() < 9) {
    qio::internal_error("STFDP2: pose array too short");
  }
  // For INCVAL = 3 this is 300 and the matrix takes entries 300..335. An INCVAL below 1 wraps to a
  // huge value, which is why the next condition tests INCVAL before using it.
  const auto col0 = static_cast<std::size_t>(INCVAL - 1) * 150;
  if (INCVAL < 1 || (NSTIFG == 1 && (GSTF66.size() < 36 || STFMXG.size() < col0 + 36)) ||
      (NSTIFV == 1 && (VSTF66.size() < 36 || STFMXV.size() < col0 + 36))) {
    qio::internal_error("STFDP2: matrix or column table too short");
  }
  const TPCM& t = tpcm();
  const LincomRecord& L = LINCOM;

  // 2. Double copies of the pose and of the per-line inputs (the line tables
  // are widened value by value inside the reaction).
  std::array<double, 4> zrotv{};
  std::array<double, 3> rotdir{}, rves{};
  std::array<double, 9> trimhl{};
  std::array<double, 90> hlod{};
  std::array<double, 150> angdep{}, angdpp{}, ranc{}, rancp{}, zancp{}, anchgt{}, totwt{};
  std::array<double, 450> rfld{};
  DOBLEP(ZROTV, zrotv, 4);
  DOBLEP(ROTDIR, rotdir, 3);
  // RVESP may hold only two values; the third then keeps the zero it was initialised with.
  DOBLEP(RVESP, rves, static_cast<int>(std::min<std::size_t>(RVESP.size(), 3)));
  DOBLEP(TRIMHL, trimhl, 9);
  DOBLEP(L.HLOD, hlod, 90);
  DOBLEP(t.ANGDEP, angdep, 150);
  DOBLEP(L.ANGDPP, angdpp, 150);
  DOBLEP(L.RANC, ranc, 150);
  DOBLEP(L.RANCP, rancp, 150);
  DOBLEP(L.ZANCP, zancp, 150);
  // Views the 150 rows of three as one run of 450, giving the 3 * i + coord order that the span
  // helper and the reaction index by.
  DOBLEP(std::span<const float>(&t.RFLD[0][0], 450), rfld, 450);
  DOBLEP(t.ANCHGT, anchgt, 150);
  DOBLEP(L.TOTWT, totwt, 150);
  const double rotval = ROTVAL, rotmod = ROTMOD, vesanp = VESANP, zvesp = ZVESP;
  const double vesan0 = t.VESAN0(), dlayer = L.DLAYER;
  const double xc = XCNTR, yc = YCNTR, zc = ZCNTR;

  double EPS[6] = {};
  M3d EPSROT = kIdentityD;
  // 3. Axis with its horizontal part turned.
  V3d ROTDRP{};
  DGMPRD(zrotv, std::span<const double>(rotdir).first(2), std::span<double>(ROTDRP).first(2), 2, 2, 1);
  ROTDRP[2] = rotdir[2];

  int IOFLAG = 0, SPNERR = 0;
  M3d ASMCOR{}, ROTVO{}, ZROTL{};
  double FG[6] = {}, FV[6] = {};
  // The reaction gets the local widened rancp, zancp and angdpp, so the arrays in LINCOM cannot be
  // changed through them. IOFLAG outlives the single call, which holds the span warning to one per
  // STFDP2 call.
  auto evaluate = [&](int DRVFLG) {
    FMRDP2(FG[0], FG[1], FG[2], FG[3], FG[4], FG[5], FV[0], FV[1], FV[2], FV[3], FV[4], FV[5], rves, vesanp, vesan0,
           hlod, angdep, angdpp, zvesp, ROTDRP, rotval, rotmod, L.MIDLYR, dlayer, t.NLAYER, t.ZSPAN, DRVFLG, EPSROT,
           trimhl, TRIMFL, std::span<const double>(EPS, 6), ASMCOR, L.SEPVES, L.TOPTEN, L.TOPANG, IOFLAG, SPNERR,
           ranc, rancp, zancp, rfld, L.LINEID, MINLN, MAXLN, t.NUMTAB(), xc, yc, zc, totwt, anchgt, ROTVO, ZROTL, xc,
           yc, zc, t.NBUG0, t.EDUNIT, 5, 0, t.LSPM() != 0);
  };

  // 4. Base evaluation.
  evaluate(3);
  // Kept apart from FG and FV, which every later evaluation overwrites; the corrections need the
  // undisturbed forces.
  const V3d Fg = {FG[0], FG[1], FG[2]};
  const V3d Fv = {FV[0], FV[1], FV[2]};
  const M3d rotvo = ROTVO, zrotl = ZROTL;
  if (TRIMFL) {
    M3d tmp{};
    // Carries the geometric matrix through the trim rotation as T' * A * T, with tmp holding the
    // half-finished product because ASMCOR is both input and output.
    DGTPRD(trimhl, ASMCOR, tmp, 3, 3, 3);
    DGMPRD(tmp, trimhl, ASMCOR, 3, 3, 3);
  }

  // 5. Fairlead spans over every line of the case, turned with the pose.
  V3d span = {fairlead_span_dp(rfld, 0, t.NLIN), fairlead_span_dp(rfld, 1, t.NLIN), fairlead_span_dp(rfld, 2, t.NLIN)};
  {
    V3d a{}, b{}, c{}, h{};
    // The order matters: pose rotation, then zrotl, then the pose rotation undone, and last the
    // horizontal turn by zrotv, which leaves the vertical component as it is.
    DGMPRD(rotvo, span, a, 3, 3, 1);
    DGMPRD(zrotl, a, b, 3, 3, 1);
    DGTPRD(rotvo, b, c, 3, 3, 1);
    DGMPRD(zrotv, std::span<const double>(c).first(2), std::span<double>(h).first(2), 2, 2, 1);
    span = {h[0], h[1], c[2]};
  }
  // 6. Rotation steps.
  const float LSTEP = 500.0f * EPSRAD;
  // LSTEP is formed in single precision and only then widened. With EPSRAD = 0.002 it is about 1,
  // so a span combination of 2000 gives a step of about 0.0005, while one of 400 keeps EPSRAD.
  auto rot_step = [&](double p, double q) {
    const double D = std::sqrt(p * p + q * q);
    return D > 500.0 ? static_cast<double>(LSTEP) / D : static_cast<double>(EPSRAD);
  };
  const double ROTSTP[3] = {rot_step(span[1], span[2]), rot_step(span[0], span[2]), rot_step(span[0], span[1])};
  EPS[3] = ROTSTP[0];
  EPS[4] = ROTSTP[1];
  EPS[5] = ROTSTP[2];

  auto perturb = [&](int I, double sign) {
    EPS[0] = EPS[1] = EPS[2] = 0.0;
    if (I <= 3) {
      EPS[I - 1] = sign * static_cast<double>(EPSDST);
      EPSROT = kIdentityD;
    } else {
      // For I = 6 and sign -1 this is a turn about axis 3 by -ROTSTP[2]; the divisor stays the
      // positive ROTSTP[2].
      EPSROT = axis_rotation_dp(I - 3, sign * ROTSTP[I - 4]);
    }
  };
  // The transpose of a rotation is its inverse, so this undoes the trim. The global reaction FG
  // needs no such step and is copied as it is.
  auto vessel_reaction = [&](double out[6]) {
    for (int k = 0; k < 6; k += 3) {
      if (TRIMFL) {
        DGTPRD(trimhl, std::span<const double>(FV + k, 3), std::span<double>(out + k, 3), 3, 3, 1);
      } else {
        std::copy(FV + k, FV + k + 3, out + k);
      }
    }
  };

  // 7-8. Columns by central differences, corrected on request.
  for (int I = 1; I <= 6; ++I) {
    const double h = I <= 3 ? static_cast<double>(EPSDST) : ROTSTP[I - 4];
    if (NSTIFV == 1) {
      double Fp[6], Fm[6], col[6];
      perturb(I, 1.0);
      evaluate(1);
      vessel_reaction(Fp);
      perturb(I, -1.0);
      evaluate(1);
      vessel_reaction(Fm);
      // The subtraction is where double precision pays: near 1e6 single-precision values lie
      // 0.0625 apart, so a reaction change of 0.01 would vanish.
      for (int J = 0; J < 6; ++J) col[J] = (Fp[J] - Fm[J]) / 2.0 / h;
      if (VSTSYM != 0 && I >= 4) {
        const int c = I - 4;
        // For Fv = (2, 0, 5) and I = 5 the column is (-5, 0, 2): the x force entry rises by 5 and
        // the z entry falls by 2. Translation columns get no correction, as they do not turn the
        // axes.
        const double skew[3][3] = {{0.0, -Fv[2], Fv[1]}, {Fv[2], 0.0, -Fv[0]}, {-Fv[1], Fv[0], 0.0}};
        for (int J = 0; J < 3; ++J) col[J] -= skew[J][c];
        for (int J = 0; J < 3; ++J) col[3 + J] -= ASMCOR[J + 3 * c];
      }
      for (int J = 0; J < 6; ++J) {
        // Narrowed only after the correction, and the table takes the narrowed value, so matrix
        // and table agree exactly.
        VSTF66[(I - 1) * 6 + J] = static_cast<float>(col[J]);
        STFMXV[col0 + (I - 1) * 6 + J] = VSTF66[(I - 1) * 6 + J];
      }
    }
    if (NSTIFG == 1) {
      double Fp[6], Fm[6], col[6];
      perturb(I, 1.0);
      evaluate(2);
      std::copy(FG, FG + 6, Fp);
      perturb(I, -1.0);
      evaluate(2);
      std::copy(FG, FG + 6, Fm);
      for (int J = 0; J < 6; ++J) col[J] = (Fp[J] - Fm[J]) / 2.0 / h;
      if (GSTSYM != 0) {
        if (I <= 3) {
          const double skew[3][3] = {{0.0, Fg[2], -Fg[1]}, {-Fg[2], 0.0, Fg[0]}, {Fg[1], -Fg[0], 0.0}};
          for (int J = 0; J < 3; ++J) col[3 + J] -= skew[J][I - 1];
        } else {
          // Walks along a row of the column-ordered matrix: I = 4 reads indices 0, 3 and 6, where
          // the vessel-axes correction reads 0, 1 and 2.
          for (int J = 0; J < 3; ++J) col[3 + J] -= ASMCOR[(I - 4) + 3 * J];
        }
      }
      for (int J = 0; J < 6; ++J) {
        GSTF66[(I - 1) * 6 + J] = static_cast<float>(col[J]);
        STFMXG[col0 + (I - 1) * 6 + J] = GSTF66[(I - 1) * 6 + J];
      }
    }
  }
}
