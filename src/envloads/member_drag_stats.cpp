// Member drag-statistics preparation.
#include "envloads/member_drag_stats.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstring>
#include <tuple>
#include <vector>

#include "envloads/current_profile.h"
#include "envloads/drag_integrals.h"
#include "envloads/drift_force.h"
#include "envloads/member_motion.h"
#include "envloads/kept_table.h"
#include "envloads/run_context.h"
#include "session/case_record.h"
#include "sysutl/stop.h"
#include "vessel/motion_stats.h"
#include "vessel/simpson.h"
#include "vessel/wave_grid.h"
#include "vexnal/angles.h"
#include "vexnal/constants.h"

namespace envl {
// The first moment of vessel_detail::simpson_moments with the same operations
// in the same order, without the second, which this integral has no use for.
float grid_integral(const float* f, int nwp) {
  if (nwp < 1) return 0.0f;
  const WavcomRecord& wc = wavcom();
  const float* w2 = wc.W2;
  const float adt = std::fabs(wc.DT);
  const int last = (nwp % 2 == 1) ? nwp : nwp - 1;
  float sumo = 0.0f, sume = 0.0f;
  const int pairs = last / 2;
  for (int k = 0; k < pairs; ++k) {
    const int j = 2 * k;
    sumo += f[j] * w2[j];
    sume += f[j + 1] * w2[j + 1];
  }
  const float f1 = f[0] * w2[0];
  const float fl = f[last - 1] * w2[last - 1];
  float s0 = 4.0f * sume + 2.0f * sumo - f1 + fl;
  if (last != nwp) s0 += 1.5f * (fl + f[nwp - 1] * w2[nwp - 1]);
  return s0 * adt / vessel_detail::kSixPi;
}
}  // namespace envl

namespace {

constexpr int kDepths = envl::kPrepDepths;
constexpr int kFreqs = envl::kPrepFreqs;

// Working tables of one call (fixed size, kept off the stack).
struct PrepScratch {
  float RELVSPEC[kDepths][kFreqs];
  float V[kDepths][kFreqs];    // modulus of the relative-velocity transfer function
  float CROSSCORSPEC[kFreqs], TMPSPEC0[kFreqs];
  float SIGV2[kDepths], SIGV[kDepths], VCX[kDepths], ISUBSPEC[kDepths], M[kDepths];
  float D[kFreqs], TH[kFreqs];
  float DFC_SPEC_PAR[kFreqs], DFC_SPEC_PRP[kFreqs];
  float IFUN[kDepths][kDepths];
  float B[kFreqs][4], B2[kFreqs][4], B3[kFreqs][4];  // four spectra side by side
  float W2S[kFreqs];  // |omega^2 S| of the submerged auto term
  envl::GvarPlan plan;
  envl::ExactKey<2 + kFreqs> plan_key, next_plan_key;  // what plan was made from (empty: nothing)
  std::uint32_t key[envl::MemberDragMemo::kMeanKeyWords];
  std::uint32_t column_key[envl::MemberDragMemo::kColumnKeyWords];
};

PrepScratch& scratch() {
  static PrepScratch s;
  return s;
}

// A memo key: the exact bits of the numbers added, in order.
class KeyBuilder {
 public:
  explicit KeyBuilder(std::uint32_t* words) : w_(words) {}
  void add(float v) { w_[n_++] = std::bit_cast<std::uint32_t>(v); }
  void add(int v) { w_[n_++] = static_cast<std::uint32_t>(v); }
  void add(const float* v, int n) {
    for (int i = 0; i < n; ++i) add(v[i]);
  }
  void add(const std::complex<float>* v, int n) {
    for (int i = 0; i < n; ++i) {
      add(v[i].real());
      add(v[i].imag());
    }
  }
  // True when SLOT, whose key is WORDS long, holds this key.
  template <class Slot>
  bool matches(const Slot& slot, int words) const {
    return words == n_ && std::memcmp(slot.key, w_, static_cast<std::size_t>(n_) * sizeof(std::uint32_t)) == 0;
  }
  const std::uint32_t* words() const { return w_; }
  int size() const { return n_; }
  // Stores the key in SLOT and its length in WORDS.
  template <class Slot>
  void store_in(Slot& slot, int& words) const {
    std::memcpy(slot.key, w_, static_cast<std::size_t>(n_) * sizeof(std::uint32_t));
    words = n_;
  }

