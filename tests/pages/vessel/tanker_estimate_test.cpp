// Tanker hull estimation: the worked example of a 100,000 long-ton tanker
// (figures recomputed by hand from the parent-hull model), its metric twin,
// and the limiting drafts.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "pages/vessel/page_fixture.h"
#include "pages/vessel/tanker_estimate.h"

namespace {

// Runs ESTIM8 on one TankerValues record and compares the estimated hull with hand-worked figures.
// estimate() clears the record, sets deadweight and draft and makes the call; the results are then
// read from w, lback, the screen text and the hull constants in EPSCOM(), which belong to the
// latest estimate. Answers to a message must be queued before the call that raises it.
class TankerEstimate : public qtest::PageTest {
 protected:
  TankerValues w{};
  int lback = 77;
  void estimate(float dwt, float draft, int nunts) {
    w = TankerValues{};
    w.DWTONS = dwt;
    w.DRAFT = draft;
    ESTIM8(w, 6, 5, lback, nunts);
  }
};

// The tolerance is a fraction of the expected value: 796.8 at 1e-4 allows about 0.08 either way.
void near_rel(double got, double want, double rel, const char* what) {
  EXPECT_NEAR(got, want, std::abs(want) * rel) << what;
}

TEST_F(TankerEstimate, WorkedExampleInEnglishUnits) {
  estimate(100000.0f, 10.0f, 0);
  EXPECT_EQ(lback, 77);  // no message
  EXPECT_EQ(screen(), "");
  near_rel(EPSCOM().MAXDFT, 46.81, 2e-4, "MAXDFT");
  near_rel(EPSCOM().EPSLN, 2.0 * 0.8073 / 0.8953 - 1.0, 5e-4, "EPSLN");
  near_rel(w.LWL, 796.8, 1e-4, "LWL");
  near_rel(w.BWL, 138.1, 5e-4, "BWL");
  near_rel(w.DISPL, 51982.0, 1e-4, "DISPL");
  near_rel(w.DFTPCT, 21.36, 5e-4, "DFTPCT");
  near_rel(w.DSPPCT, 19.53, 5e-4, "DSPPCT");
  near_rel(w.LOADED, 33.01, 5e-4, "LOADED");
  near_rel(w.VKB, 5.042, 2e-4, "VKB");
  near_rel(w.VKG, 34.58, 2e-4, "VKG");
  near_rel(w.VKMT, 141.9, 5e-4, "VKMT");
  near_rel(w.VKML, 3434.0, 3e-4, "VKML");
  near_rel(w.RGYR, 53.23, 2e-4, "RGYR");
  near_rel(w.PGYR, 229.7, 3e-4, "PGYR");
  near_rel(w.YGYR, 233.1, 3e-4, "YGYR");
  near_rel(w.BILGR, 9.668, 2e-4, "BILGR");
  near_rel(w.AWP, 83292.0, 1e-4, "AWP");
  near_rel(w.XCURAR, 1381.0, 5e-4, "XCURAR");
  near_rel(w.YCURAR, 7968.0, 1e-4, "YCURAR");
  near_rel(w.XWNDAR, 13176.0, 1e-4, "XWNDAR");
  near_rel(w.YWNDAR, 49360.0, 1e-4, "YWNDAR");
  EXPECT_EQ(w.DRAFT, 10.0f);
  EXPECT_EQ(w.DWTONS, 100000.0f);
}

TEST_F(TankerEstimate, MetricUnitsScaleTheSameHull) {
  // 3.048 m is 10 ft, so the percentages must equal those of the English example, while lengths
  // scale by 0.3048 (796.8 to 242.87) and displacement by 0.45359 (51982 to 23579).
  estimate(100000.0f, 3.048f, 1);
  near_rel(w.LWL, 242.87, 1e-4, "LWL");
  near_rel(w.DISPL, 23579.0, 1e-4, "DISPL");
  near_rel(w.DFTPCT, 21.36, 5e-4, "DFTPCT");
  near_rel(w.DSPPCT, 19.53, 5e-4, "DSPPCT");
  near_rel(w.LOADED, 33.01, 5e-4, "LOADED");
  near_rel(w.AWP, 83292.0 * 0.09290304, 1e-4, "AWP");
}

TEST_F(TankerEstimate, VolumeFunctionAndMinimumDraft) {
  estimate(100000.0f, 10.0f, 0);
  float one = 1.0f, zero = 0.0f;
  EXPECT_FLOAT_EQ(VOLFUN(one), 1.0f);
  EXPECT_FLOAT_EQ(VOLFUN(zero), 0.0f);
  // A zero draft: the minimum-draft message, then the minimum draft, where the
  // displaced volume is the lightship volume.
  answers("\n");
  estimate(100000.0f, 0.0f, 0);
  // Return at the message changes lback from its preset 77 to 0; an abort gives -1 instead.
  EXPECT_EQ(lback, 0);
  EXPECT_NE(screen().find(" ++> Requested draft is less than the minimum\n"), std::string::npos);
  EXPECT_NE(screen().find("     the minimum allowable value\n"), std::string::npos);
  near_rel(w.DRAFT, 8.151, 3e-4, "MINDFT");
  // Dividing by 1.00001 takes the returned draft back to the root of NULFUN, at a ratio of about
  // 8.151 / 46.81 = 0.174.
  float ratio = w.DRAFT / EPSCOM().MAXDFT / 1.00001f;
  EXPECT_NEAR(NULFUN(ratio), 0.0f, 2e-5f);
  near_rel(w.DSPPCT, 100.0 * EPSCOM().MINRAT, 1e-4, "DSPPCT");
  // Lightship is 6.78 * 100000^(2/3) + 4220 = 18827 long tons; over the full 118827 this gives
  // 15.84 %.
  near_rel(w.DSPPCT, 15.84, 5e-4, "DSPPCT");
  // 118827 long tons at 35 cubic feet each have a cube root of 160.8, so the depth is 64.95 ft and
  // VKG 35.07 ft.
  const double mldpth = 0.4039 * std::cbrt(35.0 * (100000.0 + 6.78 * std::pow(1e5, 2.0 / 3.0) + 4220.0));
  near_rel(w.VKG, 0.54 * mldpth, 1e-4, "VKG with no cargo");
}

TEST_F(TankerEstimate, DraftAboveFullLoadGivesFullLoad) {
  answers("\n");
  estimate(100000.0f, 60.0f, 0);
  EXPECT_NE(screen().find(" ++> Requested draft is greater than the maximum"), std::string::npos);
  near_rel(w.DRAFT, 46.81, 2e-4, "DRAFT");
  near_rel(w.DSPPCT, 100.0, 1e-5, "DSPPCT");
  near_rel(w.DFTPCT, 100.0, 1e-5, "DFTPCT");
  near_rel(w.LOADED, 100.0, 1e-5, "LOADED");
}

TEST_F(TankerEstimate, SmallDeadweightRaisedOrAbandoned) {
  answers("\n");
  estimate(1000.0f, 10.0f, 0);
  EXPECT_EQ(w.DWTONS, 2000.0f);
  EXPECT_NE(screen().find(" ++> Requested deadweight is less than 2000 long tons."), std::string::npos);
  answers("A\n");
  estimate(1000.0f, 10.0f, 0);
  EXPECT_EQ(lback, -1);
  EXPECT_EQ(w.DWTONS, 1000.0f);
  // The record was cleared before the call, so a zero length shows that nothing was estimated
  // after the abort.
  EXPECT_EQ(w.LWL, 0.0f);
}

TEST_F(TankerEstimate, AbortAtADraftMessageChangesNothingButTheDeadweight) {
  // Return accepts the raised deadweight, then A aborts at the draft message.
  answers("\nA\n");
  // The record is filled by hand because estimate() would wipe the preset LWL and XWNDAR, which
  // must survive the abort.
  w = TankerValues{};
  w.DWTONS = 1500.0f;
  w.DRAFT = 200.0f;
  w.LWL = 1.0f;
  w.XWNDAR = 2.0f;
  ESTIM8(w, 6, 5, lback, 1);
  EXPECT_EQ(lback, -1);
  EXPECT_EQ(w.DWTONS, 2000.0f);
  EXPECT_EQ(w.DRAFT, 200.0f);
  EXPECT_EQ(w.LWL, 1.0f);
  EXPECT_EQ(w.XWNDAR, 2.0f);
  EXPECT_EQ(w.BWL, 0.0f);
}

}  // namespace
