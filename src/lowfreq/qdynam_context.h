// The working values of one slow-drift analysis (QDYNAM): what its phases
// hand to each other inside one call and that live no longer than the call.
// The records (EQUILB, ERGCOM, PASCOM, WAVCOM, the case record) hold what
// outlives it.
//
// Contents, by the phase that sets them:
//   entry     model variants, yaw arm, knots conversion;
//   mean loads total mean force in global axes, offset-to-force angles;
//   masses    modal-frame masses and geometry, offset-frame virtual masses;
//   modes     modal-frame stiffness, eigen-analysis results, single-point arm;
//   damping   the damping table ENV_CDAMP (3 components x 16 sources, with a
//             named accessor per value), the roll, pitch and heave
//             coefficients of the sources, the response constants, the
//             frame switch and offset cosines, the wind and current levels as
//             entered, the mean-load coefficients C_W*, C_H*, C_L*, the
//             auxiliary-force amplitudes CU*, the mean force pairs and the 60
//             force spectral densities of the wave systems;
//   later     square-law damping, modal damping terms, cross-spectra sums.
//
// One instance with static storage duration (never on the stack: the
// analysis allocates nothing); reset_qdynam_context() gives every value the
// initial value of an analysis start (zero, one for the single-point arm and
// the multipliers), which QDYNAM calls at its entry and tests call to start
// clean.
#pragma once
#include <complex>

#include "lowfreq/modes/matrix_poly.h"  // CoefSet3D

#include "lowfreq/damping/wave_variance.h"  // ModeFive
#include "lowfreq/driver/final_modes.h"       // FinalModeResults, ModeFrameInputs

// Damping sources, the columns of ENV_CDAMP (1-based).
namespace dsrc {
inline constexpr int kStillWater = 1;
inline constexpr int kWind = 2;
inline constexpr int kCurrent = 3;
inline constexpr int kWaveDrift = 4;
inline constexpr int kWaveDrag = 5;
inline constexpr int kSwellDrift = 6;
inline constexpr int kSwellDrag = 7;
inline constexpr int kSwell2Drift = 8;
inline constexpr int kSwell2Drag = 9;
inline constexpr int kLines = 10;
inline constexpr int kAux1 = 11;  // auxiliary force k: kAux1 + k - 1
inline constexpr int kDynPos = 14;
inline constexpr int kLinesSquare = 15;
inline constexpr int kHullSquare = 16;
inline constexpr int kCount = 16;
}  // namespace dsrc

// Roll, pitch and heave (sixth) damping coefficients of one source.
struct RollPitchHeave {
  float CR = 0, CP = 0, CH = 0;
};

struct QdynamContext {
  // --- Model variants (entry).
  bool NOT_LEGACY = true;   // LEGACY_ID 0: current model
  bool LEGACY = false;      // its negation
  bool SPREAD = true;       // LSPM 0: spread mooring
  bool LSPM_LOCAL = false;  // turret flag for the mooring-force evaluations
  bool SPAR_LIKE = false;   // SIMTYP 17, or 14 with LEGTLP 0
  bool DO_DAMP = false;     // damped eigen-analysis under way
  float Lct_m = 0;          // |YAWARM|
  float KTSCNV = 0;         // knots to speed units: 0.5142 metric, 1.687 English
  // The lines that hang slack at the mean position (slack_lines), left out
  // of the line damping: NSLACK of them, their numbers from 1 in SLACK.
  int NSLACK = 0;
  int SLACK[150] = {};

  // --- Mean environmental loads (global axes) and offset-to-force angles.
  float GXENV = 0, GYENV = 0, GENV = 0;
  float GBXENV = 0, GBYENV = 0, GBENV = 0;
  float WVGLREL = 0, SWGLREL = 0, SWGLREL_2 = 0;

  // --- Masses and geometry of the modal frame; offset-frame virtual masses.
  float Mx_m = 0, My_m = 0, Mr_m = 0, Mp_m = 0, Ic_m = 0, Itur_m = 0;
  float cosQ_m = 0, sinQ_m = 0, r0_m = 0, r0_m2 = 0, eps_fac_m = 0, alpha_fac_m = 0, dmR_m = 0, dmP_m = 0;
  float RELANG = 0, CREL = 1, SREL = 0;  // CREL, SREL: cosine and sine of RELANG
  float CMSRG_m = 0, CMSWY_m = 0;  // surge and sway mass coefficients of the modal frame
  float CMSRG_R = 0, CMSWY_R = 0, EMSURG_R = 0, EMASSW_R = 0;
  int MINLN = 0, MAXLN = 0;

