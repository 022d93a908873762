// The attachment-point motion files ("FAIRMOT" and its companions, "RELMOT")
// and the line-angle file "LINEANG": one writer and one record-level reader.
//
// Every file is a plain stream of 4-byte big-endian words without record
// markers: a record is just the words of one write, and a reader takes
// exactly the items its writer wrote.  INTEGER4 two's complement, REAL4 IEEE
// single, LOGICAL4 1/0, COMPLEX8 real part then imaginary part.
//
// The writers return nothing: a failed write stops the run through the unit
// services.  The readers return false at an end of file or a read error; the
// caller reports it (FILERR) with its own file and routine names.
#pragma once
#include <array>
#include <complex>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "sysutl/held_files.h"
#include "vessel/complex_lanes.h"

namespace motion_file {

using cfloat = std::complex<float>;

// Heading record (two words): RAO heading in degrees, vessel frame; whether
// its RAO tables are reported.
struct HeadingRecord {
  float RAOANG = 0.0f;
  bool LRAO = false;
};

// Heading header record (five words).
struct HeadingHeader {
  std::int32_t NRAO = 0;
  std::int32_t ISWLFG = 0;   // 1: this heading is the first swell's
  std::int32_t ISWLFG2 = 0;  // 1: this heading is the second swell's
  std::int32_t IRANFG = 0;   // 1: this heading belongs to the random sea
  float TMPANG = 0.0f;       // the heading in radians
};

// Point record (nine COMPLEX8, 18 words), one per point and frequency.
struct PointRecord {
  cfloat CQRX, CQRY, CQRZ;           // translations: normal, transverse, along the line
  cfloat CRRAOP, CYRAOP, CPRAOP;     // roll, yaw, pitch RAOs of the body (yaw before pitch)
  cfloat CQFLD_X, CQFLD_Y, CQFLD_Z;  // rotations about the normal, transverse and line axes
};

// Sea-state record (seven REAL4).
struct SeaStateRecord {
  float CSEAHT = 0.0f, CSWLHT = 0.0f, CSWLHT2 = 0.0f, TPEAK = 0.0f;
  float WRLRMS = 0.0f, WYWRMS = 0.0f, WPTRMS = 0.0f;  // roll, yaw, pitch (this order)
};

// The five statistics pairs of a point (ten REAL4): RMS and RMS rate of the
// three rotations, of the translation normal to the line, along the line.
struct PointStats {
  std::array<float, 2> pair[5] = {};
};

inline constexpr int kWordsHeadingRecord = 2;
inline constexpr int kWordsHeadingHeader = 5;
inline constexpr int kWordsPointRecord = 18;
inline constexpr int kWordsSeaState = 7;
inline constexpr int kWordsPointStats = 10;

// Holds the motion files and "LINEANG" in memory for the run: the passes
// rewrite and reread them there, and the run's end saves each file once.
void hold_working_files();

// ---- writer ----
void write_file_header(int unit, std::int32_t NRAO);
void write_heading_record(int unit, const HeadingRecord& r);
void write_heading_header(int unit, const HeadingHeader& r);
void write_sea_state(int unit, const SeaStateRecord& r);
// One statistics pair (two REAL4).
void write_stat_pair(int unit, float value, float rate);
// Six COMPLEX8 of the yoked-tanker layout (p_x, p_y, p_z, roll, yaw, pitch).
void write_yoke_record(int unit, const cfloat (&v)[6]);

// The words of a point record into b (4 kWordsPointRecord bytes), in the
// order of its members.
void put_point_words(unsigned char* b, const PointRecord& r);

// Point records that a held motion file keeps in their native layout (or
// makes on demand): a reader takes them from the block as they are, and the
// file words are made only when the file is saved or read as bytes.
class PointBlock : public qio::HeldBlock {
 public:
  explicit PointBlock(std::size_t count) : count_(count) {}
  std::size_t count() const { return count_; }
  // Record i (0-based) of the block.
  virtual PointRecord record(std::size_t i) const = 0;
  // Records i to i + n - 1 into out.
  virtual void records(std::size_t i, std::size_t n, PointRecord* out) const {
    for (std::size_t k = 0; k < n; ++k) out[k] = record(i + k);
  }

  std::size_t size() const final { return count_ * 4 * kWordsPointRecord; }
  void file_bytes(std::size_t from, std::size_t n, unsigned char* out) const final;
  const void* kind() const final { return &kKind; }
  static const char kKind;

 private:
  std::size_t count_;
};

// Records gathered in memory and written to their unit at once, in the order
// added (a point record, a yoke record as write_yoke_record writes it, a
// block of point records); a failed write stops the run as the single-record
// writers' do.  On a held file the point records stay in their native
// layout.  flush() and discard() leave the batch empty.
class RecordBatch {
 public:
  void add_point_record(const PointRecord& r) {
    if (!bytes_.empty()) close_bytes();
    records_.push_back(r);
  }
  void add_yoke_record(const cfloat (&v)[6]);
  void add_block(std::shared_ptr<const PointBlock> b);
  void flush(int unit);
  // Empties the batch without writing it.
  void discard();
  bool empty() const { return parts_.empty() && records_.empty() && bytes_.empty(); }

