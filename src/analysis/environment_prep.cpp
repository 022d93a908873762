// The run-level preparation of the mean equilibrium.
#include "analysis/environment_prep.h"

#include <cmath>

#include "analysis/equilibrium.h"
#include "envloads/current_profile.h"
#include "linestatics/line_tables.h"
#include "session/case_record.h"
#include "sysutl/fmt.h"
#include "sysutl/screen.h"
#include "sysutl/stop.h"
#include "sysutl/units.h"
#include "vessel/wave_grid.h"
#include "vessel/wave_psd.h"
#include "vexnal/angles.h"
#include "vexnal/constants.h"
#include "vexnal/dialog.h"
#include "vexnal/variance_share.h"
#include "vexnal/tables.h"
#include "vexnal/waves.h"

namespace {

// Zeroth moment of a spectrum on the grid, as a significant height.
float height_of(const float* psd) {
  float var = 0.0f, vardot = 0.0f;
  SMPINT(std::span<const float>(psd, 100), var, vardot);
  return 4.0f * std::sqrt(var);
}

}  // namespace

void trim_heel_matrix(float TRIMDG, float HEELDG, float TRIMHL[9], bool& TRIMFL) {
  if (TRIMDG == 0.0f && HEELDG == 0.0f) {
    TRIMFL = false;
    return;
  }
  const float t = TRIMDG / kDegPerRad, h = HEELDG / kDegPerRad;
  const float ct = std::cos(t), st = std::sin(t), ch = std::cos(h), sh = std::sin(h);
  const float rows[3][3] = {{ct, 0.0f, st}, {st * sh, ch, -ct * sh}, {-st * ch, sh, ct * ch}};
  for (int i = 0; i < 3; ++i) {
    for (int j = 0; j < 3; ++j) TRIMHL[i + 3 * j] = rows[i][j];
  }
  TRIMFL = true;
}

int swell_index(float SWELPD, float TS, float DT, int NWP, int EDUNIT) {
  const int n = period_grid_index(SWELPD, TS, DT);
  if (n < 1 || n > NWP) {
    qio::write_line(EDUNIT, "");
    qio::write_line(EDUNIT, " RAZOZO Swell outside wave period range");
    qio::write_line(EDUNIT, "");
    pause_and_stop(EDUNIT);
  }
  return n;
}

void current_profile_checks(TPCM& t, int& LBACK) {
  const int EDUNIT = t.EDUNIT;
  float DRFT_MAX = t.DRAFT();
  if ((t.SIMTYP == 10 || t.SIMTYP == 13) && t.BDRAFT() > DRFT_MAX) DRFT_MAX = t.BDRAFT();
  float DZMIN = 0.0f;
  CURPROF_INIT(DRFT_MAX, DZMIN, EDUNIT, qio::kKeyboardUnit);
  if (!(DZMIN > 0.0f)) {
    qio::write_line(EDUNIT, "");
    qio::write_line(EDUNIT, " ++>  Non-monotonic current profile or zero current layer thickness");
    qio::write_line(EDUNIT, "      detected; correct profile and re-try...");
    qio::write_line(EDUNIT, "");
    pause_and_stop(EDUNIT);
  }
  if (t.DEPTH / DZMIN > 1000.0f) {
    qio::write_line(EDUNIT, "");
    qio::fwrite(EDUNIT, "(' ++>  Note: A current layer thickness of ',F6.3,' may result in excessive')", {DZMIN});
    qio::write_line(EDUNIT, "      simulation time in the current-generated line load calculation.");
    qio::write_line(EDUNIT, "      Consider increasing this minimum thickness to reduce simulation time.");
    qio::write_line(EDUNIT, "");
    LBACK = 0;
    ABORT0(EDUNIT, qio::kKeyboardUnit, LBACK);
    if (LBACK < 0) qio::stop_program(qio::kExitAbort);
  }
}

void wave_grid_and_spectra(TPCM& t, float WCONST) {
  WavcomRecord& W = wavcom();
  EquilbRecord& E = equilb();
  const int EDUNIT = t.EDUNIT;
  const int NWP = t.NWP;
  if (NWP < 2 || NWP > 100) qio::internal_error("wave period grid outside 2..100 points");
  W.NSPEC = t.WAVTYP;
  W.TS = t.T[0];
  W.TL = t.T[NWP - 1];
  W.NW = NWP - 1;
  W.DT = t.T[1] - t.T[0];
  W.DW = 0.0f;
  for (int i = 0; i < NWP; ++i) {
    W.W[i] = kTwoPi / t.T[i];
    W.W2[i] = W.W[i] * W.W[i];
    float kh = 0.0f;
    WAVVEC(W.W[i] * WCONST, kh, EDUNIT);
    W.WVK[i] = kh / t.DEPTH;
  }
  if (t.LRANDM != 0) {
    W.SWH = t.SWHT[0];
    W.TPK = t.SIGPD[0];
    WVSPEC(t.WAVTYP, W.WPSD, W.SWH, W.TPK, W.WPK, W.WKPK, 0);
    E.SWHC = height_of(W.WPSD);
  }
  if (t.LSWELL != 0) {
    W.DELSWL = t.SWLWID;
    if (!peak_period_from_spectrum(t.SWLTYP)) W.NSWEL = swell_index(t.SWELPD, W.TS, W.DT, NWP, EDUNIT);
    WVSPEC(t.SWLTYP, W.SWLPSD, t.SWELHT, t.SWELPD, W.WSWLPK, W.WKSWLPK, 1);
    if (peak_period_from_spectrum(t.SWLTYP)) W.NSWEL = swell_index(t.SWELPD, W.TS, W.DT, NWP, EDUNIT);
    W.SWHSWL = height_of(W.SWLPSD);
  }
  if (t.LSWEL2 != 0) {
    W.DELSWL2 = t.SWLWID2;
    if (!peak_period_from_spectrum(t.SWLTYP2)) W.NSWEL2 = swell_index(t.SWELPD2, W.TS, W.DT, NWP, EDUNIT);
    WVSPEC(t.SWLTYP2, W.SWLPSD2, t.SWELHT2, t.SWELPD2, W.WSWLPK2, W.WKSWLPK2, 2);
    if (peak_period_from_spectrum(t.SWLTYP2)) W.NSWEL2 = swell_index(t.SWELPD2, W.TS, W.DT, NWP, EDUNIT);
    W.SWHSWL2 = height_of(W.SWLPSD2);
  }
  W.RANCOF = 0.001f * t.DWATR;
}

