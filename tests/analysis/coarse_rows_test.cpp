// The table-row warning on lines that misread unequally: four lines read
// between rows that double (1, 2, 4, 8, ... t), each at a horizontal tension
// of 5 t.  Line 1 (type 1, X = 300 + 60 sqrt(H), bending as a catenary does)
// pulls along x; lines 2 and 3 (type 2, straight, X = 100 + 0.1 H: stiff)
// pull 30 degrees either side of it, line 4 (type 3, straight, X = 200 + 2 H:
// soft) the other way.  The tables run to 640 t over 12 rows from 1 t,
// doubling up to 32 t and then 144 t apart.  Only line 1 is read off its own
// tension: the chord between the rows at 4 and 8 t reads it 0.140 t high.  The platform then
// shifts towards line 1's anchor until the lines balance the same load
// again, and the stiff lines beside it, pulled less, are read low.
//
// Truth: the balance solved in full (the tables' straight readings between
// their rows, the platform moved along x until the four pulls balance what
// the lines' own tensions did), not the warning's linear share.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "analysis/coarse_rows.h"
#include "linedyn/line_dynamics.h"
#include "linestatics/line_tables.h"
#include "linestatics/stage_state.h"
#include "session/case_record.h"
#include "support/console_fixture.h"

namespace coarse_rows_test {

constexpr int kRows = 12;
constexpr double kLoad = 5.0;  // each line's horizontal tension, t
constexpr double kAngles[4] = {0.0, 30.0, -30.0, 180.0};
constexpr int kTypes[4] = {1, 2, 2, 3};

// The separation of line type TYPE at the horizontal tension H.
double separation(int type, double H) {
  if (type == 1) return 300.0 + 60.0 * std::sqrt(H);
  return type == 2 ? 100.0 + 0.1 * H : 200.0 + 2.0 * H;
}

class CoarseRows : public qtest::ConsoleTest {
 protected:
  // The four lines with fairlead tensions TOP (t), the tables to 640 t over
  // 12 rows from 1 t.
  void set_up(const double (&top)[4]) {
    reset_case_record();
    reset_line_tables();
    reset_line_loads();
    reset_row_warnings();
    TPCM& c = tpcm();
    c.SIMTYP = 12;  // read at the middle layer
    c.NUNTS = 1;
    c.NLAYER = 1;
    c.NLIN = 4;
    c.TLOAD() = 640.0f;
    c.HMIN() = 1.0f;
    c.NUMTAB() = kRows;
    c.EDUNIT = qio::kScreenUnit;
    c.IUNIT = qio::kScreenUnit;
    LincomRecord& L = LINCOM;
    L.MIDLYR = 1;
    tables(640.0f, kRows);
    OutcomRecord& o = outcom();
    for (int i = 0; i < 4; ++i) {
      L.LINEID[i] = kTypes[i];
      ranc[i] = static_cast<float>(separation(kTypes[i], kLoad));
      angdep[i] = static_cast<float>(kAngles[i]);
      o.H_MEAN[0][3][i] = static_cast<float>(kLoad);
      o.TMEAN[i] = static_cast<float>(top[i]);
    }
  }
  // The tables to TLOAD over NUMTAB rows from 1 t, as the stage builds them.
  static void tables(float TLOAD, int NUMTAB) {
    LincomRecord& L = LINCOM;
    rows = NUMTAB;
    lstage::state().rows = row_spacing(TLOAD, 1.0f, NUMTAB, true);
    double load = 0.5;
    L.HLOD[0] = 0.0f;
    for (int r = 2; r <= NUMTAB; ++r)
      L.HLOD[r - 1] = static_cast<float>(load = row_load(lstage::state().rows, load, r));
    for (int type = 1; type <= 3; ++type)
      for (int r = 0; r < NUMTAB; ++r) L.SEPVES[type - 1][0][r] = static_cast<float>(separation(type, L.HLOD[r]));
  }
  void TearDown() override {
    reset_row_warnings();
    reset_line_loads();
    reset_line_tables();
    reset_case_record();
    lstage::state().rows = RowSpacing{};
    ConsoleTest::TearDown();
  }

