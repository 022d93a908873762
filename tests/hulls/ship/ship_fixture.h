// A ship case: the true box 200 x 32 x 12 m in 1000 m of water (metric), its
// hydrostatics from the box formulas, a period grid of deep-water waves.
#pragma once
#include <cmath>

#include "hulls/ship/ship_box.h"
#include "hulls/ship/ship_family.h"
#include "session/case_record.h"
#include "support/console_fixture.h"
#include "vessel/grid_fixture.h"
#include "vessel/motion_stats.h"
#include "vessel/vessel_work.h"
#include "vessel/wave_grid.h"

namespace shiptest {

inline constexpr float kL = 200.0f, kB = 32.0f, kT = 12.0f;

class ShipCase : public qtest::ConsoleTest {
 protected:
  void SetUp() override {
    qtest::ConsoleTest::SetUp();
    vtest::clear_records();
    reset_motion_stats();
    ship_run::reset();
    TPCM& t = tpcm();
    t.NUNTS = 1;
    t.EDUNIT = 6;
    t.IUNIT = 6;
    t.NEGSUM = 1;
    t.VESTYP() = 1;
    t.DEPTH = 1000.0f;
    t.DWATR = 1025.0f;
    t.DRAFT() = kT;
    t.LWL() = kL;
    t.BWL() = kB;
    // Box hydrostatics: KB = T/2, BM = B^2/(12 T) and L^2/(12 T).
    t.DISPL() = kL * kB * kT * 1025.0f / 1000.0f;
    t.VKB() = 0.5f * kT;
    t.VKMT() = 0.5f * kT + kB * kB / (12.0f * kT);
    t.VKML() = 0.5f * kT + kL * kL / (12.0f * kT);
    t.VKG() = 10.0f;
    t.AWP() = kL * kB;
    t.PGYR() = 50.0f;
    t.RGYR() = 12.0f;
    t.YGYR() = 52.0f;
    t.SLPHT = 4.0f;
    vtest::set_grid(41, 4.0f, 0.5f);
    himem().WCONST = std::sqrt(t.DEPTH / wavcom().G);
    wavcom().RHOWTR = 0.001f * t.DWATR / wavcom().G;
  }
  // One heading in the list, entry 1.
  void heading(float deg) {
    himem().RAOANG[0] = deg;
    wavcom().IRAO = 1;
    wavcom().NRAO = 1;
  }
};

}  // namespace shiptest
