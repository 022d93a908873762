// The regular-wave RAO pass, the point motions and the preparation pass:
// rotation matrix, motion-file layout and statistics, point kinematics, the
// line-angle file and what the preparation pass restores.
#include <gtest/gtest.h>

#include <cmath>
#include <complex>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <limits>
#include <string>
#include <vector>

#include "grid_fixture.h"
#include "linedyn/line_dynamics.h"
#include "linestatics/line_tables.h"
#include "support/console_fixture.h"
#include "sysutl/bigendian.h"
#include "sysutl/files.h"
#include "vessel/auxprp.h"
#include "vessel/characterization.h"
#include "vessel/hull_protocol.h"
#include "vessel/lookups.h"
#include "vessel/motion_file.h"
#include "vessel/motion_stats.h"
#include "vessel/point_motions.h"
#include "vessel/rao_pass.h"
#include "vessel/vessel_run.h"
#include "support/point_records.h"

namespace {

using cf = std::complex<float>;
namespace mf = motion_file;

// Writes the line frames (top angle, plan angle of each of the n lines) to
// LINEANG, then resolves the points rrr on them with ACCOUT into FAIRMOT.
void accout_on_frames(int n, const float (*rrr)[3], const float* tmpang, const float* angle) {
  ZQOPEN("LINEANG", 0, 0, 0, 12, "TEST", 6, 5);
  mf::write_lineang_header(12, n);
  for (int l = 0; l < n; ++l) mf::write_lineang_record(12, tmpang[l], angle[l]);
  HCLOSE(12, "LINEANG", "TEST", 6);
  ZQOPEN("LINEANG", 0, 1, 0, 12, "TEST", 6, 5);
  ZQOPEN("FAIRMOT", 0, 0, 0, 13, "TEST", 6, 5);
  ACCOUT(n, rrr);
  HCLOSE(13, "FAIRMOT", "TEST", 6);
  HCLOSE(12, "LINEANG", "TEST", 6);
}

// ---------------------------------------------------------------------------
TEST(Rotves, OrthogonalIdentityAtZeroAndBackRotationUndoes) {
  float R[3][3];
  build_rotves(0.0f, 0.0f, R);
  for (int i = 0; i < 3; ++i)
    for (int j = 0; j < 3; ++j) EXPECT_EQ(R[j][i], i == j ? 1.0f : 0.0f);
  const float angles[][2] = {{3.0f, 0.0f}, {0.0f, -5.0f}, {2.5f, 7.0f}, {-10.0f, 20.0f}};
  for (const auto& a : angles) {
    build_rotves(a[0], a[1], R);
    for (int i = 0; i < 3; ++i) {
      for (int j = 0; j < 3; ++j) {
        float dot = 0.0f;  // rows i and j
        for (int k = 0; k < 3; ++k) dot += R[k][i] * R[k][j];
        EXPECT_NEAR(dot, i == j ? 1.0f : 0.0f, 1e-6f);
      }
    }
  }
  // Trim alone turns about the y axis: R(1,3) = -sin(trim).
  build_rotves(30.0f, 0.0f, R);
  EXPECT_NEAR(R[2][0], -0.5f, 1e-6f);
  EXPECT_NEAR(R[0][2], 0.5f, 1e-6f);
}

TEST(Rotves, RotationAndBackIsTheIdentityOnTheResponseArrays) {
  vtest::clear_records();
  vtest::set_grid(3, 6.0f, 2.0f);
  HimemRecord& h = himem();
  build_rotves(4.0f, -6.0f, h.ROTVES);
  for (int d = 1; d <= 6; ++d)
    for (int i = 0; i < 3; ++i) h.response(d)[i] = {0.1f * d + i, -0.2f * d};
  rotate_response_triples(false);
  EXPECT_NE(h.SGRAO()[0], cf(0.1f, -0.2f));
  rotate_response_triples(true);
  for (int d = 1; d <= 6; ++d)
    for (int i = 0; i < 3; ++i) {
      EXPECT_NEAR(h.response(d)[i].real(), 0.1f * d + i, 1e-5f);
      EXPECT_NEAR(h.response(d)[i].imag(), -0.2f * d, 1e-5f);
    }
}

// ---------------------------------------------------------------------------
// A platform whose vessel type no hull family answers, with user RAOs: heave
// 1 + 0i at every frequency and heading, everything else 0.
class RaoPass : public qtest::ConsoleTest {
 protected:
  void SetUp() override {
    qtest::ConsoleTest::SetUp();
    answers(std::string(20, '\n'));  // the natural-period warning of a hull-less vessel
    init_case();
  }
  void init_case() {
    vtest::clear_records();
    reset_motion_stats();
    vessel_run::reset();
    hulls::reset_hull_families();
    TPCM& t = tpcm();
    t.SIMTYP = 14;
    t.ISPM = 6;
    t.VESTYP() = 7;
    t.SEMI_LIKE() = 0;
    t.AUXVSH() = 1;
    t.NUNTS = 1;
    t.IUNIT = 1;
    t.EDUNIT = 6;
    t.NEGSUM = 1;
    t.DEPTH = 1000.0f;
    t.DWATR = 1025.0f;
    t.DRAFT() = 20.0f;
    t.LWL() = 80.0f;
    t.BWL() = 60.0f;
    t.VKG() = 0.0f;
    t.NWP = 100;
    for (int i = 0; i < 100; ++i) t.T[i] = 3.0f + 0.25f * static_cast<float>(i);
    t.COSEXP = 2.0f;
    t.ANGSEC = 180.0f;
    t.NA = 6;
    t.SLPHT = 2.0f;
    t.NDIR = 1;
    t.NSEAHG = 1;
    t.NSEAHT = 1;
    t.WAVTYP = 2;
    t.SWHT[0] = 4.0f;
    t.SIGPD[0] = 10.0f;
    t.LDSP() = 1;
    t.IVESL() = 1;
    t.RACC()[0][0] = 10.0f;
    t.RACC()[0][1] = 5.0f;
    t.RACC()[0][2] = 20.0f;
    for (int d = 0; d < 6; ++d) t.MOTION[d] = 1;
    std::ofstream f("USERRAOS.txt");
    f << "2 2\n";
    for (float deg : {0.0f, 360.0f}) {
      f << deg << "\n";
      for (float w : {0.01f, 10.0f}) f << w << " 0 0 0 0 1 0 0 0 0 0 0 0\n";
    }
  }
  void TearDown() override {
    hulls::reset_hull_families();
    qtest::ConsoleTest::TearDown();
  }
  // One pass of "LINEANG" per heading: vertical lines (ANGLE 0).
  static void write_lineang(int passes, int nlin) {
    ZQOPEN("LINEANG", 0, 0, 0, 10, "TEST", 6, 5);
    for (int p = 0; p < passes; ++p) {
      mf::write_lineang_header(10, nlin);
      for (int l = 0; l < nlin; ++l) mf::write_lineang_record(10, 0.0f, 0.0f);
    }
    HCLOSE(10, "LINEANG", "TEST", 6);
  }
  // Both passes of a random-sea case with the user RAOs, trimmed 10 degrees,
  // the table given in the deck system (DECKUP 1) or the earth system (0).
  static void run_trimmed_user_raos(int deckup) {
    TPCM& t = tpcm();
    t.LRANDM = 1;
    t.TRIMDG() = 10.0f;
    t.DECKUP() = deckup;
    write_lineang(1, 1);
    VESL1();
    VESL2();
  }
};

TEST_F(RaoPass, FileSizesOfOneHeadingOnePointAndTheirHeader) {
  for (int random : {0, 1}) {
    init_case();
    tpcm().LRANDM = random;
    write_lineang(1, 1);
    VESL1();
    VESL2();
    ASSERT_EQ(wavcom().NRAO, 1);
    const std::string bytes = qtest::slurp("FAIRMOT");
    EXPECT_EQ(bytes.size(), 4u * (random ? 1825u : 1808u)) << random;
    EXPECT_EQ(bytes.substr(0, 4), std::string("\x00\x00\x00\x01", 4));
  }
}

TEST_F(RaoPass, ClearingAfterAPassWithPointStatisticsLeavesNoWordSet) {
  // Displacements, velocities and accelerations of two points: the point
  // tables are written through the statistics pass.
  TPCM& t = tpcm();
  t.LRANDM = 1;
  t.LACC() = 1;
  t.LVEL() = 1;
  t.IVESL() = 2;
  t.RACC()[1][0] = -30.0f;
  t.RACC()[1][2] = 5.0f;
  write_lineang(3, 2);  // one pass for each of the three kinds of motion
  VESL1();
  VESL2();
  HimemRecord& h = himem();
  // (Heave alone on vertical lines turns no hinge: that table stays zero.)
  for (int table : {h.LCNACC, h.LCNVEL, h.LCNDSP}) {
    int set = 0;
    for (float v : h.rl_span(table, kPointTable)) set += v != 0.0f ? 1 : 0;
    ASSERT_GT(set, 0) << table;
  }
  clear_vessel_work();
  const auto* w = reinterpret_cast<const std::uint32_t*>(&h);
  std::size_t set = 0;
  for (std::size_t i = 0; i < kHimemWords; ++i) set += w[i] != 0u ? 1 : 0;
  EXPECT_EQ(set, 0u);
}

TEST_F(RaoPass, HeaveOneFollowsTheSeaAndReachesTheMotionFile) {
  TPCM& t = tpcm();
  t.LRANDM = 1;
  write_lineang(1, 1);
  VESL1();
  VESL2();
  const HimemRecord& h = himem();
  const float m0 = h.rl(h.LCNWV);
  ASSERT_GT(m0, 0.0f);
  // Heave RAO 1: the heave variance is the sea's own zeroth moment, so the
  // significant heave amplitude 2 sqrt(m0) is half the significant height.
  const float heave_var = h.rl(LOCAT0(h.NHTNHD, h.MAXHT, 1, 1, 3, h.LCNMOT));
  EXPECT_FLOAT_EQ(heave_var, m0);
  EXPECT_NEAR(2.0f * std::sqrt(heave_var), 0.5f * t.SWHT[0], 0.05f * t.SWHT[0]);
  EXPECT_EQ(h.rl(LOCAT0(h.NHTNHD, h.MAXHT, 1, 1, 4, h.LCNMOT)), 0.0f);

  ZQOPEN("FAIRMOT", 0, 1, 0, 10, "TEST", 6, 5);
  std::int32_t nrao = 0;
  ASSERT_TRUE(mf::read_file_header(10, nrao));
  ASSERT_EQ(nrao, 1);
  mf::HeadingRecord hr;
  ASSERT_TRUE(mf::read_heading_record(10, hr));
  EXPECT_EQ(hr.RAOANG, 0.0f);
  EXPECT_TRUE(hr.LRAO);
  mf::HeadingHeader hh;
  ASSERT_TRUE(mf::read_heading_header(10, hh));
  EXPECT_EQ(hh.IRANFG, 1);
  EXPECT_EQ(hh.ISWLFG, 0);
  mf::PointRecord p;
  for (int i = 0; i < 100; ++i) {
    ASSERT_TRUE(mf::read_point_record(10, p));
    // Vertical line, tendon form without stretch: along the line -heave.
    EXPECT_NEAR(p.CQRZ.real(), -1.0f, 1e-6f);
    EXPECT_NEAR(std::abs(p.CQRX), 0.0f, 1e-6f);
  }
  mf::SeaStateRecord s;
  ASSERT_TRUE(mf::read_sea_state(10, s));
  EXPECT_FLOAT_EQ(s.CSEAHT, 4.0f * std::sqrt(m0));
  EXPECT_EQ(s.WRLRMS, 0.0f);
  mf::PointStats st;
  ASSERT_TRUE(mf::read_point_stats(10, st));
  EXPECT_NEAR(st.pair[4][0], std::sqrt(m0), 1e-5f * std::sqrt(m0));  // along the line
  EXPECT_NEAR(st.pair[3][0], 0.0f, 1e-6f);                            // normal to it
  float a, b;
  EXPECT_FALSE(mf::read_stat_pair(10, a, b));
  HCLOSE(10, "FAIRMOT", "TEST", 6);
}

TEST_F(RaoPass, TrimWithUserRaosInTheDeckSystemRotatesOnlyTheStatistics) {
  // Deck-vertical user RAOs: pages and statistics see the table as read; the
  // point motions get them turned back into the earth system.
  run_trimmed_user_raos(1);
  const HimemRecord& h = himem();
  EXPECT_FLOAT_EQ(h.rl(LOCAT0(h.NHTNHD, h.MAXHT, 1, 1, 3, h.LCNMOT)), h.rl(h.LCNWV));
  const float c = std::cos(10.0f / 57.295776f), sn = std::sin(10.0f / 57.295776f);
  // Back-rotated: heave 1 becomes (R^T)(0,0,1) = (sT cH, -sH, cT cH).
  EXPECT_NEAR(h.SGRAO()[0].real(), sn, 1e-6f);
  EXPECT_NEAR(h.HVRAO()[0].real(), c, 1e-6f);
}

TEST_F(RaoPass, TwoBodyCodeOutsideTheTwoBodyCasesStops) {
  tpcm().ISPM = 2;
  VESL1();
  EXPECT_EQ(stop_status([] { VESL2(); }), qio::kExitError);
}

// ---------------------------------------------------------------------------
// The point motions, read back from the yoke layout (vessel-frame values).
class PointMotions : public qtest::ConsoleTest {
 protected:
  void SetUp() override {
    qtest::ConsoleTest::SetUp();
    vtest::clear_records();
    vtest::set_grid(2, 6.0f, 2.0f);  // deep water: g k / w^2 = 1
    TPCM& t = tpcm();
    t.ISPM = 1;
    t.SIMTYP = 14;
    t.NEGSUM = 1;
    t.EDUNIT = 6;
    t.IUNIT = 1;
    t.DRAFT() = 20.0f;
    HimemRecord& h = himem();
    h.VTCRP = 4.0f;
    h.VTCRR = 6.0f;
    h.LSKIP = 1;
    h.LFRFLG = 4;
    wavcom().IRAO = 1;
    wavcom().NRAO = 1;
  }
  // Runs ACCOUT on one point with the six RAOs A and returns its x, y, z.
  void run(const cf (&a)[6], float x, float y, float z, cf (&out)[2][3]) {
    for (int d = 1; d <= 6; ++d)
      for (int i = 0; i < 2; ++i) himem().response(d)[i] = a[d - 1];
    const float rrr[1][3] = {{x, y, z}};
    ZQOPEN("YOKEMOT", 0, 0, 0, 13, "TEST", 6, 5);
    ACCOUT(1, rrr);
    HCLOSE(13, "YOKEMOT", "TEST", 6);
    ZQOPEN("YOKEMOT", 0, 1, 0, 13, "TEST", 6, 5);
    mf::HeadingHeader hh;
    ASSERT_TRUE(mf::read_heading_header(13, hh));
    for (int i = 0; i < 2; ++i) {
      for (int c = 0; c < 3; ++c) {
        float re = 0, im = 0;
        ASSERT_TRUE(mf::read_stat_pair(13, re, im));
        out[i][c] = {re, im};
      }
      float skip[6];
      for (int k = 0; k < 3; ++k) ASSERT_TRUE(mf::read_stat_pair(13, skip[2 * k], skip[2 * k + 1]));
    }
    HCLOSE(13, "YOKEMOT", "TEST", 6);
  }
};

TEST_F(PointMotions, RollAndYawMoveThePointRigidly) {
  const cf a(0.01f, 0.02f);
  const float x = 7.0f, y = -3.0f, z = 15.0f;
  cf o[2][3];
  run({0, 0, 0, a, 0, 0}, x, y, z, o);
  EXPECT_EQ(o[0][0], cf(0, 0));
  EXPECT_NEAR(o[0][1].real(), (-(z - 6.0f) * a).real(), 1e-6f);
  EXPECT_NEAR(o[0][2].imag(), (y * a).imag(), 1e-6f);
  run({0, 0, 0, 0, 0, a}, x, y, z, o);
  EXPECT_NEAR(o[0][0].real(), (-y * a).real(), 1e-6f);
  EXPECT_NEAR(o[0][1].imag(), (x * a).imag(), 1e-6f);
  EXPECT_EQ(o[0][2], cf(0, 0));
}

TEST_F(PointMotions, TranslationHasTheBitsOfTheComplexArithmeticInBothParts) {
  // All six motions at once, with full mantissas of mixed size, so that any
  // other grouping of the sums rounds differently.
  const cf a[6] = {{0.3713f, -1.2917e-2f}, {-2.0731e-3f, 0.81127f}, {1.4471f, 0.77213f},
                   {3.3919e-3f, -7.1171e-4f}, {-1.1123e-2f, 2.9717e-3f}, {6.6311e-4f, 4.1039e-3f}};
  const float x = 37.913f, y = -21.377f, z = 14.719f;
  cf o[2][3];
  run(a, x, y, z, o);
  const cf want[3] = {a[0] + (z - 4.0f) * a[4] - y * a[5], a[1] + x * a[5] - (z - 6.0f) * a[3],
                      a[2] + y * a[3] - x * a[4]};
  for (int i = 0; i < 2; ++i)
    for (int c = 0; c < 3; ++c) {
      EXPECT_EQ(qio::float_bits(o[i][c].real()), qio::float_bits(want[c].real())) << i << c;
      EXPECT_EQ(qio::float_bits(o[i][c].imag()), qio::float_bits(want[c].imag())) << i << c;
    }
}

TEST_F(PointMotions, PitchMovesThePointAndVelocityLeadsByAQuarterPeriod) {
  const cf a(0.01f, -0.02f);
  const float x = 7.0f, y = -3.0f, z = 15.0f;
  cf o[2][3];
  run({0, 0, 0, 0, a, 0}, x, y, z, o);
  for (int c = 0; c < 3; ++c) {
    const cf want = c == 0 ? (z - 4.0f) * a : (c == 1 ? cf(0, 0) : -x * a);
    EXPECT_NEAR(std::abs(o[0][c] - want), 0.0f, 1e-6f) << c;
  }
  himem().LFRFLG = 3;
  const cf heave(0.5f, 0.25f);
  run({0, 0, heave, 0, 0, 0}, x, y, z, o);
  for (int i = 0; i < 2; ++i) {
    const float w = wavcom().W[i];
    EXPECT_NEAR(std::abs(o[i][2] - cf(0.0f, w) * heave), 0.0f, 1e-6f) << i;
  }
}

TEST_F(PointMotions, AccelerationsCarryTheGravityOfTheTiltedAxes) {
  himem().LFRFLG = 2;
  const cf a(0.01f, 0.0f);
  cf o[2][3];
  run({0, 0, 0, 0, a, 0}, 0.0f, 0.0f, 4.0f, o);  // at the pitch centre: no rigid surge
  EXPECT_NEAR(o[0][0].real(), wavcom().G * 0.01f, 1e-6f);
  run({0, 0, 0, a, 0, 0}, 0.0f, 0.0f, 6.0f, o);  // at the roll centre
  EXPECT_NEAR(o[0][1].real(), -wavcom().G * 0.01f, 1e-6f);
}

TEST_F(PointMotions, RelativeMotionOfAHullFollowingTheWaveVanishes) {
  tpcm().LGAP = 1;
  himem().RAOANG[0] = 0.0f;
  cf o[2][3];
  run({cf(0, -1), 0, cf(1, 0), 0, 0, 0}, 0.0f, 0.0f, 20.0f, o);
  for (int i = 0; i < 2; ++i)
    for (int c = 0; c < 3; ++c) EXPECT_NEAR(std::abs(o[i][c]), 0.0f, 1e-6f);
}

TEST_F(PointMotions, SecondBodyShiftsItsMotionAndFormsTheHawserRelativeMotion) {
  // Towed barge (body code 3) on two vertical lines, heave 1: its own record
  // carries -ZR = heave times exp(i k CNTSEP cos b); the hawser end (point 2)
  // is the tug's record minus (x) or plus (z) the shifted barge motion.
  TPCM& t = tpcm();
  HimemRecord& h = himem();
  t.ISPM = 3;
  t.SIMTYP = 10;
  t.CNTSEP() = 30.0f;
  t.NEGSUM = 0;
  t.LODRAO = 1;
  h.LRAO[0] = 1;
  h.RAOANG[0] = 0.0f;
  h.IUNX = 10;
  for (int i = 0; i < 2; ++i)
    for (int d = 1; d <= 6; ++d) h.response(d)[i] = d == 3 ? cf(1, 0) : cf(0, 0);
  ZQOPEN("LINEANG", 0, 0, 0, 12, "TEST", 6, 5);
  mf::write_lineang_header(12, 2);
  for (int l = 0; l < 2; ++l) mf::write_lineang_record(12, 0.0f, 0.0f);
  HCLOSE(12, "LINEANG", "TEST", 6);
  ZQOPEN("TUGSTERN", 0, 0, 0, 10, "TEST", 6, 5);
  mf::write_heading_header(10, {});
  mf::PointRecord tug;
  tug.CQRX = {0.5f, 0.0f};
  tug.CQRZ = {2.0f, 0.0f};
  for (int i = 0; i < 2; ++i) qtest::write_point_record(10, tug);
  HCLOSE(10, "TUGSTERN", "TEST", 6);

  ZQOPEN("LINEANG", 0, 1, 0, 12, "TEST", 6, 5);
  ZQOPEN("TUGSTERN", 0, 1, 0, 10, "TEST", 6, 5);
  ZQOPEN("BARGEBOW", 0, 0, 0, 13, "TEST", 6, 5);
  ZQOPEN("SEMIRAO.qrpt", 1, 0, 0, 1, "TEST", 6, 5);
  const float rrr[2][3] = {{0, 0, 0}, {5, 0, 0}};
  ACCOUT(2, rrr);
  HCLOSE(1, "SEMIRAO.qrpt", "TEST", 6);
  HCLOSE(13, "BARGEBOW", "TEST", 6);
  HCLOSE(10, "TUGSTERN", "TEST", 6);
  HCLOSE(12, "LINEANG", "TEST", 6);

  ZQOPEN("BARGEBOW", 0, 1, 0, 13, "TEST", 6, 5);
  mf::HeadingHeader hh;
  ASSERT_TRUE(mf::read_heading_header(13, hh));
  for (int i = 0; i < 2; ++i) {
    mf::PointRecord r;
    ASSERT_TRUE(mf::read_point_record(13, r));
    const float phi = h.rl(h.LCNWK + i) * 30.0f;
    EXPECT_NEAR(std::abs(r.CQRZ - cf(std::cos(phi), std::sin(phi))), 0.0f, 1e-5f) << i;
    EXPECT_EQ(std::abs(r.CQRX), 0.0f);
  }
  mf::PointRecord extra;
  EXPECT_FALSE(mf::read_point_record(13, extra));  // the hawser end is not written
  HCLOSE(13, "BARGEBOW", "TEST", 6);

  // Page lines of the group: point 2's x and z amplitudes.
  std::ifstream in("SEMIRAO.qrpt");
  std::string line;
  int i = 0;
  while (std::getline(in, line) && i < 2) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (line.size() != 79 || line[14] != '/') continue;
    const float phi = h.rl(h.LCNWK + i) * 30.0f;
    EXPECT_NEAR(std::stof(line.substr(43, 7)), 0.5f, 1e-3f) << line;
    EXPECT_NEAR(std::stof(line.substr(67, 7)), std::sqrt(5.0f - 4.0f * std::cos(phi)), 1e-3f) << line;
    ++i;
  }
  EXPECT_EQ(i, 2);
}

