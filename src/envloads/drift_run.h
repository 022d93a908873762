// Run-long state of the wave-drift loads: the face geometry of the hull
// opacity factor (fixed by its first call of a run) and the table of the user
// drift coefficient file with its name and its once-only range warning.
// Held in the run context of the environmental loads (run_context.h).
#pragma once
#include <string>

namespace envl {

inline constexpr int kMaxDriftFreqs = 121;
inline constexpr int kMaxDriftHeadings = 145;

// Face geometry of the opacity factor: unit vector and middle point of the
// port bow, port stern, starboard stern and starboard bow faces.
struct OpacityFaces {
  bool FRSTCL = true;  // set until the first call of the run
  float NUNIT[4][2] = {};
  float RFACET[4][2] = {};
};

// The user drift coefficient table: COF[component][heading][frequency].
struct DriftCoefTable {
  int FRSTIM = 1;
  std::string LASTFILE = "========     ";
  int NFREQ = 0;
  int NAZ = 0;
  float ANGARR[kMaxDriftHeadings] = {};
  float WARRAY[kMaxDriftFreqs] = {};
  float COF[3][kMaxDriftHeadings][kMaxDriftFreqs] = {};
  int WARN1 = 0;
  int IERR = 0;
};

struct DriftRun {
  OpacityFaces faces;
  DriftCoefTable user;
};

// Clears the drift state in place (the table is large).
void reset_drift_run(DriftRun& r);

}  // namespace envl
