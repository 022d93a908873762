// The single-precision mooring derivative matrices.
#include "analysis/stiffness.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>

#include "linestatics/line_tables.h"
#include "linestatics/mooring_reaction6.h"
#include "session/case_record.h"
#include "sysutl/stop.h"
#include "vexnal/matrix.h"

namespace {

using V3 = std::array<float, 3>;
using M3 = std::array<float, 9>;
// Nine values column by column, entry (r, c) at r + 3c. The perturbation goes back to this matrix
// for translation columns, so a rotation from an earlier column cannot stay behind.
constexpr M3 kIdentity = {1, 0, 0, 0, 1, 0, 0, 0, 1};

// The small rotation by angle e about axis a (1..3), column by column.
M3 axis_rotation(int a, float e) {
  // With e = 0.01 about axis 3 the first column is about (0.99995, 0.01, 0): a positive angle
  // turns x towards y. Written row by row, the same values would turn the other way.
  const float c = std::cos(e), s = std::sin(e);
  switch (a) {
    case 1: return {1, 0, 0, 0, c, s, 0, -s, c};
    case 2: return {c, 0, -s, 0, 1, 0, s, 0, c};
    default: return {c, s, 0, -s, c, 0, 0, 0, 1};
  }
}

// Largest pairwise difference of one fairlead coordinate over the case's lines.
float fairlead_span(const TPCM& t, int coord, int nlin) {
  // Row 0 is read unconditionally below, so an empty case leaves here; its zero spans later select
  // the full step EPSRAD.
  if (nlin < 1) return 0.0f;
  float lo = t.RFLD[0][coord], hi = lo;
  for (int i = 1; i < nlin; ++i) {
    lo = std::min(lo, t.RFLD[i][coord]);
    hi = std::max(hi, t.RFLD[i][coord]);
  }
  return hi - lo;
}

}  // namespace

