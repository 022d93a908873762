// Member drag of semisubmersible-like hulls.
#include <cmath>
#include <algorithm>
#include <array>
#include <bit>
#include <complex>
#include <cstdint>
#include <string>
#include <tuple>

#include "analysis/equilibrium.h"
#include "envloads/drag_integrals.h"
#include "envloads/drift_force.h"
#include "envloads/drift_user.h"
#include "envloads/load_hooks.h"
#include "envloads/member_drag_stats.h"
#include "envloads/run_context.h"
#include "envloads/wave_drag.h"
#include "hulls/semi/simcom.h"
#include "session/case_record.h"
#include "sysutl/fmt.h"
#include "sysutl/screen.h"
#include "sysutl/stop.h"
#include "sysutl/units.h"
#include "vessel/motion_stats.h"
#include "vessel/wave_grid.h"
#include "vexnal/constants.h"
#include "vexnal/dialog.h"
#include "vexnal/flags.h"
#include "vexnal/variance_share.h"
#include "vexnal/waves.h"

namespace {

constexpr int kNxp = 27;

// The abort query after a warning: "A" stops the program.
void ask_abort(int unit) {
  TPCM& t = tpcm();
  int lback = 0;
  ABORT0(unit, 5, lback);
  t.LBACK = lback;
  if (lback < 0) qio::stop_program(qio::kExitAbort);
}

// What steps 12a to 12d give for one member.
struct MemberGeometry {
  float PHSHFT_W, XCOL, EFFDIA_WDF, EFFDIA_CD, COS_C;
};

MemberGeometry member_geometry(int m, float RELANG, float k, float R) {
  const TPCM& t = tpcm();
  const SimcomRecord& sc = simcom();
  MemberGeometry g{};
  const float XLOC = t.RCYLB[m][0] + sc.CYLLEN[m] * sc.DIRVEC[m][0];
  const float YLOC = t.RCYLB[m][1] + sc.CYLLEN[m] * sc.DIRVEC[m][1];
  const float p = XLOC * std::cos(RELANG) + YLOC * std::sin(RELANG);
  g.XCOL = -p;
  g.PHSHFT_W = k * p;
  const float r = std::sqrt(t.XAREA[m] / kPi);
  g.EFFDIA_WDF = 2.0f * r;
  g.EFFDIA_CD = (t.CYLCD[m][0] + t.CYLCD[m][1]) * r;
  const float RI_ANG = std::atan2(std::sin(g.PHSHFT_W), std::cos(g.PHSHFT_W) - R);
  if (R == 0.0f || (R == 1.0f && g.PHSHFT_W == 0.0f)) {
    g.COS_C = 1.0f;
  } else {
    g.COS_C = std::cos(g.PHSHFT_W - RI_ANG);
  }
  return g;
}

// The member passes of one DRAGF_SEMI call: what the rest of the call takes
// from them (tie() lists it in the order of the call's own variables), and
// the wave-number record as they leave it.
struct MeanPass {
  float AVGWLL, SUMFRC_SURF_PRP_NB, SUMFRC_SUBS_GAUS, SUMFRC_SURF_GAUS, FWDRFT_PRP, VS_COR;
  LocalCsRecord localcs;
  auto tie() { return std::tie(AVGWLL, SUMFRC_SURF_PRP_NB, SUMFRC_SUBS_GAUS, SUMFRC_SURF_GAUS, FWDRFT_PRP, VS_COR); }
};
struct SpectralPass {
  float SUMSPC_SUBS_NB, SUMSPC_SURF_NB, SUMSPC_SURF_PRP_NB, SF_TOTAL_CUM;
  std::array<float, 6> base, cor;
  std::array<float, 2> cor_drag;
  float SF_TOTAL_Base, SF_DRAG_Base, SF_DRIFT_Base, COR_FAC_TOT, COR_FAC_DRG, COR_FAC_WDF, VS_COR;
  LocalCsRecord localcs;
  auto tie() {
    return std::tie(SUMSPC_SUBS_NB, SUMSPC_SURF_NB, SUMSPC_SURF_PRP_NB, SF_TOTAL_CUM, base, cor, cor_drag,
                    SF_TOTAL_Base, SF_DRAG_Base, SF_DRIFT_Base, COR_FAC_TOT, COR_FAC_DRG, COR_FAC_WDF, VS_COR);
  }
};
struct PassKey {
  int LVARST, IWAVID;
  std::uint32_t RELANG, WC;
  const float* psd;
  std::size_t size;
  bool operator==(const PassKey&) const = default;
};
struct SharedPasses {
  PassKey key{};
  bool mean = false, spectral = false;
  MeanPass m{};
  SpectralPass s{};
};
SharedPasses g_shared;
bool g_scope_open = false;

}  // namespace

