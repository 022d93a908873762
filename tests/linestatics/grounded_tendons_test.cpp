// Tendons lying on the sea floor in an equilibrium state: which lines the
// warning names and the item it finds most likely typed wrong, from the
// tendons' unstretched length against the depth from their fairleads down to
// their anchor.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "linestatics/grounded_tendons.h"
#include "linestatics/line_tables.h"
#include "session/case_record.h"
#include "support/console_fixture.h"

namespace {

class GroundedTendons : public qtest::ConsoleTest {
 protected:
  // The example's platform: water 450 m deep, draft 30 m, fairleads at the
  // keel, so 420 m from each fairlead down to the anchors on the sea floor;
  // four tendons of type a (one subline of LENGTH) and a line of type b.
  void SetUp() override {
    ConsoleTest::SetUp();
    reset_case_record();
    reset_line_tables();
    TPCM& t = tpcm();
    t.SIMTYP = 14;
    t.NUNTS = 1;
    t.EDUNIT = qio::kScreenUnit;
    t.DEPTH = 450.0f;
    t.DRAFT() = 30.0f;
    t.NLIN = 5;
    t.NTYP = 2;
    t.NELEM[0] = t.NELEM[1] = 1;
    t.ANCHGT[0] = t.ANCHGT[1] = 450.0f;
    const int types[] = {1, 1, 1, 1, 2};
    for (int l = 0; l < 5; ++l) LINCOM.LINEID[l] = types[l];
  }
  void TearDown() override {
    reset_line_tables();
    reset_case_record();
    ConsoleTest::TearDown();
  }
};

constexpr const char* kSlack =
    ": slack, they hold the platform by little more than their hanging weight, not by the pretension a tendon is "
    "set up with; the analysis goes on with them as they lie.";

// The lines a state's table gives on the floor: only tendons the analysis
// keeps, hanging straight down to it, from a hundredth as printed; per line
// its longest.
TEST_F(GroundedTendons, OnlyTendonsTheAnalysisKeepsAreNamed) {
  tpcm().SLEN[0][0] = 419.77f;
  LINCOM.LINEID[3] = 1 + 1024;  // line 4 excluded as broken
  lstrength::GroundedTendons g;
  g.note(1, 0.004f, 0.004f);  // prints 0.00
  g.note(2, 6.73f, 6.73f);
  g.note(2, 6.0f, 6.0f);      // its longest is kept
  g.note(3, 0.005f, 0.005f);  // prints 0.01
  g.note(4, 6.73f, 6.73f);    // excluded
  g.note(5, 9.0f, 9.0f);      // type b: no tendon
  g.note(0, 9.0f, 9.0f);      // no line
  // A chain of the type anchored 330 m out, 260 m of it on the floor: its
  // 70 m rise from the floor spans 70 m across, a catenary's, not a
  // tendon's straight drop (42 m across at the most).
  g.note(1, 260.0f, 330.0f);
  g.note(3, 260.0f, 302.0f + 0.005f);
  EXPECT_EQ(g.count(), 2);
  const std::vector<std::string> w = g.warning("still water");
  ASSERT_GE(w.size(), 2u);
  EXPECT_EQ(qio::unwrapped(w[1] + "\n" + w[2] + "\n").substr(0, 70),
            " ++> Warning: Tendons 2 and 3 lie on the sea floor in still water, up ");
  EXPECT_NE(qio::unwrapped(w[1] + "\n" + w[2] + "\n").find("up to 6.73 m of each:"), std::string::npos);
  // A spar's lines (case type 17) are no tendons of a tension-leg platform's
  // kind, nor is the first type of a catenary-moored case.
  for (const int simtyp : {17, 8}) {
    tpcm().SIMTYP = simtyp;
    lstrength::GroundedTendons other;
    other.note(2, 6.73f, 6.73f);
    EXPECT_TRUE(other.empty()) << simtyp;
  }
}

// The item most likely typed wrong: the elastic coefficients where the
// tendon, unstretched, is shorter than the 420 m down to its anchor (the
// example's compliance typed 1,000 times too large lays 6.73 m of its
// 419.77 m on the floor); its length, or the anchor depth, where it is not
// (430 m, or 420 m exactly); the anchor depth's item is page 2's default or
// the type's own where the depths are set per type (ANCDEF).
TEST_F(GroundedTendons, TheItemMostLikelyTypedWrongFollowsTheLengthAgainstTheDepth) {
  struct Case {
    const char* name;
    float length;
    int ancdef;
    const char* type_line;
  };
  const Case cases[] = {
      {"compliance", 419.77f, 0,
       "     Line type a is 419.77 m long, unstretched, 0.23 m less than the 420.00 m from its fairleads down to "
       "its anchor: its elastic coefficients (page 5A items 12-14) stretch it to the sea floor under little more "
       "than its own weight, and are likely typed too large."},
      {"length", 430.0f, 0,
       "     Line type a is 430.00 m long, unstretched, 10.00 m more than the 420.00 m from its fairleads down to "
       "its anchor: its subline lengths (page 5A item 4) are likely typed too long, or its anchor depth (page 2 "
       "item 16) too shallow."},
      {"length to the anchor", 420.0f, 1,
       "     Line type a is 420.00 m long, unstretched, 0.00 m more than the 420.00 m from its fairleads down to "
       "its anchor: its subline lengths (page 5A item 4) are likely typed too long, or its anchor depth (page 5A "
       "item 17) too shallow."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    tpcm().SLEN[0][0] = c.length;
    tpcm().ANCDEF = c.ancdef;
    lstrength::GroundedTendons g;
    for (int l = 1; l <= 4; ++l) g.note(l, 6.73f, 6.73f);
    std::string text;
    for (const std::string& l : g.warning("still water (MEANOUT.qrpt, section IIa)")) {
      EXPECT_LE(l.size(), 80u) << l;
      text += l + "\n";
    }
    EXPECT_EQ(qio::unwrapped(text),
              "\n ++> Warning: Tendons 1, 2, 3 and 4 lie on the sea floor in still water "
              "(MEANOUT.qrpt, section IIa), up to 6.73 m of each" +
                  std::string(kSlack) + " " + std::string(c.type_line + 5) + "\n\n");
  }
}

// One tendon is named as one, on the transcript.
TEST_F(GroundedTendons, OneTendonIsNamedOnTheTranscript) {
  tpcm().SLEN[0][0] = 419.77f;
  lstrength::GroundedTendons g;
  lstrength::warn(g, "still water");
  EXPECT_EQ(screen(), "");
  g.note(3, 1.5f, 1.5f);
  lstrength::warn(g, "the specified environment");
  const std::string head =
      "\n ++> Warning: Tendon 3 lies on the sea floor in the specified environment, 1.50 m of it: slack, it "
      "holds the platform by little more than its hanging weight, not by the pretension a tendon is set up "
      "with;";
  EXPECT_EQ(qio::unwrapped(screen()).substr(0, head.size()), head);
}

}  // namespace
