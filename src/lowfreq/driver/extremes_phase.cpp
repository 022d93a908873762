// Peak factors of the modes and the energy functions of the extreme excursions.
#include "lowfreq/driver/extremes_phase.h"

#include <cmath>

#include "analysis/equilibrium.h"
#include "lowfreq/energy.h"
#include "lowfreq/extremes/energy_function.h"
#include "lowfreq/extremes/mode_frame.h"
#include "lowfreq/extremes/peak_factors.h"
#include "session/case_record.h"
#include "vessel/motion_stats.h"
#include "vexnal/larger_smaller.h"

namespace {

// Per-mode group slots (1-based).
enum Slot {
  kPeriod = 1, kGamTot = 10, kGamEff = 13, kVarTot = 14, kVarWav = 17, kVarSwl = 18, kVWvDg = 19, kVSwDg = 20,
  kPk = 21, kPkMean = 25, kPkMedian = 26, kPkSigma = 27, kPq = 34, kPqMean = 35, kPqMedian = 36, kPqSigma = 37,
  kSide = 38, kVarSwl2 = 44, kVSwDg2 = 45,
};
enum Axis { kX, kY, k4, k5, kZ };

// One PKCALC call: mode, force component, density axis, damping slot, mean
// load, the six mean forces (reflection then drag) scaled by `scale`.
void one_mode(const PeakPhaseInputs& in, int IMOTN, int IFORC, Axis axis, int damping_slot, float FENV,
              const float* forces, float scale) {
  float* G = mode_stuff(IMOTN);
  const WaveDensities& D = in.frame.ROT;
  PeakWaveInputs w;
  const float glrel[3] = {in.WVGLREL, in.SWGLREL, in.SWGLREL_2};
  const float attack[3] = {in.frame.SWAVE_ATTACK_ROT, in.frame.SSWEL_ATTACK_ROT, in.frame.SSWEL_ATTACK_ROT_2};
  const int vrr[3] = {kVarWav, kVarSwl, kVarSwl2}, vrd[3] = {kVWvDg, kVSwDg, kVSwDg2};
  for (int s = 0; s < 3; ++s) {
    w.SPT[s] = D.SPT[axis][s];
    w.GLREL[s] = glrel[s];
    w.FRF[s] = forces ? scale * forces[s] : 0.0f;
    w.VRR[s] = G[vrr[s] - 1];
    w.SPCR[s] = D.RF[axis][s];
    w.FDG[s] = forces ? scale * forces[3 + s] : 0.0f;
    w.VRD[s] = G[vrd[s] - 1];
    w.SPCD[s] = D.DG[axis][s];
    w.ATTACK[s] = attack[s];
  }
  PeakFactors f;
  PKCALC(IMOTN, IFORC, G[kPeriod - 1], G[damping_slot - 1], G[kVarTot - 1], FENV, w, f);
  G[kPk - 1] = f.PKFAC;
  G[kPkMean - 1] = f.PKFMEN;
  G[kPkMedian - 1] = f.PKFMED;
  G[kPkSigma - 1] = f.PKFSIG;
  G[kPq - 1] = f.PQFAC;
  G[kPqMean - 1] = f.PQFMEN;
  G[kPqMedian - 1] = f.PQFMED;
  G[kPqSigma - 1] = f.PQFSIG;
}

float sum6(const float* f) { return f[0] + f[1] + f[2] + f[3] + f[4] + f[5]; }

}  // namespace

void mode_peak_factors(const PeakPhaseInputs& in) {
  const TPCM& t = tpcm();
  mode_stuff(1)[kSide - 1] = mode_stuff(2)[kSide - 1] = mode_stuff(3)[kSide - 1] = 1.0f;
  // Surge, sway, yaw (the yaw row has no mean drift forces).
  one_mode(in, 1, 1, kX, kGamEff, in.frame.FXEXT_ENV, in.FT1, 1.0f);
  mode_stuff(1)[kSide - 1] = sum6(in.FT1) < 0.0f ? -1.0f : 1.0f;
  one_mode(in, 2, 2, kY, kGamEff, in.frame.FYEXT_ENV, in.FT2, 1.0f);
  mode_stuff(2)[kSide - 1] = sum6(in.FT2) < 0.0f ? -1.0f : 1.0f;
  one_mode(in, 3, 3, kZ, kGamEff, equilb().TZENV, nullptr, 0.0f);
  mode_stuff(3)[kSide - 1] = 1.0f;
  // Roll and pitch of a spar: the lateral forces as moments about the roll
  // and pitch centres; the side takes the sign bit of the arm.
  if (t.SIMTYP == 17) {
    const PascomRecord& p = pascom();
    float TEMPL = t.DRAFT() - p.VTCRRS;
    one_mode(in, 4, 2, k4, kGamTot, TEMPL * in.frame.FYEXT_ENV, in.FT2, TEMPL);
    float s = std::signbit(TEMPL) ? -1.0f : 1.0f;
    mode_stuff(4)[kSide - 1] = sum6(in.FT2) < 0.0f ? -s : s;
    TEMPL = t.DRAFT() - p.VTCRPS;
    one_mode(in, 5, 1, k5, kGamTot, TEMPL * in.frame.FXEXT_ENV, in.FT1, TEMPL);
    s = std::signbit(TEMPL) ? -1.0f : 1.0f;
    mode_stuff(5)[kSide - 1] = sum6(in.FT1) < 0.0f ? -s : s;
  }
}

void extreme_excursions(const PeakPhaseInputs& in, bool SPREAD, bool NOT_LEGACY) {
  const TPCM& t = tpcm();
  const EquilbRecord& e = equilb();
  ErgcomRecord& g = ergcom();
  const float* S = mode_stuff(1);
  const float* W = mode_stuff(2);
  const float* Y = mode_stuff(3);
  // 6. The sigma-level surge factor (the K set when equal).
  float FPKTMP = larger_of(S[kPqSigma - 1], S[kPkSigma - 1]);
  if (SPREAD && NOT_LEGACY) ROT_NM();
  if (SPREAD && t.SIMTYP != 14) {
    const float FX = in.frame.FXEXT_ENV, FY = in.frame.FYEXT_ENV;
    ENFUNC(g.PENFUN, 1, S[kVarTot - 1], g.EQBSRG, g.DXSRG, g.SRGOFF, FPKTMP, FX, FY);
    ENFUNC(g.SWYERG, 2, W[kVarTot - 1], g.EQBSWY, g.DYSWY, g.SWYOFF, larger_of(W[kPqSigma - 1], W[kPkSigma - 1]), FX,
           FY);
    ENFUNC(g.YAWERG, 3, Y[kVarTot - 1], g.EQBYAW, g.DZYAW, g.YAWOFF, larger_of(Y[kPqSigma - 1], Y[kPkSigma - 1]), FX,
           FY);
  }
  if (SPREAD && NOT_LEGACY) RE_ROT_NM();
  if (t.LSPM() == 0) return;
  const float c = std::cos(e.VESANG), s = std::sin(e.VESANG);
  const float GXENV = e.FXENV * c - e.FYENV * s;
  const float GYENV = e.FYENV * c + e.FXENV * s;
  single_point_energy(FPKTMP, GXENV, GYENV, NOT_LEGACY);
}