 private:
  std::uint32_t* w_;
  int n_ = 0;
};

// The slot of SLOTS holding KEY, or null; WORDS holds their key lengths.
template <class Slot, int N>
Slot* find_slot(Slot (&slots)[N], const int (&words)[N], const KeyBuilder& key) {
  for (int i = 0; i < N; ++i)
    if (key.matches(slots[i], words[i])) return &slots[i];
  return nullptr;
}

// The slot that a new entry takes in a table of N slots: the oldest, NEXT,
// which moves on to the one after.
template <int N>
int oldest_slot(int& next) {
  const int at = next;
  next = (next + 1) % N;
  return at;
}

// The means kept by an open mean sweep: their keys one after another in one
// block of words, found by open addressing on the hash of the key.  The
// blocks are reserved when the sweep opens (pages are touched only as keys
// are written), so keeping a mean allocates nothing; once the entries or the
// words run out nothing more is kept.
struct SweepMeans {
  static constexpr int kEntries = 4096;
  static constexpr int kSlots = 2 * kEntries;  // a power of two
  static constexpr std::size_t kWords = std::size_t{kEntries} * envl::MemberDragMemo::kMeanKeyWords;
  struct Entry {
    std::uint32_t hash;
    int words;
    std::size_t at;
    envl::MemberDragMemo::MeanTerms terms;
  };
  bool open = false;
  std::vector<std::uint32_t> words;
  std::vector<Entry> entries;
  std::vector<int> slots;  // entry index + 1, 0 when empty

