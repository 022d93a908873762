// The vertical interpolation layers of the line tables (page 4 items 6 and
// 7) against the bundled example's mean offset and slow-drift surge period:
// twelve tendons of some 1,000 t over 420 m stretch by T L / EA = 0.24 m,
// and layers that far apart cannot follow the separation a tendon takes at a
// load as its fairlead rises through that stretch.  Against layers 1 cm
// apart (29 over 0.28 m), the example's own 25 layers over 0.48 m (2 cm
// apart) give the same offset and period and say nothing; 5 layers over
// 2.4 m (0.6 m apart) carry the platform 5.9 % further and 3 layers over
// 0.48 m, none of them below the tendons' nominal fairleads, 9.2 % short;
// 11 layers over 1 m (0.1 m apart) hold the offset within 1 % but leave the
// surge period 1.6 % short.  Each is named, with its spacing and the count
// and span of layers that hold the errors under 1 %, which a run then
// analyses without a word and without growing the span.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>
#include <algorithm>

#include "app/example_runs.h"
#include "session/case_record.h"
#include "support/console_fixture.h"

namespace layer_warning_test {

class LayerWarning : public app_test::ExampleRunTest {
 protected:
  // The example on NLAYER layers over ZSPAN (m), analysed: the status, with
  // standard error in `err`, the transcript in `transcript` and the mean
  // report in `meanout`.
  int run(int nlayer, float zspan) {
    const int status = ExampleRunTest::run("layers-" + std::to_string(nlayer) + "-" + std::to_string(zspan),
                                           [&](TPCM& t) {
                                             t.NLAYER = nlayer;
                                             t.ZSPAN = zspan;
                                           });
    transcript = qtest::slurp(dir / "Diagnostics.qrpt");
    meanout = qtest::slurp(dir / "MEANOUT.qrpt");
    return status;
  }
  // The mean offset under the environment that section IIb prints (m).
  double offset() const {
    const std::size_t iib = meanout.find("IIb.  Full-Environment Equilibrium Summary");
    const std::size_t at = meanout.find("X Displacement (m.)", iib);
    if (iib == std::string::npos || at == std::string::npos) return NAN;
    return std::strtod(meanout.c_str() + at + 19, nullptr);
  }
  // The undamped period of the slow-drift mode along the mean offset (s).
  double surge_period() const {
    const std::string lowout = qtest::slurp(dir / "LOWOUT.qrpt");
    const std::size_t at = lowout.find("Undamped period ....");
    if (at == std::string::npos) return NAN;
    return std::strtod(lowout.c_str() + lowout.find_first_of("0123456789", at), nullptr);
  }
  // The transcript's text from the line that opens with OPENING to the next
  // empty line, with LF line ends.
  std::string message(const std::string& opening) const {
    const std::size_t at = transcript.find(opening);
    if (at == std::string::npos) return "";
    std::string m = transcript.substr(at, transcript.find("\r\n\r\n", at) - at);
    for (std::size_t p = m.find('\r'); p != std::string::npos; p = m.find('\r', p)) m.erase(p, 1);
    return m + "\n";
  }

