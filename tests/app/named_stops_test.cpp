// What the analysis program says on standard error when the bundled example
// (built by the editor from its answer stream) is changed so that it stops,
// or runs with a caution: the reason, naming the page and item at fault, in
// exact text and with the run's status.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "app/case_words.h"
#include "app/example_runs.h"
#include "session/case_record.h"
#include "support/console_fixture.h"
#include "support/spawn.h"

namespace named_stops_test {

namespace fs = std::filesystem;

using NamedStops = app_test::ExampleRunTest;

constexpr const char* kStopped = " ++> The analysis stopped; see \"Diagnostics.qrpt\".\n";

// A case saved by an earlier version is upgraded on loading, and an
// unattended run stops on an upgraded case: standard error gives the version
// and what to do, and the editor's save of the case lets the run go on.
TEST_F(NamedStops, AnOlderCaseStopsWithItsVersionAndWhatToDo) {
  EXPECT_EQ(run("older", [](TPCM& t) { t.VERNO = 6.0f; }), 1);
  EXPECT_EQ(err,
            " ++> Version mismatch: Data (version  6.00) predates simulation (version  6.80)\n"
            "     The case was upgraded (the changes are listed in \"Diagnostics.qrpt\"), and an\n"
            "     unattended run does not analyse an upgraded case: open it in the editor (\"M\"),\n"
            "     inspect each page and save it.\n" +
                std::string(kStopped));
  // The transcript holds what the upgrade changed.
  EXPECT_NE(qtest::slurp(dir / "Diagnostics.qrpt").find(" ++> Data file resized for 149 fairleads"),
            std::string::npos);
  // Opened and saved by the editor, the case is of this version.
  const fs::path answers = dir / "open-and-save.txt";
  std::ofstream(answers) << "M\n\nJ23\n1\n";
  ASSERT_EQ(qtest::run_program_in(QUELDA_EDITOR, dir, answers), 0);
  app_test::load_case_words(app_test::case_file_words(dir / "TLPDAT"));
  EXPECT_FLOAT_EQ(tpcm().VERNO, 6.8f);
}

// A case saved by a later version runs, and its caution counts as the run's
// warning on standard error, with the lines that follow it.
TEST_F(NamedStops, ANewerCaseRunsWithItsCautionCountedAsAWarning) {
  EXPECT_EQ(run("newer", [](TPCM& t) { t.VERNO = 9.5f; }), 0);
  EXPECT_EQ(err,
            " >>> The analysis ended normally; \"Diagnostics.qrpt\" holds 1 warning:\n"
            " ++> Version mismatch: Data (version  9.50) POSTDATES simulation (version  6.80)\n"
            "     Data files are NOT generally backwards-compatible!\n"
            "     Carefully inspect each editor screen before proceeding...\n");
}

// The user's RAO table that page 8 asks for is missing: an unattended run
// cannot go on with unit RAOs, and says that it stops, naming the file and
// the item.
TEST_F(NamedStops, AMissingUserRaoTableStopsNamingTheFileAndItsItem) {
  EXPECT_EQ(run("user-raos", [](TPCM& t) { t.AUXVSH() = 1; }), 1);
  EXPECT_EQ(err,
            " ++> Warning: User-supplied vessel RAOs \"USERRAOS.txt\" not found;\n"
            "     Reason: No such file or directory\n"
            "     The run stops: \"Utilize user-supplied vessel RAO data\" (AUXVSH, page 8 item 13) needs the file.\n" +
                std::string(kStopped));
  EXPECT_EQ(qtest::slurp(dir / "Diagnostics.qrpt").find("default to unity"), std::string::npos);
}

// A DP heading target (page 11b) that the spring does not reach: the stop
// names the target and the spring.  The example's environment, along x, has
// no yaw stiffness at 30 degrees, so the simulation's estimate is 0; the
// user's spring of 1e5 t m/rad leaves the platform 9.22 degrees short.
TEST_F(NamedStops, AMissedDpTargetNamesTheTargetAndTheSpring) {
  EXPECT_EQ(run("dp-estimate", [](TPCM& t) {
              t.DPAFLG() = 3;
              t.DPANG() = 30.0f;
            }),
            1);
  EXPECT_EQ(err,
            " ++> Unable to achieve DP target angle in 50 attempts.\n"
            "     The global DP heading target (DPANG, page 11b item 2), 30.00 deg, is not reached:\n"
            "     the solved heading lies 30.00 deg from it with the simulation's torsional spring\n"
            "     estimate (page 11b item 4) doubled to 0.000E+00 m.ton*m./radian (DPASPR).\n"
            "     The environment has no yaw stiffness at the target to size it from:\n"
            "     set item 4 to \"No\" and give the spring (item 5).\n" +
                std::string(kStopped));
  EXPECT_EQ(run("dp-spring", [](TPCM& t) {
              t.DPAFLG() = 1;
              t.DPANG() = 30.0f;
              t.DPASPR() = 1.0e5f;
            }),
            1);
  EXPECT_EQ(err,
            " ++> Unable to achieve DP target angle with spring value   0.10E+06\n"
            "     <Continue> to double value and try again...\n"
            "     The global DP heading target (DPANG, page 11b item 2), 30.00 deg, is not reached:\n"
            "     the solved heading lies 9.22 deg from it with the DP torsional spring constant\n"
            "     (DPASPR, page 11b item 5) of 0.100E+06 m.ton*m./radian.\n" +
                std::string(kStopped));
}

// Values that the analysis could not take (a table load above the largest, a
// DP spring that left the slow-drift modes inseparable, a buoyant weight of
// next to nothing) stop before it on their own item's finding.
TEST_F(NamedStops, ValuesTheAnalysisCannotTakeStopOnTheirOwnItem) {
  struct Case {
    const char* name;
    void (*change)(TPCM&);
    const char* finding;
  };
  const Case cases[] = {
      {"hmin-1000", [](TPCM& t) { t.HMIN() = 1000.0f; },
       " ++> Fatal Warning: Smallest horizontal load of line tables (HMIN) on page 2 is 1000;\n"},
      {"dp-spring-1e16",
       [](TPCM& t) {
         t.DPAFLG() = 1;
         t.DPASPR() = 1.0e16f;
       },
       " ++> Fatal Warning: DP torsional spring constant (DPASPR) on page 11b is 0.100000E+17;\n"},
      {"buoyant-1e-20", [](TPCM& t) { t.WETWT[0][0] = -1.0e-20f; },
       " ++> Fatal Warning: Subline immersed weight (WETWT(1,1)) on page 5 is -0.100000E-19;\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(run(c.name, c.change), 1);
    EXPECT_EQ(err.rfind(c.finding, 0), 0u) << err;
    EXPECT_FALSE(fs::exists(dir / "TLPOUT.qrpt"));
  }
}

}  // namespace named_stops_test
