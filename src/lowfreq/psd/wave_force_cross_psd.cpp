// Cross-spectra of the slowly varying wave forces.
#include "lowfreq/psd/wave_force_cross_psd.h"

#include <cmath>
#include <string_view>

#include "envloads/current_coefficients.h"
#include "envloads/drift_force.h"
#include "envloads/drift_model.h"
#include "envloads/harmonics.h"
#include "envloads/sines.h"
#include "session/case_record.h"
#include "vessel/motion_stats.h"
#include "vessel/wave_grid.h"
#include "vessel/wave_psd.h"
#include "vexnal/flags.h"

namespace {

// Magnitude of a with the sign of b, where a zero b counts as positive: sign_pos(2, -0.5) is -2.
float sign_pos(float a, float b) { return b >= 0.0f ? std::fabs(a) : -std::fabs(a); }

// The user drift file of a component whose model is the user file.  Case
// types 10 and 13 with another body code fall back to the general file.
std::string_view drift_file(int SIMTYP, int ISPM) {
  // All names, the placeholder for components without a file included, are padded to 13
  // characters. They are literals, so the returned view stays valid.
  if (SIMTYP == 13 && ISPM == 2) return "BUOYDRFT.txt ";
  if (SIMTYP == 13 && ISPM == 3) return "TANKDRFT.txt ";
  if (SIMTYP == 10 && ISPM == 2) return "TUGDRFT.txt  ";
  if (SIMTYP == 10 && ISPM == 3) return "BARGDRFT.txt ";
  return "DRFTCOFS.txt ";
}

float front_factor(int I, int J, int K_RA, const float (&RF)[3], const float (&AB)[3]) {
  if (K_RA == 1) return RF[I - 1] * RF[J - 1];
  if (K_RA == 2) return AB[I - 1] * AB[J - 1];
  return RF[I - 1] * AB[J - 1];
}

void product_series(int I, int J, int K_RA, int NWP, const float (*RF)[3], const float (*AB)[3], float* T) {
  for (int q = 0; q < NWP; ++q) {
    if (K_RA == 1) T[q] = RF[q][I - 1] * RF[q][J - 1];
    else if (K_RA == 2) T[q] = AB[q][I - 1] * AB[q][J - 1];
    else T[q] = RF[q][I - 1] * AB[q][J - 1];
  }
}

}  // namespace

void wave_xspec_series(float RELANG, std::span<const float> PSD, int IWAVID, WaveXspecSeries& S) {
  TPCM& t = tpcm();
  const WavcomRecord& wc = wavcom();
  const PascomRecord& pc = pascom();
  const int NWP = t.NWP;
  S.NWP = NWP;

  // Drift models of the three components.
  int model[3], user[3];
  std::string_view file[3];
  for (int c = 0; c < 3; ++c) {
    model[c] = NIBVAL(t.LWVCOF(), c + 1, t.EDUNIT);
    user[c] = model[c] == 1 ? 1 : 0;
    file[c] = model[c] == 1 ? drift_file(t.SIMTYP, t.ISPM) : std::string_view("Not Defined  ");
  }

  TRIGLD(RELANG);

  // Root series of the reflection and absorption excitations.
  const int col = IWAVID - 1;
  float R[3][100] = {}, A[3][100] = {};
  for (int q = 0; q < NWP; ++q) {
    for (int c = 0; c < 3; ++c) {
      // The sweep and its first-call flag are new for every call, so no state passes from one
      // frequency or component to the next.
      envl::DriftSweep sweep;
      int frst = 1;
      const float D = DRFTC(sweep, c + 1, q + 1, user[c], model[c], file[c], RELANG, frst, "Wave_X", IWAVID);
      R[c][q] = PSD[q] * D;
      // The root keeps the sign of R, so that the product of two components has the right sign: R
      // values 4 and -9 give 2 and -3, product -6.
      S.TMP_DFC[q][c] = sign_pos(std::sqrt(std::fabs(R[c][q])), R[c][q]);
    }
    // Relative-motion entries are taken by magnitude.
    const float F[3] = {pc.RLRAO2[col][q], pc.FDRGLAT[col][q], pc.MDRGLAT[col][q]};
    for (int c = 0; c < 3; ++c) {
      // Density times the two-thirds power of the entry's magnitude; entries 8 and -8 both give a
      // factor of about 4.
      A[c][q] = PSD[q] * static_cast<float>(std::pow(static_cast<double>(std::fabs(F[c])), 0.666667));
      S.TMP_DRG[q][c] = std::sqrt(std::fabs(A[c][q]));
    }
  }

  float R_PVAR[3], A_SVAR[3];
  for (int c = 0; c < 3; ++c) {
    float d = 0;
    // The whole array of 100 is handed over; entries past NWP are still 0.
    SMPINT(std::span<const float>(A[c], 100), A_SVAR[c], d);
    SMPINT(std::span<const float>(R[c], 100), R_PVAR[c], d);
  }

  // Current-force coefficients at the wave direction.
  float CDEFF[3];
  for (int c = 0; c < 3; ++c) {
    CDEFF[c] = t.CURFAC() * CRNTCF(c + 1, t.LCBARG(), t.DFTPCT(), t.BOWCUR(), SINES.HOVERD, RELANG, t.XCURAR(),
                                   t.YCURAR(), t.XCARM(), t.YCARM(), t.LWL(), t.BWL(), t.EDUNIT, t.ISPM, t.SIMTYP);
    // For vessel type 4 only the sign of the coefficient is kept, its size becoming 1.
    if (t.VESTYP() == 4) CDEFF[c] = sign_pos(1.0f, CDEFF[c]);
  }

  // A non-zero LEGDRG makes TMP_A zero and with it AB_CONST, so planes 2 and 3 vanish and the
  // total equals the drift part.
  const double TMP_A = t.LEGDRG == 0 ? 0.5 * std::sqrt(11.46 * t.VWDRGFC()) * t.DWATR * 0.001 / wc.G : 0.0;
  const double TMP_R = std::sqrt(2.0 * t.VWDFAC()) * t.DWATR * 0.001;
  // Beam for the x force, length for the y force and length squared for the yaw moment.
  const float Lc[3] = {t.BWL(), t.LWL(), t.LWL() * t.LWL()};
  for (int c = 0; c < 3; ++c) {
    // A root is stored because wave_xspec_at multiplies two constants and squares the product.
    // With |TMP_A Lc CDEFF| = 3 and A_SVAR = 4 the constant is the root of 6, and a diagonal
    // element gets 36 = 9 x 4.
    S.AB_CONST[c] = sign_pos(1.0f, CDEFF[c]) *
                    static_cast<float>(std::sqrt(std::fabs(TMP_A * Lc[c] * CDEFF[c]) * std::sqrt(A_SVAR[c])));
    S.RF_CONST[c] = sign_pos(1.0f, R_PVAR[c]) * static_cast<float>(std::sqrt(TMP_R * Lc[c]));
  }
}

