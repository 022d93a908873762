#include "vessel/pass_keep.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <vector>

#include "session/case_record.h"
#include "sysutl/units.h"
#include "vessel/hull_protocol.h"
#include "vessel/motion_stats.h"
#include "vessel/vessel_run.h"
#include "vessel/vessel_work.h"
#include "vessel/wave_grid.h"
#include "vessel/wave_psd.h"
#include "vexnal/waves.h"

namespace vessel_keep {
namespace {

// The bytes of one record.  A part of the work array is written through
// write_vessel_work_bytes (which marks what it writes) from its byte WORK of
// the work array on; other records directly.
struct Region {
  unsigned char* at = nullptr;
  std::size_t bytes = 0;
  std::size_t work = kNotWork;
  static constexpr std::size_t kNotWork = ~std::size_t{0};
};
constexpr int kFixedRegions = 11;
constexpr int kMaxRegions = kFixedRegions + hulls::kMaxHullStates + 1;
constexpr int kWorkParts = 2;   // the work array: regions 0 and 1
constexpr int kFirstSmall = 6;  // the records after the work array and the case record
constexpr std::size_t kChunk = 64;
constexpr std::size_t kPage = 4096;
alignas(64) constexpr unsigned char kZeroPage[kPage] = {};

template <class T>
Region region_of(T& r) {
  return {reinterpret_cast<unsigned char*>(&r), sizeof(T)};
}

// The case record but its line-type tables: the line numbers of each type
// (LINTYP) and the subline tables (SCOMP .. TBRK, COFMST .. MOORDUMMY), three
// quarters of the record, which neither pass reads nor writes.
constexpr int kCaseParts = 4;
void case_parts(Region* out) {
  auto* at = reinterpret_cast<unsigned char*>(&tpcm());
  constexpr std::size_t from[kCaseParts] = {0, offsetof(TPCM, NLINE), offsetof(TPCM, HTENS), offsetof(TPCM, ANGDEP)};
  constexpr std::size_t to[kCaseParts] = {offsetof(TPCM, LINTYP), offsetof(TPCM, SCOMP), offsetof(TPCM, COFMST),
                                          sizeof(TPCM)};
  for (int i = 0; i < kCaseParts; ++i) out[i] = {at + from[i], to[i] - from[i]};
}
static_assert(offsetof(TPCM, LINTYP) + sizeof(TPCM::LINTYP) == offsetof(TPCM, NLINE));
static_assert(offsetof(TPCM, TBRK) + sizeof(TPCM::TBRK) == offsetof(TPCM, HTENS));
static_assert(offsetof(TPCM, MOORDUMMY) + sizeof(TPCM::MOORDUMMY) == offsetof(TPCM, ANGDEP));

// The work array but its point statistics tables.  Those are written by the
// statistics pass alone, which marks every word it writes, and words outside
// the marks are zero; a kept computation starts and ends with no mark, so it
// leaves them all zero.
void work_parts(Region* out) {
  auto* at = reinterpret_cast<unsigned char*>(&himem());
  const std::size_t acc = himem_detail::rl_offset(kLcnAcc), sig = himem_detail::rl_offset(kLcnSig);
  out[0] = {at, acc, 0};
  out[1] = {at + sig, sizeof(HimemRecord) - sig, sig};
}

// Every record the kept computations read or write, the work array first
// and the case record's parts next; the count.
int regions(const hulls::HullCalls& calls, Region* out) {
  work_parts(out);
  case_parts(out + kWorkParts);
  out[6] = region_of(wavcom());
  out[7] = region_of(pascom());
  out[8] = region_of(LOCALCS);
  out[9] = region_of(LOCALWAVE);
  out[10] = region_of(LOCALJ);
  int n = kFixedRegions;
  hulls::HullState s[hulls::kMaxHullStates];
  const int m = calls.state(s);
  for (int i = 0; i < m; ++i) out[n++] = {static_cast<unsigned char*>(s[i].at), s[i].bytes};
  out[n++] = region_of(vessel_run::context().vesl1_first);
  return n;
}

// Runs of changed bytes (64-byte chunks that differ, the adjacent ones
// joined) and their new contents.  Replaying a run over a record that held
// the same bytes as the one compared rewrites the unchanged bytes of its
// chunks with their own values.
struct Diff {
  struct Run {
    int region;
    std::size_t offset, bytes, data;
  };
  std::vector<Run> runs;
  std::vector<unsigned char> data;

