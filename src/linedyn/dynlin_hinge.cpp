// Hinge and catenary-angle statistics of the regular-wave line dynamics.
#include <cmath>
#include <span>

#include "linedyn/cumulative_psd.h"
#include "linedyn/dynlin_work.h"
#include "linedyn/line_dynamics.h"
#include "linedyn/run_context.h"
#include "linestatics/line_tables.h"
#include "vessel/spcproces.h"
#include "session/case_record.h"
#include "sysutl/fmt.h"
#include "sysutl/stop.h"
#include "sysutl/units.h"
#include "vessel/wave_grid.h"
#include "vessel/wave_psd.h"
#include "vexnal/dialog.h"

namespace dynlin {

namespace {
// Tracks the fairlead motion and line-angle responses of each line at three excitation levels, and
// turns them into RMS values and correlations. For each period, hinge_levels or hinge_clear_period
// fills one entry of the response arrays in the shared Work record. After a line's last period,
// hinge_line_statistics weights those arrays with the heading's sea spectrum WPSDTOT and adds them
// to per-line sums. At the end of the pass hinge_line_results reads the sums into OUTCOM. The
// response arrays are reused by the next line, so this order must hold.
constexpr int kLevels = 3;

// Multiple of the sea amplitude for level k, counted from 1; the third comes from WAVCOM.
float level_factor(int k) { return k == 1 ? 1.0f : (k == 2 ? 2.0f : wavcom().GAUSFK); }

// Covariance over the product of the RMS values; a response without energy
// has no correlation (0 instead of 0/0).
float correlation(float cov, float rms_product) {
  if (!(rms_product != 0.0f)) return 0.0f;
  return cov / rms_product;
}

float variance(const float* psd) {
  float var = 0.0f, vardot = 0.0f;
  SMPINT(std::span<const float>(psd, 100), var, vardot);
  return var;
}

void stats(const float* psd, float& rms, float& rmsdot, float& bw, float& tp) {
  SPCPROCES(std::span<const float>(psd, 100), std::span<const float>(wavcom().W, 100), rms, rmsdot, bw, tp);
}
}  // namespace

// Work outlives the call, so without this a period with no excitation would keep the previous
// line's or heading's responses and add them to the sums.
void hinge_clear_period(int IW) {
  Work& w = work();
  const int p = IW - 1;
  w.CHINGE_X[p] = w.CHINGE_Y[p] = w.CHINGE_Z[p] = C();
  w.ADA_RAO[p] = w.CAT_ANG_X_RAO[p] = w.CAT_ANG_Z_RAO[p] = C();
  for (int k = 0; k < kLevels; ++k) w.CAT_ANG_Y_RAO[k][p] = w.XCAT_FRACT_Y_RAO[k][p] = C();
}

// Every kernel call here overwrites CAFLD and CABOT in CATCOM. The caller therefore runs this
// before its own kernel call, which leaves the record at the regular-wave amplitude.
void hinge_levels(KernelCall& kc, const PeriodMotion& m, int IW, float SIGWAV_AMP) {
  Work& w = work();
  const CatcomRecord& K = catcom();
  const int p = IW - 1;
  const int i = kc.ILIN - 1;
  for (int k = 1; k <= kLevels; ++k) {
    const float amp = level_factor(k) * SIGWAV_AMP;
    KernelResult r;
    kernel(kc, m.CQZF, m.CQZB, amp, r);
    // These motions are per unit wave amplitude and do not depend on the level, so one copy serves
    // all three.
    if (k == 1) {
      w.CHINGE_X[p] = m.CQFLD_X;
      w.CHINGE_Y[p] = m.CQFLD_Y;
      w.CHINGE_Z[p] = m.CQFLD_Z;
      w.ADA_RAO[p] = m.CQZF - m.CQZB;
      // Rotation of the line's plane: the motion across it over the anchor
      // distance, at the near-vertical limit for a tendon above its anchor.
      const float r0 = static_cast<float>(ldyn::near_vertical(kc.RANCPT[i]));
      const C cr = (m.CQYF - m.CQYB) / r0;
      const float th = outcom().TOP_HINGAY_MEAN[i];
      w.CAT_ANG_X_RAO[p] = cr * std::cos(th);
      w.CAT_ANG_Z_RAO[p] = cr * std::sin(th);
    }
    // The kernel scaled the end motions by amp, so the division brings the angle back to unit
    // amplitude; it still differs by level through XCATP. With an extension of 6 at amp 2, XCATP
    // 0.5 and DPHIF_DAF 0.1, the result is -6 * 0.5 * 0.1 / 2 = -0.15. Without a sea amp is 0, and
    // the entry is set to zero instead of dividing by it.
    if (amp != 0.0f) {
      const std::complex<double> ext(static_cast<double>((K.CAFLD - K.CABOT).real()),
                                     static_cast<double>((K.CAFLD - K.CABOT).imag()));
      const std::complex<double> v = -ext * static_cast<double>(r.XCATP) * LINCOM.DPHIF_DAF[i] / static_cast<double>(amp);
      w.CAT_ANG_Y_RAO[k - 1][p] = C(static_cast<float>(v.real()), static_cast<float>(v.imag()));
    } else {
      w.CAT_ANG_Y_RAO[k - 1][p] = C();
    }
    // CQZF is already per unit amplitude, so no division by amp is needed.
    w.XCAT_FRACT_Y_RAO[k - 1][p] = m.CQZF * r.XCATP;
  }
}

// Runs once per line and heading; the sums build up over the headings until the next pass clears
// them.
void hinge_line_statistics(int ILIN) {
  Work& w = work();
  const int nwp = tpcm().NWP;
  const int i = ILIN - 1;
  float var = 0.0f, vardot = 0.0f;
  VAR_FRM_RAO(w.CHINGE_Y, w.WPSDTOT, w.CUM_HNGY_PSD[i], var, vardot, nwp);
  w.VARY_HINGE[i] += var;
  CUM_LIN_PSDQ(w.CHINGE_X, w.WPSDTOT, w.CUM_HNGX_PSD[i], nwp);
  CUM_LIN_PSDQ(w.CHINGE_Z, w.WPSDTOT, w.CUM_HNGZ_PSD[i], nwp);
  CUM_LIN_PSDQ(w.ADA_RAO, w.WPSDTOT, w.CUM_ADA_PSD[i], nwp);
  CUM_LIN_PSDQ(w.CAT_ANG_X_RAO, w.WPSDTOT, w.CUM_CATX_PSD[i], nwp);
  CUM_LIN_PSDQ(w.CAT_ANG_Z_RAO, w.WPSDTOT, w.CUM_CATZ_PSD[i], nwp);
  CROSS_COEF_CUM(w.CAT_ANG_X_RAO, w.CHINGE_X, w.WPSDTOT, nwp, w.NET_X_PSD[i], w.NET_X_XPSD[i]);
  CROSS_COEF_CUM(w.CAT_ANG_Z_RAO, w.CHINGE_Z, w.WPSDTOT, nwp, w.NET_Z_PSD[i], w.NET_Z_XPSD[i]);
  for (int k = 0; k < kLevels; ++k) {
    // The variance from this call is not summed; VARY_CAT_ANG takes the one from the angle call
    // below, which must stay directly before the addition.
    VAR_FRM_RAO(w.XCAT_FRACT_Y_RAO[k], w.WPSDTOT, w.CUM_XCATY_PSD[k][i], var, vardot, nwp);
    VAR_FRM_RAO(w.CAT_ANG_Y_RAO[k], w.WPSDTOT, w.CUM_CATY_PSD[k][i], var, vardot, nwp);
    w.VARY_CAT_ANG[k][i] += var;
    CROSS_COEF_CUM(w.CAT_ANG_Y_RAO[k], w.CHINGE_Y, w.WPSDTOT, nwp, w.NET_Y_PSD[k][i], w.NET_Y_XPSD[k][i]);
  }
}

// Needs the sums of all headings. Results are assigned, not added, so a second pass replaces those
// of the first.
void hinge_line_results(int ILIN, int LFINDEX) {
  Work& w = work();
  OutcomRecord& O = outcom();
  TPCM& c = tpcm();
  const int i = ILIN - 1;
  qio::check_index(LFINDEX, 6, "low-frequency level of the hinge results");
  const int L = LFINDEX - 1;
  stats(w.CUM_HNGX_PSD[i], O.HNGX_RMS[i], O.HNGX_RMSDOT[i], O.HNGX_BW[i], O.HNGX_TP[i]);
  stats(w.CUM_HNGY_PSD[i], O.HNGY_RMS[i], O.HNGY_RMSDOT[i], O.HNGY_BW[i], O.HNGY_TP[i]);
  stats(w.CUM_HNGZ_PSD[i], O.HNGZ_RMS[i], O.HNGZ_RMSDOT[i], O.HNGZ_BW[i], O.HNGZ_TP[i]);
  stats(w.CUM_CATX_PSD[i], O.CATX_RMS[i], O.CATX_RMSDOT[i], O.CATX_BW[i], O.CATX_TP[i]);
  stats(w.CUM_CATZ_PSD[i], O.CATZ_RMS[i], O.CATZ_RMSDOT[i], O.CATZ_BW[i], O.CATZ_TP[i]);
  stats(w.CUM_ADA_PSD[i], O.ADA_RMS[i], O.ADA_RMSDOT[i], O.ADA_BW[i], O.ADA_TP[i]);
  const float X = O.HNGX_RMS[i], Y = O.HNGY_RMS[i], Z = O.HNGZ_RMS[i];
  const float XC = O.CATX_RMS[i], ZC = O.CATZ_RMS[i];
  bool CCERR = false;

  float vart = variance(w.NET_X_PSD[i]);
  float varxt = variance(w.NET_X_XPSD[i]);
  O.CROS_COFX[i] = correlation(varxt, XC * X);
  // The variance of a sum is both variances plus twice the covariance, so the remainder should
  // vanish apart from rounding. With RMS values 3 and 4 and covariance 6, vart should be 9 + 16 +
  // 12 = 37, and the correlation is 6 / 12 = 0.5.
  float xx = vart - XC * XC - X * X - 2.0f * varxt;
  if (dynlin::above_tolerance(xx / vart)) CCERR = true;

  vart = variance(w.NET_Z_PSD[i]);
  varxt = variance(w.NET_Z_XPSD[i]);
  O.CROS_COFZ[i] = correlation(varxt, ZC * Z);
  xx = vart - ZC * ZC - Z * Z - 2.0f * varxt;
  if (dynlin::above_tolerance(xx / vart)) CCERR = true;

  for (int k = 1; k <= kLevels; ++k) {
    const int kk = k - 1;
    vart = variance(w.NET_Y_PSD[kk][i]);
    varxt = variance(w.NET_Y_XPSD[kk][i]);
    // The VARY sums hold variances, not RMS values, so the root of their product is the RMS
    // product; for the same reason they are not squared in the check below.
    O.CROS_COFY[kk][i] = correlation(varxt, std::sqrt(w.VARY_CAT_ANG[kk][i] * w.VARY_HINGE[i]));
    xx = vart - w.VARY_CAT_ANG[kk][i] - w.VARY_HINGE[i] - 2.0f * varxt;
    if (dynlin::above_tolerance(xx / vart)) CCERR = true;
    stats(w.CUM_XCATY_PSD[kk][i], O.XCAT_Y_RMS[kk][i], O.XCAT_Y_RMSDOT[kk][i], O.XCAT_Y_BW[kk][i],
          O.XCAT_Y_TP[kk][i]);
    stats(w.CUM_CATY_PSD[kk][i], O.CATY_RMS[kk][i], O.CATY_RMSDOT[kk][i], O.CATY_BW[kk][i], O.CATY_TP[kk][i]);
    stats(w.NET_Y_PSD[kk][i], O.NET_HNGY_RMS[kk][i], O.NET_HNGY_RMSDOT[kk][i], O.NET_HNGY_BW[kk][i],
          O.NET_HNGY_TP[kk][i]);
    O.HF_CAT_HNGY[0][kk][L][i] = O.CATY_RMS[kk][i];
    O.NET_HNGY[0][kk][L][i] = O.NET_HNGY_RMS[kk][i];
    const float YC = O.CATY_RMS[kk][i];
    const float f = level_factor(k);
    // Scales the unit-amplitude RMS values to the level: an X of 0.5 is filed as 1.0 at level 2.
    // X, Y, Z, XC and ZC are the same for every level, while YC was computed for this one.
    for (int pl = 0; pl < 2; ++pl) {
      O.HF_HINGE_VAX[pl][kk][L][i] = f * X;
      O.HF_HINGE_VAY[pl][kk][L][i] = f * Y;
      O.HF_HINGE_VAZ[pl][kk][L][i] = f * Z;
      O.HF_CAT_VAX[pl][kk][L][i] = f * XC;
      O.HF_CAT_VAY[pl][kk][L][i] = f * YC;
      O.HF_CAT_VAZ[pl][kk][L][i] = f * ZC;
    }
  }
  // One flag gathers the checks of all directions and levels, so a line is reported once. The
  // results are already stored, and the run goes on unless LBACK is -1 after the prompt.
  if (CCERR) {
    qio::lwrite(c.EDUNIT, {"==> Cross Correlation Coefficient anomoly in CROSS_COEFF for line", ILIN});
    qio::lwrite(c.EDUNIT, {"    Please report this issue to Marvane."});
    ABORT0(c.EDUNIT, qio::kKeyboardUnit, c.LBACK);
    if (c.LBACK == -1) qio::stop_program(qio::kExitAbort);
  }
}

}  // namespace dynlin
