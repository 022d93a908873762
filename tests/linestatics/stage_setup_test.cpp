// The set-up steps of the statics stage: trim and heel, the element copy,
// the stress-strain database, and the table-range warnings.
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>

#include "line_fixture.h"
#include "session/table_rows.h"
#include "stage_fixture.h"

namespace {

using st::StageTest;

void write_file(const char* name, const std::string& text) {
  std::ofstream f(name, std::ios::binary);
  f << text;
}

TEST_F(StageTest, TrimExpandsToOneLineTypePerLineAndRotatesTheFairleads) {
  TPCM& c = tpcm();
  c.TRIMDG() = 2.0f;
  c.RMCTR[0] = 10.0f;
  c.RMCTR[2] = 30.0f;
  answers("\n");
  ASSERT_EQ(run(), -1) << screen();
  EXPECT_NE(screen().find(" ++> Notice: A nonzero trim or heel angle requires adjustment of fairlead"),
            std::string::npos);
  EXPECT_EQ(c.NTYP, 3);
  for (int t = 1; t <= 3; ++t) {
    EXPECT_EQ(c.NLINE[t - 1], 1);
    EXPECT_EQ(c.LINTYP[t - 1][0], t);
    EXPECT_EQ(LINCOM.LINEID[t - 1], t);
  }
  // Old type 1 (chain) gives new types 1 and 2, old type 2 new type 3.
  EXPECT_EQ(c.NELEM[0], 1);
  EXPECT_EQ(c.NELEM[1], 1);
  EXPECT_EQ(c.NELEM[2], 2);
  EXPECT_EQ(c.WETWT[1][0], 0.1f);
  EXPECT_EQ(c.WETWT[2][0], 0.02f);
  EXPECT_EQ(std::string(c.SCOMP[2][0], 8), "WIRE    ");
  // Rotation about the point at the draft height on the vertical axis.
  const double t = 2.0 / 57.2957764;
  const double x = 100.0, z = 10.0 - 50.0;
  EXPECT_NEAR(c.RFLD[0][0], std::cos(t) * x + std::sin(t) * z, 1.0e-3);
  EXPECT_NEAR(c.RFLD[0][2], -std::sin(t) * x + std::cos(t) * z + 50.0, 1.0e-3);
  EXPECT_NEAR(c.XMCTR(), std::cos(t) * 10.0 + std::sin(t) * (30.0 - 50.0), 1.0e-4);
  EXPECT_NEAR(c.ZMCTR, -std::sin(t) * 10.0 + std::cos(t) * (30.0 - 50.0) + 50.0, 1.0e-4);
}

// The rows the loads of the tables need, as the stage lays them out: row 1
// at no load, the loads doubling from HMIN (row 2) up to the last row N at
// or below a tenth of TLOAD, N = trunc(log2(TLOAD / (10 HMIN))) + 1, and one
// row more at least.  From 0.1 to 1000 kips: log2(1000) = 9.97, N = 10, 12
// rows; from 0.1 to 1500 (a load a run may grow its tables to): log2(1500) =
// 10.55, N = 11, 13 rows.  Fewer stop the stage with the finding that gives
// the count (the case's own least, which the page's label and the range
// check give, keeps the loads within a doubling a row and lies above it).
TEST_F(StageTest, TooFewRowsForTheLoadsStopTheStageWithTheirCount) {
  TPCM& c = tpcm();
  for (const auto& [tload, rows] : {std::pair{1000.0f, 12}, std::pair{1500.0f, 13}}) {
    SCOPED_TRACE(tload);
    c.TLOAD() = tload;
    c.NUMTAB() = rows;
    clear_screen_text();
    EXPECT_EQ(stop_status([] { lstage::check_row_spacing(); }), -1);
    EXPECT_EQ(table_spacing(c, c.TENDON_FLG).rows.needed, rows);
    EXPECT_GT(fewest_table_rows(c), rows);
    c.NUMTAB() = rows - 1;
    answers("\n");
    EXPECT_EQ(stop_status([] { lstage::check_row_spacing(); }), 1);
    EXPECT_NE(screen().find(" ++> Too few interpolation table rows (" + std::to_string(rows - 1) +
                            ") for the range of horizontal loads;\n     at least " + std::to_string(rows) +
                            " rows are needed."),
              std::string::npos)
        << screen();
  }
}

TEST_F(StageTest, TrimWithOneLineAsksNothing) {
  TPCM& c = tpcm();
  c.NTYP = 1;
  c.NLIN = 1;
  c.NLINE[0] = 1;
  c.HEELDG() = 1.0f;
  ASSERT_EQ(run(), -1) << screen();
  EXPECT_EQ(screen().find("Notice"), std::string::npos);
  EXPECT_EQ(c.NTYP, 1);
}

TEST_F(StageTest, TrimExpansionCopiesFromTheTypesAsEntered) {
  // Type 1 has no lines; type 2 (wire and chain, tabulated wire) has line 1,
  // type 3 (chain) line 2.  In place, the chain would overwrite type 2 before
  // it is copied.
  TPCM& c = tpcm();
  c.NTYP = 3;
  c.NLIN = 2;
  c.NLINE[0] = 0;
  c.NLINE[1] = 1;
  c.LINTYP[1][0] = 1;
  c.NLINE[2] = 1;
  c.LINTYP[2][0] = 2;
  define(1, st::kChain);
  define(2, st::kWireChain);
  define(3, st::kChain);
  c.STRESS_STRAIN_FILE[1] = 1;
  c.TRIMDG() = 1.0f;
  // A straight curve of the wire's own stiffness (strain = T / 5e4).
  write_file("LINE_STRAIN_DB.txt", "4 2 1\n0 0\n500 0.01\n1000 0.02\n2000 0.04\n");
  answers("\n");
  ASSERT_EQ(run(), -1) << screen();
  EXPECT_EQ(c.NTYP, 2);
  EXPECT_EQ(c.NELEM[0], 2);
  EXPECT_EQ(c.WETWT[0][0], 0.02f);
  EXPECT_EQ(c.WETWT[1][0], 0.1f);
  EXPECT_EQ(c.STRESS_STRAIN_FILE[0], 1);
  EXPECT_EQ(c.STRESS_STRAIN_FILE[1], 0);
  EXPECT_EQ(LINCOM.NSTRS_STRN[0][0], 4);
  EXPECT_EQ(LINCOM.TENS_ARR[0][0][3], 2000.0f);
}

TEST_F(StageTest, TrimNoticeAndDebugQuestionComeBeforeTheDatabase) {
  // The notice (with its pause), then the debug question, then the database:
  // here a missing one, which stops.
  TPCM& c = tpcm();
  c.TRIMDG() = 1.0f;
  c.NBUG0 = 1;
  c.STRESS_STRAIN_FILE[1] = 1;
  answers("\n0\n\n");
  EXPECT_EQ(run(), 1);
  const std::string s = screen();
  const auto notice = s.find(" ++> Notice: A nonzero trim or heel angle requires");
  const auto debug = s.find("  ### In MRSTAT:");
  const auto missing = s.find(
      " ++>  User-supplied stress-strain characteristics file LINE_STRAIN_DB.txt not\n"
      "     found");
  ASSERT_NE(notice, std::string::npos) << s;
  ASSERT_NE(debug, std::string::npos) << s;
  ASSERT_NE(missing, std::string::npos) << s;
  EXPECT_LT(notice, debug);
  EXPECT_LT(debug, missing);
  EXPECT_EQ(c.NBUG, 0);
}

TEST(Copy2, CopiesOneElementAndKeepsTheTwelveEntryTablesInBounds) {
  reset_case_record();
  TPCM& c = tpcm();
  c.SLEN[0][2] = 7.0f;
  c.ALPHA[0][2][1] = 3.0f;
  std::memcpy(c.SCOMP[0][2], "STUD    ", 8);
  c.CLUMP[0] = 4.0f;
  c.SPRGBY[0] = 5.0f;
  COPY2(1, 3, 12, 1);
  EXPECT_EQ(c.SLEN[11][0], 7.0f);
  EXPECT_EQ(c.ALPHA[11][0][1], 3.0f);
  EXPECT_EQ(std::string(c.SCOMP[11][0], 8), "STUD    ");
  EXPECT_EQ(c.CLUMP[11], 4.0f);
  EXPECT_EQ(c.SPRGBY[11], 5.0f);
  const float after = c.MOORDUMMY[0][0];  // the word after CLUMP(12) in the record lies elsewhere
  COPY2(1, 3, 13, 1);
  EXPECT_EQ(c.SLEN[12][0], 7.0f);
  EXPECT_EQ(c.MOORDUMMY[0][0], after);
  reset_case_record();
}

TEST_F(StageTest, TabulatedStraightCurvesGiveTheTablesOfThatStiffness) {
  // Straight curves with exactly representable points: strain = T / 65536 for
  // the wire and T / 131072 for the chain.
  TPCM& c = tpcm();
  c.STRESS_STRAIN_FILE[1] = 3;  // both elements of type 2
  c.STAMOT = 3;                 // with the endpoint tables, which refit again
  write_file("LINE_STRAIN_DB.txt",
             "3, 2, 1\n0 0\n512 0.0078125\n2048 0.03125\n"
             "3 2 2\n0 0\n1024 0.0078125\n2048 0.015625\n");
  ASSERT_EQ(run(), -1) << screen();
  const LincomRecord& L = LINCOM;
  EXPECT_TRUE(L.NEED_STRAIN_FILE);
  const std::vector<truth::Segment> line = {{1500.0, 0.02, 65536.0}, {1500.0, 0.1, 131072.0}};
  for (int r = 2; r <= 90; r += 11) {
    const double H = L.HLOD[r - 1];
    const truth::Profile p = st::profile_at(line, H, st::theta_for_height(line, H, height()));
    EXPECT_NEAR(L.SEPVES[1][0][r - 1], p.span, 0.05) << r;
    EXPECT_NEAR(L.TOPTEN[1][0][r - 1], H * std::sqrt(1 + p.tan[0] * p.tan[0]), 0.01) << r;
  }
  EXPECT_FLOAT_EQ(c.ALPHA[1][0][0], 1.0f / 65536.0f);
  EXPECT_EQ(screen().find("Maximum tension value"), std::string::npos);
  const std::string rep = qtest::slurp("TLPOUT.qrpt");
  EXPECT_NE(rep.find("  1  WIRE     1500.00    3.00     20.00  -> (TABULAR STRESS-STRAIN DATA FILE)"),
            std::string::npos);
  EXPECT_NE(rep.find("  1  CHAIN    3000.00    3.00    100.00     0.100E-04   0.000E+00   0.000E+00"),
            std::string::npos);
}

TEST_F(StageTest, DatabaseCurvesAreChecked) {
  struct Case {
    const char* file;
    const char* expect;
    int status;
  };
  const Case cases[] = {
      {"",
       " ++> A row missing in LINE_STRAIN_DB.txt, line 1: the file ends before the table\n"
       "     does",
       1},
      {"31 2 1\n", " ++>  A stress-strain array size (31) exceeds the maximum allowable (30)", 1},
      {"2 1 1\n0 0\n1 1\n", " ++>  Line type-subline number synchronization failed in LINE_STRAIN_DB.txt", 1},
      {"1 2 1\n0 0\n", " ++>  A stress-strain array size ( 1) is below the minimum ( 2)", 1},
      {"3 2 1\n0 0\n900 0.02\n800 0.03\n",
       " ++>  Unusable stress-strain curve in LINE_STRAIN_DB.txt at\n"
       "      (ityp,ielem) = ( 2, 1): a curve needs 2 to 30 finite points with\n"
       "      increasing tensions.\n",
       1},
      {"3 2 1\n0 0\n900 0.02\n1e39 0.03\n", "", 1},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.file);
    reset_line_tables();
    tpcm().STRESS_STRAIN_FILE[1] = 1;
    write_file("LINE_STRAIN_DB.txt", k.file);
    clear_screen_text();
    answers("\n\n\n");
    EXPECT_EQ(run(), k.status);
    EXPECT_NE(screen().find(k.expect), std::string::npos) << screen();
  }
}

