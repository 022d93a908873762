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

void restore(const Entry& e) {
  for (const Run& r : e.runs)
    put_back(e.lay.key[static_cast<std::size_t>(r.span)].at + r.offset, e.data.data() + r.data, r.bytes);
  std::size_t at = 0;
  for (int i = 0; i < e.lay.nwritten; ++i) {
    const Span& w = e.lay.written[static_cast<std::size_t>(i)];
    put_back(w.at, e.written.data() + at, w.bytes);
    at += w.bytes;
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
  e.runs.clear();
  e.data.clear();
  std::size_t at = 0;
  for (int i = 0; i < e.lay.nkey; ++i) {
    const Span& s = e.lay.key[static_cast<std::size_t>(i)];
    if (std::memcmp(e.key.data() + at, s.at, s.bytes) == 0) {
      at += s.bytes;
      continue;
    }
    for (std::size_t p = 0; p < s.bytes; p += kChunk) {
      const std::size_t n = std::min(kChunk, s.bytes - p);
      if (std::memcmp(e.key.data() + at + p, s.at + p, n) == 0) continue;
      if (!e.runs.empty() && e.runs.back().span == i && e.runs.back().offset + e.runs.back().bytes == p) {
        e.runs.back().bytes += n;
      } else {
        e.runs.push_back({i, p, n, e.data.size()});
      }
      e.data.insert(e.data.end(), s.at + p, s.at + p + n);
    }
    at += s.bytes;
  }
  e.written.clear();
  for (int i = 0; i < e.lay.nwritten; ++i) {
    const Span& w = e.lay.written[static_cast<std::size_t>(i)];
    e.written.insert(e.written.end(), w.at, w.at + w.bytes);
  }
  ++k.kept;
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
    restore(e);
    k.last = i;
    ++k.restored;
    return;
  }
  gather(k.lay, k.before);
  const std::uint64_t io = qio::unit_operations();
  const int nwp = t.NWP, ncyl = t.NCYL;
  compute(c);
  // Kept only when it asked nothing and left the counts the layout was made
  // for (a question may cut the grid).
  if (qio::unit_operations() != io || t.NWP != nwp || t.NCYL != ncyl) return;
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
}

int restored() { return keep().restored; }
int kept() { return keep().kept; }

}  // namespace rao_keep
