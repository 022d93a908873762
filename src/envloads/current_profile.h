// The current profile CURPROF: current speed and heading at depths below the
// still-water surface, built once per analysis run by CURPROF_INIT from the
// case's current options, and the one-seventh power law VONE7TH.
//
// The surface (depth 0) is not a point of the table: readers take the case's
// CURSPD and CURHDG as the surface values and interpolate between them and the
// first point.  Depths increase from point to point; speeds are in knots,
// headings in degrees (the direction towards which the current flows).
#pragma once

#include "envloads/current_profile_record.h"

// Builds CURPROF at its first call of a run and returns the smallest layer
// thickness of the profile in DZMIN (the first layer counted from the
// surface); later calls return at once and change nothing.  DRFT_MAX is the
// deepest vessel draft (for the direction note of a user file), IOOUT the
// screen unit, IOIN the keyboard unit.  Writes CURSPD = 0 in the case record
// when the current is off.  A missing or oversized "CRNTPROF.txt" stops the
// program (status 1), as does a row that does not read or a speed beyond 20
// knots either way.
void CURPROF_INIT(float DRFT_MAX, float& DZMIN, int IOOUT, int IOIN);

// (1 - ZTOSURF/WDEPTH)**(1/7) while the base is positive, else 0.
float VONE7TH(float WDEPTH, float ZTOSURF);

// Reads "CRNTPROF.txt" into CURPROF now, with the findings and stops of
// CURPROF_INIT's read (rows by the rule of every user table,
// docs/user-tables.md) and without its direction note; CURPROF_INIT reads the
// file again.  The analysis program checks the case's profile so before the
// analysis starts.  IOOUT is the screen unit.
void read_current_profile_file(int IOOUT);

// Clears CURPROF and makes the next CURPROF_INIT build the profile (tests).
void reset_current_profile();