  // --- Stiffness, normalisation, eigen-analysis.
  float Kr_m = 0, Kp_m = 0, Kphi_m = 0, wp0_m = 0, wr2_m = 0, wp2_m = 0, wphi2_m = 0;
  float Frs_m = 0, Fps_m = 0, Fzs_m = 0;
  std::complex<float> DETCOFS_3D[7]{};
  std::complex<float> CFREQS0[6]{};
  float XYZ_EIGEN_AMPS[3][3]{};  // (dof, mode) kept as [mode-1][dof-1]
  float SPMARM = 1, SPMARM2 = 1;  // single-point arm and its square (1 for a spread mooring)
  float EMOI_COMP = 0, WCOMP = 0;

  // --- Further values of the system at the equilibrium.
  float SFANG = 0;                 // direction of the mean environmental force, vessel axes
  float EMI_T = 0;                 // yaw inertia about the yaw-arm point
  CoefSet3D AA{};                  // a011 .. a233 of the undamped analysis
  float RFREQS0[3]{};              // |Re CFREQS0(k)|, k = 1..3
  float WSURG_m = 0, WSWAY_m = 0, WYAW_m = 0;  // modal frequencies, rad/s
  bool SUPPORT_FILES = false;      // Mode_Vis_Dat.kvsm and DampDat.kvsm are open

  // --- Modal damping terms of the eigen-analysis.
  float dcR_m = 0, dcP_m = 0, gamR_m = 0, gamP_m = 0, gamPHI_m = 0, gamY_m = 0;
  float Cx_m = 0, Cy_m = 0, Cz_m = 0, Cr_m = 0, Cp_m = 0, Cphic_m = 0, Cphi_m = 0;

  // --- Damping by source.
  // ENV_CDAMP(component, source): component 1 surge, 2 sway, 3 yaw; stored
  // [source-1][component-1] (first index fastest).
  float ENV_CDAMP[dsrc::kCount][3]{};
  float ENV_GAM[3][dsrc::kCount]{};  // ENV_GAM(source, mode) as [mode-1][source-1]
  float& CDAMP(int component, int source) { return ENV_CDAMP[source - 1][component - 1]; }
  float CDAMP(int component, int source) const { return ENV_CDAMP[source - 1][component - 1]; }

#define QUELDA_CDAMP(src, x, y, z)                               \
  float& x() { return ENV_CDAMP[(src) - 1][0]; }                 \
  float& y() { return ENV_CDAMP[(src) - 1][1]; }                 \
  float& z() { return ENV_CDAMP[(src) - 1][2]; }                 \
  float x() const { return ENV_CDAMP[(src) - 1][0]; }            \
  float y() const { return ENV_CDAMP[(src) - 1][1]; }            \
  float z() const { return ENV_CDAMP[(src) - 1][2]; }
  QUELDA_CDAMP(1, CXStw, CYStw, CZStw)
  QUELDA_CDAMP(2, CXWind, CYWind, CZWind)
  QUELDA_CDAMP(3, CXCrnt, CYCrnt, CZCrnt)
  QUELDA_CDAMP(4, CXWavR, CYWavR, CZWavR)
  QUELDA_CDAMP(5, CXWavA, CYWavA, CZWavA)
  QUELDA_CDAMP(6, CXSwlR, CYSwlR, CZSwlR)
  QUELDA_CDAMP(7, CXSwlA, CYSwlA, CZSwlA)
  QUELDA_CDAMP(8, CXSwlR_2, CYSwlR_2, CZSwlR_2)
  QUELDA_CDAMP(9, CXSwlA_2, CYSwlA_2, CZSwlA_2)
  QUELDA_CDAMP(10, CXMrln, CYMrln, CZMrln)
  QUELDA_CDAMP(11, CXUs_1, CYUs_1, CZUs_1)
  QUELDA_CDAMP(12, CXUs_2, CYUs_2, CZUs_2)
  QUELDA_CDAMP(13, CXUs_3, CYUs_3, CZUs_3)
  QUELDA_CDAMP(14, CXd_p, CYd_p, CZd_p)
  QUELDA_CDAMP(15, CRMrsq, CPMrsq, CZMrsq)
  QUELDA_CDAMP(16, CRHlsq, CPHlsq, CZHlsq)
#undef QUELDA_CDAMP

