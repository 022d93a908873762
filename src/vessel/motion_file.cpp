// Records of the attachment-point motion files and of "LINEANG".
#include "vessel/motion_file.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstddef>
#include <cstring>
#include <string>
#include <vector>

#include "sysutl/bigendian.h"
#include "sysutl/held_files.h"
#include "sysutl/stop.h"
#include "sysutl/units.h"

namespace motion_file {
namespace {

// A record is gathered in a small buffer of big-endian words and written at
// once; a failed write (reported with its reason by write_bytes) stops the run.
void write_or_stop(int unit, const unsigned char* b, std::size_t n) {
  if (qio::write_bytes(unit, b, n)) return;
  if (!qio::is_open(unit))
    qio::internal_error("motion file record on unit " + std::to_string(unit) + ", which is not connected");
  qio::stop_program(qio::kExitError);
}

template <std::size_t N>
struct Words {
  unsigned char b[4 * N];
  std::size_t n = 0;
  void i32(std::int32_t v) { qio::put_be32(b + 4 * n++, static_cast<std::uint32_t>(v)); }
  void f32(float v) { qio::put_be32(b + 4 * n++, qio::float_bits(v)); }
  void cx(cfloat v) {
    f32(v.real());
    f32(v.imag());
  }
  void flush(int unit) { write_or_stop(unit, b, 4 * n); }
};

}  // namespace

// The point-motion step writes one per point and frequency, so the words go
// straight to their place: the record's 18 REAL4 lie in file order in memory
// (nine complex values, real part first), and each word's bytes are reversed
// four words at a time.
static_assert(sizeof(PointRecord) == 4 * kWordsPointRecord);
namespace {

// The n bytes at in (whole 4-byte words) into out with each word's bytes
// reversed: native words to big-endian ones, and back.
void reverse_words(unsigned char* out, const unsigned char* in, std::size_t n) {
  using half_words = std::uint16_t __attribute__((vector_size(16)));
  using words = std::uint32_t __attribute__((vector_size(16)));
  std::size_t at = 0;
  for (; std::endian::native == std::endian::little && at + 16 <= n; at += 16) {
    half_words x;
    std::memcpy(&x, in + at, 16);
    x = (x << 8) | (x >> 8);  // bytes swapped in each half
    words y;
    std::memcpy(&y, &x, 16);
    y = (y << 16) | (y >> 16);  // halves swapped in each word
    std::memcpy(out + at, &y, 16);
  }
  for (; at < n; at += 4) {
    std::uint32_t v;
    std::memcpy(&v, in + at, 4);
    qio::put_be32(out + at, v);
  }
}

}  // namespace

void put_point_words(unsigned char* b, const PointRecord& r) {
  reverse_words(b, reinterpret_cast<const unsigned char*>(&r), sizeof r);
}

namespace {

Words<12> yoke_words(const cfloat (&v)[6]) {
  Words<12> w;
  for (const cfloat& c : v) w.cx(c);
  return w;
}

// Reads N words; false at an end of file or a read error.
template <std::size_t N>
struct In {
  unsigned char b[4 * N];
  std::size_t n = 0;
  bool fill(int unit) { return qio::read_bytes(unit, b, sizeof b) == sizeof b; }
  std::int32_t i32() { return static_cast<std::int32_t>(qio::get_be32(b + 4 * n++)); }
  float f32() { return qio::bits_float(qio::get_be32(b + 4 * n++)); }
  cfloat cx() {
    const float re = f32();
    return {re, f32()};
  }
};

}  // namespace

void hold_working_files() {
  qio::hold_in_memory({"FAIRMOT", "TUGSTERN", "BARGEBOW", "BUOYMOTN", "TANKBOW", "RELMOT", "LINEANG"});
}

void write_file_header(int unit, std::int32_t NRAO) {
  Words<1> w;
  w.i32(NRAO);
  w.flush(unit);
}

void write_heading_record(int unit, const HeadingRecord& r) {
  Words<2> w;
  w.f32(r.RAOANG);
  w.i32(r.LRAO ? 1 : 0);
  w.flush(unit);
}

void write_heading_header(int unit, const HeadingHeader& r) {
  Words<5> w;
  w.i32(r.NRAO);
  w.i32(r.ISWLFG);
  w.i32(r.ISWLFG2);
  w.i32(r.IRANFG);
  w.f32(r.TMPANG);
  w.flush(unit);
}

void write_sea_state(int unit, const SeaStateRecord& r) {
  Words<7> w;
  for (float v : {r.CSEAHT, r.CSWLHT, r.CSWLHT2, r.TPEAK, r.WRLRMS, r.WYWRMS, r.WPTRMS}) w.f32(v);
  w.flush(unit);
}

void write_stat_pair(int unit, float value, float rate) {
  Words<2> w;
  w.f32(value);
  w.f32(rate);
  w.flush(unit);
}

void write_yoke_record(int unit, const cfloat (&v)[6]) { yoke_words(v).flush(unit); }

const char PointBlock::kKind = 0;

void PointBlock::file_bytes(std::size_t from, std::size_t n, unsigned char* out) const {
  constexpr std::size_t kBytes = 4 * kWordsPointRecord;
  std::size_t i = from / kBytes, at = from % kBytes;
  while (n != 0) {
    const std::size_t k = std::min(n, kBytes - at);
    if (k == kBytes) {
      put_point_words(out, record(i));
    } else {
      unsigned char b[kBytes];
      put_point_words(b, record(i));
      std::memcpy(out, b + at, k);
    }
    out += k;
    n -= k;
    at = 0;
    ++i;
  }
}

namespace {

// Point records in their native layout.
class RecordsBlock final : public PointBlock {
 public:
  explicit RecordsBlock(std::vector<PointRecord>&& r) : PointBlock(r.size()), r_(std::move(r)) {}
  PointRecord record(std::size_t i) const override { return r_[i]; }

