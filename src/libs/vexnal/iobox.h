// The framed box that describes the static-offset sequence of an
// offset-restoring table.
#pragma once
#include <span>

// Writes the box for offset type TABTYP (1..8) on IUNIT.  ANGVAR: type 1 the
// plan-view direction in degrees, types 2 and 3 the rotation sense (1 counter-
// clockwise / advancing screw, anything else the opposite).  DIRVEC: elements
// 1..3 the direction or axis (types 3, 5, 6, 7, 8); type 7 with MTCHFT 1 also
// elements 31..33, the moment axis.  FDIR: type 7 application point.  FCVES,
// TQVES: system of the force direction and of the moment axis (0 global, else
// vessel).  A DIRVEC too short for the type stops as an internal error; a type
// outside 1..8 writes nothing.
void IOBOX(int TABTYP, float ANGVAR, std::span<const float> DIRVEC, std::span<const float, 3> FDIR, int MTCHFT,
           int IUNIT, int FCVES, int TQVES);

// The largest of four integers.
int IBIG(int I1, int I2, int I3, int I4);
