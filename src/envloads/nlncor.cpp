// The nonlinear offset of equal restoring energy.
#include "envloads/nlncor.h"

#include <cmath>
#include <string>

#include "sysutl/fmt.h"
#include "sysutl/stop.h"
#include "sysutl/units.h"
#include "vexnal/dialog.h"
#include "vexnal/tables.h"

namespace {

[[noreturn]] void bracket_failure(int IER, int IOSCRN) {
  qio::fwrite(IOSCRN, "(' ++> Nonzero IER = ',I2,' in NLNCOR',/,'     Press <RETURN> to continue')", {IER});
  qio::stop_after_pause(qio::kExitError, [&] {
    if (IOSCRN != 41) {
      char answer = ' ';
      READCP(answer);
    }
  });
}

// First interval of LEVEL in ERG(lower..upper), kept inside the segment: a
// level that no interval holds equals the segment's last entry (its largest
// or its smallest value) and is placed in the segment's last interval, at its
// far end, whichever index the search reports for it.
int bracket(std::span<const float> ERG, float LEVEL, int lower, int upper, int IOSCRN) {
  int IER = 0;
  int k = lower;
  BRACKT(ERG, LEVEL, IER, k, lower, upper);
  if (IER != 0) bracket_failure(IER, IOSCRN);
  if (upper <= lower) return lower;
  const auto holds = [&](int i) {
    const float a = ERG[i - 1], b = ERG[i];
    return (a <= LEVEL && LEVEL < b) || (b < LEVEL && LEVEL <= a);
  };
  if (k < lower || k > upper - 1 || !holds(k)) k = upper - 1;
  return k;
}

}  // namespace

void NLNCOR(std::span<const float> ERG, float EQB, std::span<const float> OFFSET, float DXLIN, float& DXNLIN,
            float SPRNGK, float /*FENV*/, float EQLOFF, int NERG, int& MIN, bool LSPM, int IOSCRN) {
  if (NERG < 2) qio::internal_error("NLNCOR: an energy table of " + std::to_string(NERG) + " entries");
  const std::size_t offsets = LSPM ? static_cast<std::size_t>(NERG) : 1u;
  if (OFFSET.size() < offsets) {
    qio::internal_error("NLNCOR: " + std::to_string(OFFSET.size()) + " offsets for a table of " +
                        std::to_string(NERG) + " entries");
  }
  const float E = SPRNGK * 0.5f * DXLIN * DXLIN;
  const float s = EQLOFF >= 0.0f ? 1.0f : -1.0f;
  int NEQB = bracket(ERG, EQB, 1, NERG, IOSCRN);
  int near = 0, far = 0, whole = 0;
  if (DXLIN * s < 0.0f) {
    if (NEQB == 1) NEQB = 2;
    const int k = bracket(ERG, E, 1, NEQB, IOSCRN);
    far = k;
    near = k + 1;
    whole = NEQB - near;
    MIN = k;
  } else {
    const int k = bracket(ERG, E, NEQB, NERG, IOSCRN);
    near = k;
    far = k + 1;
    whole = near - NEQB;
    MIN = k;
  }
  if (std::abs(near - NEQB) < 2) {
    DXNLIN = DXLIN;
    return;
  }
  if (!LSPM) {
    const float step = std::abs(OFFSET[0]);
    const float frac = (E - ERG[near - 1]) / (ERG[far - 1] - ERG[near - 1]);
    DXNLIN = std::copysign((static_cast<float>(whole) + frac) * step, DXLIN);
    return;
  }
  const float x = OFFSET[MIN - 1] + (OFFSET[MIN] - OFFSET[MIN - 1]) * (E - ERG[MIN - 1]) / (ERG[MIN] - ERG[MIN - 1]);
  DXNLIN = x - OFFSET[NEQB - 1];
}
