// Mooring energy functions: ENFUNC for the modes of a spread mooring and the
// energy table of a single-point mooring.
#include "lowfreq/extremes/energy_function.h"

#include <cmath>
#include <cstdlib>

#include "analysis/equilibrium.h"
#include "analysis/plane_helpers.h"
#include "linestatics/line_tables.h"
#include "linestatics/mooring_reaction.h"
#include "linestatics/mooring_reaction6.h"
#include "lowfreq/energy.h"
#include "session/case_record.h"
#include "sysutl/fmt.h"
#include "sysutl/stop.h"
#include "sysutl/units.h"
#include "vexnal/bessel_gamma.h"
#include "vexnal/dialog.h"
#include "vexnal/items.h"

namespace {

// Steps of the energy table that a distance spans, truncated; a distance no
// table reaches (a zero step, a value that is not a number) is limited so
// that the sums with it stay defined, and the checks after it see a count
// beyond the table.
int table_steps(float x) { return ITRUNC(x, OnBadReal::Saturate, "", -1000000, 1000000); }

// Grids tried before giving up. The step grows by 1.2 between tries, so the last grid is about
// 7600 times as wide as the first.
constexpr int kMaxWidenings = 50;

// Only a negative LBACK ends the program here. Otherwise control returns, so each caller must be
// able to go on with the values it has.
void abort0_or_stop() {
  TPCM& t = tpcm();
  ABORT0(t.EDUNIT, qio::kKeyboardUnit, t.LBACK);
  if (t.LBACK < 0) qio::stop_program(qio::kExitAbort);
}

void serv_abort_or_stop() {
  TPCM& t = tpcm();
  SERV_ABORT(t.EDUNIT, qio::kKeyboardUnit, t.LBACK);
  if (t.LBACK < 0) qio::stop_program(qio::kExitAbort);
}

// The planar mooring reaction of all lines, moment about (XSALM, 0).
void planar_reaction(const float (&p)[3], float& FX, float& FY, float& TZ) {
  TPCM& t = tpcm();
  LincomRecord& L = LINCOM;
  const EquilbRecord& e = equilb();
  // The call needs places for these three results, but the planar modes do not use them.
  float fz = 0, tx = 0, ty = 0;
  FMOOR(FX, FY, fz, tx, ty, TZ, std::span<const float>(p, 2), p[2], t.VESAN0(), e.TRTNGL, e.TRTNG0, L.HLOD,
        t.ANGDEP, t.ANGDEP, L.SEPVES, L.TOPTEN, L.BOTLEN, L.TOPANG, L.BOTANG, L.MIDLYR, L.RANC, L.RANC, t.RFLD,
        L.LINEID, 1, t.NLIN, t.NUMTAB(), t.XSALM(), 0.0f, 0.0f, t.NBUG0, t.EDUNIT, qio::kKeyboardUnit, 0, t.XSALM(),
        t.LSPM() != 0);
}

// The six-degree-of-freedom reaction of a spar-like hull at its set-down,
// heading the initial heading; the vessel-axis yaw moment.
void spar_reaction(const float (&p)[3], float& FX, float& FY, float& TZ) {
  TPCM& t = tpcm();
  LincomRecord& L = LINCOM;
  EquilbRecord& e = equilb();
  // Only x and y of the pose are used, here and in the call below. The heading p[2] is ignored, so
  // this reaction cannot serve a yaw sweep.
  const float ZCGTMP = ZPULLDOWN(std::span<const float>(p, 2), e.DZDRPUL2, e.DZDRPUL4);
  float PIT = 0, ROL = 0, YAW = 0, FG[3] = {}, TG[3] = {}, FV[3] = {}, TV[3] = {}, ERG = 0;
  float EPSROT[9] = {}, TRIMHL[9] = {}, EPS[6] = {}, ASMCOR[9] = {}, ROTVO[9] = {}, ZROTL[9] = {};
  // Static, so the 5400 bytes stay off the stack in a routine called for every grid point. The
  // storage is shared between calls, which therefore must not overlap.
  static float scratch[9][150];
  int IOFLAG = 0, SPNERR = 0;
  FMOOR2(PIT, ROL, YAW, FG[0], FG[1], FG[2], TG[0], TG[1], TG[2], FV[0], FV[1], FV[2], TV[0], TV[1], TV[2], ERG,
         std::span<const float>(p, 2), t.VESAN0(), t.VESAN0(), L.HLOD, t.ANGDEP, L.ANGDPP, ZCGTMP, e.ROTDIR,
         e.ROTVAL, e.ROTMOD, L.MIDLYR, L.DLAYER, t.NLAYER, t.ZSPAN, 0, EPSROT, TRIMHL, false, EPS, ASMCOR, L.SEPVES,
         L.TOPTEN, L.BOTLEN, L.TOPANG, L.BOTANG, IOFLAG, SPNERR, L.TT_SPLINE_DERIV, L.ZDIST_ARR, scratch[0],
         scratch[1], scratch[2], scratch[3], scratch[4], scratch[5], scratch[6], scratch[7], scratch[8], L.RANC,
         L.RANCP, L.ZANCP, t.RFLD, L.LINEID, 1, t.NLIN, t.NUMTAB(), 0.0f, 0.0f, t.VKG(), L.TOTWT, t.ANCHGT, ROTVO,
         ZROTL, 0.0f, 0.0f, t.VKG(), t.NBUG0, t.EDUNIT, qio::kKeyboardUnit, 0, t.XSALM(), t.LSPM() != 0, t.TDRAFT(),
         t.TENDON_FLG, LineEnergy::Skipped);
  FX = FG[0];
  FY = FG[1];
  TZ = TV[2];
}

void sync_message(int IVOFPCT) {
  TPCM& t = tpcm();
  qio::fwrite(t.EDUNIT, "(/,3A,/,A,I5,A,/)",
              {" ++> Possible ", "system", " energy-offset synchronization error:", "     Relative error =", IVOFPCT,
               " percent"});
}

}  // namespace