  // Roll, pitch and heave coefficients of sources 1..13 (index = source - 1;
  // the line source 10 has none and stays 0): CRStw, CPStw, CHStw, CRWind ...
  RollPitchHeave CRPH[13]{};
#define QUELDA_CRPH(src, r, p, h)                 \
  float& r() { return CRPH[(src) - 1].CR; }       \
  float& p() { return CRPH[(src) - 1].CP; }       \
  float& h() { return CRPH[(src) - 1].CH; }       \
  float r() const { return CRPH[(src) - 1].CR; }  \
  float p() const { return CRPH[(src) - 1].CP; }  \
  float h() const { return CRPH[(src) - 1].CH; }
  QUELDA_CRPH(1, CRStw, CPStw, CHStw)
  QUELDA_CRPH(2, CRWind, CPWind, CHWind)
  QUELDA_CRPH(3, CRCrnt, CPCrnt, CHCrnt)
  QUELDA_CRPH(4, CRWavR, CPWavR, CHWavR)
  QUELDA_CRPH(5, CRWavA, CPWavA, CHWavA)
  QUELDA_CRPH(6, CRSwlR, CPSwlR, CHSwlR)
  QUELDA_CRPH(7, CRSwlA, CPSwlA, CHSwlA)
  QUELDA_CRPH(8, CRSwlR_2, CPSwlR_2, CHSwlR_2)
  QUELDA_CRPH(9, CRSwlA_2, CPSwlA_2, CHSwlA_2)
  QUELDA_CRPH(11, CRUs_1, CPUs_1, CHUs_1)
  QUELDA_CRPH(12, CRUs_2, CPUs_2, CHUs_2)
  QUELDA_CRPH(13, CRUs_3, CPUs_3, CHUs_3)
#undef QUELDA_CRPH

  // Working damping record of the source being processed.
  float CXEnvr = 0, CYEnvr = 0, CZEnvr = 0, CREnvr = 0, CPEnvr = 0, CHEnvr = 0;

  // Response constants w^3 M^2 of modes 1..5 and the multipliers.
  float SRGCST = 0, SWYCST = 0, YAWCST = 0, ROLCST = 0, PITCST = 0;
  float GMFAC2 = 0, GMFAC4 = 0;

  // Frame: cosine and sine of the offset direction less the heading, and the
  // switch of the last per-source call (false vessel axes, true offset frame).
  float V_COS_OFSET = 1, V_SIN_OFSET = 0;
  bool LROT_TO_OFFSET = false;

  // Wind and current levels as entered on their pages (the case words WNDDEN
  // and CURDEN are replaced by the surge densities during the analysis).
  // LEVELS_KEPT tells whether they were taken from the case record yet.
  float WNDDEN_LEVEL = 0, CURDEN_LEVEL = 0;
  bool LEVELS_KEPT = false;

  // Wind and current speeds of the phase, load slopes and loads used.
  float TMPSPD = 0, WNDSPD2 = 0, CURSPD2 = 0;
  float V_ADJ_RAT = 1;  // height-adjustment ratio of the wind spectrum
  float BETA_TMP_WND = 0, XSI_TMP_WND = 0, BETA_TMP_CUR = 0, XSI_TMP_CUR = 0;
  float FX_LNS_VES = 0, FY_LNS_VES = 0;
  float FACX = 0, FACY = 0, FACZ = 0;

  // Mean-load coefficients per speed squared: wind, current on the hull,
  // current on the lines (C_L3 is 0).
  float C_W1 = 0, C_W2 = 0, C_W3 = 0;
  float C_H1 = 0, C_H2 = 0, C_H3 = 0;
  float C_L1 = 0, C_L2 = 0, C_L3 = 0;

  // Unit-spectrum amplitudes of auxiliary forces 1..3: CU(force, axis).
  float CU[3][3]{};
  float& CUk(int force, int axis) { return CU[force - 1][axis - 1]; }
  float& CU1_1() { return CU[0][0]; }
  float& CU1_2() { return CU[0][1]; }
  float& CU1_3() { return CU[0][2]; }
  float& CU2_1() { return CU[1][0]; }
  float& CU2_2() { return CU[1][1]; }
  float& CU2_3() { return CU[1][2]; }
  float& CU3_1() { return CU[2][0]; }
  float& CU3_2() { return CU[2][1]; }
  float& CU3_3() { return CU[2][2]; }

  // Wave systems: scratch of the drift and drag calls.
  int IWAVID = 0;
  float C_WAV_MOM_FLX = 0, S_WAV_MOM_FLX = 0;
  float FT1TMP = 0, FT2TMP = 0, FT1TMP_2 = 0, FT2TMP_2 = 0;

