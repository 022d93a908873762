// Net modal damping and its energy-weighted split over the damping sources.
#include "lowfreq/damping/modal_damping.h"

#include <cmath>
#include <cstddef>

#include "sysutl/fmt.h"
#include "sysutl/stop.h"
#include "sysutl/units.h"
#include "vexnal/bessel_gamma.h"
#include "vexnal/dialog.h"

namespace {

// Checks only that an array is long enough for the indexing that follows; a longer one passes and
// its extra elements stay untouched.
void need(std::size_t have, std::size_t n, const char* what) {
  if (have < n) qio::internal_error(what);
}

// A percentage as the integer it truncates to (very large values saturate).
int truncated_percent(float pct) {
  // The comparison is negated so that a NaN takes the saturating branch too. The limit 2.0e9 lies
  // below the largest 32-bit int, so the returned value fits; an infinite ratio, from a zero
  // energy-weighted sum, ends here as well.
  if (!(pct < 2.0e9f)) return 2000000000;
  return ITRUNC(pct, OnBadReal::Saturate, "");
}

}  // namespace

void NET_DMP(std::span<const std::complex<float>> CFREQS, std::span<const float> RFREQS0,
             std::span<float> MODE_DAMP, int EDUNIT, int KBD) {
  (void)EDUNIT;
  (void)KBD;
  need(CFREQS.size(), 3, "NET_DMP: fewer than three frequencies");
  need(RFREQS0.size(), 3, "NET_DMP: fewer than three undamped frequencies");
  need(MODE_DAMP.size(), 3, "NET_DMP: fewer than three damping factors");
  for (std::size_t i = 0; i < 3; ++i) {
    // A decaying mode has a negative imaginary part, so the minus sign makes X positive: Im =
    // -0.05 with an undamped frequency of 1.0 gives X = 0.05 and a factor of 0.10.
    const float X = static_cast<float>(-static_cast<double>(CFREQS[i].imag()) / RFREQS0[i]);
    // A real part of exactly zero marks a mode that decays without oscillating. Its rate X then
    // solves X*X - g*X + 1 = 0, hence g = X + 1/X. Both roots of one oscillator give the same
    // factor: X = 2 and X = 0.5 each give 2.5. At X = 1 the result is 2, equal to the 2X of the
    // other branch.
    if (CFREQS[i].real() == 0.0f) {
      MODE_DAMP[i] = static_cast<float>((static_cast<double>(X) * X + 1.0) / X);
    } else {
      MODE_DAMP[i] = 2.0f * X;
    }
  }
}

