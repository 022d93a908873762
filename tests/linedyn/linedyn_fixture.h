// Test support of the line dynamics: clean records and run context, and one
// line type defined from closed-form segments.  Every test starts from the
// records the line dynamics read and write cleared, its own (the catenary,
// line-end, line-load and attachment-motion records and the run context) and
// those it reads from the floors below (the case, the line tables, the wave
// grid and the motion statistics), whatever the test before it left there.
#pragma once
#include <cstring>
#include <vector>

#include "linedyn/catstr.h"
#include "linedyn/line_dynamics.h"
#include "linedyn/motcom.h"
#include "linedyn/run_context.h"
#include "linestatics/closed_form.h"
#include "linestatics/line_tables.h"
#include "session/case_record.h"
#include "support/console_fixture.h"
#include "vessel/motion_stats.h"
#include "vessel/wave_grid.h"

namespace ldt {

// The transverse added-mass coefficient of every element of a defined line
// type, and the normal drag coefficient the tests that want drag give.
inline constexpr float kAddedMass = 0.85f;
inline constexpr float kDrag = 1.3f;

class LineDynTest : public qtest::ConsoleTest {
 protected:
  void SetUp() override {
    ConsoleTest::SetUp();
    reset_case_record();
    reset_line_tables();
    reset_catenary_dynamics();
    reset_line_ends();
    reset_line_loads();
    reset_attachment_motions();
    ldyn::reset_line_dynamics_run();
    tmpcm2() = Tmpcm2Record{};
    reset_wave_grid();
    reset_motion_stats();
    TPCM& c = tpcm();
    c.NUNTS = 0;
    c.EDUNIT = 6;
    c.NBUG = 0;
    c.NBUG0 = 0;
    c.NUMTAB() = 90;
    c.DWATR = 64.0f;
    catcom().ONE = {1.0f, 0.0f};
    catcom().IMAG = {0.0f, 1.0f};
  }

  // Server mode: the screen unit is the diagnostics file.
  static void server() {
    ASSERT_EQ(qio::open_unit(qio::kServerUnit, qio::kDiagnosticsFile, qio::Form::Text, qio::Mode::Write), 0);
    tpcm().EDUNIT = qio::kServerUnit;
  }
  static std::string diagnostics() {
    qio::close_unit(qio::kServerUnit);
    return qtest::slurp(qio::kDiagnosticsFile);
  }

  // Line type t from segments listed fairlead first.
  static void define(int t, const std::vector<truth::Segment>& line, int anctyp = 0) {
    TPCM& c = tpcm();
    c.NELEM[t - 1] = static_cast<int>(line.size());
    c.ANCTYP[t - 1] = anctyp;
    for (std::size_t i = 0; i < line.size(); ++i) {
      c.SLEN[t - 1][i] = static_cast<float>(line[i].L);
      c.WETWT[t - 1][i] = static_cast<float>(line[i].w);
      c.DIAM[t - 1][i] = 3.0f;
      // Added-mass and drag coefficients of their own (a test that wants drag
      // sets it): code that takes one for the other cannot pass.
      c.COFMST[t - 1][i] = kAddedMass;
      c.COFDMT[t - 1][i] = 0.0f;
      c.ALPHA[t - 1][i][0] = static_cast<float>(truth::compliance(line[i]));
    }
  }
};

}  // namespace ldt
