// The low-frequency response spectra and the spectra table.
#include "lowfreq/psd/response_psd.h"

#include <cmath>

#include "envloads/current_coefficients.h"
#include "envloads/gust_psd.h"
#include "envloads/harmonics.h"
#include "envloads/net_force.h"
#include "envloads/wave_drag.h"
#include "envloads/wind_coefficients.h"
#include "lowfreq/psd/force_models.h"
#include "lowfreq/qdynam_context.h"
#include "lowfreq/psd/wave_force_cross_psd.h"
#include "session/case_record.h"
#include "sysutl/fmt.h"
#include "sysutl/stop.h"
#include "sysutl/units.h"
#include "vessel/wave_grid.h"
#include "vexnal/constants.h"
#include "vexnal/variance_share.h"

namespace {

constexpr int kTable = 4321;
// Must stay odd, or SMPINT_W drops the last sample, and one more than the 90 intervals by which
// GETSPEC divides DELTA_W.
constexpr int NW_LOW = 91;

lowfreq::EnvForceDirections g_directions = nullptr;
lowfreq::SigmaProjection g_projection = nullptr;

// Response arrays by source (the order of SourceVariances) and coordinate.
enum Source { kWnd, kCur, kWav, kWvDrft, kSwl, kSwDrft, kSwl2, kSwDrft2, kUsr1, kUsr2, kUsr3, kSources };

}  // namespace

// Only the two pointers are kept, in file-scope variables that later GETSPEC runs read when
// L_GET_SPECS is set, so the binding has to precede the first such run.
void lowfreq::bind_spectra_projection(EnvForceDirections directions, SigmaProjection projection) {
  g_directions = directions;
  g_projection = projection;
}

void write_spectra_table_head(int UNIT) {
  if (!qio::is_open(UNIT)) return;
  // The label order is that of the ten values GETSPEC puts into a row; change both together.
  static const char* const labels[10] = {" T (sec)  ", "W (rad/sec)", " F (Hz)    ", " R_Spec   ", " P_Spec    ",
                                         " Yaw_Spec  ", " Gx_Spec  ", " Gy_Spec   ", " Vx_Spec  ", " Vy_Spec   "};
  qio::fwrite(UNIT, "(1X,20A)",
              {labels[0], "\t", labels[1], "\t", labels[2], "\t", labels[3], "\t", labels[4], "\t", labels[5], "\t",
               labels[6], "\t", labels[7], "\t", labels[8], "\t", labels[9], "\t"});
  qio::fwrite(UNIT, "(A)", {""});
}

void write_spectra_table_row(int UNIT, const float (&v)[10]) {
  if (!qio::is_open(UNIT)) return;
  // Nine tab and value pairs follow the first value, so a row ends without the trailing tab that
  // the label line has.
  qio::fwrite(UNIT, "(1X,G10.4,9(A1,G10.4))",
              {v[0], "\t", v[1], "\t", v[2], "\t", v[3], "\t", v[4], "\t", v[5], "\t", v[6], "\t", v[7], "\t", v[8],
               "\t", v[9]});
}

