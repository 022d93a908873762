// Test helpers: a period grid in the case record, the wave grid and the work
// array, as the characterization pass leaves it.
#pragma once
#include <cmath>

#include "session/case_record.h"
#include "vessel/vessel_work.h"
#include "vessel/wave_grid.h"

namespace vtest {

inline constexpr float kTwoPi = 6.2831855f;

// Periods t0, t0 + dt, ... (n of them) in the case; W, W2, NW, DT, TS, TL in
// the wave grid; the layout and the grid blocks LCNW, LCNW2 in the work array
// (the wave numbers are the deep-water values w^2/g).
inline void set_grid(int n, float t0, float dt, float g = 9.8f) {
  TPCM& t = tpcm();
  WavcomRecord& wc = wavcom();
  HimemRecord& h = himem();
  set_work_layout(h);
  t.NWP = n;
  wc.G = g;
  for (int i = 0; i < n; ++i) {
    t.T[i] = t0 + static_cast<float>(i) * dt;
    const float w = kTwoPi / t.T[i];
    wc.W[i] = w;
    wc.W2[i] = w * w;
    wc.WVK[i] = w * w / g;
    h.rl(h.LCNW + i) = w;
    h.rl(h.LCNW2 + i) = w * w;
    h.rl(h.LCNWK + i) = w * w / g;
  }
  wc.NW = n - 1;
  wc.TS = t.T[0];
  wc.TL = t.T[n - 1];
  wc.DT = n > 1 ? t.T[1] - t.T[0] : 0.0f;
  wc.DW = 0.0f;
}

// Clears the case, the wave grid and the work array.
inline void clear_records() {
  reset_case_record();
  reset_wave_grid();
  reset_vessel_work();
}

}  // namespace vtest
