// Sections XI to XIV: the peak-load rules against hand-combined mean,
// low- and wave-frequency parts, anchor loads as bottom tension minus the
// table friction, the centred titles, snapshot mode and the pauses.
#include "linedyn/pagout.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>

#include "linestatics/line_strength.h"
#include "report_pages_fixture.h"
#include "support/split_lines.h"

namespace {

using rpt::ReportPagesTest;
using rpt::pad;
using rpt::rj;
using rpt::sp;

std::string f2(float v) {
  char b[32];
  std::snprintf(b, sizeof b, "%.2f", static_cast<double>(v));
  return b;
}

// One table row: line number, letter, six values in pairs.
std::string page_row(int line, char letter, const float (&v)[6]) {
  std::string s = " " + rj(std::to_string(line), 3) + "/" + std::string(1, letter);
  for (int k = 0; k < 6; ++k) s += (k % 2 == 0 ? sp(3) : "") + rj(f2(v[k]), 10);
  return s;
}

class PagoutTest : public ReportPagesTest {
 protected:
  float TQ[2][6][150] = {}, BQ[2][6][150] = {};
  float TL[150] = {}, BL[150] = {};
  float loc[3] = {1.0f, 2.0f, 0.0f};

  void SetUp() override {
    ReportPagesTest::SetUp();
    TPCM& c = tpcm();
    c.NLIN = 2, c.NDYNEV = 2, c.IDYNEV[0] = 1, c.IDYNEV[1] = 2;
    c.SIMTYP = 14, c.ONETWO = 1, c.NUMTAB() = 10;
    LINCOM.LINEID[0] = 1, LINCOM.LINEID[1] = 2;
    LINCOM.MIDLYR = 1;
    // Friction one tenth of the fairlead tension, rows from 50 upwards.
    for (int t = 0; t < 2; ++t)
      for (int r = 0; r < 10; ++r) {
        LINCOM.TOPTEN[t][0][r] = 50.0f + 100.0f * r;
        LINCOM.FFRICT[t][0][r] = 5.0f + 10.0f * r;
      }
    OutcomRecord& o = outcom();
    for (int i = 0; i < 2; ++i) {
      o.TMEAN[i] = 100.0f, o.BMEAN[i] = 90.0f;
      const float tp[3] = {110, 120, 130}, tm[3] = {95, 90, 85}, bp[3] = {98, 106, 114}, bm[3] = {86, 82, 78};
      for (int k = 0; k < 3; ++k) {
        TQ[0][k][i] = tp[k], TQ[1][k][i] = tm[k], BQ[0][k][i] = bp[k], BQ[1][k][i] = bm[k];
        o.THDELP[k][i] = 20.0f * (k + 1), o.THDELM[k][i] = 15.0f * (k + 1);
        o.BHDELP[k][i] = 16.0f * (k + 1), o.BHDELM[k][i] = 12.0f * (k + 1);
        o.TMIN0[k][i] = 0.0f, o.BMIN0[k][i] = -1000.0f;
      }
    }
  }
  std::vector<std::string> report(bool snap, int alg, bool ioflag = true) {
    open_report();
    PAGOUT(1, "each line's extreme low-frequency offset", snap, alg, TL, BL, loc, TQ, BQ, ioflag);
    return report_lines();
  }
  static std::vector<std::string> rows_of(const std::vector<std::string>& p, const std::string& head) {
    std::vector<std::string> r;
    for (const auto& l : p)
      if (l.rfind(head, 0) == 0) r.push_back(l);
    return r;
  }
};

TEST_F(PagoutTest, CharacteristicPassCombinesBySumOfSquares) {
  const auto r = rows_of(report(false, 0), "   1/a");
  ASSERT_EQ(r.size(), 4u);
  const float tp = std::sqrt(20.0f * 20 + 10.0f * 10), bp = std::sqrt(16.0f * 16 + 8.0f * 8);
  const float tm = std::sqrt(15.0f * 15 + 5.0f * 5), bm = std::sqrt(12.0f * 12 + 4.0f * 4);
  const float flmax = 100 + tp, flmin = 100 - tm;
  const float v[6] = {100, 80, flmax, 90 + bp - 0.1f * flmax, flmin, 90 - bm - 0.1f * flmin};
  EXPECT_EQ(r[0], page_row(1, 'a', v));
  const float c[6] = {100, 80, 10, 8, 20, 16};
  EXPECT_EQ(r[1], page_row(1, 'a', c));
}

TEST_F(PagoutTest, StormExtremePassFollowsThePeakLoadRule) {
  struct Case {
    int alg;
    float max_t, max_a, min_t, min_a;
  };
  // Hand-combined: mean + LF(level) + WF(level); anchor = bottom - 0.1 T, the
  // minimum below the first table row takes the first row's friction (5).
  const Case cases[] = {
      {0, 100 + 30 + 60, 90 + 24 + 48 - 19, 100 - 15 - 45, 90 - 12 - 36 - 5},
      {1, 190, 143, 40, 37},
      {3, 190, 143, 40, 37},
      {2, 100 + 10 + 60, 90 + 8 + 48 - 17, 100 - 5 - 45, 90 - 4 - 36 - 5},
      {4, 100 + 30 + 20, 90 + 24 + 16 - 15, 100 - 15 - 15, 90 - 12 - 12 - 7},
      {7, 190, 143, 40, 37},
  };
  for (const Case& k : cases) {
    const auto r = rows_of(report(false, k.alg), "   1/a");
    ASSERT_EQ(r.size(), 4u);
    const float v[6] = {100, 80, k.max_t, k.max_a, k.min_t, k.min_a};
    EXPECT_EQ(r[2], page_row(1, 'a', v)) << "ALGFLG " << k.alg;
  }
}

TEST_F(PagoutTest, FrictionBelowTheTableAndFloorsAtThePassLevel) {
  // A light line below the first table row (50): the maximum extrapolates the
  // friction from the first two rows, the mean and the minimum take row 1 (5).
  OutcomRecord& o = outcom();
  o.TMEAN[0] = 30.0f, o.BMEAN[0] = 25.0f;
  TQ[0][0][0] = 32.0f, TQ[1][0][0] = 29.0f, BQ[0][0][0] = 28.0f, BQ[1][0][0] = 24.0f;
  o.THDELP[0][0] = 3.0f, o.THDELM[0][0] = 2.0f, o.BHDELP[0][0] = 4.0f, o.BHDELM[0][0] = 3.0f;
  auto r = rows_of(report(false, 0), "   1/a");
  ASSERT_EQ(r.size(), 4u);
  const float flmax = 30.0f + std::sqrt(13.0f), flmin = 30.0f - std::sqrt(5.0f);
  const float v[6] = {30, 25 - 5, flmax, 25 + 5 - (5 + 0.1f * (flmax - 50)), flmin, 25 - std::sqrt(10.0f) - 5};
  EXPECT_EQ(r[0], page_row(1, 'a', v));

  // Floors take the pass level even where the rule reads another level:
  // ALGFLG 4 on the storm pass takes the one-sigma wave part, level-3 floors.
  tpcm().SIMTYP = 1;
  o.TMIN0[2][1] = 80.0f, o.BMIN0[2][1] = 70.0f;
  r = rows_of(report(false, 4), "   2/b");
  ASSERT_EQ(r.size(), 4u);
  const float s[6] = {100, 80, 100 + 30 + 20, 90 + 24 + 16 - 15, 80, 70};
  EXPECT_EQ(r[2], page_row(2, 'b', s));
}

TEST_F(PagoutTest, TitlesAreCentred) {
  struct Case {
    int alg, onetwo, blanks;
    const char* title;
  };
  const Case cases[] = {{0, 1, 30, "(Lower Bound Algorithm)"},
                        {2, 1, 23, "(API One-Sigma LF, Peak HF Algorithm)"},
                        {3, 0, 21, "(Marvane Two-Sigma LF, Peak HF Algorithm)"},
                        {4, 0, 23, "(API Peak LF, Two-Sigma HF Algorithm)"},
                        {9, 1, 41, " "}};
  for (const Case& k : cases) {
    tpcm().ONETWO = k.onetwo;
    const auto p = report(false, k.alg);
    EXPECT_EQ(p[3], sp(k.blanks) + k.title) << k.alg;
  }
}

TEST_F(PagoutTest, StatisticsPageHead) {
  const auto p = report(false, 0);
  const std::vector<std::string> head(p.begin(), p.begin() + 16);
  const std::vector<std::string> expected = {
      "\f",
      "",
      "  ************      XI. Estimated Characteristic Line Loads      *************",
      sp(30) + "(Lower Bound Algorithm)",
      "",
      "",
      "            -----  Estimated One-Sigma <<Maximum/Minimum>> Line Loads  -----",
      sp(40) + "(k.lbs)",
      "",
      "",
      "  Line            Mean            ++++ MAXIMUM ++++      ++++ MINIMUM ++++",
      " #/Type          Tension               Tension                Tension",
      "",
      sp(5) + sp(6) + "Fairlead   Anchor" + sp(6) + "Fairlead   Anchor" + sp(6) + "Fairlead   Anchor",
      "",
      p[15]};
  EXPECT_EQ(head, expected);
  // Two-sigma: pass 2 prints section XI, then XII; no XII(b) unless asked.
  tpcm().ONETWO = 0;
  const auto q = report(false, 0);
  EXPECT_EQ(q[6], "            -----  Estimated Two-Sigma <<Maximum/Minimum>> Line Loads  -----");
  EXPECT_EQ(rows_of(q, "\f").size(), 2u);
}

TEST_F(PagoutTest, SnapshotModeUsesTheSnapshotTensions) {
  TL[0] = 110.0f, BL[0] = 95.0f;
  const auto p = report(true, 0);
  EXPECT_EQ(p[1], "******  XIII. Wave-Frequency Line Loads: Quasi-Static Offset Snapshot  *****");
  EXPECT_EQ(p[4], " ++> NOTE:  Wave-frequency motion/loads computed at");
  EXPECT_EQ(p[7], "                (Gx,Gy,Yaw) = (     1.00,     2.00,     0.00)");
  const auto r = rows_of(p, "   1/a");
  ASSERT_EQ(r.size(), 4u);
  // Level 1: WF rise 20 both ways, anchor WF rise 16.
  const float v[6] = {100, 80, 130, 90 + 21 - 13.0f, 90, 90 - 11 - 9.0f};
  EXPECT_EQ(r[0], page_row(1, 'a', v));
  const float c[6] = {100, 80, 10, 15, 20, 16};  // anchor LF part from the mean after friction
  EXPECT_EQ(r[1], page_row(1, 'a', c));
}

TEST_F(PagoutTest, FloorsExcludedLinesAndEnsembleScatter) {
  TPCM& c = tpcm();
  c.SIMTYP = 1;
  c.XTRMFL = 1;
  outcom().TMIN0[0][0] = 95.0f;  // raises the characteristic fairlead minimum
  outcom().BMIN0[0][0] = 85.0f;
  LINCOM.LINEID[1] = 1024 + 27;
  TQ[0][4][0] = 104.0f, TQ[0][5][0] = 105.0f;
  const auto p = report(false, 1);
  const auto r = rows_of(p, "   1/a");
  ASSERT_EQ(r.size(), 6u);
  const float tp = std::sqrt(500.0f), bp = std::sqrt(320.0f);
  const float v[6] = {100, 80, 100 + tp, 90 + bp - 0.1f * (100 + tp), 95, 85};
  EXPECT_EQ(r[0], page_row(1, 'a', v));
  const float zero[6] = {};
  EXPECT_EQ(rows_of(p, "   2/{")[0], page_row(2, '{', zero));
  // XII(b): the low-frequency then the wave-frequency ensemble rows.
  EXPECT_EQ(r[4], "   1/a" + rj("100.00", 15) + rj("30.00", 15) + rj("4.00", 15) + rj("5.00", 15));
  EXPECT_EQ(r[5], "   1/a" + rj("100.00", 15) + rj("60.00", 15) + rj("0.00", 15) + rj("0.00", 15));
  bool title = false;
  for (const auto& l : p) title |= l == sp(9) + "(Ensemble averages over multiple statistically independent storms)";
  EXPECT_TRUE(title);
}

// The storm-extreme minima of section XIV, judged for slack while the
// snapshot report gathers them: line 1's fairlead falls to 50 - 60 = -10
// while its anchor keeps 95 - 48 - 5 (the first row's friction) = 42; line
// 2's anchor falls to 50 - 48 - 7 = -5 with its fairlead at 130 - 60 = 70.
// Each is named at the end that falls, as the report prints it; a line left
// out of the dynamic evaluation is not judged, nor the characteristic pass.
TEST_F(PagoutTest, TheStormMinimaOfTheSnapshotAreJudgedForSlackAtEachEnd) {
  TL[0] = 50.0f, BL[0] = 95.0f;
  TL[1] = 130.0f, BL[1] = 50.0f;
  for (int i = 0; i < 2; ++i) outcom().THDELP[0][i] = 70.0f;  // the characteristic pass falls lower
  struct Case {
    int selected;
    std::vector<std::string> named;
  };
  const Case cases[] = {
      {2, {"     line 1/a: -10.00 k.lbs at the fairlead", "     line 2/b: -5.00 k.lbs at the anchor"}},
      {1, {"     line 1/a: -10.00 k.lbs at the fairlead"}},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.selected);
    tpcm().NDYNEV = k.selected;
    clear_screen_text();
    lstrength::open_extremes("SNAPOUT.qrpt (section XIV)");
    const auto p = report(true, 0);
    lstrength::close_extremes();
    const auto r = rows_of(p, "   1/a");
    ASSERT_EQ(r.size(), 4u);
    const float v[6] = {100, 80, 50 + 60, 95 + 48 - 5 - 0.1f * (110 - 50), -10, 42};
    EXPECT_EQ(r[2], page_row(1, 'a', v));
    std::vector<std::string> named;
    for (const std::string& line : qtest::split_lines(screen()))
      if (line.rfind("     line ", 0) == 0) named.push_back(line);
    EXPECT_EQ(named, k.named) << screen();
  }
}

