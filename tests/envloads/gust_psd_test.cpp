// Gust spectra against the textbook spectra, their limits and the user
// spectrum files.
#include "envloads/gust_psd.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <string>

#include "envloads/run_context.h"
#include "support/console_fixture.h"

namespace {

constexpr double kTwoPi = 6.283185307179586;

class GustSpectrumTest : public qtest::ConsoleTest {
 protected:
  void SetUp() override {
    ConsoleTest::SetUp();
    // Starts each test from a fresh run state. The tests that rewrite a spectrum file within one
    // body call this again before the next read.
    envl::reset_envloads_run();
  }
  // Calls WNDSPC with defaults of 20 knots, height 10 and API parameter 0.025. The fixed 7.5 is
  // the ordinate that the constant spectrum, type 2, hands back. In the checks below, units 1 is
  // metric and 0 is feet.
  static float wind(float w, int units, int type, float height = 10.0f, float* ratio = nullptr, float vel = 20.0f,
                    float api = 0.025f) {
    // No test expects a ratio of -1, so a call that left the ratio unset would show up in the
    // checks on it.
    float r = -1.0f;
    const float d = WNDSPC(w, vel, 7.5f, units, type, api, height, r, 6);
    if (ratio != nullptr) *ratio = r;
    return d;
  }
  static void write(const std::string& name, const std::string& text) {
    // Binary mode keeps the line ends as written on every platform. The stream closes on return,
    // so the text is on disk before a spectrum call reads it.
    std::ofstream f(name, std::ios::binary);
    f << text;
  }
};

// Davenport: S(f) = 4 kappa U^2 x^2 / (f (1 + x^2)^(4/3)) per Hz, x = 1200 f/U,
// kappa = 0.005, converted to rad/s.
double davenport(double w, double U) {
  // The last division by 2 pi turns a density per Hz into one per rad/s. At w = 0 this form is
  // 0/0, so the test checks that frequency against a plain 0 instead.
  const double f = w / kTwoPi, x = 1200.0 * f / U;
  return 4.0 * 0.005 * U * U * x * x / (f * std::pow(1.0 + x * x, 4.0 / 3.0)) / kTwoPi;
}

// NPD (ISO 19901-1): S(f) = 320 (U0/10)^2 (z/10)^0.45 / (1 + fr^n)^(5/(3n)) per Hz,
// fr = 172 f (z/10)^(2/3) (U0/10)^-0.75, n = 0.468.
double npd(double w, double U0, double z) {
  const double f = w / kTwoPi, u = U0 / 10.0, zr = z / 10.0, n = 0.468;
  const double fr = 172.0 * f * std::pow(zr, 2.0 / 3.0) * std::pow(u, -0.75);
  return 320.0 * u * u * std::pow(zr, 0.45) / std::pow(1.0 + std::pow(fr, n), 5.0 / (3.0 * n)) / kTwoPi;
}

TEST_F(GustSpectrumTest, DavenportAgainstTheTextbookSpectrum) {
  const double U = 20.0 * 0.5139;
  EXPECT_NEAR(wind(0.05f, 1, 1), 15.91, 0.005);
  EXPECT_NEAR(wind(0.05f, 1, 1), davenport(0.05, U), 1e-4 * davenport(0.05, U));
  // The length scale 191 m stands for 1200 / (2 pi) m of the textbook form.
  for (float w : {0.01f, 0.2f, 1.0f}) EXPECT_NEAR(wind(w, 1, 1), davenport(w, U), 3e-4 * davenport(w, U)) << w;
  // The same density in square feet: 15.91 x 10.764 = 171.3.
  EXPECT_NEAR(wind(0.05f, 0, 1), 171.3, 0.05);
  EXPECT_EQ(wind(0.0f, 1, 1), 0.0f);
}

TEST_F(GustSpectrumTest, ApiPeakAndVariance) {
  const double U = 20.0 * 0.5139;
  EXPECT_NEAR(wind(0.05f, 1, 4), 9.270, 0.0005);
  // The density at zero is the variance over the peak frequency: 0.02676 x 10.278^2 / 0.16145 =
  // 17.51.
  EXPECT_NEAR(wind(0.0f, 1, 4), 17.51, 0.005);
  // The integral over frequency is 0.02676 U^2: substitute
  // t = (1 + 1.5 w / wp)^(-2/3), which maps [0, inf) onto (0, 1].
  const double wp = 0.025 * U * kTwoPi / 10.0;
  // In t the density is 17.51 t^2.5 and dw/dt grows as t^-2.5, so every term has the same size and
  // the sum is flat. Midpoints keep t off 0, where w is infinite.
  const int n = 4000;
  double sum = 0.0;
  for (int i = 0; i < n; ++i) {
    const double t = (i + 0.5) / n;
    const double w = (std::pow(t, -1.5) - 1.0) * wp / 1.5;
    // The sign of dw/dt is dropped because t runs against w: w = 0 is t = 1.
    const double dwdt = 1.5 * std::pow(t, -2.5) * wp / 1.5;
    sum += wind(static_cast<float>(w), 1, 4) * dwdt / n;
  }
  EXPECT_NEAR(sum, 0.02676 * U * U, 2e-4 * 0.02676 * U * U);
}

TEST_F(GustSpectrumTest, NpdAtTheReferenceHeightAndAbove) {
  float r = 0.0f;
  const double U0 = 20.0 * 0.5139;
  EXPECT_NEAR(wind(0.05f, 1, 5, 10.0f, &r), 3.540, 0.0005);
  EXPECT_EQ(r, 1.0f);
  EXPECT_NEAR(wind(0.0f, 1, 5, 10.0f), 53.80, 0.005);
  EXPECT_NEAR(wind(0.05f, 1, 5, 50.0f, &r), 2.518, 0.0005);
  EXPECT_NEAR(r, 0.7601, 0.00005);
  EXPECT_NEAR(wind(0.05f, 1, 5, 50.0f), npd(0.05, U0, 50.0), 2e-3 * npd(0.05, U0, 50.0));
  // 32.81 ft is 10 m, so this is the first value in square feet: 3.540 x 10.764 = 38.10.
  EXPECT_NEAR(wind(0.05f, 0, 5, 32.81f, &r), 38.10, 0.005);
  // Comparing the call with itself fails only if the density is not a number or not repeatable.
  // The call also sets the ratio checked next.
  EXPECT_NEAR(wind(0.05f, 1, 5, 0.0001f, &r), wind(0.05f, 1, 5, 0.0001f), 0.0);
  EXPECT_EQ(r, 0.0f);  // below the critical height
}

TEST_F(GustSpectrumTest, ConstantSteadyAndCalm) {
  float r = 0.0f;
  EXPECT_EQ(wind(0.3f, 1, 2), 7.5f);
  EXPECT_EQ(wind(0.3f, 0, 3, 10.0f, &r), 0.0f);
  EXPECT_EQ(r, 1.0f);
  // With no wind the textbook forms divide by zero, as in x = 1200 f / U, so calm must give a
  // plain 0 at zero frequency too.
  for (int type : {1, 4, 5}) {
    for (float w : {0.0f, 0.1f}) EXPECT_EQ(wind(w, 1, type, 10.0f, nullptr, 0.0f), 0.0f) << type << " " << w;
  }
}

TEST_F(GustSpectrumTest, BadUnitSystemApiParameterAndTypeStop) {
  // Two returns are enough: the unit and API stops wait for one each, while the unknown type stops
  // without a prompt.
  answers("\n\n");
  // Type 3 gives 0 whatever the wind, yet a bad unit system must still stop it.
  EXPECT_EQ(stop_status([] { wind(0.1f, 2, 3); }), 1);
  EXPECT_EQ(screen(), "  >>! NUNTS error in WNDSPC, <RETURN> to quit\n");
  clear_screen_text();
  EXPECT_EQ(stop_status([] { wind(0.1f, 1, 4, 10.0f, nullptr, 20.0f, 0.0f); }), 1);
  EXPECT_EQ(screen(), "  >>! API parameter error in WNDSPC, <RETURN> to quit\n");
  clear_screen_text();
  EXPECT_EQ(stop_status([] { wind(0.1f, 1, 7); }), 1);
  EXPECT_EQ(screen(), " ++> FATAL error: WNDSPC: wind spectrum type 7 names no spectrum\n");
}

TEST_F(GustSpectrumTest, CurrentSpectra) {
  EXPECT_EQ(CURSPC(0.2f, 3.0f, 0, 6), 0.0f);
  EXPECT_EQ(CURSPC(0.2f, 3.0f, 1, 6), 3.0f);
  // Type 3 is flat up to a cutoff that lies between these two frequencies, and zero above it.
  EXPECT_EQ(CURSPC(0.1257f, 3.0f, 3, 6), 3.0f);
  EXPECT_EQ(CURSPC(0.1258f, 3.0f, 3, 6), 0.0f);
}

TEST_F(GustSpectrumTest, UserWindSpectrumInterpolatesAndWarnsOnceOutside) {
  // The first line is the row count; each row after it holds a frequency in rad/s and its density.
  write("WINDSPEC.txt", "3\n0.05 10\n0.10 20\n0.20 0\n");
  EXPECT_FLOAT_EQ(wind(0.05f, 1, 6), 10.0f);
  EXPECT_FLOAT_EQ(wind(0.2f, 1, 6), 0.0f);
  // Halfway between the rows 0.05 and 0.10: (10 + 20) / 2 = 15.
  EXPECT_NEAR(wind(0.075f, 1, 6), 15.0, 1e-5);
  EXPECT_EQ(screen(), "");
  answers("\n");
  EXPECT_EQ(wind(0.3f, 1, 6), 0.0f);
  EXPECT_EQ(screen(),
            "\n ++> Warning: Frequencies are required lying outside the range of your\n"
            "     user-supplied wind spectrum.\n"
            "     The associated spectral values will be set to zero. If this is not what you\n"
            "     want, extend the spectrum. \n"
            "     Required Interval: 0.500E-01 to 0.200E+00 radians/sec\n\n"
            "\a\n Enter \"A\" to abort or Press <RETURN> to continue: ");
  clear_screen_text();
  // This frequency falls off the other end of the table. It still gives zero, but the warning has
  // been used up for the run.
  EXPECT_EQ(wind(0.01f, 1, 6), 0.0f);
  EXPECT_EQ(screen(), "");
}

TEST_F(GustSpectrumTest, UserCurrentSpectrumDescendingAndAbort) {
  write("CRNTSPEC.txt", "3\n0.2 1\n0.1 2\n0.0 4\n");
  // Rows may run downwards: 0.05 lies halfway between 0.1 and 0.0, so the density is (2 + 4) / 2 =
  // 3.
  EXPECT_NEAR(CURSPC(0.05f, 0.0f, 2, 6), 3.0, 1e-6);
  // A lower-case "a" must abort too, with status 3 where the input errors give 1.
  answers("a\n");
  EXPECT_EQ(stop_status([] { CURSPC(0.5f, 0.0f, 2, 6); }), 3);
  EXPECT_NE(screen().find("current spectrum.\n"
                          "     The associated spectral values will be set to zero. If this is not what you\n"
                          "     want, extend the spectrum.\n"),
            std::string::npos)
      << screen();
}

TEST_F(GustSpectrumTest, UserSpectrumCountsAndShortFile) {
  std::string text;
  // Fills the table to its limit with frequencies 0.001 to 1.000; one row more must be refused.
  for (int i = 0; i < 1000; ++i) text += std::to_string(0.001 * (i + 1)) + " 1\n";
  write("WINDSPEC.txt", "1000\n" + text);
  EXPECT_FLOAT_EQ(wind(0.5f, 1, 6), 1.0f);
  envl::reset_envloads_run();
  write("WINDSPEC.txt", "1001\n" + text + "1.001 1\n");
  answers("\n");
  EXPECT_EQ(stop_status([] { wind(0.5f, 1, 6); }), 1);
  EXPECT_NE(screen().find("\n ++>  User-supplied spectrum array in WINDSPEC.txt\n"
                          "      dimension = [1001] out of range; allowable\n"
                          "      dimension = [1000]\n\n"),
            std::string::npos)
      << screen();
  envl::reset_envloads_run();
  clear_screen_text();
  write("CRNTSPEC.txt", "4\n0.1 1\n0.2 1\n");
  answers("\n");
  EXPECT_EQ(stop_status([] { CURSPC(0.15f, 0.0f, 2, 6); }), 1);
  EXPECT_NE(screen().find("\n ++> A row missing in CRNTSPEC.txt, line 4: the file ends before the table does\n"),
            std::string::npos)
      << screen();
  envl::reset_envloads_run();
  clear_screen_text();
  // The short file from the step above must go, or the call would report a missing row again.
  std::filesystem::remove("CRNTSPEC.txt");
  answers("\n");
  EXPECT_EQ(stop_status([] { CURSPC(0.15f, 0.0f, 2, 6); }), 1);
  EXPECT_NE(screen().find(" ++>  User-supplied spectrum file \"CRNTSPEC.txt\" not found\n"), std::string::npos);
}

}  // namespace
