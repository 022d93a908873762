// Mean line tensions past the last row of the line tables: a catenary read
// there by extrapolation of the last interval is far off the line's own
// tension; the tables grown as the run grows them (the largest table load
// raised until the mean tension lies inside, each growth ending the attempt)
// give the elastic catenary's closed-form tension.  Where the tables do not
// grow, the mean report and the screen name the lines and their tensions.
#include <gtest/gtest.h>

#include <cmath>
#include <sstream>
#include <string>
#include <vector>

#include "analysis/mean_lines.h"
#include "linedyn/line_dynamics.h"
#include "linestatics/load_growth.h"
#include "linestatics/stage_fixture.h"
#include "sysutl/fmt.h"
#include "sysutl/units.h"

namespace {

// Growth of the tables' load range for one test, off again however it ends.
struct Growth {
  explicit Growth(bool on) { lload::allow_growth(on); }
  ~Growth() {
    lload::allow_growth(false);
    lload::set_case_load(0.0f);
  }
};

// The statics stage's case (English units: feet, kips) with tables to a
// largest load of 60 kips and pretensions of 20 kips well inside them; line
// 1 hangs as the chain of 3,000 ft, 0.1 kips/ft, EA 100,000 kips, its
// fairlead 960 ft above the anchor on a flat seabed.
class MeanTableRange : public st::StageTest {
 protected:
  void SetUp() override {
    StageTest::SetUp();
    tpcm().TLOAD() = 60.0f;
    for (int l = 1; l <= 3; ++l) tpcm().HTENS[l - 1] = 20.0f;
    reset_menset_flags();
    answers("\n\n\n\n");  // the table-range warnings' questions: continue
  }
  void build() {
    tpcm().SIMTYP = 14;
    reset_line_tables();
    ASSERT_EQ(run(), -1) << screen();
  }
  // The mean state of line 1 at the separation x, read from the tables as a
  // spread-moored (planar) case reads it; the lines past their tables.
  std::vector<lload::LinePast> mean_at(float x) {
    tpcm().SIMTYP = 1;
    reset_line_loads();
    reset_menset_flags();
    const float ranc[1] = {x}, zanc[1] = {0.0f};
    MENSET(ranc, zanc, 1, 1, 0);
    return lines_past_tables(1, 1);
  }
  static float last_row() { return LINCOM.HLOD[tpcm().NUMTAB() - 1]; }
};

// The chain at 150 kips of horizontal tension, two and a half times the
// tables' largest load, against the closed-form elastic catenary: its span,
// and its fairlead tension H sqrt(1 + p^2) with p the fairlead tangent.
constexpr double kHtrue = 150.0;
truth::Profile chain_at_truth() {
  return st::profile_at(st::kChain, kHtrue, st::theta_for_height(st::kChain, kHtrue, st::case_height()));
}

TEST_F(MeanTableRange, ACatenaryPastItsTableIsReadAtItsClosedFormTensionOnceTheTablesGrow) {
  build();
  const truth::Profile p = chain_at_truth();
  const double top_true = kHtrue * std::sqrt(1.0 + p.tan[0] * p.tan[0]);
  ASSERT_LT(last_row(), 60.0f);
  ASSERT_GT(p.span, LINCOM.SEPVES[0][0][tpcm().NUMTAB() - 1]);

  // The old tables: the extrapolation of the last interval is far off.
  const std::vector<lload::LinePast> old = mean_at(static_cast<float>(p.span));
  ASSERT_EQ(old.size(), 1u);
  EXPECT_EQ(old[0].line, 1);
  EXPECT_GT(std::fabs(old[0].H - kHtrue), 0.2 * kHtrue);

  // The run's growth: each mean past the tables ends the attempt and the
  // tables are built again to a larger load, at most three times.
  Growth g(true);
  int growths = 0;
  for (;;) {
    try {
      mean_at(static_cast<float>(p.span));
      break;
    } catch (const lload::LoadsLeft& left) {
      ASSERT_LT(++growths, 4) << "the tables never hold the mean tension";
      ASSERT_EQ(left.lines.size(), 1u);
      EXPECT_EQ(left.lines[0].line, 1);
      EXPECT_EQ(left.last_row, last_row());
      const float grown = lload::grown_load(tpcm().TLOAD(), left.last_row, lload::largest(left.lines));
      ASSERT_GT(grown, tpcm().TLOAD());
      tpcm().TLOAD() = grown;
      build();
    }
  }
  EXPECT_GE(growths, 1);
  const OutcomRecord& o = outcom();
  EXPECT_LE(o.H_MEAN[0][3][0], last_row());
  EXPECT_NEAR(o.H_MEAN[0][3][0], kHtrue, 0.005 * kHtrue);
  EXPECT_NEAR(o.TMEAN[0], top_true, 0.005 * top_true);
}

// The load that holds a mean tension: the last row scales with the largest
// load, so the grown load puts the last row 25 % above the tension.
TEST_F(MeanTableRange, TheGrownLoadLeavesAQuarterOfHeadroomAboveTheLargestMeanTension) {
  EXPECT_FLOAT_EQ(lload::grown_load(150.0f, 143.0f, 214.5f), 281.25f);
  EXPECT_FLOAT_EQ(lload::grown_load(100.0f, 100.0f, 100.001f), 125.01f);  // rounded up to hundredths
  EXPECT_EQ(lload::grown_load(150.0f, 143.0f, 143.0f), 0.0f);            // inside: nothing to grow
  EXPECT_EQ(lload::grown_load(150.0f, 0.0f, 10.0f), 0.0f);
  EXPECT_EQ(lload::grown_load(150.0f, 143.0f, std::nanf("")), 0.0f);
  EXPECT_EQ(lload::grown_load(3.0e38f, 1.0f, 2.0f), 0.0f);  // no finite load
  EXPECT_FLOAT_EQ(lload::largest({{4, 204.8f}, {6, 212.6f}, {9, 204.8f}}), 212.6f);
}

// The load the run grows to stays within page 2's largest, 1e5 t (in kips
// in an English case): a load the headroom would carry beyond it is cut to
// it, and tables already at it grow no further.
TEST_F(MeanTableRange, TheTablesGrowToNoMoreThanTheLargestLoadPage2Admits) {
  constexpr double kips = 1.0e5 * 2.2046226;  // 1e5 t in kips
  EXPECT_EQ(lload::most_table_load(1), 1.0e5f);
  EXPECT_LE(static_cast<double>(lload::most_table_load(0)), kips);
  EXPECT_NEAR(lload::most_table_load(0), kips, 0.05);
  struct Case {
    float tload, last_row, needed;
    int nunts;
    float grown;
  } cases[] = {
      {150.0f, 143.0f, 214.5f, 1, 281.25f},      // headroom inside the bound
      {9.0e4f, 8.6e4f, 9.5e4f, 1, 1.0e5f},       // cut to the bound
      {1.0e5f, 9.5e4f, 9.8e4f, 1, 0.0f},         // at the bound: no further
      {1.0e5f, 9.5e4f, 9.8e4f, 0, 128947.37f},   // kips: room beyond 1e5
      {2.0e5f, 1.9e5f, 2.1e5f, 0, lload::most_table_load(0)},
      {150.0f, 143.0f, 140.0f, 1, 0.0f},         // inside: nothing to grow
  };
  for (const Case& c : cases)
    EXPECT_FLOAT_EQ(lload::next_table_load(c.tload, c.last_row, c.needed, c.nunts), c.grown)
        << c.tload << " " << c.needed << " " << c.nunts;
}

// Where the tables do not grow, the mean state past them is reported as the
// old code never did: on the screen and in the mean report, with the lines,
// their tensions, the tables' last row and the load that would hold them.
TEST_F(MeanTableRange, AMeanPastTheTablesIsNamedOnTheScreenAndInTheReport) {
  build();
  const truth::Profile p = chain_at_truth();
  TPCM& c = tpcm();
  ASSERT_EQ(qio::open_unit(1, "MEANOUT.qrpt", qio::Form::Text, qio::Mode::Write), 0);
  c.IUNIT = 1;
  const std::vector<lload::LinePast> past = mean_at(static_cast<float>(p.span));
  ASSERT_EQ(past.size(), 1u);
  clear_screen_text();
  report_table_range(past, true);
  qio::close_unit(1);
  const float H = outcom().H_MEAN[0][3][0];
  const float wanted = std::ceil(60.0 * 1.25 * H / last_row() * 100.0) / 100.0;
  const std::string text =
      "\n"
      " ++> Warning: Mean horizontal line tensions lie beyond the last row of the line\n"
      "     tables," + qio::fmt_f(last_row(), 10, 2) + " k.lbs, and are read by extrapolation; they and the values\n"
      "     that rest on them may be seriously in error:\n"
      "     line   1:" + qio::fmt_f(H, 9, 2) + " k.lbs.\n"
      "     Set page 2, item 3 (Largest horizontal load of line tables),\n"
      "     now     60.00 k.lbs, to at least" + qio::fmt_f(wanted, 10, 2) + " k.lbs.\n"
      "\n";
  EXPECT_EQ(screen(), text);
  std::string crlf;
  for (char ch : text) crlf += ch == '\n' ? std::string("\r\n") : std::string(1, ch);
  EXPECT_EQ(qtest::slurp("MEANOUT.qrpt"), crlf);

  // A report without the mean-state output (LEQCND 0): the screen alone.
  clear_screen_text();
  ASSERT_EQ(qio::open_unit(1, "MEANOUT.qrpt", qio::Form::Text, qio::Mode::Write), 0);
  report_table_range(past, false);
  qio::close_unit(1);
  EXPECT_EQ(screen(), text);
  EXPECT_EQ(qtest::slurp("MEANOUT.qrpt"), "");

  // Tensions no table page 2 admits could hold (beyond 1e5 t in kips).
  clear_screen_text();
  const float huge = 2.0e5f;
  const float beyond = std::ceil(60.0 * 1.25 * huge / last_row() * 100.0) / 100.0;
  ASSERT_GT(beyond, 1.0e5 * 2.2046226);
  report_table_range({{1, huge}}, false);
  EXPECT_EQ(screen(),
            "\n"
            " ++> Warning: Mean horizontal line tensions lie beyond the last row of the line\n"
            "     tables," + qio::fmt_f(last_row(), 10, 2) + " k.lbs, and are read by extrapolation; they and the values\n"
            "     that rest on them may be seriously in error:\n"
            "     line   1:200000.00 k.lbs.\n"
            "     Set page 2, item 3 (Largest horizontal load of line tables),\n"
            "     now     60.00 k.lbs, to at least" + qio::fmt_f(beyond, 10, 2) + " k.lbs,\n"
            "     more than page 2 admits: the loads must be less, or the lines stronger.\n"
            "\n");

  // Two lines to a row, the widest numbers and tensions: within 80 columns.
  clear_screen_text();
  report_table_range({{148, 220462.26f}, {149, 220462.26f}, {150, 220462.26f}, {1, 1.0f}}, false);
  const std::string rows = screen();
  EXPECT_NE(rows.find("\n     line 148:220462.27 k.lbs, line 149:220462.27 k.lbs,\n"
                      "     line 150:220462.27 k.lbs, line   1:     1.00 k.lbs.\n"),
            std::string::npos)
      << rows;
  std::istringstream lines(rows);
  std::string line;
  while (std::getline(lines, line)) EXPECT_LE(line.size(), 80u) << line;
}

// A run whose tables were grown notes it once in the mean report, and says
// nothing when its means lie inside tables of the case's own load.
TEST_F(MeanTableRange, GrownTablesAreNotedOnceInTheReport) {
  TPCM& c = tpcm();
  c.IUNIT = 1;
  c.TLOAD() = 281.25f;
  ASSERT_EQ(qio::open_unit(1, "MEANOUT.qrpt", qio::Form::Text, qio::Mode::Write), 0);
  report_table_range({}, true);  // the case's own tables
  EXPECT_EQ(qtest::slurp("MEANOUT.qrpt"), "");
  Growth g(false);
  lload::set_case_load(150.0f);
  report_table_range({}, true);
  report_table_range({}, true);
  qio::close_unit(1);
  EXPECT_EQ(screen(), "");
  EXPECT_EQ(qtest::slurp("MEANOUT.qrpt"),
            "\r\n"
            " ++> Note: The line tables of this analysis run to a largest horizontal load of\r\n"
            "        281.25 k.lbs to hold the mean horizontal line tensions, beyond the\r\n"
            "        150.00 k.lbs of page 2, item 3 (Largest horizontal load of line tables).\r\n"
            "\r\n");
}

}  // namespace

