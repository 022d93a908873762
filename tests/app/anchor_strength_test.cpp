// The breaking strength at a line's anchor end: the example's tendon cut into
// two equal sublines, the top one far stronger than any tension, the anchor
// one weaker than the top's tensions but not the anchor's everywhere.  Each
// writer of the strength warning (the mean equilibrium, MEANOUT; the storm
// extremes of the low-frequency report, section VIa; the maxima of the
// snapshots, SNAPOUT section XIV; the regular-wave peaks of the line
// dynamics, DYNOUT section VII) must judge the anchor's own tension against
// the anchor subline's strength (page 5A (subline 2) item 8).  The anchor
// carries the top's pull less the tendon's weight, some 61 t in the example:
// each named tension is held to the exact tendon's anchor tension, which a
// warning that named the top's tension at the anchor would miss by that
// much, and one that judged the anchor against the top subline would not
// give at all.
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
#include "sublines.h"
#include "support/elastic_tendon.h"
#include "support/slurp.h"

namespace anchor_strength_test {

using app_test::Named;
using app_test::named_lines;
using app_test::table_rows;
using app_test::TableRow;

// The top subline's strength: above every tension of these runs.
constexpr double kTopStrength = 5000.0;

// The example's tendon (line type 1) in two equal sublines, the top one of
// kTopStrength, the anchor one of ANCHOR (t).
void two_sublines(TPCM& t, double anchor) {
  fuzz::split_sublines(t, 2);
  t.TBRK[0][0] = static_cast<float>(kTopStrength);
  t.TBRK[0][1] = static_cast<float>(anchor);
}

class AnchorStrength : public app_test::ExampleRunTest {
 protected:
  // The whole tendon of the example: unstretched length, weight per length,
  // compliance.
  double L0 = 0.0, w = 0.0, alpha = 0.0;
  void keep_tendon(const TPCM& t) {
    L0 = t.SLEN[0][0];
    w = t.WETWT[0][0];
    alpha = t.ALPHA[0][0][0];
  }
  // The exact tendon's anchor tension under the top tension TOP (t), its
  // fairlead X (m) across from its anchor.
  double exact_anchor(double top, double x) const {
    return qtest::anchor_tension(qtest::exact_tendon_at_tension(L0, w, alpha, x, top), w, L0);
  }
  // The warning holds line L as the anchor subline's at TENSION (t).
  static void expect_anchor(const std::map<int, Named>& named, int l, double tension, double strength) {
    app_test::expect_named(named, l, "anchor", tension, 0.002, strength);
  }
  // Line L, whose exact tendon carries EXACT (t) at its anchor under TOP
  // (t), at least the fraction APART from STRENGTH and well below TOP: the
  // warning NAMED holds it as the anchor subline's when EXACT passes
  // STRENGTH, and then it counts in PAST; else it does not hold it.
  static void expect_judged(const std::map<int, Named>& named, int l, double top, double exact, double strength,
                            double apart, int& past) {
    ASSERT_GT(std::fabs(exact - strength), apart * strength) << "line " << l << " too near to judge";
    ASSERT_GT(top - exact, 0.04 * exact) << "line " << l;
    if (exact < strength) {
      EXPECT_EQ(named.count(l), 0u) << "line " << l << " carries " << exact << " t at its anchor";
      return;
    }
    ++past;
    expect_anchor(named, l, exact, strength);
  }
};

// The example without its sea, wind and current, pulled 1,500 t along x
// through its centre of gravity (page 11): the six downstream tendons carry
// some 1,300 t at the top and 1,240 t at the anchor, the six upstream ones
// some 1,050 and 990 t.  An anchor subline of 1,150 t: the downstream
// anchors pass it, each named at the exact tendon's anchor tension.
TEST_F(AnchorStrength, MeanTensionsAreJudgedAtTheAnchorAgainstTheAnchorSubline) {
  constexpr double kPull = 1500.0, kAnchor = 1150.0;
  qtest::TendonPlatformModel m;
  const int status = run("pulled-anchor", [&](TPCM& t) {
    app_test::pull_in_still_water(t, kPull);
    m = app_test::case_platform(t);  // the whole tendon, before the cut
    two_sublines(t, kAnchor);
  });
  ASSERT_EQ(status, 0) << err;
  const std::string transcript = qtest::slurp(dir / "Diagnostics.qrpt");
  int count = 0;
  const std::map<int, Named> named = named_lines(transcript, "(MEANOUT.qrpt, section IIb)", count);
  EXPECT_EQ(count, 1);
  EXPECT_NE(transcript.find("     Breaking strength: page 5A (subline 2) item 8.\r\n"), std::string::npos);

  std::vector<double> tops, anchors;
  const std::array<double, 6> load{kPull, 0.0, 0.0, 0.0, 0.0, 0.0};
  const std::array<double, 6> pose = qtest::exact_platform_pose(m, load);
  qtest::platform_residual(m, pose.data(), load.data(), &tops, &anchors);
  ASSERT_EQ(anchors.size(), 12u);
  int past = 0;
  for (int l = 1; l <= 12; ++l) {
    const auto k = static_cast<std::size_t>(l - 1);
    ASSERT_NO_FATAL_FAILURE(expect_judged(named, l, tops[k], anchors[k], kAnchor, 0.02, past));
  }
  EXPECT_EQ(past, 6);
  EXPECT_EQ(named.size(), 6u);
}

// The example in its storm, the anchor subline of 975 t: the mean anchor
// tensions (at most 966 t) stay below it, the storm extremes of six tendons
// (some 990 t at the anchor, 1,050 t at the top) and the snapshot maxima of
// the line evaluated (some 1,030 t at the anchor) pass it.
TEST_F(AnchorStrength, StormExtremesAreJudgedAtTheAnchorAgainstTheAnchorSubline) {
  constexpr double kAnchor = 975.0;
  const int status = run("storm-anchor", [&](TPCM& t) {
    keep_tendon(t);
    two_sublines(t, kAnchor);
  });
  ASSERT_EQ(status, 0) << err;
  const std::string transcript = qtest::slurp(dir / "Diagnostics.qrpt");
  EXPECT_EQ(transcript.find("(MEANOUT.qrpt"), std::string::npos);

  // Section VIa: per line the row of the storm-extreme tables (each side's
  // and its snapshot's) of the largest anchor tension; the exact tendon at
  // that row's top tension and separation.
  int count = 0;
  const std::map<int, Named> low = named_lines(transcript, "LOWOUT.qrpt (section VIa)", count);
  EXPECT_EQ(count, 1);
  std::map<int, TableRow> largest;
  for (const TableRow& row : table_rows(qtest::slurp(dir / "LOWOUT.qrpt"), "+++ Storm extreme <<+ side>>", "VIb.")) {
    ASSERT_GE(row.values.size(), 4u) << "line " << row.line;
    if (!largest.count(row.line) || row.values[1] > largest[row.line].values[1]) largest[row.line] = row;
  }
  ASSERT_EQ(largest.size(), 12u);
  int past = 0;
  for (const auto& [l, row] : largest) {
    const double top = row.values[0], x = row.values[3];
    ASSERT_NO_FATAL_FAILURE(expect_judged(low, l, top, exact_anchor(top, x), kAnchor, 0.005, past));
  }
  EXPECT_EQ(past, 6);
  EXPECT_EQ(low.size(), 6u);

  // Section XIV of every snapshot: the line's maximum at the anchor is its
  // quasi-static anchor tension at the snapshot (the exact tendon's at the
  // quasi-static top tension, the mean and the low-frequency contribution,
  // and the snapshot's offset as the separation: the difference between the
  // ends moves by some 0.01 t a metre of it) and the anchor's own
  // wave-frequency contribution.
  const std::string snapout = qtest::slurp(dir / "SNAPOUT.qrpt");
  double expected = 0.0;
  int snapshots = 0;
  for (std::size_t at = snapout.find("XIV."); at != std::string::npos; at = snapout.find("XIV.", at + 1)) {
    const std::string snapshot = snapout.substr(at, snapout.find("XV.", at) - at);
    const std::size_t pose = snapshot.find("(Gx,Gy,Yaw) = (");
    ASSERT_NE(pose, std::string::npos);
    char* p = const_cast<char*>(snapshot.c_str()) + pose + 15;
    const double gx = std::strtod(p, &p);
    const double gy = std::strtod(p + 1, nullptr);
    const std::vector<TableRow> maxima = table_rows(snapshot, "++++ MAXIMUM ++++", "<<Variations>>");
    const std::vector<TableRow> parts = table_rows(snapshot, "<<Variations>>", "XV.");
    ASSERT_EQ(maxima.size(), 1u);  // the example evaluates line 1 alone
    ASSERT_EQ(parts.size(), 1u);
    ASSERT_EQ(maxima[0].values.size(), 6u);
    ASSERT_EQ(parts[0].values.size(), 6u);
    const double quasi_static_top = parts[0].values[0] + parts[0].values[2];
    const double anchor = exact_anchor(quasi_static_top, std::hypot(gx, gy)) + parts[0].values[5];
    EXPECT_NEAR(maxima[0].values[3], anchor, 0.002 * anchor) << "snapshot " << snapshots + 1;
    expected = std::fmax(expected, anchor);
    ++snapshots;
  }
  ASSERT_GT(snapshots, 0);
  ASSERT_GT(expected, 1.01 * kAnchor);
  const std::map<int, Named> snap = named_lines(transcript, "SNAPOUT.qrpt (section XIV)", count);
  EXPECT_EQ(count, 1);
  EXPECT_EQ(snap.size(), 1u);
  expect_anchor(snap, 1, expected, kAnchor);

  // The regular-wave peaks of the line dynamics report (DYNOUT, section VII)
  // at the anchor of the line evaluated pass the anchor subline, those at
  // its fairlead stay far below the top one: the line is named once, at its
  // anchor, at the largest anchor peak the report prints.
  double anchor_peak = 0.0, top_peak = 0.0;
  for (const app_test::DynoutPage& page : app_test::dynout_pages(qtest::slurp(dir / "DYNOUT.qrpt"))) {
    if (page.section != 7) continue;
    ASSERT_EQ(page.line, 1);
    double& peak = page.anchor ? anchor_peak : top_peak;
    for (const auto& row : page.rows) peak = std::fmax(peak, row[7]);
  }
  ASSERT_GT(anchor_peak, 1.01 * kAnchor);
  ASSERT_LT(top_peak, 0.5 * kTopStrength);
  const std::map<int, Named> dyn = named_lines(transcript, "DYNOUT.qrpt (sections VII and VIII)", count);
  EXPECT_EQ(count, 1);
  ASSERT_EQ(dyn.size(), 1u);
  ASSERT_EQ(dyn.count(1), 1u);
  EXPECT_EQ(dyn.at(1).end, "anchor");
  EXPECT_DOUBLE_EQ(dyn.at(1).tension, anchor_peak);
  EXPECT_DOUBLE_EQ(dyn.at(1).strength, kAnchor);
}

}  // namespace anchor_strength_test
