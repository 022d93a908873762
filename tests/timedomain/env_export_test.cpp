// The environment export: timing, heading restore, the force-coefficient
// tables and the time-domain environment record.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

#include "td_fixture.h"
#include "timedomain/env_export.h"
#include "timedomain/force_tables.h"
#include "envloads/sines.h"
#include "support/motion_refresh.h"

namespace {

using tdtest::DataSetTest;

using qtest::no_refresh;
// Stands in for the group speed service: 0.51444447 for component 1 and twice that for any other,
// so the record test expects 1 and 2 knots; IPEAK is set to 1 on each call.
float knot_speed(std::span<const float>, int LCOMP, float, int& IPEAK, int) {
  IPEAK = 1;
  return LCOMP == 1 ? 0.51444447f : 1.0288889f;
}

class EnvExport : public DataSetTest {
 protected:
  void SetUp() override {
    DataSetTest::SetUp();
    td::services().RELRAOUP = &no_refresh;
    td::services().GRPSPD = &knot_speed;
    TPCM& t = tpcm();
    t.NUNTS = 1;
    t.LWBARG() = 0x555;  // cylinder models
    t.LCBARG() = 0x777;
    t.XWNDAR() = 100.0f, t.YWNDAR() = 200.0f, t.XCURAR() = 10.0f, t.YCURAR() = 20.0f, t.LWL() = 50.0f;
    t.WNDFAC() = 1.0f, t.CURFAC() = 1.0f, t.DWATR = 10.0f;
    wavcom().G = 9.8f;
    wavcom().RHOAIR = 1.25f;
  }
};

// With no wave system the id comes back as 0, while the last two arguments keep the values they
// came in with, 7 and 8. Each output starts at a value that differs from the expected result or
// must survive the call, so a missed or stray write shows.
TEST_F(EnvExport, NoWavesGivesZeroIdAndTablesOfWindAndCurrent) {
  int calls = 0;
  // The first reading is ten seconds before midnight on 14 December and every later one five
  // seconds after it, so the 15 seconds expected below hold only if the date enters the
  // difference.
  qio::set_clock([&calls] {
    return ++calls == 1 ? qio::LocalDateTime{2026, 12, 14, 23, 59, 50} : qio::LocalDateTime{2026, 12, 15, 0, 0, 5};
  });
  // A heading other than zero, so that the check after the call can tell a restored heading from
  // one left at the end of the sweep.
  equilb().VESANG = 0.3f;
  int id = 99, secs = -1, maps = 7, damp = 8;
  WRITE_KIVRA_ENV_DATA(id, secs, maps, damp);
  EXPECT_EQ(id, 0);
  EXPECT_EQ(secs, 15);
  EXPECT_EQ(maps, 7);
  EXPECT_EQ(damp, 8);
  EXPECT_EQ(equilb().VESANG, 0.3f);
  EXPECT_NE(screen().find(" >>> Kivradyne: building low-frequency coefficient tables..."), std::string::npos);
  EXPECT_NE(screen().find("\n >>> End KivraDyne support enviromental mapping...\n"), std::string::npos);
  // Each table is a count line and 145 rows, from 360 down to 0 degrees in steps of 2.5 (144 x 2.5
  // = 360).
  for (const char* f : {"td_aux/LF_Wind_Frc_Cofs.kvsm", "td_aux/LF_Crnt_Frc_Cofs.kvsm"}) {
    const auto l = lines(f);
    ASSERT_EQ(l.size(), 146u) << f;
    EXPECT_EQ(l[0], "  145");
    EXPECT_EQ(l[1].substr(0, 9), "   360.00");
    EXPECT_EQ(l[2].substr(0, 9), "   357.50");
    EXPECT_EQ(l[145].substr(0, 9), "     0.00");
    // Headings 0 and 360 are one direction, so the first and last rows must agree in everything
    // after the nine-character heading column.
    EXPECT_EQ(l[145].substr(9), l[1].substr(9));
    EXPECT_EQ(l[1].size(), 9u + 3u * 17u);
  }
  // A source that is off leaves no file at all, rather than a table of zeros.
  EXPECT_FALSE(std::filesystem::exists("td_aux/LF_WvDrft_Frc_Cofs.kvsm"));
  EXPECT_FALSE(std::filesystem::exists("td_aux/LF_External_Frc_Cofs.kvsm"));
}

// A force given in vessel axes turns with the vessel, so its components do not depend on the row's
// heading. The magnitude 5 is that of the components 3 and 4.
TEST_F(EnvExport, ExternalForceInVesselAxesIsTheSameInEveryRow) {
  TPCM& t = tpcm();
  t.AUXFRC() = 1;
  t.CRDSYS() = 1;
  t.XVFRC() = 3.0f;
  t.YVFRC() = 4.0f;
  t.VESMOM() = 0.0f;
  equilb().PHIFEX = 0.0f;
  equilb().FEXTRN = 5.0f;
  write_force_coefficient_tables();
  const auto l = lines("td_aux/LF_External_Frc_Cofs.kvsm");
  ASSERT_EQ(l.size(), 146u);
  for (int i = 1; i <= 145; ++i) EXPECT_EQ(l[i].substr(9), l[1].substr(9));
  EXPECT_EQ(l[1], "   360.00   0.30000000E+01   0.40000000E+01   0.00000000E+00");
}

TEST_F(EnvExport, EnvironmentRecordHasSevenRecords) {
  // A quarter turn in radians; the Current record must show it as 90 degrees.
  LINCOM.CURF_ANG_LINS = 1.5707964f;
  write_td_environment(123.5f, 123.5f);
  const auto l = lines("td_aux/TD_Environment.kvsm");
  ASSERT_EQ(l.size(), 7u);
  EXPECT_EQ(l[0], "   0  0  0  0  0  0  0  0  0  0");
  const std::string z = "        0.0000000000";
  EXPECT_EQ(l[1], "       Wind  0" + z + z + z + z + z);
  EXPECT_EQ(l[2], "    Current  0" + z + z + z + z + "       90.0000000000");
  // 0.51444447 m/s is one knot.
  EXPECT_EQ(l[3], "      Waves  0" + z + "        1.0000000000" + "        2.0000000000" + z + z);
  // The speeds 1 and 2 appear although the system's flag is 0: they come from knot_speed whether
  // or not the system is on.
  EXPECT_EQ(l[5], "     Swell2  0" + z + "        1.0000000000" + "        2.0000000000" + z + z);
  EXPECT_EQ(l[6], " Xspan_Yspan     123.500000     123.500000");
}

// Compares the wind column with the wind off, on at speed 10, and on at speed 0. The second must
// be a fixed multiple of the first, about 30.26 with these numbers, and the third must equal the
// first exactly, which also rules out a division by zero speed.
TEST_F(EnvExport, WindTableIsTheForcePerSquaredSpeed) {
  TPCM& t = tpcm();
  static float a[10][361];
  float attack[145];
  for (int i = 0; i < 145; ++i) attack[i] = static_cast<float>(144 - i) * 2.5f;
  // Puts OUT in the place of the second source array, the wind's, and lets the others fall into A;
  // A[1] is therefore unused.
  auto wind_column = [&](int comp, float* out) {
    GET_LF_NET_FORCES(0, comp, a[0], out, a[2], a[3], a[4], a[5], a[6], a[7], a[8], a[9], 145, attack, 1, 0.0f);
  };
  float off[145], on[145], calm[145];
  wind_column(2, off);  // wind off: the nominal coefficient
  t.LWIND = 1;
  t.WNDSPD = 10.0f;
  SINES.WNDCOF = 0.5f;
  wind_column(2, on);
  t.WNDSPD = 0.0f;  // on at speed 0: the nominal coefficient again
  wind_column(2, calm);
  // Nominal: base x WNDFAC x RHOAIR / 2000; on: base x WNDCOF / (10 x 0.5142)^2.
  const double ratio = 0.5 / (5.142 * 5.142) / (1.25 / 2000.0);
  int nonzero = 0;
  for (int i = 0; i < 145; ++i) {
    EXPECT_NEAR(on[i], off[i] * ratio, 1e-5 * std::fabs(off[i] * ratio) + 1e-12) << i;
    EXPECT_EQ(calm[i], off[i]) << i;
    if (off[i] != 0.0f) ++nonzero;
  }
  // A column of zeros would pass every comparison above, so most of the points must carry a force.
  EXPECT_GT(nonzero, 100);
}

}  // namespace

