// Gaussian drag statistics of one surface-piercing member in one wave system:
// the mean drag excess over the draft and in the splash zone, the mean drift
// along and across the waves, the waterline correlation of relative velocity
// and elevation, and (LVARST not 0) the six densities of the slowly varying
// force at the difference frequency WC: the auto and cross terms of the
// submerged drag (B), the splash-zone drag (R) and the wave drift (W).
#pragma once
#include <complex>
#include <cstdint>
#include <span>
#include <string_view>
#include <tuple>

#include "envloads/kept_table.h"
#include "vexnal/waves.h"

// PSD the elevation spectrum on the wave grid, SIG0WV its standard deviation;
// XCOL = -(x cos RELANG + y sin RELANG) of the member's plan position;
// EFF_ROT_CTR the rotation-centre height above the keel; H_RAO, A_RAO the
// wave system's horizontal and rotation RAO columns; NXP the error-function
// node count; DOUSER, USERDAT the drift source; COSTHETACW, SINTHETACW the
// current's direction relative to the waves; WAVHDG_LOC the wave heading
// (degrees); NDEPTHQ depth points (above 31 set to 31).  VCXQ, DRFTYP,
// FRSTIM and CLDBY are not read.  The six densities keep the caller's values
// when LVARST is 0.  A depth with no relative-velocity variance counts as a
// ratio 0 where the current is 0 too, else as a strong current of its sign;
// a waterline without variance gives VS_COR 0.
void G_FRC_PREP(float& WC, float& FSURF, float& FSUB, float& FWDRFT_PAR, float& FWDRFT_PRP, float& FLXANG_AVG,
                float& SFX_RR, float& SFX_BB, float& SFX_WD, float& SFX_BR, float& SFX_WB, float& SFX_WR,
                float& VS_COR, int LVARST, std::span<const float> PSD, float SIG0WV, float VCXQ, float XCOL,
                float EFF_ROT_CTR, std::span<const std::complex<float>> H_RAO,
                std::span<const std::complex<float>> A_RAO, int NXP, int DOUSER, int DRFTYP,
                std::string_view USERDAT, float RELANG, bool FRSTIM, std::string_view CLDBY, float COSTHETACW,
                float SINTHETACW, float WAVHDG_LOC, int IWAVID, int& NDEPTHQ);

namespace envl {
// The drift coefficient and flux angle of DFC_ALIGN per grid frequency; they
// depend on the wave system, the current and the wave angle but not on the
// member, so one member-drag evaluation computes them once for all members.
struct DriftAlignment {
  bool filled = false;
  float D[100];
  float TH[100];
};

inline constexpr int kPrepDepths = 31;
inline constexpr int kPrepFreqs = 100;

// Tables over the depths and the grid frequencies of one kept slot, sized
// for the most of both and filled as the case's own counts of each, so that
// a case of a few depths and frequencies fills only the first pages of the
// block.  DepthTables keeps the values of its TABLES tables at one depth and
// frequency side by side, the NWP frequencies of a depth one after another,
// one depth after another (what is read a point at a time); DepthRows keeps
// a table's NWP values at one depth as a row, the rows of a depth side by
// side (what is read a row at a time).
template <int Tables>
struct DepthTables {
  int nwp;
  float v[Tables * kPrepDepths * kPrepFreqs];
  // The values of the tables at depth i and frequency iw (from 0).
  float* at(int i, int iw) { return v + (i * nwp + iw) * Tables; }
  const float* at(int i, int iw) const { return v + (i * nwp + iw) * Tables; }
};
template <int Tables>
struct DepthRows {
  int nwp;
  float v[Tables * kPrepDepths * kPrepFreqs];
  // The row of table t at depth i (from 0).
  float* row(int t, int i) { return v + (i * Tables + t) * nwp; }
  const float* row(int t, int i) const { return v + (i * Tables + t) * nwp; }
};

// What the member drag has already computed in the run, by the exact bits of
// everything it was computed from.
//
// The columns: the hull motion amplitude and phase (radians) and the wave
// decay exp(k z) at every depth and frequency.  They depend on the wave
// system's RAO columns, the rotation centre and the draft, not on the member,
// so the members of one wave system share them.
//
// The means: the mean terms of an evaluation without the slowly varying
// densities (LVARST 0).  The mean force and the yaw moment ask for the same
// member in the same sea once per force component.
//
// A few of each are kept; a new one replaces the oldest.  The key lengths of
// the slots stand apart from them (0 for an empty slot), so that a search
// reads only the slots whose keys are as long as its own: a slot's memory is
// first touched when a result is kept in it.
struct MemberDragMemo {
  static constexpr int kColumnSlots = 3;
  static constexpr int kColumnKeyWords = 4 + 5 * kPrepFreqs;
  struct Columns {
    std::uint32_t key[kColumnKeyWords];
    enum { kR, kPhi, kE };  // the tables: amplitude, phase (radians), decay
    DepthTables<3> tables;
  };
  // The mean terms of one evaluation.
  struct MeanTerms {
    float FSURF, FSUB, FWDRFT_PAR, FWDRFT_PRP, FLXANG_AVG, VS_COR;
    auto tie() { return std::tie(FSURF, FSUB, FWDRFT_PAR, FWDRFT_PRP, FLXANG_AVG, VS_COR); }
    auto tie() const { return std::tie(FSURF, FSUB, FWDRFT_PAR, FWDRFT_PRP, FLXANG_AVG, VS_COR); }
  };
  static constexpr int kMeanSlots = 16;
  static constexpr int kMeanKeyWords = 9 + kPrepDepths + 10 * kPrepFreqs;
  struct Means {
    MeanTerms terms;
    std::uint32_t key[kMeanKeyWords];
  };
  // The spectra: what an evaluation with the densities (LVARST not 0)
  // computes before its difference-frequency integrals, the only part that
  // reads WC.  The slowly varying force asks for the same member in the same
  // sea at every difference frequency.  Same key as the means.
  static constexpr int kSpectraSlots = 16;
  struct Spectra {
    MeanTerms terms;
    float SIGV2_SURF, SIGV_SURF, I1_SURF;  // at the waterline
    float I0[kPrepDepths], I1[kPrepDepths], I2[kPrepDepths], IP0[kPrepDepths];
    float TMPSPEC0[kPrepFreqs], DFC_SPEC_PAR[kPrepFreqs];
    // The six densities at the last difference frequency asked for (by its
    // bits): members at the same projected position ask for the same ones.
    bool densities;
    std::uint32_t density_wc;
    float SFX[6];  // RR, BB, WD, BR, WB, WR
    std::uint32_t key[kMeanKeyWords];
    // The tables: the modulus of the relative-velocity transfer function and
    // the three cross spectra.
    enum { kV, kSNV, kSVV, kSPV };
    DepthRows<4> rows;
  };
  int next_columns = 0;
  int next_means = 0;
  int next_spectra = 0;
  int column_words[kColumnSlots];
  int mean_words[kMeanSlots];
  int spectra_words[kSpectraSlots];
  Columns columns[kColumnSlots];
  Means means[kMeanSlots];
  Spectra spectra[kSpectraSlots];

