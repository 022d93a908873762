// Mooring energy functions against the energy of linear springs.
#include <gtest/gtest.h>

#include <cmath>

#include "analysis/equilibrium.h"
#include "linestatics/line_tables.h"
#include "lowfreq/energy.h"
#include "lowfreq/extremes/energy_function.h"
#include "session/case_record.h"
#include "support/console_fixture.h"
#include "sysutl/units.h"

namespace {

class EnergyFunctionTest : public qtest::ConsoleTest {
 protected:
  void SetUp() override {
    ConsoleTest::SetUp();
    reset_case_record();
    reset_equilibrium();
    reset_energy();
    TPCM& t = tpcm();
    t.NUMTAB() = 90;
    t.DEPTH = 100.0f;
    t.SIMTYP = 12;
    t.EDUNIT = 6;
    EquilbRecord& e = equilb();
    e.XCGVAR = 10.0f;
    e.YCGVAR = 5.0f;
    e.VESANG = 0.3f;
  }
};

constexpr float K = 200.0f, KZ = 5.0e4f;

// A linear spring about the equilibrium pose.
PlanarReaction linear_spring() {
  return [](const float (&p)[3], float& FX, float& FY, float& TZ) {
    const EquilbRecord& e = equilb();
    FX = -K * (p[0] - e.XCGVAR);
    FY = -K * (p[1] - e.YCGVAR);
    TZ = -KZ * (p[2] - e.VESANG);
  };
}

TEST_F(EnergyFunctionTest, LinearMooringGivesTheSpringEnergyOnNinetyRows) {
  struct Case {
    int mode;
    float var, eqloff, stiff;
  };
  for (const Case c : {Case{1, 4.0f, 2.0f, K}, Case{2, 9.0f, -1.0f, K}, Case{3, 1.0e-6f, 0.0f, KZ}}) {
    float ERG[90] = {}, EQB = 7.0f, D = 0.0f;
    ENFUNC_WITH(linear_spring(), ERG, c.mode, c.var, EQB, D, c.eqloff, 3.0f, 0.0f, 0.0f);
    float extrem = 1.5f * 3.0f * std::sqrt(c.var);
    if (c.mode == 3) extrem = 0.1f;  // yaw floor
    const float step = 3.0f * extrem / 88.0f;
    EXPECT_NEAR(std::fabs(D), step, 1e-6 * step) << c.mode;
    EXPECT_EQ(std::signbit(D), std::signbit(c.eqloff)) << c.mode;
    EXPECT_EQ(EQB, 0.0f);
    for (int k = 1; k <= 90; ++k) {
      const double want = 0.5 * c.stiff * std::pow((k - 46) * double(step), 2);
      EXPECT_NEAR(ERG[k - 1], want, 1e-4 * (want + 0.5 * c.stiff * step * step)) << c.mode << " " << k;
    }
  }
  EXPECT_EQ(screen(), "");  // no synchronisation message
}

TEST_F(EnergyFunctionTest, ShortTablesAndARunawayFunction) {
  float ERG[90] = {}, EQB = 0, D = 0;
  tpcm().NUMTAB() = 2;
  ENFUNC_WITH(linear_spring(), ERG, 1, 4.0f, EQB, D, 1.0f, 3.0f, 0.0f, 0.0f);
  EXPECT_NE(screen().find(" ++> No energy function for mode  1"), std::string::npos);
  EXPECT_EQ(D, 0.0f);

  // No mooring and a load pushing to the far side: the energy never rises,
  // the widening stops after 50 tries with a message and the abort question.
  tpcm().NUMTAB() = 90;
  clear_screen_text();
  answers("c\nc\n");
  const PlanarReaction slack = [](const float (&)[3], float& FX, float& FY, float& TZ) { FX = FY = TZ = 0.0f; };
  EXPECT_EQ(stop_status([&] { ENFUNC_WITH(slack, ERG, 1, 4.0f, EQB, D, 1.0f, 3.0f, -10.0f, 0.0f); }), -1) << screen();
  EXPECT_NE(screen().find("after 50 widenings"), std::string::npos);
  EXPECT_NEAR(D, 3.0f * 9.0f / 88.0f * std::pow(1.2f, 49), 1e-3 * D);
}

// Four weightless elastic tendons hanging straight down from the corners of
// a square, in the line tables of the mooring: a tendon of span h and
// unstretched length lu has the tension kt (l - lu) along its length
// l = sqrt(h^2 + x^2) at the horizontal offset x, so its horizontal pull
// H(x) = kt (l - lu) x / l does the work kt ((l - lu)^2 - (h - lu)^2) / 2.
class TendonEnergyTest : public EnergyFunctionTest {
 protected:
  static constexpr double h = 400.0, lu = 399.0, kt = 500.0, arm = 30.0;
  static double length(double x) { return std::sqrt(h * h + x * x); }
  static double pull(double x) { return kt * (length(x) - lu) * x / length(x); }
  static double work(double x) {
    return 0.5 * kt * (std::pow(length(x) - lu, 2) - std::pow(h - lu, 2));
  }
  void SetUp() override {
    EnergyFunctionTest::SetUp();
    reset_line_tables();
    TPCM& t = tpcm();
    t.SIMTYP = 14;
    t.LEGTLP = 1;
    t.DEPTH = h;
    t.NLIN = 4;
    t.VESAN0() = 0.3f;
    EquilbRecord& e = equilb();
    e.XCGVAR = e.YCGVAR = 0.0f;
    e.VESANG = 0.3f;
    LincomRecord& L = LINCOM;
    L.MIDLYR = 1;
    for (int i = 0; i < 90; ++i) {
      const double H = static_cast<double>(i);
      double lo = 0.0, hi = 200.0;
      for (int n = 0; n < 100; ++n) (pull(0.5 * (lo + hi)) < H ? lo : hi) = 0.5 * (lo + hi);
      const double x = 0.5 * (lo + hi);
      L.HLOD[i] = static_cast<float>(H);
      L.SEPVES[0][0][i] = static_cast<float>(x);
      L.TOPTEN[0][0][i] = static_cast<float>(kt * (length(x) - lu));
      L.TOPANG[0][0][i] = static_cast<float>(std::atan2(h, x));
    }
    for (int l = 0; l < 4; ++l) {
      L.LINEID[l] = 1;
      L.RANC[l] = 0.0f;
      t.RFLD[l][0] = static_cast<float>(l < 2 ? arm : -arm);
      t.RFLD[l][1] = static_cast<float>(l % 2 == 0 ? arm : -arm);
      t.RFLD[l][2] = 0.0f;
    }
  }
};

TEST_F(TendonEnergyTest, EnergyOfTheMooringIsTheWorkOfTheTendons) {
  // Surge moves every fairlead by the offset; yaw by the chord 2 r sin(a/2)
  // of the corner radius r.
  struct Case {
    int mode;
    float var;
  };
  for (const Case c : {Case{1, 16.0f}, Case{2, 4.0f}, Case{3, 1.0e-6f}}) {
    float ERG[90] = {}, EQB = 7.0f, D = 0.0f;
    ENFUNC(ERG, c.mode, c.var, EQB, D, 1.0f, 3.0f, 0.0f, 0.0f);
    EXPECT_EQ(EQB, 0.0f);
    for (int k = 1; k <= 90; ++k) {
      const double step = (k - 46) * static_cast<double>(D);
      const double x = c.mode == 3 ? 2.0 * std::sqrt(2.0) * arm * std::sin(0.5 * step) : step;
      const double want = 4.0 * work(std::fabs(x));
      EXPECT_NEAR(ERG[k - 1], want, 2e-3 * want + 1e-3) << c.mode << " " << k;
    }
  }
  EXPECT_EQ(screen(), "");
}

// The single-point table: a spring towards the origin held off by a mean
// load along the offset line.
class SinglePointTest : public EnergyFunctionTest {
 protected:
  void SetUp() override {
    EnergyFunctionTest::SetUp();
    TPCM& t = tpcm();
    t.NLIN = 4;
    EquilbRecord& e = equilb();
    e.ISTAB = 1;
    e.SLMANG[0] = std::atan2(e.YCGVAR, e.XCGVAR);
    e.GOFANG = e.SLMANG[0];
    e.VESANG = e.GOFANG;
    e.SGSTUF[13] = 4.0f;  // VARTOT
    e.SGSTUF[20] = 3.0f;  // FSGPK
    ErgcomRecord& g = ergcom();
    g.REQLIB = std::hypot(e.XCGVAR, e.YCGVAR);
    g.SPRNGX = K / 1.1f;  // the linear estimate is a little softer than the mooring
    gx = K * e.XCGVAR;
    gy = K * e.YCGVAR;
  }
  float gx = 0, gy = 0;
};

PlanarReaction to_origin() {
  return [](const float (&p)[3], float& FX, float& FY, float& TZ) {
    FX = -K * p[0];
    FY = -K * p[1];
    TZ = 0.0f;
  };
}

TEST_F(SinglePointTest, SymmetricRangeCentresTheTableAndNormalises) {
  single_point_energy_with(to_origin(), 3.0f, gx, gy, true);
  const ErgcomRecord& g = ergcom();
  const EquilbRecord& e = equilb();
  // Symmetric crossings: LZERO 45, the equilibrium at point 46.
  const float EXTREM = 3.0f * 2.0f;
  const float step = 1.5f * (9.0f * 10.0f * EXTREM / 90.0f) / 45.0f;
  EXPECT_NEAR(g.DXSRG, step, 1e-5 * step);
  EXPECT_NEAR(g.PENFUN[45], 0.0f, 1e-3);
  EXPECT_EQ(g.EQBSRG, 0.0f);
  for (int i = 1; i <= 90; ++i) {
    EXPECT_GE(g.PENFUN[i - 1], -1e-3f);
    const double want = 0.5 * K * std::pow((i - 46) * double(step), 2);
    EXPECT_NEAR(g.PENFUN[i - 1], want, 1e-3 * (want + 1.0)) << i;
    // Current model: offsets negated, the minimum at -REQLIB.
    EXPECT_NEAR(e.OFFSET[i - 1], -(g.REQLIB + (i - 46) * step), 1e-3) << i;
  }
  EXPECT_NEAR(e.FRCFUN[45], -K * g.REQLIB, 1e-2 * K);
  EXPECT_EQ(screen(), "");
}

TEST_F(SinglePointTest, MissingCrossingAndServerRetries) {
  // A mooring that gives way past its mean offset never crosses outwards.
  const PlanarReaction weak = [](const float (&p)[3], float& FX, float& FY, float& TZ) {
    const float r = std::hypot(p[0], p[1]);
    const float f = r > 11.2f ? K * 11.2f : K * r;
    FX = -f * p[0] / r;
    FY = -f * p[1] / r;
    TZ = 0;
  };
  answers("c\nc\nc\nc\nc\nc\nc\nc\nc\nc\n");
  stop_status([&] { single_point_energy_with(weak, 3.0f, gx, gy, true); });
  EXPECT_NE(screen().find(" ++> Energy range error in ERGTST: LRANGE = "), std::string::npos);

  // Server mode: a table whose minimum stays at its last point is widened,
  // reported every fifth try and the run stops at try 25.  Far from the
  // origin, a stiff search and a slack mooring that yields to the load.
  ASSERT_EQ(qio::open_unit(qio::kServerUnit, qio::kDiagnosticsFile, qio::Form::Text, qio::Mode::Write), 0);
  tpcm().EDUNIT = qio::kServerUnit;
  EquilbRecord& e = equilb();
  e.XCGVAR = 6.0e6f;
  e.YCGVAR = 8.0e6f;
  e.SLMANG[0] = e.GOFANG = e.VESANG = std::atan2(e.YCGVAR, e.XCGVAR);
  e.SGSTUF[13] = 400.0f;
  ergcom().REQLIB = 1.0e7f;
  ergcom().SPRNGX = 1.0f;
  const float G = 100.0f, c = std::cos(e.GOFANG), s = std::sin(e.GOFANG);
  int calls = 0;
  const PlanarReaction drifting = [&](const float (&p)[3], float& FX, float& FY, float& TZ) {
    ++calls;
    const float k = calls <= 4 ? 1.0e4f : 0.0f;
    FX = -0.5f * G * c - k * (p[0] - e.XCGVAR);
    FY = -0.5f * G * s - k * (p[1] - e.YCGVAR);
    TZ = 0;
  };
  EXPECT_EQ(stop_status([&] { single_point_energy_with(drifting, 3.0f, G * c, G * s, true); }), 1);
  const std::string diag = qtest::slurp(qio::kDiagnosticsFile);
  int reports = 0;
  for (std::size_t p = diag.find("Possible excursion range error"); p != std::string::npos;
       p = diag.find("Possible excursion range error", p + 1))
    ++reports;
  EXPECT_EQ(reports, 5);
  EXPECT_NE(diag.find("NUMTRY =  25"), std::string::npos);
}

// A single line: the range error asks the continuing question, so a server
// run goes on and builds its table; a slack line leaves the minimum far
// from the mean offset, and the synchronisation question stops the run.
TEST_F(SinglePointTest, SingleLineRangeErrorContinuesInServerMode) {
  ASSERT_EQ(qio::open_unit(qio::kServerUnit, qio::kDiagnosticsFile, qio::Form::Text, qio::Mode::Write), 0);
  TPCM& t = tpcm();
  t.EDUNIT = qio::kServerUnit;
  t.NLIN = 1;
  const PlanarReaction slack = [](const float (&)[3], float& FX, float& FY, float& TZ) { FX = FY = TZ = 0.0f; };
  EXPECT_EQ(stop_status([&] { single_point_energy_with(slack, 3.0f, 0.0f, 0.0f, false); }), 1);
  const std::string diag = qtest::slurp(qio::kDiagnosticsFile);
  const std::size_t range = diag.find(" ++> Energy range error in ERGTST: LRANGE = ");
  ASSERT_NE(range, std::string::npos);
  EXPECT_NE(diag.find(" ++> Possible system energy-offset synchronization error:", range), std::string::npos);
  EXPECT_NEAR(ergcom().DXSRG, 1.5f * 89.0f * (10.0f * 6.0f / 90.0f) / 45.0f, 1e-4);  // LZERO 45 of 90 + 90
}

}  // namespace

