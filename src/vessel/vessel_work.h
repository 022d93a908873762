// The vessel work array HIMEM: hull scalars of the hull family in use, the
// per-frequency pointer words, the RAO heading list and its cross-references,
// the layout words and one large complex work array CXDUM partitioned into
// fixed blocks (response arrays, the grid in work-array form, wave spectra by
// height, the statistics tables of the report passes).
//
// Layout: one record of 4-byte words; REAL is float, INTEGER and LOGICAL
// std::int32_t (a logical holds 0 or 1), COMPLEX std::complex<float> (two
// REALs, real part first).  Arrays keep the first index fastest: X(i, j) with
// bounds (1..I, 1..J) is declared X[J][I].  The record never reaches a file;
// its word offsets are nevertheless checked below so that a member cannot
// move by accident.
//
// The work array.  CXDUM(j) (1-based) is cx(j); RLDUM, the same storage seen
// as reals, is rl(j): reals 2j-1 and 2j are the real and imaginary parts of
// CXDUM(j).  Location words below 1,200 are CXDUM indices, all others RLDUM
// indices.  The partition is fixed (kLcn... below) and is the same on every
// characterization pass whatever the case holds.
//
// Storage: one instance with static storage duration, defined here as an
// inline variable, zero at program start by the loader (no code runs over it
// then).  A pass that starts a wave-frequency computation clears it
// (clear_vessel_work(), the integer view IHI set to 0) before the
// characterization pass; reset_vessel_work() does the same for an analysis
// started again and for tests.  The work array and INTGFL are written only
// through accessors that mark the pages they hand out, so a clear rewrites
// those pages alone.
#pragma once
#include <algorithm>
#include <complex>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <span>
#include <type_traits>

#include "sysutl/zero_record.h"

// ---------------------------------------------------------------------------
// Fixed layout of the work array.
inline constexpr int kNarray = 100;       // length of every per-frequency array
inline constexpr int kMaxHt = 6;          // sea-state heights per case
inline constexpr int kMaxHdg = 37;        // sea headings per case
inline constexpr int kNdof = 6;           // rigid-body degrees of freedom
inline constexpr int kMaxHtTot = 8;       // spectrum slots: 6 heights, swell, second swell
inline constexpr int kMaxHdgTot = 39;     // 37 sea headings and two swell headings
inline constexpr int kNhtnhd = kMaxHt * kMaxHdg;             // 222
inline constexpr int kNhtnhdTot = kMaxHtTot * kMaxHdgTot;     // 312
inline constexpr int kMaxDif = 2 * kNdof * kNhtnhd;           // 2,664
inline constexpr int kMaxPoints = 149;                        // selected points
inline constexpr int kPointTable = 2 * 3 * kNhtnhd * kMaxPoints;  // 198,468
inline constexpr int kNbase = 2 * kNdof * kNarray;            // 1,200
inline constexpr int kRaoCapacity = 500;   // RAO heading list capacity
inline constexpr int kRaoLimit = 498;      // most RAO headings a pass accepts
inline constexpr int kSpreadCapacity = 500;  // spreading directions per sea heading

inline constexpr int kLcnSg = 1;      // CXDUM indices of the response arrays
inline constexpr int kLcnSwy = 101;
inline constexpr int kLcnHv = 201;
inline constexpr int kLcnRol = 301;
inline constexpr int kLcnPit = 401;
inline constexpr int kLcnYaw = 501;
inline constexpr int kLcnW = kNbase + 1;                       // 1,201 (RLDUM from here on)
inline constexpr int kLcnWk = kLcnW + kNarray;                 // 1,301
inline constexpr int kLcnW2 = kLcnWk + kNarray;                // 1,401
inline constexpr int kLcnPsd = kLcnW2 + kNarray;               // 1,501
inline constexpr int kLcnFtq = kLcnPsd + kMaxHtTot * kNarray;  // 2,301
inline constexpr int kLcnMot = kLcnFtq + kMaxDif;              // 4,965
inline constexpr int kLcnAcc = kLcnMot + kMaxDif;              // 7,629
inline constexpr int kLcnVel = kLcnAcc + kPointTable;          // 206,097
inline constexpr int kLcnHng = kLcnVel + kPointTable;          // 404,565
inline constexpr int kLcnDsp = kLcnHng + kPointTable;          // 603,033
inline constexpr int kLcnSig = kLcnDsp + kPointTable;          // 801,501
inline constexpr int kLcnSig2 = kLcnSig + 2;                   // 801,503
inline constexpr int kLcnSwl = kLcnSig2 + 2;                   // 801,505
inline constexpr int kLcnSwl2 = kLcnSwl + 2;                   // 801,507
inline constexpr int kLcnWv = kLcnSwl2 + 2;                    // 801,509
inline constexpr int kLacRao = kLcnWv + 3 * kMaxHtTot;         // 801,533
inline constexpr int kNxtFre = kLacRao + kMaxHtTot * kNarray;  // 802,333
inline constexpr int kCxdumSize = 424151;                      // complex values
inline constexpr int kRldumSize = 2 * kCxdumSize;              // 848,302 reals

