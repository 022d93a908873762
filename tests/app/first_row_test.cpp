// The first row of the line tables (the smallest horizontal load HMIN, page 2
// item 4) against the surge stiffness of the bundled example at rest.
//
// Hand model: the twelve tendons of the example hold the platform at rest
// with k = 12 w L0 / (h ln(Tt / Ta)), sum(T) / L to within a part in a
// thousand (app_test::tendon_surge_stiffness, tests/app/example_runs.h).
//
// The tables read a line at rest by the secant from no load to their first
// row.  Fine rows give the hand model's stiffness; a first row tens of tonnes
// out takes in the tendons' stretch and stiffens the secant, and the run then
// warns, naming HMIN and the lines.

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

#include "app/case_words.h"
#include "app/example_runs.h"
#include "session/case_record.h"
#include "support/console_fixture.h"

namespace first_row_test {

namespace fs = std::filesystem;

class FirstRow : public app_test::ExampleRunTest {
 protected:
  // The example with its tables starting at HMIN (and reaching TLOAD, when
  // given), analysed: the status, with standard error in `err` and the mean
  // report in `meanout`.
  int run(float hmin, float tload = 0.0f) {
    const int status = ExampleRunTest::run("hmin-" + std::to_string(hmin) + "-" + std::to_string(tload), [&](TPCM& t) {
      t.HMIN() = hmin;
      if (tload > 0.0f) t.TLOAD() = tload;
    });
    meanout = qtest::slurp(dir / "MEANOUT.qrpt");
    return status;
  }

  // The surge stiffness at rest that section IIa prints (t/m).
  double stiffness_at_rest() const {
    const std::size_t iia = meanout.find("IIa.  Quiescent Equilibrium Summary");
    const std::size_t at = meanout.find("X  (m.ton/m.; Mooring)", iia);
    if (iia == std::string::npos || at == std::string::npos) return NAN;
    return std::strtod(meanout.c_str() + at + 22, nullptr);
  }

  // The hand model's stiffness of the example's tendons at rest (t/m).
  static double hand_stiffness() {
    app_test::load_case_words(built().example);
    return app_test::tendon_surge_stiffness(tpcm());
  }

  std::string meanout;
};

TEST_F(FirstRow, TheHandModelIsTheTendonsPendulum) {
  // Twelve tendons of some 1,000 t over 420 m: sum(T) / L = 27.7 t/m.
  EXPECT_NEAR(hand_stiffness(), 27.7, 0.1);
}

// The example's first row (0.1 t) and one of 2 t: the stiffness at rest is the
// hand model's, and the run says nothing.
TEST_F(FirstRow, FineRowsGiveTheTendonsStiffnessWithoutAWord) {
  const double k = hand_stiffness();
  for (const float hmin : {0.1f, 2.0f}) {
    SCOPED_TRACE(hmin);
    EXPECT_EQ(run(hmin), 0);
    EXPECT_EQ(err, "");
    EXPECT_NEAR(stiffness_at_rest(), k, 0.005 * k);
    EXPECT_EQ(meanout.find("first row"), std::string::npos);
  }
}

// Tables to 40 t double their rows only up to a tenth of that load; past it
// the rows are evenly spaced (0.41 t apart), so that a first row HMIN puts
// beyond it is followed closely by the next.  There the rows bend away from
// the secant by about twice its own error, not six times: HMIN 6 t (a first
// row of 3.41 t) stiffens the tendons at rest by 1.1 % with a bend under
// 3 %, and is named; HMIN 3 t (a first row of 1.92 t) by 0.4 %, and is not.
// (Tables to 40 t end at 37.91 t, short of the storm's slow-drift extremes:
// the low-frequency report's warning of those is the other warning.)
TEST_F(FirstRow, EvenlySpacedRowsAreJudgedByTheSecantsOwnError) {
  const double k = hand_stiffness();
  EXPECT_EQ(run(6.0f, 40.0f), 0);
  EXPECT_GT(stiffness_at_rest(), 1.008 * k);
  EXPECT_EQ(err.rfind(" >>> The analysis ended normally; \"Diagnostics.qrpt\" holds 2 warnings, first:\n"
                      " ++> Warning: Mean horizontal line tensions lie below the first row of the line\n"
                      "     tables, 3.41 m.ton, where a line's stiffness is the secant from no load:\n",
                      0),
            0u)
      << err;
  EXPECT_EQ(run(3.0f, 40.0f), 0);
  EXPECT_NEAR(stiffness_at_rest(), k, 0.005 * k);
  EXPECT_EQ(err.rfind(" >>> The analysis ended normally; \"Diagnostics.qrpt\" holds 1 warning:\n"
                      " ++> Warning: The slow-drift extremes carry horizontal line tensions beyond the\n",
                      0),
            0u)
      << err;
  EXPECT_EQ(meanout.find("first row"), std::string::npos);
}

// A first row of 5 t stiffens the secant by 2 %, one of 50 t (26.52 t: the
// row spacing of a first row above a tenth of the largest load) by a third:
// the run warns at rest and under the environment (the tendons' 18 t lie
// below the row too), naming the lines, their loads and HMIN.
TEST_F(FirstRow, ACoarseFirstRowIsNamedWithItsLinesAndHmin) {
  const double k = hand_stiffness();
  EXPECT_EQ(run(5.0f), 0);
  EXPECT_GT(stiffness_at_rest(), 1.015 * k);
  EXPECT_EQ(err.rfind(" >>> The analysis ended normally; \"Diagnostics.qrpt\" holds 1 warning:\n"
                      " ++> Warning: Mean horizontal line tensions lie below the first row of the line\n"
                      "     tables, 5.00 m.ton, where a line's stiffness is the secant from no load:\n",
                      0),
            0u)
      << err;

  EXPECT_EQ(run(50.0f), 0);
  EXPECT_GT(stiffness_at_rest(), 1.3 * k);
  std::string lines;
  for (int i = 1; i <= 12; i += 2) {
    char row[96];
    std::snprintf(row, sizeof row, "     line %3d:     0.00 m.ton, line %3d:     0.00 m.ton%s\n", i, i + 1,
                  i == 11 ? "." : ",");
    lines += row;
  }
  EXPECT_EQ(err,
            " >>> The analysis ended normally; \"Diagnostics.qrpt\" holds 2 warnings, first:\n"
            " ++> Warning: Mean horizontal line tensions lie below the first row of the line\n"
            "     tables, 26.52 m.ton, where a line's stiffness is the secant from no load:\n" +
                lines +
                "     The rows above bend away from that secant by up to 56.6 percent: these\n"
                "     stiffnesses, and the values that rest on them, may be in error.  The first\n"
                "     row follows the smallest horizontal load of line tables (HMIN, page 2\n"
                "     item 4), now 50.00 m.ton; a smaller one (0 takes the analysis's own start)\n"
                "     resolves the rows near no load.\n");
  // The mean report gives both warnings, the second with the tendons' loads
  // under the environment.
  const std::size_t iib = meanout.find("IIb.  Full-Environment Equilibrium Summary");
  ASSERT_NE(iib, std::string::npos);
  const std::size_t second = meanout.find("lie below the first row", iib);
  ASSERT_NE(second, std::string::npos);
  EXPECT_NE(meanout.find("     line   1:    17.", second), std::string::npos) << meanout.substr(second, 400);
}

}  // namespace first_row_test