void ENFUNC(std::span<float> ERGFUN, int IMOTN, float VARVAL, float& EQBERG, float& DRVALP, float EQLOFF,
            float PKFAC, float FXEXT_ENV, float FYEXT_ENV) {
  const TPCM& t = tpcm();
  // Yaw stays with the planar reaction even for a spar-like hull, because spar_reaction holds the
  // initial heading and would return the same moment at every yaw point.
  const bool spar = spar_like(t) && (IMOTN == 1 || IMOTN == 2);
  ENFUNC_WITH(spar ? PlanarReaction(spar_reaction) : PlanarReaction(planar_reaction), ERGFUN, IMOTN, VARVAL, EQBERG,
              DRVALP, EQLOFF, PKFAC, FXEXT_ENV, FYEXT_ENV);
}

void ENFUNC_WITH(const PlanarReaction& reaction, std::span<float> ERGFUN, int IMOTN, float VARVAL, float& EQBERG,
                 float& DRVALP, float EQLOFF, float PKFAC, float FXEXT_ENV, float FYEXT_ENV) {
  TPCM& t = tpcm();
  EquilbRecord& e = equilb();
  // 1. Debug level.
  if (t.NBUG0 == 1) {
    qio::lwrite(t.EDUNIT, {" ### In ENFUNC:"});
    INBUG(t.NBUG, t.EDUNIT, qio::kKeyboardUnit);
  } else {
    t.NBUG = 0;
  }
  const int NUMTAB = t.NUMTAB();
  // Two rows would make IRANGE 1 and the step below a division by zero. The span is checked too,
  // because the sweep writes NUMTAB values into it.
  if (NUMTAB < 3 || NUMTAB > 90 || static_cast<int>(ERGFUN.size()) < NUMTAB) {
    qio::fwrite(t.EDUNIT, "(/,A,I3,A,I5,A,/)",
                {" ++> No energy function for mode", IMOTN, ": the line tables have", NUMTAB,
                 " rows (3 to 90 are needed)."});
    EQBERG = 0.0f;
    DRVALP = 0.0f;
    return;
  }

  // 2. Linear extreme.
  float EXTREM = 1.5f * PKFAC * std::sqrt(std::fabs(VARVAL));
  if (IMOTN == 3) {
    // Written as a negated comparison so that a value that is not a number also becomes 0.1.
    if (!(EXTREM >= 0.1f)) EXTREM = 0.1f;
  } else if (EXTREM / t.DEPTH < 0.01f) {
    EXTREM = 0.01f * t.DEPTH;
  }

  // 3. Grid.
  const int IRANGE = (NUMTAB - 1) + 2 * (NUMTAB % 2);
  // With 90 rows and an extreme of 30, IRANGE is 89 and the step is 90 / 88 = 1.023. The step
  // takes the sign of EQLOFF, so the last point lies on that side and point 1 on the opposite
  // side.
  DRVALP = std::copysign(3.0f * EXTREM / static_cast<float>(IRANGE - 1), EQLOFF);
  // The point that falls on the mean position: 46 of 90 rows, 15 of 31.
  const int IZERO = NUMTAB / 2 + 1 - (NUMTAB % 2);

  // 4. The equilibrium pose of the six-degree-of-freedom cases.
  if (tendon_case(t.SIMTYP)) {
    // Position and heading go into locals that are dropped; the sweep keeps using XCGVAR, YCGVAR
    // and VESANG. The rotation fields passed here are the ones spar_reaction reads.
    float pos[2] = {}, heading = 0.0f;
    VARUPD(e.XVECTK, pos, e.ZCGVAR, heading, t.VESAN0(), e.ROTDIR, e.ROTVAL, e.ROTMOD);
  }

  // 5. Grid evaluation, widened until the far end holds the extreme's energy.
  float FENV = IMOTN == 1 ? FXEXT_ENV : IMOTN == 2 ? FYEXT_ENV : e.TZENV;
  float ERGMIN = 0.0f;
  int IMIN = 0;
  for (int widening = 0;; ++widening) {
    // The start lies one step before point 1, because the loop advances the pose before each
    // evaluation. Point k is thus (k - IZERO) steps from the mean position.
    const float STRTPT = static_cast<float>(IZERO) * DRVALP;
    const float COSVES = std::cos(e.VESANG), SINVES = std::sin(e.VESANG);
    float p[3], d[3];
    switch (IMOTN) {
      case 1:
        p[0] = e.XCGVAR - STRTPT * COSVES;
        p[1] = e.YCGVAR - STRTPT * SINVES;
        p[2] = e.VESANG;
        d[0] = DRVALP * COSVES;
        d[1] = DRVALP * SINVES;
        d[2] = 0.0f;
        break;
      case 2:
        // The sway axis is (-sin, cos) of the heading, hence the plus sign in x here and the minus
        // sign in d[0].
        p[0] = e.XCGVAR + STRTPT * SINVES;
        p[1] = e.YCGVAR - STRTPT * COSVES;
        p[2] = e.VESANG;
        d[0] = -DRVALP * SINVES;
        d[1] = DRVALP * COSVES;
        d[2] = 0.0f;
        break;
      default:
        p[0] = e.XCGVAR;
        p[1] = e.YCGVAR;
        p[2] = e.VESANG - STRTPT;
        d[0] = 0.0f;
        d[1] = 0.0f;
        d[2] = DRVALP;
        break;
    }
    ERGFUN[0] = 0.0f;
    float DFTEMP = 0.0f;
    ERGMIN = 1.0e30f;
    IMIN = 0;
    for (int k = 1; k <= NUMTAB; ++k) {
      for (int c = 0; c < 3; ++c) p[c] += d[c];
      float FX = 0, FY = 0, TZ = 0;
      reaction(p, FX, FY, TZ);
      const float DFXTMP = FX * COSVES + FY * SINVES;
      const float DFYTMP = FY * COSVES - FX * SINVES;
      const float F = IMOTN == 1 ? DFXTMP : IMOTN == 2 ? DFYTMP : TZ;
      // Trapezoidal rule: with forces -20 and -30, FENV 20 and a step of 1, the energy rises by 5.
      // Between -10 and -20 it falls by 5, so the minimum lies where the mooring force balances
      // the load.
      if (k > 1) ERGFUN[k - 1] = ERGFUN[k - 2] - (0.5f * (F + DFTEMP) + FENV) * DRVALP;
      DFTEMP = F;
      // The strict comparison keeps the first of equal minima. Point 1, with energy 0, always
      // replaces the large start value.
      if (ERGFUN[k - 1] < ERGMIN) {
        ERGMIN = ERGFUN[k - 1];
        IMIN = k;
      }
    }
    // The added 1 makes up for the truncation: 30 / 1.023 gives 29 steps, so with IZERO 46 the
    // extreme is read at point 76, just beyond it. The absolute value serves negative steps.
    int IEXTRM = IZERO + std::abs(table_steps(EXTREM / DRVALP)) + 1;
    if (IEXTRM > NUMTAB) IEXTRM = NUMTAB;
    // Point 1 is the far end opposite the extreme and its energy is 0, so the grid is accepted
    // once the extreme's energy is not above 0. An energy that is not a number fails the test and
    // leads to widening.
    if (ERGFUN[IEXTRM - 1] <= ERGFUN[0]) break;
    if (widening + 1 >= kMaxWidenings) {
      qio::fwrite(t.EDUNIT, "(/,A,I2,A,I3,A,/,A,/)",
                  {" ++> The energy function of mode", IMOTN, " does not reach its extreme energy after",
                   kMaxWidenings, " widenings;", "     the mooring may not restore this mode."});
      abort0_or_stop();
      break;
    }
    // The number of points is fixed, so a wider grid is also coarser. Every point moves and the
    // whole sweep is repeated.
    DRVALP = 1.2f * DRVALP;
  }

  // 6. Equilibrium energy and the synchronisation check.
  EQBERG = ERGMIN;
  // The record keeps the minimum before normalisation, while EQBERG is returned as 0.
  e.ERGMIN = ERGMIN;
  if (IMIN > 0 && std::abs(IMIN - IZERO) > 1) {
    // One point of difference is tolerated as grid resolution; two points report 100 percent,
    // three report 200.
    const int IVOFPCT = (std::abs(IMIN - IZERO) - 1) * 100;
    if (!(t.SIMTYP == 17 && IMOTN == 3)) {
      sync_message(IVOFPCT);
      abort0_or_stop();
    }
  }
  // 7. Normalisation.
  for (int k = 0; k < NUMTAB; ++k) ERGFUN[k] -= EQBERG;
  EQBERG = 0.0f;
}

