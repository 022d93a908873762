// The node file "Node_Motn.qrpt", the hinge file "Hinge_Motn.qrpt" and the
// node load rows of the summary, for a spread-mooring case with both
// switches on.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "summary_fixture.h"

namespace xcltest {
namespace {

namespace fs = std::filesystem;

std::string banner(const std::string& name) {
  const std::string colons = " " + std::string(42, ':') + "\n";
  return "\n" + colons + " :: Line peak load calculation treatment ::   ==> " + pad(name, 75) + "\n" + colons + "\n";
}

// These two names, in this order, are the sequence of algorithm sections that both expected files
// are built from.
const char* kUpper = "Marvane \"upper bound\" algorithm";
const char* kNet = "API \"net loads best estimate\" algorithm";

// One heading line serves both files, and its twelve columns fix the order of the cells in each
// expected row. Counting from zero, column 3 is the bandwidth and column 11 the net minimum, which
// the later tests pick out by index.
const std::string kHeads =
    "\t<Mean>\t<LF_RMS>\t<WF_RMS>\t<WF_Bandwdth>\t<WF_SpecPeak>\t<WF_Zero_Up>\t<Net_RMS>\t<Max_dLF_Plus>"
    "\t<Max_dLF_Minus>\t<WF_Max>\t<Max_dNet_Plus>\t<Max_dNet_Minus>";

// Sets up one line whose inputs are round enough to work out each expected figure by hand. The
// tests change a single switch after SetUp and before run(), so a difference in the output comes
// from that switch.
class NodeHingeTest : public SummaryTest {
 protected:
  // The base SetUp must run first, because the values below are laid over the state it leaves.
  void SetUp() override {
    SummaryTest::SetUp();
    TPCM& t = tpcm();
    t.SIMTYP = 12;
    t.GETNODE = 1;
    t.DOHINGE = 1;
    t.NUMTAB() = 2;
    OutcomRecord& o = outcom();
    LincomRecord& L = LINCOM;
    // The line's table at the middle layer: separations 200 and 400, top
    // angles 0.2 and 0.4, anchor uplift 0 and 0.1 radians.
    L.MIDLYR = 1;
    // The expected angles come from linear interpolation at the separation of 300, halfway between
    // the two entries: 0.3 rad = 17.19 degrees at the top and 0.05 rad = 2.86 degrees of anchor
    // uplift.
    L.SEPVES[0][0][0] = 200.0f, L.SEPVES[0][0][1] = 400.0f;
    L.TOPANG[0][0][0] = 0.2f, L.TOPANG[0][0][1] = 0.4f;
    L.BOTANG[0][0][0] = 0.0f, L.BOTANG[0][0][1] = 0.1f;
    // This is the radius of the catenary swing: 2 / 100 x cos 30 = 0.0173 rad, the 0.99 degrees of
    // HAx_cat, and 2 / 100 x sin 30 = 0.01 rad, the 0.57 degrees of HAz_cat.
    L.RANCP[0] = 100.0f;
    o.BMEAN[0] = 80.0f;
    // Node 1 (fairlead) 300 from the anchor, 100 up, tangent 1 (45 degrees);
    // its x moves 2 k either way at LF level k.
    for (int k = 1; k <= 4; ++k)
      for (int s = 1; s <= 2; ++s) {
        // Level 4 holds the mean, so it gets no excursion. Side 1 is the plus side and side 2 the
        // minus side, which gives +-2, +-4 and +-6 at levels 1 to 3.
        const float dx = k == 4 ? 0.0f : (s == 1 ? 2.0f : -2.0f) * k;
        o.NODE_X[s - 1][k - 1][0][0] = 300.0f + dx;
        o.NODE_Z[s - 1][k - 1][0][0] = 100.0f;
      }
    o.NODE_T[0][3][0][0] = 1.0f;
    // Node 1 tensions as the fairlead's; the anchor node none.
    const float tq[3][2] = {{103, 98}, {106, 92}, {112, 90}};
    o.TMEANI[0][3][0][0] = 100.0f;
    // The largest deviations from the mean of 100 are 3 at level 1 and 8 at level 2, so the LF
    // sigma is (3 + 8/2)/2 = 3.5.
    for (int k = 1; k <= 3; ++k)
      for (int s = 1; s <= 2; ++s) o.TMEANI[s - 1][k - 1][0][0] = tq[k - 1][s - 1];
    // Arguments run LF level, WF level, side, while the array is indexed side first and LF level
    // last. Swapping k and w would still compile but would move the loads to other combinations.
    auto hf = [&](int k, int w, int s) -> float& { return o.HFLNLDI[s - 1][w - 1][k - 1][0][0]; };
    // One-sigma 2 and two-sigma 4 both estimate a WF sigma of 2, so the net RMS is sqrt(3.5^2 +
    // 2^2) = 4.03.
    hf(2, 1, 1) = 2.0f, hf(2, 2, 1) = 4.0f;
    // The next three lines make the algorithms differ: the peak WF at the storm offset is 5, the
    // two-sigma WF there is 3, and the peak WF at the two-sigma offset is 7.
    hf(3, 3, 1) = 5.0f, hf(3, 3, 2) = 4.0f;
    hf(3, 2, 1) = 3.0f, hf(3, 2, 2) = 2.5f;
    hf(2, 3, 1) = 7.0f, hf(2, 3, 2) = 6.0f;
    // The floor has to lie above the unfloored net minimum of 86, otherwise the expected 90.00
    // would not show that it was applied.
    o.TMIN0_XCLDAT[2][0] = 90.0f;
    // Hinge statistics: the line 30 degrees down at the fairlead.
    o.TOP_HINGAY_MEAN[0] = 0.5235988f;
    // Against the ADA_RMS of 1 below, 0.25 gives the 25.0 percent catenary share, and the elastic
    // share is the remaining 75.0.
    o.XCAT_Y_RMS[1][0] = 0.25f;
    o.ADA_RMS[0] = 1.0f;
    o.CROS_COFX[0] = 0.5f;
    o.CROS_COFY[1][0] = -0.25f;
    o.HNGX_RMS[0] = 0.01f;
    // With each rate at two pi, the zero-up figure equals the sigma itself, hence 0.01 in the
    // HAx_ves row.
    for (float* r : {&o.HNGX_RMSDOT[0], &o.HNGY_RMSDOT[0], &o.HNGZ_RMSDOT[0], &o.CATX_RMSDOT[0], &o.CATZ_RMSDOT[0],
                     &o.CATY_RMSDOT[1][0], &o.NET_HNGY_RMSDOT[1][0]})
      *r = kTwoPi;
  }
};

// The same text serves both algorithms because the node motions have no WF part here: each rule
// then nets to the storm excursion of 6.
std::string node_section() {
  const std::vector<std::string> shape = {"0.1234", "12.50", "0.50"};
  // Puts the three spectral shape cells between the three leading and six trailing ones, to make
  // the twelve columns of kHeads.
  auto motion = [&](const std::string& label, std::vector<std::string> head, std::vector<std::string> tail) {
    std::vector<std::string> c = head;
    c.insert(c.end(), shape.begin(), shape.end());
    c.insert(c.end(), tail.begin(), tail.end());
    return row(label, c);
  };
  const std::vector<std::string> zero3 = {"0.00", "0.00", "0.00"};
  const std::vector<std::string> zero6 = {"0.00", "0.00", "0.00", "0.00", "0.00", "0.00"};
  std::string s;
  s += " ++> Line   1\n\n \tFairlead & Anchor Mean Values\n\n";
  s += " \tFairlead-End Line Plan Angle:        \t      0.00\n";
  s += " \tFairlead-End Line Vertical Angle:    \t     17.19\n";
  s += " \tAnchor Uplift Angle:                 \t      2.86\n\n";
  s += " \tFairlead-Anchor Lateral  Separation: \t    300.00\n";
  s += " \tFairlead-Anchor Vertical Separation: \t    100.00\n\n";
  s += " \tFairlead Tension:                    \t    100.00\n";
  s += " \tAnchor Tension:                      \t     80.00\n\n\n";
  s += " Mean Line Tangent Angles (degrees; positive downwards from horizontal)\n\n";
  s += "   F'lead_T  \t       45.00\n";
  s += "   Anchor_T  \t        0.00\n";
  s += "\n Nodal <<positions>>: [X,Z] from anchor in plane of line; Z earth-vertical; X horizontal;  Y perpendicular "
       "to plane of line.\n";
  s += " Nodal << motions >>: [dx,dz] in plane of line; dz earth-vertical; dx horizontal; dy perpendicular to plane "
       "of line.\n\n";
  s += " " + kHeads + "\n\n";
  // x: LF sigma (2 + 4/2)/2, storm excursions +-6.
  s += motion("  F'lead_X  ", {"300.00", "2.00", "0.00"}, {"2.00", "6.00", "-6.00", "0.00", "6.00", "-6.00"});
  s += motion("  Anchor_X  ", zero3, zero6);
  s += "\n";
  s += motion("  F'lead_Y  ", zero3, zero6);
  s += motion("  Anchor_Y  ", zero3, zero6);
  s += "\n";
  s += motion("  F'lead_Z  ", {"100.00", "0.00", "0.00"}, zero6);
  s += motion("  Anchor_Z  ", zero3, zero6);
  s += "\n";
  return s;
}

std::string node_file() {
  std::string s = summary_header();
  for (const char* name : {kUpper, kNet}) {
    // The node file has a vessel heading line between banner and section; the hinge file goes
    // straight from one to the other.
    s += banner(name) + " \tVessel Heading: \t   0.00\n\n" + node_section();
  }
  return s;
}

std::string hinge_section() {
  std::string s;
  s += "\n Fairlead-local hinge axes [x,y,z]: \n";
  s += "    z tangent to line at fairlead (positive away from anchor); \n";
  s += "    x in plane of line perpendicular to z;\n";
  s += "    y horizontal (perpendicular to [x,z]);\n";
  s += "    right-hand rule.\n\n";
  s += " Hinge Angle variations HAi (i = [x,y,z], in *degrees* from mean) comprise right-hand rotations about "
       "fairlead-local [x,y,z] hinge axes.\n\n";
  s += "\n " + std::string(53, '-') + "\n ++> Fairlead   1\n\n";
  s += " \tLine Fairlead Tension:       \t 100.00\n";
  s += " \tLine Global Plan Angle:      \t   0.00\n";
  s += " \tLine Global Vertical Angle: \t  30.00\n\n";
  s += " \tW.F. Tangential Motion Percentages [Catenary, Elastic]: \t[ 25.0,  75.0]\n\n";
  s += " \tW.F. Cross-Correlation Coefficients CCC [-1 < CCC < +1]\n\n";
  s += "\t\t[HAx_ves,HAx_cat]: \t  0.500\n";
  s += "\t\t[HAy_ves,HAy_cat]: \t -0.250\n";
  s += "\t\t[HAz_ves,HAz_cat]: \t  0.000\n\n\n";
  s += " " + kHeads + "\n\n";
  const std::vector<std::string> zeros = {"0.00", "0.00", "0.00", "0.0000", "0.00", "0.00",
                                          "0.00", "0.00", "0.00", "0.00",   "0.00", "0.00"};
  // Vessel x part: WF 0.01 rad = 0.57 degrees, peak factor 3.
  s += row("HAx_ves ", {"0.00", "0.00", "0.57", "0.0000", "0.00", "0.01", "0.57", "0.00", "0.00", "1.72", "1.72",
                        "-1.72"});
  s += row("HAy_ves ", zeros);
  s += row("HAz_ves ", zeros);
  s += "\n";
  // Catenary swing: lateral excursion +-2 over the radius 100, times cos 30
  // (x) or sin 30 (z).
  s += row("HAx_cat ", {"0.00", "0.00", "0.00", "0.0000", "0.00", "0.00", "0.00", "0.99", "-0.99", "0.00", "0.99",
                        "-0.99"});
  s += row("HAy_cat ", zeros);
  s += row("HAz_cat ", {"0.00", "0.00", "0.00", "0.0000", "0.00", "0.00", "0.00", "0.57", "-0.57", "0.00", "0.57",
                        "-0.57"});
  s += "\n";
  s += row("HAx_tot ", {"0.00", "0.00", "0.57", "0.0000", "0.00", "0.01", "0.57", "0.99", "0.99", "1.72", "2.71",
                        "-0.73"});
  s += row("HAy_tot ", zeros);
  s += row("HAz_tot ", {"0.00", "0.00", "0.00", "0.0000", "0.00", "0.00", "0.00", "0.57", "0.57", "0.00", "0.57",
                        "0.57"});
  s += "\n";
  return s;
}

std::string hinge_file() {
  std::string s = summary_header();
  for (const char* name : {kUpper, kNet}) s += banner(name) + hinge_section();
  return s;
}

// The node load rows of the summary: node 1 as the fairlead (floored at the
// line's least tension 90), the anchor node without loads.
std::string node_loads(bool upper) {
  // The upper bound adds the storm peak: 112 + 5 = 117. The net-load rule takes the larger of 112
  // + 3 = 115 and 106 + 7 = 113, yet its WF column shows 7, the larger of the two WF terms, so WF
  // and net maximum come from different combinations.
  std::string s = " ++> Line   1 Loads\n";
  s += row("     F'lead ", {"100.00", "3.50", "2.00", "0.1234", "12.50", "0.50", "4.03", "112.00", "90.00",
                            upper ? "5.00" : "7.00", upper ? "117.00" : "115.00", "90.00"},
           true);
  s += row("     Anchor ", {"0.00", "0.00", "0.00", "0.1234", "12.50", "0.50", "0.00", "0.00", "0.00", "0.00", "0.00",
                            "0.00"},
           true);
  return s + "\n";
}

TEST_F(NodeHingeTest, BothFilesAndTheNodeLoadRowsByteForByte) {
  ASSERT_EQ(run(), -1);
  EXPECT_EQ(qtest::slurp("Node_Motn.qrpt"), qtest::crlf(node_file()));
  EXPECT_EQ(qtest::slurp("Hinge_Motn.qrpt"), qtest::crlf(hinge_file()));
  const std::string summary = qtest::slurp("XCLDAT.qrpt");
  // With GETNODE set, the node load rows take the place of the fairlead rows, so the old label
  // must be gone.
  EXPECT_EQ(summary.find(" Fairlead   1"), std::string::npos);
  // Including the start of the next block in the search text proves that nothing is printed
  // between the load rows and RelBow.
  const std::string rows = qtest::crlf(node_loads(true) + "\n\n RelBow");
  const std::string rows2 = qtest::crlf(node_loads(false) + "\n\n RelBow");
  EXPECT_NE(summary.find(rows), std::string::npos) << summary;
  EXPECT_NE(summary.find(rows2), std::string::npos);
}

TEST_F(NodeHingeTest, ATensionLegCaseNeverWritesTheNodeOrHingeFile) {
  tpcm().SIMTYP = 14;
  ASSERT_EQ(run(), -1);
  // An absence check like this holds only if the working directory has no file of that name left
  // from an earlier test.
  EXPECT_FALSE(fs::exists("Node_Motn.qrpt"));
  EXPECT_FALSE(fs::exists("Hinge_Motn.qrpt"));
  // The node load rows still replace the fairlead rows, without the floor.
  const std::string summary = qtest::slurp("XCLDAT.qrpt");
  EXPECT_NE(summary.find(" ++> Line   1 Loads"), std::string::npos);
  // Both algorithms reach 86 without the floor: 90 - 4 for the upper bound, and the smaller of 90
  // - 2.5 and 92 - 6 for the net loads.
  EXPECT_EQ(values(summary, "     F'lead ", 1)[11], 86.0);
}

// GETNODE and DOHINGE are still on from SetUp, so the legacy switch overrides them both.
TEST_F(NodeHingeTest, LegacyOutputWritesNeitherFile) {
  tpcm().LEGACY_ID = 1;
  ASSERT_EQ(run(), -1);
  EXPECT_FALSE(fs::exists("Node_Motn.qrpt"));
  EXPECT_FALSE(fs::exists("Hinge_Motn.qrpt"));
}

TEST_F(NodeHingeTest, AnExcludedLineGetsZeroRowsUnderItsLabels) {
  LINCOM.LINEID[0] = 1025;
  ASSERT_EQ(run(), -1);
  const std::string hinge = qtest::slurp("Hinge_Motn.qrpt");
  for (const char* label : {"HAx_ves ", "HAy_cat ", "HAz_tot "})
    EXPECT_EQ(values(hinge, label, 1), std::vector<double>(12, 0.0)) << label;
  const std::string node = qtest::slurp("Node_Motn.qrpt");
  // The row is assembled by hand because the bandwidth cell has four decimals where the others
  // have two, and a tab follows the last cell as well.
  std::string zero_row = " " + std::string("  F'lead_X  ");
  for (int c = 0; c < 12; ++c) zero_row += cell(c == 3 ? "0.0000" : "0.00") + "\t";
  EXPECT_NE(node.find(qtest::crlf(zero_row + "\n")), std::string::npos);
  EXPECT_NE(node.find("   F'lead_T  \t        0.00\r\n"), std::string::npos);
  // Exclusion clears the statistics and the tangent angles but not the mean fairlead tension,
  // which still prints as 100.
  EXPECT_NE(node.find(" \tFairlead Tension:                    \t    100.00\r\n"), std::string::npos);
}

}  // namespace
}  // namespace xcltest
