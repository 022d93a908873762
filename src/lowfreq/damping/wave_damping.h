// Wave-drift and wave-drag damping of one wave system (1 sea, 2 swell,
// 3 second swell): twice the mean force over a wave group speed.
//
// Frame: with LROT_TO_OFFSET a vector (x, y) in vessel axes becomes
// x' = -(c x + s y), y' = s x - c y, c and s the cosine and sine of the
// offset direction relative to the heading.  Coefficients: surge, sway, yaw,
// roll and pitch (roll and pitch only for a spar, SIMTYP 17, else 0); the
// heave slot is never written.
#pragma once

#include <span>

// Wave-drift damping: group speeds of the x and y drift force from GRPSPD at
// the spectral peak of drift coefficient times spectrum, along the momentum-
// flux direction (returned in C_WAV_MOM_FLX, S_WAV_MOM_FLX); a speed
// component not above 1e-5, nor above a thousandth of the drift speed (an
// axis within 0.06 degree of across the drift), gives a zero coefficient.
// FT1WVR, FT2WVR: the mean drift force in the chosen frame.  LEGACY, LSPRD,
// GOFANG, VESANG, WLF_EFF, WYAW are not used.
void WV_RF_DP(bool LROT_TO_OFFSET, std::span<const float> PSD, float SWAVE_ATTACK, bool LEGACY, bool LSPRD,
              int IWAVID, float SXWAV, float SYWAV, float& C_WAV_MOM_FLX, float& S_WAV_MOM_FLX, float V_COS_OFSET,
              float V_SIN_OFSET, float GOFANG, float VESANG, float WLF_EFF, float WYAW, float& CXWavR, float& CYWavR,
              float& CZWavR, float& CRWavR, float& CPWavR, float& CHWavR, float& FT1WVR, float& FT2WVR);

// Wave-drag damping: the mean drag force SXWVDG, SYWVDG over the one group
// speed of linear waves at the peak frequency WPKQ and wave number WKPKQ in
// the case's water depth.  Reads only LROT_TO_OFFSET, SWAVE_ATTACK, WPKQ,
// WKPKQ, SXWVDG, SYWVDG, V_COS_OFSET, V_SIN_OFSET; C_WAV_MOM_FLX,
// S_WAV_MOM_FLX and CHWavA are left untouched.  The driver calls it only
// for a present wave system (positive peak frequency).
void WV_DRG_DP(bool LROT_TO_OFFSET, std::span<const float> PSD, float SWAVE_ATTACK, bool LEGACY, float SXWAV,
               float SYWAV, float WPKQ, float WKPKQ, int IWAVID, float SXWVDG, float SYWVDG, float& C_WAV_MOM_FLX,
               float& S_WAV_MOM_FLX, float V_COS_OFSET, float V_SIN_OFSET, float GOFANG, float VESANG,
               float WLF_EFF, float& CXWavA, float& CYWavA, float& CZWavA, float& CRWavA, float& CPWavA,
               float& CHWavA, float& FT1WVD, float& FT2WVD);
