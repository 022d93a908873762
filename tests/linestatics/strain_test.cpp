// Stress-strain curves: refit, agreement with a line state, and the database.
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <fstream>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "closed_form.h"
#include "line_fixture.h"
#include "linestatics/line_case.h"
#include "linestatics/line_tables.h"
#include "linestatics/splines.h"
#include "linestatics/strain.h"
#include "support/replaced.h"

namespace {

using lt::LineTest;
using truth::Segment;

// Fixture for two routes to a stress-strain curve. Tests of the refit put a curve straight into
// LINCOM with curve(), add a load table with rows() where LOAD_ALPHAS is called, and then read the
// fitted coefficients back. Tests of the database write its text with write_file(), then call
// OPEN_STRAIN_DB before READ_STRAIN_CURVES. Both routes end in the same LINCOM arrays, indexed by
// type, element and point.
class StrainCurves : public LineTest {
 protected:
  // Curve of element e of type t from (tension, strain) points.
  static void curve(int t, int e, const std::vector<std::pair<float, float>>& pts) {
    LincomRecord& L = LINCOM;
    const int n = static_cast<int>(pts.size());
    // Types and elements are counted from 1 in the arguments and from 0 in the arrays, so curve(1,
    // 2, ...) fills [0][1].
    L.NSTRS_STRN[t - 1][e - 1] = n;
    for (int k = 0; k < n; ++k) {
      L.TENS_ARR[t - 1][e - 1][k] = pts[k].first;
      L.E_ARR[t - 1][e - 1][k] = pts[k].second;
    }
    // The spline is built from the two arrays just filled, so it must come after the loop;
    // GET_ALPHAS, STRAIN_VAL and STRAIN_SLOPE take its second derivatives together with the
    // points.
    SPLINE2(L.TENS_ARR[t - 1][e - 1], L.E_ARR[t - 1][e - 1], n, 1.0e30f, 1.0e30f, L.SPLINE_2DERIV[t - 1][e - 1]);
    // Bit e - 1 marks element e as tabulated. The OR keeps the bits of elements set earlier:
    // curves for elements 1 and 2 leave 0b11.
    lcase::STRESS_STRAIN_FILE(t) |= 1 << (e - 1);
  }
  // Table rows of horizontal loads with rough fairlead tangents (a bracket only).
  static void rows() {
    LincomRecord& L = LINCOM;
    // Ten rows with loads 0, 10, ... 90, which span the loads of 30 to 62 that the tests solve at.
    // The tangent falls from 50 at zero load through 2, 1, 0.67 down to 0.22; row 0 has its own
    // value because 2 / r would divide by zero there.
    lcase::NUMTAB() = 10;
    for (int r = 0; r < 10; ++r) {
      L.HLOD[r] = 10.0f * r;
      L.TANPHI[0][0][r] = r == 0 ? 50.0f : 2.0f / r;
    }
  }
  static void write_file(const std::string& text) {
    // Binary mode keeps line ends as given, so a CR LF in the text reaches the reader unchanged.
    // Each call replaces the former file, and the stream closes on return, before the database is
    // opened.
    std::ofstream f(lc::kStrainFile, std::ios::binary);
    f << text;
  }
};

TEST_F(StrainCurves, StraightCurveRefitsToItsSlope) {
  // The points lie on one line through zero: 0.005 / 50 = 0.01 / 100 = 0.03 / 300 = 1e-4, the
  // slope expected below.
  curve(1, 1, {{0, 0}, {50, 0.005f}, {100, 0.01f}, {300, 0.03f}});
  LincomRecord& L = LINCOM;
  // Starting values other than zero show that the refit writes all three coefficients, including
  // those that come out as zero.
  float a[3] = {9, 9, 9};
  GET_ALPHAS(80, L.TENS_ARR[0][0], L.E_ARR[0][0], L.SPLINE_2DERIV[0][0], 4, a);
  EXPECT_NEAR(a[0], 1e-4f, 1e-9);
  // The higher coefficients are multiplied by powers of the tension, so the tolerance applies to
  // their share of the compliance and has the same unit as a[0].
  EXPECT_NEAR(a[1] * 80, 0.0f, 1e-9);
  EXPECT_NEAR(a[2] * 80 * 80, 0.0f, 1e-9);
  // At zero tension only the linear term may remain: the other two are compared with zero exactly,
  // not within a tolerance.
  GET_ALPHAS(0, L.TENS_ARR[0][0], L.E_ARR[0][0], L.SPLINE_2DERIV[0][0], 4, a);
  EXPECT_NEAR(a[0], 1e-4f, 1e-9);
  EXPECT_EQ(a[1], 0.0f);
  EXPECT_EQ(a[2], 0.0f);
}

// The fitted cubic keeps the curve's value and slope at the fitting tension.
TEST_F(StrainCurves, RefitMatchesValueAndSlopeOfACurvedCurve) {
  // The slope between points falls from 1.5e-4 to 5.5e-5, so the curve is truly bent. The fitting
  // tension of 150 lies midway between the knots at 100 and 200, where value and slope must come
  // from the spline and not from a tabulated point.
  curve(1, 1, {{0, 0}, {40, 0.006f}, {100, 0.012f}, {200, 0.019f}, {400, 0.03f}});
  LincomRecord& L = LINCOM;
  float a[3];
  const float t = 150;
  GET_ALPHAS(t, L.TENS_ARR[0][0], L.E_ARR[0][0], L.SPLINE_2DERIV[0][0], 5, a);
  const float e = STRAIN_VAL(L.TENS_ARR[0][0], L.E_ARR[0][0], L.SPLINE_2DERIV[0][0], 5, t);
  const float s = STRAIN_SLOPE(L.TENS_ARR[0][0], L.E_ARR[0][0], L.SPLINE_2DERIV[0][0], 5, t);
  // The fitted cubic has no constant term, so strain is zero at zero tension; the next line checks
  // its derivative.
  EXPECT_NEAR(a[0] * t + a[1] * t * t + a[2] * t * t * t, e, 1e-6);
  EXPECT_NEAR(a[0] + 2 * a[1] * t + 3 * a[2] * t * t, s, 1e-8);
  // Value and slope of the spline at a knot are the curve's own.
  EXPECT_NEAR(STRAIN_VAL(L.TENS_ARR[0][0], L.E_ARR[0][0], L.SPLINE_2DERIV[0][0], 5, 100), 0.012f, 1e-7);
}

// A line with a tabulated linear curve settles on the linear-elastic catenary.
TEST_F(StrainCurves, TabulatedLinearElementSolvesAsTheElasticCatenary) {
  const std::vector<Segment> line{{900, 0.12, 2.0e4}};
  define(1, line);
  lcase::ALPHA(1)[0][0] = 0;  // replaced by the refit
  // The slope is 0.005 / 100 = 5e-5 = 1 / 2.0e4, the compliance of the segment above, so the
  // closed-form catenary of that segment is the answer to expect.
  curve(1, 1, {{0, 0}, {100, 0.005f}, {200, 0.01f}, {400, 0.02f}});
  rows();
  const double H = 60;
  // Profiles of the line at a fixed horizontal load, varied by one parameter. The height of the
  // profile at 350 is handed to the solver, which must then find that profile's top tangent and
  // grounded length again.
  auto family = [&](double g) { return truth::from_bottom(line, H, g, 0); };
  const truth::Profile t = family(350);
  LincomRecord& L = LINCOM;
  // LOAD_ALPHAS takes only the load and a 1 as arguments; line type, load and height have to be in
  // LINCOM before the call.
  L.ITYP = 1;
  L.DPHLD = H;
  L.DELTAZ = static_cast<float>(t.height);
  LOAD_ALPHAS(H, 1);
  EXPECT_NEAR(lcase::ALPHA(1)[0][0], 5e-5f, 1e-9);
  EXPECT_NEAR(L.TMPTAN[0], t.tan[0], lt::tolerance(family, 350, 0.5, [](auto& p) { return p.tan[0]; }));
  EXPECT_NEAR(L.BOTLN, t.groundedStr, lt::tolerance(family, 350, 0.5, [](auto& p) { return p.groundedStr; }));
  // Unit weight over horizontal load, 0.12 / 60 = 0.002. The weight is rounded to single precision
  // first and divided in double; with a double 0.12 the exact comparison would fail.
  EXPECT_EQ(L.SCLWT[0], static_cast<double>(0.12f) / H);
}

// The refit changes the compliances between the solves of one refit: a refit
// repeated after refits at other tensions leaves, to the bit, what it left
// the first time (nothing of the refits between carries over).
TEST_F(StrainCurves, RepeatedRefitLeavesTheBitsOfAFreshOne) {
  define(1, {{300, 0.12, 2.0e4}, {700, 0.2, 3.0e4}});
  curve(1, 1, {{0, 0}, {40, 0.006f}, {100, 0.012f}, {200, 0.019f}, {400, 0.03f}});
  curve(1, 2, {{0, 0}, {50, 0.004f}, {120, 0.009f}, {250, 0.015f}, {400, 0.02f}});
  rows();
  // Taken after define() and before the first refit, because LOAD_ALPHAS overwrites these
  // compliances.
  const float alpha0[2][3] = {{lcase::ALPHA(1)[0][0], 0, 0}, {lcase::ALPHA(1)[1][0], 0, 0}};
  // One complete refit at load H: restores the starting compliances, solves, and returns the
  // results as a flat list. Nothing else is reset, so a value carried over from the refit before
  // would show up in the list.
  auto refit = [&](double H) {
    for (int e = 0; e < 2; ++e)
      for (int k = 0; k < 3; ++k) lcase::ALPHA(1)[e][k] = alpha0[e][k];
    LincomRecord& L = LINCOM;
    L.ITYP = 1;
    L.DPHLD = H;
    L.DELTAZ = 250;
    LOAD_ALPHAS(H, 1);
    std::vector<double> left;
    for (int e = 0; e < 2; ++e)
      for (int k = 0; k < 3; ++k) left.push_back(lcase::ALPHA(1)[e][k]);
    // Two elements have three nodes, hence indices 0 to 2. The list holds 6 coefficients, 9 node
    // values and 3 further results, 18 in all.
    for (int i = 0; i <= 2; ++i) {
      left.push_back(L.TMPTAN[i]);
      left.push_back(L.SECARR[i]);
      left.push_back(L.SCLWT[i]);
    }
    left.push_back(L.BOTLN);
    left.push_back(LOCITR.TOPT1C);
    left.push_back(LOCITR.TOPT2C);
    return left;
  };
  const std::vector<double> first = refit(45);
  // One refit above and one below the load of 45 come between the two that are compared.
  refit(62);
  refit(30);
  const std::vector<double> again = refit(45);
  ASSERT_EQ(first.size(), again.size());
  for (std::size_t i = 0; i < again.size(); ++i) {
    // Comparing bit patterns is stricter than comparing doubles: it tells +0 from -0, and it lets
    // identical NaNs match.
    EXPECT_EQ(std::bit_cast<std::uint64_t>(again[i]), std::bit_cast<std::uint64_t>(first[i])) << i;
  }
}

TEST_F(StrainCurves, TensionBeyondTheCurveStops) {
  define(1, {{900, 0.12, 2.0e4}});
  // The curve ends at a tension of 40. Tension along a hanging line is nowhere less than its
  // horizontal load, here 60, so the whole line lies beyond the last point.
  curve(1, 1, {{0, 0}, {20, 0.001f}, {40, 0.002f}});
  rows();
  LINCOM.ITYP = 1;
  LINCOM.DPHLD = 60;
  LINCOM.DELTAZ = 100;
  // The stop pauses for RETURN, so the answer must be supplied before the call.
  answers("\n");
  EXPECT_EQ(stop_status([] { LOAD_ALPHAS(60, 1); }), qio::kExitError);
  EXPECT_EQ(screen(),
            "\n ++> MIN2 evaluation produced a nonzero IER in LOAD_ALPHAS.\n     (ITYP,IELEM) = ( 1, 1).\n\n"
            "\n Press <RETURN> to continue: ");
}

// ---------------------------------------------------------------------------
// The database file.

TEST_F(StrainCurves, DatabaseBlocksAreReadAndSplined) {
  define(1, {{100, 0.1, 0}, {200, 0.05, 0}, {100, 0.1, 0}});
  // Only bit 1 is set, so only element 2 takes its curve from the file. The head row "3 1 2"
  // agrees: 3 points, type 1, element 2.
  lcase::STRESS_STRAIN_FILE(1) = 0b010;
  // The curve ends at 200, above 1.49 x 100 = 149, so no warning about a short curve appears and
  // the screen stays empty.
  lcase::TLOAD() = 100;
  write_file("3 1 2\n0.0 0.0\n100.0, 0.004\n200.0 0.010\n");
  OPEN_STRAIN_DB();
  EXPECT_TRUE(LINCOM.NEED_STRAIN_FILE);
  READ_STRAIN_CURVES(1);
  EXPECT_EQ(LINCOM.NSTRS_STRN[0][1], 3);
  EXPECT_EQ(LINCOM.TENS_ARR[0][1][2], 200.0f);
  EXPECT_EQ(LINCOM.E_ARR[0][1][1], 0.004f);
  // The starting compliance is the slope of the first chord, 0.004 / 100 = 4e-5, and not the
  // spline's slope at zero, which is lower because the second chord is steeper at 6e-5.
  EXPECT_FLOAT_EQ(lcase::ALPHA(1)[1][0], 4e-5f);
  EXPECT_EQ(lcase::ALPHA(1)[1][1], 0.0f);
  EXPECT_EQ(LINCOM.SPLINE_2DERIV[0][1][0], 0.0f);  // natural end
  EXPECT_GT(LINCOM.SPLINE_2DERIV[0][1][1], 0.0f);  // stiffening curve
  EXPECT_EQ(screen(), "");
}

// A curve ending below 1.49 times the largest table load is kept after a
// warning and a pause.
TEST_F(StrainCurves, ShortCurveIsKeptAfterAWarning) {
  define(1, {{100, 0.1, 0}});
  lcase::STRESS_STRAIN_FILE(1) = 1;
  lcase::TLOAD() = 100;
  // The limit is 1.49 x 100 = 149, so 148.9 falls just short of it. Two points are also the fewest
  // a curve may have.
  write_file("2 1 1\n0 0\n148.9 0.01\n");
  OPEN_STRAIN_DB();
  answers("\n");
  READ_STRAIN_CURVES(1);
  EXPECT_EQ(LINCOM.NSTRS_STRN[0][0], 2);
  EXPECT_EQ(screen(),
            "\n ++> Maximum tension value less than 1.5 times the maximum table range;\n"
            "     This may create problems; you should increase your tension range\n"
            "     for (ityp,ielem) = ( 1, 1); in file LINE_STRAIN_DB.txt\n\n"
            "\n Press <RETURN> to continue: ");
}

// Two points at one tension leave an interval of zero width, by which a cubic spline would have to
// divide. Here the run stops with an error, while a falling tension, tested below, gives a warning
// that the user answers.
TEST_F(StrainCurves, EqualNeighbouringTensionsAreRefused) {
  define(1, {{100, 0.1, 0}});
  lcase::STRESS_STRAIN_FILE(1) = 1;
  write_file("3 1 1\n0 0\n100 0.004\n100 0.006\n");
  OPEN_STRAIN_DB();
  answers("\n");
  EXPECT_EQ(stop_status([] { READ_STRAIN_CURVES(1); }), qio::kExitError);
  EXPECT_EQ(screen(),
            "\n ++>  Equal neighbouring tensions in LINE_STRAIN_DB.txt at\n"
            "     (ityp,ielem) = ( 1, 1), points  2 and  3. Correct data file and re-try.\n\n"
            "\n Press <RETURN> to continue: ");
}

TEST_F(StrainCurves, DatabaseFaults) {
  define(1, {{100, 0.1, 0}});
  lcase::STRESS_STRAIN_FILE(1) = 1;
  // One damaged file, the key typed at the pause, the exit status expected and the text with which
  // the screen must begin.
  struct Fault {
    std::string file;
    std::string answer;
    int status;
    std::string text;
  };
  const std::vector<Fault> faults{
      {"31 1 1\n", "\n", qio::kExitError,
       "\n ++>  A stress-strain array size (31) exceeds the maximum allowable (30)\n"
       "      in LINE_STRAIN_DB.txt. Correct data file and re-try.\n\n"},
      {"2 1 2\n0 0\n1 1\n", "\n", qio::kExitError,
       "\n ++>  Line type-subline number synchronization failed in LINE_STRAIN_DB.txt\n"
       "      at (ityp,ielem) = ( 1, 1). Correct data file and re-try.\n\n"},
      {"1 1 1\n0 0\n", "\n", qio::kExitError,
       "\n ++>  A stress-strain array size ( 1) is below the minimum ( 2)\n"
       "      in LINE_STRAIN_DB.txt at (ityp,ielem) = ( 1, 1). Correct data file and\n"
       "      re-try.\n"
       "\n"},
      {"3 1 1\n0 0\n100 0.004\n90 0.005\n", "a\n", qio::kExitAbort,
       "\n ++>  Non-monotone tension or elongation array detected in LINE_STRAIN_DB.txt at\n"
       "     (ityp,ielem) = ( 1, 1). This will likely result in a compromised\n"
       "     simulation.\n"},
      {"3 1 1\n0 0\n100 0.004\n", "\n", qio::kExitError,
       "\n ++> A row missing in LINE_STRAIN_DB.txt, line 4: the file ends before the table\n"
       "     does\n"},
  };
  for (const Fault& f : faults) {
    // The expected text is compared from the first character of the screen, so output of the
    // previous fault has to go first.
    clear_screen_text();
    write_file(f.file);
    OPEN_STRAIN_DB();
    answers(f.answer);
    EXPECT_EQ(stop_status([] { READ_STRAIN_CURVES(1); }), f.status) << f.file;
    EXPECT_EQ(screen().substr(0, f.text.size()), f.text) << f.file;
  }
}

TEST_F(StrainCurves, MissingDatabaseStops) {
  lcase::NTYP() = 2;
  // Only the second of two types asks for a curve, so the check has to look past type 1 to notice
  // that the file is needed.
  lcase::STRESS_STRAIN_FILE(2) = 1;
  answers("\n");
  EXPECT_EQ(stop_status([] { OPEN_STRAIN_DB(); }), qio::kExitError);
  EXPECT_EQ(screen(),
            "\n ++>  User-supplied stress-strain characteristics file LINE_STRAIN_DB.txt not\n"
            "     found\n"
            "     Reason: No such file or directory\n\n"
            "\n Press <RETURN> to continue: ");
  // With no element marked, the same absent file is no fault: the call returns and records that
  // none is needed.
  lcase::STRESS_STRAIN_FILE(2) = 0;
  OPEN_STRAIN_DB();
  EXPECT_FALSE(LINCOM.NEED_STRAIN_FILE);
}

// ---------------------------------------------------------------------------
// The database as engineers write it: its rows follow the rule of every user
// table (docs/user-tables.md).

// The block of element 1 of line type 1: n points of tension 100 k and
// elongation k / 250 (k = 0..n-1).
std::vector<std::string> block_lines(int n = 3) {
  // Entry i of the list becomes line i + 1 of the file: the head row is l[0] and point k, counted
  // from 0, is l[k + 1]. With n = 3 the last point is l[3], tension 200 at elongation 0.008.
  std::vector<std::string> l{std::to_string(n) + " 1 1"};
  for (int k = 0; k < n; ++k) l.push_back(std::to_string(100 * k) + ".0 " + std::to_string(0.004 * k));
  return l;
}

std::string joined(const std::vector<std::string>& lines) {
  std::string s;
  for (const std::string& l : lines) s += l + "\n";
  return s;
}

using qtest::replaced;

// Each form of the database: what it does to the sound lines of one block,
// and the finding (empty: the curve reads as the sound one).
TEST_F(StrainCurves, EveryFormOfTheDatabaseReadsOrIsAFindingNamingTheLine) {
  using Lines = std::vector<std::string>;
  using Form = qtest::TableForm;
  const std::vector<Form> forms = {
      {"sound", [](Lines&) {}, ""},
      {"a decimal comma", [](Lines& l) { l[2] = "100,0 0,004"; },
       " ++> A row of 4 values in LINE_STRAIN_DB.txt, line 3, where the table needs 2; a\n"
       "     decimal comma?"},
      {"a value missing", [](Lines& l) { l[3] = "200.0"; },
       " ++> A row of 1 value in LINE_STRAIN_DB.txt, line 4, where the table needs 2"},
      // Values after a row's own are not read: a further column, a note.
      {"a value too many", [](Lines& l) { l[3] += " 0.5"; }, ""},
      {"a note after a row", [](Lines& l) { l[3] += "  ! from the maker's test"; }, ""},
      {"a head row of two counts", [](Lines& l) { l[0] = "3 1"; },
       " ++> A row of 2 values in LINE_STRAIN_DB.txt, line 1, where the table needs 3"},
      {"a word in a row", [](Lines& l) { l[2] = "100.0 strain"; },
       " ++> A value that is not a number in LINE_STRAIN_DB.txt, line 3: \"strain\""},
      {"a header line", [](Lines& l) { l.insert(l.begin(), "Tension Elongation"); },
       " ++> A value that is not a number in LINE_STRAIN_DB.txt, line 1: \"Tension\""},
      {"a comment line between rows", [](Lines& l) { l.insert(l.begin() + 1, "# wire rope, 2026"); },
       " ++> A value that is not a number in LINE_STRAIN_DB.txt, line 2: \"#\""},
      {"NaN", [](Lines& l) { l[2] = "NaN 0.004"; },
       " ++> A value that is not a number in LINE_STRAIN_DB.txt, line 3"},
      {"an infinity", [](Lines& l) { l[3] = "Inf 0.008"; },
       " ++> A value that is not a number in LINE_STRAIN_DB.txt, line 4"},
      {"a value beyond single precision", [](Lines& l) { l[3] = "1.0E39 0.008"; },
       " ++> A value beyond the single-precision range in LINE_STRAIN_DB.txt, line 4"},
      {"a count that is not whole", [](Lines& l) { l[0] = "3.5 1 1"; },
       " ++> A count that is not a whole number in LINE_STRAIN_DB.txt, line 1"},
      {"the end of the file before the last point", [](Lines& l) { l.pop_back(); },
       " ++> A row missing in LINE_STRAIN_DB.txt, line 4: the file ends before the table\n"
       "     does"},
      // A curve runs from zero tension up, its elongation growing with its
      // tension by no more than 1 per unit force: a point below zero, or an
      // elongation that stays, falls or leaps while the tension grows (a
      // segment of no, negative or absurd compliance) leaves no curve the
      // line statics can solve with.
      {"a negative tension", [](Lines& l) { l[1] = "-200.0 -0.008"; },
       " ++> A negative tension in LINE_STRAIN_DB.txt, line 2: a curve runs from zero\n"
       "     tension up"},
      {"a tension of 1E-30 at zero elongation", [](Lines& l) { l[2] = "1E-30 0"; },
       " ++> An elongation that does not grow in LINE_STRAIN_DB.txt, line 3: elongation\n"
       "     must grow with tension"},
      {"zero elongation throughout",
       [](Lines& l) {
         l[2] = "100.0 0";
         l[3] = "200.0 0";
       },
       " ++> An elongation that does not grow in LINE_STRAIN_DB.txt, line 3: elongation\n"
       "     must grow with tension"},
      {"an elongation that decreases", [](Lines& l) { l[3] = "200.0 0.002"; },
       " ++> An elongation that does not grow in LINE_STRAIN_DB.txt, line 4: elongation\n"
       "     must grow with tension"},
      {"a tension of 1E-30 at an elongation of 1E-9", [](Lines& l) { l[2] = "1E-30 1E-9"; },
       " ++> An elongation growing more than 1 per unit force in LINE_STRAIN_DB.txt,\n"
       "     line 3: no line doubles its length under one tonne or kip"},
      {"an elongation growing 1.01 per unit force", [](Lines& l) { l[3] = "200.0 101.004"; },
       " ++> An elongation growing more than 1 per unit force in LINE_STRAIN_DB.txt,\n"
       "     line 4: no line doubles its length under one tonne or kip"},
      {"counts written as reals", [](Lines& l) { l[0] = "3.0 1.0 1.0"; }, ""},
      {"a byte-order mark", [](Lines& l) { l[0] = "\xEF\xBB\xBF" + l[0]; }, ""},
      {"blank lines",
       [](Lines& l) {
         // The inner blank line goes in first, while index 2 still means the place between the
         // first two points.
         l.insert(l.begin() + 2, " \t ");
         l.insert(l.begin(), "");
         l.push_back("");
       },
       ""},
      {"lines ending CR LF",
       [](Lines& l) {
         // joined() adds the LF after this CR.
         for (std::string& s : l) s += "\r";
       },
       ""},
      {"commas and tabs between values",
       [](Lines& l) {
         l[0] = replaced(l[0], " ", ",");
         l[1] = replaced(l[1], " ", ", ");
         l[2] = replaced(l[2], " ", "\t");
       },
       ""},
  };
  // The line statics' reader, and the analysis program's reading before the
  // analysis, which stores nothing.
  const std::vector<std::pair<const char*, std::function<void()>>> readers = {
      {"line statics",
       [] {
         OPEN_STRAIN_DB();
         READ_STRAIN_CURVES(1);
       }},
      {"before the analysis", [] { check_strain_database(); }},
  };
  for (const Form& form : forms) {
    for (const auto& [reader, read] : readers) {
      SCOPED_TRACE(std::string(form.name) + ", " + reader);
      // Clears the curve left by the previous round. Without it the check below that the reading
      // before the analysis stores nothing could meet an old point count. It comes before define()
      // and the settings so that these survive.
      reset_line_tables();
      clear_screen_text();
      define(1, {{100, 0.1, 0}});
      lcase::NTYP() = 1;
      lcase::STRESS_STRAIN_FILE(1) = 1;
      lcase::TLOAD() = 100;
      Lines lines = block_lines();
      form.damage(lines);
      write_file(joined(lines));
      answers("\n");
      const int status = stop_status(read);
      if (!form.finding.empty()) {
        EXPECT_EQ(status, qio::kExitError);
        // The line feeds on both sides make the match cover whole lines, so a finding that is cut
        // short or runs on does not pass.
        EXPECT_NE(screen().find("\n" + form.finding + "\n"), std::string::npos) << screen();
        continue;
      }
      // stop_status gives -1 when the reader returns without stopping.
      ASSERT_EQ(status, -1) << screen();
      EXPECT_EQ(screen(), "");
      if (std::string(reader) == "before the analysis") {
        EXPECT_EQ(LINCOM.NSTRS_STRN[0][0], 0);
        continue;
      }
      ASSERT_EQ(LINCOM.NSTRS_STRN[0][0], 3);
      for (int k = 0; k < 3; ++k) {
        // Exact comparison works for these points: 0.008 is twice 0.004, and doubling a binary
        // number loses no digits, so 0.004f * 2 equals the value read from the text.
        EXPECT_EQ(LINCOM.TENS_ARR[0][0][k], 100.0f * k);
        EXPECT_EQ(LINCOM.E_ARR[0][0][k], 0.004f * k);
      }
    }
  }
}

// A curve of its largest size (30 points) reads whole; 31 points are refused
// with the database's message.
TEST_F(StrainCurves, ACurveOfItsLargestSizeReadsAndOneMoreIsRefused) {
  define(1, {{100, 0.1, 0}});
  lcase::NTYP() = 1;
  lcase::STRESS_STRAIN_FILE(1) = 1;
  lcase::TLOAD() = 100;
  write_file(joined(block_lines(30)));
  EXPECT_EQ(stop_status([] {
              OPEN_STRAIN_DB();
              READ_STRAIN_CURVES(1);
            }),
            -1)
      << screen();
  EXPECT_EQ(LINCOM.NSTRS_STRN[0][0], 30);
  // The last of 30 points has k = 29, so its tension is 29 x 100 = 2900.
  EXPECT_EQ(LINCOM.TENS_ARR[0][0][29], 2900.0f);
  EXPECT_EQ(screen(), "");
  // All 31 points are present and sound, so their number is the only ground for refusal.
  write_file(joined(block_lines(31)));
  answers("\n");
  EXPECT_EQ(stop_status([] {
              OPEN_STRAIN_DB();
              READ_STRAIN_CURVES(1);
            }),
            qio::kExitError);
  EXPECT_NE(screen().find("\n ++>  A stress-strain array size (31) exceeds the maximum allowable (30)\n"
                          "      in LINE_STRAIN_DB.txt. Correct data file and re-try.\n"),
            std::string::npos)
      << screen();
}

}  // namespace
