// Line tensions judged against the breaking strengths of the sublines that
// carry them: the fairlead's against the first subline, the anchor's against
// the last; the warning names each line once, at its tension that stands
// highest against its strength, and wraps at 80 columns.  The storm minima
// judged for slack, and the note of the lines the storm extremes leave out.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "linestatics/line_strength.h"
#include "linestatics/line_tables.h"
#include "session/case_record.h"
#include "support/console_fixture.h"
#include "sysutl/fmt.h"
#include "sysutl/units.h"

namespace {

constexpr lstrength::Unjudged kUnselected = lstrength::Unjudged::kUnselected;

class LineStrength : public qtest::ConsoleTest {
 protected:
  void SetUp() override {
    ConsoleTest::SetUp();
    reset_case_record();
    reset_line_tables();
    lstrength::reset_extremes();
    TPCM& t = tpcm();
    t.NUNTS = 1;
    t.EDUNIT = qio::kScreenUnit;
    t.NLIN = 4;
    t.NTYP = 2;
    // Type a: one tendon of 1200 t; type b: a strong top subline (1000 t), a
    // weak middle one (300 t) and a bottom one of 500 t.
    t.NELEM[0] = 1;
    t.TBRK[0][0] = 1200.0f;
    t.NELEM[1] = 3;
    t.TBRK[1][0] = 1000.0f;
    t.TBRK[1][1] = 300.0f;
    t.TBRK[1][2] = 500.0f;
    const int types[] = {1, 1, 2, 2};
    for (int l = 0; l < 4; ++l) LINCOM.LINEID[l] = types[l];
  }
  void TearDown() override {
    lstrength::reset_extremes();
    reset_line_tables();
    reset_case_record();
    ConsoleTest::TearDown();
  }
};

TEST_F(LineStrength, EachEndIsJudgedAgainstTheSublineThatCarriesIt) {
  int e = -1;
  EXPECT_FLOAT_EQ(lstrength::end_strength(2, lstrength::End::kFairlead, e), 1000.0f);
  EXPECT_EQ(e, 1);
  EXPECT_FLOAT_EQ(lstrength::end_strength(2, lstrength::End::kAnchor, e), 500.0f);
  EXPECT_EQ(e, 3);
  lstrength::PastStrength past;
  past.note(3, lstrength::End::kFairlead, 900.0f);  // below its first subline's 1000 t
  past.note(3, lstrength::End::kAnchor, 450.0f);    // below its last subline's 500 t
  EXPECT_TRUE(past.empty());
  past.note(4, lstrength::End::kAnchor, 500.0f);  // at the strength: a line that breaks
  past.note(1, lstrength::End::kFairlead, 1199.9f);
  past.note(2, lstrength::End::kFairlead, 1260.0f);
  EXPECT_EQ(past.count(), 2);
  const std::vector<std::string> w = past.warning("mean", "still water");
  const std::vector<std::string> expected = {
      "",
      " ++> Warning: 2 lines carry mean tensions at or past the breaking strengths of",
      "     their sublines in still water; the analysis takes them as unbroken:",
      "     line 2/a: 1260.00 m.ton at the fairlead, 105.0 percent of 1200.00 m.ton",
      "     line 4/b: 500.00 m.ton at the anchor, 100.0 percent of 500.00 m.ton",
      "     Breaking strengths: page 5A (subline 1) item 8; page 5B (subline 3) item 8.",
      "",
  };
  EXPECT_EQ(w, expected);
}

TEST_F(LineStrength, ALineIsNamedOnceAtItsTensionThatStandsHighestAgainstItsStrength) {
  lstrength::PastStrength past;
  past.note(3, lstrength::End::kFairlead, 1100.0f);  // 110 % of 1000 t
  past.note(3, lstrength::End::kAnchor, 600.0f);     // 120 % of 500 t: higher, though smaller
  past.note(3, lstrength::End::kFairlead, 1150.0f);  // 115 %: not higher
  ASSERT_EQ(past.count(), 1);
  const std::vector<std::string> w = past.warning("storm-extreme maximum", "SNAPOUT.qrpt (section XIV)");
  ASSERT_EQ(w.size(), 7u);
  EXPECT_EQ(w[1], " ++> Warning: 1 line carries a storm-extreme maximum tension at or past the");
  EXPECT_EQ(w[2], "     breaking strength of its subline in SNAPOUT.qrpt (section XIV); the");
  EXPECT_EQ(w[3], "     analysis takes it as unbroken:");
  EXPECT_EQ(w[4], "     line 3/b: 600.00 m.ton at the anchor, 120.0 percent of 500.00 m.ton");
  EXPECT_EQ(w[5], "     Breaking strength: page 5B (subline 3) item 8.");
}

TEST_F(LineStrength, ExcludedLinesSublinesWithoutStrengthAndNonNumbersAreNotJudged) {
  TPCM& t = tpcm();
  lstrength::PastStrength past;
  LINCOM.LINEID[1] = 1024 + 1;  // line 2 excluded as broken
  past.note(2, lstrength::End::kFairlead, 5000.0f);
  t.TBRK[0][0] = 0.0f;  // type a: no strength given
  past.note(1, lstrength::End::kFairlead, 5000.0f);
  t.TBRK[1][2] = -1.0f;
  past.note(4, lstrength::End::kAnchor, 5000.0f);
  past.note(3, lstrength::End::kFairlead, std::numeric_limits<float>::quiet_NaN());
  past.note(3, lstrength::End::kFairlead, std::numeric_limits<float>::infinity());
  past.note(5, lstrength::End::kFairlead, 5000.0f);  // beyond the case's four lines
  past.note(0, lstrength::End::kFairlead, 5000.0f);
  EXPECT_TRUE(past.empty());
  EXPECT_TRUE(past.warning("mean", "still water").empty());
}

TEST_F(LineStrength, ThePercentageIsNeverBelowTheShareAndLongLinesWrapAt80Columns) {
  TPCM& t = tpcm();
  t.NUNTS = 0;  // kips
  t.TBRK[0][0] = 30000.0f;
  lstrength::PastStrength past;
  past.note(1, lstrength::End::kFairlead, 30000.01f);  // 100.00003 %: shown 100.1, not 100.0
  past.note(2, lstrength::End::kFairlead, 99999.99f);  // widest numbers
  const std::vector<std::string> w = past.warning("storm-extreme low-frequency",
                                                  "section VIa of the low-frequency report");
  ASSERT_GE(w.size(), 5u);
  bool shown = false;
  for (const std::string& line : w) {
    EXPECT_LE(line.size(), 80u) << line;
    shown = shown ||
            line.find("line 1/a: 30000.01 k.lbs at the fairlead, 100.1 percent of 30000.00") != std::string::npos;
  }
  EXPECT_TRUE(shown);
}

TEST_F(LineStrength, AGatheringWarnsOnceOnTheTranscriptWhenItCloses) {
  lstrength::note_extreme(1, lstrength::End::kFairlead, 1300.0f);  // none open: not kept
  lstrength::open_extremes("SNAPOUT.qrpt (section XIV)");
  lstrength::note_extreme(2, lstrength::End::kFairlead, 1250.0f);
  lstrength::note_extreme(2, lstrength::End::kFairlead, 1300.0f);
  lstrength::note_extreme(2, lstrength::End::kAnchor, 400.0f);
  EXPECT_EQ(screen(), "");
  lstrength::close_extremes();
  const std::string s = screen();
  EXPECT_NE(s.find("1 line carries a storm-extreme maximum tension"), std::string::npos) << s;
  EXPECT_NE(s.find("line 2/a: 1300.00 m.ton at the fairlead, 108.4 percent of 1200.00 m.ton"), std::string::npos)
      << s;
  EXPECT_EQ(s.find("line 1/a"), std::string::npos) << s;
  clear_screen_text();
  lstrength::close_extremes();  // closed already: nothing
  lstrength::open_extremes("SNAPOUT.qrpt (section XIV)");
  lstrength::close_extremes();  // nothing past: nothing
  EXPECT_EQ(screen(), "");
}


// A tension reaches zero where the reports' two decimals print it as 0.00
// or less: every float about the threshold judged as the report field
// F10.2 prints it.
TEST_F(LineStrength, ATensionReachesZeroWhereTheReportsPrintItAsZeroOrLess) {
  const auto printed_zero = [](float T) {
    const std::string f = qio::fmt_f(T, 10, 2);
    return f.find('-') != std::string::npos || f == "      0.00";
  };
  int judged = 0;
  for (float T : {-17.44f, -0.01f, -0.0f, 0.0f, 0.004f, 0.005f, 0.0051f, 0.01f, 0.03f}) {
    for (int k = 0; k < 64; ++k, ++judged) {
      EXPECT_EQ(lstrength::reaches_zero(T), printed_zero(T)) << qio::fmt_f(T, 16, 10);
      T = std::nextafter(T, 1.0f);
    }
  }
  EXPECT_TRUE(lstrength::reaches_zero(0.005f));    // 0.0049999999: prints 0.00
  EXPECT_FALSE(lstrength::reaches_zero(0.0051f));  // prints 0.01
  EXPECT_FALSE(lstrength::reaches_zero(0.03f));
  EXPECT_GT(judged, 500);
}

// Each end judged on its own, a line named once at its least tension: a
// tendon whose fairlead keeps 0.03 t while its anchor falls to -17.44 t is
// named at its anchor; a line resting on the sea floor is judged at its
// fairlead only (its anchor load is what friction leaves).
TEST_F(LineStrength, EachEndIsJudgedForSlackAndALineIsNamedAtItsLeastTension) {
  TPCM& t = tpcm();
  t.DEPTH = 300.0f;
  LINCOM.MIDLYR = 1;
  LINCOM.BOTLEN[1][0][0] = 40.0f;  // type b: 40 m on the sea floor at rest
  lstrength::SlackLines slack;
  slack.note(1, lstrength::End::kFairlead, 0.03f);
  EXPECT_TRUE(slack.empty());
  slack.note(1, lstrength::End::kAnchor, -17.44f);
  slack.note(2, lstrength::End::kFairlead, -3.0f);
  slack.note(2, lstrength::End::kAnchor, -1.0f);    // not below the fairlead's
  slack.note(2, lstrength::End::kFairlead, -2.0f);  // nor below its own first
  slack.note(3, lstrength::End::kAnchor, -50.0f);   // resting on the floor: not judged
  slack.note(4, lstrength::End::kFairlead, 0.0f);
  ASSERT_EQ(slack.count(), 3);
  const std::vector<std::string> w = slack.warning("storm-extreme minimum", "SNAPOUT.qrpt (section XIV)");
  const std::vector<std::string> expected = {
      "",
      " ++> Warning: 3 lines carry storm-extreme minimum tensions at or below zero in",
      "     SNAPOUT.qrpt (section XIV); they go slack, which the analysis does not",
      "     model:",
      "     line 1/a: -17.44 m.ton at the anchor",
      "     line 2/a: -3.00 m.ton at the fairlead",
      "     line 4/b: 0.00 m.ton at the fairlead",
      "     Subline lengths (the pretension): page 5A item 4; page 5B item 4.",
      "",
  };
  EXPECT_EQ(w, expected);
}

TEST_F(LineStrength, ExcludedLinesAndNonNumbersAreNotJudgedForSlack) {
  lstrength::SlackLines slack;
  LINCOM.LINEID[1] = 1024 + 1;  // line 2 excluded as broken
  slack.note(2, lstrength::End::kFairlead, -5.0f);
  slack.note(3, lstrength::End::kFairlead, std::numeric_limits<float>::quiet_NaN());
  slack.note(3, lstrength::End::kFairlead, -std::numeric_limits<float>::infinity());
  slack.note(5, lstrength::End::kFairlead, -5.0f);  // beyond the case's four lines
  slack.note(0, lstrength::End::kFairlead, -5.0f);
  EXPECT_TRUE(slack.empty());
  EXPECT_TRUE(slack.warning("storm-extreme minimum", "SNAPOUT.qrpt (section XIV)").empty());
  lstrength::warn(slack, "storm-extreme minimum", "SNAPOUT.qrpt (section XIV)");
  EXPECT_EQ(screen(), "");
}

// The gathering of a report warns of its minima after its maxima, once.
TEST_F(LineStrength, AGatheringWarnsOfItsSlackLinesWhenItCloses) {
  lstrength::note_extreme_minimum(1, lstrength::End::kFairlead, -1.0f);  // none open: not kept
  lstrength::open_extremes("SNAPOUT.qrpt (section XIV)");
  lstrength::note_extreme(2, lstrength::End::kFairlead, 1300.0f);
  lstrength::note_extreme_minimum(2, lstrength::End::kFairlead, -4.0f);
  lstrength::note_extreme_minimum(2, lstrength::End::kAnchor, -9.5f);
  EXPECT_EQ(screen(), "");
  lstrength::close_extremes();
  const std::string s = screen();
  const std::size_t past = s.find("1 line carries a storm-extreme maximum tension");
  const std::size_t slack = s.find(" ++> Warning: 1 line carries a storm-extreme minimum tension at or below zero");
  ASSERT_NE(past, std::string::npos) << s;
  ASSERT_NE(slack, std::string::npos) << s;
  EXPECT_LT(past, slack);
  EXPECT_NE(s.find("\n     line 2/a: -9.50 m.ton at the anchor\n"), std::string::npos) << s;
  EXPECT_EQ(s.find("line 1/a"), std::string::npos) << s;
  clear_screen_text();
  lstrength::close_extremes();  // closed already: nothing
  EXPECT_EQ(screen(), "");
}

// While held for the spreadsheet summary, the snapshot report's gathering
// stays open past its close; the summary's extremes join it and one warning
// of each kind follows once the summary releases it.  A line keeps the
// report's tension where the summary prints the same figure (1300.004 t and
// -17.4404 t print as 1300.00 and -17.44); where the summary prints beyond
// it, the line is named at the summary's, with its place and column, and
// the warning names both reports.
TEST_F(LineStrength, TheSummarysExtremesJoinTheSnapshotReportsInOneWarningOfEachKind) {
  using lstrength::End;
  lstrength::note_summary_minimum(3, End::kFairlead, -5.0f, "Net_Min");  // not held: not kept
  lstrength::hold_extremes("XCLDAT.qrpt");
  lstrength::open_extremes("SNAPOUT.qrpt (section XIV)");
  lstrength::note_extreme(2, End::kFairlead, 1300.0f);
  lstrength::note_extreme_minimum(1, End::kAnchor, -17.44f);
  lstrength::note_extreme_minimum(2, End::kFairlead, -3.0f);
  lstrength::close_extremes();  // held: nothing yet
  EXPECT_EQ(screen(), "");
  lstrength::note_summary_extreme(2, End::kFairlead, 1300.004f, "Net_Max");
  lstrength::note_summary_extreme(1, End::kFairlead, 1250.0f, "Net_Max");
  lstrength::note_summary_minimum(1, End::kAnchor, -17.4404f, "Net_Min");
  lstrength::note_summary_minimum(2, End::kFairlead, -3.5f, "Net_Min");
  lstrength::note_summary_minimum(4, End::kFairlead, 0.0f, "Net_Min");
  EXPECT_EQ(screen(), "");
  lstrength::release_extremes();
  const std::string expected =
      "\n"
      " ++> Warning: 2 lines carry storm-extreme maximum tensions at or past the\n"
      "     breaking strengths of their sublines in SNAPOUT.qrpt (section XIV) and\n"
      "     XCLDAT.qrpt; the analysis takes them as unbroken:\n"
      "     line 1/a: 1250.00 m.ton at the fairlead (XCLDAT.qrpt, Net_Max),\n"
      "     104.2 percent of 1200.00 m.ton\n"
      "     line 2/a: 1300.00 m.ton at the fairlead, 108.4 percent of 1200.00 m.ton\n"
      "     Breaking strength: page 5A (subline 1) item 8.\n"
      "\n"
      "\n"
      " ++> Warning: 3 lines carry storm-extreme minimum tensions at or below zero in\n"
      "     SNAPOUT.qrpt (section XIV) and XCLDAT.qrpt; they go slack, which the\n"
      "     analysis does not model:\n"
      "     line 1/a: -17.44 m.ton at the anchor\n"
      "     line 2/a: -3.50 m.ton at the fairlead (XCLDAT.qrpt, Net_Min)\n"
      "     line 4/b: 0.00 m.ton at the fairlead (XCLDAT.qrpt, Net_Min)\n"
      "     Subline lengths (the pretension): page 5A item 4; page 5B item 4.\n"
      "\n";
  EXPECT_EQ(screen(), expected);
  // Released: a gathering warns at its close again, the summary's notes
  // are not kept.
  clear_screen_text();
  lstrength::open_extremes("SNAPOUT.qrpt (section XIV)");
  lstrength::note_summary_minimum(3, End::kFairlead, -5.0f, "Net_Min");
  lstrength::note_extreme_minimum(2, End::kFairlead, -1.0f);
  lstrength::close_extremes();
  const std::string s = screen();
  EXPECT_NE(s.find("line 2/a: -1.00 m.ton at the fairlead\n"), std::string::npos) << s;
  EXPECT_EQ(s.find("line 3/b"), std::string::npos) << s;
  EXPECT_EQ(s.find("XCLDAT"), std::string::npos) << s;
}

// Without a snapshot report the summary's extremes gather on their own: the
// warning names the summary, each line its column.
TEST_F(LineStrength, TheSummaryAloneWarnsOfItsOwnExtremes) {
  lstrength::hold_extremes("the spreadsheet summary");
  lstrength::note_summary_minimum(2, lstrength::End::kFairlead, -2.0f, "Net_Min");
  lstrength::release_extremes();
  const std::string expected =
      "\n"
      " ++> Warning: 1 line carries a storm-extreme minimum tension at or below zero in\n"
      "     the spreadsheet summary; it goes slack, which the analysis does not model:\n"
      "     line 2/a: -2.00 m.ton at the fairlead (Net_Min)\n"
      "     Subline lengths (the pretension): page 5A item 4.\n"
      "\n";
  EXPECT_EQ(screen(), expected);
}

// The lines left out of the dynamic evaluation are counted among the lines
// not excluded as broken; the breaking strengths are named only where one
// of those lines has one at an end; the low-frequency storm extremes are
// said to be judged only once the low-frequency report has judged them.
TEST_F(LineStrength, TheNoteCountsTheLinesLeftOutOfTheDynamicEvaluation) {
  TPCM& t = tpcm();
  const std::string where = "SNAPOUT.qrpt (section XIV)";
  t.NDYNEV = 1;
  t.IDYNEV[0] = 3;
  std::vector<std::string> n = lstrength::unjudged_note(kUnselected, where);
  const std::vector<std::string> three = {
      "",
      " ++> Note: The storm-extreme tensions of 3 of the 4 lines, wave-frequency part",
      "     included, were not judged against the breaking strengths or for slack:",
      "     SNAPOUT.qrpt (section XIV) gives only the lines selected for dynamic",
      "     evaluation (page 4 item 1).",
      "",
  };
  EXPECT_EQ(n, three);

  lstrength::low_frequency_judged("LOWOUT.qrpt (section VIa)");
  t.TBRK[0][0] = 0.0f;  // lines 1 and 2 without a strength; line 4 (type b) keeps its
  t.TBRK[1][0] = 0.0f;
  t.TBRK[1][2] = 0.0f;
  LINCOM.LINEID[1] = 1024 + 1;  // line 2 excluded
  n = lstrength::unjudged_note(kUnselected, where);
  const std::vector<std::string> excluded = {
      "",
      " ++> Note: The storm-extreme tensions of 2 of the 3 lines not excluded,",
      "     wave-frequency part included, were not judged for slack: SNAPOUT.qrpt",
      "     (section XIV) gives only the lines selected for dynamic evaluation",
      "     (page 4 item 1). Their low-frequency storm extremes were judged in",
      "     LOWOUT.qrpt (section VIa).",
      "",
  };
  EXPECT_EQ(n, excluded);

  t.NDYNEV = 0;
  LINCOM.LINEID[1] = 1;
  n = lstrength::unjudged_note(kUnselected, "section XIV of the snapshot report");
  ASSERT_GE(n.size(), 2u);
  EXPECT_EQ(n[1], " ++> Note: The storm-extreme tensions of all 4 lines, wave-frequency part");

  t.NDYNEV = 4;
  for (int k = 0; k < 4; ++k) t.IDYNEV[k] = 4 - k;
  EXPECT_TRUE(lstrength::unjudged_note(kUnselected, where).empty());
  lstrength::note_unjudged(kUnselected, where);
  EXPECT_EQ(screen(), "");
  t.NDYNEV = 3;  // line 1 left out, and written on the transcript
  lstrength::note_unjudged(kUnselected, where);
  EXPECT_NE(qio::unwrapped(screen()).find("\n ++> Note: The storm-extreme tensions of 1 of the 4 lines, "
                                          "wave-frequency part included, were not judged for slack: " +
                                          where +
                                          " gives only the lines selected for dynamic evaluation "
                                          "(page 4 item 1). Its low-frequency storm extremes were judged "
                                          "in LOWOUT.qrpt (section VIa).\n"),
            std::string::npos)
      << screen();
  // Each run starts clean: the low-frequency report's judgement is forgotten.
  lstrength::reset_extremes();
  n = lstrength::unjudged_note(kUnselected, where);
  for (const std::string& line : n) EXPECT_EQ(line.find("low-frequency"), std::string::npos) << line;
}

// Page 20 item 31 leaves every line's storm extremes out of the snapshot
// report, and the 2-d API quasi-static WF loads (page 21 item 11) leave the
// report out: the note counts every line the analysis keeps, selected or
// not, and names the items that give them back.
TEST_F(LineStrength, TheNoteNamesTheItemThatLeavesEveryLineOut) {
  TPCM& t = tpcm();
  t.NDYNEV = 1;
  t.IDYNEV[0] = 3;
  lstrength::low_frequency_judged("LOWOUT.qrpt (section VIa)");
  struct Case {
    const char* name;
    lstrength::Unjudged why;
    int SNPOFF;
    int excluded;  // a line excluded as broken (0: none)
    std::string where;
    std::vector<std::string> note;
  };
  const std::string disk = "SNAPOUT.qrpt (section XIV)";
  // clang-format off
  const std::vector<Case> cases = {
      {"no line loads", lstrength::Unjudged::kNoLineLoads, 1, 0, disk, {
          "",
          " ++> Note: The storm-extreme tensions of all 4 lines, wave-frequency part",
          "     included, were not judged against the breaking strengths or for slack:",
          "     page 20 item 31 leaves the line loads out of the snapshot report; with that",
          "     item at No, SNAPOUT.qrpt (section XIV) gives those of the lines selected",
          "     for dynamic evaluation (page 4 item 1). Their low-frequency storm extremes",
          "     were judged in LOWOUT.qrpt (section VIa).",
          ""}},
      {"quasi-static", lstrength::Unjudged::kQuasiStatic, 0, 2, "section XIV of the snapshot report", {
          "",
          " ++> Note: The storm-extreme tensions of all 3 lines not excluded,",
          "     wave-frequency part included, were not judged against the breaking",
          "     strengths or for slack: with the \"2-d API quasi-static\" WF loads",
          "     (page 21 item 11) the run writes no snapshot report; with that item at No,",
          "     section XIV of the snapshot report gives those of the lines selected for",
          "     dynamic evaluation (page 4 item 1). Their low-frequency storm extremes were",
          "     judged in LOWOUT.qrpt (section VIa).",
          ""}},
      {"quasi-static and no line loads", lstrength::Unjudged::kQuasiStatic, 1, 0, disk, {
          "",
          " ++> Note: The storm-extreme tensions of all 4 lines, wave-frequency part",
          "     included, were not judged against the breaking strengths or for slack: with",
          "     the \"2-d API quasi-static\" WF loads (page 21 item 11) the run writes no",
          "     snapshot report; with that item and page 20 item 31 at No, SNAPOUT.qrpt",
          "     (section XIV) gives those of the lines selected for dynamic evaluation",
          "     (page 4 item 1). Their low-frequency storm extremes were judged in",
          "     LOWOUT.qrpt (section VIa).",
          ""}},
  };
  // clang-format on
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    t.SNPOFF = c.SNPOFF;
    for (int l = 0; l < 4; ++l) LINCOM.LINEID[l] = l < 2 ? 1 : 2;
    if (c.excluded > 0) LINCOM.LINEID[c.excluded - 1] += 1024;
    EXPECT_EQ(lstrength::unjudged_note(c.why, c.where), c.note);
  }
  // Every line selected leaves none unjudged for want of a selection, but
  // all of them when the snapshot report leaves them out.
  t.NDYNEV = 4;
  for (int k = 0; k < 4; ++k) t.IDYNEV[k] = k + 1;
  EXPECT_TRUE(lstrength::unjudged_note(kUnselected, disk).empty());
  lstrength::note_unjudged(lstrength::Unjudged::kNoLineLoads, disk);
  EXPECT_NE(screen().find("\n ++> Note: The storm-extreme tensions of all 4 lines,"), std::string::npos) << screen();
  // A case whose every line is excluded has no tension to judge.
  for (int l = 0; l < 4; ++l) LINCOM.LINEID[l] = 1024 + 1;
  EXPECT_TRUE(lstrength::unjudged_note(lstrength::Unjudged::kQuasiStatic, disk).empty());
}

}  // namespace
