// The bundled platform on a shallow chain spread (tests/app/data/
// shallow-chain.txt, a batch stream over the saved example): 80 m of water,
// twelve lines of 350 m of 120 mm chain (0.28 t/m immersed, compliance
// 1.2e-5 per t) from fairleads 30 m down to anchors on the sea floor 330 m
// out along the example's departure angles, line tables to 600 t, the
// example's environment.
//
// Truth: the elastic catenary with its foot on a frictionless sea floor
// (tests/linestatics/closed_form.h) spanning the 50 m from anchor to
// fairlead.  In still water every line carries the horizontal tension at
// which it reaches 330 m: 15.24 t.
//
// Tables to 600 t double their rows up to 25.6 t, and the still-water
// tension lies between the rows at 12.8 and 25.6 t, where the chain's span
// bends hard: the tables read it some 6 % high.  The run says so, and the
// largest loads it names hold the tension within 1 % of the catenary's.
// Tables to 120 t hold the means, but not the slow-drift extremes of the
// storm: the low-frequency report names them and the load they need.
// Anchored 320 m out, the windward lines hold the platform in the storm
// while the leeward ones hang slack: the run names those and goes on.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "app/case_words.h"
#include "app/example_runs.h"
#include "linestatics/closed_form.h"
#include "support/console_fixture.h"
#include "support/spawn.h"
#include "support/split_lines.h"

namespace shallow_chain_test {

namespace fs = std::filesystem;

constexpr double kHeight = 80.0 - 30.0;  // anchor depth less the fairleads' depth (keel at the draft)
const std::vector<truth::Segment> kChain = {{350.0, 0.28, 1.0 / 1.2e-5}};

// The closed form of the chain at horizontal tension H spanning kHeight: its
// horizontal span (the grounded length found by bisection).
double span_at(double H) {
  double lo = 0.0, hi = 350.0;  // grounded length
  for (int i = 0; i < 200; ++i) {
    const double mid = 0.5 * (lo + hi);
    (truth::from_bottom(kChain, H, mid, 0.0).height > kHeight ? lo : hi) = mid;
  }
  return truth::from_bottom(kChain, H, 0.5 * (lo + hi), 0.0).span;
}

// The horizontal tension at which the chain reaches the separation X.
double catenary_tension(double X) {
  double lo = 1.0e-3, hi = 1000.0;
  for (int i = 0; i < 200; ++i) {
    const double mid = 0.5 * (lo + hi);
    (span_at(mid) < X ? lo : hi) = mid;
  }
  return 0.5 * (lo + hi);
}

// A number as the warning prints it ("12.80").
std::string fixed(double v, int decimals) {
  char s[32];
  std::snprintf(s, sizeof s, "%.*f", decimals, v);
  return s;
}

class ShallowChain : public app_test::ExampleRunTest {
 protected:
  // The example turned into the shallow chain spread by the stream, with its
  // anchors DISTANCE (m) out and tables to TLOAD (t), analysed in the
  // directory NAME: the status, with standard error in `err`, the transcript
  // in `transcript` (LF line ends) and the mean report in `meanout`.
  int run_chain(const std::string& name, const std::string& distance, const std::string& tload) {
    dir = built().base / name;
    fs::create_directories(dir);
    app_test::load_case_words(built().example);
    app_test::write_case_file(dir / "TLPDAT");
    std::vector<std::string> lines = qtest::split_lines(qtest::slurp(fs::path(QUELDA_TEST_DATA) / "shallow-chain.txt"));
    // Page 2 item 3 and the distances of item 7, as the stream has them.
    EXPECT_EQ(lines.at(6), "600");
    EXPECT_EQ(lines.at(11), "330");
    lines.at(6) = tload;
    lines.at(11) = distance;
    std::string stream;
    for (const std::string& l : lines) stream += l + "\n";
    std::ofstream(dir / "chain.txt") << stream;
    EXPECT_EQ(qtest::run_program_in(QUELDA_EDITOR, dir, dir / "chain.txt"), 0);
    const int status = qtest::run_program_in(QUELDA_RUN, dir, built().base / "empty-input",
                                              (dir / "run.out").string(), (dir / "run.err").string());
    err = qtest::slurp(dir / "run.err");
    transcript = qtest::slurp(dir / "Diagnostics.qrpt");
    std::erase(transcript, '\r');
    meanout = qtest::slurp(dir / "MEANOUT.qrpt");
    return status;
  }

