// Run-long state of the wave-drift loads: the face geometry of the hull
// opacity factor (fixed by its first call of a run), the table of the user
// drift coefficient file with its name and its once-only range warning, and
// the cylinder drift coefficients already computed in the run.
// Held in the run context of the environmental loads (run_context.h).
#pragma once
#include <cstdint>
#include <string>

#include "vexnal/slot_entries.h"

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
  float ANGARR[kMaxDriftHeadings];
  float WARRAY[kMaxDriftFreqs];
  float COF[3][kMaxDriftHeadings][kMaxDriftFreqs];
  int WARN1 = 0;
  int IERR = 0;
};

inline constexpr int kCylDriftSlots = 1024;  // a power of two

// Cylinder drift coefficients (CYLDFT) by the exact bits of their arguments:
// the run asks the same few hundred (frequency, radius, draft, depth) over and
// over.  Open addressing; once three quarters of the slots are taken, later
// arguments are computed every time and not kept.  Only a series that summed
// without a Bessel fault is kept, so a faulty one reports on every call as
// before.  The slots hold the numbers of their entries, taken in the order
// kept (vexnal/slot_entries.h).
struct CylDriftMemo {
  static constexpr int kCapacity = kCylDriftSlots / 4 * 3;
  struct Entry {
    std::uint32_t key[4];
    float coef;
    float wavk;
  };
  int faults = 0;                             // series that reported a Bessel fault, kept or not
  vexnal::SlotEntries<kCylDriftSlots> slots;  // also the count of entries kept
  Entry entry[kCapacity];
};

inline constexpr int kWaveCurrentSlots = 1024;  // a power of two

// Wave numbers on a current (WAVCURVEC) by the exact bits of frequency and
// current: the drift and the member drag of one heading ask for the same grid
// frequencies in the same current once per force component.  A slot meets a
// new pair by its hash and replaces the one it held; its entry is taken in
// the order the slots are first used (vexnal/slot_entries.h).
struct WaveCurrentMemo {
  struct Entry {
    std::uint32_t key[2];
    float kh;
  };
  vexnal::SlotEntries<kWaveCurrentSlots> slots;
  Entry entry[kWaveCurrentSlots];
};

struct DriftRun {
  OpacityFaces faces;
  DriftCoefTable user;
  CylDriftMemo cyl;
  WaveCurrentMemo wave_current;
};

// Clears the drift state in place (the table is large).
void reset_drift_run(DriftRun& r);

}  // namespace envl
