// The analysis program quelda-run, run in-process in a temporary working
// directory on a tension-leg platform case saved as the case file.
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cerrno>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <functional>
#include <fstream>
#include <limits>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "analysis/equilibrium.h"
#include "analysis/phase_recorder.h"
#include "analysis/phase_table.h"
#include "app/analysis_phases.h"
#include "app/analysis_program.h"
#include "app/user_table_checks.h"
#include "envloads/current_profile.h"
#include "envloads/run_context.h"
#include "editor/editor_session_fixture.h"
#include "linestatics/line_tables.h"
#include "linestatics/span_growth.h"
#include "pages/mooring/morfin.h"
#include "session/case_record.h"
#include "session/case_session.h"
#include "session/end_of_session.h"
#include "session/tlp_case.h"
#include "support/console_fixture.h"
#include "support/other_user.h"
#include "support/left_save.h"
#include "support/refused_locks.h"
#include "support/replaced.h"
#include "support/same_files.h"
#include "support/spawn.h"
#include "sysutl/directory_lock.h"
#include "sysutl/fmt.h"
#include "sysutl/stop.h"
#include "sysutl/units.h"
#include "vessel/hull_protocol.h"
#include "vessel/motion_stats.h"
#include "vessel/vessel_run.h"
#include "vessel/vessel_work.h"
#include "vessel/wave_grid.h"
#include "vexnal/dialog.h"

namespace fs = std::filesystem;

namespace {

const std::string kStopLine = " ++> The analysis stopped; see \"Diagnostics.qrpt\".\n";

// The editor session's records, and the run's own records and phase table,
// reset around each test.
class AnalysisProgramTest : public qtest::EditorSessionTest {
 protected:
  void SetUp() override {
    EditorSessionTest::SetUp();
    reset_run();
  }
  void TearDown() override {
    reset_run();
    EditorSessionTest::TearDown();
  }
  static void reset_all() {
    EditorSessionTest::reset_all();
    reset_run();
  }
  static void reset_run() {
    reset_equilibrium();
    reset_kivra_sup();
    reset_line_tables();
    reset_motion_stats();
    reset_vessel_work();
    reset_wave_grid();
    hulls::reset_hull_families();
    install_analysis_phases(AnalysisPhases{});
    envl::reset_envloads_run();
    reset_current_profile();
    vessel_run::reset();
  }
  // Saves the clean platform case (slow drift off), after `change`, as
  // "TLPDAT" and forgets it in memory.
  template <class F>
  void case_file(F change) {
    qtest::make_clean_tlp_case(tpcm());
    tpcm().LQUAS() = 0;
    change(tpcm());
    qtest::write_case_file(tpcm());
    reset_case_record();
  }
  // The program's own table with the mean equilibrium and the vessel pass
  // faked.
  AnalysisPhases table() {
    AnalysisPhases p = builtin_analysis_phases();
    const AnalysisPhases fakes = rec.table();
    p.QSTAT = [this] { rec.calls.push_back("QSTAT"); };
    p.VESL1 = fakes.VESL1;
    return p;
  }
  static std::string last_line(const std::string& text) {
    std::string s = text;
    while (!s.empty() && (s.back() == '\n' || s.back() == '\r')) s.pop_back();
    const std::size_t at = s.rfind('\n');
    std::string line = at == std::string::npos ? s : s.substr(at + 1);
    while (!line.empty() && (line.back() == ' ' || line.back() == '\r')) line.pop_back();
    return line;
  }
  static bool has(const std::string& text, const std::string& piece) { return text.find(piece) != std::string::npos; }
  // A fresh start for one more run in the same test.
  void fresh_run() {
    reset_all();
    qio::reset_units();
    qio::bind_console(&in_, &out_, &err_);
    out_.str("");
    err_.str("");
  }
  static void write_text(const std::string& name, const std::string& bytes) {
    std::ofstream(name, std::ios::binary | std::ios::trunc) << bytes;
  }

