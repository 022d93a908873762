// A table of member integrals already made, by the exact bits of their inputs.
#include <algorithm>
#include <array>
#include <bit>
#include <cstdint>

#include "hulls/semi/semi_hull.h"
#include "hulls/semi/semi_run.h"

namespace {

// The inputs of MEMFRC that its results depend on, word by word, with the
// once-per-run warning flags it reads.  Unit numbers and the debug level are
// not among them: a call with debug output is not kept.
constexpr int kKeyWords = 32;
using Key = std::array<std::uint32_t, kKeyWords>;

struct Entry {
  Key key{};
  cfloat CFORCE[3], CMOMT[3], CWPFRC, CQDBOT, CQDTOP;
  int PIERCE = 0;
};

// The calls kept in the order made, found by a hash of their key or, as a
// vessel-motion pass makes its calls in the same order as the pass before
// on that hull and heading, at the place after the last one found.
constexpr int kEntries = 1 << 14;
constexpr std::size_t kSlots = std::size_t{1} << 15;
Entry g_log[kEntries];
int g_slot[kSlots];  // log position + 1 of the last call with this hash; 0 none
int g_count = 0;
int g_next = 0;      // where the next call is looked for first

std::uint32_t bits(float v) { return std::bit_cast<std::uint32_t>(v); }

std::size_t slot_of(const Key& k) {
  std::uint64_t h = 1469598103934665603ull;  // FNV-1a over the words
  for (std::uint32_t w : k) {
    h ^= w;
    h *= 1099511628211ull;
  }
  return static_cast<std::size_t>(h ^ (h >> 29)) & (kSlots - 1);
}

// The kept call with this key, or null (then `slot` is its hash slot).
const Entry* find(const Key& key, std::size_t& slot) {
  if (g_next < g_count && g_log[g_next].key == key) return &g_log[g_next++];
  slot = slot_of(key);
  const int at = g_slot[slot] - 1;
  if (at >= 0 && g_log[at].key == key) {
    g_next = at + 1;
    return &g_log[at];
  }
  return nullptr;
}

}  // namespace

void MEMFRC_KEPT(float LEN, const float* RBASE, const float* DIRMEM, float KX, float KY, float WVK, float WDEPTH,
                 cfloat* CFORCE, cfloat* CMOMT, int EDUNIT, int NBUG, int WETELM, float VCUR2, const cfloat* BASVEL,
                 int DRGFLG, cfloat DPHI, cfloat DELTHA, float WFREQ, int KBD, float EXTAMP, float WVAMP, int& PIERCE,
                 cfloat& CWPFRC, bool GET_TOP_DRAG, cfloat& CQDBOT, cfloat& CQDTOP) {
  semi_run::Context& run = semi_run::context();
  // Debug output and the out-of-plane warning are written on every call.
  if (NBUG != 0 || DIRMEM[1] != 0.0f) {
    MEMFRC(LEN, RBASE, DIRMEM, KX, KY, WVK, WDEPTH, CFORCE, CMOMT, EDUNIT, NBUG, WETELM, VCUR2, BASVEL, DRGFLG, DPHI,
           DELTHA, WFREQ, KBD, EXTAMP, WVAMP, PIERCE, CWPFRC, GET_TOP_DRAG, CQDBOT, CQDTOP);
    return;
  }
  const bool f1 = run.mem_precision1, f2 = run.mem_precision2, f3 = run.mem_simpson_cap;
  const Key key{bits(LEN),         bits(RBASE[0]),    bits(RBASE[1]),      bits(RBASE[2]),
                bits(DIRMEM[0]),   bits(DIRMEM[1]),   bits(DIRMEM[2]),     bits(KX),
                bits(KY),          bits(WVK),         bits(WDEPTH),        static_cast<std::uint32_t>(WETELM),
                bits(VCUR2),       bits(BASVEL[0].real()), bits(BASVEL[0].imag()), bits(BASVEL[1].real()),
                bits(BASVEL[1].imag()), bits(BASVEL[2].real()), bits(BASVEL[2].imag()), static_cast<std::uint32_t>(DRGFLG),
                bits(DPHI.real()), bits(DPHI.imag()), bits(DELTHA.real()), bits(DELTHA.imag()),
                bits(WFREQ),       bits(EXTAMP),      bits(WVAMP),         GET_TOP_DRAG ? 1u : 0u,
                f1 ? 1u : 0u,      f2 ? 1u : 0u,      f3 ? 1u : 0u,        0u};
  std::size_t slot = kSlots;
  if (const Entry* e = find(key, slot)) {
    for (int k = 0; k < 3; ++k) {
      CFORCE[k] = e->CFORCE[k];
      CMOMT[k] = e->CMOMT[k];
    }
    PIERCE = e->PIERCE;
    CWPFRC = e->CWPFRC;
    CQDBOT = e->CQDBOT;
    CQDTOP = e->CQDTOP;
    return;
  }
  MEMFRC(LEN, RBASE, DIRMEM, KX, KY, WVK, WDEPTH, CFORCE, CMOMT, EDUNIT, NBUG, WETELM, VCUR2, BASVEL, DRGFLG, DPHI,
         DELTHA, WFREQ, KBD, EXTAMP, WVAMP, PIERCE, CWPFRC, GET_TOP_DRAG, CQDBOT, CQDTOP);
  // A call that gave a warning (and turned its flag) is not kept.
  if (run.mem_precision1 != f1 || run.mem_precision2 != f2 || run.mem_simpson_cap != f3) return;
  if (g_count == kEntries) {  // full: start again
    std::fill(std::begin(g_slot), std::end(g_slot), 0);
    g_count = 0;
  }
  Entry& e = g_log[g_count];
  e.key = key;
  for (int k = 0; k < 3; ++k) {
    e.CFORCE[k] = CFORCE[k];
    e.CMOMT[k] = CMOMT[k];
  }
  e.PIERCE = PIERCE;
  e.CWPFRC = CWPFRC;
  e.CQDBOT = CQDBOT;
  e.CQDTOP = CQDTOP;
  g_slot[slot] = ++g_count;
  g_next = g_count;
}
