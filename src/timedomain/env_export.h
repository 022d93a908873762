// The environment half of the time-domain data set: the environment export,
// and the time-domain environment record that the mooring export writes.
#pragma once
#include <span>

// Spectra step, RAO refresh at the mean heading and force-coefficient
// tables.  waveEnvironID: the wave-environment fingerprint (out);
// nAgnSpecSecs: whole seconds of the spectra step (out); the two map timings
// pass through untouched.
void WRITE_KIVRA_ENV_DATA(int& waveEnvironID, int& nAgnSpecSecs, int& mapMakeSecs, int& linDampSecs);

// "td_aux/TD_Environment.kvsm": the load switches, one record each for wind,
// current, sea, swell and second swell, and the map spans (seven records).
void WRITE_TD_MISC(int IDRIVE, int EDUNIT, int CMPUTR, int NUNTS, int LWIND, int LCURNT, int LCURML, int LRANDM,
                   int LSWELL, int LSWEL2, int LEGDRG, int AUXFRC, int AXFC2, int AXFC3, int WNDTYP, float WNDHDG,
                   float WNDSPD, float WNDDEN, float WSPEC_HGT, float APIPRM, int CURTYP, float CURHDG, float CURSPD,
                   float CURDEN, float FCURNT_LNS, float CURF_ANG_LINS, std::span<const float> WPSD, int WAVTYP,
                   const float* SEAHDG, float SWAVE_ATTACK, const float* SWHT, float TPK,
                   std::span<const float> SWLPSD, int SWLTYP, float SWLHDG, float SSWEL_ATTACK, float SWELHT,
                   float SWELPD, std::span<const float> SWLPSD2, int SWLTYP2, float SWLHDG2, float SSWEL_ATTACK2,
                   float SWELHT2, float SWELPD2, float XSPAN, float YSPAN);

// WRITE_TD_MISC with the case's environment and the given spans.
void write_td_environment(float XSPAN, float YSPAN);