// A group of two points on line-resolving bodies writes the first point's
// records at every period, then, after the group's pause, the second's; a
// stop at the pause leaves the first point's records only, and nothing of
// the second reaches the next run's file.
TEST_F(PointMotions, SecondPointRecordsFollowThePauseAndAStopThereDropsThem) {
  TPCM& t = tpcm();
  HimemRecord& h = himem();
  t.ISPM = 4;
  t.SIMTYP = 10;
  t.NEGSUM = 0;
  t.IUNIT = 6;
  const cf yaw(0.1f, 0.0f);
  for (int i = 0; i < 2; ++i)
    for (int d = 1; d <= 6; ++d) h.response(d)[i] = d == 1 ? cf(i + 1.0f, 0.0f) : (d == 6 ? yaw : cf(0, 0));
  const float rrr[2][3] = {{0, 0, 0}, {0, 10, 0}};
  const auto run = [&] {
    ZQOPEN("LINEANG", 0, 0, 0, 12, "TEST", 6, 5);
    mf::write_lineang_header(12, 2);
    for (int l = 0; l < 2; ++l) mf::write_lineang_record(12, 0.0f, 0.0f);  // vertical lines
    HCLOSE(12, "LINEANG", "TEST", 6);
    ZQOPEN("LINEANG", 0, 1, 0, 12, "TEST", 6, 5);
    ZQOPEN("FAIRMOT", 0, 0, 0, 13, "TEST", 6, 5);
    const int status = stop_status([&] { ACCOUT(2, rrr); });  // a stop closes every unit
    if (status == -1) {
      HCLOSE(13, "FAIRMOT", "TEST", 6);
      HCLOSE(12, "LINEANG", "TEST", 6);
    }
    return status;
  };
  // On a vertical line the normal is x, the transverse axis y, the line z
  // (downwards from the fairlead): item 1 is minus the surge of the point.
  const auto check = [&](int points) {
    ZQOPEN("FAIRMOT", 0, 1, 0, 13, "TEST", 6, 5);
    mf::HeadingHeader hh;
    ASSERT_TRUE(mf::read_heading_header(13, hh));
    for (int p = 0; p < points; ++p) {
      for (int i = 0; i < 2; ++i) {
        mf::PointRecord r;
        ASSERT_TRUE(mf::read_point_record(13, r)) << p << " " << i;
        const cf surge = cf(i + 1.0f, 0.0f) - rrr[p][1] * yaw;
        EXPECT_EQ(r.CQRX, -surge) << p << " " << i;
        EXPECT_EQ(r.CYRAOP, yaw);
        EXPECT_EQ(r.CQFLD_Y, cf(0, 0));
      }
    }
    mf::PointRecord extra;
    EXPECT_FALSE(mf::read_point_record(13, extra));
    HCLOSE(13, "FAIRMOT", "TEST", 6);
  };
  answers("\n");
  EXPECT_EQ(run(), -1);
  check(2);
  answers("");
  EXPECT_EQ(run(), qio::kExitEndOfInput);
  check(1);
  answers("\n");
  EXPECT_EQ(run(), -1);
  check(2);
}