void EIGEN_GAM(std::span<const float> XYZ_EIGEN_AMPS, std::span<const float> ENV_CDAMP, int VESTYP, float CXTOT,
               float CYTOT, float CZTOT, float wp0_m, std::span<const float> RFREQS0, int N_ENV, int N_MODE, int N_DOF,
               float MSurg, float Msway, float Iyaw, float R0, float EQ_MASS_MODE1, float EQ_MASS_MODE2,
               float EQ_MASS_MODE3, std::span<const float> MODE_DAMP, std::span<float> ENV_GAM,
               std::span<float> GAMRATQ, float CRMrsq, float CRHlsq, float CPMrsq, float CPHlsq, float CZMrsq,
               float CZHlsq, int EDUNIT, int KBD) {
  (void)VESTYP;
  // At least two sources are required because the last two rows belong to the square-law damping;
  // with fewer, the unsigned nenv - 2 below would wrap around.
  if (N_DOF != 3 || N_MODE < 1 || N_MODE > 3 || N_ENV < 2) {
    qio::internal_error("EIGEN_GAM: counts outside 3 coordinates, 1..3 modes, 2 or more sources");
  }
  const std::size_t nenv = static_cast<std::size_t>(N_ENV), nmode = static_cast<std::size_t>(N_MODE);
  need(XYZ_EIGEN_AMPS.size(), 3 * nmode, "EIGEN_GAM: mode amplitude array too short");
  need(ENV_CDAMP.size(), 3 * (nenv - 2), "EIGEN_GAM: source coefficient array too short");
  need(RFREQS0.size(), nmode, "EIGEN_GAM: frequency array too short");
  need(MODE_DAMP.size(), nmode, "EIGEN_GAM: damping array too short");
  need(ENV_GAM.size(), nenv * nmode, "EIGEN_GAM: share array too short");
  need(GAMRATQ.size(), nmode, "EIGEN_GAM: ratio array too short");

  const float E[3] = {EQ_MASS_MODE1, EQ_MASS_MODE2, EQ_MASS_MODE3};
  const float line[3] = {CRMrsq, CPMrsq, CZMrsq};
  const float hull[3] = {CRHlsq, CPHlsq, CZHlsq};
  const auto gam = [&](std::size_t k, std::size_t i) -> float& { return ENV_GAM[k + i * nenv]; };

  float Q[3];
  for (std::size_t i = 0; i < nmode; ++i) {
    const float W = wp0_m * RFREQS0[i];
    // The square-law shares come straight from the mode's own coefficient, equivalent mass and
    // frequency, without the energy weights used for the other sources. Row nenv-2 is the lines
    // and row nenv-1 the hull.
    gam(nenv - 2, i) = static_cast<float>(line[i] / (static_cast<double>(E[i]) * W));
    gam(nenv - 1, i) = static_cast<float>(hull[i] / (static_cast<double>(E[i]) * W));
    Q[i] = gam(nenv - 2, i) + gam(nenv - 1, i);
  }

  bool warned = false;
  float worst = 0.0f;
  int worst_mode = 0;
  for (std::size_t i = 0; i < nmode; ++i) {
    const float W = wp0_m * RFREQS0[i];
    // R0 scales the first two amplitudes but not the third, so that translations and rotation
    // enter the energy sum on a common footing.
    const double a1 = static_cast<double>(R0) * XYZ_EIGEN_AMPS[3 * i];
    const double a2 = static_cast<double>(R0) * XYZ_EIGEN_AMPS[3 * i + 1];
    const double a3 = XYZ_EIGEN_AMPS[3 * i + 2];
    const float KE = static_cast<float>(MSurg * a1 * a1 + Msway * a2 * a2 + Iyaw * a3 * a3);
    const float K0 = W * KE;
    // Numerator and energy both grow with the square of the amplitudes, so the scaling of the mode
    // shape cancels. A mode with only a1 gives W1 = 1/(W*MSurg), and a source's share becomes its
    // coefficient over mass times frequency.
    const float W1 = static_cast<float>(a1 * a1 / K0);
    const float W2 = static_cast<float>(a2 * a2 / K0);
    const float W3 = static_cast<float>(a3 * a3 / K0);
    for (std::size_t k = 0; k + 2 < nenv; ++k) {
      gam(k, i) = static_cast<float>(static_cast<double>(ENV_CDAMP[3 * k]) * W1 +
                                     static_cast<double>(ENV_CDAMP[3 * k + 1]) * W2 +
                                     static_cast<double>(ENV_CDAMP[3 * k + 2]) * W3);
    }
    // The sum takes the total coefficients, not the shares just stored. The scaled shares
    // therefore add up to MODE_DAMP only if CXTOT, CYTOT and CZTOT equal the sums of ENV_CDAMP
    // over the sources.
    const float S = static_cast<float>(Q[i] + static_cast<double>(CXTOT) * W1 + static_cast<double>(CYTOT) * W2 +
                                       static_cast<double>(CZTOT) * W3);
    // With MODE_DAMP = 0.3125 and S = 0.25 the ratio is 1.25, outside the band, and the message
    // reports 25%.
    const float R = MODE_DAMP[i] / S;
    GAMRATQ[i] = R;
    if (R > 1.05f || R < 0.95f) {
      const float pct = static_cast<float>(100.0 * std::fabs(1.0 - static_cast<double>(R)));
      // The message gives the largest deviation and the last mode outside the band.
      if (!warned || pct > worst) worst = pct;
      worst_mode = static_cast<int>(i) + 1;
      warned = true;
    }
  }
  if (warned) {
    qio::write_line(EDUNIT, "");
    qio::write_line(EDUNIT, " +=> Large EIGEN_GAM damping error: " + qio::fmt_i(truncated_percent(worst), 4) +
                                "% in mode " + qio::fmt_i(worst_mode, 1));
    qio::write_wrapped(EDUNIT, "     If this error exceeds 20%, and you have eliminated all other error messages,");
    qio::write_line(EDUNIT, "     please report this to Marvane...");
    qio::write_line(EDUNIT, "");
    abort_or_go_on(EDUNIT, KBD);
  }
  // If the run goes on after the message, the shares are still scaled, the square-law rows
  // included, since Q is part of S.
  for (std::size_t i = 0; i < nmode; ++i) {
    for (std::size_t k = 0; k < nenv; ++k) gam(k, i) *= GAMRATQ[i];
  }
}

void COPY_GAMS(std::span<const float> ENV_GAM, int N_ENV, float MODE_DAMP, float& GAMSTW, float& GAMWND,
               float& GAMCUR, float& GAMWV, float& GAMSWL, float& GMWDG, float& GMSDG, float& GAMLIN,
               float& GAMSWL_2, float& GMSDG_2, float& GM1UF1, float& GM1UF2, float& GM1UF3, float& D_PDMP,
               float& GAMQSG, float& GMLNSG, float& GAMTOT, float& EGMSG) {
  if (N_ENV < 16) qio::internal_error("COPY_GAMS: fewer than sixteen sources");
  need(ENV_GAM.size(), 16, "COPY_GAMS: share array too short");
  // Takes the 1-based source number, so the calls below follow the source order and not the
  // parameter order.
  const auto G = [&](int k) { return ENV_GAM[static_cast<std::size_t>(k - 1)]; };
  GAMSTW = G(1);
  GAMWND = G(2);
  GAMCUR = G(3);
  GAMWV = G(4);
  GMWDG = G(5);
  GAMSWL = G(6);
  GMSDG = G(7);
  GAMSWL_2 = G(8);
  GMSDG_2 = G(9);
  GAMLIN = G(10);
  GM1UF1 = G(11);
  GM1UF2 = G(12);
  GM1UF3 = G(13);
  // A damping factor is twice the fraction of critical damping, so 50 turns it into percent of
  // critical: a share of 0.04 becomes 2 percent.
  D_PDMP = 50.0f * G(14);
  GMLNSG = G(15);
  GAMQSG = G(15) + G(16);
  EGMSG = MODE_DAMP;
  // With MODE_DAMP = 0.10 and square-law shares of 0.01 and 0.02, GAMQSG is 0.03 and GAMTOT 0.07,
  // while EGMSG keeps 0.10.
  GAMTOT = MODE_DAMP - GAMQSG;
}
