// The RAO step from stored forces, the convergence check of the drag
// iteration with its question, and the whole family through the hull
// protocol of the characterization pass.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <complex>
#include <string>

#include "hulls/semi/newton_check.h"
#include "hulls/semi/semi_hull.h"
#include "semi_fixture.h"
#include "support/console_fixture.h"
#include "sysutl/stop.h"
#include "vessel/characterization.h"
#include "vessel/hull_protocol.h"
#include "vessel/vessel_run.h"

namespace {

using cd = std::complex<double>;

class Raos : public qtest::ConsoleTest {
 protected:
  void SetUp() override {
    qtest::ConsoleTest::SetUp();
    semitest::column_case(1000.0f);
    tpcm().NOWARN = 1;
    semitest::set_grid(10, 5.0f, 2.0f);
    SEMCHR();
  }
  // Every cell of degree of freedom d at period i holds F(d) (1 + i/10).
  void store_forces(const cfloat* F) {
    HimemRecord& h = himem();
    for (int d = 1; d <= 6; ++d)
      for (int i = 0; i < 10; ++i) h.response(d)[i] = F[d - 1] * (1.0f + 0.1f * static_cast<float>(i));
  }
};

// Without restoring a mode responds as a free body, -F scale / we^2, at the
// encounter frequency of the forward speed.
TEST_F(Raos, FreeBodyResponseAtEncounterFrequency) {
  HimemRecord& h = himem();
  TPCM& t = tpcm();
  h.WH = h.WP = h.WR = 0.0f;
  t.VFWD() = 1.5f;
  t.VGLDIR() = 20.0f;
  h.RAOANG[0] = 50.0f;
  const cfloat F[6] = {{1.0f, 0.5f}, {0.2f, -0.3f}, {0.7f, 0.1f}, {0.05f, 0.0f}, {0.0f, 0.4f}, {0.3f, 0.3f}};
  store_forces(F);
  SEMRAO();
  const double g = 9.8, w2scal = g / std::pow(double(h.DELTA), 1.0 / 3.0);
  const double vcomp = 1.5 * std::cos(30.0 / 57.29578);
  for (int i = 0; i < 10; ++i) {
    const double k = h.rl(h.LCNWK + i), we = h.rl(h.LCNW + i) - k * vcomp, we2 = we * we;
    const double f = 1.0 + 0.1 * i;
    const cd want[6] = {-g / (1.0 + h.CSG) * k * cd(F[0]) * f / we2, -g / (1.0 + h.CSW) * k * cd(F[1]) * f / we2,
                        -cd(F[2]) * f * w2scal / we2,               -cd(F[3]) * f * k * w2scal / we2,
                        -cd(F[4]) * f * k * w2scal / we2,
                        -g * h.GML * h.DELTA / h.YAWI * k * cd(F[5]) * f / we2};
    for (int d = 0; d < 6; ++d)
      EXPECT_NEAR(std::abs(cd(h.response(d + 1)[i]) - want[d]), 0.0, 1e-5 * std::abs(want[d]) + 1e-12)
          << "dof " << d + 1 << " period " << i;
  }
  EXPECT_EQ(h.IW, 11);
}

// An encounter frequency exactly at the natural frequency, no damping: the
// zero real part becomes 1E-10 instead of a division by zero.
TEST_F(Raos, ExactResonanceWithoutDampingStaysFinite) {
  HimemRecord& h = himem();
  tpcm().SQLFRC = 1;
  h.WH = h.rl(h.LCNW + 3);
  const cfloat F[6] = {0.0f, 0.0f, {1e-9f, 0.0f}, 0.0f, 0.0f, 0.0f};
  store_forces(F);
  SEMRAO();
  const cfloat hv = h.HVRAO()[3];
  EXPECT_TRUE(std::isfinite(hv.real()));
  EXPECT_NEAR(hv.real(), 1.3e-9 * h.WH * h.WH / 1e-10, 1e-3);
}

TEST_F(Raos, TensionLegWithoutPitchArmHasNoPitch) {
  HimemRecord& h = himem();
  tpcm().SIMTYP = 14;
  h.GML = 0.0f;
  const cfloat F[6] = {1.0f, 1.0f, 1.0f, 1.0f, 1.0f, 1.0f};
  store_forces(F);
  SEMRAO();
  for (int i = 0; i < 10; ++i) {
    EXPECT_EQ(h.PTRAO()[i], cfloat(0.0f));
    EXPECT_EQ(h.YWRAO()[i], cfloat(0.0f));
  }
}

class NewtonCheck : public qtest::ConsoleTest {
 protected:
  void SetUp() override {
    qtest::ConsoleTest::SetUp();
    semitest::column_case(1000.0f);
    semitest::set_grid(10, 5.0f, 2.0f);
  }
  cfloat x[6] = {{1.0f, 0.0f}, {0.5f, 0.0f}, {0.2f, 0.1f}, {0.01f, 0.0f}, {0.02f, 0.0f}, {0.005f, 0.0f}};
  cfloat small[6] = {1e-4f, 1e-4f, 1e-4f, 1e-6f, 1e-6f, 1e-6f};
};

TEST_F(NewtonCheck, PassesAndCountsFailures) {
  int ncount = 0, ntotl = 0;
  EXPECT_EQ(check_newton_step(x, small, 0.05f, ncount, ntotl, 0.5f, 3), NewtonStep::kConverged);
  cfloat big[6] = {0.0f, 0.1f, 0.0f, 0.0f, 0.0f, 0.0f};
  EXPECT_EQ(check_newton_step(x, big, 0.05f, ncount, ntotl, 0.5f, 3), NewtonStep::kIterate);
  EXPECT_EQ(ncount, 1);
  // A zero rotation is measured against 0.001: it passes when k >= 1.
  cfloat zero_roll[6] = {1.0f, 1.0f, 1.0f, 0.0f, 1.0f, 1.0f};
  cfloat step[6] = {0.0f, 0.0f, 0.0f, 0.5f, 0.0f, 0.0f};
  ncount = 0;
  EXPECT_EQ(check_newton_step(zero_roll, step, 1.0f, ncount, ntotl, 0.5f, 3), NewtonStep::kConverged);
  EXPECT_EQ(check_newton_step(zero_roll, step, 0.5f, ncount, ntotl, 0.5f, 3), NewtonStep::kIterate);
  EXPECT_TRUE(screen().empty());
}

TEST_F(NewtonCheck, QuestionAfterAHundredFailures) {
  cfloat big[6] = {0.1f, 0.1f, 0.0f, 0.0f, 0.0f, 0.0f};
  int ncount = 100, ntotl = 0;
  answers("\n");
  EXPECT_EQ(check_newton_step(x, big, 0.05f, ncount, ntotl, 30.0f / 57.29578f, 4), NewtonStep::kIterate);
  EXPECT_EQ(ncount, 1);
  EXPECT_EQ(ntotl, 100);
  EXPECT_NE(screen().find("\n ++> Warning: No RAO convergence after  100 iterations for\n"
                          "     heading, =  30.0, wave period = 11.0, DOF = 1\n"
                          "     Enter 1 to continue with current estimate,\n"
                          "     enter 99 to terminate additional RAO determinations OR ...\n"),
            std::string::npos)
      << screen();
  // Answer 1 lets the DOF pass; the next failing DOF asks again at once.
  ncount = 101;
  answers("1\n1\n");
  clear_screen_text();
  EXPECT_EQ(check_newton_step(x, big, 0.05f, ncount, ntotl, 0.5f, 4), NewtonStep::kConverged);
  EXPECT_EQ(ntotl, 300);
  EXPECT_NE(screen().find("DOF = 2"), std::string::npos);
}

TEST_F(NewtonCheck, EndingTheDeterminations) {
  cfloat big[6] = {0.1f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f};
  // After three periods the grid is cut to them.
  int ncount = 100, ntotl = 0;
  answers("99\n");
  EXPECT_EQ(check_newton_step(x, big, 0.05f, ncount, ntotl, 0.5f, 4), NewtonStep::kEnd);
  EXPECT_EQ(tpcm().NWP, 3);
  // Before two periods are done the run stops with a message.
  for (int iw : {1, 2}) {
    tpcm().NWP = 10;
    ncount = 100;
    answers("99\n");
    clear_screen_text();
    EXPECT_EQ(stop_status([&] { check_newton_step(x, big, 0.05f, ncount, ntotl, 0.5f, iw); }), qio::kExitError);
    EXPECT_NE(screen().find(" ++> FATAL error: Only  " + std::to_string(iw - 1) + " wave period(s) completed"),
              std::string::npos)
        << screen();
    EXPECT_EQ(tpcm().NWP, 10);
  }
  // Abort, an unknown answer, and server mode stop.
  ncount = 100;
  answers("A\n");
  EXPECT_EQ(stop_status([&] { check_newton_step(x, big, 0.05f, ncount, ntotl, 0.5f, 5); }), qio::kExitAbort);
  ncount = 100;
  answers("7\n\n");
  EXPECT_EQ(stop_status([&] { check_newton_step(x, big, 0.05f, ncount, ntotl, 0.5f, 5); }), qio::kExitError);
  ncount = 100;
  tpcm().EDUNIT = qio::kServerUnit;
  qio::open_unit(qio::kServerUnit, qio::kDiagnosticsFile, qio::Form::Text, qio::Mode::Write);
  EXPECT_EQ(stop_status([&] { check_newton_step(x, big, 0.05f, ncount, ntotl, 0.5f, 5); }), qio::kExitError);
}

// The platform through the characterization pass and the protocol: the
// summary pages, then forces and RAOs at one heading.
class Platform : public qtest::ConsoleTest {
 protected:
  void SetUp() override {
    qtest::ConsoleTest::SetUp();
    semitest::tension_leg_platform();
    vessel_run::reset();
    hulls::reset_hull_families();
    bind_semi_hull_family();
    TPCM& t = tpcm();
    t.IYEAR = 2026;
    t.NEGSUM = 0;
    t.NWP = 21;
    for (int i = 0; i < 21; ++i) t.T[i] = 5.0f + 5.0f * static_cast<float>(i);  // 5 .. 105 s
    t.COSEXP = 2.0f;
    t.ANGSEC = 180.0f;
    t.NA = 6;
    t.NDIR = 1;
    t.WAVHDG[0] = 30.0f;
  }
  void TearDown() override {
    hulls::reset_hull_families();
    qtest::ConsoleTest::TearDown();
  }
};

TEST_F(Platform, CharacterizedThroughTheProtocol) {
  VESL1();
  const HimemRecord& h = himem();
  const TPCM& t = tpcm();
  EXPECT_EQ(simcom().NPIERCE, 4);
  EXPECT_GT(h.WH, 0.0f);
  EXPECT_GT(simcom().GAMHV, 0.0f);
  EXPECT_GT(simcom().GAMRL, 0.0f);
  EXPECT_FLOAT_EQ(t.WPITCH(), h.WP);
  // Four columns of 12 m: the waterplane and the surge and sway symmetry.
  EXPECT_NEAR(t.AWPEST(), 4.0 * semitest::kPi * 36.0, 0.01);
  EXPECT_NEAR(t.XWPCTR(), 0.0f, 1e-4);
  EXPECT_NEAR(h.CSG, h.CSW, 1e-5);
  // The summary file holds both sections, with the tension-leg lines.
  const std::string rep = qtest::slurp("SEMISUM.qrpt");
  EXPECT_NE(rep.find("I.  PHYSICAL CHARACTERISTICS SUMMARY (AS ESTIMATED)"), std::string::npos);
  EXPECT_NE(rep.find("VERTICAL PULL-DOWN"), std::string::npos);
  EXPECT_NE(rep.find("II.  UNMOORED VESSEL MOTION CHARACTERISTICS"), std::string::npos);

  // Heading pass and RAOs: tendon-stiffened heave tends to g AWP / HC (at
  // 105 s in 300 m the pontoons still take about 2 % off the heave force).
  wavcom().IRAO = 1;
  int pass = 5;
  hulls::hull_forces(pass);
  hulls::hull_raos();
  const float hfctlp = 9.8f * t.AWP() / h.HC;
  EXPECT_NEAR(std::abs(h.HVRAO()[20]), hfctlp, 0.05f * hfctlp);
  for (int d = 1; d <= 6; ++d)
    for (int i = 0; i < 21; ++i) EXPECT_TRUE(std::isfinite(std::abs(h.response(d)[i]))) << d << " " << i;
}

}  // namespace

