// Current force coefficients: the printed check values of the built-in sets,
// the cylindrical-bow model, the refusal of the tanker models this edition
// cannot evaluate, their interpolation over test tables, and the simple models.
#include "envloads/current_coefficients.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <fstream>
#include <string>

#include "envloads/run_context.h"
#include "envloads/sines.h"
#include "envloads/tanker_current.h"
#include "envloads/user_tables.h"
#include "session/case_record.h"
#include "support/console_fixture.h"
#include "support/numbers.h"
#include "sysutl/units.h"

namespace {

constexpr float kDeg = 1.0f / 57.295776f;
using qtest::kPiF;

class CurrentCoefficientTest : public qtest::ConsoleTest {
 protected:
  void SetUp() override {
    ConsoleTest::SetUp();
    reset_case_record();
    envl::reset_envloads_run();
    envl::set_tanker_current_tables(nullptr);
  }
  void TearDown() override {
    envl::set_tanker_current_tables(nullptr);
    ConsoleTest::TearDown();
  }
  // Component k by code c in all fields.
  static float cf(int k, int code, float angle, float loaded = 100.0f, float bow = 0.0f, float hoverd = 1.0f,
                  float lwl = 1.0f, float bwl = 1.0f, float xa = 1.0f, float ya = 1.0f, float xarm = 0.0f,
                  float yarm = 0.0f) {
    TRIGLD(angle);
    return CRNTCF(k, 273 * code, loaded, bow, hoverd, angle, xa, ya, xarm, yarm, lwl, bwl, 6, 1, 14);
  }
};

// Series of one printed set evaluated directly in double precision.
double direct(const CoefTable& t, int k, double deg) {
  const double th = deg * 3.14159265358979 / 180.0;
  double v = k == 1 ? t[0][0] : 0.0;
  for (int n = 1; n <= 10; ++n) v += k == 1 ? t[0][n] * std::cos(n * th) : t[k - 1][n - 1] * std::sin(n * th);
  return v;
}

TEST_F(CurrentCoefficientTest, SeriesValuesOfThePrintedSets) {
  using namespace envl::current_tables;
  const struct {
    const CoefTable* set;
    float deg;
    double x, y, n;
  } cases[] = {
      {&CNV105, 0, -0.06271, 0, 0},          {&CNV105, 30, 0.00666, -1.62338, -0.34344},
      {&CNV105, 90, -0.00163, -3.30250, 0.12362}, {&CNV105, 150, 0.19043, -1.20362, 0.31146},
      {&CNV105, 180, 0.09181, 0, 0},         {&CNV600, 0, -0.07901, 0, 0},
      {&CNV600, 30, 0.04611, -0.24511, -0.04951}, {&CNV600, 90, 0.00584, -0.58709, 0.01864},
      {&CNV600, 150, 0.01632, -0.25066, 0.07070}, {&CNV600, 180, 0.09168, 0, 0},
      {&LCY11, 0, -0.07868, 0, 0},           {&LCY11, 30, 0.20047, -1.32430, -0.24503},
      {&LCY11, 90, 0.15082, -2.52930, 0.13082},   {&LCY11, 150, 0.09031, -1.06190, 0.33745},
      {&LCY11, 180, 0.00272, 0, 0},
  };
  for (const auto& c : cases) {
    TRIGLD(c.deg * kDeg);
    const double expected[3] = {c.x, c.y, c.n};
    for (int k = 1; k <= 3; ++k) {
      EXPECT_NEAR(series(*c.set, k), expected[k - 1], 6e-5) << c.deg << " component " << k;
      EXPECT_NEAR(direct(*c.set, k, c.deg), expected[k - 1], 6e-5) << c.deg << " component " << k;
    }
    if (c.deg == 0.0f) {
      EXPECT_EQ(series(*c.set, 2), 0.0f);
      EXPECT_EQ(series(*c.set, 3), 0.0f);
    }
  }
}

TEST_F(CurrentCoefficientTest, ExtremeCylindricalBowScalesTheXForce) {
  EXPECT_NEAR(cf(1, 5, 150 * kDeg, 40.0f, 0.7f, 3.0f, 250.0f, 50.0f), 5.0 * 0.09031, 5 * 6e-5);
  EXPECT_NEAR(cf(2, 5, 150 * kDeg, 40.0f, 0.7f, 3.0f, 250.0f, 50.0f), -1.06190, 6e-5);
  EXPECT_NEAR(cf(3, 5, 150 * kDeg, 40.0f, 0.7f, 3.0f, 250.0f, 50.0f), 0.33745, 6e-5);
  EXPECT_EQ(cf(2, 5, 0.0f), 0.0f);
  EXPECT_EQ(cf(3, 5, 0.0f), 0.0f);
}

TEST_F(CurrentCoefficientTest, TankerModelsThisEditionLacksAreRefused) {
  const struct {
    int code;
    const char* text;
  } cases[] = {
      {6,
       "\n ++> Fatal Warning: Current force model (LCBARG) on page 10 is 6,\n"
       "     \"OCIMF Tanker '77\", for the x force;\n"
       "     it must be a model this edition can evaluate: it lacks the coefficient sets\n"
       "     CNV110 to CNV300, CYL105 to CYL300.\n"},
      {4,
       "\n ++> Fatal Warning: Current force model (LCBARG) on page 10 is 4,\n"
       "     \"NSMB Tanker '91\", for the x force;\n"
       "     it must be a model this edition can evaluate: it lacks the coefficient sets\n"
       "     LWB105 to LWB44, LNB105 to LNB44, BWB105 to BWB30, BNB105 to BNB30, BLST44.\n"},
      {15,
       "\n ++> Fatal Warning: Current force model (LCBARG) on page 10 is 15,\n"
       "     \"NSMB Tanker '91\", for the x force;\n"
       "     it must be a model this edition can evaluate: it lacks the coefficient sets\n"
       "     LWB105 to LWB44, LNB105 to LNB44, BWB105 to BWB30, BNB105 to BNB30, BLST44.\n"},
  };
  for (const auto& c : cases) {
    clear_screen_text();
    EXPECT_EQ(stop_status([&] { cf(1, c.code, 0.3f); }), 1);
    EXPECT_EQ(screen(), c.text);
    clear_screen_text();
    EXPECT_EQ(stop_status([&] { envl::check_current_models(273 * c.code, 6); }), 1);
    EXPECT_EQ(screen(), c.text);
  }
  // The pre-run check names the first field that cannot be evaluated.
  clear_screen_text();
  EXPECT_EQ(stop_status([] { envl::check_current_models(0x457, 6); }), 1);
  EXPECT_EQ(screen().find("page 10 is 5"), std::string::npos);
  EXPECT_NE(qio::unwrapped(screen()).find("page 10 is 4, \"NSMB Tanker '91\", for the yaw moment;"),
            std::string::npos)
      << screen();
  // Models that need no missing set pass.
  EXPECT_EQ(stop_status([] { envl::check_current_models(0x573, 6); }), -1);
}

// A complete set of test tables: each holds the constants (x0, y1) as its
// a0 and b1 (and 0.1 y1 as the yaw b1), so a coefficient at 90 degrees shows
// which tables and weights were used.
class TankerInterpolationTest : public CurrentCoefficientTest {
 protected:
  static constexpr int kSets = 40;
  CoefTable tables_[kSets] = {};
  float blstmn_[11] = {};
  int used_ = 0;
  envl::TankerCurrentTables set_ = {};

