// The time-domain hand-off of the slow-drift analysis: the extent of the
// mooring force maps, the bandwidths and group speeds of the wave systems,
// the restore of the user's environment and auxiliary-force settings after a
// no-equilibrium run, the simulator's still-water damping and inertia
// coefficients, and the input deck written through the phase table's
// WRITE_KIVRA_DATA.
#pragma once

// The slow-drift values of the deck.
struct HandoffInputs {
  bool SPREAD = true;
  float Lct_m = 0;
  float Kr_m = 0, Kp_m = 0, Kphi_m = 0;            // reduced-model stiffnesses
  float Cx_m = 0, Cy_m = 0, Cphic_m = 0;           // damping sums (yaw with the square-law terms)
  float ENV_CDAMP[16][3] = {};                     // ENV_CDAMP(mode, source) at [source-1][mode-1]
  float CRMrsq = 0, CPMrsq = 0, CZMrsq = 0, CRHlsq = 0, CPHlsq = 0, CZHlsq = 0;
  float SRGDMP_kvsim = 0, SWYDMP_kvsim = 0, YAWDMP_kvsim = 0, FACQ2 = 0;
  float SYS_X_VIRTUAL_INERTIA = 0, SYS_Y_VIRTUAL_INERTIA = 0, SYS_Z_VIRTUAL_INERTIA = 0;
};

// Half-extent of the mooring maps: excursionLimitDiameter when set, else
// the smallest span SEPVES(NUMTAB) - SEPVES(1) at the middle layer over the
// line types (1e20 without types), doubled for a single line.
float mooring_map_span();

// The restore of the saved switches when noEquil is set (in the order
// LWIND .. LSWEL2, AUXFRC, CRDSYS, LVMR1, XVFRC, YVFRC, FEXTRN and PHIFEX of
// EQUILB, VESMOM, XVLOC, YVLOC, AXFC2, AXFC3).
void restore_saved_switches();

// The whole hand-off; runs only when WriteAuxDatFiles is 1 and CMPUTR is not
// 3.  Returns true when the analysis ends here (noEquil set).
bool time_domain_handoff(const HandoffInputs& in);
