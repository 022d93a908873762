/*
 * Builds the signed extremes of one level from the RMS values and peak factors in EQUILB, then
 * turns them into the factors that scale the per-source arrays. level_extremes first fills the raw
 * excursions in the caller's LevelExtremes, and the path then decides which of them go through
 * NLNCOR and which are only divided by the mode's RMS. Mode binds a mode number and a path, so
 * each step picks its own energy table, stiffness and RMS. The storm variants take a second pass
 * at level 3 only.
 */
#include "lfreport/envelope_extremes.h"

#include <cmath>
#include <span>

#include "analysis/equilibrium.h"
#include "envloads/nlncor.h"
#include "lowfreq/energy.h"
#include "session/case_record.h"

namespace {

// Only the sign of b counts: sgn(-2, -0.5) is -2 and sgn(-2, 0.5) is 2.
float sgn(float a, float b) { return std::copysign(std::fabs(a), b); }

struct Mode {
  int mode;  // 1, 2, 3
  EnvelopePath path;
  float sigma() const {
    const EquilbRecord& e = equilb();
    return mode == 1 ? e.SGSTUF[kRms] : mode == 2 ? e.SWSTUF[kRms] : e.YWSTUF[kRms];
  }
  // The equal-energy correction of an excursion X.
  float correct(float X) const {
    const EquilbRecord& e = equilb();
    const ErgcomRecord& g = ergcom();
    const TPCM& t = tpcm();
    const bool spm = path == EnvelopePath::kSinglePoint;
    float out = X;
    int mn = 0;
    const int n = t.NUMTAB();
    if (mode == 1) {
      // ISTAB counts from 1, so 5 reads FTOT[4]; a value outside 1..30 falls back to the first
      // element instead of indexing past the table.
      const float fenv = spm ? e.FTOT[e.ISTAB > 0 && e.ISTAB <= 30 ? e.ISTAB - 1 : 0] : e.FXENV;
      // The single-point path hands over the whole offset table, the other paths a span of one
      // value, so the length has to match the spm flag passed with it.
      const std::span<const float> off = spm ? std::span<const float>(e.OFFSET, 90) : std::span<const float>(&g.DXSRG, 1);
      NLNCOR(std::span<const float>(g.PENFUN, 90), g.EQBSRG, off, X, out, g.SPRNGX, fenv, g.SRGOFF, n, mn, spm,
             t.EDUNIT);
    } else if (mode == 2) {
      NLNCOR(std::span<const float>(g.SWYERG, 90), g.EQBSWY, std::span<const float>(&g.DYSWY, 1), X, out, g.SPRNGY,
             e.FYENV, g.SWYOFF, n, mn, spm, t.EDUNIT);
    } else {
      NLNCOR(std::span<const float>(g.YAWERG, 90), g.EQBYAW, std::span<const float>(&g.DZYAW, 1), X, out, g.SPRNGZ,
             e.TZENV, g.YAWOFF, n, mn, spm, t.EDUNIT);
    }
    return out;
  }
  // The factor keeps the sign of X: -6 over an RMS of 2 gives -3. With an RMS of zero or less fac
  // is left as it was, which is why the factors are set to 1 beforehand.
  void rate(float X, float& fac) const {
    const float s = sigma();
    if (s > 0.0f) fac = X / s;
  }
  void correct_only(float& X) const {
    const float c = correct(X);
    if (X != 0.0f) X = c;
  }
  // The factor is taken from the corrected value, not from the incoming X. An excursion of exactly
  // 0 drops the correction and keeps both X and fac.
  void correct_and_rate(float& X, float& fac) const {
    const float c = correct(X);
    if (X != 0.0f) {
      rate(c, fac);
      X = c;
    }
  }
};

}  // namespace

// LSPM is tested first, so a case of type 14 with LSPM set still takes the single-point path.
EnvelopePath envelope_path() {
  const TPCM& t = tpcm();
  if (t.LSPM() != 0) return EnvelopePath::kSinglePoint;
  return t.SIMTYP == 14 ? EnvelopePath::kTensionLeg : EnvelopePath::kSpread;
}

