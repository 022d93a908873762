// How the fuzz drivers tell the end of a run they started, and the messages
// that say something went wrong inside the program.
#include "runs.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

struct Said {
  const char* text;
  const char* line;  // the line found, "" for none
};

// Messages of the programs themselves, each with the line that names a
// failure inside the program; the line statics' bounds finding and ordinary
// findings name none.
const Said kSaid[] = {
    {"", ""},
    {" ++> Fatal Warning: Water depth must be positive on page 2\r\n", ""},
    {"  ++> Bounds error in TENDON \r\n", "++> Bounds error in TENDON"},
    {"  ++> Bounds error in VRTLIN \r\n", ""},
    {"page\r\n +=> Internal error: vector::_M_range_check\r\nmore\r\n", "+=> Internal error: vector::_M_range_check"},
    {"x\n +=> Index error in GET_LF_NET_FORCES; please contact Marvane\n", "+=> Index error in GET_LF_NET_FORCES; please contact Marvane"},
    {" ++> Alpha coefficient setting failed; contact Marvane\r\n", "++> Alpha coefficient setting failed; contact Marvane"},
    {" ++> Non-monotonic array detected in line type   2; contact Marvane", "++> Non-monotonic array detected in line type   2; contact Marvane"},
    {"     Contact Marvane; press \"C\" + <RETURN> to continue\r\n", "Contact Marvane; press \"C\" + <RETURN> to continue"},
    {"     Please report this ocurrence to Marvane\r\n", "Please report this ocurrence to Marvane"},
    {"  ++> Bounds error in HUNT\r\n", "++> Bounds error in HUNT"},
    {"hull member index out of range", "hull member index out of range"},
};

TEST(FuzzRuns, InnerFaultLine) {
  for (const Said& s : kSaid) EXPECT_EQ(fuzz::inner_fault_line(s.text), s.line) << s.text;
}

// A program started with a bound on its output that writes without end ends
// at the bound, and that end is named for what it is; so are the ends by the
// CPU limit, another signal and the wall clock, and a normal end is none.
TEST(FuzzRuns, EndVerdict) {
  const std::filesystem::path dir = std::filesystem::path(::testing::TempDir()) / ("fuzz_runs_end." + std::to_string(getpid()));
  std::filesystem::remove_all(dir);
  std::filesystem::create_directories(dir);
  const auto end_of = [&](const std::string& script, long long output) {
    const pid_t pid = fuzz::spawn_in("runs_test", "/bin/sh", dir, "/dev/null", 20, output, {"-c", script});
    int ws = 0;
    EXPECT_EQ(waitpid(pid, &ws, 0), pid);
    return ws;
  };
  const int flood = end_of("while :; do echo again; done", 1 << 16);
  EXPECT_EQ(fuzz::end_verdict(flood, false, 20, 260),
            "output without end (a prompt that re-asks without end?), killed at its bound");
  EXPECT_EQ(std::filesystem::file_size(dir / "run.out"), 1u << 16);
  EXPECT_EQ(fuzz::end_verdict(end_of("kill -XCPU $$", 0), false, 2.5, 85), "no end within 3 s of CPU time (killed)");
  EXPECT_EQ(fuzz::end_verdict(end_of("kill -SEGV $$", 0), false, 20, 260), "killed by signal 11");
  EXPECT_EQ(fuzz::end_verdict(end_of("exit 1", 0), false, 20, 260), "");
  EXPECT_EQ(fuzz::end_verdict(0, true, 20, 260), "no end within 260 s of wall clock, waiting (killed)");
  std::filesystem::remove_all(dir);
}

