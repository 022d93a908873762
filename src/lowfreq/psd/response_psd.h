// The low-frequency response spectra of the moored vessel: on 91 equally
// spaced non-dimensional frequencies 0 .. DELTA_W the spectral density of
// the three slow-drift coordinates r, p and yaw, source by source (wind,
// current, sea, swell and second swell with their drift parts alone, three
// auxiliary force sets), as N(W)/|det A(W)|^2 from the adjugate of the
// dynamic matrix; the Simpson integral of each over the grid (33 values).
// With L_GET_SPECS the totals and their projections on the global and the
// vessel axes are formed and, while unit 4321 is open, written as the rows
// of the spectra table "LF_SpecDat.qrpt".
//
// The projection of the row uses two routines of the low-frequency report
// (the mean force directions by source and the sigma projection onto axes),
// which lie above this library: the program binds them beside its main
// (bind_spectra_projection); a table row without them is an internal error.
#pragma once
#include <array>
#include <complex>
#include <span>

#include "lowfreq/modes/matrix_poly.h"
#include "lowfreq/psd/response_arith.h"

namespace lowfreq {
using EnvForceDirections = void (*)(float* F_MAG, float* PHIF_V, float* PHIF_NM, float* SIGMTN, float* SIGYLO,
                                    float* SIGYHI);
using SigmaProjection = void (*)(float& GX_MOT_X, float& GY_MOT_X, float& GX_MOT_Y, float& GY_MOT_Y,
                                 float& GX_MOT_R, float& GY_MOT_R, float& XNM_PARITY, const float& XNM_TO_XGLOB_ANG,
                                 const float* RMS_X, const float* RMS_Y, const float* PHIF_NM, bool GET_PARITY_ONLY,
                                 const float& X_FAC, const float& Y_FAC, bool LPLUS);
// Binds the two routines (GET_ENV_F_ARRAYS, XY_SIG_ROT2); nullptr unbinds.
void bind_spectra_projection(EnvForceDirections directions, SigmaProjection projection);
}  // namespace lowfreq

// Inputs of one spectra run.
struct GetspecInputs {
  float DELTA_W = 0;                               // top of the non-dimensional grid
  float wp0_m = 0;                                 // reference frequency, rad/s
  std::array<std::complex<float>, 7> DETCOFS{};    // determinant polynomial, highest power first
  CoefSet3D AA;                                    // a011 .. a233
  float GOFANG = 0, VESANG = 0;                    // offset direction and heading, rad
  float WNDSPD2 = 0, CURSPD2 = 0;                  // squared wind and current speeds
  float CURF_ANG_LINS = 0, FCURNT_LNS = 0;         // current force on the lines: direction, magnitude
  float WNDCOF = 0, CURCOF = 0, HOVERD = 0;        // pressure factors, depth over draught
  int LCURML = 0;                                  // current on the lines takes part
  std::span<const float> WPSD, SWLPSD, SWLPSD2;    // wave spectra on the wave grid (100 values)
  float cosQ_m = 1, sinQ_m = 0, Lct_m = 0, Frs_m = 1, Fps_m = 1, Fzs_m = 1;  // frame and scales
  float CU[3][3] = {};                             // CU1_1 .. CU3_3: [set-1][component-1]
  bool ONLY_YAW = false;                           // integrate the yaw spectra only
  float WSURG = 0;                                 // surge natural frequency, rad/s
  bool L_GET_SPECS = false;                        // totals and table rows
  float WND_CONST = 0, CUR_CONST = 0;              // (2 speed)^2 of wind and current
  float r0_m2 = 0;                                 // squared offset distance
};

// The 33 integrals, source by source, r, p, yaw within each source.
struct SourceVariances {
  float F_WND_VAR_R, F_WND_VAR_P, F_WND_VAR_Z;
  float F_CUR_VAR_R, F_CUR_VAR_P, F_CUR_VAR_Z;
  float F_WAV_VAR_R, F_WAV_VAR_P, F_WAV_VAR_Z;
  float F_WVDRFT_VAR_R, F_WVDRFT_VAR_P, F_WVDRFT_VAR_Z;
  float F_SWL_VAR_R, F_SWL_VAR_P, F_SWL_VAR_Z;
  float F_SWDRFT_VAR_R, F_SWDRFT_VAR_P, F_SWDRFT_VAR_Z;
  float F_SWL_2_VAR_R, F_SWL_2_VAR_P, F_SWL_2_VAR_Z;
  float F_SWDRFT_2_VAR_R, F_SWDRFT_2_VAR_P, F_SWDRFT_2_VAR_Z;
  float F_USR_VAR1_R, F_USR_VAR1_P, F_USR_VAR1_Z;
  float F_USR_VAR2_R, F_USR_VAR2_P, F_USR_VAR2_Z;
  float F_USR_VAR3_R, F_USR_VAR3_P, F_USR_VAR3_Z;
  // Source s (0..10, the order above), coordinate c (0 r, 1 p, 2 yaw).
  float& at(int s, int c) { return (&F_WND_VAR_R)[3 * s + c]; }
  float at(int s, int c) const { return (&F_WND_VAR_R)[3 * s + c]; }
};
static_assert(sizeof(SourceVariances) == 33 * sizeof(float));

// The spectra run.  Refreshes the mean forces and the vessel's motions for
// VESANG first; the cumulative cross-spectra of sea and swell (general hull)
// add up the run's arrays.  Writes the table head on unit 4321 (when open)
// on every call.
void GETSPEC(const GetspecInputs& in, SourceVariances& out, CrossSpec3& WAV_X_SPEC_CUM, CrossSpec3& SWL_X_SPEC_CUM);

// The table head: the label line (a blank, then each label followed by a TAB)
// and an empty line, on UNIT when it is open.
void write_spectra_table_head(int UNIT);
// One row: a blank, then the ten values in G10.4, a TAB between each two.
void write_spectra_table_row(int UNIT, const float (&values)[10]);
