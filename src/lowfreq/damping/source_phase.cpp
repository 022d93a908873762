// The damping-and-excitation phase of the slow-drift analysis.
#include "lowfreq/damping/source_phase.h"

#include <cmath>

#include "analysis/equilibrium.h"
#include "envloads/current_coefficients.h"
#include "envloads/gust_psd.h"
#include "envloads/harmonics.h"
#include "envloads/sines.h"
#include "envloads/wind_coefficients.h"
#include "hulls/semi/simcom.h"
#include "linestatics/line_tables.h"
#include "lowfreq/damping/auxiliary_force.h"
#include "lowfreq/damping/damping_constants.h"
#include "lowfreq/damping/line_damping.h"
#include "lowfreq/damping/wave_damping.h"
#include "lowfreq/damping/wave_variance.h"
#include "lowfreq/damping/wind_current.h"
#include "lowfreq/qdynam_context.h"
#include "session/case_record.h"
#include "sysutl/units.h"
#include "vessel/motion_stats.h"
#include "vessel/vessel_work.h"
#include "vessel/wave_grid.h"
#include "vexnal/constants.h"

namespace {

// Replacement for LDAMP in mooring_lines(); while it is null, LDAMP itself is called. The setting
// is shared by the whole program and stays until set_line_damping() changes it.
LineDampingFn g_line_damping = nullptr;

// Slots (1-based) of a per-mode result group of EQUILB.
namespace slot {
// kAuxGam and kAuxVar are the first of three consecutive slots, one for each auxiliary force:
// 28..30 for the damping factors and 31..33 for the variances. A new slot must not fall inside
// these ranges.
constexpr int kPeriod = 1, kFreq = 2, kStill = 3, kWind = 4, kCur = 5, kWave = 6, kSwell = 7, kWaveDrag = 8,
              kSwellDrag = 9, kTotal = 10, kVarWind = 15, kVarCur = 16, kVarWave = 17, kVarSwell = 18,
              kVarWaveDrag = 19, kVarSwellDrag = 20, kLine = 22, kMass = 23, kFactor = 24, kAuxGam = 28,
              kAuxVar = 31, kSwell2 = 42, kSwell2Drag = 43, kVarSwell2 = 44, kVarSwell2Drag = 45;
}  // namespace slot

// Modes are numbered 1..5 through v[m], whereas the calls that fill a ModeFive pass its raw
// elements v.v[0] to v.v[4].
void set_five(int k, const ModeFive& v) {
  for (int m = 1; m <= 5; ++m) mode_slot(m, k) = v[m];
}
// A source that is off writes zeros instead of just returning, so that its slots do not keep the
// results of an earlier run of the phase.
void zero_five(int k) {
  for (int m = 1; m <= 5; ++m) mode_slot(m, k) = 0.0f;
}

// The five damping factors of the working damping record, added to the
// totals; kept in slot k of every mode.
void gammas_from_working_record(int k) {
  // Reads the coefficients that the last pass of damping_passes() left in the working record, so
  // it must run before another source overwrites them. It also adds to the totals, so a second
  // call for the same source would count its damping twice.
  QdynamContext& q = qdynam_context();
  ModeFive g;
  UP_LEG_GAM(q.SPMARM2, q.CXEnvr, q.CYEnvr, q.CZEnvr, q.CREnvr, q.CPEnvr, g.v[0], g.v[1], g.v[2], g.v[3], g.v[4]);
  set_five(k, g);
  UP_GAMTOT(mode_slot(1, slot::kTotal), mode_slot(2, slot::kTotal), mode_slot(3, slot::kTotal),
            mode_slot(4, slot::kTotal), mode_slot(5, slot::kTotal), g.v[0], g.v[1], g.v[2], g.v[3], g.v[4]);
}

// The common protocol of a source: the record pass (current model) into the
// source's column and its roll, pitch and heave coefficients, then the
// gamma pass into the working record.  D(frame switch, six coefficients).
template <class D>
void damping_passes(int source, D&& d) {
  QdynamContext& q = qdynam_context();
  TPCM& t = tpcm();
  // The current model evaluates the source twice. The first pass, in a frame chosen by vessel
  // type, supplies the coefficients kept by source; the second, always with the switch on,
  // supplies the working record for the damping factors. The callable must therefore bear being
  // run twice, and whatever it writes besides its coefficients holds the values of the second
  // pass.
  if (q.NOT_LEGACY) {
    float c[6] = {0, 0, 0, 0, 0, 0};
    q.LROT_TO_OFFSET = t.VESTYP() != 1;
    d(q.LROT_TO_OFFSET, c);
    // CDAMP counts coordinates and sources from 1, while CRPH is indexed from 0, hence the source
    // - 1 on the next line.
    for (int i = 0; i < 3; ++i) q.CDAMP(i + 1, source) = c[i];
    q.CRPH[source - 1] = RollPitchHeave{c[3], c[4], c[5]};
    // The switch stays on after the function returns: the wave variance calls read
    // q.LROT_TO_OFFSET and must see the frame of the pass that gave the damping factors.
    q.LROT_TO_OFFSET = true;
  } else {
    // The legacy model makes a single pass, with the frame set by LSPM, and stores no coefficients
    // by source.
    q.LROT_TO_OFFSET = t.LSPM() != 0;
  }
  float w[6] = {0, 0, 0, 0, 0, 0};
  d(q.LROT_TO_OFFSET, w);
  q.CXEnvr = w[0];
  q.CYEnvr = w[1];
  q.CZEnvr = w[2];
  q.CREnvr = w[3];
  q.CPEnvr = w[4];
  q.CHEnvr = w[5];
}

void mode_constants() {
  TPCM& t = tpcm();
  QdynamContext& q = qdynam_context();
  // The response constants and factors obtained here are read by the variance, auxiliary-force and
  // line-damping steps, so this must come before all of them. The mode frequencies have to be in
  // their slots already.
  LD_DYN_CST(q.SPREAD, q.LEGACY, false, mode_slot(1, slot::kMass), q.EMSURG_R, mode_slot(1, slot::kFreq),
             mode_slot(2, slot::kMass), q.EMASSW_R, mode_slot(2, slot::kFreq), q.SPMARM2, q.EMOI_COMP,
             mode_slot(3, slot::kMass), q.WCOMP, mode_slot(3, slot::kFreq), q.SRGCST, q.SWYCST, q.YAWCST,
             mode_slot(1, slot::kFactor), q.GMFAC2, q.GMFAC4, mode_slot(2, slot::kFactor), mode_slot(3, slot::kFactor));
  // Roll and pitch constants are formed here only for spar-like vessels, from the water density
  // and the inertias in himem(). Both frequencies are divided by and must not be zero.
  if (spar_like(t)) {
    const float WROLL = mode_slot(4, slot::kFreq), WPTCH = mode_slot(5, slot::kFreq);
    mode_slot(4, slot::kPeriod) = kTwoPi / WROLL;
    mode_slot(5, slot::kPeriod) = kTwoPi / WPTCH;
    const float EMI4 = wavcom().RHOWTR * himem().ROLI;
    const float EMI5 = wavcom().RHOWTR * himem().PTCHI;
    mode_slot(4, slot::kMass) = EMI4;
    mode_slot(5, slot::kMass) = EMI5;
    // Mass squared times frequency cubed is the group that divides the force density in the
    // response variance of a lightly damped oscillator. An inertia of 2 and a frequency of 0.5
    // give 4 * 0.125 = 0.5.
    q.ROLCST = EMI4 * EMI4 * WROLL * WROLL * WROLL;
    q.PITCST = EMI5 * EMI5 * WPTCH * WPTCH * WPTCH;
    // Two over mass times frequency: the same inertia of 2 and frequency of 0.5 give a factor of
    // 2.
    mode_slot(4, slot::kFactor) = 2.0f / (EMI4 * WROLL);
    mode_slot(5, slot::kFactor) = 2.0f / (EMI5 * WPTCH);
  }
}

void still_water() {
  TPCM& t = tpcm();
  QdynamContext& q = qdynam_context();
  const EquilbRecord& e = equilb();
  const float WSURG = mode_slot(1, slot::kFreq), WYAWLO = mode_slot(2, slot::kFreq), WYAWHI = mode_slot(3, slot::kFreq);
  // The ratios are taken on the modes' masses, so that the still-water
  // damping itself stays a property of the hull.
  auto call = [&](bool lrot, float& g1, float& g2, float& g3) {
    // The three results go to references, so each call overwrites the still-water slots directly.
    STL_WTR_DP(lrot, q.CREL, q.SREL, t.BWL(), t.LWL(), e.WSCALE, q.CMSRG_m, q.CMSWY_m, g1, g2, g3, WSURG, WYAWLO,
               WYAWHI);
  };
  float& G1 = mode_slot(1, slot::kStill);
  float& G2 = mode_slot(2, slot::kStill);
  float& G3 = mode_slot(3, slot::kStill);
  // The first call uses the slots as scratch space for the coefficients kept by source. These must
  // be taken before the second call replaces the slots with the factors that enter the totals.
  if (q.NOT_LEGACY) {
    call(t.VESTYP() != 1, G1, G2, G3);
    // Turns a damping factor back into a coefficient by multiplying with mass and frequency: 0.05
    // * 200 * 0.1 gives 1.0.
    q.CXStw() = G1 * mode_slot(1, slot::kMass) * WSURG;
    q.CYStw() = G2 * mode_slot(2, slot::kMass) * WYAWLO;
    q.CZStw() = G3 * mode_slot(3, slot::kMass) * WYAWHI;
    call(true, G1, G2, G3);
  } else {
    call(t.LSPM() != 0, G1, G2, G3);
  }
  // For this vessel type the roll and pitch factors are taken as given from simcom(), not computed
  // by STL_WTR_DP.
  if (t.SIMTYP == 17) {
    const SimcomRecord& s = simcom();
    mode_slot(4, slot::kStill) = s.GAMRL;
    mode_slot(5, slot::kStill) = s.GAMPT;
    // Kept in both models (the only coefficients by source of the legacy
    // model).
    q.CRStw() = s.GAMRL * mode_slot(4, slot::kMass) * mode_slot(4, slot::kFreq);
    q.CPStw() = s.GAMPT * mode_slot(5, slot::kMass) * mode_slot(5, slot::kFreq);
    q.CHStw() = 0.0f;
  }
  UP_GAMTOT(mode_slot(1, slot::kTotal), mode_slot(2, slot::kTotal), mode_slot(3, slot::kTotal),
            mode_slot(4, slot::kTotal), mode_slot(5, slot::kTotal), mode_slot(1, slot::kStill),
            mode_slot(2, slot::kStill), mode_slot(3, slot::kStill), mode_slot(4, slot::kStill),
            mode_slot(5, slot::kStill));
}

// FACX, FACY and FACZ are left by the latest WD_CR_DP call, so this must follow the damping passes
// of the same source. S1, S2 and S3 are the densities at the frequencies of modes 1, 2 and 3; ZX
// and ZY are that source's vertical arms.
ModeFive variances_of_wind_current(float ZX, float ZY, float U2, float S1, float S2, float S3) {
  QdynamContext& q = qdynam_context();
  ModeFive v;
  WD_CR_VAR(q.FACX, q.FACY, q.FACZ, q.PITCST, q.ROLCST, U2, q.SPMARM2, q.SRGCST, q.SWYCST, q.YAWCST, ZX, ZY, v.v[0],
            v.v[1], v.v[2], v.v[3], v.v[4], S1, S2, S3);
  return v;
}

void wind() {
  TPCM& t = tpcm();
  QdynamContext& q = qdynam_context();
  EquilbRecord& e = equilb();
  // The speed must be positive as well as the switch on, because the forces are divided by its
  // square below.
  if (!(t.LWIND != 0 && t.WNDSPD > 0.0f)) {
    zero_five(slot::kWind);
    zero_five(slot::kVarWind);
    return;
  }
  const int ED = t.EDUNIT;
  // Every density from the entered level (the case word keeps the surge one).
  const float level = q.WNDDEN_LEVEL;
  auto dens = [&](float w) {
    return WNDSPC(w, t.WNDSPD, level, t.NUNTS, t.WNDTYP, t.APIPRM, t.WSPEC_HGT, q.V_ADJ_RAT, ED);
  };
  // This overwrites the word that held the entered level, which is why the level is read from the
  // context. Taking it from the case word would feed a computed density back in on the next run.
  t.WNDDEN = dens(mode_slot(1, slot::kFreq));
  t.WNDDNY = dens(mode_slot(2, slot::kFreq));
  t.WNDDNZ = dens(mode_slot(3, slot::kFreq));
  WND_CR_PRM(true, e.SWIND_ATTACK, SINES.HOVERD, t.LWBARG(), t.XWNDAR(), t.YWNDAR(), t.XWARM(), t.YWARM(),
             q.BETA_TMP_WND, q.XSI_TMP_WND);
  // The speed is converted before squaring, so that the coefficients and the damping passes use
  // the same units.
  q.TMPSPD = t.WNDSPD * q.KTSCNV;
  q.WNDSPD2 = q.TMPSPD * q.TMPSPD;
  // The mean forces are divided by speed squared, leaving coefficients that can be multiplied by
  // another speed squared.
  q.C_W1 = e.SXWND / q.WNDSPD2;
  q.C_W2 = e.SYWND / q.WNDSPD2;
  TRIGLD(e.SWIND_ATTACK);
  const float cz = WINDCF(3, t.LWBARG(), t.LOADED(), t.BOWWND(), t.SIZE(), e.SWIND_ATTACK, t.XWNDAR(), t.YWNDAR(),
                          t.XWARM(), t.YWARM(), t.LWL(), t.BWL(), ED, t.ISPM, t.SIMTYP);
  // The yaw coefficient is built from the third WINDCF component with the length as its lever,
  // since no mean yaw moment is at hand here as the two mean forces are.
  q.C_W3 = t.LWL() * cz * SINES.WNDCOF * t.YWNDAR() / q.WNDSPD2;
  // These two fields are shared with current(), which may have left the current force on the lines
  // in them. Wind has no such part, so they are cleared before the passes read them.
  q.FX_LNS_VES = q.FY_LNS_VES = 0.0f;
  damping_passes(dsrc::kWind, [&](bool lrot, float* c) {
    WD_CR_DP(true, SINES.WNDCOF, lrot, q.WNDSPD2, q.TMPSPD, e.SXWND, e.SYWND, e.GOFANG, e.VESANG, q.FX_LNS_VES,
             q.FY_LNS_VES, q.V_COS_OFSET, q.V_SIN_OFSET, e.SWIND_ATTACK, t.ZXWARM(), t.ZYWARM(), t.XWNDAR(),
             t.YWNDAR(), t.XWARM(), t.YWARM(), q.BETA_TMP_WND, q.XSI_TMP_WND, SINES.HOVERD, c[0], c[1], c[2], c[3],
             c[4], c[5], q.FACX, q.FACY, q.FACZ);
  });
  gammas_from_working_record(slot::kWind);
  // The densities are multiplied by V_ADJ_RAT here, at the call; the case words keep the values
  // without this factor.
  set_five(slot::kVarWind, variances_of_wind_current(t.ZXWARM(), t.ZYWARM(), q.WNDSPD2, q.V_ADJ_RAT * t.WNDDEN,
                                                     q.V_ADJ_RAT * t.WNDDNY, q.V_ADJ_RAT * t.WNDDNZ));
}

void current() {
  TPCM& t = tpcm();
  QdynamContext& q = qdynam_context();
  EquilbRecord& e = equilb();
  // As for wind, a zero speed must stop here because its square is a divisor below.
  if (!(t.LCURNT != 0 && t.CURSPD > 0.0f)) {
    zero_five(slot::kCur);
    zero_five(slot::kVarCur);
    return;
  }
  const int ED = t.EDUNIT;
  const float level = q.CURDEN_LEVEL;
  // All three densities start from the kept level, because this first assignment replaces the
  // entered value in the case word.
  t.CURDEN = CURSPC(mode_slot(1, slot::kFreq), level, t.CURTYP, ED);
  t.CURDNY = CURSPC(mode_slot(2, slot::kFreq), level, t.CURTYP, ED);
  t.CURDNZ = CURSPC(mode_slot(3, slot::kFreq), level, t.CURTYP, ED);
  WND_CR_PRM(false, e.SCRNT_ATTACK, SINES.HOVERD, t.LCBARG(), t.XCURAR(), t.YCURAR(), t.XCARM(), t.YCARM(),
             q.BETA_TMP_CUR, q.XSI_TMP_CUR);
  q.TMPSPD = t.CURSPD * q.KTSCNV;
  q.CURSPD2 = q.TMPSPD * q.TMPSPD;
  if (t.LCURML != 0) {
    // The current force on the lines is resolved along and across the vessel through the angle
    // between the two. A force of 10 at 60 degrees to the vessel gives about 5 along and 8.66
    // across.
    q.FX_LNS_VES = LINCOM.FCURNT_LNS * std::cos(LINCOM.CURF_ANG_LINS - e.VESANG);
    q.FY_LNS_VES = LINCOM.FCURNT_LNS * std::sin(LINCOM.CURF_ANG_LINS - e.VESANG);
    q.C_L1 = q.FX_LNS_VES / q.CURSPD2;
    q.C_L2 = q.FY_LNS_VES / q.CURSPD2;
  } else {
    q.FX_LNS_VES = q.FY_LNS_VES = 0.0f;
    q.C_L1 = q.C_L2 = 0.0f;
  }
  // The line force contributes no yaw coefficient, whether or not the current on the lines is
  // taken into account.
  q.C_L3 = 0.0f;
  q.C_H1 = e.SXCUR / q.CURSPD2;
  q.C_H2 = e.SYCUR / q.CURSPD2;
  TRIGLD(e.SCRNT_ATTACK);
  const float cz = CRNTCF(3, t.LCBARG(), t.DFTPCT(), t.BOWCUR(), SINES.HOVERD, e.SCRNT_ATTACK, t.XCURAR(),
                          t.YCURAR(), t.XCARM(), t.YCARM(), t.LWL(), t.BWL(), ED, t.ISPM, t.SIMTYP);
  q.C_H3 = t.LWL() * cz * SINES.CURCOF * t.YCURAR() / q.CURSPD2;
  // Unlike for wind, the line forces passed here may be nonzero, so they have to be set before the
  // passes start.
  damping_passes(dsrc::kCurrent, [&](bool lrot, float* c) {
    WD_CR_DP(false, SINES.CURCOF, lrot, q.CURSPD2, q.TMPSPD, e.SXCUR, e.SYCUR, e.GOFANG, e.VESANG, q.FX_LNS_VES,
             q.FY_LNS_VES, q.V_COS_OFSET, q.V_SIN_OFSET, e.SCRNT_ATTACK, t.ZXCARM(), t.ZYCARM(), t.XCURAR(),
             t.YCURAR(), t.XCARM(), t.YCARM(), q.BETA_TMP_CUR, q.XSI_TMP_CUR, SINES.HOVERD, c[0], c[1], c[2], c[3],
             c[4], c[5], q.FACX, q.FACY, q.FACZ);
  });
  gammas_from_working_record(slot::kCur);
  // The current densities go in unscaled; the V_ADJ_RAT factor belongs to wind alone.
  set_five(slot::kVarCur,
           variances_of_wind_current(t.ZXCARM(), t.ZYCARM(), q.CURSPD2, t.CURDEN, t.CURDNY, t.CURDNZ));
}

// One wave system: its switch, spectrum, attack angle, mean forces, peak,
// and where its results go.
struct Sea {
  // The system number handed to the wave routines: 1 for the waves, 2 for the swell, 3 for the
  // second swell.
  int id;
  bool on;
  // Points to 100 spectrum values in the wave record, which sea_sources() views as a span of that
  // fixed length; the struct does not own them.
  const float* psd;
  float attack;
  float sx, sy, sxdg, sydg, wpk, wkpk;
  int drift_src, drag_src;
  int gam_drift, var_drift, gam_drag, var_drag;
  // These pointers lead into the analysis context, so one function can serve three sets of result
  // members. They must be valid even for a system that is off, because the force terms are zeroed
  // through them.
  float *ft1r, *ft2r, *ft1d, *ft2d;
  ModeFive *drift_dens, *drag_dens, *total;
};

void sea_sources(const Sea& s) {
  TPCM& t = tpcm();
  QdynamContext& q = qdynam_context();
  EquilbRecord& e = equilb();
  const std::span<const float> psd(s.psd, 100);
  const float WSURG = mode_slot(1, slot::kFreq);
  (void)WSURG;
  // Drift.
  *s.ft1r = *s.ft2r = 0.0f;
  // An inactive system clears its drift slots here and its drag slots further down, since the drag
  // test also includes s.on.
  if (!s.on) {
    zero_five(s.gam_drift);
    zero_five(s.var_drift);
  } else {
    q.IWAVID = s.id;
    float f1 = 0, f2 = 0;
    // Both f1 and f2 are captured by reference and written in each pass, so the values kept
    // afterwards belong to the last pass, the one behind the damping factors.
    damping_passes(s.drift_src, [&](bool lrot, float* c) {
      WV_RF_DP(lrot, psd, s.attack, q.LEGACY, false, s.id, s.sx, s.sy, q.C_WAV_MOM_FLX, q.S_WAV_MOM_FLX, q.V_COS_OFSET,
               q.V_SIN_OFSET, e.GOFANG, e.VESANG, e.WLF_EFF, mode_slot(3, slot::kFreq), c[0], c[1], c[2], c[3], c[4],
               c[5], f1, f2);
    });
    q.FT1TMP = f1;
    q.FT2TMP = f2;
    // The sign is reversed only in the legacy model with LSPM set. FT1TMP and FT2TMP keep the
    // values before the reversal.
    const float sign = (q.LEGACY && t.LSPM() != 0) ? -1.0f : 1.0f;
    *s.ft1r = sign * f1;
    *s.ft2r = sign * f2;
    gammas_from_working_record(s.gam_drift);
    ModeFive v;
    // Runs after the passes because it uses the frame switch they leave behind. The total density
    // is handed to this call and again to the drag variance, so the drift call has to stay first.
    WV_RF_VAR(q.LROT_TO_OFFSET, q.SPMARM2, psd, s.attack, s.id, s.sx, s.sy, e.GOFANG, e.VESANG, e.WLF_EFF,
              mode_slot(3, slot::kFreq), q.SRGCST, q.SWYCST, q.YAWCST, q.ROLCST, q.PITCST, v, *s.drift_dens, *s.total);
    set_five(s.var_drift, v);
  }
  // Drag.
  *s.ft1d = *s.ft2d = 0.0f;
  // Drag needs an active system and LEGDRG equal to zero; any other value of LEGDRG leaves the
  // drift results in place and clears only the drag ones.
  if (!(s.on && t.LEGDRG == 0)) {
    zero_five(s.gam_drag);
    zero_five(s.var_drag);
    return;
  }
  float f1 = 0, f2 = 0;
  // The drag passes refill the same working record, so the drift factors must already have been
  // taken from it.
  damping_passes(s.drag_src, [&](bool lrot, float* c) {
    WV_DRG_DP(lrot, psd, s.attack, q.LEGACY, s.sx, s.sy, s.wpk, s.wkpk, s.id, s.sxdg, s.sydg, q.C_WAV_MOM_FLX,
              q.S_WAV_MOM_FLX, q.V_COS_OFSET, q.V_SIN_OFSET, e.GOFANG, e.VESANG, e.WLF_EFF, c[0], c[1], c[2], c[3],
              c[4], c[5], f1, f2);
  });
  q.FT1TMP = f1;
  q.FT2TMP = f2;
  // The same reversal as for drift, so that the drift and drag terms of one system keep a common
  // sign convention.
  const float sign = (q.LEGACY && t.LSPM() != 0) ? -1.0f : 1.0f;
  *s.ft1d = sign * f1;
  *s.ft2d = sign * f2;
  gammas_from_working_record(s.gam_drag);
  ModeFive v;
  WV_DRG_VAR(q.LROT_TO_OFFSET, q.SPMARM2, psd, s.attack, s.id, s.sx, s.sy, s.sxdg, s.sydg, e.GOFANG, e.VESANG,
             e.WLF_EFF, q.SRGCST, q.SWYCST, q.YAWCST, q.ROLCST, q.PITCST, v, *s.drag_dens, *s.total);
  set_five(s.var_drag, v);
}

void wave_sources() {
  TPCM& t = tpcm();
  QdynamContext& q = qdynam_context();
  EquilbRecord& e = equilb();
  WavcomRecord& w = wavcom();
  // Each system needs its switch on and a positive height. The three calls share the working
  // record and IWAVID, which ends with the number of the last active system, so they must run one
  // after another.
  sea_sources(Sea{1, t.LRANDM != 0 && w.SWH > 0.0f, w.WPSD, e.SWAVE_ATTACK, e.SXWAV, e.SYWAV, e.SXWVDG, e.SYWVDG,
                  w.WPK, w.WKPK, dsrc::kWaveDrift, dsrc::kWaveDrag, slot::kWave, slot::kVarWave, slot::kWaveDrag,
                  slot::kVarWaveDrag, &q.FT1WVR, &q.FT2WVR, &q.FT1WVD, &q.FT2WVD, &q.SWVRF, &q.SWVDG, &q.SPTWV});
  sea_sources(Sea{2, t.LSWELL != 0 && t.SWELHT > 0.0f, w.SWLPSD, e.SSWEL_ATTACK, e.SXSWL, e.SYSWL, e.SXSWDG,
                  e.SYSWDG, w.WSWLPK, w.WKSWLPK, dsrc::kSwellDrift, dsrc::kSwellDrag, slot::kSwell, slot::kVarSwell,
                  slot::kSwellDrag, slot::kVarSwellDrag, &q.FT1SWR, &q.FT2SWR, &q.FT1SWD, &q.FT2SWD, &q.SSWRF,
                  &q.SSWDG, &q.SPTSW});
  sea_sources(Sea{3, t.LSWEL2 != 0 && t.SWELHT2 > 0.0f, w.SWLPSD2, e.SSWEL_ATTACK2, e.SXSWL2, e.SYSWL2, e.SXSWDG2,
                  e.SYSWDG2, w.WSWLPK2, w.WKSWLPK2, dsrc::kSwell2Drift, dsrc::kSwell2Drag, slot::kSwell2,
                  slot::kVarSwell2, slot::kSwell2Drag, slot::kVarSwell2Drag, &q.FT1SWR_2, &q.FT2SWR_2, &q.FT1SWD_2,
                  &q.FT2SWD_2, &q.SSWRF_2, &q.SSWDG_2, &q.SPTSW_2});
}

void auxiliary_forces() {
  TPCM& t = tpcm();
  QdynamContext& q = qdynam_context();
  EquilbRecord& e = equilb();
  const PascomRecord& p = pascom();
  struct Set {
    int on, crd;
    float x, y, sf, sm, lx, ly, lz, fd, md;
  };
  // Gathers the separately named inputs of the three forces into rows, so that a single loop
  // handles them. The initialisers are positional: their order must match the members of Set.
  const Set sets[3] = {
      {t.AUXFRC(), t.CRDSYS(), t.XVFRC(), t.YVFRC(), t.SPECF1(), t.SPECM1(), t.XVLOC(), t.YVLOC(), t.ZVLOC(),
       t.FEXDP1(), t.MEXDP1()},
      {t.AXFC2(), t.CRDS2(), t.XVFRC2(), t.YVFRC2(), t.SPECF2(), t.SPECM2(), t.XVLOC2(), t.YVLOC2(), t.ZVLOC2(),
       t.FEXDP2(), t.MEXDP2()},
      {t.AXFC3(), t.CRDS3(), t.XVFRC3(), t.YVFRC3(), t.SPECF3(), t.SPECM3(), t.XVLOC3(), t.YVLOC3(), t.ZVLOC3(),
       t.FEXDP3(), t.MEXDP3()},
  };
  for (int k = 1; k <= 3; ++k) {
    const Set& s = sets[k - 1];
    if (s.on == 0) continue;
    // A fresh input record for each force keeps nothing from the one before.
    AuxForceIn in;
    in.LSPM = t.LSPM() != 0;
    in.EMSURG = mode_slot(1, slot::kMass);
    in.EMASSW = mode_slot(2, slot::kMass);
    in.EMI = mode_slot(3, slot::kMass);
    in.EMI4 = mode_slot(4, slot::kMass);
    in.EMI5 = mode_slot(5, slot::kMass);
    in.WSURG = mode_slot(1, slot::kFreq);
    in.WSWAY = mode_slot(2, slot::kFreq);
    in.WYAW = mode_slot(3, slot::kFreq);
    in.WROLL = mode_slot(4, slot::kFreq);
    in.WPTCH = mode_slot(5, slot::kFreq);
    in.SPMARM = q.SPMARM;
    in.SPMARM2 = q.SPMARM2;
    in.VESANG = e.VESANG;
    in.V_COS_OFSET = q.V_COS_OFSET;
    in.V_SIN_OFSET = q.V_SIN_OFSET;
    in.VTCRPS = p.VTCRPS;
    in.VTCRRS = p.VTCRRS;
    in.CRDSYS = s.crd;
    in.XVFRC = s.x;
    in.YVFRC = s.y;
    in.SPECF = s.sf;
    in.SPECM = s.sm;
    in.XVLOC = s.lx;
    in.YVLOC = s.ly;
    in.ZVLOC = s.lz;
    in.FEXDP = s.fd;
    in.MEXDP = s.md;
    in.CREATR = t.SIMTYP;
    // These constants come from mode_constants(), which must therefore have run.
    ResponseConstants K{q.SRGCST, q.SWYCST, q.YAWCST, q.ROLCST, q.PITCST};
    AuxForceOut out;
    // The mode totals are passed to AUXF_PROC itself, so no UP_GAMTOT call follows in this loop as
    // it does for the other sources.
    AUXF_PROC(q.NOT_LEGACY, t.VESTYP(), in, K, out, mode_slot(1, slot::kTotal), mode_slot(2, slot::kTotal),
              mode_slot(3, slot::kTotal), mode_slot(4, slot::kTotal), mode_slot(5, slot::kTotal));
    // The three forces occupy consecutive source columns from kAux1 on, so those source numbers
    // must stay adjacent.
    const int src = dsrc::kAux1 + k - 1;
    if (q.NOT_LEGACY) {  // the legacy model keeps no coefficients by source
      q.CDAMP(1, src) = out.CXUs;
      q.CDAMP(2, src) = out.CYUs;
      q.CDAMP(3, src) = out.CZUs;
      q.CRPH[src - 1] = RollPitchHeave{out.CRUs, out.CPUs, out.CHUs};
    }
    q.CU[k - 1][0] = out.CU_1;
    q.CU[k - 1][1] = out.CU_2;
    q.CU[k - 1][2] = out.CU_3;
    const float g[5] = {out.GM1UF, out.GM2UF, out.GM3UF, out.GM4UF, out.GM5UF};
    const float v[5] = {out.VR1UF, out.VR2UF, out.VR3UF, out.VR4UF, out.VR5UF};
    for (int m = 1; m <= 5; ++m) {
      // Force 2, for example, stores its factors in slot 29 and its variances in slot 32 of every
      // mode.
      mode_slot(m, slot::kAuxGam + k - 1) = g[m - 1];
      mode_slot(m, slot::kAuxVar + k - 1) = v[m - 1];
    }
  }
}

void mooring_lines() {
  TPCM& t = tpcm();
  QdynamContext& q = qdynam_context();
  if (!(t.LSWELL != 0 || t.LRANDM != 0)) {
    zero_five(slot::kLine);
    return;
  }
  LineDampingFn ld = g_line_damping ? g_line_damping : &LDAMP;
  // The views cover 150 lines, the full length over which the line routine may be given ranges and
  // angles.
  const std::span<const float> ranc(LINCOM.RANCP, 150), ang(LINCOM.ANGDPP, 150);
  float hawser = 0.0f;
  // The first three calls use the line slots as scratch for the coefficients kept by source, and
  // their hawser results go to a local that is dropped. The calls after this block overwrite the
  // slots, so each value must be copied out right away.
  if (q.NOT_LEGACY) {
    const bool lrot = t.VESTYP() != 1;
    ld(ranc, ang, 1, mode_slot(1, slot::kLine), hawser, lrot, 0, 0);
    // The coefficient is stored divided by 1000, the same scale that appears in the damping
    // factors below.
    q.CXMrln() = mode_slot(1, slot::kLine) / 1000.0f;
    ld(ranc, ang, 2, mode_slot(2, slot::kLine), hawser, lrot, 0, 0);
    q.CYMrln() = mode_slot(2, slot::kLine) / 1000.0f;
    ld(ranc, ang, 3, mode_slot(3, slot::kLine), hawser, lrot, 0, 0);
    q.CZMrln() = mode_slot(3, slot::kLine) / 1000.0f;
  }
  const bool lrot = q.NOT_LEGACY ? true : t.LSPM() != 0;
  q.LROT_TO_OFFSET = lrot;
  // This is one half over 1000. With a mode factor of the form 2/(mass * frequency), as
  // mode_constants() sets for roll and pitch, it gives the same result as the explicit division
  // used for mode 3: for mass 200, frequency 0.1 and line damping 1000, 0.0005 * 0.1 * 1000 = 0.05
  // and 1000 / (200 * 1000 * 0.1) = 0.05.
  constexpr float FAC = 0.0005f;
  float& GAMLIN = mode_slot(1, slot::kLine);
  ld(ranc, ang, 1, GAMLIN, q.HAMLIN, lrot, 0, 0);
  // The slot holds the raw line damping until this line turns it into a damping factor in place;
  // running the scaling twice would spoil it.
  GAMLIN = FAC * mode_slot(1, slot::kFactor) * GAMLIN;
  float& GMLIN2 = mode_slot(2, slot::kLine);
  ld(ranc, ang, 2, GMLIN2, q.HMLIN2, lrot, 0, 0);
  GMLIN2 = FAC * q.GMFAC2 * GMLIN2;
  float& GMLIN3 = mode_slot(3, slot::kLine);
  ld(ranc, ang, 3, GMLIN3, q.HMLIN3, lrot, 0, 0);
  // Mode 3 divides by mass and frequency directly instead of going through a stored factor, so
  // both must be nonzero.
  GMLIN3 = GMLIN3 / (mode_slot(3, slot::kMass) * 1000.0f * mode_slot(3, slot::kFreq));
  if (t.SIMTYP == 17) {
    float& GMLIN4 = mode_slot(4, slot::kLine);
    ld(ranc, ang, 4, GMLIN4, q.HAMLIN, lrot, 0, 0);
    GMLIN4 = GMLIN4 / (mode_slot(4, slot::kMass) * 1000.0f * mode_slot(4, slot::kFreq));
    float& GMLIN5 = mode_slot(5, slot::kLine);
    ld(ranc, ang, 5, GMLIN5, q.HAMLIN, lrot, 0, 0);
    GMLIN5 = GMLIN5 / (mode_slot(5, slot::kMass) * 1000.0f * mode_slot(5, slot::kFreq));
  }
  // The totals are updated only after the line slots hold scaled damping factors, never the raw
  // values returned by the line routine.
  UP_GAMTOT(mode_slot(1, slot::kTotal), mode_slot(2, slot::kTotal), mode_slot(3, slot::kTotal),
            mode_slot(4, slot::kTotal), mode_slot(5, slot::kTotal), mode_slot(1, slot::kLine),
            mode_slot(2, slot::kLine), mode_slot(3, slot::kLine), mode_slot(4, slot::kLine), mode_slot(5, slot::kLine));
}

}  // namespace

