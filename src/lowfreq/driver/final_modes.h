// The slow-drift analysis after the square-law damping iteration: the damped
// normal modes with the net damping of each mode and, for ships, its split
// over the sixteen damping sources; the response-spectra run with the
// spectra table "LF_SpecDat.qrpt"; the dimensional per-source variances of
// the three modes in EQUILB, the natural periods and the normal-mode frame
// inputs of the peak factors.
#pragma once
#include <array>
#include <complex>

#include "lowfreq/modes/matrix_poly.h"
#include "lowfreq/modes/mode_shapes.h"
#include "lowfreq/psd/response_psd.h"

// What the damped-mode and spectra phase takes from the earlier phases.
struct FinalModeInputs {
  SlowDriftTerms T;                 // normalised terms with the damping of the square-law phase
  bool SPREAD = true;               // spread-mooring identification of the modes
  float Lct_m = 0;                  // yaw arm
  float wp0_m = 0, r0_m2 = 0;       // reference frequency, squared offset distance
  float Frs_m = 1, Fps_m = 1, Fzs_m = 1;  // force scales of the equations
  float RFREQS0[3] = {};            // undamped non-dimensional frequencies, surge, sway, yaw
  float Cx_m = 0, Cy_m = 0, Cz_m = 0;     // summed linear damping coefficients
  float ENV_CDAMP[16][3] = {};      // ENV_CDAMP(mode, source) at [source-1][mode-1]
  float CRMrsq = 0, CPMrsq = 0, CZMrsq = 0, CRHlsq = 0, CPHlsq = 0, CZHlsq = 0;  // square-law coefficients
  float EQ_MASS_MODE1 = 0, EQ_MASS_MODE2 = 0;  // equivalent masses of modes 1 and 2
  float CU[3][3] = {};              // auxiliary-force coefficient vectors CU1_1 .. CU3_3
  float WNDSPD2 = 0, CURSPD2 = 0;   // squared wind and current speeds
  float KTSCNV = 0;                 // knots to length units per second
};

// Its results.
struct FinalModeResults {
  std::array<std::complex<float>, 6> CFREQS{};
  ModeAmplitudes XYZ_EIGEN_AMPS = {};
  std::array<std::complex<float>, 7> DETCOFS_3D{};
  CoefSet3D AA;
  float MODE_DAMP[3] = {};
  float ENV_GAM[3][16] = {};        // ENV_GAM(source, mode) at [mode-1][source-1] (ships)
  float GAMRATQ[3] = {};
  float WND_CONST = 0, CUR_CONST = 0, DELTA_W = 0;
  SourceVariances F{};              // as the spectra run returns them (non-dimensional)
  CrossSpec3 WAV_X_SPEC_CUM = {}, SWL_X_SPEC_CUM = {};
};

// Damped modes (shapes into EQUILB COMPs_VEC), net damping, the ship's
// damping split, the spectra run; the table is written when the case is of
// type 15 or a spread mooring and CMPUTR is not 3.
void final_modes_and_spectra(const FinalModeInputs& in, FinalModeResults& out);

// Per-mode results of a current-formulation case from the results above:
// dimensional variances by source and their totals in the per-mode groups,
// the ship's damping shares (COPY_GAMS, positioning shares into the case
// record), the last records of "Mode_Vis_Dat.kvsm" under its gate.
void mode_results(const FinalModeInputs& in, FinalModeResults& r);

// Every case: natural periods from the natural frequencies.
void natural_periods();

// The 36 spectral densities of the wave variance routines: for each axis
// (X, Y, 4, 5, Z) and wave system (sea, swell, second swell) the total
// (SPT), reflection (SWVRF/SSWRF) and drag (SWVDG/SSWDG) densities.
struct WaveDensities {
  float SPT[5][3] = {}, RF[5][3] = {}, DG[5][3] = {};  // [axis X, Y, 4, 5, Z][system]
};

// The normal-mode frame inputs of the peak factors: ROTSPR, the mean
// environmental force and the wave attack angles turned by MODE_ROT_ANG
// (identity for a legacy case), and the _ROT copies of the densities.
struct ModeFrameInputs {
  float FXEXT_ENV = 0, FYEXT_ENV = 0;
  float SWAVE_ATTACK_ROT = 0, SSWEL_ATTACK_ROT = 0, SSWEL_ATTACK_ROT_2 = 0;
  WaveDensities ROT;
};
void mode_frame_inputs(bool NOT_LEGACY, const WaveDensities& densities, ModeFrameInputs& out);