  qtest::PhaseRecorder rec;
};

TEST_F(AnalysisProgramTest, AnalysesASavedCase) {
  case_file([](TPCM&) {});
  const std::string saved = qtest::slurp("TLPDAT");
  EXPECT_EQ(run_analysis_program(table()), 0);
  EXPECT_EQ(rec.calls, (std::vector<std::string>{"QSTAT"}));
  EXPECT_TRUE(fs::exists("TLPOUT.qrpt"));
  EXPECT_EQ(last_line(qtest::slurp("Diagnostics.qrpt")), " >>> Normal program termination in Quelda");
  EXPECT_TRUE(qtest::same_bytes("TLPDAT", qtest::slurp("TLPDAT"), saved));
  EXPECT_FALSE(fs::exists("TLPIN.qrpt"));
  EXPECT_FALSE(fs::exists("TLPBAK"));
  EXPECT_FALSE(fs::exists("LASTBAK"));
  EXPECT_EQ(screen(), "");  // nothing on the console, no question asked
  // A run without warnings says nothing on standard error.
  EXPECT_EQ(errors(), "");
  // The case as the analysis saw it: server-mode settings of the final page.
  EXPECT_EQ(tpcm().EDUNIT, 41);
  EXPECT_EQ(tpcm().IUNIT, 1);
  EXPECT_EQ(wavcom().G, 32.152f);
}

TEST_F(AnalysisProgramTest, WarningsAloneDoNotStopTheRun) {
  case_file([](TPCM& t) { t.NUMTAB() = 89; });
  EXPECT_EQ(run_analysis_program(table()), 0);
  const std::string diagnostics = qtest::slurp("Diagnostics.qrpt");
  EXPECT_TRUE(has(diagnostics, " ++> Warning: Specified table size (89) is less than optimum."));
  EXPECT_EQ(last_line(diagnostics), " >>> Normal program termination in Quelda");
  // Standard error says that the transcript holds warnings, and the first.
  EXPECT_EQ(errors(),
            " >>> The analysis ended normally; \"Diagnostics.qrpt\" holds 1 warning:\n"
            " ++> Warning: Specified table size (89) is less than optimum.\n"
            "     Consider increasing table size to the maximum value of 90.\n"
            "     Rows of the line tables: page 2 item 5.\n");
  // The count is the transcript's.
  std::size_t warnings = 0;
  for (std::size_t at = diagnostics.find("++> Warning"); at != std::string::npos;
       at = diagnostics.find("++> Warning", at + 1))
    ++warnings;
  EXPECT_EQ(warnings, 1u);
}

// The warnings some passes write in capitals count as any other: the mean
// equilibrium that found no stable position and the hull's discrepancy
// heading are two.
TEST_F(AnalysisProgramTest, WarningsInCapitalsAreCountedToo) {
  case_file([](TPCM&) {});
  AnalysisPhases p = table();
  p.QSTAT = [this] {
    rec.calls.push_back("QSTAT");
    const int u = tpcm().EDUNIT;
    qio::write_line(u, " ++> WARNING: specified initial conditions did not produce a");
    qio::write_line(u, "     stable equilibrium configuration in quiescent conditions, producing");
    qio::write_line(u, "");
    qio::write_line(u, " ++> WARNING <++");
  };
  EXPECT_EQ(run_analysis_program(p), 0);
  EXPECT_TRUE(has(errors(), " >>> The analysis ended normally; \"Diagnostics.qrpt\" holds 2 warnings, first:\n"))
      << errors();
}

// Past 9,999 warnings the count no longer fits the note's one line of 80
// columns: the note breaks before the count, which stays with its word.
TEST_F(AnalysisProgramTest, TenThousandWarningsAreCountedInEightyColumns) {
  case_file([](TPCM&) {});
  AnalysisPhases p = table();
  p.QSTAT = [this] {
    rec.calls.push_back("QSTAT");
    for (int k = 1; k <= 10000; ++k)
      qio::write_line(tpcm().EDUNIT, " ++> Warning: number " + std::to_string(k) + ".");
  };
  EXPECT_EQ(run_analysis_program(p), 0);
  EXPECT_EQ(errors(),
            " >>> The analysis ended normally; \"Diagnostics.qrpt\" holds 10000 warnings,\n"
            "     first:\n"
            " ++> Warning: number 1.\n");
}

// A warning of the banner form gives its text after an empty line, as the
// hull's discrepancy check writes it, one item after another: standard error
// gives the banner with that text, up to the unattended run's note, without
// the empty lines.
TEST_F(AnalysisProgramTest, ABannerWarningGivesItsTextOnStandardError) {
  case_file([](TPCM&) {});
  AnalysisPhases p = table();
  p.QSTAT = [this] {
    rec.calls.push_back("QSTAT");
    const int u = tpcm().EDUNIT;
    for (const char* line : {"", " ++> WARNING <++", "", " Possible discrepancy in vessel displacement:",
                             " (Input value, simulation estimated value) = ( 3.5233E+04, 2.1995E+03)", "",
                             " Possible discrepancy in vessel water plane area:",
                             " (Input value, simulation estimated value) = ( 8.0425E+02, 6.0000E+02)", ""})
      qio::write_line(u, line);
    int lback = 0;
    ABORT0(u, qio::kKeyboardUnit, lback);
    qio::write_line(u, "");
    qio::write_line(u, " --> Istrova  Version: 6.80.00  (c) 2020");
  };
  EXPECT_EQ(run_analysis_program(p), 0);
  EXPECT_EQ(errors(),
            " >>> The analysis ended normally; \"Diagnostics.qrpt\" holds 1 warning:\n"
            " ++> WARNING <++\n"
            " Possible discrepancy in vessel displacement:\n"
            " (Input value, simulation estimated value) = ( 3.5233E+04, 2.1995E+03)\n"
            " Possible discrepancy in vessel water plane area:\n"
            " (Input value, simulation estimated value) = ( 8.0425E+02, 6.0000E+02)\n");
}

// Standard error gives the whole finding, the system's reason with it, and
// where there is no case file at all what to do.
TEST_F(AnalysisProgramTest, WithoutACaseFileTheRunStopsSayingWhy) {
  const std::string finding = " ++> File not found or file access error in QUELMAR\n     File name: TLPDAT\n";
  struct Case {
    const char* what;
    void (*make)();
    std::string tail;
  } const cases[] = {
      {"missing", [] {},
       "     Reason: No such file or directory\n"
       "     There is no case in this directory: prepare one with the editor \"quelda\",\n"
       "     or run where the case is.\n"},
      {"directory", [] { fs::create_directory("TLPDAT"); }, "     Reason: Is a directory\n"},
      {"link to nothing", [] { fs::create_symlink("gone/TLPDAT", "TLPDAT"); },
       "     Reason: No such file or directory\n"
       "     There is no case in this directory: prepare one with the editor \"quelda\",\n"
       "     or run where the case is.\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    fresh_run();
    rec.calls.clear();
    fs::remove_all("TLPDAT");
    c.make();
    EXPECT_EQ(run_analysis_program(table()), 1);
    EXPECT_TRUE(rec.calls.empty());
    std::string diagnostics = qtest::slurp("Diagnostics.qrpt");
    diagnostics.erase(std::remove(diagnostics.begin(), diagnostics.end(), '\r'), diagnostics.end());
    EXPECT_TRUE(has(diagnostics, " ++> File not found or file access error in QUELMAR     \n     File name: TLPDAT      \n" +
                                     c.tail))
        << diagnostics;
    EXPECT_EQ(errors(), finding + c.tail + kStopLine);
    EXPECT_FALSE(fs::exists("DATUPWRN.qrpt"));
  }
}

// A case file the system refuses for its type keeps the system's words, and
// says what the program analyses and what the file is; the empty upgrade-notes
// file the loader opened for it does not stay.
TEST_F(AnalysisProgramTest, ACaseOfAnotherTypeIsRefusedSayingWhatTheFileIs) {
  const std::string note = "     quelda-run analyses tension-leg cases (case type 14); ";
  struct Case {
    int type;
    std::string finding;
  } const cases[] = {
      {13, " ++> Input Data File Creator was TAMSORI\n" + note + "this file holds a case of type 13 (TAMSORI).\n"},
      {15, " ++> Input Data File Creator was BREVON\n" + note + "this file holds a case of type 15 (BREVON).\n"},
      {1, "  ++> Warning: Data file is corrupt.\n" + note + "this file holds a case of type 1 (WYNDREL).\n"},
      {3, "  ++> Warning: Data file is corrupt.\n" + note + "this file holds a case of type 3 (ISTROVA).\n"},
      {7, "  ++> Warning: Data file is corrupt.\n" + note + "this file holds a case of type 7 (KELDURA).\n"},
      {99,
       "  ++> Warning: Data file is seriously corrupt.\n"
       "               Some versions of Internet Explorer can cause this problem.\n" +
           note + "this file is no case file of any type (its case-type word reads 99).\n"
                  "     Prepare the case again with the editor \"quelda\".\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.type);
    fresh_run();
    rec.calls.clear();
    case_file([&c](TPCM& t) { t.SIMTYP = c.type; });
    EXPECT_EQ(run_analysis_program(table()), 1);
    EXPECT_TRUE(rec.calls.empty());
    const std::string finding = qio::text_in_columns(c.finding);
    EXPECT_EQ(errors(), finding + kStopLine);
    std::string diagnostics = qtest::slurp("Diagnostics.qrpt");
    diagnostics.erase(std::remove(diagnostics.begin(), diagnostics.end(), '\r'), diagnostics.end());
    EXPECT_TRUE(has(diagnostics, finding.substr(finding.find(note)))) << diagnostics;
    EXPECT_FALSE(fs::exists("DATUPWRN.qrpt"));
  }
  // A text file is no case file either.
  fresh_run();
  write_text("TLPDAT", std::string(400000, 'x'));
  EXPECT_EQ(run_analysis_program(table()), 1);
  EXPECT_TRUE(
      has(errors(), qio::text_in_columns("Some versions of Internet Explorer can cause this problem.\n" + note +
                                         "this file is no case file of any type (its case-type word reads "
                                         "2021161080).\n")))
      << errors();
  EXPECT_FALSE(fs::exists("DATUPWRN.qrpt"));
}

// The unfinished file of an editor's save that was killed (its process has
// ended) is removed by the next run, which says so in its transcript; one
// whose process runs stays, and so does a user's file of the same form of
// name that no save left.
TEST_F(AnalysisProgramTest, ARunRemovesTheUnfinishedFileOfAKilledSave) {
  case_file([](TPCM&) {});
  const pid_t gone = qtest::ended_process();
  ASSERT_GT(gone, 0);
  const std::string killed = ".qtmp-" + std::to_string(gone) + "-0",
                    running = ".qtmp-" + std::to_string(::getpid()) + "-0",
                    notes = ".qtmp-" + std::to_string(gone) + "-1";
  using qtest::left_by_a_save;
  left_by_a_save(killed);
  left_by_a_save(running);
  write_text(notes, "my notes");
  fresh_run();
  EXPECT_EQ(run_analysis_program(table()), 0);
  EXPECT_TRUE(has(qtest::slurp("Diagnostics.qrpt"),
                  " >>> Removed \"" + killed + "\", the unfinished file of a save that was stopped.\r\n"));
  EXPECT_FALSE(fs::exists(killed));
  EXPECT_TRUE(fs::exists(running));
  EXPECT_EQ(qtest::slurp(notes), "my notes");
  EXPECT_FALSE(has(qtest::slurp("Diagnostics.qrpt"), running));
  EXPECT_FALSE(has(qtest::slurp("Diagnostics.qrpt"), notes));

  // A directory whose first save was killed holds no case: the run stops for
  // want of one, and still removes the unfinished file.
  fs::remove("TLPDAT");
  left_by_a_save(killed);
  fresh_run();
  EXPECT_EQ(run_analysis_program(table()), 1);
  EXPECT_TRUE(has(qtest::slurp("Diagnostics.qrpt"),
                  " >>> Removed \"" + killed + "\", the unfinished file of a save that was stopped.\r\n"));
  EXPECT_FALSE(fs::exists(killed));

  // A case file that is a link: a save made its new file beside the file the
  // link names, and the run removes it there.
  fs::create_directory("cases");
  case_file([](TPCM&) {});
  fs::rename("TLPDAT", "cases/TLPDAT");
  fs::create_symlink("cases/TLPDAT", "TLPDAT");
  left_by_a_save("cases/" + killed);
  fresh_run();
  EXPECT_EQ(run_analysis_program(table()), 0);
  EXPECT_TRUE(
      has(qtest::slurp("Diagnostics.qrpt"),
          " >>> Removed \"cases/" + killed + "\",\r\n     the unfinished file of a save that was stopped.\r\n"));
  EXPECT_FALSE(fs::exists("cases/" + killed));
}

// A run in the directory of an earlier one removes the earlier run's reports
// and working files, naming each, and only those: the editor's files, the
// user's tables and a report name that is a link stay.
TEST_F(AnalysisProgramTest, ARunRemovesTheReportsOfAnEarlierRun) {
  case_file([](TPCM&) {});
  EXPECT_EQ(run_analysis_program(table()), 0);
  ASSERT_TRUE(fs::exists("TLPOUT.qrpt"));
  const std::vector<std::string> earlier = {"DYNOUT.qrpt", "XCLDAT.qrpt", "SEMIRAO.qrpt", "FAIRMOT", "LINEANG"};
  for (const std::string& name : earlier) write_text(name, "earlier " + name + "\r\n");
  fs::create_directory("td_aux");
  write_text("td_aux/auxDirFlag", "");
  write_text("td_aux/TD_Environment.kvsm", "earlier\r\n");
  write_text("td_aux/Moor_Force_Map.kvsm", "earlier map\r\n");
  write_text("td_aux/Fairlead_Load_Map.kvsm.tmp", "earlier\r\n");
  write_text("td_aux/mine.txt", "the user's\r\n");
  const std::vector<std::string> kept = {"TLPIN.qrpt", "TLPBAK", "LASTBAK", "LOWDAT", "WAVEOUT.qrpt", "DATUPWRN.qrpt",
                                         "WAVSPEC.txt", "CRNTPROF.txt", "KIVRADAT", "notes.qrpt",
                                         "BUOYMOTN",   "TUGSTERN",     "TANKBOW",  "BARGEBOW",   "YOKEMOT",
                                         "RELMOT"};
  for (const std::string& name : kept) write_text(name, "kept " + name + "\r\n");
  fs::remove("LOWDAT");  // read by the loader: an empty table rather than the text above
  fs::create_symlink("elsewhere.qrpt", "SNAPOUT.qrpt");
  fresh_run();
  rec.calls.clear();
  EXPECT_EQ(run_analysis_program(table()), 0);
  const std::string diagnostics = qtest::slurp("Diagnostics.qrpt");
  for (const std::string& name : {std::string("TLPOUT.qrpt"), std::string("DYNOUT.qrpt"), std::string("XCLDAT.qrpt"),
                                  std::string("SEMIRAO.qrpt"), std::string("FAIRMOT"), std::string("LINEANG"),
                                  std::string("td_aux/Fairlead_Load_Map.kvsm.tmp")})
    EXPECT_TRUE(has(diagnostics, " >>> Removed \"" + name + "\", left by an earlier run.\r\n")) << name;
  for (const char* gone : {"DYNOUT.qrpt", "XCLDAT.qrpt", "SEMIRAO.qrpt", "td_aux/Fairlead_Load_Map.kvsm.tmp"})
    EXPECT_FALSE(fs::exists(gone)) << gone;
  // The data set's files stay for this run to reuse or replace (this run
  // writes none).
  EXPECT_EQ(qtest::slurp("td_aux/TD_Environment.kvsm"), "earlier\r\n");
  EXPECT_EQ(qtest::slurp("td_aux/Moor_Force_Map.kvsm"), "earlier map\r\n");
  EXPECT_FALSE(has(diagnostics, "Removed \"td_aux/TD_Environment.kvsm\"")) << diagnostics;
  EXPECT_TRUE(fs::exists("TLPOUT.qrpt"));  // this run's own
  for (const std::string& name : kept)
    if (name != "LOWDAT") {
      EXPECT_EQ(qtest::slurp(name), "kept " + name + "\r\n") << name;
      EXPECT_FALSE(has(diagnostics, "\"" + name + "\"")) << name;
    }
  EXPECT_EQ(qtest::slurp("td_aux/mine.txt"), "the user's\r\n");
  EXPECT_TRUE(fs::is_symlink("SNAPOUT.qrpt"));
  EXPECT_TRUE(fs::exists("td_aux/auxDirFlag"));
}

// A case that asks for the time-domain data set has it written afresh: the
// files of an earlier run's set go at the start (one line in the transcript),
// so that none this run does not write stands in it as this run's; the maps
// stay for the mooring export, which keeps them only under the key of their
// inputs, and go at the end when this run neither built nor kept them (this
// case has no slow-drift analysis, and so no data set of its own).  Files of
// other names, and a "td_aux" without the marker, stay.
TEST_F(AnalysisProgramTest, ACaseThatAsksForTheDataSetClearsAnEarlierRunsSet) {
  case_file([](TPCM& t) { t.WriteAuxDatFiles() = 1; });
  fs::create_directory("td_aux");
  write_text("td_aux/auxDirFlag", "");
  const std::vector<std::string> earlier = {"SwlSpec.kvsm", "Var_Sw_Fspec.kvsm", "Var_Sw_Rfl_Fspec.kvsm",
                                            "LF_SwlDrft_Frc_Cofs.kvsm", "TD_Environment.kvsm"};
  const std::vector<std::string> maps = {"Moor_Force_Map.kvsm", "Fairlead_Load_Map.kvsm", "Map_Inputs.key"};
  for (const std::string& name : earlier) write_text("td_aux/" + name, "earlier\r\n");
  for (const std::string& name : maps) write_text("td_aux/" + name, "earlier\r\n");
  write_text("td_aux/mine.kvsm", "the user's\r\n");
  AnalysisPhases p = table();
  bool maps_at_analysis = false;
  p.QSTAT = [&maps_at_analysis] {
    maps_at_analysis = fs::exists("td_aux/Moor_Force_Map.kvsm") && fs::exists("td_aux/Map_Inputs.key");
  };
  EXPECT_EQ(run_analysis_program(p), 0);
  for (const std::string& name : earlier) EXPECT_FALSE(fs::exists("td_aux/" + name)) << name;
  EXPECT_TRUE(maps_at_analysis);
  for (const std::string& name : maps) EXPECT_FALSE(fs::exists("td_aux/" + name)) << name;
  EXPECT_EQ(qtest::slurp("td_aux/mine.kvsm"), "the user's\r\n");
  EXPECT_TRUE(fs::exists("td_aux/auxDirFlag"));
  EXPECT_TRUE(has(qtest::slurp("Diagnostics.qrpt"),
                  " >>> Removed 5 time-domain support files of an earlier run from \"td_aux\";\r\n"
                  "     its mooring maps are kept only while their inputs are unchanged.\r\n"));

  // A "td_aux" that this program did not make (no marker) is the user's.
  fresh_run();
  fs::remove("td_aux/auxDirFlag");
  write_text("td_aux/SwlSpec.kvsm", "the user's\r\n");
  write_text("td_aux/Moor_Force_Map.kvsm", "the user's\r\n");
  p.QSTAT = [] {};
  EXPECT_EQ(run_analysis_program(p), 0);
  EXPECT_EQ(qtest::slurp("td_aux/SwlSpec.kvsm"), "the user's\r\n");
  EXPECT_EQ(qtest::slurp("td_aux/Moor_Force_Map.kvsm"), "the user's\r\n");
}

// A run whose case does not load (a case file cut short) stops before it
// could clear an earlier run's reports: it says that they are an earlier
// run's, naming them, in the transcript right after its title (before the
// case is read, so that a run killed there says so too) and on standard
// error after the finding, and removes none of them.
TEST_F(AnalysisProgramTest, ACaseThatDoesNotLoadSaysTheReportsBesideItAreAnEarlierRuns) {
  case_file([](TPCM&) {});
  const std::vector<std::string> reports = {"TLPOUT.qrpt", "MEANOUT.qrpt", "LOWOUT.qrpt", "FAIRMOT"};
  for (const std::string& name : reports) write_text(name, "earlier " + name + "\r\n");
  fs::create_directory("td_aux");
  write_text("td_aux/auxDirFlag", "");
  write_text("td_aux/WavSpec.kvsm", "earlier\r\n");
  write_text("notes.qrpt", "the user's\r\n");
  write_text("TLPDAT", qtest::slurp("TLPDAT").substr(0, 1000));
  EXPECT_EQ(run_analysis_program(table()), 1);
  EXPECT_TRUE(rec.calls.empty());
  const std::string note =
      " >>> The reports in this directory are an earlier run's (this run wrote none):\n"
      "     \"TLPOUT.qrpt\", \"MEANOUT.qrpt\", \"LOWOUT.qrpt\", \"FAIRMOT\", \"td_aux/\"\n";
  EXPECT_EQ(errors(),
            " ++> Input Data File smaller than expected:\n"
            "     Expected  78635 I*4s, found    250 I*4s... CAUTION!\n"
            "     \"TLPDAT\" is cut short: open it in the editor (\"M\"), check every page and\n"
            "     save it.\n" +
                note + kStopLine);
  std::string diagnostics = qtest::slurp("Diagnostics.qrpt");
  diagnostics.erase(std::remove(diagnostics.begin(), diagnostics.end(), '\r'), diagnostics.end());
  const std::size_t title = diagnostics.find("Mooring Capacity: 149 lines");
  const std::size_t named = diagnostics.find(note);
  EXPECT_LT(title, named) << diagnostics;
  EXPECT_LT(named, diagnostics.find("Input Data File smaller than expected")) << diagnostics;
  EXPECT_EQ(named, diagnostics.rfind(note)) << diagnostics;  // once
  for (const std::string& name : reports) EXPECT_EQ(qtest::slurp(name), "earlier " + name + "\r\n") << name;
  EXPECT_EQ(qtest::slurp("td_aux/WavSpec.kvsm"), "earlier\r\n");
  EXPECT_FALSE(has(errors(), "notes.qrpt"));
  // Without earlier reports nothing is said.
  fresh_run();
  for (const std::string& name : reports) fs::remove(name);
  fs::remove_all("td_aux");
  EXPECT_EQ(run_analysis_program(table()), 1);
  EXPECT_FALSE(has(errors(), "earlier run")) << errors();
}

// A run whose case loads says the same first (it could yet be stopped or
// killed before it clears them), then clears them, naming each.
TEST_F(AnalysisProgramTest, TheTranscriptNamesAnEarlierRunsReportsBeforeTheCaseIsRead) {
  case_file([](TPCM&) {});
  write_text("SNAPOUT.qrpt", "earlier\r\n");
  write_text("LINEANG", "earlier\r\n");
  AnalysisPhases p = table();
  std::string at_analysis;
  p.QSTAT = [&at_analysis] { at_analysis = qtest::slurp("Diagnostics.qrpt"); };
  EXPECT_EQ(run_analysis_program(p), 0);
  const std::string note =
      " >>> The reports in this directory are an earlier run's (this run wrote none):\r\n"
      "     \"SNAPOUT.qrpt\", \"LINEANG\"\r\n";
  const std::string removed =
      " >>> Removed \"SNAPOUT.qrpt\", left by an earlier run.\r\n"
      " >>> Removed \"LINEANG\", left by an earlier run.\r\n";
  // Already in the file while the analysis runs, as a kill would leave it.
  const std::size_t named = at_analysis.find(note);
  ASSERT_NE(named, std::string::npos) << at_analysis;
  EXPECT_LT(at_analysis.find("Mooring Capacity: 149 lines"), named);
  EXPECT_LT(named, at_analysis.find(removed));
  EXPECT_TRUE(qtest::slurp("Diagnostics.qrpt").starts_with(at_analysis));
  EXPECT_EQ(errors(), "");
  // A directory without them: nothing is said.
  fresh_run();
  for (const auto& e : fs::directory_iterator("."))
    if (e.path().filename() != "TLPDAT") fs::remove_all(e.path());
  EXPECT_EQ(run_analysis_program(table()), 0);
  EXPECT_FALSE(has(qtest::slurp("Diagnostics.qrpt"), "earlier run")) << qtest::slurp("Diagnostics.qrpt");
}

// While another program holds the working directory (here the test holds
// its lock), a run stops at once with the finding on standard error and
// status 1, and changes nothing in the directory: no file written, removed
// or touched, no transcript.
TEST_F(AnalysisProgramTest, ARunInADirectoryAnotherProgramHoldsChangesNothing) {
  case_file([](TPCM&) {});
  write_text("TLPOUT.qrpt", "earlier\r\n");
  write_text("Diagnostics.qrpt", "the other program's\r\n");
  qio::DirectoryLock other;
  ASSERT_EQ(other.take(), qio::DirectoryLock::State::Held);
  // Every entry with its time of change, and each file's bytes.
  const auto times = [] {
    std::map<std::string, long long> t;
    for (const auto& e : fs::recursive_directory_iterator("."))
      t[e.path().generic_string()] = e.last_write_time().time_since_epoch().count();
    return t;
  };
  const std::map<std::string, long long> times_before = times();
  const qtest::FileSet before = qtest::files_of(".");
  EXPECT_EQ(run_analysis_program(table()), 1);
  EXPECT_TRUE(rec.calls.empty());
  EXPECT_EQ(times(), times_before);
  EXPECT_TRUE(qtest::same_files(qtest::files_of("."), before, qtest::Clock::compared));
  EXPECT_EQ(errors(),
            " ++> Another Quelda program is working in this directory (it holds\n"
            "     \".quelda.lock\"): this run stops and changes nothing.  Run quelda-run again\n"
            "     once that program has ended, or run this case in a directory of its own.\n");
  // Released, the directory is the run's; the lock file goes with the run.
  other.release();
  fresh_run();
  EXPECT_EQ(run_analysis_program(table()), 0);
  EXPECT_FALSE(fs::exists(".quelda.lock"));
}

// A lock that cannot be taken keeps no second program out: the run stops
// at once with a finding that says why on standard error, status 1, and
// changes nothing in the directory (no transcript, no file removed, the
// odd file left as it is).  Each name is made as a hostile directory would
// hold it: a directory, a link (to a file, to nothing).  (A FIFO is tried
// with the program itself, in a process of its own: a run that waited on it
// would hang this one.)
TEST_F(AnalysisProgramTest, ALockThatCannotBeTakenStopsTheRunChangingNothing) {
  struct Case {
    const char* what;
    void (*make)();
  };
  const Case cases[] = {
      {"a directory", [] { fs::create_directory(".quelda.lock"); }},
      {"a symbolic link", [] { fs::create_symlink("TLPOUT.qrpt", ".quelda.lock"); }},
      {"a symbolic link", [] { fs::create_symlink("nowhere", ".quelda.lock"); }},
  };
  const auto listing = [] {
    std::vector<std::string> files;
    for (const auto& e : fs::recursive_directory_iterator("."))
      files.push_back(e.path().string() + " " + std::to_string(static_cast<int>(e.symlink_status().type())) + " " +
                      std::to_string(e.symlink_status().type() == fs::file_type::symlink
                                         ? 0
                                         : e.last_write_time().time_since_epoch().count()) +
                      " " + (e.is_regular_file() && !e.is_symlink() ? qtest::slurp(e.path()) : std::string()));
    std::sort(files.begin(), files.end());
    return files;
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    fresh_run();
    fs::remove_all(".quelda.lock");
    case_file([](TPCM&) {});
    write_text("TLPOUT.qrpt", "earlier\r\n");
    c.make();
    const std::vector<std::string> before = listing();
    EXPECT_EQ(run_analysis_program(table()), 1);
    EXPECT_TRUE(rec.calls.empty());
    EXPECT_EQ(listing(), before);
    EXPECT_FALSE(fs::exists("Diagnostics.qrpt"));
    // The refusal, broken as every finding is, at 80 columns.
    EXPECT_EQ(errors(), qio::text_in_columns(std::string(" ++> The lock of this directory cannot be taken: "
                                                         "\".quelda.lock\" is ") +
                                             c.what +
                                             ". This run stops and changes nothing, as it could not keep another "
                                             "program out.  Remove what stands in the lock file's place (the lock "
                                             "is an empty file that Quelda programs make and remove), or run this "
                                             "case in a directory of its own.") +
                            "\n");
  }
  // The name mended, the run goes.
  fresh_run();
  fs::remove_all(".quelda.lock");
  EXPECT_EQ(run_analysis_program(table()), 0);
  EXPECT_FALSE(fs::exists(".quelda.lock"));
}

// A run in a directory where its user can make no file (one it may read
// only) stops as above, and says what is true: nothing stands in the lock
// file's place, but no file can be made there.
TEST_F(AnalysisProgramTest, ARunWhereNoFileCanBeMadeSaysSo) {
  if (::geteuid() != 0) GTEST_SKIP() << "needs the superuser, to run as another user";
  case_file([](TPCM&) {});
  fs::permissions(".", fs::perms(0755));
  int said[2];
  ASSERT_EQ(::pipe(said), 0);
  const int status = qtest::as_nobody([&] {
    const int stop = run_analysis_program(table());
    const std::string text = errors();
    (void)!::write(said[1], text.data(), text.size());
    return stop;
  });
  ::close(said[1]);
  std::string text;
  char buf[512];
  for (ssize_t n; (n = ::read(said[0], buf, sizeof buf)) > 0;) text.append(buf, static_cast<std::size_t>(n));
  ::close(said[0]);
  if (status < 0) GTEST_SKIP() << "cannot run as the user nobody";
  EXPECT_EQ(status, 1);
  EXPECT_EQ(text,
            qio::text_in_columns(std::string(" ++> The lock of this directory cannot be taken: \".quelda.lock\" "
                                             "cannot be made: ") +
                                 std::strerror(EACCES) +
                                 ". This run stops and changes nothing, as it could not keep another program "
                                 "out.  Nothing stands in the lock file's place, but no file can be made "
                                 "there: run this case in a directory where this user can make files.") +
                "\n");
  EXPECT_FALSE(fs::exists(".quelda.lock"));
}

// Where the file system keeps no locks at all (NFS without its lock
// service, some FUSE and SMB mounts: flock fails with ENOLCK, EOPNOTSUPP or
// EINVAL), no program could ever be kept out and refusing would stop every
// run there: the run goes on, says so on standard error at once and in its
// transcript right after the title (so that the warning count at the end
// names it), and leaves no lock file.  Any other failure to lock refuses the
// run, changing nothing.
TEST_F(AnalysisProgramTest, OnAFileSystemWithoutLocksTheRunGoesOnAndSaysSo) {
  struct Case {
    int err;
    bool goes;
  };
  const Case cases[] = {{ENOLCK, true}, {EOPNOTSUPP, true}, {EINVAL, true}, {EIO, false}};
  auto refused = std::make_unique<qtest::RefusedLocks>(0);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.err);
    fresh_run();
    for (const auto& e : fs::directory_iterator(".")) fs::remove_all(e.path());
    case_file([](TPCM&) {});
    rec.calls.clear();
    refused->refuse_with(c.err);
    const std::string why = std::string("\".quelda.lock\" cannot be locked: ") + std::strerror(c.err) + ".";
    if (!c.goes) {
      EXPECT_EQ(run_analysis_program(table()), 1);
      EXPECT_TRUE(rec.calls.empty());
      EXPECT_TRUE(qio::unwrapped(errors()).starts_with(" ++> The lock of this directory cannot be taken: " + why +
                                                       " This run stops and changes nothing"))
          << errors();
      EXPECT_FALSE(fs::exists("Diagnostics.qrpt"));
      EXPECT_FALSE(fs::exists(".quelda.lock"));
      continue;
    }
    const std::string warning = qio::text_in_columns(
                                    " ++> Warning: the lock of this directory cannot be taken: " + why +
                                    " The file system keeps no locks: this run goes on "
                                    "unguarded.  Start no other Quelda program in this directory "
                                    "until it ends.") +
                                "\n";
    EXPECT_EQ(run_analysis_program(table()), 0) << errors();
    EXPECT_EQ(rec.calls, std::vector<std::string>{"QSTAT"});
    EXPECT_TRUE(errors().starts_with(warning)) << errors();
    EXPECT_TRUE(has(errors(), " >>> The analysis ended normally; \"Diagnostics.qrpt\" holds 1 warning:\n" + warning))
        << errors();
    std::string transcript = qtest::slurp("Diagnostics.qrpt");
    std::erase(transcript, '\r');
    const std::size_t title = transcript.find("Mooring Capacity: 149 lines");
    const std::size_t said = transcript.find(warning);
    EXPECT_LT(title, said) << transcript;
    EXPECT_NE(said, std::string::npos) << transcript;
    EXPECT_EQ(said, transcript.rfind(warning));
    EXPECT_TRUE(fs::exists("TLPOUT.qrpt"));
    EXPECT_FALSE(fs::exists(".quelda.lock"));
  }
  refused.reset();
  // The lock back, the run holds its directory and says nothing of it.
  fresh_run();
  EXPECT_EQ(run_analysis_program(table()), 0);
  EXPECT_FALSE(has(errors(), "lock")) << errors();
  EXPECT_FALSE(has(qtest::slurp("Diagnostics.qrpt"), "lock")) << qtest::slurp("Diagnostics.qrpt");
}

// A transcript that could not be written whole is not pointed to.
TEST_F(AnalysisProgramTest, ATranscriptThatCouldNotBeWrittenIsNotPointedTo) {
  if (!std::filesystem::exists("/dev/full")) GTEST_SKIP() << "no /dev/full here";
  case_file([](TPCM&) {});
  fs::create_symlink("/dev/full", "Diagnostics.qrpt");
  EXPECT_EQ(run_analysis_program(table()), 1);
  EXPECT_TRUE(has(errors(), " ++> Write failure on file Diagnostics.qrpt: No space left on device\n")) << errors();
  EXPECT_FALSE(has(errors(), "see \"Diagnostics.qrpt\"")) << errors();
}

// Standard error names the fatal finding, not the warning beside it.
TEST_F(AnalysisProgramTest, AFatalPreRunFindingStopsBeforeTheAnalysis) {
  case_file([](TPCM& t) {
    t.DRAFT() = t.DEPTH;
    t.NUMTAB() = 89;
  });
  const std::string saved = qtest::slurp("TLPDAT");
  EXPECT_EQ(run_analysis_program(table()), 1);
  EXPECT_TRUE(rec.calls.empty());
  EXPECT_FALSE(fs::exists("TLPOUT.qrpt"));
  const std::string diagnostics = qtest::slurp("Diagnostics.qrpt");
  EXPECT_TRUE(has(diagnostics, " ++> Fatal Warning: A vessel draft exceeds water depth."));
  EXPECT_TRUE(has(diagnostics, " ++> Warning: Specified table size (89) is less than optimum."));
  EXPECT_FALSE(has(diagnostics, "Normal program termination"));
  // The finding, with the line that names the items where it is mended.
  EXPECT_EQ(errors(),
            " ++> Fatal Warning: A vessel draft exceeds water depth.\n"
            "     Mean vessel draft: page 7 item 10; site water depth: page 1 item 4.\n" +
                kStopLine);
  EXPECT_TRUE(qtest::same_bytes("TLPDAT", qtest::slurp("TLPDAT"), saved));
}

// One bad word of each kind (a value that is not a number, a length beyond any
// structure, a coordinate far beyond the site, counts and a switch outside their
// values) is one fatal finding naming the item and its page, before any
// other check and before the analysis.
TEST_F(AnalysisProgramTest, AWordOutsideItsValuesIsAFatalFindingNamingItsItemAndPage) {
  struct Case {
    const char* name;
    void (*change)(TPCM&);
    std::string finding;
  };
  // clang-format off
  const Case cases[] = {
      {"depth not a number", [](TPCM& t) { t.DEPTH = std::numeric_limits<float>::quiet_NaN(); },
       " ++> Fatal Warning: Site water depth (DEPTH) on page 1 item 4 is NaN;\n"
       "     it must be a finite number from 0.01 ft to 40000 ft.\n"},
      {"infinite wave period", [](TPCM& t) { t.T[4] = std::numeric_limits<float>::infinity(); },
       " ++> Fatal Warning: Wave periods (T(5)) on page 17 item 2 is Infinity;\n"
       "     it must be a finite number from -1000 seconds to 1000 seconds, and if\n"
       "     positive at least 0.1 seconds.\n"},
      {"draft of 200 km", [](TPCM& t) { t.DRAFT() = 2.0e5f; },
       qio::text_in_columns(" ++> Fatal Warning: Mean vessel draft (DRAFT) on page 2 item 10 is 200000.00 ft;\n"
                            "     it must be a finite number of at least -100000 ft and less than 1000 ft, and if "
                            "positive at least 0.01 ft (less than the water depth: the hull floats above the sea "
                            "floor).\n")},
      {"fairlead 201 km out", [](TPCM& t) { t.RFLD[2][0] = 2.01e5f; },
       qio::text_in_columns(" ++> Fatal Warning: Fairlead coordinates of the lines (RFLD(1,3)) on page 3 item 3 "
                            "is 201000 ft;\n"
                            "     it must be a finite number from -900 ft to 900 ft (three times the larger of the "
                            "waterline length and beam from the centre of gravity).\n")},
      {"wedges beyond the integer range", [](TPCM& t) { t.NA = std::numeric_limits<std::int32_t>::max(); },
       " ++> Fatal Warning: Number of angular wedges (NA) on page 18 is 2147483647;\n"
       "     it must be a whole number from 0 to 36.\n"},
      {"zero line number", [](TPCM& t) { t.LINTYP[0][2] = 0; },
       " ++> Fatal Warning: Line numbers of each line type (LINTYP(3,1)) on page 3 is 0;\n"
       "     it must be a whole number from 1 to 150.\n"},
      {"thirteen regular-wave headings", [](TPCM& t) { t.NDIR = 13; },
       " ++> Fatal Warning: Number of regular-wave headings (NDIR) on page 17 is 13;\n"
       "     it must be a whole number from 0 to 12.\n"},
      {"swell switch with a flipped byte", [](TPCM& t) { t.LSWELL = 1962934273; },
       " ++> Fatal Warning: Simulate swell (LSWELL) on page 19 item 1 is 1962934273;\n"
       "     it must be one of 0, 1.\n"},
  };
  // clang-format on
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    reset_all();
    rec.calls.clear();
    err_.str("");
    case_file(c.change);
    EXPECT_EQ(run_analysis_program(table()), 1);
    EXPECT_TRUE(rec.calls.empty());
    const std::string diagnostics = qtest::slurp("Diagnostics.qrpt");
    std::string lines = diagnostics;
    lines.erase(std::remove(lines.begin(), lines.end(), '\r'), lines.end());
    EXPECT_TRUE(has(lines, "\n" + c.finding)) << lines;
    // The one finding: the other checks do not run on the bad word.
    EXPECT_EQ(lines.find("Fatal Warning"), lines.rfind("Fatal Warning"));
    // Standard error gives the finding itself before the stop line.
    EXPECT_EQ(errors(), c.finding + kStopLine);
  }
}

