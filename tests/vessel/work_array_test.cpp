// The work array's fixed partition, its views and the index routines.
#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <vector>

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

// RLDUM word j as a word of the record.
std::size_t record_word(int j) { return himem_detail::rl_offset(j) / 4; }

// Every way of writing the record, each with writes either side of page
// boundaries: whatever a writer changes, the next clear (which rewrites only
// marked pages) finds and clears.
struct Writer {
  const char* name;
  void (*write)(HimemRecord& h, int round);
};
const Writer kWriters[] = {
    {"scalars and tables by name",
     [](HimemRecord& h, int r) {
       h.HMAS0 = 1.0f;
       h.EVKMT = static_cast<float>(r);
       h.IRAN[36] = r;
       h.LRAO[0] = r;
       h.RAOANG[499] = 1.0f;
       h.PSD[99] = 2.0f;
       h.IUNX = 7;
       set_work_layout(h);
     }},
    {"INTGFL through intgfl()",
     [](HimemRecord& h, int r) {
       h.intgfl(1, 1) = r;
       h.intgfl(500, 37) = r;
       for (int ih = 1; ih <= 37; ih += 3) h.intgfl(1 + (97 * ih * r) % 500, ih) = -1;
     }},
    {"RLDUM words through rl()",
     [](HimemRecord& h, int r) {
       // The words either side of every page boundary but in the point tables.
       for (std::size_t b = 1024; b < kHimemWords; b += 1024)
         for (std::size_t w : {b - 1, b}) {
           if (w < record_word(1)) continue;
           const int j = static_cast<int>(w - record_word(1)) + 1;
           if (j >= kLcnAcc && j < kLcnSig) continue;
           h.rl(j) = static_cast<float>(r);
         }
       h.rl(1) = 1.0f;
       h.rl(kRldumSize) = 2.0f;
       h.rl(kRldumSize - 1) += 1.0f;
     }},
    {"CXDUM values through cx()",
     [](HimemRecord& h, int r) {
       // A value that straddles a page boundary, the first and the last value.
       const int j = static_cast<int>((8 * 4096 - offsetof(HimemRecord, CXDUM)) / 8) + 1;
       ASSERT_EQ((offsetof(HimemRecord, CXDUM) + 8 * std::size_t(j - 1) + 4) % 4096, 0u);
       h.cx(j) = {1.0f, static_cast<float>(r)};
       h.cx(1) = {0.0f, 1.0f};
       h.cx(kCxdumSize) = {static_cast<float>(r), 0.0f};
     }},
    {"a span through rl_span()",
     [](HimemRecord& h, int r) {
       const std::span<float> s = h.rl_span(kLcnSig + 17 * r, 3000);
       for (float& v : s) v = 1.0f;
       const std::span<float> free = h.rl_span(kNxtFre, kRldumSize - kNxtFre + 1);
       free[free.size() - 1] = 1.0f;
       free[5000] = 1.0f;
     }},
    {"a response view",
     [](HimemRecord& h, int r) {
       for (int d = 1; d <= 6; ++d) h.response(d)[99] = {1.0f, static_cast<float>(r)};
       h.YWRAO()[0] = {1.0f, 1.0f};
     }},
    {"the point tables with their marks",
     [](HimemRecord& h, int r) {
       for (int tbl = 0; tbl < 4; ++tbl) {
         const int first = kLcnAcc + tbl * kPointTable, last = first + kPointTable - 1;
         for (int j : {first, last, first + 4099 * r, last - 777 * r}) {
           mark_point_table_word(j);
           h.rl(j) = static_cast<float>(r);
         }
       }
       mark_point_table_word(kLcnHng + 5);
       h.rl(kLcnHng + 5) += 3.0f;
     }},
    {"bytes through write_vessel_work_bytes()",
     [](HimemRecord&, int r) {
       static const std::vector<unsigned char> ones(3 * 4096 + 12, 0xA5);
       write_vessel_work_bytes(0, ones.data(), 100);
       write_vessel_work_bytes(4096 * std::size_t(100 + r) - 6, ones.data(), ones.size());
       write_vessel_work_bytes(sizeof(HimemRecord) - 4, ones.data(), 4);
     }},
};

TEST_F(WorkArray, ClearingFindsWhatEveryWriterChanged) {
  HimemRecord& h = himem();
  for (const Writer& w : kWriters) {
    for (int round = 1; round <= 3; ++round) {
      w.write(h, round);
      ASSERT_GT(nonzero_words(h), 0u) << w.name;
      clear_vessel_work();
      EXPECT_EQ(nonzero_words(h), 0u) << w.name << ", round " << round;
    }
  }
  // All of them at once, then the test reset.
  for (const Writer& w : kWriters) w.write(h, 2);
  clear_vessel_work();
  EXPECT_EQ(nonzero_words(h), 0u);
  for (const Writer& w : kWriters) w.write(h, 3);
  reset_vessel_work();
  EXPECT_EQ(nonzero_words(h), 0u);
  // Every byte written, the reset (which hands the record's pages back) clears
  // them all, and the record is written and cleared as before.
  for (int round = 0; round < 2; ++round) {
    const std::vector<unsigned char> all(sizeof(HimemRecord), 0x5A);
    write_vessel_work_bytes(0, all.data(), all.size());
    ASSERT_EQ(nonzero_words(h), kHimemWords);
    reset_vessel_work();
    EXPECT_EQ(nonzero_words(h), 0u);
  }
  // The pages handed back read as the record's image at program start: that
  // image is all zero.
  EXPECT_EQ(nonzero_words(*std::make_unique<HimemRecord>()), 0u);
  // A mark outside the tables is harmless; a clean record stays clean and writable.
  mark_point_table_word(kLcnMot);
  mark_point_table_word(kLcnSig);
  clear_vessel_work();
  EXPECT_EQ(nonzero_words(h), 0u);
  EXPECT_TRUE(himem_detail::all_zero());
  h.cx(1000) = {2.0f, 3.0f};
  EXPECT_EQ(h.rl(1999), 2.0f);
  EXPECT_EQ(nonzero_words(h), 2u);
  EXPECT_FALSE(himem_detail::all_zero());
}

// Reading through a const record marks nothing: a clear after reads alone
// rewrites the named words only.
TEST_F(WorkArray, ReadingMarksNoPage) {
  clear_vessel_work();
  const HimemRecord& h = himem();
  float sum = h.rl(5000) + h.cx(300).real() + h.rl_span(kLcnSig, 100)[99] + h.response(4)[7].imag() +
              static_cast<float>(h.intgfl(3, 4));
  EXPECT_EQ(sum, 0.0f);
  for (unsigned char m : himem_detail::written_pages) EXPECT_EQ(m, 0);
  himem().rl(5000) = 1.0f;
  int marked = 0;
  for (unsigned char m : himem_detail::written_pages) marked += m;
  EXPECT_EQ(marked, 1);
}

TEST(WaveGrid, SecondNameOfTheWaterWeight) {
  reset_wave_grid();
  wavcom().RANCOF = 1.025f;
  EXPECT_EQ(wavcom().DWATRP(), 1.025f);
  EXPECT_EQ(&wavcom().DWATRP(), &wavcom().RANCOF);
}

}  // namespace