namespace {

using tdtest::DataSetTest;
using ForcePages = DataSetTest;

// Forces and moment are divided by the speed squared, 10 x 10: -250 prints as -2.5 and the moment
// 1 as 0.01. The heading printed is 45 less the row's, and is not brought into 0 to 360: 45 - 180
// gives -135.
TEST_F(ForcePages, WindListingPerSquaredSpeed) {
  const float hdg[3] = {0.0f, 90.0f, 180.0f};
  const float fx[3] = {100.0f, -250.0f, 0.0f}, fy[3] = {0.0f, 50.0f, 1.0e6f}, mz[3] = {1.0f, 2.0f, 3.0f};
  qio::open_unit(77, "wnd.txt", qio::Form::Text, qio::Mode::Write);
  WRITE_LF_WND_FRC_PG(77, 3, 2.5f, hdg, fx, fy, mz, 10.0f, 45.0f, 33.0f);
  qio::close_unit(77);
  EXPECT_EQ(qtest::slurp("wnd.txt"),
            "   3\r\n"
            "    45.00   0.1000E+01   0.0000E+00   0.1000E-01\r\n"
            "   -45.00  -0.2500E+01   0.5000E+00   0.2000E-01\r\n"
            "  -135.00   0.0000E+00   0.1000E+05   0.3000E-01\r\n");
}

// Headings of wind and swell are listed because both are on. Attack 270 prints as heading 360 -
// 270 = 90, and the force's direction turns with it, from 53.1 to 143.1 degrees; a row without
// force prints direction 0.0.
TEST_F(ForcePages, EnvironmentalForceSummaryPage) {
  TPCM& t = tpcm();
  t.LWIND = 1;
  t.WNDHDG = 30.0f;
  t.LSWELL = 1;
  t.SWLHDG = 200.0f;
  t.AUXFRC() = 1;
  t.XVFRC() = 3.0f;
  t.YVFRC() = -4.0f;
  equilb().YAWARM = 12.5f;
  // One row at vessel heading 90: a force (3, 4) in vessel axes is (-4, 3)
  // in global axes; one at 0 without force.
  const float attack[2] = {270.0f, 360.0f};
  const float fx[2] = {3.0f, 0.0f}, fy[2] = {4.0f, 0.0f}, mz[2] = {1234.0f, -5.0f};
  qio::open_unit(77, "page.txt", qio::Form::Text, qio::Mode::Write);
  WRITE_LF_NET_FRC_PG(77, 1, 2, 2.5f, 0.0f, attack, fx, fy, mz, 7.0f, "kips", "ft-kips", "ft", "(Vessel System)");
  qio::close_unit(77);
  const auto l = lines("page.txt");
  ASSERT_EQ(l.size(), 17u);
  EXPECT_EQ(l[0], "   ****************  X. Environmental Force & Moment Summary   ***************");
  EXPECT_EQ(l[1], "");
  EXPECT_EQ(l[2], std::string(21, ' ') + "Global Heading of Wind" + std::string(4, ' ') + "=   30.00 deg");
  EXPECT_EQ(l[3], std::string(21, ' ') + "Global Heading of Swell" + std::string(3, ' ') + "=  200.00 deg");
  EXPECT_EQ(l[4], "");
  EXPECT_EQ(l[5], std::string(27, ' ') + "External Forces & Moments");
  EXPECT_EQ(l[6], std::string(32, ' ') + "(Vessel System)");
  EXPECT_EQ(l[7], std::string(29, ' ') + "Fx =   0.30E+01 kips");
  EXPECT_EQ(l[8], std::string(29, ' ') + "Fy =  -0.40E+01 kips");
  EXPECT_EQ(l[9], std::string(29, ' ') + "Mz =   0.70E+01 ft-kips");
  EXPECT_EQ(l[10], std::string(12, ' ') + "Moments in this table are computed about Xves =    12.50 ft");
  EXPECT_EQ(l[11], "");
  EXPECT_EQ(l[15], "   90.0      3.0      4.0    53.1     -4.0      3.0   143.1      5.0   1.23E+03");
  EXPECT_EQ(l[16], "    0.0      0.0      0.0     0.0      0.0      0.0     0.0      0.0  -5.00E+00");
}

}  // namespace