// A tendon platform's two points on inclined lines at four frequencies, each
// with its own six motions: every record, squared amplitude and hinge angle
// is the rigid-body motion of its point resolved on its line's frame (axial
// item from the stretch per offset), formed here in double precision.
TEST_F(PointMotions, TendonPointsResolveOnTheirLineFramesAtEveryFrequency) {
  vtest::set_grid(4, 6.0f, 2.0f);
  TPCM& t = tpcm();
  HimemRecord& h = himem();
  t.ISPM = 6;
  t.SIMTYP = 14;
  pascom().DSTRECH_DX = -2.5e-4f;
  pascom().DSTRECH_DY = 1.5e-4f;
  using cd = std::complex<double>;
  cd a[4][6];
  for (int i = 0; i < 4; ++i) {
    for (int d = 0; d < 6; ++d) {
      const float s = d < 3 ? 1.0f : 0.01f;
      const cf v(s * (0.3f + 0.11f * static_cast<float>(i) - 0.07f * static_cast<float>(d)),
                 s * (0.05f * static_cast<float>(d) - 0.13f * static_cast<float>(i) + 0.02f));
      h.response(d + 1)[i] = v;
      a[i][d] = cd(v.real(), v.imag());
    }
  }
  const float rrr[2][3] = {{21.5f, -13.25f, 9.0f}, {-17.0f, 30.5f, 4.0f}};
  const float tmpang[2] = {0.7f, -2.1f}, angle[2] = {0.12f, 2.9f};
  accout_on_frames(2, rrr, tmpang, angle);

  const double deg = 57.295776;
  const int n = h.NARRAY;
  const auto near = [](cd want, cf got, const char* what, int p, int i) {
    const double tol = 1e-5 * (1.0 + std::abs(want));
    EXPECT_NEAR(got.real(), want.real(), tol) << what << " point " << p << " frequency " << i;
    EXPECT_NEAR(got.imag(), want.imag(), tol) << what << " point " << p << " frequency " << i;
  };
  ZQOPEN("FAIRMOT", 0, 1, 0, 13, "TEST", 6, 5);
  mf::HeadingHeader hh;
  ASSERT_TRUE(mf::read_heading_header(13, hh));
  for (int p = 0; p < 2; ++p) {
    const double sa = std::sin(static_cast<double>(angle[p])), ca = std::cos(static_cast<double>(angle[p]));
    const double el[3] = {sa * std::cos(static_cast<double>(tmpang[p])), sa * std::sin(static_cast<double>(tmpang[p])),
                          ca};
    const double len = std::hypot(el[0], el[1]);
    const double et[3] = {-el[1] / len, el[0] / len, 0.0};
    const double en[3] = {et[1] * el[2] - et[2] * el[1], et[2] * el[0] - et[0] * el[2], et[0] * el[1] - et[1] * el[0]};
    const double x = rrr[p][0], y = rrr[p][1], z = rrr[p][2];
    for (int i = 0; i < 4; ++i) {
      const cd* m = a[i];  // surge, sway, heave, roll, pitch, yaw
      const cd q[3] = {m[0] + (z - 4.0) * m[4] - y * m[5], m[1] + x * m[5] - (z - 6.0) * m[3],
                       m[2] + y * m[3] - x * m[4]};
      const cd r[3] = {m[3], m[4], m[5]};
      const auto dot = [](const double (&e)[3], const cd (&v)[3]) { return e[0] * v[0] + e[1] * v[1] + e[2] * v[2]; };
      const cd item[3] = {-dot(en, q), dot(et, q), -(el[2] * q[2]) - 2.5e-4 * q[0] + 1.5e-4 * q[1]};
      const cd rot[3] = {-dot(en, r), dot(et, r), -dot(el, r)};
      mf::PointRecord rec;
      ASSERT_TRUE(mf::read_point_record(13, rec)) << p << " " << i;
      near(item[0], rec.CQRX, "normal", p, i);
      near(item[1], rec.CQRY, "transverse", p, i);
      near(item[2], rec.CQRZ, "axial", p, i);
      near(rot[0], rec.CQFLD_X, "rotation x", p, i);
      near(rot[1], rec.CQFLD_Y, "rotation y", p, i);
      near(rot[2], rec.CQFLD_Z, "rotation z", p, i);
      for (int c = 0; c < 3; ++c) {
        // The hinge angles of both points; the first point's squared motions
        // (the second's lie under the first point's hinge angles).
        const double hinge = std::norm(rot[c]) * deg * deg;
        EXPECT_NEAR(h.rl(h.LACRAO + (3 + 3 * p + c) * n + i), hinge, 1e-5 * hinge) << p << " " << i << " " << c;
        if (p == 0) {
          const double sq = std::norm(item[c]);
          EXPECT_NEAR(h.rl(h.LACRAO + c * n + i), sq, 1e-5 * sq + 1e-12) << i << " " << c;
        }
      }
    }
  }
  mf::PointRecord extra;
  EXPECT_FALSE(mf::read_point_record(13, extra));
  HCLOSE(13, "FAIRMOT", "TEST", 6);
}