  const CoefTable* make(float x0, float y1) {
    CoefTable& t = tables_[used_++];
    t[0][0] = x0;
    t[1][0] = y1;
    t[2][0] = 0.1f * y1;
    return &t;
  }
  void SetUp() override {
    CurrentCoefficientTest::SetUp();
    // OCIMF: cnv level value 10 + k, cyl 20 + k (x); y the same for both.
    for (int k = 0; k < 6; ++k) {
      set_.cnv[k] = make(10.0f + k, -(1.0f + k));
      set_.cyl[k] = make(20.0f + k, -(1.0f + k));
      set_.lwb[k] = make(100.0f + k, -(10.0f + k));
      set_.lnb[k] = make(200.0f + k, -(20.0f + k));
    }
    for (int k = 0; k < 5; ++k) {
      set_.bwb[k] = make(300.0f + k, -(30.0f + k));
      set_.bnb[k] = make(400.0f + k, -(40.0f + k));
    }
    set_.blst44 = make(500.0f, -50.0f);
    blstmn_[0] = 600.0f;
    set_.blstmn = blstmn_;
    set_.lcy11 = &envl::current_tables::LCY11;
    envl::set_tanker_current_tables(&set_);
  }
};

TEST_F(TankerInterpolationTest, OcimfDepthAndBow) {
  const float q = kPiF / 2;
  // Depth: below the first level, one third of the way from 1.5 to 3.0, beyond the last.
  EXPECT_NEAR(cf(2, 6, q, 0, 0, 1.0f), -1.0, 1e-5);
  EXPECT_NEAR(cf(2, 6, q, 0, 0, 2.0f), -(4.0 + 1.0 / 3.0), 1e-5);
  EXPECT_NEAR(cf(2, 6, q, 0, 0, 8.0f), -6.0, 1e-5);
  EXPECT_NEAR(cf(3, 6, q, 0, 1.0f, 2.0f), -0.1 * (4.0 + 1.0 / 3.0), 1e-5);  // bow does not change y or yaw
  // Bow: x halfway between the conventional and cylindrical sets, times LWL/BWL.
  EXPECT_NEAR(cf(1, 6, q, 0, 0.5f, 1.15f, 6.0f, 2.0f), 3.0 * ((11.0 + 21.0) / 2.0 + (12.0 + 22.0) / 2.0) / 2.0, 1e-3);
  EXPECT_NEAR(cf(1, 6, q, 0, 0.0f, 1.15f), (11.0 + 12.0) / 2.0, 1e-4);
}

TEST_F(TankerInterpolationTest, NsmbLoadDepthAndMeanBallastCurve) {
  const float q = kPiF / 2;
  // D = L 0.01 HOVERD; 100 % load uses the loaded sets, 40 % the ballast sets.
  EXPECT_NEAR(cf(2, 4, q, 100.0f, 0.0f, 1.0f), -10.0, 1e-4);
  EXPECT_NEAR(cf(2, 4, q, 40.0f, 1.0f, 2.0f), -40.0, 1e-4);           // D = 0.8
  EXPECT_NEAR(cf(2, 4, q, 70.0f, 0.0f, 1.0f), -(10.0 + 30.0) / 2, 1e-4);  // D = 0.7: the mean
  EXPECT_NEAR(cf(2, 4, q, 20.0f, 0.0f, 1.0f), -30.0 - (30.0 - 10.0) / 3.0, 1e-4);
  // D = 50 % x 2.2 = 1.1: the 1.1 level.
  EXPECT_NEAR(cf(2, 4, q, 50.0f, 0.0f, 2.2f), (-(11.0) * 1.0 + -(31.0) * 5.0) / 6.0, 1e-3);
  // Code 15: x of the ballast sets replaced by the mean curve up to 3.0.
  EXPECT_NEAR(cf(1, 15, q, 40.0f, 0.0f, 2.5f), 600.0, 1e-3);  // D = 1.0
  EXPECT_NEAR(cf(1, 4, q, 40.0f, 0.0f, 2.5f), 300.0, 1e-3);
  EXPECT_NEAR(cf(2, 15, q, 40.0f, 0.0f, 2.5f), cf(2, 4, q, 40.0f, 0.0f, 2.5f), 1e-5);
  // Above 4.4 the x coefficient stays at the 4.4 level, code 15 alike.
  EXPECT_NEAR(cf(1, 4, q, 100.0f, 0.0f, 5.0f), 105.0, 1e-3);
  EXPECT_NEAR(cf(1, 4, q, 100.0f, 0.0f, 9.0f), 105.0, 1e-3);
  EXPECT_NEAR(cf(1, 15, q, 40.0f, 0.0f, 20.0f), 500.0, 1e-3);
  // y goes on to the deep-water level 6.0 (OCIMF 6.00 loaded, BLST44 ballast).
  EXPECT_NEAR(cf(2, 4, q, 100.0f, 0.0f, 5.2f), -15.0 + (-6.0 + 15.0) * 0.5, 1e-3);
  EXPECT_NEAR(cf(2, 4, q, 100.0f, 0.0f, 7.0f), -6.0, 1e-4);
  EXPECT_NEAR(cf(2, 4, q, 40.0f, 0.0f, 20.0f), -50.0, 1e-4);
  EXPECT_EQ(cf(2, 4, 0.0f, 70.0f, 0.3f, 3.0f), 0.0f);
}

TEST_F(TankerInterpolationTest, MeanCurveInTheXFieldOnly) {
  // 15 in the x field, 4 in the y and yaw fields (0x44F).
  const float q = kPiF / 2;
  TRIGLD(q);
  const float x = CRNTCF(1, 0x44F, 40.0f, 0.0f, 2.5f, q, 1, 1, 0, 0, 1, 1, 6, 1, 14);
  const float y = CRNTCF(2, 0x44F, 40.0f, 0.0f, 2.5f, q, 1, 1, 0, 0, 1, 1, 6, 1, 14);
  EXPECT_NEAR(x, 600.0, 1e-3);
  EXPECT_NEAR(y, cf(2, 4, q, 40.0f, 0.0f, 2.5f), 1e-6);
}

TEST_F(CurrentCoefficientTest, BargeAndCylinder) {
  EXPECT_NEAR(cf(1, 7, 0.0f), -1.0, 1e-7);
  EXPECT_EQ(cf(2, 7, 0.0f), 0.0f);
  EXPECT_NEAR(cf(3, 7, 0.0f, 0, 0, 1, 4.0f, 1, 1, 1, 2.0f), 0.5, 1e-7);
  EXPECT_NEAR(cf(1, 3, 0.0f, 0, 0, 1, 4.0f, 1, 2.0f, 3.0f, 1.5f), -1.0, 1e-6);
  EXPECT_NEAR(cf(3, 3, 0.0f, 0, 0, 1, 4.0f, 1, 2.0f, 3.0f, 1.5f), 1.5 * 2.0 / (3.0 * 4.0), 1e-6);
  const float a = 2.4f;
  // No head-on area: -cos; no beam-on area: -sin, and x becomes -cos |cos|.
  EXPECT_NEAR(cf(1, 3, a, 0, 0, 1, 1, 1, 0.0f, 3.0f), -std::cos(a), 1e-6);
  EXPECT_NEAR(cf(2, 3, a, 0, 0, 1, 1, 1, 2.0f, 0.0f), -std::sin(a), 1e-6);
  EXPECT_NEAR(cf(1, 3, a, 0, 0, 1, 1, 1, 2.0f, 0.0f), -std::cos(a) * std::abs(std::cos(a)), 1e-6);
  EXPECT_NEAR(cf(3, 3, a, 0, 0, 1, 5.0f, 1, 2.0f, 0.0f, 0.5f, 1.0f), (0.5 * std::cos(a) - std::sin(a)) / 5.0, 1e-6);
}

TEST_F(CurrentCoefficientTest, CaseTableAndUserFile) {
  LOWCOF& w = lowcof();
  w.NUCRPT = 2;
  w.UCRANG[0] = 0;
  w.UCRANG[1] = 150;
  w.UCRCX[0] = -1;
  w.UCRCX[1] = 0.5f;
  w.UCRCY[0] = 0;
  w.UCRCY[1] = -1.5f;
  EXPECT_NEAR(cf(1, 1, -30 * kDeg), -0.7, 1e-5);
  EXPECT_NEAR(cf(2, 1, -30 * kDeg), 0.3, 1e-5);
  EXPECT_NEAR(cf(2, 1, 170 * kDeg), -1.7, 1e-4);  // extrapolated past 150
  EXPECT_NEAR(cf(1, 1, kPiF), 0.8, 1e-4);
  w.NUCRPT = 0;
  EXPECT_EQ(stop_status([] { cf(1, 1, 0.0f); }), 1);
  EXPECT_EQ(screen(),
            " ++> FATAL error: CRNTCF: the current coefficient table of LOWDAT holds 0 rows;\n"
            "     it needs 2 to 21\n");

  std::ofstream("CRNTCOFS.txt") << "3\n0 1 2 3\n180 4 5 6\n360 7 8 9\n";
  EXPECT_FLOAT_EQ(cf(3, 2, 0.0f), 6.0f);             // from ahead: heading 180
  EXPECT_NEAR(cf(1, 2, -kPiF / 2), 2.5, 1e-5);        // from starboard: heading 90
  EXPECT_EQ(envl::envloads_run().current.NAZ, 3);
}

TEST_F(CurrentCoefficientTest, SelectorNamingNoModelIsFatal) {
  clear_screen_text();
  EXPECT_EQ(stop_status([] { CRNTCF(3, 0x800, 100, 0, 1, 0.1f, 1, 1, 0, 0, 1, 1, 6, 1, 14); }), 1);
  EXPECT_EQ(screen(),
            " ++> FATAL error: CRNTCF: current force model code 8 of the yaw moment (3) names\n"
            "     no model\n");
}

}  // namespace

