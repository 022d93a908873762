// Mode constants, still-water damping and the damping accumulators.
#include "lowfreq/damping/damping_constants.h"

#include <cmath>

#include "analysis/equilibrium.h"
#include "session/case_record.h"
#include "vexnal/members.h"

namespace {

// w^3 M^2, carried in double precision and rounded once.
float response_constant(float w, float M) {
  // The first cast makes the whole product double, so squaring a large mass cannot overflow float
  // on the way. Example: w = 0.1 and M = 1000 give 0.001 * 1e6 = 1000.
  const double w3 = static_cast<double>(w) * w * w;
  return static_cast<float>(w3 * (static_cast<double>(M) * M));
}

// M and w must be nonzero, as nothing here guards the division. M = 1000 with w = 0.1 gives 0.02.
float multiplier(float M, float w) { return static_cast<float>(2.0 / (static_cast<double>(M) * w)); }

// The damping-factor multiplier (slot GAMFAC) of a per-mode group.
float group_multiplier(const float* group) { return group[mode_group::kGamFactor - 1]; }

}  // namespace

void LD_DYN_CST(bool SPREAD, bool LEGACY, bool USE_NEW_MASS_AND_FREQ, float EMSURG, float EMSURG_R, float WSURG,
                float EMASSW, float EMASSW_R, float WSWAY, float SPMARM2, float EMOI_COMP, float EMI, float WCOMP,
                float WYAW, float& SRGCST, float& SWYCST, float& YAWCST, float& GAMFAC, float& GMFAC2, float& GMFAC4,
                float& GMODE2, float& GMODE3) {
  if (SPREAD) {
    // USE_NEW_MASS_AND_FREQ affects only these constants. The multipliers below look at LEGACY
    // alone, so a legacy run with the flag set has turned masses here and unturned ones there.
    if (!LEGACY || USE_NEW_MASS_AND_FREQ) {
      SRGCST = response_constant(WSURG, EMSURG_R);
      SWYCST = response_constant(WSWAY, EMASSW_R);
    } else {
      SRGCST = response_constant(WSURG, EMSURG);
      SWYCST = response_constant(WSWAY, EMASSW);
    }
  } else {
    SRGCST = response_constant(WSURG, EMSURG_R);
    // Here the composite mode takes the place of sway, so SWYCST and GMODE2 both rest on EMOI_COMP
    // and WCOMP, and EMASSW, EMASSW_R and WSWAY go unused.
    SWYCST = response_constant(WCOMP, EMOI_COMP);
  }
  YAWCST = response_constant(WYAW, EMI);

  if (SPREAD) {
    if (LEGACY) {
      GAMFAC = multiplier(EMSURG, WSURG);
      GMODE2 = multiplier(EMASSW, WSWAY);
    } else {
      GAMFAC = multiplier(EMSURG_R, WSURG);
      GMODE2 = multiplier(EMASSW_R, WSWAY);
    }
  } else {
    GAMFAC = multiplier(EMSURG_R, WSURG);
    GMODE2 = multiplier(EMOI_COMP, WCOMP);
  }
  GMFAC2 = GMODE2 * SPMARM2;
  GMODE3 = multiplier(EMI, WYAW);
  // The length comes from the case record, not the arguments, so that record must be filled before
  // this call.
  const double lwl = tpcm().LWL();
  GMFAC4 = static_cast<float>(lwl * lwl * GMODE3 / 24.0);
}

void STL_WTR_DP(bool LROT_TO_OFFSET, float CREL, float SREL, float BWL, float LWL, float WSCALE, float CMSRG,
                float CMSWY, float& GAMSTW, float& GMSTW2, float& GMSTW3, float WSURG, float WSWAY, float WYAW) {
  const float r = std::sqrt(BWL / LWL);
  const float c2 = CREL * CREL, s2 = SREL * SREL;
  float scale, cm;
  // Weights the surge and sway values by the squared components of the offset direction. CREL = 1,
  // SREL = 0 gives back the unturned values, and CREL = 0, SREL = 1 swaps them. With BWL / LWL =
  // 0.25, r is 0.5, and c2 = s2 = 0.5 makes both scales 0.75 WSCALE.
  if (LROT_TO_OFFSET) {
    scale = static_cast<float>(static_cast<double>(WSCALE) * (c2 + static_cast<double>(r) * s2));
    cm = static_cast<float>(static_cast<double>(CMSRG) * c2 + static_cast<double>(CMSWY) * s2);
  } else {
    scale = WSCALE;
    cm = CMSRG;
  }
  GAMSTW = GAMSTL(WSURG, scale, cm);

  if (LROT_TO_OFFSET) {
    scale = static_cast<float>(static_cast<double>(WSCALE) * (static_cast<double>(r) * c2 + s2));
    cm = static_cast<float>(static_cast<double>(CMSWY) * c2 + static_cast<double>(CMSRG) * s2);
  } else {
    scale = WSCALE * r;
    cm = CMSWY;
  }
  GMSTW2 = GAMSTL(WSWAY, scale, cm);
  // Reuses scale and cm as the sway step left them, so this call must stay after that block.
  GMSTW3 = GAMSTL(WYAW, scale, cm);
}

void UP_LEG_GAM(float SPMARM2, float CXCenv, float CYCenv, float CZCenv, float CRCenv, float CPCenv, float& GAMX,
                float& GAMY, float& GAMZ, float& GAMR, float& GAMP) {
  const EquilbRecord& e = equilb();
  const float GAMFAC = group_multiplier(e.SGSTUF);
  const float GMODE2 = group_multiplier(e.SWSTUF);
  const float GMODE3 = group_multiplier(e.YWSTUF);
  const float GMODE4 = group_multiplier(e.RLSTUF);
  const float GMODE5 = group_multiplier(e.PTSTUF);
  GAMX = static_cast<float>(0.5 * GAMFAC * CXCenv);
  // The stored sway multiplier must not already contain SPMARM2, or the arm would count twice; an
  // SPMARM2 of 1 leaves plain sway.
  GAMY = static_cast<float>(0.5 * GMODE2 * SPMARM2 * CYCenv);
  GAMZ = static_cast<float>(0.5 * GMODE3 * CZCenv);
  GAMR = static_cast<float>(0.5 * GMODE4 * CRCenv);
  GAMP = static_cast<float>(0.5 * GMODE5 * CPCenv);
}

// The totals are only added to, so the caller must set them before the first source and pass each
// source once.
void UP_GAMTOT(float& GAMTOT, float& GMTOT2, float& GMTOT3, float& GMTOT4, float& GMTOT5, float GAM1, float GAM2,
               float GAM3, float GAM4, float GAM5) {
  GAMTOT += GAM1;
  GMTOT2 += GAM2;
  GMTOT3 += GAM3;
  GMTOT4 += GAM4;
  GMTOT5 += GAM5;
}
