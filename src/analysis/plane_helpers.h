// Small plane helpers shared by the equilibrium searches and the later
// phases: the mooring-applied auxiliary forces added to a force pair
// (TENADJ2), the plane rotation (ROT2D), the set-down polynomial (ZPULLDOWN),
// the rotation caused by a horizontal displacement (ANGLEPULL) and the
// combination of a line's top tension with its current drag (TENADJ).
// Angles in radians, counter-clockwise positive; single precision.
#pragma once
#include <span>

// Adds to (FXENV, FYENV) every switched-on auxiliary force set applied to the
// moorings, turned into the target axes CRDSTM (0 global, otherwise vessel
// axes) with the heading VESANG; VFCANG := atan2(FYENV, FXENV), 0 for a zero
// pair.
void TENADJ2(float& FXENV, float& FYENV, float& VFCANG, float VESANG, int CRDSTM);

// (FX, FY) turned counter-clockwise by ANGLE, in place.
void ROT2D(float& FX, float& FY, float ANGLE);

// A r^2 + B r^4, r the length of RVEC(1..2).
float ZPULLDOWN(std::span<const float> RVEC, float A, float B);

// (RVEC - RVEC0) . (AX, AY).
float ANGLEPULL(std::span<const float> RVEC, std::span<const float> RVEC0, float AX, float AY);

// Top tension TTEN and in-plane horizontal tension XTEN of a line combined
// with its current drag (FCLPAR in the line's plane, FCLPRP across it):
// ZTEN the vertical tension, VANG the vertical angle, PANG the out-of-plane
// angle.  FCTOT is not read.  A top tension below the horizontal one gives
// ZTEN 0; XTEN 0 gives PANG +-pi/2 by the sign of FCLPRP (0 when both are 0).
void TENADJ(float& TTEN, float& XTEN, float& ZTEN, float FCLPAR, float FCLPRP, float FCTOT, float& VANG,
            float& PANG);