TEST_F(PagoutTest, NothingWhenSwitchedOffAndRestartOnTheBackCode) {
  TPCM& c = tpcm();
  c.LBACK = 5;
  EXPECT_EQ(report(false, 0, false), std::vector<std::string>{});
  EXPECT_EQ(c.LBACK, 0);
  // On the screen: one pause per printed pass; -1 at the last repeats all.
  answers("\n-1\n\n\n");
  PAGOUT(6, "x", false, 0, TL, BL, loc, TQ, BQ, true);
  EXPECT_EQ(c.LBACK, 0);
  std::size_t n = 0;
  for (std::size_t p = screen().find("XII. Estimated Storm"); p != std::string::npos;
       p = screen().find("XII. Estimated Storm", p + 1))
    ++n;
  EXPECT_EQ(n, 2u);
}

}  // namespace

namespace {

TEST_F(PagoutTest, ContributionsHeadingAndEnsembleScatterPage) {
  TPCM& c = tpcm();
  c.XTRMFL = 1;
  c.IDYNEV[0] = 2, c.IDYNEV[1] = 1;  // XII(b) follows the list order
  const auto p = report(false, 0);
  const std::string label = sp(5) + sp(6) + "Fairlead   Anchor" + sp(6) + "Fairlead   Anchor" + sp(6) + "Fairlead   Anchor";
  const std::vector<std::string> contrib = {
      "",
      "",
      "            ------  Characteristic One-Sigma Line Load <<Variations>>  ------",
      sp(40) + "(k.lbs)",
      "",
      "",
      "  Line           Mean               Low-frequency         Wave-frequency",
      " #/Type         Tension            Contribution (+)       Contribution (+)",
      "",
      label,
      ""};
  ASSERT_GT(p.size(), 28u);
  EXPECT_EQ(std::vector<std::string>(p.begin() + 17, p.begin() + 28), contrib);
  std::size_t last = 0;
  for (std::size_t i = 0; i < p.size(); ++i)
    if (p[i] == "\f") last = i;
  const std::string mean_row = "   2/b" + rj("100.00", 15);
  const std::vector<std::string> scatter = {
      "\f",
      "",
      "   ***********    XII(b) Extreme Load Ensemble Scatter Estimates      **********",
      sp(9) + "(Ensemble averages over multiple statistically independent storms)",
      "",
      "",
      "",
      " >>> Fairlead <<Low-Frequency>> Storm Extreme \"Ensemble Scatter\" Measures",
      "     Load units: " + pad("k.lbs", 16),
      "",
      "",
      "                      --  Low-Frequency Extreme <<Variations>> (+)  --",
      "                                     (Ensemble Averages)",
      "",
      "",
      "  Line        Mean       \"Most Probable\"    \"Mean\"     Mean + std. dev.",
      " #/Type      Tension     Extreme (\"MPE\")    Extreme      about Mean",
      "",
      mean_row + rj("30.00", 15) + rj("-100.00", 15) + rj("-100.00", 15),
      "   1/a" + rj("100.00", 15) + rj("30.00", 15) + rj("-100.00", 15) + rj("-100.00", 15),
      "",
      "",
      "",
      " >>> Fairlead <<Wave-Frequency>> Storm Extreme \"Ensemble Scatter\" Measures",
      "     Load units: " + pad("k.lbs", 16),
      "",
      "",
      " ++> NOTE:  Wave-frequency motion/loads computed at",
      "            each line's extreme low-frequency offset",
      "",
      "",
      "",
      "                      --  Wave-Frequency Extreme <<Variations>> (+)  --",
      "                                     (Ensemble Averages)",
      "",
      "",
      "  Line        Mean       \"Most Probable\"    \"Mean\"     Mean + std. dev.",
      " #/Type      Tension     Extreme (\"MPE\")    Extreme      about Mean",
      "",
      mean_row + rj("60.00", 15) + rj("0.00", 15) + rj("0.00", 15),
      "   1/a" + rj("100.00", 15) + rj("60.00", 15) + rj("0.00", 15) + rj("0.00", 15),
  };
  EXPECT_EQ(std::vector<std::string>(p.begin() + static_cast<long>(last), p.end()), scatter);
}

}  // namespace