void STIFFY(std::span<float> STFMXG, std::span<float> STFMXV, std::span<float> GSTF66, std::span<float> VSTF66,
            std::span<const float> ROTDIR, float ROTVAL, float ROTMOD, std::span<const float> RVESP, float VESANP,
            float ZVESP, int TRIMFL, std::span<const float> TRIMHL, std::span<const float> ZROTV, int INCVAL,
            int NSTIFG, int NSTIFV, int GSTSYM, int VSTSYM, float EPSRAD, float EPSDST, int MINLN, int MAXLN,
            float XCNTR, float YCNTR, float ZCNTR) {
  // 1. Nothing asked, nothing done.
  if (NSTIFG == 0 && NSTIFV == 0) return;
  if (ROTDIR.size() < 3 || RVESP.size() < 2 || ZROTV.size() < 4 || TRIMHL.size() < 9) {
    qio::internal_error("STIFFY: pose array too short");
  }
  // One past the end of table column INCVAL: for INCVAL = 2 this is 300, and the matrix goes to
  // entries 150..185, which needs a table of at least 186 values.
  const auto col_end = static_cast<std::size_t>(INCVAL) * 150;
  // INCVAL < 1 is tested first, so the unsigned subtraction col_end - 150 is not reached when it
  // would wrap. Only a requested matrix and its table need room; the others may be empty.
  if (INCVAL < 1 || (NSTIFG == 1 && (GSTF66.size() < 36 || STFMXG.size() < col_end - 150 + 36)) ||
      (NSTIFV == 1 && (VSTF66.size() < 36 || STFMXV.size() < col_end - 150 + 36))) {
    qio::internal_error("STIFFY: matrix or column table too short");
  }
  const TPCM& t = tpcm();
  LincomRecord& L = LINCOM;
  const bool trim = TRIMFL != 0;

  float EPS[6] = {};
  M3 EPSROT = kIdentity;
  // 2. The pose axis with its horizontal part turned by ZROTV.
  V3 ROTDRP{};
  GMPRD(ZROTV.first(4), ROTDIR.first(2), std::span<float>(ROTDRP).first(2), 2, 2, 1);
  ROTDRP[2] = ROTDIR[2];

  // Every evaluation: the pose, the current perturbation, all lines MINLN..MAXLN.
  int IOFLAG = 0, SPNERR = 0;
  std::array<float, 150> scratch{};
  M3 ASMCOR{}, ROTVO{}, ZROTL{};
  float pit = 0, rol = 0, yaw = 0, erg = 0;
  float FG[6] = {}, FV[6] = {};
  // Everything is captured by reference: a call reads the present EPS and EPSROT and overwrites FG
  // and FV, so results must be copied out before the next call. IOFLAG and SPNERR live outside it
  // and carry over from one evaluation to the next.
  auto evaluate = [&](int DRVFLG) {
    FMOOR2(pit, rol, yaw, FG[0], FG[1], FG[2], FG[3], FG[4], FG[5], FV[0], FV[1], FV[2], FV[3], FV[4], FV[5], erg,
           RVESP, VESANP, t.VESAN0(), L.HLOD, t.ANGDEP, L.ANGDPP, ZVESP, ROTDRP, ROTVAL,
           ROTMOD, L.MIDLYR, L.DLAYER, t.NLAYER, t.ZSPAN, DRVFLG, EPSROT, TRIMHL, trim, EPS, ASMCOR, L.ANCDST,
           L.TOPTEN, L.BOTLEN, L.TOPANG, L.BOTANG, IOFLAG, SPNERR, L.TT_SPLINE_DERIV, L.ZDIST_ARR, scratch, scratch,
           scratch, scratch, scratch, scratch, scratch, scratch, scratch, L.RANC, L.RANCP,
           L.ZANCP, t.RFLD, L.LINEID, MINLN, MAXLN, t.NUMTAB(), XCNTR, YCNTR, ZCNTR,
           L.TOTWT, t.ANCHGT, ROTVO, ZROTL, XCNTR, YCNTR, ZCNTR, t.NBUG0, t.EDUNIT, 5, 0, t.XSALM(), t.LSPM() != 0,
           t.TDRAFT(), t.TENDON_FLG, LineEnergy::Skipped);
  };

  // 3. Base evaluation: mean forces, the geometric matrix, the pose rotation.
  evaluate(3);
  // Copied because the perturbed evaluations reuse FG and FV, while the symmetric corrections need
  // the forces of the undisturbed pose.
  const V3 Fg = {FG[0], FG[1], FG[2]};
  const V3 Fv = {FV[0], FV[1], FV[2]};
  const M3 rotvo = ROTVO, zrotl = ZROTL;
  if (trim) {
    M3 tmp{};
    // Forms TRIMHL' * ASMCOR * TRIMHL through tmp, so no product overwrites its own input. The
    // corrections read this result after further evaluations, so calls with DRVFLG 1 or 2 must
    // leave ASMCOR alone.
    GTPRD(TRIMHL.first(9), ASMCOR, tmp, 3, 3, 3);
    GMPRD(tmp, TRIMHL.first(9), ASMCOR, 3, 3, 3);
  }

  // 4. Fairlead spans over every line of the case, turned with the pose.
  V3 span = {fairlead_span(t, 0, t.NLIN), fairlead_span(t, 1, t.NLIN), fairlead_span(t, 2, t.NLIN)};
  {
    V3 a{}, b{}, c{};
    GMPRD(rotvo, span, a, 3, 3, 1);
    GMPRD(zrotl, a, b, 3, 3, 1);
    GTPRD(rotvo, b, c, 3, 3, 1);
    V3 h{};
    GMPRD(ZROTV.first(4), std::span<const float>(c).first(2), std::span<float>(h).first(2), 2, 2, 1);
    span = {h[0], h[1], c[2]};
  }
  // The turning can make these components negative; that does no harm, as rot_step squares them.
  const float XMXDST = span[0], YMXDST = span[1], ZMXDST = span[2];

  // 5. Rotation steps: each step times its span combination stays within 500 EPSRAD.
  const float LSTEP = 500.0f * EPSRAD;
  auto rot_step = [&](float p, float q) {
    // With EPSRAD = 0.001, LSTEP is 0.5: D = 1000 gives a step of 0.0005 and D = 300 keeps 0.001.
    // Both branches agree at D = 500, and a zero D is never a divisor.
    const float D = std::sqrt(p * p + q * q);
    return D > 500.0f ? LSTEP / D : EPSRAD;
  };
  // Each rotation takes the two spans perpendicular to its axis, since these are the lever arms
  // that move the fairleads.
  EPS[3] = rot_step(YMXDST, ZMXDST);
  EPS[4] = rot_step(XMXDST, ZMXDST);
  EPS[5] = rot_step(XMXDST, YMXDST);
  const float ROTSTP[3] = {EPS[3], EPS[4], EPS[5]};

  // Sets the perturbation of column I (1..6), forward (sign +1) or backward.
  auto perturb = [&](int I, float sign) {
    // Clears the step of the previous column; EPS[3..5] keep their positive sizes, as the sign of
    // a rotation enters only through EPSROT.
    EPS[0] = EPS[1] = EPS[2] = 0.0f;
    if (I <= 3) {
      EPS[I - 1] = sign * EPSDST;
      EPSROT = kIdentity;
    } else {
      EPSROT = axis_rotation(I - 3, sign * ROTSTP[I - 4]);
    }
  };
  // The vessel-axes reaction, turned out of the trim axes.
  auto vessel_reaction = [&](float out[6]) {
    // Turns the force triple, then the moment triple, by the transpose of TRIMHL. It reads the
    // shared FV, so it must directly follow the evaluation it belongs to.
    for (int k = 0; k < 6; k += 3) {
      if (trim) {
        GTPRD(TRIMHL.first(9), std::span<const float>(FV + k, 3), std::span<float>(out + k, 3), 3, 3, 1);
      } else {
        std::copy(FV + k, FV + k + 3, out + k);
      }
    }
  };

  // 6. Columns by central differences.
  for (int I = 1; I <= 6; ++I) {
    // Must equal the step that perturb applies, or the whole column is scaled wrongly. With h =
    // 0.1, reactions of -10.2 and -9.8 give -0.4 / 2 / 0.1 = -2.
    const float h = I <= 3 ? EPSDST : ROTSTP[I - 4];
    float* v = VSTF66.data();
    float* g = GSTF66.data();
    if (NSTIFV == 1) {
      float Fp[6], Fm[6];
      perturb(I, 1.0f);
      evaluate(1);
      vessel_reaction(Fp);
      perturb(I, -1.0f);
      evaluate(1);
      vessel_reaction(Fm);
      for (int J = 1; J <= 6; ++J) v[(I - 1) * 6 + J - 1] = (Fp[J - 1] - Fm[J - 1]) / 2.0f / h;
      if (VSTSYM == 1 && I >= 4) {
        const int c = I - 4;  // column of the correction, 0..2
        // Column c is the cross product of Fv with unit axis c: the first-order change that a
        // force fixed in space shows in the turned vessel axes. For Fv = (0, 0, 5) and I = 4, the
        // y force entry loses 5.
        const float skew[3][3] = {{0.0f, -Fv[2], Fv[1]}, {Fv[2], 0.0f, -Fv[0]}, {-Fv[1], Fv[0], 0.0f}};
        for (int J = 1; J <= 3; ++J) v[(I - 1) * 6 + J - 1] -= skew[J - 1][c];
        for (int J = 4; J <= 6; ++J) v[(I - 1) * 6 + J - 1] -= ASMCOR[(J - 4) + 3 * c];
      }
      std::copy(v + (I - 1) * 6, v + I * 6, STFMXV.begin() + (col_end - 150) + (I - 1) * 6);
    }
    if (NSTIFG == 1) {
      float Fp[6], Fm[6];
      perturb(I, 1.0f);
      evaluate(2);
      std::copy(FG, FG + 6, Fp);
      perturb(I, -1.0f);
      evaluate(2);
      std::copy(FG, FG + 6, Fm);
      for (int J = 1; J <= 6; ++J) g[(I - 1) * 6 + J - 1] = (Fp[J - 1] - Fm[J - 1]) / 2.0f / h;
      if (GSTSYM == 1) {
        if (I <= 3) {
          const float skew[3][3] = {{0.0f, Fg[2], -Fg[1]}, {-Fg[2], 0.0f, Fg[0]}, {Fg[1], -Fg[0], 0.0f}};
          for (int J = 4; J <= 6; ++J) g[(I - 1) * 6 + J - 1] -= skew[J - 4][I - 1];
        } else {
          // Row and column are swapped against the vessel-axes correction: I = 5, J = 6 reads
          // index 7 here and index 5 there.
          for (int J = 4; J <= 6; ++J) g[(I - 1) * 6 + J - 1] -= ASMCOR[(I - 4) + 3 * (J - 4)];
        }
      }
      std::copy(g + (I - 1) * 6, g + I * 6, STFMXG.begin() + (col_end - 150) + (I - 1) * 6);
    }
  }
}
