// Per-source layout of the low-frequency motion: 13 slots (1 net load, 2
// wind, 3 current, 4 wave drift, 5 swell drift, 6 wave drag, 7 swell drag,
// 8..10 auxiliary forces 1..3, 11 current drag on the lines, 12 second swell
// drift, 13 second swell drag), their mean force directions, and the roll and
// pitch or along-line combinations of the per-source sigmas.
#pragma once

// Direction of (X, Y): atan2(Y, X), or 0 for the zero vector.
float GETANG(const float& X, const float& Y);

// Mean force magnitude and direction per slot (vessel axes and normal-mode
// frame); completes slots 8..10 of the three sigma arrays.
void GET_ENV_F_ARRAYS(float* F_MAG, float* PHIF_V, float* PHIF_NM, float* SIGMTN, float* SIGYLO, float* SIGYHI);

// Roll and pitch sigmas about axes turned by THETA_ROT: entry 1 the total,
// entries 2..10 the nine sources.
void PR_SIG_ROT(float* SIGR_OUT, float* SIGP_OUT, const float& THETA_ROT, const float& ROL_FAC,
                const float& PIT_FAC, const float& VTCRRS, const float& VTCRPS);

// Variance of the low-frequency motion along THETA_LINE (vessel axes).
void VAR_ALIGNED(float& VAR_TOTL, const float& THETA_LINE, const float& SRG_FAC, const float& SWY_FAC);