// The step gives the same bits whichever frequency loop it takes.  A tendon
// platform's two points on inclined lines, six frequencies of full-mantissa
// motions; each row runs the step once as the row sets it and once with the
// pages on, which only adds output and always takes the loop that also
// writes them.  The motion file and the words of the squared motions and
// hinge angles must agree bit for bit (a NaN with a NaN), and every page
// lists every period.
TEST_F(PointMotions, EveryLoopOfTheStepGivesTheBitsOfTheLoopThatWritesThePages) {
  const int nwp = 6;
  vtest::set_grid(nwp, 6.0f, 2.0f);
  TPCM& t = tpcm();
  HimemRecord& h = himem();
  pascom().DSTRECH_DX = -2.5e-4f;
  pascom().DSTRECH_DY = 1.5e-4f;
  const auto set_responses = [&] {
    for (int i = 0; i < nwp; ++i) {
      for (int d = 0; d < 6; ++d) {
        const float s = d < 3 ? 1.0f : 0.01f;
        const float a = 1.7f * static_cast<float>(i) + 0.9f * static_cast<float>(d) + 0.3f;
        h.response(d + 1)[i] = cf(s * std::sin(a), s * std::cos(1.3f * a));
      }
    }
  };
  const float rrr[2][3] = {{21.537f, -13.291f, 9.173f}, {-17.043f, 30.519f, 4.377f}};
  const float tmpang[2] = {0.7f, -2.1f}, angle[2] = {0.12f, 2.9f};
  const int words = 9 * h.NARRAY;  // first point's squares, hinge angles (or second point's squares)
  struct Outcome {
    std::string fairmot;
    std::vector<std::uint32_t> words;
  };
  const auto run = [&](bool pages, const char* row) {
    for (int k = 0; k < words; ++k) h.rl(h.LACRAO + k) = -1.0f;
    t.NEGSUM = pages ? 0 : 1;
    t.ALLRAO = pages ? 1 : 0;
    std::filesystem::remove("ACCPAGES.qrpt");
    if (pages) ZQOPEN("ACCPAGES.qrpt", 1, 0, 0, 1, "TEST", 6, 5);
    accout_on_frames(2, rrr, tmpang, angle);
    Outcome o{qtest::slurp("FAIRMOT"), {}};
    for (int k = 0; k < words; ++k) o.words.push_back(qio::float_bits(h.rl(h.LACRAO + k)));
    if (pages) {
      HCLOSE(1, "ACCPAGES.qrpt", "TEST", 6);
      // One line per period on the motion page, and on the hinge page.
      std::ifstream in("ACCPAGES.qrpt");
      std::string line;
      std::vector<float> periods;
      while (std::getline(in, line)) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (line.size() == 79 && line[14] == '/') periods.push_back(std::stof(line.substr(1, 6)));
      }
      const std::size_t lines = (h.LFRFLG == 4 ? 2 : 1) * nwp;
      EXPECT_EQ(periods.size(), lines) << row << ": pages list " << periods.size() << " periods";
      for (std::size_t k = 0; k < periods.size() && periods.size() == lines; ++k) {
        EXPECT_NEAR(periods[k], t.T[k % nwp], 1e-3f) << row << ": pages line " << k;
      }
    }
    return o;
  };
  struct Row {
    const char* name;
    void (*set)(TPCM&, HimemRecord&);
    bool pages;
  };
  const Row rows[] = {
      {"plain tendon platform", [](TPCM&, HimemRecord&) {}, false},
      {"pages on", [](TPCM&, HimemRecord&) {}, true},
      {"trim and heel",
       [](TPCM& c, HimemRecord& r) {
         c.TRIMDG() = 2.5f;
         c.HEELDG() = -4.0f;
         build_rotves(2.5f, -4.0f, r.ROTVES);
       },
       false},
      {"accelerations", [](TPCM&, HimemRecord& r) { r.LFRFLG = 2; }, false},
      {"velocities", [](TPCM&, HimemRecord& r) { r.LFRFLG = 3; }, false},
      {"motions relative to the wave", [](TPCM& c, HimemRecord&) { c.LGAP = 1; }, false},
      {"body that writes no line records",
       [](TPCM& c, HimemRecord&) {
         c.ISPM = 7;
         c.SIMTYP = 13;
       },
       false},
      // A rotation with an infinite and an undefined part has an infinite
      // amplitude, as the library's modulus gives it (the second and fifth
      // frequencies, one of each place in the pairs the step takes together).
      {"infinite and undefined pitch and yaw",
       [](TPCM&, HimemRecord& r) {
         constexpr float inf = std::numeric_limits<float>::infinity();
         constexpr float nan = std::numeric_limits<float>::quiet_NaN();
         r.response(5)[1] = cf(inf, nan);
         r.response(6)[4] = cf(nan, -inf);
       },
       false},
  };
  for (const Row& row : rows) {
    set_responses();
    t.ISPM = 6;
    t.SIMTYP = 14;
    t.TRIMDG() = t.HEELDG() = 0.0f;
    build_rotves(0.0f, 0.0f, h.ROTVES);
    t.LGAP = 0;
    h.LFRFLG = 4;
    row.set(t, h);
    const Outcome got = run(row.pages, row.name);
    const Outcome want = run(true, row.name);
    std::size_t at = 0;
    while (at < got.fairmot.size() && at < want.fairmot.size() && got.fairmot[at] == want.fairmot[at]) ++at;
    EXPECT_TRUE(got.fairmot == want.fairmot)
        << row.name << ": motion files of " << got.fairmot.size() << " and " << want.fairmot.size()
        << " bytes, first differing byte " << at;
    // An undefined value is undefined in both, whatever its sign bit: the
    // sign of a NaN that arithmetic makes is not portable (clang and gcc
    // differ), and the reports print any NaN alike.
    const auto nan = [](std::uint32_t b) { return (b & 0x7F800000u) == 0x7F800000u && (b & 0x007FFFFFu) != 0; };
    for (int k = 0; k < words; ++k) {
      if (got.words[k] == want.words[k] || (nan(got.words[k]) && nan(want.words[k]))) continue;
      ADD_FAILURE() << row.name << ": work word LACRAO + " << k << " has bits " << got.words[k] << ", not "
                    << want.words[k];
      break;
    }
  }
}

