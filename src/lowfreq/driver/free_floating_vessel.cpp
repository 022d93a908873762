#include "lowfreq/driver/free_floating_vessel.h"

#include <cmath>
#include <span>
#include <string>

#include "analysis/environment_prep.h"
#include "analysis/equilibrium.h"
#include "envloads/current_profile.h"
#include "envloads/shape_scalars.h"
#include "linestatics/line_tables.h"
#include "lowfreq/driver/virtual_mass.h"
#include "session/case_record.h"
#include "sysutl/files.h"
#include "sysutl/fmt.h"
#include "sysutl/screen.h"
#include "sysutl/stop.h"
#include "sysutl/units.h"
#include "vessel/characterization.h"
#include "vessel/motion_stats.h"
#include "vessel/vessel_work.h"
#include "vessel/wave_grid.h"
#include "vessel/wave_spectra.h"
#include "vexnal/dialog.h"
#include "vexnal/waves.h"

namespace {

constexpr float kDeg = 57.2957764f;

[[noreturn]] void stop_after_pause(int EDUNIT) {
  int lback = 0;
  qio::stop_after_pause(qio::kExitError, [&] { PRSRET(EDUNIT, qio::kKeyboardUnit, lback); });
}

float significant_height(std::span<const float> psd) {
  float var = 0.0f, vardot = 0.0f;
  SMPINT(psd, var, vardot);
  return 4.0f * std::sqrt(var);
}

void current_profile_checks(TPCM& t) {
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
    stop_after_pause(EDUNIT);
  }
  if (t.DEPTH / DZMIN > 1000.0f) {
    qio::write_line(EDUNIT, "");
    qio::fwrite(EDUNIT, "(' ++>  Note: A current layer thickness of ',F6.3,' may result in excessive')", {DZMIN});
    qio::write_line(EDUNIT, "      simulation time in the current-generated line load calculation.");
    qio::write_line(EDUNIT, "      Consider increasing this minimum thickness to reduce simulation time.");
    qio::write_line(EDUNIT, "");
    t.LBACK = 0;
    ABORT0(EDUNIT, qio::kKeyboardUnit, t.LBACK);
    if (t.LBACK < 0) qio::stop_program(qio::kExitAbort);
  }
}

void wave_grid_and_spectra(TPCM& t) {
  WavcomRecord& W = wavcom();
  EquilbRecord& E = equilb();
  const int EDUNIT = t.EDUNIT;
  const int NWP = t.NWP;
  if (NWP < 2 || NWP > 100) qio::internal_error("wave period grid outside 2..100 points");
  W.NSPEC = t.WAVTYP;
  W.TL = t.T[NWP - 1];
  W.TS = t.T[0];
  W.NW = NWP - 1;
  W.DT = t.T[1] - t.T[0];
  W.DW = 0.0f;
  const float wconst = std::sqrt(t.DEPTH / W.G);
  for (int i = 0; i < NWP; ++i) {
    W.W[i] = 6.2831855f / t.T[i];
    W.W2[i] = W.W[i] * W.W[i];
    float kh = 0.0f;
    WAVVEC(W.W[i] * wconst, kh, EDUNIT);
    W.WVK[i] = kh / t.DEPTH;
  }
  if (t.LRANDM != 0) {
    W.SWH = t.SWHT[0];
    W.TPK = t.SIGPD[0];
    WVSPEC(t.WAVTYP, W.WPSD, W.SWH, W.TPK, W.WPK, W.WKPK, 0);
    E.SWHC = significant_height(W.WPSD);
  }
  if (t.LSWELL != 0) {
    W.DELSWL = t.SWLWID;
    W.NSWEL = swell_index(t.SWELPD, W.TS, W.DT, NWP, EDUNIT);
    WVSPEC(t.SWLTYP, W.SWLPSD, t.SWELHT, t.SWELPD, W.WSWLPK, W.WKSWLPK, 1);
    W.SWHSWL = significant_height(W.SWLPSD);
  }
  if (t.LSWEL2 != 0) {
    W.DELSWL2 = t.SWLWID2;
    W.NSWEL2 = swell_index(t.SWELPD2, W.TS, W.DT, NWP, EDUNIT);
    WVSPEC(t.SWLTYP2, W.SWLPSD2, t.SWELHT2, t.SWELPD2, W.WSWLPK2, W.WKSWLPK2, 2);
    W.SWHSWL2 = significant_height(W.SWLPSD2);
  }
  if (t.NBUG == 1) {
    qio::write_line(EDUNIT, " LSWEL,NSWEL,SWELPD,SWELHT");
    qio::fwrite(EDUNIT, "(2I5)", {t.LSWELL, W.NSWEL});
    qio::fwrite(EDUNIT, "(2E10.3)", {t.SWELPD, t.SWELHT});
  }
  W.RANCOF = t.DWATR * 0.001f;
}

}  // namespace