// The reports of a run directory that hold a non-finite value or a field of
// asterisks, named by kind: the spectra table's first infinite period
// (frequency zero) is none, a later one is; a banner is none; a title the
// user typed "nan" is none when the answers are given.
TEST(FuzzRuns, ReportFaults) {
  const std::filesystem::path dir =
      std::filesystem::path(::testing::TempDir()) / ("fuzz_runs_reports." + std::to_string(getpid()));
  std::filesystem::remove_all(dir);
  std::filesystem::create_directories(dir / "td_aux");
  const auto write = [&](const char* name, const std::string& text) {
    std::ofstream(dir / name, std::ios::binary) << text;
  };
  write("LF_SpecDat.qrpt", " Period\tSurge\r\n   Infinity\t0.0\r\n   20.0\t1.5\r\n");
  write("SEMISUM.qrpt", "  **      **\r\n  *****  I.  PHYSICAL CHARACTERISTICS SUMMARY  *****\r\n");
  write("XCLDAT.qrpt", "     nan\r\n Fairlead   1\t1.0\t2.0\r\n");
  write("Diagnostics.qrpt", " >>> Normal program termination in Quelda\r\n");
  write("TLPIN.txt", "  1.0  ******\r\n");
  EXPECT_EQ(fuzz::report_faults(dir, {"C", "nan"}), std::vector<std::string>{});
  EXPECT_EQ(fuzz::report_faults(dir), std::vector<std::string>{"a non-finite value in XCLDAT.qrpt"});
  write("LF_SpecDat.qrpt", " Period\tSurge\r\n   Infinity\t0.0\r\n   Infinity\t1.5\r\n");
  write("td_aux/TLPOUT.qrpt", "   1  1.25  *******\r\n");
  EXPECT_EQ(fuzz::report_faults(dir, {"nan"}),
            (std::vector<std::string>{"a non-finite value in LF_SpecDat.qrpt", "a field of asterisks in td_aux/TLPOUT.qrpt"}));
  write("XCLDAT.qrpt", "     nan\r\n Fairlead   1\t1.0\t****\r\n");
  EXPECT_EQ(fuzz::report_faults(dir),
            (std::vector<std::string>{"a non-finite value in LF_SpecDat.qrpt XCLDAT.qrpt",
                                      "a field of asterisks in XCLDAT.qrpt td_aux/TLPOUT.qrpt"}));
  EXPECT_EQ(fuzz::joined_findings({"a", "b"}), "a; b");
  std::filesystem::remove_all(dir);
}

// The reports the analysis's closing check names (a stop on fields that
// cannot show their values is a report fault): each once, in the order
// named; none in a transcript of a normal end or of another finding.
TEST(FuzzRuns, UnreadableReports) {
  const std::filesystem::path dir =
      std::filesystem::path(::testing::TempDir()) / ("fuzz_runs_fields." + std::to_string(getpid()));
  std::filesystem::remove_all(dir);
  std::filesystem::create_directories(dir);
  const auto transcript = [&](const std::string& text) {
    std::ofstream(dir / "Diagnostics.qrpt", std::ios::binary) << text;
    return fuzz::unreadable_reports(dir);
  };
  EXPECT_EQ(transcript(" >>> Normal program termination in Quelda\r\n"), std::vector<std::string>{});
  EXPECT_EQ(transcript(" ++> A value that is not a number in MEANOUT.qrpt, line 2:\r\n  Surge  NaN\r\n"),
            std::vector<std::string>{});
  EXPECT_EQ(transcript(" ++> 3 fields of the reports cannot show their values:\r\n"
                       "     LOWOUT.qrpt, line 145, column 39: a value too wide for its field (\"****\").\r\n"
                       "     TLPOUT.qrpt, line 76, column 22: two numbers run together (\"419.7710000.00\").\r\n"
                       "     LOWOUT.qrpt, line 156, column 39: a value too wide for its field (\"****\").\r\n"
                       " ++> The analysis stopped.\r\n     XCLDAT.qrpt, line 4\r\n"),
            (std::vector<std::string>{"LOWOUT.qrpt", "TLPOUT.qrpt"}));
  EXPECT_EQ(transcript(" ++> A field of the reports cannot show its value:\r\n"
                       "     td_aux/Moor.kvsm, line 3, column 1: a value too wide for its field (\"**\").\r\n"),
            std::vector<std::string>{"td_aux/Moor.kvsm"});
  std::filesystem::remove_all(dir);
}

