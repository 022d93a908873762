// The drivers' judge of a stop: a run that stops says why on standard error,
// does not stop on a text of the program's that names no condition of the
// data, and an admitted edge is never refused by its own item's bound.  Each
// fault the judge exists to catch is planted here in the words the programs
// write (standard error and the transcript, CR LF), beside sound stops.
#include "runs.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <regex>
#include <string>
#include <vector>

namespace {

constexpr const char* kClosing = " ++> The analysis stopped; see \"Diagnostics.qrpt\".\n";
constexpr const char* kNoOne = " >>> Unattended run: no one can answer; the run stops.\r\n";
constexpr const char* kBanner =
    "           |                 Quelda  Version: 6.80.00               |\r\n"
    " ------------------------------------------------------------------------------\r\n";

struct Stop {
  const char* name;
  std::string err, transcript;
  const char* fails;  // a piece of the verdict; nullptr for a sound stop
};

const std::vector<Stop>& stops() {
  static const std::vector<Stop> s{
      // Faults: a bare stop, standard error holding only the closing line.
      {"BareStopAfterProgress", kClosing,
       std::string(kBanner) + " --> Computing vessel resonance characteristics...\r\n",
       "a stop without a reason on standard error (only \"++> The analysis stopped; see \"Diagnostics.qrpt\".\"); "
       "the transcript ends \"--> Computing vessel resonance characteristics...\""},
      {"EmptyStandardError", "", "", "a stop without a reason on standard error (empty)"},
      // A stop on a text that names no data condition: in the transcript
      // only (standard error holds the closing line), or after an earlier
      // warning that standard error gives as if it were the reason.
      {"SwellOffThePeriodTable", kClosing,
       std::string(kBanner) + " RAZOZO Swell outside wave period range\r\n" + kNoOne,
       "a stop on \"RAZOZO Swell outside wave period range\" (a failure inside a spectrum routine"},
      {"ModesAfterAWarning",
       std::string(" ++> Warning: discrepancy between regular and irregular wave heights.\n"
                   "     To disable warning, use regular ht. = (irregular ht.)/sqrt(2).\n") + kClosing,
       std::string(kBanner) +
           " ++> Warning: discrepancy between regular and irregular wave heights.\r\n"
           "     To disable warning, use regular ht. = (irregular ht.)/sqrt(2).\r\n\r\n"
           " Invalid IPROD in Eigen_Modes\r\n" + kNoOne,
       "a stop on \"Invalid IPROD in Eigen_Modes\" (a failure inside the natural-mode solution)"},
      // The solvers' texts, with the pause that follows them: a message of
      // its own after a blank line, or a continuation line.
      {"LineSolverBracket",
       std::string("  ++> Bounds error in VRTLIN\n") + kClosing,
       std::string(kBanner) + "  ++> Bounds error in VRTLIN \r\n\r\n Press <Return> to Continue...\r\n\r\n" + kNoOne,
       "a stop on \"++> Bounds error in VRTLIN\" (a root or equilibrium solver that failed"},
      {"CatenaryOverflow",
       std::string(" ++> Iteration overflow in ITER8P:ITER8; line type  1\n     Press <Return> to Continue...\n") +
           kClosing,
       std::string(kBanner) +
           "\r\n ++> Iteration overflow in ITER8P:ITER8; line type  1\r\n     Press <Return> to Continue...\r\n" +
           kNoOne,
       "a stop on \"++> Iteration overflow in ITER8P:ITER8; line type  1 / Press <Return> to Continue...\""},
      {"PleaForHelp",
       std::string(" ++> Too many equilibrium angles found in PNTEQB...\n     Contact Marvane Systems for assistance.\n") +
           kClosing,
       "", "a stop without a reason on standard error (only \"++> Too many equilibrium angles found in PNTEQB..."},
      {"PleaToSendTheCase",
       std::string(" +=> Questionable Eigenvector in GET_EINGENVEC!\n"
                   "     If you have eliminated all other error messages, please submit this datafile to Marvane...\n") +
           kClosing,
       "", "a stop without a reason on standard error"},
      {"EquilibriumSearch",
       std::string(" ++> Null Determinant in equilibrium position search at offset number   1;\n") + kClosing,
       std::string(kBanner) + " ++> Null Determinant in equilibrium position search at offset number   1;\r\n" + kNoOne,
       "(a search that failed, with no condition of the data)"},
      {"SearchWithNoCause",
       std::string(" ++> FATAL error: The equilibrium position search failed (Convergence failure)\n"
                   "     and no cause is identified: no line is slack at its last estimate. No one\n"
                   "     can answer in an unattended run; the run stops.\n") + kClosing,
       std::string(kBanner) +
           " ++> FATAL error: The equilibrium position search failed (Convergence failure)\r\n"
           "     and no cause is identified: no line is slack at its last estimate. No one\r\n"
           "     can answer in an unattended run; the run stops.\r\n",
       "(a search that failed, with no condition of the data)"},
      // A plea on a continuation line makes the whole message one.
      {"PleaOnAContinuation",
       std::string(" +=> Suspiciously large separation between pitch and roll rotation centers;\n"
                   "     please forward this datafile to Marvane for analysis.\n") + kClosing,
       std::string(kBanner) +
           " +=> Suspiciously large separation between pitch and roll rotation centers;\r\n"
           "     please forward this datafile to Marvane for analysis.\r\n\r\n" + kNoOne,
       "(a fault of the program or a plea to report one)"},
      {"NonFiniteReport",
       std::string(" ++> A value that is not a number in LOWOUT.qrpt, line 212:\n      Surge      NaN\n") + kClosing,
       std::string(kBanner) + " ++> A value that is not a number in LOWOUT.qrpt, line 212:\r\n      Surge      NaN\r\n",
       "(a non-finite result of the analysis, not its cause)"},
      // The notes of a stop are no reason, alone on standard error.
      {"EndOfInputForStatusOne", " ++> End of input on unit 5: the session ends.\n", "",
       "a stop without a reason on standard error"},
      {"ResizedCaseFile", std::string(" ++> Data file resized for 149 fairleads\n") + kClosing,
       std::string(kBanner) + " ++> Data file resized for 149 fairleads\r\n",
       "a stop without a reason on standard error"},
      {"AnswerAskedFor", " ++> An answer was asked for; this program reads none and stops.\n", "",
       "a stop without a reason on standard error"},
      // An earlier message given on standard error for a stop that left its
      // own only on standard output, or none: the transcript ends elsewhere.
      {"WarningGivenForAStopThatSaidNothing",
       std::string(" ++> Warning: discrepancy between regular and irregular wave heights.\n"
                   "     To disable warning, use regular ht. = (irregular ht.)/sqrt(2).\n") + kClosing,
       std::string(kBanner) +
           " ++> Warning: discrepancy between regular and irregular wave heights.\r\n"
           "     To disable warning, use regular ht. = (irregular ht.)/sqrt(2).\r\n\r\n"
           " >>> Computing mean vessel offset and orientation...\r\n",
       "a stop whose standard error gives \"++> Warning: discrepancy between regular and irregular wave heights. / "
       "To disable warning, use regular ht. = (irregular ht.)/sqrt(2).\", not the message the transcript ends on; "
       "the transcript ends \">>> Computing mean vessel offset and orientation...\""},
      // Lines that open no finding are no reason: a page header, a banner,
      // a progress line.
      {"PageHeaderOnStandardError", std::string(kBanner) + kClosing, kBanner,
       "a stop without a reason on standard error (only \"|                 Quelda  Version: 6.80.00               | "
       "| ------------------------------------------------------------------------------ | ++> The analysis stopped"},
      {"ProgressLineOnStandardError", std::string(" >>> Computing mean vessel offset and orientation...\n") + kClosing,
       std::string(kBanner) + " >>> Computing mean vessel offset and orientation...\r\n",
       "a stop without a reason on standard error"},
      {"EditorBannerOnly", "\n                   >>> Marvane Editor Software <<<\n\n", "",
       "a stop without a reason on standard error (only \">>> Marvane Editor Software <<<\")"},
      // The searches of the slow drift's extremes, the spreading integral.
      {"ExcursionSearch",
       std::string(" ++> Possible excursion range error: IEXTRM =  95 NUMTRY =  25\n") + kNoOne + kClosing,
       std::string(kBanner) + "\r\n ++> Possible excursion range error: IEXTRM =  95 NUMTRY =  25\r\n\r\n" + kNoOne,
       "(a search of the analysis that failed, with no condition of the data)"},
      {"SpreadingIntegral", std::string(" ++> Possible COSEXP integration failure in VESL1\n") + kNoOne + kClosing,
       std::string(kBanner) + " ++> Possible COSEXP integration failure in VESL1\r\n" + kNoOne,
       "(a numerical routine's failure, named by its routine)"},

      // Sound stops: a finding that names its page and item (with the note
      // on the pause after it), a finding that names a table's file and
      // line, a file error that names the file, a warning that stopped the
      // run, the tendon displacement check's own marker.
      {"RangeFinding",
       std::string(" ++> Fatal Warning: Roll period (sec) (ROLPRD) on page 9 is 0;\n"
                   "     it must be a finite number from 0.1 to 1000.\n") + kClosing,
       std::string(kBanner) +
           " ++> Fatal Warning: Roll period (sec) (ROLPRD) on page 9 is 0;\r\n"
           "     it must be a finite number from 0.1 to 1000.\r\n",
       nullptr},
      {"SeaProblemDeeplyIndented",
       std::string(" ++> Fatal Warning: Irregular wave specification problem. Check for:\n"
                   "                  - A nonpositive significant wave height.\n"
                   "                  - A nonpositive peak period.\n") + kClosing,
       std::string(kBanner) +
           " ++> Fatal Warning: Irregular wave specification problem. Check for:\r\n"
           "                  - A nonpositive significant wave height.\r\n"
           "                  - A nonpositive peak period.\r\n",
       nullptr},
      {"UserTableLine", " ++> A value that is not a number in WAVSPEC.txt, line 31: \"abc\"\n",
       std::string(kBanner) + " ++> A value that is not a number in WAVSPEC.txt, line 31: \"abc\"\r\n" + kNoOne,
       nullptr},
      {"ShortUserTable",
       std::string(" ++> End of file or related file error in routine USRRAO\n     file name USERRAOS.txt\n") +
           kClosing,
       std::string(kBanner) +
           " ++> End of file or related file error in routine USRRAO\r\n     file name USERRAOS.txt\r\n" + kNoOne,
       nullptr},
      {"WarningThatStops",
       std::string(" ++> Warning: No member crosses the waterline. Quasi-static pulldown may\n"
                   "     have completely submerged all water-piercing members; you should\n"
                   "     increase their lengths to prevent this.\n") + kClosing,
       std::string(kBanner) +
           " ++> Warning: No member crosses the waterline. Quasi-static pulldown may\r\n"
           "     have completely submerged all water-piercing members; you should\r\n"
           "     increase their lengths to prevent this.\r\n" + kNoOne,
       nullptr},
      {"DisplacementCheck",
       std::string(" ###>>> Displacement less than vertical mooring load!.\n        Inspect input file and re-submit.\n") +
           kClosing,
       std::string(kBanner) +
           " ###>>> Displacement less than vertical mooring load!.\r\n        Inspect input file and re-submit.\r\n",
       nullptr},
      {"SearchThatNamesTheSlackLines",
       std::string(" ++> FATAL error: The equilibrium position search failed (Null Determinant): at\n"
                   "     its last estimate lines 1 and 2 are slack (tension at or below zero at the\n"
                   "     fairlead) and hold the platform no more. The loads must be less, or the\n"
                   "     pretension greater. No one can answer in an unattended run; the run stops.\n") +
           kClosing,
       std::string(kBanner) +
           " ++> FATAL error: The equilibrium position search failed (Null Determinant): at\r\n"
           "     its last estimate lines 1 and 2 are slack (tension at or below zero at the\r\n"
           "     fairlead) and hold the platform no more. The loads must be less, or the\r\n"
           "     pretension greater. No one can answer in an unattended run; the run stops.\r\n",
       nullptr},
      {"CaseFileTooOld",
       std::string(" ++> This Marvane data file, from version  4.80, is too old to update using version  6.80.\n"
                   "     You must first update it using Marvane version 5.x or 6.00.\n") + kClosing,
       std::string(kBanner) +
           " ++> This Marvane data file, from version  4.80, is too old to update using version  6.80.\r\n"
           "     You must first update it using Marvane version 5.x or 6.00.\r\n",
       nullptr},
      // The first of several fatal findings, which the checks stop on after
      // all of them and a warning.
      {"FirstOfSeveralFatalFindings",
       std::string(" ++> Fatal Warning: Roll period (sec) (ROLPRD) on page 9 is 0;\n"
                   "     it must be a finite number from 0.1 to 1000.\n") + kClosing,
       std::string(kBanner) +
           " ++> Fatal Warning: Roll period (sec) (ROLPRD) on page 9 is 0;\r\n"
           "     it must be a finite number from 0.1 to 1000.\r\n\r\n"
           " ++> Fatal Warning: Pitch period (sec) (PITPRD) on page 9 is 0;\r\n"
           "     it must be a finite number from 0.1 to 1000.\r\n\r\n"
           " ++> Warning: discrepancy between regular and irregular wave heights.\r\n",
       nullptr},
      // A finding with its pause on a continuation line is the message the
      // run stops on, whatever came before it.
      {"FindingWithItsPauseAfterARecoveredSolver",
       std::string(" ++> Warning: No member crosses the waterline.\n     Press <Return> to Continue...\n") + kNoOne +
           kClosing,
       std::string(kBanner) + "  ++> Possible iteration failure in DMPINT\r\n\r\n" +
           " ++> Warning: No member crosses the waterline.\r\n     Press <Return> to Continue...\r\n" + kNoOne,
       nullptr},
      // The loader's note on a damaged case file, which says what it is.
      {"DamagedCaseFile",
       std::string("  ++> Warning: Data file is seriously corrupt.\n"
                   "               Some versions of Internet Explorer can cause this problem.\n"
                   "     quelda-run analyses tension-leg cases (case type 14); this file claims that type but is "
                   "damaged.\n") +
           kClosing,
       std::string(kBanner) +
           "  ++> Warning: Data file is seriously corrupt.\r\n"
           "               Some versions of Internet Explorer can cause this problem.\r\n \r\n"
           "     quelda-run analyses tension-leg cases (case type 14); this file claims that type but is damaged.\r\n" +
           kNoOne,
       nullptr},
      {"StoppedBySignal", std::string(" ++> The run was stopped by SIGTERM.\n") + kClosing,
       std::string(kBanner) + " >>> Computing mean vessel offset and orientation...\r\n"
                              " ++> The run was stopped by SIGTERM.\r\n",
       nullptr},
      // A transcript that lost a write is not pointed to: standard error alone.
      {"TranscriptLostAWrite", " ++> Write failure on file Diagnostics.qrpt: No space left on device\n",
       std::string(kBanner) + " >>> Computing mean vessel offset and orientation...\r\n", nullptr},
      // No transcript to point to: standard error alone.
      {"NoTranscript",
       " ++> File not found or file access error in IoInit\n     File name: Diagnostics.qrpt\n     Reason: Is a "
       "directory\n",
       "", nullptr},
      // The editor, which writes no transcript: its finding on standard error.
      {"EditorFinding", " ++> Fatal Warning: Waterline length (LWL) on page 7 is 0;\n", "", nullptr},
  };
  return s;
}

void PrintTo(const Stop& s, std::ostream* os) { *os << s.name; }

class StopVerdict : public ::testing::TestWithParam<Stop> {};

TEST_P(StopVerdict, FailsEachStopWithoutAReason) {
  const Stop& s = GetParam();
  const std::string verdict = fuzz::stop_verdict(s.err, s.transcript);
  if (s.fails == nullptr)
    EXPECT_EQ(verdict, "");
  else
    EXPECT_NE(verdict.find(s.fails), std::string::npos) << verdict;
}

INSTANTIATE_TEST_SUITE_P(Fixtures, StopVerdict, ::testing::ValuesIn(stops()),
                         [](const ::testing::TestParamInfo<Stop>& info) { return std::string(info.param.name); });

// The reason a stop is listed by: the first message of standard error that
// gives one, on one line, past the notes and the texts that give none.
TEST(StopReason, IsTheFirstMessageThatGivesOne) {
  EXPECT_EQ(fuzz::stop_reason(std::string(" ++> Iteration overflow in TENDON\n") +
                              " ++> Fatal Warning: The water depth is nonpositive.\n" + kClosing),
            "++> Fatal Warning: The water depth is nonpositive.");
  EXPECT_EQ(fuzz::stop_reason(" ++> Fatal Warning: Anchor depth (ANCHGT(1)) on page 5 is 0;\r\n"
                              "     it must be at most the water depth, 450.\r\n"),
            "++> Fatal Warning: Anchor depth (ANCHGT(1)) on page 5 is 0; / it must be at most the water depth, 450.");
  EXPECT_EQ(fuzz::stop_reason(kClosing), "");
}

// The range check's finding on the edge's own item fails the edge; the
// checks beside it that name the item in the same words but judge it
// against others, and the range finding on another item, do not.
TEST(OwnBound, IsTheRangeChecksFindingOnTheEdgesItem) {
  const std::vector<std::string> own{"Significant height (SWHT(1)) on page 18 is ",
                                     "Subline length (SLEN(1,1)) on page 5 is ",
                                     "Wind speed (WNDSPD) on page 14 item 1 is ",
                                     "Subline immersed weight (WETWT(1,1)) on page 5A (subline 1) item 6 is ",
                                     "Subline elastic coefficients (ALPHA(1,1)) on page 5A (subline 1) item 12 is ",
                                     "DP torsional spring constant (DPASPR) on page 11b item 5 is "};
  struct Said {
    std::vector<std::string> message;
    bool own;
  };
  const Said said[] = {
      {{" ++> Fatal Warning: Significant height (SWHT(1)) on page 18 is 1000;",
        "     it must be a finite number from -1000 to 999, and if positive at least 0.01."},
       true},
      {{" ++> Fatal Warning: Subline length (SLEN(1,1)) on page 5 is 0.100000E+06;",
        "     it must be a finite number above 0 and at most 50000."},
       true},
      // Each bound in the unit the page shows the item in, whatever it is.
      {{" ++> Fatal Warning: Wind speed (WNDSPD) on page 14 item 1 is 230.01 knots;",
        "     it must be a finite number from 0 knots to 230 knots."},
       true},
      {{" ++> Fatal Warning: Subline immersed weight (WETWT(1,1)) on page 5A (subline 1)",
        "     item 6 is 10000.01 kgw/meter;",
        "     it must be a finite number from -10000 kgw/meter to 10000 kgw/meter, and if",
        "     not 0 of magnitude at least 0.1 kgw/meter."},
       true},
      {{" ++> Fatal Warning: Subline elastic coefficients (ALPHA(1,1)) on page 5A",
        "     (subline 1) item 12 is 0 (m.ton)**-1;",
        "     it must be a finite number from 1e-09 (m.ton)**-1 to 0.001 (m.ton)**-1."},
       true},
      {{" ++> Fatal Warning: DP torsional spring constant (DPASPR) on page 11b item 5 is",
        "     0.100000E+17 m.ton*m./radian;",
        "     it must be a finite number from 0 m.ton*m./radian to 1e+12 m.ton*m./radian."},
       true},
      // The same item bound by another's value: another check's words.
      {{" ++> Fatal Warning: DP torsional spring constant (DPASPR) on page 11b item 5 is", "     0 m.ton*m./radian;",
        "     it must be positive, or item 4 must use the simulation's spring estimate:",
        "     doubling a spring of 0 never reaches the target heading."},
       false},
      // A range the case narrows gives its bounds their unit.
      {{" ++> Fatal Warning: Subline length (SLEN(1,1)) on page 5 is 0.100000E+06 m;",
        "     it must be a finite number above 0 m and at most 50000 m."},
       true},
      {{" ++> Fatal Warning: Significant height (SWHT(1)) on page 18 is 1000 ft;",
        "     it must be a finite number from -1000 ft to 999 ft, and if positive at least 0.01 ft."},
       true},
      {{" ++> Fatal Warning: Significant height (SWHT(1)) on page 18 is 3;",
        "     it must be a whole number from 0 to 2."},
       true},
      {{" ++> Fatal Warning: Significant height (SWHT(1)) on page 18 is 3;", "     it must be one of 0, 1, 2."},
       true},
      // The same item judged against the line type's reach: another check.
      {{" ++> Fatal Warning: Subline length (SLEN(1,1)) on page 5 is 10 m (line type 1: 10 m in all, 10.4 m "
        "stretched to its breaking strength);",
        "     it must be long enough for line type 1 to reach from its fairleads to its anchor, 420 m below the "
        "shallowest of them."},
       false},
      {{" ++> Fatal Warning: Significant height (SWHT(1)) on page 18 is -2;",
        "     it must be a finite number from 0 to 1000 for an Ochi-Hubble component."},
       false},
      // Another item, or another element of the item.
      {{" ++> Fatal Warning: Spectrum peak period (SIGPD(1)) on page 18 is 0;",
        "     it must be a finite number from 2 to 1000."},
       false},
      {{" ++> Fatal Warning: Significant height (SWHT(2)) on page 18 is 0;",
        "     it must be a finite number from -1000 to 1000, and if positive at least 0.01."},
       false},
      // The finding in lines of 80 columns, broken anywhere.
      {{" ++> Fatal Warning: Subline length (SLEN(1,1)) on page 5 is", "     0.100000E+06;",
        "     it must be a finite number from -1000 to 1000, and if positive at least", "     0.01."},
       true},
      {{" ++> Fatal Warning: Subline length (SLEN(1,1)) on page 5 is 10 m (line type 1:",
        "     10 m in all, 10.4 m stretched to its breaking strength);",
        "     it must be long enough for line type 1 to reach from its fairleads to its",
        "     anchor, 420 m below the shallowest of them."},
       false},
      {{" ++> Fatal Warning: Subline breaking strength (TBRK(1,1)) on page 5 is 207 m.ton;",
        "     it must be at least 700.5 m.ton, the tension that stretches line type 1,"},
       false},
  };
  for (const Said& s : said) EXPECT_EQ(fuzz::own_bound(s.message, own), s.own) << s.message[0];
}

// The judge searches a text's regular expression only in the lines that hold
// the literal head of one of its alternatives: each head is what every match
// of its alternative starts with, and every text has one for each.
TEST(NoReasonTexts, EachAlternativeHasTheLiteralHeadItsMatchesStartWith) {
  struct Head {
    const char* alt;
    const char* head;
  };
  const Head heads[] = {
      {R"(\+\+> The analysis stopped; see)", "++> The analysis stopped; see"},
      {R"(\bIER\b)", "IER"},
      {R"(XU\.GT\.100)", "XU.GT.100"},
      {R"(Non-monotonic (interpolation )?array detected)", "Non-monotonic "},
      {R"(A value that is not a number in (?!\S+\.txt,))", "A value that is not a number in "},
      {R"(Data file resized for [0-9]+ fairleads)", "Data file resized for "},
      {R"(ab?c)", "a"},
      {R"(ab*c)", "a"},
      {R"([Ii]teration)", ""},
      {R"(\S+ error)", ""},
  };
  for (const Head& h : heads) EXPECT_EQ(fuzz::literal_head(h.alt), h.head) << h.alt;
  EXPECT_EQ(fuzz::alternatives(R"(a|b(c|d)|[|]|e\|f)"),
            (std::vector<std::string>{"a", "b(c|d)", "[|]", R"(e\|f)"}));
  for (const fuzz::NoReason& n : fuzz::no_reason_texts())
    for (const std::string& alt : fuzz::alternatives(n.said)) EXPECT_NE(fuzz::literal_head(alt), "") << n.said;
}

// The program's own texts that name no data condition, each line as it
// writes it, and findings that do name one.  Every alternative of every text
// of the list judges one of the former through the literal-head prefilter
// (a head that a match need not hold would let it pass), and none of the
// latter is judged no reason.
TEST(NoReasonTexts, EveryAlternativeJudgesAProgramTextAndNoFindingIsJudged) {
  const std::vector<std::string> none{
      " ++> The analysis stopped; see \"Diagnostics.qrpt\".",
      " >>> Unattended run: no one can answer; the run stops.",
      " Press <Return> to Continue...",
      "      press any letter key + <RETURN> to continue...",
      " ++> Data file resized for 149 fairleads",
      " ++> End of input on unit 5: the session ends.",
      " ++> An answer was asked for; this program reads none and stops.",
      " +=> Internal error: XY_SIG_ROT2: a source sigma is not a finite number",
      " Index error",
      " +=> Internal error: line index out of its table",
      " +=> Internal error: offset row out of bounds",
      " >>> LCOMP error in DRIFTF; contact Marvane.",
      "     Contact Marvane Systems for assistance.",
      "     please forward this datafile to Marvane for analysis.",
      "     If you have eliminated all other error messages, please report this to Marvane...",
      "    Please report this issue to Marvane.",
      "              Contact Marvane to report this message.",
      " ++> Iteration overflow in TENDON",
      "  ++> Bounds error in VRTLIN ",
      " ++> SRFCOR:RTMI1 - Root not found within initial bounds; contact Marvane.",
      " ++> Iteration failure in mean position determination;",
      "  ++> Possible iteration failure in JONSVAL",
      " ++> Warning: No RAO convergence after   50 iterations for",
      " ++> Null Determinant in equilibrium position search at offset number  1;",
      " ++> Convergence failure in equilibrium position search at offset number  1;",
      "     and no cause is identified: no line is slack at its last estimate. No one",
      "      failed for unknown reasons",
      " ++> FATAL error:  convergence failure In DIREVU/QDYNAM square-law damping algorithm.",
      " Invalid IPROD in Eigen_Modes",
      " ++> Non-oscillatory mode in SORT_FREQS",
      " +=> Two identical mode indices reported in QDYNAM:EIGEN_MODE;",
      " +=> Questionable Eigenvector in GET_EINGENVEC!",
      " +=> Large EIGEN_GAM damping error: ",
      " +=> Error # 12 from CPOLZ_ZQ, in QDYNAM:EIGEN_MODE;",
      " RAZOZO Swell outside wave period range",
      " ++> Invalid spreading index in FACTRI; reduce spreading index & retry",
      " +=> TMA spectrum bounds failure In WVSPEC.",
      " +=> TMA spectrum convergence failure In WVSPEC.",
      " ++> Gamma function error in WVSPEC",
      " ++> Nonzero IER =  2 in NLNCOR",
      " ++> FATAL error: NDIM > NDMSUP in JONSVAL",
      "++> FATAL error: XU.GT.100 in DMPINT error checking loop",
      " ++> FATAL error: unfixable roundoff error in VESL1",
      " ++> Variance overflow in SPCPROCES;",
      " ++> Energy range error in ERGTST: ",
      "+=> Cumulative wave energy error in DYNLIN.",
      " =+> Invalid IWAVID in dragf",
      " ++> Array overflow in AUTORP",
      "  Too many dimensions specified in MATPRD; contact Marvane",
      " ++> Alpha coefficient setting failed; contact Marvane",
      " ++> Non-monotonic interpolation array detected: line type   1; contact Marvane",
      " ++> Non-monotonic array detected in line type   1; contact Marvane",
      " DPERG > 0 in qstat; contact Marvane",
      " ++> DPRPNT not equal to RVES in DP routine; contact Marvane",
      " Incorrect bit value in BITSET; contact Marvane.",
      " Incorrect NIBBLE value in NIBVAL; contact Marvane",
      " Attempt to set most significant bit in NIBSET; contact Marvane",
      " ++> Error in READNI...",
      " ++> Too many equilibrium angles found in PNTEQB...",
      " +=> Possible correlation underflow in DRAGF: Mode  1",
      " ++> Warning: singular solution matrix in SEMFRC; error index =  1",
      " Bottom length mismatch in LOADUP:VRTLIN",
      " ++> Possible COSEXP integration failure in VESL1",
      " ++> RTMI failure in minimum draft determination (subroutine ESTIM8)",
      " ++> RTMI ERROR #  1",
      " ++> Warning: Singular denominator in equilibrium iteration loop.",
      " ++> Warning: DO-loop overflow in FOBLQ (label 49).",
      " ++> Warning: KCAT, KCATO differ in FOBLQ for line #  3",
      " ++> Warning: Singular KCATO in line  3; routine FOBLQ.",
      " ++> Warning: conformal map failure in surface added-mass correction algorithm;",
      " ++> Equivalent box determination failure;",
      " ++> Fatal Condition: turret orientation could not be found",
      " ++> Possible excursion range error: IEXTRM =  95 NUMTRY =  25",
      " ++> Possible system energy-offset synchronization error:",
      " ++> Buoyant line handling error. First data row of the interpolation tables",
      " ++> LEN overflow in chswap!",
      " ++> Undefined OS type! Aborting...",
      "  >>> Invalid argument in Toggle",
      " >>> Row identification error...",
      "I1MACH error",
      "==> Cross Correlation Coefficient anomoly in CROSS_COEFF for line  2",
      " ++> A value that is not a number in LOWOUT.qrpt, line 212:",
  };
  for (const fuzz::NoReason& n : fuzz::no_reason_texts())
    for (const std::string& alt : fuzz::alternatives(n.said)) {
      const std::regex re(alt);
      EXPECT_TRUE(std::any_of(none.begin(), none.end(), [&](const std::string& t) { return std::regex_search(t, re); }))
          << "no program text for " << alt;
    }
  for (const std::string& t : none) EXPECT_NE(fuzz::no_reason({t}), nullptr) << t;
  const std::vector<std::string> findings{
      " ++> Fatal Warning: Roll period (sec) (ROLPRD) on page 9 is 0;",
      " ++> FATAL error: DRAFT, VKG and VKB admit no equivalent cylinder of the disc buoy;",
      " ++> A value that is not a number in WAVSPEC.txt, line 31: \"abc\"",
      " ++> This Marvane data file, from version  4.80, is too old to update using version  6.80.",
      "     You must first update it using Marvane version 5.x or 6.00.",
      " ++> No equilibrium condition found.",
      "     Check data file for oversized external force/moment.",
      " ++>  Line type-subline number synchronization failed in LINE_STRAIN_DB.txt",
      " ++> Too few interpolation table rows ( 2) for the range of horizontal loads;",
      " ++> FATAL error: The equilibrium position search failed (Null Determinant): at",
      " ###>>> Displacement less than vertical mooring load!.",
      " ++> Write failure on file LOWOUT.qrpt: No space left on device",
      " ++> The run was stopped by SIGTERM.",
      " ++> Unable to achieve DP target angle in 50 attempts.",
  };
  for (const std::string& t : findings) EXPECT_EQ(fuzz::no_reason({t}), nullptr) << t;
}

// Messages are split where the programs split them: a line indented five
// blanks or more continues the one before, a blank line ends it.
TEST(MessagesOf, JoinContinuationLines) {
  const auto m = fuzz::messages_of(" ++> A\r\n     a1\r\n                  - a2\r\n\r\n     b\r\n ++> C\n");
  ASSERT_EQ(m.size(), 3u);
  EXPECT_EQ(m[0].size(), 3u);
  EXPECT_EQ(fuzz::one_line(m[1]), "b");
  EXPECT_EQ(fuzz::one_line(m[2]), "++> C");
}

// A stop before the analysis is sound on a fatal finding that names a page:
// beside the item, as the range checks say it, or in the line that ends the
// other findings; a finding that names none is no such stop.
TEST(NamesPage, BesideTheItemOrInTheItemLine) {
  EXPECT_TRUE(fuzz::names_page(" ++> Fatal Warning: Storm duration (DURATN) on page 21 is 0;\n"
                               "     it must be a finite number from 0.01 to 1000."));
  EXPECT_TRUE(fuzz::names_page(" ++> Fatal Warning: Legacy modal treatment untested with time-domain analysis.\n"
                               "     Legacy surge/sway normal modes: page 20 item 36; time-domain support files: page 22 "
                               "item 1."));
  EXPECT_TRUE(fuzz::names_page(" ++> Fatal Warning: Irregular wave specification problem. Check for:\n"
                               "                  Swell: page 19 item 7."));
  EXPECT_FALSE(fuzz::names_page(" ++> Fatal Warning: Legacy modal treatment untested with time-domain analysis."));
  EXPECT_FALSE(fuzz::names_page(" ++> Fatal Warning: 3 pages of output: too long."));
  // Broken at 80 columns between the page and its number.
  EXPECT_TRUE(
      fuzz::names_page(" ++> Fatal Warning: Head-on current drag area centroid (z) (ZXCARM) on page\n"
                       "     13 is -4500;"));
}

}  // namespace