  // Mean force pairs on the mode axes (0 when the source is off).
  float FT1WVR = 0, FT2WVR = 0, FT1WVD = 0, FT2WVD = 0;
  float FT1SWR = 0, FT2SWR = 0, FT1SWD = 0, FT2SWD = 0;
  float FT1SWR_2 = 0, FT2SWR_2 = 0, FT1SWD_2 = 0, FT2SWD_2 = 0;

  // Force spectral densities at the natural frequencies, modes X (surge), Y
  // (sway), Z (yaw), 4 (roll), 5 (pitch): totals per wave system (SPT*),
  // drift (S*RF), drag (S*DG) and mixed drift-drag (S*MX) densities.  Named
  // accessors SPTWVX() .. SSWMX5_2() below.
  ModeFive SPTWV, SPTSW, SPTSW_2;
  ModeFive SWVRF, SSWRF, SSWRF_2;
  ModeFive SWVDG, SSWDG, SSWDG_2;
  ModeFive SWVMX, SSWMX, SSWMX_2;
#define QUELDA_DENS(fam, pre, suf)                  \
  float& pre##X##suf() { return fam.v[0]; }         \
  float& pre##Y##suf() { return fam.v[1]; }         \
  float& pre##Z##suf() { return fam.v[2]; }         \
  float& pre##4##suf() { return fam.v[3]; }         \
  float& pre##5##suf() { return fam.v[4]; }
  QUELDA_DENS(SPTWV, SPTWV, )
  QUELDA_DENS(SPTSW, SPTSW, )
  QUELDA_DENS(SPTSW_2, SPTSW, _2)
  QUELDA_DENS(SWVRF, SWVRF, )
  QUELDA_DENS(SSWRF, SSWRF, )
  QUELDA_DENS(SSWRF_2, SSWRF, _2)
  QUELDA_DENS(SWVDG, SWVDG, )
  QUELDA_DENS(SSWDG, SSWDG, )
  QUELDA_DENS(SSWDG_2, SSWDG, _2)
  QUELDA_DENS(SWVMX, SWVMX, )
  QUELDA_DENS(SSWMX, SSWMX, )
  QUELDA_DENS(SSWMX_2, SSWMX, _2)
#undef QUELDA_DENS

  // --- Line damping and the square-law iteration.
  float HAMLIN = 0, HMLIN2 = 0, HMLIN3 = 0;  // hawser shares of LDAMP (not used further)
  float SIGSRG = 0, SIGYW1 = 0, SIGYW2 = 0;
  float EQ_MASS_MODE1 = 0, EQ_MASS_MODE2 = 0;
  float SYS_X_VIRTUAL_INERTIA = 0, SYS_Y_VIRTUAL_INERTIA = 0, SYS_Z_VIRTUAL_INERTIA = 0;
  // Square-law line drag in the simulator's frame (heading 0, out-of-plane
  // terms) and the squared yaw arm it is divided by; 0 unless the damping
  // file is written.
  float SRGDMP_kvsim = 0, SWYDMP_kvsim = 0, YAWDMP_kvsim = 0, FACQ2 = 0;

  // --- Force cross-spectra and further sums of the later phases.
  float WAV_X_SPEC[3][3][3]{}, WDFT_X_SPEC[3][3][3]{}, SWL_X_SPEC[3][3][3]{}, SDFT_X_SPEC[3][3][3]{};
  float CUR_XSPEC[3][3][3]{};
  float WAV_X_SPEC_CUM[3][3][3]{}, WDFT_X_SPEC_CUM[3][3][3]{}, SWL_X_SPEC_CUM[3][3][3]{},
      SDFT_X_SPEC_CUM[3][3][3]{};
  float RWV_FSIG[3]{}, AWV_FSIG[3]{}, RSW_FSIG[3]{}, ASW_FSIG[3]{};
  // User-force variances F_USR_VARk_R, _P, _Z of forces k = 1..3.
  float F_USR_VAR[3][3]{};

  // --- Closing phases: the damped modes with the net modal damping, the
  // spectra run's variances (FINAL.F), and the normal-mode frame inputs of
  // the peak factors.
  FinalModeResults FINAL;
  ModeFrameInputs FRAME;
};

namespace qdynam_detail {
inline QdynamContext instance{};
}  // namespace qdynam_detail

// The one slow-drift analysis context of the program.
inline QdynamContext& qdynam_context() noexcept { return qdynam_detail::instance; }

// Every working value back to its analysis-start value.
inline void reset_qdynam_context() noexcept { qdynam_detail::instance = QdynamContext{}; }
