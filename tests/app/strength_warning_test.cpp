// Lines past their breaking strength are told: the bundled example with a
// lowered strength (page 5A item 8).  The mean tensions past it are named
// after the mean equilibrium, each against the exact tension of its tendon
// on a rigid platform (qtest::exact_platform_pose); the storm extremes of
// the low-frequency report (section VIa) and of the snapshot report (the
// maxima of section XIV) once per line and report, each at the largest
// tension of the line that report prints.  The run goes on, its reports
// byte for byte those of the same case at the example's strength, its
// transcript the same but for the warnings.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstdlib>
#include <map>
#include <string>
#include <vector>

#include "app/example_runs.h"
#include "app/strength_lines.h"
#include "session/case_record.h"
#include "support/elastic_tendon.h"
#include "support/same_files.h"
#include "support/slurp.h"

namespace strength_warning_test {

using app_test::largest_in_tables;
using app_test::Named;
using app_test::named_lines;
using app_test::text_lines;

class StrengthWarning : public app_test::ExampleRunTest {
 protected:
  // The example's reports of directory A and B alike (the clock lines and
  // the transcript aside), and B's transcript A's with its strength
  // warnings struck out.
  static ::testing::AssertionResult same_but_the_warnings(const std::filesystem::path& a,
                                                          const std::filesystem::path& b) {
    const auto own = [](const std::string& name) {
      return name == "TLPDAT" || name == "run.out" || name == "run.err" || name == "Diagnostics.qrpt";
    };
    const ::testing::AssertionResult reports = qtest::same_directories(a, b, own);
    if (!reports) return reports;
    std::string kept;
    const std::vector<std::string> lines = text_lines(qtest::slurp(a / "Diagnostics.qrpt"));
    for (std::size_t k = 0; k < lines.size(); ++k) {
      std::size_t j = k + 1;
      std::string text = lines[k];
      for (; j < lines.size() && lines[j].rfind("     ", 0) == 0; ++j) text += " " + lines[j].substr(5);
      if (lines[k].rfind(" ++> Warning:", 0) == 0 &&
          text.find("at or past the breaking strength") != std::string::npos) {
        if (kept.size() >= 2 && kept.compare(kept.size() - 2, 2, "\n\n") == 0) kept.pop_back();  // its empty line
        k = j;  // and the empty line after it
        continue;
      }
      kept += lines[k] + "\n";
    }
    std::string theirs;
    for (const std::string& line : text_lines(qtest::slurp(b / "Diagnostics.qrpt"))) theirs += line + "\n";
    return qtest::same_file("Diagnostics.qrpt", kept, theirs);
  }
  // The example changed by CHANGE analysed in the directory NAME, its
  // directory then STRONG, and again with CHANGE and tendons of STRENGTH (t)
  // in NAME-weak (`dir`), whose transcript TRANSCRIPT then holds.
  template <class Change>
  void strong_and_weak(const std::string& name, Change change, double strength, std::filesystem::path& strong,
                       std::string& transcript) {
    ASSERT_EQ(run(name, change), 0) << err;
    strong = dir;
    const int status = run(name + "-weak", [&](TPCM& t) {
      change(t);
      t.TBRK[0][0] = static_cast<float>(strength);
    });
    ASSERT_EQ(status, 0) << err;
    transcript = qtest::slurp(dir / "Diagnostics.qrpt");
  }
  // Each line of LARGEST (its largest tension in a report, t) at or past
  // STRENGTH is named in NAMED at that tension, at END unless END is empty,
  // and counts in PAST; the others are not named.
  static void expect_past(const std::map<int, double>& largest, const std::map<int, Named>& named, double strength,
                          const std::string& end, int& past) {
    past = 0;
    for (const auto& [l, tension] : largest) {
      const auto it = named.find(l);
      if (tension < strength) {
        EXPECT_EQ(it, named.end()) << "line " << l;
        continue;
      }
      ++past;
      ASSERT_NE(it, named.end()) << "line " << l << " reaches " << tension;
      EXPECT_DOUBLE_EQ(it->second.tension, tension) << "line " << l;
      if (!end.empty()) {
        EXPECT_EQ(it->second.end, end) << "line " << l;
      }
    }
  }
};

// The example without its sea, wind and current, pulled 1,500 t along x by
// an auxiliary force through its centre of gravity (page 11), its tendons of
// 1,200 t: the six downstream tendons carry some 1,300 t at the mean, the
// six upstream ones some 1,050 t.
TEST_F(StrengthWarning, MeanTensionsPastTheStrengthAreNamedEachAsTheExactTendonCarriesIt) {
  constexpr double kPull = 1500.0, kStrength = 1200.0;
  qtest::TendonPlatformModel m;
  const auto pulled = [&](TPCM& t) {
    app_test::pull_in_still_water(t, kPull);
    m = app_test::case_platform(t);
  };
  std::filesystem::path strong;
  std::string transcript;
  ASSERT_NO_FATAL_FAILURE(strong_and_weak("pulled", pulled, kStrength, strong, transcript));
  int count = 0;
  const std::map<int, Named> named = named_lines(
      transcript,
      "mean tensions at or past the breaking strengths of their sublines in the specified environment "
      "(MEANOUT.qrpt, section IIb)",
      count);
  EXPECT_EQ(count, 1);
  EXPECT_EQ(transcript.find("in still water"), std::string::npos);
  // Standard error gives it as the run's first warning.
  EXPECT_NE(err.find(" >>> The analysis ended normally"), std::string::npos) << err;
  EXPECT_NE(err.find("mean tensions at or past"), std::string::npos) << err;

  std::vector<double> tops;
  const std::array<double, 6> load{kPull, 0.0, 0.0, 0.0, 0.0, 0.0};
  const std::array<double, 6> pose = qtest::exact_platform_pose(m, load);
  qtest::platform_residual(m, pose.data(), load.data(), &tops);
  ASSERT_EQ(tops.size(), 12u);
  int past = 0;
  for (int l = 1; l <= 12; ++l) {
    const double exact = tops[static_cast<std::size_t>(l - 1)];
    ASSERT_GT(std::fabs(exact - kStrength), 0.02 * kStrength) << "line " << l << " too near to judge";
    if (exact < kStrength) {
      EXPECT_EQ(named.count(l), 0u) << "line " << l << " carries " << exact << " t";
      continue;
    }
    ++past;
    // They agree within 0.02 %.
    ASSERT_NO_FATAL_FAILURE(app_test::expect_named(named, l, "fairlead", exact, 0.001, kStrength));
  }
  EXPECT_EQ(past, 6);
  EXPECT_EQ(named.size(), 6u);
  EXPECT_NE(transcript.find("     Breaking strength: page 5A (subline 1) item 8.\r\n"), std::string::npos);
  EXPECT_TRUE(same_but_the_warnings(dir, strong));
}

// The example in its storm with tendons of 1,050 t: its mean tensions (983
// to 1,027 t) stay below, its storm extremes pass.
TEST_F(StrengthWarning, StormExtremesPastTheStrengthAreNamedOncePerLineAndReport) {
  constexpr double kStrength = 1050.0;
  double L0 = 0.0, w = 0.0, alpha = 0.0;
  const auto keep_tendon = [&](TPCM& t) {
    L0 = t.SLEN[0][0];
    w = t.WETWT[0][0];
    alpha = t.ALPHA[0][0][0];
  };
  std::filesystem::path strong;
  std::string transcript;
  ASSERT_NO_FATAL_FAILURE(strong_and_weak("storm", keep_tendon, kStrength, strong, transcript));
  EXPECT_EQ(transcript.find("mean tension"), std::string::npos);

  // Section VIa: the storm-extreme tables and the snapshots at their
  // turnaround points.
  const std::string lowout = qtest::slurp(dir / "LOWOUT.qrpt");
  const std::map<int, double> storm = largest_in_tables(lowout, "+++ Storm extreme <<+ side>>", "VIb.");
  ASSERT_EQ(storm.size(), 12u);
  int count = 0;
  const std::map<int, Named> low = named_lines(transcript, "storm-extreme low-frequency", count);
  EXPECT_EQ(count, 1);
  named_lines(transcript,
              "low-frequency tensions at or past the breaking strengths of their sublines in "
              "LOWOUT.qrpt (section VIa); the analysis takes them as unbroken:",
              count);
  EXPECT_EQ(count, 1);
  int past = 0;
  ASSERT_NO_FATAL_FAILURE(expect_past(storm, low, kStrength, "", past));
  EXPECT_GT(past, 0);
  EXPECT_EQ(low.size(), static_cast<std::size_t>(past));

  // The largest of those is the exact tendon's: its horizontal tension is
  // that of the exact tendon at its top tension and plan separation (the
  // tendon's height found by bisection), within 1 %.
  const std::size_t row = lowout.find("\n   6/a", lowout.find("+++ Storm extreme <<+ side>>"));
  ASSERT_NE(row, std::string::npos);
  const char* p = lowout.c_str() + row + 8;
  double v[4];
  for (double& x : v) x = std::strtod(p, const_cast<char**>(&p));
  const double exact = qtest::exact_tendon_at_tension(L0, w, alpha, v[3], v[0]).H;
  EXPECT_NEAR(v[2], exact, 0.01 * exact) << "top tension " << v[0] << " t, separation " << v[3] << " m";

  // Section XIV of every snapshot: the maxima.
  const std::string snapout = qtest::slurp(dir / "SNAPOUT.qrpt");
  std::map<int, double> maxima;
  for (std::size_t at = snapout.find("XIV."); at != std::string::npos; at = snapout.find("XIV.", at + 1)) {
    const std::size_t table = snapout.find("++++ MAXIMUM ++++", at);
    ASSERT_NE(table, std::string::npos);
    for (const auto& [l, largest] :
         largest_in_tables(snapout.substr(table), "++++ MAXIMUM ++++", "<<Variations>>", 2))
      maxima[l] = std::fmax(maxima[l], largest);
  }
  ASSERT_FALSE(maxima.empty());
  const std::map<int, Named> snap = named_lines(transcript, "storm-extreme maximum", count);
  EXPECT_EQ(count, 1);
  named_lines(transcript,
              "1 line carries a storm-extreme maximum tension at or past the breaking strength of "
              "its subline in SNAPOUT.qrpt (section XIV); the analysis takes it as unbroken:",
              count);
  EXPECT_EQ(count, 1);
  ASSERT_NO_FATAL_FAILURE(expect_past(maxima, snap, kStrength, "", past));
  EXPECT_EQ(snap.size(), 1u);  // the example evaluates line 1 alone
  EXPECT_TRUE(same_but_the_warnings(dir, strong));
}

// The example in its own sea, every line selected for dynamic evaluation
// (page 4 item 1), with tendons of 1,100 t: the regular-wave peaks of the
// line load RAO tables (DYNOUT, sections VII and VIII) of the six lines of
// the down-wave columns pass (1,138 to 1,144 t), those of the others do not
// (1,071 to 1,075 t); each line is named once, at the largest peak the
// report prints for it.
TEST_F(StrengthWarning, RegularWavePeaksPastTheStrengthAreNamedOncePerLine) {
  constexpr double kStrength = 1100.0;
  const auto all_lines = [](TPCM& t) {
    t.NDYNEV = t.NLIN;
    for (int l = 1; l <= t.NLIN; ++l) t.IDYNEV[l - 1] = l;
  };
  std::filesystem::path strong;
  std::string transcript;
  ASSERT_NO_FATAL_FAILURE(strong_and_weak("all-lines", all_lines, kStrength, strong, transcript));

  // Per line the largest peak printed: section VII's nonlinear peaks (the
  // fairlead's and the anchor's), section VIII's quasi-static and dynamic
  // peaks.
  std::map<int, double> peaks;
  for (const app_test::DynoutPage& page : app_test::dynout_pages(qtest::slurp(dir / "DYNOUT.qrpt")))
    for (const auto& row : page.rows)
      peaks[page.line] = std::fmax(peaks[page.line], page.section == 8 ? std::fmax(row[3], row[7]) : row[7]);
  ASSERT_EQ(peaks.size(), 12u);
  int count = 0;
  const std::map<int, Named> named = named_lines(transcript, "regular-wave peak", count);
  EXPECT_EQ(count, 1);
  int past = 0;
  ASSERT_NO_FATAL_FAILURE(expect_past(peaks, named, kStrength, "fairlead", past));
  EXPECT_EQ(past, 6);
  EXPECT_EQ(named.size(), static_cast<std::size_t>(past));
  EXPECT_NE(transcript.find("in DYNOUT.qrpt (sections VII and VIII)"), std::string::npos);
  EXPECT_TRUE(same_but_the_warnings(dir, strong));
}

}  // namespace strength_warning_test