static_assert(kLcnW == 1201 && kLcnPsd == 1501 && kLcnFtq == 2301 && kLcnMot == 4965 && kLcnAcc == 7629);
static_assert(kLcnVel == 206097 && kLcnHng == 404565 && kLcnDsp == 603033 && kLcnSig == 801501);
static_assert(kLcnWv == 801509 && kLacRao == 801533 && kNxtFre == 802333);
static_assert(kRldumSize - (kNxtFre - 1) == 45970, "free words after NXTFRE");
static_assert(kLcnSig - kLcnAcc == 4 * kPointTable, "the four point tables lie end to end");

// Pages of the record written since it was last cleared, one byte a page (a
// mark is one store).  Every way of writing the record marks the pages it may
// write (see the accessors below), so clearing it rewrites the marked pages
// only and never has to read the record to find what changed.
namespace himem_detail {
inline constexpr std::size_t kPage = 4096;
inline constexpr std::size_t kRecordBytes = 4 * (19883 + static_cast<std::size_t>(kRldumSize));
inline constexpr std::size_t kPages = (kRecordBytes + kPage - 1) / kPage;
inline constexpr std::size_t kMarkWords = (kPages + 7) / 8;
alignas(8) inline unsigned char written_pages[8 * kMarkWords];
// Marks the page of byte AT.
inline void mark_byte(std::size_t at) noexcept { written_pages[at / kPage] = 1; }
// Marks bytes [from, to) of the record (to > from).
inline void mark_bytes(std::size_t from, std::size_t to) noexcept {
  const std::size_t last = (to - 1) / kPage;
  for (std::size_t p = from / kPage; p <= last; ++p) written_pages[p] = 1;
}
}  // namespace himem_detail

struct HimemRecord;

// Storage of the record that is written only through the record's marking
// accessors: the words themselves are private.  The work array is held as
// complex values and read as reals through the complex values (a complex
// value is laid out as its real and imaginary parts, which the language
// lets a program read as two reals; the reverse, reals read as complex
// values, it does not allow).  The complex default constructor is constexpr,
// so the record is still constant-initialised: the loader zeroes it and no
// code runs over it at program start.  It cannot be copied or assigned: a
// copy or an assignment of the whole record would write words without marks.
template <class T, std::size_t N>
class MarkedWords {
 public:
  MarkedWords() = default;
  MarkedWords(const MarkedWords&) = delete;
  MarkedWords& operator=(const MarkedWords&) = delete;

 private:
  T v_[N];
  friend struct HimemRecord;
};

// One instance, written through its marking accessors.
struct HimemRecord {
  // Hull scalars (written by the hull family's characterization and force
  // routines; see each family for which it sets).
  float HMAS0, PMAS0, RMAS0;
  float WPL, WRL;
  float BLRAT, BLRAT2, DBRAT, DLRAT;
  float EVKG;
  float WPML, WPMT;
  float BEAM, BEAM2, SHIPL, SHIPL2;
  float WCONST;  // sqrt(DEPTH / G)
  float VTCRR, VTCRP;
  float RMAS1;
  float GAMROL;
  float EDRAFT, SDRAFT;
  float XSCALE, YSCALE;
  float GML, GMT;
  float DELTA;
  float SDEPTH;
  float PRMT, RRMT, HC;
  float PTCH1, ROL1, HVM1;
  float WLCRP, SWLCRP;
  float RADIUS;
  float WP, WR, WH;
  float TQCNST;
  std::int32_t JP, JR, JH;
  float PTCHI, ROLI, YAWI;
  float HVMAS, SGMAS, SWMAS;
  float EPS;
  float HCONST, PCONST;
  float CSW, CSG;
  float HMASHI, PMASHI, RMASHI;
  float HMSRAT, PMSRAT;
  float CYW;
  float XCRYW, XCRPT;
  float ROTVES[3][3];  // ROTVES(i, j) is ROTVES[j-1][i-1]
  float WSG, WSW, WY;
  std::int32_t JSG, JSW, JY;
  float GAMPIT, GAMSRG, GAMSWY, GAMHEV, GAMYAW;
  float PMAS1;
  float SKAMHV, SKAMRL;
  std::complex<float> CHVRAX, CPTRAX, CRLRAX, CSGRAX, CSWRAX, CYWRAX;
  float GAMRLI;
  float RMASRT;
  float RSLOPE;
  float TQFAC, BLGFAC;
  float EDISPL;
  float EVKB, EVKML, EVKMT;

