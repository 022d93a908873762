// Axial and catenary stiffness: elastic stiffness and wave numbers of a line
// type, its once-per-type warnings, and the static/catenary stiffness split.
#include <gtest/gtest.h>

#include <cmath>

#include "linedyn/stiffness.h"
#include "linedyn_fixture.h"

namespace {

using ldt::LineDynTest;

TEST_F(LineDynTest, ElasticStiffnessIsTheInverseSumOfLengthTimesCompliance) {
  define(1, {{100.0, 0.1, 1.0e5}, {100.0, 0.1, 1.0e5}});
  float kelas = 0, wavek[25] = {};
  KELAST(kelas, 1, wavek, 0.0f, 50.0f);
  EXPECT_FLOAT_EQ(kelas, 500.0f);
  EXPECT_EQ(wavek[0], 0.0f);  // zero frequency
  // The tangent compliance grows with the tension through a2 and a3.
  tpcm().ALPHA[0][1][1] = 1.0e-7f;
  tpcm().ALPHA[0][1][2] = 1.0e-9f;
  EXPECT_FLOAT_EQ(EAINV(tpcm().ALPHA[0], 10.0f, 2), 1.0e-5f + 2.0e-6f + 3.0e-7f);
  EXPECT_FLOAT_EQ(EAINV(tpcm().ALPHA[0], 10.0f, 1), 1.0e-5f);
}

TEST_F(LineDynTest, RigidLineTypeHasHugeStiffnessAndNoWave) {
  define(1, {{100.0, 0.1, 0.0}, {100.0, 0.1, 0.0}});
  float kelas = 0, wavek[25] = {1, 1};
  KELAST(kelas, 1, wavek, 0.7f, 50.0f);
  EXPECT_EQ(kelas, 1.0e28f);
  EXPECT_EQ(wavek[0], 0.0f);
  EXPECT_EQ(wavek[1], 0.0f);
}

TEST_F(LineDynTest, WaveNumberFollowsFrequencyComplianceAndWeight) {
  struct Case {
    float dry, wet, diam;
    int nunts;
    double weight;  // expected mass-carrying weight per length
  };
  // Given dry weight; estimated English (3 in, density 64, the added-mass
  // coefficient Cm adds Cm pi/4 1e-3 * 9/144 * 64 = Cm 0.0031416);
  // estimated metric (76.2 mm).
  const double Cm = ldt::kAddedMass;
  const Case cases[] = {{0.1f, 0.05f, 3.0f, 0, 0.1},
                        {0.0f, 0.1f, 3.0f, 0, 0.1 + Cm * 0.0031416},
                        {-1.0f, 0.1f, 76.2f, 1, 0.1 + Cm * 0.7853982e-3 * 76.2 * 76.2 * 1e-6 * 64.0}};
  for (const Case& k : cases) {
    define(1, {{100.0, k.wet, 1.0e5}});
    TPCM& c = tpcm();
    c.NUNTS = k.nunts;
    c.DRYWT[0][0] = k.dry;
    c.DIAM[0][0] = k.diam;
    float kelas = 0, wavek[25] = {};
    KELAST(kelas, 1, wavek, 0.5f, 10.0f);
    const double g = k.nunts == 1 ? 9.8 : 32.152;
    EXPECT_NEAR(wavek[0], 0.5 * std::sqrt(1.0e-5 * k.weight / g), 1.0e-6 * wavek[0]) << k.dry;
  }
  EXPECT_NEAR(cases[0].weight, 0.1, 0);
  // The reference value 0.5 sqrt(1e-5 * 0.1 / 32.152).
  EXPECT_NEAR(0.5 * std::sqrt(1.0e-5 * 0.1 / 32.152), 8.8179e-5, 1.0e-9);
}

TEST_F(LineDynTest, NegativeSlopeIsWarnedOncePerTypeAndTakenAsRigid) {
  define(1, {{100.0, 0.1, 1.0e5}, {100.0, 0.1, 1.0e5}, {100.0, 0.1, 1.0e5}});
  TPCM& c = tpcm();
  c.ALPHA[0][0][0] = -1.0e-5f;
  c.ALPHA[0][2][0] = -2.0e-5f;
  server();
  float kelas = 0, wavek[25] = {};
  KELAST(kelas, 1, wavek, 0.5f, 10.0f);
  EXPECT_FLOAT_EQ(kelas, 1.0f / (100.0f * 1.0e-5f));
  EXPECT_EQ(wavek[0], 0.0f);
  EXPECT_GT(wavek[1], 0.0f);
  const std::string once = diagnostics();
  EXPECT_NE(once.find(" ++> Warning: A negative stress-strain curve slope was encountered\r\n"
                      "              in line (type,element) = ( 1, 1).\r\n"
                      "              The slope value will be replaced by infinity\r\n"
                      "              (inextensible line) if you choose to continue\r\n"),
            std::string::npos)
      << once;
  EXPECT_NE(once.find("(type,element) = ( 1, 3)."), std::string::npos);
  server();
  KELAST(kelas, 1, wavek, 0.5f, 99.0f);
  EXPECT_EQ(diagnostics(), "");  // silent the second time
  // A new run warns again.
  ldyn::reset_line_dynamics_run();
  server();
  KELAST(kelas, 1, wavek, 0.5f, 99.0f);
  EXPECT_EQ(diagnostics(), once);
}

TEST_F(LineDynTest, NegativeWeightWarningAndAbortAnswer) {
  define(1, {{100.0, -1.0, 1.0e5}, {100.0, -1.0, 0.0}});
  float kelas = 0, wavek[25] = {9, 9};
  answers("\n");
  KELAST(kelas, 1, wavek, 0.5f, 10.0f);
  EXPECT_EQ(wavek[0], 0.0f);
  EXPECT_EQ(wavek[1], 0.0f);
  // The rigid element's negative weight is not worth a warning.
  EXPECT_NE(screen().find("(type,element) = ( 1, 1)."), std::string::npos);
  EXPECT_EQ(screen().find("( 1, 2)"), std::string::npos);
  EXPECT_NE(screen().find("              (weightless line) if you choose to continue"), std::string::npos);
  // Interactively "A" stops the run.
  ldyn::reset_line_dynamics_run();
  answers("A\n");
  EXPECT_EQ(stop_status([&] { KELAST(kelas, 1, wavek, 0.5f, 10.0f); }), qio::kExitAbort);
}

TEST_F(LineDynTest, CatenaryStiffnessInSeriesWithTheElasticOne) {
  float kcat = 0, kstat = 0;
  // Equal end motions: the fairlead derivative.
  KCATN(kcat, 100.0f, kstat, {0.3f, 0.1f}, {0.3f, 0.1f}, 5.0f, -4.0f);
  EXPECT_EQ(kstat, 5.0f);
  EXPECT_FLOAT_EQ(kcat, 1.0f / (1.0f / 5.0f - 1.0f / 100.0f));
  // General motions: |dTf CAFLD + dTb CABOT| / |CAFLD - CABOT|.
  const std::complex<float> a(1.0f, 0.5f), b(0.2f, -0.1f);
  KCATN(kcat, 100.0f, kstat, a, b, 5.0f, -4.0f);
  EXPECT_FLOAT_EQ(kstat, std::abs(5.0f * a - 4.0f * b) / std::abs(a - b));
  EXPECT_NEAR(1.0 / kstat, 1.0 / kcat + 1.0 / 100.0, 1.0e-6);
  // Static stiffness at or above the elastic one: practically rigid catenary.
  KCATN(kcat, 100.0f, kstat, a, {0, 0}, 150.0f, 0.0f);
  EXPECT_EQ(kcat, 1.0e5f * 100.0f);
  // No static stiffness: no catenary stiffness.
  KCATN(kcat, 100.0f, kstat, a, {0, 0}, 0.0f, 0.0f);
  EXPECT_EQ(kcat, 0.0f);
}

}  // namespace