namespace {

// A pulled-down tension-leg platform: each RAO is the hull's wave force or
// moment over its stiffness less w^2 times its virtual mass or inertia
// (tendons included; surge, sway and yaw free), whatever scales the
// stored forces carry; the pull-down adds displacement but changes no such
// ratio, nor does the sign of the hydrostatic metacentric height.
TEST(SemiTensionLeg, PulledDownRaosAreForceOverImpedance) {
  struct Case {
    float pull_down, kg;
  };
  // The last case sits its centre of gravity so high that the hydrostatic
  // metacentric heights are negative: the tendons alone keep it upright.
  for (const Case& c : {Case{0.0f, 12.0f}, Case{1.5f, 12.0f}, Case{1.5f, 55.0f}}) {
    const float pull_down = c.pull_down;
    semitest::platform_case();
    TPCM& t = tpcm();
    t.VKG() = c.kg;
    for (int i = 0; i < t.NCYL; ++i)
      for (int k = 0; k < 3; ++k) t.CYLCD[i][k] = 0.0f;
    t.SIMTYP = 14;
    t.VESTYP() = 5;
    PascomRecord& pc = pascom();
    pc.TLPWGHT = 0.8f * t.DISPL();
    pc.DELTA_DRAFT = pull_down;
    pc.HTENDN = 20.0f * 9.8f * t.AWP();
    pc.PTENDN = pc.RTENDN = 5.0e6f;
    semitest::set_grid(15, 4.0f, 2.5f);
    himem().RAOANG[0] = 30.0f;
    SEMCHR();
    ASSERT_EQ(himem().GML < 0.0f, c.kg > 50.0f);
    ASSERT_GT(himem().PRMT, 0.0f);
    // Surge and sway carry the platform's mass (its weight, not its
    // displacement) and the added mass.
    const float mass = 0.8f * t.DISPL() * 1000.0f / t.DWATR;
    ASSERT_NEAR(himem().SGMAS, mass + himem().CSG * himem().DELTA, 1e-5f * mass);
    ASSERT_NEAR(himem().SWMAS, mass + himem().CSW * himem().DELTA, 1e-5f * mass);
    int pass = 0;
    SEMFRC(pass);
    pass = 5;
    SEMFRC(pass);
    SEMRAO();
    const HimemRecord& h = himem();
    const double g = 9.8, rho = 1.025 / g, th = 30.0 / 57.29578;
    for (int i = 0; i < 15; ++i) {
      const float k = h.rl(h.LCNWK + i), w = h.rl(h.LCNW + i);
      std::array<cfloat, 6> f{};
      SUMALL(f.data(), f.data() + 3, k, k * float(std::cos(th)), k * float(std::sin(th)), w, 1.0f, 1.0f, 0,
             wavcom().RANCOF, 0.0f, 0, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f);
      const double w2 = double(w) * w;
      const std::complex<double> want[6] = {
          -std::complex<double>(f[0]) / (rho * h.SGMAS * w2),
          -std::complex<double>(f[1]) / (rho * h.SWMAS * w2),
          std::complex<double>(f[2]) / (rho * (h.HC - w2 * h.HVMAS)),
          std::complex<double>(f[3]) / (rho * (h.RRMT - w2 * h.ROLI)),
          std::complex<double>(f[4]) / (rho * (h.PRMT - w2 * h.PTCHI)),
          -std::complex<double>(f[5]) / (rho * h.YAWI * w2)};
      const int dof[6] = {1, 2, 3, 4, 5, 6};
      for (int j = 0; j < 6; ++j) {
        const std::complex<double> got(h.response(dof[j])[i]);
        EXPECT_NEAR(std::abs(got - want[j]), 0.0, 2e-4 * std::abs(want[j]) + 1e-9)
            << "pull-down " << pull_down << " KG " << c.kg << " dof " << dof[j] << " T " << t.T[i];
      }
    }
  }
}

}  // namespace