  // The tension the tables read for line type TYPE at separation X: straight
  // between the two rows that bracket it.
  static double read(int type, double X) {
    const LincomRecord& L = LINCOM;
    int r = 1;
    while (r + 1 < rows && X > L.SEPVES[type - 1][0][r]) ++r;
    const double x0 = L.SEPVES[type - 1][0][r - 1], x1 = L.SEPVES[type - 1][0][r];
    return L.HLOD[r - 1] + (X - x0) / (x1 - x0) * (L.HLOD[r] - L.HLOD[r - 1]);
  }
  // The tension the tables read for each line once the platform has moved
  // along x (by symmetry it moves along x alone) until the lines' pulls
  // balance the load their own tensions balanced.
  static std::vector<double> balanced() {
    auto pull = [](double d, std::vector<double>* tensions) {
      double fx = 0.0;
      for (int i = 0; i < 4; ++i) {
        const double a = kAngles[i] * M_PI / 180.0;
        const double H = read(kTypes[i], separation(kTypes[i], kLoad) - std::cos(a) * d);
        fx += (H - kLoad) * std::cos(a);
        if (tensions) tensions->push_back(H);
      }
      return fx;
    };
    double lo = -1.0, hi = 1.0;  // the pull grows with the move towards line 1's anchor
    for (int k = 0; k < 200; ++k) (pull(0.5 * (lo + hi), nullptr) > 0.0 ? lo : hi) = 0.5 * (lo + hi);
    std::vector<double> tensions;
    pull(0.5 * (lo + hi), &tensions);
    return tensions;
  }

  // Every line of TEXT fits 80 columns.
  static void fits_80_columns(const std::string& text) {
    for (std::size_t at = 0; at < text.size();) {
      const std::size_t end = std::min(text.find('\n', at), text.size());
      EXPECT_LE(end - at, 80u) << text.substr(at, end - at);
      at = end + 1;
    }
  }

