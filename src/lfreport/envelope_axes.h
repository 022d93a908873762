// Principal axes of the low-frequency excursion envelope: each of 13 load
// sources moves the vessel back and forth along its own line; XY_SIG_ROT2
// sums them into sigmas along the target axes, ranks the corners of the
// sigma box about the mean position by distance from the global origin and
// finds the parity of the envelope's major axis in the normal-mode frame.
#pragma once

// Context of the envelope functions (they reach the root finder through a
// single argument): per-slot direction (target frame, radians) and variance.
struct TempGetAngRecord {
  float PHI[13];
  float VARTOT_I[13];
};

namespace lfreport_detail {
inline TempGetAngRecord temp_get_ang{};
}
inline TempGetAngRecord& TEMP_GET_ANG() noexcept { return lfreport_detail::temp_get_ang; }
inline void reset_temp_get_ang() noexcept { lfreport_detail::temp_get_ang = TempGetAngRecord{}; }

// Variance of the motion projected on direction THETA (slots 2..13).
float R_ENVELOPE(float& THETA);
// Zeros of the derivative of R_ENVELOPE (its value with the opposite sign).
float FIRST_DERIV(float& THETA);
// Second derivative of R_ENVELOPE.
float SECOND_DERIV(float& THETA);

// Ranks four corners (key, position, offset) in place, largest key first, and
// returns the largest and the smallest.
void ENVELOPE_SORT1(float& R1, float& R2, float& R3, float& R4, float& GX1, float& GY1, float& GX2, float& GY2,
                    float& GX3, float& GY3, float& GX4, float& GY4, float& DGX1, float& DGY1, float& DGX2,
                    float& DGY2, float& DGX3, float& DGY3, float& DGX4, float& DGY4, float& GX_MAX_R,
                    float& GY_MAX_R, float& DGX_MAX_R, float& DGY_MAX_R, float& RMAX_R2, float& GX_MIN_R,
                    float& GY_MIN_R, float& DGX_MIN_R, float& DGY_MIN_R, float& RMIN_R2);

// Major-axis angle in the target frame of the filled TEMP_GET_ANG, given the
// target-axis variances SX2, SY2 (root search, failure test, quarter turn).
// An unexcused failure of the root search reports on the screen unit and
// stops the run with status 1.
float envelope_major_axis(float SX2, float SY2);

void XY_SIG_ROT2(float& GX_MOT_X, float& GY_MOT_X, float& GX_MOT_Y, float& GY_MOT_Y, float& GX_MOT_R,
                 float& GY_MOT_R, float& XNM_PARITY, const float& XNM_TO_XGLOB_ANG, const float* RMS_X,
                 const float* RMS_Y, const float* PHIF_NM, bool GET_PARITY_ONLY, const float& X_FAC,
                 const float& Y_FAC, bool LPLUS);
