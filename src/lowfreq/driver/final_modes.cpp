// The damped normal modes, the response-spectra run and the per-mode results.
#include "lowfreq/driver/final_modes.h"

#include <cmath>
#include <span>

#include "analysis/equilibrium.h"
#include "envloads/sines.h"
#include "linestatics/line_tables.h"
#include "lowfreq/damping/modal_damping.h"
#include "lowfreq/energy.h"
#include "lowfreq/modes/eigen_mode.h"
#include "session/case_record.h"
#include "sysutl/files.h"
#include "sysutl/fmt.h"
#include "sysutl/td_record.h"
#include "sysutl/units.h"
#include "lowfreq/driver/vessel_mode_file.h"
#include "vessel/wave_grid.h"
#include "vexnal/constants.h"
#include "vexnal/vecpac.h"

namespace {

constexpr int kSpecUnit = 4321;
constexpr char kSpecFile[] = "LF_SpecDat.qrpt";

// Per-mode group slots (1-based) of the variances.
namespace var_slot {
enum Slot {
  kVarTot = 14, kVarWnd = 15, kVarCur = 16, kVarWav = 17, kVarSwl = 18, kVWvDg = 19, kVSwDg = 20,
  kVarUf1 = 31, kVarSwl2 = 44, kVSwDg2 = 45,
};
}  // namespace var_slot

// Returns a pointer into the live EQUILB record, so writes through it change the record. Modes
// other than 1 and 2 give the yaw group, without a range check.
float* surge_sway_yaw_group(int mode) {
  EquilbRecord& e = equilb();
  return mode == 1 ? e.SGSTUF : mode == 2 ? e.SWSTUF : e.YWSTUF;
}

}  // namespace

// The steps form a chain: the mode solution supplies the complex frequencies for the net damping
// and the polynomial coefficients for the spectra, and the net damping then feeds the ship's
// split. F leaves here non-dimensional; mode_results makes it dimensional.
void final_modes_and_spectra(const FinalModeInputs& in, FinalModeResults& out) {
  TPCM& t = tpcm();
  EquilbRecord& e = equilb();
  ErgcomRecord& g = ergcom();
  const float EMSURG = e.SGSTUF[22], EMASSW = e.SWSTUF[22], EMIHI = e.YWSTUF[22];

  // 1. Damped modes.
  EIGEN_MODE(true, in.SPREAD, g.REQLIB, in.Lct_m, in.T, t.EDUNIT, std::span<std::complex<float>, 7>(out.DETCOFS_3D),
             std::span<std::complex<float>, 6>(out.CFREQS), out.XYZ_EIGEN_AMPS, e.COMPs_VEC, out.AA);
  // 2. Net damping.
  NET_DMP(out.CFREQS, in.RFREQS0, out.MODE_DAMP, t.EDUNIT, qio::kKeyboardUnit);
  // 3. Ships: the split over the sources.
  if (t.VESTYP() == 1) {
    // The arrays go in as flat spans of 9 and 48 (16 x 3) values. ENV_CDAMP is laid out by source
    // and then mode, ENV_GAM by mode and then source. For other vessels ENV_GAM and GAMRATQ keep
    // what they held, and mode_results reads ENV_GAM under the same ship test.
    EIGEN_GAM(std::span<const float>(&out.XYZ_EIGEN_AMPS[0][0], 9), std::span<const float>(&in.ENV_CDAMP[0][0], 48),
              t.VESTYP(), in.Cx_m, in.Cy_m, in.Cz_m, in.wp0_m, in.RFREQS0, 16, 3, 3, EMSURG, EMASSW, EMIHI, g.REQLIB,
              in.EQ_MASS_MODE1, in.EQ_MASS_MODE2, EMIHI, out.MODE_DAMP, std::span<float>(&out.ENV_GAM[0][0], 48),
              out.GAMRATQ, in.CRMrsq, in.CRHlsq, in.CPMrsq, in.CPHlsq, in.CZMrsq, in.CZHlsq, t.EDUNIT,
              qio::kKeyboardUnit);
  }
  // 4. Spectra constants.
  const float w2 = (t.WNDSPD + t.WNDSPD) * in.KTSCNV;
  const float c2 = (t.CURSPD + t.CURSPD) * in.KTSCNV;
  // The square of twice the speed in length units per second: a speed of 10 with KTSCNV 1.5 gives
  // w2 = 30 and WND_CONST = 900. mode_results uses these constants again to scale variance sources
  // 0 and 1.
  out.WND_CONST = w2 * w2;
  out.CUR_CONST = c2 * c2;
  out.DELTA_W = 3.0f * in.RFREQS0[2];

  // 5. The table file.
  if ((t.SIMTYP == 15 || in.SPREAD) && t.CMPUTR != 3)
    ZQOPEN(kSpecFile, 1, 0, t.IDRIVE, kSpecUnit, "QDYNAM", t.EDUNIT, t.CMPUTR);

  // 6. The spectra run at the mean heading.
  const WavcomRecord& wc = wavcom();
  GetspecInputs s;
  s.DELTA_W = out.DELTA_W;
  s.wp0_m = in.wp0_m;
  s.DETCOFS = out.DETCOFS_3D;
  s.AA = out.AA;
  s.GOFANG = e.GOFANG;
  s.VESANG = e.VESANG;
  s.WNDSPD2 = in.WNDSPD2;
  s.CURSPD2 = in.CURSPD2;
  s.CURF_ANG_LINS = LINCOM.CURF_ANG_LINS;
  s.FCURNT_LNS = LINCOM.FCURNT_LNS;
  // These come from the shared SINES record as the last evaluation left it, so no evaluation at
  // another attack angle may come between.
  s.WNDCOF = SINES.WNDCOF;
  s.CURCOF = SINES.CURCOF;
  s.HOVERD = SINES.HOVERD;
  s.LCURML = t.LCURML;
  // Each span has a fixed length of 100, so the wave record's arrays must hold at least that many
  // entries.
  s.WPSD = std::span<const float>(wc.WPSD, 100);
  s.SWLPSD = std::span<const float>(wc.SWLPSD, 100);
  s.SWLPSD2 = std::span<const float>(wc.SWLPSD2, 100);
  s.cosQ_m = in.T.cosQ_m;
  s.sinQ_m = in.T.sinQ_m;
  s.Lct_m = in.Lct_m;
  s.Frs_m = in.Frs_m;
  s.Fps_m = in.Fps_m;
  s.Fzs_m = in.Fzs_m;
  for (int i = 0; i < 3; ++i)
    for (int j = 0; j < 3; ++j) s.CU[i][j] = in.CU[i][j];
  s.ONLY_YAW = false;
  // Zero-based index 1 is slot 2, the surge frequency from which natural_periods derives the
  // period.
  s.WSURG = e.SGSTUF[1];
  s.L_GET_SPECS = true;
  s.WND_CONST = out.WND_CONST;
  s.CUR_CONST = out.CUR_CONST;
  s.r0_m2 = in.r0_m2;
  GETSPEC(s, out.F, out.WAV_X_SPEC_CUM, out.SWL_X_SPEC_CUM);
  // 7. Closed whether or not it was opened.
  HCLOSE(kSpecUnit, kSpecFile, "QDYNAM", t.EDUNIT);
}

