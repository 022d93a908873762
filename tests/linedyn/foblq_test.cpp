// Quasi-static line force of the tables under an oblique excursion.
#include <gtest/gtest.h>

#include <cmath>

#include "linedyn/foblq.h"
#include "linedyn_fixture.h"

namespace {

using ldt::LineDynTest;

constexpr int kRows = 20;
double row_h(int i) { return 10.0 * (i - 1); }
// Separation must grow from row to row for table_tension's search to work: its slope 0.5 - 0.002 h
// is still 0.12 at the last row (h = 190).
double row_sep(int i) { return 100.0 + 0.5 * row_h(i) - 0.001 * row_h(i) * row_h(i); }
double row_ten(int i) { return 50.0 + row_h(i) + 0.01 * row_h(i) * row_h(i); }

// Piecewise-linear tension of the table rows at separation x.
double table_tension(double x) {
  // The search stops at row 19 at the latest, so that row i + 1 exists; a separation outside the
  // table is extrapolated from its first or last interval.
  int i = 1;
  while (i < kRows - 1 && row_sep(i + 1) < x) ++i;
  const double f = (x - row_sep(i)) / (row_sep(i + 1) - row_sep(i));
  return row_ten(i) + f * (row_ten(i + 1) - row_ten(i));
}

class FoblqTest : public LineDynTest {
 protected:
  void SetUp() override {
    LineDynTest::SetUp();
    LincomRecord& L = LINCOM;
    for (int i = 1; i <= kRows; ++i) {
      L.HLOD[i - 1] = static_cast<float>(row_h(i));
      L.SEPVES[0][0][i - 1] = static_cast<float>(row_sep(i));
      L.TOPTEN[0][0][i - 1] = static_cast<float>(row_ten(i));
      L.TOPANG[0][0][i - 1] = 0.5f;
    }
  }
  // The direction pair 1, 0 near the end of the call makes the whole excursion horizontal, so the
  // separation changes by exactly ext. The 1000 is the elastic stiffness by which the tests divide
  // a tension change to get the stretch.
  void run(float rancq, float ext, float kcat = 10.0f) {
    const TPCM& c = tpcm();
    const LincomRecord& L = LINCOM;
    FOBLQ(1, 1, rancq, ext, kcat, 1000.0f, L.SEPVES, L.TOPANG, L.TOPTEN, L.TOTWT, c.ANCHGT, L.HLOD, c.RFLD, 1, 0.0f,
          1, kRows, 0.0f, 0.0f, 0.0f, 0.0f, c.EDUNIT, 5, rforce, fgz, kstatn, 1.0f, 0.0f, kcato, sigcp, sigcm, ycatp,
          ycatm);
  }
  float rforce = 0, fgz = 0, kstatn = 0, kcato = 0, sigcp = 0, sigcm = 0, ycatp = 0, ycatm = 0;
};

// The mean separation is 124.5 and the excursion 3, so the three positions fall in three different
// table intervals: 121.5 in rows 5-6, 124.5 in rows 6-7 and 127.5 in rows 7-8.
TEST_F(FoblqTest, QuadraticLawReproducesTheTableTensionChange) {
  const float x0 = static_cast<float>(row_sep(6) + 2.0);
  const float ext = 3.0f;
  run(x0, ext);
  const double t0 = table_tension(x0);
  const double dtp = table_tension(x0 + ext) - t0;
  const double dtm = table_tension(x0 - ext) - t0;
  ASSERT_NE(ycatp, 0.0f);
  ASSERT_NE(ycatm, 0.0f);
  // The catenary part is the excursion less the elastic stretch: the tension rises by about 17.07,
  // so 3 - 0.017 = 2.983.
  EXPECT_NEAR(ycatp, ext - dtp / 1000.0, 1e-4);
  EXPECT_NEAR(ycatm, -ext - dtm / 1000.0, 1e-4);
  // Each side has its own quadratic coefficient but shares the linear one; the law must give back
  // the table's tension change at the full excursion.
  EXPECT_NEAR(kcato * ycatp + sigcp * ycatp * ycatp, dtp, 1e-3 * std::fabs(dtp));
  EXPECT_NEAR(kcato * ycatm + sigcm * ycatm * ycatm, dtm, 1e-3 * std::fabs(dtm));
  // Pass 1: the smallest doubling of 0.01 that changes the tension by 1 %.
  const double keff = 1.0 / (1.0 / 10.0 + 1.0 / 1000.0);
  // Here keff is 9.90 and t0 about 135.8, so e must exceed 0.137: the doublings 0.01, 0.02, 0.04,
  // 0.08 fall short and 0.16 is taken.
  double e = 0.01;
  while (!(keff * e / t0 > 0.01)) e *= 2;
  const double dt1 = table_tension(x0 + e) - t0;
  EXPECT_NEAR(kcato, dt1 / (e - dt1 / 1000.0), 1e-3 * kcato);
  EXPECT_NEAR(kstatn, dt1 / e, 1e-3 * kstatn);
  // The horizontal force is that of the slackened position, x0 - ext = 121.5, interpolated between
  // rows 5 and 6: about 47.6.
  EXPECT_NEAR(rforce, 10.0 * 4 + (x0 - ext - row_sep(5)) / (row_sep(6) - row_sep(5)) * 10.0, 1e-3);
  EXPECT_EQ(screen(), "");
}

// With no excursion the catenary parts are zero, and a quadratic coefficient fitted by dividing by
// them would be undefined; zeros are expected instead.
TEST_F(FoblqTest, ZeroExcursionGivesZerosWithoutWarning) {
  run(static_cast<float>(row_sep(6) + 2.0), 0.0f);
  EXPECT_EQ(sigcp, 0.0f);
  EXPECT_EQ(sigcm, 0.0f);
  EXPECT_EQ(ycatp, 0.0f);
  EXPECT_EQ(ycatm, 0.0f);
  EXPECT_EQ(screen(), "");
}

// A negative mean tension keeps the relative tension change below the 1 % target however often the
// step is doubled, so only the loop's limit can end the search.
TEST_F(FoblqTest, HopelessSmallExcursionSearchStopsInServerMode) {
  for (int i = 0; i < kRows; ++i) LINCOM.TOPTEN[0][0][i] = -1.0f;  // no positive mean tension
  server();
  EXPECT_EQ(stop_status([&] { run(static_cast<float>(row_sep(6)), 1.0f); }), qio::kExitError);
  EXPECT_EQ(diagnostics(), "\r\n ++> Warning: DO-loop overflow in FOBLQ (label 49).\r\n\r\n"
            " >>> Unattended run: no one can answer; the run stops.\r\n");
  // Interactively the user chooses: "A" stops the run.
  tpcm().EDUNIT = 6;
  answers("A\n");
  EXPECT_EQ(stop_status([&] { run(static_cast<float>(row_sep(6)), 1.0f); }), qio::kExitAbort);
}

TEST_F(FoblqTest, StiffnessDifferenceWarnsOncePerLineInServerMode) {
  server();
  // The table's own stiffness here is about 5.4. A KCAT of 100 is far enough from it to warn,
  // while the default 10 of the first test is not.
  run(static_cast<float>(row_sep(6) + 2.0), 3.0f, 100.0f);
  run(static_cast<float>(row_sep(6) + 2.0), 3.0f, 100.0f);
  const std::string d = diagnostics();
  EXPECT_EQ(d, "\r\n ++> Warning: KCAT, KCATO differ in FOBLQ for line #  1\r\n\r\n");
  EXPECT_EQ(ldyn::run().KFIRST, 0);
}

}  // namespace