namespace {

// No slow-drift motion at all (zero variances, no bottom contact): the
// linear extreme and with it the search step are 0, no range can be found,
// and after the range error no table is formed (no zero-width table whose
// step divides the extreme).
TEST_F(SinglePointTest, NoMotionGivesTheRangeErrorAndNoTable) {
  ASSERT_EQ(qio::open_unit(qio::kServerUnit, qio::kDiagnosticsFile, qio::Form::Text, qio::Mode::Write), 0);
  TPCM& t = tpcm();
  t.EDUNIT = qio::kServerUnit;
  t.NLIN = 1;  // the range error asks the continuing question
  EquilbRecord& e = equilb();
  e.SGSTUF[13] = 0.0f;
  e.YWSTUF[13] = 0.0f;
  ergcom().DXSRG = -1.0f;
  e.OFFSET[45] = -7.0f;
  EXPECT_EQ(stop_status([&] { single_point_energy_with(to_origin(), 3.0f, gx, gy, true); }), -1);
  qio::close_unit(qio::kServerUnit);
  const std::string diag = qtest::slurp(qio::kDiagnosticsFile);
  EXPECT_NE(diag.find(" ++> Energy range error in ERGTST: LRANGE = "), std::string::npos);
  EXPECT_EQ(diag.find("synchronization"), std::string::npos);
  EXPECT_EQ(ergcom().DXSRG, -1.0f);  // no table
}

}  // namespace
