// Test support of the time-domain data set writers: a fresh working
// directory with "td_aux", clean shared records and replaceable physics.
#pragma once
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "analysis/equilibrium.h"
#include "linedyn/line_dynamics.h"
#include "linestatics/line_tables.h"
#include "session/case_record.h"
#include "support/console_fixture.h"
#include "timedomain/build_progress.h"
#include "timedomain/map_key.h"
#include "timedomain/td_common.h"
#include "timedomain/turret_search.h"
#include "vessel/wave_grid.h"

namespace tdtest {

class DataSetTest : public qtest::ConsoleTest {
 protected:
  void SetUp() override {
    ConsoleTest::SetUp();
    reset_case_record();
    reset_equilibrium();
    reset_wave_grid();
    reset_line_tables();
    reset_line_loads();
    reset_catenary_dynamics();
    td::reset_services();
    td::reset_map_record();
    local3() = Local3Record{};
    std::filesystem::create_directories("td_aux");
    TPCM& t = tpcm();
    t.EDUNIT = 6;
    t.CMPUTR = 5;
  }
  void TearDown() override {
    td::reset_services();
    td::reset_progress_times();
    ConsoleTest::TearDown();
  }
  // The lines of a text file (CR LF or LF line ends).
  static std::vector<std::string> lines(const std::string& file) {
    std::vector<std::string> out;
    std::istringstream in(qtest::slurp(file));
    std::string l;
    while (std::getline(in, l)) {
      if (!l.empty() && l.back() == '\r') l.pop_back();
      out.push_back(l);
    }
    return out;
  }
  // Four lines of type 1 at 0, 90, 180 and 270 degrees with their fairleads
  // 10 units out on the same bearings; table rows at separations 100 + 5 i
  // (i = 0..9) with horizontal loads 10 i and top tensions 1000 + 20 i; every
  // line at 120 (row 4, horizontal load 40, top tension 1080).
  static void symmetric_mooring(int nlin = 4) {
    TPCM& t = tpcm();
    LincomRecord& L = LINCOM;
    t.NLIN = nlin;
    t.NTYP = 1;
    t.NUMTAB() = 10;
    t.NLAYER = 1;
    L.MIDLYR = 1;
    for (int i = 0; i < 10; ++i) {
      L.SEPVES[0][0][i] = 100.0f + 5.0f * static_cast<float>(i);
      L.HLOD[i] = 10.0f * static_cast<float>(i);
      L.TOPTEN[0][0][i] = 1000.0f + 20.0f * static_cast<float>(i);
    }
    const float bearing[4] = {0.0f, 90.0f, 180.0f, 270.0f};
    const float fx[4] = {10.0f, 0.0f, -10.0f, 0.0f}, fy[4] = {0.0f, 10.0f, 0.0f, -10.0f};
    for (int l = 0; l < nlin; ++l) {
      L.LINEID[l] = 1;
      L.RANC[l] = 120.0f;
      t.ANGDEP[l] = bearing[l];
      t.RFLD[l][0] = fx[l];
      t.RFLD[l][1] = fy[l];
    }
  }
};

}  // namespace tdtest
