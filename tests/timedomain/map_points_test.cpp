// The per-point damping routines, the one-line and cylindrical force-map
// layouts and the turret orientation search.
#include <gtest/gtest.h>

#include <array>
#include <bit>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "sysutl/bigendian.h"
#include "td_fixture.h"
#include "timedomain/moor_maps.h"
#include "timedomain/turret_search.h"

namespace {

using tdtest::DataSetTest;

std::vector<std::string> g_calls;
float g_seen_sea = 0.0f, g_seen_wave = 0.0f;
int g_seen_negsum = -1, g_seen_iplots = -1;
void fake_lindrv(const float*, const float*) { g_calls.push_back("LINDRV"); }
void fake_vesl1() {
  g_calls.push_back("VESL1");
  g_seen_sea = tpcm().SEAHDG[0];
  g_seen_wave = tpcm().WAVHDG[0];
  g_seen_negsum = tpcm().NEGSUM;
  g_seen_iplots = tpcm().IPLOTS;
}
void fake_vesl2() { g_calls.push_back("VESL2"); }
// Coefficient 1000 x mode; the surge call with export 1 writes a record per line.
void fake_ldamp(const float*, const float*, int MODE, float& COEF, float& COEF2, bool, int IOUNIT, int EXPORT) {
  g_calls.push_back("LDAMP" + std::to_string(MODE) + "/" + std::to_string(EXPORT));
  COEF = 1000.0f * static_cast<float>(MODE);
  COEF2 = -1.0f;
  if (EXPORT == 1) qio::write_line(IOUNIT, " line loads");
}
void map_points_qdamp(const float*, const float*, int MODE, float& DISSIP, float, bool, float&, float&, float&,
                float& INERTIA, bool) {
  DISSIP = 8.0f * static_cast<float>(MODE);
  INERTIA = static_cast<float>(MODE);
}

class MapPoints : public DataSetTest {
 protected:
  void SetUp() override {
    DataSetTest::SetUp();
    g_calls.clear();
    td::Services& s = td::services();
    s.LINDRV = &fake_lindrv;
    s.VESL1 = &fake_vesl1;
    s.VESL2 = &fake_vesl2;
    s.LDAMP = &fake_ldamp;
    s.QDAMP = &map_points_qdamp;
    symmetric_mooring();
  }
};

TEST_F(MapPoints, WaveFrequencyDampingAtOnePoint) {
  TPCM& t = tpcm();
  t.LSWELL = 1;  // no random sea: the wave heading follows the swell
  t.SEAHDG[0] = 10.0f;
  t.SWLHDG = 100.0f;
  t.WAVHDG[0] = 7.0f;
  t.CURHDG = 0.1f;
  t.VGLDIR() = -3.0f;
  t.NEGSUM = 0;
  t.IPLOTS = 1;
  { std::ofstream("LINEANG") << std::string(999, 'x'); }
  qio::open_unit(31, "wf.txt", qio::Form::Text, qio::Mode::Write);
  qio::open_unit(32, "loads.txt", qio::Form::Text, qio::Mode::Write);
  float ranc[150] = {}, ang[150] = {}, z[150] = {};
  for (int l = 0; l < 4; ++l) ranc[l] = 120.0f, ang[l] = t.ANGDEP[l];
  const float loc[3] = {0.0f, 0.0f, 0.5f};
  GET_NET_WF_DAMP(map_position(1.0f, 2.0f, 0.5f), 31, 32, ranc, ang, z, false, loc);
  qio::close_unit(31);
  qio::close_unit(32);
  EXPECT_EQ(g_calls, (std::vector<std::string>{"LINDRV", "VESL1", "VESL2", "LDAMP1/1", "LDAMP2/0", "LDAMP3/0"}));
  // Inside the passes the environment is in the vessel frame, quiet.
  EXPECT_FLOAT_EQ(g_seen_sea, 10.0f - 0.5f * 57.295776f);
  EXPECT_FLOAT_EQ(g_seen_wave, 100.0f - 0.5f * 57.295776f);
  EXPECT_EQ(g_seen_negsum, 1);
  EXPECT_EQ(g_seen_iplots, 0);
  // Everything back, bit for bit.
  EXPECT_EQ(std::bit_cast<std::uint32_t>(t.SEAHDG[0]), std::bit_cast<std::uint32_t>(10.0f));
  EXPECT_EQ(std::bit_cast<std::uint32_t>(t.CURHDG), std::bit_cast<std::uint32_t>(0.1f));
  EXPECT_EQ(t.WAVHDG[0], 7.0f);
  EXPECT_EQ(t.SWLHDG, 100.0f);
  EXPECT_EQ(t.VGLDIR(), -3.0f);
  EXPECT_EQ(t.NEGSUM, 0);
  EXPECT_EQ(t.IPLOTS, 1);
  EXPECT_EQ(t.NSEAHG, 1);
  EXPECT_EQ(t.LODRAO, 1);
  EXPECT_EQ(qtest::slurp("wf.txt"), "      1.000     2.000     0.500   0.10000E+01   0.20000E+01   0.30000E+01\r\n");
  EXPECT_EQ(qtest::slurp("loads.txt"), "      1.000     2.000     0.500\r\n line loads\r\n");
  // "LINEANG": two passes (sea and swell) of NLIN and four angle pairs,
  // rewritten from its start (no trace of the old bytes).
  const std::string b = qtest::slurp("LINEANG");
  ASSERT_EQ(b.size(), 2u * (4u + 4u * 8u));
  const auto* p = reinterpret_cast<const unsigned char*>(b.data());
  EXPECT_EQ(qio::get_be32(p), 4u);
  EXPECT_FLOAT_EQ(qio::bits_float(qio::get_be32(p + 4 + 8)), 90.0f / 57.295776f - 0.5f);
  EXPECT_FLOAT_EQ(qio::bits_float(qio::get_be32(p + 4 + 4)), 1.5707964f);  // row 4 top angle 0
}

TEST_F(MapPoints, MissingLineAngleFileStops) {
  float ranc[150] = {}, ang[150] = {}, z[150] = {};
  const float loc[3] = {0, 0, 0};
  EXPECT_EQ(stop_status([&] { GET_NET_WF_DAMP(map_position(0, 0, 0), 31, 32, ranc, ang, z, false, loc); }), 1);
  EXPECT_NE(screen().find("LINEANG"), std::string::npos);
}

TEST_F(MapPoints, QuadraticDampingWithANegativeYawArm) {
  qio::open_unit(33, "q.txt", qio::Form::Text, qio::Mode::Write);
  qio::open_unit(34, "m.txt", qio::Form::Text, qio::Mode::Write);
  float ranc[150] = {}, ang[150] = {}, z[150] = {};
  const float loc[3] = {0, 0, 0};
  GET_NET_LF_LINES_QUAD_DAMP(map_position(0, 0, 0), 33, 34, ranc, ang, z, loc, -2.0f);
  qio::close_unit(33);
  qio::close_unit(34);
  // 0.375 x 8, 0.375 x 16, 0.375 x 24 / 4.
  EXPECT_EQ(qtest::slurp("q.txt"), "      0.000     0.000     0.000   0.30000E+01   0.60000E+01   0.22500E+01\r\n");
  EXPECT_EQ(qtest::slurp("m.txt"), "      0.000     0.000     0.000   0.10000E+01   0.20000E+01   0.30000E+01\r\n");
}

TEST_F(MapPoints, OneLineForceMapLeavesOutTheSlackZone) {
  TPCM& t = tpcm();
  symmetric_mooring(1);
  LINCOM.TOTLN[0] = 250.0f;
  qio::open_unit(1234, "map.txt", qio::Form::Text, qio::Mode::Write);
  qio::open_unit(1259, "one.txt", qio::Form::Text, qio::Mode::Write);
  int secs = -1;
  GET_MOOR_FORCES_MAP(6, 1234, 1230, 1259, false, 64.0f, 64.0f, false, secs);
  qio::close_unit(1234);
  qio::close_unit(1259);
  const auto one = lines("one.txt");
  ASSERT_EQ(one.size(), 11u);
  EXPECT_EQ(one[0], "           1          10    250.000     {NLIN,NTAB,TOTLN(1); Columns: Rdist, Hload, Tload}");
  EXPECT_EQ(one[1], "      0.10000000000000E+03     0.00000000000000E+00     0.10000000000000E+04");
  const auto m = lines("map.txt");
  ASSERT_EQ(m.size(), 35938u);
  auto x_of = [&](int ix) { return std::stod(m[1 + (ix - 1) * 33].substr(0, 11)); };
  // DR0 = 105 (second table row): DX = (64 - 105 sqrt 2) / 32.
  const double dx = (64.0 - 105.0 * std::sqrt(2.0)) / 32.0;
  EXPECT_NEAR(x_of(1), -32.0, 1e-3);
  EXPECT_NEAR(x_of(2), -32.0 + dx, 1e-3);
  EXPECT_NEAR(x_of(17), 0.0, 1e-9);
  EXPECT_NEAR(x_of(18), -x_of(16), 1e-9);
  EXPECT_NEAR(x_of(33), 32.0, 1e-3);
  (void)t;
}

TEST_F(MapPoints, CylindricalMapReachesTheFullDiameter) {
  qio::open_unit(1234, "map.txt", qio::Form::Text, qio::Mode::Write);
  qio::open_unit(1259, "one.txt", qio::Form::Text, qio::Mode::Write);
  int secs = -1;
  GET_MOOR_FORCES_MAP(6, 1234, 1230, 1259, false, 32.0f, 32.0f, true, secs);
  qio::close_unit(1234);
  qio::close_unit(1259);
  const auto m = lines("map.txt");
  ASSERT_EQ(m.size(), 35938u);
  // Heading 0, radius index 33, polar angle index 17 (0) and 33 (pi).
  const std::string a = m[1 + (16 * 33 + 32) * 33 + 16];
  EXPECT_EQ(a.substr(0, 31), "     32.000     0.000     0.000");
  const std::string b = m[1 + (16 * 33 + 32) * 33 + 32];
  EXPECT_EQ(b.substr(0, 31), "     32.000     3.142     0.000");
  EXPECT_EQ(lines("one.txt").size(), 1u);
}

TEST_F(MapPoints, LockedTurretFollowsTheHeading) {
  TPCM& t = tpcm();
  t.LOCK_TRT = 1;
  equilb().TRTNGL = 0.3f;
  turret_orientation(1.25f, false, true);
  EXPECT_EQ(equilb().TRTNGL, 1.25f);
  t.LOCK_TRT = 0;
  turret_orientation(-0.5f, true, true);
  EXPECT_EQ(equilb().TRTNGL, -0.5f);
}

TEST_F(MapPoints, FreeTurretSettlesAtAStableRoot) {
  TPCM& t = tpcm();
  symmetric_mooring(3);  // three lines at 0, 90 and 180 degrees
  Local3Record& q = local3();
  q.MINLNQ = 1;
  q.MAXLNQ = 3;
  q.RVESQ[0] = 2.0f;
  q.RVESQ[1] = -1.0f;
  equilb().TRTNGL = 0.4f;
  turret_orientation(0.0f, point_turret(1, 3), true);
  const float x = equilb().TRTNGL;
  EXPECT_NEAR(TRTTRQ2(x), 0.0f, 1e-2f);
  EXPECT_GE(TRTTRQ2(x) - TRTTRQ2(x + 0.1f), 0.0f);
  (void)t;
}


// A turret whose lines pull with a constant horizontal load of 40 at every
// distance: per line the bearing of its fairlead (radius 10) and the global
// position of its anchor, with the turret at its nominal angle 0.
void constant_load_turret(std::initializer_list<std::array<float, 3>> lines) {
  TPCM& t = tpcm();
  LincomRecord& L = LINCOM;
  t.NLIN = static_cast<int>(lines.size());
  t.NTYP = 1;
  t.NUMTAB() = 10;
  L.MIDLYR = 1;
  for (int i = 0; i < 10; ++i) {
    L.SEPVES[0][0][i] = 50.0f * static_cast<float>(i);
    L.HLOD[i] = 40.0f;
  }
  int l = 0;
  for (const auto& [bearing, ax, ay] : lines) {
    const float fx = 10.0f * std::cos(bearing / 57.295776f), fy = 10.0f * std::sin(bearing / 57.295776f);
    L.LINEID[l] = 1;
    L.RANC[l] = std::hypot(ax - fx, ay - fy);
    t.ANGDEP[l] = std::atan2(ay - fy, ax - fx) * 57.295776f;
    t.RFLD[l][0] = fx;
    t.RFLD[l][1] = fy;
    ++l;
  }
  Local3Record& q = local3();
  q.MINLNQ = 1;
  q.MAXLNQ = t.NLIN;
}

// Sign changes of the torque over [a, b] on a fine scan.
int sign_changes(float a, float b) {
  int n = 0;
  float prev = TRTTRQ2(a);
  for (int k = 1; k <= 2000; ++k) {
    const float v = TRTTRQ2(a + (b - a) * static_cast<float>(k) / 2000.0f);
    if ((v < 0.0f) != (prev < 0.0f)) ++n;
    prev = v;
  }
  return n;
}

TEST_F(MapPoints, UnstableTurretRootGivesWayToTheOppositeOne) {
  // A short line towards -x from (10, 0) and a long one towards +x from
  // (0, 10): an unstable equilibrium near 1.1 and a stable one near 3.8.
  constant_load_turret({{0.0f, -9.0f, 0.0f}, {90.0f, 120.0f, 10.0f}});
  ASSERT_EQ(sign_changes(1.0f - 1.5707964f, 1.0f + 1.5707964f), 1);
  equilb().TRTNGL = 1.0f;
  turret_orientation(0.0f, false, true);
  const float x = equilb().TRTNGL;
  EXPECT_NEAR(x, 3.775f, 0.01f);
  EXPECT_NEAR(TRTTRQ2(x), 0.0f, 1e-2f);
  EXPECT_GT(TRTTRQ2(x) - TRTTRQ2(x + 0.1f), 0.0f);
  EXPECT_EQ(screen(), "");
}

TEST_F(MapPoints, TurretWithoutARootInItsBracketStops) {
  // The same two lines: the equilibria lie 2.7 apart, leaving a gap wider
  // than the bracket.
  constant_load_turret({{0.0f, -9.0f, 0.0f}, {90.0f, 120.0f, 10.0f}});
  ASSERT_EQ(sign_changes(5.578f - 1.5707964f, 5.578f + 1.5707964f), 0);
  equilb().TRTNGL = 5.578f;
  answers("\n");
  EXPECT_EQ(stop_status([] { turret_orientation(0.0f, false, true); }), 1);
  const std::string s = screen();
  const auto ier = s.find(" IER = ");
  ASSERT_NE(ier, std::string::npos) << s;
  EXPECT_NE(s.find(" 2 ", ier), std::string::npos) << s;
  EXPECT_NE(s.find(" in turret orientation calc\n", ier), std::string::npos) << s;
  EXPECT_NE(s.find("Press <RETURN> to continue: ", ier), std::string::npos) << s;
}

TEST_F(MapPoints, SecondUnstableTurretRootStops) {
  // Three lines, each anchored just outside its own fairlead turned by 0,
  // 120 and 240 degrees: the torque repeats every 120 degrees, with stable
  // roots at 0, 120, 240 and unstable ones half way.  From 0.2 the search
  // lands on the unstable root at 60 degrees, and after the flip on another.
  constant_load_turret({{0.0f, 10.5f, 0.0f}, {120.0f, 10.5f, 0.0f}, {240.0f, 10.5f, 0.0f}});
  for (float th : {0.5f, 1.0f, 2.5f})
    EXPECT_NEAR(TRTTRQ2(th), TRTTRQ2(th + 2.0943952f), 1e-2f) << th;
  equilb().TRTNGL = 0.2f;
  answers("\n");
  EXPECT_EQ(stop_status([] { turret_orientation(0.0f, false, true); }), 1);
  EXPECT_EQ(screen().rfind("\n ++> Fatal Condition: Equilibrium condition determination\n"
                           "      failed in GET_MOOR_FORCES for unknown reasons\n\n",
                           0),
            0u)
      << screen();
  // The damping-map builder reports in its own words.
  equilb().TRTNGL = 0.2f;
  answers("\n");
  EXPECT_EQ(stop_status([] { turret_orientation(0.0f, false, false); }), 1);
  EXPECT_NE(screen().find(" ++> Fatal Condition: turret orientation could not be found"), std::string::npos);
}

}  // namespace
