// The RAO refresh for a vessel heading: brings the vessel RAOs of every
// active wave system to a vessel heading (recomputed through the hull family
// or the user RAO table, or restored from the saved copy while heading and
// draft stand still) and runs RELRAO for each system.  A recompute through
// the hull family is restored from the kept rebuilds (vessel/rao_keep.h)
// when every record it reads holds the bytes of one of them.
#pragma once
#include <complex>
#include <string>

// RELDEG relative heading (degrees; with ITYPFLG 1 overwritten per active
// system, unreduced); TNKANG vessel heading (radians, global); ITYPFLG 1 each
// system's own heading, 0 RELDEG for all and the sea and swell columns of
// four relative tables made equal; DOSPEC also the wave-frequency statistics;
// FORCE_NEW_RAO recompute every active system.  A call with DOSPEC first
// clears the RMS, rate and variance statistics of PASCOM that it combines
// into, so that values left by an earlier pass do not inflate them.
void RELRAOUP(float& RELDEG, float TNKANG, int ITYPFLG, bool DOSPEC, bool FORCE_NEW_RAO);

// The user RAO table's file name by case type CREATR and body code ISPM.
void USRDATSEL(int CREATR, int ISPM, std::string& USRDAT);

namespace rao_refresh {

// The state RELRAOUP keeps for the whole run.
struct SavedState {
  float LAST_VESANG = 0.0f;
  float LAST_DELTA_DRAFT = 0.0f;
  int N_WAVE_SYSTEMS = 3;
  bool FRSTIM = true;
  std::complex<float> SAVED_RAOS[3][6][100] = {};  // (wave system, dof, frequency)
};

SavedState& saved_state();
// Puts the saved state back to its program-start values (tests only).
void reset_saved_state();

}  // namespace rao_refresh
