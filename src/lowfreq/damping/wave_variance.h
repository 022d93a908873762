// Excitation variances of the slowly varying wave-drift and wave-drag forces
// of one wave system (1 sea, 2 swell, 3 second swell), and their force
// spectral densities at the natural frequencies.  Variances are the
// response variance times the damping factor: pi S / (2 constant).  Roll and
// pitch only for a spar (SIMTYP 17) with the arms from the rotation centres
// up to the waterline (DRAFT - VTCRRS, DRAFT - VTCRPS); 0 otherwise.
#pragma once

#include <span>

// Five values, modes surge, sway, yaw, roll, pitch.
struct ModeFive {
  float v[5] = {0, 0, 0, 0, 0};
  float& operator[](int mode) { return v[mode - 1]; }  // 1-based mode
  float operator[](int mode) const { return v[mode - 1]; }
};

// Wave drift: drift-coefficient spectra of DRIFTF at WLF_EFF (x, y) and WYAW
// (yaw) scaled to force densities; in the offset frame the horizontal
// density DX + DY is split by the angle from its direction to the offset.
// Sets the system totals SPT to the five densities.
void WV_RF_VAR(bool LROT_TO_OFFSET, float SPMARM2, std::span<const float> PSD, float SWAVE_ATTACK, int IWAVID,
               float SXWAV, float SYWAV, float GOFANG, float VESANG, float WLF_EFF, float WYAW, float SRGCST,
               float SWYCST, float YAWCST, float ROLCST, float PITCST, ModeFive& VAR, ModeFive& DENS, ModeFive& SPT);

// The same from the three force densities DX, DY, DZ already evaluated.
void wave_drift_variance(bool LROT_TO_OFFSET, float SPMARM2, float DX, float DY, float DZ, float SXWAV, float SYWAV,
                         float GOFANG, float VESANG, float SRGCST, float SWYCST, float YAWCST, float ROLCST,
                         float PITCST, ModeFive& VAR, ModeFive& DENS, ModeFive& SPT);

// Wave drag: drag and drag-drift mixed densities of DRAGF at WLF_EFF (all
// three components); in the offset frame each horizontal pair is split by
// the angle from its direction (signed like the mean drag, or drift plus
// drag, force) to the offset.  DENS holds the drag densities alone; the
// mixed ones enter the variances and are added, with the drag ones, to the
// system totals SPT that WV_RF_VAR started.
void WV_DRG_VAR(bool LROT_TO_OFFSET, float SPMARM2, std::span<const float> PSD, float SWAVE_ATTACK, int IWAVID,
                float SXWAV, float SYWAV, float SXWVDG, float SYWVDG, float GOFANG, float VESANG, float WLF_EFF,
                float SRGCST, float SWYCST, float YAWCST, float ROLCST, float PITCST, ModeFive& VAR, ModeFive& DENS,
                ModeFive& SPT);

// The same from the drag densities DG and the mixed densities MX (x, y, z)
// already evaluated.
void wave_drag_variance(bool LROT_TO_OFFSET, float SPMARM2, const float DG[3], const float MX[3], float SXWAV,
                        float SYWAV, float SXWVDG, float SYWVDG, float GOFANG, float VESANG, float SRGCST,
                        float SWYCST, float YAWCST, float ROLCST, float PITCST, ModeFive& VAR, ModeFive& DENS,
                        ModeFive& SPT);