// A run that ended normally after a plea to report a fault shows a fault:
// the questionable eigenvector of the slow-drift modes, the drag model's
// plea, each as the unattended run wrote it; a warning it went on after that
// pleads for nothing, and a finding, show none.
TEST(FuzzRuns, APleaInARunThatEndedIsAFault) {
  const std::string questionable =
      " >>> Beginning low-frequency dynamics analysis...\r\n\r\n\r\n"
      " +=> Questionable Eigenvector in GET_EINGENVEC!\r\n"
      "     If you have eliminated all other error messages, please report this to Marvane...\r\n\r\n"
      " >>> Unattended run: answered \"continue\"; the run goes on.\r\n\r\n";
  EXPECT_EQ(fuzz::plea_in(questionable),
            "\"+=> Questionable Eigenvector in GET_EINGENVEC! / If you have eliminated all other error messages, "
            "please report this to Marvane...\" (a fault of the program or a plea to report one)");
  EXPECT_NE(fuzz::plea_in(" +=> Possible correlation underflow in DRAGF: Mode 3...\r\n"
                          "     please forward this datafile to Marvane for analysis.\r\n"),
            "");
  EXPECT_EQ(fuzz::plea_in("\r\n ++> Non-oscillatory mode in SORT_FREQS\r\n\r\n"
                          " >>> Unattended run: answered \"continue\"; the run goes on.\r\n"),
            "");
  EXPECT_EQ(fuzz::plea_in(" ++> Fatal Warning: Storm duration (DURATN) on page 21 is 0;\r\n"
                          "     it must be a finite number from 0.01 to 1000.\r\n"),
            "");
  EXPECT_EQ(fuzz::plea_in(""), "");
}

// The runs of a class of elements alike: as many as the edges; every
// element in one at least and every edge; more elements than edges set
// together, spread over the class (the k-th with the (k+E)-th).
TEST(FuzzRuns, EveryElementAndEveryEdgeIsTriedInTheRunsOfOne) {
  using Runs = std::vector<std::vector<std::size_t>>;
  EXPECT_EQ(fuzz::element_runs(1, 4), (Runs{{0}, {0}, {0}, {0}}));
  EXPECT_EQ(fuzz::element_runs(3, 6), (Runs{{0}, {1}, {2}, {0}, {1}, {2}}));
  EXPECT_EQ(fuzz::element_runs(8, 4), (Runs{{0, 4}, {1, 5}, {2, 6}, {3, 7}}));
  EXPECT_EQ(fuzz::element_runs(4, 4), (Runs{{0}, {1}, {2}, {3}}));
  EXPECT_EQ(fuzz::element_runs(0, 4), Runs{});
  EXPECT_EQ(fuzz::element_runs(5, 0), Runs{});
  for (std::size_t m = 1; m <= 40; ++m)
    for (std::size_t e = 1; e <= 9; ++e) {
      const Runs runs = fuzz::element_runs(m, e);
      ASSERT_EQ(runs.size(), e);
      std::vector<int> seen(m, 0);
      for (const auto& run : runs) {
        EXPECT_FALSE(run.empty()) << m << " " << e;
        for (std::size_t k : run) ++seen[k];
      }
      for (std::size_t k = 0; k < m; ++k) EXPECT_GE(seen[k], 1) << m << " " << e << " " << k;
    }
}

