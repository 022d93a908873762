// The span of the next attempt of a run whose fairleads leave the line
// tables' span, and the words of the finding when no attempt can hold them.
#include "app/span_attempts.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace span_attempts_test {

// The span a fairlead needs grows by its growth with a quarter in hand, at
// least doubled, rounded up to the hundredth; a growth that overflows the
// numbers asks an infinite span, which the finding does not print.
TEST(SpanAttempts, TheSpanNeededAndItsWords) {
  EXPECT_EQ(needed_span(10.0f, 1.5f), 20.0f);      // doubled
  EXPECT_EQ(needed_span(10.0f, 4.0f), 50.0f);      // 1.25 x 4 x 10
  EXPECT_EQ(needed_span(10.0f, 1.9001f), 23.76f);  // 23.75125 up to the hundredth
  const float wider = needed_span(100.0f, 3.0e36f);
  EXPECT_TRUE(std::isinf(wider));
  EXPECT_EQ(span_needed_text(needed_span(10.0f, 4.0f), " m"), "a span of at least   50.00 m is needed.");
  EXPECT_EQ(span_needed_text(wider, " m"), "the fairlead lies beyond any span the tables can take.");
}

// The next attempt's span: doubled while doubling holds the growth with a
// quarter in hand (up to 1.6), beyond it the doubled span times the square
// of the growth over 1.6 (which passes the quarter in hand from there on);
// no wider than the widest span granted while that holds the fairlead with
// a quarter in hand (a doubling that would pass it takes the grant
// instead), and never narrower than what holds it.
TEST(SpanAttempts, TheNextSpanTakesTheSquareOfAGrowthBeyondDoublingWithinTheGrant) {
  const struct {
    float span, growth, most, next;
  } cases[] = {
      {10.0f, 1.5f, 1000.0f, 20.0f},    // doubled
      {10.0f, 1.6f, 1000.0f, 20.0f},    // where the square takes over: doubled either way
      {10.0f, 2.0f, 1000.0f, 31.25f},   // 20 x (2 / 1.6)^2, against 25 with a quarter in hand
      {10.0f, 4.0f, 1000.0f, 125.0f},   // 20 x 2.5^2
      {10.0f, 4.0f, 80.0f, 80.0f},      // capped at the widest span
      {10.0f, 4.0f, 80.004f, 80.0f},    // capped below it, to the hundredth
      {30.0f, 1.2f, 45.0f, 45.0f},      // a doubling past the grant takes the grant
      {10.0f, 4.0f, 40.0f, 50.0f},      // what holds the fairlead passes the grant: the finding follows
      {0.48f, 1.85457f, 45.0f, 1.29f},  // 1.2896 up to the hundredth
  };
  for (const auto& c : cases) {
    const float next = next_span(c.span, c.growth, c.most);
    EXPECT_FLOAT_EQ(next, c.next) << c.span << " grown by " << c.growth << " within " << c.most;
    EXPECT_GE(next, 1.25f * c.growth * c.span) << c.span << " grown by " << c.growth;
  }
  EXPECT_TRUE(std::isinf(next_span(100.0f, 3.0e36f, 45.0f)));
}

}  // namespace span_attempts_test
