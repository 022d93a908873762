// Damping coefficients, force spectral densities and spectral amplitudes of
// one auxiliary force (a user-given force with a direction, a point of
// application, force and yaw-moment spectral densities and linear damping).
#pragma once

// The inputs of one force: the mode masses and natural frequencies, the
// frame, and the force's set of the case record (AUXFRC and PKFCM are not
// read; YVLOC is not used).
struct AuxForceIn {
  bool LSPM = false;  // single-point mooring
  float EMSURG = 0, EMASSW = 0, EMI = 0, EMI4 = 0, EMI5 = 0;
  float WSURG = 0, WSWAY = 0, WYAW = 0, WROLL = 0, WPTCH = 0;
  float SPMARM = 0, SPMARM2 = 0;
  float VESANG = 0;  // heading, rad
  float V_COS_OFSET = 1, V_SIN_OFSET = 0;
  float VTCRPS = 0, VTCRRS = 0;
  int CRDSYS = 0;  // 0 direction in global axes, else vessel axes
  float XVFRC = 0, YVFRC = 0;
  float SPECF = 0, SPECM = 0;
  float XVLOC = 0, YVLOC = 0, ZVLOC = 0;
  float FEXDP = 0, MEXDP = 0;
  int CREATR = 0;  // case type; 17 spar
};

// The outputs: six damping coefficients (surge, sway, yaw, roll, pitch,
// heave), the spectral amplitudes of surge, sway and yaw, the five damping
// factors and the five force spectral densities (VR*).
struct AuxForceOut {
  float CXUs = 0, CYUs = 0, CZUs = 0, CRUs = 0, CPUs = 0, CHUs = 0;
  float CU_1 = 0, CU_2 = 0, CU_3 = 0;
  float GM1UF = 0, GM2UF = 0, GM3UF = 0, GM4UF = 0, GM5UF = 0;
  float VR1UF = 0, VR2UF = 0, VR3UF = 0, VR4UF = 0, VR5UF = 0;
};

// One auxiliary force in the vessel frame, or (LROT_TO_OFFSET) in the frame
// turned to the offset direction.  A zero direction keeps only the yaw
// terms (MEXDP, its damping factor and SPECM); the spectral amplitudes are
// then all 0.  Roll and pitch only for a spar (CREATR 17).
void AUXF_UPD(bool LROT_TO_OFFSET, const AuxForceIn& in, AuxForceOut& out);

// The response constants of the five modes (w^3 M^2).
struct ResponseConstants {
  float SRGCST = 1, SWYCST = 1, YAWCST = 1, ROLCST = 1, PITCST = 1;
};

// One auxiliary force of the slow-drift damping phase.  Current formulation
// (NOT_LEGACY): the caller's coefficients come from the vessel frame (turned
// frame unless a ship, VESTYP 1), the amplitudes, densities and damping
// factors from a second pass in the turned frame; legacy: one pass, turned
// for a single-point mooring.  The densities VR*UF become excitation
// variances pi S / (2 constant) (roll and pitch only for a spar); the
// damping factors are those of UP_LEG_GAM from the last pass's coefficients,
// added to the totals GAMTOT .. GMTOT5.
void AUXF_PROC(bool NOT_LEGACY, int VESTYP, const AuxForceIn& in, const ResponseConstants& K, AuxForceOut& out,
               float& GAMTOT, float& GMTOT2, float& GMTOT3, float& GMTOT4, float& GMTOT5);