envl::ComponentScope::ComponentScope() {
  if (g_scope_open) qio::internal_error("member drag: nested component scopes");
  g_scope_open = true;
  g_shared.mean = g_shared.spectral = false;
}

envl::ComponentScope::~ComponentScope() {
  g_scope_open = false;
  g_shared.mean = g_shared.spectral = false;
}

float envl::correlated_share(float density, float base) {
  const float r = density / base;
  return r > 0.0f ? std::sqrt(r) : 0.0f;
}

namespace {
// Beyond this ratio to the base the square of a correlated sum could
// overflow.
constexpr float kMostRatio = 1.0e30f;
}  // namespace

void envl::add_correlated(float density, float& sum, float& base) {
  if (!(density > 0.0f)) return;  // adds nothing (a first one sets no base)
  if (!(base > 0.0f)) {
    base = density;
  } else if (density > kMostRatio * base) {
    sum *= std::sqrt(base / density);
    base = density;
  }
  sum += correlated_share(density, base);
}

float envl::signed_share(float cross, float base) {
  const float root = std::sqrt(std::fabs(cross / base));
  return cross < 0.0f ? -root : root;
}

void envl::add_signed_correlated(float cross, float& sum, float& base) {
  const float size = std::fabs(cross);
  if (!(size > 0.0f)) return;
  if (!(base > 0.0f)) {
    base = size;
  } else if (size > kMostRatio * base) {
    sum *= std::sqrt(base / size);
    base = size;
  }
  sum += signed_share(cross, base);
}

void envl::add_cross_correlated(float cross, float drift_weight, float drag_weight, float& drift_sum,
                                float& drag_sum, float& base) {
  const float size = std::fabs(cross);
  if (!(size > 0.0f)) return;
  if (!(base > 0.0f)) {
    base = size;
  } else if (size > kMostRatio * base) {
    const float rescale = std::sqrt(base / size);
    drift_sum *= rescale;
    drag_sum *= rescale;
    base = size;
  }
  const float share = signed_share(cross, base);
  drift_sum += drift_weight * share;
  drag_sum += drag_weight * share;
}

