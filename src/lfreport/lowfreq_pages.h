// The low-frequency motion report pages: the body of one mode's page
// (LOWPK2), the coupled-mode contributions of a single-point mooring
// (LOWMODE), and their unit labels and peak-factor choice.
//
// A per-mode group STUFF holds 51 values as the low-frequency dynamics leave
// them (element 1 the natural period, damping ratios printed as 50 x value
// percent, elements 14 to 20, 31 to 33, 44, 45 standard deviations by the time
// the pages are written, peak factors 21, 25, 27 / 34, 35, 37, side indicator
// 38, damping conversion 24).  The pages write on the case's report unit
// IUNIT and change nothing.
#pragma once
#include <complex>
#include <span>
#include <string>

// Label of the damping unit of mode IMOTN (24 characters): translational for
// modes 1 and 6 and for mode 2 when LSPM is false, rotational otherwise; by
// NUNTS 0 English, 1 metric, other SI.
void PHYSDP(int IMOTN, bool LSPM, int NUNTS, std::string& DMPUNT);

// The same for the stiffness unit.
void SPRNGUNT(int IMOTN, bool LSPM, int NUNTS, std::string& SPRUNT);

// The peak value for side I (1 increasing, 2 reducing the mean offset): with
// s = PK_SIDE x EQLOFF (PK_SIDE alone when EQLOFF is 0), PK_MAX for side 1
// and PK_MIN for side 2 when s > 0, the other way round otherwise.
float PK_FAC_LOC(int I, float PK_SIDE, float EQLOFF, float PK_MAX, float PK_MIN);

// One mode's page body: the normal-mode block (unless SKIP_NM), the offset of
// the mean environment and, for the sides that increase and reduce it, the
// sigma variations by source, the total and the extremes, corrected to equal
// restoring energy through NLNCOR (ERG, EQB, DXMOT) where the mode calls for
// it.  A row whose divisor (damping conversion, net arm) is zero shows its
// field as asterisks.  LOWMOT and FENV are passed on / not read.
void LOWPK2(std::span<const float, 51> STUFF, std::span<const float> ERG, float EQB, std::span<const float> DXMOT,
            float SPRNGK, float FENV, float EQLOFF, int LDAMP, int IMOTN, int LOWMOT, float NETARM, int LEGACY,
            int SKIP_NM);

// One coupled mode's entry: period, damping breakdown (unless LDAMP), net
// damping, gust spectral densities and the RMS contributions at the mooring
// centroid along the mean offset, across it and in yaw, from element 14 of
// STUFF1..3 and column IMOTN of the mode shapes COMPs_VEC[mode][component].
void LOWMODE(std::span<const float, 51> STUFF, std::span<const float, 51> STUFF1, std::span<const float, 51> STUFF2,
             std::span<const float, 51> STUFF3, int LDAMP, int IMOTN, const std::complex<float> (&COMPs_VEC)[3][3]);