// Passing null brings back LDAMP. The function is called up to three times more in the current
// model than in the legacy one, so a replacement should not count its calls as modes.
void set_line_damping(LineDampingFn fn) { g_line_damping = fn; }

void source_damping_phase() {
  TPCM& t = tpcm();
  EquilbRecord& e = equilb();
  QdynamContext& q = qdynam_context();
  const int ED = t.EDUNIT;
  qio::write_line(ED, "");
  qio::write_line(ED, " >>> Computing low-frequency damping and excitation...");
  qio::write_line(ED, "");
  // The entered levels are saved once, before wind() and current() replace the case words with
  // densities at the surge frequency. Without the flag a later run would save those densities as
  // if they were the entered levels.
  if (!q.LEVELS_KEPT) {
    q.WNDDEN_LEVEL = t.WNDDEN;
    q.CURDEN_LEVEL = t.CURDEN;
    q.LEVELS_KEPT = true;
  }
  // The offset direction is taken relative to the vessel, and both values are needed by the wind,
  // current, wave and auxiliary-force steps.
  q.V_COS_OFSET = std::cos(e.GOFANG - e.VESANG);
  q.V_SIN_OFSET = std::sin(e.GOFANG - e.VESANG);
  // Converts a heading in degrees to radians relative to the vessel and turns it by half a circle.
  // The result is not brought back into one turn: a heading of 90 degrees with the vessel at zero
  // gives 1.571 + 3.142 = 4.712.
  auto attack = [&](float hdg) { return hdg / kDegPerRad - e.VESANG + kPi; };
  e.SWIND_ATTACK = attack(t.WNDHDG);
  e.SWAVE_ATTACK = attack(t.SEAHDG[0]);
  e.SSWEL_ATTACK = attack(t.SWLHDG);
  e.SSWEL_ATTACK2 = attack(t.SWLHDG2);
  e.SCRNT_ATTACK = attack(t.CURHDG);
  // The sources only add to the totals, so these must start from zero on each run or the damping
  // would pile up.
  for (int m = 1; m <= 5; ++m) mode_slot(m, slot::kTotal) = 0.0f;
  // Comes first because the steps after it use its constants and factors.
  mode_constants();
  still_water();
  wind();
  current();
  wave_sources();
  auxiliary_forces();
  mooring_lines();
}
