// One auxiliary force's damping and excitation.
#include "lowfreq/damping/auxiliary_force.h"

#include <cmath>

#include "lowfreq/damping/damping_constants.h"
#include "vexnal/constants.h"

// Turns one user-given force into slow-drift damping and excitation. AUXF_UPD resolves the
// direction to vessel axes, optionally turns it to the offset direction, and splits the force
// density between the modes by squared direction components. AUXF_PROC runs it once or twice,
// scales the densities to variances with the response constants, and replaces the damping factors
// with those of UP_LEG_GAM before UP_GAMTOT adds them to the caller's running totals.
void AUXF_UPD(bool LROT_TO_OFFSET, const AuxForceIn& in, AuxForceOut& out) {
  float FX = in.XVFRC;
  float FY = in.YVFRC;
  if (in.CRDSYS == 0) {
    const float c = std::cos(in.VESANG);
    const float s = std::sin(in.VESANG);
    FX = in.XVFRC * c + in.YVFRC * s;
    FY = in.YVFRC * c - in.XVFRC * s;
  }
  float FACX = FX, FACY = FY, PX = 0, PY = 0, Q = 1.0f;
  if (LROT_TO_OFFSET) {
    const float c = in.V_COS_OFSET;
    const float s = in.V_SIN_OFSET;
    FACX = -(c * FX + s * FY);
    FACY = s * FX - c * FY;
    PX = FACX;
    PY = FACY;
    // The squared arm measured from SPMARM turns the sway force density into a moment density; in
    // the other cases Q stays 1.
    if (in.LSPM) Q = (in.XVLOC - in.SPMARM) * (in.XVLOC - in.SPMARM);
  } else {
    const float T = (FX != 0.0f || FY != 0.0f) ? std::atan2(FY, FX) + kPi : 0.0f;
    PX = FACX * std::cos(T);
    PY = FACY * std::sin(T);
  }
  const float FRCT = std::sqrt(FACX * FACX + FACY * FACY);

  out.CZUs = in.MEXDP;
  out.GM3UF = in.MEXDP / (in.WYAW * in.EMI);
  out.VR3UF = in.SPECM;
  out.CU_3 = std::sqrt(in.SPECM);

  // The divisions by FRCT all lie below this return, so a zero direction cannot reach them.
  if (FRCT == 0.0f) {
    out.GM1UF = out.GM2UF = out.GM4UF = out.GM5UF = 0.0f;
    out.VR1UF = out.VR2UF = out.VR4UF = out.VR5UF = 0.0f;
    out.CU_1 = out.CU_2 = out.CU_3 = 0.0f;
    out.CXUs = out.CYUs = out.CRUs = out.CPUs = out.CHUs = 0.0f;
    return;
  }
  out.CXUs = out.CYUs = in.FEXDP;
  out.GM1UF = in.FEXDP / (in.WSURG * in.EMSURG);
  out.GM2UF = in.FEXDP / (in.WSWAY * in.EMASSW);
  // Only the ratio of the components counts, not their length: (3, 4) gives 0.6 and 0.8, so with Q
  // = 1 a SPECF of 100 splits into 36 for surge and 64 for sway.
  const float ux = FACX / FRCT;
  const float uy = FACY / FRCT;
  out.VR1UF = ux * ux * in.SPECF;
  out.VR2UF = uy * uy * in.SPECF * Q;
  const float arm = in.XVLOC * PY / FRCT;
  out.VR3UF = in.SPECM + arm * arm * in.SPECF;
  const float root = std::sqrt(in.SPECF);
  // FX and FY are the components from before the turn, so these two amplitudes keep vessel axes
  // and the direction's signs in either pass.
  out.CU_1 = (FX / FRCT) * root;
  out.CU_2 = (FY / FRCT) * root;
  out.CU_3 = std::sqrt(out.VR3UF);
  if (in.CREATR == 17) {
    const float P2 = (in.ZVLOC - in.VTCRPS) * (in.ZVLOC - in.VTCRPS);
    const float R2 = (in.ZVLOC - in.VTCRRS) * (in.ZVLOC - in.VTCRRS);
    out.CHUs = 0.0f;
    out.CRUs = out.CXUs * R2;
    out.CPUs = out.CYUs * P2;
    out.GM4UF = out.CRUs / (in.EMI4 * in.WROLL);
    out.GM5UF = out.CPUs / (in.EMI5 * in.WPTCH);
    const float py = PY / FRCT;
    const float px = PX / FRCT;
    out.VR4UF = py * py * in.SPECF * R2;
    out.VR5UF = px * px * in.SPECF * P2;
  } else {
    out.GM4UF = out.GM5UF = out.VR4UF = out.VR5UF = 0.0f;
    out.CRUs = out.CPUs = out.CHUs = 0.0f;
  }
}

void AUXF_PROC(bool NOT_LEGACY, int VESTYP, const AuxForceIn& in, const ResponseConstants& K, AuxForceOut& out,
               float& GAMTOT, float& GMTOT2, float& GMTOT3, float& GMTOT4, float& GMTOT5) {
  AuxForceOut last;
  if (NOT_LEGACY) {
    AuxForceOut first;
    AUXF_UPD(VESTYP != 1, in, first);
    AUXF_UPD(true, in, last);
    out = last;
    out.CXUs = first.CXUs;
    out.CYUs = first.CYUs;
    out.CZUs = first.CZUs;
    out.CRUs = first.CRUs;
    out.CPUs = first.CPUs;
    out.CHUs = first.CHUs;
  } else {
    AUXF_UPD(in.LSPM, in, last);
    out = last;
  }
  out.VR1UF = kPi * out.VR1UF / (2.0f * K.SRGCST);
  out.VR2UF = kPi * out.VR2UF / (2.0f * K.SWYCST);
  out.VR3UF = kPi * out.VR3UF / (2.0f * K.YAWCST);
  // For other case types VR4UF and VR5UF are already 0, and ROLCST and PITCST are not used as
  // divisors.
  if (in.CREATR == 17) {
    out.VR4UF = kPi * out.VR4UF / (2.0f * K.ROLCST);
    out.VR5UF = kPi * out.VR5UF / (2.0f * K.PITCST);
  }
  UP_LEG_GAM(in.SPMARM2, last.CXUs, last.CYUs, last.CZUs, last.CRUs, last.CPUs, out.GM1UF, out.GM2UF, out.GM3UF,
             out.GM4UF, out.GM5UF);
  UP_GAMTOT(GAMTOT, GMTOT2, GMTOT3, GMTOT4, GMTOT5, out.GM1UF, out.GM2UF, out.GM3UF, out.GM4UF, out.GM5UF);
}