namespace {

class UserCurrentFileTest : public CurrentCoefficientTest {
 protected:
  static void write(const std::string& name, const std::string& text) {
    std::ofstream f(name, std::ios::binary);
    f << text;
  }
  // The attack angle handed to the look-up for the file heading h (degrees).
  static float heading(float h) { return h * kDeg - kPiF; }
};

TEST_F(UserCurrentFileTest, ReadAgainOnlyUnderANewNameAndPerBody) {
  write("CRNTCOFS.txt", "2\n0 1 1 1\n360 1 1 1\n");
  EXPECT_FLOAT_EQ(USRCRN(1, 0.2f, 6, 5, "CRNTCOFS.txt "), 1.0f);
  write("CRNTCOFS.txt", "2\n0 2 2 2\n360 2 2 2\n");
  EXPECT_FLOAT_EQ(USRCRN(1, 0.2f, 6, 5, "CRNTCOFS.txt"), 1.0f);  // trailing blanks do not count
  write("TUGCRNT.txt", "2\n0 3 3 3\n360 3 3 3\n");
  TRIGLD(0.2f);
  EXPECT_FLOAT_EQ(CRNTCF(2, 546, 100, 0, 1, 0.2f, 1, 1, 0, 0, 1, 1, 6, 2, 10), 3.0f);
  EXPECT_FLOAT_EQ(USRCRN(1, 0.2f, 6, 5, "CRNTCOFS.txt "), 2.0f);
}

// A table over part of the circle extends the end nearer the heading: the
// rows of 180 beyond it, the rows of 0 below it (a heading just short of
// 360 is just short of 0).
TEST_F(UserCurrentFileTest, TableOf180DegreesExtrapolatesTheNearerEnd) {
  write("CRNTCOFS.txt", "3\n0 0 0 0\n90 1 0 0\n180 2 0 0\n");
  EXPECT_NEAR(USRCRN(1, kPiF, 6, 5, "CRNTCOFS.txt "), 0.0, 1e-6);       // from astern: heading 0
  EXPECT_NEAR(USRCRN(1, -kPiF / 2, 6, 5, "CRNTCOFS.txt "), 1.0, 1e-6);  // from starboard: heading 90
  EXPECT_NEAR(USRCRN(1, heading(225.0f), 6, 5, "CRNTCOFS.txt "), 2.5, 1e-5);
  EXPECT_NEAR(USRCRN(1, heading(315.0f), 6, 5, "CRNTCOFS.txt "), -0.5, 1e-5);
  EXPECT_NEAR(USRCRN(1, heading(359.9f), 6, 5, "CRNTCOFS.txt "), -0.1 / 90, 1e-5);
}

// A table over the whole circle reads on across 0 whether or not it holds the
// row of 360 (a head-on current reads it at 0, and a platform yawing a hair
// either way reads either side): its rows every 15 degrees from 0 to 345
// (Cx 0.8 cos, Cy 0.8 sin), written in either order or over -180 to 165,
// give between 345 and 360 the straight line from the row of 345 to the row
// of 0, and elsewhere what the table of 0 to 360 gives.  A gap a hair wider
// than the widest step (a circle in 13 steps written to two decimals) closes
// the circle; a gap of two steps does not (rows of 0 to 330 extend the rows
// of 0 back to 352.5); of two rows, 0 and 180 close it, 0 and 90 do not.
// A heading a turn away, or below 0, reads as the one within the turn.
TEST_F(UserCurrentFileTest, ATableRoundTheCircleReadsOnAcrossZero) {
  auto rows = [](double from, double to, double step, bool descending) {
    std::string text;
    int n = 0;
    for (double a = from; a <= to + 1e-9; a += step, ++n) {
      const double r = a * 3.141592653589793 / 180.0;
      char b[96];
      std::snprintf(b, sizeof b, "%.2f %.6f %.6f 0\n", a, 0.8 * std::cos(r), 0.8 * std::sin(r));
      text = descending ? std::string(b) + text : text + b;
    }
    return std::to_string(n) + "\n" + text;
  };
  const double c345 = 0.8 * std::cos(345.0 / 57.29577951), s345 = 0.8 * std::sin(345.0 / 57.29577951);
  struct Case {
    const char* why;
    std::string table;
    float heading;  // degrees, the direction the current flows relative to the bow
    double cx, cy;
  };
  const Case cases[] = {
      {"0 to 360 at 352.5", rows(0, 360, 15, false), 352.5f, (c345 + 0.8) / 2, s345 / 2},
      {"0 to 345 at 352.5", rows(0, 345, 15, false), 352.5f, (c345 + 0.8) / 2, s345 / 2},
      {"0 to 345 at 359.99", rows(0, 345, 15, false), 359.99f, 0.8 + (c345 - 0.8) * 0.01 / 15, s345 * 0.01 / 15},
      {"0 to 345 at 0", rows(0, 345, 15, false), 0.0f, 0.8, 0.0},
      {"0 to 345 at -7.5", rows(0, 345, 15, false), -7.5f, (c345 + 0.8) / 2, s345 / 2},
      {"0 to 345 at 712.5, a turn on", rows(0, 345, 15, false), 712.5f, (c345 + 0.8) / 2, s345 / 2},
      {"0 to 345 at 345, its last row", rows(0, 345, 15, false), 345.0f, c345, s345},
      {"0 to 345 at 7.5", rows(0, 345, 15, false), 7.5f, (0.8 + 0.8 * std::cos(15 / 57.29577951)) / 2,
       0.4 * std::sin(15 / 57.29577951)},
      {"345 to 0 at 352.5", rows(0, 345, 15, true), 352.5f, (c345 + 0.8) / 2, s345 / 2},
      {"345 to 0 at 350", rows(0, 345, 15, true), 350.0f, c345 + (0.8 - c345) / 3, s345 * 2 / 3},
      {"-180 to 165 at 172.5", rows(-180, 165, 15, false), 172.5f,
       (0.8 * std::cos(165 / 57.29577951) - 0.8) / 2, 0.4 * std::sin(165 / 57.29577951)},
      {"-180 to 165 at 270", rows(-180, 165, 15, false), 270.0f, 0.0, -0.8},
      {"13 steps of 27.69 at 346", rows(0, 332.3, 27.69, false), 346.0f,
       0.8 * std::cos(332.28 / 57.29577951) + (0.8 - 0.8 * std::cos(332.28 / 57.29577951)) * (13.72 / 27.72),
       0.8 * std::sin(332.28 / 57.29577951) * (1 - 13.72 / 27.72)},
      {"two rows, 0 and 180, at 270: the circle closed", rows(0, 180, 180, false), 270.0f, 0.0, 0.0},
      {"two rows, 0 and 90, at 270: the row of 0 extended", rows(0, 90, 90, false), 270.0f, 1.6, -0.8},
      {"0 to 330 at 352.5", rows(0, 330, 15, false), 352.5f, 0.8 + (0.8 * std::cos(15 / 57.29577951) - 0.8) * -0.5,
       0.4 * std::sin(15 / 57.29577951) * -1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.why);
    envl::reset_envloads_run();
    write("CRNTCOFS.txt", c.table);
    EXPECT_NEAR(USRCRN(1, heading(c.heading), 6, 5, "CRNTCOFS.txt "), c.cx, 2e-5);
    EXPECT_NEAR(USRCRN(2, heading(c.heading), 6, 5, "CRNTCOFS.txt "), c.cy, 2e-5);
  }
}

TEST_F(UserCurrentFileTest, CountsAndShortFile) {
  std::string text;
  for (int i = 0; i < 145; ++i) text += std::to_string(i * 2.5) + " 0 0 " + std::to_string(i) + "\n";
  write("CRNTCOFS.txt", "145\n" + text);
  EXPECT_NEAR(USRCRN(3, kPiF, 6, 5, "CRNTCOFS.txt "), 0.0, 1e-6);
  envl::reset_envloads_run();
  write("CRNTCOFS.txt", "146\n" + text);
  answers("\n");
  EXPECT_EQ(stop_status([] { USRCRN(3, kPiF, 6, 5, "CRNTCOFS.txt "); }), 1);
  EXPECT_NE(screen().find("      dimension = [146] out of range; allowable\n      dimension = [145]\n"),
            std::string::npos);
  envl::reset_envloads_run();
  clear_screen_text();
  write("CRNTCOFS.txt", "4\n0 0 0 0\n90 1 0 0\n");
  answers("\n");
  EXPECT_EQ(stop_status([] { USRCRN(3, kPiF, 6, 5, "CRNTCOFS.txt "); }), 1);
  EXPECT_NE(screen().find("\n ++> A row missing in CRNTCOFS.txt, line 4: the file ends before the table does\n"),
            std::string::npos)
      << screen();
}

}  // namespace
