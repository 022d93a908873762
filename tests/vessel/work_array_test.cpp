// The work array's fixed partition, its views and the index routines.
#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>

#include "vessel/vessel_work.h"
#include "vessel/wave_grid.h"

namespace {

class WorkArray : public ::testing::Test {
 protected:
  void SetUp() override {
    reset_vessel_work();
    set_work_layout(himem());
  }
};

TEST_F(WorkArray, PartitionHasItsFixedLocations) {
  const HimemRecord& h = himem();
  EXPECT_EQ(h.LCNSG, 1);
  EXPECT_EQ(h.LCNSWY, 101);
  EXPECT_EQ(h.LCNHV, 201);
  EXPECT_EQ(h.LCNROL, 301);
  EXPECT_EQ(h.LCNPIT, 401);
  EXPECT_EQ(h.LCNYAW, 501);
  EXPECT_EQ(h.LCNW, 1201);
  EXPECT_EQ(h.LCNMOT, 4965);
  EXPECT_EQ(h.LCNACC, 7629);
  EXPECT_EQ(h.LCNDSP, 603033);
  EXPECT_EQ(h.LCNWV, 801509);
  EXPECT_EQ(h.LACRAO, 801533);
  EXPECT_EQ(h.NXTFRE, 802333);
  EXPECT_EQ(h.NHTNHD, 222);
  EXPECT_EQ(h.MAXDIF, 2664);
  EXPECT_EQ(h.NHTNHD_TOT, 312);
  // The hinge arrays of a two-point group reach 100 words past NXTFRE; they must exist.
  EXPECT_GE(kRldumSize, h.LACRAO + 9 * h.NARRAY - 1);
}

TEST_F(WorkArray, RealViewPairsTheComplexValues) {
  HimemRecord& h = himem();
  h.cx(7) = {3.0f, -4.0f};
  EXPECT_EQ(h.rl(13), 3.0f);
  EXPECT_EQ(h.rl(14), -4.0f);
  h.rl(2 * 424151) = 9.0f;  // the last real is the imaginary part of the last value
  EXPECT_EQ(h.cx(424151).imag(), 9.0f);
  h.cx(201) = {1.5f, 2.5f};
  EXPECT_EQ(h.HVRAO()[0], std::complex<float>(1.5f, 2.5f));
  EXPECT_EQ(h.response(3).data(), h.HVRAO().data());
  EXPECT_EQ(h.YWRAO().data(), &h.cx(501));
}

TEST_F(WorkArray, IndexWordsOfAFrequency) {
  HimemRecord& h = himem();
  h.IW = 1;
  INDXUP();
  EXPECT_EQ(h.LSG, 1);
  EXPECT_EQ(h.LW, 1201);
  h.IW = 100;
  INDXUP();
  EXPECT_EQ(h.IWM, 99);
  EXPECT_EQ(h.LYA, 600);
  EXPECT_EQ(h.LW2, 1500);
  EXPECT_EQ(h.LWK, 1400);
  EXPECT_EQ(h.LHV, 300);
  EXPECT_EQ(h.LPT, 500);
  EXPECT_EQ(h.LRL, 400);
  EXPECT_EQ(h.LSW, 200);
}

TEST_F(WorkArray, PointTableEntryOfTheLastPoint) {
  const HimemRecord& h = himem();
  // Height 6, heading 37, point 149, component z: the last pair of a point table.
  EXPECT_EQ(LOCAT1(h.NHTNHD, h.MAXHT, 37, 6, 149, 3, h.LCNDSP), h.LCNDSP + 198466);
  // Point p, component c is column 3(p - 1) + c of the entry rule.
  for (int p : {1, 2, 77, 149})
    for (int c = 1; c <= 3; ++c)
      for (int ihd : {1, 5, 37})
        for (int iht : {1, 4, 6}) {
          const int col = 3 * (p - 1) + c;
          EXPECT_EQ(LOCAT1(h.NHTNHD, h.MAXHT, ihd, iht, p, c, h.LCNACC),
                    h.LCNACC + 2 * ((iht - 1) + h.MAXHT * (ihd - 1) + h.NHTNHD * (col - 1)));
        }
}

TEST_F(WorkArray, ClearingSetsEveryWordToZero) {
  HimemRecord& h = himem();
  h.GMT = 3.0f;
  h.RAOANG[499] = 1.0f;
  h.cx(424151) = {1.0f, 1.0f};
  clear_vessel_work();
  EXPECT_EQ(h.GMT, 0.0f);
  EXPECT_EQ(h.RAOANG[499], 0.0f);
  EXPECT_EQ(h.cx(424151), std::complex<float>(0.0f, 0.0f));
  EXPECT_EQ(h.LCNW, 0);
}

// Every word of the record, scanned: the number of words that are not zero.
std::size_t nonzero_words(const HimemRecord& h) {
  const auto* w = reinterpret_cast<const std::uint32_t*>(&h);
  std::size_t n = 0;
  for (std::size_t i = 0; i < kHimemWords; ++i) n += w[i] != 0u ? 1 : 0;
  return n;
}

TEST_F(WorkArray, ClearingAfterScatteredWritesLeavesNoWordSet) {
  HimemRecord& h = himem();
  auto* w = reinterpret_cast<std::uint32_t*>(&h);
  const std::size_t table_from = (offsetof(HimemRecord, CXDUM) + 4 * std::size_t(kLcnAcc - 1)) / 4;
  const std::size_t table_to = (offsetof(HimemRecord, CXDUM) + 4 * std::size_t(kLcnSig - 1)) / 4;
  for (int round = 1; round <= 3; ++round) {
    std::size_t written = 0;
    // Outside the point tables: words either side of every page boundary,
    // the first and last words and the header words.
    for (std::size_t b = 1024; b < kHimemWords; b += 1024) {
      for (std::size_t at : {b - 1, b}) {
        if (at >= table_from && at < table_to) continue;
        w[at] = 0xFFFFFFFFu;
        ++written;
      }
    }
    w[0] = 1u;
    w[kHimemWords - 1] = 2u;
    h.IW = 7;
    // In the point tables, through the marks: the first and last word of each
    // table, a stride through them, and single words far apart in one table.
    for (int tbl = 0; tbl < 4; ++tbl) {
      const int first = kLcnAcc + tbl * kPointTable, last = first + kPointTable - 1;
      for (int j : {first, last, first + 4099 * round, last - 777 * round}) {
        mark_point_table_word(j);
        h.rl(j) = static_cast<float>(round);
        ++written;
      }
    }
    mark_point_table_word(kLcnHng + 5);
    h.rl(kLcnHng + 5) += 3.0f;
    ASSERT_GE(nonzero_words(h), written);
    clear_vessel_work();
    EXPECT_EQ(nonzero_words(h), 0u) << "round " << round;
  }
  // A mark outside the tables is harmless; a clean record stays clean and writable.
  mark_point_table_word(kLcnMot);
  mark_point_table_word(kLcnSig);
  clear_vessel_work();
  EXPECT_EQ(nonzero_words(h), 0u);
  h.cx(1000) = {2.0f, 3.0f};
  EXPECT_EQ(h.rl(1999), 2.0f);
  EXPECT_EQ(nonzero_words(h), 2u);
}

TEST(WaveGrid, SecondNameOfTheWaterWeight) {
  reset_wave_grid();
  wavcom().RANCOF = 1.025f;
  EXPECT_EQ(wavcom().DWATRP(), 1.025f);
  EXPECT_EQ(&wavcom().DWATRP(), &wavcom().RANCOF);
}

}  // namespace
