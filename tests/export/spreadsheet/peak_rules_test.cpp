// The peak-load rules: vessel load statistics from the snapshot load tables
// and the line extremes by pass and rule.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "export/spreadsheet/peak_rules.h"

namespace {

struct Tables {
  float LF[13][6] = {};
  float WF[13][3][6] = {};
  float& lf(int c, int s) { return LF[s - 1][c - 1]; }
  float& wf(int c, int w, int s) { return WF[s - 1][w - 1][c - 1]; }
};

struct Result {
  float GSIGLF, GMAXLF, GMINLF, GSIGHF, GWFEXTRM, GMAX, GMIN;
};

Result loads(const Tables& t, int rule, float FMEAN, float FMEAN0, int II, int WFPKID, int xp, int xm, int yp,
             int ym) {
  Result r{};
  GETLOADS(rule, t.LF, t.WF, FMEAN, FMEAN0, II, WFPKID, xp, xm, yp, ym, r.GSIGLF, r.GMAXLF, r.GMINLF, r.GSIGHF,
           r.GWFEXTRM, r.GMAX, r.GMIN);
  return r;
}

// A table of component 2 with the mean snapshot at 100.
Tables load_sample() {
  Tables t;
  const int c = 2;
  for (int s = 1; s <= 13; ++s) t.lf(c, s) = 100.0f;
  // One-sigma group: largest deviation 3; two-sigma group: largest 8.
  t.lf(c, 9) = 103.0f;
  t.lf(c, 6) = 98.0f;
  t.lf(c, 11) = 104.0f;
  t.lf(c, 8) = 92.0f;
  // Storm positions.
  t.lf(c, 1) = 120.0f;
  t.lf(c, 2) = 90.0f;
  t.lf(c, 3) = 80.0f;
  t.lf(c, 4) = 110.0f;
  return t;
}

TEST(GetLoads, SigmasFollowTheOneAndTwoSigmaGroups) {
  Tables t = load_sample();
  const int c = 2;
  // WF sigma: one-sigma group level 1 largest 2, level 2 largest 4; two-sigma
  // group level 2 largest 6.
  t.wf(c, 1, 10) = 2.0f;
  t.wf(c, 1, 5) = 1.5f;
  t.wf(c, 2, 6) = 4.0f;
  t.wf(c, 2, 7) = 6.0f;
  t.wf(c, 2, 12) = 5.0f;
  const Result r = loads(t, 1, 100.0f, 0.0f, c, 3, 1, 3, 2, 4);
  EXPECT_FLOAT_EQ(r.GSIGLF, 3.5f);
  EXPECT_FLOAT_EQ(r.GSIGHF, (2.0f + 2.0f + 3.0f) / 3.0f);
}

TEST(GetLoads, AllZeroWaveLoadsLeaveTheLowFrequencyExtremes) {
  const Tables t = load_sample();
  for (int rule : {0, 1, 2, 3, 4}) {
    const Result r = loads(t, rule, 100.0f, 0.0f, 2, 3, 9, 10, 5, 6);
    EXPECT_FLOAT_EQ(r.GMAXLF, 120.0f);
    EXPECT_FLOAT_EQ(r.GMINLF, 80.0f);
    EXPECT_FLOAT_EQ(r.GMAX, r.GMAXLF) << rule;
    EXPECT_FLOAT_EQ(r.GMIN, r.GMINLF) << rule;
    EXPECT_EQ(r.GWFEXTRM, 0.0f);
    EXPECT_EQ(r.GSIGHF, 0.0f);
  }
}

TEST(GetLoads, AHigherMeanMovesEveryExtremeAndNoSigma) {
  Tables t = load_sample();
  t.wf(2, 3, 1) = 5.0f;
  t.wf(2, 2, 11) = 1.0f;
  for (int rule : {1, 6, 4}) {
    const Result a = loads(t, rule, 100.0f, 0.0f, 2, 3, 1, 3, 2, 4);
    const Result b = loads(t, rule, 110.0f, 0.0f, 2, 3, 1, 3, 2, 4);
    EXPECT_FLOAT_EQ(b.GMAXLF - a.GMAXLF, 10.0f);
    EXPECT_FLOAT_EQ(b.GMINLF - a.GMINLF, 10.0f);
    EXPECT_FLOAT_EQ(b.GMAX - a.GMAX, 10.0f);
    EXPECT_FLOAT_EQ(b.GMIN - a.GMIN, 10.0f);
    EXPECT_EQ(b.GSIGLF, a.GSIGLF);
    EXPECT_EQ(b.GSIGHF, a.GSIGHF);
    // The datum FMEAN0 takes the shift back.
    const Result c = loads(t, rule, 110.0f, 10.0f, 2, 3, 1, 3, 2, 4);
    EXPECT_FLOAT_EQ(c.GMAX, a.GMAX);
  }
}

// The net extremes of each rule (peak WF 5 at storm snapshot 1, two-sigma WF
// 3 there, peak WF 30 at two-sigma snapshot 11).
TEST(GetLoads, NetExtremesByRule) {
  Tables t = load_sample();
  const int c = 2;
  t.wf(c, 3, 1) = 5.0f;
  t.wf(c, 2, 1) = 3.0f;
  t.wf(c, 1, 1) = 1.0f;
  t.wf(c, 3, 11) = 30.0f;
  struct Case {
    int rule, WFPKID;
    float gmax, gextreme;
  };
  const Case cases[] = {
      {1, 1, 125.0f, 1.0f},    // rule 1 nets at the peak level; its WF extreme at WFPKID
      {0, 3, 125.0f, 0.0f},    // general: peak level at storm snapshots; WF extreme at 9,10,5,6
      {4, 1, 121.0f, 1.0f},    // general at level 1 (snapshots 1,3,2,4)
      {6, 3, 134.0f, 3.0f},    // two-sigma snapshot 11 plus its peak beats every storm candidate
  };
  for (const Case& k : cases) {
    const int xp = k.rule == 0 ? 9 : 1, xm = k.rule == 0 ? 10 : 3, yp = k.rule == 0 ? 5 : 2, ym = k.rule == 0 ? 6 : 4;
    const Result r = loads(t, k.rule, 100.0f, 0.0f, c, k.WFPKID, xp, xm, yp, ym);
    EXPECT_FLOAT_EQ(r.GMAX, k.gmax) << k.rule;
    EXPECT_FLOAT_EQ(r.GWFEXTRM, k.rule == 6 ? 30.0f : k.gextreme) << k.rule;
  }
}

// ---- MAX_MIN_FILTER -------------------------------------------------------

struct LineTables {
  float HF[2][6][6][150] = {};
  float LF[2][6][150] = {};
  float& hf(int l, int j, int w, int k) { return HF[k - 1][w - 1][j - 1][l - 1]; }
  float& lf(int l, int j, int k) { return LF[k - 1][j - 1][l - 1]; }
};

struct Extremes {
  float hfmax, hfmin, netmax, netmin;
};

Extremes filter(const LineTables& t, int IALG, int LBOUND, int SIGSEL, Extremes start = {0, 0, 0, 0}) {
  Extremes e = start;
  MAX_MIN_FILTER(IALG, LBOUND, SIGSEL, 7, e.hfmax, e.hfmin, e.netmax, e.netmin, t.HF, t.LF);
  return e;
}

// Line 7 with distinct values everywhere: LF(j, side) = 100 + 10 j (plus) or
// 100 - 10 j (minus); HF(j, w, side) = j + w / 10 (plus), j + w / 100 (minus).
std::unique_ptr<LineTables> line_sample(float sign = 1.0f) {
  auto t = std::make_unique<LineTables>();
  for (int j = 1; j <= 4; ++j) {
    t->lf(7, j, 1) = sign * (100.0f + 10.0f * j);
    t->lf(7, j, 2) = sign * (100.0f - 10.0f * j);
    for (int w = 1; w <= 3; ++w) {
      t->hf(7, j, w, 1) = j + w / 10.0f;
      t->hf(7, j, w, 2) = j + w / 100.0f;
    }
  }
  return t;
}

TEST(MaxMinFilter, RuleTableByPass) {
  const auto t = line_sample();
  struct Case {
    int IALG, LBOUND, SIGSEL;
    Extremes want;
  };
  const Case cases[] = {
      // pass 1, rule 0: max(LF(3,1) + HF(4,2,1), LF(2,1) + HF(4,3,1)) ...
      {1, 0, 2, {4.3f, 4.03f, std::max(130 + 4.2f, 120 + 4.3f), std::min(70 - 4.02f, 80 - 4.03f)}},
      {1, 1, 2, {3.3f, 3.03f, 130 + 3.3f, 70 - 3.03f}},
      {1, 4, 1, {3.1f, 3.01f, 130 + 3.1f, 70 - 3.01f}},
      {1, 4, 2, {3.2f, 3.02f, 130 + 3.2f, 70 - 3.02f}},
      {1, 2, 1, {1.3f, 1.03f, 110 + 1.3f, 90 - 1.03f}},
      {1, 3, 2, {2.3f, 2.03f, 120 + 2.3f, 80 - 2.03f}},
      // pass 2: rule 6 at two sigma whatever SIGSEL
      {2, 3, 1, {std::max(2.3f, 3.2f), std::min(2.03f, 3.02f), std::max(130 + 3.2f, 120 + 2.3f),
                 std::min(70 - 3.02f, 80 - 2.03f)}},
      // pass 3: upper bound
      {3, 0, 2, {3.3f, 3.03f, 130 + 3.3f, 70 - 3.03f}},
  };
  for (const Case& c : cases) {
    const Extremes e = filter(*t, c.IALG, c.LBOUND, c.SIGSEL);
    SCOPED_TRACE(testing::Message() << "pass " << c.IALG << " rule " << c.LBOUND << " sigma " << c.SIGSEL);
    EXPECT_FLOAT_EQ(e.hfmax, c.want.hfmax);
    EXPECT_FLOAT_EQ(e.hfmin, c.want.hfmin);
    EXPECT_FLOAT_EQ(e.netmax, c.want.netmax);
    EXPECT_FLOAT_EQ(e.netmin, c.want.netmin);
  }
}

// A negative LF(1,1) (a hinge angle): the WF amplitudes are subtracted for the
// maximum and added for the minimum, and the results come back ordered.
TEST(MaxMinFilter, ANegativeOneSigmaValueTurnsTheWaveTermsAndTheOrderHolds) {
  const auto t = line_sample(-1.0f);
  const Extremes e = filter(*t, 3, 1, 2);
  // Raw: NETMAX = -130 - 3.3, NETMIN = -70 + 3.03, exchanged into order.
  EXPECT_FLOAT_EQ(e.netmax, -70.0f + 3.03f);
  EXPECT_FLOAT_EQ(e.netmin, -130.0f - 3.3f);
  EXPECT_LE(e.hfmin, e.hfmax);
  // A negative zero counts as negative.
  auto z = line_sample();
  z->lf(7, 1, 1) = -0.0f;
  const Extremes f = filter(*z, 3, 1, 2);
  EXPECT_FLOAT_EQ(f.netmax, 130.0f - 3.3f);
  EXPECT_FLOAT_EQ(f.netmin, 70.0f + 3.03f);
}

TEST(MaxMinFilter, TheThirdPassClampsTheWaveMinimumTheUsersUpperBoundDoesNot) {
  auto t = line_sample();
  t->hf(7, 3, 3, 2) = -2.0f;
  EXPECT_EQ(filter(*t, 3, 0, 2).hfmin, 0.0f);
  EXPECT_FLOAT_EQ(filter(*t, 1, 1, 2).hfmin, -2.0f);
}

TEST(MaxMinFilter, AnUnknownRuleOnlyOrdersTheValuesItWasGiven) {
  const auto t = line_sample();
  const Extremes e = filter(*t, 1, 5, 2, {1.0f, 4.0f, -3.0f, 9.0f});
  EXPECT_EQ(e.hfmax, 4.0f);
  EXPECT_EQ(e.hfmin, 1.0f);
  EXPECT_EQ(e.netmax, 9.0f);
  EXPECT_EQ(e.netmin, -3.0f);
  EXPECT_EQ(effective_peak_rule(5), 1);
  EXPECT_EQ(effective_peak_rule(-1), 1);
  EXPECT_EQ(effective_peak_rule(3), 3);
}

}  // namespace