void wave_xspec_at(const WaveXspecSeries& S, float WC, CrossSpec3& WAV_X_SPEC, CrossSpec3& WDFT_X_SPEC,
                   CrossSpec3& WAV_X_SPEC_CUM, CrossSpec3& WDFT_X_SPEC_CUM, bool& FRSTIM) {
  // The first call of a run must arrive with FRSTIM true: it clears the sums and also planes 2 and
  // 3 of the drift array, which nothing below writes.
  if (FRSTIM) {
    for (int k = 0; k < 3; ++k)
      for (int j = 0; j < 3; ++j)
        for (int i = 0; i < 3; ++i) {
          WAV_X_SPEC[k][j][i] = WDFT_X_SPEC[k][j][i] = 0.0f;
          WAV_X_SPEC_CUM[k][j][i] = WDFT_X_SPEC_CUM[k][j][i] = 0.0f;
        }
  }
  // The 27 elements; the shifted-frequency brackets serve them all.
  float wcq = WC;
  envl::GvarPlan plan;
  envl::plan_gvar(plan, wcq, std::span<const float>(wavcom().W, 100), S.NWP);
  float T[100] = {};
  for (int K = 1; K <= 3; ++K) {
    for (int J = 1; J <= 3; ++J) {
      for (int I = 1; I <= 3; ++I) {
        const float front = front_factor(I, J, K, S.RF_CONST, S.AB_CONST);
        product_series(I, J, K, S.NWP, S.TMP_DFC, S.TMP_DRG, T);
        const float GVAR = envl::gvar_planned(plan, T);
        // Squares the factor but keeps its sign, so a front of -2 gives -4 and opposing components
        // stay negatively correlated.
        const float X = front * std::fabs(front) * GVAR;
        WAV_X_SPEC[K - 1][J - 1][I - 1] = X;
        // A plain sum over the calls, with no frequency step applied.
        WAV_X_SPEC_CUM[K - 1][J - 1][I - 1] += X;
        // Plane 1 holds reflection products alone, which makes it the drift part of the total.
        if (K == 1) {
          WDFT_X_SPEC[0][J - 1][I - 1] = X;
          WDFT_X_SPEC_CUM[0][J - 1][I - 1] += X;
        }
      }
    }
  }
  FRSTIM = false;
}

// Single-frequency form that prepares the series anew on each call. Over a grid, prepare them once
// and call wave_xspec_at repeatedly, as GETSPEC does.
void WAVE_XSPEC(float RELANG, std::span<const float> PSD, float WC, int IWAVID, CrossSpec3& WAV_X_SPEC,
                CrossSpec3& WDFT_X_SPEC, CrossSpec3& WAV_X_SPEC_CUM, CrossSpec3& WDFT_X_SPEC_CUM, bool& FRSTIM) {
  WaveXspecSeries S;
  wave_xspec_series(RELANG, PSD, IWAVID, S);
  wave_xspec_at(S, WC, WAV_X_SPEC, WDFT_X_SPEC, WAV_X_SPEC_CUM, WDFT_X_SPEC_CUM, FRSTIM);
}
