// Test support of the line statics stage: a small mooring case in the case
// record (two line types of chain and wire over a flat seabed), clean shared
// records, and the closed-form profile of a line at a given horizontal
// tension and height.
#pragma once
#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include "analysis/equilibrium.h"
#include "closed_form.h"
#include "linedyn/line_dynamics.h"
#include "linestatics/line_tables.h"
#include "linestatics/statics_stage.h"
#include "session/case_record.h"
#include "support/case_stamp.h"
#include "support/console_fixture.h"
#include "vessel/motion_stats.h"

namespace st {

// Chain and wire of the test case (English units: feet, kips, kips/ft).
inline const std::vector<truth::Segment> kChain = {{3000.0, 0.1, 1.0e5}};
inline const std::vector<truth::Segment> kWireChain = {{1500.0, 0.02, 5.0e4}, {1500.0, 0.1, 1.0e5}};

// The closed-form profile of `line` at horizontal tension H spanning the
// height h: theta < 0 lays -theta of the line on the seabed, theta >= 0 lifts
// the anchor end to the tangent theta.
inline truth::Profile profile_at(const std::vector<truth::Segment>& line, double H, double theta) {
  return theta < 0 ? truth::from_bottom(line, H, -theta, 0.0) : truth::from_bottom(line, H, 0.0, theta);
}
inline double theta_for_height(const std::vector<truth::Segment>& line, double H, double h) {
  double total = 0;
  for (const auto& s : line) total += s.L;
  double lo = -total, hi = 50.0;
  for (int i = 0; i < 200; ++i) {
    const double mid = 0.5 * (lo + hi);
    (profile_at(line, H, mid).height < h ? lo : hi) = mid;
  }
  return 0.5 * (lo + hi);
}

// Height of the fairlead above the anchor of the case's lines.
inline double case_height() { return 10.0 - 50.0 + 1000.0; }

class StageTest : public qtest::ConsoleTest {
 protected:
  void SetUp() override {
    ConsoleTest::SetUp();
    reset_case_record();
    reset_line_tables();
    reset_motion_stats();
    reset_equilibrium();
    reset_catenary_dynamics();
    reset_line_loads();
    TPCM& c = tpcm();
    c.SIMTYP = 14;
    c.NUNTS = 0;
    c.IUNIT = 1;
    c.EDUNIT = 6;
    c.IPLOTS = 0;
    c.STAMOT = 0;
    c.NLAYER = 1;
    c.NUMTAB() = 90;
    c.TLOAD() = 1000.0f;
    c.HMIN() = 0.1f;
    c.TDRAFT() = 50.0f;
    c.TDISPL() = 1.0e5f;
    c.VKG() = 60.0f;
    c.DWATR = 64.0f;
    qtest::stamp_case(c);
    c.LODTYP = 3;
    // Type 1: chain, lines 1 and 2; type 2: wire and chain, line 3.
    define(1, kChain);
    define(2, kWireChain);
    c.NTYP = 2;
    c.NLIN = 3;
    c.NLINE[0] = 2;
    c.LINTYP[0][0] = 1;
    c.LINTYP[0][1] = 2;
    c.NLINE[1] = 1;
    c.LINTYP[1][0] = 3;
    for (int l = 1; l <= 3; ++l) {
      c.RFLD[l - 1][0] = 100.0f * static_cast<float>(l);
      c.RFLD[l - 1][1] = 50.0f;
      c.RFLD[l - 1][2] = 10.0f;
      c.HTENS[l - 1] = 50.0f + 25.0f * static_cast<float>(l);
    }
  }

  // Line type t from segments listed fairlead first, anchor 1000 below water.
  static void define(int t, const std::vector<truth::Segment>& line, int anctyp = 1) {
    TPCM& c = tpcm();
    c.NELEM[t - 1] = static_cast<int>(line.size());
    c.ANCTYP[t - 1] = anctyp;
    c.ANCHGT[t - 1] = 1000.0f;
    for (std::size_t i = 0; i < line.size(); ++i) {
      std::memcpy(c.SCOMP[t - 1][i], i == 0 && line.size() > 1 ? "WIRE    " : "CHAIN   ", 8);
      c.SLEN[t - 1][i] = static_cast<float>(line[i].L);
      c.WETWT[t - 1][i] = static_cast<float>(line[i].w);
      c.DIAM[t - 1][i] = 3.0f;
      c.COFMST[t - 1][i] = 1.0f;
      c.ALPHA[t - 1][i][0] = static_cast<float>(truth::compliance(line[i]));
    }
  }


  static double height() { return case_height(); }

  int run() {
    return stop_status([] { MRSTAT(); });
  }
};

}  // namespace st
