/*
 * Computes a moored body's response to one wave cycle as a chain of static equilibria. The hull
 * pass runs first under altered case settings, which are then put back; one period is chosen, its
 * six complex excitations are read, and each phase step adds them to the steady load and solves.
 * The position carries over from step to step, while line results gather in one static table set
 * that is printed at the end. Hull pass, solver and printer are reached through replaceable hooks.
 * The shared case, line and vessel records serve as input and scratch, so the order of the stages
 * matters.
 */
#include "analysis/buoy_cycle.h"

#include <cmath>
#include <complex>
#include <cstring>

#include "analysis/equilibrium.h"
#include "analysis/imposed_load.h"
#include "linedyn/line_dynamics.h"
#include "linestatics/catenary.h"
#include "linestatics/line_tables.h"
#include "linestatics/strain.h"
#include "session/case_record.h"
#include "vessel/characterization.h"
#include "vessel/heading_turn.h"
#include "vessel/hull_protocol.h"
#include "vessel/vessel_work.h"
#include "vessel/wave_grid.h"
#include "vexnal/constants.h"
#include "vexnal/flags.h"
#include "vexnal/tables.h"
#include "vexnal/vecpac.h"

namespace {

// Thirty-six steps close the cycle, so steps 37 and 38 repeat the loads of steps 1 and 2, but from
// the position already reached.
constexpr int kSteps = 38;
// Must be at least kSteps, since the step index addresses the rows directly.
constexpr int kRows = 50;

// The order matters: the work record is cleared before VESL1 fills it, and the heading is chosen
// before the force call.
void default_hull_pass() {
  clear_vessel_work();
  VESL1();
  wavcom().IRAO = 1;  // the relative wave heading is the first RAO heading
  int pass = 5;
  hulls::hull_forces(pass);
}

BuoyCycleHooks& hooks() {
  static BuoyCycleHooks h = default_buoy_cycle_hooks();
  return h;
}

// The step tables of one call (too large for the stack).
struct CycleTables {
  // A row is a step and a column a line. The summary tables keep the same width, though they fill
  // few columns, because the printer takes rows of 150.
  float TOPTH[kRows][150], TOPTZ[kRows][150], TOPTT[kRows][150], TOPAN[kRows][150];
  float BOTLIN[kRows][150], BOTAN[kRows][150], LINERG[kRows][150];
  float BOTTH[kRows][150], BOTTZ[kRows][150], SUSLNQ[kRows][150];
  float MSTEXP[kRows][150], EQLDAT[kRows][150], HWSDAT[kRows][150];
  float SYSERG[kRows][150], HWSERG[kRows][150], XCPLAR[kRows][150];
  float OFFVAL[kRows], BYOFF[kRows];
  float FRCALL[kRows][3], TRQALL[kRows][3];
};

// One set serves every call, so calls of BUYDYN must not nest or overlap, and each clears it
// first.
CycleTables& tables() {
  static CycleTables t;
  return t;
}

}  // namespace

BuoyCycleHooks default_buoy_cycle_hooks() { return {default_hull_pass, EQFND2, TBLOT1}; }

BuoyCycleHooks set_buoy_cycle_hooks(const BuoyCycleHooks& h) {
  const BuoyCycleHooks old = hooks();
  hooks() = h;
  return old;
}

