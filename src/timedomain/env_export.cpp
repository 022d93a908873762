/*
 * Puts out environment data by two separate routes. WRITE_KIVRA_ENV_DATA runs and times
 * AngSpecOut, then calls RELRAOUP and writes the force coefficient tables. write_td_environment
 * gathers its inputs from the shared records, which must be filled beforehand, and passes them to
 * WRITE_TD_MISC, which writes them as a text file of seven lines.
 */
#include "timedomain/env_export.h"

#include <string>

#include "analysis/equilibrium.h"
#include "linestatics/line_tables.h"
#include "session/case_record.h"
#include "sysutl/clock.h"
#include "sysutl/files.h"
#include "sysutl/fmt.h"
#include "sysutl/platform.h"
#include "sysutl/td_record.h"
#include "sysutl/units.h"
#include "timedomain/env_psd.h"
#include "timedomain/force_tables.h"
#include "timedomain/td_common.h"
#include "vessel/wave_grid.h"
#include "vexnal/constants.h"
#include "vexnal/variance_share.h"

void WRITE_KIVRA_ENV_DATA(int& waveEnvironID, int& nAgnSpecSecs, int& /*mapMakeSecs*/, int& /*linDampSecs*/) {
  EquilbRecord& e = equilb();
  TPCM& t = tpcm();
  const float saved = e.VESANG;
  {
    td::Restore<float> keep(e.VESANG);
    int m0 = 0, s0 = 0, m1 = 0, s1 = 0;
    ZQTIME(m0, s0);
    AngSpecOut(e.VESANG, waveEnvironID);
    ZQTIME(m1, s1);
    // Only AngSpecOut lies between the two clock readings, so the time excludes the force tables
    // below.
    nAgnSpecSecs = qio::elapsed_seconds(m0, s0, m1, s1);
  }
  // RELRAOUP below gets the VESANG held on entry, whatever AngSpecOut left in it.
  e.VESANG = saved;
  float rel = 0.0f;
  td::services().RELRAOUP(rel, e.VESANG, 1, false, true);
  write_force_coefficient_tables();
  qio::write_line(t.EDUNIT, "");
  qio::write_line(t.EDUNIT, " >>> End KivraDyne support enviromental mapping...");
}

