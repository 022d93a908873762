// The rows of the line tables: the loads a spacing gives are the rows the
// statics stage builds, and the error of a reading between two rows, as
// estimated from the tables' own rows, against the closed-form elastic
// catenary of the chain of the stage fixture (3,000 ft, 0.1 kips/ft, 960 ft
// of height): the tension a reading gives at the separation the tables hold
// between two rows, less the tension at which the closed form reaches it.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "linestatics/line_tables.h"
#include "linestatics/table_rows.h"
#include "session/case_record.h"
#include "stage_fixture.h"

namespace table_rows_test {

using st::StageTest;

// The rows that row_spacing and row_load give, as the stage stores
// them (4-byte).
void rows_of(float tload, float hmin, int numtab, bool fine, float* rows) {
  const RowSpacing s = row_spacing(tload, hmin, numtab, fine);
  double load = hmin / 2.0;
  rows[0] = 0.0f;
  for (int r = 2; r <= numtab; ++r) rows[r - 1] = static_cast<float>(load = row_load(s, load, r));
}

struct Spacing {
  int simtyp;
  float tload, hmin;
  int numtab;
};
class RowsOfASpacing : public StageTest, public ::testing::WithParamInterface<Spacing> {};

TEST_P(RowsOfASpacing, AreTheRowsTheStageBuilds) {
  const Spacing k = GetParam();
  TPCM& c = tpcm();
  c.SIMTYP = k.simtyp;
  c.TLOAD() = k.tload;
  c.HMIN() = k.hmin;
  c.NUMTAB() = k.numtab;
  ASSERT_EQ(run(), -1) << screen();
  float rows[lc::kMaxRows];
  rows_of(k.tload, k.hmin, k.numtab, k.simtyp == 14, rows);
  for (int r = 1; r <= k.numtab; ++r) EXPECT_EQ(LINCOM.HLOD[r - 1], rows[r - 1]) << r;
}

// Fine spacing (the tension-leg case) and geometric spacing.
INSTANTIATE_TEST_SUITE_P(Tables, RowsOfASpacing,
                         ::testing::Values(Spacing{14, 1000.0f, 0.1f, 90}, Spacing{14, 4000.0f, 0.3f, 60},
                                           Spacing{12, 1000.0f, 0.5f, 90}, Spacing{12, 250.0f, 2.0f, 40}));

// Too few rows for the doubling: the rows needed, and no spacing.
TEST(RowSpacing, TooFewRowsForTheDoublingAreCounted) {
  const RowSpacing s = row_spacing(1000.0f, 0.1f, 11, true);
  EXPECT_EQ(s.NCROSSOVER, 10);
  EXPECT_EQ(s.needed, 12);
  EXPECT_EQ(s.HINC, 0.0f);
  EXPECT_EQ(row_spacing(1000.0f, 0.1f, 12, true).HINC, 900.0f);
}

// The horizontal tension at which the closed form spans X at the fixture's
// height.
double closed_form_tension(double X) {
  double lo = 1.0e-3, hi = 1000.0;
  for (int i = 0; i < 100; ++i) {
    const double mid = 0.5 * (lo + hi);
    const truth::Profile p = st::profile_at(st::kChain, mid, st::theta_for_height(st::kChain, mid, st::case_height()));
    (p.span < X ? lo : hi) = mid;
  }
  return 0.5 * (lo + hi);
}

// Tables to 4,000 kips double their rows up to 51.2 kips, where the chain's
// span bends hard; above them the rows lie 45 kips apart.  At each load the
// estimate of the reading's error is the closed form's within a fifth (and
// a part in ten thousand of the load), and a reading anywhere between the
// two rows errs by no more than the bend gives with a quarter to spare.
TEST_F(StageTest, AReadingBetweenRowsErrsAsTheClosedFormSays) {
  TPCM& c = tpcm();
  c.TLOAD() = 4000.0f;
  ASSERT_EQ(run(), -1) << screen();
  const LincomRecord& L = LINCOM;
  const float* sep = L.SEPVES[0][0];
  for (const float H : {0.3f, 1.0f, 2.2f, 4.0f, 7.0f, 10.0f, 14.0f, 20.0f, 30.0f, 45.0f, 80.0f, 300.0f}) {
    SCOPED_TRACE(H);
    const lc::RowReading r = lc::row_reading_error(1, H, 1, 0.0f);
    ASSERT_TRUE(r.judged);
    const int k = r.row;  // the pair k, k + 1 (1-based)
    ASSERT_TRUE(L.HLOD[k - 1] <= H && H <= L.HLOD[k]);
    const double d = (H - L.HLOD[k - 1]) / (L.HLOD[k] - L.HLOD[k - 1]);
    const double straight = sep[k - 1] + d * (sep[k] - sep[k - 1]);
    const double miss = H - closed_form_tension(straight);
    EXPECT_NEAR(r.error, miss, 0.2 * std::fabs(miss) + 1.0e-4 * H);
    const double worst = lc::row_error_at(r.bend, L.HLOD[k] - L.HLOD[k - 1]) * H;
    EXPECT_LE(std::fabs(miss), 1.25 * worst + 1.0e-4 * H);
  }
}

// A reading below the first row after no load (the secant from no load) or
// beyond the last is not judged; the tables of no separation to grow are
// read by no pair.
TEST_F(StageTest, ReadingsOutsideTheRowsAreNotJudged) {
  ASSERT_EQ(run(), -1) << screen();
  const LincomRecord& L = LINCOM;
  const lc::RowReading first = lc::row_reading_error(1, 0.5f * L.HLOD[1], 1, 0.0f);
  EXPECT_FALSE(first.judged);
  EXPECT_EQ(first.row, 1);
  EXPECT_GT(first.rate, 0.0f);
  EXPECT_EQ(lc::row_reading_error(1, 1.01f * L.HLOD[89], 1, 0.0f).row, 0);
  EXPECT_EQ(lc::row_reading_error(3, 10.0f, 1, 0.0f).row, 0);  // a type without tables
}

}  // namespace table_rows_test