  std::string transcript, meanout;
};

TEST_F(LayerWarning, TheExamplesLayersMatchFineOnesAndSayNothing) {
  ASSERT_EQ(run(29, 0.28f), 0);
  const double fine = offset(), period = surge_period();
  EXPECT_NEAR(fine, 7.85, 0.005);
  EXPECT_EQ(run(25, 0.48f), 0);
  EXPECT_EQ(err, "");
  EXPECT_NEAR(offset(), fine, 0.005);
  EXPECT_NEAR(surge_period(), period, 0.001 * period);
  EXPECT_EQ(transcript.find("interpolation layers of the line tables"), std::string::npos);
}

// 5 layers 0.6 m apart: the run ends normally with this warning alone, on
// standard error, in the transcript and in the mean report after IIb.
TEST_F(LayerWarning, FiveLayersOverTwoAndAHalfMetresAreNamed) {
  ASSERT_EQ(run(29, 0.28f), 0);
  const double fine = offset();
  ASSERT_EQ(run(5, 2.4f), 0);
  EXPECT_GT((offset() - fine) / fine, 0.05);
  const std::string warning =
      " ++> Warning: The vertical interpolation layers of the line tables lie too far\n"
      "     apart for the lines they tabulate: read between two of 5 layers over\n"
      "     2.40 m, 0.600 m apart, the separations at which 12 lines carry their loads\n"
      "     at this mean equilibrium, and the offset with them, err by about\n"
      "     7.5 percent (line 1), and the stiffness along the offset, the spring of the\n"
      "     slow-drift motions and periods, by about 5.6 percent. 29 layers over 0.92 m\n"
      "     (0.033 m apart) hold the errors of the offset and of its stiffness under\n"
      "     1 percent.\n"
      "     Vertical interpolation layers and their span: page 4 items 6-7.\n";
  EXPECT_EQ(err, " >>> The analysis ended normally; \"Diagnostics.qrpt\" holds 1 warning:\n" + warning);
  EXPECT_EQ(message(" ++> Warning: The vertical interpolation layers"), warning);
  const std::size_t iib = meanout.find("IIb.  Full-Environment Equilibrium Summary");
  ASSERT_NE(iib, std::string::npos);
  EXPECT_NE(meanout.find("interpolation layers of the line tables lie too far", iib), std::string::npos);
}

// 3 layers 0.24 m apart: the lowest is the nominal one, and the set-down
// carries the fairleads below it.  The fairleads' own warnings of the span
// come first; this one names the layers.
TEST_F(LayerWarning, ThreeLayersHoldNoneBelowTheTendonsNominalFairleads) {
  ASSERT_EQ(run(29, 0.28f), 0);
  const double fine = offset();
  ASSERT_EQ(run(3, 0.48f), 0);
  EXPECT_LT((offset() - fine) / fine, -0.05);
  EXPECT_EQ(message(" ++> Warning: The vertical interpolation layers"),
            " ++> Warning: The vertical interpolation layers of the line tables do not reach\n"
            "     below the tendons' nominal fairleads: read by extrapolation below 3 layers\n"
            "     over 0.48 m, 0.240 m apart, the separations at which 12 lines carry their\n"
            "     loads at this mean equilibrium, and the offset with them, err by about\n"
            "     3.5 percent (line 1) or more, and the stiffness along the offset, the\n"
            "     spring of the slow-drift motions and periods, by about 8.3 percent or more.\n"
            "     Tendon tables of 3 layers hold no layer below the nominal fairleads;\n"
            "     5 layers or more do, and 5 layers over 0.18 m (0.045 m apart) hold the\n"
            "     errors of the offset and of its stiffness under 1 percent.\n"
            "     Vertical interpolation layers and their span: page 4 items 6-7.\n");
}

// 11 layers 0.1 m apart: the offset errs by 0.6 %, but the spring along it,
// which the search's pull measures through the chord between two layers,
// by 3.3 %: the slow-drift surge period falls 1.6 % short of the one on
// layers 1 cm apart.  The warning names the stiffness, and the spacing it
// advises gives the period of those fine layers.
TEST_F(LayerWarning, ElevenLayersATenthApartNameTheSpring) {
  ASSERT_EQ(run(29, 0.28f), 0);
  const double fine = offset(), period = surge_period();
  ASSERT_EQ(run(11, 1.0f), 0);
  EXPECT_LT(std::fabs(offset() - fine) / fine, 0.01);
  EXPECT_LT((surge_period() - period) / period, -0.01);
  EXPECT_EQ(message(" ++> Warning: The vertical interpolation layers"),
            " ++> Warning: The vertical interpolation layers of the line tables lie too far\n"
            "     apart for the lines they tabulate: read between two of 11 layers over\n"
            "     1.00 m, 0.100 m apart, the separations at which 12 lines carry their loads\n"
            "     at this mean equilibrium, and the offset with them, err by about\n"
            "     0.8 percent (line 6), and the stiffness along the offset, the spring of the\n"
            "     slow-drift motions and periods, by about 3.3 percent. 29 layers over 0.47 m\n"
            "     (0.017 m apart) hold the errors of the offset and of its stiffness under\n"
            "     1 percent.\n"
            "     Vertical interpolation layers and their span: page 4 items 6-7.\n");
  ASSERT_EQ(run(29, 0.47f), 0);
  EXPECT_EQ(err, "");
  EXPECT_NEAR(surge_period(), period, 0.002 * period);
}

// 5 layers over 0.132 m: the still-water mean of the second attempt (the
// span grown to 0.27 m) warns of its layers, and the slow drift then carries
// a fairlead below the span, so that the run starts again over 0.55 m.  The
// reports are the third attempt's, which warns of other layers: standard
// error gives that warning alone, and the transcript keeps the abandoned
// one, named in a note as holding for no report.  The count and span the
// warning advises are those of a run that grows no span and says nothing:
// the span the run needed below the nominal fairleads (0.275 m) at the
// spacing that holds the errors.
TEST_F(LayerWarning, StandardErrorGivesTheWarningOfTheLastAttemptAndItsAdviceGrowsNoSpan) {
  ASSERT_EQ(run(5, 0.132f), 0) << err;
  const std::string warning =
      " ++> Warning: The vertical interpolation layers of the line tables lie too far\n"
      "     apart for the lines they tabulate: read between two of 5 layers over\n"
      "     0.55 m, 0.138 m apart, the separations at which 12 lines carry their loads\n"
      "     at this mean equilibrium, and the offset with them, err by about\n"
      "     1.6 percent (line 12), and the stiffness along the offset, the spring of\n"
      "     the slow-drift motions and periods, by about 2.1 percent. 19 layers over\n"
      "     0.32 m (0.018 m apart) hold the errors of the offset and of its stiffness\n"
      "     under 1 percent.\n"
      "     Vertical interpolation layers and their span: page 4 items 6-7.\n";
  EXPECT_EQ(err, " >>> The analysis ended normally; \"Diagnostics.qrpt\" holds 1 warning:\n" + warning);
  // The abandoned attempt's warning stands in the transcript, before the
  // span grew to 0.55 m, at the line the note names.
  std::string text = transcript;
  std::erase(text, '\r');
  std::vector<std::string> lines;
  for (std::size_t at = 0; at < text.size();) {
    const std::size_t end = text.find('\n', at);
    lines.push_back(text.substr(at, end - at));
    at = end == std::string::npos ? text.size() : end + 1;
  }
  const std::size_t note = text.find(" ++> Note: The warning at line ");
  ASSERT_NE(note, std::string::npos) << text;
  const long line = std::strtol(text.c_str() + note + 31, nullptr, 10);
  ASSERT_TRUE(line > 0 && line < static_cast<long>(lines.size())) << line;
  EXPECT_EQ(lines[line - 1], " ++> Warning: The vertical interpolation layers of the line tables lie too far");
  EXPECT_EQ(lines[line].rfind("     apart for the lines they tabulate: read between two of 5 layers over", 0), 0u);
  EXPECT_EQ(lines[line + 1].rfind("     0.27 m, 0.068 m apart,", 0), 0u) << lines[line + 1];
  EXPECT_LT(
      static_cast<std::size_t>(line),
      static_cast<std::size_t>(std::count(text.begin(), text.begin() + text.find("span of    0.55 m."), '\n')));
  EXPECT_EQ(text.substr(note, text.find("\n\n", note) - note),
            " ++> Note: The warning at line " + std::to_string(line) +
                " of this transcript was given by an attempt of\n"
                "     the analysis that the run abandoned to start again; the last attempt, whose\n"
                "     results the reports hold, did not give it, and it does not hold for the\n"
                "     reports.");
  // The advice: no span grows, no warning.
  ASSERT_EQ(run(19, 0.32f), 0);
  EXPECT_EQ(err, "");
  EXPECT_EQ(transcript.find("starts again"), std::string::npos);
}

// 5 layers over 0.48 m (0.12 m apart): the low-frequency analysis carries a
// fairlead below the span, and the run starts again over 0.96 m.  Each
// attempt's mean names its own layers, the second those the run built.
TEST_F(LayerWarning, TheLayersNamedAreThoseTheRunBuilt) {
  ASSERT_EQ(run(5, 0.48f), 0);
  const std::size_t grown = transcript.find("the analysis starts again with a span of    0.96 m.");
  ASSERT_NE(grown, std::string::npos);
  const std::size_t first = transcript.find("read between two of 5 layers over\r\n     0.48 m, 0.120 m apart,");
  const std::size_t second = transcript.find("read between two of 5 layers over\r\n     0.96 m, 0.240 m apart,");
  EXPECT_LT(first, grown);
  EXPECT_NE(second, std::string::npos);
  EXPECT_GT(second, grown);
}

// Tables of 5 rows cannot double their loads from HMIN (0.1 t) to a tenth of
// the largest (150 t): the run stops before the analysis on the finding of
// the range check, which names the rows' item, the 31 rows that keep each
// load within twice the one before it and the items of the loads.
TEST_F(LayerWarning, TooFewRowsNamePageTwoItemFive) {
  EXPECT_EQ(ExampleRunTest::run("rows-5", [](TPCM& t) { t.NUMTAB() = 5; }), 1);
  EXPECT_EQ(err,
            " ++> Fatal Warning: Rows of the line tables (NUMTAB) on page 2 item 5 is 5;\n"
            "     it must be a whole number from 31 to 90, the rows that keep each load of\n"
            "     the line tables within twice the load of the row before it, from 0.1 m.ton\n"
            "     to 150 m.ton (HMIN and TLOAD, page 2 items 4 and 3).\n"
            " ++> The analysis stopped; see \"Diagnostics.qrpt\".\n");
}

}  // namespace layer_warning_test
