// The square-law damping residual of one slow-drift mode.
#pragma once

// CYQTP SIGX^3 + SIGX^2 - VARYTP with CYQTP and VARYTP of EQUILB: with
// linear damping alone the mode's variance is VARYTP; square-law damping
// raises the damping by the factor 1 + CYQTP sigma, so the standard deviation
// sigma solves sigma^2 (1 + CYQTP sigma) = VARYTP, the zero of this residual.
float CUBIC(float& SIGX);