  void clear() {
    runs.clear();
    data.clear();
  }
  // Adds the chunks where NOW differs from BEFORE (null: all zero).
  void add(int region, const unsigned char* before, const unsigned char* now, std::size_t bytes) {
    for (std::size_t p = 0; p < bytes; p += kPage) {
      const std::size_t end = std::min(p + kPage, bytes);
      if (std::memcmp(before ? before + p : kZeroPage, now + p, end - p) != 0) add_chunks(region, before, now, p, end);
    }
  }
  void add_chunks(int region, const unsigned char* before, const unsigned char* now, std::size_t from,
                  std::size_t to) {
    for (std::size_t i = from; i < to; i += kChunk) {
      const std::size_t n = std::min(kChunk, to - i);
      if (std::memcmp(before ? before + i : kZeroPage, now + i, n) == 0) continue;
      if (!runs.empty() && runs.back().region == region && runs.back().offset + runs.back().bytes == i) {
        runs.back().bytes += n;
      } else {
        runs.push_back({region, i, n, data.size()});
      }
      data.insert(data.end(), now + i, now + i + n);
    }
  }
  void apply(const Region* r) const {
    for (const Run& run : runs) {
      const Region& to = r[run.region];
      if (to.work != Region::kNotWork) {
        write_vessel_work_bytes(to.work + run.offset, data.data() + run.data, run.bytes);
      } else {
        std::memcpy(to.at + run.offset, data.data() + run.data, run.bytes);
      }
    }
  }
};

enum class Chr { kNone, kRecording, kKept, kRestored };

struct Keep {
  bool scope = false;
  // The kept characterization: the calls of the family, the region sizes,
  // the bytes of the regions but the work array at its start (the work array
  // was all zero) and its writes.
  bool have_chr = false;
  hulls::HullCalls calls;
  int nregions = 0;
  std::size_t sizes[kMaxRegions] = {};
  std::vector<unsigned char> key;
  Diff chr;
  // The kept first heading step, made after that characterization, and the
  // bytes of the records but the work array and the case record at its start.
  bool have_step = false;
  std::vector<unsigned char> step_guard;
  Diff step;
  // This scope.
  Chr chr_now = Chr::kNone;
  bool step_recording = false;
  std::vector<unsigned char> pre;  // regions at the start of a step being kept
  std::uint64_t io = 0;
  int restored_chr = 0, restored_step = 0;
};

Keep& keep() {
  static Keep k;
  return k;
}

bool same_calls(const hulls::HullCalls& a, const hulls::HullCalls& b) {
  return a.name == b.name && a.characterize == b.characterize && a.forces == b.forces && a.raos == b.raos &&
         a.summary == b.summary && a.motion_page == b.motion_page && a.state == b.state;
}

// The family when the keep may be used for the case in memory, else null.
const hulls::HullCalls* usable() {
  if (!keep().scope) return nullptr;
  const TPCM& t = tpcm();
  if (t.NBUG0 != 0 || t.NBUG != 0 || t.AUXVSH() != 0 || t.ISPM == 3) return nullptr;
  if (t.WAVTYP == 7 || t.SWLTYP == 7 || t.SWLTYP2 == 7) return nullptr;
  const hulls::HullCalls* c = hulls::hull_calls();
  return c != nullptr && c->state != nullptr ? c : nullptr;
}

// Whether the point tables of the work array hold no mark (and so are all zero).
bool no_marks() {
  for (const himem_detail::TableSpan& s : himem_detail::table_spans)
    if (s.first <= s.last) return false;
  return true;
}

void start_watch(Keep& k) { k.io = qio::unit_operations(); }

// Whether the computation since start_watch wrote or read nothing and left
// the point tables without a mark.
bool quiet_since_watch(const Keep& k) { return qio::unit_operations() == k.io && no_marks(); }

bool all_zero(const Region& r) {
  for (std::size_t i = 0; i < r.bytes; i += kPage)
    if (std::memcmp(r.at + i, kZeroPage, std::min(kPage, r.bytes - i)) != 0) return false;
  return true;
}

// Copies regions FROM.. into OUT.
void copy_regions(const Region* r, int from, int n, std::vector<unsigned char>& out) {
  out.clear();
  for (int i = from; i < n; ++i) out.insert(out.end(), r[i].at, r[i].at + r[i].bytes);
}
// Whether regions FROM.. hold the bytes of BYTES.
bool same_regions(const Region* r, int from, int n, const std::vector<unsigned char>& bytes) {
  std::size_t at = 0;
  for (int i = from; i < n; ++i) {
    if (at + r[i].bytes > bytes.size() || std::memcmp(r[i].at, bytes.data() + at, r[i].bytes) != 0) return false;
    at += r[i].bytes;
  }
  return at == bytes.size();
}

}  // namespace

PassScope::PassScope() {
  Keep& k = keep();
  k.scope = true;
  k.chr_now = Chr::kNone;
  k.step_recording = false;
}

PassScope::~PassScope() {
  Keep& k = keep();
  k.scope = false;
  k.chr_now = Chr::kNone;
  k.step_recording = false;
}

bool restore_characterization() {
  Keep& k = keep();
  k.chr_now = Chr::kNone;
  const hulls::HullCalls* c = usable();
  if (c == nullptr || !k.have_chr || !same_calls(*c, k.calls) || !no_marks()) return false;
  Region r[kMaxRegions];
  const int n = regions(*c, r);
  if (n != k.nregions) return false;
  for (int i = 0; i < n; ++i)
    if (r[i].bytes != k.sizes[i]) return false;
  if (!same_regions(r, kWorkParts, n, k.key)) return false;
  k.chr.apply(r);
  k.chr_now = Chr::kRestored;
  ++k.restored_chr;
  return true;
}

void begin_characterization() {
  Keep& k = keep();
  k.chr_now = Chr::kNone;
  const hulls::HullCalls* c = usable();
  if (c == nullptr) return;
  Region r[kMaxRegions];
  const int n = regions(*c, r);
  if (!no_marks() || !all_zero(r[0]) || !all_zero(r[1])) return;
  k.have_chr = false;
  k.have_step = false;
  k.calls = *c;
  k.nregions = n;
  for (int i = 0; i < n; ++i) k.sizes[i] = r[i].bytes;
  copy_regions(r, kWorkParts, n, k.key);
  start_watch(k);
  k.chr_now = Chr::kRecording;
}

void end_characterization() {
  Keep& k = keep();
  if (k.chr_now != Chr::kRecording) return;
  k.chr_now = Chr::kNone;
  if (!quiet_since_watch(k)) return;
  Region r[kMaxRegions];
  const int n = regions(k.calls, r);
  k.chr.clear();
  for (int i = 0; i < kWorkParts; ++i) k.chr.add(i, nullptr, r[i].at, r[i].bytes);
  std::size_t at = 0;
  for (int i = kWorkParts; i < n; ++i) {
    k.chr.add(i, k.key.data() + at, r[i].at, r[i].bytes);
    at += r[i].bytes;
  }
  k.have_chr = true;
  k.chr_now = Chr::kKept;
}

bool restore_heading_step(int irao) {
  Keep& k = keep();
  if (!k.scope || irao != 1 || k.chr_now != Chr::kRestored) return false;
  k.chr_now = Chr::kNone;  // only the step right after the characterization
  if (!k.have_step || !no_marks()) return false;
  Region r[kMaxRegions];
  const int n = regions(k.calls, r);
  if (!same_regions(r, kFirstSmall, n, k.step_guard)) return false;
  k.step.apply(r);
  ++k.restored_step;
  return true;
}

void begin_heading_step(int irao) {
  Keep& k = keep();
  k.step_recording = false;
  if (!k.scope || irao != 1 || k.chr_now != Chr::kKept) return;
  k.chr_now = Chr::kNone;  // only the step right after the characterization
  if (!no_marks()) return;
  Region r[kMaxRegions];
  const int n = regions(k.calls, r);
  copy_regions(r, 0, n, k.pre);
  copy_regions(r, kFirstSmall, n, k.step_guard);
  start_watch(k);
  k.step_recording = true;
}

void end_heading_step(int irao) {
  Keep& k = keep();
  if (!k.step_recording || irao != 1) return;
  k.step_recording = false;
  if (!quiet_since_watch(k)) return;
  Region r[kMaxRegions];
  const int n = regions(k.calls, r);
  k.step.clear();
  std::size_t at = 0;
  for (int i = 0; i < n; ++i) {
    k.step.add(i, k.pre.data() + at, r[i].at, r[i].bytes);
    at += r[i].bytes;
  }
  k.have_step = true;
}

void forget() {
  Keep& k = keep();
  k.have_chr = false;
  k.have_step = false;
  k.chr.clear();
  k.step.clear();
  k.key.clear();
  k.step_guard.clear();
  k.chr_now = Chr::kNone;
  k.step_recording = false;
  k.restored_chr = 0;
  k.restored_step = 0;
}

int restored_characterizations() { return keep().restored_chr; }
int restored_heading_steps() { return keep().restored_step; }

}  // namespace vessel_keep