// Changes r.F in place: the rows are dimensional afterwards, and the function must not run twice
// on the same spectra results.
void mode_results(const FinalModeInputs& in, FinalModeResults& r) {
  TPCM& t = tpcm();
  EquilbRecord& e = equilb();
  SourceVariances& F = r.F;
  // 1. Dimensional variances.
  const float f[3] = {in.wp0_m * in.r0_m2, in.wp0_m * in.r0_m2, in.wp0_m};
  float drag[3][3];  // [wave, swell, second swell][coordinate]
  // Surge and sway take the factor wp0_m r0_m2 and yaw wp0_m alone: with wp0_m = 0.01 and r0_m2 =
  // 400 these are 4 and 0.01. The wind and current rows also take their speed constants.
  for (int c = 0; c < 3; ++c) {
    F.at(0, c) *= r.WND_CONST * f[c];
    F.at(1, c) *= r.CUR_CONST * f[c];
    for (int s = 2; s < 11; ++s) F.at(s, c) *= f[c];
    // The drag part is the total less the reflection part, and fabs keeps it from going negative.
    // A total of 5 with a reflection part of 3 leaves 2.
    drag[0][c] = std::fabs(F.at(2, c) - F.at(3, c));
    drag[1][c] = std::fabs(F.at(4, c) - F.at(5, c));
    drag[2][c] = std::fabs(F.at(6, c) - F.at(7, c));
  }
  // 2. Totals.
  float VAR[3];
  // Rows 3, 5 and 7 are left out because they are the reflection parts of rows 2, 4 and 6; adding
  // them would count them twice.
  for (int c = 0; c < 3; ++c)
    VAR[c] = F.at(0, c) + F.at(2, c) + F.at(4, c) + F.at(6, c) + F.at(1, c) + F.at(8, c) + F.at(9, c) + F.at(10, c);

  // 3. Ships: the damping shares of each mode.
  if (t.VESTYP() == 1) {
    float* dp[3] = {&t.DPXDMP(), &t.DPYDMP(), &t.DPADMP()};
    for (int m = 1; m <= 3; ++m) {
      float* G = surge_sway_yaw_group(m);
      // The indexes are zero-based, so G[9] is slot 10, the damping that the file records below
      // take. This step therefore stands before the file is written.
      COPY_GAMS(std::span<const float>(r.ENV_GAM[m - 1], 16), 16, r.MODE_DAMP[m - 1], G[2], G[3], G[4], G[5], G[6],
                G[7], G[8], G[21], G[41], G[42], G[27], G[28], G[29], *dp[m - 1], G[10], G[11], G[9], G[12]);
    }
  }

  // 4. The last records of the vessel data file of the time-domain data set.
  if (tdfiles::support_files_gate(t.WriteAuxDatFiles(), t.SIMTYP, in.SPREAD, t.CMPUTR)) {
    tdfiles::VesselModeTail tail;
    tail.periods = {e.SGSTUF[0], e.SWSTUF[0], e.YWSTUF[0]};
    tail.damping = {e.SGSTUF[9], e.SWSTUF[9], e.YWSTUF[9]};
    // The records are appended only to a unit that is already open; this function does not open
    // the file itself.
    if (qio::is_open(tdfiles::kModeVisUnit))
      tdfiles::write_records(tdfiles::kModeVisUnit, tdfiles::vessel_mode_tail_records(tail));
    HCLOSE(tdfiles::kModeVisUnit, tdrec::aux_path(tdfiles::kModeVisFile), "QDYNAM", t.EDUNIT);
  }

  // 5. Results into the per-mode groups.
  for (int m = 1; m <= 3; ++m) {
    float* G = surge_sway_yaw_group(m);
    const int c = m - 1;
    // The wave slots take the reflection part, not the total: with row 2 at 5 and row 3 at 3, slot
    // 17 gets 3, slot 19 gets 2, and the 5 enters only the total in slot 14.
    G[var_slot::kVarWav - 1] = F.at(3, c);
    G[var_slot::kVarWnd - 1] = F.at(0, c);
    G[var_slot::kVarSwl - 1] = F.at(5, c);
    G[var_slot::kVarCur - 1] = F.at(1, c);
    G[var_slot::kVWvDg - 1] = drag[0][c];
    G[var_slot::kVSwDg - 1] = drag[1][c];
    G[var_slot::kVarUf1 - 1] = F.at(8, c);
    // Index 31 is slot 32 and the next one slot 33, so sources 8, 9 and 10 fill the consecutive
    // slots 31 to 33.
    G[var_slot::kVarUf1] = F.at(9, c);
    G[var_slot::kVarUf1 + 1] = F.at(10, c);
    G[var_slot::kVarSwl2 - 1] = F.at(7, c);
    G[var_slot::kVSwDg2 - 1] = drag[2][c];
    G[var_slot::kVarTot - 1] = VAR[c];
  }
}