TEST_F(StageTest, MissingDatabaseStops) {
  tpcm().STRESS_STRAIN_FILE[0] = 1;
  answers("\n");
  EXPECT_EQ(run(), 1);
  EXPECT_NE(screen().find(" ++>  User-supplied stress-strain characteristics file LINE_STRAIN_DB.txt not\n"
                          "     found"),
            std::string::npos);
}

TEST_F(StageTest, ShortCurveRangeIsReportedAndTheRunGoesOn) {
  // Last tension 1490 = 1.49 TLOAD: no message; 1400: the message, and on.
  for (const char* last : {"1490", "1400"}) {
    reset_line_tables();
    tpcm().STRESS_STRAIN_FILE[1] = 1;
    const std::string t = last;
    write_file("LINE_STRAIN_DB.txt", "3 2 1\n0 0\n" + std::string(t == "1490" ? "745 0.0113677978515625\n1490 0.022735595703125\n"
                                                                            : "700 0.0106811523437500\n1400 0.021362304687500\n"));
    clear_screen_text();
    answers("\n");
    ASSERT_EQ(run(), -1) << screen();
    const bool msg = screen().find(" ++> Maximum tension value less than 1.5 times the maximum table range;") !=
                     std::string::npos;
    EXPECT_EQ(msg, t == "1400") << t;
  }
}

