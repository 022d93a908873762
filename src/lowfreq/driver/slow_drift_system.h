// The slow-drift system at the mean equilibrium: the model variants, the
// mean environmental loads, the virtual masses, the mooring stiffness by
// finite differences, and the undamped natural frequencies and periods.
#pragma once
#include <complex>

#include "lowfreq/modes/matrix_poly.h"
#include "lowfreq/modes/mode_shapes.h"

namespace slowdrift {

// Model variants, fixed at the start of the analysis.
struct Variants {
  bool NOT_LEGACY = true;   // LEGACY_ID 0: coupled complex eigen-analysis
  bool LEGACY = false;
  bool SPREAD = true;       // LSPM 0
  bool LSPM = false;
  bool LSPM_LOCAL = false;  // single-point mooring with a free turret
  bool spar = false;        // case type 17, or 14 with LEGTLP 0
  // Offset-aligned variant (spread mooring of the current model, or any
  // single-point mooring): stiffness along and across the mean offset.
  bool offset_aligned() const { return (SPREAD && NOT_LEGACY) || LSPM; }
};
Variants variants_of_case();

// Mean loads and the angles of the mean offset.
struct MeanLoads {
  float GXENV = 0, GYENV = 0, GENV = 0;     // total mean force, global axes
  float GBXENV = 0, GBYENV = 0, GBENV = 0;  // second-body terms (0)
  float SFANG = 0;                          // direction of the total, vessel axes
  float WVGLREL = 0, SWGLREL = 0, SWGLREL_2 = 0;  // offset less mean wave force direction
};

// Mode-frame angle, offset directions, mean forces by source (with the
// vessel RAOs refreshed at the mean heading), yaw moment, the current drag
// on the lines and the single stability point; sets ISPM by case type.
MeanLoads mean_loads_at_equilibrium(const Variants& v);

// The smallest offset distance used to scale the coupled equations:
// 0.001 DEPTH (a vessel at the origin would make the scales infinite).
float offset_scale(float r0, float DEPTH);

// Masses and geometry of the modal frame.  The masses are displacement over
// g times the mass coefficients CMSRG_m, CMSWY_m, CMYAW_m: the hull's
// coefficients, with the platform's own mass in place of the displacement for
// a platform held down by its mooring (the same in every other case).
struct ModalFrame {
  float CMSRG_m = 0, CMSWY_m = 0, CMYAW_m = 0;
  float Mx_m = 0, My_m = 0, cosQ_m = 0, sinQ_m = 0;
  float r0_m = 0, r0_m2 = 0;  // scaled offset distance (never below offset_scale) and its square
  float Mr_m = 0, Mp_m = 0, Ic_m = 0, Itur_m = 0;
  float eps_fac_m = 0, alpha_fac_m = 0, dmR_m = 0, dmP_m = 0;
  float RELANG = 0, SREL = 0, CREL = 0;
  float CMSRG_R = 0, CMSWY_R = 0, EMSURG_R = 0, EMASSW_R = 0, EMI_T = 0;
  int MINLN = 1, MAXLN = 0;
};

// Added-mass coefficients (PASCOM, with the hull ratios of HIMEM), the
// virtual masses of EQUILB and the modal frame.
ModalFrame virtual_masses(float Lct_m);

// Surge, sway and yaw stiffness by 0.1 and 0.01 rad steps of the mooring
// reaction (spar-like cases: the six-degree-of-freedom springs), into
// ERGCOM with the report copies; a spar's roll and pitch frequencies.
void mooring_stiffness(const Variants& v, const ModalFrame& m);

// The undamped modes and what the later phases take of them.
struct NaturalModes {
  float Kr_m = 0, Kp_m = 0, Kphi_m = 0;
  float wp0_m = 0, wr2_m = 0, wp2_m = 1, wphi2_m = 0;
  float Frs_m = 0, Fps_m = 0, Fzs_m = 0;
  std::complex<float> DETCOFS_3D[7]{};
  std::complex<float> CFREQS0[6]{};
  float XYZ_EIGEN_AMPS[3][3]{};
  CoefSet3D AA{};
  float RFREQS0[3]{};
  float WSURG_m = 0, WSWAY_m = 0, WYAW_m = 0;
  float SPMARM = 1, SPMARM2 = 1, EMOI_COMP = 0, WCOMP = 0;
};

// The normalised terms of the coupled equations (damping terms 0).
SlowDriftTerms undamped_terms(const ModalFrame& m, const NaturalModes& n);

// Offsets of the energy method, the modal-frame model, the undamped
// eigen-analysis (current model) or the closed forms (legacy), the natural
// frequencies with the infinite-period question, the periods and the
// effective slow-drift frequency.
NaturalModes natural_frequencies(const Variants& v, const ModalFrame& m, float Lct_m);

}  // namespace slowdrift
