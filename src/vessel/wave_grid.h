// The wave grid WAVCOM: gravity and densities, the period grid parameters,
// the 100-point frequency grid with its wave numbers and wave spectra, the
// RAO heading counters and the sea-state constants of a run (mean period,
// storm factor, extreme wave, spreading normalisation).
//
// Layout: one record of 4-byte words in the order below; REAL is float,
// INTEGER and LOGICAL std::int32_t.  The record never reaches a file; the
// word offsets are checked below so a member cannot move by accident.  Grid
// arrays are indexed by the period index i = 1..NWP as X[i-1]; the grid is
// uniform in period, W[i-1] = 2 pi / T(i), so W[0] is the highest frequency.
//
// Storage: one instance with static storage duration, defined here as an
// inline variable, zero at program start.  It is never cleared by the
// analysis (each set-up rewrites the words it owns); reset_wave_grid()
// clears it for tests.
#pragma once
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <type_traits>

struct WavcomRecord {
  float G;              // gravity: 32.152 ft/s2 or 9.8 m/s2
  std::int32_t NW;      // NWP - 1, the number of period intervals
  float DW;             // 0: the grid is uniform in period
  float TL;             // T(NWP)
  float TS;             // T(1)
  float DT;             // T(2) - T(1)
  float DA;             // angular step of the spreading directions (rad)
  float DADEG;          // the same step (deg)
  std::int32_t NA2;     // NA / 2
  std::int32_t NRAO;    // entries in the RAO heading list
  std::int32_t LEXP;    // directional spreading in use
  std::int32_t IRAO;    // list position of the RAO heading being processed
  std::int32_t ISWELL;  // list position of the swell heading (see the statistics pass)
  std::int32_t LWVCMP;  // sea spectra of the pass computed
  std::int32_t NSPEC;   // sea spectrum code, copy of WAVTYP
  float SWH, TPK;       // significant height and peak period of the sea state evaluated
  float DELSWL;         // relative width of the swell spectrum
  std::int32_t NSWEL;   // grid index of the swell peak period
  float RHOAIR;         // air density
  float SWHSWL, SWHSWL2;  // swell heights integrated from their spectra
  float WVK[100];       // wave number per grid point
  float SWLPSD[100];    // swell spectrum on the grid
  float SWLPSD2[100];   // second-swell spectrum on the grid
  float W[100];         // circular frequency 2 pi / T(i)
  float W2[100];        // W(i) squared
  float WPSD[100];      // sea spectrum on the grid
  float ANGNRM;         // normalising factor of the spreading weights
  std::int32_t BIGWVS;  // list position of the dominant wave system
  float RANCOF;         // 0.001 DWATR: weight of water per unit volume (kips or metric tons)
  float BEAMCF, BOWCF;  // environmental-load shape coefficients
  float RHOWTR;         // mass density of water, 0.001 DWATR / G
  float TAVG;           // mean wave period of the run
  float XTRMWV;         // extreme (design) wave amplitude
  float DURFAC;         // storm duration factor
  float BEAMQ, DRAFTQ, SHPLNQ;  // BWL, DRAFT, LWL (the ship family puts its box here)
  float GAUSFK;         // 2.828 DURFAC
  float WPK, WKPK;      // peak frequency and wave number of the sea spectrum
  float WSWLPK, WKSWLPK;  // the same for the swell
  std::int32_t ISWEL2;  // list position of the second swell heading
  float WSWLPK2, WKSWLPK2;  // the same for the second swell
  float DELSWL2;        // width of the second swell
  std::int32_t NSWEL2;  // grid index of the second swell peak period

  // Second name of RANCOF.
  float& DWATRP() noexcept { return RANCOF; }
  const float& DWATRP() const noexcept { return RANCOF; }
};

namespace wavcom_detail {
constinit inline WavcomRecord instance{};
}  // namespace wavcom_detail

// The one wave grid record of the program.
inline WavcomRecord& wavcom() noexcept { return wavcom_detail::instance; }

// Clears the record (tests; the analysis never clears it).
inline void reset_wave_grid() noexcept {
  std::memset(static_cast<void*>(&wavcom_detail::instance), 0, sizeof(WavcomRecord));
}

// ---------------------------------------------------------------------------
// Word layout.
static_assert(std::is_standard_layout_v<WavcomRecord> && std::is_trivially_copyable_v<WavcomRecord>);
#define QUELDA_WAVCOM_WORD(m, w) static_assert(offsetof(WavcomRecord, m) == 4 * ((w) - 1), #m)
QUELDA_WAVCOM_WORD(G, 1);
QUELDA_WAVCOM_WORD(NRAO, 10);
QUELDA_WAVCOM_WORD(NSPEC, 15);
QUELDA_WAVCOM_WORD(RHOAIR, 20);
QUELDA_WAVCOM_WORD(WVK, 23);
QUELDA_WAVCOM_WORD(W, 323);
QUELDA_WAVCOM_WORD(WPSD, 523);
QUELDA_WAVCOM_WORD(ANGNRM, 623);
QUELDA_WAVCOM_WORD(RANCOF, 625);
QUELDA_WAVCOM_WORD(DURFAC, 631);
QUELDA_WAVCOM_WORD(ISWEL2, 640);
QUELDA_WAVCOM_WORD(NSWEL2, 644);
#undef QUELDA_WAVCOM_WORD
static_assert(sizeof(WavcomRecord) == 4 * 644);