  // Per-frequency index words (INDXUP).
  std::int32_t IW, IWM;
  std::int32_t LW, LW2, LWK;
  std::int32_t LHV, LSG, LSW, LPT, LRL, LYA;

  // Heading tables.
  std::int32_t IRAN[kMaxHdg];
  std::int32_t ISWL[kMaxHdg];
  std::int32_t ISWL2[kMaxHdg];
  MarkedWords<std::int32_t, kMaxHdg * kSpreadCapacity> INTGFL;  // INTGFL(I, IH): word (IH-1)*500 + I-1; intgfl()
  std::int32_t LRAO[kRaoCapacity];
  float RAOANG[kRaoCapacity];

  // Response spectrum scratch and the statistics loop indices.
  float PSD[kNarray];
  std::int32_t IHT, IHD;

  // Layout integers and pass words.
  std::int32_t NHTNHD, NARRAY, MAXHT, MAXHDG, NDOF, MAXDIF, NXTFRE, NBASE;
  std::int32_t LCNSG, LCNSWY, LCNHV, LCNROL, LCNPIT, LCNYAW;
  std::int32_t LCNW, LCNWK, LCNW2, LCNPSD, LCNFTQ, LCNMOT;
  std::int32_t LCNACC, LCNVEL, LCNHNG, LCNDSP;
  std::int32_t LCNSIG, LCNSIG2, LCNSWL, LCNSWL2, LCNWV, LACRAO;
  std::int32_t LOCSIG, LBASEX, NCOL, LSKIP, IREP, IXFLAG, NCURV, LFRFLG;
  std::int32_t MAX_HT_TOT, MAX_HDG_TOT, NHTNHD_TOT;
  std::int32_t IDCLMN[3];
  float SCALE[kNdof];
  std::int32_t IUNX;

  // The work array (CXDUM; RLDUM is the same storage seen as reals: reals
  // 2j-1 and 2j are the real and imaginary parts of CXDUM(j)).
  MarkedWords<std::complex<float>, kCxdumSize> CXDUM;

  // Write access to the work array and to INTGFL is granted only by the
  // accessors below: the non-const ones mark the pages of what they hand out
  // (a reference marks its word's page, a span or view all of its pages), so
  // a pointer taken from a reference may reach that one word only and a range
  // is taken as a span.  Marks are dropped by a clear: a reference or a span
  // is never kept across clear_vessel_work().
  // CXDUM(j), 1-based.
  std::complex<float>& cx(int j) noexcept { return marked_one(complexes() + (j - 1)); }
  const std::complex<float>& cx(int j) const noexcept { return complexes()[j - 1]; }
  // RLDUM(j), 1-based: the reals of CXDUM in order.
  const float* RLDUM() const noexcept { return reinterpret_cast<const float*>(CXDUM.v_); }
  float& rl(int j) noexcept { return marked_one(reals() + (j - 1)); }
  const float& rl(int j) const noexcept { return RLDUM()[j - 1]; }
  // The reals from RLDUM(j) on, n of them.
  std::span<float> rl_span(int j, int n) noexcept {
    return {marked(reals() + (j - 1), static_cast<std::size_t>(n)), static_cast<std::size_t>(n)};
  }
  std::span<const float> rl_span(int j, int n) const noexcept {
    return {RLDUM() + (j - 1), static_cast<std::size_t>(n)};
  }
  // The six named views of the response arrays (100 complex values each) and
  // the response array of degree of freedom d (1..6).
  using ResponseView = std::span<std::complex<float>, kNarray>;
  using ConstResponseView = std::span<const std::complex<float>, kNarray>;
  ResponseView response(int d) noexcept {
    return ResponseView(marked(complexes() + (d - 1) * kNarray, kNarray), kNarray);
  }
  ConstResponseView response(int d) const noexcept {
    return ConstResponseView(complexes() + (d - 1) * kNarray, kNarray);
  }
  ResponseView SGRAO() noexcept { return response(1); }
  ResponseView SWRAO() noexcept { return response(2); }
  ResponseView HVRAO() noexcept { return response(3); }
  ResponseView RLRAO() noexcept { return response(4); }
  ResponseView PTRAO() noexcept { return response(5); }
  ResponseView YWRAO() noexcept { return response(6); }
  ConstResponseView SGRAO() const noexcept { return response(1); }
  ConstResponseView SWRAO() const noexcept { return response(2); }
  ConstResponseView HVRAO() const noexcept { return response(3); }
  ConstResponseView RLRAO() const noexcept { return response(4); }
  ConstResponseView PTRAO() const noexcept { return response(5); }
  ConstResponseView YWRAO() const noexcept { return response(6); }
  // INTGFL(I, IH), 1-based.
  std::int32_t& intgfl(int i, int ih) noexcept {
    return marked_one(INTGFL.v_ + ((ih - 1) * kSpreadCapacity + (i - 1)));
  }
  const std::int32_t& intgfl(int i, int ih) const noexcept {
    return INTGFL.v_[(ih - 1) * kSpreadCapacity + (i - 1)];
  }