void level_extremes(int L, EnvelopePath path, bool LEGACY, float XNM_PARITY, LevelExtremes& x) {
  const EquilbRecord& e = equilb();
  const ErgcomRecord& g = ergcom();
  const float* s1 = e.SGSTUF;
  const float* s2 = e.SWSTUF;
  const float* s3 = e.YWSTUF;
  const float vartot = s1[kRms], evrlo = s2[kRms], evrhi = s3[kRms];
  const Mode m1{1, path}, m2{2, path}, m3{3, path};

  if (L == 3) {
    const float fresh = LevelExtremes{}.SRG_RMS_NLFAC;
    for (float* f : {&x.SRG_RMS_NLFAC, &x.SWY_RMS_NLFAC, &x.SRGMIN_RMS_NLFAC, &x.SWYMIN_RMS_NLFAC, &x.SGMVP_RMS_NLFAC,
                     &x.SWMVP_RMS_NLFAC, &x.SGMVM_RMS_NLFAC, &x.SWMVM_RMS_NLFAC, &x.SGSVP_RMS_NLFAC,
                     &x.SWSVP_RMS_NLFAC, &x.SGSVM_RMS_NLFAC, &x.SWSVM_RMS_NLFAC})
      *f = fresh;
    // The stored factors belong to the side given by kSide. If the offset has the opposite sign,
    // or either is 0, the two sides trade factors.
    const bool k1 = s1[kSide] * g.SRGOFF > 0.0f;
    const bool k3 = s3[kSide] * g.YAWOFF > 0.0f;
    // K serves the side of the offset and Q the other. With factors 3.2 and 2.5, an RMS of 2, a
    // negative SRGOFF and keep false, K is 2.5 and SRG is -5, while Q is 3.2 and SRGMIN is 6.4.
    auto pair = [](bool keep, const float* grp, int k, int q, float& K, float& Q) {
      K = keep ? grp[k] : grp[q];
      Q = keep ? grp[q] : grp[k];
    };
    float K, Q;
    pair(k1, s1, kPk, kPq, K, Q);
    x.SRG = sgn(vartot * K, g.SRGOFF);
    x.SRGMIN = -sgn(vartot * Q, g.SRGOFF);
    pair(k1, s1, kPkM, kPqM, K, Q);
    x.SGMVP = sgn(vartot * K, g.SRGOFF);
    x.SGMVM = -sgn(vartot * Q, g.SRGOFF);
    pair(k1, s1, kPkS, kPqS, K, Q);
    x.SGSVP = sgn(vartot * K, g.SRGOFF);
    x.SGSVM = -sgn(vartot * Q, g.SRGOFF);
    pair(k3, s3, kPk, kPq, K, Q);
    x.YAW = sgn(evrhi * K, g.YAWOFF);
    x.YAWMNQ = -sgn(evrhi * Q, g.YAWOFF);
    // Outside LEGACY the sign comes from x.SRG, so mode 1 must be set before this line; w is only
    // ever 1 or -1.
    const float w = LEGACY ? sgn(1.0f, g.SWYOFF) : sgn(1.0f, XNM_PARITY * x.SRG);
    const bool k2 = s2[kSide] * w > 0.0f;
    pair(k2, s2, kPk, kPq, K, Q);
    x.SWY = w * K * evrlo;
    x.SWYMIN = -w * Q * evrlo;
    pair(k2, s2, kPkM, kPqM, K, Q);
    x.SWMVP = w * K * evrlo;
    x.SWMVM = -w * Q * evrlo;
    pair(k2, s2, kPkS, kPqS, K, Q);
    x.SWSVP = w * K * evrlo;
    x.SWSVM = -w * Q * evrlo;
  } else {
    // Levels 1 and 2 are symmetric multiples of the RMS: at level 2 an RMS of 1.5 with a negative
    // offset gives -3 and 3. The storm variants and their factors are not touched here.
    x.SRG_RMS_NLFAC = x.SWY_RMS_NLFAC = x.SRGMIN_RMS_NLFAC = x.SWYMIN_RMS_NLFAC = 1.0f;
    const float f = static_cast<float>(L);
    x.SRG = sgn(f * vartot, g.SRGOFF);
    x.YAW = sgn(f * evrhi, g.YAWOFF);
    x.SRGMIN = -x.SRG;
    x.YAWMNQ = -x.YAW;
    x.SWY = LEGACY ? sgn(f * evrlo, g.SWYOFF) : sgn(f * evrlo, XNM_PARITY * x.SRG);
    x.SWYMIN = -x.SWY;
  }

  switch (path) {
    case EnvelopePath::kSinglePoint:
      m2.rate(x.SWY, x.SWY_RMS_NLFAC);
      m2.rate(x.SWYMIN, x.SWYMIN_RMS_NLFAC);
      m1.correct_and_rate(x.SRG, x.SRG_RMS_NLFAC);
      m1.correct_and_rate(x.SRGMIN, x.SRGMIN_RMS_NLFAC);
      break;
    case EnvelopePath::kTensionLeg:
      m1.rate(x.SRG, x.SRG_RMS_NLFAC);
      m2.rate(x.SWY, x.SWY_RMS_NLFAC);
      m1.rate(x.SRGMIN, x.SRGMIN_RMS_NLFAC);
      m2.rate(x.SWYMIN, x.SWYMIN_RMS_NLFAC);
      break;
    case EnvelopePath::kSpread:
      m1.correct_and_rate(x.SRG, x.SRG_RMS_NLFAC);
      m2.correct_and_rate(x.SWY, x.SWY_RMS_NLFAC);
      // Yaw has no factor in LevelExtremes, so it is corrected without being rated.
      m3.correct_only(x.YAW);
      m1.correct_and_rate(x.SRGMIN, x.SRGMIN_RMS_NLFAC);
      m2.correct_and_rate(x.SWYMIN, x.SWYMIN_RMS_NLFAC);
      m3.correct_only(x.YAWMNQ);
      break;
  }
  if (L != 3) return;
  struct Pair { float *g, *gf, *w, *wf; };
  // The pointers reach into x, so the loops below change the caller's values in place.
  const Pair pairs[4] = {{&x.SGMVP, &x.SGMVP_RMS_NLFAC, &x.SWMVP, &x.SWMVP_RMS_NLFAC},
                         {&x.SGSVP, &x.SGSVP_RMS_NLFAC, &x.SWSVP, &x.SWSVP_RMS_NLFAC},
                         {&x.SGMVM, &x.SGMVM_RMS_NLFAC, &x.SWMVM, &x.SWMVM_RMS_NLFAC},
                         {&x.SGSVM, &x.SGSVM_RMS_NLFAC, &x.SWSVM, &x.SWSVM_RMS_NLFAC}};
  for (const Pair& p : pairs) {
    switch (path) {
      case EnvelopePath::kSinglePoint:
        m2.rate(*p.w, *p.wf);
        m1.correct_and_rate(*p.g, *p.gf);
        break;
      case EnvelopePath::kTensionLeg:
        // Tension-leg variants are rated without correction in the separate loop below.
        break;
      case EnvelopePath::kSpread:
        m1.correct_and_rate(*p.g, *p.gf);
        m2.correct_and_rate(*p.w, *p.wf);
        break;
    }
  }
  if (path == EnvelopePath::kTensionLeg) {
    // Order: SGMVP, SWMVP, SGSVP, SWSVP, SGMVM, SWMVM, SGSVM, SWSVM.
    for (const Pair& p : pairs) {
      m1.rate(*p.g, *p.gf);
      m2.rate(*p.w, *p.wf);
    }
  }
}
