// The re-layout of 50-line images, checked word by word against the member
// table of the two layouts: every word of a 50-line image is tagged with its
// own word number, converted, and looked up where the 150-line layout keeps
// that member index.
#include <gtest/gtest.h>

#include <cstdint>
#include <set>
#include <string>
#include <vector>

#include "session/relayout.h"

namespace {

struct Member {
  const char* name;
  int old_start;
  std::vector<int> old_dims;  // empty extent 0 = absent in the 50-line layout
  int new_start;
  std::vector<int> new_dims;
  int words_per_entry;
};

int count(const std::vector<int>& d) {
  int n = 1;
  for (int x : d) n *= x;
  return n;
}

// Members whose shape differs between the layouts (word numbers from 1).
const std::vector<Member>& members() {
  static const std::vector<Member> m = {
      {"RTPCM2", 500, {0}, 500, {200}, 1},
      {"ITPCM6", 600, {4}, 800, {104}, 1},
      {"RACC", 605, {3, 49}, 905, {3, 149}, 1},
      {"TOPCOM_LAST", 1387, {0}, 1987, {1}, 1},
      {"IBUOY", 1387, {1}, 1988, {1}, 1},
      {"BTPCM6", 1433, {4}, 2034, {104}, 1},
      {"BRACC", 1438, {3, 49}, 2139, {3, 149}, 1},
      {"DOHINGE+spares", 4017, {9}, 5018, {109}, 1},
      {"STRESS_STRAIN_FILE", 4026, {50}, 5127, {150}, 1},
      {"ANCTYP", 4076, {50}, 5277, {150}, 1},
      {"LINTYP", 4126, {51, 50}, 5427, {151, 150}, 1},
      {"NLINE", 6676, {50}, 28077, {150}, 1},
      {"NELEM", 6728, {50}, 28229, {150}, 1},
      {"IDYNEV", 6783, {50}, 28384, {150}, 1},
      {"SCOMP", 6881, {10, 50}, 28582, {25, 150}, 2},
      {"SLEN", 7881, {10, 50}, 36082, {25, 150}, 1},
      {"DIAM", 8381, {10, 50}, 39832, {25, 150}, 1},
      {"WETWT", 8881, {10, 50}, 43582, {25, 150}, 1},
      {"ALPHA", 9381, {3, 10, 50}, 47332, {3, 25, 150}, 1},
      {"TBRK", 10881, {10, 50}, 58582, {25, 150}, 1},
      {"HTENS", 11381, {50}, 62332, {150}, 1},
      {"RFLD", 11431, {3, 50}, 62482, {3, 150}, 1},
      {"COFMST", 11581, {10, 50}, 62932, {25, 150}, 1},
      {"COFDMT", 12081, {10, 50}, 66682, {25, 150}, 1},
      {"DRYWT", 12581, {10, 50}, 70432, {25, 150}, 1},
      {"MOORDUMMY", 13081, {10, 50}, 74182, {25, 150}, 1},
      {"ANGDEP", 13581, {50}, 77932, {150}, 1},
      {"ANCHGT", 13631, {50}, 78082, {150}, 1},
      {"BOTFRC", 13685, {50}, 78236, {150}, 1},
      {"DUMCOM", 13766, {17}, 78417, {217}, 1},
      {"MORCOM_LAST0/LAST", 13783, {2}, 78634, {2}, 1},
  };
  return m;
}

// Where the 150-line layout keeps word `w` of a 50-line image.
int new_position(int w) {
  const auto& ms = members();
  int prev_old_end = 1, prev_new_end = 1;  // first word after the previous member
  for (const auto& m : ms) {
    const int old_words = count(m.old_dims) * m.words_per_entry;
    if (w < m.old_start) return prev_new_end + (w - prev_old_end);  // in the gap before m
    if (w < m.old_start + old_words) {
      int off = w - m.old_start;
      const int within = off % m.words_per_entry;
      int entry = off / m.words_per_entry;
      int pos = 0, stride = 1;
      for (std::size_t d = 0; d < m.old_dims.size(); ++d) {
        const int idx = entry % m.old_dims[d];
        entry /= m.old_dims[d];
        pos += idx * stride;
        stride *= m.new_dims[d];
      }
      return m.new_start + pos * m.words_per_entry + within;
    }
    prev_old_end = m.old_start + old_words;
    prev_new_end = m.new_start + count(m.new_dims) * m.words_per_entry;
  }
  return -1;  // beyond the 50-line data
}

std::vector<std::int32_t> tagged_image(int simtyp) {
  std::vector<std::int32_t> img(kImageWords);
  for (int i = 1; i <= kImageWords; ++i) img[i - 1] = i;
  img[1] = simtyp;
  return img;
}

}  // namespace