 private:
  float* reals() noexcept { return reinterpret_cast<float*>(CXDUM.v_); }
  std::complex<float>* complexes() noexcept { return CXDUM.v_; }
  const std::complex<float>* complexes() const noexcept { return CXDUM.v_; }
  std::size_t offset_of(const void* p) const noexcept {
    return static_cast<std::size_t>(static_cast<const unsigned char*>(p) -
                                    reinterpret_cast<const unsigned char*>(this));
  }
  // Marks the pages of the N values from P on; P.
  template <class T>
  T* marked(T* p, std::size_t n) noexcept {
    if (n != 0) {
      const std::size_t at = offset_of(p);
      himem_detail::mark_bytes(at, at + n * sizeof(T));
    }
    return p;
  }
  // Marks the page (a value of 8 bytes: the pages) of the value at P; *P.
  template <class T>
  T& marked_one(T* p) noexcept {
    static_assert(sizeof(T) == 4 || sizeof(T) == 8);
    const std::size_t at = offset_of(p);
    himem_detail::mark_byte(at);
    if constexpr (sizeof(T) > 4) himem_detail::mark_byte(at + sizeof(T) - 1);
    return *p;
  }
};

// Words of the record and the word of the first CXDUM value.
inline constexpr std::size_t kHimemWords = sizeof(HimemRecord) / 4;

namespace himem_detail {
// Zero by the loader (constant initialisation): a run that never starts a
// vessel pass never touches its pages.
constinit inline HimemRecord instance{};

// The four point statistics tables (RLDUM LCNACC up to LCNSIG - 1, nine
// tenths of the record) are written by one routine only, the statistics
// pass, which also marks the span of words it writes in each table: the kept
// vessel pass (pass_keep) takes tables without a span as all zero.
inline constexpr int kPointTables = 4;
struct TableSpan {
  int first = 0, last = -1;  // RLDUM indices; empty when last < first
};
inline TableSpan table_spans[kPointTables];
}  // namespace himem_detail

// The one vessel work array of the program.
inline HimemRecord& himem() noexcept { return himem_detail::instance; }

// Marks RLDUM word j as written (a word outside the point tables needs no mark).
inline void mark_point_table_word(int j) noexcept {
  if (j < kLcnAcc || j >= kLcnSig) return;
  himem_detail::TableSpan& s = himem_detail::table_spans[(j - kLcnAcc) / kPointTable];
  if (s.last < s.first) {
    s.first = s.last = j;
  } else if (j < s.first) {
    s.first = j;
  } else if (j > s.last) {
    s.last = j;
  }
}