// With several fatal findings standard error gives the first and says how
// many the transcript holds; with one it says nothing more.
TEST_F(AnalysisProgramTest, StandardErrorCountsTheFatalFindingsItDoesNotShow) {
  case_file([](TPCM& t) {
    t.DEPTH = std::numeric_limits<float>::quiet_NaN();
    t.T[4] = std::numeric_limits<float>::infinity();
    t.NDIR = 13;
  });
  EXPECT_EQ(run_analysis_program(table()), 1);
  EXPECT_TRUE(rec.calls.empty());
  const std::string diagnostics = qtest::slurp("Diagnostics.qrpt");
  std::size_t fatal = 0;
  for (std::size_t at = diagnostics.find("++> Fatal Warning"); at != std::string::npos;
       at = diagnostics.find("++> Fatal Warning", at + 1))
    ++fatal;
  EXPECT_EQ(fatal, 3u);
  EXPECT_EQ(errors(),
            " ++> Fatal Warning: Site water depth (DEPTH) on page 1 item 4 is NaN;\n"
            "     it must be a finite number from 0.01 ft to 40000 ft.\n"
            "     The first of 3 fatal findings; \"Diagnostics.qrpt\" gives the other 2.\n" +
                kStopLine);
}

TEST_F(AnalysisProgramTest, ACurrentOnATankerModelThisEditionLacksIsRefused) {
  case_file([](TPCM& t) {
    t.LCURNT = 1;
    t.CURSPD = 2.0f;
    t.LCBARG() = 6 * 273;  // OCIMF tanker in all three components
  });
  EXPECT_EQ(run_analysis_program(table()), 1);
  EXPECT_TRUE(rec.calls.empty());
  EXPECT_FALSE(fs::exists("TLPOUT.qrpt"));
  // A finding that names the page and the item, as the range checks give one.
  const std::string finding =
      " ++> Fatal Warning: Current force model (LCBARG) on page 10 is 6,\n"
      "     \"OCIMF Tanker '77\", for the x force;\n"
      "     it must be a model this edition can evaluate: it lacks the coefficient sets\n"
      "     CNV110 to CNV300, CYL105 to CYL300.\n";
  EXPECT_TRUE(has(qtest::slurp("Diagnostics.qrpt"), finding.substr(0, finding.find('\n'))));
  EXPECT_EQ(errors(), finding + kStopLine);
}

