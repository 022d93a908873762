// Area of the JONSWAP spectrum shape.
#include <array>
#include <bit>
#include <cmath>
#include <cstdint>

#include "sysutl/screen.h"
#include "sysutl/stop.h"
#include "sysutl/units.h"
#include "vexnal/nearest.h"
#include "vexnal/dialog.h"
#include "vexnal/quadrature.h"
#include "vexnal/waves.h"

LocalJRecord LOCALJ{};

namespace {

constexpr float kLn2 = 0.6931472f;

// Natural logarithm in single precision, formed as ln 2 times the base-2
// logarithm.
float ln4(float x) {
  const float l2 = vexnal::nearest::log2(x);
  return kLn2 * l2;
}

// Set when an evaluation reached the iteration-failure question; such an
// area is not kept for reuse.
bool g_questioned = false;

// Areas already formed, by the exact bits of (PL, PG, GAMMA).  The area is a
// function of these three alone: the integrand reads only LOCALJ, which
// JONSVAL fills from them.  A few entries cover the sea and the two swells.
struct KeptArea {
  std::uint32_t pl = 0, pg = 0, gamma = 0;
  float area = 0.0f;
  bool used = false;
};
std::array<KeptArea, 4> g_kept{};
std::size_t g_next_kept = 0;

// One of the two integrals, with the retry loop that manages its accuracy.
float integrate(float lower, float upper, int attempt_limit, int ioscrn) {
  std::array<float, 80> aux{};
  float eps = 1.0e-4f;
  int ndim = 10;
  int attempts = 0;
  for (;;) {
    attempts += 1;
    if (attempts > attempt_limit) {
      g_questioned = true;
      qio::write_line(ioscrn, "  ++> Possible iteration failure in JONSVAL");
      stop_unattended_or_ask_abort(ioscrn, qio::kKeyboardUnit);
      attempts = 0;
    }
    float y = 0.0f;
    int ier = 0;
    QATR(lower, upper, eps, ndim, JONINT, y, ier, aux);
    if (ier == 1) {
      if (std::fabs(y) > 10.0f * eps) {
        eps = 10.0f * eps;
        continue;
      }
      qio::write_line(ioscrn, "  ++> FATAL error: unfixable roundoff error in JONSVAL");
      pause_and_stop(ioscrn);
    }
    if (ier == 2) {
      if (ndim <= 40) {  // tables of 20, 40 and 80 rows
        ndim = 2 * ndim;
        continue;
      }
      qio::write_line(ioscrn, " ++> FATAL error: NDIM > NDMSUP in JONSVAL");
      pause_and_stop(ioscrn);
    }
    // Accept an error bound of at most 1 % of the integral.
    if (0.01f * y >= eps) return y;
    eps = 0.008f * y;
  }
}

}  // namespace

float JONINT(float& Z) {
  const float sigma = LOCALJ.PVAL;
  float t = 0.0f;
  if (Z != 0.0f) {
    const float lnz = ln4(Z);
    const float s2 = (sigma + sigma) * sigma;
    const float prod = s2 * lnz;
    t = std::sqrt(-prod);
  }
  const float x = LOCALJ.BRANCH == 1 ? 1.0f - t : 1.0f + t;
  const float x2 = x * x;
  const float x4 = x2 * x2;
  const float lng = ln4(LOCALJ.GAM);
  const float a = Z * lng;
  const float b = 1.25f / x4;
  const float e = a - b;
  return vexnal::nearest::exp(e);
}

void JONSVAL(float PL, float PG, float GAMMA, float& JONVAL, int IOSCRN) {
  const std::uint32_t kpl = std::bit_cast<std::uint32_t>(PL), kpg = std::bit_cast<std::uint32_t>(PG),
                      kgam = std::bit_cast<std::uint32_t>(GAMMA);
  for (const KeptArea& k : g_kept) {
    if (k.used && k.pl == kpl && k.pg == kpg && k.gamma == kgam) {
      // The record as the evaluation leaves it: the second integral's inputs.
      LOCALJ.GAM = GAMMA;
      LOCALJ.BRANCH = 2;
      LOCALJ.PVAL = PG;
      JONVAL = k.area;
      return;
    }
  }
  g_questioned = false;
  LOCALJ.GAM = GAMMA;

  // Below the peak: Z from exp(-0.5 / PL^2) to 1.
  LOCALJ.BRANCH = 1;
  LOCALJ.PVAL = PL;
  const float pl2 = PL * PL;
  const float half = 0.5f / pl2;
  const float zlow = vexnal::nearest::exp(-half);
  const float yl = integrate(zlow, 1.0f, 100, IOSCRN);

  // Above the peak: Z from 0 to 1.
  LOCALJ.BRANCH = 2;
  LOCALJ.PVAL = PG;
  const float yg = integrate(0.0f, 1.0f, 20, IOSCRN);

  const float lng = ln4(GAMMA);
  const float d = yl - yg;
  const float p = d * lng;
  const float o = 1.0f - p;
  JONVAL = o * 0.2f;
  if (!g_questioned) {
    g_kept[g_next_kept] = KeptArea{kpl, kpg, kgam, JONVAL, true};
    g_next_kept = (g_next_kept + 1) % g_kept.size();
  }
}
