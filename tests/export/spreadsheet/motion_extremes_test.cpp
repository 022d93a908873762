// Vessel motion statistics from the excursion envelope: GETMOTNDAT and its
// rule-6 companion GETWFCOR.
#include <gtest/gtest.h>

#include "export/spreadsheet/motion_extremes.h"

namespace {

struct Envelope {
  EnvelopeTable gxmax = {}, gxmin = {}, gymax = {}, gymin = {}, unused = {};
  float yawmax[3] = {}, yawmin[3] = {}, bxmax[3] = {}, bymax[3] = {}, bxmin[3] = {}, bymin[3] = {};
  // Motion m of the four points at level k.
  void set(int m, int k, float xmax, float xmin, float ymax, float ymin) {
    gxmax[k - 1][m - 1] = xmax;
    gxmin[k - 1][m - 1] = xmin;
    gymax[k - 1][m - 1] = ymax;
    gymin[k - 1][m - 1] = ymin;
  }
};

struct Out {
  float lfsig, wfsig, lfmax, lfmin, netmax, netmin;
};

Out stats(const Envelope& e, int II, int ALGPKID, int rule, float GAUSFK, float WFPKFC, float s, bool LSPM = false) {
  Out o{};
  GETMOTNDAT(II, ALGPKID, rule, GAUSFK, WFPKFC, e.gxmax, e.gxmin, e.gymax, e.gymin, e.unused, e.unused, e.unused,
             e.unused, s, e.yawmax, e.yawmin, e.bxmax, e.bymax, e.bxmin, e.bymin, o.lfsig, o.wfsig, o.lfmax, o.lfmin,
             o.netmax, o.netmin, LSPM);
  return o;
}

// Surge envelope: one-sigma width 4 (points 12 and 8), two-sigma width 10,
// storm points 20, 0, 11, 9.
Envelope surge() {
  Envelope e;
  e.set(1, 1, 12, 8, 10, 10);
  e.set(1, 2, 15, 5, 11, 9);
  e.set(1, 3, 20, 0, 11, 9);
  return e;
}

TEST(GetMotnDat, LowFrequencySigmaIsTheMeanOfTheOneAndTwoSigmaEstimates) {
  const Out o = stats(surge(), 1, 3, 1, 3.0f, 3.0f, 0.5f);
  EXPECT_FLOAT_EQ(o.lfsig, 0.5f * (0.5f * 4 + 0.25f * 10));
  EXPECT_EQ(o.wfsig, 0.5f);
  EXPECT_EQ(o.lfmax, 20.0f);
  EXPECT_EQ(o.lfmin, 0.0f);
}

// Net extremes by rule: LF extremes at ALGPKID widened by WFPKFC s, or the
// rule-6 correlation of storm + 2 s with two-sigma + g s.
TEST(GetMotnDat, NetExtremesByRule) {
  struct Case {
    int rule, ALGPKID;
    float WFPKFC, s, netmax, netmin;
  };
  const Case cases[] = {
      {1, 3, 3.0f, 0.5f, 21.5f, -1.5f},
      {0, 3, 3.0f, 0.5f, 21.5f, -1.5f},
      {2, 1, 3.0f, 0.5f, 13.5f, 6.5f},  // one-sigma level: below the storm LF maximum
      {4, 3, 2.0f, 0.5f, 21.0f, -1.0f},
      {1, 3, 3.0f, 0.0f, 20.0f, 0.0f},  // no WF motion: the LF extremes of the level
      {6, 3, 0.0f, 0.0f, 20.0f, 0.0f},  // rule 6 without WF motion: levels 2 and 3 of the four points
      {6, 3, 0.0f, 2.0f, 24.0f, -4.0f}, // storm + 2 s against two-sigma + 3 s
  };
  for (const Case& c : cases) {
    const Out o = stats(surge(), 1, c.ALGPKID, c.rule, 3.0f, c.WFPKFC, c.s);
    SCOPED_TRACE(testing::Message() << "rule " << c.rule << " s " << c.s);
    EXPECT_FLOAT_EQ(o.netmax, c.netmax);
    EXPECT_FLOAT_EQ(o.netmin, c.netmin);
    EXPECT_EQ(o.lfmax, 20.0f);  // always at the storm level
  }
}

TEST(GetWfCor, TheLargestAndSmallestOfSixteenCandidates) {
  Envelope e = surge();
  float gmax = 0, gmin = 0;
  // Storm 20 + 2 x 4 = 28 beats two-sigma 15 + 3 x 4 = 27; 0 - 8 is the least.
  GETWFCOR(6, e.gxmax, e.gxmin, e.gymax, e.gymin, 1, 4.0f, 3.0f, gmax, gmin);
  EXPECT_FLOAT_EQ(gmax, 28.0f);
  EXPECT_FLOAT_EQ(gmin, -8.0f);
  // With a large peak factor the two-sigma terms win: 15 + 10 x 4.
  GETWFCOR(6, e.gxmax, e.gxmin, e.gymax, e.gymin, 1, 4.0f, 10.0f, gmax, gmin);
  EXPECT_FLOAT_EQ(gmax, 55.0f);
  EXPECT_FLOAT_EQ(gmin, 5.0f - 40.0f);
}

TEST(GetMotnDat, HeadingUsesItsExtremesExceptUnderRuleSix) {
  Envelope e;
  e.yawmax[0] = 0.1f, e.yawmin[0] = -0.1f;
  e.yawmax[1] = 0.3f, e.yawmin[1] = -0.1f;
  e.yawmax[2] = 0.5f, e.yawmin[2] = -0.4f;
  e.set(3, 2, 0.01f, 0.02f, 0.03f, 0.04f);
  e.set(3, 3, 0.05f, 0.06f, 0.07f, 0.08f);
  const Out o = stats(e, 3, 3, 1, 3.0f, 3.0f, 0.1f);
  EXPECT_FLOAT_EQ(o.lfsig, 0.5f * (0.5f * 0.2f + 0.25f * 0.4f));
  EXPECT_FLOAT_EQ(o.lfmax, 0.5f);
  EXPECT_FLOAT_EQ(o.lfmin, -0.4f);
  EXPECT_FLOAT_EQ(o.netmax, 0.8f);
  const Out r6 = stats(e, 3, 3, 6, 3.0f, 3.0f, 0.0f);
  EXPECT_FLOAT_EQ(r6.netmax, 0.08f);
  EXPECT_FLOAT_EQ(r6.netmin, 0.01f);
}

TEST(GetMotnDat, SinglePointMooringUsesTheCornersAndNoHeaveExtremes) {
  Envelope e = surge();
  // Corner pairs given in reverse order at the storm level.
  e.bxmax[2] = -3.0f, e.bxmin[2] = 7.0f;
  e.bxmax[0] = 1.0f, e.bxmin[0] = -1.0f;
  const Out x = stats(e, 1, 3, 1, 3.0f, 3.0f, 1.0f, true);
  EXPECT_EQ(x.lfmax, 7.0f);
  EXPECT_EQ(x.lfmin, -3.0f);
  EXPECT_EQ(x.netmax, 10.0f);
  // Rule 6 keeps the turnaround tables for the net extremes.
  const Out x6 = stats(e, 1, 3, 6, 3.0f, 3.0f, 1.0f, true);
  EXPECT_FLOAT_EQ(x6.netmax, 22.0f);
  EXPECT_EQ(x6.lfmax, 7.0f);
  e.set(4, 3, -0.5f, -0.4f, -0.3f, -0.2f);
  const Out z = stats(e, 4, 3, 1, 3.0f, 2.0f, 0.25f, true);
  EXPECT_EQ(z.lfmax, 0.0f);
  EXPECT_EQ(z.lfmin, 0.0f);
  EXPECT_FLOAT_EQ(z.netmax, 0.5f);
  EXPECT_FLOAT_EQ(z.netmin, -0.5f);
}

}  // namespace