  void start() {
    words.reserve(kWords);
    entries.reserve(kEntries);
    slots.assign(kSlots, 0);
    open = true;
  }
  void release() {
    std::vector<std::uint32_t>().swap(words);
    std::vector<Entry>().swap(entries);
    std::vector<int>().swap(slots);
    open = false;
  }
  static std::uint32_t hash_of(const std::uint32_t* w, int n) {
    std::uint32_t h = 2166136261u;
    for (int i = 0; i < n; ++i) h = (h ^ w[i]) * 16777619u;
    return h;
  }
  const envl::MemberDragMemo::MeanTerms* find(const std::uint32_t* w, int n, std::uint32_t h) const {
    for (std::uint32_t i = h & (kSlots - 1);; i = (i + 1) & (kSlots - 1)) {
      const int e = slots[i];
      if (e == 0) return nullptr;
      const Entry& x = entries[static_cast<std::size_t>(e - 1)];
      if (x.hash == h && x.words == n &&
          std::memcmp(words.data() + x.at, w, static_cast<std::size_t>(n) * sizeof(std::uint32_t)) == 0)
        return &x.terms;
    }
  }
  void keep(const std::uint32_t* w, int n, std::uint32_t h, const envl::MemberDragMemo::MeanTerms& terms) {
    if (n <= 0 || entries.size() >= kEntries || words.size() + static_cast<std::size_t>(n) > kWords) return;
    std::uint32_t i = h & (kSlots - 1);
    while (slots[i] != 0) i = (i + 1) & (kSlots - 1);
    entries.push_back({h, n, words.size(), terms});
    words.insert(words.end(), w, w + n);
    slots[i] = static_cast<int>(entries.size());
  }
};

SweepMeans& sweep_means() {
  static SweepMeans s;
  return s;
}

// The hull motion amplitude, phase and wave decay columns of the wave system
// (N depths down to DRAFT, NWP frequencies): from the memo when they were
// computed before from the same numbers, else computed and kept.  WORDS holds
// the key.
const envl::MemberDragMemo::Columns& motion_columns(std::span<const std::complex<float>> H_RAO,
                                                    std::span<const std::complex<float>> A_RAO, float DRAFT,
                                                    float EFF_ROT_CTR, int N, int nwp, std::uint32_t* words) {
  using Columns = envl::MemberDragMemo::Columns;
  envl::MemberDragMemo& memo = envl::envloads_run().member_drag;
  const WavcomRecord& wc = wavcom();
  KeyBuilder key(words);
  key.add(N);
  key.add(nwp);
  key.add(DRAFT);
  key.add(EFF_ROT_CTR);
  key.add(wc.WVK, nwp);
  key.add(H_RAO.data(), nwp);
  key.add(A_RAO.data(), nwp);
  if (const auto* c = find_slot(memo.columns, memo.column_words, key)) return *c;
  const int at = oldest_slot<envl::MemberDragMemo::kColumnSlots>(memo.next_columns);
  envl::MemberDragMemo::Columns& c = memo.columns[at];
  c.tables.nwp = nwp;
  const float DZ = DRAFT / static_cast<float>(N - 1);
  for (int iw = 0; iw < nwp; ++iw) {
    const float k = wc.WVK[iw];
    for (int i = 1; i <= N; ++i) {
      const float z = -static_cast<float>(i - 1) * DZ;
      const std::complex<float> X = H_RAO[iw] + A_RAO[iw] * (DRAFT + z - EFF_ROT_CTR);
      float* ci = c.tables.at(i - 1, iw);
      ci[Columns::kR] = std::abs(X);
      ci[Columns::kPhi] = PHASE(X) / kDegPerRad;
      ci[Columns::kE] = std::exp(k * z);
    }
  }
  key.store_in(c, memo.column_words[at]);
  return c;
}

// The plan of the difference-frequency integrals at WC on the first NWP grid
// frequencies in S.plan.  The members of one evaluation share it, so the plan
// there serves again while the exact bits it was made from are the same.  A
// negative WC is reported and replaced on every call.
void kept_plan(PrepScratch& s, float& WC, int nwp) {
  const WavcomRecord& wc = wavcom();
  const std::span<const float> W(wc.W, kFreqs);
  if (WC < 0.0f || nwp < 0 || nwp > kFreqs) {
    s.plan_key.clear();
    envl::plan_gvar(s.plan, WC, W, nwp);
    return;
  }
  auto& key = s.next_plan_key;
  key.clear();
  key.add(WC);
  key.add(nwp);
  key.add(wc.W, nwp);
  if (s.plan_key.size() == key.size() &&
      std::memcmp(s.plan_key.words(), key.words(), static_cast<std::size_t>(key.size()) * sizeof(std::uint32_t)) == 0)
    return;
  envl::plan_gvar(s.plan, WC, W, nwp);
  s.plan_key = key;
}

// The tables of SPECTRA that the densities read at every difference
// frequency, at N depths DZ apart down from the waterline (the case's length
// unit) and the first NWP grid frequencies: the modulus of the
// relative-velocity transfer function (S.V) and the three cross spectra of
// the elevation spectrum PSD, from the motion columns COL, the member's
// XCOL (G_FRC_PREP) and the drift alignment in S.D and S.TH.
void keep_spectra_rows(envl::MemberDragMemo::Spectra& spectra, const envl::MemberDragMemo::Columns& col,
                       const PrepScratch& s, std::span<const float> PSD, float XCOL, float DZ, int N, int nwp) {
  using Columns = envl::MemberDragMemo::Columns;
  using Spectra = envl::MemberDragMemo::Spectra;
  const WavcomRecord& wc = wavcom();
  spectra.rows.nwp = nwp;
  for (int i = 1; i <= N; ++i) {
    const float z = -static_cast<float>(i - 1) * DZ;
    const float* c0 = col.tables.at(0, 0);
    const float* ci = col.tables.at(i - 1, 0);
    float* V = spectra.rows.row(Spectra::kV, i - 1);
    float* SNV = spectra.rows.row(Spectra::kSNV, i - 1);
    float* SVV = spectra.rows.row(Spectra::kSVV, i - 1);
    float* SPV = spectra.rows.row(Spectra::kSPV, i - 1);
    for (int iw = 0; iw < nwp; ++iw, c0 += 3, ci += 3) {
      const float k = wc.WVK[iw], w = wc.W[iw], S = PSD[iw];
      const float a0 = REL_RAO(k, 0.0f, XCOL, c0[Columns::kR], c0[Columns::kPhi]);
      const float az = REL_RAO(k, z, XCOL, ci[Columns::kR], ci[Columns::kPhi]);
      V[iw] = s.V[i - 1][iw];
      SNV[iw] = w * S * az;
      SVV[iw] = wc.W2[iw] * S * a0 * az;
      SPV[iw] = w * std::sqrt(std::fabs(s.D[iw] * std::cos(s.TH[iw]))) * S * az;
    }
  }
}

// Ratio of the current to the relative-velocity standard deviation.
float ratio(float vcx, float sigv) {
  if (sigv > 0.0f) return vcx / sigv;
  if (vcx == 0.0f) return 0.0f;
  return std::copysign(9.0f, vcx);  // the strong-current branch of the drag functions
}

// DFC_ALIGN at the first NWP grid frequencies.  The vertical-cylinder model
// (DOUSER 0) reads the numbers of the key below and nothing else (RELANG
// only reaches the user table's flux angle), and writes the context record
// of its wave-number solutions before it reads it; the alignment and those
// writes are kept by the key.  A cylinder series that reported a fault is
// not kept, so the report comes again on the next call as before; a user
// table is read afresh on every call.
void drift_alignment(envl::DriftAlignment& A, int nwp, int DOUSER, std::string_view USERDAT, float COSTHETACW,
                     float SINTHETACW, float RELANG, std::string_view CLDBY, int IWAVID) {
  const TPCM& t = tpcm();
  const WavcomRecord& wc = wavcom();
  const PascomRecord& pc = pascom();
  auto compute = [&] {
    for (int iw = 0; iw < nwp; ++iw)
      DFC_ALIGN(A.D[iw], A.TH[iw], iw + 1, DOUSER, USERDAT, COSTHETACW, SINTHETACW, RELANG, CLDBY, IWAVID);
  };
  if (DOUSER != 0 || nwp < 1 || nwp > kFreqs || IWAVID < 1 || IWAVID > 3) {
    compute();
    return;
  }
  using Memo = envl::MemberDragMemo;
  static envl::ExactKey<Memo::kAlignKeyWords> key;
  key.clear();
  key.add(nwp);
  key.add(t.DEPTH);
  key.add(wc.G);
  key.add(t.LCURNT);
  key.add(t.NUNTS);
  key.add(t.CURSPD);
  key.add(COSTHETACW);
  key.add(SINTHETACW);
  key.add(pc.MENWLX);
  key.add(pc.MENWLY);
  key.add(t.DRAFT());
  key.add(t.LEG_CYL_DFC);
  key.add(t.EDUNIT);
  key.add(wc.W, nwp);
  key.add(wc.WVK, nwp);
  key.add(pc.RLRAOH2[IWAVID - 1], nwp);
  auto& table = envl::envloads_run().member_drag.alignments;
  if (const Memo::Alignment* kept = table.find(key)) {
    std::copy(kept->D, kept->D + nwp, A.D);
    std::copy(kept->TH, kept->TH + nwp, A.TH);
    kept->localcs.replay(LOCALCS);
    return;
  }
  const int faults = envl::envloads_run().drift.cyl.faults;
  static Memo::Alignment fresh;
  fresh.localcs.note(LOCALCS, compute);
  if (envl::envloads_run().drift.cyl.faults != faults) return;
  std::copy(A.D, A.D + nwp, fresh.D);
  std::copy(A.TH, A.TH + nwp, fresh.TH);
  table.keep(key, fresh);
}

}  // namespace

