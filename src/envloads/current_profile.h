// The current profile CURPROF: current speed and heading at depths below the
// still-water surface, built once per analysis run by CURPROF_INIT from the
// case's current options, and the one-seventh power law VONE7TH.
//
// The surface (depth 0) is not a point of the table: readers take the case's
// CURSPD and CURHDG as the surface values and interpolate between them and the
// first point.  Depths increase from point to point; speeds are in knots,
// headings in degrees (the direction towards which the current flows).
//
// Storage: one instance with static storage duration, defined here as an
// inline variable, so that the readers (the mooring-line drag of the line
// statics, the vessel load models) reach it without a link dependency on this
// library.  Zero at program start; only CURPROF_INIT writes it.
#pragma once

namespace envl {
inline constexpr int kMaxProfilePoints = 101;
inline constexpr int kProfileUnit = 31;
inline constexpr const char* kProfileFile = "CRNTPROF.txt";
}  // namespace envl

struct CurprofRecord {
  int NCURNTPF;          // number of points, 1..101
  float VELIPF[101];     // speed at each point, knots
  float DPTHIPF[101];    // depth of each point below the surface, increasing
  float CURHDGPF[101];   // heading at each point, degrees
};

inline CurprofRecord CURPROF{};

// Builds CURPROF at its first call of a run and returns the smallest layer
// thickness of the profile in DZMIN (the first layer counted from the
// surface); later calls return at once and change nothing.  DRFT_MAX is the
// deepest vessel draft (for the direction note of a user file), IOOUT the
// screen unit, IOIN the keyboard unit.  Writes CURSPD = 0 in the case record
// when the current is off.  A missing or oversized "CRNTPROF.txt" stops the
// program (status 1), as does a read error of it.
void CURPROF_INIT(float DRFT_MAX, float& DZMIN, int IOOUT, int IOIN);

// (1 - ZTOSURF/WDEPTH)**(1/7) while the base is positive, else 0.
float VONE7TH(float WDEPTH, float ZTOSURF);

// Clears CURPROF and makes the next CURPROF_INIT build the profile (tests).
void reset_current_profile();
