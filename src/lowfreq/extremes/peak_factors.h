// Peak factors of the slow-drift modes: the ratio of a storm extreme to the
// mode's standard deviation, as a larger and a smaller factor for the two
// sides of the motion, each with four statistics of the extreme.
//
// The Gaussian squared factor 2 ln N (N modal oscillations in the storm, at
// least 7.4) is corrected by the variance shares of the sources whose
// extremes are not Gaussian: the wave-drift forces of the sea and of the two
// swells through an impulse model of wave groups (PKFAC_PREP), and the
// auxiliary forces with the user's peak-factor multipliers (GETUSR).
//
// A wave system's drift force takes part when its density and its mean
// force reach 0.1 (force units) on a platform of full size, those bounds
// Froude-scaled on a smaller one (session/platform_scale.h).
//
// Reads the case record (storm duration, switches, swell periods, period
// grid, auxiliary-force multipliers, displacement), the wave grid record
// (spectra, sea peak period) and the auxiliary-force variances of EQUILB.  No
// messages.
#pragma once
#include <span>

// The wave-system inputs of one mode, per system (index 0 sea, 1 swell,
// 2 second swell).
struct PeakWaveInputs {
  float SPT[3] = {};     // total drift-force spectral density (SPTWAV, SPTSWL, SPTSWL_2)
  float GLREL[3] = {};   // angle of the mean drift force to the offset (WVGLREL, SWGLREL, SWGLREL_2)
  float FRF[3] = {};     // mean drift force, reflection part (FWVRF, FSWRF, FSWRF_2)
  float VRR[3] = {};     // modal variance of the reflection part (VRWAVR, VRSWLR, VRSWLR_2)
  float SPCR[3] = {};    // reflection force density (WVSPCR, SWSPCR, SWSPCR_2)
  float FDG[3] = {};     // mean drag force (FWVDG, FSWDG, FSWDG_2)
  float VRD[3] = {};     // modal variance of the drag part (VRWAVD, VRSWLD, VRSWLD_2)
  float SPCD[3] = {};    // drag force density (WVSPCD, SWSPCD, SWSPCD_2)
  float ATTACK[3] = {};  // wave attack angles (SWAVE_ATTACK, SSWEL_ATTACK, SSWEL_ATTACK2)
};

// The eight results: larger set (K) and smaller set (Q), each the most
// probable extreme factor, the mean, the median and the mean plus one
// standard deviation.
struct PeakFactors {
  float PKFAC = 0, PKFMEN = 0, PKFMED = 0, PKFSIG = 0;
  float PQFAC = 0, PQFMEN = 0, PQFMED = 0, PQFSIG = 0;
};

// Unit step response of the mode in time scaled by its natural frequency:
// times and values of the first peak and trough.  Under-damped (ZETAQ < 1):
// TPKSF = pi/sqrt(1 - ZETAQ^2), TTRSF = TPKSF + pi, VPKSF = 1 +
// exp(-ZETAQ TPKSF), VTRSF = 1 - exp(-ZETAQ TTRSF); otherwise both times
// 2 pi OSCYLS and both values 1.
struct StepResponse {
  bool SUBCRT = false;
  float ZETAQ = 0, ZETSQT = 0;
  float TPKSF = 0, TTRSF = 0, VPKSF = 0, VTRSF = 0;
};
StepResponse step_response(float GAMTOT, float OSCYLS);

// The peak factors of mode IMOTN (1..6) driven by force component IFORC
// (1 x, 2 y, 3 yaw moment): natural period TVAL (s), total damping factor
// GAMTOT (twice the fraction of critical), total variance VARTOT.  FENV is
// accepted and not used.  The larger factor comes first.
void PKCALC(int IMOTN, int IFORC, float TVAL, float GAMTOT, float VARTOT, float FENV, const PeakWaveInputs& WAV,
            PeakFactors& OUT);

// Wave-group treatment of one wave system (IWAVID 1 sea, 2 swell, 3 second
// swell) for a mode: the squared-factor ratios of the crest side (PKFWVP)
// and the trough side (PKFWVM), and VRGAUS less the system's variance.
// Returns without effect when the system is off (L_WAVES not 1), has neither
// a reflection nor a drag part, or the legacy peak model is set; a system
// whose reflection and drag impulses are both 0 also stays Gaussian.
void PKFAC_PREP(int L_WAVES, int IWAVID, std::span<const float> PSD, int IFORC, float WVAL, float T_PEAK,
                float FENV, float SPTWAV, float WVGLREL, float FWVRF, float VRWAVR, float WVSPCR, float FWVDG,
                float VRWAVD, float WVSPCD, float OSCYLS, const StepResponse& STEP, float SWAVE_ATTACK,
                float& VRGAUS, float& PKFWVP, float& PKFWVM, bool GOTWAVREF, bool GOTWAVDRG, bool NOT_LEGACY);

// The auxiliary forces' share: UPKSQR = sum over the qualifying sets of
// PKFCMk^2 VRnUFk / PKFACG; VRGAUS loses their variances.
void GETUSR(int IMOTN, float& UPKSQR, float PKFACG, float& VRGAUS);

// Inverse hyperbolic tangent, 0.5 ln((1 + X)/(1 - X)).
float ATANH(float X);