void GETSPEC(const GetspecInputs& in, SourceVariances& out, CrossSpec3& WAV_X_SPEC_CUM, CrossSpec3& SWL_X_SPEC_CUM) {
  TPCM& t = tpcm();
  // 1. Response arrays and totals.
  float TMP[kSources][3][NW_LOW] = {};
  float TOT_LF[3][NW_LOW] = {};

  // 2.
  const float DW_LOW = in.DELTA_W / 90.0f;

  // 3. Attack angles.
  const float SWIND_ATTACK = t.WNDHDG / kDegPerRadRounded - in.VESANG + kPi;
  // Each attack angle is the heading in radians relative to the vessel, turned by half a circle. A
  // sea heading of 90 degrees on a vessel at 30 gives 240 degrees. The result is not reduced to
  // one turn.
  const float SWAVE_ATTACK = t.SEAHDG[0] / kDegPerRadRounded - in.VESANG + kPi;
  const float SSWEL_ATTACK = t.SWLHDG / kDegPerRadRounded - in.VESANG + kPi;
  const float SSWEL_ATTACK2 = t.SWLHDG2 / kDegPerRadRounded - in.VESANG + kPi;
  const float SCRNT_ATTACK = t.CURHDG / kDegPerRadRounded - in.VESANG + kPi;

  // 4. Mean forces at the heading (this also refreshes the vessel's RAOs).
  float SXWND = 0, SYWND = 0, SXWAV = 0, SYWAV = 0, SXSWL = 0, SYSWL = 0, SXSWL2 = 0, SYSWL2 = 0;
  float SXWVDG = 0, SYWVDG = 0, SXSWDG = 0, SYSWDG = 0, SXSWDG2 = 0, SYSWDG2 = 0, SXCUR = 0, SYCUR = 0;
  float FXENV = 0, FYENV = 0, SFANG = 0;
  // Has to run before steps 6 and 7, which divide its wind and current forces by the squared
  // speeds, and before the wave systems, whose series read motion entries from the session record.
  NETFOR(SXWND, SYWND, SXWAV, SYWAV, SXSWL, SYSWL, SXSWL2, SYSWL2, SXWVDG, SYWVDG, SXSWDG, SYSWDG, SXSWDG2, SYSWDG2,
         SXCUR, SYCUR, FXENV, FYENV, SFANG, in.VESANG, true);

  // 5. Line current coefficients.
  float CL[3] = {0, 0, 0}, CH[3] = {0, 0, 0}, CW[3] = {0, 0, 0};
  if (in.LCURML != 0 && t.LCURNT != 0) {
    // The line force is turned into the vessel frame and divided by the squared speed. CL[2] stays
    // 0, so the lines add no yaw moment.
    CL[0] = in.FCURNT_LNS * std::cos(in.CURF_ANG_LINS - in.VESANG) / in.CURSPD2;
    CL[1] = in.FCURNT_LNS * std::sin(in.CURF_ANG_LINS - in.VESANG) / in.CURSPD2;
  }
  // 6. Hull current coefficients.
  CrossSpec3 CUR_XSPEC = {};
  if (t.LCURNT != 0) {
    TRIGLD(SCRNT_ATTACK);
    CH[0] = SXCUR / in.CURSPD2;
    CH[1] = SYCUR / in.CURSPD2;
    const float c = CRNTCF(3, t.LCBARG(), t.DFTPCT(), t.BOWCUR(), in.HOVERD, SCRNT_ATTACK, t.XCURAR(), t.YCURAR(),
                           t.XCARM(), t.YCARM(), t.LWL(), t.BWL(), t.EDUNIT, t.ISPM, t.SIMTYP);
    // The moment coefficient is built from pressure factor, area and length, while the two force
    // coefficients above come from the NETFOR results.
    CH[2] = (in.CURCOF * t.YCURAR()) * (t.LWL() * c) / in.CURSPD2;
    CRNT_XSPEC(CH, CL, CUR_XSPEC);
  }
  // 7. Wind coefficients.
  if (t.LWIND != 0) {
    TRIGLD(SWIND_ATTACK);
    CW[0] = SXWND / in.WNDSPD2;
    CW[1] = SYWND / in.WNDSPD2;
    const float c = WINDCF(3, t.LWBARG(), t.LOADED(), t.BOWWND(), t.SIZE(), SWIND_ATTACK, t.XWNDAR(), t.YWNDAR(),
                           t.XWARM(), t.YWARM(), t.LWL(), t.BWL(), t.EDUNIT, t.ISPM, t.SIMTYP);
    CW[2] = (in.WNDCOF * t.YWNDAR()) * (t.LWL() * c) / in.WNDSPD2;
  }

  // 8. Grid start and first-call flags.
  float W_I = -DW_LOW;
  bool FRST[3] = {true, true, true};

  // 9. Table head.
  write_spectra_table_head(kTable);

  // Wave systems.
  struct System {
    bool on;
    int IWAVID;
    float attack;
    std::span<const float> psd;
    Source total, drift;
  };
  const System sys[3] = {
      // A sea of the user spectra is as high as its densities make it (its
      // page hides the height item), as the damping phase takes it.
      {t.LRANDM != 0 && analysed_height(t.WAVTYP, t.SWHT[0], wavcom().SWH) > 0.0f, 1, SWAVE_ATTACK, in.WPSD, kWav,
       kWvDrft},
      {t.LSWELL != 0 && t.SWELHT > 0.0f, 2, SSWEL_ATTACK, in.SWLPSD, kSwl, kSwDrft},
      {t.LSWEL2 != 0 && t.SWELHT2 > 0.0f, 3, SSWEL_ATTACK2, in.SWLPSD2, kSwl2, kSwDrft2},
  };
  const bool semi = t.SEMI_LIKE() != 0;
  const bool new_semi = t.NEW_STYLE_SEMI_INTEG != 0;
  CrossSpec3 GEN_TOT[3] = {}, GEN_DFT[3] = {}, GEN_DFT_CUM[3] = {}, SWL2_TOT_CUM = {};
  // Running sums by wave system. Those of sea and first swell go to the caller, that of the second
  // swell is dropped on return. They are used in the general hull branch alone, so with a
  // semisubmersible-like hull, or a system that is off, the caller's array keeps what it held.
  CrossSpec3* GEN_TOT_CUM[3] = {&WAV_X_SPEC_CUM, &SWL_X_SPEC_CUM, &SWL2_TOT_CUM};
  WaveXspecSeries series[3];  // the wave systems' series (general hulls), prepared at the first frequency
  envl::CrossSpectra SEMI_TOT[3] = {}, SEMI_TOT_CUM[3] = {}, SEMI_DFT[3] = {}, SEMI_DFT_CUM[3] = {};

  // A positive speed is asked for besides the switch, so coefficients formed above with a zero
  // squared speed do not reach the spectra.
  const bool wind_on = t.LWIND != 0 && t.WNDSPD > 0.0f;
  const bool cur_on = t.LCURNT != 0 && t.CURSPD > 0.0f;
  const int usr_on[3] = {t.AUXFRC(), t.AXFC2(), t.AXFC3()};

  // Projection directions of the components (constant over the grid).
  float PHIF_NM[13] = {};
  if (in.L_GET_SPECS) {
    if (g_directions == nullptr || g_projection == nullptr)
      qio::internal_error("GETSPEC: the spectra projection is not bound");
    float F_MAG[13], PHIF_V[13], SIGMTN[13] = {}, SIGYLO[13] = {}, SIGYHI[13] = {};
    // Only PHIF_NM is used further on; the other five arrays are there to satisfy the call.
    g_directions(F_MAG, PHIF_V, PHIF_NM, SIGMTN, SIGYLO, SIGYHI);
  }

  // The entered wind and current levels: the damping phase keeps them before
  // it stores the surge densities in the case words.
  const QdynamContext& q = qdynam_context();
  const float wind_level = q.LEVELS_KEPT ? q.WNDDEN_LEVEL : t.WNDDEN;
  const float current_level = q.LEVELS_KEPT ? q.CURDEN_LEVEL : t.CURDEN;

  CMatrix3 A, L;
  for (int k = 0; k < NW_LOW; ++k) {
    // 10.
    W_I = W_I + DW_LOW;
    float W_ID = in.wp0_m * W_I;
    // The determinant and the matrix take the non-dimensional W_I, whereas the force spectra below
    // take W_ID in rad/s. DETFAC is the common denominator of every source at this frequency.
    const float DETFAC = DETSQUARED(W_I, in.DETCOFS);
    LOAD_aij(std::complex<float>(W_I, 0.0f), in.AA, A);
    LOAD_LIF(L, A);
    // Stores one source's densities at grid point k. A source that is off never gets here and
    // keeps the zeros TMP started with, which lets the totals add all sources without asking which
    // are on.
    auto set = [&](Source s, float r, float p, float z) {
      TMP[s][0][k] = r;
      TMP[s][1][k] = p;
      TMP[s][2][k] = z;
    };

    // 11. Wind, auxiliary forces, current.
    float S1 = 0, S2 = 0, S3 = 0;
    if (wind_on) {
      WIND_MODEL(S1, S2, S3, in.cosQ_m, in.sinQ_m, in.Lct_m, in.Frs_m, in.Fps_m, in.Fzs_m, CW[0], CW[1], CW[2], L);
      float V_ADJ_RAT = 1.0f;
      const float WNDDENQ =
          WNDSPC(W_ID, t.WNDSPD, wind_level, t.NUNTS, t.WNDTYP, t.APIPRM, t.WSPEC_HGT, V_ADJ_RAT, t.EDUNIT);
      // The factor (2 speed)^2 is still missing here. A force C V^2 fluctuates by about 2 C V v,
      // so its density carries (2V)^2; the totals bring this in through WND_CONST, and CUR_CONST
      // does the same for current.
      const float f = V_ADJ_RAT * WNDDENQ;
      set(kWnd, f * S1 / DETFAC, f * S2 / DETFAC, f * S3 / DETFAC);
    }
    for (int u = 0; u < 3; ++u) {
      if (usr_on[u] == 0) continue;
      // No spectral density multiplies the auxiliary sets: CU enters unchanged at every frequency,
      // so their force is taken as equally strong over the whole grid.
      WIND_MODEL(S1, S2, S3, in.cosQ_m, in.sinQ_m, in.Lct_m, in.Frs_m, in.Fps_m, in.Fzs_m, in.CU[u][0], in.CU[u][1],
                 in.CU[u][2], L);
      set(static_cast<Source>(kUsr1 + u), S1 / DETFAC, S2 / DETFAC, S3 / DETFAC);
    }
    if (cur_on) {
      WV_MODEL2(S1, S2, S3, in.cosQ_m, in.sinQ_m, in.Lct_m, in.Frs_m, in.Fps_m, in.Fzs_m, CUR_XSPEC, L);
      const float CURDENQ = CURSPC(W_ID, current_level, t.CURTYP, t.EDUNIT);
      set(kCur, CURDENQ * S1 / DETFAC, CURDENQ * S2 / DETFAC, CURDENQ * S3 / DETFAC);
    }

    // 12. Frequency of the semisubmersible cross-spectra.
    float W_SEM = new_semi ? W_ID : in.WSURG;

    // 13. Wave systems.
    FRST[2] = true;
    for (int m = 0; m < 3; ++m) {
      const System& s = sys[m];
      if (!s.on) continue;
      float r = 0, p = 0, z = 0, rD = 0, pD = 0, zD = 0;
      if (semi) {
        // The member model never clears its first-call flag: every call
        // starts from cleared arrays, so a frequency without slowly varying
        // drag leaves them at 0 rather than at the last frequency's values.
        if (k == 0 || new_semi) {
          // In the older style W_SEM is the fixed surge frequency, so one call at k = 0 serves all
          // 91 points; the new style integrates again at each W_ID.
          float FOUTD = 0, FOUTR = 0;
          DRAGF_SEMI(2, 1, s.attack, s.psd, W_SEM, FOUTD, FOUTR, s.IWAVID, SEMI_TOT[m], SEMI_TOT_CUM[m], SEMI_DFT[m],
                     SEMI_DFT_CUM[m], FRST[m]);
        }
        // Repeated at every frequency even when the force spectra are reused, since L changes with
        // W_I. The yaw results are 0 in this branch.
        WV_SEM_2D(r, p, z, in.cosQ_m, in.sinQ_m, in.Frs_m, in.Fps_m, SEMI_TOT[m], L);
        WV_SEM_2D(rD, pD, zD, in.cosQ_m, in.sinQ_m, in.Frs_m, in.Fps_m, SEMI_DFT[m], L);
      } else {
        // The series do not depend on the response frequency and are prepared once; wave_xspec_at
        // then evaluates them at each W_ID.
        if (k == 0) wave_xspec_series(s.attack, s.psd, s.IWAVID, series[m]);
        wave_xspec_at(series[m], W_ID, GEN_TOT[m], GEN_DFT[m], *GEN_TOT_CUM[m], GEN_DFT_CUM[m], FRST[m]);
        WV_MODEL2(r, p, z, in.cosQ_m, in.sinQ_m, in.Lct_m, in.Frs_m, in.Fps_m, in.Fzs_m, GEN_TOT[m], L);
        WV_MODEL2(rD, pD, zD, in.cosQ_m, in.sinQ_m, in.Lct_m, in.Frs_m, in.Fps_m, in.Fzs_m, GEN_DFT[m], L);
      }
      set(s.total, r / DETFAC, p / DETFAC, z / DETFAC);
      set(s.drift, rD / DETFAC, pD / DETFAC, zD / DETFAC);
    }

    // 14. Totals, projections and the table row.
    if (in.L_GET_SPECS) {
      const float r0 = in.r0_m2;
      for (int c = 0; c < 2; ++c) {
        // The r and p densities are scaled by the squared offset. The drift entries are left out
        // of the sum because the sea and swell entries already contain them.
        TOT_LF[c][k] = (in.WND_CONST * r0) * TMP[kWnd][c][k] + (in.CUR_CONST * r0) * TMP[kCur][c][k] +
                       r0 * TMP[kWav][c][k] + r0 * TMP[kSwl][c][k] + r0 * TMP[kSwl2][c][k] +
                       r0 * TMP[kUsr1][c][k] + r0 * TMP[kUsr2][c][k] + r0 * TMP[kUsr3][c][k];
      }
      // Yaw is an angle and takes no offset factor.
      TOT_LF[2][k] = in.WND_CONST * TMP[kWnd][2][k] + in.CUR_CONST * TMP[kCur][2][k] + TMP[kWav][2][k] +
                     TMP[kSwl][2][k] + TMP[kSwl2][2][k] + TMP[kUsr1][2][k] + TMP[kUsr2][2][k] + TMP[kUsr3][2][k];
      float SIG[2][13];
      for (int c = 0; c < 2; ++c) {
        auto v = [&](Source s) { return TMP[s][c][k]; };
        // Square roots of densities take the place of sigmas in the projection, and the results
        // are squared again for the row. Slot 0 is the total, and the slot order has to be that of
        // PHIF_NM, which is passed along with them.
        SIG[c][0] = std::sqrt(TOT_LF[c][k]);
        SIG[c][1] = std::sqrt(in.WND_CONST * r0 * v(kWnd));
        SIG[c][2] = std::sqrt(in.CUR_CONST * r0 * v(kCur));
        SIG[c][3] = std::sqrt(r0 * v(kWvDrft));
        SIG[c][4] = std::sqrt(r0 * v(kSwDrft));
        // The part of the sea response beyond pure drift. Each density is the magnitude of a sum,
        // so the total can fall below its drift part; with 3 and 4 the magnitude 1 keeps the root
        // real.
        SIG[c][5] = std::sqrt(r0 * std::fabs(v(kWav) - v(kWvDrft)));
        SIG[c][6] = std::sqrt(r0 * std::fabs(v(kSwl) - v(kSwDrft)));
        SIG[c][7] = std::sqrt(r0 * v(kUsr1));
        SIG[c][8] = std::sqrt(r0 * v(kUsr2));
        SIG[c][9] = std::sqrt(r0 * v(kUsr3));
        SIG[c][10] = 0.0f;
        SIG[c][11] = std::sqrt(r0 * v(kSwDrft2));
        SIG[c][12] = std::sqrt(r0 * std::fabs(v(kSwl2) - v(kSwDrft2)));
      }
      float gx = 0, gy = 0, vx = 0, vy = 0, scratch = 0, parity = 0;
      const float one = 1.0f;
      const float XNM_TO_XGLOB_ANG = kPi - in.GOFANG;
      // Only the first two outputs are kept. The second call below uses the same sigmas with an
      // angle larger by VESANG, which gives the vessel axes instead of the global ones.
      g_projection(gx, gy, scratch, scratch, scratch, scratch, parity, XNM_TO_XGLOB_ANG, SIG[0], SIG[1], PHIF_NM,
                   true, one, one, true);
      const float XNM_TO_XBOW_ANG = (in.VESANG + kPi) - in.GOFANG;
      g_projection(vx, vy, scratch, scratch, scratch, scratch, parity, XNM_TO_XBOW_ANG, SIG[0], SIG[1], PHIF_NM,
                   true, one, one, true);
      if (qio::is_open(kTable)) {
        // Period, rad/s and Hz come from the same W_ID: 0.0628 rad/s is about 100 s and 0.01 Hz.
        const float row[10] = {kTwoPi / W_ID, W_ID,         W_ID / kTwoPi, TOT_LF[0][k], TOT_LF[1][k],
                               TOT_LF[2][k],  gx * gx,      gy * gy,       vx * vx,      vy * vy};
        write_spectra_table_row(kTable, row);
      }
    }
  }

  // 15. Simpson integrals over the non-dimensional grid.
  for (int s = 0; s < kSources; ++s) {
    for (int c = 0; c < 3; ++c) {
      // The r and p members of out are then left as the caller had them, not set to 0.
      if (in.ONLY_YAW && c < 2) continue;
      // The enum order of the sources must match the member order of SourceVariances, because at()
      // finds a member by its offset. These integrals use the non-dimensional step and carry
      // neither the offset factor nor WND_CONST and CUR_CONST, so a caller who wants dimensional
      // variances has to apply them.
      out.at(s, c) = SMPINT_W(std::span<const float>(TMP[s][c], NW_LOW), NW_LOW, DW_LOW);
    }
  }
}
