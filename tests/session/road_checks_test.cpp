// The findings of the choices the analysis cannot take, on the clean
// tension-leg platform case: which item and page each names, and the cases
// each leaves alone.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "session/case_record.h"
#include "session/prerun_checks.h"
#include "session/strain_limits.h"
#include "support/console_fixture.h"
#include "support/elastic_tendon.h"
#include "sysutl/units.h"
#include "clean_case_fixture.h"

namespace road_checks_test {

class RoadChecks : public qtest::CleanCaseTest {
 protected:
  int fatals_now() {
    clear_screen_text();
    int warnings = 0, fatals = 0;
    ROADCHK(warnings, fatals);
    EXPECT_EQ(warnings, 0);
    return fatals;
  }
  // Whether the screen holds a finding that opens with HEAD, wherever its
  // lines break.
  bool says(const std::string& head) {
    return qio::unwrapped(screen()).find(" ++> Fatal Warning: " + qio::unwrapped(head)) != std::string::npos;
  }
};

TEST_F(RoadChecks, TheCleanCasePassesSilently) {
  EXPECT_EQ(fatals_now(), 0);
  EXPECT_EQ(screen(), "");
}

// A count of 0 components reads one, as the spectrum does; each bad component
// is its own finding.
TEST_F(RoadChecks, OchiHubbleCountZeroJudgesTheFirstComponent) {
  TPCM& t = tpcm();
  t.LRANDM = 1;
  t.WAVTYP = 9;
  t.N_OCHI_COMP = 0;
  t.SWHT[0] = 3.0f;
  t.SIGPD[0] = 10.0f;
  t.OCHI_LAMBDA()[0] = 0.0f;
  t.OCHI_LAMBDA()[1] = 0.0f;  // not a component
  EXPECT_EQ(fatals_now(), 1);
  EXPECT_TRUE(says("Component Lambda Values (OCHI_LAMBDA(1)) on page 18 item 8 is 0;")) << screen();
  t.N_OCHI_COMP = 2;
  t.SWHT[1] = -1.0f;
  t.SIGPD[1] = -2.0f;
  EXPECT_EQ(fatals_now(), 4);
  // Each in the unit the page shows it in.
  EXPECT_TRUE(
      says("Significant height (SWHT(2)) on page 18 item 6 is -1 ft; it must be a finite number from 0 ft "
           "to 1000 ft for an Ochi-Hubble component."))
      << screen();
  EXPECT_TRUE(
      says("Spectrum peak period (SIGPD(2)) on page 18 item 7 is -2 seconds; it must be a finite number "
           "from 0.1 seconds to 1000 seconds for an Ochi-Hubble component, whatever its height."))
      << screen();
  EXPECT_TRUE(says("Component Lambda Values (OCHI_LAMBDA(2)) on page 18 item 8 is 0;")) << screen();
  // Without irregular waves the components are not read.
  t.LRANDM = 0;
  EXPECT_EQ(fatals_now(), 0) << screen();
}

// The swell page refuses the Ochi-Hubble spectrum, but a case file may still
// carry it: the spectrum would read the sea's components (page 18), so the
// swell would be the sea again, or a gamma function error.  Only a swell that
// is on is judged.
TEST_F(RoadChecks, OchiHubbleSwellIsAFinding) {
  TPCM& t = tpcm();
  t.LSWELL = 1;
  t.SWLTYP = 9;
  t.SWELHT = 2.0f;
  t.SWELPD = 12.0f;
  EXPECT_EQ(fatals_now(), 1);
  EXPECT_TRUE(says("Swell type (SWLTYP) on page 19 item 2 is 9;")) << screen();
  t.SWLTYP = 0;
  t.SWLTYP2 = 9;
  EXPECT_EQ(fatals_now(), 0) << screen();  // second swell off
  t.LSWEL2 = 1;
  t.SWELHT2 = 1.0f;
  t.SWELPD2 = 14.0f;
  EXPECT_EQ(fatals_now(), 1);
  EXPECT_TRUE(says("Second swell type (SWLTYP2) on page 19 item 22 is 9;")) << screen();
  t.LSWELL = 0;  // both swells off
  EXPECT_EQ(fatals_now(), 0) << screen();
}

// The table is shared: a swell that uses it is named on the swell page, at
// the item of the swell whose type opens it.
TEST_F(RoadChecks, LegacyCustomSpectrumOfASwellIsNamedOnTheSwellPage) {
  TPCM& t = tpcm();
  t.LSWELL = 1;
  t.SWLTYP = 8;
  EXPECT_EQ(fatals_now(), 1);
  EXPECT_TRUE(says("Legacy custom spectrum table (USRPSD) on page 19 item 2 is 0 at every period;")) << screen();
  t.SWLTYP = 0;
  t.LSWEL2 = 1;
  t.SWLTYP2 = 8;
  EXPECT_EQ(fatals_now(), 1);
  EXPECT_TRUE(says("Legacy custom spectrum table (USRPSD) on page 19 item 22 is 0 at every period;")) << screen();
  t.LRANDM = 1;
  t.WAVTYP = 8;
  EXPECT_EQ(fatals_now(), 1);
  EXPECT_TRUE(says("Legacy custom spectrum table (USRPSD) on page 18 item 2 is 0 at every period;")) << screen();
  t.LRANDM = 0;
  t.LSWEL2 = 0;
  t.SWLTYP = 8;
  t.USRPSD[29] = 0.5f;  // the last period of the grid
  EXPECT_EQ(fatals_now(), 0) << screen();
  t.USRPSD[30] = -1.0f;  // beyond the grid: not read
  EXPECT_EQ(fatals_now(), 0) << screen();
}

// The fairleads are 50 above the keel at a draft of 100: 50 below the
// waterline.  An anchor depth set per type is named on its line type's
// sheet of page 5.
TEST_F(RoadChecks, TendonAnchorsLieBelowTheirFairleads) {
  TPCM& t = tpcm();
  t.ANCDEF = 1;
  t.ANCHGT[0] = 50.0f;
  EXPECT_EQ(fatals_now(), 1);
  EXPECT_TRUE(says("Anchor depth (ANCHGT(1)) on page 5A item 17 is 50 ft;")) << screen();
  // The range that holds for the anchor, both its ends: below the fairleads
  // and on or above the sea floor.
  EXPECT_NE(screen().find("     it must be a finite number above 50 ft and at most 1000 ft (deeper than the\n"
                          "     fairleads of line type 1 and no deeper than the sea floor: the tendons run\n"
                          "     down to their anchors on it).\n"),
            std::string::npos)
      << screen();
  t.ANCHGT[0] = 50.5f;
  EXPECT_EQ(fatals_now(), 0) << screen();
  // Another case type's lines may rise to their anchors.
  t.ANCHGT[0] = 0.0f;
  t.SIMTYP = 12;
  EXPECT_EQ(fatals_now(), 0) << screen();
}

// A subline's strain a1 T + a2 T^2 + a3 T^3 must grow with the tension T up
// to twice its breaking strength (1,000 here), or, without one, up to 100
// times the line tables' largest load (1,000): past a turn of the curve the
// line statics find no tension for a span.  The slope a1 + 2 a2 T + 3 a3 T^2
// first vanishes at T = a1 / (2 |a2|) for a3 = 0, and at sqrt(a1 / (3 |a3|))
// for a2 = 0.
TEST_F(RoadChecks, ASublineStrainGrowsWithTheTensionItIsSolvedFor) {
  TPCM& t = tpcm();
  t.TBRK[0][0] = 1000.0f;
  struct Case {
    float a2, a3;
    const char* finding;  // nullptr: none
  } cases[] = {
      {-1.0e-8f, 0.0f,
       "Subline elastic coefficients (ALPHA(1,1)) on page 5A (subline 1) items 12, 13 and 14 is 0.100000E-04 "
       "(k.lbs)**-1, -0.100000E-07 (k.lbs)**-2, 0 (k.lbs)**-3 (line type 1, subline 1: the strain falls with the "
       "tension from 500.000 k.lbs on);"},
      {-2.4e-9f, 0.0f, nullptr},  // turns at 2,083
      {0.0f, -1.0e-12f,
       "Subline elastic coefficients (ALPHA(1,1)) on page 5A (subline 1) items 12, 13 and 14 is 0.100000E-04 "
       "(k.lbs)**-1, 0 (k.lbs)**-2, -0.100000E-11 (k.lbs)**-3 (line type 1, subline 1: the strain falls with the "
       "tension from 1825.74 k.lbs on);"},
      {-4.0e-9f, 1.0e-12f, nullptr},  // a slope of 1e-5 - 8e-9 T + 3e-12 T^2 never vanishes
      {0.0f, 0.0f, nullptr},
  };
  for (const Case& c : cases) {
    t.ALPHA[0][0][1] = c.a2;
    t.ALPHA[0][0][2] = c.a3;
    EXPECT_EQ(fatals_now(), c.finding ? 1 : 0) << c.a2 << " " << c.a3 << "\n" << screen();
    if (c.finding) {
      EXPECT_TRUE(says(c.finding)) << screen();
      EXPECT_TRUE(says(std::string(c.finding) +
                       " it must be coefficients whose strain grows with the tension up "
                       "to twice the subline's breaking strength, 2000 k.lbs (the line statics solve for tensions "
                       "up to there)."))
          << screen();
    }
  }
  // Without a breaking strength, up to 100 times the tables' largest load.
  t.TBRK[0][0] = 0.0f;
  t.ALPHA[0][0][1] = -1.0e-10f;  // turns at 50,000
  t.ALPHA[0][0][2] = 0.0f;
  EXPECT_EQ(fatals_now(), 1) << screen();
  EXPECT_NE(qio::unwrapped(screen()).find("up to 100 times the line tables' largest load, 100000 k.lbs "),
            std::string::npos)
      << screen();
  // A curve taken from the strain database is not the coefficients'.
  t.STRESS_STRAIN_FILE[0] = 1;
  EXPECT_EQ(fatals_now(), 0) << screen();
}

// An element whose strain never falls is sound, whatever its other
// coefficients: the catalogue's inextensible chain (all three zero) and laws
// without a linear term.
TEST_F(RoadChecks, StrainsThatNeverFallPass) {
  TPCM& t = tpcm();
  t.TBRK[0][0] = 1000.0f;
  const float laws[][3] = {{0.0f, 0.0f, 0.0f}, {0.0f, 1.0e-9f, 0.0f}, {0.0f, 0.0f, 1.0e-12f}, {0.0f, 1.0e-9f, 1.0e-13f}};
  for (const auto& a : laws) {
    for (int k = 0; k < 3; ++k) t.ALPHA[0][0][k] = a[k];
    EXPECT_EQ(fatals_now(), 0) << a[0] << " " << a[1] << " " << a[2] << "\n" << screen();
  }
  // Without a linear term, a falling quadratic falls from the start.
  t.ALPHA[0][0][1] = -1.0e-9f;
  t.ALPHA[0][0][2] = 0.0f;
  EXPECT_EQ(fatals_now(), 1) << screen();
  EXPECT_NE(qio::unwrapped(screen()).find("the strain falls with the tension from 0 k.lbs on"), std::string::npos)
      << screen();
}

// The line tables reach a horizontal load of TLOAD, so every element carries
// at least that much at their last row: a weak subline whose strain turns
// past twice its breaking strength but below TLOAD is refused all the same.
TEST_F(RoadChecks, AStrainTurnBelowTheTablesLargestLoadIsRefused) {
  TPCM& t = tpcm();
  t.TBRK[0][0] = 100.0f;
  t.TLOAD() = 1000.0f;
  t.ALPHA[0][0][0] = 1.0e-5f;
  t.ALPHA[0][0][1] = -1.0e-8f;  // turns at 500, past 200 = 2 x 100
  t.ALPHA[0][0][2] = 0.0f;
  EXPECT_EQ(fatals_now(), 1) << screen();
  EXPECT_NE(qio::unwrapped(screen()).find(qio::unwrapped(
                "     it must be coefficients whose strain grows with the tension up to the line tables' largest "
                "load (TLOAD, page 2 item 3), 1000 k.lbs (every element carries it at their last row).\n")),
            std::string::npos)
      << screen();
  t.TLOAD() = 400.0f;  // the turn at 500 lies past both
  EXPECT_EQ(fatals_now(), 0) << screen();
}

// The load the run may grow the line tables to is judged as the check above
// judges the case's own: a law that turns at 500 passes with tables to 400
// (its limit is then 2 x 100 < 400 -> 400) and stops the growth to 600.
TEST_F(RoadChecks, TablesGrownPastAStrainTurnAreFoundAtTheirLoad) {
  TPCM& t = tpcm();
  t.TBRK[0][0] = 100.0f;
  t.TLOAD() = 400.0f;
  t.ALPHA[0][0][0] = 1.0e-5f;
  t.ALPHA[0][0][1] = -1.0e-8f;  // turns at a1 / (2 |a2|) = 500
  t.ALPHA[0][0][2] = 0.0f;
  EXPECT_EQ(fatals_now(), 0) << screen();
  EXPECT_EQ(strain_limits::first_turning(t, 400.0).type, 0);
  const strain_limits::Turning at600 = strain_limits::first_turning(t, 600.0);
  EXPECT_EQ(at600.type, 1);
  EXPECT_EQ(at600.element, 1);
  EXPECT_NEAR(at600.turn, 500.0, 0.5);
  EXPECT_DOUBLE_EQ(at600.limit, 600.0);
  // Up to twice the breaking strength when that lies higher; 100 times the
  // load without one.
  EXPECT_DOUBLE_EQ(strain_limits::solve_limit(400.0, 600.0), 800.0);
  EXPECT_DOUBLE_EQ(strain_limits::solve_limit(0.0, 6.0), 600.0);
  t.TBRK[0][0] = 0.0f;
  EXPECT_EQ(strain_limits::first_turning(t, 4.0).type, 0);
  EXPECT_EQ(strain_limits::first_turning(t, 5.01).type, 1);
  // A curve from the strain database is not judged by its coefficients.
  t.STRESS_STRAIN_FILE[0] = 1;
  EXPECT_EQ(strain_limits::first_turning(t, 600.0).type, 0);
}

TEST_F(RoadChecks, DpSpringIsJudgedOnlyWhenTheUserGivesIt) {
  TPCM& t = tpcm();
  t.DPASPR() = 0.0f;
  EXPECT_EQ(fatals_now(), 0);  // no heading control
  t.DPAFLG() = 1;
  t.DPANG() = 30.0f;
  EXPECT_EQ(fatals_now(), 1);
  EXPECT_TRUE(says("DP torsional spring constant (DPASPR) on page 11b item 5 is 0 ft*kip/radian;")) << screen();
  // A target the moorings already hold: the vessel's heading, of any turn.
  t.DPANG() = 360.0f;
  EXPECT_EQ(fatals_now(), 0) << screen();
  t.DPANG() = 30.0f;
  t.DPAFLG() = 3;  // the simulation's estimate
  EXPECT_EQ(fatals_now(), 0) << screen();
}

// The geometry against the hull (300 long, 100 wide, draft 100) and the site
// (1,000 deep): each change just past its bound is one finding naming the
// item and its page; the same change at the bound passes.  The beam differs
// from the length, so that a y arm judged against the length, or an x arm
// against the beam, shows.
struct GeometryCase {
  const char* name;
  void (*past)(TPCM&);
  void (*at)(TPCM&);
  const char* finding;
};

const GeometryCase kGeometry[] = {
    {"fairlead beyond three hull sizes", [](TPCM& t) { t.RFLD[2][0] = -900.5f; },
     [](TPCM& t) { t.RFLD[2][0] = -900.0f; },
     "Fairlead coordinates of the lines (RFLD(1,3)) on page 3 item 3 is -900.500 ft;"},
    {"fairlead beyond three hull sizes across", [](TPCM& t) { t.RFLD[1][1] = 901.0f; },
     [](TPCM& t) { t.RFLD[1][1] = 900.0f; },
     "Fairlead coordinates of the lines (RFLD(2,2)) on page 3 item 3 is 901 ft;"},
    {"fairlead far above the hull", [](TPCM& t) { t.RFLD[0][2] = 401.0f; }, [](TPCM& t) { t.RFLD[0][2] = 400.0f; },
     "Fairlead coordinates of the lines (RFLD(3,1)) on page 3 item 3 is 401 ft;"},
    {"fairlead far below the keel", [](TPCM& t) { t.RFLD[3][2] = -301.0f; }, [](TPCM& t) { t.RFLD[3][2] = -300.0f; },
     "Fairlead coordinates of the lines (RFLD(3,4)) on page 3 item 3 is -301 ft;"},
    {"turret beyond a waterline length", [](TPCM& t) { t.XSALM() = 310.0f; }, [](TPCM& t) { t.XSALM() = 300.0f; },
     // A tension-leg platform's page 3 shows no turret.
     "Turret centroid x-coordinate (XSALM), which no page shows, is 310 ft;"},
    {"centre of gravity outside the hull", [](TPCM& t) { t.CG_to_Midship() = -151.0f; },
     [](TPCM& t) { t.CG_to_Midship() = -150.0f; },
     "LCG to midships distance (CG_to_Midship) on page 7 item 6 is -151 ft;"},
    {"wind area centroid beyond a beam",
     [](TPCM& t) {
       t.LWIND = 1;
       t.XWARM() = 101.0f;
     },
     [](TPCM& t) {
       t.LWIND = 1;
       t.XWARM() = 100.0f;
     },
     "Head-on wind drag area centroid (y) (XWARM) on page 13 item 3 is 101 ft;"},
    {"wind area centroid beyond a length",
     [](TPCM& t) {
       t.LWIND = 1;
       t.YWARM() = -301.0f;
     },
     [](TPCM& t) {
       t.LWIND = 1;
       t.YWARM() = -300.0f;
     },
     "Beam-on wind drag area centroid (x) (YWARM) on page 13 item 6 is -301 ft;"},
    {"current area centroid beyond a beam",
     [](TPCM& t) {
       t.LCURNT = 1;
       t.XCARM() = -101.0f;
     },
     [](TPCM& t) {
       t.LCURNT = 1;
       t.XCARM() = -100.0f;
     },
     "Head-on current drag area centroid (y) (XCARM) on page 13 item 13 is -101 ft;"},
    {"current area centroid beyond a length",
     [](TPCM& t) {
       t.LCURNT = 1;
       t.YCARM() = 301.0f;
     },
     [](TPCM& t) {
       t.LCURNT = 1;
       t.YCARM() = 300.0f;
     },
     "Beam-on current drag area centroid (x) (YCARM) on page 13 item 16 is 301 ft;"},
    {"anchor below the sea floor (per type)",
     [](TPCM& t) {
       t.ANCDEF = 1;
       t.ANCHGT[0] = 1001.0f;
     },
     [](TPCM& t) {
       t.ANCDEF = 1;
       t.ANCHGT[0] = 1000.0f;
     },
     "Anchor depth (ANCHGT(1)) on page 5A item 17 is 1001 ft;"},
    {"anchor below the sea floor (default)",
     [](TPCM& t) {
       t.ANCHT0 = 1001.0f;
       t.ANCHGT[0] = 1001.0f;
     },
     [](TPCM& t) {
       t.ANCHT0 = 1000.0f;
       t.ANCHGT[0] = 1000.0f;
     },
     "Default anchor depth (ANCHT0) on page 2 item 16 is 1001 ft;"},
    // 950 from the fairleads (50 below the waterline) to the anchors: a
    // compliance of 1e-5 per unit load stretches a line 10 % at 1e4.  A line
    // of 863 reaches its anchor at (950 / 863 - 1) / 1e-5 = 10,081.1 kips,
    // just past a strength of 10,000 that stretches it 10 %, as a rope may
    // stretch: stretched so far it breaks, and its length is the finding.
    {"tendon stretched past the stretch at which its strength breaks it",
     [](TPCM& t) {
       t.TBRK[0][0] = 1.0e4f;
       t.SLEN[0][0] = 863.0f;
     },
     [](TPCM& t) {
       t.TBRK[0][0] = 1.0e4f;
       t.SLEN[0][0] = 864.0f;
     },
     "Subline length (SLEN(1,1)) on page 5A (subline 1) item 4 is 863 ft (line type 1: 863 ft in all, 949.300 ft "
     "stretched to its "
     "breaking strength);\n"
     "     it must be long enough for line type 1 to reach from its fairleads to its anchor, 950 ft below the "
     "shallowest of them (hanging straight down it would reach it only at a fairlead tension of 10082 k.lbs, "
     "stretching subline 1 past the 10 % at which it breaks, at 10000 k.lbs).\n"
     "     Subline lengths: page 5A item 4."},
    // A strength of 100 that the same law stretches 0.1 %, less than any
    // line material breaks at: the strength is the finding, and the tension
    // at five digits, rounded up, is its bound.
    {"tendon whose strength breaks it stretched less than any material",
     [](TPCM& t) {
       t.TBRK[0][0] = 100.0f;
       t.SLEN[0][0] = 863.0f;
     },
     [](TPCM& t) {
       t.TBRK[0][0] = 10082.0f;
       t.SLEN[0][0] = 863.0f;
     },
     "Subline breaking strength (TBRK(1,1)) on page 5A (subline 1) item 8 is 100 k.lbs;\n"
     "     it must be at least 10082 k.lbs, the tension it carries when line type 1, 863 ft long, hangs straight "
     "down stretched to its anchor's depth, 950 ft below the shallowest of its fairleads: at rest a weaker "
     "subline breaks. At 100 k.lbs the elastic coefficients of subline 1 stretch it 0.1 %, and no line material "
     "breaks stretched less than 0.15 %.\n"
     "     Breaking strength: page 5A (subline 1) item 8."},
    // At 940.6 the line reaches its anchor at 9,994 kips, past a strength of
    // 1,000 that stretches it 1 %: too short; 940.6 x 1.01 = 950.006, it
    // reaches at its strength.
    {"tendon too short for the stretch of its strength",
     [](TPCM& t) {
       t.TBRK[0][0] = 1.0e3f;
       t.SLEN[0][0] = 863.0f;
     },
     [](TPCM& t) {
       t.TBRK[0][0] = 1.0e3f;
       t.SLEN[0][0] = 940.6f;
     },
     "Subline length (SLEN(1,1)) on page 5A (subline 1) item 4 is 863 ft (line type 1: 863 ft in all, 871.630 ft "
     "stretched to its "
     "breaking strength);\n"
     "     it must be long enough for line type 1 to reach from its fairleads to its anchor, 950 ft below the "
     "shallowest of them (hanging straight down it would reach it only at a fairlead tension of 10082 k.lbs, "
     "stretching subline 1 past the 1 % at which it breaks, at 1000 k.lbs).\n"
     "     Subline lengths: page 5A item 4."},
    // Stretched 10 % at its breaking strength, the line reaches 1,045: it
    // spans at most 435.34 horizontally while it descends 950.
    {"anchor farther out than the line reaches",
     [](TPCM& t) {
       t.TBRK[0][0] = 1.0e4f;
       t.LODTYP = 1;
       t.HTENS[0] = 436.0f;
     },
     [](TPCM& t) {
       t.TBRK[0][0] = 1.0e4f;
       t.LODTYP = 1;
       t.HTENS[0] = 435.0f;
     },
     "Mean line profile values (HTENS(1)) on page 2 item 7 is 436 ft; it must be at most 435.345 ft (the "
     "fairlead-anchor horizontal distance that the line type 1 line, 1045.00 ft long stretched to its breaking "
     "strength, spans while it descends 950 ft to its anchor)."},
    // Whatever its strength, weight and descent, a line spans at most its
    // length stretched by the largest horizontal load its tables hold (the
    // taut string laid level, T = H).  The run grows its tables past the
    // case's own load (1000) up to the 100,000 t page 2 admits, 220,462 kips:
    // 950 (1 + 1e-5 x 220,462) = 3,044.39.  A distance between 959.5, the
    // reach at the case's own load, and that is the run's to meet.
    {"anchor farther out than any table load spans, no breaking strength given",
     [](TPCM& t) {
       t.TBRK[0][0] = 0.0f;
       t.LODTYP = 1;
       t.HTENS[0] = 3045.0f;
     },
     [](TPCM& t) {
       t.TBRK[0][0] = 0.0f;
       t.LODTYP = 1;
       t.HTENS[0] = 3044.0f;
     },
     "Mean line profile values (HTENS(1)) on page 2 item 7 is 3045 ft;\n"
     "     it must be at most 3044.39 ft (the fairlead-anchor horizontal distance that the line type 1 line spans "
     "under the largest horizontal load its tables can grow to, 220462 k.lbs, page 2 item 3)."},
    // In tonnes: 950 (1 + 1e-5 x 1e5) = 1900.
    {"anchor farther out than any table load spans, in metres and tonnes",
     [](TPCM& t) {
       t.NUNTS = 1;
       t.TBRK[0][0] = 0.0f;
       t.LODTYP = 1;
       t.HTENS[0] = 1901.0f;
     },
     [](TPCM& t) {
       t.NUNTS = 1;
       t.TBRK[0][0] = 0.0f;
       t.LODTYP = 1;
       t.HTENS[0] = 1899.0f;
     },
     "Mean line profile values (HTENS(1)) on page 2 item 7 is 1901 m;\n"
     "     it must be at most 1900.00 m (the fairlead-anchor horizontal distance that the line type 1 line spans "
     "under the largest horizontal load its tables can grow to, 100000 m.ton, page 2 item 3)."},
    {"anchor farther out than any table load spans, the line of great strength",
     [](TPCM& t) {
       t.TBRK[0][0] = 1.0e10f;
       t.LODTYP = 1;
       t.HTENS[1] = 1.0e4f;
     },
     [](TPCM& t) {
       t.TBRK[0][0] = 1.0e10f;
       t.LODTYP = 1;
       t.HTENS[1] = 1899.0f;
     },
     "Mean line profile values (HTENS(2)) on page 2 item 7 is 10000 ft;"},
    // A line that hangs down all along is nowhere steeper than at its
    // fairlead: stretched to 1,045 it descends the 950 to its anchor only
    // when it leaves at asin(950 / 1045) = 65.380 degrees above the
    // horizontal or more (the bound rounded up to a hundredth).
    {"fairlead line angle too flat for the line to reach its anchor",
     [](TPCM& t) {
       t.TBRK[0][0] = 1.0e4f;
       t.LODTYP = 0;
       for (int i = 0; i < 4; ++i) t.HTENS[i] = 90.0f;
       t.HTENS[2] = 65.38f;
     },
     [](TPCM& t) {
       t.TBRK[0][0] = 1.0e4f;
       t.LODTYP = 0;
       for (int i = 0; i < 4; ++i) t.HTENS[i] = 90.0f;
       t.HTENS[2] = 65.39f;
     },
     "Mean line profile values (HTENS(3)) on page 2 item 7 is 65.3800 degrees;\n"
     "     it must be at least 65.39 degrees (with the mean line profile given by the fairlead line angle, LODTYP 0 "
     "on page 2 item 6, in degrees above the horizontal: the line type 1 line, 1045.00 ft long stretched to its "
     "breaking strength, descends 950 ft to its anchor, which it cannot do leaving its fairlead at a lower "
     "angle)."},
    {"tension at the breaking strength",
     [](TPCM& t) {
       t.LODTYP = 2;
       t.HTENS[1] = 1.0e6f;
     },
     [](TPCM& t) {
       t.LODTYP = 2;
       t.HTENS[1] = 9.99e5f;
     },
     "Mean line profile values (HTENS(2)) on page 2 item 7 is 1000000 k.lbs; it must be less than the breaking "
     "strength of the subline at the fairlead of line type 1, 1000000 k.lbs (the line tension at the fairlead)."},
    {"horizontal force at the breaking strength",
     [](TPCM& t) {
       t.LODTYP = 3;
       t.HTENS[3] = 1.0e6f;
     },
     [](TPCM& t) {
       t.LODTYP = 3;
       t.HTENS[3] = 9.99e5f;
     },
     "Mean line profile values (HTENS(4)) on page 2 item 7 is 1000000 k.lbs; it must be less than the breaking "
     "strength of the weakest subline of line type 1, 1000000 k.lbs (a fairlead horizontal force, never more "
     "than the line tension)."},
    {"layer span deeper than the sea", [](TPCM& t) { t.ZSPAN = 1001.0f; }, [](TPCM& t) { t.ZSPAN = 1000.0f; },
     "Vertical span of the layers (ZSPAN) on page 4 item 7 is 1001 ft;"},
};

// A fairlead line angle is judged only where the line cannot be steeper
// below its fairlead than at it: a buoyant subline, or a line of no known
// stretch at breaking, takes any angle (the statics judge it).
TEST_F(RoadChecks, AFlatFairleadAngleOfALineThatNeedNotHangDownPasses) {
  TPCM& t = tpcm();
  t.TBRK[0][0] = 1.0e4f;
  t.LODTYP = 0;
  for (int i = 0; i < 4; ++i) t.HTENS[i] = 1.0f;
  EXPECT_EQ(fatals_now(), 1);
  EXPECT_TRUE(says("Mean line profile values (HTENS(1)) on page 2 item 7 is 1 degrees;")) << screen();
  t.WETWT[0][0] = -0.01f;
  EXPECT_EQ(fatals_now(), 0) << screen();
  t.WETWT[0][0] = 0.1f;
  t.TBRK[0][0] = 0.0f;
  EXPECT_EQ(fatals_now(), 0) << screen();
}

// Every fairlead angle a hanging chain can take passes.  A catenary that
// leaves the sea floor at its anchor descends d = (H / w)(sec a - 1) over its
// suspended length s = (H / w) tan a, so s = d (1 + cos a) / sin a, and a
// line of length L takes its flattest angle, a = 2 atan(d / L), hanging
// whole; a line lifting its anchor, or part on the floor, leaves steeper.
// The flattest of the chain stretched to its breaking strength (L = 2,539:
// 2,500 of studlink chain, 1.2E-5 per t at 1,300 t), 41.03 degrees, lies
// well above the bound asin(d / L) = 21.97 degrees that the check takes.
TEST_F(RoadChecks, TheFairleadAngleOfEveryHangingChainPasses) {
  TPCM& t = tpcm();
  t.SLEN[0][0] = 2500.0f;
  t.WETWT[0][0] = 0.28f;
  t.DRYWT[0][0] = 0.32f;
  t.TBRK[0][0] = 1300.0f;
  t.ALPHA[0][0][0] = 1.2e-5f;
  t.LODTYP = 0;
  const double d = 950.0, stretched = 2500.0 * (1.0 + 1.2e-5 * 1300.0);
  const double flattest = 2.0 * std::atan(d / stretched) * 57.29577951308232;
  for (const double angle : {flattest, 45.0, 60.0, 89.9, 90.0}) {
    SCOPED_TRACE(angle);
    for (int i = 0; i < 4; ++i) t.HTENS[i] = static_cast<float>(angle);
    EXPECT_EQ(fatals_now(), 0) << screen();
  }
  // Below the bound no line reaches its anchor.
  for (int i = 0; i < 4; ++i) t.HTENS[i] = 21.9f;
  EXPECT_EQ(fatals_now(), 1);
  EXPECT_TRUE(
      says("Mean line profile values (HTENS(1)) on page 2 item 7 is 21.9000 degrees;\n     it must be at least "
           "21.98 degrees "))
      << screen();
}

// A tendon that its strength lets reach its anchor only stretched past it,
// its strengths stretching it less than any line material breaks at: the
// fairlead tension T at which it hangs stretched to the 950 below its
// fairleads, each subline's tension falling down it by its weight, from the
// closed form of each elastic law; the tension each subline carries there is
// its strength's bound, rounded up at five digits, and every subline weaker
// than its tension is named.
TEST_F(RoadChecks, ATendonTooWeakToReachItsAnchorNamesItsStrength) {
  TPCM& t = tpcm();
  // The number after TEXT in the finding, its lines joined.
  const auto after = [&](const std::string& text) {
    const std::string said = qio::unwrapped(screen());
    const std::size_t at = said.find(text);
    return at == std::string::npos ? -1.0 : std::stod(said.substr(at + text.size()));
  };
  // Two linear sublines of 400 and 500 weighing 1 and 0.5 kips a foot:
  // 1e-5 [400 (T - 200) + 500 (T - 400 - 125)] = 50 gives T = 5,847.2 at the
  // fairlead and T - 400 = 5,447.2 at the top of the second, past both
  // strengths (100 and 120, which stretch them 0.1 and 0.12 %).
  t.NELEM[0] = 2;
  t.SLEN[0][0] = 400.0f;
  t.SLEN[0][1] = 500.0f;
  t.WETWT[0][0] = 1.0f;
  t.WETWT[0][1] = 0.5f;
  t.TBRK[0][0] = 100.0f;
  t.TBRK[0][1] = 120.0f;
  t.ALPHA[0][1][0] = 1.0e-5f;
  EXPECT_EQ(fatals_now(), 1);
  EXPECT_TRUE(says("Subline breaking strength (TBRK(1,1)) on page 5A (subline 1) item 8 is 100 k.lbs;")) << screen();
  const double a1 = static_cast<double>(1.0e-5f);
  const double top = (50.0 / a1 + 400.0 * 200.0 + 500.0 * 525.0) / 900.0;
  EXPECT_GE(after("it must be at least "), top);
  EXPECT_LE(after("it must be at least "), top * (1.0 + 1.0e-4));
  EXPECT_GE(after("page 5A (subline 2) item 8 (at least "), top - 400.0);
  EXPECT_LE(after("page 5A (subline 2) item 8 (at least "), (top - 400.0) * (1.0 + 1.0e-4));
  EXPECT_NE(qio::unwrapped(screen()).find("Breaking strengths: page 5A (subline 1) item 8 (at least "),
            std::string::npos)
      << screen();
  // The strengths at those bounds let the line reach its anchor.
  t.TBRK[0][0] = static_cast<float>(after("it must be at least "));
  t.TBRK[0][1] = static_cast<float>(after("page 5A (subline 2) item 8 (at least "));
  EXPECT_EQ(fatals_now(), 0) << screen();
  // A weightless cubic law, 1e-12 T^3: T = cbrt(950 / 900 - 1) 1e4 = 3,815.7,
  // one subline's strength short of it (1,000, stretching it 0.1 %).
  t.WETWT[0][0] = t.WETWT[0][1] = 0.0f;
  t.TBRK[0][0] = 1000.0f;
  t.TBRK[0][1] = 4000.0f;
  for (int e = 0; e < 2; ++e) {
    t.ALPHA[0][e][0] = 0.0f;
    t.ALPHA[0][e][2] = 1.0e-12f;
  }
  EXPECT_EQ(fatals_now(), 1);
  const double cubic = std::cbrt((950.0 / 900.0 - 1.0) / static_cast<double>(1.0e-12f));
  EXPECT_GE(after("it must be at least "), cubic);
  EXPECT_LE(after("it must be at least "), cubic * (1.0 + 1.0e-4));
  EXPECT_NE(screen().find("\n     Breaking strength: page 5A (subline 1) item 8.\n"), std::string::npos) << screen();
  // An inextensible line reaches at no tension: its length is the finding,
  // with no tension to reach at.
  t.ALPHA[0][0][2] = t.ALPHA[0][1][2] = 0.0f;
  EXPECT_EQ(fatals_now(), 1);
  EXPECT_TRUE(
      says("Subline length (SLEN(1,1)) on page 5A (subline 1) item 4 is 400 ft (line type 1: 900 ft in all, 900 ft "
           "stretched "
           "to its breaking strength);\n"
           "     it must be long enough for line type 1 to reach from its fairleads to its anchor, 950 ft "
           "below the shallowest of them."))
      << screen();
}

// The mistakes an engineer makes in a steel tendon's strength or length, the
// tendon pretensioned over the clean case's 950 below its fairleads, in
// metric units (0.563e-6 per tonne, 0.145 t/m, 3,840 t: it breaks stretched
// 0.216 %) and in feet and kips (the same tendon, 8,466 kips): each finding
// names the item typed wrong and no other, and quotes the tension of the
// tendon of length L hanging straight down to its anchor's depth, from its
// closed form T = ((950 - L) / a1 + w L^2 / 2) / L.  A strength typed too
// high reaches: no finding.
struct Mistake {
  const char* name;
  bool english;
  double pretension;  // of the tendon as meant, in the case's force units
  double strength;    // typed
  double short_by;    // the length typed this much short, length units
  const char* item;   // the item named, "" for none
};

constexpr double kTonnesToKips = 2.2046, kMetresToFeet = 1.0 / 0.3048;
const Mistake kMistakes[] = {
    {"strength a decimal place short", false, 1000.0, 384.0, 0.0, "item 8"},
    {"strength two decimal places short", false, 1000.0, 38.4, 0.0, "item 8"},
    {"strength in kips a decimal place short", true, 1000.0 * kTonnesToKips, 846.6, 0.0, "item 8"},
    {"strength in kilonewtons for tonnes", false, 1000.0, 37657.0, 0.0, ""},
    {"strength in tonnes for kips, pretensioned to 60 % of the strength", true, 0.6 * 3840.0 * kTonnesToKips, 3840.0,
     0.0, "item 8"},
    {"strength a little below the pretension", false, 1000.0, 900.0, 0.0, "item 8"},
    {"strength in kips a little below the pretension", true, 1000.0 * kTonnesToKips, 1980.0, 0.0, "item 8"},
    {"tendon two metres short", false, 1000.0, 3840.0, 2.0, "item 4"},
    {"tendon five metres short", false, 1000.0, 3840.0, 5.0, "item 4"},
    {"tendon three feet short", true, 1000.0 * kTonnesToKips, 3840.0 * kTonnesToKips, 3.0, "item 4"},
    {"tendon twenty feet short", true, 1000.0 * kTonnesToKips, 3840.0 * kTonnesToKips, 20.0, "item 4"},
};

TEST_F(RoadChecks, EachMistakeInATendonsStrengthOrLengthNamesTheItemTypedWrong) {
  const auto after = [&](const std::string& text) {
    const std::string said = qio::unwrapped(screen());
    const std::size_t at = said.find(text);
    return at == std::string::npos ? -1.0 : std::stod(said.substr(at + text.size()));
  };
  for (const Mistake& m : kMistakes) {
    SCOPED_TRACE(m.name);
    reset_case_record();
    qtest::make_clean_tlp_case(tpcm());
    TPCM& t = tpcm();
    t.NUNTS = m.english ? 0 : 1;
    const double a1 = m.english ? 0.563e-6 / kTonnesToKips : 0.563e-6;
    const double w = m.english ? 0.145 * kTonnesToKips / kMetresToFeet : 0.145;
    t.ALPHA[0][0][0] = static_cast<float>(a1);
    t.WETWT[0][0] = static_cast<float>(w);
    t.TBRK[0][0] = static_cast<float>(m.strength);
    t.SLEN[0][0] = static_cast<float>(qtest::hanging_tendon_length(m.pretension, 950.0, w, a1) - m.short_by);
    const double L = t.SLEN[0][0], A = t.ALPHA[0][0][0], W = t.WETWT[0][0];
    const double T = ((950.0 - L) / A + 0.5 * W * L * L) / L;
    const std::string item = m.item;
    EXPECT_EQ(fatals_now(), item.empty() ? 0 : 1) << screen();
    if (item.empty()) continue;
    const std::string said = qio::unwrapped(screen());
    const bool strength = item == "item 8";
    EXPECT_EQ(said.find(strength ? "item 4" : "item 8"), std::string::npos) << screen();
    EXPECT_TRUE(says(strength ? "Subline breaking strength (TBRK(1,1))" : "Subline length (SLEN(1,1))")) << screen();
    EXPECT_NE(
        said.find(strength ? "Breaking strength: page 5A (subline 1) item 8." : "Subline lengths: page 5A item 4."),
        std::string::npos)
        << screen();
    const double quoted = after(strength ? "it must be at least " : "at a fairlead tension of ");
    EXPECT_GE(quoted, T);
    EXPECT_LE(quoted, T * (1.0 + 1.0e-4));
  }
}

// Two steels in one tendon: 300 ft of a pipe (0.563e-6 per kip, 0.145 kips
// a foot, 3,840 kips: it breaks stretched 0.216 %) above 640 ft of a lighter,
// more compliant one (1.2e-6 per kip, 0.08 kips a foot, 1,900 kips: 0.228 %).
// Hanging straight down from T at the fairlead the tendon spans
//   L1 + L2 + T (a1 L1 + a2 L2) - a1 w1 L1^2 / 2 - a2 (w1 L1 L2 + w2 L2^2 / 2),
// which gives the T at which it spans the 950 to its anchor.  A strength
// typed a decimal place short names its own subline alone, with the tension
// it carries there; the tendon typed 10 ft short loads both past the stretch
// at which they break: the length, and the first of them.
TEST_F(RoadChecks, ATendonOfTwoSteelsNamesTheSublineTypedWrong) {
  TPCM& t = tpcm();
  t.NELEM[0] = 2;
  t.SLEN[0][0] = 300.0f;
  t.WETWT[0][0] = 0.145f;
  t.ALPHA[0][0][0] = 0.563e-6f;
  t.TBRK[0][0] = 3840.0f;
  t.WETWT[0][1] = 0.08f;
  t.ALPHA[0][1][0] = 1.2e-6f;
  t.TBRK[0][1] = 1900.0f;
  const auto reaching = [&] {
    const double l1 = t.SLEN[0][0], l2 = t.SLEN[0][1], w1 = t.WETWT[0][0], w2 = t.WETWT[0][1];
    const double a1 = t.ALPHA[0][0][0], a2 = t.ALPHA[0][1][0];
    return (950.0 - l1 - l2 + 0.5 * a1 * w1 * l1 * l1 + a2 * (w1 * l1 * l2 + 0.5 * w2 * l2 * l2)) /
           (a1 * l1 + a2 * l2);
  };
  const auto after = [&](const std::string& text) {
    const std::string said = qio::unwrapped(screen());
    const std::size_t at = said.find(text);
    return at == std::string::npos ? -1.0 : std::stod(said.substr(at + text.size()));
  };
  t.SLEN[0][1] = 649.6f;  // some 480 kips at the fairlead
  const double meant = reaching();
  ASSERT_GT(meant, 400.0);
  ASSERT_LT(meant, 1900.0);
  EXPECT_EQ(fatals_now(), 0) << screen();
  t.TBRK[0][0] = 384.0f;
  EXPECT_EQ(fatals_now(), 1);
  EXPECT_TRUE(says("Subline breaking strength (TBRK(1,1)) on page 5A (subline 1) item 8 is 384 k.lbs;")) << screen();
  EXPECT_GE(after("it must be at least "), meant);
  EXPECT_LE(after("it must be at least "), meant * (1.0 + 1.0e-4));
  EXPECT_NE(screen().find("\n     Breaking strength: page 5A (subline 1) item 8.\n"), std::string::npos) << screen();
  t.TBRK[0][0] = 3840.0f;
  t.TBRK[0][1] = 190.0f;
  EXPECT_EQ(fatals_now(), 1);
  EXPECT_TRUE(says("Subline breaking strength (TBRK(2,1)) on page 5A (subline 2) item 8 is 190 k.lbs;")) << screen();
  const double below = meant - 300.0 * static_cast<double>(0.145f);
  EXPECT_GE(after("it must be at least "), below);
  EXPECT_LE(after("it must be at least "), below * (1.0 + 1.0e-4));
  EXPECT_GE(after("(at a fairlead tension of "), meant);
  EXPECT_NE(screen().find("\n     Breaking strength: page 5A (subline 2) item 8.\n"), std::string::npos) << screen();
  t.TBRK[0][1] = 1900.0f;
  t.SLEN[0][1] = 639.6f;
  const double tight = reaching();
  ASSERT_GT(tight - 300.0 * static_cast<double>(0.145f), 3840.0);
  EXPECT_EQ(fatals_now(), 1);
  EXPECT_TRUE(says("Subline length (SLEN(1,1)) on page 5A (subline 1) item 4 is 300 ft")) << screen();
  EXPECT_GE(after("at a fairlead tension of "), tight);
  EXPECT_LE(after("at a fairlead tension of "), tight * (1.0 + 1.0e-4));
  EXPECT_NE(
      qio::unwrapped(screen()).find("stretching subline 1 past the 0.216 % at which it breaks, at 3840 k.lbs)"),
      std::string::npos)
      << screen();
  EXPECT_EQ(qio::unwrapped(screen()).find("item 8"), std::string::npos) << screen();
}

TEST_F(RoadChecks, GeometryPastTheHullOrTheSiteIsAFindingThatNamesIt) {
  const auto narrow_hull = [] {
    reset_case_record();
    qtest::make_clean_tlp_case(tpcm());
    tpcm().BWL() = 100.0f;
  };
  for (const GeometryCase& c : kGeometry) {
    SCOPED_TRACE(c.name);
    narrow_hull();
    c.past(tpcm());
    EXPECT_EQ(fatals_now(), 1) << screen();
    EXPECT_TRUE(says(c.finding)) << screen();
    narrow_hull();
    c.at(tpcm());
    EXPECT_EQ(fatals_now(), 0) << screen();
  }
}

// Real structures that lie past a tighter reading of those bounds: each
// passes every finding.
struct LegitimateCase {
  const char* name;
  void (*make)(TPCM&);
};

const LegitimateCase kLegitimate[] = {
    // A mono-column platform: a 50 m column, its tendons on pontoons
    // reaching out to 141 m from its axis.
    {"tendons on pontoons far out of a slender column",
     [](TPCM& t) {
       t.LWL() = 50.0f;
       t.BWL() = 50.0f;
     }},
    // A tendon is shorter than the 950 it spans by its pretension stretch;
    // without a breaking strength, or with a tabulated elastic curve (its
    // coefficients unused), its stretch at breaking is unknown.
    {"pretensioned tendon with no breaking strength given",
     [](TPCM& t) {
       t.SLEN[0][0] = 945.0f;
       t.TBRK[0][0] = 0.0f;
     }},
    {"pretensioned tendon with a tabulated elastic curve",
     [](TPCM& t) {
       t.SLEN[0][0] = 945.0f;
       t.ALPHA[0][0][0] = 1.0e-9f;
       t.STRESS_STRAIN_FILE[0] = 1;
     }},
    {"pretensioned tendon of unknown stretch, its anchor given as a distance",
     [](TPCM& t) {
       t.SLEN[0][0] = 945.0f;
       t.TBRK[0][0] = 0.0f;
       t.LODTYP = 1;
       t.HTENS[0] = 0.0f;
     }},
    // The analysis solves a horizontal force past the tables' largest load
    // by extrapolation, with its own warning.
    {"horizontal force past the line tables",
     [](TPCM& t) {
       t.LODTYP = 3;
       t.HTENS[3] = 1001.0f;
     }},
    // A heavy top subline (2,000 a unit length over 100) above a weaker one:
    // a fairlead tension of 600,000 leaves 400,000 on the weaker subline.
    {"fairlead tension above a lower, weaker subline's strength",
     [](TPCM& t) {
       t.NELEM[0] = 2;
       t.SLEN[0][0] = 100.0f;
       t.WETWT[0][0] = 2000.0f;
       t.SLEN[0][1] = 850.0f;
       t.TBRK[0][1] = 5.0e5f;
       t.ALPHA[0][1][0] = 1.0e-5f;
       t.LODTYP = 2;
       t.HTENS[0] = 6.0e5f;
     }},
};

TEST_F(RoadChecks, RealStructuresPastATighterReadingPassTheGeometryFindings) {
  for (const LegitimateCase& c : kLegitimate) {
    SCOPED_TRACE(c.name);
    reset_case_record();
    qtest::make_clean_tlp_case(tpcm());
    c.make(tpcm());
    EXPECT_EQ(fatals_now(), 0) << screen();
  }
}

}  // namespace road_checks_test
