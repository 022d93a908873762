// Line tensions judged against the breaking strengths of the sublines that
// carry them: the fairlead's against the first subline, the anchor's against
// the last; the warning names each line once, at its tension that stands
// highest against its strength, and wraps at 80 columns.
#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

#include "linestatics/line_strength.h"
#include "linestatics/line_tables.h"
#include "session/case_record.h"
#include "support/console_fixture.h"

namespace {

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

}  // namespace
