// The equilibrium at an imposed load: solutions against closed forms and a
// bisection, the start estimates of a sequence, the damping schedule, the
// halving cap and the recovery menu.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <string>
#include <vector>

#include "analysis/imposed_load.h"
#include "analysis/stiffness_dp.h"
#include "analysis/vector_ops.h"
#include "mooring_fixture.h"
#include "sysutl/units.h"

namespace {

TEST(VectorOps, DifferenceAndAverageInPlaceAndEmpty) {
  std::array<float, 3> a = {1.0f, 2.0f, 3.0f}, b = {0.5f, -1.0f, 3.0f};
  VECDIF(a, a, b, 3);
  EXPECT_EQ(a, (std::array<float, 3>{0.5f, 3.0f, 0.0f}));
  VECAVG(b, a, b, 2);
  EXPECT_EQ(b, (std::array<float, 3>{0.5f, 1.0f, 3.0f}));
  VECDIF(a, b, b, 0);
  EXPECT_EQ(a, (std::array<float, 3>{0.5f, 3.0f, 0.0f}));
  VECAVG(a, a, a, 3);
  EXPECT_EQ(a, (std::array<float, 3>{0.5f, 3.0f, 0.0f}));
}

TEST(VectorOps, WideningIsExactAndStopsAtN) {
  const std::array<float, 3> x = {0.1f, -3.3f, 1e30f};
  std::array<double, 3> y = {7, 7, 7};
  DOBLEP(x, y, 2);
  EXPECT_EQ(y[0], static_cast<double>(0.1f));
  EXPECT_EQ(y[1], static_cast<double>(-3.3f));
  EXPECT_EQ(y[2], 7.0);
  DOBLEP(x, y, 0);
  EXPECT_EQ(y[2], 7.0);
}

class ImposedLoadTest : public mt::MooringTest {
 protected:
  struct Out {
    float pit = 0, rol = 0, yaw = 0, fg[3] = {}, tg[3] = {}, fv[3] = {}, tv[3] = {}, erg = 0, dellay = 0;
    std::vector<float> topth = std::vector<float>(150, 0.0f), scratch = std::vector<float>(150, 0.0f),
                       linerg = std::vector<float>(150, 0.0f);
    int ilayr = 0, quitfg = 0, itfail = -1;
  };
  std::array<float, 6> xvec{};
  int ioflag = 0;

