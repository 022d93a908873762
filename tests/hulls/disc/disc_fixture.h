// Test helpers of the disc buoy: a buoy case (a true cylinder of radius 5 m
// and draft 2 m in metric units) on a period grid, and a mooring of simple
// lines whose tables hold one tension and one fairlead angle.
#pragma once
#include <cmath>

#include "analysis/equilibrium.h"
#include "linedyn/line_dynamics.h"
#include "linestatics/line_tables.h"
#include "session/case_record.h"
#include "vessel/grid_fixture.h"
#include "vessel/vessel_work.h"
#include "vessel/wave_grid.h"

namespace disctest {

inline constexpr float kPi = 3.1415927f;
inline constexpr float kR = 5.0f;
inline constexpr float kDraft = 2.0f;
inline constexpr float kDwatr = 1025.0f;

// Clears every record the disc buoy touches and loads the buoy case.
inline void buoy_case() {
  vtest::clear_records();
  reset_line_tables();
  reset_catenary_dynamics();
  reset_equilibrium();
  TPCM& t = tpcm();
  t.NUNTS = 1;
  t.EDUNIT = 6;
  t.IUNIT = 6;
  t.VESTYP() = 4;
  t.SIMTYP = 14;
  t.DEPTH = 100.0f;
  t.DWATR = kDwatr;
  t.AWP() = kPi * kR * kR;
  t.DRAFT() = kDraft;
  t.DISPL() = t.AWP() * kDraft * kDwatr / 1000.0f;
  t.VKB() = kDraft / 2.0f;
  t.VKG() = 0.5f;
  t.VKML() = 4.0f;
  t.VKMT() = 4.0f;
  t.PGYR() = t.RGYR() = 2.0f;
  t.YGYR() = 3.0f;
  t.SLPHT = 2.0f;
  vtest::set_grid(69, 3.0f, 0.25f);  // 3 .. 20 s
  WavcomRecord& wc = wavcom();
  wc.RHOWTR = 0.001f * kDwatr / wc.G;
  wc.DURFAC = 1.5f;
  wc.TAVG = 8.0f;
  HimemRecord& h = himem();
  h.WCONST = std::sqrt(t.DEPTH / wc.G);
  h.EPS = 1e-5f;
}

// Line l (1-based) of type l: fairlead at (px, py, pz above the keel), plan
// azimuth AZ degrees, anchor distance R, fairlead angle TOPANG (radians from
// the horizontal, so the polar angle is TOPANG + pi/2), top tension T0.  The
// line tables hold the same values at every anchor distance; the end-tension
// derivatives are zero except DTFDXF = 1 and DXSDH(1) = 1.
inline void simple_line(int l, float px, float py, float pz, float az, float r, float topang, float t0) {
  TPCM& t = tpcm();
  LincomRecord& L = LINCOM;
  CatcomRecord& K = catcom();
  if (t.NLIN < l) t.NLIN = l;
  t.NUMTAB() = 2;
  L.MIDLYR = 1;
  L.LINEID[l - 1] = l;
  L.ANGDPP[l - 1] = az;
  L.RANCK[l - 1] = r;
  t.RFLD[l - 1][0] = px;
  t.RFLD[l - 1][1] = py;
  t.RFLD[l - 1][2] = pz;
  t.NELEM[l - 1] = 1;
  t.WETWT[l - 1][0] = 1.0f;
  t.SLEN[l - 1][0] = 2.0f * r;
  for (int row = 0; row < 2; ++row) {
    L.SEPVES[l - 1][0][row] = row == 0 ? 0.0f : 1.0e4f;
    L.TOPANG[l - 1][0][row] = topang;
    L.TOPTEN[l - 1][0][row] = t0;
    L.HLOD[row] = t0;
  }
  K.DTFDXF[l - 1] = 1.0f;
  K.DXSDH[l - 1][0] = 1.0f;
}

}  // namespace disctest