namespace {

// The tendon of the kernel tests: a displaced separation below the table's
// first row has no horizontal force and is solved as a vertical line.
class FoblqVerticalTest : public LineDynTest {};

// The direction 0.6, 0.8 turns the excursion of 0.5 into 0.3 horizontally and 0.4 vertically.
// Slackening from separation 0 therefore leads to -0.3, below the first row.
TEST_F(FoblqVerticalTest, NoHorizontalForceHangsTheLineVertically) {
  define(1, {{1000.0, 0.05, 1.0e6}});
  TPCM& c = tpcm();
  c.NLIN = 2;
  c.TLOAD() = 1.0e4f;
  c.ANCHGT[0] = 1005.0f;
  LincomRecord& L = LINCOM;
  L.TOTWT[0] = 50.0f;
  const double tb0 = truth::bar_anchor_tension(1000.0, 0.05, 1.0e-6, 1005.0);
  for (int i = 0; i < 3; ++i) {
    L.HLOD[i] = static_cast<float>(i);
    L.SEPVES[0][0][i] = 0.2f * static_cast<float>(i);
    L.TOPTEN[0][0][i] = static_cast<float>(tb0 + 50.0);
    L.TOPANG[0][0][i] = 1.5f;
  }
  float rforce, fgz, kstatn, kcato, sigcp, sigcm, ycatp, ycatm;
  auto run = [&](int iline) {
    FOBLQ(iline, 1, 0.0f, 0.5f, 1.0e7f, 1000.0f, L.SEPVES, L.TOPANG, L.TOPTEN, L.TOTWT, c.ANCHGT, L.HLOD, c.RFLD, 1,
          0.0f, 1, 3, 0.0f, 0.0f, 0.0f, 0.0f, 6, 5, rforce, fgz, kstatn, 0.6f, 0.8f, kcato, sigcp, sigcm, ycatp, ycatm);
  };
  answers("\n\n\n\n");
  c.LINTYP[0][0] = 1;
  c.RFLD[0][2] = 0.0f;
  const int st = stop_status([&] { run(1); });
  // The outputs are uninitialised until FOBLQ sets them, so the test must end here if the call
  // stopped early.
  ASSERT_EQ(st, -1) << screen() << errors();
  // Slackening pass: the fairlead 0.4 lower, no horizontal force.
  const double top = truth::bar_anchor_tension(1000.0, 0.05, 1.0e-6, 1005.0 - 0.4) + 50.0;
  EXPECT_EQ(rforce, 0.0f);
  // The force on the fairlead points down, hence the minus sign. Stretched to 1004.6, the line
  // carries 4575 at the anchor and 4625 at the top with its weight of 50.
  EXPECT_NEAR(fgz, -top, 1e-3 * top);
  // A type whose first line is not a line of the case: the line's own
  // fairlead (line 2, 0.1 lower).
  c.LINTYP[0][0] = 99;
  c.RFLD[1][2] = -0.1f;
  run(2);
  const double top2 = truth::bar_anchor_tension(1000.0, 0.05, 1.0e-6, 1005.0 - 0.5) + 50.0;
  EXPECT_NEAR(fgz, -top2, 1e-3 * top2);
}

}  // namespace