void DRAGF_SEMI(int LVARST, int LCOMP, float RELANG, std::span<const float> PSD, float& WC, float& FOUTD,
                float& FOUTR, int IWAVID, envl::CrossSpectra& WAV_XSPEC_SEMI, envl::CrossSpectra& WAV_XSPEC_SEMI_CUM,
                envl::CrossSpectra& WDFT_XSPEC_SEMI, envl::CrossSpectra& WDFT_XSPEC_SEMI_CUM, bool FRSTIM) {
  const TPCM& t = tpcm();
  const WavcomRecord& wc = wavcom();
  const PascomRecord& pc = pascom();
  const SimcomRecord& sc = simcom();
  const int nwp = t.NWP;

  // 1. Wave statistics; a spectrum without a positive ordinate has no peak
  // and no drag.
  const float VARWV = envl::grid_integral(PSD.data(), nwp);
  const float SIG0WV = std::sqrt(VARWV);
  float PSDPK = 0, TWVPK = 0;
  int IPK = 0, ILAST = 0, ih1 = 0, ih2 = 0;
  envl::spectrum_peak(PSD.first(nwp), std::span<const float>(wc.W, nwp), PSDPK, TWVPK, IPK, ILAST, false, ih1, ih2);
  if (IPK < 1) {
    FOUTD = 0.0f;
    FOUTR = 0.0f;
    return;
  }
  const float WPK_NB = kTwoPi / TWVPK;

  // 2. Component constants.
  float LENSCAL, ENHANC;
  if (LCOMP == 1) {
    LENSCAL = t.BWL();
    ENHANC = t.WVDGCX();
  } else if (LCOMP == 2) {
    LENSCAL = t.LWL();
    ENHANC = t.WVDGCY();
  } else {
    LENSCAL = t.LWL() * t.LWL();
    ENHANC = t.WVDGCM();
  }
  const float G = wc.G;
  const float A_CONST = t.LEGDRG == 0 ? 0.0005f * t.DWATR * LENSCAL / G : 0.0f;
  const float A_CONST_S = t.LEGDRG == 0 ? 0.0005f * t.DWATR / G : 0.0f;
  const float FRCNST = 0.001f * t.DWATR * LENSCAL;
  const float FRCNST_S = 0.001f * t.DWATR;
  const float VWD_XFAC = std::sqrt(t.VWDFAC() * t.VWDRGFC());
  int NDEPTHQ = 11;

  // 3. Drift model.
  const int DRFTYP = NIBVAL(t.LWVCOF(), LCOMP, t.EDUNIT);
  int DOUSER = 0;
  std::string USERDAT = "Not Defined  ";
  if (DRFTYP == 1) {
    DOUSER = 1;
    USERDAT = DRIFT_FILE_NAME(t.SIMTYP, t.ISPM);
  }

  // 4. Effective rotation centre.
  const float EFF_ROT_CTR = (pc.VTCRPS + pc.VTCRRS) / 2.0f;
  if (std::fabs(EFF_ROT_CTR) > 1.0f && std::fabs(1.0f - pc.VTCRPS / pc.VTCRRS) > 0.5f) {
    qio::write_line(t.EDUNIT, "");
    qio::write_line(t.EDUNIT, " +=> Suspiciously large separation between pitch and roll rotation centers;");
    qio::write_line(t.EDUNIT, "     please forward this datafile to Marvane for analysis.");
    qio::write_line(t.EDUNIT, "");
    ask_abort(t.EDUNIT);
  }

  // 5. Wave heading.
  float WAVHDG_LOC = 0.0f;
  switch (IWAVID) {
    case 1: WAVHDG_LOC = t.SEAHDG[0]; break;
    case 2: WAVHDG_LOC = t.SWLHDG; break;
    case 3: WAVHDG_LOC = t.SWLHDG2; break;
    default:
      qio::write_line(qio::kScreenUnit, " =+> Invalid IWAVID in dragf_semi");
      qio::stop_after_pause(qio::kExitError, [&] { PRSRET(t.EDUNIT, 5, tpcm().LBACK); });
  }

  // 6. Current direction relative to the waves.
  float COSTHETACW = 1.0f, SINTHETACW = 0.0f, TANTHETACW = 0.0f;
  if (t.LCURNT != 0) {
    const float a = t.CURHDG / kDegPerRad - (RELANG + equilb().VESANG + kPi);
    COSTHETACW = std::cos(a);
    SINTHETACW = std::sin(a);
  }

  // 7. Difference-frequency integral.
  float GVARW = 0, gd = 0;
  envl::kept_gvar(WC, nwp, PSD, GVARW, gd);

  // 8. Peak wave number.
  float kd = 0.0f;
  WAVVEC(WPK_NB * std::sqrt(t.DEPTH / G), kd, t.EDUNIT);
  const float WAVK = kd / t.DEPTH;

  // 9, 10. Hull motion at the peak; narrow-band scales.
  const float R = pc.HRAO[IWAVID - 1][IPK - 1];
  const float SURF_DIM_NB = A_CONST * SIG0WV * VARWV * WPK_NB * WPK_NB;
  const float SUBS_DIM_NB = t.DRAFT() * A_CONST * VARWV * WPK_NB * WPK_NB;

  // 11. Current parameter; an in-line current below 1e-4 counts as none.
  float TMPCSPX = 0.0f, B0 = envl::kNoCurrentB0;
  if (t.LCURNT != 0 && t.CURSPD != 0.0f) {
    float speed = t.CURSPD;
    if (t.NUNTS == 1) speed = t.CURSPD * 0.5142f;
    else if (t.NUNTS == 0) speed = t.CURSPD * 1.687f;
    TMPCSPX = speed * COSTHETACW;
    if (std::fabs(TMPCSPX) >= 1.0e-4f) {
      B0 = SIG0WV * WPK_NB / TMPCSPX;
      TANTHETACW = SINTHETACW / COSTHETACW;
    }
  }

  const std::span<const std::complex<float>> HCOL(pc.HOR_WAV_RAO[IWAVID - 1], 100);
  const std::span<const std::complex<float>> ACOL(pc.ANG_WAV_RAO[IWAVID - 1], 100);
  const int ncyl = std::min(t.NCYL, kMaxMembers);

  // Mean pass.
  float SUMFRC_SURF_PRP_NB = 0, SUMFRC_SUBS_GAUS = 0, SUMFRC_SURF_GAUS = 0, AVGWLL = 0;
  float FSURF = 0, FSUB = 0, FWDRFT_PAR = 0, FWDRFT_PRP = 0, FLXANG_AVG = 0, VS_COR = 0;
  float SFX_RR = 0, SFX_BB = 0, SFX_WD = 0, SFX_BR = 0, SFX_WB = 0, SFX_WR = 0;
  envl::DriftAlignment alignment;  // the same for every member of this call
  // The mean pass asks for the mean terms only: the spectral pass asks
  // again for every member, so the densities are the same.
  auto prep = [&](const MemberGeometry& g, int lvarst) {
    envl::g_frc_prep_cached(alignment, WC, FSURF, FSUB, FWDRFT_PAR, FWDRFT_PRP, FLXANG_AVG, SFX_RR, SFX_BB, SFX_WD,
                            SFX_BR, SFX_WB, SFX_WR, VS_COR, lvarst, PSD, SIG0WV, g.XCOL, EFF_ROT_CTR, HCOL, ACOL, kNxp,
                            DOUSER, USERDAT, RELANG, "DRAGF ", COSTHETACW, SINTHETACW, WAVHDG_LOC, IWAVID, NDEPTHQ);
  };
  // Inside a component scope the passes of the first component serve the
  // others (a user drift table is read afresh on every call).
  const PassKey key{LVARST, IWAVID, std::bit_cast<std::uint32_t>(RELANG), std::bit_cast<std::uint32_t>(WC),
                    PSD.data(), PSD.size()};
  const bool share = g_scope_open && DOUSER == 0;
  if (share && !(g_shared.mean && g_shared.key == key)) {
    g_shared.key = key;
    g_shared.mean = g_shared.spectral = false;
  }
  const auto mean_results = [&] {
    return std::tie(AVGWLL, SUMFRC_SURF_PRP_NB, SUMFRC_SUBS_GAUS, SUMFRC_SURF_GAUS, FWDRFT_PRP, VS_COR);
  };
  if (share && g_shared.mean) {
    mean_results() = g_shared.m.tie();
    LOCALCS = g_shared.m.localcs;
  } else {
    for (int m = 0; m < ncyl; ++m) {
      if (sc.LPIERCE[m] == 0) continue;
      const MemberGeometry g = member_geometry(m, RELANG, WAVK, R);
      AVGWLL += g.EFFDIA_WDF;
      SUMFRC_SURF_PRP_NB += g.EFFDIA_CD * FCF_SURF_PRP(B0, R, g.PHSHFT_W, g.COS_C, kNxp);
      prep(g, 0);
      SUMFRC_SUBS_GAUS += g.EFFDIA_CD * FSUB;
      SUMFRC_SURF_GAUS += g.EFFDIA_CD * FSURF;
    }
    if (share) {
      g_shared.m.tie() = mean_results();
      g_shared.m.localcs = LOCALCS;
      g_shared.mean = true;
    }
  }
  if (SUMFRC_SUBS_GAUS == 0.0f && SUMFRC_SURF_GAUS == 0.0f) {
    FOUTD = 0.0f;
    FOUTR = 0.0f;
    return;
  }
  const float FALIGN_WAVSUBS_GAUS = A_CONST * SUMFRC_SUBS_GAUS / AVGWLL;
  const float FALIGN_WAVSURF_GAUS = A_CONST * SUMFRC_SURF_GAUS / AVGWLL;
  const float FPERP_WAVSURF_GAUS = SURF_DIM_NB * TANTHETACW * SUMFRC_SURF_PRP_NB / AVGWLL;
  const float ANGTMP_W = t.LEGDRG == 0 ? std::atan2(FRCNST * FWDRFT_PRP + FPERP_WAVSURF_GAUS,
                                                    FALIGN_WAVSUBS_GAUS + FALIGN_WAVSURF_GAUS)
                                       : 0.0f;
  const float q = RELANG + ANGTMP_W;
  const float COSWAVQ = std::cos(q), SINWAVQ = std::sin(q);
  float ANGFACT_PARL_W = 0.0f, ANGFACT_PERP_W = 0.0f;
  if (LCOMP == 1) {
    ANGFACT_PARL_W = -COSWAVQ;
    ANGFACT_PERP_W = SINWAVQ;
  } else if (LCOMP == 2) {
    ANGFACT_PARL_W = -SINWAVQ;
    ANGFACT_PERP_W = -COSWAVQ;
  }
  FOUTD = ENHANC * ((FALIGN_WAVSURF_GAUS + FALIGN_WAVSUBS_GAUS) * ANGFACT_PARL_W + FPERP_WAVSURF_GAUS * ANGFACT_PERP_W);
  if (LVARST == 0) return;

  // Spectral pass.
  float SUMSPC_SUBS_NB = 0, SUMSPC_SURF_NB = 0, SUMSPC_SURF_PRP_NB = 0, SF_TOTAL_CUM = 0;
  // The six terms BB, RR, WD, BR, WB, WR of the members summed as fully
  // correlated against a base (0 until a member gives the term a value).
  // BB, RR, WD and BR, whose two factors carry the same constant, are
  // weighed by their member's constant: the combined term is cor^2 base for
  // the densities, cor |cor| base for BR.  WB and WR pair a member's drift
  // with its drag: the bare terms' roots are weighed by each factor's own
  // section (cor, the drift's; cor_drag, the drag's), so that one member's
  // drift meets every member's drag and the combined term is VWD_XFAC cor
  // |cor_drag| base.
  std::array<float, 6> base = {}, cor = {};
  std::array<float, 2> cor_drag = {};
  // The members' total, drag and drift densities alike.
  float SF_TOTAL_Base = 0, SF_DRAG_Base = 0, SF_DRIFT_Base = 0;
  float COR_FAC_TOT = 0, COR_FAC_DRG = 0, COR_FAC_WDF = 0;
  const float s2wp2 = VARWV * WPK_NB * WPK_NB;
  const auto spectral_results = [&] {
    return std::tie(SUMSPC_SUBS_NB, SUMSPC_SURF_NB, SUMSPC_SURF_PRP_NB, SF_TOTAL_CUM, base, cor, cor_drag,
                    SF_TOTAL_Base, SF_DRAG_Base, SF_DRIFT_Base, COR_FAC_TOT, COR_FAC_DRG, COR_FAC_WDF, VS_COR);
  };
  if (share && g_shared.spectral) {
    spectral_results() = g_shared.s.tie();
    LOCALCS = g_shared.s.localcs;
  } else {
    for (int m = 0; m < ncyl; ++m) {
      if (sc.LPIERCE[m] == 0) continue;
      const MemberGeometry g = member_geometry(m, RELANG, WAVK, R);
      SUMSPC_SUBS_NB += g.EFFDIA_CD *
                        GISUB_Z(HCOL[IPK - 1], ACOL[IPK - 1], g.PHSHFT_W, EFF_ROT_CTR, kNxp, WAVHDG_LOC, SIG0WV,
                                WPK_NB, WAVK, NDEPTHQ) /
                        (s2wp2 * t.DRAFT());
      SUMSPC_SURF_NB += g.EFFDIA_CD * GISURF(B0, R, g.PHSHFT_W, g.COS_C, kNxp);
      SUMSPC_SURF_PRP_NB += g.EFFDIA_CD * GISURF_PRP(B0, R, g.PHSHFT_W, g.COS_C, kNxp);
      prep(g, LVARST);
      const float DRG_CONST = (g.EFFDIA_CD * A_CONST_S) * (g.EFFDIA_CD * A_CONST_S) * t.VWDRGFC();
      const float DFT_CONST = (g.EFFDIA_WDF * FRCNST_S) * (g.EFFDIA_WDF * FRCNST_S) * 2.0f * t.VWDFAC();
      const float DRG_DFT_CONST = VWD_XFAC * A_CONST_S * FRCNST_S * g.EFFDIA_CD * g.EFFDIA_WDF;
      const float SF_DRIFT = DFT_CONST * SFX_WD;
      const float SF_DRAG = DRG_CONST * (SFX_RR + SFX_BB + 2.0f * SFX_BR);
      const float SF_TOTAL = SF_DRIFT + SF_DRAG + 2.0f * DRG_DFT_CONST * (SFX_WB + SFX_WR);
      SF_TOTAL_CUM += SF_TOTAL;
      envl::add_correlated(SF_TOTAL, COR_FAC_TOT, SF_TOTAL_Base);
      envl::add_correlated(SF_DRAG, COR_FAC_DRG, SF_DRAG_Base);
      envl::add_correlated(SF_DRIFT, COR_FAC_WDF, SF_DRIFT_Base);
      // BB, RR and WD are densities (a value below zero counts as none), BR
      // a cross term: each this member's own, its constant times its term.
      const float own[4] = {DRG_CONST * SFX_BB, DRG_CONST * SFX_RR, DFT_CONST * SFX_WD, DRG_CONST * SFX_BR};
      for (int k = 0; k < 3; ++k) envl::add_correlated(own[k], cor[k], base[k]);
      envl::add_signed_correlated(own[3], cor[3], base[3]);
      // WB and WR: the drift's weight, then the drag's (their product times
      // VWD_XFAC is DRG_DFT_CONST).
      const float drift_weight = FRCNST_S * g.EFFDIA_WDF, drag_weight = A_CONST_S * g.EFFDIA_CD;
      envl::add_cross_correlated(SFX_WB, drift_weight, drag_weight, cor[4], cor_drag[0], base[4]);
      envl::add_cross_correlated(SFX_WR, drift_weight, drag_weight, cor[5], cor_drag[1], base[5]);
    }
    if (share) {
      g_shared.s.tie() = spectral_results();
      g_shared.s.localcs = LOCALCS;
      g_shared.spectral = true;
    }
  }
  if (FRSTIM) {
    for (envl::CrossSpectra* a : {&WAV_XSPEC_SEMI, &WAV_XSPEC_SEMI_CUM, &WDFT_XSPEC_SEMI, &WDFT_XSPEC_SEMI_CUM})
      for (auto& plane : *a)
        for (auto& row : plane)
          for (float& v : row) v = 0.0f;
  }
  if (SF_TOTAL_CUM == 0.0f) {
    FOUTD = 0.0f;
    FOUTR = 0.0f;
    return;
  }
  const float SPECALIGN_TOT = COR_FAC_TOT * COR_FAC_TOT * SF_TOTAL_Base;
  float SPECALIGN_TOT_GAUS = COR_FAC_DRG * COR_FAC_DRG * SF_DRAG_Base;
  const float SPECALIGN_TOT_WD = COR_FAC_WDF * COR_FAC_WDF * SF_DRIFT_Base;
  const float SPECALIGN_WAVSUBS_NB = SUBS_DIM_NB * SUMSPC_SUBS_NB / AVGWLL;
  const float SPECALIGN_WAVSURF_NB = SURF_DIM_NB * SUMSPC_SURF_NB / AVGWLL;
  const float SPECPERP_WAVSURF_NB = SURF_DIM_NB * TANTHETACW * SUMSPC_SURF_PRP_NB / AVGWLL;
  const float align = SPECALIGN_WAVSURF_NB + SPECALIGN_WAVSUBS_NB;
  const float SPECALIGN_TOT_NB = 2.0f * align * align * GVARW / (VARWV * VARWV);
  const float SPECPERP_TOT_NB = 2.0f * SPECPERP_WAVSURF_NB * SPECPERP_WAVSURF_NB * GVARW / (VARWV * VARWV);
  bool replaced = false;
  if (std::fabs(SPECALIGN_TOT_NB) > std::fabs(SPECALIGN_TOT_GAUS)) {
    SPECALIGN_TOT_GAUS = SPECALIGN_TOT_NB;
    replaced = true;
  }
  const float a2 = ANGFACT_PARL_W * ANGFACT_PARL_W;
  FOUTD = t.VWDRGFC() * a2 * (SPECALIGN_TOT_GAUS + SPECPERP_TOT_NB);
  const float mixed = a2 * (SPECALIGN_TOT - SPECALIGN_TOT_GAUS - SPECALIGN_TOT_WD);
  FOUTR = mixed > 0.0f ? mixed : 0.0f;

  // 19. Correlation warning, once per wave system and run.
  bool& frstwrn = envl::envloads_run().FRSTWRN[IWAVID - 1];
  if (replaced && VS_COR < 0.5f && frstwrn) {
    frstwrn = false;
    // The system's height as the analysis has it: a sea of the user spectra
    // is as high as its densities make it (its page hides the height item; a
    // swell's item holds its densities' height once its spectrum is made).
    const float height = IWAVID == 1 ? analysed_height(t.WAVTYP, t.SWHT[0], wavcom().SWH)
                                     : (IWAVID == 2 ? t.SWELHT : t.SWELHT2);
    if (height > 1.0f) {
      qio::write_line(t.EDUNIT, "");
      qio::write_line(t.EDUNIT, qio::format("(A,I1,A)", {" +=> Possible correlation underflow in DRAGF: Mode ", LCOMP, "..."}));
      qio::write_line(t.EDUNIT, "     please forward this datafile to Marvane for analysis.");
      qio::write_line(t.EDUNIT, "");
      ask_abort(t.EDUNIT);
    }
  }

  // 20. Cross-spectral matrices: each term of the members combined as fully
  // correlated, every member weighed by its own constants.
  const float d[2] = {COSWAVQ, SINWAVQ};
  for (int k = 0; k < 6; ++k) {
    const float amp = k < 3    ? cor[k] * cor[k] * base[k]
                      : k == 3 ? cor[k] * std::fabs(cor[k]) * base[k]
                               : VWD_XFAC * cor[k] * std::fabs(cor_drag[k - 4]) * base[k];
    for (int i = 0; i < 2; ++i)
      for (int j = 0; j < 2; ++j) WAV_XSPEC_SEMI[k][j][i] = amp * (d[i] * d[j]);
  }
  const float WD_CONST = cor[2] * cor[2] * base[2];
  for (int i = 0; i < 2; ++i)
    for (int j = 0; j < 2; ++j) WDFT_XSPEC_SEMI[2][j][i] = WD_CONST * (d[i] * d[j]);
}
