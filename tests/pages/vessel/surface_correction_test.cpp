// Surface-proximity factor of a horizontal member, against the exact added
// mass of a circular cylinder beside a plane wall (method of images).
#include <gtest/gtest.h>

#include <cmath>
#include <complex>

#include "pages/vessel/surface_correction.h"
#include "support/console_fixture.h"

namespace {

// Added mass of a circle of radius 1 whose centre lies `h` from a plane wall,
// divided by its unbounded value rho*pi: the body's dipole and its images in
// the wall and in the circle, summed by Taylor's theorem (m = rho (2 pi sum mu - A)).
double circle_by_images(double h) {
  using cd = std::complex<double>;
  const cd c(0.0, -h);
  cd z_in = c, m_in = 1.0, sum = 1.0;
  for (int k = 0; k < 10000; ++k) {
    const cd z_out = std::conj(z_in), m_out = std::conj(m_in);  // image in the wall
    const cd d = std::conj(z_out - c);                             // image in the circle
    z_in = c + 1.0 / d;
    m_in = -std::conj(m_out) / (d * d);
    sum += m_in;
    if (std::abs(m_in) < 1e-14) break;
  }
  return 2.0 * sum.real() - 1.0;
}

class SurfaceCorrection : public qtest::ConsoleTest {};

TEST(SurfaceCorrectionMap, CircleMapsOntoItself) {
  TEMPCM.BOVRA = 1.0f;
  TEMPCM.DCNTR = 4.0f;
  float d = 4.0f;
  EXPECT_NEAR(BAFUN(d), 0.0f, 1e-6f);
  EXPECT_FLOAT_EQ(C1FUN(4.0f, 16.0f, 4.0f), 0.0f);
  EXPECT_FLOAT_EQ(WIDE(0.0f, 16.0f), 2.0f);
  EXPECT_FLOAT_EQ(THICK(0.0f, 16.0f), 2.0f);
}

TEST(SurfaceCorrectionMap, SeriesSumsAndStops) {
  // sum n q^n (1+q^n)/(1-q^n) for q = 0.1, against a long double evaluation.
  long double truth = 0;
  for (int n = 1; n < 60; ++n) {
    const long double qn = std::pow(0.1L, n);
    truth += n * qn * (1 + qn) / (1 - qn);
  }
  float sum = 0, erval = 0;
  int ier = -1;
  DUMSUM(sum, 0.1f, 1, 1e-6f, 100000, ier, erval, 1.0f);
  EXPECT_EQ(ier, 0);
  EXPECT_NEAR(sum, static_cast<float>(truth), 1e-6f);
  EXPECT_LE(std::fabs(erval), 1e-6f);
  DUMSUM(sum, 0.9f, 1, 1e-6f, 3, ier, erval, 1.0f);
  EXPECT_EQ(ier, 1);
}

TEST_F(SurfaceCorrection, CircleAgreesWithTheImageSolution) {
  for (float dcntr : {2.5f, 3.0f, 4.0f, 10.0f, 40.0f}) {
    TEMPCM.BOVRA = 1.0f;
    TEMPCM.DCNTR = dcntr;
    float f = 0.0f;
    bool wrn = true;
    SRFCOR(f, 3, 6, wrn);
    const double truth = circle_by_images(dcntr / 2.0);  // centre depth / radius
    EXPECT_NEAR(f, truth, 2e-4 * truth) << "DCNTR " << dcntr;
    EXPECT_TRUE(wrn);
  }
  EXPECT_EQ(screen(), "");
  // The factor tends to 1 far from the surface: 1.020 at DCNTR 10.
  TEMPCM.BOVRA = 1.0f;
  TEMPCM.DCNTR = 10.0f;
  float f = 0.0f;
  bool wrn = false;
  SRFCOR(f, 3, 6, wrn);
  EXPECT_NEAR(f, 1.020f, 0.001f);
}

TEST_F(SurfaceCorrection, FlatterSectionsFeelTheSurfaceMore) {
  float f_circle = 0, f_flat = 0;
  bool wrn = false;
  TEMPCM.BOVRA = 1.0f;
  TEMPCM.DCNTR = 4.0f;
  SRFCOR(f_circle, 1, 6, wrn);
  TEMPCM.BOVRA = 0.5f;
  TEMPCM.DCNTR = 4.0f;
  SRFCOR(f_flat, 1, 6, wrn);
  EXPECT_GT(f_flat, f_circle);
  EXPECT_NEAR(f_flat, 1.274f, 0.005f);
}

TEST_F(SurfaceCorrection, SectionAtTheLimitIsMovedDownWithAWarning) {
  answers("\n");
  TEMPCM.BOVRA = 1.0f;
  TEMPCM.DCNTR = 2.0f;  // the limit of a circle
  float f = 0.0f;
  bool wrn = true;
  SRFCOR(f, 7, 6, wrn);
  EXPECT_FALSE(wrn);
  EXPECT_FLOAT_EQ(TEMPCM.DCNTR, 2.0f + 1.0e-5f);
  EXPECT_EQ(screen(),
            "\n"
            " ++> Warning: Member  7 center draft parameter too small;\n"
            "              limiting value for this aspect ratio is   2.0000.\n"
            "              Added mass will default to its limiting value.\n"
            "\n"
            "     Press <RETURN> to continue\n");
  EXPECT_GT(f, 1.0f);
  // 1e-4 above the limit passes silently.
  clear_screen_text();
  TEMPCM.DCNTR = 2.0f + 1.0e-4f;
  SRFCOR(f, 7, 6, wrn);
  EXPECT_EQ(screen(), "");
}

TEST_F(SurfaceCorrection, LimitTooWideForItsFieldIsShownAsAsterisks) {
  // Aspect ratio 2.5e-4: the limit (2/BOVRA + 12)/7 = 1144.57 needs 9 places in
  // its 8-character field.
  answers("\n\n");
  TEMPCM.BOVRA = 2.5e-4f;
  TEMPCM.DCNTR = 1.0f;
  float f = 0.0f;
  bool wrn = true;
  (void)stop_status([&] { SRFCOR(f, 5, 6, wrn); });
  EXPECT_NE(screen().find("\n              limiting value for this aspect ratio is ********.\n"), std::string::npos)
      << screen();
}

TEST_F(SurfaceCorrection, ServerModeDoesNotWaitAndKeepsTheWarningFlag) {
  ASSERT_EQ(qio::open_unit(41, "Diagnostics.qrpt", qio::Form::Text, qio::Mode::Write), 0);
  TEMPCM.BOVRA = 1.0f;
  TEMPCM.DCNTR = 1.5f;
  float f = 0.0f;
  bool wrn = false;
  SRFCOR(f, 2, 41, wrn);
  qio::close_unit(41);
  EXPECT_TRUE(wrn);
  EXPECT_NE(qtest::slurp("Diagnostics.qrpt").find("center draft parameter too small;"), std::string::npos);
  EXPECT_EQ(screen(), "");
}

TEST_F(SurfaceCorrection, InvalidMapAsksAndAbortReturnsAFailure) {
  // A very flat section 10 % above its limit fails the validity test.
  TEMPCM.BOVRA = 0.05f;
  TEMPCM.DCNTR = 1.1f * (2.0f / 0.05f + 12.0f) / 7.0f;
  answers("A\n");
  float f = 0.0f;
  bool wrn = true;
  bool ok = true;
  // "A" no longer ends the editor: the correction fails and MASFAC is untouched.
  EXPECT_EQ(stop_status([&] { ok = SRFCOR(f, 4, 6, wrn); }), -1);
  EXPECT_FALSE(ok);
  EXPECT_EQ(f, 0.0f);
  EXPECT_NE(screen().find(" ++> Warning: conformal map failure in surface added-mass correction algorithm;"),
            std::string::npos);
  // Continuing uses the map as found and clears the flag.
  clear_screen_text();
  TEMPCM.DCNTR = 1.1f * (2.0f / 0.05f + 12.0f) / 7.0f;
  answers("\n");
  wrn = true;
  EXPECT_EQ(stop_status([&] { SRFCOR(f, 4, 6, wrn); }), -1);
  EXPECT_FALSE(wrn);
  // An aspect ratio of 0.2 at the same relative depth passes.
  clear_screen_text();
  TEMPCM.BOVRA = 0.2f;
  TEMPCM.DCNTR = 1.1f * (2.0f / 0.2f + 12.0f) / 7.0f;
  SRFCOR(f, 4, 6, wrn);
  EXPECT_EQ(screen().find("conformal map failure"), std::string::npos);
}

TEST_F(SurfaceCorrection, MapParameterNotFoundReturnsAFailureInsteadOfStopping) {
  // Aspect ratio 2.5e-4: no map parameter in the bracket.
  answers("\n\n");
  TEMPCM.BOVRA = 2.5e-4f;
  TEMPCM.DCNTR = 1.0f;
  float f = -7.0f;
  bool wrn = true;
  bool ok = true;
  EXPECT_EQ(stop_status([&] { ok = SRFCOR(f, 5, 6, wrn); }), -1);
  EXPECT_FALSE(ok);
  EXPECT_EQ(f, -7.0f);
  EXPECT_TRUE(screen().find("Root not found") != std::string::npos ||
              screen().find("Iteration overflow") != std::string::npos)
      << screen();
}

}  // namespace