  // Line 1's still-water horizontal tension and fairlead tension (t), from
  // section IIa's table of line conditions.
  double still_water(int column) const {
    const std::size_t iia = meanout.find("User-specified still-water line conditions");
    const std::size_t at = meanout.find("   1/a ", iia);
    if (iia == std::string::npos || at == std::string::npos) return NAN;
    const char* p = meanout.c_str() + at + 7;
    double v = NAN;
    for (int k = 0; k <= column; ++k) v = std::strtod(p, const_cast<char**>(&p));
    return v;
  }
  double horizontal() const { return still_water(2); }
  double top() const { return still_water(0); }

  std::string transcript, meanout;
};

// The number that follows TEXT in S (NaN when TEXT is not there).
double number_after(const std::string& s, const std::string& text) {
  const std::size_t at = s.find(text);
  return at == std::string::npos ? NAN : std::strtod(s.c_str() + at + text.size(), nullptr);
}

TEST_F(ShallowChain, TheCatenaryReachesTheAnchorsAt15Tonnes) { EXPECT_NEAR(catenary_tension(330.0), 15.24, 0.005); }

// Tables to 200 t reach 15.24 t among evenly spaced rows 2.22 t apart: the
// catenary's tension, and no word of the rows of the still water.  The
// storm carries the four lee lines nearest its axis to 5 t, where the rows
// still double (3.2 and 6.4 t): each is read more than 1 % of its own
// fairlead tension high, and the mean report says so after section IIb.
TEST_F(ShallowChain, EvenlySpacedRowsReadTheStillWaterTensionAndSayNothingOfIt) {
  ASSERT_EQ(run_chain("tables-200", "330", "200"), 0) << err;
  EXPECT_NEAR(horizontal(), catenary_tension(330.0), 0.005 * catenary_tension(330.0));
  const std::size_t iib = meanout.find("IIb.  Full-Environment Equilibrium Summary");
  ASSERT_NE(iib, std::string::npos);
  EXPECT_EQ(meanout.substr(0, iib).find("rows of the line tables"), std::string::npos);
  EXPECT_NE(meanout.find("read between the rows at 3.20 m.ton and 6.40 m.ton", iib), std::string::npos);
}

// Tables to 600 t read the still-water tension more than 5 % high.  The
// warning gives the rows that bracket it (0.1 t doubled seven and eight
// times), the misreading against the catenary's, as a share of the line's
// own fairlead tension and of its horizontal tension, where the doubling
// ends and the even spacing (0.9 x 600 / 79) that follows, and a range of
// largest loads each end of which, typed on page 2, holds the tension within
// 1 % of the catenary's and draws no word on the rows of the still-water
// mean.
TEST_F(ShallowChain, RowsThatDoubleUpToALargeLoadMisreadTheStillWaterTension) {
  const double truth = catenary_tension(330.0);
  ASSERT_EQ(run_chain("tables-600", "330", "600"), 0) << err;
  const double H = horizontal(), T = top();
  EXPECT_GT(H, 1.05 * truth);
  const std::size_t at = err.find(" ++> Warning: The rows of the line tables");
  ASSERT_NE(at, std::string::npos) << err;
  const std::string warning = err.substr(at);
  std::string flat = warning;
  for (std::size_t p = flat.find("\n     "); p != std::string::npos; p = flat.find("\n     ", p))
    flat.replace(p, 6, " ");
  // The estimates against the truth: the tension read high by the amount the
  // catenary gives, within a tenth, as a share of the fairlead tension and
  // of the horizontal tension.
  const double high = number_after(flat, "at its fairlead, read ");
  EXPECT_NEAR(high, H - truth, 0.1 * (H - truth));
  const double of_top = number_after(flat, "err by up to about ");
  EXPECT_NEAR(of_top, 100.0 * (H - truth) / T, 0.1 * 100.0 * (H - truth) / T);
  const double of_own = number_after(flat, "high, ");
  EXPECT_NEAR(of_own, 100.0 * (H - truth) / H, 0.1 * 100.0 * (H - truth) / H);
  const double from = number_after(flat, "Tables to a largest load from ");
  const double to = number_after(flat, (fixed(from, 2) + " to ").c_str());
  ASSERT_TRUE(from > 30.0 && from < to && to < 600.0) << warning;
  // The text, its estimates as printed.
  EXPECT_EQ(warning,
            " ++> Warning: The rows of the line tables lie too far apart for the loads the\n"
            "     lines carry: read between the rows at " +
                fixed(0.1 * 128, 2) + " m.ton and " + fixed(0.1 * 256, 2) +
                " m.ton, the\n"
                "     horizontal tensions of 12 lines at this mean equilibrium err by up to about\n"
                "     " +
                fixed(of_top, 1) + " percent of the line's fairlead tension (line 1, " + fixed(T, 2) +
                " m.ton at its\n"
                "     fairlead, read " +
                fixed(high, 2) + " m.ton high, " + fixed(of_own, 1) +
                " percent of its horizontal tension). The\n"
                "     rows double their load up to " +
                fixed(0.1 * 256, 2) + " m.ton and lie " + fixed(0.9 * 600 / 79, 2) +
                " m.ton apart above it.\n"
                "     Tables to a largest load from " +
                fixed(from, 2) + " to " + fixed(to, 2) +
                " m.ton hold the error under\n"
                "     1 percent at this mean equilibrium.\n"
                "     Rows of the line tables: page 2 items 3-5 (largest, smallest load, rows).\n");
  // The mean report gives it after section IIa.
  const std::size_t iib = meanout.find("IIb.  Full-Environment Equilibrium Summary");
  EXPECT_LT(meanout.find("read between the rows at 12.80 m.ton and 25.60 m.ton"), iib);
  // The run analyses the case again over wider spans of the layers, each
  // attempt warning of the rows in the same words: the warning is given
  // once, and the last attempt gives it again, so that it holds for the
  // reports.
  EXPECT_NE(transcript.find("the analysis starts again with a span of"), std::string::npos);
  std::size_t given = 0;
  for (std::size_t p = transcript.find("read between the rows at 12.80 m.ton and 25.60 m.ton");
       p != std::string::npos; p = transcript.find("read between the rows at 12.80 m.ton and 25.60 m.ton", p + 1))
    ++given;
  EXPECT_EQ(given, 1u);
  EXPECT_EQ(transcript.find(" ++> Note: The warning"), std::string::npos);

  // Each end of the advised range holds the tension within 1 % of the
  // catenary's, and the run says nothing of the rows of the still water.
  for (const double load : {from, to}) {
    SCOPED_TRACE(load);
    ASSERT_EQ(run_chain("tables-advised-" + fixed(load, 0), "330", fixed(load, 2)), 0) << err;
    EXPECT_NEAR(horizontal(), truth, 0.01 * truth);
    EXPECT_EQ(meanout.substr(0, meanout.find("IIb.  Full-Environment Equilibrium Summary"))
                  .find("rows of the line tables"),
              std::string::npos);
  }
}

// Tables to 120 t hold the means, but the storm's slow drift carries the
// windward lines past their last row: the low-frequency report says so
// after section VIa, as the transcript does, with the lines, their extreme
// tensions and the largest load page 2 item 3 needs; tables to that load
// hold the extremes and say nothing of them.
TEST_F(ShallowChain, SlowDriftExtremesPastTheTablesAreNamedInTheLowFrequencyReport) {
  ASSERT_EQ(run_chain("tables-120", "330", "120"), 0) << err;
  std::string lowout = qtest::slurp(dir / "LOWOUT.qrpt");
  std::erase(lowout, '\r');
  const std::string opening = " ++> Warning: The slow-drift extremes carry horizontal line tensions beyond the\n";
  const std::size_t at = lowout.find(opening);
  ASSERT_NE(at, std::string::npos) << err;
  EXPECT_GT(at, lowout.find("LOW-FREQUENCY line loads"));
  const std::string warning = lowout.substr(at, lowout.find("\n\n", at) - at);
  EXPECT_NE(transcript.find(warning), std::string::npos);
  EXPECT_NE(err.find(opening), std::string::npos) << err;
  EXPECT_NE(warning.find("\n     Set page 2, item 3 (Largest horizontal load of line tables),\n     now    120.00 "
                         "m.ton, to at least"),
            std::string::npos)
      << warning;
  const double needed = number_after(warning, "to at least");
  ASSERT_TRUE(needed > 120.0 && needed < 1000.0) << warning;
  // Each line named beyond the last row, whose tension it gives.
  const double last = number_after(warning, "last row of the line tables, ");
  const std::size_t list = warning.find("error:\n") + 6, set = warning.find("Set page");
  int named = 0;
  for (std::size_t colon = warning.find(':', list); colon < set; colon = warning.find(':', colon + 1), ++named)
    EXPECT_GT(std::strtod(warning.c_str() + colon + 1, nullptr), last) << warning;
  EXPECT_GT(named, 0);
  ASSERT_EQ(run_chain("tables-needed", "330", fixed(needed, 2)), 0) << err;
  EXPECT_EQ(transcript.find("The slow-drift extremes carry horizontal line tensions beyond"), std::string::npos)
      << err;
}

// Anchored 320 m out, the storm carries the platform until the six leeward
// lines hang slack while the windward ones hold it: the run names the slack
// lines (lines, not tendons: part of them lies on the sea floor at rest),
// says why and what holds them taut, leaves them out of the slow-drift
// damping (the low-frequency report says so too) and ends normally, its
// damping bounded.
TEST_F(ShallowChain, SlackLeewardLinesAreNamedAndTheRunGoesOn) {
  ASSERT_EQ(run_chain("slack-320", "320", "600"), 0) << err;
  // 350 m of chain over the 50 m from anchor to fairlead: 300 m of it on
  // the sea floor at rest (its hanging weight, 14 t, stretches the hanging
  // part by less than a centimetre).
  EXPECT_NE(transcript.find("\n ++> Warning: Lines 1, 2, 3, 10, 11 and 12 hang slack at the mean position: each\n"
                            "     rises from the sea floor, or from the bottom of its sag, within 2.3 degrees\n"
                            "     of the vertical, held by little more than its hanging weight. The\n"
                            "     slow-drift damping and added inertia of a line so slack grow without bound\n"
                            "     as its horizontal tension goes to zero, and are left out for these lines\n"
                            "     (LOWOUT, section V): the other lines and the hull alone damp the slow-drift\n"
                            "     motions, which errs towards larger motions. Shorter lines, or anchors\n"
                            "     farther out, hold them taut.\n"
                            "     Line type a is 350.00 m long, 300.00 m of it on the sea floor at zero\n"
                            "     horizontal tension (subline lengths: page 5A item 4).\n"
                            "     Mean line profile (anchor distances or pretensions): page 2 items 6-7.\n"),
            std::string::npos)
      << transcript;
  std::string lowout = qtest::slurp(dir / "LOWOUT.qrpt");
  std::erase(lowout, '\r');
  EXPECT_NE(lowout.find(" >>> Lines 1, 2, 3, 10, 11 and 12 hang slack at the mean position: the line\n"),
            std::string::npos);
  const std::size_t at = lowout.find("Damping due to wave-frequency line motions");
  ASSERT_NE(at, std::string::npos);
  const double line_damping = std::strtod(lowout.c_str() + lowout.find_first_of("0123456789", at), nullptr);
  EXPECT_TRUE(line_damping >= 0.0 && line_damping < 10.0) << line_damping;
  EXPECT_TRUE(fs::exists(dir / "SNAPOUT.qrpt"));
}

}  // namespace shallow_chain_test