// The width check of the sweeps fails a run whose finding has a line past 80
// columns, on standard error or in the transcript, and names it; 80 columns,
// trailing blanks, and lines that open no finding (a banner, a table) pass.
TEST(FuzzRuns, AFindingLinePast80ColumnsFailsTheRun) {
  const std::string at80 = " ++> Fatal Warning: " + std::string(60, 'x');
  const std::string at81 = at80 + "y";
  ASSERT_EQ(at80.size(), 80u);
  EXPECT_EQ(fuzz::wide_finding_line(at80 + "   \r\n"), "");
  EXPECT_EQ(fuzz::wide_finding_line(at81 + "\r\n"), "a finding line of 81 columns (\"" + at81 + "\")");
  // A continuation line of the finding counts as the finding.
  const std::string wide_tail = "     " + std::string(76, 'z');
  EXPECT_EQ(fuzz::wide_finding_line(" ++> Warning: short\n" + wide_tail + "\n"),
            "a finding line of 81 columns (\"" + wide_tail + "\")");
  // A paragraph of the finding after an empty line counts too; a line after
  // the finding that is not indented as its continuations is none of it.
  EXPECT_EQ(fuzz::wide_finding_line(" ++> FATAL error: short\r\n\r\n" + wide_tail + "\r\n"),
            "a finding line of 81 columns (\"" + wide_tail + "\")");
  EXPECT_EQ(fuzz::wide_finding_line(" ++> FATAL error: short\n\n  " + std::string(90, 't') + "\n"), "");
  EXPECT_EQ(fuzz::wide_finding_line(" >>> Preparing\n\n" + wide_tail + "\n"), "");
  // Every marker of a finding is judged; a banner or a table line is none.
  for (const char* marker : {" +=> ", " =+> ", " ###>>> ", " >>! ", "  ++> "})
    EXPECT_NE(fuzz::wide_finding_line(marker + std::string(90, 'q')), "") << marker;
  EXPECT_EQ(fuzz::wide_finding_line(" >>> Preparing" + std::string(90, '.') + "\n" + std::string(100, '=')), "");
  // The verdict says where the line is.
  EXPECT_EQ(fuzz::width_verdict("", ""), "");
  EXPECT_EQ(fuzz::width_verdict(at81, ""), "a finding line of 81 columns (\"" + at81 + "\") on standard error");
  EXPECT_EQ(fuzz::width_verdict(at80, "\r\n" + at81 + "\r\n"),
            "a finding line of 81 columns (\"" + at81 + "\") in the transcript");
  // A finding as the program wraps it passes.
  EXPECT_EQ(fuzz::width_verdict(qio::text_in_columns(at81 + " and more words of the same finding"), ""), "");
  // The editor's screen: a finding among its pages and prompts is judged,
  // the pages' own lines are not.
  const std::string page = "                    ****  Page 23: End of Session  ****";
  const std::string prompt = " Enter number of selection (\"H\" for help): " + std::string(50, ' ') + page;
  EXPECT_EQ(fuzz::width_verdict("", "", prompt + "\r\n\r\n" + at80 + "\r\n\r\n" + prompt), "");
  EXPECT_EQ(fuzz::width_verdict("", "", prompt + "\r\n\r\n" + at81 + "\r\n\r\n" + prompt),
            "a finding line of 81 columns (\"" + at81 + "\") on the screen");
  EXPECT_EQ(fuzz::width_verdict(at81, "", at81),
            "a finding line of 81 columns (\"" + at81 + "\") on standard error");
}

// The two given one-line notices of the time-domain support files are
// exempt, as they stand and alone; a notice with more to it is judged.
TEST(FuzzRuns, TheGivenTimeDomainNoticesAreExemptAsTheyStand) {
  const std::string approximate =
      " ++> Warning: FENRath and Quelda mooring & line tension maps only approximately supported ...";
  const std::string alert =
      " ++> KivraDyne Alert: FENRath and Quelda mooring & line tension maps not rigorously supported ...";
  ASSERT_GT(approximate.size(), 80u);
  ASSERT_GT(alert.size(), 80u);
  EXPECT_EQ(fuzz::width_verdict("\n" + approximate + "\n\n", "\r\n" + alert + "\r\n\r\n"), "");
  EXPECT_EQ(fuzz::wide_finding_line(approximate + "  \r\n"), "");
  EXPECT_NE(fuzz::wide_finding_line(approximate + " and more\n"), "");
  EXPECT_NE(fuzz::wide_finding_line(alert + "\n     it goes on\n"), "");
}

}  // namespace
