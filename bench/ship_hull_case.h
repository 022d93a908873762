// The benchmarks' hull: a ship-shaped hull 300 m long, 50 m wide and 18 m
// deep in 300 m of water, with a 99-period wave grid (4 s to 28.5 s by
// 0.25 s), its bow and stern shape and unit wave-drift factors.
#pragma once

#include <cmath>

#include "analysis/equilibrium.h"
#include "envloads/run_context.h"
#include "session/case_record.h"
#include "vessel/motion_stats.h"
#include "vessel/wave_grid.h"
#include "vexnal/waves.h"

namespace bench_hull {

// Resets the case, wave grid, equilibrium, motion statistics and load
// records and sets the hull of case type simtyp.  The hull's model (VESTYP,
// SEMI_LIKE, LWVCOF) is left to the caller.
inline void set_hull_case(int simtyp) {
  reset_case_record();
  reset_wave_grid();
  reset_equilibrium();
  reset_motion_stats();
  envl::reset_envloads_run();
  TPCM& t = tpcm();
  t.NWP = 99;
  t.DEPTH = 300.0f;
  t.NUNTS = 1;
  t.EDUNIT = 6;
  t.SIMTYP = simtyp;
  t.LWL() = 300.0f;
  t.BWL() = 50.0f;
  t.DRAFT() = 18.0f;
  t.WPITCH() = 0.5f;
  t.WVFCX() = t.WVFCY() = t.WVFCM() = 1.0f;
  t.XCURNTDN() = t.XCURNTUP() = t.YCURNTDN() = 1.0f;
  t.MUNKFAC1() = 1.0f;
  WavcomRecord& wc = wavcom();
  wc.G = 9.8f;
  wc.DT = 0.25f;
  const float s = std::sqrt(t.DEPTH / wc.G);
  for (int i = 0; i < 99; ++i) {
    wc.W[i] = 6.2831855f / (4.0f + 0.25f * static_cast<float>(i));
    wc.W2[i] = wc.W[i] * wc.W[i];
    float kh = 0.0f;
    WAVVEC(wc.W[i] * s, kh);
    wc.WVK[i] = kh / t.DEPTH;
  }
  EquilbRecord& e = equilb();
  e.BOWANG = e.STRNAN = std::asin(0.6f);
  e.COTBOW = e.COTSTN = 1.0f / std::tan(e.BOWANG);
  e.BLRAT0 = 50.0f / 300.0f;
  e.LEFRT2 = 1.0f - e.COTBOW * e.BLRAT0;
  e.BOWARM = e.STRNRM = (1.0f - e.BLRAT0 * e.COTBOW / 2.0f) / 2.0f;
  PascomRecord& p = pascom();
  p.MENWLX = p.MENWLY = 20.0f;
  for (auto& col : p.RLRAOH2)
    for (float& v : col) v = 0.8f;
}

}  // namespace bench_hull