TEST_F(AnalysisProgramTest, ATankerModelOfASwitchedOffCurrentIsNoObstacle) {
  case_file([](TPCM& t) {
    t.LCURNT = 0;
    t.LCBARG() = 6 * 273;
  });
  EXPECT_EQ(run_analysis_program(table()), 0);
}

TEST_F(AnalysisProgramTest, AMissingPhaseStopsTheRunAndIsNamed) {
  case_file([](TPCM&) {});
  AnalysisPhases p = table();
  p.QSTAT = nullptr;
  EXPECT_EQ(run_analysis_program(p), 1);
  const std::string diagnostics = qtest::slurp("Diagnostics.qrpt");
  EXPECT_EQ(last_line(diagnostics), " ++> FATAL error: QSTAT is not yet in this build");
  EXPECT_TRUE(fs::exists("TLPOUT.qrpt"));  // the line statics ran before it
  EXPECT_EQ(errors(), " ++> FATAL error: QSTAT is not yet in this build\n" + kStopLine);
}

// A fatal message written with two blanks before its marker (as the
// spectrum's roundoff check writes it) is still the finding, not the warning
// before it.
TEST_F(AnalysisProgramTest, AFatalMessageWithOtherBlanksIsTheFinding) {
  case_file([](TPCM&) {});
  AnalysisPhases p = table();
  p.QSTAT = [] {
    qio::write_line(tpcm().EDUNIT, " ++> Warning: a harmless finding.");
    qio::write_line(tpcm().EDUNIT, "  ++> FATAL error: unfixable roundoff error in JONSVAL");
    qio::write_line(tpcm().EDUNIT, " ++> Warning: a later harmless finding.");
    qio::stop_program(qio::kExitError);
  };
  EXPECT_EQ(run_analysis_program(p), 1);
  EXPECT_EQ(errors(), "  ++> FATAL error: unfixable roundoff error in JONSVAL\n" + kStopLine);
}

// The tendon displacement check marks its stop with " ###>>> ": that is the
// finding, not the warning before it.
TEST_F(AnalysisProgramTest, TheDisplacementCheckIsTheFindingNotTheWarningBeforeIt) {
  case_file([](TPCM&) {});
  AnalysisPhases p = table();
  p.QSTAT = [] {
    qio::write_line(tpcm().EDUNIT, " ++> Warning: A vessel beam, length, draft,");
    qio::write_line(tpcm().EDUNIT, "     or displacement is nonpositive.");
    qio::write_line(tpcm().EDUNIT, "");
    qio::write_line(tpcm().EDUNIT, " ###>>> Displacement less than vertical mooring load!.");
    qio::write_line(tpcm().EDUNIT, "        Inspect input file and re-submit.");
    qio::write_line(tpcm().EDUNIT, "");
    qio::stop_program(qio::kExitError);
  };
  EXPECT_EQ(run_analysis_program(p), 1);
  EXPECT_EQ(errors(), " ###>>> Displacement less than vertical mooring load!.\n"
                      "        Inspect input file and re-submit.\n" + kStopLine);
}

TEST_F(AnalysisProgramTest, AFaultInAPhaseStopsWithStatusOneAndKeepsTheTranscript) {
  case_file([](TPCM&) {});
  AnalysisPhases p = table();
  p.QSTAT = [] { throw std::out_of_range("index 151 of 150"); };
  EXPECT_EQ(run_analysis_program(p), 1);
  EXPECT_TRUE(has(qtest::slurp("Diagnostics.qrpt"), ">>> Preparing level  1 interpolation table"));
  EXPECT_FALSE(qio::is_open(qio::kServerUnit));
  EXPECT_EQ(errors(), " +=> Internal error: index 151 of 150\n" + kStopLine);
}

// A fairlead that a search carries outside the line tables' vertical span
// ends the attempt: the run analyses the case again from the line statics,
// from the case as loaded, with the span stretched by what the fairlead
// needed, read on the tables' extrapolation (here 3 times, beyond the 1.6
// a doubled span holds with a quarter in hand: twice the square of 3 / 1.6,
// 7.03 times, in whole hundredths), each attempt noted in the transcript
// with page 4's item.
TEST_F(AnalysisProgramTest, AFairleadOutsideTheSpanStartsTheAnalysisAgainOverAWiderSpan) {
  case_file([](TPCM& t) { t.ZSPAN = 1.0f; });
  AnalysisPhases p = table();
  std::vector<float> spans;
  std::vector<float> drafts;
  const AnalysisPhases builtin = builtin_analysis_phases();
  p.MRSTAT = [&] {
    spans.push_back(tpcm().ZSPAN);
    drafts.push_back(tpcm().DRAFT());
    // The attempt works on the case record as a run does.
    tpcm().DRAFT() += 1.0f;
    if (spans.size() < 3) throw lspan::SpanLeft{3.0f};
    builtin.MRSTAT();
  };
  EXPECT_EQ(run_analysis_program(p), 0) << errors();
  ASSERT_EQ(spans.size(), 3u);
  const float stretch = 2.0f * (3.0f / 1.6f) * (3.0f / 1.6f);
  EXPECT_FLOAT_EQ(spans[1], std::ceil(stretch * spans[0] * 100.0f) / 100.0f);
  EXPECT_FLOAT_EQ(spans[2], std::ceil(stretch * spans[1] * 100.0f) / 100.0f);
  EXPECT_EQ(drafts, std::vector<float>(3, drafts[0]));
  EXPECT_EQ(rec.calls, (std::vector<std::string>{"QSTAT"}));
  const std::string diagnostics = qtest::slurp("Diagnostics.qrpt");
  EXPECT_TRUE(has(diagnostics, " ++> Notice: A fairlead left the vertical interpolation span of the line tables,\r\n"
                               "     page 4, item 7 (Vertical span of the layers), of" +
                                   qio::fmt_f(spans[0], 8, 2) + " ft;\r\n"
                                   "     the analysis starts again with a span of" + qio::fmt_f(spans[1], 8, 2) +
                                   " ft.\r\n"));
  EXPECT_EQ(last_line(diagnostics), " >>> Normal program termination in Quelda");
  EXPECT_FALSE(lspan::growth_allowed());
}

