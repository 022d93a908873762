// The low-frequency report as quelda-run's phase table reaches it: with the
// slow-drift results of a small spread mooring in place, the QUASOT entry
// writes "LOWOUT.qrpt" from section III on and leaves RMS values behind.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "analysis/equilibrium.h"
#include "analysis/phase_table.h"
#include "app/analysis_phases.h"
#include "envloads/sines.h"
#include "lfreport/report_context.h"
#include "lfreport/turnaround_loads.h"
#include "lfreport/two_line_tlp.h"
#include "linedyn/line_dynamics.h"
#include "linestatics/line_tables.h"
#include "lowfreq/energy.h"
#include "session/case_record.h"
#include "support/console_fixture.h"
#include "vessel/wave_grid.h"

namespace {

class LowReportPhase : public qtest::ConsoleTest {
 protected:
  void SetUp() override {
    ConsoleTest::SetUp();
    reset_case_record();
    reset_equilibrium();
    reset_energy();
    reset_low_report();
    reset_sines();
    reset_wave_grid();
    reset_line_tables();
    reset_line_loads();
    install_analysis_phases(builtin_analysis_phases());
  }
  void TearDown() override {
    install_analysis_phases(AnalysisPhases{});
    ConsoleTest::TearDown();
  }
};

void stay(const float* X, const float*, float* XVECQ) {
  for (int k = 0; k < 6; ++k) XVECQ[k] = X[k];
}

// A tension-leg platform on two lines along x, surge variance 1 (all wind),
// mean offset 2: sections III to VI on disk.
TEST_F(LowReportPhase, ThePhaseTableEntryWritesTheReport) {
  const lfreport::SixDofSearch old = lfreport::bind_six_dof_search(&stay);
  TPCM& t = tpcm();
  t.SIMTYP = 14;
  t.IUNIT = 1;
  t.EDUNIT = 6;
  t.LOWMOT = 1;
  t.DEPTH = 1000.0f;
  t.DRAFT() = 80.0f;
  t.LWBARG() = t.LCBARG() = t.LWVCOF() = 273;  // user coefficient tables
  qtest::set_two_line_tlp();
  EquilbRecord& e = equilb();
  e.FXENV = 1.0f;
  e.SGSTUF[0] = 120.0f;  // surge period, s
  e.SWSTUF[13] = 4.0f;
  int a = -1, b = -1, c = -1;
  EXPECT_EQ(stop_status([&] { analysis_phases().QUASOT(a, b, c); }), -1) << screen() << errors();
  lfreport::bind_six_dof_search(old);
  EXPECT_EQ(a, 0);
  EXPECT_EQ(b, 0);
  EXPECT_EQ(c, 0);
  EXPECT_EQ(e.SGSTUF[13], 1.0f);
  EXPECT_EQ(e.SWSTUF[13], 2.0f);
  const std::string r = qtest::slurp("LOWOUT.qrpt");
  std::size_t at = 0;
  for (const char* title : {"III.  VESSEL AND ENVIRONMENT SUMMARY", "IV.  STATIC EQUILIBRIUM SUMMARY",
                            "V.  LOW-FREQUENCY SINGLE-AMPLITUDE DYNAMICS SUMMARY", "VIa.", "VIb."}) {
    const std::size_t p = r.find(title, at);
    EXPECT_NE(p, std::string::npos) << title << "\n" << r;
    if (p != std::string::npos) at = p;
  }
  EXPECT_NE(r.find("Undamped period ............................     120.00 sec"), std::string::npos);
  // The envelope ran on the RMS values: the first line at the storm's
  // snapshot where it pulls hardest, its fairlead carried 3.2 away from its
  // anchor.
  EXPECT_NEAR(LINCOM.REXTRM[0][2][0], 498.0f + 3.2f, 1e-3f);
  EXPECT_EQ(screen(), "\n >>> Outputting low-frequency dynamics data...\n\n");
}

}  // namespace
