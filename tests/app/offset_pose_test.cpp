// The line dynamics at the storm-extreme slow-drift offset (DYNOUT, sections
// VII and VIII, "RAOs at specified line's extreme low-frequency offset")
// take each line at one pose: the separation, fairlead height and plan angle
// of the storm's snapshot, at one of its two turnaround points (largest and
// smallest mooring force), where section VIa of LOWOUT evaluates the line
// too: the one at which the line pulls harder.  A tendon's load RAO then
// swings about the tension the tendon has there: its quasi-static level
// ((peak + min) / 2) is the exact top tension of that tendon with the rigid
// platform on the case's elastic tendons (qtest::exact_platform_pose) held at
// that offset by the storm's mean loads and a steady pull at its centre of
// gravity.  With each fairlead at the envelope's separation but at the
// snapshot's height the level read 42 % high in a storm of 15 m (the
// tendon stretched 0.12 m too far) and 1.5 % high in the example's own sea;
// at the snapshot of largest force alone the example's line 1, which the
// platform's pitch unloads there, read 1 % below its own extreme.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "app/example_runs.h"
#include "app/strength_lines.h"
#include "session/case_record.h"
#include "support/elastic_tendon.h"
#include "support/slurp.h"

namespace offset_pose_test {

// The example's own line (page 4 item 1), and a tendon of the most loaded
// row.
constexpr int kLines[] = {1, 6};

// A storm-extreme snapshot of section VIa, at the turnaround point of
// largest mooring force (the plus side, PLUS) or of smallest: its (Gx, Gy,
// Yaw) and the top tension and endpoint separation of line LINE there.
struct Snapshot {
  double gx = NAN, gy = NAN, yaw = NAN, top = NAN, separation = NAN;
};
Snapshot storm_snapshot(const std::string& lowout, int line, bool plus) {
  Snapshot s;
  const std::size_t storm = lowout.find(plus ? "+++ Storm extreme <<+ side>>" : "+++ Storm extreme <<- side>>");
  const std::size_t at = lowout.find("(Gx,Gy,Yaw) = (", storm);
  if (storm == std::string::npos || at == std::string::npos) return s;
  const char* p = lowout.c_str() + at + 15;
  char* end = nullptr;
  s.gx = std::strtod(p, &end);
  s.gy = std::strtod(end + 1, &end);
  s.yaw = std::strtod(end + 1, &end);
  const std::string row = (line < 10 ? "\n   " : "\n  ") + std::to_string(line) + "/";
  const std::size_t r = lowout.find(row, at);
  if (r == std::string::npos) return s;
  p = lowout.c_str() + r + row.size() + 1;
  double v[4];
  for (double& x : v) x = std::strtod(p, const_cast<char**>(&p));
  s.top = v[0];
  s.separation = v[3];
  return s;
}

// The top tension of each tendon of the platform of model M in its exact
// pose with its centre of gravity GX along x: under the mean load MEAN and a
// pull along x at the centre of gravity that brings it there (secant steps,
// each pose found from the one before).
std::vector<double> exact_tops_at(const qtest::TendonPlatformModel& m, const std::array<double, 6>& mean,
                                  double gx) {
  std::array<double, 6> f = mean;
  std::array<double, 6> x = qtest::exact_platform_pose(m, f);
  double p0 = 0.0, x0 = x[0], p1 = 100.0;
  for (int it = 0; it < 30; ++it) {
    f[0] = mean[0] + p1;
    x = qtest::platform_pose_from(m, f, x);
    const double x1 = x[0];
    if (std::fabs(x1 - gx) < 1e-9 || x1 == x0) break;
    const double p2 = p1 + (gx - x1) * (p1 - p0) / (x1 - x0);
    p0 = p1, x0 = x1, p1 = p2;
  }
  std::vector<double> tops;
  qtest::platform_residual(m, x.data(), f.data(), &tops);
  return tops;
}

class OffsetPose : public app_test::ExampleRunTest {};

// Lines 1 and 6 selected for dynamic evaluation (page 4 item 1).
// clang-format off
const struct {
  const char* name;
  std::function<void(TPCM&)> sea;
} kSeas[] = {
    {"own-sea", [](TPCM&) {}},
    // The storm: page 2 item 3 400 t, page 17 item 4 10.61 m,
    // page 18 item 6 15 m, page 19 item 6 0.01 m.
    {"storm", [](TPCM& t) { t.TLOAD() = 400.0f; t.SLPHT = 10.61f; t.SWHT[0] = 15.0f; t.SWELHT = 0.01f; }},
};
// clang-format on

TEST_F(OffsetPose, ATendonsLoadRaosSwingAboutItsExactTensionAtTheSnapshotsPose) {
  for (const auto& sea : kSeas) {
    SCOPED_TRACE(sea.name);
    qtest::TendonPlatformModel m;
    app_test::MeanLoadHeights heights;
    const int status = run(sea.name, [&](TPCM& t) {
      sea.sea(t);
      t.NDYNEV = 2;
      for (int k = 0; k < 2; ++k) t.IDYNEV[k] = kLines[k];
      m = app_test::case_platform(t);
      heights = app_test::mean_load_heights(t);
    });
    ASSERT_EQ(status, 0) << err;
    const std::string lowout = qtest::slurp(dir / "LOWOUT.qrpt");
    const std::string dynout = qtest::slurp(dir / "DYNOUT.qrpt");

    const std::vector<app_test::DynoutPage> pages = app_test::dynout_pages(dynout);
    const std::array<double, 6> mean = app_test::mean_environment_load(lowout, heights);
    // The exact tendons at the offsets of the two snapshots, along x in
    // these seas.
    std::vector<double> tops[2];
    for (const bool plus : {true, false}) {
      const Snapshot at = storm_snapshot(lowout, kLines[0], plus);
      ASSERT_NEAR(at.gy, 0.0, 0.005) << "LOWOUT.qrpt, section VIa";
      ASSERT_NEAR(at.yaw, 0.0, 0.005);
      tops[plus ? 0 : 1] = exact_tops_at(m, mean, at.gx);
      ASSERT_EQ(tops[plus ? 0 : 1].size(), 12u);
    }
    for (const int line : kLines) {
      SCOPED_TRACE("line " + std::to_string(line));
      // The one pose: section VIa's snapshot row of the line where it pulls
      // harder.
      const Snapshot plus = storm_snapshot(lowout, line, true), minus = storm_snapshot(lowout, line, false);
      ASSERT_TRUE(std::isfinite(plus.top) && std::isfinite(minus.top)) << "LOWOUT.qrpt, section VIa";
      const Snapshot& snap = minus.top > plus.top ? minus : plus;
      // Section VII of the line's fairlead at the storm-extreme offset: the
      // level of its nonlinear loads, (peak + min) / 2, period by period.
      const auto page = std::find_if(pages.begin(), pages.end(), [&](const app_test::DynoutPage& p) {
        return p.section == 7 && p.line == line && p.at == "specified line's extreme low-frequency offset";
      });
      ASSERT_NE(page, pages.end()) << "DYNOUT.qrpt, section VII";
      ASSERT_GT(page->rows.size(), 10u);
      std::vector<double> levels;
      for (const auto& row : page->rows) levels.push_back(0.5 * (row[7] + row[9]));
      const auto [least, most] = std::minmax_element(levels.begin(), levels.end());
      EXPECT_NEAR(*least, *most, 0.01 + 1e-9) << "a level that swings with the period";
      const double level = levels.front();

      EXPECT_NEAR(level, snap.top, 0.01 + 1e-9);
      EXPECT_NEAR(page->separation, snap.separation, 0.05 + 0.005);

      // The exact tension of the line at the snapshot where it pulls harder.
      const std::size_t l = static_cast<std::size_t>(line - 1);
      const double exact = std::max(tops[0][l], tops[1][l]);
      EXPECT_NEAR(level, exact, 0.01 * exact) << "Gx " << snap.gx << ": " << tops[0][l] << " and " << tops[1][l];
    }
  }
}

// The numbers of the first row of the spreadsheet summary XCL that starts
// (after blanks) with LABEL, after the text FROM: Mean, LF_RMS, WF_RMS,
// WF_Bandwdth, WF_SpecPeak, WF_Zero_Up, Net_RMS, LF_Max, LF_Min, WF_Max,
// Net_Max, Net_Min; empty when there is none.
std::vector<double> summary_row(const std::string& xcl, const std::string& from, const std::string& label) {
  const std::size_t after = xcl.find(from);
  const std::size_t at = after == std::string::npos ? after : xcl.find(label, after);
  std::vector<double> v;
  if (at == std::string::npos) return v;
  const char* p = xcl.c_str() + at + label.size();
  for (int k = 0; k < 12; ++k) {
    char* end = nullptr;
    const double x = std::strtod(p, &end);
    if (end == p) return {};
    v.push_back(x);
    p = end;
  }
  return v;
}

// With the loads at the element end points (page 20, GETNODE) the
// spreadsheet summary gives line 1's node rows in place of its fairlead row.
// Its fairlead node, which the platform's pitch unloads at the storm's
// turnaround of largest force, takes its low-frequency maximum where the
// fairlead row does, at the other turnaround (the exact tendon's tension
// there), and with it the wave-frequency maximum of that same pose: its
// maximum is no longer the lesser of the two snapshots, below its minimum.
TEST_F(OffsetPose, TheNodeRowsTakeALinesExtremeWhereItsFairleadRowDoes) {
  qtest::TendonPlatformModel m;
  app_test::MeanLoadHeights heights;
  ASSERT_EQ(run("fairlead-rows",
                [&](TPCM& t) {
                  m = app_test::case_platform(t);
                  heights = app_test::mean_load_heights(t);
                }),
            0)
      << err;
  const std::vector<double> row = summary_row(qtest::slurp(dir / "XCLDAT.qrpt"), "<<Mean>>", "Fairlead   1");
  const std::string lowout = qtest::slurp(dir / "LOWOUT.qrpt");
  ASSERT_EQ(run("node-rows", [](TPCM& t) { t.GETNODE = 1; }), 0) << err;
  const std::vector<double> node = summary_row(qtest::slurp(dir / "XCLDAT.qrpt"), "++> Line   1 Loads", "F'lead");
  ASSERT_EQ(row.size(), 12u) << "XCLDAT.qrpt, line 1's fairlead row";
  ASSERT_EQ(node.size(), 12u) << "XCLDAT.qrpt, line 1's fairlead node";
  constexpr int kLfMax = 7, kLfMin = 8, kWfMax = 9, kNetMax = 10;

  const std::array<double, 6> mean = app_test::mean_environment_load(lowout, heights);
  double exact[2];
  for (const bool plus : {true, false})
    exact[plus ? 0 : 1] = exact_tops_at(m, mean, storm_snapshot(lowout, 1, plus).gx)[0];
  ASSERT_GT(exact[1], exact[0] + 5.0) << "line 1 pulls harder at the turnaround of smallest force";
  for (const auto* v : {&row, &node}) {
    SCOPED_TRACE(v == &row ? "fairlead row" : "node row");
    EXPECT_GT((*v)[kLfMax], (*v)[kLfMin]);
    EXPECT_NEAR((*v)[kLfMax], exact[1], 0.001 * exact[1]);
    EXPECT_NEAR((*v)[kNetMax], (*v)[kLfMax] + (*v)[kWfMax], 0.01 + 1e-9);
  }
  EXPECT_NEAR(node[kWfMax], row[kWfMax], 0.01 + 1e-9);
}

// One storm section XIV of SNAPOUT: the Gx of its turnaround and per line
// the fairlead's maximum, minimum and quasi-static tension (mean plus
// low-frequency contribution).
struct XivSection {
  std::string label;
  double gx = NAN;
  std::map<int, std::array<double, 3>> lines;  // maximum, minimum, quasi-static
};
std::vector<XivSection> xiv_sections(const std::string& snapout) {
  std::vector<XivSection> all;
  for (std::size_t at = snapout.find("XIV."); at != std::string::npos; at = snapout.find("XIV.", at + 1)) {
    const std::string text = snapout.substr(at, snapout.find("XV. ", at) - at);
    XivSection x;
    const std::size_t label = text.find("computed at");
    const std::size_t g = text.find("(Gx,Gy,Yaw) = (");
    if (label == std::string::npos || g == std::string::npos) continue;
    const std::size_t first = text.find_first_not_of(" \r\n", label + 11);
    x.label = text.substr(first, text.find('\r', first) - first);
    x.gx = std::strtod(text.c_str() + g + 15, nullptr);
    for (const app_test::TableRow& r : app_test::table_rows(text, "++++ MAXIMUM ++++", "<<Variations>>"))
      if (r.values.size() == 6) x.lines[r.line] = {r.values[2], r.values[4], NAN};
    for (const app_test::TableRow& r : app_test::table_rows(text, "<<Variations>>", "*****"))
      if (r.values.size() == 6 && x.lines.contains(r.line)) x.lines[r.line][2] = r.values[0] + r.values[2];
    all.push_back(x);
  }
  return all;
}

// The example with its tendons typed 420.00 m (page 5A item 4), line tables
// to 1,100 t (page 2 item 3), every line selected (page 4 item 1) and the
// 15 m storm (page 18 item 6).  Where a tendon pulls little its wave part is
// large: line 1 carries 368.63 t with 121.76 t of peak wave tension at the
// turnaround of largest mooring force, 185.62 t with 350.06 t at the other,
// so that its storm maximum and its minimum (slack) both lie at its lesser
// tension.  Each extreme of the summary takes the pose that gives it: the
// summary's Net_Max and Net_Min of every line are at least SNAPOUT's
// largest maximum and at most its least fairlead minimum, and, with the
// exact tensions of the rigid platform on the case's elastic tendons at the
// two turnarounds, at least the larger and at most the smaller of their
// sums with the wave parts there (the exact tensions stand within 1.6 % of
// section VIa's; line 1's two sums for its maximum some 45 t apart).  A
// turnaround that only the load tables take may give more: the middle
// tendons' (5 to 8) minima lie 0.4 to 7.6 t lower at the one-sigma "Max Fx"
// snapshot, where they pull some 63 t more with wave parts twice as large.
// The line dynamics keep the pose of the larger tension: DYNOUT's level is
// section VIa's tension at the pose it names.  (The summary read line 1's
// maximum 32.76 t low and its minimum 221.81 t high, and mixed the two
// poses.)
TEST_F(OffsetPose, EachStormExtremeOfTheSummaryTakesTheTurnaroundThatGivesIt) {
  qtest::TendonPlatformModel m;
  app_test::MeanLoadHeights heights;
  const int status = run("light-storm", [&](TPCM& t) {
    t.SLEN[0][0] = 420.0f;
    t.TLOAD() = 1100.0f;
    t.SWHT[0] = 15.0f;
    t.NDYNEV = 12;
    for (int k = 0; k < 12; ++k) t.IDYNEV[k] = k + 1;
    m = app_test::case_platform(t);
    heights = app_test::mean_load_heights(t);
  });
  ASSERT_EQ(status, 0) << err;
  const std::string lowout = qtest::slurp(dir / "LOWOUT.qrpt");
  const std::string xcl = qtest::slurp(dir / "XCLDAT.qrpt");
  const std::vector<XivSection> xiv = xiv_sections(qtest::slurp(dir / "SNAPOUT.qrpt"));
  const std::vector<app_test::DynoutPage> pages = app_test::dynout_pages(qtest::slurp(dir / "DYNOUT.qrpt"));
  ASSERT_EQ(xiv.size(), 7u) << "SNAPOUT.qrpt, section XIV";
  const std::array<double, 6> mean = app_test::mean_environment_load(lowout, heights);
  // The storm's two turnarounds (section VIa), along x, and the section XIV
  // at each.
  const XivSection* at[2] = {};
  std::vector<double> exact[2];
  for (const int side : {0, 1}) {
    const Snapshot snap = storm_snapshot(lowout, 1, side == 0);
    for (const XivSection& x : xiv)
      if (x.label.rfind("storm-extreme", 0) == 0 && std::fabs(x.gx - snap.gx) < 0.005) at[side] = &x;
    ASSERT_NE(at[side], nullptr) << "no storm section XIV at Gx " << snap.gx;
    exact[side] = exact_tops_at(m, mean, snap.gx);
    ASSERT_EQ(exact[side].size(), 12u);
  }
  int parted = 0;  // lines whose extremes lie at different turnarounds
  for (int line = 1; line <= 12; ++line) {
    SCOPED_TRACE("line " + std::to_string(line));
    const std::string label = std::string("Fairlead ") + (line < 10 ? "  " : " ") + std::to_string(line);
    const std::vector<double> row = summary_row(xcl, "<<Mean>>", label);
    ASSERT_EQ(row.size(), 12u) << "XCLDAT.qrpt";
    constexpr int kNetMax = 10, kNetMin = 11;
    double largest = -1e9, least = 1e9;
    for (const XivSection& x : xiv) {
      largest = std::fmax(largest, x.lines.at(line)[0]);
      least = std::fmin(least, x.lines.at(line)[1]);
    }
    EXPECT_GE(row[kNetMax], largest - 0.5);
    EXPECT_LE(row[kNetMin], least + 0.5);
    // The independent sums: the exact tension at each turnaround with
    // section XIV's wave parts there.
    double up[2], down[2];
    for (const int side : {0, 1}) {
      const std::array<double, 3>& t = at[side]->lines.at(line);
      const double T = exact[side][static_cast<std::size_t>(line - 1)];
      up[side] = T + (t[0] - t[2]);
      down[side] = T - (t[2] - t[1]);
    }
    const double tolerance = 0.02 * std::fmax(exact[0][line - 1], exact[1][line - 1]);
    EXPECT_GE(row[kNetMax], std::fmax(up[0], up[1]) - tolerance);
    EXPECT_LE(row[kNetMin], std::fmin(down[0], down[1]) + tolerance);
    parted += (up[1] > up[0]) != (down[1] < down[0]) ? 1 : 0;

    // DYNOUT: the level of the line's load RAO is section VIa's tension at
    // the pose whose separation the page names.
    const auto page = std::find_if(pages.begin(), pages.end(), [&](const app_test::DynoutPage& p) {
      return p.section == 7 && p.line == line && p.at == "specified line's extreme low-frequency offset";
    });
    ASSERT_NE(page, pages.end()) << "DYNOUT.qrpt, section VII";
    ASSERT_FALSE(page->rows.empty());
    const Snapshot plus = storm_snapshot(lowout, line, true), minus = storm_snapshot(lowout, line, false);
    const Snapshot& named = std::fabs(page->separation - plus.separation) < 0.05 + 1e-9 ? plus : minus;
    EXPECT_NEAR(page->separation, named.separation, 0.05 + 1e-9);
    EXPECT_NEAR(0.5 * (page->rows.front()[7] + page->rows.front()[9]), named.top, 0.01 + 1e-9);
  }
  EXPECT_GT(parted, 0) << "no line of the fixture has its maximum and minimum at different turnarounds";
}

// The example turned by a yaw moment (page 11 items 1 and 6), every line
// selected: the platform's storm turnarounds of largest and smallest
// mooring force, which section VIa takes, are no line's own, and a line's
// extreme lies at another storm turnaround (the "min Fx-" snapshot for
// lines 1 to 3 under 16,000 t m, where the summary read their minima some
// 0.65 t high; 35,000 t m put lines 1 to 3 and 10 to 12 up to 3 t past it
// on either side).  Every extreme of the summary takes the snapshot within the
// storm's reach that gives it: its Net_Max is at least the largest maximum
// of every section XIV of SNAPOUT, its Net_Min at most the least fairlead
// minimum, each to the printed rounding (a turnaround that only the load
// tables take may give more).
TEST_F(OffsetPose, EachStormExtremeOfTheSummaryIsAtLeastSectionXivsAtEverySnapshot) {
  for (const double moment : {16000.0, 35000.0}) {
    SCOPED_TRACE("yaw moment " + std::to_string(moment));
    const int status = run("turned-" + std::to_string(static_cast<int>(moment)), [&](TPCM& t) {
      t.AUXFRC() = 1;
      t.VESMOM() = static_cast<float>(moment);
      t.NDYNEV = 12;
      for (int k = 0; k < 12; ++k) t.IDYNEV[k] = k + 1;
    });
    ASSERT_EQ(status, 0) << err;
    const std::string xcl = qtest::slurp(dir / "XCLDAT.qrpt");
    const std::vector<XivSection> xiv = xiv_sections(qtest::slurp(dir / "SNAPOUT.qrpt"));
    ASSERT_EQ(xiv.size(), 7u) << "SNAPOUT.qrpt, section XIV";
    for (int line = 1; line <= 12; ++line) {
      SCOPED_TRACE("line " + std::to_string(line));
      const std::string label = std::string("Fairlead ") + (line < 10 ? "  " : " ") + std::to_string(line);
      const std::vector<double> row = summary_row(xcl, "<<Mean>>", label);
      ASSERT_EQ(row.size(), 12u) << "XCLDAT.qrpt";
      constexpr int kNetMax = 10, kNetMin = 11;
      const XivSection* largest = nullptr;
      const XivSection* least = nullptr;
      for (const XivSection& x : xiv) {
        if (largest == nullptr || x.lines.at(line)[0] > largest->lines.at(line)[0]) largest = &x;
        if (least == nullptr || x.lines.at(line)[1] < least->lines.at(line)[1]) least = &x;
      }
      EXPECT_GE(row[kNetMax], largest->lines.at(line)[0] - 0.005) << "section XIV's largest at " << largest->label;
      EXPECT_LE(row[kNetMin], least->lines.at(line)[1] + 0.005) << "section XIV's least at " << least->label;
    }
  }
}

// The example in a 175 kn beam wind (bench/data/hunt/beam-wind-175.txt:
// page 14 items 1 and 2, page 13 item 6), every line selected: at the
// storm's "min Fx-" turnaround, which section VIa does not take, line 4
// pulls 1,032.41 t against section VIa's 966.35 and 927.65 t.  In every
// table of the summary each line's LF_Max is at least, and its LF_Min at
// most, its quasi-static tension at every section XIV's snapshot (all
// within the storm's reach); Net_Max is never above LF_Max + WF_Max, and
// with the upper bound and the best estimate it is at least LF_Max.  (The
// summary's LF_Max was section VIa's larger tension: 966.35 t for line 4,
// 192.27 t below its Net_Max with a WF_Max of 126.21 t.)
TEST_F(OffsetPose, TheSummarysLowFrequencyExtremesTakeTheTurnaroundThatGivesThem) {
  const int status = run("beam-wind-175", [](TPCM& t) {
    t.WNDSPD = 175.0f;
    t.WNDHDG = 90.0f;
    t.YWARM() = 30.0f;
    t.NDYNEV = 12;
    for (int k = 0; k < 12; ++k) t.IDYNEV[k] = k + 1;
  });
  ASSERT_EQ(status, 0) << err;
  const std::string lowout = qtest::slurp(dir / "LOWOUT.qrpt");
  const std::string xcl = qtest::slurp(dir / "XCLDAT.qrpt");
  const std::vector<XivSection> xiv = xiv_sections(qtest::slurp(dir / "SNAPOUT.qrpt"));
  ASSERT_EQ(xiv.size(), 7u) << "SNAPOUT.qrpt, section XIV";
  constexpr int kLfMax = 7, kLfMin = 8, kWfMax = 9, kNetMax = 10;
  double beyond = 0.0;  // how far a line's LF_Max stands beyond section VIa's
  for (int line = 1; line <= 12; ++line) {
    SCOPED_TRACE("line " + std::to_string(line));
    const std::string label = std::string("Fairlead ") + (line < 10 ? "  " : " ") + std::to_string(line);
    const double via = std::fmax(storm_snapshot(lowout, line, true).top, storm_snapshot(lowout, line, false).top);
    ASSERT_FALSE(std::isnan(via)) << "LOWOUT.qrpt, section VIa";
    for (const int table : {1, 2}) {
      SCOPED_TRACE("table " + std::to_string(table));
      std::string text = xcl;
      for (int k = 1; k < table; ++k) text = text.substr(text.find("<<Net_Min>>") + 11);
      const std::vector<double> row = summary_row(text, "<<Mean>>", label);
      ASSERT_EQ(row.size(), 12u) << "XCLDAT.qrpt";
      for (const XivSection& x : xiv) {
        EXPECT_GE(row[kLfMax], x.lines.at(line)[2] - 0.02) << x.label;
        EXPECT_LE(row[kLfMin], x.lines.at(line)[2] + 0.02) << x.label;
      }
      EXPECT_LE(row[kNetMax], row[kLfMax] + row[kWfMax] + 0.02);
      EXPECT_GE(row[kNetMax], row[kLfMax] - 0.01);
      beyond = std::fmax(beyond, row[kLfMax] - via);
    }
  }
  EXPECT_GT(beyond, 50.0) << "no line of the fixture pulls hardest at a turnaround section VIa leaves out";
}

}  // namespace offset_pose_test