void prepare_free_floating_vessel() {
  TPCM& t = tpcm();
  EquilbRecord& E = equilb();
  LincomRecord& L = LINCOM;
  WavcomRecord& W = wavcom();
  const int EDUNIT = t.EDUNIT;

  qio::write_line(EDUNIT, "");
  qio::write_line(EDUNIT, " >>> Initializing wave parameters...");
  qio::write_line(EDUNIT, "");

  t.LBACK = 0;
  for (int i = 0; i < t.NLIN && i < 150; ++i) {
    L.RANCP[i] = L.RANC[i];
    L.RANCK[i] = L.RANC[i];
    L.ANGDPP[i] = t.ANGDEP[i];
  }
  if (t.NUNTS == 0) W.RHOAIR = 0.0024356f;
  if (t.NUNTS == 1) W.RHOAIR = 0.128f;
  t.VESAN0() = t.VESAN0() / kDeg;
  t.BVSAN0() = t.BVSAN0() / kDeg;
  E.TRTNG0 = t.NLIN == 1 ? t.VESAN0() : 0.0f;
  E.FXENV = 0.0f;
  E.FYENV = 0.0f;
  t.DPXFRC() = t.DPYFRC() = t.DPMOM() = t.DPXLOC() = t.DPYLOC() = 0.0f;

  if (t.SIMTYP >= 10 && t.LCURNT == 1) current_profile_checks(t);
  if (t.LQUAS() != 0 && t.SIMTYP != 8) wave_grid_and_spectra(t);

  E.VESANG = t.VESAN0();
  E.GOFANG = 0.0f;
  PascomRecord& P = pascom();
  AddedMassRatios ratios;
  still_water_added_mass(t.VESTYP(), t.SEMI_LIKE() != 0, t.DRAFT(), t.LWL(), t.BWL(), EDUNIT, P.CMSRG, P.CMSWY,
                         P.CMYAW, ratios);
}

void InitVesselAndWaves() {
  prepare_free_floating_vessel();
  VESL1();
  CFPREP();
}

tdfiles::VesselModeHeader vessel_mode_header(float Lct_m) {
  const TPCM& t = tpcm();
  const EquilbRecord& e = equilb();
  const PascomRecord& p = pascom();
  tdfiles::VesselModeHeader v;
  const bool user_cm = t.kvUserCM != 0;
  v.CM_surge = user_cm ? t.CmxUser() : p.CMSRG;
  v.CM_sway = user_cm ? t.CmyUser() : p.CMSWY;
  v.YGYR = t.YGYR();
  v.CM_yaw = user_cm ? t.CmzUser() : p.CMYAW;
  v.DISPL = t.DISPL();
  v.G = wavcom().G;
  v.LWL = t.LWL();
  v.Lct_m = Lct_m;
  v.BWL = t.BWL();
  v.DWATR = t.DWATR;
  v.LSPM = t.LSPM() != 0;
  v.SPREAD = !v.LSPM;
  v.VESANG = e.VESANG;
  v.XCGVAR = e.XCGVAR;
  v.YCGVAR = e.YCGVAR;
  v.GOFANG = e.GOFANG;
  v.VESAN0 = t.VESAN0();
  v.SXWND = e.SXWND;
  v.SYWND = e.SYWND;
  v.SXCUR = e.SXCUR;
  v.SYCUR = e.SYCUR;
  v.FX_LINES = LINCOM.FCURNT_LNS * std::cos(LINCOM.CURF_ANG_LINS - e.VESANG);
  v.FY_LINES = LINCOM.FCURNT_LNS * std::sin(LINCOM.CURF_ANG_LINS - e.VESANG);
  v.SXWAV = e.SXWAV;
  v.SYWAV = e.SYWAV;
  v.SXWVDG = e.SXWVDG;
  v.SYWVDG = e.SYWVDG;
  v.CID1 = std::string(&t.CID1[0][0], 80);
  v.CID2 = std::string(&t.CID2[0][0], 80);
  v.DRAFT = t.DRAFT();
  return v;
}

void WRITE_KIVRA_VESL_DATA(float Lct_m) {
  const TPCM& t = tpcm();
  const bool SPREAD = t.LSPM() == 0;
  if (!tdfiles::support_files_gate(t.WriteAuxDatFiles(), t.SIMTYP, SPREAD, t.CMPUTR)) return;
  const std::string name = tdfiles::td_aux_path(tdfiles::kModeVisFile);
  ZQOPEN(name, 1, 0, t.IDRIVE, tdfiles::kModeVisUnit, "WRITE_KIVRA_VESL", t.EDUNIT, t.CMPUTR);
  tdfiles::write_records(tdfiles::kModeVisUnit, tdfiles::vessel_mode_header_records(vessel_mode_header(Lct_m)));
  const EquilbRecord& e = equilb();
  using namespace mode_group;
  tdfiles::VesselModeTail tail{{e.SGSTUF[kPeriod - 1], e.SWSTUF[kPeriod - 1], e.YWSTUF[kPeriod - 1]},
                               {e.SGSTUF[kGamTotal - 1], e.SWSTUF[kGamTotal - 1], e.YWSTUF[kGamTotal - 1]}};
  tdfiles::write_records(tdfiles::kModeVisUnit, tdfiles::vessel_mode_tail_records(tail));
  HCLOSE(tdfiles::kModeVisUnit, name, "WRITE_KIVRA_VESL", t.EDUNIT);
}