namespace {

using tdtest::DataSetTest;

int g_raos = 0;
// The wave system of the latest drift call. SetUp clears g_raos but not this, so read it only
// after a column that calls the drift.
int g_last_system = 0;
// Counts the refreshes and checks that each one is forced and asks for type 1.
void count_rao(float&, float, int ITYPFLG, bool, bool FORCE) {
  EXPECT_EQ(ITYPFLG, 1);
  EXPECT_TRUE(FORCE);
  ++g_raos;
}
// Mean drift: the component number times the wave system.
float drift_mean(int LVARST, int LCOMP, float, std::span<const float>, float&, bool, int IWAVID) {
  EXPECT_EQ(LVARST, 0);
  g_last_system = IWAVID;
  return static_cast<float>(LCOMP * IWAVID);
}
// Mean drag: 100 times the component number times the wave system, which keeps it apart from the
// drift in any sum.
void drag_mean(int LVARST, int LCOMP, float, std::span<const float>, float&, float& F1, float& F2, int IWAVID) {
  EXPECT_EQ(LVARST, 0);
  F1 = 100.0f * static_cast<float>(LCOMP * IWAVID);
  F2 = -1.0e9f;  // the second output takes no part
}

// Wave services with simple products for results, so each expected value can be worked out by
// hand. BOWCF and BEAMCF differ, so a factor used on the wrong component shows.
class WaveTables : public DataSetTest {
 protected:
  void SetUp() override {
    DataSetTest::SetUp();
    g_raos = 0;
    td::Services& s = td::services();
    s.RELRAOUP = &count_rao;
    s.DRIFTF = &drift_mean;
    s.DRAGF = &drag_mean;
    TPCM& t = tpcm();
    t.LWBARG() = 0x555;  // cylinder models (wind and current are off)
    t.LCBARG() = 0x777;
    t.LWL() = 50.0f;
    wavcom().BOWCF = 2.0f;
    wavcom().BEAMCF = 3.0f;
    wavcom().G = 9.8f;
    equilb().YAWARM = 4.0f;
  }
  // Computes the tables for component COMP and returns the value of SOURCE: 0 the net, 3 and 4 the
  // sea's drift and drag, 5 and 6 the first swell's, 7 and 8 the second's. The services ignore the
  // heading, so all 145 points must agree and the first can speak for them.
  static float column(int comp, int source) {
    static float a[10][361];
    float attack[145];
    for (int i = 0; i < 145; ++i) attack[i] = static_cast<float>(144 - i) * 2.5f;
    GET_LF_NET_FORCES(0, comp, a[0], a[1], a[2], a[3], a[4], a[5], a[6], a[7], a[8], a[9], 145, attack, 1, 0.0f);
    for (int i = 1; i < 145; ++i) EXPECT_EQ(a[source][i], a[source][0]);
    return a[source][0];
  }
};

TEST_F(WaveTables, DriftAndDragOfEachWaveSystemWithTheYawMovedToTheArm) {
  TPCM& t = tpcm();
  t.LRANDM = 1;
  t.LSWELL = 1;
  t.LSWEL2 = 1;
  equilb().VESANG = 0.7f;
  // Sea (system 1): drift x = BOWCF x 1, y = BEAMCF x 2, yaw = BEAMCF LWL x 3
  // less YAWARM x BEAMCF x 2; drag x = 100, yaw = 300 - YAWARM x 200.
  EXPECT_FLOAT_EQ(column(1, 3), 2.0f);
  EXPECT_FLOAT_EQ(column(2, 3), 6.0f);
  // 150 x 3 - 4 x 6 = 426: the arm multiplies the y force already scaled by BEAMCF.
  EXPECT_FLOAT_EQ(column(3, 3), 150.0f * 3.0f - 4.0f * 6.0f);
  EXPECT_FLOAT_EQ(column(1, 4), 100.0f);
  EXPECT_FLOAT_EQ(column(3, 4), 300.0f - 4.0f * 200.0f);
  // First swell (system 2) and second swell (system 3).
  EXPECT_FLOAT_EQ(column(2, 5), 12.0f);
  EXPECT_FLOAT_EQ(column(3, 6), 600.0f - 4.0f * 400.0f);
  EXPECT_FLOAT_EQ(column(1, 7), 6.0f);
  EXPECT_FLOAT_EQ(column(3, 8), 900.0f - 4.0f * 600.0f);
  // Net: the sum of the sources (wind and current off).
  EXPECT_FLOAT_EQ(column(1, 0), 2.0f + 100.0f + 4.0f + 200.0f + 6.0f + 300.0f);
  // One forced refresh per point; the heading comes back.
  EXPECT_EQ(g_raos, 10 * 145);
  // Ten calls of column above make the 10 x 145 refreshes; a call added to this test changes that
  // count.
  EXPECT_EQ(equilb().VESANG, 0.7f);
}

// The legacy switch removes the drag only: the drift keeps its value of 3 x 2 = 6.
TEST_F(WaveTables, LegacyDragLeavesTheDragTablesAtZero) {
  TPCM& t = tpcm();
  t.LRANDM = 1;
  t.LEGDRG = 1;
  EXPECT_FLOAT_EQ(column(2, 3), 6.0f);
  EXPECT_EQ(column(1, 4), 0.0f);
  EXPECT_EQ(column(3, 4), 0.0f);
}

// The second swell is computed without the first, still as system 3 (BOWCF x 1 x 3 = 6), but on
// its own it calls for no refresh at any heading.
TEST_F(WaveTables, SecondSwellAloneKeepsTheRaosOfTheMeanHeading) {
  TPCM& t = tpcm();
  t.LSWEL2 = 1;
  EXPECT_FLOAT_EQ(column(1, 7), 6.0f);
  EXPECT_EQ(g_last_system, 3);
  EXPECT_EQ(g_raos, 0);
  EXPECT_EQ(column(1, 3), 0.0f);
}

}  // namespace
