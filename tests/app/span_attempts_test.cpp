// The span of the next attempt of a run whose fairleads leave the line
// tables' span, and the words of the finding when no attempt can hold them.
#include "app/span_attempts.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace span_attempts_test {

// The span grows by the fairlead's growth with a quarter in hand, at least
// doubled, rounded up to the hundredth; a growth that overflows the numbers
// asks an infinite span, which the finding does not print.
TEST(SpanAttempts, TheNextSpanAndTheSpanNeededInWords) {
  EXPECT_EQ(next_span(10.0f, 1.5f), 20.0f);       // doubled
  EXPECT_EQ(next_span(10.0f, 4.0f), 50.0f);       // 1.25 x 4 x 10
  EXPECT_EQ(next_span(10.0f, 1.9001f), 23.76f);  // 23.75125 up to the hundredth
  const float wider = next_span(100.0f, 3.0e36f);
  EXPECT_TRUE(std::isinf(wider));
  EXPECT_EQ(span_needed_text(next_span(10.0f, 4.0f), " m"), "a span of at least   50.00 m is needed.");
  EXPECT_EQ(span_needed_text(wider, " m"), "the fairlead lies beyond any span the tables can take.");
}

}  // namespace span_attempts_test
