// The low-frequency motion report pages: golden page bodies from a fixture of
// per-mode groups, the unit labels and the peak-factor choice.
#include "lfreport/lowfreq_pages.h"

#include <gtest/gtest.h>

#include <array>
#include <complex>
#include <string>
#include <vector>

#include "report_fixture.h"
#include "session/case_record.h"
#include "support/console_fixture.h"

namespace {

using lfr::pad;

// Ends every line with a newline, the last one included, because the pages are compared with the
// screen text character by character.
std::string join(const std::vector<std::string>& lines) {
  std::string r;
  for (const auto& l : lines) r += l + "\n";
  return r;
}

// Gives each test a report case on the screen unit and one group of 51 per-mode values. A test
// changes case flags or single entries, prints through page() or LOWMODE and checks screen(). The
// case record is shared state, so SetUp resets it before filling it, and a flag that a test leaves
// alone keeps its reset value.
class LowFreqPagesTest : public qtest::ConsoleTest {
 protected:
  // Entries go by their 1-based number, as in the table in SetUp, so g[14 - 1] is entry 14.
  // Numbers missing from that table stay 0.
  std::array<float, 51> g{};  // one per-mode group
  std::vector<float> erg = std::vector<float>(90);
  float step[1] = {1.0f};

  void SetUp() override {
    ConsoleTest::SetUp();
    reset_case_record();
    TPCM& t = tpcm();
    t.IUNIT = 6;
    t.EDUNIT = 6;
    t.NUMTAB() = 90;
    t.DURATN = 3.0f;
    // Entry 14 is the total RMS and 15 to 20 are the RMS values by source. Entries 21, 25 and 27
    // are the extreme factors of one side, 34, 35 and 37 those of the other: a total of 2.0 prints
    // an extreme of 7.00 with factor 3.5 and of 6.00 with factor 3.0.
    const std::pair<int, float> values[] = {
        {1, 85.5f},  {3, 0.01f},  {4, 0.02f},  {5, 0.03f},  {6, 0.04f},  {7, 0.05f},  {8, 0.06f},  {9, 0.07f},
        {10, 0.3f},  {11, 0.2f},  {12, 0.05f}, {13, 0.5f},  {14, 2.0f},  {15, 1.0f},  {16, 0.5f},  {17, 0.25f},
        {18, 0.125f}, {19, 0.75f}, {20, 0.375f}, {21, 3.5f}, {22, 0.08f}, {24, 0.02f}, {25, 3.6f},  {27, 4.0f},
        {28, 0.09f}, {29, 0.1f},  {30, 0.11f}, {31, 0.2f},  {32, 0.3f},  {33, 0.4f},  {34, 3.0f},  {35, 3.1f},
        {37, 3.3f},  {38, 1.0f},  {42, 0.12f}, {43, 0.13f}, {44, 0.6f},  {45, 0.7f}};
    for (const auto& [k, v] : values) g[k - 1] = v;
    // A symmetric quadratic energy well about entry 46 (spring 2, step 1).
    for (int i = 1; i <= 90; ++i) erg[i - 1] = static_cast<float>((i - 46) * (i - 46));
  }
  // The default spring of 150 does not match the energy well, so a page that makes the
  // equal-energy correction has to pass 2: half of that spring times x squared is the x squared
  // the table holds.
  void page(int mode, float eqloff, int ldamp, float netarm, int legacy, int skip, float spring = 150.0f) {
    LOWPK2(g, erg, 0.0f, step, spring, 0.0f, eqloff, ldamp, mode, 0, netarm, legacy, skip);
  }
};

// Each damping entry prints as fifty times its value: 0.01 gives 0.50 and 0.3 gives 15.00. The
// total from linear sources is an entry of its own and not the sum of the rows above it, which
// would be 22.50. With 2.50 for the lines and 7.50 for the hull it makes up the net 25.00.
TEST_F(LowFreqPagesTest, SurgePageWithTheNormalModeBlock) {
  TPCM& t = tpcm();
  t.NUNTS = 1;
  t.SIMTYP = 14;
  // Zero selects two-sigma rows, so the RMS values are doubled: wind 1.0 prints 2.00 and the total
  // 2.0 prints 4.00. The extremes start from the single RMS, 2.0 * 3.5 = 7.00.
  t.ONETWO = 0;
  t.LWIND = 1;
  t.WNDTYP = 1;
  t.LCURNT = 1;
  t.CURTYP = 3;
  t.LRANDM = 1;
  t.LSWELL = 1;
  t.AUXFRC() = 1;
  // Adds the two ensemble rows below each most probable extreme, on the first side 2.0 * 3.6 =
  // 7.20 and 2.0 * 4.0 = 8.00.
  t.XTRMFL = 1;
  t.WNDDEN = 4.5f;
  t.CURDEN = 0.02f;
  page(1, 12.5f, 0, 1.0f, 0, 0);
  const std::string m = pad(" meters", 16);
  const std::string expected = join({
      "       Undamped period ............................      85.50 sec",
      "       Still water damping ........................       0.50 percent",
      "       Damping due to wind ........................       1.00 percent",
      "       Damping due to current .....................       1.50 percent",
      "       Damping due to wave reflection .............       2.00 percent",
      "       Damping due to wave drag ...................       3.00 percent",
      "       Damping due to swell reflection ............       2.50 percent",
      "       Damping due to swell drag ..................       3.50 percent",
      "       Damping due to wave-frequency line motions .       4.00 percent",
      "       Damping due to User Specified Force #1 .....       4.50 percent",
      "",
      "       Total damping from linear sources ..........      15.00 percent",
      "",
      "       Linearized square-law line damping .........       2.50 percent",
      "       Linearized square-law hull damping .........       7.50 percent",
      "",
      "       Net equivalent linear damping ..............      25.00 percent",
      "",
      "       Damping conversion:  1% =  0.200E+01" + pad(" m.ton/(m/sec)", 24),
      "       Average Modal Stiffness:   0.150E+03" + pad(" m.ton/m", 24),
      "",
      "       Wind spectral density:     0.450E+01 (m/s)^2/(rad/s)",
      "       Current spectral density:  0.200E-01 (m/s)^2/(rad/s)",
      "",
      "       Offset associated with mean environment ....      12.50" + m,
      "",
      " ++> Variations that <<INCREASE>> mean environmental offset:",
      "",
      "       Two sigma variation; wind ..................       2.00" + m,
      "       Two sigma variation; current ...............       1.00" + m,
      "       Two sigma variation; wave reflection .......       0.50" + m,
      "       Two sigma variation; wave drag .............       1.50" + m,
      "       Two sigma variation; swell reflection ......       0.25" + m,
      "       Two sigma variation; swell drag ............       0.75" + m,
      "       Two sigma variation; User Force #1 .........       0.40" + m,
      "       Total Two sigma variation ..................       4.00" + m,
      "",
      "       Most probable extreme (MPE) in  3.0 hr. storm      7.00" + m,
      "       Multi-storm ensemble mean variation ........       7.20" + m,
      "       Mean + ensemble-wide standard deviation ....       8.00" + m,
      "",
      " ++> Variations that <<REDUCE>> mean environmental offset:",
      "",
      "       Two sigma variation; wind ..................      -2.00" + m,
      "       Two sigma variation; current ...............      -1.00" + m,
      "       Two sigma variation; wave reflection .......      -0.50" + m,
      "       Two sigma variation; wave drag .............      -1.50" + m,
      "       Two sigma variation; swell reflection ......      -0.25" + m,
      "       Two sigma variation; swell drag ............      -0.75" + m,
      "       Two sigma variation; User Force #1 .........      -0.40" + m,
      "       Total Two sigma variation ..................      -4.00" + m,
      "",
      "       Most probable extreme (MPE) in  3.0 hr. storm     -6.00" + m,
      "       Multi-storm ensemble mean variation ........      -6.20" + m,
      "       Mean + ensemble-wide standard deviation ....      -6.60" + m,
  });
  EXPECT_EQ(screen(), expected);
}

// The correction replaces an excursion by the one at which the tabulated energy equals the
// spring's, interpolating linearly between whole steps. Wave reflection 2.5 has energy 6.25,
// between 4 at step 2 and 9 at step 3, which gives 2 + 2.25/5 = 2.45.
TEST_F(LowFreqPagesTest, SwayPageSkippingTheNormalModeWithTheEqualEnergyCorrection) {
  TPCM& t = tpcm();
  t.NUNTS = 0;
  t.SIMTYP = 12;  // the correction is on for a spread mooring
  t.ONETWO = 1;
  t.DURATN = 1.0f;
  t.LWIND = 1;
  t.WNDTYP = 3;  // steady wind: no wind variation row
  t.LRANDM = 1;
  t.LEGDRG = 1;
  t.LSWEL2 = 1;  // second swell without the first: no rows
  // A total of 3.0 falls on a whole step and stays 3.00. Its extreme 3.0 * 3.5 = 10.5 has energy
  // 110.25, between 100 and 121, and becomes 10 + 10.25/21 = 10.49; on the other side 3.0 * 3.0 =
  // 9.0 is a whole step again.
  g[14 - 1] = 3.0f;
  g[17 - 1] = 2.5f;
  // The spring energy of this excursion, a million, lies far beyond the table, whose largest value
  // is 45 squared, 2025.
  g[19 - 1] = 1000.0f;  // a row that is not printed is never corrected
  // A negative side indicator makes the first block the negative direction. The offset of -3
  // points the same way, so that block takes factor 3.5 and the second block 3.0.
  g[38 - 1] = -1.0f;
  page(2, -3.0f, 0, 1.0f, 0, 1, 2.0f);
  const std::string f = pad(" feet", 16);
  const std::string header = " ++> Variations orthogonal to mean environmental offset (right-hand rule):";
  const std::string expected = join({
      "",
      "       Offset associated with mean environment ....      -3.00" + f,
      "",
      header,
      "",
      "       One sigma variation; wave reflection .......      -2.45" + f,
      "       Total One sigma variation ..................      -3.00" + f,
      "",
      "       Most probable extreme (MPE) in  1.0 hr. storm    -10.49" + f,
      "",
      header,
      "",
      "       One sigma variation; wave reflection .......       2.45" + f,
      "       Total One sigma variation ..................       3.00" + f,
      "",
      "       Most probable extreme (MPE) in  1.0 hr. storm      9.00" + f,
  });
  EXPECT_EQ(screen(), expected);
}

// The angular rows divide the midship excursion by the arm of 2.0 and convert to degrees: 4.00 /
// 2.0 is 2 rad or 114.59 degrees, and the extreme 7.00 / 2.0 is 3.5 rad or 200.54 degrees.
TEST_F(LowFreqPagesTest, LegacySinglePointSwayInAnglesWithUserDamping) {
  TPCM& t = tpcm();
  t.NUNTS = 1;
  t.SIMTYP = 15;
  t.LSPM() = 1;
  t.XTRMFL = 1;
  // With the damping flag set to 1 the rows by source and their totals are left out and the net
  // damping alone is printed.
  page(2, 12.5f, 1, 2.0f, 1, 0);
  const std::string m = pad(" meters", 16);
  const std::string expected = join({
      "       Undamped period ............................      85.50 sec",
      "",
      "       Net equivalent linear damping ..............      25.00 percent",
      "",
      "       Damping conversion:  1% =  0.200E+01" + pad(" m.ton*m./(rad/sec)", 24),
      "       Average Modal Stiffness:   0.150E+03" + pad(" m.ton*m./rad", 24),
      "",
      "       Offset associated with mean environment ....      12.50" + m,
      "",
      " ++> Variations that <<INCREASE>> mean environmental offset:",
      "",
      "       Total Two sigma variation at midship .......       4.00" + m,
      "       Total Two sigma angular variation ..........     114.59 degrees",
      "",
      "       Most probable extreme (MPE) in  3.0 hr. storm      7.00" + m,
      "       Multi-storm ensemble mean variation ........       7.20" + m,
      "       Mean + ensemble-wide standard deviation ....       8.00" + m,
      "",
      "       Most probable extreme (MPE) in  3.0 hr. storm    200.54 degrees",
      "       Multi-storm ensemble mean variation ........     206.26 degrees",
      "       Mean + ensemble-wide standard deviation ....     229.18 degrees",
      "",
      " ++> Variations that <<REDUCE>> mean environmental offset:",
      "",
      "       Total Two sigma variation at midship .......      -4.00" + m,
      "       Total Two sigma angular variation ..........    -114.59 degrees",
      "",
      "       Most probable extreme (MPE) in  3.0 hr. storm     -6.00" + m,
      "       Multi-storm ensemble mean variation ........      -6.20" + m,
      "       Mean + ensemble-wide standard deviation ....      -6.60" + m,
      "",
      "       Most probable extreme (MPE) in  3.0 hr. storm   -171.89 degrees",
      "       Multi-storm ensemble mean variation ........    -177.62 degrees",
      "       Mean + ensemble-wide standard deviation ....    -189.08 degrees",
  });
  EXPECT_EQ(screen(), expected);
}

// Entry 24 and the arm are both zero here. The damping conversion and the angular rows must then
// fill their ten-character fields with asterisks instead of printing an infinity.
TEST_F(LowFreqPagesTest, ZeroDivisorsShowAsterisks) {
  TPCM& t = tpcm();
  t.NUNTS = 1;
  t.SIMTYP = 15;
  t.LSPM() = 1;
  g[24 - 1] = 0.0f;
  page(2, 12.5f, 1, 0.0f, 1, 0);
  EXPECT_NE(screen().find("       Damping conversion:  1% = **********"), std::string::npos);
  EXPECT_NE(screen().find("       Total Two sigma angular variation .......... ********** degrees\n"),
            std::string::npos);
  // The number field follows this label with no blank between them, so a full field touches the
  // word "storm".
  EXPECT_NE(screen().find("       Most probable extreme (MPE) in  3.0 hr. storm********** degrees\n"),
            std::string::npos);
}

// Yaw values are stored in radians and printed in degrees: 0.01 gives 0.57, and 0.01 * 3.0 gives
// 1.72.
TEST_F(LowFreqPagesTest, YawPageInDegreesWithDynamicPositioning) {
  TPCM& t = tpcm();
  t.NUNTS = 0;
  t.SIMTYP = 14;
  t.ONETWO = 1;
  t.DPAFLG() = 1;
  t.DPADMP() = 5.5f;
  t.DPRFLG() = 1;  // position control: no row for yaw
  g[14 - 1] = 0.01f;
  // Equal to entry 34, the other side's factor, so the two extremes differ in sign alone.
  g[21 - 1] = 3.0f;
  page(3, 0.0f, 0, 1.0f, 0, 0);
  const std::string d = pad(" degrees", 16);
  const std::string s = screen();
  // The match runs on to the total, which proves that no position control row stands between. The
  // thruster damping is already a percentage and prints as 5.50 without the scaling of the other
  // rows.
  EXPECT_NE(s.find("       Damping due to dynamic positioning thrusters       5.50 percent\n"
                   "\n       Total damping"),
            std::string::npos)
      << s;
  EXPECT_NE(s.find("       Damping conversion:  1% =  0.200E+01" + pad(" ft*kip/(rad/sec)", 24) + "\n"),
            std::string::npos);
  EXPECT_NE(s.find("       Offset associated with mean environment ....       0.00" + d + "\n"), std::string::npos);
  // Zero mean offset: side 1 is the positive direction, extremes by the sign of the side indicator.
  EXPECT_NE(s.find("       Total One sigma variation ..................       0.57" + d + "\n"), std::string::npos);
  EXPECT_NE(s.find("       Most probable extreme (MPE) in  3.0 hr. storm      1.72" + d + "\n"), std::string::npos);
  EXPECT_NE(s.find("       Most probable extreme (MPE) in  3.0 hr. storm     -1.72" + d + "\n"), std::string::npos);
  // XTRMFL is not set, so the ensemble rows must be absent on both sides.
  EXPECT_EQ(s.find("Multi-storm"), std::string::npos);
}

// The coupled page keeps the damping block, but takes its wind density from WNDDNZ and ends with
// one contribution row per direction instead of the two variation blocks.
TEST_F(LowFreqPagesTest, CoupledModeEntry) {
  TPCM& t = tpcm();
  t.NUNTS = 1;
  t.SIMTYP = 15;
  t.LWIND = 1;
  t.LCURNT = 2;  // breakdown row but no spectral density row
  t.WNDDNZ = 0.0031f;
  t.DPAFLG() = 1;
  t.DPADMP() = 5.5f;
  std::array<float, 51> s1{}, s2{}, s3{};
  s1[13] = 2.0f;
  s2[13] = 1.5f;
  s3[13] = 0.01f;
  // One row per mode, one column per direction. A contribution is the direction's RMS times the
  // magnitude of the complex entry: for mode 3, 2.0 * |0.6 + 0.8i| = 2.00 radially, and 0.01 *
  // |0.3 - 0.4i| = 0.005 rad or 0.29 degrees in yaw.
  const std::complex<float> shapes[3][3] = {
      {{1, 0}, {0, 0}, {0, 0}}, {{0, 0}, {1, 0}, {0, 0}}, {{0.6f, 0.8f}, {0, 0}, {0.3f, -0.4f}}};
  LOWMODE(g, s1, s2, s3, 0, 3, shapes);
  const std::string m = pad(" meters", 16);
  const std::string expected = join({
      "       Undamped period ............................      85.50 sec",
      "       Still water damping ........................       0.50 percent",
      "       Damping due to wind ........................       1.00 percent",
      "       Damping due to current .....................       1.50 percent",
      "       Damping due to dynamic positioning thrusters       5.50 percent",
      "",
      "       Total damping from linear sources ..........      15.00 percent",
      "",
      "       Linearized square-law line damping .........       2.50 percent",
      "       Linearized square-law hull damping .........       7.50 percent",
      "",
      "       Net equivalent linear damping ..............      25.00 percent",
      "",
      "       Wind spectral density:     0.310E-02 (m/s)^2/(rad/s)",
      "",
      " ++> Mode #3 mooring centroid RMS motion contributions",
      "",
      "       Radial (aligned with mean offset) ..........       2.00" + m,
      "       Perpendicular (orthogonal to mean offset) ..       0.00" + m,
      "       Yaw ........................................       0.29 degrees",
      "",
  });
  EXPECT_EQ(screen(), expected);
}

// The single-point flag turns mode 2 into a rotation but leaves mode 1 a translation, while mode 3
// is a rotation without it. Unit codes 2 and 7 both give kilonewtons.
TEST(LowFreqLabels, DampingAndStiffnessUnits) {
  const struct {
    int mode;
    bool lspm;
    int units;
    const char* damping;
    const char* stiffness;
  } cases[] = {
      {1, true, 0, " k.lb/(ft/sec)", " k.lb/ft"},           {2, false, 1, " m.ton/(m/sec)", " m.ton/m"},
      {2, true, 1, " m.ton*m./(rad/sec)", " m.ton*m./rad"}, {3, false, 0, " ft*kip/(rad/sec)", " kip*ft/rad"},
      {6, false, 2, " k.Nwtn/(m/sec)", " k.Nwtn/m"},        {5, false, 7, " k.Nwtn*m./(rad/sec)", " k.Nwtn*m./rad"},
  };
  for (const auto& c : cases) {
    std::string d, s;
    PHYSDP(c.mode, c.lspm, c.units, d);
    SPRNGUNT(c.mode, c.lspm, c.units, s);
    EXPECT_EQ(d, pad(c.damping, 24));
    EXPECT_EQ(s, pad(c.stiffness, 24));
  }
}

// Side 1 moves along the sign of the indicator (second argument) and side 2 against it. The side
// that moves the way of the offset gets the maximum factor, here 7, and the other gets 6. A zero
// offset counts as positive, so side 1 with indicator -1 gets 6. With a zero indicator, side 2
// still gets 7 for a positive offset.
TEST(LowFreqLabels, PeakFactorSide) {
  EXPECT_EQ(PK_FAC_LOC(1, 1.0f, 2.0f, 7.0f, 6.0f), 7.0f);
  EXPECT_EQ(PK_FAC_LOC(2, 1.0f, 2.0f, 7.0f, 6.0f), 6.0f);
  EXPECT_EQ(PK_FAC_LOC(1, 1.0f, -2.0f, 7.0f, 6.0f), 6.0f);
  EXPECT_EQ(PK_FAC_LOC(1, -1.0f, 0.0f, 7.0f, 6.0f), 6.0f);
  EXPECT_EQ(PK_FAC_LOC(1, 1.0f, 0.0f, 7.0f, 6.0f), 7.0f);
  EXPECT_EQ(PK_FAC_LOC(2, 0.0f, 3.0f, 7.0f, 6.0f), 7.0f);
}

}  // namespace