void G_FRC_PREP(float& WC, float& FSURF, float& FSUB, float& FWDRFT_PAR, float& FWDRFT_PRP, float& FLXANG_AVG,
                float& SFX_RR, float& SFX_BB, float& SFX_WD, float& SFX_BR, float& SFX_WB, float& SFX_WR,
                float& VS_COR, int LVARST, std::span<const float> PSD, float SIG0WV, float /*VCXQ*/, float XCOL,
                float EFF_ROT_CTR, std::span<const std::complex<float>> H_RAO,
                std::span<const std::complex<float>> A_RAO, int NXP, int DOUSER, int /*DRFTYP*/,
                std::string_view USERDAT, float RELANG, bool /*FRSTIM*/, std::string_view CLDBY, float COSTHETACW,
                float SINTHETACW, float WAVHDG_LOC, int IWAVID, int& NDEPTHQ) {
  envl::DriftAlignment cache;
  envl::g_frc_prep_cached(cache, WC, FSURF, FSUB, FWDRFT_PAR, FWDRFT_PRP, FLXANG_AVG, SFX_RR, SFX_BB, SFX_WD, SFX_BR,
                          SFX_WB, SFX_WR, VS_COR, LVARST, PSD, SIG0WV, XCOL, EFF_ROT_CTR, H_RAO, A_RAO, NXP, DOUSER,
                          USERDAT, RELANG, CLDBY, COSTHETACW, SINTHETACW, WAVHDG_LOC, IWAVID, NDEPTHQ);
}