namespace himem_detail {
// Byte offset of RLDUM word j.
inline std::size_t rl_offset(int j) noexcept {
  return offsetof(HimemRecord, CXDUM) + 4 * static_cast<std::size_t>(j - 1);
}
// The words written by name (the scalars and tables but INTGFL): a pass sets
// them through the record's members, which mark nothing, so a clear always
// rewrites them (some 5 KiB).
inline constexpr std::size_t kNamedBytes[2][2] = {{0, offsetof(HimemRecord, INTGFL)},
                                                  {offsetof(HimemRecord, LRAO), offsetof(HimemRecord, CXDUM)}};
static_assert(offsetof(HimemRecord, INTGFL) + sizeof(HimemRecord::INTGFL) == offsetof(HimemRecord, LRAO));
static_assert(sizeof(HimemRecord) == kRecordBytes);
inline unsigned char* record_bytes() noexcept { return reinterpret_cast<unsigned char*>(&instance); }
// Whether every byte of the record is zero (checks and tests).
inline bool all_zero() noexcept {
  static constexpr unsigned char kZeroPage[kPage] = {};
  const unsigned char* bytes = record_bytes();
  for (std::size_t at = 0; at < sizeof(HimemRecord); at += kPage)
    if (std::memcmp(bytes + at, kZeroPage, std::min(kPage, sizeof(HimemRecord) - at)) != 0) return false;
  return true;
}
}  // namespace himem_detail

// Copies N bytes of FROM over the record from byte AT on, marking them: the
// one way to write the record as bytes (a kept pass replayed, a test's saved
// record put back).
inline void write_vessel_work_bytes(std::size_t at, const void* from, std::size_t n) noexcept {
  if (n == 0) return;
  himem_detail::mark_bytes(at, at + n);
  std::memcpy(himem_detail::record_bytes() + at, from, n);
}

// Sets every word of the record to integer 0 (the integer view IHI cleared):
// the first step of every caller that starts a wave-frequency pass.  A pass
// writes a few dozen of the record's 848 pages: only the pages marked since
// the last clear and the words written by name are rewritten, and the record
// is not read.  A build with checks enabled verifies that the record is all
// zero afterwards (a writer that escaped the marks).
inline void clear_vessel_work() noexcept {
  using namespace himem_detail;
  unsigned char* bytes = record_bytes();
  for (const auto& r : kNamedBytes) std::memset(bytes + r[0], 0, r[1] - r[0]);
  for (std::size_t w = 0; w < kMarkWords; ++w) {
    std::uint64_t marks;  // eight pages at a time
    std::memcpy(&marks, written_pages + 8 * w, 8);
    if (marks == 0) continue;
    for (std::size_t p = 8 * w; p < 8 * w + 8 && p < kPages; ++p) {
      if (written_pages[p] == 0) continue;
      const std::size_t at = p * kPage;
      std::memset(bytes + at, 0, std::min(kPage, sizeof(HimemRecord) - at));
    }
    std::memset(written_pages + 8 * w, 0, 8);
  }
  for (TableSpan& s : table_spans) s = TableSpan{};
#ifndef NDEBUG
  if (!all_zero()) {
    std::fputs("clear_vessel_work: a word of the vessel work array was written without a mark\n", stderr);
    std::abort();
  }
#endif
}
// The same for an analysis started again and for tests: every word is cleared
// (the record's pages handed back, as at program start) and the marks are
// dropped.
inline void reset_vessel_work() noexcept {
  qio::zero_record(&himem_detail::instance, sizeof(HimemRecord));
  std::memset(himem_detail::written_pages, 0, sizeof himem_detail::written_pages);
  for (himem_detail::TableSpan& s : himem_detail::table_spans) s = himem_detail::TableSpan{};
}

// The fixed layout words and their values.
struct WorkLayoutWord {
  std::int32_t HimemRecord::*word;
  int value;
};
inline constexpr WorkLayoutWord kWorkLayoutWords[] = {
    {&HimemRecord::NARRAY, kNarray},
    {&HimemRecord::MAXHT, kMaxHt},
    {&HimemRecord::MAXHDG, kMaxHdg},
    {&HimemRecord::NDOF, kNdof},
    {&HimemRecord::NHTNHD, kNhtnhd},
    {&HimemRecord::MAX_HT_TOT, kMaxHtTot},
    {&HimemRecord::MAX_HDG_TOT, kMaxHdgTot},
    {&HimemRecord::NHTNHD_TOT, kNhtnhdTot},
    {&HimemRecord::MAXDIF, kMaxDif},
    {&HimemRecord::LCNSG, kLcnSg},
    {&HimemRecord::LCNSWY, kLcnSwy},
    {&HimemRecord::LCNHV, kLcnHv},
    {&HimemRecord::LCNROL, kLcnRol},
    {&HimemRecord::LCNPIT, kLcnPit},
    {&HimemRecord::LCNYAW, kLcnYaw},
    {&HimemRecord::NBASE, kNbase},
    {&HimemRecord::LCNW, kLcnW},
    {&HimemRecord::LCNWK, kLcnWk},
    {&HimemRecord::LCNW2, kLcnW2},
    {&HimemRecord::LCNPSD, kLcnPsd},
    {&HimemRecord::LCNFTQ, kLcnFtq},
    {&HimemRecord::LCNMOT, kLcnMot},
    {&HimemRecord::LCNACC, kLcnAcc},
    {&HimemRecord::LCNVEL, kLcnVel},
    {&HimemRecord::LCNHNG, kLcnHng},
    {&HimemRecord::LCNDSP, kLcnDsp},
    {&HimemRecord::LCNSIG, kLcnSig},
    {&HimemRecord::LCNSIG2, kLcnSig2},
    {&HimemRecord::LCNSWL, kLcnSwl},
    {&HimemRecord::LCNSWL2, kLcnSwl2},
    {&HimemRecord::LCNWV, kLcnWv},
    {&HimemRecord::LACRAO, kLacRao},
    {&HimemRecord::NXTFRE, kNxtFre},
};