void BUYDYN(float FXXTRN, float FYXTRN, float FZXTRN, float TXXTRN, float TYXTRN, float TZXTRN) {
  TPCM& c = tpcm();
  LincomRecord& L = LINCOM;
  EquilbRecord& Q = equilb();
  HimemRecord& H = himem();
  CycleTables& S = tables();
  std::memset(static_cast<void*>(&S), 0, sizeof(CycleTables));
  // A copy, so rebinding the hooks during a run does not affect that run.
  const BuoyCycleHooks hk = hooks();
  const int nlin = c.NLIN < 0 ? 0 : (c.NLIN > 150 ? 150 : c.NLIN);

  // 1. Pages of eight lines.
  const int NPAG = nlin / 8 + (nlin % 8 != 0 ? 1 : 0);

  // 2. Vessel-relative headings for the hull force pass.
  const CaseHeadings kept = turn_headings_to_vessel(c, Q.VESANG);

  // 3. Quiet hull pass.
  const auto iplots = c.IPLOTS;
  const auto negsum = c.NEGSUM;
  // Both settings hold for the hull pass only; leaving before stage 6 would keep them, and the
  // turned headings, in the case record.
  c.IPLOTS = 0;
  c.NEGSUM = 1;

  // 4. Bookkeeping.
  int ITFLWN = 0, FRSTFL = 0, QUITFG = 0, OVRFLO = 0, BADLIN = 0, NOVFLO = 0;
  std::int32_t NITRFL = 0;
  L.DSLOPE = 0.0;
  int IOFLAG = 1;

  // 5, 6. Hull force pass, then the case headings back.
  hk.hull_pass();
  restore_headings(c, kept);
  c.IPLOTS = iplots;
  c.NEGSUM = negsum;

  // 7. Period, amplitude and slope.
  const WavcomRecord& W = wavcom();
  int IW;
  // A random sea takes the period found at the spectral peak TPK; with one period there is nothing
  // to search and IW stays 1. A regular wave takes the middle of the list: 99 periods give 49.
  if (c.LRANDM == 1) {
    IW = 1;
    if (c.NWP >= 2) {
      int ier = 0;
      BSRCH(std::span<const float>(c.T, 100), W.TPK, ier, IW, c.NWP);
    }
  } else {
    IW = c.NWP / 2;
    if (IW < 1) IW = 1;  // a single period: the only one there is
  }
  const float k = W.WVK[IW - 1];
  float WVAMP, SLOPE;
  // SLPHT is a height when LSLPHT is 0, otherwise a slope in degrees. For a regular wave with k =
  // 0.05, a height of 4 gives amplitude 2 and slope 0.1 rad; a slope of 5.73 degrees gives the
  // same pair. The second form divides by k, which must not be zero.
  if (c.LSLPHT == 0) {
    WVAMP = c.LRANDM == 1 ? c.SLPHT * W.DURFAC : 0.5f * c.SLPHT;
    SLOPE = k * WVAMP;
  } else {
    SLOPE = c.LRANDM == 1 ? 2.63f * c.SLPHT / kDegPerRad : c.SLPHT / kDegPerRad;
    WVAMP = SLOPE / k;
  }

  // 8. Mode pointers of the period.
  H.IW = IW;
  INDXUP();
  const float FAPPNT[3] = {0.0f, 0.0f, c.VKG()};
  int NOFF = kSteps;
  H.IREP = 1;

  // Copied by value, so the excitations stay fixed even if the solver changes the work record.
  const std::complex<float> zs = H.cx(H.LSG), zw = H.cx(H.LSW), zh = H.cx(H.LHV);
  const std::complex<float> zr = H.cx(H.LRL), zp = H.cx(H.LPT), zy = H.cx(H.LYA);
  const std::complex<float> imag = catcom().IMAG;
  float XVEC[6] = {0, 0, 0, 0, 0, 0};

  for (int INCVAL = 1; INCVAL <= kSteps; ++INCVAL) {
    const int s = INCVAL - 1;
    // 9.1, 9.2 Load at this phase.
    const float phi = static_cast<float>(INCVAL - 1) * kTwoPi / 36.0f;
    // Turns the excitation by the phase. At step 10 phi is 90 degrees, C is the imaginary unit and
    // the real part taken below is minus the imaginary part of the excitation.
    const std::complex<float> C = std::exp(imag * phi);
    float load[6];
    // Heave scales with wave amplitude, the other five modes with slope in degrees, hence the
    // factor kDegPerRad: 0.1 rad enters as 5.73.
    load[0] = FXXTRN + SLOPE * kDegPerRad * H.SCALE[0] * std::real(zs * C);
    load[1] = FYXTRN + SLOPE * kDegPerRad * H.SCALE[1] * std::real(zw * C);
    load[2] = FZXTRN + WVAMP * H.SCALE[2] * std::real(zh * C);
    load[3] = TXXTRN + SLOPE * kDegPerRad * H.SCALE[3] * std::real(zr * C);
    load[4] = TYXTRN + SLOPE * kDegPerRad * H.SCALE[4] * std::real(zp * C);
    load[5] = TZXTRN + SLOPE * kDegPerRad * H.SCALE[5] * std::real(zy * C);
    // 9.3 Unit vectors.
    float FUNIT[3], TUNIT[3];
    UNITIZ(load, FUNIT);
    UNITIZ(load + 3, TUNIT);
    for (int j = 0; j < 3; ++j) {
      S.FRCALL[s][j] = FUNIT[j];
      S.TRQALL[s][j] = TUNIT[j];
    }
    // 9.4
    Q.ROTVAL = 0.0f;
    // Steps are labelled by number; with a hawser BYOFF is replaced below by the plan offset.
    S.OFFVAL[s] = S.BYOFF[s] = static_cast<float>(INCVAL);
    // 9.5 Equilibrium.
    float pit = 0, rol = 0, yaw = 0, fgx = 0, fgy = 0, fgz = 0, tgx = 0, tgy = 0, tgz = 0;
    float fvx = 0, fvy = 0, fvz = 0, tvx = 0, tvy = 0, tvz = 0, ERGMOR = 0, dellay = 0;
    int ilayr = 0, ITFAIL = 0;
    const auto col = [](float (&a)[kRows][150], int st) { return std::span<float>(a[st], 150); };
    // XVEC is not reset between steps, so each solve is handed the last position. Note that BOTTZ
    // goes before BOTTH in this argument list.
    hk.equilibrium(std::span<float>(load, 6), std::span<float>(XVEC, 6), INCVAL, pit, rol, yaw, col(S.TOPTH, s),
                   col(S.TOPTZ, s), col(S.TOPTT, s), col(S.TOPAN, s), col(S.BOTLIN, s), col(S.BOTAN, s),
                   col(S.BOTTZ, s), col(S.BOTTH, s), fgx, fgy, fgz, tgx, tgy, tgz, fvx, fvy, fvz, tvx, tvy, tvz,
                   col(S.LINERG, s), ERGMOR, 0, 0, std::span<const float>(FAPPNT, 3), ilayr, dellay, QUITFG, ITFAIL,
                   1, nlin, IOFLAG);
    // 9.6 Failures.
    if (ITFAIL != 0) {
      if (FRSTFL == 0) FRSTFL = INCVAL;
      ++ITFLWN;
      // Bits count from the first failure: failures at steps 5 and 8 set bits 1 and 4. The limits
      // keep the bit inside the 32-bit word, while ITFLWN goes on counting.
      const int bit = INCVAL - FRSTFL + 1;
      if (ITFLWN <= 25 && bit <= 31) BITSET(NITRFL, bit, 1, c.EDUNIT);
    }
    // 9.7
    if (QUITFG > 0) NOFF = INCVAL;
    // 9.8 Force decomposition.
    const float QFORC[3] = {fgx, fgy, fgz};
    const float PARFRC = DOTP(FUNIT, QFORC);
    // Pythagoras on the part across the load: a force (3, 4, 0) under a load along x gives 3 along
    // and 4 across. Rounding can make the difference slightly negative, so the root is taken of
    // zero then.
    const float qq = DOTP(QFORC, QFORC) - PARFRC * PARFRC;
    const float PERPFC = std::sqrt(qq > 0.0f ? qq : 0.0f);
    const float FCVAL = VMOD(load), TQVAL = VMOD(load + 3);
    if (std::fabs(tvx) < 0.1f) tvx = 0.0f;
    if (std::fabs(tvy) < 0.1f) tvy = 0.0f;
    if (std::fabs(tvz) < 0.1f) tvz = 0.0f;
    // 9.9 Line loop.
    float BIGLOD = 0.0f;
    int NBIGLD = 0;
    float ERGHWS = 0.0f;
    const int h = c.HAWSLN;
    const bool hawser_ok = h >= 1 && h <= nlin;
    if (c.IARCO() == 1) {
      if (hawser_ok) ERGHWS = S.LINERG[s][h - 1];
      S.BYOFF[s] = std::sqrt(XVEC[0] * XVEC[0] + XVEC[1] * XVEC[1]);
    }
    for (int il = 1; il <= nlin; ++il) {
      const int i = il - 1;
      const int t = L.LINEID[i] & 1023;
      L.ITYP = t;
      // The low ten bits hold the line type and a value above 1024 marks a line out of service:
      // 1027 has type 3 but is skipped.
      const bool in_service = L.LINEID[i] <= 1024 && t >= 1 && t <= 150;
      if (in_service) {
        const bool competes = c.IARCO() == 0 || (c.IARCO() == 1 && il != c.HAWSLN);
        // The strict comparison keeps the first of equal tensions, and without a positive tension
        // NBIGLD stays 0 and the summary shows zeros.
        if (competes && S.TOPTT[s][i] > BIGLOD) {
          BIGLOD = S.TOPTT[s][i];
          NBIGLD = il;
        }
        const float Hh = S.TOPTH[s][i];
        L.HMEAN = Hh;
        const int n = c.NUMTAB();
        float f = 0.0f;
        if (n >= 2 && n <= 90 && L.MIDLYR >= 1 && L.MIDLYR <= 29) {
          int ier = 0, mn = 1;
          BSRCH(std::span<const float>(L.HLOD, 90), Hh, ier, mn, n);
          INTERP(std::span<const float>(L.HLOD, 90), std::span<const float>(L.FFRICT[t - 1][L.MIDLYR - 1], 90), Hh, f,
                 mn);
        }
        // Friction along the bottom relieves the anchor, down to zero at most: 50 less 20 leaves
        // 30, 50 less 60 leaves 0.
        S.BOTTH[s][i] = Hh - f < 0.0f ? 0.0f : Hh - f;
        float U;
        const int ne = c.NELEM[t - 1];
        if (Hh > 0.0f) {
          // The load, and any strain-file ALPHA values for it, must be in place before BETALD,
          // whose BETA TUCHDN uses to find the bottom length U.
          L.DPHLD = Hh;
          S.BOTTZ[s][i] = Hh * std::tan(S.BOTAN[s][i]);
          if (L.NEED_STRAIN_FILE && c.STRESS_STRAIN_FILE[t - 1] != 0) LOAD_ALPHAS(Hh, L.MIDLYR);
          SCLWLD(L.SCLWT, c.WETWT[t - 1], L.DPHLD, ne);
          BETALD(c.ALPHA[t - 1], L.BETA, L.DPHLD, ne);
          float botwgt = 0.0f;
          U = 0.0f;
          TUCHDN(S.BOTLIN[s][i], c.WETWT[t - 1], c.SLEN[t - 1], L.BETA, ne, L.DSLOPE, botwgt, L.BOTELM, U);
        } else {
          U = S.BOTLIN[s][i];
          // Without horizontal tension there is no angle to use, so the vertical balance gives the
          // bottom force: a weight of 30 and a top force of -30 leave zero.
          S.BOTTZ[s][i] = -(L.TOTWT[t - 1] + S.TOPTZ[s][i]);
        }
        S.SUSLNQ[s][i] = L.TOTLN[t - 1] - U;
      } else {
        S.BOTTH[s][i] = 0.0f;
        S.SUSLNQ[s][i] = 0.0f;
        S.BOTTZ[s][i] = 0.0f;
      }
      // Only the first line and step to pass the tables' largest load are kept, for the printer's
      // notice.
      if (OVRFLO == 0 && S.TOPTH[s][i] > c.TLOAD()) {
        OVRFLO = 1;
        BADLIN = il;
        NOVFLO = INCVAL;
      }
    }
    // 9.10 Summary rows (zeros without a most exposed line).
    const auto line_val = [&](float (&a)[kRows][150]) { return NBIGLD > 0 ? a[s][NBIGLD - 1] : 0.0f; };
    float* m = S.MSTEXP[s];
    m[0] = static_cast<float>(NBIGLD);
    m[1] = line_val(S.TOPTT), m[2] = line_val(S.TOPTH), m[3] = line_val(S.TOPTZ);
    m[4] = line_val(S.SUSLNQ), m[5] = line_val(S.BOTTH), m[6] = line_val(S.BOTTZ), m[7] = PARFRC;
    float* e = S.SYSERG[s];
    e[0] = static_cast<float>(NBIGLD);
    e[1] = m[1], e[2] = m[2], e[3] = m[3], e[4] = m[4], e[5] = line_val(S.LINERG), e[6] = ERGMOR;
    if (c.IARCO() == 1 && hawser_ok) {
      const int hi = h - 1;
      float* w = S.HWSDAT[s];
      w[0] = L.RANCP[hi], w[1] = S.TOPTT[s][hi], w[2] = S.TOPTH[s][hi], w[3] = S.TOPTZ[s][hi];
      w[4] = S.SUSLNQ[s][hi], w[5] = S.BOTTH[s][hi], w[6] = S.BOTTZ[s][hi], w[7] = S.TOPTH[s][hi];
      float* g = S.HWSERG[s];
      // Here the last three columns split the mooring energy into the hawser's share, the rest and
      // the total.
      g[0] = L.RANCP[hi], g[1] = S.TOPTT[s][hi], g[2] = S.TOPTH[s][hi], g[3] = S.TOPTZ[s][hi];
      g[4] = ERGHWS, g[5] = ERGMOR - ERGHWS, g[6] = ERGMOR;
    }
    float* q = S.EQLDAT[s];
    q[0] = FCVAL, q[1] = TQVAL, q[2] = XVEC[0], q[3] = XVEC[1], q[4] = XVEC[2];
    q[5] = pit * kDegPerRad, q[6] = rol * kDegPerRad, q[7] = yaw * kDegPerRad;
    float* x = S.XCPLAR[s];
    x[0] = PARFRC, x[1] = tvx, x[2] = tvy, x[3] = tvz, x[4] = PERPFC, x[5] = fvx, x[6] = fvy, x[7] = fvz;
    // Leaves only after the rows are filled, so the step that raised QUITFG is still printed as
    // row NOFF.
    if (QUITFG > 0) break;
  }

  // 10. Tables.
  static const float kZeros10[10] = {};
  static const float kZeros3x10[10][3] = {};
  static const float kZeros3[3] = {};
  OffsetTableArgs A;
  A.TABTYP = 6;
  A.IREP = 1;
  A.NPAG = NPAG;
  A.OVRFLO = OVRFLO, A.BADLIN = BADLIN, A.NOVFLO = NOVFLO;
  A.SPNERR = 0, A.VRTBAD = 0, A.NVTOFL = 0;
  A.AUXDSP = 0, A.MTCHFT = 1, A.FCVES = 0, A.TQVES = 0, A.NOCUT = 1;
  A.PHIL = kZeros10, A.PHIY = kZeros10, A.OBLPTY = kZeros10;
  A.OBLVEC = kZeros3x10, A.RCTDIR = kZeros3x10, A.ROTCTR = kZeros3;
  A.FAPPNT = FAPPNT, A.FRCVEC = S.FRCALL, A.TRQVEC = S.TRQALL;
  A.FRSTFL = FRSTFL, A.ITFLWN = ITFLWN, A.NITRFL = NITRFL;
  const std::span<const float> off(S.OFFVAL, kRows), byoff(S.BYOFF, kRows);
  const auto print = [&](std::span<const float> labels, const float (*data)[150], int ident) {
    // A fresh copy for each table, since the printer takes the row count by reference and could
    // change it.
    int nrow = NOFF;
    hk.print(labels, data, ident, A, nrow);
  };
  print(off, S.MSTEXP, 99);
  print(off, S.EQLDAT, 95);
  if (c.IARCO() == 1) print(byoff, S.HWSDAT, 97);
  print(byoff, S.SYSERG, 96);
  if (c.IARCO() == 1) print(byoff, S.HWSERG, 94);
  print(off, S.XCPLAR, 98);
  print(off, S.TOPTT, 1);
  print(off, S.TOPTZ, 3);
  print(off, S.LINERG, 12);
}