void single_point_energy(float SURGE_FACTOR, float GXENV, float GYENV, bool NOT_LEGACY) {
  single_point_energy_with(PlanarReaction(planar_reaction), SURGE_FACTOR, GXENV, GYENV, NOT_LEGACY);
}

void single_point_energy_with(const PlanarReaction& reaction, float SURGE_FACTOR, float GXENV, float GYENV,
                              bool NOT_LEGACY) {
  TPCM& t = tpcm();
  EquilbRecord& e = equilb();
  ErgcomRecord& g = ergcom();
  float* PENFUN = g.PENFUN;
  float* SWYERG = g.SWYERG;
  const float GENV = std::sqrt(GXENV * GXENV + GYENV * GYENV);

  // 11.1 - 11.5 Set-up.
  float FXSAV = 0, FYSAV = 0, FTOTLS = 0;
  // The evaluation never writes point 1, so these zeros start every sweep. They must be set again
  // on each run because the normalisation at the end shifts them.
  PENFUN[0] = 0.0f;
  SWYERG[0] = 0.0f;
  const int istab = e.ISTAB >= 1 && e.ISTAB <= 30 ? e.ISTAB : 1;
  const float CSLM = std::cos(e.SLMANG[istab - 1]), SSLM = std::sin(e.SLMANG[istab - 1]);
  const float RXVES = e.XCGVAR, RYVES = e.YCGVAR, ANGTMP = e.VESANG;
  const float VARTOT = e.SGSTUF[13], EVRHI = e.YWSTUF[13], FSGPK = e.SGSTUF[20];
  const float P = t.NLIN == 1 ? FSGPK : SURGE_FACTOR;
  // The yaw share vanishes when GOFANG equals VESANG. With P 3, VARTOT 4, EVRHI 0.01 and a
  // projected arm of 5, the extreme is 6 + 1 = 7.
  float EXTREM = P * std::sqrt(std::fabs(VARTOT)) +
                 2.0f * std::sqrt(std::fabs(EVRHI)) * std::fabs(e.YAWARM * std::sin(e.GOFANG - e.VESANG));
  // Taken before the depth limit below, so that limit lengthens the search step without raising
  // the energy to be reached.
  const float TMPEN = 0.5f * g.SPRNGX * EXTREM * EXTREM;
  if (t.BTOUCH != 0 && EXTREM / t.DEPTH < 0.01f) EXTREM = 0.01f * t.DEPTH;

  float DRVALP = 10.0f * EXTREM / 90.0f;
  float DXVALP = DRVALP * CSLM, DYVALP = DRVALP * SSLM;

  // 12. Point evaluation.
  auto evaluate = [&](int i, float x, float y, float TMPOFF, bool table) {
    // The heading stays at the mean value throughout. Points must be evaluated in order from 1,
    // since each integrates from the force and offset of the point before it.
    const float RVESP[3] = {x, y, ANGTMP};
    float FX = 0, FY = 0, TZ = 0;
    reaction(RVESP, FX, FY, TZ);
    const float FPROJ = t.NLIN == 1 ? -(g.REQLIB + TMPOFF) : FX * DXVALP + FY * DYVALP;
    const float FTOTL = std::sqrt(FX * FX + FY * FY);
    // The offset gets the sign opposite to the projected force, so a position pulled back against
    // the step direction counts as positive.
    e.OFFSET[i - 1] = -std::copysign(std::sqrt(x * x + y * y), FPROJ);
    e.FRCFUN[i - 1] = std::copysign(FTOTL, FPROJ);
    if (i > 1) {
      // The difference of the signed offsets, not the nominal step, is the integration length; it
      // can differ from DRVALP when the line of points does not pass through the origin.
      const float DRVALT = e.OFFSET[i - 1] - e.OFFSET[i - 2];
      PENFUN[i - 1] = PENFUN[i - 2] -
                      (CSLM * (0.5f * (FX + FXSAV) + GXENV) + SSLM * (0.5f * (FY + FYSAV) + GYENV)) * DRVALT;
      // The range search reads only PENFUN, so this sum is left to the table sweep. Magnitudes 30
      // and 50 against GENV 20 over 0.5 add 10.
      if (table) SWYERG[i - 1] = SWYERG[i - 2] + (0.5f * (FTOTL + FTOTLS) - GENV) * DRVALT;
    }
    FXSAV = FX;
    FYSAV = FY;
    FTOTLS = FTOTL;
  };

  // 13. Range search, outwards and inwards.
  int IERG[2] = {0, 0};  // IERGPL, IERGMN
  for (int pass = 0; pass < 2; ++pass) {
    const float H = pass == 0 ? 1.0f : -1.0f;
    FXSAV = FYSAV = FTOTLS = 0.0f;
    for (int i = 1; i <= 90; ++i) {
      const float s = static_cast<float>(i - 1) * H;
      evaluate(i, RXVES + s * DXVALP, RYVES + s * DYVALP, s * DRVALP, false);
      // The index of the first point above the linear extreme's energy is kept; 0 remains when 90
      // points do not reach it.
      if (TMPEN < PENFUN[i - 1]) {
        IERG[pass] = i;
        break;
      }
    }
  }
  auto range_error = [&](int LRANGE) {
    qio::fwrite(t.EDUNIT, "(/,2A,I5,/)", {" ++> Energy range error in ERGTST: ", "LRANGE = ", LRANGE});
    if (t.NLIN != 1) serv_abort_or_stop();
    else abort0_or_stop();
  };
  // Both passes count the mean position as point 1, so crossings at 12 and 9 span 11 + 8 = 19
  // steps.
  int LRANGE = IERG[0] + IERG[1] - 2;
  if (IERG[0] == 0 || IERG[1] == 0) {
    range_error(LRANGE);
    // A side without a crossing counts as the whole search.
    for (int& n : IERG)
      if (n == 0) n = 90;
    LRANGE = IERG[0] + IERG[1] - 2;
  }
  if (LRANGE <= 0) {
    range_error(LRANGE);
    return;
  }
  const int IERGMN = IERG[1];

  // 13 (placement).  The base half-width is held for every try.  Without a
  // linear extreme (no slow-drift motion) the search had no step and there
  // is no width to place a table in: the range error stands alone.
  const float BASE = static_cast<float>(IERGMN - 1) * DRVALP;
  // Returns before DXSRG and the equilibrium energies are set, so they keep their earlier values.
  // The negated test also catches a value that is not a number.
  if (!(BASE > 0.0f)) return;
  // Shares the 89 table steps in proportion to the inward side: 8 of 19 steps give 37 + 1 = 38.
  // The limits below keep points on both sides of the mean position.
  int LZERO = table_steps(89.0f * static_cast<float>(IERGMN - 1) / static_cast<float>(LRANGE)) + 1;
  if (LZERO < 1) LZERO = 1;
  if (LZERO > 88) LZERO = 88;
  float WIDFAC = 1.5f;
  int NUMTRY = 1;
  int IZERO = 1;
  for (;;) {
    // 14. Table sweep.
    DRVALP = WIDFAC * BASE / static_cast<float>(LZERO);
    // The loop adds a step before evaluating, so point LZERO + 1 is the mean position and point 1
    // lies WIDFAC times BASE inwards.
    float TMPOFF = -static_cast<float>(LZERO + 1) * DRVALP;
    g.DXSRG = DRVALP;
    DXVALP = DRVALP * CSLM;
    DYVALP = DRVALP * SSLM;
    for (int i = 1; i <= 90; ++i) {
      TMPOFF = TMPOFF + DRVALP;
      evaluate(i, RXVES + TMPOFF * CSLM, RYVES + TMPOFF * SSLM, TMPOFF, true);
    }
    // 15. Minimum (the first of equal values).
    IZERO = 1;
    for (int i = 2; i <= 90; ++i)
      if (PENFUN[i - 1] < PENFUN[IZERO - 1]) IZERO = i;
    // 16, 17. The extreme must lie on the table.
    const int IEXTRM = IZERO + std::abs(table_steps(EXTREM / DRVALP)) + 1;
    // A single line accepts its first table. With several lines each retry raises the step by 1.5,
    // which brings IEXTRM closer to IZERO.
    if (IEXTRM <= 90 || t.NLIN <= 1) break;
    if (NUMTRY % 5 == 0) {
      qio::fwrite(t.EDUNIT, "(/,A,I3,A,I3,/)",
                  {" ++> Possible excursion range error: IEXTRM = ", IEXTRM, " NUMTRY = ", NUMTRY});
      abort0_or_stop();
      // Tested only on every fifth try, so a server run stops at try 25.
      if (qio::server_mode(t.EDUNIT) && NUMTRY > 20) qio::stop_program(qio::kExitError);
    }
    NUMTRY = NUMTRY + 1;
    WIDFAC = 1.5f * WIDFAC;
  }

  // 18. Accepting the table.
  g.EQBSRG = PENFUN[IZERO - 1];
  g.EQBSWY = SWYERG[IZERO - 1];
  const float VOFERR = e.OFFSET[IZERO - 1] - g.REQLIB;
  // At an end of the table the span is one-sided.
  const int lo = IZERO > 1 ? IZERO - 1 : IZERO;
  const int hi = IZERO < 90 ? IZERO + 1 : IZERO;
  const float TMPDST = std::fabs(e.OFFSET[lo - 1] - e.OFFSET[hi - 1]);
  if (std::fabs(VOFERR) > TMPDST) {
    // An error of 3 against a span of 2 gives 50 percent; an excess below 1 percent truncates to 0
    // and passes silently.
    const int IVOFPCT = ITRUNC(100.0f * (std::fabs(VOFERR / TMPDST) - 1.0f), OnBadReal::Saturate, "");
    if (IVOFPCT > 0) {
      sync_message(IVOFPCT);
      serv_abort_or_stop();
    }
  }
  // 19. Normalisation.
  for (int i = 0; i < 90; ++i) {
    PENFUN[i] -= g.EQBSRG;
    SWYERG[i] -= g.EQBSWY;
    // Shifts the offsets so that the energy minimum lies exactly at REQLIB.
    e.OFFSET[i] -= VOFERR;
  }
  g.EQBSRG = 0.0f;
  // The sign change must follow the shift, which relies on the sign set during evaluation. FRCFUN
  // keeps its signs.
  if (NOT_LEGACY)
    for (float& o : e.OFFSET) o = -o;
}