namespace {

// A line whose tension saturates: large stretching softens the catenary.
class FoblqSofteningTest : public LineDynTest {};

// KCAT is 0.7, close to the table's slope of about 0.67 at separation 120, so the stiffness
// warning stays out of the expected text.
TEST_F(FoblqSofteningTest, SofteningIsWarnedOnceAndSilencedInServerMode) {
  LincomRecord& L = LINCOM;
  for (int i = 0; i < 20; ++i) {
    const double sep = 100.0 + 10.0 * i;
    L.HLOD[i] = static_cast<float>(200.0 + 10.0 * i);
    L.SEPVES[0][0][i] = static_cast<float>(sep);
    L.TOPTEN[0][0][i] = static_cast<float>(1.0 + 50.0 * (1.0 - std::exp(-(sep - 100.0) / 40.0)));
    L.TOPANG[0][0][i] = 0.5f;
  }
  const TPCM& c = tpcm();
  float rforce, fgz, kstatn, kcato, sigcp, sigcm, ycatp, ycatm;
  auto run = [&] {
    FOBLQ(1, 1, 120.0f, 100.0f, 0.7f, 1000.0f, L.SEPVES, L.TOPANG, L.TOPTEN, L.TOTWT, c.ANCHGT, L.HLOD, c.RFLD, 1,
          0.0f, 1, 20, 0.0f, 0.0f, 0.0f, 0.0f, c.EDUNIT, 5, rforce, fgz, kstatn, 1.0f, 0.0f, kcato, sigcp, sigcm,
          ycatp, ycatm);
  };
  server();
  run();
  // At that slope an excursion of 100 would add about 67 to the tension, but the table gives only
  // about 28, so the quadratic term has to be negative.
  EXPECT_LT(sigcp, 0.0f);
  // The second identical call must add no text: the first one has cleared SGFRST.
  run();
  EXPECT_EQ(diagnostics(), "\r\n ++> Warning: Singular SIGCQ in line  1; routine FOBLQ.\r\n\r\n");
  EXPECT_EQ(ldyn::run().SGFRST, 0);
}

}  // namespace