TEST_F(StageTest, DebugHeaderIsAFreeFormatLine) {
  tpcm().NBUG0 = 1;
  answers("0\n");
  ASSERT_EQ(run(), -1) << screen();
  EXPECT_NE(screen().find("  ### In MRSTAT:\n Input NBUG: "), std::string::npos) << screen();
  EXPECT_EQ(tpcm().NBUG, 0);
}

class TnswrnTest : public qtest::ConsoleTest {};

TEST_F(TnswrnTest, EachKindOnceAndTheAbortQuestion) {
  int w = 0;
  answers("\n\n");
  TNSWRN(6, 5, 'A', 3, 2, "The pretension", 1, w);
  EXPECT_EQ(w, 1);
  const std::string kind1 =
      "\n"
      " ++> Warning: The pretension for line number  3, and possibly\n"
      "              others, lies between interpolation rows 1 and 2\n"
      "              of line type B. This may lead to unphysical\n"
      "              results and/or serious interpolation errors.\n"
      "     Smallest horizontal load of the line tables: page 2 item 4.\n"
      "\n";
  EXPECT_EQ(screen().substr(0, kind1.size()), kind1);
  clear_screen_text();
  TNSWRN(6, 5, 'a', 7, 1, "An estimated tension", 1, w);
  EXPECT_EQ(screen(), "");
  TNSWRN(6, 5, 'a', 120, 28, "The tension", 2, w);
  EXPECT_EQ(w, 3);
  EXPECT_NE(screen().find(" ++> Warning: The tension for line number **, and possibly\n"
                          "              others, lies outside the reliable interpolation range for\n"
                          "              line type |. This may lead to unphysical\n"
                          "              results and/or serious interpolation errors.\n"
                          "     Largest horizontal load of the line tables: page 2 item 3.\n"),
            std::string::npos)
      << screen();
  int w2 = 4;
  answers("a\n");
  EXPECT_EQ(stop_status([&] { TNSWRN(6, 5, 'A', 1, 1, "The tension", 2, w2); }), 3);
}

}  // namespace
