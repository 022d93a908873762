/*
 * Prepares the shared case, equilibrium, line and wave records for a vessel whose mean
 * environmental force and offset direction are set to zero, and writes its vessel data file. The
 * preparation stores headings in radians, wave data and added-mass coefficients in the records,
 * after which the vessel and coefficient routines are run. The header builder later reads those
 * records, so the preparation has to come first. The writer puts the header and the closing period
 * and damping records into one file in a single pass.
 */
#include "lowfreq/driver/free_floating_vessel.h"

#include <cmath>
#include <string>

#include "analysis/environment_prep.h"
#include "analysis/equilibrium.h"
#include "envloads/shape_scalars.h"
#include "linestatics/line_tables.h"
#include "lowfreq/driver/virtual_mass.h"
#include "session/case_record.h"
#include "sysutl/files.h"
#include "sysutl/fmt.h"
#include "sysutl/screen.h"
#include "sysutl/stop.h"
#include "sysutl/td_record.h"
#include "sysutl/units.h"
#include "vessel/characterization.h"
#include "vessel/motion_stats.h"
#include "vessel/vessel_work.h"
#include "vessel/wave_grid.h"
#include "vessel/wave_psd.h"
#include "vexnal/angles.h"
#include "vexnal/constants.h"
#include "vexnal/dialog.h"

// Run it once per set of input headings, because it converts them in place.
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
  // The loop stops at 150 lines even when NLIN is larger.
  for (int i = 0; i < t.NLIN && i < 150; ++i) {
    L.RANCP[i] = L.RANC[i];
    L.RANCK[i] = L.RANC[i];
    L.ANGDPP[i] = t.ANGDEP[i];
  }
  // A value of NUNTS other than 0 or 1 leaves RHOAIR as it was.
  if (t.NUNTS == 0) W.RHOAIR = 0.0024356f;
  if (t.NUNTS == 1) W.RHOAIR = 0.128f;
  // Headings within a turn, in radians (as the mean equilibrium takes them).
  t.VESAN0() = heading_within_turn(t.VESAN0()) / kDegPerRad;
  // Degrees are overwritten by radians: 90 becomes 1.5708. TRTNG0 and VESANG below copy the
  // heading and so must follow this conversion.
  t.BVSAN0() = heading_within_turn(t.BVSAN0()) / kDegPerRad;
  E.TRTNG0 = t.NLIN == 1 ? t.VESAN0() : 0.0f;
  E.FXENV = 0.0f;
  E.FYENV = 0.0f;
  t.DPXFRC() = t.DPYFRC() = t.DPMOM() = t.DPXLOC() = t.DPYLOC() = 0.0f;

  if (t.SIMTYP >= 10 && t.LCURNT == 1) current_profile_checks(t, t.LBACK);
  if (t.LQUAS() != 0 && t.SIMTYP != 8) {
    // The second argument is a time, the root of depth over gravity: a depth of 981 with G = 9.81
    // gives 10.
    wave_grid_and_spectra(t, std::sqrt(t.DEPTH / W.G));
    if (t.NBUG == 1) {
      qio::write_line(EDUNIT, " LSWEL,NSWEL,SWELPD,SWELHT");
      qio::fwrite(EDUNIT, "(2I5)", {t.LSWELL, W.NSWEL});
      qio::fwrite(EDUNIT, "(2E10.3)", {t.SWELPD, t.SWELHT});
    }
  }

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
  // One flag switches all three added-mass coefficients together, so user values and computed ones
  // are never mixed.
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
  // Turns the line load from its own direction into the vessel's axes: a load of 100 at 90 degrees
  // on a heading of 60 gives 86.6 along and 50 across.
  v.FX_LINES = LINCOM.FCURNT_LNS * std::cos(LINCOM.CURF_ANG_LINS - e.VESANG);
  v.FY_LINES = LINCOM.FCURNT_LNS * std::sin(LINCOM.CURF_ANG_LINS - e.VESANG);
  v.SXWAV = e.SXWAV;
  v.SYWAV = e.SYWAV;
  v.SXWVDG = e.SXWVDG;
  v.SYWVDG = e.SYWVDG;
  // The explicit length takes all 80 characters, blanks included, and needs no terminating null.
  v.CID1 = std::string(&t.CID1[0][0], 80);
  v.CID2 = std::string(&t.CID2[0][0], 80);
  v.DRAFT = t.DRAFT();
  return v;
}

// Does nothing when the gate is closed, so no file is opened then.
void WRITE_KIVRA_VESL_DATA(float Lct_m) {
  const TPCM& t = tpcm();
  const bool SPREAD = t.LSPM() == 0;
  if (!tdfiles::support_files_gate(t.WriteAuxDatFiles(), t.SIMTYP, SPREAD, t.CMPUTR)) return;
  const std::string name = tdrec::aux_path(tdfiles::kModeVisFile);
  ZQOPEN(name, 1, 0, t.IDRIVE, tdfiles::kModeVisUnit, "WRITE_KIVRA_VESL", t.EDUNIT, t.CMPUTR);
  tdfiles::write_records(tdfiles::kModeVisUnit, tdfiles::vessel_mode_header_records(vessel_mode_header(Lct_m)));
  const EquilbRecord& e = equilb();
  using mode_group::kGamTotal, mode_group::kPeriod;
  // The slot numbers are 1-based, hence the -1. The values are those standing in the groups at the
  // time of the call; nothing is computed here.
  tdfiles::VesselModeTail tail{{e.SGSTUF[kPeriod - 1], e.SWSTUF[kPeriod - 1], e.YWSTUF[kPeriod - 1]},
                               {e.SGSTUF[kGamTotal - 1], e.SWSTUF[kGamTotal - 1], e.YWSTUF[kGamTotal - 1]}};
  tdfiles::write_records(tdfiles::kModeVisUnit, tdfiles::vessel_mode_tail_records(tail));
  HCLOSE(tdfiles::kModeVisUnit, name, "WRITE_KIVRA_VESL", t.EDUNIT);
}
