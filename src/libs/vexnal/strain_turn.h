// The turn of a cubic compliance law.
//
// A line element's strain (elongation per unit unstretched length) at
// tension T >= 0, in the case's force unit, is e(T) = a1 T + a2 T^2 + a3 T^3
// (a1 per force, a2 per force squared, a3 per force cubed).  Its slope is
// e'(T) = a1 + 2 a2 T + 3 a3 T^2.
#pragma once

namespace vx {

// The least tension T >= 0 past which the strain falls as the tension grows
// (the slope turns from positive to negative there, or is negative from
// T = 0 on); +infinity when the strain never falls for T >= 0.  A slope that
// only touches zero (a double root) is no turn; coefficients all zero (an
// inextensible element) never turn.
double strain_turn(double a1, double a2, double a3);

}  // namespace vx
