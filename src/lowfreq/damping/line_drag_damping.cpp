// Square-law line drag of the slow-drift modes (QDAMP, line_damping.h): each
// line solved at its mean tension, then the unit fairlead motion of each mode
// integrated over its elements, with the lines' added inertia.
#include <cmath>
#include <complex>
#include <span>

#include "analysis/equilibrium.h"
#include "linedyn/line_dynamics.h"
#include "linedyn/node_motion.h"
#include "linedyn/run_context.h"
#include "linestatics/catenary.h"
#include "linestatics/catsolve.h"
#include "linestatics/line_tables.h"
#include "lowfreq/damping/element_drag.h"
#include "lowfreq/damping/line_damping.h"
#include "lowfreq/damping/line_damping_detail.h"
#include "session/case_record.h"
#include "sysutl/fmt.h"
#include "sysutl/stop.h"
#include "sysutl/units.h"
#include "vessel/wave_grid.h"
#include "vexnal/constants.h"
#include "vexnal/items.h"

namespace {

using C = std::complex<float>;

// QDAMP of the NMODES modes MODES[]: each line solved once, then every mode's
// unit motion integrated over its elements.  Per mode m the results are those
// of QDAMP of that mode alone (the line solutions depend on their arguments
// only, see line_solutions_repeatable).
void line_drag_of_modes(std::span<const float> RANCPQ, std::span<const float> ANGDPPQ, const int* MODES, int NMODES,
                        float* DISSIP, float VESANGQ, bool L_ROT, float* MASS_L, float* MASS_T, float* MASS_OOP,
                        float* SYS_VIRTUAL_INERTIA, bool DO_OOP) {
  TPCM& t = tpcm();
  LincomRecord& L = LINCOM;
  CatcomRecord& K = catcom();
  t.LBACK = 0;
  const float ROT_ANG = L_ROT ? equilb().BOW_ANC_CTR_ANG : 0.0f;
  if (t.NBUG0 == 1) {
    qio::lwrite(t.EDUNIT, {" ### In QDAMP:"});
    INBUG(t.NBUG, t.EDUNIT, qio::kKeyboardUnit);
  } else {
    t.NBUG = 0;
  }
  const float DIAMFC = t.NUNTS == 1 ? 0.001f : 0.0833f;
  const float G = wavcom().G;
  const float rho = 0.001f * t.DWATR / G;
  for (int m = 0; m < NMODES; ++m) {
    DISSIP[m] = 0.0f;
    SYS_VIRTUAL_INERTIA[m] = 0.0f;
    MASS_L[m] = MASS_T[m] = MASS_OOP[m] = 0.0f;
  }
  const int nlin = t.NLIN;
  if (nlin < 0 || nlin > 150) qio::internal_error("line count outside 0..150");
  const float psi = line_damping_detail::plan_heading(VESANGQ);

  for (int l = 1; l <= nlin; ++l) {
    const int i = l - 1;
    for (int m = 0; m < NMODES; ++m) MASS_L[m] = MASS_T[m] = MASS_OOP[m] = 0.0f;
    if (L.LINEID[i] > 1024 || hangs_slack(l)) continue;
    const int ityp = L.LINEID[i] & 1023;
    qio::check_index(ityp, 150, "line type of a line");
    const int ti = ityp - 1;
    const int ne = t.NELEM[ti];
    const float R = RANCPQ[i];
    const int mini = line_damping_detail::table_row(ityp, R);
    float HMEAN, TOPT1, TOPT2;
    if (spar_like(t)) {
      HMEAN = outcom_at(outcom().H_MEAN, l, 4, 1);
      TOPT1 = 0.5f * catcom_at(K.TANARR, 1, l);
      TOPT2 = 4.0f * catcom_at(K.TANARR, 1, l);
    } else {
      HMEAN = line_damping_detail::mean_tension_of_table(ityp, R, mini);
      TOPT1 = std::tan(L.TOPANG[ti][L.MIDLYR - 1][mini]);
      TOPT2 = std::tan(L.TOPANG[ti][L.MIDLYR - 1][mini - 1]);
    }
    HMEAN = static_cast<float>(ldyn::near_vertical(HMEAN));
    line_damping_detail::solve_line(l, ityp, HMEAN, TOPT1, TOPT2, true, mini);

    // The out-of-plane motion turns the line about its anchor: per unit
    // fairlead motion the angle is 1 / anchor distance.  A line standing
    // (nearly) above its anchor is taken at its near-vertical catenary, whose
    // own span is the anchor distance of its points: the span of a taut
    // tendon at the floored tension lies far below the floor itself, and
    // flooring it again would leave its points at nearly the fairlead's
    // distance, as if the whole tendon moved with the fairlead.
    float Rq = R;
    if (!(R > ldyn::run().floor)) {
      const double span = XDIST(L.SCLWT, L.SECARR, L.TMPTAN, L.BETA, ne, ne, t.ANCTYP[ti], t.SLEN[ti], L.DSLOPE);
      Rq = static_cast<float>(span > 0.0 ? span : ldyn::near_vertical(span));
    }
    float XBASE[25];
    for (int e = 1; e <= ne; ++e) {
      if (catcom_at(K.TANARR, e, l) == catcom_at(K.TANARR, e + 1, l)) continue;
      XBASE[e - 1] = Rq - static_cast<float>(
                              XDIST(L.SCLWT, L.SECARR, L.TMPTAN, L.BETA, e, ne, t.ANCTYP[ti], t.SLEN[ti], L.DSLOPE));
    }

    for (int m = 0; m < NMODES; ++m) {
      // Unit motion of the fairlead, in the line's plane and across it.
      const float TMPANG0 = ANGDPPQ[i] / kDegPerRad - psi;
      const float TMPANG = TMPANG0 - ROT_ANG;
      const float xf = t.RFLD[i][0], yf = t.RFLD[i][1];
      float qip = 0.0f, qop = 0.0f;
      switch (MODES[m]) {
        case 1:
          qip = std::cos(TMPANG);
          qop = -std::sin(TMPANG);
          break;
        case 2:
          qip = std::sin(TMPANG);
          qop = std::cos(TMPANG);
          break;
        default:
          qip = yf * std::cos(TMPANG0) - xf * std::sin(TMPANG0);
          qop = xf * std::cos(TMPANG0) + yf * std::sin(TMPANG0);
          break;
      }
      const float DELH1 = qip / catcom_at(K.DXSDH, 1, l);
      const float oop = std::fabs(qop) / Rq;

      float TMPDIS = 0.0f;
      for (int e = 1; e <= ne; ++e) {
        const double DQTOP = catcom_at(K.TANARR, e, l);
        const double DQBOT = catcom_at(K.TANARR, e + 1, l);
        if (DQTOP == DQBOT) continue;
        const int BOTFLG = (L.BOTELM != 0 && e == L.BOTELM) ? 1 : 0;
        const double TX = L.DPHLD / t.WETWT[ti][e - 1];
        const C xb(catcom_at(K.DXSDH, e + 1, l) * DELH1, 0.0f);
        const C zb(catcom_at(K.DZSDH, e + 1, l) * DELH1, 0.0f);
        const C xt(catcom_at(K.DXSDH, e, l) * DELH1 - xb.real(), 0.0f);
        const C zt(catcom_at(K.DZSDH, e, l) * DELH1 - zb.real(), 0.0f);
        const int NQP = line_drag_points(DQTOP, DQBOT);
        float ID = 0, IDOOP = 0, KT = 0, KL = 0, KO = 0, ADAMAX = 0, ADATOP = 0, LONTOP = 0;
        C CTXACC, CTZACC;
        CATDMP(TX, DQTOP, DQBOT, ID, IDOOP, KT, KL, KO, XBASE[e - 1], 0.0f, NQP, xt, zt, xb, zb, ADAMAX, ADATOP,
               LONTOP, t.NBUG, e, CTXACC, CTZACC, BOTFLG, DO_OOP);
        const float d = t.DIAM[ti][e - 1] * DIAMFC;
        const float dry = t.DRYWT[ti][e - 1], wet = t.WETWT[ti][e - 1];
        const float MASDSP = dry > 0.0f ? (dry - wet) / G : kQuarterPi * rho * d * d;
        float TMPMAS = wet / G + MASDSP;
        if (TMPMAS < 0.0f) TMPMAS = 0.0f;
        MASS_L[m] += 2.0f * KL * TMPMAS;
        TMPMAS += t.COFMST[ti][e - 1] * MASDSP;
        if (TMPMAS < 0.0f) TMPMAS = 0.0f;
        MASS_T[m] += 2.0f * KT * TMPMAS;
        if (DO_OOP) MASS_OOP[m] += 2.0f * KO * TMPMAS * oop * oop;
        TMPDIS += ID * rho * d * t.COFDMT[ti][e - 1];
      }
      DISSIP[m] += TMPDIS;
      SYS_VIRTUAL_INERTIA[m] += MASS_L[m] + MASS_T[m] + MASS_OOP[m];
    }
  }
}

}  // namespace

void QDAMP(std::span<const float> RANCPQ, std::span<const float> ANGDPPQ, int IMOTN, float& DISSIP, float VESANGQ,
           bool L_ROT, float& MASS_L, float& MASS_T, float& MASS_OOP, float& SYS_VIRTUAL_INERTIA, bool DO_OOP) {
  line_drag_of_modes(RANCPQ, ANGDPPQ, &IMOTN, 1, &DISSIP, VESANGQ, L_ROT, &MASS_L, &MASS_T, &MASS_OOP,
                     &SYS_VIRTUAL_INERTIA, DO_OOP);
}

void QDAMP_MODES(std::span<const float> RANCPQ, std::span<const float> ANGDPPQ, float (&DISSIP)[3], float VESANGQ,
                 bool L_ROT, float (&SYS_VIRTUAL_INERTIA)[3], bool DO_OOP) {
  static constexpr int kModes[3] = {1, 2, 3};
  float ml[3], mt[3], mo[3];
  line_drag_of_modes(RANCPQ, ANGDPPQ, kModes, 3, DISSIP, VESANGQ, L_ROT, ml, mt, mo, SYS_VIRTUAL_INERTIA, DO_OOP);
}
