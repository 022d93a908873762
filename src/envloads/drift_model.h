// The mean wave-drift coefficient of the vessel: one entry point for every
// drift model of the case, with the corrections for a uniform current
// (Doppler-shifted wave number and frequency, direction of the wave-energy
// flux, current enhancement) and the shallow-water and heading factors.
//
// Model codes (field LCOMP of LWVCOF): 1 user file, 2 "Tanker (Legacy)",
// 3 "Semi (Legacy)", 4 "Buoy or round ship", 5 "Caisson Spar",
// 6 "Tanker (2001)", 7 "Semi/TLP (2001)".
//
// Sweep protocol: the caller owns a DriftSweep, sets FRSTIM = 1 and calls for
// IW = 1..NWP in order with the other arguments unchanged.  The first call
// that reaches the component set-up makes the sweep set-up and clears FRSTIM;
// the set-up holds for the rest of the sweep.
#pragma once
#include <string_view>

namespace envl {

// The values a sweep keeps from call to call.
struct DriftSweep {
  // sweep set-up
  bool MODFLX = false;
  float FRQSCL = 0, WKVAL = 0, RELHALF = 0, WDCNST = 0, RELHDG = 0, SRWVHD = 0, CRWVHD = 0;
  // current
  float TMPCSP = 0, TMPHDG = 0, CURCMP = 0, CRXCMP2 = 0, CRYCMP2 = 0;
  float CRXCMPDN = 0, CRYCMPDN = 0, CRXCMPUP = 0, CRYCMPUP = 0, CRXCMP1 = 0, CRYCMP1 = 0;
  // per frequency
  float WCOMOV = 0, KCOMOV = 0, WTMP = 0, GRPSPQ = 0, CRNHNC = 0, SWATFC = 0;
  float SINFLX2 = 0, COSFLX2 = 0, FLXANG2 = 0, SINFLX1 = 0, COSFLX1 = 0, FLXANG1 = 0;
  // component set-up
  float SMNGFC = 0, SINCUB = 0, FYENDK = 0, FYBFAC = 0, CUBFC2 = 0, ANGFCQ = 0;
};

}  // namespace envl

// Drift coefficient of component LCOMP (1 surge, 2 sway, 3 yaw) at grid
// frequency IW for wave system IWAVID (1 sea, 2 swell, 3 second swell) and
// the relative wave direction RELANG (radians, from which the waves come).
// DOUSER 1 reads the user file USERDAT; DRFTYP is the model code.  CLDBY
// names the caller ("DRIFTF", "GRPSPD", "DRAGF ", "Wave_X"): with the legacy
// interaction "GRPSPD" sees no Doppler shift.
float DRFTC(envl::DriftSweep& S, int LCOMP, int IW, int DOUSER, int DRFTYP, std::string_view USERDAT,
            float RELANG, int& FRSTIM, std::string_view CLDBY, int IWAVID);
