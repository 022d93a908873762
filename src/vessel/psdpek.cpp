// Spectral peak search.
#include "vessel/psdpek.h"

#include <cmath>
#include <cstddef>

#include "session/case_record.h"
#include "sysutl/stop.h"
#include "vexnal/constants.h"

// One pass over the grid finds the largest magnitude and its first and last index, which give the
// period; a second loop then searches both ways from the first index for the half-power points.
void PSDPEK(std::span<const float> PSD, std::span<const float> W, float& PSDPK, float& TPEAK, int& IFIRST, int& ILAST,
            bool GETHALF, int& IHALFP, int& IHALFM) {
  const int NWP = tpcm().NWP > 0 ? tpcm().NWP : 0;
  if (PSD.size() < static_cast<std::size_t>(NWP) || W.size() < static_cast<std::size_t>(NWP)) {
    qio::internal_error("PSDPEK: spectrum or frequency table shorter than the wave grid");
  }
  const auto at = [](std::span<const float> v, int i) { return v[static_cast<std::size_t>(i - 1)]; };

  PSDPK = 0.0f;
  IFIRST = ILAST = 0;
  for (int i = 1; i <= NWP; ++i) {
    const float v = std::fabs(at(PSD, i));
    if (v > PSDPK) {
      IFIRST = ILAST = i;
      PSDPK = v;
    } else if (v == PSDPK) {
      // Zero ordinates ahead of any peak also land here, setting ILAST while IFIRST is still 0.
      ILAST = i;
    }
  }
  IHALFP = IHALFM = 0;
  if (IFIRST == 0) {
    // No ordinate above zero: no peak period and no half-power points.
    ILAST = 0;
    TPEAK = 0.0f;
    return;
  }
  const float w1 = at(W, IFIRST);
  // The mean frequency: 0.5 and 0.7 give 0.6, a period of about 10.47.
  TPEAK = static_cast<float>(kTwoPi / (w1 - 0.5 * (static_cast<double>(w1) - at(W, ILAST))));
  if (!GETHALF) return;

  const float half = 0.5f * PSDPK;
  for (int i = IFIRST; i <= NWP; ++i) {
    // Mirrors i about the peak: with IFIRST 18 and NWP 20, m stops at 16.
    int m = 2 * IFIRST - i;
    if (m < 1) m = 1;
    if (IHALFP == 0 && std::fabs(at(PSD, i)) < half) IHALFP = i;
    if (IHALFM == 0 && std::fabs(at(PSD, m)) < half) IHALFM = m;
  }
}