// A warning the attempts the run abandons give, which the last attempt does
// not give, holds for no report: given by the first attempt and again by the
// second (dropped there as a repeat), or given twice by the first at two
// lines (both dropped by the second).  Standard error counts and quotes the
// last attempt's warning alone, and the transcript notes each line of the
// abandoned one.
TEST_F(AnalysisProgramTest, AWarningOfAbandonedAttemptsAloneIsNeitherCountedNorQuoted) {
  struct Case {
    const char* name;
    int times;  // how often each abandoned attempt gives the warning
    const char* note;
  } const cases[] = {
      {"given by each abandoned attempt", 1, " ++> Note: The warning at line "},
      {"given twice by each abandoned attempt", 2, " ++> Note: The warnings at lines "},
  };
  const AnalysisPhases builtin = builtin_analysis_phases();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    fresh_run();
    case_file([](TPCM& t) { t.ZSPAN = 1.0f; });
    AnalysisPhases p = table();
    int attempt = 0;
    p.MRSTAT = [&] {
      const int ed = tpcm().EDUNIT;
      if (++attempt < 3) {
        for (int k = 0; k < c.times; ++k) {
          qio::write_line(ed, " ++> Warning: Given by the attempts the run abandons.");
          qio::write_line(ed, "");
        }
        throw lspan::SpanLeft{3.0f};
      }
      qio::write_line(ed, " ++> Warning: Given by the last attempt.");
      qio::write_line(ed, "");
      builtin.MRSTAT();
    };
    EXPECT_EQ(run_analysis_program(p), 0) << errors();
    EXPECT_EQ(attempt, 3);
    EXPECT_EQ(errors(),
              " >>> The analysis ended normally; \"Diagnostics.qrpt\" holds 1 warning:\n"
              " ++> Warning: Given by the last attempt.\n");
    const std::string diagnostics = qtest::slurp("Diagnostics.qrpt");
    const std::string abandoned = " ++> Warning: Given by the attempts";
    std::vector<long> lines;  // the transcript lines that open it
    for (std::size_t at = diagnostics.find(abandoned); at != std::string::npos;
         at = diagnostics.find(abandoned, at + 1)) {
      const auto before = diagnostics.begin() + static_cast<std::ptrdiff_t>(at);
      lines.push_back(std::count(diagnostics.begin(), before, '\n') + 1);
    }
    ASSERT_EQ(lines.size(), static_cast<std::size_t>(c.times)) << diagnostics;
    std::string named = c.note + std::to_string(lines[0]);
    if (lines.size() == 2) named += " and " + std::to_string(lines[1]);
    EXPECT_TRUE(has(diagnostics, named + " of this transcript")) << diagnostics;
  }
}

// A case that needs more than a tenth of the water depth, or more than six
// attempts, stops with the finding that names page 4's span item, the span
// of the last attempt and the span it needed, within 80 columns.
TEST_F(AnalysisProgramTest, ASpanBeyondWhatTheRunGrantsStopsNamingPageFoursItem) {
  case_file([](TPCM&) {});
  AnalysisPhases p = table();
  std::vector<float> spans;
  float depth = 0.0f;
  p.MRSTAT = [&] {
    spans.push_back(tpcm().ZSPAN);
    depth = tpcm().DEPTH;
    throw lspan::SpanLeft{3.0f};
  };
  EXPECT_EQ(run_analysis_program(p), 1);
  ASSERT_FALSE(spans.empty());
  const float needed = std::ceil(3.75f * spans.back() * 100.0f) / 100.0f;
  EXPECT_TRUE(spans.size() == 6u || needed > 0.1f * depth) << spans.size();
  for (float s : spans) EXPECT_LE(s, 0.1f * depth);
  const std::string finding =
      " ++> FATAL error: A fairlead leaves the vertical interpolation span of the line\n"
      "     tables, page 4, item 7 (Vertical span of the layers), at" +
      qio::fmt_f(spans.back(), 8, 2) + " ft;\n     a span of at least" + qio::fmt_f(needed, 8, 2) +
      " ft is needed.\n";
  EXPECT_EQ(errors(), finding + kStopLine);
  const std::string said = errors();
  for (std::size_t at = 0, end; (end = said.find('\n', at)) != std::string::npos; at = end + 1)
    EXPECT_LE(end - at, 80u) << said.substr(at, end - at);
  EXPECT_TRUE(rec.calls.empty());
  EXPECT_FALSE(lspan::growth_allowed());
}

TEST_F(AnalysisProgramTest, AFreeFloatingPreparationEndsTheRunAsPlanned) {
  case_file([](TPCM& t) {
    t.WriteAuxDatFiles() = 1;
    t.noMoor = 1;
  });
  AnalysisPhases p = table();
  const AnalysisPhases fakes = rec.table();
  p.InitVesselAndWaves = fakes.InitVesselAndWaves;
  p.WRITE_KIVRA_DATA = fakes.WRITE_KIVRA_DATA;
  p.COFLD = fakes.COFLD;
  p.WRITE_KIVRA_ENV_DATA = fakes.WRITE_KIVRA_ENV_DATA;
  p.WRITE_KIVRA_VESL_DATA = fakes.WRITE_KIVRA_VESL_DATA;
  EXPECT_EQ(run_analysis_program(p), 0);
  EXPECT_EQ(rec.names(), (std::vector<std::string>{"InitVesselAndWaves", "WRITE_KIVRA_DATA", "VESL1", "COFLD",
                                                   "WRITE_KIVRA_ENV_DATA", "WRITE_KIVRA_VESL_DATA"}));
  EXPECT_TRUE(fs::exists("td_aux/auxDirFlag"));
  EXPECT_FALSE(fs::exists("TLPOUT.qrpt"));
  EXPECT_EQ(errors(), "");
}

// A run is successful only when its reports hold numbers: the first report
// line with a value that is not finite is named and the run stops, before the
// closing message.  The infinite period of the spectra table's zero-frequency
// row is a value; the case's own texts are no numbers, whatever words they
// hold.
TEST_F(AnalysisProgramTest, AReportHoldingANonFiniteValueStopsTheRun) {
  const float nan = std::numeric_limits<float>::quiet_NaN();
  const float inf = std::numeric_limits<float>::infinity();
  using Line = std::function<std::string()>;  // formatted by the run as it writes the line
  const auto text = [](std::string t) -> Line { return [t] { return t; }; };
  const auto field = [](const char* label, float v) -> Line {
    return [label, v] { return qio::format("(1X,A,F10.2)", {label, v}); };
  };
  const auto spectra_row = [inf]() -> Line { return [inf] { return qio::format("(1X,G10.4,A,G10.4)", {inf, "\t", 0.0f}); }; };
  const std::vector<Line> titles = {text("     NaN Shan basin TLP"), text("     Infinity field TLP"),
                                    text("     Inf. study: four-column TLP")};
  const auto join = [](std::vector<Line> a, const std::vector<Line>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
  };
  struct Case {
    const char* file;
    std::vector<Line> lines;
    int status;
    std::size_t line;  // the line named (status 1)
  } const cases[] = {
      {"MEANOUT.qrpt", {text(" Mean offset"), field("Surge", nan)}, 1, 2},
      {"MEANOUT.qrpt", {field("Surge", -inf)}, 1, 1},
      {"LF_SpecDat.qrpt", {text(" T (sec)  \t"), text(""), spectra_row()}, 0, 0},
      {"LF_SpecDat.qrpt", {text(" T (sec)  \t"), text(""), text(" 0.000"), spectra_row()}, 1, 4},
      {"MEANOUT.qrpt", join(titles, {field("Surge", 1.5f)}), 0, 0},
      {"MEANOUT.qrpt", join(join(titles, {field("Surge", nan)}), titles), 1, 4},
  };
  for (const Case& c : cases) {
    std::vector<std::string> written;
    SCOPED_TRACE(std::string(c.file) + " case " + std::to_string(&c - cases));
    reset_all();
    for (const char* name : {"Diagnostics.qrpt", "MEANOUT.qrpt", "LF_SpecDat.qrpt"}) std::filesystem::remove(name);
    case_file([](TPCM&) {});
    AnalysisPhases p = table();
    p.QSTAT = [&c, &written] {
      ASSERT_EQ(qio::open_unit(77, c.file, qio::Form::Text, qio::Mode::Write), 0);
      for (const Line& l : c.lines) {
        written.push_back(l());
        qio::write_line(77, written.back());
      }  // left open: the run flushes it
    };
    const std::size_t before = errors().size();
    EXPECT_EQ(run_analysis_program(p), c.status);
    const std::string diagnostics = qtest::slurp("Diagnostics.qrpt");
    if (c.status == 0) {
      EXPECT_EQ(last_line(diagnostics), " >>> Normal program termination in Quelda");
      EXPECT_FALSE(has(errors().substr(before), "++> A value")) << errors().substr(before);
      EXPECT_FALSE(has(errors().substr(before), "The analysis stopped")) << errors().substr(before);
      continue;
    }
    ASSERT_GE(written.size(), c.line);
    const std::string& bad = written[c.line - 1];
    const std::string named = " ++> A value that is not a number in " + std::string(c.file) + ", line " +
                              std::to_string(c.line) + ":\n" + bad + "\n";
    EXPECT_EQ(errors().substr(before), named + kStopLine);
    EXPECT_TRUE(has(diagnostics, named.substr(0, named.find('\n')) + "\r\n" + bad + "\r\n"));
    EXPECT_FALSE(has(diagnostics, "Normal program termination"));
  }
}

