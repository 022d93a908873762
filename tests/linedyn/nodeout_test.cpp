// The element end-point loads report: pages against the text of the report
// with node tensions from the closed-form catenary.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <string>

#include "linedyn/node_eval.h"
#include "linedyn/nodeout.h"
#include "lindrv_fixture.h"
#include "sysutl/units.h"

namespace {

using ldt::LindrvTest;

// Prints the node loads report to disk or screen and compares it with pages built here as text.
// The fixture hangs one line of known shape and sets its mean tension and wave-frequency
// amplitudes by hand; each test then picks the sigma level and options, calls run() and reads the
// output back. The expected pages come from level(), which takes its table rows from node_row().
// Carriage returns are dropped first, so one expected text serves both outputs.
std::string strip_cr(std::string s) {
  std::string out;
  for (char ch : s)
    if (ch != '\r') out += ch;
  return out;
}

// The five values are mean, maximum, minimum, low-frequency and wave-frequency part, in the order
// of the column heads in level().
std::string node_row(int n, const char* id, double a, double b, double c, double d, double e) {
  char buf[128];
  std::snprintf(buf, sizeof buf, " %2d%s%12.2f%12.2f%12.2f%12.2f%12.2f\n", n, id, a, b, c, d, e);
  return buf;
}

class NodeoutTest : public LindrvTest {
 protected:
  void SetUp() override {
    LindrvTest::SetUp();
    // Line 1 (type 1): 200 ft of 0.1 lb/ft chain hanging 100 ft at H = 20,
    // top tangent 1.12915, anchor tangent 0.12915 (tensions 30.166, 20.166).
    prepare({{200.0, 0.1, 0.0}}, 100.0, {5, 10, 15, 20, 25, 30, 35, 40}, 15);
    TPCM& c = tpcm();
    c.NDYNEV = 2;
    c.IDYNEV[0] = 1;
    c.IDYNEV[1] = 2;
    c.GETNODE = 1;
    OutcomRecord& O = outcom();
    O.TMEAN[0] = 30.166f;
    for (int s = 1; s <= 2; ++s)
      for (int k = 1; k <= 6; ++k) {
        // The same mean shape at every level and on both sides gives the nodes no low-frequency
        // shift, which is why level() expects 0 in that column.
        outcom_at(O.H_MEAN, 1, k, s) = 20.0f;
        outcom_at(O.DZTOTL, 1, k, s) = 100.0f;
        outcom_at(O.TOPANG_MEAN, 1, k, s) = 0.85f;
        tq[s - 1][k - 1][0] = 30.166f;
      }
    // Wave-frequency node amplitudes (node, line, level): up / down.
    const float up[3][2] = {{4, 1}, {5, 2}, {8, 4}}, down[3][2] = {{2, 1}, {3, 1}, {6, 2}};
    for (int k = 1; k <= 3; ++k)
      for (int n = 1; n <= 2; ++n) {
        outcom_at(O.THDELPI, n, 1, k) = up[k - 1][n - 1];
        outcom_at(O.THDELMI, n, 1, k) = down[k - 1][n - 1];
      }
  }
  void run(int unit, int algflg, bool ioflag = true) {
    NODEOUT(nullptr, unit, "", algflg, nullptr, nullptr, nullptr, tq, tq, ioflag, 2, acc, acc);
  }
  static std::string level(bool storm, const std::string& banner, const std::string& title, double up1, double dn1,
                           double up2, double dn2) {
    const double t1 = 20.0 * std::sqrt(1 + 1.12915 * 1.12915), t2 = 20.0 * std::sqrt(1 + 0.12915 * 0.12915);
    std::string s = "\n";
    s += storm ? "  **************    XII. Estimated Storm Extreme Line Loads      *************\n"
               : "  ************      XI. Estimated Characteristic Line Loads      *************\n";
    s += title + "\n\n\n" + banner + "\n\n\n";
    s += " ++> Note: Nodal tensions are reported without friction corrections.\n\n\n";
    s += "                  Mean       Maximum     Minimum    Low-Freq.   Wave-Freq.\n";
    s += " Node #          Tension     Tension     Tension    Contr. (+)  Contr. (+)\n";
    s += "\n ++> Line Number/Type:   1/a\n ==========================\n\n";
    s += node_row(1, "(F'lead)", t1, t1 + up1, t1 - dn1, 0, up1);
    s += node_row(2, "(Anchor)", t2, t2 + up2, t2 - dn2, 0, up2);
    s += "\n ++> Line Number/Type:   2/a\n ==========================\n\n";
    s += node_row(1, "(F'lead)", 0, 0, 0, 0, 0);
    s += node_row(2, "(Anchor)", 0, 0, 0, 0, 0);
    return s;
  }
  // Indexed by side (0 up, 1 down), level less one and line less one.
  float tq[2][6][150] = {};
  float acc[6][6][150] = {};
};

TEST_F(NodeoutTest, NodeTensionsFromTheClosedFormOnDiskForEitherCharacteristicLevel) {
  const std::string lower = std::string(30, ' ') + "(Lower Bound Algorithm)";
  for (int onetwo : {0, 1}) {
    // 0 selects the two-sigma characteristic page, 1 the one-sigma page; the storm page follows
    // either.
    tpcm().ONETWO = onetwo;
    ASSERT_EQ(qio::open_unit(1, "RANOUT.qrpt", qio::Form::Text, qio::Mode::Write), 0);
    run(1, 0);
    qio::close_unit(1);
    const std::string text = strip_cr(qtest::slurp("RANOUT.qrpt"));
    // Level 2 (two sigma): up 5/2, down 3/1; level 1: up 4/1, down 2/1;
    // storm: sums 8/4 and 6/2.
    const std::string sigma =
        onetwo == 0 ? level(false, "            -----  Estimated Two-Sigma Line Loads  -----", lower, 5, 3, 2, 1)
                    : level(false, "            -----  Estimated One-Sigma Line Loads  -----", lower, 4, 2, 1, 1);
    const std::string storm =
        level(true, "            ---  Estimated Storm-Extreme Line Loads  -----", lower, 8, 6, 4, 2);
    // On disk each page opens with a form feed and there are no pauses.
    EXPECT_EQ(text, "\f\n" + sigma + "\f\n" + storm) << onetwo;
  }
  EXPECT_EQ(tpcm().LBACK, 0);
}

TEST_F(NodeoutTest, ScreenPagesPauseAfterEachLevelAndTitlesAreCentred) {
  tpcm().ONETWO = 0;
  // One empty answer for each of the two pauses.
  answers("\n\n");
  run(6, 2);
  const std::string text = strip_cr(screen());
  // Titles share one centre: 23 blanks and half of 37 characters make 41.5, as do 30 blanks and
  // half of the 23 in the lower bound title.
  const std::string api = std::string(23, ' ') + "(API Two-Sigma LF, Peak HF Algorithm)";
  const std::string pause = "\n Press <RETURN> to continue: ";
  const std::string sigma =
      level(false, "            -----  Estimated Two-Sigma Line Loads  -----", api, 5, 3, 2, 1);
  const std::string storm = level(true, "            ---  Estimated Storm-Extreme Line Loads  -----", api, 8, 6, 4, 2);
  EXPECT_EQ(text, sigma + pause + storm + pause);
}

TEST_F(NodeoutTest, NothingWithTheSwitchOffAndANegativeLastAnswerShowsItAgain) {
  run(6, 0, false);
  EXPECT_EQ(screen(), "");
  EXPECT_EQ(tpcm().LBACK, 0);
  // Return passes the first pause and -1 at the second starts the report over; the last two
  // answers serve the pauses of the repeat. The storm page is thus shown twice, and the back code
  // must end at 0.
  answers("\n-1\n\n\n");
  run(6, 0);
  const std::string text = strip_cr(screen());
  std::size_t count = 0;
  for (std::size_t at = text.find("XII. Estimated"); at != std::string::npos; at = text.find("XII. Estimated", at + 1))
    ++count;
  EXPECT_EQ(count, 2u);
  EXPECT_EQ(tpcm().LBACK, 0);
}

TEST_F(NodeoutTest, FrictionOfTheGroundedLineComesOffTheAnchorRowsOnly) {
  // Table friction a quarter of the top tension; the element takes up to
  // 20 (200 ft of 0.1 lb/ft, coefficient 1), so the anchor node gets it all.
  LincomRecord& L = LINCOM;
  for (int r = 0; r < 8; ++r) L.FFRICT[0][0][r] = 0.25f * L.TOPTEN[0][0][r];
  tpcm().BTFRC0 = 1.0f;
  tpcm().ONETWO = 1;
  // Index 2 is level 3, the storm level. These tensions enter the expected values through the
  // friction alone.
  for (int s = 0; s < 2; ++s) tq[s][2][0] = 30.166f + (s == 0 ? 5.0f : -5.0f);  // storm LF +5 / -5
  outcom_at(outcom().THDELP, 1, 3) = 8.0f;
  outcom_at(outcom().THDELM, 1, 3) = 6.0f;
  ASSERT_EQ(qio::open_unit(1, "RANOUT.qrpt", qio::Form::Text, qio::Mode::Write), 0);
  run(1, 0);
  qio::close_unit(1);
  const std::string text = strip_cr(qtest::slurp("RANOUT.qrpt"));
  const double t1 = 20.0 * std::sqrt(1 + 1.12915 * 1.12915), t2 = 20.0 * std::sqrt(1 + 0.12915 * 0.12915);
  // Storm level: friction at the maximum 30.166 + 8 + 5, at the minimum
  // 30.166 - 6 - 5 (the low-frequency drop kept; inside the table) and at
  // the mean.
  const double fmax = 0.25 * (30.166 + 13), fmin = 0.25 * (30.166 - 11), fmen = 0.25 * 30.166;
  const std::size_t storm = text.find("XII. Estimated");
  ASSERT_NE(storm, std::string::npos);
  // Searching from the storm heading on keeps a row of the characteristic page from satisfying the
  // checks.
  const std::string rows = text.substr(storm);
  EXPECT_NE(rows.find(node_row(1, "(F'lead)", t1, t1 + 8, t1 - 6, 0, 8)), std::string::npos) << rows;
  // The anchor row becomes 20.17 - 7.54 = 12.62 at the mean, and 13.37 at both the maximum (24.17
  // - 10.79) and the minimum (18.17 - 4.79).
  EXPECT_NE(rows.find(node_row(2, "(Anchor)", t2 - fmen, t2 + 4 - fmax, t2 - 2 - fmin, 0, 4)), std::string::npos) << rows;
}

}  // namespace
