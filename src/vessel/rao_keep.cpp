#include "vessel/rao_keep.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <vector>

#include "session/case_record.h"
#include "sysutl/units.h"
#include "vessel/hull_protocol.h"
#include "vessel/motion_stats.h"
#include "vessel/vessel_work.h"
#include "vessel/wave_grid.h"

namespace rao_keep {
namespace {

struct Span {
  unsigned char* at = nullptr;
  std::size_t bytes = 0;
};

constexpr int kEntries = 6;
constexpr std::size_t kChunk = 64;
// The memory the rebuilds of an open sweep may hold.
constexpr std::size_t kSweepBytes = std::size_t{2} << 20;

// The words a rebuild reads, as spans in address order (the key: their bytes
// one after another), and the spans it writes first.
struct Layout {
  std::array<Span, hulls::kMaxRebuildSpans> key{};
  int nkey = 0;
  std::size_t key_bytes = 0;
  std::array<Span, hulls::kMaxRebuildSpans> written{};
  int nwritten = 0;
  std::uint64_t serial = 0;  // a new number for every layout made
};

Span span_of(const hulls::HullState& s) { return {static_cast<unsigned char*>(s.at), s.bytes}; }

// The family's lists for the case in memory as a layout (its serial number
// aside); false when they overflowed.
bool layout(const hulls::HullCalls& calls, hulls::RebuildSpans& fam, Layout& out) {
  fam = hulls::RebuildSpans{};
  calls.rebuild_spans(fam);
  if (fam.overflow) return false;
  std::array<Span, hulls::kMaxRebuildSpans> reads{};
  int nr = 0;
  for (int i = 0; i < fam.nread; ++i)
    if (fam.read[i].bytes != 0) reads[static_cast<std::size_t>(nr++)] = span_of(fam.read[i]);
  std::sort(reads.begin(), reads.begin() + nr, [](const Span& a, const Span& b) { return a.at < b.at; });
  out.nkey = 0;
  out.key_bytes = 0;
  for (int i = 0; i < nr; ++i) {
    const Span& r = reads[static_cast<std::size_t>(i)];
    Span* last = out.nkey > 0 ? &out.key[static_cast<std::size_t>(out.nkey - 1)] : nullptr;
    if (last != nullptr && r.at <= last->at + last->bytes) {
      last->bytes = std::max(last->bytes, static_cast<std::size_t>(r.at + r.bytes - last->at));
    } else {
      out.key[static_cast<std::size_t>(out.nkey++)] = r;
    }
  }
  for (int i = 0; i < out.nkey; ++i) out.key_bytes += out.key[static_cast<std::size_t>(i)].bytes;
  out.nwritten = 0;
  for (int i = 0; i < fam.nwritten; ++i)
    if (fam.written[i].bytes != 0) out.written[static_cast<std::size_t>(out.nwritten++)] = span_of(fam.written[i]);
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

// A rebuild kept: the words it read and what it wrote.
struct Entry {
  Quick quick{};
  hulls::HullCalls calls;
  std::uint64_t serial = 0;            // of its layout; 0 for no rebuild
  std::vector<unsigned char> key;      // the words read, before the rebuild
  std::vector<Run> runs;               // the words read that the rebuild changed
  std::vector<unsigned char> data;     // their new contents
  std::vector<unsigned char> written;  // the written spans after the rebuild
};

// The rebuilds of an open sweep, all of one family and layout.
struct Sweep {
  int depth = 0;
  std::uint64_t serial = 0;  // of the layout of its entries
  hulls::HullCalls calls;
  std::vector<Entry> entries;
  std::size_t bytes = 0;  // the memory the entries hold
  int last = -1;
};

struct Keep {
  std::array<Entry, kEntries> entries;
  int next = 0;   // the entry a new rebuild replaces
  int last = -1;  // the entry found or kept last, looked at first
  // The layout for the family and the counts it was made for (the family's
  // spans depend on nothing else).
  hulls::RebuildSpans fam;
  Layout lay;
  bool lay_valid = false;
  std::uint64_t layouts = 0;  // made so far (never reset: a serial is never used twice)
  hulls::HullCalls lay_calls;
  int lay_nwp = 0, lay_ncyl = 0, lay_irao = 0;
  Quick quick{};
  std::vector<unsigned char> key;  // the words read, for the rebuild at hand
  Sweep sweep;
  int restored = 0, kept = 0;
};

Keep& keep() {
  static Keep k;
  return k;
}

bool same_calls(const hulls::HullCalls& a, const hulls::HullCalls& b) {
  return a.characterize == b.characterize && a.forces == b.forces && a.raos == b.raos &&
         a.rebuild_spans == b.rebuild_spans;
}

// The layout for the family and the case in memory, made again when the
// family or one of the counts has changed.
void refresh_layout(Keep& k, const hulls::HullCalls& c) {
  const TPCM& t = tpcm();
  const int irao = wavcom().IRAO;
  if (k.lay_valid && same_calls(k.lay_calls, c) && k.lay_nwp == t.NWP && k.lay_ncyl == t.NCYL && k.lay_irao == irao)
    return;
  k.lay_valid = layout(c, k.fam, k.lay);
  k.lay.serial = ++k.layouts;
  k.lay_calls = c;
  k.lay_nwp = t.NWP;
  k.lay_ncyl = t.NCYL;
  k.lay_irao = irao;
}

void gather(const Layout& lay, std::vector<unsigned char>& out) {
  out.resize(lay.key_bytes);
  std::size_t at = 0;
  for (int i = 0; i < lay.nkey; ++i) {
    const Span& s = lay.key[static_cast<std::size_t>(i)];
    std::memcpy(out.data() + at, s.at, s.bytes);
    at += s.bytes;
  }
}

bool matches(const Entry& e, const Keep& k, const hulls::HullCalls& c) {
  return e.serial == k.lay.serial && e.quick == k.quick && same_calls(e.calls, c) && e.key.size() == k.key.size() &&
         std::memcmp(e.key.data(), k.key.data(), k.key.size()) == 0;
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

void restore(const Layout& lay, const Entry& e) {
  for (const Run& r : e.runs)
    put_back(lay.key[static_cast<std::size_t>(r.span)].at + r.offset, e.data.data() + r.data, r.bytes);
  std::size_t at = 0;
  for (int i = 0; i < lay.nwritten; ++i) {
    const Span& w = lay.written[static_cast<std::size_t>(i)];
    put_back(w.at, e.written.data() + at, w.bytes);
    at += w.bytes;
  }
}

// The changes a rebuild made: the words read that differ from E's key (their
// bytes before it) in runs of whole chunks, and the written spans.
void capture(const Layout& lay, Entry& e) {
  e.runs.clear();
  e.data.clear();
  std::size_t at = 0;
  for (int i = 0; i < lay.nkey; ++i) {
    const Span& s = lay.key[static_cast<std::size_t>(i)];
    const unsigned char* before = e.key.data() + at;
    at += s.bytes;
    if (std::memcmp(before, s.at, s.bytes) == 0) continue;
    for (std::size_t p = 0; p < s.bytes; p += kChunk) {
      const std::size_t n = std::min(kChunk, s.bytes - p);
      if (std::memcmp(before + p, s.at + p, n) == 0) continue;
      if (!e.runs.empty() && e.runs.back().span == i && e.runs.back().offset + e.runs.back().bytes == p) {
        e.runs.back().bytes += n;
      } else {
        e.runs.push_back({i, p, n, e.data.size()});
      }
      e.data.insert(e.data.end(), s.at + p, s.at + p + n);
    }
  }
  e.written.clear();
  for (int i = 0; i < lay.nwritten; ++i) {
    const Span& w = lay.written[static_cast<std::size_t>(i)];
    e.written.insert(e.written.end(), w.at, w.at + w.bytes);
  }
}

void record_entry(Keep& k, const hulls::HullCalls& c) {
  Entry& e = k.entries[static_cast<std::size_t>(k.next)];
  k.last = k.next;
  k.next = (k.next + 1) % kEntries;
  e.quick = k.quick;
  e.calls = c;
  e.serial = k.lay.serial;
  e.key.swap(k.key);
  capture(k.lay, e);
  ++k.kept;
}

void clear_sweep(Sweep& w) {
  w.serial = 0;
  std::vector<Entry>().swap(w.entries);
  w.bytes = 0;
  w.last = -1;
}

// Keeps the rebuild just kept by the keep (entry K.last) in the open sweep as
// well, while the sweep's entries hold less than kSweepBytes.
void sweep_record(Keep& k, const hulls::HullCalls& c) {
  Sweep& w = k.sweep;
  if (w.depth == 0) return;
  if (w.serial != k.lay.serial || !same_calls(w.calls, c)) {
    clear_sweep(w);
    w.serial = k.lay.serial;
    w.calls = c;
  }
  if (w.bytes >= kSweepBytes) return;
  const Entry& e = k.entries[static_cast<std::size_t>(k.last)];
  w.bytes += sizeof(Entry) + e.key.size() + e.runs.size() * sizeof(Run) + e.data.size() + e.written.size();
  w.entries.push_back(e);
  w.last = static_cast<int>(w.entries.size()) - 1;
}

// The kept rebuild for the words read as they stand (the keep's entries
// first, the open sweep's next), restored; false when none is kept.
bool restore_kept(Keep& k, const hulls::HullCalls& c) {
  for (int j = 0; j < kEntries; ++j) {
    const int i = k.last < 0 ? j : (k.last + j) % kEntries;
    const Entry& e = k.entries[static_cast<std::size_t>(i)];
    if (!matches(e, k, c)) continue;
    restore(k.lay, e);
    k.last = i;
    ++k.restored;
    return true;
  }
  Sweep& w = k.sweep;
  if (w.depth == 0) return false;
  const int n = static_cast<int>(w.entries.size());
  for (int j = 0; j < n; ++j) {
    const int i = (w.last + 1 + j) % n;
    const Entry& e = w.entries[static_cast<std::size_t>(i)];
    if (!matches(e, k, c)) continue;
    restore(k.lay, e);
    w.last = i;
    ++k.restored;
    return true;
  }
  return false;
}

}  // namespace

void rebuild() {
  const TPCM& t = tpcm();
  const hulls::HullCalls* c = hulls::hull_calls();
  if (c == nullptr || c->rebuild_spans == nullptr || t.NBUG != 0 || t.NBUG0 != 0 || !work_layout_set(himem())) {
    compute(nullptr);
    return;
  }
  Keep& k = keep();
  refresh_layout(k, *c);
  if (!k.lay_valid) {
    compute(c);
    return;
  }
  k.quick = quick_words();
  gather(k.lay, k.key);
  if (restore_kept(k, *c)) return;
  const std::uint64_t io = qio::unit_operations();
  const int nwp = t.NWP, ncyl = t.NCYL;
  compute(c);
  // Kept only when it asked nothing and left the counts the layout was made
  // for (a question may cut the grid).
  if (qio::unit_operations() != io || t.NWP != nwp || t.NCYL != ncyl) return;
  record_entry(k, *c);
  sweep_record(k, *c);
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
