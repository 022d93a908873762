// A planted order dependence: SUITE.Second passes only when SUITE.First has
// run before it in the same program.
#pragma once
#include <gtest/gtest.h>

#define QUELDA_ORDER_PROBE(SUITE)                                                           \
  bool SUITE##_first_ran = false;                                                           \
  TEST(SUITE, First) { SUITE##_first_ran = true; }                                          \
  TEST(SUITE, Second) { EXPECT_TRUE(SUITE##_first_ran) << #SUITE ".Second ran before First"; }
