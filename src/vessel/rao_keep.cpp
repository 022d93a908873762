#include "vessel/rao_keep.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <utility>
#include <vector>

#include "session/case_record.h"
#include "sysutl/units.h"
#include "vessel/hull_protocol.h"
#include "vessel/motion_stats.h"
#include "vessel/vessel_work.h"
#include "vessel/wave_grid.h"
#include "vexnal/waves.h"

namespace rao_keep {
namespace {

struct Span {
  unsigned char* at = nullptr;
  std::size_t bytes = 0;
  bool operator==(const Span&) const = default;
};

// Fixed capacity: the records cut by the family's spans give at most one
// piece more per span.
constexpr int kRegions = 10 + hulls::kMaxHullStates;
constexpr int kMaxKeySpans = kRegions + 2 * hulls::kMaxRebuildSpans;
constexpr int kResponseReals = 1500;  // RLDUM 1..1500: the six response arrays, W, WK and W2
constexpr int kEntries = 6;
constexpr std::size_t kChunk = 64;
// The memory the rebuilds of an open sweep may hold.
constexpr std::size_t kSweepBytes = std::size_t{2} << 20;

struct Layout {
  std::array<Span, kMaxKeySpans> key{};
  int nkey = 0;
  std::array<Span, hulls::kMaxRebuildSpans> written{};
  int nwritten = 0;
  bool operator==(const Layout& o) const {
    return nkey == o.nkey && nwritten == o.nwritten && std::equal(key.begin(), key.begin() + nkey, o.key.begin()) &&
           std::equal(written.begin(), written.begin() + nwritten, o.written.begin());
  }
};

Span span_of(void* at, std::size_t bytes) { return {static_cast<unsigned char*>(at), bytes}; }
template <class T>
Span record(T& r) {
  return span_of(&r, sizeof(T));
}

// Every record the rebuild may read, the case record without its line-type
// tables (LINTYP and the subline tables), which a family that lists its
// state does not read.
int regions(const hulls::HullCalls& calls, Span* out) {
  auto* t = reinterpret_cast<unsigned char*>(&tpcm());
  constexpr std::size_t from[4] = {0, offsetof(TPCM, NLINE), offsetof(TPCM, HTENS), offsetof(TPCM, ANGDEP)};
  constexpr std::size_t to[4] = {offsetof(TPCM, LINTYP), offsetof(TPCM, SCOMP), offsetof(TPCM, COFMST),
                                 sizeof(TPCM)};
  int n = 0;
  for (int i = 0; i < 4; ++i) out[n++] = {t + from[i], to[i] - from[i]};
  auto* h = reinterpret_cast<unsigned char*>(&himem());
  out[n++] = {h, offsetof(HimemRecord, CXDUM)};
  out[n++] = {h + offsetof(HimemRecord, CXDUM), sizeof(float) * kResponseReals};
  out[n++] = record(wavcom());
  out[n++] = record(pascom());
  out[n++] = record(LOCALCS);
  hulls::HullState s[hulls::kMaxHullStates];
  const int m = calls.state(s);
  for (int i = 0; i < m; ++i) out[n++] = span_of(s[i].at, s[i].bytes);
  return n;
}

// The regions less the family's spans (each a hole of the key); false when
// the family's lists overflowed.
bool layout(const hulls::HullCalls& calls, Layout& out) {
  Span r[kRegions];
  const int nr = regions(calls, r);
  hulls::RebuildSpans fam;
  calls.rebuild_spans(fam);
  if (fam.overflow) return false;
  std::array<Span, 2 * hulls::kMaxRebuildSpans> holes{};
  int nh = 0;
  out.nwritten = 0;
  for (int i = 0; i < fam.nwritten; ++i) {
    const Span w = span_of(fam.written[i].at, fam.written[i].bytes);
    if (w.bytes == 0) continue;
    holes[static_cast<std::size_t>(nh++)] = w;
    out.written[static_cast<std::size_t>(out.nwritten++)] = w;
  }
  for (int i = 0; i < fam.nuntouched; ++i)
    if (fam.untouched[i].bytes != 0) holes[static_cast<std::size_t>(nh++)] = span_of(fam.untouched[i].at, fam.untouched[i].bytes);
  std::sort(holes.begin(), holes.begin() + nh, [](const Span& a, const Span& b) { return a.at < b.at; });
  out.nkey = 0;
  for (int i = 0; i < nr; ++i) {
    unsigned char* p = r[i].at;
    unsigned char* const end = r[i].at + r[i].bytes;
    for (int k = 0; k < nh && p < end; ++k) {
      unsigned char* const hb = holes[static_cast<std::size_t>(k)].at;
      unsigned char* const he = hb + holes[static_cast<std::size_t>(k)].bytes;
      if (he <= p || hb >= end) continue;
      if (hb > p) out.key[static_cast<std::size_t>(out.nkey++)] = {p, static_cast<std::size_t>(hb - p)};
      p = std::max(p, he);
    }
    if (p < end) out.key[static_cast<std::size_t>(out.nkey++)] = {p, static_cast<std::size_t>(end - p)};
  }
  return true;
}

struct Run {
  int span;
  std::size_t offset, bytes, data;
};

// Four words of the key that tell most rebuilds apart (the heading, the
// draft change, the course and the period count), compared first.
using Quick = std::array<std::uint32_t, 4>;
Quick quick_words() {
  const auto bits = [](const float& v) {
    std::uint32_t w;
    std::memcpy(&w, &v, sizeof w);
    return w;
  };
  return {bits(himem().RAOANG[0]), bits(pascom().DELTA_DRAFT), bits(tpcm().VGLDIR()),
          static_cast<std::uint32_t>(tpcm().NWP)};
}

struct Entry {
  bool used = false;
  Quick quick{};
  hulls::HullCalls calls;
  Layout lay;
  std::vector<unsigned char> key;      // the keyed spans before the rebuild
  std::vector<Run> runs;               // the keyed bytes the rebuild changed
  std::vector<unsigned char> data;     // their new contents
  std::vector<unsigned char> written;  // the written spans after the rebuild
};

// A rebuild kept by an open sweep: its key as the chunks that differ from
// the sweep's first key, and its changes as an entry keeps them.
struct SweepEntry {
  Quick quick{};
  std::vector<Run> key_runs;  // span 0, offset into the whole key
  std::vector<unsigned char> key_data;
  std::vector<Run> runs;
  std::vector<unsigned char> data;
  std::vector<unsigned char> written;
};

// The rebuilds of an open sweep, all of one family and layout.
struct Sweep {
  int depth = 0;
  bool valid = false;  // BASE, LAY and CALLS hold a sweep's first key
  Layout lay;
  hulls::HullCalls calls;
  std::vector<unsigned char> base;
  std::vector<SweepEntry> entries;
  std::size_t bytes = 0;  // the memory the entries hold
  int last = -1;
};

struct Keep {
  std::array<Entry, kEntries> entries;
  int next = 0;  // the entry a new rebuild replaces
  int last = -1;  // the entry found or kept last, looked at first
  // The layout for the family and the period and member counts it was made
  // for (the family's spans depend on nothing else).
  Layout lay;
  bool lay_valid = false;
  hulls::HullCalls lay_calls;
  int lay_nwp = 0, lay_ncyl = 0;
  Quick quick{};
  std::vector<unsigned char> before;
  Sweep sweep;
  int restored = 0, kept = 0;
};

Keep& keep() {
  static Keep k;
  return k;
}

bool same_calls(const hulls::HullCalls& a, const hulls::HullCalls& b) {
  return a.characterize == b.characterize && a.forces == b.forces && a.raos == b.raos && a.state == b.state &&
         a.rebuild_spans == b.rebuild_spans;
}

void gather(const Layout& lay, std::vector<unsigned char>& out) {
  std::size_t total = 0;
  for (int i = 0; i < lay.nkey; ++i) total += lay.key[static_cast<std::size_t>(i)].bytes;
  out.resize(total);
  std::size_t at = 0;
  for (int i = 0; i < lay.nkey; ++i) {
    const Span& s = lay.key[static_cast<std::size_t>(i)];
    std::memcpy(out.data() + at, s.at, s.bytes);
    at += s.bytes;
  }
}

bool holds(const Layout& lay, const std::vector<unsigned char>& bytes) {
  std::size_t at = 0;
  for (int i = 0; i < lay.nkey; ++i) {
    const Span& s = lay.key[static_cast<std::size_t>(i)];
    if (at + s.bytes > bytes.size() || std::memcmp(s.at, bytes.data() + at, s.bytes) != 0) return false;
    at += s.bytes;
  }
  return at == bytes.size();
}

void compute(const hulls::HullCalls* c) {
  if (c == nullptr) {
    hulls::hull_characterize();
    int pass = 0;
    hulls::hull_forces(pass);
    pass = 5;
    hulls::hull_forces(pass);
    hulls::hull_raos();
    return;
  }
  c->characterize();
  int pass = 0;
  if (c->forces) c->forces(pass);
  pass = 5;
  if (c->forces) c->forces(pass);
  if (c->raos) c->raos();
}

// Puts N kept bytes back at TO: through the vessel work array's marking
// writer where TO lies in that record (a later clear must see them), as plain
// bytes in the other records.
void put_back(unsigned char* to, const unsigned char* from, std::size_t n) {
  const auto base = reinterpret_cast<std::uintptr_t>(himem_detail::record_bytes());
  const auto where = reinterpret_cast<std::uintptr_t>(to);
  if (where >= base && where - base < sizeof(HimemRecord))
    write_vessel_work_bytes(static_cast<std::size_t>(where - base), from, n);
  else
    std::memcpy(to, from, n);
}

void restore(const Layout& lay, const std::vector<Run>& runs, const std::vector<unsigned char>& data,
             const std::vector<unsigned char>& written) {
  for (const Run& r : runs)
    put_back(lay.key[static_cast<std::size_t>(r.span)].at + r.offset, data.data() + r.data, r.bytes);
  std::size_t at = 0;
  for (int i = 0; i < lay.nwritten; ++i) {
    const Span& w = lay.written[static_cast<std::size_t>(i)];
    put_back(w.at, written.data() + at, w.bytes);
    at += w.bytes;
  }
}

// The changes a rebuild made: the keyed bytes that differ from KEY (the keyed
// spans before it) in runs of whole chunks, and the written spans.
void capture(const Layout& lay, const std::vector<unsigned char>& key, std::vector<Run>& runs,
             std::vector<unsigned char>& data, std::vector<unsigned char>& written) {
  runs.clear();
  data.clear();
  std::size_t at = 0;
  for (int i = 0; i < lay.nkey; ++i) {
    const Span& s = lay.key[static_cast<std::size_t>(i)];
    if (std::memcmp(key.data() + at, s.at, s.bytes) == 0) {
      at += s.bytes;
      continue;
    }
    for (std::size_t p = 0; p < s.bytes; p += kChunk) {
      const std::size_t n = std::min(kChunk, s.bytes - p);
      if (std::memcmp(key.data() + at + p, s.at + p, n) == 0) continue;
      if (!runs.empty() && runs.back().span == i && runs.back().offset + runs.back().bytes == p) {
        runs.back().bytes += n;
      } else {
        runs.push_back({i, p, n, data.size()});
      }
      data.insert(data.end(), s.at + p, s.at + p + n);
    }
    at += s.bytes;
  }
  written.clear();
  for (int i = 0; i < lay.nwritten; ++i) {
    const Span& w = lay.written[static_cast<std::size_t>(i)];
    written.insert(written.end(), w.at, w.at + w.bytes);
  }
}

void record_entry(Keep& k, const hulls::HullCalls& c) {
  Entry& e = k.entries[static_cast<std::size_t>(k.next)];
  k.last = k.next;
  k.next = (k.next + 1) % kEntries;
  e.used = true;
  e.quick = k.quick;
  e.calls = c;
  e.lay = k.lay;
  e.key.swap(k.before);
  capture(e.lay, e.key, e.runs, e.data, e.written);
  ++k.kept;
}

void clear_sweep(Sweep& w) {
  w.valid = false;
  std::vector<unsigned char>().swap(w.base);
  std::vector<SweepEntry>().swap(w.entries);
  w.bytes = 0;
  w.last = -1;
}

// Whether the keyed spans hold BASE with the chunks RUNS (in order, offsets
// into the whole key) put in from DATA.
bool holds_patched(const Layout& lay, const std::vector<unsigned char>& base, const std::vector<Run>& runs,
                   const std::vector<unsigned char>& data) {
  std::size_t at = 0, r = 0;
  for (int i = 0; i < lay.nkey; ++i) {
    const Span& s = lay.key[static_cast<std::size_t>(i)];
    if (at + s.bytes > base.size()) return false;
    for (std::size_t p = 0; p < s.bytes;) {
      const std::size_t pos = at + p;
      while (r < runs.size() && runs[r].offset + runs[r].bytes <= pos) ++r;
      const unsigned char* from = base.data() + pos;
      std::size_t n = s.bytes - p;
      if (r < runs.size() && runs[r].offset <= pos) {
        from = data.data() + runs[r].data + (pos - runs[r].offset);
        n = std::min(n, runs[r].offset + runs[r].bytes - pos);
      } else if (r < runs.size()) {
        n = std::min(n, runs[r].offset - pos);
      }
      if (std::memcmp(s.at + p, from, n) != 0) return false;
      p += n;
    }
    at += s.bytes;
  }
  return at == base.size();
}

bool sweep_usable(const Keep& k, const hulls::HullCalls& c) {
  const Sweep& w = k.sweep;
  return w.depth > 0 && w.valid && w.lay == k.lay && same_calls(w.calls, c);
}

// The rebuild for the records as they stand from the open sweep; false when
// the sweep keeps none for them.
bool sweep_restore(Keep& k, const hulls::HullCalls& c) {
  Sweep& w = k.sweep;
  if (!sweep_usable(k, c)) return false;
  const int n = static_cast<int>(w.entries.size());
  for (int j = 0; j < n; ++j) {
    const int i = (w.last + 1 + j) % n;
    const SweepEntry& e = w.entries[static_cast<std::size_t>(i)];
    if (e.quick != k.quick) continue;
    if (!holds_patched(k.lay, w.base, e.key_runs, e.key_data)) continue;
    restore(k.lay, e.runs, e.data, e.written);
    w.last = i;
    ++k.restored;
    return true;
  }
  return false;
}

// Keeps the rebuild just made from the keyed bytes K.before in the open
// sweep, while the sweep's entries hold less than kSweepBytes.
void sweep_record(Keep& k, const hulls::HullCalls& c) {
  Sweep& w = k.sweep;
  if (w.depth == 0) return;
  if (!sweep_usable(k, c)) {
    clear_sweep(w);
    w.valid = true;
    w.lay = k.lay;
    w.calls = c;
    w.base = k.before;
  }
  if (w.bytes >= kSweepBytes || w.base.size() != k.before.size()) return;
  SweepEntry e;
  e.quick = k.quick;
  const std::vector<unsigned char>& key = k.before;
  for (std::size_t p = 0; p < key.size(); p += kChunk) {
    const std::size_t n = std::min(kChunk, key.size() - p);
    if (std::memcmp(key.data() + p, w.base.data() + p, n) == 0) continue;
    if (!e.key_runs.empty() && e.key_runs.back().offset + e.key_runs.back().bytes == p) {
      e.key_runs.back().bytes += n;
    } else {
      e.key_runs.push_back({0, p, n, e.key_data.size()});
    }
    e.key_data.insert(e.key_data.end(), key.data() + p, key.data() + p + n);
  }
  capture(k.lay, key, e.runs, e.data, e.written);
  w.bytes += sizeof(SweepEntry) + (e.key_runs.size() + e.runs.size()) * sizeof(Run) + e.key_data.size() +
             e.data.size() + e.written.size();
  w.entries.push_back(std::move(e));
  w.last = static_cast<int>(w.entries.size()) - 1;
}

}  // namespace

void rebuild() {
  const TPCM& t = tpcm();
  const hulls::HullCalls* c = hulls::hull_calls();
  if (c == nullptr || c->state == nullptr || c->rebuild_spans == nullptr || t.NBUG != 0 || t.NBUG0 != 0) {
    compute(nullptr);
    return;
  }
  Keep& k = keep();
  if (!k.lay_valid || !same_calls(k.lay_calls, *c) || k.lay_nwp != t.NWP || k.lay_ncyl != t.NCYL) {
    k.lay_valid = layout(*c, k.lay);
    k.lay_calls = *c;
    k.lay_nwp = t.NWP;
    k.lay_ncyl = t.NCYL;
  }
  if (!k.lay_valid) {
    compute(c);
    return;
  }
  k.quick = quick_words();
  for (int j = 0; j < kEntries; ++j) {
    const int i = k.last < 0 ? j : (k.last + j) % kEntries;
    const Entry& e = k.entries[static_cast<std::size_t>(i)];
    if (!e.used || e.quick != k.quick || !same_calls(e.calls, *c) || !(e.lay == k.lay) || !holds(k.lay, e.key))
      continue;
    restore(e.lay, e.runs, e.data, e.written);
    k.last = i;
    ++k.restored;
    return;
  }
  if (sweep_restore(k, *c)) return;
  gather(k.lay, k.before);
  const std::uint64_t io = qio::unit_operations();
  const int nwp = t.NWP, ncyl = t.NCYL;
  compute(c);
  // Kept only when it asked nothing and left the counts the layout was made
  // for (a question may cut the grid).
  if (qio::unit_operations() != io || t.NWP != nwp || t.NCYL != ncyl) return;
  sweep_record(k, *c);
  record_entry(k, *c);
}

void forget() {
  Keep& k = keep();
  k.lay_valid = false;
  for (Entry& e : k.entries) e = Entry{};
  k.next = 0;
  k.last = -1;
  k.restored = 0;
  k.kept = 0;
  clear_sweep(k.sweep);
}

int restored() { return keep().restored; }
int kept() { return keep().kept; }
int sweep_kept() { return static_cast<int>(keep().sweep.entries.size()); }

SweepScope::SweepScope() { ++keep().sweep.depth; }
SweepScope::~SweepScope() {
  Sweep& w = keep().sweep;
  if (--w.depth == 0) clear_sweep(w);
}

}  // namespace rao_keep
