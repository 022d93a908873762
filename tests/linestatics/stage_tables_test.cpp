// The line tables built by the statics stage: invariants, row spacing, the
// closed-form catenary at every row, pretension state and tendon sums.
#include <gtest/gtest.h>

#include <cmath>

#include "line_fixture.h"
#include "stage_fixture.h"
#include "sysutl/fmt.h"

namespace {

using st::StageTest;

const std::vector<truth::Segment>& line_of_type(int t) { return t == 1 ? st::kChain : st::kWireChain; }

// Tolerance of a tabulated quantity q at horizontal tension H.
double tol(int t, double H, const std::function<double(const truth::Profile&)>& q) {
  const auto& line = line_of_type(t);
  const double th = st::theta_for_height(line, H, st::case_height());
  auto f = [&](double x) { return st::profile_at(line, H, x); };
  return lt::tolerance(f, th, 1.0e-3, q) + 1.0e-6 * std::fabs(q(f(th)));
}

TEST_F(StageTest, RowsMatchTheClosedFormCatenary) {
  ASSERT_EQ(run(), -1) << screen();
  const LincomRecord& L = LINCOM;
  for (int t = 1; t <= 2; ++t) {
    const auto& line = line_of_type(t);
    const int ne = static_cast<int>(line.size());
    for (int r = 2; r <= 90; r += 4) {
      const double H = L.HLOD[r - 1];
      const double th = st::theta_for_height(line, H, height());
      const truth::Profile p = st::profile_at(line, H, th);
      SCOPED_TRACE("type " + std::to_string(t) + " row " + std::to_string(r));
      auto span = [](const truth::Profile& q) { return q.span; };
      auto top = [H](const truth::Profile& q) { return H * std::sqrt(1 + q.tan[0] * q.tan[0]); };
      auto grounded = [](const truth::Profile& q) { return q.groundedStr; };
      EXPECT_NEAR(L.SEPVES[t - 1][0][r - 1], p.span, tol(t, H, span));
      EXPECT_NEAR(L.TOPTEN[t - 1][0][r - 1], top(p), tol(t, H, top));
      EXPECT_NEAR(L.BOTLEN[t - 1][0][r - 1], p.groundedStr, tol(t, H, grounded) + 1.0e-3);
      // TANPHI holds the nodes of the type tabulated last at the layer.
      for (int n = 1; t == 2 && n <= ne + 1; ++n) {
        auto tn = [n](const truth::Profile& q) { return q.tan[n - 1]; };
        EXPECT_NEAR(L.TANPHI[n - 1][0][r - 1], p.tan[n - 1], tol(t, H, tn) + 1.0e-6) << "node " << n;
      }
      EXPECT_NEAR(L.TOPANG[t - 1][0][r - 1], std::atan(p.tan[0]), 1.0e-4);
      if (t == 2) {
        EXPECT_FLOAT_EQ(L.BOTANG[t - 1][0][r - 1], std::atan(L.TANPHI[ne][0][r - 1]));
      }
    }
    // Row 1: the line hangs straight down to the seabed and lies on it.
    const double w1 = line[0].w;
    const double hang = truth::slack_hanging_length(height(), w1, truth::compliance(line[0]));
    EXPECT_NEAR(L.TOPTEN[t - 1][0][0], w1 * hang, 1.0e-3 * w1 * hang);
    EXPECT_NEAR(L.SEPVES[t - 1][0][0], 3000.0 - hang, 0.05);
    EXPECT_EQ(L.TANPHI[0][0][0], 1.0e15f);
  }
}

TEST_F(StageTest, TableInvariants) {
  ASSERT_EQ(run(), -1) << screen();
  const LincomRecord& L = LINCOM;
  EXPECT_EQ(L.HLOD[0], 0.0f);
  for (int t = 1; t <= 2; ++t) {
    for (int r = 2; r <= 90; ++r) {
      EXPECT_GT(L.HLOD[r - 1], L.HLOD[r - 2]);
      EXPECT_GT(L.SEPVES[t - 1][0][r - 1], L.SEPVES[t - 1][0][r - 2]);
      // Top tension = H x secant of the top angle, to the rounding of the
      // 4-byte angle (which matters near the vertical).
      const double topten = L.TOPTEN[t - 1][0][r - 1];
      const double a = L.TOPANG[t - 1][0][r - 1];
      const double h = L.HLOD[r - 1];
      const double sec = 1.0 / std::cos(a);
      EXPECT_NEAR(topten, h * sec, 2.0e-5 * topten + h * sec * std::tan(a) * 2.0e-7 * std::fabs(a)) << r;
    }
  }
  // Type sums and the single layer.
  EXPECT_FLOAT_EQ(L.TOTLN[1], 3000.0f);
  EXPECT_NEAR(L.TOTWT[1], 1500.0 * 0.02 + 1500.0 * 0.1, 1.0e-4);
  EXPECT_EQ(L.MIDLYR, 1);
  EXPECT_EQ(L.DLAYER, 0.0f);
  EXPECT_EQ(L.ZDIST_ARR[0], 1.0f);
}

TEST_F(StageTest, FineRowSpacingOfTheTensionLegCase) {
  // TLOAD 1000, HMIN 0.1, 90 rows: doubling up to row 10, then 900/79 a row.
  ASSERT_EQ(run(), -1) << screen();
  const float* h = LINCOM.HLOD;
  for (int r = 2; r <= 10; ++r) EXPECT_FLOAT_EQ(h[r - 1], 0.1f * std::ldexp(1.0f, r - 2)) << r;
  EXPECT_NEAR(h[9], 25.6f, 1.0e-5);
  for (int r = 11; r <= 90; ++r) EXPECT_NEAR(h[r - 1] - h[r - 2], 900.0 / 79.0, 1.0e-3) << r;
  EXPECT_NEAR(h[89], 25.6 + 80.0 * 900.0 / 79.0, 1.0e-2);
  EXPECT_LT(h[89], 1000.0f);
}

TEST_F(StageTest, GeometricRowSpacingReachesTheLargestLoad) {
  TPCM& c = tpcm();
  c.SIMTYP = 12;
  c.HMIN() = 0.5f;
  ASSERT_EQ(run(), -1) << screen();
  const float* h = LINCOM.HLOD;
  EXPECT_FLOAT_EQ(h[1], 0.5f);
  EXPECT_NEAR(h[89], 1000.0f, 1.0e-3f);
  for (int r = 3; r <= 90; ++r) EXPECT_NEAR(h[r - 1] / h[r - 2], h[2] / h[1], 1.0e-4) << r;
}

TEST_F(StageTest, MissingSmallestLoadOfATendonCaseBecomesOneTenth) {
  TPCM& c = tpcm();
  c.HMIN() = 0.0f;
  c.TENDON_FLG = 1;
  ASSERT_EQ(run(), -1) << screen();
  EXPECT_EQ(c.HMIN(), 0.1f);
  EXPECT_FLOAT_EQ(LINCOM.HLOD[1], 0.1f);
}

// The tables of a small platform (a largest load of a kip or two, as a model
// of a full-size platform at 1:10 has) without a smallest load start at a
// hundredth of the largest, where the stage's own start (0.1 for tendons,
// 0.05 for other lines) would leave no doubling rows below a tenth of it:
// the rows double from that start towards a tenth of the largest load, then
// rise evenly towards it.
class SmallTables : public StageTest {
 protected:
  void start_at_a_hundredth(int tendon, float tload) {
    TPCM& c = tpcm();
    c.HMIN() = 0.0f;
    c.TENDON_FLG = tendon;
    c.TLOAD() = tload;
    for (int l = 0; l < 3; ++l) c.HTENS[l] = 0.5f * tload;
    ASSERT_EQ(run(), -1) << screen();
    const float* h = LINCOM.HLOD;
    EXPECT_EQ(c.HMIN(), 0.01f * tload);
    EXPECT_EQ(h[1], 0.01f * tload);
    // Doubling up to row 4 (log2 of a tenth of the largest load over the
    // smallest, 3.3, plus one), then 0.9 of the largest load over 85 rows.
    for (int r = 3; r <= 4; ++r) EXPECT_FLOAT_EQ(h[r - 1], 2.0f * h[r - 2]) << r;
    for (int r = 5; r <= 90; ++r) EXPECT_NEAR(h[r - 1] - h[r - 2], 0.9 * tload / 85.0, 1e-5 * tload) << r;
    EXPECT_LT(h[89], tload);
  }
};

TEST_F(SmallTables, MissingSmallestLoadOfTendonTablesIsAHundredthOfTheLargest) { start_at_a_hundredth(1, 1.0f); }

TEST_F(SmallTables, MissingSmallestLoadOfLineTablesIsAHundredthOfTheLargest) { start_at_a_hundredth(0, 2.0f); }

TEST_F(StageTest, TooFewRowsAreRefusedBeforeAnyFileIsWritten) {
  tpcm().NUMTAB() = 11;  // the doubling alone needs rows 2..10, and one row after them
  answers("\n");
  EXPECT_EQ(run(), 1);
  EXPECT_NE(screen().find(" ++> Too few interpolation table rows (11) for the range of horizontal loads;\n"
                          "     at least 12 rows are needed. Correct the input file and re-try.\n"
                          "     Rows of the line tables: page 2 item 5; the loads they span: page 2\n"
                          "     items 3-4.\n"),
            std::string::npos)
      << screen();
  EXPECT_FALSE(std::filesystem::exists("TLPOUT.qrpt"));
}

TEST_F(StageTest, MissingLargestLoadStops) {
  tpcm().TLOAD() = 0.0f;
  answers("\n");
  EXPECT_EQ(run(), 1);
  EXPECT_NE(screen().find(" ++> No maximum tension value set for interpolation table"), std::string::npos);
}

TEST_F(StageTest, HorizontalPretensionIsKeptAndItsStateSolved) {
  ASSERT_EQ(run(), -1) << screen();
  const LincomRecord& L = LINCOM;
  const TPCM& c = tpcm();
  // The last line treated is line 3 (type 2): its state is that of HTENS(3).
  const double H = c.HTENS[2];
  EXPECT_EQ(L.HMEAN, c.HTENS[2]);
  EXPECT_EQ(L.DPHLD, H);
  const truth::Profile p = st::profile_at(st::kWireChain, H, st::theta_for_height(st::kWireChain, H, height()));
  auto top = [H](const truth::Profile& q) { return H * std::sqrt(1 + q.tan[0] * q.tan[0]); };
  EXPECT_NEAR(L.TPTEN0, top(p), tol(2, H, top));
  EXPECT_NEAR(L.QF, p.tan[0], 1.0e-4);
  EXPECT_NEAR(L.FXCOMP, 1.0 / std::sqrt(1 + p.tan[0] * p.tan[0]), 1.0e-5);
  // RANC: the separation interpolated linearly in the table.
  for (int l = 1; l <= 3; ++l) {
    const int t = l <= 2 ? 1 : 2;
    const float h = c.HTENS[l - 1];
    int r = 2;
    while (L.HLOD[r] < h) ++r;
    const double h0 = L.HLOD[r - 1], h1 = L.HLOD[r];
    const auto& line = line_of_type(t);
    const double s0 = st::profile_at(line, h0, st::theta_for_height(line, h0, height())).span;
    const double s1 = st::profile_at(line, h1, st::theta_for_height(line, h1, height())).span;
    EXPECT_NEAR(L.RANC[l - 1], s0 + (h - h0) / (h1 - h0) * (s1 - s0), 0.05) << "line " << l;
  }
}

TEST_F(StageTest, TopTensionPretensionRoundTrips) {
  TPCM& c = tpcm();
  c.LODTYP = 2;
  for (int l = 1; l <= 3; ++l) c.HTENS[l - 1] = 300.0f;
  ASSERT_EQ(run(), -1) << screen();
  EXPECT_NEAR(LINCOM.TPTEN0, 300.0, 0.05);
}

TEST_F(StageTest, SlackLineSitsAtItsZeroLoadSeparation) {
  TPCM& c = tpcm();
  for (int l = 1; l <= 3; ++l) c.HTENS[l - 1] = 0.0f;
  ASSERT_EQ(run(), -1) << screen();
  const LincomRecord& L = LINCOM;
  EXPECT_EQ(L.RANC[0], L.SEPVES[0][0][0]);
  EXPECT_EQ(L.RANC[2], L.SEPVES[1][0][0]);
  EXPECT_EQ(L.HMEAN, 0.0f);
  EXPECT_EQ(L.TPTEN0, L.TOPTEN[1][0][0]);
}

TEST_F(StageTest, PretensionBelowRowTwoWarnsOnceAndMayAbort) {
  TPCM& c = tpcm();
  for (int l = 1; l <= 3; ++l) c.HTENS[l - 1] = 0.05f;  // between rows 1 and 2
  answers("\n");
  ASSERT_EQ(run(), -1) << screen();
  const std::string s = screen();
  const auto first = s.find(" ++> Warning: The pretension for line number  1, and possibly");
  ASSERT_NE(first, std::string::npos) << s;
  EXPECT_EQ(s.find("The pretension", first + 20), std::string::npos);
  EXPECT_EQ(c.MRWRNS, 1);
}

TEST_F(StageTest, PretensionWarningAnsweredAStops) {
  for (int l = 1; l <= 3; ++l) tpcm().HTENS[l - 1] = 0.05f;
  answers("A\n");
  EXPECT_EQ(run(), 3);
}

TEST_F(StageTest, TendonSumsSkipExcludedLinesAndAreScaledAfterTheLastType) {
  TPCM& c = tpcm();
  c.NEXCLUDE = 1;
  c.IDEXCLUDE1 = 2;  // line 2
  c.NTYP = 3;        // a last line type without lines
  c.NLINE[2] = 0;
  ASSERT_EQ(run(), -1) << screen();
  const LincomRecord& L = LINCOM;
  const PascomRecord& P = pascom();
  // Zero-load top tension and its rise per foot of fairlead height: the
  // vertical hanging part (chain for type 1, wire for type 2).
  double top[2], delf[2];
  for (int t = 1; t <= 2; ++t) {
    const truth::Segment& s = line_of_type(t)[0];
    const double c0 = truth::compliance(s);
    const double l0 = truth::slack_hanging_length(height(), s.w, c0);
    const double l1 = truth::slack_hanging_length(height() + 1.0, s.w, c0);
    top[t - 1] = L.TOPTEN[t - 1][0][0];
    EXPECT_NEAR(top[t - 1], s.w * l0, 1.0e-3 * s.w * l0);
    delf[t - 1] = s.w * (l1 - l0);
  }
  const double dwfac = 1000.0 * 32.152 / 64.0;
  const double x1 = 100, y1 = 50, x3 = 300, y3 = 50, arm = 60.0 - 10.0;
  EXPECT_NEAR(P.HTENDN, dwfac * (delf[0] + delf[1]), 1.0e-3 * dwfac * (delf[0] + delf[1]));
  const double pt = dwfac * (x1 * x1 * delf[0] + top[0] * arm + x3 * x3 * delf[1] + top[1] * arm);
  const double rt = dwfac * (y1 * y1 * delf[0] + top[0] * arm + y3 * y3 * delf[1] + top[1] * arm);
  EXPECT_NEAR(P.PTENDN, pt, 1.0e-3 * pt);
  EXPECT_NEAR(P.RTENDN, rt, 1.0e-3 * rt);
  EXPECT_FLOAT_EQ(P.NET_TNDN_FRC, L.TOPTEN[0][0][0] + L.TOPTEN[1][0][0]);
  EXPECT_FLOAT_EQ(P.TLPWGHT, 1.0e5f - P.NET_TNDN_FRC);
  // The excluded line still gets its pretension state.
  EXPECT_GT(L.RANC[1], 2000.0f);
  EXPECT_EQ(L.LINEID[1], 1 + 1024);
  // Every line, the excluded one too, gets its mean vertical span on both
  // sides of the mean level; no other level is touched.
  OutcomRecord& O = outcom();
  for (int l = 1; l <= 3; ++l) {
    for (int side = 1; side <= 2; ++side) {
      EXPECT_FLOAT_EQ(outcom_at(O.DZTOTL, l, 4, side), static_cast<float>(height())) << l;
      for (int lev : {1, 2, 3, 5, 6}) EXPECT_EQ(outcom_at(O.DZTOTL, l, lev, side), 0.0f);
    }
  }
  EXPECT_EQ(outcom_at(O.DZTOTL, 4, 4, 1), 0.0f);
}

// The stop names the displacement (page 7) and the sum of the tendons' top
// tensions at rest, with the items that make them.
TEST_F(StageTest, DisplacementBelowTheTendonLoadStops) {
  tpcm().TDISPL() = 10.0f;
  answers("\n");
  EXPECT_EQ(run(), 1);
  std::string tops = qio::fmt_f(pascom().NET_TNDN_FRC, 16, 2);
  tops.erase(0, tops.find_first_not_of(' '));
  EXPECT_GT(pascom().NET_TNDN_FRC, 10.0f);
  EXPECT_NE(screen().find(" ###>>> Displacement less than vertical mooring load!.\n"
                          "        Inspect input file and re-submit.\n"
                          "        The displacement (DISPL, page 7 item 1), 10.00 k.lbs, is less than\n"
                          "        the tendons' top tensions at rest, " + tops + " k.lbs: their pretensions\n"
                          "        (page 2) and weights (WETWT, page 5) would pull the platform under.\n"),
            std::string::npos)
      << screen();
}

TEST_F(StageTest, ExclusionBitsCoverLinesUpTo120) {
  TPCM& c = tpcm();
  // One line type with 125 lines; all lines of the fourth word excluded.
  c.NTYP = 1;
  c.NLIN = 125;
  c.NLINE[0] = 125;
  for (int l = 1; l <= 125; ++l) {
    c.LINTYP[0][l - 1] = l;
    c.RFLD[l - 1][2] = 10.0f;
    c.HTENS[l - 1] = 100.0f;
  }
  c.NEXCLUDE = 30;
  c.IDEXCLUDE4 = 0x3FFFFFFF;
  c.NEXCLD_I = 1;
  c.IDEXCLD1_I = 1 << 4;  // line 5
  ASSERT_EQ(run(), -1) << screen();
  const LincomRecord& L = LINCOM;
  EXPECT_EQ(L.LINEID[89], 1);
  for (int l = 91; l <= 120; ++l) EXPECT_EQ(L.LINEID[l - 1], 1 + 1024) << l;
  for (int l = 121; l <= 125; ++l) EXPECT_EQ(L.LINEID[l - 1], 1) << l;
  EXPECT_EQ(L.INRT_EXCL[4], 1);
  EXPECT_EQ(L.INRT_EXCL[5], 0);
}

TEST_F(StageTest, LayersAroundTheFairleadHeight) {
  TPCM& c = tpcm();
  c.NLAYER = 3;
  c.ZSPAN = 20.0f;
  ASSERT_EQ(run(), -1) << screen();
  const LincomRecord& L = LINCOM;
  EXPECT_EQ(L.MIDLYR, 2);
  EXPECT_FLOAT_EQ(L.DLAYER, 10.0f);
  // Layer k is the case geometry with the fairlead raised by (k - 2) * 10.
  for (int k = 1; k <= 3; ++k) {
    const double h = height() + (k - 2) * 10.0;
    const double hang = truth::slack_hanging_length(h, 0.1, 1.0e-5);
    EXPECT_NEAR(L.TOPTEN[0][k - 1][0], 0.1 * hang, 1.0e-3 * 0.1 * hang) << k;
    EXPECT_EQ(L.ZDIST_ARR[k - 1], static_cast<float>(k));
  }
  EXPECT_NE(screen().find(" >>> Preparing level  3 interpolation table for line type B of  2 types..."),
            std::string::npos);
}

}  // namespace
