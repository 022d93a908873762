// The parameter block of the low-frequency integrands: three reals set by a
// caller right before its integration and read by the integrand it hands to
// the integrator (bound by reference in a function object, never global).
//
//   statistical damping integral (DMPINT / SUBINT): RNOVR2 the exponent n,
//   DELTA the parameter D, VZED not used;
//   current-profile integral of the roll and pitch damping: the same words as
//   ZORIGN (centre of rotation over draft), DSCALE (draft), VZED (current speed).
#pragma once

struct LOCALC {
  float RNOVR2 = 0.0f;
  float DELTA = 0.0f;
  float VZED = 0.0f;

  float& ZORIGN() { return RNOVR2; }
  float& DSCALE() { return DELTA; }
};