// Rows come in a fixed order: flags, wind, current, waves, two swells, spans. The swell rows are
// written even when LSWELL or LSWEL2 is 0, so the line count never changes.
void WRITE_TD_MISC(int IDRIVE, int EDUNIT, int CMPUTR, int NUNTS, int LWIND, int LCURNT, int LCURML, int LRANDM,
                   int LSWELL, int LSWEL2, int LEGDRG, int AUXFRC, int AXFC2, int AXFC3, int WNDTYP, float WNDHDG,
                   float WNDSPD, float WNDDEN, float WSPEC_HGT, float APIPRM, int CURTYP, float CURHDG, float CURSPD,
                   float CURDEN, float FCURNT_LNS, float CURF_ANG_LINS, std::span<const float> WPSD, int WAVTYP,
                   const float* SEAHDG, float SWAVE_ATTACK, const float* SWHT, float TPK,
                   std::span<const float> SWLPSD, int SWLTYP, float SWLHDG, float SSWEL_ATTACK, float SWELHT,
                   float SWELPD, std::span<const float> SWLPSD2, int SWLTYP2, float SWLHDG2, float SSWEL_ATTACK2,
                   float SWELHT2, float SWELPD2, float XSPAN, float YSPAN) {
  const std::string file = tdrec::aux_path("TD_Environment.kvsm");
  const int u = 1232;
  ZQOPEN(file, 1, 0, IDRIVE, u, "WRITE_TD_MISC", EDUNIT, CMPUTR);
  // Length units follow NUNTS, so the divisor does too: with NUNTS 1, a group speed of 5.144 m/s
  // is written as about 10 knots.
  const float knots = NUNTS == 1 ? kMetresPerSecondPerKnot : kFeetPerSecondPerKnot;

  std::string rec = " ";
  for (int v : {LWIND, LCURNT, LCURML, LRANDM, LSWELL, LSWEL2, LEGDRG, AUXFRC, AXFC2, AXFC3}) rec += qio::fmt_i(v, 3);
  qio::write_line(u, rec);
  // A row is a blank, the name in 10 columns, the code in 3 and each value in 20: five values make
  // 114 columns.
  auto named = [&](const char* name, int code, std::initializer_list<float> values) {
    std::string r = " " + qio::fmt_a(name, 10) + qio::fmt_i(code, 3);
    for (float v : values) r += qio::fmt_f(v, 20, 10);
    qio::write_line(u, r);
  };
  named("Wind", WNDTYP, {WNDHDG, WNDSPD, WNDDEN, WSPEC_HGT, APIPRM});
  // CURF_ANG_LINS is held in radians and written in degrees.
  named("Current", CURTYP, {CURHDG, CURSPD, CURDEN, FCURNT_LNS, CURF_ANG_LINS * kDegPerRad});
  const td::Services& sv = td::services();
  // Gets both components of a system's group speed (1 waves, 2 and 3 the swells) and drops the
  // peak index. The results share gx and gy, so each row must be written before the next call.
  auto speeds = [&](std::span<const float> psd, float attack, int system, float& gx, float& gy) {
    int peak = 0;
    gx = sv.GRPSPD(psd, 1, attack, peak, system) / knots;
    gy = sv.GRPSPD(psd, 2, attack, peak, system) / knots;
  };
  float gx = 0, gy = 0;
  speeds(WPSD, SWAVE_ATTACK, 1, gx, gy);
  // Only the first element of SEAHDG and SWHT is read, so a one-element array is enough.
  named("Waves", WAVTYP, {SEAHDG[0], gx, gy, SWHT[0], TPK});
  speeds(SWLPSD, SSWEL_ATTACK, 2, gx, gy);
  named("Swell", SWLTYP, {SWLHDG, gx, gy, SWELHT, SWELPD});
  speeds(SWLPSD2, SSWEL_ATTACK2, 3, gx, gy);
  named("Swell2", SWLTYP2, {SWLHDG2, gx, gy, SWELHT2, SWELPD2});
  qio::write_line(u, " Xspan_Yspan" + qio::fmt_f(XSPAN, 15, 6) + qio::fmt_f(YSPAN, 15, 6));
  HCLOSE(u, file, "WRITE_TD_MISC", EDUNIT);
}

// Takes all but the spans from the shared records; the sea height alone is worked out here, and
// t.SWHT itself stays unchanged.
void write_td_environment(float XSPAN, float YSPAN) {
  const TPCM& t = tpcm();
  const EquilbRecord& e = equilb();
  const WavcomRecord& g = wavcom();
  // A sea of the user spectra as high as its densities make it (its page
  // hides the height item).
  const float sea_height[1] = {analysed_height(t.WAVTYP, t.SWHT[0], g.SWH)};
  WRITE_TD_MISC(t.IDRIVE, t.EDUNIT, t.CMPUTR, t.NUNTS, t.LWIND, t.LCURNT, t.LCURML, t.LRANDM, t.LSWELL, t.LSWEL2,
                t.LEGDRG, t.AUXFRC(), t.AXFC2(), t.AXFC3(), t.WNDTYP, t.WNDHDG, t.WNDSPD, t.WNDDEN, t.WSPEC_HGT,
                t.APIPRM, t.CURTYP, t.CURHDG, t.CURSPD, t.CURDEN, LINCOM.FCURNT_LNS, LINCOM.CURF_ANG_LINS, g.WPSD,
                t.WAVTYP, t.SEAHDG, e.SWAVE_ATTACK, sea_height, g.TPK, g.SWLPSD, t.SWLTYP, t.SWLHDG, e.SSWEL_ATTACK,
                t.SWELHT, t.SWELPD, g.SWLPSD2, t.SWLTYP2, t.SWLHDG2, e.SSWEL_ATTACK2, t.SWELHT2, t.SWELPD2, XSPAN,
                YSPAN);
}