  static inline int rows = kRows;
  const float zanc[4] = {0.0f, 0.0f, 0.0f, 0.0f};
  float ranc[4] = {};
  float angdep[4] = {};
};

// Line 1 carries a fairlead tension of 400 t, lines 2 and 3 of 3 t and line
// 4 of 10 t: lines 2 and 3 are misread by more than 1 % of their own, line
// 1, misread most, by far less of its own.  The warning names line 2, read
// low, with its share against the full balance's within a tenth.
TEST_F(CoarseRows, TheStiffLinesBesideOneReadHighAreReadLowAndNamed) {
  set_up({400.0, 3.0, 3.0, 10.0});
  const std::vector<double> truth = balanced();
  ASSERT_EQ(truth.size(), 4u);
  EXPECT_NEAR(read(1, separation(1, kLoad)) - kLoad, 0.140, 0.001);  // line 1's own reading
  ASSERT_LT(truth[1] - kLoad, -0.03);                                // the truth: read low
  ASSERT_GT(truth[3] - kLoad, 0.0);                                  // the line across: high

  const ::CoarseRows coarse = lines_between_coarse_rows(ranc, zanc, angdep, 1, 4);
  ASSERT_EQ(coarse.read.size(), 4u);
  for (int i = 0; i < 4; ++i) {
    SCOPED_TRACE(i + 1);
    EXPECT_NEAR(coarse.read[i].misread, truth[i] - kLoad, 0.1 * std::fabs(truth[i] - kLoad) + 1.0e-4);
  }
  ASSERT_EQ(coarse.lines.size(), 2u);
  EXPECT_EQ(coarse.lines[0].line, 2);
  EXPECT_EQ(coarse.lines[1].line, 3);
  EXPECT_FLOAT_EQ(coarse.largest, 400.0f);

  report_coarse_rows(coarse, true);
  fits_80_columns(screen());
  std::string flat = screen();
  for (std::size_t p = flat.find("\n     "); p != std::string::npos; p = flat.find("\n     ", p))
    flat.replace(p, 6, " ");
  auto after = [&](const std::string& text) {
    const std::size_t at = flat.find(text);
    return at == std::string::npos ? NAN : std::strtod(flat.c_str() + at + text.size(), nullptr);
  };
  const double low = after("at its fairlead, read "), share = after("err by up to about "), of_own = after("low, ");
  EXPECT_NEAR(low, kLoad - truth[1], 0.1 * (kLoad - truth[1]) + 0.005);
  EXPECT_NEAR(share, 100.0 * (kLoad - truth[1]) / 3.0, 0.1 * 100.0 * (kLoad - truth[1]) / 3.0);
  EXPECT_NEAR(of_own, 100.0 * (kLoad - truth[1]) / kLoad, 0.1 * 100.0 * (kLoad - truth[1]) / kLoad + 0.1);
  char numbers[3][16];
  std::snprintf(numbers[0], sizeof numbers[0], "%.1f", share);
  std::snprintf(numbers[1], sizeof numbers[1], "%.2f", low);
  std::snprintf(numbers[2], sizeof numbers[2], "%.1f", of_own);
  // Every load no more than 640 t whose rows reach 400 t with a quarter in
  // hand doubles them up to 32 t, or 64 t: none holds the error.
  EXPECT_EQ(flat,
            "\n ++> Warning: The rows of the line tables lie too far apart for the loads the lines carry: read "
            "between the rows at 4.00 m.ton and 8.00 m.ton, the horizontal tensions of 2 lines at this mean "
            "equilibrium err by up to about " +
                std::string(numbers[0]) +
                " percent of the line's fairlead tension (line 2, 3.00 m.ton at its fairlead, read " + numbers[1] +
                " m.ton low, " + numbers[2] +
                " percent of its horizontal tension). The rows double their load up to 32.00 m.ton and lie "
                "144.00 m.ton apart above it. No largest load of the tables that holds these tensions is sure to "
                "hold the error under 1 percent. Rows of the line tables: page 2 items 3-5 (largest, smallest load, "
                "rows).\n\n");
}

// Judged against the largest line tension, 400 t, no line is misread by 1 %;
// judged against their own, the same lines are, whatever the largest: with
// line 1 at 40 t the same two lines are named.
TEST_F(CoarseRows, EachLineIsJudgedAgainstItsOwnTension) {
  set_up({40.0, 3.0, 3.0, 10.0});
  const ::CoarseRows coarse = lines_between_coarse_rows(ranc, zanc, angdep, 1, 4);
  ASSERT_EQ(coarse.lines.size(), 2u);
  EXPECT_EQ(coarse.lines[0].line, 2);
  set_up({40.0, 30.0, 30.0, 10.0});
  EXPECT_TRUE(lines_between_coarse_rows(ranc, zanc, angdep, 1, 4).lines.empty());
}

// Line 1 at 40 t: the tables that hold the error need 90 rows, and reach
// 50 t.  At either end of the range advised, the full balance misreads no
// line by 1 % of its own tension.  Slow-drift extremes within what those
// tables reach draw no word; extremes of 100 t do, naming the range that
// falls short: tables whose rows reach 125 t space them so far apart at 5 t
// that none is sure to hold the error.
TEST_F(CoarseRows, TheAdvisedTablesHoldTheLinesAndAdviceShortOfTheSlowDriftExtremesIsSaid) {
  set_up({40.0, 3.0, 3.0, 10.0});
  const ::CoarseRows coarse = lines_between_coarse_rows(ranc, zanc, angdep, 1, 4);
  ASSERT_GT(coarse.advice.to, 0.0f);
  EXPECT_EQ(coarse.advice.rows, 90);
  report_coarse_rows(coarse, true);
  std::string mean = screen();
  for (std::size_t p = mean.find("\n     "); p != std::string::npos; p = mean.find("\n     ", p))
    mean.replace(p, 6, " ");
  char range[96];
  std::snprintf(range, sizeof range,
                "Tables to a largest load from %.2f to %.2f m.ton, with 90 rows, hold the error", coarse.advice.from,
                coarse.advice.to);
  EXPECT_NE(mean.find(range), std::string::npos) << mean;
  for (const float load : {coarse.advice.from, coarse.advice.to}) {
    SCOPED_TRACE(load);
    tables(load, 90);
    EXPECT_GE(LINCOM.HLOD[89], 1.25f * 40.0f);
    const std::vector<double> truth = balanced();
    const double top[4] = {40.0, 3.0, 3.0, 10.0};
    for (int i = 0; i < 4; ++i) EXPECT_LT(std::fabs(truth[i] - kLoad), 0.01 * top[i]) << i + 1;
  }
  clear_screen_text();
  // The rows of the largest load advised reach 0.9 of it and 4 t more.
  report_rows_at_extremes(0.7f * coarse.advice.to, 1, true);
  EXPECT_EQ(screen(), "");
  // With a quarter in hand: extremes within the last row of the tables
  // advised, but not a quarter within it, are warned of.
  tables(coarse.advice.to, 90);
  const float last = LINCOM.HLOD[89];
  report_rows_at_extremes(0.999f * last / 1.25f, 1, true);
  EXPECT_EQ(screen(), "");
  report_rows_at_extremes(last / 1.2f, 1, true);
  std::string warned = screen();
  for (std::size_t p = warned.find("\n     "); p != std::string::npos; p = warned.find("\n     ", p))
    warned.replace(p, 6, " ");
  EXPECT_NE(warned.find("do not reach so far with a quarter in hand."), std::string::npos) << screen();
  clear_screen_text();
  report_rows_at_extremes(100.0f, 1, true);
  fits_80_columns(screen());
  std::snprintf(range, sizeof range, "from %.2f to %.2f m.ton, with\n     90 rows, as the warning",
                coarse.advice.from, coarse.advice.to);
  EXPECT_EQ(screen(),
            "\n ++> Warning: The slow-drift extremes carry line 1 to a fairlead tension of\n"
            "     100.00 m.ton: tables to a largest load " +
                std::string(range) +
                " of the rows at the mean equilibrium advises, do not\n"
                "     reach so far with a quarter in hand. No largest load of the tables that\n"
                "     reaches it is sure to hold the error under 1 percent at the mean\n"
                "     equilibrium, with these rows or with 90.\n"
                "     Rows of the line tables: page 2 items 3-5 (largest, smallest load, rows).\n\n");
}

}  // namespace coarse_rows_test