void prepare_equilibrium_environment(EquilibriumEnvironment& env) {
  TPCM& t = tpcm();
  LincomRecord& L = LINCOM;
  EquilbRecord& E = equilb();
  WavcomRecord& W = wavcom();
  const int EDUNIT = t.EDUNIT;
  // 1-2.
  trim_heel_matrix(t.TRIMDG(), t.HEELDG(), env.TRIMHL, env.TRIMFL);
  t.LBACK = 0;
  env.TOTTRY = 0;
  env.WCONST = std::sqrt(t.DEPTH / W.G);
  // 3. Working copies of the line geometry.
  for (int i = 0; i < t.NLIN && i < 150; ++i) {
    L.RANCP[i] = L.RANC[i];
    L.RANCK[i] = L.RANC[i];
    L.ANGDPP[i] = t.ANGDEP[i];
  }
  // 4.
  W.RHOAIR = t.NUNTS == 1 ? 0.128f : 0.0024356f;
  env.KNOTS = t.NUNTS == 1 ? 0.5142f : 1.687f;
  // 5. Headings in radians for the rest of the run, within a turn: the
  // editor takes any heading, and the searches and the re-positioning at
  // the low-frequency offsets measure heading changes from these (a heading
  // of 270 degrees is the one of -90).
  t.VESAN0() = heading_within_turn(t.VESAN0()) / kDegPerRad;
  t.BVSAN0() = heading_within_turn(t.BVSAN0()) / kDegPerRad;
  E.TRTNG0 = t.NLIN == 1 ? t.VESAN0() : 0.0f;
  // 6.
  env.FXENVG = env.FYENVG = 0.0f;
  E.FXENV = E.FYENV = 0.0f;
  t.DPXFRC() = t.DPYFRC() = t.DPMOM() = t.DPXLOC() = t.DPYLOC() = 0.0f;
  // 7. Current profile.
  if (t.SIMTYP >= 10) {
    int lback = 0;
    current_profile_checks(t, lback);
  }

  // 8. Wave grid and spectra.
  if (t.LQUAS() != 0 && t.SIMTYP != 8) {
    wave_grid_and_spectra(t, env.WCONST);
    if (t.NBUG == 1) {
      qio::write_line(EDUNIT, " LSWEL,NSWEL,SWELPD,SWELHT");
      qio::fwrite(EDUNIT, "(2I5,2E10.3)", {t.LSWELL, W.NSWEL, t.SWELPD, t.SWELHT});
    }
  }
}

float spar_draft_current(float DRAFT, float CURSPD, int NCURNTPF, const float* DPTHIPF, const float* VELIPF) {
  if (NCURNTPF < 1 || NCURNTPF > 101) qio::internal_error("current profile points outside 1..101");
  if (DRAFT < DPTHIPF[0]) {
    if (DPTHIPF[0] == 0.0f) return CURSPD;
    return CURSPD + (VELIPF[0] - CURSPD) * DRAFT / DPTHIPF[0];
  }
  if (NCURNTPF == 1) return VELIPF[0];
  const std::span<const float> d(DPTHIPF, static_cast<std::size_t>(NCURNTPF));
  const std::span<const float> v(VELIPF, static_cast<std::size_t>(NCURNTPF));
  int ier = 0, mn = 1;
  BSRCH(d, DRAFT, ier, mn, NCURNTPF);
  float speed = 0.0f;
  INTERP(d, v, DRAFT, speed, mn);
  if (DRAFT > DPTHIPF[NCURNTPF - 1] && speed < 0.0f) speed = 0.0f;
  return speed;
}

void spar_suction(float V, float KNOTS, float& WINDSUCK, float& CRNTSUCK) {
  const TPCM& t = tpcm();
  const WavcomRecord& W = wavcom();
  if (t.LWIND != 0) {
    const float u = t.WNDSPD * KNOTS;
    WINDSUCK = 0.0005f * W.RHOAIR * t.AWPEST() * u * u;
  }
  if (t.LCURNT != 0) {
    const float u = V * KNOTS;
    CRNTSUCK = 0.002f * (t.DWATR / W.G) * t.AWP() * u * u;
  }
}
