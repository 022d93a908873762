/*
 * Checks that the named accessors and the table cells share storage in both directions, and that a
 * reset restores start values in the single record that qdynam_context() hands out.
 */
#include "lowfreq/qdynam_context.h"

#include <gtest/gtest.h>

TEST(QdynamContext, NamedDampingValuesAreTheTableCells) {
  reset_qdynam_context();
  QdynamContext& q = qdynam_context();
  q.CYCrnt() = 3.0f;
  q.CZUs_2() = 5.0f;
  q.CRHlsq() = 7.0f;
  EXPECT_EQ(q.CDAMP(2, dsrc::kCurrent), 3.0f);
  EXPECT_EQ(q.CDAMP(3, dsrc::kAux1 + 1), 5.0f);
  EXPECT_EQ(q.CDAMP(1, dsrc::kHullSquare), 7.0f);
  q.SSWDG4_2() = 2.0f;
  EXPECT_EQ(q.SSWDG_2[4], 2.0f);
  q.CPUs_3() = 1.0f;
  EXPECT_EQ(q.CRPH[12].CP, 1.0f);
}

TEST(QdynamContext, ResetRestoresTheStartValues) {
  QdynamContext& q = qdynam_context();
  q.ENV_CDAMP[4][1] = 9.0f;
  q.SPMARM2 = 4.0f;
  q.LEVELS_KEPT = true;
  reset_qdynam_context();
  EXPECT_EQ(q.ENV_CDAMP[4][1], 0.0f);
  // This start value is one, so merely zeroing the record would fail here.
  EXPECT_EQ(q.SPMARM2, 1.0f);
  EXPECT_FALSE(q.LEVELS_KEPT);
}
