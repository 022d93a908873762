// The driver of the low-frequency results report, QUASOT: called once per
// analysis after the slow-drift pass.  It sets up the report (debug level,
// the report context, "LOWOUT.qrpt" and the auxiliary files), writes
// section III, turns the slow-drift variances of the six per-mode groups of
// EQUILB into RMS values in place (once per call; every later reader sees
// standard deviations), writes section IV and sections Va/Vb or V with the
// spar pages, runs the envelope LOWLOD (sections VIa and VIb), closes its
// files and, when the time-domain support files are asked for, runs the
// environment and mooring exports through the phase table, whose three
// timing counters it hands back.
//
// On the screen every page ends with a pause; an answer of -1 or less there
// starts the report again at section III.  With the low-frequency output
// switch LOWMOT off only the set-up and the conversion run (and, when the
// line dynamics follow, the quiet envelope that fills the low-frequency
// offsets they read).
#pragma once
#include <complex>
#include <functional>
#include <span>

void QUASOT(int& nAgnSpecSecs, int& mapMakeSecs, int& linDampSecs);

// The arm that scales the sway-group RMS values: for a legacy single-point
// mooring the distance between the mooring centroid (|YAWARM| along the
// centreline) and the mean offset point (REQLIB) with the included angle
// VESANG - GOFANG; 1 for every other case.
float report_arm();

// Stores report_arm() in NETARM and replaces the variances of every
// per-mode group (elements 14-20, 31-33 and 44-45) by sqrt(|x|), the sway
// group's further multiplied by NETARM.
void variances_to_rms();

// What the report reaches outside its own pages: the envelope (with its
// pages, and quiet), the yaw moment of section IV and the two page bodies of
// section V.  Bound to the system's own routines by default; tests bind
// recorders.
struct QuasotServices {
  std::function<void()> LOWLOD;
  std::function<void()> LOWLOD_QUIET;
  std::function<void(float TNKANG, float& TORQUE_VAL, float& WIND_TQ, float& CUR_TQ, float& WAV_RFL_TQ,
                     float& WAV_DRG_TQ, float& SWEL_RFL_TQ, float& SWEL_DRG_TQ, float& SWEL_RFL_TQ2,
                     float& SWEL_DRG_TQ2, float& AUX1_TQ, float& AUX2_TQ, float& AUX3_TQ, float& DP_TQ)>
      TORQUE2;
  std::function<void(std::span<const float, 51> STUFF, std::span<const float> ERG, float EQB,
                     std::span<const float> DXMOT, float SPRNGK, float FENV, float EQLOFF, int LDAMP, int IMOTN,
                     int LOWMOT, float NETARM, int LEGACY, int SKIP_NM)>
      LOWPK2;
  std::function<void(std::span<const float, 51> STUFF, std::span<const float, 51> STUFF1,
                     std::span<const float, 51> STUFF2, std::span<const float, 51> STUFF3, int LDAMP, int IMOTN,
                     const std::complex<float> (&COMPs_VEC)[3][3])>
      LOWMODE;
};

// The system's own services.
QuasotServices builtin_quasot_services();
// Binds S (an empty entry keeps the built-in routine) and returns what was
// bound before.
QuasotServices bind_quasot_services(QuasotServices s);
const QuasotServices& quasot_services();
