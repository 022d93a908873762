// The spectra step of the environment export: wind and current speed
// spectra on the low-frequency grid, the sea and swell spectra on the
// vessel-motion grid, the slowly varying drift-force spectra of every wave
// system that is on, and the wave-environment fingerprint.
#pragma once
#include <span>
#include <string_view>

// Fingerprints of the three wave systems as reals (0 for a system that is
// not processed): sea, first swell, second swell.
struct WaveFingerprints {
  float sea = 0, swell = 0, swell2 = 0;
};
// The fingerprints of the case record's wave systems with the gating of the
// spectra step (the second swell only with the first).  A sea of the user
// spectra (codes 7 and 8) enters by the height and peak period of its
// densities (WAVCOM's SWH and TPK), not the items its page hides.
WaveFingerprints wave_fingerprints();
// The id a drift-force pair carries: SupressSemiDragSpec + fingerprint,
// rounded to single precision, then truncated.
int drift_pair_id(int SupressSemiDragSpec, float fingerprint);
// The environment fingerprint: the sum of the truncated fingerprints.
int environment_id(const WaveFingerprints& f);

// Writes the spectra files and the drift-force spectra; waveEnvironID gets
// the environment fingerprint.  VESANG is not used.
void AngSpecOut(float VESANG, int& waveEnvironID);

// One pair of drift-force spectra files (drift only, and total) of one wave
// system (IWAVID 1 sea, 2 first swell, 3 second swell), WvID in their
// headers.  The pair is written afresh on every call (ForceAllRebuilds is
// not read): a stored pair's id holds the wave system alone, not the hull
// and motions its densities come from.  It is written under temporary names
// and renamed when complete, the drift-only file last.
void WRITE_LF_WAV_FRC_SPEC(std::string_view WrfSpec, std::string_view WSpec, int WvID, int NANG, int NWT,
                           float DELDEG, float SLOFRQ_DELTA, std::span<const float> WPSD, float WAVHDG, float VWDFAC,
                           float BEAMCF, float BOWCF, float LWL, int LEGDRG, int IDRIVE, int dftIOunit,
                           int totIOunit, int ForceAllRebuilds, int EDUNIT, int CMPUTR, int IWAVID);
