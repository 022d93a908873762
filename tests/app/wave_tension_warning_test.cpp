// The example's tendon typed 419.982 m (page 5A item 4) in the 15 m storm
// (page 18 item 6), its tables to 1,100 t (page 2 item 3), every line
// selected (page 4 item 1): some 280 t at the top against 61 t of weight,
// down to some 200 t at the storm's turnarounds.  Its wave-frequency tension
// stands outside the kernel's one sag mode, as far as half the tendon's
// stretch alone, and the transcript says so once, naming the
// tendons, the pose and the kernel's tension as section XIV of
// "SNAPOUT.qrpt" gives it; the example's own tendon (983 t) in the same
// storm, within half a percent of its stretch, gives no such warning.  The
// same tendon typed as two equal sublines of 209.991 m gives the same wave
// tension (up to 61 % apart, and line 1's least tension -30.80 t against
// -91.71 t, while the kernel took the motion of a tendon's nodes from steps
// over which its tension moves by a good part of itself).
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <iterator>
#include <map>
#include <regex>
#include <set>
#include <string>
#include <vector>

#include "app/example_runs.h"
#include "app/strength_lines.h"
#include "session/case_record.h"
#include "sublines.h"
#include "support/slurp.h"

namespace wave_tension_warning_test {

using app_test::text_lines;

// The storm of the issue: tables to 1,100 t, the 15 m sea, every line.
void storm(TPCM& t) {
  t.TLOAD() = 1100.0f;
  t.SWHT[0] = 15.0f;
  t.NDYNEV = 12;
  for (int k = 0; k < 12; ++k) t.IDYNEV[k] = k + 1;
}

// The light tendon in that storm, in N equal sublines.
void light_storm(TPCM& t, int n) {
  storm(t);
  t.SLEN[0][0] = 419.982f;
  if (n > 1) fuzz::split_sublines(t, n);
}

// Section XIV of SNAPOUT: per pose (the words after "computed at") and line
// the wave-frequency contributions at the fairlead and the anchor.
using Contributions = std::map<std::string, std::map<int, std::pair<double, double>>>;
Contributions section_xiv(const std::string& snapout) {
  Contributions c;
  const std::vector<std::string> lines = text_lines(snapout);
  std::string pose;
  bool in_xiv = false, variations = false;
  const std::regex row(R"(^\s+(\d+)/a\s+(\S+)\s+(\S+)\s+(\S+)\s+(\S+)\s+(\S+)\s+(\S+)\s*$)");
  for (std::size_t k = 0; k < lines.size(); ++k) {
    const std::string& l = lines[k];
    if (l.find("XIV. Wave-Frequency Line Loads") != std::string::npos) in_xiv = true, variations = false;
    if (l.find("XV.  Net Vessel Moment") != std::string::npos) in_xiv = false;
    if (in_xiv && l.find("Wave-frequency motion/loads computed at") != std::string::npos && k + 1 < lines.size()) {
      pose = lines[k + 1].substr(lines[k + 1].find_first_not_of(' '));
      while (!pose.empty() && pose.back() == ' ') pose.pop_back();
    }
    if (in_xiv && l.find("<<Variations>>") != std::string::npos) variations = true;
    std::smatch m;
    if (in_xiv && variations && std::regex_match(l, m, row))
      c[pose][std::stoi(m[1])] = {std::strtod(m[6].str().c_str(), nullptr),
                                  std::strtod(m[7].str().c_str(), nullptr)};
  }
  return c;
}

// One line of the warning: "line 4/a: 96.21 m.ton, 0.49 times its stretch
// alone (197.67 m.ton), at the storm-extreme max Fx+ turnaround".
struct Told {
  double kernel = 0.0, ratio = 0.0, stretch = 0.0;
  std::string pose;
};

// The warnings of TRANSCRIPT on the wave-frequency tension (their count in
// COUNT), the last one's lines by line number, and its lines as written.
std::map<int, Told> told(const std::string& transcript, int& count, std::vector<std::string>& written) {
  const std::vector<std::string> lines = text_lines(transcript);
  std::map<int, Told> out;
  count = 0;
  for (std::size_t k = 0; k < lines.size(); ++k) {
    if (lines[k].rfind(" ++> Warning:", 0) != 0) continue;
    std::string text = lines[k];
    std::size_t j = k + 1;
    for (; j < lines.size() && lines[j].rfind("     ", 0) == 0; ++j) text += " " + lines[j].substr(5);
    if (text.find("wave-frequency tension") == std::string::npos) continue;
    ++count;
    out.clear();
    written.assign(lines.begin() + static_cast<long>(k), lines.begin() + static_cast<long>(j));
    const std::regex entry(
        R"(line (\d+)/a: (\S+) m\.ton, (\S+) times its stretch alone \((\S+) m\.ton\), at the (.+?) (?=line \d+/|Subline))");
    for (std::sregex_iterator it(text.begin(), text.end(), entry), end; it != end; ++it) {
      const std::smatch& m = *it;
      out[std::stoi(m[1])] = {std::stod(m[2]), std::stod(m[3]), std::stod(m[4]), m[5]};
    }
  }
  return out;
}

class WaveTensionWarning : public app_test::ExampleRunTest {};

TEST_F(WaveTensionWarning, ALightTendonsWaveTensionIsToldOnceAndATautOnesIsNot) {
  // The example's own tendon in the storm.
  ASSERT_EQ(run("taut", storm), 0) << err;
  int count = -1;
  std::vector<std::string> written;
  told(qtest::slurp(dir / "Diagnostics.qrpt"), count, written);
  EXPECT_EQ(count, 0);

  ASSERT_EQ(run("light", [](TPCM& t) { light_storm(t, 1); }), 0) << err;
  const std::string transcript = qtest::slurp(dir / "Diagnostics.qrpt");
  const std::map<int, Told> lines = told(transcript, count, written);
  EXPECT_EQ(count, 1);
  ASSERT_FALSE(written.empty());
  EXPECT_EQ(written[0], " ++> Warning: 12 tendons carry storm-extreme wave-frequency tensions more than");
  EXPECT_EQ(written.back(), "     Subline lengths (the pretension): page 5A item 4.");
  for (const std::string& l : written) EXPECT_LE(l.size(), 80u) << l;
  const Contributions xiv = section_xiv(qtest::slurp(dir / "SNAPOUT.qrpt"));
  ASSERT_EQ(xiv.size(), 7u) << "SNAPOUT.qrpt, section XIV";
  ASSERT_EQ(lines.size(), 12u);
  for (const auto& [line, t] : lines) {
    SCOPED_TRACE("line " + std::to_string(line));
    // The kernel's tension as the report gives it at the pose named, and how
    // far it stands from the stretch alone, outside the band.
    ASSERT_EQ(xiv.count(t.pose), 1u) << t.pose;
    EXPECT_NEAR(t.kernel, xiv.at(t.pose).at(line).first, 0.0051);
    const double rounding = 0.0051 + 0.0051 / t.stretch + 0.0051 * t.kernel / (t.stretch * t.stretch);
    EXPECT_NEAR(t.ratio, t.kernel / t.stretch, rounding);
    EXPECT_GT(std::fabs(t.ratio - 1.0), 0.1);
  }
  // The warning counts on standard error with the others of the transcript,
  // but for those an attempt the run abandoned gave (its closing note names
  // their lines).
  int warnings = 0;
  std::string joined;
  for (const std::string& l : text_lines(transcript)) {
    warnings += l.rfind(" ++> Warning", 0) == 0;
    joined += " " + l;
  }
  const std::size_t note = joined.find(" ++> Note: The warning");
  if (note != std::string::npos) {
    const std::string named = joined.substr(note, joined.find(" of this transcript", note) - note);
    const std::regex number("\\d+");
    warnings -= static_cast<int>(
        std::distance(std::sregex_iterator(named.begin(), named.end(), number), std::sregex_iterator()));
  }
  EXPECT_NE(err.find("holds " + std::to_string(warnings) + " warnings"), std::string::npos) << err;
}

// One subline of 419.982 m and two of 209.991 m: the same wave-frequency
// tension, at every pose of section XIV, within a percent (the kernel takes
// nine points along the one, five along each of the two at the same places;
// what is left is the solutions' rounding through the storm's search), the
// same damping of the slow drift by the lines and the same lines slack.
TEST_F(WaveTensionWarning, OneTendonOrTwoEqualSublinesGiveOneWaveTension) {
  Contributions xiv[2];
  std::string slack[2];
  double damping[2] = {};
  for (const int n : {1, 2}) {
    ASSERT_EQ(run("sublines-" + std::to_string(n), [n](TPCM& t) { light_storm(t, n); }), 0) << err;
    xiv[n - 1] = section_xiv(qtest::slurp(dir / "SNAPOUT.qrpt"));
    const std::string transcript = qtest::slurp(dir / "Diagnostics.qrpt");
    int count = 0;
    for (const auto& [line, named] : app_test::named_lines(transcript, "storm-extreme minimum", count))
      slack[n - 1] += std::to_string(line) + " ";
    const std::string lowout = qtest::slurp(dir / "LOWOUT.qrpt");
    const std::string label = "Damping due to wave-frequency line motions .";
    const std::size_t at = lowout.find(label);
    ASSERT_NE(at, std::string::npos);
    damping[n - 1] = std::strtod(lowout.c_str() + at + label.size(), nullptr);
  }
  ASSERT_EQ(xiv[0].size(), 7u);
  ASSERT_EQ(xiv[1].size(), 7u);
  for (const auto& [pose, rows] : xiv[0]) {
    ASSERT_EQ(xiv[1].count(pose), 1u) << pose;
    for (const auto& [line, wf] : rows) {
      const auto& two = xiv[1].at(pose).at(line);
      EXPECT_NEAR(two.first, wf.first, 0.01 * wf.first) << pose << ", line " << line << " at the fairlead";
      EXPECT_NEAR(two.second, wf.second, 0.01 * wf.second) << pose << ", line " << line << " at the anchor";
    }
  }
  EXPECT_FALSE(slack[0].empty());
  EXPECT_EQ(slack[1], slack[0]);
  EXPECT_GT(damping[0], 1.0);
  EXPECT_NEAR(damping[1], damping[0], 0.02);
}

}  // namespace wave_tension_warning_test