  // The drift alignments over the grid (DFC_ALIGN of the vertical-cylinder
  // model) with the context record as their last call left it: the member
  // drag of every force component, difference frequency and table pass of
  // one heading asks for the same one.  The alignment writes the context
  // record before it reads it.
  static constexpr int kAlignKeyWords = 13 + 3 * kPrepFreqs;
  struct Alignment {
    float D[kPrepFreqs];
    float TH[kPrepFreqs];
    RecordWrites<LocalCsRecord> localcs;
  };
  KeptTable<Alignment, kAlignKeyWords, 1024> alignments;
  // The difference-frequency integral of the elevation spectrum (GET_GVAR:
  // GVAR and GVARDOT): the same few difference frequencies at every heading.
  static constexpr int kGvarKeyWords = 3 + 3 * kPrepFreqs;
  struct Gvar {
    float GVAR, GVARDOT;
  };
  KeptTable<Gvar, kGvarKeyWords, 256> gvar;
  // The submerged (GISUB_Z) and surface (GISURF, GISURF_PRP, FCF_SURF_PRP)
  // drag integrals of the members: they do not read the difference frequency.
  static constexpr int kSubmergedKeyWords = 17 + 3 * 101;
  KeptTable<float, kSubmergedKeyWords, 512> submerged;
  KeptTable<float, 6, 2048> surface;
};

// Empties the memo in place (it is large).
void reset_member_drag_memo(MemberDragMemo& m);

// While a mean sweep is open, the means of every evaluation without the
// densities (LVARST 0) are kept by their keys, not only the last few, until
// the sweep closes: the coefficient tables ask for every member at every
// table heading once per force component, and the few kept means of the memo
// are long replaced when the next component comes back to a heading.  The
// keys take as much memory as they have words, and the sweep gives it back
// when it closes.  Sweeps do not nest.
class MeanSweepScope {
 public:
  MeanSweepScope();
  ~MeanSweepScope();
  MeanSweepScope(const MeanSweepScope&) = delete;
  MeanSweepScope& operator=(const MeanSweepScope&) = delete;
};
// The means the open sweep keeps (tests).
int sweep_means_kept();

// G_FRC_PREP with the drift alignment taken from (or first stored in) CACHE.
void g_frc_prep_cached(DriftAlignment& CACHE, float& WC, float& FSURF, float& FSUB, float& FWDRFT_PAR,
                       float& FWDRFT_PRP, float& FLXANG_AVG, float& SFX_RR, float& SFX_BB, float& SFX_WD,
                       float& SFX_BR, float& SFX_WB, float& SFX_WR, float& VS_COR, int LVARST,
                       std::span<const float> PSD, float SIG0WV, float XCOL, float EFF_ROT_CTR,
                       std::span<const std::complex<float>> H_RAO, std::span<const std::complex<float>> A_RAO,
                       int NXP, int DOUSER, std::string_view USERDAT, float RELANG, std::string_view CLDBY,
                       float COSTHETACW, float SINTHETACW, float WAVHDG_LOC, int IWAVID, int& NDEPTHQ);

// The grid's Simpson integral of the first NWP ordinates of F over frequency.
float grid_integral(const float* f, int nwp);
}  // namespace envl
