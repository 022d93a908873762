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

TEST_F(LowReportPhase, ThePhaseTableEntryWritesTheReport) {
  TPCM& t = tpcm();
  t.SIMTYP = 14;
  t.IUNIT = 1;
  t.EDUNIT = 6;
  t.LOWMOT = 1;
  t.LWBARG() = t.LCBARG() = t.LWVCOF() = 273;  // user coefficient tables
  EquilbRecord& e = equilb();
  e.XCGVAR = 20.0f;
  e.SXWND = 1.0f;
  e.FXENV = 1.0f;
  e.SGSTUF[0] = 120.0f;  // surge period, s
  e.SGSTUF[13] = 9.0f;   // surge variance, all of it from the wind
  e.SGSTUF[14] = 9.0f;
  e.SGSTUF[20] = 3.6f;   // peak factors
  e.SGSTUF[33] = 3.2f;
  e.SGSTUF[37] = 1.0f;
  e.SWSTUF[13] = 4.0f;
  ergcom().SRGOFF = 2.0f;
  int a = -1, b = -1, c = -1;
  analysis_phases().QUASOT(a, b, c);
  EXPECT_EQ(a, 0);
  EXPECT_EQ(b, 0);
  EXPECT_EQ(c, 0);
  EXPECT_EQ(e.SGSTUF[13], 3.0f);
  EXPECT_EQ(e.SWSTUF[13], 2.0f);
  const std::string r = qtest::slurp("LOWOUT.qrpt");
  for (const char* title : {"III.  VESSEL AND ENVIRONMENT SUMMARY", "IV.  STATIC EQUILIBRIUM SUMMARY",
                            "V.  LOW-FREQUENCY SINGLE-AMPLITUDE DYNAMICS SUMMARY"})
    EXPECT_NE(r.find(title), std::string::npos) << title;
  EXPECT_NE(r.find("Undamped period ............................     120.00 sec"), std::string::npos) << r;
  // The envelope ran: the one-sigma box about the mean position.
  EXPECT_NEAR(outcom().BXMAX[0], 23.0f, 1e-4f);
  EXPECT_EQ(screen(), "\n >>> Outputting low-frequency dynamics data...\n\n");
}

}  // namespace