  void SetUp() override {
    MooringTest::SetUp();
    TPCM& t = tpcm();
    t.AWP() = 100.0f;  // heave restoring 6.4 per unit
    t.DWATR = 64.0f;
    t.DISPL() = 1000.0f;
    t.VKMT() = 40.0f;  // roll restoring 10,000 per radian
    t.VKML() = 50.0f;  // pitch restoring 20,000 per radian
  }
  Out call(std::array<float, 6> fext, int incval, int maxln = 4) {
    Out o;
    const float fappnt[3] = {0.0f, 0.0f, vkg};
    EQFND2(fext, xvec, incval, o.pit, o.rol, o.yaw, o.topth, o.scratch, o.scratch, o.scratch, o.scratch, o.scratch,
           o.scratch, o.scratch, o.fg[0], o.fg[1], o.fg[2], o.tg[0], o.tg[1], o.tg[2], o.fv[0], o.fv[1], o.fv[2],
           o.tv[0], o.tv[1], o.tv[2], o.linerg, o.erg, 0, 0, fappnt, o.ilayr, o.dellay, o.quitfg, o.itfail, 1, maxln,
           ioflag);
    return o;
  }
  // Nothing restores the pose: no lines, no hydrostatics.
  void singular_case() {
    spread();
    TPCM& t = tpcm();
    t.AWP() = 0.0f;
    t.DISPL() = 0.0f;
  }
};

TEST_F(ImposedLoadTest, ZeroLoadReturnsTheZeroPoseAfterOneStep) {
  spread();
  xvec = {5, 5, 5, 1, 1, 1};
  const Out o = call({}, 1);
  for (float x : xvec) EXPECT_EQ(x, 0.0f);
  EXPECT_EQ(o.itfail, 0);
  EXPECT_EQ(imposed_load_state().ITRATN, 1);
  for (int i = 0; i < 6; ++i) EXPECT_EQ(imposed_load_state().XVEC_LAST[i], 0.0f);
  // The reference reaction of the symmetric spread is nil.
  for (float f : imposed_load_state().FVEC0) EXPECT_NEAR(f, 0.0f, 0.01);
  EXPECT_NEAR(o.topth[0], H0, 1e-4);
}

TEST_F(ImposedLoadTest, DebugSwitchAsksForTheDebugLevel) {
  spread();
  tpcm().NBUG0 = 1;
  answers("3\n");
  call({}, 1);
  EXPECT_EQ(screen(), "  ### In EQFND2:\n Input NBUG: ");
  EXPECT_EQ(tpcm().NBUG, 3);
  tpcm().NBUG0 = 0;
  call({}, 1);
  EXPECT_EQ(tpcm().NBUG, 0);
}

TEST_F(ImposedLoadTest, SurgeLoadOfTheSpreadMatchesABisectedEquilibrium) {
  spread();
  // Line 1 comes within 0.05 of slack at the solution, and the difference
  // step of the search slackens it: below a load of 0.4 the table keeps a
  // small positive load (a slack line would be solved as a vertical line),
  // while the spring stays linear over every separation of the solution.
  table(20, [&](int i) {
    if (i == 1) return mt::Row{0.01, 480.0, 0.01, 0.0};
    if (i == 2) return mt::Row{0.4, s0 + (0.4 - H0) / k, 0.4, 0.0};
    const double Hi = 10.0 * (i - 2);
    return mt::Row{Hi, s0 + (Hi - H0) / k, Hi, 0.0};
  });
  Out o;
  ASSERT_EQ(stop_status([&] { o = call({100, 0, 0, 0, 0, 0}, 1); }), -1) << screen();
  // 2 k x + 2 H(sqrt(s0^2 + x^2)) x / sqrt(s0^2 + x^2) = 100.
  auto f = [&](double x) {
    const double n = std::hypot(s0, x);
    return 2 * k * x + 2 * H(n) * x / n - 100.0;
  };
  double lo = 0, hi = 10;
  for (int i = 0; i < 100; ++i) (f(0.5 * (lo + hi)) > 0 ? hi : lo) = 0.5 * (lo + hi);
  const double xs = 0.5 * (lo + hi);
  EXPECT_NEAR(xs, 4.9503, 1e-4);
  ASSERT_GT(H(s0 - xs), 0.4);
  EXPECT_EQ(o.itfail, 0);
  EXPECT_NEAR(xvec[0], xs, 0.01);
  EXPECT_NEAR(xvec[1], 0.0, 0.01);
  EXPECT_NEAR(xvec[2], 0.0, 0.01);
  for (int i = 3; i < 6; ++i) EXPECT_NEAR(xvec[i], 0.0, 0.001) << i;
  // The final evaluation: the lines balance the load and store their geometry.
  EXPECT_NEAR(o.fg[0], -100.0, 0.2);
  EXPECT_NEAR(o.topth[0], H(s0 - xvec[0]), 1e-3);
  EXPECT_NEAR(LINCOM.RANCP[2], s0 + xvec[0], 1e-3);
  EXPECT_NEAR(o.topth[1], H(std::hypot(s0, xvec[0])), 2e-3);
}

// A surge force applied 20 above the reference point pitches the vessel by
// theta against the pitch restoring (1,000 per radian here) and the lines,
// whose fairleads on the x axis rise and sink by a sin(theta):
//   -2 a sin(theta) (H0 + k a (1 - cos(theta))) - 1000 theta + M = 0,
// with the lever moment M = 2000 cos(theta) of a force that keeps its
// direction (FCVES = 0) and M = 2000 for a force turning with the vessel
// (FCVES = 1), which then also enters turned: surge 100 cos(theta) against
// the lines and a downward 100 sin(theta) against the heave restoring.
TEST_F(ImposedLoadTest, ForceAwayFromTheReferencePointPitchesTheVessel) {
  spread();
  tpcm().VKML() = vkg + 1.0f;
  const double hv = 6.4;
  auto bisect = [](auto f, double lo, double hi) {
    for (int i = 0; i < 200; ++i) (f(0.5 * (lo + hi)) > 0 ? lo : hi) = 0.5 * (lo + hi);
    return 0.5 * (lo + hi);
  };
  for (int fcves : {0, 1}) {
    SCOPED_TRACE(fcves);
    reset_imposed_load_state();
    const double th = bisect(
        [&](double t) {
          const double m = fcves == 1 ? 2000.0 : 2000.0 * std::cos(t);
          return -2 * a * std::sin(t) * (H0 + k * a * (1 - std::cos(t))) - 1000.0 * t + m;
        },
        0.0, 1.0);
    const double load = fcves == 1 ? 100.0 * std::cos(th) : 100.0;
    const double x = bisect(
        [&](double u) {
          const double n = std::hypot(s0, u);
          return load - (2 * k * u + 2 * H(n) * u / n);
        },
        0.0, 10.0);
    const double z = fcves == 1 ? -100.0 * std::sin(th) / hv : 0.0;
    std::array<float, 6> fext = {100, 0, 0, 0, 0, 0};
    const float fappnt[3] = {0.0f, 0.0f, vkg + 20.0f};
    Out o;
    ASSERT_EQ(stop_status([&] {
                EQFND2(fext, xvec, 1, o.pit, o.rol, o.yaw, o.topth, o.scratch, o.scratch, o.scratch, o.scratch,
                       o.scratch, o.scratch, o.scratch, o.fg[0], o.fg[1], o.fg[2], o.tg[0], o.tg[1], o.tg[2], o.fv[0],
                       o.fv[1], o.fv[2], o.tv[0], o.tv[1], o.tv[2], o.linerg, o.erg, fcves, 0, fappnt, o.ilayr,
                       o.dellay, o.quitfg, o.itfail, 1, 4, ioflag);
              }),
              -1)
        << screen();
    EXPECT_EQ(o.itfail, 0);
    EXPECT_NEAR(xvec[0], x, 0.01);
    EXPECT_NEAR(xvec[2], z, 0.01);
    EXPECT_NEAR(xvec[4], th, 0.001);
    for (int i : {1, 3, 5}) EXPECT_NEAR(xvec[i], 0.0, 0.001) << i;
  }
}

// A moment held in global axes on the spread turned with a vessel headed psi
// whose waterplane is longer than it is wide: the vessel resists a heel
// about its own x axis with Kr = (KMT - VKG) DISPL + 2 a H0 = 14,000 and a
// trim about its own y axis with Kp = (KML - VKG) DISPL + 2 a H0 = 24,000.
// The moment Mg = R(psi) Mb, Mb = (-100, 173.2) in the vessel's axes, heels
// and trims it by roll = Mb,x / Kr and pitch = Mb,y / Kp at every heading,
// and the rotation vector (global axes) is R(psi) (roll, pitch).
TEST_F(ImposedLoadTest, AMomentHeelsAndTrimsTheVesselAgainstItsOwnStiffnessesAtEveryHeading) {
  const double Kr = (40.0 - vkg) * 1000.0 + 2 * a * H0, Kp = (50.0 - vkg) * 1000.0 + 2 * a * H0;
  const double mbx = -100.0, mby = 200.0 * std::cos(mt::kPi / 6);
  const double roll = mbx / Kr, pitch = mby / Kp;
  spring_table();
  for (double deg : {0.0, 30.0, 90.0, 270.0}) {
    SCOPED_TRACE(deg);
    reset_imposed_load_state();
    const double psi = deg * mt::kPi / 180.0, c = std::cos(psi), s = std::sin(psi);
    tpcm().VESAN0() = static_cast<float>(psi);
    for (int l = 1; l <= 4; ++l) {
      const double th = (l - 1) * 0.5 * mt::kPi;
      line(l, a * std::cos(th), a * std::sin(th), (th + psi) * 180.0 / mt::kPi, s0);
    }
    const auto mgx = static_cast<float>(mbx * c - mby * s), mgy = static_cast<float>(mbx * s + mby * c);
    Out o;
    ASSERT_EQ(stop_status([&] { o = call({0, 0, 0, mgx, mgy, 0}, 1); }), -1) << screen();
    EXPECT_EQ(o.itfail, 0);
    EXPECT_NEAR(o.rol, roll, 0.001 * std::fabs(roll));
    EXPECT_NEAR(o.pit, pitch, 0.001 * std::fabs(pitch));
    EXPECT_NEAR(xvec[3], roll * c - pitch * s, 0.001 * std::fabs(roll));
    EXPECT_NEAR(xvec[4], roll * s + pitch * c, 0.001 * std::fabs(roll));
    for (int i : {0, 1, 2}) EXPECT_NEAR(xvec[i], 0.0f, 1e-4f) << i;
    EXPECT_NEAR(xvec[5], 0.0f, 1e-5f);
  }
}

TEST_F(ImposedLoadTest, RowsStartFromZeroThePassedEstimateAndTheExtrapolation) {
  // With nothing to solve each row ends in the menu and "C" returns its start.
  singular_case();
  answers("C\nC\nC\nC\n");
  xvec = {9, 9, 9, 9, 9, 9};
  call({}, 1, 0);
  EXPECT_EQ(xvec, (std::array<float, 6>{}));
  xvec = {1, 2, 3, 0.1f, 0.2f, 0.3f};
  const Out o2 = call({}, 2, 0);
  EXPECT_EQ(o2.itfail, 1);
  EXPECT_EQ(xvec, (std::array<float, 6>{1, 2, 3, 0.1f, 0.2f, 0.3f}));
  xvec = {7, 7, 7, 7, 7, 7};
  call({}, 3, 0);
  EXPECT_EQ(xvec, (std::array<float, 6>{2, 4, 6, 0.2f, 0.4f, 0.6f}));
  // Row 4: 2 (row 3) - (row 2).
  call({}, 4, 0);
  EXPECT_EQ(xvec, (std::array<float, 6>{3, 6, 9, 0.3f, 0.6f, 0.90000004f}));
}

// The menu after a null determinant, answer by answer.
struct MenuCase {
  const char* name;
  const char* answers;
  int status;  // -1: returned
  std::array<float, 6> xvec;
  int itfail, quitfg, lback, menus;
};

class MenuTest : public ImposedLoadTest, public ::testing::WithParamInterface<MenuCase> {};

TEST_P(MenuTest, AnswerActsAsDocumented) {
  const MenuCase& c = GetParam();
  singular_case();
  tpcm().LBACK = 7;
  answers(c.answers);
  xvec = {1, 2, 3, 0.1f, 0.2f, 0.3f};
  Out o;
  const int st = stop_status([&] { o = call({}, 2, 0); });
  EXPECT_EQ(st, c.status);
  int menus = 0;
  for (std::size_t p = 0; (p = screen().find("Null Determinant", p)) != std::string::npos; ++p) ++menus;
  EXPECT_EQ(menus, c.menus);
  if (st != -1) return;
  EXPECT_EQ(xvec, c.xvec);
  EXPECT_EQ(o.itfail, c.itfail);
  EXPECT_EQ(o.quitfg, c.quitfg);
  EXPECT_EQ(tpcm().LBACK, c.lback);
}

const std::array<float, 6> kStart = {1, 2, 3, 0.1f, 0.2f, 0.3f};
INSTANTIATE_TEST_SUITE_P(
    Answers, MenuTest,
    ::testing::Values(MenuCase{"Continue", "C\n", -1, kStart, 1, 0, 0, 1},
                      MenuCase{"QuitLowerCase", "q\n", -1, kStart, 1, 1, 0, 1},
                      MenuCase{"Resume", "R\nC\n", -1, kStart, 1, 0, 0, 2},
                      MenuCase{"Zero", "z\nC\n", -1, {}, 1, 0, 0, 2},
                      MenuCase{"Inspect", "I\n\n\n\n\n\n\nC\n", -1, kStart, 1, 0, 0, 2},
                      MenuCase{"Unknown", "x\n\nC\n", -1, kStart, 1, 0, 0, 3},
                      MenuCase{"Abort", "a\n", qio::kExitAbort, kStart, 0, 0, 7, 1},
                      MenuCase{"EndOfInput", "", qio::kExitEndOfInput, kStart, 0, 0, 7, 1}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ImposedLoadTest, MenuTextAndTheInspectionOfTheSteps) {
  singular_case();
  answers("I\n0.5\n\n\n\n\n2e-3\nC\n");
  xvec = kStart;
  call({}, 12, 0);
  const std::string menu =
      "\n ++> Null Determinant in equilibrium position search at offset number 12;\n"
      "     enter \"C\" to Continue with current estimate\n"
      "     enter \"Q\" to Quit and proceed to next sequence\n"
      "     enter \"R\" to Resume search from current estimate\n"
      "     enter \"I\" to Inspect EPS  & adjust on the fly\n"
      "     enter \"Z\" to Zero out estimate & retry from scratch, or\n"
      "     enter \"A\" to Abort the simulation: ";
  std::string inspect = "   EPS(I),I=1,6:    1.000E-01   1.000E-01   1.000E-01   1.000E-03   1.000E-03   1.000E-03\n\n";
  for (int i = 1; i <= 6; ++i) inspect += " New value (" + std::to_string(i) + ") (c/r for no change):";
  EXPECT_EQ(screen(), menu + inspect + menu);
  // The edited steps last for the rest of the run.
  const float* eps = imposed_load_state().EPS;
  EXPECT_EQ(eps[0], 0.5f);
  EXPECT_EQ(eps[1], 0.1f);
  EXPECT_EQ(eps[5], 2e-3f);
  reset_imposed_load_state();
  EXPECT_EQ(imposed_load_state().EPS[0], 0.1f);
}

TEST_F(ImposedLoadTest, HawserCaseTakesTheVerticalLoadFromTheHawserAngle) {
  singular_case();
  // Top angle 0.2 in the middle layer, 0.4 one layer (50) higher.
  table(
      20, [&](int i) { return mt::Row{10.0 * (i - 1), s0 + (10.0 * (i - 1) - H0) / k, 10.0 * (i - 1), 0.0}; },
      [](int, double z) { return 0.2 + 0.004 * z; });
  TPCM& t = tpcm();
  t.SIMTYP = 8;
  t.IARCO() = 1;
  t.HAWSLN = 1;
  t.HAWSTP = 1;
  answers("C\n");
  xvec = {0, 0, 15, 0, 0, 0};
  std::array<float, 6> fext = {30, 0, -40, 0, 0, 0};
  Out o;
  const float fappnt[3] = {0.0f, 0.0f, vkg};
  EQFND2(fext, xvec, 2, o.pit, o.rol, o.yaw, o.topth, o.scratch, o.scratch, o.scratch, o.scratch, o.scratch,
         o.scratch, o.scratch, o.fg[0], o.fg[1], o.fg[2], o.tg[0], o.tg[1], o.tg[2], o.fv[0], o.fv[1], o.fv[2],
         o.tv[0], o.tv[1], o.tv[2], o.linerg, o.erg, 0, 0, fappnt, o.ilayr, o.dellay, o.quitfg, o.itfail, 1, 0,
         ioflag);
  // A rise of 15 lies 0.3 of the way from layer 2 to layer 3; the load is the
  // length of the whole force vector, 50.
  EXPECT_EQ(o.ilayr, 2);
  EXPECT_NEAR(o.dellay, 0.3f, 1e-6);
  EXPECT_NEAR(fext[2], -50.0 * std::tan(0.26), 1e-4);
  EXPECT_EQ(fext[0], 30.0f);
}

TEST_F(ImposedLoadTest, OffsetNumbersAbove99ShowAsterisks) {
  singular_case();
  answers("C\n");
  call({}, 100, 0);
  EXPECT_NE(screen().find("at offset number **;"), std::string::npos);
}

TEST_F(ImposedLoadTest, ServerModeWritesTheFailureAndStopsWithStatusOne) {
  singular_case();
  ASSERT_EQ(qio::open_unit(41, qio::kDiagnosticsFile, qio::Form::Text, qio::Mode::Write), 0);
  tpcm().EDUNIT = 41;
  EXPECT_EQ(stop_status([&] { call({}, 2, 0); }), qio::kExitError);
  EXPECT_EQ(qtest::slurp(qio::kDiagnosticsFile),
            "\r\n ++> Null Determinant in equilibrium position search at offset number  2;\r\n"
            "     enter \"C\" to Continue with current estimate\r\n"
            "     enter \"Q\" to Quit and proceed to next sequence\r\n"
            "     enter \"R\" to Resume search from current estimate\r\n"
            "     enter \"I\" to Inspect EPS  & adjust on the fly\r\n"
            "     enter \"Z\" to Zero out estimate & retry from scratch, or\r\n"
            " >>> Unattended run: no one can answer; the run stops.\r\n");
  EXPECT_EQ(screen(), "");
}

TEST_F(ImposedLoadTest, UnreachableHeaveLimitEndsInTheFailureMenuInsteadOfHanging) {
  // Water depth not beyond the draft: the heave limit can never be met.
  spread();
  tpcm().DEPTH = 10.0f;
  tpcm().DRAFT() = 20.0f;
  answers("I\n\n\n\n\n\n\nQ\n");
  const Out o = call({100, 0, 0, 0, 0, 0}, 1);
  const std::string s = screen();
  EXPECT_NE(s.find(" ++> Convergence failure in equilibrium position search at offset number  1;"),
            std::string::npos);
  EXPECT_NE(s.find("     enter \"I\" to Inspect XVEC & adjust on the fly"), std::string::npos);
  EXPECT_NE(s.find("   XVEC(I),I=1,6:"), std::string::npos);
  EXPECT_EQ(imposed_load_state().ITRATN, 201);
  EXPECT_EQ(o.itfail, 1);
  EXPECT_EQ(o.quitfg, 1);
}

// Damping after 25 steps, on a heave equilibrium that a Newton search with a
// wide difference step approaches only linearly: four lines hang at a top
// angle that grows with the fairlead's height, slowly up to a rise of 10
// and ten times faster above, at a fairlead tension T = H0 sec(th0) that the
// rise leaves unchanged, so that the vertical pull is T sin(angle); the load
// balances the lines at a rise of 10.
class DampingTest : public ImposedLoadTest {
 protected:
  static constexpr double th0 = 0.1, alpha = 0.002, beta = 0.02, zk = 10.0, step = 20.0;
  static double theta(double z) { return z <= zk ? th0 + alpha * z : th0 + alpha * zk + beta * (z - zk); }
  void SetUp() override {
    ImposedLoadTest::SetUp();
    nlayer = 7;
    midlyr = 4;
    dlayer = 10.0f;
    table(
        20,
        [&](int i) {
          const double Hi = 10.0 * (i - 1);
          return mt::Row{Hi, s0 + (Hi - H0) / k, Hi, 0.0};
        },
        [](int, double z) { return theta(z); });
    LincomRecord& L = LINCOM;
    for (int ly = 1; ly <= nlayer; ++ly) {
      for (int i = 1; i <= 20; ++i) L.TOPTEN[0][ly - 1][i - 1] = static_cast<float>(10.0 * (i - 1) / std::cos(th0));
    }
    splie2(L.HLOD, L.ZDIST_ARR, &L.TOPTEN[0][0][0], 20, nlayer, &L.TT_SPLINE_DERIV[0][0][0]);
    for (int l = 1; l <= 4; ++l) {
      const double th = (l - 1) * 90.0;
      line(l, a * std::cos(th * mt::kPi / 180.0), a * std::sin(th * mt::kPi / 180.0), th, s0);
    }
    tpcm().AWP() = 0.0f;
  }
  // Heave residual of the balance and the search on it, as the schedule says.
  double T() const { return H0 / std::cos(th0); }
  double Fz() const { return 4 * T() * (std::sin(theta(zk)) - std::sin(th0)); }
  double residual(double z) const { return -4 * T() * std::sin(theta(z)) + Fz() + 4 * T() * std::sin(th0); }
  struct Search {
    int steps = 0;
    double z = 0, stored = 0, last_correction = 0;
  };
  Search search(bool damped) const {
    Search s;
    for (int kk = 0; kk <= 200; ++kk) {
      const double J = (residual(s.z + step) - residual(s.z)) / step;
      const double dz = residual(s.z) / J;
      s.z -= dz;
      if (damped && kk >= 25) {
        if (kk % 2 == 1) {
          s.stored = s.z;
        } else {
          s.z = 0.5 * (s.z + s.stored);
        }
      }
      s.steps = kk + 1;
      s.last_correction = dz;
      if (std::fabs(dz) <= 0.01) break;
    }
    return s;
  }
};

TEST_F(DampingTest, TheTwentySixthStepStoresAndTheTwentySeventhAverages) {
  const Search d = search(true), plain = search(false);
  ASSERT_GT(d.steps, 27);
  ASSERT_LT(std::fabs(d.last_correction), 0.0099);  // clear of the tolerance
  ASSERT_NE(d.steps, plain.steps);
  imposed_load_state().EPS[2] = static_cast<float>(step);
  const Out o = call({0, 0, static_cast<float>(Fz()), 0, 0, 0}, 1);
  EXPECT_EQ(o.itfail, 0);
  EXPECT_EQ(imposed_load_state().ITRATN, d.steps);
  EXPECT_NEAR(xvec[2], d.z, 2e-3);
  // The finish shifts the store of the damping into the older solution.
  EXPECT_NEAR(imposed_load_state().XVEC_NEXT_TO_LAST[2], d.stored, 2e-3);
  EXPECT_EQ(imposed_load_state().XVEC_LAST[2], xvec[2]);
  for (int i : {0, 1}) EXPECT_NEAR(xvec[i], 0.0, 0.01);
}

}  // namespace
