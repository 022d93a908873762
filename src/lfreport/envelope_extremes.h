// Signed extreme excursions of the three low-frequency normal modes at one
// envelope level (1 one sigma, 2 two sigma, 3 storm extreme), with the
// equal-energy correction and the excursion factors (extreme over the mode's
// total RMS) that scale the per-source RMS arrays.  The per-mode groups of
// EQUILB must already hold RMS values.  The legacy single-point path works
// out its extremes differently and is not handled here.
#pragma once

// 0-based elements of a per-mode group of EQUILB.
inline constexpr int kRms = 13, kPk = 20, kPkM = 24, kPkS = 26, kPq = 33, kPqM = 34, kPqS = 36, kSide = 37;

enum class EnvelopePath { kSinglePoint, kTensionLeg, kSpread };

struct LevelExtremes {
  float SRG = 0, SWY = 0, YAW = 0, SRGMIN = 0, SWYMIN = 0, YAWMNQ = 0;
  float SGMVP = 0, SGMVM = 0, SWMVP = 0, SWMVM = 0, SGSVP = 0, SGSVM = 0, SWSVP = 0, SWSVM = 0;
  float SRG_RMS_NLFAC = 1, SWY_RMS_NLFAC = 1, SRGMIN_RMS_NLFAC = 1, SWYMIN_RMS_NLFAC = 1;
  float SGMVP_RMS_NLFAC = 1, SWMVP_RMS_NLFAC = 1, SGMVM_RMS_NLFAC = 1, SWMVM_RMS_NLFAC = 1;
  float SGSVP_RMS_NLFAC = 1, SWSVP_RMS_NLFAC = 1, SGSVM_RMS_NLFAC = 1, SWSVM_RMS_NLFAC = 1;
};

// The path of a case that is not legacy single point.
EnvelopePath envelope_path();

// Steps of one level: factors reset, signed extremes (the mode-2 sign follows
// mode 1 through XNM_PARITY unless LEGACY), the equal-energy correction of the
// level extremes and, at the storm level, of the storm variants.
void level_extremes(int LFINDEX, EnvelopePath path, bool LEGACY, float XNM_PARITY, LevelExtremes& x);
