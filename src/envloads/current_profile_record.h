// The current profile record CURPROF: current speed and heading at depths
// below the still-water surface (points in increasing depth; speeds in knots,
// headings in degrees, the direction towards which the current flows).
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
