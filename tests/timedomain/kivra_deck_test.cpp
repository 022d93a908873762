// The simulator input deck: 45 pairs of a label and a value line.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/crlf.h"
#include "td_fixture.h"
#include "timedomain/kivra_deck.h"

namespace {

using tdtest::DataSetTest;
using KivraDeck = DataSetTest;

// Each entry is compared as a whole string with a label line of the deck, so spelling, commas and
// order all count. Entry p (from 0) belongs to pair p + 1, the numbering used in the tests below.
const char* const kLabels[45] = {
    "NUNTS",
    "IDENT1",
    "IDENT2",
    "CMSRG,CMSWY,YGYR,CMYAW",
    "DISPL,G,LWL,Lct_m,BWL,CG_to_Midship,DWATR,SPREAD,LSPM,noMoor,noEquil,cylMap",
    "VESANG,XCGVAR,YCGVAR,GOFANG,VESAN0",
    "SXWND,SYWND,SXCUR,SYCUR,FCURNT_LNS,CURF_ANG_LINS",
    "SXWAV,SYWAV,SXWVDG,SYWVDG",
    "Kr_m,Kp_m,Kphi_m",
    "Cx_m,Cy_m,Cphic_m",
    "DRAFT,DURATN",
    "TSURG,TSWAY,TYAW",
    "GAMTOT,GMTOT2,GMTOT3",
    "CXStw,CYStw,CZStw",
    "CXWind,CYWind,CZWind",
    "CXCrnt,CYCrnt,CZCrnt",
    "CXWavR,CYWavR,CZWavR",
    "CXWavA,CYWavA,CZWavA",
    "CXSwlR,CYSwlR,CZSwlR",
    "CXSwlA,CYSwlA,CZSwlA",
    "CXMrln,CYMrln,CZMrln",
    "CXUs_1,CYUs_1,CZUs_1",
    "CXUs_2,CYUs_2,CZUs_2",
    "CXUs_3,CYUs_3,CZUs_3",
    "CRMrsq,CPMrsq,CZMrsq",
    "CRHlsq,CPHlsq,CZHlsq",
    ".375*SRGDMP_kvsim,.375*SWYDMP_kvsim,375*YAWDMP_kvsim/FACQ2",
    "SYS_X_VIRTUAL_INERTIA,SYS_Y_VIRTUAL_INERTIA,SYS_Z_VIRTUAL_INERTIA",
    "LWIND,LCURNT,LCURML,LRANDM,LSWELL,LSWEL2,LEGDRG,AUXF1,AXF2,AUXF3",
    "WNDHDG,WNDSPD,WNDTYP",
    "CURHDG,CURSPD,CURTYP,FCURNT_LNS,CURF_ANG_LINS",
    "SEAHDG,gvwx,gvwy,swht,tpk,WVBANDW",
    "SWLHDG,gvswx,gvswy,swlht,swlpk,SWLBANDW",
    "SWLHDG2,gvsw2x,gvsw2y,swl2ht,swl2pk,SWLBANDW2",
    "XSPAN,YSPAN",
    "AUXFRC,CRDSYS,LVMR1",
    "XVFRC,YVFRC,VESMOM,SPECF1,SPECM1",
    "XVLOC,YVLOC,ZVLOC,FEXDP1,MEXDP1,PKFCM1",
    "AXFC2,CRDS2,LVMR2",
    "XVFRC2,YVFRC2,VESMO2,SPECF2,SPECM2",
    "XVLOC2,YVLOC2,ZVLOC2,FEXDP2,MEXDP2,PKFCM2",
    "AXFC3,CRDS3,LVMR3",
    "XVFRC3,YVFRC3,VESMO3,SPECF3,SPECM3",
    "XVLOC3,YVLOC3,ZVLOC3,FEXDP3,MEXDP3,PKFCM3",
    "CMPUTR"};

// Fields of the free-format records: reals G15.6, integers I12, logicals L2.
const std::string Z = "   0.000000    ";
// Six significant digits, then four blanks where an exponent would stand: 4 + 7 + 4 = 15
// characters.
const std::string TWO = "    2.00000    ";
const std::string I0 = "           0";

// The base case that the tests share and then alter. The zeros they expect in other fields rest on
// the defaults of KivraDeckArgs. CID1 is 10 + 62 + 8 = 80 characters long, so a cut at 72 drops
// exactly LOSTTAIL.
KivraDeckArgs metric_deck() {
  KivraDeckArgs d;
  d.NUNTS = 1;
  d.CID1 = std::string("PLATFORM A") + std::string(62, ' ') + "LOSTTAIL";
  d.CID2 = "SECOND";
  d.SPREAD = 1.0f;
  d.CURF_ANG_LINS = 1.5707964f;
  d.SEAHDG = 180.0f;
  d.GPSD_WVX = 1.0288889f;
  d.SWHT = 10.0f;
  d.TPK = 12.0f;
  d.SRGDMP_kvsim = 8.0f;
  d.SWYDMP_kvsim = 16.0f;
  d.YAWDMP_kvsim = 400.0f;
  d.FACQ2 = 100.0f;
  d.LRANDM = 1;
  d.force2.on = 1;
  d.CMPUTR = 5;
  return d;
}

// Labels stand at the even indices 2 * p, each followed by its value line. The size is asserted
// first because the loop would otherwise index past a short deck.
TEST_F(KivraDeck, FortyFivePairsWithTheirLabelsInOrder) {
  const std::vector<std::string> l = kivra_deck_lines(metric_deck());
  ASSERT_EQ(l.size(), 90u);
  for (int p = 0; p < 45; ++p) EXPECT_EQ(l[2 * p], kLabels[p]) << "pair " << p + 1;
}

TEST_F(KivraDeck, ValueLinesOfAMetricCase) {
  const std::vector<std::string> l = kivra_deck_lines(metric_deck());
  // Pairs count from 1, so pair 5 has its label at index 8 and its value at 9.
  auto value = [&](int pair) { return l[2 * pair - 1]; };
  EXPECT_EQ(value(1), "           1");
  EXPECT_EQ(value(2), " PLATFORM A" + std::string(62, ' '));  // 72 characters, the rest cut
  EXPECT_EQ(value(3), " SECOND" + std::string(66, ' '));
  // Seven reals, then five logicals: SPREAD is given as the real 1.0 but written as T.
  EXPECT_EQ(value(5), Z + Z + Z + Z + Z + Z + Z + " T F F F F");
  EXPECT_EQ(value(7), Z + Z + Z + Z + Z + "    1.57080    ");
  // 0.375 for all three, the yaw term over FACQ2.
  EXPECT_EQ(value(27), "    3.00000    " + std::string("    6.00000    ") + "    1.50000    ");
  // The fourth flag comes from LRANDM and the ninth from force2.on, which also sets the first
  // field of pair 39.
  EXPECT_EQ(value(29), I0 + I0 + I0 + "           1" + I0 + I0 + I0 + I0 + "           1" + I0);
  // The CURF_ANG_LINS that pair 7 writes in radians stands here in degrees: 1.5707964 x 57.29578 =
  // 90.
  EXPECT_EQ(value(31), Z + Z + I0 + Z + "    90.0000    ");
  // 1.0288889 m/s is 2.0 knots.
  EXPECT_EQ(value(32), "    180.000    " + TWO + Z + "    10.0000    " + "    12.0000    " + Z);
  EXPECT_EQ(value(39), "           1" + I0 + I0);
  EXPECT_EQ(value(45), "           5");
}

TEST_F(KivraDeck, EnglishGroupSpeedInKnotsAndYawArmZero) {
  KivraDeckArgs d = metric_deck();
  d.NUNTS = 0;
  d.GPSD_WVX = 0.0f;
  // 3.3756196 ft/s is 2.0 knots, at 1.68781 ft/s to the knot.
  d.GPSD_SWY = 3.3756196f;
  // A divisor of 1 leaves the yaw term at 0.375 x 400 = 150.
  d.FACQ2 = 1.0f;
  const std::vector<std::string> l = kivra_deck_lines(d);
  EXPECT_EQ(l[2 * 33 - 1], Z + Z + TWO + Z + Z + Z);
  EXPECT_EQ(l[2 * 27 - 1], "    3.00000    " + std::string("    6.00000    ") + "    150.000    ");
  // Characters 15 to 29 are the second field, which held 2.0 in the metric case.
  EXPECT_EQ(l[2 * 32 - 1].substr(15, 15), Z);
}

TEST_F(KivraDeck, SimulatorDampingLeftAtZeroWritesZeros) {
  // Outside the damping-file gate the slow-drift analysis hands over zeros,
  // its yaw divisor included: the deck carries zeros, never 0/0.
  KivraDeckArgs d = metric_deck();
  d.SRGDMP_kvsim = d.SWYDMP_kvsim = d.YAWDMP_kvsim = 0.0f;
  d.FACQ2 = 0.0f;
  EXPECT_EQ(kivra_deck_lines(d)[2 * 27 - 1], Z + Z + Z);
}

TEST_F(KivraDeck, FileReplacesAnEarlierDeck) {
  std::filesystem::create_directories("td_aux");
  {
    // The enclosing block closes the stream, so the old bytes are on file before the deck is
    // written. They outnumber the deck's, so a write without truncation would leave a tail of x.
    std::ofstream old("td_aux/KivraDyneInData.kvsm");
    old << std::string(5000, 'x');
  }
  WRITE_KIVRA_DATA(metric_deck());
  std::string expected;
  // The lines carry no ending of their own; the file adds CRLF to each, the last included.
  for (const std::string& s : kivra_deck_lines(metric_deck())) expected += s + "\r\n";
  EXPECT_EQ(qtest::slurp("td_aux/KivraDyneInData.kvsm"), expected);
}

}  // namespace