// A held motion file gives the usual case's records, taken together from
// any record on or read one by one, with the bits of the records of the loop
// that writes the pages (seven frequencies: the first, then pairs, and a
// last one alone when the take starts on an odd record).
TEST_F(PointMotions, HeldRecordsTakenTogetherHaveTheBitsOfTheRecordsOfThePageLoop) {
  constexpr int nwp = 7;
  vtest::set_grid(nwp, 6.0f, 2.0f);
  TPCM& t = tpcm();
  HimemRecord& h = himem();
  t.ISPM = 6;
  t.SIMTYP = 14;
  pascom().DSTRECH_DX = -2.5e-4f;
  pascom().DSTRECH_DY = 1.5e-4f;
  for (int i = 0; i < nwp; ++i) {
    for (int d = 0; d < 6; ++d) {
      const float s = d < 3 ? 1.0f : 0.01f;
      const float a = 1.3f * static_cast<float>(i) + 0.7f * static_cast<float>(d) + 0.1f;
      h.response(d + 1)[i] = cf(s * std::cos(a), s * std::sin(1.9f * a));
    }
  }
  const float rrr[2][3] = {{21.537f, -13.291f, 9.173f}, {-17.043f, 30.519f, 4.377f}};
  const float tmpang[2] = {0.7f, -2.1f}, angle[2] = {0.12f, 2.9f};
  mf::hold_working_files();
  // The records of the two points as the loop that writes the pages makes them.
  t.NEGSUM = 0;
  t.ALLRAO = 1;
  ZQOPEN("ACCPAGES.qrpt", 1, 0, 0, 1, "TEST", 6, 5);
  accout_on_frames(2, rrr, tmpang, angle);
  HCLOSE(1, "ACCPAGES.qrpt", "TEST", 6);
  mf::PointRecord want[2][nwp];
  ZQOPEN("FAIRMOT", 0, 1, 0, 13, "TEST", 6, 5);
  mf::HeadingHeader hh;
  ASSERT_TRUE(mf::read_heading_header(13, hh));
  for (auto& point : want) {
    for (mf::PointRecord& r : point) ASSERT_TRUE(mf::read_point_record(13, r));
  }
  HCLOSE(13, "FAIRMOT", "TEST", 6);

  // The usual case, without pages: each point's records read one by one up
  // to record `single`, the rest taken together.
  t.NEGSUM = 1;
  t.ALLRAO = 0;
  accout_on_frames(2, rrr, tmpang, angle);
  for (int single = 0; single <= 3; ++single) {
    ZQOPEN("FAIRMOT", 0, 1, 0, 13, "TEST", 6, 5);
    ASSERT_TRUE(mf::read_heading_header(13, hh));
    for (int p = 0; p < 2; ++p) {
      mf::PointRecord got[nwp];
      for (int i = 0; i < single; ++i) ASSERT_TRUE(mf::read_point_record(13, got[i]));
      ASSERT_TRUE(mf::take_point_records(13, nwp - single, got + single)) << single;
      for (int i = 0; i < nwp; ++i) {
        EXPECT_EQ(std::memcmp(&got[i], &want[p][i], sizeof got[i]), 0)
            << "point " << p << " frequency " << i << " after " << single << " records read one by one";
      }
    }
    HCLOSE(13, "FAIRMOT", "TEST", 6);
  }
}

