// The tendon length solver against the hanging elastic bar.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "closed_form.h"
#include "line_fixture.h"
#include "linestatics/line_case.h"
#include "linestatics/tendon.h"

namespace {

using truth::Segment;

class TendonLength : public lt::LineTest {
 protected:
  // Line type 1 with its first line (line 3) at a fairlead 5 m above the keel,
  // draft 20 m, anchor 1015 m deep: span 1000 m; fairlead tension T.
  void setup(const std::vector<Segment>& line, float tension, int lodtyp = 2) {
    define(1, line);
    lcase::LINTYP(1, 1) = 3;
    lcase::RFLD(3, 3) = 5;
    lcase::TDRAFT() = 20;
    lcase::ANCHGT(1) = 1015;
    lcase::HTENS(3) = tension;
    lcase::LODTYP() = lodtyp;
  }
};

TEST_F(TendonLength, RigidTypesFillTheSpan) {
  setup({{400, 0.1, 0}}, 300);
  answers("\n");
  TENDNDP(1);
  EXPECT_EQ(lcase::SLEN(1)[0], 1000.0f);
  EXPECT_NE(screen().find(" ++> WARNING: This line type is totally inelastic..."), std::string::npos);
  setup({{400, 0.1, 0}, {100, 0.2, 0}}, 300);
  answers("\n");
  TENDNDP(1);
  EXPECT_EQ(lcase::SLEN(1)[0], 900.0f);
}

// Weightless: the length stretches uniformly at the fairlead tension.
TEST_F(TendonLength, WeightlessElasticElement) {
  setup({{400, 0, 1.0e5}}, 300);
  TENDNDP(1);
  EXPECT_NEAR(lcase::SLEN(1)[0], 1000.0 / (1 + 300 / 1.0e5), 1e-6 * 1000);
  EXPECT_EQ(screen(), "");
}

// Heavy linear element: x + a1 (T x - w x^2/2) = span, and the two-element
// tendon hangs to exactly the span at the solved length.
TEST_F(TendonLength, HeavyElasticElements) {
  setup({{400, 0.1, 2.0e4}}, 300);
  TENDNDP(1);
  const double x = lcase::SLEN(1)[0];
  EXPECT_NEAR(x + (300 * x - 0.1 * x * x / 2) / 2.0e4, 1000.0, 1e-4);

  setup({{400, 0.1, 2.0e4}, {300, 0.3, 5.0e4}}, 300);
  TENDNDP(1);
  const double x1 = lcase::SLEN(1)[0];
  const double tb = 300 - 0.1 * x1 - 0.3 * 300;
  const double h = truth::bar_stretched(300, 0.3, 1 / 5.0e4, tb) + truth::bar_stretched(x1, 0.1, 1 / 2.0e4, tb + 90);
  EXPECT_NEAR(h, 1000.0, 1e-4);
}

TEST_F(TendonLength, NonPositivePretensionMayBeAborted) {
  setup({{400, 0.1, 2.0e4}}, 0);
  answers("A\n");
  TENDNDP(1);
  EXPECT_EQ(lcase::SLEN(1)[0], 400.0f);
  EXPECT_NE(screen().find("\n ++> WARNING: The specified pretension for this line type is not positive\n"),
            std::string::npos);
}

TEST_F(TendonLength, PretensionNotGivenAsTensionWarns) {
  setup({{400, 0.1, 2.0e4}}, 300, 3);
  answers("a\n");
  TENDNDP(1);
  EXPECT_EQ(lcase::SLEN(1)[0], 400.0f);
  EXPECT_NE(screen().find("\n ++> WARNING: Pretension specification must be determined by \n"
                          "     fairlead tension for the exercise of this help option...\n"),
            std::string::npos);
}

// Lower elements that the tension stretches beyond the span leave no length
// for element 1: the message says so in the pages' terms, with the stretched
// length of the hanging bar (element 2 under 300 kips at its top, 291 at its
// foot), and the case stays unchanged.
TEST_F(TendonLength, OverstretchedLowerElementsAreSaidInThePagesTerms) {
  setup({{400, 0.01, 1500}, {900, 0.01, 1500}}, 300);
  answers("\n");
  TENDNDP(1);
  EXPECT_EQ(lcase::SLEN(1)[0], 400.0f);
  char reach[32];
  std::snprintf(reach, sizeof reach, "%.2f", truth::bar_stretched(900, 0.01, 1 / 1500.0, 300 - 0.01 * 900));
  EXPECT_EQ(screen(), "\n ++> No fairlead subline length was found for this line type:\n"
                      "     subline 2 (item 4 of its sheet) reaches " + std::string(reach) + " ft stretched,\n"
                      "     more than the 1000.00 ft from the fairlead (page 3 item 3, below the\n"
                      "     draft of page 2 item 10) down to the anchor (page 2 item 16).\n"
                      "\n Press <Return> to Continue...\n\n");
}

// A pretension that is not positive, or less than the submerged weight of a
// tendon from the fairlead to the anchor (0.1 kips/ft over 1000 ft), hangs no
// taut tendon: said, the case unchanged, whether the solver's bracket holds a
// sign change (80: it ends in compression at the anchor) or none (0, 30).
TEST_F(TendonLength, APretensionThatCannotHoldTheTendonIsSaid) {
  const std::string head = "\n ++> No fairlead subline length was found for this line type:\n";
  const std::string pause = "\n Press <Return> to Continue...\n\n";
  struct Case {
    float top;
    std::string said;
  } const cases[] = {
      {0, "     the pretension of line 3 (page 2 item 7) is not positive.\n"},
      {30, "     the pretension of line 3 (page 2 item 7), 30.00 kips, is less than\n"
           "     the submerged weight of a tendon from the fairlead to the anchor,\n"
           "     100.00 kips: it would be slack.\n"},
      {80, "     the pretension of line 3 (page 2 item 7), 80.00 kips, is less than\n"
           "     the submerged weight of a tendon from the fairlead to the anchor,\n"
           "     100.00 kips: it would be slack.\n"},
  };
  for (const Case& c : cases) {
    setup({{400, 0.1, 2.0e4}}, c.top);
    clear_screen_text();
    answers("\n\n");  // on past the warning of a pretension that is not positive
    TENDNDP(1);
    EXPECT_EQ(lcase::SLEN(1)[0], 400.0f) << c.top;
    const std::string s = screen();
    ASSERT_GE(s.size(), head.size() + c.said.size() + pause.size()) << c.top;
    EXPECT_EQ(s.substr(s.size() - head.size() - c.said.size() - pause.size()), head + c.said + pause) << c.top;
  }
  // Just above the weight the tendon hangs taut: a length is found.
  setup({{400, 0.1, 2.0e4}}, 101);
  clear_screen_text();
  TENDNDP(1);
  const double x = lcase::SLEN(1)[0];
  EXPECT_NEAR(truth::bar_stretched(x, 0.1, 1 / 2.0e4, 101 - 0.1 * x), 1000.0, 1e-3);
  EXPECT_EQ(screen(), "");
}

// Tendons of two and three sublines, the lower ones 300 ft long in all, the
// upper one 0.1 kips/ft.  Hung from the fairlead over the 1000 ft, one whose
// lower subline weighs 0.3 kips/ft weighs 90 + 0.1 x 700 = 160 kips, one
// whose lower subline weighs 0.1 kips/ft as the upper one does, 100 kips,
// and one whose lower sublines are 200 ft of 0.3 and 100 ft of 0.05 kips/ft
// at the anchor 60 + 5 + 70 = 135 kips (either lower subline alone would
// give 130 or 75).  A pretension below the weight would leave the anchor end
// slack, with the lower sublines' weight alone (60) or with part of the
// upper one's (120, 150, 159, 99, 133), whether the solver's bracket holds
// no sign change or a root in compression at the anchor: said with the
// tendon's weight, the case unchanged.  Above it the length is found (161,
// 300; 101, where the bracket first reaches past the length at which the
// anchor end goes slack; 136): every subline, stretched as a hanging bar
// under the tension it carries, fills the span, and the anchor end is taut.
TEST_F(TendonLength, ATendonOfSeveralSublinesWhoseAnchorEndWouldHangSlackIsSaid) {
  const std::vector<Segment> heavy{{300, 0.3, 5.0e4}}, even{{300, 0.1, 5.0e4}},
      two{{200, 0.3, 5.0e4}, {100, 0.05, 5.0e4}};
  struct Case {
    const std::vector<Segment>& lower;  // sublines 2 on, the last at the anchor
    float top;
  } const cases[] = {{heavy, 60.0f},  {heavy, 120.0f}, {heavy, 150.0f}, {heavy, 159.0f}, {heavy, 161.0f},
                     {heavy, 300.0f}, {even, 99.0f},   {even, 101.0f},  {two, 133.0f},   {two, 136.0f}};
  for (const Case& c : cases) {
    double lower_weight = 0.0;
    for (const Segment& s : c.lower) lower_weight += s.w * s.L;
    char what[64];
    std::snprintf(what, sizeof what, "%zu lower sublines of %.0f kips, pretension %.0f", c.lower.size(),
                  lower_weight, c.top);
    SCOPED_TRACE(what);
    const double weight = lower_weight + 0.1 * (1000 - 300);
    std::vector<Segment> tendon{{400, 0.1, 2.0e4}};
    tendon.insert(tendon.end(), c.lower.begin(), c.lower.end());
    setup(tendon, c.top);
    clear_screen_text();
    answers("\n");
    TENDNDP(1);
    if (c.top < weight) {
      EXPECT_EQ(lcase::SLEN(1)[0], 400.0f);
      char said[200];
      std::snprintf(said, sizeof said,
                    "     the pretension of line 3 (page 2 item 7), %.2f kips, is less than\n"
                    "     the submerged weight of a tendon from the fairlead to the anchor,\n"
                    "     %.2f kips: it would be slack.\n",
                    c.top, weight);
      EXPECT_EQ(screen(), "\n ++> No fairlead subline length was found for this line type:\n" + std::string(said) +
                              "\n Press <Return> to Continue...\n\n");
      continue;
    }
    EXPECT_EQ(screen(), "");
    // From the anchor up, each subline carrying at its lower end what hangs
    // below it and the anchor's pull.
    const double x = lcase::SLEN(1)[0];
    double below = c.top - 0.1 * x - lower_weight, h = 0.0;
    EXPECT_GE(below, 0.0);
    for (auto s = c.lower.rbegin(); s != c.lower.rend(); ++s) {
      h += truth::bar_stretched(s->L, s->w, 1 / s->EA, below);
      below += s->w * s->L;
    }
    h += truth::bar_stretched(x, 0.1, 1 / 2.0e4, below);
    EXPECT_NEAR(h, 1000.0, 1e-3);
  }
}

// The abort question's answer belongs to the solver: the case record's answer
// word keeps its value and only element 1's length may ever change.
TEST_F(TendonLength, AbortAnswerLeavesTheCaseAnswerWord) {
  setup({{400, 0.1, 2.0e4}}, 300, 3);
  lcase::LBACK() = 5;
  answers("A\n");
  TENDNDP(1);
  EXPECT_EQ(lcase::LBACK(), 5);
  EXPECT_EQ(lcase::SLEN(1)[0], 400.0f);
}

// Rigid type whose lower elements nearly fill the span: element 1 is the span
// minus their exact total (the lengths summed without 4-byte rounding).
TEST_F(TendonLength, RigidLengthUsesTheExactLowerTotal) {
  std::vector<Segment> line{{10, 0.1, 0}};
  for (int i = 0; i < 24; ++i) line.push_back({41.666, 0.1, 0});
  setup(line, 300);
  double exact = 0;  // float lengths of similar size add exactly in 8 bytes
  for (int i = 1; i < 25; ++i) exact += lcase::SLEN(1)[i];
  answers("\n");
  TENDNDP(1);
  EXPECT_EQ(lcase::SLEN(1)[0], static_cast<float>(1000.0 - exact));
}

// A line type without a numbered line has no fairlead and no pretension:
// reported, nothing changed, the session goes on.
TEST_F(TendonLength, TypeWithoutLineIsReported) {
  setup({{400, 0.1, 2.0e4}}, 300);
  lcase::LINTYP(1, 1) = 0;
  answers("\n");
  EXPECT_EQ(stop_status([] { TENDNDP(1); }), -1);
  EXPECT_EQ(lcase::SLEN(1)[0], 400.0f);
  EXPECT_EQ(screen(),
            "\n ++> No line number is given for this line type; nothing computed\n\n"
            " Press <Return> to Continue...\n\n");
}

}  // namespace
