// Test helper of the hull summary pages: one vessel (78,720 displacement,
// natural periods 15, 9 and 10 s) whose page I and II values the golden
// texts of the ship and disc-buoy pages show, in metric or English units.
#pragma once
#include "session/case_record.h"
#include "vessel/vessel_work.h"
#include "vessel/wave_grid.h"

namespace hulltest {

inline constexpr float kTwoPi = 6.2831855f;

// The vessel values both summary pages write; the report goes to unit 1.
inline void summary_vessel() {
  TPCM& t = tpcm();
  t.EDUNIT = 6;
  t.IUNIT = 1;
  t.DISPL() = 78720.0f;
  t.AWP() = 6400.0f;
  t.VKB() = 6.0f;
  t.DRAFT() = 12.0f;
  t.VKG() = 10.0f;
  t.PGYR() = 50.0f;
  t.RGYR() = 12.0f;
  t.YGYR() = 52.0f;
  t.VKML() = 283.75f;
  t.VKMT() = 13.125f;
  t.SLPHT = 4.0f;
  HimemRecord& h = himem();
  h.VTCRR = 9.5f;
  h.VTCRP = 9.75f;
  h.GML = 273.75f;
  h.GMT = 3.125f;
  h.WR = kTwoPi / 15.0f;
  h.WP = kTwoPi / 9.0f;
  h.WH = kTwoPi / 10.0f;
  h.ROLI = 1.0e6f;
  h.PTCHI = 2.0e7f;
  h.HVMAS = 8.0e4f;
  wavcom().RHOWTR = 0.1f;
}

// The site in metric units: 1,000 m of water of density 1,025.
inline void metric_site() {
  TPCM& t = tpcm();
  t.NUNTS = 1;
  t.DEPTH = 1000.0f;
  t.DWATR = 1025.0f;
}

// The site in English units: 3,000 ft of water of density 64, a regular
// wave given by its slope.
inline void english_site() {
  TPCM& t = tpcm();
  t.NUNTS = 0;
  t.DEPTH = 3000.0f;
  t.DWATR = 64.0f;
  t.LSLPHT = 1;
}

}  // namespace hulltest