// With forward speed the motions are met at the encounter frequency: a
// transfer equal to the encounter frequency of its own wave frequency gives,
// at every grid frequency w, a squared motion w^2 and a squared hinge angle
// (w in degrees)^2.  The loops leave the index words of the last frequency.
TEST_F(PointMotions, ForwardSpeedMapsMotionsAndHingeAnglesToTheGridFrequency) {
  vtest::set_grid(8, 6.0f, 1.0f);
  TPCM& t = tpcm();
  HimemRecord& h = himem();
  t.ISPM = 4;
  t.SIMTYP = 10;
  t.VFWD() = 1.0f;  // along the waves of heading 0: w_e = w - k
  h.RAOANG[0] = 0.0f;
  for (int i = 0; i < 8; ++i) {
    const double w = h.rl(h.LCNW + i), k = h.rl(h.LCNWK + i);
    const cf we(static_cast<float>(w - k), 0.0f);
    for (int d = 1; d <= 6; ++d) h.response(d)[i] = d == 3 || d == 4 ? we : cf(0, 0);
  }
  const float rrr[1][3] = {{0, 0, 6}};  // at the roll centre: roll moves it along z only
  const float level[1] = {0.0f};
  accout_on_frames(1, rrr, level, level);
  const double deg = 57.295776;
  for (int i = 0; i < 8; ++i) {
    const double w = h.rl(h.LCNW + i);
    EXPECT_EQ(h.rl(h.LACRAO + i), 0.0f) << i;
    EXPECT_NEAR(h.rl(h.LACRAO + 200 + i), w * w, 1e-5 * w * w) << i;
    EXPECT_NEAR(h.rl(h.LACRAO + 300 + i), w * w * deg * deg, 1e-5 * w * w * deg * deg) << i;
    EXPECT_EQ(h.rl(h.LACRAO + 400 + i), 0.0f) << i;
  }
  EXPECT_EQ(h.IW, 9);
  EXPECT_EQ(h.LW, h.LCNW + 7);
  EXPECT_EQ(h.LYA, h.LCNYAW + 7);
}

TEST_F(PointMotions, MoreThan149PointsAreRefusedBeforeAnyRecord) {
  static float many[150][3] = {};
  ZQOPEN("YOKEMOT", 0, 0, 0, 13, "TEST", 6, 5);
  answers("\n");
  EXPECT_EQ(stop_status([] { ACCOUT(150, many); }), qio::kExitError);
  HCLOSE(13, "YOKEMOT", "TEST", 6);
  EXPECT_EQ(qtest::slurp("YOKEMOT"), "");
  EXPECT_NE(screen().find("Too many motion-report points"), std::string::npos);
}

// A stop in the middle of a group (here its page lines lost on a full
// device) leaves on the motion file every record made before it, as record
// by record writing did, and nothing of that group reaches the next run's file.
TEST_F(PointMotions, AStopInsideAGroupKeepsItsRecordsAndLeavesNoneForTheNextRun) {
  if (!std::filesystem::exists("/dev/full")) GTEST_SKIP() << "no /dev/full here";
  vtest::set_grid(100, 3.0f, 0.25f);
  for (int d = 1; d <= 6; ++d)
    for (int i = 0; i < 100; ++i) himem().response(d)[i] = {0.01f * d, 0.0f};
  const float rrr[2][3] = {{1, 2, 3}, {4, 5, 6}};
  constexpr std::size_t kHeader = 4 * 5, kFrequency = 2 * 4 * 12;  // heading header; two yoke records
  TPCM& t = tpcm();
  t.NEGSUM = 0;
  t.ALLRAO = 1;
  std::filesystem::create_symlink("/dev/full", "PAGES.qrpt");
  ZQOPEN("YOKEMOT", 0, 0, 0, 13, "TEST", 6, 5);
  ZQOPEN("PAGES.qrpt", 1, 0, 0, 1, "TEST", 6, 5);
  EXPECT_EQ(stop_status([&] { ACCOUT(2, rrr); }), qio::kExitError);
  ASSERT_NE(errors().find("Write failure on file PAGES.qrpt"), std::string::npos);
  const std::size_t stopped = qtest::slurp("YOKEMOT").size();
  EXPECT_GT(stopped, kHeader);  // the page lines overflow the buffer well inside the loop
  EXPECT_LT(stopped, kHeader + 100 * kFrequency);
  EXPECT_EQ((stopped - kHeader) % kFrequency, 0u);

  t.NEGSUM = 1;
  ZQOPEN("YOKEMOT", 0, 0, 0, 13, "TEST", 6, 5);
  ACCOUT(2, rrr);
  HCLOSE(13, "YOKEMOT", "TEST", 6);
  EXPECT_EQ(qtest::slurp("YOKEMOT").size(), kHeader + 100 * kFrequency);
}