TEST(Relayout, GapsBetweenMembersHaveTheSameLengthInBothLayouts) {
  const auto& ms = members();
  for (std::size_t i = 1; i < ms.size(); ++i) {
    const auto& a = ms[i - 1];
    const auto& b = ms[i];
    const int old_gap = b.old_start - (a.old_start + count(a.old_dims) * a.words_per_entry);
    const int new_gap = b.new_start - (a.new_start + count(a.new_dims) * a.words_per_entry);
    EXPECT_EQ(old_gap, new_gap) << a.name << " .. " << b.name;
  }
  EXPECT_EQ(ms.back().new_start + 1, kImageWords);
}

TEST(Relayout, EveryWordOfATensionLegImageLandsWhereTheNewLayoutKeepsIt) {
  auto img = tagged_image(14);
  UPDATE_TO_149(5.0f, kImageWords, img);
  std::vector<char> is_image(kImageWords + 1, 0);
  for (int w = 1; w <= kOldLayoutWords; ++w) {
    const int p = new_position(w);
    ASSERT_GE(p, 1) << w;
    ASSERT_LE(p, kImageWords) << w;
    is_image[p] = 1;
    const std::int32_t expect = (w == 2) ? 14 : w;
    ASSERT_EQ(img[p - 1], expect) << "old word " << w << " expected at " << p;
  }
  for (int p = 1; p <= kImageWords; ++p) {
    if (is_image[p]) continue;
    if (p == 1987) {
      EXPECT_EQ(img[p - 1], 1387) << "TOPCOM_LAST holds a copy of IBUOY";
    } else {
      ASSERT_EQ(img[p - 1], 0) << "word " << p << " only the new layout has";
    }
  }
}

TEST(Relayout, NamedEdgeCases) {
  auto img = tagged_image(14);
  UPDATE_TO_149(5.0f, kImageWords, img);
  auto at = [&](int w) { return img[w - 1]; };
  // Line type 1 keeps elements 1..10 of SLEN, 11..25 read 0; type 51 reads 0.
  EXPECT_EQ(at(36082), 7881);
  EXPECT_EQ(at(36082 + 9), 7890);
  EXPECT_EQ(at(36082 + 10), 0);
  EXPECT_EQ(at(36082 + 25), 7891);  // type 2 element 1
  EXPECT_EQ(at(36082 + 25 * 49 + 9), 7881 + 10 * 49 + 9);
  EXPECT_EQ(at(36082 + 25 * 50), 0);
  // NLINE 51..150 read 0; the end markers are the last two words.
  EXPECT_EQ(at(28077 + 49), 6676 + 49);
  EXPECT_EQ(at(28077 + 50), 0);
  EXPECT_EQ(at(78634), 13783);
  EXPECT_EQ(at(78635), 13784);
  // Report points 1..49 keep their coordinates, 50..149 read 0.
  EXPECT_EQ(at(905 + 3 * 48 + 2), 605 + 3 * 48 + 2);
  EXPECT_EQ(at(905 + 3 * 49), 0);
  EXPECT_EQ(at(2139 + 3 * 48), 1438 + 3 * 48);
  EXPECT_EQ(at(2139 + 3 * 148 + 2), 0);
  // SCOMP element 11 of type 1 is NUL-filled (two words).
  EXPECT_EQ(at(28582 + 20), 0);
  EXPECT_EQ(at(28582 + 21), 0);
  EXPECT_EQ(at(28582 + 19), 6881 + 19);
}

TEST(Relayout, DataBeyondTheOldImageDoNotSurvive) {
  auto img = tagged_image(14);
  UPDATE_TO_149(5.0f, kImageWords, img);
  for (int p = 1; p <= kImageWords; ++p) ASSERT_LE(img[p - 1], kOldLayoutWords) << p;
}

TEST(Relayout, ShortImagesOfOtherCaseTypesStopAtTheirSegmentEnd) {
  struct Case {
    int simtyp;
    int segment_end;  // last 150-line word that holds re-laid data
    int shift_after;  // how far the rest has moved
  };
  for (const Case c : {Case{1, 1987, 601}, Case{4, 1987, 601}, Case{11, 1987, 601}, Case{3, 4975, 1001},
                       Case{16, 4975, 1001}}) {
    auto img = tagged_image(c.simtyp);
    UPDATE_TO_149(5.0f, kImageWords, img);
    for (int w = 1; w <= kOldLayoutWords; ++w) {
      const int p = new_position(w);
      if (p > c.segment_end) break;
      if (w == 2) continue;
      ASSERT_EQ(img[p - 1], w) << "type " << c.simtyp << " word " << w;
    }
    // Beyond the segment the old words moved as one block, not re-laid.
    const int old_after = c.segment_end + 1 - c.shift_after;
    EXPECT_EQ(img[c.segment_end], old_after) << "type " << c.simtyp;
    EXPECT_EQ(img[kImageWords - 1], kImageWords - c.shift_after) << "type " << c.simtyp;
  }
}