void envl::g_frc_prep_cached(DriftAlignment& CACHE, float& WC, float& FSURF, float& FSUB, float& FWDRFT_PAR,
                             float& FWDRFT_PRP, float& FLXANG_AVG, float& SFX_RR, float& SFX_BB, float& SFX_WD,
                             float& SFX_BR, float& SFX_WB, float& SFX_WR, float& VS_COR, int LVARST,
                             std::span<const float> PSD, float SIG0WV, float XCOL, float EFF_ROT_CTR,
                             std::span<const std::complex<float>> H_RAO, std::span<const std::complex<float>> A_RAO,
                             int NXP, int DOUSER, std::string_view USERDAT, float RELANG, std::string_view CLDBY,
                             float COSTHETACW, float SINTHETACW, float WAVHDG_LOC, int IWAVID, int& NDEPTHQ) {
  using Columns = envl::MemberDragMemo::Columns;
  using Spectra = envl::MemberDragMemo::Spectra;
  const TPCM& t = tpcm();
  const WavcomRecord& wc = wavcom();
  const CurprofRecord& p = CURPROF;
  PrepScratch& s = scratch();
  const int nwp = t.NWP;
  const float K = t.NUNTS == 1 ? 0.5142f : 1.687f;
  if (NDEPTHQ > kDepths) NDEPTHQ = kDepths;
  const int N = NDEPTHQ;
  const float DRAFT = t.DRAFT();
  const float DZ = DRAFT / static_cast<float>(N - 1);
  auto zof = [DZ](int i) { return -static_cast<float>(i - 1) * DZ; };

  for (int i = 1; i <= N; ++i)
    s.VCX[i - 1] = K * GET_VCX_LOC(-zof(i), t.CURSPD, t.CURHDG, WAVHDG_LOC, p.DPTHIPF, p.VELIPF, p.CURHDGPF,
                                   p.NCURNTPF);
  // The drift alignment of the waves (the same for every member).
  if (!CACHE.filled) {
    drift_alignment(CACHE, nwp, DOUSER, USERDAT, COSTHETACW, SINTHETACW, RELANG, CLDBY, IWAVID);
    CACHE.filled = true;
  }

  // The mean terms, and the spectra of the densities, read nothing but these
  // numbers.
  envl::MemberDragMemo& memo = envl::envloads_run().member_drag;
  KeyBuilder key(s.key);
  key.add(N);
  key.add(nwp);
  key.add(NXP);
  key.add(DRAFT);
  key.add(EFF_ROT_CTR);
  key.add(XCOL);
  key.add(SIG0WV);
  key.add(wc.DT);
  key.add(s.VCX, N);
  key.add(PSD.data(), nwp);
  key.add(wc.W, nwp);
  key.add(wc.W2, nwp);
  key.add(wc.WVK, nwp);
  key.add(H_RAO.data(), nwp);
  key.add(A_RAO.data(), nwp);
  key.add(CACHE.D, nwp);
  key.add(CACHE.TH, nwp);
  const auto means = [&] { return std::tie(FSURF, FSUB, FWDRFT_PAR, FWDRFT_PRP, FLXANG_AVG, VS_COR); };
  envl::MemberDragMemo::Means* kept = nullptr;
  int kept_at = 0;
  envl::MemberDragMemo::Spectra* sp = nullptr;
  SweepMeans& sweep = sweep_means();
  std::uint32_t sweep_hash = 0;
  if (LVARST == 0) {
    if (const envl::MemberDragMemo::Means* m = find_slot(memo.means, memo.mean_words, key)) {
      means() = m->terms.tie();
      return;
    }
    if (sweep.open) {
      sweep_hash = SweepMeans::hash_of(key.words(), key.size());
      if (const envl::MemberDragMemo::MeanTerms* m = sweep.find(key.words(), key.size(), sweep_hash)) {
        means() = m->tie();
        return;
      }
    }
    kept_at = oldest_slot<envl::MemberDragMemo::kMeanSlots>(memo.next_means);
    kept = &memo.means[kept_at];
  } else if ((sp = find_slot(memo.spectra, memo.spectra_words, key)) != nullptr) {
    means() = sp->terms.tie();
  }
  if (sp == nullptr) {
    // Spectra on the grid.
    const envl::MemberDragMemo::Columns& col = motion_columns(H_RAO, A_RAO, DRAFT, EFF_ROT_CTR, N, nwp, s.column_key);
    // The columns at the first depth, the next depth every `depth` floats.
    const int depth = 3 * nwp;
    for (int iw = 0; iw < nwp; ++iw) {
      const float w = wc.W[iw], w2 = wc.W2[iw], k = wc.WVK[iw], S = PSD[iw];
      const float* c0 = col.tables.at(0, iw);
      for (int i = 1; i <= N; ++i) {
        const float* ci = c0 + (i - 1) * depth;
        const float R = ci[Columns::kR];
        const float P = ci[Columns::kPhi] + k * XCOL;
        const float E = ci[Columns::kE];
        const float v2 = R * R + 2.0f * E * R * std::sin(P) + E * E;
        s.RELVSPEC[i - 1][iw] = w2 * S * v2;
        s.V[i - 1][iw] = std::sqrt(std::fabs(v2));
      }
      const float a0 = 1.0f + c0[Columns::kR] * std::sin(c0[Columns::kPhi] + k * XCOL);
      s.CROSSCORSPEC[iw] = s.TMPSPEC0[iw] = w * S * a0;
    }

    // Relative-velocity statistics per depth and the submerged drag excess.
    for (int i = 0; i < N; ++i) {
      s.SIGV2[i] = envl::grid_integral(s.RELVSPEC[i], nwp);
      s.SIGV[i] = std::sqrt(s.SIGV2[i]);
      const float m = ratio(s.VCX[i], s.SIGV[i]);
      s.M[i] = m;
      float ISUB;
      if (std::fabs(m) <= 8.0f) {
        ISUB = (m * m + 1.0f) * kSqrt2Pi * ZQ_ERF(m / kSqrt2, NXP) + 2.0f * m * std::exp(-m * m / 2.0f) -
               kSqrt2Pi * m * std::fabs(m);
      } else {
        ISUB = std::copysign(kSqrt2Pi, m);
      }
      s.ISUBSPEC[i] = ISUB * s.SIGV2[i];
    }
    const float MSURF = s.M[0];

    // Waterline correlation and splash-zone mean.
    const float VAR_CCS = envl::grid_integral(s.CROSSCORSPEC, nwp);
    const float den = s.SIGV[0] * SIG0WV;
    VS_COR = den > 0.0f ? VAR_CCS / den : 0.0f;
    const float M2 = MSURF / kSqrt2;
    const float GAM = M2 * kSqrt2Pi * kSqrt2 * ZQ_ERF(M2, NXP) + 2.0f * std::exp(-M2 * M2);
    FSURF = (2.0f * s.SIGV2[0] * SIG0WV) * VS_COR * GAM / kSqrt2Pi;

    float sum = 0.0f;
    for (int i = 1; i <= N; ++i) sum += envl::simpson_weight(i, N) * s.ISUBSPEC[i - 1];
    FSUB = DZ * sum / 7.519885f;

    // Mean drift along and across the waves.
    for (int iw = 0; iw < nwp; ++iw) {
      s.D[iw] = CACHE.D[iw];
      s.TH[iw] = CACHE.TH[iw];
      s.DFC_SPEC_PAR[iw] = PSD[iw] * s.D[iw] * std::cos(s.TH[iw]);
      s.DFC_SPEC_PRP[iw] = PSD[iw] * s.D[iw] * std::sin(s.TH[iw]);
    }
    FWDRFT_PAR = envl::grid_integral(s.DFC_SPEC_PAR, nwp);
    FWDRFT_PRP = envl::grid_integral(s.DFC_SPEC_PRP, nwp);
    FLXANG_AVG = std::atan2(FWDRFT_PRP, FWDRFT_PAR);
    if (LVARST == 0) {
      kept->terms.tie() = means();
      key.store_in(*kept, memo.mean_words[kept_at]);
      if (sweep.open) sweep.keep(key.words(), key.size(), sweep_hash, kept->terms);
      return;
    }

    // What the densities read besides WC, kept for the next difference frequency.
    const int fresh_at = oldest_slot<envl::MemberDragMemo::kSpectraSlots>(memo.next_spectra);
    envl::MemberDragMemo::Spectra& fresh = memo.spectra[fresh_at];
    fresh.terms.tie() = means();
    fresh.SIGV2_SURF = s.SIGV2[0];
    fresh.SIGV_SURF = s.SIGV[0];
    float I0s, I2s, IP0s;
    ISUB_N_GET(I0s, fresh.I1_SURF, I2s, IP0s, s.M[0], NXP);
    for (int i = 0; i < N; ++i) ISUB_N_GET(fresh.I0[i], fresh.I1[i], fresh.I2[i], fresh.IP0[i], s.M[i], NXP);
    for (int iw = 0; iw < nwp; ++iw) {
      fresh.TMPSPEC0[iw] = s.TMPSPEC0[iw];
      fresh.DFC_SPEC_PAR[iw] = s.DFC_SPEC_PAR[iw];
    }
    keep_spectra_rows(fresh, col, s, PSD, XCOL, DZ, N, nwp);
    fresh.densities = false;
    key.store_in(fresh, memo.spectra_words[fresh_at]);
    sp = &fresh;
  }
  const auto densities = [&] { return std::tie(SFX_RR, SFX_BB, SFX_WD, SFX_BR, SFX_WB, SFX_WR); };
  // A negative WC is reported and replaced on every call: never kept.
  const bool keep_densities = !(WC < 0.0f);
  const std::uint32_t wc_bits = std::bit_cast<std::uint32_t>(WC);
  if (keep_densities && sp->densities && sp->density_wc == wc_bits) {
    const float* v = sp->SFX;
    densities() = std::tie(v[0], v[1], v[2], v[3], v[4], v[5]);
    return;
  }

  // Splash-zone and drift terms (the parallel drift spectrum serves again).
  // Every difference-frequency integral of this call shares one plan.
  kept_plan(s, WC, nwp);
  const envl::GvarPlan& plan = s.plan;
  auto gvar = [&plan](float&, int, const float* f) { return envl::gvar_planned(plan, f); };
  auto gvar2 = [&plan](float&, int, const float* f, const float* g) { return envl::gvar2_planned(plan, f, g); };
  const float I1s = sp->I1_SURF;
  SFX_RR = sp->SIGV2_SURF * I1s * I1s * gvar(WC, nwp, sp->TMPSPEC0) / kPi;
  SFX_WD = gvar(WC, nwp, sp->DFC_SPEC_PAR);
  SFX_WR = 2.0f * sp->SIGV_SURF * I1s * gvar2(WC, nwp, sp->DFC_SPEC_PAR, sp->TMPSPEC0) / kSqrt2Pi;

  // Submerged auto term.
  const float* I0 = sp->I0;
  const float* I2 = sp->I2;
  const float* IP0 = sp->IP0;
  for (int iw = 0; iw < nwp; ++iw) s.W2S[iw] = std::fabs(wc.W2[iw] * PSD[iw]);
  for (int a = 0; a < N; ++a) {
    // omega^2 S V(z_a) V(z_b), the square root of (omega^2 S)^2 RAOFUN_Z, for
    // four depths b <= a at a time (lanes past a repeat a and are not used).
    const float* va = sp->rows.row(Spectra::kV, a);
    for (int b0 = 0; b0 <= a; b0 += 4) {
      for (int l = 0; l < 4; ++l) {
        const float* vb = sp->rows.row(Spectra::kV, std::min(b0 + l, a));
        for (int iw = 0; iw < nwp; ++iw) s.B[iw][l] = s.W2S[iw] * (va[iw] * vb[iw]);
      }
      float g[4];
      envl::gvar_planned4(plan, s.B, g);
      for (int b = b0; b < b0 + 4 && b <= a; ++b) {
        const float Q = 0.5f * (I2[a] * I2[b] - 5.0f * I0[a] * I0[b]) + IP0[a] * I0[b] + IP0[b] * I0[a];
        s.IFUN[a][b] = s.IFUN[b][a] = Q * g[b - b0];
      }
    }
  }
  float outer = 0.0f;
  for (int i = 1; i <= N; ++i) {
    float inner = 0.0f;
    for (int j = 1; j <= N; ++j) inner += envl::simpson_weight(j, N) * s.IFUN[j - 1][i - 1];
    outer += envl::simpson_weight(i, N) * inner;
  }
  SFX_BB = DZ * DZ * outer / 56.548668f;

  // Submerged cross terms.
  // Four depths at a time (lanes past the last repeat it and are not used).
  float GSUM1 = 0.0f, GSUM2 = 0.0f;
  for (int d0 = 0; d0 < N; d0 += 4) {
    for (int l = 0; l < 4; ++l) {
      const int d = std::min(d0 + l, N - 1);
      const float* SNV = sp->rows.row(Spectra::kSNV, d);
      const float* SVV = sp->rows.row(Spectra::kSVV, d);
      const float* SPV = sp->rows.row(Spectra::kSPV, d);
      for (int iw = 0; iw < nwp; ++iw) {
        s.B[iw][l] = SNV[iw];
        s.B2[iw][l] = SVV[iw];
        s.B3[iw][l] = SPV[iw];
      }
    }
    float g1[4], g2[4];
    envl::gvar2_planned4(plan, s.B, s.B2, g1);
    envl::gvar2_planned4(plan, s.B3, s.B3, g2);
    for (int i = d0 + 1; i <= d0 + 4 && i <= N; ++i) {
      const float ISUBFAC = I2[i - 1] - I0[i - 1];
      const float wi = envl::simpson_weight(i, N);
      GSUM1 += wi * ISUBFAC * g1[i - 1 - d0];
      GSUM2 += wi * ISUBFAC * g2[i - 1 - d0];
    }
  }
  SFX_BR = sp->SIGV_SURF * GSUM1 * I1s * DZ / 18.849556f;
  SFX_WB = GSUM2 * DZ / 7.519885f;
  if (keep_densities) {
    float* v = sp->SFX;
    std::tie(v[0], v[1], v[2], v[3], v[4], v[5]) = densities();
    sp->density_wc = wc_bits;
    sp->densities = true;
  }
}

envl::MeanSweepScope::MeanSweepScope() {
  if (sweep_means().open) qio::internal_error("member drag: nested mean sweeps");
  sweep_means().start();
}

envl::MeanSweepScope::~MeanSweepScope() { sweep_means().release(); }

int envl::sweep_means_kept() { return static_cast<int>(sweep_means().entries.size()); }

void envl::reset_member_drag_memo(MemberDragMemo& m) {
  if (sweep_means().open) {  // an open sweep starts again empty
    sweep_means().release();
    sweep_means().start();
  }
  m.next_columns = 0;
  m.next_means = 0;
  m.next_spectra = 0;
  for (int& w : m.column_words) w = 0;
  for (int& w : m.mean_words) w = 0;
  for (int& w : m.spectra_words) w = 0;
  scratch().plan_key.clear();  // the plan there is made afresh
  m.alignments.clear();
  m.gvar.clear();
  m.submerged.clear();
  m.surface.clear();
}
