// Relative motions of the hull and the water for one wave system at one
// vessel heading: the per-frequency relative RAO tables of PASCOM and, on
// request, the wave-frequency motion statistics.
#pragma once
#include <span>

namespace vessel_relrao {

// Statistics of one spectrum on the wave-frequency grid: RMS sqrt(m0), rate
// sqrt(m2), bandwidth (Hz) and peak period (s; 0 for a spectrum without a
// peak).  The low-frequency library owns this computation; the program (and a
// test) binds it here, since the vessel library sits below that library.
using SpectrumStatistics = void (*)(std::span<const float> PSD, std::span<const float> W, float& RMS,
                                    float& RMSDOT, float& BNDWDTH, float& TPEAK);

// Binds FN and returns what was bound before.
SpectrumStatistics bind_spectrum_statistics(SpectrumStatistics fn);

// The relative tables of a call are kept under a key of every word they are
// made from and restored, bit for bit, when the same words come again
// (relrao.cpp).  Forgets the kept tables; the tables restored so far (tests).
void forget_kept_tables();
int kept_tables_restored();

}  // namespace vessel_relrao

// VESANG vessel heading (radians, global); DOSPEC also combine this wave
// system's statistics into PASCOM; IWAVID 1 sea, 2 swell, 3 second swell.
// Reads the six RAOs of every frequency at the INDXUP pointers and
// RAOANG(IRAO).  The relative tables of the system do not depend on VESANG
// or on the wave spectra; the response spectra that the statistics combine
// (which do) are made only with DOSPEC.  An IWAVID outside 1..3 writes
// " +=> Invalid IWAVID in RELRAO", pauses and stops before any table entry is
// written.  With DOSPEC and no statistics computation bound, the run stops as
// an internal error.
void RELRAO(float VESANG, bool DOSPEC, int IWAVID);
