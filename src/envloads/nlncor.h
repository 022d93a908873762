// The nonlinear offset of equal restoring energy.
#pragma once
#include <span>

// The offset from the mean position at which the tabulated mooring energy ERG
// (1..NERG) reaches the energy of the linear spring SPRNGK stretched by DXLIN,
// on the side given by DXLIN against the sign of EQLOFF (EQLOFF >= 0 counts as
// positive).  EQB is the energy at the mean position.  OFFSET: for a
// single-point mooring (LSPM) the offsets of the table points, otherwise
// OFFSET[0] alone, whose magnitude is the uniform offset step.  Close to the
// mean position (the level within the equilibrium interval or the next one)
// DXNLIN = DXLIN.  MIN is the lower index of the interval holding the level.
// FENV is not read.  An energy outside the searched part of the table writes
// " ++> Nonzero IER = " with the code, pauses (not in server mode) and stops
// (status 1).
void NLNCOR(std::span<const float> ERG, float EQB, std::span<const float> OFFSET, float DXLIN, float& DXNLIN,
            float SPRNGK, float FENV, float EQLOFF, int NERG, int& MIN, bool LSPM, int IOSCRN);
