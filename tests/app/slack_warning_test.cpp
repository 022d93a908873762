// Tendons that go slack in the storm are told, and so are the storm extremes
// that nothing judges.  The bundled example with its tendons 0.212 m longer
// (page 5A item 4: mean tensions of some 280 to 350 t for the example's
// 1,000 t), a significant height of 15 m (page 18 item 6) and all twelve
// lines selected for dynamic evaluation (page 4 item 1): the storm-extreme
// minima in SNAPOUT of four of the tendons on the side of the offset fall
// below zero at their anchors while their fairleads keep some tension.  The
// transcript names each line whose minimum SNAPOUT or the spreadsheet
// summary XCLDAT prints as 0.00 or less, once, at the least such tension
// and its end; the run goes on.  With lines left out of the dynamic
// evaluation, the transcript says how many were not judged.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "app/example_runs.h"
#include "app/strength_lines.h"
#include "session/case_record.h"
#include "support/slurp.h"
#include "sysutl/units.h"

namespace slack_warning_test {

using app_test::table_rows;
using app_test::TableRow;
using app_test::text_lines;

// A line's least tension and its end ("fairlead", "anchor").
struct Least {
  double tension = 0.0;
  std::string end;
  bool operator==(const Least&) const = default;
};

// Keeps at L the tension T at END when the report prints it as 0.00 or less
// and it is less than what L holds.
void keep_slack(std::map<int, Least>& least, int l, double T, const char* end) {
  if (!(T <= 0.0)) return;
  const auto it = least.find(l);
  if (it == least.end() || T < it->second.tension) least[l] = {T, end};
}

// Per line, the least storm-extreme minimum that reaches zero in section XIV
// of every snapshot of SNAPOUT: the columns Fairlead and (with ANCHORS)
// Anchor under "++++ MINIMUM ++++".
std::map<int, Least> snapout_slack(const std::string& snapout, bool anchors = true) {
  std::map<int, Least> least;
  for (std::size_t at = snapout.find("XIV."); at != std::string::npos; at = snapout.find("XIV.", at + 1)) {
    for (const TableRow& row : table_rows(snapout.substr(at), "++++ MINIMUM ++++", "<<Variations>>")) {
      if (row.values.size() != 6) continue;
      keep_slack(least, row.line, row.values[4], "fairlead");
      if (anchors) keep_slack(least, row.line, row.values[5], "anchor");
    }
  }
  return least;
}

// SLACK with the fairlead minima that reach zero in the column Net_Min of
// every table of the spreadsheet summary XCLDAT: a line's least is the
// summary's, named with its place, where the summary prints it below (to
// the hundredth) the least that SLACK holds.
std::map<int, Least> with_summary(std::map<int, Least> slack, const std::string& xcldat) {
  for (const std::string& row : text_lines(xcldat)) {
    if (row.rfind(" Fairlead ", 0) != 0) continue;
    std::vector<double> v;
    const char* p = row.c_str() + 10;
    const long l = std::strtol(p, const_cast<char**>(&p), 10);
    for (char* end = nullptr;; p = end) {
      const double x = std::strtod(p, &end);
      if (end == p) break;
      v.push_back(x);
    }
    if (v.size() != 12 || !(v[11] <= 0.0)) continue;
    const auto it = slack.find(static_cast<int>(l));
    if (it == slack.end() || std::lround(100.0 * v[11]) < std::lround(100.0 * it->second.tension))
      slack[static_cast<int>(l)] = {v[11], "fairlead (XCLDAT.qrpt, Net_Min)"};
  }
  return slack;
}

// Per line, the least tension that reaches zero among the storm level's rows
// of LOWOUT section VIa (both sides, both snapshots): the Top and Anchor
// columns.
std::map<int, Least> lowout_slack(const std::string& lowout) {
  std::map<int, Least> least;
  for (const TableRow& row : table_rows(lowout, "+++ Storm extreme <<+ side>>", "VIb.")) {
    if (row.values.size() < 2) continue;
    keep_slack(least, row.line, row.values[0], "fairlead");
    keep_slack(least, row.line, row.values[1], "anchor");
  }
  return least;
}

// The lines the slack warnings of TRANSCRIPT whose text holds WHERE name
// ("     line 1/a: -27.90 m.ton at the anchor"), and in COUNT how many such
// warnings there are.
std::map<int, Least> named_slack(const std::string& transcript, const std::string& where, int& count) {
  const std::vector<std::string> lines = text_lines(transcript);
  std::map<int, Least> named;
  count = 0;
  for (std::size_t k = 0; k < lines.size(); ++k) {
    if (lines[k].rfind(" ++> Warning:", 0) != 0) continue;
    std::string head = lines[k];
    std::size_t j = k + 1;
    for (; j < lines.size() && lines[j].rfind("     ", 0) == 0 && lines[j].rfind("     line ", 0) != 0; ++j)
      head += " " + lines[j].substr(5);
    if (head.find("at or below zero in " + where) == std::string::npos) continue;
    ++count;
    for (; j < lines.size() && lines[j].rfind("     line ", 0) == 0; ++j) {
      const char* p = lines[j].c_str() + 10;
      char* end = nullptr;
      const long l = std::strtol(p, &end, 10);
      const std::size_t colon = lines[j].find(": ");
      const std::size_t the = lines[j].find(" at the ");
      if (end == p || colon == std::string::npos || the == std::string::npos) continue;
      named[static_cast<int>(l)] = {std::strtod(lines[j].c_str() + colon + 2, nullptr), lines[j].substr(the + 8)};
    }
  }
  return named;
}

class SlackWarning : public app_test::ExampleRunTest {};

TEST_F(SlackWarning, StormMinimaAtOrBelowZeroAreNamedOncePerLineAtTheirLeastTension) {
  const int status = run("slack", [](TPCM& t) {
    t.SLEN[0][0] = 419.982f;
    t.SWHT[0] = 15.0f;
    t.NDYNEV = 12;
    for (int k = 0; k < 12; ++k) t.IDYNEV[k] = k + 1;
  });
  ASSERT_EQ(status, 0) << err;
  const std::string transcript = qtest::slurp(dir / "Diagnostics.qrpt");

  const std::string snapout = qtest::slurp(dir / "SNAPOUT.qrpt");
  const std::map<int, Least> expected = with_summary(snapout_slack(snapout), qtest::slurp(dir / "XCLDAT.qrpt"));
  int count = 0;
  const std::map<int, Least> named = named_slack(transcript, "SNAPOUT.qrpt (section XIV)", count);
  EXPECT_EQ(count, 1);
  EXPECT_EQ(named, expected);
  // Within the warning (the transcript's other warnings name lines too).
  const std::size_t head = transcript.find("storm-extreme minimum tensions at or below zero");
  ASSERT_NE(head, std::string::npos);
  const std::string warning = transcript.substr(head, transcript.find("\r\n\r\n", head) - head);
  for (const auto& [l, least] : named)
    EXPECT_EQ(warning.find("     line " + std::to_string(l) + "/a: "),
              warning.rfind("     line " + std::to_string(l) + "/a: "))
        << "line " << l << " named twice";
  // The fixture's point: tendons slack at the anchor with tension at the
  // fairlead, each end judged on its own.
  const std::map<int, Least> at_fairleads = snapout_slack(snapout, false);
  int anchor_only = 0;
  for (const auto& [l, least] : expected) anchor_only += at_fairleads.contains(l) ? 0 : 1;
  EXPECT_GT(anchor_only, 0) << "no tendon of the fixture goes slack at its anchor alone";
  EXPECT_NE(transcript.find("     Subline lengths (the pretension): page 5A item 4.\r\n"), std::string::npos);
  EXPECT_NE(err.find(" >>> The analysis ended normally"), std::string::npos) << err;

  // The slow drift's storm extremes, judged the same way (here none falls
  // to zero).
  const std::map<int, Least> low = lowout_slack(qtest::slurp(dir / "LOWOUT.qrpt"));
  EXPECT_EQ(named_slack(transcript, "LOWOUT.qrpt (section VIa)", count), low);
  EXPECT_EQ(count, low.empty() ? 0 : 1);
  // Every line selected: nothing left unjudged.
  EXPECT_EQ(transcript.find("were not judged"), std::string::npos);
}

// The note of the storm extremes not judged: the example's own selection
// (line 1 of 12) with its strengths and without, with a line excluded as
// broken (page 3 item 10), without the low-frequency report (page 20 item
// 5), every line selected, no snapshot report for want of an irregular sea,
// snapshots without line loads (page 20 item 31), the 2-d API quasi-static
// WF loads (page 21 item 11: no snapshot report), alone, with item 31 as
// well and without an irregular sea.
TEST_F(SlackWarning, TheTranscriptSaysHowManyLinesTheStormExtremesLeaveUnjudged) {
  struct Case {
    const char* name;
    std::function<void(TPCM&)> change;
    std::string note;  // the note's words, its lines joined
  };
  const std::string tail = " gives only the lines selected for dynamic evaluation (page 4 item 1).";
  const std::string low = " Their low-frequency storm extremes were judged in LOWOUT.qrpt (section VIa).";
  const std::string of_12 = "The storm-extreme tensions of 11 of the 12 lines, wave-frequency part included, ";
  const std::string all_12 =
      "The storm-extreme tensions of all 12 lines, wave-frequency part included, were not "
      "judged against the breaking strengths or for slack: ";
  const std::string at_no =
      " at No, SNAPOUT.qrpt (section XIV) gives those of the lines selected for dynamic "
      "evaluation (page 4 item 1).";
  const std::string api =
      "with the \"2-d API quasi-static\" WF loads (page 21 item 11) the run writes no snapshot "
      "report; with that item";
  // clang-format off
  const std::vector<Case> cases = {
      {"example", [](TPCM&) {},
       of_12 + "were not judged against the breaking strengths or for slack: SNAPOUT.qrpt (section XIV)" + tail + low},
      {"no-strength", [](TPCM& t) { t.TBRK[0][0] = 0.0f; },
       of_12 + "were not judged for slack: SNAPOUT.qrpt (section XIV)" + tail + low},
      {"line-7-excluded", [](TPCM& t) { t.NEXCLUDE = 1; t.IDEXCLUDE1 = 1 << 6; },
       "The storm-extreme tensions of 10 of the 11 lines not excluded, wave-frequency part included, were not "
       "judged against the breaking strengths or for slack: SNAPOUT.qrpt (section XIV)" + tail + low},
      {"no-low-frequency-report", [](TPCM& t) { t.LOWMOT = 0; },
       of_12 + "were not judged against the breaking strengths or for slack: SNAPOUT.qrpt (section XIV)" + tail},
      {"all-selected",
       [](TPCM& t) {
         t.NDYNEV = 12;
         for (int k = 0; k < 12; ++k) t.IDYNEV[k] = 12 - k;
       },
       ""},
      {"no-snapshots", [](TPCM& t) { t.LRANDM = 0; t.LSWELL = 0; }, ""},
      {"no-line-loads-in-snapshots", [](TPCM& t) { t.SNPOFF = 1; },
       all_12 + "page 20 item 31 leaves the line loads out of the snapshot report; with that item" + at_no + low},
      {"api-quasi-static", [](TPCM& t) { t.QSFLAG2 = 1; }, all_12 + api + at_no + low},
      {"api-quasi-static-no-line-loads", [](TPCM& t) { t.QSFLAG2 = 1; t.SNPOFF = 1; },
       all_12 + api + " and page 20 item 31" + at_no + low},
      {"api-quasi-static-no-irregular-sea", [](TPCM& t) { t.QSFLAG2 = 1; t.LRANDM = 0; t.LSWELL = 0; }, ""},
  };
  // clang-format on
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ASSERT_EQ(run(c.name, c.change), 0) << err;
    const std::string transcript = qio::unwrapped(qtest::slurp(dir / "Diagnostics.qrpt"));
    const std::size_t at = transcript.find(" ++> Note: The storm-extreme tensions");
    if (c.note.empty()) {
      EXPECT_EQ(at, std::string::npos);
      continue;
    }
    EXPECT_NE(transcript.find("\r\n\r\n ++> Note: " + c.note + "\r\n\r\n"), std::string::npos)
        << (at == std::string::npos ? std::string("no such note")
                                    : transcript.substr(at, transcript.find("\r\n", at) - at));
    EXPECT_EQ(at, transcript.rfind(" ++> Note: The storm-extreme tensions"));
    // A note, not a warning: standard error counts it not.
    EXPECT_EQ(err.find("storm-extreme tensions"), std::string::npos) << err;
  }
}

}  // namespace slack_warning_test