 private:
  void close_records();
  void close_bytes();
  std::vector<std::shared_ptr<const qio::HeldBlock>> parts_;  // in the order added
  std::vector<PointRecord> records_;  // the point records after them
  std::vector<unsigned char> bytes_;  // or the yoke words after them
};

// ---- reader ----
bool read_file_header(int unit, std::int32_t& NRAO);
bool read_heading_record(int unit, HeadingRecord& r);
bool read_heading_header(int unit, HeadingHeader& r);
bool read_point_record(int unit, PointRecord& r);
// The next n point records of the unit at once, where a held file keeps them
// in one block (as it keeps the records of one point and heading): true, the
// unit past them.  Otherwise false, nothing read: the caller reads them one
// by one.
bool take_point_records(int unit, std::size_t n, PointRecord* out);
bool read_sea_state(int unit, SeaStateRecord& r);
bool read_stat_pair(int unit, float& value, float& rate);
bool read_point_stats(int unit, PointStats& s);
// Passes over n point records (lines a reader does not need).
bool skip_point_records(int unit, long n);

// ---- "LINEANG": passes of NLIN and one (TMPANG, ANGLE) pair per line ----
void write_lineang_header(int unit, std::int32_t NLIN);
void write_lineang_record(int unit, float TMPANG, float ANGLE);
bool read_lineang_header(int unit, std::int32_t& NLIN);
bool read_lineang_record(int unit, float& TMPANG, float& ANGLE);

// ---- the line frame of a point ----
// Unit vectors along the line (e_l), across its vertical plane (e_t) and
// normal to the line in that plane (e_n), from the polar angle ANGLE (from
// the upward vertical) and the azimuth TMPANG.  A line along the vertical
// takes e_t = (0, 1, 0).
struct LineFrame {
  float el[3], et[3], en[3];
};
LineFrame line_frame(float TMPANG, float ANGLE);

// The point record of one frequency: vessel-frame translation p and rotation
// r = (roll, pitch, yaw) of the point resolved on the line frame F.  With
// tendon_stretch (case type 14) item 3 is -(e_l,z p_z) + DX p_x + DY p_y.
// (In the header: the point-motion step resolves every point at every
// frequency.)
namespace detail {
// Lanes V hold complex values (real part, imaginary part, ...): one value in
// lanes2, two of consecutive frequencies in lanes4; every lane takes the same
// operations in the same order, so each value has the bits of the one-value
// form.
template <class V>
[[gnu::always_inline]] inline V dot(const float (&e)[3], const V (&v)[3]) {
  return e[0] * v[0] + e[1] * v[1] + e[2] * v[2];
}

// The translations and rotations of a point record resolved on the line frame.
template <class V>
struct Resolved {
  V qx, qy, qz;  // CQRX, CQRY, CQRZ
  V fx, fy, fz;  // CQFLD_X, CQFLD_Y, CQFLD_Z
};

template <class V>
[[gnu::always_inline]] inline Resolved<V> resolve_lanes(const V (&pv)[3], const V (&rv)[3], const LineFrame& F,
                                                        bool tendon_stretch, float DSTRECH_DX, float DSTRECH_DY) {
  Resolved<V> o;
  o.qx = -dot(F.en, pv);
  o.qy = dot(F.et, pv);
  o.qz = tendon_stretch ? -(F.el[2] * pv[2]) + DSTRECH_DX * pv[0] + DSTRECH_DY * pv[1] : -dot(F.el, pv);
  o.fx = -dot(F.en, rv);
  o.fy = dot(F.et, rv);
  o.fz = -dot(F.el, rv);
  return o;
}
}  // namespace detail

[[gnu::always_inline]] inline PointRecord resolve_on_line(const cfloat (&p)[3], const cfloat (&r)[3], const LineFrame& F,
                                                          bool tendon_stretch, float DSTRECH_DX, float DSTRECH_DY) {
  using complex_lanes::as_complex;
  using complex_lanes::as_lanes;
  using complex_lanes::lanes2;
  const lanes2 pv[3] = {as_lanes(p[0]), as_lanes(p[1]), as_lanes(p[2])};
  const lanes2 rv[3] = {as_lanes(r[0]), as_lanes(r[1]), as_lanes(r[2])};
  const detail::Resolved<lanes2> v = detail::resolve_lanes(pv, rv, F, tendon_stretch, DSTRECH_DX, DSTRECH_DY);
  PointRecord o;
  o.CQRX = as_complex(v.qx);
  o.CQRY = as_complex(v.qy);
  o.CQRZ = as_complex(v.qz);
  o.CRRAOP = r[0];
  o.CYRAOP = r[2];
  o.CPRAOP = r[1];
  o.CQFLD_X = as_complex(v.fx);
  o.CQFLD_Y = as_complex(v.fy);
  o.CQFLD_Z = as_complex(v.fz);
  return o;
}

}  // namespace motion_file