// ---------------------------------------------------------------------------
class Preparation : public RaoPass {
 protected:
  static void fake_driver(const float*, const float*) { ++driver_calls; }
  static inline int driver_calls = 0;
  void SetUp() override {
    RaoPass::SetUp();
    driver_calls = 0;
    old_ = auxprp::bind_line_driver(&fake_driver);
    TPCM& t = tpcm();
    t.TENSRF = 1;  // the line angle from the line state alone
    t.NLIN = 0;
  }
  void TearDown() override {
    auxprp::bind_line_driver(old_);
    RaoPass::TearDown();
  }
  auxprp::LineDriver old_ = nullptr;
  float zero_[150] = {};
};

TEST_F(Preparation, DepartureAngleInTheVesselFrame) {
  TPCM& t = tpcm();
  t.NLIN = 1;
  CatcomRecord& c = catcom();
  c.DTFDZF[0] = 1.0f;
  c.DTFDXF[0] = 1.0f;
  float angdpr[150] = {90.0f};
  auxprp::write_lineang(zero_, angdpr, zero_, 0.5f);
  ZQOPEN("LINEANG", 0, 1, 0, 12, "TEST", 6, 5);
  std::int32_t n = 0;
  ASSERT_TRUE(mf::read_lineang_header(12, n));
  EXPECT_EQ(n, 1);
  float tmpang = 0, angle = 0;
  ASSERT_TRUE(mf::read_lineang_record(12, tmpang, angle));
  EXPECT_NEAR(tmpang, 1.0707964f, 1e-6f);
  EXPECT_NEAR(angle, 1.5707964f + 0.7853982f, 1e-6f);
  HCLOSE(12, "LINEANG", "TEST", 6);
}

TEST_F(Preparation, PassCountsOfTheLineAngleFile) {
  struct Case {
    int lspred, na, lswell, lswel2, passes;
  };
  const Case cases[] = {{0, 8, 0, 0, 1}, {1, 8, 1, 1, 12}, {1, 0, 0, 0, 8}, {0, 0, 1, 0, 2}};
  for (const Case& c : cases) {
    TPCM& t = tpcm();
    t.LSPRED = c.lspred;
    t.NA = c.na;
    t.LSWELL = c.lswell;
    t.LSWEL2 = c.lswel2;
    t.NLIN = 0;
    auxprp::write_lineang(zero_, zero_, zero_, 0.0f);
    // NLIN 0: one word per pass, each 0.
    EXPECT_EQ(qtest::slurp("LINEANG"), std::string(4u * c.passes, '\0')) << c.na << " " << c.lswell;
  }
}

TEST_F(Preparation, WholeRunRestoresHeadingsAndSwitches) {
  TPCM& t = tpcm();
  t.LRANDM = 1;
  t.SEAHDG[0] = 30.0f;
  t.WAVHDG[0] = 77.0f;
  t.CURHDG = 40.0f;
  t.WNDHDG = 50.0f;
  t.SWLHDG = 60.0f;
  t.SWLHDG2 = 70.0f;
  t.VGLDIR() = 80.0f;
  t.NEGSUM = 0;
  t.IPLOTS = 2;
  t.IUNIT = 1;
  t.IVESL() = 0;
  t.LDSP() = 1;
  const float vesloc[3] = {0.0f, 0.0f, 0.5f};
  AUXPRP(zero_, zero_, zero_, false, vesloc);
  EXPECT_EQ(driver_calls, 1);
  EXPECT_EQ(t.SEAHDG[0], 30.0f);
  EXPECT_EQ(t.WAVHDG[0], 77.0f);
  EXPECT_EQ(t.CURHDG, 40.0f);
  EXPECT_EQ(t.WNDHDG, 50.0f);
  EXPECT_EQ(t.SWLHDG, 60.0f);
  EXPECT_EQ(t.SWLHDG2, 70.0f);
  EXPECT_EQ(t.VGLDIR(), 80.0f);
  EXPECT_EQ(t.NEGSUM, 0);
  EXPECT_EQ(t.IPLOTS, 2);
  EXPECT_EQ(t.LFORCE, 1);
  EXPECT_EQ(t.LODRAO, 1);
  // The run was made at the sea heading seen from the vessel.
  EXPECT_NEAR(himem().RAOANG[0], 30.0f - 0.5f * 57.295776f, 1e-4f);
  EXPECT_FALSE(std::filesystem::exists("SEMIRAO.plt"));
}

// A spread sea without swell whose mean heading, seen from the vessel, lies
// a hair below a full turn: the heading list holds the mean heading (360
// after reduction) and the spreading direction on it (0) as two entries,
// NA + 2 in all, one more than a swell-less count of directions; the
// line-angle file has a pass for each, so the point motions of every heading
// are written and the pass ends without a file error.
TEST_F(Preparation, SpreadSeaWithoutSwellJustBelowAFullTurnRunsEveryHeading) {
  TPCM& t = tpcm();
  t.LRANDM = 1;
  t.LSPRED = 1;
  t.LSWELL = 0;
  t.LSWEL2 = 0;
  t.SEAHDG[0] = 0.0f;
  t.IVESL() = 0;
  t.LDSP() = 1;
  const float vesloc[3] = {0.0f, 0.0f, 1.0e-8f};
  EXPECT_EQ(stop_status([&] { AUXPRP(zero_, zero_, zero_, false, vesloc); }), -1) << screen();
  EXPECT_EQ(wavcom().NRAO, t.NA + 2);
  EXPECT_GE(auxprp::lineang_pass_count(), wavcom().NRAO);
  EXPECT_EQ(screen().find("End of file or related file error"), std::string::npos);
}

TEST_F(Preparation, AnUnsetLineDriverStops) {
  auxprp::bind_line_driver(nullptr);
  const float vesloc[3] = {};
  EXPECT_EQ(stop_status([&] { AUXPRP(zero_, zero_, zero_, false, vesloc); }), qio::kExitError);
}

}  // namespace

namespace {

// A tow: the tug's run, then the barge's run that reads the tug's file; two
// swells and no random sea give 2 x 2 sea-state groups in all three files.
TEST_F(RaoPass, TwoBodiesWithASecondSwellWriteFourSeaStatesInEachFile) {
  const int nwp = 5;
  auto prepare = [&](int ispm, const char* table) {
    init_case();
    TPCM& t = tpcm();
    t.SIMTYP = 10;
    t.ISPM = ispm;
    t.NWP = nwp;
    for (int i = 0; i < nwp; ++i) t.T[i] = 6.0f + 2.0f * static_cast<float>(i);
    t.LRANDM = 0;
    t.LSWELL = 1;
    t.LSWEL2 = 1;
    t.LSWLOK = 0;
    t.SWLTYP = 2;
    t.SWELHT = 2.0f;
    t.SWELPD = 10.0f;
    t.SWLHDG = 0.0f;
    t.SWLTYP2 = 2;
    t.SWELHT2 = 1.0f;
    t.SWELPD2 = 12.0f;
    t.SWLHDG2 = 90.0f;
    t.WAVHDG[0] = 0.0f;
    t.IVESL() = 2;
    t.RACC()[1][0] = -10.0f;
    std::filesystem::copy_file("USERRAOS.txt", table, std::filesystem::copy_options::overwrite_existing);
    write_lineang(3, 2);
  };
  prepare(2, "UTUGSRAO.txt");
  VESL1();
  VESL2();
  const int nrao = wavcom().NRAO;
  ASSERT_EQ(nrao, 2);
  prepare(3, "UBARGRAO.txt");
  VESL1();
  VESL2();
  const std::size_t body = 4u * (1 + nrao * (2 + 5 + 18 * nwp) + 4 * (7 + 10));
  EXPECT_EQ(qtest::slurp("TUGSTERN").size(), body);
  EXPECT_EQ(qtest::slurp("BARGEBOW").size(), body);
  EXPECT_EQ(qtest::slurp("RELMOT").size(), 4u * 4 * 10);
}

}  // namespace