namespace {

// The other end of the tables: the chain read below their first row, where
// its stiffness is the secant from no load.  A hanging chain's force grows
// ever faster with its span, so its rows bend away from that secant even at
// the stage's own start (0.05 kips for a line that is no tendon): there the
// rows are as fine as the tables are built, and nothing is said.  A first
// row HMIN sets beyond it is named, in the mean report and on the screen,
// with the line's tension and HMIN.
TEST_F(MeanTableRange, AChainBelowTheFirstRowIsNamedWhereHminSetTheRowFurtherOut) {
  TPCM& c = tpcm();
  ASSERT_EQ(c.TENDON_FLG, 0);
  c.HMIN() = 0.05f;
  build();
  const float* sep = LINCOM.SEPVES[0][0];
  ASSERT_GT(first_row_error(1), kFirstRowError);
  mean_at(0.5f * (sep[0] + sep[1]));
  ASSERT_LT(outcom().H_MEAN[0][3][0], LINCOM.HLOD[1]);
  EXPECT_TRUE(lines_below_first_row(1, 1).empty());

  c.HMIN() = 2.0f;
  build();
  ASSERT_GT(first_row_error(1), kFirstRowError);
  mean_at(0.5f * (sep[0] + sep[1]));
  const float H = outcom().H_MEAN[0][3][0];
  const std::vector<lload::LinePast> below = lines_below_first_row(1, 1);
  ASSERT_EQ(below.size(), 1u);
  EXPECT_EQ(below[0].line, 1);
  EXPECT_EQ(below[0].H, H);
  // Nor is a line above the first row.
  mean_at(0.5f * (sep[1] + sep[2]));
  EXPECT_TRUE(lines_below_first_row(1, 1).empty());

  ASSERT_EQ(qio::open_unit(1, "MEANOUT.qrpt", qio::Form::Text, qio::Mode::Write), 0);
  c.IUNIT = 1;
  clear_screen_text();
  report_first_row(below, true);
  qio::close_unit(1);
  char bend[16];
  std::snprintf(bend, sizeof bend, "%.1f", 100.0 * first_row_bend(1));
  const std::string text =
      "\n"
      " ++> Warning: Mean horizontal line tensions lie below the first row of the line\n"
      "     tables, 2.00 k.lbs, where a line's stiffness is the secant from no load:\n"
      "     line   1:" + qio::fmt_f(H, 9, 2) + " k.lbs.\n"
      "     The rows above bend away from that secant by up to " + bend + " percent: these\n"
      "     stiffnesses, and the values that rest on them, may be in error.  The first\n"
      "     row follows the smallest horizontal load of line tables (HMIN, page 2\n"
      "     item 4), now 2.00 k.lbs; a smaller one (0 takes the analysis's own start)\n"
      "     resolves the rows near no load.\n"
      "\n";
  EXPECT_EQ(screen(), text);
  std::string crlf;
  for (char ch : text) crlf += ch == '\n' ? std::string("\r\n") : std::string(1, ch);
  EXPECT_EQ(qtest::slurp("MEANOUT.qrpt"), crlf);
}

}  // namespace
