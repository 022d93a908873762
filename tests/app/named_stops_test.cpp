// What the analysis program says on standard error when the bundled example
// (built by the editor from its answer stream) is changed so that it stops,
// or runs with a caution: the reason, naming the page and item at fault, in
// exact text and with the run's status.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <utility>
#include <vector>

#include "app/case_words.h"
#include "app/example_runs.h"
#include "session/case_record.h"
#include "support/console_fixture.h"
#include "support/elastic_tendon.h"
#include "support/spawn.h"
#include "sysutl/units.h"

namespace named_stops_test {

namespace fs = std::filesystem;

using NamedStops = app_test::ExampleRunTest;

constexpr const char* kStopped = " ++> The analysis stopped; see \"Diagnostics.qrpt\".\n";

// The example's tendons 1129 m long, under a wind of WIND knots alone: no
// sea, no swell, no current.
void overlong_tendons_in_wind(TPCM& t, float wind) {
  t.SLEN[0][0] = 1129.0f;
  t.LRANDM = 0;
  t.LSWELL = 0;
  t.LSWEL2 = 0;
  t.WNDSPD = wind;
  t.CURSPD = 0.0f;
}

// A case saved by an earlier version is upgraded on loading, and an
// unattended run stops on an upgraded case: standard error gives the version
// and what to do, and the editor's save of the case lets the run go on.
TEST_F(NamedStops, AnOlderCaseStopsWithItsVersionAndWhatToDo) {
  EXPECT_EQ(run("older", [](TPCM& t) { t.VERNO = 6.0f; }), 1);
  EXPECT_EQ(err,
            " ++> Version mismatch: Data (version  6.00) predates simulation (version  6.80)\n"
            "     The case was upgraded (the changes are listed in \"Diagnostics.qrpt\"), and\n"
            "     an unattended run does not analyse an upgraded case: open it in the editor\n"
            "     (\"M\"), inspect each page and save it.\n" +
                std::string(kStopped));
  // The transcript holds what the upgrade changed.
  EXPECT_NE(qtest::slurp(dir / "Diagnostics.qrpt").find(" ++> Data file resized for 149 fairleads"),
            std::string::npos);
  // Opened and saved by the editor, the case is of this version.
  const fs::path answers = dir / "open-and-save.txt";
  std::ofstream(answers) << "M\n\nJ23\n1\n";
  ASSERT_EQ(qtest::run_program_in(QUELDA_EDITOR, dir, answers), 0);
  app_test::load_case_words(app_test::case_file_words(dir / "TLPDAT"));
  EXPECT_FLOAT_EQ(tpcm().VERNO, 6.8f);
}

// A case saved by a later version runs, and its caution counts as the run's
// warning on standard error, with the lines that follow it.
TEST_F(NamedStops, ANewerCaseRunsWithItsCautionCountedAsAWarning) {
  EXPECT_EQ(run("newer", [](TPCM& t) { t.VERNO = 9.5f; }), 0);
  EXPECT_EQ(err,
            " >>> The analysis ended normally; \"Diagnostics.qrpt\" holds 1 warning:\n"
            " ++> Version mismatch: Data (version  9.50) POSTDATES simulation (version  6.80)\n"
            "     Data files are NOT generally backwards-compatible!\n"
            "     Carefully inspect each editor screen before proceeding...\n");
}

// The user's RAO table that page 8 asks for is missing: an unattended run
// cannot go on with unit RAOs, and says that it stops, naming the file and
// the item.
TEST_F(NamedStops, AMissingUserRaoTableStopsNamingTheFileAndItsItem) {
  EXPECT_EQ(run("user-raos", [](TPCM& t) { t.AUXVSH() = 1; }), 1);
  EXPECT_EQ(err,
            " ++> Warning: User-supplied vessel RAOs \"USERRAOS.txt\" not found;\n"
            "     Reason: No such file or directory\n"
            "     The run stops: \"Utilize user-supplied vessel RAO data\" (AUXVSH, page 8\n"
            "     item 13) needs the file.\n" +
                std::string(kStopped));
  EXPECT_EQ(qtest::slurp(dir / "Diagnostics.qrpt").find("default to unity"), std::string::npos);
}

// A DP heading target (page 11b) that the spring does not reach: the stop
// names the target and the spring.  The example's environment, along x, has
// no yaw stiffness at 30 degrees, so the simulation's estimate is 0; the
// user's spring of 1e5 t m/rad leaves the platform 9.22 degrees short.  An
// unattended run, which cannot double the spring and try again, is not
// invited to.
TEST_F(NamedStops, AMissedDpTargetNamesTheTargetAndTheSpring) {
  EXPECT_EQ(run("dp-estimate", [](TPCM& t) {
              t.DPAFLG() = 3;
              t.DPANG() = 30.0f;
            }),
            1);
  EXPECT_EQ(err,
            " ++> Unable to achieve DP target angle in 50 attempts.\n"
            "     The global DP heading target (DPANG, page 11b item 2), 30.00 deg, is\n"
            "     not reached: the solved heading lies 30.00 deg from it with the\n"
            "     simulation's torsional spring estimate (page 11b item 4) doubled to\n"
            "     0.000E+00 m.ton*m./radian (DPASPR).\n"
            "     The environment has no yaw stiffness at the target to size it from:\n"
            "     set item 4 to \"No\" and give the spring (item 5).\n" +
                std::string(kStopped));
  EXPECT_EQ(run("dp-spring", [](TPCM& t) {
              t.DPAFLG() = 1;
              t.DPANG() = 30.0f;
              t.DPASPR() = 1.0e5f;
            }),
            1);
  EXPECT_EQ(err,
            " ++> Unable to achieve DP target angle with spring value   0.10E+06\n"
            "     The global DP heading target (DPANG, page 11b item 2), 30.00 deg, is\n"
            "     not reached: the solved heading lies 9.22 deg from it with the\n"
            "     DP torsional spring constant (DPASPR, page 11b item 5) of\n"
            "     0.100E+06 m.ton*m./radian.\n" +
                std::string(kStopped));
}

// Values that the analysis could not take (a table load above the largest, a
// DP spring that left the slow-drift modes inseparable, a buoyant weight of
// next to nothing) stop before it on their own item's finding.
TEST_F(NamedStops, ValuesTheAnalysisCannotTakeStopOnTheirOwnItem) {
  struct Case {
    const char* name;
    void (*change)(TPCM&);
    const char* finding;
  };
  const Case cases[] = {
      {"hmin-1000", [](TPCM& t) { t.HMIN() = 1000.0f; },
       " ++> Fatal Warning: Smallest horizontal load of line tables (HMIN) on page 2 item 4 is 1000.00 m.ton;\n"},
      {"dp-spring-1e16",
       [](TPCM& t) {
         t.DPAFLG() = 1;
         t.DPASPR() = 1.0e16f;
       },
       " ++> Fatal Warning: DP torsional spring constant (DPASPR) on page 11b item 5 is 0.100000E+17 "
       "m.ton*m./radian;\n"},
      {"buoyant-1e-20", [](TPCM& t) { t.WETWT[0][0] = -1.0e-20f; },
       " ++> Fatal Warning: Subline immersed weight (WETWT(1,1)) on page 5A (subline 1) item 6 is "
       "-0.100000E-16 kgw/meter;\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(run(c.name, c.change), 1);
    EXPECT_EQ(err.rfind(qio::text_in_columns(c.finding), 0), 0u) << err;
    EXPECT_FALSE(fs::exists(dir / "TLPOUT.qrpt"));
  }
}

// Tendons longer than the way down to their anchors hang slack: the
// example's tendons reach from fairleads at the keel, 30 m down, to anchors
// at 450 m, so without tension at the anchor 420 m hang and the rest lies on
// the sea floor: 1129 m less 420 m plus the hanging part's stretch under its
// own weight (5.632e-7 per t x 0.145 t/m x 420^2 / 2 = 0.0072 m), 709.01 m.
// In the example's storm the platform drifts toward six of their anchors
// until those hang nearly straight down, held by their hanging weight
// (0.145 x 420 = 60.9 t a tendon), while the six windward tendons, lifted
// off the sea floor, hold it.  The slow-drift damping of a line so slack
// grows without bound as its horizontal tension goes to zero (lengths of
// 1000 and 1500 m once ran with damping of millions of per cent, and 600 m,
// where two of the six hang at 0.19 t across, 0.18 degrees from the
// vertical, with a line damping of each some 2,000 times that of its whole
// length moving with its fairlead): the run names the six, says why (the
// length of their type on the sea floor at rest) and what holds them taut,
// leaves them out of the slow-drift damping, which the low-frequency report
// says on its section V, and goes on, the damping of the lines that hold the
// platform a few per cent of critical.  Part of them lies on the sea floor
// at rest: they are named lines, as a chain is.
TEST_F(NamedStops, SlackTendonsWhereOthersHoldThePlatformAreNamedAndTheRunGoesOn) {
  for (const float length : {1129.0f, 1000.0f, 1500.0f, 600.0f}) {
    SCOPED_TRACE(length);
    EXPECT_EQ(run("slack-" + std::to_string(length), [&](TPCM& t) { t.SLEN[0][0] = length; }), 0);
    // The part on the sea floor at rest: the length less the 420 m that
    // hang, stretched under their own weight by 0.0072 m.
    char floor[160];
    std::snprintf(floor, sizeof floor, "     Line type a is %.2f m long, %.2f m of it on the sea floor at zero\n",
                  length, length - 420.0 + 0.0072);
    const std::string warning =
        " ++> Warning: Lines 1, 2, 3, 10, 11 and 12 hang slack at the mean position: each\n"
        "     rises from the sea floor, or from the bottom of its sag, within 2.3 degrees\n"
        "     of the vertical, held by little more than its hanging weight. The\n"
        "     slow-drift damping and added inertia of a line so slack grow without bound\n"
        "     as its horizontal tension goes to zero, and are left out for these lines\n"
        "     (LOWOUT, section V): the other lines and the hull alone damp the slow-drift\n"
        "     motions, which errs towards larger motions. Shorter lines, or anchors\n"
        "     farther out, hold them taut.\n" +
        std::string(floor) +
        "     horizontal tension (subline lengths: page 5A item 4).\n"
        "     Mean line profile (anchor distances or pretensions): page 2 items 6-7.\n";
    const std::size_t first = err.find('\n');
    ASSERT_NE(first, std::string::npos) << err;
    EXPECT_EQ(err.rfind(" >>> The analysis ended normally; \"Diagnostics.qrpt\" holds ", 0), 0u) << err;
    // First, at rest, the tendons lie on the sea floor, their length typed
    // long (the item named); the warning of the mean position follows in the
    // transcript.
    char more[120];
    std::snprintf(more, sizeof more, " Line type a is %.2f m long, unstretched, %.2f m more than the 420.00 m",
                  length, length - 420.0);
    const std::string rest = qio::unwrapped(err.substr(first + 1));
    EXPECT_EQ(rest.rfind(" ++> Warning: Tendons 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11 and 12 lie on the sea floor in "
                         "still water (MEANOUT.qrpt, section IIa), up to ",
                         0),
              0u)
        << err;
    EXPECT_NE(rest.find(std::string(more) +
                        " from its fairleads down to its anchor: its subline lengths (page 5A item 4) are likely "
                        "typed too long, or its anchor depth (page 2 item 16) too shallow.\n"),
              std::string::npos)
        << err;
    std::string transcript = qtest::slurp(dir / "Diagnostics.qrpt");
    std::erase(transcript, '\r');
    EXPECT_NE(transcript.find(warning), std::string::npos) << transcript;
    std::string lowout = qtest::slurp(dir / "LOWOUT.qrpt");
    std::erase(lowout, '\r');
    const std::size_t v = lowout.find("V.  LOW-FREQUENCY SINGLE-AMPLITUDE DYNAMICS SUMMARY");
    ASSERT_NE(v, std::string::npos);
    EXPECT_EQ(lowout.find(" >>> Lines 1, 2, 3, 10, 11 and 12 hang slack at the mean position: the line\n"
                          "     damping of every mode below (wave-frequency line motions, square-law line\n"
                          "     damping) leaves them out.\n"),
              lowout.find('\n', lowout.find('\n', v) + 1) + 1)
        << lowout.substr(v, 400);
    for (const char* damping : {"Damping due to wave-frequency line motions .", "Linearized square-law line damping ..."}) {
      const std::size_t at = lowout.find(damping);
      ASSERT_NE(at, std::string::npos) << damping;
      const double percent = std::strtod(lowout.c_str() + lowout.find_first_of("0123456789", at), nullptr);
      EXPECT_TRUE(percent > 0.0 && percent < 20.0) << damping << percent;
    }
  }
}

// The example's tendon compliance (page 5A item 12) typed 1,000 times too
// large: at rest the tendons hang slack from their fairleads, part of them on
// the sea floor, and the run says so.  By hand, a tendon of immersed weight
// w hanging s from its fairlead down to the floor, its tension falling from
// w s to 0 at the floor, stretches by a1 w s^2 / 2; with the 420 m from the
// fairleads to the anchors, s + a1 w s^2 / 2 = 420 gives s = 413.03 m and the
// rest of the type's length on the floor.  The length is shorter than the
// 420 m, so the elastic coefficients are the item named.
TEST_F(NamedStops, TendonsLyingOnTheSeaFloorAtRestAreNamedWithTheItemMostLikelyTypedWrong) {
  double length = 0.0, a1 = 0.0, w = 0.0;
  EXPECT_EQ(run("tendon-compliance",
                [&](TPCM& t) {
                  t.ALPHA[0][0][0] *= 1000.0f;
                  length = t.SLEN[0][0];
                  a1 = t.ALPHA[0][0][0];
                  w = t.WETWT[0][0];
                }),
            0);
  double s = 420.0;
  for (int i = 0; i < 50; ++i) s = 420.0 - 0.5 * a1 * w * s * s;
  const std::string head =
      " ++> Warning: Tendons 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11 and 12 lie on the sea floor in still water "
      "(MEANOUT.qrpt, section IIa), up to ";
  const std::string said = qio::unwrapped(err.substr(err.find('\n') + 1));
  ASSERT_EQ(said.substr(0, head.size()), head) << err;
  EXPECT_NEAR(std::strtod(said.c_str() + head.size(), nullptr), length - s, 0.011) << err;
  char line[200];
  std::snprintf(line, sizeof line, " Line type a is %.2f m long, unstretched, %.2f m less than the 420.00 m", length,
                420.0 - length);
  const std::string rest =
      " m of each: slack, they hold the platform by little more than their hanging weight, not by the pretension "
      "a tendon is set up with; the analysis goes on with them as they lie." +
      std::string(line) +
      " from its fairleads down to its anchor: its elastic coefficients (page 5A items 12-14) stretch it to the "
      "sea floor under little more than its own weight, and are likely typed too large.\n";
  EXPECT_EQ(said.substr(said.find(" m of each:")), rest) << err;
  EXPECT_EQ(err.rfind(" >>> The analysis ended normally; \"Diagnostics.qrpt\" holds 1 warning:\n", 0), 0u) << err;
  for (std::size_t at = 0, end; (end = err.find('\n', at)) != std::string::npos; at = end + 1)
    EXPECT_LE(end - at, 80u) << err.substr(at, end - at);
}

// The same tendons (1129 m) under a breeze of 5 knots alone, no sea, no
// swell and no current: the platform barely moves, and all twelve hang
// slack.  Nothing holds it but their hanging weight, and the run stops
// before the slow-drift analysis, naming them and the length of their type.
TEST_F(NamedStops, TendonsThatAllHangSlackStopNamingThemAndTheirLength) {
  EXPECT_EQ(run("slack-all", [](TPCM& t) { overlong_tendons_in_wind(t, 5.0f); }), 1);
  const std::string finding =
      " ++> FATAL error: Lines 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11 and 12 hang slack at\n"
      "     the mean position: each rises from the sea floor, or from the bottom of its\n"
      "     sag, within 2.3 degrees of the vertical, held by little more than its\n"
      "     hanging weight; nothing else holds the platform, and the slow-drift damping\n"
      "     of a line so slack, which grows without bound as its horizontal tension\n"
      "     goes to zero, cannot be evaluated.\n"
      "     Line type a is 1129.00 m long, 709.01 m of it on the sea floor at zero\n"
      "     horizontal tension (subline lengths: page 5A item 4).\n";
  EXPECT_EQ(err, finding + kStopped);
  std::string transcript = qtest::slurp(dir / "Diagnostics.qrpt");
  std::erase(transcript, '\r');
  EXPECT_NE(transcript.find(finding), std::string::npos) << transcript;
  EXPECT_FALSE(fs::exists(dir / "LOWOUT.qrpt"));
}

// The same tendons with no environment at all: nothing carries the platform
// until some of them tighten, all twelve hang straight down, each with no
// horizontal tension, and the platform turns and moves freely about its
// place at rest.  The search finds no position, and the run stops naming
// the slack tendons and that nothing holds the platform, with the length of
// their type (a cause, not "no cause is identified").
TEST_F(NamedStops, TendonsThatAllHangSlackWithNoEnvironmentStopSayingThatNothingHoldsThePlatform) {
  EXPECT_EQ(run("slack-calm", [](TPCM& t) { overlong_tendons_in_wind(t, 0.0f); }), 1);
  const std::string finding =
      " ++> FATAL error: The equilibrium position search failed (Convergence failure):\n"
      "     at its last estimate lines 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11 and 12 hang\n"
      "     slack, each with its horizontal tension below the first row of the line\n"
      "     tables after no load, 0.1 t, and part of it on the sea floor: they hold the\n"
      "     platform by their hanging weight alone, nothing holds it in plan, and no\n"
      "     position is its equilibrium. The lines must be shorter, or their anchors\n"
      "     farther out. No one can answer in an unattended run; the run stops.\n"
      "     Line type a is 1129.00 m long, 709.01 m of it on the sea floor at zero\n"
      "     horizontal tension (subline lengths: page 5A item 4).\n";
  EXPECT_EQ(err, finding + kStopped);
  EXPECT_FALSE(fs::exists(dir / "LOWOUT.qrpt"));
}

// The same tendons with the six that hold the platform in the storm
// excluded (page 3 item 10): the six left are anchored 709 m out along their
// departure angles, all towards the storm, and pull as lines do, from their
// anchors, not down at their fairleads: the finding names the arc of their
// pulls, not the outline of their fairleads.
TEST_F(NamedStops, OverLongTendonsLeftToOneSidePullAsLinesToDistantAnchors) {
  EXPECT_EQ(run("slack-excluded", [](TPCM& t) {
              t.SLEN[0][0] = 1129.0f;
              t.IDEXCLUDE1 = 0x1F8;  // lines 4 to 9
              t.NEXCLUDE = 6;
            }),
            1);
  EXPECT_EQ(err,
            " ++> FATAL error: The 6 lines left in the mooring, lines 1, 2, 3, 10, 11 and\n"
            "     12 (the others excluded on page 3 item 10), pull towards one side only:\n"
            "     their departure angles run from 310.0 to 50.0 deg, nothing pulls back the\n"
            "     other way, and the equilibrium search finds no position at which they hold\n"
            "     the platform. A mooring needs lines all round (departure angles,\n"
            "     page 3 item 4).\n" +
                std::string(kStopped));
}

// Tendons 440 m long hang 20 m slack at rest: the hanging 420 m less its
// stretch under its own weight (0.0072 m, as above) leaves 20.0072 m on the
// sea floor, out along the line's departure angle to its anchor.  The
// example's sea pushes the platform (the environment's 220 t along x, which
// the moorings' force of section IIb balances) until the lines on the far
// side rise off the floor and lean back: an equilibrium some 117 m off,
// where every line hangs clear of the floor and the windward ones pull
// 25 to 37 t across, well within their tables of 150 t.  The run ends
// normally there, and its offset is that of an independent balance of the
// twelve lines as elastic catenaries (qtest::exact_tendon) at the run's
// heave and trim, within 1 %.  On its way the search tries drafts at which
// the hull, without the tendons' pull, has no restoring in pitch or roll:
// the run says nothing of the restoring of a draft tried on the way.
TEST_F(NamedStops, ADraftTheSearchTriesIsNoStateToJudgeTheRestoringOf) {
  TPCM example;
  EXPECT_EQ(run("slack-440", [&](TPCM& t) {
              t.SLEN[0][0] = 440.0f;
              example = t;
            }),
            0)
      << err;
  EXPECT_EQ(qtest::slurp(dir / "Diagnostics.qrpt").find("no restoring"), std::string::npos);
  const std::string meanout = qtest::slurp(dir / "MEANOUT.qrpt");
  const std::size_t iib = meanout.find("IIb.  Full-Environment Equilibrium Summary");
  ASSERT_NE(iib, std::string::npos);
  auto value = [&](const std::string& label) {
    const std::size_t at = meanout.find(label, iib);
    return at == std::string::npos ? NAN : std::strtod(meanout.c_str() + at + label.size(), nullptr);
  };
  const double push = -value("X Mooring Force (m.ton)"), x = value("X Displacement (m.)"),
               heave = value("Z Displacement (m.)"), trim = value("Trim Displacement  (deg)") * M_PI / 180.0;
  ASSERT_GT(push, 100.0);
  // The lines' pull along x with the platform at offset u, the run's heave
  // and trim (the keel, where the fairleads are, carried forward by KG sin
  // of the trim as reported), each line anchored straight out from its
  // fairlead along its departure angle.
  const double L0 = example.SLEN[0][0], w = example.WETWT[0][0], alpha = example.ALPHA[0][0][0];  // t/m, 1/t
  const double span = example.ANCHGT[0] - example.DRAFT(), kg = example.VKG(), grounded = L0 - (span - 0.0072);
  double clear = 1e30;  // the least pull up at an anchor: the catenaries hold where it is positive
  auto pull = [&](double u) {
    double fx = 0.0;
    clear = 1e30;
    for (int l = 0; l < example.NLIN; ++l) {
      const double px = example.RFLD[l][0], py = example.RFLD[l][1], dep = example.ANGDEP[l] * M_PI / 180.0;
      const double gx = u + px * std::cos(trim) - kg * std::sin(trim);
      const double gz = heave - px * std::sin(trim) - kg * std::cos(trim) + kg;
      const double dx = gx - (px + grounded * std::cos(dep)), dy = py - (py + grounded * std::sin(dep));
      const double sep = std::hypot(dx, dy);
      const qtest::TendonLoads t = qtest::exact_tendon(L0, w, alpha, sep, span + gz, 100.0);
      fx -= t.H * dx / sep;
      clear = std::min(clear, t.V - w * L0);
    }
    return fx;
  };
  double lo = 50.0, hi = 200.0;  // the pull grows with the offset
  for (int k = 0; k < 60; ++k) (pull(0.5 * (lo + hi)) + push > 0.0 ? lo : hi) = 0.5 * (lo + hi);
  EXPECT_NEAR(x, lo, 0.01 * lo);
  pull(lo);
  EXPECT_GT(clear, 0.0) << "a line lies on the sea floor at the balance";
}

// Slack tendons (1000 m, as above) under a hull whose KML is lowered to 20 m,
// below the centre of gravity at 28 m, leave the platform without restoring
// in pitch, which the report would give as an infinite natural period.  The
// platform's restoring as the vessel model has it: the hull's KML D - KG W,
// D the displacement (35,233 t) and W the platform's own weight, D less the
// tendons' pull (12 x 60.9 t): 20 x 35,233 - 28 x 34,502.2 = -261,402 t m;
// the tendons' sum of x^2 dT/dz + T (KG - z), with dT/dz their weight per
// metre (0.145 t/m) at the fairleads' x of 25.712, 28.284 and 30.642 m four
// times each (sum of squares 9,600.1 m2) and z = 0: 1,392.0 + 730.8 x 28 =
// 21,854 t m; in all -239,547 t m per radian.  The run stops before any
// motion is reported, naming the items.
TEST_F(NamedStops, APlatformWithoutRestoringInPitchStopsNamingItsItems) {
  EXPECT_EQ(run("no-pitch-restoring",
                [](TPCM& t) {
                  t.SLEN[0][0] = 1000.0f;
                  t.VKML() = 20.0f;
                }),
            1);
  const std::string finding =
      " ++> FATAL error: The platform has no restoring in pitch\n"
      "     (-0.240E+06 m.ton*m./radian)\n"
      "     and no upright equilibrium: the hull gives -0.261E+06,\n"
      "     with KML (page 7 item 3) 20.00 m and VKG (page 7 item 5) 28.00 m,\n"
      "     and the tendons 0.219E+05.\n"
      "     Line type a gives only its hanging weight: at zero horizontal tension\n"
      "     580.01 m of its 1000.00 m lie on the sea floor (subline lengths: page 5A\n"
      "     item 4).\n";
  EXPECT_EQ(err, finding + kStopped);
  std::string transcript = qtest::slurp(dir / "Diagnostics.qrpt");
  std::erase(transcript, '\r');
  EXPECT_NE(transcript.find(finding), std::string::npos) << transcript;
  EXPECT_FALSE(fs::exists(dir / "SEMISUM.qrpt"));
}

// A warning of the banner form shows its text on standard error, not the
// banner alone.  Page 1 item 3 answered 1 gives the example English units
// with only the water density and the labels converted: its displacement,
// typed as 35,233 metric tons, now reads as kips, while the hull's members,
// whose volume is that displacement over the metric density, displace that
// volume, read as cubic feet, times the English density.
TEST_F(NamedStops, TheHullsDiscrepancyWarningShowsItsTextOnStandardError) {
  dir = built().base / "english-labels";
  fs::create_directories(dir);
  app_test::load_case_words(built().example);
  app_test::write_case_file(dir / "TLPDAT");
  const fs::path answers = dir / "english-labels.txt";
  std::ofstream(answers) << "M\n3\n1\nJ23\n1\n";
  ASSERT_EQ(qtest::run_program_in(QUELDA_EDITOR, dir, answers), 0);
  app_test::load_case_words(app_test::case_file_words(dir / "TLPDAT"));
  const double metric = 1.02518, english = 0.001 * tpcm().DWATR;  // tonnes per m3; kips per ft3
  EXPECT_EQ(qtest::run_program_in(QUELDA_RUN, dir, built().base / "empty-input", (dir / "run.out").string(),
                                  (dir / "run.err").string()),
            0);
  err = qtest::slurp(dir / "run.err");
  const std::string head =
      " >>> The analysis ended normally; \"Diagnostics.qrpt\" holds 1 warning:\n"
      " ++> WARNING <++\n"
      " Possible discrepancy in vessel displacement:\n"
      " (Input value, simulation estimated value) = ( 3.5233E+04,";
  ASSERT_EQ(err.substr(0, head.size()), head) << err;
  const double estimate = std::strtod(err.c_str() + head.size(), nullptr);
  EXPECT_NEAR(estimate, 35233.0 / metric * english, 0.02 * 35233.0 / metric * english) << err;
  // Then what the values compare, in the case's units, and, the displacement
  // being metric / english = 16 times the members' (more than five), what
  // that makes of the analysis.
  const std::size_t values_end = err.find(")\n", head.size());
  ASSERT_NE(values_end, std::string::npos) << err;
  const std::string rest = qio::unwrapped(err.substr(values_end + 2));
  const std::string compared =
      " In k.lbs: the vessel displacement of page 7 item 1 against the weight of the water that the members of "
      "page 12 displace below the draft (page 7 item 10). The displacement is ";
  ASSERT_EQ(rest.substr(0, compared.size()), compared) << err;
  EXPECT_NEAR(std::strtod(rest.c_str() + compared.size(), nullptr), metric / english, 0.02 * metric / english)
      << err;
  EXPECT_NE(rest.find(" times the estimate: the masses, inertias and periods of the analysis rest on the "
                      "displacement, its wave forces on the members, and the two describe no one hull; a "
                      "displacement typed in other units (kilograms for tonnes, pounds for kips) gives such a "
                      "ratio.\n"),
            std::string::npos)
      << err;
  for (std::size_t at = 0, end; (end = err.find('\n', at)) != std::string::npos; at = end + 1)
    EXPECT_LE(end - at, 80u) << err.substr(at, end - at);
}

// The user drift coefficients of page 10 item 22 (with no current correction)
// and the user RAOs of page 8 item 13, rows of headings 0, 180 and 360 at the
// frequencies FREQS (rad/s, as written), written beside the example as FILE.
void user_table(const fs::path& file, const std::vector<std::string>& freqs) {
  const bool raos = file.filename() == "USERRAOS.txt";
  std::ofstream table(file, std::ios::binary);
  table << freqs.size() << " 3\n";
  for (const char* heading : {"0", "180", "360"}) {
    table << heading << "\n";
    for (const std::string& w : freqs) {
      table << w;
      for (int v = 0; v < (raos ? 12 : 3); ++v) table << (v == 0 ? " 0.5" : " 0");
      table << "\n";
    }
  }
}
void user_drift(TPCM& t) {
  t.LWVCOF() = 0x111;
  t.CURCOR() = 0;
}
void user_raos(TPCM& t) { t.AUXVSH() = 1; }

// Each of the two tables: its file, the change that selects it, the first
// two lines of its range finding and the item that names it.
struct UserTable {
  const char* file;
  void (*change)(TPCM&);
  const char* warning;
  const char* item;
};
constexpr UserTable kUserTables[] = {
    {"DRFTCOFS.txt", user_drift,
     " ++> Warning: Frequency outside user-supplied drift coefficient\n"
     "     range; \"continue\" to extrapolate outside available range.\n",
     " (page 10 item 22)"},
    {"USERRAOS.txt", user_raos,
     " ++> Warning: Frequency outside user-supplied RAO range;\n"
     "     \"continue\" to extrapolate outside available range.\n",
     " (page 8 item 13)"},
};

// The circular frequencies (rad/s) of the longest and the shortest of the
// case's wave periods, 2 pi / T in single precision as the analysis computes
// them.
std::pair<float, float> period_frequencies(const TPCM& t) {
  const auto [shortest, longest] = std::minmax_element(t.T, t.T + std::max(t.NWP, 1));
  const float two_pi = static_cast<float>(2.0 * M_PI);
  return {two_pi / *longest, two_pi / *shortest};
}

// W as written in a table, every digit of the single-precision value kept.
std::string written(float w) {
  char b[32];
  std::snprintf(b, sizeof b, "%.17g", static_cast<double>(w));
  return b;
}

// Each table short of either end of the example's wave periods, 5 to 20 s
// (2 pi / 20 = 0.3142 to 2 pi / 5 = 1.2566 rad/s), over 0.2 to 0.6 rad/s or
// over 0.4 to 1.6: the run stops before the analysis on the finding that
// names the file, its span, the span the periods need and their items.
TEST_F(NamedStops, UserTablesShortOfTheWavePeriodsStopBeforeTheAnalysis) {
  struct Span {
    const char* end;
    std::vector<std::string> freqs;
    const char* says;
  } const spans[] = {
      {"top", {"0.2", "0.3", "0.4", "0.5", "0.6"}, "0.2000 to 0.6000"},
      {"bottom", {"0.4", "0.7", "1.0", "1.3", "1.6"}, "0.4000 to 1.6000"},
  };
  for (const UserTable& table : kUserTables) {
    for (const Span& span : spans) {
      const std::string name = std::string("short-") + table.file + "-" + span.end;
      SCOPED_TRACE(name);
      fs::create_directories(built().base / name);
      user_table(built().base / name / table.file, span.freqs);
      EXPECT_EQ(run(name, table.change), 1);
      EXPECT_EQ(err, table.warning +
                         std::string("     The wave periods (T) of page 17 item 2 need 0.3142 to 1.2566 rad/s;\n") +
                         "     " + table.file + table.item + " spans " + span.says + " rad/s.\n" +
                         "     The run stops here: it asks nothing, so it does not extrapolate.\n" + kStopped);
      EXPECT_FALSE(fs::exists(dir / "TLPOUT.qrpt"));
    }
  }
}

// Tables whose first and last frequencies are those of the example's longest
// and shortest wave periods, 2 pi / T in single precision as the analysis
// computes them, cover the periods: a frequency on a table's end lies within
// it, both before the analysis and at every look-up, and the run ends
// normally without a word of the tables' range.
TEST_F(NamedStops, UserTablesEndingAtTheWavePeriodsFrequenciesCoverThem) {
  std::vector<std::string> freqs;
  const int status = run("user-tables-at-the-periods", [&](TPCM& t) {
    user_drift(t);
    user_raos(t);
    ASSERT_GE(t.NWP, 2);
    const auto [lowest, highest] = period_frequencies(t);
    for (const float w : {lowest, 0.8f, highest}) freqs.push_back(written(w));
    for (const char* file : {"DRFTCOFS.txt", "USERRAOS.txt"}) user_table(dir / file, freqs);
  });
  ASSERT_EQ(freqs.size(), 3u);
  EXPECT_EQ(freqs[0].substr(0, 6), "0.3141") << freqs[0];
  EXPECT_EQ(freqs[2].substr(0, 6), "1.2566") << freqs[2];
  EXPECT_EQ(status, 0) << err;
  EXPECT_EQ(err.find("Frequency outside"), std::string::npos) << err;
  EXPECT_EQ(qtest::slurp(dir / "Diagnostics.qrpt").find("Frequency outside"), std::string::npos);
}

// A table whose first frequency is the next single-precision value above the
// longest period's, or whose last is the next below the shortest period's,
// misses that period by a hair, and the look-up there would leave the table:
// the run stops before the analysis on the table's finding, which gives the
// span the periods need.
TEST_F(NamedStops, UserTablesAHairShortOfEitherEndStopBeforeTheAnalysis) {
  for (const UserTable& table : kUserTables) {
    for (const bool low : {true, false}) {
      const std::string name = std::string("hair-") + table.file + (low ? "-low" : "-high");
      SCOPED_TRACE(name);
      const int status = run(name, [&](TPCM& t) {
        table.change(t);
        auto [lowest, highest] = period_frequencies(t);
        if (low)
          lowest = std::nextafter(lowest, 1.0f);
        else
          highest = std::nextafter(highest, 0.0f);
        user_table(dir / table.file, {written(lowest), "0.8", written(highest)});
      });
      EXPECT_EQ(status, 1) << err;
      EXPECT_EQ(err.rfind(table.warning, 0), 0u) << err;
      EXPECT_NE(err.find("     The wave periods (T) of page 17 item 2 need "), std::string::npos) << err;
      EXPECT_NE(err.find(std::string(table.file) + table.item + " spans "), std::string::npos) << err;
      EXPECT_FALSE(fs::exists(dir / "TLPOUT.qrpt"));
    }
  }
}

// With the current correction of the drift forces on (page 10 item 26), the
// drift coefficients are read at the frequencies of the waves in the
// example's 2-knot current, which the analysis sets: the same table over 0.2
// to 0.6 rad/s stops the unattended run at its look-up, on the warning that
// gives the frequency asked for, outside the table, and why it is not a
// period's own, the table's span and items, and that the run stops; it puts
// no question that no one could answer.
TEST_F(NamedStops, AShortDriftTableUnderTheCurrentCorrectionStopsAtItsLookUp) {
  fs::create_directories(built().base / "short-drift-table-current");
  std::ofstream table(built().base / "short-drift-table-current" / "DRFTCOFS.txt", std::ios::binary);
  table << "5 3\n";
  for (const char* heading : {"0", "180", "360"}) {
    table << heading << "\n";
    for (const char* w : {"0.2", "0.3", "0.4", "0.5", "0.6"}) table << w << " 0.5 0 0\n";
  }
  table.close();
  EXPECT_EQ(run("short-drift-table-current",
                [](TPCM& t) {
                  t.LWVCOF() = 0x111;
                  t.CURCOR() = 1;
                }),
            1);
  const std::string head =
      " ++> Warning: Frequency outside user-supplied drift coefficient\n"
      "     range; \"continue\" to extrapolate outside available range.\n"
      "     The frequency ";
  ASSERT_EQ(err.substr(0, head.size()), head) << err;
  const double asked = std::strtod(err.c_str() + head.size(), nullptr);
  EXPECT_TRUE(asked < 0.2 || asked > 0.6) << err;
  const std::string rest =
      " rad/s is asked for (the current shifts the waves'\n"
      "     frequencies: current correction of drift forces, page 10 item 26);\n"
      "     DRFTCOFS.txt (page 10 item 22) spans 0.2000 to 0.6000 rad/s.\n"
      "     The run stops here: it asks nothing, so it does not extrapolate.\n" +
      std::string(kStopped);
  ASSERT_GE(err.size(), rest.size());
  EXPECT_EQ(err.substr(err.size() - rest.size()), rest) << err;
  for (std::size_t at = 0, end; (end = err.find('\n', at)) != std::string::npos; at = end + 1)
    EXPECT_LE(end - at, 80u) << err.substr(at, end - at);
  EXPECT_EQ(qtest::slurp(dir / "Diagnostics.qrpt").find("Enter \"A\""), std::string::npos);
}

// Loads the example's tendons cannot hold: a 20-knot current, or 3,000 t
// pushed 400 m above the keel (nearly twice what the tables' last rows hold).  The finding keeps within 80 columns,
// quotes the table load of page 2 item 3 as typed (150.00 t; the tables' last row lies below it), names every load
// by page and item, and says what would help: less load, or longer tables, not stronger tendons.  The current's
// force is the drag of its head-on area (1,500 m2, page 13 item 12) at the
// current's dynamic pressure in water of 1,025.18 kg per cubic metre.
TEST_F(NamedStops, LoadsTheTendonsCannotHoldAreNamedByPageAndItem) {
  const std::string head = " ++> Fatal Warning: The tendons cannot hold the mean environmental loads: ";
  const std::string remedy =
      "     The loads must be less, or the line tables longer: raise their Largest\n"
      "     horizontal load, page 2 item 3.\n";
  EXPECT_EQ(run("current-20-knots", [](TPCM& t) { t.CURSPD = 20.0f; }), 1);
  ASSERT_EQ(err.substr(0, head.size()), head) << err;
  ASSERT_GE(err.size(), remedy.size() + std::string(kStopped).size());
  EXPECT_EQ(err.substr(err.size() - remedy.size() - std::string(kStopped).size()), remedy + kStopped) << err;
  std::string text;
  for (std::size_t at = 0, end; (end = err.find('\n', at)) != std::string::npos; at = end + 1) {
    EXPECT_LE(end - at, 80u) << err.substr(at, end - at);
    text += " " + err.substr(at, end - at).substr(err.compare(at, 5, "     ") == 0 ? 5 : 0);
  }
  EXPECT_NE(text.find(" Largest horizontal load of line tables, page 2 item 3: 150.00 t. "), std::string::npos)
      << text;
  // No line parts a page or an item from its number ("Wind speed, page" /
  // "14 item 1").
  for (const char* parted : {" page\n", " pages\n", " item\n", " items\n"})
    EXPECT_EQ(err.find(parted), std::string::npos) << parted << err;
  const std::string current = " current load, ";
  const std::size_t at = text.find(current);
  ASSERT_NE(at, std::string::npos) << text;
  const double v = 20.0 * 1852.0 / 3600.0, drag = 0.5 * 1025.18 * v * v * 1500.0 / 9806.65;  // tonnes
  EXPECT_NEAR(std::strtod(text.c_str() + at + current.size(), nullptr), drag, 0.02 * drag) << text;
  EXPECT_NE(text.find(" about the vertical: Current speed and its variation with depth, page 15 items 1 and 3; "),
            std::string::npos)
      << text;

  EXPECT_EQ(run("force-3000-t-high",
                [](TPCM& t) {
                  t.AUXFRC() = 1;
                  t.XVFRC() = 3000.0f;
                  t.ZVLOC() = 400.0f;
                }),
            1);
  // Standard error gives the finding whole, within 80 columns, down to the
  // auxiliary load with its items and the remedy.
  ASSERT_EQ(err.substr(0, head.size()), head) << err;
  for (std::size_t at = 0, end; (end = err.find('\n', at)) != std::string::npos; at = end + 1)
    EXPECT_LE(end - at, 80u) << err.substr(at, end - at);
  EXPECT_NE(err.find(" auxiliary load, 3000 t across and 0 t m about the vertical: Mean forces and\n"
                     "     moment, page 11 items 4-6.\n" +
                     remedy + kStopped),
            std::string::npos)
      << err;
  const std::string said = qtest::slurp(dir / "Diagnostics.qrpt");
  EXPECT_EQ(said.find("stronger"), std::string::npos);
}

}  // namespace named_stops_test