// Slot 1 becomes 2 pi over slot 2: a frequency of 0.05 gives a period of about 125.7. The three
// frequencies must be set and non-zero beforehand.
void natural_periods() {
  EquilbRecord& e = equilb();
  e.SGSTUF[0] = kTwoPi / e.SGSTUF[1];
  e.SWSTUF[0] = kTwoPi / e.SWSTUF[1];
  e.YWSTUF[0] = kTwoPi / e.YWSTUF[1];
}

void mode_frame_inputs(bool NOT_LEGACY, const WaveDensities& densities, ModeFrameInputs& out) {
  EquilbRecord& e = equilb();
  out.ROT = densities;  // plain copies, no rotation
  if (NOT_LEGACY) {
    const float a = e.MODE_ROT_ANG;
    // The columns of ROTSPR are the mode axes in the unturned frame, so the force is multiplied by
    // the transpose. With a = 90 degrees, a force (1, 0) becomes (0, -1). The attack angles drop
    // by the same a and are not brought back into one turn.
    e.ROTSPR[0][0] = std::cos(a);
    e.ROTSPR[1][0] = std::sin(a);
    e.ROTSPR[0][1] = -std::sin(a);
    e.ROTSPR[1][1] = std::cos(a);
    out.FXEXT_ENV = e.ROTSPR[0][0] * e.FXENV + e.ROTSPR[1][0] * e.FYENV;
    out.FYEXT_ENV = e.ROTSPR[0][1] * e.FXENV + e.ROTSPR[1][1] * e.FYENV;
    out.SWAVE_ATTACK_ROT = e.SWAVE_ATTACK - a;
    out.SSWEL_ATTACK_ROT = e.SSWEL_ATTACK - a;
    out.SSWEL_ATTACK_ROT_2 = e.SSWEL_ATTACK2 - a;
  } else {
    // The identity is written out because ROTSPR lives in the shared record and would otherwise
    // keep the rotation of an earlier case.
    e.ROTSPR[0][0] = 1.0f;
    e.ROTSPR[1][0] = 0.0f;
    e.ROTSPR[0][1] = 0.0f;
    e.ROTSPR[1][1] = 1.0f;
    out.FXEXT_ENV = e.FXENV;
    out.FYEXT_ENV = e.FYENV;
    out.SWAVE_ATTACK_ROT = e.SWAVE_ATTACK;
    out.SSWEL_ATTACK_ROT = e.SSWEL_ATTACK;
    out.SSWEL_ATTACK_ROT_2 = e.SSWEL_ATTACK2;
  }
}