namespace {

// A hull family whose forces are a unit heave force and whose RAOs are a
// unit heave, recording the heave force it was given.
cf seen_heave_force;
void trim_chr() {
  himem().WH = himem().WP = himem().WR = 0.6f;
}
void trim_frc(int& pass) {
  if (pass != 5) return;
  for (int i = 0; i < tpcm().NWP; ++i)
    for (int d = 1; d <= 6; ++d) himem().response(d)[i] = d == 3 ? cf(1, 0) : cf(0, 0);
}
void trim_rao() {
  seen_heave_force = himem().HVRAO()[0];
  for (int i = 0; i < tpcm().NWP; ++i)
    for (int d = 1; d <= 6; ++d) himem().response(d)[i] = d == 3 ? cf(1, 0) : cf(0, 0);
}
void trim_none() {}

TEST_F(RaoPass, TrimWithComputedRaosRotatesPagesAndStatisticsButNotTheHullInput) {
  hulls::HullCalls c;
  c.name = "trim";
  c.characterize = &trim_chr;
  c.forces = &trim_frc;
  c.raos = &trim_rao;
  c.summary = &trim_none;
  c.motion_page = &trim_none;
  hulls::bind_hull_family(hulls::HullSlot::kSemiLike, c);
  TPCM& t = tpcm();
  t.VESTYP() = 5;
  t.SEMI_LIKE() = 1;
  t.AUXVSH() = 0;
  t.LRANDM = 1;
  t.TRIMDG() = 10.0f;
  t.HEELDG() = 5.0f;
  write_lineang(1, 1);
  VESL1();
  VESL2();
  const HimemRecord& h = himem();
  // The hull's RAO step gets its own forces back unrotated.
  EXPECT_NEAR(seen_heave_force.real(), 1.0f, 1e-6f);
  // Force and motion statistics see the rotated heave: (R (0,0,1))_z = cT cH.
  const float ct = std::cos(10.0f / 57.295776f), ch = std::cos(5.0f / 57.295776f);
  const float m0 = h.rl(h.LCNWV);
  EXPECT_NEAR(h.rl(LOCAT0(h.NHTNHD, h.MAXHT, 1, 1, 3, h.LCNMOT)), ct * ch * ct * ch * m0, 1e-5f * m0);
  EXPECT_NEAR(h.rl(LOCAT0(h.NHTNHD, h.MAXHT, 1, 1, 3, h.LCNFTQ)), ct * ch * ct * ch * m0, 1e-5f * m0);
  // The point motions (and what the pass leaves) are the RAOs rotated back.
  EXPECT_NEAR(h.HVRAO()[0].real(), 1.0f, 1e-6f);
  EXPECT_NEAR(std::abs(h.SGRAO()[0]), 0.0f, 1e-6f);
}

TEST_F(RaoPass, QuenchRemovesHeaveRollPitchOfComputedRaosOnly) {
  hulls::HullCalls c;
  c.name = "trim";
  c.characterize = &trim_chr;
  c.forces = &trim_frc;
  c.raos = &trim_rao;
  c.summary = &trim_none;
  c.motion_page = &trim_none;
  hulls::bind_hull_family(hulls::HullSlot::kSemiLike, c);
  for (int auxvsh : {0, 1}) {
    init_case();
    hulls::bind_hull_family(hulls::HullSlot::kSemiLike, c);
    TPCM& t = tpcm();
    t.VESTYP() = 5;
    t.SEMI_LIKE() = 1;
    t.AUXVSH() = auxvsh;
    t.LRANDM = 1;
    pascom().QUASQUENCH = 1;
    write_lineang(1, 1);
    VESL1();
    VESL2();
    const HimemRecord& h = himem();
    const float m0 = h.rl(h.LCNWV);
    const float heave_var = h.rl(LOCAT0(h.NHTNHD, h.MAXHT, 1, 1, 3, h.LCNMOT));
    if (auxvsh == 0) {
      EXPECT_EQ(h.HVRAO()[0], cf(0, 0));
      EXPECT_EQ(heave_var, 0.0f);
    } else {
      EXPECT_EQ(h.HVRAO()[0], cf(1, 0));  // the user table is left whole
      EXPECT_FLOAT_EQ(heave_var, m0);
    }
  }
}

TEST_F(RaoPass, TrimWithUserRaosInTheEarthSystemRotatesEverything) {
  run_trimmed_user_raos(0);
  const HimemRecord& h = himem();
  const float ct = std::cos(10.0f / 57.295776f), st = std::sin(10.0f / 57.295776f);
  const float m0 = h.rl(h.LCNWV);
  EXPECT_NEAR(h.rl(LOCAT0(h.NHTNHD, h.MAXHT, 1, 1, 3, h.LCNMOT)), ct * ct * m0, 1e-5f * m0);
  // R (0, 0, 1) = (-sT, cT sH, cT cH) with no heel.
  EXPECT_NEAR(h.SGRAO()[0].real(), -st, 1e-6f);
  EXPECT_NEAR(h.HVRAO()[0].real(), ct, 1e-6f);
}

}  // namespace

namespace {

// The top angle from the line tables: the middle layer, or the layered
// tables of a tension-leg case, at the line's distance; an excluded line
// (type plus 1024) uses the tables of its type.
TEST_F(Preparation, TopAngleFromTheLineTablesOfTheLinesType) {
  struct Case {
    int legtlp;
  };
  for (const Case c : {Case{1}, Case{0}}) {
    reset_line_tables();
    TPCM& t = tpcm();
    t.TENSRF = 0;
    t.SIMTYP = 14;
    t.LEGTLP = c.legtlp;
    t.NLIN = 1;
    t.NLAYER = 1;
    t.NUMTAB() = 3;
    LINCOM.MIDLYR = 1;
    LINCOM.LINEID[0] = 2 + 1024;
    const float sep[3] = {100.0f, 200.0f, 300.0f}, top[3] = {0.1f, 0.2f, 0.3f};
    for (int r = 0; r < 3; ++r) {
      LINCOM.SEPVES[1][0][r] = sep[r];
      LINCOM.TOPANG[1][0][r] = top[r];
    }
    float ranchr[150] = {250.0f};
    auxprp::write_lineang(ranchr, zero_, zero_, 0.0f);
    ZQOPEN("LINEANG", 0, 1, 0, 12, "TEST", 6, 5);
    std::int32_t n = 0;
    float tmpang = 0, angle = 0;
    ASSERT_TRUE(mf::read_lineang_header(12, n));
    ASSERT_TRUE(mf::read_lineang_record(12, tmpang, angle));
    HCLOSE(12, "LINEANG", "TEST", 6);
    EXPECT_NEAR(angle, 0.25f + 1.5707964f, 1e-6f) << c.legtlp;
    EXPECT_EQ(LINCOM.ITYP, 2);
  }
}

}  // namespace

namespace {

TEST_F(RaoPass, SlowDriftRunComputesWithoutAnyFile) {
  TPCM& t = tpcm();
  t.SIMTYP = 16;
  t.LRANDM = 1;
  VESL1();
  VESL2();
  EXPECT_FALSE(std::filesystem::exists("FAIRMOT"));
  const HimemRecord& h = himem();
  EXPECT_GT(h.rl(LOCAT0(h.NHTNHD, h.MAXHT, 1, 1, 3, h.LCNMOT)), 0.0f);
  EXPECT_EQ(screen().find("Computing driving forces"), std::string::npos);
}

}  // namespace