// A run is successful only when every field of its reports shows its value:
// each field too narrow for its value and each number run into the one
// before it is named in a line of its own (report, line, column, and the
// input it shows where the report says), in the transcript and on standard
// error, after every report is written, and the run stops.  Standard error
// names the first twenty and says how many more the transcript names.
TEST_F(AnalysisProgramTest, AReportFieldThatCannotShowItsValueStopsTheRun) {
  struct Case {
    const char* what;
    int fields;  // written in the phase
    std::vector<std::string> named;  // the lines of the finding, in the transcript
  } const cases[] = {
      {"one overflow and one pair run together",
       1,
       {" ++> 2 fields of the reports cannot show their values:",
        "     MEANOUT.qrpt, line 2, column 39: a value too wide for its field (\"****\");\n"
        "     Storm duration: page 21 item 13.",
        "     MEANOUT.qrpt, line 3, column 22: two numbers run together\n"
        "     (\"419.7710000.00\")."}},
      {"many overflows", 25, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    reset_all();
    for (const char* name : {"Diagnostics.qrpt", "MEANOUT.qrpt"}) std::filesystem::remove(name);
    case_file([](TPCM&) {});
    AnalysisPhases p = table();
    p.QSTAT = [&c] {
      ASSERT_EQ(qio::open_unit(77, "MEANOUT.qrpt", qio::Form::Text, qio::Mode::Write), 0);
      qio::write_line(77, " Mean offset");
      for (int k = 0; k < c.fields; ++k)
        qio::fwrite(77, "(7X,'Most probable extreme (MPE) in ',F4.1,' hr. storm')",
                    {qio::Item::shown(1000.0f, "Storm duration: page 21 item 13")});
      if (c.fields == 1) qio::write_line(77, "  1  Tendon  " + qio::fmt_f(419.77, 8, 2) + qio::fmt_f(10000.0, 8, 2));
    };
    const std::size_t before = errors().size();
    EXPECT_EQ(run_analysis_program(p), 1);
    const std::string told = errors().substr(before);
    const std::string diagnostics = qtest::slurp("Diagnostics.qrpt");
    EXPECT_FALSE(has(diagnostics, "Normal program termination"));
    EXPECT_TRUE(has(told, kStopLine)) << told;
    if (!c.named.empty()) {
      std::string lines, crlf;
      for (const std::string& l : c.named) {
        lines += l + "\n";
        crlf += qtest::replaced(l, "\n", "\r\n") + "\r\n";
      }
      EXPECT_EQ(told, lines + kStopLine);
      EXPECT_TRUE(has(diagnostics, crlf)) << diagnostics;
      continue;
    }
    const std::string head = " ++> " + std::to_string(c.fields) + " fields of the reports cannot show their values:\n";
    EXPECT_EQ(told.substr(0, head.size()), head);
    EXPECT_TRUE(has(told, "     MEANOUT.qrpt, line 21, column 39:")) << told;  // the twentieth
    EXPECT_FALSE(has(told, "     MEANOUT.qrpt, line 22, column 39:")) << told;
    EXPECT_TRUE(has(told, "     and 5 more: \"Diagnostics.qrpt\" names every one.\n" + kStopLine)) << told;
    EXPECT_TRUE(has(diagnostics, "     MEANOUT.qrpt, line 26, column 39:")) << diagnostics;
  }
}

// Without its transcript the run says why on standard error, with the
// system's reason, and ends at once: no prompt, no answer read, and no
// pointer to the transcript it could not make.
TEST_F(AnalysisProgramTest, WithoutItsTranscriptTheRunStopsWithTheReasonAndAsksNothing) {
  struct Case {
    const char* what;
    const char* reason;
  };
  for (const Case& c : {Case{"directory", "Is a directory"}, Case{"link into no directory", "No such file or directory"}}) {
    SCOPED_TRACE(c.what);
    fresh_run();
    fs::remove_all("Diagnostics.qrpt");
    case_file([](TPCM&) {});
    if (std::string(c.what) == "directory")
      fs::create_directory("Diagnostics.qrpt");
    else
      fs::create_symlink("no-such-directory/Diagnostics.qrpt", "Diagnostics.qrpt");
    answers("A\n");
    EXPECT_EQ(run_analysis_program(table()), 1);
    EXPECT_TRUE(rec.calls.empty());
    EXPECT_EQ(errors(), "\n ++> File not found or file access error in IoInit\n     File name: Diagnostics.qrpt\n"
                        "     Reason: " + std::string(c.reason) + "\n\n");
    EXPECT_EQ(screen(), "");
    EXPECT_EQ(in_.tellg(), 0);  // the waiting answer is still there
  }
}

// What to do with a case file cut short, where it has no backup.
const std::string kCutShort =
    "     \"TLPDAT\" is cut short: open it in the editor (\"M\"), check every page and\n"
    "     save it.\n";

// A case file cut before its version word holds no creator or version to
// judge: the run reports its size, as for any short file, and stops.
TEST_F(AnalysisProgramTest, ACaseFileCutBeforeItsVersionIsSmallerThanExpected) {
  case_file([](TPCM&) {});
  const std::string whole = qtest::slurp("TLPDAT");
  for (std::size_t cut : {0, 4, 10, 66, 653, 654, 867, 868, 4000}) {
    SCOPED_TRACE(cut);
    fresh_run();
    write_text("TLPDAT", whole.substr(0, cut));
    EXPECT_EQ(run_analysis_program(table()), 1);
    EXPECT_TRUE(rec.calls.empty());
    const std::string diagnostics = qtest::slurp("Diagnostics.qrpt");
    EXPECT_TRUE(has(diagnostics, " ++> Input Data File smaller than expected:\r\n     Expected  78635 I*4s, found " +
                                     qio::fmt_i(static_cast<int>(cut / 4), 6) + " I*4s... CAUTION!\r\n"))
        << diagnostics;
    EXPECT_FALSE(has(diagnostics, "Macintosh"));
    EXPECT_FALSE(has(diagnostics, "Version mismatch"));
    // Standard error gives the finding before the pointer to the transcript.
    EXPECT_EQ(errors(), " ++> Input Data File smaller than expected:\n     Expected  78635 I*4s, found " +
                            qio::fmt_i(static_cast<int>(cut / 4), 6) + " I*4s... CAUTION!\n" + kCutShort + kStopLine);
    EXPECT_TRUE(qtest::same_bytes("TLPDAT", qtest::slurp("TLPDAT"), whole.substr(0, cut)));
  }
}

// The working files are written at the end of the run: one that cannot be
// written is named with the reason, and the transcript does not call the end
// normal.
TEST_F(AnalysisProgramTest, AWorkingFileThatCannotBeWrittenKeepsTheEndFromBeingNormal) {
  case_file([](TPCM&) {});
  fs::create_directory("FAIRMOT");
  AnalysisPhases p = table();
  p.QSTAT = [this] {
    rec.calls.push_back("QSTAT");
    ASSERT_EQ(qio::open_unit(77, "FAIRMOT", qio::Form::Binary, qio::Mode::Write), 0);
    ASSERT_TRUE(qio::write_bytes(77, "motions", 7));
    qio::close_unit(77);
  };
  EXPECT_EQ(run_analysis_program(p), 1);
  const std::string reason = " ++> Write failure on file FAIRMOT: Is a directory";
  const std::string diagnostics = qtest::slurp("Diagnostics.qrpt");
  EXPECT_TRUE(has(diagnostics, reason + "\r\n")) << diagnostics;
  EXPECT_FALSE(has(diagnostics, "Normal program termination"));
  EXPECT_EQ(errors(), reason + "\n" + kStopLine);
}

// A report that cannot be written (here a link to /dev/full, a device that is
// always full) stops the run with the file's name and the system's reason,
// on standard error and in the transcript; the case file is untouched.
TEST_F(AnalysisProgramTest, AReportThatCannotBeWrittenStopsTheRunWithTheReason) {
  if (!std::filesystem::exists("/dev/full")) GTEST_SKIP() << "no /dev/full here";
  case_file([](TPCM&) {});
  const std::string saved = qtest::slurp("TLPDAT");
  std::filesystem::create_symlink("/dev/full", "TLPOUT.qrpt");
  EXPECT_EQ(run_analysis_program(table()), 1);
  EXPECT_TRUE(rec.calls.empty());
  const std::string reason = " ++> Write failure on file TLPOUT.qrpt: No space left on device";
  EXPECT_EQ(errors().substr(0, reason.size() + 1), reason + "\n");
  EXPECT_EQ(last_line(errors()), last_line(kStopLine));
  EXPECT_TRUE(has(qtest::slurp("Diagnostics.qrpt"), reason + "\r\n"));
  EXPECT_TRUE(qtest::same_bytes("TLPDAT", qtest::slurp("TLPDAT"), saved));
}

TEST(BuiltinPhases, TheLineStaticsAreBuiltIn) {
  const std::vector<std::string> missing = missing_phases(builtin_analysis_phases());
  for (const char* built : {"MRSTAT", "QSTAT", "VESL1", "LINDRV", "COFLD", "GRPSPD", "QDYNAM"})
    EXPECT_EQ(std::count(missing.begin(), missing.end(), built), 0) << built;
}

TEST(BuiltinPhases, TheFreeFloatingPreparationAndItsVesselFileAreBuiltIn) {
  const std::vector<std::string> missing = missing_phases(builtin_analysis_phases());
  for (const char* built : {"InitVesselAndWaves", "WRITE_KIVRA_VESL_DATA"})
    EXPECT_EQ(std::count(missing.begin(), missing.end(), built), 0) << built;
}

TEST(BuiltinPhases, TheVesselPreparationAndRaoRefreshAreBuiltIn) {
  const std::vector<std::string> missing = missing_phases(builtin_analysis_phases());
  for (const char* built : {"AUXPRP", "RELRAOUP", "DYNLIN", "RANLIN", "SNPOUT", "WRTXCL"})
    EXPECT_EQ(std::count(missing.begin(), missing.end(), built), 0) << built;
}

TEST(BuiltinPhases, TheTimeDomainDeckAndExportsAreBuiltIn) {
  const std::vector<std::string> missing = missing_phases(builtin_analysis_phases());
  for (const char* built : {"WRITE_KIVRA_DATA", "WRITE_KIVRA_ENV_DATA", "WRITE_KIVRA_MOOR_DATA"})
    EXPECT_EQ(std::count(missing.begin(), missing.end(), built), 0) << built;
}

TEST(BuiltinPhases, TheLowFrequencyReportIsBuiltIn) {
  const std::vector<std::string> missing = missing_phases(builtin_analysis_phases());
  EXPECT_EQ(std::count(missing.begin(), missing.end(), "QUASOT"), 0);
}

// The slow-drift road with the program's own line derivatives: the run goes
// as far as the first phase not yet built and names it.
TEST_F(AnalysisProgramTest, TheRoadStopsAtTheFirstPhaseNotYetBuilt) {
  case_file([](TPCM& t) { t.LQUAS() = 1; });
  AnalysisPhases p = table();
  p.QDYNAM = nullptr;
  EXPECT_EQ(run_analysis_program(p), 1);
  EXPECT_EQ(rec.names(), (std::vector<std::string>{"QSTAT", "VESL1"}));
  EXPECT_EQ(last_line(qtest::slurp("Diagnostics.qrpt")), " ++> FATAL error: QDYNAM is not yet in this build");
  EXPECT_EQ(errors(), " ++> FATAL error: QDYNAM is not yet in this build\n" + kStopLine);
}

// The program's own vessel pass (with its hull family) and line derivatives
// on the platform's member hull, up to the first phase not yet built.
TEST_F(AnalysisProgramTest, TheVesselPassRunsOnThePlatformsMemberHull) {
  case_file([](TPCM& t) {
    t.LQUAS() = 1;
    t.DWATR = 64.0f;
  });
  bind_builtin_hull_families();
  AnalysisPhases p = builtin_analysis_phases();
  p.QSTAT = [this] { rec.calls.push_back("QSTAT"); };
  p.QDYNAM = nullptr;
  EXPECT_EQ(run_analysis_program(p), 1);
  EXPECT_EQ(last_line(qtest::slurp("Diagnostics.qrpt")), " ++> FATAL error: QDYNAM is not yet in this build");
  EXPECT_EQ(errors(), " ++> FATAL error: QDYNAM is not yet in this build\n" + kStopLine);
}

// A platform whose tendons pull more than its displacement carries has no
// weight of its own left: the vessel pass stops on the hull's virtual inertia
// with the reason, before any frequency is formed from it.  The mean
// equilibrium is faked to leave the tendon pull of tendon loads read far
// beyond the line tables: twice the displacement.
TEST_F(AnalysisProgramTest, ATendonPullAboveTheDisplacementStopsTheVesselPass) {
  case_file([](TPCM& t) { t.LQUAS() = 1; });
  bind_builtin_hull_families();
  AnalysisPhases p = builtin_analysis_phases();
  p.QSTAT = [] {
    PascomRecord& pc = pascom();
    pc.NET_TNDN_FRC = 2.0f * tpcm().DISPL();
    pc.TLPWGHT = tpcm().DISPL() - pc.NET_TNDN_FRC;
  };
  p.QDYNAM = nullptr;
  EXPECT_EQ(run_analysis_program(p), 1);
  // No added mass on the member: the pitch inertia is PGYR^2 times the own
  // mass, 100^2 x (-100,000 kips) x 1000 / 64 = -1.5625E+10, the own weight
  // 100,000 - 200,000 kips.
  const std::string finding =
      " ++> FATAL error: The pitch virtual inertia of the hull (=-1.5625E+10) is not\n"
      "     positive;\n"
      "     likely cause: tendon loads read from beyond the line tables; check the\n";
  std::string diagnostics = qtest::slurp("Diagnostics.qrpt");
  diagnostics.erase(std::remove(diagnostics.begin(), diagnostics.end(), '\r'), diagnostics.end());
  EXPECT_TRUE(has(diagnostics, finding +
                                   "     fairlead and anchor positions, the line lengths and the pretensions;\n"
                                   "     the platform's own weight (displacement less mooring pull) is -1.0000E+05.\n"))
      << diagnostics;
  EXPECT_FALSE(has(diagnostics, "WAVVEC"));
  EXPECT_FALSE(has(diagnostics, "QDYNAM"));
  EXPECT_EQ(errors(), finding +
                          "     fairlead and anchor positions, the line lengths and the pretensions;\n"
                          "     the platform's own weight (displacement less mooring pull) is -1.0000E+05.\n" +
                          kStopLine);
}

// User gust spectra of the wind and the current, and user coefficient
// tables of the wind, the current and the wave drift, as the cases that
// select them set them.
void user_gusts(TPCM& t) {
  t.LQUAS() = 1;
  t.LWIND = 1;
  t.WNDTYP = 6;
  t.WNDSPD = 40.0f;
  t.LCURNT = 1;
  t.CURTYP = 2;
  t.CURSPD = 1.0f;
}

void user_coefficients(TPCM& t) {
  t.LQUAS() = 1;
  t.LWIND = 1;
  t.WNDTYP = 1;
  t.WNDSPD = 40.0f;
  t.LWBARG() = 0x222;
  t.LCURNT = 1;
  t.CURSPD = 1.0f;
  t.LCBARG() = 0x222;
  t.LRANDM = 1;
  t.WAVTYP = 1;
  t.SWHT[0] = 5.0f;
  t.SIGPD[0] = 12.0f;
  t.LWVCOF() = 0x111;
}

// Every user table the case selects is read before the analysis starts: a
// missing, damaged or too narrow table stops the run before the line statics
// write their report, and a missing one is quoted without trailing blanks.
TEST_F(AnalysisProgramTest, TheCasesUserTablesAreReadBeforeTheAnalysis) {
  const auto user_sea = [](TPCM& t) {
    t.LRANDM = 1;
    t.WAVTYP = 7;
    t.SWHT[0] = 5.0f;
    t.SIGPD[0] = 12.0f;
    t.LQUAS() = 1;
  };
  const auto user_swell = [](TPCM& t) {
    t.LSWELL = 1;
    t.SWLTYP = 7;
    t.SWELHT = 0.0f;
    t.SWELPD = 0.0f;
    t.LQUAS() = 1;
  };
  const std::vector<std::string> kNoEnergy = {
      " ++> No positive spectral density in WAVSPEC.txt at the wave periods (T) of\n"
      "     page 17 item 2,",
      "     5 to 19.5 s (0.3222 to 1.2566 rad/s): a sea or swell of it would hold no\n"
      "     energy."};
  const auto user_profile = [](TPCM& t) {
    t.LCURNT = 1;
    t.LCSTCR = 3;
  };
  // Element 1 of line type 1 from the stress-strain database.
  const auto strain_curve = [](TPCM& t) { t.STRESS_STRAIN_FILE[0] = 1; };
  const auto user_raos = [](TPCM& t) {
    t.AUXVSH() = 1;
    t.LQUAS() = 1;
  };
  const auto user_drift_uncorrected = [](TPCM& t) {
    user_coefficients(t);
    t.CURCOR() = 0;
  };

  // Sound tables of the gusts and the coefficients, and a drift table of two
  // headings whose first two frequency rows (lines 3 and 4) are swapped.
  const std::string wind_spectrum = "3\n0.001 10\n0.1 5\n2.0 0\n";
  const std::string coefficients = "2\n0 1 0 0\n360 1 0 0\n";
  const std::string drift_swapped = "3 2\n0\n0.5 1 0 0\n0.1 1 0 0\n2.0 1 0 0\n360\n0.1 1 0 0\n0.5 1 0 0\n2.0 1 0 0\n";
  struct Case {
    const char* what;
    std::function<void(TPCM&)> change;
    const char* file;  // written when not null
    std::string text;
    std::vector<std::string> finding;  // transcript lines
    // Further tables written, sound (name, text).
    std::vector<std::pair<std::string, std::string>> others = {};
  };
  // clang-format off
  const Case cases[] = {
      {"no wave spectrum", user_sea, nullptr, "", {" ++>  User-supplied wave spectrum file \"WAVSPEC.txt\" not found"}},
      // The periods 5 to 19.5 s need 2 pi / 19.5 to 2 pi / 5 rad/s.
      {"a wave spectrum narrower than the periods", user_sea, "WAVSPEC.txt", "2\n0.5 1.0\n1.0 1.0\n",
       {" ++> Warning: Frequency outside user-supplied wave spectrum",
        "     range; \"continue\" to extrapolate outside available range.",
        "     The period grid needs 0.3222 to 1.2566 rad/s;", "     WAVSPEC.txt spans 0.5000 to 1.0000 rad/s.",
        "     The run stops here: it asks nothing, so it does not extrapolate."}},
      {"a wave spectrum with a repeated frequency", user_sea, "WAVSPEC.txt", "3\n0.1 1.0\n0.1 2.0\n3.0 1.0\n",
       {" ++> A frequency out of order in WAVSPEC.txt, line 3: frequencies must strictly\n"
        "     increase or decrease"}},
      {"a wave spectrum of one density 1E20", user_sea, "WAVSPEC.txt", "3\n0.1 1.0\n1.0 1E20\n3.0 1.0\n",
       {" ++> A spectral density beyond 1E6 in WAVSPEC.txt, line 3: 1E6 over just\n"
        "     0.01 rad/s is a significant wave height of 400 m or ft, beyond any sea"}},
      // Densities of 0 at every period, or one only between two periods (0.5027
      // and 0.5236 rad/s, 12.5 and 12 s), give the sea or a swell of the file
      // no energy on the periods; the swell's period left at 0 (its page
      // hides it) would stop the analysis when it places the swell.
      {"a wave spectrum of no density", user_sea, "WAVSPEC.txt", "3\n0.1 0\n1.0 0\n3.0 0\n", kNoEnergy},
      {"a swell spectrum whose density lies between two periods", user_swell, "WAVSPEC.txt",
       "5\n0.1 0\n0.505 0\n0.51 1.0\n0.515 0\n3.0 0\n", kNoEnergy},
      {"an empty wave spectrum", user_sea, "WAVSPEC.txt", "",
       {" ++> A row missing in WAVSPEC.txt, line 1: the file ends before the table does"}},
      {"no wind spectrum", user_gusts, nullptr, "", {" ++>  User-supplied spectrum file \"WINDSPEC.txt\" not found"}},
      {"a wind spectrum out of order", user_gusts, "WINDSPEC.txt", "3\n0.001 10\n2.0 0\n0.1 5\n",
       {" ++> A frequency out of order in WINDSPEC.txt, line 4: frequencies must strictly\n"
        "     increase or decrease"},
       {{"CRNTSPEC.txt", wind_spectrum}}},
      {"no current spectrum",
       user_gusts,
       nullptr,
       "",
       {" ++>  User-supplied spectrum file \"CRNTSPEC.txt\" not found"},
       {{"WINDSPEC.txt", wind_spectrum}}},
      {"a current spectral density of 1E37",
       user_gusts,
       "CRNTSPEC.txt",
       "3\n0.001 10\n0.1 1E37\n2.0 0\n",
       {" ++> A spectral density beyond 1E6 in CRNTSPEC.txt, line 3: 1E6 over just\n"
        "     0.01 rad/s is a gust of 100 m/s or ft/s standard deviation, beyond any wind\n"
        "     or current"},
       {{"WINDSPEC.txt", wind_spectrum}}},
      {"no wind coefficients", user_coefficients, nullptr, "",
       {" ++>  User-supplied force coefficients \"WINDCOFS.txt\" not found"}},
      {"wind coefficients cut short", user_coefficients, "WINDCOFS.txt", "3\n0 1 0 0\n180 1 0 0\n",
       {" ++> A row missing in WINDCOFS.txt, line 4: the file ends before the table does"}},
      {"a current coefficient of 2E6", user_coefficients, "CRNTCOFS.txt", "2\n0 1 0 0\n360 2E6 0 0\n",
       {" ++> A coefficient beyond 1E6 in CRNTCOFS.txt, line 3: no hull's force or drift\n"
        "     coefficient comes near it"},
       {{"WINDCOFS.txt", coefficients}}},
      {"no drift coefficients", user_coefficients, nullptr, "",
       {" ++>  User-supplied drift force coefficients \"DRFTCOFS.txt\" not found."},
       {{"WINDCOFS.txt", coefficients}, {"CRNTCOFS.txt", coefficients}}},
      {"drift coefficients with two frequency rows swapped", user_coefficients, "DRFTCOFS.txt", drift_swapped,
       {" ++> A frequency out of order in DRFTCOFS.txt, line 5: frequencies must strictly\n"
        "     increase or decrease"},
       {{"WINDCOFS.txt", coefficients}, {"CRNTCOFS.txt", coefficients}}},
      {"a decimal comma in the current profile", user_profile, "CRNTPROF.txt", "3\n10 1.0 0\n100 0,5 0\n450 0 0\n",
       {" ++> A row of 4 values in CRNTPROF.txt, line 3, where the table needs 3; a\n"
        "     decimal comma?"}},
      {"no stress-strain database", strain_curve, nullptr, "",
       {" ++>  User-supplied stress-strain characteristics file LINE_STRAIN_DB.txt not\n"
        "     found"}},
      {"a decimal comma in the stress-strain database", strain_curve, "LINE_STRAIN_DB.txt",
       "2 1 1\n0 0\n5000,0 0,02\n",
       {" ++> A row of 4 values in LINE_STRAIN_DB.txt, line 3, where the table needs 2; a\n"
        "     decimal comma?"}},
      {"a negative tension in the stress-strain database", strain_curve, "LINE_STRAIN_DB.txt",
       "2 1 1\n-7680 -0.004\n7680 0.004\n",
       {" ++> A negative tension in LINE_STRAIN_DB.txt, line 2: a curve runs from zero\n"
        "     tension up"}},
      {"zero elongation in the stress-strain database", strain_curve, "LINE_STRAIN_DB.txt", "2 1 1\n0 0\n7680 0\n",
       {" ++> An elongation that does not grow in LINE_STRAIN_DB.txt, line 3: elongation\n"
        "     must grow with tension"}},
      {"an RAO of 3E38 in the user RAO table", user_raos, "USERRAOS.txt",
       "2 2\n0\n0.2 1 0 1 0 1 0 1 0 1 0 1 0\n2.0 1 0 1 0 1 0 1 0 1 0 1 0\n180\n"
       "0.2 1 0 1 0 3E38 0 1 0 1 0 1 0\n2.0 1 0 1 0 1 0 1 0 1 0 1 0\n",
       {" ++> An RAO beyond 1000 in USERRAOS.txt, line 6: no hull moves a thousand times\n"
        "     the wave's amplitude or slope"}},
      // The RAOs and, with no current correction, the drift coefficients are
      // read at the periods' frequencies too: tables narrower than them stop
      // the run with their spans and items.
      {"drift coefficients narrower than the periods", user_drift_uncorrected, "DRFTCOFS.txt",
       "2 2\n0\n0.5 1 0 0\n1.0 1 0 0\n360\n0.5 1 0 0\n1.0 1 0 0\n",
       {" ++> Warning: Frequency outside user-supplied drift coefficient",
        "     range; \"continue\" to extrapolate outside available range.",
        "     The wave periods (T) of page 17 item 2 need 0.3222 to 1.2566 rad/s;",
        "     DRFTCOFS.txt (page 10 item 22) spans 0.5000 to 1.0000 rad/s.",
        "     The run stops here: it asks nothing, so it does not extrapolate."},
       {{"WINDCOFS.txt", coefficients}, {"CRNTCOFS.txt", coefficients}}},
      {"an RAO table narrower than the periods", user_raos, "USERRAOS.txt",
       "2 2\n0\n0.5 1 0 1 0 1 0 1 0 1 0 1 0\n1.0 1 0 1 0 1 0 1 0 1 0 1 0\n180\n"
       "0.5 1 0 1 0 1 0 1 0 1 0 1 0\n1.0 1 0 1 0 1 0 1 0 1 0 1 0\n",
       {" ++> Warning: Frequency outside user-supplied RAO range;",
        "     \"continue\" to extrapolate outside available range.",
        "     The wave periods (T) of page 17 item 2 need 0.3222 to 1.2566 rad/s;",
        "     USERRAOS.txt (page 8 item 13) spans 0.5000 to 1.0000 rad/s.",
        "     The run stops here: it asks nothing, so it does not extrapolate."}},
      {"no user RAO table", user_raos, nullptr, "",
       {" ++> Warning: User-supplied vessel RAOs \"USERRAOS.txt\" not found;"}},
      {"a header line in the user RAO table", user_raos, "USERRAOS.txt",
       "NFREQ NAZ\n2 2\n0\n0.2 1 0 1 0 1 0 1 0 1 0 1 0\n2.0 1 0 1 0 1 0 1 0 1 0 1 0\n180\n"
       "0.2 1 0 1 0 1 0 1 0 1 0 1 0\n2.0 1 0 1 0 1 0 1 0 1 0 1 0\n",
       {" ++> A value that is not a number in USERRAOS.txt, line 1: \"NFREQ\""}},
  };
  // clang-format on
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    fresh_run();
    rec.calls.clear();
    for (const char* name : {"WAVSPEC.txt", "CRNTPROF.txt", "LINE_STRAIN_DB.txt", "USERRAOS.txt", "WINDSPEC.txt",
                             "CRNTSPEC.txt", "WINDCOFS.txt", "CRNTCOFS.txt", "DRFTCOFS.txt", "TLPOUT.qrpt",
                             "Diagnostics.qrpt"})
      fs::remove(name);
    case_file(c.change);
    if (c.file) write_text(c.file, c.text);
    for (const auto& [name, text] : c.others) write_text(name, text);
    AnalysisPhases p = table();
    p.MRSTAT = [this] { rec.calls.push_back("MRSTAT"); };
    EXPECT_EQ(run_analysis_program(p), 1);
    EXPECT_TRUE(rec.calls.empty());
    EXPECT_FALSE(fs::exists("TLPOUT.qrpt"));
    std::string lines;
    for (const std::string& l : c.finding) lines += qtest::replaced(l, "\n", "\r\n") + "\r\n";
    const std::string diagnostics = qtest::slurp("Diagnostics.qrpt");
    EXPECT_TRUE(has(diagnostics, "\r\n" + lines)) << diagnostics;
  }
}

