// Member force summation through a table of the sums already made.
#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>
#include <type_traits>

#include "hulls/semi/kept_calls.h"
#include "hulls/semi/semi_hull.h"
#include "hulls/semi/semi_run.h"
#include "hulls/semi/simcom.h"
#include "session/case_record.h"
#include "sysutl/bigendian.h"
#include "vessel/vessel_work.h"

namespace {

// Arguments (the six motion amplitudes in drag mode only: the inertia sum
// does not read them), the sums the call adds to and the member routine's
// once-per-run warning flags.
constexpr int kKeyWords = 36;

struct Results {
  cfloat CFORCE[3], CMOMT[3];
};

// The index has 4096 slots (32 KiB): each of its pages is touched as soon as
// a few sums are kept, and a page touched costs more than the sum made again
// when two keys share a slot (docs/design/rao-keep.md).
using SumTable = semi_kept::KeptCalls<kKeyWords, Results, (1 << 14), 12>;
SumTable g_kept;

// Every word of the hull the summation reads: the member list, the member
// record and the rotation centres.  The table holds sums of one hull only and
// is emptied when any of these words changes.
constexpr int kHullHeadWords = 8;
constexpr int kMemberWords = 1 + 4 * 3 + 3 + 2 * 9 + 2;
constexpr int kHullWords = kHullHeadWords + kMaxMembers * kMemberWords;
struct HullWords {
  std::array<std::uint32_t, kHullWords> w{};
  int n = 0;
  bool operator==(const HullWords& o) const {
    return n == o.n && std::equal(w.begin(), w.begin() + n, o.w.begin());
  }
};
HullWords g_hull, g_words;

// The first `count` members' entries of a per-member array, word for word.
template <class Array>
void put_members(std::uint32_t*& w, const Array& a, int count) {
  using Entry = std::remove_cvref_t<decltype(a[0])>;
  static_assert(sizeof(Entry) % sizeof(std::uint32_t) == 0 && std::is_trivially_copyable_v<Entry>);
  const std::size_t bytes = sizeof(Entry) * static_cast<std::size_t>(count);
  std::memcpy(w, &a[0], bytes);
  w += bytes / sizeof(std::uint32_t);
}

// The words in array order, one array after another: the same words as
// member by member, so that two hulls give equal lists exactly when every
// word is the same.
void hull_words(const TPCM& t, const HimemRecord& h, const SimcomRecord& s, HullWords& out) {
  std::uint32_t* w = out.w.data();
  const auto f = [&](float v) { *w++ = qio::float_bits(v); };
  const auto i = [&](std::int32_t v) { *w++ = static_cast<std::uint32_t>(v); };
  const int ncyl = t.NCYL < 0 ? 0 : (t.NCYL > kMaxMembers ? kMaxMembers : t.NCYL);
  i(t.NCYL);
  i(t.DRAG_ONLY);
  f(t.DEPTH);
  f(h.VTCRP);
  f(h.VTCRR);
  f(h.XCRYW);
  f(h.XCRPT);
  f(h.EDRAFT);
  put_members(w, s.CYLLEN, ncyl);
  put_members(w, t.RCYLB, ncyl);
  put_members(w, s.DIRVEC, ncyl);
  put_members(w, t.CYLCD, ncyl);
  put_members(w, s.DRGFCF, ncyl);
  put_members(w, t.TOPTYP, ncyl);
  put_members(w, t.MEMDIR, ncyl);
  put_members(w, t.XAREA, ncyl);
  put_members(w, s.FRCCOF, ncyl);
  put_members(w, s.MNTCOF, ncyl);
  put_members(w, s.MRWPG2, ncyl);
  put_members(w, s.MPWPG2, ncyl);
  out.n = static_cast<int>(w - out.w.data());
}

}  // namespace

void forget_kept_sums() {
  g_kept.clear();
  g_hull = HullWords{};
}
int kept_sums() { return g_kept.size(); }

void SUMALL_KEPT(cfloat* CFORCE, cfloat* CMOMT, float WAVK, float WKX, float WKY, float WENC, float EXTAMP,
                 float WVAMP, int DRGFLG, float FORSCL, float VCUR2, int WETMEM, cfloat CSGRAO, cfloat CSWRAO,
                 cfloat CHVRAO, cfloat CRLRAO, cfloat CPTRAO, cfloat CYWRAO) {
  const TPCM& t = tpcm();
  const semi_run::Context& run = semi_run::context();
  const auto sum = [&] {
    SUMALL(CFORCE, CMOMT, WAVK, WKX, WKY, WENC, EXTAMP, WVAMP, DRGFLG, FORSCL, VCUR2, WETMEM, CSGRAO, CSWRAO,
           CHVRAO, CRLRAO, CPTRAO, CYWRAO);
  };
  // Debug output is written on every call.
  if (t.NBUG != 0) {
    sum();
    return;
  }
  hull_words(t, himem(), simcom(), g_words);
  if (g_words != g_hull) {
    g_kept.clear();
    g_hull = g_words;
  }
  const bool drag = DRGFLG != 0;
  const cfloat none(0.0f, 0.0f);
  const cfloat m[6] = {drag ? CSGRAO : none, drag ? CSWRAO : none, drag ? CHVRAO : none,
                       drag ? CRLRAO : none, drag ? CPTRAO : none, drag ? CYWRAO : none};
  const bool f1 = run.mem_precision1, f2 = run.mem_precision2, f3 = run.mem_simpson_cap;
  SumTable::Key key{};
  std::size_t n = 0;
  for (float v : {WAVK, WKX, WKY, WENC, EXTAMP, WVAMP, FORSCL, VCUR2}) key[n++] = qio::float_bits(v);
  key[n++] = static_cast<std::uint32_t>(DRGFLG);
  key[n++] = static_cast<std::uint32_t>(WETMEM);
  for (const cfloat& c : m) {
    key[n++] = qio::float_bits(c.real());
    key[n++] = qio::float_bits(c.imag());
  }
  for (int k = 0; k < 3; ++k) {
    key[n++] = qio::float_bits(CFORCE[k].real());
    key[n++] = qio::float_bits(CFORCE[k].imag());
  }
  for (int k = 0; k < 3; ++k) {
    key[n++] = qio::float_bits(CMOMT[k].real());
    key[n++] = qio::float_bits(CMOMT[k].imag());
  }
  key[n++] = (f1 ? 1u : 0u) | (f2 ? 2u : 0u) | (f3 ? 4u : 0u);
  // n == kKeyWords - 1: the last word stays 0.
  if (const Results* r = g_kept.find(key)) {
    for (int k = 0; k < 3; ++k) {
      CFORCE[k] = r->CFORCE[k];
      CMOMT[k] = r->CMOMT[k];
    }
    return;
  }
  sum();
  // A sum during which a member warning was given (and its flag turned) is not kept.
  if (run.mem_precision1 != f1 || run.mem_precision2 != f2 || run.mem_simpson_cap != f3) return;
  Results r;
  for (int k = 0; k < 3; ++k) {
    r.CFORCE[k] = CFORCE[k];
    r.CMOMT[k] = CMOMT[k];
  }
  g_kept.keep(key, r);
}
