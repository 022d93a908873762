// The tendon length solver against the hanging elastic bar.
#include <gtest/gtest.h>

#include <cmath>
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
// for element 1: no sign change, bounds error, the case unchanged.
TEST_F(TendonLength, OverstretchedLowerElementsAreABoundsError) {
  setup({{400, 0.01, 1500}, {900, 0.01, 1500}}, 300);
  answers("\n");
  TENDNDP(1);
  EXPECT_EQ(lcase::SLEN(1)[0], 400.0f);
  // The record is one blank column and then the message text.
  EXPECT_EQ(screen(), "  ++> Bounds error in TENDON \n\n Press <Return> to Continue...\n\n");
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