// The gust spectra and the wind, current and drift coefficient files of a
// case are read whole, as the analysis will look them up, before the line
// statics start; written as engineers write them (a further column, a note,
// CR alone ending the lines, a frequency of zero), each holds its rows.
TEST_F(AnalysisProgramTest, TheGustAndCoefficientTablesAreHeldBeforeTheLineStatics) {
  fresh_run();
  case_file([](TPCM& t) {
    user_coefficients(t);
    user_gusts(t);
  });
  write_text("WINDSPEC.txt", "3\n0.0 10 0.0\n0.1 5 0.016\n2.0 0 0.318\n");
  write_text("CRNTSPEC.txt", "4\r0.0 1\r0.05 1\r0.1 0.5\r2.0 0\r");
  write_text("WINDCOFS.txt", "3\n0 1 0 0  ! head wind\n180 -1 0 0\n360 1 0 0\n");
  write_text("CRNTCOFS.txt", "2\n360 0.5 0 0\n0 0.5 0 0\n");
  write_text("DRFTCOFS.txt", "2 2\n0\n0.0 0 0 0\n2.0 1 2 3\n360\n0.0 0 0 0\n2.0 1 2 3\n");
  struct Held {
    int wind_spec = 0, current_spec = 0, wind = 0, current = 0, drift_freqs = 0, drift_headings = 0;
    float drift_cz = 0.0f;
    bool reached = false;
  } held;
  AnalysisPhases p = table();
  p.MRSTAT = [&held] {
    const envl::EnvloadsRun& r = envl::envloads_run();
    held = {r.wind_spec.NPOINT, r.current_spec.NPOINT, r.wind.NAZ,        r.current.NAZ, r.drift.user.NFREQ,
            r.drift.user.NAZ,      r.drift.user.COF[2][1][1], false};
    held.reached = true;
    qio::stop_program(qio::kExitError);  // the line statics reached: the rest is not this test's
  };
  EXPECT_EQ(run_analysis_program(p), qio::kExitError);
  ASSERT_TRUE(held.reached) << qtest::slurp("Diagnostics.qrpt");
  EXPECT_EQ(held.wind_spec, 3);
  EXPECT_EQ(held.current_spec, 4);
  EXPECT_EQ(held.wind, 3);
  EXPECT_EQ(held.current, 2);
  EXPECT_EQ(held.drift_freqs, 2);
  EXPECT_EQ(held.drift_headings, 2);
  EXPECT_EQ(held.drift_cz, 3.0f);
}