// Writes the fixed layout words (the characterization pass does this on every
// call; the values do not depend on the case).
inline void set_work_layout(HimemRecord& h) noexcept {
  for (const WorkLayoutWord& w : kWorkLayoutWords) h.*w.word = w.value;
}
// Whether the layout words hold the fixed layout.
inline bool work_layout_set(const HimemRecord& h) noexcept {
  for (const WorkLayoutWord& w : kWorkLayoutWords)
    if (h.*w.word != w.value) return false;
  return true;
}

// Pointer words for the current frequency IW (no check of IW).
inline void INDXUP() noexcept {
  HimemRecord& h = himem();
  h.IWM = h.IW - 1;
  h.LW = h.LCNW + h.IWM;
  h.LW2 = h.LCNW2 + h.IWM;
  h.LWK = h.LCNWK + h.IWM;
  h.LHV = h.LCNHV + h.IWM;
  h.LSG = h.LCNSG + h.IWM;
  h.LSW = h.LCNSWY + h.IWM;
  h.LPT = h.LCNPIT + h.IWM;
  h.LRL = h.LCNROL + h.IWM;
  h.LYA = h.LCNYAW + h.IWM;
}

// RLDUM index of the entry (height IHT, heading IHD, point IDOF, component
// ICOMP) of a point statistics table starting at LOCN0.
inline int LOCAT1(int NHTNHD, int MAXHT, int IHD, int IHT, int IDOF, int ICOMP, int LOCN0) noexcept {
  return LOCN0 + 2 * ((IHT - 1) + MAXHT * (IHD - 1) + 3 * NHTNHD * (IDOF - 1)) + 2 * NHTNHD * (ICOMP - 1);
}

// ---------------------------------------------------------------------------
// Word layout.
static_assert(std::is_standard_layout_v<HimemRecord> && std::is_trivially_copyable_v<HimemRecord>);
static_assert(std::is_aggregate_v<HimemRecord> && !std::is_copy_assignable_v<HimemRecord>);
static_assert(sizeof(std::complex<float>) == 8 && alignof(std::complex<float>) <= 4 && alignof(HimemRecord) == 4);
#define QUELDA_HIMEM_WORD(m, w) static_assert(offsetof(HimemRecord, m) == 4 * ((w) - 1), #m)
QUELDA_HIMEM_WORD(HMAS0, 1);
QUELDA_HIMEM_WORD(JP, 43);
QUELDA_HIMEM_WORD(ROTVES, 65);
QUELDA_HIMEM_WORD(CHVRAX, 88);
QUELDA_HIMEM_WORD(GAMRLI, 100);
QUELDA_HIMEM_WORD(EVKMT, 108);
QUELDA_HIMEM_WORD(IW, 109);
QUELDA_HIMEM_WORD(IRAN, 120);
QUELDA_HIMEM_WORD(INTGFL, 231);
QUELDA_HIMEM_WORD(LRAO, 18731);
QUELDA_HIMEM_WORD(RAOANG, 19231);
QUELDA_HIMEM_WORD(PSD, 19731);
QUELDA_HIMEM_WORD(IHT, 19831);
QUELDA_HIMEM_WORD(NHTNHD, 19833);
QUELDA_HIMEM_WORD(IDCLMN, 19874);
QUELDA_HIMEM_WORD(SCALE, 19877);
QUELDA_HIMEM_WORD(IUNX, 19883);
QUELDA_HIMEM_WORD(CXDUM, 19884);
#undef QUELDA_HIMEM_WORD
static_assert(kHimemWords == 19883 + kRldumSize);  // 868,185 words
