// The equivalent box: a true box comes back as itself; the search, the
// warnings and the natural-period loop at their edges.
#include <gtest/gtest.h>

#include <cmath>
#include <sstream>
#include <string>

#include "hulls/ship/ship_coefficients.h"
#include "ship_fixture.h"
#include "vessel/lookups.h"

namespace {

using shiptest::ShipCase;

TEST_F(ShipCase, TrueBoxComesBackAsItself) {
  // The search end is the smaller stationary point of the box volume with
  // both metacentre heights held: d/dX [X^4 (12X KML - 6X^2)(12X KMT - 6X^2)/36] = 0,
  // found here independently by bisection on the derivative.
  const double kml = tpcm().VKML(), kmt = tpcm().VKMT();
  auto dv = [&](double x) {
    // (L B X)^2 / 36 = x^4 (2 KML - x)(2 KMT - x); its derivative:
    return 4 * x * x * x * (2 * kml - x) * (2 * kmt - x) - x * x * x * x * ((2 * kmt - x) + (2 * kml - x));
  };
  double lo = 1, hi = 2 * kmt;
  for (int i = 0; i < 80; ++i) {
    const double m = 0.5 * (lo + hi);
    (dv(m) > 0 ? lo : hi) = m;
  }
  EXPECT_NEAR(lo, 20.937, 2e-3);
  const double q = kml / kmt + 1;
  EXPECT_NEAR((5.0 / 6 * q - std::sqrt(25.0 / 36 * q * q - 8.0 / 3 * (q - 1))) * kmt, lo, 5e-3);

  SHPCHR();
  const HimemRecord& h = himem();
  EXPECT_NEAR(h.DELTA, 76800.0f, 0.01f);
  EXPECT_NEAR(h.EDRAFT, 12.0f, 1e-3f);
  EXPECT_NEAR(h.BEAM, 32.0f, 3e-3f);
  EXPECT_NEAR(h.SHIPL, 200.0f, 0.02f);
  EXPECT_NEAR(h.EVKG, tpcm().VKG(), 1e-3f);
  EXPECT_NEAR(h.GMT, 13.1111f - 10.0f, 1e-4f);
  EXPECT_NEAR(h.GML, 283.7778f - 10.0f, 1e-3f);
  EXPECT_FLOAT_EQ(wavcom().SHPLNQ, h.SHIPL);
  EXPECT_FLOAT_EQ(wavcom().BEAMQ, h.BEAM);
  EXPECT_FLOAT_EQ(wavcom().DRAFTQ, h.EDRAFT);
  // Added-mass constants of the box.
  const float r = h.BLRAT;
  EXPECT_NEAR(r, 0.16f, 2e-5f);
  EXPECT_NEAR(h.HMAS0, FHEAVE(r) * 1e6f, 1.0f);
  EXPECT_NEAR(h.PCONST, std::pow(100.0, 5) * std::pow(r, 4.0 / 3), 1e-4 * h.PCONST);
  EXPECT_NEAR(h.PMAS0 * h.PMSRAT, h.PMASHI, 1e-3f * h.PMASHI);
  // Still-water coefficients from the ellipsoid.
  EXPECT_FLOAT_EQ(h.CSG, SGSWMS(2 * h.EDRAFT / h.SHIPL, h.BLRAT, 1, 6));
  // The natural periods are a fixed point of the grid search.
  int j = 0;
  GRIDPT(h.WH, j);
  EXPECT_EQ(j, h.JH);
  GRIDPT(h.WP, j);
  EXPECT_NEAR(j, h.JP, 1);
  // Heave: sqrt(g AWP / (volume + added mass at the natural grid point)).
  float a33, a55, b33, b55;
  DPMAS0(a33, a55, b33, b55, h.rl(h.LCNW + h.JH - 1), h.rl(h.LCNWK + h.JH - 1) * 100.0f, h.HCONST, h.HMAS0,
         h.HMSRAT, h.PCONST, h.PMAS0, h.PMSRAT);
  EXPECT_NEAR(h.WH, std::sqrt(9.8 * 6400.0 / (76800.0 + a33)), 1e-5);
  EXPECT_TRUE(screen().empty()) << screen();
}

TEST_F(ShipCase, NoBoxCanHoldTheDisplacement) {
  tpcm().DISPL() *= 10.0f;
  answers("\n");
  EXPECT_EQ(stop_status([] { SHPCHR(); }), qio::kExitError);
  const std::string s = screen();
  EXPECT_NE(s.find(" ++> Equivalent box determination failure;\n"
                   "     recheck vessel hydrostatics (especially KML, KMT) and retry\n"
                   "     Error Index =     2"),
            std::string::npos)
      << s;
}

TEST_F(ShipCase, UserPeriodsEndTheLoopBySecondPass) {
  TPCM& t = tpcm();
  t.LPTPRD() = t.LHVPRD() = t.LRLPRD() = 1;
  t.PITPRD() = 9.1f;
  t.HEVPRD() = 10.4f;
  t.ROLPRD() = 20.0f;
  t.NBUG = 1;  // each pass of the loop writes its three grid indexes
  SHPCHR();
  int passes = 0;
  std::istringstream lines(screen());
  for (std::string l; std::getline(lines, l);)
    if (l.size() == 15 && l.find('E') == std::string::npos) ++passes;
  EXPECT_EQ(passes, 2) << screen();
  const HimemRecord& h = himem();
  EXPECT_NEAR(h.WP, 6.2831855f / 9.1f, 1e-6f);
  // Grid 4, 4.5, ...: nearest points to 9.1, 10.4, 20.
  EXPECT_EQ(h.JP, 11);
  EXPECT_EQ(h.JH, 14);
  EXPECT_EQ(h.JR, 33);
  float a33, a55, b33, b55;
  DPMAS0(a33, a55, b33, b55, 1.0f, h.rl(h.LCNWK + 10) * h.SHIPL2, h.HCONST, h.HMAS0, h.HMSRAT, h.PCONST, h.PMAS0,
         h.PMSRAT);
  EXPECT_FLOAT_EQ(h.PTCHI, h.PTCH1 + a55);
  EXPECT_FLOAT_EQ(h.RMAS1, h.RMAS0 * RMAS(h.rl(h.LCNWK + 32) * h.BEAM2));
}

TEST_F(ShipCase, MissingWaterplaneBecomesBoxArea) {
  tpcm().AWP() = 0.0f;
  SHPCHR();
  EXPECT_FLOAT_EQ(tpcm().AWP(), himem().SHIPL * himem().BEAM);
  EXPECT_TRUE(screen().empty());
}

TEST_F(ShipCase, SuspiciousBoxWarnsOnceAndAsksEveryTime) {
  tpcm().AWP() = 2.0f * shiptest::kL * shiptest::kB;
  answers("\n\n");
  SHPCHR();
  const std::string first = screen();
  EXPECT_NE(first.find(" ++> Suspicious equivalent box\n --> Re-check input data and retry or proceed at risk...\n"),
            std::string::npos);
  clear_screen_text();
  SHPCHR();
  EXPECT_EQ(screen().find("Suspicious"), std::string::npos);
  // An abort answer stops the run.
  answers("A\n");
  EXPECT_EQ(stop_status([] { SHPCHR(); }), qio::kExitAbort);
}

TEST_F(ShipCase, BeamLongerThanLengthWarns) {
  // A true box 40 long, 60 wide, 10 deep.
  TPCM& t = tpcm();
  t.DISPL() = 40.0f * 60.0f * 10.0f * 1.025f;
  t.VKMT() = 5.0f + 3600.0f / 120.0f;
  t.VKML() = 5.0f + 1600.0f / 120.0f;
  t.VKG() = 4.0f;
  t.AWP() = 2400.0f;
  answers("\n");
  SHPCHR();
  EXPECT_NE(screen().find(" ++> Warning: equivalent box beam exceeds length;\n"
                          " --> Pitch/roll damping estimates may be compromised.\n"),
            std::string::npos)
      << screen();
  EXPECT_GT(himem().BEAM, himem().SHIPL);
}

}  // namespace