// With the current on and its correction of the drift forces, the drift
// coefficients are read at the frequencies of the waves in the current,
// which the mean equilibrium's wave systems set: a table narrower than the
// periods is read whole before the analysis, and judged at its look-up.
TEST_F(AnalysisProgramTest, WithTheCurrentCorrectionTheDriftTableIsJudgedAtItsLookUp) {
  fresh_run();
  case_file([](TPCM& t) {
    user_coefficients(t);
    t.CURCOR() = 1;
  });
  write_text("WINDCOFS.txt", "2\n0 1 0 0\n360 1 0 0\n");
  write_text("CRNTCOFS.txt", "2\n0 1 0 0\n360 1 0 0\n");
  write_text("DRFTCOFS.txt", "2 2\n0\n0.5 1 0 0\n1.0 1 0 0\n360\n0.5 1 0 0\n1.0 1 0 0\n");
  int held = 0;
  AnalysisPhases p = table();
  p.MRSTAT = [&held] {
    held = envl::envloads_run().drift.user.NFREQ;
    qio::stop_program(qio::kExitError);  // the line statics reached: the rest is not this test's
  };
  EXPECT_EQ(run_analysis_program(p), qio::kExitError);
  EXPECT_EQ(held, 2) << qtest::slurp("Diagnostics.qrpt");
  EXPECT_EQ(qtest::slurp("Diagnostics.qrpt").find("Frequency outside"), std::string::npos);
}

// Without the slow-drift analysis the analysis reads the current profile
// only: the mean equilibrium takes no wind, current or drift load, and the
// spectra of the seas and of the gusts are not made.  A case that selects
// the other tables runs whole without them.
TEST_F(AnalysisProgramTest, WithoutTheSlowDriftAnalysisTheUnusedTablesMayBeAbsent) {
  fresh_run();
  for (const char* name : {"WAVSPEC.txt", "WINDSPEC.txt", "CRNTSPEC.txt", "WINDCOFS.txt", "CRNTCOFS.txt",
                           "DRFTCOFS.txt", "TLPOUT.qrpt"})
    fs::remove(name);
  case_file([](TPCM& t) {
    t.LRANDM = 1;
    t.WAVTYP = 7;
    t.SWHT[0] = 5.0f;
    t.SIGPD[0] = 12.0f;
    t.LWIND = 1;
    t.WNDTYP = 6;
    t.WNDSPD = 40.0f;
    t.LCURNT = 1;
    t.CURTYP = 2;
    t.CURSPD = 1.0f;
    t.LWBARG() = 0x222;
    t.LCBARG() = 0x222;
    t.LWVCOF() = 0x111;
  });
  EXPECT_EQ(run_analysis_program(builtin_analysis_phases()), 0) << qtest::slurp("Diagnostics.qrpt");
  EXPECT_TRUE(fs::exists("TLPOUT.qrpt"));
}

// The tables a case selects, each only with its environment on.
TEST(UserTablesOfCase, EachTableWithItsSwitchesAndEnvironment) {
  struct Case {
    const char* what;
    std::function<void(TPCM&)> change;
    std::vector<std::string> names;
  };
  const Case cases[] = {
      {"none", [](TPCM&) {}, {}},
      {"user sea", [](TPCM& t) { t.LRANDM = 1; t.WAVTYP = 7; }, {"WAVSPEC.txt"}},
      {"user sea, no irregular waves", [](TPCM& t) { t.WAVTYP = 7; }, {}},
      {"user sea, no slow-drift analysis", [](TPCM& t) { t.LRANDM = 1; t.WAVTYP = 7; t.LQUAS() = 0; }, {}},
      {"user swell", [](TPCM& t) { t.LSWELL = 1; t.SWLTYP = 7; }, {"WAVSPEC.txt"}},
      {"user second swell", [](TPCM& t) { t.LSWELL = 1; t.LSWEL2 = 1; t.SWLTYP2 = 7; }, {"WAVSPEC.txt"}},
      {"user profile", [](TPCM& t) { t.LCURNT = 1; t.LCSTCR = 3; }, {"CRNTPROF.txt"}},
      {"user profile, no current", [](TPCM& t) { t.LCSTCR = 3; }, {}},
      {"user gust spectra", [](TPCM& t) { t.LWIND = 1; t.WNDTYP = 6; t.LCURNT = 1; t.CURTYP = 2; },
       {"WINDSPEC.txt", "CRNTSPEC.txt"}},
      {"user wind and current coefficients",
       [](TPCM& t) {
         t.LWIND = 1;
         t.LCURNT = 1;
         t.LWBARG() = 0x123;  // yaw moment from the file (nibble 1: 3, 2: 2, 3: 1)
         t.LCBARG() = 0x211;
       },
       {"WINDCOFS.txt", "CRNTCOFS.txt"}},
      {"user drift coefficients", [](TPCM& t) { t.LRANDM = 1; t.WAVTYP = 1; t.LWVCOF() = 0x221; }, {"DRFTCOFS.txt"}},
      {"user drift coefficients, no waves", [](TPCM& t) { t.LWVCOF() = 0x111; }, {}},
      {"user profile, no slow-drift analysis", [](TPCM& t) { t.LCURNT = 1; t.LCSTCR = 3; t.LQUAS() = 0; },
       {"CRNTPROF.txt"}},
      {"stress-strain database", [](TPCM& t) { t.NTYP = 2; t.STRESS_STRAIN_FILE[1] = 4; }, {"LINE_STRAIN_DB.txt"}},
      {"stress-strain database of a type not in the case", [](TPCM& t) { t.NTYP = 1; t.STRESS_STRAIN_FILE[1] = 4; },
       {}},
      {"stress-strain database, free-floating vessel",
       [](TPCM& t) { t.NTYP = 1; t.STRESS_STRAIN_FILE[0] = 1; t.noMoor = 1; t.WriteAuxDatFiles() = 1; }, {}},
      // Without the support files the run clears the free-floating switch
      // and analyses the moorings.
      {"stress-strain database, free-floating switch without the support files",
       [](TPCM& t) { t.NTYP = 1; t.STRESS_STRAIN_FILE[0] = 1; t.noMoor = 1; }, {"LINE_STRAIN_DB.txt"}},
      {"stress-strain database first, then the wave spectrum",
       [](TPCM& t) { t.NTYP = 1; t.STRESS_STRAIN_FILE[0] = 1; t.LRANDM = 1; t.WAVTYP = 7; },
       {"LINE_STRAIN_DB.txt", "WAVSPEC.txt"}},
      {"user RAOs", [](TPCM& t) { t.AUXVSH() = 1; }, {"USERRAOS.txt"}},
      {"user RAOs, no slow-drift analysis", [](TPCM& t) { t.AUXVSH() = 1; t.LQUAS() = 0; }, {}},
      {"user RAOs, line load RAOs only",
       [](TPCM& t) { t.AUXVSH() = 1; t.LQUAS() = 0; t.ISURGE() = 1; t.ONLYLD = 1; }, {"USERRAOS.txt"}},
      // A free-floating vessel's preparation refreshes the RAOs of each wave
      // system that is on, slow drift or not, and nothing else.
      {"user RAOs, free-floating vessel in a sea, no slow-drift analysis",
       [](TPCM& t) { t.AUXVSH() = 1; t.LQUAS() = 0; t.noMoor = 1; t.WriteAuxDatFiles() = 1; t.LRANDM = 1; },
       {"USERRAOS.txt"}},
      {"user RAOs, free-floating vessel in a second swell",
       [](TPCM& t) { t.AUXVSH() = 1; t.LQUAS() = 0; t.noMoor = 1; t.WriteAuxDatFiles() = 1; t.LSWEL2 = 1; },
       {"USERRAOS.txt"}},
      {"user RAOs, free-floating vessel without waves",
       [](TPCM& t) { t.AUXVSH() = 1; t.noMoor = 1; t.WriteAuxDatFiles() = 1; }, {}},
      {"user RAOs, free-floating vessel without waves, line load RAOs only",
       [](TPCM& t) { t.AUXVSH() = 1; t.noMoor = 1; t.WriteAuxDatFiles() = 1; t.ISURGE() = 1; t.ONLYLD = 1; }, {}},
      {"user RAOs, free-floating switch without the support files",
       [](TPCM& t) { t.AUXVSH() = 1; t.noMoor = 1; }, {"USERRAOS.txt"}},
      {"user gust spectra and coefficients, no slow-drift analysis",
       [](TPCM& t) {
         t.LWIND = 1;
         t.WNDTYP = 6;
         t.LCURNT = 1;
         t.CURTYP = 2;
         t.LRANDM = 1;
         t.LWBARG() = 0x222;
         t.LCBARG() = 0x222;
         t.LWVCOF() = 0x111;
         t.LQUAS() = 0;
       },
       {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    reset_case_record();
    TPCM& t = tpcm();
    t.SIMTYP = 14;
    t.EDUNIT = 6;
    t.LWBARG() = 0x333;
    t.LCBARG() = 0x333;
    t.LWVCOF() = 0x777;
    t.LQUAS() = 1;
    c.change(t);
    EXPECT_EQ(user_tables_of_case(t), c.names);
  }
  reset_case_record();
}

}  // namespace
