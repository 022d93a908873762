#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "support/console_fixture.h"
#include "sysutl/files.h"
#include "sysutl/held_files.h"
#include "vessel/motion_file.h"
#include "support/point_records.h"
#include "support/same_files.h"

namespace {

using MotionFileTest = qtest::ConsoleTest;
using motion_file::cfloat;
namespace mf = motion_file;

TEST_F(MotionFileTest, RecordsRoundTripInWriterOrderAndSize) {
  ZQOPEN("FAIRMOT", 0, 0, 0, 13, "TEST", 6, 5);
  mf::write_file_header(13, 1);
  mf::write_heading_record(13, {45.5f, true});
  mf::write_heading_header(13, {3, 1, 0, 1, 0.7853982f});
  mf::PointRecord p{{1, 2}, {3, 4}, {5, 6}, {7, 8}, {9, 10}, {11, 12}, {13, 14}, {15, 16}, {-17, 18}};
  qtest::write_point_record(13, p);
  mf::write_sea_state(13, {1, 2, 3, 4, 5, 6, 7});
  mf::write_stat_pair(13, 0.5f, -0.25f);
  HCLOSE(13, "FAIRMOT", "TEST", 6);

  const std::string bytes = qtest::slurp("FAIRMOT");
  EXPECT_EQ(bytes.size(), 4u * (1 + 2 + 5 + 18 + 7 + 2));
  EXPECT_EQ(bytes.substr(0, 4), std::string("\x00\x00\x00\x01", 4));
  EXPECT_EQ(bytes.substr(8, 4), std::string("\x00\x00\x00\x01", 4));  // LRAO true is 1
  // 45.5 = 0x42360000, written most significant byte first.
  EXPECT_EQ(bytes.substr(4, 4), std::string("\x42\x36\x00\x00", 4));
  // Every word of the point record (after the 1 + 2 + 5 words before it) is
  // its REAL4, most significant byte first: 1, 2, ..., 16, -17, 18.
  for (int k = 0; k < 18; ++k) {
    const float v = k == 16 ? -17.0f : static_cast<float>(k + 1);
    const std::uint32_t u = std::bit_cast<std::uint32_t>(v);
    const char want[4] = {static_cast<char>(u >> 24), static_cast<char>(u >> 16), static_cast<char>(u >> 8),
                          static_cast<char>(u)};
    EXPECT_EQ(bytes.substr(32 + 4 * k, 4), std::string(want, 4)) << k;
  }

  ZQOPEN("FAIRMOT", 0, 1, 0, 10, "TEST", 6, 5);
  std::int32_t nrao = 0;
  ASSERT_TRUE(mf::read_file_header(10, nrao));
  EXPECT_EQ(nrao, 1);
  mf::HeadingRecord h;
  ASSERT_TRUE(mf::read_heading_record(10, h));
  EXPECT_EQ(h.RAOANG, 45.5f);
  EXPECT_TRUE(h.LRAO);
  mf::HeadingHeader hh;
  ASSERT_TRUE(mf::read_heading_header(10, hh));
  EXPECT_EQ(hh.NRAO, 3);
  EXPECT_EQ(hh.ISWLFG, 1);
  EXPECT_EQ(hh.ISWLFG2, 0);
  EXPECT_EQ(hh.IRANFG, 1);
  EXPECT_EQ(hh.TMPANG, 0.7853982f);
  mf::PointRecord q;
  ASSERT_TRUE(mf::read_point_record(10, q));
  EXPECT_EQ(q.CQRX, cfloat(1, 2));
  EXPECT_EQ(q.CYRAOP, cfloat(9, 10));
  EXPECT_EQ(q.CQFLD_Z, cfloat(-17, 18));
  mf::SeaStateRecord s;
  ASSERT_TRUE(mf::read_sea_state(10, s));
  EXPECT_EQ(s.CSEAHT, 1.0f);
  EXPECT_EQ(s.WPTRMS, 7.0f);
  float a = 0, b = 0;
  ASSERT_TRUE(mf::read_stat_pair(10, a, b));
  EXPECT_EQ(a, 0.5f);
  EXPECT_EQ(b, -0.25f);
  EXPECT_FALSE(mf::read_stat_pair(10, a, b));  // end of file
  HCLOSE(10, "FAIRMOT", "TEST", 6);
}

TEST_F(MotionFileTest, ShortRecordIsAReadFailure) {
  ZQOPEN("LINEANG", 0, 0, 0, 10, "TEST", 6, 5);
  mf::write_lineang_header(10, 2);
  mf::write_lineang_record(10, 1.0f, 2.0f);
  HCLOSE(10, "LINEANG", "TEST", 6);
  ZQOPEN("LINEANG", 0, 1, 0, 12, "TEST", 6, 5);
  std::int32_t n = 0;
  ASSERT_TRUE(mf::read_lineang_header(12, n));
  EXPECT_EQ(n, 2);
  float t = 0, a = 0;
  ASSERT_TRUE(mf::read_lineang_record(12, t, a));
  EXPECT_EQ(t, 1.0f);
  EXPECT_EQ(a, 2.0f);
  EXPECT_FALSE(mf::read_lineang_record(12, t, a));
  HCLOSE(12, "LINEANG", "TEST", 6);
}

// Passing over many records lands on the record after them; passing over
// more records than the file holds is a read failure.
TEST_F(MotionFileTest, SkippingPointRecordsCountsWholeRecords) {
  ZQOPEN("FAIRMOT", 0, 0, 0, 13, "TEST", 6, 5);
  for (int k = 0; k < 130; ++k) {
    const float v = static_cast<float>(k);
    qtest::write_point_record(13, {{v, 0}, {0, 0}, {0, 0}, {0, 0}, {0, 0}, {0, 0}, {0, 0}, {0, 0}, {0, -v}});
  }
  HCLOSE(13, "FAIRMOT", "TEST", 6);
  for (long skip : {0L, 1L, 55L, 56L, 57L, 112L, 113L, 129L}) {
    ZQOPEN("FAIRMOT", 0, 1, 0, 10, "TEST", 6, 5);
    ASSERT_TRUE(mf::skip_point_records(10, skip)) << skip;
    mf::PointRecord q;
    ASSERT_TRUE(mf::read_point_record(10, q)) << skip;
    EXPECT_EQ(q.CQRX, cfloat(static_cast<float>(skip), 0.0f));
    EXPECT_EQ(q.CQFLD_Z, cfloat(0.0f, -static_cast<float>(skip)));
    HCLOSE(10, "FAIRMOT", "TEST", 6);
  }
  for (long skip : {131L, 200L}) {
    ZQOPEN("FAIRMOT", 0, 1, 0, 10, "TEST", 6, 5);
    EXPECT_FALSE(mf::skip_point_records(10, skip)) << skip;
    HCLOSE(10, "FAIRMOT", "TEST", 6);
  }
  ZQOPEN("FAIRMOT", 0, 1, 0, 10, "TEST", 6, 5);
  EXPECT_TRUE(mf::skip_point_records(10, 130));
  mf::PointRecord q;
  EXPECT_FALSE(mf::read_point_record(10, q));
  HCLOSE(10, "FAIRMOT", "TEST", 6);
}

// A batch of point and yoke records writes the bytes of the same records
// written one by one (a point record in a batch of its own), in the order
// added, and is empty after each flush.
TEST_F(MotionFileTest, BatchWritesTheBytesOfTheSingleRecordWriters) {
  const mf::PointRecord p{{1, 2}, {3, 4}, {5, 6}, {7, 8}, {9, 10}, {11, 12}, {13, 14}, {15, 16}, {-17, 18}};
  const mf::PointRecord q{{-0.5f, 1e-30f}, {0, 0}, {1, -1}, {2, 3}, {4, 5}, {6, 7}, {8, 9}, {10, 11}, {12, 13}};
  const cfloat y[6] = {{1, -1}, {2, -2}, {3, -3}, {4, -4}, {5, -5}, {6, -6}};
  ZQOPEN("FAIRMOT", 0, 0, 0, 13, "TEST", 6, 5);
  qtest::write_point_record(13, p);
  mf::write_yoke_record(13, y);
  qtest::write_point_record(13, q);
  mf::write_heading_record(13, {1.0f, false});
  qtest::write_point_record(13, q);
  HCLOSE(13, "FAIRMOT", "TEST", 6);
  const std::string single = qtest::slurp("FAIRMOT");

  mf::RecordBatch batch;
  EXPECT_TRUE(batch.empty());
  ZQOPEN("FAIRMOT", 0, 0, 0, 13, "TEST", 6, 5);
  batch.add_point_record(p);
  batch.add_yoke_record(y);
  batch.add_point_record(q);
  EXPECT_FALSE(batch.empty());
  batch.flush(13);
  EXPECT_TRUE(batch.empty());
  mf::write_heading_record(13, {1.0f, false});
  batch.flush(13);  // nothing gathered: nothing written
  batch.add_point_record(q);
  batch.flush(13);
  HCLOSE(13, "FAIRMOT", "TEST", 6);
  const std::string batched = qtest::slurp("FAIRMOT");
  EXPECT_EQ(single.size(), 4u * (18 + 12 + 18 + 2 + 18));
  EXPECT_TRUE(qtest::same_bytes("FAIRMOT", batched, single));
}

// Writes the records of a two-heading file: header, then per heading its
// records and the point records of two lines at three periods.
void write_two_headings(int unit) {
  mf::write_file_header(unit, 2);
  for (int h = 0; h < 2; ++h) {
    mf::write_heading_record(unit, {10.0f * h - 0.5f, h == 1});
    mf::write_heading_header(unit, {2, h, 1 - h, 1, -0.125f * h});
    for (int k = 0; k < 6; ++k) {
      const float v = 1.0f / (3.0f + k + 7.0f * h);
      qtest::write_point_record(unit, {{v, -v}, {2 * v, 0}, {0, v}, {v, v}, {-v, 1}, {1e-30f, v}, {v, 2}, {3, v}, {-v, -2}});
    }
  }
  mf::write_sea_state(unit, {1.5f, 0.25f, 0, 12.0f, 0.01f, 0.02f, 0.03f});
  mf::write_stat_pair(unit, 0.75f, -1.0f / 3.0f);
}

TEST_F(MotionFileTest, HeldFileReadsBackAndIsSavedOnceWithTheBytesOfTheFileWrittenDirectly) {
  // Written straight to disk.
  ZQOPEN("FAIRMOT", 0, 0, 0, 13, "TEST", 6, 5);
  write_two_headings(13);
  HCLOSE(13, "FAIRMOT", "TEST", 6);
  const std::string direct = qtest::slurp("FAIRMOT");
  std::filesystem::remove("FAIRMOT");

  // Held in memory: an earlier writing is replaced, nothing reaches the disk
  // before the end, and a reader takes the records as written.
  mf::hold_working_files();
  ZQOPEN("FAIRMOT", 0, 0, 0, 13, "TEST", 6, 5);
  mf::write_file_header(13, 99);
  mf::write_file_header(13, 98);
  HCLOSE(13, "FAIRMOT", "TEST", 6);
  ZQOPEN("FAIRMOT", 0, 0, 0, 13, "TEST", 6, 5);
  write_two_headings(13);
  HCLOSE(13, "FAIRMOT", "TEST", 6);
  EXPECT_FALSE(std::filesystem::exists("FAIRMOT"));
  EXPECT_TRUE(qio::file_exists("FAIRMOT"));
  for (int pass = 0; pass < 2; ++pass) {
    ZQOPEN("FAIRMOT", 0, 1, 0, 10, "TEST", 6, 5);
    std::int32_t n = 0;
    ASSERT_TRUE(mf::read_file_header(10, n));
    EXPECT_EQ(n, 2);
    mf::HeadingRecord h;
    mf::HeadingHeader hh;
    ASSERT_TRUE(mf::read_heading_record(10, h));
    ASSERT_TRUE(mf::read_heading_header(10, hh));
    EXPECT_EQ(h.RAOANG, -0.5f);
    EXPECT_FALSE(h.LRAO);
    EXPECT_EQ(hh.ISWLFG2, 1);
    ASSERT_TRUE(mf::skip_point_records(10, 5));
    mf::PointRecord q;
    ASSERT_TRUE(mf::read_point_record(10, q));
    EXPECT_EQ(q.CQRX, cfloat(1.0f / 8.0f, -1.0f / 8.0f));
    EXPECT_EQ(q.CPRAOP, cfloat(1e-30f, 1.0f / 8.0f));
    ASSERT_TRUE(mf::read_heading_record(10, h));
    ASSERT_TRUE(mf::read_heading_header(10, hh));
    EXPECT_EQ(h.RAOANG, 9.5f);
    EXPECT_TRUE(h.LRAO);
    EXPECT_EQ(hh.TMPANG, -0.125f);
    ASSERT_TRUE(mf::skip_point_records(10, 6));
    mf::SeaStateRecord s;
    ASSERT_TRUE(mf::read_sea_state(10, s));
    EXPECT_EQ(s.TPEAK, 12.0f);
    float a = 0, b = 0;
    ASSERT_TRUE(mf::read_stat_pair(10, a, b));
    EXPECT_EQ(b, -1.0f / 3.0f);
    EXPECT_FALSE(mf::read_stat_pair(10, a, b));
    HCLOSE(10, "FAIRMOT", "TEST", 6);
  }
  qio::close_all();
  EXPECT_TRUE(qtest::same_bytes("FAIRMOT", qtest::slurp("FAIRMOT"), direct));
  EXPECT_EQ(direct.size(), 4u * (1 + 2 * (2 + 5 + 6 * 18) + 7 + 2));
}

// Point records made on demand from their index, as the point-motion step's
// usual case makes them from the responses.
class MadeRecords final : public mf::PointBlock {
 public:
  explicit MadeRecords(std::size_t n) : PointBlock(n) {}
  mf::PointRecord record(std::size_t i) const override {
    const float v = 0.5f + static_cast<float>(i);
    return {{v, -v}, {1, 2}, {3, 4}, {5, 6}, {7, 8}, {9, 10}, {11, 12}, {13, 14}, {1e-30f, v}};
  }
};

// One file of every kind of record a motion file holds: words written one
// by one, point records kept natively, records made on demand, yoke records.
void write_mixed_file(int unit) {
  mf::write_file_header(unit, 1);
  mf::write_heading_record(unit, {30.0f, true});
  mf::write_heading_header(unit, {1, 0, 1, 0, 0.5f});
  mf::RecordBatch batch;
  for (int k = 0; k < 3; ++k) {
    const float v = static_cast<float>(k) - 7.25f;
    batch.add_point_record({{v, 1}, {2, v}, {3, 4}, {5, 6}, {7, 8}, {9, 10}, {11, 12}, {13, v}, {-v, 0}});
  }
  batch.add_block(std::make_shared<const MadeRecords>(4));
  const cfloat y[6] = {{1, -1}, {2, -2}, {3, -3}, {4, -4}, {5, -5}, {6, -6}};
  batch.add_yoke_record(y);
  batch.add_point_record({{-1, -2}, {}, {}, {}, {}, {}, {}, {}, {0, 3}});
  batch.flush(unit);
  mf::write_sea_state(unit, {1, 2, 3, 4, 5, 6, 7});
}

// The words of a made record, each REAL4 most significant byte first.
std::string made_record_words(std::size_t i) {
  const mf::PointRecord r = MadeRecords(i + 1).record(i);
  const cfloat c[9] = {r.CQRX, r.CQRY, r.CQRZ, r.CRRAOP, r.CYRAOP, r.CPRAOP, r.CQFLD_X, r.CQFLD_Y, r.CQFLD_Z};
  std::string w;
  for (const cfloat& x : c) {
    for (float f : {x.real(), x.imag()}) {
      const std::uint32_t u = std::bit_cast<std::uint32_t>(f);
      for (int sh = 24; sh >= 0; sh -= 8) w += static_cast<char>((u >> sh) & 0xffu);
    }
  }
  return w;
}

// Records a held file keeps in their native layout (or makes on demand) are
// saved as the bytes of the same records written straight to disk, read as
// bytes in any pieces they are those bytes, and read as records they are the
// records written.
TEST_F(MotionFileTest, HeldRecordsRoundTripToTheBytesOfTheFileWrittenDirectly) {
  ZQOPEN("FAIRMOT", 0, 0, 0, 13, "TEST", 6, 5);
  write_mixed_file(13);
  HCLOSE(13, "FAIRMOT", "TEST", 6);
  const std::string direct = qtest::slurp("FAIRMOT");
  std::filesystem::remove("FAIRMOT");
  constexpr std::size_t kMade = 4 * (1 + 2 + 5 + 3 * 18);  // where the made records start
  ASSERT_EQ(direct.size(), 4u * (1 + 2 + 5 + 3 * 18 + 4 * 18 + 12 + 18 + 7));
  for (std::size_t i = 0; i < 4; ++i) EXPECT_EQ(direct.substr(kMade + 72 * i, 72), made_record_words(i)) << i;

  mf::hold_working_files();
  ZQOPEN("FAIRMOT", 0, 0, 0, 13, "TEST", 6, 5);
  write_mixed_file(13);
  HCLOSE(13, "FAIRMOT", "TEST", 6);
  EXPECT_FALSE(std::filesystem::exists("FAIRMOT"));
  for (std::size_t piece : {1u, 5u, 71u, 72u, 4096u}) {
    ZQOPEN("FAIRMOT", 0, 1, 0, 10, "TEST", 6, 5);
    std::string got, buf(piece, '\0');
    for (std::size_t n; (n = qio::read_bytes(10, buf.data(), piece)) != 0;) got.append(buf, 0, n);
    HCLOSE(10, "FAIRMOT", "TEST", 6);
    EXPECT_TRUE(qtest::same_bytes("FAIRMOT", got, direct)) << piece;
  }
  ZQOPEN("FAIRMOT", 0, 1, 0, 10, "TEST", 6, 5);
  std::string skipped(4 * (1 + 2 + 5), '\0');
  ASSERT_EQ(qio::read_bytes(10, skipped.data(), skipped.size()), skipped.size());
  mf::PointRecord q;
  for (int k = 0; k < 3; ++k) {
    ASSERT_TRUE(mf::read_point_record(10, q));
    EXPECT_EQ(q.CQRX, cfloat(static_cast<float>(k) - 7.25f, 1));
  }
  for (std::size_t i = 0; i < 4; ++i) {
    ASSERT_TRUE(mf::read_point_record(10, q));
    EXPECT_EQ(q.CQRX, cfloat(0.5f + static_cast<float>(i), -0.5f - static_cast<float>(i))) << i;
    EXPECT_EQ(q.CQFLD_Z, cfloat(1e-30f, 0.5f + static_cast<float>(i))) << i;
  }
  std::string yoke(48, '\0');
  ASSERT_EQ(qio::read_bytes(10, yoke.data(), yoke.size()), yoke.size());
  ASSERT_TRUE(mf::read_point_record(10, q));
  EXPECT_EQ(q.CQFLD_Z, cfloat(0, 3));
  HCLOSE(10, "FAIRMOT", "TEST", 6);
  qio::close_all();
  EXPECT_TRUE(qtest::same_bytes("FAIRMOT", qtest::slurp("FAIRMOT"), direct));
}

// Reading a point record past the end of the records fails as it does on a
// file on disk: at the end, and where fewer bytes than a record are left (a
// reader out of step), with the file position where the disk file leaves it.
TEST_F(MotionFileTest, ReadingPastTheEndOfHeldRecordsFailsAsOnDisk) {
  struct Read {
    bool ok;
    cfloat first;
    std::size_t left;  // bytes a read of the rest finds
  };
  const auto reads = [](bool held) {
    if (held) mf::hold_working_files();
    ZQOPEN("FAIRMOT", 0, 0, 0, 13, "TEST", 6, 5);
    mf::RecordBatch batch;
    batch.add_point_record({{1, 2}, {3, 4}, {}, {}, {}, {}, {}, {}, {5, 6}});
    batch.add_block(std::make_shared<const MadeRecords>(1));
    batch.flush(13);
    HCLOSE(13, "FAIRMOT", "TEST", 6);
    std::vector<Read> out;
    for (std::size_t lead : {0u, 4u, 68u, 72u, 140u, 144u}) {
      ZQOPEN("FAIRMOT", 0, 1, 0, 10, "TEST", 6, 5);
      EXPECT_EQ(qio::skip_bytes(10, lead), lead);
      for (int k = 0; k < 3; ++k) {
        mf::PointRecord q{};
        const bool ok = mf::read_point_record(10, q);
        out.push_back({ok, q.CQRX, 0});
      }
      // What is left after the reads shows where they left the position.
      unsigned char rest[200];
      out.push_back({false, {}, qio::read_bytes(10, rest, sizeof rest)});
      HCLOSE(10, "FAIRMOT", "TEST", 6);
    }
    qio::reset_units();
    std::filesystem::remove("FAIRMOT");
    return out;
  };
  const std::vector<Read> disk = reads(false), held = reads(true);
  ASSERT_EQ(disk.size(), held.size());
  for (std::size_t i = 0; i < disk.size(); ++i) {
    EXPECT_EQ(held[i].ok, disk[i].ok) << i;
    EXPECT_EQ(held[i].first, disk[i].first) << i;
    EXPECT_EQ(held[i].left, disk[i].left) << i;
  }
  // On disk: from the start two records and then the end; one word in, one
  // record (its words out of step), then too few bytes, which the failed
  // read consumes.
  EXPECT_TRUE(disk[0].ok && disk[1].ok && !disk[2].ok);
  EXPECT_EQ(disk[1].first, cfloat(0.5f, -0.5f));
  EXPECT_TRUE(disk[4].ok && !disk[5].ok && !disk[6].ok);
  EXPECT_EQ(disk[4].first, cfloat(2, 3));
  EXPECT_EQ(disk[7].left, 0u);
  EXPECT_EQ(disk.size(), 24u);
}

TEST(LineFrame, OrthonormalRightHandedForEveryDirection) {
  const float angles[][2] = {{0.0f, 1.5707964f}, {1.0f, 2.0f}, {-2.5f, 3.0f}, {0.3f, 0.4f}, {4.0f, 3.1415927f}};
  for (const auto& a : angles) {
    const mf::LineFrame f = mf::line_frame(a[0], a[1]);
    auto d = [](const float* u, const float* v) { return u[0] * v[0] + u[1] * v[1] + u[2] * v[2]; };
    EXPECT_NEAR(d(f.el, f.el), 1.0f, 1e-6f);
    EXPECT_NEAR(d(f.et, f.et), 1.0f, 1e-6f);
    EXPECT_NEAR(d(f.en, f.en), 1.0f, 1e-6f);
    EXPECT_NEAR(d(f.el, f.et), 0.0f, 1e-6f);
    EXPECT_NEAR(d(f.el, f.en), 0.0f, 1e-6f);
    EXPECT_NEAR(d(f.et, f.en), 0.0f, 1e-6f);
    EXPECT_EQ(f.et[2], 0.0f);  // transverse axis horizontal
  }
}

TEST(LineFrame, VerticalLineTakesTheFixedTransverseAxis) {
  // Exactly along the upward vertical: z x e_l vanishes.
  const mf::LineFrame f = mf::line_frame(0.7f, 0.0f);
  EXPECT_EQ(f.et[0], 0.0f);
  EXPECT_EQ(f.et[1], 1.0f);
  EXPECT_EQ(f.en[0], 1.0f);
  EXPECT_EQ(f.en[1], 0.0f);
  EXPECT_EQ(f.en[2], 0.0f);
}

TEST(LineFrame, PointRecordOfAVerticalLineAndTheStretchForm) {
  // Line exactly along the vertical: e_l = (0, 0, 1), e_t = (0, 1, 0), e_n = (1, 0, 0).
  const mf::LineFrame f = mf::line_frame(0.0f, 0.0f);
  const cfloat p[3] = {{1, 0}, {2, 0}, {3, 0}};
  const cfloat r[3] = {{0.1f, 0}, {0.2f, 0}, {0.3f, 0}};
  const mf::PointRecord o = mf::resolve_on_line(p, r, f, false, 0, 0);
  EXPECT_EQ(o.CQRX.real(), -1.0f);  // XR = -X
  EXPECT_EQ(o.CQRY.real(), 2.0f);   // YR = Y
  EXPECT_EQ(o.CQRZ.real(), -3.0f);  // ZR = -Z
  EXPECT_EQ(o.CQFLD_X.real(), -0.1f);
  EXPECT_EQ(o.CQFLD_Y.real(), 0.2f);
  EXPECT_EQ(o.CQFLD_Z.real(), -0.3f);
  EXPECT_EQ(o.CRRAOP, r[0]);
  EXPECT_EQ(o.CYRAOP, r[2]);  // yaw before pitch
  EXPECT_EQ(o.CPRAOP, r[1]);
  const mf::PointRecord s = mf::resolve_on_line(p, r, f, true, 0.5f, -0.25f);
  EXPECT_NEAR(s.CQRZ.real(), -3.0f + 0.5f * 1.0f - 0.25f * 2.0f, 1e-6f);
}

TEST(LineFrame, BothPartsTakeTheComplexArithmeticBitForBit) {
  // Real and imaginary parts of every item are those of std::complex<float>
  // arithmetic on the frame's components, for oblique lines and both forms.
  const float angles[][2] = {{1.0f, 2.0f}, {-2.5f, 0.3f}, {0.3f, 0.4f}};
  const cfloat p[3] = {{1.25f, -0.3f}, {-2.0f, 7.5e-3f}, {3.1f, 0.77f}};
  const cfloat r[3] = {{0.011f, -0.2f}, {-0.13f, 0.05f}, {0.3f, 1e-4f}};
  for (const auto& a : angles) {
    const mf::LineFrame f = mf::line_frame(a[0], a[1]);
    const auto dot = [](const float (&e)[3], const cfloat (&v)[3]) { return e[0] * v[0] + e[1] * v[1] + e[2] * v[2]; };
    for (const bool stretch : {false, true}) {
      const mf::PointRecord o = mf::resolve_on_line(p, r, f, stretch, 0.5f, -0.25f);
      const cfloat z = stretch ? -(f.el[2] * p[2]) + 0.5f * p[0] + -0.25f * p[1] : -dot(f.el, p);
      const cfloat want[6] = {-dot(f.en, p), dot(f.et, p), z, -dot(f.en, r), dot(f.et, r), -dot(f.el, r)};
      const cfloat got[6] = {o.CQRX, o.CQRY, o.CQRZ, o.CQFLD_X, o.CQFLD_Y, o.CQFLD_Z};
      for (int i = 0; i < 6; ++i) {
        EXPECT_EQ(std::bit_cast<std::uint32_t>(got[i].real()), std::bit_cast<std::uint32_t>(want[i].real())) << i;
        EXPECT_EQ(std::bit_cast<std::uint32_t>(got[i].imag()), std::bit_cast<std::uint32_t>(want[i].imag())) << i;
      }
    }
  }
}

TEST(LineFrame, HorizontalLineTowardsPortResolvesOnItsOwnAxes) {
  // A horizontal line leaving the fairlead along +y: e_l = (0, 1, 0),
  // e_t = z x e_l = (-1, 0, 0), e_n = e_t x e_l = (0, 0, -1).
  const mf::LineFrame f = mf::line_frame(1.5707964f, 1.5707964f);
  const cfloat p[3] = {{1, 0}, {2, 0}, {3, 0}};
  const cfloat r[3] = {{0.1f, 0}, {0.2f, 0}, {0.3f, 0}};
  const mf::PointRecord o = mf::resolve_on_line(p, r, f, false, 0, 0);
  EXPECT_NEAR(o.CQRX.real(), 3.0f, 1e-6f);   // -(e_n . p): upwards in the line plane
  EXPECT_NEAR(o.CQRY.real(), -1.0f, 1e-6f);  // e_t . p
  EXPECT_NEAR(o.CQRZ.real(), -2.0f, 1e-6f);  // away from the anchor
  EXPECT_NEAR(o.CQFLD_X.real(), 0.3f, 1e-6f);
  EXPECT_NEAR(o.CQFLD_Y.real(), -0.1f, 1e-6f);
  EXPECT_NEAR(o.CQFLD_Z.real(), -0.2f, 1e-6f);
}

}  // namespace
