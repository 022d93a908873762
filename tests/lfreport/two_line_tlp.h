// Test case of the low-frequency reports: a tension-leg platform (legacy
// formulation) on two lines of one type pulling along x from fairleads at
// x = +40 and -40 (separations 498 and 502 at the offset), the line tables
// one layer of 20 rows (top tension 1.1 H), and a surge of variance 1, all of
// it from the wind, about a mean offset of 2 along x.
#pragma once

#include "analysis/equilibrium.h"
#include "linestatics/line_tables.h"
#include "lowfreq/energy.h"
#include "session/case_record.h"
#include "vessel/wave_grid.h"

namespace qtest {

// Sets the case on records the caller has reset.
inline void set_two_line_tlp() {
  TPCM& t = tpcm();
  t.LEGTLP = 1;
  t.TLOAD() = 1000.0f;
  t.NUMTAB() = 20;
  t.NLAYER = 1;
  t.AWP() = 1000.0f;
  wavcom().DWATRP() = 0.064f;
  LincomRecord& lc = LINCOM;
  lc.MIDLYR = 1;
  for (int i = 0; i < 20; ++i) {
    const float H = 10.0f * static_cast<float>(i);
    lc.HLOD[i] = H;
    lc.SEPVES[0][0][i] = 490.0f + static_cast<float>(i);
    lc.TOPTEN[0][0][i] = 1.1f * H;
  }
  for (int l = 0; l < 2; ++l) {
    t.RFLD[l][0] = l == 0 ? 40.0f : -40.0f;
    t.ANGDEP[l] = lc.ANGDPP[l] = l == 0 ? 0.0f : 180.0f;
    lc.RANC[l] = 500.0f;
    lc.LINEID[l] = 1;
  }
  t.NLINE[0] = 2;
  t.NLIN = 2;
  lc.RANCP[0] = 498.0f;
  lc.RANCP[1] = 502.0f;
  EquilbRecord& e = equilb();
  e.XCGVAR = 2.0f;
  e.GOFANG = -3.1415927f;
  e.SXWND = 1.0f;
  e.SGSTUF[13] = 1.0f;  // surge variance
  e.SGSTUF[14] = 1.0f;  // of it, wind
  e.SGSTUF[20] = 3.6f;  // peak factors
  e.SGSTUF[33] = 3.2f;
  e.SGSTUF[37] = 1.0f;
  e.YWSTUF[20] = e.YWSTUF[24] = e.YWSTUF[26] = 3.0f;
  ergcom().SRGOFF = 2.0f;
}

}  // namespace qtest
