// The rows the line tables must have: each load within twice the load of the
// row before it, held against the rows laid out here as the line statics lay
// them out, and against a tendon of the bundled platform in closed form read
// between those rows.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "session/case_record.h"
#include "session/table_rows.h"
#include "support/elastic_tendon.h"

namespace {

// The loads of rows 1..N: no load, then from HMIN / 2 each row up to row
// trunc(log2(0.1 TLOAD / HMIN)) + 1 doubles the load before it and each
// later row adds 0.9 TLOAD / (N - that row - 1); or, spaced geometrically,
// HMIN to TLOAD by a constant ratio.
std::vector<double> row_loads(double tload, double hmin, int n, bool fine) {
  std::vector<double> rows{0.0};
  const int doubling = static_cast<int>(std::log2(0.1 * tload / hmin)) + 1;
  double load = hmin / 2.0;
  for (int r = 2; r <= n; ++r) {
    if (!fine) {
      load = hmin * std::pow(tload / hmin, (r - 2.0) / (n - 2.0));
    } else if (r <= doubling) {
      load *= 2.0;
    } else {
      load += 0.9 * tload / (n - doubling - 1);
    }
    rows.push_back(load);
  }
  return rows;
}

// Whether every load from row 3 on is at most twice the one before it (a
// part in a million aside: the line statics carry them in single precision).
bool at_most_doubling(const std::vector<double>& rows) {
  for (std::size_t r = 2; r < rows.size(); ++r)
    if (rows[r] > 2.0 * rows[r - 1] * (1.0 + 1.0e-6)) return false;
  return true;
}

class TableRows : public ::testing::Test {
 protected:
  void SetUp() override { reset_case_record(); }
  void TearDown() override { reset_case_record(); }
};

// The least count of rows whose loads at most double from row to row, found
// by laying the rows out one count after another: the loads of the bundled
// platform (0.1 to 150 t) take 31, where the line statics could lay them out
// over 10; tables to 1000 from 1 take 37 (the doubling up to 32, steps of
// 900 / 29); from 60 to 150 nothing doubles and 3 rows do; a tension-leg
// case without its own smallest load takes the tendons' 0.1.  Spaced
// geometrically, 0.1 to 150 grows by 1500, 2^10.55: 13 rows.
TEST_F(TableRows, TheLeastRowsAreTheFewestWhoseLoadsAtMostDouble) {
  TPCM& t = tpcm();
  struct Case {
    int simtyp;
    float tload, hmin;
    int needed, fewest;
  } const cases[] = {{14, 150.0f, 0.1f, 10, 31}, {14, 1000.0f, 1.0f, 9, 37}, {14, 150.0f, 60.0f, 3, 3},
                     {14, 150.0f, 0.0f, 10, 31}, {14, 4000.0f, 0.1f, 14, 49}, {12, 150.0f, 0.1f, 3, 13},
                     {12, 1024.0f, 1.0f, 3, 12}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.simtyp) + ": " + std::to_string(c.hmin) + " to " + std::to_string(c.tload));
    t.SIMTYP = c.simtyp;
    t.LODTYP = 2;
    t.TLOAD() = c.tload;
    t.HMIN() = c.hmin;
    const bool fine = c.simtyp == 14;
    const double hmin = c.hmin > 0.0f ? c.hmin : 0.1;
    int least = c.needed;
    while (least <= 90 && !at_most_doubling(row_loads(c.tload, hmin, least, fine))) ++least;
    EXPECT_EQ(least, c.fewest);
    const TableSpacing s = table_spacing(t, tendon_flag(t));
    EXPECT_EQ(s.rows.needed, c.needed);
    EXPECT_EQ(s.fewest, c.fewest);
    EXPECT_EQ(fewest_table_rows(t), c.fewest);
  }
  // No loads given yet: the 3 rows the line statics lay out at the least.
  t.TLOAD() = 0.0f;
  EXPECT_EQ(fewest_table_rows(t), 3);
}

// The separation of a tendon of the bundled platform (419.77 m, 0.145 t/m,
// 5.632e-7 of strain per tonne, 420 m from anchor to fairlead) at the
// horizontal load H, in closed form: the exact elastic tendon solved for
// the separation that carries H.
double tendon_separation(double H) {
  constexpr double kL0 = 419.77, kW = 0.145, kAlpha = 5.632e-7, kSpan = 420.0;
  double lo = 0.0, hi = 100.0;
  for (int it = 0; it < 80; ++it) {
    const double x = 0.5 * (lo + hi);
    (qtest::exact_tendon(kL0, kW, kAlpha, std::max(x, 1e-6), kSpan, 1000.0).H < H ? lo : hi) = x;
  }
  return 0.5 * (lo + hi);
}

// The separation the tables read for the load H: straight between the rows
// about it, as a lookup reads it.
double read_separation(const std::vector<double>& rows, const std::vector<double>& seps, double H) {
  std::size_t r = 1;
  while (r + 2 < rows.size() && rows[r + 1] < H) ++r;
  return seps[r] + (H - rows[r]) / (rows[r + 1] - rows[r]) * (seps[r + 1] - seps[r]);
}

// Read between the rows, the tendon's separation at a load errs by the bend
// of the tendon between them, and the platform's offset with it (the
// tendons share the load; each stands at the separation its share reads).
// At 18 t, a tendon's share of the bundled platform's mean environmental
// load, tables of the 10 rows the loads could be laid out over read it
// between 6.4 and 141.4 t, 35 % short; the 31 rows the loads must have read
// it within 0.3 %.  Over every load of the equal steps the 10 rows err by up
// to 38 %, the 31 rows by 1.5 % at the most (between 6.4 and 12.5 t, where
// the tendon bends most; the doubling rows below err by 0.6 %).
TEST_F(TableRows, TheLeastRowsReadATendonOfTheBundledPlatformClose) {
  TPCM& t = tpcm();
  t.SIMTYP = 14;
  t.TLOAD() = 150.0f;
  t.HMIN() = 0.1f;
  auto worst_between = [](const std::vector<double>& rows, const std::vector<double>& seps, double from, double to) {
    double worst = 0.0;
    for (std::size_t r = 1; r + 1 < rows.size(); ++r) {
      if (rows[r] < from * (1.0 - 1e-9) || rows[r + 1] > to * (1.0 + 1e-9)) continue;
      for (int k = 1; k < 20; ++k) {
        const double H = rows[r] + (rows[r + 1] - rows[r]) * k / 20.0;
        worst = std::max(worst, std::fabs(read_separation(rows, seps, H) / tendon_separation(H) - 1.0));
      }
    }
    return worst;
  };
  struct Case {
    int rows;
    double at_18t_least, at_18t_most, steps_least, steps_most;
  } const cases[] = {{table_spacing(t, 1).rows.needed, 0.30, 0.40, 0.30, 1.0}, {fewest_table_rows(t), 0.0, 0.005, 0.0, 0.02}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.rows);
    const std::vector<double> rows = row_loads(150.0, 0.1, c.rows, true);
    std::vector<double> seps{0.0};
    for (std::size_t r = 1; r < rows.size(); ++r) seps.push_back(tendon_separation(rows[r]));
    const double at_18t = std::fabs(read_separation(rows, seps, 18.0) / tendon_separation(18.0) - 1.0);
    EXPECT_GE(at_18t, c.at_18t_least);
    EXPECT_LT(at_18t, c.at_18t_most);
    const double steps = worst_between(rows, seps, 6.4, 150.0);
    EXPECT_GE(steps, c.steps_least);
    EXPECT_LT(steps, c.steps_most);
  }
}

}  // namespace