 private:
  std::vector<PointRecord> r_;
};

// Bytes as the file holds them.
class BytesBlock final : public qio::HeldBlock {
 public:
  explicit BytesBlock(std::vector<unsigned char>&& b) : b_(std::move(b)) {}
  std::size_t size() const override { return b_.size(); }
  void file_bytes(std::size_t from, std::size_t n, unsigned char* out) const override {
    std::memcpy(out, b_.data() + from, n);
  }

 private:
  std::vector<unsigned char> b_;
};

}  // namespace

void RecordBatch::close_records() {
  if (records_.empty()) return;
  parts_.push_back(std::make_shared<const RecordsBlock>(std::move(records_)));
  records_.clear();
}

void RecordBatch::close_bytes() {
  if (bytes_.empty()) return;
  parts_.push_back(std::make_shared<const BytesBlock>(std::move(bytes_)));
  bytes_.clear();
}

void RecordBatch::add_yoke_record(const cfloat (&v)[6]) {
  close_records();
  const Words<12> w = yoke_words(v);
  bytes_.insert(bytes_.end(), w.b, w.b + 4 * w.n);
}

void RecordBatch::add_block(std::shared_ptr<const PointBlock> b) {
  close_records();
  close_bytes();
  parts_.push_back(std::move(b));
}

void RecordBatch::discard() {
  parts_.clear();
  records_.clear();
  bytes_.clear();
}

void RecordBatch::flush(int unit) {
  close_records();
  close_bytes();
  if (parts_.empty()) return;
  // Emptied however the write ends (a failed write stops the run).
  struct Empty {
    RecordBatch& b;
    ~Empty() { b.discard(); }
  } empty{*this};
  // A held file keeps the blocks; any other file takes their bytes in one write.
  std::size_t first = 0;
  while (first < parts_.size() && qio::write_block(unit, parts_[first])) ++first;
  if (first == parts_.size()) return;
  std::size_t n = 0;
  for (std::size_t i = first; i < parts_.size(); ++i) n += parts_[i]->size();
  std::vector<unsigned char> bytes(n);
  std::size_t at = 0;
  for (std::size_t i = first; i < parts_.size(); ++i) {
    parts_[i]->file_bytes(0, parts_[i]->size(), bytes.data() + at);
    at += parts_[i]->size();
  }
  write_or_stop(unit, bytes.data(), n);
}

bool read_file_header(int unit, std::int32_t& NRAO) {
  In<1> in;
  if (!in.fill(unit)) return false;
  NRAO = in.i32();
  return true;
}

bool read_heading_record(int unit, HeadingRecord& r) {
  In<2> in;
  if (!in.fill(unit)) return false;
  r.RAOANG = in.f32();
  r.LRAO = in.i32() != 0;
  return true;
}

bool read_heading_header(int unit, HeadingHeader& r) {
  In<5> in;
  if (!in.fill(unit)) return false;
  r.NRAO = in.i32();
  r.ISWLFG = in.i32();
  r.ISWLFG2 = in.i32();
  r.IRANFG = in.i32();
  r.TMPANG = in.f32();
  return true;
}

// The line dynamics and the snapshots read one per line, period and heading:
// the words are taken back to their members as put_point_words laid them out.
bool read_point_record(int unit, PointRecord& r) {
  unsigned char b[4 * kWordsPointRecord];
  std::size_t off = 0;
  if (const qio::HeldBlock* k = qio::take_block_bytes(unit, sizeof b, &PointBlock::kKind, off)) {
    // Records kept in their native layout are taken as they are.
    const PointBlock& p = static_cast<const PointBlock&>(*k);
    if (off % sizeof b == 0) {
      r = p.record(off / sizeof b);
      return true;
    }
    p.file_bytes(off, sizeof b, b);
  } else if (qio::read_bytes(unit, b, sizeof b) != sizeof b) {
    return false;
  }
  unsigned char words[sizeof r];
  reverse_words(words, b, sizeof b);
  std::memcpy(&r, words, sizeof r);
  return true;
}

bool take_point_records(int unit, std::size_t n, PointRecord* out) {
  constexpr std::size_t kBytes = 4 * kWordsPointRecord;
  std::size_t off = 0;
  const qio::HeldBlock* k = qio::take_block_bytes(unit, n * kBytes, &PointBlock::kKind, off);
  if (k == nullptr) return false;
  const PointBlock& p = static_cast<const PointBlock&>(*k);
  if (off % kBytes == 0) {
    p.records(off / kBytes, n, out);
    return true;
  }
  // Out of step with the records: their words as the file holds them.
  for (std::size_t i = 0; i < n; ++i) {
    unsigned char b[kBytes], words[kBytes];
    p.file_bytes(off + i * kBytes, kBytes, b);
    reverse_words(words, b, kBytes);
    std::memcpy(&out[i], words, kBytes);
  }
  return true;
}

bool read_sea_state(int unit, SeaStateRecord& r) {
  In<7> in;
  if (!in.fill(unit)) return false;
  r.CSEAHT = in.f32();
  r.CSWLHT = in.f32();
  r.CSWLHT2 = in.f32();
  r.TPEAK = in.f32();
  r.WRLRMS = in.f32();
  r.WYWRMS = in.f32();
  r.WPTRMS = in.f32();
  return true;
}

bool read_stat_pair(int unit, float& value, float& rate) {
  In<2> in;
  if (!in.fill(unit)) return false;
  value = in.f32();
  rate = in.f32();
  return true;
}

bool read_point_stats(int unit, PointStats& s) {
  for (auto& p : s.pair) {
    if (!read_stat_pair(unit, p[0], p[1])) return false;
  }
  return true;
}

bool skip_point_records(int unit, long n) {
  if (n <= 0) return true;
  const std::size_t want = static_cast<std::size_t>(n) * 4 * kWordsPointRecord;
  return qio::skip_bytes(unit, want) == want;
}

void write_lineang_header(int unit, std::int32_t NLIN) { write_file_header(unit, NLIN); }

void write_lineang_record(int unit, float TMPANG, float ANGLE) { write_stat_pair(unit, TMPANG, ANGLE); }

bool read_lineang_header(int unit, std::int32_t& NLIN) { return read_file_header(unit, NLIN); }

bool read_lineang_record(int unit, float& TMPANG, float& ANGLE) { return read_stat_pair(unit, TMPANG, ANGLE); }

LineFrame line_frame(float TMPANG, float ANGLE) {
  LineFrame f{};
  const float st = std::sin(ANGLE);
  f.el[0] = st * std::cos(TMPANG);
  f.el[1] = st * std::sin(TMPANG);
  f.el[2] = std::cos(ANGLE);
  // z x e_l = (-e_l,y, e_l,x, 0).
  const float tx = -f.el[1];
  const float ty = f.el[0];
  const float len = std::sqrt(tx * tx + ty * ty);
  if (len > 0.0f) {
    f.et[0] = tx / len;
    f.et[1] = ty / len;
  } else {
    f.et[0] = 0.0f;
    f.et[1] = 1.0f;
  }
  f.et[2] = 0.0f;
  // e_n = e_t x e_l.
  f.en[0] = f.et[1] * f.el[2] - f.et[2] * f.el[1];
  f.en[1] = f.et[2] * f.el[0] - f.et[0] * f.el[2];
  f.en[2] = f.et[0] * f.el[1] - f.et[1] * f.el[0];
  return f;
}

}  // namespace motion_file
